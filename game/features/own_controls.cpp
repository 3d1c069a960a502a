#include "game/features/own_controls.h"

#include <vector>

#include "game/body/self.h"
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

bool UseTargetRefuses(const char* hotspot, const CGameObj& held)
{
    PageControl target;
    return FindUseTargetHere(hotspot, &target) &&
           !plat::MatchesNamePattern(plat::FieldText(held.m_szName, sizeof held.m_szName),
                                     target.fits);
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
