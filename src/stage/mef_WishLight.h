// The wish lanterns of the map: 36 lanterns (slots 1..36) hung on the lantern wall, each with the wisher's
// name, the wish and a shown flag; the handler also keeps whether the player has hung a wish and the
// lantern style. The wish window (`Tmef_EditWishMsg`) takes the wish the player writes.
//
// Place and look (ours): slot s hangs at the world point (520 + 56 c, 260 + 48 r), c = (s - 1) mod 6,
// r = (s - 1) div 6; its picture is "wsl001" + style (window picture store, falling back to "wsl001"),
// drawn with its foot at the point; the hovered lantern shows the name and the wish above it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/qe_widget.h"

class Tqe_MenuHandler;

class Tmef_WishLight {
 public:
  uint8_t Slot = 0;  // 1..36
  std::string Name, Wish;
  bool Shown = false;
  int32_t X = 0, Y = 0;
  // Draws the lantern into the scene picture and records it as hovered when the mouse is on it.
  void Draw(int32_t vx, int32_t vy, Tqe_MenuHandler* manager) const;
  // Its name and wish above it (the overlay of the hovered lantern).
  void DrawLabel(int32_t vx, int32_t vy) const;
  void Click() const;
};

class Tmef_WhishLightHandler {
 public:
  static constexpr int32_t kSlots = 36;
  std::array<Tmef_WishLight, kSlots> Lights;
  bool OwnWish = false;
  uint8_t Style = 0;

  Tmef_WhishLightHandler();
  // Hangs a wish in slot 1..36 (false for other slots).
  bool SetWish(int32_t slot, const std::string& name, const std::string& wish);
  void AddToDrawList(int32_t vx, int32_t vy);
  Tmef_WishLight* LightAt(int32_t slot);
  // Frees the lanterns and the handler itself (the global becomes none).
  static void Clear();
};
extern Tmef_WhishLightHandler* qe_WhishLightHandler;
// The draw-list tag of a wish lantern (draw kind Figure).
inline constexpr int32_t kDrawTagWishLight = 4;

// The window to write a wish: a 300 x 90 box in the middle of the screen with a 40-byte text line; Enter
// hands the text to SendWish and closes, Escape closes.
class Tmef_EditWishMsg : public Tqe_Form {
 public:
  static constexpr size_t kMaxBytes = 40;
  std::string Text;
  // Owned by the stage, set by the window's opener; nothing sets it yet.
  std::function<void(const std::string& wish)> SendWish;  // absent: the wish is kept only
  Tmef_EditWishMsg();
  // Shows the window modal with the focus on the text line.
  void Open();
  void Close();
  void Update(Tqe_MenuHandler& manager) override;
  void KeyDown(uint16_t& key, uint8_t shift) override;
  void CharInput(uint8_t ch) override;
};
extern Tmef_EditWishMsg* qe_EditWishMsg;
