// The portrait and figure selectors of the new-character form, with the kept choice of the other sex
// (128 and up), as the growth windows' profession choice sets them.
//
// The new-character form (app/qe_newrole.h) derives from it and sets qe_NewRoleLooks to itself in its
// constructor (cleared in its destructor); nullptr while there is no such form.
#pragma once

#include <cstdint>

struct Tqe_NewRoleLooks {
  uint8_t Portrait = 1, KeptPortrait = 128;
  uint8_t Figure = 1, KeptFigure = 128;
};

extern Tqe_NewRoleLooks* qe_NewRoleLooks;
