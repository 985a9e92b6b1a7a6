// The second set of scene mini-games (river crossing, assassin run, quick-blade duel, clay-doll hunt,
// inner-force keeping, odd-or-even dice, fly swatting, fire toad) and what they share: archives opened
// without failing on a damaged file, JPEG backgrounds of any size, keyed sprites, the texts in the two
// fonts, the end messages of the table-style games and a stopwatch on the game clock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "features/minigames/qe_game_hud.h"
#include "foundation/qe_graph.h"
#include "platform/surface.h"

class Tqe_MrgFile;
class TMiniGameRegistry;

// Gives the eight games their scene modes (15, 21, 23, 27, 28, 29, 30 and 61, 31).
void RegisterSceneGamesB(TMiniGameRegistry& registry);

namespace scenegames_b {

// An archive of the games; a missing or damaged file answers as an empty archive (with a warning line).
class TGameArchive {
 public:
  explicit TGameArchive(std::string_view fileName);
  ~TGameArchive();
  // A paletted sprite, black transparent; a missing entry leaves the picture empty.
  void Sprite(std::string_view entry, Tqe_Mem8bit& picture);
  // A JPEG entry decoded into a width x height picture (a smaller picture fills its top left, the rest
  // stays black; a missing or damaged entry leaves the picture black).
  void Jpeg(std::string_view entry, int32_t width, int32_t height, Tqe_PlainPic& picture);

 private:
  std::unique_ptr<Tqe_MrgFile> mrg_;
};

// Draws a picture, or a rectangle of it, into the scene picture (nothing when either is empty).
void Draw(int32_t x, int32_t y, const Tqe_MemSur& picture, bool useKey = true);
void DrawPart(int32_t x, int32_t y, const Tqe_MemSur& picture, const plat::Rect& src, bool useKey = true);
// A window picture of the picture cache by its name, keyed.
void DrawWindowPicture(std::string_view name, int32_t x, int32_t y);
// The 16-pixel and the 24-pixel font into the scene picture: only the glyphs (transparent), or each glyph's
// cell filled with the back colour first.
void Text(int32_t x, int32_t y, std::string_view text, int32_t fore, int32_t wrap, int32_t lineHeight = 30,
          uint8_t style = 1, int32_t back = 0);
void LargeText(int32_t x, int32_t y, std::string_view text, int32_t fore, int32_t wrap, int32_t lineHeight = 30,
               uint8_t style = 1, int32_t back = 0, bool transparent = true);

// The end of a table-style game: 98 BE [table number, 3], 98 16 [5, 0], then the scene leaves the game
// (which frees it: the caller returns at once).
void SendEndMessagesAndLeave();
// The scene leaves the game (frees it: the caller returns at once).
void LeaveGame();

// A stopwatch on the game clock: Start marks when idle (a running watch keeps its mark); Expired answers
// whether the interval has passed since the mark and then makes the watch idle.
class TGameWatch {
 public:
  TGameWatch();
  void Start();
  bool Expired(uint32_t interval);
  bool Running() const { return !idle_; }
  // A new mark now, running or not.
  void Restart();
  uint32_t Elapsed() const;

 private:
  uint32_t mark_ = 0;
  bool idle_ = true;
};

inline bool Inside(const plat::Rect& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace scenegames_b
