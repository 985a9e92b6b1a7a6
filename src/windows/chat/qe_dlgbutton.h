// The chat channel button beside the chat input: its caption names the chat channel, and each click steps
// to the next channel. The control panel creates and owns it and reads its index as the chat channel.
#pragma once

#include <string>
#include <vector>

#include "ui/qe_button.h"

class Tqe_DlgButton : public Tqe_Button {
 public:
  // The names: the table server's three while the connection is to the alternate server without the
  // restriction flag; else the eight chat channels, and a ninth for a game master.
  explicit Tqe_DlgButton(Tqe_GrBasic* parent);

  std::vector<std::string> Names;
  int Index = 0;

  // The click: the next channel (0..6, or 0..2 on the alternate server), then the focus to the chat input.
  void Next();
  // Sets the index and the caption (an index without a name is ignored).
  void SetIndex(int index);
  void Update(Tqe_MenuHandler& manager) override;
};
