// The ignore, friend and refused-mail lists: the list files as the player keeps them, the window's rules for
// adding and removing names, and the server's refused-mail messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_listfiles.h"
#include "features/social/Dorn_MailUnit.h"
#include "features/social/Vor_StopListen.h"
#include "features/social/qe_social.h"
#include "features/social/social_files_fixture.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/test_session.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"

namespace fs = std::filesystem;

namespace {

class ListsTest : public SocialFilesTest {
 protected:
  ListsTest() { RegisterSocialFeature(); }
  ~ListsTest() override {
    FreeMailWindows();
    ClearFeatureWindows();
    ClearDispatchHandlers();
  }
  fs::path File(const std::string& name) const { return dir.Path() / "prlfile" / name; }
  std::string Read(const fs::path& p) const {
    std::string s;
    plat::ReadWholeFile(p, s);
    return s;
  }
  static std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += static_cast<char>(n.size()) + n;
    return out;
  }
};

TEST_F(ListsTest, FriendListWithNoFilesClosesToATwoByteFile) {
  OpenStopListen(2);
  ASSERT_NE(qe_VorStopListen, nullptr);
  EXPECT_EQ(qe_VorStopListen->Count(), 0);
  qe_VorStopListen->AddByName(true, "  Bob ");
  qe_VorStopListen->AddByName(true, "bob");  // ASCII letter case aside, the same name
  qe_VorStopListen->AddByName(true, "");
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"已经设定过", "姓名不能空白"}));
  qe_VorStopListen->MouseDown(0, qe_VorStopListen->Left + 5, qe_VorStopListen->Top + 80 + 3);  // the mark
  qe_VorStopListen->Close();
  const std::string frd = Read(File(FriendListFileName(42, ".frd")));
  ASSERT_EQ(frd.size(), 2u + 45u);
  EXPECT_EQ(frd.substr(0, 9), std::string("\x01\x00\x02", 3) + "“" + "\x03" "Bob");
  EXPECT_EQ(settings.FriendTags, std::vector<std::string>{"“"});
  EXPECT_EQ(fs::status(File(FriendListFileName(42, ".frd"))).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  OpenStopListen(2);
  qe_VorStopListen->Selected = 0;
  qe_VorStopListen->ConfirmRemove(true);
  qe_VorStopListen->Close();
  EXPECT_EQ(Read(File(FriendListFileName(42, ".frd"))), std::string("\0\0", 2));
}

TEST_F(ListsTest, OlderTextFilesAreReadAndGoOnlyAfterTheNewFileIsWritten) {
  ASSERT_TRUE(plat::WriteFileAtomic(File(IgnoreListFileName(42, ".txt")), "123*abc\r\n\r\nnostar\n"));
  ASSERT_TRUE(plat::WriteFileAtomic(File(FriendListFileName(42, ".txt")),
                                    std::string(16, 'a') + "\n" + std::string(17, 'b') + "\n"));
  OpenStopListen(1);
  EXPECT_EQ(qe_VorStopListen->Ids, std::vector<std::string>{"123"});
  EXPECT_EQ(qe_VorStopListen->Names, std::vector<std::string>{"abc"});
  // A failing write leaves both files as they were.
  fs::path blocker = File(IgnoreListFileName(42, ".stp"));
  blocker += ".tmp" + std::to_string(::getpid());
  fs::create_directories(blocker);
  qe_VorStopListen->Close();
  EXPECT_FALSE(plat::FileExists(File(IgnoreListFileName(42, ".stp"))));
  EXPECT_EQ(Read(File(IgnoreListFileName(42, ".txt"))), "123*abc\r\n\r\nnostar\n");
  fs::remove(blocker);
  OpenStopListen(1);
  qe_VorStopListen->Close();
  EXPECT_FALSE(plat::FileExists(File(IgnoreListFileName(42, ".txt"))));
  EXPECT_EQ(ParseIgnoreListFile(Read(File(IgnoreListFileName(42, ".stp")))).at(0).Name, "abc");
  EXPECT_EQ(settings.IgnoreIds, std::vector<std::string>{"123"});
  OpenStopListen(2);
  EXPECT_EQ(qe_VorStopListen->FriendNames, std::vector<std::string>{std::string(16, 'a')});
  qe_VorStopListen->Close();
}

TEST_F(ListsTest, ListFilesCutShortGiveTheirWholeRecords) {
  std::vector<TFriendListEntry> friends = {{"__", "one", 5}, {"“", "two", 0}};
  std::string bytes = BuildFriendListFile(friends);
  EXPECT_EQ(ParseFriendListFile(bytes.substr(0, bytes.size() - 1)).size(), 1u);
  bytes[2 + 3] = 17;  // a name length above 16: the record is skipped
  EXPECT_EQ(ParseFriendListFile(bytes).size(), 1u);
  EXPECT_TRUE(ParseIgnoreListFile("\xFF").empty());
  const auto ignore = ParseIgnoreListFile(BuildIgnoreListFile({{7, "中文名字很长很长很长很长"}}));
  ASSERT_EQ(ignore.size(), 1u);
  EXPECT_EQ(ignore[0].Name.size(), 16u);
  EXPECT_TRUE(SameName("abC中", "ABc中"));
  EXPECT_FALSE(SameName("\xB0\x61", "\xB0\x41")) << "a trail byte is never folded";
}

TEST_F(ListsTest, RefusedMailListFollowsTheServersAnswers) {
  std::vector<std::string> thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("n" + std::to_string(i));
  ASSERT_TRUE(DispatchTable()[190].Handler);
  testkit::TTestSession session;
  ASSERT_TRUE(DispatchMessage(session, 190, std::string(1, '\x04') + Names(thirty)));
  ASSERT_NE(qe_VorStopListen, nullptr);
  EXPECT_EQ(qe_VorStopListen->Count(), 30);
  TVor_StopListen& w = *qe_VorStopListen;
  w.MouseDown(0, w.Left + 50, w.Top + 55);
  w.MouseDown(0, w.Left + 150, w.Top + 55);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"设定人数已满", "设定人数已满"}));
  // Removal: asked, sent, and done only on the server's answer.
  w.Selected = 29;
  w.ConfirmRemoveRefused(true);
  EXPECT_EQ(hooks.SentHex(), "A3 05 6E 32 39 | ");
  EXPECT_EQ(w.Count(), 30);
  HandleRefusedMailMessage("\x05\x02\x01");
  EXPECT_EQ(w.Count(), 29);
  // Adding: the name appears after the answer, scrolled to the end; a refusal says so.
  w.AddRefusedByName(true, "newname");
  HandleRefusedMailMessage(std::string("\x05\x01\x01", 3));
  EXPECT_EQ(w.Names.back(), "newname");
  EXPECT_EQ(w.Offset, 30 - 12);
  HandleRefusedMailMessage(std::string("\x05\x02\x00", 3));
  EXPECT_EQ(NoticeTexts().back(), "新增失败");
  const size_t namesBefore = w.Names.size();
  EXPECT_TRUE(testkit::ShortBody([] { HandleRefusedMailMessage("\x05"); }));  // short: dropped
  EXPECT_TRUE(testkit::ShortBody([] { HandleRefusedMailMessage(std::string("\x05\x01", 2)); }));
  EXPECT_EQ(w.Names.size(), namesBefore);
  w.Close();
}

}  // namespace
