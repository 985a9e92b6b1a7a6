#include "windows/account/qe_accountforms.h"

#include "foundation/qe_cachepic.h"
#include "net/qe_msgsend.h"
#include "windows/chat/qe_noteform.h"
#include "windows/account/qe_payforms.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_shellwin.h"
#include "windows/account/qe_topupforms.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_well.h"
#include "ui/qe_windowregistry.h"

Tqe_ChgPasswdForm* qe_ChgPasswdForm = nullptr;
Tqe_DeleteRoleForm* qe_DeleteRoleForm = nullptr;
Tqe_NewInfoForm* qe_NewInfoForm = nullptr;

TAccountHooks& AccountHooks() {
  static TAccountHooks hooks;
  return hooks;
}

void WipeSecret(std::string& text) {
  volatile char* p = text.data();
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

void WipeEditor(Tqe_Editor* editor) {
  if (!editor) return;
  WipeSecret(editor->RawText);
  WipeSecret(editor->DisplayText);
  WipeSecret(editor->Pending);
  editor->Clear();
}

// ---------------------------------------------------------------------------------------------------------
// Shared pieces of the account and top-up windows

void AccountNotice(const std::string& text) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
  else if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

void AccountText(int fontType, int x, int y, const std::string& text, uint16_t colour, int width) {
  UiText().DrawText(UiBackSurface(), fontType, x, y, true, text, 18, width, 0, colour, 0);
}

void RegisterAccountWindow(Tqe_GrBasic* window) {
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(window);
}

void FreeAccountWindow(Tqe_GrBasic* window) {
  if (!window) return;
  window->SetVisible(false);
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == window) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->QueueFree(window);
  } else {
    delete window;
  }
}

void OpenFocused(Tqe_GrBasic* window, Tqe_GrBasic* focus, bool modal) {
  if (!qe_MenuHandler) {
    window->SetVisible(true);
    return;
  }
  qe_MenuHandler->UnqueueHide(window);
  if (modal) qe_MenuHandler->SetModal(true, window);
  qe_MenuHandler->SetFocus(nullptr);
  qe_MenuHandler->SetFocus(focus ? focus : window);
  window->SetVisible(true);
}

Tqe_PasswdEditor* MakeSecretEditor(Tqe_GrBasic* parent, int left, int top, int width, int maxLength,
                                   const char* picture) {
  auto* e = new Tqe_PasswdEditor(parent);
  SetupShellEditor(e, left, top, width, 32, maxLength, 0);
  e->Picture = ShellPicture(picture);
  e->SetVisible(true);
  return e;
}

void SetupFormFrame(Tqe_Form* form, int left, int top, int width, int height, const char* background) {
  form->SetBounds(left, top, width, height);
  form->SetBorderWidth(8);
  form->LoadFrameSet3();
  form->Enabled = 1;
  form->Picture = ShellPicture(background);
}

// ---------------------------------------------------------------------------------------------------------
// Change password

Tqe_ChgPasswdForm::Tqe_ChgPasswdForm() {
  SetupFormFrame(this, 190, 120, 254, 300, "add007");
  for (size_t i = 0; i < 4; ++i)
    Editors[i] = MakeSecretEditor(this, 48, 32 + 54 * static_cast<int>(i), 132, 10, "yes003");
  OkButton = MakeFormButton<Tqe_Button>(this, 35, 242, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_ModalButton>(this, 148, 242, 48, 20, "yes002");
  for (size_t i = 0; i < 3; ++i) {
    Tqe_PasswdEditor* next = Editors[i + 1];
    auto go = [next](uint16_t&, uint8_t) { FocusShellWidget(next); };
    Editors[i]->OnEnter = go;
    Editors[i]->OnTab = go;
  }
  Editors[3]->OnEnter = [this](uint16_t&, uint8_t) { OkButton->MouseDown(0, 0, 0); };
  Editors[3]->OnTab = [this](uint16_t&, uint8_t) { FocusShellWidget(Editors[0]); };
}

bool Tqe_ChgPasswdForm::IsPlainAscii(const std::string& text) {
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 32 || b > 126) return false;
  }
  return true;
}

void Tqe_ChgPasswdForm::Show() {
  for (auto* e : Editors) WipeEditor(e);
  OpenFocused(this, Editors[0], false);
}

void Tqe_ChgPasswdForm::OkClick() {
  std::array<std::string, 4> t;
  for (size_t i = 0; i < 4; ++i) t[i] = UpperCaseText(Editors[i]->RawText);
  bool sent = false;
  if (!IsPlainAscii(t[1])) {
    AccountNotice("密码请用英文字母或数字");
  } else if (t[1] != t[2]) {
    AccountNotice("新密码输入错误");
  } else {
    if (qe_MsgSender) qe_MsgSender->SendChangePassword(t[0], t[1], t[3]);
    sent = true;
  }
  for (auto& s : t) WipeSecret(s);
  if (!sent) {
    WipeEditor(Editors[1]);
    WipeEditor(Editors[2]);
    return;
  }
  for (auto* e : Editors) WipeEditor(e);
  if (qe_ChgPasswdForm == this) qe_ChgPasswdForm = nullptr;
  FreeAccountWindow(this);
}

void Tqe_ChgPasswdForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  static const char* const kLabels[4] = {"输入旧密码", "输入新密码", "确认新密码", "输入暗码"};
  for (int i = 0; i < 4; ++i) AccountText(0, Left + 34, Top + 20 + 54 * i, kLabels[i], 0x0841, 96);
}

void Tqe_ChgPasswdForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ShowChgPasswdForm() {
  AccountWindow(qe_ChgPasswdForm);
  qe_ChgPasswdForm->Show();
}

// ---------------------------------------------------------------------------------------------------------
// Confirmation with password and second code

Tqe_DeleteRoleForm::Tqe_DeleteRoleForm() {
  SetupFormFrame(this, 250, 150, 254, 240, "add002");
  PasswordEditor = MakeSecretEditor(this, 48, 80, 132, 10, "yes003");
  SecondCodeEditor = MakeSecretEditor(this, 48, 134, 132, 10, "yes003");
  OkButton = MakeFormButton<Tqe_ModalButton>(this, 35, 186, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_ModalButton>(this, 148, 186, 48, 20, "yes002");
  auto toSecond = [this](uint16_t&, uint8_t) { FocusShellWidget(SecondCodeEditor); };
  PasswordEditor->OnEnter = toSecond;
  PasswordEditor->OnTab = toSecond;
  SecondCodeEditor->OnEnter = [this](uint16_t&, uint8_t) { OkButton->MouseDown(0, 0, 0); };
  SecondCodeEditor->OnTab = [this](uint16_t&, uint8_t) { FocusShellWidget(PasswordEditor); };
}

void Tqe_DeleteRoleForm::Place(bool purposeOne) {
  PasswordEditor->SetTop(purposeOne ? 105 : 80);
  SecondCodeEditor->SetTop(purposeOne ? 159 : 134);
  OkButton->SetTop(purposeOne ? 196 : 186);
  CancelButton->SetTop(purposeOne ? 196 : 186);
}

void Tqe_DeleteRoleForm::Open(int32_t purpose) {
  Place(false);
  WipeEditor(PasswordEditor);
  WipeEditor(SecondCodeEditor);
  Purpose = purpose;
  switch (purpose) {
    case 1: Prompt = "！！！删除角色将丧失所有资料(含物流中心物品)"; break;
    case 2: Prompt = "你确定要背叛师门？"; break;
    case 3: Prompt = "删除技能"; break;
    case 4: Prompt = "输入密暗码 按确定即执行自宫"; break;
    case 5: Prompt = "输入密暗码按确定即执行叛师"; break;
    case 6: case 7: case 8: Prompt = "请输入密码及暗码"; break;
    default: break;  // purpose 9 keeps the prompt it had
  }
  if (purpose == 1) Place(true);
  OpenFocused(this, PasswordEditor, false);
}

void Tqe_DeleteRoleForm::OkClick() {
  std::string p = UpperCaseText(PasswordEditor->RawText);
  std::string c = UpperCaseText(SecondCodeEditor->RawText);
  Tqe_MsgSender* s = qe_MsgSender;
  const auto withLength = [](const std::string& t) {
    return std::string(1, static_cast<char>(t.size() & 0xFF)) + t;
  };
  if (s) {
    switch (Purpose) {
      case 1: s->SendAccountCheck(p, c); break;
      case 2: case 9: s->SendAccountConfirm(p, c); break;
      case 3: {
        TAccountHooks& h = AccountHooks();
        int code = 0;
        std::string name;
        if (h.chosenSkill && h.chosenSkill(code, name)) s->SendAccountService(code, p, c, name);
        if (h.skillLines) {
          for (const std::string& line : h.skillLines()) {
            std::string body = withLength(p) + withLength(c) + line;
            s->SendKindA0(5, body);
            WipeSecret(body);
          }
        }
        if (h.freeSkillWindow) h.freeSkillWindow();
        break;
      }
      case 4: s->SendKind980D(p, c); break;
      case 5: s->SendKind9913(p, c); break;
      case 6: {
        std::string body = withLength(p) + withLength(c);
        s->SendKindA3(16, body);
        WipeSecret(body);
        break;
      }
      case 7: {
        std::string body = withLength(p) + c;
        s->SendKindA4(5, body);
        WipeSecret(body);
        break;
      }
      case 8: {
        TAccountHooks& h = AccountHooks();
        std::string m = "1I" + withLength(p) + withLength(c) + (h.sharedListChoice ? h.sharedListChoice() : "");
        s->SendQueued(m);
        WipeSecret(m);
        if (h.clearSharedList) h.clearSharedList();
        break;
      }
      default: break;
    }
  }
  WipeSecret(p);
  WipeSecret(c);
  WipeEditor(PasswordEditor);
  WipeEditor(SecondCodeEditor);
  PasswordEditor->SetText(kFillerLetters);
  SecondCodeEditor->SetText(kFillerDigits);
  if (qe_DeleteRoleForm == this) qe_DeleteRoleForm = nullptr;
  FreeAccountWindow(this);
}

void Tqe_DeleteRoleForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  // The fields' wells, under the editors: the window's picture is shared and shows no field of its own.
  DrawWidgetWell(*PasswordEditor);
  DrawWidgetWell(*SecondCodeEditor);
  const bool one = Purpose == 1;
  AccountText(0, Left + (one ? 30 : 34), Top + (one ? 15 : 20), Prompt, 0x0841, one ? 200 : 180);
  AccountText(0, Left + 34, Top + (one ? 95 : 70), "输入密码", 0x0841, 96);
  AccountText(0, Left + 34, Top + (one ? 150 : 124), "输入暗码", 0x0841, 96);
}

void Tqe_DeleteRoleForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenDeleteRoleForm(int32_t purpose) {
  AccountWindow(qe_DeleteRoleForm);
  qe_DeleteRoleForm->Open(purpose);
}

// ---------------------------------------------------------------------------------------------------------
// Help window

const std::array<const char*, Tqe_NewInfoForm::kTopicCount> Tqe_NewInfoForm::kTopicTitles = {
    "注意事项", "新手说明", "门派介绍", "武功介面", "装备介面", "指令介面", "系统介面",
    "学习武功", "生活技能", "安全交易", "商店买卖", "物品拍卖", "组织说明"};

Tqe_NewInfoForm::Tqe_NewInfoForm() {
  SetupFormFrame(this, 290, 180, 238, 210, "add005");
  OkButton = MakeFormButton<Tqe_Button>(this, 50, 165, 48, 20, "yes001");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeFormButton<Tqe_ModalButton>(this, 135, 165, 48, 20, "yes002");
}

plat::Rect Tqe_NewInfoForm::TopicRect(int topic) {
  const int i = topic + 1;
  const int left = 30 + (i % 2 == 0 ? 100 : 0);
  const int top = 25 + ((i - 1) / 2) * 20;
  return {left, top, left + 64, top + 16};
}

std::string Tqe_NewInfoForm::PageName(int topic, int pageCounter) {
  std::string name;
  if (topic >= 9) name = "n0" + std::to_string(topic + 1) + "_1";
  else if (topic == 2) name = "n003_" + std::to_string(pageCounter + 1);
  else name = "n00" + std::to_string(topic + 1) + "_1";
  if (name == "n002_1") name = "n201";
  return name;
}

void Tqe_NewInfoForm::OkClick() {
  if (SelectedTopic == kRulesHelpTopic) {
    // The organisation topic's page is the sect rules help, a window of its own.
    OpenRegisteredWindow(TCommandWindow::SectRulesHelp, 1);
    return;
  }
  PageShown = 1;
  LoadPage();
}

void Tqe_NewInfoForm::LoadPage() {
  std::string name = PageName(SelectedTopic, PageCounter);
  if (IsSimplifiedMode(false)) name += "s";
  PagePicture = qe_CachePicDB ? qe_CachePicDB->IndexOfPage(name) : -1;
  PageLoaded = name;
}

void Tqe_NewInfoForm::ClosePage() {
  PageShown = 0;
  PageCounter = 0;
}

int Tqe_NewInfoForm::TopicAt(int x, int y) const {
  for (int k = 0; k < kTopicCount; ++k) {
    const plat::Rect r = TopicRect(k);
    const int wx = x - Left, wy = y - Top;
    if (wx >= r.left && wx < r.right && wy >= r.top && wy < r.bottom) return k;
  }
  return -1;
}

void Tqe_NewInfoForm::PageClick() {
  if (SelectedTopic == 2 && PageCounter < 2) {
    ++PageCounter;
    LoadPage();
    return;
  }
  ClosePage();
}

void Tqe_NewInfoForm::MouseDown(uint8_t, int x, int y) {
  if (PageShown) return PageClick();
  const int k = TopicAt(x, y);
  if (k >= 0) SelectedTopic = k;
}

void Tqe_NewInfoForm::RightMouseDown(uint8_t, int, int) {
  if (PageShown) PageClick();
}

bool Tqe_NewInfoForm::TakeEscape() {
  if (PageShown) {
    ClosePage();
  } else if (qe_MenuHandler) {
    qe_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
  return true;
}

void Tqe_NewInfoForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  for (int k = 0; k < kTopicCount; ++k) {
    const plat::Rect r = TopicRect(k);
    uint16_t colour = 0x0841, back = 0;
    if (k == hoverTopic_) {
      colour = 0x07E0;
      back = 31;
    } else if (k == SelectedTopic) {
      colour = 0xF800;
    }
    UiText().DrawText(UiBackSurface(), 0, Left + r.left, Top + r.top, k != hoverTopic_, kTopicTitles[k], 18, 128,
                      back, colour, 0);
  }
}

void Tqe_NewInfoForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (PageShown) {
    // The page covers the screen and takes every click.
    manager.SetHover(this);
    if (qe_CachePicDB && UiBackSurfaceObject() && PagePicture >= 0)
      qe_CachePicDB->DrawPage(PagePicture, *UiBackSurfaceObject());
    return;
  }
  hoverTopic_ = MouseInside(manager) ? TopicAt(manager.MouseX, manager.MouseY) : -1;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ShowNewInfoForm() {
  AccountWindow(qe_NewInfoForm);
  qe_NewInfoForm->ClosePage();
  OpenFocused(qe_NewInfoForm, nullptr, false);
}

int ShellPictureIndex(const char* name) { return ShellPicture(name); }

void LinkFieldPair(Tqe_Editor* first, Tqe_Editor* second) {
  first->OnEnter = [second](uint16_t&, uint8_t) { FocusShellWidget(second); };
  first->OnTab = first->OnEnter;
  second->OnTab = [first](uint16_t&, uint8_t) { FocusShellWidget(first); };
}

void DropAccountWindowObject(Tqe_GrBasic* w) { DropWindowNow(w); }

void FreeAccountWindows() {
  DropAccountWindow(qe_ChgPasswdForm);
  DropAccountWindow(qe_DeleteRoleForm);
  DropAccountWindow(qe_NewInfoForm);
  FreeTopUpWindows();
  FreePaymentWindows();
}
