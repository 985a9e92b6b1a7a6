#include "fight/RV_Panel.h"

#include "fight/RV_Setup.h"
#include "fight/RV_Texts.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_npcdb.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "map/qe_scenestate.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

// The talk text and the filler of the second option are placeholders of fixed length (79 and 46 bytes).
constexpr char kTalkText[] = "说书人:ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ";
constexpr char kOptionFiller[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghij0123456789";
#if defined(QE_GBK_LITERALS) && QE_GBK_LITERALS
static_assert(sizeof(kTalkText) - 1 == 79);  // three double-byte characters in the client's own encoding
#endif
static_assert(sizeof(kOptionFiller) - 1 == 46);

void SetModalInput(bool on) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(on, nullptr);
  if (RV_Menu) RV_Menu->InputCaptured = on ? 1 : 0;
}

int32_t PointerX() { return RV_Handle ? RV_Handle->PointerX : 0; }
int32_t PointerY() { return RV_Handle ? RV_Handle->PointerY : 0; }

}  // namespace

// ---- TRV_Handle

void TRV_Handle::MouseDown(int32_t x, int32_t y, uint8_t button) {
  PointerX = x;
  PointerY = y;
  PointerButton = button;
  if (RV_Menu) RV_Menu->MouseDown();
}

void TRV_Handle::MouseUp(int32_t x, int32_t y, uint8_t button) {
  PointerX = x;
  PointerY = y;
  PointerButton = button;
  if (RV_Menu) RV_Menu->MouseUp();
}

void TRV_Handle::MouseMove(int32_t x, int32_t y) {
  if (x == PointerX && y == PointerY) return;
  PointerX = x;
  PointerY = y;
  if (RV_Menu) RV_Menu->MouseMove();
}

void TRV_Handle::KeyDown(uint16_t key) {
  LastKey = key >= 96 && key <= 105 ? static_cast<uint16_t>(key - 48) : key;
  if (RV_Menu) RV_Menu->KeyDown();
}

// ---- TRV_ListBox

void TRV_ListBox::Show() {
  Visible = 1;
  HoverIndex = -1;
  ClickedIndex = -1;
}

void TRV_ListBox::SetBounds(int32_t x, int32_t y, int32_t srcX, int32_t srcY, int32_t w, int32_t h) {
  ScreenX = x;
  ScreenY = y;
  Width = w;
  Height = h;
  NormalRect = {srcX, srcY, srcX + w, srcY + h};
}

bool TRV_ListBox::IsMouseOver() const {
  const int64_t px = PointerX(), py = PointerY();
  return ScreenX < px && px < int64_t{ScreenX} + Width && ScreenY < py && py < int64_t{ScreenY} + Height;
}

int32_t TRV_ListBox::ItemAtMouse() const {
  const int64_t px = PointerX(), py = PointerY();
  if (!(ScreenX < px && px < int64_t{ScreenX} + Width)) return -1;
  for (size_t i = 0; i < Items.size(); ++i) {
    const int64_t top = int64_t{ScreenY} + int64_t{LineHeight} * static_cast<int64_t>(i) - 5;
    if (top < py && py < top + LineHeight) return static_cast<int32_t>(i);
  }
  return -1;
}

bool TRV_ListBox::Click() {
  if (!IsMouseOver()) return false;
  ClickedIndex = ItemAtMouse();
  return ClickedIndex != -1;
}

void TRV_ListBox::MouseMove() {
  if (Visible) HoverIndex = IsMouseOver() ? ItemAtMouse() : -1;
}

void TRV_ListBox::FitItems() {
  const int32_t n = Width / 8 - 1;
  if (n < 0) return;
  for (std::string& item : Items) {
    if (item.size() > static_cast<size_t>(n))
      item = CutGbkWithBlank(item, static_cast<size_t>(n));
    else
      item.resize(static_cast<size_t>(n), ' ');
  }
}

void TRV_ListBox::Draw() const {
  if (!Visible || !qe_Chinese) return;
  plat::SurfaceView back = UiBackSurface();
  if (!back.Valid()) return;
  for (size_t i = 0; i < Items.size(); ++i) {
    const bool hover = static_cast<int32_t>(i) == HoverIndex;
    qe_Chinese->DrawText(ScreenX, ScreenY + static_cast<int32_t>(i) * LineHeight, 0,
                         hover ? HoverForeColour : ForeColour, hover ? HoverBackColour : 0, Width, LineHeight, Items[i],
                         back, true);
  }
}

// ---- TTalk

TTalk::TTalk() : TalkText(kTalkText) {
  if (qe_CachePicDB) PictureIndex = qe_CachePicDB->IndexOfPicture("tlk002");
  Options.RelX = 205;
  Options.RelY = 235;
  Options.SetBounds(ScreenX + Options.RelX, ScreenY + Options.RelY, 0, 0, 343, 108);
  Options.LineHeight = 18;
  Options.ForeColour = 0xFFFF;
  Options.HoverBackColour = 0;
  Options.HoverForeColour = 0xF800;
  Options.Items = {"1.我选择佣兵全自动", std::string("2.我选择回避") + kOptionFiller, "3.我选择逃离战场", "4.取消"};
  Options.FitItems();
}

void TTalk::Show(uint16_t npcCode) {
  if (!qe_SceneState || qe_SceneState->MapId != 2000 || npcCode != 46004) return;
  SetModalInput(true);
  Visible = 1;
  Closing = 0;
  NpcCode = npcCode;
  Options.Show();
}

void TTalk::Hide() {
  SetModalInput(false);
  Visible = 0;
  Closing = 0;
  Options.Visible = 0;
}

void TTalk::StartClosing() {
  Closing = 1;
  ClosingAt = plat::MonotonicMs();
}

void TTalk::MouseDown() {
  const int64_t px = PointerX(), py = PointerY();
  const bool inside = ScreenX < px && px < int64_t{ScreenX} + Width && ScreenY < py && py < int64_t{ScreenY} + Height;
  if (Visible && inside && Options.Click()) StartClosing();
}

void TTalk::MouseMove() { Options.MouseMove(); }

void TTalk::Draw() {
  if (!Visible) return;
  plat::Surface* backObject = UiBackSurfaceObject();
  plat::SurfaceView back = UiBackSurface();
  if (PictureIndex < 0 && qe_CachePicDB) PictureIndex = qe_CachePicDB->IndexOfPicture("tlk002");
  if (backObject && qe_CachePicDB && PictureIndex >= 0)
    qe_CachePicDB->DrawPicturePart(PictureIndex, *backObject, ScreenX, ScreenY,
                                   plat::Rect{NormalRect.Left, NormalRect.Top, NormalRect.Right, NormalRect.Bottom},
                                   true);
  if (qe_Chinese && back.Valid())
    qe_Chinese->DrawText(ScreenX + 207, ScreenY + 50, 0, 0xFFFF, 0, 320, 20, TalkText, back, true);
  Options.Draw();
  const int32_t index = NpcRecordIndexOfCode(NpcCode);
  if (index > 0 && index < static_cast<int32_t>(kNpcSlots)) {
    const NpcRecord& r = NpcTable[static_cast<size_t>(index)];
    const int32_t len = static_cast<int32_t>(r.Name.size());
    if (qe_Chinese && back.Valid())
      qe_Chinese->DrawText(ScreenX + 107 - 4 * len, ScreenY + 211, 0, 0xFFFF, 0, 128, 20, r.Name, back, true);
    if (r.Portrait > 0) {
      const int32_t pic = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture("s" + std::to_string(r.Portrait)) : -1;
      if (backObject && pic >= 0) qe_CachePicDB->DrawPicture(pic, *backObject, ScreenX + 50, ScreenY + 58, true);
    } else if (mainrole && back.Valid()) {
      mainrole->DrawNpcFigureInRect(ScreenX + 110, ScreenY + 158, nullptr, r.Figure, 5, 2, 0, back,
                                    plat::Rect{ScreenX + 48, ScreenY + 56, ScreenX + 172, ScreenY + 180}, 0);
    }
  }
  CloseTimer();
}

void TTalk::CloseTimer() {
  if (Closing && plat::MonotonicMs() - ClosingAt > 150) Hide();
}
