// CPoncho: putting it on and taking it off.
#include "game/objects/poncho.h"

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/objects/worn_panel.h"

CPoncho::CPoncho(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, kObjChangesHeldPage, 4.0)
{
}

uint32_t CPoncho::GetSize()
{
    return sizeof *this;
}

uint32_t CPoncho::OnWear()
{
    CGameObj::OnWear();
    g_EngineFX.PlayWav("sounds\\objects\\zipup.wav", 0, 0);
    // The flag is set before the panel is refreshed, so the refresh runs with the new state
    // already in place.
    g_Self.m_bWearingPoncho = 1;
    RefreshWornPanel();
    return 1;
}

uint32_t CPoncho::OnTakeOff()
{
    CGameObj::OnTakeOff();
    // Cleared before the refresh for the same reason.
    g_Self.m_bWearingPoncho = 0;
    RefreshWornPanel();
    return 1;
}
