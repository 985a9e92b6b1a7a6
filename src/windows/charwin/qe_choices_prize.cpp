// Prize, pet-service, weapon-class, weapon-attribute, burst-skill and forgetting choices: each row asks for
// confirmation, and the answer (bound to the row and the list's context taken when it asked) sends its
// activity request or opens the next list.
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"

namespace {

void ChoicesPrizeNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}
std::string ChoicesPrizeW16(uint32_t v) { return Tqe_MsgSender::PackWord(v); }
std::string ChoicesPrizeB(int v) { return std::string(1, static_cast<char>(v)); }
void ChoicesPrizeActivity(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(ChoicesPrizeB(49) + ChoicesPrizeB(sub) + body);
}

constexpr uint16_t kPrizes[10] = {11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
constexpr uint16_t kSecondPrizes[2] = {58591, 58592};
constexpr const char* kPetServices[6] = {"１.购买Ｑ宝", "２.医疗Ｑ宝", "３.寄养Ｑ宝", "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
constexpr const char* kWeaponClasses[6] = {"制作『爪』类武器", "制作『刀』类武器", "制作『枪』类武器",
                                           "制作『剑』类武器", "制作『鞭』类武器", "制作『棍』类武器"};
constexpr const char* kAttributes[11] = {"视", "隐", "召", "唤", "爆", "回", "吸", "补", "攻", "防", "反"};

std::string Picked(const std::string& x) { return "确定选择「" + x + "」"; }

void ConfirmPetService(int r, int bagSlot) {
  const TPetState p = choices::PetState();
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  const auto use = [bagSlot] {
    if (qe_Role) qe_Role->UseBagItem(3, bagSlot, 0);
  };
  switch (r) {
    case 1:
      if (p.slotsFull) return ChoicesPrizeNotice("你目前拥有的Q宝已达最大数量,无法再雇用!");
      if (p.follows) return ChoicesPrizeNotice("身上已有一只Q宝,无法再购买,请先寄养");
      use();
      return itemuse::Window("Tzu_PetStoreForm.Open");
    case 2:
      if (!p.follows) return ChoicesPrizeNotice("目前无Q宝跟随,无法使用此指令");
      if (p.out) return ChoicesPrizeNotice("目前Q宝外出,无法治疗");
      if (money < 500) return ChoicesPrizeNotice("银两不足,无法使用此功能");
      use();
      if (qe_MsgSender) qe_MsgSender->SendKind97Sub19();
      return;
    case 3:
      if (p.carries) return ChoicesPrizeNotice("目前Q宝还有金钱或物品,无法寄养");
      if (!p.follows) return ChoicesPrizeNotice("目前无Q宝跟随,无法使用此指令");
      if (p.out) return ChoicesPrizeNotice("目前Q宝外出,无法寄放Q宝");
      if (money < 1000) return ChoicesPrizeNotice("银两不足,无法使用此功能");
      use();
      if (qe_MsgSender) qe_MsgSender->SendQueued(ChoicesPrizeB(0x97) + ChoicesPrizeB(10));
      return;
    case 4:
      if (!p.fostered) return ChoicesPrizeNotice("目前无Q宝可供领取");
      if (p.follows) return ChoicesPrizeNotice("身上已有一只Q宝,无法再领取,请先寄养");
      use();
      if (qe_MsgSender) qe_MsgSender->SendQueued(ChoicesPrizeB(0x97) + ChoicesPrizeB(9));
      return;
    case 5:
      use();
      return itemuse::Window("SendOpenShop", {145});
    case 6:
      if (!p.follows) return ChoicesPrizeNotice("目前无Q宝跟随,无法使用此指令");
      if (p.out) return ChoicesPrizeNotice("目前Q宝外出,无法休息");
      if (money < 100) return ChoicesPrizeNotice("银两不足,无法使用此功能");
      use();
      if (qe_MsgSender) qe_MsgSender->SendQueued(ChoicesPrizeB(0x97) + ChoicesPrizeB(20));
      return;
    default: return;
  }
}

// The burst attribute's points are final at level 9 of kind 11 in either slot of the weapon's record.
bool BurstAtNine(uint16_t weaponValue) {
  for (int i = 1; i <= 2; ++i) {
    TWeaponAttributeRecord r;
    if (!choices::WeaponAttributeRecordOf(i, r) || r.key != weaponValue) continue;
    if ((r.kindA == 11 && r.levelA == 9) || (r.kindB == 11 && r.levelB == 9)) return true;
  }
  return false;
}

void SetAttribute(int r, int32_t weapon) {
  const int code = r <= 4 ? r : r + 6;
  if (code == 11) return itemuse::ChoiceList(0, 7, std::to_string(weapon));
  ChoicesPrizeActivity(54, ChoicesPrizeB(code) + ChoicesPrizeW16(static_cast<uint32_t>(weapon)));
}

int32_t RowValue(const TVor_Form& w, int i) {
  return i >= 0 && i < static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(i)] : 0;
}

// The list, the row and what the answer needs, bound when the question is asked.
void Ask(TVor_Form& w, int kind, int row) {
  const std::string text = ChoiceListText(w, kind, row);
  if (text.empty() || !qe_OKCancelForm) return;
  const int32_t context = w.Context;
  const int32_t value = RowValue(w, row - 1);
  const int32_t rowCount = static_cast<int32_t>(w.Lines.size());
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(row, text, [=](bool ok, int) {
    if (!ok) return;
    switch (kind) {
      case 3:
        if (ChoiceHooks().ownManListed && ChoiceHooks().ownManListed()) {
          form->Context = row;
          itemuse::ChoiceList(0, 4, std::to_string(row));
        } else {
          ChoicesPrizeActivity(50, ChoicesPrizeB(row));
        }
        return;
      case 4:
        ChoicesPrizeActivity(50, ChoicesPrizeB(context));
        ChoicesPrizeActivity(52, ChoicesPrizeB(row));
        return;
      case 26:
        ChoicesPrizeActivity(50, ChoicesPrizeB(1));
        ChoicesPrizeActivity(52, ChoicesPrizeB(row));
        return;
      case 11: return ConfirmPetService(row, context);
      case 5: return ChoicesPrizeActivity(53, ChoicesPrizeB(row));
      case 6: {
        const Tqe_EquipSlot* weapon = qe_Role ? &qe_Role->EquipSlot(6) : nullptr;
        if (row == 5 && weapon && weapon->Code() >= 15901 && weapon->Code() <= 15906 &&
            BurstAtNine(static_cast<uint16_t>(weapon->amount))) {
          qe_OKCancelForm->Ask(5, "投第10点后将无法更换「爆」属性武功！", [context](bool yes, int) {
            if (yes) SetAttribute(5, context);
          });
          return;
        }
        return SetAttribute(row, context);
      }
      case 7:
        if (value == 0 || row > rowCount) return;
        ChoicesPrizeActivity(54, ChoicesPrizeB(11) + ChoicesPrizeW16(static_cast<uint32_t>(context)));
        ChoicesPrizeActivity(56, ChoicesPrizeW16(static_cast<uint32_t>(value)) + ChoicesPrizeW16(static_cast<uint32_t>(context)));
        return;
      case 23:
        if (value == 0 || row > rowCount) return;
        return ChoicesPrizeActivity(116, ChoicesPrizeW16(static_cast<uint32_t>(value)) + ChoicesPrizeW16(static_cast<uint32_t>(context)));
      case 24: {
        if (value == 0 || row > rowCount || !qe_Role) return;
        return ChoicesPrizeActivity(118, ChoicesPrizeW16(static_cast<uint16_t>(qe_Role->EquipSlot(6).amount)) + ChoicesPrizeW16(static_cast<uint32_t>(value)));
      }
      default: return;
    }
  });
}

}  // namespace

std::string ChoiceListText(const TVor_Form& w, int kind, int r) {
  switch (kind) {
    case 3: return r >= 1 && r <= 10 ? Picked(itemuse::ItemName(kPrizes[r - 1])) : std::string();
    case 4:
    case 26: return r >= 1 && r <= 2 ? Picked(itemuse::ItemName(kSecondPrizes[r - 1])) : std::string();
    case 11: return r >= 1 && r <= 6 ? Picked(kPetServices[r - 1]) : std::string();
    case 5: return r >= 1 && r <= 6 ? std::string("确定选择") + kWeaponClasses[r - 1] + "_" : std::string();
    case 6: return r >= 1 && r <= 11 ? Picked(kAttributes[r - 1]) + "？" : std::string();
    case 7:
    case 23: {
      if (r < 1 || r > static_cast<int>(w.Lines.size())) return std::string();
      const std::string& line = w.Lines[static_cast<size_t>(r - 1)];
      return Picked(line.size() > 2 ? line.substr(2) : std::string()) + "？";
    }
    case 24:
      return r >= 1 && r <= static_cast<int>(w.RowTexts.size()) ? Picked(w.RowTexts[static_cast<size_t>(r - 1)]) + "？"
                                                                 : std::string();
    default: return std::string();
  }
}

bool BindChoiceList(TVor_Form& w, int kind) {
  static constexpr int kKinds[] = {3, 4, 26, 11, 5, 6, 7, 23, 24};
  if (kind == 12) {
    w.OnChoose = {[](void*, int row) { OnRenameChoose(row); }, nullptr};
    return true;
  }
  if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds)) return false;
  w.Context2 = kind;
  w.OnChoose = {[](void* data, int row) {
                  TVor_Form& f = *static_cast<TVor_Form*>(data);
                  Ask(f, f.Context2, row);
                },
                &w};
  return true;
}

void OnRenameChoose(int row) {
  if (!qe_TextInputForm) return;
  if (row == 1) {
    qe_TextInputForm->AskText("请输入新的外号", [](bool ok, const std::string& text) {
      if (qe_CommandForm) qe_CommandForm->OnNicknameEntered(ok, text);
    });
  } else if (row == 2) {
    // Renaming costs game points: only on the primary game connection.
    if (itemuse::UsesAlternateSocket()) return;
    qe_TextInputForm->AskText("确定选择「更改名称」(确认后,将扣除游戏点数100点)", [](bool ok, const std::string& text) {
      if (qe_CommandForm) qe_CommandForm->OnNewNameEntered(ok, text);
    });
  }
}
