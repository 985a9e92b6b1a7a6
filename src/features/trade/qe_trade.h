// The trade feature's registration: the NPC shop (its messages, the map-event shop effect and its window,
// opened by id through the window registry when the bag's sell prices arrive), the secure trade between
// players (its messages and the family sub-codes of the offered points and coins), the bank (its messages
// and the banker's service effects; the item-deposit window is also opened through the widget hooks), the
// base material shop (its service effect), the auction house (its messages, the own lots' places of family
// 181 and command 8002) and the card market (family 169). Called once from the app's registration list.
#pragma once

#include <functional>

void RegisterTradeFeature();
// The shop window, made once into its global, registered, shown, focused and modal; an open one stays as
// it is.
void OpenShopWindow(const std::function<void()>& onClosed);
// The windows of this feature that a fight closes (the NPC shop, the bank).
void CloseTradeWindowsForFight();
// Leaving the game: the secure trade, the bank, the auction house, the card market's windows, the material
// shop and the shop model go with it (their windows leave the window manager; nothing is sent).
void FreeTradeWindows();
