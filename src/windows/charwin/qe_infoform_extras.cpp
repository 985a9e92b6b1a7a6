// The character sheets' lines of values that other subsystems keep (organisation, partner, master, coins,
// official rank, knowledge points, third-level and trade skills), the advanced-skill pages, the portrait
// and the health picture.
#include <algorithm>
#include <string>

#include "windows/charwin/qe_infoform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "foundation/qe_cachepic.h"
#include "net/qe_msgsend.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

namespace {

constexpr uint16_t kCaption = 0xFFE0, kValue = 0xFFFF;

std::string Num(int64_t v) { return std::to_string(v); }

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

int State(int code) {
  return qe_Role && code >= 0 && code < static_cast<int>(qe_Role->status.size()) ? qe_Role->status[static_cast<size_t>(code)] : 0;
}

}  // namespace

Tqe_InfoForm::TSheetSources& Tqe_InfoForm::Sources() {
  static TSheetSources sources;
  return sources;
}

void Tqe_InfoForm::OrganisationTexts(std::array<std::string, 3>& texts) {
  const int org = qe_Role ? qe_Role->GetOrganizationId() : 0;
  if (org == 0) {
    texts = {"无", "无", "无"};
    return;
  }
  // The organisation list's entry: its name and the own member rank and title.
  const Tqe_Organization* listed = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(org)) : nullptr;
  if (!listed) return;  // kept
  const std::string name = listed->name;
  const int rank = listed->GetMemberRank(qe_Role->ownId);
  const std::string title = listed->GetMemberTitle(qe_Role->ownId);
  static const char* const kRanks[5] = {"无", "一阶", "二阶", "三阶", "四阶"};
  texts = {name, rank >= 1 && rank <= 4 ? kRanks[rank] : "无", title.empty() ? "无" : title};
}

void Tqe_InfoForm::FillExtraLabels() {
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  const TSheetSources& src = Sources();
  // The third-level table: the role's second life-skill table (level, experience).
  const auto thirdLevelSkill = [&r](int entry, int& level, int32_t& proficiency) {
    if (entry < 0 || entry >= Tqe_Role::kLifeSkills) return false;
    const Tqe_Role::TSkillEntry& e = r.SecondLifeSkills[static_cast<size_t>(entry)];
    level = e.Level;
    proficiency = static_cast<int32_t>(e.Experience);
    return true;
  };
  auto add = [this](int page, std::string text, int x, int y, int width, uint16_t colour = kValue, uint8_t align = 0) {
    PageLabels[static_cast<size_t>(page)].push_back({std::move(text), x, y, width, colour, align});
  };
  // Page 2: the organisation lines.
  OrganisationTexts(OrganisationLines);
  static const char* const kOrgCaptions[3] = {"组织", "组织位阶", "组织头衔"};
  for (int i = 0; i < 3; ++i) {
    add(2, kOrgCaptions[i], 217, 238 + 17 * i, 64, kCaption);
    add(2, OrganisationLines[static_cast<size_t>(i)], 287, 238 + 17 * i, 128);
  }
  // Page 3: the partner's name and the entertainment coins.
  const std::string partner = Trimmed(src.partnerName ? src.partnerName() : std::string());
  add(3, "合体对象", 217, 170, 80, kCaption);
  add(3, partner.empty() ? "无" : partner, 309, 170, 128);
  add(3, "娱乐币", 217, 204, 80, kCaption);
  add(3, Num(src.entertainmentCoins ? src.entertainmentCoins() : 0), 309, 204, 128);

  // Pages 6 and 7: the advanced life skills (grade, life skill, level, proficiency).
  static const char* const kGrades[4] = {"", "日", "月", "星"};
  const auto advanced = [&](int page, int first, int last, int nameWidth, int levelX, int percentX) {
    add(page, "进阶技能", 217, 136, page == 6 ? 192 : 64, kCaption);
    add(page, "等级", page == 6 ? 329 : 297, 136, 32, kCaption);
    add(page, "熟练度", page == 6 ? 383 : 363, 136, 48, kCaption);
    for (int e = first; e <= last; ++e) {
      const Tqe_WorkSkillRecord& w = r.workSkills[static_cast<size_t>(e)];
      const int y = 136 + 17 * (e - first + 1);
      std::string name;
      if (w.key >= 1 && w.key <= 11) {
        name = kLifeSkillNames[w.key - 1];
        if (w.kind >= 1 && w.kind <= 3) name = std::string("(") + kGrades[w.kind] + ")" + name;
      }
      add(page, name, 217, y, nameWidth, kCaption);
      if (w.word == 0 && w.value == 0) continue;
      add(page, Num(w.word), levelX, y, 32, kValue, 2);
      add(page, Num(AdvancedPercent(w.word, w.value)) + " %", percentX, y, 88, kValue, 2);
    }
  };
  if (AdvancedPages >= 1) advanced(6, 0, 10, 192, 323, 332);
  if (AdvancedPages >= 2) advanced(7, 11, 15, 64, 293, 335);

  // Page 10: the third-level skills; the sheet has it only while one exists.
  bool third = false;
  for (int i = 0; i <= 10; ++i) {
    int level = 0;
    int32_t proficiency = 0;
    third = third || (thirdLevelSkill(i, level, proficiency) && level != 0);
  }
  LastPage = third ? 10 : 9;
  if (third) {
    add(10, "三阶技能", 217, 136, 320, kCaption);
    add(10, "等级", 297, 136, 32, kCaption);
    add(10, "熟练度", 363, 136, 48, kCaption);
    for (int i = 0; i <= 10; ++i) {
      int level = 0;
      int32_t proficiency = 0;
      if (!thirdLevelSkill(i, level, proficiency) || level == 0) continue;
      const int y = 153 + 17 * i;
      add(10, kLifeSkillNames[i], 234, y, 192, kCaption);
      add(10, Num(level), 297, y, 32, kValue, 2);
      add(10, Num(proficiency), 332, y, 88, kValue, 2);
    }
  }
}

bool Tqe_InfoForm::PortraitPicture(int32_t& index) {
  index = -1;
  if (!qe_Role || !qe_CachePicDB) return false;
  const int set = qe_Role->sex - 1;
  if (set < 0 || set > 1) return false;
  const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr;
  const int head = own ? own->GetHeadKind() : 0;
  int style = 1, part = qe_Role->headLook >= 128 ? qe_Role->headLook - 127 : qe_Role->headLook;
  if ((head >= 11 && head <= 18) || (head >= 138 && head <= 145)) {
    style = 4;
    if (head == 11 || head == 138) part = 2;
    else if (head == 12 || head == 139) part = 4;
    else if (head <= 18) part = head - 2;
    else part = head - 129;
  }
  // The frame-part table holds parts 1..16 only.
  if (part < 1 || part > 16) return false;
  index = qe_CachePicDB->FramePartPicture(set, style, part);
  return index >= 0;
}

void Tqe_InfoForm::DrawHealthAndPortrait(const std::array<int, 9>& pictures, Tqe_RandomPath& figure, int left, int top) {
  if (pictures[0] >= 0) UiDrawPicture(pictures[0], left, top, true);
  if (int32_t portrait = -1; PortraitPicture(portrait)) UiDrawPicture(portrait, left + 103, top + 130, true);
  // The own character's name, centred below the portrait on every page.
  if (const Tqe_Man* own = qe_Mans ? qe_Mans->MyRole : nullptr) {
    const std::string name = own->GetName();
    const int w = UiText().TextWidth(0, name, 0);
    UiText().DrawText(UiBackSurface(), 0, left + 71 + std::max(0, (128 - w) / 2), top + 202, true, name, 15,
                      std::max(128, w), 0, 0xFFFF, 0);
  }
  figure.Step();
  int ill = 0, poisoned = State(5);
  for (int c : {2, 3, 4, 6, 7, 8}) ill += State(c);
  for (int c = 11; c <= 27; ++c) poisoned += State(c);
  int back = pictures[3], strip = pictures[7];
  if (poisoned != 0) back = pictures[1], strip = pictures[5];
  else if (ill != 0) back = pictures[2], strip = pictures[6];
  else if (qe_Role && qe_Role->attribute37 == 1) back = pictures[4], strip = pictures[8];
  if (back >= 0) UiDrawPicture(back, left + 86, top + 239, true);
  if (strip >= 0)
    UiDrawPicturePart(strip, left + 80 + figure.X, top + 233 + figure.Y, {12 * figure.Frame, 0, 12 * figure.Frame + 12, 12},
                      true);
}

// ---- page 4: the stunts

const char* const Tqe_InfoForm::kStuntNames[5] = {"抗流血", "抗混乱", "抗麻痹", "抗内伤", "抗一般毒"};

void Tqe_InfoForm::MakeStuntButtons() {
  StuntScrollBar = new TVor_ScrollBar(this);  // adds its parts and itself to the window
  StuntScrollBar->SetBounds(420, 166, 25, 170);
  StuntScrollBar->ResetPosition();
  StuntScrollBar->SetLineCount(5);
  StuntScrollBar->SetAllVisible(false);
  PartnerButton = new Tqe_Button(this);
  PartnerButton->SetBounds(348, 290, 15, 15);
  PartnerButton->Picture = UiPictures().IndexOfPicture("cwugon22");
  PartnerButton->OnClick = [this] { OnPartnerAddClick(); };
  PartnerButton->SetVisible(false);
  for (int i = 1; i <= 5; ++i) {
    Tqe_Button* b = new Tqe_Button(this);
    b->SetBounds(400, 167 + 20 * (i - 1), 11, 11);
    b->Picture = UiPictures().IndexOfPicture("lottery3");
    b->OnClick = [this, i] { OnStuntAddClick(i); };
    b->SetVisible(false);
    StuntButtons[static_cast<size_t>(i - 1)] = b;
  }
}

void Tqe_InfoForm::SetStuntPageVisible(bool on) {
  if (StuntScrollBar && StuntScrollBar->Visible != on) StuntScrollBar->SetAllVisible(on);
  for (Tqe_Button* b : StuntButtons)
    if (b && b->Visible != on) b->SetVisible(on);
}

void Tqe_InfoForm::DrawStuntPage() {
  // Drawn at screen places.
  const auto draw = [](int x, int y, const std::string& text, uint16_t colour) {
    UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 30, 250, 0, colour, 0);
  };
  draw(370, 170, "绝技", 0xFFE0);
  for (int j = 1; j <= 5; ++j) {
    draw(380, 175 + 20 * j, kStuntNames[j - 1], 0xFFE0);
    draw(510, 175 + 20 * j, Num(qe_Role ? qe_Role->stuntPoints[static_cast<size_t>(j - 1)] : 0), 0xFFFF);
  }
  draw(380, 335, "-------------------", 0xFFE0);
  draw(380, 350, "剩余点数", 0xFFE0);
  draw(506, 350, Num(qe_Role ? qe_Role->stuntPointsLeft : 0), 0xFFFF);
  draw(530, 350, qe_Role && qe_Role->rebirthArtFlag ? "/250" : "/210", 0xFFE0);
}

void Tqe_InfoForm::OnStuntAddClick(int stunt) {
  if (!qe_Role || stunt < 1 || stunt > 5 || qe_Role->stuntPoints[static_cast<size_t>(stunt - 1)] == 0) return;
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(stunt, std::string("确定扣除「") + kStuntNames[stunt - 1] + "」" + "属性" + "的点数",
                       &StuntPointConfirmed);
}

void Tqe_InfoForm::StuntPointConfirmed(bool ok, int stunt) {
  if (ok && stunt >= 1 && stunt <= 5 && qe_MsgSender)
    qe_MsgSender->SendQueued(std::string{'\x31', '\x1D', static_cast<char>(stunt)});
}

// ---- page 3: the ancient weapon in hand

void Tqe_InfoForm::DrawPartnerPage() {
  if (!qe_Role || !qe_RoleRecords) return;
  const Tqe_EquipSlot& weapon = qe_Role->EquipSlot(6);
  const uint16_t code = weapon.itemCode != 0 ? weapon.Code() : 0;
  if (code < 15901 || code > 15906) return;
  // The first of the four custom-weapon records that holds the weapon in hand.
  const int id = static_cast<uint16_t>(weapon.amount);
  const Tqe_RoleRecords::CustomWeaponRecord* record = nullptr;
  for (int i = 1; i <= 4 && !record; ++i)
    if (qe_RoleRecords->CustomWeaponRecords[static_cast<size_t>(i)].Id == id)
      record = &qe_RoleRecords->CustomWeaponRecords[static_cast<size_t>(i)];
  if (!record) return;
  const int proficiency = record->Proficiency, points = record->AttributePoints;
  const int offset = qe_Role->GetSectId() == 0 ? 17 : 0;
  const auto draw = [](int x, int y, const std::string& text, uint16_t colour) {
    UiText().DrawText(UiBackSurface(), 0, x, y, true, text, 15, 200, 0, colour, 0);
  };
  draw(368, 302 + offset, "熟练值", 0xFFE0);
  draw(458, 302 + offset, Num(proficiency), 0xFFFF);
  draw(368, 319 + offset, "属性点", 0xFFE0);
  draw(458, 319 + offset, Num(points), 0xFFFF);
  if (PartnerButton && points > 0) {
    PartnerButton->SetBounds(348, offset != 0 ? 307 : 290, 15, 15);
    PartnerWeaponId = id;
    PartnerButton->SetVisible(true);
  }
}

void Tqe_InfoForm::OnPartnerAddClick() {
  // The weapon's attribute list of the choice lists (kind 6).
  if (PartnerWeaponId != 0 && ItemUseHooks().fillChoiceForm)
    ItemUseHooks().fillChoiceForm(0, 6, std::to_string(PartnerWeaponId));
}
