#include "features/lottery/qe_lottery_draw.h"

#include "core/qe_notice.h"
#include "features/lottery/qe_lottery_prize.h"
#include "fight/RV_Fight.h"
#include "platform/clock.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TB_LotteryAnim* qe_LotteryAnim = nullptr;
TB_DataForm* qe_DataForm = nullptr;

namespace {

constexpr uint8_t kDrawChannel = 12;
const std::vector<uint16_t> kShakeFrames = {3, 4, 5, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0};
const std::vector<uint16_t> kRunFrames = {3, 4, 5, 6, 7, 8, 9};
const std::vector<TAniPoint> kBallPath = {{49, 1}, {22, 3}, {20, 31}, {143, 54}, {142, 83}, {80, 95}, {8, 97}};

std::vector<int32_t> DrawPictures(const char* name) { return {UiPictures().IndexOfPicture(name)}; }

}  // namespace

void AnnounceLotteryDraw(uint16_t period, const std::array<uint8_t, 7>& n) {
  GameChatLine("乐透讯息:第" + std::to_string(period) + "期乐透彩开奖结果", kDrawChannel, true, -1);
  std::string line;
  for (size_t i = 0; i < 6; ++i) line += std::to_string(n[i]) + ",";
  GameChatLine(line + "特别号:" + std::to_string(n[6]), kDrawChannel, true, -1);
}

// ---- data window

TB_DataForm::TB_DataForm() {
  SetBounds(520, 120, 200, 200);
  List = new TB_ListBox(this);
  List->MoveTo(0, 0);
  Visible = 0;
  Enabled = 1;
}

TB_DataForm::~TB_DataForm() {
  if (qe_DataForm == this) qe_DataForm = nullptr;
}

void TB_DataForm::Open() {
  Close();
  qe_DataForm = new TB_DataForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_DataForm);
}

void TB_DataForm::Close() { DropGlobalWindow(qe_DataForm); }

void TB_DataForm::Hide() {
  if (!qe_MenuHandler) {
    Visible = 0;
    return;
  }
  qe_MenuHandler->SetModal(false, this);
  qe_MenuHandler->QueueHide(this);
}

void TB_DataForm::ShowPurchases(uint16_t, uint8_t type, uint16_t n, std::string_view data) {
  for (const std::string& line : PurchaseLines(type, n, data, nullptr)) List->AddItem(line);
}

void TB_DataForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- draw window

TB_LotteryAnim::TB_LotteryAnim() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote10");
  Machine = new TB_Animation(this);
  Machine->SetBounds(10, -60, 84, 63);
  Machine->SetFrames(1, 10, 150, DrawPictures("lote07"));
  Machine->Looping = 0;
  Machine->OnEnd = [this](int) { ReleaseBall(); };
  Ball = new TB_Animation(this);
  Ball->SetBounds(52, 3, 35, 35);
  Ball->SetFrames(1, 8, 40, DrawPictures("lote09"));
  Ball->Looping = 1;
  Ball->SetSpeed(130);
  Ball->OnPoint = [this](int, int k) { OnBallPathPoint(k); };
  Ball->Tag = 0;
  Visible = 0;
  Enabled = 1;
}

TB_LotteryAnim::~TB_LotteryAnim() {
  if (qe_LotteryAnim == this) qe_LotteryAnim = nullptr;
}

void TB_LotteryAnim::Open() {
  if (qe_LotteryAnim) Close();
  qe_LotteryAnim = new TB_LotteryAnim();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_LotteryAnim);
  TB_DataForm::Open();
}

void TB_LotteryAnim::Close() {
  TB_DataForm::Close();
  DropGlobalWindowLater(qe_LotteryAnim);
}

int TB_LotteryAnim::BallIndex() const { return Ball->Tag; }

void TB_LotteryAnim::SetResult(uint16_t period, const std::array<uint8_t, 7>& numbers) {
  DrawPeriod = period;
  DrawnNumbers = numbers;
}

void TB_LotteryAnim::Start() {
  Ball->Tag = 0;
  ShownNumbers = {};
  Finished = false;
  Ended = false;
  if (qe_DataForm) qe_DataForm->List->Clear();
  if (qe_MenuHandler)
    qe_MenuHandler->SetWindowVisible(this, true);
  else
    Visible = 1;
  BeginBall();
  if (qe_DataForm) {
    if (qe_MenuHandler)
      qe_MenuHandler->SetWindowVisible(qe_DataForm, true);
    else
      qe_DataForm->Visible = 1;
  }
}

void TB_LotteryAnim::BeginBall() {
  Ball->Visible = 0;
  Ball->SetBounds(52, 3, 35, 35);
  Ball->OnPoint = [this](int, int k) { OnBallPathPoint(k); };
  Ball->Stop();
  Ball->Looping = 1;
  Machine->SetFrames(1, 10, 150, DrawPictures("lote07"));
  Machine->SetFrameOrder(kShakeFrames);
  Machine->Looping = 0;
  Machine->OnEnd = [this](int) { ReleaseBall(); };
  Machine->Frame = 0;
  Machine->Play();
}

void TB_LotteryAnim::ReleaseBall() {
  Ball->SetFrames(1, 8, 40, DrawPictures("lote09"));
  Ball->Backward = 0;
  Ball->SetX(49);
  Ball->SetY(-30);
  Ball->SetPath(kBallPath);
  Ball->StartMoving();
  Ball->Frame = 0;
  Ball->Visible = 1;
  Ball->OnEnd = nullptr;
  Machine->SetFrameOrder(kRunFrames);
  Machine->Looping = 1;
  Machine->OnEnd = nullptr;
  Machine->Frame = 0;
  Machine->Play();
}

void TB_LotteryAnim::OnBallPathPoint(int k) {
  switch (k) {
    case 0:
      Ball->Play();
      Ball->Backward = 1;
      break;
    case 2: Ball->Backward = 0; break;
    case 4: Ball->Backward = 1; break;
    case 6: {
      Ball->SetBounds(10, 105, 37, 24);
      Ball->SetFrames(1, 1, 1000, DrawPictures("lote08"));
      Ball->Backward = 0;
      Ball->Looping = 0;
      Ball->OnEnd = [this](int) { OnBallRested(); };
      Ball->Play();
      Ball->StopMoving();
      const size_t i = static_cast<size_t>(Ball->Tag);
      if (i < 7) ShownNumbers[i] = DrawnNumbers[i];
      break;
    }
    default: break;
  }
}

void TB_LotteryAnim::OnBallRested() {
  Ball->Visible = 0;
  if (Ball->Tag < 6) {
    ++Ball->Tag;
    BeginBall();
  } else {
    FinishedAt = qe_CurrentTime;
    Finished = true;
  }
}

void TB_LotteryAnim::Announce() const { AnnounceLotteryDraw(DrawPeriod, DrawnNumbers); }

void TB_LotteryAnim::Finish() {
  Ended = true;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueHide(this);
  } else {
    Visible = 0;
  }
  if (qe_DataForm) qe_DataForm->Hide();
}

void TB_LotteryAnim::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int tiles = UiPictures().IndexOfPicture("lote_k1");
  for (size_t i = 0; i < 7; ++i) {
    const int n = ShownNumbers[i];
    if (n == 0) continue;
    const int x = i < 6 ? Left + 10 + 25 * static_cast<int>(i) : Left + 165;
    UiDrawPicturePart(tiles, x, Top + 135, {25 * n, 0, 25 * n + 25, 24}, true);
  }
}

void TB_LotteryAnim::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Ended) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  const uint32_t now = qe_CurrentTime;
  if (ActiveFight || (Finished && now > FinishedAt && now - FinishedAt > CloseDelay)) {
    Announce();
    Finish();
  }
}

void TB_LotteryAnim::MouseDown(uint8_t, int, int) {
  Announce();
  Close();
}
