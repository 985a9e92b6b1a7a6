#include "features/sea/Vor_SeaChat.h"

#include <array>

#include "features/sea/Vor_BuildShip.h"
#include "features/sea/Vor_BuildStock.h"
#include "features/sea/Vor_CtrlBoat.h"
#include "features/sea/Vor_SeaBoat.h"
#include "core/qe_notice.h"
#include "foundation/qe_consts.h"
#include "map/qe_scenestate.h"
#include "text/qe_tpu_chin.h"
#include "ui/qe_button.h"
#include "ui/qe_editor.h"
#include "ui/qe_menu.h"
#include "ui/qe_uiservices.h"
#include "windows/hud/qe_hud.h"
#include "world/qe_players.h"

const std::array<const char*, 9> SeaPlaceNumerals{"", "一", "二", "三", "四", "五", "六", "七", "八"};

std::string SeaLogTimeText(int month, int day, int doubleHour, int quarter) {
  std::string t;
  if (month <= 9) t += " ";
  t += std::to_string(month) + "月";
  t += day <= 9 ? "  " : " ";
  t += std::to_string(day) + "日 ";
  t += DoubleHourNames[static_cast<size_t>(doubleHour >= 0 && doubleHour < 12 ? doubleHour : 0)];
  t += "时 " + std::to_string(quarter) + "刻";
  return t;
}

std::string SeaLogTimeNow() {
  if (!qe_SceneState) return {};
  const Tqe_SceneState& s = *qe_SceneState;
  return SeaLogTimeText(s.MonthIndex + 1, s.DayIndex + 1, s.DoubleHour, s.Quarter);
}

namespace {

void SeaPopText(int x, int y, uint16_t fore, uint16_t back, const std::string& text) {
  if (qe_Chinese && !text.empty()) qe_Chinese->DrawText(x, y, 0, fore, back, 300, 15, text, UiBackSurface(), false);
}

bool InBox(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }

struct TPopLine {
  int x, y, right;
};

// The hit line of a crew list place i: places 1..4 in the left column, 5..7 in the right one.
TPopLine PlaceLine(int i) {
  if (i <= 4) return {25, 15 + 20 * (i - 1), 209};
  return {230, 15 + 20 * (i - 5), 414};
}

const std::array<TVor_Sailor, 8>* CrewList(uint8_t kind) {
  if (!qe_CtrlBoat) return nullptr;
  switch (kind) {
    case 2: return &qe_CtrlBoat->GunList;
    case 3: return &qe_CtrlBoat->RepairList;
    case 4: return &qe_CtrlBoat->StandbyList;
    default: return nullptr;
  }
}

int32_t OwnManIdOfBoats() { return qe_BoatManager ? qe_BoatManager->OwnManId() : 0; }

}  // namespace

// ---------------------------------------------------------------- crew pop-up

TVor_WorkerPop::TVor_WorkerPop() {
  SetBounds(181, 340, 435, 130);
  Background = UiPictures().IndexOfPicture("seaf55");
  MastMarker = UiPictures().IndexOfPicture("seaf74");
  Icons = UiPictures().IndexOfPicture("seaf56");
  SetVisible(false);
}

int TVor_WorkerPop::LineAt(int x, int y, int32_t* playerId) const {
  const int rx = x - Left, ry = y - Top;
  auto found = [&](int line, int32_t id) {
    if (playerId) *playerId = id;
    return line;
  };
  if (Kind == 1 && qe_CtrlBoat) {
    for (int i = 1; i <= 4; ++i) {
      const TVor_Sailor& s = qe_CtrlBoat->MastList[static_cast<size_t>(i)];
      const int ly = 20 + 30 * (i - 1);
      if (s.Id != 0 && InBox(rx, ry, 75, ly, 283, ly + 16)) return found(i, s.Id);
    }
  } else if (const auto* list = CrewList(Kind)) {
    for (int i = 1; i <= 7; ++i) {
      const TVor_Sailor& s = (*list)[static_cast<size_t>(i)];
      const TPopLine l = PlaceLine(i);
      if (s.Id != 0 && InBox(rx, ry, l.x, l.y, l.right, l.y + 16)) return found(i, s.Id);
    }
  } else if (Kind == 5 && qe_BoatManager && InBox(rx, ry, 25, 15, 193, 31)) {
    return found(1, qe_BoatManager->OwnBoatId);
  }
  return found(0, 0);
}

void TVor_WorkerPop::Line(int index, int x, int y, int right, const std::string& text, int mx, int my) {
  const bool lit = index > 0 && InBox(mx - Left, my - Top, x, y, right, y + 16);
  SeaPopText(Left + x, Top + y, lit ? 0x001F : 0xFFFF, lit ? 0xFFFF : 0, text);
}

void TVor_WorkerPop::Update(Tqe_MenuHandler& manager) {
  if (!Visible) return;
  if (Background >= 0) UiDrawPicture(Background, Left, Top, true);
  const int mx = manager.MouseX, my = manager.MouseY;
  if (Kind == 1 && qe_CtrlBoat) {
    for (int i = 1; i <= 4; ++i) {
      const TVor_Sailor& s = qe_CtrlBoat->MastList[static_cast<size_t>(i)];
      if (s.Id == 0) continue;
      const int row = 30 * (i - 1);
      if (MastMarker >= 0) UiDrawPicture(MastMarker, Left + 30, Top + 15 + row, true);
      const int v = s.Duty;
      if (Icons >= 0 && v >= 1 && v <= 16) {
        const plat::Rect cell = v <= 8 ? plat::Rect{22 * (v - 1), 0, 22 * v, 23} : plat::Rect{22 * (v - 9), 23, 22 * (v - 8), 46};
        UiDrawPicturePart(Icons, Left + 33, Top + 17 + row, cell, true);
      }
      Line(i, 75, 20 + row, 283, std::string("第") + SeaPlaceNumerals[static_cast<size_t>(i)] + "桅杆_" + s.Name, mx, my);
    }
  } else if (const auto* list = CrewList(Kind)) {
    for (int i = 1; i <= 7; ++i) {
      const TVor_Sailor& s = (*list)[static_cast<size_t>(i)];
      if (s.Id == 0) continue;
      std::string text;
      if (Kind == 2) {
        const size_t g = static_cast<size_t>(i - 1);
        const int part = g < qe_CtrlBoat->GunParts.size() ? qe_CtrlBoat->GunParts[g] : 0;
        text = qe_CtrlBoat->PartName(part) + ":" + s.Name;
      } else {
        text = std::string(Kind == 3 ? "修复室" : "待命") + SeaPlaceNumerals[static_cast<size_t>(i)] + ":" + s.Name;
      }
      const TPopLine l = PlaceLine(i);
      Line(i, l.x, l.y, l.right, text, mx, my);
    }
  } else if (Kind == 5 && qe_BoatManager) {
    const TVor_BoatManager& b = *qe_BoatManager;
    Line(1, 25, 15, 193, "船长：" + b.CaptainName, mx, my);
    SeaPopText(Left + 225, Top + 15, 0xFFFF, 0, "船号_" + (b.OwnBoat ? b.OwnBoat->Name : std::string()));
    SeaPopText(Left + 25, Top + 35, 0xFFFF, 0, "海域：" + b.SeaAreaText);
    const int32_t ox = qe_SceneState ? qe_SceneState->OffsetX : 0, oy = qe_SceneState ? qe_SceneState->OffsetY : 0;
    const int32_t x = b.OwnBoat ? b.OwnBoat->X : 0, y = b.OwnBoat ? b.OwnBoat->Y : 0;
    SeaPopText(Left + 25, Top + 55, 0xFFFF, 0, "座标：" + std::to_string(x + ox) + "_" + std::to_string(y + oy));
    SeaPopText(Left + 25, Top + 75, 0xFFFF, 0, "时辰：" + SeaLogTimeNow());
  } else if (Kind == 7) {
    SeaPopText(Left + 25, Top + 15, 0xFFFF, 0, FerryTitle);
    int32_t x = 0, y = 0;
    if (FerryPosition) FerryPosition(x, y);
    const int32_t ox = qe_SceneState ? qe_SceneState->OffsetX : 0, oy = qe_SceneState ? qe_SceneState->OffsetY : 0;
    SeaPopText(Left + 25, Top + 35, 0xFFFF, 0, "座标：" + std::to_string(x + ox) + "_" + std::to_string(y + oy));
    SeaPopText(Left + 25, Top + 55, 0xFFFF, 0, "时辰：" + SeaLogTimeNow());
  }
  if (MouseInside(manager)) manager.SetHover(this);
  UpdateChildren(manager);
}

void TVor_WorkerPop::MouseDown(uint8_t, int x, int y) {
  if (!qe_CtrlBoat || Kind == 7) return;
  int32_t id = 0;
  if (LineAt(x, y, &id) == 0 || id == 0) return;
  if (Kind == 5 && id == OwnManIdOfBoats()) return;
  qe_CtrlBoat->SetTalkTargetById(id);
}

// ---------------------------------------------------------------- channel button and pop-up

void MirrorControlPanelChannel(int index) {
  if (qe_ControlForm && qe_ControlForm->ChannelButton) qe_ControlForm->ChannelButton->SetIndex(index);
}

namespace {
// A class-1 ship has no second hull row: a channel change must not bring its arrows back.
void KeepClassOneRows() {
  if (!qe_BuildStock || !qe_BuildShip || qe_BuildShip->ShipClass != 1) return;
  qe_BuildStock->ShowButton(TVor_BuildStock::kRowBBack, false);
  qe_BuildStock->ShowButton(TVor_BuildStock::kRowBOn, false);
}
}  // namespace

TVor_DlgButton::TVor_DlgButton(Tqe_GrBasic* parent, std::function<void()> focusOwnerChat)
    : Tqe_DlgButton(parent), focusOwnerChat_(std::move(focusOwnerChat)) {
  OnClick = [this] { Step(); };
}

void TVor_DlgButton::Step() {
  int next = Index + 1;
  if (next > 6) next = 0;
  SetIndex(next);
  MirrorControlPanelChannel(Index);
  if (focusOwnerChat_) focusOwnerChat_();
  KeepClassOneRows();
}

TVor_ChannelPop::TVor_ChannelPop(int ownerKind, std::function<void(int)> select) {
  OwnerKind = static_cast<uint8_t>(ownerKind);
  if (ownerKind == 1) SetBounds(152, 322, Width, Height);
  else SetBounds(140, 406, Width, Height);
  if (qe_ChannelPop) NormalMode = qe_ChannelPop->NormalMode;
  OnSelectChannel = [select = std::move(select)](int channel) {
    if (select) select(channel);
    KeepClassOneRows();
  };
  SetVisible(false);
}

// ---------------------------------------------------------------- the chat strip

void TVor_SeaChat::Create(Tqe_Form* owner, int ownerKind, const TPlaces& p) {
  Line = new Tqe_Editor(owner);
  Line->SetBounds(p.lineX, p.lineY, 336, 20);
  Line->SetMaxLength(84);
  Line->Visible = 1;
  Line->OnEnter = [this](uint16_t&, uint8_t) { SendChatLine(); };
  Line->OnPageUp = [this](uint16_t&, uint8_t) { RecallPreviousChat(); };
  Line->OnPageDown = [this](uint16_t&, uint8_t) { RecallNextChat(); };
  Channel = new TVor_DlgButton(owner, [this] { FocusLine(); });
  Channel->SetBounds(p.channelX, p.channelY, 76, 20);
  Channel->Visible = 1;
  if (qe_ControlForm && qe_ControlForm->ChannelButton) Channel->SetIndex(qe_ControlForm->ChannelButton->Index);
  PopButton = PlacePictured(new Tqe_Button(owner), p.popX, p.popY, 20, 20, "btn001");
  PopButton->OnClick = [this] { OpenChannelPopup(); };
  Pop = new TVor_ChannelPop(ownerKind, [this](int channel) { SelectChannel(channel); });
  if (qe_MenuHandler) qe_MenuHandler->AddWindow(Pop);
}

void DeleteSeaPopup(Tqe_GrBasic* pop) {
  if (!pop) return;
  if (qe_MenuHandler) qe_MenuHandler->RemoveWindow(pop);
  delete pop;  // the window manager forgets it as its pop-up
}

void TVor_SeaChat::Destroy() {
  DeleteSeaPopup(Pop);
  Pop = nullptr;
}

void TVor_SeaChat::SendChatLine() {
  if (!Line || !qe_ControlForm || !qe_ControlForm->ChatEditor) return;
  Tqe_Editor& input = *qe_ControlForm->ChatEditor;
  input.SetText(Line->RawText);
  qe_ControlForm->SubmitChat();
  if (input.RawText != Line->RawText) Line->Clear();
}

void TVor_SeaChat::RecallPreviousChat() {
  if (!qe_ControlForm) return;
  qe_ControlForm->RecallOlderLine();
  if (Line && qe_ControlForm->ChatEditor) Line->SetText(qe_ControlForm->ChatEditor->RawText);
}

void TVor_SeaChat::RecallNextChat() {
  if (!qe_ControlForm) return;
  qe_ControlForm->RecallNewerLine();
  if (Line && qe_ControlForm->ChatEditor) Line->SetText(qe_ControlForm->ChatEditor->RawText);
}

void TVor_SeaChat::OpenChannelPopup() {
  if (Pop) Pop->ShowAt(0, 0);
}

void TVor_SeaChat::SetChannel(int index) {
  if (Channel) Channel->SetIndex(index);
  MirrorControlPanelChannel(Channel ? Channel->Index : index);
  FocusLine();
}

void TVor_SeaChat::SelectChannel(int index) {
  SetChannel(index);
  if (index == 1 && qe_SelectTalkerForm) qe_SelectTalkerForm->ResetInput();
}

void TVor_SeaChat::SetTalkTargetById(int32_t playerId) {
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfId(playerId) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return;
  if (qe_ControlForm) qe_ControlForm->TalkTarget = playerId;
  GameChatLine("交谈对象设为 " + p->GetName(), 3, true, -1);
  SetChannel(1);
}

void TVor_SeaChat::SetTalkTargetByName(const std::string& name) {
  const int32_t i = qe_PlayerManager ? qe_PlayerManager->IndexOfName(name) : -1;
  const Tqe_Player* p = i >= 0 ? qe_PlayerManager->GetPlayer(i) : nullptr;
  if (!p) return GameNotice(" 不在游戏中", 0);
  SetTalkTargetById(p->id);
}

void TVor_SeaChat::FocusLine() {
  if (qe_MenuHandler && Line) qe_MenuHandler->SetFocus(Line);
}
