// The house lots' server messages on any bodies, table-driven: a selector byte picks the sub-code of kind 188
// (10, 14, 16, 31, 34), a length byte the body's size; then the lots are clicked and drawn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/qe_stage.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/qe_housing.h"
#include "role/qe_role.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static constexpr uint8_t kSubCodes[] = {10, 14, 16, 31, 34};
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  static Tqe_StageCtrl* stage = new Tqe_StageCtrl();  // registers the game's handlers once
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  // Up to four messages: a sub-code selector byte, a length byte, then the rest of the body.
  size_t pos = 0;
  for (int i = 0; i < 4 && pos + 2 <= input.size(); ++i) {
    const uint8_t sub = kSubCodes[static_cast<uint8_t>(input[pos]) % sizeof kSubCodes];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += body.size() - 1;
    stage->Dispatch(188, body);
  }
  Tmef_homeHandle& h = HomeHandle();
  for (const THomeLotRecord& r : HomeLotTable)
    if (r.AreaId == 21000 || r.AreaId == 22000) h.ClickAt(r.AreaId, r.Rect.Left, r.Rect.Top);
  h.DoorPlateMap = 23001;
  h.DrawSoldMarks(0, 0);
  h.DrawSignboards(0, 0);
  h.DrawDoorPlate(0, 0);
  h.FindLotOfMap(23001);
  h.SetHouseExitOfMap(23001);
  FreeHousingWindows();
  qe_Role = nullptr;
  return 0;
}
