#include "app/qe_stage.h"

#include <algorithm>

#include <exception>

#include "core/qe_gameset.h"
#include "foundation/qe_file.h"
#include "foundation/qe_itempic.h"
#include "foundation/qe_jpeg.h"
#include "foundation/qe_log.h"
#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/files.h"
#include "stage/qe_scene.h"
#include "core/qe_dispatch.h"
#include "app/qe_handlers.h"
#include "app/qe_game.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_menu.h"
#include "ui/qe_route.h"
#include "ui/qe_uiservices.h"

Tqe_StageCtrl* qe_StageCtrl = nullptr;

std::function<void()> Tqe_StageCtrl::GameEntrySetupHook;
std::function<void()> Tqe_StageCtrl::AssistTickHook;

namespace {

std::unique_ptr<Tqe_PlainPic> DecodeJpeg(TIJL_JpgToBmp& jpeg, const std::string& what) {
  const plat::Rect all = jpeg.ClippedRegion(plat::MakeRect(0, 0, 1 << 20, 1 << 20));
  if (all.Empty()) return nullptr;
  const size_t row = TIJL_JpgToBmp::RowBytes(all.Width());
  std::vector<uint8_t> padded(row * static_cast<size_t>(all.Height()));
  if (!jpeg.DecodeRect(padded.data(), padded.size(), all)) {
    WriteWarningLog("picture cannot be decoded: " + what);
    return nullptr;
  }
  // Rows are padded to a multiple of 4 bytes; the picture wants them packed.
  std::vector<uint8_t> packed(static_cast<size_t>(all.Width()) * 3 * static_cast<size_t>(all.Height()));
  for (int y = 0; y < all.Height(); ++y)
    std::copy_n(padded.begin() + static_cast<ptrdiff_t>(row * y), all.Width() * 3,
                packed.begin() + static_cast<ptrdiff_t>(static_cast<size_t>(all.Width()) * 3 * y));
  auto pic = std::make_unique<Tqe_PlainPic>(all.Width(), all.Height());
  if (!pic->FromBgr24(packed)) return nullptr;
  return pic;
}

void DrawPicture(const Tqe_PlainPic* pic, int x, int y) {
  if (!pic || !pic->Loaded()) return;
  plat::SurfaceView dst = UiBackSurface();
  if (!dst.Valid()) return;
  const plat::SurfaceView src = pic->View();
  plat::Blit(dst, x, y, src, plat::MakeRect(0, 0, src.width, src.height), false, 0);
}

}  // namespace

std::unique_ptr<Tqe_PlainPic> LoadJpegEntry(const std::string& archiveName, const std::string& entryName) {
  try {
    Tqe_MrgFile mrg(archiveName, MrgMissing::Empty);
    const int32_t index = mrg.IndexOf(entryName);
    if (index < 0) return nullptr;
    TIJL_JpgToBmp jpeg;
    if (!jpeg.OpenEntry(index, mrg)) return nullptr;
    return DecodeJpeg(jpeg, archiveName + ":" + entryName);
  } catch (const std::exception& e) {
    WriteWarningLog(std::string("picture archive unusable: ") + archiveName + ": " + e.what());
    return nullptr;
  }
}

std::unique_ptr<Tqe_PlainPic> LoadJpegFile(const std::string& path) {
  std::string bytes;
  if (!plat::ReadWholeFile(path, bytes)) return nullptr;
  TIJL_JpgToBmp jpeg;
  if (!jpeg.OpenBytes({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, path)) return nullptr;
  return DecodeJpeg(jpeg, path);
}

std::array<Tqe_StageCtrl::Handler, 256>& Tqe_StageCtrl::HandlerTable() {
  static std::array<Handler, 256> table;
  return table;
}

Tqe_StageCtrl::Tqe_StageCtrl() {
  qe_StageCtrl = this;
  // The lower floors reach the session and the records through their own pointers (same lifetime).
  qe_Session = this;
  qe_RoleRecords = this;
  qe_MartialRecords = this;
  qe_FightRecords = this;
  OnDblClick = [] { Tqe_MenuRouter::DblClick(); };
  OnKeyDown = [](uint16_t& key, uint8_t shift) { Tqe_MenuRouter::KeyDown(key, shift); };
  OnKeyUp = [](uint16_t& key, uint8_t shift) { Tqe_MenuRouter::KeyUp(key, shift); };
  OnMouseDown = [](int button, uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseDown(button, shift, x, y); };
  OnMouseUp = [](int button, uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseUp(button, shift, x, y); };
  OnMouseMove = [](uint8_t shift, int x, int y) { Tqe_MenuRouter::MouseMove(shift, x, y); };
  OnCharInput = [](uint8_t ch) { Tqe_MenuRouter::CharInput(ch); };
  if (!qe_Commute) qe_Commute = new Tqe_Commute();
  ServerAddress = GatewayAddress;
  ServerPort = GatewayPort;
  RegisterGameHandlers();
  NextStage = 0;
  EnterStage();
}

Tqe_StageCtrl::~Tqe_StageCtrl() {
  std::fill(ReconnectPassword.begin(), ReconnectPassword.end(), '\0');  // the password leaves no copy
  ReconnectPassword.clear();
  // The windows of the login and new-character stages when the program ends in one of them.
  LeaveLogin();
  LeaveNewCharacter();
  // The game stage's windows and world when the program ends in the game.
  if (Stage == 3 || qe_SceneCtrl) {
    FreeGameWindows();
    FreeGameStage();
  }
  delete qe_MsgSender;
  qe_MsgSender = nullptr;
  delete qe_Commute;
  qe_Commute = nullptr;
  if (qe_StageCtrl == this) qe_StageCtrl = nullptr;
  if (qe_Session == this) qe_Session = nullptr;
  if (qe_RoleRecords == this) qe_RoleRecords = nullptr;
  if (qe_MartialRecords == this) qe_MartialRecords = nullptr;
  if (qe_FightRecords == this) qe_FightRecords = nullptr;
}

void Tqe_StageCtrl::EnterStage() {
  Stage = NextStage;
  if (qe_MenuHandler) {
    qe_MenuHandler->Hover = nullptr;
    qe_MenuHandler->HoverIsWidget = false;
  }
  switch (Stage) {
    case 0:
      EnterOpening();
      NextStage = 1;
      break;
    case 1:
      if (!qe_MsgSender) qe_MsgSender = new Tqe_MsgSender();
      LoadLoginBackground();
      NextStage = 2;
      EnterLogin();
      break;
    case 2:
      NextStage = 3;
      EnterNewCharacter();
      break;
    case 3:
      NextStage = 4;
      EnterGameStage();
      break;
    default:
      NextStage = 4;
      break;
  }
}

void Tqe_StageCtrl::LeaveStage() {
  try {
    switch (Stage) {
      case 0:
        StageBackground.reset();
        SecondOpeningPicture.reset();
        break;
      case 1:
        LeaveLogin();
        if (CharacterExists) FreeLoginBackground();
        break;
      case 2:
        LeaveNewCharacter();
        FreeLoginBackground();
        break;
      case 3:
        LeaveGameStage();
        break;
      case 4:
        if (Form1) Form1->Close();
        break;
    }
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("leaving stage: ") + e.what());
  }
  StageTicked = 0;
  if (Stage == 4) return;
  try {
    EnterStage();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("entering stage: ") + e.what());
  }
}

void Tqe_StageCtrl::Dispatch(uint8_t kind, const std::string& body) {
  if (DispatchMessage(*this, kind, body)) return;
  const Handler& h = HandlerTable()[kind];
  if (h) h(*this, body);
}

void Tqe_StageCtrl::Tick() {
  StageTicked = 1;
  CountPlayUnits();
  AdvanceServerCounter();
  if (qe_Commute) {
    qe_Commute->PollSockets();
    static uint8_t previousKind = 0;
    TNetMessage m;
    while (qe_Commute && qe_Commute->TakeReceived(m)) {
      try {
        Dispatch(m.kind, m.body);
      } catch (const std::exception& e) {
        WriteErrorLog("message " + std::to_string(m.kind) + " (after " + std::to_string(previousKind) +
                      ") failed: " + e.what());
      }
      previousKind = m.kind;
    }
    if (qe_Commute) {
      qe_Commute->FlushQueue();
      qe_Commute->SendPending();
    }
  }
  if (qe_MenuHandler) qe_MenuHandler->ProcessQueues();
  switch (Stage) {
    case 1:
    case 2:
      LoginTick();
      break;
    case 3:
      if (LoginReturnPending) {
        FinishReturnToLogin();
        break;
      }
      GameStageTick();
      break;
    case 4:
      LeaveStage();
      break;
    default:
      break;
  }
}

void Tqe_StageCtrl::Draw() {
  DrawHoverChange();
  switch (Stage) {
    case 0:
      DrawPicture(StageBackground.get(), 0, 0);
      DrawPicture(SecondOpeningPicture.get(), 600, 280);
      break;
    case 1:
    case 2:
      DrawPicture(StageBackground.get(), 0, 0);
      break;
    case 3:
      DrawGameStage();
      break;
    default:
      break;
  }
}

bool Tqe_StageCtrl::CoversFrame(const plat::SurfaceView& dst) const {
  if (!dst.Valid() || !(dst.clip == plat::MakeRect(0, 0, dst.width, dst.height))) return false;
  if (UiBackSurface().pixels != dst.pixels) return false;  // the stage draws on another surface
  switch (Stage) {
    case 0:
    case 1:
    case 2: {
      // The background is copied opaque at (0, 0).
      const Tqe_PlainPic* pic = StageBackground.get();
      return pic && pic->Loaded() && pic->Width() >= dst.width && pic->Height() >= dst.height;
    }
    case 3:
      return qe_SceneCtrl && qe_SceneCtrl->SceneCoversFrame(dst);
    default:
      return false;
  }
}

void Tqe_StageCtrl::Connect(const std::string& account, const std::string& password) {
  AccountName = account;
  PasswordText = password;
  WaitingForLoginReply = true;
  LoginRequestedAt = CurrentTimeMs;
  if (!qe_Commute) return;
  if (ServerPort > 0 && ServerPort <= 65535)
    qe_Commute->ConnectGame(ServerAddress, static_cast<uint16_t>(ServerPort));
  qe_Commute->SetOnConnect([this] { OnConnected(); });
  qe_Commute->SetOnDisconnect([this] { OnDisconnected(); });
  qe_Commute->SetOnError([this](int& code) { OnSocketError(code); });
}

void Tqe_StageCtrl::EnterOpening() {
  StageBackground = LoadJpegEntry("pic\\newinfo.mrg", IsSimplifiedMode(false) ? "ver001s" : "ver001");
}

void Tqe_StageCtrl::LoadLoginBackground() {
  if (Stage == 0) {
    EnterOpening();
    return;
  }
  if (Stage != 1 && Stage != 2) return;
  const char* name = LanguageType == 2 ? "backpic_gat.jpg" : "backpic.jpg";
  if (auto path = plat::ResolveExisting(qe_DizivRoot, name)) StageBackground = LoadJpegFile(path->string());
}

void Tqe_StageCtrl::FreeLoginBackground() { StageBackground.reset(); }

void Tqe_StageCtrl::CreateItemPictureStore() {
  FreeItemPictureStore();
  // The ring sizes and the icon atlas by the video-memory level: 0 small rings without the atlas, 1 small
  // rings with it, 2 large rings with it.
  const int level = qe_GameSet ? qe_GameSet->Options[Tqe_GameSet::kOptVideoMemoryClass] : 0;
  qe_GroundSlotCount = level >= 2 ? 80 : 40;
  qe_IconSlotCount = level >= 2 ? 200 : 100;
  try {
    auto store = std::make_unique<Tqe_DXSurItemDB>(level >= 1);
    store->OpenArchives(qe_ShareRoot + "pic\\items.mrg");
    qe_DXSurItemDB = store.release();
  } catch (const std::exception& e) {
    WriteErrorLog(std::string("item pictures: ") + e.what());
    return;
  }
  // The store draws on the frame's back surface; the dragged icon goes onto the same frame just before it is
  // shown, so the primary surface is the back surface at the window's own origin.
  if (Form1 && Form1->Display()) {
    plat::Surface* back = &Form1->Display()->BackSurface();
    qe_ItemPicDisplay.BackSurface = back;
    qe_ItemPicDisplay.PrimarySurface = back;
    qe_ItemPicDisplay.WindowLeft = 0;
    qe_ItemPicDisplay.WindowTop = 0;
    qe_ItemPicDisplay.WindowHasBorder = false;
  }
  SetUiItemIconStore(qe_DXSurItemDB);
}

void Tqe_StageCtrl::FreeItemPictureStore() {
  if (!qe_DXSurItemDB) return;
  SetUiItemIconStore(nullptr);
  delete qe_DXSurItemDB;
  qe_DXSurItemDB = nullptr;
  qe_ItemPicDisplay = ItemPicDisplay{};
}

