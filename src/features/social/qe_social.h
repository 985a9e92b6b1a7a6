// The social feature's registration: the mail compose window (free and to the service centre), the chat
// colour window and the channel settings window, opened by the control panel, the chat window and the
// system menu through the window registry. Called once from the app's registration list.
#pragma once

void RegisterSocialFeature();
