// What the scene controller asks of the main-screen windows: the talk window for the map events' talks and
// questions, and the system buttons, the important notices and the chat line around a hosted game. Owned
// here in stage; the main-screen windows implement it (windows/hud/qe_hudlinks.h) and the app installs it
// with the stage controller (app/qe_shellhooks.cpp). Absent: there is no talk window and nothing is shown,
// hidden or focused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TSceneHudLink {
 public:
  virtual ~TSceneHudLink() = default;
  // Shows the text as a talk (no answers of an earlier question stay); false when there is no talk window.
  // A talk in the talk window; with speakerNpc (an NPC table id, 0 none) that NPC speaks it.
  virtual bool ShowTalk(const std::string& text, int32_t speakerNpc) = 0;
  // Shows the question with its answers, asked by speakerNpc (an NPC table id, 0 none); the index of the
  // chosen answer goes to onAnswer. False when there is no talk window.
  virtual bool ShowQuestion(const std::string& text, const std::vector<std::string>& answers, int32_t speakerNpc,
                            std::function<void(int index)> onAnswer) = 0;
  // Hides the talk window.
  virtual void HideTalk() = 0;
  // The system buttons and the important notices give way to a hosted game (false) and come back after it
  // (true).
  virtual void ShowGameHud(bool on) = 0;
  // Gives the control panel's chat line the keyboard.
  virtual void FocusChatLine() = 0;
};

extern TSceneHudLink* qe_SceneHudLink;
