/*
 * Applies changes to the player's vitals and answers short queries about the page, the site, help
 * and the stalker's state. The setters clamp at once, while most of the additions and subtractions
 * store raw results that may lie outside 0..100. LoseHealth also collects the cause of death, and
 * either calls Die at once or leaves a pending flag. StopSounds gives up the body's handles one by
 * one through ReleaseHandle.
 */
#include "game/body/self.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/world.h"

CSelf g_Self;

namespace {

// The view offset is measured from the screen's centre.
constexpr int32_t kScreenCentreX = 320;
// Above this much water the body sweats and keeps below its ceiling.
constexpr double kSweatHydration = 40;

// The handle is forgotten only when the engine released the sound: a refused release (menu
// mode, the console) leaves it playing, still ours to stop.
void ReleaseHandle(uint32_t& handle)
{
    if (handle == kSelfNoHandle || !ReleaseWaveSound(handle)) return;
    handle = kSelfNoHandle;
}

// Whoever uses the body also gets the hook entries that let the world see it.
[[maybe_unused]] const bool g_bPlayerHooked = (FillPlayerHooks(), true);

}  // namespace

void CSelf::SetHydration(double value)
{
    m_dHydration = value;
    Clamp(&m_dHydration, 0, 100);
}

void CSelf::SetNutrition(double value)
{
    m_dNutrition = value;
    Clamp(&m_dNutrition, 0, 100);
}

void CSelf::SetTemperature(double value)
{
    m_dTemperature = value;
    Clamp(&m_dTemperature, 0, 100);
}

void CSelf::SetEnergy(double value)
{
    m_dEnergy = value;
    Clamp(&m_dEnergy, 0, 100);
}

void CSelf::SetHealth(double value)
{
    m_dHealth = value;
    // The upper limit follows the symptoms set at this moment: with one ceiling symptom, 95
    // becomes 80.
    Clamp(&m_dHealth, 0, MaxHealth());
}

void CSelf::AddHealth(double d)
{
    m_dHealth += d;
}

void CSelf::AddNutrition(double d)
{
    m_dNutrition += d;
}

void CSelf::AddProtein(double d)
{
    m_dProtein += d;
}

void CSelf::AddHydration(double d)
{
    m_dHydration += d;
}

void CSelf::AddEnergy(double d)
{
    m_dEnergy += d;
    Clamp(&m_dEnergy, 0, 100);
}

void CSelf::ReduceNutrition(double d)
{
    m_dNutrition -= d;
}

void CSelf::ReduceProtein(double d)
{
    m_dProtein -= d;
}

void CSelf::ReduceHydration(double d)
{
    m_dHydration -= d;
}

void CSelf::ReduceEnergy(double d)
{
    m_dEnergy -= d;
}

void CSelf::AddTemperature(double d)
{
    m_dTemperature += d;
    // With m_dMaxTemp at 73 and hydration 41, a rise from 70 by 5 ends at 73; with hydration
    // exactly 40 it stays at 75.
    if (m_dTemperature > m_dMaxTemp && m_dHydration > kSweatHydration) m_dTemperature = m_dMaxTemp;
}

void CSelf::ReduceTemperature(double d)
{
    // Cooling passes the same ceiling test, so a hydrated body at 80 that loses 2 lands on 73, not
    // 78.
    AddTemperature(-d);
}

void CSelf::LoseHealth(double amount, uint16_t cause, uint32_t dieNow)
{
    m_dHealth -= amount;
    // The comparison is strict, so on a tie the earlier cause stays. A loss with cause 0 lowers
    // health but names nothing.
    if (cause != 0 && !m_bDeathCauseKept && amount > m_dLargestLoss) {
        m_wDeathCause = cause;
        m_dLargestLoss = amount;
    }
    if (m_dHealth <= 0) {
        if (dieNow)
            Die(0);
        else
            m_bDeathPending = 1;
    }
}

double CSelf::MaxHealth() const
{
    double ceiling = 100;
    int k = 0;
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t mask = uint32_t{1} << bit;
        // Only the number of symptoms counts, not which they are: three give 100 - 20 - 10 - 6.67
        // = 63.33, and all ten bits of the mask about 41.4.
        if ((m_dwSymptoms & mask) && (kSymptomsCeilingMask & mask)) ceiling -= 20.0 / ++k;
    }
    return ceiling;
}

uint32_t CSelf::IsAtPage(const char* page) const
{
    return NameEquals(m_szLocation, page) ? 1 : 0;
}

uint32_t CSelf::IsAtSite(const CSite* site) const
{
    return m_pSite == site ? 1 : 0;
}

uint32_t CSelf::IsHelpOn() const
{
    return (m_dwFlags & kSelfHelpOn) ? 1 : 0;
}

void CSelf::SetCompassHeading(uint32_t heading)
{
    m_ulCompassHeading = heading;
    if (m_pObjHolding) m_pObjHolding->OnViewDirection(heading);
}

void CSelf::GetCursorOffset()
{
    uint32_t width = 0, origin = 0, centreX = 0;
    // Without a view direction the last offset stays; otherwise a centre of 300 gives -20.
    if (!GetViewDirection(&width, &origin, &centreX)) return;
    m_lViewOffset = static_cast<int32_t>(centreX) - kScreenCentreX;
}

void CSelf::StopSounds()
{
    ReleaseHandle(m_hJourneySound);
    ReleaseHandle(m_hCharacterSound);
    ReleaseHandle(m_hBreathingSound);
    ReleaseHandle(m_hHeartSound);
    if (m_pSite) m_pSite->ForgetSoundHandles();
}

bool ConsoleCoversGame()
{
    return g_EngineFXHooks.consoleOpen && g_EngineFXHooks.consoleOpen();
}

bool StalkerInState(uint16_t state)
{
    const ProgressLinks& links = g_ProgressLinks;
    // Either link may be null, which counts as not being in the state.
    return (links.pwSynthState && *links.pwSynthState == state) ||
           (links.pwChaseState && *links.pwChaseState == state);
}
