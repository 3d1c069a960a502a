/*
 * Runs a fire as a feature whose Start and Stop mirror each other: one adds m_dStrength to the
 * site's day and night levels and switches the spot effects on, the other undoes both. While the
 * fire is active, Update turns oxygen into carbon dioxide in the site's cel. The player meets it
 * through the declared flames control: OnButton burns the hand, OnApply deactivates the fire and
 * refreshes the hotspots.
 */
#include "game/features/fire.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/features/own_controls.h"
#include "game/objects/extinguisher.h"
#include "game/simulation/biome_cel.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kObjectExtinguisher = 0x100000;
// The fire needs more oxygen than this in its cel to burn it.
constexpr double kBurningOxygen = 13.8;
// Oxygen turned into carbon dioxide per game second.
constexpr double kBurnRate = 1.0 / 3456000.0;
// The flames hurt only a player healthier than this.
constexpr double kBurnableHealth = 5.0;

}  // namespace

// When no site is found, Warm and DeclareControls do nothing and Update only keeps its time.
CFire::CFire(const char* name, uint32_t flags, const char* siteName, uint16_t effectId,
             double strength)
    : CFeature(name, flags | 0x400, kPowerAlways),
      m_pSite(g_World.FindSite(siteName)),
      m_dStrength(strength)
{
    m_wId = effectId;
    m_bOn = 1;
}

uint32_t CFire::GetSize()
{
    return sizeof *this;
}

// Both levels move by the same amount: a strength of 4 adds 4 in Start, and the -4 from Stop takes
// it off again. A second Stop would leave the site 4 too cold.
void CFire::Warm(double amount)
{
    if (!m_pSite) return;
    m_pSite->m_dDayLevel += amount;
    m_pSite->m_dNightLevel += amount;
}

void CFire::Start()
{
    CFeature::Start();
    g_World.SwitchFX(m_wId, 1);
    Warm(m_dStrength);
}

void CFire::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(m_wId, 0);
    Warm(-m_dStrength);
}

void CFire::Update(uint32_t now)
{
    // A clock that reads earlier than the last update counts as no time; the unsigned difference
    // would otherwise wrap to a huge span.
    const uint32_t elapsed = now > m_dwTimeLastUpdate ? now - m_dwTimeLastUpdate : 0;
    // Stamped before the checks below, so time spent out or short of oxygen is not burnt in one go
    // later.
    m_dwTimeLastUpdate = now;
    CBiomeCel* cel = m_pSite ? m_pSite->m_pCel : nullptr;
    if (!m_bActive || !cel || !(cel->m_dOxygen > kBurningOxygen)) return;
    // A day of 86400 seconds burns 86400 / 3456000 = 0.025, taken from the oxygen and added to the
    // carbon dioxide alike.
    const double burnt = elapsed * kBurnRate;
    cel->m_dPendingCO2 += burnt;
    cel->m_dPendingOxygen -= burnt;
}

void CFire::DisplayInDistance(const char*, uint32_t)
{
    // The fire's hotspot while out, the flames' ('Y' first) while it burns.
    char flames[kNameFieldSize];
    std::snprintf(flames, sizeof flames, "%s", m_szName);
    flames[0] = 'Y';
    const uint32_t burning = m_bActive ? 1 : 0;
    g_EngineFX.SetButtonState(m_szName, 1 - burning, kMainWindow);
    g_EngineFX.SetButtonState(flames, burning, kMainWindow);
}

void CFire::DeclareControls(PageControls& out) const
{
    if (!m_pSite) return;
    char flames[kNameFieldSize];
    std::snprintf(flames, sizeof flames, "y%s", m_szName + (m_szName[0] ? 1 : 0));
    PageControl target{std::string(m_pSite->m_szName, strnlen(m_pSite->m_szName, kNameFieldSize)),
                       flames,
                       ControlKind::kUseTarget,
                       kExtinguishers,
                       "",
                       "Flames"};
    // The flames alone show it: a frame would stand there while nothing burns.
    LieOverAnimation(target, m_wId);
    out.push_back(target);
}

uint32_t CFire::OnButton(const char* hotspot)
{
    if (!FindDeclaredControl(*this, hotspot)) return 1;
    g_EngineFX.FlashColour(255, 0, 0, 1, 20, 54);
    g_EngineFX.PlayRandomWav("sounds\\corvath\\pain\\pain", 5);
    // At 5 or below the flash and the cry still come, but no health is taken.
    if (g_Self.m_dHealth > kBurnableHealth) g_Self.LoseHealth(1.0, 0, 0);
    return 1;
}

void CFire::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (!object || !(object->m_dwFlags & kObjectExtinguisher)) return;
    // The kind picks only the animation and sound; a flagged object of another kind, or one that
    // fails the cast, still puts the fire out.
    if (const auto* extinguisher = dynamic_cast<const CExtinguisher*>(object)) {
        if (extinguisher->m_wKind == kExtinguisherWater) {
            PlayHeldGameObjectAnimation("anims\\obj_use\\h2ouse.tan",
                                        "sounds\\objects\\exting2.wav", 1, 0, 250, 145, 1, 66,
                                        nullptr, 0xFFFFFFFE);
        } else if (extinguisher->m_wKind == kExtinguisherCO2) {
            PlayHeldGameObjectAnimation("anims\\obj_use\\co2use.tan",
                                        "sounds\\objects\\exting1.wav", 1, 0, 274, 152, 1, 66,
                                        nullptr, 0xFFFFFFFE);
        }
    }
    // An out fire is not stopped again: its warmth and demand are already off.
    Deactivate();
    const char* location = Player().location;
    DisplayInDistance(location ? location : "", 1);
}
