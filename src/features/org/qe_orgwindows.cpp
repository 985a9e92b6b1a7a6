#include "features/org/qe_orgwindows.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/org/qe_orgfeature.h"
#include "features/social/Zu_TextInput.h"
#include "features/social/qe_socialform.h"
#include "features/sea/qe_seahq.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_org.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vormemo.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

Tqe_AskJoinOrgForm* qe_AskJoinOrgForm = nullptr;
Tqe_OrgManOnLine* qe_OrgManOnLine = nullptr;
Tqe_ViewOrgRankForm* qe_ViewOrgRankForm = nullptr;
Tqe_OrgRuleForm* qe_OrgRuleForm = nullptr;
TSov_ExpelGang* qe_ExpelGang = nullptr;
Tqe_OrgRankForm* qe_OrgRankForm = nullptr;
Tzu_AirLightList* qe_OrgMemberForm = nullptr;
TVor_OrgsNews* qe_OrgsNews = nullptr;

namespace {

void OrgwindowsNotice(const std::string& text) { GameNotice(text, 0); }
void OrgwindowsSend(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}
const std::string kRankViewDone("\x24\x05\x01", 3);

void Draw(int x, int y, const std::string& text, uint16_t colour, int wrap, uint16_t back = 0, int lineHeight = 20) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, back == 0, text, lineHeight, wrap, back, colour, 0);
}

// Reads the entries of a server list with the message body reader until the body (or `most` entries) ends; an
// entry cut short ends the list with one warning line, and the entries before it are kept.
template <class F>
void ReadListEntries(TMsgBody& in, const char* cutWarning, F&& readOne, int most = 0x7FFFFFFF) {
  for (int i = 0; i < most && !in.AtEnd(); ++i) {
    try {
      readOne(in);
    } catch (const TNetRangeError&) {
      WriteWarningLog(cutWarning);
      return;
    }
  }
}

// A length-byte text of a fixed block padded with zeros (a stored copy, never short).
std::string ShortStringAt(const std::string& block, size_t offset, size_t capacity) {
  plat::ByteReader in(block);
  in.Seek(offset);
  return in.ShortString(capacity);
}

bool IsBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
std::string Trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlankByte(s[b])) ++b;
  while (e > b && IsBlankByte(s[e - 1])) --e;
  return s.substr(b, e - b);
}

int32_t OrgwindowsOwnId() { return qe_Role ? qe_Role->ownId : 0; }
int OwnRank() { return qe_OrgManager ? qe_OrgManager->GetOwnRank() : -1; }

}  // namespace

void ShowOrgWindowModal(Tqe_GrBasic* w) {
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(w);
    qe_MenuHandler->SetWindowVisible(w, true);
    qe_MenuHandler->SetFocus(w);
    qe_MenuHandler->SetModal(true, w);
  } else {
    w->SetVisible(true);
  }
}

// ------------------------------------------------------------------------------------- invitation (84)

Tqe_AskJoinOrgForm::Tqe_AskJoinOrgForm() {
  SetBounds(109, 49, 610, 450);
  Picture = UiPictures().IndexOfPicture("org017");
  PlacePictured(new Tqe_Button(this), 229, 383, 59, 28, "org018")->OnClick = [this] { Answer(true); };
  PlacePictured(new Tqe_Button(this), 330, 383, 59, 28, "org019")->OnClick = [this] { Answer(false); };
  PlacePictured(new Tqe_Button(this), 556, 286, 12, 12, "org020")->OnClick = [this] { Rule = std::max(1, Rule - 1); };
  PlacePictured(new Tqe_Button(this), 556, 320, 12, 12, "org021")->OnClick = [this] { Rule = std::min(15, Rule + 1); };
  Visible = 0;
  Enabled = 1;
}

void Tqe_AskJoinOrgForm::Open(int32_t inviterId, const std::string& inviterName, const std::string& block) {
  InviterId = inviterId;
  InviterName = inviterName;
  // The invitation's block is kept at its fixed size: a shorter body reads as zeros past its end, on purpose.
  Block = block.substr(0, kBlockBytes);
  Block.resize(kBlockBytes, '\0');
  Rule = 1;
  ShowOrgWindowModal(this);
}

void Tqe_AskJoinOrgForm::Answer(bool ok) {
  const int32_t inviter = InviterId;
  DropGlobalWindowLater(qe_AskJoinOrgForm);
  if (qe_OrgManager) qe_OrgManager->AnswerInvitation(ok, inviter);
}

std::string Tqe_AskJoinOrgForm::OrgName() const { return ShortStringAt(Block, 0, 20); }
std::string Tqe_AskJoinOrgForm::MemberName(int k) const { return ShortStringAt(Block, 21 + 17 * static_cast<size_t>(k), 16); }
std::string Tqe_AskJoinOrgForm::RuleText(int r) const { return ShortStringAt(Block, 292 + 101 * static_cast<size_t>(r - 1), 100); }

void Tqe_AskJoinOrgForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const std::string name = Trim(OrgName());
  Draw(Left + 237 + (144 - 8 * static_cast<int>(name.size())) / 2, Top + 38, name, 0xFFFF, 144);
  Draw(229, 145, MemberName(0), 0xFFFF, 114);
  static constexpr int kRows[7] = {163, 181, 201, 221, 241, 261, 281};
  for (int k = 1; k <= 14; ++k) Draw((k % 2) == 1 ? 229 : 365, kRows[(k - 1) / 2], MemberName(k), 0xFFFF, 114);
  plat::ByteReader in(Block);
  in.Seek(276);
  const uint32_t n1 = in.U32(), n3 = in.U32();
  const int64_t n2 = in.I64();
  const std::string t1 = std::to_string(n1), t2 = std::to_string(n2), t3 = std::to_string(n3);
  Draw(652 - 8 * static_cast<int>(t1.size()), 143, t1, 0xFFFF, 114);
  Draw(652 - 8 * static_cast<int>(t2.size()), 162, t2, 0xFFFF, 114);
  Draw(652 - 8 * static_cast<int>(t3.size()), 181, t3, 0xFFFF, 114);
  Draw(165, 335, std::to_string(Rule) + "." + RuleText(Rule), 0xFFFF, 500);
  Draw((620 - static_cast<int>(InviterName.size())) / 2, 395, InviterName + "邀请是否愿意加入组织？", 0xFFFF, 500);
}

void Tqe_AskJoinOrgForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenJoinInvitation(int32_t inviterId, const std::string& block) {
  if (qe_AskJoinOrgForm) return;  // a second invitation while one is open is dropped
  std::string name;
  if (qe_PlayerManager)
    if (const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(inviterId))) name = p->GetName();
  qe_AskJoinOrgForm = new Tqe_AskJoinOrgForm();
  qe_AskJoinOrgForm->Open(inviterId, name, block);
}

// ------------------------------------------------------------------------------------- online members (92)

Tqe_OrgManOnLine::Tqe_OrgManOnLine() {
  SetBounds(230, 65, 469, 370);
  Picture = UiPictures().IndexOfPicture("org031");
  PrevButton = PlacePictured(new Tqe_Button(this), 200, 300, 36, 20, "org032");
  PrevButton->OnClick = [this] { Turn(-1); };
  NextButton = PlacePictured(new Tqe_Button(this), 240, 300, 36, 20, "org033");
  NextButton->OnClick = [this] { Turn(1); };
  PlacePictured(new Tqe_Button(this), 425, 28, 16, 16, "cls002")->OnClick = [] { DropGlobalWindowLater(qe_OrgManOnLine); };
  Visible = 0;
  Enabled = 1;
}

void Tqe_OrgManOnLine::Open(const std::string& body) {
  Names.clear();
  Ranks.clear();
  Titles.clear();
  TMsgBody in(body);
  ReadListEntries(in, "kind 92: a member record cut short, the rest ignored", [this](TMsgBody& e) {
    std::string name = e.Text8();
    const uint8_t rank = e.U8();
    std::string title = e.Text8();
    Names.push_back(std::move(name));
    Ranks.push_back(std::to_string(rank));
    Titles.push_back(std::move(title));
  });
  const int count = static_cast<int>(Names.size());
  FirstRow = 0;
  LastRow = std::min(count, 9) - 1;
  PageCount = count / 9 + (count % 9 ? 1 : 0);
  Page = 0;
  ShowOrgWindowModal(this);
  PrevButton->SetVisible(false);
  NextButton->SetVisible(count > 9);
}

void Tqe_OrgManOnLine::Turn(int delta) {
  const int count = static_cast<int>(Names.size());
  if (delta < 0 && Page > 0) --Page;
  else if (delta > 0 && Page + 1 < PageCount) ++Page;
  else return;
  PrevButton->SetVisible(Page > 0);
  NextButton->SetVisible(Page + 1 < PageCount);
  FirstRow = 9 * Page;
  LastRow = std::min(FirstRow + 8, count - 1);
}

void Tqe_OrgManOnLine::MouseDown(uint8_t, int x, int y) {
  for (int i = 0; FirstRow + i <= LastRow; ++i) {
    if (x < Left + 60 || x > Left + 400 || y < Top + 105 + 20 * i || y > Top + 121 + 20 * i) continue;
    const std::string& name = Names[static_cast<size_t>(FirstRow + i)];
    if (!qe_PlayerManager) return;
    const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name));
    if (!p || p->id == OrgwindowsOwnId()) return;
    if (qe_ControlForm && qe_ControlForm->Visible) qe_ControlForm->SetTalkTarget(p->id);
    DropGlobalWindowLater(qe_OrgManOnLine);
    return;
  }
}

void Tqe_OrgManOnLine::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Draw(Left + 125, Top + 85, "姓名", 0xFFE0, 114);
  Draw(Left + 220, Top + 85, "位阶", 0xFFE0, 32);
  Draw(Left + 315, Top + 85, "封号", 0xFFE0, 80);
  for (int j = 1; FirstRow + j - 1 <= LastRow; ++j) {
    const size_t r = static_cast<size_t>(FirstRow + j - 1);
    Draw(Left + 60, Top + 85 + 20 * j, Names[r], 0xFFFF, 144);
    Draw(Left + 236, Top + 85 + 20 * j, Ranks[r], 0xFFFF, 16);
    Draw(Left + 270, Top + 85 + 20 * j, Titles[r], 0xFFFF, 80);
  }
}

void Tqe_OrgManOnLine::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (int i = 0; FirstRow + i <= LastRow; ++i) {
    const int x = manager.MouseX, y = manager.MouseY;
    if (x < Left + 60 || x > Left + 400 || y < Top + 105 + 20 * i || y > Top + 121 + 20 * i) continue;
    const size_t r = static_cast<size_t>(FirstRow + i);
    Draw(Left + 60, Top + 105 + 20 * i, Names[r], 0x07E0, 144, 0xF800);
  }
  UpdateChildren(manager);
}

void OpenOnlineMembers(const std::string& body) {
  if (qe_OrgManOnLine) return;
  qe_OrgManOnLine = new Tqe_OrgManOnLine();
  qe_OrgManOnLine->Open(body);
}

// ------------------------------------------------------------------------------------- rank view (88)

namespace {
// The fifteen member labels of the rank view: 1 rank 1, 2-3 rank 2, 4-7 rank 3, 8-15 rank 4.
constexpr int kRankLabels[15][2] = {{266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268},
                                    {194, 294}, {346, 294}, {42, 366},  {194, 366}, {346, 366},
                                    {498, 366}, {42, 392},  {194, 392}, {346, 392}, {498, 392}};
}  // namespace

Tqe_ViewOrgRankForm::Tqe_ViewOrgRankForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("org004");
  PlacePictured(new Tqe_Button(this), 183, 426, 148, 28, "org005")->OnClick = [this] { Finish("ViewRule"); };
  PlacePictured(new Tqe_Button(this), 353, 426, 148, 28, "org006")->OnClick = [this] { Finish("ChangeRank"); };
  PlacePictured(new Tqe_Button(this), 640, 28, 16, 16, "cls002")->OnClick = [this] { Finish(""); };
  // The member labels sit at their window positions (children are placed inside the border).
  for (size_t l = 0; l < Labels.size(); ++l) {
    auto* label = new TVor_Label(this);
    label->SetBounds(kRankLabels[l][0] - BorderWidth, kRankLabels[l][1] - BorderWidth, 140, 20);
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);  // white on the key colour: the name shows over the picture, not in a white box
    label->Transparent = 1;
    label->Visible = 1;
    Labels[l] = label;
  }
  Visible = 0;
  Enabled = 1;
}

void Tqe_ViewOrgRankForm::Open(const std::string& memberPart) {
  Entries.clear();
  TMsgBody in(memberPart);
  ReadListEntries(
      in, "kind 88: a member entry cut short, the rest ignored",
      [this](TMsgBody& m) {
        TEntry e;
        e.name = m.Text8();
        e.rank = m.U8();
        e.title = m.Text8();
        Entries.push_back(std::move(e));
      },
      15);
  for (TVor_Label* label : Labels) {
    label->SetCaption("");
    label->SetHint("");
    label->SetShowHint(false);
  }
  const auto place = Placement();
  for (size_t i = 0; i < Entries.size(); ++i) {
    if (place[i] < 0) continue;
    const int n = static_cast<int>(Entries[i].name.size());
    const int blanks = 8 * n >= 140 ? 0 : ((140 - 8 * n) / 2) / 8;
    TVor_Label* label = Labels[static_cast<size_t>(place[i])];
    label->SetCaption(std::string(static_cast<size_t>(blanks), ' ') + Entries[i].name);
    label->SetHint(Entries[i].title);
    label->SetShowHint(!Entries[i].title.empty());
  }
  ShowOrgWindowModal(this);
}

std::array<int, 15> Tqe_ViewOrgRankForm::Placement() const {
  static constexpr int kFirst[5] = {0, 0, 1, 3, 7}, kLast[5] = {0, 0, 2, 6, 14};
  std::array<bool, 15> used{};
  std::array<int, 15> out;
  out.fill(-1);
  for (size_t i = 0; i < Entries.size() && i < 15; ++i) {
    const int r = Entries[i].rank;
    if (Entries[i].name.empty() || r < 1 || r > 4) continue;
    for (int l = kFirst[r]; l <= kLast[r]; ++l)
      if (!used[static_cast<size_t>(l)]) {
        used[static_cast<size_t>(l)] = true;
        out[i] = l;
        break;
      }
  }
  return out;
}

void Tqe_ViewOrgRankForm::Finish(const std::string& command) {
  std::string result = command;
  if (command == "ChangeRank" && OwnRank() != 1) {
    OrgwindowsNotice("第一位阶才能修改");
    result.clear();
  }
  DropGlobalWindowLater(qe_ViewOrgRankForm);
  if (command != "ViewRule") OrgwindowsSend(kRankViewDone);
  if (!result.empty() && qe_OrgManager) qe_OrgManager->OnRankViewCommand(result);
}

void Tqe_ViewOrgRankForm::CheckHolyBeast() {
  if (!qe_OrgManager) return;
  const auto& bases = qe_OrgManager->baseTable;
  const uint16_t own = qe_Role ? qe_Role->GetOrganizationId() : 0;
  // The beast's value (-1 until the headquarters message's beast data told it).
  if (SeaHeadquarters().BeastValue == -1 && static_cast<uint16_t>(bases[9]) == own) OrgwindowsSend(std::string("\xA6\x04", 2));
  for (size_t b = 1; b <= 8; ++b) {
    if (bases[b] == 0 || static_cast<uint16_t>(bases[b]) != own) continue;
    OrgwindowsSend(std::string("\x9B\x21", 2));
    HolyBeast = true;
    return;
  }
}

void Tqe_ViewOrgRankForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const std::string name = qe_OrgManager ? qe_OrgManager->OwnOrgName() : std::string();
  const int nameX = name.size() >= 18 ? 266 : 266 + (144 - 8 * static_cast<int>(name.size())) / 2;
  Draw(Left + nameX, Top + 40, name, 0xFFFF, 144);
  const std::string a = std::to_string(A), b = std::to_string(B), c = std::to_string(C);
  Draw(Left + 615 - 8 * static_cast<int>(a.size()), Top + 63, a, 0x0841, 144);
  Draw(Left + 615 - 8 * static_cast<int>(b.size()), Top + 80, b, 0x0841, 144);
  Draw(Left + 615 - 8 * static_cast<int>(c.size()), Top + 97, c, 0x0841, 144);
  if (HolyBeast) {  // screen x, window y
    const std::string feed = std::to_string(OrgState().HolyBeastFeedPerUnit);
    Draw(546, Top + 124, "圣兽每单位喂养金额", 0x07E0, 200, 0xF800, 15);
    Draw(688 - 8 * static_cast<int>(feed.size()), Top + 140, feed, 0x07E0, 200, 0xF800, 15);
    Draw(694, Top + 140, "两", 0x07E0, 50, 0xF800, 15);
  }
}

void Tqe_ViewOrgRankForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenRankView(const std::string& body) {
  if (qe_ViewOrgRankForm) return;
  TMsgBody in(body);
  const uint16_t a = in.U16();
  const int64_t b = in.I64();
  const uint16_t c = in.U16();
  qe_ViewOrgRankForm = new Tqe_ViewOrgRankForm();
  qe_ViewOrgRankForm->A = a;
  qe_ViewOrgRankForm->B = b;
  qe_ViewOrgRankForm->C = c;
  qe_ViewOrgRankForm->CheckHolyBeast();
  qe_ViewOrgRankForm->Open(in.Rest());
}

// ------------------------------------------------------------------------------------- rule editor

Tqe_EditOrgRule::Tqe_EditOrgRule(uint8_t showBadge) : ShowBadge(showBadge) {
  SetBounds(214, 209, 353, 217);
  const bool simplified = IsSimplifiedMode(false);
  Picture = UiPictures().IndexOfPicture(simplified ? "org016s" : "org016");
  BadgePicture = UiPictures().IndexOfPicture(simplified ? "myteam08" : "myteam07");
  const std::string s = simplified ? "s" : "";
  PlacePictured(new Tqe_Button(this), 120, 169, 48, 20, "org007" + s)->OnClick = [this] { Finish(true); };
  PlacePictured(new Tqe_Button(this), 189, 169, 48, 20, "org008" + s)->OnClick = [this] { Finish(false); };
  Memo = new TVor_Memo(this);
  Memo->SetBounds(49, 57, 252, 100);
  Memo->SetMaxLength(100);
  Memo->WrapColumn = 30;
  Memo->Visible = 1;
  Memo->Enabled = 1;
  Visible = 0;
  Enabled = 1;
}

void Tqe_EditOrgRule::Open(const std::string& text, std::function<void(bool, const std::string&)> handler,
                           Tqe_GrBasic* owner) {
  Handler = std::move(handler);
  Owner = owner;
  const size_t dot = text.find('.');
  Number = dot == std::string::npos ? text : text.substr(0, dot);
  // The body in lines of at most 30 bytes, each ending on a character; the caret on the last line.
  Memo->Lines.assign(1, dot == std::string::npos ? std::string() : text.substr(dot + 1));
  Memo->Rewrap(-1);
  Memo->CurrentLine = static_cast<int>(Memo->Lines.size()) - 1;
  Memo->LineText = Memo->Lines.back();
  Memo->LineLength = static_cast<int>(Memo->LineText.size());
  Memo->CaretColumn = Memo->LineLength;
  Memo->TopLine = std::max(0, Memo->CurrentLine - Memo->MaxRow);
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(this);
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetModal(true, this);
    qe_MenuHandler->SetFocus(Memo);
  } else {
    SetVisible(true);
  }
}

std::string Tqe_EditOrgRule::MemoText() const {
  std::string text;
  for (size_t i = 0; i < Memo->Lines.size(); ++i)
    text += Trim(static_cast<int>(i) == Memo->CurrentLine ? Memo->LineText : Memo->Lines[i]);
  return text;
}

void Tqe_EditOrgRule::MouseDown(uint8_t, int x, int y) {
  Dragging = true;
  GrabX = x - Left;
  GrabY = y - Top;
}

void Tqe_EditOrgRule::MouseDrag(uint8_t, int x, int y) {
  if (!Dragging) return;
  Left = x - GrabX;  // the window may leave the screen while dragged
  Top = y - GrabY;
}

void Tqe_EditOrgRule::MouseUp(uint8_t, int, int) {
  Dragging = false;
  if (Left >= 800) Left = 780;
  else if (Left <= -Width) Left = 20 - Width;
  if (Top >= 600) Top = 580;
  else if (Top < -Height) Top = 20 - Height;
}

void Tqe_EditOrgRule::Finish(bool ok) {
  SetVisible(false);
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == this) qe_MenuHandler->SetModal(false, nullptr);
    if (Owner) qe_MenuHandler->SetModal(true, Owner);
  }
  auto handler = Handler;
  if (!handler) return;
  if (!ok) return handler(false, std::string());
  handler(true, CutGbkText(Number + "." + MemoText(), 100));
}

void Tqe_EditOrgRule::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  if (ShowBadge == 1) UiDrawPicturePart(BadgePicture, Left + 172, Top + 17, plat::Rect{0, 0, 62, 40}, true);
}

void Tqe_EditOrgRule::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ------------------------------------------------------------------------------------- rule book (89)

Tqe_OrgRuleForm::Tqe_OrgRuleForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("org001");
  PlacePictured(new Tqe_Button(this), 183, 426, 148, 28, "org002")->OnClick = [this] { Save(true); };
  PlacePictured(new Tqe_Button(this), 353, 426, 148, 28, "org003")->OnClick = [this] {
    if (OwnRank() == 1) {
      EditMode = true;
      return;
    }
    OrgwindowsNotice("第一位阶才能修改");
    DropGlobalWindowLater(qe_OrgRuleForm);
    OrgwindowsSend(kRankViewDone);
  };
  PlacePictured(new Tqe_Button(this), 640, 28, 16, 16, "cls002")->OnClick = [this] { Save(false); };
  PlacePictured(new Tqe_Button(this), 236, 390, 36, 20, "arr201")->OnClick = [this] { First = First == 11 ? 6 : 1; };
  PlacePictured(new Tqe_Button(this), 406, 390, 36, 20, "arr202")->OnClick = [this] {
    if (First == 1 && !Line1[6].empty()) First = 6;
    else if (First == 6 && !Line1[11].empty()) First = 11;
  };
  for (int r = 0; r < 5; ++r) {
    RowButtons[static_cast<size_t>(r)] = PlacePictured(new Tqe_Button(this), 60, 117 + 50 * r, 48, 20, "org014");
    RowButtons[static_cast<size_t>(r)]->OnClick = [this, r] { EditRow(r); };
    RowButtons[static_cast<size_t>(r)]->SetVisible(false);
  }
  Visible = 0;
  Enabled = 1;
}

Tqe_OrgRuleForm::~Tqe_OrgRuleForm() {
  if (Editor) {
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(Editor);
    FreeWindowLater(Editor);
    Editor = nullptr;
  }
}

void Tqe_OrgRuleForm::SplitRule(const std::string& full, std::string& line1, std::string& line2) {
  if (full.size() < 50) {
    line1 = full;
    line2.clear();
    return;
  }
  size_t c = 1;
  while (c < 50) c += static_cast<uint8_t>(full[c - 1]) >= 0x80 ? 2 : 1;
  line1 = full.substr(0, std::min(c - 1, full.size()));
  line2 = c - 1 < full.size() ? full.substr(c - 1, 50) : std::string();
}

void Tqe_OrgRuleForm::Open(const std::string& body) {
  Leader = OwnRank() == 1;
  for (auto& l : Line1) l.clear();
  for (auto& l : Line2) l.clear();
  TMsgBody in(body);
  ReadListEntries(in, "kind 89: a rule cut short, the rest ignored", [this](TMsgBody& r) {
    const uint8_t k = r.U8();
    const std::string text = r.Text8();
    if (k < 1 || k > 15) return WriteWarningLog("kind 89: rule number outside 1..15 ignored");
    SplitRule(std::to_string(k) + "." + text, Line1[k], Line2[k]);
  });
  for (int k = 1; k <= 15; ++k)
    if (Line1[static_cast<size_t>(k)].empty()) Line1[static_cast<size_t>(k)] = std::to_string(k) + ".";
  First = 1;
  ShowOrgWindowModal(this);
}

std::string Tqe_OrgRuleForm::RuleOf(int k) const {
  return Trim(Line1[static_cast<size_t>(k)]) + Trim(Line2[static_cast<size_t>(k)]);
}

std::string Tqe_OrgRuleForm::RulesBody() const {
  plat::ByteWriter w;
  w.U8(0x46);
  for (int k = 1; k <= 15; ++k) {
    const std::string& l1 = Line1[static_cast<size_t>(k)];
    const size_t dot = l1.find('.');
    const std::string text =
        CutGbkText(Trim(dot == std::string::npos ? l1 : l1.substr(dot + 1)) + Trim(Line2[static_cast<size_t>(k)]), 100);
    w.U8(static_cast<uint8_t>(k)).U8(static_cast<uint8_t>(text.size())).Bytes(text);
  }
  return w.Take();
}

void Tqe_OrgRuleForm::EditRow(int row) {
  const int k = First + row;
  if (k < 1 || k > 15) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (!Editor) Editor = new Tqe_EditOrgRule(0);
  Editor->Open(RuleOf(k), [this](bool ok, const std::string& t) { OnRuleEdited(ok, t); }, this);
}

void Tqe_OrgRuleForm::OnRuleEdited(bool ok, const std::string& text) {
  if (!ok) return;
  const size_t dot = text.find('.');
  if (dot == std::string::npos) return;
  int k = 0;
  for (size_t i = 0; i < dot; ++i) {
    if (text[i] < '0' || text[i] > '9' || k > 15) return;
    k = k * 10 + (text[i] - '0');
  }
  if (k < 1 || k > 15 || text == RuleOf(k)) return;
  Changed = true;
  SplitRule(text, Line1[static_cast<size_t>(k)], Line2[static_cast<size_t>(k)]);
}

void Tqe_OrgRuleForm::Save(bool viaSaveButton) {
  // A save refused by the rate limit keeps the window and its edits.
  if (viaSaveButton && Changed && !(qe_Role && qe_Role->RateLimitOk())) return;
  if (Changed) OrgwindowsSend(RulesBody());
  DropGlobalWindowLater(qe_OrgRuleForm);
  if (viaSaveButton && qe_OrgManager) qe_OrgManager->OnRuleCommand("ViewRank");
  OrgwindowsSend(kRankViewDone);
}

void Tqe_OrgRuleForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const std::string name = qe_OrgManager ? qe_OrgManager->OwnOrgName() : std::string();
  Draw(Left + 266 + (144 - 8 * static_cast<int>(name.size())) / 2, Top + 40, name, 0xFFFF, 144);
  for (int j = 0; j < 5; ++j) {
    const size_t k = static_cast<size_t>(First + j);
    Draw(200, 165 + 50 * j, Line1[k], 0x0841, 600, 0, 110);
    if (!Line2[k].empty()) Draw(200, 190 + 50 * j, std::string(k < 10 ? 2 : 3, ' ') + Line2[k], 0x0841, 600, 0, 110);
  }
}

void Tqe_OrgRuleForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (int r = 0; r < 5; ++r) {
    Tqe_Button* b = RowButtons[static_cast<size_t>(r)];
    const bool shown = EditMode || Leader;
    b->SetVisible(shown);
    if (!shown) continue;
    const std::string& l1 = Line1[static_cast<size_t>(First + r)];
    b->Picture = UiPictures().IndexOfPicture(!l1.empty() && l1.back() == '.' ? "org015" : "org014");
  }
  UpdateChildren(manager);
}

void OpenOrgRuleBook(const std::string& body) {
  if (qe_OrgRuleForm) return;
  qe_OrgRuleForm = new Tqe_OrgRuleForm();
  qe_OrgRuleForm->Open(body);
}

// ------------------------------------------------------------------------------------- expulsion

TSov_ExpelGang::TSov_ExpelGang() {
  SetBounds(300, 200, 238, 200);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("add003");
  Editor = new Tqe_Editor(this);
  Editor->SetBounds(30, 45, 140, 32);
  Editor->SetMaxLength(16);
  Editor->Picture = UiPictures().IndexOfPicture("yes003");
  Editor->Visible = 1;
  Editor->Enabled = 1;
  Editor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  PlacePictured(new Tqe_Button(this), 30, 92, 48, 20, "flw002")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 112, 92, 48, 20, "flw003")->OnClick = [] { DropGlobalWindowLater(qe_ExpelGang); };
  OrgState().ExpelListPending = false;
  Visible = 0;
  Enabled = 1;
}

void TSov_ExpelGang::Open() {
  Editor->Clear();
  ShowOrgWindowModal(this);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(Editor);
}

void TSov_ExpelGang::Confirm() {
  const std::string name = Editor->RawText;
  if (name.empty()) return DropGlobalWindowLater(qe_ExpelGang);
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(name)) : nullptr;
  plat::ByteWriter w;
  if (!p) {
    if (qe_SceneState) qe_SceneState->OrgTargetName = name;
    w.U8(0x50).I32(0).Bytes(name);
    OrgwindowsSend(w.Take());
    return DropGlobalWindowLater(qe_ExpelGang);
  }
  const uint16_t own = qe_Role ? qe_Role->GetOrganizationId() : 0;
  if (p->orgId != own) return OrgwindowsNotice("此人不是帮内人");
  const Tqe_Organization* org = qe_OrgManager ? qe_OrgManager->Find(static_cast<int16_t>(p->orgId)) : nullptr;
  if (org && org->GetMemberRank(p->id) >= 0) return OrgwindowsNotice("此人不是帮众");
  w.U8(0x50).I32(p->id);
  OrgwindowsSend(w.Take());
  DropGlobalWindowLater(qe_ExpelGang);
  DropGlobalWindowLater(qe_OrgRankForm);
}

void TSov_ExpelGang::MouseDown(uint8_t, int x, int y) {
  if (x < 350 || x > 542 || y < 350 || y > 362) return;
  OrgState().ExpelListPending = true;
  OrgwindowsSend(std::string("\x4F\x07", 2));
  DropGlobalWindowLater(qe_ExpelGang);
}

void TSov_ExpelGang::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Draw(Left + 20, Top + 20, "请输入要开除的帮众名称", 0x001F, 264, 0, 12);
}

void TSov_ExpelGang::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  const bool over = manager.MouseX >= 350 && manager.MouseX <= 542 && manager.MouseY >= 350 && manager.MouseY <= 362;
  Draw(350, 350, "列出所有帮众名单", over ? 0x001F : 0xF800, 192, over ? 0x07E0 : 0, 12);
  UpdateChildren(manager);
}

void OpenExpelGang() {
  if (!qe_ExpelGang) qe_ExpelGang = new TSov_ExpelGang();
  qe_ExpelGang->Open();
}

// ------------------------------------------------------------------------------------- rank editor

Tqe_RankPop::Tqe_RankPop() {
  SetBounds(440, 280, 122, 122);
  Picture = UiPictures().IndexOfPicture("org009");
  Visible = 0;
  Enabled = 1;
}

int Tqe_RankPop::RowAt(int x, int y, bool click) const {
  for (int k = 0; k < 4; ++k) {
    const int top = Top + 8 + 18 * k;
    if (x >= Left + 12 && x <= Left + 76 && y >= top && y <= top + (click ? 11 : 20)) return k;
  }
  return -1;
}

void Tqe_RankPop::MouseDown(uint8_t, int x, int y) {
  const int k = RowAt(x, y, true);
  if (k >= 0 && Target) Target->SetText(std::to_string(k + 2));
}

void Tqe_RankPop::Paint() {
  static const char* const kRanks[4] = {"第二位阶", "第三位阶", "第四位阶", "第五位阶"};
  UiDrawPicture(Picture, Left, Top, false);
  const int over = qe_MenuHandler ? RowAt(qe_MenuHandler->MouseX, qe_MenuHandler->MouseY, false) : -1;
  for (int k = 0; k < 4; ++k)
    Draw(Left + 12, Top + 8 + 18 * k, kRanks[k], k == over ? 0x07E0 : 0x0841, 64, k == over ? 0xF800 : 0, 15);
}

void Tqe_RankPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
}

Tqe_OrgRankForm::Tqe_OrgRankForm() {
  SetBounds(220, 180, 352, 160);
  Visible = 0;
  Enabled = 1;
  auto editor = [this](int x, int width) {
    auto* e = new Tqe_Editor(this);
    e->SetBounds(x, 81, width, 17);
    e->SetFontColor(0xFFFF);
    e->CaretPicture = UiPictures().IndexOfPicture("crt002");
    return e;
  };
  NameEditor = editor(39, 147);
  NameEditor->SetMaxLength(16);
  ValueEditor = editor(226, 87);
  ValueEditor->SetText("5");
  NameEditor->OnEnter = [this](uint16_t&, uint8_t) {
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(ValueEditor);
  };
  const std::string s = IsSimplifiedMode(false) ? "s" : "";
  OkButton = PlacePictured(new Tqe_Button(this), 117, 117, 48, 20, "org007" + s);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 186, 117, 48, 20, "org008" + s);
  CancelButton->OnClick = [this] { Cancel(); };
  Pop = new Tqe_RankPop();
  Pop->Target = ValueEditor;
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
}

Tqe_OrgRankForm::~Tqe_OrgRankForm() {
  if (qe_MenuHandler) {
    if (qe_MenuHandler->Popup == Pop) qe_MenuHandler->SetPopup(nullptr);
    qe_MenuHandler->RemoveWindow(Pop);
  }
  delete Pop;
  if (qe_OrgRankForm == this) qe_OrgRankForm = nullptr;
}

void Tqe_OrgRankForm::SetMode(int mode) {
  Mode = mode == 2 ? 2 : 1;
  NameEditor->Clear();
  ValueEditor->Clear();
  const std::string s = IsSimplifiedMode(false) ? "s" : "";
  Picture = UiPictures().IndexOfPicture((Mode == 1 ? "org013" : "org012") + s);
  ValueEditor->SetMaxLength(Mode == 1 ? 10 : 1);
  OkButton->SetBounds(Mode == 1 ? 117 : 137, 117, 48, 20);
  CancelButton->SetBounds(Mode == 1 ? 186 : 206, 117, 48, 20);
  if (Mode == 2 && !PopButton) {
    PopButton = PlacePictured(new Tqe_Button(this), 320, 80, 16, 20, "org010");
    PopButton->OnClick = [this] { Pop->ShowAt(0, 0); };
  }
}

void Tqe_OrgRankForm::Open(THandler handler) {
  handler_ = std::move(handler);
  for (Tqe_Editor* e : {NameEditor, ValueEditor}) {
    e->Alignment = 0;
    e->SetNumbersOnly(false);
    e->Clear();
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(NameEditor);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  // Shown after the window, which shows its children: the pop-up button belongs to the rank mode.
  if (PopButton) PopButton->Visible = Mode == 2 ? 1 : 0;
}

void Tqe_OrgRankForm::Confirm() {
  const std::string name = TrimOrgName(NameEditor->RawText);
  const std::string text = std::to_string(name.size()) + "@#@" + name + TrimOrgName(ValueEditor->RawText);
  THandler handler = handler_;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (handler) handler(true, text);
  if (Mode == 1) return DropGlobalWindowLater(qe_OrgRankForm);
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  else SetVisible(false);
}

void Tqe_OrgRankForm::Cancel() {
  THandler handler = handler_;
  if (handler) handler(false, std::string());
  DropGlobalWindowLater(qe_OrgRankForm);
}

void Tqe_OrgRankForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tqe_OrgRankForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenOrgRankEditor(int mode, Tqe_OrgRankForm::THandler handler) {
  if (!qe_OrgRankForm) {
    qe_OrgRankForm = new Tqe_OrgRankForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_OrgRankForm);
  }
  qe_OrgRankForm->SetMode(mode);
  qe_OrgRankForm->Open(std::move(handler));
}

// ------------------------------------------------------------------------------------- lists

TVor_OrgsNews::TVor_OrgsNews() {
  SetBounds(105, 65, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  Visible = 0;
  Enabled = 1;
  PlacePictured(new Tqe_Button(this), 555, 27, 16, 16, "cls002")->OnClick = [] { DropGlobalWindowLater(qe_OrgsNews); };
  PlacePictured(new Tqe_Button(this), 519, 87, 12, 12, "scr007")->OnClick = [this] { Scroll(-1); };
  PlacePictured(new Tqe_Button(this), 519, 316, 12, 12, "scr008")->OnClick = [this] { Scroll(1); };
  Thumb = PlaceVerticalThumb(this, 520, kThumbMin, kThumbMax, [this] { ThumbMoved(); }, [this] { PlaceThumb(); });
}

void TVor_OrgsNews::Fill(const std::vector<std::pair<std::string, std::string>>& rows) {
  Col1.clear();
  Col2.clear();
  for (const auto& [org, state] : rows) {
    Col1.push_back(org);
    Col2.push_back(state);
  }
  TopRow = 0;
  Selected = -1;
  PlaceThumb();
}

void TVor_OrgsNews::Scroll(int delta) {
  if (delta < 0 && TopRow > 0) --TopRow;
  if (delta > 0 && TopRow < Over()) ++TopRow;
  PlaceThumb();
}

void TVor_OrgsNews::PlaceThumb() {
  if (Thumb) Thumb->Top = Over() > 0 ? kThumbMin + (kThumbMax - kThumbMin) * TopRow / Over() : kThumbMin;
}

void TVor_OrgsNews::ThumbMoved() {
  if (Thumb && Over() > 0) TopRow = std::clamp(Over() * (Thumb->Top - kThumbMin) / (kThumbMax - kThumbMin), 0, Over());
}

int TVor_OrgsNews::RowAt(int x, int y) const {
  const int wx = x - Left, wy = y - Top - 110;
  if (wx < 80 || wx > 504 || wy < 0 || wy % 20 >= 16) return -1;
  const int row = wy / 20;
  return row < kRows ? row : -1;
}

void TVor_OrgsNews::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x, y);
  if (row >= 0) {
    Selected = TopRow + row;
    return;
  }
  // A click on the thumb's track steps one row toward the click.
  const int wx = x - Left, wy = y - Top;
  if (!Thumb || wx < 520 || wx > 530 || wy < kThumbMin || wy > kThumbMax) return;
  if (wy < Thumb->Top) Scroll(-1);
  else if (wy >= Thumb->Top + Thumb->Height) Scroll(1);
}

void TVor_OrgsNews::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "alf004s" : "alf004"), Left + 121, Top + 26, true);
  Draw(Left + 80, Top + 90, "---------组织名称---------", 0xFFE0, 300);
  Draw(Left + 312, Top + 90, "----------状态----------", 0xFFE0, 300);
  const int hover = RowAt(Left + mouseX_, Top + mouseY_);
  for (int i = 0; i < kRows && TopRow + i < static_cast<int>(Col1.size()); ++i) {
    const size_t r = static_cast<size_t>(TopRow + i);
    const bool on = i == hover, selected = TopRow + i == Selected;
    const uint16_t back = on ? 0xF800 : 0, text = on || selected ? 0xFFE0 : 0xFFFF;
    Draw(Left + 80, Top + 110 + 20 * i, Col1[r], text, 192, back);
    if (r < Col2.size()) Draw(Left + 312, Top + 110 + 20 * i, Col2[r], text, 192, back);
  }
}

void TVor_OrgsNews::Update(Tqe_MenuHandler& manager) { UpdateTrackingMouse(manager, mouseX_, mouseY_); }

std::vector<std::string> MemberListLines(const std::string& body) {
  std::vector<std::string> lines;
  TMsgBody in(body);
  ReadListEntries(in, "kind 173 sub-code 16: a member record cut short, the rest ignored", [&lines](TMsgBody& m) {
    const uint8_t rank = m.U8();
    const std::string name = m.Text8();
    lines.push_back("第" + std::to_string(rank) + "位阶" + "  " + name);
  });
  // Ordered by the rank digit (byte 3 of each line), smaller first.
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
      if (lines[j].size() > 2 && lines[i].size() > 2 && lines[j][2] < lines[i][2]) std::swap(lines[i], lines[j]);
  return lines;
}

namespace {
// The member list: the shared list pop-up in its "alf001" layout with the title above the rows.
class Tzu_OrgMemberForm : public Tzu_AirLightList {
 public:
  Tzu_OrgMemberForm() : Tzu_AirLightList("alf001") {}
  void Paint() override {
    Tzu_AirLightList::Paint();
    static const std::string kTitle = "组 织 成 员 名 单";
    plat::SurfaceView view = UiBackSurface();
    if (view.pixels)
      UiText().DrawText(view, 1, Left + 184, Top + 40, true, kTitle, 24, 24 * static_cast<int>(kTitle.size()), 0,
                        0xFFE0, 1);
  }
};
}  // namespace

void ShowOrgMemberList(const std::string& body) {
  if (OrgState().ExpelListPending) {
    // The expulsion window asked for the list: it goes to the shared choice list in its expulsion mode.
    OrgState().ExpelListPending = false;
    if (ItemUseHooks().fillChoiceForm) ItemUseHooks().fillChoiceForm(0, 14, body);
    return;
  }
  if (!qe_OrgMemberForm) {
    qe_OrgMemberForm = new Tzu_OrgMemberForm();
    qe_OrgMemberForm->SetBounds(90, 60, qe_OrgMemberForm->Width, qe_OrgMemberForm->Height);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_OrgMemberForm);
  }
  qe_OrgMemberForm->Entries = MemberListLines(body);
  qe_OrgMemberForm->Rows = 14;
  qe_OrgMemberForm->Selected = -1;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  qe_OrgMemberForm->Open(4);
}

std::vector<std::pair<std::string, std::string>> NewsRows(const std::string& block, const std::string& own) {
  // The news body is read as its fixed 703-byte block: a shorter body reads as zeros past its end, on purpose.
  std::string b = block.substr(0, 703);
  b.resize(703, '\0');
  const std::string a = ShortStringAt(b, 630, 20), bb = ShortStringAt(b, 653, 20), c = ShortStringAt(b, 676, 20);
  plat::ByteReader in(b);
  in.Seek(699);
  const std::string end = "，战争结束时间：" + FormatGameTime(in.U32());
  std::vector<std::pair<std::string, std::string>> rows;
  std::string state;
  if (!a.empty()) {
    if (a == own) {
      rows.emplace_back(bb + "(" + "被宣战" + ")",
                        (c.empty() ? "本组织向" + bb + "宣战" : "本组织向" + bb + "宣战" + "_" + "而" + bb + "向" + c + "求援") + end);
    } else if (bb == own) {
      rows.emplace_back(a + "(" + "宣战" + ")",
                        (c.empty() ? a + "向" + "我方宣战" : a + "向" + "我方宣战" + "_" + "本组织向" + c + "求援") + end);
    } else if (c == own) {
      rows.emplace_back(a + "(" + "求援" + ")", a + "向" + bb + "宣战" + "_" + bb + "向" + "我方求援" + end);
    }
  }
  if (!rows.empty()) {
    const size_t l = rows[0].second.size();
    const int extra = l > 72 ? 3 : l >= 49 ? 2 : l >= 25 ? 1 : 0;
    for (int i = 0; i < extra; ++i) rows.emplace_back(std::string(), std::string());
  }
  for (size_t i = 0; i < 30; ++i) {
    const std::string ally = ShortStringAt(b, 21 * i, 20);
    if (!ally.empty()) rows.emplace_back(ally, "挡幅");
  }
  return rows;
}

void OpenOrgNews(const std::string& block) {
  // A second news message refills the open window.
  if (!qe_OrgsNews) {
    qe_OrgsNews = new TVor_OrgsNews();
    ShowOrgWindowModal(qe_OrgsNews);
  }
  qe_OrgsNews->Fill(NewsRows(block, qe_OrgManager ? qe_OrgManager->OwnOrgName() : std::string()));
}

// ------------------------------------------------------------------------------------- password dialog

void AskOrgPassword(const std::string& prompt, std::function<void(bool ok, std::string& password)> handler) {
  Tqe_TextInputForm* dialog = qe_TextInputForm;
  if (!dialog) {
    std::string none;
    return handler(false, none);
  }
  dialog->AskText(prompt, [dialog, handler](bool ok, const std::string& typed) {
    std::string password = typed;
    if (qe_TextInputForm == dialog) {
      dialog->PasswdEditor->Clear();
      dialog->PasswdEditor->SetVisible(false);
      dialog->Editor->SetVisible(true);
    }
    handler(ok && !password.empty(), password);
    std::fill(password.begin(), password.end(), '\0');
  });
  dialog->Editor->SetVisible(false);
  dialog->PasswdEditor->SetVisible(true);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(dialog->PasswdEditor);
}

void FreeOrgFormWindows() {
  DropGlobalWindowLater(qe_AskJoinOrgForm);
  DropGlobalWindowLater(qe_OrgManOnLine);
  DropGlobalWindowLater(qe_ViewOrgRankForm);
  DropGlobalWindowLater(qe_OrgRuleForm);
  DropGlobalWindowLater(qe_ExpelGang);
  DropGlobalWindowLater(qe_OrgMemberForm);
  DropGlobalWindowLater(qe_OrgsNews);
}
