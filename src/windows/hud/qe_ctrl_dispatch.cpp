// The command bar's dispatcher: the world it reads, the checks that hold for every command, and the
// commands of the chat, martial-art and emote pages.
#include "windows/hud/qe_ctrl_dispatch.h"
#include "role/Mef_HighLevelSkill.h"

#include "windows/charwin/qe_cmdlists.h"
#include "windows/charwin/qe_inpowerform.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_vorform.h"
#include "martial/qe_kf_rules.h"
#include "windows/hud/B_SetBackMusic.h"
#include "windows/hud/B_JPG_Animation.h"
#include "windows/charwin/qe_choices.h"
#include "windows/growth/SOV_Menu_growth_autopractice.h"
#include <climits>

#include "foundation/qe_log.h"
#include "core/qe_rankunion.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "role/Mef_HighLevelSkill.h"
#include "stage/qe_scene.h"
#include "windows/account/qe_accountforms.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "martial/qe_martialrecords.h"
#include "role/qe_rolerecords.h"
#include "windows/account/qe_payforms.h"
#include "windows/account/qe_topupforms.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "ui/qe_widgethooks.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

std::function<void(int mode)> Tqe_CommandWorld::InlayHook;
std::function<bool()> Tqe_CommandWorld::PetAwayHook;

namespace {

Tqe_CommandWorld* g_world = nullptr;

const Tqe_Man* CtrlDispatchOwnMan() {
  if (!qe_Mans || qe_Mans->OwnId() == 0) return nullptr;
  return &qe_Mans->OwnMan();
}

// A choice of two lines in the common choice window; the lines stand 30 pixels apart from textTop on.
void OpenTwoLineChoice(TVor_Form& f, int left, int top, int width, int height, const char* picture, const char* title,
                       const char* first, const char* second, void (*choose)(void*, int row), int16_t textTop) {
  f.Reset();
  f.SetBounds(left, top, width, height);
  f.PictureName = picture;
  f.Title = title;
  f.AddLine(first);
  f.AddLine(second);
  f.OnChoose = {choose, nullptr};
  f.Open(1);
  // After the page layout of Open, which would squeeze the two lines into 10 or 11 pixels, one over the other.
  f.SetTextTop(textTop);
  f.SetRowHeight(30);
}

}  // namespace

void SetCommandWorld(Tqe_CommandWorld* world) { g_world = world; }

Tqe_CommandWorld& CommandWorld() {
  static Tqe_CommandWorld fallback;
  return g_world ? *g_world : fallback;
}

bool IsJailMapId(int m) {
  static const int kJail[] = {98,   1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207,
                              3406, 3504, 4103, 4306, 4385, 4505, 5102, 5202};
  for (int j : kJail)
    if (j == m) return true;
  return false;
}

// ---------------------------------------------------------------- the default world

bool Tqe_CommandWorld::SectWar() { return false; }
int Tqe_CommandWorld::SceneMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
int Tqe_CommandWorld::SceneKind() { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : -1; }
int Tqe_CommandWorld::OwnMap() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->NowMap : 0; }
int Tqe_CommandWorld::OwnMoveState() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->Action : 0; }
// The busy rule's 32-bit value in 71..400 is the own figure's id in the game masters' range: the game-master
// id list of the settings (empty by default, so nobody is refused here; the server decides).
bool Tqe_CommandWorld::OwnBusy() { return qe_Role && qe_GmAccounts.IsGm(qe_Role->ownId); }
bool Tqe_CommandWorld::ModalUp() { return qe_MenuHandler && qe_MenuHandler->Modal != 0; }
bool Tqe_CommandWorld::AlternateFlag() { return InputHooks().OnAlternateServer(); }
// The events message's restriction flag of the connection.
bool Tqe_CommandWorld::ReleaseFlag() { return qe_Commute && qe_Commute->AlternateSessionFlag; }
int Tqe_CommandWorld::OwnHeadKind() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->GetHeadKind() : 0; }
int Tqe_CommandWorld::OwnBodyKind() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->GetBodyKind() : 0; }
int32_t Tqe_CommandWorld::OwnX() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->X : 0; }
int32_t Tqe_CommandWorld::OwnY() { return CtrlDispatchOwnMan() ? CtrlDispatchOwnMan()->Y : 0; }
int Tqe_CommandWorld::MapWidth() { return qe_MapCtrl ? qe_MapCtrl->MapWidth : 0; }
int Tqe_CommandWorld::MapHeight() { return qe_MapCtrl ? qe_MapCtrl->MapHeight : 0; }
bool Tqe_CommandWorld::ActionLock() { return false; }
bool Tqe_CommandWorld::ActionForbidden(int action) { return qe_SceneCtrl && qe_SceneCtrl->IsActionForbidden(action); }
bool Tqe_CommandWorld::InParty() { return qe_GroupManager && qe_GroupManager->OwnGroup; }
bool Tqe_CommandWorld::PartyLeader() {
  return InParty() && qe_GroupManager->OwnGroup->LeaderId == (qe_Mans ? qe_Mans->OwnId() : 0);
}
bool Tqe_CommandWorld::PartyHasMembers() { return InParty() && qe_GroupManager->OwnGroup->MemberCount > 0; }
bool Tqe_CommandWorld::Riding() { return CtrlDispatchOwnMan() && CtrlDispatchOwnMan()->Riding != 0; }
bool Tqe_CommandWorld::CanAttack() {
  const int move = OwnMoveState();
  if (move == 2 || move == 3) return false;
  return !InParty() || PartyLeader();
}
bool Tqe_CommandWorld::GhostShip() { return false; }
// Without the boat manager the own man's sea state tells whether the ship is out at sea.
bool Tqe_CommandWorld::AtSea() { return CtrlDispatchOwnMan() && CtrlDispatchOwnMan()->AtSea != 0; }
bool Tqe_CommandWorld::FightExists() { return InputHooks().FightRunning(); }
bool Tqe_CommandWorld::MatchFlag() { return qe_RoleRecords && qe_RoleRecords->MatchFlag != 0; }
bool Tqe_CommandWorld::TradeBlock() { return false; }
bool Tqe_CommandWorld::PlayTimeFlag() { return false; }  // the main form keeps no play-time flag yet
int32_t Tqe_CommandWorld::OnlineTimeUnits() { return qe_MartialRecords ? qe_MartialRecords->OnlineTimeUnits : 0; }
// The game server's number that the enter-state message gives (its band 4, 301..400, tops up game time).
int32_t Tqe_CommandWorld::AccountValue() { return qe_RoleRecords ? qe_RoleRecords->ServerId() : 0; }
// The role data's top-up switch word.
uint32_t Tqe_CommandWorld::PaymentWord() { return CurrentTopUpSwitches(); }
bool Tqe_CommandWorld::HqUpgraded(int) { return false; }
bool Tqe_CommandWorld::PetFollows() { return CtrlDispatchOwnMan() && CtrlDispatchOwnMan()->Pet != nullptr; }
bool Tqe_CommandWorld::PetAway() { return PetAwayHook && PetAwayHook(); }
bool Tqe_CommandWorld::MercenaryFollows() { return qe_Role && qe_Role->SelectedMercenary() != nullptr; }
// The servant and the porter are the advanced-skill record's (absent: none hired).
bool Tqe_CommandWorld::ServantHired() { return qe_HighLevelSkill && qe_HighLevelSkill->ServantHired != 0; }
void Tqe_CommandWorld::SetServantHired(bool on) {
  if (qe_HighLevelSkill) qe_HighLevelSkill->ServantHired = on ? 1 : 0;
}
bool Tqe_CommandWorld::PorterHired() { return qe_HighLevelSkill && qe_HighLevelSkill->PorterTime != 0; }
void Tqe_CommandWorld::ClearPorter() {
  if (!qe_HighLevelSkill) return;
  qe_HighLevelSkill->PorterTime = 0;
  qe_HighLevelSkill->PorterGoods = {};
}
int Tqe_CommandWorld::BusyReason(int which) { return qe_ItemForm ? qe_ItemForm->GetBusyReason(which) : 0; }
bool Tqe_CommandWorld::GameOption(int n) { return qe_GameSet && n >= 0 && n < Tqe_GameSet::kOptionCount && qe_GameSet->Options[static_cast<size_t>(n)] != 0; }
// The role's marks of the server's two lists (TRole_SyncInfo: mall catalogue, coin prizes), set when the
// answers arrive.
bool Tqe_CommandWorld::MallLoaded() { return qe_Role && qe_Role->syncInfo[0] != 0; }
bool Tqe_CommandWorld::PrizesLoaded() { return qe_Role && qe_Role->syncInfo[1] != 0; }
bool Tqe_CommandWorld::HouseInfo(int32_t& tenant, int32_t& owner) {
  return HouseInfoHook && HouseInfoHook(tenant, owner);
}
int Tqe_CommandWorld::CameraX() { return qe_MapCtrl ? qe_MapCtrl->OriginX : 0; }
int Tqe_CommandWorld::CameraY() { return qe_MapCtrl ? qe_MapCtrl->OriginY : 0; }
int Tqe_CommandWorld::MouseX() { return qe_MenuHandler ? qe_MenuHandler->MouseX : 0; }
int Tqe_CommandWorld::MouseY() { return qe_MenuHandler ? qe_MenuHandler->MouseY : 0; }

std::vector<int32_t> Tqe_CommandWorld::NearbyIds(int left, int top, int right, int bottom) {
  std::vector<int32_t> ids;
  const Tqe_Man* own = CtrlDispatchOwnMan();
  if (!qe_Mans || !own) return ids;
  for (int32_t i = 0; i < qe_Mans->UsedCount && ids.size() < 255; ++i) {
    const Tqe_Man* m = qe_Mans->GetMan(i);
    if (!m || m == own || m->NowMap != own->NowMap) continue;
    if (m->X < left || m->X >= right || m->Y < top || m->Y >= bottom) continue;
    ids.push_back(m->Id);
  }
  return ids;
}

bool Tqe_CommandWorld::Exists(TCommandWindow window) {
  bool shown = false;
  RegisteredWindow(window, &shown);
  return shown;
}

void Tqe_CommandWorld::Open(TCommandWindow window, int mode) {
  if (OpenRegisteredWindow(window, mode)) return;
  // The windows that exist already are made once into their globals and registered.
  if (window == TCommandWindow::DeleteRole) {
    if (!qe_DeleteRoleForm) {
      qe_DeleteRoleForm = new Tqe_DeleteRoleForm();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DeleteRoleForm);
    }
    qe_DeleteRoleForm->Open(mode);
    return;
  }
  if (window == TCommandWindow::Inpower) return OpenInpowerForm();
  // ---- the self-castration road (the picture sequence, then the check) and the auto-practice arts window
  if (window == TCommandWindow::Castration) return OpenCastrationNotice();
  if (window == TCommandWindow::PictureSequence) {
    TB_JPGAnim::Open(qe_JPGAnim, static_cast<uint8_t>(mode == 1 ? 1 : 0));
    if (qe_JPGAnim) qe_JPGAnim->OnEnd = [](int) { CommandWorld().Open(TCommandWindow::Castration, 0); };
    return;
  }
  if (window == TCommandWindow::ThreeTurnWugon) return TSov_ThreeTurnRoleWugon::Open();
  if (window == TCommandWindow::Music) {
    TB_SetBackMusicForm::Open();
    if (qe_SetBackMusicForm) qe_SetBackMusicForm->ShowModal();
    return;
  }
  if (window == TCommandWindow::SparChoice && Vor_Form)
    return OpenTwoLineChoice(*Vor_Form, 300, 200, 194, 133, "add009", "请选择要切磋的方式", "1.近距离切磋", "2.远距离切磋",
                             [](void*, int row) { OnSparModeChoice(row); }, 56);
  if (window == TCommandWindow::ItemWindow) return OpenShortcutItemWindow(mode);
  // Line 1 opens the inlay window for weapon and armour inlay (mode 3), line 2 for stones (mode 4).
  if (window == TCommandWindow::InlayChoice && Vor_Form)
    return OpenTwoLineChoice(
        *Vor_Form, 280, 120, 238, 130, "add005", "镶嵌强化", "武防镶嵌", "石头强化",
        [](void*, int row) {
          if ((row == 1 || row == 2) && Tqe_CommandWorld::InlayHook) Tqe_CommandWorld::InlayHook(row + 2);
        },
        75);
  if (window == TCommandWindow::Reminders && Vor_Form) {
    // The tips of "dat\tip.dat", loaded once; a row shows its tip's text.
    static std::vector<TipRecord> tips;
    TVor_Form& f = *Vor_Form;
    f.Reset();
    f.SetBounds(260, 150, 353, 217);
    f.PictureName = "amuse21";
    f.Title = "Tovik的小提醒";
    f.LineColour = 0x0841;
    f.CloseOnChoose = false;
    LoadTips(tips);
    for (const TipRecord& tip : tips) f.AddLine(TipLine(tip));
    f.OnChoose = {[](void* data, int row) { ShowTip(*static_cast<std::vector<TipRecord>*>(data), row); }, &tips};
    f.Open(2);
    return;
  }
  if (window == TCommandWindow::PillTimers && Vor_Form) {
    TVor_Form& f = *Vor_Form;
    f.Reset();
    f.SetBounds(290, 85, 290, 300);
    f.PictureName = "add011";
    f.Title = "效果";
    f.TitleColour = 0x07FF;
    f.BigTitle = true;
    f.Subtitle = "效果名称";
    f.SubtitleColour = 0xFFE0;
    f.SubtitleX = 30;
    f.Footnote = "剩余时间";
    f.FootnoteColour = 0xFFE0;
    f.FootnoteX = 157;
    f.FootnoteY = f.SubtitleY;
    f.LineColour = 0xFFFF;
    f.TextLeft = 25;
    FillEffectTimers(f);
    f.Open(2);
    return;
  }
  // ---- the top-up windows of the shell and the service centre's mail
  if (window == TCommandWindow::TrainingPrizes) return OpenTrainingPointPrizes();
  if (window == TCommandWindow::MonthCard) return ShowMonthCardForm();
  if (window == TCommandWindow::SelectRecharge) return ShowSelectRechargeForm();
  if (window == TCommandWindow::NewInfo) {
    if (!qe_NewInfoForm) {
      qe_NewInfoForm = new Tqe_NewInfoForm();
      if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_NewInfoForm);
    }
    if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_NewInfoForm);
    return;
  }
  WriteEventLog("command window " + std::to_string(static_cast<int>(window)) + " not available");
}

bool Tqe_CommandWorld::ChannelShown() { return qe_ControlForm && qe_ControlForm->Visible; }

bool Tqe_CommandWorld::SelectChannel(int channel) {
  if (!qe_ControlForm) return false;
  qe_ControlForm->SelectChannel(channel);
  return true;
}

int Tqe_CommandWorld::CurrentChannel() { return qe_ControlForm ? qe_ControlForm->Channel() : 0; }
void Tqe_CommandWorld::SetChannel(int channel) {
  if (qe_ControlForm) qe_ControlForm->SetChannel(channel);
}

void Tqe_CommandWorld::Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

void Tqe_CommandWorld::ChatLine(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddChatLine(text, 12, true, -1);
}

// ---------------------------------------------------------------- common checks

namespace {

bool CtrlDispatchIn(int v, int lo, int hi) { return v >= lo && v <= hi; }

bool CtrlDispatchOneOf(int v, std::initializer_list<int> list) {
  for (int x : list)
    if (x == v) return true;
  return false;
}

}  // namespace

bool Tqe_CommandForm::PassesCommonChecks(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  if (w.Exists(TCommandWindow::Quiz) || (qe_Role && qe_Role->quizFlag == 1)) {
    w.Notice("「智力大挑战活动尚未结束」");
    return false;
  }
  if (w.SectWar()) return false;
  const int page = id / 1000, slot = id % 1000;
  if ((page == 2 && slot > 30) || (page == 3 && slot > 11) || (page == 8 && slot > 24)) return false;
  const int scene = w.SceneMap();
  if (CtrlDispatchOneOf(scene, {1741, 1742, 1743, 6457}) || CtrlDispatchIn(scene, 15904, 15933) || CtrlDispatchIn(scene, 15935, 15949)) {
    w.Notice("特殊场景不能使用此指令");
    return false;
  }
  if (scene == 17004 || CtrlDispatchIn(scene, 17011, 17090)) return false;
  if (w.OwnMoveState() == 4) {
    w.Notice("轻功跳跃中,不得使用此指令");
    return false;
  }
  if (w.ModalUp() && id != 1010) return false;
  if (w.Exists(TCommandWindow::Casino) && id > 1007 && id != 1010) return false;
  if (w.Exists(TCommandWindow::DrillWugon) && id != 1010 && id != 2021) return false;
  const int kind = w.SceneKind();
  if (kind == 10) return false;
  if (kind == 3 && id > 1007 && id != 1010) return false;
  if (qe_Role && !qe_Role->RateLimitOk()) return false;
  if (kind == 2 && !(id <= 1007 || CtrlDispatchOneOf(id, {1010, 2002, 2003, 3002}))) {
    w.Notice("战斗中，不得执行本指令");
    return false;
  }
  if ((CtrlDispatchIn(id, 1011, 4024) || id == 8000) && qe_Role && qe_Role->status[9] > 70) {
    w.Notice("昏迷中......");
    return false;
  }
  const int vehicle = qe_Role ? qe_Role->vehicleCode : 0;
  if (vehicle != 0 && ((CtrlDispatchIn(id, 1011, 3999) && !CtrlDispatchOneOf(id, {2001, 2011, 2012, 2017})) || CtrlDispatchIn(id, 5001, 7999))) {
    const int v = vehicle / 100;
    w.Notice(v == 5 || v == 6 ? "在渡轮上，不得执行本指令" : "在马车上，不得执行本指令");
    return false;
  }
  const int own = w.OwnMap();
  if (IsJailMap(own)) {
    const char* text = id == 2000   ? "被关在监狱内的玩家，不可使用战斗指令"
                       : id == 2014 ? "被关在监狱内的玩家，不可使用抓拿公敌指令"
                       : id == 8002 ? "被关在监狱内的玩家，不可使用拍卖指令"
                       : id == 8004 ? "被关在监狱内的玩家，不可使用安全交易指令"
                                    : nullptr;
    if (text) {
      w.Notice(text);
      return false;
    }
  }
  if (own == 1802 && !CtrlDispatchOneOf(id, {1008, 2021, 2030, 5003, 8007, 8008})) {
    w.Notice("狱中不能使用任何指令");
    return false;
  }
  ModeBytes = {0, 0};
  if (IsMerchantLook(w.OwnHeadKind()) &&
      (id == 1005 || CtrlDispatchIn(id, 2000, 2016) || id == 2019 || id == 2020 || CtrlDispatchIn(id, 3000, 3011) || id == 8000)) {
    w.Notice("商人,不能使用此指令");
    return false;
  }
  if (w.OnAlternateServer()) {
    if (CtrlDispatchOneOf(id, {1003, 1004, 1006, 1008, 1009, 1012, 2000, 2029, 2030}) || CtrlDispatchIn(id, 2003, 2006) ||
        CtrlDispatchIn(id, 2013, 2022) || CtrlDispatchIn(id, 3004, 3006) || CtrlDispatchIn(id, 3009, 3011) || CtrlDispatchIn(id, 5000, 5028))
      return false;
    if (CtrlDispatchIn(id, 2008, 2012) && own != 15049) return false;
  }
  return true;
}

void Tqe_CommandForm::Dispatch(int32_t id) {
  if (!PassesCommonChecks(id)) return;
  switch (id / 1000) {
    case 1: return RunChatCommand(id);
    case 2: return RunCombatCommand(id);
    case 3: return RunMartialCommand(id);
    case 4:
      if (id == 4023 || id > 4025) return;
      EmoteIndex = static_cast<uint8_t>(id - 4000);
      return ArmPick(7, &Tqe_CommandForm::PlayEmoteOnTarget);
    case 5: return RunOrgCommand(id);
    case 8: return RunSystemCommand(id);
    default: return;
  }
}

std::function<Tqe_CommandForm::TPickTarget()> Tqe_CommandForm::HoverHook;

void Tqe_CommandForm::ArmPick(int cursorKind, void (Tqe_CommandForm::*handler)(const TPickTarget&)) {
  if (!qe_Cursor) return;
  qe_Cursor->SetKind(cursorKind);
  // The form may be gone by the click (the game stage was left): the click then does nothing.
  qe_Cursor->SetClickCallback([form = this, handler](int, int) {
    if (qe_CommandForm == form) (form->*handler)(Hovered());
  });
}

// ---------------------------------------------------------------- page 1: chat

void Tqe_CommandForm::RunChatCommand(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  if (CtrlDispatchIn(id, 1000, 1006)) {
    if ((id == 1001 || id == 1002) && w.AlternateFlag()) return;
    if (id == 1005 && w.OnAlternateServer()) {
      w.SelectChannel(2);
      return;
    }
    const int channel = id - 1000;
    if (w.Exists(TCommandWindow::ShipControl) || w.Exists(TCommandWindow::BuildStock)) {
      w.Open(w.Exists(TCommandWindow::ShipControl) ? TCommandWindow::ShipControl : TCommandWindow::BuildStock, channel);
      return;
    }
    if (w.ChannelShown()) w.SelectChannel(channel);
    return;
  }
  switch (id) {
    case 1007: return w.Open(TCommandWindow::StopListen, 1);
    case 1008: return w.Open(TCommandWindow::StopListen, 2);
    case 1009: return w.Open(TCommandWindow::OnlineFriends, 0);
    case 1010: {
      if (w.OnAlternateServer()) {
        const int c = w.CurrentChannel();
        w.SetChannel(c == 0 ? 1 : c == 1 ? 2 : 0);
        return;
      }
      if (!w.ChannelShown()) return;
      const int c = w.CurrentChannel();
      int n = c;
      for (int step = 0; step < 8; ++step) {
        n = (n + 1) % 8;
        if (n == c) break;
        if (w.GameOption(29 + n)) break;
      }
      if (n != c) w.SetChannel(n);
      return;
    }
    case 1011: return w.Open(TCommandWindow::ChannelHotKey, 0);
    case 1012: {
      // The id gate refuses locally only; the server authorises the channel.
      const int32_t own = qe_Role ? qe_Role->ownId : 0;
      if (own < 1100 && w.ChannelShown()) w.SelectChannel(8);
      return;
    }
    default: return;
  }
}

// ---------------------------------------------------------------- page 3: martial arts

void Tqe_CommandForm::RunMartialCommand(int32_t id) {
  Tqe_CommandWorld& w = CommandWorld();
  Tqe_Role* role = qe_Role;
  if (!role) return;
  const bool busy = w.OwnBusy();
  const bool pending = qe_Cursor && qe_Cursor->Kind != 0;
  switch (id) {
    case 3000: {
      if (busy || pending || w.ActionLock()) return;
      if (static_cast<uint32_t>(CurrentTimeMs - LastForceUseTime) < 5000u) return;
      if (role->status[36] == 0) return w.Notice("请在武功灯笼先指定使用内功");
      const int kind = w.SceneKind();
      if (kind == 2 || kind == 3) return w.Notice("战斗中不得执行本指令");
      if (role->qi < 12) return w.Notice("气不足");
      if (role->energyMax == 0 || role->spiritMax == 0 || role->energy * 2 < role->energyMax ||
          role->spirit * 2 < role->spiritMax)
        return w.Notice("精或神比例不足");
      if (role->arts[5].level == 0 && role->arts[5].value == 0) return w.Notice("基本内功不足");
      LastForceUseTime = CurrentTimeMs;
      if (qe_MsgSender) qe_MsgSender->SendKind62(1, 0);
      return;
    }
    case 3001:
      if (IsMartialDrillMap(static_cast<uint16_t>(w.OwnMap()))) return w.Notice("此场景不得执行本指令！");
      if (busy) return;
      if (w.SceneMap() == 1802) return w.Notice("此处无法修练武功");
      if (pending || w.ActionLock()) return;
      return w.Open(role->rebirthArtFlag ? TCommandWindow::ThreeTurnWugon : TCommandWindow::DrillWugon, 0);
    case 3002:
      if (busy) return;
      return w.Open(TCommandWindow::Inpower, 0);
    case 3003:
      if (busy || pending || w.ActionLock()) return;
      if (role->innerPower < 20) return w.Notice("内力需20点以上");
      if (role->status[36] == 0) return w.Notice("请在武功灯笼先指定使用内功");
      if (w.Exists(TCommandWindow::UseForce)) return;
      return w.Open(TCommandWindow::UseForce, 0);
    case 3004:
      if (busy) return;
      return ArmPick(7, &Tqe_CommandForm::BondPick);
    case 3005:
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(0, "您确定要取消合体对象", [form = this](bool ok, int v) {
          if (qe_CommandForm == form) form->OnCancelBondAnswer(ok, v);
        });
      return;
    case 3006:
      if (busy) return;
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x90\x03", 2));
      return;
    case 3007:
    case 3009:
    case 3008:
    case 3010: {
      const bool second = id == 3009 || id == 3010;
      const bool make = id == 3007 || id == 3009;
      if (make && busy) return;
      const bool skilled = second ? role->CheckSkillRequirement(1331, 60, 2) || role->CheckSkillRequirement(1337, 60, 2)
                                  : role->CheckSkillRequirement(3607, 60, 2) || role->CheckSkillRequirement(3616, 60, 2);
      if (!skilled) return w.Notice(second ? "北冥逍遥掌等级不足" : "天山六阳掌等级不足");
      if (role->innerPower < (make ? 30 : 40)) return w.Notice("内力不足");
      if (!qe_Cursor) return;
      if (make) {
        const int kind = second ? 41 : 40;
        qe_ScreenCursors.LoadFile(kind, "cursor\\cur31_02.ani");
        qe_Cursor->SetKind(kind);
        qe_Cursor->SetTargetMode(true);
        InputHooks().SetTimedActionStart(CurrentTimeMs);
        InputHooks().SetTimedActionFlag(true);
      } else {
        qe_Cursor->SetKind(6);
        ArmPick(6, second ? &Tqe_CommandForm::OnUndoSecondTalismanClick : &Tqe_CommandForm::OnUndoTalismanClick);
      }
      return;
    }
    case 3011:
      if (busy) return;
      if (IsSimplifiedMode(false)) return w.Open(TCommandWindow::Castration, 0);
      return w.Open(TCommandWindow::PictureSequence, 0);
    default: return;
  }
}

// ---------------------------------------------------------------- hooks for other units

void InstallCommandHooks() {
  Tqe_RankUnion::FindOrgName = [](int32_t id, std::string& name) {
    if (!qe_OrgManager || id < INT16_MIN || id > INT16_MAX) return false;
    const Tqe_Organization* org = qe_OrgManager->Find(static_cast<int16_t>(id));
    if (!org) return false;
    name = org->name;
    return true;
  };
  WidgetHooks().organisationNames = [] {
    std::vector<std::string> names;
    if (!qe_OrgManager) return names;
    for (int32_t i = 0; i < qe_OrgManager->top; ++i)
      if (const Tqe_Organization* org = qe_OrgManager->Get(i)) names.push_back(org->name);
    return names;
  };
}
