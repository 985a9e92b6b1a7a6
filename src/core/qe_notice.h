// The one sink of the game's notices and chat lines: any floor posts through GameNotice and GameChatLine;
// the chat window (windows/chat, Tqe_NoteForm) installs itself as the sink when it is made and takes itself
// down when it is freed. Without a sink a notice goes nowhere (as before the chat window exists).
#pragma once

#include <array>
#include <cstdint>
#include <string>

class Tqe_NoticeSink {
 public:
  virtual ~Tqe_NoticeSink() = default;
  // A line of the notice strip in a colour.
  virtual void AddNotice(const std::string& text, int colour) = 0;
  // A line of the chat pane: its channel, whether attached items are checked, and the sender (-1 none).
  virtual void AddChatLine(const std::string& text, uint8_t channel, bool checkAttached, int32_t senderId) = 0;
  // Whether the item was attached to the chat message last received (a sink without a chat pane: none).
  virtual bool HasAttachedItem(const std::array<uint8_t, 5>& item) const { return false; }
  // A player going online (1) or offline: a notice when the player is a friend.
  virtual void NotifyFriendOnline(int32_t playerId, uint8_t online) {}
  // The chat pane back to its first mode (every channel's rows).
  virtual void ResetMode() {}
};

// Installs the sink (nullptr: none).
void SetNoticeSink(Tqe_NoticeSink* sink);
Tqe_NoticeSink* NoticeSink();
// Takes the sink down only when it is this one (a sink freed after another was installed leaves that one).
void DropNoticeSink(Tqe_NoticeSink* sink);

void GameNotice(const std::string& text, int colour);
void GameChatLine(const std::string& text, uint8_t channel, bool checkAttached = false, int32_t senderId = -1);
