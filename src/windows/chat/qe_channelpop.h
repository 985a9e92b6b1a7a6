// The pop-up list of the chat channels beside the chat input.
#pragma once

#include <array>
#include <functional>

#include "ui/qe_widget.h"

// The chat channels by number, as the chat request knows them.
extern const std::array<const char*, 8> ChatChannelNames;
// The channels of the table server (the alternate server).
extern const std::array<const char*, 3> TableChannelNames;

class Tqe_ChannelPop : public Tqe_PopForm {
 public:
  Tqe_ChannelPop();

  int BackgroundPicture = -1;
  // Normal mode: eight entries; false on the alternate server (unless on the maps 17334..17336): three.
  // Owned by the windows floor; installed by the app (app/qe_stage_windows.cpp).
  std::function<bool()> NormalMode;
  // Replaces where the chosen channel goes; empty: the team-war window's chat input while it takes it, else
  // the control panel's channel choice.
  // Set by the team-war window; nothing sets it yet.
  std::function<void(int channel)> OnSelectChannel;

  int EntryCount() const;
  // The entry under a screen point, -1 when none.
  int EntryAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  bool IsNormal() const { return !NormalMode || NormalMode(); }
  int FirstEntryTop() const { return Top + (IsNormal() ? 14 : 114); }
  int hover_ = -1;
};

extern Tqe_ChannelPop* qe_ChannelPop;
