// The effect table ("dat\Effect.dat"), the day-login table ("dat\DayLoginItem.dat"), the fixed recovery
// conditions and the empty base of the effect manager. Both files are a signed 32-bit count followed by
// that many fixed records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

// One timed effect (1,957 bytes in "dat\Effect.dat").
struct EffectRecord {
  static constexpr size_t kSize = 1957;
  static constexpr int kLists = 4;
  static constexpr int kPairs = 8;

  struct Pair {
    int32_t Kind = 0;
    int32_t Value = 0;
  };

  int32_t Id = 0;                        // 0: the key of FindEffect
  int32_t Type = 0;                      // 4
  std::array<uint8_t, 66> Data{};        // 8: read by the effect manager (record bytes 8..73)
  std::array<uint8_t, 578> NameArea{};   // 74: length byte + GBK name; the bytes after it belong to the manager
  std::array<std::string, kLists> ListTexts;  // 652, 913, 1169, 1425: length byte + up to 255 bytes each
  std::array<uint8_t, 5> Unread908{};    // 908
  std::array<int32_t, kLists> Counts{};  // 1681: number of pairs of each list
  std::array<std::array<Pair, kPairs>, kLists> Lists{};  // 1697, 1761, 1829, 1893
  std::array<uint8_t, 4> Unread1825{};   // 1825

  // The name held in NameArea.
  std::string Name() const;
  void SetName(std::string_view name);
  // The 32-bit value at a record offset inside Data (8..70); 0 outside.
  int32_t DataLong(size_t recordOffset) const;

  static EffectRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// The names of the effect kinds; the kind is the position.
extern const std::array<const char*, 29> EffectKindNames;

class TEffectTBManager {
 public:
  TEffectTBManager() = default;

  // False when the file does not exist or is damaged (a count below 0 or above what the file holds; a line
  // goes to the warning log); else reads, parses the pair lists and answers true.
  bool LoadFromFile(const std::string& path);
  // The same from the file's contents; name is the file's name for the warning line.
  bool LoadFromBytes(std::string_view data, std::string_view name);
  void ParseEffectLists();
  static int32_t KindOfName(std::string_view name);
  // The first record, in file order, with this id; nullptr when none.
  EffectRecord* FindEffect(int32_t id);

  int32_t Count = 0;
  std::vector<EffectRecord> Records;
};

// One day of the daily login reward (16 bytes in "dat\DayLoginItem.dat").
struct DayLoginItemRecord {
  static constexpr size_t kSize = 16;
  struct Reward {
    uint16_t Code = 0;
    uint16_t Count = 0;
  };
  int32_t Key = 0;  // the login day number
  std::array<Reward, 3> Rewards{};

  static DayLoginItemRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

class TDayLoginItemTBManager {
 public:
  TDayLoginItemTBManager() = default;

  // A missing file shows "DayLoginItem.Dat Not Found" and answers false, so the start-up ends as it does for
  // a missing effect file; a damaged file answers false with a line in the warning log.
  bool LoadFromFile(const std::string& path);
  bool LoadFromBytes(std::string_view data, std::string_view name);
  // The first record with this key; nullptr for key 0 and when none.
  DayLoginItemRecord* FindItem(int32_t key);
  int32_t MaxKey() const { return maxKey_; }
  static void SplitWord(uint16_t value, uint8_t& low, uint8_t& high);

  std::vector<DayLoginItemRecord> Records;

 private:
  int32_t maxKey_ = 0;
};

struct TEffectSpecial_RecoverCondition {
  uint16_t Key = 0;
  uint8_t Count = 0;
  std::vector<int32_t> Values;
};

class TEffectSpecial_RecoverConditionManager {
 public:
  TEffectSpecial_RecoverConditionManager() = default;
  void Init();
  void Add(int32_t key, int32_t value);
  const TEffectSpecial_RecoverCondition* Find(int32_t key, int32_t value) const;

  std::vector<TEffectSpecial_RecoverCondition> Records;
  int32_t Value = 0;
};

// The empty base of the effect manager of the character windows.
class TEffectBasicManager {
 public:
  virtual ~TEffectBasicManager() = default;
};

// The tables of the whole run. The effect and day-login tables are made by the start-up (nullptr before);
// the recovery conditions exist, filled, from program start.
extern TEffectTBManager* EffectTBManager;
extern TDayLoginItemTBManager* DayLoginItemTBManager;
extern TEffectSpecial_RecoverConditionManager RecoverConditionManager;

// Where the day-login loader's missing-file message goes: the system's message box unless a test or the
// shell sets another target.
extern void (*qe_DayLoginMessageHook)(const std::string& text);
