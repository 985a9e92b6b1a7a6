// The pictures that the drawing of every man shares, owned by the man manager: loaded once when the world is
// set up (a missing archive or entry leaves its picture empty; drawing an empty picture draws nothing), the
// rarely used ones on first use.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "foundation/qe_graph.h"

struct TFlashSheet {
  Tqe_Mem8bit Picture;
  uint8_t FrameCount = 0;
  uint8_t Layout = 0;  // 1: frames side by side in one row, otherwise one above the other
  int32_t FrameWidth = 0, FrameHeight = 0;
  int32_t FrameInterval = 0;
};

struct TManPictures {
  Tqe_Mem8bit KingPicture, KingsPicture;
  std::array<Tqe_Mem8bit, 6> TenthPictures;
  std::array<Tqe_Mem8bit, 7> MarkerPictures;  // [1..6] on first use
  bool MarkersLoaded = false;
  std::array<Tqe_Mem8bit, 2> HeartPictures;  // on first use
  Tqe_Mem8bit MarkPicture;                   // on first use
  bool HeartAndMarkLoaded = false;
  std::array<Tqe_Mem8bit, 7> GodPictures;    // [1..6]
  std::array<TFlashSheet, 8> FlashSheets;    // [1..7]
  std::array<Tqe_Mem8bit, 25> FlashPictures;  // [1..24]
  Tqe_Mem8bit KungFuPicture076;
  std::array<Tqe_Mem8bit, 4> KungFuPictures;
  Tqe_PlainPic LeapTile;  // 16 x 16 pixels of colour value 520

  // Loads the pictures that are loaded at once.
  void Load();
  // The marker pictures [1..6], and the heart and mark pictures, on first use.
  void LoadMarkers();
  void LoadHeartAndMark();
};

// Reads a paletted entry of an archive into a picture; a missing archive or entry leaves it empty. With
// `key` the picture's key colour is switched on with colour 0.
void LoadManPicture(std::string_view archive, std::string_view entry, Tqe_Mem8bit& picture, bool key);
