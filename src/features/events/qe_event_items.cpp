// Item windows and effects of the events message: the card market's result notices (106..108), three server
// lists of the shared list window (114, 153, 154), the slot machine's prize (184), a timed item's remaining
// time (206), the inlay table and the inlay window's strengthening result (209, 210), gushing items (211)
// and the lantern signs and zodiac guessing (212).
#include <array>
#include <cmath>

#include "core/qe_eventshooks.h"
#include "core/qe_notice.h"
#include "features/events/qe_event_parts.h"
#include "features/events/qe_events.h"
#include "foundation/qe_itemdb.h"
#include "role/qe_itemusehooks.h"
#include "stage/Bix_GushItem.h"
#include "windows/chat/qe_noteform.h"

namespace {

void Result(uint8_t subCode, TEventsData& data) {
  static constexpr std::array<const char*, 5> kSell = {"储值卡贩卖成功", "帐号或密码错误", "卡号已用过", "储值卡贩卖失败",
                                                      "卖卡数量超过1张"};
  static constexpr std::array<const char*, 2> kCancel = {"取消贩卖储值卡成功", "取消贩卖储值卡失败"};
  static constexpr std::array<const char*, 2> kBuy = {"购买储值卡成功", "购买储值卡失败"};
  const uint8_t r = data.U8();
  const size_t n = subCode == 106 ? kSell.size() : 2;
  if (r < 1 || r > n) throw TEventsShort("result out of range");
  const char* text = subCode == 106 ? kSell[r - 1] : subCode == 107 ? kCancel[r - 1] : kBuy[r - 1];
  GameNotice(text, 0);
}

void ChoiceList(uint8_t subCode, TEventsData& data) {
  const int kind = subCode == 114 ? 15 : subCode == 153 ? 19 : 46;
  if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, kind, data.Rest());
}

void SlotPrize(uint8_t, TEventsData& data) {
  const uint16_t code = data.U16();
  if (EventsWindowHooks().showSlotPrize) EventsWindowHooks().showSlotPrize(code);
}

void RemainingTime(uint8_t, TEventsData& data) {
  const uint32_t t = data.U32();
  // t x 5.1 in whole seconds, halves to even: (51 t) / 10 in integers.
  const uint64_t tenths = uint64_t{t} * 51;
  uint64_t seconds = tenths / 10;
  const uint64_t rest = tenths % 10;
  if (rest > 5 || (rest == 5 && seconds % 2 == 1)) ++seconds;
  if (seconds > 0xFFFFFFFFull) throw TEventsShort("time out of range");
  GameNotice("剩余有效时间 " + FormatSecondsText(static_cast<uint32_t>(seconds)), 0);
}

void Inlays(uint8_t, TEventsData& data) {
  while (data.Remaining() >= InlayRecord::kSize) {
    const std::string bytes = data.Text(InlayRecord::kSize);
    plat::ByteReader in(bytes);
    if (!StoreInlayRecord(InlayRecord::FromBytes(in))) throw TEventsShort("inlay table full");
  }
}

void InlayResult(uint8_t, TEventsData& data) {
  const uint8_t result = data.U8(), level = data.U8();
  if (EventsWindowHooks().showInlayResult) EventsWindowHooks().showInlayResult(result, level);
}

void Gush(uint8_t, TEventsData& data) { GushItemMrg().Launch(data.Rest()); }

void Lanterns(uint8_t, TEventsData& data) {
  static constexpr std::array<const char*, 12> kSigns = {"『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥",
                                                        "祥『龙』献瑞", "灵『蛇』引财", "『马』到成功", "『羊』羊得意",
                                                        "封『猴』晋爵", "金『鸡』报喜", "『狗』来富贵", "『猪』事大吉"};
  switch (data.U8()) {
    case 1: {
      const uint8_t g = data.U8();
      if (g == 0) GameNotice("签注失败或没有签注", 0);
      else if (g <= 12) GameNotice(std::string("签注:") + kSigns[g - 1], 0);
      break;
    }
    case 2: {
      const uint8_t g = data.U8();
      if (g < 1 || g > 12) break;
      if (qe_NoteForm2) qe_NoteForm2->AddLine("元宵生肖猜猜乐开奖了！", 24, -1);
      if (EventsWindowHooks().startZodiacDraw) EventsWindowHooks().startZodiacDraw(g);
      break;
    }
    case 3:
      if (EventsWindowHooks().markZodiacWinner) EventsWindowHooks().markZodiacWinner();
      break;
    default: break;
  }
}

}  // namespace

std::string FormatSecondsText(uint32_t seconds) {
  const uint32_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
  std::string out;
  if (days) out += std::to_string(days) + "天";
  if (hours) out += std::to_string(hours) + "小时";
  if (minutes) out += std::to_string(minutes) + "分";
  if (secs) out += std::to_string(secs) + "秒";
  return out.empty() ? std::string("无") : out;
}

void RegisterEventItems() {
  for (uint8_t s : {106, 107, 108}) BindEventsSubcode(s, Result);
  for (uint8_t s : {114, 153, 154}) BindEventsSubcode(s, ChoiceList);
  BindEventsSubcode(184, SlotPrize);
  BindEventsSubcode(206, RemainingTime);
  BindEventsSubcode(209, Inlays);
  BindEventsSubcode(210, InlayResult);
  BindEventsSubcode(211, Gush);
  BindEventsSubcode(212, Lanterns);
}
