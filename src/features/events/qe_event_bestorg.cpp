// The best-organisation contest (149, 215): the recommendation ranking in the shared list window (149 with
// the names, 215 with organisation ids looked up in the organisation list), the answers to vote items and to
// entry attempts, and the battle's time notices. Inner code 0 of both fills the fight screen's three contest
// counters while a fight is held. Nothing is sent back.
#include <cstdio>

#include "core/qe_notice.h"
#include "features/events/qe_events.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Main.h"
#include "role/qe_org.h"
#include "windows/charwin/qe_vorform.h"

namespace {

std::string Padded(const char* format, const std::string& a, const std::string& b = std::string()) {
  char line[64];
  std::snprintf(line, sizeof line, format, a.c_str(), b.c_str());
  return line;
}

std::string OrDash(const std::string& name) { return name.empty() ? std::string("-") : name; }

std::string RankingLine(uint32_t place, uint32_t value, const std::string& name) {
  return "   " + Padded("%-10s", std::to_string(place)) + Padded("%-8s", std::to_string(value)) + OrDash(name);
}

// An organisation id is 16-bit: 0, a larger id or one no record carries has no name.
std::string OrgName(uint32_t id) {
  if (id == 0 || id > 0xFFFF || !qe_OrgManager) return {};
  return qe_OrgManager->NameOf(static_cast<int16_t>(static_cast<uint16_t>(id)));
}

std::string OwnOrgName() { return qe_OrgManager ? qe_OrgManager->OwnOrgName() : std::string(); }

// The ranking window prepared (an open list closes first); nullptr without the shared window.
TVor_Form* PrepareRanking() {
  TVor_Form* w = Vor_Form;
  if (!w) return nullptr;
  if (w->IsOpen) w->Close();
  w->SetBounds(280, 150, 353, 217);
  w->PictureName = "amuse21";
  w->Title = "天下第一帮 - 举荐值排名";
  w->TitleColour = 0x001F;
  w->BigTitle = true;
  w->Subtitle = "   名次      举荐值  组织名称";
  w->SubtitleColour = 0xF800;
  w->SubtitleX = 20;
  w->LineColour = 0x0841;
  w->TextLeft = 20;
  w->AddLine("");
  return w;
}

void CloseRanking(TVor_Form* w, uint32_t ownValue) {
  if (!w) return;
  w->AddLine("   " + Padded("%-10s%-8s", "所属组织", std::to_string(ownValue)) + OrDash(OwnOrgName()));
  w->Open(1);
}

void ContestCounters(TEventsData& data) {
  const uint32_t a = data.U32(), b = data.U32(), c = data.U32();
  if (!ActiveFight || !RV) return;
  RV->CampScores = {static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c)};
}

void RankingWithNames(uint8_t, TEventsData& data) {
  const uint8_t inner = data.U8();
  if (inner == 0) return ContestCounters(data);
  if (inner != 1) return;
  TVor_Form* w = PrepareRanking();
  const uint32_t own = data.U32();
  for (int i = 0; i < 3; ++i) {
    const uint8_t place = data.U8();
    const uint32_t value = data.U32();
    const std::string name = data.Text(data.U8());
    if (w) w->AddLine(RankingLine(place, value, name));
  }
  CloseRanking(w, own);
}

void ContestAnswers(uint8_t, TEventsData& data) {
  const uint8_t inner = data.U8();
  switch (inner) {
    case 0: return ContestCounters(data);
    case 1: {
      // Read as the message reader does: fields past the end are 0.
      const std::string rest = data.Rest();
      plat::ByteReader in(rest);
      TVor_Form* w = PrepareRanking();
      for (uint32_t place = 1; place <= 3; ++place) {
        const uint32_t id = in.U32(), value = in.U32();
        if (w) w->AddLine(RankingLine(place, value, OrgName(id)));
      }
      CloseRanking(w, in.U32());
      return;
    }
    case 2: {
      const uint8_t r = data.U8();
      if (r == 0) GameNotice("没有组织不能使用", 0);
      else if (r == 1) GameNotice("使用成功，当前组织举荐值为：" + std::to_string(data.U8()), 0);
      else if (r == 2) GameNotice("不是投票时间", 0);
      return;
    }
    case 3: {
      static constexpr const char* kRefusals[] = {"不是排名前三的组织", "天下第一帮活动尚未开启", "天下第一帮开始时间未到",
                                                  "实战经验不足",       "金钱不足",               "不能组队",
                                                  "没有组织",           "不能参加战斗",           "没有帮派参与，活动结束",
                                                  "参战时间已过",       "参战失败！"};
      const uint8_t r = data.U8();
      if (r < std::size(kRefusals)) GameNotice(kRefusals[r], 0);
      return;
    }
    case 4: {
      static constexpr const char* kTimes[] = {"战斗还有10分钟结束", "战斗还有5分钟结束", "战斗结束，接下来发送获胜组织的奖励"};
      const uint8_t r = data.U8();
      if (r < std::size(kTimes)) GameNotice(kTimes[r], 0);
      return;
    }
    default: return;
  }
}

}  // namespace

void RegisterEventBestOrg() {
  BindEventsSubcode(149, RankingWithNames);
  BindEventsSubcode(215, ContestAnswers);
}
