#include "features/social/qe_alms.h"

#include <cstdint>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "foundation/qe_log.h"
#include "role/qe_role.h"
#include "ui/qe_uiservices.h"

namespace {

constexpr size_t kHeadSize = 5;  // result code and the two attributes
constexpr size_t kItemSize = 5;  // item code, amount, variant

std::string BeggedItemName(uint16_t code) {
  std::string name;
  UiItems().ItemNameOfCode(code, name);
  return name;
}

}  // namespace

void HandleAlmsMessage(const std::string& body) {
  if (body.empty()) {
    WriteWarningLog("alms: empty body; dropped");
    return;
  }
  const uint8_t code = static_cast<uint8_t>(body[0]);
  if (code == 5) {
    GameNotice("刚刚才化缘过", 0);
    return;
  }
  const size_t need = code == 1 ? kHeadSize + kItemSize : code == 3 ? kHeadSize + 6 : kHeadSize;
  TMsgBody r(body);
  r.Need(need);
  r.Skip(1);
  const uint16_t attribute22 = r.U16(), attribute26 = r.U16();
  if (qe_Role) {
    qe_Role->SetAttribute(22, attribute22);
    qe_Role->SetAttribute(26, attribute26);
  }
  switch (code) {
    case 1: {
      std::string names;
      bool first = true;
      while (r.Remaining() >= kItemSize) {
        const uint16_t item = r.U16();
        const int16_t amount = static_cast<int16_t>(r.U16());
        const uint8_t variant = r.U8();
        if (qe_Role) qe_Role->AddBagItem(item, amount, 0, variant);
        names += (first ? "" : "_") + BeggedItemName(item);
        first = false;
      }
      if (r.Remaining() > 0) WriteWarningLog("alms 1: a cut item entry dropped");
      GameNotice("乞讨成功，共获得：" + names, 0);
      return;
    }
    case 2:
      GameNotice("乞讨失败", 0);
      return;
    case 3: {
      const uint16_t silver = r.U16();
      const uint32_t money = r.U32();
      if (qe_Role) qe_Role->money = money;
      GameNotice("化缘成功，获得银两：" + std::to_string(silver), 0);
      return;
    }
    case 4:
      GameNotice("化缘失败", 0);
      return;
    default:
      return;
  }
}
