#include "features/contest/qe_gamecalendar.h"

#include "foundation/qe_consts.h"
#include "core/qe_notice.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "ui/qe_cursor.h"
#include "windows/growth/SOV_Menu_growth_upgrade.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {
constexpr uint32_t kYear = 34560, kMonth = 2880, kDay = 96, kPeriod = 8;
}  // namespace

TGameDate GameTimeToDate(uint32_t value) {
  TGameDate d;
  d.Year = value / kYear;
  d.Month = static_cast<uint8_t>((value % kYear) / kMonth + 1);
  d.Day = static_cast<uint8_t>((value % kMonth) / kDay + 1);
  return d;
}

std::string TwoDigitText(uint8_t n) { return (n < 10 ? " " : "") + std::to_string(n); }

std::string GameTimeText(uint32_t value, int mode) {
  const TGameDate d = GameTimeToDate(value);
  const uint8_t period = static_cast<uint8_t>((value % kDay) / kPeriod), quarter = static_cast<uint8_t>(value % kPeriod);
  const std::string monthDay = TwoDigitText(d.Month) + "月" + TwoDigitText(d.Day) + "日";
  switch (mode) {
    case 1: return monthDay;
    case 2: return std::to_string(d.Year);
    case 3: return TwoDigitText(d.Month);
    case 4: return TwoDigitText(d.Day);
    case 5: return TwoDigitText(period);
    case 6: return TwoDigitText(quarter);
    default: return monthDay + DoubleHourNames[static_cast<size_t>(period)] + "时" + std::to_string(quarter) + "刻";
  }
}

void PetTradeTargetClick() {
  const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
  if (t.kind == Tqe_CommandForm::TPickTarget::Npc) return GameNotice("欲进行Q宝交易请点选玩家", 0);
  if (t.kind != Tqe_CommandForm::TPickTarget::Man) return;
  const int32_t id = t.attackTarget;
  if (id == -1 || !qe_ManManager) return;
  const int32_t index = qe_ManManager->IndexOfId(id);
  const Tqe_Man* man = index >= 0 ? qe_ManManager->GetMan(index) : nullptr;
  if (!man) return;
  if (man->Pet == nullptr || man->PetKind < 1) {
    if (qe_MsgSender) qe_MsgSender->SendRaw(0x97, plat::ByteWriter().U8(0x15).I32(id).Take());
  } else {
    GameNotice("无法与身上已有Q宝的玩家进行交易", 0);
  }
  if (qe_Cursor) qe_Cursor->Cancel();
}

void RunHolyBeastMenuAction(Tsov_ZoneCompound_Pop* popup, int row) { RunHeadquartersMenuChoice(popup, row); }
