// Mail in the running client against the loopback test server over real TCP: new mail lights the bird, a
// click on its letter asks for the inbox, which opens at its place; a click on a row's title reads that mail;
// the reply (回信) typed and sent (发送) reaches the server byte for byte and is kept in the player's local
// archive. Every control is found by what it shows (the buttons' words on pictures faced as the sample data's).
// The flower window's name input offers the friend list in its drop-down, each friend marked while online.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_npc_look.h"
#include "e2e_play_look.h"
#include "e2e_stall_look.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBird = 0x8010, kSocialRestingBird = 0x8011, kInbox = 0x39E7, kLetter = 0x7BEF, kSocialButton = 0x4208, kList = 0x2945;
constexpr uint16_t kHall = 0xA000, kCard = 0x5ACB, kSocialLetter = 0xFF38;

class E2eSocialTest : public e2e::PlayLook<e2e::GameTest> {
 protected:
  void SetUp() override {
    prog_ = WriteFolder();
    testkit::MrgBuilder menu;
    menu.Add("log010s", e2e::SolidPicture(591, 284, 0x8410));
    menu.Add("map006s", e2e::SolidPicture(800, 600, 0x07E0));
    menu.Add("yu029", e2e::SolidPicture(132 * 13, 158, kBird));
    menu.Add("yu058", e2e::RestingBirdWithLetter(kSocialRestingBird, kSocialLetter));
    // Both editions' names: the windows take the simplified edition's ("s") in that edition.
    for (const std::string s : {"", "s"}) {
      menu.Add("bok015" + s, e2e::SolidPicture(323, 186, kInbox));
      menu.Add("mag002" + s, e2e::SolidPicture(739, 370, kHall));
      menu.Add("mag011" + s, e2e::SolidPicture(504, 261, kCard));
      menu.Add("bok006" + s, e2e::SolidPicture(274, 315, kLetter));
      // The mail's buttons with their words (回信, 关闭, 发送, 拆除, 写信, 存档), as on the sample data.
      for (const char* b : {"bok001", "bok002", "bok007", "bok009", "bok010", "bok011", "rea001"})
        menu.Add(b + s, e2e::FacedPicture(b + s, 96, 20, kSocialButton));
    }
    menu.Add("cls002", e2e::FacedPicture("cls002", 32, 16, kSocialButton));  // its cross
    menu.Add("add010", e2e::SolidPicture(260, 350, kList));
    menu.Add("add009", e2e::SolidPicture(194, 133, kQuestion.panel));
    menu.Add("yes001", e2e::FacedPicture("yes001", 96, 20, kSocialButton));  // 确定
    menu.Add("yes002", e2e::FacedPicture("yes002", 96, 20, kSocialButton));  // 取消
    menu.Add("Buy002", e2e::FacedPicture("Buy002", 112, 30, kSocialButton));  // 确定
    menu.Add("Buy003", e2e::FacedPicture("Buy003", 112, 30, kSocialButton));  // 取消
    WriteArchive("pic/menu.mrg", menu);
    e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share");  // the windows' texts are read off the frame
    StartClient(prog_);
  }
  static constexpr TQuestionLook kQuestion{0x2104, kSocialButton, kSocialButton};
  // The middle of the picture of the colour (a window, the mail bird) once it shows.
  bool SocialPictureMiddle(uint16_t colour, int& x, int& y) {
    e2e::NpcColourBox box;
    if (!RunUntil([&] { return e2e::NpcColourBoxOf(Frame(), colour, box); }, 50)) return false;
    x = (box.left + box.right) / 2;
    y = (box.top + box.bottom) / 2;
    return true;
  }
  fs::path prog_;
};

TEST_F(E2eSocialTest, NewMailIsListedReadAnsweredAndArchived) {
  ASSERT_TRUE(EnterGame("social1"));
  // Kind 63 lights the bird; once it rests (its resting picture), a click on its letter asks for the mail list.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(668 + 20, 408 + 20) == kBird; }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(668 + 20, 408 + 20) == kSocialRestingBird; }));
  int x = 0, y = 0;
  ASSERT_TRUE(SocialPictureMiddle(kSocialLetter, x, y)) << "the bird's letter";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string(1, '\x38')); }));
  // The inbox opens at its place.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(300 + 5, 60 + 5) == kInbox; }));
  // A click on the first row's title reads that mail; the letter opens at its place.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("Welcome"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x3A\x00", 2)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(200 + 5, 60 + 5) == kLetter; }));
  // Reply: the compose window opens with the sender and "Re:" + title; the typed text is sent.
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("回信"));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400 + 260, 60 + 5) == kLetter; }));
  Type("thanks");
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("发送"));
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
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("回信"));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(std::string("\x31\xAA\x01", 3)); }));
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400 + 260, 60 + 5) == kLetter; }));
  Type("yes");
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("发送"));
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
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("spammer"));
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
  // A click on day 3's second slot asks; yes books it; OK sends its tick: 960 + 2 days + 1 slot. The free
  // slots show "空" in white, day by day in columns and slot by slot in rows (day 1's first slot is booked):
  // the third column's second row.
  MoveTo(790, 590);
  Ticks(2);
  // The first free slot in reading order (day 2's first); the rows down its column, the columns along the
  // second row.
  int fx = 0, fy = 0;
  ASSERT_TRUE(e2e::ScreenText::Find(Frame(), "空", 0xFFFF, fx, fy)) << "a free slot";
  std::vector<int> columns, rows;
  for (int py = 0; py + 15 <= 600; ++py)
    if (e2e::ScreenText::At(Frame(), "空", fx, py, 0xFFFF)) rows.push_back(py);
  ASSERT_GE(rows.size(), 2u) << "the free slots' rows";
  for (int px = 0; px + 16 <= 800; ++px)
    if (e2e::ScreenText::At(Frame(), "空", px, rows[1], 0xFFFF)) columns.push_back(px);
  ASSERT_GE(columns.size(), 3u) << "the free slots' days";
  Click(columns[2] + 8, rows[1] + 7);
  ASSERT_TRUE(AnswerQuestion(kQuestion, true));
  ASSERT_TRUE(RunUntil([&] { return QuestionGone(kQuestion); }));
  Ticks(2);
  ASSERT_NO_FATAL_FAILURE(PlayClickWords("确定"));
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
  int x = 0, y = 0;
  ASSERT_TRUE(SocialPictureMiddle(kCard, x, y)) << "the card";
  Click(x, y);
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 5, 110 + 5) != kCard; }));
  EXPECT_EQ(FramePixel(290 + 4, 85 + 340), kList);
  // The list's close box, by its cross, closes it.
  ASSERT_TRUE(e2e::PlayCloseBox(Frame(), x, y)) << "the list's close box";
  Click(x, y);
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
      menu.Add("lvr003" + s, e2e::FacedPicture("lvr003" + s, 180, 25, kSocialButton));  // 输入名字
    }
    menu.Add("add001", e2e::SolidPicture(194, 195, kNameInput));
    MoreData(menu);
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  // What a test adds to the data folder before the client starts.
  virtual void MoreData(testkit::MrgBuilder&) {}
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
  // Send by name (输入名字): the name input asks; the name is typed in other letter case.
  e2e::PictureCaption::Box byName;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "输入名字", byName)) << "the send-by-name button";
  Click(byName.CentreX(), byName.CentreY());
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

// The name input's drop-down lists the friends of the player's friend list file, each marked 上线中 while
// the client knows him online. A friend whom the server has listed again (once after his coming-online
// message, once twice in one list) has left when the server says so: the drop-down no longer marks him.
constexpr uint16_t kDropArrow = 0x3A6C, kDropList = 0xC638;

class E2eFriendDropDownTest : public E2eFlowerTest {
 protected:
  void MoreData(testkit::MrgBuilder& menu) override {
    menu.Add("lvr006", e2e::SolidPicture(16, 20, kDropArrow));  // the drop-down's arrow beside the name box
    menu.Add("add007", e2e::SolidPicture(254, 300, kDropList));
    const fs::path share = dir_.Path() / "game" / "share";
    e2e::ScreenText::WriteFont(share);
    // The friend list the player kept from an earlier session (one name a line), by his character's id.
    char name[32];
    std::snprintf(name, sizeof name, "kv%.11u.txt", testserver::TLoginScenario().OwnId);
    fs::create_directories(share / "prlfile");
    plat::WriteFileAtomic(share / "prlfile" / name, "Lin\r\nAnn\r\n");
  }
  static std::string Id(uint32_t id) {
    std::string e;
    for (int k = 0; k < 4; ++k) e += static_cast<char>(id >> (8 * k));
    return e;
  }
  // One player of a player list (kinds 64 and 96): id, name, a blank second name, looks, sect, organisation.
  static std::string Listed(uint32_t id, const std::string& name) {
    return Id(id) + static_cast<char>(name.size()) + name + std::string(9, '\0');
  }
  // Presses the arrow beside the name box, found by its picture.
  void PressTheArrow() {
    e2e::NpcColourBox arrow;
    ASSERT_TRUE(e2e::NpcColourBoxOf(Frame(), kDropArrow, arrow)) << "the drop-down's arrow";
    Click((arrow.left + arrow.right) / 2, (arrow.top + arrow.bottom) / 2);
  }
  // Whether the drop-down shows the text inside its picture.
  bool ListShows(const std::string& text) {
    e2e::NpcColourBox list;
    int x = 0, y = 0;
    return e2e::NpcColourBoxOf(Frame(), kDropList, list) &&
           e2e::ScreenText::FindAnyColourIn(Frame(), text, list.left, list.top, list.right + 1, list.bottom + 1, x, y);
  }
};

TEST_F(E2eFriendDropDownTest, AFriendListedAgainIsNoLongerMarkedOnlineOnceHeLeaves) {
  PlayAtPersonsPace();
  ASSERT_TRUE(GameTest::EnterGame("social1"));
  // Lin comes online and is listed once more; Ann is named twice in one list.
  server_->Push(96, Listed(258, "Lin"));
  server_->Push(64, Listed(258, "Lin"));
  server_->Push(64, Listed(259, "Ann") + Listed(259, "Ann"));
  ASSERT_NO_FATAL_FAILURE(GiveItems({{40304, 1, 0}}));
  int x = 0, y = 0;
  ASSERT_TRUE(LookShowBagIcon(kRoseIcon, x, y, 3));
  Click(x, y, plat::MouseButton::Right);
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), kFlowerLetter); })) << "the flower window";
  e2e::PictureCaption::Box byName;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "输入名字", byName)) << "the send-by-name button";
  Click(byName.CentreX(), byName.CentreY());
  ASSERT_TRUE(RunUntil([&] { return e2e::NpcColourShown(Frame(), kDropArrow); })) << "the name input";
  ASSERT_NO_FATAL_FAILURE(PressTheArrow());
  ASSERT_TRUE(RunUntil([&] { return ListShows("Lin[上线中]"); }, 100)) << "Lin marked online";
  EXPECT_TRUE(ListShows("Ann[上线中]")) << "Ann marked online";
  ASSERT_NO_FATAL_FAILURE(PressTheArrow());
  ASSERT_TRUE(RunUntil([&] { return !e2e::NpcColourShown(Frame(), kDropList); }, 100)) << "the drop-down closes";
  // Both leave (the server's word on each of them), and the drop-down opens again.
  server_->Push(5, Id(258) + '\x01');
  server_->Push(5, Id(259) + '\x01');
  Ticks(25);
  ASSERT_NO_FATAL_FAILURE(PressTheArrow());
  ASSERT_TRUE(RunUntil([&] { return ListShows("Lin") && ListShows("Ann"); }, 100)) << "both friends listed";
  EXPECT_FALSE(ListShows("Lin[上线中]")) << "Lin, listed after he came online, marked online after he left";
  EXPECT_FALSE(ListShows("Ann[上线中]")) << "Ann, listed twice, marked online after she left";
  EXPECT_FALSE(ListShows("上线中")) << "no friend marked online after both left";
}

}  // namespace
