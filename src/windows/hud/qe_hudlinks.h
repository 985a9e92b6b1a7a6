// The main-screen windows' side of the links that the floors below them own: the role's (the command bar's
// marriage pick), the fight's (the system buttons) and the scene controller's (the talk window, the game
// HUD and the chat line). Each answers from the windows that exist now; the app installs them with the
// stage controller (app/qe_shellhooks.cpp).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fight/RV_HudLink.h"
#include "role/qe_hudstate.h"
#include "stage/qe_scenehud.h"

class Tqe_HudRoleLink : public Tqe_RoleHudLink {
 public:
  bool ArmMarriagePick() override;
};

class Tqe_HudFightLink : public TRV_HudLink {
 public:
  void PressSystemButton(int n, int x, int y) override;
};

class Tqe_HudSceneLink : public TSceneHudLink {
 public:
  bool ShowTalk(const std::string& text, int32_t speakerNpc) override;
  bool ShowQuestion(const std::string& text, const std::vector<std::string>& answers, int32_t speakerNpc,
                    std::function<void(int index)> onAnswer) override;
  void HideTalk() override;
  void ShowGameHud(bool on) override;
  void FocusChatLine() override;
};
