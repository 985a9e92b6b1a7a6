// The windows of the game stage: created when the game is entered, freed when it is left.
#include "shell/qe_stage.h"
#include "ui/qe_menu.h"

void Tqe_StageCtrl::CreateGameWindows() {}

void Tqe_StageCtrl::FreeGameWindows() {}
