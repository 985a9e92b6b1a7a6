// Horses, mercenaries and the jail in the sample game, for the demo accounts beginning "horse" (e.g.
// "horse1"):
//   - On entry the server names two prisoners (kind 64: 7001 "阿兰", 7002 "小鱼"), gives the own horse
//     (172/9: kind 1, "赤兔") and sends the stable list (172/8: two horses in slots 1 and 2): the stable
//     window opens.
//   - Collecting a horse (0x9F 0x06 slot) gives it as the own horse and brings the hired mercenaries to
//     collect (183/3: "阿福" and "小六"): the mercenary window opens on its collect pages.
//   - Collecting a mercenary (0x97 0x04 page) refreshes the list (183/7), makes it the following one (183/4)
//     and shows the jail keeper's list (175/1) with both prisoners, in which a click asks for a rescue.
//   - A rescue (0x8B 0x02 jail id) succeeds (175/2), the list comes again without him and the little ghost
//     "小灵" sends its name and values (183/51, 183/50: growth 200, hunger 12, HP 280 of 300, experience
//     150): its window opens; a list request
//     (0x8B 0x01) gets the list; a rename (0x9F 0x01 name) names the own horse (172/2), a discard (0x9F
//     0x05) takes it (172/6 kind 0). The pet shark's record (172/14, "大白") comes on entry too.
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "testserver.h"

namespace testserver {
namespace scenario_horses {

constexpr uint32_t kPrisoners[2] = {7001, 7002};
const char* const kPrisonerNames[2] = {"阿兰", "小鱼"};

bool HorseAccount(const GameClient& c) { return c.account.rfind("horse", 0) == 0; }

std::string Horse(uint8_t sub, const std::string& body) { return std::string(1, static_cast<char>(sub)) + body; }

std::string StableRecord(uint8_t slot, uint8_t kind, const std::string& name, uint16_t stamina) {
  return plat::ByteWriter().U8(slot).U8(kind).ShortString(name, 14).U16(stamina).U16(300).U8(60).Take();
}

std::string OwnHorse(uint8_t kind, const std::string& name) {
  return Horse(9, plat::ByteWriter().U8(0).U8(kind).ShortString(name, 10).U32(20000).U16(250).U16(300).U8(12).Take());
}

std::string MercenaryEntry(uint8_t kind, const std::string& name, uint8_t level) {
  return plat::ByteWriter().U8(kind).U8(static_cast<uint8_t>(name.size())).Bytes(name).U8(level).U32(100u * level).U32(300)
      .U32(400).U8(1).Take();
}

std::string Mercenaries() { return Horse(3, "\x02" + MercenaryEntry(2, "阿福", 4) + MercenaryEntry(5, "小六", 10)); }

std::string JailList(GameClient& c) {
  plat::ByteWriter w;
  w.U8(1).U16(0);
  for (int i = 0; i < 2; ++i)
    if (c.values["horses.rescued"] != kPrisoners[i]) w.U32(kPrisoners[i]).U32(34559u - 96u * static_cast<uint32_t>(i));
  return w.Take();
}

void Enter(GameClient& c, std::vector<Reply>& out) {
  if (!HorseAccount(c)) return;
  plat::ByteWriter players;
  for (int i = 0; i < 2; ++i) {
    const std::string name = kPrisonerNames[i];
    players.U32(kPrisoners[i]).U8(static_cast<uint8_t>(name.size())).Bytes(name).U8(0).U8(1).U8(1).U16(0).U16(0).U16(0);
  }
  out.push_back({64, players.Take()});
  out.push_back({172, OwnHorse(1, "赤兔")});
  out.push_back({172, Horse(8, StableRecord(1, 2, "照夜白", 280) + StableRecord(2, 3, "的卢", 150))});
  plat::ByteWriter shark;
  shark.ShortString("大白", 16).U32(9001).U8(40).U8(35).U8(30).U8(25).U8(60).U8(3).U16(120).U8(2).Zeros(44);
  out.push_back({172, Horse(14, shark.Take())});
}

void Answer(GameClient& c, const std::string& m, std::vector<Reply>& out) {
  if (!HorseAccount(c) || m.size() < 2) return;
  const auto kind = static_cast<uint8_t>(m[0]), sub = static_cast<uint8_t>(m[1]);
  plat::ByteReader in(std::string_view(m).substr(2));
  if (kind == 0x9F && sub == 0x06) {
    const uint8_t slot = in.U8();
    out.push_back({172, OwnHorse(slot == 2 ? 3 : 2, slot == 2 ? "的卢" : "照夜白")});
    out.push_back({183, Mercenaries()});
  } else if (kind == 0x9F && sub == 0x01) {
    out.push_back({172, Horse(2, plat::ByteWriter().U32(c.ownId).Take() + m.substr(2))});
  } else if (kind == 0x9F && sub == 0x05) {
    out.push_back({172, Horse(6, plat::ByteWriter().U32(c.ownId).U8(0).Take())});
  } else if (kind == 0x97 && sub == 0x04) {
    out.push_back({183, Horse(7, "\x02" + MercenaryEntry(2, "阿福", 4) + MercenaryEntry(5, "小六", 10))});
    out.push_back({183, Horse(4, std::string(1, static_cast<char>(in.U8())))});
    out.push_back({175, JailList(c)});
  } else if (kind == 0x8B && sub == 0x02) {
    in.U16();
    const uint32_t id = in.U32();
    c.values["horses.rescued"] = id;
    out.push_back({175, plat::ByteWriter().U8(2).U16(0).U32(id).U8(1).Take()});
    out.push_back({183, Horse(51, "小灵")});
    out.push_back({183, Horse(50, plat::ByteWriter().U8(1).U16(200).Take())});
    out.push_back({183, Horse(50, plat::ByteWriter().U8(3).U8(12).Take())});
    out.push_back({183, Horse(50, plat::ByteWriter().U8(6).U32(300).Take())});
    out.push_back({183, Horse(50, plat::ByteWriter().U8(2).U32(280).Take())});
    out.push_back({183, Horse(50, plat::ByteWriter().U8(5).U32(150).Take())});
  } else if (kind == 0x8B && sub == 0x01) {
    out.push_back({175, JailList(c)});
  }
}

const TScenarioRegistration kHorses({"horses", Enter, Answer, nullptr});

}  // namespace scenario_horses
}  // namespace testserver
