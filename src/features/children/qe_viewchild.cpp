#include "features/children/qe_viewchild.h"

#include <cmath>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "features/children/qe_childmanager.h"
#include "features/children/qe_childmenu.h"
#include "features/lists/qe_lists.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sound.h"
#include "foundation/qe_sprite.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_groundhooks.h"
#include "world/qe_man.h"

TVor_ViewChild* qe_ViewChild = nullptr;

namespace {

constexpr uint16_t kBaby = 10590;

// The count byte and its records; false when a record is cut short.
bool ReadRecords(std::string_view body, std::vector<ChildVisitRecord>& out) {
  if (body.empty()) return false;
  TMsgBody in(body);
  const uint8_t count = in.U8();
  if (in.Remaining() < static_cast<size_t>(count) * ChildVisitRecord::kSize) return false;
  for (uint8_t i = 0; i < count; ++i) {
    ChildVisitRecord r;
    r.Id = in.U16();
    r.GuardianFlag = in.U8();
    r.Sex = in.U8();
    r.Stage = in.U8();
    r.TakeBack = in.U8();
    r.Birthday = in.U32();
    r.Name = in.ShortString(16);
    r.FatherName = in.ShortString(16);
    r.MotherName = in.ShortString(16);
    r.FatherIntimacy = in.U8();
    r.MotherIntimacy = in.U8();
    out.push_back(std::move(r));
  }
  return true;
}

bool OwnIsMale() { return qe_Role && qe_Role->sex == 1; }

}  // namespace

void OpenViewChild(int mode, std::string_view body) {
  if (qe_ViewChild) return;
  qe_ViewChild = new TVor_ViewChild();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ViewChild);
  qe_ViewChild->Open(mode, body);
}

void FreeViewChild() {
  if (qe_ViewChild) qe_ViewChild->Close();
}

TVor_ViewChild::TVor_ViewChild() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  PlaceButton(this, 474, 9, 16, 16, "cls002", [] { FreeViewChild(); });
  PreviousButton = PlaceButton(this, 50, 320, 25, 25, "map011", [this] { PreviousChild(); });
  NextButton = PlaceButton(this, 160, 320, 25, 25, "map012", [this] { NextChild(); });
  Visible = 0;
  Enabled = 1;
}

std::string TVor_ViewChild::IntimacyText(uint8_t sixteenths) {
  return std::to_string(static_cast<int>(std::nearbyint(sixteenths / 16.0 * 100.0))) + " %";
}

std::string TVor_ViewChild::TakeBackList(const std::vector<ChildVisitRecord>& records) {
  std::string text;
  for (const ChildVisitRecord& r : records) {
    if (r.Stage != 5) continue;
    std::string name = r.Name;
    // '#' is never the second byte of a double-byte character: the blank leaves every character whole.
    for (size_t at = name.find("@#@"); at != std::string::npos; at = name.find("@#@", at + 1)) name[at + 1] = ' ';
    text += "@#@" + std::string(r.TakeBack ? "1" : "0") + "@#@" + std::to_string(r.Id) + "@#@" + name;
  }
  return text;
}

bool TVor_ViewChild::Open(int mode, std::string_view body) {
  std::vector<ChildVisitRecord> all;
  if (!ReadRecords(body, all)) {
    WriteWarningLog("child visit list cut short (" + std::to_string(body.size()) + " bytes)");
    Close();
    return false;
  }
  if (mode == 2) {
    const std::string text = TakeBackList(all);
    Close();
    if (text.empty()) ChildNotice("目前没有成年小孩可以领回");
    else FillListForm(255, 117, text);
    return false;
  }
  for (ChildVisitRecord& r : all) {
    if (r.Stage == 5) {
      if (r.FatherIntimacy > 15 && r.MotherIntimacy > 15) continue;
      r.Stage = 4;
    }
    Children.push_back(r);
  }
  if (Children.empty()) {
    ChildNotice("目前没有未成年小孩可以探视");
    Close();
    return false;
  }
  Shown = 0;
  ShowChild(Children[0].Stage, Children[0].Sex);
  Visible = 1;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  PreviousButton->SetVisible(false);
  NextButton->SetVisible(Children.size() > 1);
  return true;
}

void TVor_ViewChild::SetVisitTimes(std::string_view body) {
  TMsgBody in(body);
  const uint8_t count = in.U8();
  in.Need(static_cast<size_t>(count) * ChildVisitTime::kSize);
  VisitTimes.clear();
  for (uint8_t i = 0; i < count; ++i) {
    ChildVisitTime t;
    t.Id = in.I16();
    t.Father = in.F64();
    t.Mother = in.F64();
    VisitTimes.push_back(t);
  }
  if (Children.empty()) return;
  FatherVisitText = GetVisitTime(1, Children[0].Id, FatherVisitText);
  MotherVisitText = GetVisitTime(2, Children[0].Id, MotherVisitText);
}

std::string TVor_ViewChild::GetVisitTime(int which, uint16_t childId, const std::string& previous) const {
  for (const ChildVisitTime& t : VisitTimes) {
    if (static_cast<uint16_t>(t.Id) != childId) continue;
    const double v = which == 1 ? t.Father : t.Mother;
    if (!(v >= 1.0) || v > 2958465.0) return "没有探视过";  // before 1900 or past the year 9999: never
    const plat::LocalDateTime d = plat::FromOleDate(v);
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d,%02d:%02d", d.year, d.month, d.day, d.hour, d.minute);
    return text;
  }
  return previous;
}

void TVor_ViewChild::FillTexts() {
  const ChildVisitRecord& r = Children[Shown];
  SexText = r.Sex == 2 ? "女" : "男";
  BirthdayText = FormatGameDate(r.Birthday);
  GuardianText = r.GuardianFlag == 1 ? r.MotherName : r.FatherName;
  FatherIntimacyText = IntimacyText(r.FatherIntimacy);
  MotherIntimacyText = IntimacyText(r.MotherIntimacy);
  FatherVisitText = GetVisitTime(1, r.Id, FatherVisitText);
  MotherVisitText = GetVisitTime(2, r.Id, MotherVisitText);
}

void TVor_ViewChild::ShowChild(uint8_t stage, uint8_t sex) {
  const bool boy = sex == 1;
  Figure = boy ? 10589 + stage : (stage == 1 ? 10590 : 10592 + stage);
  if (stage == 1) X = 120, Y = 260;
  else if (stage == 2) X = 115, Y = 270;
  else X = 115, Y = 260;
  static const int32_t kFixed[6][2] = {{50, 175}, {181, 175}, {50, 252}, {181, 252}, {50, 326}, {181, 326}};
  for (int i = 1; i <= 6; ++i) {
    if (stage == 1) Points[static_cast<size_t>(i)] = {kFixed[i - 1][0], kFixed[i - 1][1]};
    else if (stage == 2) Points[static_cast<size_t>(i)] = {55 + GroundRandom(430), 417};
  }
  BubbleText = OwnIsMale() ? "Pa..Pa.." : "Ma..Ma..";
  Action = 1;
  Hidden = false;
  if (stage <= 2) TurnsWanted = static_cast<uint8_t>(1 + GroundRandom(3));
  else if (stage == 3) TurnsWanted = static_cast<uint8_t>(1 + GroundRandom(5));
  else {
    Action = 2;
    BubbleText = boy ? "我要做一位大侠" : "我是一个乖乖女";
  }
  FillTexts();
  ChooseRunPath();
  TurnsDone = 0;
  SpinDone = false;
  Frame = 0;
  State = 1;
  LastPlayPoint = 0;
}

void TVor_ViewChild::ChooseRunPath() {
  if ((1 + GroundRandom(10)) % 2 == 1) {
    Points[7] = {30, 0};
    Points[8] = {500, 0};
    Points[9] = {550, 589};
  } else {
    Points[7] = {480, 0};
    Points[8] = {0, 0};
    Points[9] = {0, 589};
  }
}

void TVor_ViewChild::NextTarget() {
  const auto playPoint = [this] {
    uint8_t p = LastPlayPoint;
    while (p == LastPlayPoint) p = static_cast<uint8_t>(1 + GroundRandom(6));
    LastPlayPoint = p;
    TargetX = Points[p][0];
    TargetY = Points[p][1];
  };
  if (Figure == kBaby) {
    if (PlayWalks < 5) {
      playPoint();
      ++PlayWalks;
    } else if (!Running) {
      TargetX = 11 + GroundRandom(480);
      TargetY = 61 + GroundRandom(379);
      if (++WanderWalks >= 5) {
        Running = true;
        WanderWalks = 0;
      }
    } else {
      ++RunStep;
      if (RunStep >= 4) {
        Running = false;
        Hidden = true;
        GoneTime = CurrentTimeMs;
        State = 4;
        return;
      }
      if (RunStep == 3) {
        Speed = 1500;
        PlaySoundEffect("sg09", true);
      } else {
        Speed = 100;
      }
      TargetX = Points[static_cast<size_t>(6 + RunStep)][0];
      TargetY = Points[static_cast<size_t>(6 + RunStep)][1] + 50;
    }
  } else if (Figure == 10591 || Figure == 10594) {
    playPoint();
  }
  StartX = X;
  StartY = Y;
  Direction = static_cast<uint8_t>(Tqe_Man::DirectionTo(X, Y, TargetX, TargetY) & 7);
  Action = 1;
  WalkTime = CurrentTimeMs;
}

void TVor_ViewChild::StartAsking() {
  State = 2;
  Action = 2;
  AskTime = CurrentTimeMs;
  if (Figure == kBaby) BubbleText = "我要喝Ne..Ne..";
  else if (Figure == 10591 || Figure == 10594) BubbleText = "我要学英文";
}

void TVor_ViewChild::Animate(uint32_t now) {
  if (now - FrameTime > 80) {
    Frame = static_cast<uint8_t>((Frame + 1) % 8);
    FrameTime = now;
  }
  if (BubbleShown && now - BubbleTime > 3000) BubbleShown = false;
  const bool playful = Figure == kBaby || Figure == 10591 || Figure == 10594;
  switch (State) {
    case 1:
      if (now - SpinTime <= 800) break;
      if (++Direction > 7) {
        Direction = 0;
        if (playful && !SpinDone) {
          if (++TurnsDone >= TurnsWanted) {
            SpinDone = true;
            NextTarget();
            if (State == 1) State = 3;
          }
        } else if (Figure == 10592 || Figure == 10595) {
          if (++TurnsDone >= TurnsWanted) {
            Action = 2;
            State = 5;
            Direction = 4;
            BubbleText = "转得好累，不想转啦！";
            BubbleShown = true;
            BubbleTime = now;
          }
        }
      }
      SpinTime = now;
      break;
    case 2:
      if (now - AskTime > 3000) {
        State = 3;
        NextTarget();
        BubbleText = OwnIsMale() ? "Pa..Pa.." : "Ma..Ma..";
      }
      break;
    case 3: {
      const int32_t dx = TargetX - StartX, dy = TargetY - StartY;
      bool arrived = dx == 0 && dy == 0;
      if (!arrived) {
        const float t = static_cast<float>(now - WalkTime);
        const float d = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
        int32_t x = static_cast<int32_t>(std::lround(StartX + dx * static_cast<float>(Speed) * t / (d * 2000)));
        int32_t y = static_cast<int32_t>(std::lround(StartY + dy * static_cast<float>(Speed) * t / (d * 2000)));
        if ((x + y) % 2 != 0) ++x;
        if ((dx > 0 && x > TargetX) || (dx < 0 && x < TargetX)) x = TargetX;
        if ((dy > 0 && y > TargetY) || (dy < 0 && y < TargetY)) y = TargetY;
        X = x;
        Y = y;
        arrived = X == TargetX && Y == TargetY;
      }
      if (arrived) {
        if ((1 + GroundRandom(10)) % 3 == 0 && !Running) StartAsking();
        else NextTarget();
      }
      break;
    }
    case 4:
      if (now - GoneTime > 5000) {
        PlayWalks = WanderWalks = RunStep = 0;
        Running = Hidden = false;
        X = 120;
        Y = 260;
        Speed = 100;
        ChooseRunPath();
        NextTarget();
        State = 3;
        BubbleText = "好好玩...";
        BubbleShown = true;
        BubbleTime = now;
      }
      break;
    default: break;
  }
}

void TVor_ViewChild::PreviousChild() {
  if (Shown == 0) return;
  --Shown;
  ShowChild(Children[Shown].Stage, Children[Shown].Sex);
  NextButton->SetVisible(true);
  if (Shown == 0) PreviousButton->SetVisible(false);
}

void TVor_ViewChild::NextChild() {
  if (Shown + 1u >= Children.size()) return;
  ++Shown;
  ShowChild(Children[Shown].Stage, Children[Shown].Sex);
  PreviousButton->SetVisible(true);
  if (Shown + 1u >= Children.size()) NextButton->SetVisible(false);
}

void TVor_ViewChild::Close() {
  if (qe_ViewChild == this) qe_ViewChild = nullptr;
  DropWindowLater(this);
}

void TVor_ViewChild::Paint() {
  Animate(CurrentTimeMs);
  UiDrawPicture(UiPictures().IndexOfPicture("clrball3"), Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("clrball4"), Left + 28, Top + 100, true);
  UiDrawPicture(UiPictures().IndexOfPicture("lote02"), Left + 225, Top + 45, true);
  static const char* const kLabels[10] = {"姓名:",     "性别:",     "生日:",               "父亲名字:",
                                          "母亲名字:", "监护人:",   "父亲对小孩的亲密度:", "母亲对小孩的亲密度:",
                                          "父亲上次探视时间:", "母亲上次探视时间:"};
  for (int k = 0; k < 10; ++k) ChildWindowText(Left + 234, Top + 60 + 25 * k, kLabels[k], 0x001F);
  if (Children.empty()) return;
  const ChildVisitRecord& r = Children[Shown];
  ChildWindowText(Left + 276, Top + 60, r.Name, 0xFFFF);
  ChildWindowText(Left + 276, Top + 85, SexText, 0xFFFF);
  ChildWindowText(Left + 276, Top + 110, BirthdayText, 0xFFFF);
  ChildWindowText(Left + 310, Top + 135, r.FatherName, 0xFFFF);
  ChildWindowText(Left + 310, Top + 160, r.MotherName, 0xFFFF);
  ChildWindowText(Left + 298, Top + 185, GuardianText, 0xFFFF);
  ChildWindowText(Left + 394, Top + 210, FatherIntimacyText, 0xFFFF);
  ChildWindowText(Left + 394, Top + 235, MotherIntimacyText, 0xFFFF);
  ChildWindowText(Left + 370, Top + 260, FatherVisitText, 0xFFFF);
  ChildWindowText(Left + 370, Top + 285, MotherVisitText, 0xFFFF);
}

void TVor_ViewChild::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
  if (Hidden) return;
  plat::SurfaceView view = UiBackSurface();
  if (mainrole && view.pixels)
    mainrole->DrawNpcFigureInRect(Left + X, Top + Y, this, Figure, Action, Direction, Frame, view, plat::Rect{}, 0);
  if (BubbleShown && view.pixels) UiText().DrawText(view, 0, X + 160, Y - 30, true, BubbleText, 16, 192, 0, 0xFFFF, 0);
}

void TVor_ViewChild::MouseDown(uint8_t shift, int x, int y) {
  if (x >= X + 130 && x < X + 198 && y >= Y && y < Y + 45) {
    BubbleShown = true;
    BubbleTime = CurrentTimeMs;
  }
}
