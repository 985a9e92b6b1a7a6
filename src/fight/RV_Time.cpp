#include "fight/RV_Time.h"

#include <cmath>
#include <limits>

#include "foundation/qe_file.h"
#include "foundation/qe_graph.h"
#include "platform/clock.h"
#include "ui/qe_bix.h"  // FormatDuration

std::function<Tqe_MrgFile*(std::string_view archiveName)> qe_FightArtArchive;

namespace {
constexpr double kMsPerDay = 86400000.0;
}

double FightNowDays() { return plat::OleNow(); }

double DaysToMs(double days) { return std::nearbyint(days * kMsPerDay); }

TGTime::TGTime() { Restart(); }

void TGTime::Restart() {
  StartedAt = FightNowDays();
  Step = 1;
  Counter = 0;
}

uint32_t TGTime::ElapsedMs() const {
  const double now = FightNowDays();
  if (now < StartedAt) return 1000000;
  const double ms = DaysToMs(now - StartedAt);
  if (ms >= static_cast<double>(std::numeric_limits<uint32_t>::max())) return std::numeric_limits<uint32_t>::max();
  return static_cast<uint32_t>(ms);
}

void TGTime::Tick() {
  StartedAt = FightNowDays();
  Counter += Step;
  if (Counter == 3000) Counter = 0;
}

KTime::KTime() : CreatedAt(FightNowDays()) {}

int32_t KTime::ElapsedMs() const {
  const double ms = DaysToMs(FightNowDays() - CreatedAt);
  if (ms >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (ms <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(ms);
}

void KTime::Start() {
  if (!Armed) return;
  Mark = ElapsedMs();
  Armed = 0;
}

bool KTime::Expired(int32_t ms) {
  if (static_cast<int64_t>(ElapsedMs()) - Mark < ms) return false;
  Armed = 1;
  return true;
}

TJumpTimeText::TJumpTimeText() : Timer(std::make_unique<TGTime>()) {}

void TJumpTimeText::Start(uint8_t kind, int32_t seconds) {
  Active = 1;
  Kind = kind;
  Seconds = seconds;
  Timer->Restart();
}

void TJumpTimeText::Reset() {
  Active = 0;
  Kind = 0;
  Seconds = 0;
  Timer->Restart();
}

bool TJumpTimeText::IsShowing() {
  if (Seconds <= 0 || Kind == 0 || Active != 1) return false;
  if (Timer->ElapsedMs() <= 1000) return true;
  Reset();
  return false;
}

void TJumpTimeText::Text(std::string& text) const {
  if (Kind != 1) return;
  text = "模拟比武再过 " + FormatDuration(Seconds) + " 即将结束";
}

TKImage::TKImage(std::string_view entryName) {
  if (!qe_FightArtArchive) return;
  for (std::string_view name : kArtArchiveSearchOrder) {
    Tqe_MrgFile* mrg = qe_FightArtArchive(name);
    if (!mrg) continue;
    const int32_t index = mrg->IndexOf(entryName);
    if (index < 0) continue;
    mrg->Seek(index, 0);
    Picture = std::make_unique<Tqe_Mem8bit>();
    Picture->LoadFromMrg(*mrg, index);
    return;
  }
}

TKImage::~TKImage() = default;
