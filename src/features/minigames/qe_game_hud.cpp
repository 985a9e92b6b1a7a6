#include "features/minigames/qe_game_hud.h"

#include "windows/hud/qe_hud.h"

TGameHudKeeper::TGameHudKeeper() {
  if (!qe_ControlForm) return;
  savedView_ = qe_ControlForm->chatViewMode;
  savedRows_ = qe_ControlForm->shortcutRowsHidden;
  if (qe_ControlForm->chatViewMode == 0) qe_ControlForm->CycleChatView();
  if (!qe_ControlForm->shortcutRowsHidden) qe_ControlForm->ToggleShortcutRows();
}

TGameHudKeeper::~TGameHudKeeper() {
  if (savedView_ < 0 || !qe_ControlForm) return;
  if (qe_ControlForm->shortcutRowsHidden != savedRows_) qe_ControlForm->ToggleShortcutRows();
  // The chat button cycles through its three views; it is pressed until the saved view is back.
  for (int i = 0; i < 3 && qe_ControlForm->chatViewMode != savedView_; ++i) qe_ControlForm->CycleChatView();
}
