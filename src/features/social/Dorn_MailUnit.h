// In-game mail: the mail model (the inbox list and the mail being read, both as the server last sent
// them), the server's mail messages, the inbox and read windows, and the mail state the mail bird keeps
// (0 no mail window, 1 inbox shown, 2 a mail being read, 3 composing).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class TMsgBody;
class Tqe_Button;
class Tqe_Label;
class TDorn_ListBox;
class TDorn_Memo;

class TDorn_Mail {
 public:
  std::vector<std::string> Senders;
  std::vector<std::string> Titles;  // 30 bytes as received (blank padding kept)
  std::vector<std::string> Bodies;  // the open-mail model only
  std::vector<uint8_t> ReadFlags;   // the inbox model only: 0 unread

  int Count() const { return static_cast<int>(Senders.size()); }
  void Clear();
  // One inbox entry (u8 n, sender, u8 read flag, 30-byte title) from the reader; an entry cut short ends
  // with the range error, nothing added.
  void ParseListEntry(TMsgBody& in);
  // One mail (u8 n, sender, u8 m, 30-byte title, m - 30 body bytes); false (nothing added) when m is below
  // 30; a mail cut short ends with the range error, nothing added.
  bool ParseReadMail(TMsgBody& in);
  void Delete(int index);
};

extern TDorn_Mail* qe_InboxMail;
extern TDorn_Mail* qe_OpenMail;

// The mail state the mail bird keeps (0 when there is no bird).
int MailState();
void SetMailState(int state);
// The bird's new-mail light; off also for the result "没有新信件".
void SetMailLight(bool on);
// False once an unread mail is known; the inbox's fill sets it again when every mail is read.
extern bool qe_MailAllRead;

// The sender's displayed form: blank-looking characters at the ends become visible marks.
std::string ShowSenderName(const std::string& name);
// "Re:" and the title's first 27 bytes, cut on a character.
std::string ReplyTitle(const std::string& title);

// The server's messages (bodies after the kind byte); malformed ones are dropped with a warning line.
void HandleMailList(const std::string& body);     // 62
void HandleMailArrived(const std::string& body);  // 63
void HandleMailRead(const std::string& body);     // 70
void HandleOrgMail(const std::string& body);      // 152
void HandleServiceChat(const std::string& body);  // 199

class TDorn_ListMailForm : public Tqe_Form {
 public:
  TDorn_ListMailForm();
  Tqe_Label* CountLabel = nullptr;
  Tqe_Label* UnreadLabel = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* ReplyButton = nullptr;
  Tqe_Button* DeleteButton = nullptr;
  Tqe_Button* NewButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  TDorn_ListBox* List = nullptr;

  void Fill();
  // The letter of the row has been opened: the row says 已读 and the unread count drops; the marks and the
  // scroll position stay.
  void MarkRead(int row);
  void Reply();
  void DeleteMarked();
  void NewMail();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TDorn_ReadMailForm : public Tqe_Form {
 public:
  TDorn_ReadMailForm();
  Tqe_Label* SenderLabel = nullptr;
  Tqe_Label* TitleLabel = nullptr;
  Tqe_Button* ReplyButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  TDorn_Memo* Memo = nullptr;
  std::string Sender, Title;

  void ShowMail(const std::string& sender, const std::string& title, const std::string& body);
  void Reply();
  void Close();
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TDorn_ListMailForm* qe_DornListMailForm;
extern TDorn_ReadMailForm* qe_DornReadMailForm;

// Frees the mail windows and models (the game's end).
void FreeMailWindows();

// A button of the mail windows: its picture, a yellow caption and its click.
Tqe_Button* MakeMailButton(Tqe_GrBasic* parent, int left, int top, int width, int height, const std::string& picture,
                           std::function<void()> onClick);
