// The man records of the server messages: appearance (90 bytes), look (48) and identity (50), read from bodies
// of any length, one after another as the handlers read them, onto the own man and onto another man.
#include <cstddef>
#include <cstdint>
#include <string>

#include "world/qe_players.h"
#include "world/qe_manmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Tqe_PlayerManager players;
  qe_PlayerManager = &players;
  {
    Tqe_ManManager men;
    qe_Mans = &men;
    men.MyRole = men.GetMan(men.AddMan(1));
    Tqe_Man* other = men.GetMan(men.AddMan(2));
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    Tqe_Man* m = (data[0] & 1) ? men.MyRole : other;
    for (int round = 0; round < 8 && !body.empty(); ++round) {
      bool ok = false;
      switch ((data[0] >> 1) % 3) {
        case 0: ok = m->ReadAppearance(body); break;
        case 1: ok = m->ReadLook(body); break;
        default:
          ok = m->ReadIdentity(body);
          if (ok) body.erase(0, Tqe_Man::kIdentityBytes);
          break;
      }
      if (!ok) break;
      (void)m->GetDisplayName();
    }
    men.RemoveMan(2);
    qe_Mans = nullptr;
  }
  qe_PlayerManager = nullptr;
  return 0;
}
