#include "features/sea/qe_seahq.h"

#include <algorithm>

#include "core/qe_msgbody.h"
#include "core/qe_notice.h"
#include "features/sea/MVB_FeedStBeast.h"
#include "features/sea/MVB_InquireDepot.h"
#include "features/sea/MVB_SeaZoneEdit.h"
#include "features/sea/Vor_SeaBoat.h"
#include "map/qe_ground.h"
#include "foundation/qe_log.h"
#include "platform/bytes.h"
#include "ui/qe_dialogs.h"

namespace {

TSeaHeadquarters g_headquarters;

void HqMessage(const std::string& text) {
  if (qe_MessageForm) qe_MessageForm->ShowText(text);
}

}  // namespace

TSeaHeadquarters& SeaHeadquarters() { return g_headquarters; }

void ResetSeaHeadquarters() { g_headquarters = {}; }

void LoadHeadquartersFacilities(std::string_view layout) {
  plat::ByteReader r(layout);
  const uint16_t count = r.U16();
  if (r.Failed() || !qe_BoatManager) return;
  TSeaHeadquarters& hq = g_headquarters;
  hq.Facilities.clear();
  hq.Facilities.reserve(std::min<size_t>(count, TSeaHeadquarters::kFacilityLimit));
  const TVor_Boat* own = qe_BoatManager->OwnBoat;
  for (uint16_t i = 0; i < count; ++i) {
    if (hq.Facilities.size() >= TSeaHeadquarters::kFacilityLimit) {
      WriteWarningLog("kind 194 layout: entries past 1,000 ignored");
      break;
    }
    const uint8_t kind = r.U8();
    const uint16_t x = r.U16(), y = r.U16();
    const int32_t hp = r.I32();
    if (r.Failed()) {
      WriteWarningLog("kind 194 layout: a facility record is cut short, the list ends there");
      break;
    }
    THqFacility& f = hq.Facilities.emplace_back();
    f.X = x;
    f.Y = y;
    f.HitPoints = hp;
    f.SetKind(kind);
    f.Number = static_cast<uint16_t>(hq.Facilities.size());
    if (f.Kind == 20) {
      f.SetupGateRegion(f.X == 5344 ? 1 : f.X == 4816 ? 2 : 0);
      // A listed gate closes its passage to the attacking side's boats.
      if (qe_DornDraw && f.Gate != 0) SetWaterGateSea(*qe_DornDraw, f.Gate, own && own->Camp > 1 ? 1 : 2);
    }
  }
  hq.Mark = Tmef_SeaZoneMark();
  hq.Loaded = true;
}

bool HandleHeadquarters(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody r(rest);
  TSeaHeadquarters& hq = g_headquarters;
  switch (sub) {
    case 1:
      hq.LayoutText = std::string(rest);
      LoadHeadquartersFacilities(rest);
      return true;
    case 2:
      hq.DepotData = std::string(rest);
      if (qe_InquireDepotForm) {
        qe_InquireDepotForm->ReadDevices(rest);
        qe_InquireDepotForm->Show();
      } else {
        EnsureSeaBuild().ReadDevices(rest);
      }
      return true;
    case 3: {
      const uint8_t result = r.U8();
      if (result == 2) {
        HqMessage(std::to_string(r.U16()) + "正在布置中!");
      } else if (result == 3) {
        HqMessage("布置总坛失败");
      } else if (result == 4) {
        HqMessage("布置总坛成功");
      } else if (result == 1) {
        StartSeaZoneEditing(hq.LayoutText);
      }
      return true;
    }
    case 4: {
      if (FeedStBeastStatus(rest)) return true;
      // Under 9 bytes changes nothing.
      const uint8_t level = r.U8();
      r.I32();
      const int32_t value = r.I32();
      hq.BeastLevel = level;
      hq.BeastValue = value;
      return true;
    }
    case 5: {
      GameNotice("此次贡献喂养值:" + std::to_string(r.I32()), 2);
      return true;
    }
    default: return false;
  }
}
