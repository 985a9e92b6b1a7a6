#include "features/org/qe_sectnotes.h"

#include "features/org/qe_orgwindows.h"
#include "features/org/qe_sectwindow.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_factions.h"

TVor_MyFactionRecord* qe_MyFactionRecord = nullptr;

namespace {

const std::string kFreeNote = "新记事";

void NoteText(int x, int y, const std::string& text, uint16_t colour, uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, back == 0, text, 20, 400, back, colour, 0);
}

bool InRect(int x, int y, int left, int top, int right, int bottom) { return x >= left && x <= right && y >= top && y <= bottom; }

}  // namespace

TVor_MyFactionRecord::TVor_MyFactionRecord() {
  SetBounds(125, 80, 599, 422);
  Picture = UiPictures().IndexOfPicture("merc02");
  PlacePictured(new Tqe_Button(this), 560, 27, 16, 16, "cls002")->OnClick = [this] { CloseWindow(); };
  Visible = 0;
  Enabled = 1;
}

TVor_MyFactionRecord::~TVor_MyFactionRecord() {
  if (ContentEditor) {
    FreeWindowLater(ContentEditor);
    ContentEditor = nullptr;
  }
  if (qe_MyFactionRecord == this) qe_MyFactionRecord = nullptr;
}

void TVor_MyFactionRecord::Open(const std::string& body) {
  const int16_t sect = qe_Role ? static_cast<int16_t>(qe_Role->GetSectId()) : 0;
  Leader = qe_FactionManager && qe_Role && qe_FactionManager->HasLeader(sect, qe_Role->ownId);
  Notes.Load(body);
  Selected = 0;
  ShowOrgWindowModal(this);
}

void TVor_MyFactionRecord::EditContent() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, nullptr);
  if (!ContentEditor) ContentEditor = new Tqe_EditOrgRule(0);
  const int note = Selected;
  ContentEditor->Open("0." + Notes.Contents[static_cast<size_t>(note)], [this, note](bool ok, const std::string& text) {
    if (!ok || note < 0 || note >= 15) return;
    const size_t dot = text.find('.');
    Notes.Contents[static_cast<size_t>(note)] = dot == std::string::npos ? std::string() : text.substr(dot + 1);
  }, this);
}

void TVor_MyFactionRecord::OnTitleEntered(bool ok, const std::string& text) {
  if (qe_MenuHandler && qe_MyFactionRecord == this) qe_MenuHandler->SetModal(true, this);
  if (!ok || text.empty() || text == kFreeNote) return;
  Notes.Titles[static_cast<size_t>(Selected)] = CutGbkText(text, 16);
  EditContent();
}

void TVor_MyFactionRecord::Delete() {
  const std::string title = Notes.Titles[static_cast<size_t>(Selected)];
  if (title == kFreeNote || !qe_OKCancelForm) return;
  const int note = Selected;
  qe_OKCancelForm->Ask(0, "确定要删除" + title + "标题", [note](bool yes, int) {
    TVor_MyFactionRecord* w = qe_MyFactionRecord;
    if (!w) return;
    if (yes) {
      w->Notes.Titles[static_cast<size_t>(note)] = kFreeNote;
      w->Notes.Contents[static_cast<size_t>(note)].clear();
    }
    if (qe_MenuHandler) qe_MenuHandler->SetModal(true, w);
  });
}

void TVor_MyFactionRecord::CloseWindow() {
  if (Leader) {
    const std::string changed = Notes.ChangedNotes();
    if (!changed.empty() && qe_MsgSender) qe_MsgSender->SendQueued(std::string("\xA1\x19", 2) + changed);
  }
  if (qe_MyFactionRecord == this) qe_MyFactionRecord = nullptr;
  DropWindowLater(this);
}

void TVor_MyFactionRecord::MouseDown(uint8_t, int x, int y) {
  for (int r = 0; r < 15; ++r) {
    const int width = 8 * static_cast<int>(Notes.Titles[static_cast<size_t>(r)].size());
    if (InRect(x, y, Left + 365, Top + 110 + 20 * r, Left + 370 + width, Top + 126 + 20 * r)) {
      Selected = r;
      return;
    }
  }
  if (!Leader) return;
  if (InRect(x, y, Left + 363, Top + 355, Left + 427, Top + 371)) {
    if (Notes.Titles[static_cast<size_t>(Selected)] != kFreeNote) return EditContent();
    if (qe_TextInputForm)
      qe_TextInputForm->AskText("请输入记事的标题", [](bool ok, const std::string& t) {
        if (qe_MyFactionRecord) qe_MyFactionRecord->OnTitleEntered(ok, t);
      });
    return;
  }
  if (InRect(x, y, Left + 457, Top + 355, Left + 521, Top + 371)) Delete();
}

void TVor_MyFactionRecord::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  NoteText(Left + 236, Top + 50, "门派记事", 0xFFFF);
  NoteText(Left + 404, Top + 90, "记事标题", 0xFFE0);
  NoteText(Left + 85, Top + 100, "标题_", 0x001F);
  NoteText(Left + 85, Top + 120, "内容_", 0x001F);
  const size_t s = static_cast<size_t>(Selected);
  NoteText(Left + 133, Top + 100, Notes.Titles[s], 0x0841);
  NoteText(Left + 85, Top + 140, Notes.Contents[s], 0x0841);
  for (int r = 0; r < 15; ++r) {
    const bool selected = r == Selected;
    NoteText(Left + 365, Top + 110 + 20 * r, Notes.Titles[static_cast<size_t>(r)], selected ? 0x0841 : 0xFFFF,
             selected ? 0xFFFF : 0);
  }
  if (Leader) {
    NoteText(Left + 363, Top + 355, "掌门编辑", 0xFFFF);
    NoteText(Left + 457, Top + 355, "删除记事", 0xFFFF);
  }
}

void TVor_MyFactionRecord::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenSectNotes(const std::string& body) {
  if (qe_MyFactionRecord) return;
  qe_MyFactionRecord = new TVor_MyFactionRecord();
  qe_MyFactionRecord->Open(body);
}

void FreeSectNotesWindow() {
  DropGlobalWindowLater(qe_MyFactionRecord);
}
