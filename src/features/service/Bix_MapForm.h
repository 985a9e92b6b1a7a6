// The region map pages (`TBix_MapForm`): a full-screen map of a whole region that the world map window hands
// over to on the maps of some map groups, with a blinking own mark, the group members the server reports and
// a person found by a search. Four arrow buttons scroll the view.
#pragma once

#include <array>
#include <cstdint>

#include "ui/qe_widget.h"

struct TRegionSpot {
  int32_t X = 0, Y = 0;
  uint8_t Region = 0;  // 1..4, 0 for a map without a place
};

class TBix_MapForm : public Tqe_Form {
 public:
  TBix_MapForm();
  ~TBix_MapForm() override;

  static constexpr long double kScale = 0.10625L;
  int32_t RegionPicture = -1;
  int32_t RegionWidth = 0, RegionHeight = 0;
  int32_t ViewX = 0, ViewY = 0;
  uint8_t OwnRegion = 0;
  int32_t OwnX = 0, OwnY = 0;
  int32_t LocatedX = 0, LocatedY = 0;
  std::array<std::array<int32_t, 2>, 10> Members{};

  // Whether the region pages have a page for a map.
  static bool IsShownMap(int32_t map);
  // The region and the point of a map position; mode 1 also loads the region's picture and centres the view.
  TRegionSpot MapPoint(int mode, int32_t map, uint16_t x, uint16_t y);
  static TRegionSpot RegionPoint(int32_t map, uint16_t x, uint16_t y);
  void Open();
  void RefreshMembers();
  void Scroll(int direction);
  void Update(Tqe_MenuHandler& manager) override;
};

extern TBix_MapForm* qe_BixMapForm;

// The world map window's hand-off (scene kind, map): creates the region window when absent and opens it when
// the map has a page; true then.
bool OpenRegionMapPage(int32_t sceneKind, uint16_t map);
// The member positions changed (kind 149).
void RefreshRegionMapMembers();
