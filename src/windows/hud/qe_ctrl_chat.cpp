// Chat line sending: the typed line becomes the request of the selected channel, is echoed into the chat
// window with the channel's tag and is kept in a 20-line history. Dirty words are cut before anything
// leaves the client; the 2-second pace, the stun and jail refusals, the repeated-line rule and the sect
// chat's water cost apply.
#include "core/DGL_DirtyWord.h"
#include "core/qe_session.h"
#include "windows/hud/qe_ctrl_shortcut.h"
#include "windows/hud/qe_hud.h"
#include "windows/chat/qe_chathooks.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/textcase.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "windows/chat/qe_dlgbutton.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_button.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

// The jail maps of the command table, unless a test or feature puts its own rule in place.
std::function<bool(std::vector<int32_t>&)> Tqe_ControlForm::CartFellowPassengersHook;
std::function<bool(int32_t, const std::string&)> Tqe_ControlForm::BoatTalkTargetHook;
std::function<uint16_t()> Tqe_ControlForm::ManWaterExemptHook;

std::string Tqe_ControlForm::QuietListeners(const std::string& links) {
  std::vector<int32_t> ids;
  const bool inCart = qe_Role->vehicleCode != 0 && CartFellowPassengersHook && CartFellowPassengersHook(ids);
  if (!inCart) {
    uint8_t count = 0;
    ids.clear();
    if (qe_ManManager) qe_ManManager->GetNearbyManIds(count, ids);
  }
  if (ids.size() > 255) ids.resize(255);
  std::string listed(1, static_cast<char>(ids.size()));
  for (int32_t id : ids) listed += Tqe_MsgSender::PackLong(static_cast<uint32_t>(id));
  return inCart ? links + listed : listed + links;
}

namespace {

bool Alternate() { return qe_Commute && qe_Commute->UseAlternateServer; }
// The restricted mode of the connection; when both flags are set it rules over the alternate server.
bool Restricted() { return qe_Commute && qe_Commute->AlternateSessionFlag; }

// Exempt from the water rule: the role keeps its sustenance (or both bars) full.
bool WaterExempt() { return qe_Role && (qe_Role->keepSustenanceFull || qe_Role->keepBothFull); }
// Spared the water cost: exempt, the one-day water byte, or the own man's water-exempt word.
bool WaterSpared() {
  return WaterExempt() || qe_ShortcutEffects.waterDay != 0 ||
         (Tqe_ControlForm::ManWaterExemptHook && Tqe_ControlForm::ManWaterExemptHook() != 0);
}

void CtrlChatNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

void Echo(const std::string& line, uint8_t channel, bool flag) {
  if (qe_NoteForm) qe_NoteForm->AddChatLine(line, channel, flag, -1);
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The repeated-line rule of the world channels: the same line passes three times, the fourth is refused.
bool RepeatAllowed(const std::string& text) {
  if (!qe_GameSet) return true;
  if (Trim(text) == qe_GameSet->LastChatText || text == qe_GameSet->LastChatText) {
    if (qe_GameSet->ChatRepeatCount > 1) {
      CtrlChatNotice("换个话题吧");
      return false;
    }
    ++qe_GameSet->ChatRepeatCount;
  } else {
    qe_GameSet->LastChatText = text;
    qe_GameSet->ChatRepeatCount = 0;
  }
  return true;
}

Tqe_Player* PlayerOfId(int32_t id) {
  if (!qe_PlayerManager) return nullptr;
  const int32_t index = qe_PlayerManager->IndexOfId(id);
  return index < 0 ? nullptr : qe_PlayerManager->GetPlayer(index);
}

std::string U32(uint32_t v) { return Tqe_MsgSender::PackLong(v); }

void CtrlChatQueue(const std::string& message) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(message);
}

}  // namespace

std::string Tqe_ControlForm::ChannelName(int index, bool alternate) {
  static const char* const normal[] = {"千里传音", "传音入密", "轻声细语", "门派交谈", "组织交谈",
                                       "队伍交谈", "好友交谈", "客服中心", "天外飞仙"};
  static const char* const alt[] = {"千里传音", "桌频交谈", "队伍交谈", "点人密频"};
  if (alternate) return index >= 0 && index < 4 ? alt[index] : std::string();
  return index >= 0 && index < 9 ? normal[index] : std::string();
}

std::string Tqe_ControlForm::ItemLinkBlock() const {
  std::string block(1, '\0');
  if (!ChatEditor) return block;
  const int n = ChatEditor->LinkCount > kMaxItemLinks ? kMaxItemLinks : ChatEditor->LinkCount;
  block[0] = static_cast<char>(n);
  for (int i = 0; i < n; ++i)
    for (uint8_t b : ChatEditor->Links[static_cast<size_t>(i)].Raw) block.push_back(static_cast<char>(b));
  return block;
}

std::string Tqe_ControlForm::FilterBadWords(const std::string& text, const std::string& upperText) {
  const std::string original = text;
  if (!qe_DirtyWord) return original;
  std::string cut = text, upper = upperText;
  for (const std::string& word : qe_DirtyWord->Words) {
    if (word.empty()) continue;
    for (int i = 0; i < 101; ++i) {
      const size_t at = plat::GbkFind(upper, word);
      if (at == std::string::npos) break;
      upper.erase(at, word.size());
      if (at < cut.size()) cut.erase(at, word.size());
    }
  }
  const bool dirty = qe_RoleRecords ? qe_RoleRecords->HasDirtyWord(original) : qe_DirtyWord->ContainsWord(original);
  return dirty ? cut : original;
}

void Tqe_ControlForm::SetChannel(int index) {
  if (index > 6 || index < 0) index = 0;
  if (ChannelButton) {
    ChannelButton->SetIndex(index);
    ChannelButton->SetCaption(ChannelName(index, Alternate()));
  }
  if (qe_MenuHandler && ChatEditor) qe_MenuHandler->SetFocus(ChatEditor);
}

void Tqe_ControlForm::RecallOlderLine() {
  historyIndex = historyIndex == 0 ? 19 : historyIndex - 1;
  if (ChatEditor) ChatEditor->SetText(chatHistory[static_cast<size_t>(historyIndex)]);
}

void Tqe_ControlForm::RecallNewerLine() {
  historyIndex = historyIndex == 19 ? 0 : historyIndex + 1;
  if (ChatEditor) ChatEditor->SetText(chatHistory[static_cast<size_t>(historyIndex)]);
}

void Tqe_ControlForm::SubmitChat() {
  if (!ChatEditor || !qe_Role) return;
  if (CurrentTimeMs - lastChatTime < kChatPaceMs) {
    if (!ChatEditor->RawText.empty()) CtrlChatNotice(kChatPaceNotice);
    return;
  }
  if (qe_RoleRecords && qe_RoleRecords->HasDirtyWord(ChatEditor->RawText))
    ChatEditor->SetText(FilterBadWords(ChatEditor->RawText, plat::GbkUpper(ChatEditor->RawText)));
  if (qe_Role->status[9] > 70) {
    CtrlChatNotice("昏迷中......");
    return;
  }
  if (ChatEditor->RawText.empty()) return;
  // The server's mute: the first right blocks every channel, the second the world channel.
  if (qe_Session && (!qe_Session->SpeakPermissionFlags[0] || (Channel() == 0 && !qe_Session->SpeakPermissionFlags[1]))) {
    CtrlChatNotice("您已经被禁言了");
    return;
  }
  lastChatTime = CurrentTimeMs;
  {
    const std::string filtered = FilterBadWords(ChatEditor->RawText, ChatEditor->RawText);
    if (filtered != ChatEditor->RawText) ChatEditor->SetText(filtered);  // unchanged text keeps its links
  }
  const std::string T = ChatEditor->RawText;
  const std::string U = ChatEditor->LinkCount == 0 ? plat::GbkUpper(T) : std::string();
  const int channel = Channel();
  Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
  if (own && Tqe_CommandForm::IsJailMap(own->NowMap) &&
      (channel == 0 || channel == 3 || channel == 4 || channel == 5)) {
    CtrlChatNotice("被关在监狱内的玩家，仅能使用\"传音入密\",\"轻声细语\"和\"好友交谈\"频道");
    return;
  }
  const std::string F = FilterBadWords(T, U);
  const std::string N = qe_Role->GetName();
  const std::string links = ItemLinkBlock();
  auto privateChat = [&](bool alternate) {
    if (TalkTarget == 0) return CtrlChatNotice("未选定交谈对象");
    Tqe_Player* p = PlayerOfId(TalkTarget);
    if (!p) return CtrlChatNotice("此人不在线上");
    if (alternate)
      CtrlChatQueue(std::string("\x31\x2F", 2) + U32(static_cast<uint32_t>(TalkTarget)) + F);
    else if (qe_MsgSender)
      qe_MsgSender->SendWhisper(static_cast<uint32_t>(TalkTarget), F);
    Echo("<密>" + N + "->" + p->GetName() + ": " + T, 3, alternate);
    if (!alternate && qe_GameSet && qe_GameSet->Options[17] == 0) CtrlChatNotice("你的密频没有打开喔！");
  };
  const bool restricted = Restricted();
  if (Alternate() && !restricted) {
    switch (channel) {
      case 0:
        if (!RepeatAllowed(T)) return;
        CtrlChatQueue(std::string("\x31\x2E\x01", 3) + F);
        Echo("<全>" + N + ": " + T, 1, true);
        break;
      case 1:
        CtrlChatQueue(std::string("\x31\x2E\x02", 3) + F);
        Echo("<桌>" + N + ": " + T, 7, true);
        break;
      case 2:
        CtrlChatQueue(std::string("\x31\x2E\x03", 3) + F);
        Echo("<队>" + N + ": " + T, 5, true);
        break;
      case 3: privateChat(true); break;
      default: break;
    }
  } else {
    switch (channel) {
      case 0: {
        // Restricted mode: world chat costs 5 water once the combat experience is above 100.
        const bool costs = restricted && qe_Role->GetCombatExperience64() > 100;
        if (costs && qe_Role->sustenance < 5 && !WaterExempt()) {
          CtrlChatNotice("饮水度不足");
          break;
        }
        if (!RepeatAllowed(T)) return;
        if (qe_MsgSender) qe_MsgSender->SendChannelChat(1, F);
        Echo("<全>" + N + ": " + T, 1, false);
        if (costs && !WaterSpared())
          qe_Role->sustenance = static_cast<uint8_t>(qe_Role->sustenance < 5 ? 0 : qe_Role->sustenance - 5);
        break;
      }
      case 1: privateChat(false); break;
      case 2: {
        CtrlChatQueue(std::string(1, '\x04') + QuietListeners(links) + F);
        Echo("<轻>" + (restricted ? std::string("蒙面人") : N) + ": " + T, 7, false);
        if (own) own->ShowChatBubble(T, 0);
        break;
      }
      case 3: {
        // A line the channel cannot take (no sect, organisation, team or chosen friend) says why and stays in
        // the editor, so that the player can send it elsewhere.
        if (qe_Role->GetSectId() == 0) return CtrlChatNotice("尚无门派");
        if (qe_Role->sustenance < 2 && !WaterExempt()) {
          CtrlChatNotice("饮水度不足");
          break;
        }
        if (qe_MsgSender) qe_MsgSender->SendChannelChat(4, F);
        Echo("<门>" + N + ": " + T, 4, false);
        if (!WaterSpared())
          qe_Role->sustenance = static_cast<uint8_t>(qe_Role->sustenance < 2 ? 0 : qe_Role->sustenance - 2);
        break;
      }
      case 4:
        if (qe_Role->GetOrganizationId() == 0) return CtrlChatNotice("你未加入组织");
        // Restricted mode: organisation chat needs 2 water but takes none.
        if (restricted && qe_Role->sustenance < 2 && !WaterExempt()) {
          CtrlChatNotice("饮水度不足");
          break;
        }
        if (qe_MsgSender) qe_MsgSender->SendChannelChat(5, F);
        Echo("<组>" + N + ": " + T, 5, false);
        break;
      case 5:
        // In a team: the own man's party (not checked in the restricted mode).
        if (!restricted && qe_Role->GetPartyId() == 0) return CtrlChatNotice("你尚未加入队伍");
        if (qe_MsgSender) qe_MsgSender->SendChannelChat(6, F);
        Echo("<队>" + N + ": " + T, 6, false);
        break;
      case 6: {
        bool anyMarked = false;
        if (qe_GameSet)
          for (const std::string& tag : qe_GameSet->FriendTags)
            if (tag == "“") anyMarked = true;
        if (!anyMarked) return CtrlChatNotice("请在好友名单设定交谈的朋友");
        if (qe_MsgSender) qe_MsgSender->SendChatList(F);
        Echo("<友>" + N + ": " + T, 13, false);
        break;
      }
      case 7:
        if (restricted) break;  // customer service and the ninth channel send nothing in the restricted mode
        if (qe_MsgSender) qe_MsgSender->SendKindC704(F);
        Echo("<客>" + N + ": " + T, 7, false);
        break;
      case 8:
        if (restricted) break;
        if (qe_MsgSender) qe_MsgSender->SendChannelChat(2, F);
        Echo("<仙>" + N + ": " + T, 0, true);
        break;
      default: break;
    }
  }
  chatHistory[static_cast<size_t>(historyIndex)] = T;
  historyIndex = (historyIndex + 1) % 20;
  ChatEditor->Clear();
}

// ---- the private-talk target

void Tqe_ControlForm::SetTalkTarget(int32_t playerId) {
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfId(playerId) : -1;
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return;
  if (BoatTalkTargetHook && BoatTalkTargetHook(playerId, std::string())) return;
  TalkTarget = playerId;
  Echo("交谈对象设为 " + p->GetName(), 3, true);
  const uint16_t map = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0;
  if (Alternate() && !(map >= 17334 && map <= 17336)) {
    SetChannel(3);
    if (ChannelButton) ChannelButton->SetCaption("点人密频");
  } else {
    SetChannel(1);
  }
}

void Tqe_ControlForm::SetTalkTargetByName(bool ok, const std::string& name) {
  if (!ok) return;
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) {
    if (qe_NoteForm) qe_NoteForm->AddNotice(name + " 不在游戏中", 0);
    return;
  }
  if (BoatTalkTargetHook && BoatTalkTargetHook(0, name)) return;
  TalkTarget = p->id;
  Echo("交谈对象设为 " + name, 2, true);
  SetChannel(1);
}

// ---- the whisper-target prompt

Tqe_SelectTalkerForm::Tqe_SelectTalkerForm() {
  SetBounds(300, 150, 205, 142);
  Picture = UiPictures().IndexOfPicture("ivt002");
  NameEditor = new Tqe_Editor(this);
  NameEditor->SetBounds(43, 50, 100, 20);
  NameEditor->SetMaxLength(16);
  NameEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  const std::string edition = IsSimplifiedMode(false) ? "s" : "";
  OkButton = new Tqe_ModalButton(this);
  OkButton->SetBounds(46, 93, 48, 20);
  OkButton->Picture = UiPictures().IndexOfPicture("ivt003" + edition);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->SetBounds(115, 93, 48, 20);
  CancelButton->Picture = UiPictures().IndexOfPicture("ivt004" + edition);
  ListButton = new Tqe_Button(this);
  ListButton->SetBounds(148, 50, 17, 20);
  ListButton->Picture = UiPictures().IndexOfPicture("ivt005");
  ListButton->OnClick = [] {
    if (qe_TalkerPop) qe_TalkerPop->ShowAt(0, 0);
  };
  SetVisible(false);
}

void Tqe_SelectTalkerForm::ResetInput() {
  if (!NameEditor) return;
  NameEditor->Clear();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(NameEditor);
  } else {
    SetVisible(true);
  }
}

void Tqe_SelectTalkerForm::Confirm() {
  const std::string name = NameEditor ? NameEditor->RawText : std::string();
  if (qe_MenuHandler)
    qe_MenuHandler->SetWindowVisible(this, false);
  else
    SetVisible(false);
  if (ChatHooks().shipTalkTargetByName && ChatHooks().shipTalkTargetByName(!name.empty(), name)) return;
  if (ChatHooks().warTalkTargetByName && ChatHooks().warTalkTargetByName(!name.empty(), name)) return;
  if (qe_ControlForm) qe_ControlForm->SetTalkTargetByName(!name.empty(), name);
}

void Tqe_SelectTalkerForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, Left + 40, Top + 24, true, "请输入传音对象", 18, 200, 0, 0x0841, 0);
}

void Tqe_SelectTalkerForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY) &&
      UiPictures().IsPictureOpaqueAt(Picture, manager.MouseX - Left, manager.MouseY - Top))
    manager.SetHover(this);
  UpdateChildren(manager);
}
