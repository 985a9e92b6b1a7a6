// Turning SDL events into the game's input events. Internal to the platform layer (it includes SDL); the
// SDL display uses it, and the platform tests drive it with synthetic SDL_Event values.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/input.h"
#include "platform/surface.h"

namespace plat {

// The virtual-key code of an SDL key (Key::None for keys the game does not know). Left and right Shift,
// Ctrl and Alt all give the generic Shift, Control and Menu codes, as the Windows key messages do.
Key KeyFromSdl(SDL_Keycode sym);

// The modifier bits (Shift 1, Alt 2, Ctrl 4) of an SDL modifier state.
uint8_t ShiftFromSdlMod(Uint16 mod);

class SdlInputTranslator {
 public:
  // Appends the game events for one SDL event (none for events the game does not use).
  void Translate(const SDL_Event& e, std::vector<InputEvent>& out);
  // Where the 800x600 picture shows in the window (window coordinates), when the mouse's window coordinates
  // are to be turned into the picture's; empty (the start) when they are the picture's already (a renderer
  // with a logical size turns them).
  void SetPictureArea(const Rect& area) { area_ = area; }

 private:
  uint8_t MouseShift() const;
  void PlaceMouse(int x, int y);  // the picture's point under the window's (x, y) becomes the mouse's

  uint8_t buttons_ = 0;  // kLeftButton | kRightButton | kMiddleButton held
  int lastX_ = 0, lastY_ = 0;
  Rect area_{};
};

}  // namespace plat
