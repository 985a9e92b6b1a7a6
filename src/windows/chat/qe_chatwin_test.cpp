// The chat window's colours, hovering and progress line, its name pop-up with the local lists and the
// duel invitation, and the channel button and mail bird of the control panel.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "role/Mef_HighLevelSkill.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/system.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/chat/Vor_NotePop.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_chathooks.h"
#include "windows/chat/qe_dlgbutton.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_session.h"
#include "testsupport/sender_fakes.h"
#include "testsupport/temp_dir.h"
#include "testsupport/ui_fakes.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_widgethooks.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_world.h"

namespace {

using testkit::ItemLink;

class ChatWindowTest : public ::testing::Test {
 protected:
  ChatWindowTest() {
    settings.SetDefaults();
    settings.ShareFolder = dir.Path();
    settings.CharacterId = 7;
    qe_GameSet = &settings;
    qe_NoteForm = note = new Tqe_NoteForm();
    qe_MenuHandler->AddWindow(note);
    note->SetVisible(true);
    ResetChatHooks();
    ChatHooks().onlinePlayerName = [this](int32_t id) -> std::optional<std::string> {
      auto it = online.find(id);
      return it == online.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
  }
  ~ChatWindowTest() override {
    qe_MenuHandler->RemoveWindow(note);
    delete note;
    qe_NoteForm = nullptr;
    qe_GameSet = nullptr;
    ResetChatHooks();
    WidgetHooks().showItemInfo = nullptr;
  }
  std::vector<std::string> NoticeTexts() const {
    std::vector<std::string> out;
    for (const auto& n : note->Notices) out.push_back(n.Text);
    return out;
  }
  // The remembered row of a right click on visible line `line`.
  void RightClickLine(int line) { note->RightMouseDown(0, 40, note->RowTop(line) + 3); }

  testkit::UiTestEnv env{true};
  testkit::TempDir dir;
  Tqe_GameSet settings;
  Tqe_NoteForm* note = nullptr;
  std::map<int32_t, std::string> online;
};

const testkit::UiFakeText::Call* LastCall(const testkit::UiFakeText& text, const std::string& s) {
  const testkit::UiFakeText::Call* found = nullptr;
  for (const auto& c : text.calls)
    if (c.text == s) found = &c;
  return found;
}

// The runs of the strip's white ink along its middle row, as (left, right) pixel pairs.
std::vector<std::pair<int, int>> StripInkRuns(testkit::UiTestEnv& env, const Tqe_NoteForm& note) {
  std::vector<std::pair<int, int>> runs;
  const int y = note.Top + 10 + note.LineHeight / 2, left = note.Left + 20;
  for (int x = left; x < left + 31 * 8;) {
    if (*env.back.View().At(x, y) != 0xFFFF) {
      ++x;
      continue;
    }
    int end = x;
    while (*env.back.View().At(end, y) == 0xFFFF) ++end;
    runs.emplace_back(x, end);
    x = end;
  }
  return runs;
}

// A window whose top edge runs through the notice strip's row: the strip keeps out of the window's columns
// over the row's whole height (no glyph shows cut at the window's edge) and shows whole glyphs left of it.
TEST_F(ChatWindowTest, TheNoticeStripShowsWholeGlyphsBesideAWindowReachingIntoItsRow) {
  note->Framed = false;
  const int stripTop = note->Top + 10, stripLeft = note->Left + 20;
  Tqe_Form window;
  window.SetBounds(stripLeft + 120, stripTop + 9, 80, 100);
  window.SetVisible(true);
  qe_MenuHandler->AddWindow(&window);
  note->AddNotice(std::string(60, 'x'), 0);
  for (int i = 0; i < 40; ++i) {
    env.Advance(101);
    note->TickNotices();
  }
  plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
  note->TickNotices();
  int inWindowColumns = 0, leftFeet = 0;
  for (int y = stripTop; y < stripTop + note->LineHeight; ++y)
    for (int x = stripLeft; x < stripLeft + 31 * 8; ++x) {
      const bool ink = *env.back.View().At(x, y) == 0xFFFF;
      if (x >= window.Left && x < window.Left + window.Width) inWindowColumns += ink;
      if (x < window.Left && y >= window.Top) leftFeet += ink;
    }
  EXPECT_EQ(inWindowColumns, 0) << "strip ink over the window's columns";
  EXPECT_GT(leftFeet, 0) << "the glyphs left of the window shown whole";
  qe_MenuHandler->RemoveWindow(&window);
}

// A window over the strip's middle whose edges fall inside glyph cells: while a notice of double-byte glyphs
// scrolls past, every glyph shown left and right of it is whole (the fake text fills a glyph's cell less one
// pixel at each side: a run of ink narrower than that is a glyph cut at the window's edge).
TEST_F(ChatWindowTest, TheNoticeStripShowsNoGlyphCutAtAWindowsSide) {
  note->Framed = false;
  const int stripTop = note->Top + 10, stripLeft = note->Left + 20;
  Tqe_Form window;
  window.SetBounds(stripLeft + 100 + 3, stripTop - 20, 77, 100);
  window.SetVisible(true);
  qe_MenuHandler->AddWindow(&window);
  std::string text;
  for (int i = 0; i < 30; ++i) text += "一";
  note->AddNotice(text, 0);
  const int glyphInk = 2 * testkit::UiFakeText::CellWidth(note->FontType, 0) - 2;
  int frames = 0, glyphsBeside = 0;
  for (int step = 0; step < 60; ++step) {
    env.Advance(201);
    plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
    note->TickNotices();
    ++frames;
    for (const auto& [x, end] : StripInkRuns(env, *note)) {
      EXPECT_FALSE(end > window.Left && x < window.Left + window.Width) << "ink over the window at step " << step;
      EXPECT_EQ(end - x, glyphInk) << "a cut glyph at x " << x << ", step " << step;
      ++glyphsBeside;
    }
  }
  EXPECT_GT(glyphsBeside, frames) << "glyphs shown beside the window";
  qe_MenuHandler->RemoveWindow(&window);
}

// A window over the strip's right part, its left edge 130 px right of the strip's start, as a window centred on
// the screen stands: a notice of eight double-byte glyphs (all that part holds) shows whole left of it for as
// many steps as it would have spent under the window, and leaves after as many steps as on the open strip. A
// notice longer than the open part shows there in pages that each fit it whole. Without the window the notice
// comes in at the strip's right end, a glyph at a time.
TEST_F(ChatWindowTest, TheNoticeStripHoldsANoticeWholeBesideAWindowOverItsRightPart) {
  note->Framed = false;
  const int stripTop = note->Top + 10, stripLeft = note->Left + 20;
  Tqe_Form window;
  window.SetBounds(stripLeft + 130, stripTop - 24, 500, 300);
  window.SetVisible(true);
  bool windowIn = false;
  const int glyphInk = 2 * testkit::UiFakeText::CellWidth(note->FontType, 0) - 2;
  // The glyphs shown on the strip's middle row: their left edges, and whether any ink lies over the window.
  auto glyphsShown = [&](std::vector<int>& lefts) {
    lefts.clear();
    bool overWindow = false;
    for (const auto& [x, end] : StripInkRuns(env, *note)) {
      if (windowIn && end > window.Left) overWindow = true;
      if (end - x == glyphInk) lefts.push_back(x);
    }
    return !overWindow;
  };
  // Steps the strip until the notice has left; `whole` counts the steps on which all its `glyphs` showed,
  // `headWhole` those on which its first `headGlyphs` showed from the strip's left end.
  auto play = [&](const std::string& text, int glyphs, int headGlyphs, int& steps, int& whole, int& headWhole) {
    note->AddNotice(text, 0);
    steps = whole = headWhole = 0;
    std::vector<int> lefts;
    while (!note->Notices.empty() && steps < 500) {
      env.Advance(201);
      plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
      note->TickNotices();
      ++steps;
      EXPECT_TRUE(glyphsShown(lefts)) << "ink over the window at step " << steps;
      whole += static_cast<int>(lefts.size()) == glyphs;
      headWhole += static_cast<int>(lefts.size()) >= headGlyphs && lefts.front() == stripLeft + 1;
    }
  };
  std::string eight, twelve;
  for (int i = 0; i < 8; ++i) eight += "一";
  for (int i = 0; i < 12; ++i) twelve += "一";
  int openSteps = 0, openWhole = 0, head = 0;
  // The open strip: 31 blank steps and eight glyph steps; whole from the step its last glyph comes in until its
  // first reaches the left end.
  std::vector<int> lefts;
  note->AddNotice(eight, 0);
  env.Advance(201);
  note->TickNotices();
  glyphsShown(lefts);
  EXPECT_TRUE(lefts.empty()) << "the notice comes in at the right end";
  note->Notices.clear();
  play(eight, 8, 8, openSteps, openWhole, head);
  EXPECT_EQ(openSteps, 39);
  EXPECT_EQ(openWhole, 31 - 16 + 1);
  qe_MenuHandler->AddWindow(&window);
  windowIn = true;
  int steps = 0, whole = 0;
  play(eight, 8, 8, steps, whole, head);
  EXPECT_EQ(steps, openSteps) << "the strip's pace";
  EXPECT_GE(whole, 31) << "whole beside the window for the steps it would have spent under it";
  play(twelve, 12, 6, steps, whole, head);
  EXPECT_EQ(whole, 0) << "twelve glyphs do not fit beside the window";
  EXPECT_EQ(steps, 31 + 12) << "the strip's pace";
  EXPECT_GE(head, 40) << "its two pages of six glyphs stand whole at the strip's left end nearly all the while";
  qe_MenuHandler->RemoveWindow(&window);
}

// Beside a window that leaves the strip's first 90 px open (five double-byte glyphs, as beside the barbecue),
// a notice of ten glyphs is read whole: every one of its glyphs stands still in view, in its place, for ten
// steps at least (two seconds at the strip's pace), and the notice leaves after as many steps as on the open
// strip. Each step is one frame 201 ms after the one before, so every glyph the strip moves is seen moving.
TEST_F(ChatWindowTest, ANoticeLongerThanTheOpenPartBesideANarrowWindowIsReadWhole) {
  note->Framed = false;
  const int stripTop = note->Top + 10, stripLeft = note->Left + 20;
  Tqe_Form window;
  window.SetBounds(stripLeft + 90, stripTop - 24, 600, 400);
  window.SetVisible(true);
  qe_MenuHandler->AddWindow(&window);
  const std::vector<std::string> glyphs{"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  std::string text;
  for (const std::string& g : glyphs) text += g;
  note->AddNotice(text, 0);
  // Per glyph: where it stood on the last step (-1: not in view), how many steps it has stood there, and its
  // longest such stand.
  std::vector<int> place(glyphs.size(), -1), stand(glyphs.size(), 0), longest(glyphs.size(), 0);
  int steps = 0;
  while (!note->Notices.empty() && steps < 200) {
    env.Advance(201);
    env.text.calls.clear();
    plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
    note->TickNotices();
    ++steps;
    std::vector<int> now(glyphs.size(), -1);
    for (const auto& call : env.text.calls)
      for (size_t i = 0; i + 1 < call.text.size();) {
        if (static_cast<uint8_t>(call.text[i]) < 0x80) {
          ++i;
          continue;
        }
        const int x = call.x + static_cast<int>(i) * 8;
        EXPECT_LE(x + 16, window.Left) << "a glyph over the window at step " << steps;
        for (size_t g = 0; g < glyphs.size(); ++g)
          if (call.text.compare(i, 2, glyphs[g]) == 0) now[g] = x;
        i += 2;
      }
    for (size_t g = 0; g < glyphs.size(); ++g) {
      stand[g] = now[g] >= 0 && now[g] == place[g] ? stand[g] + 1 : now[g] >= 0 ? 1 : 0;
      place[g] = now[g];
      longest[g] = std::max(longest[g], stand[g]);
    }
  }
  EXPECT_EQ(steps, 31 + 10) << "the strip's pace: 31 blanks and ten glyphs";
  for (size_t g = 0; g < glyphs.size(); ++g)
    EXPECT_GE(longest[g], 10) << "the glyph " << glyphs[g] << " stands still in view for too short a time";
  qe_MenuHandler->RemoveWindow(&window);
}

// While a game's screen is up the strip lies over nothing of the game, from the game's first frame on and whether
// or not the player clears the chat (Delete): over a game picture that fills the strip's row it draws no ink and
// does not move, and beside a picture that leaves a margin of 15 columns it shows the notice whole in that margin
// only; once the game has left the strip goes on at its pace, and over the next game it keeps off again.
TEST_F(ChatWindowTest, TheNoticeStripKeepsToTheMarginOfAGamesScreen) {
  note->Framed = false;
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  const int stripLeft = note->Left + 20, stripTop = note->Top + 10;
  const auto strip = plat::MakeRect(stripLeft, stripTop, 31 * 8, note->LineHeight);
  constexpr uint16_t kGame = 0x2945;
  // The frame as the game's screen leaves it: its picture from `pictureLeft` on, black left of it.
  const auto gameFrame = [&](int pictureLeft) {
    plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
    plat::FillRect(env.back.View(), plat::MakeRect(pictureLeft, 0, 800 - pictureLeft, 480), kGame);
  };
  // The strip's ink: left of `x` and from `x` on.
  const auto ink = [&](int x, int& left, int& right) {
    left = right = 0;
    for (int y = strip.top; y < strip.bottom; ++y)
      for (int px = strip.left; px < strip.right; ++px)
        if (*env.back.View().At(px, y) == 0xFFFF) ++(px < x ? left : right);
  };
  note->AddNotice("abcdefgh", 0);
  scene.SceneKind = Tqe_SceneCtrl::kMiniGame;  // the chat not cleared
  const int scroll = note->NoticeScroll;
  for (int i = 0; i < 30; ++i) {
    env.Advance(101);
    gameFrame(0);
    note->TickNotices();
    int left = 0, right = 0;
    ink(0, left, right);
    EXPECT_EQ(right, 0) << "strip ink over the game's picture at step " << i;
  }
  EXPECT_EQ(note->NoticeScroll, scroll) << "the strip waits";
  int inMargin = 0;
  for (int i = 0; i < 30; ++i) {
    env.Advance(101);
    gameFrame(stripLeft + 120);
    note->TickNotices();
    int left = 0, right = 0;
    ink(stripLeft + 120, left, right);
    EXPECT_EQ(right, 0) << "strip ink over the game's picture at step " << i;
    inMargin += left > 0;
  }
  EXPECT_GT(note->NoticeScroll, scroll) << "the strip goes on beside the picture";
  EXPECT_GE(inMargin, 25) << "the notice in view in the margin";
  scene.SceneKind = 0;  // the game has left
  const int before = note->NoticeScroll;
  for (int i = 0; i < 5; ++i) {
    env.Advance(101);
    gameFrame(0);  // whatever the town draws there
    note->TickNotices();
  }
  EXPECT_EQ(note->NoticeScroll, before + 5) << "the strip goes on at its pace";
  scene.SceneKind = Tqe_SceneCtrl::kMiniGame;  // the next game
  for (int i = 0; i < 5; ++i) {
    env.Advance(101);
    gameFrame(0);
    note->TickNotices();
    int left = 0, right = 0;
    ink(0, left, right);
    EXPECT_EQ(right, 0) << "strip ink over the next game's picture at step " << i;
  }
  EXPECT_EQ(note->NoticeScroll, before + 5) << "the strip waits over the next game";
  note->ClearChat();  // Delete over the game changes nothing of that
  for (int i = 0; i < 5; ++i) {
    env.Advance(101);
    gameFrame(0);
    note->TickNotices();
  }
  EXPECT_EQ(note->NoticeScroll, before + 5) << "the strip waits after Delete";
  qe_SceneCtrl = nullptr;
}

// Notices that waited while a game's picture filled the strip's row come in quickly once the game has left, so
// that the game's result queued behind them reads within a few seconds; the result itself then goes at the
// strip's own pace.
TEST_F(ChatWindowTest, NoticesThatWaitedOverAGameComeInQuicklyOnceItHasLeft) {
  note->Framed = false;
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  const auto frame = [&](bool game) {
    plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 600), 0);
    if (game) plat::FillRect(env.back.View(), plat::MakeRect(0, 0, 800, 480), 0x2945);
  };
  for (const char* text : {"the first notice of the entry, forty byte", "a second notice of the entry, forty bytes",
                           "and a third notice of the entry, forty by"})
    note->AddNotice(text, 0);
  scene.SceneKind = Tqe_SceneCtrl::kMiniGame;
  for (int i = 0; i < 3000; ++i) {  // a minute's game at 20 ms a frame
    env.Advance(20);
    frame(true);
    note->TickNotices();
  }
  ASSERT_EQ(note->Notices.size(), 3u) << "nothing passed unseen over the game";
  note->AddNotice("result", 0);
  scene.SceneKind = 0;
  int ms = 0;
  while (note->Notices.size() > 1 && ms < 20000) {
    env.Advance(20);
    ms += 20;
    frame(false);
    note->TickNotices();
  }
  // At the strip's pace for a short queue they would take some 20 s.
  EXPECT_LE(ms, 8000) << "the waiting notices come in within 8 s of the game's end";
  ASSERT_EQ(note->Notices.size(), 1u);
  const int scroll = note->NoticeScroll;
  for (int i = 0; i < 25; ++i) {
    env.Advance(20);
    frame(false);
    note->TickNotices();
  }
  EXPECT_LE(note->NoticeScroll - scroll, 5) << "the result at the strip's own pace (a column in over 100 ms)";
  qe_SceneCtrl = nullptr;
}

// The pages of a notice longer than the open part: as few as fit, of even lengths, none wider than the part, no
// double-byte character cut, a page ending after a blank or a stop in its second half, no page beginning with a
// stop or comma, and none beginning or ending with blanks.
TEST_F(ChatWindowTest, ALongNoticeIsCutIntoPagesThatFitThePart) {
  struct Case {
    std::string text;
    int width;
    std::vector<std::string> pages;
  };
  for (const Case& c : {Case{"生鸡腿已经置入烤肉架", 11, {"生鸡腿已经", "置入烤肉架"}},
                        Case{"装弹成功 目前剩余弹发3 已装过弹发5", 18, {"装弹成功", "目前剩余弹发3", "已装过弹发5"}},
                        Case{"香喷喷，热腾腾的烤鸡腿", 12, {"香喷喷，", "热腾腾的", "烤鸡腿"}},
                        Case{"你的金钱不足, 购买失败", 12, {"你的金钱不", "足, 购买失败"}},
                        Case{"abcdefghij", 4, {"abcd", "efgh", "ij"}}}) {
    std::vector<std::string> pages;
    for (const auto& [from, to] : Tqe_NoteForm::NoticePages(c.text, c.width)) pages.push_back(c.text.substr(from, to - from));
    EXPECT_EQ(pages, c.pages) << c.text;
  }
}

TEST_F(ChatWindowTest, ChannelsDrawInThePlayersColoursAndTheFixedTable) {
  struct Case {
    uint8_t channel;
    uint16_t text, back;
    bool transparent;
  };
  for (const Case& c : {Case{3, 0x07D2, 0, true}, Case{13, 0xF800, 0, true}, Case{15, 0xFFE0, 0, true},
                        Case{1, 0x07FE, 0, true}, Case{2, 0xFFE0, 0, true}, Case{10, 0xFFE0, 0xF800, false},
                        Case{16, 0x07E0, 0x001F, false}, Case{20, 0x07EB, 0, true}}) {
    note->ClearChat();
    env.text.calls.clear();
    const std::string line = "row" + std::to_string(c.channel);
    note->AddChatLine(line, c.channel, false, -1);
    note->Paint();
    const auto* call = LastCall(env.text, line);
    ASSERT_NE(call, nullptr) << int(c.channel);
    EXPECT_EQ(call->fore, c.text) << int(c.channel);
    EXPECT_EQ(call->back, c.back) << int(c.channel);
    EXPECT_EQ(call->transparent, c.transparent) << int(c.channel);
  }
  // In the framed mode the row under the mouse is opaque on the window's back colour.
  note->ClearChat();
  note->Framed = true;
  note->AddChatLine("hot", 14, false, -1);
  qe_MenuHandler->SetMousePos(60, note->RowTop(0) + 3);
  env.text.calls.clear();
  note->Paint();
  const auto* hot = LastCall(env.text, "hot");
  ASSERT_NE(hot, nullptr);
  EXPECT_FALSE(hot->transparent);
  EXPECT_EQ(hot->fore, 0x001F);
  EXPECT_EQ(hot->back, 0xFFE0);
}

TEST_F(ChatWindowTest, FramedBackgroundShowsTopAndBottomByTheResizeEdge) {
  const int bg = env.pictures.Add("add015", 280, 368, 0x1234);
  note->BackgroundPicture = bg;
  note->Framed = true;
  note->MouseDown(0, 10, 64 + 2);
  note->MouseDrag(0, 10, 100);  // edge 1, height 342
  ASSERT_EQ(note->Height, 342);
  env.pictures.draws.clear();
  note->Paint();
  std::vector<plat::Rect> rects;
  for (const auto& d : env.pictures.draws)
    if (d.index == bg) rects.push_back(d.src);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].top, 0);
  EXPECT_EQ(rects[0].bottom, 10);
  EXPECT_EQ(rects[1].top, 36);
  EXPECT_EQ(rects[1].bottom, 368);
  // Edge 2 as created: the top 358 rows, then the last 10 rows below them.
  Tqe_NoteForm fresh;
  fresh.BackgroundPicture = bg;
  fresh.Framed = true;
  env.pictures.draws.clear();
  fresh.Paint();
  ASSERT_GE(env.pictures.draws.size(), 2u);
  EXPECT_EQ(env.pictures.draws[0].src.bottom, 358);
  EXPECT_EQ(env.pictures.draws[1].src.top, 358);
  EXPECT_EQ(env.pictures.draws[1].y, 64 + 358);
}

TEST_F(ChatWindowTest, ProgressLineShowsTheSkillSourcesAndTheLifeSkillOfATool) {
  for (auto [code, skill] : {std::pair{63182, 5}, {63222, 2}, {63291, 10}, {63292, 5}, {63512, 0}, {63181, 0},
                             {63402 + 75, 0}})
    EXPECT_EQ(Tqe_NoteForm::LifeSkillOfCode(static_cast<uint16_t>(code)), skill) << code;
  Tqe_Role role(7, "me");
  qe_Role = &role;
  std::string level, value;
  EXPECT_FALSE(note->ProgressTexts(level, value));
  role.WorkSelector = 105;
  role.AdvancedSkills[5] = {6, 500};
  ASSERT_TRUE(note->ProgressTexts(level, value));
  EXPECT_EQ(level, "  6");
  EXPECT_EQ(value, "50%");
  // A just-raised skill draws over it for 10 s; a job's second life skill by its tool code last of all.
  Tmef_HighLevelSkill skills;
  qe_HighLevelSkill = &skills;
  role.AdvancedSkills[0] = {1, 125};
  skills.JustRaised = 1;
  skills.RaisedAt = CurrentTimeMs;
  note->ProgressTexts(level, value);
  EXPECT_EQ(value, "50%");
  skills.HasJob = true;
  skills.JobMode = 2;
  skills.JobToolCode = 63222;
  role.SecondLifeSkills[2] = {3, 777};
  note->ProgressTexts(level, value);
  EXPECT_EQ(level, "  3");
  EXPECT_EQ(value, "777");
  skills.HasJob = false;
  env.Advance(10001);
  note->ProgressTexts(level, value);
  EXPECT_EQ(skills.JustRaised, 0);
  EXPECT_EQ(value, "50%");
  env.text.calls.clear();
  note->Paint();
  const auto* label = LastCall(env.text, "Lv   /");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 60);
  EXPECT_EQ(label->y, 428);
  // The state reminders come with the command window's 60 s timer.
  Tqe_CommandForm command;
  qe_CommandForm = &command;
  command.QuickPointState = 1;
  command.ReminderTimerStart = CurrentTimeMs;
  skills.DoubleState = 2;
  env.Advance(59000);
  note->Update(*qe_MenuHandler);
  EXPECT_TRUE(note->Notices.empty());
  env.Advance(1000);
  note->Update(*qe_MenuHandler);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"你现在是快速消点状态下.....", "你现在是熟练度加倍加成状态下....."}));
  qe_CommandForm = nullptr;
  qe_HighLevelSkill = nullptr;
  qe_Role = nullptr;
}

TEST_F(ChatWindowTest, ResetingOnALinkShowsTheItemTooltipBesideTheWindow) {
  env.items.names[800] = "木剑";
  note->AddChatLine("aaaaa" + ItemLink(800, 3, 2), 0, false, 5);
  ASSERT_EQ(note->RowLinks[0][0].X, 40);
  struct Shown {
    int code, amount, variant, x, y, price;
  };
  std::vector<Shown> shown;
  WidgetHooks().showItemInfo = [&](int code, int amount, int variant, int x, int y, int price) {
    shown.push_back({code, amount, variant, x, y, price});
  };
  const int y = note->RowTop(0) + 4;
  env.HoverAt(20 + 40 + 5, y);  // on the link: the window takes the mouse and arms the tooltip
  env.HoverAt(20 + 40 + 6, y);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 328);
  EXPECT_EQ(shown[0].y, y);
  EXPECT_EQ(shown[0].code, 800);
  EXPECT_EQ(shown[0].amount, 3);
  EXPECT_EQ(shown[0].variant, 2);
  EXPECT_EQ(shown[0].price, -1);
  env.HoverAt(20 + 40 + 7, y);
  EXPECT_EQ(shown.size(), 1u);  // shown once while the mouse stays
  env.HoverAt(25, y);           // off the link: due again
  EXPECT_FALSE(note->LinkHovered);
  EXPECT_TRUE(note->TooltipDue);
}

// A row's text keeps a click from walking the man on the map, and lets it through to a dice table, whose
// betting areas lie under the rows.
TEST_F(ChatWindowTest, ARowsTextKeepsTheMapsClickAndLetsADiceTablesThrough) {
  note->AddChatLine("hello there", 0, false, 5);
  Tqe_SceneCtrl scene;
  qe_SceneCtrl = &scene;
  const int y = note->RowTop(0) + 4;
  for (auto [kind, takes] : {std::pair{0, true}, std::pair{1, true}, std::pair{4, false}}) {
    scene.SceneKind = kind;
    env.HoverAt(25, y);
    EXPECT_EQ(qe_MenuHandler->HoverWidget() == note, takes) << "scene kind " << kind;
  }
  qe_SceneCtrl = nullptr;
}

TEST_F(ChatWindowTest, PopUpCommandsActOnTheRememberedRowAndLine) {
  note->Framed = true;
  note->AddChatLine("first line", 1, false, 501);
  note->AddChatLine(std::string(40, 'b'), 1, false, 502);  // two rows: the second has no sender
  note->Paint();
  RightClickLine(0);
  EXPECT_EQ(note->PopSender, 501);
  EXPECT_EQ(qe_MenuHandler->Popup, note->NotePop);
  EXPECT_EQ(note->NotePop->Left, 40);
  EXPECT_EQ(note->NotePop->Top, note->RowTop(0) + 3 - 20);
  // Later lines shift the rows; the commands still see what the click remembered.
  for (int i = 0; i < 30; ++i) note->AddChatLine("later " + std::to_string(i), 0, false, 9);
  note->NotePop->RunCommand(5);
  EXPECT_EQ(plat::GetClipboardText(), "first line");
  // A continuation row has no sender: ignore and friend do nothing, copy copies the whole line.
  note->FirstRow = 0;
  note->Paint();
  RightClickLine(2);
  EXPECT_EQ(note->PopSender, -1);
  online[502] = "Bob";
  note->NotePop->RunCommand(1);
  note->NotePop->RunCommand(2);
  EXPECT_TRUE(settings.FriendNames.empty());
  note->NotePop->RunCommand(5);
  EXPECT_EQ(plat::GetClipboardText(), std::string(40, 'b'));
  // The pop-up's commands by place.
  TVor_NotePop& pop = *note->NotePop;
  EXPECT_EQ(pop.CommandAt(pop.Left + 7, pop.Top + 12), 1);
  EXPECT_EQ(pop.CommandAt(pop.Left + 86, pop.Top + 18 * 5 + 11), 5);
  EXPECT_EQ(pop.CommandAt(pop.Left + 87, pop.Top + 12), 0);
  // The restriction flag refuses the right click and the double click.
  Tqe_Commute comm;
  qe_Commute = &comm;
  comm.AlternateSessionFlag = true;
  note->PopSender = 77;
  RightClickLine(0);
  EXPECT_EQ(note->PopSender, 77);
  qe_Commute = nullptr;
}

TEST_F(ChatWindowTest, DoubleClickMakesTheSenderThePrivateTalkTarget) {
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  // The sender is online: only a player of the list becomes the target.
  Tqe_PlayerManager players;
  Tqe_PlayerManager* const keptPlayers = qe_PlayerManager;
  qe_PlayerManager = &players;
  players.AddPlayer(321);
  panel.SetVisible(true);
  note->AddChatLine("hello", 0, false, 321);
  note->Paint();
  qe_MenuHandler->SetMousePos(40, note->RowTop(0) + 2);
  note->DblClick();
  EXPECT_EQ(panel.TalkTarget, 321);
  EXPECT_EQ(panel.Channel(), 1);
  int32_t ship = 0;
  ChatHooks().shipTalkTarget = [&](int32_t id) {
    ship = id;
    return true;
  };
  panel.TalkTarget = 0;
  note->DblClick();
  EXPECT_EQ(ship, 321);
  EXPECT_EQ(panel.TalkTarget, 0);
  qe_ControlForm = nullptr;
  qe_PlayerManager = keptPlayers;
}

TEST_F(ChatWindowTest, IgnoreListReplacesTheOldTextFileOnceAndRefusesTwice) {
  dir.Write("prlfile/kv0000000007.txt", "12*Al\n\n13*Bo\n");
  online[14] = "一二三四五六七八九";  // 18 bytes: cut to 16 at a character boundary
  note->PopSender = 14;
  note->AddToIgnoreList();
  const auto stp = dir.Path() / "prlfile" / "kv0000000007.stp";
  ASSERT_TRUE(std::filesystem::exists(stp));
  const std::string bytes = dir.Read("prlfile/kv0000000007.stp");
  EXPECT_EQ(bytes.size(), 65u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prlfile" / "kv0000000007.txt"));
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x03\x00", 2));
  EXPECT_EQ(bytes.substr(44, 4), std::string("\x0E\x00\x00\x00", 4));
  EXPECT_EQ(static_cast<uint8_t>(bytes[48]), 16);
  EXPECT_EQ(settings.IgnoreIds, (std::vector<std::string>{"12", "13", "14"}));
  // The settings read the list back at the next start.
  Tqe_GameSet next;
  next.ShareFolder = dir.Path();
  next.CharacterId = 7;
  next.LoadIgnoreList();
  EXPECT_EQ(next.IgnoreIds, settings.IgnoreIds);
  // Twice: a notice and no write.
  std::filesystem::last_write_time(stp, std::filesystem::file_time_type{});
  note->AddToIgnoreList();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"已经设定过"});
  EXPECT_EQ(std::filesystem::last_write_time(stp), std::filesystem::file_time_type{});
  // A sender who is not online is not added.
  note->PopSender = 15;
  note->AddToIgnoreList();
  EXPECT_EQ(dir.Read("prlfile/kv0000000007.stp"), bytes);
  // A broken old text file keeps what it read and says so.
  std::filesystem::remove(stp);
  dir.Write("prlfile/kv0000000007.txt", "12*Al\nbroken\n");
  online[16] = "Cy";
  note->PopSender = 16;
  note->AddToIgnoreList();
  EXPECT_EQ(NoticeTexts().back(), "读档不完整");
  EXPECT_EQ(dir.Read("prlfile/kv0000000007.stp").size(), 2u + 2 * 21);
}

TEST_F(ChatWindowTest, FriendsNeedAnIdAbove300AndAreAnnouncedOnline) {
  dir.Write("prlfile/kv00000000007.txt", "Old\n");
  online[300] = "Ann";
  online[301] = "Ben";
  note->PopSender = 300;
  note->AddToFriendList();
  EXPECT_TRUE(settings.FriendNames.empty());
  EXPECT_TRUE(note->Notices.empty());
  note->PopSender = 301;
  note->AddToFriendList();
  const std::string bytes = dir.Read("prlfile/kv00000000007.frd");
  ASSERT_EQ(bytes.size(), 2u + 45);
  EXPECT_EQ(bytes.substr(0, 5), std::string("\x01\x00\x02__", 5));
  EXPECT_EQ(bytes.substr(5, 4), std::string("\x03" "Ben", 4));
  EXPECT_EQ(bytes.substr(22, 4), std::string("\x2D\x01\x00\x00", 4));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "prlfile" / "kv00000000007.txt"));
  Tqe_GameSet next;
  next.ShareFolder = dir.Path();
  next.CharacterId = 7;
  next.LoadFriendList();
  EXPECT_EQ(next.FriendNames, std::vector<std::string>{"Ben"});
  note->AddToFriendList();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"已经设定过"});
  note->Notices.clear();
  // Online notices skip ids 100..300 and players who are not friends.
  online[150] = "Ben";
  online[999] = "Zed";
  note->NotifyFriendOnline(150, 1);
  note->NotifyFriendOnline(999, 1);
  EXPECT_TRUE(note->Notices.empty());
  note->NotifyFriendOnline(301, 1);
  note->NotifyFriendOnline(301, 0);
  EXPECT_EQ(NoticeTexts(), (std::vector<std::string>{"好友：Ben  上线罗！", "好友：Ben  下线罗！"}));
}

class DuelTest : public ChatWindowTest {
 protected:
  DuelTest() {
    qe_MsgSender = &sender;
    qe_Session = &stage;
    qe_SceneCtrl = &scene;
    qe_ManManager = &men;
    qe_CommandForm = &command;
    note->PopSender = 12345;
  }
  ~DuelTest() override {
    qe_MsgSender = nullptr;
    qe_Session = nullptr;
    qe_SceneCtrl = nullptr;
    qe_ManManager = nullptr;
    qe_CommandForm = nullptr;
  }
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  Tqe_Session stage;
  Tqe_SceneCtrl scene;
  Tqe_ManManager men;
  Tqe_Man* own_ = men.MyRole = men.GetMan(men.AddMan(7));
  Tqe_CommandForm command;
};

TEST_F(DuelTest, InvitationIsRefusedByMapAndMerchantAndWaitsAlone) {
  for (auto [map, text] : {std::pair<int, std::string>{1742, "特殊场景不能使用此指令"}, {6457, "特殊场景不能使用此指令"},
                           {4103, "此场景不能使用此指令"}, {6461, "此场景不能使用此指令"}}) {
    note->Notices.clear();
    scene.MapId = map;
    note->NotePop->RunCommand(4);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{text}) << map;
  }
  scene.MapId = 1000;
  note->Notices.clear();
  Tqe_Man* merchant = men.GetMan(men.AddMan(12345));
  ASSERT_NE(merchant, nullptr);
  merchant->SetHeadKind(140);
  note->InviteToDuel();
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"无法与商人进行切磋"});
  EXPECT_TRUE(hooks.sent.empty());
  merchant->SetHeadKind(20);
  note->Notices.clear();
  command.PendingDuel = 9;
  note->InviteToDuel();
  EXPECT_TRUE(note->Notices.empty());
  EXPECT_EQ(command.PendingDuel, 0);
  ASSERT_EQ(hooks.sent.size(), 1u);
  EXPECT_EQ(hooks.sent[0], std::string("\x9B\x14\x39\x30\x00\x00", 6));
  EXPECT_TRUE(stage.DuelRequestPending);
  ASSERT_NE(qe_VorOKCancelForm, nullptr);
  EXPECT_EQ(qe_VorOKCancelForm->Prompt, "等待对方回应中");
  EXPECT_EQ(qe_VorOKCancelForm->SecondsTotal, 60);
  EXPECT_FALSE(qe_VorOKCancelForm->OkButton->Visible);
  EXPECT_EQ(qe_VorOKCancelForm->CancelButton->Left, 70);
  // While one is pending no other leaves; cancelling withdraws it.
  note->InviteToDuel();
  EXPECT_EQ(hooks.sent.size(), 1u);
  qe_VorOKCancelForm->Cancel();
  ASSERT_EQ(hooks.sent.size(), 2u);
  EXPECT_EQ(hooks.sent[1], std::string("\x9B\x16", 2));
  // The scene may forbid it; without a sender nothing happens.
  stage.DuelRequestPending = false;
  ChatHooks().isActionForbidden = [](int action) { return action == 2; };
  note->InviteToDuel();
  ChatHooks().isActionForbidden = nullptr;
  note->PopSender = -1;
  note->InviteToDuel();
  EXPECT_EQ(hooks.sent.size(), 2u);
}

TEST_F(ChatWindowTest, ChannelButtonStepsThroughTheChannels) {
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  Tqe_DlgButton& button = *panel.ChannelButton;
  EXPECT_EQ(button.Caption, "千里传音");
  EXPECT_EQ(button.Names.size(), 8u);
  std::vector<int> seen;
  for (int i = 0; i < 7; ++i) {
    button.MouseDown(0, 0, 0);
    env.Advance(300);
    button.Paint();  // the pressed frame ends
    seen.push_back(panel.Channel());
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(qe_MenuHandler->Focus, static_cast<Tqe_GrBasic*>(panel.ChatEditor));
  button.Next();
  EXPECT_EQ(button.Caption, "传音入密");
  // The pop-up's choice goes to the panel.
  panel.SelectChannel(4);
  EXPECT_EQ(button.Caption, "组织交谈");
  // A game master has a ninth name; the alternate server three names.
  Tqe_Role role(1, "gm");
  role.GameMasterFlag = 1;
  qe_Role = &role;
  EXPECT_EQ(Tqe_DlgButton(nullptr).Names.back(), "天外飞仙");
  qe_Role = nullptr;
  Tqe_Commute comm;
  comm.UseAlternateServer = true;
  qe_Commute = &comm;
  Tqe_DlgButton table(nullptr);
  ASSERT_EQ(table.Names.size(), 3u);
  std::vector<std::string> captions;
  for (int i = 0; i < 4; ++i) {
    table.Next();
    captions.push_back(table.Caption);
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"桌频交谈", "队伍交谈", "千里传音", "桌频交谈"}));
  comm.AlternateSessionFlag = true;
  EXPECT_EQ(Tqe_DlgButton(nullptr).Names.size(), 8u);
  qe_Commute = nullptr;
  qe_ControlForm = nullptr;
}

TEST_F(ChatWindowTest, MailBirdFliesInRestsAndTakesClicksInItsArea) {
  const int fly = env.pictures.Add("yu029", 132 * 13, 158, 0x00F0);
  const int rest = env.pictures.Add("yu058", 132, 158, 0x0F00);
  const int unlit = env.pictures.Add("yu030", 132, 158, 0x000F);
  Tqe_ControlForm panel;
  qe_ControlForm = &panel;
  panel.SetLayout(2);
  Tqe_BirdButton& bird = *panel.Bird;
  bird.SetNewMail(true);
  EXPECT_EQ(bird.Picture, fly);
  for (int i = 0; i < 40; ++i) {
    env.Advance(121);
    bird.Paint();
  }
  EXPECT_EQ(bird.Frame, 12);
  EXPECT_EQ(bird.Picture, rest);
  EXPECT_EQ(env.pictures.draws.back().x, 668);
  EXPECT_EQ(env.pictures.draws.back().y, 408);
  struct Case {
    int x, y;
    bool takes;
  };
  for (const Case& c : {Case{680, 525, true}, Case{721, 547, true}, Case{679, 525, false}, Case{722, 530, false},
                        Case{700, 548, false}}) {
    qe_MenuHandler->BeginFrame();
    qe_MenuHandler->SetMousePos(c.x, c.y);
    bird.Update(*qe_MenuHandler);
    EXPECT_EQ(qe_MenuHandler->HoverWidget() == &bird, c.takes) << c.x << "," << c.y;
  }
  // A muted player gets only the notice.
  Tqe_Session stage;
  qe_Session = &stage;
  testkit::FakeSendHooks hooks;
  Tqe_MsgSender sender;
  qe_MsgSender = &sender;
  stage.SpeakPermissionFlags[1] = false;
  bird.MouseDown(0, 690, 530);
  EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"您已经被禁言了"});
  EXPECT_TRUE(hooks.sent.empty());
  stage.SpeakPermissionFlags[1] = true;
  // New mail: the mail list request.
  bird.MouseDown(0, 690, 530);
  EXPECT_EQ(hooks.sent, std::vector<std::string>{std::string(1, '\x38')});
  // No new mail: the compose window (the social feature's, here one that keeps the close notice), once; a
  // second click does nothing until it closes.
  std::function<void()> closeCompose;
  RegisterFeatureWindow(TFeatureWindow::MailCompose,
                        [&](const std::function<void()>& onClosed) { closeCompose = onClosed; });
  bird.SetNewMail(false);
  // The light goes out on the resting bird: it shows its unlit picture at its place.
  env.Advance(121);
  bird.Paint();
  EXPECT_EQ(bird.Frame, 12);
  EXPECT_EQ(bird.Picture, unlit);
  EXPECT_EQ(env.pictures.draws.back().x, 668);
  EXPECT_EQ(env.pictures.draws.back().y, 408);
  bird.MouseDown(0, 690, 530);
  EXPECT_EQ(bird.State, 3);
  ASSERT_TRUE(closeCompose);
  closeCompose();
  EXPECT_EQ(bird.State, 0);
  ClearFeatureWindows();
  qe_MsgSender = nullptr;
  qe_Session = nullptr;
  qe_ControlForm = nullptr;
}

}  // namespace
