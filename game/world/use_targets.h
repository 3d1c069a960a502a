// What a target takes: the places on the page shown where a held object is used or put (a
// machine's use target, a plant's, an object's own such as the rod's fishing water or the
// blowpipe's prey, a fuse holder), and which held objects each takes. A click, the use key and
// the drop key ask the same declarations, so that a place refuses an object whichever way it
// is offered, and the publication's patterns are written from them too.
#pragma once

#include <cstdint>

#include "game/world/page_controls.h"

class CGameObj;

// The place of that name to use a held object on the page shown, copied to `out`: one the
// machine whose page it is declares, else one a machine of the site's view declares; false
// when there is none.
bool FindUseTargetHere(const char* hotspot, PageControl* out);

// True when that place on the page shown takes only the objects it names (a use target, or a
// button or drop-zone declared with `fits`) and none of them is `held`: the object is to stay
// in the hand. The places are those the machines there declare, and those the plant shown,
// the objects and the pages declare on the page.
bool UseTargetRefuses(const char* hotspot, const CGameObj& held);

// True when the place takes only the objects it names and `held` is none of them.
bool PlaceRefuses(const PageControl& place, const CGameObj& held);

// What the top bar says of a held object a place refused: it stays in the hand.
inline constexpr uint32_t kMsgNoUseHere = 398;
void SayItCannotBeUsedHere();
