// The headquarters in the running game: its scene (kind 6) with the placed objects and structures drawn and
// clicked, the editing view (kind 7) with the decoration window, the store window and the cabinet menu, the
// saved layouts of the war maps and the headquarters messages of kind 180 (sub-codes 5..10).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/qe_widget.h"

class TDorn_ListBox5;
class TDorn_ListBox6;
class TDorn_ListBox7;
class Tqe_Button;

// Links kind 180's sub-codes 5..10, the scene passes and the window hooks (once per client start).
void RegisterHeadquarters();
// Kind 180's headquarters link: true for sub-codes 5..10 (a malformed body is dropped with a warning).
bool HandleHqMessage(const std::string& body);
// The game is left: the windows and the engine go.
void FreeHeadquarters();
// The fight screen's placed objects of the camp battles and headquarters wars (TRV::PlacedObjects and the
// figure hooks of the placed objects) come from the headquarters engine; off clears them.
void InstallHqFightHooks(bool on);

// The ground of the headquarters scene (the map controller's kind-6 ground hook).
void DrawHqGround(int32_t vx, int32_t vy);

// ---- requests
// The command bar's decoration request: 93 04 map on a headquarters map, else a notice.
void RequestHqDecorate();
void SendHqLayout();
struct THqLayout;
// The layout request's body after 0x93 0x05: the map, then kind, column and row of every savable record.
std::string HqLayoutBody(int32_t map, const THqLayout& editing);

// ---- input from the window manager
// The kind of a headquarters pick target, -1 when the object is none.
int32_t HqPickKind(const void* object);
void HqObjectClicked(const void* object);
bool HqToolActive();
// The headquarters drawing's mouse moves (scene kinds 6 and 7): the engine keeps the mouse's screen point.
void HqMouseMove(int32_t x, int32_t y);
void HqToolPress();
void HqToolRelease();
void HqToolRotate();
void HqScrollView(int direction);
// The cabinet lock flag (the cabinet menu's take-out request carries it).
bool HqCabinetLocked();
// The decoration window stands (the system buttons hide over it on the war maps).
bool HqZoneWorkFormOpen();

// The saved-layout file "prlfile\Altar.dat".
struct THqSavedLayouts {
  static constexpr size_t kMaps = 9, kRecords = 10, kEntries = 1500, kNameBytes = 33;
  static constexpr size_t kNamesSize = kMaps * kRecords * kNameBytes;  // 2970
  static constexpr size_t kFileSize = kNamesSize + kMaps * kRecords * kEntries * 6;  // 812970
  std::string Bytes;
  // A missing file, or one of another size: empty records named "清除总坛布置" (kept as a save keeps names).
  void Reset();
  void Parse(std::string_view file);
  static size_t NameOffset(size_t map, size_t record) { return 330 * map + 33 * record; }
  static size_t EntryOffset(size_t map, size_t record, size_t entry) { return kNamesSize + 90000 * map + 9000 * record + 6 * entry; }
  std::string Name(size_t map, size_t record) const;
  // The name as the window shows it: the simplified edition keeps names in Big5 (as a save writes them).
  std::string ShownName(size_t map, size_t record) const;
  void SetName(size_t map, size_t record, std::string_view name);
  struct TEntry {
    int16_t Kind, Column, Row;
  };
  TEntry Entry(size_t map, size_t record, size_t entry) const;
  void SetEntry(size_t map, size_t record, size_t entry, TEntry e);
};

class TDorn_ZoneWorkForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 660, kTop = 70, kWidth = 140, kHeight = 262;
  TDorn_ZoneWorkForm();
  ~TDorn_ZoneWorkForm() override;
  TDorn_ListBox5* List = nullptr;
  int32_t Page = 0;
  int32_t SelectedRecord = -1;
  bool WarMap = false;
  std::array<int16_t, 62> Presets{};
  THqSavedLayouts Saved;
  void FillCategoryList();
  void FillPresetList();
  void SelectCategoryRow(int32_t row);
  void FinishAndSend();
  void Cancel();
  static bool IsSavable(int16_t kind, int32_t column, int32_t map);
  void OpenRecordChooser(bool save);
  void RecordSelected(int32_t record);
  void RecordChosen(bool ok, int32_t record);
  void ApplyRecord(const std::string& editorText);
  void ComputePresets(int32_t record);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TDorn_ZoneStoreForm : public Tqe_Form {
 public:
  static constexpr int kLeft = 67, kTop = 68, kWidth = 600, kHeight = 340;
  TDorn_ZoneStoreForm();
  ~TDorn_ZoneStoreForm() override;
  struct TEntry {
    int32_t Kind = 0, Total = 0, Used = 0;
  };
  std::array<TEntry, 71> Entries{};
  TDorn_ListBox6* List = nullptr;
  int32_t Page = 0;
  void AddEntry(int32_t kind, int32_t total, int32_t used);
  void FillList();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TDorn_BoxSelectMenu : public Tqe_Form {
 public:
  TDorn_BoxSelectMenu(int32_t x, int32_t y);
  ~TDorn_BoxSelectMenu() override;
  TDorn_ListBox7* List = nullptr;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TDorn_ZoneWorkForm* qe_ZoneWorkForm;
extern TDorn_ZoneStoreForm* qe_ZoneStoreForm;
extern TDorn_BoxSelectMenu* qe_BoxSelectMenu;
