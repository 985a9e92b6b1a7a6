// The player's three name lists in one window, the kind fixed at opening: 1 the ignore list (players whose
// chat is not shown), 2 the friend list (with the talk-partner mark of the friend channel), 3 the refused-mail
// list (kept by the server; the window only asks it to add and remove names). The ignore and friend lists
// are read from the player's list files at opening and written back at closing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

class TVor_StopListen : public Tqe_Form {
 public:
  static constexpr int kRows = 12;
  static constexpr int kRefusedLimit = 30;
  static constexpr const char* kPartnerMark = "“";

  TVor_StopListen();
  uint8_t Kind = 0;
  std::vector<std::string> Names, Ids;                       // kinds 1 and 3 (ids: kind 1)
  std::vector<std::string> FriendNames, FriendMarks, FriendIds;  // kind 2
  int Selected = -1;
  int Offset = 0;
  int Rows = 0;
  Tqe_Button* CloseButton = nullptr;
  Tqe_Button* UpButton = nullptr;
  Tqe_Button* DownButton = nullptr;

  int Count() const;
  // Loads the list (kinds 1, 2 from the files; kind 3 from (u8 n, n bytes) names), makes the window modal.
  void Open(uint8_t kind, const std::string& text);
  void ResetRows();
  void ScrollUp();
  void ScrollDown();
  void AddByName(bool ok, const std::string& text);
  void AddRefusedByName(bool ok, const std::string& text);
  // The figure clicked with the pick cursor (its character id; own: the player's own figure).
  void AddByPick(int32_t id, bool own);
  void ConfirmRemove(bool ok);
  void ConfirmRemoveRefused(bool ok);
  // Kind 190 sub-code 5: u8 operation (1 add, 2 remove), u8 result (1 done).
  void ApplyServerAnswer(const std::string& body);
  void Close();

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  void Remodal();
  // The name (trimmed, cut to 16 bytes) already in the shown list, letter case of ASCII letters aside.
  bool Listed(const std::string& name) const;
};

extern TVor_StopListen* qe_VorStopListen;

// The pending refused-mail request (the name of an add, the index of a removal).
extern std::string qe_PendingRefusedName;
extern int qe_PendingRefusedIndex;

// Opens the list window of a kind (made when missing); kind 3 with the server's names.
void OpenStopListen(uint8_t kind, const std::string& text = {});
// Kind 190 sub-codes 4 (the refused-mail list) and 5 (an answer); true for the sub-codes taken.
bool HandleRefusedMailMessage(const std::string& body);
// Two names equal with the letter case of single-byte ASCII letters ignored (never a trail byte folded).
bool SameName(const std::string& a, const std::string& b);
