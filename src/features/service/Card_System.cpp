#include "features/service/Card_System.h"

#include <algorithm>
#include <string>

#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "foundation/qe_textutil.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_vorscroll.h"
#include "ui/qe_widgethooks.h"

TCard_System* qe_CardSystem = nullptr;

namespace {

constexpr uint16_t kFirstCard = 16101, kLastCard = 16500;
constexpr int kCardFont = 1;
const char* const kBonusNames[24] = {"",         "最大精",   "最大气",   "最大神",   "最大内", "最大负重",
                                     "臂力",     "胆识",     "悟性",     "福缘",     "定力",   "机敏",
                                     "根骨",     "名声",     "江湖历练", "物理攻击", "物理防御", "爆击",
                                     "闪避",     "抗流血",   "抗混乱",   "抗麻痹",   "抗内伤", "抗一般毒"};

bool CardFlag(int n) { return n >= 1 && n <= 6400 && TCardFlagHooks::cardFlag && TCardFlagHooks::cardFlag(n); }
bool RewardFlag(int n) { return n >= 1 && n <= 400 && TCardFlagHooks::rewardFlag && TCardFlagHooks::rewardFlag(n); }

std::string CardName(uint16_t code) { return code && ItemIndexOfCode(code) ? ItemRecordOfCode(code).Name : std::string(); }

void CardText(int x, int y, const std::string& s, uint16_t colour, int wrap = 300, int font = 0, bool opaque = false,
              uint16_t back = 0) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels || s.empty()) return;
  UiText().DrawText(view, font, x, y, !opaque, s, 20, wrap, back, colour, 0);
}

void Pic(const char* name, int x, int y, bool transparent = true) { UiDrawPicture(UiPictures().IndexOfPicture(name), x, y, transparent); }

// A short string in a fixed slot: a length byte and at most slot - 1 characters.
std::string SlotText(std::string_view record, size_t offset, size_t slot) {
  const size_t n = std::min<size_t>(static_cast<uint8_t>(record[offset]), slot - 1);
  return std::string(record.substr(offset + 1, n));
}

// The decimal number of a slot's text (0 when it is not a number); false when out of 0..max.
bool SlotNumber(std::string_view record, size_t offset, size_t slot, int64_t max, int64_t& out) {
  const std::string t = SlotText(record, offset, slot);
  out = 0;
  if (t.empty() || !IsAllDigits(t) || t.size() > 12) return !(t.size() > 12 && IsAllDigits(t));
  out = std::stoll(t);
  return out <= max;
}

std::string LowerAscii(std::string s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<uint8_t>(s[i]);
    if (c >= 0x80) {
      ++i;  // the trail byte of a double-byte character stays as it is
      continue;
    }
    if (c >= 'A' && c <= 'Z') s[i] = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

std::vector<CardSetRecord> ReadCardSets(std::string_view data) {
  std::vector<CardSetRecord> out;
  plat::ByteReader in(data);
  in.U16();
  const uint16_t count = in.U16();
  if (in.Failed()) return out;
  const size_t whole = std::min<size_t>(count, in.Remaining() / CardSetRecord::kSize);
  for (size_t i = 0; i < whole; ++i) {
    const std::string_view rec = data.substr(4 + i * CardSetRecord::kSize, CardSetRecord::kSize);
    CardSetRecord r;
    int64_t v = 0;
    bool ok = SlotNumber(rec, 0, 6, 65535, v);
    r.Id = static_cast<uint16_t>(v);
    r.Name = SlotText(rec, 6, 21);
    for (size_t k = 0; k < 14 && ok; ++k) {
      ok = SlotNumber(rec, 27 + 11 * k, 11, 65535, v);
      r.Cards[k] = static_cast<uint16_t>(v);
    }
    const size_t offsets[4] = {181, 192, 203, 214};
    const int64_t limits[4] = {65535, 255, 65535, 255};
    int64_t values[4] = {};
    for (size_t k = 0; k < 4 && ok; ++k) ok = SlotNumber(rec, offsets[k], 11, limits[k], values[k]);
    if (ok) ok = SlotNumber(rec, 225, 11, 2147483647, v);
    if (!ok) {
      WriteWarningLog("dat\\Kvcard1.dat: a number out of range in set " + std::to_string(i + 1) + "; the load ends there");
      return out;
    }
    r.Reward1 = static_cast<uint16_t>(values[0]);
    r.Count1 = static_cast<uint8_t>(values[1]);
    r.Reward2 = static_cast<uint16_t>(values[2]);
    r.Count2 = static_cast<uint8_t>(values[3]);
    r.Amount = static_cast<int32_t>(v);
    r.Description = SlotText(rec, 246, 161);
    out.push_back(std::move(r));
  }
  if (whole < count) WriteWarningLog("dat\\Kvcard1.dat is short: " + std::to_string(whole) + " of " + std::to_string(count) + " sets read");
  return out;
}

std::vector<CardBonusRecord> ReadCardBonuses(std::string_view data) {
  std::vector<CardBonusRecord> out;
  plat::ByteReader in(data);
  in.U16();
  const uint16_t count = in.U16();
  if (in.Failed()) return out;
  const size_t whole = std::min<size_t>(count, in.Remaining() / CardBonusRecord::kSize);
  for (size_t i = 0; i < whole; ++i) {
    CardBonusRecord r;
    in.U16();
    r.Required = in.U16();
    r.Attribute1 = in.U8();
    r.Value1 = in.U16();
    r.Attribute2 = in.U8();
    r.Value2 = in.U16();
    if (r.Attribute1 < 1 || r.Attribute1 > 23 || r.Attribute2 > 23) {
      WriteWarningLog("dat\\Kvcard2.dat: an attribute out of range in bonus " + std::to_string(i + 1) + "; the load ends there");
      return out;
    }
    out.push_back(r);
  }
  if (whole < count) WriteWarningLog("dat\\Kvcard2.dat is short: " + std::to_string(whole) + " of " + std::to_string(count) + " bonuses read");
  return out;
}

std::string CardBonusLine(const CardBonusRecord& r) {
  std::string line = "完成";
  if (r.Required < 10) line += " ";
  if (r.Required < 100) line += " ";
  line += std::to_string(r.Required) + "套　" + kBonusNames[r.Attribute1] + "+" + std::to_string(r.Value1);
  if (r.Attribute2 != 0) line += std::string("_") + kBonusNames[r.Attribute2] + "+" + std::to_string(r.Value2);
  return line;
}

// ---- the card picture

void TCard_ItemImage::Update(Tqe_MenuHandler& manager) {
  if (!Visible || Code == 0) return;
  const bool card = Code >= kFirstCard && Code <= kLastCard;
  UiItems().DrawIcon(UiBackSurface(), X + (card ? 3 : 0), Y + (card ? 2 : 0), Code, 0, true);
  if (manager.MouseX >= X && manager.MouseX < X + 36 && manager.MouseY >= Y && manager.MouseY < Y + 36) {
    manager.SetHover(this);
    if (Hovering && CurrentTimeMs - HoverStart <= 400) {
      Hovering = 0;
      ShowItemTooltip(Code, Amount, Variant, X, Y, -1);
    }
  }
}

void TCard_ItemImage::MouseEnter(int x, int y) {
  Hovering = 1;
  HoverStart = CurrentTimeMs;
  Tqe_Image::MouseEnter(x, y);
}

void TCard_ItemImage::MouseLeave(int x, int y) {
  Hovering = 0;
  Tqe_Image::MouseLeave(x, y);
}

void TCard_ItemImage::DblClick() {
  if (BagCard && qe_CardSystem) qe_CardSystem->InsertCard(this);
}

// ---- the window

TCard_System::TCard_System() {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  Picture = UiPictures().IndexOfPicture("Card_BG");
  for (int i = 0; i < kCardImages; ++i) {
    auto* image = new TCard_ItemImage(this);
    image->BagCard = true;
    image->Enabled = 1;
    image->SetBounds(0, 0, 36, 36);
    CardImages.push_back(image);
  }
  CreationOrder = CardImages;
  for (auto*& slot : SetSlots) {
    slot = new TCard_ItemImage(this);
    slot->Enabled = 1;
  }
  for (auto*& slot : RewardSlots) {
    slot = new TCard_ItemImage(this);
    slot->Enabled = 1;
  }
  auto list = [this](int x, int y, int w, int h, int spacing) {
    auto* l = new TScrollListBox(this);
    l->SetBounds(x, y, w, h);
    l->SetLineSpacing(spacing);
    l->SetTrack("scr079", 27, 800);
    l->SetThumb("scr003", 24, 20);
    l->SetUpButton("scr078", 27, 28);
    l->SetDownButton("scr077", 27, 29);
    l->Visible = 1;
    l->Enabled = 1;
    return l;
  };
  SetList = list(5, 120, 288, 270, 8);
  CompletionList = list(301, 120, 379, 325, 9);
  CompletionList->Flag2 = 0;
  // The card grid's bar and the sort button take the window's left and top once more on top of their own
  // (the grid itself is laid at screen places): the bar stands right of the grid's last column, the sort
  // button just above the bar's up arrow.
  constexpr int kBarX = kLeft + 445, kBarY = kTop;
  CardBar = new TVor_ScrollBar(this);
  CardBar->SetBounds(kBarX, kBarY + 315, 27, 70);
  CardBar->SetUpButtonPicture("scr078");
  CardBar->SetUpButtonBounds(kBarX, kBarY + 295, 27, 29);
  CardBar->SetDownButtonPicture("scr077");
  CardBar->SetDownButtonBounds(kBarX, kBarY + 418, 27, 28);
  CardBar->SetThumbPicture("scr003");
  CardBar->SetThumbBounds(kBarX, kBarY + 315, 27, 20);
  CardBar->SetTrackPicture("scr079");
  CardBar->SetBackPicture("scr079");
  CardBar->PageLines = 4;
  SearchBox = new Tqe_Editor(this);
  SearchBox->SetBounds(27, 405, 248, 34);
  SearchBox->Picture = UiPictures().IndexOfPicture("Card_Br2");
  SearchBox->SetMaxLength(16);
  SearchBox->FontColor = 0xFFE0;
  SearchBox->Visible = 1;
  SearchBox->Enabled = 1;
  PlacePictured(new Tqe_Button(this), kWidth - 30, 14, 16, 16, "cls002")->OnClick = [] { Close(); };
  PlacePictured(new Tqe_Button(this), 40, 445, 114, 35, "Card_b3")->OnClick = [this] { ShowSetPage(); };
  PlacePictured(new Tqe_Button(this), 163, 445, 114, 35, "Card_b4")->OnClick = [this] { ShowCompletedPage(); };
  ClaimButton = PlacePictured(new Tqe_Button(this), 554, 445, 126, 35, "Card_b5");
  ClaimButton->OnClick = [this] { ClaimReward(); };
  PlacePictured(new Tqe_Button(this), 266, 405, 34, 34, "Card_b1")->OnClick = [this] { Search(SearchBox->RawText); };
  SortButton = PlacePictured(new Tqe_Button(this), kLeft + 450, kTop + 280, 12, 12, "scr009");
  SortButton->SetCaption("s");
  SortButton->OnClick = [this] { SortCards(); };
  Visible = 0;
  Enabled = 1;
  LoadCardFiles();
  FillSetList();
  for (const CardBonusRecord& b : Bonuses) CompletionList->AddItem(CardBonusLine(b));
  GoldLines.assign(Bonuses.size(), false);
  ShowSetPage();
}

TCard_System::~TCard_System() {
  if (qe_CardSystem == this) qe_CardSystem = nullptr;
}

void TCard_System::Open() {
  if (qe_CardSystem) DropGlobalWindow(qe_CardSystem);
  qe_CardSystem = new TCard_System();
  if (qe_MenuHandler) {
    qe_MenuHandler->AddWindow(qe_CardSystem);
    qe_MenuHandler->SetWindowVisible(qe_CardSystem, true);
    qe_MenuHandler->SetFocus(qe_CardSystem);
    qe_MenuHandler->SetModal(true, qe_CardSystem);
  } else {
    qe_CardSystem->Visible = 1;
  }
}

void TCard_System::Close() { DropGlobalWindowLater(qe_CardSystem); }

void TCard_System::LoadCardFiles() {
  Sets.clear();
  Bonuses.clear();
  std::string bytes;
  auto sets = ResolveDataFile("dat\\Kvcard1.dat");
  if (!sets || !plat::ReadWholeFile(*sets, bytes)) return;
  Sets = ReadCardSets(bytes);
  if (auto bonus = ResolveDataFile("dat\\Kvcard2.dat"); bonus && plat::ReadWholeFile(*bonus, bytes)) Bonuses = ReadCardBonuses(bytes);
}

int TCard_System::Total(int p) const {
  int n = 0;
  for (uint16_t c : Sets[static_cast<size_t>(p)].Cards) n += c != 0;
  return n;
}

int TCard_System::Collected(int p) const {
  int n = 0;
  const auto& cards = Sets[static_cast<size_t>(p)].Cards;
  for (size_t k = 0; k < cards.size(); ++k)
    if (cards[k] != 0 && CardFlag(16 * p + static_cast<int>(k) + 1)) ++n;
  return n;
}

int TCard_System::CompletedSets() const {
  int n = 0;
  for (size_t p = 0; p < Sets.size(); ++p) n += Collected(static_cast<int>(p)) == Total(static_cast<int>(p));
  return n;
}

std::string TCard_System::SetLineText(int p) const {
  const std::string& name = Sets[static_cast<size_t>(p)].Name;
  const int total = Total(p), collected = Collected(p);
  if (collected == total) return name;
  std::string line = name;
  if (line.size() < 24) line.append(24 - line.size(), ' ');
  return line + std::to_string(collected) + "/" + std::to_string(total);
}

void TCard_System::FillSetList() {
  SetList->Clear();
  LinePositions.clear();
  for (size_t p = 0; p < Sets.size(); ++p) {
    SetList->AddItem(SetLineText(static_cast<int>(p)));
    LinePositions.push_back(static_cast<int>(p));
  }
  SetList->Selected = LinePositions.empty() ? -1 : 0;
}

int TCard_System::SelectedSet() const {
  if (LinePositions.empty()) return -1;
  const int line = SetList->Selected >= 0 && static_cast<size_t>(SetList->Selected) < LinePositions.size() ? SetList->Selected : 0;
  return LinePositions[static_cast<size_t>(line)];
}

void TCard_System::RefreshCards() {
  for (auto* image : CardImages) image->Clear();
  size_t next = 0;
  int cards = 0;
  if (qe_Role)
    for (int i = 0; i < std::min(300, qe_Role->listLength[2]); ++i) {
      const Tqe_BagEntry& e = qe_Role->bag[2][static_cast<size_t>(i)];
      const uint16_t code = e.Code();
      if (code <= kFirstCard - 1 || code > kLastCard || next >= CreationOrder.size()) continue;
      TCard_ItemImage* image = CreationOrder[next++];
      image->BagIndex = i;
      image->Code = code;
      image->Amount = e.amount;
      image->Variant = e.durability;
      ++cards;
    }
  CardBar->SetLineCount(cards / 5 + 3);
  for (int j = 0; j < 20; ++j) {
    const size_t index = static_cast<size_t>(j + 5 * CardBar->TopLine);
    if (index >= CardImages.size()) break;
    TCard_ItemImage* image = CardImages[index];
    if (image->Code == 0) continue;
    image->X = 370 + 40 * (j % 5);
    image->Y = 355 + 40 * (j / 5);
    image->Visible = 1;
  }
}

void TCard_System::SortCards() {
  std::stable_sort(CardImages.begin(), CardImages.end(), [](const TCard_ItemImage* a, const TCard_ItemImage* b) {
    if ((a->Code == 0) != (b->Code == 0)) return b->Code == 0;
    return a->Code > b->Code;
  });
}

void TCard_System::InsertCard(TCard_ItemImage* card) {
  const int p = SelectedSet();
  if (p < 0 || !card) return;
  const CardSetRecord& set = Sets[static_cast<size_t>(p)];
  LastCard = card;
  int slot = 0;
  for (int k = 1; k <= 14; ++k)
    if (set.Cards[static_cast<size_t>(k - 1)] == card->Code) slot = k;
  const std::string name = CardName(card->Code);
  if (slot == 0) return GameNotice(name + "不属于" + set.Name, 0);
  if (CardFlag(16 * (set.Id - 1) + slot)) return GameNotice(name + "已经存在于" + set.Name + "中", 0);
  if (!qe_OKCancelForm) return;
  const uint16_t id = set.Id;
  qe_OKCancelForm->Ask(slot, "你确定要把[" + name + "]加入[" + set.Name + "]", [id](bool ok, int value) {
    if (!ok || !qe_CardSystem || !qe_CardSystem->LastCard || !qe_CardSystem->LastCard->BagCard || !qe_MsgSender) return;
    qe_MsgSender->SendQueued(plat::ByteWriter().U8(0x0C).U8(0x05).U16(id).U8(static_cast<uint8_t>(value)).Take());
  });
}

void TCard_System::ClaimReward() {
  const int p = SelectedSet();
  if (p < 0) return;
  const CardSetRecord& set = Sets[static_cast<size_t>(p)];
  if (RewardFlag(set.Id)) return GameNotice("奖励已经领过了", 0);
  for (int k = 1; k <= 14; ++k)
    if (set.Cards[static_cast<size_t>(k - 1)] != 0 && !CardFlag(16 * (set.Id - 1) + k)) return GameNotice("套卡尚未搜集完成", 0);
  if (qe_MsgSender) qe_MsgSender->SendQueued(plat::ByteWriter().U8(0x0C).U8(0x04).U16(set.Id).Take());
}

void TCard_System::Search(const std::string& text) {
  if (text.empty()) return;
  SetList->Clear();
  LinePositions.clear();
  const std::string wanted = LowerAscii(text);
  for (size_t p = 0; p < Sets.size(); ++p) {
    bool match = false;
    for (uint16_t code : Sets[p].Cards) {
      const std::string name = CardName(code);
      if (code != 0 && !name.empty() && LowerAscii(name).find(wanted) != std::string::npos) match = true;
    }
    if (!match) continue;
    SetList->AddItem(SetLineText(static_cast<int>(p)));
    LinePositions.push_back(static_cast<int>(p));
  }
  if (LinePositions.empty()) {
    GameNotice("找不到需要" + text + "的套组", 0);
    FillSetList();
  }
  SetList->Selected = LinePositions.empty() ? -1 : 0;
}

void TCard_System::ShowSetPage() {
  Mode = 2;
  const int selected = SetList->Selected;
  FillSetList();
  if (selected >= 0 && static_cast<size_t>(selected) < LinePositions.size()) SetList->Selected = selected;
  SearchBox->Clear();
  for (auto* s : SetSlots) s->Visible = 0;
  for (auto* r : RewardSlots) r->Visible = 1;
  ClaimButton->Visible = 1;
  CardBar->SetAllVisible(true);
  SortButton->Visible = 1;
  CompletionList->SetVisible(false);
}

void TCard_System::ShowCompletedPage() {
  Mode = 1;
  for (auto* c : CardImages) c->Visible = 0;
  for (auto* s : SetSlots) s->Visible = 0;
  for (auto* r : RewardSlots) r->Visible = 0;
  ClaimButton->Visible = 0;
  CardBar->SetAllVisible(false);
  SortButton->Visible = 0;
  CompletionList->SetVisible(true);
}

void TCard_System::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  const int L = Left, T = Top, W = Width;
  UiDrawPicture(Picture, L, T, true);
  Pic("Card_Br1", L + 10, T + 10);
  Pic("Card_F1", 82, 123, false);
  CardText(90, 133, "套组名称　　　　　　　　状态", 0xFFE0);
  for (size_t line = 0; line < LinePositions.size() && line < SetList->Lines.size(); ++line)
    SetList->Lines[line] = SetLineText(LinePositions[line]);
  const int p = SelectedSet();
  if (Mode == 1) {
    const int completed = CompletedSets();
    for (size_t i = 0; i < Bonuses.size() && completed >= Bonuses[i].Required; ++i)
      if (!GoldLines[i] && i < CompletionList->Lines.size()) {
        CompletionList->Lines[i] = "[[[fontcolor=Gold]]]" + CompletionList->Lines[i];
        GoldLines[i] = true;
      }
    CompletionList->SetVisible(true);
    Pic("Card_F3", 371, 123, false);
    CardText(386, 133, "完成套组", 0xFFE0);
    CardText(477, 133, "附加效果", 0xFFE0);
    CardText(W - 170, T + 450, "已完成套组：" + std::to_string(completed) + "/" + std::to_string(Sets.size()), 0xFFE0, 300, kCardFont);
    if (manager.MouseX >= W - 170 && manager.MouseX <= W && manager.MouseY >= T + 450 && manager.MouseY <= T + 474)
      CardText(W - 170, T + 450, "完成套组以领取奖励成功为基准", 0x07E0, 300, 0, true, 0xF800);
  } else {
    CompletionList->SetVisible(false);
    Pic("Card_F2", 371, 123, false);
    CardText(391, 133, "套组介绍与内容", 0xFFE0);
    Pic("Card_br3", W - 80, T + 320);
    CardText(W - 75, T + 350, "奖　励", 0xFFE0, 20);
    if (p >= 0) CardText(391, 163, Sets[static_cast<size_t>(p)].Description, 0xFFFF, 350);
    const int box = UiPictures().IndexOfPicture("Box001");
    for (int j = 0; j < 20; ++j) UiDrawPicturePart(box, 370 + 40 * (j % 5), 355 + 40 * (j / 5), {0, 0, 42, 42}, true);
    RefreshCards();
    for (auto* s : SetSlots) s->Visible = 0;
    for (auto* r : RewardSlots) r->Code = 0;
    if (p >= 0) {
      const CardSetRecord& set = Sets[static_cast<size_t>(p)];
      for (int k = 1; k <= 14; ++k) {
        const uint16_t code = set.Cards[static_cast<size_t>(k - 1)];
        if (code == 0) continue;
        TCard_ItemImage* slot = SetSlots[static_cast<size_t>(k - 1)];
        slot->Code = code;
        slot->X = 391 + 50 * ((k - 1) % 7);
        slot->Y = T + 194 + 50 * ((k - 1) / 7);
        UiDrawPicturePart(UiPictures().IndexOfPicture(CardFlag(16 * p + k) ? "Card_R1" : "Card_R2"), slot->X, slot->Y, {0, 0, 42, 42}, true);
        slot->Visible = 1;
      }
      const uint16_t codes[2] = {set.Reward1, set.Reward2};
      const int counts[2] = {set.Count1, set.Count2};
      for (size_t r = 0; r < 2; ++r) {
        if (codes[r] == 0) continue;
        const int y = T + 319 + 40 * static_cast<int>(r);
        UiDrawPicture(box, L + 581, y, true);
        RewardSlots[r]->Code = codes[r];
        RewardSlots[r]->X = L + 583;
        RewardSlots[r]->Y = y + 2;
        CardText(L + 623, y + 12, "x" + std::to_string(counts[r]), 0xFFE0);
      }
      if (set.Amount != 0) {
        UiDrawPicture(box, L + 581, T + 399, true);
        Pic("Card_ic1", L + 583, T + 401);
        CardText(L + 623, T + 411, "x" + std::to_string(set.Amount), 0xFFE0);
      }
    }
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
  if (Mode == 2 && p >= 0 && RewardFlag(Sets[static_cast<size_t>(p)].Id)) Pic("Card_R3", W - 30, T + 330);
  const int top = SetList->TopLine();
  for (int line = top; line < top + 10 && line < static_cast<int>(LinePositions.size()); ++line) {
    const int q = LinePositions[static_cast<size_t>(line)];
    const int collected = Collected(q);
    if (collected != 0 && collected == Total(q)) Pic("Card_Tk", 282, 162 + 23 * (line - top));
  }
}
