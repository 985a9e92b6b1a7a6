// The cross server's table-battle rows of the activity message (sub-codes 47..69) on any bodies: the first
// byte chooses whether the table list and the rankings are open, whether the own man owns a listed table (and
// sits at it) and whether the table owner is on the map; then each message is a sub-code byte (taken into
// 47..69), a length byte and that many body bytes. Everything is freed at the end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "features/contest/TSov_WCGForm.h"
#include "features/contest/TSov_WCGHistoryForm.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_tablebattle.h"
#include "fuzz_dispatch.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  auto players = std::make_unique<Tqe_PlayerManager>();
  qe_PlayerManager = players.get();
  auto men = std::make_unique<Tqe_ManManager>();
  qe_ManManager = men.get();
  men->MyRole = men->GetMan(men->AddMan(1001));
  auto martial = std::make_unique<Tqe_MartialRecords>();
  qe_MartialRecords = martial.get();
  auto comm = std::make_unique<Tqe_Commute>();
  qe_Commute = comm.get();
  RegisterTableBattleRows();
  ResetTableBattles();
  const uint8_t setup = static_cast<uint8_t>(input[0]);
  if (setup & 1) men->AddMan(2002);
  if (setup & 2) OpenTableList();
  if (setup & 4) EnsureRankingsWindow();
  if (setup & 8) {
    const uint32_t owner = setup & 16 ? 1001 : 2002;
    std::string list = std::string(1, '\x39') + plat::ByteWriter().U16(1).U32(owner).ShortString("S(1)", 15).ShortString("T", 16).U8(1).U8(16).Take();
    fuzzkit::AsDispatched([&] { HandleActivityMessage(list); });
    TableBattleRecord r;
    r.OwnerId = owner;
    r.Seats[1] = {owner, 1, 0, 0};
    r.Seats[2] = {1001, 2, 0, 0};
    plat::ByteWriter w;
    r.Write(w);
    fuzzkit::AsDispatched([&] { HandleActivityMessage(std::string(1, '\x2F') + w.Take()); });
  }
  size_t pos = 1;
  for (int i = 0; i < 16 && pos + 2 <= input.size(); ++i) {
    const uint8_t sub = static_cast<uint8_t>(47 + static_cast<uint8_t>(input[pos]) % 23);
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = std::string(1, static_cast<char>(sub)) + input.substr(pos, n);
    pos += std::min(n, input.size() - pos);
    fuzzkit::AsDispatched([&] { HandleActivityMessage(body); });
  }
  FreeTableBattleWindows();
  ResetTableBattles();
  qe_Commute = nullptr;
  qe_MartialRecords = nullptr;
  qe_ManManager = nullptr;
  qe_PlayerManager = nullptr;
  return 0;
}
