#include "features/contest/qe_activity.h"

#include <array>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "ui/qe_dialogs.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

constexpr uint8_t kFirstRow = 12, kLastRow = 130;

std::array<TActivityRow, kLastRow + 1>& Rows() {
  static std::array<TActivityRow, kLastRow + 1> rows{};
  return rows;
}

}  // namespace

uint16_t ContestOwnMap() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0; }

void ContestNotice(const std::string& text, int colour) { GameNotice(text, colour); }

std::string CutContestText(const std::string& text, size_t bytes) { return CutGbkText(text, bytes); }

void SetActivityRow(uint8_t subCode, TActivityRow row) {
  if (subCode < kFirstRow || subCode > kLastRow) return;
  Rows()[subCode] = row;
}

TActivityRow ActivityRow(uint8_t subCode) {
  return subCode >= kFirstRow && subCode <= kLastRow ? Rows()[subCode] : nullptr;
}

bool HandleActivityMessage(const std::string& body) {
  if (body.empty()) return false;
  const TActivityRow row = ActivityRow(static_cast<uint8_t>(body[0]));
  if (!row) return false;
  TMsgBody in(body, 1);
  row(in);
  return true;
}

void AskChallenge(const std::string& body) {
  const int32_t challenger = body.size() >= 5 ? TMsgBody(body, 1).I32() : 0;
  std::string name;
  if (!KnownPlayerName(challenger, name)) return;
  if (!qe_Mans || !qe_Mans->MyRole || !qe_Mans->OwnMan().IsFree() || !qe_OKCancelForm) return;
  // The dialog hands the challenger's id back with the answer: each question answers for its own challenger.
  qe_OKCancelForm->Ask(challenger, name + "想向你挑战，接战否？", [](bool ok, int id) {
    if (qe_CommandForm) qe_CommandForm->OnChallengeAnswer(ok, id);
  });
}

bool HandleContestActivity(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 0 || sub == 2) {
    AskChallenge(body);
    return true;
  }
  if (sub < kFirstRow) return false;
  return HandleActivityMessage(body);
}
