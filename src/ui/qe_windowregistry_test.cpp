#include "ui/qe_windowregistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FeatureWindows, OpenByIdThroughTheLaterRegistrationAndNothingWithout) {
  ClearFeatureWindows();
  std::vector<std::string> opened;
  EXPECT_FALSE(OpenFeatureWindow(TFeatureWindow::MailCompose)) << "no feature registered the window";
  RegisterFeatureWindow(TFeatureWindow::MailCompose, [&](const std::function<void()>&) { opened.push_back("first"); });
  RegisterFeatureWindow(TFeatureWindow::MailCompose, [&](const std::function<void()>& onClosed) {
    opened.push_back("second");
    if (onClosed) onClosed();
  });
  bool closed = false;
  EXPECT_TRUE(OpenFeatureWindow(TFeatureWindow::MailCompose, [&] { closed = true; }));
  EXPECT_FALSE(OpenFeatureWindow(TFeatureWindow::ChannelSettings)) << "each id has its own opener";
  EXPECT_EQ(opened, std::vector<std::string>{"second"});
  EXPECT_TRUE(closed) << "the caller's close notice reaches the window";
  ClearFeatureWindows();
  EXPECT_FALSE(OpenFeatureWindow(TFeatureWindow::MailCompose));
}

}  // namespace
