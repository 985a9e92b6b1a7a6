// The organisation windows: the invitation (kind 84), the online members (92), the rank view (88), the rule
// book and its rule editor (89), the expulsion window, the member list (173/16) and the news (173/10). Each
// is one instance in a global of its own, registered with the window manager while it is up.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/Vor_Menu.h"
#include "ui/qe_editor.h"
#include "ui/qe_widget.h"

// Registers a window, shows it, gives it the focus and makes it modal (without a window manager: shows it).
void ShowOrgWindowModal(Tqe_GrBasic* w);

class Tqe_Button;
class TVor_Label;
class TVor_Memo;
class Tqe_ScrollButton;
class Tzu_AirLightList;

// The invitation: inviter id bound at the question, the block's first 1807 bytes (zero-filled).
class Tqe_AskJoinOrgForm : public Tqe_Form {
 public:
  static constexpr size_t kBlockBytes = 1807;
  Tqe_AskJoinOrgForm();
  int32_t InviterId = 0;
  std::string InviterName;
  std::string Block;  // always kBlockBytes long
  int Rule = 1;
  void Open(int32_t inviterId, const std::string& inviterName, const std::string& block);
  void Answer(bool ok);
  std::string OrgName() const;
  std::string MemberName(int k) const;  // k = 0..14
  std::string RuleText(int r) const;    // r = 1..15
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_OrgManOnLine : public Tqe_Form {
 public:
  Tqe_OrgManOnLine();
  std::vector<std::string> Names, Ranks, Titles;
  int Page = 0, PageCount = 0, FirstRow = 0, LastRow = -1;
  Tqe_Button* PrevButton = nullptr;
  Tqe_Button* NextButton = nullptr;
  void Open(const std::string& body);
  void Turn(int delta);
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_ViewOrgRankForm : public Tqe_Form {
 public:
  Tqe_ViewOrgRankForm();
  uint16_t A = 0, C = 0;
  int64_t B = 0;
  struct TEntry {
    std::string name, title;
    uint8_t rank = 0;
  };
  std::vector<TEntry> Entries;  // at most 15
  std::array<TVor_Label*, 15> Labels{};  // the padded names, their titles as hints
  // Set when the own organisation holds one of the eight bases: the beast's feeding money is shown.
  bool HolyBeast = false;
  // Asks for the beast's value when it is unknown and the ninth base entry is the own organisation's; the
  // first of the eight bases held by the own organisation asks for its beast and sets the flag.
  void CheckHolyBeast();
  // The label (0..14) each entry is shown in, -1 when its rank's labels are full or its rank is not 1..4.
  std::array<int, 15> Placement() const;
  void Open(const std::string& memberPart);
  void Finish(const std::string& command);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The rule editor (also the sect rules' and notes'): one rule "k." + text in a memo of 30-byte lines, cut to
// 100 bytes on a character.
class Tqe_EditOrgRule : public Tqe_Form {
 public:
  explicit Tqe_EditOrgRule(uint8_t showBadge);
  TVor_Memo* Memo = nullptr;
  uint8_t ShowBadge = 0;
  int BadgePicture = -1;
  std::string Number;
  // The memo's lines trimmed and joined.
  std::string MemoText() const;
  // The window follows a drag; released wholly off the screen it comes back to 20 pixels of it.
  void MouseDown(uint8_t shift, int x, int y) override;
  void MouseDrag(uint8_t shift, int x, int y) override;
  void MouseUp(uint8_t shift, int x, int y) override;
  std::function<void(bool, const std::string&)> Handler;
  Tqe_GrBasic* Owner = nullptr;
  bool Dragging = false;
  int GrabX = 0, GrabY = 0;
  void Open(const std::string& text, std::function<void(bool, const std::string&)> handler, Tqe_GrBasic* owner);
  void Finish(bool ok);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class Tqe_OrgRuleForm : public Tqe_Form {
 public:
  Tqe_OrgRuleForm();
  ~Tqe_OrgRuleForm() override;
  std::array<std::string, 16> Line1, Line2;  // rules 1..15
  int First = 1;
  bool Changed = false, EditMode = false, Leader = false;
  Tqe_EditOrgRule* Editor = nullptr;
  std::array<Tqe_Button*, 5> RowButtons{};
  void Open(const std::string& body);
  // Splits "k." + text into the two display lines.
  static void SplitRule(const std::string& full, std::string& line1, std::string& line2);
  std::string RuleOf(int k) const;  // trim(line 1) + trim(line 2)
  std::string RulesBody() const;    // 46 + (k, length, text) x 15
  void EditRow(int row);
  void OnRuleEdited(bool ok, const std::string& text);
  void Save(bool viaSaveButton);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The rank choice of the rank editor: ranks 2..5 in four rows; a click writes the rank into the editor.
class Tqe_RankPop : public Tqe_PopForm {
 public:
  Tqe_RankPop();
  Tqe_Editor* Target = nullptr;
  // The row (0..3) under the screen point for the mouse's lighting (20 high) or for a click (11 high).
  int RowAt(int x, int y, bool click) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The title (mode 1) and rank (mode 2) editor: a name and a value; OK hands the handler the byte length of
// the trimmed name, "@#@", the trimmed name and the trimmed value.
class Tqe_OrgRankForm : public Tqe_Form {
 public:
  using THandler = std::function<void(bool ok, const std::string& text)>;
  Tqe_OrgRankForm();
  ~Tqe_OrgRankForm() override;
  int Mode = 1;
  Tqe_Editor* NameEditor = nullptr;
  Tqe_Editor* ValueEditor = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* PopButton = nullptr;  // mode 2 only
  Tqe_RankPop* Pop = nullptr;
  void SetMode(int mode);
  void Open(THandler handler);
  void Confirm();
  void Cancel();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  THandler handler_;
};

class TSov_ExpelGang : public Tqe_Form {
 public:
  TSov_ExpelGang();
  Tqe_Editor* Editor = nullptr;
  void Open();
  void Confirm();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The news window (173/10): the war row and the allies, eleven rows at a time, with a selection, the row
// under the mouse lit, and a thumb on its track.
class TVor_OrgsNews : public Tqe_Form {
 public:
  static constexpr int kRows = 11, kThumbMin = 100, kThumbMax = 305;
  TVor_OrgsNews();
  std::vector<std::string> Col1, Col2;
  int TopRow = 0;
  int Selected = -1;
  Tqe_ScrollButton* Thumb = nullptr;
  void Fill(const std::vector<std::pair<std::string, std::string>>& rows);
  void Scroll(int delta);
  void PlaceThumb();
  void ThumbMoved();
  // The list row (0..10) under the screen point, -1 when none.
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int Over() const { return static_cast<int>(Col1.size()) - kRows; }
  int mouseX_ = -1, mouseY_ = -1;
};

extern Tqe_AskJoinOrgForm* qe_AskJoinOrgForm;
extern Tqe_OrgManOnLine* qe_OrgManOnLine;
extern Tqe_ViewOrgRankForm* qe_ViewOrgRankForm;
extern Tqe_OrgRuleForm* qe_OrgRuleForm;
extern TSov_ExpelGang* qe_ExpelGang;
extern Tqe_OrgRankForm* qe_OrgRankForm;
extern Tzu_AirLightList* qe_OrgMemberForm;
extern TVor_OrgsNews* qe_OrgsNews;

// ---- the openers the message handlers call
void OpenJoinInvitation(int32_t inviterId, const std::string& block);
void OpenOnlineMembers(const std::string& body);
void OpenRankView(const std::string& body);
void OpenOrgRuleBook(const std::string& body);
void OpenExpelGang();
// Creates the rank editor when missing, sets its mode and opens it with the handler.
void OpenOrgRankEditor(int mode, Tqe_OrgRankForm::THandler handler);
void ShowOrgMemberList(const std::string& body);
void OpenOrgNews(const std::string& block);
// The news rows of a 703-byte block (shorter blocks zero-filled): (organisation, state) pairs.
std::vector<std::pair<std::string, std::string>> NewsRows(const std::string& block, const std::string& ownName);
// The member list lines "第" rank "位阶" "  " name, ordered by the rank digit.
std::vector<std::string> MemberListLines(const std::string& body);
// The shared input dialog with its masked editor: the typed password goes to the handler once and is
// wiped; it is never shown or logged.
void AskOrgPassword(const std::string& prompt, std::function<void(bool ok, std::string& password)> handler);
void FreeOrgFormWindows();
