#include "features/lottery/ZQW_LotteryHandle.h"

#include "core/qe_notice.h"
#include "foundation/qe_graph.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

ZQW_LotteryHandle* qe_LotteryHandle = nullptr;

namespace {
constexpr const char* kTicketPrompt = "请输入介于0-31数字";
}  // namespace

ZQW_LotteryHandle::ZQW_LotteryHandle() {
  SetBounds(kLeft, kTop, 200, 100);
  Picture = UiPictures().IndexOfPicture("flw001");
  const int xs[3] = {33, 78, 122};
  for (size_t i = 0; i < 3; ++i) {
    Tqe_Editor* e = new Tqe_Editor(this);
    e->SetBounds(xs[i], 32, 30, 20);
    e->FontColor = 0xFFE0;
    e->CaretPicture = UiPictures().IndexOfPicture("crt007");
    e->Alignment = 0;
    e->NumbersOnly = 0;
    e->SetMaxLength(2);
    e->Visible = e->Enabled = 1;
    Fields[i] = e;
  }
  for (size_t i = 0; i < 3; ++i) {
    Tqe_Editor* next = Fields[(i + 1) % 3];
    Fields[i]->OnTab = [next](uint16_t&, uint8_t) {
      if (qe_MenuHandler) qe_MenuHandler->SetFocus(next);
    };
  }
  const bool simplified = IsSimplifiedMode(false);
  PlacePictured(new Tqe_Button(this), 39, 70, 48, 20, simplified ? "flw002s" : "flw002")->OnClick = [this] { ConfirmClick(); };
  PlacePictured(new Tqe_Button(this), 95, 70, 48, 20, simplified ? "flw003s" : "flw003")->OnClick = [] { Close(); };
  auto* prompt = new Tqe_FixedLabel(this);
  prompt->SetBounds(20, 55, 200, 15);
  prompt->FontColor = 0xFFE0;
  prompt->BackColor = 0;
  prompt->SetCaption(kTicketPrompt);
  prompt->Visible = 1;
  Visible = 0;
  Enabled = 1;
}

ZQW_LotteryHandle::~ZQW_LotteryHandle() {
  if (qe_LotteryHandle == this) qe_LotteryHandle = nullptr;
}

void ZQW_LotteryHandle::Open() {
  if (qe_LotteryHandle) return;
  qe_LotteryHandle = new ZQW_LotteryHandle();
  if (!qe_MenuHandler) {
    qe_LotteryHandle->Visible = 1;
    return;
  }
  qe_MenuHandler->AddWindow(qe_LotteryHandle);
  ShowModalWindow(qe_LotteryHandle, qe_LotteryHandle->Fields[0]);
}

void ZQW_LotteryHandle::Close() { DropGlobalWindowLater(qe_LotteryHandle); }

void ZQW_LotteryHandle::ConfirmClick() {
  if (!qe_Role || qe_Role->money < kTicketMoney) return GameNotice("钱不够", 0);
  bool ok = true;
  for (size_t i = 0; i < 3; ++i) {
    const std::string text = Fields[i]->RawText;
    if (text.empty() || text.size() > 2 || !IsAllDigits(text)) {
      ok = false;
      continue;
    }
    TicketNumbers[i] = std::stoi(text);
    ok = ok && TicketNumbers[i] >= 0 && TicketNumbers[i] <= 31;
  }
  if (!ok) return GameNotice("请于每个栏位输入 0 - 31 的数字", 0);
  const std::string ticket{static_cast<char>(0x84), static_cast<char>(TicketNumbers[0]), static_cast<char>(TicketNumbers[1]),
                           static_cast<char>(TicketNumbers[2])};
  if (qe_MsgSender) qe_MsgSender->SendQueued(ticket);
  Close();
}

void ZQW_LotteryHandle::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void ZQW_LotteryHandle::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  // Modal while it exists; a shared dialog opened above it keeps the modal state.
  if (!manager.ModalWindow) manager.SetModal(true, this);
  Paint();
  // The prompt goes into the scene's work picture, which lies under the windows: the label is what shows.
  if (qe_Chinese && qe_ScreenPic.Loaded())
    qe_Chinese->DrawTextToPic(Left - 2, Top + 5, 0, 0xFFE0, 0, 200, 30, kTicketPrompt, qe_ScreenPic, true);
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
