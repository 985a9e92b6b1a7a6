// The alchemy furnace's and the gun's messages and moves on any bodies, table-driven: a selector byte picks
// the operation (kind 189 sub-codes 34..36, kind 190 sub-codes 9 and 10, a treasure level chosen, a typed
// count, a bullet move by click or drop, the furnace's tick), two length bytes the body's size. The furnace
// and a gun's loading window are open, with a gun listed on the command bar and bullets and herbs in the bag.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <string>

#include "features/life/Dorn_ComPos.h"
#include "features/life/Mef_GoldStove.h"
#include "features/life/Mef_GunBulletLoaded.h"
#include "features/lists/qe_family190.h"
#include "fuzz_dispatch.h"
#include "fuzz_fixture.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"

namespace fuzz_furnace_messages {

uint32_t FurnaceClock(const std::string& body) {
  plat::ByteReader r(body);
  return r.U32();
}

// The dispatcher catches a short message's range error; so does the target.
void Family190Guarded(const std::string& body) {
  try {
    HandleFamily190(body);
  } catch (const std::exception&) {
  }
}

using TFurnaceOp = void (*)(const std::string& body);
const TFurnaceOp kFurnaceOps[] = {
    [](const std::string& b) { fuzzkit::AsDispatched([&] { HandleGoldStoveMessage(std::string(1, '\x22') + b); }); },
    [](const std::string& b) { fuzzkit::AsDispatched([&] { HandleGoldStoveMessage(std::string(1, '\x23') + b); }); },
    [](const std::string& b) { fuzzkit::AsDispatched([&] { HandleGoldStoveMessage(std::string(1, '\x24') + b); }); },
    [](const std::string& b) { Family190Guarded(std::string(1, '\x09') + b); },
    [](const std::string& b) { Family190Guarded(std::string(1, '\x0A') + b); },
    [](const std::string& b) {
      if (qe_GoldStoveForm) qe_GoldStoveForm->OnRecipeChosen(b.empty() ? 0 : static_cast<int8_t>(b[0]));
    },
    [](const std::string& b) {
      if (qe_GoldStoveForm) qe_GoldStoveForm->OnCountEntered(!b.empty() && (b[0] & 1), b.substr(std::min<size_t>(1, b.size())));
    },
    [](const std::string& b) {
      if (qe_GoldStoveForm) qe_GoldStoveForm->Tick(FurnaceClock(b));
    },
    [](const std::string& b) {
      if (qe_GunBulletLoaded) qe_GunBulletLoaded->LoadByClick(b.empty() ? -1 : static_cast<int8_t>(b[0]), FurnaceClock(b));
    },
    [](const std::string& b) {
      if (qe_GunBulletLoaded) qe_GunBulletLoaded->UnloadByClick(b.empty() ? -1 : static_cast<int8_t>(b[0]), FurnaceClock(b));
    },
    [](const std::string& b) {
      if (!qe_GunBulletLoaded || b.empty()) return;
      switch (b[0] & 3) {
        case 0: qe_GunBulletLoaded->OnGunReceives(); break;
        case 1: qe_GunBulletLoaded->OnBagReceives(); break;
        case 2: qe_GunBulletLoaded->OnGunGives(); break;
        default: qe_GunBulletLoaded->OnBagGives(); break;
      }
    },
    [](const std::string&) { InterruptGoldStove(); },
};

std::string FurnaceRecipeBytes(uint16_t product, uint16_t material, int32_t count) {
  return plat::ByteWriter().U16(product).U16(material).I32(count).Zeros(47).Take();
}

}  // namespace fuzz_furnace_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_furnace_messages;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  qe_Role = role.get();
  role->strength = 40;
  role->alchemyBranch = 1;
  role->alchemyLevel = 60;
  for (int i = 0; i < 4; ++i) role->AddBagItem(kBulletItem, 0, 0, 200);
  Tmef_HighLevelSkill skill;
  qe_HighLevelSkill = &skill;
  Tqe_Cursor* keptCursor = qe_Cursor;
  qe_Cursor = &fuzzkit::FreshCursor();
  // The recipe table (a megabyte) is made once and filled anew per input: filling sets every record, the
  // index and the count.
  if (!qe_DornComPos) qe_DornComPos = new TDorn_ComPos();
  qe_DornComPos->LoadFromBytes(FurnaceRecipeBytes(61538, 20001, 2) + FurnaceRecipeBytes(61539, 20001, 0));
  Tqe_CommandBarState bar;
  bar.GunList = {MakeGunInfo(14901, (2 << 2) | (60 << 10), 5), MakeGunInfo(14903, 0, 1)};
  Tmef_GoldStoveForm::OpenWindow();
  Tmef_GunBulletLoaded::OpenFor(1);
  size_t pos = 0;
  for (int i = 0; i < 8 && pos + 3 <= input.size(); ++i) {
    const auto selector = static_cast<uint8_t>(input[pos]);
    const size_t n = static_cast<uint8_t>(input[pos + 1]) | static_cast<size_t>(static_cast<uint8_t>(input[pos + 2]) & 1) << 8;
    pos += 3;
    const std::string body = input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    kFurnaceOps[selector % std::size(kFurnaceOps)](body);
  }
  FreeGunBulletWindow();
  FreeGoldStoveWindows();
  qe_Cursor = keptCursor;
  qe_HighLevelSkill = nullptr;
  qe_Role = nullptr;
  return 0;
}
