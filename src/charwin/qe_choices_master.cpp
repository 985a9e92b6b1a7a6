// Master and apprentice: learning from the master by a click, the answer to a player who asks to become an
// apprentice, and the self-castration step that opens its warning.
#include "charwin/qe_castrateinfo.h"
#include "charwin/qe_choices.h"
#include "charwin/qe_vorform.h"
#include "role/qe_players.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "shell/qe_noteform.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

// The maps where a master may teach: homes and the towns' inner scenes.
bool TeachingMap(int m) {
  static constexpr std::pair<int, int> kRuns[] = {{1309, 1321}, {2804, 2804}, {2822, 2833}, {3309, 3317},
                                                  {3320, 3321}, {8107, 8118}, {8120, 8124}, {8126, 8131},
                                                  {23000, 24999}};
  for (const auto& [a, b] : kRuns)
    if (m >= a && m <= b) return true;
  return false;
}

void Send99(int sub, uint32_t id) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{static_cast<char>(0x99), static_cast<char>(sub)} + Tqe_MsgSender::PackLong(id));
}

}  // namespace

uint32_t LearnTargetId = 0;
uint8_t LearnPending = 0;

void OnLearnFromMasterClick(uint32_t manId) {
  LearnTargetId = 0;
  Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (!qe_Role || !me || manId == 0) return;
  LearnTargetId = manId;
  if (manId == static_cast<uint32_t>(me->Id)) return;
  int sect = 0;
  bool trainee = false;
  if (!ChoiceHooks().manInfo || !ChoiceHooks().manInfo(manId, sect, trainee)) return;
  if (sect != qe_Role->GetSectId()) return Notice("只能跟同门派的人学武消点");
  const bool ownTrainee = ChoiceHooks().isTrainee && ChoiceHooks().isTrainee();
  const uint32_t master = ChoiceHooks().masterId ? ChoiceHooks().masterId() : 0;
  if (ownTrainee && manId != master) return Notice("你是见习生只能跟师父学武消点");
  if (!TeachingMap(qe_Role->MapId)) return Notice("必须在家里面或各城镇内景才能向师父学武消点");
  me->StopWalking();
  if (ChoiceHooks().inComa && ChoiceHooks().inComa()) return Notice("昏迷中......");
  const bool study = ChoiceHooks().studyWindowOpen && ChoiceHooks().studyWindowOpen();
  const bool team = ChoiceHooks().teamSize && ChoiceHooks().teamSize() > 0;
  if (study || team) return;
  LearnPending = 1;
  Send99(20, manId);
  Send99(6, manId);
}

void OnApprenticeRequestAnswer(bool ok, uint32_t askingId) {
  if (qe_MsgSender)
    qe_MsgSender->SendQueued(std::string{static_cast<char>(0x99), 16} + Tqe_MsgSender::PackLong(askingId) +
                             std::string(1, static_cast<char>(ok ? 1 : 2)));
}

void OpenCastrationNotice() {
  if (!qe_Role || qe_Role->sex != 1) return Notice("女生无法使用此功能");
  if (qe_Role->Castrated) return Notice("你已自宫过了");
  OpenCastrateInfo();
}

uint32_t QueriedId = 0;

void OnApprenticeChoose(TVor_Form& w, int row, int teachMode) {
  const size_t i = static_cast<size_t>(row - 1);
  if (row < 1 || i >= w.Lines.size()) return;
  if (teachMode == 1) {
    if (i < w.RowValues.size()) Send99(9, static_cast<uint32_t>(w.RowValues[i]));
    return;
  }
  if ((teachMode == 2 || teachMode == 3) && qe_MsgSender)
    qe_MsgSender->SendQueued(std::string{static_cast<char>(0x99), static_cast<char>(teachMode == 2 ? 10 : 11)} + w.Lines[i]);
}

void OnMasterNameEntered(bool ok, const std::string& name) {
  if (!ok) return;
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return Notice("此人目前不在线上");
  const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (me && p->id == me->Id) return Notice("不能查询自己");
  QueriedId = static_cast<uint32_t>(p->id);
  Send99(20, QueriedId);
  Send99(6, QueriedId);
}

void OnTakeMasterClick(uint32_t manId) {
  int sect = 0;
  bool trainee = false;
  if (!qe_Role || !ChoiceHooks().manInfo || !ChoiceHooks().manInfo(manId, sect, trainee)) return;
  const int own = qe_Role->GetSectId();
  if (own != 0 && sect != own) return Notice("只能拜同门派的人为师");
  Send99(7, manId);
}

void OnTakeApprenticeClick(uint32_t manId, uint8_t occupation, bool alreadyApprentice) {
  if (alreadyApprentice) return Notice("他已经是你的徒弟了");
  if ((occupation >= 11 && occupation <= 18) || (occupation >= 138 && occupation <= 145)) return Notice("商人无法拜师");
  Send99(8, manId);
}
