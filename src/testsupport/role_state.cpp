#include "testsupport/role_state.h"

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

std::string RoleEnterWorldBody(int32_t gameTime, const std::vector<TRoleItem>& items,
                               const std::array<TRoleItem, 9>& equipment, const TRoleStateBlock& block) {
  std::string s;
  Append(s, static_cast<uint32_t>(gameTime), 4);
  std::string rest = RoleEnterStateBody(items, equipment, block);
  const size_t at = 47 + 5 * items.size();
  rest.insert(at, std::string(50, '\0'));
  return s + rest;
}

}  // namespace testkit
