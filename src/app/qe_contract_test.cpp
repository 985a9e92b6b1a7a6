#include "app/qe_contract.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/surface.h"
#include "ui/qe_button.h"
#include "ui/qe_uiservices.h"

TEST(ContractFormTest, AgreeRefuseAndScrolling) {
  Tqe_ContractForm form;
  std::vector<std::string> lines;
  for (int i = 0; i < 100; ++i) lines.push_back("line " + std::to_string(i));
  form.SetContract(lines);
  uint16_t key = static_cast<uint16_t>(plat::Key::Next);
  form.KeyDown(key, 0);
  EXPECT_EQ(form.TopLine, form.VisibleLines());
  key = static_cast<uint16_t>(plat::Key::End);
  form.KeyDown(key, 0);  // not a scrolling key: left to others
  EXPECT_NE(key, 0);
  for (int i = 0; i < 10; ++i) {
    key = static_cast<uint16_t>(plat::Key::Next);
    form.KeyDown(key, 0);
  }
  EXPECT_EQ(form.TopLine, 100 - form.VisibleLines());
  int closed = -1;
  form.OnClose = [&](bool agreed) { closed = agreed ? 1 : 0; };
  key = static_cast<uint16_t>(plat::Key::Escape);  // closing counts as disagree
  form.KeyDown(key, 0);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(form.ModalResult, 2);
  form.AgreeButton->MouseDown(0, 0, 0);  // already closed: nothing more
  EXPECT_EQ(form.ModalResult, 2);

  Tqe_ContractForm second;
  second.OnClose = [&](bool agreed) { closed = agreed ? 1 : 0; };
  second.AgreeButton->MouseDown(0, 0, 0);
  EXPECT_EQ(closed, 1);
  // The text area and the panel are drawn.
  plat::Surface back(800, 600);
  SetUiBackSurface(&back);
  second.Paint();
  EXPECT_EQ(back.GetPixel(5, 5), 0xFFFF);
  EXPECT_EQ(back.GetPixel(5, 599), 0xC618);
  SetUiBackSurface(nullptr);
}
