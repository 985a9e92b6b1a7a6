#include "features/companions/qe_horseform.h"

#include <algorithm>

#include "core/DGL_DirtyWord.h"
#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "foundation/qe_sprite.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_mount.h"
#include "world/qe_players.h"

Tqe_HorseNameForm* qe_HorseNameForm = nullptr;
Tqe_HorseForm* qe_HorseForm = nullptr;

namespace {

const char* const kHorseMenuItems[2] = {"更改马匹姓名", "丢弃马匹"};

void HorseWarn(uint8_t subCode, const char* what) {
  WriteWarningLog("kind 172 sub-code " + std::to_string(subCode) + ": " + what + ", message dropped");
}

void HorseText(int x, int y, uint16_t colour, int wrap, const std::string& text, int back = 0, bool transparent = true) {
  if (qe_Chinese) qe_Chinese->DrawText(x, y, 1, colour, back, wrap, 18, text, UiBackSurface(), transparent);
}

template <typename T>
T* HorsePlace(T* b, int x, int y, int w, int h, const char* picture, std::function<void()> click) {
  PlacePictured(b, x, y, w, h, picture);
  b->OnClick = std::move(click);
  return b;
}

Tqe_Man* HorseManOnMap(int32_t id) {
  if (!qe_Mans) return nullptr;
  const int32_t slot = qe_Mans->IndexOfId(id);
  return slot >= 0 ? qe_Mans->GetMan(slot) : nullptr;
}

Tqe_Man* HorseOwnMan() { return qe_Mans ? qe_Mans->MyRole : nullptr; }

void ShowOpen(Tqe_GrBasic* window, bool modal) {
  if (qe_MenuHandler) {
    qe_MenuHandler->SetWindowVisible(window, true);
    qe_MenuHandler->SetFocus(window);
    if (modal) qe_MenuHandler->SetModal(true, window);
  } else {
    window->SetVisible(true);
  }
}

// Mounts a figure on a horse of the kind (1..6) with the name, or takes its horse (kind 0).
void SetFigureHorse(Tqe_Man& man, uint8_t kind, const std::string& name) {
  if (kind == 0) return man.RemoveMount();
  man.SetMount(kind - 1);
  if (man.Horse) man.Horse->SetName(name);
}

void OwnHorseStamina(uint16_t s) {
  if (!qe_Role) return;
  qe_Role->mountWord1 = s;
  Tqe_Man* own = HorseOwnMan();
  Tqe_Horse* horse = own ? own->Horse : nullptr;
  if (horse) horse->Stamina = s;
  if (s != 0) {
    if (horse && static_cast<int32_t>(s) * 10 < horse->StaminaMax) GameNotice("马儿快饿死了", 0);
    return;
  }
  if (own) own->RemoveMount();
  GameNotice(qe_Role->mountShown == 5 ? "马儿回马厩" : "马儿死亡", 0);
}

// Sub-code 9: the own horse record (22 bytes).
void OwnHorseRecord(TMsgBody& in) {
  in.Need(TStableRecord::kSize);
  if (!qe_Role) return;
  Tqe_Role& r = *qe_Role;
  in.U8();
  const uint8_t kind = in.U8();
  r.mountName = in.ShortString(10);
  r.mountStamina = in.U32();
  r.mountWord1 = in.U16();
  r.mountWord2 = in.U16();
  r.mountAttack = in.U8();
  r.mountShown = kind <= 6 ? kind : 0;
  r.RefreshMountDisplay();
}

}  // namespace

bool AcceptableCompanionName(const std::string& name, size_t width) {
  if (name.empty() || name.size() > width) return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto b = static_cast<uint8_t>(name[i]);
    if (b < 0x80) {
      if (b < 0x21 || b == 0x7F) return false;
      continue;
    }
    if (b == 0x80 || b == 0xFF || i + 1 >= name.size()) return false;
    const auto t = static_cast<uint8_t>(name[++i]);
    if (t < 0x40 || t == 0x7F || t == 0xFF) return false;
  }
  return !(qe_DirtyWord && qe_DirtyWord->ContainsWord(name));
}

// ---- the horse menu

Tqe_HorseNameForm::Tqe_HorseNameForm() {
  SetBounds(290, 180, 238, 210);
  Picture = UiPictures().IndexOfPicture("add005");
  OkButton = HorsePlace(new Tqe_ModalButton(this), 50, 165, 48, 20, "yes001", [this] { Execute(); });
  CancelButton = HorsePlace(new Tqe_ModalButton(this), 135, 165, 48, 20, "yes002", nullptr);
  SetVisible(false);
}

void Tqe_HorseNameForm::Open() {
  ShowOpen(this, false);
  if (qe_MenuHandler) qe_MenuHandler->SetFocus(OkButton);
}

int Tqe_HorseNameForm::ItemAt(int x, int y) const {
  const int wx = x - Left, wy = y - Top;
  for (int i = 0; i < 2; ++i) {
    const int w = 16 * static_cast<int>(std::string(kHorseMenuItems[i]).size());
    if (wx >= 40 && wx < 40 + w && wy >= 45 + 20 * i && wy < 61 + 20 * i) return i;
  }
  return -1;
}

namespace {
// Asks for the horse's new name until it is acceptable (or the player cancels).
void AskHorseName() {
  if (!qe_TextInputForm) return;
  qe_TextInputForm->AskText("请输入新名字", [](bool ok, const std::string& name) {
    if (!ok) return;
    if (!AcceptableCompanionName(name, 14)) {
      GameNotice("名字不合适，请重新输入", 0);
      return AskHorseName();
    }
    if (qe_MsgSender) qe_MsgSender->SendKind9F01(name);
  });
}
}  // namespace

void Tqe_HorseNameForm::Execute() {
  if (Chosen == 0) return AskHorseName();
  if (qe_OKCancelForm)
    qe_OKCancelForm->Ask(0, "确定要丢弃马匹吗？", [](bool ok, int) {
      if (ok && qe_MsgSender) qe_MsgSender->SendKind9F05();
    });
}

void Tqe_HorseNameForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  HorseText(Left + 20, Top + 20, 0x0841, 320, "请选择项目");
  for (int i = 0; i < 2; ++i) {
    const std::string item = kHorseMenuItems[i];
    const int w = 16 * static_cast<int>(item.size());
    const bool hover = ItemAt(mouseX_, mouseY_) == i;
    const uint16_t colour = hover ? 0x001F : Chosen == i ? 0xF800 : 0x0841;
    HorseText(Left + 40, Top + 45 + 20 * i, colour, w, item, hover ? 0x07E0 : 0, !hover);
  }
}

void Tqe_HorseNameForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  mouseX_ = manager.MouseX;
  mouseY_ = manager.MouseY;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void Tqe_HorseNameForm::MouseDown(uint8_t, int x, int y) {
  const int px = qe_MenuHandler ? qe_MenuHandler->MouseX : x;
  const int py = qe_MenuHandler ? qe_MenuHandler->MouseY : y;
  if (const int i = ItemAt(px, py); i >= 0) Chosen = i;
}

void OpenHorseMenu() {
  if (!qe_HorseNameForm) {
    qe_HorseNameForm = new Tqe_HorseNameForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HorseNameForm);
  }
  qe_HorseNameForm->Open();
}

// ---- the stable

Tqe_HorseForm::Tqe_HorseForm() {
  SetBounds(120, 50, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  CollectButton = HorsePlace(new Tqe_ModalButton(this), 165, 350, 56, 30, "saf001", [this] { Collect(); });
  CloseButton = HorsePlace(new Tqe_ModalButton(this), 365, 350, 56, 30, "saf002", nullptr);
  PreviousButton = HorsePlace(new Tqe_Button(this), 30, 310, 25, 25, "map011", [this] { Previous(); });
  NextButton = HorsePlace(new Tqe_Button(this), 545, 310, 25, 25, "map012", [this] { Next(); });
  LastFrameTime = CurrentTimeMs;
  SetVisible(false);
}

void Tqe_HorseForm::Fill(const std::string& data) {
  RecordCount = 0;
  TMsgBody in(data);
  while (in.Remaining() >= TStableRecord::kSize && RecordCount < kRecords) {
    TStableRecord r;
    r.Slot = in.U8();
    r.Kind = in.U8();
    r.Name = CutGbkText(in.ShortString(14), 14);
    r.Stamina = in.U16();
    r.StaminaMax = in.U16();
    r.Tameness = in.U8();
    if (r.Kind < 1 || r.Kind > MountTable.size()) continue;
    Fees[static_cast<size_t>(RecordCount)] = static_cast<int32_t>(MountTable[r.Kind - 1u].Fee);
    Records[static_cast<size_t>(RecordCount++)] = r;
  }
  LastIndex = RecordCount - 1;
}

void Tqe_HorseForm::Open() {
  Current = 0;
  ShowOpen(this, false);
}

void Tqe_HorseForm::Collect() {
  if (Current < 0 || Current >= RecordCount) return;
  const int32_t fee = Fees[static_cast<size_t>(Current)];
  if (!qe_Role || fee < 0 || static_cast<int64_t>(fee) > static_cast<int64_t>(qe_Role->money)) {
    GameNotice("钱不够", 0);
    return;
  }
  if (qe_MsgSender) qe_MsgSender->SendKind9F06(Records[static_cast<size_t>(Current)].Slot);
}

void Tqe_HorseForm::Previous() {
  if (Current > FirstIndex) --Current;
}

void Tqe_HorseForm::Next() {
  if (Current < LastIndex) ++Current;
}

std::string Tqe_HorseForm::PageText() const { return std::to_string(Current + 1) + "/" + std::to_string(LastIndex + 1); }

int32_t Tqe_HorseForm::PreviewFigure() const {
  if (Current < 0 || Current >= RecordCount) return 0;
  const uint8_t kind = Records[static_cast<size_t>(Current)].Kind;
  int32_t figure = MountTable[kind - 1u].Figure;
  if (const Tqe_Man* own = HorseOwnMan()) {
    const uint8_t body = own->GetBodyKind();
    if ((body >= 6 && body <= 8) || (body >= 132 && body <= 134)) figure += 6;
  }
  return figure;
}

void Tqe_HorseForm::Paint() {
  UiDrawPicture(Picture, Left, Top, false);
  if (qe_Chinese) {
    const char* const title[4] = {"领", "取", "马", "匹"};
    for (int i = 0; i < 4; ++i)
      qe_Chinese->DrawTextLarge(Left + 136 + 100 * i, Top + 20, 1, 0xFFE0, 0, 24, 24, title[i], UiBackSurface(), true);
  }
  if (Current < 0 || Current >= RecordCount) return;
  const TStableRecord& r = Records[static_cast<size_t>(Current)];
  const std::string values[5] = {r.Name, std::to_string(r.Stamina), std::to_string(r.StaminaMax),
                                 std::to_string(Fees[static_cast<size_t>(Current)]), std::to_string(r.Tameness)};
  const char* const labels[5] = {"马匹姓名", "目前体力", "最大体力", "领取费用", "驯服度"};
  for (int i = 0; i < 5; ++i) {
    const int y = Top + 100 + 30 * i;
    HorseText(Left + 80, y, 0xFFE0, i == 4 ? 120 : 160, labels[i]);
    HorseText(Left + 160, y, 0xFFFF, 20 * static_cast<int>(std::max<size_t>(values[i].size(), 1)), values[i]);
  }
  const std::string page = PageText();
  HorseText(Left + 515 - 8 * static_cast<int>(page.size()), Top + 90, 0xFFFF, 8 * static_cast<int>(page.size()) + 8, page);
  if (CurrentTimeMs - LastFrameTime > 150) {
    if (++PreviewFrame > 6) PreviewFrame = 0;
    LastFrameTime = CurrentTimeMs;
  }
  if (mainrole)
    mainrole->DrawNpcFigureInRect(500, 320, this, PreviewFigure(), 1, 3, PreviewFrame, UiBackSurface(), plat::Rect{0, 0, 0, 0},
                                  0);
}

void Tqe_HorseForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void ShowStable(const std::string& records) {
  if (records.size() < TStableRecord::kSize) {
    GameNotice("没有马匹可领", 0);
    return;
  }
  if (!qe_HorseForm) {
    qe_HorseForm = new Tqe_HorseForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_HorseForm);
  }
  qe_HorseForm->Fill(records);
  if (qe_HorseForm->RecordCount == 0) return HorseWarn(8, "no stable record of a known mount kind");
  qe_HorseForm->Open();
}

bool HandleHorseMessage(const std::string& body) {
  if (body.empty()) return false;
  const auto sub = static_cast<uint8_t>(body[0]);
  if (sub < 2 || sub > 13) return false;
  TMsgBody in(body, 1);
  switch (sub) {
    case 2: {
      const int32_t id = in.I32();
      Tqe_Man* man = HorseManOnMap(id);
      if (man && man->Horse) man->Horse->SetName(CutGbkText(in.Rest(), 14));
      return true;
    }
    case 3: {
      const int32_t id = in.I32();
      const uint8_t action = in.U8();
      if (Tqe_Man* man = HorseManOnMap(id)) {
        if (action == 1) man->Mount();
        else if (action == 2) man->Dismount();
      }
      return true;
    }
    case 4: {
      const uint16_t s = in.U16();
      OwnHorseStamina(s);
      return true;
    }
    case 5: {
      const int32_t id = in.I32();
      if (Tqe_Man* man = HorseManOnMap(id)) {
        if (man->Riding) {
          man->SyncWalkClock();
          man->SetSpeed(20);
        }
        man->Dismount();
      }
      return true;
    }
    case 6: {
      const int32_t id = in.I32();
      const uint8_t kind = in.U8();
      if (kind > 6) return HorseWarn(sub, "unknown horse kind"), true;
      if (Tqe_Man* man = HorseManOnMap(id)) SetFigureHorse(*man, kind, CutGbkText(in.Rest(), 14));
      return true;
    }
    case 7:
      while (in.Remaining() >= 17) {
        const int32_t id = in.I32();
        const uint8_t run = in.U8();
        const uint8_t kind = in.U8();
        const std::string name = CutGbkText(in.ShortString(10), 10);
        Tqe_Man* man = HorseManOnMap(id);
        if (!man || kind > 6) continue;
        SetFigureHorse(*man, kind, name);
        if (run == 1) man->Mount();
        else if (run == 2) man->Dismount();
      }
      return true;
    case 8: ShowStable(in.Rest()); return true;
    case 9: OwnHorseRecord(in); return true;
    case 10: GameNotice("马厩中的马儿 " + CutGbkText(in.Rest(), 14) + " 老死", 0); return true;
    case 11: {
      const int32_t id = in.I32();
      const uint16_t fx = in.U16(), fy = in.U16(), tx = in.U16(), ty = in.U16();
      const int32_t inner = in.I32();
      if (Tqe_Man* man = HorseManOnMap(id)) {
        man->StartLeap(fx, fy, tx, ty);
        if (man == HorseOwnMan() && qe_Role) qe_Role->innerPower = inner;
      }
      return true;
    }
    case 12: {
      const uint8_t seconds = in.U8();
      GameNotice("马儿正在休息，需" + std::to_string(seconds) + "秒才能领", 0);
      return true;
    }
    case 13: {
      const uint8_t tameness = in.U8();
      if (qe_Role) qe_Role->mountAttack = tameness;
      return true;
    }
    default: return false;
  }
}

namespace {
template <typename T>
void DropHorseWindow(T*& form) {
  if (!form) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, form);
    qe_MenuHandler->RemoveWindow(form);
  }
  delete form;
  form = nullptr;
}
}  // namespace

void FreeHorseWindows() {
  DropHorseWindow(qe_HorseNameForm);
  DropHorseWindow(qe_HorseForm);
}
