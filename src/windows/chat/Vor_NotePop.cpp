// The chat name pop-up and the chat window's commands behind it: the local ignore and friend lists, the
// copy of a line, the duel invitation, and the friends' online notices.
#include "windows/chat/Vor_NotePop.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/qe_listfiles.h"
#include "foundation/qe_log.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "platform/system.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_chathooks.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "core/qe_session.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_world.h"

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the pop-up

TVor_NotePop::TVor_NotePop() {
  SetBounds(50, 150, 105, 109);
  Picture = UiPictures().IndexOfPicture("org009");
}

int TVor_NotePop::CommandAt(int x, int y) const {
  for (int k = 1; k <= 5; ++k)
    if (x >= Left + 7 && x < Left + 87 && y >= Top + 18 * k - 6 && y < Top + 18 * k + 12) return k;
  return 0;
}

void TVor_NotePop::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  for (int k = 1; k <= 5; ++k) {
    const bool lit = k == hover_;
    UiText().DrawText(UiBackSurface(), 0, Left + 7, Top + 12 + 18 * (k - 1), !lit, kCommands[static_cast<size_t>(k - 1)],
                      15, Width, lit ? 0xF800 : 0, lit ? 0x07E0 : 0x0841, 0);
  }
}

void TVor_NotePop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  hover_ = CommandAt(manager.MouseX, manager.MouseY);
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
}

void TVor_NotePop::MouseDown(uint8_t, int x, int y) { RunCommand(CommandAt(x, y)); }

void TVor_NotePop::RunCommand(int command) {
  if (!Note || command < 1 || command > 5) return;
  if (command >= 3 && qe_Cursor && qe_Cursor->Kind != 0) return;
  switch (command) {
    case 1:
      if (Note->PopSender >= 0) Note->AddToIgnoreList();
      break;
    case 2:
      if (Note->PopSender >= 0) Note->AddToFriendList();
      break;
    case 3:
      OpenFeatureWindow(TFeatureWindow::NoteColour);
      break;
    case 4: Note->InviteToDuel(); break;
    case 5: Note->CopyLine(); break;
  }
}

// ---------------------------------------------------------------- list files

namespace {

std::optional<std::string> OnlineName(int32_t id) {
  if (!ChatHooks().onlinePlayerName) return std::nullopt;
  return ChatHooks().onlinePlayerName(id);
}

// The lists lie in the "prlfile" folder of the settings' share folder when it exists, else in the current
// folder: where the settings read them at the next start.
bool HavePrlfile() { return qe_GameSet && plat::ResolveExisting(qe_GameSet->ShareFolder, "prlfile").has_value(); }

std::optional<fs::path> ExistingListFile(const std::string& name) {
  if (!qe_GameSet) return std::nullopt;
  if (HavePrlfile()) return plat::ResolveExisting(qe_GameSet->ShareFolder, "prlfile\\" + name);
  const fs::path p = fs::current_path() / name;
  return plat::FileExists(p) ? std::optional<fs::path>(p) : std::nullopt;
}

fs::path ListFileForWrite(const std::string& name) {
  return HavePrlfile() ? qe_GameSet->SideFile(name) : fs::current_path() / name;
}

void NotePopNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

int32_t NotePopOwnId() { return qe_GameSet ? qe_GameSet->CharacterId : 0; }

}  // namespace

std::string Tqe_NoteForm::IgnoreFileName(int32_t id, const char* extension) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.10d%s", id, extension);
  return buf;
}

std::string Tqe_NoteForm::FriendFileName(int32_t id, const char* extension) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "kv%.11d%s", id, extension);
  return buf;
}

bool Tqe_NoteForm::ReadIgnoreList(std::vector<TIgnoreEntry>& entries) {
  std::string bytes;
  if (auto stp = ExistingListFile(IgnoreFileName(NotePopOwnId(), ".stp"))) {
    if (!plat::ReadWholeFile(*stp, bytes)) return false;
    for (auto& e : ParseIgnoreListFile(bytes)) entries.push_back({e.Id, std::move(e.Name)});
    return true;
  }
  auto txt = ExistingListFile(IgnoreFileName(NotePopOwnId(), ".txt"));
  if (!txt) return true;
  if (!plat::ReadWholeFile(*txt, bytes)) return false;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;  // blank lines are skipped
    const size_t star = line.find('*');
    char* stop = nullptr;
    const long id = star == std::string::npos ? 0 : std::strtol(line.c_str(), &stop, 10);
    if (star == std::string::npos || stop != line.c_str() + star) return false;  // a broken line ends the read
    entries.push_back({static_cast<int32_t>(id), CutToBytes(line.substr(star + 1), 16)});
  }
  return true;
}

std::string Tqe_NoteForm::BuildIgnoreFile(const std::vector<TIgnoreEntry>& entries) {
  std::vector<TIgnoreListEntry> list;
  for (const auto& e : entries) list.push_back({e.Id, e.Name});
  return BuildIgnoreListFile(list);
}

std::string Tqe_NoteForm::BuildFriendFile(const std::vector<std::string>& names, const std::vector<std::string>& tags,
                                          const std::vector<std::string>& ids) {
  const size_t n = std::min({names.size(), tags.size(), ids.size()});
  std::vector<TFriendListEntry> list;
  for (size_t k = 0; k < n; ++k)
    list.push_back({tags[k], names[k], static_cast<int32_t>(std::strtol(ids[k].c_str(), nullptr, 10))});
  return BuildFriendListFile(list);
}

void Tqe_NoteForm::AddToIgnoreList() {
  if (!qe_GameSet) return;
  std::vector<TIgnoreEntry> entries;
  if (!ReadIgnoreList(entries)) NotePopNotice("读档不完整");
  const int32_t id = PopSender;
  const auto name = OnlineName(id);
  if (!name) return;  // a sender who is not online is not added
  if (std::any_of(entries.begin(), entries.end(), [&](const TIgnoreEntry& e) { return e.Id == id; })) {
    NotePopNotice("已经设定过");
    return;
  }
  entries.push_back({id, CutToBytes(*name, 16)});
  if (!plat::WriteFileAtomic(ListFileForWrite(IgnoreFileName(NotePopOwnId(), ".stp")), BuildIgnoreFile(entries))) {
    WriteWarningLog("ignore list not written");
    return;
  }
  // The old text form goes only once the new file is written.
  if (auto txt = ExistingListFile(IgnoreFileName(NotePopOwnId(), ".txt"))) plat::DeleteFile(*txt);
  qe_GameSet->IgnoreIds.clear();
  for (const auto& e : entries) qe_GameSet->IgnoreIds.push_back(std::to_string(e.Id));
}

void Tqe_NoteForm::AddToFriendList() {
  if (!qe_GameSet) return;
  const int32_t id = PopSender;
  const auto name = OnlineName(id);
  if (!name || id <= 300) return;
  const std::string cut = CutToBytes(*name, 16);
  auto& names = qe_GameSet->FriendNames;
  if (std::find(names.begin(), names.end(), cut) != names.end()) {
    NotePopNotice("已经设定过");
    return;
  }
  names.push_back(cut);
  qe_GameSet->FriendTags.push_back("__");
  qe_GameSet->FriendValues.push_back(std::to_string(id));
  if (!plat::WriteFileAtomic(ListFileForWrite(FriendFileName(NotePopOwnId(), ".frd")),
                             BuildFriendFile(names, qe_GameSet->FriendTags, qe_GameSet->FriendValues))) {
    WriteWarningLog("friend list not written");
    return;
  }
  if (auto txt = ExistingListFile(FriendFileName(NotePopOwnId(), ".txt"))) plat::DeleteFile(*txt);
}

// The line as it was received: chat texts are GBK in either character-set choice, so the line goes to the
// clipboard unconverted (a Big5-to-GB pass would garble it).
void Tqe_NoteForm::CopyLine() { plat::SetClipboardText(PopLine); }

void Tqe_NoteForm::NotifyFriendOnline(int32_t playerId, uint8_t online) {
  if (playerId >= 100 && playerId <= 300) return;
  const auto name = OnlineName(playerId);
  if (!name || !qe_GameSet) return;
  const auto& names = qe_GameSet->FriendNames;
  if (std::find(names.begin(), names.end(), *name) == names.end()) return;
  AddNotice("好友：" + *name + (online == 1 ? "  上线罗！" : "  下线罗！"), 0);
}

// ---------------------------------------------------------------- duel invitation

void Tqe_NoteForm::InviteToDuel() {
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  if ((map >= 1741 && map <= 1743) || map == 6457) {
    AddNotice("特殊场景不能使用此指令", 0);
    return;
  }
  static constexpr int32_t kRefusedMaps[] = {1206, 2106, 2206, 2446, 2505, 3102, 4103,
                                            4306, 4385, 5102, 5202, 6460, 6461, 6462, 17108};
  if (std::find(std::begin(kRefusedMaps), std::end(kRefusedMaps), map) != std::end(kRefusedMaps)) {
    AddNotice("此场景不能使用此指令", 0);
    return;
  }
  if (ChatHooks().isActionForbidden && ChatHooks().isActionForbidden(2)) return;
  if (qe_Session && qe_Session->DuelRequestPending) return;
  if (ChatHooks().sharkRaceOpen && ChatHooks().sharkRaceOpen()) return;
  const int32_t target = PopSender;  // taken now: later lines may shift the rows
  if (target < 0) return;
  const Tqe_Man* own = qe_ManManager ? qe_ManManager->MyRole : nullptr;
  const bool inTeam = own && own->Group != nullptr;
  if (inTeam && own->GroupLeaderId != own->Id) {
    AddNotice("你不是队长", 0);
    return;
  }
  if (qe_ManManager) {
    if (Tqe_Man* man = qe_ManManager->GetMan(qe_ManManager->IndexOfId(target))) {
      const uint8_t head = man->GetHeadKind();
      if ((head >= 11 && head <= 18) || (head >= 138 && head <= 145)) {
        AddNotice("无法与商人进行切磋", 0);
        return;
      }
    }
  }
  if (inTeam && ChatHooks().teamMemberCount && ChatHooks().teamMemberCount() > 0) {
    const auto name = OnlineName(target);
    if (ChatHooks().showDuelInviteByName) ChatHooks().showDuelInviteByName(name.value_or(""));
    return;
  }
  if (qe_CommandForm) qe_CommandForm->PendingDuel = 0;
  if (qe_VorOKCancelForm) {
    std::string text = "等待对方回应中";
    if (map == 2807) text += "，需扣除一张生死帖";
    qe_VorOKCancelForm->ShowSeconds = 1;
    qe_VorOKCancelForm->AskTimed(0, text, [](bool ok, int value) {
      if (qe_CommandForm) qe_CommandForm->DuelWaitAnswer(ok, value);
    }, 60);
    if (qe_VorOKCancelForm->OkButton) qe_VorOKCancelForm->OkButton->SetVisible(false);
    if (qe_VorOKCancelForm->CancelButton) qe_VorOKCancelForm->CancelButton->SetLeft(70);
  }
  if (!qe_MsgSender) return;
  plat::ByteWriter id;
  id.I32(target);
  qe_MsgSender->SendKind9B(20, id.Str());
  if (qe_Session) qe_Session->DuelRequestPending = true;
}
