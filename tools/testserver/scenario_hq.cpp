// The headquarters in the sample game, for the accounts beginning "hq" (the demo account "hqwar"):
//   - On entry the character is put on the war map 破军 (9606) at cell (89, 107) of its 7800 x 4000 scene,
//     the first open cell below the main structure's hall (83, 102), which shows whole at the top of the first
//     view, and the map's layout follows (180/8): an unlocked cabinet (kind 74) at (94, 110) and a war-map
//     wall (kind 98) at (92, 113). The client adds the map's fixed buildings and banners itself (the banners
//     stand in a line on column 148, far down and left of the hall).
//   - The ask for leave to decorate (0x93 0x04 map) is answered with the grant (180/5, 1): what the store has
//     left to place (below): nine war-map walls (98), three arrow towers (100) and two stone gates (77). For
//     accounts beginning "hqedit" the grant comes at entry.
//   - A sent layout (0x93 0x05 map triples) is answered with success (180/6, 1) and broadcast back (180/8).
//   - The character leads the organisation "Tigers" (id 9) whose headquarters these are (kinds 68 and 81 at
//     entry), so the command bar's headquarters commands are his to use.
//   - A cabinet click (0x93 0x09) opens the cabinet menu (180/9, 0 0); its "领取物品" (0x93 0x0A) lists the
//     cabinet's items (180/10: two 金创药) for the bank's take-out window.
//   - The headquarters query (0x93 0x06 map) lists the store (180/7): ten stone walls (one used), three arrow
//     towers and two stone gates.
//   - Accounts beginning "hqf" then start the headquarters war (fight kind 5 on the war map's own scene 9606,
//     own side 1) as the fight scenario's sample fight against NPC 517, which that scenario then judges (the
//     NPC's turns, the own turn granted again every 5 s): the war map's placed objects and its fixed
//     buildings stand on the battle grid, the own man at the war's start by the grounds' gate (their layout
//     has a second cabinet at (74, 104), in his first view). The main structure 玄武 has its guard, NPC
//     44003, on its anchor cell (83, 102) on the own side, bound to it by the record number sent first (241).
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "scenario_fight.h"
#include "testsupport/battle_scene_builder.h"
#include "testserver.h"

namespace testserver {
namespace scenario_hq {

constexpr uint16_t kHqMap = 9606;
constexpr uint16_t kHqOrgId = 9;
// The war's layout: the three placed objects of the layout message, the eight banners the client adds on
// the war map, then the map's fixed buildings, whose second is the main structure 玄武 (kind 93, item code
// 44003) at cell (83, 102): its record is the twelfth, and its guard stands on its anchor cell.
constexpr uint16_t kHqGuardedRecord = 3 + 8 + 1;
constexpr uint32_t kHqGuardCode = 44003;
constexpr uint8_t kHqGuardCellY = 83, kHqGuardCellX = 102;
constexpr int32_t kHqGuardLife = 35000;

bool HqAccount(const GameClient& c) { return c.account.rfind("hq", 0) == 0; }

// The grant offers the store's pieces that are not in use (its totals less the one wall on the map).
Reply HqGrant() { return {180, plat::ByteWriter().U8(5).U8(1).U8(98).U16(9).U8(100).U16(3).U8(77).U16(2).Take()}; }

// The headquarters war, as the game's server starts it: before the combatant list the number of the guarded
// main structure's record in the war's layout (241), and in the list, beside the own man and the wolf, the
// structure's guard 玄武 (NPC 44003, slot 1) on the structure's anchor cell, on the own side (the side that
// holds the grounds), with the structure's full life.
void StartHqWar(GameClient& c, std::vector<Reply>& out) {
  TSampleFightExtras extras;
  extras.beforeList.push_back({241, plat::ByteWriter().U16(kHqGuardedRecord).Take()});
  extras.npcs.push_back({100000000 + 100000 + kHqGuardCode, 1, kHqGuardCellY, kHqGuardCellX, kHqGuardLife});
  StartSampleFight(c, out, 5, testkit::kHqWarBattleSceneId, true, extras);
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HqAccount(c)) return;
  // The organisation record (id, the own character in the leader's slot, 14 empty slots, name) and his rank.
  plat::ByteWriter org;
  org.U16(kHqOrgId).U32(c.ownId);
  for (int slot = 2; slot <= 15; ++slot) org.U32(0);
  org.U8(6).Bytes(std::string("Tigers"));
  out.push_back({68, org.Take()});
  out.push_back({81, plat::ByteWriter().U32(c.ownId).U8(1).U16(kHqOrgId).Take()});
  // Cell (89, 107) of the grounds (W = 7900, H = 4100).
  out.push_back({8, plat::ByteWriter().U16(kHqMap).U16(4766).U16(1102).U8(0).Take()});
  plat::ByteWriter layout;
  layout.U8(8).U8(74).U8(94).U8(110).U8(98).U8(92).U8(113);
  // The war's accounts have a second cabinet where the battle's first view shows it.
  if (c.account.rfind("hqf", 0) == 0) layout.U8(74).U8(74).U8(104);
  out.push_back({180, layout.Take()});
  if (c.account.rfind("hqedit", 0) == 0) out.push_back(HqGrant());
  if (c.account.rfind("hqf", 0) == 0) StartHqWar(c, out);
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HqAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x93) return;
  if (m[1] == 0x04) {
    out.push_back(HqGrant());
  } else if (m[1] == 0x05 && m.size() >= 4) {
    out.push_back({180, std::string{'\x06', '\x01'}});
    out.push_back({180, std::string(1, '\x08') + m.substr(4)});
  } else if (m[1] == 0x09) {
    out.push_back({180, std::string{'\x09', '\x00', '\x00'}});
  } else if (m[1] == 0x0A) {
    // The cabinet's items as the bank lists them: code, amount, variant, count.
    out.push_back({180, plat::ByteWriter().U8(10).U8(0).U8(0).U16(22002).U16(1).U8(0).U16(2).Take()});
  } else if (m[1] == 0x06) {
    plat::ByteWriter store;
    store.U8(7).U16(kHqMap).U32(0);
    store.U8(98).U16(10).U16(1).U8(100).U16(3).U16(0).U8(77).U16(2).U16(0);
    out.push_back({180, store.Take()});
  }
}

const TScenarioRegistration kHeadquarters({"headquarters", Enter, Answer, nullptr});

}  // namespace scenario_hq
}  // namespace testserver
