// The server messages that drive the scene: entering the world (30), the end of a scene change (49), the
// game time (51), the answers to map events that wait for the server (125, 129), the hunters (161, 162),
// the intimidation result (127), scene effects such as fireworks (177) and the start of a fight (209).
// Every body is read with the bounded reader; a body too short for what a handler needs is dropped with a
// warning line and changes nothing.
#include <string>

#include "fight/RV_Main.h"
#include "windows/account/qe_qrcode.h"
#include "windows/charwin/qe_itemform.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "core/qe_msgbody.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/Bix_GushItem.h"
#include "map/Vor_Fire.h"
#include "map/qe_worldrandom.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "app/qe_stage_core.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_group.h"
#include "world/qe_hunter.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npchooks.h"
#include "world/qe_npcmanager.h"

std::function<void(const Tqe_StageCtrl::TSavedWorkState& saved)> Tqe_StageCtrl::ResumeWorkHook;
std::function<void()> Tqe_StageCtrl::CloseFeatureWindowsHook;

namespace {

void StageSceneNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
  else if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
  else WriteEventLog("notice: " + text);
}

Tqe_Man* OwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }

// The own man walks in a group that someone else leads.
bool FollowsGroup() {
  const Tqe_Man* own = OwnMan();
  return own && qe_GroupManager && qe_GroupManager->OwnGroup && qe_GroupManager->OwnGroup->LeaderId != own->Id;
}

}  // namespace

// ---- 30: the world is entered ----

void Tqe_StageCtrl::HandleEnterWorld(const std::string& body) {
  // The whole body first: game time, item count n, n items, the equipment (45 bytes), the own man's
  // identity block (50), the attribute block's minimum and its tail.
  TMsgBody r(body);
  const int32_t gameTime = r.I32();
  const uint16_t n = r.U16();
  const size_t need = 4 + 2 + 5 * static_cast<size_t>(n) + 45 + 50 + Tqe_Role::kStateBlockShortBytes +
                      Tqe_Role::kEnterTailBytes;
  r.Need(need - r.Pos());
  if (Stage == 1 || Stage == 2) {
    WaitingForLoginReply = false;
    NextStage = 3;
    LeaveStage();
  }
  if (qe_SceneCtrl) qe_SceneCtrl->SetGameTime(gameTime);
  // The own man's identity and the role's enter state: one reader for both.
  ReadEnterWorldBody(body);
  // The top-up switches of the enter state ready the payment QR codes.
  if (qe_Role && qe_Role->paymentQrSwitch != 0 && QRcodeManager)
    QRcodeManager->RoleDataArrived(qe_Role->paymentQrSwitch);
  if (qe_SceneCtrl && OwnMan() && OwnMan()->NowMap != 0) qe_SceneCtrl->ChangeMap(OwnMan()->NowMap);
  if (qe_MenuHandler) {
    qe_MenuHandler->Hover = nullptr;
    qe_MenuHandler->HoverIsWidget = false;
  }
}

// ---- 49: the server has placed the own man on the new map ----

void Tqe_StageCtrl::HandleSceneChangeDone(const std::string&) {
  if (qe_Commute && qe_Commute->UseAlternateServer) {
    qe_Commute->AlternateGameEntered = true;
    qe_Commute->AlternateSwitchPending = false;
  }
  if (!qe_SceneCtrl || !qe_SceneCtrl->SceneChangePending) return;
  qe_SceneCtrl->SceneChangePending = false;
  if (qe_Cursor && qe_Cursor->Kind == 11) qe_Cursor->SetKind(0);
  if (qe_MsgSender) qe_MsgSender->SendKind24Sub5(1);
  if (RebuildGroupsOnSceneChange && qe_GroupManager) {
    qe_GroupManager->RebuildFromParties();
    RebuildGroupsOnSceneChange = false;
  }
  // The walked distance by its mode, then the new map's equipment rules (headquarters gear off at the
  // contest grounds, sect uniforms).
  if (qe_Role) {
    qe_Role->WorkByte = 0;
    if (qe_Role->distanceMode == 0 && qe_Role->walkedDistance > 750.0f) qe_Role->walkedDistance = 750.0f;
    else if (qe_Role->distanceMode == 1) qe_Role->walkedDistance = 0;
    qe_Role->OnMapEntered();
  }
  if (qe_MsgSender) {
    qe_MsgSender->LastWalkTargetX = -1;
    qe_MsgSender->LastWalkTargetY = -1;
    qe_MsgSender->SendKind72();
  }
  if (FollowsGroup() && qe_MsgSender) {
    const Tqe_Man& own = *OwnMan();
    qe_MsgSender->SendKind12(3);
    qe_MsgSender->SendWalkTo(own.GetX(), own.GetY(), own.Direction);
  }
  if (SavedWorkState.Kind != 0) {
    if (ResumeWorkHook) ResumeWorkHook(SavedWorkState);
    else WriteEventLog("saved work of kind " + std::to_string(SavedWorkState.Kind) + " not resumed");
  }
}

// ---- 51: the game time ----

void Tqe_StageCtrl::HandleGameTime(const std::string& body) {
  TMsgBody r(body);
  const int32_t t = r.I32();
  const uint32_t value = r.U32();
  if (qe_SceneCtrl) qe_SceneCtrl->SetGameTimeNow(t);
  GameTimeValue = value;
  if (qe_HunterManager) qe_HunterManager->ResetAll();
}

// ---- 125, 129, 161, 162: map events and hunters (the world's handlers) ----

void Tqe_StageCtrl::HandleEventAnswer(const std::string& body) {
  if (!body.empty()) TMsgBody(body).Need(4);  // an answer with a body holds at least its 4-byte field
  HandleNpcMessage(125, body);
}
void Tqe_StageCtrl::HandleEventYesNo(const std::string& body) { HandleNpcMessage(129, body); }
void Tqe_StageCtrl::HandleHunterData(const std::string& body) { HandleNpcMessage(161, body); }
void Tqe_StageCtrl::HandleHuntersHeld(const std::string& body) { HandleNpcMessage(162, body); }

// ---- 127: the intimidation result ----

void Tqe_StageCtrl::HandleIntimidate(const std::string& body) {
  TMsgBody r(body);
  const uint8_t result = r.U8();
  if (result == 1) {
    const uint16_t energy = r.U16(), spirit = r.U16();
    if (qe_Role) {
      qe_Role->SetAttribute(22, energy);
      qe_Role->SetAttribute(26, spirit);
    }
    if (r.Remaining() > 0) StageSceneNotice("威吓成功");
    while (r.Remaining() >= 5) {
      const uint16_t code = r.U16();
      const uint16_t amount = r.U16();
      const uint8_t variant = r.U8();
      if (code == 0 || amount == 0 || amount > 32767) {
        WriteWarningLog("intimidation item " + std::to_string(code) + " x" + std::to_string(amount) + " dropped");
        continue;
      }
      if (qe_Role) qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
      std::string name;
      if (UiItems().ItemNameOfCode(code, name)) StageSceneNotice("已获得" + name);
    }
    return;
  }
  StageSceneNotice("威吓失败");
  if (qe_Cursor) qe_Cursor->Cancel();
  // The command form keeps the intimidated NPC's number and map word (its pending target and fight value).
  const int32_t target = qe_CommandForm ? qe_CommandForm->PendingValue : 0;
  if (target > 9999 && qe_SceneCtrl) {
    if (Tqe_Man* own = OwnMan()) own->StopWalking();
    qe_SceneCtrl->PrepareFight(static_cast<uint32_t>(target), 1, 4, 0, 1, 1);
    qe_SceneCtrl->NextFight.ValueA = static_cast<uint32_t>(qe_CommandForm->PendingNpcWord);
    qe_SceneCtrl->AwaitingFight = true;
    qe_SceneCtrl->SendPreparedFight(0);
  }
}

// ---- 177: scene effects ----

void Tqe_StageCtrl::HandleSceneEffect(const std::string& body) {
  TMsgBody r(body);
  const uint8_t sub = r.U8();
  if (!qe_MapCtrl) return;
  Tqe_MapCtrl& map = *qe_MapCtrl;
  map.ShowStyle = 0;
  int32_t x = 0, y = 0;
  uint8_t a = 0, b = 0;
  if (sub == 1 || sub == 2 || sub == 5) {
    x = r.I32();
    y = r.I32();
    a = r.U8();
    b = r.U8();
    if (x < 0 || y < 0) return WriteWarningLog("scene effect at a negative point dropped");
  }
  switch (sub) {
    case 1:
      map.StartShow(1000, 0);
      map.LaunchFirework(x - map.OriginX, y - map.OriginY, a, b);
      break;
    case 2:
      if (qe_TextFires.FirstFree() < 0) return;
      ParticleSystem().Burst(x, y, 0, 8);
      qe_TextFires.Start(1, x, y, a, r.Rest());
      break;
    case 3: {
      const Tqe_Man* own = OwnMan();
      if (!own || qe_TextFires.FirstFree() < 0) return;
      const std::string text = r.Rest();
      const size_t l = text.size() / 8;
      const int32_t count = l < 4 ? 8 : l < 8 ? 16 : l < 12 ? 24 : 32;
      ParticleSystem().Burst(own->GetX(), own->GetY(), 0, count);
      qe_TextFires.Start(2, own->GetX(), own->GetY(), 5, text);
      break;
    }
    case 4: map.StartShow(0, 0); break;
    case 5: map.StartShow(0, b); break;
    case 6: map.StartShow(0, static_cast<uint8_t>(1 + WorldRandom(3))); break;
    default: break;
  }
}

// ---- 209: the start of a fight ----

void Tqe_StageCtrl::HandleFightStart(const std::string& body) {
  TMsgBody r(body);
  TFightStartRecord rec;
  rec.FightNumber = r.U16();
  rec.FightValue = r.U32();
  rec.SideFlag = r.U8();
  rec.ByteA = r.U8();
  rec.ByteB = r.U8();
  rec.FightKind = r.U8();
  rec.ByteC = r.U8();
  rec.ParticipantMode = r.U8();
  rec.SceneId = r.I32();
  rec.FightValue2 = r.U32();
  rec.EventObjectIndex = r.U16();
  rec.FightWord = r.U16();
  const uint8_t kind = rec.FightKind;
  // Special work ends: an active book boy is dismissed.
  if (qe_Role && qe_Role->bookBoyFlag) {
    qe_Role->bookBoyFlag = 0;
    if (qe_MsgSender) qe_MsgSender->SendKind9E37(2);
  }
  // The item chosen for a practice returns to the bag.
  if (qe_Cursor && qe_Cursor->Kind == 47 && qe_ItemForm && qe_Role && qe_ItemForm->SelectedCode != 0)
    qe_Role->ClearEntryState(qe_ItemForm->SelectedCode, static_cast<int16_t>(qe_ItemForm->SelectedAmount), 17,
                             qe_ItemForm->SelectedVariant);
  if (Tqe_Man* own = OwnMan(); own && !FollowsGroup() && own->NowMap != 64 && own->NowMap != 1744 && own->NowMap != 1755)
    own->StopWalking();
  if (RV) {
    RV->FightNumber = rec.FightNumber;
    RV->FightKind = kind;
  }
  if (qe_Role && qe_Role->RealTimeLock == 0)
    qe_Role->RealTimeBattle =
        (kind == 3 && rec.SceneId >= 5609 && rec.SceneId <= 5708) || kind == 15 || kind == 5 || kind == 19 ? 1 : 0;
  if (kind == 19) {
    // The war-mode HUD takes the control form's place.
    if (qe_ControlForm) {
      if (qe_MenuHandler) qe_MenuHandler->QueueHide(qe_ControlForm);
      else qe_ControlForm->SetVisible(false);
    }
    MapFeatureHooks().ShowWarHud();
  }
  if (kind == 3 && rec.SceneId >= 5625 && rec.SceneId <= 5640 && qe_SceneCtrl) {
    // The fight object puts the switch back from this byte when it is freed.
    qe_SceneCtrl->SavedWeather = qe_SceneCtrl->FightWeather = qe_SceneCtrl->WeatherOn ? 1 : 2;
    qe_SceneCtrl->WeatherOn = true;
    qe_SceneCtrl->WeatherCode = 3;
    WeatherManager().SetWeatherOn(true, 3);
  }
  if (kind == 8 && qe_Cursor) qe_Cursor->SetKind(11);
  if (CloseFeatureWindowsHook) {
    try {
      CloseFeatureWindowsHook();
    } catch (const std::exception& e) {
      WriteWarningLog(std::string("closing the feature windows before a fight: ") + e.what());
    } catch (...) {
      WriteWarningLog("closing the feature windows before a fight failed");
    }
  }
  // A couple pose in progress ends.
  if (qe_Cursor && qe_Cursor->Kind == 61 && qe_CommandForm) qe_CommandForm->CancelCoupleAction();
  if (kind == 8) {
    if (qe_MsgSender) qe_MsgSender->SendKind9C(40, std::string(1, '\x02'));
    LeaveVehicle();
    MapFeatureHooks().EndSailing();
  }
  if (kind != 9) MapFeatureHooks().CloseMartialArtWindow(qe_SceneCtrl ? qe_SceneCtrl->SceneKind : 0);
  // Without the fight screen (or its fight object) there is no fight to show: the scene stays as it is.
  if (!RV || !RV->EnterFight()) return WriteWarningLog("fight start without a fight screen");
  if (qe_SceneCtrl) {
    if (rec.EventObjectIndex == 0)
      qe_SceneCtrl->SetUpServerFight(rec.FightValue, rec.SideFlag != 0, rec.ByteA, rec.ByteB, kind, rec.ByteC,
                                     rec.ParticipantMode, rec.SceneId, rec.FightValue2, rec.FightWord);
    else
      qe_SceneCtrl->SetUpEventFight(rec.FightValue, 0, rec.EventObjectIndex, rec.FightValue2, rec.ByteA,
                                    rec.SideFlag, rec.SceneId, kind, rec.ByteC, rec.ParticipantMode, rec.ByteB);
    qe_SceneCtrl->SceneKind = Tqe_SceneCtrl::kFight;
  }
  RV->FightEntered = 1;
  RV->PictureFlag = 0;
  if (kind == 14 && rec.SceneId == 645600 && RV->MovingPicShown == 0) RV->MovingPicShown = 1;
}

// ---- 211: items spring out of a point (the springing-item manager is made on first use) ----

void HandleSpringingItems(const std::string& body) {
  GushItemMrg().Launch(body);
}

// The scene's messages; registered after the fight's, so that this kind-209 handler is the one that runs.
void RegisterSceneMessageHandlers() {
  auto reg = [](uint8_t kind, void (Tqe_StageCtrl::*handler)(const std::string&)) {
    RegisterMessageHandler(kind, StageHandler(handler));
  };
  reg(30, &Tqe_StageCtrl::HandleEnterWorld);
  reg(49, &Tqe_StageCtrl::HandleSceneChangeDone);
  reg(51, &Tqe_StageCtrl::HandleGameTime);
  reg(125, &Tqe_StageCtrl::HandleEventAnswer);
  reg(127, &Tqe_StageCtrl::HandleIntimidate);
  reg(129, &Tqe_StageCtrl::HandleEventYesNo);
  reg(161, &Tqe_StageCtrl::HandleHunterData);
  reg(162, &Tqe_StageCtrl::HandleHuntersHeld);
  reg(177, &Tqe_StageCtrl::HandleSceneEffect);
  reg(209, &Tqe_StageCtrl::HandleFightStart);
  RegisterMessageHandler(211, [](Tqe_Session&, uint8_t, const std::string& b) { HandleSpringingItems(b); });
}
