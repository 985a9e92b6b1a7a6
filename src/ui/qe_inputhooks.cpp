#include "ui/qe_inputhooks.h"

namespace {
Tqe_InputHooks* gHooks = nullptr;
}

void SetInputHooks(Tqe_InputHooks* hooks) { gHooks = hooks; }

Tqe_InputHooks& InputHooks() {
  static Tqe_InputHooks none;
  return gHooks ? *gHooks : none;
}
