// Fight events: status marks over combatants (239), the end announcement (244), a refused use (246) and the
// answer to an escape attempt (249).
#include <string>

#include "fight/RV_EventReader.h"
#include "fight/RV_Fight.h"
#include "fight/RV_Messages.h"
#include "fight/RV_RoleLink.h"
#include "fight/RV_Rules.h"
#include "role/qe_role.h"
#include "core/qe_notice.h"

namespace {

const char* ArtLabelText(int s) {
  static const char* const kTexts[] = {"降龙十八掌", "野球拳",   "黯然消魂掌",  "独孤九剑奥义",
                                       "真辟邪剑法", "金蛇剑法", "胡家刀法",    "打狗棒法",
                                       "西毒杖法",   "六脉神剑", "金刚伏魔鞭法"};
  return s >= 48 && s <= 58 ? kTexts[s - 48] : "";
}

const char* InnerArtText(int s) {
  static const char* const kTexts[] = {"九阳真气[回复]",   "真.九阴真经[命中]",
                                       "小无相功[命中]",   "",
                                       "太玄经[倍伤]",     "神照经[吸血]",
                                       "龙象般若功[狂暴]", "先天功[铁甲]",
                                       "易筋经[无敌]",     "北冥神功[化血]",
                                       "洗髓经[反伤]",     "蛤蟆功[毒气攻心]",
                                       "北冥神功[化内]",   "天长地久不老长春功[吸血]"};
  return s >= 70 && s <= 83 ? kTexts[s - 70] : "";
}

void ShowLabel(FloatingLabel& label, uint8_t& shown, const char* text, int32_t x, int32_t y) {
  label.Text.Set(text);
  label.X = x;
  label.Y = y;
  shown = 1;
}

void MarkPlayer(TRV_Fight& f, Human& h, int j, uint8_t s, const std::string& group) {
  const int32_t px = h.PixelOffsetX, py = h.PixelOffsetY;
  if (s >= 1 && s <= 19) ShowLabel(h.MissLabel, h.MissLabelShown, "Miss", px + 110, py - 12);
  if (s == 47) ShowLabel(h.DualHandLabel, h.DualHandLabelShown, "双手互搏", px + 100, py + 30);
  if (s >= 48 && s <= 58) ShowLabel(h.ArtLabel, h.ArtLabelShown, ArtLabelText(s), px + 120, py + 30);
  if (s == 70 || (s >= 74 && s <= 83)) ShowLabel(h.PowerLabel, h.PowerLabelShown, InnerArtText(s), px + 110, py - 12);
  if (s == 71 || s == 72) ShowLabel(h.HitLabel, h.HitLabelShown, InnerArtText(s), px + 120, py);
  if (s == 44) GameNotice("小无相功.回补精气神", 2);
  if (s == 45) GameNotice("先天功.强化防御效果", 2);
  if (s == 46) GameNotice("龙象般若功.强化攻击力", 2);
  if (s == 17 || s == 19 || (s >= 21 && s <= 33) || (s >= 59 && s <= 62))
    h.StateCodes[0] = s;
  else if (s == 18)
    h.StateCodes[1] = s;
  else if (s == 20)
    h.StateCodes[3] = s, h.StateToggle = 0;
  else if ((s >= 34 && s <= 46) || s == 73)
    h.StateCodes[10] = s;
  FaceEntryTarget(f, 0, s, j, group);
}

void MarkNpc(TRV_Fight& f, Human& h, int u, uint8_t s, const std::string& group) {
  if (s >= 1 && s <= 19) ShowLabel(h.MissLabel, h.MissLabelShown, "Miss", h.PixelOffsetX + 110, h.PixelOffsetY - 12);
  if (s >= 17 && s <= 20) h.StateCodes[s - 17] = s;
  if (s == 20) h.StateToggle = 0;
  FaceEntryTarget(f, 1, s, u, group);
  ApplyCaptureStatus(f, s, u);
}

}  // namespace

void HandleStatusMarkEvent(TRV_Fight& f, const TFightEventReader& b) {
  for (size_t g = 0; g < b.Size() / 5; ++g) {
    const int32_t id = b.Long(5 * g);
    const uint8_t s = b.Byte(5 * g + 4);
    if (s == 0 || f.ScanCount == 0) continue;
    // The facing status reads the id that follows the first group (offset 5 of the payload).
    const std::string rest = b.Tail(0);
    if (IsFightNpcId(id)) {
      const int u = FightEventNpcSlot(id);
      if (f.Npcs[u].InUse && f.Npcs[u].Id == id) MarkNpc(f, f.Npcs[u], u, s, rest);
      continue;
    }
    for (int j = 0; j < f.ScanCount && j < 250; ++j)
      if (f.Players[j].InUse && f.Players[j].Id == id) {
        MarkPlayer(f, f.Players[j], j, s, rest);
        break;
      }
  }
}

void HandleEndAnnounceEvent(TRV_Fight& f, const TFightEventReader& b) {
  f.EndAnnouncement = b.Byte(0);
  if (!f.EndAnnounced) {
    f.EndAnnounced = 1;
    if (f.EndCode == 0 && f.EndTimer) f.EndTimer->Restart();
  }
  f.MessageArrived = 0;
}

void HandleUseFailedEvent(TRV_Fight& f, const TFightEventReader& b) {
  static const char* const kTexts[] = {"精不足,无法使用", "气不足,无法使用", "神不足,无法使用", "内力不足,无法使用",
                                       "使用药品失败"};
  const uint8_t reason = b.Byte(0);
  if (reason >= 1 && reason <= 5) GameNotice(kTexts[reason - 1], 0);
  f.MessageArrived = 0;
}

void HandleEscapeEvent(TRV_Fight& f, const TFightEventReader& b) {
  const uint8_t v = b.Byte(0);
  if (v == 0 || v == 1) f.EscapeSucceeded = v;
  if (f.EscapeSucceeded) {
    f.EndCode = 6;
    f.ResultCode = 6;
    f.DecideRequested = 1;
    DecideFightOutcome(f);
    return;
  }
  const Human& own = f.Players[0];
  const int y = own.CellY, x = own.CellX;
  const bool escapeCell =
      (y <= 250 && x <= 250 && f.StartZones[y][x].EscapePoint == 1) || IsSceneEscapeCell(f, y, x, 28, 2);
  if (escapeCell)
    GameNotice("逃离失败", 0);
  else if (qe_Role && qe_Role->status[38] >= 20)
    GameNotice("使用轻功逃离失败", 0);
  else
    GameNotice("此处非逃离点", 0);
  if (own.StanceCommand == 7 || own.StanceCommand == 8) SendFightAction(f, 222, 0, 0);
}
