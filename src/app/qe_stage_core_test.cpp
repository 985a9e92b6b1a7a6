#include "app/qe_stage_core.h"

#include <gtest/gtest.h>

#include "core/DGL_DirtyWord.h"

#include <string>
#include <vector>

#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "world/qe_factions.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "app/qe_forms.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_stage.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/stage_fixture.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_dialogs.h"
#include "world/qe_world.h"

namespace {

class FakeLists : public TCoreListHooks {
 public:
  int32_t factionCount = -1;
  std::vector<int32_t> removed;
  int32_t FactionCapacity() override { return 100; }
  void ReadFactions(int32_t count, std::string_view records) override {
    factionCount = count;
    EXPECT_EQ(records.size(), static_cast<size_t>(count) * 47);
  }
  void RemovePlayer(int32_t id) override { removed.push_back(id); }
};

class StageCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testkit::EnterTestGameStage(stage_, 7, "Me");
    qe_MessageForm = new Tqe_MessageForm();
    RegisterSceneHandlers();
    SetCoreListHooks(&lists_);
    ASSERT_NE(qe_NoteForm, nullptr);
    ASSERT_NE(qe_Mans, nullptr);
    qe_PlayerManager->Ensure(20)->SetName("Ann");
    qe_PlayerManager->Ensure(30)->SetName("Tom");
  }
  void TearDown() override {
    SetCoreListHooks(nullptr);
    delete qe_MessageForm;
    qe_MessageForm = nullptr;
    testkit::LeaveTestGameStage(stage_);
  }
  void Send(uint8_t kind, const std::string& body) { stage_->Dispatch(kind, body); }
  static std::string Chat(uint8_t channel, int32_t sender, const std::string& text, int32_t target = -1) {
    plat::ByteWriter w;
    w.U8(channel).U32(static_cast<uint32_t>(sender)).U8(0);
    if (target >= 0) w.U32(static_cast<uint32_t>(target));
    return w.Take() + text;
  }
  size_t LineCount() const { return qe_NoteForm->Lines.size(); }
  std::string LastLine() const { return qe_NoteForm->Lines.empty() ? std::string() : qe_NoteForm->Lines.back(); }
  Tqe_Man* Man(int32_t id) {
    const int32_t s = qe_Mans->AddMan(id);
    return qe_Mans->GetMan(s);
  }

  testkit::TestDataRoot dir_;
  testkit::TestClock clock_;
  testkit::TestGameSet gameSet_;
  testkit::FakeSendHooks hooks_;
  FakeLists lists_;
  std::unique_ptr<Tqe_StageCtrl> stage_;
};

TEST_F(StageCoreTest, ChatLinesByChannelAndSender) {
  const size_t before = LineCount();
  Send(4, Chat(1, 99, "hi"));  // an unknown player on channel 1: dropped
  EXPECT_EQ(LineCount(), before);
  Send(4, Chat(2, 99, "hi"));  // channel 2 is shown with an empty name
  EXPECT_NE(LastLine().find("<仙>: hi"), std::string::npos) << LastLine();
  Send(4, Chat(1, 250, "go"));  // a game master never needs the player list
  EXPECT_NE(LastLine().find("<全>GM250: go"), std::string::npos) << LastLine();
  qe_GameSet->IgnoreIds = {"20"};
  const size_t n = LineCount();
  Send(4, Chat(3, 20, "psst"));
  EXPECT_EQ(LineCount(), n);
  qe_GameSet->IgnoreIds.clear();
  // Channel 7: a bubble over the sender's figure.
  Tqe_Man* ann = Man(20);
  Send(4, Chat(7, 20, "hello"));
  EXPECT_NE(LastLine().find("<轻>Ann: hello"), std::string::npos);
  EXPECT_EQ(ann->BubbleText, "hello");
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 7);
  // Channel 11: to the own role, to another known player, to an unknown one (dropped); shown as 14.
  Send(4, Chat(11, 20, "love", 7));
  EXPECT_NE(LastLine().find("<情>Ann: Me, love"), std::string::npos) << LastLine();
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 14);
  Send(4, Chat(11, 20, "  ", 30));
  EXPECT_NE(LastLine().find("<情>Ann送花给Tom"), std::string::npos) << LastLine();
  const size_t m = LineCount();
  Send(4, Chat(11, 20, "x", 31));
  Send(4, Chat(11, 20, "x"));  // the target id is cut short
  EXPECT_EQ(LineCount(), m);
  // Channel 12 only with option 27.
  qe_GameSet->Options[27] = 0;
  Send(4, Chat(12, 20, "f"));
  EXPECT_EQ(LineCount(), m);
  qe_GameSet->Options[27] = 1;
  Send(4, Chat(12, 20, "f"));
  EXPECT_EQ(qe_NoteForm->ChatRowAttributes.back().Channel, 13);
}

TEST_F(StageCoreTest, ChatLinesArriveWithTheirDirtyWordsCut) {
  DGL_DirtyWord words;
  words.Words = {"坏蛋", "AB"};
  DGL_DirtyWord* saved = qe_DirtyWord;
  qe_DirtyWord = &words;
  Send(4, Chat(1, 20, "你坏蛋好"));
  EXPECT_NE(LastLine().find("<全>Ann: 你好"), std::string::npos) << LastLine();
  Send(4, Chat(1, 20, "xABy"));
  EXPECT_NE(LastLine().find("<全>Ann: xy"), std::string::npos) << LastLine();
  Send(4, Chat(1, 20, "平安"));
  EXPECT_NE(LastLine().find("<全>Ann: 平安"), std::string::npos) << LastLine();
  qe_DirtyWord = saved;
}

TEST_F(StageCoreTest, VerdictsForOtherMenAndForTheOwnCharacter) {
  Man(20);
  Send(5, plat::ByteWriter().U32(20).U8(2).Take());
  EXPECT_LT(qe_Mans->IndexOfId(20), 0);
  EXPECT_EQ(lists_.removed, std::vector<int32_t>{20});
  EXPECT_FALSE(stage_->VerdictReceived);
  Send(5, plat::ByteWriter().U32(7).U8(9).Take());
  EXPECT_TRUE(stage_->VerdictReceived);
  EXPECT_EQ(qe_MessageForm->Caption, "server connected broken. type: 9");
  Send(5, plat::ByteWriter().U32(7).U8(5).U16(30).Take());
  EXPECT_EQ(qe_MessageForm->Caption, "帐号被锁，请等待约30分钟再执行游戏");
  Send(5, plat::ByteWriter().U32(7).Take());  // cut short: nothing
}

// A lock verdict cut before its minutes is dropped before anything closes or ends.
TEST_F(StageCoreTest, ALockVerdictCutBeforeItsMinutesChangesNothing) {
  const std::string caption = qe_MessageForm ? qe_MessageForm->Caption : std::string();
  Send(5, plat::ByteWriter().U32(7).U8(5).U8(30).Take());
  EXPECT_FALSE(stage_->VerdictReceived);
  if (qe_MessageForm) {
    EXPECT_EQ(qe_MessageForm->Caption, caption);
  }
}

TEST_F(StageCoreTest, MenWalkArePlacedAndTheOwnEntriesAreSkipped) {
  Tqe_Man* ann = Man(20);
  Tqe_Man& own = *qe_Mans->MyRole;
  own.PlaceAt(50, 50, 0);
  plat::ByteWriter w;
  w.U32(7).U16(1).U16(2).U16(3).U16(4);
  w.U32(20).U16(100).U16(110).U16(200).U16(210);
  w.U32(555).U16(1).U16(1).U16(1).U16(1);  // not on the map
  Send(6, w.Take() + "xyz");               // a cut entry at the end is ignored
  EXPECT_EQ(ann->TargetX, 200);
  EXPECT_EQ(ann->TargetY, 210);
  EXPECT_EQ(own.X, 50);
  Send(7, plat::ByteWriter().U32(20).U16(300).U16(310).U8(2).Take());
  EXPECT_EQ(ann->X, 300);
  EXPECT_EQ(ann->Direction, 2);
  Send(113, plat::ByteWriter().U32(20).U16(1234).U16(10).U16(20).U8(1).Take());
  EXPECT_EQ(ann->NowMap, 1234);
  EXPECT_EQ(ann->X, 10);
}

TEST_F(StageCoreTest, OwnMapChangeShowsTheMapAndMapSixtySixAsksForTheStall) {
  hooks_.sent.clear();
  ASSERT_NE(Man(20), nullptr);
  Tqe_Man* before = qe_Mans->MyRole;
  before->SetBodyKind(5);
  before->GoodEvil = 400;
  const std::string name = before->GetName();
  Send(8, plat::ByteWriter().U16(66).U16(120).U16(130).U8(3).Take());
  ASSERT_NE(qe_SceneCtrl, nullptr);
  // The men of the old map are gone; the own man comes back with his looks, name and no path.
  EXPECT_EQ(qe_Mans->IndexOfId(20), -1);
  EXPECT_EQ(qe_Mans->MyRole->GetBodyKind(), 5);
  EXPECT_EQ(qe_Mans->MyRole->GoodEvil, 400);
  EXPECT_EQ(qe_Mans->MyRole->GetName(), name);
  EXPECT_EQ(qe_Mans->PathStep, -1);
  EXPECT_EQ(qe_SceneCtrl->MapId, 66);
  EXPECT_FALSE(qe_SceneCtrl->ChangingMap);
  EXPECT_EQ(qe_Mans->MyRole->X, 120);
  EXPECT_EQ(qe_Mans->MyRole->NowMap, 66);
  ASSERT_FALSE(hooks_.sent.empty());
  EXPECT_EQ(hooks_.sent.back().substr(0, 2), std::string("\xA0\x19", 2));
  EXPECT_EQ(qe_Mans->MyRole->EffectBits & 4, 0);
  qe_Role->MarkerValue = 1;  // the role's marker shows on the next map change
  Send(8, plat::ByteWriter().U16(65).U16(120).U16(130).U8(3).Take());
  EXPECT_EQ(qe_Mans->MyRole->EffectBits & 4, 4);
  EXPECT_EQ(qe_SceneCtrl->MapId, 65);
  Send(8, plat::ByteWriter().U16(67).U16(1).Take());  // cut short: nothing changes
  EXPECT_EQ(qe_SceneCtrl->MapId, 65);
  Send(8, plat::ByteWriter().U16(3345).U16(120).U16(130).U8(3).Take());
  EXPECT_EQ(qe_Mans->MyRole->SpecialLook, 1);
  EXPECT_EQ(qe_Mans->MyRole->SpecialLookFigure, 10102);
}

TEST_F(StageCoreTest, EmotesNicknamesAndLists) {
  Man(20);
  qe_GameSet->Options[66] = 0;
  Send(19, plat::ByteWriter().U32(20).U32(0).U8(1).Take());
  EXPECT_EQ(Man(20)->EmoteShown, 0);  // option 66 is off
  qe_GameSet->Options[66] = 1;
  Send(19, plat::ByteWriter().U32(20).U32(0).U8(1).Take());
  EXPECT_EQ(Man(20)->EmoteShown, 1);
  Send(19, plat::ByteWriter().U32(20).U32(0).U8(40).Take());  // no such emote: nothing

  Send(21, plat::ByteWriter().U32(7).Take() + "Hero");
  EXPECT_EQ(qe_NoteForm->Notices.back().Text, "外号更改为 Hero");
  Send(21, plat::ByteWriter().U32(20).Take() + "Swift");
  EXPECT_EQ(qe_PlayerManager->Ensure(20)->secondName, "Swift");

  // Parties: a negative leader ends the list; a record without a party is skipped (the party list is full
  // but for party 1, so party 9 finds no slot).
  ASSERT_NE(qe_PartyManager, nullptr);
  qe_PartyManager->AddParty(1);
  for (int16_t id = 100; qe_PartyManager->AddParty(id) >= 0; ++id) {
  }
  // The parties given a name, with "+" when they have a leader.
  const auto named = [] {
    std::vector<std::pair<int32_t, std::string>> parties;
    for (int32_t i = 0; i < qe_PartyManager->top; ++i)
      if (const Tqe_Party* party = qe_PartyManager->Get(i); party && !party->name.empty())
        parties.emplace_back(party->id, party->name + (party->leader ? "+" : "-"));
    return parties;
  };
  plat::ByteWriter p;
  p.U16(1).U32(20).U8(2).Bytes("ab");
  p.U16(9).U32(30).U8(1).Bytes("c");
  p.U16(2).U32(static_cast<uint32_t>(-5)).U8(1).Bytes("d");
  p.U16(3).U32(30).U8(1).Bytes("e");
  Send(69, p.Take());
  const auto parties = named();
  ASSERT_EQ(parties.size(), 1u);
  EXPECT_EQ(parties[0], std::make_pair(1, std::string("ab+")));
  qe_PartyManager->RemoveParty(100);  // room for one more party
  Send(69, plat::ByteWriter().U16(4).U32(99).U8(200).Bytes("short").Take());  // the name is cut short
  EXPECT_EQ(named().size(), 1u);

  // Factions: the count is clamped by the bytes that follow.
  Send(67, plat::ByteWriter().U16(5).Take() + std::string(47 * 2 + 10, 'x'));
  EXPECT_EQ(lists_.factionCount, 2);

  // Men list: a record cut short ends the list.
  plat::ByteWriter men;
  men.U32(40).U16(3345);
  std::string body = men.Take() + std::string(Tqe_Man::kAppearanceBytes, '\0');
  body += plat::ByteWriter().U32(41).U16(5).Take() + "short";
  Send(2, body);
  ASSERT_GE(qe_Mans->IndexOfId(40), 0);
  EXPECT_EQ(Man(40)->NowMap, 3345);
  EXPECT_EQ(Man(40)->SpecialLookFigure, 10102);
}

}  // namespace
