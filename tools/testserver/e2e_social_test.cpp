// Mail in the running client against the loopback test server over real TCP: new mail lights the bird, its
// click asks for the inbox, which opens at its place; a click on a row reads that mail; the reply typed and
// sent reaches the server byte for byte and is kept in the player's local archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "e2e_stall_look.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBird = 0x8010, kSocialRestingBird = 0x8011, kInbox = 0x39E7, kLetter = 0x7BEF, kSocialButton = 0x4208, kList = 0x2945;
constexpr uint16_t kHall = 0xA000, kCard = 0x5ACB;

class E2eSocialTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    prog_ = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("map006s", e2e::SolidPicture(800, 600, 0x07E0));
    menu.Add("yu029", e2e::SolidPicture(132 * 13, 158, kBird));
    menu.Add("yu058", e2e::SolidPicture(132, 158, kSocialRestingBird));
    // Both editions' names: the windows take the simplified edition's ("s") in that edition.
    for (const std::string s : {"", "s"}) {
      menu.Add("bok015" + s, e2e::SolidPicture(323, 186, kInbox));
      menu.Add("mag002" + s, e2e::SolidPicture(739, 370, kHall));
      menu.Add("mag011" + s, e2e::SolidPicture(504, 261, kCard));
      menu.Add("bok006" + s, e2e::SolidPicture(274, 315, kLetter));
      for (const char* b : {"bok001", "bok002", "bok007", "bok009", "bok010", "bok011", "rea001"})
        menu.Add(b + s, e2e::SolidPicture(96, 20, kSocialButton));
    }
    menu.Add("cls002", e2e::SolidPicture(32, 16, kSocialButton));
    menu.Add("add010", e2e::SolidPicture(260, 350, kList));
    menu.Add("add009", e2e::SolidPicture(194, 133, kQuestion.panel));
    menu.Add("yes001", e2e::SolidPicture(96, 20, kSocialButton));
    menu.Add("yes002", e2e::SolidPicture(96, 20, kSocialButton));
    menu.Add("Buy002", e2e::SolidPicture(112, 30, kSocialButton));
    menu.Add("Buy003", e2e::SolidPicture(112, 30, kSocialButton));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog_);
  }
  static constexpr TQuestionLook kQuestion{0x2104, kSocialButton, kSocialButton};
  fs::path prog_;
};

TEST_F(E2eSocialTest, NewMailIsListedReadAnsweredAndArchived) {
  ASSERT_TRUE(EnterGame("social1"));
  // Kind 63 lights the bird; once it rests (its resting picture), a click asks for the mail list.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(668 + 20, 408 + 20) == kBird; }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(668 + 20, 408 + 20) == kSocialRestingBird; }));
  Click(690, 530);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x38')); }));
  // The inbox opens at its place.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 60 + 5) == kInbox; }));
  // A click on the first row's text reads that mail; the letter opens at its place.
  Click(339 + 60, 176 + 10 + 5);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x3A\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 5, 60 + 5) == kLetter; }));
  // Reply: the compose window opens with the sender and "Re:" + title; the typed text is sent.
  Click(200 + 79 + 10, 60 + 267 + 10);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400 + 260, 60 + 5) == kLetter; }));
  Type("thanks");
  Click(400 + 45 + 10, 60 + 267 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x37); }));
  const std::string sent = Seen(0x37).front();
  const std::string head = std::string("\x37\xFF\x01\x05", 4) + "alice" + "Re:Welcome" + std::string(20, ' ');
  ASSERT_GE(sent.size(), head.size() + 6);
  EXPECT_EQ(sent.substr(0, head.size()), head);
  EXPECT_EQ(sent.substr(head.size(), 9), "thanks   ") << "the body, a blank, two blanks and the time";
  // The mail is kept in the player's archive (beside the other per-character lists).
  bool archived = false;
  for (const auto& e : fs::recursive_directory_iterator(dir_.Path()))
    if (e.path().filename().string().find("_mail.lst") != std::string::npos) archived = true;
  EXPECT_TRUE(archived);
}

// A confession letter answered from the read window: the server hears the letter opened, then, since the
// board holds no answered note from the writer, the reply is announced before the mail goes.
TEST_F(E2eSocialTest, AConfessionLetterIsAnsweredAsAConfessionReply) {
  ASSERT_TRUE(EnterGame("social1"));
  const std::string title = "情人节告白信" + std::string(18, ' ');
  server_->Push(70, std::string(1, '\x03') + "bob" + static_cast<char>(30 + 4) + title + "love");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 5, 60 + 5) == kLetter; }));
  Click(200 + 79 + 10, 60 + 267 + 10);  // reply
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xAA\x01", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400 + 260, 60 + 5) == kLetter; }));
  Type("yes");
  Click(400 + 45 + 10, 60 + 267 + 10);  // send
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x37); }));
  EXPECT_TRUE(ServerSaw(std::string("\x31\xAA\x02\x02", 4)));
  const std::string head = std::string("\x37\xFF\x01\x03", 4) + "bob" + "Re:" + title.substr(0, 27);
  EXPECT_EQ(Seen(0x37).front().substr(0, head.size()), head);
}

TEST_F(E2eSocialTest, RefusedMailListShowsTheServersNamesAndRemovesOneOnItsAnswer) {
  ASSERT_TRUE(EnterGame("social1"));
  // The server sends the list; the window opens at its place.
  server_->Push(190, std::string(1, '\x04') + "\x07" "spammer" "\x04" "pest");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 85 + 340) == kList; }));
  // A click on the first name asks; yes sends the removal, and the server's answer takes the row away.
  Click(290 + 100, 85 + 80 + 6);
  ASSERT_TRUE(AnswerQuestion(kQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\xA3\x05", 2) + "spammer"); }));
}

TEST_F(E2eSocialTest, TheWeddingCalendarBooksAFreeSlotOnOk) {
  ASSERT_TRUE(EnterGame("social1"));
  // The server sends the booking table (base tick 960, one booking on day 1's first slot).
  std::string table("\x01\xC0\x03\x00\x00", 5);
  table += std::string("\x05\x00\x00\x00\x00\x03", 6) + "Ann" + std::string(13, '\0') + std::string(15, '\0');
  server_->Push(174, table);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(30 + 20, 100 + 20) == kHall; }));
  // A click on day 3's second slot asks; yes books it; OK sends its tick: 960 + 2 days + 1 slot.
  Click(30 + 104 + 72 * 2 + 30, 100 + 124 + 42 + 30);
  ASSERT_TRUE(AnswerQuestion(kQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return QuestionGone(kQuestion); }));
  Ticks(2);
  Click(30 + 285 + 10, 100 + 303 + 10);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x8A\x02\x98\x04\x00\x00", 6)); }));
}

TEST_F(E2eSocialTest, TheDeliveryListAndTheWeddingCardShowWhatTheServerSendsAndTheCardClosesOnAClick) {
  ASSERT_TRUE(EnterGame("social1"));
  // The cards delivered: the list opens at its place; a card arrives and opens above it.
  server_->Push(174, std::string("\x04\x01", 2) + "\x03" "Lan" "\x02" "Yu");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 85 + 340) == kList; }));
  std::string card("\x0A\x63\x1B\x00\x00\x03", 6);
  card += "Ann" + std::string(13, '\0') + std::string(15, '\0');
  server_->Push(174, card);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 5, 110 + 5) == kCard; }));
  // Any click on the card closes it; the list stays.
  Click(150 + 20, 110 + 240);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 5, 110 + 5) != kCard; }));
  EXPECT_EQ(FramePixel(290 + 4, 85 + 340), kList);
  // The list's close button (223, 5 of the list) closes it.
  Click(290 + 223 + 8, 85 + 5 + 8);
  EXPECT_TRUE(RunUntil([&] { return FramePixel(290 + 4, 85 + 340) != kList; }));
}

// A flower in the bag: the sample game's item table lists it, and the menu archive holds the bag's, the
// flower window's and the name input's pictures.
constexpr uint16_t kFlowerLetter = 0xFB56, kNameInput = 0x4A69, kRoseIcon = 0xE8E4;

class E2eFlowerTest : public e2e::LookBag<e2e::ItemIconGameTest> {
 protected:
  void SetUp() override {
    testkit::ShellFixtureOptions options;
    options.items.resize(1);
    ItemRecord rose;
    rose.Code = 40304;
    rose.Kind = 30;
    rose.Name = "玫瑰";
    rose.BigPicture = 9601;
    options.items.push_back(rose);
    const fs::path prog = WriteFolder(options);
    WriteArchive("pic/add.mrg", testkit::MrgBuilder().Add("bm09601", e2e::SolidPicture(36, 36, kRoseIcon)));
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    for (const std::string s : {"", "s"}) {
      menu.Add("lvr001" + s, e2e::SolidPicture(613, 237, kFlowerLetter));
      menu.Add("lvr003" + s, e2e::SolidPicture(180, 25, kSocialButton));
    }
    menu.Add("add001", e2e::SolidPicture(194, 195, kNameInput));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
};

TEST_F(E2eFlowerTest, AFlowerToATypedNameSendsTheGiftAndTheNote) {
  ASSERT_TRUE(GameTest::EnterGame("social1"));
  ASSERT_NO_FATAL_FAILURE(GiveItems({{40304, 1, 0}}));
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kRoseIcon, x, y, 3));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 5, 160 + 5) == kFlowerLetter; }));
  Type("hi");
  // Lin comes online (kind 96: id 258, name, a blank second name, eight bytes).
  server_->Push(96, std::string("\x02\x01\x00\x00\x03", 5) + "Lin" + std::string(9, '\0'));
  // Send by name: the name input asks; the name is typed in other letter case.
  Click(100 + 358 + 10, 160 + 184 + 10);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 100, 200 + 60) == kNameInput; }));
  Type("lin");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return ServerSawKind(0x80); }));
  EXPECT_EQ(Seen(0x80).front(), std::string("\x80\x70\x9D\x00\x00\xC8\x02\x01\x00\x00", 10));
  ASSERT_TRUE(RunUntil([&] {
    for (const auto& m : Seen(0x02))
      if (m.size() >= 9 && m[1] == 0x0B && m.substr(m.size() - 7) == std::string("\x02\x01\x00\x00", 4) + "hi ")
        return true;
    return false;
  }));
}

}  // namespace
