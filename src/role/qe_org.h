// The organisations (guilds) the server reports: ids, names and the fifteen ranked members of each, the
// table of organisation bases, and the handlers of the organisation commands and windows, which check the
// typed input against the player list and send one request or show one refusal.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class Tqe_Organization {
 public:
  static constexpr int kMembers = 15;
  static constexpr size_t kNameBytes = 20;
  int16_t id = 0;
  std::string name;  // at most 20 bytes
  struct TMember {
    int32_t characterId = 0;
    int32_t rank = 0;
  };
  std::array<TMember, kMembers> members{};

  // Reads 15 int32 member ids and the name (length byte and text) from the start of body and takes the
  // bytes it used off. Ranks follow from the place: 1, 2-3, 4-7, 8-15 -> 1, 2, 3, 4. A short body gives
  // what could be read and false.
  bool Read(std::string& body);
  // The rank of the first member slot holding the id; -1 when none.
  int32_t GetMemberRank(int32_t characterId) const;
  std::string GetMemberTitle(int32_t) const { return {}; }
  static int32_t RankOfPlace(int place);  // place 0..14
};

class Tqe_OrgManager {
 public:
  static constexpr int32_t kSlots = 700;
  static constexpr int kBases = 9;
  Tqe_OrgManager();
  ~Tqe_OrgManager();
  Tqe_OrgManager(const Tqe_OrgManager&) = delete;
  Tqe_OrgManager& operator=(const Tqe_OrgManager&) = delete;

  int32_t top = 0;
  int32_t count = 0;
  // Entry 0: the base chosen for bidding (low byte, 1..9); entries 1..9: the organisation holding base n.
  std::array<int16_t, kBases + 1> baseTable{};
  std::array<int, 9> pictures{};

  int32_t IndexOfId(int16_t orgId) const;
  // A new record in the first hole below top, else appended; -1 when all slots are taken.
  int32_t AddOrganization(int16_t orgId);
  void RemoveOrganization(int16_t orgId);
  Tqe_Organization* Get(int32_t index) const;
  Tqe_Organization* Find(int16_t orgId) const;
  // The organisation list (repeated u16 id + record body). A known id is refilled in place.
  void ReadList(std::string_view body);
  // The dissolution of an organisation (u16 id): the record goes and the players lose it.
  void ReadDissolved(std::string_view body);
  // A first byte, a count n, then n u16 values for entries 1..n (at most 9 are taken).
  void ReadBaseTable(std::string_view body);
  // The own character's rank in his organisation; -1 when it is unknown or he is not among its members.
  int32_t GetOwnRank() const;
  // The own organisation's name ("" when unknown).
  std::string OwnOrgName() const;
  std::string NameOf(int16_t orgId) const;
  // The name of every listed id as NameOf gives it (the lowest slot's), for naming many records at once.
  std::unordered_map<int16_t, std::string> NamesById() const;

  // ---- command handlers (ok false does nothing unless said)
  void NominateByName(bool ok, const std::string& name);
  void CreateByName(bool ok, const std::string& name);
  void HandOverByName(bool ok, const std::string& name);
  void RecruitByName(bool ok, const std::string& name);
  void WithdrawMoney(bool ok, int32_t amount);
  void DonateMoney(bool ok, int32_t amount);
  // Answers an invitation; the inviter is the id bound when the question was asked.
  void AnswerInvitation(bool ok, int32_t inviterId);
  // The rank editor's text: byte length of the name, "@#@", the name, the rank digit or the title.
  void ChangeRank(bool ok, const std::string& text);
  void GiveTitle(bool ok, const std::string& text);
  void OnRuleCommand(const std::string& command);
  void OnRankViewCommand(const std::string& command);
  void BidForBase(bool ok, int64_t price);

  // The rank editor of the organisation windows (mode 2 change a rank, 1 give a title); absent until the
  // organisation windows are built.
  // Owned by the role, answered by the organisation windows; the app installs it.
  static std::function<void(int mode, std::function<void(bool, const std::string&)> handler)> OpenRankEditorHook;

 private:
  std::array<std::unique_ptr<Tqe_Organization>, kSlots> items_{};
};

extern Tqe_OrgManager* qe_OrgManager;

// Splits a rank editor text: false when it has no separator or the length is not a number.
bool SplitRankEditorText(const std::string& text, int& length, std::string& name, std::string& rest);
// Trims blanks and full-width spaces from both ends.
std::string TrimOrgName(std::string_view text);
