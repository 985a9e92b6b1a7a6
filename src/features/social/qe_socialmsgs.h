// The smaller social messages: a man leaving the map (98), items sent to the own character (119), sale
// shouts (120), mentor recommendations (145) and a player's sect (150).
#pragma once

#include <string>

void HandleManRemoved(const std::string& body);
void HandleItemsSent(const std::string& body);
void HandleSaleShout(const std::string& body);
void HandleMentorRecommended(const std::string& body);
void HandlePlayerSect(const std::string& body);
