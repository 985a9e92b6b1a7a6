// The record of changes of a surface whose draws are noted: every drawing routine marks where it wrote,
// whatever view or pointer it was handed; putting back copies exactly the state over what changed; raw
// access ends the record; a record travels with its pixels when two surfaces trade them.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/blit_inside.h"
#include "platform/surface.h"
#include "platform/surface_changes.h"
#include "platform/surface_cover.h"

namespace {

std::vector<uint16_t> Numbered(int w, int h, uint16_t seed) {
  std::vector<uint16_t> v(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<uint16_t>(i * 31 + seed);
  return v;
}

// A listed surface holding a known state, with its record started.
struct NotedSurface {
  NotedSurface(int w, int h) : surface(w, h), state(Numbered(w, h, 5)) {
    plat::NoteDrawsInto(&surface);
    std::copy(state.begin(), state.end(), surface.Pixels());
    name = plat::NewPixelState();
    surface.Changes().Start(name, w, h);
  }
  ~NotedSurface() { plat::StopNotingDraws(&surface); }
  const uint16_t* Now() const { return std::as_const(surface).Pixels(); }
  plat::Surface surface;
  std::vector<uint16_t> state;
  uint64_t name = 0;
};

TEST(SurfaceChanges, EveryDrawingRoutineMarksWhereItWroteAndPuttingBackRestoresTheState) {
  plat::Surface src(40, 30);
  const std::vector<uint16_t> srcPixels = Numbered(40, 30, 900);
  std::copy(srcPixels.begin(), srcPixels.end(), src.Pixels());
  struct Case {
    const char* what;
    void (*draw)(plat::Surface& dst, const plat::Surface& src);
  };
  const Case cases[] = {
      {"a fill", [](plat::Surface& d, const plat::Surface&) { plat::FillRect(d.View(), plat::MakeRect(70, 50, 40, 9), 7); }},
      {"an uncovered fill",
       [](plat::Surface& d, const plat::Surface&) {
         const plat::Rect cover = plat::MakeRect(0, 0, 100, 100);
         plat::FillUncovered(d.View(), plat::MakeRect(0, 0, 130, 90), 9, std::span<const plat::Rect>(&cover, 1));
       }},
      {"a blit cut at the edge", [](plat::Surface& d, const plat::Surface& s) { s.DrawTo(d.View(), 100, -7, true); }},
      {"a blit inside", [](plat::Surface& d, const plat::Surface& s) { plat::BlitInside(d.View(), 3, 4, s.View(), 0, 0, 9, 17, false, 0); }},
      {"a stretch", [](plat::Surface& d, const plat::Surface& s) { s.StretchTo(d.View(), plat::MakeRect(20, 20, 77, 13), plat::MakeRect(0, 0, 40, 30), false); }},
      {"a run of pixels over rows", [](plat::Surface& d, const plat::Surface&) { plat::FillPixels(d.View().At(100, 10), 70, 3); }},
      {"a copied run", [](plat::Surface& d, const plat::Surface& s) { plat::CopyPixels(d.View().At(0, 99), std::as_const(s).Pixels(), 33); }},
      {"a pixel and a fill of the surface's own", [](plat::Surface& d, const plat::Surface&) { d.SetPixel(129, 0, 1); d.FillRect(plat::MakeRect(60, 60, 3, 3), 2); }},
      {"a hand-written loop that notes itself",
       [](plat::Surface& d, const plat::Surface&) {
         const plat::SurfaceView v = d.View();
         for (int y = 40; y < 45; ++y) *v.At(y, y) = 0;
         plat::NoteDrawn(v, plat::Rect{40, 40, 45, 45});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NotedSurface n(130, 100);
    c.draw(n.surface, src);
    const plat::ChangeRecord& record = n.surface.Changes();
    ASSERT_TRUE(record.Holds(n.name));
    int changed = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 130; ++x) {
        if (n.Now()[y * 130 + x] == n.state[static_cast<size_t>(y * 130 + x)]) continue;
        ++changed;
        EXPECT_TRUE(record.Changed(x, y)) << x << "," << y;
      }
    EXPECT_GT(changed, 0);
    EXPECT_FALSE(record.Changed(128, 98)) << "a tile nothing drew into";
    EXPECT_FALSE(n.surface.Changes().PutBack(plat::NewPixelState(), n.surface.View().pixels, 260, n.state.data(), 260));
    ASSERT_TRUE(n.surface.Changes().PutBack(n.name, n.surface.View().pixels, 260, n.state.data(), 260));
    EXPECT_TRUE(std::equal(n.state.begin(), n.state.end(), n.Now()));
    EXPECT_TRUE(n.surface.Changes().Holds(n.name));
    EXPECT_FALSE(n.surface.Changes().AnyChange());
  }
}

TEST(SurfaceChanges, RawAccessEndsTheRecordAndUnlistedSurfacesNoteNothing) {
  struct End {
    const char* what;
    void (*access)(plat::Surface& s);
  };
  const End ends[] = {
      {"the writable pixels", [](plat::Surface& s) { s.Pixels()[3] = 0; }},
      {"a lock", [](plat::Surface& s) { s.Lock(); s.Unlock(); }},
      {"a new size", [](plat::Surface& s) { s.SetSize(64, 64); }},
      {"a draw with rows of another pitch",
       [](plat::Surface& s) { plat::NoteDrawn(s.View().At(2, 2), 2 * 50, 4, 4); }},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.what);
    NotedSurface n(64, 64);
    e.access(n.surface);
    EXPECT_FALSE(n.surface.Changes().Holds(n.name));
  }
  // Reading keeps the record; a surface not listed sees draws through views only in its own methods.
  NotedSurface n(64, 64);
  const plat::Surface& reader = n.surface;
  EXPECT_NE(reader.Pixels(), nullptr);
  EXPECT_EQ(reader.GetPixel(1, 1), n.state[65]);
  EXPECT_TRUE(n.surface.Changes().Holds(n.name));
  EXPECT_FALSE(n.surface.Changes().AnyChange());
  plat::Surface unlisted(64, 64);
  const uint64_t name = plat::NewPixelState();
  unlisted.Changes().Start(name, 64, 64);
  plat::FillRect(unlisted.View(), plat::MakeRect(0, 0, 8, 8), 1);
  EXPECT_FALSE(unlisted.Changes().AnyChange());
  EXPECT_FALSE(plat::DrawsNoted(unlisted));
  EXPECT_TRUE(plat::DrawsNoted(n.surface));
}

TEST(SurfaceChanges, ARecordTravelsWithItsPixelsWhenTwoSurfacesTradeThem) {
  NotedSurface a(80, 48), b(80, 48);
  plat::FillRect(a.surface.View(), plat::MakeRect(0, 0, 10, 10), 1);
  std::swap(a.surface, b.surface);
  // The pixels drawn into now sit in b's surface object, and so does their record; draws into the pixels that
  // came over to a are noted in a's.
  EXPECT_TRUE(b.surface.Changes().Changed(5, 5));
  EXPECT_FALSE(a.surface.Changes().Changed(5, 5));
  plat::FillRect(a.surface.View(), plat::MakeRect(70, 40, 10, 8), 2);
  EXPECT_TRUE(a.surface.Changes().Changed(75, 45));
  EXPECT_FALSE(b.surface.Changes().Changed(75, 45));
  ASSERT_TRUE(b.surface.Changes().PutBack(a.name, b.surface.View().pixels, 160, a.state.data(), 160));
  EXPECT_TRUE(std::equal(a.state.begin(), a.state.end(), std::as_const(b.surface).Pixels()));
}

// Draws are looked up only while the record of a listed surface goes on: whatever the order in which records
// start and end, surfaces are listed and unlisted, or trade their pixels, a record that goes on in a listed
// surface sees every draw into it.
TEST(SurfaceChanges, ARecordGoingOnInAListedSurfaceSeesDrawsWhateverStartedOrEndedBefore) {
  struct Case {
    const char* what;
    // Leaves `into` listed with its record of `name` going on.
    void (*setUp)(plat::Surface& into, plat::Surface& other, uint64_t name);
  };
  const Case cases[] = {
      {"the other listed surface's record ended",
       [](plat::Surface& into, plat::Surface& other, uint64_t name) {
         plat::NoteDrawsInto(&other);
         plat::NoteDrawsInto(&into);
         other.Changes().Start(plat::NewPixelState(), 64, 64);
         into.Changes().Start(name, 64, 64);
         other.Pixels()[0] = 1;
       }},
      {"the other recording surface is no longer listed",
       [](plat::Surface& into, plat::Surface& other, uint64_t name) {
         plat::NoteDrawsInto(&into);
         plat::NoteDrawsInto(&other);
         into.Changes().Start(name, 64, 64);
         other.Changes().Start(plat::NewPixelState(), 64, 64);
         plat::StopNotingDraws(&other);
       }},
      {"listed after its record started",
       [](plat::Surface& into, plat::Surface&, uint64_t name) {
         into.Changes().Start(name, 64, 64);
         plat::NoteDrawsInto(&into);
       }},
      {"started again after its record ended",
       [](plat::Surface& into, plat::Surface&, uint64_t name) {
         plat::NoteDrawsInto(&into);
         into.Changes().Start(plat::NewPixelState(), 64, 64);
         into.Lock();
         into.Unlock();
         into.Changes().Start(name, 64, 64);
       }},
      {"its record came with the pixels of a surface that is not listed",
       [](plat::Surface& into, plat::Surface& other, uint64_t name) {
         plat::NoteDrawsInto(&into);
         other.Changes().Start(name, 64, 64);
         std::swap(into, other);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::Surface into(64, 64), other(64, 64);
    const uint64_t name = plat::NewPixelState();
    c.setUp(into, other, name);
    ASSERT_TRUE(plat::DrawsNoted(into));
    ASSERT_TRUE(into.Changes().Holds(name));
    plat::FillRect(into.View(), plat::MakeRect(20, 20, 8, 8), 7);
    plat::FillPixels(into.View().At(0, 50), 3, 7);
    EXPECT_TRUE(into.Changes().Changed(21, 21));
    EXPECT_TRUE(into.Changes().Changed(2, 50));
    EXPECT_FALSE(into.Changes().Changed(60, 60));
    plat::StopNotingDraws(&into);
    plat::StopNotingDraws(&other);
  }
}

// Putting back copies every run of marked tiles, also runs that cross a word of the tile grid (a picture over
// 1,024 pixels wide) and runs that end at the last, narrower column.
TEST(SurfaceChanges, PuttingBackRestoresRunsAcrossTheWordsOfAWidePicture) {
  const plat::Rect draws[] = {plat::MakeRect(1000, 3, 60, 5), plat::MakeRect(2030, 40, 30, 9),
                              plat::MakeRect(0, 20, 2053, 2), plat::MakeRect(16 * 63, 30, 1, 1),
                              plat::MakeRect(16 * 64, 33, 1, 1)};
  for (const plat::Rect& r : draws) {
    SCOPED_TRACE(r.left);
    NotedSurface n(2053, 50);
    plat::FillRect(n.surface.View(), r, 1);
    plat::FillRect(n.surface.View(), plat::MakeRect(500, 45, 3, 3), 2);
    ASSERT_TRUE(n.surface.Changes().PutBack(n.name, n.surface.View().pixels, 2053 * 2, n.state.data(), 2053 * 2));
    EXPECT_TRUE(std::equal(n.state.begin(), n.state.end(), n.Now()));
    EXPECT_FALSE(n.surface.Changes().AnyChange());
  }
}

// Whether anything was drawn into a rectangle since the start: only a marked tile under the rectangle's part
// inside the picture counts, in every word of a wide picture's rows; while no record goes on, anything may
// have changed.
TEST(SurfaceChanges, ARectangleCountsAsChangedOnlyOverAMarkedTile) {
  NotedSurface n(2053, 50);
  plat::FillRect(n.surface.View(), plat::MakeRect(16 * 64 + 3, 20, 2, 2), 1);  // the tile (64, 1)
  plat::FillRect(n.surface.View(), plat::MakeRect(2050, 49, 3, 1), 1);         // the last tile (128, 3)
  struct Case {
    plat::Rect r;
    bool changed;
  };
  const Case cases[] = {
      {plat::MakeRect(1000, 16, 30, 5), true},   {plat::MakeRect(0, 0, 1024, 50), false},
      {plat::MakeRect(1040, 0, 1000, 50), false}, {plat::MakeRect(0, 0, 2053, 16), false},
      {plat::MakeRect(0, 31, 2053, 2), true},    {plat::MakeRect(16 * 64 + 15, 31, 1, 1), true},
      {plat::MakeRect(16 * 63, 0, 16, 50), false}, {plat::MakeRect(2040, 40, 400, 400), true},
      {plat::MakeRect(-300, -20, 200, 300), false}, {plat::MakeRect(900, -100, 300, 110), false},
      {plat::MakeRect(3000, 0, 50, 50), false},  {plat::MakeRect(1030, 20, 0, 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r.left << "," << c.r.top << " " << c.r.Width() << "x" << c.r.Height());
    EXPECT_EQ(n.surface.Changes().ChangedIn(c.r), c.changed);
  }
  n.surface.Changes().End();
  EXPECT_TRUE(n.surface.Changes().ChangedIn(plat::MakeRect(0, 0, 10, 10)));
}

}  // namespace
