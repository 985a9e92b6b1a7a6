// The item families of the bag's item use: each family file holds rows of (code range, stage, rule
// function) that the dispatcher consults in its stages A..C next to its own rows. A rule function says
// whether the dispatch ends, goes on with the later rules, or ends with the item's kind rule.
//
// Also here: what the families share (the notice strip, hiding the bag, the use request, the pending item
// that later answers read) and the hooks through which the item use reaches the windows of features that
// are built elsewhere. Every hook may be empty: the window does not exist, and the rule then does nothing
// beyond its own checks.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "role/qe_itemusehooks.h"

struct ItemRecord;
class TVor_Form;

// The entry being used: list 1..4, index, and what it held when the click read it.
struct TItemUseCall {
  int List = 3, Index = 0;
  uint16_t Code = 0, Amount = 0;
  uint8_t Variant = 0;
};

enum class TFamilyResult : uint8_t {
  Done,      // the dispatch ends
  GoOn,      // the later rules (later stages, then the kind rule) run
  KindRule,  // the kind rule runs, then the dispatch ends
};

using TItemUseFamilyFn = TFamilyResult (*)(const TItemUseCall&);

struct TItemUseFamilyRow {
  uint16_t First = 0, Last = 0;
  uint8_t Stage = 3;  // 1..3 = A..C
  TItemUseFamilyFn Fn = nullptr;
};

// The rows of each family file.
std::span<const TItemUseFamilyRow> ItemUseManualRows();
std::span<const TItemUseFamilyRow> ItemUseWindowRows();
std::span<const TItemUseFamilyRow> ItemUseListRows();
std::span<const TItemUseFamilyRow> ItemUseToolRows();
std::span<const TItemUseFamilyRow> ItemUseCursorRows();
std::span<const TItemUseFamilyRow> ItemUsePlainRows();
// Every family's rows, sorted per stage; the rule of a code in a stage (nullptr: none).
const TItemUseFamilyRow* FindItemUseFamilyRule(int stage, uint16_t code);
std::vector<TItemUseFamilyRow> AllItemUseFamilyRows();

// The pending item: the entry a later answer (a list row, a text, a target click) uses.
struct TItemUsePending {
  uint16_t UseItemCode = 0, UseItemValue = 0;
  uint8_t UseItemVariant = 0;
  int32_t UseItemIndex = -1;
  uint32_t LastSpecialRequestTime = 0;  // the rate limit of item 40386
  bool LastSpecialRequestSent = false;
  uint16_t TravelItemCode = 0;
  uint8_t HomeFlag = 0, MiniGameFlag = 0, WorkerFlag = 0;
  // The yes/no dialog's substitute flag (the violet oil stands in for the study points) and the book the
  // violet-oil question was asked about.
  uint8_t SubstituteFlag = 0;
  uint16_t OilBookCode = 0, OilBookValue = 0;
  uint8_t OilBookVariant = 0;
};
TItemUsePending& ItemUsePending();

namespace itemuse {

void Notice(const std::string& text);
void HideBag();
// use(m): the use request of the entry.
void Use(const TItemUseCall& u, int mode);
bool InFight();
int FightKind();
void KindRule(const TItemUseCall& u);
// pending item := the entry's code, amount and variant.
void SetPending(const TItemUseCall& u);
const ItemRecord* Record(uint16_t code);
std::string ItemName(uint16_t code);
// A feature window's operation through the hook (nothing while absent).
void Window(const std::string& call, const std::vector<int>& args = {});
void ChoiceList(int family, int kind, const std::string& text);
void ListForm(int family, int kind, const std::string& text);
// The own man rides a horse; the own sect and organisation (0 none).
bool Riding();
int OwnSect();
bool InTeam();
// What the item use reads of the lower floors and the control panel: the refusal text of a martial-art
// check ("ArtSlotsFull", "ArtSet", "SpecialArtManual", "SkillUse"; empty: allowed), the level a secret
// manual grants (0: the role may not read it), the ancient-weapon records (1..40: code and amount word) and
// the attribute-weapon records (1..4: amount word) of the martial records and an ancient weapon's attribute
// text line, the connection's alternate socket, the jade flag, the guardian slots 1 and 2 and the control
// panel's event value B.
std::string ArtRefusal(const std::string& check, int value);
int ManualGrantLevel(uint16_t code);
bool AncientWeapon(int entry, uint16_t& code, uint16_t& amount);
bool AttributeWeapon(int entry, uint16_t& amount);
std::string WeaponAttributeLine(int entry, int line);
bool UsesAlternateSocket();
bool JadeActive();
TGuardianSlot GuardianSlot(int slot);
int EventValueB();
// The bag-window busy reason of kind 1 with riding as 1.
int BusyReason();
// Loads a cursor file as screen cursor `kind` and selects the kind.
void ArmCursor(const std::string& file, int kind);

// ---- windows that both the bag's item use and the shortcut bar open
// The teleport book's two-line list (remember this place, use the book), answered through the control
// panel's teleport-book choice (nothing without the shared list window).
void OpenTeleportBookList();
// The travel items' (48022, 58117) destination question; the answer goes to the travel window's hook.
void AskTravelDestination(uint16_t code);
// The attribute list of the ancient weapon in hand: the two attribute lines of its record (the one with the
// weapon's code and serial word) in the shared list window. False, with nothing opened, when the weapon in
// hand is no ancient weapon (the caller tells so).
bool OpenAncientWeaponAttributes();

// ---- the kind rules of window items (qe_itemuse_windows.cpp), for the dispatcher's kind rule
// Use kind 1 with use value 3 (the slot machine) or 4 (the exchange list in the shared list window); false
// for other records (the plain use-kind rule then applies).
bool UseKindWindowRule(const TItemUseCall& u, const ItemRecord& r);
// Kind 44 (cards): the Q-page cards 54001-54106 only show their notice (true: the dispatch ends); other
// cards show the card-collection window and return false (the use-kind rule follows).
bool CardKindRule(const TItemUseCall& u, const ItemRecord& r);
// The exchange goods of an item's record, "name" + "x" + count per line, and the window opened in `mode`.
void FillExchangeList(TVor_Form& w, int mode, uint16_t code);

// ---- the manuals' study checks (qe_itemuse_study.cpp)
// The art a manual teaches or trains: the item record's rule word.
int ManualArt(uint16_t code);
// The high-level manuals: the first failing rule shows its notice; on success energy and spirit go to 0
// and the study cursor (kind 65) is shown.
bool CheckManualStudy(int art);
// The lifetime NPC-sect manuals (study cursor kind 67).
bool CheckSectManualStudy(int art);
// A sect transcript: A3 01 for a transcript of the own sect, else "此抄本非所属门派的物品".
int SectOfTranscript(uint16_t code);
void UseSectTranscript(uint16_t code);
// The violet-oil question before a high-level manual is studied, and its answer: yes uses the manual with
// the oil (use target 28408), no without it; both run the study check again first.
void AskVioletOil(const TItemUseCall& u);
void VioletOilAnswer(const TItemUseCall& u, bool ok);

}  // namespace itemuse
