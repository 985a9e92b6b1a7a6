// Top-up gift choices: a click on a package asks for confirmation; the answer hands the card number,
// password and package to the card request. The card data is held in one short-lived holder (never in the
// list's texts) and wiped once answered or when the list is reset.
#include <array>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_vorform.h"
#include "net/qe_msgsend.h"
#include "core/qe_gameglobals.h"
#include "ui/qe_dialogs.h"

void TCardHolder::Set(const std::string& number, const std::string& password) {
  Wipe();
  Number = number;
  Password = password;
  Held = true;
}

void TCardHolder::Wipe() {
  // Overwrite before release so the bytes do not linger in freed memory.
  std::fill(Number.begin(), Number.end(), '\0');
  std::fill(Password.begin(), Password.end(), '\0');
  Number.clear();
  Password.clear();
  Held = false;
}

TCardHolder& CardHolder() {
  static TCardHolder holder;
  return holder;
}

namespace {

std::string Pick(int row, std::initializer_list<const char*> items) {
  if (row < 1 || row > static_cast<int>(items.size())) return std::string();
  return std::string("确定选择「") + items.begin()[row - 1] + "」";
}

constexpr const char* kPills[7] = {"悟性丹", "福缘丹", "机敏丹", "定力丹", "胆识丹", "臂力丹", "根骨丹"};

bool AnyEditionByte() {
  if (!qe_MainWindow) return false;
  for (uint8_t b : qe_MainWindow->EditionFlags)
    if (b == 1) return true;
  return false;
}

}  // namespace

std::string GiftText(int kind, int r) {
  switch (kind) {
    case 104: return Pick(r, {"储值点数800点", "嬉戏Qarvel72天"});
    case 109: return Pick(r, {"天王保命丹 15颗", "记忆天书(空) 5本"});
    case 115: return Pick(r, {"三黄宝腊丹+召唤灵符", "典藏百宝卷"});
    case 118: {
      static const char* const kX[] = {"挪动时空仪 1 个", "内力不减丹7颗", "九转灵宝丸10颗", "订书器5个+许愿红蛋1颗"};
      if (r < 1 || r > 4) return std::string();
      return std::string("确定选择「") + "记忆天书(空)3本,腊八粥1碗,全套七彩装备试用版1套," + kX[r - 1] + "」";
    }
    case 119: return Pick(r, {"火枪", "记忆天书(空)5本"});
    case 122: return Pick(r, {"负重袋,20支替身娃娃,脱胎换骨丹", "负重袋,20支替身娃娃,易筋洗髓丹"});
    case 123: return r >= 1 && r <= 7 ? std::string("确定选择「") + kPills[r - 1] + "」" : std::string();
    case 124: return Pick(r, {"日系护心镜", "月系护心镜", "星系护心镜"});
    case 125: return Pick(r, {"订书器 7个", "内力不减丹 30个"});
    case 126: return Pick(r, {"聚宝盒", "乾坤袋", "百纳袋", "霹雳腰包"});
    case 127: return Pick(r, {"小孩招唤符+ 天王保命丹x10个", "小孩招唤符+ 三黄宝腊丹x10个", "小孩招唤符+ 内力不减丹x10个"});
    case 128: return r >= 1 && r <= 7 ? std::string("确定选择「乾坤丹X 2 + ") + kPills[r - 1] + "」" : std::string();
    case 129: return Pick(r, {"百纳袋", "聚宝盒", "霹雳腰包"});
    case 130: return Pick(r, {"《天王保命丹 20颗+50点数》", "《记忆天书(满) 10本+50点数》"});
    case 131: return Pick(r, {"《天王保命丹 40颗+50点数》", "《记忆天书(满) 20本+50点数》"});
    case 132: return Pick(r, {"属性丹", "百纳袋", "乾坤袋", "霹雳腰包", "聚宝盒", "乾坤丹"});
    case 133: return Pick(r, {"百纳袋", "聚宝盒", "霹雳腰包"});
    case 134:
    case 135: return Pick(r, {"畅游30天", "储值点数"});
    case 136:
      return Pick(r, {"悟性丹", "福缘丹", "机敏丹", "定力丹", "胆识丹", "臂力丹", "根骨丹", "百纳袋", "负重袋", "乾坤袋",
                      "乾坤丹"});
    case 137: return Pick(r, {"《学点金牌 20面+50点数》", "《实战金牌 20面+50点数》"});
    default: return std::string();
  }
}

void ChooseGift(TVor_Form&, int kind, int row) {
  if (kind == 134 || kind == 135) {
    if (AnyEditionByte()) row = 2;
  }
  const std::string text = GiftText(kind, row);
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(row, text, [kind, row](bool ok, int) {
    TCardHolder& card = CardHolder();
    if (!ok || !card.Held) return;
    int choice = row;
    if (kind == 134 || kind == 135) {
      choice = row == 1 ? 1 : 0;
      if (choice == 1 && card.Number.size() > 10) choice = 255;
    }
    if (ChoiceHooks().cardTopUp) ChoiceHooks().cardTopUp(card.Number, card.Password, choice);
    if (qe_MsgSender) qe_MsgSender->SendCardTopUpDisabled(card.Number, card.Password, choice);
    card.Wipe();
  });
}

bool BindGiftList(TVor_Form& w, int kind) {
  if (kind < 104 || kind > 137 || GiftText(kind, 1).empty()) return false;
  w.Context2 = kind;
  w.OnChoose = {[](void* data, int row) {
                  TVor_Form& f = *static_cast<TVor_Form*>(data);
                  ChooseGift(f, f.Context2, row);
                },
                &w};
  return true;
}

void OnMonthFeeChoose(int row) {
  if (!qe_MsgSender) return;
  if (row == 1) qe_MsgSender->SendKind7FText(std::string(1, '\x02'));
  else if (row == 2) qe_MsgSender->SendKind7FText(std::string("\x02\x03", 2));
}
