// The program's text renderer over the test font for one test: the simplified set in memory with every
// glyph's left column inked (so each drawn glyph shows ink at its x), glyph atlases of the largest size and a
// renderer, on a 565 display with the charset tables reset. All of it is undone when the object goes.
#pragma once

#include <memory>

class Tqe_Chinese;

namespace testkit {

class TestFontRenderer {
 public:
  TestFontRenderer();
  ~TestFontRenderer();
  TestFontRenderer(const TestFontRenderer&) = delete;
  TestFontRenderer& operator=(const TestFontRenderer&) = delete;

  Tqe_Chinese* get() const { return chinese_.get(); }
  Tqe_Chinese* operator->() const { return chinese_.get(); }

 private:
  std::unique_ptr<Tqe_Chinese> chinese_;
};

}  // namespace testkit
