#include "features/martial_study/TVor_DrillWugon.h"

#include <algorithm>
#include <cmath>

#include "core/qe_notice.h"
#include "features/martial_study/qe_martial_widgets.h"
#include "foundation/qe_itemdb.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_inputhooks.h"
#include "windows/charwin/qe_effectmanager.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_DrillWugon* qe_DrillWugon = nullptr;

namespace martial_study {
namespace {

struct TRange {
  uint16_t first, last;
};

constexpr TRange kDrillMapArts[] = {
    {1006, 1025}, {1027, 1029}, {1033, 1036}, {1038, 1040}, {1042, 1044}, {1046, 1047}, {1049, 1050},
    {1054, 1055}, {1105, 1123}, {1125, 1125}, {1129, 1129}, {1202, 1207}, {1209, 1212}, {1214, 1214},
    {1217, 1219}, {1303, 1304}, {1306, 1306}, {1401, 1402}, {1405, 1406}, {1502, 1508}, {1510, 1511},
    {1513, 1518}, {1521, 1521}, {1523, 1523}, {1526, 1528}, {1601, 1609}, {1701, 1703}, {1801, 1802},
    {1901, 1903}, {1907, 1907}, {1909, 1909}, {1914, 1914}, {2204, 2208}, {2303, 2309}, {2311, 2311},
    {2314, 2316}, {2401, 2402}, {2405, 2405}, {2505, 2508}, {2510, 2510}, {2514, 2514}, {2517, 2518},
    {2601, 2601}, {2604, 2605}, {2607, 2610}, {2612, 2621}, {2623, 2623}, {2626, 2628}, {2706, 2706},
    {2708, 2708}, {2711, 2711}, {2803, 2803}, {2806, 2806}, {2900, 2903}, {3008, 3008}, {3100, 3105},
    {3107, 3109}, {3202, 3203}, {3205, 3205}, {3207, 3207}, {3210, 3210}, {3303, 3305}, {3308, 3308},
    {3313, 3313}, {3406, 3409}, {3502, 3504}, {3507, 3507}, {3606, 3611}, {3613, 3613}, {3616, 3616},
    {3704, 3704}};

struct TStoneCopy {
  uint16_t sect, item;
  uint16_t arts[4];
};
constexpr TStoneCopy kStoneCopies[] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}}, {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
    {32, 58191, {3206, 3207, 3208, 3209}}, {33, 58193, {3309, 3310, 3311, 3312}},
    {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2132, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}}};

// The items a character without study points uses first, in this order.
constexpr uint16_t kStudyPointItems[] = {58265, 63524, 58182, 48027};

bool InRanges(std::span<const TRange> ranges, int id) {
  return std::any_of(ranges.begin(), ranges.end(), [&](const TRange& r) { return id >= r.first && id <= r.last; });
}

}  // namespace

bool IsDrillMapArt(int artId) { return InRanges(kDrillMapArts, artId); }

bool StoneCopyOfSect(int sectId, uint16_t& item, const uint16_t*& arts) {
  for (const TStoneCopy& row : kStoneCopies)
    if (row.sect == sectId) {
      item = row.item;
      arts = row.arts;
      return true;
    }
  return false;
}

int WeaponKindOf(uint16_t weaponCode) {
  if (weaponCode >= 15902 && weaponCode <= 15906) return weaponCode - 15901;
  if (weaponCode == 15901) return 8;
  const int cls = ItemRecordOfCode(weaponCode).Kind;
  switch (cls) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 5;
    case 4: return 2;
    case 5: return 4;
    default: return cls;
  }
}

int MatchBasicSkill(const std::vector<int>& kinds, uint16_t weaponCode, std::string& refusal) {
  refusal.clear();
  if (kinds.empty()) return 0;
  auto learned = [](int k) {
    if (!qe_Role || k < 1 || k > Tqe_Role::kArts) return false;
    const Tqe_ArtEntry& e = qe_Role->arts[static_cast<size_t>(k - 1)];
    return e.level != 0 || e.value != 0;
  };
  if (weaponCode != 0) {
    const int kind = WeaponKindOf(weaponCode);
    const bool freeWeapon = (weaponCode >= 18000 && weaponCode <= 18999) || weaponCode == 15901;
    if (!freeWeapon && std::any_of(kinds.begin(), kinds.end(), [](int k) { return k == 7 || k == 12; })) {
      refusal = "练习武功必须搭配相对应的武器";
      return 0;
    }
    bool mismatch = false;
    for (int k : kinds) {
      if (!learned(k)) continue;
      if (k >= 6 || k == kind) return k;
      if (k >= 1 && k <= 5) mismatch = true;
    }
    refusal = mismatch ? "练习武功必须搭配相对应的武器" : "无符合的基本武功";
    return 0;
  }
  if (kinds.back() >= 1 && kinds.back() <= 5) {
    refusal = "练习武功必须搭配相对应的武器";
    return 0;
  }
  for (int k : kinds)
    if (k >= 6 && learned(k)) return k;
  refusal = "无符合的基本武功";
  return 0;
}

}  // namespace martial_study

namespace {

using namespace martial_study;

constexpr int kRowTop = 80, kRowStep = 21;

void Say(const std::string& text) { GameNotice(text, 0); }

void DrawAt(int font, int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, 20, wrap, back, fore, 0);
}

void DrawRight(int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  DrawAt(0, x - 8 * static_cast<int>(text.size()), y, text, wrap, back, fore);
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string ArtName(int artId) {
  std::string name = KFManager ? KFManager->GetSkillName(artId) : std::string();
  if (name.empty() && RoleHooks().skillName) name = RoleHooks().skillName(artId);
  return name;
}

uint16_t BasicLevel(int k) { return qe_Role ? qe_Role->arts[static_cast<size_t>(k - 1)].level : 0; }

int32_t SceneKindNow() { return qe_SceneCtrl ? qe_SceneCtrl->SceneKind : 0; }

}  // namespace

TVor_DrillWugon::TVor_DrillWugon() {
  SetBounds(290, 85, 290, 300);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add011");
  TrackPicture = UiPictures().IndexOfPicture("scr004");
  Visible = 1;
  Enabled = 1;
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 277, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = PlacePictured(new Tqe_Button(this), 284, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), 284, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = PlacePictured(new Tqe_ScrollButton(this), 285, 78, 10, 10, "scr005");
  Thumb->Axis = 1;
  Thumb->SetMinPos(78);
  Thumb->SetMaxPos(Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  LastRequestTime = CurrentTimeMs - kRequestPaceMs - 1;
}

TVor_DrillWugon::~TVor_DrillWugon() {
  if (qe_DrillWugon == this) qe_DrillWugon = nullptr;
}

void TVor_DrillWugon::OpenWindow(uint16_t practiceItem) {
  if (!qe_DrillWugon) {
    qe_DrillWugon = new TVor_DrillWugon();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DrillWugon);
  }
  if (practiceItem != 0) qe_DrillWugon->PracticeItem = practiceItem;
  qe_DrillWugon->Open();
}

void TVor_DrillWugon::Open() {
  Names.clear();
  Ids.clear();
  Levels.clear();
  Experiences.clear();
  const bool drillMap = IsMartialDrillMap(SendHooks().OwnManMap());
  if (qe_Role)
    for (const Tqe_SkillEntry& e : qe_Role->skills) {
      if (e.skillId == 0) continue;
      if (drillMap && (e.level < 200 || !IsDrillMapArt(e.skillId))) continue;
      Names.push_back(ArtName(e.skillId));
      Ids.push_back(e.skillId);
      Levels.push_back(e.level);
      Experiences.push_back(static_cast<uint32_t>(e.value));
    }
  if (drillMap && Ids.empty()) {
    Say("『修练等级不符』！");
    Close();
    return;
  }
  ArtCount = static_cast<int32_t>(Ids.size());
  ShownRows = ArtCount < TopRow + kRows ? ArtCount : kRows;
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
}

void TVor_DrillWugon::Close() {
  if (Closed) return;
  Closed = true;
  Ready = 1;
  if (qe_Role) qe_Role->PracticeByte = 0;
  if (qe_Cursor) qe_Cursor->Cancel();
  if (ClearResumeHook) ClearResumeHook();
  Names.clear();
  Ids.clear();
  Levels.clear();
  Experiences.clear();
  ArtCount = ShownRows = 0;
  PracticeItem = 0;
  if (qe_DrillWugon == this) qe_DrillWugon = nullptr;
  FreeWindowLater(this);
}

void TVor_DrillWugon::Resume(uint8_t autoRefill, int32_t top, int32_t clickX, int32_t clickY) {
  if (autoRefill == 0) return;
  AutoRefill = 1;
  RefillCaption = "取消补精";
  for (int32_t i = 0; i < top && i < ArtCount; ++i) ScrollDown();
  if (clickX != 0 && clickY != 0) MouseDown(0, clickX, clickY);
}

void TVor_DrillWugon::ScrollUp() {
  if (TopRow >= 1) --TopRow;
  PlaceThumb();
}

void TVor_DrillWugon::ScrollDown() {
  if (TopRow < ArtCount - kRows) ++TopRow;
  PlaceThumb();
}

void TVor_DrillWugon::ThumbMoved() { TopRow = martial_study::ThumbTopRow(*Thumb, ArtCount, kRows, TopRow); }

void TVor_DrillWugon::PlaceThumb() { martial_study::PlaceThumb(*Thumb, TopRow, ArtCount, kRows); }

int TVor_DrillWugon::RowAt(int x, int y) const {
  for (int i = 0; i < ShownRows; ++i) {
    const int top = Top + kRowTop + kRowStep * i;
    if (x >= Left + 10 && x <= Left + 282 && y >= top && y < top + 16) return i;
  }
  return -1;
}

void TVor_DrillWugon::UpdateRow(uint16_t artId, uint16_t level, uint32_t experience) {
  for (size_t i = 0; i < Ids.size(); ++i)
    if (Ids[i] == artId) {
      Levels[i] = level;
      Experiences[i] = experience;
      return;
    }
}

bool TVor_DrillWugon::CheckStoneCopy(uint16_t artId) {
  CurrentArt = 0;
  uint16_t item = 0;
  const uint16_t* arts = nullptr;
  const bool row = qe_Role && StoneCopyOfSect(qe_Role->GetSectId(), item, arts);
  if (row && qe_Role->CheckItemCount(item, 0, 1) && std::find(arts, arts + 4, artId) != arts + 4) return true;
  Say("缺少石壁抄本");
  return false;
}

bool TVor_DrillWugon::CheckLevelCap(uint16_t artId, uint16_t level) {
  const int cap = PracticeLevelCap(artId);
  if (cap != 0 && level > cap) {
    Say("武功等级过高，无法再练");
    return false;
  }
  return true;
}

bool TVor_DrillWugon::CheckArtRequirements(int category, uint16_t artId) {
  if (!qe_Role) return false;
  const Tqe_Role& r = *qe_Role;
  struct TNeed {
    bool ok;
    std::string text;
  };
  std::vector<TNeed> needs;
  if (category == 1) {
    needs = {{r.energyMax >= 888, "精最大值不够喔"},
             {r.qiMax >= 8888, "气最大值不够喔"},
             {r.spiritMax >= 888, "神最大值不够喔"},
             {r.combatExperience >= 10000000u, "实战经验不足"},
             {r.sectSkill >= 100, "门派技能等级不足"},
             {BasicLevel(6) >= 100, "基本内功等级不足"},
             {BasicLevel(8) >= 100, std::string(BasicSkillNames[7]) + "等级不足"},
             {BasicLevel(14) >= 100, std::string(BasicSkillNames[13]) + "等级不足"},
             {BasicLevel(13) >= 100, std::string(BasicSkillNames[12]) + "等级不足"}};
  } else if (artId == 3862 || artId == 3801) {
  } else if (artId == 2203) {
    needs = {{BasicLevel(6) >= 100, "基本内功等级不足"},
             {BasicLevel(14) >= 100, "拆招卸力等级不足"},
             {r.combatExperience >= 1500000u, "实战经验不足"},
             {BasicLevel(13) >= 100, "闪躲踪跃等级不足"}};
  } else {
    if (artId == 3972 && (!OnlineHoursHook || OnlineHoursHook() < 1500)) {
      Say("你在线时间还不够喔！");
      return false;
    }
    needs = {{r.attribute34 >= 20, "定力不足"},
             {r.attribute35 >= 25, "机敏不足"},
             {BasicLevel(6) >= 100, "基本内功等级不足"},
             {r.combatExperience >= 4000000u, "实战经验不足"},
             {r.attribute68 >= 27000u, "江湖历练不足"}};
  }
  CurrentArt = 0;
  for (const TNeed& n : needs)
    if (!n.ok) {
      Say(n.text);
      return false;
    }
  LastRequestTime = CurrentTimeMs;
  Ready = 0;
  return true;
}

void TVor_DrillWugon::SendPractice(uint16_t artId, int basicIndex) {
  LastRequestTime = CurrentTimeMs;
  Ready = 0;
  if (qe_MsgSender) qe_MsgSender->SendPracticeWugon(artId, basicIndex);
}

void TVor_DrillWugon::ToggleRefill() {
  if (!AutoRefill) {
    const char* after = "自动补精启动，若要停止请按「取消补精」";
    if (qe_MessageForm)
      qe_MessageForm->ShowTextThen("请把要补精的物品放置快捷列，系统会自动由快捷列扣除物品补精", [after] { Say(after); });
    else
      Say(after);
  }
  AutoRefill = AutoRefill ? 0 : 1;
  RefillCaption = AutoRefill ? "取消补精" : "自动补精";
  if (ResumeRecordHook) ResumeRecordHook(AutoRefill, TopRow, ClickX, ClickY, AutoRefill);
  if (!qe_Role) return;
  if (AutoRefill) {
    qe_Role->PracticeByte = 1;
    if (qe_Role->NeedsEssenceRefill(qe_Role->energy)) qe_Role->RefillEssenceFromShortcuts();
  } else {
    qe_Role->PracticeByte = 0;
  }
}

void TVor_DrillWugon::StartPairPractice() {
  if (!qe_Role) return;
  const uint16_t map = SendHooks().OwnManMap();
  if (map < 9501 || map > 9522) return Say("在菜园场景内才可以练习");
  if (qe_Role->studyPoints == 0) return Say("没有学习点数不能学");
  if (qe_Role->energy < 10) return Say("精不足无法学习");
  const int64_t level = qe_Role->GetSkillLevel(2501);
  if (static_cast<int64_t>(qe_Role->combatExperience) < level * level * 5) return Say("实战经验不足");
  if (qe_Cursor) {
    qe_Cursor->SetKind(6);
    qe_Cursor->SetClickCallback([](int, int) { PickPairPartner(); });
  }
  Say("请点选一起修练玉女心经的对象");
}

void TVor_DrillWugon::PickPairPartner() {
  if (qe_Cursor) {
    qe_Cursor->SetClickCallback(nullptr);
    qe_Cursor->Cancel();
  }
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return;
  if (InputHooks().HoverKind(qe_MenuHandler->Hover) != THoverKind::Man) return;
  const int32_t id = InputHooks().ManId(qe_MenuHandler->Hover);
  const int32_t own = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
  if (id == -1 || id == own || !qe_PlayerManager || qe_PlayerManager->IndexOfId(id) < 0) return;
  if (qe_MsgSender) qe_MsgSender->SendKind94(1, static_cast<uint32_t>(id), std::string(), 0);
  Say("讯息已送出等待回应");
  PairPartnerId = id;
}

void TVor_DrillWugon::PracticeRow(int p) {
  Tqe_Role& role = *qe_Role;
  const uint16_t art = Ids[static_cast<size_t>(p)];
  const uint16_t level = Levels[static_cast<size_t>(p)];
  if (role.Castrated == 1 && IsCastrationBarredArt(art)) return Say("自宫者不能再自修此武功");
  if (role.energy < 10) return Say("精不足");
  if (role.studyPoints == 0) {
    int found = -1;
    for (uint16_t item : kStudyPointItems) {
      for (int i = 0; i < role.listLength[2] && found < 0; ++i)
        if (role.bag[2][static_cast<size_t>(i)].itemCode != 0 && role.bag[2][static_cast<size_t>(i)].Code() == item)
          found = i;
      if (found >= 0) break;
    }
    if (found < 0) return Say("学习点数不足");
    role.UseBagItem(3, found, 0);
  }
  if (art == 2501) {
    StartPairPractice();
    LastRequestTime = CurrentTimeMs;
    return;
  }
  const int category = KFManager ? KFManager->GetArtCategory(art) : 0;
  if (category == 1 || category == 2) {
    if (art == CurrentArt) return SendPractice(art, 5);
    if (category == 1 && !(CheckStoneCopy(art) && CheckArtRequirements(1, art) && CheckLevelCap(art, level))) return;
    if (category == 2 && !CheckArtRequirements(2, art)) return;
    CurrentArt = art;
    return SendPractice(art, 5);
  }
  if (!KFManager || KFManager->IndexOfSkill(art) == -1) return;
  std::vector<int> kinds;
  if (art < 10000) {
    if (const SkillAttributeRecord* a = KFManager->AttributeOf(art))
      for (uint8_t k : a->BasicKinds)
        if (k != 0) kinds.push_back(k);
  } else {
    kinds.push_back(KFManager->IndexOfSkill(art) + 1);
  }
  if (kinds.empty()) return;
  std::string refusal;
  const int chosen = MatchBasicSkill(kinds, role.EquipSlot(6).Code(), refusal);
  if (chosen == 0) return Say(refusal);
  if (chosen > Tqe_Role::kArts || role.status[static_cast<size_t>(30 + chosen)] == 0) return Say("必须先装备该武功才可以练习");
  if (!role.CheckItemCount(40787, 0, 1)) {
    if (level < 195 && BasicLevel(chosen) / 2.0 < level / 3.0) return Say("基本武功等级不足");
    if (static_cast<int64_t>(role.combatExperience) < static_cast<int64_t>(level) * level * 5) return Say("实战经验不足");
  }
  SendPractice(art, chosen - 1);
}

void TVor_DrillWugon::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (Closed || !qe_Role) return;
  if (CurrentTimeMs - LastRequestTime < kRequestPaceMs) return;
  Selection = -1;
  if (SceneKindNow() == Tqe_SceneCtrl::kFight) return Say("战斗中不得执行本指令");
  if (qe_Role->status[9] > 30) {
    Ready = 1;
    return Say("昏迷中......");
  }
  if (TEffectManager::HasStateFlag(1, 7)) {
    Ready = 1;
    return Say("[自修效果]使用期间内，无法自修");
  }
  if (x >= Left + 15 && x <= Left + 79 && y >= Top + 25 && y <= Top + 45) return ToggleRefill();
  const int row = RowAt(x, y);
  if (row < 0) return;
  const int p = TopRow + row;
  if (p < 0 || p >= ArtCount) return;
  Selection = p;
  ClickX = x;
  ClickY = y;
  if (ResumeRecordHook) ResumeRecordHook(AutoRefill, TopRow, ClickX, ClickY, AutoRefill);
  Ready = 1;
  PracticeRow(p);
}

void TVor_DrillWugon::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width - 10, Height}, true);
  UiDrawPicturePart(Picture, Left + Width - 10, Top, plat::Rect{Width - 34, 0, Width, Height}, true);
  UiDrawPicturePart(TrackPicture, Left + 293, Top + 85, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(TrackPicture, Left + 293, Top + 125, plat::Rect{0, 150, 10, 296}, true);
  DrawAt(2, Left + 95, Top + 15, "练习武功", 128, 0, 0x07FF);
  DrawAt(0, Left + 170, Top + 50, "等级/熟练度", 96, 0, 0xFFE0);
  DrawAt(0, Left + 10, Top + 50, "(可自动修练且边聊天)", 160, 0, 0xFFFF);
}

// One of the three arts a reborn character practises by itself (the command bar keeps them).
bool TVor_DrillWugon::IsInsightArt(uint16_t artId) {
  if (!qe_CommandForm || artId == 0) return false;
  const auto& arts = qe_CommandForm->AutoPracticeArts;
  return std::find(arts.begin(), arts.end(), artId) != arts.end();
}

void TVor_DrillWugon::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const bool onSwitch = manager.MouseX >= Left + 15 && manager.MouseX <= Left + 79 && manager.MouseY >= Top + 25 &&
                        manager.MouseY <= Top + 45;
  if (onSwitch) DrawAt(0, Left + 15, Top + 25, RefillCaption, 64, 0xFFE0, 0x0540);
  else DrawAt(0, Left + 15, Top + 25, RefillCaption, 64, 0x0540, 0xFFFF);
  for (int i = 0; i < ShownRows; ++i) {
    const int p = TopRow + i;
    if (p < 0 || p >= ArtCount) break;
    const auto u = static_cast<size_t>(p);
    const int y = Top + kRowTop + kRowStep * i;
    const bool hover = RowAt(manager.MouseX, manager.MouseY) == i;
    const auto drawRow = [&](uint16_t back, uint16_t fore) {
      DrawAt(0, Left + 10, y, Trimmed(Names[u]), 120, back, fore);
      DrawRight(Left + 194, y, std::to_string(Levels[u]), 40, back, fore);
      DrawRight(Left + 282, y, std::to_string(Experiences[u]), 88, back, fore);
    };
    if (hover) drawRow(0xF800, 0xFFE0);
    else drawRow(0, 0xFFFF);
    if (p == Selection) drawRow(0, 0xFFE0);
    if (IsInsightArt(Ids[u])) DrawAt(0, Left + 10, y, Trimmed(Names[u]), 120, 0xF800, 0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
