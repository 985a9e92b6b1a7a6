// The recent whisper partners and the whisper prompt they fill.
#include <gtest/gtest.h>

#include <string>

#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "windows/hud/qe_hud.h"

namespace {

TEST(TalkerPopTest, KeepsTheFirstPlaceAndDropsTheOldestOfTen) {
  Tqe_TalkerPop pop;
  pop.AddTalker(1, "a");
  pop.AddTalker(2, "b");
  pop.AddTalker(1, "a again");
  ASSERT_EQ(pop.Talkers.size(), 2u);
  EXPECT_EQ(pop.Talkers[0].Name, "a");
  for (int id = 3; id <= 11; ++id) pop.AddTalker(id, "n" + std::to_string(id));
  ASSERT_EQ(pop.Talkers.size(), 10u);
  EXPECT_EQ(pop.Talkers.front().Id, 2) << "the eleventh partner pushes out the first";
  EXPECT_EQ(pop.Talkers.back().Id, 11);
}

TEST(TalkerPopTest, LongNamesAreCutOnACharacter) {
  // {name, shown}
  const std::pair<std::string, std::string> cases[] = {
      {"abcdefghijk", "abcdefghijk"},
      {"abcdefghijkl", "abcdefghijk"},
      {"abcdefghij" + std::string("中"), "abcdefghij"},
      {"abcdefghi" + std::string("中文"), "abcdefghi" + std::string("中")},
  };
  for (const auto& [name, shown] : cases) EXPECT_EQ(Tqe_TalkerPop::ShownName(name), shown) << name;
}

TEST(TalkerPopTest, AClickPutsTheNameIntoThePrompt) {
  Tqe_MenuHandler* saved = qe_MenuHandler;
  qe_MenuHandler = nullptr;
  Tqe_SelectTalkerForm prompt;
  Tqe_TalkerPop pop;
  qe_SelectTalkerForm = &prompt;
  prompt.NameEditor->SetText("typed");
  pop.AddTalker(7, "Lin");
  pop.AddTalker(8, "Mei");
  pop.MouseDown(0, pop.Left + 10, pop.Top + 12 + 18 + 3);
  EXPECT_EQ(prompt.NameEditor->RawText, "Mei");
  pop.MouseDown(0, pop.Left + 10, pop.Top + 12 + 18 * 2 + 3);  // below the last entry
  EXPECT_EQ(prompt.NameEditor->RawText, "Mei");
  qe_SelectTalkerForm = nullptr;
  qe_MenuHandler = saved;
}

}  // namespace
