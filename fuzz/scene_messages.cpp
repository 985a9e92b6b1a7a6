// The scene's server messages (entering the world, the end of a scene change, the game time, the event
// answers, hunters, scene effects, intimidation, the fight start and the springing items) on any body, in
// the game stage with an own man. Input: a flags byte, then up to eight messages of a kind selector byte, a
// length byte and the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "map/Vor_Fire.h"
#include "stage/qe_scene.h"
#include "core/qe_gameset.h"
#include "app/qe_stage.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"

namespace fuzz_scene_messages {

constexpr uint8_t kKinds[] = {30, 49, 51, 125, 127, 129, 161, 162, 177, 209, 211};

Tqe_StageCtrl& Stage() {
  static Tqe_StageCtrl* stage = [] {
    if (!qe_GameSet) qe_GameSet = new Tqe_GameSet();
    auto* s = new Tqe_StageCtrl();
    qe_StageCtrl = s;
    s->RoleId = 1001;
    qe_MsgSender = new Tqe_MsgSender();
    s->EnterGameStage();
    s->Stage = 3;
    if (qe_ManManager && !qe_ManManager->MyRole) qe_ManManager->MyRole = qe_ManManager->GetMan(qe_ManManager->AddMan(1001));
    return s;
  }();
  return *stage;
}

}  // namespace fuzz_scene_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_scene_messages;
  if (size < 1) return 0;
  Tqe_StageCtrl& stage = Stage();
  if (qe_SceneCtrl) {
    qe_SceneCtrl->SceneKind = 0;
    qe_SceneCtrl->SceneChangePending = (data[0] & 1) != 0;
  }
  if (qe_CommandForm) qe_CommandForm->PendingValue = (data[0] & 2) ? 20000 : 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 1;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    stage.Dispatch(kind, input.substr(pos, n));
    pos += n;
  }
  // The frames that follow draw what the messages started.
  if (qe_MapCtrl) {
    for (int f = 0; f < 3; ++f) {
      qe_MapCtrl->AgeFireworks();
      qe_MapCtrl->ShowStep();
    }
  }
  qe_TextFires.StepAndDraw(0, 0);
  return 0;
}
