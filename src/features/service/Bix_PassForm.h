// The answer prompt: a small modal window with a question, a short code drawn as coloured wavy glyphs (one
// cell per character, at most four) and an editor for the answer. The caller's handler judges each answer;
// the prompt counts the tries and closes when an answer is accepted or the last try is used. The quest-gate
// pass code of the server's study check (kind 189 sub-code 64) is its one user.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

namespace plat {
class Surface;
}
class Tqe_Editor;
class Tqe_Button;
class Tqe_ModalButton;

class TBix_PassForm : public Tqe_Form {
 public:
  // (ok, last try, answer) -> done.
  using AnswerHandler = std::function<bool(bool ok, bool lastTry, const std::string& answer)>;
  static constexpr int kCell = 24;

  struct GlyphCellRecord {
    uint8_t Slot = 0;  // 0: never drawn
    std::unique_ptr<plat::Surface> Surface;
    std::array<uint16_t, kCell * kCell> Pixels{};
  };

  TBix_PassForm();
  ~TBix_PassForm() override;

  Tqe_Editor* Editor = nullptr;
  Tqe_Button* AnswerButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  std::string Prompt, Code;
  int PromptX = 0;
  uint8_t Style = 0;
  uint8_t MaxTries = 0, TriesUsed = 0;
  AnswerHandler Handler;
  std::array<GlyphCellRecord, 4> Cells;
  std::array<int32_t, kCell> RowShifts{};

  // The enter-game state's test switch: while on, the code is shown as text too. Its byte is not known
  // (README, "What it does not do yet"), so it stays off.
  static inline bool ServerTestSwitch = false;
  // The glyphs' colours and waves (tests seed it).
  static std::mt19937& Random();

  // Creates the global prompt on first use and adds it to the window manager.
  static TBix_PassForm& Instance();
  void Ask(const std::string& prompt, const std::string& code, AnswerHandler handler, uint8_t style, uint8_t maxTries);
  void Submit();
  void Cancel();
  static void Close();
  // The picture store's ageing pass: the cells' surfaces go (their pixels stay).
  static void ReleaseGlyphSurfaces();

  static uint16_t GlyphIndexOf(uint8_t lead, uint8_t trail);
  void BuildGlyphs();
  void PutFullGlyph(int slot, int glyph);
  void PutHalfGlyph(int slot, uint8_t byte);
  void MakeRowShifts();
  void PaintGlyphCell(int slot);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void PlaceGlyph(int slot, const std::array<std::array<bool, kCell>, kCell>& scratch, uint16_t colour);
};

extern TBix_PassForm* qe_BixPassForm;

// The quest-gate pass code of row and column 1..100 (four letters and digits); empty outside.
std::string StudyPassCode(int row, int column);
// Kind 189 sub-code 64: the study pass code's question, result and request.
bool HandleStudyPassCode(const std::string& body);
