#include "game/features/own_controls.h"

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/simulation/plant.h"
#include "game/world/page.h"
#include "game/world/page_controls.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

bool IsOwnUseTarget(const CFeature& feature, const char* target)
{
    PageControl control;
    return FindDeclaredControl(feature, target, &control) &&
           control.kind == ControlKind::kUseTarget;
}

bool FindUseTargetHere(const char* hotspot, PageControl* out)
{
    std::vector<const CFeature*> machines;
    if (g_Self.m_pFeature) {
        machines.push_back(g_Self.m_pFeature);
    } else if (const CSite* site = g_Self.m_pSite) {
        machines.assign(site->m_features.begin(), site->m_features.end());
        machines.push_back(site->m_pFeature);
    }
    for (const CFeature* machine : machines) {
        PageControl control;
        if (machine && FindDeclaredControl(*machine, hotspot, &control) &&
            control.kind == ControlKind::kUseTarget) {
            if (out) *out = control;
            return true;
        }
    }
    return false;
}

namespace {

bool Fits(const CGameObj& held, const PageControl& target)
{
    return plat::MatchesNamePattern(plat::FieldText(held.m_szName, sizeof held.m_szName),
                                    target.fits);
}

}  // namespace

bool UseTargetRefuses(const char* hotspot, const CGameObj& held)
{
    if (!hotspot) return false;
    PageControl target;
    if (FindUseTargetHere(hotspot, &target)) return !Fits(held, target);
    // The places the plant shown and the objects declare on the page shown (the water vine's
    // cut, a fishing water, a prey's button): refused when one is there and none takes it.
    PageControls controls;
    if (g_Self.m_pPlant) g_Self.m_pPlant->DeclareControls(controls);
    for (const CGameObj* object : g_World.m_objects)
        if (object) object->DeclareControls(controls);
    const std::string page(plat::FieldText(g_Self.m_szLocation, sizeof g_Self.m_szLocation));
    bool placeHere = false;
    for (const PageControl& control : controls) {
        if (control.kind != ControlKind::kUseTarget ||
            !plat::EqualsNoCase(control.hotspot.c_str(), hotspot) ||
            !plat::EqualsNoCase(control.page.c_str(), page.c_str()))
            continue;
        if (Fits(held, control)) return false;
        placeHere = true;
    }
    return placeHere;
}

void SayItCannotBeUsedHere()
{
    g_Self.DisplayTopBar(1, kMsgNoUseHere, kTopBarBlank, 0);
}

void LieOverAnimation(PageControl& target, uint16_t effectId)
{
    CPage* page = g_World.FindPage(target.page.c_str());
    if (!page) return;
    for (const CSpotFX* fx : page->m_FX) {
        const auto* anim = dynamic_cast<const CSpotAnim*>(fx);
        if (!anim || anim->m_wOwnerId != effectId) continue;
        target.over = anim->m_szFile;
        target.overX = anim->m_nX;
        target.overY = anim->m_nY;
        return;
    }
}
