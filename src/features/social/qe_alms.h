// The begging and alms results (kind 178): the two attributes the server sends, the items begged into the
// bag or the money after the alms, and the result on the notice strip.
#pragma once

#include <string>

void HandleAlmsMessage(const std::string& body);
