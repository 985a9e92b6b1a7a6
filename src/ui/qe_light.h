// Light controls of the board and table games that run inside the map scene: a picture button, a picture,
// a message box with two buttons, a blinking text label and a count-down timer. They are not windows: the
// owner creates them, calls their Update or Draw once per frame and routes presses to them itself; they
// draw into the scene picture (screen coordinates) and claim the hover target like widgets do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_graph.h"

class Tqe_MenuHandler;
class Tqe_MrgFile;

// The 800x600 picture in which the scene is composed each frame.
Tqe_PlainPic& ScenePicture();

// Loads a paletted picture entry with its key colour 0 switched on; null when the entry is missing.
std::unique_ptr<Tqe_Mem8bit> LoadArchivePicture(Tqe_MrgFile& archive, const std::string& entryName);

class TB_SGameBtn {
 public:
  // With an archive the picture is the archive's entry; without, a window picture of that name.
  TB_SGameBtn(Tqe_MrgFile* archive, const std::string& pictureName);
  virtual ~TB_SGameBtn() = default;

  uint32_t PressTime = 0;
  uint8_t Frame = 0;
  uint16_t X = 0, Y = 0, FrameWidth = 0, FrameHeight = 0;
  uint8_t Pressing = 0;
  std::unique_ptr<Tqe_Mem8bit> Picture;
  int32_t UiPicture = -1;
  uint8_t Kind = 1;  // 0 click button, 1 push button, 2 highlight button
  uint8_t Enabled = 1;
  std::function<void(int x, int y)> OnClickXY;  // kind 0
  std::function<void()> OnClick;                // kinds 1 and 2
  uint8_t Visible = 1;
  uint8_t Hovered = 0;

  void SetBounds(int x, int y, int frameWidth, int frameHeight);
  void MouseDown(int x, int y);
  void Draw();
  void Update(Tqe_MenuHandler& manager);
};

class TB_SGameImage {
 public:
  TB_SGameImage(Tqe_MrgFile* archive, const std::string& pictureName);

  std::unique_ptr<Tqe_Mem8bit> Picture;
  uint8_t Visible = 1;
  uint16_t X = 0, Y = 0, Width = 0, Height = 0;

  void SetBounds(int x, int y, int width, int height);
  void Draw();
};

struct TSGameMsgLine {
  std::string Text;
  int32_t X = 0, Y = 0, Width = 0, Height = 0;
};

class TB_SGameMsgForm {
 public:
  TB_SGameMsgForm();

  int32_t Picture = -1;
  uint8_t Mode = 0;  // 0 no buttons, 1 yes and no, 2 yes only
  std::vector<TSGameMsgLine> Lines;
  std::unique_ptr<TB_SGameBtn> YesButton, NoButton;
  int32_t Value = 0;
  std::function<void(bool ok, int32_t value)> OnResult;
  uint8_t Shown = 0;
  uint16_t X = 0, Y = 0, Width = 196, Height = 144;
  uint8_t Pending = 0;
  std::function<void()> OnClose;

  void Show(const std::string& text, int mode, int32_t value, std::function<void(bool, int32_t)> onResult);
  void CloseOk();
  void Update(Tqe_MenuHandler& manager);
  void Draw();

 private:
  void Answer(bool ok);
};

class TB_SGameLabel {
 public:
  std::string Text;
  uint8_t Visible = 1;
  uint8_t Blinking = 0;
  uint32_t BlinkStart = 0;
  uint16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint32_t BlinkOnTime = 500, BlinkOffTime = 500;
  uint16_t BackColor = 0, FontColor = 0xFFFF;
  uint8_t Lit = 1;

  void SetBounds(int x, int y, int width, int height);
  void SetBlinking(bool on);
  void SetVisible(bool on);
  void BlinkStep();
  void Draw();
};

class TB_Timer {
 public:
  uint32_t LastTick = 0;
  uint8_t Running = 0;
  int32_t Remaining = 0, Initial = 0;  // hundredths of a second
  int32_t Tag = 0;
  uint8_t Hours = 0, Minutes = 0, Seconds = 0, Hundredths = 0;
  std::function<void(int32_t tag)> OnExpire;

  void SetTime(int hours, int minutes, int seconds, int hundredths);
  void SetInitial(int32_t hundredths);
  void SetRemaining(int32_t hundredths);
  void SetRunning(bool on);
  void Tick();
  int32_t Total() const { return ((Hours * 60 + Minutes) * 60 + Seconds) * 100 + Hundredths; }

 private:
  void ShowRemaining();
};

struct TQuad {
  int32_t a = 0, b = 0, c = 0, d = 0;
};
TQuad MakeQuad(int32_t a, int32_t b, int32_t c, int32_t d);
