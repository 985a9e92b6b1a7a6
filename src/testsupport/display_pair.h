#pragma once

// The display's two back surfaces as a frame test stands them up: 800 x 600, filled with one colour, their
// draws noted as the display notes them (or not, to see the frames without the records), traded after each
// frame as the display's flip trades them.

#include <cstdint>
#include <utility>

#include "platform/surface.h"
#include "platform/surface_changes.h"

namespace testkit {

struct TDisplaySurfacePair {
  explicit TDisplaySurfacePair(bool noted = true, uint16_t colour = 0xF81F) {
    if (noted) {
      plat::NoteDrawsInto(&back);
      plat::NoteDrawsInto(&shown);
    }
    back.Fill(colour);
    shown.Fill(colour);
  }
  ~TDisplaySurfacePair() {
    plat::StopNotingDraws(&back);
    plat::StopNotingDraws(&shown);
  }
  TDisplaySurfacePair(const TDisplaySurfacePair&) = delete;
  TDisplaySurfacePair& operator=(const TDisplaySurfacePair&) = delete;

  // After a frame: the surfaces trade their pixels (a record travels with its pixels) and the new back
  // surface is drawn into whole.
  void Trade() {
    std::swap(back, shown);
    back.SetClip(plat::MakeRect(0, 0, 800, 600));
  }

  plat::Surface back{800, 600}, shown{800, 600};
};

}  // namespace testkit
