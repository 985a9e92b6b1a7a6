#include "features/transport/qe_cartschedule.h"

#include <algorithm>

#include "foundation/qe_consts.h"
#include "features/transport/qe_cartlines.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"

using namespace transport;

TVor_CartSchedule* qe_CartSchedule = nullptr;

namespace {


struct TArrivals {
  int Line;
  int Count;
  int Step1, Step2;  // the last stop in period p, and in period p + 1 (the rest in p + 2)
  uint8_t Quarters[12];
};
constexpr TArrivals kArrivals[] = {{1, 10, 5, 8, {0, 1, 2, 5, 6, 0, 2, 5, 0, 1}},
                                   {2, 10, 4, 8, {0, 1, 4, 7, 1, 3, 4, 6, 0, 2}},
                                   {4, 12, 5, 12, {2, 3, 4, 5, 7, 0, 1, 2, 4, 5, 6, 7}},
                                   {3, 12, 5, 12, {2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 7}}};

std::string Period(int p) { return DoubleHourNames[static_cast<size_t>(((p % 12) + 12) % 12)]; }

void ScheduleText(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, wrap, 20, text, UiBackSurface(), true);
}


int CurrentPeriod() { return qe_SceneCtrl ? qe_SceneCtrl->DoubleHour : 0; }

}  // namespace

std::string CartArrivalText(int period, const std::string& quarter) {
  return "约 " + Period(period) + "时" + quarter + "刻";
}

// ---- the query list

TVor_CartSchedulePop::TVor_CartSchedulePop(TVor_CartSchedule* owner) : Owner(owner) {
  SetBounds(90, 50, 140, 200);
  Picture = UiPictures().IndexOfPicture("mef001");
  PlaceButton(this, 140 - 17, 0, 17, 20, "scr001", [this] { PrevPage(); });
  PlaceButton(this, 140 - 17, 200 - 20, 17, 20, "scr002", [this] { NextPage(); });
  SetVisible(false);
}

void TVor_CartSchedulePop::PrevPage() {
  if (Page > 0) --Page;
}

void TVor_CartSchedulePop::NextPage() {
  if (!Queries.empty() && Page != (Queries.size() - 1) / 10) ++Page;
}

plat::Rect TVor_CartSchedulePop::LineRect(int i) const { return {Left + 5, Top + 10 + 18 * i, Left + 100, Top + 10 + 18 * i + 16}; }

void TVor_CartSchedulePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  for (int i = 0; i < 10 && Page * 10 + i < static_cast<int>(Queries.size()); ++i)
    if (qe_Chinese)
      qe_Chinese->DrawText(Left + 5, Top + 10 + 18 * i, 0, LineRect(i).Contains(manager.MouseX, manager.MouseY) ? 0x07E0 : 0x001F,
                           0, 128, 15, Queries[static_cast<size_t>(Page * 10 + i)], UiBackSurface(), true);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_CartSchedulePop::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; i < 10 && Page * 10 + i < static_cast<int>(Queries.size()); ++i)
    if (LineRect(i).Contains(x, y)) {
      Pick = Page * 10 + i;
      if (qe_MenuHandler && qe_MenuHandler->Popup == this) qe_MenuHandler->SetPopup(nullptr);
      SetVisible(false);
      if (Owner) Owner->PickQuery(Pick);
      return;
    }
}

// ---- the timetable

TVor_CartSchedule::TVor_CartSchedule() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add010");
  PlaceButton(this, 200, 46, 17, 20, "ivt005", [this] { ShowQueryList(); });
  PlaceButton(this, 223, 5, 16, 16, "cls002", [this] { Close(); });
  PlaceButton(this, 230, 140, 12, 12, "scr007", [this] { ScrollUp(); });
  PlaceButton(this, 230, 350 - 32, 12, 12, "scr008", [this] { ScrollDown(); });
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 231, kThumbTop, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->MinPos = kThumbTop;
  Thumb->MaxPos = Height - 50;
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Pop = new TVor_CartSchedulePop(this);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
}

TVor_CartSchedule::~TVor_CartSchedule() {
  if (Pop) {
    if (qe_MenuHandler) {
      if (qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
      qe_MenuHandler->RemoveWindow(Pop);
    }
    delete Pop;
  }
  if (qe_CartSchedule == this) qe_CartSchedule = nullptr;
}

void TVor_CartSchedule::Open(int station) {
  Station = static_cast<uint8_t>(station);
  Pop->Queries.clear();
  if (!FerryPort()) {
    for (int line : {1, 2})
      for (int p = 1; p <= 9; ++p) Pop->Queries.push_back(LineName(line) + "(" + Period(p) + ")");
    Pop->Queries.push_back(LineName(4));
    Pop->Queries.push_back(LineName(3));
  } else {
    OwnStop = station == 14 ? 1 : 2;
    ShowLine(1);
    Pop->Queries = {LineName(5), LineName(6)};
  }
  ResetScroll();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_CartSchedule::PickQuery(int m) {
  if (FerryPort()) {
    if (m == 0 || m == 1) ShowLine(m + 1);
  } else if (m == 18 || m == 19) {
    ShowLine(m - 15);
  } else if (m >= 0 && m < 18) {
    ShowDeparture(m);
  }
}

void TVor_CartSchedule::FillTimes(int line, int p) {
  Stops.clear();
  Times.clear();
  for (const TArrivals& a : kArrivals) {
    if (a.Line != line) continue;
    for (int n = 1; n <= a.Count; ++n) {
      const int period = n <= a.Step1 ? p : n <= a.Step2 ? p + 1 : p + 2;
      Stops.push_back(std::to_string(n) + "." + LineStopName(line, n));
      Times.push_back(CartArrivalText(period, " " + std::to_string(a.Quarters[n - 1]) + " "));
    }
  }
}

void TVor_CartSchedule::ShowDeparture(int m) {
  const int line = m <= 8 ? 1 : 2;
  const int p = m <= 8 ? m + 1 : m - 8;
  Heading = std::string(line == 1 ? "京华上行" : "京衡下行") + "(" + Period(p) + ")";
  OwnStop = static_cast<uint8_t>(StationPosition(line, Station));
  FillTimes(line, p);
  HeaderFlag = static_cast<uint8_t>(line);
  Note = "(每日的丑时到酉时，每隔一个时辰发一班车)";
  ResetScroll();
}

void TVor_CartSchedule::ShowLine(int choice) {
  HeaderFlag = static_cast<uint8_t>(choice);
  const int d = CurrentPeriod();
  if (FerryPort()) {
    const int line = choice == 1 ? 5 : 6;
    Heading = LineName(line);
    const int shown = d == 0 || d == 11 ? 1 : d;
    const bool six = Station == 16 || (Station == 14 && line == 5);
    Stops = {"1.扬州港", "2." + LineStopName(line, 2), ""};
    Times = {CartArrivalText(shown, d == 10 ? "0" : "0,4"), CartArrivalText(shown, d == 10 ? "3" : six ? "3,6" : "3,7"), ""};
    Note = "(每日的丑时到戌时，每隔半个时辰发一艘船)";
  } else {
    const int line = choice == 3 ? 4 : 3;
    Heading = LineName(line);
    int p = d;
    const bool earlier = line == 4 ? (Station == 3 || (Station >= 6 && Station <= 8) || Station == 11)
                                   : (Station == 1 || Station == 9 || Station == 10 || Station == 13);
    if (earlier && p > 0) --p;
    if (p < 1 || p > 10) p = 1;
    FillTimes(line, p);
    OwnStop = static_cast<uint8_t>(StationPosition(line, Station));
    Note = "(每日的丑时到戌时，每隔一个时辰发一班车)";
  }
  ResetScroll();
}

void TVor_CartSchedule::ResetScroll() {
  Scroll = 0;
  RowCount = static_cast<int>(Stops.size());
  VisibleRows = std::min(RowCount, 7);
  PlaceThumb();
}

void TVor_CartSchedule::ScrollUp() {
  if (Scroll > 0) --Scroll;
  PlaceThumb();
}

void TVor_CartSchedule::ScrollDown() {
  if (Scroll < RowCount - 7) ++Scroll;
  PlaceThumb();
}

void TVor_CartSchedule::ThumbMoved() {
  const int range = Thumb->MaxPos - kThumbTop;
  if (RowCount <= 7 || range <= 0) return;
  Scroll = std::clamp((RowCount - 7) * (Thumb->Top - kThumbTop) / range, 0, RowCount - 7);
}

void TVor_CartSchedule::PlaceThumb() {
  if (RowCount <= 7) Thumb->Top = kThumbTop;
  else Thumb->Top = kThumbTop + (Thumb->MaxPos - kThumbTop) * Scroll / (RowCount - 7);
}

void TVor_CartSchedule::ShowQueryList() {
  Pop->SetLeft(Left + 94);
  Pop->SetTop(Top + 73);
  Pop->SetVisible(true);
  Pop->ShowAt(0, 0);
}

void TVor_CartSchedule::Close() {
  if (qe_CartSchedule == this) qe_CartSchedule = nullptr;
  Pop->SetVisible(false);
  if (qe_MenuHandler && qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
  EndModalAndFreeLater(this);
}

void TVor_CartSchedule::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int track = UiPictures().IndexOfPicture("scr004"), frame = UiPictures().IndexOfPicture("yes003");
  UiDrawPicturePart(track, Left + 239, Top + 165, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 239, Top + 205, plat::Rect{0, 180, 10, 296}, true);
  UiDrawPicturePart(frame, Left + 90, Top + 48, plat::Rect{0, 0, 106, 32}, true);
  UiDrawPicturePart(frame, Left + 196, Top + 48, plat::Rect{124, 0, 158, 32}, true);
  if (qe_Chinese)
    qe_Chinese->DrawTextLarge(Left + 64, Top + 15, 0, 0xFFE0, 0, 300, 20, FerryPort() ? "渡轮时刻表" : "马车时刻表", UiBackSurface(), true);
  ScheduleText(Left + 20, Top + 56, 0xFFE0, 240, "查询路线");
  ScheduleText(Left + 101, Top + 56, 0x07FF, 240, Heading);
  ScheduleText(Left + 15, Top + 85, 0xFFFF, 240, Note);
  if (HeaderFlag != 0) ScheduleText(Left + 145, Top + 130, 0xFFE0, 240, "到站时间");
}

void TVor_CartSchedule::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int i = 0; i < VisibleRows && Scroll + i < RowCount; ++i) {
    const uint16_t colour = Scroll + i + 1 == OwnStop ? 0xF800 : 0x07FF;
    ScheduleText(Left + 15, Top + 160 + 25 * i, colour, 300, Stops[static_cast<size_t>(Scroll + i)]);
    ScheduleText(Left + 135, Top + 160 + 25 * i, colour, 300, Times[static_cast<size_t>(Scroll + i)]);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenCartSchedule(int station) {
  if (!qe_CartSchedule) {
    qe_CartSchedule = new TVor_CartSchedule;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CartSchedule);
  }
  qe_CartSchedule->Open(station);
}

void FreeCartSchedule() {
  if (!qe_CartSchedule) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, qe_CartSchedule);
    qe_MenuHandler->RemoveWindow(qe_CartSchedule);
  }
  delete qe_CartSchedule;
  qe_CartSchedule = nullptr;
}
