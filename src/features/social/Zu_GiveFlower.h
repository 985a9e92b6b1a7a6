// The flower window: a love note written or picked from the phrase list, sent with a flower (items 40304 to
// 40306) to a player clicked on the map or typed into the name input. The gift request (80), the note
// (02 0B <id> <text>) and the echo "<情>" in the own chat pane follow one another.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_memo.h"
#include "ui/qe_widget.h"

class Tzu_AirLightList;
class Tqe_ScrollButton;

class Tzu_GiveFlowerForm : public Tqe_Form {
 public:
  static constexpr int kPhrases = 53;
  static constexpr size_t kPhraseShown = 52;
  static const char* Phrase(int i);
  static constexpr const char* kHint = "点选右边箭头按钮可挑选经典情话";

  Tzu_GiveFlowerForm();
  ~Tzu_GiveFlowerForm() override;

  uint16_t ItemCode = 0;
  int Way = 0;  // 1 by clicking a figure, 2 by typing a name
  bool PhraseListOpen = false;
  Tqe_Label* Hint = nullptr;
  TDorn_Memo* Memo = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* PhraseButton = nullptr;
  Tqe_Button* ByClickButton = nullptr;
  Tqe_Button* ByNameButton = nullptr;
  Tzu_AirLightList* Phrases = nullptr;
  Tqe_Button* MemoUpButton = nullptr;
  Tqe_Button* MemoDownButton = nullptr;
  Tqe_ScrollButton* MemoThumb = nullptr;  // 100 .. 152

  // A new use of the item: the hint restored, the memo emptied, the window shown with the memo focused.
  void Reset();
  // Every memo line trimmed and followed by one blank.
  std::string NoteText() const;
  // The memo's four shown lines: a step up or down (the caret keeps its line), the thumb's place, a drag.
  void ScrollMemo(int delta);
  void PlaceMemoThumb();
  void MemoThumbMoved();
  void ContentScrolled() override { PlaceMemoThumb(); }
  void TogglePhraseList();
  void PickPhrase(int phrase);
  void SendByClick();
  void SendByName();
  // The gift to the receiver: the request, the note and the echo.
  void Give(int32_t receiverId, const std::string& receiverName, const std::string& note);
  // Frees the phrase list and the window itself (at the end of the frame) and clears the global.
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tzu_GiveFlowerForm* qe_GiveFlowerForm;

// The item use of a flower: the window made once, the item kept, then Reset.
void OpenGiveFlower(uint16_t itemCode);
