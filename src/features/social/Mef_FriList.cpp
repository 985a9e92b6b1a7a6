#include "features/social/Mef_FriList.h"

#include "core/qe_gameset.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/qe_socialform.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tmef_FriListForm* qe_MefFriListForm = nullptr;

namespace {

bool gPickerFlag = false;  // flips at every opening from the friend button

}  // namespace

std::string& PickedReceivers() {
  static std::string receivers;
  return receivers;
}

Tmef_FriListForm::Tmef_FriListForm() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add010");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = PlacePictured(new Tqe_Button(this), 230, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), 230, 318, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  SetVisible(false);
}

Tmef_FriListForm::~Tmef_FriListForm() {
  if (qe_MefFriListForm == this) qe_MefFriListForm = nullptr;
}

void Tmef_FriListForm::Open(bool editsReceivers) {
  EditsReceivers = editsReceivers;
  Friends = qe_GameSet ? qe_GameSet->FriendNames : std::vector<std::string>{};
  Marks.assign(Friends.size(), false);
  TopRow = 0;
  RowsShown = std::min<int>(static_cast<int>(Friends.size()), kRows);
  ShowSocialModal(*this);
}

int Tmef_FriListForm::RowAt(int x, int y) const {
  if (x < 10 || x >= 224) return -1;
  for (int r = 0; r < RowsShown; ++r)
    if (y >= 80 + 21 * r && y < 96 + 21 * r) return TopRow + r < static_cast<int>(Friends.size()) ? TopRow + r : -1;
  return -1;
}

void Tmef_FriListForm::ClickRow(int x, int y) {
  const int i = RowAt(x, y);
  if (i < 0) return;
  const auto k = static_cast<size_t>(i);
  Marks[k] = !Marks[k];
  if (!EditsReceivers) return;
  std::string& receivers = PickedReceivers();
  if (Marks[k]) {
    receivers += Friends[k] + ",";
  } else if (const size_t at = receivers.find(Friends[k]); at != std::string::npos) {
    receivers.erase(at, std::min(Friends[k].size() + 1, receivers.size() - at));
  }
  if (qe_DornEditMailForm && qe_DornEditMailForm->ReceiverEditor)
    qe_DornEditMailForm->ReceiverEditor->SetText(receivers);
}

void Tmef_FriListForm::ScrollUp() {
  if (static_cast<int>(Friends.size()) > kRows && TopRow >= 1) --TopRow;
}

void Tmef_FriListForm::ScrollDown() {
  if (TopRow < static_cast<int>(Friends.size()) - kRows) ++TopRow;
}

void Tmef_FriListForm::Close() {
  if (qe_DornEditMailForm && qe_DornEditMailForm->ReceiverEditor)
    qe_DornEditMailForm->ReceiverEditor->Editable = qe_DornEditMailForm->ReceiverEditor->RawText.empty() ? 1 : 0;
  CloseSocialWindow(*this);
}

void Tmef_FriListForm::MouseDown(uint8_t, int x, int y) { ClickRow(x - Left, y - Top); }

void Tmef_FriListForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 1, Left + 76, Top + 15, true, "线上好友", 20, 224, 0, 0x07FF, 0);
  UiText().DrawText(view, 0, Left + 64, Top + 50, true, "姓名", 20, 32, 0, 0xFFE0, 0);
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 239, Top + 85, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 239, Top + 125, plat::Rect{0, 100, 10, 296}, true);
  const int over = static_cast<int>(Friends.size()) - kRows;
  UiDrawPicture(UiPictures().IndexOfPicture("scr005"), Left + 231, Top + (over > 0 ? 78 + 222 * TopRow / over : 78), true);
  const int hover = RowAt(mouseX_, mouseY_);
  for (int r = 0; r < RowsShown && TopRow + r < static_cast<int>(Friends.size()); ++r) {
    const auto k = static_cast<size_t>(TopRow + r);
    const bool lit = TopRow + r == hover || Marks[k];
    UiText().DrawText(view, 0, Left + 18, Top + 80 + 21 * r, true, Friends[k], 20, 128, 0xF800, lit ? 0xFFE0 : 0xFFFF, 0);
  }
}

void Tmef_FriListForm::Update(Tqe_MenuHandler& manager) { UpdateTrackingMouse(manager, mouseX_, mouseY_); }

void OpenFriendPicker() {
  if (ComposeOpen(TMailComposeMode::Organisation) || ComposeOpen(TMailComposeMode::Sect) ||
      ComposeOpen(TMailComposeMode::Confession) || !qe_DornEditMailForm)
    return;
  TDorn_EditMailForm& compose = *qe_DornEditMailForm;
  compose.ReceiverEditor->Editable = 0;
  compose.ReceiversFromPicker = true;
  gPickerFlag = !gPickerFlag;
  if (!qe_MefFriListForm) {
    qe_MefFriListForm = new Tmef_FriListForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_MefFriListForm);
  }
  qe_MefFriListForm->Open(gPickerFlag);
}
