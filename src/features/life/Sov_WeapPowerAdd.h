// The ancient weapon attribute upgrade (`Tsov_WeapPowerAdd`, "属性升级"): the ancient weapons tied to the
// current map and the attribute crystals the player carries, one weapon and one crystal put into two slots;
// OK sends the upgrade request and closes.
#pragma once

#include <cstdint>

#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;

// The map an ancient weapon is tied to (9606..9610), 0 for other codes.
int32_t AncientWeaponMap(uint16_t code);

class Tsov_WeapPowerAdd : public Tqe_Form {
 public:
  Tsov_WeapPowerAdd();
  ~Tsov_WeapPowerAdd() override;

  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* WeaponsTab = nullptr;
  Tqe_Button* CrystalsTab = nullptr;
  TVor_Grid* ListGrid = nullptr;
  TVor_Grid* WeaponSlot = nullptr;
  TVor_Grid* CrystalSlot = nullptr;
  uint16_t WeaponCode = 0, WeaponAmount = 0;
  uint8_t WeaponVariant = 0;
  uint16_t CrystalCode = 0, CrystalAmount = 0;
  uint8_t CrystalVariant = 0;

  static void Open();
  static void Close();
  void FillList(int32_t map);
  // The list shows page 1 (the weapons) or page 4 (the crystals).
  void ShowPage(int page);
  bool AcceptWeapon(uint16_t code, uint16_t amount, uint8_t variant);
  bool AcceptCrystal(uint16_t code, uint16_t amount, uint8_t variant);
  bool OnListReceives(uint16_t code);
  void Confirm();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tsov_WeapPowerAdd* qe_WeapPowerAdd;
