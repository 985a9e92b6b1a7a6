// The men's titles on the cross server: the sect name (sect numbers above 99) of a man's home server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Answers the sect name of a home server, empty when unknown (or when not on the cross server). Owned by the
// world floor, answered by the table-battle feature.
extern std::function<std::string(uint16_t homeServer, uint16_t sect)> ForeignSectNameHook;
