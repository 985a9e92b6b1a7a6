#include "features/sea/Vor_DoNewBoat.h"

#include "core/qe_notice.h"
#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_MainSelForm.h"
#include "features/sea/qe_sea.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"

TVor_DoNewBoat* qe_DoNewBoat = nullptr;

namespace {

struct TShipClassRequirement {
  uint16_t price;
  uint16_t m1;
  uint8_t c1;
  uint16_t m2;
  uint8_t c2;
  uint16_t m3;
  uint8_t c3;
  uint8_t fishing, craftsman, durability, passengers;
};

constexpr TShipClassRequirement kShipClassRequirements[7] = {
    {},
    {5, 44155, 10, 0, 0, 0, 0, 20, 0, 20, 1},
    {8, 44154, 20, 0, 0, 0, 0, 30, 0, 25, 2},
    {15, 44153, 20, 44152, 10, 44019, 20, 40, 10, 30, 4},
    {20, 44153, 30, 44152, 20, 44018, 20, 50, 20, 40, 5},
    {50, 44151, 30, 44169, 10, 44017, 30, 60, 30, 50, 7},
    {80, 44151, 40, 44169, 20, 44016, 30, 70, 40, 60, 7},
};

void BoatText(int x, int y, uint16_t fore, uint16_t back, const std::string& text, bool transparent = false) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, 256, 18, text, UiBackSurface(), transparent);
}

}  // namespace

TVor_DoNewBoat::TVor_DoNewBoat(int kind) : Kind(static_cast<uint8_t>(kind)) {
  SetBounds(180, 100, 489, 331);
  Picture = UiPictures().IndexOfPicture("seaf09");
  PlacePictured(new Tqe_Button(this), 463, 3, 23, 23, "seaf08")->OnClick = [] { CloseDoNewBoat(); };
  LoadClassTable();
}

TVor_DoNewBoat::~TVor_DoNewBoat() {
  if (qe_DoNewBoat == this) qe_DoNewBoat = nullptr;
}

void TVor_DoNewBoat::LoadClassTable() {
  for (int c = 1; c <= 6; ++c) {
    const TShipClassRequirement& q = kShipClassRequirements[c];
    TVor_BoatMatter& m = Classes[static_cast<size_t>(c)];
    m.Price = q.price;
    m.MaterialCode = {q.m1, q.m2, q.m3};
    m.MaterialCount = {q.c1, q.c2, q.c3};
    for (size_t i = 0; i < 3; ++i) {
      m.MaterialName[i] = m.MaterialCode[i] != 0 ? SeaItemName(m.MaterialCode[i]) : std::string();
    }
    m.Fishing = q.fishing;
    m.Craftsman = q.craftsman;
    m.Durability = q.durability;
    m.Passengers = q.passengers;
  }
}

void TVor_DoNewBoat::Open() {
  ClassLines.clear();
  LineOffsets.clear();
  for (int c = 1; c <= 6; ++c) {
    ClassLines.push_back(ShipClassNames[static_cast<size_t>(c)]);
    LineOffsets.push_back((200 - 8 * static_cast<int>(ClassLines.back().size())) / 2);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_DoNewBoat::Close() { CloseDoNewBoat(); }

int TVor_DoNewBoat::LineAt(int x, int y) const {
  for (size_t i = 0; i < ClassLines.size(); ++i) {
    const int lx = Left + LineOffsets[i], ly = Top + FirstLine + LinePitch * static_cast<int>(i);
    if (x >= lx && x < lx + 8 * static_cast<int>(ClassLines[i].size()) && y >= ly && y < ly + 16) return static_cast<int>(i);
  }
  return -1;
}

bool TVor_DoNewBoat::CheckRequirements(int cls) {
  if (cls < 1 || cls > 6 || !qe_Role) return false;
  const TVor_BoatMatter& m = Classes[static_cast<size_t>(cls)];
  if (qe_Role->money < static_cast<uint32_t>(m.Price) * 10000u) {
    GameNotice("钱不够", 0);
    return false;
  }
  for (size_t i = 0; i < 3; ++i) {
    if (i > 0 && m.MaterialCode[i] == 0) continue;
    if (!qe_Role->CheckItemCount(m.MaterialCode[i], 0, m.MaterialCount[i])) {
      GameNotice(m.MaterialName[i] + "数量不够", 0);
      return false;
    }
  }
  if (qe_Role->lifeSkills[9].lifeLevel < m.Fishing) {
    GameNotice("捕鱼技能等级不足", 0);
    return false;
  }
  if (qe_Role->lifeSkills[1].lifeLevel < m.Craftsman) {
    GameNotice("工匠技能等级不足", 0);
    return false;
  }
  return true;
}

void TVor_DoNewBoat::OnShipName(bool ok, const std::string& text) {
  if (!ok) {
    ChosenClass = -1;
    if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
    return;
  }
  if (text.empty()) return;
  if (!SeaHooks().isValidName || !SeaHooks().isValidName(text)) return GameNotice("请输入适当的文字", 0);
  const int c = ChosenClass;
  if (qe_CommandForm) qe_CommandForm->PendingValue = c;
  if (qe_MsgSender) qe_MsgSender->SendKind9C(1, std::string(1, static_cast<char>(c)) + text);
  Close();
  EnsureBuildShip();
}

void TVor_DoNewBoat::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  const int c = ShownClass;
  if (c < 1 || c > 6) return;
  UiDrawPicturePart(UiPictures().IndexOfPicture("seaf36"), Left + 150, Top + 85, plat::Rect{170 * (c - 1), 0, 170 * c, 105}, true);
  const TVor_BoatMatter& m = Classes[static_cast<size_t>(c)];
  const int l = Left, t = Top;
  BoatText(l + 220, t + 57, 0x07E0, 0, "【所需材料与技能等级】", true);
  BoatText(l + 185, t + 183, 0xFFE0, 0xFC00, "金钱：");
  BoatText(l + 233, t + 183, 0xFFFF, 0xFC00, std::to_string(m.Price) + "万");
  BoatText(l + 185, t + 203, 0xFFE0, 0xFC00, "木材：");
  BoatText(l + 233, t + 203, 0xFFFF, 0xFC00, m.MaterialName[0] + " " + std::to_string(m.MaterialCount[0]));
  if (m.MaterialCount[1] != 0) BoatText(l + 233, t + 223, 0xFFFF, 0xFC00, m.MaterialName[1] + " " + std::to_string(m.MaterialCount[1]));
  if (m.MaterialCount[2] != 0) {
    BoatText(l + 185, t + 253, 0xFFE0, 0xFC00, "铁：");
    BoatText(l + 217, t + 253, 0xFFFF, 0xFC00, m.MaterialName[2] + " " + std::to_string(m.MaterialCount[2]));
  }
  BoatText(l + 335, t + 92, 0xFFE0, 0xFC00, "捕鱼：");
  BoatText(l + 383, t + 92, 0xFFFF, 0xFC00, std::to_string(m.Fishing) + " " + "级");
  if (m.Craftsman != 0) {
    BoatText(l + 335, t + 112, 0xFFE0, 0xFC00, "工匠：");
    BoatText(l + 383, t + 112, 0xFFFF, 0xFC00, std::to_string(m.Craftsman) + " " + "级");
  }
  const int y = m.Craftsman != 0 ? 132 : 112;
  BoatText(l + 335, t + y, 0xFFE0, 0xFC00, "船耐久度：");
  BoatText(l + 415, t + y, 0xFFFF, 0xFC00, std::to_string(m.Durability));
  BoatText(l + 335, t + y + 20, 0xFFE0, 0xFC00, "限乘人数：");
  BoatText(l + 415, t + y + 20, 0xFFFF, 0xFC00, std::to_string(m.Passengers) + "人");
}

void TVor_DoNewBoat::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (ChosenClass < 0) ShownClass = 255;
  const int hover = LineAt(manager.MouseX, manager.MouseY);
  if (hover >= 0 && ChosenClass < 0) ShownClass = static_cast<uint8_t>(hover + 1);
  Paint();
  for (size_t i = 0; i < ClassLines.size(); ++i) {
    const int x = Left + LineOffsets[i], y = Top + FirstLine + LinePitch * static_cast<int>(i);
    const bool lit = static_cast<int>(i) == hover || static_cast<int>(i) + 1 == ChosenClass;
    BoatText(x, y, lit ? 0x07FF : 0x0015, lit ? 0x0015 : 0, ClassLines[i], !lit);
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_DoNewBoat::MouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line < 0) return;
  ChosenClass = line + 1;
  if (!CheckRequirements(ChosenClass)) {
    ChosenClass = -1;
    return;
  }
  ShownClass = static_cast<uint8_t>(ChosenClass);
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请为你的「" + std::string(ShipClassNames[static_cast<size_t>(ChosenClass)]) + "」命名", [](bool ok, const std::string& text) {
      if (qe_DoNewBoat) qe_DoNewBoat->OnShipName(ok, text);
    });
}

void OpenDoNewBoat() {
  if (qe_DoNewBoat) return;
  qe_DoNewBoat = new TVor_DoNewBoat(1);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DoNewBoat);
  qe_DoNewBoat->SetVisible(true);
  qe_DoNewBoat->Open();
}

void CloseDoNewBoat() {
  if (qe_DoNewBoat) DropGlobalWindowLater(qe_DoNewBoat);
}
