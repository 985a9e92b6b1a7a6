#include "features/org/qe_sectrules.h"

#include "core/qe_notice.h"
#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_factions.h"

TVor_FactionRule* qe_FactionRule = nullptr;

namespace {

void RuleText(int x, int y, const std::string& text, uint16_t colour, int wrap = 600) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, true, text, 20, wrap, 0, colour, 0);
}

}  // namespace

TVor_FactionRule::TVor_FactionRule() {
  SetBounds(65, 37, 692, 500);
  Picture = UiPictures().IndexOfPicture("org001");
  PlacePictured(new Tqe_Button(this), 640, 28, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  PlacePictured(new Tqe_Button(this), 183, 426, 148, 28, "org002")->OnClick = [this] { Save(); };
  PlacePictured(new Tqe_Button(this), 236, 390, 36, 20, "arr201")->OnClick = [this] {
    if (PunishmentView) PunishmentView = false;
    else First = First == 11 ? 6 : 1;
  };
  PlacePictured(new Tqe_Button(this), 406, 390, 36, 20, "arr202")->OnClick = [this] {
    if (First == 11) PunishmentView = true;
    else First += 5;
  };
  for (int r = 0; r < 5; ++r) {
    RowButtons[static_cast<size_t>(r)] = PlacePictured(new Tqe_Button(this), 60, 117 + 50 * r, 48, 20, "org014");
    RowButtons[static_cast<size_t>(r)]->OnClick = [this, r] { EditRow(r); };
  }
  Visible = 0;
  Enabled = 1;
}

TVor_FactionRule::~TVor_FactionRule() {
  if (Editor) FreeWindowLater(Editor);
  Editor = nullptr;
  if (qe_FactionRule == this) qe_FactionRule = nullptr;
}

void TVor_FactionRule::Open(const std::string& body) {
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  Leader = qe_FactionManager && qe_Role && qe_FactionManager->HasLeader(sect, qe_Role->ownId);
  Stored = body.substr(0, kBlockBytes);
  Stored.resize(kBlockBytes, '\0');
  for (int k = 1; k <= 15; ++k)
    Tqe_OrgRuleForm::SplitRule(std::to_string(k) + "." + StoredRule(k), Line1[static_cast<size_t>(k)], Line2[static_cast<size_t>(k)]);
  plat::ByteReader in(Stored);
  in.Seek(1515);
  for (int row = 1; row <= 5; ++row) {
    TSectPunishment& p = Punishments[static_cast<size_t>(row)];
    p.On = in.U8();
    p.Low = in.I32();
    p.High = in.I32();
    p.Item = in.U8();
    p.Minutes = in.U8();
  }
  First = 1;
  PunishmentView = false;
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(this);
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

std::string TVor_FactionRule::StoredRule(int k) const {
  plat::ByteReader in(Stored);
  in.Seek(101 * static_cast<size_t>(k - 1));
  return in.ShortString(100);
}

std::string TVor_FactionRule::ChangedRules() const {
  plat::ByteWriter w;
  for (int k = 1; k <= 15; ++k) {
    const std::string& l1 = Line1[static_cast<size_t>(k)];
    const size_t skip = k < 10 ? 2 : 3;
    const std::string text = CutGbkText((l1.size() > skip ? l1.substr(skip) : std::string()) + Line2[static_cast<size_t>(k)], 100);
    if (text == StoredRule(k)) continue;
    w.U8(static_cast<uint8_t>(k)).U8(static_cast<uint8_t>(text.size())).Bytes(text);
  }
  return w.Take();
}

std::string TVor_FactionRule::PunishmentText(uint8_t item) {
  static const char* const kItems[3] = {"1.关监狱", "2.无法学习武功", "3.无法使用门频"};
  return item >= 1 && item <= 3 ? kItems[item - 1] : std::string();
}

void TVor_FactionRule::EditRow(int row) {
  const int k = First + row;
  if (!Leader || PunishmentView || k < 1 || k > 15) return;
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (!Editor) Editor = new Tqe_EditOrgRule(1);
  const size_t i = static_cast<size_t>(k);
  Editor->Open(Line1[i] + Line2[i], [this, k](bool ok, const std::string& text) {
    if (!ok) return;
    const size_t dot = text.find('.');
    const std::string body = dot == std::string::npos ? text : text.substr(dot + 1);
    Tqe_OrgRuleForm::SplitRule(std::to_string(k) + "." + body, Line1[static_cast<size_t>(k)], Line2[static_cast<size_t>(k)]);
  }, this);
}

void TVor_FactionRule::Save() {
  if (Leader && !PunishmentView) {
    const std::string changed = ChangedRules();
    if (!changed.empty() && qe_MsgSender) {
      qe_MsgSender->SendQueued(std::string("\xA1\x02", 2) + changed);
      GameNotice("修定成功", 0);
    }
  }
  CloseWindow();
}

void TVor_FactionRule::CloseWindow() {
  if (qe_FactionRule == this) qe_FactionRule = nullptr;
  DropWindowLater(this);
}

void TVor_FactionRule::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  const std::string title = qe_FactionManager ? qe_FactionManager->NameOf(sect) : std::string();
  RuleText(Left + 277 + (144 - 8 * static_cast<int>(title.size())) / 2, Top + 48, title, 0xFFFF, 144);
  if (PunishmentView) {
    for (int row = 1; row <= 5; ++row) {
      const TSectPunishment& p = Punishments[static_cast<size_t>(row)];
      const int y = Top + 150 + 50 * (row - 1);
      RuleText(Left + 115, y, (p.On ? "[v] " : "[ ] ") + SectConditionLabel(row), 0x0841);
      RuleText(Left + 420, y + 1, PunishmentText(p.Item), 0xFFE0, 150);
      RuleText(Left + 580, y + 1, std::to_string(p.Minutes) + "分", 0xF800, 100);
    }
    return;
  }
  for (int j = 0; j < 5; ++j) {
    const size_t k = static_cast<size_t>(First + j);
    RuleText(200, 165 + 50 * j, Line1[k], 0x0841);
    if (!Line2[k].empty()) RuleText(200, 190 + 50 * j, std::string(k < 10 ? 2 : 3, ' ') + Line2[k], 0x0841);
  }
}

void TVor_FactionRule::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  for (auto* b : RowButtons) b->SetVisible(Leader && !PunishmentView);
  UpdateChildren(manager);
}

void OpenSectRules(const std::string& body) {
  if (qe_FactionRule) return;
  qe_FactionRule = new TVor_FactionRule();
  qe_FactionRule->Open(body);
}

void FreeSectRulesWindow() {
  DropGlobalWindowLater(qe_FactionRule);
}
