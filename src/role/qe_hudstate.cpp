#include "role/qe_hudstate.h"

Tqe_CommandBarState* qe_CommandBarState = nullptr;
Tqe_ControlPanelState* qe_ControlPanelState = nullptr;
Tqe_RoleHudLink* qe_RoleHudLink = nullptr;

Tqe_CommandBarState::Tqe_CommandBarState() { qe_CommandBarState = this; }

Tqe_CommandBarState::~Tqe_CommandBarState() {
  if (qe_CommandBarState == this) qe_CommandBarState = nullptr;
}

Tqe_ControlPanelState::Tqe_ControlPanelState() { qe_ControlPanelState = this; }

Tqe_ControlPanelState::~Tqe_ControlPanelState() {
  if (qe_ControlPanelState == this) qe_ControlPanelState = nullptr;
}
