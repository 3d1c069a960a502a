// What a hotspot's action does, in the engine's verbs: the one place make_game's writers and
// checks learn which of them take the player to another page.
#pragma once

#include "engine/actions/dispatcher.h"
#include "tools/pubwriter/page_names_reader.h"

namespace gamepub {

// A jump's second parameter: zooming into the hotspot, which the right button undoes.
inline constexpr uint32_t kZoomToHotspot = 9;

// A jump: the engine shows page p1 in the main window in place of this one (a plain jump, or
// one that pans the view or fades into the page). A popup opens over the page and leaves the
// player on it, so it is not one.
inline bool IsPageJump(const pubwriter::HotspotAction& action)
{
    return action.verb == kVerbPageJump || action.verb == kVerbPageJumpAndPan;
}

// A jump or a popup: p1 is the number of a page the publication must hold.
inline bool NamesAPage(const pubwriter::HotspotAction& action)
{
    return IsPageJump(action) || action.verb == kVerbOpenPopupPage;
}

}  // namespace gamepub
