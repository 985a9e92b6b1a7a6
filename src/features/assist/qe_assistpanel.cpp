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

TAssistPanel* qe_AssistPanel = nullptr;

namespace {

constexpr uint16_t kBack = 0xC618;     // light grey
constexpr uint16_t kFrame = 0x4208;    // dark grey
constexpr uint16_t kBlack = 0x0000;
constexpr uint16_t kRed = 0xF800;
constexpr uint16_t kWhite = 0xFFFF;
constexpr uint16_t kTitle = 0x001F;

// Rows of page 1 (y from the window's top).
constexpr int kRowDetect = 60, kRowRest = 84, kRowFirstList = 108, kRowStep = 24, kRowTimed1 = 236, kRowTimed2 = 260;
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

}  // namespace

TAssistPanel::TAssistPanel() {
  SetBounds((800 - kWidth) / 2, (600 - kHeight) / 2, kWidth, kHeight);
  // The edit boxes: the detection interval, the two rest values, the five thresholds and the two intervals.
  auto place = [this](int n, int x, int y, int w) {
    auto* e = new Tqe_Editor(this);
    e->SetBounds(x, y, w, 16);
    e->SetNumbersOnly(true);
    e->SetMaxLength(10);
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
    e->Enabled = 1;
    return e;
  };
  ComposeIntervalEditor = page3(330, kPage3Compose, 60);
  DonateEditor = page3(250, kPage3Donate, 60);
  MoneyEditor = page3(200, kPage3Money, 80);
  ShowPageEditors();
  SetVisible(false);
}

void TAssistPanel::ShowPageEditors() {
  for (Tqe_Editor* e : Editors)
    if (e) e->Visible = Page == 0 ? 1 : 0;
  for (Tqe_Editor* e : {ComposeIntervalEditor, DonateEditor, MoneyEditor})
    if (e) e->Visible = Page == 2 ? 1 : 0;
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
  // The visible tabs; the first is the active page.
  const char* const tabs[3] = {"自动加药", "移动地图", "自动合成"};
  for (int i = 0; i < 3; ++i) {
    const plat::Rect t = TabRect(i);
    if (i == Page) Fill(t, kWhite);
    Box(t, kFrame);
    Text(t.left + 8, t.top + 2, kBlack, tabs[i]);
  }
  if (!Form3) return;
  if (Page == 0) PaintPage1();
  else if (Page == 1) PaintPage2();
  else PaintPage3();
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
  Text(Left + 12, Top + 300, kBlack, "可使用的物品有:宝典,秘本,残张，XX之心，正露丸，寒冰丹.....");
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
  for (int page = 0; page < 3; ++page)
    if (TabRect(page).Contains(px, py)) {
      Page = page;
      ShowPageEditors();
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
