// The row handlers of the shared list window's choices: equipment (repair, holes, sockets, inlays), item
// uses (explore, restore, doubling, owl, person search), storage (medicine box, sect store), top-up gifts,
// people lists (talk, pardon, votes, expulsion), the midwife and child lists and the master-apprentice
// choices. Each handler reads the window's rows as the opener left them; a row past the end does nothing,
// and every answer of a yes/no or number question carries the row, id and code taken when it asked, so an
// answer after the list changed sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class TVor_Form;

// ---- equipment choosers (the rows are TVor_Form::EquipRows)
void OpenEquipChoice(TVor_Form& w, int kind);
void RepairChosenEquip(TVor_Form& w, int row);
void InlayChosenEquip(TVor_Form& w, int row);
void KnockOutInlay(TVor_Form& w, int row);
void UseSocketStone(TVor_Form& w, int row);
void AddHoleByStone(TVor_Form& w, int row);
void AddHoleByTool(TVor_Form& w, int row);
void ExchangeEquip(TVor_Form& w, int row);
// The hole choosers' hover panel (holes and their limit, or the limit text; sockets made for the socket
// kinds); its texts for a 0-based line (empty when the line has no row); the inlay window menu (rows 1, 2).
void ShowHoleCount(TVor_Form& w, int line);
void ShowInlayHoles(TVor_Form& w, int line);
std::vector<std::string> HolePanelTexts(const TVor_Form& w, int line, bool sockets);
// The item tooltip of an equipment row's entry (0-based line 0..499), centred near (210, 80); a line that
// already shows keeps its tooltip.
void ShowRowItemInfo(TVor_Form& w, int line);
void OnInlayMenuChoose(int row);
// Classifications of the hole and socket items (0: none); the reserved special items answer false.
int RefineItemKind(uint16_t code, int* limit = nullptr);
int SocketStoneKind(uint16_t code);
bool IsReservedSpecialItem(uint16_t code, int* value);

// ---- item-use choices
void OnExploreResourceChoose(int row);
// The item-restoring list's row: the advanced-skill logic's restore entry row - 1 (A0 08 with its fields).
void OnRestoreItemChoose(int row);
void AskDoubleMaterial(TVor_Form& w, int row);
void OnOwlChoose(int row);
void OnSeekPersonNameEntered(bool ok, const std::string& name, uint8_t variant);
void RestoreBookChoose(TVor_Form& w, int row);
// Book binding: the binding lists (245 manuals, 243 compendiums), the book-kind answer, the binding and the
// compendium rows, and the two lists the book items fill.
const std::vector<uint16_t>& ManualBindingList();
const std::vector<uint16_t>& CompendiumBindingList();
void OnBookKindChoose(TVor_Form& w, int kind);
void OnBindBookChoose(TVor_Form& w, int row);
void OnCompendiumChoose(int row);
void OpenCompendiumList(TVor_Form& w);
void OpenRestoreBookList(TVor_Form& w);

// ---- storage
void OnMedicineBoxMenu(int row);
void WithdrawOneMedicine(TVor_Form& w, int row);
void AskWithdrawMedicine(TVor_Form& w, int row);
void WithdrawOneSectItem(TVor_Form& w, int row);
void AskWithdrawSectItem(TVor_Form& w, int row);
void ChooseHundredBagAction(TVor_Form& w, int row);
// The safe box: the chosen row and the typed amount stay for the safe-box code dialog.
extern int32_t SafeBoxStoreRow, SafeBoxStoreAmount;
void OpenSafeBoxWithdraw(TVor_Form& w, int row);
void AskSafeBoxCount(TVor_Form& w, int row);
void OnSafeBoxCountEntered(TVor_Form& w, int row, const std::string& name, int amount, bool ok, int n);
void OnPorterMethodChoose(int row);
// The logistics lists' right clicks (rows 1..100 of the deposit and the second table): the count, then the
// store's yes/no question; the hover tooltips of the medicine, sect-store and stored-item lists.
void AskLogisticsDeposit(TVor_Form& w, int row);
void AskLogisticsStore(TVor_Form& w, int row);
void ShowMedicineTooltip(TVor_Form& w, int line);
void ShowKeyedItemTooltip(TVor_Form& w, int line);
void ShowStoredItemTooltip(TVor_Form& w, int line);
// Removes a list row with its parallel entries (count 0) or rewrites its line.
void RemoveListRow(TVor_Form& w, int row);
// The sect store's "code@value@variant" key; false for a malformed key.
bool ParseSectKey(const std::string& key, uint16_t& code, uint16_t& value, uint8_t& variant);

// ---- top-up gifts: the card number and password live in one short-lived holder, never in the list
struct TCardHolder {
  std::string Number, Password;
  bool Held = false;
  void Set(const std::string& number, const std::string& password);
  void Wipe();
};
TCardHolder& CardHolder();
// Binds the gift list of a list kind (104..137) to the window; false for other kinds.
bool BindGiftList(TVor_Form& w, int kind);
// The confirmation text of row r of a gift list kind (empty for rows the list does not have).
std::string GiftText(int kind, int row);
void ChooseGift(TVor_Form& w, int kind, int row);
void OnMonthFeeChoose(int row);

// ---- people lists
void TalkToListedPlayer(TVor_Form& w, int row, bool trimmed);
void AskPardon(TVor_Form& w, int row);
void AskExpelVote(TVor_Form& w, int row);
void AskExpelTrainee(TVor_Form& w, int row);
void ConfirmPunishList(TVor_Form& w);
// The member list's hover: "上线中" left of the line when line + 1 is among the online line numbers (the
// row values); false when nothing was drawn.
bool MarkOnlineMember(TVor_Form& w, int line);
// The OK button of the automatic-reconnection warning: the list closes, the special account window is
// modal again.
void CloseAutoLoginWarning(TVor_Form& w);
void ChooseShipMenu(TVor_Form& w, int row);
void ConfirmShipPurchase(TVor_Form& w);
void CancelShipPurchase(TVor_Form& w);
// The authorised persons of the work area (1..20): the action list and its rows.
void OpenPlayerActions(TVor_Form& w, int row);
void ChoosePlayerAction(int person, int row);

// ---- midwife and children
void ChooseMidwifeService(int row);
void OnChildSkillChoose(int row);
void OnGuardianChoose(int row);
void OnResourceTargetChoose(int row);
// The child's shopping list: line = item name padded to 20 bytes + the count right-aligned in 10.
void AskChildPurchase(TVor_Form& w, int row);
void SetChildPurchaseCount(TVor_Form& w, int row, int n);
void SendChildPurchases(TVor_Form& w);
void ClearChildPurchases(TVor_Form& w);
// The child's carrying capacity (300, 200 or 50 by the bags it carries).
int ChildCapacity();
void ChooseChildSetting(int row);
void ChooseNurseryAction(TVor_Form& w, int row);
void TakeChildBack(TVor_Form& w, int row);

// ---- master and apprentice
void OnLearnFromMasterClick(uint32_t manId);
void OnApprenticeRequestAnswer(bool ok, uint32_t askingId);
// The apprentice list's row by the teaching mode (1 expel, 2 warn, 3 cancel the warning); the master query
// by name; the take-master and take-apprentice clicks on a man.
void OnApprenticeChoose(TVor_Form& w, int row, int teachMode);
void OnMasterNameEntered(bool ok, const std::string& name);
void OnTakeMasterClick(uint32_t manId);
void OnTakeApprenticeClick(uint32_t manId, uint8_t occupation, bool alreadyApprentice);
void OpenCastrationNotice();
extern uint32_t LearnTargetId;
extern uint8_t LearnPending;
// The command window's master services ("为人师表": 1 teaching, 2 teaching conditions, 3 take an apprentice,
// 4 warn, 5 cancel the warning, 6 expel, 7 list the apprentices), the teaching-conditions row, the master
// query ("请选择": 1 click a man, 2 type the name), the take-master and learn-from-master clicks armed on
// cursor kind 6, the gun list's row and the greeting of a master who comes near.
extern uint8_t TeachMode;  // 1 expel, 2 warn, 3 cancel the warning
extern uint8_t MasterGreeted;
extern uint32_t QueriedId;
void ChooseMasterService(TVor_Form& w, int row);
void OnTeachConditionChoose(int row);
void OnMasterQueryChoose(int row);
void StartTakeMaster();
void StartLearnFromMaster();
void OnGunChoose(int row);
void GreetMaster();

// ---- prize, pet-service, weapon-class, weapon-attribute and burst-skill lists (FillChoiceForm kinds 3, 4,
//      26, 11, 5, 6, 7, 23, 24); false for other kinds
bool BindChoiceList(TVor_Form& w, int kind);
// The rename list (kind 12): row 1 the nickname, row 2 the new name (only on the primary connection).
void OnRenameChoose(int row);
// The confirmation text of row r of such a list (empty when the row asks nothing).
std::string ChoiceListText(const TVor_Form& w, int kind, int row);

// The pet's state as the pet-service answers test it.
struct TPetState {
  bool slotsFull = false, follows = false, out = false, fostered = false, carries = false;
};
// A weapon attribute record of the stage controller: key, slot A kind and level, slot B kind and level.
struct TWeaponAttributeRecord {
  uint16_t key = 0;
  uint8_t kindA = 0, levelA = 0, kindB = 0, levelB = 0;
};

// What the choices reach of other subsystems (each may be empty).
// Owned by the windows floor, answered by the safe-box, team, child, sect, item-table, card, ship, teaching
// and gun features and the study window; the app installs them.
struct TChoiceHooks {
  std::function<bool()> hasSafeBox;
  std::function<uint32_t()> teamPartnerId;       // the man in the team record's partner slot
  std::function<bool()> childWithPlayer;
  std::function<uint32_t()> childGuardianId;
  std::function<int()> childState;
  std::function<bool()> isTrainee;
  std::function<bool()> studyWindowOpen;
  // The item table's hole and socket classifications (kept with the item data; absent: 0).
  std::function<int(uint16_t code, int* limit)> refineItemKind;
  std::function<int(uint16_t code)> socketStoneKind;
  // Sees the card request's fields (the request builder itself sends nothing in this edition).
  std::function<void(const std::string& number, const std::string& password, int choice)> cardTopUp;
  std::function<bool()> ownManListed;
  // The child's carried entries of an item and variant; the entry map and point of a city (false: none).
  std::function<int(uint16_t code, uint8_t variant)> childCarried;
  std::function<bool(int city, int& map, int& x, int& y)> childCityEntry;
  std::function<int()> sceneCity;
  // The ship shop's offer still stands (the selected entry has the expected kind and name); the authorised
  // person's name (1..20, empty when none).
  std::function<bool()> shipOfferStands;
  // Stored safe-box entry i (0..4999): name and amount; false when none.
  std::function<bool(int i, std::string& name, int& amount)> safeBoxEntry;
  // ... and its value word and variant.
  std::function<bool(int i, uint16_t& value, uint8_t& variant)> safeBoxValue;
  std::function<std::string(int person)> authorisedPerson;
  // The item data's book rules: a manual that cannot be bound; the manual a compendium needs (0 none).
  std::function<bool(uint16_t code)> isUnbindableManual;
  std::function<uint16_t(uint16_t code)> compendiumManual;
  // The martial-art database's teaching data: whether the teaching is set, and the teaching list (skill
  // code, name; at most 31 entries).
  std::function<bool()> teachingSet;
  std::function<std::vector<std::pair<uint16_t, std::string>>()> teachingList;
  // The name of the role's apprentice-table entry i (the role keeps the ids).
  std::function<std::string(int i)> apprenticeName;
  // The command window's gun list: the bullets loaded in gun `row` (1-based), -1 when there is no such gun.
  std::function<int(int row)> gunBullets;
};
TChoiceHooks& ChoiceHooks();

// What the choices read of the lower floors (qe_itemuse_hooks.cpp): the own team's size (0 without a team),
// a man of the map (his sect; the trainee flag is not kept yet: false; false when no such man), the own
// player-master, the role's coma and owl, the owl's destination, the pet state and the weapon attribute
// records (1..40).
namespace choices {
int TeamSize();
bool ManInfo(uint32_t manId, int& sect, bool& trainee);
uint32_t MasterId();
bool InComa();
bool OwlHome();
void SetOwlDestination(int destination);
TPetState PetState();
bool WeaponAttributeRecordOf(int record, TWeaponAttributeRecord& out);
}  // namespace choices
