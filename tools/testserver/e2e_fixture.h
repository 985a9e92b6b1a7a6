// The shared fixture of the end-to-end tests: the client runs in-process on the headless display against
// the loopback test server over real TCP, in a fresh folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "windows/charwin/qe_itemform.h"
#include "fight/RV_Click.h"
#include "fight/RV_Fight.h"
#include "e2e_caption_probe.h"
#include "e2e_faced_picture.h"
#include "e2e_play_look.h"
#include "e2e_text_probe.h"
#include "e2e_warhq_look.h"
#include "fight2_decode.h"
#include "foundation/qe_log.h"
#include "foundation/qe_itempic.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "app/qe_stage.h"
#include "testserver.h"
#include "testsupport/battle_scene_builder.h"
#include "testsupport/fight_archive_builder.h"
#include "testsupport/headless_client.h"
#include "testsupport/mrg_builder.h"
#include "testsupport/npc_sample_maps.h"
#include "testsupport/role_state.h"
#include "testsupport/shell_fixture.h"
#include "testsupport/table_writer.h"
#include "testsupport/temp_dir.h"
#include "ui/qe_uiservices.h"
#include "world/qe_mapctrl.h"
#include "world/qe_npc.h"

namespace e2e {

// A one-colour picture entry, so that a frame shows which picture is drawn where.
inline std::string SolidPicture(int w, int h, uint16_t colour) {
  std::vector<uint16_t> px(static_cast<size_t>(w) * static_cast<size_t>(h), colour);
  return testkit::PlainPicEntryBytes(w, h, px);
}

// The middle of the first block of the colour in reading order (an item's one-colour icon): from its top-left
// corner as far right and down as the colour runs; false when the colour shows nowhere.
bool HudIconCentre(const plat::Surface& frame, uint16_t colour, int& x, int& y);

// The system buttons (nine frames of 44 x 61, the menu button's 44 x 65, both editions), the bag's tabs (the
// sample data's strip of two frames of 56 x 20, each face 48 wide: the tabs lie 50 apart) and its close box with the sample data's faces (物品, 物品一 ..., a cross), for a test's own
// menu archive; a picture the archive holds already is kept.
inline void AddFacedHudPictures(testkit::MrgBuilder& menu) {
  const auto add = [&menu](const std::string& name, int w, int h) {
    if (!menu.Has(name)) menu.Add(name, FacedPicture(name, w, h, 0x4208));
  };
  for (int i = 0; i < 5; ++i)
    for (int first : {31, 36}) add("yu0" + std::to_string(first + i), 44 * 9, i == 4 ? 65 : 61);
  for (const char* name : {"tab001", "tab002", "tab003", "tab004", "tab001s", "tab002s", "tab003s", "tab004s"})
    if (!menu.Has(name)) menu.Add(name, FacedPictureOn(name, sampledata::PageTabStrip()));
  add("cls002", 32, 16);
}

// A point inside the first patch of the colour in reading order that fills a square of `side` pixels (an item's
// icon, where a text's strokes of that colour fill none): the middle of that square; false when none shows.
inline bool IconPatchAt(const plat::Surface& frame, uint16_t colour, int& x, int& y, int side = 10) {
  const auto filled = [&](int left, int top) {
    for (int py = top; py < top + side; ++py)
      for (int px = left; px < left + side; ++px)
        if (*frame.View().At(px, py) != colour) return false;
    return true;
  };
  for (int py = 0; py + side <= frame.Height(); ++py)
    for (int px = 0; px + side <= frame.Width(); ++px)
      if (*frame.View().At(px, py) == colour && filled(px, py)) {
        x = px + side / 2;
        y = py + side / 2;
        return true;
      }
  return false;
}

class GameTest : public ::testing::Test {
 protected:
  // Prepares the client, moves into the test's folder and writes the shell fixture; answers the program folder.
  std::filesystem::path WriteFolder(const testkit::ShellFixtureOptions& options = {}) {
    client_.Prepare();
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    return testkit::WriteShellFixture(dir_.Path() / "game", options);
  }
  // Writes an archive of the data folder ("pic/menu.mrg").
  void WriteArchive(const std::string& name, const testkit::MrgBuilder& archive) {
    plat::WriteFileAtomic(dir_.Path() / "game" / "share" / name, archive.Build());
  }
  // The NPC table (the given leading records, then the sample NPCs 20001..20005) and their figures.
  void WriteSampleNpcs(std::vector<NpcRecord> npcs = std::vector<NpcRecord>(1)) {
    for (const auto& r : testkit::SampleNpcRecords()) npcs.push_back(r);
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    plat::WriteFileAtomic(share / "dat" / "Npc3.Dat", testkit::NpcFileBytes(npcs));
    testkit::MrgBuilder figures;
    for (const auto& [name, bytes] : testkit::SampleNpcFigures()) figures.Add(name, bytes);
    plat::WriteFileAtomic(share / "role" / "npc11.mrg", figures.Build());
  }
  // The sample NPCs (two leading records) and sample map 1000, whose innkeeper's event (10) runs one effect
  // of the given kind in place of its own.
  void WriteInnkeeperEffectMap(uint8_t effectKind) {
    WriteSampleNpcs(std::vector<NpcRecord>(2));
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    std::filesystem::create_directories(share / "map");
    TMapEventFileSpec map = testkit::SampleMap1000();
    map.Effects.push_back({.Id = 9, .Kind = effectKind});
    for (TDorn_Event& e : map.Events)
      if (e.Id == 10) {
        e.Effects = {9};
        e.Yes = e.No = -1;
      }
    plat::WriteFileAtomic(share / "map" / "1000.evt", WriteMapEventFile(map));
    plat::WriteFileAtomic(share / "map" / "1000.map", testkit::SampleMap1000Ground());
  }
  // Starts the test server (the login scenario answers; the script adds its rules) and the client with the
  // launcher's switches pointed at it.
  void StartClient(const std::filesystem::path& prog, testserver::Script script = {}) {
    server_ = std::make_unique<testserver::TTestServer>(std::move(script));
    server_->EnableLoginScenario(true);
    ASSERT_TRUE(server_->Listen(0));
    auto params = testkit::LauncherParams();
    for (size_t i = 0; i + 1 < params.size(); ++i)
      if (params[i] == "-gwsport") params[i + 1] = std::to_string(server_->Port());
    client_.Start(prog, params);
  }
  void TearDown() override {
    client_.Stop();
    server_.reset();
    if (!oldCwd_.empty()) std::filesystem::current_path(oldCwd_);
  }

  // One tick of the program's loop with the server stepping beside it.
  void Tick() {
    server_->Step();
    client_.Step();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  // Moves the game clock on by `ms` at once, as a long pause between two frames would: the server's and the
  // client's timers see the time passed on their next step, and no frame is drawn in between.
  void ClockForward(int ms) { client_.clock.Advance(ms); }
  // Ticks until the condition holds; false after `steps` ticks (2,500: 50 s on the game clock). The ticks are
  // not paced: the loopback socket hands the bytes over within the sending call, so the server and the client
  // see each other's messages on their next step without real time passing; the pause only lets another
  // thread of the process run.
  bool RunUntil(const std::function<bool()>& done, int steps = 2500) {
    for (int i = 0; i < steps; ++i) {
      if (done()) return true;
      Tick();
      std::this_thread::yield();
    }
    return done();
  }

  void Key(plat::Key k) {
    client_.InjectKey(k);
    Ticks(2 + personPace_);
  }
  // One key event with its modifier bits (plat::kCtrl ...) and no tick, so that a chord's events arrive
  // before the next tick. A modifier key's own bit comes as the window reports it: set on its down, clear on its up.
  void KeyEvent(plat::InputType type, plat::Key k, uint8_t shift = 0) {
    const uint8_t own = k == plat::Key::Control ? plat::kCtrl
                        : k == plat::Key::Shift ? plat::kShift
                        : k == plat::Key::Menu  ? plat::kAlt
                                                : 0;
    plat::InputEvent e;
    e.type = type;
    e.key = k;
    e.shift = static_cast<uint8_t>(type == plat::InputType::KeyDown ? shift | own : shift & ~own);
    client_.display.InjectEvent(e);
  }
  // One press of a key with its modifier bits as the window sends it (the key down, its character when it
  // makes one, the key up) and no tick, so that a chord's events arrive before the next tick.
  void KeyPress(plat::Key k, uint8_t shift = 0) { client_.InjectKey(k, shift); }
  // A key pressed with Ctrl held, as the keyboard sends it: Control down (with its Ctrl bit), the key's press with
  // Ctrl, Control up.
  void CtrlKey(plat::Key k) {
    KeyEvent(plat::InputType::KeyDown, plat::Key::Control);
    Ticks(2);
    KeyPress(k, plat::kCtrl);
    KeyEvent(plat::InputType::KeyUp, plat::Key::Control);
    Ticks(2);
  }
  void Type(const std::string& text) {
    if (personPace_ == 0) {
      client_.InjectText(text);
      Ticks(2);
      return;
    }
    // A typist's pace: a key every 100 ms.
    for (char c : text) {
      client_.InjectText(std::string(1, c));
      Ticks(5);
    }
    Ticks(personPace_);
  }
  // The desktop gives the keyboard focus to another window (the player turns to another program a moment, or a
  // desktop without a window manager keeps it there): the client's window stays where it is, and the real window
  // still hands it the pointer's moves and presses over it.
  void FocusElsewhere() {
    plat::InputEvent e;
    e.type = plat::InputType::FocusLost;
    client_.display.InjectEvent(e);
  }
  void Mouse(plat::InputType type, int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    plat::InputEvent e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    // As the real window counts clicks: a press of the same button within the double-click time and distance of
    // the one before (plat::kDoubleClickMs, plat::kDoubleClickRadius) is the next click of a run, and every second
    // click of a run is a double click, its press carrying the double flag with a double click after it. Two
    // clicks of a person on one place in quick succession (a habit, or a button that seems slow to act) come so.
    bool pair = false;
    if (type == plat::InputType::MouseDown) {
      const int64_t now = client_.clock.monotonic;
      const bool run = clicks_ > 0 && button == clickButton_ && now - clickTime_ <= plat::kDoubleClickMs &&
                       std::abs(x - clickX_) <= plat::kDoubleClickRadius && std::abs(y - clickY_) <= plat::kDoubleClickRadius;
      clicks_ = run ? clicks_ + 1 : 1;
      clickButton_ = button, clickTime_ = now, clickX_ = x, clickY_ = y;
      pair = clicks_ % 2 == 0;
      if (pair) e.shift |= plat::kDouble;
    }
    client_.display.InjectEvent(e);
    if (pair) {
      e.type = plat::InputType::MouseDoubleClick;
      client_.display.InjectEvent(e);
    }
    pointerX_ = x, pointerY_ = y;
  }

  void MoveTo(int x, int y) {
    if (handMove_) return handMove_(x, y);
    Mouse(plat::InputType::MouseMove, x, y);
    Ticks(2);
  }
  void Click(int x, int y, plat::MouseButton button = plat::MouseButton::Left) {
    if (handClick_) return handClick_(x, y, button);
    MoveTo(x, y);
    if (personPace_ == 0) {
      // Quick, but as the real window sends a click: the press and its release in frames of their own.
      Mouse(plat::InputType::MouseDown, x, y, button);
      Tick();
      Mouse(plat::InputType::MouseUp, x, y, button);
      Ticks(2);
      return;
    }
    // A hand rests on the point before it presses, holds the button a moment and looks before the next click.
    Ticks(3);
    Mouse(plat::InputType::MouseDown, x, y, button);
    Ticks(4);
    Mouse(plat::InputType::MouseUp, x, y, button);
    Ticks(personPace_);
  }
  // Two clicks on one place as a hand gives them in quick succession (a double click, or a second click on a
  // button that seems slow to act): each press and release in frames of their own, the second press `apart`
  // ticks after the first (a person's double click: some 200 ms; up to 500 ms the real window makes it a double
  // click), each press held 80 ms or, when they come closer, half the time between them.
  void DoubleClick(int x, int y, int apart = 10) {
    const int held = std::clamp(apart / 2, 1, 4);
    MoveTo(x, y);
    Ticks(3);
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(held);
    Mouse(plat::InputType::MouseUp, x, y);
    Ticks(std::max(apart - held, 1));
    Mouse(plat::InputType::MouseDown, x, y);
    Ticks(4);
    Mouse(plat::InputType::MouseUp, x, y);
    Ticks(std::max(personPace_, 2));
  }
  // A click where the pointer rests, as a hand that has chosen its place presses without moving.
  void ClickWhereThePointerRests(plat::MouseButton button = plat::MouseButton::Left) { Click(pointerX_, pointerY_, button); }
  // Plays at a person's pace from now on: each click rests, presses and releases as a hand does and is
  // followed by `ticks` of 20 ms before the next input (a key likewise); typed text comes a key per 100 ms.
  void PlayAtPersonsPace(int ticks = 15) { personPace_ = ticks; }
  // The body colour of sample NPC figure 9001..9005 (npc_sample_maps.h) as it shows in the noon light.
  static constexpr uint16_t NpcFigureColour(int figure) {
    constexpr uint8_t kShades[] = {40, 80, 120, 160, 200};
    return static_cast<uint16_t>(0x8000 | kShades[(figure - 9001) % 5] * 97);
  }
  // The server sets the hour to noon (kind 51), so that the world shows its pictures' own colours.
  void Noon() {
    server_->Push(51, std::string("\x28\0\0\0\0\0\0\0", 8));
    Ticks(2);
  }
  // A click on the middle of a figure whose body shows in `colour` (see NpcFigureColour; call Noon first):
  // waits up to `steps` ticks for it to come on screen and to stand still for 10 ticks.
  void ClickFigureOfColour(uint16_t colour, int steps = 400) {
    int x = 0, y = 0;
    ASSERT_TRUE(RunUntil([&] { return e2e::WorldColourCentre(Frame(), colour, x, y); }, steps)) << "the figure in view";
    Ticks(10);
    ASSERT_TRUE(e2e::WorldColourCentre(Frame(), colour, x, y));
    Click(x, y);
  }

  // ---- the bag window as a player meets it: its system button (物品) opens it, its tab buttons (物品一 ..
  // 物品四) in a row above its 5-by-4 grid of item slots pick a list, its close box shows a cross. Where it
  // stands in its normal layout (150, 30) serves the slot helpers below only.
  static constexpr int kBagLeft = 150, kBagTop = 30;
  // The system buttons, the bag's tabs and its close box with the sample data's faces, for a test's own menu
  // archive.
  static void AddBagPictures(testkit::MrgBuilder& menu) { AddFacedHudPictures(menu); }
  // A menu archive of the bag's pictures only (written after WriteFolder, before StartClient).
  void WriteBagMenu() {
    testkit::MrgBuilder menu;
    AddBagPictures(menu);
    WriteArchive("pic/menu.mrg", menu);
  }
  // Rests the pointer on a plain spot near the screen's lower left corner, away from the windows and dialogs,
  // which open further in; false when the frame has no plain spot.
  bool ParkPointerAway() { return ParkPointer(0, Frame().Height() - 1); }
  // Presses a button by the word on its picture once it shows (within `steps` ticks), the pointer first moved
  // off every word; false when it does not show. `partly`: a neighbouring button may cover a little of the word
  // (the bag's tabs overlap).
  bool PressWordShown(const std::string& word, bool partly = false, int steps = 50) {
    if (!ParkPointerAway()) return false;
    PictureCaption::Box box;
    const std::u32string text = sampledata::FromGbk(word);
    if (!RunUntil(
            [&] { return PictureCaption::FindInRect(Frame(), text, 0, 0, Frame().Width(), Frame().Height(), box, partly); },
            steps))
      return false;
    Click(box.CentreX(), box.CentreY());
    return true;
  }
  void PressWord(const std::string& word, bool partly = false) { ASSERT_TRUE(PressWordShown(word, partly)) << word; }
  // The word on the bag's tab 1..4.
  static const char* BagTabWord(int tab) {
    static const char* const kTabs[4] = {"物品一", "物品二", "物品三", "物品四"};
    return kTabs[tab - 1];
  }
  // Presses the bag's system button (it only ever opens the bag), then its tab 1..4; false when either does not
  // show.
  bool ShowBagList(int tab) { return PressWordShown("物品") && PressWordShown(BagTabWord(tab)); }
  // Presses the bag's close box, by its cross (the first on the frame).
  void CloseBag() {
    int x = 0, y = 0;
    ASSERT_TRUE(PlayCloseBox(Frame(), x, y)) << "the bag's close box";
    Click(x, y);
  }
  // The screen centre of item slot n (0..19) and of equipment slot 1..9 in the normal layout.
  static void BagSlotCentre(int n, int& x, int& y) {
    x = kBagLeft + 81 + 40 * (n % 5) + 18;
    y = kBagTop + 163 + 40 * (n / 5) + 18;
  }
  static void EquipSlotCentre(int slot, int& x, int& y) {
    static const int places[10][2] = {{0, 0},     {322, 129}, {371, 132}, {379, 220}, {325, 249},
                                      {0, 0},     {327, 188}, {399, 177}, {398, 260}, {392, 300}};
    x = kBagLeft + places[slot][0] + 18;
    y = kBagTop + places[slot][1] + 18;
  }
  // The server hands items to the bag (kind 36: a 9-byte head, then code, amount and durability of each), and
  // the test waits until the bag holds them.
  void GiveItems(const std::vector<testkit::TRoleItem>& items) {
    std::string body(9, '\0');
    for (const auto& i : items) {
      body += std::string{static_cast<char>(i.code & 0xFF), static_cast<char>(i.code >> 8),
                          static_cast<char>(i.amount & 0xFF), static_cast<char>((i.amount >> 8) & 0xFF),
                          static_cast<char>(i.durability)};
    }
    server_->Push(36, body);
    ASSERT_TRUE(EchoBack());
  }
  // The server asks for its counter back (kind 137, sub-code 2) and waits for the answer (kind 26): the client
  // has handled every message sent before it. False when no answer comes.
  bool EchoBack(int steps = 2500) {
    const size_t before = Seen(26).size();
    server_->Push(137, std::string(1, '\x02'));
    return RunUntil([&] { return Seen(26).size() > before; }, steps);
  }
  // Opens the bag by its system button, picks list `tab` by its tab and waits until the bag shows the icon:
  // (x, y) is a point inside it.
  void ShowBagIconOfColour(uint16_t colour, int& x, int& y, int tab = 3) {
    ASSERT_TRUE(ShowBagList(tab)) << "the bag's list " << tab;
    ASSERT_TRUE(ParkPointerAway());  // off the slots: a hovered slot is drawn otherwise
    ASSERT_TRUE(RunUntil([&] { return IconPatchAt(Frame(), colour, x, y); }, 200)) << "no slot of tab " << tab << " shows the icon";
  }

  // ---- the yes/no question as a player meets it: its picture at (300, 200), 194 x 133, the prompt in 0x0841
  // from (300 + x, 224) wrapped at 160 px in lines of 18 (a prompt under 20 bytes moves right by 4 px per byte
  // short of 20 from x = 18), the yes and no buttons (48 x 20) on one row inside its 8 px border. The colours are those
  // the data folder's pictures show: the panel at a point below the buttons, each button's first frame at a
  // point left of its label (0: that picture is not checked).
  struct TQuestionLook {
    uint16_t panel = 0, yes = 0, no = 0;
    int yesX = 30, noX = 112, buttonY = 89;  // the question dialog's; the timed question's lie at 25, 107, 85
  };
  static constexpr int kQuestionLeft = 300, kQuestionTop = 200;
  // Shown with the pointer off its buttons (a button under the pointer shows another frame).
  bool QuestionShown(const TQuestionLook& q) const {
    const int left = kQuestionLeft + 8, top = kQuestionTop + 8 + q.buttonY;
    return (q.panel == 0 || (FramePixel(kQuestionLeft + 10, kQuestionTop + 122) == q.panel &&
                             FramePixel(kQuestionLeft + 184, kQuestionTop + 122) == q.panel)) &&
           (q.yes == 0 || FramePixel(left + q.yesX + 4, top + 10) == q.yes) &&
           (q.no == 0 || FramePixel(left + q.noX + 4, top + 10) == q.no);
  }
  // Its panel is no longer drawn (the look must have a panel colour).
  bool QuestionGone(const TQuestionLook& q) const {
    return FramePixel(kQuestionLeft + 10, kQuestionTop + 122) != q.panel &&
           FramePixel(kQuestionLeft + 184, kQuestionTop + 122) != q.panel;
  }
  // The prompt shows in the question or the message box, which draws its text at the same place (the data
  // folder's font must be the text probe's).
  bool DialogSays(const std::string& prompt) const {
    const int n = static_cast<int>(prompt.size());
    const int x = n < 20 ? 18 + (20 - n) * 4 : 18;
    return ScreenText::WrappedAt(client_.display.LastFrame(), prompt, kQuestionLeft + x, kQuestionTop + 24, 160, 18,
                                 0x0841);
  }
  // A dialog's button as a player finds it: the word on its face inside the dialog's picture, the box its panel
  // colour fills (anywhere on the frame when the look names no panel colour). False while it does not show.
  bool DialogButton(uint16_t panel, const std::string& word, PictureCaption::Box& box) const {
    int left = 0, top = 0, right = Frame().Width() - 1, bottom = Frame().Height() - 1;
    if (panel != 0 && !FrameColourBox(Frame(), panel, left, top, right, bottom)) return false;
    return PictureCaption::FindInRect(Frame(), sampledata::FromGbk(word), left, top, right + 1, bottom + 1, box);
  }
  // Rests the pointer on a plain spot of the frame (a square of one colour: no control, text or figure in it)
  // nearest to (nearX, nearY); false when the frame has none.
  bool ParkPointer(int nearX, int nearY) {
    int x = 0, y = 0;
    if (!PlayPlainSpot(Frame(), nearX, nearY, x, y)) return false;
    MoveTo(x, y);
    return true;
  }
  // Waits for the question (false after `steps` ticks), then presses its yes or no button, found by its word
  // (确定 or 取消, the faces the sample data gives them). The pointer first rests away from the dialogs, so
  // that it covers no word and the question shows its buttons' first frames.
  bool AnswerQuestion(const TQuestionLook& q, bool yes, int steps = 2500) {
    const std::string word = yes ? "确定" : "取消";
    PictureCaption::Box button;
    if (!ParkPointerAway()) return false;
    if (!RunUntil([&] { return QuestionShown(q) && DialogButton(q.panel, word, button); }, steps)) return false;
    Click(button.CentreX(), button.CentreY());
    return true;
  }

  // ---- the text-input dialog as a player meets it: its picture ("add001") at (300, 200), 194 x 195, the prompt
  // placed as the question's, its editor (140 x 32) at (328, 315) holding the keys, the OK and cancel buttons
  // (48 x 20) at (338, 357) and (420, 357). The colours are those the data folder's pictures show: the panel at
  // two points below the buttons, each button's first frame at a point left of its label (0: not checked).
  struct TTextInputLook {
    uint16_t panel = 0, ok = 0, cancel = 0;
  };
  static constexpr int kTextInputLeft = 300, kTextInputTop = 200;
  // The plain dialog picture a test's own menu archive carries (AddTextInputPicture) and its look.
  static constexpr uint16_t kPlainTextInputColour = 0x6A4D;
  static constexpr TTextInputLook kPlainTextInput{kPlainTextInputColour, 0, 0};
  static void AddTextInputPicture(testkit::MrgBuilder& menu) {
    menu.Add("add001", SolidPicture(194, 195, kPlainTextInputColour));
  }
  // Shown with the pointer off its buttons (a button under the pointer shows another frame).
  bool TextInputShown(const TTextInputLook& t) const {
    const int buttonY = kTextInputTop + 8 + 149 + 10;
    return FramePixel(kTextInputLeft + 10, kTextInputTop + 185) == t.panel &&
           FramePixel(kTextInputLeft + 184, kTextInputTop + 185) == t.panel &&
           (t.ok == 0 || FramePixel(kTextInputLeft + 8 + 30 + 4, buttonY) == t.ok) &&
           (t.cancel == 0 || FramePixel(kTextInputLeft + 8 + 112 + 4, buttonY) == t.cancel);
  }
  bool TextInputGone(const TTextInputLook& t) const {
    return FramePixel(kTextInputLeft + 10, kTextInputTop + 185) != t.panel &&
           FramePixel(kTextInputLeft + 184, kTextInputTop + 185) != t.panel;
  }
  // Waits for the dialog (false after `steps` ticks), the pointer first resting away from the dialogs, so that
  // the dialog shows its buttons' first frames.
  bool WaitForTextInput(const TTextInputLook& t, int steps = 2500) {
    if (!ParkPointerAway()) return false;
    return RunUntil([&] { return TextInputShown(t); }, steps);
  }
  // Presses the dialog's OK button, found by its word (确定); false when it does not show.
  bool PressTextInputOk(const TTextInputLook& t) {
    PictureCaption::Box ok;
    if (!DialogButton(t.panel, "确定", ok)) return false;
    Click(ok.CentreX(), ok.CentreY());
    return true;
  }
  // Waits for the dialog, types the text into its editor and presses Return (or its OK button with `pressOk`);
  // true once the dialog has gone.
  bool TypeIntoTextInput(const TTextInputLook& t, const std::string& text, bool pressOk = false, int steps = 2500) {
    if (!WaitForTextInput(t, steps)) return false;
    Type(text);
    if (pressOk) {
      if (!PressTextInputOk(t)) return false;
    } else {
      Key(plat::Key::Return);
    }
    return RunUntil([&] { return TextInputGone(t); }, 200);
  }

  // The colour of a test's own plain command bar (e2e_hud_look.h's AddFacedCommandBarPictures draws its faces).
  static constexpr uint16_t kPlainCommandBarColour = 0x2945;

  uint16_t FramePixel(int x, int y) const;
  const plat::Surface& Frame() const { return client_.display.LastFrame(); }
  // The text of the warning logs the client writes in its folder ("log/WarningLog_<time>.log"), oldest name
  // first.
  static std::string WarningLogText() {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path(ec) / "log", ec))
      if (e.path().filename().string().rfind("WarningLog_", 0) == 0) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::string all;
    for (const auto& f : files) {
      std::string text;
      plat::ReadWholeFile(f.string(), text);
      all += text;
    }
    return all;
  }
  // The client messages of one kind the server received, in order.
  std::vector<std::string> Seen(uint8_t kind) const {
    std::vector<std::string> out;
    for (const auto& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(m);
    return out;
  }
  bool ServerSawKind(uint8_t kind) const { return !Seen(kind).empty(); }
  // The last message the server saw that ends with the text (a chat line as it goes out), once one has come
  // within `steps` ticks; empty when none.
  std::string SentEndingWith(const std::string& tail, int steps = 200) {
    std::string line;
    RunUntil([&] {
      for (const std::string& m : server_->Seen())
        if (m.size() > tail.size() && m.compare(m.size() - tail.size(), tail.size(), tail) == 0) line = m;
      return !line.empty();
    }, steps);
    return line;
  }
  bool ServerSaw(const std::string& message) const {
    for (const auto& m : server_->Seen())
      if (m == message) return true;
    return false;
  }
  // How many times the server received the message.
  size_t CountSeen(const std::string& message) const {
    size_t n = 0;
    for (const auto& m : server_->Seen())
      if (m == message) ++n;
    return n;
  }

  // Leaves the opening picture and logs in with the account; the login scenario answers.
  void LogIn(const std::string& account = "player1", const std::string& password = "goodpw1") {
    Ticks(3);
    Key(plat::Key::Space);
    Type(account);
    Key(plat::Key::Return);
    Type(password);
    Key(plat::Key::Return);
  }
  // Logs in and waits for the game stage: the client sends its option settings (kind 36) as it enters the
  // stage, in the very tick that takes the server's world entry. The server reads them before the next tick,
  // so the wait ends on that tick as the cases that measure from the entry need (the frame shows the game
  // only a tick later).
  bool EnterGame(const std::string& account = "player1") {
    LogIn(account);
    const auto settingsSent = [&] { return testserver::SettingsSentSinceSelection(server_->Seen()); };
    return RunUntil([&] {
      server_->Step();
      return settingsSent();
    });
  }

  testkit::TempDir dir_;
  testkit::HeadlessClient client_;
  std::unique_ptr<testserver::TTestServer> server_;
  std::filesystem::path oldCwd_;
  int personPace_ = 0;  // ticks after each click and key; 0: the fixture's quick input
  // A case that plays with the person hand (e2e_person_hand.h) sends the fixture's pointer moves and clicks
  // through it (e2e_table_hand.h); unset: the fixture's own.
  std::function<void(int, int)> handMove_;
  std::function<void(int, int, plat::MouseButton)> handClick_;
  // The run of clicks the real window counts (see Mouse).
  int clicks_ = 0;
  plat::MouseButton clickButton_ = plat::MouseButton::Left;
  int64_t clickTime_ = 0;
  int clickX_ = 0, clickY_ = 0;
  int pointerX_ = 400, pointerY_ = 300;  // where the last mouse event left the pointer
};

// A game whose tests look at item icons: the game stage's own item picture store draws them on the frame.
class ItemIconGameTest : public GameTest {
 protected:
  // Logs in and waits until the client has handled what the server sent on the entry (its counter comes back).
  void EnterGame() {
    ASSERT_TRUE(GameTest::EnterGame());
    ASSERT_TRUE(EchoBack());
  }
};

// The command bar of the fight games: button i of 1..11 at (262 + 48 (i - 1), 56), buttons 12..21 a row 52
// lower, each a block of one colour ("Table2").
inline constexpr uint16_t kFightButtonColour = 0xFD20;
inline constexpr int kFightButtonLeft = 262, kFightButtonTop = 56;

// The fight screen's pictures ("FightPic\\FightPic.mrg"): every element in its flat colour columns, the
// cell marks of "Chip2" (column 4 the move range, 5 the pointed cell's rim, 7 the target range, 9 the own cell
// and the planned path) diamond-shaped as the cells are, so that each point of the grid shows the mark of one
// cell only.
inline void WriteFightElements(const std::filesystem::path& share) {
  testkit::MrgBuilder pics;
  for (size_t e = 0; e < testkit::kFightScreenElements; ++e)
    pics.Add(testkit::FightElementLayouts()[e].name, testkit::CellShapedMarkEntry(static_cast<int>(e)));
  pics.WriteTo(share / "FightPic" / "FightPic.mrg");
}

// The sample battle scene with side 1 starting some cells below side 2, both within the first screen of the
// battle (the own combatant on side 1 stands near the screen's middle).
inline void WriteBattleSceneInView(const std::filesystem::path& share) {
  testkit::BattleSceneLayout layout;
  layout.side1Y = 26;
  layout.side1X = 20;
  layout.side2Y = 22;
  layout.side2X = 22;
  plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes(layout));
}

// A game whose data folder holds the sample battle scene, the fight screen's pictures, the command bar and
// the rising figures' number pictures, with the fight music silenced (a test may set its own player before
// StartFightClient).
class FightGameTest : public GameTest {
 protected:
  void StartFightClient(void (*music)(std::string_view) = [](std::string_view) {}) {
    const std::filesystem::path prog = WriteFolder();
    const std::filesystem::path share = dir_.Path() / "game" / "share";
    testkit::MrgBuilder menu;
    menu.Add("log010s", SolidPicture(591, 284, 0x8410));
    menu.Add("Table2", SolidPicture(48 * 35 + 2, 144, kFightButtonColour));
    menu.Add("TalkWin1", SolidPicture(800, 140, kTalkWindowColour));
    WriteArchive("pic/menu.mrg", menu);
    std::filesystem::create_directories(share / "FightDat");
    plat::WriteFileAtomic(share / testkit::kSampleBattleSceneFile, testkit::BattleSceneBytes());
    plat::ByteWriter buttons;
    buttons.I32(0).I32(0);
    for (int i = 1; i <= 34; ++i) {
      const int slot = i - 1;
      const bool placed = i <= 21;
      buttons.I32(placed ? kFightButtonLeft + 48 * (slot % 11) : 0).I32(placed ? kFightButtonTop + 52 * (slot / 11) : 0);
    }
    plat::WriteFileAtomic(share / "FightDat" / "BtDefine.dat", buttons.Take());
    WriteFightElements(share);
    testkit::MrgBuilder numbers;
    for (int k = 1; k <= 14; ++k)
      numbers.Add(std::to_string(609 + k),
                  k == 13 ? testkit::MissPictureEntry(kMissColour) : testkit::NumberStripEntry(kMissColour));
    numbers.WriteTo(share / "pic" / "FlashPic01.mrg");
    WriteFightData(share);
    oldMusic_ = qe_FightMusicPlayer;
    qe_FightMusicPlayer = music;
    StartClient(prog);
  }
  void SetUp() override { StartFightClient(); }
  // A test's further data files (scenes, fonts) under the data folder, written before the client starts.
  virtual void WriteFightData(const std::filesystem::path& share) {}
  void TearDown() override {
    GameTest::TearDown();
    qe_FightMusicPlayer = oldMusic_;
  }

  // The colour of the scripted battles' talk window picture.
  static constexpr uint16_t kTalkWindowColour = 0x39E7;
  // The colour of every number picture (the figures of all colour kinds look alike here).
  static constexpr uint16_t kMissColour = 0xFFDF;

  // ---- what the player sees and does in a fight

  // The centre of a command button's picture.
  static void ButtonPoint(int button, int& x, int& y) {
    x = kFightButtonLeft + 48 * ((button - 1) % 11) + 24;
    y = kFightButtonTop + 52 * ((button - 1) / 11) + 24;
  }
  // The command bar is on screen: the move button's picture at its place.
  bool BarShown() const {
    int x, y;
    ButtonPoint(1, x, y);
    return FramePixel(x, y) == kFightButtonColour;
  }
  // The colour of the cell mark of "Chip2" column c.
  static uint16_t MarkColour(int column) { return testkit::FightElementColour(0, column); }
  bool MarkShown(int x, int y, int column) const { return FramePixel(x, y) == MarkColour(column); }
  // Whether the cell centred at (x, y) shows the mark of column c: its centre or a point left, right, above or
  // below it (a figure may cover the centre; each point of the grid shows the mark of its own cell only).
  bool CellShows(int x, int y, int c) const {
    static constexpr int kPoints[5][2] = {{0, 0}, {-24, 0}, {24, 0}, {0, -6}, {0, 6}};
    for (const auto& p : kPoints)
      if (x + p[0] >= 0 && x + p[0] < 800 && y + p[1] >= 0 && y + p[1] < 600 && MarkShown(x + p[0], y + p[1], c))
        return true;
    return false;
  }
  // The centre of the own cell on the screen, from its mark (column 9): the right corner of a diamond lies 47
  // px right of its centre, the middle of its lowest row 15 px below; false unless the rightmost and the
  // lowest points of the colour on the frame give the same centre (one diamond, those corners in view).
  bool OwnCellPoint(int& x, int& y) const {
    const uint16_t own = MarkColour(9);
    const plat::Surface& frame = client_.display.LastFrame();
    int right = -1, rightRow = -1, bottom = -1, bottomLeft = 0, bottomRight = 0;
    for (int py = 0; py < frame.Height(); ++py) {
      const uint16_t* row = frame.View().At(0, py);
      for (int px = 0; px < frame.Width(); ++px) {
        if (row[px] != own) continue;
        if (px > right) {
          right = px;
          rightRow = py;
        }
        if (py > bottom) {
          bottom = py;
          bottomLeft = px;
        }
        if (py == bottom) bottomRight = px;
      }
    }
    if (right < 0 || std::abs((right - 47) - (bottomLeft + bottomRight) / 2) > 1 || std::abs((bottom - 15) - rightRow) > 1)
      return false;
    x = right - 47;
    y = rightRow;
    return true;
  }
  // The centre of the cell dy rows and dx columns from the cell centred at (x, y): a column further is 48 px
  // right and 16 down, a row further 48 px left and 16 down.
  static void CellFrom(int x, int y, int dy, int dx, int& cx, int& cy) {
    cx = x + 48 * (dx - dy);
    cy = y + 16 * (dx + dy);
  }
  // The bars over the combatant standing on the cell centred at (x, y) (column 8 of "Chip2", one pixel per
  // 35th): its life bar and, above it, its gauge; 0 when none is drawn.
  int BarLength(int x, int y, int dy) const {
    const uint16_t bar = MarkColour(8);
    int n = 0;
    while (n < 35 && FramePixel(x + kBarDx + n, y + dy) == bar) ++n;
    return n;
  }
  int LifeBarLength(int x, int y) const { return BarLength(x, y, kLifeBarDy); }
  int GaugeBarLength(int x, int y) const { return BarLength(x, y, kLifeBarDy - 4); }
  static constexpr int kBarDx = -17, kLifeBarDy = -119;
  // Where the frame shows the whole "Miss" picture (its ink in the number pictures' colour at the word's
  // points); false when nowhere.
  bool MissPictureAt(int& x, int& y) const {
    const plat::Surface& frame = client_.display.LastFrame();
    std::vector<std::pair<int, int>> ink;
    for (int py = 0; py < testkit::kMissPictureHeight; ++py)
      for (int px = 0; px < testkit::kMissPictureWidth; ++px)
        if (testkit::MissPictureInk(px, py)) ink.emplace_back(px, py);
    for (int top = 0; top + testkit::kMissPictureHeight <= frame.Height(); ++top)
      for (int left = 0; left + testkit::kMissPictureWidth <= frame.Width(); ++left) {
        bool all = true;
        for (const auto& [px, py] : ink)
          if (*frame.View().At(left + px, top + py) != kMissColour) {
            all = false;
            break;
          }
        if (all) {
          x = left;
          y = top;
          return true;
        }
      }
    return false;
  }
  // Where the frame shows the digits as rising picture digits (one strip cell each, 15 px apart), every
  // point of each digit's 6 x 10 glyph box ink or not as the digit is; false when nowhere.
  bool DigitsShownAt(const std::string& digits, int& x, int& y) const {
    const plat::Surface& frame = client_.display.LastFrame();
    const int width = 15 * static_cast<int>(digits.size());
    auto fits = [&](int left, int top) {
      for (size_t i = 0; i < digits.size(); ++i) {
        const int cell = digits[i] - '0' + 2;
        for (int py = 2; py < 12; ++py)
          for (int px = 4; px < 10; ++px) {
            const bool ink = testkit::NumberStripInk(cell, px, py);
            if ((*frame.View().At(left + 15 * static_cast<int>(i) + px, top + py) == kMissColour) != ink) return false;
          }
      }
      return true;
    };
    for (int top = 0; top + 15 <= frame.Height(); ++top)
      for (int left = 0; left + width <= frame.Width(); ++left)
        if (fits(left, top)) {
          x = left;
          y = top;
          return true;
        }
    return false;
  }
  // The minus sign of a digit strip drawn whole from (x, y): the bar of its second cell.
  bool StripBelow(int x, int y) const {
    for (int px = x + 4; px < x + 10; ++px)
      if (FramePixel(px, y + 15 + 6) != kMissColour) return false;
    return true;
  }
  // The own cell as the server last read it: the own position report (227) or the own move (211).
  bool OwnCellSeen(int& y, int& x) const {
    bool found = false;
    for (const std::string& m : server_->Seen()) {
      const uint8_t kind = m.empty() ? 0 : static_cast<uint8_t>(m[0]);
      if (kind != 227 && kind != 211) continue;
      const testserver::TFightAction a = testserver::DecodeFightAction(m, Inputs());
      if (!a.valid || (kind == 227 && a.actor != 10001)) continue;
      y = a.cellY;
      x = a.cellX;
      found = true;
    }
    return found;
  }
  // Rests the pointer on a plain part of the screen (a square of one colour, no cell mark, figure, text or button
  // in it) toward the top-left corner, where no combatant stands and the command bar does not reach: off the
  // cells that matter (the pointed cell has a mark of its own) and off the screen's scrolling edges.
  void ParkMouse() {
    int x = 0, y = 0;
    ASSERT_TRUE(PlayPlainSpot(Frame(), 100, 30, x, y, 40)) << "a plain spot to rest the pointer on";
    MoveTo(x, y);
  }
  // What the server needs to read the own fight messages' checks: the connection's keys, the own id and the
  // last fight start's random cursor, as the server itself keeps them.
  testserver::TFightCheckInputs Inputs() const {
    const testserver::GameClient* c = server_->Game();
    return c ? testserver::FightCheckInputsOf(*c) : testserver::TFightCheckInputs{};
  }
  // The server's reading of every fight message of a kind seen so far.
  std::vector<testserver::TFightAction> SeenOf(uint8_t kind) const {
    std::vector<testserver::TFightAction> out;
    for (const std::string& m : server_->Seen())
      if (!m.empty() && static_cast<uint8_t>(m[0]) == kind) out.push_back(testserver::DecodeFightAction(m, Inputs()));
    return out;
  }

  void (*oldMusic_)(std::string_view) = nullptr;
};

}  // namespace e2e
