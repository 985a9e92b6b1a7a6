// The control panel along the screen's foot: its children in their places, the four gauges of the own
// character with the status icons, the clock, the position line and the map name, the toggles (compact
// gauges, shortcut rows, chat view, mail bird), and the gauge numbers and status hints under the mouse.
#include <cstdio>
#include <ctime>
#include <optional>

#include "windows/charwin/qe_infoform.h"
#include "fight/RV_Fight.h"
#include "foundation/qe_cachepic.h"
#include "windows/hud/qe_hud.h"
#include "role/qe_role.h"
#include "stage/qe_scene.h"
#include "windows/chat/qe_birdbutton.h"
#include "windows/chat/qe_channelpop.h"
#include "windows/chat/qe_dlgbutton.h"
#include "core/qe_gameset.h"
#include "windows/chat/qe_noteform.h"
#include "ui/qe_editor.h"
#include "ui/qe_light.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "world/qe_man.h"
#include "world/qe_manmanager.h"
#include "world/qe_npcmanager.h"

// The character sheet's two extra state texts: the poison-resistance texts (ordinary, item poison).
std::function<std::string()> Tqe_ControlForm::SceneHandleNameHook;
std::function<bool(int, Tqe_ControlForm::TFightGauges&)> Tqe_ControlForm::FightGaugesHook;

namespace {

constexpr int B = Tqe_ControlForm::kBase;

int Pic(const char* name) { return UiPictures().IndexOfPicture(name); }

Tqe_Button* MakePictureButton(Tqe_GrBasic* parent, const char* picture, int x, int y, int w, int h) {
  auto* b = new Tqe_Button(parent);
  b->SetBounds(x, y - B, w, h);
  b->Picture = Pic(picture);
  b->Visible = 1;
  b->Enabled = 1;
  return b;
}

void DrawPicture(int index, int x, int y, const plat::Rect* src = nullptr) {
  if (index < 0) return;
  if (src)
    UiDrawPicturePart(index, x, y, *src, true);
  else
    UiDrawPicture(index, x, y, true);
}

void DrawText(int x, int y, const std::string& text, int wrap, uint16_t back, uint16_t fore) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 0, x, y, true, text, 15, wrap, back, fore, 0);
}

// The 24-pixel font of the event-mode lines.
void DrawText24(int x, int y, const std::string& text, uint16_t fore) {
  plat::SurfaceView view = UiBackSurface();
  if (!view.pixels) return;
  UiText().DrawText(view, 2, x, y, true, text, 24, 300, 0, fore, 0);
}

// A gauge: the rightmost w pixels of its W-pixel picture, drawn left-aligned.
void DrawGauge(int picture, int x, int y, int W, int h, int64_t c, int64_t m) {
  const int w = Tqe_ControlForm::GaugeWidth(c, m, W);
  if (w <= 0) return;
  const plat::Rect src = plat::MakeRect(W - w, 0, w, h);
  DrawPicture(picture, x, y, &src);
}

// The values the four gauges show and their numbers read: the role's, or in the hero battles the fight's.
struct TGaugeValues {
  int64_t energy, energyMax, qi, qiMax, spirit, spiritMax, inner, innerMax;
  int fightKind;
  std::string numbers[4];
};

// The gauges' values and, when `numbers`, their texts (only a hover or a held Ctrl shows them).
TGaugeValues GaugeValues(const Tqe_ControlForm& panel, bool numbers) {
  const Tqe_Role& r = *qe_Role;
  TGaugeValues v{r.energy, r.energyMax, r.qi, r.qiMax, r.spirit, r.spiritMax, r.innerPower, r.innerPowerMax, 0, {}};
  Tqe_ControlForm::TFightGauges g;
  v.fightKind = panel.FightGaugeKind(g);
  const int64_t innerTop = v.fightKind == 13 ? g.levelValue : 1000;
  if (v.fightKind != 0) {
    v.energy = v.energyMax = v.spirit = v.spiritMax = 1000;
    v.qi = g.a;
    v.qiMax = g.b;
    v.inner = g.c;
    v.innerMax = innerTop;
    if (v.fightKind == 15) {
      // Kind 15: qi is A per mille once B is set; inner power stays full.
      v.qi = g.b >= 1 ? g.a : 0;
      v.qiMax = 1000;
      v.inner = v.innerMax = 1000;
    }
    if (!numbers) return v;
    v.numbers[0] = "精 1000/1000";
    v.numbers[1] = "气 " + std::to_string(g.a) + "/" + std::to_string(g.b);
    v.numbers[2] = "神 1000/1000";
    v.numbers[3] = "内力 " + std::to_string(g.c) + "/" + std::to_string(innerTop);
  } else if (numbers) {
    v.numbers[0] = "精 " + std::to_string(v.energy) + "/" + std::to_string(v.energyMax);
    v.numbers[1] = "气 " + std::to_string(v.qi) + "/" + std::to_string(v.qiMax);
    v.numbers[2] = "神 " + std::to_string(v.spirit) + "/" + std::to_string(v.spiritMax);
    v.numbers[3] = "内力 " + std::to_string(v.inner) + "/" + std::to_string(v.innerMax);
  }
  return v;
}

bool Inside(const Tqe_MenuHandler& m, int x0, int y0, int x1, int y1) {
  return m.MouseX >= x0 && m.MouseX <= x1 && m.MouseY >= y0 && m.MouseY <= y1;
}

const char* const kStatusNames[27] = {"醉",     "内伤",   "麻痹",     "走火入魔", "中毒",       "封穴",   "气血失调",
                                      "流血",   "昏迷",   "混乱",     "玉蜂毒",   "生死符",     "毒量",   "毒等级",
                                      "无力",   "赤炼毒", "豹胎易筋丸", "七心海棠毒", "寒冰毒",   "情花毒", "冻伤",
                                      "烧伤",   "重创",   "呕血",     "血流不止", "毒气攻心",   "寒毒"};

}  // namespace

Tqe_ControlForm::Tqe_ControlForm() {
  SetBounds(0, B, 800, 170);
  SetBorderWidth(0);
  DrawnUnderWindows = true;  // the bottom band: windows the player opens lie over its date and position lines
  Visible = 1;
  Enabled = 1;
  lastChatTime = CurrentTimeMs;
  qiBar = Pic("yu017");
  energyBar = Pic("yu016");
  spiritBar = Pic("yu014");
  innerBar = Pic("yu015");
  for (int i = 0; i < 7; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", 41 + i);
    StatusIcons[static_cast<size_t>(i)] = Pic(name);
  }
  Pictures.fill(-1);
  Pictures[0] = Pic("yu047");
  for (int i = 1; i <= 10; ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "yu%03d", 47 + i);
    Pictures[static_cast<size_t>(i)] = Pic(name);
  }
  const char* frames[] = {"yu009", "yu010", "yu022", "yu002", "yu003", "yu001",
                          "yu008", "yu021", "yu020", "yu018", "yu019", "yu023"};
  for (int i = 0; i < 12; ++i) Pictures[static_cast<size_t>(32 + i)] = Pic(frames[i]);

  MiniToggle = MakePictureButton(this, "yu011", 20, B - 166, 19, 19);
  MiniToggle->OnClick = [this] { ToggleMiniButton(); };
  RowsToggle = MakePictureButton(this, "yu004", 344, B - 139, 21, 31);
  RowsToggle->OnClick = [this] { ToggleShortcutRows(); };
  ChatViewButton = MakePictureButton(this, "yu007", 761, B - 165, 19, 19);
  ChatViewButton->OnClick = [this] { CycleChatView(); };
  BirdToggle = MakePictureButton(this, "yu006", 743, B - 160, 18, 19);
  BirdToggle->OnClick = [this] { ToggleMailBird(); };
  ChatEditor = new Tqe_Editor(this);
  ChatEditor->SetBounds(259, -20, 277, 20);
  ChatEditor->SetMaxLength(84);
  ChatEditor->Visible = 1;
  ChatEditor->OnEnter = [this](uint16_t&, uint8_t) { SubmitChat(); };
  ChatEditor->OnPageUp = [this](uint16_t&, uint8_t) { RecallOlderLine(); };
  ChatEditor->OnPageDown = [this](uint16_t&, uint8_t) { RecallNewerLine(); };
  ChannelListButton = MakePictureButton(this, "yu026", 164, B - 20, 18, 18);
  ChannelListButton->OnClick = [] {
    // The pop-up opens at its own place, above the chat line, wholly on the screen.
    if (qe_ChannelPop) qe_ChannelPop->ShowAt(0, 0);
  };
  PageButtons[0] = MakePictureButton(this, "yu024", 528, B - 105, 17, 18);
  PageButtons[0]->OnClick = [this] { PrevTagPage(); };
  PageButtons[1] = MakePictureButton(this, "yu025", 528, B - 85, 17, 18);
  PageButtons[1]->OnClick = [this] { NextTagPage(); };
  PageButtons[2] = MakePictureButton(this, "yu027", 530, B - 60, 13, 11);
  PageButtons[2]->OnClick = [] { PrevShortcutPage(); };
  PageButtons[3] = MakePictureButton(this, "yu028", 530, B - 38, 13, 11);
  PageButtons[3]->OnClick = [] { NextShortcutPage(); };
  ChannelButton = new Tqe_DlgButton(this);
  ChannelButton->SetBounds(182, -20, 76, 20);
  ChannelButton->Visible = 1;
  // The toggles and steppers take a person's quick second click too: two clicks toggle twice, step twice. The
  // command tags (a command run twice) and the channel list (a pop-up) keep the one press per pressed frame.
  for (Tqe_Button* b : {MiniToggle, RowsToggle, ChatViewButton, BirdToggle, PageButtons[0], PageButtons[1],
                        PageButtons[2], PageButtons[3], static_cast<Tqe_Button*>(ChannelButton)})
    b->EveryPressClicks = true;
  for (int i = 0; i < 8; ++i) {
    auto* tag = new Tqe_TagButton(this);
    tag->SetBounds(190 + 42 * i, -102, 36, 36);
    tag->Tag = i;
    tag->OnCommand = [this](int32_t id) { RunTagCommand(id); };
    tag->OnDropTag = [this](Tqe_TagButton* t, Tqe_GrBasic* target) { OnTagDrop(t, target); };
    Tags[static_cast<size_t>(i)] = tag;
    auto* slot = new Tqe_ShortCutImage(this);
    slot->SetBounds(190 + 42 * i, -62, 36, 36);
    slot->Tag = i;
    slot->OnDrop = [this](Tqe_GrBasic* s, Tqe_GrBasic* target) { OnShortcutDrop(s, target); };
    Slots[static_cast<size_t>(i)] = slot;
  }
  Bird = new Tqe_BirdButton(this);
  Bird->Picture = Pic("yu029");
}

int Tqe_ControlForm::GaugeWidth(int64_t c, int64_t m, int W) {
  if (m <= 0) return c > 0 ? W : 0;
  if (c >= m && c > 0) return W;
  if (c <= 0) return 0;
  return static_cast<int>(c * W / m);
}

std::string Tqe_ControlForm::PositionText(int32_t x, int32_t y) {
  char text[32];
  std::snprintf(text, sizeof text, "%5d,%5d", static_cast<int>(x), static_cast<int>(y));
  return text;
}

bool Tqe_ControlForm::HasAnyStatus() const {
  if (!qe_Role) return false;
  for (int w = 1; w <= 27; ++w)
    if (qe_Role->status[static_cast<size_t>(w)] != 0) return true;
  return false;
}

std::string Tqe_ControlForm::GetStatusText() const {
  std::string text;
  if (qe_Role)
    for (int w = 1; w <= 27; ++w)
      if (qe_Role->status[static_cast<size_t>(w)] != 0) text += std::string(kStatusNames[w - 1]) + " ";
  // The character sheet's two extra state texts.
  if (qe_InfoForm)
    for (const std::string& extra : {qe_InfoForm->OrdinaryPoisonText, qe_InfoForm->ItemPoisonText})
      if (!extra.empty()) text += extra + " ";
  if (qe_Role && qe_Role->pregnancyStart != 0) text += "怀孕中";
  return text.empty() ? std::string("无") : text;
}

bool Tqe_ControlForm::IsInRaceMaps() const {
  if (eventMode != 4 || !qe_ManManager || !qe_ManManager->MyRole) return false;
  const uint16_t map = qe_ManManager->MyRole->NowMap;
  return (map >= 3301 && map <= 3305) || map == 3307;
}

int Tqe_ControlForm::QiPicture() const {
  if (qe_Role && qe_Role->status[23] != 0) return Pictures[1];
  if (qe_Role && qe_Role->status[27] != 0) return Pictures[8];
  return compactGauges ? Pictures[39] : qiBar;
}

void Tqe_ControlForm::ToggleMiniButton() {
  compactGauges = compactGauges ? 0 : 1;
  if (MiniToggle) MiniToggle->SetBounds(20, compactGauges ? -58 : -166, 19, 19);
}

void Tqe_ControlForm::ApplyRowLayout() {
  if (RowsToggle) RowsToggle->SetBounds(344, shortcutRowsHidden ? -53 : -139, 21, 31);
  for (Tqe_Button* b : PageButtons)
    if (b) b->Visible = shortcutRowsHidden ? 0 : 1;
  for (Tqe_TagButton* t : Tags)
    if (t) t->Visible = shortcutRowsHidden ? 0 : 1;
  for (Tqe_ShortCutImage* t : Slots)
    if (t) t->Visible = shortcutRowsHidden ? 0 : 1;
}

void Tqe_ControlForm::ToggleShortcutRows() {
  shortcutRowsHidden = shortcutRowsHidden ? 0 : 1;
  ApplyRowLayout();
}

int Tqe_ControlForm::PaneTop() const { return qe_NoteForm2 ? qe_NoteForm2->Top : B; }

void Tqe_ControlForm::PlaceChatButtons(int paneTop) {
  // Children sit relative to the panel's top line (600): the buttons stay 57 and 52 pixels above the pane's
  // top edge, or above the screen's foot while the pane is hidden.
  if (ChatViewButton) ChatViewButton->SetBounds(761, paneTop - 657, 19, 19);
  if (BirdToggle) BirdToggle->SetBounds(743, paneTop - 652, 18, 19);
}

void Tqe_ControlForm::CycleChatView() {
  const uint8_t m = chatViewMode;
  if (m == 2) {
    PlaceChatButtons(PaneTop());
    if (qe_NoteForm2) qe_NoteForm2->SetVisible(true);
  } else {
    PlaceChatButtons(B);
    if (qe_NoteForm2) qe_NoteForm2->SetVisible(false);
  }
  chatViewMode = static_cast<uint8_t>((m + 1) % 3);
  DisplayMode = chatViewMode;
}

void Tqe_ControlForm::ToggleMailBird() {
  if (!Bird) return;
  if (Bird->State == 1) {
    Bird->Picture = Pic("yu030");
    Bird->State = 2;
  } else if (Bird->State == 0 || Bird->State == 2) {
    Bird->Picture = Pic("yu029");
    Bird->State = 1;
  } else {
    return;
  }
  Bird->Frame = 0;
}


bool Tqe_ControlForm::OnPlate(int x, int y) const {
  for (const TPlate& p : PlatesDrawn)
    if (UiPictures().IsPictureOpaqueAt(p.picture, x - p.x, y - p.y)) return true;
  return false;
}

void Tqe_ControlForm::Paint() {
  PlatesDrawn.clear();
  if (!qe_Role) return;
  const TGaugeValues v = GaugeValues(*this, false);
  const auto DrawPicture = [this](int index, int x, int y) {
    ::DrawPicture(index, x, y);
    if (index >= 0) PlatesDrawn.push_back({index, x, y});
  };
  if (compactGauges) {
    DrawPicture(Pictures[33], 0, B - 66);
    for (int k = 0; k < 4; ++k) DrawPicture(Pictures[43], 2 + 39 * k, B - 27);
    DrawGauge(Pictures[40], 6, B - 24, 31, 18, v.energy, v.energyMax);
    DrawGauge(QiPicture(), 46, B - 24, 31, 18, v.qi, v.qiMax);
    DrawGauge(Pictures[41], 85, B - 24, 31, 18, v.spirit, v.spiritMax);
    DrawGauge(Pictures[42], 124, B - 24, 31, 18, v.inner, v.innerMax);
  } else {
    DrawPicture(Pictures[32], 0, B - 108);
    DrawPicture(Pictures[33], 0, B - 174);
    static constexpr int iconX[7] = {5, 28, 50, 71, 94, 115, 138};
    for (int i = 0; i < 7; ++i) DrawPicture(StatusIcons[static_cast<size_t>(i)], iconX[i], B - 131);
    for (int k = 0; k < 4; ++k) DrawPicture(Pictures[34], 8, B - 100 + 23 * k);
    DrawGauge(energyBar, 13, B - 97, 136, 15, v.energy, v.energyMax);
    DrawGauge(QiPicture(), 13, B - 74, 136, 15, v.qi, v.qiMax);
    DrawGauge(spiritBar, 13, B - 51, 136, 15, v.spirit, v.spiritMax);
    DrawGauge(innerBar, 13, B - 28, 136, 15, v.inner, v.innerMax);
  }
  int d = 0;
  if (shortcutRowsHidden) {
    DrawPicture(Pictures[35], 162, B - 53);
    DrawPicture(Pictures[37], 162, B - 22);
    d = 86;
  } else {
    DrawPicture(Pictures[35], 162, B - 139);
    DrawPicture(Pictures[36], 162, B - 108);
    DrawPicture(Pictures[37], 162, B - 22);
    if (qe_GameSet) DrawText(169, B - 96, std::to_string(qe_GameSet->CurrentTagPage), 120, 0x0841, 0xFFFF);
  }
  const int clockTop = chatViewMode == 0 ? PaneTop() : B;
  DrawPicture(Pictures[38], 548, clockTop - 66);
  // The clock's text is made again only when the second changes, not every frame.
  const std::time_t now = std::time(nullptr);
  if (static_cast<int64_t>(now) != clockTime_) {
    std::tm local{};
    localtime_r(&now, &local);
    std::snprintf(clockText_, sizeof clockText_, "%02d:%02d", local.tm_hour, local.tm_min);
    clockTime_ = static_cast<int64_t>(now);
  }
  const char* clock = clockText_;
  DrawText(690, clockTop - 42, clock, 120, 0, 0xFFFF);
  if (qe_ManManager && qe_ManManager->MyRole) {
    const int ox = qe_SceneCtrl ? qe_SceneCtrl->OffsetX : 0, oy = qe_SceneCtrl ? qe_SceneCtrl->OffsetY : 0;
    const int32_t x = qe_ManManager->MyRole->GetX() + ox, y = qe_ManManager->MyRole->GetY() + oy;
    const int64_t place = static_cast<int64_t>(static_cast<uint32_t>(x)) << 32 | static_cast<uint32_t>(y);
    if (place != positionShown_ || positionText_.empty()) {
      positionText_ = PositionText(x, y);
      positionShown_ = place;
    }
    DrawText(234, B + d - 130, positionText_, 200, 0, 0xFFFF);
  }
  DrawText(174, B + d - 130, mapName, 200, 0, 0xFFFF);
  DrawGameDate(d);
  if (eventMode == 4 || (eventShown && eventMode >= 1 && eventMode <= 3)) {
    static const char* const targets[] = {"盗贼", "妖物", "黄金猪", "鬼怪"};
    const int y = eventMode == 4 || chatViewMode != 0 ? B - 60 : B - 100;
    DrawText24(570, y, std::string("剩余") + targets[eventMode - 1] + "：" + std::to_string(eventRemaining), 0xFC00);
    if (eventMode == 4 && FeatureSwitchOn()) DrawText24(570, B - 40, std::to_string(NpcListCount()), 0xFC00);
  }
  DrawTestDisplay();
  ApplyRowLayout();
  DrawFightEventLines();
}

void Tqe_ControlForm::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  Paint();
  if ((!shortcutRowsHidden && Inside(manager, 190, 537, 518, 569)) || OnPlate(manager.MouseX, manager.MouseY))
    manager.SetHover(this);
  // The panel lies under the windows, the chat pane among them; the mail bird stands over the pane's corner, so
  // it is drawn, and clicked, after the pane.
  manager.StandOver(Bird, qe_NoteForm2);
  UpdateChildren(manager);
  if (!shortcutRowsHidden) DrawPageHints(manager);
  DrawClockHint(manager);
  if (!qe_Role) return;
  const Tqe_Role& r = *qe_Role;
  if (!compactGauges) {
    // The hovered icon's text only: the others are not shown.
    const auto status = [&](int i) -> std::string {
      switch (i) {
        case 0: return "饮食 " + std::to_string(r.satiety);
        case 1: return "饮水 " + std::to_string(r.sustenance);
        case 2: return "金钱 " + std::to_string(r.money);
        case 3: return "状态 " + GetStatusText();
        case 4: return "善恶 " + std::to_string(r.attribute69);
        case 5: return "学点 " + std::to_string(r.studyPoints);
        default: return "实战 " + std::to_string(GetCombatExperience64());
      }
    };
    static constexpr int x0[7] = {7, 28, 50, 72, 94, 117, 138}, x1[7] = {22, 45, 66, 88, 110, 132, 155};
    for (int i = 0; i < 7; ++i)
      if (Inside(manager, x0[i], B - 133, x1[i], B - 115)) {
        DrawText(x0[i], B - 149, status(i), i == 3 ? 450 : 120, 0x001F, 0xFFFF);
        break;
      }
  }
  // The numbers are made only when one of them shows (a held Ctrl, the pointer over a gauge), not every frame.
  std::optional<TGaugeValues> values;
  const auto drawNumber = [&](int k, int x, int y) {
    if (!values) values = GaugeValues(*this, true);
    static constexpr uint16_t backs[4] = {0x0540, 0xA800, 0xAD60, 0x0015};
    DrawText(x, y, values->numbers[k], values->fightKind != 0 ? 120 : 160, backs[k], 0xFFFF);
  };
  for (int k = 0; k < 4; ++k) {
    if (!compactGauges) {
      const int y = B - 97 + 23 * k;
      if (ctrlHeld)
        drawNumber(k, 13, y);
      else if (Inside(manager, 13, y, 149, y + 15))
        drawNumber(k, manager.MouseX, manager.MouseY - 15);
    } else if (!ctrlHeld) {
      static constexpr int cx0[4] = {6, 44, 83, 123}, cx1[4] = {37, 76, 116, 156};
      if (Inside(manager, cx0[k], B - 25, cx1[k], B - 4)) drawNumber(k, manager.MouseX, manager.MouseY - 15);
    }
  }
}

// ---- the feature switch, the test display and the hero battles' gauges

bool Tqe_ControlForm::FeatureSwitchOn() {
  if (Tqe_CommandForm::FeatureSwitchHook) return Tqe_CommandForm::FeatureSwitchHook();
  return qe_Role && qe_Role->featureLevel != 0;
}

int32_t Tqe_ControlForm::NpcListCount() { return qe_NPCManager ? qe_NPCManager->LiveCount : 0; }

void Tqe_ControlForm::DrawTestDisplay() {
  if (shortcutRowsHidden || !FeatureSwitchOn() || !IsSpecialTestMan(0)) return;
  DrawText(192, B - 90, std::to_string(qe_SceneCtrl ? qe_SceneCtrl->MapId : 0), 200, 0xFFFF, 0xF800);
  DrawText(192, B - 70, "驹:" + (SceneHandleNameHook ? SceneHandleNameHook() : std::string()), 200, 0xFFFF, 0xF800);
}

int Tqe_ControlForm::FightGaugeKind(TFightGauges& out) const {
  if (!ActiveFight) return 0;
  const int kind = ActiveFight->FightKind;
  if (kind != 11 && kind != 13 && kind != 15) return 0;
  if (!FightGaugesHook || !FightGaugesHook(kind, out)) return 0;
  return kind;
}

void Tqe_ControlForm::DrawPageHints(const Tqe_MenuHandler& manager) {
  int page = qe_GameSet ? qe_GameSet->ItemShortcutPage : 1;
  if (page < 1 || page > Tqe_GameSet::kShortcutPages) page = 1;
  char number[8];
  std::snprintf(number, sizeof number, "%02d", page);
  DrawText(166, B - 50, number, 120, 0x0841, 0xFFFF);
  struct Hint {
    int x0, y0, x1, y1, x, y;
    const char* text;
  };
  static constexpr Hint kHints[] = {
      {528, B - 63, 545, B - 42, 548, B - 62, "Ctrl+←"},
      {528, B - 46, 570, B - 26, 548, B - 41, "Ctrl+→"},
      {528, B - 105, 545, B - 88, 548, B - 102, "Ctrl+↑"},
      {528, B - 88, 570, B - 68, 548, B - 85, "Ctrl+↓"},
  };
  for (const Hint& h : kHints)
    if (Inside(manager, h.x0, h.y0, h.x1, h.y1)) {
      DrawText(h.x, h.y, h.text, 120, 0x001F, 0xFFFF);
      break;
    }
}
