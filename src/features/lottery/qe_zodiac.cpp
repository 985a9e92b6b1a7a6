#include "features/lottery/qe_zodiac.h"

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_gameset.h"
#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/B_Weather.h"
#include "stage/qe_scene_effects.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bix.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/chat/qe_noteform.h"

TBix_SelBallForm* qe_SelBallForm = nullptr;
TBix_BallForm* qe_BallForm = nullptr;

namespace {
constexpr uint8_t kShowDrawOption = 82;
constexpr int kRowsShown = 8;

bool DrawShown() { return !qe_GameSet || qe_GameSet->Options[kShowDrawOption]; }

std::string ZodiacItemName(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}
}  // namespace

std::string ZodiacSignName(int sign) {
  static const char* const kNames[12] = {"『鼠』来珍宝", "『牛』转乾坤", "『虎』虎生风", "玉『兔』呈祥",
                                         "祥『龙』献瑞", "灵『蛇』引财", "『马』到成功", "『羊』羊得意",
                                         "封『猴』晋爵", "金『鸡』报喜", "『狗』来富贵", "『猪』事大吉"};
  return sign >= 1 && sign <= 12 ? kNames[sign - 1] : "";
}

// ---- the closing base

void TBix_CloseForm::StartClose() {
  CloseAsked = CurrentTimeMs;
  CloseArmed = true;
}

void TBix_CloseForm::Update(Tqe_MenuHandler& manager) {
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  if (CloseArmed && CurrentTimeMs - CloseAsked > 250 && CloseHandler) {
    CloseArmed = false;
    CloseHandler();
  }
}

// ---- the choice window

TBix_SelBallForm::TBix_SelBallForm() {
  SetBounds(kLeft, kTop, 300, 400);
  Picture = UiPictures().IndexOfPicture("ash004");
  auto* title = new Tqe_FixedLabel(this);
  title->SetBounds(102, 37, 120, 24);
  title->FontColor = 0x07FF;
  title->BackColor = 0;
  title->SetCaption("请选生肖");
  title->Visible = 1;
  Scroller = std::make_unique<TBix_Scroll2>(this, 1);
  Scroller->SetupVertical(260, 70, 10, 265);
  PlacePictured(new Tqe_CloseButton(this), 276, 6, 16, 16, "cls002")->OnClick = [this] { StartClose(); };
  PlacePictured(new Tqe_Button(this), 97, 350, 48, 20, "org007")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 155, 350, 48, 20, "org008")->OnClick = [this] { StartClose(); };
  CloseHandler = [] { CloseNow(); };
  Visible = 1;
  Enabled = 1;
}

TBix_SelBallForm::~TBix_SelBallForm() {
  if (qe_SelBallForm == this) qe_SelBallForm = nullptr;
}

void TBix_SelBallForm::OpenWindow() {
  if (!qe_SelBallForm) {
    qe_SelBallForm = new TBix_SelBallForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelBallForm);
  }
  qe_SelBallForm->Open();
}

void TBix_SelBallForm::Open() {
  Scroller->SetMax(4);
  Scroller->SetPageSize(kRowsShown);
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

int TBix_SelBallForm::FirstRow() const { return std::clamp(Scroller->Position, 0, 4); }

void TBix_SelBallForm::Confirm() {
  if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{0x31, static_cast<char>(0xC0), 0x01, static_cast<char>(Selected + 1)});
  StartClose();
}

void TBix_SelBallForm::CloseNow() {
  if (!qe_SelBallForm) return;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_SelBallForm) qe_MenuHandler->SetModal(false, qe_SelBallForm);
  DropGlobalWindowLater(qe_SelBallForm);
}

void TBix_SelBallForm::MouseDown(uint8_t, int, int) {
  if (Hovered >= 0) Selected = Hovered;
}

void TBix_SelBallForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  Scroller->DrawTrack();
}

void TBix_SelBallForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  Hovered = -1;
  plat::SurfaceView view = UiBackSurface();
  for (int r = 0; r < kRowsShown; ++r) {
    const int i = FirstRow() + r;
    if (i > 11) break;
    const int y = Top + 85 + 30 * r;
    const bool hover = plat::Rect{Left + 70, y, Left + 214, y + 30}.Contains(manager.MouseX, manager.MouseY);
    if (hover) Hovered = i;
    uint16_t fore = i == Selected ? 0xF800 : 0x001F, back = 0;
    if (hover) {
      fore = 0x001F;
      back = 0xF800;
    }
    if (view.pixels) UiText().DrawText(view, 1, Left + 70, y, back == 0, ZodiacSignName(i + 1), 30, 144, back, fore, 0);
  }
  TBix_CloseForm::Update(manager);
}

// ---- the band

TBix_BallForm::TBix_BallForm() {
  SetBounds(0, 0, 800, 101);
  Band = UiPictures().IndexOfPicture("Band");
  ClosedBall = UiPictures().IndexOfPicture("Ball_Luc");
  OpenedBall = UiPictures().IndexOfPicture("Ball_Bac");
  Visible = 0;
  Enabled = 1;
}

void TBix_BallForm::StartDraw(int sign) {
  if (!qe_BallForm) {
    qe_BallForm = new TBix_BallForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_BallForm);
  }
  if (!qe_WeatherManager) WeatherManager().SetWeather(10, 2);
  TBix_BallForm& b = *qe_BallForm;
  b.ShownSign = -1;
  b.RevealTime = 0;
  b.ShownBall = b.ClosedBall;
  b.DrawStart = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  b.Sign = sign;
  if (qe_MenuHandler) qe_MenuHandler->QueueShow(qe_BallForm);
  else b.Visible = 1;
}

void TBix_BallForm::Reveal() {
  ShownBall = OpenedBall;
  ShownSign = UiPictures().IndexOfPicture("Year_" + std::to_string(Sign));
  RevealTime = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
  if (DrawShown()) {
    if (qe_WeatherManager) qe_WeatherManager->Burst(0, 325, 287);
  } else {
    GameNotice("元宵生肖猜猜乐:【" + ZodiacSignName(Sign) + "】！", 0);
  }
  if (ZodiacWinFlag) {
    GameNotice("恭喜获得" + ZodiacItemName(kZodiacPrize), 0);
    ZodiacWinFlag = false;
  }
}

void TBix_BallForm::Hide() {
  FreeWeatherManager();
  // The band ends the modal state only when it holds it.
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == this) qe_MenuHandler->SetModal(false, this);
  if (qe_MenuHandler) qe_MenuHandler->QueueHide(this);
  else Visible = 0;
}

void TBix_BallForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (DrawShown()) {
    UiDrawPicture(Band, Left, Top, true);
    UiDrawPicture(ShownBall, 223, 50, true);
    if (ShownSign >= 0) UiDrawPicture(ShownSign, 331, 115, true);
  } else {
    FreeWeatherManager();
  }
  if (DrawStart != 0 && CurrentTimeMs - DrawStart > 3000) {
    Reveal();
    DrawStart = 0;
  }
  if (RevealTime != 0 && CurrentTimeMs - RevealTime > 3000) {
    RevealTime = 0;
    Hide();
  }
  (void)manager;
}

// ---- messages and effects

bool HandleZodiacMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 212) return false;
  TMsgBody in(body, 1);
  switch (in.U8()) {
    case 1: {
      const uint8_t sign = in.U8();
      if (sign >= 1 && sign <= 12) GameNotice("签注:" + ZodiacSignName(sign), 0);
      if (sign == 0) GameNotice("签注失败或没有签注", 0);
      return true;
    }
    case 3: ZodiacWinFlag = true; return true;
    case 2: {
      const uint8_t sign = in.U8();
      // Signs outside 1..12 are ignored.
      if (sign < 1 || sign > 12) return true;
      if (qe_NoteForm2) qe_NoteForm2->AddLine("元宵生肖猜猜乐开奖了！", 24, -1);
      TBix_BallForm::StartDraw(sign);
      return true;
    }
    default: return true;
  }
}

void RegisterZodiac() {
  ChainSubcodeHandler(169, "zodiac-draw", HandleZodiacMessage);
  // 27/51: parameter 1 opens the choice (with money above 19,999), 2 asks for the registered sign.
  RegisterEffectHandler(27, 51, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect& e) {
    if (e.Record.Params[0] == 2) {
      if (qe_MsgSender) qe_MsgSender->SendQueued(std::string{0x31, static_cast<char>(0xC0), 0x02});
      return true;
    }
    if (e.Record.Params[0] != 1) return true;
    if (!qe_Role || qe_Role->money <= 19999) {
      GameNotice("金钱不足", 0);
      return true;
    }
    TBix_SelBallForm::OpenWindow();
    return true;
  });
}

void DropZodiacWindows() {
  if (qe_SelBallForm && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_SelBallForm) qe_MenuHandler->SetModal(false, qe_SelBallForm);
  DropGlobalWindow(qe_SelBallForm);
  DropGlobalWindow(qe_BallForm);
}
