#include "ui/qe_editor.h"

#include <gtest/gtest.h>

#include "platform/system.h"
#include "testsupport/ui_fakes.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"

namespace {

class Editors : public ::testing::Test {
 protected:
  Editors() {
    window = new Tqe_Form();
    window->SetBounds(100, 50, 400, 300);
    qe_MenuHandler->AddWindow(window);
    env.items.names[1001] = "长剑";
    env.items.names[1002] = "Pot";
  }
  ~Editors() override { delete window; }
  Tqe_Editor* Make(int width = 200, int maxLength = 0) {
    auto* e = new Tqe_Editor(window);
    e->SetBounds(0, 0, width, 20);
    e->SetMaxLength(maxLength);
    return e;
  }
  static void Type(Tqe_Editor* e, std::string_view bytes) {
    for (char c : bytes) e->CharInput(static_cast<uint8_t>(c));
  }
  static void Key(Tqe_Editor* e, uint16_t key) { e->KeyDown(key, 0); }
  testkit::UiTestEnv env{false};
  Tqe_Form* window;
};

TEST_F(Editors, ByteLimitRefusesAPairThatDoesNotFit) {
  Tqe_Editor* e = Make(200, 10);
  Type(e, "123456789");
  Type(e, "中");
  EXPECT_EQ(e->DisplayText, "123456789");
  EXPECT_EQ(e->LeadPending, 0);
  Type(e, "x");
  EXPECT_EQ(e->DisplayText, "123456789x");
  Type(e, "y");
  EXPECT_EQ(e->DisplayLength, 10);
}

TEST_F(Editors, ControlBytesAndNulAreNeverText) {
  Tqe_Editor* e = Make();
  Type(e, std::string_view("a\0b\x01\x1f\x08\x0d", 7));
  EXPECT_EQ(e->RawText, "ab");
  // A control byte after a lead byte drops the lead; nothing half a character is stored.
  e->CharInput(0xD6);
  e->CharInput(0x00);
  e->CharInput('c');
  EXPECT_EQ(e->RawText, "abc");
  e->Editable = 0;
  Type(e, "d");
  EXPECT_EQ(e->RawText, "abc");
  // So does a Return typed after a lead: 0x0D is no trail byte, and Return acts through KeyDown.
  e->Editable = 1;
  e->CharInput(0xD6);
  e->CharInput(0x0D);
  e->CharInput('d');
  EXPECT_EQ(e->RawText, "abcd");
}

// A lead byte waiting for its trail is dropped by the editing keys, and by DEL (0x7F), which is no text:
// a letter that could be a trail byte ("q" is 0x71) then stands alone.
TEST_F(Editors, EditingKeysAndDelDropAWaitingLeadByte) {
  constexpr uint16_t kBack = 8, kDelete = 46, kLeft = 37, kRight = 39, kHome = 36, kEnd = 35;
  for (uint16_t key : {kBack, kDelete, kLeft, kRight, kHome, kEnd}) {
    Tqe_Editor* e = Make();
    Type(e, "ab");
    e->CharInput(0xB0);
    Key(e, key);
    Key(e, kEnd);
    Type(e, "q");
    EXPECT_EQ(e->RawText.find('\xB0'), std::string::npos) << key;
    EXPECT_EQ(e->RawText.back(), 'q') << key;
    EXPECT_EQ(e->LeadPending, 0) << key;
  }
  Tqe_Editor* e = Make();
  Type(e, "a\x7F" "b");
  e->CharInput(0xB0);
  e->CharInput(0x7F);
  Type(e, "q");
  EXPECT_EQ(e->RawText, "abq");
}

TEST_F(Editors, NumbersOnlyClampsToTheBounds) {
  Tqe_Editor* e = Make();
  e->SetNumbersOnly(true);
  e->MaxValue = 500;
  Type(e, "6x0");
  EXPECT_EQ(e->DisplayText, "60");
  Type(e, "9");
  EXPECT_EQ(e->DisplayText, "500");
  Type(e, "中");
  EXPECT_EQ(e->DisplayText, "500");
  e->Clear();
  e->MinValue = 100;
  Type(e, "1");
  EXPECT_EQ(e->DisplayText, "100");
}

TEST_F(Editors, DoubleByteCharactersMoveAsOneUnit) {
  Tqe_Editor* e = Make();
  Type(e, "a中b");
  EXPECT_EQ(e->Caret, 4);
  Key(e, 37);
  Key(e, 37);
  EXPECT_EQ(e->Caret, 1);
  Key(e, 39);
  EXPECT_EQ(e->Caret, 3);
  Key(e, 8);
  EXPECT_EQ(e->DisplayText, "ab");
  EXPECT_EQ(e->Caret, 1);
  Key(e, 36);
  Key(e, 46);
  EXPECT_EQ(e->DisplayText, "b");
  Key(e, 27);
  EXPECT_EQ(e->DisplayText, "");
  EXPECT_EQ(e->Caret, 0);
}

TEST_F(Editors, TypedBig5PairsAreConvertedOutsideAChineseLocale) {
  UiHooks().localeIsChinese = [] { return false; };
  Tqe_Editor* e = Make();
  e->CharInput(0xA4);
  e->CharInput(0xA4);  // Big5 of the character that GB writes D6 D0
  EXPECT_EQ(e->RawText, "中");
}

// The platform delivers typed text as GBK under every locale: Chinese comes out as typed.
TEST_F(Editors, TypedChineseStaysGbUnderEveryLocale) {
  UiHooks().localeIsChinese = nullptr;
  const uint16_t saved = UserLocale;
  for (const char* locale : {"C.UTF-8", "en_US.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"}) {
    UserLocale = plat::LocaleIdFromName(locale);
    Tqe_Editor* e = Make();
    Type(e, "你好江湖");
    EXPECT_EQ(e->RawText, "你好江湖") << locale;
  }
  UserLocale = saved;
}

// Only a GBK lead (81..FE) waits for a trail (40..7E, 80..FE); anything else drops the waiting lead.
TEST_F(Editors, HalfCharactersNeverBecomeText) {
  struct {
    std::string_view typed, text;
  } cases[] = {
      {"x\xB0 y", "x y"},
      {"a\x80" "b\xFF" "c", "abc"},
      {"\xB0\x3F" "d", "?d"},
      {"\xB0\x40\xD6\xD0", "\xB0\x40\xD6\xD0"},
      {"\x81\xFE", "\x81\xFE"},
  };
  for (const auto& c : cases) {
    Tqe_Editor* e = Make();
    Type(e, c.typed);
    EXPECT_EQ(e->RawText, c.text) << c.typed;
  }
}

TEST_F(Editors, OverwriteModeReplacesTheCharacterUnderTheCaret) {
  Tqe_Editor* e = Make(200, 4);
  Type(e, "ab中");
  Key(e, 36);
  Key(e, 45);
  Type(e, "x");
  EXPECT_EQ(e->DisplayText, "xb中");
  Key(e, 39);
  Type(e, "y");  // a pair replaced by one byte
  EXPECT_EQ(e->DisplayText, "xby");
  Key(e, 36);
  Type(e, "文");  // one byte replaced by a pair: 4 bytes fit the limit
  EXPECT_EQ(e->DisplayText, "文by");
  Type(e, "中");  // replacing "b" by a pair would make 5 bytes
  EXPECT_EQ(e->DisplayText, "文by");
}

TEST_F(Editors, ItemLinksShowNamesAndGoAsAWhole) {
  Tqe_Editor* e = Make(400);
  std::string raw = "a" + testkit::ItemLink(1001) + "b";
  e->SetText(raw);
  EXPECT_EQ(e->DisplayText, "a【长剑】b");
  EXPECT_EQ(e->LinkCount, 1);
  EXPECT_EQ(e->Caret, e->DisplayLength);
  EXPECT_EQ(e->RawCaret, 8);
  Key(e, 37);
  Key(e, 37);  // over "b", then over the whole link
  EXPECT_EQ(e->Caret, 1);
  EXPECT_EQ(e->RawCaret, 1);
  Key(e, 39);
  Key(e, 8);  // Backspace after the link removes its 6 raw bytes
  EXPECT_EQ(e->RawText, "ab");
  EXPECT_EQ(e->DisplayText, "ab");
  EXPECT_EQ(e->LinkCount, 0);
  EXPECT_EQ(e->Caret, 1);
}

TEST_F(Editors, ExpansionStopsAtTheSixthLinkAnUnknownItemOrAShortLink) {
  Tqe_Editor* e = Make(800);
  std::string six;
  for (int i = 0; i < 6; ++i) six += testkit::ItemLink(1002);
  e->SetText(six);
  EXPECT_EQ(e->LinkCount, 5);
  EXPECT_EQ(e->LinksAllowed, 0);
  EXPECT_EQ(e->DisplayText, "【Pot】【Pot】【Pot】【Pot】【Pot】" + testkit::ItemLink(1002));

  e->SetText("x" + testkit::ItemLink(999) + testkit::ItemLink(1002));
  EXPECT_EQ(e->LinkCount, 0);
  EXPECT_EQ(e->DisplayText, e->RawText);

  e->SetText(std::string("y\0\x01", 3));
  EXPECT_EQ(e->DisplayText, e->RawText);
  EXPECT_EQ(e->LinkCount, 0);
}

TEST_F(Editors, InsertItemLinkAndTheLinkData) {
  Tqe_Editor* e = Make(800, 40);
  Type(e, "hi");
  for (int i = 0; i < 5; ++i) Tqe_Editor::InsertItemLink(e, testkit::ItemLink(1002, 7, 3));
  EXPECT_EQ(e->LinkCount, 5);
  EXPECT_EQ(e->Caret, e->DisplayLength);
  std::string data;
  AppendItemLinkData(*e, data);
  ASSERT_EQ(data.size(), 26u);
  EXPECT_EQ(data[0], 5);
  EXPECT_EQ(data.substr(1, 5), testkit::ItemLink(1002, 7, 3).substr(1));
  Tqe_Editor::InsertItemLink(e, testkit::ItemLink(1002));  // a sixth is refused
  EXPECT_EQ(e->LinkCount, 5);
  EXPECT_EQ(e->LinksAllowed, 0);

  Tqe_Editor* f = Make(800, 10);
  AppendItemLinkData(*f, data);
  EXPECT_EQ(data, std::string(1, '\0'));
  Type(f, "abcde");
  Tqe_Editor::InsertItemLink(f, testkit::ItemLink(1002));  // 5 + 6 passes the limit
  EXPECT_EQ(f->RawText, "abcde");
  EXPECT_EQ(f->LinksAllowed, 0);
  Key(f, 36);
  Type(f, "");
  f->SetMaxLength(0);
  Tqe_Editor::InsertItemLink(f, testkit::ItemLink(1002));  // inserted at the caret, the caret moves past it
  EXPECT_EQ(f->DisplayText, "【Pot】abcde");
  EXPECT_EQ(f->Caret, 7);
  Tqe_Editor::InsertItemLink(f, "not a link");
  EXPECT_EQ(f->LinkCount, 1);
}

TEST_F(Editors, ScrollingShowsTheCaretAndNeverCutsAPair) {
  Tqe_Editor* e = Make(86);  // (86 - 6) / 8 = 10 cells
  ASSERT_EQ(e->VisibleChars, 10);
  e->SetFocused(true);
  e->SetVisible(true);
  Type(e, "abcdefgh中文xyz");
  EXPECT_LE(e->Column, 10);
  env.text.calls.clear();
  e->Paint();
  ASSERT_FALSE(env.text.calls.empty());
  std::string shown = env.text.calls[0].text;
  EXPECT_EQ(shown.size() <= 10, true);
  EXPECT_EQ(shown.substr(shown.size() - 3), "xyz");
  // Every visible cut lies between characters: walk the shown text as the editor does.
  Key(e, 36);
  for (int i = 0; i < 14; ++i) {
    Key(e, 39);
    env.text.calls.clear();
    e->Paint();
    const std::string& s = env.text.calls[0].text;
    size_t start = e->DisplayText.find(s);
    ASSERT_NE(start, std::string::npos);
    EXPECT_TRUE(e->IsCharBoundary(static_cast<int>(start)) || start == 0) << i;
    EXPECT_TRUE(e->IsCharBoundary(static_cast<int>(start + s.size()))) << i;
  }
}

TEST_F(Editors, RightAlignedTextEndsAtTheRightEdge) {
  Tqe_Editor* e = Make(86);
  e->SetAlignment(2);
  e->Relayout();
  e->SetVisible(true);
  Type(e, "123");
  env.text.calls.clear();
  e->Paint();
  ASSERT_EQ(env.text.calls.size(), 1u);
  EXPECT_EQ(env.text.calls[0].text, "123");
  EXPECT_EQ(env.text.calls[0].x + 3 * 8, 100 + e->TextX);
  EXPECT_EQ(env.back.GetPixel(100 + e->TextX - 2, 50 + e->TextY + 5), 0xFFFF);
}

TEST_F(Editors, CaretBlinksAndLinksAreDrawnInYellow) {
  int caret = env.pictures.Add("crt", 1, 15, 0x0F0F);
  Tqe_Editor* e = Make(400);
  e->CaretPicture = caret;
  e->SetText(testkit::ItemLink(1002) + "z");
  e->SetFocused(true);
  env.Advance(251);
  e->Paint();
  EXPECT_EQ(e->CaretOn, 1);
  int cx = 100 + e->TextX + e->Column * 8;
  EXPECT_EQ(env.back.GetPixel(cx, 50 + e->TextY + 3), 0x0F0F);
  const auto& calls = env.text.calls;
  bool yellowLink = false;
  for (const auto& c : calls) yellowLink |= c.text == "【Pot】" && c.fore == 0xFFE0;
  EXPECT_TRUE(yellowLink);
}

TEST_F(Editors, PasswordEditorMasksEveryByte) {
  auto* p = new Tqe_PasswdEditor(window);
  p->SetBounds(0, 0, 140, 26);
  Type(p, "ab中");
  p->Paint();
  ASSERT_FALSE(env.text.calls.empty());
  EXPECT_EQ(env.text.calls[0].text, "****");
}

TEST_F(Editors, PlainEditorKeepsRawBytesAndOnlyEditingKeys) {
  auto* d = new TDorn_Editor(window);
  d->SetBounds(0, 0, 200, 20);
  int tabs = 0, enters = 0;
  d->OnTab = [&](uint16_t&, uint8_t) { ++tabs; };
  d->OnEnter = [&](uint16_t&, uint8_t) { ++enters; };
  d->SetText("a" + testkit::ItemLink(1002));
  EXPECT_EQ(d->DisplayText, d->RawText);
  uint16_t k = 9;
  d->KeyDown(k, 0);
  k = 13;
  d->KeyDown(k, 0);
  EXPECT_EQ(tabs, 0);
  EXPECT_EQ(enters, 1);
  k = 27;
  d->KeyDown(k, 0);
  EXPECT_EQ(d->RawText, "");
}

// Random typing and caret keys: the caret column stays inside the window, and the caret lies in the shown part.
TEST_F(Editors, CaretColumnStaysInsideTheWindow) {
  for (int alignment : {0, 2}) {
    Tqe_Editor* e = Make(86);  // 10 cells
    e->SetAlignment(alignment);
    e->Relayout();
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const uint16_t keys[] = {8, 35, 36, 37, 39, 46};
    for (int step = 0; step < 600; ++step) {
      uint32_t r = next() % 10;
      int op = 0;
      int before[3] = {e->Caret, e->Column, e->DisplayLength};
      if (r < 4) {
        e->CharInput(static_cast<uint8_t>('a' + next() % 26));
        op = 1;
      } else if (r < 6) {
        Type(e, "中");
        op = 2;
      } else {
        op = keys[next() % 6];
        Key(e, static_cast<uint16_t>(op));
      }
      if (e->DisplayLength > 40) Key(e, 36), Key(e, 46), Key(e, 46);
      ASSERT_GE(e->Column, 0) << alignment << " step " << step;
      ASSERT_LE(e->Column, e->VisibleChars) << alignment << " step " << step;
      // What is drawn starts and ends between characters.
      env.text.calls.clear();
      e->Paint();
      if (!env.text.calls.empty()) {
        const std::string& shown = env.text.calls[0].text;
        int s0 = e->Caret - e->Column;
        size_t at = e->DisplayText.find(shown, static_cast<size_t>(std::max(0, s0)));
        ASSERT_NE(at, std::string::npos) << alignment << " step " << step << " op " << op;
        ASSERT_TRUE(at == 0 || e->IsCharBoundary(static_cast<int>(at))) << alignment << " step " << step;
        ASSERT_TRUE(e->IsCharBoundary(static_cast<int>(at + shown.size()))) << alignment << " step " << step;
        ASSERT_LE(static_cast<int>(shown.size()), e->VisibleChars);
      }
      (void)before;
    }
  }
}

}  // namespace
