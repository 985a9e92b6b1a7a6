#include "features/stall/Tmef_VIService.h"

#include "features/stall/ZQW_BodyGaurd.h"
#include "features/trade/ZQW_Bank.h"
#include "net/qe_msgsend.h"
#include "role/Mef_HighLevelSkill.h"
#include "role/qe_role.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"

Tmef_VIBank* qe_VIBank = nullptr;
Tmef_VIExpress* qe_VIExpress = nullptr;
Tmef_VIBodyGuard* qe_VIBodyGuard = nullptr;

namespace {

bool RateAllows() { return qe_Role && qe_Role->RateLimitOk() != 0; }

// The logistics list requests keep their mode (1 authorise, 2 withdraw, 3 show) for the answer.
bool LogisticsList(uint8_t mode) {
  if (qe_HighLevelSkill) qe_HighLevelSkill->LogisticsListMode = mode;
  if (qe_MsgSender) qe_MsgSender->SendKind9E2F();
  return true;
}

template <typename T>
void Open(T*& global, T* fresh) {
  if (!global) {
    global = fresh;
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(global);
  } else {
    delete fresh;
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(global, true);
    qe_MenuHandler->SetFocus(global);
    qe_MenuHandler->SetModal(true, global);
  } else {
    global->SetVisible(true);
  }
}

}  // namespace

Tmef_VIService::Tmef_VIService(std::string title, std::vector<TLine> lines)
    : Title(std::move(title)), Lines(std::move(lines)) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  Picture = UiPictures().IndexOfPicture("alf001");
  Visible = 1;
  Enabled = 1;
}

Tmef_VIService::~Tmef_VIService() {
  if (qe_VIBank == this) qe_VIBank = nullptr;
  if (qe_VIExpress == this) qe_VIExpress = nullptr;
  if (qe_VIBodyGuard == this) qe_VIBodyGuard = nullptr;
}

int Tmef_VIService::LineAt(int x, int y) const {
  int chosen = -1;
  for (size_t i = 0; i < Lines.size(); ++i) {
    const int length = static_cast<int>(std::string(Lines[i].Text).size());
    const int top = Top + 100 + 28 * static_cast<int>(i);
    if (x >= Left + 80 && x <= Left + 70 + 10 * length && y >= top && y <= top + 13) chosen = static_cast<int>(i);
  }
  return chosen;
}

void Tmef_VIService::Choose(int line) {
  if (line < 0 || line >= static_cast<int>(Lines.size())) return;
  const TAction action = Lines[static_cast<size_t>(line)].Action;
  if (action && !action()) return;
  CloseVIService(this);
}

void Tmef_VIService::MouseDown(uint8_t, int x, int y) { Choose(LineAt(x, y)); }

void Tmef_VIService::Paint() {
  UiDrawPicture(Picture, Left, Top, true);
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 1, Left + 221, Top + 50, true, Title, 16, 154, 0, 0x07E0, 0);
}

void Tmef_VIService::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const bool over = ScreenRect().Contains(manager.MouseX, manager.MouseY);
  if (over) manager.SetHover(this);
  plat::SurfaceView view = UiBackSurface();
  if (view.pixels) {
    const int hovered = over ? LineAt(manager.MouseX, manager.MouseY) : -1;
    for (size_t i = 0; i < Lines.size(); ++i) {
      const std::string text = Lines[i].Text;
      UiText().DrawText(view, 0, Left + 80, Top + 100 + 28 * static_cast<int>(i), true, text, 16,
                        10 * static_cast<int>(text.size()), 0, static_cast<int>(i) == hovered ? 0xF800 : 0xFFFF, 0);
    }
  }
  UpdateChildren(manager);
}

Tmef_VIBank::Tmef_VIBank()
    : Tmef_VIService("便 利 钱 庄", {{"1. 我想把辛苦赚的钱存起来.", [] { return AskBankDeposit(), true; }},
                                     {"2. 我想提领一些现金.", [] { return OpenBankWithdrawal(0), true; }},
                                     {"3. 我想寄放物品到钱庄", [] { return RateAllows() && (ShowBankItemForm(), true); }},
                                     {"4. 我想领取寄放的物品", [] { return RateAllows() && (OpenBankWithdrawal(1), true); }},
                                     {"5. 我想汇钱给别人", [] { return AskBankRemitName(), true; }},
                                     {"6. 我想要离开", nullptr}}) {}

Tmef_VIExpress::Tmef_VIExpress()
    : Tmef_VIService("随 身 物 流", {{"1. 存放物品.", [] { return qe_MsgSender && (qe_MsgSender->SendKind9E2A(), true); }},
                                     {"2. 授权可领取物品的玩家.", [] { return LogisticsList(1); }},
                                     {"3. 取消授权可领取物品的玩家", [] { return LogisticsList(2); }},
                                     {"4. 领取其他玩家寄放的物品", [] { return qe_MsgSender && (qe_MsgSender->SendKind9E2C(), true); }},
                                     {"5. 查询已寄放物品", [] { return qe_MsgSender && (qe_MsgSender->SendKind9E28(), true); }},
                                     {"6. 查询授权人名单", [] { return LogisticsList(3); }},
                                     {"7. 我想要离开", nullptr}}) {}

Tmef_VIBodyGuard::Tmef_VIBodyGuard()
    : Tmef_VIService("随 身 镖 局", {{"1. 我想托镖 可以帮我处理一下吗?", [] { return RateAllows() && StartEscortConsign(); }},
                                     {"2. 请问有托运给我的物品吗?", [] { return RateAllows() && (AskEscortReceiveList(), true); }},
                                     {"3. 我想要离开", nullptr}}) {}

void OpenVIBank(int bagIndex) {
  qe_PortableBank = true;
  qe_PortableBankIndex = bagIndex;
  Open(qe_VIBank, new Tmef_VIBank());
}

void OpenVIExpress() { Open(qe_VIExpress, new Tmef_VIExpress()); }

void OpenVIBodyGuard() { Open(qe_VIBodyGuard, new Tmef_VIBodyGuard()); }

void CloseVIService(Tmef_VIService* window) {
  if (!window) return;
  if (qe_VIBank == window) qe_VIBank = nullptr;
  if (qe_VIExpress == window) qe_VIExpress = nullptr;
  if (qe_VIBodyGuard == window) qe_VIBodyGuard = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == window) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(window);
}

void DropVIServices() {
  for (Tmef_VIService* w : {static_cast<Tmef_VIService*>(qe_VIBank), static_cast<Tmef_VIService*>(qe_VIExpress),
                            static_cast<Tmef_VIService*>(qe_VIBodyGuard)}) {
    if (!w) continue;
    if (qe_MenuHandler) {
      if (qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
      qe_MenuHandler->RemoveWindow(w);
    }
    delete w;
  }
}
