#include "features/life/Mef_Practice.h"

#include <functional>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/life/Mef_Repair.h"
#include "features/life/Mef_StoneMaker.h"
#include "features/life/Sov_WeapPowerAdd.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/Vor_Menu.h"

TB_PracticeSKillForm* qe_PracticeSkillForm = nullptr;

namespace {

constexpr uint8_t kPracticeKind = 189;
constexpr int kPracticeOrder = 61;  // right after the advanced-skill record's own step
constexpr const char* kPracticeCursor = "cursor\\Cur29_02.ani";
constexpr uint16_t kMinBookEnergy = 40;
// The third-tier groups' skills, in the order of the book codes.
constexpr uint8_t kThirdTierSkills[11] = {6, 7, 8, 9, 3, 4, 5, 1, 10, 2, 11};

// The book the item use handed over last (the repeat of an advanced book uses it again).
uint16_t g_practiceBookItem = 0;

void PracticeNotice(const char* text) { GameNotice(text, 0); }

Tmef_HighLevelSkill* Skill() { return qe_HighLevelSkill; }

void StopPractice() {
  if (Tmef_HighLevelSkill* s = Skill()) s->PracticeTime = 0;
}

void StartPracticeCursor() {
  if (qe_Role) qe_Role->workState = 2;
  if (qe_Cursor) qe_Cursor->LoadAndUse(0, 88, kPracticeCursor);
}

uint16_t Energy() { return qe_Role ? qe_Role->energy : 0; }

struct TChooserRow {
  uint8_t Category;
  const char* Names[3];
  uint16_t Codes[3];
};
constexpr TChooserRow kChooserRows[5] = {
    {2, {"练习日系进阶工匠", "练习月系进阶工匠", "练习星系进阶工匠"}, {61442, 61472, 61502}},
    {3, {"练习日系进阶织布", "练习月系进阶织布", "练习星系进阶织布"}, {61634, 61664, 61694}},
    {4, {"练习日系进阶裁缝", "练习月系进阶裁缝", "练习星系进阶裁缝"}, {61352, 61382, 61412}},
    {7, {"练习日系进阶打铁", "练习月系进阶打铁", "练习星系进阶打铁"}, {61544, 61574, 61604}},
    {8, {"练习日系进阶铸剑", "练习月系进阶铸剑", "练习星系进阶铸剑"}, {61262, 61292, 61322}},
};

}  // namespace

bool& CraftPracticeFlag() {
  static bool flag = false;
  return flag;
}

bool AdvancedPracticeBook(uint16_t code, TPracticeBook& b) {
  // Runs of seven codes (tiers 4..10) for the graded crafts: smithing, sword casting, craftsman, weaving,
  // tailoring, each sun, moon, star.
  static constexpr uint8_t kSevenRuns[5] = {7, 8, 2, 3, 4};
  if (code >= 58679 && code <= 58783) {
    const int run = (code - 58679) / 7;
    b = {kSevenRuns[run / 3], static_cast<uint8_t>(run % 3 + 1), static_cast<uint8_t>((code - 58679) % 7 + 4)};
    return true;
  }
  if (code >= 58784 && code <= 58793) return b = {11, 0, static_cast<uint8_t>(code - 58783)}, true;
  if (code >= 58794 && code <= 58800) return b = {5, 0, static_cast<uint8_t>(code - 58790)}, true;
  if (code >= 58801 && code <= 58900) {
    const int group = (code - 58801) / 10;
    const int digit = (code - 58800) % 10;
    const auto tier = static_cast<uint8_t>(digit == 0 ? 10 : digit);
    if (group == 0) return b = {10, 0, tier}, true;
    static constexpr uint8_t kGroupSkills[3] = {6, 1, 9};  // mining, woodcutting, farming
    b = {kGroupSkills[(group - 1) / 3], static_cast<uint8_t>((group - 1) % 3 + 1), tier};
    return true;
  }
  return false;
}

bool ThirdTierPracticeBook(uint16_t code, uint8_t& skill, uint8_t& digit) {
  if (code < 63182 || code > 63511) return false;
  const int group = (code - 63182) % 110 / 10;
  skill = kThirdTierSkills[group];
  digit = static_cast<uint8_t>((code - 1) % 10);
  return true;
}

void PracticeWithBook(uint16_t bookCode) {
  Tmef_HighLevelSkill* s = Skill();
  TPracticeBook b;
  if (!s || !qe_Role || !AdvancedPracticeBook(bookCode, b)) return StopPractice();
  const int slot = Tmef_HighLevelSkill::FindSlot(*qe_Role, b.Skill, b.Grade);
  if (slot < 0) {
    PracticeNotice("你尚无此进阶技能");
    return StopPractice();
  }
  s->PracticeSlot = static_cast<uint8_t>(slot + 1);
  const int level = qe_Role->workSkills[static_cast<size_t>(slot)].word;
  if (level < 10 * b.Tier - 9 || level > 10 * b.Tier) {
    PracticeNotice("修练书的等级不符");
    return StopPractice();
  }
  if (Energy() < kMinBookEnergy) {
    StopPractice();
    return PracticeNotice("精不足 无法修炼");
  }
  StartPracticeCursor();
  if (qe_MsgSender) qe_MsgSender->SendKindA006(plat::ByteWriter().U8(b.Grade).U8(b.Skill).Take());
}

bool CheckBasicBook(uint16_t bookCode) {
  Tmef_HighLevelSkill* s = Skill();
  if (!s || !qe_Role) return false;
  const bool high = bookCode >= 58912 && bookCode <= 58922;
  const bool low = bookCode >= 58901 && bookCode <= 58911;
  if (!high && !low) return false;
  const int index = bookCode - (high ? 58912 : 58901);
  const int level = qe_Role->lifeSkills[static_cast<size_t>(index)].lifeLevel;
  if (high ? (level < 71 || level > 100) : (level < 30 || level > 70)) return false;
  s->BasicBookSkill = static_cast<uint8_t>(index);
  s->BasicBookBand = high ? 1 : 0;
  return true;
}

void PracticeLifeSkill(uint16_t bookCode) {
  if (bookCode >= 63182 && bookCode <= 63511) return PracticeThirdTierBook(bookCode);
  Tmef_HighLevelSkill* s = Skill();
  if (!s || !qe_Role) return;
  s->BookCode = 0;
  if (Energy() <= 39) {
    StopPractice();
    return PracticeNotice("精不足 无法修炼");
  }
  int total = 0;
  for (const Tqe_LifeSkillEntry& e : qe_Role->lifeSkills) total += e.lifeLevel;
  if (total >= 400) {
    PracticeNotice("已超过技能修练等级");
    return StopPractice();
  }
  if (!CheckBasicBook(bookCode)) {
    PracticeNotice("修练技能等级不符");
    return StopPractice();
  }
  s->PracticeMode = 2;
  StartPracticeCursor();
  if (qe_MsgSender) qe_MsgSender->SendKind9E31(plat::ByteWriter().U8(s->BasicBookSkill).U8(s->BasicBookBand).Take());
}

namespace {
// The third-tier checks; `notify` shows the refusals the start shows.
bool ThirdTierFits(uint16_t bookCode, bool notify) {
  if (Energy() <= 24) {
    PracticeNotice("精不足 无法修炼");
    return false;
  }
  uint8_t skill = 0, digit = 0;
  if (!qe_Role || !ThirdTierPracticeBook(bookCode, skill, digit)) return false;
  const int level = qe_Role->SecondLifeSkills[static_cast<size_t>(skill - 1)].Level;
  const bool fits = digit == 0 ? level >= 90 && level <= 99 : level / 10 + 1 == digit;
  if (!fits && notify) PracticeNotice("修练书的等级不符");
  return fits;
}
}  // namespace

void PracticeThirdTierBook(uint16_t bookCode) {
  Tmef_HighLevelSkill* s = Skill();
  if (!s) return;
  if (!ThirdTierFits(bookCode, true)) return StopPractice();
  s->PracticeMode = 2;
  s->BookCode = bookCode;
  StartPracticeCursor();
  if (qe_MsgSender) qe_MsgSender->SendKind9E59(plat::ByteWriter().U16(bookCode).Take());
}

bool CanPracticeThirdTierBook(uint16_t bookCode) {
  Tmef_HighLevelSkill* s = Skill();
  if (!s) return false;
  if (ThirdTierFits(bookCode, false)) return true;
  s->PracticeTime = 0;
  s->BookCode = 0;
  return false;
}

void PracticeWithoutBook() {
  Tmef_HighLevelSkill* s = Skill();
  if (!s) return;
  if (Energy() <= 39) {
    s->PracticeMode = 0;
    s->PracticeTime = 0;
    return PracticeNotice("精不足 无法修炼");
  }
  s->PracticeMode = 1;
  StartPracticeCursor();
  if (qe_MsgSender) qe_MsgSender->SendKindA01C();
}

void PracticeRepeat(uint32_t now) {
  Tmef_HighLevelSkill* s = Skill();
  if (!s || s->PracticeTime == 0) return;
  const uint32_t elapsed = now - s->PracticeTime;
  if (s->PracticeMode == 2) {
    const uint16_t book = s->BookCode;
    if (book >= 63182 && book <= 63511) {
      const uint32_t wait = book <= 63291 ? 20000 : book <= 63401 ? 15000 : 5000;
      if (elapsed > wait && CanPracticeThirdTierBook(book)) {
        if (qe_MsgSender) qe_MsgSender->SendKind9E58(plat::ByteWriter().U8(static_cast<uint8_t>(book & 0xFF)).Take());
        s->PracticeTime = now;
      }
    } else if (elapsed > 8000) {
      if (qe_MsgSender) qe_MsgSender->SendKind9E30(plat::ByteWriter().U8(s->BasicBookSkill).Take());
      s->PracticeTime = now;
      s->BookCode = 0;
    }
  } else if (elapsed > 8000) {
    if (s->PracticeMode == 0) PracticeWithBook(g_practiceBookItem);
    else PracticeWithoutBook();
    if (s->PracticeTime != 0) s->PracticeTime = now;
  }
}

bool ReadPracticeResult(std::string_view body) {
  TMsgBody in(body);
  const uint16_t code = in.U16();
  const uint16_t amount = in.U16();
  const uint8_t count = in.U8();
  uint8_t grade = 0, skill = 0, level = 0;
  int32_t exp = 0;
  const bool full = body.size() > 5;
  if (full) {
    grade = in.U8();
    skill = in.U8();
    level = in.U8();
    exp = in.I32();
  }
  Tmef_HighLevelSkill* s = Skill();
  const int slot = full && qe_Role ? Tmef_HighLevelSkill::FindSlot(*qe_Role, skill, grade) : -1;
  if (count != 0) {
    if (ItemIndexOfCode(code) != 0) PracticeNotice(("得到 " + ItemRecordOfCode(code).Name).c_str());
    if (qe_Role) qe_Role->ChangeItemCount(code, count, static_cast<int16_t>(amount));
    if (slot >= 0) {
      Tqe_WorkSkillRecord& r = qe_Role->workSkills[static_cast<size_t>(slot)];
      r.value = exp;
      r.word = level;
      if (s) {
        s->ResultSlot = static_cast<uint8_t>(slot + 1);
        s->ResultTime = CurrentTimeMs;
      }
    }
    return true;
  }
  bool& flag = CraftPracticeFlag();
  if (!flag) return PracticeNotice("合成失败"), true;
  if (level >= 100) {
    PracticeNotice("技能等级已是最高级，无需再练习");
    flag = false;
    return true;
  }
  if (slot < 0) return true;
  Tqe_WorkSkillRecord& r = qe_Role->workSkills[static_cast<size_t>(slot)];
  bool rose = false;
  if (level > r.word) {
    GameNotice("等级上升" + std::to_string(level - r.word), 0);
    rose = true;
  }
  if (exp >= 0 && exp > r.value) {
    GameNotice("经验值上升" + std::to_string(static_cast<int64_t>(exp) - r.value), 0);
    rose = true;
  }
  if (!rose) PracticeNotice("练习技能");
  r.value = exp;
  r.word = level;
  flag = false;
  return true;
}

// ---- the practice chooser

TB_PracticeSKillForm::TB_PracticeSKillForm(uint8_t category) : Category(category) {
  SetBounds(250, 100, 238, 150);
  Picture = UiPictures().IndexOfPicture("add006");
  auto* close = PlacePictured(new Tqe_Button(this), 217, 5, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [] { TB_PracticeSKillForm::Close(); };
  for (const TChooserRow& row : kChooserRows) {
    if (row.Category != category) continue;
    for (int i = 0; i < 3; ++i) {
      if (!qe_Role || qe_Role->FindRoleSkillValue(static_cast<uint8_t>(i + 1), category) == 0) continue;
      const std::string name = row.Names[i];
      const int perByte = category == 4 || category == 7 ? 8 : 16;
      Entries[static_cast<size_t>(i)] = {name, Left + 55, Top + 50 + 30 * i, static_cast<int>(name.size()) * perByte + 8, 20};
    }
  }
}

TB_PracticeSKillForm::~TB_PracticeSKillForm() {
  if (qe_PracticeSkillForm == this) qe_PracticeSkillForm = nullptr;
}

void TB_PracticeSKillForm::Open(uint8_t category) {
  if (!qe_PracticeSkillForm) {
    qe_PracticeSkillForm = new TB_PracticeSKillForm(category);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PracticeSkillForm);
  }
  qe_PracticeSkillForm->BringToFront();
}

void TB_PracticeSKillForm::BringToFront() {
  if (!qe_MenuHandler) return SetVisible(true);
  qe_MenuHandler->SetWindowVisible(this, true);
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TB_PracticeSKillForm::Close() {
  DropGlobalWindowLater(qe_PracticeSkillForm);
}

void TB_PracticeSKillForm::ChooseSkill(const std::string& name) {
  for (const TChooserRow& row : kChooserRows)
    for (int i = 0; i < 3; ++i) {
      if (name != row.Names[i]) continue;
      if (qe_Role && qe_Role->FindRoleSkillValue(static_cast<uint8_t>(i + 1), row.Category) >= 100) {
        PracticeNotice("技能等级已是最高级，无需再练习");
        return;
      }
      CraftPracticeFlag() = true;
      if (ItemUseHooks().openWindow) ItemUseHooks().openWindow("TDorn_ComChooseForm2.Open", {row.Codes[i]});
      Close();
      return;
    }
}

int TB_PracticeSKillForm::EntryAt(int x, int y) const {
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    if (!e.Name.empty() && x >= e.X && x < e.X + e.W && y >= e.Y && y < e.Y + e.H) return static_cast<int>(i);
  }
  return -1;
}

void TB_PracticeSKillForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (!qe_Chinese) return;
  qe_Chinese->DrawText(Left + 47, Top + 20, 1, 0x0015, 0, 160, 20, "请选择欲练习之技能", UiBackSurface(), true);
  const int hover = EntryAt(mouseX_, mouseY_);
  for (size_t i = 0; i < Entries.size(); ++i) {
    const TEntry& e = Entries[i];
    if (e.Name.empty()) continue;
    const bool under = hover == static_cast<int>(i);
    qe_Chinese->DrawText(e.X, e.Y, 1, 0x001F, under ? 0xFFFF : 0, e.W, 20, e.Name, UiBackSurface(), !under);
  }
}

void TB_PracticeSKillForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  mouseX_ = manager.MouseX;
  mouseY_ = manager.MouseY;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TB_PracticeSKillForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  const int i = EntryAt(px, py);
  if (i >= 0) ChooseSkill(Entries[static_cast<size_t>(i)].Name);
}

namespace {

bool HandlePracticeMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 19) return false;
  ReadPracticeResult(std::string_view(body).substr(1));
  return true;
}

}  // namespace

namespace {

// The item use's book calls and the practice chooser, in front of the hook set before.
struct TPracticeOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    const bool book = call == "Tmef_HighLevelSkill.StartSkillBook", basic = call == "Tmef_HighLevelSkill.StartPracticeBook";
    if ((book || basic) && args.size() == 1 && args[0] >= 0 && args[0] <= 0xFFFF) {
      const auto code = static_cast<uint16_t>(args[0]);
      if (Tmef_HighLevelSkill* s = Skill()) {
        s->PracticeTime = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
        if (book) s->PracticeMode = 0;
      }
      g_practiceBookItem = code;
      if (book) PracticeWithBook(code);
      else PracticeLifeSkill(code);
      return;
    }
    if (call == "Tmef_StoneMaker.Open") {
      Tmef_StoneMaker::Open();
      return;
    }
    if (call == "TB_PracticeSKillForm.Open" && args.size() == 1 && args[0] >= 0 && args[0] <= 255) {
      TB_PracticeSKillForm::Open(static_cast<uint8_t>(args[0]));
      return;
    }
    if (Previous) Previous(call, args);
  }
};

}  // namespace

void RegisterPracticeFeature() {
  ChainSubcodeHandler(kPracticeKind, "life-practice", HandlePracticeMessage);
  ChainSubcodeHandler(kPracticeKind, "life-repair", HandleRepairMessage);
  RegisterScenePass(TSceneSlot::Frame, kPracticeOrder, [](Tqe_SceneCtrl&) { PracticeRepeat(CurrentTimeMs); });
  if (!ItemUseHooks().openWindow.target<TPracticeOpenWindow>())
    ItemUseHooks().openWindow = TPracticeOpenWindow{ItemUseHooks().openWindow};
}

namespace {
template <typename T>
void DropPracticeWindow(T*& window) {
  T* w = window;
  if (!w) return;
  window = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, w);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}
}  // namespace

void FreePracticeWindows() {
  DropPracticeWindow(qe_PracticeSkillForm);
  DropPracticeWindow(qe_StoneMaker);
  DropPracticeWindow(qe_WeapPowerAdd);
  DropPracticeWindow(qe_SkillRepair);
  CraftPracticeFlag() = false;
}
