// Bullet loading: the command bar's list of the role's guns (`Rmef_GunInfo`, role/qe_hudstate.h) and the
// window `Tmef_GunBulletLoaded` in which the player moves bullets (item 58214) between the bag and the chosen
// gun. Every move is one request of kind 0xA3 (0x07 load, 0x08 take out) with the gun's code, amount word and
// variant; the window keeps its own counts of bullets in the gun and room left, changed by each move it sends.
#pragma once

#include <cstdint>
#include <string>

#include "role/qe_hudstate.h"
#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;
struct Tqe_BagEntry;

constexpr uint16_t kBulletItem = 58214;

// Firearms 14901..14908.
bool IsLoadableGun(uint16_t code);
// The attack range text of a gun code ("1X1", "3X3", "6X6", "9X9", "12X12"; empty for other codes).
std::string GunRangeText(uint16_t code);
// The bullets a gun takes in its life: the most the amount word's loaded-so-far field counts.
uint8_t GunCapacity(uint16_t code);
// A gun entry of the bag as the command bar lists it (the name from the item table).
Rmef_GunInfo MakeGunInfo(uint16_t code, uint16_t amount, uint8_t variant);
// The bullet command: lists the role's guns in the command bar's state and shows the shared list
// "请选择欲装填枪枝" (its choice runs OnGunChoose). Nothing without a gun.
void ListGunsForLoading();

class Tmef_GunBulletLoaded : public Tqe_Form {
 public:
  static constexpr uint32_t kClickGapMs = 500;
  explicit Tmef_GunBulletLoaded(int gunIndex);
  ~Tmef_GunBulletLoaded() override;

  int GunIndex = 0;  // 1-based row of the command bar's gun list
  Rmef_GunInfo Gun;  // the row as listed when the window was made
  Tqe_Button* CloseButton = nullptr;
  TVor_Grid* BagGrid = nullptr;
  TVor_Grid* GunGrid = nullptr;
  int32_t BagBullets = 0;
  uint8_t SlotCount = 0;
  uint8_t Loaded = 0, FreeSpace = 0;  // the window's own counts
  uint32_t LastClickTime = 0;
  int BulletPictures[5] = {-1, -1, -1, -1, -1};
  int CellPicture = -1, ScrollPicture = -1;

  // Creates the window for gun row `gunIndex` when none exists (registered), then opens it.
  static void OpenFor(int gunIndex);
  void Open();
  static void Close();

  // The moves; each returns whether the move happens (a refusal sends nothing).
  bool OnGunReceives();
  bool OnBagReceives();
  bool OnGunGives();
  bool OnBagGives();
  void LoadByClick(int cellIndex, uint32_t now);
  void UnloadByClick(int cellIndex, uint32_t now);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Load();
  void Unload();
  bool MayLoad();
};

extern Tmef_GunBulletLoaded* qe_GunBulletLoaded;

// The item use's and the gun choice's calls (chained in front of the hooks set before); false takes them down.
void InstallGunBulletHooks(bool on);
void FreeGunBulletWindow();
