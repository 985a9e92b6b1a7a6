#include "windows/charwin/qe_repairbox.h"

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tsov_RepairBox* Sov_RepairBox = nullptr;

namespace {

struct TRepairItem {
  uint16_t code;
  const char* title;
  uint16_t colour;
  int32_t kind;
};
constexpr TRepairItem kRepairItems[] = {
    {48030, "日 光 宝 盒", 0xFC00, 2101},     {48031, "月 光 宝 盒", 0xFFFF, 2201},
    {48032, "星 光 宝 盒", 0xFF00, 2301},     {58536, "日 光 修 复 包", 0xFC00, 2101},
    {58537, "月 影 修 复 包", 0xFFFF, 2201},  {58538, "星 河 修 复 包", 0xFF00, 2301},
    {48041, "冰 系 修 复 盒", 0xFFFF, 2501},
};

const ItemRecord* RepairboxRecordOf(uint16_t code) {
  if (code == 0 || ItemIndexOfCode(code) == 0) return nullptr;
  return &ItemRecordOfCode(code);
}

void RepairboxNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

int RowTop(int i) { return 108 + 27 * i; }  // display row i (0-based)

}  // namespace

Tsov_RepairBox::Tsov_RepairBox() {
  SetBounds(90, 60, 640, 414);
  Picture = UiPictures().IndexOfPicture("market02");
  Rows.fill(-1);
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->SetBounds(600, 20, 16, 16);
  CloseButton->OnClick = [this] { Close(); };
  PrevButton = new Tqe_Button(this);
  PrevButton->Picture = UiPictures().IndexOfPicture("pad018");
  PrevButton->SetBounds(400, 105, 17, 20);
  PrevButton->OnClick = [this] { PrevPage(); };
  NextButton = new Tqe_Button(this);
  NextButton->Picture = UiPictures().IndexOfPicture("pad019");
  NextButton->SetBounds(400, 352, 17, 20);
  NextButton->OnClick = [this] { NextPage(); };
  RepairButton = new Tqe_Button(this);
  RepairButton->Picture = UiPictures().IndexOfPicture("saf001");
  RepairButton->SetBounds(475, 350, 56, 30);
  RepairButton->OnClick = [this] { SendRepair(); };
}

void Tsov_RepairBox::Open(uint16_t itemCode, uint8_t usesLeft) {
  ItemCode = itemCode;
  UsesLeft = usesLeft;
  for (const TRepairItem& r : kRepairItems)
    if (r.code == itemCode) {
      RepairKind = r.kind;
      Title = r.title;
      TitleColour = r.colour;
    }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

std::pair<const char*, uint16_t> Tsov_RepairBox::ConditionWord(int d, int m) {
  if (d == m) return {"极佳", 0x07FF};
  if (5 * d >= 4 * m) return {"佳", 0x07FF};
  if (5 * d >= 3 * m) return {"良好", 0x07E0};
  if (5 * d >= 2 * m) return {"普通", 0xFFFF};
  if (5 * d < m) return {"快坏了", 0xF800};
  return {"不佳", 0xFFE0};
}

void Tsov_RepairBox::FillList() {
  if (RepairKind != 2101 && RepairKind != 2201 && RepairKind != 2301 && RepairKind != 2501) return;
  Entries.clear();
  if (qe_Role) {
    for (int list = 1; list <= 2; ++list) {
      const int n = std::min(qe_Role->listLength[static_cast<size_t>(list - 1)], Tqe_Role::kListSize);
      for (int i = 0; i < n; ++i) {
        const Tqe_BagEntry& e = qe_Role->Entry(list, i);
        const ItemRecord* r = RepairboxRecordOf(e.Code());
        if (!r || r->Attr3 != RepairKind + (list - 1)) continue;
        RepairEntry x;
        x.code = e.Code();
        x.amount = static_cast<uint16_t>(e.amount);
        x.durability = e.durability;
        x.name = r->Name.substr(0, 40);
        // A maximum of 0 shows 0 % and cannot be repaired.
        x.percent = r->FullDurability == 0 ? 0 : e.durability * 100 / r->FullDurability;
        x.quality = std::to_string(x.percent) + "％";
        Entries.push_back(std::move(x));
      }
    }
  }
  const int n = static_cast<int>(Entries.size());
  PageCount = n == 0 ? 1 : (n + 9) / 10;
  Page = 1;
  ShowPage();
}

void Tsov_RepairBox::ShowPage() {
  Rows.fill(-1);
  const int n = static_cast<int>(Entries.size());
  for (int i = 0; i < 10; ++i) {
    const int e = (Page - 1) * 10 + i;
    if (e < n) Rows[static_cast<size_t>(i)] = e;
  }
  MarkedCount = 0;
  for (const RepairEntry& e : Entries) MarkedCount += e.marked ? 1 : 0;
}

void Tsov_RepairBox::PrevPage() {
  Page = std::max(1, Page - 1);
  ShowPage();
}

void Tsov_RepairBox::NextPage() {
  Page = std::min(PageCount, Page + 1);
  ShowPage();
}

void Tsov_RepairBox::OnRowClick(int x, int y) {
  for (int i = 0; i < 10; ++i) {
    const int top = 100 + 27 * i;
    if (x < 100 || x > 390 || y < top || y > top + 27) continue;
    const int e = Rows[static_cast<size_t>(i)];
    if (e < 0) continue;
    RepairEntry& entry = Entries[static_cast<size_t>(e)];
    if (!entry.marked) {
      if (UsesLeft < MarkedCount + 1) return RepairboxNotice("修复数量已达上限");
      const ItemRecord* r = RepairboxRecordOf(entry.code);
      if (entry.percent >= 100 || !r || r->FullDurability == 0) return RepairboxNotice("此物品良率完整,无须修复");
    }
    entry.marked = entry.marked ? 0 : 1;
    ShowPage();
    return;
  }
}

void Tsov_RepairBox::MouseDown(uint8_t, int x, int y) { OnRowClick(x - Left, y - Top); }

void Tsov_RepairBox::SendRepair() {
  if (MarkedCount == 0) return;
  std::string body = Tqe_MsgSender::PackWord(ItemCode) + Tqe_MsgSender::PackWord(0);
  body += static_cast<char>(UsesLeft);
  for (const RepairEntry& e : Entries) {
    if (!e.marked) continue;
    body += Tqe_MsgSender::PackWord(e.code) + Tqe_MsgSender::PackWord(e.amount);
    body += static_cast<char>(e.durability);
  }
  if (qe_MsgSender) qe_MsgSender->SendKind9B(0x1D, body);
  Close();
}

void Tsov_RepairBox::Close() {
  if (Sov_RepairBox == this) Sov_RepairBox = nullptr;
  EndModalAndFreeLater(this);
}

void Tsov_RepairBox::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("market04"), Left + 100, Top + 100, true);
  static const char* const kHeads[] = {"↓点选", "物品", "良率", "状况"};
  static const int kHeadX[] = {95, 165, 288, 345};
  for (int i = 0; i < 4; ++i)
    UiText().DrawText(UiBackSurface(), 0, Left + kHeadX[i], Top + 80, true, kHeads[i], 12, 200, 0, 0xF800, 0);
  if (!Title.empty())
    UiText().DrawText(UiBackSurface(), 2, Left + (ItemCode >= 48030 && ItemCode <= 48032 ? 250 : 210), Top + 40, true,
                      Title, 12, 200, 0, TitleColour, 1);
  UiText().DrawText(UiBackSurface(), 0, Left + 400, Top + 50, true, "剩余使用次数:" + std::to_string(UsesLeft), 12,
                    200, 0, 0x07E0, 0);
  const int mark = UiPictures().IndexOfPicture("seaf75");
  for (int i = 0; i < 10; ++i) {
    const int e = Rows[static_cast<size_t>(i)];
    if (e < 0) continue;
    const RepairEntry& x = Entries[static_cast<size_t>(e)];
    const int y = Top + RowTop(i);
    UiText().DrawText(UiBackSurface(), 0, Left + 135, y, true, x.name, 12, 200, 0, 0xFFFF, 0);
    UiText().DrawText(UiBackSurface(), 0, Left + 288, y, true, x.quality, 12, 200, 0, 0xFFFF, 0);
    if (x.marked) UiDrawPicture(mark, Left + 105, y, true);
    const ItemRecord* r = RepairboxRecordOf(x.code);
    const auto [word, colour] = ConditionWord(x.durability, r ? r->FullDurability : 0);
    UiText().DrawText(UiBackSurface(), 0, Left + 332, y, true, word, 12, 200, 0, colour, 0);
  }
}

void Tsov_RepairBox::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (manager.ModalWindow != this) Open(ItemCode, UsesLeft);
  if (MouseInside(manager)) manager.SetHover(this);
  Tqe_Form::Update(manager);
}

void OpenRepairBox(uint16_t itemCode, uint8_t usesLeft) {
  if (Sov_RepairBox) return;
  Sov_RepairBox = new Tsov_RepairBox();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Sov_RepairBox);
  Sov_RepairBox->Open(itemCode, usesLeft);
  Sov_RepairBox->FillList();
}
