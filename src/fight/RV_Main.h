// The fight screen controller TRV: one object for the whole run, holding the fight screen's state that the
// shell, the scene and the world read (fight number and kind, the real-time scene, the start mark and the
// values kept for the self-created-art messages), the fight's random table and the fight picture archives
// that live with the drawing surfaces. TRV_Handle and TRV_Menu are the fight's own small control set.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fight/RV_Geometry.h"
#include "martial/RV_Human.h"
#include "fight/RV_Image.h"

class Tqe_MrgFile;
class Tqe_Mem8bit;
class TRV_Fight;

// One entry of the fight's draw list: screen x, depth key (larger is nearer), id (0..999 a merged combatant,
// 1000 + n scene object n, -1 unused).
struct FightDrawEntry {
  int32_t X;
  int32_t Key;
  int32_t Id;
};
// The place of one scene object entry of the draw list.
struct FightObjectPlace {
  int32_t X;
  int32_t Y;
  uint8_t CellX;  // or the picture column of an object cell
  uint8_t CellY;  // or the object kind of an object cell
  uint8_t Extra;
};
// A map marker of the war mode: code, two values, cell x, cell y, radius.
struct FightMarker {
  int32_t Values[6];
};

class TRV {
 public:
  static constexpr size_t kRandomTableBytes = 65536;
  static constexpr size_t kRandomRecordBytes = 256;
  static constexpr int kFightArchiveCount = 10;
  static const std::array<const char*, kFightArchiveCount> FightArchiveNames;

  TRV();
  ~TRV();
  TRV(const TRV&) = delete;
  TRV& operator=(const TRV&) = delete;

  // The data folder (the share root, set at every surface initialisation); fight paths are this + a name.
  std::string BasePath;
  std::vector<uint8_t> RandomTable = std::vector<uint8_t>(kRandomTableBytes, 0);
  uint16_t FightNumber = 0;
  uint8_t FightKind = 0;
  int32_t RealTimeScene = 0;
  uint32_t StartMark = 0;
  uint8_t PictureFlag = 0;
  // Values kept for the self-created-art family.
  int32_t TalkMode = 0;
  std::array<uint8_t, 9> BaseWarFlags{};
  int32_t GmPlateNumber = 0;
  int32_t KeptManId = 0;
  int32_t GmStatusValue = 0;
  uint8_t FightEntered = 0;
  uint8_t FirstFramePending = 0;
  // The fight object's reactivation mark (set by the main window's activation while a fight object exists).
  uint8_t Reactivated = 0;
  // The server's fight flag (the activity message's answer row sets and clears it).
  uint8_t ServerFlag = 0;

  // ---- the fight engine's share of the screen
  // Set by the fight messages once the combatant data is in (with FightEntered, the two start flags).
  uint8_t FightDataArrived = 0;
  // The same flags under the engine's names.
  uint8_t& FightStarted() { return FightEntered; }
  uint8_t& CombatantsArrived() { return FightDataArrived; }
  uint8_t RequestedMode = 0;   // the participation mode asked for (6 = to watch)
  uint8_t KeepMusic = 0;       // while set the fight leaves the music alone
  uint8_t DialogueShown = 0;   // a scripted dialogue entry is shown
  int32_t NpcsLeft = 0;        // fight kind 29: NPCs left
  uint8_t NpcAiOff = 0;
  uint8_t KeyObjectScanDone = 0;
  int32_t BattleId = 0;
  int32_t SceneVariant = 0;    // the layout of the loaded battle scene
  Human SavedOwnRecord{};      // the own record kept when the server removed the own player

  // ---- the fight screen: pictures, screen state and the per-frame drawing (RV_Frame, RV_Scene, RV_Resources)
  static constexpr int kDrawListSize = 2751;
  static constexpr int kElementCount = 63;
  static const std::array<const char*, kElementCount> ElementNames;
  static const std::array<const char*, 9> SeaMonsterElementNames;
  // Elements by creation order (ElementNames, then the nine sea-monster ones); nullptr until loaded.
  std::array<std::unique_ptr<TMyImage>, kElementCount + 9> Elements;
  // The element of that picture name (nullptr when it was not created).
  TMyImage* Element(std::string_view name) const;

  uint8_t FightTalkShown = 0;
  uint8_t MovingPicShown = 0;
  uint8_t ScriptFlag = 0;
  uint32_t Timer300 = 0, Timer80 = 0, Timer200 = 0;
  uint8_t Frame300 = 0, Frame80 = 0, Frame80Long = 0;
  uint8_t SnakeFrame = 0;
  uint8_t SnakeShown = 0;       // the snake show of the fight runs
  uint8_t HideOverlays = 0;     // while set nothing of the combatants is drawn
  uint8_t SummonMarkFrame = 0;  // the own summon mark's frame (0: none)
  int32_t SnakeCounter = 0;
  int32_t Twelve9Frame = 0;
  std::array<int32_t, 7> WarFrames{};  // A..G
  int32_t Banner13Frame = 0, Banner13bFrame = 0;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 8> MarkPictures;       // 1..7
  std::array<std::unique_ptr<Tqe_Mem8bit>, 5> SnakePictures;      // 1..4
  std::unique_ptr<Tqe_Mem8bit> Twelve9Picture;
  std::array<std::unique_ptr<Tqe_Mem8bit>, 63> WarPictures;       // 31..62
  std::array<std::unique_ptr<Tqe_Mem8bit>, 10> WarSmallPictures;  // 1..9
  std::array<std::unique_ptr<Tqe_Mem8bit>, 5> HeroPictures;       // 1..4
  std::array<FightMarker, 5> Markers{};
  std::array<int32_t, 8> TargetSlots{};  // 1..7
  uint32_t EffectTime = 0;
  uint8_t WarAlertFlag = 0;
  uint32_t WarAlertTime = 0;
  struct TEngineFlags {
    uint16_t A = 0, B = 0;
    uint8_t Flag = 0, Count = 0;
  } EngineFlags;
  std::array<int32_t, 2> EventEffects{};
  int32_t EventValue = 0;
  std::array<uint32_t, 7> Kind28EffectTimes{};  // 1..6
  uint8_t GainTextStep = 0;
  struct TEventValues {
    uint8_t A = 0, B = 0;
    uint16_t C = 0;
    int32_t D = 0, E = 0, F = 0;
  } EventValues;
  // The automatic pill uses asked (bit 0 training pill, bit 1 inner-force pill) and when: asked once, again
  // at most every 3,000 ms while the timer has not started.
  uint8_t PillAsked = 0;
  std::array<uint32_t, 2> PillAskedAt{};

  // The draw list of this frame and its order after the depth sort.
  std::array<FightDrawEntry, kDrawListSize> DrawList{};
  std::array<FightObjectPlace, kDrawListSize> ObjectPlaces{};
  std::array<uint16_t, kDrawListSize> DrawOrder{};
  std::array<uint16_t, kDrawListSize> SortScratch{};
  int32_t ObjectCount = 0;
  // The scene objects the ground drawing listed this frame (map pixel points).
  std::array<TFightPoint, kDrawListSize> ListedObjects{};

  // Per-frame drawing: the 19 steps in their order (the table in RV_Frame.cpp).
  void DrawFightFrame();
  // Clears the work picture where the frame's ground step paints nothing: the frame drawn after it equals the
  // frame drawn on a work picture cleared whole (the map's floor and the scene's ground picture cover the rest).
  void ClearAroundFightGround();
  // What the ground step paints opaque, clipped to the work picture: [0] the map's flat floor, [1] the scene's
  // ground picture (empty rectangles where nothing is painted).
  void FightGroundCovers(plat::Rect (&covers)[2]);
  void DrawFightGround();
  void DrawSideTerrain();
  void DrawGridMarkers();
  void DrawCellObjects();
  void DrawFallenMarkers();
  void DrawGroundItems();
  void BuildFightDrawList();
  void DrawWarModeGates();
  void AnimateCellEffects();
  void DrawFightScene();
  void DrawSpecialCells();
  void DrawCombatantOverlays();
  void DrawSiegeItems();
  void DrawFightTopElements();
  void DrawSeaMonsterEffects();
  void DrawPointedCell();
  void DrawFightInfo();
  void AnimateFightFigures();
  void DrawMovingPicture();
  // The tick hooks after the windows (command bar and menu, talk window).
  void DrawHudAndCommands();
  void DrawFightTalkPanel();
  void DrawCombatant(int drawIndex);
  void DrawSceneObject(int drawIndex);
  void DrawCombatantFigure(int kind, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction);
  // The own character's timed item effects (expiries, notices, the automatic pills); every drawn frame and
  // every frame the window cannot draw.
  void RunOwnTimedEffects();
  void DrawGuardFigure(int32_t linked, int32_t index, int32_t x, int32_t y, int32_t frame, int32_t direction);
  void DrawSeaMonster(int32_t index, int32_t x, int32_t y);
  // The animated banner (or figure) on a marked cell of the three kind-14 scenes.
  void DrawCellMarkAnimation(const FightObjectPlace& place, uint32_t t);
  void DrawMonsterBody(TMyImage& e, const Human& r, Human& n, const struct TSeaMonsterPart& m, int32_t frame,
                       int32_t x, int32_t y, int32_t index);
  // The sea monsters' effect animations (their counters are the elements' frames; 0 = not running).
  void PlayFireEffect(int32_t frame, int32_t x, int32_t y);
  void PlaySmokeEffect(bool blended, int32_t frame, int32_t x, int32_t y);
  void PlayWoodEffect(int32_t frame, int32_t x, int32_t y);
  // The octopus head's frame and foot point of this drawing, for the effects after the scene.
  struct TMonsterStrike {
    int32_t Frame = 0, X = 0, Y = 0;
  } MonsterStrike;
  uint8_t EffectRunning = 0;  // the wood effect runs
  // Moves a structure's figure by its level (codes 44003..44007, 41391..41393; others unmoved).
  void OffsetStructureFigure(int32_t code, int32_t& x, int32_t& y);
  // Whether a figure's map point shifted by the view is near enough to the screen to be drawn.
  static bool IsFightPointOnScreen(int32_t x, int32_t y);
  void FightFirstFrameSetup();
  void ClearEventValues();
  void CloseWindowsForFight();
  void ClearMarkers();
  void LoadMarkPictures();
  void LoadSnakePictures();
  void LoadTwelve9Picture();
  void LoadWarModePictures();
  void LoadFightPictures();
  void LoadSeaMonsterPictures();
  // False whenever a fight object exists; else true when available RAM plus swap is below 4,000,000 bytes
  // (notify: the notice " 所剩记忆体不足").
  bool IsMemoryShort(uint8_t notify);

  // Fight-screen values that the input, the overlays and the fight messages set.
  int32_t SceneOffsetX = 0, SceneOffsetY = 0;  // -left and -top of the loaded layout
  uint8_t CtrlHeld = 0;
  uint8_t SkipNextOwnEffect = 0;
  uint8_t RoundFlag = 0;
  uint8_t ThinkerFlag = 0;       // this client runs the fight's AI (granted by the server)
  uint8_t ScreenEffectShown = 0;
  int32_t TestKongFuId = 0;      // setting [KongFuId] Test_KongFuId: replaces the shown skill (0: off)
  // Game-master ids and the coordinate test account (settings, [GmAccounts] of "setting\Setting.ini";
  // empty by default: no id is in a range).
  struct TGmAccounts {
    int32_t WideLow = 1, NarrowLow = 1, High = 0;
    int32_t CoordinateTestId = 0;
  } GmAccounts;
  bool IsNarrowGmId(int32_t id) const { return id >= GmAccounts.NarrowLow && id <= GmAccounts.High; }
  bool IsWideGmId(int32_t id) const { return id >= GmAccounts.WideLow && id <= GmAccounts.High; }
  // Reads [GmAccounts] (WideLow, NarrowLow, High, CoordinateTest) and [KongFuId] Test_KongFuId.
  void LoadScreenSettings();
  void PlayFigureEffect(int kind, int32_t index, TFightPoint figure, TFightPoint target);
  void AdvanceAnimationCounters(uint32_t now);
  // Plays the effect for an owner (player i, NPC 1000 + i, ground item 2000 + i) and answers whether it
  // has ended; absent (no effect manager): every effect ends at once.
  static bool (*SkillEffectPlayer)(int32_t effect, int32_t owner, TFightPoint figure, TFightPoint target);
  // ---- the figure effects' record and the cooperation effect over a player
  // When the last action effect ended (local date and time as an OLE date) and the skill it played.
  double LastEffectTime = 0;
  int32_t LastEffectSkill = 0;
  // Plays one frame of the cooperation skill shown over player i (owner i) at a point, the figure and the
  // target alike, and answers whether its run has ended; absent: it ends at once.
  static bool (*ShownSkillPlayer)(int32_t skill, int32_t owner, TFightPoint point);

  // Sorts DrawOrder[0..n] by depth key, equal keys in list order.
  void SortFightDrawList(int n);
  void SeedDrawListForTest(std::initializer_list<FightDrawEntry> entries) {
    int i = 0;
    for (const FightDrawEntry& e : entries) DrawList[i++] = e;
  }
  // The placed headquarters objects of the camp battles (map points; returns the count); absent: none.
  static int32_t (*PlacedObjects)(TFightPoint* points, int32_t capacity);
  // Draws element listIndex of the scene's object list at the view point; absent: nothing.
  static void (*SceneElementDrawer)(int32_t viewX, int32_t viewY, int32_t transform, int32_t state,
                                    int32_t listIndex);

  // Hooks of the scene handler and the figure drawing (absent: a flat ground and the figure store).
  // Ground: draws the battle scene's ground at the view point and lists its objects; returns their count.
  static int32_t (*GroundDrawer)(int32_t viewX, int32_t viewY, TFightPoint* objects, int32_t capacity);
  static void (*TopElementsDrawer)(int32_t viewX, int32_t viewY);
  // Figures: kind 0 man (body kind), 1 figure; (x, y) the foot point.
  static void (*FigureDrawer)(int kind, int32_t x, int32_t y, int32_t figure, int32_t action, int32_t direction,
                              int32_t frame, int32_t tint, const Human& h);
  // Sends a fight action of the fight screen; ActionSent (tests, tracing) hears each one.
  void SendAction(uint8_t kind, int variant, int value);
  static void (*ActionSent)(uint8_t kind, int variant, int value);
  // Called with each step number (1..19) as DrawFightFrame runs it (tests, tracing); absent by default.
  static void (*StepTrace)(int step);

  // Reads "FightDat\RandomTab.Dat" (records of 256 bytes, at most 256) into the random table; a missing file
  // leaves it zero; a file that cannot be read shows "RandomTab.Dat Error" and keeps what was read.
  void LoadRandomTable();
  // Frees the fight pictures (surface finalisation).
  void FreeFightPictures();
  // Enters a fight: makes the fight object when none exists (in the kept block), clears both start flags,
  // resets the fight's clocks and sets its entry values. Fight messages are dropped before it and after
  // LeaveFight. False (no fight, a warning line) when the fight object cannot be made.
  bool EnterFight();
  // Leaves the fight: frees the fight object and stamps the window manager's fight end time.
  void LeaveFight();
  // Once both start flags are set: clears them, loads the battle grid and sets the fight up; then every
  // frame the fight step. Called every frame of the fight scene.
  void FightFrameLogic();
  void StartFightWhenReady();
  // Loads the battle grid of a fight scene: map size, grid extent, cell pixels and start zones.
  void LoadBattleGrid(int32_t number);
  // The scene name a fight kind loads for a scene id ("" when the kind loads none); sets the layout
  // variant and the scene values of kinds 4, 9 and the camp battles.
  std::string BattleSceneName(uint8_t kind, int32_t number);
  // Scripted battles: path is BasePath + "rol\\" + the scene id + ".xxx"; the entry name is the text between
  // the last "\\" and the last ".". A missing entry leaves the fight's data as it was.
  void LoadScriptedBattle(const std::string& path);
  void LoadBattleRoles(const std::string& path);
  void LoadBattleTalk(const std::string& path);
  void LoadBattleScene(const std::string& path);
  void LoadBattleBehaviours(const std::string& path);
  void LoadBattleSideRules(const std::string& path);
  // The set-up that a fight started from a talk window fills before its request: the fight kind, the enemy
  // group and the group's two 26-byte records.
  static constexpr size_t kEnemyGroupRecordBytes = 26;
  struct TTalkFightSetup {
    uint8_t FightKind = 0;
    uint16_t EnemyGroup = 0;
    std::array<std::array<uint8_t, kEnemyGroupRecordBytes>, 2> GroupRecords{};
  } TalkFightSetup;
  // Fills TalkFightSetup from the group's entry of "rol\Lim.mrg" (the path "\rol\" + group + ".xxx"
  // names it). False, the set-up untouched, when the entry is missing or shorter than its two records.
  bool LoadEnemyGroup(uint8_t fightKind, uint16_t group);
  // The opening talk of fight kinds 6 (the duel: both looks speak, then the judge) and 9.
  void SetUpOpeningTalk();
  // The look kind of a combatant code: a player's look, or an NPC's (codes above 99,999,999).
  static int32_t LookKindOf(int32_t code);
  // Loads a battle scene by name into the fight's geometry and zone table; false when it is missing.
  bool LoadSceneLayout(const std::string& name, bool copyCells);
  // Scene values of the loaded battle.
  int32_t TerrainSide = 0, SubMode = 0, LayoutValue = 0, BaseScene = 0, SceneNumber = 0;
  uint8_t ScriptValue = 0;
  // Hooks of the windows a fight entry touches (absent: nothing to do).
  static void (*TimedQuestionCancel)();  // answers the waiting timed yes/no question with cancel
  static void (*CloseWindowsHook)();     // the windows a fight closes
  static uint64_t (*AvailableMemoryHook)();
  static void (*MemoryNotice)(const std::string& text);
  // The tick's work of a fight scene that cannot be drawn: the action effects end and report all the same.
  void StepHidden();
  // ---- counters the control panel's fight-event lines show (the events messages fill them)
  int32_t KillCounter = 0, EscortCounter = 0, VillagersLost = 0, ItemCounter = 0;
  std::array<int32_t, 3> CampScores{};

 private:
  // The fight object's block, kept from the first fight to the end of the program.
  void* fightBlock_ = nullptr;
  int fightCellRows_ = 252;  // grid rows and columns the block's last fight may have left non-zero
};

// The fight's own small panel set (TRV_Handle, TRV_Menu and the talk panel) lives in RV_Panel.h.
class TRV_Handle;
class TRV_Menu;

extern TRV* RV;
extern TRV_Handle* RV_Handle;
extern TRV_Menu* RV_Menu;

// The opening talk's speaker and text of a look kind (0: none).
uint16_t OpeningSpeakerCode(int32_t look);
int32_t OpeningTextCode(int32_t look, uint8_t same);

// Starts the random table the same in every client (the loader of the fight data).
void LoadRandomTable();
