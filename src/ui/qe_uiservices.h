// What the widget library needs from the layers below it (text renderer, window picture store, item icon
// store and item names) and from the subsystems above it (cursor, chat window, scene, feature windows).
// Each service is an interface with a null default: drawing through a missing service draws nothing, a
// missing picture has index -1, a missing hook does what the window rules say for an absent object.
// The shell installs the real services at start-up; tests install fakes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/surface.h"

class Tqe_GrBasic;
class Tqe_Form;
class Tqe_DXSurItemDB;

// The text renderer as the widgets use it: font type 0, 1, 2 (cells 8x15, 10x19, 12x24).
class Tqe_UiText {
 public:
  virtual ~Tqe_UiText() = default;
  // Draws GBK text at (x, y); wraps back to x when the next cell would pass wrapWidth from x.
  // Returns the y below the last line.
  virtual int DrawText(plat::SurfaceView dst, int fontType, int x, int y, bool transparent, std::string_view text,
                       int lineHeight, int wrapWidth, uint16_t backColor, uint16_t textColor, int style) = 0;
  virtual int TextWidth(int fontType, std::string_view text, int style) = 0;
};

// The window picture store as the widgets use it.
class Tqe_UiPictures {
 public:
  virtual ~Tqe_UiPictures() = default;
  virtual int IndexOfPicture(std::string_view name) = 0;  // -1 when none
  virtual void DrawPicture(int index, plat::Surface& dst, int x, int y, bool transparent) = 0;
  virtual void DrawPicturePart(int index, plat::Surface& dst, int x, int y, const plat::Rect& src,
                               bool transparent) = 0;
  virtual bool IsPictureOpaqueAt(int index, int x, int y) = 0;  // false outside and for -1
};

// The item icon store and the item table as the widgets use them.
class Tqe_UiItems {
 public:
  virtual ~Tqe_UiItems() = default;
  virtual void DrawIcon(plat::SurfaceView dst, int x, int y, int itemCode, int amount, bool transparent) = 0;
  virtual void PutIconOnWorkSurface(int itemCode) = 0;
  // The item's name from the item table; false when the code is not in the table.
  virtual bool ItemNameOfCode(uint16_t itemCode, std::string& name) = 0;
};

// Installs a service (nullptr restores the default: the program's renderer qe_Chinese for texts and the
// window picture store qe_CachePicDB for pictures, while they exist; the item table for item names and the
// icon store given to SetUiItemIconStore for icons). The caller keeps ownership.
void SetUiText(Tqe_UiText* text);
void SetUiPictures(Tqe_UiPictures* pictures);
void SetUiItems(Tqe_UiItems* items);
// The item icon store the default item service draws with (made by the stage controller; none by default).
void SetUiItemIconStore(Tqe_DXSurItemDB* store);
Tqe_UiText& UiText();
Tqe_UiPictures& UiPictures();

// A widget (button, picture, ...) at (x, y) of w x h showing a window picture, visible and enabled: how a
// window places its children.
template <typename T>
T* PlacePictured(T* widget, int x, int y, int w, int h, std::string_view picture) {
  widget->SetBounds(x, y, w, h);
  widget->Picture = UiPictures().IndexOfPicture(picture);
  widget->Visible = 1;
  widget->Enabled = 1;
  return widget;
}
Tqe_UiItems& UiItems();

// The back surface on which every window and widget draws (the display's back buffer; none by default).
void SetUiBackSurface(plat::Surface* surface);
plat::Surface* UiBackSurfaceObject();
plat::SurfaceView UiBackSurface();  // an empty view while there is no back surface

// Window pictures drawn on the back surface (nothing while there is none).
void UiDrawPicture(int index, int x, int y, bool transparent);
void UiDrawPicturePart(int index, int x, int y, const plat::Rect& src, bool transparent);

// Hooks into the subsystems above the toolkit. Every member may be empty; an empty hook means the
// object it reaches does not exist.
struct Tqe_UiHooks {
  // The cursor (created first by the bootstrap).
  std::function<void()> createCursor;
  std::function<bool()> cursorDragging;                       // the cursor carries something
  // Sets the cursor's dragging flag; with showIcon also its drag-icon flag (left unchanged otherwise).
  std::function<void(bool dragging, bool showIcon)> setCursorDragging;
  // The chat window's notice strip step, run once per frame after the windows.
  std::function<void()> tickNotices;
  // The program-wide notice line (colour index 0..4).
  std::function<void(const std::string& text, int colour)> addNotice;
  // True while the scene shows a mini-game (scene kind 3).
  std::function<bool()> isMiniGameScene;
  // True while a fight is held.
  std::function<bool()> isFightHeld;
  // Replace the test whether typed characters arrive as GB (by default: unless the platform delivers
  // them as Big5) and their Big5 conversion (the text layer's by default).
  std::function<bool()> localeIsChinese;
  std::function<std::string(const std::string&)> big5ToGb;
  // Windows of later subsystems that the bootstrap creates and registers when their subsystem is present.
  std::function<Tqe_Form*()> createSharedListWindow;   // the shared list window
  std::function<Tqe_Form*()> createNameInputWindow;    // the player-name input
  std::function<Tqe_Form*()> createSelectForm;         // the selection form
  // Cancels the name input dialog when it exists and is the old modal window.
  std::function<void(Tqe_GrBasic* oldModal)> cancelNameInput;
  // The practice window rule of the modal switch: the command window's pending request number, whether
  // a window is the board-game lobby menu or the amusement-hall window, and the practice window's close.
  std::function<bool(int& pendingRequest)> commandPendingRequest;
  std::function<bool(const void* window)> isLobbyOrHallWindow;
  std::function<void()> closePracticeWindow;
  // Item, equipment and shortcut images (whose dragged icon the window manager draws).
  std::function<bool(const Tqe_GrBasic* widget)> isItemDragImage;
  // Windows whose close button does not hide them (the shared list window, the study window).
  std::function<bool(const Tqe_GrBasic* window)> closeButtonKeepsOpen;
};

Tqe_UiHooks& UiHooks();
void ResetUiHooks();

// Typed double-byte characters that the platform delivers as Big5 are converted to GB; GB pairs stay.
std::string ConvertTypedPair(const std::string& pair);
// Gathers one typed character into pending: a GBK lead byte (0x81..0xFE) waits (leadPending set) for its
// trail byte (0x40..0x7E or 0x80..0xFE), and the pair then goes through ConvertTypedPair. Any other byte
// after a lead drops the waiting lead and is taken on its own; a byte of 0x80 or more that cannot lead is
// dropped. True when pending holds a whole character.
bool TakeTypedByte(uint8_t ch, uint8_t& leadPending, std::string& pending);
