#include "ui/qe_route.h"

#include <algorithm>

#include "net/qe_comm.h"
#include "net/qe_msgsend.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "ui/qe_bclass.h"
#include "ui/qe_bootstrap.h"
#include "ui/qe_button.h"
#include "ui/qe_cursor.h"
#include "ui/qe_dialogs.h"
#include "ui/qe_editor.h"
#include "ui/qe_inputhooks.h"
#include "ui/qe_menu.h"
#include "ui/qe_popform.h"
#include "ui/qe_scroll.h"
#include "ui/qe_uiservices.h"
#include "ui/qe_widgetsets.h"

namespace {

void RouteNotice(const std::string& text) {
  if (UiHooks().addNotice) UiHooks().addNotice(text, 0);
}

// The kind of the open pop-up: the toolkit's own widget sets know theirs; the hooks name the others.
TPopupKind KindOfPopup(const Tqe_GrBasic* popup) {
  TPopupKind kind = WidgetSetPopupKind(popup);
  return kind != TPopupKind::Other ? kind : InputHooks().PopupKind(popup);
}

void RouteQueueRaw(const std::string& message) {
  if (qe_MsgSender) {
    qe_MsgSender->SendQueued(message);
  } else if (qe_Commute) {
    qe_Commute->QueueMessage(message);
  }
}

bool Visible(const Tqe_GrBasic* w) { return w && w->Visible; }

const void* HoverObject(const Tqe_MenuHandler& m) { return m.HoverIsWidget ? nullptr : m.Hover; }

// Hides a pop-up and takes it off the show queue.
void ClosePopup(Tqe_MenuHandler& m, Tqe_GrBasic* popup) {
  popup->SetVisible(false);
  m.UnqueueShow(popup);
}

bool InSet(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

}  // namespace

bool Tqe_MenuRouter::TakesTyping(Tqe_GrBasic* w) {
  return w && (dynamic_cast<Tqe_Editor*>(w) || (InputHooks().WidgetRoles(w) & kRoleMemo));
}

TInputScreen Tqe_MenuRouter::Screen() {
  Tqe_InputHooks& h = InputHooks();
  TInputScreen s;
  if (!h.StageExists()) return s;
  s.stage = h.Stage();
  if (h.SceneExists()) {
    s.sceneKind = h.SceneKind();
    s.map = h.SceneMap();
  }
  s.fight = h.FightRunning();
  return s;
}

bool Tqe_MenuRouter::ToolBelongsToWorkKind(int tool, int workKind) {
  switch (workKind) {
    case 1: return InSet(tool, {45010, 45023, 45035, 45039, 45403, 45423});
    case 2: return InSet(tool, {45001, 45002, 45018, 45033, 45037, 45405, 45425});
    case 3: return InSet(tool, {45007, 45021, 45034, 45038, 45401, 45421});
    case 4: return InSet(tool, {45014, 45026, 45036, 45040, 45214, 45269, 45321, 45408, 45428});
    default: return false;
  }
}

std::string Tqe_MenuRouter::ClipboardTextForEditor() {
  std::string text = plat::GetClipboardText();
  std::erase_if(text, [](char c) { return static_cast<uint8_t>(c) < 0x20; });
  return text;
}

// ---------------------------------------------------------------------------------------------------------
// Mouse down

void Tqe_MenuRouter::MouseDown(int button, uint8_t shift, int x, int y) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  // A press that lands on a shown window or control, or on a game screen that covers the field, is that
  // window's, and so is the second press of its double click: nothing of either reaches the field (a walk, an
  // NPC, the world's objects), even when the window closed on the first press or its release. The second press
  // of a double click whose first press left its screen (the table's 结束, the fight's banner) reaches nothing
  // at all, nor do its release and its double click.
  const TInputScreen screen = Screen();
  Tqe_GrBasic* const hoverWidget = m.HoverWidget();
  const bool through = button == 0 && hoverWidget && hoverWidget->LetsPressThrough(x, y);
  bool fieldOff = false;
  if (button >= 0 && button < 3) {
    const auto b = static_cast<size_t>(button);
    const std::optional<Tqe_MenuHandler::TLastPress> first = m.LastPress[b];
    if ((shift & plat::kDouble) && first) {
      if (first->screen != screen) {
        m.ButtonScreens[b] = first->screen;
        return;
      }
      fieldOff = first->onWindow;
    }
    m.ButtonScreens[b] = screen;
    const bool gameScreen = screen.sceneKind == 3 || screen.sceneKind == 4;
    m.LastPress[b] = Tqe_MenuHandler::TLastPress{screen, fieldOff || gameScreen || (hoverWidget && !through)};
  }
  Tqe_InputHooks& h = InputHooks();
  Tqe_Cursor* c = qe_Cursor;

  // 1. the stage controller
  if (!h.StageExists() || h.StageClosing()) return;
  if (h.Stage() == 0) {
    h.LeaveStage();
    return;
  }
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  // 2. the scene's own modes
  if (sk == 3) {
    h.ToolMouseDown(TSceneTool::MiniGame, button, shift, x, y);
    return;
  }
  // The dice tables take every right press here and a left press only below, with no window under it.
  if (sk == 4 && button == 1) h.ToolMouseDown(TSceneTool::Mode4, button, shift, x, y);
  if (sk == 10 && h.ToolActive(TSceneTool::KFDemo)) h.ToolMouseDown(TSceneTool::KFDemo, button, shift, x, y);

  // 3. the open pop-up
  if (m.Popup) {
    Tqe_GrBasic* popup = m.Popup;
    Tqe_GrBasic* hover = m.HoverWidget();
    switch (KindOfPopup(popup)) {
      case TPopupKind::DropDown:
        DropDownMouseDown(button, shift, x, y);
        return;
      case TPopupKind::SelectForm:
        SelectFormClick(m, button, shift, x, y);
        return;
      case TPopupKind::RankPop:
        ClosePopup(m, popup);
        if (button == 0) popup->MouseDown(shift, x, y);
        m.Popup = nullptr;
        return;
      case TPopupKind::Other:
        break;
    }
    if (hover && hover->Parent == popup && button == 0) {
      hover->MouseDown(shift, x, y);
      return;
    }
    ClosePopup(m, popup);
    if (hover == popup) {
      if (button == 0) popup->MouseDown(shift, x, y);
      m.Popup = nullptr;
      return;
    }
    m.Popup = nullptr;
  }

  // 4. the open pop list window
  if (m.PopForm) {
    if (button == 0) {
      Tqe_GrBasic* form = m.PopForm;
      auto* pop = dynamic_cast<TVor_PopForm*>(form);
      Tqe_GrBasic* hover = m.HoverWidget();
      if (pop && hover &&
          (hover == static_cast<Tqe_GrBasic*>(pop->UpButton) || hover == static_cast<Tqe_GrBasic*>(pop->DownButton) ||
           hover == static_cast<Tqe_GrBasic*>(pop->Thumb))) {
        m.SetFocus(static_cast<Tqe_GrBasic*>(pop->Thumb));
        m.CapturePress();
        if (m.Focus) hover->MouseDown(shift, x, y);
        return;
      }
      ClosePopup(m, form);
      if (m.Hover == form) form->MouseDown(shift, x, y);
    }
    m.PopForm = nullptr;
  }

  // 5. the modal window drops clicks on other windows' widgets, but for a chat line's: the player may talk
  // while a window such as the war shop holds the rest of the screen
  if (m.Modal && m.ModalWindow) {
    Tqe_GrBasic* hover = m.HoverWidget();
    if (hover && !m.ModalWindow->Contains(hover) && !(h.WidgetRoles(hover) & kRoleChatLine)) return;
  }
  // 6, 7. the fight's control set and its menu
  h.FightHandleMouse(0, x, y, button);
  if (m.Modal && h.FightMenuModal()) return;

  // 8. the cursor's commands in target mode
  if (c && c->TargetMode) {
    if (c->Kind == 45 && c->CursorMode != 1 && c->CursorMode != 2 && h.PracticeWindowOpen()) {
      if (!CursorCommandClick(button, shift, x, y)) h.PracticeSetStop();
      return;
    }
    if (c->Kind == 48 && h.ComposeChooserOpen()) {
      if (!CursorCommandClick(button, shift, x, y)) {
        h.ComposeChooserClearRunning();
        h.ClearSharedListPending();
      }
      return;
    }
    if (c->CursorMode != 3) {
      const bool handled = CursorCommandClick(button, shift, x, y);
      // The working cursor of an action tool in hand (kind 63) is its click's command, as when it is armed
      // (step 11): on an item NPC (the resource area to work) the click goes to it; elsewhere on the world the
      // tool is put away and the click goes on (it walks, or ends the running work). Without this the tool
      // stayed in the hand and every click on the world was lost.
      if (handled || c->Kind != 63 || button != 0 || m.HoverIsWidget) return;
      const void* object = HoverObject(m);
      if (object && h.HoverKind(object) == THoverKind::ItemNpc) {
        c->ExecuteClick(button, shift, x, y);
        return;
      }
      c->SetTargetMode(false);
    }
  }
  // 9.
  if (h.SceneExists() && h.TimedActionFlag() && c && c->WorkState == 4) h.SetWorkState(3);
  // 10.
  if (button == 2) return;
  // 11. the armed cursor command (a target on the field)
  if (c && c->Armed && !fieldOff) {
    c->Armed = 0;
    if (button == 0) c->ExecuteClick(button, shift, x, y);
    if (button == 1) c->RightClick();
    const void* object = HoverObject(m);
    bool onItemNpc = object && h.HoverKind(object) == THoverKind::ItemNpc;
    if (!(c->Kind == 63 && !onItemNpc)) return;
    c->SetKind(0);
  }
  // 12. the practice window and the contest party window keep the clicks to themselves
  {
    Tqe_GrBasic* hover = m.HoverWidget();
    uint32_t roles = hover ? h.WidgetRoles(hover) : 0;
    if (h.PracticeWindowOpen() && !(c && c->CursorMode >= 1 && c->CursorMode <= 3)) {
      if (!(roles & (kRolePracticePart | kRoleChatButton)) && !Visible(qe_MessageForm) && !Visible(qe_OKCancelForm)) {
        return;
      }
    }
    if (h.ContestPartyOpen()) {
      if (!(roles & (kRoleContestPartyPart | kRoleChatButton)) && !Visible(qe_MessageForm) &&
          !Visible(qe_OKCancelForm) && !Visible(qe_TextInputForm)) {
        return;
      }
    }
  }
  // 13. working with a tool on the tile map
  if (sk == 0 && c && c->Kind == 22 && !h.RidingCart() && c->CursorMode != 2) {
    Tqe_GrBasic* hover = m.HoverWidget();
    uint32_t roles = hover ? h.WidgetRoles(hover) : 0;
    if (button == 0 && (roles & kRoleControlPanelButton)) {
      hover->MouseDown(shift, x, y);
      return;
    }
    if (roles & kRoleChatWindow) {
      if (button == 0) hover->DblClick();
      if (button == 1) hover->RightMouseDown(shift, x, y);
      return;
    }
    if (h.OwnWorkByte() == 1) return;
    h.StopWalking();
    if (!ToolBelongsToWorkKind(h.ToolInHand(), h.GroundWorkKind())) {
      h.ClearOwnWorkByte();
      c->SetKind(0);
      h.RelinkShortcut(c->ShortcutSlot);
      h.ClearGroundWorkFlag();
      h.StopWork();
      h.StopAutoUse(true);
      h.ClearSharedListPending();
    }
    return;
  }
  // 14. advanced-skill work on the tile map
  if (sk == 0 && h.AdvancedSkillExists() && h.AdvancedSkillFirstFlag() == 0) {
    const void* object = HoverObject(m);
    if (object && h.HoverKind(object) == THoverKind::ItemNpc) return;
    h.AdvancedSkillEndWork();
    h.AdvancedSkillSetWorkState(1);
    if (c) {
      c->SetKind(0);
      c->Armed = 0;
    }
    h.SetTimedActionFlag(false);
    return;
  }

  // 15. left button
  if (button == 0 && !(m.ButtonFlags & 4)) {
    if (through) {
      m.SetFocus(nullptr);
    } else {
      m.FocusHoverTarget();
    }
    m.CapturePress();
    const void* object = through ? nullptr : HoverObject(m);
    const THoverKind kind = object ? h.HoverKind(object) : THoverKind::None;
    const bool fight = h.FightRunning();
    auto click = [&](THoverKind k) { h.WorldAction(object, k, TWorldAction::Click, button, x, y); };
    if (m.Focus) {
      m.Focus->MouseDown(shift, x, y);
    } else if (fieldOff) {
      // the second press of a double click made on a window: the field under it gets nothing
    } else if (h.ServerSaving()) {
      // while the server saves the game, clicks on the world do nothing
    } else if (kind == THoverKind::GroundItem || kind == THoverKind::Body) {
      if (h.StunValue() > 30 && !fight) {
        RouteNotice("昏迷中......");
      } else {
        click(kind);
      }
    } else if (kind == THoverKind::Npc) {
      if (!h.MapBusy()) {
        const int map = h.OwnMap();
        if (h.StunValue() > 70 && !fight) {
          RouteNotice("昏迷中......");
        } else if ((map == 15044 || map == 15049) && h.OnAlternateServer()) {
          ContestNpcClick(h.NpcCode(object));
        } else if (!m.Modal) {
          h.WorldAction(object, kind, TWorldAction::DoSelect, button, x, y);
        }
      }
    } else if (kind == THoverKind::Car || kind == THoverKind::Pet) {
      click(kind);
    } else if (kind == THoverKind::Horse) {
      if (!h.MapBusy() && !m.Modal) click(kind);
    } else if (kind == THoverKind::Man) {
      if (!h.IsOwnMan(object)) {
        if (h.ClickChoosesTalkTarget()) h.SetTalkTarget(h.ManId(object));
      } else if (h.Request9F02Flag()) {
        const int body = h.OwnBodyKind();
        if (((body >= 20 && body <= 25) || (body >= 146 && body <= 151)) && sk == 0 && h.OwnManRequestFieldsSet()) {
          if (qe_MsgSender) qe_MsgSender->SendKind9F02(2);
        }
      }
    } else if (kind == THoverKind::WorkNpcModule) {
      click(kind);
    } else if (kind == THoverKind::HomeNpcModule) {
      if (sk == 8) click(kind);
    } else if (kind == THoverKind::Cart) {
      if (h.CartClickAllowed(object)) click(kind);
    } else if (kind == THoverKind::GuessLight || kind == THoverKind::WishLight || kind == THoverKind::Boat ||
               kind == THoverKind::ItemNpc || kind == THoverKind::SeaZoneEqu) {
      click(kind);
    } else if (kind == THoverKind::None || kind == THoverKind::ChildMan) {
      if (!m.Modal && h.SceneExists() && !h.MapChangingOrLoading() &&
          qe_CurrentTime - m.FightEndTime > 250) {
        WalkStep(button, x, y);
      }
    }
  }

  // 16. right button
  if (button == 1) {
    if ((sk == 7 || sk == 9) && h.ToolActive(TSceneTool::DecorationEditor)) {
      h.ToolRightClick(TSceneTool::DecorationEditor, x, y);
    }
    if (sk == 12) h.ToolMouseDown(TSceneTool::SeaBuild, button, shift, x, y);
    if (!(m.ButtonFlags & 2)) {
      m.ButtonFlags |= 4;
      Tqe_GrBasic* hover = m.HoverWidget();
      const void* object = HoverObject(m);
      const THoverKind kind = object ? h.HoverKind(object) : THoverKind::None;
      if (hover) {
        hover->RightMouseDown(shift, x, y);
      } else if (fieldOff) {
        // the second press of a double click made on a window
      } else if (h.ServerSaving()) {
        // while the server saves the game, clicks on the world do nothing
      } else if (kind == THoverKind::HomeNpcModule || kind == THoverKind::ChildMan) {
        h.WorldAction(object, kind, TWorldAction::RightClick, button, x, y);
      } else if (kind == THoverKind::Horse) {
        if (!h.MapBusy() && !m.Modal) h.WorldAction(object, kind, TWorldAction::RightClick, button, x, y);
      } else if (!m.Hover && c) {
        c->ReArm();
      }
      if (hover && dynamic_cast<Tqe_Editor*>(hover)) {
        std::string text = ClipboardTextForEditor();
        if (!text.empty()) {
          if (h.WidgetRoles(hover) & kRoleControlPanelEditor) {
            qe_ClipboardText = text;
            for (char ch : text) hover->CharInput(static_cast<uint8_t>(ch));
          }
          return;
        }
      }
    }
  }

  // 17. the map windows opened by their keys close on a click on them
  if (button == 0 || button == 1) {
    Tqe_GrBasic* hover = m.HoverWidget();
    uint32_t roles = hover ? h.WidgetRoles(hover) : 0;
    if (m.MapOpen && (roles & (kRoleBigMap | kRoleSmallMap))) {
      m.MapOpen = 0;
      if (Tqe_GrBasic* w = h.BigMapWindow()) m.QueueHide(w);
      return;
    }
    if (m.ShowMapOpen && (roles & kRoleMazeMap)) {
      m.ShowMapOpen = 0;
      if (Tqe_GrBasic* w = h.MazeMapWindow()) m.QueueHide(w);
      return;
    }
  }
  // 18. the builders
  if (!m.Modal) {
    if (sk == 5) h.ToolMouseDown(TSceneTool::ShipBuilder, button, shift, x, y);
    if (sk == 11) h.ToolMouseDown(TSceneTool::LightBuilder, button, shift, x, y);
  }
  // 19. a click on nothing
  if ((m.Hover && !through) || fieldOff) return;
  if (sk == 2 && h.FightRunning()) {
    h.FightMouse(0, x, y, button);
    return;
  }
  if (sk == 4 && button == 0) h.ToolMouseDown(TSceneTool::Mode4, button, shift, x, y);
  if (button != 1) return;
  if (sk == 0 && h.SceneMap() == 6457 && h.Map6457Flag(0) && !h.Map6457Flag(1)) {
    RouteQueueRaw(std::string(kRaceMapRightClick, 2));
  }
}

void Tqe_MenuRouter::WalkStep(int button, int x, int y) {
  Tqe_InputHooks& h = InputHooks();
  if (h.RidingCart()) return;
  if (h.Stage() != 3) return;
  if (x < 0 || y < 0 || x >= 800 || y >= 600) return;
  const int sk = h.SceneKind();
  int tx = 0, ty = 0;
  if (sk == 0 || sk == 1 || sk == 6 || sk == 8) {
    if (h.Paralysed()) {
      RouteNotice("麻痹中......");
      return;
    }
    if (h.Sealed()) {
      RouteNotice("封穴中......");
      return;
    }
    if (h.Stunned()) {
      RouteNotice("昏迷中......");
      return;
    }
    if (h.WaitingAnswer()) {
      RouteNotice("稍待对方回应");
      return;
    }
    if (h.HoldFlag()) return;
    tx = x + h.CameraX();
    ty = y + h.CameraY();
    if ((tx + ty) % 2 != 0) tx += 1;
  }
  switch (sk) {
    case 0:
      if (!h.OwnManBlocked() && !h.Riding() && h.WorkMode() != 5) {
        if (!h.OnShip()) {
          h.Walk(0, tx, ty, h.RunFlag());
        } else if (!h.ClickBoat(tx, ty)) {
          h.SteerBoat(tx, ty);
        }
      }
      break;
    case 1: {
      const int map = h.SceneMap();
      const bool home = (map >= 21000 && map <= 21009) || (map >= 22000 && map <= 22006);
      if (home && h.HomeHandlerClick(button, x, y)) break;
      h.Walk(1, tx, ty, h.RunFlag());
      break;
    }
    case 6:
    case 8:
      h.Walk(sk, tx, ty, h.RunFlag());
      break;
    case 7:
    case 9:
      if (button == 0 && h.ToolActive(TSceneTool::DecorationEditor)) h.ToolPlace(TSceneTool::DecorationEditor, x, y);
      break;
    case 12:
      if (button == 0) h.ToolPlace(TSceneTool::SeaZoneEditor, x, y);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------------------
// Mouse up, move, double click, characters, key release

void Tqe_MenuRouter::MouseUp(int button, uint8_t shift, int x, int y) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  // The release ends its press whichever screen takes it (a game, a table, the cursor's target mode): the
  // button is no longer held, and the widget that took the press gets the release, it alone. A press left
  // held by a release that went elsewhere would hand the next moves of the pointer to whatever widget holds
  // the focus by then.
  const bool otherHeld = (m.ButtonFlags & (button == 0 ? 4 : 2)) != 0;
  Tqe_GrBasic* holder = m.EndPress(button);
  const auto releaseHolder = [&] {
    if (button == 0 && holder && !otherHeld) holder->MouseUp(shift, x, y);
  };
  // The release of a press made on another screen (the fight's banner that left the fight, a game's end picture
  // that the press closed) reaches nothing of this one.
  bool spent = false;
  if (button >= 0 && button < 3) {
    auto& pressed = m.ButtonScreens[static_cast<size_t>(button)];
    spent = pressed && *pressed != Screen();
    pressed.reset();
  }
  if (spent) {
    releaseHolder();
    return;
  }
  if (!h.StageExists()) return;
  h.FightHandleMouse(1, x, y, button);
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  if (sk == 4) {
    h.ToolMouseUp(TSceneTool::Mode4, button, shift, x, y);
    releaseHolder();
    return;
  }
  if (sk == 3) {
    h.ToolMouseUp(TSceneTool::MiniGame, button, shift, x, y);
    releaseHolder();
    return;
  }
  if (sk == 5) h.ToolMouseUp(TSceneTool::ShipBuilder, button, shift, x, y);
  if (sk == 11) h.ToolMouseUp(TSceneTool::LightBuilder, button, shift, x, y);
  if (sk == 7 || sk == 9) h.ToolDragReset(TSceneTool::DecorationEditor);
  if (sk == 12) h.ToolDragReset(TSceneTool::SeaZoneEditor);

  Tqe_Cursor* c = qe_Cursor;
  if (c && c->TargetMode) {
    releaseHolder();
    return;
  }
  if (button == 1) {
    if (!otherHeld) {
      if (m.Dragged) {
        m.Dragged->RightMouseUp(shift, x, y);
      } else if (m.Focus) {
        m.Focus->RightMouseUp(shift, x, y);
      }
    }
  } else if (button == 0 && !otherHeld) {
    if (c && c->Dragging && c->CarriedObject) {
      THoverKind kind = h.HoverKind(c->CarriedObject);
      if (kind == THoverKind::GroundItem || kind == THoverKind::Body) {
        h.WorldAction(c->CarriedObject, kind, TWorldAction::Drop, 0, x, y);
        return;
      }
    }
    releaseHolder();
  }
  // The fight's field gets the release of a press that a window took neither (the chat pane's rows of text let it
  // through as they let its press through).
  const auto& last = m.LastPress[static_cast<size_t>(std::clamp(button, 0, 2))];
  Tqe_GrBasic* hoverWidget = m.HoverWidget();
  const bool through = button == 0 && hoverWidget && hoverWidget->LetsPressThrough(x, y);
  const bool pressOnWindow = last && last->onWindow;
  if ((!m.Hover || through) && !pressOnWindow && sk == 2 && h.FightRunning()) h.FightMouse(1, x, y, button);
}

void Tqe_MenuRouter::MouseMove(uint8_t shift, int x, int y) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  m.SetMousePos(x, y);
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  if (sk == 6 || sk == 7) h.ToolMouseMove(TSceneTool::HqDrawing, shift, x, y);
  if (sk == 8 || sk == 9) h.ToolMouseMove(TSceneTool::HomeDrawing, shift, x, y);
  if (sk == 12) h.ToolMouseMove(TSceneTool::SeaZoneEditor, shift, x, y);
  if (sk == 3) {
    h.ToolMouseMove(TSceneTool::MiniGame, shift, x, y);
    return;
  }
  if (sk == 4) h.ToolMouseMove(TSceneTool::Mode4, shift, x, y);
  if (sk == 5) h.ToolMouseMove(TSceneTool::ShipBuilder, shift, x, y);
  if (sk == 11) h.ToolMouseMove(TSceneTool::LightBuilder, shift, x, y);
  if (!h.StageExists()) return;
  // While the left button is held the widget that took the press is dragged, and no other.
  if (m.ButtonFlags & 1) {
    if (Tqe_GrBasic* held = m.DragTarget()) held->MouseDrag(shift, x, y);
    return;
  }
  h.FightHandleMouse(2, x, y, 0);
  if (sk == 2 && h.FightRunning()) {
    h.FightMouse(2, x, y, 0);
  } else if (h.SceneExists()) {
    Tqe_GrBasic* hover = m.HoverWidget();
    if (hover && dynamic_cast<Tqe_Button*>(hover)) h.RefreshContestModeTags(hover);
  }
}

void Tqe_MenuRouter::DblClick() {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  if (!h.StageExists()) return;
  // The second press of a double click made on a screen that has given way since is spent there.
  if (m.ButtonScreens[0] && *m.ButtonScreens[0] != Screen()) return;
  if (m.Modal && m.ModalWindow) {
    Tqe_GrBasic* hover = m.HoverWidget();
    if (hover && m.ModalWindow->Contains(hover)) hover->DblClick();
    return;
  }
  Tqe_GrBasic* hover = m.HoverWidget();
  if (m.Focus) {
    m.Focus->DblClick();
  } else if (hover && hover->LetsPressThrough(m.MouseX, m.MouseY)) {
    hover->DblClick();  // a chat row's sender becomes the talk target, as the man walks where it lies
  }
  // A double click whose presses a window took is that window's alone.
  if (m.LastPress[0] && m.LastPress[0]->onWindow) return;
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  if (sk == 2 && h.FightRunning()) {
    h.FightMouse(3, m.MouseX, m.MouseY, 0);
  } else if (const void* object = HoverObject(m)) {
    h.WorldDblClick(object);
  }
}

bool Tqe_MenuRouter::LeaveIdleChatLine() {
  if (!qe_MenuHandler) return false;
  Tqe_GrBasic* focus = qe_MenuHandler->Focus;
  const auto* line = dynamic_cast<const Tqe_Editor*>(focus);
  if (!line || !line->RawText.empty() || !(InputHooks().WidgetRoles(focus) & kRoleChatLine)) return false;
  qe_MenuHandler->SetFocus(nullptr);
  return true;
}

// A character goes where its key went (Tqe_MenuHandler.KeyTypes, KeyTarget): into the focused editor or memo when
// the key went there and it still has the focus; the character of a key that a screen used is typed nowhere, nor
// is one whose key was pressed on a screen that has given way since.
void Tqe_MenuRouter::CharInput(uint8_t ch) {
  if (!qe_MenuHandler || !InputHooks().StageExists()) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  if (!m.KeyTypes) return;
  if (m.HeldKey && m.HeldKeyScreen != Screen()) return;
  Tqe_GrBasic* focus = m.Focus;
  if (m.KeyTarget && m.KeyTarget != focus) return;
  if (TakesTyping(focus)) focus->CharInput(ch);
}

void Tqe_MenuRouter::KeyUp(uint16_t& key, uint8_t shift) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  m.KeyTypes = 1;
  m.KeyTarget = nullptr;
  // The release of a key pressed on a screen that has given way since (the key that left the fight) clears
  // what the key holds, and goes no further.
  const bool spent = key != 0 && key == m.HeldKey && m.HeldKeyScreen != Screen();
  if (key == m.HeldKey) m.HeldKey = 0;
  if (!h.StageExists()) return;
  if (key == 17 && h.SceneExists()) {
    h.SetControlPanelCtrl(false);
    if (qe_Cursor && qe_Cursor->Kind == 2) qe_Cursor->SetKind(10);
  }
  if (key >= 37 && key <= 40) h.SetMapScroll(0);
  if (spent) return;
  if (m.Modal && m.ModalWindow) {
    if (m.Focus && m.ModalWindow->Contains(m.Focus)) m.Focus->KeyUp(key, shift);
    return;
  }
  if (m.Focus) m.Focus->KeyUp(key, shift);
  const int sk = h.SceneExists() ? h.SceneKind() : -1;
  if (sk == 2 && h.FightRunning()) {
    h.FightKeyUp(key, shift);
    return;
  }
  if (sk == 3) h.ToolKeyUp(TSceneTool::MiniGame, key, shift);
}

// ---------------------------------------------------------------------------------------------------------
// Entries for other routers

void Tqe_MenuRouter::ClosePopupAndClick(int button, uint8_t shift, int x, int y) {
  if (!qe_MenuHandler) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  if (m.Popup) {
    Tqe_GrBasic* popup = m.Popup;
    ClosePopup(m, popup);
    if (m.Hover == popup && button == 0) popup->MouseDown(shift, x, y);
    m.Popup = nullptr;
    return;
  }
  if (m.ButtonFlags & 4) return;
  m.FocusHoverTarget();
  m.CapturePress();
  if (m.Focus) m.Focus->MouseDown(shift, x, y);
}

void Tqe_MenuRouter::DropDownMouseDown(int button, uint8_t shift, int x, int y) {
  if (!qe_MenuHandler || !qe_MenuHandler->Popup) return;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  Tqe_GrBasic* popup = m.Popup;
  if (KindOfPopup(popup) != TPopupKind::DropDown) return;
  Tqe_GrBasic* hover = m.HoverWidget();
  if (hover && (WidgetSetIsDropDownScrollPart(popup, hover) || h.IsDropDownScrollPart(popup, hover))) {
    Tqe_GrBasic* thumb = WidgetSetDropDownThumb(popup);
    m.SetFocus(thumb ? thumb : h.DropDownThumb(popup));
    m.CapturePress();
    if (m.Focus) hover->MouseDown(shift, x, y);
    return;
  }
  ClosePopup(m, popup);
  if (m.Hover == popup && button == 0) popup->MouseDown(shift, x, y);
  m.Popup = nullptr;
}

bool Tqe_MenuRouter::CursorCommandClick(int button, uint8_t shift, int x, int y) {
  if (!qe_MenuHandler || !qe_Cursor) return false;
  Tqe_MenuHandler& m = *qe_MenuHandler;
  Tqe_InputHooks& h = InputHooks();
  Tqe_Cursor& c = *qe_Cursor;
  // 1. a locked cursor answers the open yes/no dialog with cancel
  if (c.Locked) {
    if (Visible(qe_OKCancelForm) && qe_OKCancelForm->CancelButton) {
      static_cast<Tqe_GrBasic*>(qe_OKCancelForm->CancelButton)->MouseDown(shift, x, y);
    } else if (Visible(qe_VorOKCancelForm) && qe_VorOKCancelForm->CancelButton) {
      static_cast<Tqe_GrBasic*>(qe_VorOKCancelForm->CancelButton)->MouseDown(shift, x, y);
    }
    return true;
  }
  Tqe_GrBasic* hover = m.HoverWidget();
  uint32_t roles = hover ? h.WidgetRoles(hover) : 0;
  // 2, 3. the control panel, the whisper-target prompt and the chat window still take clicks; the chat line
  // takes the keyboard, so the player can talk while the cursor waits (a ride stopped at a map's edge).
  if (roles & (kRoleControlPanelButton | kRoleSelectTalkerButton)) {
    hover->MouseDown(shift, x, y);
    return true;
  }
  if (button == 0 && (roles & kRoleControlPanelEditor)) {
    m.FocusHoverTarget();
    hover->MouseDown(shift, x, y);
    return true;
  }
  if (roles & kRoleChatWindow) {
    if (button == 0) hover->DblClick();
    if (button == 1) hover->RightMouseDown(shift, x, y);
    return true;
  }
  // 4. the alchemy furnace
  if (h.GoldStoveOpen()) {
    if (c.Kind == 89 && h.AdvancedSkillWorking()) {
      h.AdvancedSkillStop();
      RouteNotice("合成中断");
    }
    h.GoldStoveClearRunning();
    h.AdvancedSkillClearRunning();
    c.SetKind(0);
    c.SetTargetMode(false);
    return true;
  }
  // 5.
  if (!h.AdvancedSkillExists()) return false;
  h.AdvancedSkillClearState();
  if (c.Kind != 88) return false;
  c.SetKind(0);
  c.SetTargetMode(false);
  return true;
}

void Tqe_MenuRouter::Dispatch(const plat::InputEvent& e) {
  const uint8_t shift = e.shift & 7;
  const int button = e.button == plat::MouseButton::Left ? 0 : e.button == plat::MouseButton::Right ? 1 : 2;
  switch (e.type) {
    case plat::InputType::KeyDown: {
      uint16_t key = static_cast<uint16_t>(e.key);
      KeyDown(key, shift);
      break;
    }
    case plat::InputType::KeyUp: {
      uint16_t key = static_cast<uint16_t>(e.key);
      KeyUp(key, shift);
      break;
    }
    case plat::InputType::Char:
      CharInput(e.ch);
      break;
    case plat::InputType::MouseDown:
      MouseDown(button, shift, e.x, e.y);
      break;
    case plat::InputType::MouseUp:
      MouseUp(button, shift, e.x, e.y);
      break;
    case plat::InputType::MouseMove:
      MouseMove(shift, e.x, e.y);
      break;
    case plat::InputType::MouseDoubleClick:
      DblClick();
      break;
    default:
      break;
  }
}
