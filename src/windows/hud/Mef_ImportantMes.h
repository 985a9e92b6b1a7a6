// The floating important-message strip of the main screen: keeps the messages it was given (text, colour
// index, arrival time) and the last message text. Shown in the game stage off the alternate server.
//
// Look (ours): the newest three messages of the last 8 s, one line each from y 110 down, centred on the
// 800-pixel screen in font 1 with a one-pixel black shadow; colours by index: 0 yellow, 1 red, 2 green,
// 3 cyan, others white. At most 50 messages are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tmef_ImportantMes : public Tqe_Form {
 public:
  static constexpr size_t kMaxMessages = 50;
  static constexpr uint32_t kShownMs = 8000;
  struct TMessage {
    std::string Text;
    int Colour = 0;
    uint32_t Time = 0;
  };
  std::vector<TMessage> Messages;
  std::string LastMessage;

  void AddMessage(const std::string& text, int colour);
  // The messages drawn now (oldest first).
  std::vector<const TMessage*> Shown() const;
  static uint16_t ColourOf(int colour);
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_ImportantMes* qe_ImportantMes;
