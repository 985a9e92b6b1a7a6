#include "features/contest/qe_prizeform.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "text/qe_chinesetype.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"
#include "world/qe_specialequip.h"

Tqe_PrizeForm* qe_PrizeForm = nullptr;

const std::array<std::array<uint16_t, 30>, 3>& ContestPrizeTable = GlowEquipmentTable;

bool IsContestPrizeItem(uint16_t code) { return IsGlowEquipment(code); }

// ---- the window

Tqe_PrizeForm::Tqe_PrizeForm() {
  SetBounds(140, 60, 511, 413);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "gif001s" : "gif001");
  auto place = [](Tqe_PrizeImage* image, int x, int y) {
    image->SetBounds(x, y, 36, 36);
    image->Visible = 1;
    image->Enabled = 1;
    image->OnDrop = [](Tqe_GrBasic* source, Tqe_GrBasic* target) { Tqe_PrizeForm::SwapPictures(source, target); };
    image->SetItem(0);
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 6; ++c) {
      Pool[static_cast<size_t>(6 * r + c)] = new Tqe_PrizeImage(this);
      place(Pool[static_cast<size_t>(6 * r + c)], 128 + 40 * c, 91 + 40 * r);
    }
  for (int i = 0; i < 3; ++i) {
    Order[static_cast<size_t>(i)] = new Tqe_OrderImage(this);
    place(Order[static_cast<size_t>(i)], 118 + 40 * i, 275);
  }
  OkButton = PlacePictured(new Tqe_Button(this), 102, 337, 97, 30, "gif002");
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_ModalButton(this), 316, 337, 97, 30, "gif003");
  PlacePictured(new Tqe_Button(this), 373, 91, 16, 18, "gif004");
  PlacePictured(new Tqe_Button(this), 373, 192, 16, 18, "gif005");
  auto* thumb = PlacePictured(new Tqe_ScrollButton(this), 369, 115, 24, 20, "scr003");
  thumb->Axis = 1;
  thumb->SetMinPos(115);
  thumb->SetMaxPos(115);
  Visible = 0;
  Enabled = 1;
}

Tqe_PrizeForm::~Tqe_PrizeForm() {
  if (qe_PrizeForm == this) qe_PrizeForm = nullptr;
}

void Tqe_PrizeForm::Clear() {
  for (Tqe_PrizeImage* p : Pool) p->SetItem(0);
  for (Tqe_OrderImage* p : Order) p->SetItem(0);
}

void Tqe_PrizeForm::Fill(int count, const std::vector<uint16_t>& codes, int place) {
  if (place < 1 || place > 3) return;
  const std::array<uint16_t, 30>& row = ContestPrizeTable[static_cast<size_t>(place - 1)];
  if (count == 0) {
    for (size_t i = 0; i < 3; ++i) Order[i]->SetItem(row[i]);
    for (size_t i = 0; i < 12; ++i) Pool[i]->SetItem(row[3 + i]);
    return;
  }
  std::array<bool, 15> used{};
  size_t slot = 0;
  for (int k = 0; k < count && k < static_cast<int>(codes.size()); ++k) {
    const uint16_t code = codes[static_cast<size_t>(k)];
    const auto at = std::find(row.begin(), row.begin() + 15, code);
    if (code == 0 || at == row.begin() + 15) continue;
    const size_t entry = static_cast<size_t>(at - row.begin());
    if (used[entry] || slot >= Order.size()) continue;  // a fourth match has no slot: it stays in the pool
    Order[slot++]->SetItem(code);
    used[entry] = true;
  }
  size_t cell = 0;
  for (size_t e = 0; e < 15 && cell < Pool.size(); ++e)
    if (row[e] != 0 && !used[e]) Pool[cell++]->SetItem(row[e]);
}

void Tqe_PrizeForm::Confirm() {
  for (const Tqe_OrderImage* p : Order)
    if (p->Blank) return GameNotice("请设定前三顺位奖品", 0);
  plat::ByteWriter w;
  for (const Tqe_OrderImage* p : Order) w.U16(p->ItemCode);
  if (qe_MsgSender) qe_MsgSender->SendKind9B(6, w.Take());
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
}

void Tqe_PrizeForm::SwapPictures(Tqe_GrBasic* source, Tqe_GrBasic* target) {
  auto* a = dynamic_cast<Tqe_PrizeImage*>(source);
  auto* b = dynamic_cast<Tqe_PrizeImage*>(target);
  if (!a || !b || a == b) return;
  std::swap(a->ItemCode, b->ItemCode);
  std::swap(a->Picture, b->Picture);
  std::swap(a->Blank, b->Blank);
}

void Tqe_PrizeForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tqe_PrizeForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void HandlePrizeOffer(std::string_view data) {
  TMsgBody in(data);
  const uint8_t place = in.U8(), status = in.U8();
  if (status == 9) return GameNotice("选择奖品之时限已过", 0);
  if (status == 10) return GameNotice("你不是前三名", 0);
  std::vector<uint16_t> codes;
  while (in.Remaining() >= 2 && codes.size() < 8) codes.push_back(in.U16());
  if (in.Remaining() > 0) WriteWarningLog("prize offer: bytes after the eighth code or half a code; ignored");
  if (!qe_PrizeForm) {
    qe_PrizeForm = new Tqe_PrizeForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PrizeForm);
  }
  qe_PrizeForm->Clear();
  qe_PrizeForm->Fill(static_cast<int>(codes.size()), codes, place);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_PrizeForm);
  else qe_PrizeForm->Visible = 1;
}

void FreePrizeForm() {
  if (qe_PrizeForm) DropGlobalWindow(qe_PrizeForm);
}
