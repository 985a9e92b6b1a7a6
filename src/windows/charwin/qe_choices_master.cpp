// Master and apprentice: learning from the master by a click, the answer to a player who asks to become an
// apprentice, and the self-castration step that opens its warning.
#include "windows/charwin/qe_castrateinfo.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "core/qe_gameset.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_players.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

void ChoicesMasterNotice(const std::string& text) {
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
  if (!choices::ManInfo(manId, sect, trainee)) return;
  if (sect != qe_Role->GetSectId()) return ChoicesMasterNotice("只能跟同门派的人学武消点");
  const bool ownTrainee = ChoiceHooks().isTrainee && ChoiceHooks().isTrainee();
  const uint32_t master = choices::MasterId();
  if (ownTrainee && manId != master) return ChoicesMasterNotice("你是见习生只能跟师父学武消点");
  if (!TeachingMap(qe_Role->MapId)) return ChoicesMasterNotice("必须在家里面或各城镇内景才能向师父学武消点");
  me->StopWalking();
  if (choices::InComa()) return ChoicesMasterNotice("昏迷中......");
  const bool study = ChoiceHooks().studyWindowOpen && ChoiceHooks().studyWindowOpen();
  const bool team = choices::TeamSize() > 0;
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
  if (!qe_Role || qe_Role->sex != 1) return ChoicesMasterNotice("女生无法使用此功能");
  if (qe_Role->Castrated) return ChoicesMasterNotice("你已自宫过了");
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
  if (!p) return ChoicesMasterNotice("此人目前不在线上");
  const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  if (me && p->id == me->Id) return ChoicesMasterNotice("不能查询自己");
  QueriedId = static_cast<uint32_t>(p->id);
  Send99(20, QueriedId);
  Send99(6, QueriedId);
}

void OnTakeMasterClick(uint32_t manId) {
  int sect = 0;
  bool trainee = false;
  if (!qe_Role || !choices::ManInfo(manId, sect, trainee)) return;
  const int own = qe_Role->GetSectId();
  if (own != 0 && sect != own) return ChoicesMasterNotice("只能拜同门派的人为师");
  Send99(7, manId);
}

void OnTakeApprenticeClick(uint32_t manId, uint8_t occupation, bool alreadyApprentice) {
  if (alreadyApprentice) return ChoicesMasterNotice("他已经是你的徒弟了");
  if ((occupation >= 11 && occupation <= 18) || (occupation >= 138 && occupation <= 145)) return ChoicesMasterNotice("商人无法拜师");
  Send99(8, manId);
}

// ---- the command window's master-apprentice lists and clicks
uint8_t TeachMode = 0;
uint8_t MasterGreeted = 0;

namespace {

// The man under the mouse when the click came, other than the own man; nullptr otherwise.
const Tqe_Man* ClickedMan() {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return nullptr;
  const void* object = qe_MenuHandler->Hover;
  if (InputHooks().HoverKind(object) != THoverKind::Man || InputHooks().IsOwnMan(object)) return nullptr;
  const auto* man = static_cast<const Tqe_Man*>(object);
  if (qe_Mans && man == qe_Mans->MyRole) return nullptr;
  return man;
}

// Cursor kind 6 with a one-shot click handler.
void ArmManClick(void (*onMan)(const Tqe_Man&)) {
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(6);
  qe_Cursor->SetClickCallback([onMan](int, int) {
    if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
    if (const Tqe_Man* m = ClickedMan()) onMan(*m);
  });
}

void ListLayout(TVor_Form& w, const std::string& title) {
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.PictureName = "cwugon2";
  w.SetBounds(280, 140, 295, 326);
  w.Title = title;
  w.TitleColour = 0x0841;
  w.TitleY = 42;
  w.LineColour = 31;
}

void OpenList(TVor_Form& w) {
  w.Open(2);
  w.SetRowHeight(20);
  w.SetTextTop(58);
}

bool HasApprentice() { return qe_Role && qe_Role->apprentices[0] != 0; }

// The apprentice list: one line per name in table order (an id of 0 ends the table); the ids go with the
// rows so that an answer acts on the apprentice it showed.
void OpenApprenticeList(TVor_Form& w, bool choose) {
  if (!qe_Role) return;
  ListLayout(w, "徒弟名单");
  for (size_t i = 0; i < qe_Role->apprentices.size() && qe_Role->apprentices[i] != 0; ++i) {
    w.AddLine(ChoiceHooks().apprenticeName ? ChoiceHooks().apprenticeName(static_cast<int>(i)) : std::string());
    w.RowValues.push_back(qe_Role->apprentices[i]);
  }
  if (choose) {
    w.OnChoose = {[](void* d, int row) { OnApprenticeChoose(*static_cast<TVor_Form*>(d), row, TeachMode); }, &w};
  } else {
    w.HoverHighlight = false;
  }
  OpenList(w);
}

void QueryMan(uint32_t id) {
  QueriedId = id;
  Send99(20, id);
  Send99(6, id);
}

}  // namespace

void ChooseMasterService(TVor_Form& w, int row) {
  const Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  const uint32_t ownId = me ? static_cast<uint32_t>(me->Id) : 0;
  const int sect = qe_Role ? qe_Role->GetSectId() : 0;
  switch (row) {
    case 1:
      Send99(20, ownId);
      itemuse::Window("Tmef_WuGonTrain.Open");
      return;
    case 2: {
      Send99(20, ownId);
      ListLayout(w, "传 授 武 功 学 习 条 件 设 定");
      w.OnChoose = {[](void*, int r) { OnTeachConditionChoose(r); }, nullptr};
      if (ChoiceHooks().teachingList)
        for (const auto& [code, name] : ChoiceHooks().teachingList()) w.AddLine(name);
      OpenList(w);
      return;
    }
    case 3:
      if (!ChoiceHooks().teachingSet || !ChoiceHooks().teachingSet())
        return ChoicesMasterNotice("你已经达到师父的条件 但你还没有设定武功传授");
      if (!qe_GameSet || qe_GameSet->Options[79] == 0) return ChoicesMasterNotice("请先打开师徒关系开关");
      ArmManClick([](const Tqe_Man& m) {
        bool already = false;
        if (qe_Role)
          for (int32_t id : qe_Role->apprentices) already = already || (id != 0 && id == m.Id);
        OnTakeApprenticeClick(static_cast<uint32_t>(m.Id), m.GetHeadKind(), already);
      });
      return;
    case 4:
    case 5:
      TeachMode = static_cast<uint8_t>(row == 4 ? 2 : 3);
      if (sect == 0) return ChoicesMasterNotice("你没有门派 无法使用此指令");
      if (!HasApprentice()) return ChoicesMasterNotice("你没有徒弟 无法使用此指令");
      return OpenApprenticeList(w, true);
    case 6:
      TeachMode = 1;
      if (!HasApprentice()) return ChoicesMasterNotice("你没有徒弟 无法使用此指令");
      if (sect == 0 || (qe_Role && qe_Role->fame >= 2000)) return OpenApprenticeList(w, true);
      return ChoicesMasterNotice("名声低于2000不能开除徒弟");
    case 7: return OpenApprenticeList(w, false);
    default: return;
  }
}

void OnTeachConditionChoose(int row) {
  if (row < 1 || !ChoiceHooks().teachingList) return;
  const auto list = ChoiceHooks().teachingList();
  if (static_cast<size_t>(row) > list.size()) return;
  const auto& [code, name] = list[static_cast<size_t>(row - 1)];
  if (code >= 8001 && code <= 8015) return ChoicesMasterNotice("基本武功学习条件比照系统设定");
  itemuse::Window("Tmef_LearnRestriction.Open", {code});
}

void OnMasterQueryChoose(int row) {
  if (row == 1) {
    ArmManClick([](const Tqe_Man& m) { QueryMan(static_cast<uint32_t>(m.Id)); });
  } else if (row == 2 && qe_TextInputForm) {
    qe_TextInputForm->AskText("请输入师父玩家的名字", [](bool ok, const std::string& name) { OnMasterNameEntered(ok, name); });
  }
}

void StartTakeMaster() {
  ArmManClick([](const Tqe_Man& m) { OnTakeMasterClick(static_cast<uint32_t>(m.Id)); });
}

void StartLearnFromMaster() {
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(6);
  qe_Cursor->SetClickCallback([](int, int) {
    if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
    if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return;
    const void* object = qe_MenuHandler->Hover;
    if (InputHooks().HoverKind(object) != THoverKind::Man) return;
    OnLearnFromMasterClick(static_cast<uint32_t>(static_cast<const Tqe_Man*>(object)->Id));
  });
}

void OnGunChoose(int row) {
  if (row < 1 || !ChoiceHooks().gunBullets) return;
  const int bullets = ChoiceHooks().gunBullets(row);
  if (bullets < 0) return;  // no such gun
  if (!(qe_Role && qe_Role->CheckItemCount(58214, 0, 1)) && bullets == 0)
    return ChoicesMasterNotice("你身上没有子弹可装填, 这把枪也没有子弹可取出");
  itemuse::Window("Tmef_GunBulletLoaded.Open", {row});
}

void GreetMaster() {
  Tqe_Man* me = qe_Mans ? qe_Mans->MyRole : nullptr;
  const uint32_t master = choices::MasterId();
  if (!me || master == 0) return;
  uint8_t count = 0;
  std::vector<int32_t> nearby;
  qe_Mans->GetNearbyManIds(count, nearby);
  me->PlayEmote(27, static_cast<int32_t>(master));
  std::vector<uint32_t> ids(nearby.begin(), nearby.end());
  if (qe_MsgSender) qe_MsgSender->SendCommandToNearby(master, 27, ids);
  MasterGreeted = 1;
}
