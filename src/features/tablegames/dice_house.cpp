// The house dice table: betting on 26 areas, the shaken cup, the server's three dice and the outcome.
#include <string>
#include <vector>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/minigames/TVor_Number.h"
#include "features/tablegames/dice_house.h"
#include "foundation/qe_file.h"
#include "foundation/qe_jpeg.h"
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

ZQW_DiceHandle* qe_DiceHandle = nullptr;

const std::array<TDiceAreaRow, 26> kDiceAreas = {{
    {253, 162, 317, 198, 200}, {322, 162, 386, 198, 60}, {393, 162, 457, 198, 30}, {460, 162, 524, 198, 20},
    {248, 202, 313, 241, 12},  {320, 202, 385, 241, 8},  {395, 202, 460, 241, 7},  {464, 202, 529, 241, 7},
    {242, 245, 313, 287, 7},   {316, 245, 387, 287, 7},  {392, 245, 463, 287, 8},  {466, 245, 537, 287, 12},
    {237, 292, 308, 338, 20},  {314, 292, 385, 338, 30}, {392, 292, 463, 338, 60}, {469, 292, 540, 338, 200},
    {150, 342, 221, 390, 200}, {231, 342, 302, 390, 200}, {310, 342, 381, 390, 200}, {393, 342, 464, 390, 200},
    {472, 342, 543, 390, 200}, {553, 342, 624, 390, 200}, {191, 155, 247, 235, 1},  {170, 245, 230, 338, 1},
    {539, 182, 607, 242, 1},   {548, 244, 611, 336, 1}}};

namespace {

constexpr int32_t kDiceMaxBet = 10000;
constexpr const char* kDiceTooMuch = "每次下注不可超过一万元";

uint32_t& DiceMoney() {
  static uint32_t none = 0;
  return qe_Role ? qe_Role->money : none;
}

void DiceWhole(int x, int y, const Tqe_Mem8bit& pic) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

void DiceSmall(int x, int y, const std::string& text, int colour, int wrap) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextToPic(x, y, 1, colour, 0, wrap, 30, text, qe_ScreenPic, true);
}

void DiceLarge(int x, int y, const std::string& text, int wrap) {
  if (qe_Chinese && qe_ScreenPic.Loaded()) qe_Chinese->DrawTextLargeToPic(x, y, 1, 0xFFE0, 0, wrap, 30, text, qe_ScreenPic, true);
}

void DiceShowHud(bool on) {
  if (qe_SceneHudLink) qe_SceneHudLink->ShowGameHud(on);
}

}  // namespace

// An 800 x 600 background from a JPEG entry (a missing or damaged entry leaves it black, with a warning).
void LoadTableBackground(const char* archive, const char* entry, Tqe_PlainPic& picture) {
  picture.SetSize(800, 600);
  Tqe_MrgFile mrg(archive, MrgMissing::Empty);
  const int32_t index = mrg.IndexOf(entry);
  TIJL_JpgToBmp jpeg;
  const size_t rowBytes = TIJL_JpgToBmp::RowBytes(800);
  std::vector<uint8_t> bgr(rowBytes * 600);
  const plat::Rect all{0, 0, 800, 600};
  if (index < 0 || !jpeg.OpenEntry(index, mrg) || !jpeg.DecodeRect(bgr.data(), bgr.size(), all) ||
      jpeg.ClippedRegion(all) != all) {
    WriteWarningLog(std::string("dice table: background ") + entry + " missing or damaged");
    return;
  }
  TIJL_JpgToBmp::BitmapToRgb565(bgr.data(), 800, 600, static_cast<int32_t>(rowBytes), picture.Pixels());
}

void LoadButton(Tqe_MrgFile& mrg, DiceButton& b, plat::Rect at, const char* normal, const char* down) {
  b.Left = at.left;
  b.Top = at.top;
  b.Right = at.right;
  b.Bottom = at.bottom;
  LoadGameSprite(mrg, normal, b.Normal);
  LoadGameSprite(mrg, down, b.Down);
}

void DrawButton(const DiceButton& b) { DiceWhole(b.Left, b.Top, b.Pressed ? b.Down : b.Normal); }

ZQW_DiceHandle::ZQW_DiceHandle(bool withPictures) {
  qe_DiceHandle = this;
  BetButton.Left = 120, BetButton.Top = 400, BetButton.Right = 258, BetButton.Bottom = 443;
  RepeatButton.Left = 310, RepeatButton.Top = 400, RepeatButton.Right = 448, RepeatButton.Bottom = 443;
  LeaveButton.Left = 510, LeaveButton.Top = 400, LeaveButton.Right = 648, LeaveButton.Bottom = 443;
  if (withPictures) {
    const bool s = IsSimplifiedMode(false);
    LoadTableBackground("pic\\GambleBG.mrg", s ? "DiceBG1s" : "DiceBG", background_);
    Tqe_MrgFile mrg("pic\\Gamble1.mrg", MrgMissing::Empty);
    for (int i = 1; i <= 6; ++i) {
      LoadGameSprite(mrg, "Dice" + std::to_string(i), faces_[static_cast<size_t>(i)]);
      LoadGameSprite(mrg, "Cup" + std::to_string(i), cupFrames_[static_cast<size_t>(i)]);
    }
    LoadGameSprite(mrg, "Cup", cup_);
    LoadGameSprite(mrg, "CupBase", cupBase_);
    LoadGameSprite(mrg, "5o", chip_);
    LoadButton(mrg, BetButton, {120, 400, 258, 443}, s ? "BtnDice1bs" : "BtnDice1a", s ? "BtnDice1as" : "BtnDice1b");
    LoadButton(mrg, RepeatButton, {310, 400, 448, 443}, s ? "BtnDice2bs" : "BtnDice2a", s ? "BtnDice2as" : "BtnDice2b");
    LoadButton(mrg, LeaveButton, {510, 400, 648, 443}, s ? "Leaveas" : "Leavea", s ? "Leavebs" : "Leaveb");
  }
  InitAreas();
}

ZQW_DiceHandle::~ZQW_DiceHandle() {
  if (qe_DiceHandle == this) qe_DiceHandle = nullptr;
}

void ZQW_DiceHandle::InitAreas() {
  for (size_t i = 0; i < Areas.size(); ++i) {
    const TDiceAreaRow& r = kDiceAreas[i];
    Areas[i] = DiceArea{r.left, r.top, r.right, r.bottom, 0, r.odds, 0, 0};
    LastBets[i] = 0;
  }
  SelectedArea = 0;
}

void ZQW_DiceHandle::ResetRound() {
  RepeatLocked = 0;
  ShakeFrame = ShakeRounds = CupY = 0;
  CupDown = 1;
  for (DiceArea& a : Areas) a.Picked = 0, a.Bet = 0;
}

bool ZQW_DiceHandle::ShakeCup() {
  shake_.Start();
  if (shake_.Expired(100)) {
    if (++ShakeFrame > 5) {
      ShakeFrame = 0;
      if (++ShakeRounds >= 3) {
        ShakeRounds = 0;
        return true;
      }
    }
  }
  DiceWhole(486, 5, cupFrames_[static_cast<size_t>(ShakeFrame + 1)]);
  return false;
}

bool ZQW_DiceHandle::LiftCup() {
  CupY -= 3;
  if (CupY < -80) return true;
  DiceWhole(487, CupY + 5, cup_);
  return false;
}

void ZQW_DiceHandle::ShowOutcome() {
  const std::string text = Outcome < 0 ? "你输了" + std::to_string(-static_cast<int64_t>(Outcome)) + "元"
                                       : "你赢了" + std::to_string(Outcome) + "元";
  DiceLarge(330, 90, text, 300);
}

void ZQW_DiceHandle::DrawStatus() {
  if (State == 1) {
    // Shown for 1,500 ms, hidden for 500 ms.
    blinkOn_.Start();
    if (blinkShown_ && blinkOn_.Expired(1500)) {
      blinkShown_ = false;
      blinkOff_.Start();
    } else if (!blinkShown_ && blinkOff_.Expired(500)) {
      blinkShown_ = true;
      blinkOn_.Start();
    }
    if (blinkShown_) DiceLarge(330, 90, "请 下 注", 200);
  }
  DiceSmall(660, 344, std::to_string(TotalBet), 0xFFE0, 100);
  DiceSmall(660, 255, std::to_string(DiceMoney()), 0xFFE0, 100);
}

void ZQW_DiceHandle::DrawTable() {
  DiceWhole(535, 85, cupBase_);
  for (const DiceArea& a : Areas) {
    if (a.Bet <= 0) continue;
    DiceWhole(a.Left + (a.Right - a.Left) / 2 - 26, a.Top + (a.Bottom - a.Top) / 2 - 20, chip_);
  }
}

void ZQW_DiceHandle::Frame() {
  if (background_.Loaded() && qe_ScreenPic.Loaded()) qe_ScreenPic.DrawPartFrom(0, 0, background_, plat::Rect{0, 0, 800, 600}, false);
  DrawButton(BetButton);
  DrawButton(RepeatButton);
  DrawButton(LeaveButton);
  switch (State) {
    case 0:
      if (ShakeCup()) {
        DiceWhole(535, 85, cupBase_);
        DiceWhole(485, 5, cup_);
        State = 1;
      }
      break;
    case 1:
      DiceWhole(535, 85, cupBase_);
      DiceWhole(485, 5, cup_);
      DrawTable();
      for (const DiceArea& a : Areas) {
        if (!a.Hovered || DialogOpen) continue;
        DiceSmall(MouseX + 20, MouseY + 10, "倍    率:1:" + std::to_string(a.Odds), 0xFFFF, 200);
        DiceSmall(MouseX + 20, MouseY + 30, "下注金额:" + std::to_string(a.Bet), 0xFFFF, 200);
      }
      break;
    case 2:
      DrawTable();
      DiceWhole(588, 95, faces_[static_cast<size_t>(Dice[1])]);
      DiceWhole(565, 115, faces_[static_cast<size_t>(Dice[2])]);
      DiceWhole(615, 120, faces_[static_cast<size_t>(Dice[3])]);
      if (CupDown) {
        if (LiftCup()) {
          DiceWhole(487, CupY + 5, cup_);
          CupDown = 0;
          resultDelay_.Start();
        }
      } else {
        DiceWhole(487, CupY + 5, cup_);
        if (resultDelay_.Expired(2000)) {
          ShowOutcome();
          State = 3;
          TotalBet = 0;
          if (qe_OKCancelForm)
            qe_OKCancelForm->Ask(0, "要再试一下手气吗", [](bool ok, int) {
              if (qe_DiceHandle) qe_DiceHandle->RetryAnswered(ok);
            });
        }
      }
      break;
    case 3:
      DrawTable();
      DiceWhole(588, 95, faces_[static_cast<size_t>(Dice[1])]);
      DiceWhole(565, 115, faces_[static_cast<size_t>(Dice[2])]);
      DiceWhole(615, 120, faces_[static_cast<size_t>(Dice[3])]);
      DiceWhole(487, CupY + 5, cup_);
      ShowOutcome();
      break;
    default:
      break;
  }
  DrawStatus();
}

void ZQW_DiceHandle::MouseMove(uint8_t, int x, int y) {
  MouseX = x;
  MouseY = y;
  if (State != 1) return;
  for (DiceArea& a : Areas) a.Hovered = a.Contains(x, y) ? 1 : 0;
}

// Leaves the table: the scene and the HUD come back, the server hears it, the table is freed.
void ZQW_DiceHandle::Close() {
  EndDiceTable();
  if (qe_MsgSender) qe_MsgSender->SendDiceRequest(0);
  DiceShowHud(true);
  delete this;
  if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
}

void ZQW_DiceHandle::MouseDown(int button, uint8_t, int x, int y) {
  if (button == 1) {
    if (State != 1) return;
    for (DiceArea& a : Areas) {
      if (!a.Contains(x, y)) continue;
      DiceMoney() += static_cast<uint32_t>(a.Bet);
      TotalBet -= a.Bet;
      a.Bet = 0;
    }
    return;
  }
  if (button != 0 || DialogOpen) return;
  if (LeaveButton.Contains(x, y)) {
    if (State != 2) DiceMoney() += static_cast<uint32_t>(TotalBet);
    LeaveButton.Pressed = true;
    return Close();
  }
  if (State != 1) return;
  if (BetButton.Contains(x, y) && TotalBet > 0) {
    BetButton.Pressed = true;
    const std::string body = BetsBody();
    if (qe_MsgSender) qe_MsgSender->SendDiceBet(body);
  }
  if (RepeatButton.Contains(x, y) && RepeatLocked == 0) {
    RepeatLocked = 1;
    RepeatButton.Pressed = true;
    DiceMoney() += static_cast<uint32_t>(TotalBet);
    TotalBet = 0;
    for (size_t i = 0; i < Areas.size(); ++i) {
      DiceArea& a = Areas[i];
      a.Bet = 0;
      if (LastBets[i] != 0 && DiceMoney() >= static_cast<uint32_t>(LastBets[i])) {
        a.Bet = LastBets[i];
        DiceMoney() -= static_cast<uint32_t>(a.Bet);
        TotalBet += a.Bet;
      }
    }
  }
  for (size_t i = 0; i < Areas.size(); ++i) {
    if (!Areas[i].Contains(x, y)) continue;
    SelectedArea = static_cast<int32_t>(i);
    if (DialogOpen) continue;
    Areas[i].Picked = 1;
    DialogOpen = 1;
    if (qe_TextInputForm)
      qe_TextInputForm->AskNumber("请输入下注金额", 0, [](bool ok, int n) {
        if (qe_DiceHandle) qe_DiceHandle->BetEntered(ok, n);
      });
  }
}

std::string ZQW_DiceHandle::BetsBody() {
  std::string body;
  for (size_t i = 0; i < Areas.size(); ++i) {
    const int32_t bet = Areas[i].Bet;
    LastBets[i] = bet;
    if (bet <= 0) continue;
    body += static_cast<char>(i);
    body += static_cast<char>(bet & 0xFF);
    body += static_cast<char>((bet >> 8) & 0xFF);
  }
  return body;
}

void ZQW_DiceHandle::MouseUp(int, uint8_t, int, int) {
  BetButton.Pressed = false;
  RepeatButton.Pressed = false;
}

void ZQW_DiceHandle::BetEntered(bool ok, int amount) {
  DialogOpen = 0;
  if (!ok) return;
  if (amount > 0 && static_cast<uint32_t>(amount) > DiceMoney()) return;
  DiceArea& area = Areas[static_cast<size_t>(SelectedArea)];
  if (amount > kDiceMaxBet || area.Bet > kDiceMaxBet) {
    GameNotice(kDiceTooMuch, 0);
    return;
  }
  if (amount < 1) return;
  RepeatLocked = 1;
  DiceMoney() += static_cast<uint32_t>(area.Bet);
  TotalBet -= area.Bet;
  area.Bet = amount;
  TotalBet += amount;
  DiceMoney() -= static_cast<uint32_t>(amount);
}

void ZQW_DiceHandle::RetryAnswered(bool ok) {
  if (ok) {
    ResetRound();
    State = 0;
    if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
    return;
  }
  Close();
}

bool ZQW_DiceHandle::ApplyResult(const std::string& body) {
  TMsgBody in(body);
  const uint8_t d1 = in.U8(), d2 = in.U8(), d3 = in.U8();
  const uint32_t money = in.U32();
  for (uint8_t d : {d1, d2, d3})
    if (d < 1 || d > 6) return false;
  State = 2;
  Dice = {0, d1, d2, d3};
  Outcome = static_cast<int32_t>(static_cast<int64_t>(money) - DiceMoney() - TotalBet);
  DiceMoney() = money;
  return true;
}

void OpenHouseDiceTable() {
  if (qe_DiceHandle) return;
  HostDiceTable(new ZQW_DiceHandle(), 0);
  DiceShowHud(false);
}

void DropDiceTables() {
  if (qe_SceneHosting.DiceTable == qe_DiceHandle || qe_SceneHosting.DiceTable == qe_MultiDiceHandle)
    qe_SceneHosting.DiceTable = nullptr;
  delete qe_DiceHandle;
  delete qe_MultiDiceHandle;
}
