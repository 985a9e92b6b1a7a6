#include "features/life/Mef_Repair.h"

#include <algorithm>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_itemgrid.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/growth/SOV_Menu_growth_common.h"
#include "world/qe_players.h"
#include "ui/Vor_Menu.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/hud/qe_hud.h"

Tmef_HighLevelSkillRepair* qe_SkillRepair = nullptr;

namespace {

struct TIceRow {
  const char* Name;
  std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges;
};
// The twelve ice-class crystals (item 16307 + row) and the product codes each repairs.
const TIceRow kIceRows[12] = {
    {"冰系武器修复晶", {{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}}},
    {"冰系防具修复晶", {{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}},
    {"冰系饰品修复晶", {{34261, 34270}, {34281, 34290}}},
    {"日冰武器修复晶", {{34361, 34361}, {34381, 34381}, {34401, 34401}, {34421, 34421}, {34441, 34441}, {34461, 34461}}},
    {"月冰武器修复晶", {{34362, 34362}, {34382, 34382}, {34402, 34402}, {34422, 34422}, {34442, 34442}, {34462, 34462}}},
    {"星冰武器修复晶", {{34363, 34363}, {34383, 34383}, {34403, 34403}, {34423, 34423}, {34443, 34443}, {34463, 34463}}},
    {"日冰防具修复晶", {{34481, 34488}, {34541, 34548}, {34721, 34728}, {34781, 34788}, {34841, 34848}}},
    {"月冰防具修复晶", {{34501, 34508}, {34561, 34568}, {34741, 34748}, {34801, 34808}, {34861, 34868}}},
    {"星系防具修复晶", {{34521, 34528}, {34581, 34588}, {34761, 34768}, {34821, 34828}, {34881, 34888}}},
    {"日系饰品修复晶", {{34601, 34608}, {34661, 34668}}},
    {"月系饰品修复晶", {{34621, 34628}, {34681, 34688}}},
    {"星系饰品修复晶", {{34641, 34648}, {34701, 34708}}},
};

int IceRow(uint16_t product) {
  for (int k = 0; k < 12; ++k)
    for (const auto& [lo, hi] : kIceRows[k].Ranges)
      if (product >= lo && product <= hi) return k;
  return -1;
}

int RepairClass(const TRepairRecipe& r) { return r.FirstNeedCode / 10000; }

void RepairWarn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 189 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

std::string Item5(uint16_t code, uint16_t amount, uint8_t variant) {
  return plat::ByteWriter().U16(code).U16(amount).U8(variant).Take();
}

void RepairFlags(bool invited, bool self) {
  if (!qe_HighLevelSkill) return;
  qe_HighLevelSkill->RepairInvited = invited ? 1 : 0;
  qe_HighLevelSkill->RepairSelf = self ? 1 : 0;
}

TVor_Grid* RepairGrid(Tqe_GrBasic* parent, int x, int y, int w, int h, int rows, int columns, int kind, const char* cell) {
  auto* g = new TVor_Grid(parent);
  g->SetBounds(x, y, w, h);
  g->SetupPages(rows, columns, 0, kind);
  g->SetCellPicture(cell);
  growth::ShowGridParts(g);
  return g;
}

TVor_GridCell* FirstCell(TVor_Grid* g) { return g ? g->Cell(g->CurrentPage(), 0) : nullptr; }

}  // namespace

uint16_t RepairRecipeCode(uint16_t code) {
  if (code >= 34481 && code <= 34888 && (code - 34481) % 20 < 8) return static_cast<uint16_t>(code - (code - 34481) % 20);
  return code;
}

bool RepairCrystalFits(const TRepairRecipe& r, uint16_t crystal) {
  const int cls = RepairClass(r);
  if (cls >= 21 && cls <= 23 && r.CrystalGrade >= 1 && r.CrystalGrade <= 5)
    return crystal == 61000 + 10 * (cls - 21) + r.CrystalGrade;
  if (cls == 25) {
    const int row = IceRow(r.ProductCode);
    return row >= 0 && crystal == 16307 + row;
  }
  return true;
}

std::string RepairHint(const TRepairRecipe& r) {
  const int cls = RepairClass(r);
  if (cls >= 21 && cls <= 23) {
    static const char* const kinds[3] = {" 修复此物品需日系", " 修复此物品需月系", " 修复此物品需星系"};
    return std::string("每一颗修复晶能修复1成") + kinds[cls - 21] + std::to_string(r.CrystalGrade) + "级修复晶";
  }
  if (cls == 25) {
    const int row = IceRow(r.ProductCode);
    return std::string("每一颗修复晶能修复2%") + " 修复此物品需" + (row >= 0 ? kIceRows[row].Name : "");
  }
  return {};
}

Tmef_HighLevelSkillRepair::Tmef_HighLevelSkillRepair() {
  SetBounds(160, 30, 570, 449);
  Picture = UiPictures().IndexOfPicture("lote06");
  StartButton = PlacePictured(new Tqe_Button(this), 290, 280, 76, 30, "pad015");
  StartButton->OnClick = [this] { StartRepair(); };
  CancelButton = PlacePictured(new Tqe_Button(this), 290, 355, 76, 30, "pad016");
  CancelButton->OnClick = [this] { Cancel(); };
  FeeButton = PlacePictured(new Tqe_Button(this), 513, 407, 35, 17, "seaf46");
  FeeButton->OnClick = [this] { PayFee(); };
  PlacePictured(new Tqe_Button(this), 543, 10, 16, 16, "cls002")->OnClick = [this] { Cancel(); };
  BagGrid = new TVor_Grid(this);
  BagGrid->SetBounds(24, 248, 232, 168);
  BagGrid->SetupPages(0, 0, 0, 1);
  BagGrid->SetCellPicture("market03");
  growth::ShowGridParts(BagGrid);
  ItemCell = RepairGrid(this, 58, 85, 44, 44, 1, 1, 2, "itmcell");
  ItemCell->Locked = 1;
  CrystalGrid = RepairGrid(this, 360, 30, 126, 168, 3, 4, 3, "advskl03");
  CrystalGrid->Caption = "RepairNeedItems";
  // The crystal rows' bar right of the cells, over the bar frame the window draws at (484, 30): no track of its
  // own, so the frame's groove shows under the thumb.
  CrystalGrid->CreateScrollBar({0, 0, 27, 168}, "scr001", {129, 5, 18, 20}, "scr002", {129, 144, 18, 20}, "scr003",
                               {126, 28, 24, 20}, 120, 4);
  CrystalGrid->ScrollBar->SetTrackPicture("");
  CrystalGrid->ScrollBar->TrackWidth = 27;
  CrystalGrid->ScrollBar->TrackPictureHeight = 168;
  growth::ShowGridParts(CrystalGrid);
  GivenGrid = RepairGrid(this, 410, 236, 84, 162, 2, 4, 4, "advskl02");
  GivenGrid->Caption = "GivenItems";
  FeeEditor = new Tqe_Editor(this);
  FeeEditor->SetBounds(412, 405, 102, 23);
  FeeEditor->SetMaxLength(8);
  FeeEditor->Picture = UiPictures().IndexOfPicture("seaf18");
  FeeEditor->SetFontColor(0xFFE0);
  FeeEditor->SetBackColor(0);
  const bool inviter = Inviter();
  FeeButton->SetEnabled(!inviter);
  FeeEditor->Editable = inviter ? 0 : 1;
  if (inviter) GivenGrid->Locked = 1;

  ItemCell->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    const bool self = qe_HighLevelSkill && qe_HighLevelSkill->RepairSelf;
    if (!self && Inviter()) return false;
    return OnItemDropped(static_cast<uint16_t>(code), static_cast<uint16_t>(value), static_cast<uint8_t>(attr));
  };
  CrystalGrid->OnDropQuery = [this](int code, int, int, int, int, const std::string&) {
    return OnCrystalDropped(static_cast<uint16_t>(code));
  };
  GivenGrid->OnDropQuery = [this](int code, int value, int attr, int, int, const std::string&) {
    if (Inviter()) return false;
    if (qe_MsgSender)
      qe_MsgSender->SendKindA00F(std::string(1, '\x01') + Item5(static_cast<uint16_t>(code), static_cast<uint16_t>(value),
                                                                 static_cast<uint8_t>(attr)));
    return true;
  };
  BagGrid->OnDropQuery = [](int code, int value, int attr, int, int, const std::string& from) {
    const std::string item = Item5(static_cast<uint16_t>(code), static_cast<uint16_t>(value), static_cast<uint8_t>(attr));
    if (!qe_MsgSender) return true;
    if (from == "RepairNeedItems") qe_MsgSender->SendKindA00E(item);
    else if (from == "GivenItems") qe_MsgSender->SendKindA00F(std::string(1, '\x02') + item);
    return true;
  };
  Visible = 1;
  Enabled = 1;
}

Tmef_HighLevelSkillRepair::~Tmef_HighLevelSkillRepair() {
  if (qe_SkillRepair == this) qe_SkillRepair = nullptr;
}

bool Tmef_HighLevelSkillRepair::Inviter() const { return qe_HighLevelSkill && qe_HighLevelSkill->RepairInvited; }

Tmef_HighLevelSkillRepair& Tmef_HighLevelSkillRepair::EnsureCreated() {
  if (!qe_SkillRepair) {
    qe_SkillRepair = new Tmef_HighLevelSkillRepair();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SkillRepair);
  }
  return *qe_SkillRepair;
}

void Tmef_HighLevelSkillRepair::CloseWindow(bool clearFlags) {
  if (clearFlags) RepairFlags(false, false);
  DropGlobalWindowLater(qe_SkillRepair);
}

void Tmef_HighLevelSkillRepair::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetWindowVisible(this, true);
  qe_MenuHandler->SetFocus(Inviter() ? static_cast<Tqe_GrBasic*>(this) : FeeEditor);
  qe_MenuHandler->SetModal(true, this);
}

bool Tmef_HighLevelSkillRepair::OnItemDropped(uint16_t code, uint16_t amount, uint8_t variant) {
  TRepairRecipe recipe;
  const bool found = RecipeHook && RecipeHook(RepairRecipeCode(code), recipe) && recipe.RecipeIndex != 0;
  if (found) Recipe = recipe;
  const ItemRecord* record = ItemIndexOfCode(code) != 0 ? &ItemRecordOfCode(code) : nullptr;
  if (!record || record->SubKind != 11) {
    GameNotice("此物品非进阶武器防具饰品工具 无法修复", 0);
    return false;
  }
  if (variant == record->FullDurability) {
    GameNotice("此物品尚未损害 无法修复", 0);
    Recipe = {};
    return false;
  }
  if (Recipe.FirstNeedCode > 209999) {
    if (qe_MsgSender) qe_MsgSender->SendKindA00C(Item5(code, amount, variant) + plat::ByteWriter().U16(Recipe.RecipeIndex).Take());
    return true;
  }
  GameNotice("此物品非进阶物品 无法修复", 0);
  return false;
}

bool Tmef_HighLevelSkillRepair::OnCrystalDropped(uint16_t code) {
  if (Recipe.FirstNeedCode == 0) return GameNotice("尚未放入所要修的物品", 0), false;
  if (!RepairCrystalFits(Recipe, code)) return GameNotice("修复所需物品不符", 0), false;
  if (CrystalCount > 12) return GameNotice("修复晶已经足够", 0), false;
  ++CrystalCount;
  if (qe_MsgSender) qe_MsgSender->SendKindA00D(Item5(code, 0, 0));
  return true;
}

bool Tmef_HighLevelSkillRepair::HasRepairSkill() const {
  const uint16_t p = Recipe.ProductCode;
  const auto in = [p](uint16_t lo, uint16_t hi) { return p >= lo && p <= hi; };
  int skill = 0;
  if (in(34101, 34210) || in(34361, 34463)) skill = 8;
  else if (in(34221, 34250) || in(34301, 34350) || in(34481, 34588) || in(34721, 34888)) skill = 4;
  else if (in(34261, 34290) || in(34601, 34708)) skill = 2;
  if (skill == 0 || !qe_Role) return false;
  return qe_Role->SecondLifeSkills[static_cast<size_t>(skill - 1)].Level >= Recipe.FirstNeedLevel;
}

void Tmef_HighLevelSkillRepair::PayFee() {
  const std::string& text = FeeEditor->RawText;
  int64_t fee = 0;
  bool digits = !text.empty();
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 0 && text[i] == '-') continue;
    if (text[i] < '0' || text[i] > '9') digits = false;
  }
  if (digits) fee = std::strtoll(text.c_str(), nullptr, 10);
  // A negative fee is refused like one above the money.
  if (!digits || fee < 0 || !qe_Role || static_cast<int64_t>(qe_Role->money) < fee) {
    GameNotice("你身上钱不够", 0);
    FeeEditor->SetText("0");
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKindA010(plat::ByteWriter().U32(static_cast<uint32_t>(fee)).Take());
}

void Tmef_HighLevelSkillRepair::StartRepair() {
  const TVor_GridCell* item = FirstCell(ItemCell);
  if (!item || item->ItemCode == 0) return GameNotice("你尚未放入要修复的物品", 0);
  if (qe_HighLevelSkill && qe_HighLevelSkill->RepairSelf && !HasRepairSkill()) return GameNotice("技能等级不足..", 0);
  if (qe_MsgSender) qe_MsgSender->SendKindA011(std::string(1, '\x01'));
  CloseWindow(false);
}

void Tmef_HighLevelSkillRepair::Cancel() {
  if (qe_MsgSender) qe_MsgSender->SendKindA011(std::string(1, '\x02'));
  CloseWindow();
}

void Tmef_HighLevelSkillRepair::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  UiDrawPicture(UiPictures().IndexOfPicture("itmscrl"), Left + 484, Top + 30, true);
  UiDrawPicture(UiPictures().IndexOfPicture("advskl04"), Left + 154, Top + 30, true);
  const std::string hint = RepairHint(Recipe);
  if (!hint.empty() && qe_Chinese)
    qe_Chinese->DrawText(Left + 170, Top + 46, 1, 0x001F, 0, 128, 20, hint, UiBackSurface(), true);
}

void Tmef_HighLevelSkillRepair::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

namespace {

std::string KnownName(int32_t id) {
  if (!qe_PlayerManager) return {};
  const Tqe_Player* p = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(id));
  return p ? p->name : std::string();
}

int32_t OwnCharacter() { return qe_Role ? qe_Role->ownId : 0; }

void OpenRepairWindow() { Tmef_HighLevelSkillRepair::EnsureCreated().Show(); }

void RepairCancelled() {
  GameNotice("对方已取消要修复", 0);
  Tmef_HighLevelSkillRepair::CloseWindow();
}

}  // namespace

bool HandleRepairMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub < 11 || sub > 17) return false;
  TMsgBody in(body, 1);
  switch (sub) {
    case 11: {
      const int32_t id = in.I32();
      const int32_t unused = in.I32();
      if (unused < 0) return RepairWarn(sub, "invitation with a negative value"), true;
      if (id == OwnCharacter()) {
        OpenRepairWindow();
        return true;
      }
      // Another player's invitation is asked first; no tells the server at once.
      if (!qe_OKCancelForm) return true;
      qe_OKCancelForm->Ask(0, KnownName(id) + "要修复你的物品", [](bool yes, int) {
        if (yes) return OpenRepairWindow();
        if (qe_MsgSender) qe_MsgSender->SendKindA011(std::string(1, '\x02'));
      });
      return true;
    }
    case 12:
    case 13: {
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8(), ok = in.U8();
      if (ok != 1) return RepairCancelled(), true;
      Tmef_HighLevelSkillRepair& f = Tmef_HighLevelSkillRepair::EnsureCreated();
      TVor_Grid* grid = sub == 12 ? f.ItemCell : f.CrystalGrid;
      grid->AppendCell(1, code, static_cast<int16_t>(amount), variant, 1);
      if (sub == 12 && Tmef_HighLevelSkillRepair::RecipeHook) {
        TRepairRecipe recipe;
        if (Tmef_HighLevelSkillRepair::RecipeHook(RepairRecipeCode(code), recipe)) f.Recipe = recipe;
      }
      return true;
    }
    case 14: {
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8();
      if (qe_SkillRepair) {
        qe_SkillRepair->CrystalGrid->RemoveCell(code, static_cast<int16_t>(amount), variant, 1, 0);
        qe_SkillRepair->CrystalCount = std::max(0, qe_SkillRepair->CrystalCount - 1);
      }
      return true;
    }
    case 15: {
      const uint8_t action = in.U8();
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8(), ok = in.U8();
      if (ok != 1) return RepairCancelled(), true;
      Tmef_HighLevelSkillRepair& f = Tmef_HighLevelSkillRepair::EnsureCreated();
      if (action == 1) f.GivenGrid->AppendCell(1, code, static_cast<int16_t>(amount), variant, 1);
      else if (action == 2) f.GivenGrid->RemoveCell(code, static_cast<int16_t>(amount), variant, 1, 0);
      return true;
    }
    case 16: {
      const int32_t fee = in.I32();
      if (qe_SkillRepair) qe_SkillRepair->FeeEditor->SetText(std::to_string(fee));
      return true;
    }
    case 17: {
      const int32_t id = in.I32();
      const uint8_t state = in.U8();
      const bool running = qe_HighLevelSkill && qe_HighLevelSkill->RepairInvited;
      if (state == 1) {
        GameNotice(running ? "对方已同意要你修复" : "对方已同意要修复", 0);
        if (!running) RepairFlags(false, false);
        return true;
      }
      if (state == 2) {
        if (running) {
          if (id != OwnCharacter()) GameNotice("对方已拒绝要你修复", 0);
        } else {
          GameNotice("对方已取消要修复", 0);
        }
      } else if (state == 3 && id != OwnCharacter()) {
        GameNotice("对方断线 停止修复", 0);
      }
      Tmef_HighLevelSkillRepair::CloseWindow();
      return true;
    }
    default: return false;
  }
}

void InviteRepairOnClick(int, int) {
  const Tqe_CommandForm::TPickTarget t = Tqe_CommandForm::Hovered();
  if (t.kind != Tqe_CommandForm::TPickTarget::Man) return;
  if (!t.own && t.inParty) {
    GameNotice("对方在组队状态下,无法邀请", 0);
    return;
  }
  // A repair of one's own item lets the repairer put it into his own window; any other invitation clears
  // what an earlier self-repair left.
  RepairFlags(true, t.own);
  if (!qe_MsgSender) return;
  const TItemUsePending& item = ItemUsePending();
  qe_MsgSender->SendKindA0(0x0B, plat::ByteWriter()
                                     .U32(static_cast<uint32_t>(t.id))
                                     .U16(item.UseItemCode)
                                     .U16(item.UseItemValue)
                                     .U8(item.UseItemVariant)
                                     .Take());
}
