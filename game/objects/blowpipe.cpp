/*
 * Works as a two-step weapon whose only state is the picture variant: a use raises it to the
 * mouth, and a use in that state spends one carried thorn. OnUse and UseOn both branch on AtMouth,
 * and UseOn carries a successful shot on to its target. Selecting the object sets the held variant
 * again, so it has to be raised anew each time it is taken in hand.
 */
#include "game/objects/blowpipe.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/objects/fruit.h"
#include "game/objects/prey.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMsgCannotCarry = 53;
constexpr uint32_t kMsgNoDart = 95;

void ShowMessage(uint32_t id)
{
    g_Self.DisplayTopBar(1, id, kTopBarBlank, 0);
}

}  // namespace

CBlowpipe::CBlowpipe(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, 0x400, 5.0)
{
}

uint32_t CBlowpipe::GetSize()
{
    return 64;
}

bool CBlowpipe::AtMouth() const
{
    return plat::EqualsNoCase(m_szVariant, kBlowpipeAtMouth);
}

void CBlowpipe::Raise()
{
    // With the mask on, the variant stays as it was, so the next use tries to raise it again and
    // no thorn is spent.
    if (!g_Self.m_pAirMask) SafeSetVariant(kBlowpipeAtMouth, -2);
}

uint32_t CBlowpipe::Select()
{
    CGameObj::Select();
    SafeSetVariant(kBlowpipeHeld, -2);
    SetPanningStopFlags(0, 1);
    return 1;
}

uint32_t CBlowpipe::Deselect()
{
    CGameObj::Deselect();
    SetPanningStopFlags(1, 1);
    return 1;
}

bool CBlowpipe::Fire(const char* sound)
{
    CFruit* dart = nullptr;
    // The list may hold null entries, and the first thorn being carried is taken, so one shot
    // costs one thorn.
    for (CFruit* thorn : g_World.m_thornObjects) {
        if (thorn && thorn->m_bCarrying) {
            dart = thorn;
            break;
        }
    }
    if (!dart) {
        ShowMessage(kMsgNoDart);
        return false;
    }
    PlayHeldGameObjectAnimation("anims\\obj_use\\blowfire.tan", sound, 1, 0, 243, 143, 1, 66,
                                nullptr, static_cast<uint32_t>(-2));
    dart->Destroy();
    return true;
}

uint32_t CBlowpipe::OnUse()
{
    if (AtMouth()) {
        Fire("sounds\\objects\\blowpipe.wav");
    } else {
        Raise();
    }
    return 1;
}

uint32_t CBlowpipe::UseOn(const char* target)
{
    if (!AtMouth()) {
        Raise();
        return 1;
    }
    // Without a thorn the target is left untouched; past this point the shot has been paid for.
    if (!Fire("sounds\\objects\\killbird.wav")) return 1;
    const char* hotspot = target ? target : "";
    if (std::strstr(hotspot, "SYNTH")) {
        if (g_ProgressLinks.SynthAttack) g_ProgressLinks.SynthAttack();
        return 1;
    }
    // A bird's hotspot is its object's name after one letter; a lone letter names nothing
    // (and an empty text would close the page's first effect).
    const char* bird = hotspot[0] ? hotspot + 1 : hotspot;
    if (!bird[0]) return 1;
    if (g_Self.m_pPage) g_Self.m_pPage->CloseFXByName(bird);
    CGameObj* object = g_World.FindGameObject(bird);
    if (!object) return 1;
    // Equality still passes: weight 5 with 40 carried needs energy 45. With 41 carried the sum is
    // 46, so the message shows and the object is destroyed instead of being handed over.
    if (object->m_dWeight + g_Self.m_dWeightCarried <= g_Self.m_dEnergy) {
        DoHotspotAction(bird, kMainWindow);
    } else {
        ShowMessage(kMsgCannotCarry);
        object->Destroy();
    }
    return 1;
}

void CBlowpipe::DeclareVariations(ObjectVariations& out) const
{
    out.insert(out.end(), {kBlowpipeHeld, kBlowpipeAtMouth});
}

void CBlowpipe::DeclareControls(PageControls& out) const
{
    // A prey animal is shot where its animation shows it: the button its effect switches on
    // while it plays lies over it, and takes the blowpipe.
    for (const PreyEffect& shown : PreyEffects()) {
        const auto* anim = dynamic_cast<const CSpotAnim*>(shown.fx);
        if (!anim) continue;
        // The leading letter matters because UseOn skips one character to get back the object's
        // name.
        PageControl target{shown.page->m_szName, std::string("Y") + shown.prey->m_szName,
                           ControlKind::kUseTarget, m_szName, "", "Prey"};
        target.over = anim->m_szFile;
        target.overX = anim->m_nX;
        target.overY = anim->m_nY;
        out.push_back(target);
    }
}
