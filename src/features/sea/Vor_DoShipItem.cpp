#include "features/sea/Vor_DoShipItem.h"

#include "core/qe_notice.h"
#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/qe_seageo.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_infoform.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_DoShipItem* qe_DoShipItem = nullptr;

namespace {

void ItemText(int x, int y, uint16_t fore, uint16_t back, int wrap, int line, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, wrap, line, text, UiBackSurface(), false);
}

std::string ItemNameOfCode(uint16_t code) { return SeaItemName(code); }

const char* LifeSkillName(int number) {
  return number >= 1 && number <= 11 ? Tqe_InfoForm::kLifeSkillNames[number - 1] : "";
}

}  // namespace

TVor_DoShipItem::TVor_DoShipItem() {
  SetBounds(200, 25, 399, 507);
  const bool s = IsSimplifiedMode(false);
  PlacePictured(new Tqe_Button(this), 115, 387, 64, 28, s ? "seaf34s" : "seaf34")->OnClick = [this] { HireClick(); };
  PlacePictured(new Tqe_Button(this), 225, 387, 64, 28, s ? "seaf35s" : "seaf35")->OnClick = [this] { MakeClick(); };
  PlacePictured(new Tqe_Button(this), 317, 5, 23, 23, "seaf20")->OnClick = [this] { Close(); };
  PlacePictured(new Tqe_Button(this), 51, 423, 39, 37, "seaf15")->OnClick = [this] { PageUp(); };
  PlacePictured(new Tqe_Button(this), 310, 423, 39, 37, "seaf16")->OnClick = [this] { PageDown(); };
}

TVor_DoShipItem::~TVor_DoShipItem() {
  if (qe_DoShipItem == this) qe_DoShipItem = nullptr;
}

void TVor_DoShipItem::CollectParts() {
  Parts.clear();
  if (qe_BuildShip)
    for (const TShipPartRecord& p : qe_BuildShip->PartTable)
      if (p.Id != 0 && p.Id != 66 && p.Listed != 0) Parts.push_back(p);
  LastIndex = static_cast<int32_t>(Parts.size()) - 1;
}

void TVor_DoShipItem::Open() {
  CollectParts();
  BuildStockItemWindow(false);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_DoShipItem::Close() { CloseDoShipItem(); }

void TVor_DoShipItem::PageUp() {
  if (FirstIndex >= 1) FirstIndex -= 13;
}

void TVor_DoShipItem::PageDown() {
  if (FirstIndex + 12 < LastIndex) FirstIndex += 13;
}

bool TVor_DoShipItem::CheckMaterials() const {
  if (Chosen < 0 || Chosen > LastIndex || !qe_Role) return false;
  const TShipPartRecord& p = Parts[static_cast<size_t>(Chosen)];
  for (size_t i = 0; i < 5; ++i) {
    if (p.MaterialCode[i] == 0 || qe_Role->CheckItemCount(p.MaterialCode[i], 0, p.MaterialCount[i])) continue;
    GameNotice(ItemNameOfCode(p.MaterialCode[i]) + "原料不够", 0);
    return false;
  }
  return true;
}

bool TVor_DoShipItem::CheckSkills() const {
  if (Chosen < 0 || Chosen > LastIndex || !qe_Role) return false;
  const TShipPartRecord& p = Parts[static_cast<size_t>(Chosen)];
  for (size_t i = 0; i < 3; ++i) {
    const int n = p.SkillNumber[i];
    if (n < 1 || n > 11) continue;
    if (qe_Role->lifeSkills[static_cast<size_t>(n - 1)].lifeLevel >= p.SkillLevel[i]) continue;
    GameNotice(std::string(LifeSkillName(n)) + "技能不足", 0);
    return false;
  }
  return true;
}

std::string TVor_DoShipItem::RequestBody(int32_t worker, uint32_t salary) const {
  const uint8_t part = Chosen >= 0 && Chosen <= LastIndex ? Parts[static_cast<size_t>(Chosen)].Id : 0;
  const uint8_t ship = qe_BuildShip ? qe_BuildShip->DockNumber : 0;
  return SeaIntToLEBytes(static_cast<uint32_t>(worker)) + std::string{static_cast<char>(ship), static_cast<char>(part)} +
         SeaIntToLEBytes(salary);
}

void TVor_DoShipItem::MakeClick() {
  if (Chosen < 0 || (qe_BuildShip && qe_BuildShip->CaptainSlot != 0)) return;
  if (!CheckMaterials() || !CheckSkills()) return;
  const int32_t own = qe_Mans ? qe_Mans->OwnId() : 0;
  if (qe_MsgSender) qe_MsgSender->SendKind9C(2, RequestBody(own, 0));
  Close();
}

void TVor_DoShipItem::HireClick() {
  if (Chosen < 0 || Chosen > LastIndex) return;
  uint8_t count = 0;
  std::vector<int32_t> ids;
  if (qe_Mans) qe_Mans->GetNearbyManIds(count, ids);
  if (ids.empty()) return GameNotice("码头附近无人可邀请", 0);
  if (qe_VorTextInputForm) return;
  qe_VorTextInputForm = new TVor_TextInputForm(3);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
  if (qe_VorTextInputForm->Editor) qe_VorTextInputForm->Editor->Editable = 0;
  qe_VorTextInputForm->AskText("请选择要帮你做「" + Parts[static_cast<size_t>(Chosen)].Name + "」物件的人？",
                               [](bool ok, const std::string* text) {
                                 if (qe_DoShipItem) qe_DoShipItem->OnWorkerChosen(ok, text ? *text : std::string());
                               });
}

void TVor_DoShipItem::OnWorkerChosen(bool ok, const std::string& name) {
  if (!ok || name.empty() || !qe_TextInputForm) return;
  WorkerName = name;
  qe_TextInputForm->AskNumber("请输入你愿意付给" + name + "多少薪水？", 0, [](bool ok2, int amount) {
    if (qe_DoShipItem) qe_DoShipItem->OnSalary(ok2, amount);
  });
}

void TVor_DoShipItem::OnSalary(bool ok, int amount) {
  if (!ok || amount < 0) return Close();
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfName(WorkerName) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return;
  if (qe_MsgSender) qe_MsgSender->SendKind9C(2, RequestBody(p->id, static_cast<uint32_t>(amount)));
  Close();
}

int TVor_DoShipItem::RowAt(int x, int y) const {
  for (int i = FirstIndex; i <= FirstIndex + 12 && i <= LastIndex; ++i) {
    const int r = i % 13;
    const int rx = Left + 55, ry = Top + 80 + 22 * r;
    const int w = 8 * static_cast<int>(Parts[static_cast<size_t>(i)].Name.size());
    if (x >= rx && x < rx + w && y >= ry && y < ry + 16) return i;
  }
  return -1;
}

void TVor_DoShipItem::Paint() {
  if (Chosen < 0 || Chosen > LastIndex) return;
  const TShipPartRecord& p = Parts[static_cast<size_t>(Chosen)];
  const int l = Left, t = Top;
  ItemText(l + 160, t + 208, 0x07E0, 0, 96, 18, "耐久度：");
  ItemText(l + 224, t + 208, 0xFFFF, 0, 96, 18, std::to_string(p.Listed));
  ItemText(l + 160, t + 228, 0x07E0, 0, 96, 18, "需要材料：");
  int off = 0;
  for (size_t i = 0; i < 5; ++i) {
    if (p.MaterialCode[i] == 0) continue;
    ItemText(l + 240, t + 228 + off, 0xFFFF, 0, 160, 18, ItemNameOfCode(p.MaterialCode[i]) + "x" + std::to_string(p.MaterialCount[i]));
    off += 20;
  }
  if (p.SkillNumber[0] != 0) {
    ItemText(l + 160, t + 228 + off, 0x07E0, 0, 96, 18, "需要技能：");
    for (size_t i = 0; i < 3; ++i) {
      if (p.SkillNumber[i] == 0) continue;
      ItemText(l + 240, t + 228 + off, 0xFFFF, 0, 160, 18, std::string(LifeSkillName(p.SkillNumber[i])) + " " + std::to_string(p.SkillLevel[i]) + " 级");
      off += 20;
    }
  }
  if (p.PanelValue != 0) {
    ItemText(l + 160, t + 228 + off, 0x07E0, 0, 96, 18, "影响动力：");
    ItemText(l + 240, t + 228 + off, 0xFFFF, 0, 96, 18, std::to_string(static_cast<int8_t>(p.PanelValue)));
    off += 20;
  }
  if (p.Load != 0) {
    ItemText(l + 160, t + 228 + off, 0x07E0, 0, 96, 18, "置入量：");
    ItemText(l + 224, t + 228 + off, 0xFFFF, 0, 96, 18, std::to_string(p.Load));
  }
}

void TVor_DoShipItem::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const int hover = RowAt(manager.MouseX, manager.MouseY);
  for (int i = FirstIndex; i <= FirstIndex + 12 && i <= LastIndex; ++i) {
    const bool lit = i == hover || i == Chosen;
    ItemText(Left + 55, Top + 80 + 22 * (i % 13), lit ? 0x07FF : 0xFFE0, lit ? 0x001F : 0, 160, 18, Parts[static_cast<size_t>(i)].Name);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_DoShipItem::MouseDown(uint8_t, int x, int y) {
  const int row = RowAt(x, y);
  if (row < 0) return;
  Chosen = row;
  if (qe_BuildShip) qe_BuildShip->ShowItemPicture(Parts[static_cast<size_t>(row)].Id);
}

void OpenDoShipItem() {
  if (qe_DoShipItem) return;
  qe_DoShipItem = new TVor_DoShipItem();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DoShipItem);
  qe_DoShipItem->SetVisible(true);
  qe_DoShipItem->Open();
}

void CloseDoShipItem() {
  if (!qe_DoShipItem) return;
  if (qe_BuildShip) {
    qe_BuildShip->ItemWindowOpen = 0;
    qe_BuildShip->PreviewNumber = -1;
  }
  BuildStockItemWindow(true);
  DropGlobalWindowLater(qe_DoShipItem);
}
