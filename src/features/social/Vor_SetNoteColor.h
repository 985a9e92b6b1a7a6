// The chat colour windows: the list of the eight channel colour rows (`TVor_SetNoteColor`, opened by the chat
// pane's name pop-up) and the colour picker of one row (`TVor_SelectColor`). Colours are RGB565 words of the
// settings' colour table; the picker writes its row on OK, the list's reset button writes rows 0..7 at once.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_widget.h"

class TVor_SetNoteColor : public Tqe_Form {
 public:
  static constexpr int kRows = 8;
  static constexpr std::array<uint16_t, kRows> kResetColours{0x07FE, 0x07D2, 0x07E0, 0x9FE0,
                                                             0xFE04, 0xF01F, 0xFFE0, 0xF816};
  TVor_SetNoteColor();
  ~TVor_SetNoteColor() override;
  Tqe_Button* CloseButton = nullptr;

  static const char* RowName(int row);
  // The colour row under the window-relative point (-1 none).
  static int RowAt(int x, int y);
  static bool OnReset(int x, int y);
  void Open();
  // Ends the modal state, removes the window from the window manager, frees it and clears the global.
  void Close();
  void ResetColours();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

class TVor_SelectColor : public Tqe_Form {
 public:
  TVor_SelectColor();
  ~TVor_SelectColor() override;
  int Row = 0;
  uint16_t Colour = 0;
  // The components the colour was last built from (red 0..31, green 0..63, blue 0..31).
  std::array<int, 3> Parts{};
  std::array<Tqe_Editor*, 3> Editors{};
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;

  static std::array<int, 3> Split(uint16_t colour);
  static uint16_t Join(const std::array<int, 3>& parts);
  // The colour as a 5-5-5 display word.
  static uint16_t To555(uint16_t colour);
  // Whether the window-relative point picks a colour from the background (spectrum or a swatch).
  static bool PicksColour(int x, int y);

  void Open(int row);
  void Confirm();
  void Close();
  // Puts the current colour's components into the editors.
  void FillEditors();
  // The per-frame check of the editors: an empty editor counts 0, a value out of range empties its editor, a
  // value that differs from the remembered component rebuilds the colour. Text that is not a number changes
  // nothing.
  void CheckEditors();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_SetNoteColor* qe_VorSetNoteColor;
extern TVor_SelectColor* qe_VorSelectColor;

// Opens the colour list (made into its global and added to the window manager once), modal.
void OpenNoteColourWindow();
