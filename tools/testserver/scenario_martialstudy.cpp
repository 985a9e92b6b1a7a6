// The martial-study answers for the account "martial": right after the entry into the game the server
// teaches the character the inner basic skill (level 60) and art 1028 (level 20), puts 1028 in the equipped
// slot of basic skill 6 and sends the inner-power, assessment and recovery results. It answers each study
// request ('^') with the study result (104) and each practice request ('c') with the practice level (112),
// one level more each time. For every account it confirms the choice of an art in use ('a') with the slot (110).
#include <string>
#include <vector>

#include "testserver.h"

namespace testserver {
namespace scenario_martialstudy {

std::string Le16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(static_cast<uint16_t>(v & 0xFFFF)) + Le16(static_cast<uint16_t>(v >> 16)); }

constexpr uint16_t kArt = 1028;
constexpr uint16_t kEssence = 200;

bool IsMartial(const GameClient& client) { return IsAccount(client, "martial"); }

void Enter(GameClient& client, std::vector<Reply>& out) {
  if (!IsMartial(client)) return;
  client.values["martial.level"] = 20;
  out.push_back({112, Le16(3000) + Le16(kEssence) + Le16(8006) + Le16(60) + Le32(10)});
  out.push_back({104, Le16(kArt) + Le16(20) + Le32(0) + Le16(3000) + Le16(kEssence)});
  out.push_back({110, std::string(1, '\x05') + Le16(kArt)});
  out.push_back({111, Le32(400) + Le32(120) + Le32(300)});
  out.push_back({117, std::string(1, '\x09')});
  out.push_back({143, Le16(kEssence) + Le32(400) + Le16(90) + Le32(100) + Le32(7) + Le16(20)});
}

void Answer(GameClient& client, const std::string& message, std::vector<Reply>& out) {
  if (message.empty()) return;
  const auto kind = static_cast<uint8_t>(message[0]);
  // Every account: the choice of the art in use ('a': slot, art) is confirmed with the equipped slot (110),
  // as the game's server does, so the martial-art window and a fight take the art.
  if (kind == 0x61 && message.size() >= 4 && static_cast<uint8_t>(message[1]) <= 14) {
    out.push_back({110, message.substr(1, 3)});
    return;
  }
  if (!IsMartial(client)) return;
  if (kind == 0x63 && message.size() >= 3) {
    const uint16_t art = static_cast<uint16_t>(static_cast<uint8_t>(message[1]) | static_cast<uint8_t>(message[2]) << 8);
    const auto level = static_cast<uint16_t>(++client.values["martial.level"]);
    out.push_back({112, Le16(2999) + Le16(kEssence) + Le16(art) + Le16(level) + Le32(50)});
  } else if (kind == 0x5E && message.size() >= 5) {
    const uint16_t id = static_cast<uint16_t>(static_cast<uint8_t>(message[3]) | static_cast<uint8_t>(message[4]) << 8);
    out.push_back({104, Le16(id) + Le16(1) + Le32(1) + Le16(2999) + Le16(kEssence - 10)});
  }
}

const TScenarioRegistration kMartialStudy({"martialstudy", Enter, Answer, nullptr});

}  // namespace scenario_martialstudy
}  // namespace testserver
