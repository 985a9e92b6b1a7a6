#include "features/org/qe_sectrules.h"

#include "core/qe_notice.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Editor.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_addbutton.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_factions.h"

TVor_FactionRule* qe_FactionRule = nullptr;

namespace {

void RuleText(int x, int y, const std::string& text, uint16_t colour, int wrap = 600, uint16_t back = 0,
              int lineHeight = 20) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, back == 0, text, lineHeight, wrap, back, colour, 0);
}

// The editor pair of a range row (rows 1, 4 and 5), -1 for rows without a range.
int RangeIndex(int row) {
  return row == 1 ? 0 : row == 4 ? 2 : row == 5 ? 4 : -1;
}

std::string SectrulesTrimBlanks(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return std::string();
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

bool IsDigits(const std::string& text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Digits after an optional "-", of which at most four are taken; false for anything else.
bool SignedValue(const std::string& text, int32_t& value) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits = negative ? text.substr(1, 4) : text;
  if (!IsDigits(digits) || digits.size() > 9) return false;
  value = std::stoi(digits) * (negative ? -1 : 1);
  return true;
}

// The value of a digits-only range text; empty or broken text counts as 0.
int32_t RangeValue(const std::string& text) {
  int32_t v = 0;
  return SignedValue(SectrulesTrimBlanks(text), v) ? v : 0;
}

}  // namespace

TVor_PunishPop::TVor_PunishPop(TVor_FactionRule* owner) : Owner(owner) {
  SetBounds(90, 50, 129, 118);
  Picture = UiPictures().IndexOfPicture("cwugon6");
  Visible = 0;
  Enabled = 1;
}

int TVor_PunishPop::RowAt(int x, int y, bool click) const {
  for (int c = 0; c < 2; ++c) {
    const int top = Top + 5 + 20 * c;
    if (click ? x >= Left + 4 && x <= Left + 132 && y >= top && y <= top + 16
              : x >= Left + 5 && x <= Left + 133 && y >= top && y <= top + 13)
      return c;
  }
  return -1;
}

void TVor_PunishPop::MouseDown(uint8_t, int x, int y) {
  const int c = RowAt(x, y, true);
  if (c >= 0 && Owner) Owner->ChoosePunishment(c + 1);
}

void TVor_PunishPop::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{5, 0, 134, 118}, false);
  const int over = qe_MenuHandler ? RowAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY, false) : -1;
  for (int c = 0; c < 2; ++c)
    RuleText(Left + 5, Top + 5 + 20 * c, TVor_FactionRule::PunishmentText(static_cast<uint8_t>(c + 2)),
             c == over ? 0x0841 : 0xF800, 128, c == over ? 0xF800 : 0, 15);
}

void TVor_PunishPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
}

TVor_FactionRule::TVor_FactionRule() {
  SetBounds(65, 37, 692, 500);
  const bool simplified = IsSimplifiedMode(false);
  Picture = UiPictures().IndexOfPicture(simplified ? "org001s" : "org001");
  PlacePictured(new Tqe_Button(this), 648, 36, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  LeaderButtons[0] = PlacePictured(new Tqe_Button(this), 191, 433, 148, 28, simplified ? "myteam02" : "myteam01");
  LeaderButtons[0]->OnClick = [this] {
    PunishmentView = false;
    RuleEditMode = true;
  };
  LeaderButtons[1] = PlacePictured(new Tqe_Button(this), 362, 433, 148, 28, simplified ? "myteam10" : "myteam09");
  LeaderButtons[1]->OnClick = [this] {
    PunishmentView = true;
    RuleEditMode = false;
  };
  LeaderButtons[2] = PlacePictured(new Tqe_Button(this), 290, 398, 48, 20, "yes001");
  LeaderButtons[2]->OnClick = [this] { Save(); };
  LeaderButtons[3] = PlacePictured(new Tqe_Button(this), 362, 398, 48, 20, "yes002");
  LeaderButtons[3]->OnClick = [this] { Revert(); };
  PreviousButton = PlacePictured(new Tqe_Button(this), 191, 398, 36, 20, "arr201");
  PreviousButton->OnClick = [this] { ShowPreviousPage(); };
  NextButton = PlacePictured(new Tqe_Button(this), 474, 398, 36, 20, "arr202");
  NextButton->OnClick = [this] { ShowNextPage(); };
  for (int r = 0; r < 5; ++r) {
    RowButtons[static_cast<size_t>(r)] = PlacePictured(new Tqe_Button(this), 68, 125 + 50 * r, 48, 20, "org014");
    RowButtons[static_cast<size_t>(r)]->OnClick = [this, r] { EditRow(r); };
  }
  struct RangeEditor {
    int x, y, width, limit;
  };
  static constexpr RangeEditor kRanges[6] = {{216, 150, 30, 3}, {281, 150, 30, 3}, {216, 300, 70, 7},
                                             {313, 300, 70, 7}, {216, 350, 48, 5}, {295, 350, 48, 5}};
  for (size_t i = 0; i < 6; ++i) {
    // The PK and kill-aura ends take digits only; the good/evil ends may be negative.
    Tqe_Editor* e = i < 4 ? new TVor_Editor(this) : new Tqe_Editor(this);
    e->SetBounds(kRanges[i].x, kRanges[i].y, kRanges[i].width, 16);
    e->SetFontColor(0xF800);
    e->SetMaxLength(kRanges[i].limit);
    e->CaretPicture = UiPictures().IndexOfPicture("crt002");
    e->Visible = 0;
    RangeEditors[i] = e;
  }
  for (int row = 1; row <= 5; ++row) {
    auto* add = PlacePictured(new Tqe_AddButton(this), 545, 148 + 50 * (row - 1), 17, 20, "ivt005");
    add->Tag = row;
    add->OnTag = [this](int tag) { OnAddPunishment(tag); };
    add->Visible = 0;
    AddButtons[static_cast<size_t>(row - 1)] = add;
  }
  Visible = 0;
  Enabled = 1;
}

TVor_FactionRule::~TVor_FactionRule() {
  if (Pop) {
    if (qe_MenuHandler) {
      if (qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
      qe_MenuHandler->RemoveWindow(Pop);
    }
    delete Pop;
  }
  if (Editor) FreeWindowLater(Editor);
  Editor = nullptr;
  if (qe_FactionRule == this) qe_FactionRule = nullptr;
}

void TVor_FactionRule::Open(const std::string& body) {
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  Leader = qe_FactionManager && qe_Role && qe_FactionManager->HasLeader(sect, qe_Role->ownId);
  Stored = body.substr(0, kBlockBytes);
  Stored.resize(kBlockBytes, '\0');
  LoadRuleLines();
  LoadPunishments();
  for (Tqe_Editor* e : RangeEditors) e->Editable = Leader ? 1 : 0;
  if (Leader && !Pop) {
    Pop = new TVor_PunishPop(this);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
  }
  First = 1;
  PunishmentView = false;
  RuleEditMode = false;
  ShowOrgWindowModal(this);
}

std::string TVor_FactionRule::StoredRule(int k) const {
  plat::ByteReader in(Stored);
  in.Seek(101 * static_cast<size_t>(k - 1));
  return in.ShortString(100);
}

std::string TVor_FactionRule::ChangedRules() const {
  plat::ByteWriter w;
  for (int k = 1; k <= 15; ++k) {
    const std::string& l1 = Line1[static_cast<size_t>(k)];
    const size_t skip = k < 10 ? 2 : 3;
    const std::string text = CutGbkText((l1.size() > skip ? l1.substr(skip) : std::string()) + Line2[static_cast<size_t>(k)], 100);
    if (text == StoredRule(k)) continue;
    w.U8(static_cast<uint8_t>(k)).U8(static_cast<uint8_t>(text.size())).Bytes(text);
  }
  return w.Take();
}

std::string TVor_FactionRule::PunishmentText(uint8_t item) {
  static const char* const kItems[3] = {"1.关监狱", "2.无法学习武功", "3.无法使用门频"};
  return item >= 1 && item <= 3 ? kItems[item - 1] : std::string();
}

void TVor_FactionRule::EditRow(int row) {
  const int k = First + row;
  if (!Leader || !RuleEditMode || k < 1 || k > 15) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (!Editor) Editor = new Tqe_EditOrgRule(1);
  const size_t i = static_cast<size_t>(k);
  Editor->Open(Line1[i] + Line2[i], [this, k](bool ok, const std::string& text) {
    if (!ok) return;
    const size_t dot = text.find('.');
    const std::string body = dot == std::string::npos ? text : text.substr(dot + 1);
    Tqe_OrgRuleForm::SplitRule(std::to_string(k) + "." + body, Line1[static_cast<size_t>(k)], Line2[static_cast<size_t>(k)]);
  }, this);
}

void TVor_FactionRule::Save() {
  if (PunishmentView) return SavePunishments();  // the window stays open
  if (Leader) {
    const std::string changed = ChangedRules();
    if (!changed.empty() && qe_MsgSender) {
      qe_MsgSender->SendQueued(std::string("\xA1\x02", 2) + changed);
      GameNotice("修定成功", 0);
    }
  }
}

void TVor_FactionRule::LoadRuleLines() {
  for (int k = 1; k <= 15; ++k)
    Tqe_OrgRuleForm::SplitRule(std::to_string(k) + "." + StoredRule(k), Line1[static_cast<size_t>(k)], Line2[static_cast<size_t>(k)]);
}

void TVor_FactionRule::Revert() {
  if (PunishmentView) LoadPunishments();
  else if (RuleEditMode) LoadRuleLines();
}

void TVor_FactionRule::ShowPreviousPage() {
  if (PunishmentView) {
    if (Leader) return;
    PunishmentView = false;
    First = 11;
    return;
  }
  First = First == 11 ? 6 : 1;
}

void TVor_FactionRule::ShowNextPage() {
  if (PunishmentView) return;
  if (First < 11) First += 5;
  else if (!Leader) PunishmentView = true;  // the member's punishment page follows rule 15
}

void TVor_FactionRule::LoadPunishments() {
  plat::ByteReader in(Stored);
  in.Seek(1515);
  for (int row = 1; row <= 5; ++row) {
    TSectPunishment& p = Punishments[static_cast<size_t>(row)];
    p.On = in.U8();
    p.Low = in.I32();
    p.High = in.I32();
    p.Item = in.U8();
    p.Minutes = in.U8();
    const int i = RangeIndex(row);
    if (i < 0) continue;
    RangeEditors[static_cast<size_t>(i)]->SetText(std::to_string(p.Low));
    RangeEditors[static_cast<size_t>(i) + 1]->SetText(std::to_string(p.High));
  }
}

void TVor_FactionRule::TogglePunishment(int row) {
  if (!Leader || row < 1 || row > 5) return;
  TSectPunishment& p = Punishments[static_cast<size_t>(row)];
  p.On = p.On ? 0 : 1;
  if (p.On) return;
  p.Item = 0;
  p.Minutes = 0;
  const int i = RangeIndex(row);
  if (i < 0) return;
  RangeEditors[static_cast<size_t>(i)]->SetText("0");
  RangeEditors[static_cast<size_t>(i) + 1]->SetText("0");
}

bool TVor_FactionRule::ValidatePunishments() {
  auto fail = [](Tqe_Editor* e, const char* notice) {
    if (e && qe_MenuHandler) qe_MenuHandler->SetFocus(e);
    GameNotice(notice, 0);
    return false;
  };
  auto on = [this](int row) { return Punishments[static_cast<size_t>(row)].On != 0; };
  auto text = [this](size_t i) { return SectrulesTrimBlanks(RangeEditors[i]->RawText); };
  int32_t v = 0;
  if (on(5))
    for (size_t i : {4u, 5u})
      if (!SignedValue(text(i), v)) return fail(RangeEditors[i], "善恶数值不对");
  if (on(1) && RangeValue(text(1)) > 250) return fail(RangeEditors[1], "PK值不能大于250");
  if (on(4) && RangeValue(text(3)) > 1000000) return fail(RangeEditors[3], "杀气数值不能大于1百万");
  if (on(5))
    for (size_t i : {4u, 5u})
      if (RangeValue(text(i)) < -1000 || RangeValue(text(i)) > 1000)
        return fail(RangeEditors[i], "善恶值范围在-1000与1000之间");
  for (int row : {1, 4, 5}) {
    if (!on(row)) continue;
    const size_t i = static_cast<size_t>(RangeIndex(row));
    if (text(i).empty()) return fail(RangeEditors[i], "处罚范围不能空白");
    if (text(i + 1).empty()) return fail(RangeEditors[i + 1], "处罚范围不能空白");
    if (RangeValue(text(i)) >= RangeValue(text(i + 1))) return fail(RangeEditors[i], "左边的范围数值不能大于或等于右边数值");
  }
  for (int row = 1; row <= 5; ++row)
    if (on(row) && Punishments[static_cast<size_t>(row)].Item == 0) return fail(nullptr, "请选择处罚的项目");
  return true;
}

void TVor_FactionRule::SavePunishments() {
  if (!Leader || !ValidatePunishments()) return;
  plat::ByteWriter body;
  for (int row = 1; row <= 5; ++row) {
    const TSectPunishment& p = Punishments[static_cast<size_t>(row)];
    if (!p.On) {
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\xA1\x04", 2) + static_cast<char>(row));
      continue;
    }
    const int i = RangeIndex(row);
    const int32_t low = i < 0 ? 0 : RangeValue(RangeEditors[static_cast<size_t>(i)]->RawText);
    const int32_t high = i < 0 ? 0 : RangeValue(RangeEditors[static_cast<size_t>(i) + 1]->RawText);
    body.U8(static_cast<uint8_t>(row)).U8(1).I32(low).I32(high).U8(p.Item).U8(p.Minutes);
  }
  const std::string records = body.Take();
  if (records.empty() || !qe_MsgSender) return;
  qe_MsgSender->SendQueued(std::string("\xA1\x03", 2) + records);
  GameNotice("设定处罚成功", 0);
}

void TVor_FactionRule::OnAddPunishment(int row) {
  if (!Leader || row < 1 || row > 5) return;
  if (!Punishments[static_cast<size_t>(row)].On) return GameNotice("请先勾选此处罚", 0);
  EditedRow = row;
  if (Pop) Pop->ShowAt(Left + 417, Top + 168 + 50 * (row - 1));
}

void TVor_FactionRule::ChoosePunishment(int index) {
  if (qe_MenuHandler && Pop && qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
  const uint8_t item = static_cast<uint8_t>(index == 1 ? 2 : index == 2 ? 3 : index);
  const std::string text = PunishmentText(item);
  if (text.size() < 2 || !qe_TextInputForm) return;
  const std::string prompt = "请输入处罚" + text.substr(2) + (item == 1 ? "(最长10分钟)" : "(最长120分钟)");
  qe_TextInputForm->AskNumber(prompt, 0, [item](bool ok, int minutes) {
    if (qe_FactionRule) qe_FactionRule->OnMinutesEntered(ok, minutes, item);
  });
}

void TVor_FactionRule::OnMinutesEntered(bool ok, int minutes, uint8_t item) {
  const int most = item == 1 ? 10 : 120;
  if (ok && EditedRow >= 1 && EditedRow <= 5 && minutes >= 1 && minutes <= most) {
    TSectPunishment& p = Punishments[static_cast<size_t>(EditedRow)];
    p.Item = item;
    p.Minutes = static_cast<uint8_t>(minutes);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
}

void TVor_FactionRule::MouseDown(uint8_t, int x, int y) {
  if (!PunishmentView) return;
  if (x < Left + 90 || x > Left + 106) return;
  for (int row = 1; row <= 5; ++row) {
    const int top = Top + 150 + 50 * (row - 1);
    if (y >= top && y <= top + 16) return TogglePunishment(row);
  }
}

void TVor_FactionRule::CloseWindow() {
  if (qe_FactionRule == this) qe_FactionRule = nullptr;
  DropWindowLater(this);
}

void TVor_FactionRule::DrawRangeFrames() {
  // The frames of the three ranges (PK, kill aura, good and evil): each end a frame with its right edge, a
  // "?" between the ends; and the item frame of each row.
  struct TRange {
    int Y, Width;  // the frame part's width (from the left of the picture)
    int LowX, MarkX, HighX;
  };
  static constexpr TRange kRanges[] = {{142, 30, 210, 257, 275}, {292, 62, 210, 289, 307}, {342, 46, 210, 272, 289}};
  const int frames = UiPictures().IndexOfPicture("market06");
  for (const TRange& r : kRanges) {
    for (const int x : {r.LowX, r.HighX}) {
      UiDrawPicturePart(frames, Left + x, Top + r.Y, plat::Rect{0, 0, r.Width, 31}, true);
      UiDrawPicturePart(frames, Left + x + r.Width, Top + r.Y, plat::Rect{150, 0, 166, 31}, true);
    }
    RuleText(Left + r.MarkX, Top + r.Y + 8, "?", 0x0841);
  }
  const int itemFrame = UiPictures().IndexOfPicture("yes003");
  for (int row = 1; row <= 5; ++row) UiDrawPicture(itemFrame, Left + 410, Top + 142 + 50 * (row - 1), true);
}

void TVor_FactionRule::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "myteam04" : "myteam03"), Left + 289, Top + 76, true);
  UiDrawPicture(UiPictures().IndexOfPicture("myteam05"), Left + 190, Top + 432, true);
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  const std::string title = qe_FactionManager ? qe_FactionManager->NameOf(sect) : std::string();
  RuleText(Left + 277 + (144 - 8 * static_cast<int>(title.size())) / 2, Top + 48, title, 0xFFFF, 144);
  if (PunishmentView) {
    RuleText(Left + 210, Top + 120, "处罚范围", 0xFFFF, 600, 0x0841);
    RuleText(Left + 410, Top + 120, "处罚项目", 0xFFFF, 600, 0x0841);
    RuleText(Left + 575, Top + 120, "处罚时间", 0xFFFF, 600, 0x0841);
    DrawRangeFrames();
    for (int row = 1; row <= 5; ++row) {
      const TSectPunishment& p = Punishments[static_cast<size_t>(row)];
      const int y = Top + 150 + 50 * (row - 1);
      UiDrawPicture(UiPictures().IndexOfPicture(p.On ? "ash010" : "ash009"), Left + 90, y, true);
      RuleText(Left + 115, y, SectConditionLabel(row), 0x0841);
      RuleText(Left + 420, y + 1, PunishmentText(p.Item), 0xFFE0, 150);
      RuleText(Left + 580, y + 1, std::to_string(p.Minutes) + "分", 0xF800, 100);
    }
    if (!Leader) {  // the member sees the ends as text
      static constexpr int kAt[6][2] = {{217, 150}, {282, 150}, {217, 300}, {314, 300}, {217, 350}, {296, 350}};
      for (size_t i = 0; i < 6; ++i)
        RuleText(Left + kAt[i][0], Top + kAt[i][1], RangeEditors[i]->RawText, 0xF800, 200);
    }
    return;
  }
  for (int j = 0; j < 5; ++j) {
    const size_t k = static_cast<size_t>(First + j);
    RuleText(200, 165 + 50 * j, Line1[k], 0x0841);
    if (!Line2[k].empty()) RuleText(200, 190 + 50 * j, std::string(k < 10 ? 2 : 3, ' ') + Line2[k], 0x0841);
  }
}

void TVor_FactionRule::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (auto* b : LeaderButtons)
    if (b) b->SetVisible(Leader);
  PreviousButton->SetVisible(PunishmentView ? !Leader : First != 1);
  NextButton->SetVisible(!PunishmentView && (First != 11 || !Leader));
  for (size_t r = 0; r < RowButtons.size(); ++r) {
    const std::string& line = Line1[static_cast<size_t>(First) + r];
    RowButtons[r]->Picture = UiPictures().IndexOfPicture(!line.empty() && line.back() == '.' ? "org015" : "org014");
    RowButtons[r]->SetVisible(Leader && RuleEditMode && !PunishmentView);
  }
  for (auto* e : RangeEditors) e->SetVisible(Leader && PunishmentView);
  for (auto* a : AddButtons) a->SetVisible(Leader && PunishmentView);
  UpdateChildren(manager);
}

void OpenSectRules(const std::string& body) {
  if (qe_FactionRule) return;
  qe_FactionRule = new TVor_FactionRule();
  qe_FactionRule->Open(body);
}

void FreeSectRulesWindow() {
  DropGlobalWindowLater(qe_FactionRule);
}
