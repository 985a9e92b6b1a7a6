#include "ui/qe_cursor.h"

#include <algorithm>
#include <cmath>

#include "foundation/qe_itempic.h"
#include "foundation/qe_log.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "ui/qe_button.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "platform/surface_changes.h"

Tqe_ScreenCursors qe_ScreenCursors;
Tqe_Cursor* qe_Cursor = nullptr;

const std::array<const char*, 6> kPracticeStageTexts = {
    "收敛心神，研读秘笈...", "凝神静气，依法施为...", "大道无形，一气流行...",
    "心息相依，随心使力...", "周而复始，万法自然...", "元神归一，大功告成...",
};

namespace {

void Notice(const std::string& text, int colour = 0) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, colour);
}

std::string CursorName(const char* nnmm, const char* ext) {
  return std::string("cursor\\cur") + nnmm + ext;
}

bool IsItemNpcUnderMouse(const void*& object) {
  if (!qe_MenuHandler || qe_MenuHandler->HoverIsWidget || !qe_MenuHandler->Hover) return false;
  object = qe_MenuHandler->Hover;
  return InputHooks().HoverKind(object) == THoverKind::ItemNpc;
}

// Clicks the item NPC under the mouse; false when there is none.
bool ClickItemNpc(int button, int x, int y) {
  const void* object = nullptr;
  if (!IsItemNpcUnderMouse(object)) return false;
  InputHooks().WorldAction(object, THoverKind::ItemNpc, TWorldAction::Click, button, x, y);
  return true;
}

std::string Word(int v) {
  std::string s(2, '\0');
  s[0] = static_cast<char>(v & 0xFF);
  s[1] = static_cast<char>((v >> 8) & 0xFF);
  return s;
}

// The system arrow, drawn for kind 0 and for kinds without a file: 'X' black outline, 'o' white.
constexpr std::array<const char*, 19> kArrow = {
    "X",           "XX",          "XoX",         "XooX",        "XoooX",       "XooooX",     "XoooooX",
    "XooooooX",    "XoooooooX",   "XooooooooX",  "XoooooXXXXX", "XooXooX",     "XoX XooX",   "XX  XooX",
    "X    XooX",   "     XooX",   "      XooX",  "      XooX",  "       XX",
};

void DrawArrow(plat::SurfaceView dst, int x, int y) {
  if (!dst.Valid()) return;
  for (size_t row = 0; row < kArrow.size(); ++row) {
    int dy = y + static_cast<int>(row);
    if (dy < dst.clip.top || dy >= dst.clip.bottom) continue;
    for (int col = 0; kArrow[row][col]; ++col) {
      int dx = x + col;
      char c = kArrow[row][col];
      if (c == ' ' || dx < dst.clip.left || dx >= dst.clip.right) continue;
      *dst.At(dx, dy) = c == 'X' ? 0x0000 : 0xFFFF;
    }
  }
  plat::NoteDrawn(dst, plat::Intersect(plat::MakeRect(x, y, 12, static_cast<int>(kArrow.size())), dst.clip));
}

struct CodeRange {
  int lo, hi;
};
bool InRanges(int code, std::initializer_list<CodeRange> ranges) {
  for (const CodeRange& r : ranges) {
    if (code >= r.lo && code <= r.hi) return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Screen cursors

bool Tqe_ScreenCursors::LoadFile(int kind, const std::string& name) {
  auto path = plat::ResolveExisting(UiProgramFolder(), name);
  std::string data;
  if (!path || !plat::ReadWholeFile(*path, data)) {
    WriteWarningLog("cursor file missing: " + name);
    return false;
  }
  auto image = ParseCursorFile(std::span(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
  if (!image) {
    WriteWarningLog("cursor file refused: " + name);
    return false;
  }
  images_[kind] = std::move(*image);
  return true;
}

const TCursorImage* Tqe_ScreenCursors::Get(int kind) const {
  auto it = images_.find(kind);
  return it == images_.end() ? nullptr : &it->second;
}

void Tqe_ScreenCursors::Select(int kind, uint32_t now) {
  selected_ = kind;
  selectedAt_ = now;
}

void Tqe_ScreenCursors::Clear() {
  images_.clear();
  selected_ = 0;
  selectedAt_ = 0;
}

void Tqe_ScreenCursors::Draw(plat::SurfaceView dst, int x, int y, uint32_t now) const {
  const TCursorImage* image = selected_ != 0 ? Get(selected_) : nullptr;
  const TCursorFrame* frame = image ? image->FrameAt(now - selectedAt_) : nullptr;
  if (frame) {
    DrawCursorFrame(dst, *frame, x, y);
  } else {
    DrawArrow(dst, x, y);
  }
}

// ---------------------------------------------------------------------------------------------------------
// Loading

void Tqe_Cursor::LoadCursors() {
  static const char* kStandard[12] = {"18_02", "38_02", "22_02", "19_02", "21_02", "24_02",
                                      "25_02", "26_02", "41_01", "38_01", "40_02", "47_01"};
  for (int i = 0; i < 12; ++i) {
    qe_ScreenCursors.LoadFile(i + 1, CursorName(kStandard[i], i + 1 == 10 ? ".cur" : ".ani"));
  }
  qe_ScreenCursors.LoadFile(31, "cursor\\cur49_01.ani");
  qe_ScreenCursors.LoadFile(105, "cursor\\cur18_02.ani");
}

void Tqe_Cursor::LoadToolCursors(int tool) {
  struct Set {
    const char *k20, *k21, *k22;
  };
  const Set* set = nullptr;
  static const Set kGather{"45_01.ani", "44_01.ani", "44_01.ani"};
  static const Set kAxe{"42_02.ani", "42_01.ani", "43_01.ani"};
  static const Set kHoe{"14_04.ani", "14_03.ani", "14_02.ani"};
  static const Set kPick{"08_02.cur", "08_04.ani", "08_03.ani"};
  static const Set kRod{"01_02.cur", "01_04.ani", "01_03.ani"};
  static const Set kKnife{"12_01.cur", "12_04.ani", "12_02.ani"};
  if (tool >= 37007 && tool <= 37011) {
    qe_ScreenCursors.LoadFile(44, "cursor\\cur46_01.ani");
    return;
  }
  if (InRanges(tool, {{16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
                      {44231, 44231}, {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663},
                      {59667, 59696}})) {
    set = &kGather;
  } else if (InRanges(tool, {{45001, 45001}, {45018, 45018}, {45033, 45033}, {45037, 45037}})) {
    set = &kAxe;
  } else if (InRanges(tool, {{45002, 45002}, {45405, 45405}, {45425, 45425}})) {
    set = &kHoe;
  } else if (InRanges(tool, {{45007, 45007}, {45021, 45021}, {45034, 45034}, {45038, 45038}, {45401, 45401},
                             {45421, 45421}})) {
    set = &kPick;
  } else if (InRanges(tool, {{45010, 45010}, {45023, 45023}, {45035, 45035}, {45039, 45039}, {45403, 45403},
                             {45423, 45423}})) {
    set = &kRod;
  } else if (InRanges(tool, {{45014, 45014}, {45026, 45026}, {45036, 45036}, {45040, 45040}, {45214, 45214},
                             {45269, 45269}, {45321, 45321}, {45408, 45408}, {45428, 45428}})) {
    set = &kKnife;
  }
  if (!set) return;
  qe_ScreenCursors.LoadFile(20, std::string("cursor\\cur") + set->k20);
  qe_ScreenCursors.LoadFile(21, std::string("cursor\\cur") + set->k21);
  qe_ScreenCursors.LoadFile(22, std::string("cursor\\cur") + set->k22);
}

void Tqe_Cursor::LoadWeaponCursors(int tool) {
  const char* base = nullptr;
  if (tool == 45003 || tool == 45019) base = "15";
  else if (tool == 45004) base = "16";
  else if (tool == 45009 || tool == 45022) base = "04";
  else if (tool == 45012) base = "02";
  else if (tool == 45013 || tool == 45025) base = "10";
  if (!base) return;
  qe_ScreenCursors.LoadFile(23, std::string("cursor\\cur") + base + "_01.cur");
  qe_ScreenCursors.LoadFile(24, std::string("cursor\\cur") + base + "_02.ani");
}

void Tqe_Cursor::LoadNpcCursor(int npc) {
  const char* name = nullptr;
  if (npc == 41003 || npc == 41006 || npc == 41027) name = "04_02.ani";
  else if (npc == 41008) name = "06_02.cur";
  else if (npc == 42001 || npc == 42116) name = "03_02.ani";
  else if (npc == 42003 || npc == 42115) name = "09_02.ani";
  if (name) qe_ScreenCursors.LoadFile(25, std::string("cursor\\cur") + name);
}

void Tqe_Cursor::LoadSkillCursor(int index) {
  static const char* kSkill[11] = {"29_02", "28_02", "30_02", "31_02", "32_02", "33_02",
                                   "34_02", "35_02", "36_02", "37_02", "39_02"};
  if (index < 0 || index > 10) return;
  qe_ScreenCursors.LoadFile(15, CursorName(kSkill[index], ".ani"));
}

// ---------------------------------------------------------------------------------------------------------
// State

Tqe_Cursor::Tqe_Cursor() {
  Kind15Duration = 5000;
  LoadCursors();
  TimedValue = 0;
  TimedActive = 0;
}

void Tqe_Cursor::ApplyScreenCursor(int kind) { qe_ScreenCursors.Select(kind, qe_CurrentTime); }

void Tqe_Cursor::SetKind(int kind) {
  if (Locked || kind == Kind) return;
  Kind = kind;
  KindFromHover = false;
  LoadCursorsOfTool(kind);
  ApplyScreenCursor(CursorMode == 2 ? 0 : kind);
}

void Tqe_Cursor::LoadCursorsOfTool(int kind) {
  const bool toolKind = kind >= 20 && kind <= 22, actionKind = kind == 23 || kind == 24;
  if (!toolKind && !actionKind) return;
  const int tool = toolKind ? InputHooks().ToolInHand() : InputHooks().SecondTool();
  int& loaded = toolKind ? loadedTool_ : loadedSecondTool_;
  if (tool == loaded) return;
  loaded = tool;
  if (toolKind) LoadToolCursors(tool);
  else LoadWeaponCursors(tool);
}

void Tqe_Cursor::SetTargetMode(bool on) {
  if ((TargetMode != 0) == on) return;
  TargetMode = on ? 1 : 0;
  if (!on) SetKind(0);
}

void Tqe_Cursor::SetClickCallback(TClickHandler handler) {
  ClickHandler = std::move(handler);
  Armed = 1;
  ShortcutSlot = 255;
}

void Tqe_Cursor::LoadAndUse(int mode, int kind, const std::string& path) {
  qe_ScreenCursors.LoadFile(kind, path);
  SetKind(kind);
  SetTargetMode(true);
  if (mode == 2) {
    InputHooks().SetTimedActionStart(qe_CurrentTime);
    InputHooks().SetTimedActionFlag(true);
  }
}

void Tqe_Cursor::RefuseUse(int kind) {
  if (kind == 1) {
    if (Kind != 47 && Kind != 65 && Kind != 67) return;
    Notice("黄金PK时间不能使用");
  } else if (kind == 2) {
    Notice("条件不符，使用失败");
  } else {
    return;
  }
  if (CursorMode == 2) return;  // the fixed use phase keeps its target mode and timer
  SetTargetMode(false);
  InputHooks().SetTimedActionFlag(false);
}

void Tqe_Cursor::StartTimedAction(uint32_t durationMs, TTimedHandler handler) {
  if (durationMs == 0) return;
  TimedActive = 1;
  SetTargetMode(true);
  TimedHandler = std::move(handler);
  TimedValue = static_cast<int32_t>(durationMs);
  TimedStart = qe_CurrentTime;
  SetKind(103);
  Tqe_InputHooks& h = InputHooks();
  if (h.ControlPanelShown() && h.ControlPanelChatEditor() && qe_MenuHandler) {
    qe_MenuHandler->SetFocus(h.ControlPanelChatEditor());
  }
}

void Tqe_Cursor::Cancel() {
  if (Locked) return;
  Tqe_InputHooks& h = InputHooks();
  if (Dragging) {
    int mx = qe_MenuHandler ? qe_MenuHandler->MouseX : 0;
    int my = qe_MenuHandler ? qe_MenuHandler->MouseY : 0;
    if (CarriedObject) {
      THoverKind kind = h.HoverKind(CarriedObject);
      if (kind == THoverKind::GroundItem || kind == THoverKind::Body) {
        h.WorldAction(CarriedObject, kind, TWorldAction::Drop, 0, mx, my);
      }
    }
    Tqe_GrBasic* dragged = qe_MenuHandler ? qe_MenuHandler->Dragged : nullptr;
    if (dragged) {
      uint32_t roles = h.WidgetRoles(dragged);
      if (dynamic_cast<Tqe_Image*>(dragged) || (roles & kRoleImage)) {
        dragged->MouseUp(0, mx, my);
      } else if (dynamic_cast<Tqe_TabButton*>(dragged) || (roles & kRoleTagOrCommandButton)) {
        dragged->RightMouseUp(0, mx, my);
      }
    }
  }
  LastKind = 0;
  SetKind(0);
  Armed = 0;
  SetTargetMode(false);
  Dragging = 0;
  DragIconShown = 0;
  ClickHandler = nullptr;
  CarriedObject = nullptr;
}

void Tqe_Cursor::Update() {
  Tqe_InputHooks& h = InputHooks();
  const uint32_t now = qe_CurrentTime;
  // 1. the timed action
  if (TimedActive && (TimedValue < 0 || static_cast<uint32_t>(TimedValue) < now - TimedStart)) {
    TTimedHandler handler = TimedHandler;
    if (handler) handler(now - TimedStart);
    TimedActive = 0;
    SetTargetMode(false);
  }
  // 2. target mode
  if (TargetMode) return;
  // 3. the work target cursors (a widget's tag of the same number is no work target: it follows the hover)
  if ((Kind == 23 || Kind == 24) && !KindFromHover) {
    bool state = h.HasWorkTargetState();
    if (Kind == 23 && state) SetKind(24);
    else if (Kind == 24 && !state) SetKind(23);
    return;
  }
  // 4. kind 15 disarms itself
  if (Kind == 15 && now - TimedStart > Kind15Duration) Armed = 0;
  // 5. (the login's wait, 11, is kept too before the game stage, until the login reply clears it: falling back
  // to the arrow at once would hide the wait while the login goes out; in the game, where the sea and a fight's
  // start set it in passing and nothing clears it, it follows the hover as any other kind)
  const bool loginWait = Kind == 11 && h.Stage() != 3;
  if (Armed || Dragging || ((loginWait || Kind == 22 || Kind == 63) && !KindFromHover)) return;
  // 6. the hover cursor
  if (!qe_MenuHandler) return;
  if (Tqe_GrBasic* w = qe_MenuHandler->HoverWidget()) {
    int tag = w->GetTag();
    if (tag != Kind) {
      SetKind(tag);
      KindFromHover = Kind == tag;
    }
  } else if (qe_MenuHandler->Hover) {
    const void* object = qe_MenuHandler->Hover;
    if (h.HoverKind(object) == THoverKind::Npc && Kind == 0) {
      int code = h.NpcCode(object);
      if (code == 41003 || code == 41006 || code == 41027 || (code >= 42001 && code <= 42003) || code == 42115 ||
          code == 42116) {
        LoadNpcCursor(code);
        SetKind(25);
      }
    }
  } else if (Kind != 0 && Kind != 4) {
    SetKind(0);
  }
}

void Tqe_Cursor::DrawDragIcon() {
  if (!Dragging || !DragIconShown || !qe_MenuHandler || !qe_DXSurItemDB) return;
  // The item icon store's drag surface holds the icon put there when the drag began.
  qe_DXSurItemDB->DrawDragIcon(qe_MenuHandler->MouseX - 18, qe_MenuHandler->MouseY - 18);
}

bool Tqe_Cursor::IsInCannonSafeZone(int map, int x, int y) {
  struct Zone {
    int map;
    plat::Rect r;
  };
  static const Zone kZones[] = {
      {9804, {1200, 4704, 1487, 5072}},   {9801, {10320, 1776, 10512, 2016}},
      {9813, {9936, 720, 10176, 912}},    {9812, {10944, 8736, 11088, 9120}},
      {9823, {11616, 4752, 11808, 5040}},
  };
  for (const Zone& z : kZones) {
    if (z.map == map) return z.r.Contains(x, y);
  }
  return false;
}

bool Tqe_Cursor::IsInCannonSafeZone(int x, int y) const {
  return IsInCannonSafeZone(InputHooks().SceneMap(), x, y);
}

// ---------------------------------------------------------------------------------------------------------
// Clicks

void Tqe_Cursor::ExecuteClick(int button, uint8_t shift, int x, int y) {
  Tqe_InputHooks& h = InputHooks();
  // 1.
  if (ClickHandler) {
    TClickHandler handler = ClickHandler;
    handler(x, y);
  }
  // 2.
  LastKind = Kind;
  if (Kind >= 20 && Kind <= 22) LastKind = 20;
  if (Kind == 24) LastKind = 23;
  // 3.
  const int mapX = x + h.CameraX();
  const int mapY = y + h.CameraY();
  auto clear = [this] {
    SetKind(0);
    LastKind = 0;
  };
  switch (Kind) {
    case 22:
      if (ClickItemNpc(button, x, y)) return;
      break;
    case 44:
      clear();
      h.CommandKind44Action(CommandArgA, CommandArgB, CommandArgC);
      break;
    case 46: {
      h.ShipAimingOff();
      clear();
      if (IsInCannonSafeZone(mapX, mapY)) {
        Notice("安全区域不能炮击");
      } else {
        uint32_t boat = 0;
        uint8_t cannon = 0, s1 = 0, s2 = 0;
        h.ShipCannonState(boat, cannon, s1, s2);
        std::string body = Tqe_MsgSender::PackLong(boat);
        body += static_cast<char>(static_cast<uint8_t>(cannon - 9));
        body += Word(mapX) + Word(mapY);
        body += static_cast<char>(s1);
        body += static_cast<char>(s2);
        if (qe_MsgSender) qe_MsgSender->SendKind9C(31, body);
      }
      break;
    }
    case 52: {
      clear();
      double dx = mapX - h.OwnX(), dy = mapY - h.OwnY();
      if (static_cast<int64_t>(std::sqrt(dx * dx + dy * dy)) <= 100) {
        const void* object = nullptr;
        if (IsItemNpcUnderMouse(object)) {
          h.WorldAction(object, THoverKind::ItemNpc, TWorldAction::ClickInRange, button, x, y);
        }
      } else {
        Notice("距离太远");
      }
      break;
    }
    case 56:
    case 58:
      ClickItemNpc(button, x, y);
      clear();
      break;
    case 63:
      ClickItemNpc(button, x, y);
      return;
    case 57:
      if (LastCannonTime == 0 || qe_CurrentTime - LastCannonTime >= 1000) {
        h.CreateAmmunitionManager();
        if (qe_MsgSender) qe_MsgSender->SendKind98(160, Word(mapX) + Word(mapY));
        clear();
        LastCannonTime = qe_CurrentTime;
      }
      break;
    case 59:
      if (!ClickItemNpc(button, x, y) && !h.HasItemOfKind(4)) h.NoFireworkNotice();
      clear();
      return;
    case 61:
      qe_ScreenCursors.LoadFile(61, "cursor\\Cur25_02.ani");
      SetKind(61);
      ApplyScreenCursor(61);
      h.ArmCoupleAction();
      return;
    case 64:
      Cancel();
      h.ClearPickingFlags();
      h.ClearChildSelection();
      break;
    case 70:
    case 71: {
      const int useKind = Kind == 70 ? 11 : 18;
      clear();
      const void* object = qe_MenuHandler && !qe_MenuHandler->HoverIsWidget ? qe_MenuHandler->Hover : nullptr;
      if (object && h.HoverKind(object) == THoverKind::Man && !h.IsOwnMan(object)) {
        h.UseItemOn(object, useKind, ItemIndex);
        h.RemoveShortcut(ShortcutSlot);
        h.RemoveBagItem(ItemIndex);
      }
      return;
    }
    case 101:
      qe_ScreenCursors.LoadFile(101, "cursor\\Cur24_02.ani");
      SetKind(101);
      ApplyScreenCursor(101);
      ItemIndex = 101;
      h.ArmItemOnPlayer();
      return;
    case 102:
      if (!ClickItemNpc(button, x, y) && !h.HasItemOfKind(6)) h.NoItemKind6Notice();
      clear();
      return;
    default:
      break;
  }
  // 4.
  if (Kind != 22 && Kind != 24 && Kind != 63) h.ClearCommandByte();
  if (Kind != 22 && Kind != 63) {
    SetKind(0);
    h.RelinkShortcut(ShortcutSlot);
  }
  if (h.SharedListPending()) LastKind = 0;
  (void)shift;
}

void Tqe_Cursor::RightClick() {
  Tqe_InputHooks& h = InputHooks();
  LastKind = Kind;
  if (ShortcutSlot != 255 && h.ShortcutLinked(ShortcutSlot)) h.RelinkShortcut(ShortcutSlot);
  if (Kind == 20 || Kind == 21) h.CancelGather();
  if (Kind == 23 || Kind == 24) h.CancelWorkTarget();
  if (Kind == 6) h.ShowShipInvitation();
  switch (Kind) {
    case 44:
      LastKind = 0;
      h.CommandKind44Action(CommandArgA, CommandArgB, CommandArgC);
      break;
    case 46:
      LastKind = 0;
      h.ShipAimingOff();
      break;
    case 50:
      h.AskPartnerCursor();
      break;
    case 61:
      LastKind = 0;
      if (qe_MsgSender) qe_MsgSender->SendKindA3(11, std::string());
      break;
    case 64:
      LastKind = 0;
      h.ClearPickingFlags();
      break;
    case 101:
      LastKind = 0;
      break;
    default:
      break;
  }
  SetKind(0);
  h.ClearCommandByte();
  if (h.SharedListPending()) LastKind = 0;
}

void Tqe_Cursor::ReArm() {
  if (LastKind == 0) return;
  Tqe_InputHooks& h = InputHooks();
  SetKind(LastKind);
  Armed = 1;
  if (ShortcutSlot != 255 && h.ShortcutOnCurrentPage(ShortcutSlot)) h.ClearShortcutLink(ShortcutSlot);
  if (LastKind == 20) h.SetGatheringFlag();
  if (LastKind != 63) h.ResumeWork();
}

// ---------------------------------------------------------------------------------------------------------
// Work skill, timed actions and practice

bool Tqe_Cursor::StartWorkSkill(int mode) {
  Tqe_InputHooks& h = InputHooks();
  h.SetTimedActionStart(qe_CurrentTime);
  bool energy = h.AdvancedSkillEnergy();
  if ((energy && h.CheckWorkSite(h.ToolInHand())) || WorkState == 4) {
    h.TakeWorkValues();
    if (mode == 1) {
      h.SetWorkState(1);
      h.SetTimedActionFlag(true);
      SetKind(22);
      WorkSkillState = 1;
    } else {
      h.SetWorkState(2);
    }
    return true;
  }
  Notice(energy ? "取消做技能" : "(精力不足)无法工作");
  h.SetWorkState(3);
  WorkSkillState = 0;
  h.ClearOwnWorkByte();
  Cancel();
  return false;
}

void Tqe_Cursor::EndTimedTail() {
  if (WorkSkillState == 2) {
    StartWorkSkill(0);
    return;
  }
  if (WorkSkillState == 1 || Kind == 48) return;
  InputHooks().SetTimedActionFlag(false);
  SetTargetMode(false);
  InputHooks().PopSceneEffect();
}

void Tqe_Cursor::AbortTimedAction(int reason) {
  if (reason == 1 && (Kind == 47 || Kind == 65 || Kind == 67)) {
    Notice("黄金PK时间不能使用");
    TimedValue = 0;
    GoldenPkFlag = 0;
  } else if (reason == 2) {
    Notice("条件不符，使用失败");
  }
  EndTimedTail();
}

void Tqe_Cursor::FinishTimedAction() {
  Tqe_InputHooks& h = InputHooks();
  switch (Kind) {
    case 15:
      h.HideItemWindow();
      break;
    case 40:
    case 41:
    case 60:
    case 66: {
      int code = Kind == 40 ? 11 : Kind == 41 ? 22 : Kind == 60 ? 7 : 5;
      if (qe_MsgSender) qe_MsgSender->SendKind94(code, 0, std::string(), 0);
      break;
    }
    case 78:
      if (qe_MsgSender) qe_MsgSender->SendKind94(3, static_cast<uint32_t>(h.CommandPendingValue()), std::string(), 0);
      h.ClearCommandPendingValue();
      break;
    case 45:
      if (h.PracticeWindowOpen() && h.PracticeWindowRunning()) h.PracticeContinue();
      break;
    case 47:
    case 65:
    case 67:
      Notice(kPracticeStageTexts[5]);
      if (qe_MsgSender) qe_MsgSender->SendKind98(6, std::string());
      TimedValue = 0;
      GoldenPkFlag = 0;
      break;
    case 48:
      if (h.ComposeChooserOpen()) {
        h.FinishCompose();
      } else {
        h.PopSceneEffect();
      }
      break;
    case 63:
      if (h.AdvancedSkillEnergy()) {
        h.AdvancedSkillContinue();
        return;
      }
      h.AdvancedSkillClearRunning();
      h.SetWorkState(1);
      SetKind(0);
      Armed = 0;
      h.SetTimedActionFlag(false);
      Notice("(精力不足)好..累..喔....");
      break;
    default:
      if (h.PracticeWindowOpen() && h.PracticeWindowRunning() && CursorMode == 0 && Kind == 0) h.PracticeContinue();
      break;
  }
  EndTimedTail();
}

uint32_t Tqe_Cursor::PracticeStep() {
  const uint32_t now = qe_CurrentTime;
  if (Kind != 47 && Kind != 65 && Kind != 67) return LastPracticeNote;
  if (now - LastPracticeNote <= 5000) return LastPracticeNote;
  const int n = ++TimedValue;
  auto stage = [](int s) { return kPracticeStageTexts[static_cast<size_t>(std::clamp(s, 1, 5) - 1)]; };
  if (Kind == 47) {
    if (n % 4 != 0) {
      Notice("修练中........");
    } else if (n / 12 != 0) {
      Notice(stage(n / 12));
    }
  } else if (n % 12 != 0) {
    Notice("修练中........");
  } else {
    const int m = n / 12;
    Notice(stage(Kind == 65 ? (m - 1) / 4 + 1 : (m - 1) / 3 + 1));
  }
  LastPracticeNote = now;
  return LastPracticeNote;
}

void Tqe_Cursor::DrawScreenCursor(plat::SurfaceView dst, int x, int y) const {
  qe_ScreenCursors.Draw(dst, x, y, qe_CurrentTime);
}

void Tqe_Cursor::DrawOnFrame(plat::SurfaceView dst) const {
  if (qe_MenuHandler) DrawScreenCursor(dst, qe_MenuHandler->MouseX, qe_MenuHandler->MouseY);
}

void CreateCursor() {
  if (!qe_Cursor) qe_Cursor = new Tqe_Cursor();
}

void InstallCursorUiHooks() {
  Tqe_UiHooks& hooks = UiHooks();
  hooks.createCursor = CreateCursor;
  hooks.cursorDragging = [] { return qe_Cursor && qe_Cursor->Dragging; };
  hooks.setCursorDragging = [](bool dragging, bool showIcon) {
    if (!qe_Cursor) return;
    qe_Cursor->SetDragging(dragging);
    if (showIcon) qe_Cursor->DragIconShown = 1;
  };
}

void DestroyCursor() {
  delete qe_Cursor;
  qe_Cursor = nullptr;
  qe_ScreenCursors.Clear();
}
