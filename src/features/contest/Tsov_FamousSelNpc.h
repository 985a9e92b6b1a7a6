// The famous-family battle's spending of war money: the role choice (one of twenty famous masters to play,
// each for a price) and the war-money shop (eight goods). Both are opened by the map events of the battle's
// lobby; one global each, nil while closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/contest/qe_rolechooser.h"
#include "ui/qe_widget.h"

class Tqe_Button;

struct TFamousRole {
  const char* Name;
  const char* Skill;
  int32_t Hp;
  uint8_t Price;
  int16_t Figure;
};
extern const std::array<TFamousRole, 20> FamousRoleTable;  // roles 1..20
struct TFamousGoods {
  uint16_t Item;
  uint16_t Price;
};
extern const std::array<TFamousGoods, 8> FamousGoodsTable;  // goods 1..8

class Tsov_FamousSelNpc : public TFightRoleChooser {
 public:
  Tsov_FamousSelNpc() = default;
  ~Tsov_FamousSelNpc() override;

  uint8_t Chosen = 1;  // role 1..20

  void ConfirmClick() override;
  void Close() override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;

 protected:
  int FirstRole() const override { return 9 * (Page - 1) + 1; }
  int RoleCount() const override { return Page == 3 ? 2 : 9; }
  const char* RoleName(int role) const override;
  std::string RoleColumn(int role) const override;
};

class Tsov_Famous_BuyItem : public Tqe_Form {
 public:
  Tsov_Famous_BuyItem();
  ~Tsov_Famous_BuyItem() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  std::array<std::string, 8> Names;
  int32_t Selected = -1;  // goods 1..8

  // The goods (1..8) of the line under a screen point, 0 on none.
  int GoodsAt(int x, int y) const;
  void TakeFocus();
  void BuyClick();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern Tsov_FamousSelNpc* qe_FamousSelNpc;
extern Tsov_Famous_BuyItem* qe_FamousBuyItem;

// The lobby's map event with its parameter: 1 and 4 ask the server, 2 opens the shop, 3 the role choice.
void RunFamousLobbyEvent(int parameter);
void FreeFamousSpendingWindows();
