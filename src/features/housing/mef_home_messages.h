// The home message (kind 188) and the furniture message (kind 187): the base handlers that take every
// sub-code no link in front of them took. They answer land and house trades, taxes, authorisations, the
// home stalls' notices, the house services, the porter, the logistics centre and bank lists, practice and
// servant notices, the sect merge, the wish lanterns, the treasure box's results, the timed items' late
// reports, and kind 187's tax reminders, seizures and furniture authorisations.
//
// A sub-body shorter than its fields, or a negative money, price, amount or id, ends the message with a
// line in the warning log; nothing of it is applied.
#pragma once

#include <cstdint>
#include <string>

// Kind 188's base handler (the body after the kind byte: sub-code, sub-body).
void HandleHome(const std::string& body);
// Kind 187's base handler.
void HandleFurniture(const std::string& body);
// Registers both as their kinds' base handlers (the links of other units stay in front).
void RegisterHomeMessages();

// The name of the player who authorised the player as person 1..20 of the last authorisers list (empty when
// none): the shared list window's actions on that list read it.
std::string LogisticsAuthoriser(int person);

// The withdrawal of `amount` pieces of line `row` (1..100) of the other player's logistics list last shown:
// 0x9E 0x2E with that player's id, the line's item code and the amount; the fee needs more than 9,999 money
// ("金钱不够 交易失败"). False for a row or amount outside the list's bounds (nothing sent).
bool LogisticsWithdraw(int row, int amount);

// The game date text of a loan payment refused for being early: "今天日期: <y>年<m>月<d>日<h>时<q>刻" with every
// value counted from 1.
std::string HomeGameDateText(int year, int month, int day, int hour, int quarter);
// One line of a store list: the item's name padded to 24 bytes, "x " and the amount.
std::string HomeStoreLine(const std::string& name, int amount);
// Porter delivery count of an item code (0 for codes the porter does not bring).
int PorterDeliveryCount(uint16_t itemCode);
