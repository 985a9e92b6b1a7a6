#include "app/qe_stage_handler.h"

Tqe_StageCtrl& StageOf(Tqe_Session& session) { return dynamic_cast<Tqe_StageCtrl&>(session); }

TDispatchHandler StageHandler(void (Tqe_StageCtrl::*method)(const std::string& body)) {
  return [method](Tqe_Session& s, uint8_t, const std::string& b) { (StageOf(s).*method)(b); };
}

TDispatchHandler StageHandler(void (Tqe_StageCtrl::*method)(uint8_t kind, const std::string& body)) {
  return [method](Tqe_Session& s, uint8_t kind, const std::string& b) { (StageOf(s).*method)(kind, b); };
}
