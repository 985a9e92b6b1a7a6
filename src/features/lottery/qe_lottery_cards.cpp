#include "features/lottery/qe_lottery_cards.h"

#include <algorithm>
#include <iterator>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/lottery/qe_lottery.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_addbutton.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TB_ChangeGiftForm* qe_ChangeGiftForm = nullptr;
TB_ChooseWordForm* qe_ChooseWordForm = nullptr;
TB_ChangeWordForm* qe_ChangeWordForm = nullptr;

namespace {

// Words 1..14 are the characters of the verse "桃李春风一杯酒，江湖夜雨十年灯" in its order; 15..22 the
// special words.
const char* const kWords[kLottoWords + 1] = {"",   "桃", "李", "春", "风", "一", "杯", "酒", "江", "湖", "夜", "雨",
                                             "十", "年", "灯", "刀", "剑", "爪", "枪", "鞭", "杖", "隐", "千"};
const char* const kGiftNames[kLottoGifts] = {
    "《易筋洗髓丹》", "《脱胎换骨丹》", "《负重袋》",   "《黄金工具组》", "《头极明符x5》",
    "《腊八粥x3》",   "《生生造化丹x3》", "《典藏百宝卷》", "《大狂暴丹x3》", "《九门诀x5》",
    "《乾坤诀x5》",   "《游龙刀》",     "《游龙剑》",   "《游龙爪》",     "《游龙枪》",
    "《游龙鞭》",     "《游龙杖》",     "《隐身丹》",   "《千里定位仪》"};
const char* const kGiftHints[kLottoGifts] = {
    "收集乐透字14种各一个加不限顺序、种类(可重复)六个字",
    "收集乐透字14种各一个",
    "收集「杯」「酒」「年」「灯」各一个",
    "收集「杯」「酒」「年」「灯」各一个",
    "收集「桃李春风一杯酒」各一个",
    "收集「江湖夜雨十年灯」各一个",
    "收集六个「风」字，或三个「风」字加不限种类(可重复)三个字",
    "收集连续五个字，如「桃李春风一」或「十年灯桃李」",
    "收集连续五个字，如「桃李春风一」或「十年灯桃李」",
    "收集不同的四个字，如「李杯夜灯」",
    "收集不限顺序、种类(可重复)四个字",
    "收集一个「刀」字", "收集一个「剑」字", "收集一个「爪」字", "收集一个「枪」字",
    "收集一个「鞭」字", "收集一个「杖」字", "收集一个「隐」字", "收集一个「千」字"};
constexpr uint8_t kGiftCodes[kLottoGifts] = {0x01, 0x02, 0x03, 0x0A, 0x04, 0x05, 0x06, 0x07, 0x18, 0x08,
                                             0x09, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
const char* const kTools[6] = {"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};

bool AllOf(const TWordCounts& a, std::initializer_list<int> words) {
  return std::all_of(words.begin(), words.end(), [&](int w) { return a[static_cast<size_t>(w)] >= 1; });
}
int SumOf(const TWordCounts& a, int from, int to, int except = 0) {
  int s = 0;
  for (int w = from; w <= to; ++w)
    if (w != except) s += a[static_cast<size_t>(w)];
  return s;
}

// The first run of five consecutive words of 1..14 (circular) with a ball each: its first word, 0 for none.
int FiveRun(const TWordCounts& a) {
  int run = 0;
  for (int w = 1; w <= 14; ++w) {
    run = a[static_cast<size_t>(w)] >= 1 ? run + 1 : 0;
    if (run == 5) return w - 4;
  }
  if (run == 0) return 0;
  const int start = 15 - run;
  for (int w = 1; w <= 4 && run < 5; ++w) {
    if (a[static_cast<size_t>(w)] == 0) return 0;
    ++run;
  }
  return run == 5 ? start : 0;
}

// Takes `need` balls in word order from words from..to (except one word), one entry per word used.
void TakeInOrder(TWordCounts& left, int need, int from, int to, std::vector<TWordEntry>& out, int except = 0) {
  for (int w = from; w <= to && need > 0; ++w) {
    if (w == except) continue;
    const int take = std::min<int>(need, left[static_cast<size_t>(w)]);
    if (take <= 0) continue;
    out.emplace_back(static_cast<uint8_t>(w), static_cast<uint16_t>(take));
    left[static_cast<size_t>(w)] = static_cast<uint16_t>(left[static_cast<size_t>(w)] - take);
    need -= take;
  }
}

void OneEach(TWordCounts& left, std::initializer_list<int> words, std::vector<TWordEntry>& out) {
  for (int w : words) {
    out.emplace_back(static_cast<uint8_t>(w), 1);
    --left[static_cast<size_t>(w)];
  }
}

void CardNotice(const std::string& text) { GameNotice(text, 0); }

std::string ManName(int32_t id) {
  if (!qe_Mans) return {};
  const int32_t slot = qe_Mans->IndexOfId(id);
  Tqe_Man* man = slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
  return man ? man->GetName() : std::string();
}
bool OnMap(int32_t id) { return qe_Mans && qe_Mans->IndexOfId(id) >= 0 && qe_Mans->GetMan(qe_Mans->IndexOfId(id)); }

void CardText(int x, int y, const std::string& s, uint16_t back, uint16_t colour, int lineHeight, int wrap) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, 0, x, y, back == 0, s, lineHeight, wrap, back, colour, 0);
}

Tqe_Label* CardLabel(Tqe_GrBasic* parent, int x, int y, int w, const std::string& text, uint16_t colour, bool clicks = false) {
  Tqe_Label* l = clicks ? new TB_Label(parent) : new Tqe_Label(parent);
  l->SetBounds(x, y, w, 20);
  l->SetCaption(text);
  l->FontColor = colour;
  l->BackColor = 0;
  l->Visible = l->Enabled = 1;
  return l;
}

}  // namespace

std::string LottoWord(int w) { return w >= 1 && w <= 22 ? kWords[w] : std::string(); }
std::string LottoGiftName(int g) { return g >= 0 && g < 19 ? kGiftNames[g] : std::string(); }
std::string LottoGiftHint(int g) { return g >= 0 && g < 19 ? kGiftHints[g] : std::string(); }
uint8_t GiftCode(int gift, int tool) {
  if (gift < 0 || gift >= 19) return 0;
  return static_cast<uint8_t>(kGiftCodes[gift] + (gift == 3 ? tool : 0));
}

bool GiftRuleHolds(int g, const TWordCounts& a) {
  switch (g) {
    case 0: return SumOf(a, 1, 14) >= 14 + 6 && AllOf(a, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    case 1: return AllOf(a, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    case 2:
    case 3: return AllOf(a, {6, 7, 13, 14});
    case 4: return AllOf(a, {1, 2, 3, 4, 5, 6, 7});
    case 5: return AllOf(a, {8, 9, 10, 11, 12, 13, 14});
    case 6: return a[4] >= 6 || (a[4] >= 3 && SumOf(a, 1, 14, 4) >= 3);
    case 7:
    case 8: return FiveRun(a) != 0;
    case 9: {
      int words = 0;
      for (int w = 1; w <= 14; ++w) words += a[static_cast<size_t>(w)] >= 1;
      return words >= 4;
    }
    case 10: return SumOf(a, 1, 14) >= 4;
    default: return g >= 11 && g <= 18 && a[static_cast<size_t>(g + 4)] >= 1;
  }
}

std::vector<TWordEntry> GiftConsumption(int g, const TWordCounts& a) {
  std::vector<TWordEntry> out;
  if (!GiftRuleHolds(g, a)) return out;
  TWordCounts left = a;
  switch (g) {
    case 0:
      OneEach(left, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, out);
      TakeInOrder(left, 6, 1, 14, out);
      break;
    case 1: OneEach(left, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, out); break;
    case 2:
    case 3: OneEach(left, {6, 7, 13, 14}, out); break;
    case 4: OneEach(left, {1, 2, 3, 4, 5, 6, 7}, out); break;
    case 5: OneEach(left, {8, 9, 10, 11, 12, 13, 14}, out); break;
    case 6:
      if (a[4] >= 6) {
        out.emplace_back(4, 6);
      } else {
        out.emplace_back(4, a[4]);
        TakeInOrder(left, 6 - a[4], 1, 14, out, 4);
      }
      break;
    case 7:
    case 8: {
      const int start = FiveRun(a);
      for (int i = 0; i < 5; ++i) out.emplace_back(static_cast<uint8_t>((start - 1 + i) % 14 + 1), 1);
      break;
    }
    case 9:
      for (int w = 1; w <= 14 && out.size() < 4; ++w)
        if (a[static_cast<size_t>(w)] >= 1) out.emplace_back(static_cast<uint8_t>(w), 1);
      break;
    case 10: TakeInOrder(left, 4, 1, 14, out); break;
    default: out.emplace_back(static_cast<uint8_t>(g + 4), 1); break;
  }
  return out;
}

TWordCounts ReadWordEntries(std::string_view b) {
  TWordCounts counts{};
  // Whole entries only: an entry cut at the end is left out.
  for (TMsgBody in(b); in.Remaining() >= 3;) {
    const uint8_t w = in.U8();
    const uint16_t count = in.U16();
    if (w >= 1 && w <= 22) counts[w] = count;
  }
  return counts;
}

// ---------------------------------------------------------------------------------------------------------
// The gift window

TB_ChangeGiftForm::TB_ChangeGiftForm() {
  SetBounds(200, 50, 450, 468);
  Picture = UiPictures().IndexOfPicture("lottery1");
  CardLabel(this, 35, 63, 100, "乐透字种类", 0x07E0);
  CardLabel(this, 150, 63, 40, "数目", 0x07E0);
  CardLabel(this, 220, 63, 80, "球数分配", 0x07E0);
  auto* reset = PlacePictured(new Tqe_Button(this), 106, 392, 97, 30, "ctg005");
  reset->OnClick = [this] { ResetAllocation(); };
  auto* close = PlacePictured(new Tqe_Button(this), 410, 25, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { Hide(); };
  PlacePictured(new Tqe_Button(this), 210, 340, 18, 16, "lottery4")->OnClick = [this] { SetPage(Page - 1); };
  PlacePictured(new Tqe_Button(this), 276, 340, 18, 16, "lottery5")->OnClick = [this] { SetPage(Page + 1); };
  for (int w = 1; w <= 22; ++w) {
    const int y = 87 + 37 * ((w - 1) % 7);
    auto& row = Rows[static_cast<size_t>(w)];
    row.push_back(CardLabel(this, 65, y, 20, kWords[w], 0x001F, true));
    OwnedLabels[static_cast<size_t>(w)] = CardLabel(this, 155, y, 40, "0", 0x001F);
    AllocatedLabels[static_cast<size_t>(w)] = CardLabel(this, 245, y, 40, "0", 0x001F);
    row.push_back(OwnedLabels[static_cast<size_t>(w)]);
    row.push_back(AllocatedLabels[static_cast<size_t>(w)]);
    auto* plus = PlacePictured(new Tqe_AddButton(this), 296, y - 4, 11, 11, "lottery2");
    plus->Tag = w - 1;
    plus->OnTag = [this](int tag) { Allocate(tag + 1); };
    auto* minus = PlacePictured(new Tqe_AddButton(this), 296, y + 9, 11, 11, "lottery3");
    minus->Tag = w - 1;
    minus->OnTag = [this](int tag) { Deallocate(tag + 1); };
    row.push_back(plus);
    row.push_back(minus);
  }
  Visible = 0;
  Enabled = 1;
  SetPage(0);
}

TB_ChangeGiftForm::~TB_ChangeGiftForm() {
  if (qe_ChangeGiftForm == this) qe_ChangeGiftForm = nullptr;
}

void TB_ChangeGiftForm::EnsureCreated() {
  if (qe_ChangeGiftForm) return;
  qe_ChangeGiftForm = new TB_ChangeGiftForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ChangeGiftForm);
}

void TB_ChangeGiftForm::ShowCounts(int w) {
  OwnedLabels[static_cast<size_t>(w)]->SetCaption(std::to_string(Owned[static_cast<size_t>(w)]));
  AllocatedLabels[static_cast<size_t>(w)]->SetCaption(std::to_string(Allocated[static_cast<size_t>(w)]));
}

void TB_ChangeGiftForm::Feed(std::string_view entries) {
  Owned = ReadWordEntries(entries);
  Allocated = {};
  for (int w = 1; w <= 22; ++w) ShowCounts(w);
}

void TB_ChangeGiftForm::Show() {
  ShowModalWindow(this);
  SetPage(Page);
}

void TB_ChangeGiftForm::Hide() {
  if (!qe_MenuHandler) {
    Visible = 0;
    return;
  }
  qe_MenuHandler->SetModal(false, this);
  qe_MenuHandler->QueueHide(this);
}

void TB_ChangeGiftForm::SetPage(int p) {
  Page = std::clamp(p, 0, 3);
  for (int w = 1; w <= 22; ++w) {
    const bool shown = (w - 1) / 7 == Page;
    for (Tqe_GrBasic* part : Rows[static_cast<size_t>(w)]) part->Visible = shown ? 1 : 0;
  }
}

void TB_ChangeGiftForm::Allocate(int w) {
  if (w < 1 || w > 22 || Owned[static_cast<size_t>(w)] == 0) return;
  --Owned[static_cast<size_t>(w)];
  ++Allocated[static_cast<size_t>(w)];
  ShowCounts(w);
}

void TB_ChangeGiftForm::Deallocate(int w) {
  if (w < 1 || w > 22 || Allocated[static_cast<size_t>(w)] == 0) return;
  ++Owned[static_cast<size_t>(w)];
  --Allocated[static_cast<size_t>(w)];
  ShowCounts(w);
}

void TB_ChangeGiftForm::ResetAllocation() {
  for (int w = 1; w <= 22; ++w) {
    Owned[static_cast<size_t>(w)] = static_cast<uint16_t>(Owned[static_cast<size_t>(w)] + Allocated[static_cast<size_t>(w)]);
    Allocated[static_cast<size_t>(w)] = 0;
    ShowCounts(w);
  }
}

void TB_ChangeGiftForm::AddOwned(int w) {
  if (w < 1 || w > 22) return;
  ++Owned[static_cast<size_t>(w)];
  ShowCounts(w);
  CardNotice(std::string("储值成功，您得到一个「") + kWords[w] + "」");
}

void TB_ChangeGiftForm::RemoveOwned(int w) {
  if (w < 1 || w > 22 || Owned[static_cast<size_t>(w)] == 0) return;
  --Owned[static_cast<size_t>(w)];
  ShowCounts(w);
}

int TB_ChangeGiftForm::GiftAt(int x, int y) const {
  const int rx = x - Left - 305, ry = y - Top - 53;
  if (rx < 0 || rx >= 150 || ry < 0) return -1;
  const int j = ry / 20;
  return j < 19 ? j : -1;
}

void TB_ChangeGiftForm::ExchangeClick(int j) {
  if (j < 0 || j >= 19) return;
  if (!GiftRuleHolds(j, Allocated)) return CardNotice("兑换球数不足");
  if (j == 3) {
    // The golden tool is chosen first in the shared text input window, its drop-down holding the six tools.
    if (qe_VorTextInputForm) return;
    qe_VorTextInputForm = new TVor_TextInputForm(0);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorTextInputForm);
    qe_VorTextInputForm->Suggestions.assign(std::begin(kTools), std::end(kTools));
    if (qe_VorTextInputForm->Pop) qe_VorTextInputForm->Pop->SetItemCount(static_cast<int>(std::size(kTools)));
    qe_VorTextInputForm->AskText("黄金工具组", [](bool ok, const std::string* text) {
      if (qe_ChangeGiftForm) qe_ChangeGiftForm->OnToolChosen(ok, text ? *text : std::string());
    });
    return;
  }
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(j, std::string("确定要兑换") + kGiftNames[j], [j](bool yes, int) {
      if (yes && qe_ChangeGiftForm) qe_ChangeGiftForm->OnExchangeConfirmed(j);
    });
}

void TB_ChangeGiftForm::OnToolChosen(bool ok, const std::string& text) {
  if (!ok || !qe_OKCancelForm) return;
  const auto* tool = std::find_if(std::begin(kTools), std::end(kTools), [&](const char* name) { return text == name; });
  if (tool == std::end(kTools)) return;
  const int i = static_cast<int>(tool - std::begin(kTools));
  qe_OKCancelForm->Ask(100 + i, std::string("确定要兑换") + kTools[i], [i](bool yes, int) {
    if (yes && qe_ChangeGiftForm) qe_ChangeGiftForm->OnExchangeConfirmed(100 + i);
  });
}

void TB_ChangeGiftForm::OnExchangeConfirmed(int value) {
  const int gift = value >= 100 ? 3 : value, tool = value >= 100 ? value - 100 : 0;
  const std::vector<TWordEntry> balls = GiftConsumption(gift, Allocated);
  if (balls.empty()) return CardNotice("兑换球数不足");
  std::string body(1, static_cast<char>(GiftCode(gift, tool)));
  for (const auto& [w, n] : balls) {
    body += static_cast<char>(w);
    body += static_cast<char>(n & 0xFF);
    body += static_cast<char>(n >> 8);
    Allocated[w] = static_cast<uint16_t>(Allocated[w] - n);
    ShowCounts(w);
  }
  if (qe_MsgSender) qe_MsgSender->SendKindA202(body);
}

void TB_ChangeGiftForm::MouseDown(uint8_t, int x, int y) { ExchangeClick(GiftAt(x, y)); }

void TB_ChangeGiftForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  CardText(Left + 247, Top + 340, std::to_string(Page + 1), 0, 0xFFFF, 16, 20);
}

void TB_ChangeGiftForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  for (int j = 0; j < 19; ++j) CardText(Left + 305, Top + 53 + 20 * j, kGiftNames[j], 0, 0x07E0, 20, 150);
  const int hovered = GiftAt(manager.MouseX, manager.MouseY);
  if (hovered >= 0 && MouseInside(manager)) {
    CardText(Left + 305, Top + 53 + 20 * hovered, kGiftNames[hovered], 0xFFFF, 0x0540, 20, 150);
    CardText(manager.MouseX + 10, manager.MouseY - 20, kGiftHints[hovered], 0xFFE0, 0x0841, 16, 150);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The wild-ball word choice

TB_ChooseWordForm::TB_ChooseWordForm() {
  SetBounds(300, 170, 254, 240);
  Picture = UiPictures().IndexOfPicture("ash002");
  Words = new TB_ComboBox(this);
  Words->MoveBy(50, 70);
  for (int w = 1; w <= 21; ++w) Words->AddItem(kWords[w]);
  auto* label = CardLabel(this, 50, 25, 180, "《请选择所要的字》", 0x001F);
  label->SetBounds(50, 25, 180, 20);
  PlacePictured(new Tqe_Button(this), 50, 149, 48, 20, "yes001")->OnClick = [this] { OkClick(); };
  PlacePictured(new Tqe_Button(this), 150, 149, 48, 20, "yes002")->OnClick = [] { Close(); };
  Visible = 0;
  Enabled = 1;
}

TB_ChooseWordForm::~TB_ChooseWordForm() {
  if (qe_ChooseWordForm == this) qe_ChooseWordForm = nullptr;
}

void TB_ChooseWordForm::Open() {
  if (qe_ChooseWordForm) return;
  qe_ChooseWordForm = new TB_ChooseWordForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ChooseWordForm);
  ShowModalWindow(qe_ChooseWordForm);
}

void TB_ChooseWordForm::Close() { DropGlobalWindowLater(qe_ChooseWordForm); }

void TB_ChooseWordForm::OkClick() {
  const std::string text = Words->GetText();
  for (int w = 1; w <= 22; ++w) {
    if (text != kWords[w]) continue;
    if (qe_MsgSender) qe_MsgSender->SendKindA203(w);
    if (qe_ChangeGiftForm) qe_ChangeGiftForm->RemoveOwned(18);
    return Close();
  }
  CardNotice("请选择所要的字");
}

void TB_ChooseWordForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TB_ChooseWordForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// The word trade

namespace {
std::string WordLine(int w, uint16_t n) { return LottoWord(w) + "x " + std::to_string(n); }
}  // namespace

namespace {
// A picture widget whose hint shows when the mouse rests on it.
template <class W>
class THinted : public W {
 public:
  THinted(Tqe_GrBasic* parent, const std::string& hint) : W(parent) {
    this->SetHint(hint);
    this->SetShowHint(true);
  }
  void ShowHint() override {
    const TPoint o = this->Origin();
    DrawHintBox(o.x + this->Left, o.y + this->Top, this->Hint);
  }
};
}  // namespace

TB_ChangeWordForm::TB_ChangeWordForm() {
  SetBounds(150, 50, 500, 399);
  Picture = UiPictures().IndexOfPicture("clrball3");
  const bool simplified = IsSimplifiedMode(false);
  for (int s = 0; s < 2; ++s) {
    const int d = 226 * s;
    const size_t i = static_cast<size_t>(s);
    Names[i] = CardLabel(this, 20 + 250 * s, 20, 160, s == 0 && qe_Role ? qe_Role->GetName() : std::string(), 0x0841);
    TB_ListBox* list = new THinted<TB_ListBox>(this, "请点选项目输入数量");
    list->SetBackground("clrball4", {0, 0, 181, 201});
    list->SetTrack("cwugon21", {180, 0, 15, 200});
    list->SetUpButton("cwugon22", {180, 0, 15, 15});
    list->SetDownButton("cwugon23", {180, 185, 15, 15});
    list->SetThumb("cwugon24", {180, 15, 13, 13});
    list->MoveTo(39 + d, 37);
    for (int w = 1; w <= 22; ++w) list->AddItem(WordLine(w, 0));
    list->Enabled = s == 0;
    if (s == 0) list->OnItemClick = [this](int line) { AskWord(line + 1); };
    Lists[i] = list;
    auto* confirm = PlacePictured(new THinted<TB_Image>(this, "确定"), 50 + d, 332, 70, 30, simplified ? "clrball7" : "clrball6");
    confirm->Tag = s;
    confirm->Enabled = s == 0;
    confirm->OnPress = [this](int, int) { ConfirmOffer(); };
    ConfirmButtons[i] = confirm;
    auto* trade = PlacePictured(new THinted<TB_Image>(this, "交易"), 140 + d, 332, 70, 30, simplified ? "clrball2" : "clrball1");
    trade->Tag = s;
    trade->Enabled = 0;
    trade->OnPress = [this](int, int) { ConfirmTrade(); };
    TradeButtons[i] = trade;
    auto* moneyButton = static_cast<TB_Label*>(CardLabel(this, 48 + d, 284, 177, "金钱", 0x0841, true));
    moneyButton->SetBounds(48 + d, 284, 177, 24);
    moneyButton->Tag = s;
    moneyButton->Enabled = s == 0;
    moneyButton->OnClick = [this](int, int) { AskMoney(); };
    MoneyButtons[i] = moneyButton;
    Money[i] = CardLabel(this, 100 + d, 285, 160, "0", 0x0841);
  }
  auto* close = PlacePictured(new Tqe_Button(this), 480, 5, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { CancelTrade(); };
  Visible = 0;
  Enabled = 1;
}

TB_ChangeWordForm::~TB_ChangeWordForm() {
  if (qe_ChangeWordForm == this) qe_ChangeWordForm = nullptr;
}

void TB_ChangeWordForm::EnsureCreated() {
  if (qe_ChangeWordForm) return;
  qe_ChangeWordForm = new TB_ChangeWordForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_ChangeWordForm);
}

void TB_ChangeWordForm::Show() { ShowModalWindow(this); }

void TB_ChangeWordForm::Close() { DropGlobalWindowLater(qe_ChangeWordForm); }

void TB_ChangeWordForm::FeedOwn(std::string_view entries) { Owned = ReadWordEntries(entries); }

void TB_ChangeWordForm::SetPartnerName(int32_t id) {
  if (OnMap(id)) Names[1]->SetCaption(ManName(id));
}

void TB_ChangeWordForm::SetPartnerLine(int w, uint16_t n) {
  if (w >= 1 && w <= 22) Lists[1]->SetItemText(w - 1, WordLine(w, n));
}

void TB_ChangeWordForm::ResetList(int side) {
  for (int w = 1; w <= 22; ++w) Lists[static_cast<size_t>(side & 1)]->SetItemText(w - 1, WordLine(w, 0));
}

void TB_ChangeWordForm::SetMoney(int side, int64_t value) { Money[static_cast<size_t>(side & 1)]->SetCaption(std::to_string(value)); }

void TB_ChangeWordForm::ShowConfirmed(int side) {
  TB_Image* b = ConfirmButtons[static_cast<size_t>(side & 1)];
  b->SourceRect = {b->Width, 0, 2 * b->Width, b->Height};
}

void TB_ChangeWordForm::ShowTradeConfirmed(int side) {
  TB_Image* b = TradeButtons[static_cast<size_t>(side & 1)];
  b->SourceRect = {b->Width, 0, 2 * b->Width, b->Height};
}

void TB_ChangeWordForm::AskWord(int w) {
  if (w < 1 || w > 22 || !Lists[0]->Enabled || !qe_TextInputForm) return;
  AskedWord = w;
  qe_TextInputForm->AskNumber("请输入《" + LottoWord(w) + "》" + "字的数量" + "(0~" + std::to_string(Owned[static_cast<size_t>(w)]) + ")", 0,
                              [](bool ok, int n) {
                                if (qe_ChangeWordForm) qe_ChangeWordForm->OnWordCountEntered(ok, n);
                              });
}

void TB_ChangeWordForm::OnWordCountEntered(bool ok, int n) {
  const int w = AskedWord;
  if (!ok || n < 0 || w < 1 || w > 22) return;
  if (n > Owned[static_cast<size_t>(w)]) return CardNotice("数字已超过上限");
  Offered[static_cast<size_t>(w)] = static_cast<uint16_t>(n);
  Lists[0]->SetItemText(w - 1, WordLine(w, static_cast<uint16_t>(n)));
  SendOffer();
}

void TB_ChangeWordForm::SendOffer() const {
  std::string body;
  for (int w = 1; w <= 22; ++w) {
    const uint16_t n = Offered[static_cast<size_t>(w)];
    if (n == 0) continue;
    body += static_cast<char>(w);
    body += static_cast<char>(n & 0xFF);
    body += static_cast<char>(n >> 8);
  }
  if (qe_MsgSender) qe_MsgSender->SendKindA206(body);
}

void TB_ChangeWordForm::AskMoney() {
  if (!MoneyButtons[0]->Enabled || !qe_TextInputForm) return;
  const uint32_t money = qe_Role ? qe_Role->money : 0;
  qe_TextInputForm->AskNumber("请输入金钱(0~" + std::to_string(money) + ")", 0, [](bool ok, int n) {
    if (qe_ChangeWordForm) qe_ChangeWordForm->OnMoneyEntered(ok, n);
  });
}

void TB_ChangeWordForm::OnMoneyEntered(bool ok, int n) {
  if (!ok || n < 0) return;
  if (static_cast<uint32_t>(n) > (qe_Role ? qe_Role->money : 0)) return CardNotice("数字已超过上限");
  Money[0]->SetCaption(std::to_string(n));
  if (qe_MsgSender) qe_MsgSender->SendKindA20B(static_cast<uint32_t>(n));
}

void TB_ChangeWordForm::ConfirmOffer() {
  TB_Image* b = ConfirmButtons[0];
  if (!b->Enabled) return;
  ShowConfirmed(0);
  b->Enabled = 0;
  if (qe_MsgSender) qe_MsgSender->SendKindA2(0x07);
  TradeButtons[0]->Enabled = 1;
  Lists[0]->Enabled = 0;
  MoneyButtons[0]->Enabled = 0;
}

void TB_ChangeWordForm::ConfirmTrade() {
  TB_Image* b = TradeButtons[0];
  if (!b->Enabled) return;
  ShowTradeConfirmed(0);
  if (qe_MsgSender) qe_MsgSender->SendKindA2(0x08);
  b->Enabled = 0;
}

void TB_ChangeWordForm::CancelTrade() {
  if (qe_MsgSender) qe_MsgSender->SendKindA2(0x09);
  Close();
}

void TB_ChangeWordForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int box = UiPictures().IndexOfPicture("clrball5");
  UiDrawPicture(box, Left + 42, Top + 284, true);
  UiDrawPicture(box, Left + 268, Top + 284, true);
}

void TB_ChangeWordForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------

void DropLotteryCardWindows() {
  DropGlobalWindow(qe_ChooseWordForm);
  DropGlobalWindow(qe_ChangeWordForm);
  DropGlobalWindow(qe_ChangeGiftForm);
}

void RequestLotteryWordGifts() {
  LottoTradeMode = 0;
  if (qe_MsgSender) qe_MsgSender->SendKindA201();
}

namespace {

void Invitation(int32_t inviter) {
  if (!OnMap(inviter) || !qe_OKCancelForm) return;
  // The answer goes to the inviter asked about, whatever the dialog holds by then.
  qe_OKCancelForm->Ask(inviter, ManName(inviter) + "想与你换彩球卡，是否同意？", [inviter](bool yes, int) {
    if (!qe_MsgSender) return;
    qe_MsgSender->SendKindA205(static_cast<uint32_t>(inviter), yes ? 1 : 2);
    if (!yes) return;
    LottoTradeMode = 1;
    TB_ChangeWordForm::EnsureCreated();
    qe_MsgSender->SendKindA201();
  });
}

}  // namespace

void HandleLotteryCard(const std::string& body) {
  if (body.empty()) return;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  TMsgBody in(body, 1);
  switch (sub) {
    case 11:
      if (LottoTradeMode == 1) {
        TB_ChangeWordForm::EnsureCreated();
        qe_ChangeWordForm->FeedOwn(in.Rest());
        return qe_ChangeWordForm->Show();
      }
      TB_ChangeGiftForm::EnsureCreated();
      qe_ChangeGiftForm->Feed(in.Rest());
      return qe_ChangeGiftForm->Show();
    case 12: {
      const uint8_t result = in.U8();
      if (result == 2) return CardNotice("彩球卡储值失败");
      if (result != 1) return;
      TB_ChangeGiftForm::EnsureCreated();
      const uint8_t card = in.U8();
      if (card >= 1 && card <= 17) return qe_ChangeGiftForm->AddOwned(card);
      if (card == 18) TB_ChooseWordForm::Open();
      return;
    }
    case 14: {
      const uint8_t result = in.U8();
      if (result == 1) CardNotice("兑奖成功");
      if (result == 2) CardNotice("兑奖失败");
      return;
    }
    case 15: return Invitation(in.I32());
    case 16: {
      const int32_t partner = in.I32();
      const uint8_t answer = in.U8();
      if (!OnMap(partner)) return;
      if (answer == 2) return CardNotice("拒绝与你换彩球卡");
      if (answer != 1) return;
      LottoTradeMode = 1;
      TB_ChangeWordForm::EnsureCreated();
      qe_ChangeWordForm->SetPartnerName(partner);
      if (qe_MsgSender) qe_MsgSender->SendKindA201();
      return;
    }
    case 17: {
      if (!qe_ChangeWordForm) {
        TB_ChangeWordForm::EnsureCreated();
        qe_ChangeWordForm->Show();
      }
      qe_ChangeWordForm->ResetList(1);
      // Whole entries only: an entry cut at the end is left out.
      while (in.Remaining() >= 3) {
        const uint8_t w = in.U8();
        const uint16_t count = in.U16();
        if (w >= 1 && w <= 22) qe_ChangeWordForm->SetPartnerLine(w, count);
      }
      return;
    }
    case 18:
      if (!qe_ChangeWordForm) return;
      CardNotice("对方已经再度确认了");
      return qe_ChangeWordForm->ShowTradeConfirmed(1);
    case 19: {
      const uint8_t result = in.U8();
      if (qe_ChangeWordForm) TB_ChangeWordForm::Close();
      if (result == 1) CardNotice("交易成功");
      if (result == 0 || result == 2) CardNotice("交易取消");
      return;
    }
    case 20: {
      const int32_t id = in.I32();
      if (!qe_ChangeWordForm || !OnMap(id)) return;
      const bool own = qe_Role && qe_Role->ownId == id;
      qe_ChangeWordForm->ShowConfirmed(own ? 0 : 1);
      return CardNotice("对方已经确认了");
    }
    case 22: {
      const int32_t money = in.I32();
      if (!qe_ChangeWordForm) {
        TB_ChangeWordForm::EnsureCreated();
        qe_ChangeWordForm->Show();
      }
      return qe_ChangeWordForm->SetMoney(1, money);
    }
    default: return;
  }
}
