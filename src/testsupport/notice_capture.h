// The game's notice sink for the tests below the chat window: it keeps every notice and chat line posted
// while it lives (it installs itself when made and takes itself down when it goes). Header-only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qe_notice.h"

namespace testkit {

class NoticeCapture : public Tqe_NoticeSink {
 public:
  struct Notice {
    std::string Text;
    int Colour = 0;
  };
  struct ChatLine {
    std::string Text;
    uint8_t Channel = 0;
    bool CheckAttached = false;
    int32_t Sender = -1;
  };

  NoticeCapture() { SetNoticeSink(this); }
  ~NoticeCapture() override { DropNoticeSink(this); }
  NoticeCapture(const NoticeCapture&) = delete;
  NoticeCapture& operator=(const NoticeCapture&) = delete;

  void AddNotice(const std::string& text, int colour) override { Notices.push_back({text, colour}); }
  void AddChatLine(const std::string& text, uint8_t channel, bool checkAttached, int32_t senderId) override {
    ChatLines.push_back({text, channel, checkAttached, senderId});
  }

  std::vector<Notice> Notices;
  std::vector<ChatLine> ChatLines;
};

}  // namespace testkit
