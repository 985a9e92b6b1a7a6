// The per-frame fight step: the timed step (counters, gauges, NPC turns, outcome), the animation step, the
// scripted dialogue and the view; with the facing rule and the view centring that many parts use.
#pragma once

#include <cstdint>

class TRV_Fight;

// The fight pacing: a real-time battle runs at no more than one tick per 25 ms. The delay to sleep after a
// drawn frame, given the clock at the tick's start and now (wrap-safe); 0 when the tick took 25 ms or more.
int32_t FightPacingDelay(uint32_t tickStart, uint32_t now);

uint8_t RunFightFrame(TRV_Fight& fight);
void RunTimedFightStep(TRV_Fight& fight);
void GrowActionGauges(TRV_Fight& fight);
void AnimateCombatants(TRV_Fight& fight, bool force);
void RunFightDialogue(TRV_Fight& fight);
void ScrollFightView(TRV_Fight& fight);
// The cursor cell follows what lies under a pointer that rests: once the view has moved under it (it follows
// the own man's walk, scrolls at an edge), the scene drawn since shows another figure there (the pointer came to
// rest on a figure's body, or a figure walked under it) or a command that waits for its target was armed or put
// away (a key arms the attack while the pointer rests on the enemy), the cursor cell, the area marks and the
// target highlights are worked out again, as a shake of the view does.
void FollowRestingPointer(TRV_Fight& fight);
void ResnapFigures(TRV_Fight& fight);
void CenterFightView(TRV_Fight& fight, int x, int y);
uint8_t DirectionBetweenPoints(const TRV_Fight& fight, int x1, int y1, int x2, int y2, uint8_t current);
void FinishOwnAction(TRV_Fight& fight, bool resetGauge);
// The delay D of the own combatant's gauge (milliseconds added to its interval).
int32_t OwnGaugeDelay(const TRV_Fight& fight);
// The delay D of an NPC's gauge.
int32_t NpcGaugeDelay(const TRV_Fight& fight, int npc);
