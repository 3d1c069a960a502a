/*
 * Runs the creature that stalks the player and the sound and timing helpers it shares with the
 * chase. Objects built at start-up fill the hook tables through which the rest of the game reaches
 * g_Synth and g_SubTechHandler. CSynth::Update moves the creature from idle through approaching to
 * arrived, while a spot effect can put it in the seen state instead. Attack plays a movie, and the
 * movie's end event leads to EndAttack, which makes the creature idle again. Sound is placed from
 * m_nBearing and m_dDistance.
 */
#include "game/story/creatures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "game/body/self.h"
#include "game/content/world_build.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/simulation/biome.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/ui/messages.h"

CSynth g_Synth;
CSubTechHandler g_SubTechHandler;

namespace {

constexpr uint16_t kSynthSeen = 2;
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kMovie = 1;
constexpr uint32_t kWave = 4;
constexpr int32_t kMainWindow = -1;
// In milliseconds, so two updates a second; the chances and distance steps used in the updates are
// tuned per update and change in effect with it.
constexpr uint32_t kUpdateInterval = 500;
constexpr uint32_t kStalkInterval = 60000;
constexpr uint32_t kAttackDelay = 4000;
// Site flag bit 23: nothing stalks the player there.
constexpr uint32_t kSiteNoStalking = 0x800000;
// Held-object flag bit 10: the creature keeps its distance when provoked.
constexpr uint32_t kObjectWardsCreature = 0x400;
// The page effects that the attack movie replaces.
constexpr uint16_t kCreatureFXGroup = 40000;
constexpr uint32_t kMilestoneRainforestCreature = 0x10000;
constexpr uint32_t kMilestoneDeadBiomeCreature = 0x20000000;
constexpr uint32_t kMilestoneCreatureDream = 0x100000;

char LocationLetter()
{
    return g_Self.m_szLocation[0];
}

// The initialiser runs for its side effects during static initialisation; the bool only gives it
// something to initialise.
[[maybe_unused]] const bool g_bCreatureHooked = [] {
    g_SpotFXHooks.creatureShown = [](int32_t bearing, double distance) {
        g_Synth.m_wState = kSynthSeen;
        g_Synth.m_nBearing = bearing;
        g_Synth.m_dDistance = distance;
    };
    g_SpotFXHooks.creatureGone = [] { g_Synth.m_wState = kStalkerIdle; };
    // The clock, the body, the machines and the objects reach the creature and the chase here.
    g_ProgressLinks.OnChaseNewDay = [] { g_SubTechHandler.OnNewDay(); };
    // The creature comes first and may attack on entry; the chase is then reset on every page.
    g_ProgressLinks.OnPageEnteredByStalkers = [](const char* page) {
        g_Synth.OnPageEntered(page);
        g_SubTechHandler.Reset(page);
    };
    g_ProgressLinks.SynthAttack = [] { g_Synth.Attack(); };
    // These point into the global objects. resetCreature rebuilds g_Synth at the same address, so
    // they still reach its fields.
    g_ProgressLinks.pwSynthState = &g_Synth.m_wState;
    g_ProgressLinks.pnSynthBearing = &g_Synth.m_nBearing;
    g_ProgressLinks.pdSynthDistance = &g_Synth.m_dDistance;
    g_ProgressLinks.pwChaseState = &g_SubTechHandler.m_wState;
    return true;
}();

// The world build makes the story's pages and starts the creature through these. They live
// here, where the library surely links them in.
[[maybe_unused]] const bool g_bStoryMakersFilled = [] {
    // With nothrow, a failed allocation gives the world build a null page instead of an exception.
    g_StoryMakers.introPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CIntroPage(name);
    };
    g_StoryMakers.deathPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CDeathPage(name);
    };
    g_StoryMakers.gameEndPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CGameEndPage(name);
    };
    g_StoryMakers.startCreature = [] {
        g_Synth.m_wState = kStalkerIdle;
        g_Synth.m_hWav = kNone;
    };
    // Destroying and rebuilding in place gives every member its starting value without listing
    // them here.
    g_StoryMakers.resetCreature = [] {
        g_Synth.~CSynth();
        new (&g_Synth) CSynth();
    };
    return true;
}();

}  // namespace

// ---- What the creature and the chase share ----

void CStalker::PlaceSound()
{
    // Distance 20 gives volume -500, 10 gives -250 and 0 gives 0, so the sound grows louder as it
    // nears.
    m_nVolume = static_cast<int32_t>(m_dDistance * 0.05 * -500.0);
    uint32_t width = 0, origin = 0, viewX = 0;
    GetViewDirection(&width, &origin, &viewX);
    // The shorter way round the panorama, whichever side the view lies.
    int32_t d = m_nBearing - static_cast<int32_t>(viewX);
    // With bearing 10 and the view at kPanoramaWidth - 10, d starts at 20 - kPanoramaWidth, and
    // adding the width gives 20.
    if (std::abs(d + kPanoramaWidth) < std::abs(d)) d += kPanoramaWidth;
    if (std::abs(d - kPanoramaWidth) < std::abs(d)) d -= kPanoramaWidth;
    int32_t a = std::abs(d);
    // Beyond half a screen to either side it comes back towards the middle: behind the player.
    if (a > 640) a = 640 - a % 640;
    // An offset of 640 gives the widest pan, 1000; an offset of 800 was folded to 480 and gives
    // 750.
    int32_t pan = static_cast<int32_t>(a * 1.5625);
    m_nPan = d < 0 ? -pan : pan;
    // The pitch rises on approach: 22000 at distance 20, 33000 at 10 and 44000 at 0.
    m_dwFrequency = static_cast<uint32_t>((20.0 - m_dDistance) * 1100.0 + 22000.0);
}

// Clearing the handle at the end makes a second call do nothing.
void CStalker::StopSound()
{
    if (m_hWav == kNone) return;
    if (IsOwnWavePlaying()) StopWaveSound(m_hWav);
    ReleaseWaveSound(m_hWav);
    m_hWav = kNone;
}

// A true answer also starts the next interval, so ask once per update: a second call straight
// after would say no.
bool CStalker::UpdateDue()
{
    uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, m_dwLastUpdateTick) < kUpdateInterval) return false;
    m_dwLastUpdateTick = now;
    return true;
}

// The interval runs from the last start, not from the end of that pursuit. The site's first letter
// must match the first letter of the player's location, whatever the case, and with no site
// nothing starts.
bool CStalker::MayStart(uint32_t interval, double percent) const
{
    if (plat::TickDiff(plat::GetTickCount(), m_dwLastStartTick) <= interval) return false;
    if (!Chance(percent)) return false;
    const CSite* site = g_Self.m_pSite;
    if (!site || (site->m_dwFlags & kSiteNoStalking)) return false;
    return plat::AsciiToUpper(static_cast<unsigned char>(site->m_szName[0])) ==
           plat::AsciiToUpper(static_cast<unsigned char>(LocationLetter()));
}

void CStalker::Start(const char* wave)
{
    m_dwLastStartTick = plat::GetTickCount();
    m_wState = kStalkerApproaching;
    m_nBearing = static_cast<int32_t>(RandomBetween(0, kPanoramaWidth));
    m_dDistance = RandomBetween(10, 20);
    // Must follow the bearing and distance and precede the load, which uses the pan, frequency and
    // volume worked out here.
    PlaceSound();
    // If the wave cannot be loaded the state is still approaching, so the stalker comes on in
    // silence.
    if (LoadOwnWave(wave, m_dwFrequency, m_nVolume)) PlayWaveSound(m_hWav, 1);
}

void CStalker::Approach(double step, const char* arrivalWave)
{
    m_dDistance -= step;
    if (m_dDistance <= 0.0) {
        m_wState = kStalkerArrived;
        // LoadOwnWave overwrites m_hWav, so the approach wave is stopped and released while its
        // handle is still known.
        StopSound();
        // Needed for the pan, which LoadOwnWave takes from m_nPan; the new volume and frequency go
        // unused here.
        PlaceSound();
        // The arrival is heard at the engine's own frequency and volume.
        if (LoadOwnWave(arrivalWave, 0, 0)) PlayWaveSound(m_hWav, 1);
        // WaitedSinceArrival measures the pause before the attack from this tick.
        m_dwArrivalTick = plat::GetTickCount();
        return;
    }
    // The wave is replayed only after it has run out, with a 30 percent chance per update, so the
    // gaps between sounds vary.
    if (m_hWav == kNone || IsOwnWavePlaying() || !Chance(30)) return;
    PlaceSound();
    SetWaveSoundProperty(m_hWav, "FREQUENCY", static_cast<int32_t>(m_dwFrequency));
    SetWaveSoundProperty(m_hWav, "VOLUME", m_nVolume);
    SetWaveSoundProperty(m_hWav, "PAN", m_nPan);
    PlayWaveSound(m_hWav, 1);
}

// Shared end of both killings: a scream, a red flash and a fade to black. Setting idle is what
// lets a later pursuit start.
void CStalker::Strike()
{
    m_wState = kStalkerIdle;
    g_EngineFX.PlayRandomWav("sounds\\corvath\\screams\\scream", 5);
    g_EngineFX.FlashColour(255, 0, 0, 0, 80, 54);
    g_EngineFX.FadeToColour(0, 0, 0, 1, 100, 54);
}

bool CStalker::WaitedSinceArrival(uint32_t ms) const
{
    return plat::TickDiff(plat::GetTickCount(), m_dwArrivalTick) > ms;
}

bool CStalker::LoadOwnWave(const char* path, uint32_t frequency, int32_t volume)
{
    m_hWav = kNone;
    if (LoadWaveSound(path, 0, g_EngineFXHooks.onWaveEvent, frequency, m_nPan, volume, &m_hWav))
        return true;
    // A failed load may not leave a handle behind, since the other methods take anything but kNone
    // as a loaded wave.
    m_hWav = kNone;
    return false;
}

uint32_t CStalker::IsOwnWavePlaying() const
{
    // Starts at 0, so having no wave counts as not playing.
    uint32_t playing = 0;
    if (m_hWav != kNone) IsWaveSoundPlaying(m_hWav, &playing);
    return playing;
}

uint32_t CStalker::OnOwnWaveEnded(uint32_t handle)
{
    if (m_hWav == kNone || handle != m_hWav) return 0;
    // Before arrival the handle is kept, because Approach and the seen state play the same wave
    // again. After arrival the wave is finished with, so the handle is forgotten and the answer is
    // 0.
    if (m_wState != kStalkerArrived) return 1;
    m_hWav = kNone;
    return 0;
}

// ---- The creature ----

void CSynth::Update()
{
    if (!UpdateDue()) return;
    const uint32_t milestones = g_GameProgress.m_dwMilestones;
    const char letter = LocationLetter();
    // Each of the two areas has its own milestone. Without it no state advances, not even one
    // already begun.
    bool unlocked = (letter == 'R' && (milestones & kMilestoneRainforestCreature)) ||
                    (letter == 'D' && (milestones & kMilestoneDeadBiomeCreature));
    if (!unlocked) return;

    switch (m_wState) {
        // With daylight 0 the chance is 1 percent, about 100 updates or 50 seconds on average once
        // the minute has passed; with daylight 0.25 it is 0.75 percent.
        case kStalkerIdle:
            // At most one percent an update, and only in the dark.
            if (MayStart(kStalkInterval, 1.0 - g_Timeline.m_dDaylight))
                Start("sounds\\synth\\chase\\synfolw1.wav");
            break;
        case kSynthSeen:
            PlaceSound();
            // One of the waves is picked on the first update and then kept. Later updates change
            // only its pan, so it follows the turning view at the volume and pitch it was loaded
            // with.
            if (m_hWav == kNone) {
                char path[40];
                std::snprintf(path, sizeof path, "sounds\\synth\\photo%d.wav",
                              static_cast<int>(RandomBetween(1, 7)));
                LoadOwnWave(path, m_dwFrequency, m_nVolume);
            } else {
                SetWaveSoundProperty(m_hWav, "PAN", m_nPan);
            }
            if (m_hWav != kNone && !IsOwnWavePlaying() && Chance(20)) PlayWaveSound(m_hWav, 1);
            break;
        case kStalkerApproaching:
            Approach(1.0, "sounds\\synth\\chase\\synatak4.wav");
            break;
        case kStalkerArrived:
            if (WaitedSinceArrival(kAttackDelay)) Attack();
            break;
        default:
            break;
    }
}

// Pages starting with F or A let a pursuit go on, and a creature that has arrived attacks there
// without waiting out the delay. Any other page, or a null name, sends it back to idle and turns
// its buttons off.
void CSynth::OnPageEntered(const char* page)
{
    char first = page ? plat::AsciiToUpper(static_cast<unsigned char>(page[0])) : '\0';
    if (first != 'F' && first != 'A') {
        m_nBearing = 0;
        m_wState = kStalkerIdle;
        g_EngineFX.SetButtonState("SYNTH", 0, kMainWindow);
        g_EngineFX.SetButtonState("SYNTH_GRR", 0, kMainWindow);
    } else if (m_wState == kStalkerArrived) {
        Attack();
    }
}

// An idle creature leaves the click alone with 0. SYNTH_GRR gives 1 even when the held object
// keeps the creature away; other hotspots give 1 only while the attack movie is open.
uint32_t CSynth::OnHotspot(const char* hotspot)
{
    if (m_wState == kStalkerIdle) return 0;
    if (hotspot && plat::EqualsNoCase(hotspot, "SYNTH_GRR")) {
        const CGameObj* held = g_Self.m_pObjHolding;
        if (!held || !(held->m_dwFlags & kObjectWardsCreature)) {
            // The next update brings it to the player at once.
            m_dDistance = -1.0;
            m_wState = kStalkerApproaching;
        }
        return 1;
    }
    return m_hAttackMovie != kNone ? 1 : 0;
}

void CSynth::Attack()
{
    // The mask calls the attack off before any movie or sound is touched.
    if (g_Self.m_wBreathing & kBreathingMask) {
        m_wState = kStalkerIdle;
        return;
    }
    // A second call while the movie runs must not open another one and lose the first handle.
    if (m_wState == kKillingSequence) return;

    char path[48];
    if (g_Self.m_pBiome == &g_RainforestBiome) {
        char letter = LocationLetter();
        if (letter == 'F' || letter == 'A') {
            std::snprintf(path, sizeof path, "movies\\synth\\rforest\\attackr.avi");
        } else {
            // The remainder is 0 to 3, choosing attack0 to attack3.
            std::snprintf(path, sizeof path, "movies\\synth\\rforest\\attack%d.avi",
                          plat::Rand() % 4);
        }
    } else if (g_Self.m_pBiome == &g_DeadBiome) {
        std::snprintf(path, sizeof path, "movies\\synth\\deadBiom\\attack.avi");
    } else {
        // No attack movie is chosen for other biomes, so the creature gives up.
        m_wState = kStalkerIdle;
        return;
    }

    m_wState = kKillingSequence;
    if (g_Self.m_pPage) g_Self.m_pPage->StopAllFX();
    m_hAttackMovie = kNone;
    if (!OpenAVIMovie(path, kMainWindow, 0, 0, g_EngineFXHooks.onMovieEvent, 0, 0,
                      g_EngineFX.m_WorkingPalette, &m_hAttackMovie)) {
        m_hAttackMovie = kNone;
        // A movie that will not open costs the player nothing: Strike and OnSynthAttack are
        // skipped. One that opens but will not play goes through EndAttack and does strike.
        m_wState = kStalkerIdle;
        return;
    }
    SetAVIMovieTransparentColour(m_hAttackMovie, kMovieKeyColour);
    EnableAVIMovieSaveUnder(m_hAttackMovie);
    SetAVIMovieSynth(m_hAttackMovie);
    if (g_Self.m_pPage) g_Self.m_pPage->StopFXById(kCreatureFXGroup);

    // The player lets go of the held object: dropped, else stashed, else hidden.
    if (g_Self.m_pObjHolding) SendKeyUpToEngine('D');
    // The pointer is read again after each key, so each step runs only if the one before left the
    // object in hand.
    if (g_Self.m_pObjHolding) SendKeyUpToEngine('S');
    if (g_Self.m_pObjHolding) ShowGameObjects(0, 0);

    // A movie that will not play would leave the attack running for ever: it ends at once.
    if (!PlayAVIMovie(m_hAttackMovie, 1)) {
        EndAttack();
        return;
    }
    // Reached only when the movie really started; the early ends above leave this milestone alone.
    g_GameProgress.SetMilestone(kMilestoneCreatureDream);
}

void CSynth::EndAttack()
{
    // The state is idle and the movie handle cleared before OnSynthAttack runs, so whatever it
    // sets off finds no attack in progress.
    Strike();
    CloseAVIMovie(m_hAttackMovie);
    m_hAttackMovie = kNone;
    g_Self.OnSynthAttack();
    RepaintMainPage();
}

uint32_t CSynth::OnMediaEvent(uint32_t handle, uint32_t type)
{
    // The type is checked along with the handle, so a wave that has the same number cannot end the
    // attack.
    if (type == kMovie && m_hAttackMovie != kNone && handle == m_hAttackMovie) {
        EndAttack();
        return 1;
    }
    return type == kWave ? OnOwnWaveEnded(handle) : 0;
}
