#include "features/service/Bix_store.h"

#include <algorithm>
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/qe_bix.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_players.h"

TBix_store* qe_BixStore = nullptr;

namespace {

constexpr int kSeriesPerPage = 4, kItemsPerPage = 10, kBarsPerPage = 7;
const char* const kAttributeNames[7] = {"臂力", "胆识", "悟性", "福缘", "定力", "机敏", "根骨"};
struct TMembership {
  const char* Name;
  uint16_t Colour;
};
const TMembership kMemberships[8] = {{"黄金", 0xFE04},     {"白金", 0xC618},     {"翡翠", 0x07E0},
                                     {"蓝宝", 0x07FF},     {"红宝", 0xF800},     {"紫钻一星", 0xF81F},
                                     {"紫钻二星", 0xF81F}, {"紫钻三星", 0xF81F}};

void MallText(int x, int y, const std::string& s, uint16_t colour, int wrap = 200) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, 0, x, y, true, s, 20, wrap, 0, colour, 0);
}

const ItemRecord* RecordOf(uint16_t code) { return code && ItemIndexOfCode(code) ? &ItemRecordOfCode(code) : nullptr; }
int UnitWeight(uint16_t code) { return RecordOf(code) ? RecordOf(code)->Weight : 0; }
uint8_t VariantOf(uint16_t code) { return RecordOf(code) ? RecordOf(code)->FullDurability : 0; }

uint8_t Clamp255(size_t n) { return static_cast<uint8_t>(std::min<size_t>(n, 255)); }
uint8_t LastPage(size_t count, size_t perPage) { return Clamp255(count == 0 ? 0 : (std::min<size_t>(count, 255) - 1) / perPage); }

std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> out(1);
  for (char c : line) {
    if (c == '\t') out.emplace_back();
    else out.back() += c;
  }
  return out;
}

// The list index of the coupon in bag list 3; -1 when none is held free.
int CouponSlot() {
  if (!qe_Role) return -1;
  for (int i = 0; i < qe_Role->listLength[2]; ++i) {
    const Tqe_BagEntry& e = qe_Role->bag[2][static_cast<size_t>(i)];
    if (e.Code() == TBix_store::kCoupon && e.State() == 0) return i;
  }
  return -1;
}

}  // namespace

std::vector<TBix_Bulletin> ReadMallBulletin(std::string_view text) {
  std::vector<TBix_Bulletin> out;
  bool started = false;
  size_t counter = 0;
  TBix_Bulletin* current = nullptr;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.find("公告项目") != std::string::npos) {
      started = true;
      counter = 0;
      current = nullptr;
      continue;
    }
    if (!started) continue;
    const std::vector<std::string> f = SplitTabs(line);
    if (!f[0].empty()) {
      if (counter < out.size()) out[counter] = TBix_Bulletin{};
      else out.emplace_back();
      current = &out[counter++];
      current->Title = CutGbkText(f.size() > 1 ? f[1] : std::string(), TBix_Bulletin::kTitleBytes);
    }
    if (!current || f.size() < 3) continue;
    std::string body = f[2];
    while (!body.empty()) {
      std::string part = CutGbkText(body, TBix_Bulletin::kLineBytes);
      if (part.empty()) part = body.substr(0, 1);  // a lone lead byte at the end
      current->Lines.push_back(part);
      body.erase(0, part.size());
    }
  }
  return out;
}

std::string MallPurchasePairs(std::vector<TMallCartEntry>& cart) {
  plat::ByteWriter w;
  for (size_t i = 0; i < cart.size(); ++i) {
    const uint16_t code = cart[i].Code;
    if (code == 0) continue;
    uint16_t count = 0;
    for (size_t j = i; j < cart.size(); ++j)
      if (cart[j].Code == code) {
        ++count;
        cart[j].Code = 0;
      }
    w.U16(code).U16(count);
  }
  return w.Take();
}

TBix_store::TBix_store() {
  SetBounds(0, 0, 800, 600);
  Picture = UiPictures().IndexOfPicture("BixF001");
  auto* close = PlacePictured(new Tqe_Button(this), 771, 12, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { Close(); };
  PlacePictured(new Tqe_Button(this), 22, 377, 102, 28, "BixB001")->OnClick = [this] { Checkout(); };
  PlacePictured(new Tqe_Button(this), 155, 377, 102, 28, "BixB002")->OnClick = [this] { ClearCart(); };
  for (int i = 0; i < 5; ++i) {
    auto* tab = PlacePictured(new TBix_TabButton(this), 309 + 93 * i, 78, 74, 23, "BixB00" + std::to_string(i + 3));
    tab->Id = i;
    tab->OnPress = [this](int id) { SelectBracket(id); };
    BracketTabs[static_cast<size_t>(i)] = tab;
  }
  for (int k = 1; k <= 4; ++k) {
    auto* tab = new TBix_StrBtn(this);
    tab->SetBounds(232 + 100 * k, 118, 100, 20);
    tab->Number = static_cast<uint16_t>(k);
    tab->Visible = 1;
    tab->Enabled = 1;
    tab->OnPress = [this](int id) { SelectSeries(id); };
    SeriesTabs[static_cast<size_t>(k - 1)] = tab;
  }
  SeriesLeft = PlacePictured(new Tqe_Button(this), 313, 118, 20, 18, "BixB010L");
  SeriesLeft->OnClick = [this] { MoveSeriesPage(-1); };
  SeriesRight = PlacePictured(new Tqe_Button(this), 733, 118, 20, 18, "BixB010R");
  SeriesRight->OnClick = [this] { MoveSeriesPage(1); };
  PlacePictured(new Tqe_Button(this), 444, 539, 20, 18, "BixB010L")->OnClick = [this] { MoveItemPage(-1); };
  PlacePictured(new Tqe_Button(this), 494, 539, 20, 18, "BixB010R")->OnClick = [this] { MoveItemPage(1); };
  for (int l = 0; l < kItemsPerPage; ++l) {
    const int c = l / 5, r = l % 5;
    auto* picture = new TBix_ItemImage(this);
    picture->SetBounds(329 + 170 * c, 180 + 74 * r, 40, 40);
    picture->Enabled = 1;
    ItemPictures[static_cast<size_t>(l)] = picture;
    auto* add = PlacePictured(new TBix_AddButton(this), 379 + 170 * c, 200 + 74 * r, 86, 18, "BixB008");
    add->Id = l;
    add->OnPress = [this](int id) { AskAmount(id); };
    add->Visible = 0;
    AddButtons[static_cast<size_t>(l)] = add;
  }
  const int bar = UiPictures().IndexOfPicture("BixF004");
  for (int m = 0; m < kBarsPerPage; ++m) {
    auto* b = new TBix_ShowBar(this, bar);
    b->SetBounds(314, 159 + 48 * m, 331, 43);
    b->Number = static_cast<uint16_t>(m);
    b->Visible = 1;
    b->Enabled = 1;
    b->OnPress = [this](int id) { ShowBulletin(id); };
    BulletinBars[static_cast<size_t>(m)] = b;
  }
  for (int j = 0; j < 4; ++j)
    for (int k = 0; k < 5; ++k) {
      auto* cell = new TBix_ItemImage(this);
      cell->SetBounds(28 + 40 * k, 417 + 40 * j, 42, 42);
      cell->Id = 5 * j + k + 1;
      cell->Visible = 1;
      cell->Enabled = 1;
      cell->SetItem(0, 0, 0, 0, 2);
      cell->OnPress = [this](int id, int) { RemoveFromCart(id); };
      CartCells[static_cast<size_t>(5 * j + k)] = cell;
    }
  for (int i = 0; i < 3; ++i) {
    auto* f = new TBix_ItemImage(this);
    f->SetBounds(712, 215 + 50 * i, 40, 40);
    f->Visible = 1;
    f->Enabled = 1;
    FeaturedPictures[static_cast<size_t>(i)] = f;
  }
  CartScroll = new TBix_Scroll(this, 1);
  CartScroll->UpButton->SetBounds(232, 417, 20, 18);
  CartScroll->UpButton->Picture = UiPictures().IndexOfPicture("BixB009U");
  CartScroll->DownButton->SetBounds(232, 556, 20, 18);
  CartScroll->DownButton->Picture = UiPictures().IndexOfPicture("BixB009D");
  CartScroll->Thumb->SetBounds(228, 437, 24, 119);
  CartScroll->Thumb->Picture = UiPictures().IndexOfPicture("Scr003");
  CartScroll->Thumb->MinPos = 440;
  CartScroll->Thumb->MaxPos = 532;
  for (Tqe_GrBasic* w : {static_cast<Tqe_GrBasic*>(CartScroll->UpButton), static_cast<Tqe_GrBasic*>(CartScroll->DownButton),
                         static_cast<Tqe_GrBasic*>(CartScroll->Thumb)}) {
    w->Visible = 1;
    w->Enabled = 1;
  }
  CartScroll->SetPageSize(1);
  CartScroll->OnChange = [this] {
    CartFirstRow = CartScroll->Position;
    ShowCart();
  };
  Visible = 0;
  Enabled = 1;
}

TBix_store::~TBix_store() {
  delete CartScroll;
  if (qe_BixStore == this) qe_BixStore = nullptr;
}

void TBix_store::OpenFromCatalogue() {
  if (!qe_BixStore) {
    qe_BixStore = new TBix_store();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixStore);
    qe_BixStore->BuildPages();
  } else if (!qe_BixStore->LaidOut) {
    qe_BixStore->BuildPages();  // a mall made before any catalogue takes the first one that comes
  }
  qe_BixStore->Open();
}

void TBix_store::OpenMall() {
  if (!qe_BixStore) {
    qe_BixStore = new TBix_store();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixStore);
  }
  qe_BixStore->Open();
}

void TBix_store::Open() {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x31\x77", 2));
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetModal(true, this);
    qe_MenuHandler->SetFocus(this);
  } else {
    Visible = 1;
  }
  Refresh();
}

void TBix_store::Close() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    Visible = 0;
  }
}

void TBix_store::Refresh() {
  Bracket = 1;
  SelectBracket(0);
  CartScroll->Position = 0;
  for (size_t i = 0; i < 3; ++i) FeaturedPictures[i]->SetItem(MallFeaturedItems[i], 0, VariantOf(MallFeaturedItems[i]), 0, 0);
  CurrentLoad = qe_Role ? qe_Role->GetCurrentLoad() : 0;
  ClearCart();
}

void TBix_store::BuildPages() {
  LaidOut = false;
  Pages.clear();
  if (MallBrackets.empty()) {
    TBix_Bracket empty;
    empty.Series.push_back(TBix_Series{std::string(), {MallGoods{}}});
    MallBrackets.push_back(empty);
    Pages.push_back(TMallPages{0, 1, {0}, {1}});  // the bulletin
    Pages.push_back(TMallPages{0, 1, {0}, {1}});
    MallBulletins.assign(1, TBix_Bulletin{std::string(), {std::string()}});
    return;
  }
  Pages.emplace_back();  // the bulletin's entry, filled below
  for (const TBix_Bracket& b : MallBrackets) {
    TMallPages p;
    p.SeriesCount = Clamp255(b.Series.size());
    p.LastSeriesPage = LastPage(b.Series.size(), kSeriesPerPage);
    for (size_t s = 0; s < p.SeriesCount; ++s) {
      p.ItemCount.push_back(Clamp255(b.Series[s].Goods.size()));
      p.LastItemPage.push_back(LastPage(b.Series[s].Goods.size(), kItemsPerPage));
    }
    Pages.push_back(std::move(p));
  }
  LoadBulletin();
  Pages[0].SeriesCount = 1;
  Pages[0].LastItemPage = {LastPage(MallBulletins.size(), kBarsPerPage)};
  Pages[0].ItemCount = {Clamp255(MallBulletins.size())};
  LaidOut = true;
}

void TBix_store::LoadBulletin() {
  auto path = ResolveDataFile("dat\\BixBulletin.dat");
  std::string text;
  if (!path || !plat::ReadWholeFile(*path, text)) return;
  MallBulletins = ReadMallBulletin(text);
}

const TBix_Series* TBix_store::CurrentSeries() const {
  if (Bracket < 1 || static_cast<size_t>(Bracket) > MallBrackets.size()) return nullptr;
  const TBix_Bracket& b = MallBrackets[static_cast<size_t>(Bracket - 1)];
  if (Series < 1 || static_cast<size_t>(Series) > b.Series.size()) return nullptr;
  return &b.Series[static_cast<size_t>(Series - 1)];
}

void TBix_store::SelectBracket(int tab) {
  if (tab == Bracket) return;
  if (!LaidOut) tab = 0;
  Series = 1;
  ItemPage = 0;
  for (size_t i = 0; i < BracketTabs.size(); ++i) BracketTabs[i]->SetSelected(static_cast<int>(i) == tab);
  if (static_cast<size_t>(tab) >= Pages.size()) {
    for (size_t i = 0; i < BracketTabs.size(); ++i) BracketTabs[i]->SetSelected(static_cast<int>(i) == Bracket);
    // A mall opened before any catalogue came has no goods to show: no slot of it offers a buy button.
    if (Pages.empty())
      for (size_t l = 0; l < ItemPictures.size(); ++l) {
        ItemPictures[l]->Visible = 0;
        AddButtons[l]->Visible = 0;
      }
    return;
  }
  Bracket = tab;
  for (size_t l = 0; l < ItemPictures.size(); ++l) {
    ItemPictures[l]->Visible = tab != 0;
    AddButtons[l]->Visible = tab != 0;
  }
  // The bars draw by their own shown flag: a bracket's goods are not left under the bulletin.
  for (auto* b : BulletinBars) {
    b->Visible = tab == 0;
    b->Shown = tab == 0;
  }
  SeriesPage = 0;
  ShowSeriesTabs();
  SelectSeries(1);
}

void TBix_store::ShowSeriesTabs() {
  const bool known = static_cast<size_t>(Bracket) < Pages.size();
  const TMallPages* p = known ? &Pages[static_cast<size_t>(Bracket)] : nullptr;
  SeriesLeft->Visible = SeriesPage != 0;
  SeriesRight->Visible = p && SeriesPage < p->LastSeriesPage;
  for (int k = 1; k <= 4; ++k) {
    TBix_StrBtn* t = SeriesTabs[static_cast<size_t>(k - 1)];
    const int s = kSeriesPerPage * SeriesPage + k;
    const TBix_Series* series = nullptr;
    if (Bracket >= 1 && static_cast<size_t>(Bracket) <= MallBrackets.size() &&
        static_cast<size_t>(s) <= MallBrackets[static_cast<size_t>(Bracket - 1)].Series.size())
      series = &MallBrackets[static_cast<size_t>(Bracket - 1)].Series[static_cast<size_t>(s - 1)];
    t->SetText(series ? series->Name : std::string(), 0, 0);
    t->Enabled = series ? 1 : 0;
  }
}

void TBix_store::SelectSeries(int k) {
  ItemPage = 0;
  for (size_t i = 0; i < SeriesTabs.size(); ++i) SeriesTabs[i]->Pressed = static_cast<int>(i) + 1 == k;
  Series = kSeriesPerPage * SeriesPage + k;
  ShowPage();
}

void TBix_store::MoveSeriesPage(int step) {
  if (static_cast<size_t>(Bracket) >= Pages.size()) return;
  SeriesPage = std::clamp(SeriesPage + step, 0, int{Pages[static_cast<size_t>(Bracket)].LastSeriesPage});
  ShowSeriesTabs();
  SelectSeries(1);
}

void TBix_store::MoveItemPage(int step) {
  if (static_cast<size_t>(Bracket) >= Pages.size()) return;
  const TMallPages& p = Pages[static_cast<size_t>(Bracket)];
  const size_t s = Bracket == 0 ? 0 : static_cast<size_t>(Series - 1);
  const int last = s < p.LastItemPage.size() ? p.LastItemPage[s] : 0;
  const int page = std::clamp(ItemPage + step, 0, last);
  if (page == ItemPage) return;
  ItemPage = page;
  ShowPage();
}

void TBix_store::ShowPage() {
  if (Bracket == 0) {
    for (size_t m = 0; m < BulletinBars.size(); ++m) {
      const size_t e = kBarsPerPage * static_cast<size_t>(ItemPage) + m;
      BulletinBars[m]->SetText(e < MallBulletins.size() ? MallBulletins[e].Title : std::string());
      BulletinBars[m]->Pressed = 0;
    }
    return;
  }
  const TBix_Series* series = CurrentSeries();
  if (!series) {
    for (auto* add : AddButtons) add->Visible = 0;
    return;
  }
  for (size_t l = 0; l < ItemPictures.size(); ++l) {
    const size_t e = kItemsPerPage * static_cast<size_t>(ItemPage) + l;
    if (e < series->Goods.size() && series->Goods[e].Code != 0) {
      const MallGoods& g = series->Goods[e];
      ItemPictures[l]->SetItem(g.Code, 0, VariantOf(g.Code), g.Price, 0);
      PriceTexts[l] = std::to_string(g.Price);
      AddButtons[l]->Visible = 1;
    } else {
      // An empty slot (past the series' last good, or an entry of item 0) has nothing to buy.
      ItemPictures[l]->SetItem(0, 0, 0, 0, 0);
      PriceTexts[l].clear();
      AddButtons[l]->Visible = 0;
    }
  }
}

void TBix_store::ShowBulletin(int bar) {
  const size_t e = kBarsPerPage * static_cast<size_t>(ItemPage) + static_cast<size_t>(bar);
  if (bar < 0 || static_cast<size_t>(bar) >= BulletinBars.size() || e >= MallBulletins.size()) return;
  BulletinBars[static_cast<size_t>(bar)]->Pressed = 1;
  const auto& lines = MallBulletins[e].Lines;
  TBix_ShowHint::Open(lines, static_cast<int>(lines.size()) - 1);
}

void TBix_store::AskAmount(int slot) {
  const TBix_Series* series = CurrentSeries();
  const size_t e = kItemsPerPage * static_cast<size_t>(ItemPage) + static_cast<size_t>(slot);
  if (!series || slot < 0 || e >= series->Goods.size() || series->Goods[e].Code == 0) return;
  PickedSlot = static_cast<int>(e);
  PickedGoods = series->Goods[e];
  const uint16_t code = PickedGoods.Code;
  const std::string name = RecordOf(code) ? RecordOf(code)->Name : std::string();
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskNumber("请输入要购买[" + name + "]的数量，数量不能大于50个", 0, [](bool ok, int n) {
    if (qe_BixStore) qe_BixStore->AddToCart(ok ? n : -1);
  });
}

void TBix_store::AddToCart(int amount) {
  if (amount < 0 || PickedGoods.Code == 0) return;
  const MallGoods goods = PickedGoods;
  if (static_cast<int64_t>(Cart.size()) + amount > kCartLimit) return GameNotice("超出商城可购买上限！", 0);
  const int64_t weight = UnitWeight(goods.Code);
  const int64_t maxLoad = qe_Role ? qe_Role->GetMaxLoad() : 0;
  if (maxLoad < int64_t{amount} * weight + CartWeight + CurrentLoad) return GameNotice("超出负重", 0);
  const int64_t points = qe_Role ? qe_Role->Points : 0;
  if (points < int64_t{amount} * goods.Price + CartPoints) return GameNotice("游戏点数不足", 0);
  for (int i = 0; i < amount; ++i) {
    Cart.push_back({goods.Code, 0, VariantOf(goods.Code), goods.Price});
    CartWeight += static_cast<int>(weight);
    CartPoints += goods.Price;
  }
  const int row = Cart.empty() ? 0 : static_cast<int>(Cart.size() - 1) / 5;
  CartScroll->Position = row;
  CartScroll->MaxPosition = row;
  CartFirstRow = row;
  ShowCart();
}

void TBix_store::ShowCart() {
  for (size_t c = 0; c < CartCells.size(); ++c) {
    const size_t e = 5 * static_cast<size_t>(CartFirstRow) + c;
    if (e < Cart.size() && Cart[e].Code != 0) CartCells[c]->SetItem(Cart[e].Code, 0, Cart[e].Variant, Cart[e].Price, 2);
    else CartCells[c]->SetItem(0, 0, 0, 0, 2);
  }
}

void TBix_store::RemoveFromCart(int cell) {
  const size_t e = 5 * static_cast<size_t>(CartFirstRow) + static_cast<size_t>(cell) - 1;
  if (cell < 1 || e >= Cart.size()) return;
  CartPoints -= Cart[e].Price;
  CartWeight -= UnitWeight(Cart[e].Code);
  Cart.erase(Cart.begin() + static_cast<std::ptrdiff_t>(e));
  ShowCart();
}

void TBix_store::ClearCart() {
  CartFirstRow = 0;
  Cart.clear();
  CartPoints = 0;
  CartWeight = 0;
  ShowCart();
}

void TBix_store::Checkout() {
  const std::string pairs = MallPurchasePairs(Cart);
  if (!pairs.empty()) {
    PendingPurchase = pairs;
    if (qe_Role && qe_Role->CheckItemCount(kCoupon, 0, 1) && qe_OKCancelForm) {
      qe_OKCancelForm->AskStr(pairs, "是否使用商城「八折」优待卷？", [](bool ok, const std::string& text) {
        if (qe_BixStore) qe_BixStore->CouponAnswer(ok, text);
      });
    } else {
      SendPurchase(pairs);
      PendingPurchase.clear();
    }
  }
  Close();
}

void TBix_store::CouponAnswer(bool ok, const std::string& text) {
  if (ok) {
    const int slot = CouponSlot();
    if (slot >= 0 && qe_Role) qe_Role->UseBagItem(3, slot, 0);
    SendPurchase(text);
  } else {
    SendPurchase(PendingPurchase);
  }
  PendingPurchase.clear();
}

void TBix_store::SendPurchase(const std::string& pairs) {
  if (qe_MsgSender && !pairs.empty()) qe_MsgSender->SendQueued(std::string("\x9F\x33", 2) + pairs);
}

void TBix_store::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicture(UiPictures().IndexOfPicture("BixF003"), Left + 664, Top + 158, true);
  if (Bracket == 0) UiDrawPicture(UiPictures().IndexOfPicture("BixF002"), Left + 305, Top + 147, true);
  UiDrawPicture(UiPictures().IndexOfPicture("BixSman"), Left + 605, Top + 365, true);
  for (size_t l = 0; l < PriceTexts.size(); ++l) {
    if (PriceTexts[l].empty() || Bracket == 0) continue;
    const int c = static_cast<int>(l) / 5, r = static_cast<int>(l) % 5;
    const int x = 382 + 170 * c + (88 - 8 * static_cast<int>(PriceTexts[l].size())) / 2;
    MallText(Left + x, Top + 176 + 74 * r, PriceTexts[l], 0xFFE0, 88);
  }
  if (qe_Role) {
    const Tqe_Role& r = *qe_Role;
    const uint8_t attributes[7] = {r.strength, r.attribute31, r.attribute32, r.attribute33, r.attribute34, r.attribute35, r.constitution};
    MallText(Left + 25, Top + 121, "姓名:" + r.Name, 0xFFFF);
    MallText(Left + 25, Top + 141, "游戏点数:" + std::to_string(r.Points), 0xFFFF);
    for (int i = 0; i < 7; ++i)
      MallText(Left + 25, Top + 161 + 20 * i, std::string(kAttributeNames[i]) + ":" + std::to_string(attributes[i]), 0xFFFF);
    MallText(Left + 25, Top + 301, "(负重+购物重量)/负重Max:", 0xFFFF);
    MallText(Left + 25, Top + 321, std::to_string(CurrentLoad + CartWeight) + "/" + std::to_string(r.GetMaxLoad()), 0xFFFF);
    for (int n = 8; n >= 1; --n)
      if (r.FindList5Durability(static_cast<uint16_t>(62960 + n)) != 0) {
        MallText(Left + 150, Top + 141, std::string("【") + kMemberships[n - 1].Name + "】", kMemberships[n - 1].Colour);
        break;
      }
  }
  std::string total = std::to_string(CartPoints);
  if (total.size() < 28) total.insert(0, 28 - total.size(), ' ');
  MallText(Left + 25, Top + 353, total, 0xFFFF, 224);
  const size_t s = Bracket == 0 ? 0 : static_cast<size_t>(std::max(Series - 1, 0));
  const int last = static_cast<size_t>(Bracket) < Pages.size() && s < Pages[static_cast<size_t>(Bracket)].LastItemPage.size()
                       ? Pages[static_cast<size_t>(Bracket)].LastItemPage[s]
                       : 0;
  MallText(Left + 324, Top + 540, std::to_string(ItemPage + 1) + "/" + std::to_string(last + 1), 0xA815, 224);
}

void TBix_store::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (MouseInside(manager)) manager.SetHover(this);
  Paint();
  UpdateChildren(manager);
}

bool HandleMallFeaturedItems(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 52) return false;
  TMsgBody in(body, 1);
  in.Need(6);
  for (auto& code : MallFeaturedItems) code = in.U16();
  return true;
}
