// The guardian-god lists of the shared list window: offerings and flowers for the selected god, lodging,
// recalling and sending away a god, and the piety and level items' god lists. Each row ends in an
// activity request; the server decides.
#pragma once

#include <string>

class TVor_Form;

// Lists 32 (offerings), 33 (flowers), 34 (lodge), 35 (recall), 36 (send away); false for other kinds.
bool FillGodChoiceList(TVor_Form& w, int kind);
// The god lists of the piety item (37284) and the level item (37338).
void OpenGodPietyList(TVor_Form& w);
void OpenGodLevelList(TVor_Form& w);
