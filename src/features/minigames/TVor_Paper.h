// Paper cutting (scene modes 6, 26, 51 and 63): while the left button is held a blade bounces up and down
// beside a stack of paper; releasing it cuts at the blade's height. A cut inside the stack takes one sheet
// off the top, a cut outside fails. Ten sheets within 60 seconds win (result 10); otherwise the result is
// the sheets cut. Mode 6 takes the level from the role's cutting art; mode 51 uses up its item and sends
// the contest message; mode 63 reports to the running event.
#pragma once

#include <cstdint>
#include <string>

#include "features/minigames/TVor_Number.h"
#include "foundation/qe_graph.h"
#include "stage/qe_scene_hosting.h"

class TVor_Paper : public TSceneGame {
 public:
  TVor_Paper(int32_t level, int32_t mode, bool loadPictures = true);
  void Step() override;
  void Frame() override;
  void MouseDown(int button, uint8_t shift, int x, int y) override;
  void MouseUp(int button, uint8_t shift, int x, int y) override;

  // Mode 6's level by the role's art 3202 (1..10).
  static int32_t LevelOfRole();

  int32_t SheetsLeft = 10;
  uint16_t Thickness = 16;
  int16_t Countdown = 62;
  uint32_t CountdownMark = 0;
  bool Started = false, Held = false, Failed = false, Cutting = false;
  uint16_t IdleFrame = 1, CutFrame = 1, SheetFrame = 1;
  uint32_t IdleMark = 0, CutMark = 0, SheetMark = 0, EndMark = 0;
  int32_t PaperBottom = 0;  // the paper's source bottom in "Cut03" (left 43, top 7, right 70)
  int32_t StackTop = 0, StackBottom = 0;
  struct TBlade {
    int32_t x = 77, y = 118, startY = 118, lockedCut = 0;
    bool movingUp = false;
    uint16_t speed = 8;
    uint32_t mark = 0;
  } Blade;

 private:
  void DrawIdle();
  void Finish();
  void Text(int32_t x, int32_t y, const std::string& text) const;

  int32_t mode_;
  TVor_Number number_;
  Tqe_PlainPic background_;
  Tqe_Mem8bit upDown_, leftRight_, paper_, blade_, waitCut_, bigCut_, sheet_, failPic_, successPic_;
};
