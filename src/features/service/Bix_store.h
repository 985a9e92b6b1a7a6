// The game-point mall: a full-screen shop over the catalogue the server sends (brackets of series of goods
// with prices) and a bulletin read from "dat\BixBulletin.dat". The player browses tabs and pages, fills a
// cart of at most 50 pieces (each addition checked against the points and the load) and checks out in one
// purchase request; the server decides the sale.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/qe_prize.h"
#include "ui/qe_widget.h"

class TBix_AddButton;
class TBix_ItemImage;
class TBix_ShowBar;
class TBix_StrBtn;
class TBix_TabButton;
class TBix_Scroll;
class Tqe_Button;

// The bulletin entries of a bulletin file's text (tab-separated lines after the "公告项目" line).
std::vector<TBix_Bulletin> ReadMallBulletin(std::string_view text);

struct TMallCartEntry {
  uint16_t Code = 0;
  int16_t Amount = 0;
  uint8_t Variant = 0;
  uint16_t Price = 0;
};
// The purchase body's pairs [u16 code][u16 count] per distinct code in order of first appearance; the
// cart's entries are blanked.
std::string MallPurchasePairs(std::vector<TMallCartEntry>& cart);

// One page-table entry: the last series page and, per series, its last item page and item count.
struct TMallPages {
  uint8_t LastSeriesPage = 0;
  uint8_t SeriesCount = 0;
  std::vector<uint8_t> LastItemPage, ItemCount;
};

class TBix_store : public Tqe_Form {
 public:
  TBix_store();
  ~TBix_store() override;
  static constexpr int kCartLimit = 50;
  static constexpr uint16_t kCoupon = 63068;

  int Bracket = 0;  // 0: the bulletin
  int Series = 1;
  int SeriesPage = 0;
  int ItemPage = 0;
  int PickedSlot = -1;
  MallGoods PickedGoods;  // the goods of the last amount question, as they were when asked
  bool LaidOut = false;
  int CurrentLoad = 0;
  int CartWeight = 0;
  int CartPoints = 0;
  std::string PendingPurchase;
  std::vector<TMallCartEntry> Cart;
  int CartFirstRow = 0;
  std::vector<TMallPages> Pages;
  std::array<std::string, 10> PriceTexts;

  std::array<TBix_TabButton*, 5> BracketTabs{};
  std::array<TBix_StrBtn*, 4> SeriesTabs{};
  Tqe_Button* SeriesLeft = nullptr;
  Tqe_Button* SeriesRight = nullptr;
  std::array<TBix_ItemImage*, 10> ItemPictures{};
  std::array<TBix_AddButton*, 10> AddButtons{};
  std::array<TBix_ShowBar*, 7> BulletinBars{};
  std::array<TBix_ItemImage*, 20> CartCells{};
  std::array<TBix_ItemImage*, 3> FeaturedPictures{};
  TBix_Scroll* CartScroll = nullptr;

  // The catalogue's arrival: creates the mall (laying the pages out) when absent, then opens it.
  static void OpenFromCatalogue();
  // The other openers: creates the mall when absent and opens it.
  static void OpenMall();
  void Open();
  void Close();
  void Refresh();
  void BuildPages();
  void LoadBulletin();
  void SelectBracket(int tab);
  void ShowSeriesTabs();
  void SelectSeries(int k);
  void MoveSeriesPage(int step);
  void MoveItemPage(int step);
  void ShowPage();
  void ShowBulletin(int bar);
  void AskAmount(int slot);
  void AddToCart(int amount);
  void ShowCart();
  void RemoveFromCart(int cell);
  void ClearCart();
  void Checkout();
  void CouponAnswer(bool ok, const std::string& text);
  void SendPurchase(const std::string& pairs);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  const TBix_Series* CurrentSeries() const;
};

extern TBix_store* qe_BixStore;
// The mall's names for the catalogue and the bulletins the prize unit holds.
inline std::vector<TBix_Bracket>& BixCatalogue = MallBrackets;
inline std::vector<TBix_Bulletin>& BixBulletins = MallBulletins;
// The three featured goods the server names (kind 172 sub-code 52); 0 = none.
inline std::array<uint16_t, 3> MallFeaturedItems{};
// Kind 172 sub-code 52: [u16][u16][u16] the featured goods.
bool HandleMallFeaturedItems(const std::string& body);
