// The reward feature's registration: the reward bag window (command 8022) and the reward bag's system notices (kind 93, sub-code 1: the bag's list,
// the refusal before the refresh time and a taken reward), read into the reward bag handler. Called once
// from the app's registration list, after the shell messages' kind-93 handler, which gets the other
// sub-codes.
#pragma once

#include <string>

void RegisterRewardFeature();
// Sub-code 1 of kind 93 with its family byte: 1 the list, 2 the refusal notice, 3 a taken reward (other
// families do nothing). False for the other sub-codes and an empty body, which go on to kind 93's handler.
bool HandleRewardBagNotice(const std::string& body);
