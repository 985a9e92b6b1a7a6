// The fight's notices on the chat window's strip, seen in the drawn frame: a font whose every glyph has ink
// in its left column, and a probe that leaves one notice alone on the strip and waits for its white ink.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "windows/chat/qe_noteform.h"
#include "testsupport/font_builder.h"

namespace e2e {

class NoticeProbeFightTest : public FightGameTest {
 protected:
  void WriteFightData(const std::filesystem::path& share) override {
    testkit::FontBuilder().MarkAllLeftColumns().WriteTo(share, false);
  }
  static bool Noticed(const std::string& text) {
    if (!qe_NoteForm) return false;
    return std::any_of(qe_NoteForm->Notices.begin(), qe_NoteForm->Notices.end(),
                       [&](const Tqe_NoteForm::NoticeEntry& n) { return n.Text == text; });
  }
  // White (colour 0) ink on the strip's line.
  int StripInk() const {
    const Tqe_NoteForm& n = *qe_NoteForm;
    const int left = n.Left + 20, top = n.Top + 10, width = std::min(n.Columns() * 8, 780 - left);
    int ink = 0;
    for (int y = top; y < top + 15; ++y)
      for (int x = left; x < left + width; ++x) ink += FramePixel(x, y) == 0xFFFF;
    return ink;
  }
  // Keeps only the notice `text` on the strip and ticks until its ink shows there.
  bool NoticeInkShows(const std::string& text) {
    if (!qe_NoteForm) return false;
    std::vector<Tqe_NoteForm::NoticeEntry> kept;
    for (const auto& n : qe_NoteForm->Notices)
      if (n.Text == text) kept.push_back(n);
    if (kept.empty()) return false;
    qe_NoteForm->Notices.clear();
    qe_NoteForm->NoticeScroll = 0;
    Ticks(2);
    const int before = StripInk();
    qe_NoteForm->Notices.assign(kept.begin(), kept.begin() + 1);
    for (int i = 0; i < 400; ++i) {
      Tick();
      if (StripInk() > before) return true;
    }
    return false;
  }
};

}  // namespace e2e
