// The character windows' later lists driven by random input: every list filler of the shared list window with
// random list data, its bound row, right-click and hover handlers on random rows (also past the end), the
// direct row handlers, the questions they ask answered at random, on a random role state; the confession
// board's tables and their lists; the tip window's text and the server list's lines. Two targets run it: one
// from fresh windows for every input, one that carries the windows and their state from input to input.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "features/charwin_more/qe_campbattle.h"
#include "features/charwin_more/qe_charwin_more.h"
#include "features/charwin_more/qe_confession.h"
#include "features/charwin_more/qe_godchoices.h"
#include "features/charwin_more/qe_itemchoices.h"
#include "features/charwin_more/qe_lookforms.h"
#include "fuzz_dispatch.h"
#include "features/charwin_more/qe_moreactions.h"
#include "features/charwin_more/qe_otheractions.h"
#include "features/charwin_more/qe_rarechoices.h"
#include "features/charwin_more/qe_sceneservices.h"
#include "features/charwin_more/qe_tipform.h"
#include "features/charwin_more/qe_toolbox.h"
#include "features/charwin_more/qe_winops.h"
#include "platform/bytes.h"
#include "platform/surface.h"
#include "role/qe_role.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_uiservices.h"
#include "windows/charwin/qe_vorform.h"

namespace fuzzkit_charwin_more {

inline plat::ByteReader* gIn = nullptr;
inline bool gOwnHeadquarters = false, gGhostBoat = false, gSeaHeadquarters = false;

inline std::string Text(plat::ByteReader& in, size_t most = 60) {
  const size_t n = in.U8() % (most + 1);
  std::string s;
  for (size_t i = 0; i < n && in.Remaining() > 0; ++i) s += static_cast<char>(in.U8());
  return s;
}
// Longer data for the fillers and the board's tables: a 16-bit length.
inline std::string Data(plat::ByteReader& in) {
  const size_t n = in.U16() % 4096;
  std::string s;
  for (size_t i = 0; i < n && in.Remaining() > 0; ++i) s += static_cast<char>(in.U8());
  return s;
}

using THandler = void (*)(TVor_Form&, int);
inline void ChoiceList(TVor_Form&, int r) { FillCharwinChoiceForm(r & 1 ? 0 : r & 3, (r >> 2) % 50, Data(*gIn)); }
inline void Special(TVor_Form& w, int r) { FillSpecialChoiceList(w, r % 50, Data(*gIn)); }
inline void God(TVor_Form& w, int r) { FillGodChoiceList(w, 30 + (r & 7)); }
inline void GodItems(TVor_Form& w, int r) { (r & 1) ? OpenGodPietyList(w) : OpenGodLevelList(w); }
inline void Chosen(TVor_Form& w, int r) {
  if (w.OnChoose) w.OnChoose(r);
}
inline void RightChosen(TVor_Form& w, int r) {
  if (w.OnRightChoose) w.OnRightChoose(r);
}
inline void Hovered(TVor_Form& w, int r) {
  if (w.OnHover) w.OnHover(r);
}
inline void VirtualTab(TVor_Form& w, int r) { FillVirtualGoodsTab(w, r % 6); }
inline void Weapon(TVor_Form&, int r) { WeaponAttributeClick(r); }
inline void HqWar(TVor_Form& w, int r) {
  OpenHeadquartersWarList(w);
  HeadquartersWarSideChosen(w, r);
}
inline void SectMerge(TVor_Form& w, int r) {
  std::vector<TSectRow> sects(static_cast<size_t>(gIn->U8() % 6));
  for (TSectRow& s : sects) s = {Text(*gIn), static_cast<int32_t>(gIn->U32())};
  OpenSectMergeList(w, sects);
  SectMergeTargetChosen(w, r);
  SectMergeAnswered((r & 1) != 0);
}
inline void Removal(TVor_Form& w, int r) {
  std::vector<TRemovableItem> items(static_cast<size_t>(gIn->U8() % 6));
  for (TRemovableItem& i : items) i = {gIn->U16(), Text(*gIn), static_cast<int16_t>(gIn->U16())};
  OpenItemRemovalList(w, items);
  RemoveItemChosen(w, r);
}
inline void Services(TVor_Form& w, int r) {
  switch ((r & 0xFF) % 4) {
    case 0: OpenTianqinWeaponList(w); return TianqinWeaponClick(w, r >> 8);
    case 1: OpenChoosePillList(w); return ChoosePillClick(w, r >> 8);
    case 2: OpenConvertPillList(w); return ConvertPillClick(w, r >> 8);
    default: OpenTokenEffectList(w); return TokenEffectClick(w, r >> 8);
  }
}
inline void Queries(TVor_Form& w, int r) { (r & 1) ? PlayTimeQueryClick(w, r >> 1) : RoleDeletionClick(w, r >> 1); }
inline void Tools(TVor_Form& w, int r) { (r & 1) ? ToolOccupationChosen(w, r >> 1) : ToolChosen(w, r >> 1); }
inline void SeaHq(TVor_Form& w, int r) {
  OpenSeaHeadquartersMenu(w);
  SeaHeadquartersChosen(w, r);
}
inline void Logistics(TVor_Form& w, int r) {
  const std::string records = Data(*gIn);
  OpenLogisticsCentre(w, gIn->U8(), Text(*gIn), ReadLogisticsEntries(records));
  switch (r & 3) {
    case 0: return LogisticsTakeOne(w, r >> 2);
    case 1: return LogisticsTakeAmountChosen(w, r >> 2);
    case 2: return LogisticsTakeAmountEntered(w, r >> 2, {gIn->U16(), gIn->U16(), gIn->U8(), gIn->U16(), Text(*gIn)},
                                              (r & 4) != 0, static_cast<int16_t>(gIn->U16()));
    default: return LogisticsEntryHover(w, r >> 2);
  }
}
inline void Tooltips(TVor_Form& w, int r) { (r & 1) ? CraftEquipmentHover(w, r >> 1) : ShowEntryItemInfo(w, r >> 1); }
inline void BallCards(TVor_Form&, int r) {
  AskBallCardExchange(static_cast<int32_t>(gIn->U32()), Text(*gIn));
  BallCardExchangeAnswered((r & 1) != 0, r >> 1);
}
inline void Deaths(TVor_Form& w, int r) {
  OpenDeathNoticeMenu(w);
  DeathNoticeClick(w, r);
}
inline void EquipChoice(TVor_Form& w, int r) { EquipChoiceClick(w, 37159 + (r & 3), r >> 2); }
inline void Lights(TVor_Form& w, int r) {
  LightEffectNames()[static_cast<int32_t>(gIn->U32())] = Text(*gIn, 20);
  OpenLightList(w);
  if (r & 1) DeleteLightAnswer(w, (r & 2) != 0, r >> 2);
  else DeleteLightClick(w, r >> 1);
  (void)LightRemainingText(static_cast<int64_t>(gIn->U32()) * (r & 0x7F));
}
inline void Camp(TVor_Form&, int r) {
  (void)CampBattleId(r & 3, static_cast<int32_t>(gIn->U32()), (r >> 2) & 1);
  StartCampBattle(r & 3, static_cast<int32_t>(gIn->U32()), r, r >> 3, (r >> 8) & 7);
}
inline void Looks(TVor_Form&, int r) {
  if (r & 1) {
    OpenChildLookWindow(gIn->U8(), gIn->U8());
    TSov_FaceOffForm& f = *qe_ChildLookForm;
    (r & 2) ? f.NextHead() : f.PreviousBody();
    (r & 4) ? f.Confirm() : f.Cancel();
  } else {
    OpenStallStyleWindow(gIn->U8(), gIn->U8());
    TSov_FaceOffForm2& f = *qe_StallStyleForm;
    (r & 2) ? f.NextCarpet() : f.PrevStyle();
    (r & 4) ? f.Confirm() : f.Cancel();
  }
}
// The confession board: the menu, the server's tables (whole records or random bytes), the ranking's
// details and the cheering rows.
inline void Board(TVor_Form& w, int r) {
  std::string body{63, static_cast<char>(1 + (r & 1))};
  const size_t records = gIn->U8() % 4, size = (r & 1) ? TConfessionBoard::kEntrySize : TConfessionBoard::kRecordSize;
  for (size_t i = 0; i < records * size && gIn->Remaining() > 0; ++i) body += static_cast<char>(gIn->U8());
  if (r & 2) body = Data(*gIn);
  OpenConfessionMenu(w);
  fuzzkit::AsDispatched([&] { HandleConfessionMessage(body); });
  ConfessionMenuClick(w, (r >> 2) & 7);
  (r & 0x20) ? ShowConfessionDetails(w, r >> 6) : CheerClick(w, r >> 6);
}
inline void Cut(TVor_Form&, int r) {
  (void)CutConfessionText(Data(*gIn));
  (void)ConfessionLine(Text(*gIn), Text(*gIn), r);
}
// The tip window's text, painted.
inline void Tip(TVor_Form&, int) {
  ShowTipText(Text(*gIn, 255));
  if (TipForm) TipForm->Paint();
}
inline void Servers(TVor_Form&, int) {
  std::vector<std::string> lines(gIn->U8());
  for (std::string& l : lines) l = Text(*gIn);
  for (const TServerEntry& e : ParseServerList(lines)) (void)e;
  MigrationTarget() = Text(*gIn);
  (void)IsLightFootRefusedMap(static_cast<int16_t>(gIn->U16()));
}
inline void MapOps(TVor_Form&, int r) {
  int x = 0, y = 0;
  (void)MapMarkOffset(static_cast<int16_t>(gIn->U16()), r, r >> 4, x, y);
  (void)ConsultsSmallMapPages(r & 3, static_cast<int16_t>(gIn->U16()));
}

constexpr THandler kHandlers[] = {
    ChoiceList, Special, God,      GodItems,  Chosen,   RightChosen, Hovered, Chosen,      Hovered,  VirtualTab,
    Weapon,     HqWar,   SectMerge, Removal,  Services, Queries,     Tools,   SeaHq,       Logistics, Tooltips,
    BallCards,  Deaths,  EquipChoice, Lights, Camp,     Looks,       Board,   Cut,         Tip,      Servers,
    MapOps,
};


// The windows, dialogs and role the lists act on.
struct TListState {
  Tqe_Role role{7};
  TVor_Form list;
  Tqe_OKCancelForm ask;
  TVor_OKCancelForm timedAsk;
  Tqe_TextInputForm input;
};

// Runs one input on the state; `fresh` also drops the lists' own tables after it (the confession board, the
// tip, the light names), so that the next input starts from nothing.
inline void RunLists(const uint8_t* data, size_t size, TListState& s, bool fresh) {
  Tqe_Role& role = s.role;
  TVor_Form& list = s.list;
  Tqe_OKCancelForm& ask = s.ask;
  TVor_OKCancelForm& timedAsk = s.timedAsk;
  Tqe_TextInputForm& input = s.input;
  static plat::Surface back{800, 600};
  qe_Role = &role;
  Vor_Form = &list;
  qe_OKCancelForm = &ask;
  qe_VorOKCancelForm = &timedAsk;
  qe_TextInputForm = &input;
  SetUiBackSurface(&back);
  OwnOrganisationHoldsHeadquarters = [] { return gOwnHeadquarters; };
  OwnBoatIsGhostBoat = [] { return gGhostBoat; };
  OwnOrganisationHoldsSeaHeadquarters = [] { return gSeaHeadquarters; };
  plat::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  gIn = &in;
  if (fresh) list.Reset();
  list.Context = static_cast<int32_t>(in.U32());
  list.Context3 = static_cast<int32_t>(in.U32());
  const uint8_t flags = in.U8();
  gOwnHeadquarters = flags & 1;
  gGhostBoat = flags & 2;
  gSeaHeadquarters = flags & 4;
  role.sex = in.U8() % 3;
  role.money = in.U32();
  role.MapId = in.U16();
  SpecialChoiceRole().Value38 = static_cast<int32_t>(in.U32());
  SpecialChoiceRole().VeinsOpened = (flags & 8) != 0;
  SpecialChoiceRole().ThirdRebirthDone = (flags & 16) != 0;
  while (!in.Failed() && in.Remaining() > 0) {
    const THandler h = kHandlers[in.U8() % std::size(kHandlers)];
    h(list, static_cast<int16_t>(in.U16()));
    if (ask.Waiting()) (in.U8() & 1) ? ask.Confirm() : ask.Cancel();
    if (timedAsk.IntHandler && (in.U8() & 1)) (in.U8() & 1) ? timedAsk.Confirm() : timedAsk.Cancel();
    if (input.NumberHandler && (in.U8() & 1)) {
      auto handler = input.NumberHandler;
      handler(in.U8() & 1, static_cast<int16_t>(in.U16()));
    }
    if (input.TextHandler && (in.U8() & 1)) {
      auto handler = input.TextHandler;
      handler(in.U8() & 1, Text(in));
    }
    if (input.TaggedNumberHandler && (in.U8() & 1)) {
      auto handler = input.TaggedNumberHandler;
      handler(in.U8() & 1, static_cast<int16_t>(in.U16()), input.HandlerTag);
    }
  }
  gIn = nullptr;
  if (!fresh) return;
  ShowTipText("");
  FreeConfessionWindows();
  FreeLookWindows();
  ConfessionBoard() = {};
  LightEffectNames().clear();
  SetUiBackSurface(nullptr);
  qe_TextInputForm = nullptr;
  qe_VorOKCancelForm = nullptr;
  qe_OKCancelForm = nullptr;
  Vor_Form = nullptr;
  qe_Role = nullptr;
}

}  // namespace fuzzkit_charwin_more
