// The client's login road against the loopback test server over real TCP, driven by input events given to
// the headless display: the opening picture, the login window, a refused and an accepted login, the
// password set-up, the new character and the entry into the game stage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_fixture.h"
#include "e2e_notice_look.h"
#include "e2e_npc_look.h"
#include "e2e_text_probe.h"
#include "e2e_play_look.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "testserver.h"
#include "testsupport/mrg_builder.h"

namespace fs = std::filesystem;

namespace {

// Plain colours of the window pictures, so that a frame shows which window is drawn where.
constexpr uint16_t kLoginColour = 0x8410, kSetupColour = 0x4208, kMapColour = 0x07E0, kCreationColour = 0x001F;
constexpr uint16_t kLoginMessageColour = 0x39E7, kLoginOkColour = 0x2945, kLoginMoneyColour = 0xFD20,
                   kLoginMenuButtonColour = 0x7BEF, kLoginSmallButtonColour = 0x8A22, kLoginGaugeColour = 0x07F1,
                   kLoginCommandBarColour = 0x5ACB, kLoginSysFormColour = 0x3186, kLoginRealNameColour = 0xA145;

class E2eLoginTest : public e2e::GameTest {
 protected:
  void SetUp() override {
    const fs::path prog = WriteFolder();
    ASSERT_TRUE(e2e::ScreenText::WriteFont(dir_.Path() / "game" / "share"));  // messages and chat are read off the frame
    testkit::MrgBuilder menu;
    // The simplified edition's names (the fixture chooses simplified characters).
    // The pictures a case clicks on carry the sample data's words and icons.
    menu.Add("log010s", e2e::FacedPicture("log010s", 591, 284, kLoginColour));
    menu.Add("xchgpss", e2e::SolidPicture(591, 588, kSetupColour));
    menu.Add("map006s", e2e::FacedPicture("map006s", 800, 600, kMapColour));  // with the spots' rings
    menu.Add("frm016s", e2e::FacedPicture("frm016s", 707, 579, kCreationColour));
    menu.Add("add004", e2e::SolidPicture(196, 144, kLoginMessageColour));  // the message box
    menu.Add("yes001", e2e::FacedPicture("yes001", 48 * 3, 20, kLoginOkColour));  // OK and yes (hit on their pixels)
    // The new character's attribute plus and create buttons, and the real-name window with its OK.
    menu.Add("new005", e2e::FacedPicture("new005", 15 * 3, 15, 0x4208));
    menu.Add("new004s", e2e::FacedPicture("new004s", 80 * 3, 28, 0x4208));
    menu.Add("add002", e2e::SolidPicture(254, 240, kLoginRealNameColour));
    menu.Add("m9_002", e2e::FacedPicture("m9_002", 48 * 3, 20, 0x4208));
    // The game stage: the second money button, the system menu button (the fifth system button), the small
    // sixth one (the system buttons show nine frames), the energy gauge of the control panel, the command bar and the system menu with its leave
    // button.
    menu.Add("Btn212", e2e::SolidPicture(44 * 3, 44, kLoginMoneyColour));
    menu.Add("yu040", e2e::FacedPicture("yu040", 44 * 9, 65, kLoginMenuButtonColour));
    menu.Add("yu013", e2e::SolidPicture(24, 24, kLoginSmallButtonColour));
    menu.Add("yu016", e2e::SolidPicture(136, 15, kLoginGaugeColour));
    menu.Add("frm001", e2e::SolidPicture(523, 458, kLoginCommandBarColour));
    menu.Add("sys001", e2e::SolidPicture(523, 458, kLoginSysFormColour));
    menu.Add("sys009", e2e::FacedPicture("sys009", 140, 30, 0x4208));
    menu.Add("add038s", e2e::FacedPicture("add038s", 140, 30, 0x4208));
    WriteArchive("pic/menu.mrg", menu);
    StartClient(prog);
  }
  // The question's yes button (the message box's OK is the same picture).
  static constexpr TQuestionLook kLoginQuestion{0, kLoginOkColour, 0};
  bool ServerSaw(uint8_t kind) const { return ServerSawKind(kind); }
  std::string LastSeen(uint8_t kind) const {
    const auto seen = Seen(kind);
    return seen.empty() ? std::string() : seen.back();
  }
  // The login window (105, 170; 591 x 284) at two of its corners.
  bool LoginWindowShown() const {
    return FramePixel(105 + 3, 170 + 3) == kLoginColour && FramePixel(105 + 590, 170 + 283) == kLoginColour;
  }
  // The game stage's HUD: the second money button at (710, 5).
  bool GameShown() const { return FramePixel(710 + 2, 5 + 2) == kLoginMoneyColour; }
  // The middle of the birthplace map's ring at the top right of the screen (the rings as drawn, right of the
  // middle and above it).
  bool BirthplaceSpotTopRight(int& x, int& y) const {
    const std::vector<e2e::NpcColourBox> rings = e2e::NpcFigureBoxesOf(Frame(), sampledata::kBirthplaceMarkColour);
    const e2e::NpcColourBox* best = nullptr;
    for (const e2e::NpcColourBox& r : rings)
      if (r.left > 400 && r.bottom < 300 && r.right - r.left >= 20 && (!best || r.right > best->right)) best = &r;
    if (!best) return false;
    e2e::NpcFigureMiddle(*best, x, y);
    return FramePixel(x, y) == kMapColour;  // inside the ring
  }
  // Leaves the opening picture with a key press: the login window comes.
  void OpenLoginWindow() {
    Ticks(3);
    ASSERT_FALSE(LoginWindowShown()) << "the opening picture";
    Key(plat::Key::Space);
    ASSERT_TRUE(RunUntil([&] { return LoginWindowShown(); }, 20)) << "the login window";
  }
  void TypeLogin(const std::string& account, const std::string& password) {
    Type(account);
    Key(plat::Key::Return);  // to the password editor
    Type(password);
    Key(plat::Key::Return);  // presses log in
  }
  // The message box (300, 200) with the text: its picture at a corner left free by its text and OK button.
  bool MessageBoxShown() const { return FramePixel(300 + 4, 200 + 140) == kLoginMessageColour; }
  bool MessageShown(const std::string& text) const { return MessageBoxShown() && DialogSays(text); }
  // A button or a field's label by the word on it: its box.
  void ClickCaption(const std::string& caption) {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), caption, box)) << caption;
    Click(box.CentreX(), box.CentreY());
  }
  void PressMessageOk() { ASSERT_NO_FATAL_FAILURE(ClickCaption("确定")); }
  // The account and the password of a login request: kind, 0, the account's length and text, the password's.
  static std::string LoginField(const std::string& m, int field) {
    const auto u16 = [&](size_t at) {
      return static_cast<size_t>(static_cast<uint8_t>(m[at]) | static_cast<uint8_t>(m[at + 1]) << 8);
    };
    if (m.size() < 4) return std::string();
    const size_t account = u16(2);
    if (field == 0) return m.substr(4, account);
    const size_t at = 4 + account;
    return at + 2 <= m.size() ? m.substr(at + 2, u16(at)) : std::string();
  }
  // The new character window: a click into the name editor (right of its label 名字), the plus button of an
  // attribute row (the row-th plus from the top), the create button.
  void ClickNameEditor() {
    e2e::PictureCaption::Box box;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "名字", box)) << "the name's label";
    Click(box.x + box.w + 20, box.CentreY());
  }
  void PressPlus(int row) {
    MoveTo(5, 5);  // the pointer off the buttons
    Ticks(1);
    const std::vector<std::pair<int, int>> pluses = e2e::PlusIconsIn(Frame(), 0, 0, 800, 600);
    ASSERT_GT(pluses.size(), static_cast<size_t>(row)) << "the plus buttons";
    Click(pluses[static_cast<size_t>(row)].first, pluses[static_cast<size_t>(row)].second);
  }
  // The create button's word, below the window's title 创建人物.
  void PressCreate() {
    e2e::PictureCaption::Box title, button;
    ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "创建人物", title)) << "the window's title";
    ASSERT_TRUE(e2e::PictureCaption::FindInRect(Frame(), U"创建", 0, title.y + title.h, 800, 600, button)) << "创建";
    Click(button.CentreX(), button.CentreY());
  }
  // The chat strip's lines lie in the rows above 120.
  bool ChatShows(const std::string& text, uint16_t colour) const {
    int x = 0, y = 0;
    return e2e::ScreenText::FindInRows(Frame(), text, colour, 0, 120, x, y);
  }

  // A row of the chat pane (below the strip, from x = 20) drawn outlined in channel 12's text colour.
  bool ChatRowShows(const std::string& text) const {
    return e2e::ChatRowTop(Frame(), text, 0x07FF) >= 0;
  }

  plat::FakeClock& clock_ = client_.clock;
  plat::HeadlessDisplay& display_ = client_.display;
};

TEST_F(E2eLoginTest, WrongPasswordReturnsToInputThenTheLoginEntersTheGame) {
  OpenLoginWindow();
  EXPECT_EQ(FramePixel(105 + 3, 170 + 3), kLoginColour);
  EXPECT_EQ(FramePixel(105 + 590, 170 + 283), kLoginColour);
  EXPECT_NE(FramePixel(105 + 592, 170 + 3), kLoginColour);
  TypeLogin("player1", "wrongpw");
  // The refusal's reason (8) shows as its message.
  ASSERT_TRUE(RunUntil([&] { return MessageShown("密码错误"); }));
  EXPECT_TRUE(ServerSaw(1));
  // The message box's OK: back to input with the password emptied and the account editor holding the keys:
  // Tab moves on to the password.
  PressMessageOk();
  ASSERT_TRUE(RunUntil([&] { return !MessageBoxShown(); }, 50));
  Key(plat::Key::Tab);
  Type("goodpw1");
  Key(plat::Key::Return);
  // The refused password was emptied: the second login carries only what was typed after it.
  ASSERT_TRUE(RunUntil([&] { return Seen(1).size() == 2; }));
  const auto logins = Seen(1);
  EXPECT_EQ(LoginField(logins[0], 1), "wrongpw");
  EXPECT_EQ(LoginField(logins[1], 0), LoginField(logins[0], 0)) << "the account kept";
  EXPECT_EQ(LoginField(logins[1], 1), "goodpw1");
  ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
  EXPECT_EQ(LastSeen(0x74).size(), 2u + 68u);
  EXPECT_EQ(LastSeen(25), std::string("\x19\x01", 2));
  EXPECT_FALSE(LoginWindowShown());
  // The main-screen windows: the control panel (its energy gauge), the system menu button (44 x 65 at 756,
  // 244), the small sixth system button (767, 315) and the second money button (710) shown; no command bar.
  Ticks(3);
  EXPECT_EQ(FramePixel(13 + 2, 505), kLoginGaugeColour);
  EXPECT_EQ(FramePixel(756 + 1, 244 + 1), kLoginMenuButtonColour);
  EXPECT_EQ(FramePixel(756 + 43, 244 + 64), kLoginMenuButtonColour);
  EXPECT_NE(FramePixel(756 + 43, 244 + 66), kLoginMenuButtonColour);
  EXPECT_EQ(FramePixel(767 + 1, 315 + 1), kLoginSmallButtonColour);
  EXPECT_EQ(FramePixel(767 + 23, 315 + 23), kLoginSmallButtonColour);
  EXPECT_NE(FramePixel(710 - 1, 5 + 2), kLoginMoneyColour);
  EXPECT_EQ(FramePixel(710 + 43, 5 + 43), kLoginMoneyColour);
  EXPECT_NE(FramePixel(150 + 300, 30 + 40), kLoginCommandBarColour);
  // Notices and system chat lines reach the chat window: the server's numbered notice (kind 93, sub-code 5,
  // notice 10) scrolls along the strip in white, its system announcement (kind 20, type 3) is a row in
  // channel 12's colours.
  server_->Push(93, std::string("\x05\x0A\x00\x00", 4));
  EXPECT_TRUE(RunUntil([&] { return ChatShows("自修中，学点不足", 0xFFFF); }));
  server_->Push(20, std::string("\x03") + "test");
  ASSERT_TRUE(RunUntil([&] { return ChatRowShows("系统讯息: test"); }));
  // The window manager's keys reach the chat window: a click on the ground takes the focus off the chat line,
  // and Delete clears the chat window's lines.
  // A click where nothing is drawn, near the screen's middle.
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400, 300, sx, sy)) << "a place that holds nothing";
    Click(sx, sy);
  }
  Key(plat::Key::Delete);
  Ticks(2);
  EXPECT_FALSE(ChatRowShows("系统讯息: test"));
  // The game stage draws on: a frame every tick.
  const int frames = display_.PresentCount();
  Ticks(3);
  EXPECT_GE(display_.PresentCount(), frames + 3);
  // The system menu's leave button and yes on its question: the leave-game request reaches the server and
  // the login window comes back.
  EXPECT_FALSE(ServerSaw(5));
  ClickCaption("系统");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(150 + 480, 30 + 420) == kLoginSysFormColour; }, 50)) << "the system menu";
  ClickCaption("离开游戏");
  ASSERT_TRUE(AnswerQuestion(kLoginQuestion, true, 100));
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(5); }));
  EXPECT_TRUE(RunUntil([&] { return LoginWindowShown(); })) << "the login window is back";
  EXPECT_FALSE(GameShown());
}

// A click that comes in the same instant as the pointer's move acts where it was made: the press on the
// password editor (right of its label 密码) gives it the focus, and the typed password and Return log
// in.
TEST_F(E2eLoginTest, AClickWithItsMoveInOneInstantActsWhereItWasMade) {
  OpenLoginWindow();
  Type("player1");
  e2e::PictureCaption::Box label;
  ASSERT_TRUE(e2e::PictureCaption::Find(Frame(), "密码", label)) << "the password's label";
  const int x = label.x + label.w + 17, y = label.CentreY();
  Mouse(plat::InputType::MouseMove, x, y);
  Mouse(plat::InputType::MouseDown, x, y);
  Mouse(plat::InputType::MouseUp, x, y);
  Ticks(2);
  Type("goodpw1");
  Key(plat::Key::Return);
  ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
}

// Alt+F4 closes the window.
TEST_F(E2eLoginTest, AltF4ClosesTheWindow) {
  OpenLoginWindow();
  KeyPress(plat::Key::F4, plat::kAlt);
  Ticks(2);
  EXPECT_TRUE(client_.form->Closed);  // the program's window closing: the end the headless display cannot draw
}

TEST_F(E2eLoginTest, PasswordSetUpThenNewCharacterThenTheGame) {
  OpenLoginWindow();
  TypeLogin("setpwd01", "abcde1");
  // The set-up window (100, 5) in place of the login window.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(100 + 3, 5 + 3) == kSetupColour; }));
  Ticks(2);
  EXPECT_EQ(FramePixel(100 + 3, 5 + 3), kSetupColour);
  EXPECT_EQ(FramePixel(100 + 3, 5 + 587), kSetupColour);
  for (const char* t : {"newpw12", "newpw12", "code345", "code345"}) {
    Type(t);
    Key(plat::Key::Return);
  }
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(0x58); }));
  const std::string setup = LastSeen(0x58);
  EXPECT_NE(setup.find("newpw12"), std::string::npos);
  EXPECT_NE(setup.find("code345"), std::string::npos);
  // The server's success leads to the new character: the birthplace map covers the screen.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400, 300) == kMapColour && FramePixel(2, 597) == kMapColour; }));
  // A click on the birthplace map where no spot is drawn.
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(e2e::PlayPlainSpot(Frame(), 400, 300, sx, sy)) << "the map beside its spots";
    Click(sx, sy);
  }
  EXPECT_EQ(FramePixel(46 + 3, 10 + 3), kCreationColour);
  EXPECT_NE(FramePixel(2, 597), kMapColour);
  ClickNameEditor();
  Type("Hero2");
  Key(plat::Key::Tab);  // to the nickname
  Type("Nick");
  for (int i = 0; i < 5; ++i) PressPlus(i % 7);
  PressCreate();
  EXPECT_FALSE(MessageBoxShown());
  ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
  EXPECT_EQ(LastSeen(32), std::string("\x20\x01", 2) + "Hero2");
  const std::string record = LastSeen(25);
  ASSERT_GE(record.size(), 5u);
  EXPECT_EQ(record.substr(0, 5), std::string("\x19\x01\x19\x05\x05", 5));  // slot 1, map 1305, name length 5
  EXPECT_NE(record.find("Hero2"), std::string::npos);
}

TEST_F(E2eLoginTest, ScriptedFailureThatEndsTheGame) {
  OpenLoginWindow();
  TypeLogin("fail20", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return MessageShown("客户端版本与服务器版本不匹配！"); }));
  PressMessageOk();
  // The program's window closing: the end the headless display cannot draw.
  ASSERT_TRUE(RunUntil([&] { return client_.form->Closed; }));
}

TEST_F(E2eLoginTest, NewCharacterMarkerAndATakenName) {
  OpenLoginWindow();
  TypeLogin("newrole1", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return FramePixel(400, 300) == kMapColour && FramePixel(2, 597) == kMapColour; }));
  // The spot at the map's top right (the third), inside its ring: the creation window.
  {
    int sx = 0, sy = 0;
    ASSERT_TRUE(BirthplaceSpotTopRight(sx, sy)) << "the rings of the birthplace spots";
    Click(sx, sy);
  }
  EXPECT_EQ(FramePixel(46 + 3, 10 + 3), kCreationColour);
  ClickNameEditor();
  Type("Taken");
  Key(plat::Key::Tab);
  Type("Nick");
  for (int i = 0; i < 5; ++i) PressPlus(0);
  PressCreate();
  ASSERT_TRUE(RunUntil([&] { return MessageShown("此名字已有人使用"); }));
  EXPECT_FALSE(ServerSaw(25)) << "no character record";
  // The creation window stays: another name is taken up, and the record carries the third spot's map (2802).
  PressMessageOk();
  ASSERT_TRUE(RunUntil([&] { return !MessageBoxShown(); }, 50));
  EXPECT_EQ(FramePixel(46 + 3, 10 + 3), kCreationColour);
  ClickNameEditor();
  for (int i = 0; i < 5; ++i) Key(plat::Key::Back);
  Type("Hero3");
  PressCreate();
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(25); }));
  EXPECT_EQ(LastSeen(32), std::string("\x20\x01", 2) + "Hero3");
  EXPECT_EQ(LastSeen(25).substr(0, 5), std::string("\x19\x01\xF2\x0A\x05", 5));  // slot 1, map 2802
}

TEST_F(E2eLoginTest, ServerThatNeverAnswersMeetsTheTimeOut) {
  OpenLoginWindow();
  TypeLogin("silent01", "abcde1");
  ASSERT_TRUE(RunUntil([&] { return ServerSaw(1); }));
  Ticks(5);
  EXPECT_FALSE(MessageBoxShown());
  clock_.Advance(50000);
  Ticks(2);
  EXPECT_TRUE(MessageShown("connecting fail"));
}

TEST_F(E2eLoginTest, RealNameRegistrationThenTheGame) {
  OpenLoginWindow();
  TypeLogin("realname1", "abcde1");
  // The real-name window (242, 188), its name editor holding the keys.
  ASSERT_TRUE(RunUntil([&] { return FramePixel(242 + 3, 188 + 3) == kLoginRealNameColour; }));
  Type("Zhang");
  Key(plat::Key::Return);  // to the ID editor
  const std::string id = "11010519491231002X";
  Type(id);
  ClickCaption("提交");  // its OK
  ASSERT_TRUE(RunUntil([&] { return GameShown(); }));
  std::string registration;
  for (const auto& m : server_->Seen())
    if (m.size() > 2 && m[0] == 1 && m[1] == 1) registration = m;
  EXPECT_EQ(registration, std::string("\x01\x01\x05\x00zhang\x12\x00", 11) + "11010519491231002x");
  EXPECT_NE(FramePixel(242 + 3, 188 + 3), kLoginRealNameColour) << "the real-name window is gone";
}

}  // namespace
