// People lists: talking to a listed player, pardoning a prisoner, voting to expel a warned member and
// expelling a trainee. The answers carry the row and the id taken when they asked and send nothing when
// the row no longer holds that id.
#include <algorithm>

#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_vorform.h"
#include "foundation/qe_textutil.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "world/qe_players.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

namespace {

void ChoicesPeopleNotice(const std::string& text) {
  if (qe_NoteForm) qe_NoteForm->AddNotice(text, 0);
}

std::string ChoicesPeopleLine(const TVor_Form& w, int row) {
  return row >= 1 && row <= static_cast<int>(w.Lines.size()) ? w.Lines[static_cast<size_t>(row - 1)] : std::string();
}
int32_t RowId(const TVor_Form& w, int row) {
  return row >= 1 && row <= static_cast<int>(w.RowValues.size()) ? w.RowValues[static_cast<size_t>(row - 1)] : 0;
}
// The first n bytes of a line (never half a character), blanks and symbols removed.
std::string Stripped(const std::string& line, size_t n) { return StripBlanksAndSymbols(CutGbkText(line, n)); }

void Remodal(TVor_Form& w) {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(true, &w);
}

// The row still holds the id asked about.
bool ChoicesPeopleSame(const TVor_Form& w, int row, int32_t id) { return id != 0 && RowId(w, row) == id; }

}  // namespace

void TalkToListedPlayer(TVor_Form& w, int row, bool trimmed) {
  std::string name = ChoicesPeopleLine(w, row);
  if (trimmed) {
    name = Stripped(name, 16);
    if (row >= 1 && row <= static_cast<int>(w.Lines.size())) w.Lines[static_cast<size_t>(row - 1)] = name;
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const int32_t i = qe_PlayerManager && !name.empty() ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (p && qe_ControlForm) qe_ControlForm->SetTalkTarget(p->id);
}

void AskPardon(TVor_Form& w, int row) {
  const int32_t id = RowId(w, row);
  if (id == 0 || !qe_OKCancelForm) return;
  w.HoverLine = static_cast<int16_t>(row);
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(row, "确定要特赦" + Stripped(ChoicesPeopleLine(w, row), 16), [form, row, id](bool ok, int) {
    if (ok && ChoicesPeopleSame(*form, row, id)) {
      if (qe_MsgSender) qe_MsgSender->SendKindA1(15, Tqe_MsgSender::PackLong(static_cast<uint32_t>(id)));
      RemoveListRow(*form, row);
    }
    Remodal(*form);
  });
}

void AskExpelVote(TVor_Form& w, int row) {
  const size_t i = static_cast<size_t>(row - 1);
  if (row < 1 || i >= w.RowTexts.size() || w.RowTexts[i] != "1") return ChoicesPeopleNotice("此人已投过或无权投票");
  const int32_t id = RowId(w, row);
  if (id == 0 || !qe_OKCancelForm) return;
  w.ChosenRow = row;
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(row, "确定要投同意开除" + Stripped(ChoicesPeopleLine(w, row), 20), [form, row, id](bool ok, int) {
    if (ok && ChoicesPeopleSame(*form, row, id) && form->RowTexts[static_cast<size_t>(row - 1)] == "1") {
      if (qe_MsgSender) qe_MsgSender->SendKindA1(35, Tqe_MsgSender::PackLong(static_cast<uint32_t>(id)));
      std::string& line = form->Lines[static_cast<size_t>(row - 1)];
      form->RowTexts[static_cast<size_t>(row - 1)] = "0";
      // The vote count stands right-aligned in bytes 41..46 of the line.
      std::string votes = line.size() > 40 ? line.substr(40, 6) : std::string();
      int n = 0;
      for (char c : votes)
        if (c >= '0' && c <= '9' && n < 100000) n = n * 10 + (c - '0');
      char field[16];
      std::snprintf(field, sizeof field, "%6d", n + 1);
      std::string head = line.substr(0, std::min<size_t>(40, line.size()));
      head.resize(40, ' ');
      line = head + field + (line.size() > 46 ? line.substr(46) : std::string());
    }
    Remodal(*form);
  });
}

void AskExpelTrainee(TVor_Form& w, int row) {
  const int32_t id = RowId(w, row);
  if (id == 0 || !qe_OKCancelForm) return;
  w.ChosenRow = row;
  TVor_Form* form = &w;
  qe_OKCancelForm->Ask(row, "确定要开除" + Stripped(ChoicesPeopleLine(w, row), 20), [form, row, id](bool ok, int) {
    if (ok && ChoicesPeopleSame(*form, row, id)) {
      if (qe_MsgSender) qe_MsgSender->SendKind99Text("*" + Tqe_MsgSender::PackLong(static_cast<uint32_t>(id)));
      RemoveListRow(*form, row);
    }
    Remodal(*form);
  });
}

// ---- list buttons, the ship dealer and the authorised persons
void ConfirmPunishList(TVor_Form& w) {
  w.Close();
  if (qe_MsgSender) qe_MsgSender->SendKindA1(5, std::string());
}

bool MarkOnlineMember(TVor_Form& w, int line) {
  if (line < 0 || std::find(w.RowValues.begin(), w.RowValues.end(), line + 1) == w.RowValues.end()) return false;
  UiText().DrawText(UiBackSurface(), 0, w.Left - 23, w.Top + w.TextTop + line * w.RowHeight, false, "上线中", 18, 150,
                    0x0841, 0xFFFF, 0);
  return true;
}

void CloseAutoLoginWarning(TVor_Form& w) {
  w.Close();
  if (qe_MenuHandler && qe_SpecialForm) qe_MenuHandler->SetModal(true, qe_SpecialForm);
}

void ChooseShipMenu(TVor_Form& w, int row) {
  if (!qe_MsgSender) return;
  if (row == 1) {
    w.RowValues.push_back(156);
    qe_MsgSender->SendKind9C(27, std::string());
  } else if (row == 2) {
    qe_MsgSender->SendKind9C(66, std::string());
  }
}

void ConfirmShipPurchase(TVor_Form& w) {
  const bool still = ChoiceHooks().shipOfferStands && ChoiceHooks().shipOfferStands();
  if (!still) {
    ChoicesPeopleNotice("船已售出");
    return CancelShipPurchase(w);
  }
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请为你买下的船取名", [](bool ok, const std::string& name) {
      // The name goes on byte by byte.
      if (ok) itemuse::Window("TVor_MainSelForm.OnShipNameEntered", std::vector<int>(name.begin(), name.end()));
    });
}

void CancelShipPurchase(TVor_Form& w) {
  w.Close();
  itemuse::Window("TVor_MainSelForm.Modal");
}

void ChoosePlayerAction(int person, int row) {
  const std::string name = ChoiceHooks().authorisedPerson ? ChoiceHooks().authorisedPerson(person) : std::string();
  if (name.empty() || !qe_MsgSender) return;
  if (row == 1) qe_MsgSender->SendKind9E(45, name);
  else if (row == 2) qe_MsgSender->SendKind9E(73, name);
}

void OpenPlayerActions(TVor_Form& w, int row) {
  if (row < 1 || row > 20) return;
  if (w.IsOpen) w.Close();
  w.PictureName = "add009";
  w.SetBounds(300, 200, 194, 133);
  w.Context3 = row;
  w.Title = "请选择";
  w.TitleColour = 0x0575;
  w.BigTitle = true;
  w.TitleY = 22;
  w.LineColour = 31;
  w.OnChoose = {[](void* d, int r) { ChoosePlayerAction(static_cast<TVor_Form*>(d)->Context3, r); }, &w};
  w.AddLine("领取物品");
  w.AddLine("删除授权人");
  w.Open(1);
  w.SetRowHeight(26);
  w.SetTextTop(66);
}
