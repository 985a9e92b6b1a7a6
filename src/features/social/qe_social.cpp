#include "features/social/qe_social.h"

#include "core/qe_dispatch.h"
#include "core/qe_gameset.h"
#include "core/qe_listfiles.h"
#include "features/social/Dorn_EditMail.h"
#include "features/social/Dorn_MailUnit.h"
#include "features/social/Mef_FriList.h"
#include "features/social/Vor_AskMarry.h"
#include "features/social/Vor_BookWedding.h"
#include "features/social/Vor_Invitation.h"
#include "features/social/Vor_WedGift.h"
#include "features/social/Vor_SetNoteColor.h"
#include "features/social/Vor_StopListen.h"
#include "features/social/Zu_AirLight.h"
#include "features/social/Zu_GiveFlower.h"
#include "features/social/qe_alms.h"
#include "features/social/qe_channelform.h"
#include "features/social/qe_socialmsgs.h"
#include "features/social/qe_team.h"
#include "role/qe_itemusehooks.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_windowregistry.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_players.h"

namespace {

// The window is made once into its global and registered with the window manager.
template <class W>
W* MadeAndRegistered(W*& global) {
  if (!global) {
    global = new W();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  }
  return global;
}

// The mail bird's compose window: emptied, shown with the receiver focused; its close tells the bird.
void OpenBirdCompose(const std::function<void()>& onClosed) {
  TDorn_EditMailForm* f = OpenMailCompose(TMailComposeMode::Normal, "", true, "", 0);
  f->OnClosed = onClosed;
}

// The mail compose window addressed to the service centre: the receiver fixed, the title typed first.
void OpenServiceMail(const std::function<void()>&) {
  TDorn_EditMailForm* f = OpenMailCompose(TMailComposeMode::Normal, "客服中心", false, "", 1);
  f->OnClosed = nullptr;
}

// The item-use windows of this feature in front of those installed before: the flower and lantern windows.
std::function<void(const std::string&, const std::vector<int>&)> gEarlierItemWindow;
void OpenSocialItemWindow(const std::string& call, const std::vector<int>& args) {
  if (call == "Tzu_GiveFlowerForm.Reset") {
    OpenGiveFlower(static_cast<uint16_t>(args.empty() ? 0 : args[0]));
    return;
  }
  if (call == "Tzu_AirLightForm.Open") {
    OpenAirLight(static_cast<uint16_t>(args.empty() ? 0 : args[0]));
    return;
  }
  if (gEarlierItemWindow) gEarlierItemWindow(call, args);
}

template <class W>
void DropSocialWindow(W*& window) {
  if (!window) return;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(window);
  delete window;
  window = nullptr;
}

void Handle(uint8_t kind, void (*handler)(const std::string&)) {
  RegisterMessageHandler(kind, [handler](Tqe_Session&, uint8_t, const std::string& body) { handler(body); });
}

}  // namespace

void SocialMailLightOff() { SetMailLight(false); }

void FreeSocialWindows() {
  DropSocialWindow(qe_VorSelectColor);
  DropSocialWindow(qe_VorSetNoteColor);
  DropSocialWindow(qe_VorChannelHotKey);
  DropSocialWindow(qe_ChannelForm);
  DropSocialWindow(qe_VorBookWedding);
  DropSocialWindow(qe_VorAskMarry);
  DropSocialWindow(qe_GiveFlowerForm);
  DropSocialWindow(qe_AirLightForm);
  DropSocialWindow(qe_VorSendInvitation);
  DropSocialWindow(qe_VorRcvInvit);
  DropSocialWindow(qe_VorReadInvit);
  DropSocialWindow(qe_VorWedGift);
  DropSocialWindow(qe_MefFriListForm);
}

std::vector<std::string> SocialFriendNames() {
  std::vector<std::string> names;
  if (!qe_GameSet) return names;
  std::vector<TFriendListEntry> entries;
  ReadFriendListFiles(qe_GameSet->CharacterId, entries);
  for (auto& e : entries) names.push_back(std::move(e.Name));
  return names;
}

std::vector<std::string> SocialNearbyPlayerNames() {
  std::vector<std::string> names;
  if (!qe_Mans) return names;
  const int32_t own = qe_Mans->OwnId();
  for (int32_t slot = 0; slot < qe_Mans->UsedCount; ++slot) {
    const Tqe_Man* man = qe_Mans->GetMan(slot);
    std::string name;
    if (man && man->Id != own && KnownPlayerName(man->Id, name) && !name.empty()) names.push_back(name);
  }
  return names;
}

void RegisterSocialFeature() {
  using TOpenFn = void (*)(const std::string&, const std::vector<int>&);
  const TOpenFn* installed = ItemUseHooks().openWindow.target<TOpenFn>();
  if (!installed || *installed != &OpenSocialItemWindow) {
    gEarlierItemWindow = ItemUseHooks().openWindow;
    ItemUseHooks().openWindow = &OpenSocialItemWindow;
  }
  RegisterFeatureWindow(TFeatureWindow::MailCompose, OpenBirdCompose);
  RegisterFeatureWindow(TFeatureWindow::ServiceMail, OpenServiceMail);
  RegisterFeatureWindow(TFeatureWindow::NoteColour, [](const std::function<void()>&) { OpenNoteColourWindow(); });
  RegisterFeatureWindow(TFeatureWindow::ChannelSettings,
                        [](const std::function<void()>&) { MadeAndRegistered(qe_ChannelForm)->Open(); });
  RegisterWindow(TCommandWindow::ChannelHotKey, [](int) { MadeAndRegistered(qe_VorChannelHotKey)->Open(); },
                 [] { return qe_VorChannelHotKey && qe_VorChannelHotKey->Visible; });
  // The command bar's ignore and friend lists (modes 1 and 2); the refused-mail list comes from the server.
  RegisterWindow(TCommandWindow::StopListen, [](int mode) { OpenStopListen(static_cast<uint8_t>(mode)); },
                 [] { return qe_VorStopListen && qe_VorStopListen->Visible; });
  RegisterWindow(TCommandWindow::Invitation, [](int) { OpenSendInvitation(); },
                 [] { return qe_VorSendInvitation && qe_VorSendInvitation->Visible; });
  ChainSubcodeHandler(190, "social refused mail", HandleRefusedMailMessage);
  Handle(42, HandleTeamCreated);
  Handle(43, HandleTeamDisbanded);
  Handle(44, HandleTeamKicked);
  Handle(45, HandleTeamLeft);
  Handle(46, HandleTeamInvite);
  Handle(47, HandleTeamAndTitles);
  Handle(62, HandleMailList);
  Handle(98, HandleManRemoved);
  Handle(119, HandleItemsSent);
  Handle(120, HandleSaleShout);
  Handle(145, HandleMentorRecommended);
  Handle(150, HandlePlayerSect);
  Handle(63, HandleMailArrived);
  Handle(70, HandleMailRead);
  Handle(152, HandleOrgMail);
  Handle(174, HandleWeddingMessage);
  Handle(178, HandleAlmsMessage);
  Handle(199, HandleServiceChat);
}
