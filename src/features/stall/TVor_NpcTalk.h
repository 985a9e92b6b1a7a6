// The scripted talk window of special NPCs and events: the base guard (kinds 1, 2), the summit-battle
// recruiter (3, 4), the travelling merchant (5), the roadside encounters with four answers (6..16) and the
// story scenes of several pages (17..40). One instance at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Button;

// The talk kind of a story message (step s, story t 1..10); 0 for a story outside 1..10 or a kind above 40.
int NpcTalkStoryKind(int step, int story);
// The story byte a story kind sends when left alone for 180 s; -1 for none (kind 27, non-story kinds).
int NpcTalkStoryByte(int kind);
// The pages of a story kind (0 for other kinds).
int NpcTalkStoryPages(int kind);
// The kind of the timed question that follows the last page of a story kind (17..40; 0 for others).
int NpcTalkStoryPopKind(int kind);

class TVor_NpcTalk : public Tqe_Form {
 public:
  explicit TVor_NpcTalk(int kind);
  ~TVor_NpcTalk() override;
  static constexpr int kLeft = 130, kTop = 70, kWidth = 591, kHeight = 375;
  static constexpr uint32_t kEncounterMs = 300000, kStoryMs = 180000;

  int Kind = 0;
  std::string Prompt, Name, Body;
  std::vector<std::string> Rows;
  int Index = 0;  // the reply index (6..16) or the page (17..40)
  bool TimerOn = false;
  bool Answered = false;  // an encounter's answer was given (its reply shows)
  uint32_t StartMs = 0;
  Tqe_Button* NextButton = nullptr;
  // The portrait: a picture, else a figure (the own man's when OwnFigure), else nothing.
  int32_t PortraitPicture = -1;
  int32_t Figure = -1;
  uint16_t TalkNpc = 0;  // the NPC of the talk (kinds 3 and 4): portrait and name
  bool OwnFigure = false;
  // The portrait of an NPC of the NPC table: its picture "s" + portrait number, else its figure.
  void SetNpcPortrait(uint16_t npcId);
  void ShowTalkNpc();

  void Open(const std::string& body, int index);
  // A press on row r (1-based).
  void ChooseRow(int row);
  void Next();
  int RowAt(int x, int y) const;
  void MouseDown(uint8_t shift, int x, int y) override;
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  // The timers' step at `now` (Update calls it).
  void Step(uint32_t now);

 private:
  void ShowPage();
};

extern TVor_NpcTalk* qe_VorNpcTalk;

// Opens the talk window of a kind unless one is open; the encounter (kinds 6..16) reopens an open window
// with its new reply index.
// talkNpc: the NPC who speaks kinds 3 and 4 (the NPC whose map event opened the talk; 0 none).
void OpenNpcTalk(int kind, const std::string& body = {}, int index = 0, uint16_t talkNpc = 0);
void CloseNpcTalk();
// The roadside encounter's fight (kind 6 answered with the second reply): the enemy group is read and the
// fight asked for against the map's current hunter.
void StartEncounterFight();
// Kind 188 sub-code 61 (encounters), kind 169 sub-code 46 (stories), kind 181 sub-codes 9 and 10 (the base
// guard): true for the sub-codes taken.
bool HandleEncounterMessage(const std::string& body);
bool HandleStoryMessage(const std::string& body);
bool HandleBaseGuardMessage(const std::string& body);
