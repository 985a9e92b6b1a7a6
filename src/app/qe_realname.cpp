#include "app/qe_realname.h"

#include "foundation/qe_textnum.h"
#include "net/qe_comm.h"
#include "net/qe_netcommon.h"
#include "ui/qe_shellwin.h"
#include "app/qe_stage.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/account/qe_accountforms.h"

Tqe_MonthCardForm3* qe_MonthCardForm3 = nullptr;

namespace {

int Digits(const std::string& s, size_t from, size_t count) {
  int v = 0;
  for (size_t i = from; i < from + count; ++i) v = v * 10 + (s[i] - '0');
  return v;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Overwrites the bytes of a text before it goes.
void Scrub(std::string& s) {
  for (char& c : s) c = 0;
  s.clear();
}

}  // namespace

char IdCheckCharacter(const std::string& text) {
  static constexpr int kWeights[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  static constexpr char kMap[] = "10X98765432";
  int sum = 0;
  for (size_t i = 0; i < 17 && i < text.size(); ++i) sum += (text[i] - '0') * kWeights[i];
  return kMap[sum % 11];
}

int CheckIdNumber(const std::string& text, const plat::LocalDateTime& today) {
  if (text.size() != 18) return 1;
  for (size_t i = 0; i < 17; ++i)
    if (text[i] < '0' || text[i] > '9') return 1;
  const int century = Digits(text, 6, 2);
  if (century != 18 && century != 19 && century != 20) return 2;
  const int year = Digits(text, 6, 4), month = Digits(text, 10, 2), day = Digits(text, 12, 2);
  if (month < 1 || month > 12) return 3;
  switch (month) {
    case 4: case 6: case 9: case 11:
      if (day < 1 || day > 30) return 5;
      break;
    case 2:
      if (day < 1 || day > (IsLeap(year) ? 29 : 28)) return 6;
      break;
    default:
      if (day < 1 || day > 31) return 4;
  }
  char last = text[17];
  if (last == 'x') last = 'X';
  if (last != IdCheckCharacter(text)) return 7;
  const bool ofAge = year + 18 < today.year || (year + 18 == today.year && month < today.month) ||
                     (year + 18 == today.year && month == today.month && day < today.day);
  return ofAge ? 0 : 8;
}

int CheckIdNumber(const std::string& text) { return CheckIdNumber(text, plat::LocalNow()); }

Tqe_MonthCardForm3::Tqe_MonthCardForm3() {
  SetupFormFrame(this, 242, 188, 254, 240, "add002");
  NameEditor = new Tqe_Editor(this);
  SetupShellEditor(NameEditor, 28, 80, 152, 32, 18, 0);
  NameEditor->Picture = ShellPicture("cwugon26");
  NameEditor->SetVisible(true);
  IdEditor = new Tqe_PasswdEditor(this);
  SetupShellEditor(IdEditor, 28, 134, 152, 32, 18, 0);
  IdEditor->Picture = NameEditor->Picture;
  IdEditor->SetVisible(true);
  SubmitButton = MakeFormButton<Tqe_ModalButton>(this, 148, 186, 48, 20, "m9_002");
  SubmitButton->OnClick = [this] { OkClick(); };
  ClearButton = MakeFormButton<Tqe_Button>(this, 35, 186, 48, 20, "m9_001");
  ClearButton->OnClick = [this] { Show(); };
  LinkFieldPair(NameEditor, IdEditor);
}

void Tqe_MonthCardForm3::EmptyEditors() {
  Scrub(NameEditor->RawText);
  Scrub(IdEditor->RawText);
  NameEditor->Clear();
  IdEditor->Clear();
}

void Tqe_MonthCardForm3::Show() {
  EmptyEditors();
  if (!qe_MenuHandler) {
    SetVisible(true);
    return;
  }
  // Focusing the name editor shows the window on top.
  qe_MenuHandler->UnqueueHide(this);
  qe_MenuHandler->SetModal(true, this);
  qe_MenuHandler->SetFocus(nullptr);
  qe_MenuHandler->SetFocus(NameEditor);
}

void Tqe_MonthCardForm3::Close() {
  EmptyEditors();
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->QueueHide(this);
  }
  SetVisible(false);
}

void Tqe_MonthCardForm3::Refuse(const char* text, bool endsGame) {
  EmptyEditors();
  if (endsGame)
    ShowShellMessage(text, [] {
      if (qe_StageCtrl) qe_StageCtrl->EndGame();
    });
  else
    ShowShellMessage(text, [] {
      if (qe_MonthCardForm3) qe_MonthCardForm3->Show();
    });
}

void Tqe_MonthCardForm3::OkClick() {
  std::string name = UpperCaseText(NameEditor->RawText);
  std::string id = UpperCaseText(IdEditor->RawText);
  if (name.size() <= 3 || id.size() != 18) {
    Scrub(name);
    Scrub(id);
    return Refuse("您所提供的认证资讯不规范", false);
  }
  const int code = CheckIdNumber(id);
  if (code >= 1 && code <= 7) {
    Scrub(name);
    Scrub(id);
    return Refuse("您所提供的认证资讯不规范", false);
  }
  if (code == 8) {
    Scrub(name);
    Scrub(id);
    return Refuse("很抱歉，您属于未成年人，无法继续游戏，游戏即将结束。请您好好学习，天天向上。", true);
  }
  // The registration: kind 1, sub-code 1, then name and ID number each with a 16-bit length.
  TNetCommon_Write w;
  w.WriteCodeByte(1);
  w.WriteCodeByte(1);
  std::string packedName = PackLoginText(name), packedId = PackLoginText(id);
  w.WriteString(packedName);
  w.WriteString(packedId);
  if (qe_Commute) qe_Commute->QueueMessage(w.GetText());
  Scrub(packedName);
  Scrub(packedId);
  Scrub(name);
  Scrub(id);
  EmptyEditors();
}

void Tqe_MonthCardForm3::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  UiDrawPicturePart(Picture, 480, Top, {180, 0, 260, 240}, true);
  plat::SurfaceView back = UiBackSurface();
  UiText().DrawText(back, 2, Left + 20, Top + 18, true, "网络游戏防沉迷登记系统", 18, 280, 0, 0x0841, 0);
  UiText().DrawText(back, 0, Left + 60, Top + 46, true, "请认真填写以下资料", 18, 200, 0, 0x0841, 0);
  UiText().DrawText(back, 0, Left + 14, Top + 70, true, "真实姓名:", 18, 100, 0, 0x0841, 0);
  UiText().DrawText(back, 0, Left + 14, Top + 124, true, "身份证号:", 18, 100, 0, 0x0841, 0);
}

void Tqe_MonthCardForm3::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
