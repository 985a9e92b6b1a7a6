#include "features/social/Vor_AskMarry.h"

#include "core/qe_notice.h"
#include "features/social/qe_socialform.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

TVor_AskMarry* qe_VorAskMarry = nullptr;

namespace {

bool Married() {
  return qe_Role && (qe_Role->spouseId != 0 || qe_Role->spouseName.find_first_not_of(' ') != std::string::npos);
}

bool HoldsExactlyOne(uint16_t code) { return qe_Role && qe_Role->CheckItemCount(code, 2, 1); }

}  // namespace

TVor_AskMarry::TVor_AskMarry() {
  SetBounds(222, 100, 352, 255);
  Picture = UiPictures().IndexOfPicture("mag008");
  std::tie(AcceptButton, RefuseButton) =
      AddOkCancel(*this, TOkCancelLook::Large, 83, 217, 182, [this] { Accept(); }, [this] { Answer(2); });
  SetVisible(false);
}

TVor_AskMarry::~TVor_AskMarry() {
  if (qe_VorAskMarry == this) qe_VorAskMarry = nullptr;
}

void TVor_AskMarry::Open(int32_t proposerId, const std::string& question) {
  ProposerId = proposerId;
  Question = question;
  OpenedAt = CurrentTimeMs;
  ShowSocialModal(*this);
}

void TVor_AskMarry::Accept() {
  if (Married()) {
    GameNotice("你已婚", 0);
    return Close();
  }
  const uint16_t sect = qe_Role ? qe_Role->GetSectId() : 0;
  if (sect == 10 && !HoldsExactlyOne(50060)) {
    GameNotice("俗家弟子才能结婚", 0);
    return Close();
  }
  if ((sect == 19 && !HoldsExactlyOne(50521)) || (sect == 23 && !HoldsExactlyOne(50606))) {
    if (!qe_OKCancelForm) return Answer(2);
    const int32_t proposer = ProposerId;
    qe_OKCancelForm->Ask(0, "贵门派结婚会触发叛派，确定要结婚吗？", [proposer](bool ok, int) {
      if (qe_VorAskMarry && qe_VorAskMarry->ProposerId == proposer) qe_VorAskMarry->Answer(ok ? 1 : 2);
    });
    return;
  }
  Answer(1);
}

void TVor_AskMarry::Answer(uint8_t answer) {
  if (qe_MsgSender) qe_MsgSender->SendKind8ASub(0x07, plat::ByteWriter().I32(ProposerId).U8(answer).Str());
  Close();
}

void TVor_AskMarry::Close() { CloseSocialWindow(*this); }

void TVor_AskMarry::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) UiText().DrawText(view, 0, Left + 170, Top + 48, true, Question, 20, 144, 0, 0xFFE0, 0);
}

void TVor_AskMarry::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (static_cast<uint32_t>(CurrentTimeMs - OpenedAt) > kTimeoutMs) return Answer(2);
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenMarriageProposal(int32_t proposerId) {
  if (qe_VorAskMarry) return;
  std::string question, proposer;
  if (KnownPlayerName(proposerId, proposer)) {
    std::string own = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->GetName() : qe_Role ? qe_Role->Name : "";
    question = own + "，你愿意和" + proposer + "白头偕老，不离不弃，携手共渡一辈子吗？";
  }
  qe_VorAskMarry = new TVor_AskMarry();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorAskMarry);
  qe_VorAskMarry->Open(proposerId, question);
}
