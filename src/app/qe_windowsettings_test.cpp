#include <gtest/gtest.h>

#include "app/qe_stage.h"
#include "core/qe_gameset.h"
#include "testsupport/stage_fixture.h"
#include "windows/chat/qe_dlgbutton.h"
#include "windows/chat/qe_noteform.h"
#include "windows/hud/qe_hud.h"

namespace {

// The game stage with its HUD: the control panel, the system buttons and both chat windows.
class WindowSettingsTest : public testkit::GameStageTest {
 protected:
  void SetUp() override {
    GameStageTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(qe_GameSet, nullptr);
    ASSERT_NE(qe_ControlForm, nullptr);
    ASSERT_NE(qe_NoteForm, nullptr);
    ASSERT_NE(qe_NoteForm2, nullptr);
    ASSERT_NE(qe_SysButtons[0], nullptr);
  }
  struct Look {
    int channel;
    uint8_t compact, rowsHidden, sysHidden, view;
    int noteTop, noteHeight, paneTop;
    bool paneShown;
    bool operator==(const Look&) const = default;
  };
  static Look Now() {
    return {qe_ControlForm->Channel(), qe_ControlForm->compactGauges, qe_ControlForm->shortcutRowsHidden,
            qe_SysButtons[5]->SlideHiding, qe_ControlForm->chatViewMode, qe_NoteForm->Top, qe_NoteForm->Height,
            qe_NoteForm2->Top, qe_NoteForm2->Visible != 0};
  }
};

// What the player set on the HUD goes into the settings before they are saved and is put back on the windows
// after the next load, in every view the chat-view button cycles through.
TEST_F(WindowSettingsTest, TheHudsOwnChoicesGoIntoTheSettingsAndComeBack) {
  const Look start = Now();
  qe_ControlForm->SelectChannel(4);
  qe_ControlForm->ToggleMiniButton();
  qe_ControlForm->ToggleShortcutRows();
  for (Tqe_SysButton* b : qe_SysButtons) b->ToggleShown();
  qe_NoteForm->MouseDown(0, 10, qe_NoteForm->Top + 3);
  qe_NoteForm->MouseDrag(0, 10, 150);
  qe_NoteForm->MouseUp(0, 10, 150);
  ASSERT_TRUE(qe_NoteForm2->ResizeTo(450));
  for (int view = 0; view < 3; ++view) {
    SCOPED_TRACE(view);
    while (qe_ControlForm->chatViewMode != view) qe_ControlForm->CycleChatView();
    const Look set = Now();
    ASSERT_NE(set, start);
    Tqe_StageCtrl::CollectWindowSettings();
    // Back to the HUD of a new entry, then the settings as a load leaves them (view 2 is read back as view 1,
    // both with the pane hidden).
    qe_ControlForm->SelectChannel(start.channel);
    qe_ControlForm->ToggleMiniButton();
    qe_ControlForm->ToggleShortcutRows();
    for (Tqe_SysButton* b : qe_SysButtons) b->ToggleShown();
    qe_NoteForm->Top = start.noteTop;
    qe_NoteForm->Height = start.noteHeight;
    ASSERT_TRUE(qe_NoteForm2->ResizeTo(start.paneTop));
    if (qe_GameSet->PanelState[3] == 2) qe_GameSet->PanelState[3] = 1;
    Tqe_StageCtrl::ApplyWindowSettings();
    Look expected = set;
    if (view == 2) expected.view = 1;
    EXPECT_EQ(Now(), expected);
    EXPECT_EQ(qe_ControlForm->ChannelButton->Caption, "组织交谈");
  }
}

// A layout in the settings that no drag can make (a damaged or foreign file) leaves the chat windows as they are.
TEST_F(WindowSettingsTest, AChatLayoutNoDragMakesLeavesTheWindows) {
  const Look start = Now();
  qe_GameSet->ChatLayout = std::string(13, '\x7f');
  Tqe_StageCtrl::ApplyWindowSettings();
  EXPECT_EQ(Now().noteTop, start.noteTop);
  EXPECT_EQ(Now().noteHeight, start.noteHeight);
  EXPECT_EQ(Now().paneTop, start.paneTop);
}

}  // namespace
