// The assist panel's inputs on any bytes. The first byte picks the input: 0 the per-character settings file,
// 1 the move-map file, 2..5 a body of kind 140, 141, 154 (sub-code 4) or 172 (sub-code 1) on a game
// master's client, 6 a sequence of key presses and releases (key, shift) in the hot-key boxes, which are
// then offered a few keys outside a fight.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/assist/ZQW_LockForm.h"
#include "features/assist/ZQW_ShowAtrForm.h"
#include "features/assist/qe_assistform.h"
#include "features/assist/qe_gmmessages.h"
#include "foundation/qe_file.h"
#include "fuzz_dispatch.h"
#include "fuzz_files.h"
#include "role/qe_role.h"
#include "testsupport/test_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  auto role = std::make_unique<Tqe_Role>(1001, "Hero");
  role->GameMasterFlag = 1;
  qe_Role = role.get();
  TForm3 form;
  switch (data[0] % 7) {
    case 0: {
      const std::string root = fuzzkit::DataRootRemovedAtExit("qe_fuzz_assist");
      const std::string kept = qe_ShareRoot;
      qe_ShareRoot = root;
      std::filesystem::create_directories(std::filesystem::path(root) / "mainpic");
      fuzzkit::WriteBytes(std::filesystem::path(root) / "mainpic" / "PlugIn_1001.ini", input);
      form.LoadSettings(1001);
      form.ResetAutomaticState();
      qe_ShareRoot = kept;
      break;
    }
    case 1:
      form.LoadMoveMapBytes(input);
      for (int i = 0; i < static_cast<int>(form.MoveMap.size()) && i < 4; ++i) form.MoveMapDoubleClick(i);
      break;
    case 2: {
      testkit::TTestSession session;
      fuzzkit::AsDispatched([&] { HandleGmQueryResult(session, input); });
      break;
    }
    case 3: fuzzkit::AsDispatched([&] { HandleIpInfo(input); }); break;
    case 4: fuzzkit::AsDispatched([&] { HandleGameOrLockList(std::string("\x04", 1) + input); }); break;
    case 5: fuzzkit::AsDispatched([&] { HandlePlayerInfoOrHorses(std::string("\x01", 1) + input); }); break;
    default:
      for (size_t i = 0; i + 2 < input.size(); i += 3) {
        const int box = TForm3::kFirstHotKeyBox + static_cast<uint8_t>(input[i]) % 15;
        const uint16_t key = static_cast<uint8_t>(input[i + 1]);
        const uint8_t shift = static_cast<uint8_t>(input[i + 2]);
        if (shift & 0x80) form.HotKeyBoxKeyUp();
        else form.HotKeyBoxKeyDown(box, key, shift & 7);
      }
      for (uint16_t key : {16, 17, 18, 65, 116})
        for (uint8_t shift = 0; shift < 8; ++shift) form.DispatchHotKey(key, shift);
      break;
  }
  // The list windows the answers made.
  delete qe_ShowAtrForm;
  delete qe_LockForm;
  qe_Role = nullptr;
  return 0;
}
