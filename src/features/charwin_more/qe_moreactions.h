// More list and dialog actions: the sea headquarters menu, the logistics centre's take list, the answer to a
// coloured-ball card exchange and the item tooltips of hovered list rows. Each answer acts on what was bound
// when it was asked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TVor_Form;

// ---- the sea headquarters menu "海上总坛": 1 lay out the headquarters, 2 the dragon's special compose, 3 the
//      sacred beast's feeding, 4 the purchase price
void OpenSeaHeadquartersMenu(TVor_Form& w);
void SeaHeadquartersChosen(TVor_Form& w, int row);
// Whether the own organisation holds the sea headquarters; absent: no.
extern bool (*OwnOrganisationHoldsSeaHeadquarters)();

// ---- the logistics centre: stored items taken one by one (left click) or by an amount (right click)
struct TLogisticsEntry {
  uint16_t Code = 0;
  uint16_t Value = 0;
  uint8_t Variant = 0;
  uint16_t Count = 0;
  std::string Name;  // at most 20 bytes
};
struct TLogisticsCentre {
  static constexpr size_t kEntries = 100;
  static constexpr size_t kRecordBytes = 28;
  uint8_t Number = 0;  // the centre the list shows
  std::vector<TLogisticsEntry> Entries;
  int SelectedRow = 0;  // 1-based
  int Amount = 0;
};
TLogisticsCentre& LogisticsCentre();
// Whole 28-byte records (code, value, variant, count, name as a length byte and 20 bytes), at most 100; a cut
// record ends the reading.
std::vector<TLogisticsEntry> ReadLogisticsEntries(std::string_view records);
// The list "按右键可输入数量" of the centre: its name as the second title, "目前已存放" n "种物品" with entries.
void OpenLogisticsCentre(TVor_Form& w, uint8_t centre, const std::string& centreName,
                         std::vector<TLogisticsEntry> entries);
void LogisticsTakeOne(TVor_Form& w, int row);
void LogisticsTakeAmountChosen(TVor_Form& w, int row);
// The amount answer for the row and entry asked about.
void LogisticsTakeAmountEntered(TVor_Form& w, int row, const TLogisticsEntry& asked, bool ok, int amount);
void LogisticsEntryHover(TVor_Form& w, int line);

// ---- the answer to another player's coloured-ball card exchange: A2 05 <asker> 01|02; a yes turns the card
//      exchange mode on and asks the card count (A2 01).
void BallCardExchangeAnswered(bool yes, int32_t askerId);
// Asks "<name>想与你换彩球卡，是否同意？" bound to the asker.
void AskBallCardExchange(int32_t askerId, const std::string& askerName);
// The card exchange mode the yes turns on.
extern uint8_t BallCardExchangeMode;

// ---- row tooltips: the crafting chooser's equipment rows (9-byte records in RowTexts: code, value, quality
//      first) at (25, 25), and rows carrying item code, amount and variant (RowValues, RowValues2, RowValues3)
//      at (210, 80); neither shows again for the line the tooltip already shows.
void CraftEquipmentHover(TVor_Form& w, int line);
void ShowEntryItemInfo(TVor_Form& w, int line);

// ---- the death notices (command 8010): the menu "被杀公告", "杀人公告"; a row shows the kept notices of the
//      deaths suffered or of the kills
void OpenDeathNoticeMenu(TVor_Form& w);
void DeathNoticeClick(TVor_Form& w, int row);

// ---- the equipment choice of the upgrade items 37159..37161 ("请选择武器装备"): a row asks "确定选择「name」？"
//      bound to the row's entry; yes sends A3 15 <item> <code> <value> <variant> while the list still holds it.
void EquipChoiceClick(TVor_Form& w, int item, int row);

// ---- the light effects (command 8021): the own man's running timed icons 1..3 that have an effect record,
//      "name  remaining time"; a row asks "是否要删除光影[name]" and yes sends 9F 3A 03 <id> and closes the list.
// The effect records' names by effect id (the timed icon records; an id without a record is not listed). No
// record is known yet, so it stays empty (README, "What it does not do yet").
std::map<int32_t, std::string>& LightEffectNames();
void OpenLightList(TVor_Form& w);
void FillLightList(TVor_Form& w);
void DeleteLightClick(TVor_Form& w, int row);
void DeleteLightAnswer(TVor_Form& w, bool ok, int id);
// "失效" when expired, else the whole days, hours and minutes left (the seconds under a minute left).
std::string LightRemainingText(int64_t remainingMs);
