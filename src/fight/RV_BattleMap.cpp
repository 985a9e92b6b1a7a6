// Building the battle map when a fight starts: the battle scene by the fight's kind and scene id (or from
// the scripted battle's record), the map size, the cells' pixel positions and the zone table, adjusted by
// fight kind; and the record files of scripted battles under "rol\".
//
// Battle scenes are read from "FightDat\Scene<name>.bgd": a layout count (at most 10), then per layout its
// left, top, right and bottom edges (i16), its grid size (u8) and (size + 1)^2 cells of four bytes (in play,
// start side, ground, special) with the cell's x as the outer index.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fight/RV_Fight.h"
#include "fight/RV_BattleScene.h"
#include "fight/RV_Main.h"
#include "fight/RV_RoleAccess.h"
#include "fight/RV_Setup.h"
#include "fight/RV_Pick.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "platform/files.h"

namespace {

struct TBattleLayout {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int size = -1;
  std::vector<uint8_t> cells;
  const uint8_t* Cell(int x, int y) const {
    if (x < 0 || y < 0 || x > size || y > size) return nullptr;
    return &cells[(static_cast<size_t>(x) * (size + 1) + y) * 4];
  }
};

bool ReadBattleLayout(const std::string& bytes, int variant, TBattleLayout& out) {
  plat::ByteReader r(bytes);
  const int count = r.U8();
  if (r.Failed() || count > 10 || variant < 0 || variant >= count) return false;
  for (int i = 0; i <= variant; ++i) {
    TBattleLayout l;
    l.left = r.I16();
    l.top = r.I16();
    l.right = r.I16();
    l.bottom = r.I16();
    l.size = r.U8();
    const size_t n = static_cast<size_t>(l.size + 1) * static_cast<size_t>(l.size + 1) * 4;
    if (r.Failed() || l.size > kGridMax || r.Remaining() < n) return false;
    l.cells.resize(n);
    r.Bytes(l.cells.data(), n);
    if (i == variant) out = std::move(l);
  }
  return true;
}

void CopyCell(StartZoneCell& z, const uint8_t* c) {
  if (!c) {
    z = StartZoneCell{};
    return;
  }
  z.InField = c[0];
  z.StartSide = c[1];
  z.EscapePoint = c[2];
  z.Terrain = c[3];
}

// The entry name of a "rol\" path: the text between the last "\" and the last ".".
std::string EntryNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('\\');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < start) dot = path.size();
  return path.substr(start, dot - start);
}

// The bytes of the entry of one "rol\" archive (empty when the archive or the entry is missing).
std::vector<uint8_t> ReadRolEntry(const char* archive, const std::string& path) {
  try {
    Tqe_MrgFile mrg(std::string("rol\\") + archive, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(EntryNameOf(path));
    if (index < 0) return {};
    return mrg.ReadAllBytes(index);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("scripted battle archive ") + archive + ": " + e.what());
    return {};
  }
}

// The bounded copy of the layout in use: a variant above 9 uses layout 0.
int LayoutIndex(int32_t variant) { return variant >= 0 && variant <= 9 ? variant : 0; }

TBattleLayout g_layout;  // the layout of the loaded battle scene

}  // namespace

std::string TRV::BattleSceneName(uint8_t kind, int32_t number) {
  const int32_t c = number % 100;
  const bool scene9601 = number >= 9601 && number <= 9603;
  if (kind == 4 || kind == 9) {
    SceneVariant = 0;
    TerrainSide = (number / 1000) % 10;
    SubMode = number % 100;
    LayoutValue = (number / 100) % 10;
    int32_t n = number;
    if (LayoutValue == 3) n = number / 1000 == 10 ? 11300 + c : number;
    else if (LayoutValue == 2) n = (number / 1000) * 1000 + c;
    return "g" + std::to_string(n);
  }
  if (KindIn(kind, {1, 6, 7, 8, 10, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 32}) && !scene9601) {
    SceneVariant = c;
    return std::to_string(number / 100);
  }
  if (KindIn(kind, {5, 11, 12, 15}) || (kind == 13 && scene9601)) {
    BaseScene = number / 100;
    return std::to_string(number);
  }
  if (kind == 13) {
    SceneVariant = 0;
    return std::to_string(number / 100);
  }
  return {};
}

bool TRV::LoadSceneLayout(const std::string& name, bool copyCells) {
  if (!ActiveFight) return false;
  // The name becomes part of a file name: letters and digits only.
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      })) {
    WriteWarningLog("battle scene name refused");
    return false;
  }
  TRV_Fight& f = *ActiveFight;
  const std::string root = BasePath.empty() ? std::string(".") : BasePath;
  auto path = plat::ResolveExisting(root, "FightDat\\Scene" + name + ".bgd");
  std::string bytes;
  TBattleLayout layout;
  if (!path || !plat::ReadWholeFile(*path, bytes) || !ReadBattleLayout(bytes, LayoutIndex(SceneVariant), layout)) {
    WriteWarningLog("battle scene " + name + " missing or unreadable");
    return false;
  }
  g_layout = std::move(layout);
  // The scene's pictures (ground, elements) come from its scene map; without one the ground stays flat.
  LoadBattleScenePictures(name);
  f.MapPixelWidth = g_layout.right - g_layout.left + 100;
  f.MapPixelHeight = g_layout.bottom - g_layout.top + 100;
  SceneOffsetX = -g_layout.left;
  SceneOffsetY = -g_layout.top;
  if (copyCells) {
    f.GridExtent = static_cast<uint8_t>(std::min(g_layout.size & 0xFF, kGridMax));
    for (int y = 0; y <= f.GridExtent; ++y)
      for (int x = 0; x <= f.GridExtent; ++x) CopyCell(f.StartZones[y][x], g_layout.Cell(x, y));
  }
  return true;
}

uint16_t OpeningSpeakerCode(int32_t look) {
  if (look == 10) return 10002;
  if (look == 12) return 12002;
  if (look == 23) return 23005;
  if (look == 25) return 25002;
  if (look == 11 || (look >= 13 && look <= 22) || look == 24 || (look >= 26 && look <= 37) ||
      (look >= 52 && look <= 55))
    return static_cast<uint16_t>(1000 * look + 1);
  return 0;
}

int32_t OpeningTextCode(int32_t look, uint8_t same) {
  if (same > 1) return 0;
  struct Row {
    int32_t look, differs, alike;
  };
  static constexpr Row kRows[] = {{10, 42211, 42223}, {11, 42212, 42224}, {12, 42213, 42225}, {15, 42214, 42226},
                                  {19, 42215, 42227}, {23, 42216, 42228}, {26, 42218, 42230}, {32, 42219, 42231},
                                  {33, 42220, 42232}, {36, 42221, 42233}};
  for (const Row& r : kRows)
    if (r.look == look) return same ? r.alike : r.differs;
  const bool plain = look == 13 || look == 14 || (look >= 16 && look <= 18) || (look >= 20 && look <= 22) ||
                     look == 24 || look == 25 || (look >= 27 && look <= 31) || look == 34 || look == 35 ||
                     look == 37 || (look >= 52 && look <= 55);
  return plain ? 42224 : 0;
}

int32_t TRV::LookKindOf(int32_t code) {
  if (code > 99999999) return FightRoleAccess::NpcLookKindHook ? FightRoleAccess::NpcLookKindHook(code) : 0;
  return FightRoleAccess::PlayerLookKindHook ? FightRoleAccess::PlayerLookKindHook(code) : 0;
}

void TRV::SetUpOpeningTalk() {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  auto line = [&](int n, uint16_t speaker, int32_t text) {
    f.Dialogue[n].SpeakerCode = speaker;
    f.Dialogue[n].TextId = text;
  };
  if (f.FightKind == 9) {
    line(0, 65535, 50475);
    line(1, 38520, 50476);
    return;
  }
  if (f.FightKind != 6) return;
  BuildMergedCombatantList(f);
  const int32_t ownId = FightRoleAccess::OwnManId();
  const uint8_t ownSide = f.Players[0].Side;
  const int count = std::min<int>(f.ScanCount, 500);
  int32_t a = 0, b = ownId, c = 0;
  for (int i = 0; i < count; ++i) {
    const Human& h = f.MergedCombatants[i];
    if (h.InUse && h.Code != 0 && h.Code != ownId && h.Side != ownSide) {
      a = h.Code;  // the last opponent entry speaks
      c = LookKindOf(a);
    }
  }
  const int32_t t = LookKindOf(b);
  const uint8_t same = c == t ? 1 : 0;
  int n = 0;
  if (c != 0) line(n++, OpeningSpeakerCode(c), OpeningTextCode(c, same));
  if (t != 0) line(n++, OpeningSpeakerCode(t), OpeningTextCode(t, same));
  line(n, 65535, same ? 42234 : 42222);
  line(n + 1, 0, 0);
}

void TRV::LoadBattleGrid(int32_t number) {
  if (!ActiveFight) return;
  TRV_Fight& f = *ActiveFight;
  const uint8_t kind = f.FightKind;
  if (kind == 6 || kind == 9) SetUpOpeningTalk();
  const std::string name = BattleSceneName(kind, number);
  if (name.empty()) return;
  if (kind == 5) SceneVariant = 0;
  if (!LoadSceneLayout(name, false)) return;
  if (kind == 14 && number == 819100) {
    f.MapPixelWidth += 30;
    f.MapPixelHeight += 30;
  }
  // The view starts at (0, 0); the origins, the grid size (at most 250) and every cell's pixel point follow.
  LayOutCellPixels(f);
  const int size = f.GridExtent;
  const bool swapSides = KindIn(kind, {5, 11, 13, 15}) || (kind == 12 && number >= 9601 && number <= 9603);
  for (int y = 0; y <= size; ++y)
    for (int x = 0; x <= size; ++x) {
      StartZoneCell& z = f.StartZones[y][x];
      CopyCell(z, g_layout.Cell(x, y));
      if (kind == 20) {
        if (z.EscapePoint == 1) z.EscapePoint = 0;
        if (y == 90 && x >= 74 && x <= 81) z.EscapePoint = 1;
      }
      if ((swapSides || kind == 7) && z.StartSide != 0) z.StartSide = static_cast<uint8_t>(3 - z.StartSide);
    }
  if (KindIn(kind, {1, 4, 12, 14, 17, 19}) || (kind == 13 && !(number >= 9601 && number <= 9603))) {
    int open = 0;
    for (int y = 0; y <= size; ++y)
      for (int x = 0; x <= size; ++x) open += f.StartZones[y][x].InField && f.StartZones[y][x].EscapePoint == 1;
    if (open <= 4)
      for (int y = 0; y <= size; ++y)
        for (int x = 0; x <= size; ++x) {
          StartZoneCell& z = f.StartZones[y][x];
          if (!z.InField) continue;
          CopyCell(z, g_layout.Cell(x, y));
          if (z.StartSide == 1 || z.StartSide == 2) z.EscapePoint = 1;
        }
  }
}

void TRV::LoadScriptedBattle(const std::string& path) {
  LoadBattleRoles(path);
  LoadBattleTalk(path);
  LoadBattleScene(path);
  LoadBattleBehaviours(path);
  LoadBattleSideRules(path);
  if (ActiveFight) ScriptValue = ActiveFight->SideGoals[0].Unused3[0];
}

void TRV::LoadBattleRoles(const std::string& path) {
  if (!ActiveFight) return;
  const std::vector<uint8_t> bytes = ReadRolEntry("Rol.mrg", path);
  if (bytes.empty()) return;
  TRV_Fight& f = *ActiveFight;
  plat::ByteReader r(bytes);
  const size_t count = std::min<size_t>(bytes.size() / 8, 250);
  for (size_t i = 0; i < count; ++i) {
    StartNpcPlacement& p = f.StartNpcPlacements[i];
    p.Row = r.U8();
    p.Col = r.U8();
    p.NpcCode = r.U16();
    p.Side = r.U8();
    r.Bytes(p.Extra, 3);
    if (p.NpcCode == 0) break;
  }
}

void TRV::LoadBattleTalk(const std::string& path) {
  if (!ActiveFight) return;
  const std::vector<uint8_t> bytes = ReadRolEntry("Tlk.mrg", path);
  if (bytes.empty()) return;
  TRV_Fight& f = *ActiveFight;
  plat::ByteReader r(bytes);
  const size_t room = sizeof(f.Dialogue) / sizeof(f.Dialogue[0]);
  const size_t count = std::min<size_t>(bytes.size() / 8, room);
  for (size_t i = 0; i < count; ++i) {
    f.Dialogue[i].SpeakerCode = r.U16();
    f.Dialogue[i].TextId = r.I32();
    r.Bytes(f.Dialogue[i].Extra, 2);
  }
}

void TRV::LoadBattleScene(const std::string& path) {
  if (!ActiveFight) return;
  const std::vector<uint8_t> bytes = ReadRolEntry("Sce.mrg", path);
  if (bytes.empty()) return;
  // The record: a short string of at most 10 characters (a shorter entry reads as zeros), then the layout.
  uint8_t record[12] = {};
  std::memcpy(record, bytes.data(), std::min<size_t>(bytes.size(), sizeof record));
  const size_t length = std::min<size_t>(record[0], 10);
  std::string name(reinterpret_cast<const char*>(record + 1), length);
  name = name.substr(0, name.find('\0'));
  SceneVariant = record[11];
  const std::string digits = !name.empty() && (name[0] == 'g' || name[0] == 'G') ? name.substr(1) : name;
  // Ten digits can pass the 32-bit range: such a name is no scene number (0).
  int64_t number = 0;
  for (char ch : digits) {
    if (ch < '0' || ch > '9') break;
    number = number * 10 + (ch - '0');
  }
  SceneNumber = number > INT32_MAX ? 0 : static_cast<int32_t>(number);
  LoadSceneLayout(name, true);
}

void TRV::LoadBattleBehaviours(const std::string& path) {
  if (!ActiveFight) return;
  const std::vector<uint8_t> bytes = ReadRolEntry("Beh.mrg", path);
  TRV_Fight& f = *ActiveFight;
  const size_t count = std::min<size_t>(bytes.size() / 32, 250);
  for (size_t i = 0; i < count; ++i) std::memcpy(f.AiBlocks[i].Bytes.data(), bytes.data() + i * 32, 32);
}

bool TRV::LoadEnemyGroup(uint8_t fightKind, uint16_t group) {
  const std::vector<uint8_t> bytes = ReadRolEntry("Lim.mrg", "\\rol\\" + std::to_string(group) + ".xxx");
  if (bytes.size() < 2 * kEnemyGroupRecordBytes) {
    WriteWarningLog("enemy group " + std::to_string(group) + ": entry of rol\\Lim.mrg missing or shorter than " +
                    std::to_string(2 * kEnemyGroupRecordBytes) + " bytes, no fight");
    return false;
  }
  TalkFightSetup.FightKind = fightKind;
  TalkFightSetup.EnemyGroup = group;
  for (size_t i = 0; i < TalkFightSetup.GroupRecords.size(); ++i)
    std::memcpy(TalkFightSetup.GroupRecords[i].data(), bytes.data() + i * kEnemyGroupRecordBytes,
                kEnemyGroupRecordBytes);
  return true;
}

void TRV::LoadBattleSideRules(const std::string& path) {
  if (!ActiveFight) return;
  const std::vector<uint8_t> bytes = ReadRolEntry("Lim.mrg", path);
  if (bytes.empty()) return;
  TRV_Fight& f = *ActiveFight;
  plat::ByteReader r(bytes);
  for (FightSideGoal& g : f.SideGoals) {
    g.WipeOutCheck = r.U8();
    g.LoseOnOwnDown = r.U8();
    g.TargetNpcCode = r.U16();
    g.Unused1 = r.U8();
    g.TimeLimit = r.U16();
    g.GoalCellX = r.U8();
    g.GoalCellY = r.U8();
    g.Unused2 = r.U8();
    g.LowLifeNpcCode = r.U16();
    g.LowLifeLimit = r.I32();
    g.GoalMode = r.U8();
    r.Bytes(g.Unused3, 9);
  }
}
