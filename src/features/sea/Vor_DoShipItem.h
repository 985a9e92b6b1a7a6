// The part-making window (`TVor_DoShipItem`, global `qe_DoShipItem`): the paged list of parts that can be
// made in a builder slot, the chosen part's durability, materials, skills, power effect and load, and the
// two ways to make it: by the captain himself (materials and skills checked here) or by a hired player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/sea/Vor_SeaBoat.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_DoShipItem : public Tqe_Form {
 public:
  TVor_DoShipItem();
  ~TVor_DoShipItem() override;

  std::vector<TShipPartRecord> Parts;
  int32_t LastIndex = -1;
  int32_t FirstIndex = 0;
  int32_t Chosen = -1;
  std::string WorkerName;

  void CollectParts();
  void Open();
  void Close();
  void PageUp();
  void PageDown();
  bool CheckMaterials() const;
  bool CheckSkills() const;
  void MakeClick();
  void HireClick();
  void OnWorkerChosen(bool ok, const std::string& name);
  void OnSalary(bool ok, int amount);
  // The request body of sub-code 2: worker, ship number, part, salary.
  std::string RequestBody(int32_t worker, uint32_t salary) const;
  // The list row under a screen point (index into Parts), -1 none.
  int RowAt(int x, int y) const;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
};

extern TVor_DoShipItem* qe_DoShipItem;

void OpenDoShipItem();
void CloseDoShipItem();
