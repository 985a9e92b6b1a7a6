#include "features/lottery/qe_ticketslot.h"

#include <algorithm>
#include <random>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/lottery/qe_boxes.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_itempic.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"

TVor_Laba* qe_TicketLaba = nullptr;

namespace {

struct TVariantRow {
  uint16_t Ticket;
  const char* Title;
  std::array<uint16_t, 9> Prizes;
  std::vector<uint16_t> OffReel;
};

const std::array<TVariantRow, 9>& VariantTable() {
  static const std::array<TVariantRow, 9> rows = {{
      {58216, "欢喜拉霸", {48015, 28172, 48016, 58117, 58118, 28055, 28056, 40270, 48008}, {40332, 40759}},
      {58240, "欢乐拉霸送", {48022, 28166, 28055, 28056, 40270, 48008, 28172, 48016, 28165}, {58117, 58118}},
      {63055, "欢喜中秋大连线", {48022, 31081, 28170, 40270, 28172, 48015, 58264, 28199, 44025}, {48014}},
      {0, "欢乐拉霸送", {28283, 28284, 31081, 63537, 28055, 28056, 63523, 58181, 28273}, {37294, 63018, 63019, 63020, 63021, 63022}},
      {37279, "鼠来宝拉霸送", {37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37277}, {37268}},
      {37287, "金采拉霸送", {40270, 37150, 28304, 28256, 63064, 28205, 58535, 58419, 28287}, {37199}},
      {37293, "天神拉霸送", {63035, 58264, 37149, 58595, 63064, 37294, 28313, 63523, 58181}, {28291, 28295, 28302}},
      {58988, "怀旧拉霸送", {28199, 28285, 28291, 58181, 28170, 48018, 40759, 58265, 31087}, {40332}},
      {0, "一路发拉霸", {28295, 28302, 28291, 31122, 58265, 28281, 63524, 28314, 58182}, {28280}},
  }};
  return rows;
}
constexpr std::array<uint16_t, 9> kAddOnPrizes = {28312, 28313, 37285, 37286, 58535, 48040, 37175, 37174, 28311};
constexpr std::array<uint16_t, 9> kStandFor = {58643, 37125, 37125, 37130, 37130, 37267, 63010, 63010, 40774};

int Random(int n) {
  if (n <= 0) return 0;
  if (TicketSlotRandom) return std::clamp(TicketSlotRandom(n), 0, n - 1);
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, n - 1)(random);
}

const ItemRecord* TicketRecord(uint16_t code) {
  const uint16_t i = ItemIndexOfCode(code);
  return i == 0 ? nullptr : &ItemTable[i];
}

void QueueTicket(std::string bytes) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(bytes);
}

int SpeedOfStep(int steps) {
  if ((steps >= 1 && steps <= 3) || (steps >= 51 && steps <= 54)) return 10;
  if ((steps >= 4 && steps <= 6) || (steps >= 48 && steps <= 50)) return 20;
  if ((steps >= 7 && steps <= 9) || (steps >= 45 && steps <= 47)) return 30;
  if ((steps >= 10 && steps <= 12) || (steps >= 42 && steps <= 44)) return 40;
  return 50;
}

}  // namespace

TVor_Laba::TVor_Laba() {
  SetBounds(kLeft, kTop, kWidth, 450);
  Background = UiPictures().IndexOfPicture("Laba01");
  Lever = UiPictures().IndexOfPicture("Laba02");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 592, 13, 16, 16, "cls002");
  CloseButton->OnClick = [] { Close(); };
  Visible = 1;
  Enabled = 1;
}

TVor_Laba::~TVor_Laba() {
  if (qe_TicketLaba == this) qe_TicketLaba = nullptr;
}

void TVor_Laba::OpenOnce(int value) {
  if (qe_TicketLaba) return;
  qe_TicketLaba = new TVor_Laba();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_TicketLaba);
  qe_TicketLaba->Open(value);
}

void TVor_Laba::Open(int value) {
  if (value >= 1 && value <= 9) {
    Variant = static_cast<uint8_t>(value);
    Ticket = VariantTable()[static_cast<size_t>(value - 1)].Ticket;
  } else {
    Variant = 10;
    Ticket = static_cast<uint16_t>(value);
  }
  LoadVariant();
  if (!qe_MenuHandler) return;
  qe_MenuHandler->SetFocus(this);
  qe_MenuHandler->SetModal(true, this);
}

void TVor_Laba::LoadVariant() {
  if (Variant >= 1 && Variant <= 9) {
    Title = VariantTable()[Variant - 1u].Title;
  } else {
    Variant = 10;
    const ItemRecord* r = TicketRecord(Ticket);
    Title = r ? r->Name : std::string();
  }
  if (Variant == 9) {
    Background = UiPictures().IndexOfPicture("Laba01n");
    Lever = UiPictures().IndexOfPicture("Laba02n");
  }
  LoadPrizes();
  ResetReels();
}

void TVor_Laba::LoadPrizes() {
  std::array<uint16_t, 9> codes{};
  if (Variant == 10) {
    const ItemRecord* r = TicketRecord(Ticket);
    for (size_t k = 0; k < 9 && r; ++k) codes[k] = r->ContentCodes[k];
    OffReel = {r ? r->ContentCodes[9] : uint16_t{0}};
  } else {
    codes = VariantTable()[Variant - 1u].Prizes;
    OffReel = VariantTable()[Variant - 1u].OffReel;
  }
  for (size_t k = 0; k < 9; ++k) {
    const ItemRecord* r = TicketRecord(codes[k]);
    Prizes[k] = {codes[k], r ? r->FullDurability : uint8_t{0}, r ? r->Name : std::string()};
  }
}

void TVor_Laba::ResetReels() {
  for (TReel& reel : Reels) {
    std::vector<uint8_t> order;
    // Random slots, each taken the first time it is drawn, until all nine are in (bounded: the rest in order).
    for (int tries = 0; order.size() < 9 && tries < 1000; ++tries) {
      const auto s = static_cast<uint8_t>(Random(9));
      if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    }
    for (uint8_t s = 0; s < 9; ++s)
      if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    std::copy(order.begin(), order.end(), reel.Order.begin());
    reel.Offset = 5;
    reel.Steps = 1;
    reel.Symbol = 0;
    reel.Speed = 5;
    reel.Stopped = false;
  }
  for (size_t k = 0; k < 9; ++k) {
    // A prize without a readable picture shows an empty reel cell, never the previous prize's picture.
    if (!qe_DXSurItemDB || !qe_DXSurItemDB->LoadBigPicture(Prizes[k].Code, ReelPictures[k])) ReelPictures[k].SetSize(120, 120);
  }
}

bool TVor_Laba::IsOffReelPrize(uint16_t code) const {
  return std::find(OffReel.begin(), OffReel.end(), code) != OffReel.end();
}

int TVor_Laba::StopIndex(int reel, uint16_t code) {
  if (Variant == 5 && reel == 0) {
    MappedSymbol = 0;
    int candidates = 0;
    for (size_t j = 0; j < 9; ++j) {
      if (kStandFor[j] != code) continue;
      ++candidates;
      const uint16_t symbol = Prizes[j].Code;
      if (candidates == 1 || Random(100 / (candidates - 1)) > 50 / (candidates - 1)) MappedSymbol = symbol;
    }
  }
  if (Variant == 5 && MappedSymbol != 0) code = MappedSymbol;
  const TReel& r = Reels[static_cast<size_t>(reel)];
  for (size_t p = 0; p < 9; ++p)
    if (Prizes[r.Order[p]].Code == code) return static_cast<int>(p) + 1;
  return 0;
}

void TVor_Laba::ShowPrize(uint16_t code) {
  const ItemRecord* rec = TicketRecord(code);
  PrizeName = rec ? rec->Name : std::string();
  if (Variant <= 9 && qe_Role) qe_Role->AddBagItem(code, 0, 0, rec ? rec->FullDurability : uint8_t{0});
  if (IsOffReelPrize(code)) {
    std::vector<int> slots;
    for (int tries = 0; slots.size() < 3 && tries < 1000; ++tries) {
      const int s = Random(9);
      if (std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
    }
    for (int s = 0; slots.size() < 3; ++s)
      if (std::find(slots.begin(), slots.end(), s) == slots.end()) slots.push_back(s);
    for (int r = 0; r < 3; ++r) Reels[static_cast<size_t>(r)].Target = StopIndex(r, Prizes[static_cast<size_t>(slots[static_cast<size_t>(r)])].Code) + 45;
  } else {
    // A prize neither on the reels nor off them has no place: the reels stop after their five turns.
    for (int r = 0; r < 3; ++r) Reels[static_cast<size_t>(r)].Target = StopIndex(r, code) + 45;
  }
  ReelsShown = true;
  LeverIdle = false;
  if (Variant == 10) PendingPrize = code;
  else if (CloseButton) CloseButton->Visible = 0;
  for (TReel& r : Reels) r.LastTick = CurrentTimeMs;
}

void TVor_Laba::PlayRequest() {
  switch (Variant) {
    case 4: return QueueTicket("\x31\x88");
    case 9: return QueueTicket("\x31\xB7");
    case 10:
      if (!qe_Role || !qe_Role->CheckItemCount(Ticket, 0, 1)) return GameNotice("拉霸券不足!", 0);
      return QueueTicket(std::string{static_cast<char>(0xA2), 0x32, static_cast<char>(Ticket & 0xFF), static_cast<char>(Ticket >> 8)});
    default: {
      if (Variant == 5 && TicketSlotClosing != 0) return Close();
      if (!qe_Role) return;
      for (int i = 0; i < Tqe_Role::kListSize; ++i) {
        const Tqe_BagEntry& e = qe_Role->Entry(3, i);
        if (e.Code() != Ticket || Ticket == 0) continue;
        if (e.State() == 20) qe_Role->RemoveFromShortcutPages(Ticket, e.amount, i, e.durability);
        if (qe_MsgSender) qe_MsgSender->SendUseItem(Ticket, e.amount, 0, 1, e.durability);
        return;
      }
    }
  }
}

void TVor_Laba::LeverClick(bool onLever) {
  if (ReelsShown && !LeverIdle) return;
  if (onLever && BonusPrize != 0) {
    const uint16_t bonus = BonusPrize;
    BonusPrize = 0;
    return ShowPrize(bonus);
  }
  if (PendingPrize != 0) {
    ResetReels();
    Announced = PullFinished = ReelsShown = false;
    Status = "开奖中...";
    PendingPrize = 0;
  }
  if (onLever) PlayRequest();
}

void TVor_Laba::Advance(uint32_t now) {
  if (!ReelsShown) return;
  for (TReel& r : Reels) {
    if (now - r.LastTick <= 40 || r.Stopped) continue;
    r.Offset += r.Speed;
    if (r.Offset > 120) {
      r.Offset = 0;
      ++r.Steps;
      r.Symbol = (r.Symbol + 1) % 9;
      if (r.Steps == r.Target) r.Stopped = true;
    }
    r.Speed = SpeedOfStep(r.Steps);
    r.LastTick = now;
  }
  const bool allStopped = std::all_of(Reels.begin(), Reels.end(), [](const TReel& r) { return r.Stopped; });
  if (!allStopped || Announced) return;
  GameNotice("获得" + PrizeName, 0);
  Status = "获得" + PrizeName;
  Announced = true;
  if (CloseButton) CloseButton->Visible = 1;
  if (PendingPrize != 0 || BonusPrize != 0) AfterSpin();
}

void TVor_Laba::AfterSpin() {
  if (Variant == 4) {
    for (size_t k = 0; k < 9; ++k) {
      const ItemRecord* r = TicketRecord(kAddOnPrizes[k]);
      Prizes[k] = {kAddOnPrizes[k], r ? r->FullDurability : uint8_t{0}, r ? r->Name : std::string()};
    }
    Title = "拉霸加码送";
    Background = UiPictures().IndexOfPicture("Laba01n");
    Lever = UiPictures().IndexOfPicture("Laba02n");
    ResetReels();
  } else if (Variant == 10) {
    LoadPrizes();
  }
  if (Variant != 10) {
    for (TReel& r : Reels) r.Stopped = false;
    Announced = PullFinished = ReelsShown = false;
    Status = "开奖中...";
  }
  LeverIdle = true;
  LeverFrame = 0;
  PullCountdown = 4;
}

void TVor_Laba::Close() {
  if (!qe_TicketLaba) return;
  TVor_Laba& w = *qe_TicketLaba;
  const uint16_t prize = w.PendingPrize != 0 && !w.Announced ? w.PendingPrize : w.BonusPrize;
  if (prize != 0) {
    const ItemRecord* r = TicketRecord(prize);
    GameNotice("获得" + (r ? r->Name : std::string()), 0);
    if (w.Variant < 10 && qe_Role) qe_Role->AddBagItem(prize, 0, 0, r ? r->FullDurability : uint8_t{0});
  }
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_TicketLaba) qe_MenuHandler->SetModal(false, qe_TicketLaba);
  DropGlobalWindowLater(qe_TicketLaba);
}

void TVor_Laba::MouseDown(uint8_t, int x, int y) {
  LeverClick(plat::Rect{Left + Width + 4, Top + 30, Left + Width + 48, Top + 70}.Contains(x, y));
}

void TVor_Laba::Paint() {
  UiDrawPicture(Background, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  auto text = [&](int x, int y, const std::string& t, uint16_t fore) {
    if (view.pixels) UiText().DrawText(view, 0, x, y, true, t, 30, 192, 0, fore, 0);
  };
  text(Left + 200 + (220 - 8 * static_cast<int>(Title.size())) / 2, Top + 35, Title, 0xFFE0);
  if (ReelsShown) {
    Advance(CurrentTimeMs);
    for (size_t r = 0; r < 3 && view.pixels; ++r) {
      const TReel& reel = Reels[r];
      const int x = Left + 40 + 210 * static_cast<int>(r), y = Top + 80;
      const int d = std::clamp(reel.Offset, 0, 120);
      const size_t s = static_cast<size_t>(reel.Symbol) % 9;
      // The current symbol slides down by the offset; the next one comes in from above.
      if (!qe_DXSurItemDB) continue;
      qe_DXSurItemDB->DrawPictureRect(x, y + d, plat::Rect{0, 0, 120, 120 - d}, ReelPictures[reel.Order[s]]);
      qe_DXSurItemDB->DrawPictureRect(x, y, plat::Rect{0, 120 - d, 120, 120}, ReelPictures[reel.Order[(s + 1) % 9]]);
    }
    text(Left + (622 - 8 * static_cast<int>(Status.size())) / 2, Top + 236, Status, 0xFFE0);
  }
  for (int i = 0; i < 3 && view.pixels; ++i)
    for (int j = 0; j < 3; ++j) {
      const TPrize& p = Prizes[static_cast<size_t>(3 * i + j)];
      UiItems().DrawIcon(view, Left + 20 + 200 * i, Top + 275 + 56 * j, p.Code, 0, true);
      text(Left + 75 + 200 * i, Top + 288 + 56 * j, p.Name, 0xFFFF);
    }
  // The lever: blinking while idle, pulled frame by frame after a prize.
  if (CurrentTimeMs - LastLeverTime > 150) {
    LastLeverTime = CurrentTimeMs;
    if (LeverIdle) {
      LeverFrame = LeverFrame == 0 ? 1 : 0;
    } else if (!PullFinished) {
      if (LeverFrame < 4) ++LeverFrame;
      else if (PullCountdown > 0) --PullCountdown;
      if (PullCountdown == 0) PullFinished = true;
    }
  }
  const int frame = LeverIdle ? (LeverFrame == 0 ? 0 : 4) : (LeverFrame > 3 ? PullCountdown : LeverFrame);
  UiDrawPicturePart(Lever, Left + Width, Top + 30, plat::Rect{49 * frame, 0, 49 * frame + 49, 257}, true);
}

void TVor_Laba::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  HoverPrizes(manager.MouseX, manager.MouseY);
  plat::SurfaceView view = UiBackSurface();
  const bool onLever = plat::Rect{Left + Width + 4, Top + 30, Left + Width + 48, Top + 70}.Contains(manager.MouseX, manager.MouseY);
  if (!ReelsShown && onLever && view.pixels) UiText().DrawText(view, 0, Left + Width + 6, Top + 75, false, "开始!", 30, 192, 0xFFE0, 0x0841, 0);
  if (plat::Rect{Left, Top, Left + Width + 49, Top + Height}.Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

int TVor_Laba::PrizeSlotAt(int x, int y) const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const int px = Left + 25 + 200 * i, py = Top + 280 + 56 * j;
      if (plat::Rect{px, py, px + 40, py + 40}.Contains(x, y)) return 3 * i + j;
    }
  return -1;
}

void TVor_Laba::HoverPrizes(int x, int y) {
  const int slot = PrizeSlotAt(x, y);
  if (slot < 0) {
    if (LastHovered >= 0) HideItemTooltip();
    LastHovered = -1;
    return;
  }
  if (slot == LastHovered) return;
  LastHovered = slot;
  const TPrize& p = Prizes[static_cast<size_t>(slot)];
  ShowItemTooltip(p.Code, 0, p.Variant, Left - 35 + 200 * (slot / 3), Top + 220 + 56 * (slot % 3), -1);
}

bool HandleTicketPrize190(const std::string& body) {
  if (!qe_TicketLaba || body.size() < 3 || static_cast<uint8_t>(body[0]) != 16) return false;
  qe_TicketLaba->ShowPrize(TMsgBody(body, 1).U16());
  return true;
}

bool HandleTicketPrize169(const std::string& body) {
  if (!qe_TicketLaba || body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 151 && body.size() >= 4 && static_cast<uint8_t>(body[1]) == 58) {
    qe_TicketLaba->ShowPrize(TMsgBody(body, 2).U16());
    return true;
  }
  if (sub == 184 && body.size() >= 3) {
    qe_TicketLaba->ShowPrize(TMsgBody(body, 1).U16());
    return true;
  }
  return false;
}

namespace {
struct TLotteryOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> Previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "TVor_Laba.OpenOnce" && args.size() == 1) return TVor_Laba::OpenOnce(args[0]);
    if (call == "TWOT_Laba.BagIndex" && args.size() == 1) {
      // The lucky item's bag entry, used by the box window's second button or at its closing.
      if (qe_WotLaba) qe_WotLaba->LuckyEntry = args[0];
      return;
    }
    if (call == "TVor_Laba.Show") {
      if (qe_TicketLaba && qe_MenuHandler) qe_MenuHandler->QueueShow(qe_TicketLaba);
      return;
    }
    if (Previous) Previous(call, args);
  }
};
}  // namespace

void InstallLotteryItemUseHooks() {
  if (!ItemUseHooks().openWindow.target<TLotteryOpenWindow>())
    ItemUseHooks().openWindow = TLotteryOpenWindow{ItemUseHooks().openWindow};
}

void DropTicketSlot() {
  TicketSlotClosing = 0;
  if (qe_TicketLaba && qe_MenuHandler && qe_MenuHandler->ModalWindow == qe_TicketLaba) qe_MenuHandler->SetModal(false, qe_TicketLaba);
  DropGlobalWindow(qe_TicketLaba);
}
