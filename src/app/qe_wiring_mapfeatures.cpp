#include "app/qe_wiring_mapfeatures.h"

#include "app/qe_stage_core.h"
#include "role/qe_role.h"

namespace {

class TClientMapFeatures : public TMapFeatureHooks {
 public:
  void BeforeOwnMapChange(int32_t oldMap, int32_t newMap) override {
    if (MapFeatureSteps().beforeOwnMapChange) MapFeatureSteps().beforeOwnMapChange(oldMap, newMap);
  }
  void AfterOwnMapChange(int32_t oldMap, int32_t newMap) override {
    if (MapFeatureSteps().afterOwnMapChange) MapFeatureSteps().afterOwnMapChange(oldMap, newMap);
  }
  void CloseMartialArtWindow(int32_t sceneKind) override {
    if (MapFeatureSteps().closeMartialArtWindow) MapFeatureSteps().closeMartialArtWindow(sceneKind);
  }
  bool LeaveCart() override { return MapFeatureSteps().leaveCart && MapFeatureSteps().leaveCart(); }
  void GetOffCart() override {
    if (MapFeatureSteps().getOffCart) MapFeatureSteps().getOffCart();
  }
  void ShowWarWindow(int32_t map) override {
    if (MapFeatureSteps().showWarWindow) MapFeatureSteps().showWarWindow(map);
  }
  void DropWarWindow() override {
    if (MapFeatureSteps().dropWarWindow) MapFeatureSteps().dropWarWindow();
  }
  void ShowWarHud() override {
    if (MapFeatureSteps().showWarHud) MapFeatureSteps().showWarHud();
  }
  bool WarChatLine(int32_t map, uint8_t channel, int32_t sender, const std::string& text) override {
    return MapFeatureSteps().warChatLine && MapFeatureSteps().warChatLine(map, channel, sender, text);
  }
  void ClearRoleEventFlag() override {
    if (qe_Role) qe_Role->eventFlag = 0;
  }
  void EndSailing() override {
    if (MapFeatureSteps().endSailing) MapFeatureSteps().endSailing();
  }
};

TClientMapFeatures gClientMapFeatures;

}  // namespace

TMapFeatureSteps& MapFeatureSteps() {
  static TMapFeatureSteps steps;
  return steps;
}

void InstallClientMapFeatures() { SetMapFeatureHooks(&gClientMapFeatures); }

void UninstallClientMapFeatures() {
  MapFeatureSteps() = TMapFeatureSteps{};
  if (ClientMapFeaturesInstalled()) SetMapFeatureHooks(nullptr);
}

bool ClientMapFeaturesInstalled() { return &MapFeatureHooks() == &gClientMapFeatures; }
