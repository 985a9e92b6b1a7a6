#include "features/minigames/qe_minigames.h"

#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_notice.h"
#include "features/minigames/TDorn_DrinkWine.h"
#include "features/minigames/qe_actiongames.h"
#include "features/minigames/qe_games_poison_to_spot.h"
#include "features/minigames/qe_scenegames_b.h"
#include "features/lottery/qe_quiz.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"

namespace {

using TOutcome = std::function<int32_t(int32_t)>;

constexpr int32_t kBranchEffect = 26, kProficiencyEffect = 18;

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Fills the rules of every scene mode; the games built here get their objects.
void FillRows(TMiniGameRegistry& r) {
  const TOutcome asIs = [](int32_t v) { return v == 1 ? 1 : 0; };
  auto row = [](TOutcome outcome, int32_t winning) {
    TMiniGameRow x;
    x.outcome = std::move(outcome);
    x.winningValue = winning;
    x.throttled = true;
    return x;
  };
  // The action games of the game area take presses in game coordinates.
  auto action = [&](TOutcome outcome, int32_t winning) {
    TMiniGameRow x = row(std::move(outcome), winning);
    x.gameCoordinates = true;
    return x;
  };
  r.Set({1}, action(asIs, 1));
  TMiniGameRow event = action(nullptr, 1);
  event.quiet = true;
  event.throttled = false;
  r.Set({62, 63, 64}, event);
  r.Set({61}, [&] { TMiniGameRow x = event; x.gameCoordinates = false; return x; }());
  r.Set({2}, action([](int32_t v) { return v >= 3 && v <= 11 && v % 2 == 1 ? (v - 1) / 2 : 0; }, 11));
  TMiniGameRow light = action(asIs, 1);
  light.throttled = false;
  r.Set({18}, light);
  r.Set({46}, [&] { TMiniGameRow x = light; x.outcome = [](int32_t v) { return v > 6 ? 1 : 0; }; x.winningValue = 7; return x; }());
  r.Set({3}, action(asIs, 1));
  TMiniGameRow jump = action(asIs, 1);
  jump.rightButton = true;
  r.Set({4}, jump);
  r.Set({5}, action([](int32_t v) { return v == 9 || v == 18 || v == 27 || v == 36 ? v / 9 * 10 : 0; }, 36));
  TMiniGameRow birds = action([](int32_t v) { return v != 0 ? 1 : 0; }, 1);
  birds.throttled = false;
  r.Set({25}, birds);
  r.Set({64}, [&] { TMiniGameRow x = event; return x; }());
  r.Set({6}, action([](int32_t v) { return v >= 0 && v <= 10 ? v : 0; }, 10));
  TMiniGameRow paper = action([](int32_t v) { return v == 10 ? 1 : 0; }, 10);
  paper.throttled = false;
  r.Set({26}, paper);
  r.Set({51}, [&] { TMiniGameRow x = paper; x.quiet = true; x.outcome = nullptr; return x; }());
  r.Set({7}, action([](int32_t v) { return Clamp(v, 0, 127); }, 127));
  TMiniGameRow poison = action([](int32_t v) { return v >= 25 ? 1 : 0; }, 25);
  poison.quiet = true;
  poison.throttled = false;
  r.Set({49}, poison);
  r.Set({8}, row([](int32_t v) { return Clamp(v, 0, 9) == 9 ? 1 : 0; }, 9));
  r.Set({9, 19}, row([](int32_t v) { return v == 88 ? 1 : 0; }, 88));
  TMiniGameRow empty;
  empty.throttled = false;
  r.Set({10, 40, 41, 42, 43, 44, 45}, [&] { TMiniGameRow x = empty; x.quiet = true; return x; }(), false);
  r.Set({10}, empty, false);
  r.Set({11}, row(asIs, 1));
  r.Set({53}, [&] { TMiniGameRow x = row([](int32_t v) { return v > 9 ? 1 : 0; }, 10); return x; }());
  r.Set({12, 13}, row([](int32_t v) { return Clamp(v, 0, 127); }, 127));
  r.Set({54}, row([](int32_t v) { return v > 19 ? 1 : 0; }, 20));
  r.Set({14, 15, 16}, row(asIs, 1));
  r.Set({16}, [&] { TMiniGameRow x = row(asIs, 1); x.rightButton = true; return x; }());
  TMiniGameRow quiz = row(asIs, 1);
  quiz.keepsSceneKind = true;
  quiz.entered = [](int32_t) {
    if (qe_MsgSender) qe_MsgSender->SendKind94(13, 0, "", 0);
  };
  quiz.left = [](int32_t) { TVor_StitchQA::Close(); };  // the quiz window goes with its mode
  r.Set({17}, quiz, false);
  r.Set({20}, row([](int32_t v) { return v == 0 ? 1 : 0; }, 0));
  TMiniGameRow plain = row(asIs, 1);
  plain.throttled = false;
  r.Set({21, 22, 23, 24, 27, 28, 29, 30, 31, 32, 33, 34, 35, 47, 48, 52, 60}, plain);
  TMiniGameRow table = empty;
  table.quiet = true;
  r.Set({36, 37, 38, 39, 55, 56}, table);
  r.Set({38}, [&] { TMiniGameRow x = table; x.rightButton = true; return x; }());
  r.Set({50}, [&] { TMiniGameRow x = empty; x.quiet = true; return x; }());
  TMiniGameRow shark = empty;
  shark.keepsEffect = true;
  r.Set({57, 58, 59}, shark);
  r.Set({57}, [&] { TMiniGameRow x = shark; x.rightButton = true; return x; }());

  r.SetGame({1, 62}, [](int32_t mode) { return new TDorn_DrinkWine(mode); });
  RegisterPoisonToSpotGames(r);
}

// The effects 18 and 26: the requirements, then the game of the mode (pending until the game is left).
bool StartGameEffect(Tqe_SceneCtrl& scene, Tqe_SceneCtrl::TSceneEffect& effect) {
  const TDorn_Effect& e = effect.Record;
  const int32_t mode = e.Command;
  const int32_t sect = e.Params[0], art = e.Params[1], level = e.Params[2];
  const bool sectOk = sect == 0 || (qe_Role && qe_Role->GetSectId() == sect);
  const bool artOk = art == 0 || (qe_Role && qe_Role->HasArtAtLevel(art, level));
  if (!sectOk || !artOk) {
    GameNotice(kMiniGameRefused, 0);
    return true;
  }
  if (!MiniGameRegistry().Row(mode)) {
    WriteWarningLog("mini-game effect " + std::to_string(e.Id) + ": mode " + std::to_string(mode) + " cannot start");
    return true;
  }
  qe_SceneHosting.MiniGameResult = 0;
  if (qe_MsgSender) qe_MsgSender->SendKind24Pair(5, 2);
  scene.EnterMiniGame(mode);
  return false;
}

// The item use's call of a game (the jigsaw of mode 50); other calls go to the opener set before.
std::function<void(const std::string&, const std::vector<int>&)> gEarlierOpenWindow;
void OpenMiniGameWindow(const std::string& call, const std::vector<int>& args) {
  if (call == "Tqe_SceneCtrl.EnterMiniGame") {
    if (args.size() == 1 && qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(args[0]);
    return;
  }
  if (gEarlierOpenWindow) gEarlierOpenWindow(call, args);
}

}  // namespace

namespace {

void GrantProficiency(int32_t mode, int32_t value) {
  if (value < 0) return;
  if (qe_MsgSender) qe_MsgSender->SendMiniGameResult(mode, value);
  GameNotice(kMiniGameGranted, 0);
}

}  // namespace

void TMiniGameRegistry::Set(std::initializer_list<int32_t> modes, const TMiniGameRow& row, bool needsObject) {
  for (int32_t m : modes) {
    TEntry& e = rows_[m];
    auto create = std::move(e.row.create);
    e.row = row;
    if (create && !e.row.create) e.row.create = std::move(create);
    e.needsObject = needsObject;
  }
}

void TMiniGameRegistry::SetGame(std::initializer_list<int32_t> modes, std::function<TSceneGame*(int32_t mode)> create) {
  for (int32_t m : modes) rows_[m].row.create = [create, m] { return create(m); };
}

void TMiniGameRegistry::SetReenter(std::initializer_list<int32_t> modes, std::function<void(TSceneGame&)> reenter) {
  for (int32_t m : modes) rows_[m].row.reenter = reenter;
}

void TMiniGameRegistry::SetHooks(std::initializer_list<int32_t> modes, std::function<void(int32_t)> entered,
                                 std::function<void(int32_t)> left) {
  for (int32_t m : modes) {
    rows_[m].row.entered = entered;
    rows_[m].row.left = left;
  }
}

const TMiniGameRow* TMiniGameRegistry::Row(int32_t mode) const {
  const auto it = rows_.find(mode);
  if (it == rows_.end() || (it->second.needsObject && !it->second.row.create)) return nullptr;
  return &it->second.row;
}

TMiniGameRegistry& MiniGameRegistry() {
  static TMiniGameRegistry registry;
  return registry;
}

void RegisterMiniGamesFeature() {
  MiniGameRegistry().Clear();
  FillRows(MiniGameRegistry());
  RegisterSceneGamesB(MiniGameRegistry());
  RegisterActionGames(MiniGameRegistry());
  RegisterEffectHandler(kBranchEffect, -1, StartGameEffect);
  RegisterEffectHandler(kProficiencyEffect, -1, StartGameEffect);
}

void InstallMiniGames() {
  SetMiniGameRows([](int32_t mode) { return MiniGameRegistry().Row(mode); });
  SetMiniGameGrant(GrantProficiency);
  using TOpenFn = void (*)(const std::string&, const std::vector<int>&);
  const TOpenFn* installed = ItemUseHooks().openWindow.target<TOpenFn>();
  if (!installed || *installed != &OpenMiniGameWindow) {
    gEarlierOpenWindow = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = &OpenMiniGameWindow;
  }
}

void UninstallMiniGames() {
  SetMiniGameRows(nullptr);
  SetMiniGameGrant(nullptr);
  FreeRetiredMiniGame();
  gEarlierOpenWindow = nullptr;
}
