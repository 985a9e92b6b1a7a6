// The special-item choice lists: the frame of each list, its rows and values, and the row handlers.
#include "features/charwin_more/qe_specialchoices.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "role/qe_role_places.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_travel.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

std::string (*CurrentServerAddress)() = nullptr;

TSpecialChoiceRole& SpecialChoiceRole() {
  static TSpecialChoiceRole role;
  return role;
}

std::string& MigrationTarget() {
  static std::string target;
  return target;
}

namespace {

void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string B(int v) { return std::string(1, static_cast<char>(v)); }
std::string W16(uint32_t v) { return B(static_cast<int>(v & 0xFF)) + B(static_cast<int>((v >> 8) & 0xFF)); }
void Queue(const std::string& bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}
void Activity(int sub, const std::string& body) { Queue(B(0x31) + B(sub) + body); }
void Ask(int value, const std::string& prompt, TNumberHandler handler) {
  if (qe_OKCancelForm) qe_OKCancelForm->Ask(value, prompt, std::move(handler));
}
std::string Picked(const std::string& x) { return "确定选择「" + x + "」"; }
uint16_t U16At(const std::string& d, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}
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

struct Frame {
  int left, top, width, height;
  const char* picture;
};
constexpr Frame kPresetA{280, 150, 353, 217, "amuse21"};
constexpr Frame kPresetB{280, 120, 290, 340, "child02"};
constexpr Frame kPresetC{290, 115, 274, 184, "cwugon1"};
constexpr Frame kPresetD{285, 85, 295, 326, "cwugon2"};

void SetFrame(TVor_Form& w, const Frame& f, const std::string& title, bool big, int lineLeft) {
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
      if (ok && value == row + 10) Queue(B(0x9B) + B(0x38) + B(row));
    });
  }
};

void ThirdRebirth() {
  TSpecialChoiceRole& r = SpecialChoiceRole();
  if (!r.VeinsOpened) return Notice("尚未舒精活脉");
  if (r.ThirdRebirthDone) return Notice("选项不符,你已完成人物三转");
  if (!r.MeetsThirdRebirthArts || !r.MeetsThirdRebirthArts()) return Notice("条件不足");
  Queue(B(0x9B) + B(0x38) + B(0x07));
  r.ThirdRebirthDone = true;
  itemuse::Window("Tzu_FaceOffForm.Open", {3});
}

struct RebirthTreasureChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 3) return;
    Ask(row, Picked(kRebirthTreasures[static_cast<size_t>(row - 1)]), [row](bool ok, int value) {
      if (!ok || value != row) return;
      if (row == 1) return ThirdRebirth();
      Queue(B(0x9B) + B(0x38) + B(row + 6));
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
      const int a = static_cast<uint8_t>(data[2 * k]), b = static_cast<uint8_t>(data[2 * k + 1]);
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
    if (row == 3 && IsLightFootRefusedMap(CurrentMap())) return Notice("此场景无法使用此物品");
    const std::string places = NameOf(w, 1);
    FillSpecialChoiceList(w, 9, B(row) + places);
  }
};

struct RememberPlaceChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 10) return;
    if (!IsRememberableMap(CurrentMap())) return Notice("无法记忆这个地点");
    Ask(row, "您想记忆这个地点吗？", [row](bool ok, int value) {
      if (ok && value == row) Queue(B(0x99) + B(0x1F) + B(row));
    });
  }
};

struct GoToPlaceChosen {
  void operator()(TVor_Form&, int row) const {
    if (row < 1 || row > 10) return;
    qe_TravelRole.SetRememberedSlot(static_cast<uint8_t>(row));
    Queue(B(0x99) + B(0x20) + B(row));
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
  const int mode = data.empty() ? 0 : static_cast<uint8_t>(data[0]);
  SetFrame(w, kPresetD, mode == 2 ? "记忆此地" : mode == 3 ? "前往此记忆点" : "", true, 30);
  // Whole 6-byte records only: a short tail is dropped.
  for (size_t at = 1, k = 1; at + 6 <= data.size(); at += 6, ++k) {
    const uint16_t map = U16At(data, at), x = U16At(data, at + 2), y = U16At(data, at + 4);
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
      if (ok && value == row + 10) Activity(0x45, W16(code));
    });
  }
};

void FillPokePrizes(TVor_Form& w, const std::string& data) {
  SetFrame(w, kPresetA, "Qarvel戳戳乐", true, 20);
  SetCaption(w, "请选择「戳戳乐」的「头奖」物品", 50);
  for (size_t at = 0, k = 1; at + 4 <= data.size(); at += 4, ++k) {
    const uint16_t code = U16At(data, at), points = U16At(data, at + 2);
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
      if (ok && value == row + 10) Activity(0x48, B(row));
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
    if (IsCurrentServer(entry)) return Notice("不可「移民」至原伺服器,请重新设定");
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
    qe_TextInputForm->AskNumber(Picked(NameOf(w, row)) + "？" + "  请输入数量 1.." + std::to_string(count), count,
                                [code, count](bool ok, int n) {
                                  if (!ok || n <= 0 || n > count) return Notice("请输入正确数字");
                                  Activity(0x6A, B(0) + W16(code) + W16(static_cast<uint32_t>(n)));
                                });
  }
};

void FillMaterials(TVor_Form& w) {
  SetFrame(w, kPresetB, "请选择要存放的物品", false, 50);
  std::vector<uint16_t> codes;
  if (qe_Role)
    for (int i = 0; i < Tqe_Role::kListSize && codes.size() < 600; ++i) {
      const uint16_t c = qe_Role->Entry(3, i).Code();
      if (IsStorableMaterial(c) && std::find(codes.begin(), codes.end(), c) == codes.end()) codes.push_back(c);
    }
  for (uint16_t c : codes) {
    const std::string name = itemuse::ItemName(c);
    const int count = qe_Role ? qe_Role->CountFreeBagEntries(c) : 0;
    w.AddLine(PadRight(name, 18) + "   X" + std::to_string(count));
    w.RowTexts.push_back(name);
    w.RowValues.push_back(c);
    w.RowValues2.push_back(count);
  }
  Bind(w, StoreMaterialChosen{});
  w.Open(2);
}

struct MaterialBoxChosen {
  void operator()(TVor_Form& w, int row) const {
    if (row == 1) FillSpecialChoiceList(w, 21, std::string());
    else if (row == 2) Activity(0x69, std::string());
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
    if (row == 1) Activity(0x7A, B(depot));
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
    Queue(B(0x50) + std::string(4, '\0') + name);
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
    const int rank = static_cast<uint8_t>(data[at]);
    const size_t n = static_cast<uint8_t>(data[at + 1]);
    if (at + 2 + n > data.size()) break;
    const std::string name = data.substr(at + 2, n);
    at += 2 + n;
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
      if (ok && value == row - 1) Queue(B(0x9B) + B(0x3E) + W16(code) + W16(amount) + B(variant));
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
    default: return false;
  }
}
