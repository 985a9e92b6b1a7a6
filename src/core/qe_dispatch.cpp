#include "core/qe_dispatch.h"

#include <exception>
#include <utility>

#include "foundation/qe_log.h"
#include "net/qe_netcommon.h"

namespace {

struct KindName {
  int kind;
  const char* name;
};

constexpr KindName kNames[] = {
    {1, "LoginReply"},
    {2, "MenList"},
    {4, "ChatMessage"},
    {5, "ServerVerdict"},
    {6, "ManMove"},
    {7, "ManPlaced"},
    {8, "OwnMapChange"},
    {9, "ShopTradeRefused"},
    {10, "ShopBuyResult"},
    {11, "RoleItemChange"},
    {13, "GroundItemDropped"},
    {16, "RoleItemFromGround"},
    {17, "GroundItemRemoved"},
    {19, "ManAction"},
    {20, "Announcement"},
    {21, "NicknameChanged"},
    {22, "PasswordResult"},
    {23, "RoleManData"},
    {24, "EquipmentCleared"},
    {26, "ServiceResult"},
    {27, "RoleMenuData"},
    {28, "OwnPosition"},
    {29, "ManRemains"},
    {30, "EnterWorld"},
    {31, "SecureTradeAsk"},
    {32, "SecureTradeItems"},
    {33, "SecureTradeState"},
    {34, "SecureTradeDone"},
    {35, "SecureTradeCancel"},
    {36, "RoleValue"},
    {37, "NameTaken"},
    {38, "BankResult"},
    {39, "BankStore"},
    {40, "BankList"},
    {41, "LootPermission"},
    {42, "TeamData"},
    {43, "TeamUpdate"},
    {44, "TeamKicked"},
    {45, "TeamLeft"},
    {46, "TeamInvite"},
    {47, "TeamJoin"},
    {48, "MenAdd"},
    {49, "SceneChangeDone"},
    {50, "ActivityMessage"},
    {51, "GameTime"},
    {52, "ShopSellResult"},
    {53, "GroundItemsRemoved"},
    {54, "DeleteRoleResult"},
    {55, "AuctionList"},
    {56, "AuctionResult"},
    {57, "TenBoard"},
    {58, "PlayerInfo58"},
    {60, "SellSlotByte"},
    {61, "GroundItemSync"},
    {62, "MailList"},
    {63, "MailArrived"},
    {64, "PlayerData"},
    {66, "RemainsList"},
    {67, "FactionData"},
    {68, "OrgManData"},
    {69, "PartyInfo"},
    {70, "MailRead"},
    {71, "WorkItem"},
    {72, "RewardGot"},
    {73, "EscortList"},
    {74, "EscortAssigned"},
    {75, "ItemCollected"},
    {76, "JobItem"},
    {77, "PostEscortData"},
    {78, "OrgRecommend"},
    {79, "OrgCreated"},
    {80, "OrgLeaderHandover"},
    {81, "OrgRankChange"},
    {82, "OrgFunds"},
    {83, "OrgTitleGiven"},
    {84, "OrgJoinAsk"},
    {85, "OrgJoinAnswer"},
    {86, "OrgExpelled"},
    {87, "OrgLeft"},
    {88, "OrgRankView"},
    {89, "OrgRuleView"},
    {90, "OrgRecallVote"},
    {91, "OrgLeaderRecalled"},
    {92, "OrgOnline"},
    {93, "SystemNotice"},
    {94, "TalkWindow"},
    {95, "RestResult"},
    {96, "PlayerNote"},
    {97, "GroupKids"},
    {98, "GroupMan"},
    {99, "RoleStats"},
    {100, "GatherResult"},
    {101, "ZoneState"},
    {102, "SowResult"},
    {103, "SpotStage"},
    {104, "SkillCursor"},
    {105, "ToolWear"},
    {106, "ToolFailed"},
    {107, "EscortFailed"},
    {108, "SpotList"},
    {109, "ZoneStates"},
    {110, "WugonSwitchFailed"},
    {111, "InnerPower"},
    {112, "TrainingLevel"},
    {113, "ManMapChange"},
    {114, "RoleValue114"},
    {115, "ListWindow115"},
    {116, "BountyLicence"},
    {117, "BareHandNote"},
    {118, "RoleValue118"},
    {119, "MasterWarning"},
    {120, "SaleShout"},
    {121, "ListWindow121"},
    {122, "RoleDelete"},
    {123, "RoleValue123"},
    {124, "SectLeft"},
    {125, "EventAnswer"},
    {126, "ManMark"},
    {127, "Intimidate"},
    {128, "RoleValue128"},
    {129, "EventYesNo"},
    {130, "RoleCursor"},
    {131, "RemainsAdded"},
    {132, "RemainsRefused"},
    {133, "OrgDissolved"},
    {134, "ManCart"},
    {135, "ManAura"},
    {136, "StorageFee"},
    {137, "EchoRequest"},
    {138, "RolePlayer"},
    {139, "RestCost"},
    {140, "GmQueryResult"},
    {141, "IpInfo"},
    {142, "ChecksumRequest"},
    {143, "RecoverResult"},
    {144, "ListWindow144"},
    {145, "TeacherNote"},
    {146, "CardTopUpResult"},
    {147, "RoleValue147"},
    {148, "DiscPlayerAsk"},
    {149, "MapWindow"},
    {150, "PlayerData150"},
    {151, "SmsAndLottery"},
    {152, "OrgMail"},
    {153, "TimedEffect"},
    {154, "GmLockList"},
    {155, "DiceResult"},
    {156, "LockList"},
    {157, "MonthFeeConvert"},
    {158, "ManItemEffectMessage"},
    {159, "RoleValue159"},
    {161, "HunterData"},
    {162, "HuntersHeld"},
    {164, "WordLotteryBought"},
    {165, "WordLotteryDraw"},
    {166, "WordLotteryLine"},
    {167, "ManTitle"},
    {168, "PickUpRefused"},
    {169, "Events"},
    {170, "RoleValue170"},
    {171, "Gambling"},
    {172, "PlayerInfoDump"},
    {173, "GuildWar"},
    {174, "Wedding"},
    {175, "JailMessage"},
    {176, "AttributePills"},
    {177, "SceneEffect"},
    {178, "Begging"},
    {179, "PartnerSkill"},
    {180, "Bidding"},
    {181, "Family181"},
    {182, "SelfWugon"},
    {183, "CompanionMessage"},
    {184, "MiscFeatureMessage"},
    {185, "Family185"},
    {186, "SeaMessage"},
    {187, "Kind187"},
    {188, "HomeFamily"},
    {189, "ExtensionMessage"},
    {190, "Family190"},
    {191, "Sects"},
    {194, "GuildAltar"},
    {199, "ServiceChat"},
    {209, "FightStart"},
    {252, "WarModeMessage"},
    {253, "FightForward"},
    {255, "DebugLength"},
};

std::array<TDispatchEntry, 256> MakeTable() {
  std::array<TDispatchEntry, 256> t{};
  for (const KindName& k : kNames) t[k.kind].Name = k.name;
  t[3].Name = "Kind3";
  t[198].Name = "FightForward";
  for (int k = 210; k <= 251; ++k) t[k].Name = "FightForward";
  return t;
}

std::array<TDispatchHandler, 3>& SmsLotteryHandlers() {
  static std::array<TDispatchHandler, 3> handlers;
  return handlers;
}

uint8_t g_previousKind = 0;

void HandleSmsAndLottery(Tqe_Session& session, uint8_t kind, const std::string& body) {
  if (body.empty()) return;
  const uint8_t b = static_cast<uint8_t>(body[0]);
  int range = -1;
  if (b >= 1 && b <= 10) range = 0;
  else if (b >= 11 && b <= 30) range = 1;
  else if (b >= 31 && b <= 50) range = 2;
  if (range < 0) return;
  if (const auto& h = SmsLotteryHandlers()[static_cast<size_t>(range)]) h(session, kind, body);
}

}  // namespace

std::array<TDispatchEntry, 256>& DispatchTable() {
  static std::array<TDispatchEntry, 256> table = [] {
    auto t = MakeTable();
    t[3].Handler = [](Tqe_Session&, uint8_t, const std::string&) {};
    t[151].Handler = HandleSmsAndLottery;
    return t;
  }();
  return table;
}

void RegisterMessageHandler(uint8_t kind, TDispatchHandler handler) {
  if (IsIgnoredKind(kind)) {
    WriteWarningLog("handler for ignored message kind " + std::to_string(kind) + " not registered");
    return;
  }
  DispatchTable()[kind].Handler = std::move(handler);
}

namespace {
struct TSubcodeLink {
  TDispatchHandler Previous;
  bool (*Own)(const std::string& body) = nullptr;
  const char* Tag = "";
  void operator()(Tqe_Session& session, uint8_t kind, const std::string& body) const {
    if (Own && Own(body)) return;
    if (Previous) Previous(session, kind, body);
  }
};
}  // namespace

void ChainSubcodeHandler(uint8_t kind, const char* tag, bool (*own)(const std::string& body)) {
  const TDispatchHandler& current = DispatchTable()[kind].Handler;
  for (const TDispatchHandler* h = &current; h && *h;) {
    const auto* link = h->target<TSubcodeLink>();
    if (!link) break;
    if (link->Tag == tag) return;
    h = &link->Previous;
  }
  RegisterMessageHandler(kind, TSubcodeLink{current, own, tag});
}

void RegisterBaseMessageHandler(uint8_t kind, TDispatchHandler handler) {
  TDispatchHandler* h = &DispatchTable()[kind].Handler;
  while (*h) {
    auto* link = h->target<TSubcodeLink>();
    if (!link) break;
    h = &link->Previous;
  }
  if (h == &DispatchTable()[kind].Handler) return RegisterMessageHandler(kind, std::move(handler));
  *h = std::move(handler);
}

void RegisterSmsLotteryHandler(int range, TDispatchHandler handler) {
  if (range >= 0 && range < 3) SmsLotteryHandlers()[static_cast<size_t>(range)] = std::move(handler);
}

namespace {

std::array<TFamily185Handler, 49>& Family185Table() {
  static std::array<TFamily185Handler, 49> table;
  return table;
}

bool IsTableSubCode(uint8_t s) { return (s >= 12 && s <= 40) || s == 48; }

}  // namespace

void RegisterFamily185Handler(uint8_t subCode, TFamily185Handler handler) {
  if (!IsTableSubCode(subCode)) {
    WriteWarningLog("family 185 sub-code " + std::to_string(subCode) + " has no table entry");
    return;
  }
  Family185Table()[subCode] = std::move(handler);
}

const TFamily185Handler* Family185Handler(uint8_t subCode) {
  if (!IsTableSubCode(subCode) || !Family185Table()[subCode]) return nullptr;
  return &Family185Table()[subCode];
}

void ClearFamily185Handlers() {
  for (auto& h : Family185Table()) h = nullptr;
}

void HandleFamily185Rest(uint8_t subCode, const std::string& rest) {
  if ((subCode < 31 || subCode > 33) && subCode != 48) return;
  if (const TFamily185Handler* h = Family185Handler(subCode)) (*h)(subCode, rest);
}

const char* MessageKindName(uint8_t kind) { return DispatchTable()[kind].Name; }

bool IsIgnoredKind(uint8_t kind) {
  switch (kind) {
    case 0: case 12: case 14: case 15: case 18: case 25: case 59: case 65: case 160: case 163:
    case 192: case 193: case 195: case 196: case 197: case 254:
      return true;
    default:
      return kind >= 200 && kind <= 208;
  }
}

uint8_t PreviousDispatchedKind() { return g_previousKind; }

bool DispatchMessage(Tqe_Session& session, uint8_t kind, const std::string& body) {
  const uint8_t previous = g_previousKind;
  g_previousKind = kind;
  if (IsIgnoredKind(kind)) return false;  // no entry: the caller finds nothing either
  const TDispatchEntry& e = DispatchTable()[kind];
  if (!e.Handler) return false;
  const auto where = [&] {
    return "message " + std::to_string(kind) + " " + e.Name + " (after " + std::to_string(previous) + ", " +
           std::to_string(body.size()) + " body bytes)";
  };
  try {
    e.Handler(session, kind, body);
  } catch (const TNetRangeError& err) {
    WriteWarningLog(where() + " is short or malformed: " + err.what());
  } catch (const std::exception& err) {
    WriteErrorLog(where() + " failed: " + err.what());
  } catch (...) {
    WriteErrorLog(where() + " failed");
  }
  return true;
}

void ClearDispatchHandlers() {
  for (auto& e : DispatchTable()) e.Handler = nullptr;
  DispatchTable()[3].Handler = [](Tqe_Session&, uint8_t, const std::string&) {};
  DispatchTable()[151].Handler = HandleSmsAndLottery;
  for (auto& h : SmsLotteryHandlers()) h = nullptr;
  g_previousKind = 0;
}
