// The command bar's dispatcher: what the commands read of the world and of the windows of other
// subsystems, behind one interface (Tqe_CommandWorld) whose default answers come from the globals that
// exist and, for objects not built yet, are the answers for a missing object. Tests install their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/qe_windowregistry.h"


class Tqe_CommandWorld {
 public:
  virtual ~Tqe_CommandWorld() = default;

  // ---- the situation
  virtual bool SectWar();
  virtual int SceneMap();
  virtual int SceneKind();
  virtual int OwnMap();
  virtual int OwnMoveState();
  virtual bool OwnBusy();  // the own man's action state in 71..400
  virtual bool ModalUp();
  virtual bool AlternateFlag();
  virtual bool ReleaseFlag();
  bool OnAlternateServer() { return AlternateFlag() && !ReleaseFlag(); }
  virtual int OwnHeadKind();
  virtual int OwnBodyKind();
  virtual int32_t OwnX();
  virtual int32_t OwnY();
  virtual int MapWidth();
  virtual int MapHeight();
  virtual bool ActionLock();
  virtual bool ActionForbidden(int action);  // shows its own notice
  virtual bool InParty();
  virtual bool PartyLeader();
  virtual bool PartyHasMembers();
  virtual bool Riding();
  virtual bool CanAttack();
  virtual bool GhostShip();
  virtual bool AtSea();
  virtual bool FightExists();
  virtual bool MatchFlag();
  virtual bool TradeBlock();
  virtual int32_t OnlineTimeUnits();
  virtual bool PlayTimeFlag();  // the main form's play-time flag (the play-time test of some items)
  virtual int32_t AccountValue();
  virtual uint32_t PaymentWord();
  virtual bool HqUpgraded(int slot);
  virtual bool PetFollows();
  virtual bool PetAway();
  virtual bool MercenaryFollows();
  virtual bool ServantHired();
  virtual void SetServantHired(bool on);
  virtual bool PorterHired();
  virtual void ClearPorter();
  virtual int BusyReason(int which);  // Tqe_ItemForm.GetBusyReason
  virtual bool GameOption(int n);     // Tqe_GameSet option byte n
  virtual bool MallLoaded();
  virtual bool PrizesLoaded();
  virtual bool HouseInfo(int32_t& tenant, int32_t& owner);  // false when the house handler is missing
  // The house handler's tenant and owner of the house the player stands in (none: no house handler).
  static inline std::function<bool(int32_t& tenant, int32_t& owner)> HouseInfoHook;
  // The men in the rectangle, at most 255, the own man left out.
  virtual std::vector<int32_t> NearbyIds(int left, int top, int right, int bottom);
  virtual int CameraX();
  virtual int CameraY();
  virtual int MouseX();
  virtual int MouseY();

  // ---- windows of other subsystems: the window registry's (ui/qe_windowregistry.h) registration of the id
  //      first (a feature's window replaces a built one of the same id), else the windows built so far
  virtual bool Exists(TCommandWindow window);
  virtual void Open(TCommandWindow window, int mode);
  // The control panel (or ship panel) channel.
  virtual bool SelectChannel(int channel);
  virtual int CurrentChannel();
  virtual void SetChannel(int channel);  // without the talker choice
  virtual bool ChannelShown();

  // ---- feedback
  virtual void Notice(const std::string& text);
  virtual void ChatLine(const std::string& text);

  // The inlay window of the lotteries and rewards (mode 3 weapon and armour inlay, 4 stones) that the inlay
  // choice opens; absent = nothing opens.
  static std::function<void(int mode)> InlayHook;
  // The own pet is away on an errand, at play or in seclusion (the pet feature answers; absent = never away).
  static std::function<bool()> PetAwayHook;
};

// The world the dispatcher uses (a default instance when none is installed). The caller keeps ownership.
void SetCommandWorld(Tqe_CommandWorld* world);
Tqe_CommandWorld& CommandWorld();

// The spar dialogs: the choice of the spar way (line 1 near, 2 by name), the typed name, and the end of the
// timed wait (not ok withdraws by mode: 0 solo, 1 party, 2 arena token).
void OnSparModeChoice(int line);
void OnSparNameEntered(bool ok, const std::string& name);
void OnSparWaitEnded(bool ok, int value);

// The control panel's dialog answers: the teleport book (line 1 remember the place, 2 use it), the guessing
// game's timeout, the item-set exchange list (sets 1..27) and a martial-art manual's confirmation.
void OnTeleportBookChoice(int line);
void OnGuessTimeout();
std::vector<std::string> ExchangeSetNames(int set);
// The list's line-drawing hook: the names of set line + 1 (line 0..26) one below the other beside the list.
void DrawExchangeSet(int listLeft, int listTop, int line);
void AskExchangeSet(int line);
void OnExchangeConfirmed(bool ok, int value);
void OnManualUseConfirmed(bool ok, int index);
// The own man's wrong-guess state of the guessing game (absent: nothing happens).
struct PanelDialogHooks {
  // Owned by the windows floor, answered by the guessing game (installed by the app).
  static std::function<void()> wrongGuess;
};

// The window a shortcut item opens (the item code; qe_ctrl_dispatch_items.cpp): the default of
// TCommandWindow::ItemWindow.
void OpenShortcutItemWindow(int code);

// Fills the hooks that other units call for the command bar's data (organisation names).
void InstallCommandHooks();

// The defaults of the command form's hooks (qe_ctrl_links.cpp): the objects of other subsystems that the
// second steps reach. Each answers as for a missing object when its object does not exist.
namespace cmdlink {
void SendDissolve(const std::string& password);  // 4F 02 + the password
bool LeadsOwnSect();
void SetMailAllMode();  // the mail bird's mail-mode byte := 3
void ClearOwnCoupleState();
bool StartTextFirework(const std::string& text, int colour);  // false when all ten slots are busy
void LaunchMapFirework(int x, int y, int kind, int pattern);  // x = y = -1: map-wide, kind 1..3
bool GroundCellBlocked(int cellX, int cellY);
}  // namespace cmdlink

// The 17 jail maps.
bool IsJailMapId(int mapId);
// Head or body kind of a merchant's look (11..18, 138..145).
inline bool IsMerchantLook(int kind) { return (kind >= 11 && kind <= 18) || (kind >= 138 && kind <= 145); }
