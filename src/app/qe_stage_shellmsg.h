// Shared pieces of the shell's server-message units: the notice parameters of the numbered notices and the
// small output helpers (notice strip, chat line, item names).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// One parameter of a numbered notice: a 32-bit value and a text.
struct TNetSimpleMessage {
  uint32_t Value = 0;
  std::string Text;
};
inline constexpr size_t kNoticeParamCount = 5;
// The parameters of the numbered notice being handled (at most five kept).
extern std::array<TNetSimpleMessage, kNoticeParamCount> NoticeParams;
void ClearNoticeParams();

namespace shellmsg {
// A notice on the chat window's strip in colour 0 (nothing without the chat window).
void Notice(const std::string& text);
// A system chat line (flag 1, no sender) on the channel.
void ChatLine(const std::string& text, uint8_t channel);
// The item table's name of a code; empty for 0, codes above 65,535 and codes without a record.
std::string ItemNameOf(uint32_t code);
bool ItemKnown(uint32_t code);
}  // namespace shellmsg
