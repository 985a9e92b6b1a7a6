#include "features/contest/TKV_King.h"

#include <algorithm>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/contest/qe_contestdraw.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "role/qe_itemusehooks.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

std::array<TChampionPlace, 20> ChampionTeamTable;
std::vector<TChampionPrize> ChampionPrizeList;
TKV_KingForm* qe_KingForm = nullptr;
TKV_KingBox* qe_KingBox = nullptr;

namespace {

constexpr size_t kPlaceBytes = 179;
constexpr size_t kMaxPrizes = 600;
constexpr int kPasswordBytes = 8;

void Queue(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(static_cast<uint8_t>(m[0]), m.substr(1));
}

std::string OwnName() { return qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->GetName() : ""; }
Tqe_Group* OwnParty() { return qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr; }

// The shared dialog's byte limit for one question; its answer sets it back to 16.
void DialogLimit(int n) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(n);
}

std::string Filtered(const std::string& text) { return Tqe_ControlForm::FilterBadWords(text, plat::AsciiUpper(text)); }

Tqe_Button* Arrow(Tqe_Form* w, int x, int y, const char* picture) {
  return PlacePictured(new Tqe_Button(w), x, y, 12, 12, picture);
}

Tqe_ScrollButton* MakeThumb(Tqe_Form* w, int x, int y, int min, int max) {
  auto* t = PlacePictured(new Tqe_ScrollButton(w), x, y, 27, 15, "cser_2");
  t->Axis = 1;
  t->SetMinPos(min);
  t->SetMaxPos(max);
  return t;
}

// Rows shown: never past the list's end.
int RowsWithin(TKingScroll& s, int count) {
  s.Offset = std::clamp(s.Offset, 0, std::max(0, count - s.Visible));
  return std::min(s.Visible, count - s.Offset);
}

}  // namespace

int TChampionPlace::MemberCount() const {
  return static_cast<int>(std::count_if(Members.begin(), Members.end(), [](const std::string& m) { return !m.empty(); }));
}

bool TChampionPlace::Lists(const std::string& name) const {
  return !name.empty() && std::find(Members.begin(), Members.end(), name) != Members.end();
}

TChampionPlace ReadChampionPlace(std::string_view bytes) {
  TChampionPlace p;
  TMsgBody in(bytes);
  p.HasPassword = in.U8() != 0;
  in.Skip(kPasswordBytes);  // the password itself is not kept
  for (std::string& m : p.Members) m = CutGbkText(in.ShortString(16), 16);
  return p;
}

// ---- the sign-up window

TKV_KingForm::TKV_KingForm() {
  SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("cser_1");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 452, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = Arrow(this, 455, 32, "scr007");
  UpButton->OnClick = [this] {
    Scroll.Up();
    PlaceThumb();
  };
  DownButton = Arrow(this, 455, 370, "scr008");
  DownButton->OnClick = [this] {
    Scroll.Down(TeamCount);
    PlaceThumb();
  };
  Thumb = MakeThumb(this, 453, 42, 42, 345);
  Thumb->OnMove = [this] { Scroll.FromThumb(TeamCount, Thumb->Top); };
  Visible = 1;
  Enabled = 1;
}

TKV_KingForm::~TKV_KingForm() {
  if (qe_KingForm == this) qe_KingForm = nullptr;
}

void TKV_KingForm::PlaceThumb() { Thumb->MoveTo(Scroll.ThumbPos(TeamCount)); }

void TKV_KingForm::Close() {
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_KingForm == this) qe_KingForm = nullptr;
  DropWindowLater(this);
}

void TKV_KingForm::ListArrived() {
  TeamCount = 20;
  RowsShown = RowsWithin(Scroll, TeamCount);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TKV_KingForm::FoundTeam() {
  CaptainCount = static_cast<int>(
      std::count_if(ChampionTeamTable.begin(), ChampionTeamTable.end(), [](const TChampionPlace& p) { return !p.Free(); }));
  if (CaptainCount >= 20) return GameNotice("队伍已满", 0);
  Tqe_Group* party = OwnParty();
  if (!party) return GameNotice("你尚未组队无法报名", 0);
  if (party->LeaderId != (qe_ManManager ? qe_ManManager->OwnId() : 0)) return;
  if (party->MemberCount < 4) return GameNotice("人数不对", 0);
  const std::string own = OwnName();
  for (const TChampionPlace& p : ChampionTeamTable)
    if (!p.Free() && p.Members[0] == own) return GameNotice("已报名过..", 0);
  if (!qe_TextInputForm) return;
  DialogLimit(kPasswordBytes);
  qe_TextInputForm->AskText("请输入密码,(空白将不设定密码)", [](bool ok, const std::string& text) {
    DialogLimit(16);
    if (qe_KingForm) qe_KingForm->FoundWithPassword(ok, text);
  });
}

void TKV_KingForm::FoundWithPassword(bool ok, const std::string& typed) {
  const std::string password = Filtered(typed);
  if (!ok || password.size() > kPasswordBytes) return;
  if (password.empty()) return Queue("1f");
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->AskStr(password, "确定将密码设定为: 「" + password + "」？", [](bool yes, const std::string& value) {
    if (qe_KingForm) {
      if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_KingForm, true);
      qe_KingForm->ClickedRow = -1;
    }
    if (yes) Queue("1f" + value.substr(0, kPasswordBytes));
  });
}

void TKV_KingForm::JoinTeam(int team) {
  ClickedRow = -1;
  if (OwnParty()) return GameNotice("组队状况下,不能使用此指令", 0);
  if (team < 0 || team > 20) return;
  if (team > 0 && ChampionTeamTable[static_cast<size_t>(team - 1)].Free()) return;
  const std::string own = OwnName();
  for (const TChampionPlace& p : ChampionTeamTable)
    if (p.Lists(own)) return GameNotice("已报名过..", 0);
  if (team == 0) {
    if (!qe_TextInputForm) return;
    DialogLimit(16);
    qe_TextInputForm->AskText("请输入队长名称", [](bool ok, const std::string& name) {
      if (!ok || !qe_KingForm) return;
      int found = 0;
      for (int t = 1; t <= 20; ++t) {
        const TChampionPlace& p = ChampionTeamTable[static_cast<size_t>(t - 1)];
        if (!p.Free() && p.Members[0] == name) found = t;
      }
      if (found == 0) return GameNotice("无此队伍,请输入正确的队长名称", 0);
      qe_KingForm->JoinTeam(found);
    });
    return;
  }
  const TChampionPlace& place = ChampionTeamTable[static_cast<size_t>(team - 1)];
  if (place.MemberCount() >= 10) return GameNotice("队伍已满", 0);
  const std::string head = std::string("1g") + static_cast<char>(team);
  if (!place.HasPassword) return Queue(head);
  if (!qe_TextInputForm) return;
  DialogLimit(kPasswordBytes);
  qe_TextInputForm->AskText("请输入密码", [team](bool ok, const std::string& text) {
    DialogLimit(16);
    if (qe_KingForm) qe_KingForm->JoinWithPassword(team, ok, text);
  });
}

void TKV_KingForm::JoinWithPassword(int team, bool ok, const std::string& typed) {
  const std::string password = Filtered(typed);
  if (!ok || password.size() > kPasswordBytes) return;
  Queue(std::string("1g") + static_cast<char>(team) + password);
}

void TKV_KingForm::LeaveTeam() {
  const std::string own = OwnName();
  for (int t = 1; t <= 20; ++t)
    if (ChampionTeamTable[static_cast<size_t>(t - 1)].Lists(own)) return Queue(std::string("1h") + static_cast<char>(t));
}

void TKV_KingForm::ShowMyTeam() {
  const std::string own = OwnName();
  for (const TChampionPlace& p : ChampionTeamTable) {
    if (!p.Lists(own)) continue;
    std::string text;
    for (const std::string& m : p.Members) {
      if (m.empty()) continue;
      char cell[20];
      std::snprintf(cell, sizeof cell, "%-16s", m.c_str());
      text += cell;
    }
    if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, 20, text);
    return Close();
  }
  GameNotice("你尚未加入队伍", 0);
}

void TKV_KingForm::Paint() {
  using contestdraw::Text;
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("cser_3"), Left + 24, Top + 40, true);
  contestdraw::Large(465, Top + 15, "冠军王报名选单", 0x07FF);
  static const char* const kButtons[4] = {"成立队伍", "加入队伍", "脱离队伍", "队员查询"};
  const int underline = UiPictures().IndexOfPicture("Life07");
  for (int j = 0; j < 4; ++j) {
    Text(332 + 114 * j, 444, kButtons[j], 0x07E0);
    UiDrawPicturePart(underline, 332 + 114 * j, 462, plat::Rect{0, 0, 80, 2}, true);
  }
  Text(Left + 45, Top + 55, "密码", 0xFE04);
  Text(Left + 110, Top + 55, "队长名称", 0xFE04);
  Text(Left + 260, Top + 55, "队伍成员", 0xFE04);
  Text(Left + 380, Top + 55, "目前人数", 0xFE04);
  const std::string own = OwnName();
  const int mark = UiPictures().IndexOfPicture("seaf75");
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : -1, my = qe_MenuHandler ? qe_MenuHandler->MouseY : -1;
  for (int i = 0; i < RowsShown; ++i) {
    const int t = Scroll.Offset + i + 1;
    if (t < 1 || t > 20) break;
    const int y = Top + 80 + 21 * i;
    const TChampionPlace& p = ChampionTeamTable[static_cast<size_t>(t - 1)];
    const std::string number = std::to_string(t) + ".";
    contestdraw::RightAligned(Left + 72, y, number, 0xFFFF);
    if (p.Free()) continue;
    const std::string second = CutGbkText(p.Members[1] + "...", 19);
    const std::string count = std::to_string(p.MemberCount()) + "/10";
    const int back = p.Lists(own) ? 0x001F : -1;
    if (p.HasPassword) UiDrawPicture(mark, Left + 36, y, true);
    Text(Left + 91, y, p.Members[0], 0xFFFF, back);
    Text(Left + 242, y, second, 0xFFFF, back);
    contestdraw::RightAligned(Left + 426, y, count, 0xFFFF);
    if (mx >= Left + 45 && mx < Left + 450 && my >= y && my < y + 16) {
      contestdraw::RightAligned(Left + 72, y, number, 0xFFE0, 0xF800);
      Text(Left + 91, y, p.Members[0], 0xFFE0, 0xF800);
      contestdraw::RightAligned(Left + 426, y, count, 0xFFE0, 0xF800);
      int line = 0;
      for (const std::string& m : p.Members)
        if (!m.empty()) Text(Left + 242, y + 21 * line++, m, 0xFFE0, 0xF800);
    }
  }
}

void TKV_KingForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  CaptainCount = static_cast<int>(
      std::count_if(ChampionTeamTable.begin(), ChampionTeamTable.end(), [](const TChampionPlace& p) { return !p.Free(); }));
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TKV_KingForm::MouseDown(uint8_t, int x, int y) {
  ClickedRow = -1;
  for (int i = 0; i < RowsShown; ++i) {
    if (x >= Left + 45 && x < Left + 450 && y >= Top + 80 + 21 * i && y < Top + 96 + 21 * i) {
      ClickedRow = Scroll.Offset + i;
      return JoinTeam(Scroll.Offset + i + 1);
    }
  }
  for (int j = 0; j < 4; ++j) {
    if (x < 332 + 114 * j || x >= 407 + 114 * j || y < 444 || y >= 464) continue;
    if (j == 0) return FoundTeam();
    if (j == 1) return JoinTeam(0);
    if (j == 2) return LeaveTeam();
    return ShowMyTeam();
  }
}

// ---- the prize box

TKV_KingBox::TKV_KingBox() {
  SetBounds(280, 120, 290, 340);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("child02");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 262, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = Arrow(this, 260, 32, "scr007");
  UpButton->OnClick = [this] {
    Scroll.Up();
    PlaceThumb();
  };
  DownButton = Arrow(this, 260, 302, "scr008");
  DownButton->OnClick = [this] {
    Scroll.Down(EntryCount);
    PlaceThumb();
  };
  Thumb = MakeThumb(this, 260, 42, 42, 264);
  Thumb->OnMove = [this] { Scroll.FromThumb(EntryCount, Thumb->Top); };
  Visible = 1;
  Enabled = 1;
}

TKV_KingBox::~TKV_KingBox() {
  if (qe_KingBox == this) qe_KingBox = nullptr;
}

void TKV_KingBox::PlaceThumb() { Thumb->MoveTo(Scroll.ThumbPos(EntryCount)); }

void TKV_KingBox::Close() {
  if (qe_Cursor) qe_Cursor->Cancel();
  if (qe_KingBox == this) qe_KingBox = nullptr;
  DropWindowLater(this);
}

void TKV_KingBox::ListArrived(int n) {
  EntryCount = std::max(0, n);
  RowsShown = RowsWithin(Scroll, EntryCount);
  PlaceThumb();
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TKV_KingBox::QuantityAnswer(uint16_t askedCode, bool ok, int quantity) {
  DialogLimit(16);
  const auto e = std::find_if(ChampionPrizeList.begin(), ChampionPrizeList.end(),
                              [askedCode](const TChampionPrize& p) { return p.Code == askedCode; });
  if (e == ChampionPrizeList.end() || !ok) return;  // a cancelled quantity is silent
  if (quantity > e->Count || quantity <= 0) return GameNotice("请输入正确数字", 0);
  Queue(plat::ByteWriter().U8('1').U8('j').U8(1).U16(e->Code).U16(static_cast<uint16_t>(quantity)).Take());
}

void TKV_KingBox::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  contestdraw::Large(330, Top + 15, "请选择欲提领物品", 0xFC00);
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : -1, my = qe_MenuHandler ? qe_MenuHandler->MouseY : -1;
  for (int i = 0; i < RowsShown; ++i) {
    const int e = Scroll.Offset + i + 1;
    if (e < 1 || e > static_cast<int>(ChampionPrizeList.size())) break;
    const TChampionPrize& p = ChampionPrizeList[static_cast<size_t>(e - 1)];
    const int y = Top + 80 + 21 * i;
    const bool over = mx >= Left + 45 && mx < Left + 260 && my >= y && my < y + 16;
    const int fore = over ? 0xFFE0 : 0xFFFF, back = over ? 0xF800 : 0x0841;
    contestdraw::RightAligned(Left + 42, y, std::to_string(e) + ".", fore, back);
    contestdraw::Text(Left + 50, y, p.Name, fore, back);
    contestdraw::Text(Left + 210, y, "x" + std::to_string(p.Count), fore, back);
  }
}

void TKV_KingBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TKV_KingBox::MouseDown(uint8_t, int x, int y) {
  ClickedRow = -1;
  for (int i = 0; i < RowsShown; ++i) {
    const int top = Top + 80 + 21 * i;
    if (x < Left + 45 || x >= Left + 260 || y < top || y >= top + 16) continue;
    ClickedRow = Scroll.Offset + i;
    const size_t e = static_cast<size_t>(Scroll.Offset + i);
    if (e >= ChampionPrizeList.size() || ChampionPrizeList[e].Code == 0 || !qe_TextInputForm) return;
    const uint16_t code = ChampionPrizeList[e].Code;
    DialogLimit(3);
    qe_TextInputForm->AskNumber("  请输入数量 1.." + std::to_string(ChampionPrizeList[e].Count), 0,
                                [code](bool ok, int quantity) {
                                  if (qe_KingBox) qe_KingBox->QuantityAnswer(code, ok, quantity);
                                  else DialogLimit(16);
                                });
    return;
  }
}

// ---- the messages

void HandleChampionMessage(uint8_t subCode, std::string_view data) {
  switch (subCode) {
    case 170: {
      ChampionTeamTable.fill({});
      for (size_t t = 0; t < 20 && (t + 1) * kPlaceBytes <= data.size(); ++t)
        ChampionTeamTable[t] = ReadChampionPlace(data.substr(t * kPlaceBytes, kPlaceBytes));
      // The window comes after the twentieth place: a list cut short keeps the places read, opens nothing.
      if (data.size() < 20 * kPlaceBytes) return WriteWarningLog("champion team list cut short; the window is not refreshed");
      if (!qe_KingForm) {
        qe_KingForm = new TKV_KingForm();
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_KingForm);
      }
      qe_KingForm->ListArrived();
      return;
    }
    case 171:
    case 172: {
      TMsgBody in(data);
      const uint8_t place = in.U8();
      if (place < 1 || place > 20) return WriteWarningLog("champion team place out of 1..20; dropped");
      if (subCode == 171) in.Need(kPlaceBytes);
      ChampionTeamTable[place - 1u] = subCode == 171 ? ReadChampionPlace(data.substr(1, kPlaceBytes)) : TChampionPlace{};
      if (qe_KingForm) qe_KingForm->ListArrived();
      return;
    }
    case 175: {
      ChampionPrizeList.clear();
      // Slot 600 is never used: records past the 599th are read and dropped.
      for (size_t at = 0; at + 4 <= data.size() && ChampionPrizeList.size() < kMaxPrizes - 1; at += 4) {
        TMsgBody in(data, at);
        TChampionPrize p;
        p.Code = in.U16();
        p.Count = in.U16();
        if (ItemIndexOfCode(p.Code) != 0) p.Name = CutGbkText(ItemRecordOfCode(p.Code).Name, 20);
        ChampionPrizeList.push_back(std::move(p));
      }
      if (data.size() % 4 != 0) return WriteWarningLog("champion prize list ends inside a record; the box is not opened");
      if (ChampionPrizeList.empty()) return;
      if (!qe_KingBox) {
        qe_KingBox = new TKV_KingBox();
        if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_KingBox);
      }
      qe_KingBox->ListArrived(static_cast<int>(ChampionPrizeList.size()));
      return;
    }
    case 176:
      if (qe_KingBox) qe_KingBox->Close();
      return;
    default: return;
  }
}

void FreeChampionWindows() {
  if (qe_KingForm) DropGlobalWindow(qe_KingForm);
  if (qe_KingBox) DropGlobalWindow(qe_KingBox);
}
