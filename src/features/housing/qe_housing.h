// The housing feature: the house lots of the town areas, their messages (kind 188, the lot list, one lot,
// the own lots, a door, a loan payment), the house dialogs, the sold marks and signboards over the area map,
// and the map event that leaves a house (effect 58).
#pragma once

#include <cstdint>
#include <string>

void RegisterHousingFeature();
// Item use's call "HomeHandler.RequestFlag" (the tax voucher 63063) asks for the tax menu with the own lots;
// chained in front of the windows floor's own hook (a second call adds nothing).
void InstallHousingHooks();
// The game is left: the house windows go and the handler is emptied.
void FreeHousingWindows();
// Kind 188's housing link: true for the sub-codes read here (a malformed body is dropped with a warning).
bool HandleHomeMessage(const std::string& body);
// Kind 187's housing link: sub-code 9, the authorised names of a placed object.
bool HandleHomeExtMessage(const std::string& body);
// A left click on the world of a town area at world point (x, y): true when it hit a lot (no walk then).
bool HomeHandlerClickAt(int32_t mapNo, int32_t x, int32_t y);
// True when a listed lot has the first-floor map `mapNo` and a house (the scene's map changes into houses).
bool IsHouseBuiltMap(int32_t mapNo);
// The door plate's flag and the map behind the hovered door (the scene's hover test of map events).
void SetDoorPlate(bool on, int32_t mapNo);
// The address of the lot whose first-floor map is `mapNo` ("" when none): the house key's tooltip.
std::string HouseLotNameOfMap(int32_t mapNo);
