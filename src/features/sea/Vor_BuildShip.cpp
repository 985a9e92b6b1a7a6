#include "features/sea/Vor_BuildShip.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_DoShipItem.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_BuildShip* qe_BuildShip = nullptr;

const std::array<TShipClassCost, 7> TVor_BuildShip::kClassCosts{{
    {0, {}},
    {50000, {{{44155, 10}, {0, 0}, {0, 0}}}},
    {80000, {{{44154, 20}, {0, 0}, {0, 0}}}},
    {150000, {{{44153, 20}, {44152, 10}, {44019, 20}}}},
    {200000, {{{44153, 30}, {44152, 20}, {44018, 20}}}},
    {500000, {{{44151, 30}, {44169, 10}, {44017, 30}}}},
    {800000, {{{44151, 40}, {44169, 20}, {44016, 30}}}},
}};

// Ten single slots (0 none), a first range, a second range (0, 0 none) and slot 13.
const std::array<std::array<uint8_t, 15>, 7> TVor_BuildShip::kEnabledSlots{{
    {},
    {5, 9, 10, 0, 0, 0, 0, 0, 0, 0, 14, 17, 0, 0, 13},
    {2, 5, 9, 10, 11, 0, 0, 0, 0, 0, 14, 17, 28, 30, 13},
    {1, 4, 6, 9, 10, 11, 12, 0, 0, 0, 14, 19, 28, 33, 13},
    {1, 3, 4, 6, 9, 10, 11, 12, 0, 0, 14, 22, 28, 33, 13},
    {1, 2, 3, 4, 5, 6, 9, 10, 11, 0, 14, 22, 28, 37, 13},
    {1, 3, 4, 5, 6, 9, 10, 11, 12, 0, 14, 23, 28, 38, 13},
}};

const std::array<const char*, 11> TVor_BuildShip::kSkillShortNames{"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                                   "打铁", "铸剑", "农夫", "捕鱼", "厨师"};

namespace {

void YardWarn(int sub, const char* what) {
  WriteWarningLog("kind 186 shipyard sub-code " + std::to_string(sub) + ": " + what + ", message dropped");
}

void YardSend(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

int32_t YardOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

std::string YardPlayerName(int32_t id, bool& found) {
  found = false;
  if (!qe_PlayerManager) return {};
  const int32_t i = qe_PlayerManager->IndexOfId(id);
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  found = p != nullptr;
  return p ? p->GetName() : std::string();
}

std::string PartPicture(int id) {
  char b[8];
  std::snprintf(b, sizeof b, "B%.3d", id);
  return b;
}

void SetControlPanelShown(bool shown) {
  if (!qe_ControlForm) return;
  if (qe_MenuHandler) qe_MenuHandler->SetWindowVisible(qe_ControlForm, shown);
  else qe_ControlForm->SetVisible(shown);
}

void SetSceneKind(int kind) {
  if (qe_SceneCtrl) qe_SceneCtrl->SceneKind = kind;
}

// An empty yard: no builder at work, no hull part, an empty stock with each group's first entry selected,
// every builder's animation at its start.
void ClearYard(TVor_BuildShip& y) {
  for (auto& b : y.Builders) b = {};
  for (auto& h : y.Hull) h = {};
  for (auto& g : y.Stock)
    for (auto& e : g) e = {};
  for (uint8_t& s : y.Selected) s = 1;
  y.Stage.fill(0);
  y.Frame.fill(0);
  y.StageTime.fill(0);
}

}  // namespace

TVor_BuildShip::TVor_BuildShip() {
  for (uint8_t& s : Selected) s = 1;
  LoadPartTable();
  SetupRects();
}

TVor_BuildShip::~TVor_BuildShip() {
  if (qe_BuildShip == this) qe_BuildShip = nullptr;
}

std::string SeaItemName(uint16_t code) {
  const uint16_t index = ItemIndexOfCode(code);
  return index != 0 && index < ItemTable.size() ? ItemTable[index].Name : std::string();
}

TVor_BuildShip& EnsureBuildShip() {
  if (!qe_BuildShip) qe_BuildShip = new TVor_BuildShip();
  return *qe_BuildShip;
}

void FreeBuildShip() {
  CloseDoShipItem();
  CloseBuildStock();
  delete qe_BuildShip;
  qe_BuildShip = nullptr;
}

// ---------------------------------------------------------------- part table and records

void TVor_BuildShip::LoadPartTable() {
  std::string bytes;
  PartTable = SeaReadDataFile("dat\\ShipItem.dat", bytes) ? ParseShipParts(bytes) : std::vector<TShipPartRecord>{};
}

int TVor_BuildShip::FindPart(int id) const {
  int found = -1;
  for (size_t i = 0; i < PartTable.size(); ++i)
    if (PartTable[i].Id == id) found = static_cast<int>(i);
  return found;
}

const TShipPartRecord* TVor_BuildShip::PartRecord(int id) const {
  const int i = FindPart(id);
  return i >= 0 ? &PartTable[static_cast<size_t>(i)] : nullptr;
}

std::string TVor_BuildShip::PartName(int id) const {
  const TShipPartRecord* r = PartRecord(id);
  return r ? r->Name : std::string();
}

uint8_t TVor_BuildShip::PartClass(int id) const {
  const TShipPartRecord* r = PartRecord(id);
  return r ? r->PartClass : 0;
}

TShipyardPart TVor_BuildShip::MakeRecord(int id, uint8_t durability) const {
  TShipyardPart p;
  p.Id = static_cast<uint16_t>(id);
  p.SlotOrClass = PartClass(id);
  p.Name = PartName(id);
  p.Picture = PartPicture(id);
  p.Durability = durability;
  p.Count = 1;
  p.Present = 1;
  return p;
}

uint8_t TVor_BuildShip::SlotClass(int slot) {
  if (slot >= 1 && slot <= 3) return 1;
  if (slot >= 4 && slot <= 6) return 2;
  if (slot == 7 || slot == 8) return 1;
  if (slot == 9) return 4;
  if (slot == 10) return 3;
  if (slot == 11 || slot == 12) return 5;
  return slot >= 13 && slot <= kHullSlots ? 6 : 0;
}

void TVor_BuildShip::EnableSlotsForClass() {
  for (int s = 1; s <= kHullSlots; ++s) Hull[static_cast<size_t>(s)].SlotOrClass = SlotClass(s);
  if (ShipClass < 1 || ShipClass > 6) return;
  const auto& row = kEnabledSlots[ShipClass];
  auto enable = [&](int s) {
    if (s >= 1 && s <= kHullSlots) Hull[static_cast<size_t>(s)].Present = 1;
  };
  for (int i = 0; i < 10; ++i) enable(row[static_cast<size_t>(i)]);
  for (int s = row[10]; row[10] != 0 && s <= row[11]; ++s) enable(s);
  for (int s = row[12]; row[12] != 0 && s <= row[13]; ++s) enable(s);
  enable(row[14]);
}

bool TVor_BuildShip::IsCaptain() const { return CaptainId == YardOwnId(); }

// ---------------------------------------------------------------- paying and checking

void TVor_BuildShip::PayShipClass(int cls) {
  if (cls < 1 || cls > 6 || !qe_Role) return;
  const TShipClassCost& c = kClassCosts[static_cast<size_t>(cls)];
  if (qe_Role->money < c.Price) return;
  qe_Role->money -= c.Price;
  for (const auto& [item, count] : c.Materials)
    if (item != 0) RemoveItems(count, item);
}

void TVor_BuildShip::RemoveItems(int count, uint16_t itemCode) {
  if (!qe_Role) return;
  for (int i = 0; i < count; ++i)
    if (qe_Role->RemoveBagItem(itemCode, 0, 0, 200) == 0) qe_Role->RemoveBagItem(itemCode, 0, 20, 200);
}

void TVor_BuildShip::ConsumeMaterials(int partId) {
  const TShipPartRecord* r = PartRecord(partId);
  if (!r) return;
  for (size_t i = 0; i < 5; ++i)
    if (r->MaterialCode[i] != 0) RemoveItems(r->MaterialCount[i], r->MaterialCode[i]);
}

bool TVor_BuildShip::CheckMaterialsAndSkills(int partId) {
  const TShipPartRecord* r = PartRecord(partId);
  if (!r || !qe_Role) return true;
  for (size_t i = 0; i < 5; ++i) {
    const uint16_t code = r->MaterialCode[i];
    if (code == 0 || qe_Role->CheckItemCount(code, 0, r->MaterialCount[i])) continue;
    GameNotice(SeaItemName(code) + "原料不够", 0);
    return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    const int n = r->SkillNumber[i];
    if (n < 1 || n > 11) continue;
    if (qe_Role->lifeSkills[static_cast<size_t>(n - 1)].lifeLevel < r->SkillLevel[i]) {
      GameNotice(std::string(kSkillShortNames[static_cast<size_t>(n - 1)]) + "技能不足", 0);
      return false;
    }
  }
  return true;
}

void TVor_BuildShip::HireAnswer(bool accepted, int partId) {
  auto send = [&](uint8_t answer) {
    YardSend(3, SeaIntToLEBytes(static_cast<uint32_t>(CaptainId)) + std::string(1, static_cast<char>(DockNumber)) +
                    std::string(1, static_cast<char>(answer)) + std::string(1, static_cast<char>(OfferedSlot)));
  };
  if (!accepted) {
    send(2);
    CaptainId = -1;
    return;
  }
  if (CheckMaterialsAndSkills(partId)) return send(1);
  send(3);
  CaptainId = -1;
}

void TVor_BuildShip::MakePart() {
  if (!StockHasRoom()) return GameNotice("仓库已满，无法建造", 0);
  if (ItemWindowOpen || qe_DoShipItem) return;
  ItemWindowOpen = 1;
  OpenDoShipItem();
}

// ---------------------------------------------------------------- stock

int TVor_BuildShip::FirstFreeEntry(int group) const {
  if (group < 1 || group > kGroups) return -1;
  for (int e = 1; e <= kEntries; ++e)
    if (Stock[static_cast<size_t>(group)][static_cast<size_t>(e)].Id == 0) return e;
  return -1;
}

bool TVor_BuildShip::StockHasRoom() const {
  int n = 0;
  for (int g = 1; g <= kGroups; ++g)
    for (int e = 1; e <= kEntries; ++e)
      if (Stock[static_cast<size_t>(g)][static_cast<size_t>(e)].Id != 0) ++n;
  return n < 50;
}

const TShipyardPart* TVor_BuildShip::SelectedPart(int group) const {
  if (group < 1 || group > kGroups) return nullptr;
  const int e = std::clamp<int>(Selected[static_cast<size_t>(group)], 1, kEntries);
  const TShipyardPart& p = Stock[static_cast<size_t>(group)][static_cast<size_t>(e)];
  return p.Id != 0 ? &p : nullptr;
}

bool TVor_BuildShip::FindStockEntry(uint8_t durability, int partId, int& group, int& entry) const {
  for (int g = 1; g <= kGroups; ++g)
    for (int e = 1; e <= kEntries; ++e) {
      const TShipyardPart& p = Stock[static_cast<size_t>(g)][static_cast<size_t>(e)];
      if (p.Id != 0 && p.Id == partId && p.Durability == durability) {
        group = g;
        entry = e;
        return true;
      }
    }
  return false;
}

void TVor_BuildShip::RemoveStockEntry(int group, int entry) {
  if (group < 1 || group > kGroups) return;
  auto& g = Stock[static_cast<size_t>(group)];
  uint8_t& sel = Selected[static_cast<size_t>(group)];
  if (entry != 255 && entry >= 1 && entry <= kEntries) sel = static_cast<uint8_t>(entry);
  std::vector<TShipyardPart> kept;
  for (int e = 1; e <= kEntries; ++e)
    if (e != sel && g[static_cast<size_t>(e)].Id != 0) kept.push_back(g[static_cast<size_t>(e)]);
  for (int e = 1; e <= kEntries; ++e) g[static_cast<size_t>(e)] = {};
  for (size_t i = 0; i < kept.size(); ++i) g[i + 1] = kept[i];
  if (kept.empty()) Highlighted = 0;
  if (sel > 1) --sel;
  StockRoom = StockHasRoom() ? 1 : 0;
  if (group >= 8) FirstGroup = 6;
}

void TVor_BuildShip::AddToStock(const TShipyardPart& record) {
  for (int g = 1; g <= kGroups; ++g) {
    auto& grp = Stock[static_cast<size_t>(g)];
    if (grp[1].Id != 0) continue;
    grp[1] = record;
    Selected[static_cast<size_t>(g)] = 1;
    if (g < FirstGroup || g > FirstGroup + 6) FirstGroup = static_cast<uint8_t>(std::clamp(g - 6, 1, 6));
    Highlighted = static_cast<uint8_t>(g - FirstGroup + 1);
    return;
  }
}

// Puts a record into the group of its key (id div 10), else into the first empty group.
static void PlaceByKey(TVor_BuildShip& m, const TShipyardPart& record, bool stopAtFullGroup) {
  const int key = record.Id / 10;
  for (int g = 1; g <= TVor_BuildShip::kGroups; ++g) {
    const int free = m.FirstFreeEntry(g);
    if (stopAtFullGroup && free < 0) break;
    auto& grp = m.Stock[static_cast<size_t>(g)];
    if (grp[1].Id == 0 || grp[1].Id / 10 != key || free < 0) continue;
    grp[static_cast<size_t>(free)] = record;
    m.Selected[static_cast<size_t>(g)] = static_cast<uint8_t>(free);
    if (g < m.FirstGroup || g > m.FirstGroup + 6) m.FirstGroup = static_cast<uint8_t>(std::clamp(g - 6, 1, 6));
    m.Highlighted = static_cast<uint8_t>(g - m.FirstGroup + 1);
    BuildStockShowEntry(free);
    return;
  }
  m.AddToStock(record);
}

void TVor_BuildShip::AddFinishedPart(int builderSlot, uint8_t durability) {
  if (builderSlot < 1 || builderSlot > kBuilders) return;
  const int id = Builders[static_cast<size_t>(builderSlot)].Id;
  if (id == 0) return;
  PlaceByKey(*this, MakeRecord(id, durability), true);
  StockRoom = StockHasRoom() ? 1 : 0;
}

void TVor_BuildShip::ReturnHeldPart() {
  HeldPending = 0;
  if (Held.Id != 0) {
    TShipyardPart r = MakeRecord(Held.Id, Held.Durability);
    PlaceByKey(*this, r, false);
  }
  Held = {};
  StockRoom = StockHasRoom() ? 1 : 0;
}

void TVor_BuildShip::HoldPart(int slot) {
  if (slot < 1 || slot > kHullSlots) return;
  Held = Hull[static_cast<size_t>(slot)];
  HeldPending = 1;
}

bool TVor_BuildShip::PlacePart(int group, int slot) {
  const TShipyardPart* p = SelectedPart(group);
  if (!p || slot < 1 || slot > kHullSlots || p->SlotOrClass != SlotClass(slot)) {
    GameNotice("装错位置", 0);
    DragState = 0;
    return false;
  }
  if (Hull[static_cast<size_t>(slot)].Id != 0) HoldPart(slot);
  YardSend(6, std::string{static_cast<char>(DockNumber), static_cast<char>(slot), static_cast<char>(p->Id),
                          static_cast<char>(p->Durability)});
  return true;
}

// Sub-code 6: entries sorted as "id#durability" texts and cut into groups by id div 10.
void TVor_BuildShip::FillStock(std::string_view entries) {
  struct TEntry {
    std::string key;
    uint8_t id, durability;
  };
  std::vector<TEntry> list;
  // Whole pairs only: a byte left at the end is left out.
  for (TMsgBody in(entries); in.Remaining() >= 2;) {
    const uint8_t id = in.U8(), d = in.U8();
    list.push_back({std::to_string(id) + "#" + std::to_string(d), id, d});
  }
  std::stable_sort(list.begin(), list.end(), [](const TEntry& a, const TEntry& b) { return a.key < b.key; });
  if (list.size() == 50) StockRoom = 0;
  int group = 0, entry = 0, lastKey = -1;
  for (const TEntry& e : list) {
    if (e.id / 10 != lastKey) {
      lastKey = e.id / 10;
      ++group;
      entry = 0;
      if (group > kGroups) break;
      Selected[static_cast<size_t>(group)] = 1;
    }
    if (++entry > kEntries) continue;
    Stock[static_cast<size_t>(group)][static_cast<size_t>(entry)] = MakeRecord(e.id, e.durability);
  }
  FirstGroup = 1;
}

// ---------------------------------------------------------------- lifecycle

void TVor_BuildShip::Reset() {
  ClearYard(*this);
  FrameTime.fill(0);
  Band1First = 13;
  Band2First = 28;
  FirstGroup = 1;
  Highlighted = 0;
  CaptainSlot = 0;
  DragState = 0;
}

void TVor_BuildShip::EnterShipyard() {
  Band1First = 13;
  Band2First = 28;
  FirstGroup = 1;
  if (qe_SceneCtrl && qe_SceneCtrl->SceneKind != 5) ReturnSceneKind = qe_SceneCtrl->SceneKind;
  SetSceneKind(5);
  SetControlPanelShown(false);
  OpenBuildStock();
}

// A hired builder leaves without freeing the model.
void TVor_BuildShip::LeaveAsBuilder() {
  Reset();
  CloseBuildStock();
  SetSceneKind(ReturnSceneKind);
  SetControlPanelShown(true);
}

void TVor_BuildShip::Leave() {
  CloseDoShipItem();
  CloseBuildStock();
  FreePictures();
  SetSceneKind(ReturnSceneKind);
  SetControlPanelShown(true);
  delete this;
}

// ---------------------------------------------------------------- the sea message

void TVor_BuildShip::HandleMessage(std::string_view body) {
  if (body.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  TMsgBody r(body, 1);
  const int32_t own = YardOwnId();
  switch (sub) {
    case 1: {
      const uint8_t result = r.U8();
      if (result != 1) return;
      CaptainId = own;
      if (qe_CommandForm) {
        ShipClass = static_cast<uint8_t>(qe_CommandForm->PendingValue);
        qe_CommandForm->PendingValue = 0;
      }
      PayShipClass(ShipClass);
      break;
    }
    case 2: {
      const uint32_t captain = r.U32();
      const uint8_t part = r.U8();
      const uint32_t price = r.U32();
      const uint8_t dock = r.U8(), slot = r.U8();
      DockNumber = dock;
      OfferedSlot = slot;
      bool found = false;
      const std::string name = YardPlayerName(static_cast<int32_t>(captain), found);
      if (!found) return;
      CaptainId = static_cast<int32_t>(captain);
      if (qe_OKCancelForm)
        qe_OKCancelForm->Ask(part, name + "愿意出价 " + std::to_string(price) + "元" + "聘雇你帮他制造" + PartName(part) + "，你是否答应？",
                             [](bool ok, int value) {
                               if (qe_BuildShip) qe_BuildShip->HireAnswer(ok, value);
                             });
      break;
    }
    case 3: {
      const uint8_t answer = r.U8();
      const uint32_t player = r.U32();
      bool found = false;
      const std::string name = YardPlayerName(static_cast<int32_t>(player), found);
      if (!found) return;
      if (answer == 2) GameNotice(name + "不答应", 0);
      else if (answer == 3) GameNotice(name + "条件不足", 0);
      break;
    }
    case 4: {
      const uint8_t dock = r.U8(), cls = r.U8(), n = r.U8();
      const std::string name = r.Text(n);
      if (cls < 1 || cls > 6) return YardWarn(sub, "ship class outside 1..6");
      DockNumber = dock;
      ShipClass = cls;
      ShipName = name;
      if (CaptainId == -1 && qe_CommandForm) {
        CaptainId = qe_CommandForm->PendingValue;
        qe_CommandForm->PendingValue = 0;
      }
      LoadPictures();
      EnterShipyard();
      EnableSlotsForClass();
      while (r.Remaining() >= 3) {
        const uint8_t slot = r.U8(), part = r.U8(), durability = r.U8();
        if (slot < 1 || slot > kHullSlots) continue;
        TShipyardPart& h = Hull[slot];
        const uint8_t enabled = h.Present;
        h = MakeRecord(part, durability);
        h.SlotOrClass = SlotClass(slot);
        h.Present = enabled;
      }
      Hull[13].Id = 99;
      Hull[13].Picture = "B070";
      Hull[13].Name = PartName(99);
      Hull[13].Count = 1;
      break;
    }
    case 5:
      while (r.Remaining() >= 6) {
        const uint8_t slot = r.U8();
        const uint32_t player = r.U32();
        const uint8_t part = r.U8();
        if (slot < 1 || slot > kBuilders) continue;
        TShipyardPart& b = Builders[slot];
        b = MakeRecord(part, 0);
        b.SlotOrClass = slot;
        bool found = false;
        b.PlayerName = YardPlayerName(static_cast<int32_t>(player), found);
        if (static_cast<int32_t>(player) == CaptainId) CaptainSlot = slot;
      }
      LoadBuilderPictures();
      break;
    case 6:
      FillStock(r.Rest());
      LoadColumnPictures();
      break;
    case 7: {
      const uint32_t player = r.U32();
      const uint8_t slot = r.U8(), part = r.U8();
      if (slot < 1 || slot > kBuilders) return YardWarn(sub, "builder slot outside 1..4");
      TShipyardPart& b = Builders[slot];
      b = MakeRecord(part, 0);
      b.SlotOrClass = slot;
      bool found = false;
      b.PlayerName = YardPlayerName(static_cast<int32_t>(player), found);
      if (static_cast<int32_t>(player) == CaptainId) CaptainSlot = slot;
      LoadBuilderPictures();
      if (own == CaptainId || static_cast<int32_t>(player) == own) BuildStockStartBar(slot);
      break;
    }
    case 8: {
      const uint32_t player = r.U32();
      const uint8_t slot = r.U8();
      if (slot < 1 || slot > kBuilders) return YardWarn(sub, "builder slot outside 1..4");
      BuildStockFreeBar(slot);
      if (static_cast<int32_t>(player) == own) return LeaveAsBuilder();
      Builders[slot] = {};
      if (CaptainSlot == slot) CaptainSlot = 0;
      break;
    }
    case 9: {
      const uint32_t player = r.U32();
      const uint8_t slot = r.U8(), durability = r.U8();
      if (slot < 1 || slot > kBuilders) return YardWarn(sub, "builder slot outside 1..4");
      const int part = Builders[slot].Id;
      if (static_cast<int32_t>(player) != CaptainId && static_cast<int32_t>(player) == own) {
        ConsumeMaterials(part);
        return LeaveAsBuilder();
      }
      AddFinishedPart(slot, durability);
      if (static_cast<int32_t>(player) == own) ConsumeMaterials(part);
      Builders[slot] = {};
      if (CaptainSlot == slot) CaptainSlot = 0;
      break;
    }
    case 10: {
      const uint32_t refund = r.U32();
      const uint8_t slot = r.U8(), part = r.U8(), durability = r.U8();
      if (own == CaptainId && qe_Role && static_cast<uint64_t>(qe_Role->money) + refund < 6000000) qe_Role->money += refund;
      if (slot != 0) {
        if (slot <= kHullSlots) {
          const uint8_t enabled = Hull[slot].Present;
          Hull[slot] = {};
          Hull[slot].SlotOrClass = SlotClass(slot);
          Hull[slot].Present = enabled;
        }
      } else {
        int g = 0, e = 0;
        if (FindStockEntry(durability, part, g, e)) RemoveStockEntry(g, e);
      }
      GameNotice("船长已成功丢弃" + PartName(part), 0);
      break;
    }
    case 11: {
      const uint8_t slot = r.U8(), part = r.U8(), durability = r.U8();
      if (slot < 1 || slot > kHullSlots) return YardWarn(sub, "hull slot outside 1..42");
      int g = 0, e = 0;
      if (FindStockEntry(durability, part, g, e)) RemoveStockEntry(g, e);
      if (HeldPending) ReturnHeldPart();
      TShipyardPart& h = Hull[slot];
      const uint8_t enabled = h.Present;
      h = MakeRecord(part, durability);
      h.SlotOrClass = SlotClass(slot);
      h.Present = enabled;
      BringSlotIntoView(slot);
      DragState = 0;
      break;
    }
    case 12:
      if (own != CaptainId) return Leave();
      break;
    case 13: {
      const uint8_t result = r.U8();
      GameNotice(result == 1 ? "恭喜你建造「" + ShipName + "」号，大功告成" : "建造「" + ShipName + "」号，尚未完成，加油！", 0);
      return Leave();
    }
    case 40: {
      const uint8_t slot = r.U8(), result = r.U8();
      if (result == 1 && slot >= 1 && slot <= kHullSlots) {
        const uint8_t enabled = Hull[slot].Present;
        Hull[slot] = {};
        Hull[slot].SlotOrClass = SlotClass(slot);
        Hull[slot].Present = enabled;
        if (HeldPending) ReturnHeldPart();
      } else if (result == 2) {
        GameNotice("仓库已满", 0);
      }
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------- screen

void TVor_BuildShip::SetupRects() {
  auto rect = [](int l, int t, int w = 60, int h = 60) { return plat::Rect{l, t, l + w, t + h}; };
  const int builders[4][2] = {{730, 77}, {730, 181}, {730, 286}, {730, 386}};
  for (int i = 0; i < 4; ++i) BuilderRects[static_cast<size_t>(i + 1)] = rect(builders[i][0], builders[i][1]);
  for (int k = 1; k <= 7; ++k) ColumnRects[static_cast<size_t>(k)] = rect(77 + 83 * (k - 1), 529);
  const int hull[21][2] = {{143, 96}, {330, 84}, {487, 150}, {108, 202}, {328, 190}, {523, 226}, {22, 110},
                           {610, 110}, {81, 296}, {563, 296}, {36, 422}, {609, 422}, {162, 367}, {241, 367},
                           {320, 367}, {399, 367}, {478, 367}, {193, 433}, {276, 433}, {359, 433}, {442, 433}};
  for (int r = 0; r < 21; ++r) HullRects[static_cast<size_t>(r + 1)] = rect(hull[r][0], hull[r][1]);
  WasteRect = plat::Rect{716, 540, 748, 584};
}

void TVor_BuildShip::LoadPictures() {
  Active = 1;
  Archive = std::make_unique<Tqe_MrgFile>("pic\\VorBoat.mrg", MrgMissing::Empty);
  cache_.clear();
  ClearYard(*this);
}

void TVor_BuildShip::FreePictures() {
  cache_.clear();
  Archive.reset();
  Active = 0;
}

bool TVor_BuildShip::LoadPicture(Tqe_Mem8bit& target, std::string_view name) {
  if (!Archive) return false;
  const int32_t index = Archive->IndexOf(name);
  if (index < 0) return false;
  Archive->Seek(index, 0);
  target.LoadFromMrg(*Archive, index);
  target.SetKeyColour(0);
  target.SetUseKey(true);
  return target.Loaded();
}

const Tqe_Mem8bit* TVor_BuildShip::PictureOf(const std::string& name) {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    auto pic = std::make_unique<Tqe_Mem8bit>();
    if (!LoadPicture(*pic, name)) pic.reset();
    it = cache_.emplace(name, std::move(pic)).first;
  }
  return it->second.get();
}

void TVor_BuildShip::LoadBuilderPictures() {
  for (int i = 1; i <= kBuilders; ++i) {
    const int id = Builders[static_cast<size_t>(i)].Id;
    if (id == 0) continue;
    const bool special = id / 10 == 1 || id / 10 == 6;
    if (WorkPicture[static_cast<size_t>(i)].empty() || Stage[static_cast<size_t>(i)] <= 1)
      WorkPicture[static_cast<size_t>(i)] = special ? "P004" : "P003";
  }
}

void TVor_BuildShip::LoadColumnPictures() { FirstGroup = 1; }

void TVor_BuildShip::ShowColumns(int first) {
  FirstGroup = static_cast<uint8_t>(std::clamp(first, 1, 6));
  if (Highlighted >= 1 && !SelectedPart(FirstGroup + Highlighted - 1)) Highlighted = 0;
}

void TVor_BuildShip::ShowBand1(int first) { Band1First = static_cast<uint8_t>(std::clamp(first, 13, 23)); }
void TVor_BuildShip::ShowBand2(int first) { Band2First = static_cast<uint8_t>(std::clamp(first, 28, 39)); }

void TVor_BuildShip::BringSlotIntoView(int s) {
  if (s <= 12) return;
  if (s < 24 && (s < Band1First || s > Band1First + 4)) ShowBand1(s);
  else if (s >= 24 && s <= 27) Band1First = 23;
  else if (s >= 28 && s < 40 && (s < Band2First || s > Band2First + 3)) ShowBand2(s);
  else if (s > 39) Band2First = 39;
}

void TVor_BuildShip::ShowItemPicture(int number) { PreviewNumber = number; }

std::string TVor_BuildShip::PreviewPictureName(int number) {
  // Room for every number: a name cut short would be another preview's picture.
  char name[16];
  std::snprintf(name, sizeof name, "m%.3d", number);
  return name;
}

int TVor_BuildShip::SlotOfRect(int r) const {
  if (r >= 1 && r <= 12) return r;
  if (r >= 13 && r <= 17) return Band1First + r - 13;
  if (r >= 18 && r <= 21) return Band2First + r - 18;
  return 0;
}

int TVor_BuildShip::HitTest(const plat::Rect* rects, int last, int x, int y) {
  for (int i = 0; i <= last; ++i) {
    const plat::Rect& r = rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i + 1;
  }
  return -1;
}

void TVor_BuildShip::DrawPart(const TShipyardPart& part, int x, int y) {
  const Tqe_Mem8bit* pic = PictureOf(part.Picture);
  if (!pic || !qe_ScreenPic.Loaded()) return;
  if (part.Id >= 100) qe_ScreenPic.DrawFrom(x, y, *pic, true);
  else qe_ScreenPic.DrawPartFrom(x, y, *pic, plat::Rect{104, 0, 156, 52}, true);
}

void TVor_BuildShip::Draw() {
  if (!Active || !qe_ScreenPic.Loaded()) return;
  if (const Tqe_Mem8bit* p = PictureOf("bsea001")) qe_ScreenPic.DrawFrom(0, 0, *p, false);
  if (const Tqe_Mem8bit* p = PictureOf("bname")) qe_ScreenPic.DrawFrom(32, 12, *p, true);
  for (int i = 1; i <= kBuilders; ++i) {
    const TShipyardPart& b = Builders[static_cast<size_t>(i)];
    const int stage = Stage[static_cast<size_t>(i)];
    const plat::Rect& r = BuilderRects[static_cast<size_t>(i)];
    if (b.Id == 0 || stage < 1) continue;
    if (const Tqe_Mem8bit* p = PictureOf(b.Picture)) qe_ScreenPic.DrawPartFrom(r.left + 5, r.top + 5, *p, plat::Rect{(stage - 1) * 52, 0, stage * 52, 52}, true);
    const int f = Frame[static_cast<size_t>(i)];
    if (const Tqe_Mem8bit* p = PictureOf(WorkPicture[static_cast<size_t>(i)]))
      qe_ScreenPic.DrawPartFrom(r.left + 13, r.top + 17, *p, plat::Rect{0, 50 * f, 50, 50 * f + 50}, true);
  }
  const Tqe_Mem8bit* empty = PictureOf("Empty");
  for (int rr = 1; rr <= 21; ++rr) {
    const int s = SlotOfRect(rr);
    if (s < 1 || s > kHullSlots) continue;
    const TShipyardPart& h = Hull[static_cast<size_t>(s)];
    const plat::Rect& r = HullRects[static_cast<size_t>(rr)];
    if (h.Present && empty) qe_ScreenPic.DrawFrom(r.left, r.top, *empty, true);
    if (h.Id != 0) DrawPart(h, r.left + 5, r.top + 5);
  }
  for (int k = 1; k <= 7; ++k) {
    const plat::Rect& r = ColumnRects[static_cast<size_t>(k)];
    if (const TShipyardPart* p = SelectedPart(FirstGroup + k - 1)) DrawPart(*p, r.left + 5, r.top + 5);
    else if (const Tqe_Mem8bit* e = PictureOf("Empty03")) qe_ScreenPic.DrawFrom(r.left, r.top, *e, true);
  }
  if (ItemWindowOpen) {
    if (const Tqe_Mem8bit* p = PictureOf("bcomp1")) qe_ScreenPic.DrawFrom(200, 25, *p, true);
    if (PreviewNumber >= 0) {
      if (const Tqe_Mem8bit* p = PictureOf(PreviewPictureName(PreviewNumber))) qe_ScreenPic.DrawFrom(385, 90, *p, true);
    }
  }
}

void TVor_BuildShip::Tick() {
  if (!Active) return;
  const uint32_t now = CurrentTimeMs;
  for (int i = 1; i <= kBuilders; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int id = Builders[k].Id;
    if (id == 0) continue;
    if (StageTime[k] == 0 || now - StageTime[k] > 10000) {
      if (Stage[k] < 3) ++Stage[k];
      if (id / 10 != 1 && id / 10 != 6) {
        if (Stage[k] == 2) WorkPicture[k] = "P001";
        if (Stage[k] == 3) WorkPicture[k] = "P002";
      }
      StageTime[k] = now;
    }
    if (now - FrameTime[k] > 60) {
      Frame[k] = Frame[k] >= 7 ? 0 : static_cast<uint8_t>(Frame[k] + 1);
      FrameTime[k] = now;
    }
  }
}

void TVor_BuildShip::MouseDown(int x, int y) {
  if (ItemWindowOpen) return;
  const int b = HitTest(&BuilderRects[1], 3, x, y);
  if (b >= 1 && Builders[static_cast<size_t>(b)].Id == 0) {
    if (!IsCaptain()) return GameNotice("你不是船长，无法使用", 0);
    return MakePart();
  }
  PickPart(x, y);
}

void TVor_BuildShip::PickPart(int x, int y) {
  const int k = HitTest(&ColumnRects[1], 6, x, y);
  if (k >= 1 && SelectedPart(FirstGroup + k - 1)) {
    if (!IsCaptain()) return GameNotice("你不是船长，无法使用", 0);
    DragState = k;
    if (k != Highlighted) BuildStockShowEntry(Selected[static_cast<size_t>(FirstGroup + k - 1)]);
    Highlighted = static_cast<uint8_t>(k);
    return;
  }
  const int r = HitTest(&HullRects[1], 20, x, y);
  if (r < 1 || r == 7 || r == 8 || r == 13) return;
  const int s = SlotOfRect(r);
  if (s < 1 || s > kHullSlots || Hull[static_cast<size_t>(s)].Id == 0) return;
  if (!IsCaptain()) return GameNotice("你不是船长，无法使用", 0);
  DragState = r + 100;
}

void TVor_BuildShip::MouseUp(int x, int y) {
  if (ItemWindowOpen || DragState == 0 || !IsCaptain()) return;
  const int k = HitTest(&ColumnRects[1], 6, x, y);
  if (k >= 1 && DragState > 100) {
    const int s = SlotOfRect(DragState - 100);
    HoldPart(s);
    YardSend(20, std::string{static_cast<char>(DockNumber), static_cast<char>(s)});
    DragState = 0;
    return;
  }
  const int r = HitTest(&HullRects[1], 20, x, y);
  if (r >= 1 && r != 7 && r != 8) {
    if (DragState > 100) return;  // a hull part dropped over the hull stays picked
    if (k < 1 && DragState >= 1 && DragState <= 7) {
      if (r == 13 && Band1First == 13) {
        DragState = 0;
        return;
      }
      const int s = SlotOfRect(r);
      if (s >= 1 && s <= kHullSlots && Hull[static_cast<size_t>(s)].Present) PlacePart(FirstGroup + DragState - 1, s);
      else DragState = 0;
      return;
    }
  }
  const bool waste = x >= WasteRect.left && x < WasteRect.right && y >= WasteRect.top && y < WasteRect.bottom;
  if (waste) {
    if (DragState > 100) {
      const int s = SlotOfRect(DragState - 100);
      const TShipyardPart& h = Hull[static_cast<size_t>(s)];
      YardSend(5, std::string{static_cast<char>(DockNumber), static_cast<char>(s), static_cast<char>(h.Id), static_cast<char>(h.Durability)});
    } else if (const TShipyardPart* p = SelectedPart(FirstGroup + DragState - 1)) {
      YardSend(5, std::string{static_cast<char>(DockNumber), '\0', static_cast<char>(p->Id), static_cast<char>(p->Durability)});
    }
  }
  DragState = 0;
}

void TVor_BuildShip::MouseMove(int x, int y) { (void)HitTest(&ColumnRects[1], 6, x, y); }

// ---------------------------------------------------------------- the scene's calls

bool BuildShipActive() { return qe_BuildShip && qe_BuildShip->Active && qe_SceneCtrl && qe_SceneCtrl->SceneKind == 5; }

void BuildShipDraw() {
  if (BuildShipActive()) qe_BuildShip->Draw();
}

void BuildShipTick() {
  if (BuildShipActive()) qe_BuildShip->Tick();
}
