// The small controls the sea panels share: the crew pop-up (`TVor_WorkerPop`: a station's crew, the ship's
// log or the ferry's log), the sea chat channel button (`TVor_DlgButton`), the channel pop-up
// (`TVor_ChannelPop`) and the chat strip that binds a panel's own chat line to the control panel's chat input
// (`TVor_SeaChat`), used by the ship-building panel, the ship control panel and the ferry passenger panel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_widget.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_dlgbutton.h"

class Tqe_Button;
class Tqe_Editor;

// The numerals of place numbers, index 1..8 ("一".."八"; index 0 empty).
extern const std::array<const char*, 9> SeaPlaceNumerals;

// The game time as the sea logs show it: month and day from 1, double hour 0..11, quarter:
// [blank when month <= 9] month "月" [two blanks when day <= 9, else one] day "日" " " hour "时" " " quarter "刻".
std::string SeaLogTimeText(int month, int day, int doubleHour, int quarter);
// The same from the scene's game clock (empty without a scene).
std::string SeaLogTimeNow();

class TVor_WorkerPop : public Tqe_PopForm {
 public:
  TVor_WorkerPop();

  // 1 masts, 2 gun deck, 3 repair rooms, 4 standby, 5 the ship's log, 7 the ferry's log.
  uint8_t Kind = 1;
  int Background = -1, MastMarker = -1, Icons = -1;
  // The ferry's log title (the sea zone's name) while the ferry panel shows the pop-up.
  std::string FerryTitle;
  // The ferry's position for kind 7 (the ridden vehicle's map position), set by the ferry panel.
  std::function<void(int32_t& x, int32_t& y)> FerryPosition;

  // The listed line (1..7, or 1 for the captain's line of kind 5) under a screen point, 0 for none; with the
  // line's player id.
  int LineAt(int x, int y, int32_t* playerId = nullptr) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Line(int index, int x, int y, int right, const std::string& text, int mouseX, int mouseY);
};

// The sea panels' channel button: each click steps to the next channel, mirrors it on the control panel's
// channel button and hands the keyboard to the owner's chat line.
class TVor_DlgButton : public Tqe_DlgButton {
 public:
  TVor_DlgButton(Tqe_GrBasic* parent, std::function<void()> focusOwnerChat);
  void Step();

 private:
  std::function<void()> focusOwnerChat_;
};

// The sea panels' channel pop-up: 1 ship-building panel, 2 ship control panel, 3 ferry passenger panel.
class TVor_ChannelPop : public Tqe_ChannelPop {
 public:
  TVor_ChannelPop(int ownerKind, std::function<void(int channel)> select);
  uint8_t OwnerKind = 0;
};

// The chat strip of a sea panel: chat line, channel button, pop-up button and channel pop-up.
struct TVor_SeaChat {
  Tqe_Editor* Line = nullptr;
  TVor_DlgButton* Channel = nullptr;
  Tqe_Button* PopButton = nullptr;
  TVor_ChannelPop* Pop = nullptr;

  struct TPlaces {
    int lineX, lineY, channelX, channelY, popX, popY;
  };
  // Creates the children on the owner (positions relative to it) and registers the pop-up.
  void Create(Tqe_Form* owner, int ownerKind, const TPlaces& places);
  // Removes the pop-up from the window manager and frees it (the children go with the owner).
  void Destroy();
  // Enter: the line goes out through the control panel's chat input; it is cleared once sent.
  void SendChatLine();
  void RecallPreviousChat();
  void RecallNextChat();
  void OpenChannelPopup();
  // The channel button and the control panel's take the channel; the chat line gets the keyboard.
  void SetChannel(int index);
  // As SetChannel; channel 1 also asks for the whisper target again.
  void SelectChannel(int index);
  // The online player of that id or name becomes the control panel's whisper target (the chat pane says
  // so) and the strip takes the whisper channel; an unknown id does nothing, an unknown name is noticed.
  void SetTalkTargetById(int32_t playerId);
  void SetTalkTargetByName(const std::string& name);
  void FocusLine();
};

// Removes a panel's own pop-up from the window manager and deletes it.
void DeleteSeaPopup(Tqe_GrBasic* pop);
// Mirrors a channel on the control panel's channel button (no focus change).
void MirrorControlPanelChannel(int index);
