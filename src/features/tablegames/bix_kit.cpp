#include "features/tablegames/bix_kit.h"

#include <climits>
#include <cstdio>

#include "core/qe_msgbody.h"
#include "foundation/qe_file.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

TBix_MsgForm* qe_BixConfirmForm = nullptr;
TBix_ScoreForm* qe_BixScoreForm = nullptr;
TBix_PScoreForm* qe_BixPScoreForm = nullptr;
TBix_Feeling* qe_BixFeeling = nullptr;

namespace {

bool BixMouseIn(const Tqe_MenuHandler* m, int x, int y, int w, int h) {
  return m && m->MouseX >= x && m->MouseX < x + w && m->MouseY >= y && m->MouseY < y + h;
}

void BixDrawWhole(int x, int y, const Tqe_Mem8bit* pic) {
  if (pic && pic->Loaded() && ScenePicture().Loaded()) ScenePicture().DrawFrom(x, y, *pic, true);
}

void BixText(int x, int y, const std::string& text, int lineHeight, int wrap, int colour, bool large) {
  if (!qe_Chinese || !ScenePicture().Loaded() || text.empty()) return;
  if (large) qe_Chinese->DrawTextLargeToPic(x, y, 0, colour, 0, wrap, lineHeight, text, ScenePicture(), true);
  else qe_Chinese->DrawTextToPic(x, y, 0, colour, 0, wrap, lineHeight, text, ScenePicture(), true);
}

// A yellow hint box with dark text, kept on the screen.
void BixHintBox(int x, int y, const std::string& text) {
  const int w = 8 * static_cast<int>(text.size()) + 4;
  if (x + w > 800) x = 800 - w;
  else if (x < 0) x = 0;
  if (y + 19 > 600) y = 581;
  else if (y < 0) y = 0;
  if (!qe_Chinese || !ScenePicture().Loaded()) return;
  qe_Chinese->DrawTextToPic(x + 2, y + 2, 0, 0x0841, 0xFFE0, w, 19, text, ScenePicture(), false);
}

// The kit's archive: the one given, or "pic\BixGame.mrg" opened for the caller.
class BixArchive {
 public:
  explicit BixArchive(Tqe_MrgFile* given) : archive_(given) {
    if (!archive_) {
      own_ = std::make_unique<Tqe_MrgFile>(kBixGameArchive, MrgMissing::Empty);
      archive_ = own_.get();
    }
  }
  Tqe_MrgFile& operator*() const { return *archive_; }
  Tqe_MrgFile* get() const { return archive_; }

 private:
  Tqe_MrgFile* archive_;
  std::unique_ptr<Tqe_MrgFile> own_;
};

std::unique_ptr<Tqe_Mem8bit> BixPicture(Tqe_MrgFile& archive, const std::string& entry) {
  return LoadArchivePicture(archive, entry);
}

void SendTable98(int subCode, uint8_t table, uint8_t value) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(subCode, std::string{static_cast<char>(table), static_cast<char>(value)});
}

void LeaveTable() {
  if (qe_MsgSender) qe_MsgSender->SendKind98(22, std::string("\x05\x00", 2));
}

std::string BixPadLeft(const std::string& s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

const Tqe_Player* BixPlayer(int64_t id) {
  if (!qe_PlayerManager || id < 0 || id > INT32_MAX) return nullptr;
  return qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(static_cast<int32_t>(id)));
}

}  // namespace

// ---- TrimSpaces

std::string TrimSpaces(std::string_view text) {
  const size_t n = text.size();
  auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  auto fullBlank = [&](size_t i) { return i + 1 < n && byte(i) == 0xA1 && byte(i + 1) == 0x40; };
  size_t start = 0;
  while (start < n) {
    if (fullBlank(start)) start += 2;
    else if (byte(start) <= 0x20) start += 1;
    else break;
  }
  // The characters from the start, so that the trailing pass never splits a double-byte character.
  size_t end = start;
  size_t keep = start;  // the end of the last character that is not a blank
  while (end < n) {
    const size_t size = (byte(end) >= 0x80 && end + 1 < n) ? 2 : 1;
    const bool blank = size == 2 ? fullBlank(end) : byte(end) <= 0x20;
    end += size;
    if (!blank) keep = end;
  }
  return std::string(text.substr(start, keep - start));
}

const void* BixHoverTarget() {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget) return nullptr;
  return qe_MenuHandler->Hover;
}

// ---- TBix_Num

TBix_Num::TBix_Num(int mode, Tqe_MrgFile* archive) : Mode(static_cast<uint8_t>(mode)) {
  BixArchive mrg(archive);
  Picture = BixPicture(*mrg, "Str_Num");
  for (int d = 0; d < 10; ++d) Digits[static_cast<size_t>(d)] = plat::Rect{55 * d, 0, 55 * d + 55, 55};
}

TBix_Num::~TBix_Num() = default;

void TBix_Num::SetRect(int x, int y, int width, int height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

void TBix_Num::Start(int32_t seconds) {
  Mark = CurrentTimeMs;
  Value = seconds;
  Running = 1;
}

void TBix_Num::Tick() {
  if (!Running) return;
  const uint32_t now = CurrentTimeMs;
  if (Value != 0 && now - Mark > 1000) {
    const int32_t step = Mode == 0 ? static_cast<int32_t>((now - Mark) / 1000) : 1;
    Value = Value - step < 0 ? 0 : Value - step;
    Mark = now;
  }
  if (Value == 0) {
    Running = 0;
    if (OnTimeout) OnTimeout();
  }
}

std::vector<std::pair<int, int>> TBix_Num::DigitPlaces() const {
  if (Value <= 0 || Value > 99) return {};
  if (Value < 10) return {{Value, X - 27}};
  return {{Value / 10, X - 55}, {Value % 10, X}};
}

void TBix_Num::Update(Tqe_MenuHandler*) {
  if (!Running || !Picture || !ScenePicture().Loaded()) return;
  for (const auto& [digit, x] : DigitPlaces())
    ScenePicture().DrawPartFrom(x, Y, *Picture, Digits[static_cast<size_t>(digit)], true);
}

// ---- TBix_GameBtn

TBix_GameBtn::TBix_GameBtn(Tqe_MrgFile* archive, bool useFaces, const plat::Rect& rect, const std::string& entry) {
  if (archive && !entry.empty()) {
    Picture = BixPicture(*archive, entry);
  } else if (!archive) {
    UiPicture = UiPictures().IndexOfPicture(entry);
  }
  Faces.push_back(rect);
  if (useFaces) Faces.push_back(plat::Rect{rect.right, rect.top, 2 * rect.right - rect.left, rect.bottom});
}

TBix_GameBtn::~TBix_GameBtn() = default;

void TBix_GameBtn::SetRect(int x, int y, int width, int height) {
  X = static_cast<int16_t>(x);
  Y = static_cast<int16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

void TBix_GameBtn::MouseDown() {
  if (!Enabled) return;
  if (Kind == 0) {
    if (OnClick) OnClick(Tag);
    return;
  }
  Face = 1;
  PressTime = CurrentTimeMs;
  Pressed = 1;
}

void TBix_GameBtn::Update(Tqe_MenuHandler* manager) {
  if (!Visible) return;
  Hovered = 0;
  if (BixMouseIn(manager, X, Y, Width, Height)) {
    manager->SetHoverObject(this);
    Hovered = 1;
  }
  Draw();
  if (Hovered && HintEnabled && manager && !manager->HoverIsWidget && manager->Hover == this && OnHint) OnHint(Tag);
}

void TBix_GameBtn::Draw() {
  const uint32_t now = CurrentTimeMs;
  if (Pressed && (Kind == 1 || Kind == 2)) {
    if (now - PressTime > 250) {
      Pressed = 0;
      Face = Kind == 1 ? 0 : (Hovered ? 0 : 1);
      if (OnClick) OnClick(Tag);
    }
  } else if (!Pressed) {
    Face = 0;
    if (Kind == 2 && Enabled) Face = Hovered ? 0 : 1;
  }
  if (!Picture || !ScenePicture().Loaded() || Faces.empty()) return;
  const plat::Rect& cell = Faces[Face < Faces.size() ? Face : 0];
  ScenePicture().DrawPartFrom(X, Y, *Picture, cell, true);
}

// ---- TBix_MsgForm

TBix_MsgForm::TBix_MsgForm() = default;
TBix_MsgForm::~TBix_MsgForm() = default;

void TBix_MsgForm::CreateResultButtons(std::unique_ptr<TBix_Num>& countdown, const std::function<void()>& again,
                                       const std::function<void()>& over) {
  BixArchive mrg(nullptr);
  FirstButton = MakeButton(mrg.get(), "Btn_Again", X + 100, Y + 225, 70, 34, 2, again);
  SecondButton = MakeButton(mrg.get(), "Btn_Over", X + 200, Y + 225, 70, 34, 2, over);
  if (!countdown) {
    countdown = std::make_unique<TBix_Num>(0, mrg.get());
    countdown->SetRect(X + 185, Y + 135, 55, 55);
    countdown->OnTimeout = over;
  }
}

std::unique_ptr<TB_SGameBtn> TBix_MsgForm::MakeButton(Tqe_MrgFile* archive, const std::string& entry, int x, int y,
                                                      int w, int h, int kind, std::function<void()> click) {
  BixArchive mrg(archive);
  auto b = std::make_unique<TB_SGameBtn>(mrg.get(), entry);
  b->SetBounds(x, y, w, h);
  b->Kind = static_cast<uint8_t>(kind);
  b->OnClick = std::move(click);
  return b;
}

void TBix_MsgForm::SetRect(int x, int y, int width, int height) {
  X = static_cast<uint16_t>(x);
  Y = static_cast<uint16_t>(y);
  Width = static_cast<int16_t>(width);
  Height = static_cast<int16_t>(height);
}

void TBix_MsgForm::AddLine(const std::string& text, const std::string& amountText, int mode) {
  TBix_StrList line;
  line.Text = text;
  const int n = static_cast<int>(Lines.size());
  if (mode == 1 || mode == 2) {
    line.X = mode == 1 ? X + 75 : 0;
    line.Y = mode == 1 ? Y + 31 + 26 * n : 30 + 25 * n;
    line.Width = 8 * static_cast<int>(text.size()) + 8;
    line.Height = 22;
  }
  Lines.push_back(line);
  TBix_StrList amount;
  amount.Text = amountText;
  SecondTexts.push_back(amount);
}

void TBix_MsgForm::ClearLines() {
  Lines.clear();
  SecondTexts.clear();
}

void TBix_MsgForm::Draw() { BixDrawWhole(X, Y, Picture.get()); }

void TBix_MsgForm::Update(Tqe_MenuHandler* manager) {
  if (!Shown) return;
  Draw();
  if (!manager) return;
  if (FirstButton) FirstButton->Update(*manager);
  if (SecondButton) SecondButton->Update(*manager);
}

bool TBix_MsgForm::Owns(const void* hover) const {
  return hover && (hover == FirstButton.get() || hover == SecondButton.get());
}

bool TBix_MsgForm::MouseDown(int, int x, int y) {
  const void* hover = BixHoverTarget();
  if (!Shown || !Owns(hover)) return false;
  static_cast<TB_SGameBtn*>(const_cast<void*>(hover))->MouseDown(x, y);
  return true;
}

// ---- TBix_ScoreForm

namespace {
const char* const kChessMjFans[7] = {"将帅同国 2台", "清 一 色 1台", "五卒连锁 5台", "五兵连锁 5台",
                                      "海底捞月 1台", "天    胡 2台", "自    摸 1台"};
}

TBix_ScoreForm::TBix_ScoreForm() {
  BixArchive mrg(nullptr);
  Picture = BixPicture(*mrg, "F_back2");
  WinMark = BixPicture(*mrg, "Btn_fu");
  DealtInMark = BixPicture(*mrg, "Btn_gun");
  DrawMark = BixPicture(*mrg, "Str_draw");
}

TBix_ScoreForm::~TBix_ScoreForm() {
  if (qe_BixScoreForm == this) qe_BixScoreForm = nullptr;
}

void TBix_ScoreForm::CreateButtons() {
  CreateResultButtons(Countdown, [this] { Again(); }, [this] { Over(); });
}

void TBix_ScoreForm::Show(int kind, int tai, uint8_t fanBits) {
  Shown = 1;
  Kind = static_cast<uint8_t>(kind);
  if (Countdown) Countdown->Start(15);
  if (kind == 3) return;
  FanLines.assign(7, TBix_StrList{});
  int k = 0;
  for (int b = 0; b < 7; ++b) {
    if (!(fanBits & (1u << b))) continue;
    TBix_StrList& e = FanLines[static_cast<size_t>(k)];
    e.Text = kChessMjFans[b];
    e.Width = 300;
    e.Height = 26;
    e.X = k < 3 ? 10 : 160;
    e.Y = k < 3 ? 89 + 26 * k : 89 + 26 * k - 78;
    ++k;
  }
  const int64_t amount = int64_t{tai} * ChipsPerTai + BaseChips;
  TotalText = "总计:" + std::to_string(tai) + "台" + " " + std::to_string(amount) + "两";
  TotalX = 10;
  TotalY = 193;
  TotalWidth = 300;
  TotalHeight = 26;
}

void TBix_ScoreForm::Draw() {
  BixDrawWhole(X, Y, Picture.get());
  if (Kind == 1 || Kind == 2) BixDrawWhole(X + 10, Y + 26, WinMark.get());
  if (Kind == 2) BixDrawWhole(X + 10, Y + 52, DealtInMark.get());
  if (Kind == 3) BixDrawWhole(X + 10, Y + 52, DrawMark.get());
  if (Kind != 1 && Kind != 2) return;
  for (const TBix_StrList& l : Lines) BixText(l.X, l.Y - 5, l.Text, l.Height, 2 * l.Width, 0xFFFF, true);
  for (const TBix_StrList& e : FanLines) BixText(X + e.X, Y + e.Y, e.Text, 26, 300, 0x07FF, false);
  BixText(X + 10, Y + 193, TotalText, 36, 300, 0xF800, true);
}

void TBix_ScoreForm::Update(Tqe_MenuHandler* manager) {
  if (!Shown) return;
  TBix_MsgForm::Update(manager);
  if (Countdown) Countdown->Update(manager);
}

void TBix_ScoreForm::Tick() {
  if (Shown && Countdown) Countdown->Tick();
}

void TBix_ScoreForm::Again() {
  SendTable98(186, TableNumber, 2);
  Shown = 0;
  if (Countdown) Countdown->Stop();
  if (OnAgain) OnAgain();
}

// The window is not freed here (its button or countdown is still running it): the table's destructor frees
// it when the scene drops the table.
void TBix_ScoreForm::Over() {
  SendTable98(186, TableNumber, 1);
  LeaveTable();
  Shown = 0;
  if (Countdown) Countdown->Stop();
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

// ---- TBix_PScoreForm

TBix_PScoreForm::TBix_PScoreForm() {
  BixArchive mrg(nullptr);
  Picture = BixPicture(*mrg, "F_desk");
  DoubleMark = BixPicture(*mrg, "F_X2");
}

TBix_PScoreForm::~TBix_PScoreForm() {
  if (qe_BixPScoreForm == this) qe_BixPScoreForm = nullptr;
}

void TBix_PScoreForm::CreateButtons() {
  CreateResultButtons(Countdown, [this] { Again(); }, [this] { Over(); });
  // Every row of this window holds a name, a loser's cards left with his doubling marks, or an amount; only
  // the top of its middle, between the winner's lines and his gain, is free for the countdown.
  if (Countdown) Countdown->SetRect(X + 160, Y + 10, 55, 55);
}

void TBix_PScoreForm::Show(std::string_view body) {
  Shown = 1;
  if (Countdown) Countdown->Start(15);
  Lines.assign(8, TBix_StrList{});
  SecondTexts.assign(4, TBix_StrList{});
  Doublings = {};
  if (body.size() < 8) return;
  const Tqe_Player* winner = BixPlayer(TMsgBody(body, 0).U32());
  if (!winner) return;
  Lines[0].Text = winner->GetName();
  Lines[0].Colour = 0x07FF;
  Lines[1].Text = "获胜";
  Lines[1].Colour = 0xF800;
  SecondTexts[0].Text = BixPadLeft("+" + std::to_string(TMsgBody(body, 4).U32()), 12);
  for (size_t i = 1, at = 8; i <= 3 && at + 10 <= body.size(); ++i, at += 10) {
    const Tqe_Player* loser = BixPlayer(TMsgBody(body, at).U32());
    if (!loser) break;
    const uint8_t left = TMsgBody(body, at + 4).U8();
    uint8_t multiplier = TMsgBody(body, at + 5).U8();
    Lines[2 * i].Text = loser->GetName();
    Lines[2 * i].Colour = 0x07FF;
    Lines[2 * i + 1].Text = "剩余" + std::to_string(left) + "张";
    Lines[2 * i + 1].Colour = 0xF800;
    SecondTexts[i].Text = BixPadLeft("-" + std::to_string(TMsgBody(body, at + 6).U32()), 12);
    int32_t halvings = 0;
    while (multiplier > 1) {
      multiplier /= 2;
      ++halvings;
    }
    Doublings[i - 1] = halvings;
  }
}

void TBix_PScoreForm::Draw() {
  BixDrawWhole(X, Y, Picture.get());
  for (size_t i = 0; i < Lines.size() && i < 8; ++i)
    BixText(X + 10, Y + 10 + 27 * static_cast<int>(i), Lines[i].Text, 48, 160, Lines[i].Colour, true);
  for (size_t i = 0; i < SecondTexts.size() && i < 4; ++i)
    BixText(X + 210, Y + 37 + 54 * static_cast<int>(i), SecondTexts[i].Text, 48, 160, 0xF800, true);
  for (int i = 1; i <= 3; ++i)
    for (int k = 1; k <= Doublings[static_cast<size_t>(i - 1)]; ++k)
      BixDrawWhole(X + 94 + 26 * k, Y + 37 + 54 * i, DoubleMark.get());
}

void TBix_PScoreForm::Update(Tqe_MenuHandler* manager) {
  if (!Shown) return;
  TBix_MsgForm::Update(manager);
  if (Countdown) Countdown->Update(manager);
}

void TBix_PScoreForm::Tick() {
  if (Shown && Countdown) Countdown->Tick();
}

void TBix_PScoreForm::Again() {
  SendTable98(191, TableNumber, 2);
  Shown = 0;
  if (Countdown) Countdown->Stop();
}

void TBix_PScoreForm::Over() {
  SendTable98(191, TableNumber, 1);
  LeaveTable();
  Shown = 0;
  if (Countdown) Countdown->Stop();
  if (qe_SceneCtrl) qe_SceneCtrl->LeaveMiniGame();
}

// ---- TBix_Feeling

const char* TBix_Feeling::Phrase(int feeling) {
  static const char* const kPhrases[8] = {"好冷", "动作好慢", "神啊！救救我", "哈哈  舍我其谁",
                                          "牌是你养的喔", "拿去买药", "山水有相逢啦", "骗吃骗吃"};
  return feeling >= 1 && feeling <= 8 ? kPhrases[feeling - 1] : "";
}

TBix_Feeling::TBix_Feeling(int layout, Tqe_MrgFile* archive) : Layout(static_cast<uint8_t>(layout)) {
  BixArchive mrg(archive);
  if (layout == 1) {
    SeatCount = 4;
    BubbleDuration = 3000;
    BubblePositions = {{418, 287}, {566, 231}, {495, 110}, {347, 130}};
    const bool simplified = IsSimplifiedMode(false);
    static constexpr int kFrames[4] = {20, 30, 20, 20};
    for (int seat = 1; seat <= SeatCount; ++seat) {
      BubbleFrames.push_back(BixPicture(*mrg, "F_Tk" + std::to_string(seat)));
      for (int f = 1; f <= kFeelings; ++f) {
        std::string entry;
        int columns = 1;
        uint8_t mode = 3;
        if (f <= 4) {
          entry = "A_feeling" + std::to_string(f);
          columns = kFrames[f - 1];
          mode = 2;
        } else if (f <= 8) {
          entry = "Str_felling" + std::to_string(f - 4) + (simplified ? "s" : "");
        } else {
          entry = "A_pass";
        }
        auto ani = std::make_unique<TBix_Ani>(*mrg, entry, columns, 1);
        ani->Mode = mode;
        Animations.push_back(std::move(ani));
      }
    }
  }
  Panel = BixPicture(*mrg, "F_feeling");
}

TBix_Feeling::~TBix_Feeling() {
  if (qe_BixFeeling == this) qe_BixFeeling = nullptr;
}

void TBix_Feeling::Place(int x, int y) {
  PanelX = x;
  PanelY = y;
  BixArchive mrg(nullptr);
  for (int i = 1; i <= 8; ++i) {
    const plat::Rect face{0, 20 * (i - 1), 20, 20 * i};
    auto b = std::make_unique<TBix_GameBtn>(mrg.get(), true, face, "Btn_feeling");
    b->SetRect(x + 3 + 25 * ((i - 1) % 4), y + 4 + 25 * ((i - 1) / 4), 20, 20);
    b->Kind = 2;
    b->Tag = static_cast<uint32_t>(i);
    b->OnClick = [this](uint32_t tag) { Click(tag); };
    b->HintEnabled = 1;
    b->OnHint = [this](uint32_t tag) { DrawHint(tag); };
    Buttons[static_cast<size_t>(i - 1)] = std::move(b);
  }
}

void TBix_Feeling::Click(uint32_t tag) {
  if (OnFeeling) OnFeeling(static_cast<int>(tag));
}

TBix_Ani* TBix_Feeling::Animation(int seat, int feeling) const {
  if (seat < 1 || seat > SeatCount || feeling < 1 || feeling > kFeelings) return nullptr;
  const size_t i = static_cast<size_t>((seat - 1) * kFeelings + feeling - 1);
  return i < Animations.size() ? Animations[i].get() : nullptr;
}

void TBix_Feeling::Show(int seat, int feeling) {
  TBix_Ani* ani = Animation(seat, feeling);
  if (!ani) return;
  LastSeat = static_cast<uint8_t>(seat - 1);
  LastFeeling = static_cast<uint8_t>(feeling);
  ShowTime = CurrentTimeMs;
  const auto [bx, by] = BubblePositions[static_cast<size_t>(seat - 1)];
  BubbleX = bx;
  BubbleY = by;
  static constexpr int kDx[4] = {8, 2, 2, 8}, kDy[4] = {0, 0, 10, 10};
  const int dx = kDx[(seat - 1) % 4], dy = kDy[(seat - 1) % 4];
  if (feeling <= 2) ani->Start(bx + 4 + dx, by + 10 + dy, 100, 0);
  else if (feeling <= 4) ani->Start(bx + 52 + dx, by + 5 + dy, 100, 0);
  else if (feeling <= 8) ani->Start(bx + 11 + dx, by + 13 + dy, 100, 3000);
  else ani->Start(bx + 27 + dx, by - 13 + dy, 100, 1000);
}

void TBix_Feeling::Update(Tqe_MenuHandler* manager) {
  BixDrawWhole(PanelX, PanelY, Panel.get());
  for (auto& b : Buttons)
    if (b) b->Update(manager);
  for (int seat = 1; seat <= SeatCount; ++seat) {
    for (int f = 1; f <= kFeelings; ++f) {
      TBix_Ani* ani = Animation(seat, f);
      if (!ani || !ani->Running) continue;
      const auto [bx, by] = BubblePositions[static_cast<size_t>(seat - 1)];
      BixDrawWhole(bx, by, BubbleFrames[static_cast<size_t>(seat - 1)].get());
      ani->Update();
    }
  }
}

void TBix_Feeling::DrawHint(uint32_t tag) {
  if (tag < 1 || tag > 8 || !Buttons[tag - 1]) return;
  const std::string text = Layout == 1 ? Phrase(static_cast<int>(tag)) : "";
  const TBix_GameBtn& b = *Buttons[tag - 1];
  const int w = 8 * static_cast<int>(text.size()) + 4;
  BixHintBox(b.X - (w - b.Width) / 2, b.Y - 20, text);
}

bool TBix_Feeling::MouseDown(int, int, int) {
  const void* hover = BixHoverTarget();
  if (!hover) return false;
  for (auto& b : Buttons) {
    if (b && hover == b.get()) {
      b->MouseDown();
      return true;
    }
  }
  return false;
}

void ResetBixKit() {
  delete qe_BixConfirmForm;
  qe_BixConfirmForm = nullptr;
  delete qe_BixScoreForm;
  qe_BixScoreForm = nullptr;
  delete qe_BixPScoreForm;
  qe_BixPScoreForm = nullptr;
  delete qe_BixFeeling;
  qe_BixFeeling = nullptr;
}

std::pair<int, int> BixSeatMarkPlace(int seatX, int seatY) { return {seatX + 15, seatY + 36}; }
