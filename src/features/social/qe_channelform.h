// The chat channel windows: which channels the server sends (`Tqe_ChannelForm`, the 13 listen switches of
// options 16..28, sent on OK) and where the channel-switch command of the command bar stops
// (`TVor_ChannelHotKey`, the 8 flags of options 29..36, kept on the client). Both are modal, hidden on close
// and reload their switches from the settings at every opening, so a cancelled change is forgotten.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_widget.h"

// The label grid both windows draw: two columns (x 20 and 130), rows 20 pixels apart, 96 x 16 areas.
struct TChannelLabelGrid {
  int FirstRowTop = 0;
  // The label index under the window-relative point (-1 none), for `count` labels.
  int At(int x, int y, int count) const;
  // The window-relative top-left corner of label i.
  int LabelX(int i) const { return i % 2 == 0 ? 20 : 130; }
  int LabelY(int i) const { return FirstRowTop + 20 * (i / 2); }
};

class Tqe_ChannelForm : public Tqe_Form {
 public:
  static constexpr int kChannels = 13;
  static constexpr int kLabels = 12;
  Tqe_ChannelForm();
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  // The switches by channel code - 1 (1 listen, 0 muted).
  std::array<uint8_t, kChannels> Switches{};

  // The settings' option byte of a channel code 1..13.
  static int OptionOfChannel(int code);
  // The channel code label i (0..11) stands for: codes 1..8, then 10..13 (code 9 has no label).
  static int ChannelOfLabel(int label) { return label < 8 ? label + 1 : label + 2; }
  static const char* ChannelLabel(int code);

  void Open();
  void Refresh();
  // OK: stores the switches into the settings and sends them.
  void Confirm();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

class TVor_ChannelHotKey : public Tqe_Form {
 public:
  static constexpr int kEntries = 8;
  static constexpr int kFirstOption = 29;
  TVor_ChannelHotKey();
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  // The flags by chat channel selector entry (1 the channel-switch command stops there).
  std::array<uint8_t, kEntries> Switches{};

  static const char* EntryName(int entry);
  void Open();
  void Refresh();
  // OK: stores the flags into the settings; nothing is sent.
  void Confirm();
  void Apply() { Confirm(); }
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

extern Tqe_ChannelForm* qe_ChannelForm;
extern TVor_ChannelHotKey* qe_VorChannelHotKey;
