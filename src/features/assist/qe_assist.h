// The assist feature's registration: the game master's lists of locked accounts (kinds 154 and 156), the
// attribute answers (kinds 140 and 172), the address answer (kind 141) and the chat rights (kind 140).
// Called once from the app's registration list.
#pragma once

#include <cstdint>
#include <string>

void RegisterAssistFeature();
// Kind 156: seven bytes an account (id u32, reason u8, value u16) fill the locked-accounts window, made on
// the first list, and show it. Only a game master's client shows it: for others the list is dropped with a
// warning. A list that ends early stops at its first missing field (the dispatcher logs it).
void HandleLockList(const std::string& body);
// The text of a lock reason ("" for an unknown one).
const char* LockReasonText(uint8_t reason);
