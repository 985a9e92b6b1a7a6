#include "ui/qe_shellwin.h"

#include "foundation/qe_log.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

int ShellPicture(const std::string& name, bool suffixed) {
  return UiPictures().IndexOfPicture(suffixed && IsSimplifiedMode(false) ? name + "s" : name);
}

void ShowShellMessage(const std::string& text, std::function<void()> then) {
  if (qe_MessageForm) {
    qe_MessageForm->ShowTextThen(text, std::move(then));
    return;
  }
  WriteEventLog("message: " + text);
  if (then) then();
}

void SetShellCursorKind(int kind) {
  if (!qe_Cursor) return;
  if (kind == 11) qe_Cursor->HoldWait();
  else qe_Cursor->SetKind(kind);
}

void SetupShellEditor(Tqe_Editor* editor, int left, int top, int width, int height, int maxLength, int fontType) {
  editor->SetFontType(fontType);
  editor->SetBounds(left, top, width, height);
  editor->SetMaxLength(maxLength);
  editor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  editor->SetFontColor(0xFFE0);
  editor->SetBackColor(0);
}

std::string UpperCaseText(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<unsigned char>(out[i]);
    if (b >= 0x80) {
      ++i;  // the trail byte of a double-byte character stays as it is
      continue;
    }
    if (b >= 'a' && b <= 'z') out[i] = static_cast<char>(b - 32);
  }
  return out;
}

void FocusShellWidget(Tqe_GrBasic* widget) {
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(widget);
}

bool HasNoBlankOrControl(const std::string& text) {
  if (text.empty()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b & 0x80) {
      ++i;
      continue;
    }
    if (b <= 32) return false;
  }
  return true;
}
