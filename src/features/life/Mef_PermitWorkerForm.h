// The workers authorised in one of the player's resource areas: the list of their names and a button that
// authorises one more by clicking him on the map. Made by the server's worker list, one at most.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

class Tmef_PermitWorkerForm : public Tqe_Form {
 public:
  Tmef_PermitWorkerForm();

  Tqe_Button* AddButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  std::vector<std::string> Names;

  // Focus and modal.
  void Show();
  // In a team: "组队中 无法授权"; else the pick cursor (kind 6) armed with the worker invitation. The window
  // closes either way.
  void AddWorker();
  void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_PermitWorkerForm* qe_PermitWorkerForm;

// The resource area whose workers are being authorised (the worker list's area); 0 none.
extern uint16_t qe_PendingWorkArea;

// Kind 189 sub-code 9: u16 area number, then u32 character ids to the end. The first four ids go into the
// area's worker places, the names of the known ones into the window's list; false when the area number is
// missing or the ids do not come whole (nothing applied).
bool HandleWorkerList(std::string_view body);
// The pick cursor's click: the hovered man (not the own figure) is authorised for the pending area unless he
// already is or the four places are taken.
void InviteWorkerOnClick(int x, int y);
void FreePermitWorkerForm();
