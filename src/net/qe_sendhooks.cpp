#include "net/qe_sendhooks.h"

TSendHooks* qe_SendHooks = nullptr;

TSendHooks& SendHooks() {
  static TSendHooks none;
  return qe_SendHooks ? *qe_SendHooks : none;
}
