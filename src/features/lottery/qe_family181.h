// The short-message result (kind 151, first byte 1..10), the word lottery (164 bought, 165 drawn, 166 its
// chat line) and the message family 181 (pair practice, resting, base-war windows, quizzes and lanterns,
// auction queries, forced renaming, rankings and a fixed answer). Every body is outside input: a short one
// is dropped with a warning line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What these messages reach in other features' windows, set by the app; an empty slot does nothing.
struct TFamily181Hooks {
  // The stage controller's check of a typed character name (printable, not "系统", no dirty word).
  std::function<bool(const std::string& name)> nameAccepted;
  // The practice window closes (181/4).
  std::function<void()> closePractice;
};
TFamily181Hooks& Family181Hooks();

// The role's word-lottery value, set by the purchase message.
inline uint32_t WordLotteryValue = 0;
// The ticket item of the word lottery.
constexpr uint16_t kWordLotteryTicket = 40322;
// The fixed answer of 181/33 (its first byte is its kind); a value of this system's own, not a secret.
inline constexpr uint8_t kFixedAnswer181[8] = {0xB5, 0x21, 0x51, 0x45, 0x18, 0x10, 0x00, 0x01};

void HandleSmsResult(const std::string& body);
void HandleWordLotteryBought(const std::string& body);
void HandleWordLotteryDraw(const std::string& body);
void HandleWordLotteryLine(const std::string& body);
void HandleFamily181(const std::string& body);
// The command bar's answer to a paired-practice invitation: kind 0x94 sub-code 2 with the inviter's id and
// 1 for yes or 2 for no.
void AnswerPairPractice(bool ok, int32_t inviterId);
// The forced-rename dialog and its handler.
void AskForcedRename();
void RenameAnswer(bool ok, const std::string& text);
// The base-war booking slot texts, 1..5 (empty outside).
std::string OrgFightSlotText(int slot);

// Registers 151 range 0, 164, 165, 166 and 181.
void RegisterFamily181Handlers();
