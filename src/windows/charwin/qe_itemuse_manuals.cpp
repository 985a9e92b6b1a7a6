// Item family: martial-art manuals, practice books of the three practice kinds, secret manuals, art-set
// scrolls, special-art manuals and the items that store study points or killing aura.
#include <string>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemform.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "martial/ZQW_KF_Unit.h"
#include "martial/qe_kf_rules.h"
#include "windows/hud/qe_hud.h"
#include "core/qe_gameglobals.h"
#include "martial/qe_martialrecords.h"
#include "ui/qe_cursor.h"
#include "ui/qe_keycmd.h"
#include "ui/qe_menu.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "stage/qe_scene.h"
#include "foundation/qe_itemdb.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

int ArtOf(uint16_t code) { return ManualArt(code); }

std::string ArtName(int art) {
  if (RoleHooks().skillName) return RoleHooks().skillName(art);
  return KFManager ? KFManager->GetSkillName(art) : std::string();
}

// The manual rule: the art's level must lie in 1..199, then the practice check of the kind.
F Manual(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  const int art = ArtOf(u.Code);
  const bool daily = u.Code >= 57001 && u.Code <= 57499;
  const int kind = u.Code <= 56999 && u.Code >= 56001 ? 0 : daily ? 1 : 2;
  if (!qe_Role->CheckSkillRequirement(static_cast<uint16_t>(art), 1, 2)) {
    Notice(ArtName(art) + "等级不足");
  } else if (qe_Role->CheckSkillRequirement(static_cast<uint16_t>(art), 200, 2)) {
    Notice(ArtName(art) + "等级超过200级");
  } else if (daily && [] {
               const plat::LocalDateTime t = plat::LocalNow();
               const int s = t.hour * 3600 + t.minute * 60 + t.second;
               return s >= 20 * 3600 && s <= 22 * 3600;
             }()) {
    Notice("活动期间无法使用");
  } else if (Tqe_ItemForm::CheckPractice(kind)) {
    Use(u, kind == 2 ? 7 : 3);
    SetPending(u);
  }
  HideBag();
  return F::Done;
}

std::string Refusal(const std::string& check, int value) { return ArtRefusal(check, value); }

F SecretManual(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  if (std::string r = Refusal("ArtSlotsFull", 0); !r.empty()) {
    Notice(r);
    return F::Done;
  }
  const int level = ManualGrantLevel(u.Code);
  if (level == 0) {
    Notice("条件不足,无法阅读");
    return F::Done;
  }
  const std::string text = SecretBookQuestion(u.Code, static_cast<uint16_t>(level));
  if (qe_Role) qe_Role->ManualConfirmMark = 0;
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(u.Index, text, [u](bool ok, int) {
      if (ok && Tqe_ItemForm::TakeEntry(u.List, u.Index).Code == u.Code) Use(u, 3);
    });
  return F::Done;
}

F ArtSet(const TItemUseCall& u) {
  static constexpr std::pair<uint16_t, int> kArts[] = {{57981, 4247}, {58662, 4021}, {58663, 3827},
                                                       {58664, 4019}, {58665, 4018}, {58666, 4010},
                                                       {58667, 4020}, {58451, 3809}, {58452, 3879}};
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  int art = 0;
  for (const auto& [c, a] : kArts)
    if (c == u.Code) art = a;
  if (std::string r = Refusal("ArtSet", art); !r.empty()) {
    Notice(r);
    return F::Done;
  }
  Use(u, 3);
  HideBag();
  return F::Done;
}

F SpecialArt(const TItemUseCall& u) {
  if (std::string r = Refusal("SpecialArtManual", u.Code); !r.empty()) {
    Notice(r);
    return F::Done;
  }
  int arts = 0;
  if (qe_Role)
    for (const auto& s : qe_Role->skills)
      if (s.skillId != 0) ++arts;
  if (arts < 50) {
    Use(u, 3);
    HideBag();
  } else {
    Notice("可以学习的特殊武功已经满了");
  }
  return F::Done;
}

// Stored points: the condition, else its notice; then the confirmation, answered by the bag window.
F StoredPoints(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  using A = Tqe_ItemForm::TAnswer;
  const int points = qe_Role->studyPoints;
  const int64_t aura = qe_Role->killingAura;
  bool ok = false;
  const char* refusal = "";
  const char* prompt = "确定现在要记忆学点吗？";
  A answer = A::TogglePoints;
  switch (u.Code) {
    case 58264: ok = points >= 10000, refusal = "学点为10000以上才能记忆", answer = A::StorePoints10k; break;
    case 58265:
      ok = points <= 55200, refusal = "学点为55200以下才能记忆", prompt = "确定现在要把学点取出？", answer = A::TakePoints10k;
      break;
    case 63523: ok = points >= 25000, refusal = "学点为25000以上才能记忆", answer = A::StorePoints25k; break;
    case 63524:
      ok = points <= 40200, refusal = "学点为40200以下才能记忆", prompt = "确定现在要把学点取出？", answer = A::TakePoints25k;
      break;
    case 48026:
    case 58181: ok = points >= 65200, refusal = "学点为65200才能记忆"; break;
    case 48027:
    case 58182: ok = points == 0, refusal = "学点为零才能使用", prompt = "确定现在要把学点取出？"; break;
    case 58399:
      ok = aura >= 500000, refusal = "杀气需大于500000才能储存", prompt = "确定现在要储存杀气吗？", answer = A::StoreAura;
      break;
    case 58400:
      ok = aura <= 500000, refusal = "杀气需小于500000才能使用", prompt = "确定现在要把杀气取出？", answer = A::TakeAura;
      break;
    default: return F::GoOn;
  }
  if (ok) Tqe_ItemForm::Ask(answer, prompt, Tqe_ItemForm::TakeEntry(u.List, u.Index));
  else Notice(refusal);
  HideBag();
  return F::Done;
}

// Book binding, compendium exchange and restoring open their lists in the shared list window.
F BookLists(const TItemUseCall& u) {
  if (InFight()) {
    Notice("战斗中不能使用此物品");
    return F::Done;
  }
  if (!Vor_Form || !qe_Role) return F::Done;
  TVor_Form& w = *Vor_Form;
  if (u.Code == 58520) {
    int books = 0;
    const int len = std::min(qe_Role->listLength[2], Tqe_Role::kListSize);
    for (int i = 0; i < len; ++i) {
      const uint16_t c = qe_Role->Entry(3, i).Code();
      if (c >= 57001 && c <= 57499) ++books;
    }
    if (books < 20) {
      Notice("你身上要有20本以上的秘本才能换宝典");
      return F::Done;
    }
    SetPending(u);
    OpenCompendiumList(w);
    return F::KindRule;
  }
  SetPending(u);
  if (u.Code == 58522) {
    OpenRestoreBookList(w);
  } else {
    if (w.IsOpen) w.Close();  // a list left open would keep its lines
    w.SetBounds(300, 200, 194, 133);
    w.PictureName = "add009";
    w.Title = "请选择要装订的书类";
    w.TitleColour = 31;
    w.LineColour = 0x0841;
    w.TextLeft = 25;
    w.AddLine("1.秘本");
    w.AddLine("2.宝典");
    w.OnChoose = {[](void* d, int row) { OnBookKindChoose(*static_cast<TVor_Form*>(d), row); }, &w};
    w.Open(1);
    w.SetTextTop(56);
    w.SetRowHeight(30);
  }
  HideBag();
  return F::Done;
}

// Conversions of eight (four) full memory books: the answer uses the entry taken when it asked.
F Conversion(const TItemUseCall& u) {
  const bool big = u.Code == 63553;
  if (qe_Role && qe_Role->CheckItemCount(big ? 58182 : 63524, 0, big ? 8 : 4)) {
    ItemUsePending().UseItemIndex = u.Index;
    Tqe_ItemForm::Ask(Tqe_ItemForm::TAnswer::Use,
                      big ? "确定将八本记忆天书(满)与一本武学全书(空)转换为一本武学全书(满)？"
                          : "确定将四本中记忆天书(满)与一本武学秘本(空)转换为一本武学秘本(满)？",
                      Tqe_ItemForm::TakeEntry(u.List, u.Index));
    HideBag();
  } else {
    Notice(big ? "记忆天书(满)不足！" : "中记忆天书(满)不足！");
  }
  return F::Done;
}


// Q: the high-level manuals. The violet oil in the bag is offered first (its answer studies the manual);
// otherwise the study check, then the use with the study cursor's target.
F HighManual(const TItemUseCall& u) {
  ItemUsePending().SubstituteFlag = 0;
  if (qe_Role && qe_Role->CheckItemCount(28408, 0, 1) && !InFight()) {
    AskVioletOil(u);
    return F::KindRule;
  }
  if (!InFight() && CheckManualStudy(ArtOf(u.Code))) {
    Use(u, 7);
    SetPending(u);
  }
  HideBag();
  return F::Done;
}

// T: the lifetime NPC-sect manuals: the level checks of the manuals, then the sect study check.
F SectManual(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  const int art = ArtOf(u.Code);
  if (!qe_Role->CheckSkillRequirement(static_cast<uint16_t>(art), 1, 2)) {
    Notice(ArtName(art) + "等级不足");
  } else if (qe_Role->CheckSkillRequirement(static_cast<uint16_t>(art), 200, 2)) {
    Notice(ArtName(art) + "等级超过200级");
  } else if (CheckSectManualStudy(art)) {
    Use(u, 7);
    SetPending(u);
  }
  HideBag();
  return F::Done;
}

F Transcript(const TItemUseCall& u) {
  UseSectTranscript(u.Code);
  HideBag();
  return F::Done;
}

// P: the point-distribution items open the distribution window in the item's mode.
int DistributionMode(uint16_t c) {
  static constexpr std::pair<uint16_t, int> kModes[] = {{28285, 3}, {28286, 4}, {28287, 5}, {28288, 6},
                                                        {28309, 7}, {28344, 8}, {37849, 9}, {28348, 10},
                                                        {58495, 0}, {63554, 1}, {63576, 2}};
  for (const auto& [code, mode] : kModes)
    if (code == c) return mode;
  return -1;
}

F Distribution(const TItemUseCall& u) {
  const int mode = DistributionMode(u.Code);
  if (mode < 0) return F::GoOn;
  const int32_t id = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->Id : 0;
  if (qe_GmAccounts.wideDebugIds.Contains(id)) return F::Done;
  if (qe_Role && qe_Role->MapId == 1802) {
    Notice("此处无法修练武功");
    return F::Done;
  }
  if ((qe_Cursor && qe_Cursor->Kind != 0) || (qe_SceneCtrl && qe_SceneCtrl->Waiting)) return F::Done;
  Window("Tsov_DrillWugon.Open", {mode});
  HideBag();
  return F::Done;
}

// 58005: the forbidden manual; a castrated role uses it, others are asked the castration question.
F ForbiddenManual(const TItemUseCall& u) {
  if (!qe_Role) return F::Done;
  const Tqe_Role& r = *qe_Role;
  const int32_t online = qe_MartialRecords ? qe_MartialRecords->OnlineTimeUnits : 0;
  const bool playFlag = qe_MainWindow && qe_MainWindow->EditionFlags[3] == 1;
  if (r.CheckSkillRequirement(3004, 0, 2)) Notice("已有葵花宝典武功");
  else if (r.attribute31 <= 29) Notice("胆识不足");
  else if (r.attribute32 <= 39) Notice("悟性不足");
  else if (r.attribute35 <= 49) Notice("机敏不足");
  else if (r.attribute68 <= 45999) Notice("江湖历练不足");
  else if (r.arts[5].level <= 99) Notice("基本内功不足");
  else if (playFlag || online <= 192000) Notice("上线时数不足");
  else if (r.Castrated) Use(u, 3);
  else if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, "欲练神功，引刀自宫", [](bool ok, int v) {
      if (qe_CommandForm) qe_CommandForm->OnCastrationAnswer(ok, v);
    });
  HideBag();
  return F::Done;
}

// 28389: only a role without basic skills and with its starting attributes may use it.
F BasicReset(const TItemUseCall&) {
  if (!qe_Role) return F::Done;
  const Tqe_Role& r = *qe_Role;
  for (const Tqe_ArtEntry& a : r.arts)
    if (a.level != 0) {
      Notice("已拥有基本武功，无法使用此物品");
      return F::Done;
    }
  const int sum = r.strength + r.attribute31 + r.attribute32 + r.attribute33 + r.attribute34 + r.attribute35 +
                  r.constitution;
  if (sum > 145) {
    Notice("初始属性错误，不能使用");
    return F::Done;
  }
  HideBag();
  return F::KindRule;
}

// 58603-58635: the combat scrolls, only in a fight and one at a time (the fight keeps the scroll's code).
F CombatScroll(const TItemUseCall& u) {
  if (!InFight()) {
    Notice("非战斗中,无法使用");
    return F::Done;
  }
  if (UseCombatScroll(u.Code)) Use(u, 3);
  return F::Done;
}

// 37368: the offline self-study window lists the arts.
F LogoutStudy(const TItemUseCall&) {
  Window("TBix_LogoutStudy.FillArts");
  HideBag();
  return F::Done;
}

// 48035: the learned-point conversion of a transformed figure; a confirmed conversion drops the entry it
// was opened for.
F LearnPointConversion(const TItemUseCall& u) {
  const uint8_t body = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetBodyKind() : 0;
  if (!((body >= 11 && body <= 18) || (body >= 138 && body <= 145))) {
    Notice("使用条件不符");
    return F::KindRule;
  }
  HideBag();
  if (!ItemUseHooks().learnPointForm) return F::Done;
  ItemUseHooks().learnPointForm([u](bool confirmed) {
    if (!confirmed || !qe_Role || u.Index < 0 || u.Index >= Tqe_Role::kListSize) return;
    if (qe_Role->Entry(u.List, u.Index).Code() == u.Code) qe_Role->DropBagEntry(u.List, u.Index);
  });
  return F::Done;
}

constexpr TItemUseFamilyRow kRows[] = {
    {48024, 48024, 3, BookLists},    {48028, 48028, 3, BookLists},    {58520, 58520, 3, BookLists},
    {58522, 58522, 3, BookLists},    {63553, 63553, 3, Conversion},   {63575, 63575, 3, Conversion},
    {33553, 33557, 3, Manual},       {33624, 33635, 3, Manual},       {33742, 33742, 3, Manual},
    {33788, 33813, 3, Manual},       {57701, 57900, 3, Manual},       {56001, 56999, 3, Manual},
    {57001, 57499, 3, Manual},
    {33612, 33615, 3, SecretManual}, {33704, 33709, 3, SecretManual}, {33818, 33819, 3, SecretManual},
    {57967, 57980, 3, SecretManual}, {58668, 58678, 3, SecretManual},
    {57981, 57981, 3, ArtSet},       {58662, 58667, 3, ArtSet},       {58451, 58452, 3, ArtSet},
    {58652, 58661, 3, SpecialArt},   {58998, 58998, 3, SpecialArt},
    {58264, 58265, 3, StoredPoints}, {63523, 63524, 3, StoredPoints}, {48026, 48027, 3, StoredPoints},
    {58181, 58182, 3, StoredPoints}, {58399, 58400, 3, StoredPoints},
    {33550, 33552, 3, HighManual},   {33620, 33622, 3, HighManual},   {33727, 33728, 3, HighManual},
    {33785, 33787, 3, HighManual},   {57901, 57950, 3, HighManual},
    {33618, 33619, 3, SectManual},   {33782, 33784, 3, SectManual},   {57501, 57523, 3, SectManual},
    {33542, 33542, 3, Transcript},   {33617, 33617, 3, Transcript},   {33781, 33781, 3, Transcript},
    {58184, 58194, 3, Transcript},   {64806, 64807, 3, Transcript},
    {28285, 28288, 3, Distribution}, {28309, 28309, 3, Distribution}, {28344, 28344, 3, Distribution},
    {28348, 28348, 3, Distribution}, {37849, 37849, 3, Distribution}, {58495, 58495, 3, Distribution},
    {63554, 63554, 3, Distribution}, {63576, 63576, 3, Distribution},
    {58005, 58005, 3, ForbiddenManual}, {28389, 28389, 3, BasicReset}, {58603, 58635, 3, CombatScroll},
    {37368, 37368, 1, LogoutStudy},  {48035, 48035, 3, LearnPointConversion},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUseManualRows() { return kRows; }
