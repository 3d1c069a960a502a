/*
 * Picks the sounds and palettes for a site that starts with one sound set for all four parts of
 * the day. On display, the site's three ambient slots and its palette set are compared with the
 * global current ones, and daylight is updated only if one of them was replaced. Each time-of-day
 * change on a site with palettes flips a flag, so successive calls alternate between two palettes.
 */
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"

namespace {

constexpr uint32_t kBoxSiteNameId = 354;

}  // namespace

CBoxSite::CBoxSite(const char* name, const PaletteSet* palettes, AmbientSound* soundA,
                   AmbientSound* soundB, AmbientSoundSet* soundSet)
{
    std::snprintf(m_szName, sizeof m_szName, "%s", name ? name : "");
    m_dMapX = -999999.0;
    m_dMapY = -999999.0;
    m_nNameId = kBoxSiteNameId;
    m_pPalettes = palettes;
    m_pAmbient1 = soundA;
    m_pAmbient2 = soundB;
    m_pAmbient3 = soundA;
    m_pDaySet = m_pDuskSet = m_pNightSet = m_pDawnSet = soundSet;
}

void CBoxSite::DisplayState(const char*)
{
    *Player().feature = nullptr;
    *Player().plant = nullptr;
    bool changed = TakeAmbientSlot(g_pCurAmbient1, m_pAmbient1, true);
    // The call stands left of || so that it runs even when changed is already true; the other way
    // round, short-circuiting would leave this slot untaken.
    changed = TakeAmbientSlot(g_pCurAmbient2, m_pAmbient2, true) || changed;
    changed = TakeAmbientSlot(g_pCurAmbient3, m_pAmbient3, true) || changed;
    if (m_pPalettes != g_pLastPaletteSet) {
        LoadPalettes();
        BlendPalette();
        g_pLastPaletteSet = m_pPalettes;
        changed = true;
    }
    if (changed) g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    g_pCurDaySet = m_pDaySet;
    CloseSounds(20);
    SetPanReporting(1);
}

void CBoxSite::OnTimeOfDayChange(uint32_t, uint32_t, uint16_t, uint32_t a3, uint32_t a4, double)
{
    if (m_pPalettes) {
        if (m_bFlash)
            g_EngineFX.SetPalette(g_pDayPal, Lookup(2), a3, a4, 0, 0);
        else
            g_EngineFX.SetPalette(g_pNightPal, Lookup(0), a3, a4, 0, 0);
        m_bFlash = !m_bFlash;
    }
    if (m_pAmbient1) g_EngineFX.SetWavVolume(m_pAmbient1->hWav, 0);
    if (Chance(50.0)) PlayOneOf(m_pDaySet);
}
