#include "features/service/Day_Login.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/qe_notice.h"
#include "ui/qe_orderimage.h"
#include "foundation/CommonOperator.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TDay_Login* qe_DayLogin = nullptr;

namespace {

constexpr int kCalendarFont = 1;
const char* const kClaimRefused = "领取失败，请确认空间负重。";

void CalendarText(int x, int y, const std::string& s, uint16_t colour, int lineHeight = 20, int wrap = 500,
                  int font = 0, uint16_t back = 0, bool opaque = false) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, font, x, y, !opaque, s, lineHeight, wrap, back, colour, 0);
}

int32_t MaxDay() { return DayLoginItemTBManager ? DayLoginItemTBManager->MaxKey() : 0; }

const DayLoginItemRecord* FindDay(int32_t day) { return DayLoginItemTBManager ? DayLoginItemTBManager->FindItem(day) : nullptr; }

int ItemWeight(uint16_t code) { return ItemIndexOfCode(code) ? ItemRecordOfCode(code).Weight : 0; }

std::string RewardText(const DayLoginItemRecord& r) {
  std::string text;
  for (const auto& p : r.Rewards) {
    if (p.Code == 0 || p.Count == 0) continue;
    const std::string name = ItemIndexOfCode(p.Code) ? std::string(ItemRecordOfCode(p.Code).Name) : std::string();
    if (!text.empty()) text += "+";
    text += name + "X" + std::to_string(p.Count);
  }
  return text;
}

std::string TwoDigits(int32_t n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
}

}  // namespace

int32_t DayLoginToday() { return static_cast<int32_t>(std::floor(plat::OleNow())); }

TDayLoginStep DayLoginShownStep(uint16_t word, int32_t storedDate, int32_t today, int32_t maxDay) {
  TDayLoginStep s{static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
  const int64_t d = int64_t{today} - storedDate;
  if (d == 0) return s;
  if (d == 1 && s.Claimed) {
    const int next = s.Day + 1;
    return {static_cast<uint8_t>(next > maxDay || next > 255 ? 1 : next), 0};
  }
  return {1, 0};
}

int32_t DayLoginFirstListed(int32_t maxDay, int32_t shownDay) { return std::min(maxDay - 15, shownDay); }

TDay_Login::TDay_Login() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("cser_1");
  auto* close = PlacePictured(new Tqe_Button(this), 470, 0, 16, 16, "cls002");
  close->OnClick = [] { Close(); };
  for (int i = 0; i < 3; ++i) {
    auto* image = new Tqe_OrderImage(this);
    image->SetBounds(200 + 40 * i, 387, 36, 36);
    image->SetItem(kRewardPictures[i]);
    image->Visible = 1;
    image->Enabled = 1;
  }
  Visible = 0;
  Enabled = 1;
}

TDay_Login::~TDay_Login() {
  if (qe_DayLogin == this) qe_DayLogin = nullptr;
}

void TDay_Login::Open() {
  if (!qe_DayLogin) {
    qe_DayLogin = new TDay_Login();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DayLogin);
  }
  qe_DayLogin->Show();
}

void TDay_Login::Show() {
  if (!qe_MenuHandler) {
    Visible = 1;
    return;
  }
  qe_MenuHandler->SetWindowVisible(this, true);
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TDay_Login::Close() { DropGlobalWindowLater(qe_DayLogin); }

void TDay_Login::Claim() {
  if (!qe_Role) return;
  const uint8_t day = static_cast<uint8_t>(qe_Role->DayLoginWord & 0xFF), claimed = static_cast<uint8_t>(qe_Role->DayLoginWord >> 8);
  if (DayLoginToday() == int32_t{qe_Role->DayLoginValue} && claimed != 0) return GameNotice("今日奖励已经领取!", 0);
  const DayLoginItemRecord* rec = FindDay(day);
  if (!rec) return GameNotice(kClaimRefused, 0);
  int64_t weight = 0, units = 0;
  for (const auto& p : rec->Rewards) {
    weight += int64_t{ItemWeight(p.Code)} * p.Count;
    units += p.Count;
  }
  if (qe_Role->GetMaxLoad() > qe_Role->GetCurrentLoad() + weight && qe_Role->CountOccupiedEntries(false) + units < 300) {
    if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\xC1\x04\x02", 3));
    return;
  }
  GameNotice(kClaimRefused, 0);
}

void TDay_Login::PaintRewardList() {
  const int32_t maxDay = MaxDay();
  const TDayLoginStep step = DayLoginShownStep(qe_Role->DayLoginWord, qe_Role->DayLoginValue, DayLoginToday(), maxDay);
  const int32_t first = DayLoginFirstListed(maxDay, step.Day);
  int row = 0;
  for (int32_t day = first; day <= first + 15; ++day) {
    const DayLoginItemRecord* rec = FindDay(day);
    if (!rec) continue;
    const int y = Top + 70 + 19 * row++;
    uint16_t colour = 0xFFFF;
    if (day == step.Day) {
      CalendarText(Left + 70, y, std::string(46, ' '), 0xFFFF, 20, 500, 0, 0xF800, true);
      colour = step.Claimed ? 0xFC00 : 0xFFE0;
    }
    CalendarText(Left + 70, y, "第 " + TwoDigits(day) + " 天可得到：", colour);
    CalendarText(Left + 230, y, RewardText(*rec), colour, 20, 200);
  }
}

void TDay_Login::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicture(UiPictures().IndexOfPicture("cser_3"), Left + 24, Top + 40, false);
  CalendarText(Left + 170, Top + 15, "每日登入好礼", 0x07FF, 20, 320, kCalendarFont);
  CalendarText(Left + 70, Top + 50, "连续登入天数", 0xFFE0);
  CalendarText(Left + 230, Top + 50, "奖励内容", 0xFFE0);
  if (qe_Role) PaintRewardList();
  CalendarText(Left + 24, Top + 400, "奖励限当天领取", 0xFC00);
  CalendarText(Left + 24, Top + 420, "登入以凌晨0点为基准", 0xFC00);
  CalendarText(Left + 355, Top + 400, "领取奖励", 0xFFE0, 20, 500, kCalendarFont);
  UiDrawPicturePart(UiPictures().IndexOfPicture("Life07"), Left + 355, Top + 425, {0, 0, 100, 2}, false);
}

void TDay_Login::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TDay_Login::MouseDown(uint8_t, int x, int y) {
  if (x >= Left + 355 && x < Left + 455 && y >= Top + 400 && y < Top + 425) Claim();
}
