// The sect feature window: the leader spreads the unassigned sect points over the ten weapon families
// (191/1 for the founder with a template, 191/20 with the sect's values) and saves them (0xA1 20).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "features/org/qe_sectmodels.h"
#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_MyFactionFeature : public Tqe_Form {
 public:
  TVor_MyFactionFeature();
  uint8_t InitialPoints = 0, Points = 0;
  std::array<int16_t, 10> Committed{}, Working{};
  std::array<uint16_t, 10> Colours{};
  std::array<Tqe_Button*, 10> Plus{}, Minus{};
  void Open(const TSectFeatures& start);
  void AddPoint(int family);
  void RemovePoint(int family);
  void Save();
  void Revert();
  void CloseWindow();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_MyFactionFeature* qe_MyFactionFeature;
void FreeSectFeatureWindow();
