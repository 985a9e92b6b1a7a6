// The game's notice sink for the tests below the chat window: it keeps every notice and chat line posted
// while it lives (it installs itself when made and takes itself down when it goes). Header-only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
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

// A sink that hands every notice to a call, for the tests that keep their own list of notices (installed
// and taken down like NoticeCapture; chat lines go nowhere).
class NoticeCall : public Tqe_NoticeSink {
 public:
  explicit NoticeCall(std::function<void(const std::string& text, int colour)> call) : call_(std::move(call)) {
    SetNoticeSink(this);
  }
  ~NoticeCall() override { DropNoticeSink(this); }
  NoticeCall(const NoticeCall&) = delete;
  NoticeCall& operator=(const NoticeCall&) = delete;

  void AddNotice(const std::string& text, int colour) override { call_(text, colour); }
  void AddChatLine(const std::string&, uint8_t, bool, int32_t) override {}

 private:
  std::function<void(const std::string& text, int colour)> call_;
};

}  // namespace testkit
