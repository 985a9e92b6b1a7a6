#include "features/contest/qe_contestsupport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "core/qe_gameset.h"
#include "net/qe_msgsend.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_ctrl_pages.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"

std::function<void()> CancelActivitiesHook;

namespace {

uint32_t DefaultShuffleRandom(uint32_t below) {
  static std::mt19937 engine{std::random_device{}()};
  return below == 0 ? 0 : std::uniform_int_distribution<uint32_t>(0, below - 1)(engine);
}

using TRange = std::pair<uint16_t, uint16_t>;

constexpr uint16_t kUniformItems[] = {11177, 12178, 13102, 14092, 15116, 18117, 20086,
                                      22094, 23051, 24044, 25083, 26097, 27174};

bool InRanges(uint16_t id, std::initializer_list<TRange> ranges) {
  return std::any_of(ranges.begin(), ranges.end(), [id](const TRange& r) { return id >= r.first && id <= r.second; });
}

}  // namespace

uint32_t (*ShuffleRandom)(uint32_t below) = DefaultShuffleRandom;

void CancelActivities() {
  if (UiHooks().closePracticeWindow) UiHooks().closePracticeWindow();
  // Work at a resource area (or the wait after sowing) stops.
  if (Tmef_HighLevelSkill* skill = qe_HighLevelSkill; skill && skill->Active && (skill->WorkState == 0 || skill->WorkState == 2)) {
    skill->SetWorkState(0);
    skill->Active = false;
  }
  if (qe_Cursor && qe_Cursor->PendingGameAction) {
    if (qe_MsgSender) qe_MsgSender->SendKind98(6, std::string());
    qe_Cursor->SetKind(0);
    qe_Cursor->SetTargetMode(false);
    qe_Cursor->PendingValue = 0;
    qe_Cursor->PendingGameAction = 0;
  }
  if (qe_Cursor && qe_Cursor->Kind == Tqe_Cursor::kCoupleKind && qe_CommandForm) qe_CommandForm->CancelCoupleAction();
  if (qe_Role) qe_Role->currentInteraction = 0;
  if (CancelActivitiesHook) CancelActivitiesHook();
  if (qe_MsgSender) qe_MsgSender->SendKindA0(25, std::string());
}

bool IsUniformItem(uint16_t code) {
  const auto uniform = [](uint16_t c) { return std::find(std::begin(kUniformItems), std::end(kUniformItems), c) != std::end(kUniformItems); };
  if (code != 0) return uniform(code);
  if (!qe_Role) return false;
  return std::any_of(qe_Role->equipSlots.begin(), qe_Role->equipSlots.end(),
                     [&](const Tqe_EquipSlot& s) { return s.itemCode != 0 && uniform(s.Code()); });
}

std::string ShuffledNumberString(uint8_t n, uint8_t padded) {
  if (padded > 1) return std::string();
  std::vector<std::string> a;
  for (int i = 1; i <= n; ++i) a.push_back(std::to_string(i));
  std::string out;
  while (!a.empty()) {
    const size_t at = ShuffleRandom(static_cast<uint32_t>(a.size())) % a.size();
    std::string s = a[at];
    a.erase(a.begin() + static_cast<std::ptrdiff_t>(at));
    if (padded == 1 && s.size() < 2) s = " " + s;
    out += s;
  }
  return out;
}

bool MeetsThirdRebirthArtLevels() {
  if (!qe_Role) return false;
  bool a = false, b = false, c = false;
  for (const Tqe_SkillEntry& e : qe_Role->skills) {
    const uint16_t id = e.skillId, level = e.level;
    if (id == 0) continue;
    if (InRanges(id, {{2202, 2202}, {3843, 3843}, {4023, 4031}}) && level > 137) a = true;
    if (InRanges(id, {{3827, 3827}, {4010, 4010}, {4018, 4021}, {4247, 4247}}) && level > 269) b = true;
    if (InRanges(id, {{5500, 5502}, {5504, 5504}, {5507, 5507}, {5510, 5510}, {5522, 5522}, {5524, 5527}, {5529, 5529}}) &&
        level > 341)
      c = true;
    if (InRanges(id, {{5503, 5503}, {5505, 5505}, {5509, 5509}, {5516, 5516}, {5521, 5521}, {5523, 5523}, {5528, 5528}}) &&
        level >= 350)
      c = true;
  }
  return a && b && c;
}

void AddShortcutToFreeSlot(int16_t code, int16_t amount, uint8_t variant) {
  if (!qe_GameSet) return;
  SaveShortcutPage();  // the bar's slots are the current page's newest state
  for (auto& page : qe_GameSet->ItemShortcutPages)
    for (auto& slot : page) {
      if ((slot[0] | slot[1] << 8) != 0) continue;
      slot.fill(0);
      slot[0] = static_cast<uint8_t>(code & 0xFF);
      slot[1] = static_cast<uint8_t>((code >> 8) & 0xFF);
      slot[2] = static_cast<uint8_t>(amount & 0xFF);
      slot[3] = static_cast<uint8_t>((amount >> 8) & 0xFF);
      slot[4] = variant;
      return LoadShortcutPage();
    }
}

void RemoveShortcutByCode(int16_t code) {
  if (!qe_GameSet) return;
  SaveShortcutPage();
  const auto wanted = static_cast<uint16_t>(code);
  for (auto& page : qe_GameSet->ItemShortcutPages)
    for (auto& slot : page)
      if (static_cast<uint16_t>(slot[0] | slot[1] << 8) == wanted) {
        slot.fill(0);
        return LoadShortcutPage();
      }
}
