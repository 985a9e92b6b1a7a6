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

TEST(FeatureWindows, TheCommandBarsWindowsShareTheTableWithAModeAndAnExistenceTest) {
  ClearRegisteredWindows();
  std::vector<int> modes;
  bool up = true;
  RegisterWindow(TCommandWindow::Auction, [&](int mode) { modes.push_back(mode); }, [&] { return up; });
  bool exists = false;
  EXPECT_TRUE(RegisteredWindow(TCommandWindow::Auction, &exists));
  EXPECT_TRUE(exists);
  EXPECT_TRUE(OpenRegisteredWindow(TCommandWindow::Auction, 7));
  EXPECT_EQ(modes, std::vector<int>{7});
  // A feature window is one more id of the same table: clearing forgets both.
  RegisterFeatureWindow(TFeatureWindow::Shop, [](const std::function<void()>&) {});
  EXPECT_TRUE(OpenFeatureWindow(TFeatureWindow::Shop));
  // Only an existence test: it exists, nothing opens.
  RegisterWindow(TCommandWindow::Auction, TWindowOpener(), [&] { return up; });
  EXPECT_FALSE(OpenRegisteredWindow(TCommandWindow::Auction, 1));
  EXPECT_EQ(modes, std::vector<int>{7});
  RegisterWindow(TCommandWindow::Auction, TWindowOpener(), TWindowExists());
  EXPECT_FALSE(RegisteredWindow(TCommandWindow::Auction, &exists)) << "neither opener nor test forgets the id";
  EXPECT_FALSE(exists);
  ClearRegisteredWindows();
  EXPECT_FALSE(OpenFeatureWindow(TFeatureWindow::Shop));
}

}  // namespace
