// The message body reader: every field of a body that ends early raises the range error, whatever its width
// or form, and the dispatcher turns it into one warning line naming the kind.
#include "core/qe_msgbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/qe_dispatch.h"
#include "testsupport/temp_dir.h"
#include "core/qe_session.h"
#include "testsupport/warning_log_capture.h"

namespace {

TEST(MsgBodyTest, EveryReadOfAShortBodyRaisesTheRangeErrorAndAFullOneGivesItsValue) {
  const std::string body("\x01\xFE\xFF\x03\x04\x05\x06\x07\x08", 9);
  struct Case {
    const char* what;
    size_t start;  // the read starts here
    std::function<int64_t(TMsgBody&)> read;
    bool ok;
    int64_t value;
  } cases[] = {
      {"u8", 0, [](TMsgBody& m) { return m.U8(); }, true, 1},
      {"u8 at the end", 9, [](TMsgBody& m) { return m.U8(); }, false, 0},
      {"u16", 1, [](TMsgBody& m) { return m.U16(); }, true, 0xFFFE},
      {"i16", 1, [](TMsgBody& m) { return m.I16(); }, true, -2},
      {"i8", 1, [](TMsgBody& m) { return m.I8(); }, true, -2},
      {"u16 one byte short", 8, [](TMsgBody& m) { return m.U16(); }, false, 0},
      {"u32", 5, [](TMsgBody& m) { return m.U32(); }, true, 0x08070605},
      {"i32 one byte short", 6, [](TMsgBody& m) { return m.I32(); }, false, 0},
      {"u64", 1, [](TMsgBody& m) { return static_cast<int64_t>(m.U64()); }, true, 0x080706050403FFFE},
      {"i64 one byte short", 2, [](TMsgBody& m) { return m.I64(); }, false, 0},
      {"text", 7, [](TMsgBody& m) { return static_cast<int64_t>(m.Text(2).size()); }, true, 2},
      {"text one byte short", 7, [](TMsgBody& m) { return static_cast<int64_t>(m.Text(3).size()); }, false, 0},
      {"fixed text", 6, [](TMsgBody& m) { return static_cast<int64_t>(m.FixedText(3).size()); }, true, 3},
      {"fixed text one byte short", 7, [](TMsgBody& m) { return static_cast<int64_t>(m.FixedText(3).size()); }, false, 0},
      {"u8-length text longer than the body", 1, [](TMsgBody& m) { return static_cast<int64_t>(m.Text8().size()); }, false, 0},
      {"u16-length text at the end", 8, [](TMsgBody& m) { return static_cast<int64_t>(m.Text16().size()); }, false, 0},
      {"peek", 3, [](TMsgBody& m) { return m.PeekU8() * 10 + m.U8(); }, true, 33},
      {"peek at the end", 9, [](TMsgBody& m) { return m.PeekU8(); }, false, 0},
      {"skip to the end", 0, [](TMsgBody& m) { m.Skip(9); return static_cast<int64_t>(m.Remaining()); }, true, 0},
      {"skip past the end", 4, [](TMsgBody& m) { m.Skip(6); return 0; }, false, 0},
      {"seek to the end", 0, [](TMsgBody& m) { m.Seek(9); return static_cast<int64_t>(m.Pos()); }, true, 9},
      {"seek past the end", 0, [](TMsgBody& m) { m.Seek(10); return 0; }, false, 0},
      {"a start past the end", 12, [](TMsgBody& m) { return m.U8(); }, false, 0},
      {"short string", 3, [](TMsgBody& m) { return static_cast<int64_t>(m.ShortString(4).size() * 10 + m.Pos()); }, true, 38},
      {"short string longer than its field", 3, [](TMsgBody& m) { return static_cast<int64_t>(m.ShortString(2).size() * 10 + m.Pos()); }, true, 26},
      {"short string field past the end", 3, [](TMsgBody& m) { return static_cast<int64_t>(m.ShortString(6).size()); }, false, 0},
      {"bytes", 6, [](TMsgBody& m) { uint8_t b[3] = {}; m.Bytes(b, 3); return b[0] * 100 + b[2] * 10 + static_cast<int64_t>(m.Remaining()); }, true, 680},
      {"bytes one byte short", 7, [](TMsgBody& m) { uint8_t b[3] = {}; m.Bytes(b, 3); return 0; }, false, 0},
      {"need what is left", 5, [](TMsgBody& m) { m.Need(4); return 1; }, true, 1},
      {"need more than is left", 5, [](TMsgBody& m) { m.Need(5); return 1; }, false, 0},
  };
  for (const Case& c : cases) {
    TMsgBody m(body, c.start);
    if (c.ok) {
      EXPECT_EQ(c.read(m), c.value) << c.what;
    } else {
      EXPECT_THROW(c.read(m), TNetRangeError) << c.what;
    }
  }
}

TEST(MsgBodyTest, AFixedTextEndsAtItsFirstZeroAndPassesItsWholeField) {
  const std::string body("ab\0cd\x07", 6);
  TMsgBody m(body);
  EXPECT_EQ(m.FixedText(5), "ab");
  EXPECT_EQ(m.U8(), 7);
  EXPECT_TRUE(m.AtEnd());
}

TEST(MsgBodyTest, TheDispatcherWritesAShortBodyAsOneWarningLineAndGoesOn) {
  testkit::TempDir dir;
  testkit::WarningLogInFolder log(dir.Path());
  Tqe_Session session;
  ClearDispatchHandlers();
  int done = 0;
  RegisterMessageHandler(77, [&](Tqe_Session&, uint8_t, const std::string& body) {
    TMsgBody m(body);
    m.U16();
    m.U32();
    ++done;
  });
  DispatchMessage(session, 77, std::string("\x01\x02\x03\x04\x05", 5));
  DispatchMessage(session, 77, std::string("\x01\x02\x03\x04\x05\x06", 6));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log.Count("message 77"), 1);
  EXPECT_EQ(log.Count("is short"), 1);
  ClearDispatchHandlers();
}

}  // namespace
