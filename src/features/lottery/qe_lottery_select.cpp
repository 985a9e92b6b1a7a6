#include "features/lottery/qe_lottery_select.h"

#include <algorithm>
#include <span>

#include "core/qe_notice.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_bclass.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_label.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

TB_SelectNumForm* qe_SelectNumForm = nullptr;
TB_SelectNumPop* qe_SelectNumPop = nullptr;

namespace {

constexpr uint16_t kLabelColour = 0x0841;
constexpr int kPreferredTag = 100, kSecondTag = 50;
const char* const kTabCaptions[5] = {"自选号码", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};
constexpr int kTabX[5] = {460, 351, 133, 24, 242};

void SelectNotice(const char* text) { GameNotice(text, 0); }

std::string SelectButtonPicture(const char* name) {
  return IsSimplifiedMode(false) ? std::string(name) + "s" : std::string(name);
}

plat::Rect Tile(uint8_t n) { return {25 * n, 0, 25 * n + 25, 24}; }

TB_Image* MakeCell(Tqe_GrBasic* parent, int tag, std::function<void(int)> click) {
  auto* cell = PlacePictured(new TB_Image(parent), 0, 0, 25, 24, "lote_k1");
  cell->Tag = tag;
  cell->Id = tag;
  cell->SourceRect = Tile(0);
  cell->Visible = 0;
  cell->OnPress = [click](int id, int) { click(id); };
  return cell;
}

Tqe_Label* MakeLabel(Tqe_GrBasic* parent, int x, int y, const std::string& text, bool clicks = false) {
  Tqe_Label* label = clicks ? new TB_Label(parent) : new Tqe_Label(parent);
  label->SetBounds(x, y, 80, 16);
  label->SetCaption(text);
  label->FontColor = kLabelColour;
  label->BackColor = 0;
  label->Visible = 1;
  label->Enabled = 1;
  return label;
}

bool HasNumber(const std::vector<uint8_t>& list, uint8_t n, size_t except) {
  for (size_t i = 0; i < list.size(); ++i)
    if (i != except && list[i] == n) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The number pop-up

TB_SelectNumPop::TB_SelectNumPop() {
  SetBounds(0, 0, 238, 210);
  Picture = UiPictures().IndexOfPicture("add005");
  auto* close = PlacePictured(new Tqe_Button(this), 215, 8, 16, 16, "cls002");
  close->Tag = 9;
  close->OnClick = [this] { Close(); };
  for (int i = 0; i < 50; ++i) {
    auto* tile = PlacePictured(new TB_Image(this), 20 + 27 * (i % 7), 12 + 27 * (i / 7), 25, 25, "lote_k1");
    tile->Tag = tile->Id = i;
    tile->SourceRect = Tile(i < 49 ? static_cast<uint8_t>(i + 1) : 0);
    tile->OnPress = [this](int id, int) { NumberClick(id); };
  }
  Visible = 0;
  Enabled = 1;
}

void TB_SelectNumPop::EnsureCreated() {
  if (!qe_SelectNumPop) qe_SelectNumPop = new TB_SelectNumPop();
}

void TB_SelectNumPop::NumberClick(int tile) {
  if (tile >= 0 && tile <= 49 && qe_SelectNumForm)
    qe_SelectNumForm->SetCellNumber(qe_SelectNumForm->PickedCell, tile < 49 ? static_cast<uint8_t>(tile + 1) : 0);
  Close();
}

// The pop-up is drawn by the window (it is no window of the manager's list): it shows and hides itself.
void TB_SelectNumPop::Show() {
  SetVisible(true);
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TB_SelectNumPop::Close() {
  if (qe_MenuHandler) qe_MenuHandler->SetModal(false, this);
  SetVisible(false);
}

void TB_SelectNumPop::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void TB_SelectNumPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---------------------------------------------------------------------------------------------------------
// The purchase window

TB_SelectNumForm::TB_SelectNumForm() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("lote06");
  CloseButton = PlacePictured(new Tqe_Button(this), 545, 9, 16, 16, "cls002");
  CloseButton->Tag = 9;
  CloseButton->OnClick = [this] { CloseClick(); };
  ComputeButton = PlacePictured(new Tqe_Button(this), 28, 354, 86, 30, SelectButtonPicture("lote15"));
  ComputeButton->OnClick = [this] { ComputeClick(); };
  StopButton = PlacePictured(new Tqe_Button(this), 28, 354, 86, 30, SelectButtonPicture("lote14"));
  StopButton->OnClick = [this] { StopClick(); };
  ResetButton = PlacePictured(new Tqe_Button(this), 177, 354, 86, 30, SelectButtonPicture("lote13"));
  ResetButton->OnClick = [this] { ResetClick(); };
  BuyButton = PlacePictured(new Tqe_Button(this), 436, 400, 86, 30, SelectButtonPicture("lote16"));
  BuyButton->OnClick = [this] { BuyClick(); };
  for (uint8_t s = 0; s < 5; ++s) {
    TB_Image* tab = PlacePictured(new TB_Image(this), kTabX[s], 25, 86, 30, "lote01");
    tab->SetCaption(kTabCaptions[s]);
    tab->Id = s;
    tab->OnPress = [this](int id, int) { TabClick(static_cast<uint8_t>(id)); };
    Tabs[s] = tab;
  }
  SelectAll = MakeLabel(this, 20, 300, "全部", true);
  static_cast<TB_Label*>(SelectAll)->OnClick = [this](int, int) { SelectAllClick(); };
  MakeLabel(this, 15, 405, "总组数");
  CountValue = MakeLabel(this, 70, 405, "0");
  MakeLabel(this, 200, 405, "总金额");
  AmountValue = MakeLabel(this, 255, 405, "0");
  PreferredCaption = MakeLabel(this, 20, 75, "优先使用号码");
  ExcludedCaption = MakeLabel(this, 20, 135, "不使用号码");
  FirstCaption = MakeLabel(this, 20, 110, "第一组号码");
  SecondCaption = MakeLabel(this, 20, 160, "第二组号码");
  TakeCaption = MakeLabel(this, 15, 75, "第一组使用数");
  TakeBox = new TB_ComboBox(this);
  TakeBox->MoveBy(120, 70);
  for (int i = 1; i <= 5; ++i) TakeBox->AddItem(std::to_string(i));
  TakeBox->SetText("1");
  Groups = new TB_ListBox(this);
  Groups->MoveTo(280, 75);
  const auto pick = [this](int tag) { PickCell(tag); };
  for (int i = 0; i < 49; ++i) MainCells[static_cast<size_t>(i)] = MakeCell(this, i, pick);
  for (int i = 0; i < 49; ++i) SecondCells[static_cast<size_t>(i)] = MakeCell(this, kSecondTag + i, pick);
  for (int i = 0; i < 5; ++i) PreferredCells[static_cast<size_t>(i)] = MakeCell(this, kPreferredTag + i, pick);
  Visible = 0;
  Enabled = 1;
  SetMode(0);
}

TB_SelectNumForm::~TB_SelectNumForm() {
  Worker.reset();
  if (qe_SelectNumForm == this) qe_SelectNumForm = nullptr;
}

void TB_SelectNumForm::Open() {
  if (qe_SelectNumForm) return;
  qe_SelectNumForm = new TB_SelectNumForm();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SelectNumForm);
  TB_SelectNumPop::EnsureCreated();
}

void FreeSelectNumForm() {
  if (qe_SelectNumForm) qe_SelectNumForm->StopWorker();
  DropGlobalWindow(qe_SelectNumForm);
  DropGlobalWindow(qe_SelectNumPop);
}

void TB_SelectNumForm::ShowOwnPick() {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(this, true);
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  } else {
    Visible = 1;
  }
  SetMode(0);
}

void TB_SelectNumForm::Hide() {
  // Only the effect that showed the window waits for it; a hide of a window no effect opened pops nothing.
  if (EffectHeld) {
    EffectHeld = false;
    if (qe_SceneCtrl) qe_SceneCtrl->PopEffect();
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, this);
    qe_MenuHandler->QueueHide(this);
  } else {
    Visible = 0;
  }
}

int64_t TB_SelectNumForm::GroupCount() const { return Groups->Count; }

void TB_SelectNumForm::SetTotals(int64_t count) {
  CountValue->SetCaption(std::to_string(count));
  AmountValue->SetCaption(std::to_string(count * kTicketPrice));
}

void TB_SelectNumForm::AddGroup(const TLottoGroup& group) {
  Groups->AddItem(LottoGroupLine(group).View());
  SetTotals(Groups->Count);
}

void TB_SelectNumForm::ShowCell(TB_Image* cell, uint8_t n, bool shown) {
  cell->SourceRect = Tile(n <= 49 ? n : 0);
  cell->Visible = shown ? 1 : 0;
}

void TB_SelectNumForm::SetMode(uint8_t s) {
  System = s;
  MainNumbers.clear();
  SideNumbers.clear();
  for (TB_Image* tab : Tabs) tab->SourceRect = {0, 0, tab->Width, tab->Height};
  Tabs[s]->SourceRect = {Tabs[s]->Width, 0, 2 * Tabs[s]->Width, Tabs[s]->Height};
  ComputeButton->Visible = StopButton->Visible = 0;
  ResetButton->Visible = BuyButton->Visible = 1;
  CountValue->SetCaption("0");
  AmountValue->SetCaption("0");
  for (auto* c : MainCells) c->Visible = 0;
  for (auto* c : PreferredCells) c->Visible = 0;
  for (auto* c : SecondCells) c->Visible = 0;
  PreferredCaption->Visible = ExcludedCaption->Visible = s == 3;
  SelectAll->Visible = s == 2;
  FirstCaption->Visible = SecondCaption->Visible = TakeCaption->Visible = s == 4;
  TakeBox->SetShown(s == 4);
  const auto grid = [this](int top, int rowStep) {
    for (int i = 0; i < 49; ++i) {
      TB_Image* c = MainCells[static_cast<size_t>(i)];
      c->SetLeft(28 + 35 * (i % 7));
      c->SetTop(top + rowStep * (i / 7));
      ShowCell(c, 0, i == 0);
    }
  };
  switch (s) {
    case 0:
      MainNumbers.assign(6, 0);
      for (int i = 0; i < 6; ++i) {
        TB_Image* c = MainCells[static_cast<size_t>(i)];
        c->SetLeft(28 + 35 * i);
        c->SetTop(80);
        ShowCell(c, 0, true);
      }
      break;
    case 1: ResetButton->Visible = BuyButton->Visible = 0; break;
    case 2:
      ComputeButton->Visible = 1;
      grid(80, 34);
      break;
    case 3:
      ComputeButton->Visible = 1;
      for (int i = 0; i < 5; ++i) {
        TB_Image* c = PreferredCells[static_cast<size_t>(i)];
        c->SetLeft(28 + 35 * i);
        c->SetTop(100);
        ShowCell(c, 0, i == 0);
      }
      grid(160, 34);
      break;
    case 4:
      ComputeButton->Visible = 1;
      SecondCaption->SetTop(160);
      grid(130, 27);
      PlaceSecondCells();
      ShowCell(SecondCells[0], 0, true);
      break;
    default: break;
  }
}

void TB_SelectNumForm::PlaceSecondCells() {
  const int top = SecondCaption->Top;
  for (int i = 0; i < 49; ++i) {
    TB_Image* c = SecondCells[static_cast<size_t>(i)];
    c->SetLeft(28 + 35 * (i % 7));
    c->SetTop(top + 25 + 27 * (i / 7));
  }
}

TB_Image* TB_SelectNumForm::CellOf(int tag) const {
  if (tag >= 0 && tag < 49) return MainCells[static_cast<size_t>(tag)];
  if (tag >= kSecondTag && tag < kSecondTag + 49) return SecondCells[static_cast<size_t>(tag - kSecondTag)];
  if (tag >= kPreferredTag && tag < kPreferredTag + 5) return PreferredCells[static_cast<size_t>(tag - kPreferredTag)];
  return nullptr;
}

void TB_SelectNumForm::PickCell(int tag) {
  PickedCell = tag;
  TB_SelectNumPop::EnsureCreated();
  qe_SelectNumPop->SetLeft(Left + 200);
  qe_SelectNumPop->SetTop(Top + 50);
  qe_SelectNumPop->Show();
}

void TB_SelectNumForm::RemoveEntry(std::vector<uint8_t>& list, size_t j, int tagBase, size_t limit) {
  const size_t m = list.size();
  if (j >= m) return;
  for (size_t i = j; i + 1 < m; ++i) {
    list[i] = list[i + 1];
    ShowCell(CellOf(tagBase + static_cast<int>(i)), list[i], true);
  }
  if (m - 1 < limit && m < 49) {
    if (TB_Image* after = CellOf(tagBase + static_cast<int>(m))) after->Visible = 0;
  }
  ShowCell(CellOf(tagBase + static_cast<int>(m - 1)), 0, true);
  list.pop_back();
}

void TB_SelectNumForm::SetCellNumber(int tag, uint8_t n) {
  if (n > 49) return;
  if (System == 0) {
    if (tag < 0 || tag > 5) return;
    const size_t p = static_cast<size_t>(tag);
    if (n != 0 && HasNumber(MainNumbers, n, p)) return SelectNotice("这个数字你已经选了");
    MainNumbers[p] = n;
    ShowCell(MainCells[p], n, true);
    return;
  }
  std::vector<uint8_t>* list = nullptr;
  std::vector<uint8_t>* other = nullptr;
  int base = 0;
  size_t limit = 0;
  if (System == 2 && tag >= 0 && tag < 49) {
    list = &MainNumbers, limit = 48;
  } else if (System == 3 && tag >= 0 && tag < 49) {
    list = &SideNumbers, other = &MainNumbers, limit = 48;
  } else if (System == 3 && tag >= kPreferredTag && tag < kPreferredTag + 5) {
    list = &MainNumbers, other = &SideNumbers, base = kPreferredTag, limit = 4;
  } else if (System == 4 && tag >= 0 && tag < 49) {
    list = &MainNumbers, other = &SideNumbers, limit = 20;
  } else if (System == 4 && tag >= kSecondTag && tag < kSecondTag + 49) {
    list = &SideNumbers, other = &MainNumbers, base = kSecondTag, limit = 20;
  } else {
    return;
  }
  const size_t p = static_cast<size_t>(tag - base);
  if (n == 0) {
    if (p < list->size()) RemoveEntry(*list, p, base, limit);
  } else {
    if (p > list->size()) return;  // only the next free cell can be filled
    if (HasNumber(*list, n, p)) return SelectNotice("这个数字你已经选了");
    const bool grows = p == list->size();
    if (grows) list->push_back(n);
    (*list)[p] = n;
    ShowCell(CellOf(tag), n, true);
    if (grows && p < limit) ShowCell(CellOf(tag + 1), 0, true);
    if (other) {
      const auto it = std::find(other->begin(), other->end(), n);
      if (it != other->end()) {
        const int otherBase = base == 0 ? (System == 3 ? kPreferredTag : kSecondTag) : 0;
        const size_t otherLimit = System == 3 ? (otherBase == kPreferredTag ? 4 : 48) : 20;
        RemoveEntry(*other, static_cast<size_t>(it - other->begin()), otherBase, otherLimit);
      }
    }
  }
  if (System == 4) {
    const size_t m = MainNumbers.size();
    if (m <= 20) SecondCaption->SetTop(MainCells[m]->Top + 30);
    PlaceSecondCells();
  }
}

void TB_SelectNumForm::TabClick(uint8_t s) {
  if (s > 4) return;
  if (s == 1) {
    if (SalesClosed) return SelectNotice("目前尚不能购买");
    StopWorker();
    Groups->Clear();
    if (qe_TextInputForm)
      qe_TextInputForm->AskNumber("请输入要购买的张数(一张2000元),每一期上限为1000组", 0,
                                  [this](bool ok, int n) { OnTicketCount(ok, n); });
    return SetMode(1);
  }
  StopWorker();
  Groups->Clear();
  SetMode(s);
}

void TB_SelectNumForm::OnTicketCount(bool ok, int n) {
  if (!ok || n < 1) return;
  // The request carries 16 bits; a count it cannot carry is refused rather than cut.
  if (n > 65535) return SelectNotice("每一期上限为1000组");
  const int64_t cost = static_cast<int64_t>(n) * kTicketPrice;
  if (!qe_Role || static_cast<int64_t>(qe_Role->money) < cost) return SelectNotice("钱不够");
  if (qe_MsgSender) qe_MsgSender->SendKindA216(n);
}

void TB_SelectNumForm::SelectAllClick() {
  if (System != 2) return;
  MainNumbers.clear();
  for (uint8_t i = 1; i <= 49; ++i) {
    MainNumbers.push_back(i);
    ShowCell(MainCells[i - 1u], i, true);
  }
}

std::vector<uint8_t> TB_SelectNumForm::UsableNumbers() const {
  std::vector<uint8_t> usable;
  for (uint8_t n = 1; n <= 49; ++n)
    if (!HasNumber(MainNumbers, n, 99) && !HasNumber(SideNumbers, n, 99)) usable.push_back(n);
  return usable;
}

bool TB_SelectNumForm::TakeChecks(uint8_t& k) {
  const std::string text = TakeBox->GetText();
  if (TakeBox->IndexOf(text) < 0) return SelectNotice("请选择选项"), false;
  if (MainNumbers.empty() || SideNumbers.empty()) return SelectNotice("第一、二组号码至少各一个"), false;
  if (text.empty() || text.size() > 2 || !IsAllDigits(text)) return SelectNotice("请选择选项"), false;
  int v = std::stoi(text);
  if (v < 1 || v > 6) return SelectNotice("请选择选项"), false;
  if (v > static_cast<int>(MainNumbers.size())) {
    v = static_cast<int>(MainNumbers.size());
    TakeBox->SetText(std::to_string(v));
  }
  k = static_cast<uint8_t>(v);
  if (SideNumbers.size() + k < 6) return SelectNotice("可用的数字不足六个"), false;
  return true;
}

void TB_SelectNumForm::ComputeClick() {
  switch (System) {
    case 0: {
      if (std::count(MainNumbers.begin(), MainNumbers.end(), 0) > 0) return SelectNotice("请选择六个数字");
      std::string line;
      for (size_t i = 0; i < 6; ++i) line += (i ? ", " : "") + std::to_string(MainNumbers[i]);
      Groups->AddItem(line);
      SetTotals(Groups->Count);
      return;
    }
    case 2:
      if (MainNumbers.size() < 6) return SelectNotice("数字要六个以上");
      Groups->Clear();
      return ListFullWheel(MainNumbers);
    case 3:
      if (SideNumbers.size() >= 37) return SelectNotice("可用的数字不足六个");
      if (MainNumbers.empty()) return SelectNotice("至少要选一个优先使用的号码");
      Groups->Clear();
      return ListSmartWheel(MainNumbers, SideNumbers);
    case 4: {
      uint8_t k = 0;
      if (!TakeChecks(k)) return;
      Groups->Clear();
      return ListCombinationWheel(MainNumbers, k, SideNumbers);
    }
    default: return;
  }
}

namespace {
std::string Block(const std::vector<uint8_t>& numbers, size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < numbers.size() && i < size; ++i) s[i] = static_cast<char>(numbers[i]);
  return s;
}
}  // namespace

void TB_SelectNumForm::BuyClick() {
  if (SalesClosed) return SelectNotice("目前尚不能购买");
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  const auto afford = [&](int64_t cost) {
    if (money >= cost) return true;
    SelectNotice("钱不够");
    return false;
  };
  switch (System) {
    case 0:
      if (std::count(MainNumbers.begin(), MainNumbers.end(), 0) > 0) return SelectNotice("请选择六个数字");
      if (!afford(kTicketPrice)) return;
      if (qe_MsgSender) qe_MsgSender->SendKindA215(Block(MainNumbers, 6));
      return;
    case 2: {
      if (MainNumbers.size() < 6) return SelectNotice("数字要六个以上");
      if (!afford(int64_t{CountCombinations(static_cast<uint8_t>(MainNumbers.size()), 6)} * kTicketPrice)) return;
      if (qe_MsgSender) qe_MsgSender->SendKindA217(Block(MainNumbers, 49));
      return;
    }
    case 3: {
      if (SideNumbers.size() >= 37) return SelectNotice("可用的数字不足六个");
      if (MainNumbers.empty()) return SelectNotice("至少要选一个优先使用的号码");
      const std::vector<uint8_t> usable = UsableNumbers();
      const uint8_t rest = static_cast<uint8_t>(6 - MainNumbers.size());
      if (!afford(int64_t{CountCombinations(static_cast<uint8_t>(usable.size()), rest)} * kTicketPrice)) return;
      if (qe_MsgSender) qe_MsgSender->SendKindA218(Block(MainNumbers, 5) + Block(usable, 48));
      return;
    }
    case 4: {
      uint8_t k = 0;
      if (!TakeChecks(k)) return;
      const int64_t count = int64_t{CountCombinations(static_cast<uint8_t>(MainNumbers.size()), k)} *
                            CountCombinations(static_cast<uint8_t>(SideNumbers.size()), static_cast<uint8_t>(6 - k));
      if (!afford(count * kTicketPrice)) return;
      if (qe_MsgSender)
        qe_MsgSender->SendKindA219(std::string(1, static_cast<char>(k)) + Block(MainNumbers, 48) +
                                   std::string(1, static_cast<char>(6 - k)) + Block(SideNumbers, 48));
      return;
    }
    default: return;
  }
}

void TB_SelectNumForm::ResetClick() {
  StopWorker();
  SetMode(System);
}

void TB_SelectNumForm::StopClick() {
  StopWorker();
  ComputeButton->Visible = 1;
  StopButton->Visible = 0;
}

void TB_SelectNumForm::CloseClick() {
  StopWorker();
  Hide();
}

// ---- listing

void TB_SelectNumForm::StartWorker(TLottoWheel wheel, uint32_t count) {
  StopWorker();
  Worker = std::make_unique<TB_AddComposeNums>(std::move(wheel), ++WorkerGeneration);
  Groups->SetCapacity(static_cast<int>(count));  // the list is emptied and sized once
  Worker->Start();
  ComputeButton->Visible = 0;
  StopButton->Visible = 1;
}

void TB_SelectNumForm::ListFullWheel(std::vector<uint8_t> numbers) {
  std::sort(numbers.begin(), numbers.end());
  if (numbers.size() < 6) return;
  const uint32_t count = CountCombinations(static_cast<uint8_t>(numbers.size()), 6);
  SetTotals(count);
  if (count >= 1000) return;  // totals only
  EnumerateWheel({.Mode = 2, .Take = 0, .First = numbers, .Second = {}}, [this](const TLottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

void TB_SelectNumForm::ListSmartWheel(const std::vector<uint8_t>& preferred, const std::vector<uint8_t>& excluded) {
  std::vector<uint8_t> usable;
  for (uint8_t n = 1; n <= 49; ++n)
    if (!HasNumber(preferred, n, 99) && !HasNumber(excluded, n, 99)) usable.push_back(n);
  std::vector<uint8_t> sorted = preferred;
  std::sort(sorted.begin(), sorted.end());
  if (sorted.empty() || sorted.size() > 5) return;
  const uint32_t count = CountCombinations(static_cast<uint8_t>(usable.size()), static_cast<uint8_t>(6 - sorted.size()));
  SetTotals(count);
  TLottoWheel wheel{.Mode = 3, .Take = 0, .First = sorted, .Second = usable};
  if (count >= 1000) return StartWorker(std::move(wheel), count);
  EnumerateWheel(wheel, [this](const TLottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

void TB_SelectNumForm::ListCombinationWheel(const std::vector<uint8_t>& first, uint8_t k,
                                            const std::vector<uint8_t>& second) {
  if (k < 1 || k > 6 || k > first.size() || second.size() < 6u - k) return;
  const uint32_t count = CountCombinations(static_cast<uint8_t>(first.size()), k) *
                         (k == 6 ? 1u : CountCombinations(static_cast<uint8_t>(second.size()), static_cast<uint8_t>(6 - k)));
  SetTotals(count);
  TLottoWheel wheel{.Mode = 4, .Take = k, .First = first, .Second = second};
  if (count >= 1000) return StartWorker(std::move(wheel), count);
  EnumerateWheel(wheel, [this](const TLottoGroup& g) {
    AddGroup(g);
    return true;
  });
}

void TB_SelectNumForm::StopWorker() { Worker.reset(); }

void TB_SelectNumForm::DrainWorker(uint32_t budgetUs) {
  if (!Worker) return;
  // The groups are appended as AddGroup does; the totals are set once for the whole hand-over.
  const int64_t before = Groups->Count;
  const bool ended = Worker->Drain(
      [this](std::span<const TLottoGroup> groups) { WriteLottoGroupEntries(groups, Groups->AppendEntries(groups.size())); },
      budgetUs);
  if (Groups->Count != before) {
    Groups->PlaceThumb();
    SetTotals(Groups->Count);
  }
  if (ended) {
    Worker.reset();
    ComputeButton->Visible = 1;
    StopButton->Visible = 0;
  }
}

// ---- drawing

void TB_SelectNumForm::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  const int box = UiPictures().IndexOfPicture("lote03");
  UiDrawPicture(box, Left + 68, Top + 404, true);
  UiDrawPicture(box, Left + 250, Top + 404, true);
}

void TB_SelectNumForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  if (qe_SelectNumPop) qe_SelectNumPop->Update(manager);
}
