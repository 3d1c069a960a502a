#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/world/site.h"
#include "game/world/timeline.h"

namespace {

constexpr uint32_t kBoxSiteNameId = 354;

// Puts the site's sound into an ambient slot when the slot holds another one.
bool TakeSlot(CSite& site, AmbientSound*& current, AmbientSound* own)
{
    if (current == own) return false;
    CSite::StopAmbientSound(current);
    site.PlayAmbientSound(own);
    current = own;
    return true;
}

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
    bool changed = TakeSlot(*this, g_pCurAmbient1, m_pAmbient1);
    changed = TakeSlot(*this, g_pCurAmbient2, m_pAmbient2) || changed;
    changed = TakeSlot(*this, g_pCurAmbient3, m_pAmbient3) || changed;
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
