// Item-use choices: the resource to explore, the material to double, the owl's destination, the person to
// look for and the book to restore.
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "role/Mef_HighLevelSkill.h"
#include "net/qe_msgsend.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"

namespace {

void ChoicesItemsNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string ChoicesItemsW16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }
std::string PendingBody() {
  const TItemUsePending& p = ItemUsePending();
  return ChoicesItemsW16(p.UseItemCode) + ChoicesItemsW16(p.UseItemValue) + std::string(1, static_cast<char>(p.UseItemVariant));
}

// The resource base of an explore tool; 0 outside the table.
int ExploreBase(uint16_t tool) {
  static constexpr struct {
    uint16_t a, b, c;
    int base;
  } kBases[] = {{45201, 45256, 45308, 59000}, {45202, 45257, 45309, 59033}, {45203, 45258, 45310, 59066},
                {45206, 45261, 45313, 59300}, {45207, 45262, 45314, 59333}, {45208, 45263, 45315, 59366},
                {45210, 45265, 45317, 59500}, {45221, 45276, 45328, 59600}, {45222, 45277, 45329, 59633},
                {45223, 45278, 45330, 59666}};
  for (const auto& b : kBases)
    if (tool == b.a || tool == b.b || tool == b.c) return b.base;
  return 0;
}

}  // namespace

void OnExploreResourceChoose(int row) {
  const int base = ExploreBase(ItemUsePending().UseItemCode);
  // A tool outside the table has no resources: nothing is sent.
  if (base == 0 || row < 1 || !qe_MsgSender) return;
  qe_MsgSender->SendKindA0(1, PendingBody() + ChoicesItemsW16(static_cast<uint32_t>(base + row)));
}

void OnRestoreItemChoose(int row) {
  if (!qe_HighLevelSkill || row < 1 || row > static_cast<int>(qe_HighLevelSkill->RestoreEntries.size())) return;
  qe_HighLevelSkill->ChosenRestore = row - 1;
  const Tmef_HighLevelSkill::TRestoreEntry& e = qe_HighLevelSkill->RestoreEntries[static_cast<size_t>(row - 1)];
  if (qe_MsgSender) qe_MsgSender->SendKindA0(8, ChoicesItemsW16(e.Word0) + ChoicesItemsW16(e.Word2) + std::string(1, static_cast<char>(e.Byte6)) + ChoicesItemsW16(e.Word4));
}

void AskDoubleMaterial(TVor_Form& w, int row) {
  if (row < 1 || row > TVor_Form::kItemCodeRows) return;
  const uint16_t code = w.ItemCodes[static_cast<size_t>(row - 1)];
  if (code == 0 || !qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(row, "确定要加倍吗?(" + itemuse::ItemName(code) + ")", [code](bool ok, int) {
    if (ok && qe_MsgSender) qe_MsgSender->SendKind9E(79, ChoicesItemsW16(code));
  });
}

void OnOwlChoose(int row) {
  const bool home = choices::OwlHome();
  if (row >= 1 && row <= 3) {
    if (!home) return ChoicesItemsNotice("你的枭已经在外面罗");
    ChoicesItemsNotice("枭出去罗");
    choices::SetOwlDestination(row);
  } else if (row == 4) {
    if (home) return ChoicesItemsNotice("你的枭又没有出去");
    ChoicesItemsNotice("枭回来罗");
    choices::SetOwlDestination(4);
  }
  if (qe_MsgSender) qe_MsgSender->SendKind9E(51, std::string(1, static_cast<char>(row)));
}

void OnSeekPersonNameEntered(bool ok, const std::string& name, uint8_t variant) {
  if (!ok) return;
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return ChoicesItemsNotice("此人目前不在线上");
  if (qe_MsgSender) qe_MsgSender->SendKindA3(14, Tqe_MsgSender::PackLong(static_cast<uint32_t>(p->id)) + std::string(1, static_cast<char>(variant)));
  if (qe_Role) qe_Role->RemoveBagItem(48021, 0, 0, variant);
}

void RestoreBookChoose(TVor_Form& w, int row) {
  if (row < 1 || row > TVor_Form::kItemCodeRows) return;
  const uint16_t code = w.ItemCodes[static_cast<size_t>(row - 1)];
  if (code == 0 || !qe_MsgSender) return;
  qe_MsgSender->SendKind9E(84, ChoicesItemsW16(code) + PendingBody());
}
