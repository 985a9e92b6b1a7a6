// The transport windows: the ticket seller (`TVor_CartTicket`, a line, a destination and a ticket type, the
// price from the line ticket's fare, the purchase request) and the destination window of a ride
// (`TVor_CartGoal`: the stop to ride to, the best fitting ticket of the bag, the ride request). Each has
// small pop-up lists that pick a line of texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_popform.h"
#include "ui/qe_widget.h"

class Tqe_Role;

// A pop-up list of texts: the line under the mouse green, the others blue; a click on a listed line picks
// it (its index in the list).
class TVor_CartListPop : public Tqe_PopForm {
 public:
  TVor_CartListPop(int x, int y, int textLeft, int clickLeft);
  std::vector<std::string> Texts;
  int Pick = -1;
  int TextLeft = 15, ClickLeft = 20;
  std::function<void(int index)> OnPick;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};
// A pop list window of texts that scrolls: up and down buttons, a thumb on its track; it shows the lines
// from its first visible one, and a pick is the line's index in the whole list.
class TVor_CartScrollPop : public TVor_PopForm {
 public:
  TVor_CartScrollPop(int x, int y, int clickLeft);
  std::vector<std::string> Texts;
  int Pick = -1;
  int ClickLeft = 20;
  std::function<void(int index)> OnPick;
  // Replaces the lines (the list shows from its first line again).
  void SetTexts(std::vector<std::string> texts);
  void CreateParts() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};
class TVor_CartTicketPop1 : public TVor_CartListPop {
 public:
  TVor_CartTicketPop1() : TVor_CartListPop(109, 253, 8, 8) {}
};
class TVor_CartTicketPop2 : public TVor_CartScrollPop {
 public:
  TVor_CartTicketPop2() : TVor_CartScrollPop(327, 253, 20) {}
};
class TVor_CartTicketPop3 : public TVor_CartListPop {
 public:
  TVor_CartTicketPop3() : TVor_CartListPop(540, 253, 15, 20) {}
};
class TVor_CartGoalPop : public TVor_CartScrollPop {
 public:
  TVor_CartGoalPop() : TVor_CartScrollPop(55, 119, 4) {}
};

class TVor_CartTicket : public Tqe_Form {
 public:
  TVor_CartTicket();
  ~TVor_CartTicket() override;
  uint8_t Station = 0;
  std::string Title;
  int TitleOffset = 0;
  std::vector<int> Routes;  // the lines the route list offers
  int Line = 0;             // the picked line (0 none)
  std::vector<std::string> Destinations;
  int Destination = -1;
  std::vector<std::string> Types;
  int Type = -1;  // 0 one person, 1 a group of seven
  int64_t Price = 0;
  TVor_CartTicketPop1* RoutePop = nullptr;
  TVor_CartTicketPop2* DestinationPop = nullptr;
  TVor_CartTicketPop3* TypePop = nullptr;

  void Open(int station);
  void ChooseRoute(int index);
  void PickDestination(int index);
  void PickType(int index);
  void UpdatePrice();
  // The purchase request's body after the kind byte (sub-code 5 first).
  std::string PurchaseBody() const;
  void Buy();
  void Cancel() { Close(); }
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The ticket chosen for a ride: the bag entry's code, data word and variant, and the destination sent with
// a pass (0 with a line ticket).
struct TCartTicketChoice {
  uint16_t Code = 0, Word = 0;
  uint8_t Variant = 0, PassDestination = 0;
};
// The cheapest fitting line ticket of the bag for a ride from position `from` to `to` (a group of
// groupSize; inGroup: the own man walks in a group), else the highest pass held; Code 0 when none.
TCartTicketChoice FindCartTicket(const Tqe_Role& role, int line, int from, int to, int groupSize, bool inGroup);
// The cost that ranks fitting tickets.
int32_t CartTicketCost(int first, int last, int persons);

class TVor_CartGoal : public Tqe_Form {
 public:
  TVor_CartGoal();
  ~TVor_CartGoal() override;
  int32_t CartId = 0;
  uint8_t Line = 0, Station = 0, Position = 0;
  std::string Title;
  std::vector<std::string> Names;
  std::vector<int> Positions;
  int Pick = -1;
  TVor_CartGoalPop* Pop = nullptr;

  void Open(int32_t cartId, int line, int station);
  void ShowStopList();
  // The ride request's body after the kind byte; empty when no ticket fits (the notice is shown).
  std::string RideBody() const;
  void Ride();
  void Cancel() { Close(); }
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_CartTicket* qe_CartTicket;
extern TVor_CartGoal* qe_CartGoal;

void OpenCartTicket(int station);
void OpenCartGoal(int32_t cartId, int line, int station);
// Frees both windows at once (the game is left).
void FreeCartWindows();
