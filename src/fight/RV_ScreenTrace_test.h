// Test fixture of the fight screen's panels and overlays: the fight test with a notice strip, a request
// sender and a capture of everything the screen draws (texts, picture cells, figures) by position.
#pragma once

#include <string>
#include <vector>

#include "fight/RV_Screen.h"
#include "fight/RV_testfixture.h"
#include "net/qe_msgsend.h"
#include "testsupport/notice_capture.h"
#include "testsupport/fight_state_builder.h"

struct TDrawn {
  char Kind;
  int32_t X, Y;
  std::string Text;
  int32_t Colour, Extra;
};

inline std::vector<TDrawn>& DrawnMarks() {
  static std::vector<TDrawn> marks;
  return marks;
}

class FightScreenTest : public FightTest {
 protected:
  FightScreenTest() {
    qe_MsgSender = &sender;
    qe_FightScreenHooks = TFightScreenHooks{};
    qe_FightScreenHooks.GameOption = [](int n) { return n == 88 ? 1 : 0; };
    qe_FightScreenTrace = [](const TFightScreenMark& m) {
      DrawnMarks().push_back({m.Kind, m.X, m.Y, std::string(m.Text), m.Colour, m.Extra});
    };
    DrawnMarks().clear();
    CurrentTimeMs = 100000;
  }
  ~FightScreenTest() override {
    qe_FightScreenTrace = nullptr;
    qe_FightScreenHooks = TFightScreenHooks{};
    qe_FightScreenSettings = TFightScreenSettings{};
    qe_MsgSender = nullptr;
    DrawnMarks().clear();
  }
  // A fight with every cell in play, the own player on (20, 20) and an NPC on (24, 21), view at (0, 0).
  TRV_Fight& Battle(uint8_t kind = 1) {
    TRV_Fight& f = Enter(kind);
    testkit::LayOutOpenGrid(f, 1600, 960);
    testkit::AddCombatant(f, true, kOwnId, 20, 20, 3, 1);
    testkit::AddCombatant(f, false, 517, 24, 21, 9, 2);
    testkit::FinishFightState(f);
    return f;
  }
  // The marks drawn of a kind whose text is t (any text when t is empty).
  static std::vector<TDrawn> Marks(char kind, const std::string& t = {}) {
    std::vector<TDrawn> out;
    for (const TDrawn& d : DrawnMarks())
      if (d.Kind == kind && (t.empty() || d.Text == t)) out.push_back(d);
    return out;
  }
  static bool Has(char kind, const std::string& t, int32_t x, int32_t y) {
    for (const TDrawn& d : Marks(kind, t))
      if (d.X == x && d.Y == y) return true;
    return false;
  }
  std::string LastNotice() const { return note.Notices.empty() ? std::string() : note.Notices.back().Text; }
  // The last queued request of a kind, its kind byte taken off ("" when none).
  std::string Sent(uint8_t kind) const {
    for (auto it = comm->NormalList.rbegin(); it != comm->NormalList.rend(); ++it)
      if (!it->empty() && static_cast<uint8_t>((*it)[0]) == kind) return it->substr(1);
    return {};
  }
  testkit::NoticeCapture note;
  Tqe_MsgSender sender;
};
