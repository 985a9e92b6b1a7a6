#include "windows/chat/qe_chathooks.h"

namespace {
Tqe_ChatHooks g_chatHooks;
}  // namespace

Tqe_ChatHooks& ChatHooks() { return g_chatHooks; }
void ResetChatHooks() { g_chatHooks = Tqe_ChatHooks{}; }
