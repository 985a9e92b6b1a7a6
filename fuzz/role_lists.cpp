// The world lists and the role's other readers on any input: player list messages, sect titles, sect list
// records and post holders, the study result text, and stored shortcut pages walked by the relinking of the
// bag's compaction and sort.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "foundation/qe_itemdb.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "core/qe_gameset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    ItemTable[1].Code = 16013;
    ItemTable[1].Kind = 2;
    ItemTable[2].Code = 45001;
    ItemTable[2].Kind = 35;
    ItemCount = 2;
    BuildItemCodeIndex();
    return true;
  }();
  (void)ready;
  if (size < 1) return 0;
  const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    switch (data[0] % 4) {
      case 0: {
        Tqe_PlayerManager m;
        m.ReadPlayerList(body, (data[0] & 0x10) != 0);
        m.ReadSectTitles(body);
        if (Tqe_Player* p = m.GetPlayer(0)) (void)p->GetDisplayName();
        (void)m.IndexOfName(body.substr(0, 16));
        Tqe_FactionManager f;
        qe_PlayerManager = &m;
        f.ReadPostHolders(body);
        f.ReadSectList(body.empty() ? 0 : static_cast<uint8_t>(body[0]), body);
        for (int32_t id : {0, 1, 501}) (void)f.GetPostTitle(id, data[0]);
        qe_PlayerManager = nullptr;
        break;
      }
      case 1: {
        Tqe_Role role(1);
        (void)role.ReadStudyResult(body, 1);
        break;
      }
      default: {
        // Stored pages from the input, a bag with gaps and shortcut entries, then compaction and sorting.
        Tqe_GameSet settings;
        qe_GameSet = &settings;
        auto& pages = settings.ItemShortcutPages;
        const size_t n = std::min(body.size(), sizeof pages);
        std::memcpy(pages.data(), body.data(), n);
        settings.ItemShortcutPage = static_cast<uint16_t>(data[0]);
        Tqe_Role role(1);
        qe_Role = &role;
        for (int i = 0; i < 40; ++i) {
          const uint8_t b = i < static_cast<int>(body.size()) ? static_cast<uint8_t>(body[static_cast<size_t>(i)]) : 0;
          const int list = (b & 1) ? 3 : 1;
          Tqe_BagEntry& e = role.Entry(list, i);
          e.itemCode = (b & 2) ? static_cast<int16_t>(list == 1 ? 16013 : 45001) : 0;
          e.state = (b & 4) ? 20 : 0;
          e.amount = b >> 4;
          role.listLength[static_cast<size_t>(list - 1)] = i + 1;
        }
        for (int s = 0; s < Tqe_Role::kShortcutSlots; ++s) {
          role.shortcutSlots[static_cast<size_t>(s)].linked = 1;
          role.shortcutSlots[static_cast<size_t>(s)].bagIndex = static_cast<uint16_t>(data[0] * 7 + s);
          role.RelinkShortcut(s);
        }
        role.CompactBag();
        role.SortBag();
        for (int s = 0; s < Tqe_Role::kShortcutSlots; ++s) role.RemoveShortcut(s);
        qe_Role = nullptr;
        qe_GameSet = nullptr;
        break;
      }
    }
  } catch (const std::exception&) {
  }
  qe_Role = nullptr;
  qe_GameSet = nullptr;
  return 0;
}
