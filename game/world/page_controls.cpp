/*
 * Looks up a control by name, either in a given list or in the one a feature or object declares on
 * request.
 */
#include "game/world/page_controls.h"

#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "platform/base/ascii.h"

namespace {

template <typename Declaring>
bool FindDeclared(const Declaring& declaring, const char* hotspot, PageControl* out)
{
    // The list is built anew for each call and dies with it, so the match is copied out, never
    // pointed to.
    PageControls controls;
    declaring.DeclareControls(controls);
    const PageControl* found = FindControl(controls, nullptr, hotspot);
    if (found && out) *out = *found;
    return found != nullptr;
}

}  // namespace

// A null page matches every page, and the first match in order wins. The result points into the
// caller's list.
const PageControl* FindControl(const PageControls& controls, const char* page, const char* hotspot)
{
    if (!hotspot) return nullptr;
    for (const PageControl& control : controls) {
        if ((!page || plat::EqualsNoCase(control.page.c_str(), page)) &&
            plat::EqualsNoCase(control.hotspot.c_str(), hotspot))
            return &control;
    }
    return nullptr;
}

bool FindDeclaredControl(const CFeature& feature, const char* hotspot, PageControl* out)
{
    return FindDeclared(feature, hotspot, out);
}

bool FindDeclaredControl(const CGameObj& object, const char* hotspot, PageControl* out)
{
    return FindDeclared(object, hotspot, out);
}
