/*
 * Keeps a nest with two separate states: m_bOn for angry bees and m_bActive for loose honey. A use
 * on the nest can set both, the honey button clears only the second, and Update turns the first
 * into stings as time passes.
 */
#include "game/features/bees.h"

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/features/own_controls.h"
#include "game/objects/fruit.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint16_t kDeathByBees = 9;
constexpr double kStingHealth = 3.0;

}  // namespace

CBees::CBees(const char* name, uint32_t flags) : CFeature(name, flags, kPowerAlways) {}

void CBees::DeclareControls(PageControls& out) const
{
    for (const CSite* site : g_World.m_sites) {
        if (!site || site->m_pFeature != this) continue;
        out.push_back({site->m_szName, "yNest", ControlKind::kUseTarget, "*", "", "Nest"});
        out.push_back({site->m_szName, kHoneyTarget, ControlKind::kUseTarget, "*", "", "Honey"});
    }
}

uint32_t CBees::GetSize()
{
    return 88;
}

void CBees::Sting(uint32_t dieNow)
{
    g_EngineFX.FlashColour(255, 0, 0, 1, 20, 54);
    g_EngineFX.PlayRandomWav("sounds\\corvath\\pain\\pain", 5);
    g_Self.LoseHealth(kStingHealth, kDeathByBees, dieNow);
}

void CBees::OnApply(CGameObj*, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    const auto* honey = dynamic_cast<CFruit*>(g_World.FindGameObject("honey"));
    // A missing object also ends here, since the cast of null gives null. Honey that no longer
    // hangs cannot be knocked loose again.
    if (!honey || honey->m_byState != kFruitHanging) return;
    g_EngineFX.PlayWav("sounds\\silly\\thud.wav", 0, 0);
    m_bOn = 1;
    m_bActive = 1;
    g_World.SwitchFX(kBeesHoneyFX, 1);
    g_EngineFX.SetButtonState("bHoney", 1, kMainWindow);
}

uint32_t CBees::OnButton(const char* hotspot)
{
    // The sting comes before the hotspot is looked at, so even taking the honey costs health.
    Sting(0);
    if (!plat::EqualsNoCase(hotspot ? hotspot : "", "bHoney")) {
        m_bOn = 1;
        return 1;
    }
    m_bActive = 0;
    g_World.SwitchFX(kBeesHoneyFX, 0);
    g_EngineFX.SetButtonState("bHoney", 0, kMainWindow);
    DoHotspotAction(kHoneyDropZone, kMainWindow);
    return 1;
}

void CBees::Update(uint32_t now)
{
    // A clock that has gone back counts as no time: now 100 after 105 gives 0, where unsigned
    // subtraction would give a huge number.
    const uint32_t elapsed = now >= m_dwTimeLastUpdate ? now - m_dwTimeLastUpdate : 0;
    // The stamp moves on before the early return, so time spent away from the nest is not charged
    // when the player comes back.
    m_dwTimeLastUpdate = now;
    if (g_Self.m_pFeature != this || g_Self.m_pJourneyPath || g_Self.m_bPanelShown || !m_bOn ||
        g_bMediaMuted)
        return;
    // The argument grows by 0.5 per unit of time: 1 gives 0.5, 2 gives 1.0.
    if (Chance(elapsed * 0.5)) Sting(1);
}

void CBees::DisplayPanel(uint32_t)
{
    g_EngineFX.SetButtonState("bHoney", m_bActive ? 1 : 0, kMainWindow);
}
