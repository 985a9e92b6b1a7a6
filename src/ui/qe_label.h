// Text widgets: a label that measures its caption and can size itself to it, a fixed label that aligns its
// caption by character cells, and a fixed label that shows its hint in a yellow box.
#pragma once

#include "ui/qe_widget.h"

// Blink colour of a text colour: the colour with its red, green and blue turned round, or for grey tones a
// brighter variant.
uint16_t BlinkColourOf(uint16_t fontColor);

class Tqe_Label : public Tqe_GrBasic {
 public:
  explicit Tqe_Label(Tqe_GrBasic* parent);

  uint8_t AutoSize = 1;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  int Style = 0;
  uint8_t Alignment = 0;
  uint8_t FontType = 0;
  int TextWidth = 0, TextHeight = 15;
  uint8_t Blink = 0;
  uint16_t BlinkColour = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void SetCaption(const std::string& text) override;
  void SetLeft(int x) override;
  void SetTop(int y) override;
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;
  void SetPosition(int x, int y);
  void SetAutoSize(bool on);
  void SetFontType(int t);
  void Align(int alignment);
  void UpdateBlinkColour() { BlinkColour = BlinkColourOf(FontColor); }

 protected:
  void Measure();
  uint16_t CurrentTextColour();
};

class Tqe_FixedLabel : public Tqe_GrBasic {
 public:
  explicit Tqe_FixedLabel(Tqe_GrBasic* parent);

  uint8_t AutoAlign = 1;
  uint8_t BlinkPhase = 0;
  uint32_t BlinkTime = 0;
  uint8_t Alignment = 0;
  uint8_t FontType = 0;
  int CellWidth = 8, CellHeight = 15;
  uint8_t Blink = 0;
  uint16_t BlinkColour = 0;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void SetCaption(const std::string& text) override;
  void SetLeft(int x) override;
  void SetTop(int y) override;
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;
  void SetFontType(int t);
  void SetAlignment(int a);
  void UpdateBlinkColour() { BlinkColour = BlinkColourOf(FontColor); }
};

class TVor_Label : public Tqe_FixedLabel {
 public:
  using Tqe_FixedLabel::Tqe_FixedLabel;
  void Update(Tqe_MenuHandler& manager) override;
  void ShowHint() override;
};
