// The stage controller's announcements (kind 20) and system notices (kind 93): chat lines, second-pane
// lines and the kill and death notes, the server's time and saving state, the timed effects, refused moves,
// the daily login, the numbered table notices and announcements, the slaying rankings, the prize list and
// mall, duel invitations and card top-up results.
//
// Kind 20 stops at its first missing field. Kind 93 reads a missing field as 0 or an empty text; every
// count it reads is clamped by the bytes left before anything is stored.
#include <algorithm>
#include <array>
#include <string>

#include "windows/charwin/qe_cmdlists.h"
#include "windows/charwin/qe_effectmanager.h"
#include "foundation/CommonOperator.h"
#include "foundation/qe_consts.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_textnum.h"
#include "foundation/qe_timer.h"
#include "core/qe_stageflags.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_prize.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/textcase.h"
#include "role/qe_role.h"
#include "windows/account/qe_form4.h"
#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_noticetext.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "app/qe_stage_shellmsg.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "world/qe_world.h"

std::array<TNetSimpleMessage, kNoticeParamCount> NoticeParams{};

void ClearNoticeParams() { NoticeParams.fill(TNetSimpleMessage{}); }

namespace shellmsg {

void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

void ChatLine(const std::string& text, uint8_t channel) {
  if (qe_NoteForm) qe_NoteForm->AddChatLine(text, channel, true, -1);
}

std::string ItemNameOf(uint32_t code) {
  if (code == 0 || code > 0xFFFF) return {};
  if (ItemIndexOfCode(static_cast<uint16_t>(code)) == 0) return {};
  return ItemRecordOfCode(static_cast<uint16_t>(code)).Name;
}

bool ItemKnown(uint32_t code) { return code != 0 && code <= 0xFFFF && ItemIndexOfCode(static_cast<uint16_t>(code)) != 0; }

}  // namespace shellmsg

using shellmsg::ChatLine;
using plat::GbkFind;
using shellmsg::Notice;

namespace {

constexpr size_t kEffectRecordBytes = 25;  // id u32, show u8, remaining u64, three u32 values

const EffectRecord* FindEffectRecord(uint32_t id) {
  if (!EffectTBManager || id == 0 || id > 0x7FFFFFFF) return nullptr;
  return EffectTBManager->FindEffect(static_cast<int32_t>(id));
}

std::string EffectName(uint32_t id) {
  const EffectRecord* r = FindEffectRecord(id);
  return r ? r->Name() : std::string();
}

// The effect's shown text: the short string at record offset 396 (inside the name area).
std::string EffectShownText(const EffectRecord& r) {
  constexpr size_t kAt = 396 - 74;
  const size_t n = r.NameArea[kAt];
  const size_t take = std::min(n, r.NameArea.size() - kAt - 1);
  return std::string(reinterpret_cast<const char*>(r.NameArea.data() + kAt + 1), take);
}

void HandleEffectAddResult(uint8_t result, uint32_t id) {
  switch (result) {
    case 1:
    case 3:
      Notice("效果添加失败");
      break;
    case 2:
      Notice("条件不足,无法添加效果");
      break;
    case 4:
      Notice(EffectName(id) + "效果内无法使用");
      break;
    case 5:
      if (id != 0) Notice("<" + shellmsg::ItemNameOf(id) + ">" + "物品已使用");
      break;
    default:
      break;
  }
}

void HandleEffectsAdded(plat::ByteReader& in) {
  const uint8_t mode = in.U8();
  size_t n = in.U8();
  if (mode == 1 || mode == 2 || mode == 4) {
    n = std::min(n, in.Remaining() / kEffectRecordBytes);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t id = in.U32();
      const uint8_t show = in.U8();
      const uint64_t remaining = in.U64();
      const uint32_t v1 = in.U32(), v2 = in.U32(), v3 = in.U32();
      const EffectRecord* r = FindEffectRecord(id);
      // The message carries no extra byte for the effect manager; this client gives it 0.
      if (EffectManager) EffectManager->AddEffect(id, r, 0, v1, v2, v3, remaining);
      if (!r) {
        Notice("效果添加成功");
      } else if (remaining == 0) {
        Notice(EffectShownText(*r));
      } else if (show <= 1) {
        const int64_t ms = remaining > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(remaining);
        Notice(EffectShownText(*r) + ",剩余时间为" + ZqwTime_New::FormatSpan(ms));
      }
    }
  } else if (mode == 3) {
    n = std::min(n, in.Remaining() / 4);
    for (size_t i = 0; i < n; ++i) {
      const uint32_t id = in.U32();
      if (id == 0) continue;
      if (EffectManager) EffectManager->RemoveEffect(id);
      Notice(EffectName(id) + "效果到达使用时间");
    }
  }
}

void HandleEffectRefused(uint16_t kind, uint32_t effectId, uint32_t itemCode) {
  const uint8_t low = static_cast<uint8_t>(kind & 0xFF);
  const int32_t number = static_cast<int32_t>(itemCode);
  if ((kind & 0x80) == 0) {
    if (low == 27) Notice(number <= 0 ? std::string("上线时间不足") : "上线时间不足，需要" + std::to_string(number) + "小时");
    else if (low == 28)
      Notice(number <= 0 ? std::string("上线时间过高") : "上线时间高于" + std::to_string(number) + "小时,不可使用");
    return;
  }
  if (low == 254 || low == 255) {
    const char* tail = low == 254 ? "]使用期间，无法自修" : "]已使用";
    if (number > 0) {
      Notice("[" + shellmsg::ItemNameOf(itemCode) + tail);
    } else if (effectId > 0) {
      const EffectRecord* r = FindEffectRecord(effectId);
      Notice(r ? "[" + r->Name() + tail : std::string("无法使用"));
    }
    return;
  }
  if (number > 0) Notice(shellmsg::ItemNameOf(itemCode) + "无法使用");
  else if (effectId > 0) Notice(EffectName(effectId) + "效果添加失败");
}

void HandleMoveRefused(uint8_t reason) {
  static const std::array<const char*, 16> kTexts = {
      nullptr, nullptr, "移动失败", "战斗中，不能移动", "运镖中，不能移动", "坐船中，不能移动", "搭车中，不能移动",
      nullptr, nullptr, nullptr, "不是队长，不能移动", "队友在战斗中，不能移动", "队友在运镖中，不能移动",
      "队友在坐船中，不能移动", "队友在搭车中，不能移动", "监狱中，不能移动"};
  if (reason < kTexts.size() && kTexts[reason]) Notice(kTexts[reason]);
}

void HandleDailyLogin(uint16_t dayWord, uint16_t value) {
  if (!qe_Role) return;
  qe_Role->DayLoginWord = dayWord;
  qe_Role->DayLoginValue = value;
  if ((dayWord >> 8) == 0 && !qe_Role->DayLoginShown && ShellMsgHooks().showDailyLogin) ShellMsgHooks().showDailyLogin();
  qe_Role->DayLoginShown = true;
}

// Reads n parameters (all of them, keeping the first five); n is clamped by the bytes left (6 at least each).
void ReadNoticeParams(plat::ByteReader& in) {
  ClearNoticeParams();
  size_t n = in.U8();
  n = std::min(n, in.Remaining() / 6);
  for (size_t i = 0; i < n && !in.AtEnd(); ++i) {
    const uint32_t value = in.U32();
    std::string text = in.Text16();
    if (i < NoticeParams.size()) NoticeParams[i] = TNetSimpleMessage{value, std::move(text)};
  }
}

void HandleTableNotice(plat::ByteReader& in) {
  const uint16_t index = in.U16();
  ReadNoticeParams(in);
  if (index == 20) {
    const uint32_t code = NoticeParams[0].Value;
    Notice(shellmsg::ItemKnown(code) ? shellmsg::ItemNameOf(code) + NoticeTextOf(20) : std::string());
  } else if (index == 21) {
    Notice(std::string());
  } else {
    const std::string text = NoticeTextOf(index);
    if (!text.empty()) Notice(text);
  }
}

void HandleTableAnnouncement(Tqe_StageCtrl& stage, plat::ByteReader& in) {
  const uint8_t display = in.U8();
  const uint16_t index = in.U16();
  if (display == 4) return;
  ReadNoticeParams(in);
  std::string text;
  if (index == 22) {
    const uint32_t v = NoticeParams[0].Value;
    text = "<" + SchoolNameOfId(v > 0x7FFFFFFF ? -1 : static_cast<int32_t>(v)) + ">" + NoticeTextOf(22);
  } else {
    text = NoticeTextOf(index);
  }
  if (text.empty()) return;
  stage.ShowAnnouncement(display, text, 0, 0, 0);
}

void HandleRanking(uint8_t family, plat::ByteReader& in) {
  if (family == 1) {
    const uint16_t score = in.U16();
    if (qe_Role) qe_Role->killTable[0].value = score;  // the own kill value
    return;
  }
  size_t n = in.U8();
  if (family == 2) {
    n = std::min(n, in.Remaining() / 7);  // slot, score, an empty name at least
    for (size_t i = 0; i < n && !in.AtEnd(); ++i) {
      const uint8_t slot = in.U8();
      const uint32_t score = in.U32();
      std::string name = in.Text16();
      if (!qe_Role || slot >= Tqe_Role::kRankSlots) continue;
      qe_Role->PlayerRanking[slot] = {std::move(name), static_cast<uint16_t>(score)};
    }
  } else if (family == 3) {
    n = std::min(n, in.Remaining() / 6);
    for (size_t i = 0; i < n; ++i) {
      const uint8_t slot = in.U8();
      const uint32_t score = in.U32();
      const uint8_t school = in.U8();
      if (!qe_Role || slot >= Tqe_Role::kRankSlots) continue;
      qe_Role->SchoolRanking[slot] = {school, static_cast<uint16_t>(score)};
    }
  }
}

void HandleDuelInvite(Tqe_StageCtrl& stage, uint32_t inviterId) {
  std::string name;
  const auto& known = ShellMsgHooks().playerName;
  if (!known || !known(static_cast<int32_t>(inviterId), name)) return;
  const std::string text = name + "邀请你单人切磋" + "，需扣除一张比武帖";
  if (qe_CommandForm) qe_CommandForm->PendingDuel = 0;
  const int body = qe_ManManager && qe_ManManager->MyRole ? qe_ManManager->MyRole->GetBodyKind() : 0;
  if ((body >= 11 && body <= 18) || (body >= 138 && body <= 145)) return;
  stage.DuelRequestPending = 1;
  if (!qe_VorOKCancelForm) return;
  if (qe_VorOKCancelForm->CancelButton) qe_VorOKCancelForm->CancelButton->Left = 100;
  qe_VorOKCancelForm->AskTimed(static_cast<int>(inviterId), text, [](bool ok, int id) {
    if (ShellMsgHooks().answerDuelInvite) ShellMsgHooks().answerDuelInvite(ok, id);
  }, 60);
  if (qe_SharedListForm && qe_SharedListForm->Visible) {
    if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_SharedListForm, false);
    else qe_SharedListForm->SetVisible(false);
  }
}

}  // namespace

// ---- kind 20 ----

void Tqe_StageCtrl::HandleAnnouncement(const std::string& body) {
  TMsgBody in(body);
  const uint8_t type = in.U8();
  uint32_t v1 = 0, step = 0, v3 = 0;
  std::string text;
  if (type == 4) {
    v1 = in.U32();
    step = in.U32();
    v3 = in.U32();
  } else {
    text = in.Rest();
  }
  ApplyAnnouncement(type, text, v1, step, v3);
}

void Tqe_StageCtrl::ApplyAnnouncement(int type, const std::string& text, uint32_t, uint32_t ageStep, uint32_t) {
  auto& hooks = ShellMsgHooks();
  auto secondPane = [&](int kind) {
    if (hooks.addSecondPaneLine) hooks.addSecondPaneLine(text, kind);
  };
  switch (type) {
    case 1:
      ChatLine("每日公告: " + text, 10);
      break;
    case 2: {
      secondPane(21);
      const bool died = text.size() >= 8 && text.compare(text.size() - 8, 8, "将你杀死") == 0;
      const bool killed = text.compare(0, 6, "你杀死") == 0;
      if ((died || killed) && qe_GameSet) {
        const std::string line = DateTimeToEditionText(plat::LocalNow()) + ":" + text;
        auto keep = [&](std::vector<std::string>& notes) {
          notes.push_back(line);
          if (notes.size() > Tqe_GameSet::kNoteLimit) notes.erase(notes.begin());  // only the newest are saved
        };
        if (died) keep(qe_GameSet->DeathNotes);
        if (killed) keep(qe_GameSet->KillNotes);
      }
      break;
    }
    case 3: {
      ChatLine("系统讯息: " + text, 12);
      // The time announcement: the phrase (18 bytes), then the date whose first "/" is at byte 22.
      if (GbkFind(text, "目前伺服器的时间为") != std::string::npos && text.find('/') == 22)
        ServerTimeText = text.substr(18);
      if (GbkFind(text, "系统存档中") != std::string::npos) {
        ServerSaving = 1;
        if (Stage == 3 && hooks.stopOwnPath) hooks.stopOwnPath();
      } else if (GbkFind(text, "系统存档结束") != std::string::npos) {
        ServerSaving = 0;
      }
      break;
    }
    case 4:
      if (hooks.agePerishables) hooks.agePerishables(ageStep);
      if (!HasStageFlag(*this, 10) && GetStageEntry(*this, 5).Value > 0 && hooks.showDailyLogin) hooks.showDailyLogin();
      break;
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
      secondPane(21 + (type - 5));
      break;
    case 13:
      ChatLine(text, 14);
      break;
    default:
      break;
  }
}

// ---- kind 93 ----

void Tqe_StageCtrl::HandleSystemNotice(const std::string& body) {
  plat::ByteReader in(body);
  const uint8_t sub = in.U8();
  switch (sub) {
    // Sub-code 1 (the reward bag) is the reward feature's (features/reward/qe_reward.cpp).
    case 2: {
      const uint8_t family = in.U8();
      if (family == 1) {
        const uint8_t result = in.U8();
        HandleEffectAddResult(result, in.U32());
      } else if (family == 2) {
        HandleEffectsAdded(in);
      } else if (family == 3) {
        const uint16_t kind = in.U16();
        const uint32_t effect = in.U32();
        HandleEffectRefused(kind, effect, in.U32());
      } else if (family == 4) {
        const uint32_t bits = in.U32();
        if (EffectManager) EffectManager->SetStateBits(bits);
      }
      break;
    }
    case 3:
      if (in.U8() == 2) HandleMoveRefused(in.U8());
      break;
    case 4: {
      const uint8_t family = in.U8();
      if (family == 1) {
        const uint16_t day = in.U16();
        HandleDailyLogin(day, in.U16());
      } else if (family == 2) {
        const uint8_t result = in.U8();
        if (result == 0) Notice("领取每日奖励成功");
        else if (result == 1) Notice("领取每日奖励失败");
      }
      break;
    }
    case 5:
      HandleTableNotice(in);
      break;
    case 6: {
      const uint32_t art = in.U32();
      const uint32_t gain = in.U32();
      if (art == 0 || gain == 0 || gain > 0x7FFFFFFF || !ShellMsgHooks().skillName) break;
      const std::string name = ShellMsgHooks().skillName(art);
      if (!name.empty()) Notice("武功<" + name + ">获得熟练度" + std::to_string(gain));
      break;
    }
    case 7:
      HandleTableAnnouncement(*this, in);
      break;
    case 8:
      HandleRanking(in.U8(), in);
      break;
    case 9: {
      static TRole_SyncInfo syncInfo;
      const uint8_t family = in.U8();
      const auto rest = in.Rest();
      const std::string_view restText(reinterpret_cast<const char*>(rest.data()), rest.size());
      // The role marks each list received, so the command bar shows it instead of asking again.
      if (family == 1) {
        syncInfo.ParsePrizeList(restText);
        if (qe_Role && syncInfo.PrizeListReceived) qe_Role->syncInfo[1] = 1;
        OpenTrainingPointPrizes();  // the prize table's answer shows the point prizes
      } else if (family == 2) {
        syncInfo.ParseMallCatalogue(restText);
        if (qe_Role && syncInfo.CatalogueReceived) qe_Role->syncInfo[0] = 1;
        if (ShellMsgHooks().openMall) ShellMsgHooks().openMall();
      }
      break;
    }
    case 10:
      if (in.U8() == 1) HandleDuelInvite(*this, in.U32());
      break;
    case 11:
      if (in.U8() == 1) {
        const uint8_t mode = in.U8();
        const uint32_t seconds = in.U32();
        if (ShellMsgHooks().setDuelCountdown) ShellMsgHooks().setDuelCountdown(mode, seconds);
      }
      break;
    case 12: {
      const uint8_t result = in.U8();
      const uint32_t points = in.U32();
      ShowCardTopUpResult(result, points, in.Text16());
      break;
    }
    default:
      break;
  }
}

void Tqe_StageCtrl::ShowCardTopUpResult(int result, uint32_t points, const std::string& card) {
  ShowCardTopUpResultBox(card, result, points);
}
