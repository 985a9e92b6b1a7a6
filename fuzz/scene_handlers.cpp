// The core scene messages (men list, chat, verdicts of other men, walking, placing, map changes, emotes,
// nicknames, players, factions, organisations, parties) on any bodies, in the game stage.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/qe_dispatch.h"
#include "app/qe_stage.h"
#include "app/qe_stage_core.h"
#include "windows/chat/qe_noteform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Tqe_StageCtrl* stage = [] {
    RegisterSceneHandlers();
    auto* s = new Tqe_StageCtrl();
    s->RoleId = 7;
    s->EnterGameStage();
    s->Stage = 3;
    return s;
  }();
  if (size < 1) return 0;
  // Kind 5 only for other men (the own verdict ends the game).
  static constexpr uint8_t kKinds[] = {2, 3, 4, 5, 6, 7, 8, 19, 21, 64, 67, 68, 69, 113};
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 0;
  for (int i = 0; i < 4 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    std::string body = input.substr(pos, n);
    pos += body.size();
    if (kind == 5 && body.size() >= 4 && body[0] == 7 && body[1] == 0 && body[2] == 0 && body[3] == 0) body[0] = 8;
    stage->Dispatch(kind, body);
  }
  // No frame passes between inputs to scroll the notices off the strip: they go here, so that the strip does
  // not grow from input to input (each growth would send the leak check over the whole game state).
  if (qe_NoteForm) qe_NoteForm->Notices.clear();
  return 0;
}
