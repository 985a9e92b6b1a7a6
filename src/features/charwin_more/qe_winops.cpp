#include "features/charwin_more/qe_winops.h"

#include "windows/hud/qe_hud.h"

bool MapMarkOffset(int mapNo, int x, int y, int& pointX, int& pointY) {
  pointX = pointY = 0;
  if (mapNo == 1368 || mapNo == 1640 || (mapNo >= 15935 && mapNo <= 15950)) {
    pointX = 215 - x;
    pointY = 86 - y;
    return true;
  }
  if (mapNo >= 16081 && mapNo <= 16100) {
    pointX = -250 - x;
    pointY = 110 - y;
    return true;
  }
  return false;
}

bool ConsultsSmallMapPages(int sceneKind, int mapNo) { return TDorn_MapForm::ConsultsSmallMapPages(sceneKind, mapNo); }
