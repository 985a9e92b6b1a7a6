#include "features/martial_study/Tmef_WuGonTrain.h"

#include <cstdio>

#include "core/qe_notice.h"
#include "features/martial_study/qe_martial_widgets.h"
#include "features/martial_study/qe_teaching.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vormemo.h"
#include "ui/qe_vorscroll.h"
#include "world/qe_manmanager.h"

Tmef_WuGonTrain* qe_WuGonTrain = nullptr;

namespace {

using namespace martial_study;

constexpr int kLeftX = 64, kRightX = 393, kWuGonTrainRowTop = 201, kWuGonTrainRowPitch = 21, kWuGonTrainRowHeight = 16;
constexpr int kLevelDialogMaximum = 0;
constexpr int kMaxLevel = 65535;

void TeachText(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), 0, x, y, back == 0, text, lineHeight, wrap, back, fore, 0);
}

std::string RowText(const std::string& name, int level) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return buf;
}

void SendLevels(const std::vector<std::pair<uint16_t, uint16_t>>& pairs) {
  if (!pairs.empty() && qe_MsgSender) qe_MsgSender->SendKind990C(TeachLevelBody(pairs));
}

}  // namespace

Tmef_WuGonTrain::Tmef_WuGonTrain() {
  SetBounds(25, 52, 750, 408);
  Picture = UiPictures().IndexOfPicture("teach01");
  Visible = 1;
  Enabled = 1;
  Memo = new TVor_Memo(this);
  Memo->SetBounds(312, 77, 260, 108);
  Memo->FontColor = 31;
  Memo->SetMaxLength(TTeachingData::kIntroductionBytes);
  Memo->Visible = 1;
  Memo->Enabled = 1;
  LeftBar = martial_study::MakeTeachingListBar(this, 329, 337, kRows);
  RightBar = martial_study::MakeTeachingListBar(this, 658, 665, kRows);
  LeftBar->SetLineCount(kBasicSkills);
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 685, 43, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ConfirmButton = PlacePictured(new Tqe_Button(this), 595, 60, 74, 30, "pad020");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 595, 110, 74, 30, "pad021");
  CancelButton->OnClick = [this] { Cancel(); };
  Tabs[0] = PlacePictured(new Tqe_TabButton(this), 58, 140, 88, 20, "teach08");
  Tabs[1] = PlacePictured(new Tqe_TabButton(this), 146, 140, 88, 20, "teach03");
  Tabs[0]->OnClick = [this] { SelectTab(1); };
  Tabs[1]->OnClick = [this] { SelectTab(2); };
  Tabs[0]->SetSelected(true);
  if (qe_Role)
    for (int i = 0; i < qe_Role->skillCount && i < static_cast<int>(qe_Role->skills.size()); ++i)
      ArtNames.push_back(KFManager ? KFManager->GetSkillName(qe_Role->skills[static_cast<size_t>(i)].skillId, 0)
                                   : std::string());
}

Tmef_WuGonTrain::~Tmef_WuGonTrain() {
  if (qe_WuGonTrain == this) qe_WuGonTrain = nullptr;
}

void Tmef_WuGonTrain::OpenWindow() {
  if (!qe_WuGonTrain) {
    qe_WuGonTrain = new Tmef_WuGonTrain();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WuGonTrain);
  }
  qe_WuGonTrain->Open();
}

void Tmef_WuGonTrain::Open() {
  TTeachingData& d = Teaching();
  if (d.Loaded) {
    if (!d.Introduction.empty()) {
      Memo->Lines.clear();
      std::string rest = d.Introduction;
      for (size_t at; (at = rest.find("\r\n")) != std::string::npos; rest.erase(0, at + 2))
        Memo->Lines.push_back(rest.substr(0, at));
      if (!rest.empty() || Memo->Lines.empty()) Memo->Lines.push_back(rest);
      Memo->CurrentLine = 0;
      Memo->LineText = Memo->Lines[0];
      Memo->LineLength = static_cast<int>(Memo->LineText.size());
    }
  } else if (qe_Role) {
    FirstFill(d, *qe_Role);
  }
  RightBar->SetLineCount(d.Count);
  if (qe_Role)
    for (const auto& pair : CapLevels(d, *qe_Role)) SendLevels({pair});
  MemoAtOpen = MemoText();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

std::string Tmef_WuGonTrain::MemoText() const {
  std::string text;
  for (const std::string& line : Memo->Lines) text += line + "\r\n";
  return text;
}

void Tmef_WuGonTrain::SelectTab(int tab) {
  Tab = tab;
  Tabs[0]->SetSelected(tab == 1);
  Tabs[1]->SetSelected(tab == 2);
  LeftBar->SetLineCount(tab == 1 ? kBasicSkills : static_cast<int32_t>(ArtNames.size()));
  LeftBar->ResetPosition();
}

std::string Tmef_WuGonTrain::BasicSkillRowText(int index) const {
  if (index < 0 || index >= kBasicSkills) return {};
  return RowText(BasicSkillNames[static_cast<size_t>(index)], qe_Role ? qe_Role->arts[static_cast<size_t>(index)].level : 0);
}

std::string Tmef_WuGonTrain::ArtRowText(int index) const {
  if (index < 0 || index >= static_cast<int>(ArtNames.size()) || !qe_Role) return {};
  return RowText(ArtNames[static_cast<size_t>(index)], qe_Role->skills[static_cast<size_t>(index)].level);
}

std::string Tmef_WuGonTrain::TeachRowText(int index) const {
  if (index < 0 || index >= TTeachingData::kEntries) return {};
  const TTeachingEntry& e = Teaching().Entries[static_cast<size_t>(index)];
  return RowText(e.Name, e.Level);
}

int Tmef_WuGonTrain::LeftRowAt(int x, int y) const {
  const int right = Tab == 1 ? 224 : 324;
  for (int r = 0; r < kRows; ++r) {
    const int top = Top + kWuGonTrainRowTop + kWuGonTrainRowPitch * r;
    if (x >= Left + kLeftX && x <= Left + right && y >= top && y < top + kWuGonTrainRowHeight) return r;
  }
  return -1;
}

int Tmef_WuGonTrain::RightRowAt(int x, int y) const {
  for (int r = 0; r < kRows; ++r) {
    const int top = Top + kWuGonTrainRowTop + kWuGonTrainRowPitch * r;
    if (x >= Left + kRightX && x <= Left + 653 && y >= top && y < top + kWuGonTrainRowHeight) return r;
  }
  return -1;
}

void Tmef_WuGonTrain::MouseDown(uint8_t shift, int x, int y) {
  (void)shift;
  if (Closed || !qe_Role) return;
  TTeachingData& d = Teaching();
  if (const int row = LeftRowAt(x, y); row >= 0) {
    const int index = row + LeftBar->TopLine;
    bool added = false;
    std::string refusal;
    if (Tab == 1) {
      refusal = AddBasicSkill(d, *qe_Role, index, added);
    } else if (index < static_cast<int>(ArtNames.size())) {
      refusal = AddArt(d, *qe_Role, KFManager, index, ArtNames[static_cast<size_t>(index)], added);
    }
    if (!refusal.empty()) GameNotice(refusal, 2);
    if (added) {
      RightBar->SetLineCount(d.Count);
      RightBar->ScrollToEnd();
      Saved = 0;
    }
    return;
  }
  if (const int row = RightRowAt(x, y); row >= 0) {
    const int entry = row + RightBar->TopLine;
    if (entry >= TTeachingData::kEntries) return;
    d.Entries[static_cast<size_t>(Selected)].Highlight = 0;
    Selected = entry;
    d.Entries[static_cast<size_t>(entry)].Highlight = 1;
    if (qe_TextInputForm)
      qe_TextInputForm->AskNumber("输入欲传授等级", kLevelDialogMaximum, [](bool ok, int level) {
        if (qe_WuGonTrain) qe_WuGonTrain->OnLevelEntered(ok, level);
      });
  }
}

void Tmef_WuGonTrain::OnLevelEntered(bool ok, int level) {
  // An empty field (-1) or a level the entry cannot hold counts as a cancel.
  if (!ok || level < 0 || level > kMaxLevel || !qe_Role) return;
  TTeachingData& d = Teaching();
  const std::string refusal = CheckTeachLevel(d, *qe_Role, Selected, level);
  if (!refusal.empty()) return GameNotice(refusal, 1);
  TTeachingEntry& e = d.Entries[static_cast<size_t>(Selected)];
  e.Level = static_cast<uint16_t>(level);
  e.Edited = 1;
}

void Tmef_WuGonTrain::Confirm() {
  TTeachingData& d = Teaching();
  const auto pairs = ConfirmEntries(d);
  if (!pairs.empty()) {
    SendLevels(pairs);
    GameNotice("你要传授的武功等级已经设定成功", 1);
  }
  const std::string text = MemoText();
  if (text != MemoAtOpen && text != d.Introduction) {
    if (qe_MsgSender) qe_MsgSender->SendKind990D(text.substr(0, text.size() - 2));
    d.Introduction = CutText(text, TTeachingData::kIntroductionBytes);
    MemoAtOpen = text;
  }
  Saved = 1;
}

void Tmef_WuGonTrain::Cancel() {
  TTeachingData& d = Teaching();
  RevertEntries(d);
  Saved = 1;
  RightBar->SetLineCount(d.Count);
  RightBar->ResetPosition();
}

void Tmef_WuGonTrain::Close() {
  if (Closed) return;
  Closed = true;
  if (!Saved) RevertEntries(Teaching());
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_WuGonTrain == this) qe_WuGonTrain = nullptr;
  FreeWindowLater(this);
}

void Tmef_WuGonTrain::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("teach02"), Left + 76, Top + 65, true);
  if (IsSimplifiedMode(false)) UiDrawPicture(UiPictures().IndexOfPicture("teach02s"), Left + 83, Top + 70, true);
  const int sect = qe_Role ? qe_Role->GetSectId() : 0;
  const std::string sectName = sect != 0 && qe_Mans ? qe_Mans->GetFactionName(sect) : std::string("无");
  TeachText(Left + 140, Top + 75, sectName, 30, 90, 0, 21);
  UiDrawPicture(UiPictures().IndexOfPicture("teach04"), Left + 300, Top + 65, true);
  UiDrawPicture(UiPictures().IndexOfPicture("teach07"), Left + 55, Top + 160, true);
  UiDrawPicture(UiPictures().IndexOfPicture("teach07"), Left + 383, Top + 160, true);
  TeachText(Left + 300, Top + 50, "自我介绍", 20, 80, 0, 0xFFE0);
  TeachText(Left + 64, Top + 170, "武功一览", 20, 80, 0, 0xFFE0);
  TeachText(Left + 282, Top + 170, "等级", 20, 80, 0, 0xFFE0);
  TeachText(Left + 393, Top + 170, "徒弟可学武功", 20, 100, 0, 0xFFE0);
  TeachText(Left + 578, Top + 170, "可学级数", 20, 80, 0, 0xFFE0);
}

void Tmef_WuGonTrain::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int mx = manager.MouseX, my = manager.MouseY;
  auto row = [&](int x, int right, int r, const std::string& text, bool highlight) {
    const int top = Top + kWuGonTrainRowTop + kWuGonTrainRowPitch * r;
    const bool over = mx >= Left + x && mx <= Left + right && my >= top && my < top + kWuGonTrainRowHeight;
    if (over || highlight) TeachText(Left + x, top, text, 20, 256, 0xF800, 0xFFE0);
    else TeachText(Left + x, top, text, 20, 256, 0, 0xFFFF);
  };
  const int leftLines = Tab == 1 ? kBasicSkills : static_cast<int>(ArtNames.size());
  for (int r = 0; r < kRows && r + LeftBar->TopLine < leftLines; ++r) {
    const int i = r + LeftBar->TopLine;
    row(kLeftX, 324, r, Tab == 1 ? BasicSkillRowText(i) : ArtRowText(i), false);
  }
  const TTeachingData& d = Teaching();
  for (int r = 0; r < kRows && r + RightBar->TopLine < d.Count; ++r) {
    const int i = r + RightBar->TopLine;
    row(kRightX, 653, r, TeachRowText(i), d.Entries[static_cast<size_t>(i)].Highlight != 0);
  }
  if (ScreenRect().Contains(mx, my)) manager.SetHover(this);
  UpdateChildren(manager);
}
