#include "features/transport/qe_cartwindows.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/transport/qe_cartlines.h"
#include "features/transport/qe_cartmanager.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

using namespace transport;

TVor_CartTicket* qe_CartTicket = nullptr;
TVor_CartGoal* qe_CartGoal = nullptr;

namespace {

void Text(int x, int y, uint16_t colour, int wrap, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, wrap, 20, text, UiBackSurface(), true);
}


template <class T>
T* AddPop(T* pop) {
  pop->SetVisible(false);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(pop);
  return pop;
}

// Hides a pop-up list and ends it as the manager's open pop-up or pop list window.
void HidePop(Tqe_GrBasic* pop) {
  pop->SetVisible(false);
  if (!qe_MenuHandler) return;
  if (qe_MenuHandler->Popup == pop) qe_MenuHandler->SetPopup(nullptr);
  if (qe_MenuHandler->PopForm == pop) qe_MenuHandler->SetPopForm(nullptr);
  qe_MenuHandler->UnqueueShow(pop);
}

void DropPop(Tqe_GrBasic* pop) {
  if (!pop) return;
  HidePop(pop);
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(pop);
  delete pop;
}

// A pop-up list's line i (counted from its first shown line): 20 pixels high from (top + 10), clickable from
// left + clickLeft to left + 132.
plat::Rect ListLineRect(const Tqe_GrBasic& pop, int clickLeft, int i) {
  return {pop.Left + clickLeft, pop.Top + 10 + 20 * i, pop.Left + 132, pop.Top + 10 + 20 * i + 16};
}

// Draws `rows` lines of a list from line `first`: the one under the mouse green, the others blue.
void DrawListLines(const Tqe_GrBasic& pop, int textLeft, int clickLeft, const std::vector<std::string>& texts,
                   int first, int rows, const Tqe_MenuHandler& manager) {
  if (!qe_Chinese) return;
  for (int i = 0; i < rows && first + i < static_cast<int>(texts.size()); ++i) {
    const bool over = ListLineRect(pop, clickLeft, i).Contains(manager.MouseX, manager.MouseY);
    qe_Chinese->DrawText(pop.Left + textLeft, pop.Top + 10 + 20 * i, 0, over ? 0x07E0 : 0x001F, 0, 128, 15,
                         texts[static_cast<size_t>(first + i)], UiBackSurface(), true);
  }
}

// The list index of the shown line under (x, y), or -1.
int ListLineAt(const Tqe_GrBasic& pop, int clickLeft, const std::vector<std::string>& texts, int first, int rows,
               int x, int y) {
  for (int i = 0; i < rows && first + i < static_cast<int>(texts.size()); ++i)
    if (ListLineRect(pop, clickLeft, i).Contains(x, y)) return first + i;
  return -1;
}

// Ends a window through the manager's deferred queue (its click may still be running).
void DropWindow(Tqe_GrBasic* window) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, window);
    qe_MenuHandler->RemoveWindow(window);
    qe_MenuHandler->QueueFree(window);
  } else {
    delete window;
  }
}

void Focus(Tqe_GrBasic* window) {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(window);
  qe_MenuHandler->SetModal(true, window);
}

}  // namespace

// ---- the pop-up lists

TVor_CartListPop::TVor_CartListPop(int x, int y, int textLeft, int clickLeft) : TextLeft(textLeft), ClickLeft(clickLeft) {
  SetBounds(x, y, 129, 151);
  Picture = UiPictures().IndexOfPicture("Ctg002");
}

constexpr int kShortListRows = 7;

void TVor_CartListPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  DrawListLines(*this, TextLeft, ClickLeft, Texts, 0, kShortListRows, manager);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_CartListPop::MouseDown(uint8_t, int x, int y) {
  const int line = ListLineAt(*this, ClickLeft, Texts, 0, kShortListRows, x, y);
  if (line < 0) return;
  Pick = line;
  HidePop(this);
  if (OnPick) OnPick(Pick);
}

TVor_CartScrollPop::TVor_CartScrollPop(int x, int y, int clickLeft) : ClickLeft(clickLeft) {
  SetBounds(x, y, 129, 151);
  Picture = UiPictures().IndexOfPicture("Ctg002");
  CreateParts();
}

void TVor_CartScrollPop::CreateParts() {
  TVor_PopForm::CreateParts();
  UseSlimScrollParts();
  Pick = -1;
}

void TVor_CartScrollPop::SetTexts(std::vector<std::string> texts) {
  Texts = std::move(texts);
  SetItemCount(static_cast<int>(Texts.size()));
  PlaceThumb();
}

void TVor_CartScrollPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + 20, plat::Rect{0, 0, 15, Height - 49}, true);
  UiDrawPicturePart(TrackPicture, Left + Width - 16, Top + Height - 29, plat::Rect{0, 190, 15, 200}, true);
  DrawListLines(*this, 15, ClickLeft, Texts, TopLine, VisibleLines, manager);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_CartScrollPop::MouseDown(uint8_t, int x, int y) {
  const int line = ListLineAt(*this, ClickLeft, Texts, TopLine, VisibleLines, x, y);
  if (line < 0) return;
  Pick = line;
  HidePop(this);
  if (OnPick) OnPick(Pick);
}

// ---- the ticket seller

TVor_CartTicket::TVor_CartTicket() {
  SetBounds(35, 80, 738, 351);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "ctg001s" : "ctg001");
  PlaceButton(this, 211, 285, 97, 30, "Ctg004", [this] { Buy(); });
  PlaceButton(this, 425, 285, 97, 30, "Ctg005", [this] { Cancel(); });
  const auto show = [](auto* pop) {
    return [pop] {
      if (pop->Texts.empty()) return;
      pop->SetVisible(true);
      pop->ShowAt(0, 0);
    };
  };
  RoutePop = AddPop(new TVor_CartTicketPop1);
  DestinationPop = AddPop(new TVor_CartTicketPop2);
  TypePop = AddPop(new TVor_CartTicketPop3);
  PlaceButton(this, 203, 148, 25, 25, "Ctg003", show(RoutePop));
  PlaceButton(this, 421, 148, 25, 25, "Ctg003", show(DestinationPop));
  PlaceButton(this, 634, 148, 25, 25, "Ctg003", show(TypePop));
  RoutePop->OnPick = [this](int i) { ChooseRoute(i); };
  DestinationPop->OnPick = [this](int i) { PickDestination(i); };
  TypePop->OnPick = [this](int i) { PickType(i); };
}

TVor_CartTicket::~TVor_CartTicket() {
  DropPop(RoutePop);
  DropPop(DestinationPop);
  DropPop(TypePop);
  if (qe_CartTicket == this) qe_CartTicket = nullptr;
}

void TVor_CartTicket::Open(int station) {
  Station = static_cast<uint8_t>(station);
  if (station == 2 || station == 5) Routes = {1, 2};
  else if (station == 14) Routes = {5, 6};
  else if (station == 15) Routes = {6};
  else if (station == 16) Routes = {5};
  else Routes = {1, 2, 3, 4};
  RoutePop->Texts.clear();
  for (int line : Routes) RoutePop->Texts.push_back(LineName(line));
  Title = StationName(station);
  TitleOffset = (167 - 8 * static_cast<int>(Title.size())) / 2;
  Focus(this);
}

void TVor_CartTicket::ChooseRoute(int index) {
  if (index < 0 || index >= static_cast<int>(Routes.size())) return;
  const int line = Routes[static_cast<size_t>(index)];
  if ((line == 1 || line == 2) && ((Station >= 6 && Station <= 9) || (Station >= 11 && Station <= 13))) {
    GameNotice("本站无售此路线的票", 0);
    return;
  }
  Line = line;
  Destination = -1;
  Price = 0;
  const bool port = Station >= 14 && Station <= 16;
  Types = port ? std::vector<std::string>{"个人票"} : std::vector<std::string>{"个人票", "七人团体票"};
  if (Type >= static_cast<int>(Types.size())) Type = -1;
  TypePop->Texts = Types;
  Destinations.clear();
  const int from = StationPosition(line, Station);
  if (from > 0)
    for (int p = from + 1; p <= static_cast<int>(LineStops(line).size()); ++p) Destinations.push_back(LineStopName(line, p));
  DestinationPop->SetTexts(Destinations);
}

void TVor_CartTicket::PickDestination(int index) {
  if (index < 0 || index >= static_cast<int>(Destinations.size())) return;
  Destination = index;
  UpdatePrice();
}

void TVor_CartTicket::PickType(int index) {
  if (index < 0 || index >= static_cast<int>(Types.size())) return;
  Type = index;
  UpdatePrice();
}

void TVor_CartTicket::UpdatePrice() {
  if (Line == 0 || Destination < 0 || Type < 0) return;
  const int64_t fare = ItemRecordOfCode(static_cast<uint16_t>(38000 + Line)).Price;
  Price = fare * (Destination + 1) * (Type == 1 ? 7 : 1);
}

std::string TVor_CartTicket::PurchaseBody() const {
  const int from = StationPosition(Line, Station);
  return plat::ByteWriter()
      .U8(5)
      .U8(static_cast<uint8_t>(Line))
      .U8(static_cast<uint8_t>(from))
      .U8(static_cast<uint8_t>(from + Destination + 1))
      .U8(Type == 1 ? 7 : 1)
      .Take();
}

void TVor_CartTicket::Buy() {
  if (Line == 0) GameNotice("请选择路线", 0);
  else if (Destination < 0) GameNotice("请选择讫站", 0);
  else if (Type < 0) GameNotice("请选择人数", 0);
  else if (!qe_Role || static_cast<int64_t>(qe_Role->money) < Price) GameNotice("钱不够", 0);
  else if (qe_MsgSender) qe_MsgSender->SendKind99Text(PurchaseBody());
  Close();
}

void TVor_CartTicket::Close() {
  if (qe_CartTicket == this) qe_CartTicket = nullptr;
  for (Tqe_GrBasic* pop : std::initializer_list<Tqe_GrBasic*>{RoutePop, DestinationPop, TypePop}) HidePop(pop);
  DropWindow(this);
}

void TVor_CartTicket::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  Text(Left + 284 + TitleOffset, Top + 70, 0xFFFF, 144, Title);
  if (Line != 0) Text(Left + 76, Top + 153, 0x07FF, 128, LineName(Line));
  const std::string destination = Destination >= 0 ? Destinations[static_cast<size_t>(Destination)] : std::string();
  Text(Left + 300, Top + 153, 0xFFFF, 128, destination);
  if (Type >= 0) Text(Left + 511, Top + 153, 0xFFE0, 128, Types[static_cast<size_t>(Type)]);
  Text(Left + 294, Top + 248, 0xFFFF, 300, Title + " -> " + destination);
  if (Price != 0) Text(Left + 302, Top + 216, 0xFFFF, 300, std::to_string(Price));
}

void TVor_CartTicket::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the ticket of a ride

int32_t CartTicketCost(int first, int last, int persons) {
  if (persons < 1 || persons > 7) return 1000000;
  return (last - first) * 2000 * persons;
}

TCartTicketChoice FindCartTicket(const Tqe_Role& role, int line, int from, int to, int groupSize, bool inGroup) {
  TCartTicketChoice best;
  int32_t bestCost = 0;
  const uint16_t code = static_cast<uint16_t>(38000 + line);
  for (const auto& list : role.bag)
    for (const Tqe_BagEntry& e : list) {
      if (e.Code() != code) continue;
      const uint16_t word = static_cast<uint16_t>(e.amount);
      const int last = word >> 11 & 31, persons = word >> 8 & 7, first = word >> 3 & 31;
      if (first > from || last < to) continue;
      if (!inGroup ? persons != 1 : !(groupSize == 1 || persons >= groupSize)) continue;
      const int32_t cost = CartTicketCost(first, last, persons);
      if (best.Code == 0 || cost < bestCost) {
        best = {code, word, e.durability, 0};
        bestCost = cost;
      }
    }
  if (best.Code != 0) return best;
  for (uint16_t pass : {38101, 38102, 38103, 38104, 38105}) {
    bool found = false;
    for (const auto& list : role.bag) {
      for (const Tqe_BagEntry& e : list)
        if (e.Code() == pass) {
          best = {pass, static_cast<uint16_t>(e.amount), e.durability, static_cast<uint8_t>(to)};
          found = true;
          break;
        }
      if (found) break;
    }
  }
  return best;
}

// ---- the destination window

TVor_CartGoal::TVor_CartGoal() {
  SetBounds(290, 110, 238, 210);
  Picture = UiPictures().IndexOfPicture("add005");
  PlaceButton(this, 55, 160, 48, 20, "yes001", [this] { Ride(); });
  PlaceButton(this, 140, 160, 48, 20, "yes002", [this] { Cancel(); });
  PlaceButton(this, 181, 111, 17, 20, "ivt005", [this] { ShowStopList(); });
  Pop = AddPop(new TVor_CartGoalPop);
  Pop->OnPick = [this](int i) { Pick = i; };
}

TVor_CartGoal::~TVor_CartGoal() {
  DropPop(Pop);
  if (qe_CartGoal == this) qe_CartGoal = nullptr;
}

void TVor_CartGoal::Open(int32_t cartId, int line, int station) {
  Names.clear();
  Positions.clear();
  CartId = cartId;
  Line = static_cast<uint8_t>(line);
  Station = static_cast<uint8_t>(station);
  Position = static_cast<uint8_t>(StationPosition(line, station));
  Title = LineStopName(line, Position);
  if (Position > 0)
    for (int p = Position + 1; p <= static_cast<int>(LineStops(line).size()); ++p) {
      Names.push_back(LineStopName(line, p));
      Positions.push_back(p);
    }
  Pop->SetTexts(Names);
  Focus(this);
}

void TVor_CartGoal::ShowStopList() {
  if (Names.empty()) return;
  Pop->SetVisible(true);
  Pop->ShowAt(Left + 52, Top + 130);
}

std::string TVor_CartGoal::RideBody() const {
  if (Pick < 0 || Pick >= static_cast<int>(Positions.size()) || !qe_Role) return {};
  const int members = TVor_CartManager::LedGroupMembers();
  const int group = members > 0 ? members + 1 : 1;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const TCartTicketChoice t =
      FindCartTicket(*qe_Role, Line, Position, Positions[static_cast<size_t>(Pick)], group, own && own->Group);
  if (t.Code == 0) return {};
  plat::ByteWriter w;
  w.U8(group == 1 ? 1 : 3).U16(static_cast<uint16_t>(CartId)).U8(Station).U16(t.Code).U16(t.Word).U8(t.Variant);
  if (t.PassDestination != 0) w.U8(t.PassDestination);
  if (group > 1) {
    w.U32(static_cast<uint32_t>(qe_Role->ownId));
    for (int i = 0; i < own->Group->MemberCount && i < Tqe_Group::kMaxMembers; ++i)
      if (const Tqe_Man* m = own->Group->Members[static_cast<size_t>(i)]; m && m != own) w.U32(static_cast<uint32_t>(m->Id));
  }
  return w.Take();
}

void TVor_CartGoal::Ride() {
  if (Pick >= 0) {
    const std::string body = RideBody();
    if (body.empty()) {
      GameNotice("身上无符合的票", 0);
    } else {
      if (qe_MsgSender) qe_MsgSender->SendKind99Text(body);
      if (qe_CartManager) qe_CartManager->BoardingPending = 1;
    }
  }
  Close();
}

void TVor_CartGoal::Close() {
  if (qe_CartGoal == this) qe_CartGoal = nullptr;
  HidePop(Pop);
  DropWindow(this);
}

void TVor_CartGoal::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int frame = UiPictures().IndexOfPicture("yes003");
  UiDrawPicturePart(frame, Left + 45, Top + 105, plat::Rect{0, 0, 106, 32}, true);
  UiDrawPicturePart(frame, Left + 151, Top + 105, plat::Rect{105, 0, 158, 32}, true);
  if (qe_Chinese) qe_Chinese->DrawTextLarge(Left + 68, Top + 22, 0, 0x001F, 0, 144, 20, Title, UiBackSurface(), true);
  Text(Left + 72, Top + 50, 0x0841, 144, LineName(Line));
  Text(Left + 45, Top + 73, 0x0841, 144, "请选择欲到达的站名");
  if (Pick >= 0 && Pick < static_cast<int>(Names.size())) Text(Left + 60, Top + 114, 0xFFFF, 144, Names[static_cast<size_t>(Pick)]);
}

void TVor_CartGoal::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- opening and freeing

void OpenCartTicket(int station) {
  if (!qe_CartTicket) {
    qe_CartTicket = new TVor_CartTicket;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CartTicket);
  }
  qe_CartTicket->Open(station);
}

void OpenCartGoal(int32_t cartId, int line, int station) {
  if (!qe_CartGoal) {
    qe_CartGoal = new TVor_CartGoal;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_CartGoal);
  }
  qe_CartGoal->Open(cartId, line, station);
}

void FreeCartWindows() {
  for (Tqe_GrBasic* w : std::initializer_list<Tqe_GrBasic*>{qe_CartTicket, qe_CartGoal}) {
    if (!w) continue;
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, w);
      qe_MenuHandler->RemoveWindow(w);
    }
    delete w;
  }
  qe_CartTicket = nullptr;
  qe_CartGoal = nullptr;
}
