#include "features/social/Vor_BookWedding.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/social/Vor_AskMarry.h"
#include "features/social/Vor_Invitation.h"
#include "features/social/Vor_WedGift.h"
#include "features/social/qe_socialform.h"
#include "foundation/qe_log.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/textcase.h"
#include "role/qe_role.h"
#include "text/qe_chinesetype.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mapctrl.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

TVor_BookWedding* qe_VorBookWedding = nullptr;
bool qe_WeddingBooked = false;

namespace {

constexpr int kCellLeft = 104, kCellTop = 124, kCellStepX = 72, kCellStepY = 42, kCellW = 64, kCellH = 40;
constexpr int kTicksPerDay = 96, kTicksPerSlot = 24, kTicksPerMonth = 2880, kTicksPerYear = 34560;
constexpr uint32_t kDeposit = 2000;
const char* const kFree = "   空   ";

void Notice(const std::string& text) { GameNotice(text, 0); }

// The longest prefix of at most `n` bytes that does not split a double-byte character.
size_t CutLength(const std::string& s, size_t n) {
  size_t end = 0;
  while (end < s.size()) {
    const size_t step = plat::IsGbkLeadByte(static_cast<uint8_t>(s[end])) ? 2 : 1;
    if (end + step > n) break;
    end += step;
  }
  return end;
}

std::string OwnName() {
  std::string name;
  if (qe_Mans && qe_Mans->MyRole) name = qe_Mans->MyRole->GetName();
  else if (qe_Role) name = qe_Role->Name;
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  return name.substr(0, CutLength(name, 16));
}

int CurrentPeriod() { return qe_SceneState ? qe_SceneState->DoubleHour % 12 : 0; }

std::string TwoWide(int n) { return (n < 10 ? " " : "") + std::to_string(n); }

std::string ItemName(uint16_t code) {
  std::string name;
  if (code == 0 || !UiItems().ItemNameOfCode(code, name)) return "无";
  return name;
}

}  // namespace

TVor_BookWedding::TVor_BookWedding() {
  SetBounds(30, 100, 739, 370);
  Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "mag002s" : "mag002");
  std::tie(OkButton, CancelButton) =
      AddOkCancel(*this, TOkCancelLook::Large, 285, 407, 303, [this] { Confirm(); }, [this] { Close(); });
  SetVisible(false);
}

TVor_BookWedding::~TVor_BookWedding() {
  if (qe_VorBookWedding == this) qe_VorBookWedding = nullptr;
}

std::string TVor_BookWedding::HeaderOf(uint32_t baseTick, int column) {
  const int m0 = static_cast<int>((baseTick % kTicksPerYear) / kTicksPerMonth);
  const int d0 = static_cast<int>((baseTick % kTicksPerYear % kTicksPerMonth) / kTicksPerDay) + 1;
  const int n = d0 + column;
  int month = m0 + 1, day = n;
  if (n > 30) {
    month = m0 + 2 > 12 ? m0 + 2 - 12 : m0 + 2;
    day = n - 30;
  }
  return TwoWide(month) + "月" + TwoWide(day) + "日";
}

void TVor_BookWedding::SplitName(const std::string& name, std::string& line1, std::string& line2) {
  if (name.size() <= 8) {
    line1 = name;
    line2.clear();
    return;
  }
  const size_t first = CutLength(name, 8);
  line1 = name.substr(0, first);
  const std::string rest = name.substr(first);
  line2 = rest.substr(0, CutLength(rest, 8));
}

bool TVor_BookWedding::Bookable(int day, int slot, int period) {
  if (day == 0) return (slot == 2 && period <= 2) || (slot == 3 && period <= 5);
  if (day == 1) return slot != 0 || period <= 8;
  return true;
}

bool TVor_BookWedding::Cancellable(int day, int slot, int period) {
  if (day == 0) return (slot == 1 && period < 2) || (slot == 2 && period < 5) || (slot == 3 && period < 8);
  if (day == 1) return slot != 0 || period <= 10;
  return true;
}

int TVor_BookWedding::CellAt(int x, int y) {
  if (x < kCellLeft || y < kCellTop) return -1;
  const int day = (x - kCellLeft) / kCellStepX, slot = (y - kCellTop) / kCellStepY;
  if (day >= kDays || slot >= kSlots) return -1;
  if ((x - kCellLeft) % kCellStepX >= kCellW || (y - kCellTop) % kCellStepY >= kCellH) return -1;
  return CellOf(day, slot);
}

void TVor_BookWedding::Open(int mode, const std::string& data) {
  TMsgBody r(data);
  BaseTick = r.U32();
  for (int i = 0; i < kDays; ++i) Headers[static_cast<size_t>(i)] = HeaderOf(BaseTick, i);
  Cells = {};
  BookedCell = FoundCell = -1;
  HadBooking = false;
  while (r.Remaining() >= static_cast<size_t>(kRecordSize)) {
    const uint8_t cellNumber = r.U8();
    r.Skip(4);  // the wedding tick, read by the invitation card
    std::string name = r.ShortString(16);
    std::string gifts;
    for (int g = 0; g < 3; ++g) {
      const uint16_t code = r.U16();
      r.Skip(3);
      gifts += (g ? "_" : "") + ItemName(code);
    }
    if (cellNumber < 1 || cellNumber > kCells) {
      WriteWarningLog("wedding booking: cell " + std::to_string(cellNumber) + " outside the table; skipped");
      continue;
    }
    TCell& cell = Cells[static_cast<size_t>(cellNumber - 1)];
    cell.Name = std::move(name);
    SplitName(cell.Name, cell.Line1, cell.Line2);
    cell.Gifts = std::move(gifts);
  }
  if (!r.AtEnd()) WriteWarningLog("wedding booking: record cut short; the rest dropped");
  const std::string own = OwnName();
  for (int c = 0; c < kCells && !own.empty(); ++c)
    if (Cells[static_cast<size_t>(c)].Name == own) {
      FoundCell = c;
      HadBooking = true;
    }
  qe_WeddingBooked = HadBooking;
  Mode = mode;
  Refocus();
}

void TVor_BookWedding::Refocus() { ShowSocialModal(*this); }

void TVor_BookWedding::Confirm() {
  if (Mode == 1 && !HadBooking && BookedCell >= 0 && qe_MsgSender) {
    const uint32_t tick = BaseTick + static_cast<uint32_t>(kTicksPerDay * (BookedCell / kSlots) +
                                                           kTicksPerSlot * (BookedCell % kSlots));
    qe_MsgSender->SendKind8ASub(0x02, plat::ByteWriter().U32(tick).Str());
  }
  Close();
}

void TVor_BookWedding::Close() { CloseSocialWindow(*this); }

void TVor_BookWedding::ClickCell(int cell) {
  if (Mode == 2 || cell < 0 || cell >= kCells) return;
  const int day = cell / kSlots, slot = cell % kSlots, period = CurrentPeriod();
  TCell& c = Cells[static_cast<size_t>(cell)];
  const std::string own = OwnName();
  if (c.Name.empty()) {
    if (!Bookable(day, slot, period)) return Notice("预约时间已过");
    if (std::any_of(Cells.begin(), Cells.end(), [&](const TCell& k) { return !own.empty() && k.Name == own; }))
      return Notice("这八天内不能重复预约");
    if (!qe_OKCancelForm) return;
    qe_OKCancelForm->Ask(0, "预约金2000两，确定要预约吗？", [cell](bool ok, int) {
      TVor_BookWedding* w = qe_VorBookWedding;
      if (!w) return;
      if (ok) {
        TCell& k = w->Cells[static_cast<size_t>(cell)];
        k.Name = OwnName();
        SplitName(k.Name, k.Line1, k.Line2);
        w->BookedCell = cell;
      }
      w->Refocus();
    });
    return;
  }
  if (HadBooking || own.empty() || c.Name != own || !Cancellable(day, slot, period) || !qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要取消预约吗？", [cell](bool ok, int) {
    TVor_BookWedding* w = qe_VorBookWedding;
    if (!w) return;
    if (ok) {
      w->Cells[static_cast<size_t>(cell)] = TCell{};
      w->BookedCell = -1;
    }
    w->Refocus();
  });
}

void TVor_BookWedding::MouseDown(uint8_t, int x, int y) { ClickCell(CellAt(x - Left, y - Top)); }

void TVor_BookWedding::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  auto text = [&](int x, int y, bool transparent, const std::string& s, int wrap, uint16_t back, uint16_t fore) {
    UiText().DrawText(view, 0, x, y, transparent, s, 20, wrap, back, fore, 0);
  };
  for (int i = 0; i < kDays; ++i)
    text(Left + 102 + kCellStepX * i, Top + 99, true, Headers[static_cast<size_t>(i)], 64, 0, 0xFFE0);
  for (int c = 0; c < kCells; ++c) {
    const TCell& cell = Cells[static_cast<size_t>(c)];
    const int x = Left + kCellLeft + kCellStepX * (c / kSlots), y = Top + kCellTop + kCellStepY * (c % kSlots);
    if (cell.Name.empty()) {
      text(x, y, true, kFree, 64, 0, 0xFFFF);
    } else {
      text(x, y, true, cell.Line1, 64, 0, 0xFFE0);
      text(x, y + 20, true, cell.Line2, 64, 0, 0xFFE0);
    }
  }
  const int hover = CellAt(mouseX_, mouseY_);
  const int mx = Left + mouseX_, my = Top + mouseY_;
  if (hover >= 0) {
    const TCell& cell = Cells[static_cast<size_t>(hover)];
    const int x = Left + kCellLeft + kCellStepX * (hover / kSlots), y = Top + kCellTop + kCellStepY * (hover % kSlots);
    if (cell.Name.empty()) text(x, y, false, kFree, 64, 0x001F, 0xFFFF);
    else text(x, y, false, cell.Name, 64, 0x001F, 0xFFE0);
    if (cell.Gifts.find_first_not_of(' ') != std::string::npos) {
      const std::string tip = "抽奖礼品：" + cell.Gifts;
      const int width = 8 * static_cast<int>(tip.size());
      const int x0 = width + mouseX_ + Left <= 750 ? mx : mx - 64;
      text(x0, my - 16, false, tip, 600, 0xA800, 0xFFFF);
    }
    return;
  }
  static const char* const kSlotTips[kSlots] = {"子、丑、寅", "卯、辰、巳", "午、未、申", "酉、戌、亥"};
  for (int j = 0; j < kSlots; ++j)
    if (mouseX_ >= 64 && mouseX_ < 98 && mouseY_ >= 121 + 42 * j && mouseY_ < 163 + 42 * j)
      text(mx, my - 16, false, kSlotTips[j], 80, 0xA800, 0xFFE0);
  if (mouseX_ >= 102 && mouseX_ < 674 && mouseY_ >= 89 && mouseY_ < 118)
    text(mx, my - 36, false, "游戏时间1日等于真实时间2小时", 120, 0xA800, 0xFFE0);
}

void TVor_BookWedding::Update(Tqe_MenuHandler& manager) {
  UpdateTrackingMouse(manager, mouseX_, mouseY_);
}

// ---- the wedding message

namespace {

bool Known(int32_t id, std::string& name) { return KnownPlayerName(id, name); }

// The pet that brings the wedding birds: a man of the couple on the map walking with it.
bool CarriesWeddingPet(int32_t id) {
  if (!qe_Mans) return false;
  const Tqe_Man* man = qe_Mans->GetMan(qe_Mans->IndexOfId(id));
  return man && man->PetKind == 52016;
}

void OpenBooking(int mode, const std::string& data) {
  if (qe_VorBookWedding) return;
  qe_VorBookWedding = new TVor_BookWedding();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorBookWedding);
  qe_VorBookWedding->Open(mode, data);
}

}  // namespace

void HandleWeddingMessage(const std::string& body) {
  if (body.empty()) {
    WriteWarningLog("wedding: empty body; dropped");
    return;
  }
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string data = body.substr(1);
  TMsgBody r(data);
  switch (sub) {
    case 1:
    case 16:
      r.Need(4);
      OpenBooking(sub == 1 ? 1 : 2, data);
      return;
    case 2: {
      r.Need(2);
      if (r.U16() == 0) return Notice("预约失败");
      Notice("预约成功");
      if (qe_WeddingBooked || qe_VorWedGift) return;
      if (qe_Role) qe_Role->money = qe_Role->money > kDeposit ? qe_Role->money - kDeposit : 0;
      Notice("请提供三样礼品给婚礼当天的来宾抽奖(身上有喜帖才能抽奖)");
      OpenWeddingGifts(1, "");
      return;
    }
    case 3: {
      r.Need(1);
      static const char* const kResults[] = {"设定抽奖礼品成功", "设定抽奖礼品失败", "没预约", "婚礼已经结束"};
      const uint8_t result = r.U8();
      if (result >= 1 && result <= 4) Notice(kResults[result - 1]);
      return;
    }
    case 7: {
      r.Need(8);
      const int32_t a = r.I32(), b = r.I32();
      std::string nameA, nameB;
      if (Known(a, nameA) && Known(b, nameB)) Notice(nameA + "与" + nameB + "拒绝结成连理，" + data.substr(8));
      return;
    }
    case 8: {
      r.Need(4);
      std::string name;
      if (Known(r.I32(), name)) Notice(name + "寄喜帖给你");
      return;
    }
    case 4:
      HandleInvitationsDelivered(data);
      return;
    case 10:
      HandleInvitationCard(data);
      return;
    case 9:
      OpenWeddingGifts(2, data);
      return;
    case 5:
      r.Need(4);
      OpenMarriageProposal(r.I32());
      return;
    case 6: {
      r.Need(8);
      const int32_t a = r.I32(), b = r.I32();
      std::string nameA, nameB;
      if (!Known(a, nameA) || !Known(b, nameB)) return;
      if (qe_MapCtrl) qe_MapCtrl->StartWedding(CarriesWeddingPet(a) || CarriesWeddingPet(b));
      Notice("恭喜" + nameA + "与" + nameB + "结婚");
      return;
    }
    case 13:
      // The show's last ten steps; its style stays.
      if (qe_MapCtrl) {
        qe_MapCtrl->ShowCounter = 65;
        qe_MapCtrl->ShowOn = true;
      }
      return;
    case 17: {
      r.Need(4);
      std::string name;
      if (!Known(r.I32(), name) || !qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0, "你是否肯为了爱你眼前的人而死？", [](bool ok, int value) {
        if (qe_CommandForm) qe_CommandForm->OnDieForLoveAnswer(ok, value);
      });
      return;
    }
    case 18: {
      r.Need(9);
      const uint8_t mode = r.U8();
      const int32_t c = r.I32(), d = r.I32();
      std::string text, name;
      if (Known(c, name)) text = name + "推荐优质玩家";
      if (!Known(d, name)) text = "推荐介绍人成功，对方获得回馈红利 1 点";
      else text += name + "，获得回馈红利 1 点";
      if (mode == 1) GameChatLine(text, 11, true);
      else if (qe_Mans && c == qe_Mans->OwnId()) Notice("你不是新玩家或尚未储值或已推荐过");
      return;
    }
    case 19: {
      r.Need(3);
      const uint8_t result = r.U8();
      const std::string points = std::to_string(r.U16());
      if (result == 1) {
        Notice("兑换成功，剩余红利点数：" + points);
        Notice("玩家可至灯笼中的装备，点选”其它”查看及核对物品");
      } else {
        Notice("红利点数不足，剩余红利点数：" + points);
      }
      return;
    }
    case 11: {
      r.Need(4);
      const int32_t requester = r.I32();
      std::string name;
      if (!Known(requester, name) || !qe_OKCancelForm) return;
      // The answer carries the requester taken now, whatever the dialog's value becomes later.
      qe_OKCancelForm->Ask(requester, name + "提出离婚的要求，你答应吗？", [requester](bool ok, int) {
        if (qe_MsgSender)
          qe_MsgSender->SendKind8ASub(0x0C, plat::ByteWriter().I32(requester).U8(ok ? 1 : 2).Str());
      });
      return;
    }
    case 12: {
      r.Need(9);
      const int32_t a = r.I32(), b = r.I32();
      const uint8_t agreed = r.U8();
      if (agreed == 1 && qe_Role) qe_Role->spouseName.clear();
      std::string nameA, nameB;
      if (agreed == 1 && Known(a, nameA) && Known(b, nameB)) Notice(nameA + "与" + nameB + "同意离婚");
      else if (agreed != 1 && Known(a, nameA)) Notice("不同意离婚");
      return;
    }
    case 14:
    case 15: {
      const std::string name = data.substr(0, CutLength(data, 16));
      const bool blank = name.find_first_not_of(' ') == std::string::npos;
      if (!qe_Role) return;
      if (sub == 14) {
        qe_Role->spouseName = name;
        if (blank) qe_Role->spouseId = 0;
      } else if (blank) {
        qe_Role->CombinationPartnerId = 0;
      }
      return;
    }
    default:
      return;
  }
}
