#include "map/Dorn_EventPackWriter.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace {

template <size_t N>
std::array<uint8_t, N> ToArray(const std::string& bytes) {
  std::array<uint8_t, N> a{};
  std::memcpy(a.data(), bytes.data(), std::min(bytes.size(), N));
  return a;
}

std::string PackTexts(const std::vector<std::pair<int32_t, std::string>>& texts) {
  std::string plain;
  for (const auto& [id, text] : texts) plain += std::to_string(id) + "=" + text + "\n";
  return GzipText(plain);
}

}  // namespace

std::array<uint8_t, TDorn_EventPack::kNpcEntrySize> MakeNpcEntry(const TNpcEntrySpec& s) {
  plat::ByteWriter w;
  w.I16(s.Number).U16(s.Code).ShortString(s.Name, 20).I32(s.Column).I32(s.Row).U8(s.Direction).U8(0);
  w.U8(s.MoveKind).I32(s.SecondColumn).I32(s.SecondRow);
  w.U8(0).U8(0).U8(0).U8(s.StartHour).U8(0);
  w.U8(0).U8(0).U8(0).U8(s.EndHour).U8(0);
  w.I32(s.ShoutTextId);
  return ToArray<TDorn_EventPack::kNpcEntrySize>(w.Str());
}

std::array<uint8_t, TDorn_EventPack::kHunterEntrySize> MakeHunterEntry(const THunterEntrySpec& s) {
  plat::ByteWriter w;
  w.I16(s.Number).U16(s.Code).ShortString(s.Name, 20).I32(s.Column).I32(s.Row).U8(s.Direction).U8(0);
  w.U8(0).U8(0).U8(0).U8(s.StartHour).U8(0);
  w.U8(0).U8(0).U8(0).U8(s.EndHour).U8(0);
  return ToArray<TDorn_EventPack::kHunterEntrySize>(w.Str());
}

std::string WriteMapEventFile(const TMapEventFileSpec& s) {
  plat::ByteWriter w;
  w.Bytes("QEVT").U16(1).U16(s.MapId);
  w.U16(static_cast<uint16_t>(s.Objects.size()));
  for (const auto& o : s.Objects) w.U16(o.Number).ShortString(o.Name, 20).I32(o.X).I32(o.Y);
  w.U16(static_cast<uint16_t>(s.Npcs.size()));
  for (const auto& n : s.Npcs) {
    const auto e = MakeNpcEntry(n);
    w.Bytes(std::span<const uint8_t>(e.data(), e.size()));
  }
  w.U16(static_cast<uint16_t>(s.Hunters.size()));
  for (const auto& h : s.Hunters) {
    const auto e = MakeHunterEntry(h);
    w.Bytes(std::span<const uint8_t>(e.data(), e.size()));
  }
  w.U16(static_cast<uint16_t>(s.Effects.size()));
  for (const auto& f : s.Effects) {
    w.U16(f.Id).U8(f.Kind).U8(0).U16(f.Command);
    for (int32_t p : f.Params) w.I32(p);
    w.I16(f.Success).I16(f.Failure).U16(0);
  }
  w.U16(static_cast<uint16_t>(s.Events.size()));
  for (const auto& e : s.Events) {
    w.U16(e.Id).U16(e.Object).U8(static_cast<uint8_t>(e.Conditions.size())).U8(static_cast<uint8_t>(e.Effects.size()));
    w.I16(e.Yes).I16(e.No).U8(e.WaitServer).U8(0).U16(e.FightCode).U16(0);
    for (const auto& c : e.Conditions) w.U8(c.Kind).U8(c.Compare).I32(c.Value);
    for (uint16_t id : e.Effects) w.U16(id);
  }
  for (const auto* texts : {&s.Texts1, &s.Texts2}) {
    const std::string packed = PackTexts(*texts);
    w.U32(static_cast<uint32_t>(packed.size())).Bytes(packed);
  }
  return w.Take();
}
