#include "features/service/Vor_Bonus.h"
#include "text/qe_chinesetype.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <random>

#include "core/qe_notice.h"
#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "martial/qe_kf_rules.h"
#include "net/qe_msgsend.h"
#include "net/qe_sendhooks.h"
#include "platform/bytes.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_enableditems.h"
#include "role/qe_groundrole.h"
#include "role/qe_role.h"
#include "role/qe_rolerecords.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemform.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"

TVor_Bonus* qe_VorBonus = nullptr;

namespace {

struct TBonusMode {
  int width, height, left, top;
  const char* picture;
  int closeX, closeY;
};
constexpr TBonusMode kBonusModes[8] = {
    {196, 144, 300, 200, "add004", 170, 10},   // (unused)
    {196, 144, 300, 200, "add004", 170, 10},   // 1 referral menu
    {254, 240, 300, 100, "ash002", 230, 10},   // 2 bonus exchange
    {196, 144, 300, 10, "add004", 170, 10},    // 3 registration code
    {196, 144, 300, 200, "add004", 170, 10},   // 4 item action menu
    {295, 326, 300, 110, "cwugon2", 258, 21},  // 5..7 prize lists
    {295, 326, 300, 110, "cwugon2", 258, 21},
    {295, 326, 300, 110, "cwugon2", 258, 21},
};

const char* const kExchangeChoices[3] = {" A ", " B ", " C "};

// The bag window's selection, as mode 4 acts on it.
struct TBonusSelection {
  uint16_t code = 0, amount = 0;
  uint8_t variant = 0;
  int tab = 1;
  int held = 0;
};
TBonusSelection Selection() {
  TBonusSelection s;
  if (!qe_ItemForm) return s;
  s.code = qe_ItemForm->SelectedCode;
  s.amount = qe_ItemForm->SelectedAmount;
  s.variant = qe_ItemForm->SelectedVariant;
  s.tab = qe_ItemForm->Tab;
  s.held = qe_ItemForm->SelectedCount;
  return s;
}

int32_t BonusOwnMap() { return qe_SceneCtrl ? qe_SceneCtrl->MapId : 0; }
bool BonusOwnPlace(int& x, int& y) {
  if (!qe_ManManager || !qe_ManManager->MyRole) return false;
  x = qe_ManManager->MyRole->GetX();
  y = qe_ManManager->MyRole->GetY();
  return true;
}

void BonusQueue(const std::string& message) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(message);
}

bool FreeEntry(const Tqe_BagEntry& e) { return e.itemCode != 0 && e.State() == 0; }

std::string EntryKey(const Tqe_BagEntry& e) {
  char key[32];
  std::snprintf(key, sizeof key, "%.5d%.5d%.3d", e.Code(), static_cast<uint16_t>(e.amount), e.durability);
  return key;
}

void AskReferrerNameAgain() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入介绍人游戏中「名称」", &TVor_Bonus::OnReferrerName);
  if (qe_MenuHandler && qe_VorBonus && qe_MenuHandler->ModalWindow == qe_VorBonus) qe_MenuHandler->SetModal(false, nullptr);
}

}  // namespace

TVor_Bonus::TVor_Bonus() {
  SetBounds(300, 200, 196, 144);
  Picture = UiPictures().IndexOfPicture("add004");
  CloseButton = PlacePictured(new Tqe_CloseButton(this), 170, 10, 16, 16, "cls002");
  CloseButton->OnClick = [] { TVor_Bonus::Close(); };
  Visible = 1;
  Enabled = 1;
}

TVor_Bonus::~TVor_Bonus() {
  if (qe_VorBonus == this) qe_VorBonus = nullptr;
}

void TVor_Bonus::OpenMode(int mode, const std::string& data) {
  if (mode < 1 || mode > 7) return;
  if (qe_VorBonus) {
    // A second opening focuses the open window.
    if (qe_MenuHandler) qe_MenuHandler->SetFocus(qe_VorBonus);
    return;
  }
  qe_VorBonus = new TVor_Bonus();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorBonus);
  qe_VorBonus->Open(mode, data);
}

void TVor_Bonus::OpenReferralMenu() {
  // The command bar's opener builds a new window; one already open is dropped first.
  Close();
  qe_VorBonus = new TVor_Bonus();
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_VorBonus);
  qe_VorBonus->Open(1, {});
}

void TVor_Bonus::Open(int mode, const std::string& data) {
  Mode = static_cast<uint8_t>(mode);
  const TBonusMode& m = kBonusModes[mode];
  SetBounds(m.left, m.top, m.width, m.height);
  Picture = UiPictures().IndexOfPicture(m.picture);
  CloseButton->SetBounds(m.closeX, m.closeY, 16, 16);
  Lines.clear();
  switch (mode) {
    case 3:
      RegistrationCode = data.substr(0, std::min<size_t>(10, data.size()));
      PassPhrase = data.size() > 10 ? data.substr(10, 20) : std::string();
      break;
    case 4: {
      const size_t mark = data.find("#@#");
      ItemName = data.substr(0, mark);
      PromptTail = mark == std::string::npos ? std::string() : data.substr(mark + 3);
      // "(1..N)" -> "N": the text is cut only when it is long enough.
      HeldText = PromptTail.size() > 5 ? PromptTail.substr(4, PromptTail.size() - 5) : std::string();
      Lines = {"1.放置快捷列", "2.丢弃此类物品", "3.系统资源回收", "4.统计此类物品数量"};
      break;
    }
    case 5: Lines = {"无敌落跑鞋1 + 克晕丸1", "铁甲丸10 + 狂暴丹10 + 蛇胆1", "霹雳弹1 + 迷宫记录仪1", "霹雳腰包1"}; break;
    case 6: Lines = {"避晕药一瓶", "信号烟火1 + 骏马1", "霹雳腰包1"}; break;
    case 7: Lines = {"腊八粥", "雪□玉蟾丸", "头极明符"}; break;
    default: break;
  }
  Visible = 1;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_Bonus::Close() {
  if (qe_VorBonus) DropGlobalWindowLater(qe_VorBonus);
}

int TVor_Bonus::LineAt(int x, int y) const {
  const int rx = x - Left, ry = y - Top;
  const auto in = [rx, ry](int l, int t, int r, int b) { return rx >= l && rx < r && ry >= t && ry < b; };
  switch (Mode) {
    case 1:
      if (in(50, 50, 146, 66)) return 1;
      if (in(50, 80, 146, 96)) return 2;
      return 0;
    case 2:
      for (int n = 0; n < 3; ++n)
        if (in(14, 20 + 60 * n, 142, 36 + 60 * n)) return n + 1;
      return 0;
    case 4:
      for (int n = 0; n < static_cast<int>(Lines.size()); ++n)
        if (in(25, 25 + 25 * n, 250, 41 + 25 * n)) return n + 1;
      return 0;
    case 5:
    case 6:
    case 7:
      for (int n = 0; n < static_cast<int>(Lines.size()); ++n)
        if (in(30, 80 + 40 * n, 250, 96 + 40 * n)) return n + 1;
      return 0;
    default: return 0;
  }
}

void TVor_Bonus::MouseDown(uint8_t, int x, int y) {
  const int line = LineAt(x, y);
  if (line == 0) return;
  ChosenLine = line;
  Choose();
}

void TVor_Bonus::Choose() {
  switch (Mode) {
    case 1:
      if (ChosenLine == 1) {
        GameNotice("活动已结束", 0);
        Close();
      } else if (ChosenLine == 2) {
        DropGlobalWindow(qe_VorBonus);
        OpenMode(2);
      }
      return;
    case 2: {
      if (ChosenLine < 1 || ChosenLine > 3 || !qe_OKCancelForm) return;
      Visible = 0;
      qe_OKCancelForm->Ask(0, std::string("你已确定选择兑换") + kExchangeChoices[ChosenLine - 1] + "选项",
                           [](bool ok, int) {
                             if (qe_VorBonus) qe_VorBonus->OnConfirmExchange(ok);
                           });
      return;
    }
    case 4: break;
    case 5:
    case 6:
    case 7: {
      if (ChosenLine < 1 || ChosenLine > static_cast<int>(Lines.size()) || !qe_OKCancelForm) return;
      qe_OKCancelForm->Ask(0,
                           "确定要换『" + Lines[static_cast<size_t>(ChosenLine - 1)] + "_" +
                               "(一经按下「确认」后,恕无法退换宝物)",
                           [](bool ok, int) {
                             if (qe_VorBonus) qe_VorBonus->OnConfirmPrize(ok);
                           });
      return;
    }
    default: return;
  }
  // Mode 4: the item action menu.
  const TBonusSelection sel = Selection();
  if (ChosenLine == 1) {
    // A refused item keeps the menu open; the bag window has told why.
    if (!qe_ItemForm || !qe_ItemForm->CanPutSelectedOnShortcut()) return;
    const std::string prompt = "请输入要放置「" + ItemName + "」的物品到快捷列的数量" + PromptTail;
    Close();
    if (qe_TextInputForm)
      qe_TextInputForm->AskNumber(prompt, 0, [](bool ok, int n) {
        if (qe_ItemForm) qe_ItemForm->PutSelectedOnShortcuts(ok, n);
      });
    return;
  }
  if (ChosenLine == 4) {
    char text[256];
    std::snprintf(text, sizeof text, "您身上目前有「%s」个「%s」", HeldText.c_str(), ItemName.c_str());
    GameChatLine(text, 16, false, -1);
    Close();
    return;
  }
  if (ChosenLine != 2 && ChosenLine != 3) return;
  int action = ChosenLine;
  const int32_t map = BonusOwnMap();
  if ((map == 9122 || map == 9140 || map == 9141) && sel.code >= 44002 && sel.code <= 44007) action = 3;
  if (RefuseIfItemEnabled(sel.code, sel.amount, sel.variant)) return;
  if (map == 1802) return;
  if (qe_RoleRecords && qe_RoleRecords->MatchFlag != 0) {
    GameNotice("比赛中无法丢弃物品", 0);
    Close();
    return;
  }
  if (sel.code == Tqe_ItemForm::kWaistPackCode && qe_Role && qe_Role->IsPocketBeltUsed()) {
    GameNotice("请先卸下霹雳腰包上的东西", 0);
    Close();
    return;
  }
  int x = 0, y = 0;
  if (action == 2 && BonusOwnPlace(x, y) && Tqe_ItemForm::OnItemNpcFootprint(x, y)) {
    GameNotice("请留口饭给别人吧", 0);
    Close();
    return;
  }
  const uint8_t category = ItemIndexOfCode(sel.code) != 0 ? ItemRecordOfCode(sel.code).Kind : 0;
  if ((category == 4 || category == 5 || category == 8 || category == 9) &&
      !(action == 3 && IsExcludedFromRecycle(sel.code))) {
    GameNotice("此物品无法丢弃", 0);
    Close();
    return;
  }
  PendingAction = action;
  Visible = 0;
  const std::string prompt = action == 2 ? "请输入要丢弃「" + ItemName + "」物品的数量" + PromptTail
                                         : "请输入要系统回收「" + ItemName + "」物品的数量" + PromptTail;
  if (qe_TextInputForm)
    qe_TextInputForm->AskNumber(prompt, 0, [](bool ok, int n) {
      if (qe_VorBonus) qe_VorBonus->OnItemCount(ok, n);
    });
}

void TVor_Bonus::OnConfirmExchange(bool ok) {
  if (ok && ChosenLine >= 1 && ChosenLine <= 3) BonusQueue(plat::ByteWriter().U8(0x8A).U8(0x11).U8(static_cast<uint8_t>(ChosenLine)).Take());
  Close();
}

void TVor_Bonus::OnConfirmPrize(bool ok) {
  if (!ok) {
    if (qe_MenuHandler) qe_MenuHandler->SetModal(true, this);
    return;
  }
  const int sub = Mode == 5 ? 100 : Mode == 6 ? 101 : 102;
  const int value = ChosenLine + (Mode == 6 ? 2 : 0);
  BonusQueue(plat::ByteWriter().U8(0x98).U8(static_cast<uint8_t>(sub)).U8(static_cast<uint8_t>(value)).Take());
  Close();
}

void TVor_Bonus::OnItemCount(bool ok, int number) {
  const int action = PendingAction;
  const TBonusSelection sel = Selection();
  const std::string name = ItemName;
  Close();
  if (!ok) return;
  if (action == 2) {
    if (RoleHooks().dropLocked && RoleHooks().dropLocked()) return;
    if (number > 50) {
      GameNotice("一次最多只能丢弃50个", 0);
      return;
    }
    if (number < 1) return;
    number = std::min(number, sel.held);
    if (!Tqe_ItemForm::CanDropOnGround(number)) {
      GameNotice("地上物太多，暂时无法丢弃", 0);
      return;
    }
    DropItems(number);
    if (sel.code == Tqe_ItemForm::kWaistPackCode && qe_ItemForm) {
      qe_ItemForm->BackgroundPicture = UiPictures().IndexOfPicture("frm004");
      qe_ItemForm->SetLayout(Tqe_ItemForm::kLayoutNormal);
    }
  } else if (action == 3) {
    if (sel.code == Tqe_ItemForm::kWaistPackCode || number < 1) return;
    number = std::min(number, sel.held);
    if (qe_ItemForm) qe_ItemForm->SelectedCount = number;
    if (qe_OKCancelForm)
      qe_OKCancelForm->Ask(0, "确定要系统回收「" + name + "」物品" + std::to_string(number) + "个",
                           [](bool yes, int) { TVor_Bonus::OnConfirmRecycle(yes); });
  }
}

void TVor_Bonus::DropItems(int count) {
  const TBonusSelection sel = Selection();
  if (!qe_Role || sel.tab < 1 || sel.tab > 4) return;
  int ox = 0, oy = 0;
  BonusOwnPlace(ox, oy);
  static std::minstd_rand spot(std::random_device{}());
  const bool exact = sel.tab <= 2 && SpecialItemKind(sel.code) == 1;
  plat::ByteWriter w;
  w.U8(0x0D);
  int taken = 0;
  for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(sel.tab - 1)] && taken < count; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(sel.tab, i);
    if (!FreeEntry(e) || e.Code() != sel.code) continue;
    if (exact && (static_cast<uint16_t>(e.amount) != sel.amount || e.durability != sel.variant)) continue;
    const int x = ox + static_cast<int>(spot() % 20) - 10, y = oy + static_cast<int>(spot() % 20) - 10;
    w.U16(e.Code()).U16(static_cast<uint16_t>(e.amount)).U8(e.durability).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
    ++taken;
  }
  if (taken > 0) BonusQueue(w.Take());
}

std::string TVor_Bonus::BuildRecycleList(int count) {
  const TBonusSelection sel = Selection();
  if (!qe_Role || sel.tab < 1 || sel.tab > 4) return {};
  const int32_t special = SpecialItemKind(sel.code);
  // How much of the selection an entry must match: 3 code, amount and variant; 2 code and amount; 1 code.
  int level = 1;
  if (sel.tab == 1) {
    if (special == 1 || special == 2) level = 3;
    else if (special == 3 || (sel.code >= 15901 && sel.code <= 15906)) level = 2;
  } else if (sel.tab == 2 && special == 1) {
    level = 3;
  }
  struct TEntry {
    std::string key;
    uint16_t code, amount;
    uint8_t variant;
  };
  std::vector<TEntry> collected;
  for (int i = 0; i < qe_Role->listLength[static_cast<size_t>(sel.tab - 1)]; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(sel.tab, i);
    if (e.itemCode == 0 || (e.State() != 0 && e.State() != 4) || e.Code() != sel.code) continue;
    if (level >= 2 && static_cast<uint16_t>(e.amount) != sel.amount) continue;
    if (level >= 3 && e.durability != sel.variant) continue;
    collected.push_back({EntryKey(e), e.Code(), static_cast<uint16_t>(e.amount), e.durability});
  }
  count = std::min<int>(count, static_cast<int>(collected.size()));
  if (count < 1) return {};
  plat::ByteWriter w;
  const auto group = [&](const TEntry& e, int n) {
    w.U16(e.code).U16(e.amount).U8(e.variant).U16(static_cast<uint16_t>(n));
    // The grouped entries leave the tab's list: n free entries of the group's code, amount and variant.
    const size_t l = static_cast<size_t>(sel.tab - 1);
    for (int i = 0; i < qe_Role->listLength[l] && n > 0; ++i) {
      Tqe_BagEntry& b = qe_Role->Entry(sel.tab, i);
      if (!FreeEntry(b) || b.Code() != e.code || static_cast<uint16_t>(b.amount) != e.amount || b.durability != e.variant)
        continue;
      b.itemCode = 0;
      --qe_Role->listCount[l];
      --qe_Role->bagTotal;
      --n;
    }
  };
  if (collected.size() == 1 || count == 1) {
    group(collected.front(), 1);
    return w.Take();
  }
  std::stable_sort(collected.begin(), collected.end(), [](const TEntry& a, const TEntry& b) { return a.key < b.key; });
  size_t current = 0;
  int inGroup = 1, taken = 1;
  for (size_t i = 1; i < collected.size() && taken < count; ++i) {
    ++taken;
    if (collected[i].key == collected[current].key) {
      ++inGroup;
    } else {
      group(collected[current], inGroup);
      current = i;
      inGroup = 1;
    }
  }
  group(collected[current], inGroup);
  return w.Take();
}

void TVor_Bonus::OnConfirmRecycle(bool ok) {
  if (!ok || !qe_ItemForm) return;
  const std::string groups = BuildRecycleList(qe_ItemForm->SelectedCount);
  // Nothing qualifying sends nothing (and leaves the totals alone).
  if (groups.empty()) return;
  BonusQueue(std::string("\x99#", 2) + groups);
  // The last sun, moon, star or ice charm recycled takes its 100 points off the advanced skills' totals.
  const uint16_t code = qe_ItemForm->SelectedCode;
  const int defence = Tmef_HighLevelSkill::ElementDefenceOfItem(code);
  if (defence >= 0 && qe_HighLevelSkill && !RoleCarriesItem(code))
    qe_HighLevelSkill->ElementDefence[static_cast<size_t>(defence)] -= 100;
}

void TVor_Bonus::AskReferrerCode() {
  OpenMode(1);
  if (qe_VorBonus) qe_VorBonus->Visible = 0;
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入介绍人游戏帐号(※请填完整十码)", &TVor_Bonus::OnReferrerCode);
  std::string prefix = LauncherAccount;
  if (prefix != "TD" && prefix != "JF" && prefix != "SC" && prefix != "HK") prefix = "GN";
  if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetText(prefix);
  if (qe_MenuHandler && qe_VorBonus && qe_MenuHandler->ModalWindow == qe_VorBonus) qe_MenuHandler->SetModal(false, nullptr);
}

void TVor_Bonus::AskReferrerName() {
  OpenMode(1);
  if (qe_VorBonus) qe_VorBonus->Visible = 0;
  AskReferrerNameAgain();
}

std::string CheckReferrerCode(const std::string& text, int32_t ownId, uint32_t& number) {
  number = 0;
  if (text.size() != 10) return "请填完整十码";
  std::string head = text.substr(0, 2);
  for (char& c : head) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const bool digits = std::all_of(text.begin() + 2, text.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits || (head != "HK" && head != "TD" && head != "SH" && head != "SC" && head != "JF")) return "请正确输入帐号";
  number = static_cast<uint32_t>(std::stoul(text.substr(2)));
  if (number == static_cast<uint32_t>(ownId)) return "介绍人不能是自己";
  return {};
}

void TVor_Bonus::OnReferrerCode(bool ok, const std::string& text) {
  if (ok) {
    uint32_t number = 0;
    const std::string refusal = CheckReferrerCode(text, qe_Role ? qe_Role->ownId : 0, number);
    if (!refusal.empty()) GameNotice(refusal, 0);
    else BonusQueue(plat::ByteWriter().U8(0x8A).U8(0x10).U32(number).Take());
  }
  Close();
}

void TVor_Bonus::OnReferrerName(bool ok, const std::string& name) {
  if (!qe_OKCancelForm) return;
  if (ok) qe_OKCancelForm->AskStr(name, "确定推荐「" + name + "」？", &TVor_Bonus::OnConfirmReferrer);
  else qe_OKCancelForm->AskStr("", "确定放弃推荐「介绍人」？", [](bool yes, const std::string&) { OnGiveUpReferrer(yes); });
}

void TVor_Bonus::OnConfirmReferrer(bool ok, const std::string& name) {
  if (!ok) {
    AskReferrerNameAgain();
    return;
  }
  // The name is cut to 16 bytes, never inside a double-byte character.
  size_t cut = 0;
  while (cut < name.size()) {
    const size_t step = static_cast<unsigned char>(name[cut]) >= 0x81 ? 2 : 1;
    if (cut + step > 16) break;
    cut += step;
  }
  BonusQueue(std::string("1<") + name.substr(0, std::min(cut, name.size())));
  Close();
}

void TVor_Bonus::OnGiveUpReferrer(bool ok) {
  if (ok) Close();
  else AskReferrerNameAgain();
}

void TVor_Bonus::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void TVor_Bonus::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (qe_Chinese) {
    const auto text = [&](int x, int y, int wrap, const std::string& t, bool hot, int32_t plainFore = 0x001F) {
      const int32_t fore = hot ? 0x07E0 : plainFore, back = hot ? 0xF800 : 0;
      // Plain glyphs, 8 pixels a byte as the line rectangles are measured.
      qe_Chinese->DrawText(Left + x, Top + y, 0, fore, back, wrap, 18, t, UiBackSurface(), !hot);
    };
    const int hover = ScreenRect().Contains(manager.MouseX, manager.MouseY) ? LineAt(manager.MouseX, manager.MouseY) : 0;
    switch (Mode) {
      case 1:
        text(50, 50, 96, "填介绍人资料", hover == 1);
        text(50, 80, 96, "兑换回馈红利", hover == 2);
        break;
      case 2:
        text(14, 20, 200, "A.回馈红利 3 点", hover == 1);
        text(14, 80, 200, "B.回馈红利 5 点", hover == 2);
        text(14, 140, 200, "C.回馈红利 10 点", hover == 3);
        text(30, 40, 200, "《3支替身娃娃+100点数》", false);
        text(30, 100, 200, "《8支替身娃娃+200点数》", false);
        text(30, 160, 200, "《16支替身娃娃+450点数+马车回数卷20回乙张+脱胎换骨丹抽奖卷乙张》", false);
        break;
      case 3:
        text(15, 50, 150, "报到代码：", false);
        text(95, 50, 150, RegistrationCode, false, 0xF800);
        text(15, 80, 200, "通关密语：", false);
        text(95, 80, 200, PassPhrase, false, 0xF800);
        break;
      case 4:
        for (size_t n = 0; n < Lines.size(); ++n)
          text(25, 25 + 25 * static_cast<int>(n), 208, Lines[n], hover == static_cast<int>(n) + 1);
        break;
      default:
        text(74, 40, 232, "请选择要兑换的宝物", false, 0x0841);
        for (size_t n = 0; n < Lines.size(); ++n) {
          const int y = 80 + 40 * static_cast<int>(n);
          const bool hot = hover == static_cast<int>(n) + 1;
          text(30, y, 232, std::to_string(n + 1) + ".", hot);
          text(46, y, 232, Lines[n], hot);
        }
        break;
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

bool HandleRegistrationCode(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 13) return false;
  TVor_Bonus::OpenMode(3, body.substr(1));
  return true;
}

bool HandleReferrerQuestion(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  if (sub == 20) TVor_Bonus::AskReferrerCode();
  else if (sub == 21) TVor_Bonus::AskReferrerName();
  else return false;
  return true;
}
