// The horse carts and ferries of the map (`TVor_Cart`) and their manager (`TVor_CartManager`, global
// `qe_CartManager`): the server's cart messages (kind 185 sub-codes 0..11) stand vehicles at stations, start
// them, enter and remove them and seat and unseat passengers; between messages each vehicle follows the paths
// of its line frame by frame. The manager also keeps the own character's riding state (inside view, boarding
// pending, the saved map size of a ferry's interior), the click rules of a vehicle and the alight request.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/transport/qe_cartlines.h"

class TVor_CartManager;

// The facing (0 north .. 7 north-east, clockwise through west) of a move from (x1, y1) to (x2, y2).
uint8_t CartDirection(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

class TVor_Cart {
 public:
  explicit TVor_Cart(TVor_CartManager* owner);

  TVor_CartManager* Owner = nullptr;
  int32_t Id = 0;
  uint8_t Run = 0, Kind = 0;
  int32_t Figure = 0, Speed = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t StartX = 0, StartY = 0;
  uint32_t StartTime = 0;
  uint8_t Moving = 0;
  uint8_t Direction = 3;
  uint8_t Frame = 0, FrameCount = 8;
  uint16_t FrameInterval = 30;
  uint32_t AnimationTime = 0;
  uint8_t PairFrom = 0, PairTo = 0;
  uint8_t WayPointIndex = 0;
  uint8_t CurrentStation = 0;
  uint8_t NextMapStopIndex = 0;
  uint8_t AtStation = 1;
  uint8_t NotTerminus = 1;
  int32_t Countdown = 0;
  uint32_t CountdownTime = 0;
  std::array<int32_t, transport::kSeats> Seats{};  // seat n is Seats[n - 1]; 0 free

  void SetLineLook(int kind);
  // The frame step: the position recomputed from the segment start and the elapsed time.
  void Move();
  // The figure at its place (tile maps only) and the departure countdown.
  void Draw(int32_t viewX, int32_t viewY);
  // The hover block: line and run, next stop, passengers, departure countdown.
  void DrawInfo(int32_t viewX, int32_t viewY) const;
  // The texts of the hover block, in order (three or four lines).
  std::vector<std::string> InfoLines() const;
  int Occupied() const;
  bool HasRoomFor() const;
  bool RiddenByOwn() const;

  // ---- path following
  void SetNextWayPoint(uint32_t point);
  bool FollowPath(const std::vector<uint32_t>* path);
  bool SelectPath(int pairCode);
  bool StartPairPath();
  void AdvancePair();
  bool PathEndReached(int toPoint);
  void SetPair(int pairCode) {
    PairFrom = static_cast<uint8_t>(pairCode / 100);
    PairTo = static_cast<uint8_t>(pairCode % 100);
  }
  int PairCode() const { return PairFrom * 100 + PairTo; }
};

class TVor_CartManager {
 public:
  static constexpr int kSlots = 100;

  // Reads the line files (none when readFiles is false: tests fill the data themselves).
  explicit TVor_CartManager(bool readFiles = true);
  ~TVor_CartManager();

  transport::TCartLineData Lines;
  std::array<std::unique_ptr<TVor_Cart>, kSlots> Slots{};
  int32_t LiveCount = 0;
  int32_t Mark = 0;
  uint8_t InsideView = 0;
  uint8_t MovingInterior = 0;
  uint8_t BoardingPending = 0;
  int32_t SavedMapWidth = 0, SavedMapHeight = 0, SavedLimitX = 0, SavedLimitY = 0;
  int32_t RiddenX = 0, RiddenY = 0;
  float Accumulator = 0;

  // ---- frame
  void UpdateCarts();
  void AddCartsToDrawList(int32_t viewX, int32_t viewY);
  void ClearCarts();
  // Kind 185 sub-codes 0..11 (the sub-code byte first).
  void HandleCartMessage(const std::string& body);

  // ---- queries
  int FindCartById(int32_t id) const;
  TVor_Cart* GetCart(int index) const;
  int32_t GetSeatPassenger(int slot, int seat) const;
  // The fellow passengers in view of the own character's vehicle (not himself).
  std::vector<int32_t> FellowPassengers() const;
  // The count byte and the ids, little-endian.
  std::string GetFellowPassengers() const;
  bool IsCart(const void* object) const;
  TVor_Cart* RiddenCart() const;

  // ---- slots and placement
  int FindFreeSlot() const;
  int GetOrCreate(int32_t id);
  void SetUp(TVor_Cart& c, int32_t id);
  void RemoveCart(int32_t id);
  void PlaceCart(int slot, int stopValue);
  void StandAtStation(int slot, int ordinal, int j);
  void EnterAtMapStop(int slot);
  void ArriveAtStation(int slot, int stationId);
  void TerminusTest(TVor_Cart& c) const;
  // ---- timetable placement
  int32_t GameMinute() const;
  static int32_t RunOffset(int kind, int run);
  // The path of leg stopValue / 2 on the own map (0 none) and the base minute of its end.
  int LegPathOnMap(int kind, int stopValue, int map) const;
  int32_t PathEndMinute(int kind, int stopValue, int path) const;
  void PlaceByTimetable(int kind, int slot, int stopValue);
  void PlaceOnMapPath(int slot, int stopValue, double distance);
  int FindPointFromEnd(const std::vector<uint32_t>& path, double distance);
  void PutOnPath(int slot, const std::vector<uint32_t>& path, int index, int pairCode);

  // ---- riding
  void OnClick(TVor_Cart& cart);
  void AskAlight();
  void AlightConfirmed(bool yes);
  void SendAlightRequest(int slot);
  void SeatPassengersInside();
  void FocusRiddenCart();
  void SetInteriorMapSize(int mode);
  // The inside button: true when the inside view was on (the ride's view returns to the vehicle).
  bool LeaveInside();
  // The own man's walking group that he leads: its member count (0 when he leads none).
  static int LedGroupMembers();
  static bool GroupEscorting();

 private:
  void OnCartList(const std::string& rest);
  void OnArrival(const std::string& rest);
  void OnDeparture(const std::string& rest);
  void OnBoarded(const std::string& rest);
  void OnPassengersGone(const std::string& rest);
  void OnCartEntering(const std::string& rest);
  void SeatPassenger(TVor_Cart& c, int32_t id, int seat);
  // The listed passengers (from byte `at` of the entries) get off at the vehicle's station. ownSteps: the own
  // character's get-off steps run for him; without them only his ridden-cart id is cleared.
  void AlightPassengers(int slot, const std::string& entries, size_t at, bool ownSteps = true);
  void ArrivalNotice(const TVor_Cart& c, int stationId) const;
  void OwnBoarded(const TVor_Cart& c);
  void OwnAlighted(const TVor_Cart& c);
  void OwnEnteredMap(const TVor_Cart& c);
};

extern TVor_CartManager* qe_CartManager;

// Hooks of the other floors the manager calls (absent: nothing happens).
struct TCartHooks {
  // The two vehicle buttons shown or hidden (queued), the alight button's caption.
  void (*ShowButtons)(bool on) = nullptr;
  void (*SetAlightCaption)(const std::string& caption) = nullptr;
  // The ferry passenger panel opened (the control panel hidden) or closed (the control panel shown).
  void (*FerryPanel)(bool open) = nullptr;
  // The board-game lobby is open.
  bool (*CasinoOpen)() = nullptr;
  // The child that follows a man placed beside him, its cart value set (-1: the man's own cart id).
  void (*PlaceChildBesideMan)(int32_t manId, int32_t cart) = nullptr;
  // The cart value of the child that follows a man, unless the child is busy.
  void (*SetChildCart)(int32_t manId, int32_t cart) = nullptr;
};
TCartHooks& CartHooks();
