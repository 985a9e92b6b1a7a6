// The assist panel's fight hot keys (recording a combination, dropping a duplicate, the dispatch order and
// the refusals on map 2807) and the other pages' behaviours: fast walk, "清除设定" and the self-study list.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "features/assist/qe_assistform.h"
#include "features/assist/qe_assistpanel.h"
#include "fight/RV_testfixture.h"
#include "map/qe_scenestate.h"
#include "martial/ZQW_KF_Unit.h"
#include "testsupport/role_fixture.h"
#include "ui/qe_widget.h"

namespace {

constexpr uint8_t kHkAlt = kAltKey, kHkCtrl = kCtrlKey, kHkShift = kShiftKey;

// The panel's state with the firing of a box recorded instead of carried out.
class HotKeyRecorder : public TForm3 {
 public:
  std::vector<int> fired;
  void FireHotKey(int box) override { fired.push_back(box); }
};

// ---- recording

struct THkStep {
  uint16_t key;
  uint8_t shift;
  bool up = false;
};

TEST(AssistHotKeyRecording, CombinationsOfOneOrTwoModifiers) {
  const struct {
    const char* before;
    std::vector<THkStep> steps;
    const char* after;
  } cases[] = {
      {"", {{'A', kHkAlt}}, "Alt + A"},
      {"", {{'5', kHkCtrl}}, "Ctrl + 5"},
      {"", {{116, kHkAlt}}, "Alt + F5"},
      {"", {{123, kHkCtrl}}, "Ctrl + F12"},
      {"Ctrl + Q", {{115, kHkAlt}}, "Ctrl + Q"},          // there is no F4
      {"Ctrl + Q", {{37, kHkCtrl}}, "Ctrl + Q"},          // nor any other key
      {"Alt + A", {{'A', 0}}, ""},                        // a plain key cannot be recorded
      {"Alt + A", {{'A', kHkShift}}, ""},
      {"", {{18, kHkAlt}, {17, kHkAlt | kHkCtrl}}, "Alt + Ctrl"},
      {"", {{18, kHkAlt}, {16, kHkAlt | kHkShift}}, "Alt + Shift"},
      {"", {{17, kHkCtrl}, {16, kHkCtrl | kHkShift}}, "Ctrl + Shift"},
      {"", {{17, kHkCtrl}, {18, kHkCtrl | kHkAlt}}, "Ctrl + Alt"},
      {"", {{16, kHkShift}, {17, kHkShift | kHkCtrl}}, "Shift + Ctrl"},
      {"", {{16, kHkShift}, {18, kHkShift | kHkAlt}}, "Shift + Alt"},
      // A release forgets the first modifier: Ctrl is then the first and names no pair.
      {"", {{18, kHkAlt}, {18, kHkAlt, true}, {17, kHkAlt | kHkCtrl}}, ""},
      // The first modifier stays the first while more keys come.
      {"", {{18, kHkAlt}, {'K', kHkAlt}, {17, kHkAlt | kHkCtrl}}, "Alt + Ctrl"},
  };
  for (const auto& c : cases) {
    TForm3 form;
    form.HotKeyBox(17) = c.before;
    for (const THkStep& s : c.steps) {
      if (s.up) form.HotKeyBoxKeyUp();
      else form.HotKeyBoxKeyDown(17, s.key, s.shift);
    }
    EXPECT_EQ(form.HotKeyBox(17), c.after) << c.after;
  }
}

TEST(AssistHotKeyRecording, RecordingADuplicateEmptiesTheFirstOtherBoxOnly) {
  TForm3 form;
  form.HotKeyBox(20) = "Alt + A";
  form.HotKeyBox(25) = "Alt + A";
  form.HotKeyBox(26) = "Ctrl + A";
  form.HotKeyBoxKeyDown(31, 'A', kHkAlt);
  EXPECT_EQ(form.HotKeyBox(31), "Alt + A");
  EXPECT_EQ(form.HotKeyBox(20), "");
  EXPECT_EQ(form.HotKeyBox(25), "Alt + A");
  EXPECT_EQ(form.HotKeyBox(26), "Ctrl + A");
}

// ---- dispatch

class AssistHotKeyDispatch : public FightTest {
 protected:
  void SetUp() override {
    qe_SceneState = &scene;
    scene.MapId = 1000;
  }
  void TearDown() override { qe_SceneState = nullptr; }
  Tqe_SceneState scene;
};

TEST_F(AssistHotKeyDispatch, NoKeyIsTakenOutsideAFight) {
  HotKeyRecorder form;
  form.HotKeyBox(17) = "Alt + A";
  EXPECT_FALSE(form.DispatchHotKey('A', kHkAlt));
  EXPECT_TRUE(form.fired.empty());
}

TEST_F(AssistHotKeyDispatch, BoxesFireInOrderAndTheFirstThreeEndTheDispatch) {
  Enter();
  const struct {
    std::map<int, const char*> boxes;
    uint16_t key;
    uint8_t shift;
    int32_t map;
    std::vector<int> fired;
  } cases[] = {
      {{{17, "Alt + A"}}, 'A', kHkAlt, 1000, {17}},
      {{{17, "Alt + A"}}, 'A', kHkCtrl, 1000, {}},
      {{{17, "Alt + A"}}, 'A', 0, 1000, {}},
      {{{20, "Alt + F5"}}, 116, kHkAlt, 1000, {20}},
      {{{20, "Alt + F5"}}, '5', kHkAlt, 1000, {20}},  // the last character is the digit 5
      {{{20, "Alt + Ctrl"}}, 'L', kHkAlt, 1000, {20}},
      {{{20, "Alt + Ctrl"}}, 17, kHkAlt | kHkCtrl, 1000, {20}},
      {{{28, "Shift + Alt"}}, 18, kHkShift | kHkAlt, 1000, {28}},
      {{{17, "Ctrl + F1"}}, 122, kHkCtrl, 1000, {}},  // F11 is not F1
      {{{17, "Alt + A"}, {18, "Alt + A"}}, 'A', kHkAlt, 1000, {17}},
      {{{20, "Alt + A"}, {21, "Alt + A"}, {31, "Alt + A"}}, 'A', kHkAlt, 1000, {20, 21, 31}},
      {{{20, "Alt + F5"}, {21, "Alt + F5"}}, 116, kHkAlt, 1000, {20}},  // a function key ends at once
      // On map 2807 the escape box ends the dispatch before any later box is tried.
      {{{20, "Alt + A"}, {21, "Alt + B"}}, 'B', kHkAlt, 2807, {}},
      {{{17, "Alt + B"}, {20, "Alt + A"}}, 'B', kHkAlt, 2807, {17}},
      {{{21, "Alt + B"}}, 'B', kHkAlt, 2807, {21}},
  };
  for (const auto& c : cases) {
    HotKeyRecorder form;
    for (const auto& [box, text] : c.boxes) form.HotKeyBox(box) = text;
    scene.MapId = c.map;
    const bool taken = form.DispatchHotKey(c.key, c.shift);
    EXPECT_EQ(form.fired, c.fired) << c.boxes.begin()->second << " key " << c.key;
    EXPECT_EQ(taken, !c.fired.empty()) << c.boxes.begin()->second << " key " << c.key;
  }
}

TEST_F(AssistHotKeyDispatch, TheMoveBoxCarriesOutTheMoveCommand) {
  TRV_Fight& f = Ready();
  TForm3 form;
  form.HotKeyBox(17) = "Ctrl + M";  // fight command 1: the cells the own combatant may move to are marked
  EXPECT_FALSE(f.Cell(20, 21).MoveMark);
  EXPECT_TRUE(form.DispatchHotKey('M', kHkCtrl));
  EXPECT_EQ(f.PressedCommand, 1);
  EXPECT_EQ(f.PendingCommand, 1);
  EXPECT_TRUE(f.Cell(20, 21).MoveMark);
}

// ---- page 1's automatic rest in a fight: too little spirit or god (current x 5 below the maximum) switches
//      it off, a maximum of 0 never does; otherwise life under the low value rests.

TEST_F(AssistHotKeyDispatch, AutomaticRestStopsWhenSpiritOrGodRunsLow) {
  TRV_Fight& f = Ready();
  f.PlayerCount = 1;
  const struct {
    int32_t energy, energyMax, spirit, spiritMax;
    bool stillOn;
  } cases[] = {
      {15, 100, 100, 100, false}, {20, 100, 100, 100, true}, {100, 100, 19, 100, false},
      {100, 100, 20, 100, true},  {0, 0, 0, 0, true},
  };
  for (const auto& c : cases) {
    TForm3 form;
    form.Check[1] = true;
    form.Edit[2] = "500";
    form.Edit[3] = "900";
    role->qi = 400;
    role->qiMax = 1000;
    role->energy = c.energy;
    role->energyMax = c.energyMax;
    role->spirit = c.spirit;
    role->spiritMax = c.spiritMax;
    f.PressedCommand = 0;
    clock.Advance(1000);
    form.CheckThresholds();
    EXPECT_EQ(form.Check[1], c.stillOn) << c.energy << "/" << c.energyMax << " " << c.spirit << "/" << c.spiritMax;
    EXPECT_EQ(f.PressedCommand, c.stillOn ? 9 : 0);
  }
}

// ---- pages 4 and 6

class AssistPagesTest : public testkit::RoleFixture {
 protected:
  std::vector<std::string> FastWalk() const { return Sent(0x62); }
};

TEST_F(AssistPagesTest, FastWalkFollowsItsBoxAndClearingSendsTheOffRequestOnce) {
  TForm3 form;
  form.ClickPage4Check(14);
  form.SetPage4Check(12, true);
  form.SetPage4Check(25, true);
  ASSERT_EQ(FastWalk().size(), 1u);
  EXPECT_EQ(FastWalk()[0].substr(0, 2), std::string("\x62\x0C", 2));
  EXPECT_EQ(FastWalk()[0].size(), 7u);  // sub-code, stamp and check byte: no value
  form.Button6Click();
  ASSERT_EQ(FastWalk().size(), 2u);
  EXPECT_EQ(FastWalk()[1].substr(0, 2), std::string("\x62\x0D", 2));
  EXPECT_EQ(FastWalk()[1].size(), 7u);
  EXPECT_FALSE(form.Page4Check[12]);
  EXPECT_FALSE(form.Page4Check[14]);
  EXPECT_TRUE(form.Page4Check[25]);
  form.Button6Click();  // nothing changes: nothing sent
  form.ClickPage4Check(13);
  EXPECT_EQ(FastWalk().size(), 2u);
}

TEST_F(AssistPagesTest, SelfStudyListHoldsTheLearnedArtsAndAChangeChoosesTheFirstAgain) {
  ZQW_KFManager kf;
  KFManager = &kf;
  role->skills[1].skillId = 1101;
  role->skills[4].skillId = 1202;
  TForm3 form;
  form.FillSkillList();
  EXPECT_EQ(form.SkillList.size(), 2u);
  EXPECT_EQ(form.SkillIndex, 0);
  form.SkillIndex = 1;
  form.SelfStudyChecked = true;
  role->skills[7].skillId = 1303;
  form.ComboBox16Change(1);
  EXPECT_EQ(form.SkillList.size(), 3u);
  EXPECT_EQ(form.SkillIndex, 0);
  EXPECT_FALSE(form.SelfStudyChecked);
  KFManager = nullptr;
}

}  // namespace
