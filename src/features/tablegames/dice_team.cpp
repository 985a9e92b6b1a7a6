// The team dice table: the leader sets a stake, the members confirm it, everyone throws two dice in the
// server's order and the server settles the pot.
#include <string>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/minigames/TVor_Number.h"
#include "features/tablegames/dice_house.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scenehud.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_dialogs.h"
#include "world/qe_group.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

ZQW_MultiDiceHandle* qe_MultiDiceHandle = nullptr;

void LoadTableBackground(const char* archive, const char* entry, Tqe_PlainPic& picture);
void LoadButton(Tqe_MrgFile& mrg, DiceButton& b, plat::Rect at, const char* normal, const char* down);
void DrawButton(const DiceButton& b);

namespace {

int32_t TeamOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }
int64_t MoneyInHand() { return qe_Role ? static_cast<int64_t>(qe_Role->money) : 0; }
const Tqe_Group* OwnTeam() { return qe_GroupManager ? qe_GroupManager->OwnGroup : nullptr; }
bool OwnTeamLeader() { return OwnTeam() && OwnTeam()->LeaderId == TeamOwnId(); }

void TeamPicture(int x, int y, const Tqe_Mem8bit& pic) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

void TeamText(int x, int y, const std::string& text, int colour, int wrap, bool large) {
  if (!qe_Chinese || !qe_ScreenPic.Loaded()) return;
  if (large) qe_Chinese->DrawTextLargeToPic(x, y, 1, colour, 0, wrap, 30, text, qe_ScreenPic, true);
  else qe_Chinese->DrawTextToPic(x, y, 1, colour, 0, wrap, 30, text, qe_ScreenPic, true);
}

void TeamNotice(const char* text) { GameNotice(text, 0); }

struct TStateText {
  const char* text;
  int x;
  int wrap;
};
constexpr TStateText kStateTexts[6] = {{"确认赌注后请掷骰子", 295, 350}, {"等待队长输入赌注", 300, 300},
                                       {"请先确认赌注", 330, 300},     {"等待赌局开始", 330, 300},
                                       {"等待他人掷骰子", 325, 300},   {"请 掷 骰 子", 330, 200}};

}  // namespace

ZQW_MultiDiceHandle::ZQW_MultiDiceHandle(bool withPictures) {
  qe_MultiDiceHandle = this;
  ResetRound();
  ConfirmButton.Left = 140, ConfirmButton.Top = 400, ConfirmButton.Right = 278, ConfirmButton.Bottom = 443;
  ThrowButton.Left = 340, ThrowButton.Top = 400, ThrowButton.Right = 478, ThrowButton.Bottom = 443;
  LeaveButton.Left = 540, LeaveButton.Top = 400, LeaveButton.Right = 678, LeaveButton.Bottom = 443;
  if (withPictures) {
    const bool s = IsSimplifiedMode(false);
    LoadTableBackground("pic\\GambleB2.mrg", "BG2", background_);
    Tqe_MrgFile two("pic\\Gamble2.mrg", MrgMissing::Empty);
    LoadButton(two, ConfirmButton, {140, 400, 278, 443}, s ? "Con1s" : "Con1", s ? "Con2s" : "Con2");
    LoadButton(two, ThrowButton, {340, 400, 478, 443}, s ? "Throw1s" : "Throw1", s ? "Throw2s" : "Throw2");
    for (int n = 0; n <= 12; ++n)
      LoadGameSprite(two, (n < 10 ? "10" : "1") + std::to_string(n), rollFrames_[static_cast<size_t>(n)]);
    for (int n = 1; n <= 6; ++n) LoadGameSprite(two, std::to_string(n), faces_[static_cast<size_t>(n)]);
    LoadGameSprite(two, s ? "Bets" : "Bet", betLabel_);
    LoadGameSprite(two, s ? "Totals" : "Total", totalLabel_);
    LoadGameSprite(two, s ? "Moneys" : "Money", moneyLabel_);
    LoadGameSprite(two, "Space", space_);
    Tqe_MrgFile one("pic\\Gamble1.mrg", MrgMissing::Empty);
    LoadButton(one, LeaveButton, {540, 400, 678, 443}, s ? "Leaveas" : "Leavea", s ? "Leavebs" : "Leaveb");
  }
  State = IsLeader() ? 0 : 1;
  RollFrame = 1;
  Seconds = 1;
}

ZQW_MultiDiceHandle::~ZQW_MultiDiceHandle() {
  if (qe_MultiDiceHandle == this) qe_MultiDiceHandle = nullptr;
}

void ZQW_MultiDiceHandle::ResetRound() {
  MoneyAtStart = static_cast<int32_t>(MoneyInHand());
  AnimationDoneSent = 0;
  RollFrame = 1;
  Seconds = 1;
  Confirmed = {};
  Points = {};
  NewMoney = 0;
  Die1 = Die2 = 1;
  Pot = Stake = 0;
  PlayerIds = {};
  if (const Tqe_Group* team = OwnTeam()) {
    PlayerIds[0] = team->LeaderId;
    for (int i = 0, j = 1; i < team->MemberCount && i < Tqe_Group::kMaxMembers && j < 7; ++i)
      if (const Tqe_Man* m = team->Members[static_cast<size_t>(i)]) PlayerIds[static_cast<size_t>(j++)] = m->Id;
  }
}

bool ZQW_MultiDiceHandle::IsLeader() const { return TeamOwnId() != 0 && TeamOwnId() == PlayerIds[0]; }

bool ZQW_MultiDiceHandle::NoMemberConfirmed() const {
  for (size_t i = 1; i < Confirmed.size(); ++i)
    if (Confirmed[i]) return false;
  return true;
}

void ZQW_MultiDiceHandle::DrawStatus() {
  const Tqe_Group* team = OwnTeam();
  if (!team) return;
  TeamText(655, 90, std::to_string(Stake), 0xFFE0, 200, false);
  TeamText(655, 190, std::to_string(Pot), 0xFFE0, 200, false);
  TeamText(655, 290, std::to_string(MoneyInHand()), 0xFFE0, 200, false);
  TeamText(8, 40, std::to_string(Points[0]) + "点", Confirmed[0] ? 0xFFE0 : 0xF800, 200, false);
  for (int i = 0; i < team->MemberCount && i < Tqe_Group::kMaxMembers; ++i) {
    const Tqe_Man* m = team->Members[static_cast<size_t>(i)];
    if (!m) continue;
    for (size_t j = 1; j < 7; ++j) {
      if (PlayerIds[j] == 0 || PlayerIds[j] != m->Id) continue;
      TeamText(46 + 38 * i, 40, std::to_string(Points[j]) + "点", Confirmed[j] ? 0xFFE0 : 0xF800, 200, false);
    }
  }
  if (State == 8) {
    std::string result;
    size_t own = 7;
    for (size_t j = 0; j < 7; ++j)
      if (PlayerIds[j] != 0 && PlayerIds[j] == TeamOwnId()) own = j;
    if (own == 7 || !Confirmed[own]) result = "此赌局结束";
    else if (NewMoney > MoneyAtStart) result = "你赢了" + std::to_string(NewMoney - MoneyAtStart) + "元";
    else if (NewMoney < MoneyAtStart) result = "你输了" + std::to_string(Stake) + "元";
    if (!result.empty()) TeamText(330, 90, result, 0xFFE0, 300, true);
    return;
  }
  if (State > 5) return;
  blinkOn_.Start();
  if (blinkShown_ && blinkOn_.Expired(1500)) {
    blinkShown_ = false;
    blinkOff_.Start();
  } else if (!blinkShown_ && blinkOff_.Expired(500)) {
    blinkShown_ = true;
    blinkOn_.Start();
  }
  const TStateText& t = kStateTexts[State];
  if (blinkShown_) TeamText(t.x, 90, t.text, 0xFFE0, t.wrap, true);
  if (State == 5) TeamText(330, 130, "剩余时间: " + std::to_string(15 - Seconds), 0xFFE0, 300, true);
}

void ZQW_MultiDiceHandle::Frame() {
  if (background_.Loaded() && qe_ScreenPic.Loaded()) qe_ScreenPic.DrawPartFrom(0, 0, background_, plat::Rect{0, 0, 800, 600}, false);
  DrawButton(ConfirmButton);
  DrawButton(ThrowButton);
  DrawButton(LeaveButton);
  TeamPicture(640, 50, betLabel_);
  TeamPicture(640, 150, totalLabel_);
  TeamPicture(640, 250, moneyLabel_);
  TeamPicture(640, 80, space_);
  TeamPicture(640, 180, space_);
  TeamPicture(640, 280, space_);
  if (State == 4 || State == 5 || State == 8) {
    TeamPicture(332, 207, faces_[static_cast<size_t>(Die1)]);
    TeamPicture(394, 221, faces_[static_cast<size_t>(Die2)]);
  }
  if (State == 5) {
    throw_.Start();
    const uint32_t run = CurrentTimeMs - throw_.Mark;
    if (run >= static_cast<uint32_t>(Seconds) * 1000u && Seconds < 15) ++Seconds;
    if (run >= 15000) {
      throw_.Idle = true;
      if (qe_MsgSender) qe_MsgSender->SendMultiDiceCode(3);
      State = 7;
    }
  }
  if (State == 6 || State == 7) {
    TeamPicture(265, 0, rollFrames_[static_cast<size_t>(RollFrame)]);
    roll_.Start();
    if (roll_.Expired(50) && ++RollFrame > 11) {
      RollFrame = 0;
      if (State == 6) {
        State = 4;
      } else {
        size_t own = 7;
        for (size_t j = 0; j < 7; ++j)
          if (PlayerIds[j] != 0 && PlayerIds[j] == TeamOwnId()) own = j;
        if (own < 7 && Points[own] > 0) {
          State = 4;
          if (!AnimationDoneSent) {
            AnimationDoneSent = 1;
            if (qe_MsgSender) qe_MsgSender->SendMultiDiceCode(4);
          }
        }
      }
    }
  }
  if (State == 8) {
    roundEnd_.Start();
    if (roundEnd_.Expired(5000)) {
      ResetRound();
      State = IsLeader() ? 0 : 1;
    }
  }
  DrawStatus();
}

void ZQW_MultiDiceHandle::MouseDown(int, uint8_t, int x, int y) {
  if (LeaveButton.Contains(x, y)) {
    const bool leader = OwnTeamLeader();
    if (leader && State != 0 && State != 3 && State != 8) return TeamNotice("队长于赌局开始后不得离开赌局");
    LeaveButton.Pressed = true;
    EndDiceTable();
    if (qe_MsgSender) {
      qe_MsgSender->SendDiceRequest(0);
      if (!leader) qe_MsgSender->SendLeaveParty();
    }
    if (qe_SceneHudLink) qe_SceneHudLink->ShowGameHud(true);
    delete this;
    return;
  }
  const bool confirm = ConfirmButton.Contains(x, y), throwing = ThrowButton.Contains(x, y);
  const auto askStake = [this] {
    ConfirmButton.Pressed = true;
    if (!IsLeader()) return;
    if (!NoMemberConfirmed()) return TeamNotice("队员已确认赌注,不可变更赌注");
    if (qe_TextInputForm)
      qe_TextInputForm->AskNumber("请输入下注金额", 0, [](bool ok, int n) {
        if (qe_MultiDiceHandle) qe_MultiDiceHandle->StakeEntered(ok, n);
      });
  };
  switch (State) {
    case 0:
      if (confirm) askStake();
      else if (throwing) TeamNotice("请先设定赌注");
      return;
    case 1:
      if (confirm || throwing) TeamNotice("等待队长输入赌注");
      return;
    case 2:
      if (confirm) {
        ConfirmButton.Pressed = true;
        if (Stake >= 0 && MoneyInHand() < Stake) return TeamNotice("钱不够");
        if (qe_MsgSender) qe_MsgSender->SendMultiDiceCode(2);
      } else if (throwing) {
        TeamNotice("请先确认赌注");
      }
      return;
    case 3:
      if (confirm) {
        askStake();
      } else if (throwing && IsLeader()) {
        if (NoMemberConfirmed()) return TeamNotice("需有队员确认赌注");
        ThrowButton.Pressed = true;
        if (qe_MsgSender) qe_MsgSender->SendMultiDiceCode(3);
        State = 7;
      }
      return;
    case 4:
    case 6:
      if (confirm) {
        ConfirmButton.Pressed = true;
        TeamNotice("赌局已开始");
      }
      return;
    case 5:
      if (throwing) {
        ThrowButton.Pressed = true;
        throw_.Idle = true;
        if (qe_MsgSender) qe_MsgSender->SendMultiDiceCode(3);
        State = 7;
      }
      return;
    default:
      return;
  }
}

void ZQW_MultiDiceHandle::MouseUp(int, uint8_t, int, int) {
  ConfirmButton.Pressed = ThrowButton.Pressed = LeaveButton.Pressed = false;
}

void ZQW_MultiDiceHandle::StakeEntered(bool ok, int amount) {
  if (!ok) return;
  if (State == 0 && amount > 0 && MoneyInHand() >= amount) {
    if (qe_MsgSender) qe_MsgSender->SendMultiDiceBet(1, static_cast<uint32_t>(amount));
  } else if (State == 3 && amount > 0 && MoneyInHand() + Stake >= amount) {
    if (qe_MsgSender) qe_MsgSender->SendMultiDiceBet(5, static_cast<uint32_t>(amount));
  } else {
    TeamNotice("设定赌注失败");
  }
}

// Closes the table for a reason of the server: nothing is sent.
void ZQW_MultiDiceHandle::Close(const std::string& notice) {
  GameNotice(notice, 0);
  EndDiceTable();
  if (qe_SceneHudLink) qe_SceneHudLink->ShowGameHud(true);
  delete this;
}

bool ZQW_MultiDiceHandle::ApplyMessage(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  const auto slotOf = [&](int32_t id) -> int {
    for (int j = 0; j < 7; ++j)
      if (PlayerIds[static_cast<size_t>(j)] != 0 && PlayerIds[static_cast<size_t>(j)] == id) return j;
    return -1;
  };
  switch (sub) {
    case 1: {
      const int32_t id = in.I32();
      if (id == TeamOwnId() && State == 2) State = 3;
      if (const int j = slotOf(id); j >= 0) Confirmed[static_cast<size_t>(j)] = 1;
      Pot += Stake;
      return true;
    }
    case 2: {
      const int32_t id = in.I32();
      const int j = slotOf(id);
      if (j == 0) {
        Close("队长结束赌局");
        return true;
      }
      if (j > 0) {
        for (int k = j; k < 6; ++k) {
          PlayerIds[static_cast<size_t>(k)] = PlayerIds[static_cast<size_t>(k + 1)];
          Confirmed[static_cast<size_t>(k)] = Confirmed[static_cast<size_t>(k + 1)];
          Points[static_cast<size_t>(k)] = Points[static_cast<size_t>(k + 1)];
        }
        PlayerIds[6] = 0;
        Confirmed[6] = 0;
        Points[6] = 0;
      }
      return true;
    }
    case 3: {
      const int32_t id = in.I32();
      const uint8_t d1 = in.U8(), d2 = in.U8();
      if (d1 < 1 || d1 > 6 || d2 < 1 || d2 > 6) return false;
      State = id == TeamOwnId() ? 7 : 6;
      Die1 = d1;
      Die2 = d2;
      if (const int j = slotOf(id); j >= 0) Points[static_cast<size_t>(j)] = d1 + d2;
      return true;
    }
    case 4: {
      const uint32_t stake = in.U32();
      Stake = static_cast<int32_t>(stake);
      if (State == 1) State = 2;
      else if (State == 0) State = 3;
      Pot = Stake;
      Confirmed[0] = 1;
      return true;
    }
    case 5: {
      const uint32_t money = in.U32();
      NewMoney = static_cast<int32_t>(money);
      if (qe_Role) qe_Role->money = money;
      return true;
    }
    case 6:
      State = 5;
      Seconds = 1;
      throw_.Idle = true;
      throw_.Start();
      return true;
    case 7:
      Close("赌局取消");
      return true;
    case 8: State = 4; return true;
    case 9: State = 8; return true;
    case 10: {
      const uint8_t ok = in.U8();
      if (ok == 1) {
        const uint32_t stake = in.U32();
        Stake = Pot = static_cast<int32_t>(stake);
        Confirmed[0] = 1;
      } else {
        TeamNotice("已有人确认赌注不可变更赌注");
      }
      return true;
    }
    default:
      return true;
  }
}

void OpenTeamDiceTable() {
  if (qe_MultiDiceHandle) return;
  HostDiceTable(new ZQW_MultiDiceHandle(), 1);
  if (qe_SceneHudLink) qe_SceneHudLink->ShowGameHud(false);
}
