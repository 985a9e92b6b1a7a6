// The record layouts of the martial-skill tables ("dat\KFName.dat", "dat\KFLearn.dat", "dat\KFAtr.dat") and
// of a self-created art, with their readers and writers (little-endian, read through the bounded reader).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "platform/bytes.h"

// "dat\KFName.dat": 35 bytes.
struct SkillNameRecord {
  static constexpr size_t kSize = 35;
  static constexpr size_t kNameBytes = 30;
  int32_t ArtId = 0;
  std::string Name;  // the length byte is clamped to 30
  static SkillNameRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// "dat\KFLearn.dat": 86 bytes.
struct SkillLearnRecord {
  static constexpr size_t kSize = 86;
  uint16_t ArtId = 0;                       // 1
  int16_t SectId = 0;                       // 4: 0 = any sect
  uint8_t SexRule = 4;                      // 6: 0 men, 1 women, 2 not the castrated (listed arts), 3 castrated only
  int16_t GoodEvilLow = -32768;             // 7
  int16_t GoodEvilHigh = 32767;             // 9
  uint8_t ExcludedKind = 0;                 // 11: 73 sect skill, 170 reading, 172 trade
  std::array<uint8_t, 3> SpecialKinds{};    // 12
  std::array<uint8_t, 3> SpecialLevels{};   // 15
  std::array<uint8_t, 2> BasicKinds{};      // 18: 1..15
  std::array<uint16_t, 2> BasicLevels{};    // 20
  std::array<uint16_t, 3> PrereqArts{};     // 24: 0 = none
  std::array<uint16_t, 3> PrereqLevels{};   // 30
  std::array<uint8_t, 8> AttrKinds{};       // 36
  std::array<int32_t, 8> AttrValues{};      // 46
  int32_t ItemLow = 0;                      // 78: 0 = no item needed
  int32_t ItemHigh = 0;                     // 82
  static SkillLearnRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// "dat\KFAtr.dat": 77 bytes.
struct SkillAttributeRecord {
  static constexpr size_t kSize = 77;
  int32_t ArtId = 0;                     // 0
  uint8_t FightByte = 0;                 // 4: copied to the combatant that performs the art
  std::array<uint8_t, 3> BasicKinds{};   // 7: the first is the attack class
  float A = 0, B = 0, C = 0;             // 28, 32, 36: the curve a x level ^ b + c
  int16_t ActionMask = 0;                // 64: bit k-1 allows fight action kind k
  uint8_t SpecialMark = 0;               // 72
  uint8_t Category = 0;                  // 73: 1..4
  uint8_t SeparateMark = 0;              // 76
  static SkillAttributeRecord FromBytes(plat::ByteReader& in);
  void ToBytes(plat::ByteWriter& out) const;
};

// One self-created art (24 bytes, stored as received).
struct SelfArtRecord {
  static constexpr size_t kSize = 24;
  static constexpr size_t kNameBytes = 14;
  std::array<uint8_t, kSize> Bytes{};

  uint16_t ArtId() const { return static_cast<uint16_t>(Bytes[0] | Bytes[1] << 8); }
  uint8_t Category() const { return Bytes[2]; }  // SelfArtCategory: basic-skill kind - 1
  uint8_t Light(int i) const { return Bytes[4 + static_cast<size_t>(i)]; }  // 0..3
  uint8_t Sound() const { return Bytes[8]; }
  // The name; the length byte is clamped to 14.
  std::string Name() const;
  static SelfArtRecord FromBytes(std::span<const uint8_t> bytes);  // missing bytes are zero
  static SelfArtRecord Make(uint16_t artId, uint8_t category, std::string_view name,
                            std::array<uint8_t, 4> lights = {}, uint8_t sound = 0);
};
using SelfArtCategory = uint8_t;


inline SkillNameRecord SkillNameRecord::FromBytes(plat::ByteReader& in) {
  SkillNameRecord r;
  r.ArtId = in.I32();
  r.Name = in.ShortString(kNameBytes);
  return r;
}

inline void SkillNameRecord::ToBytes(plat::ByteWriter& out) const {
  out.I32(ArtId).ShortString(Name, kNameBytes);
}

inline SkillLearnRecord SkillLearnRecord::FromBytes(plat::ByteReader& in) {
  SkillLearnRecord r;
  in.Skip(1);
  r.ArtId = in.U16();
  in.Skip(1);
  r.SectId = in.I16();
  r.SexRule = in.U8();
  r.GoodEvilLow = in.I16();
  r.GoodEvilHigh = in.I16();
  r.ExcludedKind = in.U8();
  for (auto& v : r.SpecialKinds) v = in.U8();
  for (auto& v : r.SpecialLevels) v = in.U8();
  for (auto& v : r.BasicKinds) v = in.U8();
  for (auto& v : r.BasicLevels) v = in.U16();
  for (auto& v : r.PrereqArts) v = in.U16();
  for (auto& v : r.PrereqLevels) v = in.U16();
  for (auto& v : r.AttrKinds) v = in.U8();
  in.Skip(2);
  for (auto& v : r.AttrValues) v = in.I32();
  r.ItemLow = in.I32();
  r.ItemHigh = in.I32();
  return r;
}

inline void SkillLearnRecord::ToBytes(plat::ByteWriter& out) const {
  out.U8(0).U16(ArtId).U8(0).I16(SectId).U8(SexRule).I16(GoodEvilLow).I16(GoodEvilHigh).U8(ExcludedKind);
  for (auto v : SpecialKinds) out.U8(v);
  for (auto v : SpecialLevels) out.U8(v);
  for (auto v : BasicKinds) out.U8(v);
  for (auto v : BasicLevels) out.U16(v);
  for (auto v : PrereqArts) out.U16(v);
  for (auto v : PrereqLevels) out.U16(v);
  for (auto v : AttrKinds) out.U8(v);
  out.Zeros(2);
  for (auto v : AttrValues) out.I32(v);
  out.I32(ItemLow).I32(ItemHigh);
}

namespace kf_detail {
inline float ReadFloat(plat::ByteReader& in) {
  uint32_t bits = in.U32();
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}
inline void WriteFloat(plat::ByteWriter& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  out.U32(bits);
}
}  // namespace kf_detail

inline SkillAttributeRecord SkillAttributeRecord::FromBytes(plat::ByteReader& in) {
  SkillAttributeRecord r;
  r.ArtId = in.I32();
  r.FightByte = in.U8();
  in.Skip(2);
  for (auto& v : r.BasicKinds) v = in.U8();
  in.Skip(18);
  r.A = kf_detail::ReadFloat(in);
  r.B = kf_detail::ReadFloat(in);
  r.C = kf_detail::ReadFloat(in);
  in.Skip(24);
  r.ActionMask = in.I16();
  in.Skip(6);
  r.SpecialMark = in.U8();
  r.Category = in.U8();
  in.Skip(2);
  r.SeparateMark = in.U8();
  return r;
}

inline void SkillAttributeRecord::ToBytes(plat::ByteWriter& out) const {
  out.I32(ArtId).U8(FightByte).Zeros(2);
  for (auto v : BasicKinds) out.U8(v);
  out.Zeros(18);
  kf_detail::WriteFloat(out, A);
  kf_detail::WriteFloat(out, B);
  kf_detail::WriteFloat(out, C);
  out.Zeros(24).I16(ActionMask).Zeros(6).U8(SpecialMark).U8(Category).Zeros(2).U8(SeparateMark);
}

inline std::string SelfArtRecord::Name() const {
  size_t n = Bytes[9];
  if (n > kNameBytes) n = kNameBytes;
  return std::string(reinterpret_cast<const char*>(Bytes.data() + 10), n);
}

inline SelfArtRecord SelfArtRecord::FromBytes(std::span<const uint8_t> bytes) {
  SelfArtRecord r;
  std::memcpy(r.Bytes.data(), bytes.data(), std::min(bytes.size(), kSize));
  return r;
}

inline SelfArtRecord SelfArtRecord::Make(uint16_t artId, uint8_t category, std::string_view name,
                                  std::array<uint8_t, 4> lights, uint8_t sound) {
  SelfArtRecord r;
  r.Bytes[0] = static_cast<uint8_t>(artId);
  r.Bytes[1] = static_cast<uint8_t>(artId >> 8);
  r.Bytes[2] = category;
  for (int i = 0; i < 4; ++i) r.Bytes[4 + static_cast<size_t>(i)] = lights[static_cast<size_t>(i)];
  r.Bytes[8] = sound;
  const size_t n = std::min(name.size(), kNameBytes);
  r.Bytes[9] = static_cast<uint8_t>(n);
  std::memcpy(r.Bytes.data() + 10, name.data(), n);
  return r;
}

