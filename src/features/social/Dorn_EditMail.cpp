#include "features/social/Dorn_EditMail.h"

#include <filesystem>

#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "features/charwin_more/qe_confession.h"
#include "features/social/Dorn_MailUnit.h"
#include "features/social/Mef_FriList.h"
#include "features/social/Mef_MailArchive.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textnum.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_memo.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace fs = std::filesystem;

TDorn_EditMailForm* qe_DornEditMailForm = nullptr;
TDorn_EditMailForm* qe_DornOrgMailForm = nullptr;
TDorn_EditMailForm* qe_DornSectMailForm = nullptr;
TDorn_EditMailForm* qe_DornConfessionMailForm = nullptr;
Tmef_MailListForm* qe_MefMailListForm = nullptr;

namespace {

// The simplified edition draws its own pictures (the name with "s").
std::string Edition(const char* name) { return IsSimplifiedMode(false) ? std::string(name) + "s" : std::string(name); }

constexpr size_t kTitleBytes = 30;

TDorn_EditMailForm*& GlobalOf(TMailComposeMode mode) {
  switch (mode) {
    case TMailComposeMode::Organisation: return qe_DornOrgMailForm;
    case TMailComposeMode::Sect: return qe_DornSectMailForm;
    case TMailComposeMode::Confession: return qe_DornConfessionMailForm;
    default: return qe_DornEditMailForm;
  }
}

// The archive of the own character: in the side-file folder when it exists, else in the working folder.
bool HavePrlfile() { return qe_GameSet && plat::ResolveExisting(qe_GameSet->ShareFolder, "prlfile").has_value(); }
fs::path ListFile(const std::string& name) {
  return HavePrlfile() ? qe_GameSet->SideFile(name) : fs::current_path() / name;
}
int32_t OwnId() { return qe_GameSet ? qe_GameSet->CharacterId : 0; }

void ScrollMemo(TDorn_Memo* memo, int step) {
  if (!memo) return;
  const int lines = static_cast<int>(memo->Lines.size());
  if (step < 0 && memo->TopLine > 0) {
    --memo->TopLine;
    ++memo->CaretRow;
  } else if (step > 0 && memo->TopLine < lines - memo->VisibleRows) {
    ++memo->TopLine;
    --memo->CaretRow;
  }
}

// A confession letter needs the festival's letter item and 100,000 money.
constexpr uint16_t kConfessionLetterItem = 37280;
constexpr int64_t kConfessionMoney = 100000;

// Whether the player's note to `writer`'s confession is answered already (the board's last records).
bool ConfessionAnswered(const std::string& writer) {
  const std::string own = qe_Role ? qe_Role->GetName() : std::string();
  for (const TConfessionRecord& r : ConfessionBoard().Records)
    if (r.Confessor == writer && r.Target == own && !r.Reply.empty()) return true;
  return false;
}

// The announcement before a confession letter goes; false when a new letter is refused.
bool AnnounceConfession(const std::string& title, const std::string& firstReceiver) {
  const std::string reply = "Re:" + std::string(kConfessionTitle);
  if (title.compare(0, reply.size(), reply) == 0) {
    if (!ConfessionAnswered(firstReceiver)) qe_MsgSender->SendKind31AA02(2);
    return true;
  }
  if (!qe_Role || !qe_Role->CheckItemCount(kConfessionLetterItem, 0, 1) || static_cast<int64_t>(qe_Role->money) < kConfessionMoney) {
    GameNotice("您的条件不符合，请参考月老的刊登告白教学。", 0);
    return false;
  }
  qe_MsgSender->SendKind31AA02(1);
  return true;
}

}  // namespace

TDorn_EditMailForm::TDorn_EditMailForm(TMailComposeMode mode) : Mode(mode) {
  SetBounds(400, 60, 274, 315);
  Picture = UiPictures().IndexOfPicture(Edition("bok006"));
  ReceiverEditor = new Tqe_Editor(this);
  ReceiverEditor->SetBounds(89, 31, 128, 20);
  ReceiverEditor->MaxLength = 16;
  ReceiverEditor->SetFontColor(0x001F);
  TitleEditor = new Tqe_Editor(this);
  TitleEditor->SetBounds(89, 63, 155, 20);
  TitleEditor->MaxLength = 30;
  TitleEditor->SetFontColor(0x001F);
  Memo = new TDorn_Memo(this);
  Memo->SetBounds(32, 101, 201, 153);
  Memo->MaxLength = 225;
  ReceiverEditor->OnEnter = [this](uint16_t&, uint8_t) {
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(TitleEditor);
  };
  TitleEditor->OnEnter = [this](uint16_t&, uint8_t) {
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(Memo);
  };
  FriendButton = MakeMailButton(this, 221, 32, 24, 24, "scr003", [] { OpenFriendPicker(); });
  UpButton = MakeMailButton(this, 234, 99, 12, 12, "bok003", [this] { ScrollMemo(Memo, -1); });
  DownButton = MakeMailButton(this, 234, 245, 12, 12, "bok004", [this] { ScrollMemo(Memo, 1); });
  SendButton = MakeMailButton(this, 45, 267, 48, 20, Edition("bok007"), [this] { Send(); });
  CancelButton = MakeMailButton(this, 113, 267, 48, 20, Edition("bok002"), [this] { Close(); });
  ArchiveButton = MakeMailButton(this, 181, 267, 48, 20, Edition("rea001"), [this] { OpenArchive(); });
}

void TDorn_EditMailForm::ClearFields() {
  ReceiverEditor->Editable = 1;  // a fixed receiver (the service centre's) lasts until the next compose
  ReceiverEditor->Clear();
  TitleEditor->Clear();
  TitleEditor->Editable = 1;
  Memo->Clear();
  Body.clear();
  ReceiversFromPicker = false;
}

std::string TDorn_EditMailForm::MemoText() const {
  std::string text;
  for (const auto& line : Memo->Lines)
    if (!line.empty()) text.append(line, 0, line.size() - 1);
  return text;
}

std::string TDorn_EditMailForm::ReceiverList() const {
  std::vector<std::string> names;
  const std::string& field = ReceiverEditor->RawText;
  if (ReceiversFromPicker) {
    size_t start = 0;
    for (size_t comma = field.find(','); comma != std::string::npos; comma = field.find(',', start)) {
      names.push_back(field.substr(start, comma - start));
      start = comma + 1;
    }
  } else {
    names.push_back(field);
  }
  std::string out(1, static_cast<char>(std::min<size_t>(names.size(), 255)));
  for (size_t k = 0; k < names.size() && k < 255; ++k) {
    const std::string name = names[k].substr(0, 255);
    out += static_cast<char>(name.size());
    out += name;
  }
  return out;
}

void TDorn_EditMailForm::Send() {
  std::string title = TitleEditor->RawText.empty() ? std::string("无标题") : TitleEditor->RawText;
  if (title.size() < kTitleBytes) title.append(kTitleBytes - title.size(), ' ');
  const std::string body = MemoText();
  // The local copy comes first, whatever becomes of the mail; the older file name goes once it is written.
  if (qe_GameSet) {
    if (TMailArchive(ListFile(MailArchiveFileName(OwnId()))).Append(title, body)) {
      const fs::path old = ListFile(OldMailArchiveFileName(OwnId()));
      if (plat::FileExists(old)) plat::DeleteFile(old);
    }
  }
  const std::string text = title + body + " " + "  " + DateTimeToEditionText(plat::LocalNow()) + " ";
  if (qe_MsgSender) {
    if (Mode == TMailComposeMode::Organisation) {
      qe_MsgSender->SendKind55(text);
    } else if (Mode == TMailComposeMode::Sect) {
      qe_MsgSender->SendKindA1(14, text);
    } else if (qe_CommandForm && qe_CommandForm->ServiceMailFlag) {
      qe_MsgSender->SendKindC703(text);
      qe_CommandForm->ServiceMailFlag = 0;
    } else if (Mode == TMailComposeMode::Confession) {
      if (AnnounceConfession(TitleEditor->RawText, ReceiverEditor->RawText))
        qe_MsgSender->SendMail(ReceiverList(), text);
    } else {
      qe_MsgSender->SendMail(ReceiverList(), text);
    }
  }
  Close();
}

void TDorn_EditMailForm::OpenArchive() {
  ArchiveTitles.clear();
  ArchiveBodies.clear();
  std::vector<TMailArchiveRecord> records;
  if (qe_GameSet && TMailArchive(ListFile(MailArchiveFileName(OwnId()))).Read(records)) {
    for (const auto& r : records) {
      ArchiveTitles.push_back(r.Title);
      ArchiveBodies.push_back(r.Body);
    }
  }
  if (!qe_MefMailListForm) {
    qe_MefMailListForm = new Tmef_MailListForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_MefMailListForm);
  }
  qe_MefMailListForm->Open(this);
}

void TDorn_EditMailForm::Close() {
  if (qe_MefMailListForm && qe_MefMailListForm->Owner == this) qe_MefMailListForm->Close();
  PickedReceivers().clear();
  ReceiverEditor->Clear();
  Memo->Clear();
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(this, false);
  else SetVisible(false);
  if (qe_CommandForm) qe_CommandForm->ServiceMailFlag = 0;
  if (MailState() == 3) SetMailState(0);
  if (OnClosed) OnClosed();
}

void TDorn_EditMailForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("rea002"), Left + 18, Top + 255, true);
}

void TDorn_EditMailForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

TDorn_EditMailForm* OpenMailCompose(TMailComposeMode mode, const std::string& receiver, bool receiverEditable,
                                    const std::string& title, int focus) {
  TDorn_EditMailForm*& global = GlobalOf(mode);
  if (!global) {
    global = new TDorn_EditMailForm(mode);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  TDorn_EditMailForm& f = *global;
  f.ClearFields();
  f.ReceiverEditor->SetText(receiver);
  f.ReceiverEditor->Editable = receiverEditable ? 1 : 0;
  f.TitleEditor->SetText(title);
  if (mode == TMailComposeMode::Confession) {
    f.TitleEditor->Editable = 0;
    f.TitleEditor->Relayout();
  }
  const bool picks = mode == TMailComposeMode::Normal && receiverEditable;
  f.FriendButton->SetEnabled(picks);
  f.ArchiveButton->SetEnabled(mode != TMailComposeMode::Normal || receiverEditable);
  Tqe_GrBasic* target = focus == 0 ? static_cast<Tqe_GrBasic*>(f.ReceiverEditor)
                        : focus == 1 ? static_cast<Tqe_GrBasic*>(f.TitleEditor)
                                     : static_cast<Tqe_GrBasic*>(f.Memo);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(&f, true);
    qe_MenuHandler->SetFocus(target);
  } else {
    f.SetVisible(true);
  }
  return &f;
}

bool ComposeOpen(TMailComposeMode mode) {
  const TDorn_EditMailForm* f = GlobalOf(mode);
  return f && f->Visible;
}

void OpenConfessionCompose(const std::string& title) {
  OpenMailCompose(TMailComposeMode::Confession, std::string(), true, title, 0);
}

void OpenSectMail() {
  OpenMailCompose(TMailComposeMode::Sect, "全门派人员", false, "", 1);
  SetMailState(3);
}

// ---- the archive list ----

Tmef_MailListForm::Tmef_MailListForm() {
  SetBounds(290, 85, 260, 350);
  Picture = UiPictures().IndexOfPicture("add010");
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
}

void Tmef_MailListForm::Open(TDorn_EditMailForm* owner) {
  Owner = owner;
  ShowModalWindow(this);
}

int Tmef_MailListForm::RowAt(int x, int y) const {
  if (!Owner) return -1;
  for (size_t i = 0; i < Owner->ArchiveTitles.size(); ++i) {
    const int top = Top + 70 + 20 * static_cast<int>(i);
    const int right = Left + 10 + 10 * static_cast<int>(Owner->ArchiveTitles[i].size());
    if (x >= Left + 10 && x < right && y >= top && y < top + 18) return static_cast<int>(i);
  }
  return -1;
}

void Tmef_MailListForm::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x, y);
  if (row < 0 || !Owner) return;
  Owner->Memo->SetText(Owner->ArchiveBodies[static_cast<size_t>(row)]);
}

void Tmef_MailListForm::Close() {
  Owner = nullptr;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->SetWindowVisible(this, false);
  } else {
    SetVisible(false);
  }
}

void Tmef_MailListForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicture(UiPictures().IndexOfPicture("scr004"), Left + 239, Top + 43, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 1, Left + 76, Top + 15, true, "存档信件", 20, 224, 0, 0x07FF, 0);
}

void Tmef_MailListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels && Owner) {
    const int hover = RowAt(manager.MouseX, manager.MouseY);
    for (size_t i = 0; i < Owner->ArchiveTitles.size(); ++i)
      UiText().DrawText(view, 0, Left + 10, Top + 70 + 20 * static_cast<int>(i), true, Owner->ArchiveTitles[i], 18,
                        260, 0, static_cast<int>(i) == hover ? 0xFFE0 : 0xFFFF, 0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
