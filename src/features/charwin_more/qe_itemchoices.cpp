#include "features/charwin_more/qe_itemchoices.h"

#include <string>

#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/chat/qe_noteform.h"

namespace {
void Notice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
}  // namespace

void WeaponAttributeClick(int row) {
  if ((row != 1 && row != 2) || !qe_Role) return;
  const auto serial = static_cast<uint16_t>(qe_Role->EquipSlot(6).amount);
  TWeaponAttributeRecord r;
  bool found = false;
  for (int i = 1; i <= 40 && !found; ++i) found = choices::WeaponAttributeRecordOf(i, r) && r.key == serial;
  const uint8_t kind = row == 1 ? r.kindA : r.kindB, level = row == 1 ? r.levelA : r.levelB;
  if (!found || level == 0) return Notice("尚未设定武器属性");
  if (level >= 10) return Notice("该属性等级已达上限");
  if (qe_MsgSender)
    qe_MsgSender->SendQueued(std::string{0x31, 0x72} + Tqe_MsgSender::PackWord(serial) + Tqe_MsgSender::PackWord(44097) +
                             std::string(1, static_cast<char>(kind)));
  if (Vor_Form) Vor_Form->Close();
}
