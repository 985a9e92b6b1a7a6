// The map events' service lists in the shared list window: the heaven-craft weapons (event 214), the choice
// of a five-element pill (215) and its conversion (216), and the token effects (227); and the row handlers of
// the play-time query and role-deletion lists that the feature list filler shows.
#pragma once

class TVor_Form;

// The frame of the short lists in the shared list window (the small list picture, a big blue title, dark
// lines). A list shown before is closed first, so that its rows and handler go with the reset and never mix
// with the new ones.
void ServiceFrame(TVor_Form& w, const char* title);

void OpenTianqinWeaponList(TVor_Form& w);
void OpenChoosePillList(TVor_Form& w);
void OpenConvertPillList(TVor_Form& w);
void OpenTokenEffectList(TVor_Form& w);

void TianqinWeaponClick(TVor_Form& w, int row);
void ChoosePillClick(TVor_Form& w, int row);
// The pill of a row skips the one held (the window's Context, 1..5).
void ConvertPillClick(TVor_Form& w, int row);
void TokenEffectClick(TVor_Form& w, int row);
void PlayTimeQueryClick(TVor_Form& w, int row);
void RoleDeletionClick(TVor_Form& w, int row);

// Registers the four map events' handlers.
void RegisterSceneServiceEffects();
