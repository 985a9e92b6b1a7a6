#include "features/contest/Tsov_FamousFight.h"

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_ctrl_pages.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

Tsov_SelFamousFight_Num* qe_SelFamousFight = nullptr;
Tsov_RankPop* qe_RankPop = nullptr;
Tsov_FamousFight* qe_FamousFight = nullptr;
std::array<TKillSlot, 8> FamousKillList{};
uint16_t FamousWarMoney = 0;

namespace {

void RoomAsk(uint8_t sub, std::initializer_list<uint8_t> fields = {}, const std::string& more = std::string()) {
  if (qe_MsgSender)
    qe_MsgSender->SendRaw('1', std::string(1, static_cast<char>(sub)) + std::string(fields.begin(), fields.end()) + more);
}

void RoomText(int x, int y, const std::string& s, uint16_t fore, int back = -1, int wrap = 600, int font = 0, int style = 0) {
  const plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, font, x, y, back < 0, s, font == 2 ? 24 : 16, wrap, static_cast<uint16_t>(back < 0 ? 0 : back),
                    fore, style);
}

bool RoomInside(int x, int y, int left, int top, int right, int bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

}  // namespace

bool FamousMemberName(uint32_t id, std::string& name) {
  if (!qe_Mans) return false;
  const int32_t index = qe_Mans->IndexOfId(static_cast<int32_t>(id));
  const Tqe_Man* man = index < 0 ? nullptr : qe_Mans->GetMan(index);
  if (!man) return false;
  name = CutGbkText(man->GetName(), 30);
  return true;
}

void ClearShortcutPages() {
  if (!qe_GameSet) return;
  for (auto& page : qe_GameSet->ItemShortcutPages)
    for (auto& slot : page) slot.fill(0);
  LoadShortcutPage();  // the bar shows the emptied current page
}

// ---------------------------------------------------------------------------------------------------------
// The battle list

const char* const Tsov_SelFamousFight_Num::kOptions[2] = {"1.『 开启』名门之战", "2.『 加入』已开启战役"};

Tsov_SelFamousFight_Num::Tsov_SelFamousFight_Num() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash002");
  ArrowButton = PlacePictured(new Tqe_Button(this), 210, 65, 18, 20, "new010");
  ArrowButton->OnClick = [this] { OpenNumberList(); };
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  Visible = 1;
  Enabled = 1;
}

Tsov_SelFamousFight_Num::~Tsov_SelFamousFight_Num() {
  if (qe_SelFamousFight == this) qe_SelFamousFight = nullptr;
}

void Tsov_SelFamousFight_Num::ShowBattleList(const std::string& records) {
  Entries.fill({});
  TMsgBody in(records);
  while (in.Remaining() >= 9) {
    const uint8_t b = in.U8();
    const uint32_t opener = in.U32();
    const int count = in.U8() + in.U8() + in.U8();
    const uint8_t started = in.U8();
    if (b < 1 || b > 10) continue;
    TFamousBattleEntry& e = Entries[b - 1u];
    e.OpenerId = opener;
    e.PlayerCount = static_cast<uint8_t>(count);
    e.Started = started;
    FamousMemberName(opener, e.OpenerName);
  }
}

int Tsov_SelFamousFight_Num::OptionAt(int x, int y) const {
  for (int i = 0; i < 2; ++i) {
    const int len = static_cast<int>(std::string(kOptions[i]).size());
    if (RoomInside(x, y, Left + 18, Top + 40 + 18 * i, Left + 10 * len, Top + 56 + 18 * i)) return i;
  }
  return -1;
}

void Tsov_SelFamousFight_Num::OpenNumberList() {
  if (!qe_RankPop) {
    qe_RankPop = new Tsov_RankPop();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_RankPop);
  }
  qe_RankPop->SetVisible(true);
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(qe_RankPop);
}

void Tsov_SelFamousFight_Num::Close() {
  DropGlobalWindowLater(qe_RankPop);
  if (qe_SelFamousFight == this) qe_SelFamousFight = nullptr;
  DropWindowLater(this);
}

void Tsov_SelFamousFight_Num::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width, 100}, true);
  UiDrawPicturePart(Picture, Left, Top + 100, plat::Rect{0, Height - 10, Width, Height}, true);
}

void Tsov_SelFamousFight_Num::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  manager.SetFocus(this);
  manager.SetModal(true, this);
  RoomText(Left + 60, Top + 10, "名 门 之 战", 0xFC00, -1, 300, 2, 1);
  const int over = OptionAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < 2; ++i) {
    const std::string s = kOptions[i];
    if (over == i) RoomText(Left + 18, Top + 40 + 18 * i, s, 0x001F, 0x07E0);
    else RoomText(Left + 18, Top + 40 + 18 * i, s, 0x0841);
  }
  const TFamousBattleEntry& chosen = Entries[static_cast<size_t>(SelectedBattle - 1)];
  if (over == 1 && !chosen.OpenerName.empty()) RoomText(Left + 30, Top + 80, "开启人:" + chosen.OpenerName, 0xF800);
  RoomText(Left + 195, Top + 60, "场次:" + std::to_string(SelectedBattle), 0x001F);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tsov_SelFamousFight_Num::MouseDown(uint8_t, int x, int y) {
  const int line = OptionAt(x, y);
  if (line == 0) {
    RoomAsk(22);
    return Close();
  }
  if (line != 1) return;
  if (Entries[static_cast<size_t>(SelectedBattle - 1)].OpenerName.empty())
    return GameNotice("尚未有人开启名门之战！", 0);
  RoomAsk(23, {static_cast<uint8_t>(SelectedBattle)});
  Close();
}

Tsov_RankPop::Tsov_RankPop() {
  SetBounds(310, 266, 40, 220);
  Picture = UiPictures().IndexOfPicture("new011");
  Id = 1;
  Visible = 1;
  Enabled = 1;
}

Tsov_RankPop::~Tsov_RankPop() {
  if (qe_RankPop == this) qe_RankPop = nullptr;
}

int Tsov_RankPop::RowAt(int x, int y) const {
  for (int n = 1; n <= 10; ++n)
    if (RoomInside(x, y, Left + 12, Top + 4 + 20 * (n - 1), Left + 28, Top + 19 + 20 * (n - 1))) return n;
  return 0;
}

void Tsov_RankPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  const int over = RowAt(manager.MouseX, manager.MouseY);
  const int selected = qe_SelFamousFight ? qe_SelFamousFight->SelectedBattle : 0;
  for (int n = 1; n <= 10; ++n) {
    const std::string number = n < 10 ? " " + std::to_string(n) : "10";
    const int y = Top + 4 + 20 * (n - 1);
    const bool lit = n == over || (over == 0 && n == selected);
    if (lit) RoomText(Left + 12, y, number, 0x07E0, 0xF800);
    else RoomText(Left + 12, y, number, 0x0841);
    if (!qe_SelFamousFight) continue;
    const TFamousBattleEntry& e = qe_SelFamousFight->Entries[static_cast<size_t>(n - 1)];
    if (e.OpenerName.empty()) continue;
    const std::string text = e.Started ? std::string("《该场次已开战》")
                                       : "《人数：" + std::to_string(e.PlayerCount) + "》" + e.OpenerName;
    RoomText(Left + 43, y, text, 0xFFE0, 0xF800);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
}

void Tsov_RankPop::MouseDown(uint8_t, int x, int y) {
  const int n = RowAt(x, y);
  if (n == 0 || !qe_SelFamousFight) return;
  if (qe_SelFamousFight->Entries[static_cast<size_t>(n - 1)].Started) return GameNotice("该场次已开战", 0);
  qe_SelFamousFight->SelectedBattle = n;
  DropGlobalWindowLater(qe_RankPop);
}

// ---------------------------------------------------------------------------------------------------------
// The battle room

Tsov_FamousFight::Tsov_FamousFight() {
  SetBounds(0, 0, 500, 400);
  Picture = UiPictures().IndexOfPicture("ash005");
  CampMarker = PlacePictured(new Tqe_Button(this), 0, 0, 0, 0, "seaf75");
  LeaveButton = PlacePictured(new Tqe_Button(this), 480, 450, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { LeaveClick(); };
  StartButton = PlacePictured(new Tqe_Button(this), 300, 450, 48, 20, "amuse07");
  StartButton->OnClick = [this] { StartClick(); };
  FieldButtons[0] = PlacePictured(new Tqe_Button(this), 137, 428, 10, 11, "seaf25");
  FieldButtons[0]->OnClick = [this] { BattlefieldClick(1); };
  FieldButtons[1] = PlacePictured(new Tqe_Button(this), 137, 465, 10, 11, "seaf26");
  FieldButtons[1]->OnClick = [this] { BattlefieldClick(2); };
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 765, 10, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Leave(); };
  JoinButton = PlacePictured(new Tqe_Button(this), 300, 450, 48, 20, "amuse04");
  JoinButton->OnClick = [this] { JoinClick(); };
  for (int c = 1; c <= 3; ++c) {
    Tqe_Button* b = PlacePictured(new Tqe_Button(this), 15, 107 * c + 23, 29, 29, "seaf74");
    b->Tag = 8;
    b->OnClick = [this, c] { ChooseCamp(c); };
    CampButtons[static_cast<size_t>(c - 1)] = b;
  }
  BlinkStart = CurrentTimeMs;
  Visible = 1;
  Enabled = 1;
}

Tsov_FamousFight::~Tsov_FamousFight() {
  if (qe_FamousFight == this) qe_FamousFight = nullptr;
}

std::string Tsov_FamousFight::CountdownText(int32_t seconds) {
  return "离开战时间剩余:" + std::to_string(seconds / 60) + "分" + std::to_string(seconds % 60) + "秒";
}

bool Tsov_FamousFight::IsOpener() const {
  return qe_Mans && qe_Mans->MyRole && OpenerId != 0 && static_cast<uint32_t>(qe_Mans->MyRole->Id) == OpenerId;
}

int Tsov_FamousFight::AddMember(int camp, uint32_t id) {
  if (camp < 1 || camp > 3) return -1;
  auto& slots = Camps[static_cast<size_t>(camp - 1)];
  for (size_t k = 0; k < slots.size(); ++k)
    if (slots[k].Id == 0) {
      slots[k].Id = id;
      FamousMemberName(id, slots[k].Name);
      return static_cast<int>(k);
    }
  return -1;
}

void Tsov_FamousFight::TakeFocus() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void Tsov_FamousFight::ChooseCamp(int camp) { Camp = static_cast<uint8_t>(camp); }

void Tsov_FamousFight::JoinClick() { RoomAsk(24, {BattleNumber, Camp}); }

void Tsov_FamousFight::StartClick() {
  if (!IsOpener()) return;
  bool others = false;
  for (size_t c = 1; c < 3; ++c)
    for (const TMember& m : Camps[c]) others |= m.Id != 0;
  if (!others) return GameNotice("其他阵营人数不足", 0);
  RoomAsk(27, {BattleNumber, 2});
  Close();
}

void Tsov_FamousFight::BattlefieldClick(int field) {
  if (!IsOpener() || field == Battlefield) return;
  RoomAsk(26, {BattleNumber}, plat::ByteWriter().U16(field == 1 ? 1750 : 1751).Take());
}

void Tsov_FamousFight::LeaveClick() {
  if (IsOpener()) RoomAsk(27, {BattleNumber, 1});
  else if (Camp != 0) RoomAsk(25, {BattleNumber});
  Close();
}

void Tsov_FamousFight::Close() {
  if (qe_FamousFight == this) qe_FamousFight = nullptr;
  DropWindowLater(this);
}

void Tsov_FamousFight::Vanish(Tqe_Button* b) {
  if (!b) return;
  b->SetVisible(false);
  b->SetBounds(0, 0, 0, 0);
}

void Tsov_FamousFight::Paint() {
  if (IsOpener()) {
    Camp = 1;
    Vanish(JoinButton);
    Vanish(CampButtons[1]);
    Vanish(CampButtons[2]);
  } else {
    Vanish(StartButton);
    Vanish(FieldButtons[0]);
    Vanish(FieldButtons[1]);
  }
  // The 500 x 400 picture covers 800 x 500: whole, its right 400 columns beside it, its lower rows below.
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, Left + 400, Top, plat::Rect{Width - 400, 0, Width, Height}, true);
  UiDrawPicturePart(Picture, Left, Top + 300, plat::Rect{0, 200, Width, Height}, true);
  UiDrawPicturePart(Picture, Left + 400, Top + 300, plat::Rect{Width - 400, 200, Width, Height}, true);
  const int frame = UiPictures().IndexOfPicture("market06");
  for (int j = 0; j < 3; ++j)
    for (int k = 0; k < 2; ++k)
      for (int l = 0; l < 4; ++l) UiDrawPicture(frame, Left + 80 + 180 * l, Top + 135 + 40 * k + 105 * j, true);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 8; ++k) {
      const std::string& name = Camps[static_cast<size_t>(j - 1)][static_cast<size_t>(k - 1)].Name;
      if (name.empty()) continue;
      if (k <= 4) RoomText(Left + 180 * k - 90, Top + 106 * j + 37, name, 0xF800, -1, 600, 0, 1);
      else RoomText(Left + 180 * k - 810, Top + 106 * j + 77, name, 0xF800, -1, 600, 0, 1);
    }
  if (Camp != 0) {
    CampMarker->SetBounds(20, 107 * Camp + 29, 18, 18);
  } else {
    RoomText(80, 106, "请选择欲加入阵营", 0xFFFF, 0xF800, 600, 2);
    const uint32_t since = CurrentTimeMs - BlinkStart;
    static const char* const kCampNames[3] = {"《阵营一》", "《阵营二》", "《阵营三》"};
    if (since <= 2000)
      for (int j = 0; j < 3; ++j) RoomText(5, 105 * j + 60, kCampNames[j], 0x001F, 0x07E0);
    else if (since >= 3000) BlinkStart = CurrentTimeMs;
  }
  if (SecondsLeft > 0 && CurrentTimeMs - CountdownTick > 1000) {
    --SecondsLeft;
    CountdownTick = CurrentTimeMs;
  }
  if (SecondsLeft < 60) RoomText(550, 450, CountdownText(SecondsLeft), 0xFFFF, 0xF800);
  else RoomText(550, 450, CountdownText(SecondsLeft), 0x001F, 0x07E0);
  if (Battlefield == 1 || Battlefield == 2) {
    RoomText(Left + 150, Top + 435, "战场名称:", 0x001F);
    RoomText(Left + 170, Top + 455, Battlefield == 1 ? "三叉林" : "冰 原", 0xFC00, -1, 600, 0, 1);
    UiDrawPicture(UiPictures().IndexOfPicture(Battlefield == 1 ? "Scene1750" : "Scene1751"), Left + 40, Top + 418, true);
  }
}

void Tsov_FamousFight::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  TakeFocus();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void FreeFamousFightWindows() {
  DropGlobalWindow(qe_RankPop);
  DropGlobalWindow(qe_SelFamousFight);
  DropGlobalWindow(qe_FamousFight);
  FamousKillList.fill({});
  FamousWarMoney = 0;
}
