#include "world/qe_mapctrl.h"

#include <algorithm>

#include "foundation/qe_hover.h"
#include "core/qe_gameset.h"
#include "ui/qe_cursor.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"

Tqe_MapCtrl* qe_MapCtrl = nullptr;

namespace {

bool FreeCamera() { return qe_GameSet && qe_GameSet->Options[89] != 0; }

bool KeyLess(int32_t y1, int32_t x1, int32_t y2, int32_t x2) { return y1 < y2 || (y1 == y2 && x1 < x2); }

}  // namespace

void Tqe_MapCtrl::SetMapSize(int32_t width, int32_t height) {
  MapWidth = width;
  MapHeight = height;
}

void Tqe_MapCtrl::CenterViewOn(int32_t x, int32_t y) {
  FocusX = x;
  FocusY = y;
  if (MapWidth < kViewWidth) {
    MinOriginX = MaxOriginX = OriginX = -((kViewWidth - MapWidth) / 2);
  } else {
    MinOriginX = 0;
    MaxOriginX = MapWidth - kViewWidth;
    OriginX = x - 400 < 0 ? 0 : MapWidth < x + 400 ? MapWidth - kViewWidth : x - 400;
  }
  if (MapHeight < kViewHeight) {
    MinOriginY = MaxOriginY = OriginY = -((kViewHeight - MapHeight) / 2);
  } else {
    MinOriginY = 0;
    MaxOriginY = MapHeight - kViewHeight;
    OriginY = y - 300 < 0 ? 0 : MapHeight < y + 300 ? MapHeight - kViewHeight : y - 300;
  }
}

void Tqe_MapCtrl::PlaceOrigin(int32_t x, int32_t y) {
  OriginX = std::clamp(x, MinOriginX, std::max(MinOriginX, MaxOriginX));
  OriginY = std::clamp(y, MinOriginY, std::max(MinOriginY, MaxOriginY));
}

void Tqe_MapCtrl::SetViewFocus(int32_t x, int32_t y) {
  FocusX = x;
  FocusY = y;
}

void Tqe_MapCtrl::FollowView(int32_t x, int32_t y) {
  const int dir = qe_Mans ? qe_Mans->GetOwnWalkDirection() : -1;
  const int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : 400;
  const int my = qe_MenuHandler ? qe_MenuHandler->MouseY : 300;
  const bool free = FreeCamera();
  if (MapWidth > kViewWidth) {
    int32_t d = x - OriginX;
    if (d < 40) d = (dir == 5 || dir == 6 || dir == 7 || dir == -1) ? 40 : 100;
    else if (d > 760) d = (dir == 1 || dir == 2 || dir == 3 || dir == -1) ? 760 : 700;
    OriginX = free ? x - d : x - 400;
    if ((mx <= 5 || ScrollKey == 4) && d < 720) {
      if (free) OriginX -= 32;
    } else if ((mx >= 795 || ScrollKey == 2) && d > 80) {
      if (free) OriginX += 32;
    }
    OriginX = std::clamp(OriginX, MinOriginX, std::max(MinOriginX, MaxOriginX));
  }
  if (MapHeight > kViewHeight) {
    int32_t d = y - OriginY;
    if (d < 100) d = (dir == 0 || dir == 1 || dir == 2 || dir == 6 || dir == 7) ? 160 : 100;
    else if (d > 440) d = (dir >= 2 && dir <= 6) ? 380 : 440;
    OriginY = free ? y - d : y - 300;
    if ((my <= 5 || ScrollKey == 3) && d < 400) {
      if (free) OriginY -= 32;
    } else if ((my >= 595 || ScrollKey == 1) && d > 140) {
      if (free) OriginY += 32;
    }
    OriginY = std::clamp(OriginY, MinOriginY, std::max(MinOriginY, MaxOriginY));
  }
  FocusX = x;
  FocusY = y;
  AgeFireworks();
}

void Tqe_MapCtrl::AddToDrawList(const void* object, TDrawKind kind, int32_t x, int32_t y, int32_t index) {
  if (DrawCount >= kMaxDrawEntries) return;
  const TDrawEntry e{x, y, object, kind, index};
  int32_t place;
  if (DrawCount == 0) {
    place = 0;
  } else if (KeyLess(y, x, DrawList[0].Y, DrawList[0].X)) {
    place = 0;
  } else {
    const TDrawEntry& last = DrawList[static_cast<size_t>(DrawCount - 1)];
    if (KeyLess(last.Y, last.X, y, x)) {
      place = DrawCount;
    } else {
      int32_t lo = 0, hi = DrawCount - 1;
      while (lo < hi - 1) {
        const int32_t mid = (lo + hi) / 2;
        const TDrawEntry& m = DrawList[static_cast<size_t>(mid)];
        if (KeyLess(m.Y, m.X, y, x)) lo = mid;
        else hi = mid;
      }
      place = lo + 1;
    }
  }
  std::move_backward(DrawList.begin() + place, DrawList.begin() + DrawCount, DrawList.begin() + DrawCount + 1);
  DrawList[static_cast<size_t>(place)] = e;
  ++DrawCount;
}

void Tqe_MapCtrl::ForgetObject(const void* object) {
  if (!object) return;
  int32_t w = 0;
  for (int32_t i = 0; i < DrawCount; ++i)
    if (DrawList[static_cast<size_t>(i)].Object != object) DrawList[static_cast<size_t>(w++)] = DrawList[static_cast<size_t>(i)];
  DrawCount = w;
  if (HeldGroundItem == object) HeldGroundItem = nullptr;
  if (qe_HoverTarget == object) qe_HoverTarget = nullptr;
  if (qe_MenuHandler) {
    if (qe_MenuHandler->Hover == object) qe_MenuHandler->Hover = nullptr;
    if (qe_MenuHandler->PrevHover == object) qe_MenuHandler->PrevHover = nullptr;
  }
  if (qe_Cursor && qe_Cursor->CarriedObject == object) qe_Cursor->CarriedObject = nullptr;
}
