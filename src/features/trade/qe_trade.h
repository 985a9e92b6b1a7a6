// The trade feature's registration: the NPC shop window, opened by id through the window registry when the
// bag's sell prices arrive. Called once from the app's registration list.
#pragma once

#include <functional>

void RegisterTradeFeature();
// The shop window, made once into its global, registered, shown, focused and modal; an open one stays as
// it is.
void OpenShopWindow(const std::function<void()>& onClosed);
