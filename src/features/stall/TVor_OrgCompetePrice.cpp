#include "features/stall/TVor_OrgCompetePrice.h"

#include <algorithm>

#include "features/stall/TVor_ItemForm.h"
#include "features/stall/qe_stall.h"
#include "features/trade/ZQW_Bank.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TVor_OrgCompetePrice* qe_OrgCompetePrice = nullptr;

namespace {

void BidWarn(uint8_t sub, const char* what) {
  WriteWarningLog("kind 180 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

}  // namespace

std::string BaseName(int base) {
  static const char* const kNames[8] = {"破军城", "贪狼城", "天魁城", "艮山城", "巽风城", "光明顶", "大燕城", "五毒城"};
  return base >= 1 && base <= 8 ? kNames[base - 1] : std::string();
}

TVor_OrgCompetePrice::TVor_OrgCompetePrice() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("alf001");
  PlacePictured(new Tqe_Button(this), 555, 27, 16, 16, "cls002")->OnClick = [] { CloseOrgCompetePrice(); };
  PlacePictured(new Tqe_Button(this), 519, 87, 12, 12, "scr007")->OnClick = [this] { Scroll(-1); };
  PlacePictured(new Tqe_Button(this), 519, 316, 12, 12, "scr008")->OnClick = [this] { Scroll(1); };
  Visible = 0;
  Enabled = 1;
}

TVor_OrgCompetePrice::~TVor_OrgCompetePrice() {
  if (qe_OrgCompetePrice == this) qe_OrgCompetePrice = nullptr;
}

void TVor_OrgCompetePrice::Fill(int base, const std::vector<std::pair<std::string, int64_t>>& entries) {
  Title = "「" + BaseName(base) + "」" + "竞标情况";
  Rows.clear();
  Prices.clear();
  for (size_t k = 0; k < entries.size(); ++k) {
    Rows.push_back(std::to_string(k + 1) + "_" + entries[k].first);
    Prices.push_back(std::to_string(entries[k].second));
  }
  TopRow = 0;
  Selected = -1;
  ShowModalWindow(this);
}

void TVor_OrgCompetePrice::Scroll(int delta) {
  const int n = static_cast<int>(Rows.size()) - kRows;
  if (n <= 0) return;
  if (delta < 0 && TopRow >= 1) --TopRow;
  if (delta > 0 && TopRow < n) ++TopRow;
}

int TVor_OrgCompetePrice::RowAt(int x, int y) const {
  const int visible = std::min<int>(kRows, static_cast<int>(Rows.size()));
  for (int i = 0; i < visible; ++i)
    if (x >= Left + 80 && x <= Left + 504 && y >= Top + 110 + 20 * i && y <= Top + 126 + 20 * i) return i;
  return -1;
}

void TVor_OrgCompetePrice::MouseDown(uint8_t, int x, int y) {
  if (const int i = RowAt(x, y); i >= 0) Selected = TopRow + i;
}

void TVor_OrgCompetePrice::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 1, Left + 180, Top + 41, true, Title, 24, 400, 0, 0xFFE0, 0);
  UiText().DrawText(view, 0, Left + 80, Top + 90, true, "---------组织名称---------", 20, 300, 0, 0xFFE0, 0);
  UiText().DrawText(view, 0, Left + 312, Top + 90, true, "---------竞标价---------", 20, 300, 0, 0xFFE0, 0);
}

void TVor_OrgCompetePrice::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int hovered = RowAt(manager.MouseX, manager.MouseY);
    const int visible = std::min<int>(kRows, static_cast<int>(Rows.size()));
    for (int i = 0; i < visible && TopRow + i < static_cast<int>(Rows.size()); ++i) {
      const size_t row = static_cast<size_t>(TopRow + i);
      const bool over = i == hovered;
      const uint16_t back = over ? 0xF800 : 0, fore = over || static_cast<int>(row) == Selected ? 0xFFE0 : 0xFFFF;
      const int y = Top + 110 + 20 * i;
      UiText().DrawText(view, 0, Left + 80, y, !over, Rows[row], 20, 230, back, fore, 0);
      UiText().DrawText(view, 0, Left + 488 - 8 * static_cast<int>(Prices[row].size()), y, !over, Prices[row], 20, 200,
                        back, fore, 0);
    }
  }
  UpdateChildren(manager);
}

void CloseOrgCompetePrice() {
  TVor_OrgCompetePrice* w = qe_OrgCompetePrice;
  if (!w) return;
  qe_OrgCompetePrice = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

void HandleCabinetResult(uint8_t sub) {
  if (sub == 12) return StallNotice("您已经成功提出");
  // The cabinet took the item the bank handle holds for storing.
  if (!qe_BankHandle) return;
  const TBankPiece piece = qe_BankHandle->FeeQuery;
  StallNotice(StallCutText("您已经成功存入" + StallItemName(piece.code), 78));
  if (qe_Role && piece.code != 0) qe_Role->RemoveBagItem(piece.code, piece.amount, 0, piece.variant);
}

bool HandleBaseBidding(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 4) return HandleBaseDonation(body.substr(1)), true;
  if (sub == 11 || sub == 12) return HandleCabinetResult(sub), true;
  if (sub < 1 || sub > 3) return false;
  TMsgBody in(body, 1);
  const uint8_t base = in.U8();
  if (base < 1 || base > 8) return BidWarn(sub, "base outside 1..8"), true;
  if (sub == 1) {
    if (qe_OrgCompetePrice) return true;
    std::vector<std::pair<std::string, int64_t>> entries;
    // A cut entry ends the list: the entries before it are shown.
    while (in.Remaining() > 0) {
      if (in.Remaining() < 1u + in.PeekU8() + 8u) {
        BidWarn(sub, "an entry cut short");
        break;
      }
      std::string name = in.Text8();
      entries.emplace_back(std::move(name), in.I64());
    }
    qe_OrgCompetePrice = new TVor_OrgCompetePrice();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_OrgCompetePrice);
    qe_OrgCompetePrice->Fill(base, entries);
    return true;
  }
  if (sub == 2) {
    const uint8_t result = in.U8();
    const int64_t highest = in.I64();
    StallNotice("竞标「" + BaseName(base) + "」" + (result == 1 ? "成功" : "失败") + "，目前最高标价：" + std::to_string(highest));
    return true;
  }
  const int64_t refund = in.I64();
  StallNotice("组织竞标「" + BaseName(base) + "」" + "被取代，退回标价钱：" + std::to_string(refund));
  return true;
}
