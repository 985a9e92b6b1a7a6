// The command bar's pet trade (command 2018): after its checks the next click in command mode goes to the
// pet-trade target pick.
#pragma once

#include <functional>

// The pick of the clicked player (it ends the cursor command itself). Owned by the windows floor, answered
// by the contest feature's calendar and pet-trade routines; absent, the command arms nothing.
extern std::function<void()> PetTradeClickHook;
