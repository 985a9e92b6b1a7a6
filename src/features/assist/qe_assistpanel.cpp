#include "features/assist/qe_assistpanel.h"

#include <algorithm>

#include "features/assist/qe_assistform.h"
#include "foundation/qe_textnum.h"
#include "platform/surface.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/account/qe_form4.h"

TAssistPanel* qe_AssistPanel = nullptr;

namespace {

constexpr uint16_t kBack = 0xC618;     // light grey
constexpr uint16_t kFrame = 0x4208;    // dark grey
// Ink 0 is the text drawing's see-through colour, so black labels use the near-black ink.
constexpr uint16_t kBlack = 0x0841;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kTitle = 0x001F;

// Rows of page 1 (y from the window's top).
constexpr int kRowDetect = 60, kRowRest = 84, kRowFirstList = 108, kRowStep = 24, kRowTimed1 = 236, kRowTimed2 = 284;
// Page 2's tree rows and page 3's groups.
constexpr int kTreeTop = 60, kTreeRow = 18;
constexpr int kPage3Compose = 80, kPage3Donate = 180, kPage3Money = 260;

void Text(int x, int y, uint16_t colour, const std::string& text) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 0, colour, 0, 560, 16, text, UiBackSurface(), true);
}

void Fill(const plat::Rect& r, uint16_t colour) { plat::FillRect(UiBackSurface(), r, colour); }

void Box(const plat::Rect& r, uint16_t colour) {
  Fill({r.left, r.top, r.right, r.top + 1}, colour);
  Fill({r.left, r.bottom - 1, r.right, r.bottom}, colour);
  Fill({r.left, r.top, r.left + 1, r.bottom}, colour);
  Fill({r.right - 1, r.top, r.right, r.bottom}, colour);
}

// The row of a list (1..7) and of the check box that goes with it.
int ListRow(int list) {
  if (list <= 5) return kRowFirstList + kRowStep * (list - 1);
  return list == 6 ? kRowTimed1 : kRowTimed2;
}

const char* const kBelow[6] = {"", "血低于", "内低于", "杀气低于", "精低于", "神低于"};

std::string EntryName(int list, int index) {
  const auto& codes = TForm3::ListCodes()[static_cast<size_t>(list)];
  if (index < 0 || index >= static_cast<int>(codes.size())) return "";
  std::string name;
  if (!UiItems().ItemNameOfCode(codes[static_cast<size_t>(index)], name) || name.empty())
    name = std::to_string(codes[static_cast<size_t>(index)]);
  return name;
}

// A read-only box of page 5: the key pressed while it has the focus is recorded as its combination.
class THotKeyBox : public Tqe_GrBasic {
 public:
  THotKeyBox(Tqe_GrBasic* parent, int box) : Tqe_GrBasic(parent), box_(box) { Enabled = 1; }
  void Paint() override {
    const plat::Rect r = ScreenRect();
    Fill(r, kWhite);
    Box(r, Focused ? kTitle : kFrame);
    if (Form3) Text(r.left + 3, r.top, kBlack, Form3->HotKeyBox(box_));
  }
  void Update(Tqe_MenuHandler& manager) override {
    if (!Visible) return;
    Paint();
    if (MouseInside(manager)) manager.SetHover(this);
  }
  void MouseDown(uint8_t, int, int) override {
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
  }
  void KeyDown(uint16_t& key, uint8_t shift) override {
    if (Form3) Form3->HotKeyBoxKeyDown(box_, key, shift);
    key = 0;
  }
  void KeyUp(uint16_t&, uint8_t) override {
    if (Form3) Form3->HotKeyBoxKeyUp();
  }

 private:
  int box_;
};

const char* const kHotKeyLabels[15] = {"移动热键", "特功热键", "绝学热键-Ctrl+F", "逃离热键", "防御热键",
                                       "轻功热键", "放毒热键", "封穴热键", "内功热键", "医术热键",
                                       "休息热键", "绝学热键-Alt+F1", "绝学热键-Alt+F2", "绝学热键-Alt+F3",
                                       "暗器热键"};
// Page 4's check boxes CheckBox10..CheckBox33 (CheckBox10 and CheckBox11 keep their window texts).
const char* const kPage4Checks[24] = {
    "战斗逃离", "被P逃离", "快速修炼", "快速聚气", "快速行走", "瞬移(不断线)", "Npc点穴", "GM看世界",
    "总坛特攻穿透", "战斗快退", "穿跃", "PK休息", "隐形", "海上防追杀", "自动修内", "快速出招",
    "战斗瞬移A(移动不卡画面)", "战斗瞬移B", "Npc防追杀", "无敌烙跑", "流血无效", "混乱无效", "封穴无效", "麻痹无效"};
const char* const kMiniGames[16] = {"拼图", "抓麻雀", "骑神雕", "找错误", "比快刀", "气功打鱼", "下楼梯", "点穴",
                                    "接人",  "刺苍蝇", "比内力", "切纸",   "闪身",   "抓毒物",   "刺字",   "杀刺客"};
constexpr int kPageTop = 56, kPageRow = 18;

void CheckMark(const plat::Rect& r, bool on, bool enabled, const std::string& caption) {
  Fill(r, enabled ? kWhite : kBack);
  Box(r, kFrame);
  if (on) Fill({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, kBlack);
  if (!caption.empty()) Text(r.right + 4, r.top - 2, enabled ? kBlack : kFrame, caption);
}

void Group(int x, int y, const char* caption) { Text(x, y, kTitle, caption); }

}  // namespace

TAssistPanel::TAssistPanel() {
  DrawnOverFrame = true;  // a topmost desktop window beside the game's
  SetBounds((800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight);
  // The edit boxes: the detection interval, the two rest values, the five thresholds and the two intervals.
  auto place = [this](int n, int x, int y, int w) {
    auto* e = new Tqe_Editor(this);
    e->SetBounds(x, y, w, 16);
    e->SetNumbersOnly(true);
    e->SetMaxLength(10);
    e->SetFontColor(kBlack);  // on its white box
    e->Visible = 1;
    e->Enabled = 1;
    Editors[static_cast<size_t>(n)] = e;
  };
  place(1, 120, kRowDetect, 60);
  place(2, 120, kRowRest, 50);
  place(3, 300, kRowRest, 50);
  for (int list = 1; list <= 5; ++list) place(list + 3, 400, ListRow(list), 60);
  place(10, 30, kRowTimed1 + 20, 40);
  place(11, 30, kRowTimed2 + 20, 40);
  auto page3 = [this](int x, int y, int w) {
    auto* e = new Tqe_Editor(this);
    e->SetBounds(x, y, w, 16);
    e->SetNumbersOnly(true);
    e->SetMaxLength(10);
    e->SetFontColor(kBlack);
    e->Enabled = 1;
    return e;
  };
  for (int i = 0; i < 15; ++i) {
    auto* box = new THotKeyBox(this, TForm3::kFirstHotKeyBox + i);
    box->SetBounds(150, kPageTop + 20 + kPageRow * i, 120, 16);
    HotKeyBoxes[static_cast<size_t>(i)] = box;
  }
  ComposeIntervalEditor = page3(330, kPage3Compose, 60);
  DonateEditor = page3(250, kPage3Donate, 60);
  MoneyEditor = page3(200, kPage3Money, 80);
  ShowPageEditors();
  SetVisible(false);
}

void TAssistPanel::SetVisible(bool on) {
  Tqe_Form::SetVisible(on);
  if (on) ShowPageEditors();
}

void TAssistPanel::ShowPageEditors() {
  for (Tqe_Editor* e : Editors)
    if (e) e->Visible = Page == 0 ? 1 : 0;
  for (Tqe_Editor* e : {ComposeIntervalEditor, DonateEditor, MoneyEditor})
    if (e) e->Visible = Page == 2 ? 1 : 0;
  for (Tqe_GrBasic* b : HotKeyBoxes)
    if (b) b->Visible = Page == 4 ? 1 : 0;
}

void TAssistPanel::SelectPage(int page) {
  if (page < 0 || page > 5) return;
  Page = page;
  ShowPageEditors();
}

bool TAssistPanel::HoldsFocus() const {
  if (!qe_MenuHandler) return false;
  for (const Tqe_GrBasic* w = qe_MenuHandler->Focus; w; w = w->Parent)
    if (w == this) return true;
  return false;
}

bool TAssistPanel::TakeKey(uint16_t key, uint8_t shift) {
  if (!Visible || !HoldsFocus()) return false;
  constexpr uint16_t kTab = 9;
  if (key == kTab && (shift & kCtrlKey)) {
    SelectPage((Page + ((shift & kShiftKey) ? 5 : 1)) % 6);
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(this);
    return true;
  }
  // F12 alone is the panel's own key, which shows and hides it: a focused hot-key box lets it pass unrecorded
  // (Alt+F12 and Ctrl+F12 are combinations it records).
  constexpr uint16_t kF12 = 123;
  if (key == kF12 && !(shift & (kCtrlKey | kAltKey))) return false;
  Tqe_GrBasic* focus = qe_MenuHandler->Focus;
  for (Tqe_GrBasic* box : HotKeyBoxes)
    if (box && box == focus && box->Visible) {
      box->KeyDown(key, shift);
      return true;
    }
  // Shift or Alt pressed alone types nothing: the panel keeps it, as a desktop window of its own does. The game
  // would give the chat line the focus on it (a key without Ctrl), and the chord's key that follows (Shift, then
  // Ctrl, then Tab) would miss the panel.
  constexpr uint16_t kShiftAlone = 16, kAltAlone = 18;
  return key == kShiftAlone || key == kAltAlone;
}

plat::Rect TAssistPanel::MenuRect() const { return {Left + 60, Top + 4, Left + 100, Top + 22}; }
plat::Rect TAssistPanel::BatchItemRect() const { return {Left + 60, Top + 24, Left + 150, Top + 42}; }

plat::Rect TAssistPanel::Page4CheckRect(int box) const {
  int x = 12, row = 0;
  if (box <= 11) row = 5 + (box - 10);
  else if (box <= 24) x = 200, row = box - 12;
  else x = 390, row = box - 25;
  const int y = kPageTop + 18 + kPageRow * row;
  return {Left + x, Top + y + 2, Left + x + 12, Top + y + 14};
}

plat::Rect TAssistPanel::ClearButtonRect() const {
  const int y = kPageTop + 18 + kPageRow * 13 + 4;
  return {Left + 200, Top + y, Left + 280, Top + y + 16};
}

plat::Rect TAssistPanel::SelfStudyRect() const {
  const int y = kPageTop + 18;
  return {Left + 200, Top + y + 2, Left + 212, Top + y + 14};
}

plat::Rect TAssistPanel::SkillListRect() const {
  const int y = kPageTop + 18 + kPageRow;
  return {Left + 200, Top + y, Left + 380, Top + y + 16};
}

plat::Rect TAssistPanel::TabRect(int page) const {
  return {Left + 8 + 84 * page, Top + 28, Left + 88 + 84 * page, Top + 48};
}

int TAssistPanel::TreeRowAt(int x, int y) const {
  if (!Form3 || x < Left + 12 || x >= Left + 400) return -1;
  const int row = (y - (Top + kTreeTop)) / kTreeRow;
  if (y < Top + kTreeTop || row >= static_cast<int>(Form3->MoveMap.size())) return -1;
  return row;
}

plat::Rect TAssistPanel::Page3Rect(int control) const {
  switch (control) {
    case 0: return {Left + 12, Top + kPage3Compose + 2, Left + 24, Top + kPage3Compose + 14};
    case 1: return {Left + 130, Top + kPage3Compose, Left + 240, Top + kPage3Compose + 16};
    case 2: return {Left + 12, Top + kPage3Donate, Left + 160, Top + kPage3Donate + 16};
    case 3: return {Left + 320, Top + kPage3Donate, Left + 360, Top + kPage3Donate + 16};
    case 4: return {Left + 12, Top + kPage3Money, Left + 80, Top + kPage3Money + 16};
    default: return {Left + 90, Top + kPage3Money, Left + 160, Top + kPage3Money + 16};
  }
}

void TAssistPanel::DblClick() {
  if (Page != 1 || !Form3 || !qe_MenuHandler) return;
  const int row = TreeRowAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
  if (row >= 0) Form3->MoveMapDoubleClick(row);
}

TAssistPanel::~TAssistPanel() {
  if (qe_AssistPanel == this) qe_AssistPanel = nullptr;
}

plat::Rect TAssistPanel::CheckRect(int box) const {
  int y = 0;
  if (box == 1) y = kRowRest;
  else if (box >= 2 && box <= 6) y = ListRow(box - 1);
  else if (box == 8) y = kRowTimed1;
  else if (box == 9) y = kRowTimed2;
  return {Left + 12, Top + y + 2, Left + 24, Top + y + 14};
}

plat::Rect TAssistPanel::ListRect(int list) const {
  const int y = ListRow(list) + (list >= 6 ? 20 : 0);
  const int x = list >= 6 ? 100 : 100;
  return {Left + x, Top + y, Left + x + 150, Top + y + 16};
}

plat::Rect TAssistPanel::UseButtonRect(int list) const {
  const int y = ListRow(list) + 20;
  return {Left + 340, Top + y, Left + 410, Top + y + 16};
}

plat::Rect TAssistPanel::CloseRect() const { return {Left + kWidth - 22, Top + 4, Left + kWidth - 6, Top + 20}; }

void TAssistPanel::SyncEditors() {
  if (!Form3) return;
  if (ShownVersion != Form3->EditVersion) {
    ShownVersion = Form3->EditVersion;
    for (int n = 1; n <= TForm3::kEdits; ++n)
      if (Tqe_Editor* e = Editors[static_cast<size_t>(n)]) e->SetText(Form3->Edit[static_cast<size_t>(n)]);
    ComposeIntervalEditor->SetText(Form3->ComposeInterval);
    DonateEditor->SetText(Form3->DonateAmount);
    MoneyEditor->SetText(Form3->MoneyAmount);
    return;
  }
  for (int n = 1; n <= TForm3::kEdits; ++n)
    if (Tqe_Editor* e = Editors[static_cast<size_t>(n)]) Form3->Edit[static_cast<size_t>(n)] = e->RawText;
  Form3->ComposeInterval = ComposeIntervalEditor->RawText;
  Form3->DonateAmount = DonateEditor->RawText;
  Form3->MoneyAmount = MoneyEditor->RawText;
}

void TAssistPanel::Paint() {
  const plat::Rect all = ScreenRect();
  Fill(all, kBack);
  Box(all, kFrame);
  Fill({all.left + 1, all.top + 1, all.right - 1, all.top + 24}, kTitle);
  Text(Left + 8, Top + 5, kWhite, "内挂");
  Text(CloseRect().left + 4, CloseRect().top, kWhite, "X");
  Text(MenuRect().left + 4, MenuRect().top, kWhite, "指令");
  // The visible tabs; the first is the active page.
  const char* const tabs[kVisibleTabs] = {"自动加药", "移动地图", "自动合成"};
  for (int i = 0; i < kVisibleTabs; ++i) {
    const plat::Rect t = TabRect(i);
    if (i == Page) Fill(t, kWhite);
    Box(t, kFrame);
    Text(t.left + 8, t.top + 2, kBlack, tabs[i]);
  }
  // A page without a tab names itself beside the tabs.
  static const char* const kTablessPages[3] = {"战斗一", "热键一", "小游戏/自修/猜谜"};
  if (Page >= kVisibleTabs && Page < 6) {
    const plat::Rect t = TabRect(kVisibleTabs);
    Text(t.left + 8, t.top + 2, kTitle, kTablessPages[Page - kVisibleTabs]);
  }
  if (!Form3) return;
  switch (Page) {
    case 0: PaintPage1(); break;
    case 1: PaintPage2(); break;
    case 2: PaintPage3(); break;
    case 3: PaintPage4(); break;
    case 4: PaintPage5(); break;
    default: PaintPage6(); break;
  }
  // The shown edit boxes as white boxes in their frames, as the hot-key boxes are drawn: an empty one shows
  // where to type.
  const auto editorBox = [](const Tqe_Editor* e) {
    if (!e || !e->Visible) return;
    Fill(e->ScreenRect(), kWhite);
    Box(e->ScreenRect(), kFrame);
  };
  for (const Tqe_Editor* e : Editors) editorBox(e);
  for (const Tqe_Editor* e : {ComposeIntervalEditor, DonateEditor, MoneyEditor}) editorBox(e);
  if (MenuOpen) {
    const plat::Rect item = BatchItemRect();
    Fill(item, kWhite);
    Box(item, kFrame);
    Text(item.left + 4, item.top + 1, kBlack, "批量冲卡");
  }
}

void TAssistPanel::PaintPage4() {
  const TForm3& f = *Form3;
  Group(Left + 12, Top + kPageTop, "遇敌功能");
  const char* const encounter[5] = {"正常遇敌", "原地遇敌", "一步遇敌", "不遇敌", "快速遇敌"};
  for (int i = 0; i < 5; ++i) {
    const int y = kPageTop + 18 + kPageRow * i;
    CheckMark({Left + 12, Top + y + 2, Left + 24, Top + y + 14}, false, true, encounter[i]);
  }
  Group(Left + 200, Top + kPageTop, "普通功能");
  Group(Left + 390, Top + kPageTop, "特殊功能");
  for (int box = TForm3::kFirstPage4Check; box <= TForm3::kLastPage4Check; ++box)
    CheckMark(Page4CheckRect(box), f.Page4Check[static_cast<size_t>(box)], true, kPage4Checks[box - 10]);
  const plat::Rect clear = ClearButtonRect();
  Fill(clear, kWhite);
  Box(clear, kFrame);
  Text(clear.left + 6, clear.top, kBlack, "清除设定");
  const int y = kPageTop + 18 + kPageRow * 9;
  Text(Left + 390, Top + y, kBlack, "战斗移动速度调整");
  Text(Left + 390, Top + y + kPageRow * 2, kBlack, "数值越高移动速度越快");
  const int g5 = kPageTop + 18 + kPageRow * 8;
  Group(Left + 12, Top + g5, "快出调整");
  for (int i = 0; i < 5; ++i)
    CheckMark({Left + 12 + 34 * i, Top + g5 + 20, Left + 24 + 34 * i, Top + g5 + 32}, false, true, std::to_string(i + 1));
  // Wrapped to the left column's width, clear of the middle column's boxes and button.
  Text(Left + 12, Top + g5 + 80, kBlack, "快速调整项内，数值越");
  Text(Left + 12, Top + g5 + 98, kBlack, "低，速度越快，请自行");
  Text(Left + 12, Top + g5 + 116, kBlack, "配合电脑速度微调");
}

void TAssistPanel::PaintPage5() {
  for (int i = 0; i < 15; ++i) Text(Left + 12, Top + kPageTop + 20 + kPageRow * i, kBlack, kHotKeyLabels[i]);
  const int x = Left + 300;
  CheckMark({x, Top + kPageTop + 22, x + 12, Top + kPageTop + 34}, false, true, "绝学是否自动出招");
  Text(x, Top + kPageTop + 20 + kPageRow * 2, kBlack, "绝学快招调整");
  Text(x, Top + kPageTop + 20 + kPageRow * 5, kBlack, "使用物品热键");
}

void TAssistPanel::PaintPage6() {
  const TForm3& f = *Form3;
  Group(Left + 12, Top + kPageTop, "小游戏过关");
  for (int i = 0; i < 16; ++i) {
    const int x = 12 + 90 * (i / 8), y = kPageTop + 18 + kPageRow * (i % 8);
    CheckMark({Left + x, Top + y + 2, Left + x + 12, Top + y + 14}, false, false, kMiniGames[i]);
  }
  Group(Left + 200, Top + kPageTop, "武功自修（可单人自修玉女心经）");
  CheckMark(SelfStudyRect(), f.SelfStudyChecked, true, "自修中..");
  const plat::Rect list = SkillListRect();
  Fill(list, kWhite);
  Box(list, kFrame);
  if (f.SkillIndex >= 0 && f.SkillIndex < static_cast<int>(f.SkillList.size()))
    Text(list.left + 3, list.top, kBlack, f.SkillList[static_cast<size_t>(f.SkillIndex)]);
  int y = kPageTop + 18 + kPageRow * 2;
  CheckMark({Left + 200, Top + y + 2, Left + 212, Top + y + 14}, false, true, "没学点时，自动吃大,中,小记忆");
  Text(Left + 216, Top + y + kPageRow, kBlack, "天书（满）");
  y += kPageRow * 2;
  CheckMark({Left + 200, Top + y + 2, Left + 212, Top + y + 14}, false, true, "每一小时自动雇佣书童");
  y += kPageRow * 2;
  Group(Left + 200, Top + y, "研读进阶技能书");
  Text(Left + 200, Top + y + kPageRow, kFrame, "使用前，先选择好系与要研究的技");
  Text(Left + 200, Top + y + kPageRow * 2, kFrame, "能，再点选开始(可配合自修或其");
  Text(Left + 200, Top + y + kPageRow * 3, kFrame, "他情况使用)");
  y += kPageRow * 4;
  CheckMark({Left + 200, Top + y + 2, Left + 212, Top + y + 14}, false, false, "开始研读进阶技能书");
  y = kPageTop + 18 + kPageRow * 9;
  Group(Left + 12, Top + y, "交易之道");
  CheckMark({Left + 12, Top + y + 20, Left + 24, Top + y + 32}, false, false, "练习交易之道");
  Text(Left + 12, Top + y + 40, kFrame, "预设5000毫秒=5秒");
  y += 70;
  Group(Left + 12, Top + y, "猜谜");
  Text(Left + 12, Top + y + kPageRow, kFrame, "请在猜谜前,先勾选,即可自");
  Text(Left + 12, Top + y + kPageRow * 2, kFrame, "动答题");
  CheckMark({Left + 12, Top + y + 58, Left + 24, Top + y + 70}, false, false, "答对题数：0");
}

void TAssistPanel::PaintPage2() {
  const TForm3& f = *Form3;
  const uint16_t colour = f.TreeEnabled ? kBlack : kFrame;
  for (size_t i = 0; i < f.MoveMap.size(); ++i) {
    const auto& e = f.MoveMap[i];
    const int indent = e.Heading || e.Parent < 0 ? 0 : 20;
    Text(Left + 12 + indent, Top + kTreeTop + kTreeRow * static_cast<int>(i), colour, e.Name);
  }
  Text(Left + 420, Top + 60, kBlack, "目前场景:");
  Text(Left + 420, Top + 80, kBlack, "X轴:");
  Text(Left + 420, Top + 100, kBlack, "Y轴:");
  // The window's own values, which nothing updates.
  for (int i = 0; i < 3; ++i) Text(Left + 500, Top + 60 + 20 * i, kBlack, "1111");
  auto field = [&](int y, const std::string& text) {
    const plat::Rect r{Left + 460, Top + y, Left + 560, Top + y + 16};
    Fill(r, kWhite);
    Box(r, kFrame);
    Text(r.left + 3, r.top, kBlack, text);
  };
  field(130, "地点说明");
  auto button = [&](int y, const char* caption, bool enabled) {
    const plat::Rect r{Left + 460, Top + y, Left + 560, Top + y + 16};
    Fill(r, enabled ? kWhite : kBack);
    Box(r, kFrame);
    Text(r.left + 6, r.top, enabled ? kBlack : kFrame, caption);
  };
  button(152, "记录此地点", true);
  const char* const axes[3] = {"场景:", "X轴:", "Y轴:"};
  for (int i = 0; i < 3; ++i) {
    Text(Left + 420, Top + 180 + 20 * i, kBlack, axes[i]);
    field(180 + 20 * i, "0");
  }
  button(244, "直接飞", false);
}

void TAssistPanel::PaintPage3() {
  const TForm3& f = *Form3;
  auto button = [&](const plat::Rect& r, const std::string& caption) {
    Fill(r, kWhite);
    Box(r, kFrame);
    Text(r.left + 3, r.top, kBlack, caption);
  };
  Text(Left + 12, Top + kPage3Compose - 20, kTitle, "总坛合成物品");
  const plat::Rect chk = Page3Rect(0);
  Fill(chk, kWhite);
  Box(chk, kFrame);
  if (f.ComposeChecked) Fill({chk.left + 3, chk.top + 3, chk.right - 3, chk.bottom - 3}, kBlack);
  Text(chk.right + 4, chk.top - 2, kBlack, "开始自动合成");
  std::string product;
  const auto& codes = TForm3::ProductCodes();
  if (f.ProductIndex >= 0 && f.ProductIndex < static_cast<int>(codes.size())) {
    const uint16_t code = codes[static_cast<size_t>(f.ProductIndex)];
    if (!UiItems().ItemNameOfCode(code, product) || product.empty()) product = std::to_string(code);
  }
  button(Page3Rect(1), product);
  Text(Left + 250, Top + kPage3Compose, kBlack, "合成速度：");
  Text(Left + 396, Top + kPage3Compose, kBlack, "毫秒");
  Text(Left + 30, Top + kPage3Compose + 24, kBlack, f.ComposeSuccessLabel);
  Text(Left + 130, Top + kPage3Compose + 24, kBlack, f.ComposeFailureLabel);
  Text(Left + 12, Top + kPage3Donate - 20, kTitle, "捐物资");
  static const char* const kMaterials[4] = {"木材", "石头", "钢铁", "炭火"};
  button(Page3Rect(2), f.MaterialIndex >= 0 && f.MaterialIndex < 4 ? kMaterials[f.MaterialIndex] : "");
  Text(Left + 170, Top + kPage3Donate, f.DonateCountRed ? kRed : kBlack, f.DonateCountText);
  button(Page3Rect(3), "捐");
  Text(Left + 12, Top + kPage3Money - 20, kTitle, "捐钱给组织");
  button(Page3Rect(4), "捐钱");
  button(Page3Rect(5), "领钱");
}

void TAssistPanel::PaintPage1() {
  const TForm3& f = *Form3;
  auto check = [&](int box, const std::string& caption) {
    const plat::Rect r = CheckRect(box);
    Fill(r, kWhite);
    Box(r, kFrame);
    if (f.Check[static_cast<size_t>(box)]) Fill({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3}, kBlack);
    if (!caption.empty()) Text(r.right + 4, r.top - 2, kBlack, caption);
  };
  auto list = [&](int n) {
    const plat::Rect r = ListRect(n);
    Fill(r, kWhite);
    Box(r, kFrame);
    Text(r.left + 3, r.top, kBlack, EntryName(n, f.ListIndex[static_cast<size_t>(n)]));
    Text(r.right + 8, r.top, f.CountRed[static_cast<size_t>(n)] ? kRed : kBlack, f.CountText[static_cast<size_t>(n)]);
  };
  Text(Left + 12, Top + kRowDetect, kBlack, "设定侦测速度");
  Text(Left + 190, Top + kRowDetect, kBlack, "毫秒");
  check(1, "自动休");
  Text(Left + 86, Top + kRowRest, kBlack, "血低于");
  Text(Left + 176, Top + kRowRest, kBlack, "休");
  Text(Left + 200, Top + kRowRest, kBlack, "直到血多于");
  Text(Left + 356, Top + kRowRest, kBlack, "停");
  for (int n = 1; n <= 5; ++n) {
    check(n + 1, "");
    list(n);
    Text(Left + 336, Top + ListRow(n), kBlack, kBelow[n]);
    Text(Left + 466, Top + ListRow(n), kBlack, "使用");
  }
  for (int n = 6; n <= 7; ++n) {
    check(n + 2, "每隔几秒自动使用物品");
    Text(Left + 74, Top + ListRow(n) + 20, kBlack, "秒");
    list(n);
    const plat::Rect b = UseButtonRect(n);
    Fill(b, kWhite);
    Box(b, kFrame);
    Text(b.left + 3, b.top, kBlack, "使用物品");
  }
  Text(Left + 12, Top + 332, kBlack, "可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹.....");
}

void TAssistPanel::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  SyncEditors();
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TAssistPanel::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  if (!Form3) return;
  if (CloseRect().Contains(px, py)) {
    Form3->FormClose();
    if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
    return;
  }
  if (MenuOpen) {
    MenuOpen = false;
    if (BatchItemRect().Contains(px, py)) return ShowBatchTopUpWindow();  // "指令" / "批量冲卡"
  }
  if (MenuRect().Contains(px, py)) {
    MenuOpen = true;
    return;
  }
  for (int page = 0; page < kVisibleTabs; ++page)
    if (TabRect(page).Contains(px, py)) return SelectPage(page);
  if (Page == 3) {
    for (int box = TForm3::kFirstPage4Check; box <= TForm3::kLastPage4Check; ++box)
      if (Page4CheckRect(box).Contains(px, py)) return Form3->ClickPage4Check(box);
    if (ClearButtonRect().Contains(px, py)) return Form3->Button6Click();
    return;
  }
  if (Page == 5) {
    if (SelfStudyRect().Contains(px, py)) Form3->SelfStudyChecked = !Form3->SelfStudyChecked;
    if (SkillListRect().Contains(px, py) && !Form3->SkillList.empty())
      Form3->ComboBox16Change((Form3->SkillIndex + 1) % static_cast<int>(Form3->SkillList.size()));
    return;
  }
  if (Page == 2) {
    if (Page3Rect(0).Contains(px, py)) return Form3->SetComposeChecked(!Form3->ComposeChecked);
    if (Page3Rect(1).Contains(px, py))
      return Form3->ChooseProduct((Form3->ProductIndex + 1) % static_cast<int>(TForm3::ProductCodes().size()));
    if (Page3Rect(2).Contains(px, py)) return Form3->ChooseMaterial((Form3->MaterialIndex + 1) % 4);
    if (Page3Rect(3).Contains(px, py)) return Form3->DonateMaterials();
    if (Page3Rect(4).Contains(px, py)) return Form3->DonateMoney();
    if (Page3Rect(5).Contains(px, py)) return Form3->TakeMoney();
    return;
  }
  if (Page != 0) return;
  for (int box : {1, 2, 3, 4, 5, 6, 8, 9})
    if (CheckRect(box).Contains(px, py)) {
      Form3->Check[static_cast<size_t>(box)] = !Form3->Check[static_cast<size_t>(box)];
      return;
    }
  for (int n = 1; n <= TForm3::kLists; ++n)
    if (ListRect(n).Contains(px, py)) {
      const int size = static_cast<int>(TForm3::ListCodes()[static_cast<size_t>(n)].size());
      Form3->ChooseListEntry(n, (Form3->ListIndex[static_cast<size_t>(n)] + 1) % size);
      return;
    }
  for (int n = 6; n <= 7; ++n)
    if (UseButtonRect(n).Contains(px, py)) return Form3->UseTimedItemOnce(n);
}

void AssistToggleShow(bool show) {
  if (!Form3) return;
  const bool was = Form3->Visible;
  Form3->ToggleShow(show);
  if (!show || was == Form3->Visible) return;
  if (!qe_AssistPanel) {
    qe_AssistPanel = new TAssistPanel();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_AssistPanel);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(qe_AssistPanel, Form3->Visible);
    if (Form3->Visible) qe_MenuHandler->SetFocus(qe_AssistPanel);
  } else {
    qe_AssistPanel->SetVisible(Form3->Visible);
  }
}

bool AssistHotKey(uint16_t key, uint8_t shift) {
  if (Form3 && Form3->DispatchHotKey(key, shift)) return true;
  return qe_AssistPanel && qe_AssistPanel->TakeKey(key, shift);
}

void AssistTick() {
  if (Form3) Form3->Tick();
}

void AssistPermissionGranted(int32_t permission) {
  AssistPermission = permission;
  // A value of 2 or more also grants the game master's tools to this client; the server still authorises
  // every game-master request.
  if (qe_Role) qe_Role->GameMasterFlag = permission >= 2 ? 1 : 0;
  AssistToggleShow(false);
}

void AssistLeaveGame() {
  if (!Form3) return;
  Form3->SaveSettings();
  Form3->Visible = false;
}
