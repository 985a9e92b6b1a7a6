#include "features/service/Item_Exchange.h"

#include <algorithm>
#include <string>

#include "core/qe_notice.h"
#include "ui/qe_orderimage.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/hud/qe_ctrl_dispatch.h"

TItem_Exchange* qe_ItemExchange = nullptr;

namespace {

constexpr int kExchangeFont = 1;
constexpr int kBagLimit = 300;
const char* const kTabNames[7] = {"丹药", "道具", "原料", "秘笈", "活动", "其他", "装备"};
const char* const kConditionHints[5] = {"上线时数", "实战经验", "名声", "江湖历练", "完成某特定任务"};
// Result 0's "兑换成功" is the server's to post: the client has only queued the requests then.
const char* const kResults[3] = {"兑换成功", "条件不符，无法兑换", "空间或负重不足，无法兑换"};

void ExchangeText(int x, int y, const std::string& s, uint16_t colour, int lineHeight = 20, int wrap = 250,
                  int font = 0, bool opaque = false, uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, font, x, y, !opaque, s, lineHeight, wrap, back, colour, 0);
}

int64_t Weight(uint16_t code) { return ItemIndexOfCode(code) ? ItemRecordOfCode(code).Weight : 0; }

bool ConditionHolds(const ExchangeRecipeRecord::Condition& c) {
  const Tqe_Role& r = *qe_Role;
  switch (c.Kind) {
    case 1: {
      const int32_t units = CommandWorld().OnlineTimeUnits();
      return units >= 0 && uint64_t(uint32_t(units)) >= uint64_t{c.Value} * 48;
    }
    case 2: return r.combatExperience >= c.Value;
    case 3: return r.fame >= c.Value;
    case 4: return r.attribute68 >= c.Value;
    case 5: return c.Value == 0 || (c.Value <= 0xFFFF && r.FindList5Durability(static_cast<uint16_t>(c.Value)) != 0);
    default: return true;
  }
}

bool InRect(int x, int y, int left, int top, int right, int bottom) { return x >= left && x < right && y >= top && y < bottom; }

}  // namespace

std::vector<ExchangeRecipeRecord> ReadExchangeRecipes(std::string_view data) {
  std::vector<ExchangeRecipeRecord> out;
  plat::ByteReader in(data);
  in.U16();
  const uint16_t count = in.U16();
  if (in.Failed()) {
    if (!data.empty()) WriteWarningLog("dat\\Exchange.dat has no header");
    return out;
  }
  const size_t whole = std::min<size_t>(count, in.Remaining() / ExchangeRecipeRecord::kSize);
  out.reserve(whole);
  for (size_t i = 0; i < whole; ++i) {
    ExchangeRecipeRecord r;
    r.Id = in.U16();
    r.Tab = in.U8();
    for (auto& c : r.Conditions) {
      c.Kind = in.U8();
      c.Value = in.U32();
    }
    r.Product = in.U16();
    r.ProductCount = in.U8();
    for (auto& m : r.Materials) {
      m.Code = in.U16();
      m.Count = in.U8();
    }
    r.Money = in.U32();
    out.push_back(r);
  }
  if (whole < count)
    WriteWarningLog("dat\\Exchange.dat is short: " + std::to_string(whole) + " of " + std::to_string(count) + " recipes read");
  return out;
}

bool MeetsExchangeRequirements(const ExchangeRecipeRecord& recipe) {
  if (!qe_Role) return false;
  for (const auto& c : recipe.Conditions)
    if (!ConditionHolds(c)) return false;
  for (const auto& m : recipe.Materials)
    if (m.Code != 0 && qe_Role->CheckItemCount(m.Code, 1, m.Count)) return false;
  return qe_Role->money >= recipe.Money;
}

int CheckExchange(const ExchangeRecipeRecord& recipe, int n) {
  if (!qe_Role) return 1;
  const Tqe_Role& r = *qe_Role;
  int64_t materialWeight = 0, materialUnits = 0;
  for (const auto& m : recipe.Materials) {
    if (m.Code == 0) continue;
    const int64_t need = int64_t{m.Count} * n;
    if (!r.CheckItemCountOfDurability(m.Code, 0, true, static_cast<int>(need))) return 1;
    materialWeight += Weight(m.Code) * need;
    materialUnits += need;
  }
  if (r.money < uint64_t{recipe.Money} * uint64_t(n)) return 1;
  const int64_t productUnits = int64_t{recipe.ProductCount} * n;
  if (r.GetCurrentLoad() - materialWeight + Weight(recipe.Product) * productUnits > r.GetMaxLoad()) return 2;
  if (r.CountOccupiedEntries(false) - materialUnits + productUnits > kBagLimit) return 2;
  return 0;
}

TItem_Exchange::TItem_Exchange() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("cser_3");
  auto* close = PlacePictured(new Tqe_Button(this), 534, 0, 16, 16, "cls002");
  close->OnClick = [] { Close(); };
  for (int r = 0; r < kRows; ++r) {
    for (int k = 0; k < 4; ++k) {
      auto* image = new Tqe_OrderImage(this);
      image->SetBounds(22 + 60 * k, 107 + 100 * r, 36, 36);
      image->Enabled = 1;
      MaterialImages[r][k] = image;
    }
    auto* product = new Tqe_OrderImage(this);
    product->SetBounds(110, 107 + 100 * r, 36, 36);
    product->Enabled = 1;
    ProductImages[r] = product;
    auto* button = PlacePictured(new Tqe_Button(this), 400, 120 + 100 * r, 48, 20, "yes001");
    button->FontColor = 0xFFE0;
    button->Tag = r;
    button->OnClick = [this, r] { AskExchange(r); };
    ExchangeButtons[r] = button;
  }
  ScrollBar = new TVor_ScrollBar(this);
  ScrollBar->SetBounds(534, 60, 25, 325);
  ScrollBar->SetUpButtonPicture("scr001");
  ScrollBar->SetUpButtonBounds(534, 60, 18, 20);
  ScrollBar->SetDownButtonPicture("scr002");
  ScrollBar->SetDownButtonBounds(534, 365, 18, 20);
  ScrollBar->SetThumbBounds(534, 83, 18, 20);
  ScrollBar->SetThumbPicture("scr003");
  ScrollBar->SetTrackPicture("");
  ScrollBar->PixelsPerLine = 100;
  ScrollBar->PageLines = 1;
  Visible = 0;
  Enabled = 1;
  LoadRecipes();
}

TItem_Exchange::~TItem_Exchange() {
  if (qe_ItemExchange == this) qe_ItemExchange = nullptr;
}

void TItem_Exchange::Open() {
  // A new window each time; the one still open goes first so that one global names one window.
  if (qe_ItemExchange) DropGlobalWindow(qe_ItemExchange);
  qe_ItemExchange = new TItem_Exchange();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ItemExchange);
  qe_ItemExchange->Show();
}

void TItem_Exchange::Show() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
  HideRowWidgets();
  FirstRow = -1;
}

void TItem_Exchange::Close() { DropGlobalWindowLater(qe_ItemExchange); }

void TItem_Exchange::LoadRecipes() {
  Recipes.clear();
  std::string bytes;
  if (auto path = ResolveDataFile("dat\\Exchange.dat"); path && plat::ReadWholeFile(*path, bytes)) Recipes = ReadExchangeRecipes(bytes);
  FilterRecipes();
}

void TItem_Exchange::FilterRecipes() {
  Shown.clear();
  for (const ExchangeRecipeRecord& r : Recipes) {
    if (r.Tab != Tab) continue;
    if (AutoFilter && !MeetsExchangeRequirements(r)) continue;
    Shown.push_back(&r);
  }
  ScrollBar->SetLineCount(std::max<int32_t>(static_cast<int32_t>(Shown.size()) - 1, 0));  // an empty list has none
  LayoutRows();
}

void TItem_Exchange::HideRowWidgets() {
  for (int r = 0; r < kRows; ++r) {
    for (auto* image : MaterialImages[r]) image->Visible = 0;
    ProductImages[r]->Visible = 0;
    ExchangeButtons[r]->Visible = 0;
  }
}

void TItem_Exchange::LayoutRows() {
  if (!Visible) return;
  HideRowWidgets();
  const int first = std::max(FirstRow, 0);
  for (int r = 0; r < kRows && first + r < static_cast<int>(Shown.size()); ++r) {
    const ExchangeRecipeRecord& recipe = *Shown[static_cast<size_t>(first + r)];
    int m = 0;
    for (int k = 0; k < 4; ++k) {
      const auto& mat = recipe.Materials[static_cast<size_t>(k)];
      if (mat.Code == 0) continue;
      Tqe_OrderImage* image = MaterialImages[r][static_cast<size_t>(k)];
      image->SetItem(mat.Code);
      image->SetBounds(22 + 60 * k, 107 + 100 * r, 36, 36);
      image->Visible = 1;
      ++m;
    }
    ProductImages[r]->SetItem(recipe.Product);
    ProductImages[r]->SetBounds(55 * (m + 2), 107 + 100 * r, 36, 36);
    ProductImages[r]->Visible = 1;
    ExchangeButtons[r]->Visible = MeetsExchangeRequirements(recipe) ? 1 : 0;
  }
}

void TItem_Exchange::AskExchange(int row) {
  const size_t index = static_cast<size_t>(std::max(FirstRow, 0) + row);
  if (!qe_TextInputForm || row < 0 || index >= Shown.size()) return;
  // The answer exchanges the recipe of the row as it was when asked.
  const ExchangeRecipeRecord recipe = *Shown[index];
  qe_TextInputForm->AskNumberValued(row, "  请输入欲兑换数量         1..99", 1, 99, [recipe](bool ok, int n, int32_t) {
    if (!ok || n < 1 || !qe_ItemExchange) return;
    qe_ItemExchange->Exchange(recipe, std::min(n, 99));
  });
}

void TItem_Exchange::Exchange(const ExchangeRecipeRecord& recipe, int n) {
  const int result = CheckExchange(recipe, n);
  if (result != 0) return GameNotice(kResults[result], 0);
  // Queued only: the server performs the exchange and reports its success itself.
  if (!qe_MsgSender) return;
  const std::string m = plat::ByteWriter().U8(0x96).U8(0x0F).U16(recipe.Id).Take();
  for (int i = 0; i < n; ++i) qe_MsgSender->SendQueued(m);
}

void TItem_Exchange::Paint() {
  const int w = Width, h = Height;
  UiDrawPicturePart(Picture, 214, Top, {0, 0, w - 62, h}, false);
  UiDrawPicturePart(Picture, Left, Top + 55, {0, 0, w - 69, h - 50}, false);
  UiDrawPicturePart(Picture, 221, Top + 62, {7, 7, w - 62, h - 50}, false);
  UiDrawPicturePart(Picture, Left, Top, {0, 0, w - 69, h - 57}, false);
  if (AutoFilter) ExchangeText(Left + 20, Top + 12, "自动筛选", 0x0540, 30, 250, 0, true, 0xFFE0);
  else ExchangeText(Left + 20, Top + 12, "自动筛选", 0xFFFF, 30);
  ExchangeText(Left + 232, Top + 12, "兑换介面", 0xFC00, 20, 250, kExchangeFont);
  for (int i = 1; i <= 7; ++i) {
    if (i == Tab) ExchangeText(Left + 65 * i, Top + 45, kTabNames[i - 1], 0xFFE0, 30, 52, kExchangeFont, true, 0xF800);
    else ExchangeText(Left + 65 * i, Top + 45, kTabNames[i - 1], 0xFFE0, 30, 52, kExchangeFont);
  }
  if (ScrollBar->TopLine != FirstRow) {
    FirstRow = ScrollBar->TopLine;
    LayoutRows();
  }
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  const int first = std::max(FirstRow, 0);
  for (int r = 0; r < kRows && first + r < static_cast<int>(Shown.size()); ++r) {
    const ExchangeRecipeRecord& recipe = *Shown[static_cast<size_t>(first + r)];
    const int y0 = Top + 100 * r;
    ExchangeText(Left + 30, y0 + 85, "需求条件", 0xFFFF);
    int m = 0;
    for (int j = 0; j < 4; ++j) {
      if (!MaterialImages[r][static_cast<size_t>(j)]->Visible) continue;
      const auto& mat = recipe.Materials[static_cast<size_t>(j)];
      ExchangeText(Left + 70 + 60 * j, y0 + 120, "+", 0xFC00, 20, 250, kExchangeFont);
      const int held = qe_Role ? qe_Role->CountFreeBagEntries(mat.Code) : 0;
      ExchangeText(Left + 30 + 60 * j, y0 + 150, std::to_string(held) + "/" + std::to_string(mat.Count),
                   held >= mat.Count ? 0x001F : 0xF800, 20, 250, 0, true, 0xFFE0);
      ++m;
    }
    UiItems().DrawIcon(UiBackSurface(), Left + 30 + 60 * m, y0 + 115, 33090, 0, true);
    ExchangeText(Left + 70 + 60 * m, y0 + 120, "=", 0xFC00, 20, 250, kExchangeFont);
    ExchangeText(Left + 30 + 60 * m, y0 + 150, std::to_string(recipe.Money), money >= recipe.Money ? 0x001F : 0xF800, 20,
                 250, 0, true, 0xFFE0);
    ExchangeText(Left + 50 + 60 * (m + 1), y0 + 150, "X" + std::to_string(recipe.ProductCount), 0x001F, 20, 250, 0, true,
                 0xFFE0);
  }
  if (Shown.empty()) ExchangeText(Left + 232, Top + 100, "无兑换品项", 0x001F, 20, 250, kExchangeFont, true, 0xFFE0);
}

void TItem_Exchange::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX - Left, my = manager.MouseY - Top;
  if (InRect(mx, my, 20, 12, 95, 27)) ExchangeText(Left + 95, Top + 12, "自动筛选可兑换物品", 0xFFFF, 20, 250, 0, true, 0x001F);
  const int first = std::max(FirstRow, 0);
  for (int r = 0; r < kRows && first + r < static_cast<int>(Shown.size()); ++r) {
    const ExchangeRecipeRecord& recipe = *Shown[static_cast<size_t>(first + r)];
    const int y0 = 100 * r;
    for (int j = 0; j < 4; ++j)
      if (MaterialImages[r][static_cast<size_t>(j)]->Visible && InRect(mx, my, 30 + 60 * j, 150 + y0, 66 + 60 * j, 165 + y0))
        ExchangeText(Left + 30 + 60 * j, Top + 170 + y0, "拥有数量/需求数量", 0xFFFF, 20, 250, 0, true, 0x001F);
    if (InRect(mx, my, 30, 85 + y0, 95, 105 + y0)) {
      std::string text;
      for (size_t k = 0; k < 5; ++k) {
        const auto& c = recipe.Conditions[k];
        if (c.Kind < 1 || c.Kind > 5) continue;
        if (!text.empty()) text += "_";
        text += c.Kind == 5 || k == 4 ? std::string(kConditionHints[k]) : kConditionHints[k] + std::to_string(c.Value);
      }
      ExchangeText(Left + 105, Top + 85 + y0, text, 0xFFFF, 20, 400, 0, true, 0x001F);
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TItem_Exchange::MouseDown(uint8_t, int x, int y) {
  const int mx = x - Left, my = y - Top;
  for (int i = 1; i <= 7; ++i)
    if (InRect(mx, my, 65 * i, 45, 65 * i + 52, 75)) {
      Tab = i;
      ScrollBar->ResetPosition();
      FirstRow = 0;
    }
  if (InRect(mx, my, 20, 12, 95, 27)) AutoFilter = !AutoFilter;
  FilterRecipes();
}
