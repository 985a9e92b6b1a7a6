// The treasure-map prompt: tells in which sea area and at which place the treasure lies and, when the own
// figure stands within 200 pixels of it on both axes, asks whether to dig (or, during a festival, to pay
// homage). OK digs with the map item or asks the server to dig. Opened by the server (kind 184 sub-code 11)
// and by the use of the treasure-map item.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TVor_Treasure : public Tqe_Form {
 public:
  TVor_Treasure();
  ~TVor_Treasure() override;

  uint16_t MapNumber = 0, X = 0, Y = 0;
  std::string Text;
  uint8_t DigFlag = 0;
  uint8_t Kind = 0;  // 1: the map item's prompt, 0: the server's

  // The command form's festival flag (the homage question); set by the events message's festival notice,
  // which nothing sends yet.
  static inline bool FestivalFlag = false;

  // Opens the prompt when none exists: the 6-byte location (map, x, y) and the kind.
  static void Open(const std::string& code, uint8_t kind);
  void ShowLocation(const std::string& code, uint8_t kind);
  void OnConfirm();
  static void Close();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_Treasure* qe_VorTreasure;

// Kind 184 sub-code 11: the server's treasure location.
bool HandleTreasureLocation(const std::string& body);
