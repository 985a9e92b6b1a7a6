#include "core/qe_gameset.h"
#include "ui/qe_uiservices.h"

#include <gtest/gtest.h>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "testsupport/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string g_reconnect;

class GameSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_reconnect.clear();
    savedHook_ = Tqe_GameSet::ResumeValue;
    Tqe_GameSet::ResumeValue = [] { return g_reconnect; };
    oldCwd_ = fs::current_path();
    fs::current_path(dir_.Path());
    fs::create_directories(dir_.Path() / "prlfile");
  }
  void TearDown() override {
    Tqe_GameSet::ResumeValue = savedHook_;
    fs::current_path(oldCwd_);
    plat::ForgetDirectoryCache();
  }
  Tqe_GameSet Make() {
    Tqe_GameSet s;
    s.ShareFolder = dir_.Path();
    s.CharacterId = 42;
    return s;
  }
  fs::path SettingsPath() const { return dir_.Path() / "prlfile" / "gn30000000042.prl"; }

  testkit::TempDir dir_;
  fs::path oldCwd_;
  std::string (*savedHook_)() = nullptr;
};

TEST_F(GameSetTest, RoundTripKeepsInvertedOptionsAndGivesA1092ByteFile) {
  Tqe_GameSet a = Make();
  a.SetDefaults();
  a.Options[78] = 1;
  a.Options[84] = 1;
  a.Options[86] = 1;
  a.Options[87] = 1;  // always stored as 0
  a.Options[80] = 1;  // never stored
  a.Options[30] = 0;
  a.CurrentTagPage = 3;
  a.TagPages[2][5] = -1234;
  a.ChatColours[8] = 0;  // comes back as the default colour 8
  a.WorkFilter1[0] = 0;
  a.WorkFilter1[1] = 1;
  a.WorkFilter2[399] = 7;
  ASSERT_TRUE(a.SaveToFile(SettingsPath()));
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(SettingsPath(), bytes));
  EXPECT_EQ(bytes.size(), 1092u);
  EXPECT_EQ(static_cast<uint8_t>(bytes[71]), 0);  // option 78 inverted
  EXPECT_EQ(static_cast<uint8_t>(bytes[484]), 1);

  Tqe_GameSet b = Make();
  b.LoadFromFile(SettingsPath());
  EXPECT_EQ(b.Options[78], 1);
  EXPECT_EQ(b.Options[84], 1);
  EXPECT_EQ(b.Options[85], 0);
  EXPECT_EQ(b.Options[86], 1);
  EXPECT_EQ(b.Options[87], 0);
  EXPECT_EQ(b.Options[80], 0);
  EXPECT_EQ(b.Options[30], 0);
  EXPECT_EQ(b.CurrentTagPage, 3);
  EXPECT_EQ(b.TagPages[2][5], -1234);
  EXPECT_EQ(b.TagPages[0][0], 1000);
  EXPECT_EQ(b.ChatColours[8], 63510);
  EXPECT_EQ(b.WorkFilter2[399], 7);
  EXPECT_EQ(b.DisabledCodes.front(), 44151);  // switch 0 of the first group is off
  EXPECT_EQ(b.Options[1], b.Options[16]);
  EXPECT_EQ(b.Options[2], b.Options[23]);

  // Option 80 comes back on only while the stage controller holds a reconnect password.
  g_reconnect = "123456";
  Tqe_GameSet c = Make();
  c.LoadFromFile(SettingsPath());
  EXPECT_EQ(c.Options[80], 1);
}

TEST_F(GameSetTest, BadOrShortFilesGiveDefaultsOrLeaveTheObject) {
  Tqe_GameSet a = Make();
  a.SetDefaults();
  a.CurrentTagPage = 0;  // cannot be applied
  a.Options[64] = 1;
  std::string record = a.BuildRecord();
  plat::WriteFileAtomic(SettingsPath(), record);
  Tqe_GameSet b = Make();
  b.Options[64] = 1;
  b.LoadFromFile(SettingsPath());
  EXPECT_EQ(b.Options[64], 0);  // the defaults
  EXPECT_EQ(b.TagPages[0][0], 1000);

  plat::WriteFileAtomic(SettingsPath(), record.substr(0, 100));
  Tqe_GameSet c = Make();
  c.Options[64] = 9;
  c.LoadFromFile(SettingsPath());
  EXPECT_EQ(c.Options[64], 9);  // unchanged

  fs::remove(SettingsPath());
  Tqe_GameSet d = Make();
  d.LoadFromFile(SettingsPath());
  EXPECT_EQ(d.Options[1], 1);
  EXPECT_EQ(d.Options[8], 0);
  EXPECT_EQ(d.ChatChannel, 2);
}

// The panel state and the chat windows' layout go to their side files and come back; a character without a
// panel-state file is told so (his panel keeps its own layout), and a layout file longer than any the windows
// write is not taken.
TEST_F(GameSetTest, PanelStateAndChatLayoutComeBackFromTheirSideFiles) {
  Tqe_GameSet fresh = Make();
  fresh.LoadFromFile(SettingsPath());
  EXPECT_FALSE(fresh.PanelStateLoaded);
  EXPECT_TRUE(fresh.ChatLayout.empty());

  Tqe_GameSet a = Make();
  a.SetDefaults();
  a.PanelState = {1, 1, 0, 2};
  a.ChatChannel = 3;
  a.ChatLayout = std::string("\x96\0\0\0\x01\x24\x01\0\0\x8c\0\0\0", 13);
  ASSERT_TRUE(a.SaveToFile(SettingsPath()));
  Tqe_GameSet b = Make();
  b.LoadFromFile(SettingsPath());
  EXPECT_TRUE(b.PanelStateLoaded);
  EXPECT_EQ(b.PanelState[0], 1);
  EXPECT_EQ(b.PanelState[1], 1);
  EXPECT_EQ(b.PanelState[2], 0);
  EXPECT_EQ(b.PanelState[3], 1) << "a stored chat view 2 comes back as view 1";
  EXPECT_EQ(b.ChatChannel, 3);
  EXPECT_EQ(b.ChatLayout, a.ChatLayout);

  ASSERT_TRUE(plat::WriteFileAtomic(dir_.Path() / "prlfile" / "Chat42.set", std::string(65, '\x01')));
  Tqe_GameSet c = Make();
  c.LoadFromFile(SettingsPath());
  EXPECT_TRUE(c.ChatLayout.empty());
}

TEST_F(GameSetTest, NotesKeepTheFiftyNewestInTheirOrder) {
  Tqe_GameSet a = Make();
  a.SetDefaults();
  for (int i = 0; i < 60; ++i) a.DeathNotes.push_back("note" + std::to_string(i));
  ASSERT_TRUE(a.SaveToFile(SettingsPath()));
  Tqe_GameSet b = Make();
  b.LoadFromFile(SettingsPath());
  ASSERT_EQ(b.DeathNotes.size(), 50u);
  EXPECT_EQ(b.DeathNotes.front(), "note10");
  EXPECT_EQ(b.DeathNotes.back(), "note59");
  EXPECT_TRUE(b.KillNotes.empty());
  EXPECT_FALSE(fs::exists(dir_.Path() / "prlfile" / "Killer0000000042.note"));
}

TEST_F(GameSetTest, LongNotesAreCutBeforeADoubleByteCharacter) {
  Tqe_GameSet a = Make();
  a.SetDefaults();
  a.KillNotes.push_back("x" + std::string(200, '\0') + [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "杀";
    return s;
  }());  // 1 + 200 + 80 bytes: the 255-byte field ends inside a character
  a.KillNotes.push_back(std::string(255, 'k'));
  ASSERT_TRUE(a.SaveToFile(SettingsPath()));
  Tqe_GameSet b = Make();
  b.LoadFromFile(SettingsPath());
  ASSERT_EQ(b.KillNotes.size(), 2u);
  EXPECT_EQ(b.KillNotes[0].size(), 1u + 200u + 54u);  // 27 whole characters
  EXPECT_EQ(b.KillNotes[0].substr(b.KillNotes[0].size() - 2), "杀");
  EXPECT_EQ(b.KillNotes[1], std::string(255, 'k'));
}

TEST_F(GameSetTest, ListFilesAreBoundedByTheirSizeAndNameFields) {
  // Ignore list: a count far above what the file holds.
  plat::ByteWriter stp;
  stp.U16(1000).I32(77).Zeros(17).I32(88);  // one whole record and a cut one
  plat::WriteFileAtomic(dir_.Path() / "prlfile" / "kv0000000042.stp", stp.Str());
  // Friend list: a name of 17 characters is skipped.
  plat::ByteWriter frd;
  frd.U16(3);
  frd.ShortString("A", 2).ShortString("friend", 16).I32(501).Zeros(21);
  frd.U8(0).Zeros(2).U8(17).Bytes(std::string(16, 'x')).I32(502).Zeros(21);
  frd.ShortString("B", 2).ShortString("   ", 16).I32(503).Zeros(21);
  plat::WriteFileAtomic(dir_.Path() / "prlfile" / "kv00000000042.frd", frd.Str());
  Tqe_GameSet s = Make();
  s.LoadIgnoreList();
  s.LoadFriendList();
  EXPECT_EQ(s.IgnoreIds, std::vector<std::string>{"77"});
  EXPECT_EQ(s.FriendNames, std::vector<std::string>{"friend"});
  EXPECT_EQ(s.FriendTags, std::vector<std::string>{"A"});
  EXPECT_EQ(s.FriendValues, std::vector<std::string>{"501"});

  // The text form of the ignore list: a line without "*" is skipped.
  fs::remove(dir_.Path() / "prlfile" / "kv0000000042.stp");
  plat::WriteFileAtomic(dir_.Path() / "prlfile" / "kv0000000042.txt", "12*name\r\nnostar\r\n34*x*y\r\n");
  plat::ForgetDirectoryCache();
  Tqe_GameSet t = Make();
  t.LoadIgnoreList();
  EXPECT_EQ(t.IgnoreIds, (std::vector<std::string>{"12", "34"}));
}

TEST(GameSetSendTest, SendsTheServerOptionsAndChannelSwitches) {
  Tqe_Commute comm;
  Tqe_Commute* savedComm = qe_Commute;
  qe_Commute = &comm;
  Tqe_MsgSender sender;
  Tqe_MsgSender* savedSender = qe_MsgSender;
  qe_MsgSender = &sender;
  Tqe_GameSet s;
  s.SetDefaults();
  s.Options[81] = 1;  // sent inverted
  s.Options[3] = 0;
  s.SendSettings();
  qe_MsgSender = savedSender;
  qe_Commute = savedComm;
  ASSERT_EQ(comm.NormalList.size(), 2u);
  const std::string& options = comm.NormalList[0];
  ASSERT_EQ(options.size(), 1u + 24u);
  EXPECT_EQ(options[0], '$');
  EXPECT_EQ(options.substr(1, 2), std::string("\x07\x01", 2));   // option 60 on
  EXPECT_EQ(options.substr(19, 2), std::string("\x0E\x02", 2));  // option 81 on, sent as 2
  const std::string& channels = comm.NormalList[1];
  ASSERT_EQ(channels.size(), 1u + 26u);
  EXPECT_EQ(channels[0], '*');
  EXPECT_EQ(channels.substr(5, 2), std::string("\x03\x00", 2));   // channel 3 off
  EXPECT_EQ(channels.substr(17, 2), std::string("\x09\x02", 2));  // channel 9 always 2
}

TEST(GameSetCodesTest, NotStorableCodesAndBulkList) {
  Tqe_GameSet s;
  EXPECT_TRUE(s.IsNotStorable(false, 28019));
  EXPECT_TRUE(s.IsNotStorable(false, 45020));
  EXPECT_FALSE(s.IsNotStorable(false, 11001));
  // The waist pack can be stored only while it is empty; the player is told why not.
  EXPECT_FALSE(s.IsNotStorable(false, 40943));
  std::string notice;
  UiHooks().addNotice = [&](const std::string& text, int) { notice = text; };
  s.WaistPackHoldsItems = [] { return true; };
  EXPECT_TRUE(s.IsNotStorable(false, 40943));
  EXPECT_EQ(notice, "请先卸下霹雳腰包上的东西");
  ResetUiHooks();
  EXPECT_EQ(BulkItemCodes().size(), 243u);
  EXPECT_TRUE(std::is_sorted(BulkItemCodes().begin(), BulkItemCodes().end()));
}

}  // namespace
