// Shared pieces of the Vor windows: little-endian integers in byte strings, the in-game calendar text, the
// eight-way facing between two points and the item classes of the wedding-gift check; the base of the
// windows that show a scrolled list; the bulletin board of the top-ten rankings and the window that shows one
// board; and the name input dialog with its drop-down list of suggestions.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_widget.h"

// ---- byte-string integers (little-endian; missing bytes read as 0)
uint16_t DecodeWordLE(std::string_view text);
int32_t DecodeLongLE(std::string_view text);
int32_t DecodeLongLEAt(std::string_view text, int pos);  // pos counts from 1
std::string EncodeWordLE(uint16_t value);
std::string EncodeLongLE(int32_t value);

// ---- the in-game calendar: 8 quarters a period, 12 periods a day, 30 days a month, 12 months a year
std::string FormatGameDate(uint32_t ticks);

// ---- facing: 0 north (up the screen), 1 north-west, 2 west, ... 6 east, 7 north-east
int Direction8(int x1, int y1, int x2, int y2);  // point 1 seen from point 2
int FacingToward(int x1, int y1, int x2, int y2);

// ---- item classes of the wedding-gift check
bool IsGiftList1Kind(int kind);
bool IsGiftList2Kind(int kind);
bool IsGiftList3Kind(int kind);
bool IsGiftList4Kind(int kind);

// Unregisters a window and has the window manager free it at its next step (at once without a manager).
void FreeWindowLater(Tqe_GrBasic* window);
// The same for a window that may be modal: it gives up its modal state first.
void EndModalAndFreeLater(Tqe_GrBasic* window);

// Drops the window a global points at: the global is cleared first, the window gives up its modal state and
// leaves the window manager; `DropGlobalWindow` deletes it at once, `DropGlobalWindowLater` at the manager's
// next step (for a window dropped from its own click).
void DropWindowNow(Tqe_GrBasic* window);
void DropWindowLater(Tqe_GrBasic* window);
template <class W>
void DropGlobalWindow(W*& global) {
  W* w = global;
  global = nullptr;
  DropWindowNow(w);
}
template <class W>
void DropGlobalWindowLater(W*& global) {
  W* w = global;
  global = nullptr;
  DropWindowLater(w);
}

// ---- the scrolled-list window base
class TVor_ScrollForm : public Tqe_Form {
 public:
  TVor_ScrollForm();

  int32_t VisibleLines = 0;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  int32_t LineCount = 0;
  int32_t Selection = -1;
  int32_t Spare1 = 0, Spare2 = 0;
  int32_t TopLine = 0;
  Tqe_ScrollButton* Thumb = nullptr;
  Tqe_CloseButton* CloseButton = nullptr;

  virtual void CloseRequested() {}
  void LineUp();
  void LineDown();
  void TopFromThumb();
  void PlaceThumb();
};

// ---- the bulletin board and the ten board
extern const std::array<const char*, 20> BoardNames;
extern const std::array<const char*, 16> SectBoardNames;

class TVor_billboard : public Tqe_Form {
 public:
  TVor_billboard();

  int32_t LineCount = 0;
  int32_t Clicked = -1;
  int32_t FirstSlot = 0;
  int32_t ShownCount = 0;
  int32_t TopLine = 0;
  Tqe_CloseButton* CloseButton = nullptr;
  int32_t Mode = 1;
  std::vector<std::string> Lines;

  void Open(int mode);
  void Close();
  // The screen rectangle of line slot i.
  plat::Rect SlotRect(int i) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TVor_TenBoard : public Tqe_Form {
 public:
  explicit TVor_TenBoard(int boardNumber);

  std::string Title;
  std::array<TVor_Label*, 10> Labels{};
  Tqe_CloseButton* CloseButton = nullptr;
  std::array<std::string, 10> Names;
  std::array<int64_t, 10> Values{};

  void Show();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_billboard* qe_VorBillboard;
extern TVor_TenBoard* qe_VorTenBoard;

// ---- the name input dialog
class TVor_TextInputForm;

class TVor_TextInputPop : public Tqe_PopForm {
 public:
  explicit TVor_TextInputPop(TVor_TextInputForm* dialog);

  int32_t Count = 0;
  int32_t FirstSlot = 0;
  int32_t ShownSlots = 0;
  int32_t TopLine = 0;
  int32_t TrackPicture = -1;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;
  TVor_TextInputForm* Dialog = nullptr;

  void SetItemCount(int n);
  void TopFromThumb();
  void PlaceThumb();
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

using TVorNumberEvent = std::function<void(bool ok, int32_t number)>;
using TVorTextEvent = std::function<void(bool ok, const std::string* text)>;  // null text on cancel

// The place names of the six categories of kind 5.
struct TPlaceCategory {
  const char* Label;
  int X, Y;
  std::vector<const char*> Names;
};
extern const std::array<TPlaceCategory, 6> PlaceCategories;

class TVor_TextInputForm : public Tqe_Form {
 public:
  explicit TVor_TextInputForm(int kind);
  ~TVor_TextInputForm() override;

  int32_t PromptColumns = 20;
  std::string Prompt;
  uint16_t PromptColor = 0x0841, PromptBackColor = 0;
  Tqe_Button* DropButton = nullptr;
  int32_t EditFrame = -1;
  TVorNumberEvent OnNumber;
  TVorTextEvent OnText;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  Tqe_Editor* Editor = nullptr;
  TVor_TextInputPop* Pop = nullptr;
  uint8_t Kind = 0;
  uint8_t Category = 0;
  std::vector<std::string> Suggestions;
  bool SuggestionsGone = false;

  void AskText(const std::string& prompt, TVorTextEvent onText, void* data = nullptr);
  void Confirm();
  void Cancel();
  void Close();
  void OpenSuggestions();
  void PickSuggestion(int index);
  void FillSuggestions();
  // The screen rectangle of category label c (kind 5).
  plat::Rect CategoryRect(int c) const;

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TVor_TextInputForm* qe_VorTextInputForm;
