#include "features/org/qe_sectstatus.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/org/qe_orgfeature.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"

TVor_MyFactionMember* qe_MyFactionMember = nullptr;

namespace {

void SectstatusNotice(const std::string& text) { GameNotice(text, 0); }
bool SectstatusInRect(int x, int y, int left, int top, int right, int bottom) { return x >= left && x <= right && y >= top && y <= bottom; }

std::string PadTo(std::string s, size_t n) {
  if (s.size() < n) s.append(n - s.size(), ' ');
  return s;
}
std::string Bytes(const std::string& line, size_t from, size_t n) { return from < line.size() ? line.substr(from, n) : std::string(); }

void SectstatusDraw(int x, int y, const std::string& text, uint16_t colour, uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, back == 0, text, 20, 640, back, colour, 0);
}

int16_t OwnSect() { return qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0; }
Tqe_Faction* OwnSectRecord() {
  return qe_FactionManager ? qe_FactionManager->Get(qe_FactionManager->IndexOfId(OwnSect())) : nullptr;
}
const Tqe_Player* PlayerNamed(const std::string& name) {
  return qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name)) : nullptr;
}
std::string PlayerNameOf(int32_t id) {
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id)) : nullptr;
  return p ? p->GetName() : std::string();
}

// A value of the status views at its place in the window.
struct TValue {
  int X, Y;
  std::string Text;
};

// The sect feature families in the status block's order, with their places in mode 2.
struct TFeaturePlace {
  const char* Name;
  int X, Y;
};
constexpr TFeaturePlace kFeatures[10] = {{"毒", 220, 263}, {"医", 220, 283},  {"刀", 220, 303},  {"剑", 220, 323},
                                         {"拳掌", 220, 343}, {"鞭", 290, 263}, {"棍", 290, 283}, {"刺术", 290, 303},
                                         {"暗器", 290, 323}, {"枪", 290, 343}};

TVor_ScrollBar* MakeBar(Tqe_GrBasic* owner, int x, int y, int height, int rows) {
  auto* bar = new TVor_ScrollBar(owner);
  bar->SetBounds(x, y, 25, height);
  bar->SetUpButtonPicture("scr001");
  bar->SetUpButtonBounds(static_cast<uint16_t>(x), static_cast<uint16_t>(y), 25, 20);
  bar->SetDownButtonPicture("scr002");
  bar->SetDownButtonBounds(static_cast<uint16_t>(x), static_cast<uint16_t>(y + height - 20), 25, 20);
  bar->SetThumbBounds(x, y + 23, 25, 20);
  bar->SetThumbPicture("scr003");
  bar->SetTrackPicture("");
  bar->SetBackPicture("vscrBG1");
  bar->PixelsPerLine = 20;
  bar->PageLines = rows;
  return bar;
}

}  // namespace

TVor_MyFactionMember::TVor_MyFactionMember(int mode) : Mode(mode == 1 ? 1 : 2) {
  SetBounds(25, 80, 750, 408);
  Picture = UiPictures().IndexOfPicture("teach01");
  PlacePictured(new Tqe_Button(this), 702, 25, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  if (Mode == 1) {
    PlacePictured(new Tqe_Button(this), 628, 60, 56, 30, "Buy002")->OnClick = [this] { SaveDuties(); };
    PlacePictured(new Tqe_Button(this), 628, 100, 56, 30, "Buy003")->OnClick = [this] { RevertDuties(); };
    DutyBar = MakeBar(this, 345, 162, 206, kDutyRows);
    ListBar = MakeBar(this, 655, 162, 206, kMemberRows);
  } else {
    ListBar = MakeBar(this, 655, 63, 358, kStatusRows);
  }
  Visible = 0;
  Enabled = 1;
}

TVor_MyFactionMember::~TVor_MyFactionMember() {
  if (qe_MyFactionMember == this) qe_MyFactionMember = nullptr;
}

void TVor_MyFactionMember::Open(const std::string& body) {
  // The status block is read with what is missing read as 0, on purpose: the body is read from a copy padded
  // with zeros to the whole block, its duty names and every member record it has begun.
  const size_t listAt = kStatusBytes + 8 * kDutyNameBytes + 2;
  const size_t present = body.size() > listAt ? (body.size() - listAt + kMemberBytes - 1) / kMemberBytes : 0;
  std::string padded = body;
  padded.resize(std::max(body.size(), listAt + kMemberBytes * present), '\0');
  TMsgBody in(padded, 4);
  TSectStatus& s = Status;
  s.Leader = in.ShortString(16);
  s.Founder = in.ShortString(16);
  in.Seek(40);
  s.Name = in.ShortString(8);
  s.Money = in.U32();
  s.Expenditure = in.U32();
  s.PaymentDate = in.U32();
  s.FoundingDate = in.U32();
  s.Members = in.U16();
  s.Points = in.U8();
  s.SkillTotal = in.U8();
  s.SkillCount = in.U32();
  for (size_t i = 0; i < 10; ++i) s.Features[i] = in.I16();
  in.Seek(94);
  s.RecallVotes = in.U16();
  s.MergerVotes = in.U16();
  in.Seek(100);
  s.MergerState = in.U16();
  in.Seek(kStatusBytes);
  for (size_t i = 0; i < 8; ++i) DutyNames[i] = in.ShortString(16);
  // The member count is bounded by the records present (a record cut short reads its missing bytes as 0).
  const size_t count = std::min<size_t>(in.U16(), present);
  Members.clear();
  for (size_t k = 0; k < count; ++k) {
    std::string name = in.ShortString(16), title = in.ShortString(8);
    Members.push_back({std::move(name), std::move(title), in.U8()});
  }
  DutyLines.clear();
  for (size_t i = 0; i < 8; ++i) {
    const std::string head = i % 2 == 0 ? PadTo(SectDutyCaption(static_cast<int>(i / 2 + 1)), 12) : std::string(12, ' ');
    DutyLines.push_back(head + PadTo(DutyNames[i], 16));
  }
  MemberLines.clear();
  for (const TSectMember& m : Members) MemberLines.push_back(PadTo(m.Name, 16) + m.Title + (m.Formal == 0 ? "(见习生)" : ""));
  Lines.clear();
  if (Mode == 2) {
    Lines.push_back("    指令    负责人员");
    Lines.insert(Lines.end(), DutyLines.begin(), DutyLines.end());
    Lines.push_back(std::string(10, ' ') + "门派人员清单");
    Lines.insert(Lines.end(), MemberLines.begin(), MemberLines.end());
    ListBar->SetLineCount(static_cast<int32_t>(Lines.size()));
  } else {
    DutyBar->SetLineCount(static_cast<int32_t>(DutyLines.size()));
    ListBar->SetLineCount(static_cast<int32_t>(MemberLines.size()));
    LoadDuties();
  }
  PaymentText = FormatGameDate(s.PaymentDate);
  if (Mode == 1) {
    const size_t year = PaymentText.find("年");
    if (year != std::string::npos) PaymentText = PaymentText.substr(year + std::string("年").size());
  }
  FoundingText = FormatGameDate(s.FoundingDate);
  for (size_t i = 0; i < 10; ++i) Signs[i] = s.Features[i] >= 0 ? "+" : "";
  ShowOrgWindowModal(this);
}

void TVor_MyFactionMember::LoadDuties() {
  const Tqe_Faction* f = OwnSectRecord();
  Holders = f ? f->posts : std::array<int32_t, 8>{};
}

void TVor_MyFactionMember::CloseWindow() {
  if (qe_MyFactionMember == this) qe_MyFactionMember = nullptr;
  DropWindowLater(this);
}

void TVor_MyFactionMember::SaveDuties() {
  if (Tqe_Faction* f = OwnSectRecord()) f->posts = Holders;
  plat::ByteWriter w;
  for (int32_t id : Holders) w.I32(id);
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\xA1\x07", 2) + w.Take());
  SectstatusNotice("权责分配设定完成");
  CloseWindow();
}

void TVor_MyFactionMember::RevertDuties() {
  LoadDuties();
  // The lines follow the reloaded holders: a holder out of sight keeps the name the server gave his slot.
  for (size_t i = 0; i < 8; ++i) {
    std::string name;
    if (Holders[i] != 0) {
      name = PlayerNameOf(Holders[i]);
      if (name.empty()) name = DutyNames[i];
    }
    DutyLines[i] = Bytes(DutyLines[i], 0, 12) + PadTo(name, 16);
  }
}

void TVor_MyFactionMember::EditSlot(int slot) {
  if (slot < 0 || slot >= 8) return;
  EditedSlot = slot;
  std::vector<std::string> formal;
  for (const TSectMember& m : Members)
    if (m.Formal == 1) formal.push_back(m.Name);
  TVor_TextInputForm* dialog =
      AskNameWithSuggestions(std::move(formal), "请输入指令「" + SectDutyCaption(slot / 2 + 1) + "」的负责人员(清除此栏位请输入空白)",
                             [](bool ok, const std::string* text) {
                               if (qe_MyFactionMember) qe_MyFactionMember->OnHolderEntered(ok, text ? *text : std::string());
                             });
  const std::string held = StripBlanksAndSymbols(Bytes(DutyLines[static_cast<size_t>(slot)], 12, 16));
  if (dialog && !held.empty()) dialog->Editor->SetText(held);
}

TVor_TextInputForm* AskNameWithSuggestions(std::vector<std::string> names, const std::string& prompt, TVorTextEvent handler) {
  if (qe_VorTextInputForm) return nullptr;
  qe_VorTextInputForm = new TVor_TextInputForm(0);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
  TVor_TextInputForm& dialog = *qe_VorTextInputForm;
  dialog.Suggestions = std::move(names);
  if (dialog.Pop) dialog.Pop->SetItemCount(static_cast<int>(dialog.Suggestions.size()));
  dialog.AskText(prompt, std::move(handler));
  return &dialog;
}

bool TVor_MyFactionMember::IsOtherHolder(int32_t id) const {
  if (EditedSlot < 0 || EditedSlot >= 8) return false;
  return Holders[static_cast<size_t>(EditedSlot ^ 1)] == id;
}

bool TVor_MyFactionMember::HoldsThree(int32_t id) const { return std::count(Holders.begin(), Holders.end(), id) >= 3; }

bool TVor_MyFactionMember::IsApprentice(int32_t id) const {
  for (const TSectMember& m : Members) {
    if (m.Formal != 0) continue;
    const Tqe_Player* p = PlayerNamed(m.Name);
    if (p && p->id == id) return true;
  }
  return false;
}

void TVor_MyFactionMember::OnHolderEntered(bool ok, const std::string& name) {
  if (!ok || EditedSlot < 0 || EditedSlot >= 8) return;
  const auto slot = static_cast<size_t>(EditedSlot);
  if (name.empty()) {
    DutyLines[slot] = Bytes(DutyLines[slot], 0, 12) + std::string(16, ' ');
    Holders[slot] = 0;
    return;
  }
  const Tqe_Player* p = PlayerNamed(name);
  if (!p) return SectstatusNotice("此人不在线上");
  if (IsOtherHolder(p->id)) return SectstatusNotice("同一指令不能同一个人");
  if (HoldsThree(p->id)) return SectstatusNotice("一人最多只能有三项指令");
  if (IsApprentice(p->id)) return SectstatusNotice("不能设定见习生");
  DutyLines[slot] = Bytes(DutyLines[slot], 0, 12) + name;
  Holders[slot] = p->id;
}

int TVor_MyFactionMember::TopOf(const TVor_ScrollBar* bar) const { return bar ? bar->TopLine : 0; }

int TVor_MyFactionMember::DutyRowAt(int x, int y) const {
  if (Mode != 1) return -1;
  for (int r = 0; r < kDutyRows; ++r) {
    const int line = TopOf(DutyBar) + r;
    if (line >= static_cast<int>(DutyLines.size())) break;
    if (SectstatusInRect(x, y, Left + 171, Top + 190 + 20 * r, Left + 299, Top + 206 + 20 * r)) return line;
  }
  return -1;
}

int TVor_MyFactionMember::MemberRowAt(int x, int y) const {
  if (Mode != 1) return -1;
  for (int r = 0; r < kMemberRows; ++r) {
    const int line = TopOf(ListBar) + r;
    if (line >= static_cast<int>(MemberLines.size())) break;
    if (SectstatusInRect(x, y, Left + 390, Top + 190 + 20 * r, Left + 518, Top + 206 + 20 * r)) return line;
  }
  return -1;
}

int TVor_MyFactionMember::StatusRowAt(int x, int y) const {
  if (Mode != 2) return -1;
  for (int r = 0; r < kStatusRows; ++r) {
    const int line = TopOf(ListBar) + r;
    if (line >= static_cast<int>(Lines.size())) break;
    if (SectstatusInRect(x, y, Left + 390, Top + 87 + 20 * r, Left + 600, Top + 103 + 20 * r)) return line;
  }
  return -1;
}

void TVor_MyFactionMember::ChooseTalkTarget(const std::string& name) {
  const Tqe_Player* p = PlayerNamed(StripBlanksAndSymbols(name));
  if (!p) return SectstatusNotice("此人不在线上");
  if (qe_ControlForm) qe_ControlForm->SetTalkTarget(p->id);
  CloseWindow();
}

void TVor_MyFactionMember::MouseDown(uint8_t, int x, int y) {
  if (Mode == 1) {
    if (const int slot = DutyRowAt(x, y); slot >= 0) return EditSlot(slot);
    if (const int row = MemberRowAt(x, y); row >= 0) return ChooseTalkTarget(Bytes(MemberLines[static_cast<size_t>(row)], 0, 16));
    return;
  }
  const int line = StatusRowAt(x, y);
  if (line <= 0 || line == 9) return;  // the two headings
  const std::string& text = Lines[static_cast<size_t>(line)];
  ChooseTalkTarget(line < 9 ? Bytes(text, 12, 16) : Bytes(text, 0, 16));
}

void TVor_MyFactionMember::DrawDutyView() {
  const int frames = UiPictures().IndexOfPicture("myteam06");
  const int board = UiPictures().IndexOfPicture("teach07");
  UiDrawPicture(board, Left + 66, Top + 154, true);
  UiDrawPicture(board, Left + 376, Top + 154, true);
  struct TFrame {
    int Row, X;
    plat::Rect Part;
  };
  static const TFrame kFrames[] = {
      {50, 66, {0, 0, 160, 24}},    {75, 66, {0, 0, 160, 24}},    {100, 66, {0, 0, 160, 24}},
      {125, 66, {0, 0, 160, 24}},   {50, 226, {100, 0, 176, 24}}, {75, 226, {100, 0, 176, 24}},
      {100, 226, {100, 0, 176, 24}}, {125, 226, {100, 0, 176, 24}}, {50, 320, {0, 0, 70, 24}},
      {50, 390, {20, 0, 160, 24}},  {50, 530, {100, 0, 120, 24}}, {50, 550, {100, 0, 176, 24}},
      {75, 320, {0, 0, 70, 24}},    {75, 390, {20, 0, 160, 24}},  {75, 530, {100, 0, 120, 24}},
      {75, 550, {100, 0, 176, 24}}, {100, 320, {0, 0, 120, 24}},  {100, 440, {152, 0, 176, 24}},
      {100, 465, {0, 0, 70, 24}},   {100, 535, {53, 0, 120, 24}}, {100, 602, {152, 0, 176, 24}},
      {125, 320, {0, 0, 120, 24}},  {125, 440, {144, 0, 176, 24}}, {125, 474, {0, 0, 120, 24}},
      {125, 594, {144, 0, 176, 24}},
  };
  for (const TFrame& f : kFrames) UiDrawPicturePart(frames, Left + f.X, Top + f.Row, f.Part, false);
  struct TText {
    int X, Y;
    const char* Text;
  };
  static const TText kLabels[] = {{77, 55, "门派名称"},    {77, 80, "门派掌门"},       {77, 105, "门派金钱"},
                                  {77, 130, "门派支出"},   {331, 55, "门派付款日"},     {331, 80, "未分配门派点数"},
                                  {331, 105, "技能次数"},  {475, 105, "技能值累计"},    {331, 130, "门派人数"},
                                  {485, 130, "罢免票数"},  {91, 164, "指令"},          {203, 164, "负责人员"},
                                  {460, 164, "门派人员清单"}};
  for (const TText& t : kLabels) SectstatusDraw(Left + t.X, Top + t.Y, t.Text, 0xFFE0);
  const TSectStatus& s = Status;
  const TValue values[] = {
      {165, 55, s.Name},
      {165, 80, s.Leader},
      {165, 105, std::to_string(s.Money)},
      {165, 130, std::to_string(s.Expenditure)},
      {470, 55, PaymentText},
      {470, 80, std::to_string(s.Points)},
      {419, 105, std::to_string(s.SkillCount)},
      {582, 105, std::to_string(s.SkillTotal)},
      {419, 130, std::to_string(s.Members)},
      {574, 130, std::to_string(s.RecallVotes)},
  };
  for (const TValue& v : values) SectstatusDraw(Left + v.X, Top + v.Y, v.Text, 0xFFFF);
}

void TVor_MyFactionMember::DrawStatusView() {
  const int frames = UiPictures().IndexOfPicture("myteam06");
  const int board = UiPictures().IndexOfPicture("teach07");
  const int features = UiPictures().IndexOfPicture("amuse22");
  UiDrawPicturePart(board, Left + 376, Top + 55, {0, 0, 306, 170}, true);
  UiDrawPicturePart(board, Left + 376, Top + 225, {0, 70, 306, 208}, true);
  UiDrawPicturePart(frames, Left + 55, Top + 40, {88, 0, 160, 24}, true);
  UiDrawPicturePart(frames, Left + 127, Top + 40, {130, 0, 176, 24}, true);
  SectstatusDraw(Left + 67, Top + 45, "门派基本状况", 0xFFE0);
  struct TText {
    int X, Y;
    const char* Text;
  };
  static const TText kLabels[] = {{55, 68, "门派名称_"},   {55, 86, "开山祖师_"},    {55, 105, "门派掌门_"},
                                  {224, 105, "并派票数："}, {55, 125, "门派金钱_"},   {224, 125, "门派支出_"},
                                  {55, 145, "门派人数_"},  {224, 145, "罢免票数_"},  {55, 165, "门派付款日_"},
                                  {55, 185, "创派日期_"},  {55, 235, "未分配门派点数_"}, {55, 255, "技能值累计_"},
                                  {55, 275, "技能次数_"}};
  for (const TText& t : kLabels) SectstatusDraw(Left + t.X, Top + t.Y, t.Text, 0x07FF);
  UiDrawPicturePart(frames, Left + 55, Top + 205, {88, 0, 176, 24}, true);
  SectstatusDraw(Left + 67, Top + 210, "门派特色", 0xFFE0);
  UiDrawPicturePart(features, Left + 210, Top + 256, {0, 0, 150, 108}, true);
  UiDrawPicturePart(features, Left + 360, Top + 256, {250, 0, 260, 108}, true);
  for (size_t i = 0; i < 10; ++i)
    SectstatusDraw(Left + kFeatures[i].X, Top + kFeatures[i].Y,
         std::string(kFeatures[i].Name) + Signs[i] + std::to_string(Status.Features[i]), 0xF81F);
  const TSectStatus& s = Status;
  const TValue values[] = {
      {135, 68, s.Name},
      {135, 86, s.Founder},
      {135, 105, s.Leader},
      {304, 105, std::to_string(s.MergerVotes)},
      {135, 125, std::to_string(s.Money)},
      {304, 125, std::to_string(s.Expenditure)},
      {135, 145, std::to_string(s.Members)},
      {304, 145, std::to_string(s.RecallVotes)},
      {151, 165, PaymentText},
      {151, 185, FoundingText},
      {183, 235, std::to_string(s.Points)},
      {151, 255, std::to_string(s.SkillTotal)},
      {135, 275, std::to_string(s.SkillCount)},
  };
  for (const TValue& v : values) SectstatusDraw(Left + v.X, Top + v.Y, v.Text, 0xFFFF);
}

void TVor_MyFactionMember::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : -1, my = qe_MenuHandler ? qe_MenuHandler->MouseY : -1;
  if (Mode == 1) {
    DrawDutyView();
    const int hotDuty = DutyRowAt(mx, my), hotMember = MemberRowAt(mx, my);
    for (int r = 0; r < kDutyRows; ++r) {
      const int line = TopOf(DutyBar) + r;
      if (line >= static_cast<int>(DutyLines.size())) break;
      const std::string& text = DutyLines[static_cast<size_t>(line)];
      const bool hot = line == hotDuty;
      SectstatusDraw(Left + 75, Top + 190 + 20 * r, Bytes(text, 0, 12), hot ? 0xF800 : 0x07FF, hot ? 0x07E0 : 0);
      SectstatusDraw(Left + 171, Top + 190 + 20 * r, Bytes(text, 12, 16), hot ? 0xF800 : 0xFFFF, hot ? 0x07E0 : 0);
    }
    for (int r = 0; r < kMemberRows; ++r) {
      const int line = TopOf(ListBar) + r;
      if (line >= static_cast<int>(MemberLines.size())) break;
      const bool hot = line == hotMember;
      SectstatusDraw(Left + 390, Top + 190 + 20 * r, MemberLines[static_cast<size_t>(line)], hot ? 0xF800 : 0xFFFF, hot ? 0x07E0 : 0);
    }
    return;
  }
  DrawStatusView();
  const int hot = StatusRowAt(mx, my);
  for (int r = 0; r < kStatusRows; ++r) {
    const int line = TopOf(ListBar) + r;
    if (line >= static_cast<int>(Lines.size())) break;
    const bool lit = line == hot && line != 0 && line != 9;
    const uint16_t colour = lit ? 0xF800 : line <= 8 ? 0xFFE0 : 0xFFFF;
    SectstatusDraw(Left + 390, Top + 87 + 20 * r, Lines[static_cast<size_t>(line)], colour, lit ? 0x07E0 : 0);
  }
}

void TVor_MyFactionMember::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenSectStatus(const std::string& body) {
  if (qe_MyFactionMember) return;
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  const bool leader = qe_FactionManager && qe_Role && qe_FactionManager->HasLeader(sect, qe_Role->ownId);
  qe_MyFactionMember = new TVor_MyFactionMember(leader && OrgState().SectTab == 1 ? 1 : 2);
  qe_MyFactionMember->Open(body);
}

void FreeSectStatusWindow() { DropGlobalWindowLater(qe_MyFactionMember); }
