#include "features/social/Dorn_MailUnit.h"

#include <algorithm>
#include <array>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/charwin_more/qe_confession.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/Vor_StopListen.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_label.h"
#include "ui/qe_memo.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

TDorn_Mail* qe_InboxMail = nullptr;
TDorn_Mail* qe_OpenMail = nullptr;
TDorn_ListMailForm* qe_DornListMailForm = nullptr;
TDorn_ReadMailForm* qe_DornReadMailForm = nullptr;
bool qe_MailAllRead = true;

namespace {

// The simplified edition draws its own pictures (the name with "s").
std::string MailUnitEdition(const char* name) { return IsSimplifiedMode(false) ? std::string(name) + "s" : std::string(name); }

constexpr size_t kMailUnitTitleBytes = 30;
constexpr uint32_t kSystemSender = 100000000;

void MailUnitNotice(const std::string& text) { GameNotice(text, 0); }

std::string Cut(const std::string& text, int n) { return Tqe_NoteForm::CutToBytes(text, n); }

Tqe_Label* MakeLabel(Tqe_GrBasic* parent, int left, int top, uint16_t text, uint16_t back) {
  auto* l = new Tqe_Label(parent);
  l->SetPosition(left, top);
  l->SetFontColor(text);
  l->SetBackColor(back);
  return l;
}

void Show(Tqe_GrBasic* window, Tqe_GrBasic* focus) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(window, true);
    qe_MenuHandler->SetFocus(focus ? focus : window);
  } else {
    window->SetVisible(true);
  }
}

void Hide(Tqe_GrBasic* window) {
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(window, false);
  else window->SetVisible(false);
}

bool ContainsServiceCentre(const std::string& sender) { return sender.find("客服中心") != std::string::npos; }

// The double-byte codes that look like blanks in a sender name.
constexpr std::array<uint16_t, 60> kBlankLookingCodes = {
    0xA0FF, 0xA140, 0xA144, 0xA14E, 0xA14F, 0xA152, 0xA1A3, 0xA1AB, 0xA1C6, 0xA1C8, 0xA1C9, 0xA1DF,
    0xA207, 0xA209, 0xA20A, 0xA220, 0xA258, 0xA3BB, 0xA3BC, 0xA3DE, 0xA3F8, 0xC6BF, 0xC6D9, 0xC73E,
    0xC73F, 0xC761, 0xC77B, 0xC803, 0xC81D, 0xF9FF, 0xFA40, 0xFA44, 0xFA4E, 0xFA4F, 0xFA52, 0xFAA3,
    0xFAAB, 0xFAC6, 0xFAC8, 0xFAC9, 0xFADF, 0xFB07, 0xFB09, 0xFB0A, 0xFB20, 0xFB58, 0xFCBB, 0xFCBC,
    0xFCDE, 0xFCF8, 0xFD1F, 0xFD39, 0xFFC4, 0xFFF9, 0xFFFA, 0xFFFF, 0xC858, 0xFD74, 0xFCAB, 0xFC61};

Tqe_BirdButton* Bird() { return qe_ControlForm ? qe_ControlForm->Bird : nullptr; }

}  // namespace

Tqe_Button* MakeMailButton(Tqe_GrBasic* parent, int left, int top, int width, int height, const std::string& picture,
                           std::function<void()> onClick) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(left, top, width, height);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->CaptionColor = 0xFFE0;
  b->OnClick = std::move(onClick);
  return b;
}

// ---- the model ----

void TDorn_Mail::Clear() {
  Senders.clear();
  Titles.clear();
  Bodies.clear();
  ReadFlags.clear();
}

void TDorn_Mail::ParseListEntry(TMsgBody& in) {
  std::string sender = in.Text8();
  const uint8_t read = in.U8();
  std::string title = in.Text(kMailUnitTitleBytes);
  Senders.push_back(std::move(sender));
  Titles.push_back(std::move(title));
  Bodies.emplace_back();
  ReadFlags.push_back(read);
  if (read == 0) qe_MailAllRead = false;
}

bool TDorn_Mail::ParseReadMail(TMsgBody& in) {
  std::string sender = in.Text8();
  const size_t m = in.U8();
  if (m < kMailUnitTitleBytes) return false;
  std::string title = in.Text(kMailUnitTitleBytes);
  std::string body = in.Text(m - kMailUnitTitleBytes);
  Senders.push_back(std::move(sender));
  Titles.push_back(std::move(title));
  Bodies.push_back(std::move(body));
  ReadFlags.push_back(1);
  return true;
}

void TDorn_Mail::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  const auto at = static_cast<std::ptrdiff_t>(index);
  Senders.erase(Senders.begin() + at);
  Titles.erase(Titles.begin() + at);
  Bodies.erase(Bodies.begin() + at);
  ReadFlags.erase(ReadFlags.begin() + at);
}

// ---- state ----

int MailState() { return Bird() ? Bird()->State : 0; }

void SetMailState(int state) {
  if (Bird()) Bird()->State = state;
}

void SetMailLight(bool on) {
  if (Bird()) Bird()->SetNewMail(on);
}

std::string ShowSenderName(const std::string& name) {
  std::string out;
  const size_t size = name.size();
  for (size_t i = 0; i < size;) {
    const auto lead = static_cast<uint8_t>(name[i]);
    if (lead >= 0x80 && i + 1 < size) {
      const uint16_t code = static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(name[i + 1]));
      const bool atEnd = i == 0 || i + 2 == size;
      if (atEnd && std::find(kBlankLookingCodes.begin(), kBlankLookingCodes.end(), code) != kBlankLookingCodes.end())
        out += "\xA1\xB7";
      else
        out.append(name, i, 2);
      i += 2;
      continue;
    }
    const bool atEnd = i == 0 || i + 1 == size;
    out += atEnd && (lead == 0 || lead == ' ') ? '\n' : static_cast<char>(lead);
    ++i;
  }
  return out;
}

// The title field shows the reply's words, not the received title's blank padding (sending pads it again).
std::string ReplyTitle(const std::string& title) {
  std::string cut = Cut(title, 27);
  cut.erase(cut.find_last_not_of(' ') + 1);
  return "Re:" + cut;
}

// ---- the server's messages ----

void HandleMailList(const std::string& body) {
  if (!qe_InboxMail) qe_InboxMail = new TDorn_Mail();
  qe_InboxMail->Clear();
  for (TMsgBody in(body); !in.AtEnd();) qe_InboxMail->ParseListEntry(in);
  const int state = MailState();
  if (state == 2 || state == 3) return;
  if (!qe_DornListMailForm) {
    qe_DornListMailForm = new TDorn_ListMailForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DornListMailForm);
  }
  qe_DornListMailForm->Fill();
  Show(qe_DornListMailForm, nullptr);
  SetMailState(1);
}

void HandleMailArrived(const std::string& body) {
  TMsgBody in(body);
  const uint32_t id = in.U32();
  const uint8_t flag = in.U8();
  if (flag == 250) {
    if (qe_MsgSender) qe_MsgSender->SendQueued(std::string("\x24\x15", 2));
    return;
  }
  if (id == kSystemSender) MailUnitNotice("系统寄信给你");
  if (id > kSystemSender) MailUnitNotice("客服中心 GM" + std::to_string(id - kSystemSender) + "寄信给你");
  if (id == 0) {
    SetMailLight(flag != 0);
    return;
  }
  if (flag == 255) {
    std::string name;
    if (KnownPlayerName(static_cast<int32_t>(id), name)) MailUnitNotice(name + "想寄信给你，但信箱已满");
    return;
  }
  SetMailLight(true);
  qe_MailAllRead = false;
}

void HandleMailRead(const std::string& body) {
  if (!qe_OpenMail) qe_OpenMail = new TDorn_Mail();
  qe_OpenMail->Clear();
  for (TMsgBody in(body); !in.AtEnd();) {
    if (!qe_OpenMail->ParseReadMail(in)) {
      WriteWarningLog("read mail: a length shorter than the title; the rest dropped");
      break;
    }
  }
  if (qe_OpenMail->Count() == 0) return;
  if (!qe_DornReadMailForm) {
    qe_DornReadMailForm = new TDorn_ReadMailForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DornReadMailForm);
  }
  qe_DornReadMailForm->ShowMail(qe_OpenMail->Senders[0], qe_OpenMail->Titles[0], qe_OpenMail->Bodies[0]);
  Show(qe_DornReadMailForm, nullptr);
  // The server counts the letter asked for from the inbox as read now; its row says so.
  if (qe_DornListMailForm && qe_DornListMailForm->List) qe_DornListMailForm->MarkRead(qe_DornListMailForm->List->Selected);
  SetMailState(2);
}

void HandleOrgMail(const std::string& body) {
  TMsgBody in(body);
  const uint8_t sub = in.U8();
  const uint32_t number = in.U32();
  switch (sub) {
    case 1:
      OpenMailCompose(TMailComposeMode::Organisation, "全组织人员", false, "", 1);
      SetMailState(3);
      MailUnitNotice("寄信给全组织人员，共需花费：" + std::to_string(number));
      break;
    case 2:
      MailUnitNotice("组织里的钱不够，需花费：" + std::to_string(number));
      if (MailState() == 3) SetMailState(0);
      break;
    case 3: MailUnitNotice("已经成功寄给" + std::to_string(number) + "人"); break;
    default: break;
  }
}

void HandleServiceChat(const std::string& body) {
  TMsgBody in(body);
  in.U8();
  const uint32_t number = in.U32();
  if (number > 0x7FFFFFFFu) {
    WriteWarningLog("service chat: negative sender id; dropped");
    return;
  }
  const std::string text = in.Rest();
  const std::string line = number == 0 ? "<客>系统: " + text : "<客>" + std::to_string(number) + ": " + text;
  GameChatLine(line, 7, true, static_cast<int32_t>(number));
}

// ---- the inbox ----

TDorn_ListMailForm::TDorn_ListMailForm() {
  SetBounds(300, 60, 323, 186);
  Picture = UiPictures().IndexOfPicture(MailUnitEdition("bok015"));
  CountLabel = MakeLabel(this, 77, 29, 0xF800, 0);
  UnreadLabel = MakeLabel(this, 77, 59, 0xF800, 0);
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(375, 20, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  ReplyButton = MakeMailButton(this, 109, 315, 48, 20, MailUnitEdition("bok009"), [this] { Reply(); });
  DeleteButton = MakeMailButton(this, 180, 315, 48, 20, MailUnitEdition("bok010"), [this] { DeleteMarked(); });
  NewButton = MakeMailButton(this, 251, 315, 48, 20, MailUnitEdition("bok011"), [this] { NewMail(); });
  List = new TDorn_ListBox(this);
  List->SetAutoSize(false);
  List->SetBounds(39, 116, 323, 186);
  List->VisibleRows = 8;
  UpButton = MakeMailButton(this, 362, 113, 12, 12, "bok003", [this] {
    if (List->TopRow >= 1) --List->TopRow;
  });
  DownButton = MakeMailButton(this, 362, 292, 12, 12, "bok004", [this] {
    if (List->TopRow < static_cast<int>(List->Lines.size()) - 8) ++List->TopRow;
  });
}

namespace {

// The inbox row of mail i: its state, the start of its title and of its sender.
std::string InboxRowText(int i) {
  const bool read = qe_InboxMail->ReadFlags[static_cast<size_t>(i)] != 0;
  return " " + std::string(read ? "已读" : "未读") + " " + Cut(qe_InboxMail->Titles[static_cast<size_t>(i)], 22) + "   " +
         Cut(qe_InboxMail->Senders[static_cast<size_t>(i)], 20);
}

// The inbox's unread letters, counted; none left marks the mail all read.
int NoteInboxUnread() {
  int unread = 0;
  const int count = qe_InboxMail ? qe_InboxMail->Count() : 0;
  for (int i = 0; i < count; ++i) unread += qe_InboxMail->ReadFlags[static_cast<size_t>(i)] == 0 ? 1 : 0;
  qe_MailAllRead = unread == 0;
  return unread;
}

}  // namespace

void TDorn_ListMailForm::Fill() {
  List->Clear();
  const int count = qe_InboxMail ? qe_InboxMail->Count() : 0;
  for (int i = 0; i < count; ++i) {
    List->AddItem(InboxRowText(i));
    List->Marks.push_back("0");
  }
  List->TopRow = 0;
  CountLabel->SetCaption(std::to_string(count));
  UnreadLabel->SetCaption(std::to_string(NoteInboxUnread()));
}

void TDorn_ListMailForm::MarkRead(int row) {
  if (!qe_InboxMail || row < 0 || row >= qe_InboxMail->Count() || row >= static_cast<int>(List->Lines.size())) return;
  qe_InboxMail->ReadFlags[static_cast<size_t>(row)] = 1;
  List->Lines[static_cast<size_t>(row)] = InboxRowText(row);
  UnreadLabel->SetCaption(std::to_string(NoteInboxUnread()));
}

void TDorn_ListMailForm::Reply() {
  const int row = List->Selected;
  if (!qe_InboxMail || row < 0 || row >= qe_InboxMail->Count()) return;
  const std::string sender = qe_InboxMail->Senders[static_cast<size_t>(row)];
  const std::string title = ReplyTitle(qe_InboxMail->Titles[static_cast<size_t>(row)]);
  if (ContainsServiceCentre(sender) && qe_CommandForm) qe_CommandForm->ServiceMailFlag = 1;
  OpenMailCompose(TMailComposeMode::Normal, sender, true, title, 0);
}

void TDorn_ListMailForm::DeleteMarked() {
  std::string rows;
  for (size_t i = 0; i < List->Marks.size() && i < 256; ++i)
    if (List->Marks[i] == "1") rows += static_cast<char>(i);
  if (qe_MsgSender) qe_MsgSender->SendMailMarks(rows);
  for (int i = static_cast<int>(List->Marks.size()) - 1; i >= 0; --i) {
    if (List->Marks[static_cast<size_t>(i)] != "1") continue;
    if (qe_InboxMail) qe_InboxMail->Delete(i);
  }
  Fill();
}

void TDorn_ListMailForm::NewMail() { OpenMailCompose(TMailComposeMode::Normal, "", true, "", 0); }

void TDorn_ListMailForm::Close() {
  Hide(this);
  SetMailState(0);
}

void TDorn_ListMailForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ListMailForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the read window ----

TDorn_ReadMailForm::TDorn_ReadMailForm() {
  SetBounds(200, 60, 274, 315);
  Picture = UiPictures().IndexOfPicture(MailUnitEdition("bok006"));
  auto* heading = new TDorn_Image(this);
  heading->SetBounds(27, 30, 80, 52);
  heading->Picture = UiPictures().IndexOfPicture(MailUnitEdition("bok008"));
  SenderLabel = MakeLabel(this, 91, 31, 0xFFFF, 0x001F);
  TitleLabel = MakeLabel(this, 91, 63, 0x001F, 0);
  ReplyButton = MakeMailButton(this, 79, 267, 48, 20, MailUnitEdition("bok001"), [this] { Reply(); });
  CloseButton = MakeMailButton(this, 148, 267, 48, 20, MailUnitEdition("bok002"), [this] { Close(); });
  Memo = new TDorn_Memo(this);
  Memo->SetBounds(32, 101, 201, 153);
  Memo->ReadOnly = 1;
  Memo->MaxLength = 4096;
  UpButton = MakeMailButton(this, 234, 99, 12, 12, "bok003", [this] {
    if (Memo->TopLine > 0) --Memo->TopLine;
  });
  DownButton = MakeMailButton(this, 234, 245, 12, 12, "bok004", [this] {
    if (Memo->TopLine < static_cast<int>(Memo->Lines.size()) - Memo->VisibleRows) ++Memo->TopLine;
  });
}

void TDorn_ReadMailForm::ShowMail(const std::string& sender, const std::string& title, const std::string& body) {
  Sender = sender;
  Title = title;
  SenderLabel->SetCaption(ShowSenderName(sender));
  TitleLabel->SetCaption(title);
  Memo->SetText(body);
}

void TDorn_ReadMailForm::Reply() {
  const std::string sender = Sender;
  const std::string title = ReplyTitle(Title);
  if (Title.compare(0, kConfessionTitle.size(), kConfessionTitle) == 0) {
    // A confession letter: the board's confessor count is read again; the answer is a confession reply.
    ConfessionBoard().ConfessionListCount = 0;
    if (qe_MsgSender) qe_MsgSender->SendKind31AA(1);
    Close();
    OpenMailCompose(TMailComposeMode::Confession, sender, false, title, 2);
    return;
  }
  if (ContainsServiceCentre(sender) && qe_CommandForm) qe_CommandForm->ServiceMailFlag = 1;
  Close();
  TDorn_EditMailForm* f = OpenMailCompose(TMailComposeMode::Normal, sender, true, title, 2);
  f->Memo->Clear();
  SetMailState(3);
}

void TDorn_ReadMailForm::Close() {
  Hide(this);
  if (MailState() == 2) SetMailState(qe_DornListMailForm && qe_DornListMailForm->Visible ? 1 : 0);
}

void TDorn_ReadMailForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TDorn_ReadMailForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

template <class W>
static void DropMailWindow(W*& global) {
  if (!global) return;
  W* w = global;
  global = nullptr;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(w);
  delete w;
}

void FreeMailWindows() {
  DropMailWindow(qe_DornListMailForm);
  DropMailWindow(qe_DornReadMailForm);
  DropMailWindow(qe_MefMailListForm);
  DropMailWindow(qe_DornOrgMailForm);
  DropMailWindow(qe_DornSectMailForm);
  DropMailWindow(qe_DornConfessionMailForm);
  DropMailWindow(qe_VorStopListen);
  delete qe_InboxMail;
  qe_InboxMail = nullptr;
  delete qe_OpenMail;
  qe_OpenMail = nullptr;
}
