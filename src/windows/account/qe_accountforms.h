// The account windows of the game: changing the password, the password-and-second-code confirmation of an
// irreversible act (deleting the character, leaving the master or the sect, deleting a skill and others),
// and the help window with its topic list and full-screen picture pages.
//
// Passwords and second codes are never logged or kept: every copy (editor texts, upper-cased copies) is
// overwritten once the request is built.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_widget.h"

class Tqe_Editor;
class Tqe_PasswdEditor;
class Tqe_Button;
class Tqe_ModalButton;

// Overwrites a text's bytes, then empties it.
void WipeSecret(std::string& text);
// Wipes an editor's texts (typed and shown), then empties it.
void WipeEditor(Tqe_Editor* editor);

// What the account and top-up windows reach of windows that other parts of the game own. Each hook is absent
// until its window exists; an absent hook does what the rules say for a missing window.
struct TAccountHooks {
  // Owned by the windows floor, answered by the skill-deletion, list and shop windows of the features, which
  // install them at start-up.
  // The skill deletion window: its chosen skill (false when none), its further lines, and freeing it.
  std::function<bool(int& code, std::string& name)> chosenSkill;
  std::function<std::vector<std::string>()> skillLines;
  std::function<void()> freeSkillWindow;
  // The shared list window: the text of its chosen entry, and emptying it.
  std::function<std::string()> sharedListChoice;
  std::function<void()> clearSharedList;
  // The shared list window filled with a family, a kind and its data (the stored-points choice of a card).
  std::function<void(int family, int kind, const std::string& data)> fillListForm;
  // The game-point mall of money button 0.
  std::function<void()> openShop;
};
TAccountHooks& AccountHooks();

// ---- pieces shared by the account, top-up and payment windows ----
// A notice on the notice strip (colour 0).
void AccountNotice(const std::string& text);
// A text at screen (x, y), line height 18.
void AccountText(int fontType, int x, int y, const std::string& text, uint16_t colour, int width);
void RegisterAccountWindow(Tqe_GrBasic* window);
// The account window of a global: made and registered on first use, then the same object.
template <class T>
T* AccountWindow(T*& global) {
  if (!global) {
    global = new T();
    RegisterAccountWindow(global);
  }
  return global;
}
// Frees the account window of a global at shutdown: out of the window manager (and its modal state), deleted,
// the global nulled first so nothing reaches a half-freed window.
void DropAccountWindowObject(Tqe_GrBasic* window);
template <class T>
void DropAccountWindow(T*& global) {
  T* w = global;
  global = nullptr;
  DropAccountWindowObject(w);
}
// Hides the window, ends its modal state and queues it on the window manager's free list.
void FreeAccountWindow(Tqe_GrBasic* window);
// Shows the window through the focus of one of its widgets (the window itself when none), modal on request.
void OpenFocused(Tqe_GrBasic* window, Tqe_GrBasic* focus, bool modal);
Tqe_PasswdEditor* MakeSecretEditor(Tqe_GrBasic* parent, int left, int top, int width, int maxLength,
                                   const char* picture);
// Place, border 8, frame set 3 and background of a window.
void SetupFormFrame(Tqe_Form* form, int left, int top, int width, int height, const char* background);
int ShellPictureIndex(const char* name);
// Enter and Tab in the first field go to the second, Tab in the second back to the first.
void LinkFieldPair(Tqe_Editor* first, Tqe_Editor* second);
template <class B>
B* MakeFormButton(Tqe_GrBasic* parent, int left, int top, int width, int height, const char* picture) {
  auto* b = new B(parent);
  b->SetBounds(left, top, width, height);
  b->Picture = ShellPictureIndex(picture);
  b->SetVisible(true);
  return b;
}

// ---- change password ----
class Tqe_ChgPasswdForm : public Tqe_Form {
 public:
  Tqe_ChgPasswdForm();
  // 0 old password, 1 new password, 2 new password again, 3 second code.
  std::array<Tqe_PasswdEditor*, 4> Editors{};
  Tqe_Button* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;

  // Empties the four editors and focuses the first (which shows the window).
  void Show();
  void OkClick();
  // True when every byte lies in 32..126.
  static bool IsPlainAscii(const std::string& text);

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
};

// ---- password and second-code confirmation ----
class Tqe_DeleteRoleForm : public Tqe_Form {
 public:
  Tqe_DeleteRoleForm();
  Tqe_PasswdEditor* PasswordEditor = nullptr;
  Tqe_PasswdEditor* SecondCodeEditor = nullptr;
  Tqe_ModalButton* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  std::string Prompt;
  int32_t Purpose = 0;

  void Open(int32_t purpose);
  void OkClick();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;

  // The two fillers written into the editors before the window is freed.
  static constexpr const char* kFillerLetters = "QWERTYUIOPAS";
  static constexpr const char* kFillerDigits = "314159265358";

 private:
  void Place(bool purposeOne);
};

// ---- help window ----
class Tqe_NewInfoForm : public Tqe_Form {
 public:
  Tqe_NewInfoForm();
  Tqe_Button* OkButton = nullptr;
  Tqe_ModalButton* CancelButton = nullptr;
  int32_t SelectedTopic = 0;
  uint8_t PageShown = 0;
  int32_t PageCounter = 0;
  int32_t PagePicture = -1;
  std::string PageLoaded;  // the name of the page last looked up

  static constexpr int kTopicCount = 13;
  // The topic whose page (page 13) opens the sect rules help instead of a picture page.
  static constexpr int kRulesHelpTopic = 12;
  static const std::array<const char*, kTopicCount> kTopicTitles;
  // The topic's rectangle in window coordinates.
  static plat::Rect TopicRect(int topic);
  // The page name of the selected topic and page counter (before the simplified-mode suffix).
  static std::string PageName(int topic, int pageCounter);

  void OkClick();
  void LoadPage();
  void ClosePage();

  void Paint() override;
  void Update(Tqe_MenuHandler& manager) override;
  void MouseDown(uint8_t shift, int x, int y) override;
  void RightMouseDown(uint8_t shift, int x, int y) override;
  // Esc closes the page shown (back to the topic list), or on the topic list the window; nothing else.
  bool TakeEscape() override;

 private:
  int TopicAt(int x, int y) const;
  void PageClick();
  int hoverTopic_ = -1;
};

extern Tqe_ChgPasswdForm* qe_ChgPasswdForm;
extern Tqe_DeleteRoleForm* qe_DeleteRoleForm;
extern Tqe_NewInfoForm* qe_NewInfoForm;

// Openers: create the window when missing, register it with the window manager and open it.
void ShowChgPasswdForm();
void OpenDeleteRoleForm(int32_t purpose);
void ShowNewInfoForm();
// Frees every account, top-up and payment window (leaving the game, or the program).
void FreeAccountWindows();
