// The pet ("Q宝") in the sample game, for the demo accounts beginning "pet" (e.g. "pet1"):
//   - On entry the server gives pet foods (54001 x5, 54003 x3) to the bag, sends the kept-pet list (183/22:
//     one pet of kind 52003, "小宝"), chooses it (183/14: slot 1) and its full status (183/24): the pet walks
//     beside the own man.
//   - The pet requests (kind 0x97) are booked as the server would: the status request (0x19) answers with
//     the status; a feeding (0x0D) with the pet's contentment (183/17) and a fuller pet; a growth-point
//     allocation (0x12) with the new attributes (183/16) and the status; scolding (0x11) and punishing (0x10)
//     with their reactions (183/21, 183/20); the pet bank's put list (0x1C) is accepted whole (183/36).
// The accounts beginning "petlife" (e.g. "petlife1") have a pet that has learned selling (experience 1500),
// carries 200 taels and a long sword (11001) in its bag: its skill table opens the life-skill window on the
// selling errand.
// Other accounts get the pet answers only from the tests, which act as the server themselves.
#include <algorithm>
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_pets {

constexpr uint16_t kPetKind = 52003;

std::string Le16(uint32_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Byte(int v) { return std::string(1, static_cast<char>(v)); }
std::string Pet(uint8_t subCode, const std::string& body) { return Byte(subCode) + body; }

bool PetAccount(const GameClient& c) { return c.account.rfind("pet", 0) == 0; }

bool LifeAccount(const GameClient& c) { return c.account.rfind("petlife", 0) == 0; }
// The profession experience and the six life skills' experience (selling first).
std::string Skills(const GameClient& c) { return Le32(0) + Le32(LifeAccount(c) ? 1500 : 0) + std::string(20, '\0'); }

int64_t Value(GameClient& c, const char* name, int64_t fallback) {
  auto it = c.values.find(name);
  if (it == c.values.end()) it = c.values.emplace(name, fallback).first;
  return it->second;
}

// The pet's attributes, kept per client: learning, strength, stamina, speed, satiety and growth points.
std::string Status(GameClient& c) {
  const std::string name = "小宝";
  return Pet(24, Byte(60) + Le32(12000) + Byte(static_cast<int>(Value(c, "satiety", 70))) + Byte(20) +
                     Byte(static_cast<int>(Value(c, "learning", 30))) + Byte(static_cast<int>(Value(c, "strength", 40))) +
                     Byte(static_cast<int>(Value(c, "stamina", 50))) + Byte(static_cast<int>(Value(c, "speed", 10))) +
                     Byte(80) + Byte(0) + Byte(static_cast<int>(Value(c, "points", 5))) + Le16(kPetKind) + Skills(c) + name);
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!PetAccount(c)) return;
  out.push_back({36, std::string(9, '\0') + Le16(54001) + Le16(5) + Byte(1) + Le16(54003) + Le16(3) + Byte(1)});
  const std::string name = "小宝";
  out.push_back({183, Pet(22, Byte(1) + Byte(0) + Le16(kPetKind) + Byte(static_cast<int>(name.size())) + name + Byte(60) +
                                  Le32(12000) + Byte(70) + Byte(20) + Byte(30) + Byte(40) + Byte(50) + Byte(10) + Byte(80) +
                                  Byte(0) + Byte(5) + Le32(0) + Skills(c))});
  out.push_back({183, Pet(14, Byte(1))});
  out.push_back({183, Status(c)});
  if (LifeAccount(c)) {
    out.push_back({183, Pet(39, Le32(1000) + Le32(200))});
    out.push_back({183, Pet(35, Le16(11001) + Le16(1) + Byte(100))});
  }
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!PetAccount(c) || m.size() < 2 || static_cast<uint8_t>(m[0]) != 0x97) return;
  const uint8_t sub = static_cast<uint8_t>(m[1]);
  switch (sub) {
    case 0x19: out.push_back({183, Status(c)}); break;
    case 0x0D:
      c.values["satiety"] = std::min<int64_t>(100, Value(c, "satiety", 70) + 10);
      out.push_back({183, Pet(17, Byte(1))});
      out.push_back({183, Status(c)});
      break;
    case 0x12: {
      static const char* const names[] = {"learning", "strength", "stamina", "speed"};
      static const int64_t starts[] = {30, 40, 50, 10};
      std::string pairs;
      for (size_t i = 2; i + 1 < m.size(); i += 2) {
        const int a = static_cast<uint8_t>(m[i]), n = static_cast<uint8_t>(m[i + 1]);
        if (a < 1 || a > 4 || n > Value(c, "points", 5)) continue;
        c.values["points"] = Value(c, "points", 5) - n;
        const int64_t v = Value(c, names[a - 1], starts[a - 1]) + n;
        c.values[names[a - 1]] = v;
        pairs += Byte(a) + Byte(static_cast<int>(v));
      }
      out.push_back({183, Pet(16, Byte(1) + pairs)});
      out.push_back({183, Status(c)});
      break;
    }
    case 0x11: out.push_back({183, Pet(21, Byte(1))}); break;
    case 0x1C: out.push_back({183, Pet(36, m.substr(2))}); break;  // every item put into the pet is accepted
    case 0x10: out.push_back({183, Pet(20, Byte(1))}); break;
    default: break;
  }
}

const TScenarioRegistration kPets({"pets", Enter, Answer, nullptr});

}  // namespace scenario_pets
}  // namespace testserver
