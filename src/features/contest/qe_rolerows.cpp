// Small rows of the activity message: the drill fight request (22), the role's martial arts and fight carry
// value (24, 25), the team-name answer (28), the cross-server chat line (62), the art slot limit (70), the
// bag's drop lock (71), the timed merchant items (82), the guardian values (93), the players' overhead marks
// (109, 110), the role's points (111), the martial arts learned or trained (117, 118), the experience's high
// part (121), the role's deletion time (123) and the men's timed icons (130).
#include "core/qe_msgbody.h"
#include "features/contest/qe_contestrows.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "core/qe_gameset.h"
#include "core/qe_mannames.h"
#include "core/qe_notice.h"
#include "core/qe_session.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/contest/qe_activity.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "net/qe_protocol.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "role/qe_hudstate.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "windows/charwin/qe_vorform.h"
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

void DrillFight(TMsgBody& in) {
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

void ChatLine(TMsgBody& in) {
  in.Need(5);
  const int32_t speaker = in.I32();
  const uint8_t channel = in.U8();
  std::string text = CleanChatText(in.Rest());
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

void ArtSlotLimit(TMsgBody& in) {
  const uint16_t limit = in.U16();
  if (qe_ControlPanelState) qe_ControlPanelState->ArtSlotLimit = limit;
}

void RolePoints(TMsgBody& in) {
  const uint32_t points = in.U32();
  if (qe_Role) qe_Role->Points = points;
  GameChatLine("系统讯息: 剩下点数:" + std::to_string(points) + "    可玩期限：永久免费", 12, true, -1);
}

std::string ArtName(uint16_t id) { return KFManager ? KFManager->GetSkillName(id, 0) : std::string(); }

void ArtLearned(TMsgBody& in) {
  ContestNotice("获得武功:" + ArtName(in.U16()));
}

void ArtTrained(TMsgBody& in) {
  in.Need(6);
  const uint16_t id = in.U16();
  const uint32_t experience = in.U32();
  ContestNotice("得到:" + ArtName(id) + "  " + "经验值:" + std::to_string(experience));
}

void MartialArtList(TMsgBody& in) {
  in.Need(Tqe_Role::kSkills * 9);
  if (!qe_Role) return;
  for (Tqe_SkillEntry& e : qe_Role->skills) {
    e.flagByte = in.U8();
    e.level = in.U16();
    e.value = in.I32();
    e.skillId = in.U16();
  }
}

void FightCarryValue(TMsgBody& in) {
  const uint16_t v = in.U16();
  if (qe_Role) qe_Role->FightCarryValue = v;
}

void AnswerTeamName(TMsgBody&) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x26, kContestTeamName);
}

void DropLock(TMsgBody& in) {
  const uint8_t v = in.U8();
  if (qe_Session && (v == 1 || v == 2)) qe_Session->ItemActionsLocked = v == 1 ? 1 : 0;
}

void TimedMerchantItem(TMsgBody& in) {
  const uint8_t v = in.U8();
  if (v == 1) {
    if (qe_Role && qe_Session && qe_Session->RoleAge >= 1200) qe_Role->MerchantItemActive = 1;
  } else if (v == 2) {
    if (!qe_MsgSender) return;
    const uint32_t a = kTimedItemAnswer;
    const char bytes[4] = {static_cast<char>(a & 0xFF), static_cast<char>(a >> 8 & 0xFF),
                           static_cast<char>(a >> 16 & 0xFF), static_cast<char>(a >> 24 & 0xFF)};
    qe_MsgSender->SendRaw(0x1F, std::string(bytes, 4));
  } else {
    if (qe_Role) qe_Role->MerchantItemActive = 0;
    Tqe_MenuHandler::CursorCommandClick(1, plat::kLeftButton, 0, 0);  // the pending cursor command, as a right click
  }
}

void GuardianValues(TMsgBody& in) {
  in.Need(80);
  if (!qe_ControlPanelState) return;
  for (auto& [key, value] : qe_ControlPanelState->GuardianValues) {
    key = in.U32();
    value = in.U32();
  }
}

void SetOverheadMark(uint32_t id, uint8_t mark) {
  const int32_t index = qe_PlayerManager ? qe_PlayerManager->IndexOfId(static_cast<int32_t>(id)) : -1;
  if (Tqe_Player* p = index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index)) p->OverheadMark = mark;
}

void OverheadMarks(TMsgBody& in) {
  in.U16();
  while (in.Remaining() >= 5) {
    const uint32_t id = in.U32();
    SetOverheadMark(id, in.U8());
  }
}

void OverheadMark(TMsgBody& in) {
  in.Need(5);
  const uint32_t id = in.U32();
  SetOverheadMark(id, in.U8());
}

void ExperienceHigh(TMsgBody& in) {
  const uint8_t v = in.U8();
  if (qe_Session) qe_Session->ExperienceHigh = v;
}

constexpr const char* kCancelDeletionLine = "2.我要取消删角设定";

void CancelDeletionClick(void* data, int row) {
  const auto& lines = static_cast<TVor_Form*>(data)->Lines;
  if (row < 1 || row > static_cast<int>(lines.size()) || lines[static_cast<size_t>(row - 1)] != kCancelDeletionLine) return;
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{'1', static_cast<char>(0xC3)});
}

void DeletionTime(TMsgBody& in) {
  const double when = in.F64();
  if (qe_CommandBarState) qe_CommandBarState->RoleDeletionTime = when;
  if (when == 0 || !Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();
  w.SetBounds(280, 140, 326, 295);
  w.PictureName = "cwugon2";
  w.Title = "您的角色将于下列时间被删除";
  w.TitleY = 60;
  w.TitleColour = 0x0841;
  const plat::LocalDateTime t = plat::FromOleDate(when);
  char date[32];
  std::snprintf(date, sizeof date, "%d/%d/%d", t.year, t.month, t.day);
  w.Subtitle = date;
  w.SubtitleY = 90;
  w.SubtitleX = static_cast<uint8_t>(std::max(0, 326 / 2 - 4 * static_cast<int>(w.Subtitle.size())));
  w.SubtitleColour = 0x0841;
  w.LineColour = 31;
  w.ClearLists();
  for (const char* line : {"", "", "1.我已了解角色即将被删除", kCancelDeletionLine, "", ""}) w.AddLine(line);
  w.OnChoose = {&CancelDeletionClick, &w};
  w.Open(1);
}

std::string FlashPicName(int32_t code) {
  const auto& names = LightEffectNames();
  const auto it = names.find(code);
  return it == names.end() ? std::string() : it->second;
}

void TimedIcons(TMsgBody& in) {
  const uint8_t kind = in.U8();
  if (kind == 0 || kind > 4) return;
  in.Need(4);
  if (!qe_Mans) return;
  const int32_t id = in.I32();
  Tqe_Man* own = qe_Mans->MyRole;
  Tqe_Man* man = own && own->Id == id ? own : qe_Mans->GetMan(qe_Mans->IndexOfId(id));
  if (!man) return;
  if (kind == 1) {
    for (int pair = 0; pair < 3 && in.Remaining() >= 6; ++pair) {
      const uint16_t code = in.U16();
      const uint32_t time = in.U32();
      if (code != 0) ShowManFlash(*man, code, time);
    }
    return;
  }
  if (kind == 3) {
    const uint16_t code = in.U16();
    if (code != 0 && StopManFlash(*man, code) && man == own)
      if (const std::string name = FlashPicName(code); !name.empty()) ContestNotice("你已删除光影[" + name + "]");
    return;
  }
  in.Need(6);
  const uint16_t code = in.U16();
  const uint32_t time = in.U32();
  if (code == 0 || !ShowManFlash(*man, code, time) || kind != 2 || man != own) return;
  if (const std::string name = FlashPicName(code); !name.empty()) ContestNotice("恭喜你！获得光影[" + name + "]");
}

}  // namespace

void RegisterRoleValueRows() {
  SetActivityRow(22, DrillFight);
  SetActivityRow(24, MartialArtList);
  SetActivityRow(25, FightCarryValue);
  SetActivityRow(28, AnswerTeamName);
  SetActivityRow(71, DropLock);
  SetActivityRow(82, TimedMerchantItem);
  SetActivityRow(93, GuardianValues);
  SetActivityRow(109, OverheadMarks);
  SetActivityRow(110, OverheadMark);
  SetActivityRow(121, ExperienceHigh);
  SetActivityRow(123, DeletionTime);
  SetActivityRow(130, TimedIcons);
  SetActivityRow(62, ChatLine);
  SetActivityRow(70, ArtSlotLimit);
  SetActivityRow(111, RolePoints);
  SetActivityRow(117, ArtLearned);
  SetActivityRow(118, ArtTrained);
}
