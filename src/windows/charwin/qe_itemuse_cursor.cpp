// Item family: items whose use goes on with a click on the map or a person (fireworks, snowballs,
// firecrackers, water balloons, snowmen, sand castles, wishes, chase and search), festival items that send
// one game message and flash the screen, the beggar-sect item, the mini-game item and the travel items.
#include "windows/charwin/qe_choices.h"
#include "windows/charwin/qe_itemuse_family.h"
#include "windows/charwin/qe_travel.h"
#include "windows/charwin/qe_vorform.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "world/qe_mapctrl.h"

namespace {

using namespace itemuse;
using F = TFamilyResult;

void Flash() {
  if (qe_MapCtrl) qe_MapCtrl->StartScreenFlash();
}

F ThrowCursor(const TItemUseCall& u) {
  if (InFight()) return F::Done;
  ArmCursor("cursor\\cur46_01.ani", 44);
  if (qe_Cursor) {
    qe_Cursor->SetCommandArgs(static_cast<int16_t>(u.Code), static_cast<int16_t>(u.Amount), u.Variant);
    qe_Cursor->SetKind(44);
    qe_Cursor->SetTargetMode(true);
  }
  HideBag();
  return F::Done;
}

F MarkText(const TItemUseCall&) {
  if (InFight()) return F::Done;
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请输入烟火要产生的字(最多8个字)", [](bool ok, const std::string& text) {
      if (qe_CommandForm) qe_CommandForm->OnMarkTextEntered(ok, text);
    });
  HideBag();
  return F::Done;
}

F Firework(const TItemUseCall& u) {
  // The firework rises at the mouse.
  const int x = qe_MenuHandler ? qe_MenuHandler->MouseX : 0, y = qe_MenuHandler ? qe_MenuHandler->MouseY : 0;
  Window("Tqe_MapCtrl.LaunchFirework", {x, y, 2, 2});
  Flash();
  Use(u, 3);
  HideBag();
  return F::Done;
}

F CommandCursor(const TItemUseCall& u) {
  const bool search = u.Code == 37380;
  ArmCursor(search ? "cursor\\cur24_02.ani" : "cursor\\cur62_02.ani", search ? 71 : 70);
  if (qe_Cursor) {
    qe_Cursor->SetCommandArgs(static_cast<int16_t>(u.Code), 0, 0);
    qe_Cursor->SetClickCallback(nullptr);
  }
  HideBag();
  return F::Done;
}

F TargetCursor56(const TItemUseCall&) {
  ArmCursor("cursor\\Cur59_02.ani", 56);
  if (qe_Cursor) qe_Cursor->SetTargetMode(true);
  HideBag();
  return F::Done;
}

// Snowball, firecracker, water balloon: refused while busy, else cursor 57 with the item's picture.
F Thrown(const TItemUseCall& u) {
  static const char* const kSnow[] = {"骑马不能进行雪球pk", "坐马车不能进行雪球pk", "航海不能进行雪球pk", "目前状态不能进行雪球pk"};
  static const char* const kCracker[] = {"骑马不能放鞭炮", "坐马车不能放鞭炮", "航海不能放鞭炮", "目前状态不能放鞭炮"};
  static const char* const kBalloon[] = {"骑马不能丢水球", "坐马车不能丢水球", "航海不能丢水球", "目前状态不能丢水球"};
  const char* const* texts = u.Code == 58107 ? kSnow : u.Code == 58109 ? kCracker : kBalloon;
  const int reason = BusyReason();
  if (reason >= 1 && reason <= 4) {
    Notice(texts[reason - 1]);
  } else {
    ArmCursor(u.Code == 58107 ? "cursor\\cur60_02.ani" : u.Code == 58109 ? "cursor\\cur63_02.ani" : "cursor\\cur68_02.ani", 57);
    if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
  }
  HideBag();
  return F::Done;
}

F Builder(const TItemUseCall& u) {
  const bool castle = u.Code == 63012;
  if (!qe_Role || qe_Role->GetOrganizationId() == 0) {
    Notice("你不是组织成员");
  } else if (ItemUseHooks().noFireHere && ItemUseHooks().noFireHere()) {
    Notice(castle ? "此地不能堆沙堡" : "此地不能堆雪人");
  } else {
    ArmCursor("cursor\\Cur61_02.ani", castle ? 102 : 59);
    if (qe_Cursor) qe_Cursor->SetClickCallback(nullptr);
  }
  HideBag();
  return F::Done;
}

F Wish(const TItemUseCall&) {
  if (qe_TextInputForm) {
    qe_TextInputForm->AskText("请输入你的许愿语", [](bool ok, const std::string& text) {
      if (qe_CommandForm) qe_CommandForm->OnPlacedTextEntered(ok, text);
    });
    if (qe_TextInputForm->Editor) qe_TextInputForm->Editor->SetMaxLength(32);
  }
  HideBag();
  return F::Done;
}

F Chase(const TItemUseCall& u) {
  SetPending(u);
  // The chase request the typed name sends carries the item.
  if (qe_CommandForm) {
    qe_CommandForm->HuntCode = u.Code;
    qe_CommandForm->HuntAmount = u.Amount;
    qe_CommandForm->HuntDurability = u.Variant;
  }
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("输入要追杀的玩家名字", [](bool ok, const std::string& text) {
      if (qe_CommandForm) qe_CommandForm->OnTargetNameEntered(ok, text);
    });
  if (qe_Cursor) qe_Cursor->ShortcutSlot = 255;
  HideBag();
  return F::Done;
}

F Search(const TItemUseCall& u) {
  if (InFight()) return F::KindRule;
  ItemUsePending().UseItemVariant = u.Variant;
  const uint8_t variant = u.Variant;
  if (qe_TextInputForm)
    qe_TextInputForm->AskText("请输入要寻找的人", [variant](bool ok, const std::string& name) {
      OnSeekPersonNameEntered(ok, name, variant);
    });
  HideBag();
  return F::Done;
}

F Festival(const TItemUseCall& u) {
  int b = 0;
  switch (u.Code) {
    case 31062: b = 2; break;
    case 31080: b = 5; break;
    case 40774: b = 1; break;
    case 58110: b = 4; break;
    case 40917: b = 3; break;
    default: return F::GoOn;
  }
  if (qe_MsgSender) qe_MsgSender->SendKind98(3, std::string(1, static_cast<char>(b)));
  if (u.Code == 40917) Notice("祝端午节愉快...");
  Flash();
  HideBag();
  return F::Done;
}

F Lantern(const TItemUseCall&) {
  if (qe_MsgSender) qe_MsgSender->SendKind98(4, std::string());
  HideBag();
  return F::Done;
}

F MiniGame(const TItemUseCall&) {
  HideBag();
  ItemUsePending().MiniGameFlag = 1;
  Window("Tqe_SceneCtrl.EnterMiniGame", {50});
  return F::Done;
}

F Beggar(const TItemUseCall&) {
  if (InFight()) {
    Notice("战斗中不能使用");
  } else if (OwnSect() == 26) {
    const int m = qe_Role ? qe_Role->MapId % 1000 : 1;
    if (m != 0) Notice("必须在野外才能使用");
    else if (qe_MsgSender) qe_MsgSender->SendKind94(4, 0, std::string(), 0);
  } else {
    Notice("非丐帮");
  }
  HideBag();
  return F::Done;
}

bool TeleportAllowed() { return !ItemUseHooks().canTeleportHere || ItemUseHooks().canTeleportHere(); }

F Travel(const TItemUseCall& u) {
  const bool skip = u.Code == 58117 && InFight() && qe_Role && qe_Role->MapId == 1624;
  if (!skip && !TeleportAllowed()) return F::Done;
  AskTravelDestination(u.Code);
  ItemUsePending().UseItemVariant = u.Variant;
  ItemUsePending().TravelItemCode = u.Code;
  HideBag();
  return F::KindRule;
}

F Spell(const TItemUseCall& u) {
  if (!TeleportAllowed()) return F::Done;
  OpenTeleportBookList();
  ItemUsePending().UseItemVariant = u.Variant;
  ItemUsePending().TravelItemCode = u.Code;
  HideBag();
  return F::KindRule;
}

constexpr TItemUseFamilyRow kItemuseCursorRows[] = {
    {37007, 37011, 3, ThrowCursor}, {37013, 37015, 3, ThrowCursor}, {37012, 37012, 3, MarkText},
    {37130, 37130, 3, Firework},    {58422, 58422, 3, Firework},    {58643, 58643, 3, Firework},
    {37380, 37380, 3, CommandCursor}, {58590, 58590, 3, CommandCursor},
    {40992, 40992, 3, TargetCursor56}, {58215, 58215, 3, TargetCursor56},
    {58107, 58107, 3, Thrown},      {58109, 58109, 3, Thrown},      {58465, 58465, 3, Thrown},
    {63012, 63012, 3, Builder},     {58106, 58106, 3, Builder},     {58108, 58108, 3, Wish},
    {48036, 48036, 3, Chase},       {48021, 48021, 3, Search},
    {31062, 31062, 3, Festival},    {31080, 31080, 3, Festival},    {40774, 40774, 3, Festival},
    {58110, 58110, 3, Festival},    {40917, 40917, 3, Festival},    {40787, 40787, 3, Lantern},
    {58464, 58464, 3, MiniGame},    {40420, 40420, 3, Beggar},
    {48022, 48022, 3, Travel},      {58117, 58117, 3, Travel},      {58118, 58118, 3, Spell},
};

}  // namespace

std::span<const TItemUseFamilyRow> ItemUseCursorRows() { return kItemuseCursorRows; }

namespace itemuse {

void OpenTeleportBookList() {
  if (!Vor_Form) return;
  TVor_Form& w = *Vor_Form;
  if (w.IsOpen) w.Close();  // a list left open would keep its lines
  w.SetBounds(300, 200, 196, 144);
  w.PictureName = "add004";
  w.Title = "乾坤诀";
  w.TitleColour = 1344;
  w.BigTitle = true;
  w.LineColour = 31;
  w.TextLeft = 40;
  w.OnChoose = {[](void*, int row) { OnTeleportBookChoice(row); }, nullptr};
  w.AddLine("1.记忆此地");
  w.AddLine("2.使用乾坤诀");
  w.Open(1);
}

void AskTravelDestination(uint16_t code) {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请选择欲到达之地点", [code](bool ok, const std::string& text) {
    if (code == 48022) TravelPlaceChosen3(ok, text);
    else TravelPlaceChosen1(ok, text);
  });
}

}  // namespace itemuse
