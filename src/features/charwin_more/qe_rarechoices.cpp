// The special-item choice lists: the frame of each list, its rows and values, and the row handlers.
#include "features/charwin_more/qe_rarechoices.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "foundation/qe_itemdb.h"
#include "core/qe_msgbody.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "role/qe_role_places.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_travel.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

std::string (*CurrentServerAddress)() = nullptr;
uint32_t (*TrainingDummyRandom)() = nullptr;

TSpecialChoiceRole::TValue38& TSpecialChoiceRole::TValue38::operator=(int32_t value) {
  if (qe_Role) qe_Role->status[38] = static_cast<int16_t>(value);
  return *this;
}
TSpecialChoiceRole::TValue38::operator int32_t() const { return qe_Role ? qe_Role->status[38] : 0; }
TSpecialChoiceRole::TFlag& TSpecialChoiceRole::TFlag::operator=(bool on) {
  if (qe_Role) qe_Role->*Field = on ? 1 : 0;
  return *this;
}
TSpecialChoiceRole::TFlag::operator bool() const { return qe_Role && qe_Role->*Field != 0; }

TSpecialChoiceRole& SpecialChoiceRole() {
  static TSpecialChoiceRole role;
  return role;
}

std::string& MigrationTarget() {
  static std::string target;
  return target;
}

namespace {

void RarechoicesNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string RarechoicesB(int v) { return std::string(1, static_cast<char>(v)); }
std::string RarechoicesW16(uint32_t v) { return RarechoicesB(static_cast<int>(v & 0xFF)) + RarechoicesB(static_cast<int>((v >> 8) & 0xFF)); }
void Queue(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}
void RarechoicesActivity(int sub, const std::string& body) { Queue(RarechoicesB(0x31) + RarechoicesB(sub) + body); }
void Ask(int value, const std::string& prompt, TNumberHandler handler) {
  if (qe_OKCancelForm) qe_OKCancelForm->Ask(value, prompt, std::move(handler));
}
std::string Picked(const std::string& x) { return "确定选择「" + x + "」"; }
std::string PadRight(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
int CurrentMap() { return qe_SceneState ? qe_SceneState->MapId : 0; }

// The 1-based row's entry of a value list, 0 when the list has no such row.
int32_t ValueOf(const std::vector<int32_t>& v, int row) {
  return row >= 1 && row <= static_cast<int>(v.size()) ? v[static_cast<size_t>(row - 1)] : 0;
}
std::string NameOf(const TVor_Form& w, int row) {
  return row >= 1 && row <= static_cast<int>(w.RowTexts.size()) ? w.RowTexts[static_cast<size_t>(row - 1)]
                                                                 : std::string();
}

struct RarechoicesFrame {
  int left, top, width, height;
  const char* picture;
};
constexpr RarechoicesFrame kPresetA{280, 150, 353, 217, "amuse21"};
constexpr RarechoicesFrame kPresetB{280, 120, 290, 340, "child02"};
constexpr RarechoicesFrame kPresetC{290, 115, 274, 184, "cwugon1"};
constexpr RarechoicesFrame kPresetD{285, 85, 295, 326, "cwugon2"};

void SetFrame(TVor_Form& w, const RarechoicesFrame& f, const std::string& title, bool big, int lineLeft) {
  w.SetBounds(f.left, f.top, f.width, f.height);
  w.PictureName = f.picture;
  w.Title = title;
  w.BigTitle = big;
  w.TitleColour = 0x001F;
  w.LineColour = 0x0841;
  w.TextLeft = static_cast<uint8_t>(lineLeft);
}
void SetCaption(TVor_Form& w, const std::string& text, int left) {
  w.Subtitle = text;
  w.SubtitleColour = 0xF800;
  w.SubtitleX = static_cast<uint8_t>(left);
}
template <class F>
void Bind(TVor_Form& w, F) {
  w.OnChoose = {[](void* data, int row) { F{}(*static_cast<TVor_Form*>(data), row); }, &w};
}

// ---- list 1 and 15: treasures
constexpr std::array<const char*, 5> kTreasures = {"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生"};
constexpr std::array<const char*, 3> kRebirthTreasures = {"人物三转", "属性提升", "随机财富"};

struct TreasureUseChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 6) return;
    const std::string name = row == 6 ? std::string("随机财富") : std::string(kTreasures[static_cast<size_t>(row - 1)]);
    Ask(row + 10, Picked(name), [row](bool ok, int value) {
      if (ok && value == row + 10) Queue(RarechoicesB(0x9B) + RarechoicesB(0x38) + RarechoicesB(row));
    });
  }
};

void ThirdRebirth() {
  TSpecialChoiceRole& r = SpecialChoiceRole();
  if (!r.VeinsOpened) return RarechoicesNotice("尚未舒精活脉");
  if (r.ThirdRebirthDone) return RarechoicesNotice("选项不符,你已完成人物三转");
  if (!r.MeetsThirdRebirthArts || !r.MeetsThirdRebirthArts()) return RarechoicesNotice("条件不足");
  Queue(RarechoicesB(0x9B) + RarechoicesB(0x38) + RarechoicesB(0x07));
  r.ThirdRebirthDone = true;
  itemuse::Window("Tzu_FaceOffForm.Open", {3});
}

struct RebirthTreasureChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 3) return;
    Ask(row, Picked(kRebirthTreasures[static_cast<size_t>(row - 1)]), [row](bool ok, int value) {
      if (!ok || value != row) return;
      if (row == 1) return ThirdRebirth();
      Queue(RarechoicesB(0x9B) + RarechoicesB(0x38) + RarechoicesB(row + 6));
    });
  }
};

void FillTreasures(TVor_Form& w, const std::string& data, int kind) {
  const bool rebirth = kind == 15;
  SetFrame(w, kPresetA, rebirth ? "宝藏      使用次数/总数" : "宝藏      剩余次数/总数", false, 50);
  const size_t n = rebirth ? 2 : 5;
  for (size_t k = 0; k < n; ++k) {
    std::string line = std::to_string(k + 1) + "." + (rebirth ? kRebirthTreasures[k] : kTreasures[k]);
    line += std::string(k == 0 && !rebirth ? 14 : 12, ' ');
    const bool whole = data.size() >= 2 * k + 2;
    if (whole) {
      TMsgBody pair(data, 2 * k);
      const int a = pair.U8(), b = pair.U8();
      line += std::to_string(a) + "/" + std::to_string(b);
      if (!rebirth && a >= b) w.LockedRows[k] = true;
    } else if (!rebirth) {
      // The data stops before this pair: the row is shown without counts and cannot be chosen.
      w.LockedRows[k] = true;
    }
    w.AddLine(line);
  }
  w.AddLine(std::to_string(n + 1) + ".随机财富           不 限");
  w.RowLock = !rebirth;
  if (rebirth) Bind(w, RebirthTreasureChosen{});
  else Bind(w, TreasureUseChosen{});
  w.Open(1);
}

// ---- list 8 and 9: the light-foot art and its remembered places
constexpr std::array<std::pair<int, int>, 106> kLightFootRefused = {{
      {2, 2}, {65, 65}, {67, 69}, {74, 74}, {87, 87}, {96, 98}, {101, 108}, {111, 112}, {117, 119}, {121, 121},
      {123, 130}, {141, 162}, {1206, 1206}, {1253, 1273}, {1326, 1326}, {1332, 1332}, {1344, 1346}, {1348, 1350},
      {1362, 1367}, {1405, 1408}, {1504, 1504}, {1512, 1512}, {1618, 1636}, {1802, 1802}, {1909, 1910},
      {1921, 1925}, {2106, 2107}, {2110, 2111}, {2206, 2206}, {2220, 2221}, {2223, 2244}, {2260, 2263},
      {2403, 2403}, {2410, 2410}, {2417, 2446}, {2450, 2450}, {2455, 2466}, {2481, 2493}, {2505, 2505},
      {2508, 2508}, {2510, 2510}, {2701, 2701}, {2836, 2838}, {2848, 2850}, {2871, 2874}, {2877, 2877},
      {2886, 2886}, {3102, 3102}, {3207, 3214}, {3324, 3324}, {3329, 3332}, {3347, 3356}, {3406, 3409},
      {3504, 3505}, {3708, 3708}, {3812, 3812}, {4103, 4103}, {4110, 4110}, {4115, 4116}, {4203, 4204},
      {4301, 4301}, {4306, 4306}, {4309, 4309}, {4385, 4385}, {4388, 4388}, {4392, 4395}, {4406, 4409},
      {4505, 4505}, {4771, 4772}, {4801, 4801}, {4805, 4829}, {4912, 4912}, {5102, 5102}, {5104, 5105},
      {5202, 5206}, {5211, 5216}, {5305, 5306}, {5401, 5405}, {6117, 6120}, {6305, 6310}, {6401, 6401},
      {6452, 6452}, {6458, 6462}, {7110, 7110}, {7113, 7116}, {7120, 7120}, {8144, 8166}, {8169, 8175},
      {8194, 8203}, {9116, 9121}, {9140, 9141}, {9855, 9856}, {10100, 10103}, {10110, 10111}, {10200, 10201},
      {10203, 10230}, {10300, 10326}, {10330, 10331}, {10400, 10404}, {10500, 10501}, {10508, 10514},
      {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200}, {17108, 17108},
}};

const std::array<std::pair<int, const char*>, 13> kWildNames = {{{1000, "野外1"},
                                                                   {2000, "野外2"},
                                                                   {3000, "野外3"},
                                                                   {4000, "野外4"},
                                                                   {5000, "京城外"},
                                                                   {6000, "西域"},
                                                                   {7000, "野外7"},
                                                                   {8000, "扬州外"},
                                                                   {9000, "大漠"},
                                                                   {9151, "东北"},
                                                                   {9350, "西伯利亚"},
                                                                   {9351, "云南"},
                                                                   {9352, "新疆"}}};

std::string PlaceName(uint16_t map) {
  for (const auto& [m, name] : kWildNames)
    if (m == map) return name;
  return qe_TravelRole.MapName(map);
}

struct LightFootChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row == 1) {
      if (qe_MsgSender) qe_MsgSender->SendKind62(5, 0);
      return;
    }
    if (row != 2 && row != 3) return;
    if (SpecialChoiceRole().Value38 != 1305) return;
    if (qe_TravelRole.IsActionForbidden(5)) return;
    if (row == 3 && IsLightFootRefusedMap(CurrentMap())) return RarechoicesNotice("此场景无法使用此物品");
    const std::string places = NameOf(w, 1);
    FillSpecialChoiceList(w, 9, RarechoicesB(row) + places);
  }
};

struct RememberPlaceChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 10) return;
    if (!IsRememberableMap(CurrentMap())) return RarechoicesNotice("无法记忆这个地点");
    Ask(row, "您想记忆这个地点吗？", [row](bool ok, int value) {
      if (ok && value == row) Queue(RarechoicesB(0x99) + RarechoicesB(0x1F) + RarechoicesB(row));
    });
  }
};

struct GoToPlaceChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 10) return;
    qe_TravelRole.SetRememberedSlot(static_cast<uint8_t>(row));
    Queue(RarechoicesB(0x99) + RarechoicesB(0x20) + RarechoicesB(row));
  }
};

void FillLightFoot(TVor_Form& w, const std::string& data) {
  SetFrame(w, kPresetC, "凌波微步", true, 30);
  for (const char* line : {"加速行走", "记忆此地", "选择欲前往的记忆点"}) w.AddLine(line);
  w.RowTexts.push_back(data);
  Bind(w, LightFootChosen{});
  w.Open(1);
}

void FillPlaces(TVor_Form& w, const std::string& data) {
  const int mode = data.empty() ? 0 : TMsgBody(data).U8();
  SetFrame(w, kPresetD, mode == 2 ? "记忆此地" : mode == 3 ? "前往此记忆点" : "", true, 30);
  // Whole 6-byte records only: a short tail is dropped.
  for (size_t at = 1, k = 1; at + 6 <= data.size(); at += 6, ++k) {
    const uint16_t map = TMsgBody(data, at).U16(), x = TMsgBody(data, at + 2).U16(), y = TMsgBody(data, at + 4).U16();
    const std::string name = map != 0 ? PlaceName(map) : std::string();
    if (name.empty()) {
      w.AddLine(std::to_string(k) + "." + "无纪录");
      w.RowValues.push_back(0);
    } else {
      w.AddLine(PadRight(std::to_string(k) + "." + name, 14) + PadRight("X:" + std::to_string(x), 8) +
                PadRight("Y:" + std::to_string(y), 8));
      w.RowValues.push_back(map);
    }
  }
  if (mode == 2) Bind(w, RememberPlaceChosen{});
  else if (mode == 3) Bind(w, GoToPlaceChosen{});
  w.Open(1);
}

// ---- list 16: the poke game's top prize
struct PokePrizeChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
    const uint16_t code = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    Ask(row + 10, Picked(NameOf(w, row)) + "？", [row, code](bool ok, int value) {
      if (ok && value == row + 10) RarechoicesActivity(0x45, RarechoicesW16(code));
    });
  }
};

void FillPokePrizes(TVor_Form& w, const std::string& data) {
  SetFrame(w, kPresetA, "Qarvel戳戳乐", true, 20);
  SetCaption(w, "请选择「戳戳乐」的「头奖」物品", 50);
  for (size_t at = 0, k = 1; at + 4 <= data.size(); at += 4, ++k) {
    const uint16_t code = TMsgBody(data, at).U16(), points = TMsgBody(data, at + 2).U16();
    const std::string name = itemuse::ItemName(code);
    w.AddLine(std::to_string(k) + "." + name + " (" + "「每格」所需点数:" + std::to_string(points) + "点" + ")");
    w.RowTexts.push_back(name);
    w.RowValues.push_back(code);
  }
  Bind(w, PokePrizeChosen{});
  w.Open(2);
}

// ---- list 17: islands
constexpr std::array<const char*, 4> kIslands = {"神龙岛", "侠客岛", "冰火岛", "桃花岛"};

struct IslandChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 4) return;
    Ask(row + 10, Picked(kIslands[static_cast<size_t>(row - 1)]) + "？", [row](bool ok, int value) {
      if (ok && value == row + 10) RarechoicesActivity(0x48, RarechoicesB(row));
    });
  }
};

void FillIslands(TVor_Form& w, const std::string& data) {
  SetFrame(w, kPresetC, "请选择欲前往岛屿", true, 30);
  for (const char* island : kIslands) w.AddLine(island);
  w.RowTexts.push_back(data);
  Bind(w, IslandChosen{});
  w.Open(1);
}

// ---- list 18: server migration
std::vector<TServerEntry>& ShownServers() {
  static std::vector<TServerEntry> servers;
  return servers;
}
std::string ConnectionAddress() {
  if (CurrentServerAddress) return CurrentServerAddress();
  return qe_Commute ? qe_Commute->GetRemoteAddress() : std::string();
}
bool IsCurrentServer(const TServerEntry& e) {
  const std::string here = ConnectionAddress();
  return e.HasAddress && !here.empty() && e.Address == here;
}

struct MigrationServerChosen {
  void operator()(TVor_Form&, int row) const {
    const auto& servers = ShownServers();
    if (row < 1 || row > static_cast<int>(servers.size())) return;
    const TServerEntry entry = servers[static_cast<size_t>(row - 1)];
    if (IsCurrentServer(entry)) return RarechoicesNotice("不可「移民」至原伺服器,请重新设定");
    Ask(row + 16, Picked(entry.Name) + "？", [row, entry](bool ok, int value) {
      if (!ok || value != row + 16) return;
      MigrationTarget() = entry.Address;
      itemuse::Window("Tqe_DeleteRoleForm.Open", {8});
    });
  }
};

void FillServers(TVor_Form& w) {
  SetFrame(w, kPresetB, "转伺服器", true, 20);
  SetCaption(w, "请选择即将「移民」到哪台伺服器", 16);
  std::vector<std::string> lines;
  if (qe_MsgSender) {
    qe_MsgSender->ReadServerList();
    lines = qe_MsgSender->ServerListLines;
  }
  auto& shown = ShownServers();
  shown.clear();
  for (const TServerEntry& e : ParseServerList(lines)) {
    if (e.Name.empty()) continue;
    w.AddLine(e.Name + (IsCurrentServer(e) ? " (※目前)" : ""));
    shown.push_back(e);
  }
  Bind(w, MigrationServerChosen{});
  w.Open(2);
}

// ---- lists 21, 22 and 25: the material box and the storage depots
bool IsStorableMaterial(uint16_t c) { return (c >= 41051 && c <= 41232) || (c >= 63601 && c <= 64000); }

struct StoreMaterialChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size()) || !qe_TextInputForm) return;
    const uint16_t code = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    const int count = ValueOf(w.RowValues2, row);
    // The amount takes at most three digits while it is asked.
    if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(3);
    qe_TextInputForm->AskNumber(Picked(NameOf(w, row)) + "？" + "  请输入数量 1.." + std::to_string(count), count,
                                [code, count](bool ok, int n) {
                                  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(16);
                                  if (!ok || n <= 0 || n > count) return RarechoicesNotice("请输入正确数字");
                                  RarechoicesActivity(0x6A, RarechoicesB(0) + RarechoicesW16(code) + RarechoicesW16(static_cast<uint32_t>(n)));
                                });
  }
};

// The codes of a bag list that the test takes, each once, in bag order, at most `most` of them.
template <class Test>
std::vector<uint16_t> DistinctBagCodes(int list, size_t most, Test takes) {
  std::vector<uint16_t> codes;
  if (qe_Role)
    for (int i = 0; i < Tqe_Role::kListSize && codes.size() < most; ++i) {
      const uint16_t c = qe_Role->Entry(list, i).Code();
      if (takes(c) && std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    }
  return codes;
}

// A row per code: the item's name and how many of it the bag holds.
void AddCountedRows(TVor_Form& w, const std::vector<uint16_t>& codes) {
  for (uint16_t c : codes) {
    const std::string name = itemuse::ItemName(c);
    const int count = qe_Role ? qe_Role->CountFreeBagEntries(c) : 0;
    w.AddLine(PadRight(name, 18) + "   X" + std::to_string(count));
    w.RowTexts.push_back(name);
    w.RowValues.push_back(c);
    w.RowValues2.push_back(count);
  }
}

void FillMaterials(TVor_Form& w) {
  SetFrame(w, kPresetB, "请选择要存放的物品", false, 50);
  AddCountedRows(w, DistinctBagCodes(3, 600, IsStorableMaterial));
  Bind(w, StoreMaterialChosen{});
  w.Open(2);
}

struct MaterialBoxChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row == 1) FillSpecialChoiceList(w, 21, std::string());
    else if (row == 2) RarechoicesActivity(0x69, std::string());
  }
};

void FillMaterialBox(TVor_Form& w) {
  SetFrame(w, kPresetC, "原料储藏箱", true, 20);
  w.AddLine("1.存入");
  w.AddLine("2.领取");
  Bind(w, MaterialBoxChosen{});
  w.Open(1);
}

struct StorageMenuChosen {
  void operator()(TVor_Form& w, int row) const {
    const int depot = w.Context;
    if (row == 1) RarechoicesActivity(0x7A, RarechoicesB(depot));
    else if (row == 2) itemuse::Window("Tsov_SaveStuffForm.Open", {depot});
  }
};

bool FillDepot(TVor_Form& w, const std::string& data) {
  int code = 0;
  if (data.empty() || data.size() > 5 || !std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; }))
    code = -1;
  else
    code = std::stoi(data);
  if (code < 37122 || code > 37124) {
    WriteWarningLog("storage depot list: not a depot item: " + std::to_string(code));
    return true;
  }
  static constexpr std::array<const char*, 3> kNames = {"小型置物箱", "大型置物箱", "特大型置物箱"};
  SetFrame(w, kPresetC, kNames[static_cast<size_t>(code - 37122)], true, 20);
  w.Context = code - 37122;
  for (const char* line : {"1.领取", "2.存入", "3.离开"}) w.AddLine(line);
  Bind(w, StorageMenuChosen{});
  w.Open(1);
  return true;
}

// ---- list 14: expelling an organisation member (the list stays open)
std::string OwnName() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetName() : std::string(); }

void ExpelAnswered(TVor_Form& w, int row, const std::string& name, bool ok) {
  if (ok && row >= 1 && row <= static_cast<int>(w.RowTexts.size()) && w.RowTexts[static_cast<size_t>(row - 1)] == name &&
      row <= static_cast<int>(w.Lines.size())) {
    if (qe_SceneState) qe_SceneState->LastTargetName = name;
    Queue(RarechoicesB(0x50) + std::string(4, '\0') + name);
    w.Lines.erase(w.Lines.begin() + row - 1);
    if (row <= static_cast<int>(w.LineX.size())) w.LineX.erase(w.LineX.begin() + row - 1);
    if (row <= static_cast<int>(w.LineObjects.size())) w.LineObjects.erase(w.LineObjects.begin() + row - 1);
    w.RowTexts.erase(w.RowTexts.begin() + row - 1);
    if (w.ScrollBar) {
      if (w.ScrollBar->TopLine > 0) --w.ScrollBar->TopLine;
      w.ScrollBar->SetLineCount(static_cast<int32_t>(w.Lines.size()));
    }
  }
  if (w.IsOpen && qe_MenuHandler) qe_MenuHandler->SetModal(true, &w);
}

struct ExpelMemberChosen {
  void operator()(TVor_Form& w, int row) const {
    const std::string name = NameOf(w, row);
    if (name.empty() || name == OwnName() || !qe_OKCancelForm) return;
    TVor_Form* form = &w;
    Ask(row, "确定要开除「" + name + "」", [form, row, name](bool ok, int value) {
      ExpelAnswered(*form, row, name, ok && value == row);
    });
  }
};

void FillMembers(TVor_Form& w, const std::string& data) {
  w.SetBounds(150, 50, 570, 449);
  w.PictureName = "lote06";
  w.Title = "请选取所要「开除」的帮众";
  w.TitleColour = 0x0841;
  w.BigTitle = true;
  w.TitleY = 24;
  w.SubtitleY = 55;
  w.TextLeft = 30;
  w.LineColour = 0x001F;
  // Records of rank, name length and name; an incomplete record ends the list.
  for (size_t at = 0; at + 2 <= data.size();) {
    TMsgBody record(data, at);
    const int rank = record.U8();
    const size_t n = record.U8();
    if (n > record.Remaining()) break;
    const std::string name = record.Text(n);
    at = record.Pos();
    w.AddLine("第" + std::to_string(rank) + "位阶" + "  " + name);
    w.RowTexts.push_back(name);
  }
  Bind(w, ExpelMemberChosen{});
  w.Open(2);
  w.CloseOnChoose = false;
}

// ---- list 10: weapons to crystallise
bool IsCrystallisable(uint16_t c) {
  const int series = c / 1000, hundred = (c / 100) % 10, rest = c % 100;
  return ((series >= 11 && series <= 15) || series == 18) && hundred >= 5 && hundred <= 7 && rest >= 21 && rest <= 30;
}

struct CrystalliseWeaponChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
    const auto code = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    const auto amount = static_cast<uint16_t>(ValueOf(w.RowValues2, row));
    const int variant = ValueOf(w.RowValues3, row);
    Ask(row - 1, Picked(NameOf(w, row)) + "？", [row, code, amount, variant](bool ok, int value) {
      if (ok && value == row - 1) Queue(RarechoicesB(0x9B) + RarechoicesB(0x3E) + RarechoicesW16(code) + RarechoicesW16(amount) + RarechoicesB(variant));
    });
  }
};

void FillCrystalliseWeapons(TVor_Form& w) {
  SetFrame(w, kPresetB, "请选择要晶化的武器", false, 50);
  for (int i = 0; i < TVor_Form::kTooltipRows; ++i) w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + i)] = {};
  int k = 0;
  if (qe_Role)
    for (int i = 0; i < Tqe_Role::kListSize && k < TVor_Form::kTooltipRows; ++i) {
      const Tqe_BagEntry& e = qe_Role->Entry(1, i);
      if (!IsCrystallisable(e.Code())) continue;
      const std::string name = itemuse::ItemName(e.Code());
      w.AddLine(std::to_string(k + 1) + "." + name);
      w.RowTexts.push_back(name);
      w.RowValues.push_back(e.Code());
      w.RowValues2.push_back(static_cast<uint16_t>(e.amount));
      w.RowValues3.push_back(e.durability);
      w.ItemRows[static_cast<size_t>(TVor_Form::kTooltipRowBase + k++)] = {e.itemCode, static_cast<uint16_t>(e.amount),
                                                                          e.durability};
    }
  Bind(w, CrystalliseWeaponChosen{});
  w.OnHover = {[](void* d, int line) { static_cast<TVor_Form*>(d)->ArmTooltip(line); }, &w};
  w.Open(2);
  w.TooltipMode = true;
}

// ---- lists 5, 11 and 26, whose rows the character windows' choices answer
constexpr std::array<const char*, 6> kWeaponClassLines = {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                                          "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
constexpr std::array<const char*, 6> kPetServiceLines = {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝",
                                                         "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};

bool FillBoundList(TVor_Form& w, int kind, const std::string& data) {
  if (kind == 5) {
    SetFrame(w, kPresetA, "请选择武器类别", false, 50);
    for (size_t n = 0; n < kWeaponClassLines.size(); ++n) w.AddLine(std::to_string(n + 1) + "." + kWeaponClassLines[n]);
  } else if (kind == 11) {
    // "uses@bag index": a malformed text opens nothing.
    const size_t at = data.find('@');
    const std::string uses = at == std::string::npos ? std::string() : data.substr(0, at);
    const std::string index = at == std::string::npos ? std::string() : data.substr(at + 1);
    const auto digits = [](const std::string& t) {
      return !t.empty() && t.size() <= 6 && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(uses) || !digits(index)) {
      WriteWarningLog("pet merchant list: malformed data");
      return true;
    }
    SetFrame(w, kPresetD, "Ｑ宝商人呼叫卷", false, 30);
    SetCaption(w, "剩余使用次数:" + uses, 146);
    w.SubtitleY = 50;
    w.Context = std::stoi(index);
    for (const char* line : kPetServiceLines) w.AddLine(line);
  } else if (kind == 26) {
    SetFrame(w, kPresetC, "请选择要兑换的奖品", false, 30);
    for (uint16_t code : {uint16_t{58591}, uint16_t{58592}}) w.AddLine(itemuse::ItemName(code));
  } else {
    return false;
  }
  BindChoiceList(w, kind);
  w.Open(1);
  return true;
}

// ---- list 2: training dummies (the dummy's bag row is the window's Context; -1 when the data gives none)
constexpr std::array<const char*, 6> kDummyLevels = {"一", "二", "三", "四", "五", "六"};
constexpr std::array<const char*, 6> kDummyFits = {"适合实战10万玩家",  "适合实战500万玩家", "适合实战1千万玩家",
                                                   "适合实战5千万玩家", "适合实战1亿玩家",   "适合实战1亿5千万玩家"};

// A decimal number of at most 9 digits, or `fallback`.
int DecimalOr(const std::string& t, int fallback) {
  if (t.empty() || t.size() > 9 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return fallback;
  return std::stoi(t);
}

uint32_t NextDummyRandom() {
  if (TrainingDummyRandom) return TrainingDummyRandom() % 99999u;
  static uint32_t seed = 0x3C6EF372u;
  seed = seed * 1664525u + 1013904223u;
  return (seed >> 8) % 99999u;
}

void TrainingDummyConfirmed(TVor_Form& w, int value, int bagRow) {
  if (value < 12 || value > 17 || bagRow == -1 || w.Context != bagRow) return;
  if (qe_Role) qe_Role->UseBagItem(3, bagRow, 0);
  // The dummy is fought as an NPC is attacked: the prepared fight for its code, with a new random number.
  if (qe_SceneState) {
    qe_SceneState->PrepareFight(static_cast<uint32_t>(value + 12009), 1, 1, 0, 0, 1);
    qe_SceneState->NextFight.ValueB = NextDummyRandom();
    qe_SceneState->SendPreparedFight(0);
  }
  w.Context = 0;
}

struct TrainingDummyChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > 6) return;
    TVor_Form* form = &w;
    const int bagRow = w.Context;
    Ask(row + 11, Picked(std::string(kDummyLevels[static_cast<size_t>(row - 1)]) + "级" + "练功木偶"),
        [form, row, bagRow](bool ok, int value) {
          if (ok && value == row + 11) TrainingDummyConfirmed(*form, value, bagRow);
        });
  }
};

void FillTrainingDummies(TVor_Form& w, const std::string& data) {
  SetFrame(w, kPresetA, "请选择练功木偶", false, 30);
  for (size_t n = 0; n < kDummyLevels.size(); ++n)
    w.AddLine(std::string(kDummyLevels[n]) + "级" + "练功木偶" + "  (" + kDummyFits[n] + ")");
  w.Context = DecimalOr(data, -1);
  Bind(w, TrainingDummyChosen{});
  w.Open(1);
}

// ---- list 13: virtual goods in four tabs (7-byte records: code, pack count, points, remaining)
constexpr size_t kGoodsRecord = 7;

bool FitsTab(int tab, uint8_t kind) {
  switch (tab) {
    case 1: return kind < 10;
    case 2: return kind >= 10 && kind <= 17;
    case 3: return (kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47;
    case 4: return kind == 34 || kind == 45;
    default: return false;
  }
}
std::string PadLeft(const std::string& s, size_t n) { return s.size() < n ? std::string(n - s.size(), ' ') + s : s; }

struct VirtualGoodsChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
    const auto code = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    const ItemRecord* r = itemuse::Record(code);
    if (qe_Role && (r ? r->Weight : 0) + qe_Role->GetCurrentLoad() > qe_Role->GetMaxLoad())
      return RarechoicesNotice("空间或负重不足");
    if (qe_Role && qe_Role->CountOccupiedEntries(false) >= 300) return RarechoicesNotice("空间不足");
    Ask(row - 1, "确定购买「" + NameOf(w, row) + "」？", [row, code](bool ok, int value) {
      if (ok && value == row - 1) RarechoicesActivity(0x3E, RarechoicesW16(code));
    });
  }
};

void ShowGoodsItem(TVor_Form& w, int line) {
  if (!qe_ItemInfoForm || line < 0 || line >= static_cast<int>(w.RowValues.size())) return;
  if (qe_ItemInfoForm->Visible && line == w.TooltipLine) return;
  w.TooltipLine = line;
  const auto i = static_cast<size_t>(line);
  qe_ItemInfoForm->ShowItem(static_cast<uint16_t>(w.RowValues[i]), w.RowValues2[i], static_cast<uint8_t>(w.RowValues3[i]),
                            210, 80, -1);
}

void FillVirtualGoods(TVor_Form& w, const std::string& data) {
  w.SetBounds(282, 100, 464, 325);
  w.PictureName = "maze";
  w.Title = "虚拟物品兑换";
  w.TitleColour = 0x001F;
  w.LineColour = 0x0841;
  w.TextLeft = 50;
  SetCaption(w, "物品名称             所需点数       剩余数量", 54);
  w.TabData = data;
  if (data.size() % kGoodsRecord != 0) WriteWarningLog("virtual goods list: a record cut short; it is left out");
  Bind(w, VirtualGoodsChosen{});
  w.OnHover = {[](void* d, int line) { ShowGoodsItem(*static_cast<TVor_Form*>(d), line); }, &w};
  w.Open(2);
  w.ListStyle = 2;
  w.SelectedTab = 1;
  FillVirtualGoodsTab(w, 1);
}

// ---- lists 27, 28 and 29: crystals to hit with the hammer (its bag row is the window's Context)
constexpr uint16_t kFirstCrystal = 44076, kLastCrystal = 44086;

void UseHammer(int bagRow) {
  if (qe_Role) qe_Role->UseBagItem(3, bagRow, 0);
}

template <bool Pair>
struct CrystalChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
    const auto code = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    const int hammer = w.Context;
    TVor_Form* form = &w;
    Ask(row - 1, Picked(NameOf(w, row)) + "？", [form, row, code, hammer](bool ok, int value) {
      if (!ok || value != row - 1) return;
      if (Pair) {
        FillSpecialChoiceList(*form, 29, std::to_string(code) + std::to_string(hammer));
        return;
      }
      UseHammer(hammer);
      RarechoicesActivity(0x7D, RarechoicesW16(code));
    });
  }
};

struct SecondCrystalChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row < 1 || row > static_cast<int>(w.RowValues.size())) return;
    const auto second = static_cast<uint16_t>(ValueOf(w.RowValues, row));
    const auto first = static_cast<uint16_t>(w.Context);
    const int hammer = w.Context2;
    Ask(row - 1, Picked(NameOf(w, row)) + "？", [row, first, second, hammer](bool ok, int value) {
      if (!ok || value != row - 1) return;
      UseHammer(hammer);
      RarechoicesActivity(0x7E, RarechoicesW16(first) + RarechoicesW16(second));
    });
  }
};

void FillCrystals(TVor_Form& w, int kind, const std::string& data) {
  if (w.IsOpen) w.Close();  // the pair's second list replaces the first
  int first = 0, hammer = -1;
  if (kind == 29) {
    // The first crystal's code (five digits) followed by the hammer's bag row.
    first = data.size() > 5 ? DecimalOr(data.substr(0, 5), 0) : 0;
    hammer = data.size() > 5 ? DecimalOr(data.substr(5), -1) : -1;
    if (first < kFirstCrystal || first > kLastCrystal || hammer < 0) {
      WriteWarningLog("crystal list: malformed data");
      return;
    }
  }
  SetFrame(w, kPresetB, "请选择要敲打的水晶", false, 50);
  if (kind == 29) {
    for (uint16_t c = kFirstCrystal; c <= kLastCrystal; ++c) {
      const std::string name = itemuse::ItemName(c);
      w.AddLine(PadRight(name, 18));
      w.RowTexts.push_back(name);
      w.RowValues.push_back(c);
    }
    w.Context = first;
    w.Context2 = hammer;
    Bind(w, SecondCrystalChosen{});
  } else {
    AddCountedRows(w, DistinctBagCodes(4, Tqe_Role::kListSize,
                                       [](uint16_t c) { return c >= kFirstCrystal && c <= kLastCrystal; }));
    w.Context = DecimalOr(data, -1);
    if (kind == 27) Bind(w, CrystalChosen<false>{});
    else Bind(w, CrystalChosen<true>{});
  }
  w.Open(2);
}

// ---- list 6: the cultivated weapon's attributes (answered by the character windows' choices)
constexpr std::array<const char*, 11> kAttributeLines = {
    "视(战斗中才有效)", "隐(战斗中才有效)",       "召(战斗中才有效)", "唤(战斗中才有效)",
    "爆(需指定武功)",   "回(战斗与非战斗皆有效)", "吸(非战斗中无效)", "补(非战斗中无效)",
    "攻(战斗中才有效)", "防(战斗中才有效)",       "反(战斗中才有效)"};

void FillWeaponAttributes(TVor_Form& w, const std::string& data) {
  const int serial = DecimalOr(data, -1);
  if (serial < 0 || serial > 0xFFFF) {
    WriteWarningLog("weapon attribute list: no weapon serial");
    return;
  }
  // The first of records 1..4 that belongs to the equipped weapon.
  TWeaponAttributeRecord record;
  bool found = false;
  const uint16_t equipped = qe_Role ? static_cast<uint16_t>(qe_Role->EquipSlot(6).amount) : 0;
  for (int i = 1; i <= 4 && !found; ++i) found = choices::WeaponAttributeRecordOf(i, record) && record.key == equipped;
  SetFrame(w, kPresetB, "请设定武器属性", false, 50);
  for (int n = 1; n <= 11; ++n) {
    const int code = n <= 4 ? n : n + 6;
    std::string line = (n <= 9 ? " " : "") + std::to_string(n) + "." + kAttributeLines[static_cast<size_t>(n - 1)];
    if (found && record.kindA == code) line += "  +" + std::to_string(record.levelA);
    if (found && record.kindB == code) line += "  +" + std::to_string(record.levelB);
    w.AddLine(line);
  }
  w.Context = serial;
  BindChoiceList(w, 6);
  w.Open(1);
  w.ListStyle = 1;
}

// ---- lists 37..43: the life skills of the three stages (the life-skill items 28299..28305)
constexpr std::array<const char*, 11> kLifeSkillNames = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                         "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
constexpr std::array<const char*, 3> kGradeWords = {"日", "月", "星"};
constexpr int kFirstLifeSkillItem = 28299;

std::string LifeSkillName(int number) {
  return number >= 1 && number <= 11 ? kLifeSkillNames[static_cast<size_t>(number - 1)] : "";
}
const char* GradeWord(int grade) { return kGradeWords[static_cast<size_t>(grade >= 1 && grade <= 3 ? grade - 1 : 0)]; }

// The answer of the row asked about: the request by the list's item, then the row lists emptied. The row's
// values were taken when asked; a list that no longer holds them sends nothing.
void LifeSkillChoiceAnswer(TVor_Form& w, int i, int32_t value, int32_t stage, int32_t grade) {
  const size_t at = static_cast<size_t>(i);
  if (at >= w.RowValues.size() || w.RowValues[at] != value) return;
  const int tag = w.Context;
  std::string body = RarechoicesB(value & 0xFF);
  if (tag == kFirstLifeSkillItem) body += RarechoicesB(1) + RarechoicesB(0);
  else if (tag == kFirstLifeSkillItem + 1) body += RarechoicesB(2) + RarechoicesB(grade & 0xFF);
  else if (tag == kFirstLifeSkillItem + 2) body += RarechoicesB(3) + RarechoicesB(0);
  else if (stage == 2) body += RarechoicesB(2) + RarechoicesB(grade & 0xFF);
  else body += RarechoicesB(stage & 0xFF) + RarechoicesB(0);
  RarechoicesActivity(0xA2, body + RarechoicesW16(static_cast<uint32_t>(tag)));
  w.RowTexts.clear();
  w.RowValues.clear();
  w.RowValues2.clear();
  if (tag != kFirstLifeSkillItem && tag != kFirstLifeSkillItem + 2) w.RowValues3.clear();
}

struct LifeSkillChoiceClick {
  void operator()(TVor_Form& w, int row) const {
    if (row <= 0 || row > static_cast<int>(w.RowValues.size()) || row > static_cast<int>(w.RowTexts.size())) return;
    const int i = row - 1;
    const int32_t value = ValueOf(w.RowValues, row), stage = ValueOf(w.RowValues2, row), grade = ValueOf(w.RowValues3, row);
    TVor_Form* form = &w;
    Ask(i, Picked(w.RowTexts[static_cast<size_t>(i)]) + "？", [form, i, value, stage, grade](bool ok, int) {
      if (ok) LifeSkillChoiceAnswer(*form, i, value, stage, grade);
    });
  }
};

void FillLifeSkills(TVor_Form& w, int kind, const std::string& data) {
  SetFrame(w, kPresetB, "请选择技能", false, 50);
  const auto add = [&w](const std::string& line, int number, int32_t value, int32_t stage, int32_t grade) {
    w.AddLine(line);
    w.RowTexts.push_back(LifeSkillName(number));
    w.RowValues.push_back(value);
    w.RowValues2.push_back(stage);
    w.RowValues3.push_back(grade);
  };
  const auto level = [](int n) { return std::string(" 等级:") + std::to_string(n); };
  const bool all = kind >= 40;
  if (qe_Role) {
    if (kind == 37 || all)
      for (int m = 0; m < Tqe_Role::kLifeSkills; ++m) {
        const int lv = qe_Role->lifeSkills[static_cast<size_t>(m)].lifeLevel;
        if (lv != 0) add((all ? "一阶  " : "") + LifeSkillName(m + 1) + level(lv), m + 1, m, all ? 1 : lv, 0);
      }
    if (kind == 38 || all)
      for (const Tqe_WorkSkillRecord& r : qe_Role->workSkills) {
        if (r.key == 0) continue;
        const int number = r.key, grade = r.kind >= 1 && r.kind <= 3 ? r.kind : 1;
        std::string line;
        if (all) line = std::string("二阶  (") + GradeWord(grade) + ")" + LifeSkillName(number) + level(r.word);
        else if (number == 5 || number == 10 || number == 11) line = "    " + LifeSkillName(number) + level(r.word);
        else line = std::string("(") + GradeWord(grade) + ")" + LifeSkillName(number) + level(r.word);
        add(line, number, number, all ? 2 : r.word, grade);
      }
    if (kind == 39 || all)
      for (int m = 0; m < Tqe_Role::kLifeSkills; ++m) {
        const int lv = qe_Role->SecondLifeSkills[static_cast<size_t>(m)].Level;
        if (lv != 0) add((all ? "三阶  " : "") + LifeSkillName(m + 1) + level(lv), m + 1, m, all ? 3 : lv, 0);
      }
  }
  w.Context = DecimalOr(data, kFirstLifeSkillItem + kind - 37);
  Bind(w, LifeSkillChoiceClick{});
  w.Open(2);
}

}  // namespace

bool IsLightFootRefusedMap(int map) {
  return std::any_of(kLightFootRefused.begin(), kLightFootRefused.end(),
                     [map](const auto& r) { return map >= r.first && map <= r.second; });
}

TServerEntry ParseServerLine(const std::string& line) {
  TServerEntry e;
  const size_t star = line.find('*');
  if (star == std::string::npos) {
    e.Name = line;
    return e;
  }
  e.Name = line.substr(0, star);
  const size_t second = line.find('*', star + 1);
  e.Address = line.substr(star + 1, second == std::string::npos ? std::string::npos : second - star - 1);
  e.HasAddress = true;
  return e;
}

void FillVirtualGoodsTab(TVor_Form& w, int tab) {
  w.ClearLists();
  if (w.ScrollBar) w.ScrollBar->TopLine = 0;
  const std::string& data = w.TabData;
  int n = 0;
  for (size_t at = 0; at + kGoodsRecord <= data.size(); at += kGoodsRecord) {
    const uint16_t code = TMsgBody(data, at).U16(), points = TMsgBody(data, at + 3).U16(), remaining = TMsgBody(data, at + 5).U16();
    const int pack = TMsgBody(data, at + 2).U8();
    const ItemRecord* r = itemuse::Record(code);
    if (!r || !FitsTab(tab, r->Kind)) continue;
    const std::string name = itemuse::ItemName(code);
    w.AddLine(PadRight(std::to_string(++n) + "." + name, 20) + PadLeft(std::to_string(points) + "点", 8) + "/" +
              std::to_string(pack) + "个" + PadLeft(std::to_string(remaining), pack >= 2 ? 12 : 13));
    w.RowTexts.push_back(name);
    w.RowValues.push_back(code);
    w.RowValues2.push_back(0);
    w.RowValues3.push_back(r->FullDurability);
  }
  if (w.ScrollBar) w.ScrollBar->SetLineCount(n);
}

std::vector<TServerEntry> ParseServerList(const std::vector<std::string>& lines) {
  std::vector<TServerEntry> out;
  for (size_t i = 0; i < lines.size() && i < 100; ++i) out.push_back(ParseServerLine(lines[i]));
  return out;
}

bool FillSpecialChoiceList(TVor_Form& w, int kind, const std::string& data) {
  switch (kind) {
    case 1:
    case 15: FillTreasures(w, data, kind); return true;
    case 8: FillLightFoot(w, data); return true;
    case 9: FillPlaces(w, data); return true;
    case 5:
    case 11:
    case 26: return FillBoundList(w, kind, data);
    case 10: FillCrystalliseWeapons(w); return true;
    case 14: FillMembers(w, data); return true;
    case 16: FillPokePrizes(w, data); return true;
    case 17: FillIslands(w, data); return true;
    case 18: FillServers(w); return true;
    case 21: FillMaterials(w); return true;
    case 22: FillMaterialBox(w); return true;
    case 25: return FillDepot(w, data);
    case 2: FillTrainingDummies(w, data); return true;
    case 6: FillWeaponAttributes(w, data); return true;
    case 13: FillVirtualGoods(w, data); return true;
    case 27:
    case 28:
    case 29: FillCrystals(w, kind, data); return true;
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43: FillLifeSkills(w, kind, data); return true;
    default: return false;
  }
}
