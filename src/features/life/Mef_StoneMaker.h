// The crystal refining furnace (`Tmef_StoneMaker`): two or three materials dragged into three slots, each
// taking only its own item codes; the start button plays five seconds of fire and smoke and then sends the
// three codes to the server, which decides the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/surface.h"
#include "ui/qe_widget.h"

class TVor_Grid;
class Tqe_Button;
class Tqe_Mem8bit;

// Whether slot 1..3 takes the item code.
bool StoneSlotAccepts(int slot, uint16_t code);
// Copies the non-zero pixels of the band of the picture to the destination with the band's corner at (x, y),
// clipped to the destination's clip rectangle.
void DrawNonZeroBand(const uint16_t* pixels, int pictureWidth, int pictureHeight, const plat::Rect& band, int x, int y,
                     plat::SurfaceView destination);

class Tmef_StoneMaker : public Tqe_Form {
 public:
  Tmef_StoneMaker();
  ~Tmef_StoneMaker() override;

  Tqe_Button* StartButton = nullptr;
  Tqe_Button* CloseButton = nullptr;
  TVor_Grid* ItemGrid = nullptr;
  std::array<TVor_Grid*, 3> Slots{};
  std::array<uint16_t, 3> Codes{}, Variants{};
  std::unique_ptr<Tqe_Mem8bit> Fire, Smoke;
  int FireFrame = 0, SmokeFrame = 0;
  uint32_t LastFrameTime = 0, StartTime = 0;

  static void Open();
  static void Close();
  // A dropped item tested for slot 1..3 (a refusal shows its notice).
  bool AcceptSlot(int slot, uint16_t code, uint16_t variant);
  // A right click takes the slot's item back to the item grid.
  void ReleaseSlot(int slot);
  void Start();
  // The animation step at `now`; sends the refining request once five seconds have passed.
  void Animate(uint32_t now);
  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

extern Tmef_StoneMaker* qe_StoneMaker;
