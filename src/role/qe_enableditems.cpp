#include "role/qe_enableditems.h"

#include "core/qe_notice.h"

bool RefuseIfItemEnabled(uint16_t itemCode, uint16_t amount, uint8_t variant) {
  int32_t state = 0;
  switch (itemCode) {
    case 11178: case 12179: case 13103: case 14093: case 15117: case 18118: case 23053: case 24045: case 24086:
      state = (amount & 3) * 256 + variant;
      break;
    case 26098: case 26099: state = amount; break;
    default: return false;
  }
  if (state == 1000) return false;
  GameNotice("该物品已启用，无法执行此动作", 0);
  return true;
}
