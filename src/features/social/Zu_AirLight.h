// The sky lantern window: a theme (typed or picked, at most 8 bytes) and a wish (written or picked) sent with a
// lantern (items 40497 to 40499) to a player clicked on the map or typed into the name input. The lantern
// request (98 01 <id> <item> <theme>), the wish (02 0D <id> <wish>) and the echo "<愿>" follow one another.
#pragma once

#include <cstdint>
#include <string>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_memo.h"
#include "ui/qe_widget.h"

class Tzu_AirLightList;

class Tzu_AirLightForm : public Tqe_Form {
 public:
  static constexpr int kThemes = 26, kWishes = 102;
  static constexpr size_t kWishShown = 56;
  static constexpr const char* kThemeCaption = "主题范例";
  static constexpr const char* kWishCaption = "点选右边箭头按钮可挑选经典愿望";
  static const char* Theme(int i);
  static const char* Wish(int i);

  Tzu_AirLightForm();
  ~Tzu_AirLightForm() override;

  uint16_t ItemCode = 0;
  int Way = 0;  // 1 by clicking a figure, 2 by typing a name
  bool ThemeListOpen = false, WishListOpen = false;
  Tqe_Editor* ThemeEditor = nullptr;
  Tzu_AirLightMemo* WishMemo = nullptr;
  Tqe_Label* ThemeLabel = nullptr;
  Tqe_Label* WishLabel = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* ByClickButton = nullptr;
  Tqe_Button* ByNameButton = nullptr;
  Tqe_Button* ThemeButton = nullptr;
  Tqe_Button* WishButton = nullptr;
  Tzu_AirLightList* Themes = nullptr;
  Tzu_AirLightList* Wishes = nullptr;

  // A new use: labels restored, theme and wish emptied, item code 0.
  void Reset();
  // Focused and modal; mode 1 offers only the send by click (moved to the middle).
  void Open(int mode);
  void ToggleThemes();
  void ToggleWishes();
  void PickTheme(int theme);
  void PickWish(int wish);
  // The memo's lines trimmed, each followed by a blank, the whole trimmed.
  std::string WishText() const;
  void SendByClick();
  void SendByName();
  // The lantern to the receiver: the request, the wish and the echo.
  void Give(int32_t receiverId, const std::string& receiverName);
  // Closes the lists and hides the window (it stays for the next use).
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void HideLists();
};

extern Tzu_AirLightForm* qe_AirLightForm;

// The item use of a lantern: the window made once, Reset, the item kept, then Open in mode 0.
void OpenAirLight(uint16_t itemCode);
