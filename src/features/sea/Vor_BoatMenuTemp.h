// The ferry passenger panel (`TVor_BoatMenuTemp`, global `qe_BoatMenuTemp`): while the player rides a ferry
// it stands in the bottom band instead of the control panel. It looks like the ship control panel with fixed
// values and inert command buttons; its chat line drives the control panel's chat input, and a log pop-up
// names the sea zone, the ferry's position and the game time.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/sea/Vor_SeaChat.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_BoatMenuTemp : public Tqe_Form {
 public:
  TVor_BoatMenuTemp();
  ~TVor_BoatMenuTemp() override;

  std::array<Tqe_Button*, 9> Commands{};  // 1..8
  std::array<std::string, 9> CommandHints{};
  TVor_SeaChat Chat;
  TVor_WorkerPop* LogPop = nullptr;
  std::string LogTitle;
  uint8_t LogHovered = 0;
  uint32_t LogHoverStart = 0;

  void SendChatLine() { Chat.SendChatLine(); }
  void RecallPreviousChat() { Chat.RecallPreviousChat(); }
  void RecallNextChat() { Chat.RecallNextChat(); }
  void OpenChannelPopup() { Chat.OpenChannelPopup(); }
  void SelectChannel(int index) { Chat.SelectChannel(index); }
  void Focus();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_BoatMenuTemp* qe_BoatMenuTemp;

// Seating on a ferry opens the panel (the control panel hides; the panel takes the focus); leaving it closes
// the panel and shows the control panel again.
void FerryPassengerPanel(bool open);
