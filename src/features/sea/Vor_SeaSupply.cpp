#include "features/sea/Vor_SeaSupply.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_InvitMan.h"
#include "features/sea/Vor_SeaBoat.h"
#include "features/sea/qe_seageo.h"
#include "net/qe_msgsend.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_dialogs.h"
#include "ui/Vor_Editor.h"
#include "ui/Vor_Menu.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"

TVor_SeaSupply* qe_SeaSupply = nullptr;

namespace {

constexpr int kEditorY[9] = {0, 81, 116, 154, 189, 230, 265, 303, 337};
constexpr int kButtonY[9] = {0, 79, 116, 152, 190, 229, 265, 302, 338};
constexpr int kNameY[9] = {0, 82, 117, 155, 190, 230, 265, 303, 337};

void SupplyNotice(const std::string& text) { GameNotice(text, 0); }

void SupplySend(int sub, const std::string& body) {
  if (qe_MsgSender) qe_MsgSender->SendKind9C(sub, body);
}

void SupplyText(int x, int y, uint16_t colour, int wrap, int line, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, colour, 0, wrap, line, text, UiBackSurface(), true);
}

// After the supplies: the set-out question for classes 1 and 8, the crew invitation for the others.
void AskSetOut() {
  const int cls = qe_CtrlBoat ? qe_CtrlBoat->ShipClass : 0;
  if (cls != 1 && cls != 8) return OpenInvitManGetOnShip();
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(927, "确定要出海吗？", [](bool ok, int) {
    if (ok && qe_CtrlBoat) {
      const std::string list = qe_CtrlBoat->CaptainDutyList();
      if (!list.empty()) SupplySend(15, list);
    }
    SupplySend(18, std::string(1, static_cast<char>(ok ? 1 : 2)));
  });
}

}  // namespace

TVor_SeaSupply::TVor_SeaSupply(int kind) : Kind(static_cast<uint8_t>(kind)) {
  RowCount = Kind == 3 ? 8 : 7;
  SetBounds(200, 25, 399, 507);
  Picture = UiPictures().IndexOfPicture("seaf10");
  PlacePictured(new Tqe_Button(this), 115, 387, 64, 28, "seaf11")->OnClick = [this] { Confirm(); };
  PlacePictured(new Tqe_Button(this), 225, 387, 64, 28, "seaf12")->OnClick = [this] { Reset(); };
  if (Kind >= 2) PlacePictured(new Tqe_Button(this), 317, 5, 23, 23, "seaf20")->OnClick = [this] { Finish(); };
  for (int k = 1; k <= RowCount; ++k) {
    auto* e = new TVor_Editor(this);
    e->SetBounds(170, kEditorY[k], 64, 18);
    e->SetFontColor(0xFFE0);
    e->SetMaxLength(7);
    e->Tag = k;
    Editors[static_cast<size_t>(k)] = e;
    SetText(k, "0");
    auto* plus = PlacePictured(new Tqe_Button(this), 244, kButtonY[k], 15, 15, "seaf13");
    plus->Tag = k;
    plus->OnClick = [this, k] { Increase(k); };
    auto* minus = PlacePictured(new Tqe_Button(this), 263, kButtonY[k], 15, 15, "seaf14");
    minus->Tag = k;
    minus->OnClick = [this, k] { Decrease(k); };
  }
}

TVor_SeaSupply::~TVor_SeaSupply() {
  if (qe_SeaSupply == this) qe_SeaSupply = nullptr;
}

bool TVor_SeaSupply::IsDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int64_t TVor_SeaSupply::Number(int k) const {
  const std::string& t = Text[static_cast<size_t>(k)];
  int64_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return 0;
    n = std::min<int64_t>(n * 10 + (c - '0'), 99999999);
  }
  return n;
}

void TVor_SeaSupply::SetText(int k, const std::string& text) {
  Text[static_cast<size_t>(k)] = text;
  if (Tqe_Editor* e = Editors[static_cast<size_t>(k)]) e->SetText(text);
}

// The editors' typed texts become the rows' texts.
void TVor_SeaSupply::PullEditors() {
  for (int k = 1; k <= RowCount; ++k)
    if (const Tqe_Editor* e = Editors[static_cast<size_t>(k)]) Text[static_cast<size_t>(k)] = e->RawText;
}

uint16_t TVor_SeaSupply::OwnAmount(int k) const { return qe_CtrlBoat && k >= 1 && k <= 8 ? qe_CtrlBoat->Supplies[static_cast<size_t>(k)] : 0; }

int TVor_SeaSupply::ShipClassForGhostTest() const {
  if (Kind == 2 && qe_CommandForm) return qe_CommandForm->PendingValue;
  return qe_CtrlBoat ? qe_CtrlBoat->ShipClass : 0;
}

void TVor_SeaSupply::Open(std::string_view body) {
  TMsgBody r(body);
  if (Kind == 1) {
    while (r.Remaining() >= 3) {
      const uint8_t row = r.U8();
      const uint16_t amount = r.U16();
      if (row < 1 || row > 7) continue;
      Loaded[row] = Current[row] = amount;
      SetNumber(row, amount);
    }
  } else if (Kind == 2 || Kind == 3) {
    while (r.Remaining() >= 5) {
      const uint8_t row = r.U8();
      const uint16_t maximum = r.U16(), current = r.U16();
      if (Kind == 3 && (row < 1 || row > 8)) break;
      if (Kind == 2 && (row < 1 || row > 7)) continue;
      Maximum[row] = maximum;
      Loaded[row] = current;
      if (Kind == 2) {
        Current[row] = current;
        SetNumber(row, current);
      }
    }
    for (int k = 3; k <= 7 && RoomCapacity == 0; ++k) RoomCapacity = Maximum[static_cast<size_t>(k)];
    if (Kind == 3)
      for (int k = 1; k <= 8; ++k) Remainder[static_cast<size_t>(k)] = OwnAmount(k);
  } else {
    for (int k = 1; k <= 7; ++k) {
      Loaded[static_cast<size_t>(k)] = Current[static_cast<size_t>(k)] = OwnAmount(k);
      SetNumber(k, OwnAmount(k));
    }
  }
  if (qe_MenuHandler) {
    qe_MenuHandler->SetFocus(this);
    qe_MenuHandler->SetModal(true, this);
  }
}

void TVor_SeaSupply::Increase(int k) {
  if (k < 1 || k > RowCount) return;
  PullEditors();
  if (k >= 3 && k <= 7) {
    if (ShipClassForGhostTest() == 7) return SupplyNotice("幽灵船不能补给弹药");
    if (qe_CtrlBoat && qe_CtrlBoat->ShipClass == 8) return SupplyNotice("爆炸船不能补给弹药");
  }
  if (!IsDigits(Text[static_cast<size_t>(k)])) return SetText(k, "0");
  SetNumber(k, Number(k) + (k <= 2 ? 100 : 10));
  ValidateRow(k);
}

void TVor_SeaSupply::Decrease(int k) {
  if (k < 1 || k > RowCount) return;
  PullEditors();
  const std::string& t = Text[static_cast<size_t>(k)];
  if (t == "0") return;
  if (!IsDigits(t)) return SetText(k, "0");
  const int64_t floor = Kind == 3 ? 0 : Loaded[static_cast<size_t>(k)];
  const int64_t n = Number(k);
  if (n - 10 >= floor) SetNumber(k, n - 10);
  else if (n - 1 >= floor) SetNumber(k, n - 1);
  if (Kind == 3) Remainder[static_cast<size_t>(k)] = OwnAmount(k) - static_cast<int32_t>(Number(k));
}

void TVor_SeaSupply::EditorClicked(int tag) {
  if (EditedRow != -1 && EditedRow != tag) ValidateRow(EditedRow);
  EditedRow = tag;
}

void TVor_SeaSupply::ValidateRow(int k) {
  if (k < 1 || k > RowCount) return;
  PullEditors();
  if (Text[static_cast<size_t>(k)].empty()) SetText(k, "0");
  const int64_t c = Number(k);
  const size_t i = static_cast<size_t>(k);
  const std::string name = SeaSupplyNames[i];
  auto warn = [&](const std::string& text) {
    if (k != LastWarned) SupplyNotice(text);
    LastWarned = static_cast<uint8_t>(k);
  };
  if (Kind != 3) {
    if (c < Loaded[i]) return SetNumber(k, Loaded[i]);
    if (k <= 2) {
      int64_t limit = Kind == 2 ? Maximum[i] : (qe_CtrlBoat ? (k == 1 ? qe_CtrlBoat->FoodCapacity : qe_CtrlBoat->SailorCapacity) : 0);
      if (c > limit) {
        SetNumber(k, limit < Loaded[i] ? Loaded[i] : limit);
        warn(name + "已超载，上限是" + std::to_string(limit));
      }
    } else {
      const int64_t capacity = Kind == 2 ? RoomCapacity : (qe_CtrlBoat ? qe_CtrlBoat->AmmunitionCapacity : 0);
      int64_t others = 0;
      for (int j = 3; j <= 7; ++j)
        if (j != k) others += Number(j);
      const int64_t room = capacity - others;
      if (c > room) {
        SetNumber(k, room < Loaded[i] ? Loaded[i] : room);
        warn(name + "已超载，弹药室总置入量是" + std::to_string(capacity));
      }
    }
    return;
  }
  const int64_t own = OwnAmount(k);
  if (k <= 2) {
    if (c > Maximum[i] - Loaded[i]) {
      SetText(k, "0");
      Remainder[i] = static_cast<int32_t>(own);
      SupplyNotice("援助" + name + "，已超载对方能容纳的最大量");
    } else if (c > own) {
      SetNumber(k, own);
      Remainder[i] = 0;
      SupplyNotice("援助" + name + "，已超载我方的最大量");
    } else {
      Remainder[i] = static_cast<int32_t>(own - c);
    }
    return;
  }
  int64_t others = 0;
  for (int j = 3; j <= 8; ++j)
    if (j != k) others += Number(j);
  const int64_t free = RoomCapacity - others;
  if (c > free) {
    SetText(k, "0");
    Remainder[i] = static_cast<int32_t>(own);
    SupplyNotice("援助" + name + "已超载，上限是" + std::to_string(free));
  } else if (c > own) {
    SetNumber(k, own);
    Remainder[i] = 0;
    SupplyNotice("援助" + name + "超过我方物资数量");
  } else {
    Remainder[i] = static_cast<int32_t>(own - c);
  }
}

void TVor_SeaSupply::Reset() {
  for (int k = 1; k <= RowCount; ++k) {
    if (Kind == 3) {
      SetText(k, "0");
      Remainder[static_cast<size_t>(k)] = OwnAmount(k);
    } else {
      SetNumber(k, Loaded[static_cast<size_t>(k)]);
    }
  }
}

void TVor_SeaSupply::Confirm() {
  PullEditors();
  if (EditedRow >= 1) ValidateRow(EditedRow);
  std::string body;
  int64_t cost = 0;
  int zeros = 0;
  for (int k = 1; k <= RowCount; ++k) {
    if (Text[static_cast<size_t>(k)].empty()) SetText(k, "0");
    if (Text[static_cast<size_t>(k)] == "0") ++zeros;
    const int64_t diff = Number(k) - Current[static_cast<size_t>(k)];
    if (RowCount == 7) cost += diff * kPrices[static_cast<size_t>(k)];
    if (diff > 65535) {
      // A change the request cannot carry is refused, never cut.
      SupplyNotice(std::string(SeaSupplyNames[static_cast<size_t>(k)]) + "已超载，上限是65535");
      return;
    }
    if (diff > 0) body += std::string(1, static_cast<char>(k)) + SeaShortToLEBytes(static_cast<uint16_t>(diff));
  }
  if (Kind != 3 && cost > 0 && (!qe_Role || cost > static_cast<int64_t>(qe_Role->money))) {
    SupplyNotice("钱不够");
    if (Kind == 1) SupplySend(18, std::string(1, '\x02'));
    return Close();
  }
  if (Kind == 1 || Kind == 4) {
    const int cls = qe_CtrlBoat ? qe_CtrlBoat->ShipClass : 0;
    const int minimum = cls >= 1 && cls <= 8 ? kMinSailors[static_cast<size_t>(cls)] : 0;
    if (Number(2) < minimum) {
      SupplyNotice("水手数不足(或水手室不够)，最小需要" + std::to_string(minimum));
      if (Kind == 1) {
        SupplySend(18, std::string(1, '\x02'));
        Close();
      }
      return;
    }
  }
  if (!body.empty()) {
    if (Kind == 1 || Kind == 4) SupplySend(21, body);
    else if (Kind == 2) SupplySend(26, body);
    else {
      const int32_t target = qe_CommandForm ? qe_CommandForm->PendingValue : 0;
      SupplySend(44, SeaIntToLEBytes(static_cast<uint32_t>(target)) + body);
      if (qe_CommandForm) qe_CommandForm->PendingValue = 0;
    }
    return Finish();
  }
  if (Kind != 3 && zeros >= 7 && qe_OKCancelForm) {
    qe_OKCancelForm->Ask(0, "倘若不补给任何物资，船身会动不了，确定不补给吗？", [](bool ok, int) {
      if (!qe_SeaSupply) return;
      if (ok) qe_SeaSupply->Finish();
      else if (qe_MenuHandler) qe_MenuHandler->SetModal(true, qe_SeaSupply);
    });
    return;
  }
  Finish();
}

void TVor_SeaSupply::Finish() {
  const uint8_t kind = Kind;
  Close();
  if (kind == 1) AskSetOut();
}

void TVor_SeaSupply::Close() { CloseSeaSupply(); }

void TVor_SeaSupply::Paint() {
  if (Picture >= 0) UiDrawPicture(Picture, Left, Top, true);
  SupplyText(Left + 65, Top + 59, 0x07FF, 64, 18, "补给品");
  if (Kind == 3) {
    SupplyText(Left + 170, Top + 59, 0x07FF, 64, 18, "援助数量");
    SupplyText(Left + 290, Top + 59, 0x07FF, 64, 18, "我船数量");
  } else {
    SupplyText(Left + 180, Top + 59, 0x07FF, 48, 18, "数  量");
    SupplyText(Left + 300, Top + 59, 0x07FF, 48, 18, "价  格");
  }
  for (int k = 1; k <= RowCount; ++k) {
    const size_t i = static_cast<size_t>(k);
    SupplyText(Left + 57, Top + kNameY[k], 0xFFFF, 64, 18, SeaSupplyNames[i]);
    const int64_t third = Kind == 3 ? Remainder[i] : Number(k) * kPrices[i] - static_cast<int64_t>(Current[i]) * kPrices[i];
    SupplyText(Left + 295, Top + kNameY[k], 0xF800, 100, 18, std::to_string(third));
  }
}

void TVor_SeaSupply::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  PullEditors();
  Paint();
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenSeaSupply(int kind, std::string_view body) {
  CloseSeaSupply();
  qe_SeaSupply = new TVor_SeaSupply(kind);
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SeaSupply);
  qe_SeaSupply->SetVisible(true);
  qe_SeaSupply->Open(body);
}

void CloseSeaSupply() {
  if (!qe_SeaSupply) return;
  if (qe_CommandForm) qe_CommandForm->PendingValue = 0;
  DropGlobalWindowLater(qe_SeaSupply);
}
