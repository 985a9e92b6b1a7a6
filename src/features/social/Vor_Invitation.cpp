#include "features/social/Vor_Invitation.h"

#include <algorithm>

#include "core/qe_gameset.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/social/qe_socialform.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_scroll.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TVor_SendInvitation* qe_VorSendInvitation = nullptr;
TVor_RcvInvit* qe_VorRcvInvit = nullptr;
TVor_ReadInvit* qe_VorReadInvit = nullptr;

namespace {

constexpr int kFriendsLinkLeft = 43, kFriendsLinkTop = 70, kFriendsLinkRight = 158, kFriendsLinkBottom = 86;
const char* const kFriendsLink = "(从好友名单寄出)";

void Text(int x, int y, int wrap, uint16_t colour, const std::string& text, uint16_t back = 0, bool transparent = true) {
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, x, y, transparent, text, 20, wrap, back, colour, 0);
}

int CardsCarried() {
  if (!qe_Role) return 0;
  int n = 0;
  for (int i = 0; i < qe_Role->listLength[2] && i < Tqe_Role::kListSize; ++i)
    if (qe_Role->Entry(3, i).Code() == TVor_SendInvitation::kCardItem) ++n;
  return n;
}

std::string InviterOwnName() { return qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetName() : std::string(); }

void SendNames(const std::vector<std::string>& names) {
  plat::ByteWriter w;
  for (const std::string& n : names) w.U8(static_cast<uint8_t>(n.size())).Bytes(n);
  if (qe_MsgSender) qe_MsgSender->SendKind8ASub(0x04, w.Str());
}

bool Inside(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

template <class W>
void Drop(W*& global, W* self) {
  if (global == self) global = nullptr;
}

}  // namespace

// ---- the friend pop-up

TVor_InvitPop::TVor_InvitPop() {
  SetBounds(90, 50, 140, 199);
  Picture = UiPictures().IndexOfPicture("mef001");
  CreateParts();
  if (qe_GameSet) Friends = qe_GameSet->FriendNames;
  SetItemCount(static_cast<int>(Friends.size()));
  SetVisible(false);
}

int TVor_InvitPop::FriendAt(int x, int y) const {
  for (int k = 0; k < VisibleLines; ++k)
    if (Inside(x, y, 4, 22 + 20 * k, 132, 38 + 20 * k))
      return TopLine + k < static_cast<int>(Friends.size()) ? TopLine + k : -1;
  return -1;
}

void TVor_InvitPop::MouseDown(uint8_t, int x, int y) {
  const int f = FriendAt(x - Left, y - Top);
  if (f < 0 || !qe_VorSendInvitation || !qe_VorSendInvitation->NameEditor) return;
  // The friend file holds names as this program wrote them: no conversion.
  qe_VorSendInvitation->NameEditor->SetText(Friends[static_cast<size_t>(f)]);
}

void TVor_InvitPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  UiDrawPicture(Picture, Left, Top, false);
  if (TrackPicture >= 0) {
    UiDrawPicturePart(TrackPicture, Left + Width - 15, Top + 20, plat::MakeRect(0, 0, 10, Height - 50), true);
    UiDrawPicturePart(TrackPicture, Left + Width - 15, Top + Height - 29, plat::Rect{0, 286, 10, 296}, true);
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  const int hover = FriendAt(manager.MouseX - Left, manager.MouseY - Top);
  for (int k = 0; k < VisibleLines && TopLine + k < static_cast<int>(Friends.size()); ++k) {
    const bool on = TopLine + k == hover;
    plat::SurfaceView view = UiBackSurface();
    if (view.pixels)
      UiText().DrawText(view, 0, Left + 5, Top + 22 + 20 * k, !on, Friends[static_cast<size_t>(TopLine + k)], 15, 128,
                        on ? 0xF800 : 0, on ? 0x07E0 : 0x001F, 0);
  }
}

// ---- the invitation window

TVor_SendInvitation::TVor_SendInvitation() {
  SetBounds(300, 170, 254, 240);
  Picture = UiPictures().IndexOfPicture("ash002");
  NameEditor = new Tqe_Editor(this);
  NameEditor->SetBounds(48, 114, 136, 20);
  NameEditor->SetFontColor(0xFFE0);
  NameEditor->CaretPicture = UiPictures().IndexOfPicture("crt007");
  NameEditor->SetMaxLength(16);
  NameEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  ListButton = PlacePictured(new Tqe_Button(this), 189, 114, 17, 20, "ivt005");
  ListButton->OnClick = [this] {
    if (Pop) Pop->ShowAt(Left + 50, Top + 134);
  };
  std::tie(OkButton, CancelButton) =
      AddOkCancel(*this, TOkCancelLook::Small, 58, 145, 172, [this] { Confirm(); }, [this] { Close(); });
  OkButton->CaptionColor = CancelButton->CaptionColor = 0xFFE0;
  Pop = new TVor_InvitPop();
  SetVisible(false);
}

TVor_SendInvitation::~TVor_SendInvitation() {
  if (Pop) {
    if (qe_MenuHandler && qe_MenuHandler->PopForm == Pop) qe_MenuHandler->SetPopForm(nullptr);
    delete Pop;
  }
  Drop(qe_VorSendInvitation, this);
}

std::vector<std::string> TVor_SendInvitation::FriendRequestNames(const std::vector<std::string>& friends, int cards) {
  std::vector<std::string> names;
  for (const std::string& name : friends) {
    if (name.find_first_not_of(' ') == std::string::npos || name.size() > 16) continue;
    names.push_back(name);
    if (static_cast<int>(names.size()) > cards || names.size() > kMostNames) break;
  }
  return names;
}

void TVor_SendInvitation::Open() {
  if (NameEditor) NameEditor->Clear();
  ShowSocialModal(*this, NameEditor);
}

void TVor_SendInvitation::Confirm() {
  const std::string name = NameEditor ? NameEditor->RawText : std::string();
  if (name.find_first_not_of(' ') == std::string::npos) {
    GameNotice("姓名不能空白", 0);
    return;
  }
  if (plat::GbkSameNoCase(name, InviterOwnName())) return;
  SendNames({name});
  Close();
}

void TVor_SendInvitation::SendToFriends() {
  SendNames(FriendRequestNames(qe_GameSet ? qe_GameSet->FriendNames : std::vector<std::string>{}, CardsCarried()));
  Close();
}

void TVor_SendInvitation::Close() {
  if (Pop && qe_MenuHandler && qe_MenuHandler->PopForm == Pop) qe_MenuHandler->SetPopForm(nullptr);
  CloseSocialWindow(*this);
}

void TVor_SendInvitation::MouseDown(uint8_t, int x, int y) {
  if (Inside(x - Left, y - Top, kFriendsLinkLeft, kFriendsLinkTop, kFriendsLinkRight, kFriendsLinkBottom)) SendToFriends();
}

void TVor_SendInvitation::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  Text(Left + 46, Top + 25, 180, 0x0841, "请输入收喜帖人的名字");
  const int frame = UiPictures().IndexOfPicture("yes003");
  UiDrawPicturePart(frame, Left + 43, Top + 108, plat::Rect{0, 0, 130, 32}, true);
  UiDrawPicturePart(frame, Left + 173, Top + 108, plat::Rect{118, 0, 158, 32}, true);
  const bool on = Inside(mouseX_, mouseY_, kFriendsLinkLeft, kFriendsLinkTop, kFriendsLinkRight, kFriendsLinkBottom);
  Text(Left + 43, Top + 70, 128, on ? 0xFFFF : 0x0015, kFriendsLink, on ? 0x0015 : 0, !on);
}

void TVor_SendInvitation::Update(Tqe_MenuHandler& manager) { UpdateTrackingMouse(manager, mouseX_, mouseY_); }

void OpenSendInvitation() {
  if (!qe_VorSendInvitation) {
    qe_VorSendInvitation = new TVor_SendInvitation();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorSendInvitation);
  }
  qe_VorSendInvitation->Open();
}

// ---- the delivery list

TVor_RcvInvit::TVor_RcvInvit() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameSet2();
  Picture = UiPictures().IndexOfPicture("add010");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 223, 5, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  UpButton = PlacePictured(new Tqe_Button(this), 230, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = PlacePictured(new Tqe_Button(this), 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = PlaceVerticalThumb(this, 231, 78, Height - 50, [this] { ThumbMoved(); }, [this] { Thumb->Top = ThumbTop(); });
  SetVisible(false);
}

TVor_RcvInvit::~TVor_RcvInvit() { Drop(qe_VorRcvInvit, this); }

void TVor_RcvInvit::CountRows() {
  const int n = static_cast<int>(Names.size());
  RowsShown = n < TopRow + kRows ? n : kRows;
  Thumb->Top = ThumbTop();
}

void TVor_RcvInvit::ShowList(const std::vector<std::string>& names) {
  Names = names;
  States.assign(names.size(), "成功");
  TopRow = 0;
  Selected = -1;
  CountRows();
  ShowSocialModal(*this);
}

void TVor_RcvInvit::AddFailed(const std::vector<std::string>& names) {
  Names.insert(Names.end(), names.begin(), names.end());
  States.insert(States.end(), names.size(), "失败");
  CountRows();
}

void TVor_RcvInvit::ScrollUp() {
  if (static_cast<int>(Names.size()) > kRows && TopRow >= 1) --TopRow;
  Thumb->Top = ThumbTop();
}

void TVor_RcvInvit::ScrollDown() {
  if (TopRow < static_cast<int>(Names.size()) - kRows) ++TopRow;
  Thumb->Top = ThumbTop();
}

int TVor_RcvInvit::ThumbTop() const {
  const int min = 78, max = Height - 50, over = static_cast<int>(Names.size()) - kRows;
  return over > 0 ? min + (max - min) * TopRow / over : min;
}

void TVor_RcvInvit::ThumbMoved() {
  const int min = 78, max = Height - 50, over = static_cast<int>(Names.size()) - kRows;
  if (over > 0) TopRow = std::clamp(over * (Thumb->Top - min) / (max - min), 0, over);
}

int TVor_RcvInvit::EntryAt(int x, int y) const {
  for (int k = 0; k < kRows; ++k)
    if (Inside(x, y, 10, 80 + 21 * k, 224, 96 + 21 * k))
      return TopRow + k < static_cast<int>(Names.size()) ? TopRow + k : -1;
  return -1;
}

void TVor_RcvInvit::Close() { CloseSocialWindow(*this); }

void TVor_RcvInvit::MouseDown(uint8_t, int x, int y) {
  const int e = EntryAt(x - Left, y - Top);
  if (e >= 0) Selected = e;
}

void TVor_RcvInvit::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 1, Left + 22, Top + 15, true, "成功收到喜帖名单", 20, 224, 0, 0x07FF, 0);
  Text(Left + 64, Top + 50, 128, 0xFFE0, "姓名");
  const int track = UiPictures().IndexOfPicture("scr004");
  UiDrawPicturePart(track, Left + 239, Top + 85, plat::Rect{0, 0, 10, 40}, true);
  UiDrawPicturePart(track, Left + 239, Top + 125, plat::Rect{0, 100, 10, 296}, true);
  const int hover = EntryAt(mouseX_, mouseY_);
  for (int k = 0; k < RowsShown && TopRow + k < static_cast<int>(Names.size()); ++k) {
    const int e = TopRow + k;
    const bool on = e == hover;
    const uint16_t colour = on || e == Selected ? 0xFFE0 : 0xFFFF;
    Text(Left + 18, Top + 80 + 21 * k, 128, colour, Names[static_cast<size_t>(e)], on ? 0xF800 : 0, !on);
    Text(Left + 170, Top + 80 + 21 * k, 48, colour, States[static_cast<size_t>(e)], on ? 0xF800 : 0, !on);
  }
}

void TVor_RcvInvit::Update(Tqe_MenuHandler& manager) { UpdateTrackingMouse(manager, mouseX_, mouseY_); }

// ---- the wedding card

TVor_ReadInvit::TVor_ReadInvit() {
  SetBounds(150, 110, 504, 261);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "mag011s" : "mag011");
  SetVisible(false);
}

TVor_ReadInvit::~TVor_ReadInvit() { Drop(qe_VorReadInvit, this); }

bool TVor_ReadInvit::Open(const std::string& card) {
  if (card.size() < kCardBytes) {
    WriteWarningLog("wedding card: body too short; dropped");
    return false;
  }
  TMsgBody r(card);
  Tick = r.U32();
  Host = r.ShortString(16);
  for (std::string& gift : Gifts) {
    const uint16_t code = r.U16();
    r.Skip(3);
    if (code == 0 || !UiItems().ItemNameOfCode(code, gift)) gift.clear();
  }
  static const char* const kPeriods[4][2] = {{"子", "寅"}, {"卯", "巳"}, {"午", "申"}, {"酉", "亥"}};
  Month = static_cast<int>((Tick % 34560) / 2880) + 1;
  Day = static_cast<int>((Tick % 34560 % 2880) / 96) + 1;
  const uint32_t slot = (Tick % 96) / 24;
  FirstPeriod = kPeriods[slot][0];
  LastPeriod = kPeriods[slot][1];
  if (Tick == 0 && Host.empty()) {
    GameNotice("婚礼已经结束", 0);
    Close();
    return true;
  }
  ShowSocialModal(*this);
  return true;
}

void TVor_ReadInvit::Close() { CloseSocialWindow(*this); }

void TVor_ReadInvit::MouseDown(uint8_t, int, int) { Close(); }

void TVor_ReadInvit::Update(Tqe_MenuHandler& manager) {
  int x = 0, y = 0;
  UpdateTrackingMouse(manager, x, y);
}

void TVor_ReadInvit::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const int hostX = 43 + (128 - 8 * static_cast<int>(Host.size())) / 2;
  Text(Left + hostX, Top + 93, 128, 0xFFFF, Host);
  Text(Left + 223, Top + 93, 20, 0xFFFF, std::to_string(Month));
  Text(Left + 270, Top + 93, 20, 0xFFFF, std::to_string(Day));
  Text(Left + 322, Top + 93, 20, 0xFFFF, FirstPeriod);
  Text(Left + 389, Top + 93, 20, 0xFFFF, LastPeriod);
  Text(Left + 43, Top + 132, 100, 0xFFFF, "    京  ");
  Text(Left + 143, Top + 200, 300, 0xFFFF, Gifts[0] + "，" + Gifts[1] + "，" + Gifts[2]);
}

// ---- the wedding message's invitation sub-codes

void HandleInvitationsDelivered(const std::string& data) {
  TMsgBody r(data);
  const uint8_t mode = r.U8();
  std::vector<std::string> names;
  while (!r.AtEnd()) names.push_back(r.Text8());
  if (mode == 1) {
    // A list still open is replaced: it is closed first, so no window is left behind.
    if (qe_VorRcvInvit) qe_VorRcvInvit->Close();
    qe_VorRcvInvit = new TVor_RcvInvit();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorRcvInvit);
    qe_VorRcvInvit->ShowList(names);
  } else if (qe_VorRcvInvit) {
    qe_VorRcvInvit->AddFailed(names);
  } else {
    GameNotice("发送喜帖失败", 0);
  }
}

void HandleInvitationCard(const std::string& data) {
  if (qe_VorReadInvit) return;
  auto* card = new TVor_ReadInvit();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(card);
  qe_VorReadInvit = card;
  if (!card->Open(data)) {
    qe_VorReadInvit = nullptr;
    if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(card);
    delete card;
  }
}
