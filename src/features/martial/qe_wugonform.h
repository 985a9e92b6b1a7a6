// The martial-art window of the main screen (hidden until opened); one instance exists while the game stage
// is up.
#pragma once

#include "ui/qe_widget.h"

class Tqe_WugonForm : public Tqe_Form {};

extern Tqe_WugonForm* qe_WugonForm;
