// The cart and ferry timetables of a station's notice board (`TVor_CartSchedule`): a query picked from a
// paged list (a departure of the two main cart lines, a west cart line, a ferry line) lists the line's stops
// with the expected arrival in the game's two-hour periods and their quarters. Nothing is asked of the server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TVor_CartSchedule;
class Tqe_ScrollButton;

class TVor_CartSchedulePop : public Tqe_PopForm {
 public:
  explicit TVor_CartSchedulePop(TVor_CartSchedule* owner);
  TVor_CartSchedule* Owner = nullptr;
  std::vector<std::string> Queries;
  uint8_t Page = 0;
  int Pick = 0;
  void PrevPage();
  void NextPage();
  plat::Rect LineRect(int i) const;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

class TVor_CartSchedule : public Tqe_Form {
 public:
  TVor_CartSchedule();
  ~TVor_CartSchedule() override;
  uint8_t Station = 0, OwnStop = 0, HeaderFlag = 0;
  std::string Heading, Note;
  std::vector<std::string> Stops, Times;
  int RowCount = 0, VisibleRows = 0, Scroll = 0;
  TVor_CartSchedulePop* Pop = nullptr;
  // The scroll thumb: its top runs from kThumbTop to the window's height less 50.
  static constexpr int kThumbTop = 158;
  Tqe_ScrollButton* Thumb = nullptr;

  bool FerryPort() const { return Station >= 14 && Station <= 16; }
  void Open(int station);
  // A picked query m (0-based) of the list.
  void PickQuery(int m);
  void ShowDeparture(int m);
  void ShowLine(int choice);
  void ResetScroll();
  void ScrollUp();
  void ScrollDown();
  // The thumb dragged: the rows follow it; released, it snaps to the rows' place.
  void ThumbMoved();
  void PlaceThumb();
  void ShowQueryList();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  // The rows of a cart line for a run starting in period p.
  void FillTimes(int line, int p);
};

// The arrival text of a period and a quarter text ("约 丑时 2 刻").
std::string CartArrivalText(int period, const std::string& quarter);

extern TVor_CartSchedule* qe_CartSchedule;
void OpenCartSchedule(int station);
void FreeCartSchedule();
