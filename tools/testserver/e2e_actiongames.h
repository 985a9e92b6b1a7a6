// The action games on the sample data, played as a person plays them: the account's entry brings its game
// (24 05 02 and the busy notice); the pointer is a person's hand (e2e_person_hand.h: a hand's speed, a few
// pixels off its aim, 0.2 to 0.4 s to act on what it sees); what the game ends with is read off the screen
// while it stands, then the end of the busy notice and the report of the outcome's branch follow, the town
// comes back with the host's word, and once it has been read the game offered again is played a second time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "e2e_person_hand.h"
#include "e2e_sample_fixture.h"
#include "e2e_text_probe.h"

namespace e2e {

class ActionGameTest : public SampleGameTest {
 protected:
  // The host's words after an action game (the sample town's texts 142 and 143).
  static constexpr const char* kWonWord = "好身手！这一关难不倒你。";
  static constexpr const char* kLostWord = "差了一点，再来一回吧！";

  // Whether the frame's pixel is near the 8-bit colour (the backgrounds are JPEGs).
  bool ActNear(int x, int y, int r, int g, int b) const {
    const uint16_t p = FramePixel(x, y);
    return std::abs(((p >> 11) << 3) - r) < 24 && std::abs((((p >> 5) & 63) << 2) - g) < 24 && std::abs(((p & 31) << 3) - b) < 24;
  }
  size_t Count(const std::string& message) const {
    size_t n = 0;
    for (const std::string& m : server_->Seen()) n += m == message;
    return n;
  }
  // The games started so far (24 05 02).
  size_t Starts() const { return Count(std::string("\x24\x05\x02", 3)); }
  // The reports of the outcome's branches so far: the success event 151 (kind 0x6B, the event number at byte
  // 11) and the failure branch's first effect 153 (kind 0x6F, the effect number at its end).
  size_t SuccessReports() const {
    size_t n = 0;
    for (const std::string& m : Seen(0x6B)) n += m.size() >= 13 && m.substr(11, 2) == std::string("\x97\x00", 2);
    return n;
  }
  size_t FailureReports() const {
    size_t n = 0;
    for (const std::string& m : Seen(0x6F)) n += m.size() >= 12 && m.compare(m.size() - 2, 2, std::string("\x99\x00", 2)) == 0;
    return n;
  }

  // The player's hand, from where the pointer rests (a seed of the case's own makes another person).
  PersonHand& Hand() {
    if (!hand_)
      hand_ = std::make_unique<PersonHand>([this](plat::InputType t, int x, int y, plat::MouseButton b) { Mouse(t, x, y, b); },
                                           [this](int n) {
                                             Ticks(n);
                                             handTicks_ += n;
                                           },
                                           pointerX_, pointerY_, handSeed_);
    return *hand_;
  }
  // The ticks the hand has spent so far (gliding, resting, pressing, reacting).
  int HandTicks() const { return handTicks_; }
  void UseSeed(uint32_t seed) {
    handSeed_ = seed;
    if (hand_) hand_->Reseed(seed);
  }

  void EnterActGame(const std::string& account) {
    ASSERT_TRUE(EnterGame(account));
    ASSERT_TRUE(RunUntil([&] { return Starts() > 0 && ServerSaw(std::string("\x8A\x0F", 2)); }, 400)) << account << "'s game";
    MarkRound();
  }
  // The game of this round has ended (the busy notice's end).
  bool ActEnded() const { return Count(std::string("\x8A\x13", 2)) > endsAtStart_; }
  bool Ended() const { return ActEnded(); }
  void ExpectEnd(bool won) {
    ASSERT_TRUE(RunUntil([&] { return ActEnded(); }, 600)) << "the game's end";
    ASSERT_TRUE(RunUntil([&] { return won ? SuccessReports() > successAtStart_ : FailureReports() > failuresAtStart_; }))
        << (won ? "the success branch" : "the failure branch");
    EXPECT_EQ(won ? FailureReports() : SuccessReports(), won ? failuresAtStart_ : successAtStart_) << "one outcome";
  }
  // The outcome shows, and still shows 2.5 s later, before the game ends: the player has read it.
  void ExpectOutcomeStands(const std::function<bool()>& shown, const char* what, int within = 200) {
    ASSERT_TRUE(RunUntil(shown, within)) << what;
    for (int t = 0; t < 125; ++t) {
      Tick();
      ASSERT_FALSE(ActEnded()) << what << " stood only " << t << " ticks";
    }
    EXPECT_TRUE(shown()) << what << " still there";
  }
  bool WordShown(bool won) const {
    int x = 0, y = 0;
    return ScreenText::FindAnyColour(Frame(), won ? kWonWord : kLostWord, x, y);
  }
  // After the game's end: the town comes back with the host's word for that outcome, which the player leaves
  // unread for 17 s (past the server's offer 8 s after the end, and past a second offer 8 s after that one were
  // the server to send one): no game starts while it stands, and the game ended once.
  void ExpectTheWordAndNoRestart(bool won) {
    const size_t starts = Starts();
    ASSERT_TRUE(RunUntil([&] { return WordShown(won); }, 300)) << "the host's word " << (won ? kWonWord : kLostWord);
    for (int t = 0; t < 850; ++t) {
      Tick();
      ASSERT_EQ(Starts(), starts) << "a game started again " << t << " ticks after the word showed";
    }
    EXPECT_TRUE(WordShown(won)) << "the word stands until it is read";
    Glide(150, 470);  // the pointer off the talk window, where it lies over no arrow
    Ticks(2);
    PictureCaption::Box upper, lower;
    const bool npcArrow = PictureCaption::FindInRect(Frame(), U"▶", 100, 100, 691, 340, upper);
    const bool playerArrow = PictureCaption::FindInRect(Frame(), U"▶", 100, 340, 691, 439, lower);
    EXPECT_NE(npcArrow, playerArrow) << "one arrow beside the word";
    EXPECT_EQ(Count(std::string("\x8A\x13", 2)), endsAtStart_ + 1) << "the game ended once";
  }
  // The word read (its ▶): the game the server offered again starts, once.
  void ReadTheWordAndStartAgain() {
    const size_t starts = Starts();
    ASSERT_TRUE(PressTalkArrow(50)) << "the word's arrow";
    // The next round is played by another hand, from where this click left the pointer.
    hand_.reset();
    ++handSeed_;
    ASSERT_TRUE(RunUntil([&] { return Starts() == starts + 1; }, 600)) << "offered again";
    MarkRound();
  }
  // Both of the above: the second round's game runs.
  void SecondRound(bool won) {
    ASSERT_NO_FATAL_FAILURE(ExpectTheWordAndNoRestart(won));
    ASSERT_NO_FATAL_FAILURE(ReadTheWordAndStartAgain());
  }

  // The hand glides to (x, y) exactly (a move whose end needs no aim).
  void Glide(int x, int y) { Hand().GlideTo(x, y); }
  // One hand's step toward (x, y) and a tick (a tick of rest when it is there).
  void GlideStep(int x, int y, int step = PersonHand::kStep) {
    PersonHand& hand = Hand();
    const int dx = x - hand.X(), dy = y - hand.Y();
    const double d = std::hypot(dx, dy);
    step = std::min(step, PersonHand::kStep);
    if (d < 0.5) {
      hand.Wait(1);
    } else if (d <= step) {
      hand.GlideTo(x, y);
    } else {
      hand.GlideTo(hand.X() + static_cast<int>(std::lround(dx * step / d)), hand.Y() + static_cast<int>(std::lround(dy * step / d)));
    }
  }
  // A click as the hand makes it: aimed there (a few pixels off), rests, presses, holds and lets go.
  void HandClick(int x, int y, plat::MouseButton button = plat::MouseButton::Left) { Hand().ClickAt(x, y, button); }

 private:
  void MarkRound() {
    endsAtStart_ = Count(std::string("\x8A\x13", 2));
    successAtStart_ = SuccessReports();
    failuresAtStart_ = FailureReports();
  }
  std::unique_ptr<PersonHand> hand_;
  uint32_t handSeed_ = 1;
  int handTicks_ = 0;
  size_t endsAtStart_ = 0, successAtStart_ = 0, failuresAtStart_ = 0;
};

}  // namespace e2e
