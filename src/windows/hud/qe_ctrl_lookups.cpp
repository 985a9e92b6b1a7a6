// The command bar's look-ups (jail maps, bag pages, the wedding card, items by name, the art tiers), the
// callbacks that finish a cursor action (captures, talismans, placing things on the map) and the text
// answers of the shortcut items (text firework, wish, hunt order, the auction look-up and its history).
#include <algorithm>

#include "foundation/qe_itemdb.h"
#include "foundation/qe_log.h"
#include "windows/hud/qe_ctrl_dispatch.h"
#include "windows/hud/qe_hud.h"
#include "net/qe_msgsend.h"
#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "world/qe_players.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_gbkwalk.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "world/qe_manmanager.h"

std::function<void(const std::string&)> Tqe_CommandForm::DissolveHook = cmdlink::SendDissolve;
std::function<bool(int, int)> Tqe_CommandForm::CellBlockedHook = cmdlink::GroundCellBlocked;
std::function<bool(int, int, int)> Tqe_CommandForm::ItemNpcFootprintHook;

namespace {

void Send(const std::string& m) {
  if (qe_MsgSender) qe_MsgSender->SendQueued(m);
}

std::string Kind94(uint8_t sub, const std::string& body) { return std::string{'\x94', static_cast<char>(sub)} + body; }

std::string U32Of(int32_t v) {
  plat::ByteWriter w;
  w.I32(v);
  return w.Take();
}

std::string TrimBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

constexpr size_t kHistoryReadLimit = 64 * 1024;  // the history file is read at most this far
constexpr size_t kHistoryLineBytes = 30;

}  // namespace

// ---------------------------------------------------------------- look-ups

bool Tqe_CommandForm::IsJailMap(int mapId) { return IsJailMapId(mapId); }

int Tqe_CommandForm::GetBagPageOfItem(int16_t itemCode) {
  const int kind = ItemRecordOfCode(static_cast<uint16_t>(itemCode)).Kind;
  return kind >= 1 && kind <= 5 ? 10 + kind : 0;
}

bool Tqe_CommandForm::HasWeddingInvitation() {
  if (!qe_Role) return false;
  for (const Tqe_BagEntry& e : qe_Role->bag[2])
    if (e.Code() == 40386 && e.present) return true;
  return false;
}

int Tqe_CommandForm::FindItemByName(const std::string& name) {
  const int last = std::min<int>(ItemCount, static_cast<int>(kItemSlots) - 1);
  for (int i = 0; i <= last; ++i)
    if (ItemTable[static_cast<size_t>(i)].Name == name) return i;
  return -1;
}

int Tqe_CommandForm::CheckArtTierNeeds(int tier, int64_t& value) {
  struct TRow {
    uint32_t experience;
    uint16_t innerArt;
    uint32_t fame, attribute68;
    uint16_t attribute32, study;
  };
  static const TRow kRows[3] = {{5000000u, 60, 2000, 2000, 45, 65200},
                                {10000000u, 80, 5000, 5000, 50, 65200},
                                {20000000u, 100, 10000, 10000, 55, 65200}};
  value = 0;
  if (tier < 1 || tier > 3 || !qe_Role) return 0;
  const TRow& r = kRows[tier - 1];
  const Tqe_Role& role = *qe_Role;
  if (role.combatExperience < r.experience) return value = role.combatExperience, 1;
  if (role.arts[5].level < r.innerArt) return value = tier, 2;
  if (role.fame < r.fame) return value = role.fame, 3;
  if (role.attribute68 < r.attribute68) return value = role.attribute68, 4;
  if (role.attribute32 < r.attribute32) return value = tier, 5;
  if (role.studyPoints < r.study) return value = tier, 6;
  return 0;
}

// ---------------------------------------------------------------- target clicks

void Tqe_CommandForm::OnCaptureTargetClick(const TPickTarget& t) {
  Tqe_CommandWorld& w = CommandWorld();
  if (t.kind == TPickTarget::None) return;
  if (t.kind == TPickTarget::Man) {
    const int m = w.SceneMap();
    if (m == 1309 || m == 1310 || m == 2822 || m == 2823 || m == 3309 || m == 3310 || m == 3320 || m == 3321)
      return w.Notice("客栈内无法攻击");
    if (!t.own) {
      if (!qe_Role || qe_Role->GetSectId() == 0) return w.Notice("你目前未加入任何门派，不可使用抓拿公敌指令");
      if (t.id == -1) return;
      CaptureTargetIndex = qe_Mans ? qe_Mans->IndexOfId(t.id) : -1;
      return Send(std::string{'\x8B', 3} + U32Of(t.id));
    }
  }
  w.Notice("欲抓拿门派公敌请点选玩家");
}

void Tqe_CommandForm::OnUndoTalismanClick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man) return;
  if (qe_PlayerManager && qe_PlayerManager->IndexOfId(t.id) >= 0)
    TargetNameText = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(t.id))->GetName();
  Send(Kind94(12, U32Of(t.id)));
}

void Tqe_CommandForm::OnUndoSecondTalismanClick(const TPickTarget& t) {
  if (t.kind != TPickTarget::Man) return;
  if (qe_PlayerManager && qe_PlayerManager->IndexOfId(t.id) >= 0)
    TargetNameText = qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfId(t.id))->GetName();
  Send(Kind94(23, U32Of(t.id)));
}

// ---------------------------------------------------------------- placing

namespace {

struct TPlacing {
  const char* blocked;
  int footprintKind;
  const char* tooClose;
  bool bothAxes;  // too far only when both axes are beyond 100 pixels
  uint8_t sub;
  enum After : uint8_t { CancelAlways, LikePumpkin, TreeRule } after;
};

// False (and the notice told) when the place is refused.
bool PlaceAllowed(const TPlacing& p, int x, int y) {
  Tqe_CommandWorld& w = CommandWorld();
  const int gx = x / 16, gy = y / 16;
  if (Tqe_CommandForm::CellBlockedHook)
    for (int dy : {0, -2, -1, 1, 2, 3})
      if (Tqe_CommandForm::CellBlockedHook(gx, gy + dy)) {
        w.Notice(p.blocked);
        return false;
      }
  if (Tqe_CommandForm::ItemNpcFootprintHook && Tqe_CommandForm::ItemNpcFootprintHook(x, y, p.footprintKind)) {
    w.Notice(p.tooClose);
    return false;
  }
  const int64_t dx = std::abs(static_cast<int64_t>(x) - w.OwnX()), dy = std::abs(static_cast<int64_t>(y) - w.OwnY());
  const bool far = p.bothAxes ? (dx > 100 && dy > 100) : (dx > 100 || dy > 100);
  if (far) {
    w.Notice("距离太远");
    return false;
  }
  return true;
}

void CtrlLookupsPlace(const TPlacing& p, int x, int y) {
  auto cancel = [] {
    if (qe_Cursor) qe_Cursor->Cancel();
  };
  if (!PlaceAllowed(p, x, y)) return cancel();
  plat::ByteWriter m;
  m.U8(0x98).U8(p.sub).U16(static_cast<uint16_t>(x)).U16(static_cast<uint16_t>(y));
  Send(m.Take());
  const uint8_t slot = qe_Cursor ? qe_Cursor->ShortcutSlot : 255;
  switch (p.after) {
    case TPlacing::CancelAlways: return cancel();
    case TPlacing::TreeRule:
      if (slot != 255) InputHooks().RemoveShortcut(slot);
      return cancel();
    case TPlacing::LikePumpkin:
      if (slot == 255) return;  // the cursor stays armed
      InputHooks().RemoveShortcut(slot);
      return cancel();
  }
}

}  // namespace

void Tqe_CommandForm::PlaceCampfire(int x, int y) {
  CtrlLookupsPlace({"此地不能生火", 2, "此地不能生火", true, 16, TPlacing::CancelAlways}, x, y);
}
void Tqe_CommandForm::PlantPumpkin(int x, int y) {
  CtrlLookupsPlace({"此地不能种南瓜", 2, "南瓜之间不能太靠近", false, 90, TPlacing::LikePumpkin}, x, y);
}
void Tqe_CommandForm::PlantTree(int x, int y) {
  CtrlLookupsPlace({"此地不能种", 5, "树之间不能太靠近", false, 90, TPlacing::TreeRule}, x, y);
}
void Tqe_CommandForm::PlaceSnowman(int x, int y) {
  CtrlLookupsPlace({"此地不能堆雪人", 4, "雪人之间不能太靠近", false, 90, TPlacing::LikePumpkin}, x, y);
}
void Tqe_CommandForm::PlaceSandCastle(int x, int y) {
  CtrlLookupsPlace({"此地不能堆沙堡", 6, "沙堡之间不能太靠近", false, 90, TPlacing::LikePumpkin}, x, y);
}

// ---------------------------------------------------------------- text answers

void Tqe_CommandForm::OnMarkTextEntered(bool ok, const std::string& text) {
  if (!ok) {
    const uint8_t slot = qe_Cursor ? qe_Cursor->ShortcutSlot : 255;
    if (slot < 8 && qe_Role) {
      Tqe_ShortcutSlot& s = qe_Role->shortcutSlots[slot];
      s.itemCode = static_cast<int16_t>(uint16_t{37012});  // the firework's code, stored in the slot's 16 bits
      s.amount = 0;
      s.durability = 200;
      s.present = 1;
    }
    return;
  }
  if (text.empty()) return;
  FireworkText = text;
  LaunchFireworkItem(37012, 0, 200);
}

void Tqe_CommandForm::OnPlacedTextEntered(bool ok, const std::string& text) {
  auto restore = [] {
    if (qe_TextInputForm) qe_TextInputForm->Editor->SetMaxLength(16);
  };
  if (!ok || TrimBlanks(text).empty()) return restore();
  WishText = text.substr(0, static_cast<size_t>(gbkwalk::AlignDown(text, 32)));
  const uint8_t slot = qe_Cursor ? qe_Cursor->ShortcutSlot : 255;
  if (slot != 255) InputHooks().RemoveShortcut(slot);
  qe_ScreenCursors.LoadFile(58, "cursor\\Cur62_02.ani");
  if (qe_Cursor) {
    qe_Cursor->SetKind(58);
    qe_Cursor->SetClickCallback(nullptr);
  }
  restore();
}

void Tqe_CommandForm::OnTargetNameEntered(bool ok, const std::string& text) {
  if (!ok || !qe_Role || text == qe_Role->GetName()) return;
  const Tqe_Player* p = qe_PlayerManager ? qe_PlayerManager->GetPlayer(qe_PlayerManager->IndexOfName(text)) : nullptr;
  if (!p) return CommandWorld().Notice(text + "不在线上...");
  plat::ByteWriter m;
  m.U8(0x9E).U8(87).I32(p->id).U16(HuntCode).U16(HuntAmount).U8(HuntDurability);
  Send(m.Take());
}

std::string Tqe_CommandForm::LookUpHistoryPath() { return "prlfile\\LookUpItem.txt"; }

bool Tqe_CommandForm::SaveLookUpHistory(const std::string& text) {
  const auto path = plat::ResolveForWrite(UiProgramFolder(), LookUpHistoryPath());
  if (!path) return false;
  std::string data;
  if (plat::FileExists(*path) && !plat::ReadWholeFile(*path, data)) return false;
  if (data.size() > kHistoryReadLimit) data.resize(kHistoryReadLimit);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < data.size()) {
    size_t end = data.find('\n', pos);
    std::string line = data.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.resize(static_cast<size_t>(gbkwalk::AlignDown(line, kHistoryLineBytes)));
    lines.push_back(line);
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  if (std::find(lines.begin(), lines.end(), text) != lines.end()) return true;
  std::string out = text + "\r\n";
  for (const std::string& l : lines) out += l + "\r\n";
  plat::MakeFolders(path->parent_path());
  return plat::WriteFileAtomic(*path, out);
}

void Tqe_CommandForm::OnLookUpItemEntered(bool ok, const std::string& text) {
  if (!ok || text.empty()) return;
  if (TrimBlanks(text) == "0") return Send(Kind94(17, std::string(2, '\0')));
  const int index = FindItemByName(text);
  if (index < 0) return CommandWorld().Notice("无此物品");
  const ItemRecord& r = ItemTable[static_cast<size_t>(index)];
  const int cls = r.Restriction;
  if (cls == 4 || cls == 5 || cls == 8 || cls == 9 || cls == 12) return CommandWorld().Notice("所查询的物品是不可拍卖的");
  LookUpText = text;
  plat::ByteWriter code;
  code.U16(r.Code);
  Send(Kind94(17, code.Str()));
  if (!SaveLookUpHistory(text)) WriteWarningLog("look-up history not saved");
}

void Tqe_CommandForm::OnEventConfirm(bool ok) {
  if (ok) Send(std::string("\x98\x05", 2));
}

void Tqe_CommandForm::OnArtPartnerChosen(bool ok, int source) {
  if (!ok) {
    Send(std::string("\x96\x0A", 2));
    if (CommandWorld().Exists(TCommandWindow::MartialCreation)) CommandWorld().Open(TCommandWindow::MartialCreation, -1);
    return;
  }
  static const int kClass[12] = {11, 14, 12, 15, 13, 0, 0, 0, 0, 0, 0, 18};
  ArtWeaponClass = source >= 0 && source < 12 ? kClass[source] : 0;
  Send(std::string{'\x96', 13, static_cast<char>(source)});
  // The self-challenge of the new art: battle 11002 with the set-up of the combined art's partner side (fight
  // kind 9 in the fourth byte), a random value 0..65535 and both words 0.
  static uint32_t seed = 0x9E3779B9u;
  seed = seed * 1664525u + 1013904223u + CurrentTimeMs;
  if (qe_MsgSender) qe_MsgSender->SendFightRequest(0, {1, 1, 0, 9, 1, 3}, 11002, (seed >> 8) % 65536u, 0, 0);
  if (qe_SceneCtrl) qe_SceneCtrl->AwaitingFight = true;
}
