// The inner-elixir pages for the accounts starting "elixir":
//   - On entry the bag holds an elixir (37309) and three steadying beads (37534); an account starting
//     "elixirs" also holds the strengthening charm (62803), so that the elixir opens the strengthening page;
//     the character has 100 knowledge points to train with.
//   - The state request ('1' AF 02) is answered with the 29-byte state (189/69/2): metal, level 250, effect
//     17 %, stored value 1,000, strengthening level 2.
//   - Training ('1' AF 03 <u16>) raises the level (189/69/3), storing ('1' AF 04 <u16>) the stored value
//     (189/69/4); gathering ('1' AF 05) is told by the table notice "内丹聚劲成功" (93/5, number 180); a bead
//     ('1' AF 08 <u16 bead>) always strengthens by one level up to 12 (189/69/8) and spends the bead: the
//     bag change (11) takes one of them out of the bag; with none left the request is refused unanswered.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_elixir {

constexpr uint16_t kElixir = 37309, kSteadyBead = 37534, kCharm = 62803;

bool ElixirAccount(const GameClient& c) { return c.account.rfind("elixir", 0) == 0; }

int64_t& Field(GameClient& c, const char* name, int64_t initial) {
  auto it = c.values.find(name);
  if (it == c.values.end()) it = c.values.emplace(name, initial).first;
  return it->second;
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!ElixirAccount(c)) return;
  plat::ByteWriter items;
  items.Zeros(9);
  items.U16(kElixir).U16(1).U8(100);
  for (int i = 0; i < 3; ++i) items.U16(kSteadyBead).U16(1).U8(100);
  if (c.account.rfind("elixirs", 0) == 0) items.U16(kCharm).U16(1).U8(100);
  out.push_back({36, items.Take()});
  // The character sheet's prestige, official rank and knowledge points (169/150): training spends knowledge.
  out.push_back({169, plat::ByteWriter().U8(150).I32(0).U8(0).I32(100).Take()});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!ElixirAccount(c) || m.size() < 3 || m[0] != '1' || static_cast<uint8_t>(m[1]) != 0xAF) return;
  int64_t& level = Field(c, "elixir level", 250);
  int64_t& value = Field(c, "elixir value", 1000);
  int64_t& strength = Field(c, "elixir strength", 2);
  plat::ByteReader in(std::string_view(m).substr(3));
  const uint16_t word = in.U16();
  switch (static_cast<uint8_t>(m[2])) {
    case 2: {
      plat::ByteWriter state;
      state.U8(69).U8(2).U32(0).U8(1).U16(static_cast<uint16_t>(level)).U8(17).U32(static_cast<uint32_t>(value));
      state.Bytes(std::string(5, '\0')).U8(static_cast<uint8_t>(strength)).Bytes(std::string(11, '\0'));
      out.push_back({189, state.Take()});
      return;
    }
    case 3:
      if (in.Failed()) return;
      level = std::min<int64_t>(level + word, 1000);
      out.push_back({189, plat::ByteWriter().U8(69).U8(3).U16(static_cast<uint16_t>(level)).Take()});
      return;
    case 4:
      if (in.Failed()) return;
      value += word;
      out.push_back({189, plat::ByteWriter().U8(69).U8(4).U32(static_cast<uint32_t>(value)).Take()});
      return;
    case 5: out.push_back({93, plat::ByteWriter().U8(5).U16(180).U8(0).Take()}); return;
    case 8: {
      int64_t& beads = Field(c, "elixir beads", 3);
      if (in.Failed() || word != kSteadyBead || beads <= 0) return;
      --beads;
      strength = std::min<int64_t>(strength + 1, 12);
      out.push_back({189, plat::ByteWriter().U8(69).U8(8).U8(1).U8(static_cast<uint8_t>(strength)).Take()});
      out.push_back({11, plat::ByteWriter().U16(kSteadyBead).U16(1).U8(100).U8(1).Take()});
      return;
    }
    default: return;
  }
}

const TScenarioRegistration kElixirScenario({"elixir", Enter, Answer, nullptr});

}  // namespace scenario_elixir
}  // namespace testserver
