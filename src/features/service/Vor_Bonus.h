// The bonus window (`TVor_Bonus`): one small window of seven modes: 1 the referral menu (and the hidden
// carrier of the referral prompts), 2 the bonus-point exchange, 3 a registration code and pass phrase, 4 the
// action menu of a bag item (shortcut bar, drop, system recycle, count), 5..7 the prize lists of three
// exchange items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_CloseButton;

struct TBonusLine {
  int x, y, wrap;
  bool chosen;  // a line with a rectangle that a click chooses
};

class TVor_Bonus : public Tqe_Form {
 public:
  TVor_Bonus();
  ~TVor_Bonus() override;

  int32_t ChosenLine = 0;
  uint8_t Mode = 1;
  Tqe_CloseButton* CloseButton = nullptr;
  std::vector<std::string> Lines;
  std::string RegistrationCode, PassPhrase;
  // Mode 4: the item's name and the quantity prompts' common tail, and the held-count text.
  std::string ItemName, PromptTail, HeldText;
  // The action of the mode-4 count question: 2 drop, 3 recycle.
  int32_t PendingAction = 0;

  // Creates the window when absent and opens it in a mode (an open window is kept: focused again).
  static void OpenMode(int mode, const std::string& data = {});
  // The command bar's opener: always builds a new window.
  static void OpenReferralMenu();
  void Open(int mode, const std::string& data);
  static void Close();
  void Choose();
  // The line under a screen point (1-based), 0 for none.
  int LineAt(int x, int y) const;
  // The referral prompts (kind 174 sub-codes 20 and 21): the window, hidden in mode 1, carries the answers.
  static void AskReferrerCode();
  static void AskReferrerName();
  static void OnReferrerCode(bool ok, const std::string& text);
  static void OnReferrerName(bool ok, const std::string& name);
  static void OnConfirmReferrer(bool ok, const std::string& name);
  static void OnGiveUpReferrer(bool ok);
  void OnConfirmExchange(bool ok);
  void OnConfirmPrize(bool ok);
  void OnItemCount(bool ok, int number);
  static void OnConfirmRecycle(bool ok);
  // Mode 4's drop of count entries of the selected item (0x0D and the entries).
  static void DropItems(int count);
  // The recycle groups of the selected item (0x99 '#' and 7-byte groups), taking the grouped entries off.
  static std::string BuildRecycleList(int count);

  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern TVor_Bonus* qe_VorBonus;

// Kind 184 sub-code 13: the registration code and pass phrase (mode 3).
bool HandleRegistrationCode(const std::string& body);
// Kind 174 sub-codes 20 and 21: the referrer's account or name is asked.
bool HandleReferrerQuestion(const std::string& body);
// The referrer code rule: "" when the code may be sent (its number in `number`), else the refusal notice.
std::string CheckReferrerCode(const std::string& text, int32_t ownId, uint32_t& number);
