// The activity message (kind 50): one sub-code byte, then that sub-code's fields. The kind's link takes the
// challenge questions (0 and 2) and every sub-code from 12 on that has a row here; the others (1, 3..11 and
// the rows of other folders) go on to the handlers registered before it.
#pragma once

#include <cstdint>
#include <string>

class TMsgBody;

// One row of the activity table: the reader stands behind the sub-code byte.
using TActivityRow = void (*)(TMsgBody& fields);

// Handles one body whose first byte is a sub-code of 12 or more. False when the sub-code has no row (the
// body is left for the handlers behind it); true when a row took it. A row whose fields are not all there
// ends with the range error at the first missing one.
bool HandleActivityMessage(const std::string& body);
// Puts a row under a sub-code (12..130; other sub-codes are refused); nullptr forgets it.
void SetActivityRow(uint8_t subCode, TActivityRow row);
TActivityRow ActivityRow(uint8_t subCode);
// The kind-50 link: sub-codes 0 and 2 ask the challenge question, 12 and above go to their rows.
bool HandleContestActivity(const std::string& body);

// The question for a challenge from a known player while the own man is free; the answer goes back through
// the command form. The challenger id is read only when the body holds all four of its bytes (else 0).
void AskChallenge(const std::string& body);

// The own man's current map (0 without one).
uint16_t ContestOwnMap();
// A notice on the chat window's strip.
void ContestNotice(const std::string& text, int colour = 0);
// The text cut to at most `bytes` bytes, never inside a double-byte character.
std::string CutContestText(const std::string& text, size_t bytes);
