#include "features/sea/MVB_FeedStBeast.h"

#include <cstdio>
#include <limits>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/qe_seahq.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TMVB_FeedStBeast* qe_FeedStBeast = nullptr;
TMVB_FeedStBeastForm* qe_FeedStBeastForm = nullptr;
TMVB_RewardFeedForm* qe_RewardFeedForm = nullptr;

namespace seabeast {

int GaugeWidth(int level, int32_t feeding) {
  if (level < 0 || level >= 5 || feeding <= 0) return 0;
  const int64_t percent = static_cast<int64_t>(feeding) * 100 / kThresholds[static_cast<size_t>(level)];
  return static_cast<int>((percent > 100 ? 100 : percent) * 230 / 100);
}

bool IsFeedItem(uint16_t code) {
  if ((code >= 59001 && code <= 59096) || (code >= 59301 && code <= 59396) || (code >= 59501 && code <= 59530) ||
      (code >= 61101 && code <= 61130))
    return true;
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(code, index);
  return index != 0 && r.Attr1 >= 8001 && r.Attr1 <= 8004;
}

int32_t RewardAmountOf(const std::string& text) {
  if (text.empty()) return -1;
  int64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    if (v <= 10000) v = v * 10 + (c - '0');  // the editor holds five characters; no overflow either way
  }
  return v > 10000 ? -2 : static_cast<int32_t>(v);
}

}  // namespace seabeast

namespace {

struct TBeastLevelLook {
  int figure, x, y;
};
constexpr TBeastLevelLook kBeastLooks[6] = {{44091, 330, 265}, {44086, 316, 245}, {44082, 330, 242},
                                            {44088, 316, 233}, {44079, 330, 230}, {44090, 370, 280}};

void BeastText(int x, int y, uint16_t fore, const std::string& text, bool large = false) {
  if (!qe_Chinese || text.empty()) return;
  if (large) qe_Chinese->DrawTextLarge(x, y, 0, fore, 0, 400, 20, text, UiBackSurface(), true);
  else qe_Chinese->DrawText(x, y, 0, fore, 0, 320, 16, text, UiBackSurface(), true);
}

void ShowModal(Tqe_GrBasic* w) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(w, true);
    qe_MenuHandler->SetFocus(w);
    qe_MenuHandler->SetModal(true, w);
  } else {
    w->SetVisible(true);
  }
}

void Hide(Tqe_GrBasic* w) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->SetWindowVisible(w, false);
  } else {
    w->SetVisible(false);
  }
}

void SendA6(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKindA6(sub, body);
}

}  // namespace

// ---- the beast window

TMVB_FeedStBeast::TMVB_FeedStBeast() {
  CloseButton = new Tqe_Button(this);
  CloseButton->OnClick = [] { Close(); };
  FeedPicture = UiPictures().IndexOfPicture("lote01");
  FramePicture = UiPictures().IndexOfPicture("gstove1");
  FillPicture = UiPictures().IndexOfPicture("gstove2");
  ApplyLayout();
}

TMVB_FeedStBeast::~TMVB_FeedStBeast() {
  if (qe_FeedStBeast == this) qe_FeedStBeast = nullptr;
}

void TMVB_FeedStBeast::ReadStatus(std::string_view body) {
  TMsgBody r(body);
  const uint8_t level = r.U8();
  const int32_t feeding = r.I32();
  const int32_t status = r.I32();
  Level = level;
  Feeding = feeding;
  SeaHeadquarters().BeastLevel = level;
  SeaHeadquarters().BeastValue = status;
  ApplyLayout();
  Gauge = static_cast<uint8_t>(seabeast::GaugeWidth(Level, Feeding));
}

void TMVB_FeedStBeast::ApplyLayout() {
  if (Level <= 3) {
    SetBounds(185, 105, 489, 331);
    Picture = UiPictures().IndexOfPicture("seaf09");
    PlacePictured(CloseButton, 456, 9, 23, 23, "seaf08");
  } else {
    SetBounds(180, 70, 522, 397);
    Picture = UiPictures().IndexOfPicture("market01");
    PlacePictured(CloseButton, 490, 16, 16, 16, "cls002");
  }
}

void TMVB_FeedStBeast::Show() { ShowModal(this); }

void TMVB_FeedStBeast::Close() {
  if (qe_FeedStBeast) DropGlobalWindowLater(qe_FeedStBeast);
}

void TMVB_FeedStBeast::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  const int L = Left, T = Top;
  // Levels above 5 have no row in the tables: the captions only.
  const int x = Level <= 3 ? L + 310 : Level == 4 ? L + 370 : L + 390;
  const int y = Level <= 4 ? T + 80 : T + 130;
  BeastText(x, y, 0xF800, "海上总坛", true);
  BeastText(x, y + 30, 0xF800, "蛟龙圣兽", true);
  BeastText(x, y + 60, 0xF800, "等级：" + std::to_string(Level) + "级", true);
  if (Level <= 4) {
    const bool low = Level <= 3;
    const int bx = low ? L + 335 : L + 405, by = low ? T + 215 : T + 253;
    UiDrawPicturePart(FeedPicture, bx, by, plat::Rect{86, 0, 172, 30}, true);
    BeastText(bx + 10, by + 2, 0xFE04, "喂 养", true);
    char scale[48];
    std::snprintf(scale, sizeof scale, "%-2s%27s", "0", std::to_string(seabeast::kThresholds[Level]).c_str());
    BeastText(low ? L + 204 : L + 264, low ? T + 246 : T + 316, 0x0015, scale);
    UiDrawPicture(FramePicture, low ? L + 204 : L + 264, low ? T + 260 : T + 330, true);
    if (Gauge > 0) UiDrawPicturePart(FillPicture, low ? L + 210 : L + 270, low ? T + 266 : T + 336, plat::Rect{0, 0, Gauge, 26}, true);
  }
  if (Level <= 5) {
    if (CurrentTimeMs - StepTime > Interval) {
      Frame = Frame >= 9 ? 0 : static_cast<uint8_t>(Frame + 1);
      StepTime = CurrentTimeMs;
    }
    const TBeastLevelLook& look = kBeastLooks[Level];
    if (mainrole) mainrole->DrawNpcFigureInRect(look.x, look.y, this, look.figure, 4, 3, Frame, UiBackSurface(), plat::Rect{0, 0, 0, 0}, 0);
  }
}

void TMVB_FeedStBeast::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (Level <= 4) {
    const bool low = Level <= 3;
    const int l = low ? Left + 210 : Left + 270, t = low ? Top + 266 : Top + 326;
    if (manager.MouseX >= l && manager.MouseX < l + 230 && manager.MouseY >= t && manager.MouseY < t + 26)
      BeastText(l + 105, t + (low ? 5 : 15), 0x0015, std::to_string(Feeding));
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TMVB_FeedStBeast::MouseDown(uint8_t, int x, int y) {
  if (Level > 4) return;
  const bool low = Level <= 3;
  const int l = low ? 520 : 585, t = low ? 320 : 313;
  if (x < l || x >= l + 86 || y < t || y >= t + 30) return;
  if (!qe_FeedStBeastForm) {
    qe_FeedStBeastForm = new TMVB_FeedStBeastForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_FeedStBeastForm);
  }
  qe_FeedStBeastForm->Show();
  Close();
}

// ---- the feeding window

TMVB_FeedStBeastForm::TMVB_FeedStBeastForm() {
  SetBounds(232, 38, 335, 436);
  Picture = UiPictures().IndexOfPicture("seaf01");
  PlacePictured(new Tqe_Button(this), 304, 9, 23, 23, "seaf08")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 221, 338, 64, 28, "seaf12")->OnClick = [] { Close(); };
  Grid = new TVor_Grid(this);
  Grid->SetBounds(64, 131, 272, 50);
  Grid->SetupPages(0, 0, 0, 1);
  Grid->OnCellClick = [this](int code, int, int, int, int, int) { ItemChosen(code); };
  MarketPicture = UiPictures().IndexOfPicture("market03");
}

TMVB_FeedStBeastForm::~TMVB_FeedStBeastForm() {
  if (qe_FeedStBeastForm == this) qe_FeedStBeastForm = nullptr;
}

void TMVB_FeedStBeastForm::Show() { ShowModal(this); }

void TMVB_FeedStBeastForm::Close() {
  if (qe_FeedStBeastForm) DropGlobalWindowLater(qe_FeedStBeastForm);
}

void TMVB_FeedStBeastForm::FillGrid() {
  if (Grid->Pages.size() < 4) return;
  for (size_t p = 0; p < Grid->Pages.size(); ++p) {
    Grid->Pages[p].assign(p < 3 ? 1 : 0, TVor_GridCell{});
    if (p < Grid->PageCellCounts.size()) Grid->PageCellCounts[p] = static_cast<uint16_t>(Grid->Pages[p].size());
  }
  if (!qe_Role) return;
  for (const Tqe_BagEntry& e : qe_Role->bag[3])
    if (e.itemCode > 0 && seabeast::IsFeedItem(e.Code())) Grid->PutInFreeCell(4, e.itemCode, e.amount, e.State(), 0);
}

bool TMVB_FeedStBeastForm::ItemChosen(int itemCode) {
  if (itemCode <= 0 || itemCode > 0xFFFF) return true;
  Hide(this);
  ChosenCode = static_cast<uint16_t>(itemCode);
  Largest = qe_Role ? qe_Role->CountBagEntries(ChosenCode) : 0;
  uint16_t index = 0;
  const ItemRecord& r = ItemRecordOfCode(ChosenCode, index);
  const std::string prompt = "请输入要喂养「" + (index != 0 ? r.Name : std::string()) + "」" + "物品的数量" + "(1.." + std::to_string(Largest) + ")";
  if (qe_TextInputForm) {
    if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(5);
    qe_TextInputForm->AskNumber(prompt, 0, [](bool ok, int n) {
      if (qe_FeedStBeastForm) qe_FeedStBeastForm->QuantityEntered(ok, n);
    });
  }
  return true;
}

void TMVB_FeedStBeastForm::QuantityEntered(bool ok, int n) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(16);
  if (n < 1 || n > Largest) {
    GameNotice("请输入正确数量", 0);
    Show();
    return;
  }
  if (!ok) return;
  plat::ByteWriter w;
  w.U16(ChosenCode).U16(static_cast<uint16_t>(n));
  SendA6(5, w.Take());
  Close();
}

void TMVB_FeedStBeastForm::Paint() {
  FillGrid();
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  BeastText(Left + 119, Top + 48, 0x0015, "圣兽喂养", true);
  UiDrawPicture(MarketPicture, Left + 64, Top + 132, true);
}

void TMVB_FeedStBeastForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the reward-amount window

TMVB_RewardFeedForm::TMVB_RewardFeedForm() {
  SetBounds(300, 200, 194, 133);
  BorderWidth = 8;
  Picture = UiPictures().IndexOfPicture("add004");
  Amount = new Tqe_Editor(this);
  PlacePictured(Amount, 18, 45, 140, 32, "yes003");
  Amount->SetMaxLength(5);
  Amount->SetFontColor(0xFFE0);
  Amount->SetBackColor(0);
  Amount->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  PlacePictured(new Tqe_Button(this), 30, 102, 48, 20, "flw002")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 112, 102, 48, 20, "flw003")->OnClick = [] { Close(); };
}

TMVB_RewardFeedForm::~TMVB_RewardFeedForm() {
  if (qe_RewardFeedForm == this) qe_RewardFeedForm = nullptr;
}

void TMVB_RewardFeedForm::Show() {
  ShowModal(this);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Amount);
}

void TMVB_RewardFeedForm::Close() {
  if (qe_RewardFeedForm) DropGlobalWindowLater(qe_RewardFeedForm);
}

void TMVB_RewardFeedForm::Confirm() {
  const int32_t v = seabeast::RewardAmountOf(Amount->RawText);
  if (v == -1) {
    GameNotice("别闹了！", 0);
    return Close();
  }
  if (v == 0) return;
  if (v == -2) {
    GameNotice("喂养单位值不可大于 1 万", 2);
    Amount->Clear();
    return Show();
  }
  SendA6(7, plat::ByteWriter().U32(static_cast<uint32_t>(v)).Take());
  Close();
}

void TMVB_RewardFeedForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  if (qe_Chinese) qe_Chinese->DrawText(Left + 20, Top + 20, 0, 0x001F, 0, 240, 16, "请输入一单位喂养金额", UiBackSurface(), true);
}

void TMVB_RewardFeedForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- openers

void OpenFeedStBeast() {
  if (!qe_FeedStBeast) {
    qe_FeedStBeast = new TMVB_FeedStBeast();
    qe_FeedStBeast->Visible = 0;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_FeedStBeast);
  }
}

void OpenRewardFeedForm() {
  if (qe_RewardFeedForm) return;
  qe_RewardFeedForm = new TMVB_RewardFeedForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_RewardFeedForm);
  qe_RewardFeedForm->Show();
}

bool FeedStBeastStatus(std::string_view body) {
  if (!qe_FeedStBeast) return false;
  qe_FeedStBeast->ReadStatus(body);
  qe_FeedStBeast->Show();
  return true;
}

void FreeFeedStBeastWindows() {
  if (qe_FeedStBeast) DropGlobalWindow(qe_FeedStBeast);
  if (qe_FeedStBeastForm) DropGlobalWindow(qe_FeedStBeastForm);
  if (qe_RewardFeedForm) DropGlobalWindow(qe_RewardFeedForm);
}
