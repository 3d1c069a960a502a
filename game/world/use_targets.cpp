#include "game/world/use_targets.h"

#include <string>
#include <vector>

#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

// The machines whose places the page shown carries: the one whose page it is, else those of
// the site's view.
std::vector<const CFeature*> MachinesHere()
{
    std::vector<const CFeature*> machines;
    if (const CFeature* own = Player().feature ? *Player().feature : nullptr) {
        machines.push_back(own);
    } else if (const CSite* site = CurrentSite()) {
        machines.assign(site->m_features.begin(), site->m_features.end());
        machines.push_back(site->m_pFeature);
    }
    return machines;
}

// A place that takes a held object only when it fits: a use target, or a button or drop-zone
// declared with what fits it (a fuse holder).
bool TakesOnlyWhatFits(const PageControl& control)
{
    return control.kind == ControlKind::kUseTarget || !control.fits.empty();
}

bool Fits(const CGameObj& held, const PageControl& target)
{
    return plat::MatchesNamePattern(plat::FieldText(held.m_szName, sizeof held.m_szName),
                                    target.fits);
}

}  // namespace

bool PlaceRefuses(const PageControl& place, const CGameObj& held)
{
    return TakesOnlyWhatFits(place) && !Fits(held, place);
}

bool FindUseTargetHere(const char* hotspot, PageControl* out)
{
    for (const CFeature* machine : MachinesHere()) {
        PageControl control;
        if (machine && FindDeclaredControl(*machine, hotspot, &control) &&
            control.kind == ControlKind::kUseTarget) {
            if (out) *out = control;
            return true;
        }
    }
    return false;
}

bool UseTargetRefuses(const char* hotspot, const CGameObj& held)
{
    if (!hotspot || !hotspot[0]) return false;
    // A machine's place answers alone: two classes never share a place of a page.
    for (const CFeature* machine : MachinesHere()) {
        PageControl control;
        if (machine && FindDeclaredControl(*machine, hotspot, &control) &&
            TakesOnlyWhatFits(control))
            return PlaceRefuses(control, held);
    }
    // The places the plant shown and the objects declare on the page shown (the water vine's
    // cut, a fishing water, a prey's button): refused when one is there and none takes it.
    PageControls controls;
    if (const CPlant* plant = Player().plant ? *Player().plant : nullptr)
        plant->DeclareControls(controls);
    for (const CGameObj* object : g_World.m_objects)
        if (object) object->DeclareControls(controls);
    const char* page = Player().location ? Player().location : "";
    bool placeHere = false;
    for (const PageControl& control : controls) {
        if (!TakesOnlyWhatFits(control) || !plat::EqualsNoCase(control.hotspot.c_str(), hotspot) ||
            !plat::EqualsNoCase(control.page.c_str(), page))
            continue;
        if (Fits(held, control)) return false;
        placeHere = true;
    }
    return placeHere;
}

void SayItCannotBeUsedHere()
{
    if (g_FeatureBodyHooks.showMessage) g_FeatureBodyHooks.showMessage(kMsgNoUseHere);
}
