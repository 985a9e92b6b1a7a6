#include "features/service/Bix_LogoutStudy.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "martial/qe_martialrecords.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bix.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TBix_LogoutStudy* qe_BixLogoutStudy = nullptr;

namespace {

constexpr int kVisibleRows = 9;
constexpr uint16_t kStudyItem = 37368;
constexpr uint16_t kStudyCharm = 40787;

struct TSectArts {
  int sectId;
  uint16_t token;
  std::array<uint16_t, 4> arts;
};
constexpr TSectArts kSectArts[16] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}},
    {12, 58186, {1213, 1214, 1215, 1216}}, {15, 58187, {1522, 1523, 1524, 1525}},
    {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}},
    {32, 58191, {3206, 3207, 3208, 3209}}, {33, 58193, {3309, 3310, 3311, 3312}},
    {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2133, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}},
    {14, 33617, {1424, 1425, 1426, 1052}}, {13, 33781, {1334, 1335, 1336, 1052}},
};

const char* const kBasicNames[15] = {"基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                     "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术",
                                     "基本阵法", "搏击格斗", "闪躲踪跃", "拆招卸力", "基本暗器"};

// Basic skill n (1..15).
const Tqe_ArtEntry& Basic(int n) { return qe_Role->arts[static_cast<size_t>(n - 1)]; }

bool Refuse(const std::string& text) {
  GameNotice(text, 0);
  return false;
}

}  // namespace

int TBix_LogoutStudy::SectNumber(int sectId) {
  for (int i = 0; i < 16; ++i)
    if (kSectArts[i].sectId == sectId) return i + 1;
  return 0;
}

TBix_LogoutStudy::TBix_LogoutStudy() {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add011");
  Scroller = std::make_unique<TBix_Scroll>(this, 1);
  Scroller->TrackPicture = UiPictures().IndexOfPicture("scr004");
  Scroller->SetTrack(305, 64, 10, 172);
  Scroller->UpButton->SetBounds(296, 42, 12, 12);
  Scroller->UpButton->Picture = UiPictures().IndexOfPicture("scr007");
  Scroller->DownButton->SetBounds(296, 232, 12, 12);
  Scroller->DownButton->Picture = UiPictures().IndexOfPicture("scr008");
  Scroller->Thumb->SetBounds(297, 33, 10, 10);
  Scroller->Thumb->Picture = UiPictures().IndexOfPicture("scr005");
  Scroller->Thumb->MinPos = 56;
  Scroller->Thumb->MaxPos = 222;
  for (Tqe_GrBasic* w : {static_cast<Tqe_GrBasic*>(Scroller->UpButton), static_cast<Tqe_GrBasic*>(Scroller->DownButton),
                         static_cast<Tqe_GrBasic*>(Scroller->Thumb)}) {
    w->Visible = 1;
    w->Enabled = 1;
  }
  Scroller->SetPageSize(1);
  auto* close = PlacePictured(new Tqe_CloseButton(this), 294, 3, 16, 16, "cls002");
  close->OnClick = [] { TBix_LogoutStudy::Close(); };
  ConfirmButton = PlacePictured(new Tqe_Button(this), 124, 260, 48, 20, "log011");
  ConfirmButton->OnClick = [this] { Confirm(); };
  Visible = 1;
  Enabled = 1;
}

TBix_LogoutStudy::~TBix_LogoutStudy() {
  if (qe_BixLogoutStudy == this) qe_BixLogoutStudy = nullptr;
}

void TBix_LogoutStudy::OpenAndFill() {
  if (!qe_BixLogoutStudy) {
    qe_BixLogoutStudy = new TBix_LogoutStudy();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BixLogoutStudy);
  }
  qe_BixLogoutStudy->FillArts();
}

void TBix_LogoutStudy::FillArts() {
  Names.clear();
  ArtIds.clear();
  Levels.clear();
  Proficiencies.clear();
  Selected = -1;
  if (qe_Role)
    for (const Tqe_SkillEntry& s : qe_Role->skills) {
      if (s.skillId == 0 || s.skillId == 2501) continue;
      Names.push_back(KFManager ? KFManager->GetSkillName(s.skillId) : std::string());
      ArtIds.push_back(s.skillId);
      Levels.push_back(s.level);
      Proficiencies.push_back(s.value);
    }
  Scroller->SetMax(std::max<int32_t>(static_cast<int32_t>(Names.size()) - kVisibleRows, 0));
  Visible = 1;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TBix_LogoutStudy::Close() {
  if (qe_BixLogoutStudy) DropGlobalWindowLater(qe_BixLogoutStudy);
}

void TBix_LogoutStudy::Confirm() {
  if (Selected < 0 || Selected >= static_cast<int32_t>(ArtIds.size())) return;
  if (qe_Role)
    for (int i = 0; i < qe_Role->listLength[2]; ++i)
      if (qe_Role->Entry(3, i).Code() == kStudyItem) {
        qe_Role->UseBagItem(3, i, 0);
        break;
      }
  if (qe_MsgSender) qe_MsgSender->SendQueued(plat::ByteWriter().U8('1').U8(0xA8).U16(ArtIds[static_cast<size_t>(Selected)]).Take());
  Close();
}

bool TBix_LogoutStudy::CanStudy(uint16_t artId, uint16_t level) {
  if (artId == 2501 || !qe_Role) return false;
  const Tqe_Role& r = *qe_Role;
  if (IsCastrationBarredArt(artId) && r.Castrated == 1) return Refuse("自宫者不能再自修此武功");
  const int type = KFManager ? KFManager->GetArtType(artId) : 0;
  if (type == 1) return CheckOwnSect(artId) && CheckAttributes(1, artId) && CheckLevelCap(artId, level);
  if (type == 2) return CheckAttributes(2, artId);
  // Any other art: its base skills.
  if (!KFManager) return false;
  const int32_t position = KFManager->IndexOfSkill(artId);
  if (position < 0) return false;
  std::vector<int> bases;
  if (artId > 9999) {
    bases.push_back(position + 1);
  } else if (const SkillAttributeRecord* a = KFManager->AttributeOf(artId)) {
    for (uint8_t b : a->BasicKinds)
      if (b != 0) bases.push_back(b);
  }
  if (bases.empty()) return false;
  int base = 0;
  for (int b : bases)
    if (b >= 1 && b <= 15 && (Basic(b).level != 0 || Basic(b).value != 0)) {
      base = b;
      break;
    }
  if (base == 0) return Refuse("无符合的基本武功");
  const bool charm = r.CheckItemCount(kStudyCharm, 0, 1);
  if (!charm && level < 195 && level / 3.0 > Basic(base).level / 2.0) return Refuse("基本武功等级不足");
  if (charm) return true;
  if (uint64_t{level} * level * 5 <= r.combatExperience) return true;
  return Refuse("实战经验不足");
}

bool TBix_LogoutStudy::CheckOwnSect(uint16_t artId) {
  const int n = qe_Role ? SectNumber(qe_Role->GetSectId()) : 0;
  if (n != 0) {
    const TSectArts& s = kSectArts[n - 1];
    if (std::find(s.arts.begin(), s.arts.end(), artId) != s.arts.end() && qe_Role->CheckItemCount(s.token, 0, 1))
      return true;
  }
  return Refuse("非自身门派武功");
}

bool TBix_LogoutStudy::CheckAttributes(int type, uint16_t artId) {
  const Tqe_Role& r = *qe_Role;
  struct TNeed {
    bool ok;
    std::string text;
  };
  std::vector<TNeed> needs;
  if (type == 1) {
    needs = {{r.energyMax >= 888, "精最大值不够喔"},
             {r.qiMax >= 8888, "气最大值不够喔"},
             {r.spiritMax >= 888, "神最大值不够喔"},
             {r.combatExperience >= 10000000u, "实战经验不足"},
             {r.sectSkill >= 100, "门派技能等级不足"},
             {Basic(6).level >= 100, "基本内功等级不足"},
             {Basic(8).level >= 100, std::string(kBasicNames[7]) + "等级不足"},
             {Basic(14).level >= 100, std::string(kBasicNames[13]) + "等级不足"},
             {Basic(13).level >= 100, std::string(kBasicNames[12]) + "等级不足"}};
  } else {
    if (artId == 3862 || artId == 3801) return true;
    if (artId == 3972) {
      const int64_t online = qe_MartialRecords ? int64_t{qe_MartialRecords->OnlineTimeUnits} * 75 / 3600 : 0;
      if (online < 1500) return Refuse("你在线时间还不够喔！");
    }
    needs = {{r.attribute34 >= 20, "定力不足"},
             {r.attribute35 >= 25, "机敏不足"},
             {Basic(6).level >= 100, "基本内功等级不足"},
             {r.combatExperience >= 10000000u, "实战经验不足"},
             {r.attribute68 >= 27000u, "江湖历练不足"}};
  }
  for (const TNeed& n : needs)
    if (!n.ok) return Refuse(n.text);
  return true;
}

bool TBix_LogoutStudy::CheckLevelCap(uint16_t artId, uint16_t level) {
  const int cap = PracticeLevelCap(artId);
  if (cap != 0 && level > cap) return Refuse("武功等级过高，无法再练");
  return true;
}

int32_t TBix_LogoutStudy::FirstRow() const { return Scroller ? Scroller->Position : 0; }

int32_t TBix_LogoutStudy::RowAt(int x, int y) const {
  if (x < Left + 10 || x >= Left + 300) return -1;
  for (int r = 0; r < kVisibleRows; ++r) {
    const int top = Top + 67 + 20 * r;
    if (y >= top && y < top + 20) {
      const int32_t index = FirstRow() + r;
      return index < static_cast<int32_t>(Names.size()) ? index : -1;
    }
  }
  return -1;
}

void TBix_LogoutStudy::MouseDown(uint8_t, int x, int y) {
  Selected = -1;
  const int32_t index = RowAt(x, y);
  if (index < 0) return;
  Selected = index;
  if (!CanStudy(ArtIds[static_cast<size_t>(index)], Levels[static_cast<size_t>(index)])) Selected = -1;
}

void TBix_LogoutStudy::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width - 10, Height}, false);
  UiDrawPicturePart(Picture, Left + Width - 60, Top, plat::Rect{Width - 100, 0, Width, Height}, false);
  if (Scroller) Scroller->DrawTrack();
  if (!qe_Chinese) return;
  auto s = UiBackSurface();
  qe_Chinese->DrawTextLarge(Left + 125, Top + 15, 0, 0x07FF, 0, 128, 20, "离线练功", s, true);
  qe_Chinese->DrawText(Left + 10, Top + 48, 0, 0xFFE0, 0, 96, 20, "武功名称", s, true);
  qe_Chinese->DrawText(Left + 170, Top + 48, 0, 0xFFE0, 0, 96, 20, "等级/熟练度", s, true);
  qe_Chinese->DrawText(Left + 10, Top + 250, 0, 0xFFFF, 0x0540, 300, 20, "※请选择一套武功", s, false);
}

void TBix_LogoutStudy::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  Paint();
  const int32_t hover = RowAt(manager.MouseX, manager.MouseY);
  for (int r = 0; r < kVisibleRows && qe_Chinese; ++r) {
    const int32_t i = FirstRow() + r;
    if (i >= static_cast<int32_t>(Names.size())) break;
    int32_t fore = 0xFFFF, back = 0;
    if (i == Selected) fore = 0xF800;
    if (i == hover) {
      fore = 0xFE04;
      back = 0xF800;
    }
    const int y = Top + 67 + 20 * r;
    const auto index = static_cast<size_t>(i);
    qe_Chinese->DrawText(Left + 10, y, 0, fore, back, 96, 20, Names[index], UiBackSurface(), back == 0);
    qe_Chinese->DrawText(Left + 170, y, 0, fore, back, 96, 20,
                         std::to_string(Levels[index]) + "/" + std::to_string(Proficiencies[index]), UiBackSurface(),
                         back == 0);
  }
  UpdateChildren(manager);
}

bool HandleLogoutStudyAnswer(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 61) return false;
  const uint8_t answer = TMsgBody(body, 1).U8();
  if (answer == 1) GameNotice(std::string("离线练功") + "设定成功", 0);
  else if (answer == 2) GameNotice(std::string("离线练功") + "设定失败", 0);
  return true;
}
