// The lottery feature: the number lottery (purchase, prize, draw and exchange windows), the lottery ball
// cards and their trade, the word lottery, family 181 and the slot machines. RegisterLotteryFeature registers
// the kind-151 handlers (1..50), 164..166, 181, the slot machine's link of kind 50, the map-event effects that
// open the windows and the tick that drains the wheel worker.
#pragma once

#include <cstdint>
#include <string>

struct Tqe_Session;

// 0: the word counts (sub-code 11) feed the gift window; 1: the trade window.
inline uint8_t LottoTradeMode = 0;

void RegisterLotteryFeature();
// The hooks of lower floors this feature fills (the app installs them; false takes them out).
void InstallLotteryHooks(bool on);
// Drops every lottery window (the game is left).
void DropLotteryWindows();

// Kind 151 sub-codes 31..50 and 11..30 (the body starts with the sub-code).
void HandleNumberLottery(const std::string& body);
void HandleLotteryCard(const std::string& body);
// Asks the server for the word counts for the gift window.
void RequestLotteryWordGifts();
