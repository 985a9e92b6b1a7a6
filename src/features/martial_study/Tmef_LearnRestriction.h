// The learning-conditions window: for one art of the master's teaching table, the 26 conditions an
// apprentice must meet (basic skills, reading, attributes, fame, world and combat experience). Open presets
// what the art's strength demands; Confirm checks every editor against the master's own values and the
// strength tiers before anything is stored or sent (0x99 0x0E); Reset frees the art's record.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_CloseButton;
class Tqe_Editor;

class Tmef_LearnRestriction : public Tqe_Form {
 public:
  static constexpr int kConditions = 26;

  Tmef_LearnRestriction();
  ~Tmef_LearnRestriction() override;

  std::array<Tqe_Editor*, kConditions> Editors{};
  Tqe_CloseButton* CloseButton = nullptr;
  Tqe_Button* ConfirmButton = nullptr;
  Tqe_Button* ResetButton = nullptr;
  std::string ArtName;
  int32_t ArtId = 0;
  double Strength = 0;
  int Record = -1;  // the condition record in use, -1 none
  uint8_t CurrentEditor = 0;
  uint8_t Matching = 0;  // the basic skill the art rests on
  bool Closed = false;

  // The master menu's opener for a teaching entry; nothing opens (warning line) when no record is free or
  // held by the art.
  static void OpenWindow(uint16_t artId);
  // Presets and fills the editors; false when no record is free or held by the art.
  bool Open(uint16_t artId, const std::string& name);
  void Confirm();
  void Reset();
  void Close();
  void FocusNextEditor();
  void SelectEditorAtMouse(int x, int y);
  // The editor's number; false when its text is not a number (empty counts as skipped by the caller).
  static bool EditorNumber(const Tqe_Editor& editor, int64_t& value);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_LearnRestriction* qe_LearnRestriction;
