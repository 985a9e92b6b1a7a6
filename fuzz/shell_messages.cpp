// Every handler of the shell's server messages (announcements, system notices with all sub-codes, service
// results, family 185, the list, board, counter, checksum, card, disc, marker, lock-list, month-fee, debug
// and fight-forward kinds) on any body, in the login stage and in the game stage, with and without the
// hooks of the later subsystems. Input: a stage byte, a flags byte, then up to eight messages of a kind
// selector byte, a length byte and the body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "windows/charwin/qe_effectmanager.h"
#include "foundation/CommonOperator.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "app/qe_shellmsg_hooks.h"
#include "app/qe_stage.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"

namespace fuzz_shell_messages {

constexpr uint8_t kKinds[] = {20,  26,  57,  93,  94,  115, 121, 137, 142, 144, 146,
                              148, 149, 156, 157, 185, 198, 210, 251, 253, 255};

void InstallHooks(bool on) {
  if (!on) {
    ResetShellMsgHooks();
    ClearFamily185Handlers();
    return;
  }
  TShellMsgHooks& h = ShellMsgHooks();
  h.addSecondPaneLine = [](const std::string&, int) {};
  h.stopOwnPath = [] {};
  h.agePerishables = [](uint32_t) {};
  h.showDailyLogin = [] {};
  h.fillListForm = [](int, int, const std::string&) {};
  h.updateSmallMapMarkers = [] {};
  h.playerName = [](int32_t id, std::string& name) {
    name = "p" + std::to_string(id);
    return id % 2 == 0;
  };
  h.closeEscort = [] { return true; };
  h.freePostOffice = [] {};
  h.mailButtonNoNewMail = [] {};
  h.shopSetSecondFlag = [] {};
  h.stopAutoUseMode1 = [] {};
  h.setFightItemFlag = [] {};
  h.clearComposeChooserBusy = [] {};
  h.skillName = [](uint32_t id) { return id % 3 ? std::string("art") : std::string(); };
  h.openMall = [] {};
  h.answerDuelInvite = [](bool, int32_t) {};
  h.setDuelCountdown = [](uint8_t, uint32_t) {};
  h.cartMessage = [](const std::string&) {};
  h.setSpecialObject = [](uint8_t, const std::string&) {};
  for (int s = 12; s <= 48; ++s)
    RegisterFamily185Handler(static_cast<uint8_t>(s), [](uint8_t, const std::string&) {});
}

Tqe_StageCtrl& Stage() {
  static Tqe_StageCtrl* stage = [] {
    if (!qe_GameSet) qe_GameSet = new Tqe_GameSet();  // the kill and death notes
    auto* s = new Tqe_StageCtrl();
    qe_StageCtrl = s;
    qe_MsgSender = new Tqe_MsgSender();
    s->EnterGameStage();
    qe_MessageForm = new Tqe_MessageForm();
    qe_TextInputForm = new Tqe_TextInputForm();
    qe_OKCancelForm = new Tqe_OKCancelForm();
    qe_VorOKCancelForm = new TVor_OKCancelForm();
    EffectManager = new TEffectManager();
    EffectTBManager = new TEffectTBManager();
    EffectRecord r;
    r.Id = 5;
    r.SetName("effect");
    r.NameArea[322] = 200;  // a shown-text length past the name area's end
    EffectTBManager->Records.push_back(r);
    EffectTBManager->Count = 1;
    return s;
  }();
  return *stage;
}

}  // namespace fuzz_shell_messages

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fuzz_shell_messages;
  if (size < 2) return 0;
  Tqe_StageCtrl& stage = Stage();
  stage.Stage = (data[0] & 1) ? 3 : 1;
  const uint8_t flags = data[1];
  InstallHooks(flags & 1);
  if (qe_Role) {
    qe_Role->GameMasterFlag = (flags >> 1) & 1;
    qe_Role->OwlOut = (flags >> 2) & 1;
    qe_Role->money = flags;
    stage.StageEntries[0] = {5, static_cast<uint16_t>(flags >> 3)};
    for (size_t i = 0; i < 3; ++i) qe_Role->bag[2][i] = {static_cast<int16_t>(40322), 1, 0, 1, 0};
    qe_Role->listLength[2] = qe_Role->listCount[2] = 3;
  }
  const std::string input(reinterpret_cast<const char*>(data), size);
  size_t pos = 2;
  for (int i = 0; i < 8 && pos + 2 <= input.size(); ++i) {
    const uint8_t kind = kKinds[static_cast<uint8_t>(input[pos]) % sizeof kKinds];
    const size_t n = static_cast<uint8_t>(input[pos + 1]);
    pos += 2;
    const std::string body = input.substr(pos, n);
    pos += body.size();
    stage.Dispatch(kind, body);
    delete qe_VorTenBoard;  // a new board for every message
    qe_VorTenBoard = nullptr;
  }
  stage.SaveWorkState();
  if (qe_Role) stage.IsValidName(input.substr(2, 20));
  return 0;
}
