#include "features/housing/mef_home_menu.h"

#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_chinesetype.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_itemuse_family.h"

Tmef_PickUpForm* qe_HomePickUpForm = nullptr;

namespace {

constexpr uint16_t kHouseKey = 40840, kTaxVoucher = 63063;

struct TMenuLayout {
  const char* title;
  int titleX, titleWrap;
  std::vector<std::string> lines;
  int lineX, lineY, step;
};

const TMenuLayout& Layout(uint8_t mode) {
  static const TMenuLayout kLayouts[6] = {
      {"请选择授权方式", 33, 168, {"1. 授权给组织所有人", "2. 输入被授权人姓名", "3. 查看授权名单"}, 18, 45, 25},
      {"请选择取消授权方式", 27, 216,
       {"1. 取消授权给组织所有人", "2. 输入取消被授权人姓名", "3. 取消全部授权人(不含组织)", "4. 查看授权名单"}, 10, 42, 25},
      {"请选择想放置的招牌", 21, 216,
       {"1. 门派招牌", "2. 武器店招牌", "3. 杂货店招牌", "4. 防具店招牌", "5. 木工所招牌", "6. 食堂招牌", "7. 不放置招牌"}, 10, 45, 23},
      {"请选择家俱授权使用方式", 21, 264,
       {"1. 输入被授权人姓名", "2. 输入取消被授权人姓名", "3. 授权给组织所有人", "4. 取消授权给组织所有人", "5. 取消全部授权人使用",
        "6. 查看授权名单"},
       10, 45, 23},
      {"请点选欲缴纳房税之房子", 33, 264, {}, 18, 45, 25},
      {"请点选要如何处理此空地", 33, 264,
       {"1. 我要卖掉此空地给系统", "2. 我要在此空地建造房子", "3. 我要缴纳此空地税", "4. 我要卖掉此空地给他人"}, 18, 45, 25},
  };
  return kLayouts[mode < 6 ? mode : 0];
}

void Send(uint8_t kind, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendRaw(kind, body);
}

void AskForInput(uint8_t inputMode) {
  HomeHandle().InputMode = inputMode;
  CloseHomePickUpForm();
  OpenHomeInputDialog();
}

std::string ClickedLotBody(uint8_t subCode) {
  const Tmef_homeHandle& h = HomeHandle();
  return plat::ByteWriter().U8(subCode).U16(h.ClickedAreaId).U8(static_cast<uint8_t>(h.ClickedLotNo)).Take();
}

}  // namespace

uint8_t& HomeTaxVoucherFlag() { return ItemUsePending().HomeFlag; }

uint8_t HouseClassOfKind(int32_t kind) {
  if (kind == 1 || kind == 2 || kind == 7 || kind == 8) return 3;
  if ((kind >= 3 && kind <= 6) || (kind >= 9 && kind <= 11)) return 2;
  if (kind == 12 || kind == 13 || kind == 17 || kind == 18) return 5;
  if ((kind >= 14 && kind <= 16) || kind == 19 || kind == 20) return 4;
  return 1;
}

Tmef_PickUpForm::Tmef_PickUpForm(uint8_t mode) : Mode(mode) {
  SetBounds(kLeft, kTop, kWidth, kHeight);
  SetBorderWidth(8);
  const bool tall = mode == 2 || mode == 3;
  Picture = UiPictures().IndexOfPicture(tall ? "add002" : "add003");
  auto* close = new Tqe_Button(this);
  close->SetBounds(tall ? 90 : 80, tall ? 198 : 156, 48, 20);
  close->Picture = UiPictures().IndexOfPicture(IsSimplifiedMode(false) ? "flw003s" : "flw003");
  close->Visible = 1;
  close->Enabled = 1;
  close->OnClick = [] { CloseHomePickUpForm(); };
  Visible = 0;
  Enabled = 1;
}

Tmef_PickUpForm::~Tmef_PickUpForm() {
  if (qe_HomePickUpForm == this) qe_HomePickUpForm = nullptr;
}

std::vector<std::string> Tmef_PickUpForm::Lines() const {
  if (Mode != 4) return Layout(Mode).lines;
  std::vector<std::string> out;
  for (const Rmef_EmptySpace& l : HomeHandle().OwnLots)
    out.push_back(l.LotNo != 0 && l.HouseKind != 0 ? HomeLotAddress(l.AreaId, l.LotNo) : std::string());
  return out;
}

int Tmef_PickUpForm::LineAt(int x, int y) const {
  const TMenuLayout& m = Layout(Mode);
  const std::vector<std::string> lines = Lines();
  const int first = (Mode == 1 || Mode == 5) ? 42 : 45;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const std::string& s = lines[static_cast<size_t>(i)];
    if (s.empty()) continue;
    const int top = Top + first + m.step * i;
    if (x >= Left + 18 && x < Left + 12 * static_cast<int>(s.size()) && y >= top && y < Top + 61 + m.step * i) return i + 1;
  }
  return 0;
}

int Tmef_PickUpForm::FindBagEntry(uint16_t itemCode) {
  if (!qe_Role) return -1;
  for (int i = 0; i < qe_Role->listLength[2]; ++i)
    if (static_cast<uint16_t>(qe_Role->Entry(3, i).itemCode) == itemCode) return i;
  return -1;
}

void Tmef_PickUpForm::MarkHouseKey(int32_t areaId, int32_t lotNo) {
  if (!qe_Role) return;
  for (int i = 0; i < qe_Role->listLength[2]; ++i) {
    const Tqe_BagEntry& e = qe_Role->Entry(3, i);
    if (static_cast<uint16_t>(e.itemCode) != kHouseKey) continue;
    const int v = static_cast<uint16_t>(e.amount);
    int area = 0;
    if (v >= 23001 && v <= 23999) area = 21000 + (v % 23000) / 100;
    else if (v >= 24001 && v <= 24999) area = 22000 + (v % 24000) / 100;
    else continue;
    if (area == areaId && ((v % 100) + 1) / 2 == lotNo) KeyFlag = 1;
  }
}

void Tmef_PickUpForm::Command(int line) {
  Tmef_homeHandle& h = HomeHandle();
  const int64_t money = qe_Role ? static_cast<int64_t>(qe_Role->money) : 0;
  switch (Mode) {
    case 0:
      if (line == 1) {
        CloseHomePickUpForm();
        const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
        if (map % 2 == 0) HomeNotice("2楼无法授权给组织");
        else if (qe_Role && qe_Role->GetOrganizationId() != 0) Send(0x9E, std::string{'\x08', '\x01'});
        else HomeNotice("你并无任何组织 无法使用此指令");
      } else if (line == 2) {
        AskForInput(2);
      } else if (line == 3) {
        Send(0x9E, std::string(1, '\x07'));
        CloseHomePickUpForm();
      }
      return;
    case 1:
      if (line == 1) {
        CloseHomePickUpForm();
        Send(0x9E, std::string{'\x08', '\x02'});
      } else if (line == 2) {
        AskForInput(2);
      } else if (line == 3) {
        CloseHomePickUpForm();
        Send(0x9E, std::string(1, '\x06'));
      } else if (line == 4) {
        Send(0x9E, std::string(1, '\x07'));
        CloseHomePickUpForm();
      }
      return;
    case 2:
      if (line < 1 || line > 7) return;
      HomeSignboardKind() = static_cast<uint8_t>(line - 1);
      h.InputMode = 4;
      CloseHomePickUpForm();
      if (line <= 6) OpenHomeInputDialog();
      else Send(0x9E, std::string{'\x09', '\0'});
      return;
    case 3: {
      const char n = static_cast<char>(h.FurnitureNumber);
      if (line == 1 || line == 2) {
        h.NameListAction = static_cast<uint8_t>(line);
        AskForInput(2);
        return;
      }
      if (line == 3) Send(0x9D, std::string{'\x09', n, '\x01'});
      else if (line == 4) Send(0x9D, std::string{'\x09', n, '\x02'});
      else if (line == 5) Send(0x9D, std::string{'\x0D', n});
      else if (line == 6) Send(0x9D, std::string{'\x0A', n});
      CloseHomePickUpForm();
      return;
    }
    case 4: {
      if (line < 1 || line > Tmef_homeHandle::kOwnLots) return;
      const Rmef_EmptySpace& lot = h.OwnLots[static_cast<size_t>(line - 1)];
      const THouseKindRecord* kind = HouseKind(lot.HouseKind);
      const int64_t tax = kind ? kind->HouseTax : 0;
      if (HomeTaxVoucherFlag()) MarkHouseKey(lot.AreaId, lot.LotNo);
      const std::string body = plat::ByteWriter()
                                   .U8(0x0F)
                                   .U16(kHouseKey)
                                   .U16(static_cast<uint16_t>(lot.FirstFloorMap))
                                   .U8(HouseClassOfKind(lot.HouseKind))
                                   .Take();
      const int voucher = FindBagEntry(kTaxVoucher);
      if (voucher >= 0 && HomeTaxVoucherFlag() == 1) {
        if (12 * tax > money) HomeNotice("你的金钱不足, 缴税失败");
        else if (KeyFlag == 0) HomeNotice("房贷尚未缴完前 不用缴税");
        else {
          if (qe_Role) qe_Role->UseBagItem(3, voucher, 0);
          Send(0x9E, body);
        }
      } else if (tax < money) {
        Send(0x9E, body);
      } else {
        HomeNotice("你的金钱不足, 缴税失败");
      }
      CloseHomePickUpForm();
      return;
    }
    case 5:
      if (line == 1) {
        CloseHomePickUpForm();
        if (qe_OKCancelForm)
          qe_OKCancelForm->Ask(0, "你确定要卖掉此空地吗?", [body = ClickedLotBody(0x19)](bool ok, int) {
            if (ok) Send(0x9E, body);
          });
      } else if (line == 2) {
        CloseHomePickUpForm();
        h.OpenHouseCatalogue();
      } else if (line == 3) {
        const int64_t tax = h.ClickedIndex >= 1 && h.ClickedIndex <= HomeLotTable.size() ? HomeLotTable[h.ClickedIndex - 1].LotTax : 0;
        if (tax < 0 || money >= tax) Send(0x9E, ClickedLotBody(0x1E));
        else HomeNotice("你的金钱不足, 缴税失败");
        CloseHomePickUpForm();
      } else if (line == 4) {
        AskForInput(7);
      }
      return;
    default: CloseHomePickUpForm(); return;
  }
}

void Tmef_PickUpForm::Paint() { UiDrawPicture(Picture, Left, Top, true); }

void Tmef_PickUpForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  plat::SurfaceView view = UiBackSurface();
  const TMenuLayout& m = Layout(Mode);
  const int hover = LineAt(manager.MouseX, manager.MouseY);
  if (view.pixels) {
    UiText().DrawText(view, 0, Left + m.titleX, Top + 20, true, m.title, 12, m.titleWrap, 0, 0x001F, 0);
    const std::vector<std::string> lines = Lines();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      const std::string& s = lines[static_cast<size_t>(i)];
      if (s.empty()) continue;
      UiText().DrawText(view, 0, Left + m.lineX, Top + m.lineY + m.step * i, true, s, 16, 12 * static_cast<int>(s.size()),
                        0, hover == i + 1 ? 0xF800 : 0x001F, 0);
    }
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tmef_PickUpForm::MouseDown(uint8_t, int x, int y) {
  KeyFlag = 0;
  if (const int line = LineAt(x, y); line > 0) Command(line);
}

void OpenHomePickUpForm() {
  const uint8_t mode = HomeHandle().MenuMode;
  if (qe_HomePickUpForm && qe_HomePickUpForm->Mode != mode) FreeHomePickUpForm();
  if (!qe_HomePickUpForm) {
    qe_HomePickUpForm = new Tmef_PickUpForm(mode);
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HomePickUpForm);
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(qe_HomePickUpForm, true);
    qe_MenuHandler->SetFocus(qe_HomePickUpForm);
    qe_MenuHandler->SetModal(true, qe_HomePickUpForm);
  } else {
    qe_HomePickUpForm->SetVisible(true);
  }
}

void CloseHomePickUpForm() {
  HomeTaxVoucherFlag() = 0;
  Tmef_PickUpForm* w = qe_HomePickUpForm;
  if (!w) return;
  qe_HomePickUpForm = nullptr;
  if (qe_MenuHandler && qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
  FreeWindowLater(w);
}

void FreeHomePickUpForm() {
  Tmef_PickUpForm* w = qe_HomePickUpForm;
  if (!w) return;
  qe_HomePickUpForm = nullptr;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->ModalWindow == w) qe_MenuHandler->SetModal(false, nullptr);
    qe_MenuHandler->RemoveWindow(w);
  }
  delete w;
}
