#include "features/companions/qe_sharkmenu.h"

#include <algorithm>
#include <cstdlib>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/companions/qe_horseform.h"
#include "foundation/qe_bytes.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgethooks.h"
#include "world/qe_players.h"

TBix_SharkMenu* qe_SharkMenu = nullptr;

namespace {

constexpr uint8_t kSharkRequest = 0x9F;
constexpr uint32_t kFeedFrameMs = 200;
constexpr int kFeedFrames = 16;
const char* const kSharkLabels[7] = {"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};
const char* const kPointTitles[3] = {"调整属性", "鲨鱼乾坤丹", "属性重整丹"};
const char* const kRefusals[6] = {"目前鲨鱼还不饿", "已经有强化丹的药效", "已有服用大补丸",
                                  "不可与敏捷丹同时使用", "已有服用敏捷丹", "不可与大补丸同时使用"};

void SharkSend(uint8_t sub, const std::string& body = {}) {
  if (qe_MsgSender) qe_MsgSender->SendKind9F(std::string(1, static_cast<char>(sub)) + body);
}

void SharkText(int x, int y, uint16_t colour, const std::string& text) {
  if (qe_Chinese)
    qe_Chinese->DrawText(x, y, 1, colour, 0, 12 * static_cast<int>(std::max<size_t>(text.size(), 1)) + 16, 20, text,
                         UiBackSurface(), true);
}

template <typename T>
T* SharkButton(Tqe_GrBasic* parent, int x, int y, int w, int h, const char* picture, std::function<void()> click) {
  T* b = PlacePictured(new T(parent), x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
}

void SharkShow(Tqe_GrBasic* w) {
  if (!qe_MenuHandler) return w->SetVisible(true);
  qe_MenuHandler->SetWindowVisible(w, true);
  qe_MenuHandler->SetFocus(w);
  qe_MenuHandler->SetModal(true, w);
}

void SharkHide(Tqe_GrBasic* w) {
  if (!qe_MenuHandler) return w->SetVisible(false);
  qe_MenuHandler->SetModal(false, w);
  qe_MenuHandler->QueueHide(w);
}

uint8_t& SharkValue(TSharkRecord& r, int i) {
  uint8_t* values[5] = {&r.Strength, &r.Speed, &r.Stamina, &r.Burst, &r.Points};
  return *values[i];
}

}  // namespace

int32_t& SharkStoredValue() {
  static int32_t value = 0;
  return value;
}

TSharkRecord& SharkRecord() {
  static TSharkRecord record;
  return record;
}

bool TSharkRecord::Read(std::string_view bytes) {
  if (bytes.size() < kSize) return false;
  plat::ByteReader in(bytes.substr(0, kSize));
  TSharkRecord r;
  const size_t n = std::min<size_t>(in.U8(), 16);
  r.Name = CutGbkText(in.Text(n), 16);
  in.Seek(17);
  r.Id = in.U32();
  r.Strength = in.U8();
  r.Speed = in.U8();
  r.Stamina = in.U8();
  r.Burst = in.U8();
  r.Fullness = in.U8();
  r.Kind = in.U8();
  r.Training = in.U16();
  r.Points = in.U8();
  r.ResetPills = in.U8();
  r.SharkPills = in.U8();
  r.TrainingsToday = in.U8();
  r.PlaysToday = in.U8();
  r.Value38 = ReadDoubleRaw(bytes.substr(38, 8));
  r.Value46 = ReadDoubleRaw(bytes.substr(46, 8));
  r.Value54 = ReadDoubleRaw(bytes.substr(54, 8));
  r.After = After;
  *this = r;
  return true;
}

// ---- the item cells

TBix_SharkCell::TBix_SharkCell(TBix_SharkMenu* menu, int number) : Tqe_GrBasic(menu), Menu(menu), Number(number) {
  SetBounds(75 + 40 * ((number - 1) % 4), 226 + 40 * ((number - 1) / 4), 42, 42);
  Visible = 1;
  Enabled = 1;
}

void TBix_SharkCell::Update(Tqe_MenuHandler& manager) {
  if (!Visible || !Menu) return;
  const TSharkItem* item = Menu->CellItem(Number);
  const TPoint o = Origin();
  if (item && item->State != 23) UiItems().DrawIcon(UiBackSurface(), o.x + Left + 3, o.y + Top + 3, item->Code, item->Amount, true);
  if (MouseInside(manager)) manager.SetHover(this);
  if (item && Hovering && static_cast<uint32_t>(CurrentTimeMs - HoverStart) > 400) {
    Hovering = 0;
    ShowItemTooltip(item->Code, item->Amount, item->Variant, o.x + Left, o.y + Top, -1);
  }
}

void TBix_SharkCell::MouseEnter(int x, int y) {
  Tqe_GrBasic::MouseEnter(x, y);
  if (!Hovering) {
    HoverStart = CurrentTimeMs;
    Hovering = 1;
  }
}

void TBix_SharkCell::MouseLeave(int x, int y) {
  Tqe_GrBasic::MouseLeave(x, y);
  Hovering = 0;
  if (qe_MenuHandler) qe_MenuHandler->SetPopup(nullptr);
}

void TBix_SharkCell::RightMouseDown(uint8_t, int, int) {
  if (Menu) Menu->UseItem(Number);
}

// ---- the attribute window

TBix_SharkPoint::TBix_SharkPoint() {
  SetBounds(250, 150, 254, 240);
  Picture = UiPictures().IndexOfPicture("ash002");
  for (int i = 0; i < 4; ++i) {
    SharkButton<Tqe_Button>(this, 116, 65 + 20 * i, 15, 15, "new005", [this, i] { Raise(i); });
    SharkButton<Tqe_Button>(this, 136, 65 + 20 * i, 15, 15, "new006", [this, i] { Lower(i); });
  }
  SharkButton<Tqe_Button>(this, 225, 13, 16, 16, "cls002", [this] { Close(); })->Tag = 9;
  SharkButton<Tqe_Button>(this, 70, 200, 48, 20, "yes001", [this] { Confirm(); });
  SharkButton<Tqe_Button>(this, 140, 200, 48, 20, "yes002", [this] { Close(); });
  SetVisible(false);
}

void TBix_SharkPoint::Open(uint8_t mode, uint8_t pillValue, const std::string& itemText) {
  SharkShow(this);
  Sent = false;
  TSharkRecord& r = SharkRecord();
  for (int i = 0; i < 5; ++i) Start[static_cast<size_t>(i)] = Current[static_cast<size_t>(i)] = SharkValue(r, i);
  ItemText = itemText;
  Mode = mode;
  PillValue = mode == 1 ? pillValue : 0;
  Pool = mode == 1 || mode == 2 ? 0 : r.Points;
}

void TBix_SharkPoint::Raise(int i) {
  if (i < 0 || i > 3 || Pool == 0) return;
  const int cur = Current[static_cast<size_t>(i)], start = Start[static_cast<size_t>(i)];
  if (cur >= 100) return;
  if (Mode == 2 && !(start > 30 ? cur * 10 <= start * 12 : cur * 10 <= start * 14)) {
    GameNotice("已达调整限制", 0);
    return;
  }
  --Pool;
  ++Current[static_cast<size_t>(i)];
}

bool TBix_SharkPoint::PillAllows() const {
  int sum = 0;
  for (size_t k = 0; k < 5; ++k) sum += std::abs(Current[k] - Start[k]);
  return (2 + sum) / 2 <= PillValue;
}

void TBix_SharkPoint::Lower(int i) {
  if (i < 0 || i > 3) return;
  const int cur = Current[static_cast<size_t>(i)], start = Start[static_cast<size_t>(i)];
  if (cur <= 20) {
    GameNotice("已达属性下限", 0);
    return;
  }
  if (Mode == 1) {
    if (Pool >= PillValue) return;
    if (cur <= start && !PillAllows()) return;
  } else if (Mode == 2) {
    if (!(start > 30 ? cur * 10 > start * 8 : cur * 10 > start * 6)) {
      GameNotice("已达调整限制", 0);
      return;
    }
  } else if (cur <= start) {
    return;
  }
  ++Pool;
  --Current[static_cast<size_t>(i)];
}

void TBix_SharkPoint::Confirm() {
  if (Mode == 0) {
    if (Start[4] != Pool) {
      Current[4] = static_cast<uint8_t>(Pool);
      SharkSend(0x12, std::string(Current.begin(), Current.end()));
    }
  } else if (Mode == 1 || Mode == 2) {
    if (Pool != 0) {
      GameNotice("尚有点数未分配！", 0);
      return;
    }
    SharkSend(0x1D, ItemText + std::string(Current.begin(), Current.begin() + 4));
  } else {
    return;
  }
  Sent = true;
  Close();
}

void TBix_SharkPoint::Close() {
  SharkHide(this);
  if (qe_SharkMenu && qe_SharkMenu->Visible && qe_MenuHandler) {
    qe_MenuHandler->SetFocus(qe_SharkMenu);
    qe_MenuHandler->SetModal(true, qe_SharkMenu);
  }
  if (!Sent && qe_SharkMenu) qe_SharkMenu->ReleaseSelected();
}

void TBix_SharkPoint::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const std::string title = Mode <= 2 ? kPointTitles[Mode] : "";
  if (qe_Chinese)
    qe_Chinese->DrawTextLarge(Left + (Width - 12 * static_cast<int>(title.size())) / 2, Top + 20, 1, 0x001F, 0, Width, 24,
                              title, UiBackSurface(), true);
  for (int i = 0; i < 4; ++i) {
    const int y = Top + 65 + 20 * i;
    SharkText(Left + 18, y, 0x0841, kSharkLabels[i]);
    SharkText(Left + 88, y, 0x001F, std::to_string(Start[static_cast<size_t>(i)]));
    SharkText(Left + 168, y, 0x001F, std::to_string(Current[static_cast<size_t>(i)]));
  }
  SharkText(Left + 18, Top + 145, 0x0841, "点数:");
  SharkText(Left + 68, Top + 145, 0x001F, std::to_string(Pool));
}

void TBix_SharkPoint::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

// ---- the shark menu

TBix_SharkMenu::TBix_SharkMenu() {
  SetBounds(133, 90, 534, 420);
  Picture = UiPictures().IndexOfPicture("BixF005");
  SharkButton<Tqe_Button>(this, 505, 13, 16, 16, "cls002", [this] { Close(); })->Tag = 9;
  const char* const pictures[6] = {"BixB011", "BixB012", "BixB013", "BixB014", "BixB015", "BixB016"};
  const std::function<void()> commands[6] = {[this] { Train(); },      [this] { AskFeed(); },   [this] { Play(); },
                                             [this] { OpenPoints(); }, [this] { AskRename(); }, [this] { AskAbandon(); }};
  for (int i = 0; i < 6; ++i) SharkButton<Tqe_Button>(this, 28 + 81 * i, 367, 72, 28, pictures[i], commands[i]);
  for (int n = 1; n <= 12; ++n) new TBix_SharkCell(this, n);
  // One row a step; the thumb (its 20-pixel picture) travels 240..308 in the bar's 100 pixels below the up
  // button; the cells read the position as they draw, so a change needs no refresh of its own.
  Scroller = std::make_unique<TBix_Scroll>(this, 1);
  PlacePictured(Scroller->UpButton, 252, 217, 20, 18, "BixB017U");
  PlacePictured(Scroller->DownButton, 252, 332, 20, 18, "BixB017D");
  PlacePictured(Scroller->Thumb, 248, 235, 24, 20, "Scr003");
  Scroller->Thumb->SetMinPos(240);
  Scroller->Thumb->SetMaxPos(308);
  Scroller->SetPageSize(4);
  Scroller->SetMax(0);
  SetVisible(false);
}

TBix_SharkMenu::~TBix_SharkMenu() {
  if (PointWindow) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, PointWindow);
      qe_MenuHandler->RemoveWindow(PointWindow);
    }
    delete PointWindow;
  }
  if (qe_SharkMenu == this) qe_SharkMenu = nullptr;
}

TBix_SharkPoint& TBix_SharkMenu::Points() {
  if (!PointWindow) {
    PointWindow = new TBix_SharkPoint();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(PointWindow);
  }
  return *PointWindow;
}

void TBix_SharkMenu::Open() {
  SharkShow(this);
  static const char* const pictures[4] = {"BixS2", "BixS3", "BixS1", "BixS4"};
  const uint8_t kind = SharkRecord().Kind;
  if (kind >= 1 && kind <= 4) PictureIndex = UiPictures().IndexOfPicture(pictures[kind - 1]);
  FillItems();
}

void TBix_SharkMenu::Close() {
  FeedStart = 0;
  SharkHide(this);
}

void TBix_SharkMenu::FillItems() {
  Items.clear();
  if (qe_Role)
    for (uint16_t code = 54101; code <= 54106; ++code)
      for (int i = 0; i < qe_Role->listLength[2] && static_cast<int>(Items.size()) < kMaxItems; ++i) {
        const Tqe_BagEntry& e = qe_Role->Entry(3, i);
        if (e.Code() == code) Items.push_back({code, e.amount, e.durability, 0, i});
      }
  Scroller->SetMax(Items.empty() ? 0 : (static_cast<int>(Items.size()) - 1) / 4);
}

const TSharkItem* TBix_SharkMenu::CellItem(int cell) const {
  const int k = cell + 4 * ScrollRow() - 1;
  return k >= 0 && k < static_cast<int>(Items.size()) && Items[static_cast<size_t>(k)].Code != 0
             ? &Items[static_cast<size_t>(k)]
             : nullptr;
}

void TBix_SharkMenu::Train() {
  const TSharkRecord& r = SharkRecord();
  if (r.Fullness < 10) return GameNotice("鲨鱼肚子饿了，无法进行！", 0);
  if (r.TrainingsToday >= 10) return GameNotice("鲨鱼今天已经很累了，不适宜再训练！", 0);
  SharkSend(0x09);
  if (qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(57);
  Close();
}

void TBix_SharkMenu::Play() {
  const TSharkRecord& r = SharkRecord();
  if (r.Fullness < 10) return GameNotice("鲨鱼肚子饿了，无法进行！", 0);
  if (r.PlaysToday >= 10) return GameNotice("鲨鱼今天已经很累了，不适宜再玩游戏！", 0);
  SharkSend(0x0D);
  if (qe_SceneCtrl) qe_SceneCtrl->EnterMiniGame(58);
  Close();
}

void TBix_SharkMenu::AskFeed() {
  if (FeedStart != 0 || !qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "喂食一次需花费10000两。", [](bool yes, int) {
    if (!yes || !qe_SharkMenu) return;
    qe_SharkMenu->FeedStart = CurrentTimeMs == 0 ? 1 : CurrentTimeMs;
    SharkSend(0x0C);
  });
}

void TBix_SharkMenu::OpenPoints() { Points().Open(0, 0, std::string()); }

void TBix_SharkMenu::AskRename() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入新的名字", [](bool ok, const std::string& name) {
    if (!ok) return;
    if (name.empty()) return GameNotice("输入错误", 0);
    if (!AcceptableCompanionName(name, 16)) {
      if (qe_MessageForm) qe_MessageForm->ShowText("请输入正确名称");
      else GameNotice("请输入正确名称", 0);
      if (qe_SharkMenu) qe_SharkMenu->AskRename();  // asked again
      return;
    }
    SharkSend(0x10, name);
  });
}

void TBix_SharkMenu::AskAbandon() {
  if (!qe_OKCancelForm) return;
  qe_OKCancelForm->Ask(0, "确定要抛弃鲨鱼", [](bool yes, int) {
    if (!yes) return;
    SharkSend(0x11);
    if (qe_SharkMenu) qe_SharkMenu->Close();
  });
}

void TBix_SharkMenu::UseItem(int cell) {
  Selected = -1;
  const int k = cell + 4 * ScrollRow() - 1;
  if (k < 0 || k >= static_cast<int>(Items.size())) return;
  TSharkItem& item = Items[static_cast<size_t>(k)];
  const std::string text = plat::ByteWriter().U16(item.Code).U16(static_cast<uint16_t>(item.Amount)).U8(item.Variant).Take();
  const TSharkRecord& r = SharkRecord();
  if (item.Code == 54102) {
    if (r.ResetPills == 1) return GameNotice(std::string("你的鲨鱼已经服用过") + "属性重整丹", 0);
    Points().Open(2, 0, text);
  } else if (item.Code == 54106) {
    if (r.SharkPills >= 10) return GameNotice("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...", 0);
    Points().Open(1, 1, text);
  } else {
    SharkSend(0x1C, text);
  }
  if (item.Code == 0) return;
  Selected = k;
  item.State = 23;
  if (qe_Role && item.BagIndex >= 0 && item.BagIndex < qe_Role->listLength[2]) qe_Role->Entry(3, item.BagIndex).state = 23;
}

void TBix_SharkMenu::ReleaseSelected() {
  if (Selected < 0 || Selected >= static_cast<int>(Items.size())) return;
  TSharkItem& item = Items[static_cast<size_t>(Selected)];
  item.State = 0;
  if (qe_Role && item.BagIndex >= 0 && item.BagIndex < qe_Role->listLength[2]) qe_Role->Entry(3, item.BagIndex).state = 0;
  Selected = -1;
}

void TBix_SharkMenu::HandleItemResult(uint8_t subCode, std::string_view body) {
  if (body.empty()) return;
  if (subCode == 39 || subCode == 40) {
    TMsgBody(body).Need(8);
    (subCode == 39 ? SharkRecord().Value38 : SharkRecord().Value46) = ReadDoubleRaw(body.substr(0, 8));
    return;
  }
  if (subCode != 38) return;
  const auto result = static_cast<uint8_t>(body[0]);
  if (result == 0) {
    if (Selected >= 0 && Selected < static_cast<int>(Items.size())) {
      const TSharkItem& item = Items[static_cast<size_t>(Selected)];
      if (qe_Role) qe_Role->RemoveBagItem(item.Code, item.Amount, 23, item.Variant);
      if (item.Code == 54102) ++SharkRecord().ResetPills;
      if (item.Code == 54106) ++SharkRecord().SharkPills;
    }
    Selected = -1;
    FillItems();
    return;
  }
  if (result >= 1 && result <= 6) GameNotice(kRefusals[result - 1], 0);
  ReleaseSelected();  // a refusal, or the attribute window closed without sending
}

void TBix_SharkMenu::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  const TSharkRecord& r = SharkRecord();
  SharkText(Left + 66, Top + 180, 0xFFFF, r.Name);
  if (PictureIndex >= 0) UiDrawPicture(PictureIndex, Left + 139, Top + 45, true);
  const int values[7] = {r.Strength, r.Speed, r.Stamina, r.Burst, r.Training, r.Fullness, r.Points};
  for (int i = 0; i < 7; ++i)
    SharkText(Left + 309, Top + 189 + 23 * i, 0xFFFF, std::string(kSharkLabels[i]) + std::to_string(values[i]));
}

void TBix_SharkMenu::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  Paint();
  UpdateChildren(manager);
  if (FeedStart != 0) {
    const uint32_t frame = (CurrentTimeMs - FeedStart) / kFeedFrameMs;
    if (frame >= kFeedFrames) {
      FeedStart = 0;
    } else {
      UiDrawPicture(UiPictures().IndexOfPicture("BixSF1"), Left + 92, Top + 75, false);
      UiDrawPicturePart(UiPictures().IndexOfPicture("BixSAni1"), Left + 97, Top + 80,
                        plat::Rect{static_cast<int>(340 * frame), 0, static_cast<int>(340 * frame + 340), 260}, true);
    }
  }
}

void OpenSharkMenu() {
  if (SharkRecord().Id == 0) return GameNotice("你没有鲨鱼了！", 0);
  if (!qe_SharkMenu) {
    qe_SharkMenu = new TBix_SharkMenu();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_SharkMenu);
  }
  qe_SharkMenu->Open();
}

namespace {

void Training(uint8_t sub, TMsgBody& in) {
  const uint16_t training = in.U16();
  const uint8_t b2 = in.U8(), b3 = in.U8();
  TSharkRecord& r = SharkRecord();
  const uint16_t old = r.Training;
  r.Training = training;
  if (training != old) GameNotice("训练度上升" + std::to_string(static_cast<uint16_t>(training - old)), 0);
  (sub == 15 ? r.TrainingsToday : r.PlaysToday) = b2;
  r.Points = b3;
}

}  // namespace

bool HandleSharkMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody in(rest);
  TSharkRecord& r = SharkRecord();
  switch (sub) {
    case 14:
      in.Need(TSharkRecord::kSize);
      r.Read(rest);
      return true;
    case 15:
    case 19: Training(sub, in); return true;
    case 16: {
      const uint8_t fullness = in.U8();
      r.Fullness = fullness;
      return true;
    }
    case 17:
    case 21:
      r.Clear();
      if (qe_SharkMenu) qe_SharkMenu->Close();
      return true;
    case 18: {
      const uint8_t fullness = in.U8();
      in.Need(8);
      r.Fullness = fullness;
      r.Value54 = ReadDoubleRaw(rest.substr(1, 8));
      return true;
    }
    case 20: r.Name = CutGbkText(rest, 16); return true;
    case 22: {
      uint8_t v[5];
      for (auto& b : v) b = in.U8();
      r.Strength = v[0];
      r.Speed = v[1];
      r.Stamina = v[2];
      r.Burst = v[3];
      r.Points = v[4];
      return true;
    }
    case 38:
    case 39:
    case 40:
      if (qe_SharkMenu && qe_SharkMenu->Visible) qe_SharkMenu->HandleItemResult(sub, rest);
      return true;
    case 50: {
      const int32_t value = in.I32();
      SharkStoredValue() = value;
      return true;
    }
    case 52: {
      const uint16_t a = in.U16(), b = in.U16(), c = in.U16();
      r.After = {a, b, c};
      return true;
    }
    case 53: {
      const uint16_t code = in.U16(), amount = in.U16();
      const uint8_t variant = in.U8();
      if (qe_Role) qe_Role->AddBagItem(code, static_cast<int16_t>(amount), 0, variant);
      return true;
    }
    default: return false;
  }
}

void FreeSharkWindows() {
  if (qe_SharkMenu) {
    if (qe_MenuHandler) {
      qe_MenuHandler->SetModal(false, qe_SharkMenu);
      qe_MenuHandler->RemoveWindow(qe_SharkMenu);
    }
    delete qe_SharkMenu;
    qe_SharkMenu = nullptr;
  }
  SharkRecord().Clear();
  SharkStoredValue() = 0;
}
