// The smaller operations of a man: the FGT002 mark, the cart followers, the range tests of the tools and
// items, and the mount operations.
#include <algorithm>

#include "foundation/qe_cachepic.h"
#include "platform/clock.h"
#include "world/qe_man.h"
#include "world/qe_mapctrl.h"

namespace {

struct TRange {
  int32_t from, to;
};

bool InRanges(int32_t code, std::initializer_list<TRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [code](const TRange& r) { return code >= r.from && code <= r.to; });
}

}  // namespace

void Tqe_Man::ShowMark() {
  MarkShown = 1;
  MarkStart = CurrentTimeMs;
  MarkPicture = qe_CachePicDB ? qe_CachePicDB->IndexOfPicture("FGT002") : -1;
}

void Tqe_Man::AttachCart(int32_t kind) {
  Cart1Kind = kind;
  ManHooks().AttachCart(*this, 1, kind, {});
}
void Tqe_Man::AttachCart2(int32_t kind, const std::string& name) {
  Cart2Kind = kind;
  Cart2Name = name.substr(0, 10);
  ManHooks().AttachCart(*this, 2, kind, Cart2Name);
}
void Tqe_Man::AttachCart3(int32_t kind) { ManHooks().AttachCart(*this, 3, kind, {}); }
void Tqe_Man::AttachCart4(int32_t kind) { ManHooks().AttachCart(*this, 4, kind, {}); }
void Tqe_Man::DetachCart() {
  Cart1Kind = 0;
  ManHooks().DetachCart(*this, 1);
  Cart1 = nullptr;
}
void Tqe_Man::DetachCart2() {
  Cart2Kind = 0;
  ManHooks().DetachCart(*this, 2);
  Cart2 = nullptr;
}
void Tqe_Man::DetachCart3() {
  ManHooks().DetachCart(*this, 3);
  Cart3 = nullptr;
}
void Tqe_Man::DetachCart4() {
  ManHooks().DetachCart(*this, 4);
  Cart4 = nullptr;
}

int64_t Tqe_Man::WorkToolRangeLimit(int32_t c) {
  if (InRanges(c, {{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231},
                   {45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040}, {45214, 45214}, {45269, 45269},
                   {45321, 45321}, {45408, 45408}, {45428, 45428}, {55001, 55003}, {55028, 55048}, {59601, 59630},
                   {59634, 59663}, {59667, 59696}}))
    return 3600;
  if (InRanges(c, {{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}})) return 22500;
  if (InRanges(c, {{45002, 45002}, {45405, 45405}, {45425, 45425}})) return 32400;
  if (InRanges(c, {{45007, 45007}, {45010, 45010}, {45021, 45021}, {45023, 45023}, {45034, 45035}, {45038, 45039},
                   {45401, 45401}, {45403, 45403}, {45421, 45421}, {45423, 45423}}))
    return 6400;
  return -1;
}

int64_t Tqe_Man::ToolRange2Limit(int32_t c) {
  return InRanges(c, {{45003, 45004}, {45009, 45009}, {45012, 45013}, {45019, 45019}, {45022, 45022}, {45025, 45025}})
             ? 25600
             : -1;
}

int64_t Tqe_Man::ItemRangeLimit(int32_t c) {
  return InRanges(c, {{41003, 41003}, {41006, 41006}, {41027, 41027}, {41262, 41268}, {42001, 42003}, {42115, 42116},
                      {45411, 45411}, {45431, 45431}})
             ? 25600
             : -1;
}

namespace {

bool Within(const Tqe_Man& m, int64_t limit, int32_t sx, int32_t sy) {
  if (limit < 0) return false;
  const int64_t vx = qe_MapCtrl ? qe_MapCtrl->OriginX : 0, vy = qe_MapCtrl ? qe_MapCtrl->OriginY : 0;
  const int64_t dx = m.X - vx - sx, dy = m.Y - vy - sy;
  return dx * dx + dy * dy <= limit;
}

}  // namespace

bool Tqe_Man::IsInWorkToolRange(int32_t sx, int32_t sy) const {
  return Within(*this, WorkToolRangeLimit(ManHooks().WorkToolCode()), sx, sy);
}
bool Tqe_Man::IsInToolRange2(int32_t sx, int32_t sy) const {
  return Within(*this, ToolRange2Limit(ManHooks().SecondToolCode()), sx, sy);
}
bool Tqe_Man::IsInItemRange(int32_t itemCode, int32_t sx, int32_t sy) const {
  return Within(*this, ItemRangeLimit(itemCode), sx, sy);
}

void Tqe_Man::Mount() {
  if (!Horse) return;
  StartX = X;
  StartY = Y;
  WalkClock = CurrentTimeMs;
  Riding = 1;
  ManHooks().RideMount(*this);
}

void Tqe_Man::Dismount() {
  Riding = 0;
  StartX = X;
  StartY = Y;
  WalkClock = CurrentTimeMs;
  SyncWalkClock();
  SetSpeed(20);
  if (Horse) ManHooks().HaltMount(*this);
}

void Tqe_Man::SetMount(int32_t kind) {
  RemoveMount();
  ManHooks().CreateMount(*this, kind);
}

void Tqe_Man::RemoveMount() {
  if (Horse) {
    const bool wasRiding = Riding != 0;
    ManHooks().FreeMount(*this);
    Horse = nullptr;
    if (wasRiding) {
      SyncWalkClock();
      SetSpeed(20);
    }
  }
  Riding = 0;
}
