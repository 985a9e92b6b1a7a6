#include "features/martial_study/Tmef_WuGonTrainInfo.h"

#include <cstdio>

#include "features/martial_study/qe_martial_widgets.h"
#include "features/martial_study/qe_teaching.h"
#include "martial/ZQW_KF_Unit.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_players.h"

Tmef_WuGonTrainInfo* qe_WuGonTrainInfo = nullptr;

namespace {

using namespace martial_study;

constexpr int kInfoLeftX = 64, kInfoRightX = 393, kInfoRowTop = 201, kInfoRowPitch = 21;
constexpr const char* kSectFeatureNames[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};
constexpr int kMasterNameBytes = 16;

void InfoText(int x, int y, const std::string& text, int lineHeight, int wrap, uint16_t fore) {
  UiText().DrawText(UiBackSurface(), 0, x, y, true, text, lineHeight, wrap, 0, fore, 0);
}

std::string InfoRow(const std::string& name, int level) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%-28s%3s", name.c_str(), std::to_string(level).c_str());
  return buf;
}

int MasterArtCount() {
  int n = 0;
  for (const TTeachingEntry& e : Teaching().MasterArts) {
    if (e.Id == 0) break;
    ++n;
  }
  return n;
}

}  // namespace

Tmef_WuGonTrainInfo::Tmef_WuGonTrainInfo() {
  SetBounds(25, 52, 750, 408);
  Picture = UiPictures().IndexOfPicture("teach01");
  Visible = 1;
  Enabled = 1;
  LeftBar = martial_study::MakeTeachingListBar(this, 329, 337, kRows);
  RightBar = martial_study::MakeTeachingListBar(this, 658, 665, kRows);
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 685, 43, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  const TTeachingData& d = Teaching();
  Offer = d.OfferPending != 0;
  OfferId = d.OfferingMasterId;
  if (Offer) {
    AcceptButton = PlacePictured(new Tqe_Button(this), 348, 80, 48, 20, "yes001");
    AcceptButton->OnClick = [this] { Accept(); };
    RefuseButton = PlacePictured(new Tqe_Button(this), 348, 120, 48, 20, "yes002");
    RefuseButton->OnClick = [this] { Refuse(); };
  }
}

Tmef_WuGonTrainInfo::~Tmef_WuGonTrainInfo() {
  if (qe_WuGonTrainInfo == this) qe_WuGonTrainInfo = nullptr;
}

Tmef_WuGonTrainInfo& Tmef_WuGonTrainInfo::Ensure() {
  if (!qe_WuGonTrainInfo) {
    qe_WuGonTrainInfo = new Tmef_WuGonTrainInfo();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_WuGonTrainInfo);
  }
  qe_WuGonTrainInfo->LeftBar->SetLineCount(MasterArtCount());
  return *qe_WuGonTrainInfo;
}

void Tmef_WuGonTrainInfo::Open(const std::string& introduction) {
  if (qe_PlayerManager) {
    const int32_t i = qe_PlayerManager->IndexOfId(static_cast<int32_t>(QueriedId));
    if (const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr) {
      MasterName = CutText(p->GetName(), kMasterNameBytes);
      SectName = p->GetSectName();
    }
  }
  Introduction = CutText(introduction, TTeachingData::kIntroductionBytes);
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
  if (qe_Role)
    for (auto& entry : LearnableArts(Teaching(), *qe_Role, KFManager))
      if (Learnable.size() < static_cast<size_t>(TTeachingData::kSentEntries)) Learnable.push_back(std::move(entry));
  RightBar->SetLineCount(static_cast<int32_t>(Learnable.size()));
}

void Tmef_WuGonTrainInfo::Answer(uint8_t answer) {
  if (!qe_MsgSender) return;
  std::string body = Tqe_MsgSender::PackLong(OfferId);
  body += static_cast<char>(answer);
  qe_MsgSender->SendKind9911(body);
}

void Tmef_WuGonTrainInfo::Accept() {
  if (Answered || !Offer) return;
  Answered = 1;
  Answer(1);
  Close();
}

void Tmef_WuGonTrainInfo::Refuse() {
  if (Answered || !Offer) return;
  Answered = 1;
  Answer(2);
  Close();
}

void Tmef_WuGonTrainInfo::Close() {
  if (Closed) return;
  Closed = true;
  // An offer is answered once, unwilling unless accepted; a browsing window answers nothing.
  if (Offer && !Answered) {
    Answered = 1;
    Answer(2);
  }
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  if (qe_WuGonTrainInfo == this) qe_WuGonTrainInfo = nullptr;
  TTeachingData& d = Teaching();
  d.OfferPending = 0;
  d.SectFeaturesShown = 0;
  QueriedId = 0;
  FreeWindowLater(this);
}

std::string Tmef_WuGonTrainInfo::MasterArtRowText(int index) const {
  if (index < 0 || index >= TTeachingData::kEntries) return {};
  const TTeachingEntry& e = Teaching().MasterArts[static_cast<size_t>(index)];
  return InfoRow(e.Name, e.Level);
}

std::string Tmef_WuGonTrainInfo::LearnableRowText(int index) const {
  if (index < 0 || index >= static_cast<int>(Learnable.size())) return {};
  return InfoRow(Learnable[static_cast<size_t>(index)].first, Learnable[static_cast<size_t>(index)].second);
}

void Tmef_WuGonTrainInfo::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int teach04 = UiPictures().IndexOfPicture("teach04"), teach07 = UiPictures().IndexOfPicture("teach07");
  UiDrawPicture(teach04, Left + 55, Top + 65, true);
  UiDrawPicture(teach04, Left + 403, Top + 65, true);
  UiDrawPicture(teach07, Left + 55, Top + 160, true);
  UiDrawPicture(teach07, Left + 383, Top + 160, true);
  const TTeachingData& d = Teaching();
  if (d.OfferPending) {
    InfoText(Left + 69, Top + 48, d.OfferingMasterName + "要收你为徒 请点选愿意或不愿意", 16, 320, 0x0841);
  } else {
    InfoText(Left + 69, Top + 48, MasterName, 16, 240, 0x0841);
    InfoText(Left + 165, Top + 48, SectName.empty() ? std::string("尚无门派") : SectName, 16, 240, 0x0841);
  }
  InfoText(Left + 66, Top + 75, "门派特色:", 16, 240, 21);
  if (!d.SectFeaturesShown) {
    InfoText(Left + 140, Top + 75, "尚无门派特色", 16, 240, 21);
  } else {
    for (int i = 0; i < 10; ++i) {
      const std::string line = std::string(kSectFeatureNames[i]) + std::to_string(d.SectFeatures[static_cast<size_t>(i)]);
      if (i < 5) InfoText(Left + 140, Top + 73 + 16 * i, line, 16, 240, 21);
      else InfoText(Left + 233, Top + 73 + 16 * (i - 5), line, 16, 240, 21);
    }
  }
  InfoText(Left + 418, Top + 75, Introduction, 16, 240, 21);
  InfoText(Left + 64, Top + 170, "师父所传授的武功", 20, 150, 0xFFE0);
  InfoText(Left + 260, Top + 170, "传授等级", 20, 80, 0xFFE0);
  InfoText(Left + 393, Top + 170, "目前能学到的武功", 20, 150, 0xFFE0);
  InfoText(Left + 586, Top + 170, "目前等级", 20, 80, 0xFFE0);
}

void Tmef_WuGonTrainInfo::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  for (int r = 0; r < kRows && r + RightBar->TopLine < static_cast<int>(Learnable.size()); ++r)
    InfoText(Left + kInfoRightX, Top + kInfoRowTop + kInfoRowPitch * r, LearnableRowText(r + RightBar->TopLine), 20, 256,
             0xFFFF);
  const int masterArts = MasterArtCount();
  for (int r = 0; r < kRows && r + LeftBar->TopLine < masterArts; ++r)
    InfoText(Left + kInfoLeftX, Top + kInfoRowTop + kInfoRowPitch * r, MasterArtRowText(r + LeftBar->TopLine), 20, 256,
             0xFFFF);
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}
