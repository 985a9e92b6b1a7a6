// The home decoration in the running game: the house interior with its furniture in the home scene (kind 8)
// and the editing view (kind 9), the names over hovered furniture, the clicks on furniture, the editing
// tools driven by the mouse and keys, and the decoration messages of kind 187 (decorate reply, save result,
// layout, store list).
#pragma once

#include <cstdint>
#include <string>

// Links kind 187's sub-codes 1..4 and the scene passes (once; a second call adds nothing).
void RegisterHomeDecoration();
// Kind 187's decoration link: true for sub-codes 1..4 (a malformed body is dropped with a warning).
bool HandleDecorationMessage(const std::string& body);
// The ground of the home scene (the map controller's home ground hook).
void DrawHomeGround(int32_t vx, int32_t vy);
// The game is left: the tool and store windows and the engine go.
void FreeHomeDecoration();

// ---- input from the window manager
// The record index of a home pick target, -1 when the object is none.
int32_t HomePickIndex(const void* object);
void HomePickClick(const void* object);
void HomePickRightClick(const void* object);
// The editing view's tool is active (scene kind 9).
bool DecorToolActive();
void DecorToolPress(int32_t x, int32_t y);
void DecorToolRelease();
void DecorToolRotate();
// Arrow keys in the editing view: 1 up, 2 down, 3 left, 4 right.
void DecorScrollView(int direction);
// The editing view's origin in world pixels (where the view's screen point (0, 0) lies).
void DecorEditViewOrigin(int32_t& x, int32_t& y);
// The house attributes window's furniture icons: asks the server for leave to decorate.
void RequestDecorate(int n);
// The kind (1..77) of placed object n of the current house slot, 0 when none.
int DecorObjectKind(uint8_t objectIndex);
