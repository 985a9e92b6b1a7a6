#include "world/qe_factions.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "platform/bytes.h"
#include "world/qe_players.h"

Tqe_FactionManager* qe_FactionManager = nullptr;
Tqe_PartyManager* qe_PartyManager = nullptr;

namespace {

// The built-in names of sects 10..37. Sect 30's name is this system's own choice.
const char* const kSectNames[28] = {"少林派", "武当派", "峨嵋派", "逍遥派", "昆仑派", "华山派", "衡山派",
                                    "嵩山派", "泰山派", "恒山派", "崆峒派", "桃花岛", "明教",   "全真教",
                                    "青城派", "古墓派", "丐帮",   "大理段氏", "白驼山", "姑苏慕容", "天地会",
                                    "红花会", "血刀门", "星宿派", "大轮寺", "雪山派", "灵鹫宫", "神龙教"};

struct PostTitles {
  int sect;
  const char* first[7];
  const char* second[7];  // female looks (sects 19, 33, 36)
};
const PostTitles kTitles[] = {
    {10, {"掌门师兄", "达摩师兄", "罗汉师兄"}, {}},
    {11, {"代理掌门", "代理副掌门", "少侠"}, {}},
    {12, {"豪情侠士", "金顶侠士", "佛光侠士"}, {}},
    {13, {"逍遥传人", "缥缈弟子", "天山弟子"}, {}},
    {14, {"剑圣", "琴圣", "棋圣"}, {}},
    {15, {"武圣", "武尊", "武神"}, {}},
    {19, {"掌门师兄", "首席弟子", "次席弟子"}, {"掌门师姐", "首席弟子", "次席弟子"}},
    {21, {"传人", "隐士", "居士"}, {}},
    {22, {"教主", "光明使", "护法"}, {}},
    {23, {"天枢真人", "天璇真人", "天玑真人", "天权真人", "玉衡真人", "开阳真人", "摇光真人"}, {}},
    {25, {"传人", "白衣弟子", "黄衫弟子"}, {}},
    {26, {"帮主", "副帮主", "护法长老"}, {}},
    {27, {"皇族", "家臣", "护卫"}, {}},
    {32, {"少祖", "血魔师兄", "血海师兄"}, {}},
    {33, {"大师兄", "二师兄", "三师兄"}, {"大师姐", "二师姐", "三师姐"}},
    {36, {"掌门师兄", "飘渺师兄", "逍遥师兄"}, {"掌门师姐", "飘渺师姐", "逍遥师姐"}},
};

// The record stores of both lists: slots below `top` in use or holes, `count` of them in use.
template <typename T, size_t N>
int32_t SlotOfId(const std::array<std::unique_ptr<T>, N>& items, int32_t top, int16_t id) {
  for (int32_t i = 0; i < top; ++i)
    if (items[static_cast<size_t>(i)] && items[static_cast<size_t>(i)]->id == id) return i;
  return -1;
}

template <typename T, size_t N>
T* RecordAt(const std::array<std::unique_ptr<T>, N>& items, int32_t top, int32_t slot) {
  return slot >= 0 && slot < top ? items[static_cast<size_t>(slot)].get() : nullptr;
}

// A new record of the id in the first hole, else at the top; -1 when every slot is in use.
template <typename T, size_t N>
int32_t NewRecord(std::array<std::unique_ptr<T>, N>& items, int32_t& top, int32_t& count, int16_t id) {
  int32_t slot = -1;
  for (int32_t i = 0; i < top; ++i)
    if (!items[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  if (slot < 0) {
    if (top >= static_cast<int32_t>(N)) return -1;
    slot = top++;
  }
  items[static_cast<size_t>(slot)] = std::make_unique<T>();
  items[static_cast<size_t>(slot)]->id = id;
  ++count;
  return slot;
}

// Frees a record and lowers the top past the holes at its end.
template <typename T, size_t N>
void FreeRecord(std::array<std::unique_ptr<T>, N>& items, int32_t& top, int32_t& count, int32_t slot) {
  items[static_cast<size_t>(slot)].reset();
  --count;
  while (top > 0 && !items[static_cast<size_t>(top - 1)]) --top;
}

}  // namespace

int32_t Tqe_Faction::GetMemberRank(int32_t characterId) const {
  for (const auto& [id, rank] : memberRanks)
    if (id == characterId) return rank;
  return -1;
}

Tqe_FactionManager::Tqe_FactionManager() {
  for (int16_t id = 1; id <= 42; ++id) {
    const int32_t slot = AddSectRecord(id);
    if (id >= 10 && id <= 37) items_[static_cast<size_t>(slot)]->name = kSectNames[id - 10];
  }
  const uint16_t listed[12] = {10, 11, 12, 15, 19, 23, 25, 26, 32, 33, 36, 101};
  for (size_t i = 0; i < 12; ++i) listedSects[i] = {listed[i], 0};
}

Tqe_FactionManager::~Tqe_FactionManager() {
  if (qe_FactionManager == this) qe_FactionManager = nullptr;
}

int32_t Tqe_FactionManager::IndexOfId(int16_t sectId) const { return SlotOfId(items_, top, sectId); }

Tqe_Faction* Tqe_FactionManager::Get(int32_t index) const { return RecordAt(items_, top, index); }

std::string Tqe_FactionManager::NameOf(int16_t sectId) const {
  const Tqe_Faction* f = Get(IndexOfId(sectId));
  return f ? f->name : std::string();
}

std::unordered_map<int16_t, std::string> Tqe_FactionManager::NamesById() const {
  std::unordered_map<int16_t, std::string> names;
  for (int32_t i = 0; i < top; ++i)
    if (const Tqe_Faction* f = items_[static_cast<size_t>(i)].get()) names.emplace(f->id, f->name);
  return names;
}

int32_t Tqe_FactionManager::AddSectRecord(int16_t sectId) { return NewRecord(items_, top, count, sectId); }

void Tqe_FactionManager::AddSect(int32_t leaderId, int16_t sectId, std::string_view name) {
  Tqe_Faction* f = Get(AddSectRecord(sectId));
  if (!f) return;
  f->name = CutGbkText(name, 20);
  f->leader = leaderId;
}

void Tqe_FactionManager::RemoveSect(int16_t sectId) {
  const int32_t i = IndexOfId(sectId);
  if (i >= 0) FreeRecord(items_, top, count, i);
  if (qe_PlayerManager) qe_PlayerManager->ClearSect(0, sectId);
}

int32_t Tqe_FactionManager::GetLeader(int16_t sectId) const {
  const Tqe_Faction* f = Get(IndexOfId(sectId));
  return f ? f->leader : -1;
}

bool Tqe_FactionManager::HasLeader(int16_t sectId, int32_t characterId) const {
  const Tqe_Faction* f = Get(IndexOfId(sectId));
  return f && f->leader == characterId;
}

void Tqe_FactionManager::ClearLeader(int16_t sectId) {
  if (Tqe_Faction* f = Get(IndexOfId(sectId))) f->leader = 0;
}

bool Tqe_FactionManager::IsOfficer(int16_t sectId, int32_t characterId, int rank) const {
  const Tqe_Faction* f = Get(IndexOfId(sectId));
  if (!f || rank < 1 || rank > 4) return false;
  return f->posts[static_cast<size_t>(2 * rank - 2)] == characterId || f->posts[static_cast<size_t>(2 * rank - 1)] == characterId;
}

void Tqe_FactionManager::SetOfficer(int post, int32_t characterId) {
  if (post < 1 || post > 8) return;
  uint16_t sect = 0;
  if (qe_PlayerManager)
    if (const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(characterId))) sect = p->sectId;
  if (Tqe_Faction* f = Get(IndexOfId(static_cast<int16_t>(sect)))) f->posts[static_cast<size_t>(post - 1)] = characterId;
}

int Tqe_FactionManager::ReadSectList(int n, std::string_view body) {
  const int available = static_cast<int>(body.size() / kSectRecordBytes);
  n = std::clamp(n, 0, available);
  TMsgBody in(body);
  for (int r = 0; r < n; ++r) {
    const int32_t leader = in.I32();
    const int16_t id = in.I16();
    const uint8_t len = in.U8();
    std::string name = in.Text(8);
    name.resize(std::min<size_t>(len, 8));
    std::array<int32_t, 8> posts{};
    for (auto& p : posts) p = in.I32();
    Tqe_Faction* f = Get(IndexOfId(id));
    if (!f) f = Get(AddSectRecord(id));
    if (!f) continue;
    f->leader = leader;
    f->name = CutGbkText(name, 20);
    f->posts = posts;
  }
  return n;
}

void Tqe_FactionManager::ReadPostHolders(std::string_view body) {
  plat::ByteReader in(body);
  const uint8_t groups = in.U8();
  for (int g = 0; g < groups && !in.Failed() && in.Remaining() >= 2; ++g) {
    const uint8_t sect = in.U8();
    const uint8_t k = in.U8();
    if (sect > 100) {
      const int32_t value = in.I32();
      if (!in.Failed() && qe_PlayerManager) qe_PlayerManager->sectValue = value;
      return;
    }
    const auto row = std::find(kSchoolIds.begin(), kSchoolIds.end(), sect);
    if (row == kSchoolIds.end()) return;
    auto& cells = postHolders[static_cast<size_t>(row - kSchoolIds.begin())];
    for (int c = 0; c < k; ++c) {
      const int32_t id = in.I32();
      if (in.Failed()) return;
      // Holders past the seventh have no column and are skipped.
      if (c < 7) cells[static_cast<size_t>(c)] = id;
    }
  }
}

bool Tqe_FactionManager::IsSectHead(int16_t sectId, int32_t characterId) const {
  if (characterId == 0) return false;
  for (int r = 0; r < kRows; ++r)
    if (kSchoolIds[static_cast<size_t>(r)] == sectId && postHolders[static_cast<size_t>(r)][0] == characterId) return true;
  return false;
}

std::string Tqe_FactionManager::GetPostTitle(int32_t characterId, uint8_t lookByte) const {
  if (characterId == 0) return {};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < 7; ++c) {
      if (postHolders[static_cast<size_t>(r)][static_cast<size_t>(c)] != characterId) continue;
      const int sect = kSchoolIds[static_cast<size_t>(r)];
      for (const PostTitles& t : kTitles) {
        if (t.sect != sect) continue;
        const char* title = (lookByte >= 0x80 && t.second[0]) ? t.second[c] : t.first[c];
        return title ? title : "";
      }
      return {};
    }
  return {};
}

void Tqe_FactionManager::SetListedSwitch(uint16_t sectId, uint8_t value) {
  if (value != 1 && value != 2) return;
  for (auto& [id, on] : listedSects)
    if (id == sectId) {
      on = value;
      return;
    }
}

bool Tqe_FactionManager::ReadSectValues(std::string_view body, int32_t& selfCreatedFirst) {
  plat::ByteReader in(body);
  const uint8_t count = in.U8();
  for (int entry = 0; entry < count && !in.Failed(); ++entry) {
    const uint8_t code = in.U8();
    const uint8_t n = in.U8();
    if (in.Failed()) break;
    if (code > 100) {
      const int32_t id = in.I32();
      if (!in.Failed()) selfCreatedFirst = id;
      break;
    }
    const auto row = std::find(kSchoolIds.begin(), kSchoolIds.begin() + (kRows - 1), code);
    if (row == kSchoolIds.begin() + (kRows - 1)) break;
    auto& values = sectValues[static_cast<size_t>(row - kSchoolIds.begin())];
    for (size_t i = 0; i < n; ++i) {
      const int32_t v = in.I32();
      if (in.Failed()) break;
      if (i < values.size()) values[i] = v;
    }
  }
  return !in.Failed();
}

bool Tqe_FactionManager::ListedEntry(int entry, uint16_t& sectId) const {
  if (entry < 1 || entry > 12) return false;
  sectId = listedSects[static_cast<size_t>(entry - 1)].first;
  return listedSects[static_cast<size_t>(entry - 1)].second == 1;
}

// ---- parties

void Tqe_Party::SetLeader(Tqe_Player* player, std::string_view text) {
  leader = player;
  name = CutGbkText(text, 20);
}

void Tqe_Party::AddMember(Tqe_Player* player) {
  if (memberCount > 5 || !player) return;
  members[memberCount++] = player;
}

void Tqe_Party::RemoveMember(int32_t characterId) {
  for (int i = 0; i < memberCount; ++i) {
    if (!members[static_cast<size_t>(i)] || members[static_cast<size_t>(i)]->id != characterId) continue;
    members[static_cast<size_t>(i)]->partyId = 0;
    for (int k = i; k + 1 < memberCount; ++k) members[static_cast<size_t>(k)] = members[static_cast<size_t>(k + 1)];
    members[static_cast<size_t>(memberCount - 1)] = nullptr;
    --memberCount;
    return;
  }
}

Tqe_PartyManager::~Tqe_PartyManager() {
  if (qe_PartyManager == this) qe_PartyManager = nullptr;
}

int32_t Tqe_PartyManager::IndexOfId(int16_t partyId) const { return SlotOfId(items_, top, partyId); }

Tqe_Party* Tqe_PartyManager::Get(int32_t index) const { return RecordAt(items_, top, index); }

int32_t Tqe_PartyManager::AddParty(int16_t partyId) {
  RemoveParty(partyId);
  return NewRecord(items_, top, count, partyId);
}

void Tqe_PartyManager::ForgetPlayer(const Tqe_Player* player) {
  if (!player) return;
  for (int32_t i = 0; i < top; ++i) {
    Tqe_Party* p = items_[static_cast<size_t>(i)].get();
    if (!p) continue;
    if (p->leader == player) p->leader = nullptr;
    uint8_t kept = 0;
    for (uint8_t m = 0; m < p->memberCount && m < p->members.size(); ++m)
      if (p->members[m] != player) p->members[kept++] = p->members[m];
    for (size_t m = kept; m < p->members.size(); ++m) p->members[m] = nullptr;
    p->memberCount = kept;
  }
}

void Tqe_PartyManager::RemoveParty(int16_t partyId) {
  const int32_t i = IndexOfId(partyId);
  if (i < 0) return;
  Tqe_Party& p = *items_[static_cast<size_t>(i)];
  // The records may have been freed with the player list: only those still listed are changed.
  auto clear = [](Tqe_Player* player) {
    if (player && qe_PlayerManager && qe_PlayerManager->IndexOfId(player->id) >= 0 &&
        qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(player->id)) == player)
      player->partyId = 0;
  };
  clear(p.leader);
  for (int m = 0; m < p.memberCount; ++m) clear(p.members[static_cast<size_t>(m)]);
  FreeRecord(items_, top, count, i);
}
