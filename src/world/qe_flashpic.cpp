#include "world/qe_flashpic.h"

#include "foundation/qe_graph.h"
#include "world/qe_manmanager.h"
#include "world/qe_manpics.h"

void TSingleFlashPicDraw::Draw(int32_t x, int32_t y, int32_t viewX, int32_t viewY) const {
  if (Kind < 1 || Kind > 24 || !qe_Mans || !qe_Mans->Pictures || !qe_ScreenPic.Loaded()) return;
  const Tqe_Mem8bit& pic = qe_Mans->Pictures->FlashPictures[static_cast<size_t>(Kind)];
  if (!pic.Pixels()) return;
  qe_ScreenPic.DrawFrom(x - viewX - pic.Width() / 2, y - viewY - 130, pic, true);
}
