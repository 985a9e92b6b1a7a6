// The display and special settings window: 32 toggles over the per-character options, the options request
// on OK, the display mode for the next start, and the automatic reconnection's password, which stays in
// memory only.
#include <algorithm>

#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/textcase.h"
#include "core/qe_gameglobals.h"
#include "core/qe_gameset.h"
#include "core/qe_session.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tqe_SpecialForm* qe_SpecialForm = nullptr;
std::function<bool()> Tqe_SpecialForm::ChildMenuExistsHook;
std::function<void()> Tqe_SpecialForm::OpenMaterialFilterPageHook;

namespace {

struct ToggleRow {
  const char* on;
  const char* off;
  int option;   // -1: the display-mode choice
  int request;  // 0: not in the request
};

const ToggleRow kToggles[33] = {
    {"", "", 0, 0},
    {"切磋叫战 开", "切磋叫战 关", 60, 7},  {"接受参战 开", "接受参战 关", 61, 6},
    {"加入组织 开", "加入组织 关", 62, 3},  {"加入队伍 开", "加入队伍 关", 63, 4},
    {"显示人名 开", "显示人名 关", 64, 0},  {"尸体漂浮 开", "尸体漂浮 关", 65, 0},
    {"情感指令 开", "情感指令 关", 66, 0},  {"安全交易 开", "安全交易 关", 67, 16},
    {"技能称号 开", "技能称号 关", 68, 8},  {"战斗快捷 开", "战斗快捷 关", 69, 0},
    {"建立默契 开", "建立默契 关", 70, 0},  {"武功光影 开", "武功光影 关", 71, 0},
    {"显示天灯 开", "显示天灯 关", 72, 0},  {"组织合并 开", "组织合并 关", 73, 0},
    {"Q 宝交易 开", "Q 宝交易 关", 74, 0},  {"战斗门技 开", "战斗门技 关", 75, 10},
    {"Q 宝邮件 开", "Q 宝邮件 关", 76, 11}, {"点人密频 开", "点人密频 关", 77, 0},
    {"Q 宝观摩 开", "Q 宝观摩 关", 78, 12}, {"师徒关系 开", "师徒关系 关", 79, 13},
    {"自动连线 开", "自动连线 关", 80, 0},  {"NPC 特技 开", "NPC 特技 关", 81, 14},
    {"全萤幕模式", "视窗模式", -1, 0},      {"自动天书 开", "自动天书 关", 84, 0},
    {"脚夫合成 开", "脚夫合成 关", 85, 15}, {"原料筛选 开", "原料筛选 关", 86, 0},
    {"讯息开关 开", "讯息开关 关", 83, 0},  {"门派并派 开", "门派并派 关", 87, 0},
    {"损血显示 开", "损血显示 关", 88, 0},  {"人物置中 开", "人物置中 关", 89, 0},
    {"损益效果 图", "损益效果 字", 90, 0},  {"总坛光影 开", "总坛光影 关", 91, 0},
};

}  // namespace

Tqe_SpecialForm::Tqe_SpecialForm() {
  SetBounds(280, 50, 300, 400);
  SetBorderWidth(8);
  LoadFrameSet3();
  Picture = UiPictures().IndexOfPicture("ash004");
  OkButton = new Tqe_ModalButton(this);
  OkButton->SetBounds(60, 350, 48, 20);
  OkButton->Picture = UiPictures().IndexOfPicture("yes001");
  OkButton->OnClick = [this] { ApplySettings(); };
  CancelButton = new Tqe_ModalButton(this);
  CancelButton->SetBounds(170, 350, 48, 20);
  CancelButton->Picture = UiPictures().IndexOfPicture("yes002");
}

std::string Tqe_SpecialForm::ToggleText(int i, bool on) {
  if (i < 1 || i > 32) return {};
  return on ? kToggles[i].on : kToggles[i].off;
}

plat::Rect Tqe_SpecialForm::ToggleRect(int i) {
  const int r = (i - 1) / 2, c = (i - 1) % 2;
  return plat::Rect{20 + 110 * c, 25 + 20 * r, 116 + 110 * c, 41 + 20 * r};
}

void Tqe_SpecialForm::LoadToggles() {
  for (int i = 1; i <= 32; ++i) {
    const int option = kToggles[i].option;
    if (option < 0)
      toggles[static_cast<size_t>(i)] = FullScreenChoice ? 1 : 0;
    else
      toggles[static_cast<size_t>(i)] = qe_GameSet && qe_GameSet->Options[static_cast<size_t>(option)] ? 1 : 0;
  }
  displayModeText = ToggleText(23, toggles[23] != 0);
}

void Tqe_SpecialForm::SaveToggles() {
  for (int i = 1; i <= 32; ++i) {
    const int option = kToggles[i].option;
    if (option >= 0 && qe_GameSet) qe_GameSet->Options[static_cast<size_t>(option)] = toggles[static_cast<size_t>(i)];
  }
  if (qe_Session) qe_Session->ResumeSwitch = toggles[21];
}

void Tqe_SpecialForm::Open() {
  LoadToggles();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(OkButton);
    qe_MenuHandler->SetModal(true, this);
  }
  SetVisible(true);
}

std::string Tqe_SpecialForm::OptionPairs() const {
  static constexpr int order[12] = {1, 2, 3, 4, 9, 16, 17, 19, 20, 22, 25, 8};
  std::string pairs;
  for (int i : order) {
    const bool on = toggles[static_cast<size_t>(i)] != 0;
    const int code = kToggles[i].request;
    pairs.push_back(static_cast<char>(code));
    pairs.push_back(static_cast<char>(code == 14 ? (on ? 2 : 1) : (on ? 1 : 2)));
  }
  return pairs;
}

void Tqe_SpecialForm::ApplySettings() {
  if (qe_MsgSender) qe_MsgSender->SendOptionSettings(OptionPairs());
  SaveToggles();
  const bool full = displayModeText == ToggleText(23, true);
  if (full != (FullScreenChoice != 0) && qe_MessageForm) qe_MessageForm->ShowText("您的显示模式将会在下次执行时变更");
  FullScreenChoice = full ? 1 : 0;
}

void Tqe_SpecialForm::ClickAt(int x, int y) {
  for (int i = 1; i <= 32; ++i) {
    plat::Rect r = ToggleRect(i);
    r = plat::Rect{r.left + Left, r.top + Top, r.right + Left, r.bottom + Top};
    if (!r.Contains(x, y)) continue;
    uint8_t& t = toggles[static_cast<size_t>(i)];
    t = t ? 0 : 1;
    if (i == 21 && t && qe_TextInputForm) {
      qe_TextInputForm->AskText("请输入密码", [this](bool ok, const std::string& text) { OnPasswordEntered(ok, text); });
      // Asked in the password editor (one "*" a character), not the plain one.
      if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetVisible(false);
      if (qe_TextInputForm->PasswdEditor) qe_TextInputForm->PasswdEditor->SetVisible(true);
    }
    if (i == 26 && t && !(ChildMenuExistsHook && ChildMenuExistsHook()) && OpenMaterialFilterPageHook)
      OpenMaterialFilterPageHook();
    if (i == 23) displayModeText = ToggleText(23, t != 0);
    return;
  }
}

void Tqe_SpecialForm::OnPasswordEntered(bool ok, const std::string& text) {
  if (qe_TextInputForm) {
    if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetVisible(true);
    if (qe_TextInputForm->PasswdEditor) qe_TextInputForm->PasswdEditor->SetVisible(false);
  }
  if (!ok) {
    toggles[21] = 0;
    return;
  }
  // Kept upper-cased in memory only; no mask, nothing written anywhere.
  if (qe_Session) {
    std::fill(qe_Session->ReconnectPassword.begin(), qe_Session->ReconnectPassword.end(), '\0');
    qe_Session->ReconnectPassword = plat::GbkUpper(text).substr(0, 16);
  }
}

void Tqe_SpecialForm::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
}

void Tqe_SpecialForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  for (int i = 1; view.pixels && i <= 32; ++i) {
    const plat::Rect r = ToggleRect(i);
    const bool hover = plat::Rect{r.left + Left, r.top + Top, r.right + Left, r.bottom + Top}.Contains(manager.MouseX, manager.MouseY);
    bool on = toggles[static_cast<size_t>(i)] != 0;
    if (i == 30) on = !on;  // the centring toggle reads the other way round
    const std::string text = i == 23 ? displayModeText : ToggleText(i, on);
    const int x = Left + 40 + 120 * ((i - 1) % 2), y = Top + 25 + 20 * ((i - 1) / 2);
    if (hover)
      UiText().DrawText(view, 0, x, y, false, text, 18, 128, 0x07E0, 0x001F, 0);
    else
      UiText().DrawText(view, 0, x, y, true, text, 18, 128, 0, on ? 0x0841 : 0xF800, 0);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
