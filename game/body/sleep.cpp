// Sleep, dreams and rest: the body's idle step, falling asleep on the sleep page, the whole
// sleep run in 90-second steps of the world, the dream movie, waking up, the rest button and
// the creature's hit.
#include <cstdio>

#include "game/body/body_sounds.h"
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/objects/sleeping_bag.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/random.h"

// Planned length of the sleep in game seconds, drawn and scaled by GoToSleep and used up by
// RunSleep.
uint32_t g_dwSleepTime = 0;
uint32_t g_bSleepForced = 0;
uint32_t g_bMayDream = 0;
uint32_t g_bPillSleep = 0;
// The most energy one sleep may add, compared with the gain since falling asleep and not with the
// energy itself.
double g_dSleepEnergyLimit = 80;
double g_dSleepEnergyStep = 0;
double g_dSleepHealthStep = 0;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kSleepStep = 90;
constexpr int32_t kViewY = 328;
constexpr uint32_t kRunningClockMs = 40;
constexpr uint16_t kGogglesPaletteOwner = 1;
constexpr uint16_t kSleepLockOwner = 7;  // the sleep's palette lock and the dream's palette
constexpr uint16_t kSleepSoundOwner = 1;
constexpr uint16_t kAlarmClockFX = 5000;
constexpr uint32_t kWhiteAngelTripOver = 1080;

// Site flags.
constexpr uint32_t kSiteNoSleep = 0x01000000;

// Symptoms that keep a sleep from restoring anything.
constexpr uint32_t kNoRecoverySymptoms = kSymptomDrunk | kSymptomHungover;

// Wake reasons.
constexpr uint16_t kWokeAlarmClock = 2;
constexpr uint16_t kWokeCoughing = 3;
constexpr uint16_t kWokeCold = 4;
constexpr uint16_t kWokeHeat = 5;
constexpr uint16_t kWokeRain = 7;

// Ties one bit of m_dwDreamSubjects to the base name shared by the dream's movie and palette
// files. Subject 0, or a bit not in the table, falls back to the general dream.
struct DreamSubject {
    uint32_t bit;
    const char* name;
};
constexpr DreamSubject kDreams[] = {
    {0x1, "dis_1"},   {0x2, "dis_2"},   {0x4, "mem_1"},    {0x8, "mem_2"},     {0x10, "poem_1"},
    {0x20, "poem_2"}, {0x40, "poem_3"}, {0x80, "synth_1"}, {0x100, "synth_2"}, {0x200, "synth_3"},
};
constexpr const char* kGeneralDream = "general";

const char* DreamName(uint32_t subject)
{
    for (const DreamSubject& dream : kDreams)
        if (dream.bit == subject) return dream.name;
    return kGeneralDream;
}

// The k-th set bit of the word, counted from bit 0 upward.
uint32_t NthSetBit(uint32_t word, uint32_t k)
{
    // k counts from 0: for the word 0x16 (bits 1, 2 and 4) k = 1 gives 0x4. A k at or past the
    // number of set bits gives 0.
    for (uint32_t bit = 0; bit < 32; ++bit) {
        const uint32_t mask = uint32_t{1} << bit;
        if (!(word & mask)) continue;
        if (k-- == 0) return mask;
    }
    return 0;
}

uint32_t CountSetBits(uint32_t word)
{
    uint32_t n = 0;
    // Each pass clears the lowest set bit, so 12 goes to 8 and then 0, and the count is 2.
    for (; word; word &= word - 1) ++n;
    return n;
}

bool KindIn(char kind, const char* kinds)
{
    for (; *kinds; ++kinds)
        if (kind == *kinds) return true;
    return false;
}

// The site's page is entered afresh: from black with the daylight mode given.
void RequestSiteRedisplay(uint32_t daylightMode)
{
    g_dwFadeInPending = daylightMode;
    g_bDaylightRefreshPending = 1;
}

void WithdrawSiteRedisplay()
{
    g_dwFadeInPending = 0;
    g_bDaylightRefreshPending = 0;
}

double SiteTemperatureOffset(const CSite* site)
{
    if (!site) return 0.0;
    return site->GetTemperatureOffset(g_Timeline.m_wDiurnalState, g_Timeline.m_dDiurnalFraction);
}

// The sleep's own flags: what forced it, whether it may dream, whether a pill holds it.
void ClearSleepFlags()
{
    g_bSleepForced = g_bPillSleep = g_bMayDream = 0;
}

void CloseHandle(uint32_t& handle)
{
    g_EngineFX.CloseWav(&handle);
    handle = kSelfNoHandle;
}

}  // namespace

// Serves at most one pending event per call, the earlier branches first. The request flags are
// cleared before they are acted on, so that a request is not served twice; WakeUp ends the dream
// branch by setting m_bConscious. The message line is updated only when nothing is pending.
void CSelf::Sleep()
{
    if (m_bSleepRequest) {
        m_bSleepRequest = 0;
        GoToSleep(0, 1, 1);
    } else if (m_bSleepNow) {
        m_bSleepNow = 0;
        RunSleep();
    } else if (!m_bConscious && m_bDreamEnded) {
        WakeUp();
    } else if (m_bEndTripRequest) {
        m_bEndTripRequest = 0;
        m_bWhiteAngelTripOn = 0;
        m_dwWhiteAngelTrip = kWhiteAngelTripOver;
        g_EngineFX.FadeToColour(0, 0, 0, 2, 100, kBodyKeepPaletteIndex);
        RequestSiteRedisplay(3);
        g_EngineFX.JumpToPage(m_szReturnPage, 0, kViewY, 0, 0);
    } else {
        UpdateMessageLine();
    }
}

// Reads g_bSleepForced, so the caller sets that first, and also sets g_bPillSleep on the way. The
// order matters: a synth attack allows sleep before the site, energy and trip checks can refuse
// it, but not under the console or at a 'U' or 'X' location.
uint32_t CSelf::CanSleep()
{
    if (ConsoleCoversGame()) return 0;
    if (m_szLocation[0] == 'U' || m_szLocation[0] == 'X') return 0;
    if (m_dwSynthAttack == 1) return 1;
    if (m_pSite && (m_pSite->m_dwFlags & kSiteNoSleep)) return 0;
    if (m_dEnergy > 80 && !g_bSleepForced) return 0;
    if (m_bWhiteAngelTripOn || m_bPeyoteTripOn) return 0;
    g_bPillSleep = m_dwSleepingPill > 1 ? 1 : 0;
    // Waking and falling asleep again within the same game second is refused, unless a pill holds
    // the sleep.
    if (m_dwLastWokeUp == g_Timeline.m_dwTime && !g_bPillSleep) return 0;
    return 1;
}

uint32_t CSelf::GoToSleep(uint32_t forced, uint32_t mayDream, uint32_t rememberPage)
{
    g_bSleepForced = forced;
    g_bMayDream = mayDream;
    if (!CanSleep()) return 0;
    // Three to six game hours, before the scaling below.
    g_dwSleepTime = static_cast<uint32_t>(RandomBetween(10800, 21600));

    g_EngineFX.FadeToColour(0, 0, 0, 2, 100, kBodyKeepPaletteIndex);
    m_dwLastFellAsleep = g_Timeline.m_dwTime;
    if (m_pGoggles) g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    g_EngineFX.LockPalette(kSleepLockOwner);

    m_bDreamEnded = 0;
    m_wWakeReason = 1;
    m_bWoken = 0;
    ClearTextWindow();
    CloseHandle(m_hBreathingSound);
    CloseHandle(m_hHeartSound);
    CloseHandle(m_hCharacterSound);
    if (m_pFeature) m_pFeature->OnLeave();

    double gain = m_pBiome ? m_pBiome->m_dSleepGain : 1.0;
    double length = m_pBiome ? m_pBiome->m_dSleepLength : 1.0;
    g_dSleepEnergyLimit = 80;
    // A place's factors replace the biome's, while the sleeping bag multiplies what stands so far:
    // 1.5 at RHUT becomes 2.25 with a bag. The two beds come last and set 2.0 whatever went
    // before.
    if (IsAtPage("RHUT")) gain = length = 1.5;
    if (m_bHasSleepingBag && !forced) {
        gain *= 1.5;
        length *= 1.5;
    }
    if (IsAtPage("nPH5BED") || IsAtPage("nPH17berth")) {
        gain = length = 2.0;
        g_dSleepEnergyLimit = 100;
    }
    if (!(m_wBreathing & kBreathingMask) && m_pCel && m_pCel->m_dOxygen < 16) length *= 0.5;
    // CanSleep has already turned the pill level into g_bPillSleep, so dropping the level to 1
    // here does not end this sleep's protection from waking.
    if (m_dwSleepingPill > 2) {
        length *= 1.5;
        m_wSleepingPillsPopped = 0;
        m_dwSleepingPill = 1;
    }
    // Amounts for each 90-second step. With a gain of 1, a sleep of 10800 seconds has 120 steps
    // and offers 30 energy and 6 health.
    g_dSleepEnergyStep = 0.25 * gain;
    g_dSleepHealthStep = 0.05 * gain;
    g_dwSleepTime = static_cast<uint32_t>(g_dwSleepTime * length);

    // Must come before the jump to the sleep page, since WakeUp returns to m_szReturnPage.
    if (rememberPage) CopyName(m_szLocation, m_szReturnPage);
    CloseAllAmbientSounds();
    g_EngineFX.LockSound(kSleepSoundOwner);
    GetCursorOffset();
    g_EngineFX.JumpToPage("zLandOfNod", 0, 0, 1, 0);
    return 1;
}

void CSelf::RunSleep()
{
    const double startEnergy = m_dEnergy;
    uint32_t slept = 0;
    // Nothing wakes a pill sleep, not even an object that tried while the world ran on.
    auto skip = [this](uint32_t seconds) {
        g_Timeline.SkipTime(seconds, 0);
        if (g_bPillSleep && m_bWoken) {
            m_bWoken = 0;
            m_wWakeReason = 1;
        }
    };
    // At least one full step runs, and the first half of the condition keeps the unsigned
    // subtraction from wrapping. A length of 200 gives two steps, and the last 20 seconds pass
    // below without a SleepStep; a length of 50 still takes one step of 90.
    do {
        skip(kSleepStep);
        SleepStep(startEnergy);
        if (m_bWoken) break;
        slept += kSleepStep;
    } while (g_dwSleepTime >= kSleepStep && g_dwSleepTime - kSleepStep >= slept);
    if (!m_bWoken && g_dwSleepTime > slept) skip(g_dwSleepTime - slept);

    // Energy may not exceed health. The gain is taken after this clamp, so the status panel shows
    // what the player really kept.
    Clamp(&m_dEnergy, 0, m_dHealth);
    m_dEnergyGainedAsleep = m_dEnergy - startEnergy;
    m_bEnergyGainKnown = 1;
    if (m_dHealth <= 0) {
        // Death ends the sleep: the body is no longer asleep, and the sleep's locks would
        // otherwise outlive the game and hold every later one.
        EndSleepLocks();
        Die(0);
        return;
    }
    if (g_bMayDream && Dream()) return;  // the dream's end wakes the player
    WakeUp();
}

void CSelf::SleepStep(double startEnergy)
{
    // A cured symptom stays set in m_dwSymptoms until WakeUp clears it, so it is masked out here
    // and no longer blocks recovery.
    const uint32_t uncured = m_dwSymptoms & ~m_dwSymptomsCured;
    if (!(uncured & kNoRecoverySymptoms) && !m_dwSynthAttack) {
        if (m_dEnergy - startEnergy < g_dSleepEnergyLimit) AddEnergy(g_dSleepEnergyStep);
        AddHealth(g_dSleepHealthStep);
    }
    CBiomeCel* cel = m_pCel;
    // Starts the fumes count only from 0, so that a count already running is not set back.
    if (cel && !(m_wBreathing & kBreathingMask) && cel->m_dPollution > 50 && m_dwFumes == 0)
        m_dwFumes = 1;
    m_dwElapsed = kSleepStep;
    UpdateAfflictions();
    // Losses are a share of what is left, 1% per 2880 seconds for nutrition and per 4320 for
    // hydration. At nutrition 100 one step costs 0.03125.
    ReduceNutrition(m_dNutrition * 0.01 * kSleepStep / 2880);
    ReduceHydration(m_dHydration * 0.01 * kSleepStep / 4320);

    if (cel) {
        double felt = cel->m_dAirTemp + SiteTemperatureOffset(m_pSite);
        // The second test sees the poncho's warmth already added. At 10 degrees the poncho gives
        // 25 and the bag adds nothing; at 0 they give 15 and then 30.
        if (m_bWearingPoncho && felt < 20) felt += 15;
        if (m_bHasSleepingBag && !g_bSleepForced && felt < 20) felt += 15;
        AddTemperature(TemperatureChange(felt * 2.5, kSleepStep));
    }

    // A pill sleep, or a body with 20 energy or less, sleeps on through heat, cold, fumes and
    // rain.
    if (g_bPillSleep || m_dEnergy <= 20) return;
    uint16_t reason = 0;
    // Later tests overwrite earlier ones, so rain wins over coughing, and coughing over heat or
    // cold.
    if (m_dTemperature > 75) reason = kWokeHeat;
    if (m_dTemperature < 25) reason = kWokeCold;
    if (m_dwFumes > 3600) reason = kWokeCoughing;
    if (cel && (cel->m_dwFlags & kCelRaining) && !(m_pSite && (m_pSite->m_dwFlags & kSiteRoofed)))
        reason = kWokeRain;
    if (reason) {
        m_bWoken = 1;
        m_wWakeReason = reason;
    }
}

uint32_t CSelf::Dream()
{
    // The clock stands still while the movie plays; WakeUp sets it running again.
    g_Timeline.SetTicksPerGameSec(kClockStopped);
    // A subject already set is kept. Otherwise one is drawn from those whose bit is not set in
    // m_dwFlags, and with none left the general dream plays.
    if (m_dwNextDream == 0) {
        const uint32_t candidates = m_dwDreamSubjects & ~m_dwFlags;
        const uint32_t n = CountSetBits(candidates);
        if (n) {
            // Dividing by RandMax + 1 keeps k below n: with three candidates even the highest draw
            // gives 2.
            const uint32_t k = static_cast<uint32_t>(plat::Rand()) * n / (plat::RandMax + 1u);
            m_dwNextDream = NthSetBit(candidates, k);
        }
    }
    const char* name = DreamName(m_dwNextDream);
    char movie[100];
    std::snprintf(movie, sizeof movie, "movies\\dreams\\%s.avi", name);
    g_EngineFX.StopAvi();
    g_EngineFX.CloseAvi();
    if (!OpenAVIMovie(movie, kMainWindow, 0, 0, g_EngineFXHooks.onMovieEvent, 0, 0,
                      g_EngineFX.m_WorkingPalette, &g_EngineFX.m_hAvi)) {
        LogLine("CSelf::Dream OpenAVIMovie failed, %s, error %d", movie,
                static_cast<int>(GetLastControlError()));
        // Cleared so that the next sleep chooses again. The 0 returned makes RunSleep wake the
        // player at once.
        m_dwNextDream = 0;
        return 0;
    }
    g_EngineFX.FadeToColour(0, 0, 0, 0, 100, kBodyKeepPaletteIndex);
    g_EngineFX.ClearWindow();
    ClearTextWindow();
    ClearTopBar();
    char palette[100];
    std::snprintf(palette, sizeof palette, "palettes\\movies\\dreams\\%s.pal", name);
    const uint32_t loaded = g_EngineFX.LoadPalette(palette, nullptr, 0, 1, kSleepLockOwner, 0);
    PlayAVIMovie(g_EngineFX.m_hAvi, 1);
    m_dwNextDream = 0;
    return loaded ? 1 : 0;
}

// Frees what GoToSleep locked, without the sounds, page jump and clock restart of WakeUp, for a
// sleep that ends in death.
void CSelf::EndSleepLocks()
{
    m_bConscious = 1;
    m_bDreamEnded = 0;
    // A creature's knock-out in the next game answers before the pill flag is set again.
    ClearSleepFlags();
    g_EngineFX.UnlockPalette(kSleepLockOwner);
    g_EngineFX.UnlockSound(kSleepSoundOwner);
}

// Ends a sleep from RunSleep directly or, after a dream, from Sleep. The locks go first, then the
// black palette and the waking sound, then the jump back to the remembered page; the clock
// restarts only once the page is dealt with.
void CSelf::WakeUp()
{
    const uint32_t now = g_Timeline.m_dwTime;
    g_EngineFX.ClearWindow();
    m_bConscious = 1;
    m_dwTimeLastUpdate = now;
    // CanSleep compares this with the current time to refuse a new sleep in the same second.
    m_dwLastWokeUp = now;

    // A lock that another owner took meanwhile must not keep the clock stopped: log, go on.
    if (!g_EngineFX.UnlockPalette(kSleepLockOwner))
        LogLine("WakeUp() - unlock palette failed, lock:%d",
                static_cast<int>(g_EngineFX.m_wPaletteLockOwner));
    if (!g_EngineFX.UnlockSound(kSleepSoundOwner)) LogLine("WakeUp() - unlock sound failed");

    g_EngineFX.LoadPalette("palettes\\misc\\black.pal", nullptr, 0, 1, 0, 0);
    if (m_bHasSleepingBag) {
        if (CGameObj* bag = g_World.FindGameObject("survibag")) bag->SetVariant(kRolled, -2);
    }
    switch (m_wWakeReason) {
        case kWokeAlarmClock:
            g_World.StartLocalFX(kAlarmClockFX);
            break;
        case kWokeCoughing:
            g_EngineFX.PlayRandomWav("sounds\\corvath\\coughs\\h_cough", 2);
            break;
        case kWokeCold:
            g_EngineFX.PlayRandomWav("sounds\\corvath\\shivers\\shiver", 5);
            break;
        case kWokeHeat:
            g_EngineFX.PlayRandomWav("sounds\\corvath\\phews\\phew", 5);
            break;
        default:
            break;
    }

    // Asked for before the jump, so that it is already pending when the page is entered. For the
    // 'F', 'N' and 'A' locations it is withdrawn below and the daylight is updated directly.
    RequestSiteRedisplay(2);
    const bool plainView = KindIn(m_szReturnPage[0], "AFN");
    const int32_t x = plainView ? 0 : m_lViewOffset;
    const int32_t y = plainView ? 0 : kViewY;
    if (!g_EngineFX.JumpToPage(m_szReturnPage, x, y, 1, 0)) {
        // Rather the site's own page than the sleep page for ever.
        LogLine("just didn't WakeUp()");
        if (m_pSite) g_EngineFX.JumpToPage(m_pSite->m_szName, m_lViewOffset, kViewY, 1, 0);
    }
    if (KindIn(m_szLocation[0], "FNA")) {
        WithdrawSiteRedisplay();
        if (m_pSite)
            m_pSite->StartAmbientSounds();
        else
            LogLine("CSelf::WakeUp self.m_pSite = NULL");
        g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    }
    g_Timeline.SetTicksPerGameSec(kRunningClockMs);

    // Health is clamped first because it is the upper bound for energy on the next line.
    Clamp(&m_dHealth, 0, MaxHealth());
    Clamp(&m_dEnergy, 0, m_dHealth);
    Clamp(&m_dNutrition, 0, 100);
    Clamp(&m_dHydration, 0, 100);
    ClearSleepFlags();
    UpdateBreathingSound(1);
    UpdateHeartbeatSound(1);
    m_dwSymptoms &= ~m_dwSymptomsCured;
    m_dwSymptomsCured = 0;
}

uint32_t CSelf::Nap()
{
    // Set only while the hour is skipped, so that code run by the skip can tell a rest from other
    // passing time.
    m_bResting = 1;
    g_Timeline.SkipTime(3600, 1);
    m_bResting = 0;
    if (m_pPage) m_pPage->StartFX();
    if (m_pSite) m_pSite->StartFX();
    g_World.PlayLocalFX();
    g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    // Rest gives back a tenth of what is missing to 100: 40 becomes 46, though a health of 45 then
    // holds it to 45.
    m_dEnergy += (100 - m_dEnergy) * 0.1;
    Clamp(&m_dEnergy, 0, m_dHealth);
    DisplayTopBar(1, 0, 0, 0);
    PlaySigh();
    UpdateBreathingSound(0);
    UpdateHeartbeatSound(0);
    return 1;
}

void CSelf::OnSynthAttack()
{
    ClearTextWindow();
    LoseHealth(40, kDeathSynth, 0);
    if (m_dHealth <= 0) {
        m_bDeathPending = 1;
        return;
    }
    // Set before CanSleep is asked, since it lets the sleep through despite high energy or a site
    // that forbids it. It also keeps SleepStep from restoring energy and health.
    m_dwSynthAttack = 1;
    if (m_dHealth < m_dEnergy) m_dEnergy = m_dHealth;
    if (CanSleep()) {
        // The sleep is only requested here; a later call of Sleep starts it. If sleep is refused,
        // the window, palette, page effects and held object are brought back below and play goes
        // on.
        m_bSleepRequest = 1;
        return;
    }
    g_EngineFX.RedrawMainWindow();
    RepaintMainPage();
    g_EngineFX.FadeToCurrentPalette(1);
    if (m_pPage) m_pPage->StartFX();
    if (m_pObjHolding) ShowGameObjects(1, 0);
}
