// The stage controller's helper methods that other parts of the client call (the name test, the work-state
// save for a resume, the answers of the sect-letter and safe-rent questions), message family 185, and the
// registration of the shell's server messages with the dispatcher.
#include <algorithm>
#include <array>
#include <string>

#include "foundation/qe_log.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_handler.h"
#include "app/qe_stage_shellmsg.h"
#include "text/qe_charset.h"
#include "text/qe_chinesetype.h"

extern bool (*qe_CanResumeHook)(Tqe_StageCtrl& stage);

using shellmsg::Notice;

// ---- hooks ----

TShellMsgHooks& ShellMsgHooks() {
  static TShellMsgHooks hooks;
  return hooks;
}

void ResetShellMsgHooks() { ShellMsgHooks() = TShellMsgHooks{}; }

// ---- names ----

namespace {

// Not empty, and every character a double-byte one or printable ASCII above the blank.
bool IsPrintableName(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c >= 0x80) {
      if (i + 1 >= text.size()) return false;  // a lone lead byte at the end
      ++i;
      continue;
    }
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

std::string TrimBlanks(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

bool Tqe_StageCtrl::IsValidName(const std::string& name) const {
  const std::string test = IsSimplifiedMode(false) ? Big5ToGb(name) : name;
  if (!IsPrintableName(name)) return false;
  if (TrimBlanks(test) == "系统") return false;
  if (!IsAcceptableText(name)) return false;
  return !HasDirtyWord(test);
}

// ---- the work state ----

bool Tqe_StageCtrl::SaveWorkState() {
  TWorkStateView v;
  if (ShellMsgHooks().readWorkState) ShellMsgHooks().readWorkState(v);
  TSavedWorkState& s = SavedWorkState;
  const uint8_t autoWork = qe_Role ? qe_Role->workState : 0;
  const bool bookBoy = qe_Role && qe_Role->bookBoyFlag;
  const auto kindOfStatus = [](uint8_t status) -> uint8_t {
    switch (status) {
      case 3: return 3;
      case 4: return 4;
      case 5: return 2;
      case 6: return 5;
      default: return 0;
    }
  };
  const auto addBookBoy = [&s] {
    if ((s.Flags & (0x02 | 0x04 | 0x10)) == 0) s.Flags += 0x10;
  };
  // The kind of the own man's known work status (on a ship, whether it is the own one); false when unknown.
  const auto takeOwnStatus = [&s, &v, &kindOfStatus]() -> bool {
    const uint8_t kind = v.OwnKnown ? kindOfStatus(v.OwnStatus) : 0;
    if (kind == 0) return false;
    s.Kind = kind;
    if (kind == 4) {
      const int32_t ownId = qe_Role ? qe_Role->CharacterId : 0;
      s.OnOwnShip = qe_Role && qe_Role->boatValue == ownId ? 1 : 0;
    }
    return true;
  };
  bool result = true;
  if (v.PracticeWindow && v.PracticeAutoRefill && v.Practising) {
    s.Kind = 1;
  } else if (autoWork == 5) {
    result = takeOwnStatus();
    if (result) s.WorkItemCode = 0;
  } else if (v.CursorWorkItem != 0) {
    result = takeOwnStatus();
    if (result) {
      s.CursorTarget = v.CursorTarget;
      s.WorkState = v.CursorWorkState;
      s.WorkItemCode = v.CursorWorkItem;
    }
  } else if (v.SkillWorkClock != 0) {
    if (v.SkillWorkMode == 2) {
      s.Kind = 8;
      s.WorkState = 2;
      s.WorkValue = v.RecipeWord >= 63182 && v.RecipeWord <= 63511 ? v.RecipeWord : v.MaterialByte;
      s.WorkItemCode = v.CountByte;
    } else {
      s.Kind = 6;
      s.WorkState = v.SkillWorkMode;
      s.WorkCode = v.PendingCommand;
    }
    if (bookBoy) addBookBoy();
  } else if (v.GoldStoveItem != 0) {
    s.Kind = 7;
    s.WorkValue = v.GoldStoveValue2;
    s.WorkItemCode = v.GoldStoveItem;
  } else {
    result = false;
  }
  // A practising player with a book boy resumes the practice whatever else runs.
  if (v.PracticeWindow && v.Practising && bookBoy) {
    s.Kind = 1;
    if (ShellMsgHooks().setPracticeAutoRefill) ShellMsgHooks().setPracticeAutoRefill();
    s.PracticeAutoRefill = 1;
    result = true;
    addBookBoy();
  }
  if (result && v.AutoGathering) {
    if (v.AutoGatherMode == 1) s.Flags |= 0x01;
    if (v.AutoGatherMode == 2) s.Flags |= 0x02;
    for (size_t i = 0; i < v.GatherEntries.size(); ++i)
      if (v.GatherEntries[i].First != 0)
        s.WorkEntries[i] = {v.GatherEntries[i].First, v.GatherEntries[i].Second, v.GatherEntries[i].Third};
  }
  if (v.GoldStoveBurns) s.Flags |= 0x04;
  if (qe_Role && qe_Role->OwlOut) {
    result = true;
    s.Flags |= 0x08;
    s.OwlValue = v.OwlValue;
  }
  return result;
}

// ---- answers of shared questions ----

void Tqe_StageCtrl::AnswerSectMail(bool ok) {
  if (ok && ShellMsgHooks().openSectMail) ShellMsgHooks().openSectMail();
}

void Tqe_StageCtrl::AnswerSafeRent(bool ok, int32_t amount) {
  if (!ok) return;
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  if (amount < 0 || static_cast<uint32_t>(amount) <= money) {
    if (qe_MsgSender) qe_MsgSender->SendKind99Sub40(std::string(1, '\x01'));
  } else {
    Notice("你的金钱不足 缴月租费失败");
  }
}

// ---- family 185 ----

void Tqe_StageCtrl::HandleFamily185(const std::string& body) {
  TMsgBody in(body);
  const uint8_t s = in.U8();
  auto& hooks = ShellMsgHooks();
  if (s <= 11) {
    if (hooks.cartMessage) hooks.cartMessage(body);
    return;
  }
  if ((s >= 31 && s <= 33) || s == 48) {
    HandleFamily185Rest(s, in.Rest());
    return;
  }
  if (s >= 12 && s <= 40) {  // 12..30 and 34..40: the feature procedure of the sub-code
    if (const TFamily185Handler* h = Family185Handler(s)) (*h)(s, in.Rest());
    return;
  }
  if (s >= 41 && s <= 44) {
    if (hooks.setSpecialObject) hooks.setSpecialObject(s, in.Rest());
    return;
  }
  if (s == 45) {
    const uint8_t level = in.U8();
    const uint8_t state = in.U8();
    if (!qe_InfoForm) return;
    std::string& text = level == 0 ? qe_InfoForm->OrdinaryPoisonText : qe_InfoForm->ItemPoisonText;
    if (state == 1) {
      if (text.empty()) Notice(level == 0 ? "抗一般毒药效状态" : "抗物品毒药效状态");
      text = level == 0 ? std::string("抗一般毒") : "抗" + std::to_string(level) + "等级物品毒";
    } else if (state == 2) {
      if (!text.empty()) Notice(level == 0 ? "抗一般毒药效结束" : "抗物品毒药效结束");
      text.clear();
    }
    return;
  }
  if (s == 46) {
    const int32_t pending = qe_CommandForm ? qe_CommandForm->PendingRequest : 0;
    if (!hooks.fillListForm) return;
    if (pending == 111) hooks.fillListForm(185, 46, in.Rest());
    else if (pending == 112) hooks.fillListForm(185, 47, in.Rest());
    return;
  }
  if (s == 47) {
    const int32_t id = in.I32();
    const uint8_t result = in.U8();
    if (id < 0) {
      WriteWarningLog("trainee dismissal with a negative player id refused");
      return;
    }
    std::string name;
    if (!hooks.playerName || !hooks.playerName(id, name)) name.clear();
    if (result == 1) Notice("开除" + name + "成功");
    else if (result == 2) Notice("开除失败");
    else if (result == 3) Notice(name + "不是见习生");
  }
}

// ---- registration ----

void RegisterShellMessageHandlers() {
  using S = Tqe_StageCtrl;
  const auto bind = [](void (S::*method)(const std::string&)) { return StageHandler(method); };
  RegisterMessageHandler(20, bind(&S::HandleAnnouncement));
  RegisterMessageHandler(26, bind(&S::HandleServiceResult));
  RegisterMessageHandler(57, bind(&S::HandleTenBoard));
  RegisterMessageHandler(93, bind(&S::HandleSystemNotice));
  RegisterMessageHandler(94, bind(&S::HandleTalkWindow));
  for (uint8_t k : {115, 121, 144})
    RegisterMessageHandler(k, StageHandler(&S::HandleListWindow));
  RegisterMessageHandler(137, bind(&S::HandleEchoRequest));
  RegisterMessageHandler(142, bind(&S::HandleChecksumRequest));
  RegisterMessageHandler(146, bind(&S::HandleCardTopUpResult));
  RegisterMessageHandler(148, bind(&S::HandleDiscPlayerAsk));
  RegisterMessageHandler(149, bind(&S::HandleMapWindow));
  RegisterMessageHandler(157, bind(&S::HandleMonthFeeConvert));
  RegisterMessageHandler(185, bind(&S::HandleFamily185));
  RegisterMessageHandler(255, bind(&S::HandleDebugLength));
  const TDispatchHandler forward = StageHandler(&S::HandleFightForward);
  RegisterMessageHandler(198, forward);
  for (int k = 210; k <= 251; ++k) RegisterMessageHandler(static_cast<uint8_t>(k), forward);
  RegisterMessageHandler(253, forward);
  qe_CanResumeHook = [](Tqe_StageCtrl& stage) { return stage.SaveWorkState(); };
}
