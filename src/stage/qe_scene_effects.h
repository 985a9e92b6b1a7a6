// The runner of the map-event effects: a table (effect kind, command) -> handler. The features register
// their effects here at start-up; an effect without a handler logs a warning and ends. A handler answers
// true when the effect ended at once (the queue moves on) and false when it stays pending until a window or
// the server releases it with Tqe_SceneCtrl::PopEffect.
//
// Effects built here (kind: what; the command and the three parameters):
//   1 talk: text id = command, shown in the talk window; pending until the window closes (CloseEventTalk)
//   2 question: text id = command, answers = text ids p1, p2; pending until AnswerEvent
//   3 NPC speech: text id = command, NPC event number = p1 (the source NPC when p1 is -1)
//   4 scene change: map p1, x p2, y p3; command 0 sends kind 93, command 1 the stage's scene change
//   5 in-map move: x p1, y p2, direction p3 (the own man is placed, the walk and the group places sent)
//   6 event fight: fight code = command
//   7 report: sends the effect report of the event and the effect
//   47 talk mode (the fight screen's kept talk mode), 130 the stunt-point window
#pragma once

#include <cstdint>
#include <functional>

#include "stage/qe_scene.h"

using TEffectHandler = std::function<bool(Tqe_SceneCtrl& scene, Tqe_SceneCtrl::TSceneEffect& effect)>;

// command -1: every command of the kind without a handler of its own.
void RegisterEffectHandler(int32_t kind, int32_t command, TEffectHandler handler);
void ClearEffectHandlers();
// The handler registered for exactly (kind, command), empty without one: a feature that shares a command
// with another wraps it and hands on the effects that are not its own.
TEffectHandler FindEffectHandler(int32_t kind, int32_t command);
// Registers the effects built here where no handler is registered yet (the scene controller's set-up).
void RegisterBuiltInEffects();
// The talk window closed: releases the talk hold and the effect.
void CloseEventTalk();
