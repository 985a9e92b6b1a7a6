// The windows of the game stage: created when the game is entered, freed when it is left.
#include <array>
#include <cstdio>

#include "features/assist/ZQW_GMForm.h"
#include "features/assist/ZQW_LockForm.h"
#include "features/assist/ZQW_ShowAtrForm.h"
#include "features/assist/qe_assistpanel.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "features/companions/qe_companions.h"
#include "features/events/qe_events.h"
#include "features/contest/qe_contest.h"
#include "features/contest/qe_warmode_hud.h"
#include "windows/charwin/qe_itemform.h"
#include "features/housing/qe_housing.h"
#include "features/life/qe_life.h"
#include "features/lottery/qe_lottery.h"
#include "features/service/qe_service.h"
#include "features/martial_study/TVor_DrillWugon.h"
#include "features/martial_study/TVor_StudyWugon.h"
#include "features/martial_study/TVor_RecordWugon.h"
#include "features/martial_study/TVor_UseForce.h"
#include "features/martial_study/Tmef_LearnRestriction.h"
#include "features/martial_study/Tmef_WuGonTrain.h"
#include "features/martial_study/Tmef_WuGonTrainInfo.h"
#include "features/reward/ZQW_BackHandle.h"
#include "features/social/qe_channelform.h"
#include "features/social/qe_social.h"
#include "features/stall/qe_stall.h"
#include "windows/charwin/qe_wugonform.h"
#include "windows/hud/B_JPG_Animation.h"
#include "windows/hud/Mef_ImportantMes.h"
#include "features/trade/TDorn_Store.h"
#include "features/trade/qe_trade.h"
#include "windows/hud/qe_hud.h"
#include "foundation/qe_file.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "platform/bytes.h"
#include "platform/files.h"
#include "windows/growth/SOV_Menu_growth_artpoints.h"
#include "windows/growth/SOV_Menu_growth_autopractice.h"
#include "windows/growth/SOV_Menu_growth_god.h"
#include "windows/account/qe_accountforms.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/account/qe_topupforms.h"
#include "features/social/Dorn_EditMail.h"
#include "features/martial_create/qe_martial_create.h"
#include "windows/chat/qe_noteform.h"
#include "app/qe_gamehooks.h"
#include "app/qe_stage.h"
#include "stage/qe_scene_hosting.h"
#include "app/qe_stage_core.h"
#include "text/qe_chinesetype.h"
#include "ui/SOV_Menu.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_bix.h"
#include "features/org/qe_orgfeature.h"
#include "features/children/qe_children.h"
#include "features/transport/qe_transport.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_world.h"
#include "world/qe_manextras.h"
#include "ui/qe_uiservices.h"
#include "features/sea/qe_sea.h"

std::array<TVor_CartButton*, 2> qe_CartButtons{};

namespace {

template <class W>
W* MakeWindow(W*& global, bool shown) {
  if (global) return global;
  global = new W();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(global);
    qe_MenuHandler->SetWindowVisible(global, shown);
  } else {
    global->SetVisible(shown);
  }
  return global;
}

template <class W>
void DropWindow(W*& global) {
  if (!global) return;
  W* w = global;
  global = nullptr;
  if (qe_MenuHandler) {
    // A window that held the input for itself gives it back as it goes.
    if (qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}

template <class B>
B* StageWindowsMakeButton(B*& global, int left, int top, int width, int height, int tag, const char* picture) {
  if (global) return global;
  global = new B(nullptr);
  global->SetBounds(left, top, width, height);
  global->Tag = tag;
  global->Picture = UiPictures().IndexOfPicture(picture);
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(global);
    qe_MenuHandler->SetWindowVisible(global, true);
  } else {
    global->SetVisible(true);
  }
  return global;
}

bool OnAlternateServer() { return qe_Commute && qe_Commute->UseAlternateServer; }

// The money buttons' own places: side by side at the top, left of the system buttons.
constexpr int kMoneyButtonTop = 5;
int MoneyButtonHomeLeft(int i) { return 660 + 50 * i; }

void MakeCartButton(int i, const char* picture, const char* text) {
  TVor_CartButton*& b = qe_CartButtons[i];
  if (b) return;
  b = new TVor_CartButton(nullptr);
  b->SetBounds(i == 0 ? 345 : 390, 20, 36, 36);
  b->Picture = UiPictures().IndexOfPicture(picture);
  b->Hint = text;
  b->Caption = text;
  b->Id = i;
  b->OnPress = VehicleButtonPressed;
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(b);
    qe_MenuHandler->SetWindowVisible(b, false);
  } else {
    b->SetVisible(false);
  }
}

}  // namespace

void Tqe_StageCtrl::CreateGameWindows() {
  if (!qe_BackHandle) qe_BackHandle = new ZQW_BackHandle();
  MakeWindow(qe_NoteForm, true);
  MakeWindow(qe_NoteForm2, true);
  MakeWindow(qe_ControlForm, true);
  if (!OnAlternateServer()) {
    const int first = IsSimplifiedMode(false) ? 36 : 31;
    for (int i = 0; i < 5; ++i) {
      char name[8];
      std::snprintf(name, sizeof name, "yu%03d", first + i);
      StageWindowsMakeButton(qe_SysButtons[i], 756, 61 * i, 44, i == 4 ? 65 : 61, i, name);  // 44 wide
    }
    if (StageWindowsMakeButton(qe_SysButtons[5], 767, 315, 24, 24, 5, "yu013"))
      qe_SysButtons[5]->HoverPicture = UiPictures().IndexOfPicture("yu012");
    for (int i = 0; i < 2; ++i)
      if (Tqe_DragButton* b = StageWindowsMakeButton(qe_MoneyButtons[i], MoneyButtonHomeLeft(i), kMoneyButtonTop, 44, 44,
                                                     i, i == 0 ? "Btn211" : "Btn212")) {
        b->Id = i;
        b->OnClick = MoneyButtonClick;
        b->OnDrop = [this](Tqe_GrBasic*, Tqe_GrBasic*) { SaveMoneyButtonLayout(); };
        // A money button dropped off the screen or over another control goes back where it stood.
        b->PlaceAllowed = [b](int left, int top) { return !qe_MenuHandler || qe_MenuHandler->PlaceFree(b, left, top); };
      }
  }
  MakeCartButton(0, "ctg006", "切换内外");
  MakeCartButton(1, "ctg007", "下车");
  MakeWindow(qe_CommandForm, false);
  MakeWindow(qe_InfoForm, false);
  MakeWindow(qe_InfoForm2, false);
  MakeWindow(qe_SysForm, false);
  MakeWindow(qe_WugonForm, false);
  MakeWindow(qe_ItemForm, false);
  MakeWindow(qe_ItemInfoForm, false);
  InstallGameHooks();  // installed by the wiring already; kept for a game stage made without it
  MakeWindow(qe_TalkForm, false);
  if (MakeWindow(qe_ChannelPop, false) && !qe_ChannelPop->NormalMode)
    qe_ChannelPop->NormalMode = [] {
      const uint16_t map = qe_Mans && qe_Mans->MyRole ? qe_Mans->MyRole->NowMap : 0;
      return !OnAlternateServer() || (map >= 17334 && map <= 17336);
    };
  MakeWindow(qe_SelectTalkerForm, false);
  MakeWindow(qe_TalkerPop, false);
  MakeWindow(qe_DornMapForm, false);
  MakeWindow(qe_DornGroupPicForm, false);
  qe_ControlForm->SetLayout(2);
  qe_ControlForm->SelectChannel(2);  // 轻声细语
  qe_VendorPictures[0] = UiPictures().IndexOfPicture("vendor03");
  qe_VendorPictures[1] = UiPictures().IndexOfPicture("vendor04");
  if (!OnAlternateServer()) {
    MakeWindow(qe_SovShowMap, false);
    MakeWindow(qe_ImportantMes, true);
    // The saved places of the money buttons, once every control of the screen stands where it belongs.
    LoadMoneyButtonLayout();
  }
}

void Tqe_StageCtrl::FreeGameWindows() {
  CloseTransmigration();
  DropWindow(qe_SpecialForm);
  DropWindow(qe_ChannelForm);
  DropWindow(qe_DornStoreForm);
  FreeAccountWindows();
  DropWindow(qe_CommandForm);
  DropWindow(qe_InfoForm);
  DropWindow(qe_InfoForm2);
  DropWindow(qe_SysForm);
  DropWindow(qe_WugonForm);
  DropWindow(qe_ItemForm);
  DropWindow(qe_ItemInfoForm);
  DropWindow(qe_TalkForm);
  DropWindow(qe_ChannelPop);
  DropWindow(qe_DornEditMailForm);
  FreeMailWindows();
  FreeSocialWindows();
  DropWindow(qe_SelectTalkerForm);
  DropWindow(qe_TalkerPop);
  DropWindow(qe_DornMapForm);
  DropWindow(qe_DornGroupPicForm);
  for (auto*& b : qe_SysButtons) DropWindow(b);
  for (auto*& b : qe_MoneyButtons) DropWindow(b);
  for (auto*& b : qe_CartButtons) DropWindow(b);
  FreeSeaFeature();
  DropMiniGame();
  DropWindow(qe_SovShowMap);
  DropWindow(qe_ImportantMes);
  DropWindow(qe_NoteForm);
  DropWindow(qe_NoteForm2);
  DropWindow(qe_ControlForm);
  DropWindow(qe_VorTenBoard);
  DropWindow(qe_LockForm);
  AssistLeaveGame();
  DropWindow(qe_AssistPanel);
  DropWindow(qe_SelForm);
  DropWindow(qe_ShowAtrForm);
  DropWindow(qe_GMForm);
  // the shared choosers and pop-ups a game opens when asked: one left open would stand over the login and
  // keep the next game's from opening
  DropWindow(qe_BChooseForm);
  DropWindow(qe_VorTextInputForm);
  DropWindow(qe_SovReadBeatifyCard);
  DropWindow(qe_SovShowBmp);
  DropWindow(qe_BixShowHint);
  // the growth windows and the picture-sequence pop-up, when one is up
  DropWindow(qe_SovDrillWugon);
  DropWindow(qe_SovThreeTurnRoleWugon);
  DropWindow(qe_SovGodAngelPoint);
  DropWindow(qe_SovGodAngel);
  DropWindow(qe_JPGAnim);
  // the martial-study windows: a practice still running when the game is left goes with the game
  DropWindow(qe_DrillWugon);
  DropWindow(qe_StudyWugon);
  DropWindow(qe_UseForce);
  FreeCharwinMoreWindows();  // the look pickers and the confession board's pop-up
  // the trade windows and the reward bag: none survives into the next login
  FreeTradeWindows();
  DropWindow(qe_BackForm);
  DropStallWindows();  // the stall windows and the stalls of the map
  DropLotteryWindows();  // the number lottery and the lottery word windows
  DropServiceWindows();  // the login calendar and the item exchange
  // the self-created art's creation window, light chooser and preview
  martial_create::FreeWindows();
  DropWindow(qe_WuGonTrain);
  DropWindow(qe_LearnRestriction);
  DropWindow(qe_RecordWugon);
  DropWindow(qe_WuGonTrainInfo);
  // the radar, the authorised-workers window and the item-NPCs of the map
  FreeLifeWindows();
  FreeOrgWindows();  // the organisation and sect windows
  FreeHousingWindows();  // the house dialogs and the lots of the town area
  FreeChildren();  // the children function menu, the child figures and the kid registry
  FreeCompanionsWindows();
  FreeEventsWindows();  // the pending ring offer
  FreeContestWindows();  // the quiz windows and the query pop-up
  DropWarModeHud();  // the war-mode HUD and the seat table
  FreeTransport();  // the ticket and ride windows and the vehicles
  delete qe_BackHandle;
  qe_BackHandle = nullptr;
}

namespace {
std::string MoneyButtonLayoutName(int32_t id) { return "prlfile\\MoneyBtn" + std::to_string(id) + ".prl"; }
}  // namespace

void Tqe_StageCtrl::LoadMoneyButtonLayout() {
  auto path = plat::ResolveExisting(qe_ShareRoot, MoneyButtonLayoutName(RoleId));
  std::string bytes;
  if (!path || !plat::ReadWholeFile(*path, bytes)) return;
  plat::ByteReader in(bytes);
  std::array<TPoint, 2> saved{};
  for (TPoint& p : saved) {
    p.x = in.I32();
    p.y = in.I32();
  }
  if (in.Failed()) {
    WriteWarningLog("money button layout too short: " + path->string());
    return;
  }
  // A saved place off the screen or over another control (a system button, the control panel, a pane of
  // the screen) is not taken: the button stands at its own place beside the other one again. So are both
  // when their places overlap.
  std::array<TPoint, 2> place{};
  for (size_t i = 0; i < place.size(); ++i) {
    const Tqe_DragButton* b = qe_MoneyButtons[i];
    const Tqe_DragButton* other = qe_MoneyButtons[1 - i];
    const bool free = !b || !qe_MenuHandler || qe_MenuHandler->PlaceFree(b, saved[i].x, saved[i].y, other);
    place[i] = free ? saved[i] : TPoint{MoneyButtonHomeLeft(static_cast<int>(i)), kMoneyButtonTop};
  }
  if (qe_MoneyButtons[0] && qe_MoneyButtons[1]) {
    const auto box = [&](size_t i) {
      return plat::Rect{place[i].x, place[i].y, place[i].x + qe_MoneyButtons[i]->Width,
                        place[i].y + qe_MoneyButtons[i]->Height};
    };
    const plat::Rect a = box(0), b = box(1);
    if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
      for (size_t i = 0; i < place.size(); ++i) place[i] = {MoneyButtonHomeLeft(static_cast<int>(i)), kMoneyButtonTop};
  }
  for (size_t i = 0; i < place.size(); ++i)
    if (Tqe_DragButton* b = qe_MoneyButtons[i]) b->SetBounds(place[i].x, place[i].y, b->Width, b->Height);
}

bool Tqe_StageCtrl::SaveMoneyButtonLayout() {
  plat::ByteWriter out;
  for (auto* b : qe_MoneyButtons) out.I32(b ? b->Left : 0).I32(b ? b->Top : 0);
  auto path = plat::ResolveForWrite(qe_ShareRoot, MoneyButtonLayoutName(RoleId));
  if (!path || !plat::MakeFolders(path->parent_path())) return false;
  const bool saved = plat::WriteFileAtomic(*path, out.Str());
  plat::ForgetDirectoryCache();
  return saved;
}
