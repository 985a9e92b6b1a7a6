// Small rows of the activity message: the drill fight request (22), the cross-server chat line (62), the art
// slot limit (70), the role's points (111) and the martial arts learned or trained (117, 118).
#include "features/contest/qe_contestrows.h"

#include <random>

#include "core/qe_gameset.h"
#include "core/qe_mannames.h"
#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/contest/qe_activity.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

std::function<std::string(int32_t speakerId)> ChatServerNameHook;

namespace {

uint32_t DrillRandom(uint32_t below) {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<uint32_t>(0, below - 1)(engine);
}

void DrillFight(plat::ByteReader& in) {
  if (!HasActivityFields(in, 1, 22)) return;
  const uint8_t group = in.U8();
  if (group < 1 || group > 24 || !qe_MsgSender) return;
  qe_MsgSender->SendFightRequest(0, {1, 1, 0, 3, 0, 0}, 12021u + (group - 1u) / 4u, DrillRandom(99999), 0, 0);
}

// The text with control bytes and a cut double-byte character at its end removed.
std::string CleanChatText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b >= 0x80) {
      if (i + 1 >= text.size()) break;
      out += text[i];
      out += text[++i];
    } else if (b >= 0x20) {
      out += text[i];
    }
  }
  return out;
}

void ChatLine(plat::ByteReader& in) {
  if (!HasActivityFields(in, 5, 62)) return;
  const int32_t speaker = in.I32();
  const uint8_t channel = in.U8();
  std::string text = CleanChatText(in.Text(in.Remaining()));
  if (channel < 1 || channel > 4) return;
  if (qe_Mans && qe_Mans->MyRole && qe_Mans->MyRole->Id == speaker) return;
  const bool gm = speaker >= 1 && speaker <= 400;
  std::string name;
  if (gm) {
    name = "GM" + std::to_string(speaker);
  } else {
    const int32_t index = qe_PlayerManager ? qe_PlayerManager->IndexOfId(speaker) : -1;
    const Tqe_Player* p = index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index);
    if (!p) return;
    if (qe_GameSet)
      for (const std::string& ignored : qe_GameSet->IgnoreIds)
        if (ignored == std::to_string(speaker)) return;
    name = p->GetDisplayName();
  }
  if (qe_Session) name = qe_Session->ConvertName(name);
  std::string speakerText;
  if (qe_Role && qe_Role->GameMasterFlag != 0)
    speakerText = qe_Role->ownId <= 1100 ? std::to_string(speaker) + " " + name : name;
  std::string upper = text;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  text = Tqe_ControlForm::FilterBadWords(text, upper);
  static const char* const kPrefixes[4] = {"<全>", "<桌>", "<队>", "<密>"};
  static constexpr uint8_t kPaneChannels[4] = {1, 7, 5, 3};
  std::string line;
  if (gm) {
    line = std::string(kPrefixes[channel - 1]) + "GM:" + speakerText + ": " + text;
  } else {
    // The server part is the speaking man's (empty while he is not in view or his server is unknown).
    const std::string server = ChatServerNameHook ? ShortenManName(ChatServerNameHook(speaker)) : std::string();
    line = std::string(kPrefixes[channel - 1]) + server + " " + speakerText + ": " + text;
  }
  if (channel == 4 && qe_TalkerPop) qe_TalkerPop->AddTalker(speaker, name);
  GameChatLine(line, kPaneChannels[channel - 1], true, speaker);
}

void ArtSlotLimit(plat::ByteReader& in) {
  if (!HasActivityFields(in, 2, 70)) return;
  const uint16_t limit = in.U16();
  if (qe_ControlPanelState) qe_ControlPanelState->ArtSlotLimit = limit;
}

void RolePoints(plat::ByteReader& in) {
  if (!HasActivityFields(in, 4, 111)) return;
  const uint32_t points = in.U32();
  if (qe_Role) qe_Role->Points = points;
  GameChatLine("系统讯息: 剩下点数:" + std::to_string(points) + "    可玩期限：永久免费", 12, true, -1);
}

std::string ArtName(uint16_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); }

void ArtLearned(plat::ByteReader& in) {
  if (HasActivityFields(in, 2, 117)) ContestNotice("获得武功:" + ArtName(in.U16()));
}

void ArtTrained(plat::ByteReader& in) {
  if (!HasActivityFields(in, 6, 118)) return;
  const uint16_t id = in.U16();
  const uint32_t experience = in.U32();
  ContestNotice("得到:" + ArtName(id) + "  " + "经验值:" + std::to_string(experience));
}

}  // namespace

void RegisterRoleValueRows() {
  SetActivityRow(22, DrillFight);
  SetActivityRow(62, ChatLine);
  SetActivityRow(70, ArtSlotLimit);
  SetActivityRow(111, RolePoints);
  SetActivityRow(117, ArtLearned);
  SetActivityRow(118, ArtTrained);
}
