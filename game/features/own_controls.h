// Where a machine takes a held object: only at a place it declares for that use, so that what
// it answers is what its page carries.
#pragma once

#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page_controls.h"

// True when `target` is a place the feature declares for a held object's use.
bool IsOwnUseTarget(const CFeature& feature, const char* target);

// A use target placed over the animation of its page's effects with that id, which alone shows
// it (PageControl::over); left as it is when the page has no such animation.
void LieOverAnimation(PageControl& target, uint16_t effectId);

// The place of that name to use a held object on the page shown, copied to `out`: one the
// machine whose page it is declares, else one a machine of the site's view declares; false
// when there is none.
bool FindUseTargetHere(const char* hotspot, PageControl* out);

// True when that place on the page shown is one to use a held object on and does not take
// `held`: the engine would leave the object in the hand without a word. The places are those
// the machines there declare, and those the plant shown and the objects declare on the page.
bool UseTargetRefuses(const char* hotspot, const CGameObj& held);

// What the top bar says of a held object a place refused: it stays in the hand.
inline constexpr uint32_t kMsgNoUseHere = 398;
void SayItCannotBeUsedHere();
