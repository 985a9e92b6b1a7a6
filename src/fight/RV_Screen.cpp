#include "fight/RV_Screen.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

#include "fight/RV_Draw.h"
#include "foundation/qe_log.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TFightScreenState qe_FightScreen;
TFightScreenSettings qe_FightScreenSettings;
TFightScreenHooks qe_FightScreenHooks;
void (*qe_FightScreenTrace)(const TFightScreenMark&) = nullptr;

void ResetFightScreenState() {
  // The cell table is large: cleared in place rather than through a temporary.
  TFightScreenState& s = qe_FightScreen;
  std::memset(static_cast<void*>(s.CellEffects), 0, sizeof(s.CellEffects));
  std::memset(s.RowsWithEffects, 0, sizeof(s.RowsWithEffects));
  s.SkillKeyFlags[0] = s.SkillKeyFlags[1] = 0;
  s.RangeShown = 0;
  s.TargetIdState = 0;
  s.StateBlock = s.TestPause = 0;
  s.EndFlag = s.EndReady = s.EndDecided = 0;
  s.EndCheck = 0;
  s.MoveConfirmStep = 0;
  s.ClosingCountdown = s.BeastDestroyed = s.BattleTitle = 0;
  s.StudyPointsAtStart = 0;
  s.ExperienceAtStart = 0;
  s.SeeStealth = s.RevealConcealed = s.ShowResult = 0;
  s.RedGuardian = s.GreenGuardian = s.Side1EmblemCode = 0;
  s.TokenCellX = s.TokenCellY = 0;
  std::memset(s.GuardianCells, 0, sizeof(s.GuardianCells));
  std::fill(std::begin(s.HoverStarted), std::end(s.HoverStarted), 0);
  std::fill(std::begin(s.HoverSince), std::end(s.HoverSince), 0);
  s.GainText = TFightScreenState::TGainText{};
  if (qe_FightScreenHooks.StudyPoints) s.StudyPointsAtStart = qe_FightScreenHooks.StudyPoints();
  if (qe_FightScreenHooks.CombatExperience) s.ExperienceAtStart = qe_FightScreenHooks.CombatExperience();
}

void StartFightCellEffect(int y, int x, uint8_t kind) {
  if (y < 0 || x < 0 || y > 250 || x > 250) {
    WriteWarningLog("cell effect outside the grid dropped: " + std::to_string(y) + "," + std::to_string(x));
    return;
  }
  TFightScreenState::TCellEffect& e = qe_FightScreen.CellEffects[y][x];
  e.Running = 1;
  e.Counter = 0;
  e.Kind = kind;
  qe_FightScreen.RowsWithEffects[y] = 1;
}

void StartFightGainText(int32_t code, uint16_t value, uint32_t now) {
  TFightScreenState::TGainText& g = qe_FightScreen.GainText;
  g.Code = code;
  const auto r = std::to_chars(g.Text, g.Text + sizeof(g.Text) - 1, value);
  *r.ptr = '\0';
  g.StartedAt = now;
  g.Step = 0;
  g.Running = 1;
}

void LoadFightScreenSettings(const std::string& programFolder) {
  qe_FightScreenSettings = TFightScreenSettings{};
  const std::string root = programFolder.empty() ? std::string(".") : programFolder;
  auto path = plat::ResolveExisting(root, "setting\\Setting.ini");
  if (!path) return;
  const plat::IniFile ini(*path);
  qe_FightScreenSettings.StatisticsManId = ini.ReadInteger("FightTest", "StatisticsManId", 0);
  std::stringstream ids(ini.ReadString("FightTest", "TestAccounts"));
  for (std::string item; std::getline(ids, item, ',');) {
    int32_t id = 0;
    const auto r = std::from_chars(item.data(), item.data() + item.size(), id);
    if (r.ec == std::errc{} && id > 0) qe_FightScreenSettings.TestAccountIds.push_back(id);
  }
}

bool IsFightTestAccount(int32_t id) {
  const auto& ids = qe_FightScreenSettings.TestAccountIds;
  return id > 0 && std::find(ids.begin(), ids.end(), id) != ids.end();
}

void FightScreenText(int style, int32_t x, int32_t y, std::string_view text, int32_t lineHeight, int32_t colour) {
  TraceFightScreen('t', x, y, text, colour, style);
  DrawFightText(style, x, y, text, lineHeight, colour);
}

TFightLine& TFightLine::operator<<(std::string_view s) {
  const size_t room = sizeof(Bytes) - static_cast<size_t>(Length);
  const size_t n = std::min(room, s.size());
  std::memcpy(Bytes + Length, s.data(), n);
  Length += static_cast<int>(n);
  return *this;
}

TFightLine& TFightLine::operator<<(int64_t v) {
  char digits[24];
  const auto r = std::to_chars(digits, digits + sizeof(digits), v);
  return *this << std::string_view(digits, static_cast<size_t>(r.ptr - digits));
}

namespace FightScreenOwners {

int32_t StudyPoints() { return qe_Role ? qe_Role->studyPoints : 0; }

uint64_t CombatExperience() { return qe_Role ? static_cast<uint64_t>(qe_Role->GetCombatExperience64()) : 0; }

bool HoldsItem(uint16_t code) { return qe_Role && code != 0 && qe_Role->CheckItemCount(code, 0, 1); }

std::string TargetIdText() {
  return qe_TextInputForm && qe_TextInputForm->Editor ? qe_TextInputForm->Editor->RawText : std::string();
}

void SetTargetIdText(const std::string& text) {
  if (qe_TextInputForm && qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetText(text);
}

void AskTargetId(const std::string& question) {
  // The answer itself is ignored: the id is read from the editor on the next key.
  if (qe_TextInputForm) qe_TextInputForm->AskText(question, [](bool, const std::string&) {});
}

int OwnSex() { return qe_Role && qe_Role->sex == 2 ? 2 : 1; }

int OwnHeadKind() {
  const Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
  return own ? own->GetHeadKind() : 0;
}

}  // namespace FightScreenOwners
