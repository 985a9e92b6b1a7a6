// The fight's own small panels, drawn straight onto the back surface after the windows: the input holder
// TRV_Handle (the last mouse position, button and key, passed on to the panel owner), the text-line list
// TRV_ListBox, the panel owner TRV_Menu and its talk panel TTalk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TRV_Rect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TRV_Handle {
 public:
  int32_t PointerX = 0;
  int32_t PointerY = 0;
  uint8_t PointerButton = 0;
  uint16_t LastKey = 0;

  void MouseDown(int32_t x, int32_t y, uint8_t button);
  void MouseUp(int32_t x, int32_t y, uint8_t button);
  void MouseMove(int32_t x, int32_t y);
  void KeyDown(uint16_t key);
};

class TRV_ListBox {
 public:
  uint8_t Visible = 0;
  TRV_Rect NormalRect;
  int32_t RelX = 0, RelY = 0;
  int32_t ScreenX = 0, ScreenY = 0, Width = 0, Height = 0;
  int32_t ForeColour = 0xFFFF;
  int32_t HoverBackColour = 0, HoverForeColour = 0;
  int32_t LineHeight = 16;
  std::vector<std::string> Items;  // at most 9 lines
  int32_t HoverIndex = -1;
  int32_t ClickedIndex = -1;

  void Show();
  void SetBounds(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t w, int32_t h);
  bool IsMouseOver() const;
  int32_t ItemAtMouse() const;
  bool Click();
  void MouseMove();
  // Cuts or pads every line to Width div 8 - 1 bytes (a double-byte character is never split).
  void FitItems();
  void Draw() const;
};

class TTalk {
 public:
  TTalk();
  uint8_t Visible = 0;
  uint16_t NpcCode = 0;
  TRV_Rect NormalRect{0, 0, 593, 377};
  int32_t PictureIndex = -1;
  int32_t ScreenX = 100, ScreenY = 100;
  std::string TalkText;
  int32_t Width = 593, Height = 377;
  uint8_t Closing = 0;
  int64_t ClosingAt = 0;  // milliseconds on the monotonic clock
  TRV_ListBox Options;

  // Opens for NPC 46004 on map 2000 only.
  void Show(uint16_t npcCode);
  void Hide();
  void StartClosing();
  void MouseDown();
  void MouseMove();
  void Draw();
  void CloseTimer();
};

class TRV_Menu {
 public:
  TRV_Menu() = default;
  uint8_t InputCaptured = 0;
  TTalk TalkPanel;

  void MouseDown() { TalkPanel.MouseDown(); }
  void MouseMove() { TalkPanel.MouseMove(); }
  void MouseUp() {}
  void KeyDown() {}
  void Draw() { TalkPanel.Draw(); }
};

extern TRV_Handle* RV_Handle;
extern TRV_Menu* RV_Menu;
