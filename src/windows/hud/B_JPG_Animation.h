// The picture-sequence pop-up: a small window in the middle of the screen that plays a fixed sequence of
// JPEG frames (a short illustrated story) over a keyed background, then closes itself and calls back its
// opener with the last frame index. Sequence 0 has 157 frames, sequence 1 has 239.
//
// Frames are entries of "pic\smlanti.mrg" looked up by name once; each advance decodes one frame into one
// reused buffer, only the 240 x 180 area (720-byte rows). A damaged or missing entry leaves the previous
// frame on screen; the sequence goes on by time regardless.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/qe_graph.h"
#include "foundation/qe_jpeg.h"
#include "ui/qe_widget.h"

class Tqe_MrgFile;

class TB_JPGAnim : public Tqe_Form {
 public:
  static constexpr int kFrameWidth = 240;
  static constexpr int kFrameHeight = 180;
  static constexpr size_t kBufferSize = 172810;

  explicit TB_JPGAnim(uint8_t sequence);
  ~TB_JPGAnim() override;

  uint8_t Sequence = 0;
  Tqe_Mem8bit Background;
  std::vector<int32_t> Frames;  // entry indexes of the frames (-1: the archive lacks the name)
  uint8_t CurrentFrame = 0;
  uint32_t LastFrameTime = 0;
  uint32_t FrameInterval = 130;
  TIJL_JpgToBmp Decoder;
  std::vector<uint8_t> Buffer;
  Tqe_PlainPic FramePicture{kFrameWidth, kFrameHeight};
  // Called with the last frame index when the sequence ends (set by the opener after opening).
  // Set by the opener (windows/hud/qe_ctrl_dispatch.cpp).
  std::function<void(int lastIndex)> OnEnd;

  // Creates, registers and shows the pop-up when none exists; then focuses `current` and makes the window
  // manager modal with it (current is the global's value before the call: none for a fresh pop-up).
  static void Open(TB_JPGAnim* current, uint8_t sequence);
  // Ends the modal state, queues the pop-up to be freed and clears the global.
  static void Close();

  // The frame names of a sequence (frame 1 first), by edition.
  static std::vector<std::string> FrameNames(uint8_t sequence, bool simplified);
  // The interval that holds from frame index `index` on (0 when the index changes nothing).
  static uint32_t IntervalFrom(uint8_t sequence, int index);

  // Moves to the next frame when the current one has stayed its interval; ends the sequence after the last.
  void Advance();
  // Decodes frame index i into FramePicture; false (the picture unchanged) when the entry is missing or
  // damaged.
  bool DecodeFrame(int index);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

 private:
  std::unique_ptr<Tqe_MrgFile> frameArchive_;
};

extern TB_JPGAnim* qe_JPGAnim;
