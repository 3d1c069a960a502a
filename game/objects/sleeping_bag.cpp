// CSleepingBag: carrying it, unrolling it to sleep, and the space key.
#include "game/objects/sleeping_bag.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_fx.h"

namespace {

constexpr uint32_t kMsgCantSleep = 199;

}  // namespace

CSleepingBag::CSleepingBag(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, 0, 5.0)
{
}

uint32_t CSleepingBag::GetSize()
{
    return sizeof *this;
}

uint32_t CSleepingBag::OnUse()
{
    // The picture is the only record of whether the bag is unrolled; no separate flag is kept.
    if (std::strcmp(m_szVariant, kUnrolled) == 0) {
        SafeSetVariant(kRolled, -2);
        return 1;
    }
    if (g_Self.CanSleep()) {
        SafeSetVariant(kUnrolled, -2);
        // This only leaves a request on the body; the bag itself does not put the player to sleep.
        g_Self.m_bSleepRequest = 1;
        return 1;
    }
    g_Self.DisplayTopBar(1, kMsgCantSleep, kTopBarBlank, 0);
    return 0;
}

uint32_t CSleepingBag::OnPickUp()
{
    CGameObj::OnPickUp();
    // The body keeps its own copy of whether the bag is carried, so OnPickUp and OnDrop must stay
    // a pair.
    g_Self.m_bHasSleepingBag = 1;
    return 1;
}

uint32_t CSleepingBag::OnDrop(const char* target)
{
    CGameObj::OnDrop(target);
    g_Self.m_bHasSleepingBag = 0;
    return 1;
}

uint32_t CSleepingBag::OnKey(uint32_t key, uint32_t* allowed)
{
    // The base sees every key first and its result is returned unchanged; a refusal here travels
    // through allowed alone.
    const uint32_t result = CGameObj::OnKey(key, allowed);
    if (key != kObjKeyUse || !allowed) return result;
    const char kind = g_Self.m_szLocation[0];
    // On other pages the view shakes and allowed stays as the base left it.
    if (kind == 'F' || kind == 'A' || kind == 'N') {
        *allowed = 0;
    } else {
        g_EngineFX.AddJiggle(0, 1024, 0, 20);
        g_EngineFX.ApplyJiggles(0, 0, static_cast<uint32_t>(-1));
    }
    return result;
}

uint32_t CSleepingBag::Select()
{
    CGameObj::Select();
    // A bag taken in hand while unrolled is rolled up again.
    SafeSetVariant(kRolled, -2);
    return 1;
}

void CSleepingBag::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kRolled, kUnrolled});
}
