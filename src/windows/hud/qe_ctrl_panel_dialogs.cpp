// Answers the control panel hands to the shared dialogs: the teleport book's choice, the guessing game's
// timeout, the item-set exchange list, and the confirmation of a martial-art manual.
#include "windows/charwin/qe_travel.h"
#include "foundation/qe_itemdb.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "role/qe_role_places.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_uiservices.h"

std::function<void()> PanelDialogHooks::wrongGuess;

namespace {

constexpr uint16_t kExchangeSets[27][4] = {
    {45317, 45318, 45319, 45320}, {45322, 45323, 45324}, {45349, 45350}, {45321, 45328}, {45321, 45329},
    {45321, 45330}, {45351, 45340}, {45352, 45341}, {45353, 45342}, {45337, 45340}, {45338, 45341},
    {45339, 45342}, {45343, 45340}, {45344, 45341}, {45345, 45342}, {45331, 45334}, {45332, 45335},
    {45333, 45336}, {45325, 45334, 45346}, {45326, 45335, 45347}, {45327, 45336, 45348},
    {45308, 45311, 45312}, {45309, 45311, 45355}, {45310, 45311, 45356}, {45313, 45316, 45354},
    {45314, 45357, 45354}, {45315, 45358, 45354},
};

}  // namespace

void OnTeleportBookChoice(int line) {
  if (line == 1) {
    const int map = CommandWorld().SceneMap();
    if (!IsRememberableMap(map)) return CommandWorld().Notice("无法记忆这个地点");
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(1, "您想记忆这个地点吗？", [](bool ok, int v) { RememberedPointAnswered(ok, v); });
  } else if (line == 2 && qe_MsgSender) {
    qe_MsgSender->SendKind99(32, 0);
  }
}

void OnGuessTimeout() {
  if (PanelDialogHooks::wrongGuess) PanelDialogHooks::wrongGuess();
  CommandWorld().Notice("猜错了");
}

std::vector<std::string> ExchangeSetNames(int set) {
  std::vector<std::string> names;
  if (set < 1 || set > 27) return names;
  for (uint16_t code : kExchangeSets[set - 1])
    if (code != 0) names.push_back(ItemRecordOfCode(code).Name);
  return names;
}

void DrawExchangeSet(int listLeft, int listTop, int line) {
  const std::vector<std::string> names = ExchangeSetNames(line + 1);
  for (size_t k = 0; k < names.size(); ++k)
    UiText().DrawText(UiBackSurface(), 0, listLeft + 220, listTop + 120 + 20 * static_cast<int>(k), true, names[k], 20,
                      150, 0, 0x07FF, 0);
}

void AskExchangeSet(int line) {
  const std::vector<std::string> names = ExchangeSetNames(line);
  if (names.empty() || !qe_OKCancelForm) return;
  std::string joined;
  for (const std::string& n : names) joined += (joined.empty() ? "" : ",") + n;
  qe_OKCancelForm->Ask(line + 2, "确定要兑换" + joined + "?", [](bool ok, int v) { OnExchangeConfirmed(ok, v); });
}

void OnExchangeConfirmed(bool ok, int value) {
  if (!ok || !qe_MsgSender) return;
  qe_MsgSender->SendQueued(std::string{'\xA3', 18, '\x7F', '\xE3', 0, 0, '\xC8', static_cast<char>(value)});
}

void OnManualUseConfirmed(bool ok, int index) {
  if (ok && qe_Role) qe_Role->UseBagItem(3, index, 0);
}
