#include "testsupport/role_state.h"

#include <algorithm>

namespace testkit {

namespace {
void Append(std::string& s, uint64_t v, int width) {
  for (int i = 0; i < width; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
}
void AppendItem(std::string& s, const TRoleItem& it) {
  Append(s, it.code, 2);
  Append(s, static_cast<uint16_t>(it.amount), 2);
  Append(s, it.durability, 1);
}
}  // namespace

std::string RoleItemListBytes(const std::vector<TRoleItem>& items) {
  std::string s;
  Append(s, items.size(), 2);
  for (const auto& it : items) AppendItem(s, it);
  return s;
}

std::string RoleItemListBody(const std::vector<TRoleItem>& items, const TRoleStateBlock& block) {
  return RoleItemListBytes(items) + block.Bytes();
}

std::string RoleEnterStateBody(const std::vector<TRoleItem>& items, const std::array<TRoleItem, 9>& equipment,
                               const TRoleStateBlock& block, size_t blockLength) {
  std::string s = RoleItemListBytes(items);
  for (const auto& it : equipment) AppendItem(s, it);
  s += block.Bytes(blockLength);
  std::string tail(22, '\0');
  tail[0] = 1;  // the feature level
  s += tail;
  return s;
}

std::string RoleIdentityBlock(const TRoleIdentity& identity, const std::string& nickname) {
  std::string s;
  Append(s, identity.id, 4);
  auto shortString = [&s](const std::string& text) {
    const size_t n = std::min<size_t>(text.size(), 16);
    s.push_back(static_cast<char>(n));
    s += text.substr(0, n);
    s.append(16 - n, '\0');
  };
  shortString(identity.name);
  shortString(nickname);
  Append(s, identity.map, 4);
  Append(s, identity.x, 4);
  Append(s, identity.y, 4);
  s.resize(50, '\0');
  return s;
}

std::string RoleEnterWorldBody(int32_t gameTime, const std::vector<TRoleItem>& items,
                               const std::array<TRoleItem, 9>& equipment, const TRoleStateBlock& block,
                               const TRoleIdentity& identity, const std::string& nickname) {
  std::string s;
  Append(s, static_cast<uint32_t>(gameTime), 4);
  std::string rest = RoleEnterStateBody(items, equipment, block);
  const size_t at = 47 + 5 * items.size();
  rest.insert(at, RoleIdentityBlock(identity, nickname));
  return s + rest;
}

}  // namespace testkit

namespace testkit {

const std::vector<TSampleItem>& RoleSampleItems() {
  static const std::vector<TSampleItem> items = {
      {11001, 1, "长剑", 6, 9001, 0xF800}, {11002, 1, "短刀", 6, 9002, 0xFC00}, {12001, 10, "布甲", 3, 9003, 0x07E0},
      {16013, 18, "金创药", 0, 9004, 0xF81F}, {58137, 30, "警告函", 0, 9005, 0xFFE0}, {20001, 21, "锄头", 0, 9006, 0x07FF},
      {34001, 34, "馒头", 0, 9007, 0x8410}, {52008, 40, "宠物牌", 0, 9008, 0x001F},
  };
  return items;
}

std::vector<ItemRecord> RoleSampleItemRecords() {
  std::vector<ItemRecord> out;
  for (const TSampleItem& s : RoleSampleItems()) {
    ItemRecord r;
    r.Code = s.code;
    r.Kind = s.kind;
    r.Name = s.name;
    r.EquipSlot = s.equipSlot;
    r.FullDurability = 100;
    r.Durability172 = 100;
    r.Weight = 2;
    r.BigPicture = s.icon;
    out.push_back(r);
  }
  return out;
}

namespace {

TRoleStateBlock SampleBlock() {
  TRoleStateBlock block;
  block.EnergyMax(kSampleEnergyMax).Energy(kSampleEnergy).QiMax(500).Qi(400).SpiritMax(90).Spirit(90);
  block.Strength(20).Constitution(12).Money(kSampleMoney).Fame(88).Sex(1).Level(12).Looks(1, 1).Birthday(3, 15);
  block.StudyPoints(3000).CombatExperience(150000);
  // Two starter arts for the martial-arts window.
  block.SkillCount(2).Skill(0, 1002, 10, 500).Skill(1, 1101, 5, 120);
  return block;
}

std::string SampleBody(const TRoleStateBlock& block, const TRoleIdentity& identity, const std::string& nickname = {}) {
  std::vector<TRoleItem> items = {{58137, 1, 1},  {58137, 1, 1},  {kSampleSword, 0, 90}, {11002, 0, 70},
                                  {kSampleArmour, 1, 60}, {16013, 5, 100}, {20001, 1, 40}, {34001, 3, 30},
                                  {52008, 1, 200}};
  std::array<TRoleItem, 9> equipment{};
  equipment[5] = {kSampleSword, 0, 90};
  return RoleEnterWorldBody(0, items, equipment, block, identity, nickname);
}

}  // namespace

std::string RoleSampleEnterWorldBody(uint32_t ownId) {
  TRoleIdentity identity;
  identity.id = ownId;
  return SampleBody(SampleBlock(), identity);
}

bool ReadNewCharacterRecord(std::string_view record, TNewCharacter& out) {
  size_t at = 0;
  const auto byte = [&](uint8_t& v) {
    if (at >= record.size()) return false;
    v = static_cast<uint8_t>(record[at++]);
    return true;
  };
  const auto text = [&](std::string& t) {
    uint8_t n = 0;
    if (!byte(n) || n > 16 || record.size() - at < n) return false;
    t.assign(record.substr(at, n));
    at += n;
    return true;
  };
  TNewCharacter c;
  uint8_t low = 0, high = 0;
  if (!byte(low) || !byte(high) || !text(c.name) || !text(c.nickname) || c.name.empty()) return false;
  c.birthplace = static_cast<uint16_t>(low | high << 8);
  for (uint8_t& a : c.attributes)
    if (!byte(a)) return false;
  if (!byte(c.head) || !byte(c.body) || !byte(c.month) || !byte(c.day)) return false;
  out = std::move(c);
  return true;
}

std::string RoleSampleEnterWorldBody(uint32_t ownId, const TNewCharacter& created) {
  TRoleStateBlock block = SampleBlock();
  for (size_t i = 0; i < created.attributes.size(); ++i) block.Put(24 + i, 1, created.attributes[i]);
  block.Sex(created.body >= 128 ? 2 : 1).Looks(created.head, created.body).Birthday(created.month, created.day);
  TRoleIdentity identity;
  identity.id = ownId;
  identity.name = created.name;
  return SampleBody(block, identity, created.nickname);
}

}  // namespace testkit
