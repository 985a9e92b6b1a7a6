// The wedding invitation cards: the window in which a booked couple sends cards (one typed name, or the
// friend list up to the cards carried) with its friend pop-up, the list of the cards delivered or refused
// (wedding message 174/4), and the card a guest reads (174/10). Every window here is freed when it closes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_popform.h"
#include "ui/qe_widget.h"

class TVor_InvitPop : public TVor_PopForm {
 public:
  TVor_InvitPop();
  std::vector<std::string> Friends;
  // The friend of the pop-up-relative row under the window-relative point (-1 none).
  int FriendAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Update(Tqe_MenuHandler& manager) override;
};

class TVor_SendInvitation : public Tqe_Form {
 public:
  static constexpr uint16_t kCardItem = 40386;
  static constexpr size_t kMostNames = 50;
  TVor_SendInvitation();
  ~TVor_SendInvitation() override;

  Tqe_Editor* NameEditor = nullptr;
  Tqe_Button* ListButton = nullptr;
  Tqe_Button* OkButton = nullptr;
  Tqe_Button* CancelButton = nullptr;
  TVor_InvitPop* Pop = nullptr;

  // The names of one friend-list request: in list order, blank names and names past 16 bytes skipped,
  // stopping once more names than the cards carried (or more than 50) are taken.
  static std::vector<std::string> FriendRequestNames(const std::vector<std::string>& friends, int cards);
  // Empties the editor, focuses it and makes the window modal.
  void Open();
  // OK: a blank name is refused, the own name does nothing, another name is sent (8A 04) and the window closes.
  void Confirm();
  // The friend-list send: one 8A 04 with the names, then the window closes.
  void SendToFriends();
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  int mouseX_ = -1, mouseY_ = -1;
};

class Tqe_ScrollButton;

class TVor_RcvInvit : public Tqe_Form {
 public:
  static constexpr int kRows = 12;
  TVor_RcvInvit();
  ~TVor_RcvInvit() override;
  std::vector<std::string> Names, States;
  int TopRow = 0;
  int RowsShown = 0;
  int Selected = -1;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;
  Tqe_ScrollButton* Thumb = nullptr;  // 78 .. height - 50

  // Replaces the list by the names marked "成功", focused and modal.
  void ShowList(const std::vector<std::string>& names);
  // Appends the names marked "失败" without showing the window.
  void AddFailed(const std::vector<std::string>& names);
  void ScrollUp();
  void ScrollDown();
  // The thumb's top for the present top row; a moved thumb sets the top row.
  int ThumbTop() const;
  void ThumbMoved();
  // The entry under the window-relative point (-1 none).
  int EntryAt(int x, int y) const;
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void CountRows();
  int mouseX_ = -1, mouseY_ = -1;
};

class TVor_ReadInvit : public Tqe_Form {
 public:
  static constexpr size_t kCardBytes = 36;
  TVor_ReadInvit();
  ~TVor_ReadInvit() override;
  uint32_t Tick = 0;
  std::string Host;
  std::array<std::string, 3> Gifts;
  int Month = 0, Day = 0;
  std::string FirstPeriod, LastPeriod;

  // Reads the card (wedding tick, host, three gifts); a card without a tick and a host closes at once with
  // "婚礼已经结束". False when the card was cut short (nothing shown).
  bool Open(const std::string& card);
  void Close();
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_SendInvitation* qe_VorSendInvitation;
extern TVor_RcvInvit* qe_VorRcvInvit;
extern TVor_ReadInvit* qe_VorReadInvit;

// The command bar's invitation command.
void OpenSendInvitation();
// Wedding message 174/4 (after the sub-code): a mode byte, then length-prefixed names.
void HandleInvitationsDelivered(const std::string& data);
// Wedding message 174/10 (after the sub-code): the card.
void HandleInvitationCard(const std::string& data);
