/*
 * Answers questions about the controls a feature declares: whether a target accepts a held object,
 * and where on its page an animation places it.
 */
#include "game/features/own_controls.h"

#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"

bool IsOwnUseTarget(const CFeature& feature, const char* target)
{
    PageControl control;
    return FindDeclaredControl(feature, target, &control) &&
           control.kind == ControlKind::kUseTarget;
}

void LieOverAnimation(PageControl& target, uint16_t effectId)
{
    CPage* page = g_World.FindPage(target.page.c_str());
    if (!page) return;
    for (const CSpotFX* fx : page->m_FX) {
        const auto* anim = dynamic_cast<const CSpotAnim*>(fx);
        // The first animation with this id wins; other kinds of effect are passed over.
        if (!anim || anim->m_wOwnerId != effectId) continue;
        target.over = anim->m_szFile;
        target.overX = anim->m_nX;
        target.overY = anim->m_nY;
        return;
    }
}
