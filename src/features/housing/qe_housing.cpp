#include "features/housing/qe_housing.h"

#include "core/qe_dispatch.h"
#include "core/qe_msgbody.h"
#include "core/qe_session.h"
#include "features/housing/home_stall.h"
#include "features/housing/mef_home_att.h"
#include "features/housing/mef_home_board.h"
#include "features/housing/mef_home_cells.h"
#include "features/housing/mef_home_cabinet.h"
#include "features/housing/mef_home_ctrl.h"
#include "features/housing/mef_home_dialogs.h"
#include "features/housing/mef_home_menu.h"
#include "features/housing/mef_home_messages.h"
#include "features/housing/mef_home_trade.h"
#include "features/housing/hq_scene.h"
#include "features/housing/sov_homescene.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "role/qe_itemusehooks.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "stage/qe_scene_effects.h"
#include "ui/qe_windowregistry.h"
#include "windows/charwin/qe_choices.h"
#include "world/qe_mapctrl.h"

namespace {

constexpr uint8_t kHomeKind = 188, kHomeExtKind = 187;
constexpr int32_t kLeaveHouseEffect = 58, kGameBoardEffect = 209;
constexpr int kOverlayOrder = 10, kMapLoadedOrder = 15;

bool OnLotList(std::string_view rest) {
  TMsgBody in(rest);
  const int16_t area = in.I16();
  HomeHandle().SetLotList(area, rest.substr(in.Pos()));
  HandleHomePlotCells(rest);
  return true;
}

bool OnOneLot(std::string_view rest) {
  TMsgBody in(rest);
  in.Need(2 + kLotEntryBytes);
  const int16_t area = in.I16();
  HomeHandle().UpdateLot(area, rest.substr(in.Pos()));
  HandleHomePlotCellsUpdate(rest);
  return true;
}

bool OnOwnLots(std::string_view rest) {
  Tmef_homeHandle& h = HomeHandle();
  h.SetOwnLots(rest);
  h.MenuMode = 4;
  int houses = 0;
  for (const Rmef_EmptySpace& l : h.OwnLots) houses += l.LotNo != 0 && l.HouseKind != 0;
  const bool asked = h.OwnLotsMenuRequest != 0;
  h.OwnLotsMenuRequest = 0;
  if (!asked) return true;
  if (houses == 0) {
    HomeTaxVoucherFlag() = 0;
    HomeNotice("目前你没有任何房子 无法使用此指令");
    return true;
  }
  OpenHomeCommandMenu();
  return true;
}

bool OnDoor(std::string_view rest) {
  TMsgBody in(rest);
  in.Skip(2);
  const uint8_t state = in.U8();
  Tmef_homeHandle& h = HomeHandle();
  const int32_t map = qe_SceneCtrl ? qe_SceneCtrl->MapId : 0;
  const bool first = map % 2 != 0;
  if (h.CurrentListIndex < h.Lots.size()) {
    Rmef_EmptySpace& lot = h.Lots[h.CurrentListIndex];
    (first ? lot.FirstFloorDoor : lot.SecondFloorDoor) = state;
  }
  if (state == 1) HomeNotice(first ? "你已经把1楼房子的门打开" : "你已经把2楼房子的门打开");
  else if (state == 2) HomeNotice(first ? "你已经把1楼房子的门关闭" : "你已经把2楼房子的门关闭");
  h.FindLotOfMap(map);
  return true;
}

bool OnLoanPaid(std::string_view rest) {
  TMsgBody in(rest);
  in.Skip(2);
  const uint8_t result = in.U8(), left = in.U8();
  HomeHandle().LoanPeriodsLeft = left;
  switch (result) {
    case 0: HomeNotice("你的房税贷已成功缴纳贷款期数剩" + std::to_string(left) + "期"); break;
    case 1: HomeNotice("你不是屋主 交易失败"); break;
    case 2: HomeNotice("你的金钱不足, 缴税失败"); break;
    case 3: HomeNotice(" 无法提前付款 交易失败"); break;
    case 4: HomeNotice("已经付清"); break;
    default: HomeNotice(""); break;
  }
  return true;
}

// The map event that leaves a house: the own man goes out of its door onto the area map.
bool LeaveHouse(Tqe_SceneCtrl& scene, Tqe_SceneCtrl::TSceneEffect&) {
  if (qe_Role && qe_Role->GetPartyId() != 0) return true;
  Tmef_homeHandle& h = HomeHandle();
  const uint16_t map = static_cast<uint16_t>(scene.MapId);
  h.SetAreaOfMap(map);
  h.SetHouseExitOfMap(map);
  if (qe_MsgSender) qe_MsgSender->SendRaw(0x24, std::string{'\x05', '\x02'});
  if (qe_Session) qe_Session->RequestSceneChange(h.AreaId, h.DoorX, h.DoorY, h.ExitSide);
  return true;
}

void DrawHomeOverlays(Tqe_SceneCtrl& scene) {
  const int32_t k = scene.SceneKind;
  if (!qe_MapCtrl || !(k == 0 || k == 1 || k == 6 || k == 8)) return;
  Tmef_homeHandle& h = HomeHandle();
  const int32_t vx = qe_MapCtrl->OriginX, vy = qe_MapCtrl->OriginY;
  if (h.TownAreaFlag) {
    h.DrawSoldMarks(vx, vy);
    h.DrawSignboards(vx, vy);
  }
  if (h.DoorPlateFlag) h.DrawDoorPlate(vx, vy);
}

void OnMapLoaded(Tqe_SceneCtrl& scene) {
  Tmef_homeHandle& h = HomeHandle();
  h.TownAreaFlag = scene.TownArea ? 1 : 0;
  if (scene.TownArea) CloseHomeAttributes();
  if (scene.SceneKind == 8) h.FindLotOfMap(scene.MapId);
}

}  // namespace

bool HandleHomeMessage(const std::string& body) {
  if (body.empty()) return false;
  const uint8_t sub = static_cast<uint8_t>(body[0]);
  const std::string_view rest = std::string_view(body).substr(1);
  TMsgBody in(rest);
  switch (sub) {
    case 7:
      in.Skip(2);
      return OpenPermitList(in), true;
    case 11: return OpenRentOffer(in), true;
    case 35: return OpenBuyOffer(in), true;
    case 10: return OnDoor(rest);
    case 14: return OnLoanPaid(rest);
    case 16: return OnLotList(rest);
    case 31: return OnOwnLots(rest);
    case 34: return OnOneLot(rest);
    default: return false;
  }
}

bool HandleHomeExtMessage(const std::string& body) {
  if (body.empty() || static_cast<uint8_t>(body[0]) != 9) return false;
  TMsgBody in(body, 1);
  in.Need(2);  // the object and the flag
  // The names of a placed object's users: only for cabinets, book cases and the home stalls (kinds 1..24).
  const uint8_t object = in.U8();
  const auto& kindOf = Tmef_homeHandle::FurnitureKindHook;
  const int kind = kindOf && object >= 1 ? kindOf(static_cast<uint8_t>(object - 1)) : 0;
  if (kind >= 1 && kind <= 24) OpenPermitList(in);
  return true;
}

bool HomeHandlerClickAt(int32_t mapNo, int32_t x, int32_t y) { return HomeHandle().ClickAt(mapNo, x, y); }

bool IsHouseBuiltMap(int32_t mapNo) { return HomeHandle().IsHouseBuilt(mapNo); }

void SetDoorPlate(bool on, int32_t mapNo) {
  Tmef_homeHandle& h = HomeHandle();
  h.DoorPlateFlag = on ? 1 : 0;
  if (on) h.DoorPlateMap = static_cast<uint16_t>(mapNo);
}

std::string HouseLotNameOfMap(int32_t mapNo) {
  if (mapNo < 23000 || mapNo > 24999) return {};
  Tmef_homeHandle probe;
  probe.SetAreaOfMap(static_cast<uint16_t>(mapNo));
  return HomeLotAddress(probe.AreaId, probe.LotNo);
}

void RegisterHousingFeature() {
  ResetHomeHandle();
  RegisterHomeMessages();
  ChainSubcodeHandler(kHomeKind, "housing", HandleHomeMessage);
  ChainSubcodeHandler(kHomeKind, "housing-stalls", HandleHomeStallMessage);
  ChainSubcodeHandler(kHomeExtKind, "housing-furniture", HandleHomeExtMessage);
  ChainSubcodeHandler(kHomeExtKind, "housing-cabinets", HandleHomeCabinetMessage);
  RegisterEffectHandler(kLeaveHouseEffect, -1, LeaveHouse);
  // The map event's game board: the board opens and the event goes on at once.
  RegisterEffectHandler(kGameBoardEffect, -1, [](Tqe_SceneCtrl&, Tqe_SceneCtrl::TSceneEffect&) {
    OpenHomeGameBoard();
    return true;
  });
  RegisterScenePass(TSceneSlot::Overlays, kOverlayOrder, DrawHomeOverlays);
  RegisterScenePass(TSceneSlot::MapLoaded, kMapLoadedOrder, OnMapLoaded);
  RegisterHomeDecoration();
  RegisterHeadquarters();
  RegisterWindow(TCommandWindow::HomeAttributes, [](int) { OpenHomeAttributes(); }, [] { return qe_HomeAttForm != nullptr; });
}

namespace {
// Item use's window calls: the tax voucher's request flag is the house handler's; the others go on.
struct THomeOpenWindow {
  std::function<void(const std::string&, const std::vector<int>&)> previous;
  void operator()(const std::string& call, const std::vector<int>& args) const {
    if (call == "HomeHandler.RequestFlag") {
      HomeHandle().OwnLotsMenuRequest = args.empty() ? 1 : static_cast<uint8_t>(args[0]);
      return;
    }
    if (call == "Tmef_HighLevelSkill.StoreCount" && args.size() == 2) {
      LogisticsWithdraw(args[0], args[1]);
      return;
    }
    if (previous) previous(call, args);
  }
};
}  // namespace

void InstallHousingHooks() {
  ChoiceHooks().authorisedPerson = LogisticsAuthoriser;
  if (!ItemUseHooks().openWindow.target<THomeOpenWindow>())
    ItemUseHooks().openWindow = THomeOpenWindow{ItemUseHooks().openWindow};
}

void FreeHousingWindows() {
  FreeHomeAttributes();
  FreeHomeDialogs();
  FreeHomeStallWindows();
  FreeHomeTradeWindows();
  FreeHomeCabinets();
  FreeHomeGameBoard();
  FreeHomeDecoration();
  FreeHeadquarters();
  ResetHomeHandle();
}
