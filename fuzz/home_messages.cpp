// The home message (kind 188) and the furniture message (kind 187) on any bodies: each message is a selector
// byte (its low bit picks the kind), the sub-code, a length byte and the body; up to six messages run
// through the stage controller's dispatcher with the advanced-skill object and the shared list window present;
// then the home stalls' windows the messages opened are clicked row by row and icon by icon, and every icon of
// an opened cabinet or book case is pressed and let go (the placed objects' kinds come from the first byte).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/qe_stage.h"
#include "features/housing/home_stall.h"
#include "features/housing/mef_home_cabinet.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "stage/mef_WishLight.h"
#include "windows/charwin/qe_vorform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();  // registers the game's handlers once
  static TVor_Form* list = new TVor_Form();
  TVor_Form* const kept = Vor_Form;
  if (!Vor_Form) Vor_Form = list;
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  auto skill = std::make_unique<Tmef_HighLevelSkill>();
  qe_HighLevelSkill = skill.get();
  const uint8_t kindSeed = static_cast<uint8_t>(input[0]);
  Tmef_homeHandle::FurnitureKindHook = [kindSeed](uint8_t index) { return (index * 7 + kindSeed) % 20; };
  size_t pos = 0;
  for (int i = 0; i < 6 && pos + 3 <= input.size(); ++i) {
    const uint8_t kind = (static_cast<uint8_t>(input[pos]) & 1) ? 187 : 188;
    skill->LogisticsListMode = static_cast<uint8_t>(input[pos]) >> 1 & 3;
    const char sub = input[pos + 1];
    const size_t n = static_cast<uint8_t>(input[pos + 2]);
    pos += 3;
    const std::string body = std::string(1, sub) + input.substr(pos, n);
    pos += body.size() - 1;
    // The selling stall: any goods row chosen for removal (also past the list).
    HomeHandle().ChosenRowPlusOne = static_cast<uint8_t>(n % 40);
    stage->Dispatch(kind, body);
  }
  // Every row and icon of the stall windows clicked, then a purchase.
  for (int i = 0; i < 12; ++i) {
    if (auto* w = qe_HomeChandleryBuyerForm) w->MouseDown(0, w->Left + 150, w->Top + 79 + 27 * i + 8);
    if (auto* w = qe_HomeRegraterForm) w->RightMouseDown(0, w->Left + 403 + 40 * (i % 2) + 5, w->Top + 88 + 40 * (i / 2) + 5);
  }
  if (qe_HomeChandleryBuyerForm) qe_HomeChandleryBuyerForm->Buy();
  auto press = [](TCabinetIcon* icon) {
    icon->Paint();
    icon->MouseDown(0, 0, 0);
    icon->MouseUp(0, 0, 0);
  };
  if (auto* w = qe_PlayerBoxItemForm) {
    for (int tab = 1; tab <= 4; ++tab) {
      w->SelectTab(tab);
      for (auto* icon : w->BagIcons) press(icon);
    }
    for (auto* icon : w->CabinetIcons) press(icon);
  }
  if (auto* w = qe_PlayerBookItemForm) {
    for (auto* icon : w->ManualIcons) press(icon);
    for (auto* icon : w->CaseIcons) press(icon);
  }
  Tmef_homeHandle::FurnitureKindHook = nullptr;
  if (Vor_Form && Vor_Form->IsOpen) Vor_Form->Close();
  Vor_Form = kept;
  Tmef_WhishLightHandler::Clear();
  FreeHousingWindows();
  qe_HighLevelSkill = nullptr;
  qe_Role = nullptr;
  return 0;
}
