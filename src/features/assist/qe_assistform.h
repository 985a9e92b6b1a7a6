// The assist panel's state TForm3: created by the program entry after the main window and kept for the
// whole run. It holds what the panel's page controls show (edit texts, check boxes, list choices, count
// labels), the per-character settings file, the automatic item use and rest in fights and the timed item
// uses, and the composing and work-failure counters the shell reads. The server decides whether the panel
// may be used (AssistPermission); the panel window (qe_assistpanel.h) draws and edits this state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/qe_timer.h"

namespace plat {
class IniFile;
}

// The server's permission for the panel (the enter state's value): 0 none, any other value allowed.
extern int32_t AssistPermission;

class TForm3 {
 public:
  TForm3();
  virtual ~TForm3() = default;

  // ---- the composing and work-failure counters
  uint8_t ComposeRunning = 0;
  int32_t ComposeSuccessCount = 0;
  std::string ComposeSuccessLabel = "成功：0";
  std::string ComposeCheckCaption = "开始自动合成";
  uint8_t ComposeChecked = 0;
  uint8_t CountWorkFailures = 0;
  int32_t WorkFailureCount = 0;
  std::string lbl11 = "失败：0";

  // Ticking or unticking the composing check box; unticking stops the automatic composing.
  void SetComposeChecked(bool on);
  void AddComposeSuccess();
  void AddWorkFailure();

  // ---- page 1: the controls by their number (index 0 unused)
  static constexpr int kEdits = 11, kChecks = 9, kLists = 7;
  std::array<std::string, kEdits + 1> Edit{};     // Edit1..Edit11
  std::array<bool, kChecks + 1> Check{};          // CheckBox1..CheckBox9
  std::array<int32_t, kLists + 1> ListIndex{};    // ComboBox1..ComboBox7: the chosen entry, -1 none
  std::array<std::string, kLists + 1> CountText{};  // lbl1..lbl7
  std::array<bool, kLists + 1> CountRed{};        // the count label's colour: red at 0
  uint32_t EditVersion = 0;                       // raised when the panel changes an edit text itself
  bool Visible = false;
  bool SettingsPending = true;
  int32_t LoadedId = 0;                           // the character whose settings are loaded

  ZqwTime_New DetectWatch, TimedWatch1, TimedWatch2, RestWatch, MoveWatch, ComposeWatch;

  // The item codes of list 1..7 in entry order.
  static const std::array<std::vector<uint16_t>, kLists + 1>& ListCodes();
  // The item code of the list's chosen entry; 0 for none or an index outside the list.
  int32_t ListedItemCode(int list) const;
  // Shows "数量:n" (n below 0 shown as 0) in the list's label; red at 0.
  void ShowItemCount(int list, int n);
  // Counts the list's item in the bag and, with use, uses one; a count of 0 clears the list's check box.
  void UseListedItem(int list, bool use);
  // The timed lists' buttons: one use of the chosen item, the check box untouched.
  void UseTimedItemOnce(int list);
  // The number in an edit box: 0 for text that is not a number, capped to 32 bits.
  int64_t EditNumber(int edit) const;
  // A list choice (the drop-down's change): the count is refreshed.
  void ChooseListEntry(int list, int index);

  // F12, the command bar and the enter state: see the permission, load the settings once per character,
  // and with show flip the panel.
  void ToggleShow(bool show);
  // Once per game tick: the threshold checks and timed uses while the permission allows.
  void Tick();
  void CheckThresholds();
  bool IsRestAllowed() const;
  // Closing the panel window (saves the settings of the loaded character).
  void FormClose();
  // The settings file of a character ("mainpic\PlugIn_<id>.ini" under the shared data folder).
  static std::string SettingsFileName(int32_t characterId);
  void LoadSettings(int32_t characterId);
  // False when the file could not be written (a notice says so). Besides the first page's keys the file keeps,
  // in its section "Panel", the hot keys, the fight page's boxes and the composition and donation choices.
  bool SaveSettings();
  void LoadPanelSettings(const plat::IniFile& ini);
  std::string PanelSettingsText();
  // The settings' state after loading: counts refreshed without use, watches restarted.
  void ResetAutomaticState();

  // ---- page 3: automatic composition and the organisation donations
  static const std::vector<uint16_t>& ProductCodes();     // cbb1, in entry order
  static const std::array<uint16_t, 4>& MaterialCodes();  // cbb2: wood, stone, steel, charcoal
  int32_t ProductIndex = 0;     // cbb1's chosen entry (-1 none)
  int32_t MaterialIndex = 0;    // cbb2's chosen entry (-1 none)
  std::string ComposeInterval;  // edt1 (milliseconds)
  std::string DonateAmount;     // Edit16
  std::string MoneyAmount;      // edt2
  std::string DonateCountText = "数量:0";  // lbl12
  bool DonateCountRed = true;
  int32_t ComposeItemCode = 0;  // the product last handed to the composition (0 none)
  int32_t ComposeFailureCount = 0;
  std::string ComposeFailureLabel = "失败：0";
  // The recipe of a product: its record number (0 none) and the organisation rank it needs (0 none). The
  // app fills it from the recipe table.
  static std::function<uint16_t(uint16_t product, uint16_t& rankLimit)> RecipeHook;
  void ComposeStep();
  void ComposeSelected();
  void ChooseProduct(int index);
  int32_t DonationMaterialCode() const;
  void RefreshDonationCount();
  void ChooseMaterial(int index);
  void DonateMaterials();  // "捐"
  void DonateMoney();      // "捐钱"
  void TakeMoney();        // "领钱"
  void AddComposeFailure();

  // ---- page 2: the destinations of the move map
  struct TMoveMapEntry {
    bool Heading = false;
    int32_t Index = 0;
    std::string Name;
    uint32_t Map = 0, X = 0, Y = 0;
    int32_t Parent = -1;  // the heading a destination sits under (-1: top level)
  };
  std::vector<TMoveMapEntry> MoveMap;
  bool TreeEnabled = true;
  bool MoveMapLoaded = false;
  // Reads "dat\PlugIn_MoveMap.dat" of the shared data folder; false (with a warning) when it is missing or
  // malformed, leaving the table empty.
  bool LoadMoveMap();
  bool LoadMoveMapBytes(std::string_view data);
  // A double click on the destination at tree position i.
  void MoveMapDoubleClick(int i);
  void MoveMapCoolDown();
  static constexpr size_t kMoveMapRecordBytes = 414;

  // ---- page 5 ("热键一"): the fight hot keys of the boxes Edit17..Edit31, in dispatch order, kept in the
  //      settings file with the character's other panel settings.
  static constexpr int kFirstHotKeyBox = 17, kLastHotKeyBox = 31;
  std::array<std::string, kLastHotKeyBox - kFirstHotKeyBox + 1> HotKeyText{};
  std::string& HotKeyBox(int box) { return HotKeyText[static_cast<size_t>(box - kFirstHotKeyBox)]; }
  // A key pressed or released while box 17..31 has the focus: the combination is recorded (a duplicate
  // elsewhere is emptied); a release forgets the first modifier.
  void HotKeyBoxKeyDown(int box, uint16_t key, uint8_t shift);
  void HotKeyBoxKeyUp();
  void RecordHotKey(int box, uint16_t key, uint8_t shift);
  void DropDuplicateHotKey(const std::string& text, int box);
  // Every key press of the game window while a fight runs: true when a recorded combination fired its
  // fight action (the key is then consumed).
  bool DispatchHotKey(uint16_t key, uint8_t shift);
  bool MatchSpecialHotKey(int box, uint16_t key, uint8_t shift, bool matched);
  static bool MatchFunctionKeyName(const std::string& text, uint16_t key);
  // The action of a box: a fight command, or one of the three martial-art slots (negative: -1..-3).
  static int HotKeyAction(int box);
  // Carries out the action of a box (virtual so that a test can watch the dispatch).
  virtual void FireHotKey(int box);
  uint32_t HotKeyVersion = 0;  // raised when a box's text changes

  // ---- page 4 ("战斗一"): the check boxes CheckBox10..CheckBox33 (only fast walk acts) and "清除设定"
  static constexpr int kFirstPage4Check = 10, kLastPage4Check = 33;
  std::array<bool, kLastPage4Check + 1> Page4Check{};
  // A click on a page-4 check box flips it; a change of CheckBox14 sends the fast-walk switch.
  void ClickPage4Check(int box);
  void SetPage4Check(int box, bool on);
  void SendFastWalk();
  void Button6Click();  // "清除设定": CheckBox12..CheckBox24 cleared

  // ---- page 6: the self-study list of learned martial arts (ComboBox16)
  std::vector<std::string> SkillList;
  int32_t SkillIndex = -1;
  bool SelfStudyChecked = false;  // CheckBox51
  void FillSkillList();
  void ComboBox16Change(int index);
};

extern TForm3* Form3;
// The modifier key (16 Shift, 17 Ctrl, 18 Alt) pressed first while recording a hot key; 0 none.
extern int AssistFirstModifier;
