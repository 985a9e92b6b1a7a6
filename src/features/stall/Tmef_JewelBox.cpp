#include "features/stall/Tmef_JewelBox.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "features/stall/qe_stall.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"

Tmef_JewelBox* qe_JewelBox = nullptr;

namespace {

constexpr uint8_t kJewelBoxSub = 79;
constexpr size_t kJewelEntryBytes = 3;

void AskCount(const std::string& name, int most, std::function<void(int)> done) {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("您将存入" + name + "  请输入数量 1.." + std::to_string(most), most,
                              [done = std::move(done)](bool ok, int n) {
                                if (ok && n != 0 && n != -1) done(n);
                              });
}

}  // namespace

bool JewelBoxOffers(uint16_t code) { return (code >= 59201 && code <= 59300) || (code >= 61766 && code <= 61810); }

Tmef_JewelBox::Tmef_JewelBox() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("psn001");
  PlacePictured(new Tqe_Button(this), 256, 267, 12, 12, "scr007")->OnClick = [this] { ScrollBy(-1); };
  PlacePictured(new Tqe_Button(this), 256, 425, 12, 12, "scr008")->OnClick = [this] { ScrollBy(1); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 257, kThumbTop, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->MinPos = kThumbTop;
  Thumb->MaxPos = kThumbBottom;
  Thumb->OnMove = [this] { ThumbMoved(); };
  PlacePictured(new Tqe_Button(this), 320, 30, 16, 16, "cls002")->OnClick = [] { CloseJewelBox(); };
  Grid = new TVor_Grid(this);
  Grid->SetBounds(64, 88, 272, 50);
  Grid->SetupPages(4, 5, 0, 1);
  Grid->CreateScrollBar({205, 0, 27, 168}, "scr001", {209, 5, 18, 20}, "scr002", {209, 144, 18, 20}, "scr003",
                        {206, 28, 24, 20}, 120, 4);
  Grid->SetCellPicture("market03");
  growth::ShowGridParts(Grid);
  Grid->OnCellClick = [this](int code, int, int, int, int, int) {
    if (code != 0) PutIn(static_cast<uint16_t>(code));
  };
  if (qe_Role) {
    const int n = std::clamp(qe_Role->listLength[3], 0, Tqe_Role::kListSize);
    for (int i = 0; i < n; ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[3][static_cast<size_t>(i)];
      if (e.itemCode != 0 && JewelBoxOffers(e.Code())) Grid->PutInFreeCell(1, e.itemCode, e.amount, e.durability, 0);
    }
  }
  Visible = 1;
  Enabled = 1;
}

Tmef_JewelBox::~Tmef_JewelBox() {
  if (qe_JewelBox == this) qe_JewelBox = nullptr;
}

void Tmef_JewelBox::Fill(const std::string& entries) {
  Box.fill(TJewelBoxEntry{});
  TMsgBody in(entries);
  size_t n = 0;
  while (in.Remaining() >= kJewelEntryBytes && n < Box.size()) {
    TJewelBoxEntry& e = Box[n++];
    e.ItemCode = in.U16();
    e.Count = in.U8();
    if (e.ItemCode != 0 && ItemIndexOfCode(e.ItemCode) != 0) {
      e.Name = ItemRecordOfCode(e.ItemCode).Name;
      e.Weight = ItemRecordOfCode(e.ItemCode).Weight;
    }
  }
  EntryCount = static_cast<uint8_t>(n);
  ThumbStep = EntryCount > kLines ? 222 / (EntryCount - kLines) : 222;
  LinesShown = std::min<int>(EntryCount, kLines);
  FirstLine = 0;
  Thumb->Top = kThumbTop;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void Tmef_JewelBox::ScrollBy(int delta) {
  const int most = EntryCount - kLines;
  if (most <= 0) return;
  FirstLine = std::clamp(FirstLine + delta, 0, most);
  Thumb->Top = kThumbTop + (kThumbBottom - kThumbTop) * FirstLine / most;
}

void Tmef_JewelBox::ThumbMoved() {
  const int most = EntryCount - kLines;
  if (most <= 0) {
    Thumb->Top = kThumbTop;
    return;
  }
  FirstLine = std::clamp(most * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0, most);
}

int Tmef_JewelBox::LineAt(int x, int y) const {
  for (int i = 0; i < LinesShown; ++i)
    if (x >= Left + 110 && x <= Left + 294 && y >= Top + 292 + 21 * i && y <= Top + 308 + 21 * i) return i;
  return -1;
}

void Tmef_JewelBox::PutIn(uint16_t code) {
  int found = -1;
  for (int i = 0; i < kEntries; ++i) {
    TJewelBoxEntry& e = Box[static_cast<size_t>(i)];
    if (e.ItemCode == 0) {
      // A free entry is taken for the code at once.
      e.ItemCode = code;
      e.Count = 0;
      e.Name = ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Name : std::string();
      e.Weight = ItemIndexOfCode(code) != 0 ? ItemRecordOfCode(code).Weight : 0;
      found = i;
      break;
    }
    if (e.ItemCode == code) {
      found = i;
      break;
    }
  }
  if (found < 0) return StallNotice("聚宝盒空间已满");
  const TJewelBoxEntry& e = Box[static_cast<size_t>(found)];
  if (e.Count >= kMaxPieces) return StallNotice("已超过存放上限");
  AskCount(e.Name, kMaxPieces - e.Count, [code](int n) {
    if (!qe_Role || n > qe_Role->CountBagEntries(code)) return StallNotice("输入数量不符");
    if (qe_MsgSender) qe_MsgSender->SendJewelBoxPut(code, n);
  });
}

void Tmef_JewelBox::TakeOut(int line) {
  const int index = FirstLine + line;
  if (line < 0 || line >= LinesShown || index < 0 || index >= EntryCount) return;
  Selected = ChosenEntry = index;
  const TJewelBoxEntry e = Box[static_cast<size_t>(index)];
  if (e.ItemCode == 0) return;
  AskCount(e.Name, e.Count, [e](int n) {
    if (n > e.Count) return StallNotice("输入数量不符");
    const int64_t need = static_cast<int64_t>(e.Count) * e.Weight + (qe_Role ? qe_Role->GetCurrentLoad() : 0);
    if (!qe_Role || qe_Role->GetMaxLoad() < need) return StallNotice("负重不足");
    if (qe_MsgSender) qe_MsgSender->SendJewelBoxTake(e.ItemCode, n);
  });
}

void Tmef_JewelBox::MouseDown(uint8_t, int x, int y) {
  if (const int line = LineAt(x, y); line >= 0) TakeOut(line);
}

void Tmef_JewelBox::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, Left + 64, Top + 250, {50, 72, 285, 130}, true);
  UiDrawPicture(UiPictures().IndexOfPicture("advskl04"), Left + 96, Top + 267, true);
  Grid->Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 1, Left + 118, Top + 58, true, "使用聚宝盒", 18, 180, 0, 0xFE04, 0);
}

void Tmef_JewelBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int hovered = LineAt(manager.MouseX, manager.MouseY);
    for (int i = 0; i < LinesShown && FirstLine + i < EntryCount; ++i) {
      const TJewelBoxEntry& e = Box[static_cast<size_t>(FirstLine + i)];
      const bool over = i == hovered;
      UiText().DrawText(view, 0, Left + 110, Top + 292 + 21 * i, !over, e.Name + " " + std::to_string(e.Count), 20, 128,
                        over ? 0xF800 : 0, over ? 0xFFE0 : 0xFFFF, 0);
    }
  }
  UpdateChildren(manager);
}

void CloseJewelBox() {
  Tmef_JewelBox* w = qe_JewelBox;
  if (!w) return;
  qe_JewelBox = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

bool HandleJewelBoxMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 80 || sub == 81) {
    // An item stored in or taken from the box: the notice, then the box closes.
    TMsgBody in(body, 1);
    const uint16_t code = in.U16();
    const uint8_t count = in.U8();
    uint16_t index = 0;
    const ItemRecord& r = ItemRecordOfCode(code, index);
    StallNotice(std::string(sub == 80 ? "已成功放置" : "已成功提领") + std::to_string(count) + "颗" +
                (index != 0 ? r.Name : std::string()));
    CloseJewelBox();
    return true;
  }
  if (sub != kJewelBoxSub) return false;
  if (qe_JewelBox) return true;
  const std::string rest = body.substr(1);
  if (rest.size() % kJewelEntryBytes != 0) WriteWarningLog("kind 188 sub-code 79: a cut entry at the end, ignored");
  qe_JewelBox = new Tmef_JewelBox();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_JewelBox);
  qe_JewelBox->Fill(rest);
  return true;
}
