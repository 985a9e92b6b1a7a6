#include "map/Dorn_EventPack.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/qe_msgbody.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"

TDorn_objArray* qe_DornObjArray = nullptr;
TDorn_EventPack* qe_EventPack = nullptr;

namespace {

TEventPackHooks g_defaultHooks;
TEventPackHooks* g_hooks = nullptr;

constexpr int32_t kObjectRecord = 31, kEffectRecord = 24, kEventHead = 16, kConditionRecord = 6;

void Warn(const char* what, int32_t value) {
  char line[160];
  std::snprintf(line, sizeof line, "map event pack: %s (%d)", what, value);
  WriteWarningLog(line);
}

bool InObjectRange(int32_t n) { return n >= 0 && n < TDorn_objArray::kObjects; }

// A count clamped to its limit and to the whole records the reader still holds.
int32_t ClampCount(plat::ByteReader& in, int32_t count, int32_t limit, int32_t record, const char* what) {
  int32_t n = count;
  if (n > limit) {
    Warn(what, count);
    n = limit;
  }
  const int32_t fit = static_cast<int32_t>(in.Remaining() / static_cast<size_t>(record));
  if (n > fit) {
    Warn(what, count);
    n = fit;
  }
  return n;
}

}  // namespace

void SetEventPackHooks(TEventPackHooks* hooks) { g_hooks = hooks; }
TEventPackHooks& EventPackHooks() { return g_hooks ? *g_hooks : g_defaultHooks; }

// ---- map objects

TDorn_MapObject* TDorn_objArray::Get(int32_t number) {
  return InObjectRange(number) ? &Objects[static_cast<size_t>(number)] : nullptr;
}
const TDorn_MapObject* TDorn_objArray::Get(int32_t number) const {
  return InObjectRange(number) ? &Objects[static_cast<size_t>(number)] : nullptr;
}
std::string TDorn_objArray::NameOf(int32_t number) const {
  const TDorn_MapObject* o = Get(number);
  return o ? o->Name : std::string();
}
void TDorn_objArray::Clear() { Objects.fill(TDorn_MapObject{}); }

bool TDorn_objArray::LoadMapObjects(int32_t mapId) {
  Clear();
  if (!qe_EventPack) qe_EventPack = new TDorn_EventPack();
  qe_EventPack->Clear();
  qe_EventPack->MapId = mapId;
  const std::string name = "map\\" + std::to_string(mapId) + ".evt";
  const auto path = plat::ResolveExisting(qe_ShareRoot.empty() ? std::string(".") : qe_ShareRoot, name);
  std::string bytes;
  if (!path || !plat::ReadWholeFile(*path, bytes)) {
    Warn("no event file for map", mapId);
    return false;
  }
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  if (!ReadMapEventFile({p, bytes.size()}, *this, *qe_EventPack)) {
    Warn("malformed event file of map", mapId);
    return false;
  }
  qe_EventPack->MapId = mapId;
  return true;
}

bool ReadMapEventFile(std::span<const uint8_t> bytes, TDorn_objArray& objects, TDorn_EventPack& pack) {
  objects.Clear();
  pack.Clear();
  plat::ByteReader in(bytes);
  if (in.Text(4) != "QEVT" || in.U16() != 1) return false;
  pack.MapId = in.U16();
  const int32_t count = ClampCount(in, in.U16(), TDorn_objArray::kObjects, kObjectRecord, "object count");
  for (int32_t i = 0; i < count; ++i) {
    const int32_t number = in.U16();
    std::string name = in.ShortString(20);
    const int32_t x = in.I32(), y = in.I32();
    if (TDorn_MapObject* o = objects.Get(number)) {
      o->Used = true;
      o->Name = std::move(name);
      o->X = x;
      o->Y = y;
    } else {
      Warn("object number out of range", number);
    }
  }
  if (in.Failed()) return false;
  size_t pos = in.Pos();
  return pack.Read(bytes, pos);
}

// ---- the pack

void TDorn_EventPack::Clear() {
  NpcEntries.clear();
  HunterEntries.clear();
  EffectTable.clear();
  Events.clear();
  Texts[0].clear();
  Texts[1].clear();
  CurrentList.clear();
  CurrentIndex = 0;
  SourceNumber = -1;
  SourceObject = nullptr;
  Waiting = Waiting2 = FWaitRandom = CloseFight = 0;
  WaitList.assign(1, 0);
  QuestionEvent = -1;
  EffectList.clear();
  Special = TSpecialObject{};
}

bool TDorn_EventPack::Read(std::span<const uint8_t> bytes, size_t& pos) {
  plat::ByteReader in(bytes);
  in.Seek(pos);
  int32_t n = ClampCount(in, in.U16(), kMaxNpcEntries, kNpcEntrySize, "NPC entry count");
  NpcEntries.resize(static_cast<size_t>(n));
  for (auto& e : NpcEntries) in.Bytes(e.data(), e.size());
  n = ClampCount(in, in.U16(), kMaxHunterEntries, kHunterEntrySize, "hunter entry count");
  HunterEntries.resize(static_cast<size_t>(n));
  for (auto& e : HunterEntries) in.Bytes(e.data(), e.size());

  n = ClampCount(in, in.U16(), kMaxEffects, kEffectRecord, "effect count");
  for (int32_t i = 0; i < n; ++i) {
    TDorn_Effect f;
    f.Id = in.U16();
    f.Kind = in.U8();
    in.Skip(1);
    f.Command = in.U16();
    for (auto& p : f.Params) p = in.I32();
    f.Success = in.I16();
    f.Failure = in.I16();
    in.Skip(2);
    EffectTable[f.Id] = f;
  }
  n = ClampCount(in, in.U16(), kMaxEvents, kEventHead, "event count");
  for (int32_t i = 0; i < n && !in.Failed(); ++i) {
    TDorn_Event e;
    e.Id = in.U16();
    e.Object = in.U16();
    const int32_t conditions = in.U8(), effects = in.U8();
    e.Yes = in.I16();
    e.No = in.I16();
    e.WaitServer = in.U8();
    in.Skip(1);
    e.FightCode = in.U16();
    in.Skip(2);
    if (in.Remaining() < static_cast<size_t>(conditions * kConditionRecord + effects * 2)) {
      Warn("event cut by the end of the file", e.Id);
      return false;
    }
    for (int32_t c = 0; c < conditions; ++c) {
      TDorn_Condition k;
      k.Kind = in.U8();
      k.Compare = in.U8();
      k.Value = in.I32();
      e.Conditions.push_back(k);
    }
    for (int32_t f = 0; f < effects; ++f) e.Effects.push_back(in.U16());
    if (!InObjectRange(e.Object)) {
      Warn("event object out of range", e.Object);
      continue;
    }
    Events.push_back(std::move(e));
  }
  for (auto& texts : Texts) {
    if (in.AtEnd()) break;
    const uint32_t length = in.U32();
    if (length > in.Remaining()) {
      Warn("text pack cut by the end of the file", static_cast<int32_t>(length));
      return false;
    }
    const auto packed = in.Rest().first(length);
    in.Skip(length);
    const auto text = GunzipCapped(packed, kMaxTextPackBytes);
    if (!text) {
      Warn("text pack refused", static_cast<int32_t>(length));
      return false;
    }
    ParseTextPack(*text, texts);
  }
  pos = in.Pos();
  return !in.Failed();
}

std::string TDorn_EventPack::GetText(int32_t id) const {
  for (int i = 1; i >= 0; --i) {
    auto it = Texts[static_cast<size_t>(i)].find(id);
    if (it != Texts[static_cast<size_t>(i)].end()) return it->second;
  }
  return {};
}

int32_t TDorn_EventPack::IndexOfEvent(int32_t eventId) const {
  for (size_t i = 0; i < Events.size(); ++i)
    if (Events[i].Id == eventId) return static_cast<int32_t>(i);
  return -1;
}

bool TDorn_EventPack::ConditionsHold(const TDorn_Event& e) const {
  for (const auto& c : e.Conditions) {
    const auto v = EventPackHooks().RoleValue(c.Kind);
    if (!v) continue;
    switch (c.Compare) {
      case 0: if (*v < c.Value) return false; break;
      case 1: if (*v > c.Value) return false; break;
      case 2: if (*v != c.Value) return false; break;
      case 3: if (*v == c.Value) return false; break;
      default: return false;
    }
  }
  return true;
}

bool TDorn_EventPack::CanTrigger(int32_t number, int32_t ownId) const {
  if (!InObjectRange(number)) return false;
  if (ownId >= 90 && ownId <= 400) return false;
  if (EventPackHooks().RoleBlocksEvents()) return false;
  for (const auto& e : Events)
    if (e.Object == number && ConditionsHold(e)) return true;
  return false;
}

TDorn_EventRequests TDorn_EventPack::Happen(int32_t number, const void* source) {
  TDorn_EventRequests out;
  if (!InObjectRange(number)) {
    Warn("event of an object out of range", number);
    return out;
  }
  if (Busy()) return out;
  CurrentList.clear();
  for (size_t i = 0; i < Events.size(); ++i)
    if (Events[i].Object == number) CurrentList.push_back(static_cast<int32_t>(i));
  CurrentIndex = 0;
  SourceNumber = number;
  SourceObject = source;
  for (; CurrentIndex < static_cast<int32_t>(CurrentList.size()); ++CurrentIndex)
    if (Happen1(CurrentList[static_cast<size_t>(CurrentIndex)], source, out)) break;
  return out;
}

bool TDorn_EventPack::ContinueList(TDorn_EventRequests& out) {
  while (++CurrentIndex < static_cast<int32_t>(CurrentList.size()))
    if (Happen1(CurrentList[static_cast<size_t>(CurrentIndex)], SourceObject, out)) return true;
  return false;
}

bool TDorn_EventPack::Happen1(int32_t eventIndex, const void* source, TDorn_EventRequests& out) {
  if (eventIndex < 0 || eventIndex >= static_cast<int32_t>(Events.size())) return false;
  const TDorn_Event& e = Events[static_cast<size_t>(eventIndex)];
  if (!ConditionsHold(e)) return false;
  SourceObject = source;
  std::vector<int> ids(e.Effects.begin(), e.Effects.end());
  if (ids.size() > 255) ids.resize(255);
  if (qe_MsgSender) qe_MsgSender->SendEventReport(e.Id, ids, SourceNumber, {});
  if (e.WaitServer) {
    // The server answers with the effects to run (or none) and ends the wait.
    Waiting = 1;
    return true;
  }
  if (e.Yes >= 0 || e.No >= 0) QuestionEvent = eventIndex;
  for (uint16_t id : e.Effects) {
    auto it = EffectTable.find(id);
    if (it == EffectTable.end()) {
      Warn("unknown effect id", id);
      continue;
    }
    out.Effects.push_back({it->second, e.Id, SourceNumber, source});
  }
  if (e.FightCode != 0) {
    out.FightCode = e.FightCode;
    out.FightObject = SourceNumber;
    out.FightSource = source;
  }
  return e.FightCode != 0 || QuestionEvent == eventIndex;
}

TDorn_EventRequests TDorn_EventPack::StartEvent(int32_t eventId, const void* source) {
  TDorn_EventRequests out;
  const int32_t index = IndexOfEvent(eventId);
  if (index < 0) return out;
  CurrentList.assign(1, index);
  CurrentIndex = 0;
  Happen1(index, source, out);
  return out;
}

TDorn_EventRequests TDorn_EventPack::RunOutcome(int32_t outcome, const TDorn_Effect& effect) {
  int32_t branch = outcome == 1 ? effect.Success : outcome == 0 ? effect.Failure : -1;
  if (branch < 0) return {};
  return StartEvent(branch, SourceObject);
}

void TDorn_EventPack::ClearWait() {
  Waiting = 0;
  WaitList.assign(1, 0);
  Waiting2 = 0;
}

void TDorn_EventPack::SetSpecialObject(int32_t subCode, std::string_view body) {
  if (subCode != 41) return;
  TMsgBody in(body);
  in.Skip(1);
  TSpecialObject s;
  for (auto& v : s.Values) v = in.U16();
  s.Flag = in.U8();
  s.Value4 = in.U16();
  // The name runs to the end of the body, at most 20 bytes.
  s.Name = in.Rest().substr(0, 20);
  s.Set = true;
  Special = std::move(s);
}

// ---- gzip texts

std::optional<std::string> GunzipCapped(std::span<const uint8_t> data, size_t cap) {
  z_stream z{};
  if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  std::string out;
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  char buffer[16384];
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    const size_t produced = sizeof buffer - z.avail_out;
    if (out.size() + produced > cap) {
      rc = Z_MEM_ERROR;
      break;
    }
    out.append(buffer, produced);
    if (rc == Z_OK && produced == 0 && z.avail_in == 0) {
      rc = Z_DATA_ERROR;  // cut short
      break;
    }
  }
  inflateEnd(&z);
  if (rc != Z_STREAM_END) return std::nullopt;
  return out;
}

std::string GzipText(std::string_view text) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

void ParseTextPack(std::string_view text, std::map<int32_t, std::string>& out) {
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    int32_t id = 0;
    auto [p, ec] = std::from_chars(line.data(), line.data() + eq, id);
    if (ec != std::errc() || p != line.data() + eq) continue;
    out[id] = std::string(line.substr(eq + 1));
  }
}
