// The windows of the later features, opened by id: the control panel, the chat window and the other
// windows open them through here and never name the feature's window class. Each feature registers the
// openers of its windows from its own registration function (features/<name>/), which the app's
// registration list calls at start-up; a later registration of an id replaces the earlier one. An id
// without an opener opens nothing.
#pragma once

#include <cstddef>
#include <functional>

enum class TFeatureWindow {
  MailCompose,      // the mail compose window, receiver typed by the player (the mail bird)
  ServiceMail,      // the mail compose window addressed to the service centre (the command bar)
  NoteColour,       // the chat colour window, modal (the chat name pop-up)
  ChannelSettings,  // the chat channel settings window (the system menu)
  Shop,             // the NPC shop window, modal (the bag's sell prices)
  Count
};

// Opens the window; `onClosed` (may be empty) is the caller's notice of the window's close.
using TFeatureWindowOpener = std::function<void(const std::function<void()>& onClosed)>;

void RegisterFeatureWindow(TFeatureWindow id, TFeatureWindowOpener opener);
// Opens the window of the id; false when no feature registered one.
bool OpenFeatureWindow(TFeatureWindow id, const std::function<void()>& onClosed = nullptr);
// Forgets every opener (tests).
void ClearFeatureWindows();
