// The war-mode shop: the goods of the map's goods table ("dat\dthing*.tbl", 500 records of 96 bytes) and the
// own seat's six item slots, with a buy and a sell tab. A goods click asks the server to buy, a bag click to
// sell; the server's answer changes the seat, whose item slots the shop's bag follows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_TabButton;

struct TBattleGoodsRecord {
  int16_t ItemCode = 0;
  uint8_t Variant = 0;
  int32_t Price = 0;
};
inline constexpr size_t kBattleGoodsRecords = 500, kBattleGoodsRecordSize = 96;

// The goods table file of a map (kind picks dthing4 over dthing3 on the hero-room maps).
std::string BattleGoodsFileName(int32_t map, uint8_t kind);
// The shop kind of a cell of a war map; -1 when the cell is not a shop cell.
int WarShopKindAt(int32_t map, int x, int y);

class TSov_DotaStore : public Tqe_Form {
 public:
  static constexpr int kLeft = 277, kTop = 24, kWidth = 383, kHeight = 460;

  explicit TSov_DotaStore(uint8_t kind);
  ~TSov_DotaStore() override;

  TVor_Grid* Goods = nullptr;
  TVor_Grid* Bag = nullptr;
  Tqe_TabButton* BuyTab = nullptr;
  Tqe_TabButton* SellTab = nullptr;
  uint8_t SellFlag = 0;
  uint8_t BagSize = 6;
  std::array<TBattleGoodsRecord, kBattleGoodsRecords> Table{};

  void Open();
  void Close();
  void GoodsClick(int itemCode);
  void BagClick(int itemCode, int variant);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TSov_DotaStore* qe_DotaStore;

// Opens the shop of a kind (made when there is none).
void OpenWarShop(uint8_t kind);
// An own seat's slot changed: the shop's bag follows (code 0 empties the cell that held the old item).
void WarShopSlotChanged(uint16_t oldCode, uint8_t oldCount, uint16_t code, uint8_t count);
// A war fight starts: on the lobby maps the shop closes.
void WarFightStarting();
// The map event (19, 156) that opens the lobby's shop.
void RegisterWarShopOpener();
// Drops the shop (leaving the game).
void FreeWarShop();
