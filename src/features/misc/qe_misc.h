// The miscellaneous feature message (kind 184) and the extension message (kind 189): the base handlers of
// both kinds and the small state they keep. Other features take their sub-codes of these kinds as links in
// front of the base (quizzes, cash gifts, campfires and barbecue, storage bag, treasure, recorded arts, the
// table games; the advanced life skills, the portable stalls, the pass code, the quiz bar, the confession
// board); the base serves the rest and drops what nobody serves with a line in the warning log.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The table-game sub-codes of kind 184; those no table game took are ignored by the base.
bool IsTableGameSubcode(uint8_t subCode);

// Turns a received look code into the code a figure shows (NPC ids from 10,001 up give the NPC's picture).
uint16_t ReceivedLookToLook(uint16_t code);

// The state of the two messages outside their handlers (reset at every client start).
struct TMiscMessageState {
  uint16_t PendingLook = 0;  // the own look shown when the guessing delay of 184/150 ends
  // 189: the slot machine's pending prize flag, the bank lock, the role value of 65
  uint8_t SlotPrizePending = 0;
  uint8_t BankLock = 0;
  uint32_t RoleValue65 = 0;
  // 189/67: the three podium records (champion, runner-up, third), 45 bytes each as sent
  std::array<std::array<uint8_t, 45>, 3> Podium{};
  // 189/69: the inner-elixir record, 29 bytes as sent
  std::array<uint8_t, 29> Elixir{};
  uint8_t ElixirElement() const { return Elixir[4]; }
  uint16_t ElixirLevel() const { return static_cast<uint16_t>(Elixir[5] | Elixir[6] << 8); }
  uint8_t ElixirPercent() const { return Elixir[7]; }
  uint32_t ElixirValue() const {
    return static_cast<uint32_t>(Elixir[8] | Elixir[9] << 8 | Elixir[10] << 16) | static_cast<uint32_t>(Elixir[11]) << 24;
  }
  // The strengthening level the bead results set (0..242; the pages know 0..12).
  uint8_t ElixirEffect() const { return Elixir[17]; }
  // The podium statue kind (0 vacant, 1, 2) and the holder's name of record 1..3.
  uint8_t PodiumKind(int record) const;
  std::string PodiumHolder(int record) const;
};
TMiscMessageState& MiscMessageState();
// The guessing game's wrong guess: the own figure takes the pending look (nothing without an own man).
void TakePendingGuessLook();

// Kind 184's base: every body no link took (the body starts with the sub-code).
void HandleMiscFeature(const std::string& body);
// Kind 189's base.
void HandleExtension(const std::string& body);
// The confession question's answer (189/73).
void OnConfessionAnswered(bool ok, int manId);

// Registers both bases (keeping the links already chained) and resets the state.
void RegisterMiscFeature();
