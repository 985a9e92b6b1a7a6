// The sea feature: the sea message (kind 186), the boat manager's life in the running client (made on the
// first boat message, freed when the player leaves the sea maps or the game), the boats in the map's draw
// list, the shots and effects over the sea, the captain's clicks on the sea and the deck view of the own boat.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Registers the message handler, the scene passes and the draw list's boat adder; once, at start-up.
void RegisterSeaFeature();
// Kind 186: the sub-code in the first byte. Short or malformed bodies are dropped with a warning line.
void HandleSeaMessage(const std::string& body);
// The landing point of a sea map (x, y and the map; unchanged for maps without one).
void DockPosition(int32_t& x, int32_t& y, int32_t& map);
// The answer of the invitation to board (sub-code 17).
void AnswerShipInvitation(bool ok, int32_t inviterId);
// Frees the boat manager (the game is left).
void FreeSeaFeature();
// The own organisation is listed and holds the sea headquarters (the base table's ninth entry).
bool OwnOrganisationOwnsSeaHeadquarters();
// The map event of the sea headquarters' menu: members only, not during the sea-battle alarm.
void OpenSeaHeadquartersFromEvent();
// A sea-zone entry under the mouse, and its left click (the request to enter a battery fort).
bool IsSeaZoneEquObject(const void* object);
bool SeaZoneEquClicked(const void* object);

// ---- what the running client asks of the sea
// The player is aboard the own boat on the sea map, the deck not shown: a click on the map steers it.
bool SeaSteering();
void SeaSteerTo(int32_t x, int32_t y);
// The deck of the own boat is shown: the own man's walk goes to the server as deck moves.
bool SeaOnDeck();
void SeaSendDeckMove(int32_t x, int32_t y);
// Shows the deck map of the own boat (the ship panel's call) and its way back.
void SeaEnterDeck();
// A click at a map point while aboard on the sea map: the boat figure there takes it; false when none does.
bool SeaClickBoatAt(int32_t x, int32_t y);
// Leaves the deck view: the sea map again, the view on the own boat; false when the deck was not shown.
bool SeaLeaveDeck();

// What the sea asks of the app: the vehicle-leave routine (77 on the own sailed boat) and the vehicle
// button of the deck view.
struct TSeaHooks {
  std::function<void()> leaveVehicle;
  std::function<void(bool shown)> showVehicleButton;
  // The stage's name check for ship names, and the shared list window (the consignment choice).
  std::function<bool(const std::string& name)> isValidName;
  std::function<void(int family, int kind, const std::string& data)> fillListForm;
  // The sea-battle alarm (kind 182 sub-code 20) is set: arranging the headquarters ends.
  std::function<bool()> seaBattleAlarm;
  // A man's child goes aboard with him: on the deck near (x, y); it walks after his deck move (mode 1) or is
  // put at his new place (mode 0).
  std::function<void(int32_t manId, int32_t x, int32_t y)> placeChildNear;
  std::function<void(int mode, int32_t manId, int32_t x, int32_t y, int direction)> moveChildOf;
};
// The building scene's mouse and arrow keys (scene kind 5).
bool SeaShipyardActive();
void SeaShipyardMouse(int what, int x, int y);  // 0 down, 1 up, 2 move
void SeaShipyardArrow(int direction);
TSeaHooks& SeaHooks();

// The headquarters arranging scene (kind 12): its drawing, the map's mouse and the arrow keys.
void DrawSeaZoneScene();
bool SeaZoneActive();
void SeaZoneMapClick(int x, int y);  // a left click on the map (the mouse is held from here)
void SeaZoneMouseUp();
void SeaZoneMouseMove(int x, int y);
void SeaZoneArrow(int direction);  // 1 up, 2 down, 3 left, 4 right
void SeaZoneRightClick();
// Item use's window calls of the sea: the headquarters menu's ("TMVB_FeedStBeast.Create",
// "TMVB_RewardFeedForm.Open") and the market list's ("TVor_MainSelForm.OnShipNameEntered" with the name's
// bytes, "TVor_MainSelForm.Modal").
void SeaOpenWindow(const std::string& call, const std::vector<int>& args);
// The ship market's chosen line still shows the ship that was looked at (the list's buy button).
bool SeaMarketOfferStands();
// The depot command on the headquarters map (the command sends the request itself).
void SeaOpenDepot();
