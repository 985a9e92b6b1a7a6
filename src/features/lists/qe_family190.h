// The small messages of kind 190 (guns, the couple's questions, a located person, ended statuses, inlays
// and gifts) and the item effects over men (kind 158).
#pragma once

#include <cstdint>
#include <string>

// The sub-codes this feature takes of kind 190 (false for the others, which go on to the handlers before).
bool HandleFamily190(const std::string& body);
// Kind 158: an item's timed effect shown over a man on the map (u16 item code, 3 bytes, the man's id).
void HandleManItemEffect(const std::string& body);
// The answers of the couple's timed questions: kind 163 sub-code 10 (love) or 12 (child), 1 yes, 2 no.
void OnLoveRequestAnswer(bool ok, int value);
void OnChildQuestionAnswer(bool ok, int value);
