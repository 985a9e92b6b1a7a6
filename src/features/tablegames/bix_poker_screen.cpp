// The card table's screen: its pictures, buttons and animations, the per-tick step, the drawing of every
// frame and the mouse. Places are screen coordinates from the table's origin (265, 0).
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "core/qe_notice.h"
#include "features/minigames/TVor_Number.h"
#include "features/tablegames/bix_kit.h"
#include "features/tablegames/bix_poker.h"
#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"

namespace {

constexpr TPokerPoint kPokerSeatPlaces[5] = {{0, 0}, {83, 383}, {453, 320}, {381, 11}, {9, 39}};
constexpr TPokerPoint kPokerPlayPlaces[5] = {{0, 0}, {267, 254}, {391, 196}, {267, 108}, {144, 196}};
// The row of a suit in the small-card picture (clubs, diamonds, hearts, spades).
constexpr int kPokerSuitRows[5] = {0, 180, 0, 90, 270};

std::string PokerEntry(const char* name, bool simplified) { return simplified ? std::string(name) + "s" : name; }

const Tqe_Mem8bit* PokerBackOf(int seat, const Tqe_Mem8bit& u, const Tqe_Mem8bit& r, const Tqe_Mem8bit& l) {
  return seat == 2 ? &r : seat == 4 ? &l : &u;
}

void PokerWhole(const Tqe_Mem8bit& pic, int x, int y) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

}  // namespace

TBix_Poker::TBix_Poker(bool withScreen) : screen_(withScreen) {
  qe_BixPoker = this;
  for (int s = 1; s <= 4; ++s) {
    const TPokerPoint p = SeatPlace(s);
    Seats[s].AvatarRect = {p.x + 5, p.y + 26, p.x + 65, p.y + 86};
    Seats[s].PlateRect = {p.x, p.y, p.x + 40, p.y + 25};
    for (int j = 1; j <= 13; ++j) Seats[s].Places[static_cast<size_t>(j)] = SlotPlace(s, j);
  }
  CreateScreen();
  Reset();
}

TBix_Poker::~TBix_Poker() {
  if (qe_BixPoker == this) qe_BixPoker = nullptr;
  if (screen_) {
    delete qe_BixConfirmForm;
    qe_BixConfirmForm = nullptr;
    delete qe_BixPScoreForm;
    qe_BixPScoreForm = nullptr;
  }
}

TPokerPoint TBix_Poker::SeatPlace(int seat) {
  const TPokerPoint p = kPokerSeatPlaces[seat >= 1 && seat <= 4 ? seat : 1];
  return {X0 + p.x, Y0 + p.y};
}

plat::Rect TBix_Poker::SlotPlace(int seat, int j) {
  const TPokerPoint p = kPokerSeatPlaces[seat >= 1 && seat <= 4 ? seat : 1];
  int x = 0, y = 0;
  switch (seat) {
    case 2: x = p.x - 14, y = p.y - 56 - 12 * j; break;
    case 3: x = p.x - 71 - 15 * j, y = p.y + 3; break;
    case 4: x = p.x, y = p.y + 88 + 12 * j; break;
    default: x = p.x + 60 + 15 * j, y = p.y - 33; break;
  }
  return plat::MakeRect(X0 + x, Y0 + y, 16, 90);
}

TPokerPoint TBix_Poker::MarkPlace(int seat) {
  const TPokerPoint p = SeatPlace(seat);
  const auto [x, y] = BixSeatMarkPlace(p.x, p.y);
  return {x, y};
}

TPokerPoint TBix_Poker::ArrowPlace(int seat) {
  const TPokerPoint p = SeatPlace(seat);
  switch (seat) {
    case 2: return {p.x - 40, p.y + 40};
    case 3: return {p.x + 15, p.y + 90};
    case 4: return {p.x + 71, p.y + 40};
    default: return {p.x + 15, p.y - 40};
  }
}

void TBix_Poker::CreateScreen() {
  Tqe_MrgFile mrg(kBixGameArchive, MrgMissing::Empty);
  const bool simplified = IsSimplifiedMode(false);
  Countdown = std::make_unique<TBix_Num>(0, &mrg);
  Countdown->SetRect(X0 + 267, Y0 + 243, 55, 55);
  Countdown->OnTimeout = [this] { OnTurnTimeout(); };
  feeling_ = std::make_unique<TBix_Feeling>(1, &mrg);
  feeling_->Place(X0 + 416, Y0 + 419);
  feeling_->OnFeeling = [this](int f) { OnFeeling(f); };
  wash_ = std::make_unique<TBix_Ani>(mrg, "A_PWash", 12, 1);
  wash_->Mode = 2;
  wash_->OnEnd = [this] { OnWashEnd(); };
  for (int s = 1; s <= 4; ++s) arrows_[static_cast<size_t>(s)] = std::make_unique<TBix_Ani>(mrg, "A_Arr" + std::to_string(s), 8, 1);
  win_ = std::make_unique<TBix_Ani>(mrg, PokerEntry("A_win", simplified), 4, 1);
  banners_[0] = std::make_unique<TBix_Ani>(mrg, PokerEntry("A_four", simplified), 8, 1);
  banners_[1] = std::make_unique<TBix_Ani>(mrg, PokerEntry("A_four2", simplified), 53, 1);
  banners_[2] = std::make_unique<TBix_Ani>(mrg, PokerEntry("A_same", simplified), 8, 1);
  banners_[3] = std::make_unique<TBix_Ani>(mrg, PokerEntry("A_same2", simplified), 53, 1);
  for (auto& b : banners_) b->Mode = 4;
  if (!screen_) return;
  const std::string names[4] = {PokerEntry("Btn_pork", simplified), "Btn_pass", PokerEntry("Btn_Rec", simplified),
                                PokerEntry("Btn_bleave", simplified)};
  for (size_t i = 0; i < 4; ++i) {
    auto b = std::make_unique<TBix_GameBtn>(&mrg, true, plat::Rect{0, 0, 55, 34}, names[i]);
    b->SetRect(X0 + 164 + 60 * static_cast<int>(i), Y0 + 438, 55, 34);
    b->Kind = 2;
    b->Tag = static_cast<uint32_t>(i);
    b->OnClick = [this](uint32_t tag) {
      switch (tag) {
        case 0: return Play();
        case 1: return Pass();
        case 2: return ClearSelection();
        default: return AskLeave();
      }
    };
    buttons_[i] = std::move(b);
  }
  if (!qe_BixConfirmForm) {
    auto* box = new TBix_MsgForm();
    qe_BixConfirmForm = box;
    box->Picture = LoadArchivePicture(mrg, "F_Confirm");
    box->SetRect(X0 + 174, Y0 + 198, 186, 90);
    box->FirstButton = TBix_MsgForm::MakeButton(&mrg, "Btn_LYes", X0 + 189, Y0 + 230, 70, 34, 2, [] {
      if (qe_BixPoker) qe_BixPoker->ConfirmLeave();
    });
    box->SecondButton = TBix_MsgForm::MakeButton(&mrg, "Btn_LNO", X0 + 275, Y0 + 230, 70, 34, 2, [] {
      if (qe_BixPoker) qe_BixPoker->CancelLeave();
    });
  }
  if (!qe_BixPScoreForm) {
    qe_BixPScoreForm = new TBix_PScoreForm();
    qe_BixPScoreForm->SetRect(X0 + 82, Y0 + 108, 370, 270);
    qe_BixPScoreForm->CreateButtons();
  }
  LoadPictures();
}

void TBix_Poker::LoadPictures() {
  Tqe_MrgFile mrg(kBixGameArchive, MrgMissing::Empty);
  LoadGameSprite(mrg, "F_back", back_);
  LoadGameSprite(mrg, "F_Desk", desk_);
  LoadGameSprite(mrg, "F_poker", small_);
  LoadGameSprite(mrg, "F_Bpoker", big_);
  LoadGameSprite(mrg, "F_porkU", backU_);
  LoadGameSprite(mrg, "F_porkR", backR_);
  LoadGameSprite(mrg, "F_porkL", backL_);
  LoadGameSprite(mrg, "F_Head", head_);
}

void TBix_Poker::LoadAvatars() {
  if (!screen_) return;
  Tqe_MrgFile mrg(kBixGameArchive, MrgMissing::Empty);
  for (int s = 1; s <= 4; ++s) {
    const int n = Seats[s].Avatar;
    if (n < 1 || n > 18 || avatars_[static_cast<size_t>(n)].Loaded()) continue;
    char name[16];
    if (n <= 4) std::snprintf(name, sizeof name, "man%.2d", n);
    else if (n <= 9) std::snprintf(name, sizeof name, "woman%.2d", n - 4);
    else if (n <= 13) std::snprintf(name, sizeof name, "bman%.2d", n - 9);
    else std::snprintf(name, sizeof name, "bwoman%.2d", n - 13);
    LoadGameSprite(mrg, name, avatars_[static_cast<size_t>(n)]);
  }
}

// ---- the kit's parts

void TBix_Poker::StartTurnArrow(int seat) {
  StopTurnArrow();
  TurnSeat = static_cast<uint32_t>(seat);
  if (auto& a = arrows_[static_cast<size_t>(seat)]) {
    const TPokerPoint p = ArrowPlace(seat);
    a->Start(p.x, p.y, 100, 0);
  }
}

void TBix_Poker::StopTurnArrow() {
  if (TurnSeat >= 1 && TurnSeat <= 4 && arrows_[TurnSeat]) arrows_[TurnSeat]->Running = 0;
}

void TBix_Poker::StartBanner(uint8_t type, bool small) {
  const size_t i = (type == kPokerStraightFlush ? 2 : 0) + (small ? 0 : 1);
  TBix_Ani* b = banners_[i].get();
  if (!b) return;
  if (small) {
    b->Start(X0 + 329, 132, 100, 0);
    b->TargetX = X0 + 59;
  } else {
    b->Start(X0 + 269, 120, 20, 0);
    b->TargetX = X0 - 31;
  }
}

void TBix_Poker::ShowFeeling(int seat, int feeling) {
  if (feeling_) feeling_->Show(seat, feeling);
}

bool TBix_Poker::PassMarkShowing(int seat) const {
  const TBix_Ani* a = feeling_ ? feeling_->Animation(seat, 9) : nullptr;
  return a && a->Running;
}

void TBix_Poker::ShowResult(std::string_view body) {
  if (!qe_BixPScoreForm) return;
  qe_BixPScoreForm->TableNumber = TableNumber;
  qe_BixPScoreForm->Show(body);
}

void TBix_Poker::StartCountdown() {
  if (Countdown && !Countdown->Running) Countdown->Start(TurnSeconds);
}

void TBix_Poker::StopCountdown() {
  if (Countdown) Countdown->Stop();
}

void TBix_Poker::AskLeave() {
  if (qe_BixConfirmForm) qe_BixConfirmForm->Show();
  GameNotice("现在离开会损失" + std::to_string(13 * static_cast<int64_t>(StakePerCard)) + "两", 0);
}

void TBix_Poker::CancelLeave() {
  if (qe_BixConfirmForm) qe_BixConfirmForm->Hide();
}

// ---- per tick

void TBix_Poker::Step() {
  switch (State) {
    case 1:
      if (wash_) wash_->Step();
      return;
    case 2:
      if (DeckCount > 0) {
        --DeckCount;
      } else if (DealReportPending) {
        DealReportPending = false;
        Send(189, {2});
      }
      return;
    case 3:
      if (Countdown) Countdown->Tick();
      return;
    case 4:
      if (qe_BixPScoreForm) qe_BixPScoreForm->Tick();
      return;
    case 5:
      if (CurrentTimeMs - EventTime > 3000) State = 2;
      return;
    default: return;
  }
}

// ---- drawing

void TBix_Poker::DrawCard(int value, int x, int y, bool big) {
  const int r = PokerRank(value), s = PokerSuit(value);
  if (r == 0) return;
  const Tqe_Mem8bit& pic = big ? big_ : small_;
  if (!pic.Loaded()) return;
  const int f = big ? 2 : 1;
  const int left = (r - 1) * 68 * f, top = kPokerSuitRows[s] * f;
  DrawGamePart(x, y, pic, plat::Rect{left, top, left + 68 * f, top + 90 * f});
}

void TBix_Poker::DrawBack(const Tqe_Mem8bit& pic, int x, int y) { PokerWhole(pic, x, y); }

void TBix_Poker::DrawSeatFrames() {
  for (int s = 1; s <= 4; ++s) {
    const TPokerPoint p = SeatPlace(s);
    PokerWhole(head_, p.x, p.y);
    const int n = Seats[s].Avatar;
    if (n >= 1 && n <= 18) PokerWhole(avatars_[static_cast<size_t>(n)], Seats[s].AvatarRect.left, Seats[s].AvatarRect.top);
  }
}

void TBix_Poker::DrawDealing() {
  for (int k = 0; k < DeckCount; ++k) DrawBack(backU_, X0 + 233, Y0 + 198 - k / 13);
  const int dealt = 52 - std::clamp(DeckCount, 0, 52);
  std::array<int, 5> received{};
  for (int i = 0; i < dealt; ++i) ++received[static_cast<size_t>((FirstDealSeat - 1 + i) % 4 + 1)];
  for (int s = 1; s <= 4; ++s) {
    const Tqe_Mem8bit* pic = PokerBackOf(s, backU_, backR_, backL_);
    for (int j = 1; j <= received[static_cast<size_t>(s)] && j <= 13; ++j) {
      const plat::Rect& p = Seats[s].Places[static_cast<size_t>(j)];
      DrawBack(*pic, p.left, p.top);
    }
  }
}

void TBix_Poker::DrawOtherHands() {
  for (int s = 2; s <= 4; ++s) {
    const Tqe_Mem8bit* pic = PokerBackOf(s, backU_, backR_, backL_);
    for (int j = 1; j <= Seats[s].CardsLeft && j <= 13; ++j) {
      const plat::Rect& p = Seats[s].Places[static_cast<size_t>(j)];
      DrawBack(*pic, p.left, p.top);
    }
  }
}

void TBix_Poker::DrawOwnHand() {
  const TBix_PokerMan& own = Seats[1];
  for (int j = 1; j <= own.CardsLeft && j <= 13; ++j) {
    const size_t i = static_cast<size_t>(j);
    if (own.Cards[i] == 0) continue;
    DrawCard(own.Cards[i], own.Places[i].left, own.Places[i].top - (own.Selected[i] ? 10 : 0), false);
  }
}

void TBix_Poker::DrawPlayed() {
  for (int s = 1; s <= 4; ++s) {
    if (Flash && s == LastPlaySeat) continue;
    const TBix_PokerMan& m = Seats[s];
    const int n = m.PlayedCount;
    if (n == 0) continue;
    const TPokerPoint p = kPokerPlayPlaces[s];
    const int start = p.x + (n == 1 ? -34 : n == 2 ? -41 : -62);
    for (int k = 1; k <= n && k <= 5; ++k)
      if (m.Played[static_cast<size_t>(k - 1)] != 0)
        DrawCard(m.Played[static_cast<size_t>(k - 1)], X0 + start - 14 + 14 * k, p.y, false);
  }
}

void TBix_Poker::DrawLastPlay() {
  if (LastPlaySeat < 1 || LastPlaySeat > 4) return;
  const TBix_PokerMan& m = Seats[static_cast<size_t>(LastPlaySeat)];
  const int n = m.PlayedCount;
  const TPokerPoint p = kPokerPlayPlaces[LastPlaySeat];
  const int offset = n == 1 ? -68 : n == 2 ? -82 : -124;
  for (int k = 1; k <= 5; ++k)
    if (m.Played[static_cast<size_t>(k - 1)] != 0)
      DrawCard(m.Played[static_cast<size_t>(k - 1)], X0 + p.x + offset - 28 + 28 * k, p.y - 50, true);
  if (CurrentTimeMs - EventTime > 1000) Flash = false;
}

void TBix_Poker::DrawHintBox(int x, int y, int width, const std::string& text) {
  if (!qe_Chinese || !qe_ScreenPic.Loaded()) return;
  qe_Chinese->DrawTextToPic(x, y, 0, 0x0841, 0xFFE0, width, 19, text, qe_ScreenPic, false);
}

void TBix_Poker::DrawHints() {
  if (qe_MenuHandler && CurrentTimeMs - qe_MenuHandler->RestStart > 400) {
    for (int s = 1; s <= 4; ++s) {
      const TBix_PokerMan& m = Seats[s];
      const auto hint = [&](const plat::Rect& r, const std::string& text) {
        const int w = 8 * static_cast<int>(text.size()) + 4;
        const int x = r.left + w > 800 ? 800 - w : r.left;
        DrawHintBox(x + 2, r.top + 2, w, text);
      };
      if (m.AvatarHovered) hint(m.AvatarRect, m.Name);
      if (m.PlateHovered && (Currency == 1 || Currency == 2))
        hint(m.PlateRect, std::string(Currency == 1 ? "Qarvel币" : "娱乐币") + ":" + m.Chips);
    }
  }
  if (qe_Role && qe_Role->RoleSpecialFlag && qe_Chinese && qe_ScreenPic.Loaded()) {
    const std::string lines[3] = {kPokerTypeNames[LastType <= 7 ? LastType : 0], std::to_string(LastStrength),
                                  kPokerSuitNames[LastSuit <= 4 ? LastSuit : 0]};
    for (int i = 0; i < 3; ++i)
      qe_Chinese->DrawTextToPic(20, 180 + 20 * i, 0, 0x0841, 0xFFE0, 120, 20, lines[i], qe_ScreenPic, false);
  }
}

void TBix_Poker::DrawTable() {
  PokerWhole(back_, X0, Y0);
  PokerWhole(desk_, X0 + 82, Y0 + 108);
  DrawSeatFrames();
  switch (State) {
    case 1:
      for (int i = 1; i <= 4; ++i) DrawBack(backU_, X0 + 233, Y0 + 198 - i);
      break;
    case 2: DrawDealing(); break;
    case 3:
      DrawOtherHands();
      DrawPlayed();
      DrawOwnHand();
      if (Flash) DrawLastPlay();
      break;
    case 4:
      DrawOtherHands();
      DrawOwnHand();
      break;
    case 5:
      for (int i = 1; i <= 3; ++i) DrawBack(backU_, X0 + 233, Y0 + 198 - i);
      DrawCard(TurnedCard, X0 + 233, Y0 + 194, false);
      break;
    default: break;
  }
  DrawHints();
}

void TBix_Poker::Frame() {
  Step();
  DrawTable();
  Tqe_MenuHandler* manager = qe_MenuHandler;
  if (wash_) wash_->Update();
  for (auto& b : buttons_)
    if (b) b->Update(manager);
  for (auto& a : arrows_)
    if (a) a->Update();
  if (Countdown) Countdown->Update(manager);
  if (win_) win_->Update();
  for (auto& b : banners_)
    if (b) b->Update();
  if (feeling_) feeling_->Update(manager);
  if (screen_ && qe_BixPScoreForm) qe_BixPScoreForm->Update(manager);
  if (screen_ && qe_BixConfirmForm) qe_BixConfirmForm->Update(manager);
  if (!manager) return;
  for (int s = 1; s <= 4; ++s) {
    Seats[s].AvatarHovered = Seats[s].AvatarRect.Contains(manager->MouseX, manager->MouseY);
    Seats[s].PlateHovered = Seats[s].PlateRect.Contains(manager->MouseX, manager->MouseY);
  }
}

// ---- mouse

void TBix_Poker::MouseDown(int button, uint8_t, int x, int y) {
  if (button != 0) return;
  if (const void* hover = BixHoverTarget()) {
    for (auto& b : buttons_)
      if (b && hover == b.get()) return b->MouseDown();
    if (screen_ && qe_BixConfirmForm && qe_BixConfirmForm->Shown && qe_BixConfirmForm->MouseDown(button, x, y)) return;
    if (screen_ && qe_BixPScoreForm && qe_BixPScoreForm->Shown && qe_BixPScoreForm->MouseDown(button, x, y)) return;
    if (feeling_ && feeling_->MouseDown(button, x, y)) return;
  }
  if (State != 3) return;
  TBix_PokerMan& own = Seats[1];
  for (int j = std::min<int>(own.CardsLeft, 13); j >= 1; --j) {
    const size_t i = static_cast<size_t>(j);
    if (own.Cards[i] == 0) continue;
    plat::Rect r = own.Places[i];
    if (j == own.CardsLeft || (j < 13 && own.Cards[i + 1] == 0)) r.right += 50;
    if (r.Contains(x, y)) {
      own.Selected[i] = own.Selected[i] ? 0 : 1;
      return;
    }
  }
}
