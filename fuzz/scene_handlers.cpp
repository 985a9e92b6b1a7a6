// The core scene messages (men list, chat, verdicts of other men, walking, placing, map changes, emotes,
// nicknames, players, factions, organisations, parties) on any bodies, in the game stage.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/qe_dispatch.h"
#include "app/qe_stage.h"
#include "app/qe_stage_core.h"
#include "role/qe_org.h"
#include "windows/chat/qe_noteform.h"
#include "world/qe_factions.h"
#include "world/qe_group.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace fuzz_scene_handlers {

// The men, players, parties, sects and organisations the stage holds before any input; what an input adds
// goes after it.
struct ListsAtStart {
  std::vector<int32_t> men, players;
  std::vector<int16_t> parties, sects, orgs;
};

// Takes each id off with `remove` as many times as it is listed more often now than at the start (a list may
// hold an id twice where its reader adds a record without looking for one of the same id).
template <typename T, typename Remove>
void DropExtra(const std::vector<T>& now, const std::vector<T>& start, Remove remove) {
  std::vector<T> seen;
  for (T id : now) {
    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
    seen.push_back(id);
    const auto extra = std::count(now.begin(), now.end(), id) - std::count(start.begin(), start.end(), id);
    for (auto k = extra; k > 0; --k) remove(id);
  }
}

// The ids a party, sect or organisation list holds, in its order.
template <typename Manager, typename Id>
void IdsOf(const Manager* m, std::vector<Id>& out) {
  if (m)
    for (int32_t i = 0; i < m->top; ++i)
      if (const auto* e = m->Get(i)) out.push_back(e->id);
}

ListsAtStart ReadLists() {
  ListsAtStart at;
  if (qe_Mans)
    for (int32_t i = 0; i < qe_Mans->UsedCount; ++i)
      if (const Tqe_Man* m = qe_Mans->GetMan(i)) at.men.push_back(m->Id);
  if (qe_PlayerManager)
    for (int32_t i = 0; i < qe_PlayerManager->top; ++i)
      if (const Tqe_Player* p = qe_PlayerManager->GetPlayer(i)) at.players.push_back(p->id);
  IdsOf(qe_PartyManager, at.parties);
  IdsOf(qe_FactionManager, at.sects);
  IdsOf(qe_OrgManager, at.orgs);
  return at;
}

// The men, players, parties, sects and organisations an input added leave again, as other men's verdicts, a
// new party list and dissolutions would take them off, so that the lists do not fill from input to input
// (each growth would send libFuzzer's leak check over the whole game state).
void DropAdded(const ListsAtStart& start) {
  const ListsAtStart now = ReadLists();
  DropExtra(now.men, start.men, [](int32_t id) { qe_Mans->RemoveMan(id); });
  DropExtra(now.players, start.players, [](int32_t id) { qe_PlayerManager->RemovePlayer(id); });
  DropExtra(now.parties, start.parties, [](int16_t id) { qe_PartyManager->RemoveParty(id); });
  if (now.parties != start.parties && qe_GroupManager) qe_GroupManager->RebuildGroups();
  DropExtra(now.sects, start.sects, [](int16_t id) { qe_FactionManager->RemoveSect(id); });
  DropExtra(now.orgs, start.orgs, [](int16_t id) { qe_OrgManager->RemoveOrganization(id); });
}

// The chat store as a player finds it after a while of play: all but two of its rows and lines taken by short
// lines, so that an input's third chat row already has the store drop its oldest rows (and its third line the
// oldest line), while inputs of fewer rows keep below the bound.
struct ChatAtStart {
  std::vector<std::string> rows, lines;
  std::vector<Tqe_NoteForm::TChatRowAttribute> attributes;
  std::vector<std::array<Tqe_NoteForm::rItemFocus, Tqe_NoteForm::kRowLinks>> links;
  int firstRow = 0;
};

ChatAtStart FillChat() {
  ChatAtStart at;
  if (!qe_NoteForm) return at;
  Tqe_NoteForm& chat = *qe_NoteForm;
  chat.ClearChat();
  for (int i = 0; i < Tqe_NoteForm::kStoreCapacity - 2; ++i) chat.AddChatLine("hi", 0, false, -1);
  at = {chat.Rows, chat.Lines, chat.ChatRowAttributes, chat.RowLinks, chat.FirstRow};
  return at;
}

// After an input the chat is cleared as the player's clearing does it and filled back to the start: rows
// added or lengthened by an input would otherwise stay allocated and send libFuzzer's leak check over the
// whole game state (the short start rows are copied back without an allocation).
void RefillChat(const ChatAtStart& start) {
  if (!qe_NoteForm) return;
  Tqe_NoteForm& chat = *qe_NoteForm;
  chat.ClearChat();
  chat.Rows.assign(start.rows.begin(), start.rows.end());
  chat.Lines.assign(start.lines.begin(), start.lines.end());
  chat.ChatRowAttributes.assign(start.attributes.begin(), start.attributes.end());
  chat.RowLinks.assign(start.links.begin(), start.links.end());
  chat.FirstRow = start.firstRow;
  chat.UpdateThumb();
}

}  // namespace fuzz_scene_handlers

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_scene_handlers;
  static Tqe_StageCtrl* stage = [] {
    RegisterSceneHandlers();
    auto* s = new Tqe_StageCtrl();
    s->RoleId = 7;
    s->EnterGameStage();
    s->Stage = 3;
    return s;
  }();
  static const ListsAtStart start = ReadLists();
  static const ChatAtStart chatAtStart = FillChat();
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
  DropAdded(start);
  // No frame passes between inputs to scroll the notices off the strip: they go here, so that the strip does
  // not grow from input to input (each growth would send the leak check over the whole game state).
  if (qe_NoteForm) qe_NoteForm->Notices.clear();
  RefillChat(chatAtStart);
  return 0;
}
