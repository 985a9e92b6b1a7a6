#include "features/companions/qe_petmsg.h"

#include <string>
#include <vector>

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_pettrade.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "windows/hud/Dorn_WorldMap.h"
#include "world/qe_players.h"

namespace {

const char* const kPetWorkLines[10][11] = {
    {"在旁边安静地看着，一脸惹人疼爱的样子", "自动自发的帮忙你", "很乖巧的替你□背歇一歇",
     "很高兴的蹦蹦跳跳，吵的你无法专心", "不小心绊倒撞著了你", "在一旁用力的打滚，不知道发什么脾气",
     "在一旁发出扰人的噪音，你听的心烦意乱", "不知道什么时候爬上你的背，好重-_-\"….", "", "", ""},
    {"在树上跳来跳去，竟然折下不少柴火", "很贴心的帮你把捆好的木头收好，你觉得工作的效率好多了",
     "自动自发的帮忙伐木，竟也有模有样", "一个不小心，把你捆好的柴火弄散了", "拼命摇著旁边的树，你的心思被打乱了",
     "不知道什么时候爬上你的背，好重-_-\"….", "", "", "", "", ""},
    {"自动自发的帮你整理材料，效率变高了", "帮你保养了一下锯子", "把地上的木屑扫干净，你觉得很贴心",
     "把地上剩余的材料打散了，你浪费不少时间整理", "", "", "", "", "", "", ""},
    {"敲了敲某个石块，没想到掉下了一块矿石O_o", "很认真的帮你寻找矿块，省了你不少力气",
     "在矿区上面跳来跳去，岩石好像产生了些裂痕", "拌了你一跤",
     "的尾巴卡在石块之间，你看了觉得哭笑不，放下手边的工作去拉他出来", "帮你整理矿铁，意外多了一颗？",
     "很认真的帮你传递工具", "乖巧的帮你拉风箱", "很好奇的盯著打铁炉看，不过却妨碍到了你", "在你耳边吵闹，有点没办法专心",
     "很淘气的往打铁炉里丢了一把泥沙，矿铁全毁了"},
    {"很认真的拿著水桶帮你冷却剑身", "不知道从哪里拿来一把铁锤也帮你敲敲打打", "一头栽进炉旁的泥堆里",
     "被你开锋时兵刃的反光吓到了…", "不小心打翻了水桶", "", "", "", "", "", ""},
    {"也学著你插秧、耕种", "正努力的施肥，好像很好玩的样子", "拿了顶斗笠给你带，你觉得好多了",
     "差点被你的锄头锄到，吓了一大跳", "在田里面玩耍，踩死了不少农作物…", "很鸡婆的帮你施肥，结果洒太多了….", "", "",
     "", "", ""},
    {"很乖巧的帮你操作织布机", "很迅速的帮你找到线头", "在织布机底下玩耍，把他拉出来花了你不少时间",
     "很顽皮的抓著线头把玩，却打结了…", "淘气的把你的线轴藏了起来，害你差点找不到", "帮你整理线团，使你能够专心工作",
     "被你的针刺到，吓了一跳", "跟你抢著布匹，害的你都不能专心", "", "", ""},
    {"帮你保养了一下钓竿", "在旁边打著水，竟打了一条鱼上来@_@", "很自动的帮你作鱼饵",
     "不小心跌进水里，花了你不少精神拉他上来", "发出嘈杂的噪音，把鱼都吓跑了", "", "", "", "", "", ""},
    {"七手八脚的想要帮忙你", "在一旁帮你整理皮毛，使你可以安心工作", "在一旁发出声响干扰你工作", "在火炉旁睡着了", "",
     "", "", "", "", "", ""},
    {"丢了一些奇怪的东西到灶里", "添了一些柴火到灶里", "偷尝了一下味道，顺便帮你调味", "不知道丢了什么东西到锅里去？",
     "不小心打翻了锅子", "", "", "", "", "", ""},
};

const char* const kPetErrandTexts[18] = {
    "Q宝帮忙贩卖物品中....", "Q宝卖掉物品带回来",     "Q宝没将物品卖掉！",     "Q宝帮忙购买物品中....",
    "Q宝购买物品回来了。",   "Q宝没买到你要的物品！", "Q宝帮忙寄放物品中.....", "Q宝帮你把物品寄放好了。",
    "Q宝没帮你寄放物品！",   "Q宝帮忙修复物品中....", "Q宝帮你把物品修好了。",  "Q宝没修理物品！",
    "Q宝帮忙送东西中....",   "Q宝帮你把物品送出去了。", "Q宝送东西失败！",        "Q宝帮忙寻人中....",
    "Q宝找到",               "Q宝找不到你想找的人！"};

void PetMsgWarn(uint8_t sub, const char* what) {
  WriteWarningLog("kind 183 sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

std::string PetMsgPlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->name : std::string();
}

int32_t PetMsgOwnId() { return qe_Role ? qe_Role->ownId : 0; }

std::string PetMsgPetName() { return qe_Role ? qe_Role->GetPetName() : std::string(); }

// ---- the pet trade

void TradeOpens(TMsgBody& in) {
  const int32_t owner = in.I32();
  const int32_t buyer = in.I32();
  const uint8_t tameness = in.U8();
  const int32_t growth = in.I32();
  uint8_t b[9];
  for (auto& v : b) v = in.U8();
  const uint16_t kind = in.U16();
  if (!qe_GameSet || qe_GameSet->Options[kPetTradeOption] == 0) return;
  if (owner < 0 || buyer < 0 || growth < 0) return PetMsgWarn(27, "negative id or growth");
  Tzu_PetTradeForm& form = PetTradeForm();
  if (owner == PetMsgOwnId()) {
    form.OfferOwnPet();
    form.Open(1);
  } else {
    form.Open(2);
  }
  form.ShowOffer(kind, tameness, growth, b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], PetMsgPlayerName(owner),
                 PetMsgPlayerName(buyer));
}

void TradeItems(TMsgBody& in) {
  const int32_t id = in.I32();
  const uint8_t side = in.U8();
  if (id < 0) return PetMsgWarn(28, "negative id");
  while (!in.AtEnd()) {
    const uint16_t code = in.U16();
    const uint16_t amount = in.U16();
    const uint8_t variant = in.U8();
    in.U8();
    if (!qe_PetTradeForm) continue;
    if (side == 1) qe_PetTradeForm->AddItem(code, amount, variant);
    else if (side == 2) qe_PetTradeForm->RemoveItem(code, amount, variant);
  }
}

void TradeState(TMsgBody& in) {
  const uint8_t state = in.U8();
  int32_t id = 0;
  if (state <= 3) {
    id = in.I32();
    if (id < 0) return PetMsgWarn(31, "negative id");
  }
  Tzu_PetTradeForm* form = qe_PetTradeForm;
  switch (state) {
    case 0:
      if (form) {
        form->Cancel();
        form->CloseWindow();
      }
      GameNotice("交易取消", 0);
      break;
    case 1:
      if (!form || id == PetMsgOwnId()) break;
      form->Editable = 0;
      form->PartnerConfirmed = 1;
      GameNotice(PetMsgPlayerName(id) + "已经确认交易", 0);
      break;
    case 2:
      if (form) form->Cancel();
      GameNotice("Server取消交易", 0);
      break;
    case 3:
      if (form) {
        form->Editable = 1;
        form->PartnerConfirmed = 0;
      }
      GameNotice(PetMsgPlayerName(id) + "已经取消交易", 0);
      break;
    case 4: GameNotice("对方可拥有的Q宝数量已满,无法进行Q宝交易", 0); break;
    default: break;
  }
}

// ---- errand results

void ErrandReport(Tzu_Pet* pet, const std::string& text, bool ok) {
  GameNotice(text, 2);
  if (pet) pet->GoodSpirits = ok ? 1 : 0;
}

// Errand 6 with result 1: where the pet found the person.
bool PersonFoundByPet(TMsgBody& in, Tzu_Pet* pet) {
  const int32_t id = in.I32();
  const uint16_t map = in.U16();
  int32_t x = in.I32(), y = in.I32();
  if (id < 0 || x < 0 || y < 0) return PetMsgWarn(38, "negative search result"), false;
  const std::string head = "你的宠物已成功找到" + PetMsgPlayerName(id) + "行踪  ";
  std::string text;
  if (worldmap::IsOverseasMap(map)) {
    x = y = -2000;
    text = head + "但此人正在海外 位置将不会显示于地图";
  } else if (const char* place = worldmap::FarmRegionPlace(map)) {
    text = head + "此人正在" + place + "的耕种区";
  } else {
    text = head + "位置将显示于地图(用绿点表示)";
  }
  if (qe_SceneState) qe_SceneState->Located = {CurrentTimeMs, map, x, y};
  ErrandReport(pet, text, true);
  return true;
}

void ErrandResult(TMsgBody& in) {
  const uint8_t errand = in.U8();
  const uint8_t result = in.U8();
  Tzu_Pet* pet = OwnPet();
  TPetBag& bag = PetBag();
  if (errand >= 1 && errand <= 5) {
    if (result != 1) {
      ErrandReport(pet, kPetErrandTexts[errand * 3 - 1], false);
    } else {
      int32_t money = 0;
      if (errand <= 4) {
        money = in.I32();
        if (money < 0) return PetMsgWarn(38, "negative errand money");
      }
      std::vector<TPetItem> items;
      const bool whole = ReadPetItems(in.Rest(), items);
      const int32_t old = qe_Role ? qe_Role->GetPetMoney() : 0;
      if (errand <= 4 && qe_Role) qe_Role->SetPetMoney(money);
      if (Tzu_Pet* own = OwnPet(); own && errand <= 4) own->Money = money;
      for (const TPetItem& e : items) {
        if (errand == 2) bag.Add(e.Code, e.Amount, e.Variant);
        else if (errand == 4) bag.SetVariant(e.Code, e.Amount, e.Variant);
        else bag.Remove(e.Code, e.Amount, e.Variant);
      }
      if (!whole) return PetMsgWarn(38, "errand item cut short");
      std::string text = kPetErrandTexts[errand * 3 - 2];
      if (errand == 1) text += std::to_string(static_cast<int64_t>(money) - old) + "元。";
      ErrandReport(pet, text, true);
    }
  } else if (errand == 6) {
    if (result == 1) {
      if (!PersonFoundByPet(in, pet)) return;
    } else if (result == 2) {
      ErrandReport(pet, kPetErrandTexts[17], false);
    } else {
      ErrandReport(pet, "你要找的人跟你同场景", true);
    }
  } else if (errand == 99 && pet) {
    pet->GoodSpirits = 1;
  }
  // The pet is back.
  if (pet) {
    pet->Errands.fill(0);
    pet->Play = 0;
    pet->PlayTimer = 0;
  }
}

}  // namespace

const char* PetWorkLine(int row, int column) {
  if (row < 0 || row > 9 || column < 0 || column > 10) return nullptr;
  return kPetWorkLines[row][column];
}

bool HandlePetTradeAndErrands(uint8_t sub, TMsgBody& in) {
  switch (sub) {
    case 27: TradeOpens(in); return true;
    case 28: TradeItems(in); return true;
    case 29: {
      const int32_t id = in.I32();
      const int32_t price = in.I32();
      if (id < 0 || price < 0) return PetMsgWarn(sub, "negative id or price"), true;
      if (qe_PetTradeForm) qe_PetTradeForm->SetPrice(static_cast<uint32_t>(price));
      return true;
    }
    case 30:
      if (qe_PetTradeForm) {
        qe_PetTradeForm->Complete();
        qe_PetTradeForm->CloseWindow();
      }
      GameNotice("完成Q宝交易!", 2);
      return true;
    case 31: TradeState(in); return true;
    case 32: {
      const uint8_t row = in.U8();
      const uint8_t column = in.U8();
      if (const char* line = PetWorkLine(row, column)) GameNotice(PetMsgPetName() + line, 0);
      return true;
    }
    case 38: ErrandResult(in); return true;
    default: return false;
  }
}

bool ReadPetItems(std::string_view bytes, std::vector<TPetItem>& out) {
  TMsgBody in(bytes);
  while (in.Remaining() >= 5) {
    TPetItem e;
    e.Code = in.U16();
    e.Amount = in.U16();
    e.Variant = in.U8();
    out.push_back(e);
  }
  return in.AtEnd();
}
