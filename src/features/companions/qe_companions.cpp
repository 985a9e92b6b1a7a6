#include "features/companions/qe_companions.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_devilform.h"
#include "features/companions/qe_fighttraps.h"
#include "features/companions/qe_horseform.h"
#include "features/companions/qe_jailform.h"
#include "features/companions/qe_mercenaryform.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petmsg.h"
#include "features/companions/qe_petlist.h"
#include "features/companions/qe_pettrade.h"
#include "features/companions/qe_sharkarena.h"
#include "features/companions/qe_sharkmenu.h"
#include "features/companions/qe_petform.h"
#include "features/companions/qe_petbankform.h"
#include "features/companions/qe_petlifeskill.h"
#include "features/companions/qe_petskillform.h"
#include "features/companions/qe_petstore.h"
#include "fight/RV_Screen.h"
#include "foundation/qe_hover.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_petbank.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "world/qe_players.h"
#include "windows/hud/qe_ctrl_dispatch.h"

namespace {

constexpr uint8_t kCompanionKind = 183;
constexpr uint8_t kHorseKind = 172;
constexpr uint8_t kJailKind = 175;
constexpr int32_t kServiceEffect = 19;
constexpr int kPetOverlayOrder = 35;

const char* const kActivityTexts[9] = {"你的宠物正在贩卖物品", "你的宠物正在购买物品", "你的宠物正在寄放物品",
                                       "你的宠物正拿物品去修复", "你的宠物正在送物品",   "你的宠物正在寻人",
                                       "你的宠物正在游玩",       "的Q宝托送东西给你",   "的Q宝已找到你的行踪"};
const char* const kSkillNames[6] = {"贩卖物品技能", "购买物品技能", "寄放物品技能", "修复物品技能", "送东西技能", "寻人技能"};
void Warn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 183 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

Tqe_Man* OwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }

Tqe_Man* ManOnMap(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

std::string PlayerName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->name : std::string();
}

void MessageBox(const std::string& text) {
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
  else GameNotice(text, 0);
}

void SetMoodValue(Tqe_Role& r, uint8_t value) {
  r.SetPetByte(&Tqe_PetSlot::moodPoints, value);
  r.SetPetMoodFromPoints(r.selectedPet, value);
}

void SetHealth(Tqe_Role& r, uint8_t value) {
  if (value <= 1) r.SetPetHealth(r.selectedPet, value);
}

// The own pet figure takes the selected slot's values.
void CopySlotToOwnPet() {
  Tzu_Pet* pet = OwnPet();
  if (!pet || !qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  pet->Learning = r.GetPetLearning();
  pet->Tameness = r.GetPetTameness();
  pet->Growth = r.GetPetGrowth();
  pet->Satiety = r.GetPetSatiety();
  pet->Fatigue = r.GetPetFatigue();
  pet->Strength = r.GetPetStrength();
  pet->Stamina = r.GetPetStamina();
  pet->Speed = r.GetPetSpeed();
  pet->MoodValue = r.GetPetMoodPoints();
  pet->Mood = r.GetPetMood();
  pet->Health = r.GetPetHealth();
  pet->GrowthPoints = r.GetPetGrowthPoints();
  pet->Money = r.GetPetMoney();
  pet->ProfessionExp = r.GetPetProfessionExp();
  for (int i = 0; i < 6; ++i) pet->SkillExp[static_cast<size_t>(i)] = r.GetPetSkillExp(i + 1);
}

// Sub-codes 12 and 22: the kept pets into slots 1..count (at most five); a count of 0 ends at once. An
// entry that starts at the end of the body is skipped; a cut or negative entry, or a sixth one, ends the
// reading: the slots stored so far stay and no window opens.
bool ReadPetList(uint8_t subCode, TMsgBody& in) {
  const uint8_t count = in.U8();
  if (count == 0 || !qe_Role) return true;
  for (int slot = 1; slot <= count; ++slot) {
    if (in.AtEnd()) continue;
    if (slot > 5) return Warn(subCode, "more than five pets"), true;
    Tqe_PetSlot p;
    in.U8();
    p.kind = in.U16();
    const uint8_t n = in.U8();
    p.name = CutGbkText(in.Text(n), 10);
    p.tameness = in.U8();
    p.growth = in.I32();
    p.satiety = in.U8();
    p.fatigue = in.U8();
    p.learning = in.U8();
    p.strength = in.U8();
    p.stamina = in.U8();
    p.speed = in.U8();
    p.moodPoints = in.U8();
    const uint8_t health = in.U8();
    p.growthPoints = in.U8();
    const int32_t kept = in.I32();
    p.professionExp = in.I32();
    for (auto& e : p.skillExp) e = in.I32();
    if (p.growth < 0 || std::any_of(p.skillExp.begin(), p.skillExp.end(), [](int32_t v) { return v < 0; }))
      return Warn(subCode, "negative pet value"), true;
    Tqe_PetSlot& s = qe_Role->pets[static_cast<size_t>(slot - 1)];
    const uint8_t keptHealth = s.health, keptMood = s.mood;
    const int32_t keptMoney = s.money;
    s = p;
    s.money = keptMoney;
    s.health = health <= 1 ? health : keptHealth;
    s.mood = keptMood;
    s.inUse = 1;
    PetNotes().KeepingDates[static_cast<size_t>(slot - 1)] = kept;
    qe_Role->SetPetMoodFromPoints(slot, p.moodPoints);
  }
  if (subCode == 12) OpenKeptPetList();
  return true;
}

bool ReadStatus(TMsgBody& in) {
  if (!qe_Role || in.AtEnd()) return true;
  Tqe_Role& r = *qe_Role;
  const uint8_t tameness = in.U8();
  const int32_t growth = in.I32();
  uint8_t b[9];
  for (auto& v : b) v = in.U8();
  const uint16_t kind = in.U16();
  const int32_t profession = in.I32();
  int32_t skills[6];
  for (auto& v : skills) v = in.I32();
  const std::string name = in.Rest();
  r.SetPetByte(&Tqe_PetSlot::tameness, tameness);
  r.SetPetGrowth(growth);
  r.SetPetByte(&Tqe_PetSlot::satiety, b[0]);
  r.SetPetByte(&Tqe_PetSlot::fatigue, b[1]);
  r.SetPetByte(&Tqe_PetSlot::learning, b[2]);
  r.SetPetByte(&Tqe_PetSlot::strength, b[3]);
  r.SetPetByte(&Tqe_PetSlot::stamina, b[4]);
  r.SetPetByte(&Tqe_PetSlot::speed, b[5]);
  SetMoodValue(r, b[6]);
  SetHealth(r, b[7]);
  r.SetPetByte(&Tqe_PetSlot::growthPoints, b[8]);
  r.SetPetKind(kind);
  r.SetPetProfessionExp(profession);
  for (int i = 0; i < 6; ++i) r.SetPetSkillExp(i + 1, skills[i]);
  r.SetPetName(name);
  if (Tqe_Man* own = OwnMan(); own && r.SelectedPet()) {
    if (!own->Pet || own->Pet->Kind != kind) AttachPetToMan(*own, kind, r.GetPetName());
    else own->Pet->Name = r.GetPetName();
  }
  CopySlotToOwnPet();
  return true;
}

void SetActivityFlags(Tzu_Pet& pet, uint8_t activity) {
  if (activity >= 1 && activity <= 6) pet.Errands[activity - 1] = 1;
  else if (activity == 99) {
    pet.Play = 1;
    pet.PlayTimer = 1;
  } else if (activity >= 100) {
    pet.Seclusion = 1;
  }
}

int32_t ItemWeight(uint16_t code) { return code != 0 ? ItemRecordOfCode(code).Weight : 0; }

using TEntry = TPetItem;
// 5-byte entries (u16 code, u16 amount, u8 variant); false when the last one is cut short.
bool ReadEntries(std::string_view bytes, std::vector<TEntry>& out) { return ReadPetItems(bytes, out); }

void PetBagMessage(uint8_t sub, TMsgBody& in) {
  // A cut last entry makes the body short.
  in.Need((in.Remaining() + 4) / 5 * 5);
  std::vector<TEntry> entries;
  ReadEntries(in.Rest(), entries);
  TPetBag& bag = PetBag();
  Tqe_Role* role = qe_Role;
  if (sub == 35) {
    bag.Clear();
    for (const TEntry& e : entries) {
      if (e.Code == 58205)
        if (Tzu_Pet* pet = OwnPet()) pet->Backpack = 1;
      if (bag.Add(e.Code, e.Amount, e.Variant)) bag.Weight += ItemWeight(e.Code);
    }
    return;
  }
  const bool put = sub == 36;
  if (entries.empty()) {
    GameNotice(put ? "将物品放于宠物身上失败" : "将宠物身上物品取回失败", 2);
    return;
  }
  // The local change made when the request went out is undone first; then what the server accepted moves.
  std::vector<TEntry> pending;
  if (qe_MsgSender) ReadEntries(put ? qe_MsgSender->TakePendingPetPut() : qe_MsgSender->TakePendingPetTake(), pending);
  for (const TEntry& e : pending) {
    if (!role) break;
    if (put) role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
    else role->RemoveBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    const TEntry& e = entries[i];
    if (put) {
      if (i + 1 == entries.size()) GameNotice("已成功将物品放于宠物身上", 2);
      bag.Weight += ItemWeight(e.Code);
      if (role) role->RemoveBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
      bag.Add(e.Code, e.Amount, e.Variant);
    } else {
      bag.Weight -= ItemWeight(e.Code);
      if (role) role->AddBagItem(e.Code, static_cast<int16_t>(e.Amount), 0, e.Variant);
      bag.Remove(e.Code, e.Amount, e.Variant);
    }
  }
  if (!put) GameNotice("已成功从宠物身上取回物品", 2);
}

bool HandlePetSubCode(uint8_t sub, TMsgBody& in) {
  Tqe_Role* role = qe_Role;
  switch (sub) {
    case 10: {
      in.U8();
      const uint8_t result = in.U8();
      const uint32_t money = in.U32();
      if (!role) return true;
      const bool trade = PetTradePending();
      if (result == 1 || result == 2) {
        if (result == 1)
          for (int s = 1; s <= 5; ++s)
            if (!role->pets[static_cast<size_t>(s - 1)].inUse) {
              role->pets[static_cast<size_t>(s - 1)].inUse = 1;
              role->selectedPet = static_cast<uint8_t>(s);
              break;
            }
        role->money = money;
        if (result == 1) GameNotice(trade ? "完成Q宝交易!" : "购买Q宝成功!", 2);
        else GameNotice(trade ? "Q宝交易失败!" : "购买Q宝失败!", 1);
        SetPetTradePending(false);
      } else {
        GameNotice("", 0);
      }
      return true;
    }
    case 11: {
      const uint8_t result = in.U8();
      if (result == 1) {
        std::string name;
        for (int i = 0; i < 10 && !in.AtEnd(); ++i) name.push_back(static_cast<char>(in.U8()));
        name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
        if (role) role->SetPetName(name);
        if (Tzu_Pet* pet = OwnPet(); pet && role) pet->Name = role->GetPetName();
        GameNotice("更改Q宝名称成功!", 0);
      } else if (result == 2) {
        GameNotice("更改Q宝名称失败!", 0);
      }
      return true;
    }
    case 12:
    case 22: return ReadPetList(sub, in);
    case 13: {
      if (in.AtEnd()) return true;
      const uint8_t result = in.U8();
      if (result == 1 && role) role->selectedPet = 0;
      if (result == 1 || result == 2) MessageBox(result == 1 ? "寄养Q宝成功!" : "寄养Q宝失败!");
      if (result == 1)
        if (Tqe_Man* own = OwnMan()) ReleaseManPet(*own);
      if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
      return true;
    }
    case 14: {
      if (in.AtEnd()) return true;
      const uint8_t slot = in.U8();
      if (!role) return true;
      role->selectedPet = slot <= 5 ? slot : 0;
      if (Tqe_Man* own = OwnMan()) AttachPetToMan(*own, role->GetPetKind(), role->GetPetName());
      CopySlotToOwnPet();
      return true;
    }
    case 15: {
      if (in.AtEnd()) return true;
      const uint8_t result = in.U8();
      const bool trade = PetTradePending();
      if (result == 1) {
        if (role) {
          // The keeping dates move down with the slots.
          auto& dates = PetNotes().KeepingDates;
          for (int k = role->selectedPet; k >= 1 && k <= 4; ++k) dates[static_cast<size_t>(k - 1)] = dates[static_cast<size_t>(k)];
          if (role->selectedPet >= 1 && role->selectedPet <= 5) dates[4] = 0;
          role->RemovePet(0);
          role->selectedPet = 0;
        }
        if (Tqe_Man* own = OwnMan()) ReleaseManPet(*own);
        PetBag().Clear();
        if (qe_MsgSender) qe_MsgSender->ClearPendingPetLists();
        SetPetTradePending(false);
        MessageBox(trade ? "完成Q宝交易!" : "抛弃Q宝成功!");
      } else if (result == 2) {
        SetPetTradePending(false);
        MessageBox(trade ? "Q宝交易失败!" : "抛弃Q宝失败!");
      }
      return true;
    }
    case 16: {
      const uint8_t result = in.U8();
      while (!in.AtEnd()) {
        const uint8_t attribute = in.U8();
        const uint8_t value = in.U8();
        if (!role) continue;
        switch (attribute) {
          case 1: role->SetPetByte(&Tqe_PetSlot::learning, value); break;
          case 2: role->SetPetByte(&Tqe_PetSlot::strength, value); break;
          case 3: role->SetPetByte(&Tqe_PetSlot::stamina, value); break;
          case 4: role->SetPetByte(&Tqe_PetSlot::speed, value); break;
          default: break;
        }
      }
      CopySlotToOwnPet();
      if (result == 2) MessageBox("Q宝成长失败!");
      return true;
    }
    case 17: case 18: case 19: case 20: case 21: case 25: case 26: {
      const uint8_t result = in.U8();
      static const char* const texts[] = {"吃完食物后,一脸满足的样子", "经过训练后,变得更加聪明乖巧了",
                                          "收到礼物后,一脸很兴奋的样子", "经过处罚后,更乖巧了,但一脸闷闷不乐的样子",
                                          "经过责骂后,稍微听话了点,但看来不是很高兴", "经过一番治疗后,恢复健康了",
                                          "经过一夜的休息,精神饱满,活泼乱跳的"};
      const int index = sub <= 21 ? sub - 17 : sub - 20;
      if (result == 1) GameNotice((role ? role->GetPetName() : std::string()) + texts[index], 2);
      else GameNotice("", 0);
      return true;
    }
    case 23: {
      const int32_t id = in.I32();
      const uint16_t kind = in.U16();
      const std::string name = CutGbkText(in.Rest(), 10);
      if (Tqe_Man* man = ManOnMap(id)) {
        if (kind != 0) AttachPetToMan(*man, kind, name);
        else ReleaseManPet(*man);
      }
      return true;
    }
    case 24: return ReadStatus(in);
    case 33: {
      const int32_t duration = in.I32();
      const uint8_t activity = in.U8();
      PetAwayStartTime() = CurrentTimeMs;
      Tzu_Pet* pet = OwnPet();
      if (pet) pet->ElapsedAway = duration;
      if (activity >= 1 && activity <= 6) {
        GameNotice(kActivityTexts[activity - 1], 0);
      } else if (activity == 99) {
        GameNotice(kActivityTexts[6], 0);
      } else if (activity >= 100) {
        GameNotice("你的宠物正在修行", 0);
      }
      if (pet) SetActivityFlags(*pet, activity);
      return true;
    }
    case 34: {
      const uint8_t result = in.U8();
      const uint8_t skill = in.U8();
      const std::string name = role ? role->GetPetName() : std::string();
      if (result == 1) {
        if (skill == 0)
          GameNotice(name + "已成功修练到" + Tqe_Role::GetPetProfessionName(role ? role->GetPetProfession() : 0) +
                         "的职业技能", 0);
        else if (skill <= 6) GameNotice(name + "已成功修练到" + kSkillNames[skill - 1], 0);
        else GameNotice("", 0);
      } else {
        GameNotice("Q宝修行失败", 0);
      }
      if (Tzu_Pet* pet = OwnPet()) {
        pet->Seclusion = 0;
        pet->Away = 0;
      }
      return true;
    }
    case 35:
    case 36:
    case 37: PetBagMessage(sub, in); return true;
    case 39: {
      const int32_t money = in.I32();
      const int32_t petMoney = in.I32();
      if (money < 0 || petMoney < 0) return Warn(sub, "negative money"), true;
      if (role) {
        role->money = static_cast<uint32_t>(money);
        role->SetPetMoney(petMoney);
      }
      CopySlotToOwnPet();
      if (qe_PetBankGrid) GameNotice("宠物金额存取成功", 2);
      return true;
    }
    case 40:
    case 41: {
      const int32_t id = in.I32();
      const uint16_t value = in.U16();
      if (sub == 40)
        if (Tzu_Pet* own = OwnPet(); own && own->Play &&
                                     std::all_of(own->Errands.begin(), own->Errands.end(), [](uint8_t f) { return f == 0; })) {
          GameNotice("Q宝出去游玩了.......", 0);
          own->PlayTimer = 1;
        }
      Tqe_Man* man = ManOnMap(id);
      if (!man) return true;
      if (value == 0) {
        ReleaseManPet(*man);
      } else if (man->Pet) {
        if (sub == 40) {
          man->Pet->Away = 1;
        } else {
          man->Pet->Away = 0;
          man->Pet->Returning = 1;
        }
      }
      return true;
    }
    case 42: {
      const int32_t id = in.I32();
      const uint8_t state = in.U8();
      uint8_t activity = 0;
      if (state == 1) {
        activity = in.U8();
      }
      Tqe_Man* man = ManOnMap(id);
      if (!man || !man->Pet) return true;
      if (state == 1) {
        man->Pet->Away = 1;
        man->Pet->OutOfSight = 1;
        SetActivityFlags(*man->Pet, activity);
      } else if (state == 2) {
        man->Pet->Away = 0;
        man->Pet->OutOfSight = 0;
      }
      return true;
    }
    case 43:
      if (Tzu_Pet* pet = OwnPet()) pet->Seclusion = 1;
      return true;
    case 44: {
      const int32_t id = in.I32();
      const uint8_t kind = in.U8();
      PetNotes().OwnPetNews = 1;
      std::string text = PlayerName(id);
      if (kind == 1) text += kActivityTexts[7];
      else if (kind == 2) text += kActivityTexts[8];
      GameNotice(text, 0);
      return true;
    }
    default: return HandlePetTradeAndErrands(sub, in);
  }
}

}  // namespace

bool HandleCompanionMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub < 10 || sub > 44) return false;
  TMsgBody in(body, 1);
  return HandlePetSubCode(sub, in);
}

namespace {
template <size_t N>
TPetBagCell* FirstFree(TPetBagCell (&cells)[N]) {
  for (auto& c : cells)
    if (c.Code == 0) return &c;
  return nullptr;
}
template <size_t N>
TPetBagCell* FirstMatch(TPetBagCell (&cells)[N], uint16_t code, uint16_t amount, const uint8_t* variant) {
  for (auto& c : cells)
    if (c.Code == code && c.Amount == amount && (!variant || c.Variant == *variant)) return &c;
  return nullptr;
}
}  // namespace

void TPetBag::Clear() {
  for (auto& c : Cells) c = {};
  for (auto& c : List) c = {};
  Weight = 0;
  Counter = 0;
}
bool TPetBag::Add(uint16_t code, uint16_t amount, uint8_t variant) {
  if (code == 0) return false;
  if (TPetBagCell* c = FirstFree(List)) *c = {code, amount, variant};
  TPetBagCell* c = FirstFree(Cells);
  if (!c) return false;
  *c = {code, amount, variant};
  return true;
}
bool TPetBag::Remove(uint16_t code, uint16_t amount, uint8_t variant) {
  if (code == 0) return false;
  if (TPetBagCell* c = FirstMatch(List, code, amount, &variant)) *c = {};
  TPetBagCell* c = FirstMatch(Cells, code, amount, &variant);
  if (!c) return false;
  *c = {};
  return true;
}
void TPetBag::SetVariant(uint16_t code, uint16_t amount, uint8_t variant) {
  if (code == 0) return;
  if (TPetBagCell* c = FirstMatch(List, code, amount, nullptr)) c->Variant = variant;
  if (TPetBagCell* c = FirstMatch(Cells, code, amount, nullptr)) c->Variant = variant;
}
bool TPetBag::HasItems() const {
  for (const auto& c : Cells)
    if (c.Code != 0) return true;
  return false;
}
int TPetBag::Count(uint16_t code) const {
  int n = 0;
  for (const auto& c : Cells)
    if (c.Code == code) ++n;
  return n;
}
TPetBag& PetBag() {
  static TPetBag bag;
  return bag;
}
bool PetBagHasItems() { return PetBag().HasItems(); }
TPetNotes& PetNotes() {
  static TPetNotes notes;
  return notes;
}

void AttachPetToMan(Tqe_Man& man, int32_t kind, const std::string& name) {
  if (kind <= 0) {
    ReleaseManPet(man);
    return;
  }
  if (!man.Pet) man.Pet = new Tzu_Pet(&man);
  man.Pet->SetKind(kind);
  // The man keeps the kind, so that his pet comes along to the next map; the own pet's name is the role's.
  man.PetKind = kind;
  std::string shown = name;
  if (shown.empty() && qe_Mans && qe_Mans->MyRole == &man && qe_Role) shown = qe_Role->GetPetName();
  if (!shown.empty()) man.Pet->Name = CutGbkText(shown, 10);
  // It stands beside him, not under his feet, from the start.
  man.Pet->StandBesideOwner();
}

void ReleaseManPet(Tqe_Man& man) {
  man.PetKind = 0;
  if (!man.Pet) return;
  if (qe_MapCtrl) qe_MapCtrl->ForgetObject(man.Pet);
  if (qe_MenuHandler && qe_MenuHandler->Hover == man.Pet) qe_MenuHandler->SetHoverObject(nullptr);
  delete man.Pet;
  man.Pet = nullptr;
}

void PetFollowsWalk(Tqe_Man& man, int32_t x, int32_t y, bool ownStep) {
  if (!man.Pet || (ownStep && man.PetStays)) return;
  man.Pet->FollowTo(x, y);
}

void PetStops(Tqe_Man& man) {
  if (man.Pet) man.Pet->Stop();
}

void PetTick(Tqe_Man& man) {
  if (man.Pet && man.Pet->Kind >= 1) man.Pet->Update();
}

void AddPetToDrawList(Tqe_Man& man) {
  if (qe_MapCtrl && man.Pet) qe_MapCtrl->AddToDrawList(man.Pet, TDrawKind::Pet, man.Pet->X, man.Pet->Y);
}

bool IsPetObject(const void* object) {
  if (!object || !qe_Mans) return false;
  for (int32_t i = 0; i < qe_Mans->UsedCount; ++i)
    if (const Tqe_Man* m = qe_Mans->GetMan(i); m && m->Pet == object) return true;
  return false;
}

void PetClicked(const void* object) {
  if (IsPetObject(object)) static_cast<Tzu_Pet*>(const_cast<void*>(object))->Speak();
}

bool OwnPetAway() {
  const Tzu_Pet* pet = OwnPet();
  return pet && (pet->Away || pet->Seclusion);
}

bool OwnPetBackpack() {
  const Tzu_Pet* pet = OwnPet();
  return pet && pet->Backpack;
}

void RegisterCompanionsFeature() {
  ChainSubcodeHandler(kCompanionKind, "companions-pets", HandleCompanionMessage);
  ChainSubcodeHandler(kCompanionKind, "companions-mercenaries", HandleMercenaryMessage);
  ChainSubcodeHandler(kCompanionKind, "companions-ghost", HandleGhostMessage);
  ChainSubcodeHandler(kCompanionKind, "companions-traps", HandleFightTrapMessage);
  ChainSubcodeHandler(kHorseKind, "companions-horses", HandleHorseMessage);
  ChainSubcodeHandler(kHorseKind, "companions-shark", HandleSharkMessage);
  ChainSubcodeHandler(kHorseKind, "companions-shark-arena", HandleSharkArenaMessage);
  ChainSubcodeHandler(kJailKind, "companions-jail", HandleJailMessage);
  Tqe_MapCtrl::TKindPasses passes;
  passes.Draw = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Kind == TDrawKind::Pet && e.Object) static_cast<Tzu_Pet*>(const_cast<void*>(e.Object))->Draw(vx, vy);
  };
  passes.Overlay = [](const TDrawEntry& e, int32_t vx, int32_t vy) {
    if (e.Kind == TDrawKind::Pet && e.Object) static_cast<const Tzu_Pet*>(e.Object)->DrawOverlay(vx, vy);
  };
  Tqe_MapCtrl::SetKindPasses(TDrawKind::Pet, passes);
  // The name plate of the pet under the mouse.
  RegisterScenePass(TSceneSlot::Overlays, kPetOverlayOrder, [](Tqe_SceneCtrl&) {
    // The world's hover target of this frame (the window manager takes it over only when the windows run).
    const void* hover = qe_HoverTarget;
    if (hover && qe_MapCtrl && IsPetObject(hover))
      static_cast<const Tzu_Pet*>(hover)->DrawHoverPlate(qe_MapCtrl->OriginX, qe_MapCtrl->OriginY);
  });
  RegisterPetWindows();
  RegisterGhostWindow();
  RegisterPetStoreWindow();
  // The map events' NPC services (one effect kind, the command names the service): the mercenary merchant's
  // hire and the shark keeper's purchase, menu and arena entry.
  RegisterEffectHandler(kServiceEffect, 1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenMercenaryHire();
    return true;
  });
  RegisterEffectHandler(kServiceEffect, 146, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    if (!qe_Role || qe_Role->money < 10000) GameNotice("金钱不足！", 0);
    else if (SharkRecord().Id != 0) GameNotice("你已经有鲨鱼了！", 0);
    else if (qe_MsgSender) qe_MsgSender->SendKind9F(std::string(1, '\x08'));
    return true;
  });
  RegisterEffectHandler(kServiceEffect, 147, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenSharkMenu();
    return true;
  });
  RegisterEffectHandler(kServiceEffect, 148, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    EnterSharkArena();
    return true;
  });
  // The command bar's mercenary command: its attributes, or in a fight its action-mode list.
  RegisterWindow(
      TCommandWindow::MercenaryForm,
      [](int mode) {
        if (!qe_Role || !qe_Role->SelectedMercenary()) return;
        const Tqe_Role& r = *qe_Role;
        OpenMercenaryAttributes({r.GetMercenaryCode(), r.GetMercenaryName(), r.GetMercenaryLevel(), r.GetMercenaryExp(),
                                 r.GetMercenaryQi(), r.GetMercenaryQiMax(), r.GetMercenaryMode(), 0},
                                mode == 1);
      },
      [] { return qe_MercenaryForm && qe_MercenaryForm->Visible; });
}

void FreeCompanionsWindows() {
  FreePetWindows();
  FreePetSkillTable();
  FreePetSkillChoice();
  FreePetLifeSkillForm();
  FreePetBankWindows();
  FreePetStoreWindow();
  FreePetTradeWindow();
  FreePetListWindow();
  FreeHorseWindows();
  FreeJailWindows();
  FreeMercenaryWindows();
  FreeSharkWindows();
  FreeSharkArenaWindows();
  if (qe_DevilForm) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, qe_DevilForm);
      qe_MenuHandler->RemoveWindow(qe_DevilForm);
    }
    delete qe_DevilForm;
  }
  PetBag().Clear();
  PetNotes() = {};
  PetAwayStartTime() = 0;
}

void InstallCompanionsHooks(bool on) {
  Tqe_CommandWorld::PetAwayHook = on ? std::function<bool()>(OwnPetAway) : nullptr;
  Tqe_Role::Links().petFigureBackpack = on ? std::function<bool()>(OwnPetBackpack) : nullptr;
  qe_FightScreenHooks.OpenMercenaryList = on ? &OpenMercenaryModeList : nullptr;
  InstallGhostHooks(on);
}
