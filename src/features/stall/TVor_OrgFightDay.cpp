#include "features/stall/TVor_OrgFightDay.h"

#include <cmath>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "features/stall/TVor_OrgCompetePrice.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_SetOrgFightDay* qe_SetOrgFightDay = nullptr;
TVor_ViewOrgFightDay* qe_ViewOrgFightDay = nullptr;
TVor_IntegrationRankOrg* qe_IntegrationRankOrg = nullptr;

namespace {

constexpr const char* kSlotLabels[5] = {"00:00°01:30", "16:00°17:30", "18:00°19:30", "20:00°21:30", "22:00°23:30"};
// The largest date-time the windows show (the year 9999).
constexpr double kLastOleDay = 2958465.0;

void Text(int x, int y, const std::string& s, uint16_t fore, uint16_t back = 0, bool transparent = true, int height = 18) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, transparent, s, height, 600, back, fore, 0);
}

std::string Padded12(const std::string& s) { return s.size() >= 12 ? s : s + std::string(12 - s.size(), ' '); }

std::string OrgName(uint32_t id) {
  if (!qe_OrgManager || id == 0 || id > 0x7FFF || qe_OrgManager->IndexOfId(static_cast<int16_t>(id)) < 0) return {};
  return qe_OrgManager->NameOf(static_cast<int16_t>(id));
}

template <typename T>
void Show(T*& global, T* fresh) {
  global = fresh;
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(global);
    qe_MenuHandler->SetFocus(global);
    qe_MenuHandler->SetModal(true, global);
  }
}

void ListHeads(int left, int top, const char* first, const char* third, int y) {
  Text(left + 80, top + y, first, 0xFFE0, 0, true, 20);
  Text(left + 145, top + y, "组      织", 0xFFE0, 0, true, 20);
  Text(left + 300, top + y, third, 0xFFE0, 0, true, 20);
  Text(left + 80, top + y + 12, "------", 0xFFE0, 0, true, 20);
  Text(left + 145, top + y + 12, "----------", 0xFFE0, 0, true, 20);
  Text(left + 300, top + y + 12, "------------", 0xFFE0, 0, true, 20);
}

// The close button and the thumb that moves nothing of the two list windows.
void ListFrame(Tqe_Form* w, std::function<void()> close) {
  w->SetBounds(105, 65, 599, 422);
  w->Picture = UiPictures().IndexOfPicture("alf001");
  PlaceButton(w, 555, 27, 16, 16, "cls002", std::move(close));
  PlacePictured(new Tqe_Button(w), 520, 100, 10, 10, "scr005");
  w->Visible = 1;
  w->Enabled = 1;
}

}  // namespace

std::string BaseWarSlotLabel(int code) {
  if (code >= 6) code -= 5;
  return code >= 1 && code <= 5 ? kSlotLabels[code - 1] : std::string();
}

std::string BaseWarShortDate(int dayNumber) {
  const plat::LocalDateTime d = plat::FromOleDate(dayNumber);
  return std::to_string(d.year) + "/" + std::to_string(d.month) + "/" + std::to_string(d.day);
}

std::string BaseWarTimeText(double ole) {
  if (!std::isfinite(ole) || ole == 0 || ole < -693593.0 || ole > kLastOleDay) return {};
  const plat::LocalDateTime t = plat::FromOleDate(ole);
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d , %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// ---- the time pop-up

TVor_OrgFightTimePop::TVor_OrgFightTimePop() {
  SetBounds(402, 280, 105, 109);
  Picture = UiPictures().IndexOfPicture("org009");
  Visible = 0;
  Enabled = 1;
}

int TVor_OrgFightTimePop::BookedBy(int row) const {
  int base = 0;
  for (const auto& [code, b] : Booked)
    if (code != 0 && code == CodeOfRow(row)) base = b;
  return base;
}

int TVor_OrgFightTimePop::RowAt(int x, int y) const {
  for (int i = 0; i < 5; ++i)
    if (x >= Left + 4 && x < Left + 98 && y >= Top + 10 + 18 * i && y < Top + 28 + 18 * i) return i;
  return -1;
}

void TVor_OrgFightTimePop::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0 && BookedBy(row) == 0) ChosenRow = row + 1;
  if (row >= 0 && BookedBy(row) == 0) SetVisible(false);
}

void TVor_OrgFightTimePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, true);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  const int over = RowAt(manager.MouseX, manager.MouseY);
  for (int i = 0; i < 5; ++i) {
    const bool booked = BookedBy(i) != 0, hovered = i == over;
    const uint16_t back = hovered && !booked ? 0xF800 : 0;
    const uint16_t fore = booked ? 0xF800 : hovered ? 0x07E0 : 0x0841;
    Text(Left + 4, Top + 10 + 18 * i, Rows[static_cast<size_t>(i)], fore, back, back == 0, 15);
  }
  if (over >= 0 && BookedBy(over) != 0)
    Text(manager.MouseX + 15, manager.MouseY, BaseName(BookedBy(over)) + "已预定", 0xFFFF, 0x001F, false, 15);
}

// ---- the booking window

TVor_SetOrgFightDay::TVor_SetOrgFightDay() {
  SetBounds(290, 110, 238, 150);
  Picture = UiPictures().IndexOfPicture("add007");
  PlacePictured(new Tqe_Button(this), 60, 250, 48, 20, "yes001")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 145, 250, 48, 20, "yes002")->OnClick = [] { DropGlobalWindowLater(qe_SetOrgFightDay); };
  PlacePictured(new Tqe_Button(this), 216, 151, 17, 20, "ivt005")->OnClick = [this] { DropDown(true); };
  Day2Button = PlacePictured(new Tqe_Button(this), 216, 201, 17, 20, "ivt005");
  Day2Button->OnClick = [this] { DropDown(false); };
  Pop = new TVor_OrgFightTimePop();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
  Visible = 1;
  Enabled = 1;
}

TVor_SetOrgFightDay::~TVor_SetOrgFightDay() {
  if (Pop) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(Pop);
    delete Pop;
  }
  if (qe_SetOrgFightDay == this) qe_SetOrgFightDay = nullptr;
}

void TVor_SetOrgFightDay::Fill(const std::string& body) {
  TMsgBody in(body);
  const uint16_t day = in.U16();
  Date1 = BaseWarShortDate(day);
  Date2.clear();
  CurrentBooking.clear();
  // The booked pairs the body holds; those past its end are empty.
  for (auto& pair : Pairs) {
    pair = {};
    if (in.Remaining() < 2) continue;
    pair.first = in.U8();
    pair.second = in.U8();
  }
  Pop->Booked = Pairs;
  const int base = CurrentBase();
  const bool owned = qe_OrgManager && qe_Role && base >= 1 && base <= 8 && qe_Role->GetOrganizationId() != 0 &&
                     static_cast<uint16_t>(qe_OrgManager->baseTable[static_cast<size_t>(base)]) == qe_Role->GetOrganizationId();
  for (const auto& [code, b] : Pairs)
    if (owned && b == base && code != 0)
      CurrentBooking = Padded12(code <= 5 ? Date1 : Date2) + BaseWarSlotLabel(code);
  Day2Button->SetVisible(!Date2.empty());
}

void TVor_SetOrgFightDay::DropDown(bool dayOne) {
  for (int i = 0; i < 5; ++i) Pop->Rows[static_cast<size_t>(i)] = kSlotLabels[i];
  Pop->Rows[0] = "14:00?5:30";
  Chosen1.clear();
  Chosen2.clear();
  Pop->ChosenRow = -1;
  Pop->SetBounds(402, dayOne ? 280 : 330, 105, 109);
  if (qe_MenuHandler) {
    Pop->ShowAt(402, dayOne ? 280 : 330);
  } else {
    Pop->SetVisible(true);
  }
}

void TVor_SetOrgFightDay::Confirm() {
  int code = 0;
  if (Pop->ChosenRow >= 1 && !Chosen1.empty()) code = Pop->ChosenRow;
  if (Pop->ChosenRow >= 1 && !Chosen2.empty()) code = Pop->ChosenRow + 5;
  if (code != 0 && qe_MsgSender) qe_MsgSender->SendKind94(10, 0, std::string(), code);
  DropGlobalWindowLater(qe_SetOrgFightDay);
}

void TVor_SetOrgFightDay::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int field = UiPictures().IndexOfPicture("yes003");
  for (int y : {145, 195}) {
    if (y == 195 && Date2.empty()) break;
    UiDrawPicturePart(field, Left + 105, Top + y, {0, 0, 106, 32}, true);
    UiDrawPicturePart(field, Left + 211, Top + y, {130, 0, 158, 32}, true);
  }
  Text(Left + 103, Top + 15, BaseName(CurrentBase()), 0x001F);
  Text(Left + 47, Top + 35, "预定下次开放攻坛时间", 0x001F);
  Text(Left + 15, Top + 65, "预定时间：", 0xF800);
  Text(Left + 100, Top + 65, CurrentBooking, 0x0841);
  Text(Left + 15, Top + 105, "修改时间：", 0x001F);
  Text(Left + 15, Top + 153, Date1, 0x001F);
  Text(Left + 15, Top + 203, Date2, 0x001F);
  if (Pop->ChosenRow >= 1 && Pop->ChosenRow <= 5) {
    const std::string label = Pop->Rows[static_cast<size_t>(Pop->ChosenRow - 1)];
    (Pop->DayOne() ? Chosen1 : Chosen2) = label;
    (Pop->DayOne() ? Chosen2 : Chosen1).clear();
  }
  if (!Chosen1.empty() || !Chosen2.empty()) {
    const bool one = !Chosen1.empty();
    Text(Left + 115, Top + (one ? 153 : 203), one ? Chosen1 : Chosen2, 0xFFFF);
    Text(Left + 100, Top + 105, Padded12(one ? Date1 : Date2) + (one ? Chosen1 : Chosen2), 0x0841);
  }
}

void TVor_SetOrgFightDay::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the base times

TVor_ViewOrgFightDay::TVor_ViewOrgFightDay() { ListFrame(this, [] { DropGlobalWindowLater(qe_ViewOrgFightDay); }); }

TVor_ViewOrgFightDay::~TVor_ViewOrgFightDay() {
  if (qe_ViewOrgFightDay == this) qe_ViewOrgFightDay = nullptr;
}

void TVor_ViewOrgFightDay::Fill(const std::string& body) {
  // The bases' times the body holds; those past its end are empty.
  TMsgBody in(body);
  for (std::string& t : Times) {
    t.clear();
    if (in.Remaining() < 9) continue;
    in.Skip(1);
    t = BaseWarTimeText(in.F64());
  }
}

void TVor_ViewOrgFightDay::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  ListHeads(Left, Top, "总  坛", "开放攻坛时间", 90);
  int row = 0;
  for (int b = 1; b <= 8; ++b) {
    const std::string& t = Times[static_cast<size_t>(b - 1)];
    if (t.empty()) continue;
    const int y = Top + 127 + 25 * row++;
    const std::string owner = qe_OrgManager ? OrgName(static_cast<uint16_t>(qe_OrgManager->baseTable[static_cast<size_t>(b)])) : "";
    Text(Left + 80, y, BaseName(b), 0xFFFF, 0, true, 20);
    Text(Left + 145, y, owner.empty() ? "无" : owner, 0xFFFF, 0, true, 20);
    Text(Left + 300, y, t, 0xFFFF, 0, true, 20);
  }
}

void TVor_ViewOrgFightDay::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the peak ranking

TVor_IntegrationRankOrg::TVor_IntegrationRankOrg() { ListFrame(this, [] { DropGlobalWindowLater(qe_IntegrationRankOrg); }); }

TVor_IntegrationRankOrg::~TVor_IntegrationRankOrg() {
  if (qe_IntegrationRankOrg == this) qe_IntegrationRankOrg = nullptr;
}

void TVor_IntegrationRankOrg::Fill(const std::string& body) {
  Ranks.clear();
  TMsgBody in(body);
  while (in.Remaining() >= 8 && Ranks.size() < kPositions) {
    const uint32_t id = in.U32();
    Ranks.emplace_back(id, in.U32());
  }
}

void TVor_IntegrationRankOrg::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Text(Left + 260, Top + 50, "总坛巅峰榜", 0xFFE0, 0, true, 20);
  ListHeads(Left, Top, "名次", "积分统计", 95);
  for (size_t n = 0; n < Ranks.size(); ++n) {
    const int y = 132 + 30 * static_cast<int>(n);
    if (y > Height) break;  // only rows inside the window show
    const auto [id, points] = Ranks[n];
    if (id == 0) continue;
    const std::string name = OrgName(id);
    Text(Left + 80, Top + y, std::to_string(n + 1), 0xFFFF, 0, true, 20);
    Text(Left + 145, Top + y, name.empty() ? "无" : name, 0xFFFF, 0, true, 20);
    Text(Left + 300, Top + y, name.empty() ? "无" : std::to_string(points), 0xFFFF, 0, true, 20);
  }
}

void TVor_IntegrationRankOrg::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- messages

void OpenBaseWarTimes(const std::string& body) {
  DropGlobalWindow(qe_ViewOrgFightDay);
  Show(qe_ViewOrgFightDay, new TVor_ViewOrgFightDay());
  qe_ViewOrgFightDay->Fill(body);
}

bool HandleBaseWarDays(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string rest = body.substr(1);
  switch (sub) {
    case 11:
      TMsgBody(rest).Need(2);
      if (qe_SetOrgFightDay) return true;
      Show(qe_SetOrgFightDay, new TVor_SetOrgFightDay());
      qe_SetOrgFightDay->Fill(rest);
      return true;
    case 12: {
      TMsgBody in(rest);
      const int code = in.U8();
      const uint8_t booked = in.U8();
      if (code < 1 || code > 10) {
        WriteWarningLog("kind 181 sub-code 12: slot code outside 1..10, message dropped");
        return true;
      }
      StallNotice(BaseWarSlotLabel(code) + "  " + (booked == 1 ? "预定成功" : "不能预定"));
      return true;
    }
    case 34:
      DropGlobalWindow(qe_IntegrationRankOrg);
      Show(qe_IntegrationRankOrg, new TVor_IntegrationRankOrg());
      qe_IntegrationRankOrg->Fill(rest);
      return true;
    default: return false;
  }
}

void DropBaseWarWindows() {
  DropGlobalWindow(qe_SetOrgFightDay);
  DropGlobalWindow(qe_ViewOrgFightDay);
  DropGlobalWindow(qe_IntegrationRankOrg);
}

int CurrentBase() { return qe_OrgManager ? qe_OrgManager->baseTable[0] & 0xFF : 0; }
