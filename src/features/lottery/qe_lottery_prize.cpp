#include "features/lottery/qe_lottery_prize.h"

#include <algorithm>
#include <iterator>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/lottery/qe_lottery_exchange.h"
#include "features/lottery/qe_lottery_select.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TB_Num_Gift_Form* qe_NumGiftForm = nullptr;

namespace {

std::string Two(uint8_t n) { return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

// The numbers of a block: its bytes up to the first zero.
std::vector<uint8_t> BlockNumbers(std::string_view block) {
  std::vector<uint8_t> out;
  for (char c : block) {
    if (c == 0) break;
    out.push_back(static_cast<uint8_t>(c));
  }
  return out;
}

// Numbers each followed by ","; a line ends after a number where `breakAfter` (0-based position) says so;
// the pending line then loses its final comma (an empty line when the last number closed a line).
void NumberLines(const std::vector<uint8_t>& numbers, bool eightFirst, std::vector<std::string>& out) {
  std::string line;
  for (size_t i = 0; i < numbers.size(); ++i) {
    line += Two(numbers[i]) + ",";
    const bool brk = eightFirst ? (i + 1) % 8 == 0 : (i > 0 && i % 8 == 0);
    if (brk) {
      out.push_back(line);
      line.clear();
    }
  }
  if (!line.empty()) line.pop_back();
  out.push_back(line);
}

constexpr size_t kRecordSize[6] = {0, 6, 6, 49, 53, 98};
const char* const kHeads[6] = {"", "您所购买的玩家选号共有", "您所购买的电脑选号共有", "您所购买的连碰包牌共有",
                               "您所购买的聪明包牌共有", "您所购买的组合包牌共有"};
const char* const kResults[6] = {"", "您所购买的玩家选号中奖情形：", "您所购买的电脑选号中奖情形：",
                                 "您所购买的连碰包牌中奖情形：", "您所购买的聪明包牌中奖情形：",
                                 "您所购买的组合包牌中奖情形："};

void RecordLines(uint8_t type, size_t g, std::string_view r, std::vector<std::string>& out) {
  const std::string gs = std::to_string(g);
  switch (type) {
    case 1:
    case 2: {
      std::string line;
      for (size_t i = 0; i < 6; ++i) line += (i ? "," : "") + Two(static_cast<uint8_t>(r[i]));
      out.push_back(line);
      return;
    }
    case 3: {
      const auto numbers = BlockNumbers(r.substr(0, 49));
      out.push_back("第" + gs + "组有" + std::to_string(numbers.size()) + "个数字：");
      if (!numbers.empty()) NumberLines(numbers, true, out);
      return;
    }
    case 4: {
      const auto preferred = BlockNumbers(r.substr(0, 5)), other = BlockNumbers(r.substr(5, 48));
      out.push_back("第" + gs + "组号码：");
      out.push_back("优先使用的号码数：" + std::to_string(preferred.size()));
      if (!preferred.empty()) {
        std::string line;
        for (uint8_t n : preferred) line += Two(n) + ",";
        line.pop_back();
        out.push_back(line);
      }
      out.push_back("其他可使用的号码数：" + std::to_string(other.size()));
      if (!other.empty()) NumberLines(other, false, out);
      out.emplace_back();
      return;
    }
    case 5: {
      const auto first = BlockNumbers(r.substr(2, 48)), second = BlockNumbers(r.substr(50, 48));
      out.push_back("第" + gs + "组号码：");
      out.push_back("第一组数字数:" + std::to_string(first.size()) + "个:");
      out.push_back("第一组数字使用数:" + std::to_string(static_cast<uint8_t>(r[0])));
      if (!first.empty()) NumberLines(first, false, out);
      out.push_back("第二组数字数:" + std::to_string(second.size()) + "个:");
      if (!second.empty()) NumberLines(second, false, out);
      out.emplace_back();
      return;
    }
    default: return;
  }
}

}  // namespace

TPrizeCountRecord TPrizeCountRecord::Read(TMsgBody& in) {
  TPrizeCountRecord r;
  for (uint32_t& hidden : r.Hidden) hidden = in.U32();
  r.Common = in.U32();
  r.Fourth = in.U32();
  r.Third = in.U32();
  r.First = in.U32();
  r.Second = in.U32();
  return r;
}

void TPrizeCountRecord::Add(const TPrizeCountRecord& o) {
  for (size_t i = 0; i < 3; ++i) Hidden[i] += o.Hidden[i];
  Common += o.Common;
  Fourth += o.Fourth;
  Third += o.Third;
  First += o.First;
  Second += o.Second;
}

std::vector<std::string> PurchaseLines(uint8_t type, uint16_t n, std::string_view data, TPrizeCountRecord* prizes) {
  std::vector<std::string> out;
  if (type < 1 || type > 5) return out;
  out.push_back(kHeads[type] + std::to_string(n) + "组_");
  if (n == 0 && (prizes || type >= 3)) {
    out.emplace_back();
    return out;
  }
  const size_t size = kRecordSize[type];
  TMsgBody in(data);
  for (size_t g = 1; g <= n; ++g) {
    if (in.Remaining() < size) return out;  // a record cut short: the listing stops here
    RecordLines(type, g, in.Text(size), out);
  }
  if (!prizes) {
    out.emplace_back();
    return out;
  }
  if (in.Remaining() < 32) return out;
  const TPrizeCountRecord p = TPrizeCountRecord::Read(in);
  out.push_back(kResults[type]);
  out.push_back("头奖 x" + std::to_string(p.First));
  out.push_back("二奖 x" + std::to_string(p.Second));
  out.push_back("三奖 x" + std::to_string(p.Third));
  out.push_back("四奖 x" + std::to_string(p.Fourth));
  out.push_back("普奖 x" + std::to_string(p.Common));
  prizes->Add(p);
  out.emplace_back();
  return out;
}

// ---------------------------------------------------------------------------------------------------------

namespace {
std::string PrizeButtonPicture(const char* name) {
  return IsSimplifiedMode(false) ? std::string(name) + "s" : std::string(name);
}
}  // namespace

TB_Num_Gift_Form::TB_Num_Gift_Form() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote04");
  auto* caption = new Tqe_Label(this);
  caption->SetBounds(55, 25, 40, 20);
  caption->SetCaption("期数");
  caption->FontColor = 0x0841;
  caption->Visible = caption->Enabled = 1;
  PeriodBox = new TB_ComboBox(this);
  PeriodBox->MoveBy(100, 20);
  PlacePictured(new Tqe_Button(this), 40, 63, 86, 30, PrizeButtonPicture("lote12"))->OnClick = [this] { QueryClick(); };
  PlacePictured(new Tqe_Button(this), 190, 63, 86, 30, PrizeButtonPicture("lote11"))->OnClick = [this] { ClaimClick(); };
  auto* close = PlacePictured(new Tqe_Button(this), 292, 9, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [] { Close(); };
  List = new TB_ListBox(this);
  List->MoveTo(29, 103);
  Visible = 0;
  Enabled = 1;
  // The periods: the current one and the three before it.
  TB_SelectNumForm::Open();
  const uint16_t cur = qe_SelectNumForm ? qe_SelectNumForm->Period : 0;
  const bool drawn = qe_SelectNumForm && qe_SelectNumForm->SalesClosed;
  const int first = cur > 3 ? cur - 3 : 1;
  if (cur == 0) {
    PeriodBox->AddItem("1");
    return;
  }
  for (int p = first; p <= cur; ++p) PeriodBox->AddItem(std::to_string(p));
  const size_t entries = static_cast<size_t>(cur - first + (drawn ? 1 : 0));
  DrawResults.assign(entries, {});
  PeriodTotals.assign(entries, {});
  if (qe_MsgSender) qe_MsgSender->SendKindA21A(first, drawn ? cur : cur - 1);
}

TB_Num_Gift_Form::~TB_Num_Gift_Form() {
  if (qe_NumGiftForm == this) qe_NumGiftForm = nullptr;
}

void TB_Num_Gift_Form::Open() {
  if (qe_NumGiftForm) return;
  qe_NumGiftForm = new TB_Num_Gift_Form();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_NumGiftForm);
}

void TB_Num_Gift_Form::Show() { ShowModalWindow(this); }

void TB_Num_Gift_Form::Close() {
  // Only a window an effect opened releases that effect.
  if (qe_NumGiftForm && qe_NumGiftForm->EffectHeld) {
    qe_NumGiftForm->EffectHeld = false;
    if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
  }
  DropGlobalWindowLater(qe_NumGiftForm);
}

void TB_Num_Gift_Form::Line(const std::string& text) { List->AddItem(text); }

std::vector<std::string> TB_Num_Gift_Form::Lines() const {
  std::vector<std::string> out;
  for (int64_t i = 0; i < List->Count; ++i) out.push_back(List->Items[static_cast<size_t>(i)].GetText());
  return out;
}

int TB_Num_Gift_Form::PeriodIndex() const { return PeriodBox->IndexOf(PeriodBox->GetText()); }

void TB_Num_Gift_Form::SetDrawResults(uint16_t, uint16_t n, std::string_view data) {
  if (n != DrawResults.size()) return;
  // The seven numbers of every period, then the prize totals of every period.
  TMsgBody numbers(data), totals(data, 7 * size_t{n});
  totals.Need(32 * size_t{n});
  for (size_t i = 0; i < n; ++i) {
    for (uint8_t& number : DrawResults[i]) number = numbers.U8();
    PeriodTotals[i] = TPrizeCountRecord::Read(totals);
  }
}

void TB_Num_Gift_Form::ShowPurchases(uint16_t, uint8_t type, uint16_t n, std::string_view data) {
  if (type == 6) {
    // Ten winners of 19 bytes: the name in a field of 16 after its length byte, then the count.
    TMsgBody in(data);
    in.Need(190);
    for (TTopWinnerRecord& w : TopWinners) {
      w.Name = in.ShortString(16);
      w.Count = in.U16();
    }
    return ShowPeriodResult();
  }
  for (const std::string& line : PurchaseLines(type, n, data, &MyPrizes)) Line(line);
}

void TB_Num_Gift_Form::ShowPeriodResult() {
  if (SelectedIndex < 0 || static_cast<size_t>(SelectedIndex) >= DrawResults.size()) return;
  const std::string p = PeriodBox->GetItem(SelectedIndex);
  const auto& r = DrawResults[static_cast<size_t>(SelectedIndex)];
  const TPrizeCountRecord& t = PeriodTotals[static_cast<size_t>(SelectedIndex)];
  Line("第" + p + "期的开奖号码：");
  std::string numbers;
  for (size_t i = 0; i < 6; ++i) numbers += Two(r[i]) + ",";
  Line(numbers + "特别号:" + Two(r[6]));
  Line("");
  Line("第" + p + "期所有玩家中奖总组数：");
  Line("头奖：共" + std::to_string(t.First) + "组_");
  for (const TTopWinnerRecord& w : TopWinners)
    if (!w.Name.empty()) Line("由" + w.Name + "获得" + std::to_string(w.Count) + "组_");
  Line("二奖：共" + std::to_string(t.Second) + "组_");
  Line("三奖：共" + std::to_string(t.Third) + "组_");
  Line("四奖：共" + std::to_string(t.Fourth) + "组_");
  Line("普奖：共" + std::to_string(t.Common) + "组_");
  Line("");
}

void TB_Num_Gift_Form::ShowPrizePool(uint16_t period, std::string_view d) {
  // The total, then each rank's pool and its number of groups.
  TMsgBody in(d);
  const int64_t total = in.I64();
  int64_t pool[4];
  uint32_t groups[4];
  for (size_t i = 0; i < 4; ++i) {
    pool[i] = in.I64();
    groups[i] = in.U32();
  }
  const char* const ranks[4] = {"头奖", "二奖", "三奖", "四奖"};
  const uint32_t mine[5] = {MyPrizes.First, MyPrizes.Second, MyPrizes.Third, MyPrizes.Fourth, MyPrizes.Common};
  // Each rank's pool shared by its groups, times the player's groups (a pool below 0 gives a share below 0);
  // only a product past the 64-bit range refuses the message.
  int64_t amount[5] = {};
  bool bad = false;
  for (size_t i = 0; i < 4 && !bad; ++i)
    if (groups[i] != 0) bad = __builtin_mul_overflow(pool[i] / int64_t{groups[i]}, int64_t{mine[i]}, &amount[i]);
  amount[4] = int64_t{mine[4]} * 2000;
  if (bad) return WriteWarningLog("lottery prize pool: an amount out of the 64-bit range; dropped");
  if (total > 0) {
    Line("总奖金：" + std::to_string(total));
    Line("上期累积奖金如下：");
    for (size_t i = 0; i < 4; ++i) Line(std::string(ranks[i]) + "：共：" + std::to_string(pool[i]));
    return;
  }
  Line("本期乐透总彩金分布:");
  for (size_t i = 0; i < 4; ++i) Line(std::string(ranks[i]) + ":" + std::to_string(pool[i]) + "元");
  Line("");
  Line("您各奖所中的数量：");
  const bool setA = period == LotteryPrizeSetPeriod;
  const auto A = [](int64_t v) { return std::to_string(v); };
  const auto U = [](uint32_t v) { return std::to_string(v); };
  for (size_t i = 0; i < 5; ++i) {
    const uint32_t n = mine[i];
    if (n == 0) continue;
    switch (i) {
      case 0:
        Line("头奖：");
        if (setA) {
          Line("易经洗髓丹,脱胎换骨丹X" + U(n) + " " + "个");
          Line(A(amount[i]) + "元");
        } else {
          Line("晶化钻X" + U(n) + " " + "个" + A(amount[i]) + "元");
        }
        break;
      case 1:
        Line("二奖：");
        if (setA) {
          Line("乾坤丹X" + U(4 * n) + "或小孩书包");
          Line("+乾坤丹X" + U(2 * n) + " " + "个" + A(amount[i]) + "元");
        } else {
          Line("神威钻X" + U(2 * n) + " " + "个" + A(amount[i]) + "元");
        }
        break;
      case 2:
        Line("三奖：");
        if (setA) {
          Line("替身娃娃X" + U(6 * n) + " " + "个");
          Line(A(amount[i]) + "元");
        } else {
          Line("替身娃娃X" + U(3 * n) + " " + "个" + A(amount[i]) + "元");
        }
        break;
      case 3:
        Line("四奖：");
        Line(A(amount[i]) + "元");
        break;
      default:
        Line("普奖：");
        Line(U(n * 2000) + "元");
        break;
    }
    Line("");
  }
}

void TB_Num_Gift_Form::QueryClick() {
  const int index = PeriodIndex();
  if (index < 0) return GameNotice("请选择期数", 0);
  MyPrizes = {};
  SelectedIndex = index;
  List->Clear();
  const std::string text = PeriodBox->GetItem(index);
  const int p = IsAllDigits(text) && !text.empty() && text.size() <= 5 ? std::stoi(text) : 0;
  if (!qe_MsgSender) return;
  qe_MsgSender->SendKindA2Sub1B(p);
  const uint16_t cur = qe_SelectNumForm ? qe_SelectNumForm->Period : 0;
  if (p <= cur || (qe_SelectNumForm && qe_SelectNumForm->SalesClosed)) qe_MsgSender->SendKindA21D(p);
}

void TB_Num_Gift_Form::ClaimClick() {
  const int index = PeriodIndex();
  if (index < 0) return GameNotice("请选择期数", 0);
  const std::string text = PeriodBox->GetItem(index);
  const int p = IsAllDigits(text) && !text.empty() && text.size() <= 5 ? std::stoi(text) : 0;
  if (qe_SelectNumForm && p == qe_SelectNumForm->Period && !qe_SelectNumForm->SalesClosed)
    return GameNotice("本期尚未开奖", 0);
  TB_ChooseForm::EnsureCreated();
  if (!qe_BChooseForm) return;
  qe_BChooseForm->Choose("请选择兑奖项目", [](bool ok, int32_t i) {
    if (qe_NumGiftForm) qe_NumGiftForm->OnClaimChoice(ok, i);
  });
  for (const char* option : {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌", "仅兑换聪明包牌", "仅兑换组合包牌", "全部兑换"})
    qe_BChooseForm->AddItem(option);
}

void TB_Num_Gift_Form::OnClaimChoice(bool ok, int32_t index) {
  if (!ok) return;
  if (index < 0) return GameNotice("请选择选项", 0);
  ClaimOption = static_cast<uint8_t>(index + 1);
  TSov_Lotto2::OpenAndFill();
}

void TB_Num_Gift_Form::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TB_Num_Gift_Form::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}
