#include "windows/charwin/qe_effectmanager.h"

#include <algorithm>
#include <limits>

#include "platform/clock.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "martial/qe_martialrecords.h"

TEffectManager* EffectManager = nullptr;

void TEffectOperator::Clear() {
  EffectId = 0;
  Record = nullptr;
  RemainingMs = 0;
}

void TEffectOperator::Start(int32_t effectId, const EffectRecord* record, int64_t remainingMs) {
  EffectId = effectId;
  RemainingMs = remainingMs;
  Record = record;
  if (!Record && EffectTBManager) Record = EffectTBManager->FindEffect(effectId);
}

TEffectManager::TEffectManager() {
  for (int i = 0; i < kSlots; ++i) Slots[static_cast<size_t>(i)].SlotNumber = i + 1;
  Clear();
}

void TEffectManager::Clear() {
  Count = 0;
  for (auto& s : Slots) s.Clear();
}

TEffectOperator* TEffectManager::GetSlot(int n) {
  if (n < 1 || n > kSlots) return nullptr;
  return &Slots[static_cast<size_t>(n - 1)];
}

TEffectOperator* TEffectManager::FindById(int32_t effectId) {
  if (effectId == 0) return nullptr;
  for (int i = 0; i < Count && i < kSlots; ++i)
    if (Slots[static_cast<size_t>(i)].EffectId == effectId) return &Slots[static_cast<size_t>(i)];
  return nullptr;
}

TEffectOperator* TEffectManager::FindByKind(int32_t kind) {
  if (kind == 0) return nullptr;
  for (int i = 0; i < Count && i < kSlots; ++i) {
    TEffectOperator& s = Slots[static_cast<size_t>(i)];
    if (s.EffectId > 0 && s.Record && s.Record->Type == kind) return &s;
  }
  return nullptr;
}

int TEffectManager::Add(int32_t effectId, const EffectRecord* record, int64_t remainingMs) {
  if (effectId == 0) return 0;
  if (TEffectOperator* s = FindById(effectId)) {
    s->Clear();
    s->Start(effectId, record, remainingMs);
    return s->SlotNumber;
  }
  for (int i = 0; i < Count && i < kSlots; ++i) {
    TEffectOperator& s = Slots[static_cast<size_t>(i)];
    if (s.EffectId == 0) {
      s.Clear();
      s.Start(effectId, record, remainingMs);
      return s.SlotNumber;
    }
  }
  if (Count >= kSlots) return 0;
  ++Count;
  TEffectOperator& s = Slots[static_cast<size_t>(Count - 1)];
  s.Clear();
  s.Start(effectId, record, remainingMs);
  return Count;
}

bool TEffectManager::Remove(int32_t effectId) {
  TEffectOperator* s = FindById(effectId);
  if (!s) return false;
  s->Clear();
  return true;
}

void TEffectManager::Tick() {
  if (Count <= 0) return;
  const int64_t now = plat::MonotonicMs();
  const int64_t passed = now - LastTick;
  if (passed < 1000) return;
  LastTick = now;
  for (int i = 0; i < Count && i < kSlots; ++i) {
    TEffectOperator& s = Slots[static_cast<size_t>(i)];
    if (s.EffectId == 0) continue;
    s.RemainingMs -= 1000;
    if (s.RemainingMs <= 0) Remove(s.EffectId);
  }
}

bool TEffectManager::CheckConditions(const EffectRecord* record) const {
  if (!record) return true;
  const int32_t n = std::clamp(record->Counts[0], 0, EffectRecord::kPairs);
  for (int i = 0; i < n; ++i)
    if (!CheckCondition(record->Lists[0][static_cast<size_t>(i)])) return false;
  return true;
}

bool TEffectManager::CheckCondition(const EffectRecord::Pair& pair) const {
  const uint8_t kind = static_cast<uint8_t>(pair.Kind & 0xFF);
  if (kind == 0) return false;
  if (kind == 27) {
    if (pair.Value <= 0 || IsOnlineAtLeastHours(pair.Value)) return true;
    ShowConditionNotice(27, pair.Value);
    return false;
  }
  if (kind == 28) {
    if (pair.Value <= 0 || IsOnlineBelowHours(pair.Value)) return true;
    ShowConditionNotice(28, pair.Value);
    return false;
  }
  return true;
}

void TEffectManager::ShowConditionNotice(int kind, int hours) {
  std::string text;
  if (kind == 27) text = hours <= 0 ? std::string("上线时间不足") : "上线时间不足，需要" + std::to_string(hours) + "小时";
  else if (kind == 28)
    text = hours <= 0 ? std::string("上线时间过高") : "上线时间高于" + std::to_string(hours) + "小时,不可使用";
  if (!text.empty() && qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

void TEffectManager::SetStateFlags(uint8_t mode, int32_t flags) {
  if ((mode & 1) && qe_Role) qe_Role->EffectStateFlags = flags;
}

bool TEffectManager::HasStateFlag(uint8_t mode, int bit) {
  if (!(mode & 1) || !qe_Role || bit < 0 || bit > 31) return false;
  return (static_cast<uint32_t>(qe_Role->EffectStateFlags) >> bit) & 1u;
}

void TEffectManager::AddEffect(uint32_t id, const EffectRecord* record, uint8_t, uint32_t, uint32_t, uint32_t,
                               uint64_t remainingMs) {
  const uint64_t cap = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  Add(static_cast<int32_t>(id), record, static_cast<int64_t>(remainingMs > cap ? cap : remainingMs));
}

namespace {
int64_t OnlineUnits() { return qe_MartialRecords ? qe_MartialRecords->OnlineTimeUnits : 0; }
}  // namespace

bool IsOnlineAtLeastHours(int hours) { return OnlineUnits() >= 48LL * hours; }
bool IsOnlineBelowHours(int hours) { return OnlineUnits() <= 48LL * hours; }
