// The transport feature: the horse carts and ferries of the map, their messages, the ticket seller and the
// ride windows. RegisterTransportFeature runs once with the game's handlers; the app installs the rest.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

void RegisterTransportFeature();
// Kind 185 sub-codes 0..11 (the sub-code byte first); the manager is made at the first message.
void HandleCartMessageBody(const std::string& body);
// A vehicle of the map (the hover object) and its click.
bool IsCartObject(const void* object);
void CartObjectClicked(const void* object);
// The own character rides a vehicle.
bool OwnRidesCart();
// The inside button: true when the own character rides (the inside view ends); the alight button's question.
bool LeaveCartInside();
void GetOffCartAsk();
// The fellow passengers in view of the ridden vehicle; false when none is ridden.
bool CartFellowPassengers(std::vector<int32_t>& ids);
// The ridden vehicle's place; false when none is ridden.
bool RiddenCartPoint(int32_t& x, int32_t& y);
// The cart scene: the ridden vehicle's number while the player looks into it, with its scenery flag (the
// interior of a travelling vehicle); false otherwise.
bool CartSceneShown(int32_t& vehicle, bool& scenery);
// The riders of the ridden vehicle by seat with its id; false when none is ridden.
bool RiddenCartRiders(std::array<int32_t, 20>& ids, int32_t& vehicle);
// Drops the windows and the manager (the game is left).
void FreeTransport();
