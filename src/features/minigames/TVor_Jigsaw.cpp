#include "features/minigames/TVor_Jigsaw.h"

#include <algorithm>

#include "core/qe_fieldfmt.h"
#include "features/minigames/TVor_Number.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"

namespace {

struct JigsawGrid {
  uint8_t count, w, h, columns, rows;
};
constexpr std::array<JigsawGrid, 3> kStageGrids{{{50, 64, 48, 5, 10}, {75, 64, 32, 5, 15}, {100, 32, 48, 10, 10}}};
constexpr std::array<JigsawGrid, 4> kVariantGrids{{{100, 32, 48, 10, 10}, {32, 80, 60, 4, 8}, {48, 40, 80, 8, 6}, {64, 40, 60, 8, 8}}};
constexpr std::array<int16_t, 4> kJigsawSeconds{300, 180, 240, 600};
constexpr std::array<const char*, 15> kAllPictures{"1Y1", "1Y2", "1Y3", "1Y4", "1Y5", "2Y1", "2Y2", "2Y3",
                                                   "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y4", "3Y5"};
constexpr std::array<const char*, 9> kSinglePictures{"2Y1", "2Y2", "2Y3", "2Y4", "2Y5", "3Y1", "3Y2", "3Y3", "3Y5"};
constexpr int32_t kBoardLeft = 34, kTrayLeft = 354, kGridTop = 4;
constexpr int16_t kJigsawPrizeItem = static_cast<int16_t>(static_cast<uint16_t>(58464));

}  // namespace

uint8_t TVor_Jigsaw::VariantOfMode(int32_t mode) {
  switch (mode) {
    case 24: return 0;
    case 34: return 2;
    case 35: return 3;
    default: return 1;
  }
}

TVor_Jigsaw::TVor_Jigsaw(uint8_t v, int32_t m) : variant(v > 3 ? 1 : v), mode(m) {
  int previous = -1;
  for (int i = 1; i <= 3; ++i) {
    const int n = variant == 0 ? static_cast<int>(kAllPictures.size()) : static_cast<int>(kSinglePictures.size());
    int index = FeatureRandom().Below(n);
    while (index == previous) index = FeatureRandom().Below(n);
    previous = index;
    const std::string name = variant == 0 ? kAllPictures[static_cast<size_t>(index)] : kSinglePictures[static_cast<size_t>(index)];
    pictureNames[static_cast<size_t>(i)] = name;
    thumbNames[static_cast<size_t>(i)] = std::string{name[0], 'S', name[2]};
  }
  stage = variant == 0 ? 1 : 3;
  LoadStage();
  secondsLeft = kJigsawSeconds[variant];
  lastTick = CurrentTimeMs;
}

void TVor_Jigsaw::LoadStage() {
  LoadJpegPicture("pic\\VorGB3.mrg", pictureNames[stage], 320, 480, picture_);
  thumbnail_.FreePixels();
  LoadArchiveSprite("pic\\VorGame4.mrg", thumbNames[stage], thumbnail_);
}

void TVor_Jigsaw::Shuffle() {
  const JigsawGrid& g = variant == 0 ? kStageGrids[static_cast<size_t>(std::clamp<int>(stage, 1, 3) - 1)] : kVariantGrids[variant];
  pieceCount = g.count;
  pieceW = g.w;
  pieceH = g.h;
  columns = g.columns;
  rows = g.rows;
  // The tray keeps the places of the earlier stage's pieces; only the new numbers go behind them.
  std::vector<bool> placed(pieceCount, false);
  for (int32_t p : trayOrder)
    if (p >= 0 && p < pieceCount) placed[static_cast<size_t>(p)] = true;
  while (static_cast<int>(trayOrder.size()) < pieceCount) {
    const int p = FeatureRandom().Below(pieceCount);
    if (placed[static_cast<size_t>(p)]) continue;
    placed[static_cast<size_t>(p)] = true;
    trayOrder.push_back(p);
  }
  BuildBoard();
}

void TVor_Jigsaw::BuildBoard() {
  pieces.assign(pieceCount, JigsawCell{});
  slots.assign(pieceCount, JigsawCell{});
  for (int i = 0; i < pieceCount; ++i) {
    const int c = i % columns, r = i / columns;
    const plat::Rect rect{c * pieceW, r * pieceH, (c + 1) * pieceW, (r + 1) * pieceH};
    pieces[static_cast<size_t>(i)] = JigsawCell{static_cast<uint8_t>(i), static_cast<uint8_t>(c), static_cast<uint8_t>(r), true, rect};
    slots[static_cast<size_t>(i)] = JigsawCell{0, 0, 0, false, rect};
  }
}

int32_t TVor_Jigsaw::CellAt(int32_t ox, int32_t oy, int32_t x, int32_t y) const {
  for (int i = 0; i < pieceCount; ++i) {
    const int c = i % columns, r = i / columns;
    if (InBox(x, y, ox + c * pieceW, oy + r * pieceH, ox + (c + 1) * pieceW, oy + (r + 1) * pieceH)) return i;
  }
  return -1;
}

void TVor_Jigsaw::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0 || lost) return;
  const int32_t p = CellAt(kTrayLeft, kGridTop, x, y);
  if (p >= 0 && p < static_cast<int32_t>(trayOrder.size()) && pieces[static_cast<size_t>(trayOrder[static_cast<size_t>(p)])].present) {
    dragFromTray = static_cast<int8_t>(p);
    return;
  }
  const int32_t j = CellAt(kBoardLeft, kGridTop, x, y);
  if (j >= 0 && slots[static_cast<size_t>(j)].present) dragFromBoard = static_cast<int8_t>(j);
}

void TVor_Jigsaw::MouseUp(int button, uint8_t, int x, int y) {
  if (button != 0 || lost) return;
  if (dragFromTray >= 0) {
    const int32_t j = CellAt(kBoardLeft, kGridTop, x, y);
    if (j >= 0 && !slots[static_cast<size_t>(j)].present) {
      JigsawCell& piece = pieces[static_cast<size_t>(trayOrder[static_cast<size_t>(dragFromTray)])];
      slots[static_cast<size_t>(j)] = piece;
      piece.id = piece.column = piece.row = 0;
      piece.present = false;
      dragFromTray = -1;
      AfterDrop();
    }
    dragFromTray = -1;
  }
  if (dragFromBoard >= 0) {
    const int32_t j = CellAt(kBoardLeft, kGridTop, x, y);
    const int8_t from = dragFromBoard;
    dragFromBoard = -1;
    if (j >= 0) {
      std::swap(slots[static_cast<size_t>(j)], slots[static_cast<size_t>(from)]);
      AfterDrop();
    }
  }
}

bool TVor_Jigsaw::Solved() const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (!slots[i].present || slots[i].id != i) return false;
  return !slots.empty();
}

void TVor_Jigsaw::AfterDrop() {
  if (!Solved()) return;
  if (stage > 2) {
    won = true;
    return;
  }
  ++stage;
  LoadStage();
  Shuffle();
  secondsLeft = 300;
}

void TVor_Jigsaw::Step() {
  const uint32_t now = CurrentTimeMs;
  if (lost) {
    if (now - lastTick > 3000) ended = true;
  } else if (won) {
    if (now - lastTick > 4000) ended = true;
  } else if (now - lastTick > 1000) {
    if (--secondsLeft <= 0) lost = true;
    lastTick = now;
  }
}

void TVor_Jigsaw::DrawPiece(int32_t x, int32_t y, const plat::Rect& src) const { DrawGamePart(x, y, picture_, src, false); }

void TVor_Jigsaw::Frame() {
  for (int p = 0; p < pieceCount && p < static_cast<int>(trayOrder.size()); ++p) {
    const JigsawCell& piece = pieces[static_cast<size_t>(trayOrder[static_cast<size_t>(p)])];
    if (!piece.present || p == dragFromTray) continue;
    DrawPiece((p % columns) * pieceW + kTrayLeft, (p / columns) * pieceH + kGridTop, piece.rect);
  }
  for (int j = 0; j < pieceCount; ++j) {
    const JigsawCell& slot = slots[static_cast<size_t>(j)];
    if (!slot.present || j == dragFromBoard) continue;
    DrawPiece((j % columns) * pieceW + kBoardLeft, (j / columns) * pieceH + kGridTop, slot.rect);
  }
  DrawGamePart(674, 272, thumbnail_, plat::Rect{0, 0, thumbnail_.Width(), thumbnail_.Height()});
  const JigsawCell* dragged = dragFromTray >= 0 ? &pieces[static_cast<size_t>(trayOrder[static_cast<size_t>(dragFromTray)])]
                              : dragFromBoard >= 0 ? &slots[static_cast<size_t>(dragFromBoard)]
                                                   : nullptr;
  if (dragged) DrawPiece(qe_SceneHosting.MouseX - pieceW / 2, qe_SceneHosting.MouseY - pieceH / 2, dragged->rect);
  if (lost) DrawGameTextLarge(684, 29, 0, 0xFFE0, 300, 20, "Loser!");
  else if (won) DrawGameTextLarge(684, 29, 0, 0xFFE0, 300, 20, "Winner!");
  else DrawGameTextLarge(694, 9, 0, 0xFFE0, 300, 20, std::to_string(secondsLeft));
  if (!ended) return;
  if (!won) {
    qe_SceneHosting.MiniGameResult = 0;
    if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
    return;
  }
  if (mode == 50) {
    const int32_t index = FindBagItemByCode(kJigsawPrizeItem);
    if (index != -1 && qe_Role) qe_Role->UseBagItem(3, index, 0);
  }
  qe_SceneHosting.MiniGameResult = 1;
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

namespace {

void JigsawLine(plat::SurfaceView& t, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint16_t colour) {
  // Horizontal or vertical, the last point left out (as the canvas draws a line to a point).
  if (y0 == y1) {
    if (y0 < t.clip.top || y0 >= t.clip.bottom) return;
    for (int32_t x = std::max(x0, t.clip.left); x < std::min(x1, t.clip.right); ++x) *t.At(x, y0) = colour;
  } else {
    if (x0 < t.clip.left || x0 >= t.clip.right) return;
    for (int32_t y = std::max(y0, t.clip.top); y < std::min(y1, t.clip.bottom); ++y) *t.At(x0, y) = colour;
  }
}

}  // namespace

void TVor_Jigsaw::DrawOverlay(plat::SurfaceView t) const {
  if (!t.Valid()) return;
  const uint16_t green = qe_IsRgb555 ? 0x0200 : 0x0400, red = qe_IsRgb555 ? 0x7C00 : 0xF800;
  for (int a = 0; a <= rows; ++a) {
    const int32_t y = a * pieceH + kGridTop;
    JigsawLine(t, kBoardLeft, y, kTrayLeft, y, green);
    JigsawLine(t, kTrayLeft, y, 674, y, red);
  }
  for (int b = 0; b <= columns; ++b) {
    JigsawLine(t, b * pieceW + kBoardLeft, 4, b * pieceW + kBoardLeft, 484, green);
    JigsawLine(t, b * pieceW + kTrayLeft, 4, b * pieceW + kTrayLeft, 484, red);
  }
}
