#include "features/assist/qe_assistform.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/qe_notice.h"
#include "fight/RV_Commands.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"

TForm3* Form3 = nullptr;
int32_t AssistPermission = 0;
std::function<uint16_t(uint16_t product, uint16_t& rankLimit)> TForm3::RecipeHook;

namespace {

// The settings keys in file order: the control kind ('E' edit, 'C' check box, 'L' list) and its number.
struct TSettingKey {
  const char* key;
  char kind;
  int number;
};
constexpr TSettingKey kKeys[] = {
    {"RunTime_Medicine", 'E', 1}, {"Check_Rest", 'C', 1},      {"Value_Rest_Low", 'E', 2},
    {"Value_Rest_High", 'E', 3},  {"Check_Life", 'C', 2},      {"Item_Life", 'L', 1},
    {"Value_Life_Low", 'E', 4},   {"Check_InPower", 'C', 3},   {"Item_InPower", 'L', 2},
    {"Value_InPower_Low", 'E', 5}, {"Check_Kill", 'C', 4},     {"Item_Kill", 'L', 3},
    {"Value_Kill_Low", 'E', 6},   {"Check_Spirit", 'C', 5},    {"Item_Spirit", 'L', 4},
    {"Value_Spirit_Low", 'E', 7}, {"Check_God", 'C', 6},       {"Item_God", 'L', 5},
    {"Value_God_Low", 'E', 8},    {"Check_Escape", 'C', 7},    {"Value_Escape_Low", 'E', 9},
    {"Check_UseItm1", 'C', 8},    {"Time_UseItm1", 'E', 10},   {"Item_UseItm1", 'L', 6},
    {"Check_UseItm2", 'C', 9},    {"Time_UseItm2", 'E', 11},   {"Item_UseItm2", 'L', 7},
};
constexpr const char* kSection = "AutoUse";
// The panel's other settings that a player changes (the hot keys, the fight page's boxes, the composition and
// donation choices) follow in a section of their own, so that they outlive the program as the first page's do.
constexpr const char* kPanelSection = "Panel";

// Whether a text is one that recording a hot key makes: "Alt + " or "Ctrl + " and a letter, a digit or F1..F12
// but F4, or two modifiers. A settings file is read as outside input: any other text is not taken.
bool IsRecordedHotKeyText(const std::string& text) {
  for (const char* two : {"Alt + Ctrl", "Alt + Shift", "Ctrl + Shift", "Ctrl + Alt", "Shift + Ctrl", "Shift + Alt"})
    if (text == two) return true;
  for (const char* word : {"Alt + ", "Ctrl + "}) {
    const std::string w(word);
    if (text.size() <= w.size() || text.compare(0, w.size(), w) != 0) continue;
    const std::string key = text.substr(w.size());
    if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) return true;
    for (int f = 1; f <= 12; ++f)
      if (f != 4 && key == "F" + std::to_string(f)) return true;
  }
  return false;
}

// A number typed into one of the panel's text boxes as kept in the file: its digits only, at most ten.
bool IsKeptNumberText(const std::string& text) {
  return !text.empty() && text.size() <= 10 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
// Intervals in seconds above this do not fit 32-bit milliseconds and are taken as this.
constexpr int64_t kMaxIntervalSeconds = 2147483;

// Uses the first bag entry holding the code: list 3 for choice 1, list 4 for choice 2, list 3 then list 4
// for choice 3. Nothing is sent when no entry holds it.
void UseBagItemByCode(Tqe_Role& role, int choice, uint16_t code) {
  auto tryList = [&](int list) {
    const auto& entries = role.bag[static_cast<size_t>(list - 1)];
    for (int i = 0; i < Tqe_Role::kListSize; ++i) {
      if (entries[static_cast<size_t>(i)].Code() == code) {
        role.UseBagItem(list, i, 0);
        return true;
      }
    }
    return false;
  };
  if (choice == 1) tryList(3);
  else if (choice == 2) tryList(4);
  else if (!tryList(3)) tryList(4);
}

// life, inner power, kill, spirit, god: the current value of the list's quantity.
int64_t CurrentValue(const Tqe_Role& r, int list) {
  switch (list) {
    case 1: return r.qi;
    case 2: return r.innerPower;
    case 3: return r.killingAura;
    case 4: return r.energy;
    case 5: return r.spirit;
    default: return 0;
  }
}

}  // namespace

TForm3::TForm3() {
  AssistFirstModifier = 0;
  Edit[1] = "300";
  Edit[2] = "0";
  Edit[3] = "0";
  Edit[10] = "60";
  Edit[11] = "60";
  for (int i = 1; i <= kLists; ++i) {
    ListIndex[static_cast<size_t>(i)] = 0;
    CountText[static_cast<size_t>(i)] = "数量:0";
  }
}

void TForm3::AddComposeFailure() {
  // Counted once automatic composition has run for a product.
  if (ComposeItemCode == 0) return;
  ++ComposeFailureCount;
  ComposeFailureLabel = "失败：" + std::to_string(ComposeFailureCount);
}

void TForm3::SetComposeChecked(bool on) {
  ComposeChecked = on ? 1 : 0;
  if (!on) ComposeRunning = 0;
}

void TForm3::AddComposeSuccess() {
  ++ComposeSuccessCount;
  ComposeSuccessLabel = "成功：" + std::to_string(ComposeSuccessCount);
}

void TForm3::AddWorkFailure() {
  if (!CountWorkFailures) return;
  ++WorkFailureCount;
  lbl11 = "失败：" + std::to_string(WorkFailureCount);
}

const std::array<std::vector<uint16_t>, TForm3::kLists + 1>& TForm3::ListCodes() {
  static const std::array<std::vector<uint16_t>, kLists + 1> codes = {{
      {},
      {31011, 31165, 31906, 31908, 31909, 31910},
      {31094, 31165, 31032, 31035, 31037, 31039, 31158, 31159, 31160, 31101},
      {31122, 31123, 31124, 31139, 31140, 58400},
      {31165, 31909, 31101},
      {31165, 31909},
      {28254, 28196},
      {28254, 28196},
  }};
  return codes;
}

int32_t TForm3::ListedItemCode(int list) const {
  if (list < 1 || list > kLists) return 0;
  const auto& codes = ListCodes()[static_cast<size_t>(list)];
  const int32_t index = ListIndex[static_cast<size_t>(list)];
  return index >= 0 && index < static_cast<int32_t>(codes.size()) ? codes[static_cast<size_t>(index)] : 0;
}

void TForm3::ShowItemCount(int list, int n) {
  CountText[static_cast<size_t>(list)] = "数量:" + std::to_string(std::max(n, 0));
  CountRed[static_cast<size_t>(list)] = n <= 0;
}

void TForm3::UseListedItem(int list, bool use) {
  if (list < 1 || list > kLists) return;
  const int32_t code = ListedItemCode(list);
  int count = 0;
  if (code >= 1 && qe_Role) {
    count = qe_Role->CountBagEntries(static_cast<uint16_t>(code));
    if (use && count > 0) {
      UseBagItemByCode(*qe_Role, list <= 5 ? 1 : 3, static_cast<uint16_t>(code));
      --count;
    }
  }
  ShowItemCount(list, count);
  if (count == 0) {
    // The check box of the list: CheckBox2..6 for the five threshold lists, CheckBox8 and 9 for the timed ones.
    const int box = list <= 5 ? list + 1 : list + 2;
    Check[static_cast<size_t>(box)] = false;
  }
}

void TForm3::UseTimedItemOnce(int list) {
  if (list != 6 && list != 7) return;
  const int32_t code = ListedItemCode(list);
  if (code <= 0 || !qe_Role) return;
  const int count = qe_Role->CountBagEntries(static_cast<uint16_t>(code));
  if (count <= 0) return;
  UseBagItemByCode(*qe_Role, 3, static_cast<uint16_t>(code));
  ShowItemCount(list, count - 1);
}

int64_t TForm3::EditNumber(int edit) const {
  const std::string& s = Edit[static_cast<size_t>(edit)];
  int32_t value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return 0;
  return value;
}

void TForm3::ChooseListEntry(int list, int index) {
  if (list < 1 || list > kLists) return;
  ListIndex[static_cast<size_t>(list)] = index;
  UseListedItem(list, false);
}

void TForm3::ResetAutomaticState() {
  for (int list = 1; list <= kLists; ++list) UseListedItem(list, false);
  DetectWatch.Restart();
  TimedWatch1.Restart();
  TimedWatch2.Restart();
  RestWatch.Restart();
  ComposeWatch.Restart();
  RefreshDonationCount();
}

void TForm3::ToggleShow(bool show) {
  if (AssistPermission == 0) {
    if (show) GameNotice("内挂功能暂时未开放", 0);
    return;
  }
  const int32_t id = qe_Role ? qe_Role->ownId : 0;
  if (SettingsPending || id != LoadedId) {
    // Another character's settings go to its own file before this one's are read.
    if (!SettingsPending && LoadedId != 0) SaveSettings();
    SettingsPending = false;
    if (!MoveMapLoaded) {
      MoveMapLoaded = true;
      LoadMoveMap();
    }
    LoadSettings(id);
    ResetAutomaticState();
  }
  FillSkillList();
  if (show) {
    if (Visible) SaveSettings();
    Visible = !Visible;
  }
}

void TForm3::FormClose() {
  Visible = false;
  SaveSettings();
}

std::string TForm3::SettingsFileName(int32_t characterId) {
  return "mainpic\\PlugIn_" + std::to_string(characterId) + ".ini";
}

void TForm3::LoadSettings(int32_t characterId) {
  LoadedId = characterId;
  const auto path = plat::ResolveExisting(SharedDataFolder, SettingsFileName(characterId));
  if (!path) return;
  const plat::IniFile ini(*path);
  for (const TSettingKey& k : kKeys) {
    const auto n = static_cast<size_t>(k.number);
    switch (k.kind) {
      case 'E':
        Edit[n] = std::to_string(ini.ReadInteger(kSection, k.key, static_cast<int32_t>(EditNumber(k.number))));
        break;
      case 'L': {
        const int32_t v = ini.ReadInteger(kSection, k.key, ListIndex[n]);
        const auto size = static_cast<int32_t>(ListCodes()[n].size());
        ListIndex[n] = v >= 0 && v < size ? v : -1;
        break;
      }
      default:
        if (ini.ReadInteger(kSection, k.key, Check[n] ? 1 : 0) == 1) Check[n] = true;
        break;
    }
  }
  LoadPanelSettings(ini);
  ++EditVersion;
}

void TForm3::LoadPanelSettings(const plat::IniFile& ini) {
  if (!ini.SectionExists(kPanelSection)) return;
  bool dropped = false;
  for (int box = kFirstHotKeyBox; box <= kLastHotKeyBox; ++box) {
    const std::string key = "HotKey" + std::to_string(box);
    if (!ini.ValueExists(kPanelSection, key)) continue;
    const std::string text = ini.ReadString(kPanelSection, key);
    if (!text.empty() && !IsRecordedHotKeyText(text)) {
      dropped = true;
      continue;
    }
    if (HotKeyBox(box) != text) ++HotKeyVersion;
    HotKeyBox(box) = text;
  }
  for (int box = kFirstPage4Check; box <= kLastPage4Check; ++box) {
    const std::string key = "Check" + std::to_string(box);
    // Set as a click sets it: the fast-walk box tells the server when it changes.
    if (ini.ValueExists(kPanelSection, key)) SetPage4Check(box, ini.ReadInteger(kPanelSection, key, 0) == 1);
  }
  const auto index = [&](const char* key, int32_t size, int32_t& into) {
    if (!ini.ValueExists(kPanelSection, key)) return;
    const int32_t v = ini.ReadInteger(kPanelSection, key, into);
    into = v >= 0 && v < size ? v : -1;
  };
  if (ini.ValueExists(kPanelSection, "SelfStudy")) SelfStudyChecked = ini.ReadInteger(kPanelSection, "SelfStudy", 0) == 1;
  index("Compose_Product", static_cast<int32_t>(ProductCodes().size()), ProductIndex);
  index("Donate_Material", static_cast<int32_t>(MaterialCodes().size()), MaterialIndex);
  for (auto [key, into] : {std::pair<const char*, std::string*>{"Compose_Interval", &ComposeInterval},
                           {"Donate_Amount", &DonateAmount},
                           {"Donate_Money", &MoneyAmount}}) {
    if (!ini.ValueExists(kPanelSection, key)) continue;
    const std::string text = ini.ReadString(kPanelSection, key);
    if (text.empty() || IsKeptNumberText(text)) *into = text;
    else dropped = true;
  }
  if (dropped) WriteWarningLog("assist settings: values that are not the panel's own were not taken");
}

std::string TForm3::PanelSettingsText() {
  std::string text = std::string("[") + kPanelSection + "]\r\n";
  for (int box = kFirstHotKeyBox; box <= kLastHotKeyBox; ++box)
    text += "HotKey" + std::to_string(box) + "=" + HotKeyBox(box) + "\r\n";
  for (int box = kFirstPage4Check; box <= kLastPage4Check; ++box)
    text += "Check" + std::to_string(box) + "=" + (Page4Check[static_cast<size_t>(box)] ? "1" : "0") + "\r\n";
  text += std::string("SelfStudy=") + (SelfStudyChecked ? "1" : "0") + "\r\n";
  text += "Compose_Product=" + std::to_string(ProductIndex) + "\r\n";
  text += "Donate_Material=" + std::to_string(MaterialIndex) + "\r\n";
  // A box holding what is not a number keeps nothing (as the first page's edit boxes keep 0).
  const auto number = [](const std::string& t) { return IsKeptNumberText(t) ? t : std::string(); };
  text += "Compose_Interval=" + number(ComposeInterval) + "\r\n";
  text += "Donate_Amount=" + number(DonateAmount) + "\r\n";
  text += "Donate_Money=" + number(MoneyAmount) + "\r\n";
  return text;
}

bool TForm3::SaveSettings() {
  if (SettingsPending) return true;
  std::string text = "[AutoUse]\r\n";
  for (const TSettingKey& k : kKeys) {
    const auto n = static_cast<size_t>(k.number);
    int64_t v = 0;
    if (k.kind == 'E') v = EditNumber(k.number);
    else if (k.kind == 'L') v = ListIndex[n];
    else v = Check[n] ? 1 : 0;
    text += std::string(k.key) + "=" + std::to_string(v) + "\r\n";
  }
  text += PanelSettingsText();
  const auto path = plat::ResolveForWrite(SharedDataFolder, SettingsFileName(LoadedId));
  bool ok = false;
  if (path) {
    plat::MakeFolders(path->parent_path());
    ok = plat::WriteFileAtomic(*path, text);
  }
  if (!ok) {
    GameNotice("内挂设定存档失败", 0);
    WriteWarningLog("assist settings could not be saved");
  }
  return ok;
}

bool TForm3::IsRestAllowed() const {
  // The life-and-death arena refuses rest.
  return !(ActiveFight && ActiveFight->FightKind == 12 && qe_SceneCtrl && qe_SceneCtrl->MapId == 2807);
}

void TForm3::Tick() {
  if (AssistPermission == 0) return;
  CheckThresholds();
  MoveMapCoolDown();
  ComposeStep();
}

void TForm3::CheckThresholds() {
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  if (ActiveFight && ActiveFight->PlayerCount != 0) {
    const int64_t interval = std::clamp<int64_t>(EditNumber(1), 0, INT32_MAX);
    if (DetectWatch.Reached(static_cast<uint32_t>(interval))) {
      DetectWatch.Restart();
      if (Check[1] && !Edit[3].empty() && !Edit[2].empty() && IsRestAllowed()) {
        if (EditNumber(3) > r.qiMax) {
          Edit[3].clear();
          ++EditVersion;
        }
        if (EditNumber(2) > r.qi) {
          // Too little spirit or god for a rest switches it off; a maximum of 0 never does.
          const bool lowSpirit = r.energyMax > 0 && r.energy * 5 < r.energyMax;
          const bool lowGod = r.spiritMax > 0 && r.spirit * 5 < r.spiritMax;
          if (lowSpirit || lowGod) {
            Check[1] = false;
          } else if (RestWatch.Reached(500)) {
            RestWatch.Restart();
            ActiveFight->PressedCommand = 9;
            ExecuteFightCommand(*ActiveFight, 0);
          }
        }
      }
      for (int list = 1; list <= 5; ++list) {
        const int edit = list + 3;
        if (Check[static_cast<size_t>(list + 1)] && !Edit[static_cast<size_t>(edit)].empty() &&
            EditNumber(edit) > CurrentValue(r, list))
          UseListedItem(list, true);
      }
    }
  }
  auto timed = [&](ZqwTime_New& watch, int edit, int box, int list) {
    const int64_t seconds = std::clamp<int64_t>(EditNumber(edit), 0, kMaxIntervalSeconds);
    if (!watch.Reached(static_cast<uint32_t>(seconds * 1000))) return;
    watch.Restart();
    if (Check[static_cast<size_t>(box)] && !Edit[static_cast<size_t>(edit)].empty()) UseListedItem(list, true);
  };
  timed(TimedWatch1, 10, 8, 6);
  timed(TimedWatch2, 11, 9, 7);
}

// ---- page 3

const std::vector<uint16_t>& TForm3::ProductCodes() {
  static const std::vector<uint16_t> codes = {
      49053, 49054, 49055, 49056, 49057, 49058, 49059, 49060, 49061, 49062, 49063, 49009,
      49010, 49011, 49012, 49013, 49014, 49015, 49016, 49017, 49018, 49019, 49020, 49021,
      49022, 49025, 49026, 49064, 49065, 49066, 49067, 49068, 49069, 49070};
  return codes;
}

const std::array<uint16_t, 4>& TForm3::MaterialCodes() {
  static const std::array<uint16_t, 4> codes = {37155, 37152, 37154, 37153};
  return codes;
}

namespace {
int64_t TextNumber(const std::string& s) {
  int32_t value = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || p != s.data() + s.size()) return 0;
  return value;
}
}  // namespace

void TForm3::ComposeStep() {
  const int64_t interval = std::clamp<int64_t>(TextNumber(ComposeInterval), 1000, INT32_MAX);
  if (!ComposeWatch.Reached(static_cast<uint32_t>(interval))) return;
  ComposeWatch.Restart();
  if (!ComposeChecked || ComposeInterval.empty() || TextNumber(ComposeInterval) < 1000) return;
  const auto& codes = ProductCodes();
  if (ProductIndex < 0 || ProductIndex >= static_cast<int32_t>(codes.size())) return;
  const uint16_t code = codes[static_cast<size_t>(ProductIndex)];
  if (code >= 49053 && code <= 49063) return;
  ComposeItemCode = code;
  ComposeRunning = 1;
  ComposeSelected();
}

void TForm3::ComposeSelected() {
  if (ComposeItemCode == 0) return SetComposeChecked(false);
  uint16_t rank = 0;
  const uint16_t recipe = RecipeHook ? RecipeHook(static_cast<uint16_t>(ComposeItemCode), rank) : 0;
  // A product without a recipe cannot be composed: the composition stops.
  if (recipe == 0) return SetComposeChecked(false);
  if (rank != 0) {
    const int32_t own = qe_OrgManager ? qe_OrgManager->GetOwnRank() : -1;
    if ((own == -1 && rank < 5) || (own != -1 && own > rank)) return GameNotice("组织位阶不够", 0);
  }
  if (qe_MsgSender) qe_MsgSender->SendAutoComposeRequest(3, recipe);
}

void TForm3::ChooseProduct(int index) {
  ProductIndex = index;
  SetComposeChecked(false);
  ComposeSuccessCount = 0;
  ComposeFailureCount = 0;
  ComposeSuccessLabel = "成功：0";
  ComposeFailureLabel = "失败：0";
}

int32_t TForm3::DonationMaterialCode() const {
  return MaterialIndex >= 0 && MaterialIndex < 4 ? MaterialCodes()[static_cast<size_t>(MaterialIndex)] : 0;
}

void TForm3::RefreshDonationCount() {
  const int32_t code = DonationMaterialCode();
  if (code <= 0) return;
  const int n = qe_Role ? qe_Role->CountBagEntries(static_cast<uint16_t>(code)) : 0;
  DonateCountText = "数量:" + std::to_string(std::max(n, 0));
  DonateCountRed = n <= 0;
}

void TForm3::ChooseMaterial(int index) {
  MaterialIndex = index;
  RefreshDonationCount();
}

void TForm3::DonateMaterials() {
  const int64_t n = TextNumber(DonateAmount);
  if (DonateAmount.empty() || n <= 0 || !qe_Role) return;
  const int32_t code = DonationMaterialCode();
  const int count = code > 0 ? qe_Role->CountBagEntries(static_cast<uint16_t>(code)) : 0;
  if (count <= 0) return;
  const int uses = static_cast<int>(std::min<int64_t>(n, count));
  for (int i = 1; i <= uses; ++i) {
    UseBagItemByCode(*qe_Role, 1, static_cast<uint16_t>(code));
    DonateCountText = "数量:" + std::to_string(count - i);
    DonateCountRed = count - i <= 0;
  }
}

void TForm3::DonateMoney() {
  if (MoneyAmount.empty()) return;
  if (qe_OrgManager) qe_OrgManager->DonateMoney(true, static_cast<int32_t>(TextNumber(MoneyAmount)));
}

void TForm3::TakeMoney() {
  if (MoneyAmount.empty()) return;
  if (qe_OrgManager) qe_OrgManager->WithdrawMoney(true, static_cast<int32_t>(TextNumber(MoneyAmount)));
}

// ---- page 2

bool TForm3::LoadMoveMap() {
  MoveMap.clear();
  const auto path = plat::ResolveExisting(SharedDataFolder, "dat\\PlugIn_MoveMap.dat");
  std::string data;
  if (!path || !plat::ReadWholeFile(*path, data)) {
    WriteWarningLog("PlugIn_MoveMap.dat Not Found");
    return false;
  }
  return LoadMoveMapBytes(data);
}

bool TForm3::LoadMoveMapBytes(std::string_view data) {
  MoveMap.clear();
  plat::ByteReader in(data);
  const int32_t count = in.I32();
  if (in.Failed() || count < 0) {
    WriteWarningLog("move map: bad record count");
    return false;
  }
  // Only whole records the file holds are taken, at most (size - 4) div 414.
  const size_t n = std::min<size_t>(static_cast<size_t>(count), (data.size() - 4) / kMoveMapRecordBytes);
  if (n < static_cast<size_t>(count)) WriteWarningLog("move map: file shorter than its count");
  int32_t heading = -1;
  for (size_t i = 0; i < n; ++i) {
    const std::string_view r = data.substr(4 + i * kMoveMapRecordBytes, kMoveMapRecordBytes);
    plat::ByteReader rec(r);
    TMoveMapEntry e;
    e.Heading = rec.U8() != 0;
    rec.I32();
    const uint8_t len = rec.U8();
    e.Name = std::string(r.substr(6, len));
    rec.Seek(261);
    e.Map = rec.U32();
    e.X = rec.U32();
    e.Y = rec.U32();
    e.Index = static_cast<int32_t>(i);
    if (e.Heading) heading = static_cast<int32_t>(i);
    else e.Parent = heading;  // a destination before any heading stays at the top level
    MoveMap.push_back(std::move(e));
  }
  return true;
}

void TForm3::MoveMapDoubleClick(int i) {
  if (!TreeEnabled || i < 0 || i >= static_cast<int>(MoveMap.size())) return;
  const TMoveMapEntry& e = MoveMap[static_cast<size_t>(i)];
  if (e.Heading || !MoveWatch.Reached(3000)) return;
  MoveWatch.Restart();
  if (e.Index != i) return;
  // The request carries the map in 16 bits: a larger number sends nothing.
  if (e.Map > 0xFFFF) return WriteWarningLog("move map: map number above 16 bits refused");
  TreeEnabled = false;
  if (qe_MsgSender) qe_MsgSender->SendMoveToMapRequest(static_cast<uint32_t>(i), static_cast<uint16_t>(e.Map), e.X, e.Y);
}

void TForm3::MoveMapCoolDown() {
  if (!TreeEnabled && MoveWatch.Reached(3000)) TreeEnabled = true;
}
