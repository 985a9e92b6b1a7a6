// The mail compose window. It has a mode fixed by the global it
// was made for (normal, organisation, sect, confession): its Send archives the mail locally, then sends it
// to the receivers (or to the service centre while the command bar's service flag is set), to the whole
// organisation or to the whole sect, and closes. A confession letter is announced to the server first (a
// new letter only with the festival's letter item and 100,000 money; a reply unless the receiver's note to
// the player is answered already).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;
class Tqe_Editor;
class TDorn_Memo;

enum class TMailComposeMode { Normal, Organisation, Sect, Confession };

class TDorn_EditMailForm : public Tqe_Form {
 public:
  explicit TDorn_EditMailForm(TMailComposeMode mode = TMailComposeMode::Normal);
  TMailComposeMode Mode;
  Tqe_Editor* ReceiverEditor = nullptr;
  Tqe_Editor* TitleEditor = nullptr;
  TDorn_Memo* Memo = nullptr;
  Tqe_Button* FriendButton = nullptr;
  Tqe_Button* SendButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  Tqe_Button* ArchiveButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  std::string Body;
  // Set once the friend picker filled the receiver field: every "," then ends one receiver.
  bool ReceiversFromPicker = false;
  // The archived titles and bodies last read for the archive list.
  std::vector<std::string> ArchiveTitles, ArchiveBodies;
  // Called when the window closes (the mail bird resets its state from 3 to 0).
  // Set by the mail bird (features/social/qe_social.cpp).
  std::function<void()> OnClosed;
  // Empties the receiver and title editors and the body; the receiver is editable again.
  void ClearFields();
  // The memo's lines joined without their line ends.
  std::string MemoText() const;
  // The receivers as sent: u8 count, then (u8 n, n bytes) each.
  std::string ReceiverList() const;
  // Archives the mail, sends it by the window's mode and closes.
  void Send();
  // Reads the archive and opens the archive list for this window.
  void OpenArchive();
  // Hides the window and tells OnClosed.
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// The archive list of a compose window: the stored titles; a click puts that mail's body into the memo.
class Tmef_MailListForm : public Tqe_Form {
 public:
  Tmef_MailListForm();
  TDorn_EditMailForm* Owner = nullptr;
  Tqe_Button* CloseButton = nullptr;
  void Open(TDorn_EditMailForm* owner);
  // The row under the screen point (-1 none): 10 pixels of width per title byte, 20 pixels per row.
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TDorn_EditMailForm* qe_DornEditMailForm;
extern TDorn_EditMailForm* qe_DornOrgMailForm;
extern TDorn_EditMailForm* qe_DornSectMailForm;
extern TDorn_EditMailForm* qe_DornConfessionMailForm;
extern Tmef_MailListForm* qe_MefMailListForm;

// Makes (once) and shows the compose window of a mode with the given receiver and title; the receiver
// field is editable when `receiverEditable` (the title is fixed in the confession mode); the focus goes to
// the receiver, the title or the memo (0, 1, 2).
TDorn_EditMailForm* OpenMailCompose(TMailComposeMode mode, const std::string& receiver, bool receiverEditable,
                                    const std::string& title, int focus);
// The sect's mass mail (the sect window's question answered yes).
void OpenSectMail();
// True while the compose window of the mode is shown.
bool ComposeOpen(TMailComposeMode mode);
// The festival's confession letter: the title every letter starts with.
inline constexpr std::string_view kConfessionTitle = "情人节告白信";
// A new confession letter: receiver empty and editable, the title fixed, the focus on the receiver.
void OpenConfessionCompose(const std::string& title);
