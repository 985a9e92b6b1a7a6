#include "features/sea/Vor_BuildStock.h"

#include <vector>

#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_MainSelForm.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_msgsend.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"
#include "windows/hud/qe_hud.h"

TVor_BuildStock* qe_BuildStock = nullptr;

const std::array<plat::Rect, 5> TVor_BuildStock::kBarRects{{
    {0, 0, 0, 0}, {732, 136, 794, 148}, {732, 241, 794, 253}, {732, 346, 794, 358}, {732, 446, 794, 458}}};

namespace {

void StockText(int x, int y, uint16_t fore, uint16_t back, int wrap, int line, const std::string& text, bool transparent = false) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, line, text, UiBackSurface(), transparent);
}

void StockSend(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

bool InRect(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

// A centred text: x + (width - 8 x bytes) / 2.
int Centred(int x, int width, const std::string& text) { return x + (width - 8 * static_cast<int>(text.size())) / 2; }

}  // namespace

TVor_BuildStock::TVor_BuildStock() {
  SetBounds(0, 480, 800, 120);
  struct TPlace {
    TButton b;
    int x, y, w, h;
    const char* picture;
  };
  static const TPlace kPlaces[] = {{kFinish, 3, 8, 55, 26, "seaf21"},       {kCatLeft, 23, 74, 28, 28, "seaf29"},
                                   {kCatRight, 658, 74, 28, 28, "seaf30"},  {kRowABack, 136, -88, 16, 16, "seaf27"},
                                   {kRowAOn, 552, -88, 16, 16, "seaf28"},   {kRowBBack, 166, -32, 16, 16, "seaf27"},
                                   {kRowBOn, 509, -32, 16, 16, "seaf28"},   {kEntryUp, 62, 72, 10, 11, "seaf25"},
                                   {kEntryDown, 62, 89, 10, 11, "seaf26"}};
  for (const TPlace& p : kPlaces) {
    Tqe_Button* b = PlacePictured(new Tqe_Button(this), p.x, p.y, p.w, p.h, p.picture);
    Buttons[p.b] = b;
  }
  Buttons[kFinish]->OnClick = [this] { FinishClick(); };
  Buttons[kCatLeft]->OnClick = [this] { ScrollCategoriesLeft(); };
  Buttons[kCatRight]->OnClick = [this] { ScrollCategoriesRight(); };
  Buttons[kRowABack]->OnClick = [this] { ScrollListALeft(); };
  Buttons[kRowAOn]->OnClick = [this] { ScrollListARight(); };
  Buttons[kRowBBack]->OnClick = [this] { ScrollListBLeft(); };
  Buttons[kRowBOn]->OnClick = [this] { ScrollListBRight(); };
  Buttons[kEntryUp]->OnClick = [this] { PreviousEntry(); };
  Buttons[kEntryDown]->OnClick = [this] { NextEntry(); };
  Chat.Create(this, 1, {246, 12, 173, 13, 153, 12});
}

TVor_BuildStock::~TVor_BuildStock() {
  Chat.Destroy();
  if (qe_BuildStock == this) qe_BuildStock = nullptr;
}

void TVor_BuildStock::ShowButton(TButton b, bool shown) {
  if (Buttons[b]) Buttons[b]->SetVisible(shown);
}

// ---------------------------------------------------------------- scrolling

void TVor_BuildStock::ScrollCategoriesLeft() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  if (m->FirstGroup < 2) return ShowButton(kCatLeft, false);
  ShowButton(kCatRight, true);
  m->ShowColumns(m->FirstGroup - 1);
  if (m->Highlighted) ShownEntry = m->Selected[static_cast<size_t>(m->FirstGroup + m->Highlighted - 1)];
}

void TVor_BuildStock::ScrollCategoriesRight() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  if (m->FirstGroup > 5) return ShowButton(kCatRight, false);
  ShowButton(kCatLeft, true);
  m->ShowColumns(m->FirstGroup + 1);
  if (m->Highlighted) ShownEntry = m->Selected[static_cast<size_t>(m->FirstGroup + m->Highlighted - 1)];
}

void TVor_BuildStock::PreviousEntry() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0 || m->Highlighted == 0) return;
  uint8_t& e = m->Selected[static_cast<size_t>(m->FirstGroup + m->Highlighted - 1)];
  if (e < 2) return ShowButton(kEntryUp, false);
  ShowButton(kEntryDown, true);
  --e;
  ShownEntry = e;
}

void TVor_BuildStock::NextEntry() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0 || m->Highlighted == 0) return;
  const int group = m->FirstGroup + m->Highlighted - 1;
  uint8_t& e = m->Selected[static_cast<size_t>(group)];
  if (e >= TVor_BuildShip::kEntries || m->Stock[static_cast<size_t>(group)][static_cast<size_t>(e + 1)].Id == 0)
    return ShowButton(kEntryDown, false);
  ShowButton(kEntryUp, true);
  ++e;
  ShownEntry = e;
}

void TVor_BuildStock::ScrollListALeft() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  if (m->Band1First < 14) return ShowButton(kRowABack, false);
  ShowButton(kRowAOn, true);
  m->ShowBand1(m->Band1First - 1);
}

void TVor_BuildStock::ScrollListARight() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  const int next = m->Band1First + 5;
  if (m->Band1First >= 23 || next > TVor_BuildShip::kHullSlots || !m->Hull[static_cast<size_t>(next)].Present)
    return ShowButton(kRowAOn, false);
  ShowButton(kRowABack, true);
  m->ShowBand1(m->Band1First + 1);
}

void TVor_BuildStock::ScrollListBLeft() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  if (m->Band2First < 29) return ShowButton(kRowBBack, false);
  ShowButton(kRowBOn, true);
  m->ShowBand2(m->Band2First - 1);
}

void TVor_BuildStock::ScrollListBRight() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->DragState != 0) return;
  const int next = m->Band2First + 4;
  if (m->Band2First >= 39 || next > TVor_BuildShip::kHullSlots || !m->Hull[static_cast<size_t>(next)].Present)
    return ShowButton(kRowBOn, false);
  ShowButton(kRowBBack, true);
  m->ShowBand2(m->Band2First + 1);
}

// ---------------------------------------------------------------- requests and bars

void TVor_BuildStock::FinishClick() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m || m->ItemWindowOpen || !m->IsCaptain()) return;
  StockSend(7, std::string(1, static_cast<char>(m->DockNumber)));
}

void TVor_BuildStock::SendPartDone(int slot) {
  if (!qe_BuildShip) return;
  StockSend(4, std::string{static_cast<char>(qe_BuildShip->DockNumber), static_cast<char>(slot)});
}

void TVor_BuildStock::StartBar(int slot) {
  if (slot < 1 || slot > 4) return;
  const size_t i = static_cast<size_t>(slot);
  // The reload strip of "seaf45" (rows 138..144), 48 x 6 pixels, filled in 120 seconds.
  Bars[i].Start(3, plat::Rect{74, 138, 122, 144}, kBarRects[i], 0, 0, 120);
  BarOn[i] = 1;
}

void TVor_BuildStock::FreeBar(int slot) {
  if (slot >= 1 && slot <= 4) BarOn[static_cast<size_t>(slot)] = 0;
}

void TVor_BuildStock::UpdateBuilderBars() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m) return;
  const std::string own = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetName() : std::string();
  for (int i = 1; i <= 4; ++i) {
    const size_t k = static_cast<size_t>(i);
    if (!BarOn[k]) continue;
    Bars[k].Update();
    Bars[k].Draw(0, 0);
    if (!Bars[k].Full) continue;
    if (m->IsCaptain()) {
      SendPartDone(i);
    } else if (!m->Builders[k].PlayerName.empty() && m->Builders[k].PlayerName == own) {
      // The request repeats every frame until the server's leave (sub-code 8) removes the bar.
      SendPartDone(i);
      return;
    }
    m->Stage[k] = 0;
    m->StageTime[k] = 0;
    m->Frame[k] = 0;
    if (m->CaptainSlot == i) m->CaptainSlot = 0;
    BarOn[k] = 0;
  }
}

// ---------------------------------------------------------------- drawing

std::vector<std::string> TVor_BuildStock::TipLines(int partId, const std::string& name, uint8_t durability) const {
  std::vector<std::string> lines;
  if (partId == 0) return lines;
  lines.push_back(name);
  lines.push_back("耐久度：" + std::to_string(durability));
  const TShipPartRecord* r = qe_BuildShip ? qe_BuildShip->PartRecord(partId) : nullptr;
  if (r && r->Load != 0) lines.push_back("置入量：" + std::to_string(r->Load));
  if (r && r->PanelValue != 0) lines.push_back("影响动力：" + std::to_string(static_cast<int8_t>(r->PanelValue)));
  if (partId == 20) lines.push_back("射程：长程");
  else if (partId == 21 || partId == 22) lines.push_back("射程：中程");
  else if (partId == 23 || partId == 24) lines.push_back("射程：短程");
  else if (partId >= 40 && partId <= 44) lines.push_back(std::string("防御：") + SeaSupplyNames[static_cast<size_t>(partId - 37)]);
  else if (partId == 45) lines.push_back(std::string("防御：") + "雷火弹" + "," + "火炎弹");
  return lines;
}

void TVor_BuildStock::Paint() {
  TVor_BuildShip* m = qe_BuildShip;
  if (!m) return;
  if (Chat.Line && Chat.Line->Visible) {
    if (const int p = UiPictures().IndexOfPicture("seaf33"); p >= 0) UiDrawPicture(p, Left + 152, Top + 10, true);
    // The class name is written on the dock's own plate (its back colour 0 leaves the plate showing); the
    // part-making window, which hides the chat line, covers that place.
    const std::string cls = m->ShipClass >= 1 && m->ShipClass <= 8 ? ShipClassNames[m->ShipClass] : "";
    StockText(Centred(142, 112, cls), 342, 0x0015, 0, 300, 20, cls, true);
  }
  StockText(Centred(75, 138, m->ShipName), 19, 0xFFE0, 0, 300, 20, m->ShipName, true);
  UpdateBuilderBars();
  for (int i = 1; i <= 4; ++i) {
    const TShipyardPart& b = m->Builders[static_cast<size_t>(i)];
    if (b.Id != 0) StockText(730, 105 * i + 43, 0xFFFF, 0x0540, 128, 16, b.PlayerName);
  }
}

void TVor_BuildStock::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  TVor_BuildShip* m = qe_BuildShip;
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  if (m && InRect(mx, my, 716, 540, 748, 584)) {
    if (m->DragState != 0) UiDrawPicture(UiPictures().IndexOfPicture("seaf31"), 716, 540, true);
    StockText(748, 564, 0x0841, 0xFFE0, 100, 20, "丢弃");
  }
  if (m && m->Highlighted >= 1 && m->Highlighted <= 7) {
    const plat::Rect& r = m->ColumnRects[m->Highlighted];
    UiDrawPicture(UiPictures().IndexOfPicture("seaf23"), r.left, r.top, true);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  if (!m) return;
  const int frame = UiPictures().IndexOfPicture("seaf22");
  if (!m->ItemWindowOpen && m->DragState == 0) {
    auto tip = [&](const std::vector<std::string>& lines, int entry) {
      int off = 0;
      for (const std::string& l : lines) {
        StockText(mx + 15, my - 40 + off, 0xFFFF, 0x001F, 200, 16, l);
        off += 20;
      }
      if (entry > 0) StockText(mx + 15, my - 40 + off, 0xFFFF, 0x0540, 24, 16, std::to_string(entry));
    };
    if (const int h = TVor_BuildShip::HitTest(&m->BuilderRects[1], 3, mx, my); h >= 1) {
      const TShipyardPart& b = m->Builders[static_cast<size_t>(h)];
      if (b.Id != 0) StockText(mx - 8 * static_cast<int>(b.Name.size()), my - 20, 0xFFFF, 0x001F, 200, 16, b.Name);
      else UiDrawPicture(frame, m->BuilderRects[static_cast<size_t>(h)].left, m->BuilderRects[static_cast<size_t>(h)].top, true);
    } else if (const int p = TVor_BuildShip::HitTest(&m->ColumnRects[1], 6, mx, my); p >= 1) {
      if (const TShipyardPart* part = m->SelectedPart(m->FirstGroup + p - 1)) {
        UiDrawPicture(frame, m->ColumnRects[static_cast<size_t>(p)].left, m->ColumnRects[static_cast<size_t>(p)].top, true);
        tip(TipLines(part->Id, part->Name, part->Durability), p == m->Highlighted ? ShownEntry : 0);
      }
    } else if (const int r = TVor_BuildShip::HitTest(&m->HullRects[1], 20, mx, my); r >= 1) {
      const int s = m->SlotOfRect(r);
      if (s == 13) {
        tip({"舰长室"}, 0);
      } else if (s >= 1 && s <= TVor_BuildShip::kHullSlots && m->Hull[static_cast<size_t>(s)].Id != 0) {
        const TShipyardPart& part = m->Hull[static_cast<size_t>(s)];
        UiDrawPicture(frame, m->HullRects[static_cast<size_t>(r)].left, m->HullRects[static_cast<size_t>(r)].top, true);
        tip(TipLines(part.Id, part.Name, part.Durability), 0);
      }
    }
  }
  struct THint {
    int l, t, r, b;
    const char* text;
  };
  static const THint kHints[] = {{62, 72, 72, 83, "快键 按「↑」"}, {62, 89, 72, 100, "快键 按「↓」"},
                                 {23, 74, 51, 108, "快键 按「←」"}, {658, 74, 686, 108, "快键 按「→」"}};
  for (const THint& h : kHints)
    if (InRect(mx, my, Left + h.l, Top + h.t, Left + h.r, Top + h.b)) StockText(mx + 15, my, 0x0841, 0xFFE0, 200, 20, h.text);
  if (m->DragState > 100) {
    const int r = m->DragState - 100;
    if (r >= 1 && r <= 21) UiDrawPicture(UiPictures().IndexOfPicture("seaf23"), m->HullRects[static_cast<size_t>(r)].left, m->HullRects[static_cast<size_t>(r)].top, true);
  }
  if (m->DragState != 0) UiDrawPicture(frame, mx - 30, my - 30, true);
}

void TVor_BuildStock::MouseDown(uint8_t, int x, int y) {
  if (qe_BuildShip) qe_BuildShip->MouseDown(x, y);
}

void TVor_BuildStock::Close() { CloseBuildStock(); }

// ---------------------------------------------------------------- the feature's calls

void OpenBuildStock() {
  if (qe_BuildStock) return;
  qe_BuildStock = new TVor_BuildStock();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BuildStock);
  qe_BuildStock->SetVisible(true);
  qe_BuildStock->FocusChat();
  if (qe_BuildShip && qe_BuildShip->ShipClass == 1) {
    qe_BuildStock->ShowButton(TVor_BuildStock::kRowBBack, false);
    qe_BuildStock->ShowButton(TVor_BuildStock::kRowBOn, false);
  }
}

void CloseBuildStock() {
  if (qe_BuildStock) DropGlobalWindowLater(qe_BuildStock);
}

void BuildStockStartBar(int slot) {
  if (qe_BuildStock) qe_BuildStock->StartBar(slot);
}

void BuildStockFreeBar(int slot) {
  if (qe_BuildStock) qe_BuildStock->FreeBar(slot);
}

void BuildStockShowEntry(int entry) {
  if (!qe_BuildStock) return;
  qe_BuildStock->ShownEntry = static_cast<uint8_t>(entry);
  qe_BuildStock->ShowButton(TVor_BuildStock::kEntryUp, true);
  qe_BuildStock->ShowButton(TVor_BuildStock::kEntryDown, true);
}

void BuildStockArrow(int direction) {
  if (!qe_BuildStock) return;
  if (direction == 1) qe_BuildStock->PreviousEntry();
  else if (direction == 2) qe_BuildStock->NextEntry();
  else if (direction == 3) qe_BuildStock->ScrollCategoriesLeft();
  else if (direction == 4) qe_BuildStock->ScrollCategoriesRight();
}

void BuildStockItemWindow(bool closed) {
  if (!qe_BuildStock) return;
  // The part-making window covers the chat strip while it is open.
  if (qe_BuildStock->Chat.Line) qe_BuildStock->Chat.Line->SetVisible(closed);
  if (qe_BuildStock->Chat.Channel) qe_BuildStock->Chat.Channel->SetVisible(closed);
  qe_BuildStock->ShowButton(TVor_BuildStock::kRowAOn, closed);
  const bool rowB = closed && !(qe_BuildShip && qe_BuildShip->ShipClass == 1);
  qe_BuildStock->ShowButton(TVor_BuildStock::kRowBOn, rowB);
}
