#include "features/lottery/qe_lottery_exchange.h"

#include <algorithm>

#include "core/qe_notice.h"
#include "features/lottery/qe_lottery_prize.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TSov_Lotto2* qe_Lotto2 = nullptr;

namespace {

struct TOption {
  uint16_t Code;
  int Suffix;  // 0: the fixed suffix; 1..4: "X" + that count
  const char* Fixed;
};
const char* const kRankNames[4] = {"头奖", "二奖", "三奖", "四奖,普奖"};
const std::vector<TOption> kOptions[4] = {
    {{58513, 0, "X2"}, {31081, 1, ""}, {37158, 1, ""}},
    {{37151, 0, "X10"}, {31081, 2, ""}, {37158, 2, ""}},
    {{28205, 0, "X10"}, {31081, 3, ""}, {37158, 3, ""}},
    {{31081, 4, ""}, {37158, 4, ""}},
};
constexpr size_t kFirstFlag[4] = {0, 3, 6, 9};
constexpr int kRowX[4] = {18, 218, 418, 418}, kRowY[4] = {80, 80, 80, 250};
// The scroll controls of each list: row limit, button and thumb places, thumb top limits.
constexpr int kExRowLimit[4] = {14, 14, 6, 6};
constexpr int kExUpPoint[4][2] = {{164, 60}, {364, 60}, {564, 60}, {564, 230}};
constexpr int kExDownPoint[4][2] = {{164, 368}, {364, 368}, {564, 198}, {564, 368}};
constexpr int kExThumbX[4] = {165, 365, 565, 565};
constexpr int kExThumbMin[4] = {78, 78, 78, 248}, kExThumbMax[4] = {350, 350, 180, 350};

std::string TrimText(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string ItemName(uint16_t code) {
  if (ItemIndexOfCode(code) == 0) return {};
  return ItemRecordOfCode(code).Name;
}

void ExchangeText(int x, int y, const std::string& s, uint16_t back, uint16_t colour, int lineHeight, int wrap, int font = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, font, x, y, back == 0, s, lineHeight, wrap, back, colour, 0);
}

// Takes the modal state only while nobody holds it: a shared dialog opened above keeps it.
void KeepModal(Tqe_GrBasic* window) {
  if (qe_MenuHandler && !qe_MenuHandler->ModalWindow) qe_MenuHandler->SetModal(true, window);
}

}  // namespace

TSov_Lotto2::TSov_Lotto2() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("ash005");
  auto* close = PlacePictured(new Tqe_Button(this), 565, 5, 16, 16, "cls002");
  close->OnClick = [] { Close(); };
  auto* ok = PlacePictured(new Tqe_Button(this), 506, 24, 48, 20, IsSimplifiedMode(false) ? "log011s" : "log011");
  ok->OnClick = [this] { ConfirmClick(); };
  for (size_t l = 0; l < 4; ++l) {
    PlacePictured(new Tqe_Button(this), kExUpPoint[l][0], kExUpPoint[l][1], 12, 12, "scr007")->OnClick = [this, l] { ScrollUp(l); };
    PlacePictured(new Tqe_Button(this), kExDownPoint[l][0], kExDownPoint[l][1], 12, 12, "scr008")->OnClick = [this, l] { ScrollDown(l); };
    auto* thumb = PlacePictured(new Tqe_ScrollButton(this), kExThumbX[l], kExThumbMin[l], 10, 10, "scr005");
    thumb->Axis = 1;
    thumb->SetMinPos(kExThumbMin[l]);
    thumb->SetMaxPos(kExThumbMax[l]);
    thumb->OnMove = [this, l] { ThumbMoved(l); };
    thumb->OnRelease = [this, l] { PlaceThumb(l); };
    Thumbs[l] = thumb;
  }
  Track = UiPictures().IndexOfPicture("scr004");
  Visible = 0;
  Enabled = 1;
}

TSov_Lotto2::~TSov_Lotto2() {
  if (qe_Lotto2 == this) qe_Lotto2 = nullptr;
}

void TSov_Lotto2::OpenAndFill() {
  if (!qe_Lotto2) {
    qe_Lotto2 = new TSov_Lotto2();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_Lotto2);
  }
  qe_Lotto2->Fill();
}

void TSov_Lotto2::Fill() {
  for (size_t l = 0; l < 4; ++l) {
    OptionTexts[l].clear();
    for (const TOption& o : kOptions[l])
      OptionTexts[l].push_back(ItemName(o.Code) + (o.Suffix ? "X" + std::to_string(LottoExchangeCounts[static_cast<size_t>(o.Suffix - 1)]) : o.Fixed));
  }
  ShowModalWindow(this);
}

void TSov_Lotto2::Close() { DropGlobalWindowLater(qe_Lotto2); }

bool TSov_Lotto2::OptionAt(int x, int y, size_t& list, size_t& option) const {
  for (size_t l = 0; l < 4; ++l)
    for (size_t r = 0; r < VisibleRows(l); ++r) {
      const int left = Left + kRowX[l], top = Top + kRowY[l] + 21 * static_cast<int>(r);
      if (x >= left && x < left + 132 && y >= top && y < top + 16) {
        list = l;
        option = r + static_cast<size_t>(ScrollOffset[l]);
        return true;
      }
    }
  return false;
}

void TSov_Lotto2::Toggle(size_t l, size_t i) {
  bool& flag = Selected[kFirstFlag[l] + i];
  if (flag) {
    flag = false;
    return;
  }
  size_t held = 0;
  for (size_t j = 0; j < kOptions[l].size(); ++j) held += Selected[kFirstFlag[l] + j];
  if (held >= 1) return GameNotice(std::string(kRankNames[l]) + ":选项上限已满", 0);
  flag = true;
}

size_t TSov_Lotto2::VisibleRows(size_t l) const {
  const size_t n = OptionTexts[l].size(), first = static_cast<size_t>(std::max(ScrollOffset[l], 0));
  return first >= n ? 0 : std::min(n - first, static_cast<size_t>(kExRowLimit[l]));
}

void TSov_Lotto2::ScrollUp(size_t l) {
  if (ScrollOffset[l] < 1) return;
  --ScrollOffset[l];
  PlaceThumb(l);
}

void TSov_Lotto2::ScrollDown(size_t l) {
  if (ScrollOffset[l] >= static_cast<int>(OptionTexts[l].size()) - kExRowLimit[l]) return;
  ++ScrollOffset[l];
  PlaceThumb(l);
}

void TSov_Lotto2::ThumbMoved(size_t l) {
  const int n = static_cast<int>(OptionTexts[l].size()), r = kExRowLimit[l];
  if (n > r && Thumbs[l]) ScrollOffset[l] = (n - r) * (Thumbs[l]->Top - kExThumbMin[l]) / (kExThumbMax[l] - kExThumbMin[l]);
}

void TSov_Lotto2::PlaceThumb(size_t l) {
  const int n = static_cast<int>(OptionTexts[l].size()), r = kExRowLimit[l];
  if (Thumbs[l]) Thumbs[l]->Top = n <= r ? kExThumbMin[l] : kExThumbMin[l] + (kExThumbMax[l] - kExThumbMin[l]) * ScrollOffset[l] / (n - r);
}

void TSov_Lotto2::MouseDown(uint8_t, int x, int y) {
  size_t l = 0, i = 0;
  if (OptionAt(x, y, l, i)) Toggle(l, i);
}

void TSov_Lotto2::ConfirmClick() {
  size_t picked = 0;
  for (bool f : Selected) picked += f;
  if (picked != 4) return GameNotice("尚未完成,各组选项", 0);
  // The claim names the prize window's period and option; without a period there is nothing to claim.
  const int index = qe_NumGiftForm ? qe_NumGiftForm->PeriodIndex() : -1;
  const std::string text = index >= 0 ? qe_NumGiftForm->PeriodBox->GetItem(index) : std::string();
  if (text.empty() || text.size() > 5 || !IsAllDigits(text)) return GameNotice("请选择期数", 0);
  const int period = std::stoi(text);
  std::string m{static_cast<char>(0xA2), 0x1C, static_cast<char>(period & 0xFF), static_cast<char>((period >> 8) & 0xFF),
                static_cast<char>(qe_NumGiftForm->ClaimOption)};
  for (size_t l = 0; l < 4; ++l)
    for (size_t j = 0; j < kOptions[l].size(); ++j)
      if (Selected[kFirstFlag[l] + j]) m.push_back(static_cast<char>(j + 1));
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
  Close();
}

void TSov_Lotto2::Paint() {
  UiDrawPicturePart(Picture, Left, Top, {0, 0, Width - 200, Height}, false);
  UiDrawPicturePart(Picture, Left + 400, Top, {300, 0, 550, Height}, false);
  UiDrawPicture(Track, Left + 165, Top + 85, true);
  UiDrawPicture(Track, Left + 365, Top + 85, true);
  UiDrawPicturePart(Track, Left + 565, Top + 85, {0, 0, 10, 120}, true);
  UiDrawPicturePart(Track, Left + 565, Top + 255, {0, 0, 10, 120}, true);
  ExchangeText(Left + 230, Top + 12, "乐透兑换选单", 0, 0xFC00, 30, 250, 1);
  const int hx[4] = {166, 366, 566, 566}, hy[4] = {114, 114, 114, 284};
  for (size_t l = 0; l < 3; ++l) ExchangeText(hx[l], hy[l], std::string(kRankNames[l]) + " (3选1)", 0, 0x001F, 12, 200);
  ExchangeText(hx[3], hy[3], "四奖 (2选1)", 0, 0x001F, 12, 200);
  KeepModal(this);
}

void TSov_Lotto2::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  std::string hint;
  size_t hl = 9, hi = 0;
  const bool over = OptionAt(manager.MouseX, manager.MouseY, hl, hi);
  for (size_t l = 0; l < 4; ++l)
    for (size_t r = 0; r < VisibleRows(l); ++r) {
      const size_t i = r + static_cast<size_t>(ScrollOffset[l]);
      const int x = Left + kRowX[l], y = Top + kRowY[l] + 21 * static_cast<int>(r);
      const std::string t = TrimText(OptionTexts[l][i]);
      if (over && hl == l && hi == i) {
        ExchangeText(x, y, t, 0xF800, 0xFFE0, 20, 192);
        hint = t;
      } else if (Selected[kFirstFlag[l] + i]) {
        ExchangeText(x, y, t, 0x07E0, 0x001F, 20, 192);
      } else {
        ExchangeText(x, y, t, 0, 0x0841, 20, 192);
      }
    }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  if (!hint.empty()) ExchangeText(manager.MouseX + 10, manager.MouseY - 6, hint, 0xFFE0, 0x0841, 20, 192);
}
