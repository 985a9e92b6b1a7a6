// The request sender: one builder per client request. Each builder packs its fields in a fixed order (kind
// byte first, then for families a sub-code byte, integers little-endian, texts bare at the end or with a
// length in front) and hands the finished string to the connection's send queue. Builders check nothing
// themselves apart from the refusals named with them: a text too long for its length byte, a sub-code
// outside its family's range and the few gates below send nothing. A builder never queues an empty string.
//
// The plain joins are rows of qe_msgsend_rows.inc; the builders with state, refusals, computed fields or side
// effects are written out in qe_msgsend*.cpp. State of higher subsystems is read through qe_SendHooks.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "net/qe_msgsend_writer.h"

// One party member of the group jump, the group scene change and the group positions.
struct TGroupMember {
  uint32_t id = 0;
  int x = 0;
  int y = 0;
};

// One point of the race routes: its map position and its kind (0 the finish, 1..12 a checkpoint whose
// number chooses its marker picture, 255 unused).
struct TRacePoint {
  int32_t x;
  int32_t y;
  uint8_t kind;
};
inline constexpr int kRaceRouteCount = 4;
inline constexpr int kRacePointsPerRoute = 75;
inline constexpr int kRaceMap = 6457;
// The 4 race routes of 75 points; route n, point k (both from 1) is entry (n-1)*75 + (k-1).
extern const std::array<TRacePoint, kRaceRouteCount * kRacePointsPerRoute> RaceRouteTable;
// The point of a route (both from 1), or nullptr outside 1..4 and 1..75.
const TRacePoint* RacePointOf(int route, int point);

// The text followed by blanks up to 8 bytes; a text of 8 bytes or more comes back unchanged.
std::string PadTextTo8(const std::string& text);

// The fixed 32-bit value every automatic-compose request carries (a protocol constant of ours; the test
// server checks it).
inline constexpr uint32_t kAutoComposeTag = 0x51454143u;

class Tqe_MsgSender {
 public:
  using Text = const std::string&;

  // Starts the stamp counter and the walk state at 0 and the half-hour marker at the current clock.
  Tqe_MsgSender();

  // ---- sequence stamp, walk state and packing helpers
  uint32_t NextStamp();
  int32_t GetStamp() const { return StampCounter; }
  void SetStamp(int32_t value) { StampCounter = value; }
  void SetSessionValue(int32_t value) { SessionValue = value; }
  // The restart of a broken connection: stamp and the position at the last walk start again from 0; the
  // last walk target is kept.
  void ResetForReconnect();
  void ResetWalkTarget();
  static bool InRect(int left, int top, int right, int bottom, int x, int y);
  static std::string PackWord(uint32_t value);
  static std::string PackLong(uint32_t value);
  // The check byte of a request, over every byte of the message that comes before it.
  static uint8_t CheckByte(std::string_view messageSoFar);

  // ---- the plain joins (one method per row of the table)
#define QE_SEND(name, params, fields) void name params;
#include "net/qe_msgsend_rows.inc"
#undef QE_SEND

  // The server counter's answer (kind 26 with the counter) under the stage controller's name.
  void SendServerCounter(uint32_t counter) { SendEchoAnswer(counter); }
  // The safe-box rent payment (kind 0x99, sub-code 40 and the text) under the stage controller's name.
  void SendKind99Sub40(Text text) { SendKind9928(text); }
  // The safe box's fee query: item code, amount, variant.
  void SendSafeBoxFeeQuery(int code, int amount, int variant) { SendKind9927(code, amount, variant); }

  // ---- frame and login requests
  void SendLogin(Text account, Text password, Text version);
  void SendAddressReport();
  void SendChangePassword(Text current, Text newPassword, Text secondCode);
  void SendFirstPasswords(Text password, Text secondCode);
  void SendReferrer(uint32_t id, uint32_t questionValue);
  void SendCardTopUpDisabled(Text card, Text password, int byte);
  void EmptyRequest();
  void ShowPointsLeft();
  // Queues a message that the caller built whole (an empty one queues nothing).
  void SendQueued(Text message);

  // ---- movement and scene
  void SendWalk(int ownX, int ownY, int targetX, int targetY);
  void SendWalkTo(int x, int y, int flag);
  // The light-foot leap: 9F 07, own x, own y, target x, target y (u16 each).
  void SendLeap(int ownX, int ownY, int targetX, int targetY);
  void SendGroupJump(int x, int y, int flag, const std::vector<TGroupMember>& members);
  void SendSceneChange(int map, int x, int y, int value);
  void SendGroupSceneChange(int map, int value, const std::vector<TGroupMember>& members);
  void SendGroupPositions(const std::vector<TGroupMember>& records);
  void SendMiniGameResult(int game, int result);

  // ---- chat
  void SendChannelChat(int channel, Text text);
  void SendWhisper(uint32_t partnerId, Text text);
  void SendChatLine(Text text);
  void SendChatList(Text text);

  // ---- items and players
  void SendUseItem(int code, int amount, int variant, int mode, uint32_t target = 0);
  void SendCommandToNearby(uint32_t value, int command, const std::vector<uint32_t>& ids);
  void SendShortcutUse(int id, int value, int byte);
  void SendRebirthPoints(int type);

  // ---- fight and martial arts
  void SendFightRequest(uint32_t target, const std::array<uint8_t, 6>& setupBytes, uint32_t valueA,
                        uint32_t valueB, int wordA, int wordB);
  void SendKind96Short(int subCode, uint32_t value);
  void SendSelectWugon(int slot, int martialId);
  void SendKind62(int subCode, uint32_t value);
  void SendStudyWugon(int subject, int second, int count);
  void SendPracticeWugon(int id, int mode);

  // ---- bank, trade and auctions
  void SendBankOpen();
  void SendTradeAsk(uint32_t id);
  void SendAuctionBid(int code, uint32_t price);

  // ---- GM requests and the headquarters scene test
  void SendGmCommand(uint32_t id, int command);
  void SendGmCommandArg(uint32_t id, int command, int value);
  void SendGmCommandWord(uint32_t id, int command, int value, int extra);
  void SendGmCommandText(uint32_t id, int command, Text text);
  void SendGmPrison(uint32_t id, int command, int days);
  void SendGmHeadquarters();
  // Reads "SERVER.INI" of the program folder into ServerListLines (at most 10,001 lines).
  void ReadServerList();

  // ---- game messages (kind 0x98)
  void SendKind98(int subCode, Text body);
  void SendKind98Game(int subCode, int tableByte, Text text);
  void SendKind9801(uint32_t receiverId, int lanternKind, Text theme);
  void SendCatchScore(int result);
  // The Go and Gobang requests (sub-codes 80..83 and 110..113): the arguments one byte each, in order.
  void SendGoMove(int table, int seat, int colour, int x, int y);
  void SendGoPass(int table, int seat);
  void SendGoEvent(int table, int seat, int event, int answer);
  void SendGoReplay(int table, int answer);
  void SendGobangMove(int table, int seat, int colour, int x, int y);
  void SendGobangEvent(int table, int seat, int event, int answer);
  void SendGobangReplay(int table, int answer);
  void SendGobangFive(int table, int seat, int colour, int x, int y, int direction);

  // ---- families with a range of sub-codes
  void SendKind9C(int subCode, Text body);
  void SendKindA0(int subCode, Text body);
  void SendKindA1(int subCode, Text body);
  void SendKindA3(int subCode, Text body);

  // ---- kinds 0x92, 0x93, 0x94, 0x4F and the 0x99 action request
  void SendKind93(int subCode, int value16, Text text);
  void SendKind94(int subCode, uint32_t value32, Text text, int b);
  void SendKind92Sub01(int subCode, int b, int64_t value64);
  void SendKind4F(int subCode, Text text, uint32_t value32);
  void SendKind99(int subCode, int b);

  // ---- pets and companions (kind 0x97)
  void SendKind97Sub07(int choice, int b);
  void SendKind97Item(int subCode, Text text, int b1, int b2);
  void SendPetItemMove(int subCode, Text text, uint32_t value32);
  void SendKind971E(int action, uint32_t value32, Text text);

  // ---- home and services (kinds 0x9D and 0x9E)
  void SendPorterCancel();
  void SendKind9E2B(int option, Text text);
  void SendHqEntry(int subCode, Text text);
  void SendKind9DShort(int choice);

  // ---- fixed sub-codes with an option
  void SendKindA205(uint32_t value32, int option);
  void SendKindA01C();

  // ---- requests with stamp and check byte
  void SendEventReport(int eventId, const std::vector<int>& firstList, int32_t value,
                       const std::vector<int>& secondList);
  void SendEffectReport(int eventId, int effectId);
  void SendKind8E(int subCode, int value16a, int value16b, int b1, uint32_t x, uint32_t y, int b2, int b3, int n,
                  const std::vector<uint32_t>& ids, Text text);
  void SendKind91(int b1, int b2, int option);
  void SendKind9912(uint32_t value32, int value16a, int value16b);
  void SendKindA004(int b1, int b2, int value16a, int value16b, int value16c, int b3, int subCode);

  // ---- single-kind requests with a caller's list
  void SendKind82(int n, const std::vector<int>& values);
  void SendKind83(int n, const std::vector<int>& values);
  // ---- the face-change and inner-power windows' names for their requests
  void SendFaceChange(int figure, int face, int purpose) { SendKind91(figure, face, purpose); }
  void SendInnerPowerRatio(int ratio) { SendInnerPowerLevel(ratio); }

  // ---- pending pet-item transfers: one item list per request sent, oldest first, until the server's
  // answer takes it. A later request never replaces the list an earlier unanswered one relies on.
  const std::deque<std::string>& PendingPetPut() const { return pendingPetPut_; }
  const std::deque<std::string>& PendingPetTake() const { return pendingPetTake_; }
  // The list of the oldest unanswered request, removed; empty when none is pending.
  std::string TakePendingPetPut();
  std::string TakePendingPetTake();
  // The pet was given away: no answer will come for the pending transfers.
  void ClearPendingPetLists();

  // ---- cards, points and paid services (qe_msgsend_topup.cpp): texts go as a u16 length and the bytes
  // as typed. The challenge and the paid-service request send nothing for a value of 0.
  void SendDayLoginClaim();
  void SendAutoComposeRequest(int mode, int value);
  // The assist panel's move to a listed destination: 193, 3, 2, the request tag, the destination's index,
  // its map (16 bits), x and y.
  void SendMoveToMapRequest(uint32_t index, uint16_t map, uint32_t x, uint32_t y);
  void SendCardTopUpRequest(Text number, Text password, int batch);
  void SendTimeCardRequest(Text number, Text password, int flag);
  void SendPointsQuery();
  void SendChallengeRequest(uint32_t playerId);
  void SendPaidServiceRequest(uint32_t value, int byte);

  // ---- state between requests
  int32_t LastWalkTargetX = 0;  // -1 = none
  int32_t LastWalkTargetY = 0;
  int32_t WalkPosX = 0;  // the own figure's position when the last walk request was built
  int32_t WalkPosY = 0;
  int32_t StampCounter = 0;
  int32_t SessionValue = 0;
  uint32_t MarkerTime = 0;  // the last scene change that carried the half-hour marker
  int32_t WalkCounter = 0;
  std::vector<std::string> ServerListLines;
  int32_t ServerListCount = 0;
  // The folder of "SERVER.INI" and the GM prison log (the program folder; tests point it elsewhere).
  std::filesystem::path ProgramFolder;

 private:
  // The one exit of every builder: hands a finished message to the queue (or to the hooks' capture).
  void Queue(const std::string& message);
  // Queues the writer's message unless it was refused.
  void Send(const TRequestWriter& m);
  // Shared form of the families with a range: kind, sub-code and body when lo <= sub-code <= hi.
  bool QueueFamily(int kind, int lo, int hi, int subCode, Text body);
  void QueueU16List(int kind, int n, const std::vector<int>& values);
  void QueueChat(std::string head, Text text);
  void AppendPrisonLog(uint32_t id, int days);

  std::deque<std::string> pendingPetPut_;
  std::deque<std::string> pendingPetTake_;
  std::minstd_rand random_;
};

// The one sender (created with the login stage, freed when the game stage ends).
extern Tqe_MsgSender* qe_MsgSender;
