// The mail model and the server's mail messages, the compose window's Send and the local archive: what the
// player sees (notices, windows, the bird's light), what the server receives, and what stays on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "features/charwin_more/qe_confession.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/Dorn_MailUnit.h"
#include "features/social/Mef_FriList.h"
#include "features/social/Mef_MailArchive.h"
#include "features/social/qe_social.h"
#include "features/social/social_files_fixture.h"
#include "net/qe_msgsend.h"
#include "foundation/qe_itemdb.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "testsupport/notice_capture.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/short_body.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_dornlist.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_memo.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/hud/qe_hud.h"

namespace fs = std::filesystem;

namespace {

std::string Title30(const std::string& t) { return t + std::string(30 - t.size(), ' '); }
std::string ListEntry(const std::string& sender, uint8_t read, const std::string& title) {
  return std::string(1, static_cast<char>(sender.size())) + sender + static_cast<char>(read) + Title30(title);
}
std::string MailMessage(const std::string& sender, const std::string& title, const std::string& body) {
  return std::string(1, static_cast<char>(sender.size())) + sender + static_cast<char>(30 + body.size()) +
         Title30(title) + body;
}
std::string U32(uint32_t v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
}

class MailTest : public SocialFilesTest {
 protected:
  MailTest() {
    qe_ControlForm = &panel;
    panel.SetLayout(2);
    qe_CommandForm = &command;
    RegisterSocialFeature();
  }
  ~MailTest() override {
    FreeMailWindows();
    if (qe_DornEditMailForm) {
      qe_MenuHandler->RemoveWindow(qe_DornEditMailForm);
      delete qe_DornEditMailForm;
      qe_DornEditMailForm = nullptr;
    }
    ClearFeatureWindows();
    qe_CommandForm = nullptr;
    qe_ControlForm = nullptr;
  }
  fs::path Archive() const { return dir.Path() / "prlfile" / MailArchiveFileName(42); }
  // A compose window filled as the player types it.
  TDorn_EditMailForm& Compose(const std::string& receiver, const std::string& title, const std::string& body) {
    TDorn_EditMailForm* f = OpenMailCompose(TMailComposeMode::Normal, receiver, true, title, 0);
    f->Memo->SetText(body + " ");  // the memo takes the last byte as the line end, as typed text has one
    return *f;
  }

  Tqe_ControlForm panel;
  Tqe_CommandForm command;
};

TEST_F(MailTest, InboxListOpensTheInboxWithUnreadCountedAndCutEntriesDropped) {
  ASSERT_TRUE(DispatchTable()[62].Handler);
  // An entry cut short drops the list: no inbox opens.
  EXPECT_TRUE(testkit::ShortBody([] { HandleMailList(ListEntry("alice", 0, "hello") + "\x03" "ab"); }));
  EXPECT_EQ(qe_DornListMailForm, nullptr);
  const std::string body = ListEntry("alice", 0, "hello") + ListEntry("bob", 1, "again");
  HandleMailList(body);
  ASSERT_NE(qe_InboxMail, nullptr);
  EXPECT_EQ(qe_InboxMail->Count(), 2);
  EXPECT_FALSE(qe_MailAllRead);
  ASSERT_NE(qe_DornListMailForm, nullptr);
  EXPECT_TRUE(qe_DornListMailForm->Visible);
  EXPECT_EQ(MailState(), 1);
  EXPECT_EQ(qe_DornListMailForm->List->Lines[0], " 未读 " + Title30("hello").substr(0, 22) + "   alice");
  EXPECT_EQ(qe_DornListMailForm->UnreadLabel->Caption, "1");
  // While a mail is being read, only the model changes.
  qe_DornListMailForm->Close();
  SetMailState(2);
  HandleMailList(ListEntry("carol", 1, "x"));
  EXPECT_EQ(qe_InboxMail->Count(), 1);
  EXPECT_FALSE(qe_DornListMailForm->Visible);
}

TEST_F(MailTest, NewMailNoticesAndTheBirdsLight) {
  struct Case {
    uint32_t id;
    uint8_t flag;
    std::vector<std::string> notices;
    bool light;
    std::string sent;
  } cases[] = {
      {100000005, 1, {"客服中心 GM5寄信给你"}, true, ""},
      {100000000, 1, {"系统寄信给你"}, true, ""},
      {0, 0, {}, false, ""},
      {77, 250, {}, false, "24 15 | "},
  };
  for (const auto& c : cases) {
    panel.Bird->SetNewMail(false);
    notices.Notices.clear();
    hooks.sent.clear();
    HandleMailArrived(U32(c.id) + static_cast<char>(c.flag));
    EXPECT_EQ(NoticeTexts(), c.notices) << c.id;
    EXPECT_EQ(panel.Bird->NewMail, c.light) << c.id;
    EXPECT_EQ(hooks.SentHex(), c.sent) << c.id;
  }
  EXPECT_TRUE(testkit::ShortBody([] { HandleMailArrived(U32(5)); }));  // no flag: dropped
  EXPECT_FALSE(panel.Bird->NewMail);
  SocialMailLightOff();
}

TEST_F(MailTest, ReadMailShowsTheFirstMailAndStopsAtAShortLength) {
  HandleMailRead(MailMessage(" bob\xA1\x40", "hi", ""));
  ASSERT_NE(qe_DornReadMailForm, nullptr);
  EXPECT_EQ(qe_OpenMail->Bodies[0], "") << "m = 30 gives an empty body";
  EXPECT_EQ(qe_DornReadMailForm->TitleLabel->Caption, Title30("hi"));
  EXPECT_EQ(qe_DornReadMailForm->SenderLabel->Caption, "\nbob\xA1\xB7");
  EXPECT_EQ(MailState(), 2);
  // A second message replaces it; a record with m below 30 ends the reading, earlier records kept.
  HandleMailRead(MailMessage("carol", "two", "body text") + std::string("\x01z\x05", 3) + "xxxxx");
  EXPECT_EQ(qe_OpenMail->Count(), 1);
  EXPECT_EQ(qe_DornReadMailForm->Sender, "carol");
  EXPECT_EQ(qe_DornReadMailForm->Memo->Lines.empty(), false);
}

TEST_F(MailTest, SenderNamesKeepInnerBlanksAndMarkTheEnds) {
  EXPECT_EQ(ShowSenderName("a b"), "a b");
  EXPECT_EQ(ShowSenderName(" ab "), "\nab\n");
  EXPECT_EQ(ShowSenderName("\xA1\x40" "ab\xA1\x40" "c"), "\xA1\xB7" "ab\xA1\x40" "c");
  EXPECT_EQ(ReplyTitle(std::string(26, 'a') + "中文"), "Re:" + std::string(26, 'a')) << "cut on a character";
  EXPECT_EQ(ReplyTitle("Welcome" + std::string(23, ' ')), "Re:Welcome") << "the padding left out";
  EXPECT_EQ(ReplyTitle(" a b "), "Re: a b") << "inner and leading blanks kept";
}

TEST_F(MailTest, OrganisationMailAndServiceChat) {
  HandleOrgMail(std::string(1, '\x01') + U32(5000));
  ASSERT_NE(qe_DornOrgMailForm, nullptr);
  EXPECT_EQ(qe_DornOrgMailForm->ReceiverEditor->RawText, "全组织人员");
  EXPECT_EQ(MailState(), 3);
  HandleOrgMail(std::string(1, '\x02') + U32(9));
  EXPECT_EQ(MailState(), 0);
  HandleOrgMail(std::string(1, '\x03') + U32(12));
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"寄信给全组织人员，共需花费：5000", "组织里的钱不够，需花费：9",
                                                      "已经成功寄给12人"}));
  HandleServiceChat(std::string(1, '\0') + U32(0) + "hello");
  HandleServiceChat(std::string(1, '\0') + U32(7) + "x");
  EXPECT_TRUE(testkit::ShortBody([] { HandleServiceChat("\x01\x02"); }));  // short: dropped
  ASSERT_EQ(notices.ChatLines.size(), 2u);
  EXPECT_EQ(notices.ChatLines[0].Text, "<客>系统: hello");
  EXPECT_EQ(notices.ChatLines[1].Text, "<客>7: x");
  EXPECT_EQ(notices.ChatLines[1].Channel, 7);
}

// A negative sender id is a fault of the message: nothing shows.
TEST_F(MailTest, ServiceChatDropsANegativeSender) {
  HandleServiceChat(std::string(1, '\0') + U32(0xFFFFFFFFu) + "bad");
  EXPECT_TRUE(notices.ChatLines.empty());
}

TEST_F(MailTest, SendBuildsTheRequestOfEachCase) {
  // An empty title goes as "无标题" and 24 blanks; two memo lines are joined without their line ends.
  Compose("bob", "", "").Send();
  ASSERT_EQ(hooks.sent.size(), 1u);
  const std::string sent = hooks.sent[0];
  EXPECT_EQ(sent.substr(0, 7), std::string("\x37\xFF\x01\x03" "bob", 7));
  EXPECT_EQ(sent.substr(7, 30), "无标题" + std::string(24, ' '));
  // The picker's "a,b," gives two receivers; a missing last "," drops the text after it.
  TDorn_EditMailForm& f = Compose("a,b,", "t", "x");
  f.ReceiversFromPicker = true;
  EXPECT_EQ(f.ReceiverList(), std::string("\x02\x01" "a\x01" "b", 5));
  f.ReceiverEditor->SetText("a,b");
  EXPECT_EQ(f.ReceiverList(), std::string("\x01\x01" "a", 3));
  // A reply to the service centre goes to the service centre.
  hooks.sent.clear();
  HandleMailList(ListEntry("客服中心", 1, "answer"));
  qe_DornListMailForm->List->Selected = 0;
  qe_DornListMailForm->Reply();
  ASSERT_NE(qe_DornEditMailForm, nullptr);
  EXPECT_EQ(qe_DornEditMailForm->TitleEditor->RawText, "Re:answer") << "the received title's padding left out";
  qe_DornEditMailForm->Send();
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0].substr(0, 2), "\xC7\x03");
  EXPECT_NE(hooks.sent[0].find(Title30("Re:answer")), std::string::npos) << "sent padded to 30 bytes";
  EXPECT_EQ(command.ServiceMailFlag, 0);
}

TEST_F(MailTest, TheFriendPickerMarksReceiversIntoTheComposeWindow) {
  settings.FriendNames = {"a", "b", "c"};
  TDorn_EditMailForm& f = Compose("", "t", "x");
  f.FriendButton->OnClick();
  ASSERT_NE(qe_MefFriListForm, nullptr);
  Tmef_FriListForm& picker = *qe_MefFriListForm;
  EXPECT_EQ(picker.RowsShown, 3);
  EXPECT_EQ(f.ReceiverEditor->Editable, 0);
  // Rows at y 80 + 21 r; a click outside x 10..224 does nothing.
  picker.ClickRow(5, 84);
  picker.ClickRow(20, 84);
  picker.ClickRow(20, 105);
  EXPECT_EQ(f.ReceiverEditor->RawText, "a,b,");
  picker.ClickRow(20, 84);
  EXPECT_EQ(f.ReceiverEditor->RawText, "b,") << "unmarked: the name and its comma go";
  picker.ClickRow(20, 84);
  EXPECT_EQ(f.ReceiverList(), std::string("\x02\x01" "b\x01" "a", 5));
  picker.Close();
  EXPECT_EQ(f.ReceiverEditor->Editable, 0) << "a filled receiver field stays fixed";
  f.Send();
  ASSERT_FALSE(hooks.sent.empty());
  EXPECT_EQ(hooks.sent.back().substr(0, 7), std::string("\x37\xFF\x02\x01" "b\x01" "a", 7));
}

TEST_F(MailTest, DeleteSendsTheMarkedRowsAndDropsThem) {
  HandleMailList(ListEntry("a", 1, "1") + ListEntry("b", 1, "2") + ListEntry("c", 0, "3"));
  auto& list = *qe_DornListMailForm->List;
  list.Marks[0] = "1";
  list.Marks[2] = "1";
  qe_DornListMailForm->DeleteMarked();
  EXPECT_EQ(hooks.SentHex(), "42 00 02 | ");
  ASSERT_EQ(qe_InboxMail->Count(), 1);
  EXPECT_EQ(qe_InboxMail->Senders[0], "b");
  hooks.sent.clear();
  qe_DornListMailForm->DeleteMarked();
  EXPECT_EQ(hooks.SentHex(), "42 | ");
}

TEST_F(MailTest, ArchiveKeepsTheLastTenAndGivesBodiesBack) {
  for (int i = 1; i <= 11; ++i) Compose("bob", "t" + std::to_string(i), "body" + std::to_string(i)).Send();
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Archive(), bytes));
  EXPECT_EQ(bytes.size(), 2u + 512u * 10u);
  std::vector<TMailArchiveRecord> records;
  ASSERT_TRUE(TMailArchive(Archive()).Read(records));
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records.front().Title, Title30("t2"));
  EXPECT_EQ(records.back().Body, "body11 ");
  EXPECT_EQ(fs::status(Archive()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  // The archive list puts a body back into the memo.
  TDorn_EditMailForm& f = Compose("bob", "", "");
  f.OpenArchive();
  ASSERT_NE(qe_MefMailListForm, nullptr);
  qe_MefMailListForm->MouseDown(0, qe_MefMailListForm->Left + 12, qe_MefMailListForm->Top + 70 + 20 * 9 + 3);
  EXPECT_EQ(f.MemoText(), "body11");
}

TEST_F(MailTest, ArchiveIsNeverLostOnABadFile) {
  // A long body is stored cut to 255 bytes; the mail itself goes whole.
  Compose("bob", "t", std::string(220, 'x')).Send();
  // A count above what the file holds gives the whole records it has.
  std::string bytes;
  ASSERT_TRUE(plat::ReadWholeFile(Archive(), bytes));
  bytes[0] = 50;
  bytes += "partial record";
  ASSERT_TRUE(plat::WriteFileAtomic(Archive(), bytes));
  EXPECT_EQ(ParseMailArchive(bytes).size(), 1u);
  Compose("bob", "u", "y").Send();
  std::vector<TMailArchiveRecord> records;
  ASSERT_TRUE(TMailArchive(Archive()).Read(records));
  ASSERT_EQ(records.size(), 2u);
  // A file that cannot be written keeps the old one, and the mail still goes; the older name goes only
  // after a good write.
  const fs::path old = dir.Path() / "prlfile" / OldMailArchiveFileName(42);
  ASSERT_TRUE(plat::WriteFileAtomic(old, "old"));
  ASSERT_TRUE(plat::ReadWholeFile(Archive(), bytes));
  fs::path blocker = Archive();
  blocker += ".tmp" + std::to_string(::getpid());  // the temporary file cannot be made
  fs::create_directories(blocker);
  hooks.sent.clear();
  Compose("bob", "v", "z").Send();
  fs::remove(blocker);
  EXPECT_EQ(hooks.sent.size(), 1u);
  std::string after;
  ASSERT_TRUE(plat::ReadWholeFile(Archive(), after));
  EXPECT_EQ(after, bytes);
  EXPECT_TRUE(plat::FileExists(old));
  Compose("bob", "w", "z").Send();
  EXPECT_FALSE(plat::FileExists(old));
}

// The festival's confession letters: a new letter needs the letter item and 100,000 money; a reply is
// announced unless the receiver's note to the player is answered on the board already.
class ConfessionMailTest : public MailTest {
 protected:
  ConfessionMailTest() {
    ItemTable[1].Code = 37280;
    ItemTable[1].Kind = 1;
    ItemCount = 1;
    BuildItemCodeIndex();
    role.Name = "me";
    role.listLength[0] = 1;
    qe_Role = &role;
  }
  ~ConfessionMailTest() override {
    qe_Role = nullptr;
    ConfessionBoard() = TConfessionBoard{};
    ItemTable[1] = ItemRecord{};
    ItemCount = 0;
    BuildItemCodeIndex();
  }
  // The letter as the player writes it in the confession compose window.
  void Write(const std::string& receiver, const std::string& body) {
    TDorn_EditMailForm* f = qe_DornConfessionMailForm;
    ASSERT_NE(f, nullptr);
    if (f->ReceiverEditor->Editable) f->ReceiverEditor->SetText(receiver);
    f->Memo->SetText(body + " ");
  }
  Tqe_Role role;
};

TEST_F(ConfessionMailTest, NewLetterNeedsTheItemAndTheMoney) {
  struct Case {
    bool held;
    uint32_t money;
    bool sent;
  } cases[] = {{true, 100000, true}, {true, 99999, false}, {false, 500000, false}};
  for (const auto& c : cases) {
    role.Entry(1, 0) = c.held ? Tqe_BagEntry{static_cast<int16_t>(37280 - 65536), 1, 0, 1, 0, 0} : Tqe_BagEntry{};
    role.money = c.money;
    hooks.sent.clear();
    notices.Notices.clear();
    OpenConfessionCompose("情人节告白信");
    ASSERT_NE(qe_DornConfessionMailForm, nullptr);
    EXPECT_EQ(qe_DornConfessionMailForm->TitleEditor->Editable, 0) << "the title is fixed";
    EXPECT_FALSE(qe_DornConfessionMailForm->FriendButton->Enabled);
    Write("bob", "hi");
    qe_DornConfessionMailForm->Send();
    EXPECT_FALSE(qe_DornConfessionMailForm->Visible);
    if (c.sent) {
      ASSERT_EQ(hooks.sent.size(), 2u) << c.money;
      EXPECT_EQ(hooks.sent[0], "\x31\xAA\x02\x01");
      EXPECT_EQ(hooks.sent[1].substr(0, 7), std::string("\x37\xFF\x01\x03" "bob", 7));
      EXPECT_TRUE(NoticeTexts().empty());
    } else {
      EXPECT_TRUE(hooks.sent.empty()) << c.held << " " << c.money;
      EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"您的条件不符合，请参考月老的刊登告白教学。"});
    }
    // The letter is archived whatever becomes of it.
    EXPECT_TRUE(plat::FileExists(Archive()));
  }
}

TEST_F(ConfessionMailTest, ReadLetterAnswersAsAConfessionReply) {
  struct Case {
    std::string writer, addressee, answer;
    bool announced;
  } cases[] = {
      {"bob", "me", "yes", false},  // bob's note to the player is answered: the mail alone
      {"bob", "me", "", true},      // not answered yet
      {"bob", "amy", "yes", true},  // answered, but to someone else
      {"ann", "me", "yes", true},   // another writer's
  };
  for (const auto& c : cases) {
    TConfessionRecord note;
    note.Confessor = c.writer;
    note.Target = c.addressee;
    note.Reply = c.answer;
    ConfessionBoard().Records = {note};
    ConfessionBoard().ConfessionListCount = 7;
    hooks.sent.clear();
    HandleMailRead(MailMessage("bob", "情人节告白信", "dear"));
    ASSERT_NE(qe_DornReadMailForm, nullptr);
    qe_DornReadMailForm->Reply();
    EXPECT_EQ(hooks.SentHex(), "31 AA 01 | ");
    EXPECT_EQ(ConfessionBoard().ConfessionListCount, 0);
    EXPECT_FALSE(qe_DornReadMailForm->Visible);
    TDorn_EditMailForm* f = qe_DornConfessionMailForm;
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Visible);
    EXPECT_EQ(f->ReceiverEditor->RawText, "bob");
    EXPECT_EQ(f->ReceiverEditor->Editable, 0);
    EXPECT_EQ(f->TitleEditor->RawText, "Re:情人节告白信");
    EXPECT_EQ(f->TitleEditor->Editable, 0);
    Write("", "ok");
    hooks.sent.clear();
    f->Send();
    ASSERT_EQ(hooks.sent.size(), c.announced ? 2u : 1u) << c.writer << c.addressee << c.answer;
    if (c.announced) {
      EXPECT_EQ(hooks.sent[0], "\x31\xAA\x02\x02");
    }
    EXPECT_EQ(hooks.sent.back().substr(0, 7), std::string("\x37\xFF\x01\x03" "bob", 7));
  }
  // While the confession window is up the friend picker stays shut.
  OpenMailCompose(TMailComposeMode::Normal, "", true, "", 0);
  OpenConfessionCompose("情人节告白信");
  OpenFriendPicker();
  EXPECT_FALSE(qe_DornEditMailForm->ReceiversFromPicker);
}

TEST(MailArchiveCodec, MaskRoundTripsAndShortFilesGiveNothing) {
  const std::string text = "中文 abc \x01\xFF";
  EXPECT_NE(ScrambleArchiveBody(text), text);
  EXPECT_EQ(ScrambleArchiveBody(ScrambleArchiveBody(text)), text);
  for (const std::string& bytes : {std::string(), std::string("\x05"), std::string("\x01\x00", 2)})
    EXPECT_TRUE(ParseMailArchive(bytes).empty());
  std::vector<TMailArchiveRecord> twelve(12, {"t", "b"});
  twelve.back().Title = "last";
  const auto back = ParseMailArchive(BuildMailArchive(twelve));
  ASSERT_EQ(back.size(), 10u);
  EXPECT_EQ(back.back().Title, "last");
}

}  // namespace
