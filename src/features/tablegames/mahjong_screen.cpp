// The mahjong table as the player sees and works it: the pictures, each frame of the three phases (dice,
// play, result) with the countdowns that run inside the drawing, and what a click does.
#include <algorithm>
#include <cstdio>

#include "core/qe_fieldfmt.h"
#include "core/qe_notice.h"
#include "features/minigames/TVor_Number.h"
#include "features/tablegames/mahjong_mj.h"
#include "foundation/qe_cachepic.h"
#include "foundation/qe_file.h"
#include "platform/clock.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "world/qe_manmanager.h"

struct TSOV_Mj::TPictures {
  Tqe_Mem8bit table, leave, start, hover, form, diceBox, diceButton, dice, arrowOn, arrowOff, dealerA, dealerB,
      pointer;
  std::array<Tqe_Mem8bit, 6> buttons;          // ready, win, kong, pung, chow, pass
  std::array<Tqe_Mem8bit, 5> banners;          // chow, pung, kong, ready, win
  std::array<std::array<Tqe_Mem8bit, 5>, 5> faces;  // [view][won, sol, ton, zei, wha]
  std::array<Tqe_Mem8bit, 10> backs;           // "1mj".."9mj"
  std::array<Tqe_Mem8bit, 10> portraits;       // 1..9
};

namespace {

int32_t MjScreenOwnId() { return qe_Mans ? qe_Mans->OwnId() : 0; }

void MjText(int x, int y, int colour, const std::string& text, bool large = false) {
  if (!qe_Chinese || !qe_ScreenPic.Loaded()) return;
  if (large) qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, 400, 30, text, qe_ScreenPic, true);
  else qe_Chinese->DrawTextToPic(x, y, 0, colour, 0, 400, 20, text, qe_ScreenPic, true);
}

void MjWhole(int x, int y, const Tqe_Mem8bit& pic) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, plat::Rect{0, 0, pic.Width(), pic.Height()});
}

void MjPart(int x, int y, const Tqe_Mem8bit& pic, const plat::Rect& r) {
  if (pic.Loaded()) DrawGamePart(x, y, pic, r);
}

// Cell `cell` of a sheet of cells w x h laid side by side.
void MjCell(int x, int y, const Tqe_Mem8bit& pic, int cell, int w, int h) {
  if (cell < 0) return;
  MjPart(x, y, pic, plat::Rect{cell * w, 0, cell * w + w, h});
}

void MjWindowPicture(const char* name, int x, int y, const plat::Rect* part = nullptr) {
  if (!qe_CachePicDB || !qe_ScreenPic.Loaded()) return;
  const int32_t index = qe_CachePicDB->IndexOfPicture(name);
  if (index < 0) return;
  if (part) qe_CachePicDB->DrawPicturePartToPic(index, qe_ScreenPic, x, y, *part, true);
  else qe_CachePicDB->DrawPictureToPic(index, qe_ScreenPic, x, y, true);
}

bool MjIn(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

std::string MjTwo(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2d", v);
  return text;
}

}  // namespace

TSOV_Mj::TSOV_Mj(bool withScreen) : screen_(withScreen), pics_(std::make_unique<TPictures>()) {
  qe_Mj = this;
  if (screen_) LoadPictures();
  Banner = 255;
  ResetTable();
}

TSOV_Mj::~TSOV_Mj() {
  if (qe_Mj == this) qe_Mj = nullptr;
}

void TSOV_Mj::LoadPictures() {
  const bool simplified = IsSimplifiedMode(false);
  const auto pick = [&](const char* a, const char* b) { return simplified ? a : b; };
  TPictures& p = *pics_;
  Tqe_MrgFile mrg("pic\\VorGame4.mrg", MrgMissing::Empty);
  LoadGameSprite(mrg, "mjtable", p.table);
  const char* buttons[6] = {pick("tinBG", "tin"), "hu", pick("gangBG", "gang"), "pen", "eat", pick("fangGB", "fang")};
  for (size_t i = 0; i < 6; ++i) LoadGameSprite(mrg, buttons[i], p.buttons[i]);
  LoadGameSprite(mrg, pick("mjleaveBG", "mjleave"), p.leave);
  static constexpr const char* kSuits[5] = {"won", "sol", "ton", "zei", "wha"};
  for (int v = 1; v <= 4; ++v)
    for (int s = 0; s < 5; ++s)
      LoadGameSprite(mrg, std::to_string(v) + kSuits[s], p.faces[static_cast<size_t>(v)][static_cast<size_t>(s)]);
  const char* banners[5] = {"eat2", "pen2", pick("gang2BG", "gang2"), pick("tin2BG", "tin2"), "hu2"};
  for (size_t i = 0; i < 5; ++i) LoadGameSprite(mrg, banners[i], p.banners[i]);
  for (int i = 1; i <= 9; ++i)
    LoadGameSprite(mrg, i <= 4 ? "male" + std::to_string(i) : "female" + std::to_string(i - 4), p.portraits[static_cast<size_t>(i)]);
  for (int d = 1; d <= 9; ++d) LoadGameSprite(mrg, std::to_string(d) + "mj", p.backs[static_cast<size_t>(d)]);
  LoadGameSprite(mrg, pick("mjstartBG", "mjstart"), p.start);
  LoadGameSprite(mrg, "mjkuang", p.hover);
  LoadGameSprite(mrg, "mjform2", p.form);
  LoadGameSprite(mrg, "kuangdice", p.diceBox);
  LoadGameSprite(mrg, pick("mjdiceGB", "mjdice"), p.diceButton);
  LoadGameSprite(mrg, "dice", p.dice);
  LoadGameSprite(mrg, "QKOarr", p.arrowOn);
  LoadGameSprite(mrg, "QKBarr", p.arrowOff);
  LoadGameSprite(mrg, "LiPai01", p.dealerA);
  LoadGameSprite(mrg, "LiPai02", p.dealerB);
  Tqe_MrgFile fight("FightPic\\FightPic.mrg", MrgMissing::Empty);
  LoadGameSprite(fight, "arrow1", p.pointer);
}

// ---------------------------------------------------------------------------------------------------------
// Drawing

void TSOV_Mj::DrawTile(int view, int code, int x, int y) {
  const TPictures& p = *pics_;
  const bool upright = view == 1 || view == 3;
  if (code >= 51 && code <= 54) {
    MjWhole(x, y, p.backs[upright ? 3 : 7]);
    return;
  }
  const int suit = code <= 9 ? 0 : code / 10;
  const int rank = code % 10;
  if (suit > 4 || rank == 0 || view < 1 || view > 4) return;
  const int w = upright ? 21 : 28, h = upright ? 32 : 24;
  MjCell(x, y, p.faces[static_cast<size_t>(view)][static_cast<size_t>(suit)], rank - 1, w, h);
}

void TSOV_Mj::DrawRow(int view, bool) {
  const std::vector<MjTileCode>& row = Rows[static_cast<size_t>(view)];
  for (size_t k = 0; k < row.size() && k < 40; ++k) {
    const int i = static_cast<int>(k);
    switch (view) {
      case 1: DrawTile(1, row[k], 384 + 21 * i, 371); break;
      case 2: DrawTile(2, row[k], 728, 364 - 24 * i); break;
      case 3: DrawTile(3, row[k], 656 - 21 * i, 48); break;
      default: DrawTile(4, row[k], 308, 48 + 24 * i); break;
    }
  }
}

int TSOV_Mj::HandOffset() const { return Kongs[1].empty() ? 0 : 63 * static_cast<int>(Kongs[1].size()) + 10; }

void TSOV_Mj::Frame() {
  TPictures& p = *pics_;
  MjWhole(262, 0, p.table);
  if (SeatToAct >= 1 && SeatToAct <= 4) {
    const int v = SeatToView(SeatToAct);
    static constexpr int kCell[5] = {0, 150, 0, 100, 50};
    static constexpr int kX[5] = {0, 470, 685, 547, 331}, kY[5] = {0, 324, 242, 77, 165};
    const Tqe_Mem8bit& arrow = CurrentTimeMs % 120 <= 60 ? p.arrowOn : p.arrowOff;
    MjPart(kX[v], kY[v], arrow, plat::Rect{kCell[v], 0, kCell[v] + 50, 50});
  }
  if (Phase == 1) {
    DrawDicePhase();
    DrawPlayers(false);
  } else if (Phase == 0) {
    DrawPlay();
    DrawDiscards();
    DrawPlayers(false);
  } else {
    DrawFanPanel();
    DrawHandsOpen();
    DrawPlayers(true);
  }
  DrawButtons();
}

void TSOV_Mj::DrawDicePhase() {
  TPictures& p = *pics_;
  DiceWatch.Start();
  MjWhole(431, 125, p.diceBox);
  static constexpr int kDx[3] = {517, 485, 550}, kDy[3] = {170, 218, 218};
  if (Rolling) {
    const int r = FeatureRandom().Below(5);
    for (int i = 0; i < 3; ++i) MjCell(kDx[i], kDy[i], p.dice, r, 27, 29);
    MjCell(502, 260, p.diceButton, 0, 58, 28);
    if (CountdownSteps < 5) {
      if (DiceWatch.Expired(1000)) ++CountdownSteps;
      MjText(490, 300, 0xFFE0, "倒数: " + std::to_string(5 - CountdownSteps) + " 秒");
      if (CountdownSteps >= 5 && !DiceSent) {
        const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
        if (!seats.empty() && seats[0] == MjScreenOwnId()) {
          Send(41, {});
          DiceSent = true;
        }
      }
    }
    if (CountdownSteps >= 5) return;
  } else {
    if (Dice[0] != 0 && Dice[1] != 0 && Dice[2] != 0) {
      for (int i = 0; i < 3; ++i) MjCell(kDx[i], kDy[i], p.dice, Dice[static_cast<size_t>(i)] - 1, 27, 29);
      MjCell(502, 260, p.diceButton, 1, 58, 28);
      MjText(480, 300, 0xF800, "游戏即将开始!");
      if (DiceWatch.Expired(600)) {
        Dice = {};
        Phase = 0;
        DiceWatch = TMjWatch{};
        MoveWatch = TMjWatch{};
      }
    }
    return;
  }
  for (int i = 0; i < 18; ++i) {
    MjWhole(342 + 21 * i, 12, p.backs[3]);
    MjWhole(342 + 21 * i, 407, p.backs[3]);
    MjWhole(276, 10 + 24 * i, p.backs[7]);
    MjWhole(760, 10 + 24 * i, p.backs[7]);
  }
  ClearAllButtons();
}

void TSOV_Mj::DeclareFlowers() {
  std::vector<MjTileCode>& h = Hands[1];
  std::string flowers;
  for (MjTileCode t : h)
    if (t >= 41 && t <= 49) flowers += static_cast<char>(t);
  if (flowers.empty()) return;
  h.erase(std::remove_if(h.begin(), h.end(), [](MjTileCode t) { return t >= 41 && t <= 49; }), h.end());
  Send(43, std::string(1, static_cast<char>(OwnSeat)) + flowers);
  ClearAllButtons();
}

void TSOV_Mj::DrawPlay() {
  TPictures& p = *pics_;
  DeclareFlowers();
  for (int v = 1; v <= 4; ++v) DrawRow(v, false);
  for (int v = 1; v <= 4; ++v) {
    const std::vector<MjTileCode>& kongs = Kongs[static_cast<size_t>(v)];
    for (size_t k = 0; k < kongs.size() && k < 4; ++k) {
      const int q = static_cast<int>(k);
      for (int i = 0; i < 3; ++i) {
        switch (v) {
          case 1: MjWhole(384 + 63 * q + 21 * i, 407, p.backs[3]); break;
          case 2: MjWhole(760, 364 - 72 * q - 24 * i, p.backs[7]); break;
          case 3: MjWhole(656 - 63 * q - 21 * i, 12, p.backs[3]); break;
          default: MjWhole(276, 48 + 72 * q + 24 * i, p.backs[7]); break;
        }
      }
      if (v == 1) DrawTile(1, kongs[k], 384 + 21 * (3 * q + 1), 407);
    }
  }
  const int offset = HandOffset();
  const std::vector<MjTileCode>& h = Hands[1];
  for (size_t k = 0; k < h.size(); ++k) {
    const int i = static_cast<int>(k);
    const int x = 384 + offset + 21 * i;
    const int y = 407 - (k < Raised.size() && Raised[k] ? 5 : 0);
    DrawTile(1, h[k], x, y);
    if (MjIn(MouseX, MouseY, x, 407, x + 21, 439)) MjWhole(x, y, p.backs[9]);
  }
  if (Drawn != 0) {
    const int x = 384 + offset + 21 * static_cast<int>(h.size()) + 10;
    DrawTile(1, Drawn, x, 407);
    MjCell(x, 386, p.pointer, PointerFrame, 28, 27);
    PointerFrame = static_cast<uint8_t>((PointerFrame + 1) % 6);
  }
  for (int v = 2; v <= 4; ++v) {
    const int k = static_cast<int>(Kongs[static_cast<size_t>(v)].size());
    const std::vector<MjTileCode>& row = Rows[static_cast<size_t>(v)];
    const int exposed = static_cast<int>(std::count_if(row.begin(), row.end(), [](uint8_t t) { return t < 40 || t > 50; }));
    const int n = std::min(13 - 3 * k - exposed, 14);
    for (int i = 0; i < n; ++i) {
      if (v == 2) MjWhole(774, 354 - 72 * k - 24 * i, p.backs[2]);
      else if (v == 3) MjWhole(646 - 63 * k - 21 * i, 12, p.backs[3]);
      else MjWhole(276, 58 + 72 * k + 24 * i, p.backs[4]);
    }
  }
  MoveWatch.Start();
  if (SecondsLeft > 0 && MoveWatch.Expired(1000)) --SecondsLeft;
}

void TSOV_Mj::DrawDiscards() {
  TPictures& p = *pics_;
  for (int s = 0; s < 70; ++s) {
    const MjPileSlot& slot = Pile[static_cast<size_t>(s)];
    if (slot.Rank != 0) DrawTile(1, slot.Code(), 384 + 21 * (s % 14), 137 + 36 * (s / 14));
  }
  if (Banner <= 4 && CurrentTimeMs % 120 < 60) MjWhole(BannerX, BannerY, p.banners[Banner]);
  static constexpr const char* kWinds[5] = {"", "东风 ", "南风 ", "西风 ", "北风 "};
  if (Wind >= 1 && Wind <= 4) MjText(710, 410, 0xFFE0, kWinds[Wind] + std::to_string(DealerSeat), true);
}

void TSOV_Mj::DrawButtons() {
  TPictures& p = *pics_;
  for (int i = 1; i <= 4; ++i) {
    const bool on = Enabled[static_cast<size_t>(i)] || (i == 2 && Enabled[8]);
    const int x = 400 + 50 * i;
    MjCell(x, 450, p.buttons[static_cast<size_t>(i)], on ? 0 : 1, 50, 30);
    if (on && MjIn(MouseX, MouseY, x, 450, x + 50, 480)) MjWhole(x, 450, p.hover);
  }
  MjCell(720, 450, p.leave, 0, 50, 30);
  if (MjIn(MouseX, MouseY, 720, 450, 770, 480)) MjWhole(720, 450, p.hover);
  MjText(270, 450, 0xF800, "剩余牌数 " + MjTwo(TilesLeft) + "张");
  if (SecondsLeft > 3) {
    MjText(270, 466, 0xFFE0, "剩余时间 " + MjTwo(SecondsLeft) + "秒");
  } else {
    MjText(270, 466, 0xF800, "         " + MjTwo(SecondsLeft) + "  ");
    MjText(270, 466, 0xFFE0, "剩余时间   秒");
  }
}

void TSOV_Mj::DrawPlayers(bool result) {
  TPictures& p = *pics_;
  static constexpr int kDealerX[5] = {0, 320, 770, 680, 290}, kDealerY[5] = {0, 420, 380, 20, 10};
  if (DealerSeat >= 1 && DealerSeat <= 4) {
    const int v = SeatToView(DealerSeat);
    MjWhole(kDealerX[v], kDealerY[v], v % 2 == 1 ? p.dealerA : p.dealerB);
  }
  static constexpr int kPx[5] = {0, 520, 698, 520, 340}, kPy[5] = {0, 332, 215, 91, 215};
  static constexpr int kBx[5] = {0, 546, 496, 546, 366}, kBy[5] = {0, 288, 168, 106, 168};
  static constexpr int kTx[5] = {0, 558, 508, 558, 378}, kTy[5] = {0, 300, 180, 118, 180};
  static constexpr int kBlink[5] = {0, 3000, 2500, 2000, 1500};
  for (int v = 1; v <= 4; ++v) {
    MjPlayers& pl = Players[static_cast<size_t>(v)];
    if (pl.Id == 0) continue;
    if (CurrentTimeMs - pl.BlinkTime > 3000u + static_cast<uint32_t>(FeatureRandom().Below(kBlink[v]))) {
      pl.BlinkFrame ^= 1;
      pl.BlinkTime = CurrentTimeMs;
    }
    const Tqe_Mem8bit& portrait = p.portraits[std::min<size_t>(pl.Portrait, 9)];
    MjCell(kPx[v], kPy[v], portrait, pl.BlinkFrame, 26, 26);
    if (!MjIn(MouseX, MouseY, kPx[v], kPy[v], kPx[v] + 26, kPy[v] + 26)) continue;
    MjWhole(kPx[v], kPy[v], p.backs[8]);
    const plat::Rect top{0, 0, 200, 50}, rest{0, result ? 130 : 170, 200, 180};
    MjWindowPicture("add012", kBx[v], kBy[v], &top);
    MjWindowPicture("add012", kBx[v], kBy[v] + 50, &rest);
    MjText(kTx[v], kTy[v], 0xFFE0, "玩家: " + pl.Name + (pl.Id == DealerId ? "(庄家)" : ""));
    if (!result) {
      MjText(kTx[v], kTy[v] + 20, 0xFFE0, "目前积分: " + std::to_string(pl.DealScore));
    } else {
      MjText(kTx[v], kTy[v] + 20, 0xFFE0, "原积分: " + std::to_string(pl.DealScore));
      MjText(kTx[v], kTy[v] + 40, 0xFFE0, "本局积分: " + std::to_string(pl.HandScore));
      MjText(kTx[v], kTy[v] + 60, 0xFFE0, "总积分: " + std::to_string(int64_t{pl.DealScore} + pl.HandScore));
    }
  }
}

void TSOV_Mj::DrawFanPanel() {
  TPictures& p = *pics_;
  MjPart(383, 132, p.form, plat::Rect{0, 12, 130, 199});
  MjPart(543, 132, p.form, plat::Rect{0, 12, 138, 199});
  MjPart(497, 120, p.form, plat::Rect{34, 0, 114, 199});
  MjCell(580, 330, p.leave, 0, 50, 30);
  MjCell(645, 330, p.start, 0, 50, 30);
  if (MjIn(MouseX, MouseY, 580, 330, 630, 360)) MjWhole(580, 330, p.hover);
  if (MjIn(MouseX, MouseY, 645, 330, 695, 360)) MjWhole(645, 330, p.hover);
  MjText(502, 140, 0xFFFF, "台数计算");
  MjText(406, 152, 0xFFFF, "-------------------------------");
  const plat::Rect arrow0{0, 0, 15, 15}, arrow1{15, 0, 30, 15};
  MjWindowPicture("cwugon22", 655, 172, UpPressed ? &arrow1 : &arrow0);
  const plat::Rect track1{0, 0, 15, 80}, track2{0, 170, 15, 200};
  MjWindowPicture("cwugon21", 655, 184, &track1);
  MjWindowPicture("cwugon21", 655, 264, &track2);
  MjWindowPicture("cwugon23", 655, 292, DownPressed ? &arrow1 : &arrow0);
  MjWindowPicture("cwugon24", 655, 187 + 46 * ResultPage);
  for (int k = 0; k < 14; ++k) {
    const size_t i = static_cast<size_t>(14 * ResultPage + k);
    if (i >= Fans.size()) break;
    const uint8_t code = Fans[i];
    if (code >= MjFanTable.size()) continue;
    MjText(k < 7 ? 406 : 540, 170 + 20 * (k % 7), 0xFFFF, MjFanTable[code]);
  }
}

void TSOV_Mj::DrawHandsOpen() {
  for (int v = 1; v <= 4; ++v) {
    DrawRow(v, true);
    const std::vector<MjTileCode>& h = Hands[static_cast<size_t>(v)];
    for (size_t k = 0; k < h.size() && k < 30; ++k) {
      const int i = static_cast<int>(k);
      switch (v) {
        case 1: DrawTile(1, h[k], 384 + 21 * i, 407); break;
        case 2: DrawTile(2, h[k], 760, 364 - 24 * i); break;
        case 3: DrawTile(3, h[k], 656 - 21 * i, 12); break;
        default: DrawTile(4, h[k], 276, 48 + 24 * i); break;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// Input

void TSOV_Mj::MouseMove(uint8_t, int x, int y) {
  MouseX = x;
  MouseY = y;
}

void TSOV_Mj::MouseUp(int, uint8_t, int, int) { UpPressed = DownPressed = false; }

void TSOV_Mj::MouseDown(int, uint8_t, int, int) {
  const int x = MouseX, y = MouseY;
  const std::string own(1, static_cast<char>(OwnSeat));
  if (Phase == 1) {
    const std::vector<int32_t>& seats = qe_SceneHosting.TableSeats;
    if (!seats.empty() && seats[0] == MjScreenOwnId() && MjIn(x, y, 502, 260, 560, 288) && !DiceSent) {
      Send(41, {});
      CountdownSteps = 5;
      ClearAllButtons();
      DiceSent = true;
    }
    return;
  }
  if (Phase == 2) {
    if (MjIn(x, y, 655, 172, 670, 187)) {
      UpPressed = true;
      if (ResultPage > 0) --ResultPage;
    }
    if (MjIn(x, y, 655, 292, 670, 307)) {
      DownPressed = true;
      if (ResultPage < 2) ++ResultPage;
    }
    if (MjIn(x, y, 645, 332, 695, 362)) {
      RequestNextHand();
      ClearAllButtons();
    } else if (MjIn(x, y, 580, 332, 630, 362)) {
      Send(51, own + '\x02');
      ClearAllButtons();
    } else if (MjIn(x, y, 720, 451, 770, 481)) {
      Send(51, own + '\x03');
      ClearAllButtons();
    }
    return;
  }
  PlayClick(x, y);
}

void TSOV_Mj::PlayClick(int x, int y) {
  const std::string own(1, static_cast<char>(OwnSeat));
  for (int i : {0, 1, 3, 5, 6}) Pressed[static_cast<size_t>(i)] = false;
  LastDiscard = NewestPileCode();
  std::vector<MjTileCode>& h = Hands[1];
  const int E = static_cast<int>(std::count_if(Rows[1].begin(), Rows[1].end(), [](uint8_t t) { return t < 40 || t > 50; }));
  const int K = 3 * static_cast<int>(Kongs[1].size());
  const int H = static_cast<int>(h.size());
  const int d = LastDiscard;
  const auto sent = [&](int sub, const std::string& body) {
    Send(sub, body);
    ClearAllButtons();
  };
  // Buttons.
  for (int j = 0; j <= 6; ++j) {
    const bool on = Enabled[static_cast<size_t>(j)] || (j == 2 && Enabled[8]);
    if (!on || !MjIn(x, y, 400 + 50 * j, 450, 450 + 50 * j, 480)) continue;
    if (j == 2 && Enabled[8]) {
      Enabled[8] = false;
      Pressed[8] = true;
    } else {
      Pressed[static_cast<size_t>(j)] = true;
      if (j != 4) Enabled[static_cast<size_t>(j)] = false;
    }
  }
  // Win.
  if (Pressed[1] && WinReady) {
    WinReady = false;
    Send(44, WinBody());
    Enabled[1] = false;
    return;
  }
  // Chow.
  if (Pressed[4]) {
    int shapes = 0, first = -1;
    for (int i = 0; i + 1 < H; ++i) {
      const int a = h[static_cast<size_t>(i)], b = h[static_cast<size_t>(i + 1)];
      if ((a + 2 == d && d == b + 1) || (a + 1 == d && b == d + 1) || (d + 1 == a && d + 2 == b)) {
        if (first < 0) first = i;
        ++shapes;
      }
    }
    if (shapes == 1) {
      const MjTileCode a = h[static_cast<size_t>(first)], b = h[static_cast<size_t>(first + 1)];
      ChowSelection = {a, b};
      if (first + 1 < static_cast<int>(Raised.size())) Raised[static_cast<size_t>(first)] = Raised[static_cast<size_t>(first + 1)] = true;
      Pressed[4] = false;
      return sent(50, std::string{static_cast<char>(d), static_cast<char>(a), static_cast<char>(b)});
    }
    if (ChowSelection.size() < 2) GameNotice("请先按\"吃牌钮\" ,再选出2张牌", 2);
    const int offset = HandOffset();
    for (int i = 0; i < H; ++i) {
      const int tx = 384 + offset + 21 * i;
      if (!MjIn(x, y, tx, 407, tx + 21, 440)) continue;
      const MjTileCode t = h[static_cast<size_t>(i)];
      const bool raisedOk = static_cast<size_t>(i) < Raised.size();
      if (!ChowSelection.empty() && ChowSelection[0] == t) {
        ChowSelection.erase(ChowSelection.begin());
        if (raisedOk) Raised[static_cast<size_t>(i)] = false;
      } else {
        ChowSelection.push_back(t);
        if (raisedOk) Raised[static_cast<size_t>(i)] = true;
        if (ChowSelection.size() > 2) {
          ChowSelection.clear();
          Raised = {};
        }
      }
      break;
    }
    if (ChowSelection.size() == 2) {
      const auto freeSlot = std::find_if(Pile.begin(), Pile.end(), [](const MjPileSlot& s) { return s.Rank == 0; });
      if (freeSlot != Pile.end()) {
        const int slot = static_cast<int>(freeSlot - Pile.begin());
        if (IsChowValid(slot)) {
          const int discard = slot > 0 ? Pile[static_cast<size_t>(slot - 1)].Code() : 0;
          Pressed[4] = false;
          return sent(50, std::string{static_cast<char>(discard), static_cast<char>(ChowSelection[0]),
                                      static_cast<char>(ChowSelection[1])});
        }
        GameNotice("吃牌方式不合理", 2);
        ChowSelection.clear();
        Raised = {};
      }
    }
  }
  // Pung.
  if (Pressed[3]) {
    for (int i = 0; i + 1 < H; ++i)
      if (h[static_cast<size_t>(i)] == d && h[static_cast<size_t>(i + 1)] == d && d != 0) {
        Pressed[3] = false;
        return sent(47, std::string(1, static_cast<char>(d)));
      }
  }
  if (!OwnIsDealer() && Draws == 0) {
    Pressed[2] = false;
    Pressed[8] = false;
  }
  // Kongs.
  if (Pressed[8] && AddedKong) {
    const MjTileCode t = AddedKongTile;
    Pressed[2] = false;
    AddedKong = false;
    Pressed[8] = false;
    return sent(53, own + static_cast<char>(t));
  }
  if (Pressed[8]) {
    Pressed[8] = false;
    return sent(45, std::string(1, static_cast<char>(d)));
  }
  if (OwnToAct() && Pressed[2]) {
    std::array<std::pair<int, int>, 4> groups{};
    const int n = FindConcealedKongs(groups);
    if (n == 1) return sent(46, std::string(1, static_cast<char>(h[static_cast<size_t>(groups[0].first)])));
    if (n > 1) {
      const int offset = HandOffset();
      for (int i = 0; i < H; ++i) {
        const int tx = 384 + offset + 21 * i;
        if (!MjIn(x, y, tx, 407, tx + 21, 440)) continue;
        for (int g = 0; g < n; ++g)
          if (i >= groups[static_cast<size_t>(g)].first && i <= groups[static_cast<size_t>(g)].second)
            return sent(46, std::string(1, static_cast<char>(h[static_cast<size_t>(i)])));
      }
    }
  }
  // Discard.
  if (OwnToAct()) {
    const int offset = HandOffset();
    if (Drawn != 0) {
      const int tx = 384 + offset + 21 * H;
      if (MjIn(x, y, tx, 407, tx + 32, 440)) {
        Send(49, std::string(1, static_cast<char>(Drawn)));
        ClearClaimOptions();
        ClearAllButtons();
        return;
      }
    }
    if (E + K + H == 14 || (E + K + H == 13 && Drawn != 0)) {
      for (int i = 0; i < H; ++i) {
        const int tx = 384 + offset + 21 * i;
        if (!MjIn(x, y, tx, 407, tx + 21, 440)) continue;
        Send(49, std::string(1, static_cast<char>(h[static_cast<size_t>(i)])));
        ClearClaimOptions();
        ClearAllButtons();
        return;
      }
    }
  }
  if (MjIn(x, y, 720, 451, 770, 481)) sent(51, own + '\x03');
}
