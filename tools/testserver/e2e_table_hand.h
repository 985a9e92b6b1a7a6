// The table games' cases play with the person hand (e2e_person_hand.h): once UsePersonHand is called, every
// pointer move and click of the fixture (a dialog's row, a table's button, a card, a tile, a board point, a
// betting area) glides there at a hand's speed, a click lands a few pixels off its aim, and the player takes his
// reaction time (0.2 to 0.4 s) before he acts on what the click brought. Keys and typed text stay the fixture's
// (at a person's pace with PlayAtPersonsPace).
#pragma once

#include <cstdint>
#include <memory>

#include "e2e_person_hand.h"
#include "platform/input.h"

namespace e2e {

template <class Base>
class PersonHandTest : public Base {
 protected:
  // From now on the fixture's moves and clicks go through a hand seeded with `seed` (another seed: another
  // person).
  void UsePersonHand(uint32_t seed = 1) {
    hand_ = std::make_unique<PersonHand>(
        [this](plat::InputType t, int x, int y, plat::MouseButton b) { this->Mouse(t, x, y, b); },
        [this](int n) { this->Ticks(n); }, this->pointerX_, this->pointerY_, seed);
    this->handMove_ = [this](int x, int y) { hand_->GlideTo(x, y); };
    this->handClick_ = [this](int x, int y, plat::MouseButton b) {
      hand_->ClickAt(x, y, b);
      hand_->React();
    };
  }
  PersonHand& Hand() { return *hand_; }
  // A drag as the hand makes it (aimed press, glide with the button held, aimed release), then the reaction.
  void HandDrag(int fromX, int fromY, int toX, int toY) {
    hand_->Drag(fromX, fromY, toX, toY);
    hand_->React();
  }
  void TearDown() override {
    this->handMove_ = nullptr;
    this->handClick_ = nullptr;
    Base::TearDown();
  }

  std::unique_ptr<PersonHand> hand_;
};

}  // namespace e2e
