#include "windows/growth/SOV_Menu_growth_autopractice.h"

#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "windows/growth/SOV_Menu_growth_artpoints.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

TSov_ThreeTurnRoleWugon* qe_SovThreeTurnRoleWugon = nullptr;

namespace {

std::string AutopracticeArtName(int artId) { return RoleHooks().skillName ? RoleHooks().skillName(artId) : std::string(); }

std::vector<TAutoPracticeArt> Arts(std::initializer_list<uint16_t> ids, uint16_t minimum) {
  std::vector<TAutoPracticeArt> v;
  for (uint16_t id : ids) v.push_back({id, minimum});
  return v;
}

std::vector<TAutoPracticeArt> FirstKindArts() {
  auto v = Arts({5500, 5501, 5504, 5502, 5510, 5507, 5522, 5524, 5526, 5525, 5527}, 342);
  for (auto a : Arts({5509, 5503, 5521, 5516, 5523, 5528, 5505}, 350)) v.push_back(a);
  v.push_back({5529, 342});
  return v;
}

constexpr int kAutopracticeRowTop = 70, kAutopracticeRowStep = 20, kRowHeight = 16;

void AutopracticeDrawAt(int font, int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t back, uint16_t fore,
            int style = 0) {
  UiText().DrawText(UiBackSurface(), font, x, y, back == 0, text, lineHeight, wrap, back, fore, style);
}

}  // namespace

const std::array<TAutoPracticeKind, 3>& AutoPracticeKinds() {
  static const std::array<TAutoPracticeKind, 3> kinds = {{
      {"绝学:", 20, 186, 184, 500, "LV500", FirstKindArts()},
      {"绝内:", 208, 372, 372, 250, "LV250",
       Arts({4023, 4024, 4025, 4026, 4027, 4028, 4029, 4030, 4031, 3843, 2202}, 138)},
      {"格档武功:", 396, 560, 560, 400, "LV400", Arts({3827, 4010, 4018, 4019, 4020, 4021, 4247}, 270)},
  }};
  return kinds;
}

TSov_ThreeTurnRoleWugon::TSov_ThreeTurnRoleWugon() {
  SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash005");
  Visible = 1;
  Enabled = 1;
  CloseButton = new Tqe_CloseButton(this);
  CloseButton->SetBounds(565, 0, 16, 16);
  CloseButton->Picture = UiPictures().IndexOfPicture("cls002");
  CloseButton->OnClick = [this] { Close(); };
  ConfirmButton = new Tqe_Button(this);
  ConfirmButton->SetBounds(500, 345, 70, 30);
  ConfirmButton->Picture = UiPictures().IndexOfPicture("famark24");
  ConfirmButton->OnClick = [this] { Confirm(); };
  for (auto* b : {static_cast<Tqe_Button*>(CloseButton), ConfirmButton}) {
    b->Visible = 1;
    b->Enabled = 1;
  }
  Fill();
}

TSov_ThreeTurnRoleWugon::~TSov_ThreeTurnRoleWugon() {
  if (qe_SovThreeTurnRoleWugon == this) qe_SovThreeTurnRoleWugon = nullptr;
}

void TSov_ThreeTurnRoleWugon::Open() {
  if (!qe_SovThreeTurnRoleWugon) {
    qe_SovThreeTurnRoleWugon = new TSov_ThreeTurnRoleWugon();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SovThreeTurnRoleWugon);
  }
  qe_SovThreeTurnRoleWugon->Show();
}

void TSov_ThreeTurnRoleWugon::Show() {
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TSov_ThreeTurnRoleWugon::Fill() {
  for (TKindList& k : Kinds) k = TKindList{};
  if (!qe_Role) return;
  const bool castrated = qe_Role->attribute37 == 1;
  const auto& kinds = AutoPracticeKinds();
  for (const Tqe_SkillEntry& s : qe_Role->skills) {
    if (s.skillId == 0 || (castrated && IsSelfPracticeBarred(s.skillId))) continue;
    for (size_t k = 0; k < kinds.size(); ++k) {
      for (const TAutoPracticeArt& a : kinds[k].Arts) {
        if (a.ArtId != s.skillId) continue;
        if (s.level >= a.MinimumLevel) {
          TKindList& list = Kinds[k];
          list.Names.push_back(AutopracticeArtName(s.skillId));
          list.ArtIds.push_back(s.skillId);
          list.Levels.push_back(s.level);
          if (qe_CommandForm && qe_CommandForm->AutoPracticeArts[k] == s.skillId && list.ArtIds.size() <= kNone)
            list.Selection = static_cast<uint8_t>(list.ArtIds.size() - 1);
        }
        break;  // the first matching entry decides
      }
    }
  }
}

bool TSov_ThreeTurnRoleWugon::RowAt(int x, int y, int& kind, int& row) const {
  const auto& kinds = AutoPracticeKinds();
  for (size_t k = 0; k < kinds.size(); ++k) {
    for (size_t i = 0; i < Kinds[k].ArtIds.size(); ++i) {
      const int top = Top + kAutopracticeRowTop + kAutopracticeRowStep * static_cast<int>(i);
      const plat::Rect r{Left + kinds[k].NameX, top, Left + kinds[k].RowEnd, top + kRowHeight};
      if (r.Contains(x, y)) {
        kind = static_cast<int>(k);
        row = static_cast<int>(i);
        return true;
      }
    }
  }
  return false;
}

void TSov_ThreeTurnRoleWugon::MouseDown(uint8_t, int x, int y) {
  int k = 0, row = 0;
  if (!RowAt(x, y, k, row)) return;
  TKindList& list = Kinds[static_cast<size_t>(k)];
  if (list.Levels[static_cast<size_t>(row)] >= AutoPracticeKinds()[static_cast<size_t>(k)].MaximumLevel) {
    if (UiHooks().addNotice) UiHooks().addNotice("该武功等级已达上限..", 0);
    return;
  }
  if (row > 249) return;  // a selection byte holds rows 0..249
  list.Selection = list.Selection == row ? kNone : static_cast<uint8_t>(row);
}

void TSov_ThreeTurnRoleWugon::Confirm() {
  std::array<uint16_t, 3> ids{};
  for (size_t k = 0; k < Kinds.size(); ++k) {
    const TKindList& list = Kinds[k];
    if (list.Selection != kNone && list.Selection < list.ArtIds.size()) ids[k] = list.ArtIds[list.Selection];
  }
  plat::ByteWriter w;
  w.U8(0x31).U8(0x5B).U16(ids[0]).U16(ids[1]).U16(ids[2]);
  if (qe_MsgSender) qe_MsgSender->SendQueued(w.Take());
  if (qe_CommandForm) {
    qe_CommandForm->AutoPracticeArts = ids;
    const bool any = ids[0] != 0 || ids[1] != 0 || ids[2] != 0;
    qe_CommandForm->AutoPracticeTime = any ? CurrentTimeMs : 0;
  }
  Close();
}

void TSov_ThreeTurnRoleWugon::Close() {
  for (TKindList& k : Kinds) k = TKindList{};
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_SovThreeTurnRoleWugon == this) qe_SovThreeTurnRoleWugon = nullptr;
  FreeWindowLater(this);
  // The ordinary practice window follows.
  CommandWorld().Open(TCommandWindow::DrillWugon, 0);
}

void TSov_ThreeTurnRoleWugon::Paint() {
  UiDrawPicturePart(Picture, Left, Top, plat::Rect{0, 0, Width - 200, Height}, true);
  UiDrawPicturePart(Picture, Left + 400, Top, plat::Rect{300, 0, 550, Height}, true);
  AutopracticeDrawAt(2, Left + 230, Top + 12, "领悟武功设定", 30, 250, 0, 0xFC00, 1);
  AutopracticeDrawAt(0, Left + 20, Top + 50, "绝学:", 30, 200, 0, 0x0841);
  AutopracticeDrawAt(0, Left + 205, Top + 50, "绝内:", 30, 200, 0, 0x0841);
  AutopracticeDrawAt(0, Left + 390, Top + 50, "格档武功:", 30, 200, 0, 0x0841);
  AutopracticeDrawAt(0, Left + 150, Top + 50, "LV500", 30, 200, 0, 0xF800);
  AutopracticeDrawAt(0, Left + 335, Top + 50, "LV250", 30, 200, 0, 0xF800);
  AutopracticeDrawAt(0, Left + 520, Top + 50, "LV400", 30, 200, 0, 0xF800);
  AutopracticeDrawAt(0, 280, 420, "＊ 三种类型武功,请各选一套设定为「自动修习」", 30, 704, 0x07E0, 0xFFFF);
}

void TSov_ThreeTurnRoleWugon::Update(Tqe_MenuHandler& manager) {
  Paint();
  Show();
  const auto& kinds = AutoPracticeKinds();
  for (size_t k = 0; k < kinds.size(); ++k) {
    const TAutoPracticeKind& kind = kinds[k];
    const TKindList& list = Kinds[k];
    for (size_t i = 0; i < list.ArtIds.size(); ++i) {
      const int y = Top + kAutopracticeRowTop + kAutopracticeRowStep * static_cast<int>(i);
      const std::string level = std::to_string(list.Levels[i]);
      const int levelX = Left + kind.LevelEdge - 8 * static_cast<int>(level.size());
      const plat::Rect r{Left + kind.NameX, y, Left + kind.RowEnd, y + kRowHeight};
      if (r.Contains(manager.MouseX, manager.MouseY)) {
        AutopracticeDrawAt(0, Left + kind.NameX, y, list.Names[i], 20, 192, 0xF800, 0xFFE0);
        AutopracticeDrawAt(0, levelX, y, level, 20, 40, 0xF800, 0xFFE0);
      } else {
        AutopracticeDrawAt(0, Left + kind.NameX, y, list.Names[i], 20, 192, 0, 0x001F);
        AutopracticeDrawAt(0, levelX, y, level, 20, 40, 0, list.Levels[i] >= kind.MaximumLevel ? 0xF800 : 0x001F);
      }
      if (list.Selection == i) AutopracticeDrawAt(0, Left + kind.NameX, y, list.Names[i], 20, 192, 0xF800, 0xFFE0);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
