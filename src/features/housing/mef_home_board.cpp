#include "features/housing/mef_home_board.h"

#include <algorithm>

#include "features/housing/mef_home_ctrl.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_hosting.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"

Tmef_Game_BoardForm* qe_HomeGameBoard = nullptr;

namespace {

constexpr const char* kGames[] = {
    " 1. 喝酒",     " 2. 点穴",     " 3. 闪身",      " 4. 下楼梯",   " 5. 抓麻雀",   " 6. 切纸",
    " 7. 抓毒物",   " 8. 骑神雕",   " 9. 绝情谷刺字", "11. 气功打鱼", "12. 采水果",   "13. 捉蜜蜂",
    "14. 接人",     "15. 游标逃跑", "16. 医病人",    "18. 打穴",     "19. 电流急急棒", "20. 对战方块",
    "21. 戒虫蛮",   "22. 找玄铁令", "23. 找小泥偶",  "24. 拼图",     "25. 抓麻雀2代", "26. 切纸2代",
    "27. 刺苍蝇",   "28. 比快刀",   "29. 比内力",    "30. 杀刺客",   "31. 过河",     "32. 找错误"};

constexpr uint16_t kBoardBlue = 0x001F, kBoardRed = 0xF800;


}  // namespace

Tmef_Game_BoardForm::Tmef_Game_BoardForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash004");
  LoadFrameSet2();
  CloseButton = PlaceButton(this, 220, 350, 48, 20, IsSimplifiedMode(false) ? "flw003s" : "flw003", [this] {
    // Closed without a choice: no game of the board will end, so the next one reports its result.
    qe_SceneHosting.BoardGameFlag = 0;
    Close();
  });
  UpButton = PlaceButton(this, 230, 60, 12, 12, "scr007", [this] { LineUp(); });
  DownButton = PlaceButton(this, 230, 318, 12, 12, "scr008", [this] { LineDown(); });
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 231, kThumbTop, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_Game_BoardForm::~Tmef_Game_BoardForm() {
  if (qe_HomeGameBoard == this) qe_HomeGameBoard = nullptr;
}

int Tmef_Game_BoardForm::ModeOfLine(int n) { return n <= 9 ? n : n <= 15 ? n + 1 : n + 2; }

void Tmef_Game_BoardForm::FillGames() {
  Lines.clear();  // a second opening while the board is up does not list the games twice
  for (const char* g : kGames) Lines.emplace_back(g);
  LineCount = static_cast<int32_t>(Lines.size());
  VisibleCount = FirstVisible + kPage > LineCount ? LineCount : kPage;
  PlaceThumb();
  ShowModalWindow(this);
}

void Tmef_Game_BoardForm::Close() {
  Lines.clear();
  DropGlobalWindowLater(qe_HomeGameBoard);
}

void Tmef_Game_BoardForm::LineUp() {
  if (FirstVisible >= 1) --FirstVisible, PlaceThumb();
}

void Tmef_Game_BoardForm::LineDown() {
  if (FirstVisible < LineCount - kPage) ++FirstVisible, PlaceThumb();
}

void Tmef_Game_BoardForm::ThumbMoved() {
  if (LineCount > kPage) FirstVisible = (LineCount - kPage) * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop);
}

void Tmef_Game_BoardForm::PlaceThumb() {
  Thumb->Top = LineCount <= kPage ? kThumbTop : kThumbTop + (kThumbBottom - kThumbTop) * FirstVisible / (LineCount - kPage);
}

int Tmef_Game_BoardForm::LineAt(int x, int y) const {
  for (int k = 0; k < VisibleCount; ++k) {
    const size_t n = static_cast<size_t>(FirstVisible + k);
    if (n >= Lines.size()) break;
    const int right = Left + 12 * static_cast<int>(Lines[n].size());
    const int top = Top + 88 + 20 * k;
    if (x >= Left + 30 && x <= right && y >= top && y <= top + 16) return k;
  }
  return -1;
}

void Tmef_Game_BoardForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 239, Top + 85, {0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 239, Top + 125, {0, 100, 10, 296}, true);
}

void Tmef_Game_BoardForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    UiText().DrawText(view, 0, Left + 50, Top + 30, true, "请 点 选 想 要 玩 的 游 戏", 12, 312, 0, kBoardBlue, 0);
    const int hover = LineAt(manager.MouseX, manager.MouseY);
    for (int k = 0; k < VisibleCount; ++k) {
      const size_t n = static_cast<size_t>(FirstVisible + k);
      if (n >= Lines.size()) break;
      UiText().DrawText(view, 0, Left + 30, Top + 88 + 20 * k, true, Lines[n], 16, 400, 0, k == hover ? kBoardRed : kBoardBlue, 0);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_Game_BoardForm::MouseDown(uint8_t, int x, int y) {
  const int k = LineAt(x, y);
  if (k < 0) return;
  const int mode = ModeOfLine(FirstVisible + k + 1);
  if (qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(mode);
  Close();
}

void OpenHomeGameBoard() {
  if (!qe_HomeGameBoard) {
    qe_HomeGameBoard = new Tmef_Game_BoardForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomeGameBoard);
  }
  qe_HomeGameBoard->FillGames();
  qe_SceneHosting.BoardGameFlag = 1;
}

void FreeHomeGameBoard() { DropGlobalWindow(qe_HomeGameBoard); }
