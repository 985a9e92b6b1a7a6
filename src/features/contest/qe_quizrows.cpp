// The quiz contest's and the prize exchange's rows of the activity message (12..17, 45, 125).
#include "core/qe_msgbody.h"
#include "features/contest/qe_contestrows.h"

#include <algorithm>
#include <array>
#include <utility>

#include "features/contest/Tsov_StitchQA.h"
#include "features/contest/qe_activity.h"
#include "features/contest/qe_contestsupport.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

bool IsQuizMap(uint16_t map) { return map == 1300 || map == 2800 || map == 3300 || map == 8100; }

void QuizQuestion(TMsgBody& in) {
  Tsov_StitchQA& w = EnsureQuizWindow();
  if (qe_Mans && qe_Mans->MyRole) qe_Mans->OwnMan().StopWalking();
  w.SetVisible(true);
  if (in.AtEnd()) return;
  const std::string question = in.Text8();
  std::array<std::string, 4> answers;
  for (auto& a : answers) a = in.Text8();
  w.SetQuestion(question);
  for (int i = 0; i < 4; ++i) w.SetAnswer(i + 1, answers[static_cast<size_t>(i)]);
}

void QuizResult(TMsgBody& in) {
  switch (in.U8()) {
    case 1: return ContestNotice("答对了");
    case 2: return ContestNotice("答错了");
    case 3:
      if (qe_MsgSender) qe_MsgSender->SendRaw(0x11, plat::ByteWriter().U32(8184321).U8(4).Take());
      return;
    default: return;
  }
}

void QuizSummary(TMsgBody& in) {
  if (!qe_StitchQA) return;
  in.Need(12);
  const uint32_t right = in.U16(), wrong = in.U16(), total = in.U32();
  in.U32();
  Tsov_StitchQA& w = *qe_StitchQA;
  w.SetVisible(true);
  w.Finished = true;
  const uint32_t denominator = right + wrong == 0 ? 1 : right + wrong;
  w.SetQuestion("「智力大挑战活动结束」");
  w.SetAnswer(1, "累计答对" + std::to_string(total) + "题");
  w.SetAnswer(2, "本次活动一共答对" + std::to_string(right) + "题");
  w.SetAnswer(3, "本次活动一共答错" + std::to_string(wrong) + "题");
  w.SetAnswer(4, "本次活动答对率" + std::to_string(right * 100 / denominator) + "%");
}

void QuizScore(TMsgBody& in) {
  in.Need(8);
  const uint32_t count = in.U32(), points = in.U32();
  if (!qe_InquireQA) return;
  qe_InquireQA->AnsweredCount = count;
  qe_InquireQA->Points = points;
}

void ExchangedItems(TMsgBody& in) {
  std::array<std::pair<uint16_t, uint32_t>, 6> sums{};
  while (in.Remaining() >= 6) {
    const uint16_t code = in.U16();
    in.U16();
    in.U8();
    const uint8_t count = in.U8();
    auto* pair = std::find_if(sums.begin(), sums.end(), [code](const auto& p) { return p.first == code; });
    if (pair == sums.end()) pair = std::find_if(sums.begin(), sums.end(), [](const auto& p) { return p.first == 0; });
    if (pair == sums.end() || code == 0) continue;
    pair->first = code;
    pair->second += count;
  }
  for (const auto& [code, sum] : sums) {
    if (code == 0) continue;
    std::string name;
    if (ItemIndexOfCode(code) != 0) name = ItemRecordOfCode(code).Name;
    const std::string head = CutContestText("恭喜你兑换到『" + name, 78);
    ContestNotice(CutContestText(head + " X", 80) + std::to_string(sum) + "』！");
  }
}

void SignUpResult(TMsgBody& in) {
  switch (in.U8()) {
    case 1: ContestNotice("「智力大挑战活动」，报名成功"); break;
    case 2: ContestNotice("非报名时间！"); break;
    case 3: ContestNotice("已经报名..."); break;
    default: break;
  }
  if (in.AtEnd()) return;
  const uint32_t money = in.U32();
  if (qe_Role) qe_Role->money = money;
}

void TakingPart(TMsgBody& in) {
  in.Need(1);
  if (!qe_Role) return;
  const uint8_t v = in.U8();
  if (v == 1 && IsQuizMap(ContestOwnMap())) {
    qe_Role->quizFlag = 1;
    CancelActivities();
  } else if (v == 2) {
    qe_Role->quizFlag = 0;
  }
}

void PointsExchange(TMsgBody& in) {
  switch (in.U8()) {
    case 0: return ContestNotice("兑换成功！");
    case 1: return ContestNotice("兑换点数不足");
    case 2: return ContestNotice("物品信息有误");
    default: return;
  }
}

}  // namespace

void RegisterQuizRows() {
  SetActivityRow(12, QuizQuestion);
  SetActivityRow(13, QuizResult);
  SetActivityRow(14, QuizSummary);
  SetActivityRow(15, QuizScore);
  SetActivityRow(16, ExchangedItems);
  SetActivityRow(17, SignUpResult);
  SetActivityRow(45, TakingPart);
  SetActivityRow(125, PointsExchange);
}
