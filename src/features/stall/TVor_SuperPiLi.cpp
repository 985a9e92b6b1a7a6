#include "features/stall/TVor_SuperPiLi.h"

#include <cstdio>

#include "core/qe_msgbody.h"
#include "features/stall/qe_stall.h"
#include "features/trade/qe_transfer.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_enableditems.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/growth/SOV_Menu_growth_common.h"

TVor_SuperPiLi* qe_SuperPiLi = nullptr;

namespace {

constexpr uint16_t kStorageBagItem = 58276;
constexpr uint8_t kStoreRequest = 173, kTakeRequest = 174;
constexpr int kBagEntryLimit = 300;
constexpr size_t kBagEntryBytes = 5;

int Weight(int code) {
  const auto c = static_cast<uint16_t>(code);
  return c != 0 && ItemIndexOfCode(c) != 0 ? ItemRecordOfCode(c).Weight : 0;
}

int MaxLoad() { return qe_Role ? qe_Role->GetMaxLoad() : 0; }
int Occupied(bool withList5) { return qe_Role ? qe_Role->CountOccupiedEntries(!withList5) : 0; }

// A 5 x 4 grid without tabs, with its own scroll bar.
TVor_Grid* PlainGrid(Tqe_GrBasic* parent, int x, int y, int kind) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, 202, 185);
  g->SetupPages(4, 5, 0, kind);
  g->CreateScrollBar({205, 0, 27, 168}, "scr001", {209, 5, 18, 20}, "scr002", {209, 144, 18, 20}, "scr003",
                     {206, 28, 24, 20}, 120, 4);
  g->SetCellPicture("market03");
  growth::ShowGridParts(g);
  return g;
}

// Empties a cell the way a move out of the grid does.
void EmptyCell(TVor_Grid* g, int index) {
  if (TVor_GridCell* c = g ? g->Cell(g->CurrentPage(), index) : nullptr) *c = {0, 0, 0, 0, 3, 0, c->Kind};
}

template <typename F>
void ForEachItem(const TVor_Grid* g, F f) {
  if (!g) return;
  for (const auto& page : g->Pages)
    for (const TVor_GridCell& c : page)
      if (c.ItemCode != 0) f(c);
}

}  // namespace

bool StorageBagTakes(uint16_t code) {
  if (code >= 58404 && code <= 58406) return true;
  if (code == 40943) return false;
  const uint8_t type = code != 0 && ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Restriction : 0;
  return type != 4 && type != 8 && type != 12;
}

TVor_SuperPiLi::TVor_SuperPiLi(uint8_t mode) : Mode(mode == 2 ? 2 : 1) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("cwugon3");
  OkButton = PlacePictured(new Tqe_Button(this), 175, 300, 48, 20, "yes001");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 300, 300, 48, 20, "yes002");
  CancelButton->OnClick = [this] { CancelChoice(); };
  PlacePictured(new Tqe_Button(this), 490, 15, 16, 16, "cls002")->OnClick = [] { CloseSuperPiLi(); };
  if (Mode == 1) {
    LeftGrid = new TVor_Grid(this);
    LeftGrid->SetBounds(23, 118, 202, 185);
    LeftGrid->SetupPages(0, 0, 0, 1);
    LeftGrid->SetCellPicture("market03");
    growth::ShowGridParts(LeftGrid);
  } else {
    LeftGrid = PlainGrid(this, 23, 118, 1);
  }
  RightGrid = PlainGrid(this, 264, 118, 2);
  auto* sort = PlacePictured(new Tqe_Button(this), 236, 100, 12, 12, "scr009");
  sort->Caption = "s";
  sort->OnClick = [this] { LeftGrid->SortCells(); };

  RightGrid->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    return AcceptIntoRight(code, value, attr, false);
  };
  LeftGrid->OnDropQuery = [this](int, int, int, int, int, const std::string&) {
    if (Mode == 1) Remaining = kCapacity - 1 - static_cast<int>(Content.size()) - ChosenCount();
    return true;
  };
  LeftGrid->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
    RightClickLeft(code, value, attr, index);
  };
  RightGrid->OnCellRightClick = [this](int code, int value, int attr, int, int index, int) {
    RightClickRight(code, value, attr, index);
  };
  if (qe_Role) CurrentLoad = qe_Role->GetCurrentLoad();
  Visible = 1;
  Enabled = 1;
}

TVor_SuperPiLi::~TVor_SuperPiLi() {
  if (qe_SuperPiLi == this) qe_SuperPiLi = nullptr;
}

void TVor_SuperPiLi::Fill(const std::string& entries) {
  TMsgBody in(entries);
  while (in.Remaining() >= kBagEntryBytes && Content.size() < static_cast<size_t>(kCapacity)) {
    const uint16_t code = in.U16(), amount = in.U16();
    const uint8_t variant = in.U8();
    char key[16];
    std::snprintf(key, sizeof key, "%.5d%.5d%.3d", code, amount, variant);
    Content.emplace_back(key);
    if (Mode == 2) LeftGrid->PutInFreeCell(1, code, static_cast<int16_t>(amount), variant, 0);
  }
  Remaining = kCapacity - static_cast<int>(Content.size());
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

int TVor_SuperPiLi::ChosenCount() const {
  int n = 0;
  ForEachItem(RightGrid, [&](const TVor_GridCell&) { ++n; });
  return n;
}

int TVor_SuperPiLi::ChosenWeight() const {
  int w = 0;
  ForEachItem(RightGrid, [&](const TVor_GridCell& c) { w += Weight(static_cast<uint16_t>(c.ItemCode)); });
  return w;
}

bool TVor_SuperPiLi::AcceptIntoRight(int code, int amount, int variant, bool byRightClick) {
  const int content = static_cast<int>(Content.size()), chosen = ChosenCount();
  if (Mode == 1) {
    if (content + chosen >= kCapacity) return StallNotice("数量过多"), false;
    if (!StorageBagTakes(static_cast<uint16_t>(code))) return StallNotice("此物品不可存放"), false;
    if (RefuseIfItemEnabled(static_cast<uint16_t>(code), static_cast<uint16_t>(amount), static_cast<uint8_t>(variant)))
      return false;
    // A drag is counted before the item arrives, a right click after.
    Remaining = kCapacity - content - chosen - 1;
    return true;
  }
  const int64_t needed = static_cast<int64_t>(ChosenWeight()) + Weight(code) + CurrentLoad;
  if (byRightClick) {
    if (MaxLoad() < needed) return StallNotice("身上负重已满"), false;
    if (Occupied(true) + chosen >= kBagEntryLimit) return StallNotice("空间不足"), false;
    return true;
  }
  if (needed > MaxLoad()) return StallNotice("负重不足"), false;
  if (Occupied(false) + chosen + 1 > kBagEntryLimit) return StallNotice("空间不足"), false;
  return true;
}

void TVor_SuperPiLi::RightClickLeft(int code, int amount, int variant, int index) {
  if (!AcceptIntoRight(code, amount, variant, true)) return;
  EmptyCell(LeftGrid, index);
  RightGrid->PutInFreeCell(1, code, amount, variant, 0);
  if (Mode == 1) Remaining = kCapacity - static_cast<int>(Content.size()) - ChosenCount();
}

void TVor_SuperPiLi::RightClickRight(int code, int amount, int variant, int index) {
  EmptyCell(RightGrid, index);
  if (Mode == 1) {
    LeftGrid->AddByCategory(code, amount, variant, 0, 1);
    Remaining = kCapacity - static_cast<int>(Content.size()) - ChosenCount();
  } else {
    LeftGrid->PutInFreeCell(1, code, amount, variant, 0);
  }
}

void TVor_SuperPiLi::Confirm() {
  plat::ByteWriter w;
  ForEachItem(RightGrid, [&](const TVor_GridCell& c) {
    w.U16(static_cast<uint16_t>(c.ItemCode)).U16(static_cast<uint16_t>(c.Value)).U8(c.Attr);
  });
  const std::string body = w.Str();
  if (!body.empty()) {
    if (qe_MsgSender) qe_MsgSender->SendKind98(Mode == 1 ? kStoreRequest : kTakeRequest, body);
    if (Mode == 2) {
      bool left = false;
      ForEachItem(LeftGrid, [&](const TVor_GridCell&) { left = true; });
      TransferFlags().storageBagFilled = left;
    }
  }
  CloseSuperPiLi();
}

void TVor_SuperPiLi::CancelChoice() {
  for (auto& page : RightGrid->Pages)
    for (TVor_GridCell& c : page) {
      if (c.ItemCode == 0) continue;
      const TVor_GridCell moved = c;
      c = {0, 0, 0, 0, 3, 0, c.Kind};
      if (Mode == 1) {
        LeftGrid->AddByCategory(moved.ItemCode, moved.Value, moved.Attr, 0, 1);
      } else {
        LeftGrid->PutInFreeCell(1, moved.ItemCode, moved.Value, moved.Attr, 0);
      }
    }
  if (Mode == 1) Remaining = kCapacity - static_cast<int>(Content.size());
}

void TVor_SuperPiLi::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  // The background's plain strips behind both grids.
  static constexpr plat::Rect kStrips[] = {{27, 125, 247, 150}, {27, 125, 247, 150}, {27, 195, 247, 230}, {27, 271, 247, 311}};
  static constexpr int kStripTops[] = {85, 110, 157, 225};
  for (int side = 0; side < 2; ++side)
    for (size_t i = 0; i < 4; ++i) {
      plat::Rect r = kStrips[i];
      if (side == 1) r.left = 270, r.right = 487;
      UiDrawPicturePart(Picture, Left + r.left, Top + kStripTops[i], r, true);
    }
  LeftGrid->Paint();
  RightGrid->Paint();
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  const auto title = [&](int x, int y, const char* text) {
    UiText().DrawText(view, 2, Left + x, Top + y, true, text, 24, 200, 0x001F, 0, 0);
  };
  if (Mode == 1) {
    title(330, 50, "存放物品");
    UiText().DrawText(view, 0, Left + 330, Top + 101, true, "剩余空间：" + std::to_string(Remaining), 16, 200, 0,
                      0x0841, 0);
  } else {
    title(106, 50, "百纳袋");
    title(330, 50, "取出物品");
  }
}

void OpenStorageBagChoice() {
  TVor_Form* w = Vor_Form;
  if (!w) return;
  w->Close();
  w->SetBounds(280, 120, 238, 130);
  w->PictureName = "add005";
  w->Title = "百纳袋";
  w->TitleColour = 0x0575;
  w->LineColour = 0x001F;
  w->OnChoose = {[](void* data, int row) { ChooseHundredBagAction(*static_cast<TVor_Form*>(data), row); }, w};
  w->AddLine("1.存放物品");
  w->AddLine("2.取出物品");
  w->Open(1);
  w->SetRowHeight(30);
  w->SetTextTop(70);
}

void TVor_SuperPiLi::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void CloseSuperPiLi() {
  TVor_SuperPiLi* w = qe_SuperPiLi;
  if (!w) return;
  qe_SuperPiLi = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

bool HandleStorageBagMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 177 || sub > 180) return false;
  const std::string rest = body.substr(1);
  if (sub == 180) {
    if (rest.empty()) {
      WriteWarningLog("kind 184 sub-code 180: body shorter than its flag, message dropped");
      return true;
    }
    TransferFlags().storageBagFilled = static_cast<uint8_t>(rest[0]) == 1;
    return true;
  }
  if (!qe_Role || !qe_Role->CheckItemCount(kStorageBagItem, 0, 1)) return true;
  if (rest.size() % kBagEntryBytes != 0)
    WriteWarningLog("kind 184 sub-code " + std::to_string(sub) + ": a cut entry at the end, ignored");
  if (sub == 177) {
    const uint8_t mode = Vor_Form && Vor_Form->Context == 2 ? 2 : 1;
    if (mode == 2) {
      if (qe_Role->GetMaxLoad() < qe_Role->GetCurrentLoad()) return StallNotice("身上负重已满"), true;
      if (qe_Role->CountOccupiedEntries(false) > kBagEntryLimit - 1) return StallNotice("空间不足"), true;
    }
    CloseSuperPiLi();
    qe_SuperPiLi = new TVor_SuperPiLi(mode);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SuperPiLi);
    qe_SuperPiLi->Fill(rest);
    return true;
  }
  TMsgBody in(rest);
  const bool any = rest.size() >= kBagEntryBytes;
  if (any) StallNotice(sub == 178 ? "放置物品成功" : "取出物品成功");
  if (sub == 178 && any) TransferFlags().storageBagFilled = true;
  while (in.Remaining() >= kBagEntryBytes) {
    const uint16_t code = in.U16();
    const auto amount = static_cast<int16_t>(in.U16());
    const uint8_t variant = in.U8();
    if (sub == 179) {
      qe_Role->AddBagItem(code, amount, 0, variant);
    } else if (qe_Role->RemoveBagItem(code, amount, 0, variant) == 0) {
      qe_Role->RemoveBagItem(code, amount, 20, variant);
    }
  }
  return true;
}
