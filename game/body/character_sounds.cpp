// The character's own sounds: the looped breathing and heartbeat that follow the body, and the
// one cue an update may voice (a moan, a yawn, a cough...) with its flash or shake.
#include "game/body/body_sounds.h"
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/utilities.h"
#include "game/world/feature.h"
#include "game/world/world.h"
#include "platform/base/tick.h"

// Keeps the breathing and heartbeat loops in step with the body's state and voices its symptoms
// with sounds, flashes and shakes. RefreshSounds steps the two hallucinations first, then updates
// each loop, which is touched only when its wanted state differs from the last one applied or the
// caller forces it. PlayCharacterSounds walks the cue table from the top, testing conditions such
// as the flags in m_Cues, and a row that fires runs its effect.
uint16_t g_wLastBreathingMode = 0;
// Starts at the silent level, so a heart that is still silent at the first update counts as no
// change.
int32_t g_lLastHeartBeatVol = kHeartSilent;
uint32_t g_dwLastThirstHint = 0;

namespace {

// A feature that plays its own scene keeps the character quiet while it runs.
constexpr uint32_t kFeatureSilencesCharacter = 0x800;
// Milestone bit: the e-mail from Haskow has arrived.
constexpr uint32_t kMilestoneHaskowMail = 1u << 29;
constexpr uint32_t kThirstHintGapMs = 5000;
// The sideways shake of a shiver: its step per frame.
constexpr uint32_t kShiverStep = 5;

void Flash(uint8_t red, uint8_t green, uint8_t blue, uint32_t speed, int32_t percent)
{
    g_EngineFX.FlashColour(red, green, blue, speed, percent, kBodyKeepPaletteIndex);
}

// Expects the single value BreathingMode returns, since the switch compares the whole word; null
// means that no loop is to play.
const char* BreathingLoop(uint16_t mode)
{
    switch (mode) {
        case kBreathingMask:
            return "sounds\\objects\\mask.wav";
        case kBreathingMaskLow:
            return "sounds\\objects\\lowmask.wav";
        case kBreathingThinAir:
            return "sounds\\objects\\lowair.wav";
        default:
            return nullptr;
    }
}

// Several bits may be set at once, and the order of the tests decides: the low mask wins over the
// mask, and both win over thin air. Bits not tested here, such as kBreathingPanting, start no
// loop.
uint16_t BreathingMode(uint16_t breathing)
{
    if (breathing & kBreathingMaskLow) return kBreathingMaskLow;
    if (breathing & kBreathingMask) return kBreathingMask;
    if (breathing & kBreathingThinAir) return kBreathingThinAir;
    return 0;
}

// The handle is back at kSelfNoHandle afterwards whether or not a sound was open;
// UpdateHeartbeatSound relies on that to tell a loop it must start from one it can adjust.
void CloseSound(uint32_t& handle)
{
    if (handle != kSelfNoHandle) g_EngineFX.CloseWav(&handle);
    handle = kSelfNoHandle;
}

// While the milestones are not linked, the mail counts as not arrived.
bool HaskowMailArrived()
{
    return g_ProgressLinks.pdwMilestones && (*g_ProgressLinks.pdwMilestones & kMilestoneHaskowMail);
}

// One row of the cue list: its condition, its chance in percent, and what it does. A row that
// goes on lets the next rows try too.
struct CueRow {
    bool (*when)(const CSelf& self);
    double percent;
    void (*act)(CSelf& self);
    bool goOn;
};

// The order is the priority. With health and energy both below 10, the dying moan has 10 percent,
// and the faint gets its 10 percent only in the remaining 90, so about 9 in all.
constexpr CueRow kCueRows[] = {
    {[](const CSelf& s) { return s.m_Cues.bHealthBelow10 != 0; }, 10,
     [](CSelf& s) { s.PlayDyingMoan(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bEnergyBelow10 != 0; }, 10,
     [](CSelf& s) { s.YawnAndFaint(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bVomit != 0; }, 30, [](CSelf& s) { s.Vomit(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bRetch != 0; }, 40, [](CSelf& s) { s.Retch(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bLightCough != 0; }, 30, [](CSelf& s) { s.Cough(10); },
     false},
    {[](const CSelf& s) { return s.m_Cues.bMediumCough != 0; }, 20, [](CSelf& s) { s.Cough(20); },
     false},
    {[](const CSelf& s) { return s.m_Cues.bHeavyCough != 0; }, 10, [](CSelf& s) { s.Cough(30); },
     false},
    {[](const CSelf& s) { return s.m_Cues.bCool != 0; }, 60, [](CSelf& s) { s.Shiver(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bBurn != 0; }, 30, [](CSelf&) { PlayBurnEffect(); },
     false},
    {[](const CSelf& s) { return s.m_Cues.bHealthBelow30 != 0; }, 20,
     [](CSelf& s) { s.PlayMoan(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bTripOver != 0; }, 30, [](CSelf& s) { s.PlayGibber(); },
     true},
    {[](const CSelf& s) { return s.m_Cues.bEnergyBelow22_5 != 0; }, 30,
     [](CSelf& s) { s.PlayYawn(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bHydrationBelow40 != 0; }, 30,
     [](CSelf& s) { s.PlayThirst(); }, false},
    {[](const CSelf& s) { return s.m_Cues.bWheeze != 0; }, 30, [](CSelf& s) { s.PlayWheeze(); },
     false},
    {[](const CSelf&) { return HaskowMailArrived(); }, 1,
     [](CSelf&) { g_EngineFX.PlayRandomWav("sounds\\corvath\\haskow\\haskow", 4); }, false},
    {[](const CSelf& s) { return s.m_Cues.bCold != 0; }, 20,
     [](CSelf& s) {
         s.Shiver();
         s.FlashCold();
     },
     false},
    {[](const CSelf& s) { return s.m_Cues.bFever != 0; }, 20, [](CSelf& s) { s.FlashFever(2, 20); },
     false},
    {[](const CSelf& s) { return s.m_Cues.bVeryHot != 0; }, 20,
     [](CSelf& s) {
         s.PlayPhew();
         s.FlashHot();
     },
     false},
    {[](const CSelf& s) { return s.m_Cues.bHot != 0; }, 30, [](CSelf& s) { s.PlayPhew(); }, false},
};

}  // namespace

void CSelf::RefreshSounds()
{
    // This does more than start a trip: while the timer is nonzero, StepTrip may enter the trip
    // page, raise bTripOver once the trip's length is reached, or clear the timer when the
    // after-effect ends.
    if (m_dwWhiteAngelTrip) StartWhiteAngelTrip();
    if (m_dwPeyoteTrip) StartPeyoteTrip();
    UpdateBreathingSound(0);
    UpdateHeartbeatSound(0);
}

void CSelf::UpdateBreathingSound(uint32_t force)
{
    const uint16_t mode = BreathingMode(m_wBreathing);
    if (mode == g_wLastBreathingMode && !force) return;
    g_wLastBreathingMode = mode;
    // The old loop must be closed before the new one is stored in the same handle, or nothing
    // could stop it any more.
    CloseSound(m_hBreathingSound);
    if (const char* loop = BreathingLoop(mode))
        g_EngineFX.PlayLoopedWav(loop, 0, &m_hBreathingSound, nullptr, 0);
}

// Unlike the breathing, a forced update does not restart a loop that is already open; it only sets
// the volume again.
void CSelf::UpdateHeartbeatSound(uint32_t force)
{
    if (m_lHeartBeatVol == g_lLastHeartBeatVol && !force) return;
    g_lLastHeartBeatVol = m_lHeartBeatVol;
    if (m_lHeartBeatVol <= kHeartSilent) {
        CloseSound(m_hHeartSound);
    } else if (m_hHeartSound == kSelfNoHandle) {
        g_EngineFX.PlayLoopedWav("sounds\\corvath\\stimus\\heart1.wav", m_lHeartBeatVol,
                                 &m_hHeartSound, nullptr, 0);
    } else {
        g_EngineFX.SetWavVolume(m_hHeartSound, m_lHeartBeatVol);
    }
}

void CSelf::PlayCharacterSounds()
{
    if (m_pFeature && (m_pFeature->m_dwFlags & kFeatureSilencesCharacter) && m_pFeature->m_bRunning)
        return;
    // A drunk song plays to its end.
    if (m_hCharacterSound != kSelfNoHandle) return;
    for (const CueRow& row : kCueRows) {
        // The chance is rolled only when the condition holds, and a lost roll passes the turn to
        // the next row.
        if (!row.when(*this) || !Chance(row.percent)) continue;
        row.act(*this);
        if (!row.goOn) return;
    }
}

void CSelf::PlayDyingMoan()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\moans\\dying", 2);
}

void CSelf::PlayMoan()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\moans\\moan", 5);
}

void CSelf::PlayYawn()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\yawns\\yawn", 3);
}

void CSelf::PlayGibber()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\gibbers\\gibber", 5);
}

void CSelf::YawnAndFaint()
{
    PlayYawn();
    // The weaker the player, the higher the speed value: energy 1 gives 2, energy 3 gives 1, and 5
    // or more gives 0.
    const uint32_t speed = m_dEnergy < 2 ? 2 : m_dEnergy < 5 ? 1 : 0;
    Flash(0, 0, 0, speed, 100);
}

void CSelf::Shiver()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\shivers\\shiver", 5);
    // The three sideways steps, 10, -20 and 10, add up to zero; keep that balance when changing
    // them.
    g_EngineFX.AddJiggle(10, 0, kShiverStep, 0);
    g_EngineFX.AddJiggle(-20, 0, kShiverStep, 0);
    g_EngineFX.AddJiggle(10, 0, kShiverStep, 0);
    g_EngineFX.ApplyJiggles(2, 0, static_cast<uint32_t>(-1));
}

// Also stands in for Vomit when nothing has been eaten since the last time.
void CSelf::Retch()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\retching\\retch", 5);
    FlashGreen(2, 10);
}

void CSelf::PlayPhew()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\phews\\phew", 5);
}

void CSelf::Cough(uint32_t strength)
{
    // Only 20 and 30 are told apart; any other strength gets the light cough.
    const char* stem = strength == 20   ? "sounds\\corvath\\coughs\\m_cough"
                       : strength == 30 ? "sounds\\corvath\\coughs\\h_cough"
                                        : "sounds\\corvath\\coughs\\l_cough";
    g_EngineFX.PlayRandomWav(stem, 2);
}

void CSelf::FlashCold()
{
    // Colder means a stronger flash: 5 degrees gives 20 percent, 15 gives 10, and from 20 up it is
    // 8 percent at speed value 2.
    if (m_dTemperature < 10)
        Flash(0, 128, 255, 1, 20);
    else if (m_dTemperature < 20)
        Flash(0, 128, 255, 1, 10);
    else
        Flash(0, 128, 255, 2, 8);
}

void CSelf::FlashHot()
{
    if (m_dTemperature > 80)
        Flash(255, 0, 0, 1, 20);
    else
        Flash(255, 0, 0, 2, 10);
}

void CSelf::FlashGreen(uint32_t speed, int32_t percent)
{
    Flash(0, 255, 0, speed, percent);
}

// The moan comes with the flash, so the fever row needs no sound of its own.
void CSelf::FlashFever(uint32_t speed, int32_t percent)
{
    Flash(255, 255, 0, speed, percent);
    PlayMoan();
}

void CSelf::PlayWheeze()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\wheezing\\wheeze", 5);
}

void CSelf::PlayThirst()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\thirst\\thirst", 5);
    const uint32_t now = plat::GetTickCount();
    // The sound plays on every call, but the hint needs help switched on and more than 5000 ms
    // since the last one; exactly 5000 is still too soon.
    if (!IsHelpOn() || plat::TickDiff(now, g_dwLastThirstHint) <= kThirstHintGapMs) return;
    // Stamped only when the hint is really shown, so thirst sounds with help off do not delay it.
    g_dwLastThirstHint = now;
    ShowStatusKeyHint();
}

void PlayBurnEffect()
{
    // With a feature open nothing happens at all: no key is sent and no burnt hands are shown,
    // though the cue row still counts as fired and ends the walk.
    if (g_Self.m_pFeature) return;
    // The key-up comes back as the stash key: the held object is put away before the burn.
    SendKeyUpToEngine('S');
    PlayBurntHands();
}
