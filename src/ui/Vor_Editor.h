// The digits-only edit field (`TVor_Editor`) of the ship windows and the sect rule window: only the digits
// 0..9 are typed into it, its value is the number of its trimmed text (0 for an empty text), and its widget
// tag is its number within the owning window. A click on it, while the ship supply window exists, tells that
// window which row the player now edits (through `SupplyClickHook`, which the ship feature fills).
#pragma once

#include <cstdint>
#include <functional>

#include "ui/qe_editor.h"

class TVor_Editor : public Tqe_Editor {
 public:
  using Tqe_Editor::Tqe_Editor;

  // The number of the text, so it follows every key and every set text: blanks around it are ignored, an empty text is 0, a text that is no number is 0,
  // and a number past the 32-bit range is held at its largest value.
  int32_t Value() const;

  void MouseDown(uint8_t shift, int x, int y) override;
  void CharInput(uint8_t ch) override;

  // The ship supply window's answer to a click on the editor with this tag; empty while no such window can
  // exist. The hook itself checks whether the window is open.
  static std::function<void(int tag)> SupplyClickHook;
};
