// The floating important-message window of the main screen: keeps the messages it was given (text and
// colour index) and the last message text. Shown in the game stage off the alternate server.
#pragma once

#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tmef_ImportantMes : public Tqe_Form {
 public:
  struct TMessage {
    std::string Text;
    int Colour = 0;
  };
  std::vector<TMessage> Messages;
  std::string LastMessage;

  void AddMessage(const std::string& text, int colour);
};

extern Tmef_ImportantMes* qe_ImportantMes;
