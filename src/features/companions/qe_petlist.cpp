#include "features/companions/qe_petlist.h"

#include <algorithm>
#include <string>

#include "core/qe_notice.h"
#include "features/companions/qe_companions.h"
#include "features/companions/qe_pet.h"
#include "features/companions/qe_petform.h"
#include "foundation/qe_sprite.h"
#include "map/qe_scenestate.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "role/qe_role.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_menu.h"
#include "ui/qe_smallwidgets.h"
#include "ui/qe_uiservices.h"

Tzu_PetListForm* qe_PetListForm = nullptr;

namespace {

void KeptText(int x, int y, uint16_t colour, const std::string& text, int wrap = 0) {
  if (!qe_Chinese) return;
  if (wrap == 0) wrap = 12 * static_cast<int>(std::max<size_t>(text.size(), 1));
  qe_Chinese->DrawText(x, y, 1, colour, 0, wrap, 12, text, UiBackSurface(), true);
}


int32_t KeptNow() { return qe_SceneState ? qe_SceneState->GameTime() : 0; }

const Tqe_PetSlot* KeptSlot(int slot) {
  if (!qe_Role || slot < 1 || slot > 5) return nullptr;
  return &qe_Role->pets[static_cast<size_t>(slot - 1)];
}

// Month or day with a blank before one digit.
std::string KeptTwoColumns(int v) { return (v < 10 ? " " : "") + std::to_string(v); }

}  // namespace

Tzu_PetListForm::Tzu_PetListForm() {
  SetBounds(100, 60, 599, 422);
  Picture = UiPictures().IndexOfPicture("alf001");
  PlacePictured(new Tqe_CloseButton(this), 552, 30, 16, 16, "cls002");
  PlaceButton(this, 165, 350, 56, 30, "saf001", [this] { Collect(); });
  PlaceButton(this, 365, 350, 56, 30, "saf002", [this] { CloseList(); });
  PlaceButton(this, 30, 310, 25, 25, "map011", [this] { Previous(); });
  PlaceButton(this, 545, 310, 25, 25, "map012", [this] { Next(); });
  SetVisible(false);
}

Tzu_PetListForm::~Tzu_PetListForm() {
  if (qe_PetListForm == this) qe_PetListForm = nullptr;
}

int32_t Tzu_PetListForm::KeepingDays(int32_t kept, int32_t now) {
  const auto split = [](int32_t t, int32_t& y, int32_t& m, int32_t& d) {
    const int64_t v = std::max<int64_t>(t, 0);
    y = static_cast<int32_t>(v / 34560);
    m = static_cast<int32_t>(v % 34560 / 2880 + 1);
    d = static_cast<int32_t>(v % 2880 / 96 + 1);
  };
  int32_t y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
  split(kept, y1, m1, d1);
  split(now, y2, m2, d2);
  if (d2 < d1) {
    d2 += 30;
    --m2;
  }
  if (m2 < m1) {
    m2 += 12;
    --y2;
  }
  if (y2 < y1) return -1;
  return (y2 - y1) * 360 + (m2 - m1) * 30 + (d2 - d1);
}

int32_t Tzu_PetListForm::KeepingFee(int32_t kept, int32_t now) {
  const int32_t days = KeepingDays(kept, now);
  return days < 0 ? -1 : days * 10;
}

int32_t Tzu_PetListForm::GainedValue(int32_t stored, int32_t days, int32_t cap) {
  if (stored >= cap) return stored;
  const int32_t gain = days < 0 ? -1 : std::min(days, cap);
  return std::min(stored + gain, cap);
}

void Tzu_PetListForm::Open() {
  Shown = 1;
  FigurePicture = 0;
  FrameInterval = 150;
  LastFrameTime = CurrentTimeMs;
  Frame = 0;
  Direction = 5;
  Present = 0;
  if (const Tqe_PetSlot* s = KeptSlot(1); s && s->inUse) FigurePicture = PetPictureOfKind(s->kind);
  for (int i = 1; i <= 5; ++i)
    if (const Tqe_PetSlot* s = KeptSlot(i); s && s->inUse) ++Present;
  ShowModalWindow(this);
}

void Tzu_PetListForm::Previous() {
  if (Shown <= 1) return;
  --Shown;
  if (const Tqe_PetSlot* s = KeptSlot(Shown)) FigurePicture = PetPictureOfKind(s->kind);
}

void Tzu_PetListForm::Next() {
  if (Shown >= Present || Shown >= 5) return;
  ++Shown;
  if (const Tqe_PetSlot* s = KeptSlot(Shown)) FigurePicture = PetPictureOfKind(s->kind);
}

void Tzu_PetListForm::Collect() {
  Fee = KeepingFee(PetNotes().KeepingDates[static_cast<size_t>(Shown - 1)], KeptNow());
  if (Fee < 0 || (qe_Role && qe_Role->money >= static_cast<uint32_t>(Fee))) {
    if (qe_MsgSender) qe_MsgSender->SendKind970B(Shown);
  } else {
    GameNotice("银两不足,无法领取Q宝", 0);
  }
  CloseList();
}

void Tzu_PetListForm::CloseList() {
  HidePetWindow(this);
}

void Tzu_PetListForm::Paint() { UiDrawPicture(Picture, Left, Top, false); }

void Tzu_PetListForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  const Tqe_PetSlot* s = KeptSlot(Shown);
  if (s)
    DrawPetWindowFigure(this, 3, FigurePicture, s->health, s->mood, Direction, Left + 370, Top + 240,
                        {FrameInterval, LastFrameTime, Frame});
  if (s && s->inUse) {
    const int32_t kept = PetNotes().KeepingDates[static_cast<size_t>(Shown - 1)];
    const int32_t days = KeepingDays(kept, KeptNow());
    Fee = KeepingFee(kept, KeptNow());
    if (qe_Chinese)
      qe_Chinese->DrawTextLarge(Left + 290 + (168 - 14 * static_cast<int>(s->name.size())) / 2, Top + 275, 1, 0x07FF, 0,
                                200, 24, s->name, UiBackSurface(), true);
    KeptText(Left + 206, Top + 44, 0xFD55, "请选择你要领取的Q宝", 228);
    KeptText(Left + 488, Top + 90, 0x07E0, std::to_string(Shown) + "/" + std::to_string(Present));
    const int32_t mood = GainedValue(s->moodPoints, days, 65);
    const char* moodText = mood < 25 ? "愤怒" : mood < 50 ? "伤心" : mood <= 75 ? "正常" : "高兴";
    const uint16_t moodColour = mood < 25 ? 0xF800 : mood < 50 ? 0xFFE0 : 0xFFFF;
    struct TRow {
      int top;
      const char* label;
      std::string value;
      uint16_t colour;
    };
    const TRow rows[] = {
        {95, "驯服度", std::to_string(GainedValue(s->tameness, days, 50)), 0xFFFF},
        {115, "成长值", std::to_string(s->growth), 0xFFFF},
        {135, "饱食度", std::to_string(s->satiety), 0xFFFF},
        {155, "疲劳值", std::to_string(s->fatigue), 0xFFFF},
        {175, "学习力", std::to_string(s->learning), 0xFFFF},
        {195, "力量", std::to_string(s->strength), 0xFFFF},
        {215, "体能", std::to_string(s->stamina), 0xFFFF},
        {235, "速度", std::to_string(s->speed), 0xFFFF},
        {255, "情绪", moodText, moodColour},
        {275, "状态", s->health == 1 ? "生病" : "正常", static_cast<uint16_t>(s->health == 1 ? 0xF800 : 0xFFFF)},
    };
    for (const TRow& r : rows) {
      KeptText(Left + 80, Top + r.top, 0xFFE0, r.label);
      KeptText(Left + 140, Top + r.top, r.colour, r.value);
    }
    KeptText(Left + 80, Top + 295, 0xFFE0, "成长点数");
    KeptText(Left + 160, Top + 295, 0xFFFF, std::to_string(s->growthPoints));
    const int64_t v = std::max<int32_t>(kept, 0);
    KeptText(Left + 280, Top + 95, 0xFFE0, "寄养时间");
    KeptText(Left + 360, Top + 95, 0xFFFF,
             KeptTwoColumns(static_cast<int>(v % 34560 / 2880 + 1)) + "月" + KeptTwoColumns(static_cast<int>(v % 2880 / 96 + 1)) + "日");
    KeptText(Left + 280, Top + 115, 0xFFE0, "领取金额");
    KeptText(Left + 360, Top + 115, 0xFFFF, std::to_string(Fee));
  }
  if (ScreenRect().Contains(manager.MouseX, manager.MouseY)) manager.SetHover(this);
  UpdateChildren(manager);
}

void OpenKeptPetList() {
  if (!qe_PetListForm) {
    qe_PetListForm = new Tzu_PetListForm();
    if (qe_MenuHandler) qe_MenuHandler->AddWindow(qe_PetListForm);
  }
  qe_PetListForm->Open();
}

void FreePetListWindow() {
  if (!qe_PetListForm) return;
  if (qe_MenuHandler) {
    qe_MenuHandler->SetModal(false, qe_PetListForm);
    qe_MenuHandler->RemoveWindow(qe_PetListForm);
  }
  delete qe_PetListForm;
  qe_PetListForm = nullptr;
}
