#include "core/qe_notice.h"

namespace {
Tqe_NoticeSink* sink_ = nullptr;
}  // namespace

void SetNoticeSink(Tqe_NoticeSink* sink) { sink_ = sink; }
Tqe_NoticeSink* NoticeSink() { return sink_; }
void DropNoticeSink(Tqe_NoticeSink* sink) {
  if (sink_ == sink) sink_ = nullptr;
}

void GameNotice(const std::string& text, int colour) {
  if (sink_) sink_->AddNotice(text, colour);
}

void GameChatLine(const std::string& text, uint8_t channel, bool checkAttached, int32_t senderId) {
  if (sink_) sink_->AddChatLine(text, channel, checkAttached, senderId);
}
