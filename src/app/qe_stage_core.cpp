#include "app/qe_stage_core.h"
#include "app/qe_shellmsg_hooks.h"

#include <algorithm>

#include "foundation/qe_consts.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/textcase.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "windows/hud/qe_hud.h"
#include "stage/B_Weather.h"
#include "stage/Bix_GushItem.h"
#include "map/qe_ground.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "windows/chat/qe_channelpop.h"
#include "core/qe_gameset.h"
#include "app/qe_loginform.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "windows/account/qe_topupforms.h"
#include "ui/qe_cursor.h"
#include "features/sea/Vor_BoatMenuTemp.h"
#include "features/sea/qe_sea.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_npcmanager.h"
#include "world/qe_world.h"

const char* const kCampLabels[2] = {"<宋营> ", "<辽营> "};

namespace {

TCoreListHooks defaultListHooks;
TCoreListHooks* listHooks = &defaultListHooks;
TMapFeatureHooks defaultFeatureHooks;
TMapFeatureHooks* featureHooks = &defaultFeatureHooks;

bool Option(int n) { return qe_GameSet && n >= 0 && n < Tqe_GameSet::kOptionCount && qe_GameSet->Options[static_cast<size_t>(n)]; }

void StageCoreNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
  else if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
  else WriteEventLog("notice: " + text);
}

void StageCoreChatLine(const std::string& text, int channel, int32_t sender) {
  if (qe_NoteForm) qe_NoteForm->AddChatLine(text, static_cast<uint8_t>(channel), true, sender);
  else WriteEventLog("chat: " + text);
}

Tqe_Man* StageCoreManById(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

Tqe_Player* PlayerById(int32_t id) {
  if (!qe_PlayerManager) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
}

void ClearHover() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->Hover = nullptr;
  qe_MenuHandler->HoverIsWidget = false;
}

void ShowWindow(Tqe_GrBasic* w, bool on) {
  if (!w) return;
  if (!qe_MenuHandler) return w->SetVisible(on);
  if (on) qe_MenuHandler->QueueShow(w);
  else qe_MenuHandler->QueueHide(w);
}

// The screen of the war maps: the war window takes the control window's place; elsewhere the control
// window, the important notices and the second message pane come back.
void ArrangeWarScreen(int32_t map) {
  TMapFeatureHooks& f = MapFeatureHooks();
  if (IsWarMap(map)) {
    ShowWindow(qe_ControlForm, false);
    f.ShowWarWindow(map);
    ShowWindow(qe_ImportantMes, false);
    if (qe_ChannelPop) qe_ChannelPop->Left = 510;
    ShowWindow(qe_NoteForm2, false);
    f.ClearRoleEventFlag();
    if (map >= 17011 && map <= 17090) {
      ShowWindow(qe_InfoForm, false);
      ShowWindow(qe_InfoForm2, false);
      ShowWindow(qe_CommandForm, false);
      ShowWindow(qe_SysForm, false);
      ShowWindow(qe_ItemForm, false);
    }
    return;
  }
  f.DropWarWindow();
  ShowWindow(qe_ImportantMes, true);
  if (qe_ChannelPop) qe_ChannelPop->Left = 160;
  // A passenger on a ferry keeps the passenger panel in the control panel's place across the map change: the
  // control panel and its second message pane are not brought back over it.
  if (qe_BoatMenuTemp) return;
  ShowWindow(qe_ControlForm, true);
  if (!qe_ControlForm || (qe_ControlForm->DisplayMode != 1 && qe_ControlForm->DisplayMode != 2))
    ShowWindow(qe_NoteForm2, true);
}

std::string DisplayName(const Tqe_Player& p) {
  // The display name is the name without its trailing tag characters, as the men show it.
  return p.name;
}

}  // namespace

void SetCoreListHooks(TCoreListHooks* hooks) { listHooks = hooks ? hooks : &defaultListHooks; }
TCoreListHooks& CoreListHooks() { return *listHooks; }
void SetMapFeatureHooks(TMapFeatureHooks* hooks) { featureHooks = hooks ? hooks : &defaultFeatureHooks; }
TMapFeatureHooks& MapFeatureHooks() { return *featureHooks; }

std::string SchoolTableName(int32_t index) {
  if (index < 0 || index > 30) return {};
  std::string name;
  SchoolNameOfId(index <= 27 ? index + 10 : index + 24, name);
  return name;
}

bool IsWarMap(int32_t m) {
  return (m >= 17001 && m <= 17005) || (m >= 17011 && m <= 17090) || m == 17128 || m == 17129 ||
         (m >= 17164 && m <= 17172) || m == 17174 || m == 17175 || (m >= 17316 && m <= 17333) ||
         (m >= 17339 && m <= 17341);
}

void Tqe_StageCtrl::HandleChatMessage(const std::string& body) {
  TMsgBody r(body);
  const uint8_t channel = r.U8();
  const int32_t sender = r.I32();
  std::string rest = r.Rest();
  if (qe_NoteForm) qe_NoteForm->SetAttachedItems(rest);
  else if (!rest.empty()) rest.erase(0, std::min(rest.size(), 1 + static_cast<size_t>(static_cast<uint8_t>(rest[0])) * 5));
  int32_t target = 0;
  if (channel == 11 || channel == 13) {
    target = TMsgBody(rest).I32();
    rest.erase(0, 4);
  }
  // The listed dirty words are cut out of every line before it is shown.
  const std::string text = Tqe_ControlForm::FilterBadWords(rest, plat::GbkUpper(rest));
  // The sender's name.
  std::string name;
  Tqe_Player* player = nullptr;
  if (sender >= 100 && sender <= 400) {
    name = "GM" + std::to_string(sender);
  } else {
    player = PlayerById(sender);
    if (!player && channel != 2) return;
    if (qe_GameSet) {
      const std::string idText = std::to_string(sender);
      if (std::find(qe_GameSet->IgnoreIds.begin(), qe_GameSet->IgnoreIds.end(), idText) != qe_GameSet->IgnoreIds.end()) return;
    }
    if (player) name = DisplayName(*player);
  }
  name = RevealHiddenChars(name);
  if (channel == 3 && qe_TalkerPop) qe_TalkerPop->AddTalker(sender, name);  // the recent whisper partners
  if (qe_Role && qe_Role->GameMasterFlag && RoleId < 1101) name = std::to_string(sender) + " " + name;
  const std::string ownName = qe_Role ? qe_Role->Name : RoleName;
  std::string line;
  int shown = channel;
  auto targetName = [&](std::string& out) {
    Tqe_Player* p = PlayerById(target);
    if (!p) return false;
    out = DisplayName(*p);
    return true;
  };
  static const char* const kHeads[] = {"", "<全>", "<仙>", "<密>", "<门>", "<组>", "<队>", "<轻>", "<卖>", "<谣>"};
  switch (channel) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      line = std::string(kHeads[channel]) + name + ": " + text;
      break;
    case 9:
      line = RoleId > 1099 ? "<谣>: " + text : "<谣>" + name + ": " + text;
      break;
    case 11: {
      shown = 14;
      std::string t;
      if (target == RoleId) line = "<情>" + name + ": " + ownName + ", " + text;
      else if (!targetName(t)) return;
      else if (text.find_first_not_of(' ') != std::string::npos) line = "<情>" + name + "封" + t + "说" + ": " + text;
      else line = "<情>" + name + "送花给" + t;
      break;
    }
    case 12:
      if (!Option(27)) return;
      shown = 13;
      line = "<友>" + name + ": " + text;
      break;
    case 13: {
      shown = 14;
      std::string t;
      if (target == RoleId) line = text.empty() ? "<愿>" + name + "默然不语地送了一个天灯给" + "你" : "<愿>" + name + ": " + ownName + "," + text;
      else if (!targetName(t)) return;
      else line = text.empty() ? "<愿>" + name + "默然不语地送了一个天灯给" + t : "<愿>" + name + "为" + t + "许愿" + ": " + text;
      break;
    }
    default:
      break;
  }
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  if (channel == 7) {
    if (Tqe_Man* m = StageCoreManById(sender)) m->ShowChatBubble(text, 1);
    if (map >= 17334 && map <= 17336) line = "<轻>蒙面人: " + text;
  }
  // The war maps: the war window's lists name the senders of their lines.
  if (IsWarMap(map) && MapFeatureHooks().WarChatLine(map, channel, sender, text)) return;
  StageCoreChatLine(line, shown, sender);
}

void Tqe_StageCtrl::HandleServerVerdict(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const uint8_t code = r.U8();
  // The lock's minutes are read before anything closes: a verdict cut short changes nothing.
  const uint16_t minutes = code == 5 ? r.U16() : 0;
  if (id != RoleId && id != 0) {
    if (qe_Mans) qe_Mans->RemoveMan(id);
    CoreListHooks().RemovePlayer(id);
    return;
  }
  if (id != RoleId) return;
  if (ShellMsgHooks().closePokeGame) ShellMsgHooks().closePokeGame();
  if (code != 3 && qe_Commute) qe_Commute->CloseGameSocket();
  VerdictReceived = true;
  auto ends = [](const std::string& text) {
    ShowShellMessage(text, [] {
      if (qe_StageCtrl) qe_StageCtrl->EndGame();
    });
  };
  switch (code) {
    case 2: ends("游戏版本不对，请更新最新游戏"); break;
    case 3:
      if (Stage == 1) {
        // The game time ran out: the login window gives way to the top-up window.
        if (qe_Cursor) qe_Cursor->SetKind(0);
        WaitingForLoginReply = false;
        ShowWindow(qe_LoginForm, false);
        ShowSaveMonthCardForm();
      } else {
        ends("帐号使用期限已到，请重新储值，游戏即将结束");
      }
      break;
    case 4: ends("密码错误，游戏即将结束"); break;
    case 5: {
      ends("帐号被锁，请等待约" + std::to_string(minutes) + "分钟再执行游戏");
      break;
    }
    case 10: ends("帐号已有人使用，游戏即将结束"); break;
    case 214: ends("在安全区停留过久,请重新进入"); break;
    case 215: ends("离开竞技场"); break;
    default:
      if (!TryResume()) ends("server connected broken. type: " + std::to_string(code));
      break;
  }
}

void Tqe_StageCtrl::HandleManMove(const std::string& body) {
  TMsgBody r(body);
  while (r.Remaining() >= 12) {
    const int32_t id = r.I32();
    const uint16_t x = r.U16(), y = r.U16(), tx = r.U16(), ty = r.U16();
    if (!qe_Mans || id == qe_Mans->OwnId()) continue;
    if (Tqe_Man* m = StageCoreManById(id)) m->StartWalk(x, y, tx, ty);
  }
}

void Tqe_StageCtrl::HandleManPlaced(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const uint16_t x = r.U16(), y = r.U16();
  const uint8_t dir = r.U8();
  Tqe_Man* m = StageCoreManById(id);
  if (!m) return;
  m->PlaceAt(x, y, dir);
  if (m->IsOwnMan()) {
    qe_Mans->PathStep = 0;
    if (qe_MapCtrl) qe_MapCtrl->SetViewFocus(x, y);
  }
}

void Tqe_StageCtrl::HandleOwnMapChange(const std::string& body) {
  TMsgBody r(body);
  const uint16_t map = r.U16(), x = r.U16(), y = r.U16();
  const uint8_t dir = r.U8();
  Tqe_Man* ownBefore = qe_Mans ? qe_Mans->MyRole : nullptr;
  const int32_t oldMap = qe_SceneCtrl && qe_SceneCtrl->MapId != 0 ? qe_SceneCtrl->MapId : ownBefore ? ownBefore->NowMap : 0;
  WriteEventLog("own map change " + std::to_string(oldMap) + " -> " + std::to_string(map));
  TMapFeatureHooks& features = MapFeatureHooks();
  features.BeforeOwnMapChange(oldMap, map);
  // The timer of map 2496 (its NPC shows for three seconds a minute) starts on arrival.
  const uint32_t timer = map == 2496 ? CurrentTimeMs : 0;
  if (qe_ControlForm) qe_ControlForm->MapTimer = static_cast<int32_t>(timer);
  if (qe_NPCManager) qe_NPCManager->CycleClock = timer;
  if (map == 17347) features.ClearRoleEventFlag();
  ArrangeWarScreen(map);
  // A fight under way is left.
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight) qe_SceneCtrl->LeaveFightScene();
  // The map-bound things go: springing items, the men of the old map (the walking groups first; the own
  // man keeps his state and his mount); the features' resets run in BeginMapChange's slot.
  FreeGushItemMrg();
  if (qe_Mans) {
    qe_Mans->KeepOwnMount();
    qe_Mans->ClearMen();
  }
  if (qe_SceneCtrl) qe_SceneCtrl->BeginMapChange();
  if (qe_Mans) {
    if (qe_Role)
      qe_Mans->RestoreOwnMan(x, y, qe_Role->CharacterId, qe_Role->headLook, qe_Role->bodyLook);
    else
      qe_Mans->RestoreOwnMan(x, y);
    // The role's status flags go into the restored own man's player record.
    if (qe_Role && qe_Mans->MyRole) qe_Role->RefreshStatusFlags();
    if (Tqe_Man* own = qe_Mans->MyRole) {
      own->PlaceAt(x, y, dir);
      own->NowMap = map;
    }
    qe_Mans->PathStep = -1;
  }
  if (qe_Mans && qe_Role && qe_Role->MarkerValue != 0) qe_Mans->ShowMarker(qe_Mans->OwnId());
  if (qe_SceneCtrl) qe_SceneCtrl->ChangeMap(map);
  ClearHover();
  if (map == 3345 && qe_Mans && qe_Mans->MyRole) {
    qe_Mans->MyRole->SpecialLook = 1;
    qe_Mans->MyRole->SpecialLookFigure = 10102;
  }
  if (map == 66 && qe_MsgSender) qe_MsgSender->SendKindA0(25, std::string());
  features.AfterOwnMapChange(oldMap, map);
}

void Tqe_StageCtrl::HandleManMapChange(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const uint16_t map = r.U16(), x = r.U16(), y = r.U16();
  const uint8_t dir = r.U8();
  if (id == RoleId && qe_SceneCtrl && qe_SceneCtrl->SceneKind == Tqe_SceneCtrl::kFight) qe_SceneCtrl->LeaveFightScene();
  Tqe_Man* m = StageCoreManById(id);
  if (!m) return;
  m->PlaceAt(x, y, dir);
  m->NowMap = map;
  if (m->IsOwnMan()) {
    qe_Mans->PathStep = -1;
    if (qe_SceneCtrl) {
      qe_SceneCtrl->BeginMapChange();
      qe_SceneCtrl->ChangeMap(map);
    }
    ClearHover();
  }
}

void Tqe_StageCtrl::HandleManAction(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const int32_t target = r.I32();
  const uint8_t emote = r.U8();
  if (!Option(66)) return;
  if (Tqe_Man* m = StageCoreManById(id)) m->PlayEmote(emote, target);
}

void Tqe_StageCtrl::HandleNicknameChanged(const std::string& body) {
  TMsgBody r(body);
  const int32_t id = r.I32();
  const std::string nick = r.Text(std::min<size_t>(r.Remaining(), 16));
  if (Tqe_Player* p = PlayerById(id)) p->SetSecondName(nick);
  if (id == RoleId) StageCoreNotice("外号更改为 " + nick);
}

void Tqe_StageCtrl::HandleMenList(const std::string& body) {
  std::string rest = body;
  while (rest.size() >= 6) {
    TMsgBody r(rest);
    const int32_t id = r.I32();
    const uint16_t map = r.U16();
    rest.erase(0, 6);
    if (!qe_Mans) return;
    const int32_t slot = qe_Mans->AddMan(id);
    Tqe_Man* m = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
    // A record that does not fit the rest of the body ends the list.
    if (!m) return;
    m->NowMap = map;
    if (!m->ReadAppearance(rest)) return;
    if (map == 3345) {
      m->SpecialLook = 1;
      m->SpecialLookFigure = 10102;
    }
  }
}

void Tqe_StageCtrl::HandlePlayerData(const std::string& body) {
  TMsgBody r(body);
  while (r.Remaining() >= 4) {
    const int32_t id = r.I32();
    if (qe_PlayerManager && qe_PlayerManager->IndexOfId(id) < 0) qe_PlayerManager->AddPlayer(id);
    if (!CoreListHooks().ReadPlayer(id, r)) return;
  }
}

void Tqe_StageCtrl::HandleFactionData(const std::string& body) {
  TMsgBody r(body);
  int32_t count = r.U16();
  // The count is clamped by the bytes that follow and by the table's room.
  count = std::min<int32_t>(count, static_cast<int32_t>(r.Remaining() / 47));
  count = std::min<int32_t>(count, std::max(0, CoreListHooks().FactionCapacity()));
  if (count > 0) CoreListHooks().ReadFactions(count, std::string_view(body).substr(2, static_cast<size_t>(count) * 47));
}

void Tqe_StageCtrl::HandlePartyInfo(const std::string& body) {
  TMsgBody r(body);
  int records = 0;
  while (r.Remaining() >= 7 && records < 2000) {
    const uint16_t id = r.U16();
    const int32_t leader = r.I32();
    const uint8_t n = r.U8();
    if (leader < 0) break;
    if (r.Remaining() < n) break;  // a cut name ends the list; the groups still follow what was read
    std::string name = r.Text(n);
    ++records;
    // A party per record, its leader from the player list.
    const int32_t index = qe_PartyManager ? qe_PartyManager->AddParty(static_cast<int16_t>(id)) : -1;
    if (index < 0) continue;
    if (Tqe_Party* party = qe_PartyManager->Get(index)) party->SetLeader(PlayerById(leader), name);
  }
  // The walking groups of the men in view follow the parties.
  if (qe_GroupManager) qe_GroupManager->RebuildGroups();
}

void Tqe_StageCtrl::LeaveVehicle() {
  // The cart ride is the cart manager's; the ship: the own man stops and the view returns to the map's
  // ground at its start cell.
  if (!MapFeatureHooks().LeaveCart() && !SeaLeaveDeck() && qe_SceneCtrl && qe_SceneCtrl->OnBoat) {
    if (qe_Mans && qe_Mans->MyRole) qe_Mans->MyRole->StopWalking();
    qe_SceneCtrl->OnBoat = false;
    if (qe_DornDraw && qe_SceneCtrl->MapId > 0) qe_DornDraw->LoadMap(qe_SceneCtrl->MapId);
    if (qe_MapCtrl && qe_DornDraw) qe_MapCtrl->CenterViewOn(qe_DornDraw->StartColumn * 48, qe_DornDraw->StartRow * 48);
    if (qe_Cursor) qe_Cursor->SetKind(0);
  }
  for (TVor_CartButton* b : qe_CartButtons) ShowWindow(b, false);
  if (qe_SceneCtrl) UpdateMapWeather(qe_SceneCtrl->MapId);
}

void VehicleButtonPressed(int id) {
  if (id == 0) {
    if (qe_StageCtrl) qe_StageCtrl->LeaveVehicle();
  } else {
    MapFeatureHooks().GetOffCart();
  }
}

void RegisterSceneHandlers() {
  auto reg = [](uint8_t kind, void (Tqe_StageCtrl::*handler)(const std::string&)) {
    RegisterMessageHandler(kind, StageHandler(handler));
  };
  reg(2, &Tqe_StageCtrl::HandleMenList);
  RegisterMessageHandler(3, [](Tqe_Session&, uint8_t, const std::string&) {});
  reg(4, &Tqe_StageCtrl::HandleChatMessage);
  reg(5, &Tqe_StageCtrl::HandleServerVerdict);
  reg(6, &Tqe_StageCtrl::HandleManMove);
  reg(7, &Tqe_StageCtrl::HandleManPlaced);
  reg(8, &Tqe_StageCtrl::HandleOwnMapChange);
  reg(19, &Tqe_StageCtrl::HandleManAction);
  reg(21, &Tqe_StageCtrl::HandleNicknameChanged);
  reg(64, &Tqe_StageCtrl::HandlePlayerData);
  reg(67, &Tqe_StageCtrl::HandleFactionData);
  reg(113, &Tqe_StageCtrl::HandleManMapChange);
  reg(69, &Tqe_StageCtrl::HandlePartyInfo);
}
