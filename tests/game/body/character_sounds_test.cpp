// The character's sounds: which cue an update voices, the looped breathing and heartbeat, the
// cue actions' flashes, and the burn that stashes the held object first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/world/feature.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "tests/game/body/body_fixture.h"

namespace {

// The stems of the sounds loaded, without the variant number and ".wav".
std::vector<std::string> Stems(const std::vector<std::string>& sounds)
{
    // A sound stem plus variant such as "dying3.wav" becomes "dying", so a test need not know
    // which variant was picked. A name without digits, such as "mask.wav", loses only its ending.
    std::vector<std::string> out;
    for (std::string sound : sounds) {
        // The name must hold at least four characters. With fewer, size() - 4 wraps round to a
        // huge position and erase throws std::out_of_range.
        sound.erase(sound.size() - 4);
        while (!sound.empty() && sound.back() >= '0' && sound.back() <= '9') sound.pop_back();
        out.push_back(sound);
    }
    return out;
}

using CharacterSoundsTest = BodyMediaTest;

// Each case checks two things: the sounds voiced, and how many random numbers the call used. The
// second count shows which chances were tried, even those that failed and left no sound.
TEST_F(CharacterSoundsTest, OneCueAnUpdateExceptThatTheGibberLetsTheNextOneTry)
{
    const std::string gibber = "sounds\\corvath\\gibbers\\gibber";
    const std::string yawn = "sounds\\corvath\\yawns\\yawn";
    const std::string dying = "sounds\\corvath\\moans\\dying";
    CueFlags tripTired = {};
    tripTired.bTripOver = tripTired.bEnergyBelow22_5 = 1;
    // Health 5, energy 5 and a heavy cough.
    CueFlags failing = {};
    // The thresholds are separate flags, so a health of 5 has to set both the one below 10 and the
    // one below 30. The energy flags on the next line follow the same rule.
    failing.bHealthBelow10 = failing.bHealthBelow30 = 1;
    failing.bEnergyBelow10 = failing.bEnergyBelow22_5 = 1;
    failing.bHeavyCough = 1;
    struct Case {
        const char* name;
        CueFlags cues;
        // Numbers thrown away after seeding, which choose where in the fixed sequence the call
        // begins. With 0 the dying moan's chance succeeds; with 1 the same cues all fail.
        int drawsFirst;
        std::vector<std::string> stems;
        int drawsUsed;
    } cases[] = {
        {"gibber and yawn", tripTired, 0, {gibber, yawn}, 4},
        {"dying moan only", failing, 0, {dying}, 2},
        // Every chance fails: the dying moan, the faint, the cough, the moan, the yawn.
        {"nothing", failing, 1, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->calls.clear();
        g_Self.m_Cues = c.cues;
        plat::Srand(1);
        for (int i = 0; i < c.drawsFirst; ++i) plat::Rand();
        g_Self.PlayCharacterSounds();
        EXPECT_EQ(Stems(Sounds()), c.stems);
        // The draw that follows tells how many were used.
        plat::Srand(1);
        // Replays the sequence up to the number that should come next. For "nothing" that is 1 + 5
        // draws, so the seventh number is expected.
        for (int i = 0; i < c.drawsFirst + c.drawsUsed; ++i) plat::Rand();
        const int expectedNext = plat::Rand();
        // The replay moved the generator on, so the call is made again from the same starting
        // point. This holds only while the first call leaves the cues and the sound state such
        // that the second draws as often.
        plat::Srand(1);
        for (int i = 0; i < c.drawsFirst; ++i) plat::Rand();
        g_Self.PlayCharacterSounds();
        EXPECT_EQ(plat::Rand(), expectedNext);
    }
}

// All three cases carry a cue whose chance succeeds, so silence can come only from the song or the
// running scene. The last case keeps the scene but stops it, and the cue is heard.
TEST_F(CharacterSoundsTest, NoCueWhileASongPlaysOrARunningSceneHasTheStage)
{
    RecordingFeature scene("fscene", 0x800);
    struct Case {
        const char* name;
        // A handle other than kSelfNoHandle counts as a song still playing; 5 is just such a
        // value.
        uint32_t song;
        CFeature* feature;
        int32_t running;
        bool cue;
    } cases[] = {
        {"song", 5, nullptr, 0, false},
        {"running scene", kSelfNoHandle, &scene, 1, false},
        {"scene at rest", kSelfNoHandle, &scene, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->calls.clear();
        g_Self.m_Cues = {};
        g_Self.m_Cues.bHealthBelow10 = 1;
        g_Self.m_hCharacterSound = c.song;
        g_Self.m_pFeature = c.feature;
        scene.m_bRunning = c.running;
        plat::Srand(1);  // the first chance succeeds
        g_Self.PlayCharacterSounds();
        EXPECT_EQ(Sounds().size(), c.cue ? 1u : 0u);
    }
}

TEST_F(CharacterSoundsTest, TheBreathingLoopFollowsTheMaskAndTheAir)
{
    // The steps build on each other, since each starts with the loop the previous one left. Going
    // from the mask to the low mask costs one release and one load, while a repeat of the same
    // mode costs nothing unless forced.
    struct Step {
        uint16_t breathing;
        uint32_t force;
        std::vector<std::string> loads;
        size_t releases;
        bool playing;
    } steps[] = {
        {kBreathingPanting, 0, {}, 0, false},
        {kBreathingMask, 0, {"sounds\\objects\\mask.wav"}, 0, true},
        {kBreathingMask | kBreathingMaskLow, 0, {"sounds\\objects\\lowmask.wav"}, 1, true},
        {kBreathingMaskLow, 0, {}, 0, true},  // the same mode
        {kBreathingMaskLow, 1, {"sounds\\objects\\lowmask.wav"}, 1, true},
        {kBreathingThinAir, 0, {"sounds\\objects\\lowair.wav"}, 1, true},
        {0, 0, {}, 1, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.breathing);
        engine->calls.clear();
        g_Self.m_wBreathing = step.breathing;
        g_Self.UpdateBreathingSound(step.force);
        EXPECT_EQ(Sounds(), step.loads);
        EXPECT_EQ(engine->Count(kCfReleaseWaveSound), step.releases);
        EXPECT_EQ(g_Self.m_hBreathingSound != kSelfNoHandle, step.playing);
        // Whatever file a step loads, it must be asked for as a loop at volume 0.
        for (const auto& call : engine->calls) {
            if (call.code != kCfLoadWaveSound) continue;
            const uint32_t looped = call.block.flag3;
            const int32_t volume = call.block.volume;
            EXPECT_EQ(looped, 1u);
            EXPECT_EQ(volume, 0);
        }
    }
}

TEST_F(CharacterSoundsTest, TheHeartbeatChangesItsVolumeWithoutRestartingAndStopsSilent)
{
    // The steps run in order on one heartbeat. -2500 starts it, the same value again sends
    // nothing, and -2600 only adjusts the running sound. Force sends the volume once more, but
    // cannot bring back a silent heart.
    struct Step {
        int32_t volume;
        uint32_t force;
        std::vector<uint32_t> codes;  // the sound calls
    } steps[] = {
        {-2500, 0, {kCfLoadWaveSound, kCfPlayWaveSound}},
        {-2500, 0, {}},
        {-2600, 0, {kCfSetWaveSoundProperty}},
        {-2600, 1, {kCfSetWaveSoundProperty}},
        {kHeartSilent, 0, {kCfReleaseWaveSound}},
        {kHeartSilent, 1, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.volume);
        engine->calls.clear();
        g_Self.m_lHeartBeatVol = step.volume;
        g_Self.UpdateHeartbeatSound(step.force);
        // The whole list of codes is compared, so an extra call of another sort fails the step
        // too.
        EXPECT_EQ(engine->Codes(), step.codes);
        for (const auto& call : engine->calls) {
            if (call.code == kCfLoadWaveSound) {
                EXPECT_EQ(call.text, "sounds\\corvath\\stimus\\heart1.wav");
            }
            // The two calls carry the volume in different fields of the block: loading uses
            // volume, a property change uses signedValue.
            if (call.code == kCfLoadWaveSound || call.code == kCfSetWaveSoundProperty) {
                const int32_t volume =
                    call.code == kCfLoadWaveSound ? call.block.volume : call.block.signedValue;
                EXPECT_EQ(volume, step.volume);
            }
        }
    }
}

TEST_F(CharacterSoundsTest, TheCueActionsFlashByTheBody)
{
    // Several cases sit right on a limit to pin down strict comparisons: a temperature of 20 is no
    // longer below 20, 80 is not yet very hot, and an energy of 5 gets the plain faint.
    struct Case {
        const char* name;
        double temperature, energy;
        // A plain function pointer is enough, because the lambdas capture nothing and reach the
        // body through the global g_Self.
        void (*act)();
        std::vector<std::string> flashes;
    } cases[] = {
        {"cold below 10", 9, 50, [] { g_Self.FlashCold(); }, {"0,128,255 1 20 back"}},
        {"cold below 20", 19, 50, [] { g_Self.FlashCold(); }, {"0,128,255 1 10 back"}},
        {"cool", 20, 50, [] { g_Self.FlashCold(); }, {"0,128,255 2 8 back"}},
        {"very hot", 81, 50, [] { g_Self.FlashHot(); }, {"255,0,0 1 20 back"}},
        {"hot", 80, 50, [] { g_Self.FlashHot(); }, {"255,0,0 2 10 back"}},
        {"faint below 2", 50, 1.9, [] { g_Self.YawnAndFaint(); }, {"0,0,0 2 100 back"}},
        {"faint below 5", 50, 4.9, [] { g_Self.YawnAndFaint(); }, {"0,0,0 1 100 back"}},
        {"faint", 50, 5, [] { g_Self.YawnAndFaint(); }, {"0,0,0 0 100 back"}},
        {"fever", 50, 50, [] { g_Self.FlashFever(2, 20); }, {"255,255,0 2 20 back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine->calls.clear();
        g_Self.m_dTemperature = c.temperature;
        g_Self.m_dEnergy = c.energy;
        c.act();
        EXPECT_EQ(Flashes(), c.flashes);
    }
}

TEST_F(CharacterSoundsTest, CoughsByStrengthAndTheShiversShake)
{
    // The strength works as a code and not as a scale: 25 lies between the medium 20 and the heavy
    // 30, yet it gives the light cough.
    struct Case {
        uint32_t strength;
        const char* stem;
    } cases[] = {
        {10, "sounds\\corvath\\coughs\\l_cough"},
        {20, "sounds\\corvath\\coughs\\m_cough"},
        {30, "sounds\\corvath\\coughs\\h_cough"},
        {25, "sounds\\corvath\\coughs\\l_cough"},
    };
    for (const Case& c : cases) {
        engine->calls.clear();
        g_Self.Cough(c.strength);
        EXPECT_EQ(Stems(Sounds()), std::vector<std::string>{c.stem}) << c.strength;
    }

    engine->calls.clear();
    g_Self.Shiver();
    EXPECT_EQ(Stems(Sounds()), std::vector<std::string>{"sounds\\corvath\\shivers\\shiver"});
    ASSERT_EQ(engine->Count(kCfPanMainView), 1u);
    // The pan must be the last call recorded, after the shiver's sound. The count asserted above
    // also keeps back() from being used on an empty list.
    const auto& pan = engine->calls.back();
    const uint32_t count = pan.block.handle, repeats = pan.block.value, first = pan.block.index;
    const uint32_t last = pan.block.width;
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(repeats, 2u);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(last, 0xFFFFFFFFu);
    // The shake is left to the engine's pan call, so the jiggle count kept in g_EngineFX stays at
    // 0.
    EXPECT_EQ(g_EngineFX.m_dwJiggleCount, 0u);
}

TEST_F(CharacterSoundsTest, ThirstHintsWaitFiveSecondsBetweenThemWithHelpOn)
{
    g_Self.m_dwFlags |= kSelfHelpOn;
    struct Step {
        uint32_t advanceMs;
        uint32_t hint;
    } steps[] = {{0, 377}, {5000, 0}, {1, 377}};
    // The clock adds up over the steps: hints come at 0 ms and at 5001 ms, but not at exactly 5000
    // ms. The message is cleared each time so that an old hint cannot pass for a new one.
    for (const Step& step : steps) {
        plat::AdvanceManualTick(step.advanceMs);
        g_Self.m_nMessageID = 0;
        g_Self.PlayThirst();
        EXPECT_EQ(Message(), step.hint) << step.advanceMs;
    }
    // The clock then moves well past the wait, so only the missing help flag can hold the hint
    // back.
    g_Self.m_dwFlags &= ~kSelfHelpOn;
    plat::AdvanceManualTick(10000);
    g_Self.m_nMessageID = 0;
    g_Self.PlayThirst();
    EXPECT_EQ(Message(), 0u);
    // The recorded calls are not cleared in this test, so all four calls are counted here: the
    // thirst is heard whether or not a hint comes with it.
    EXPECT_EQ(Stems(Sounds()), std::vector<std::string>(4, "sounds\\corvath\\thirst\\thirst"));
}

TEST_F(CharacterSoundsTest, TheBurnStashesTheHeldObjectAwayFromFeaturesOnly)
{
    // A window between the library and the fake engine that notes the key releases.
    std::vector<std::string> events;
    const plat::WindowHandle fake = engine->handle();
    const plat::WindowHandle relay = plat::CreateWindow(
        {"relay", "relay", {}, false},
        [&events, fake](plat::WindowHandle, uint32_t m, uintptr_t wp, intptr_t lp) -> intptr_t {
            // The key release is noted and goes no further, so the fake engine does not see it.
            if (m == plat::WM_KEYUP) {
                events.push_back("key up " + std::string(1, static_cast<char>(wp)) + " " +
                                 std::to_string(static_cast<uint32_t>(lp)));
                return 0;
            }
            // Control codes are noted in the same list and then passed on. That list gives the
            // order of key and code, while the fake engine still records the call's contents.
            if (m == kControlFunctionMessage) events.push_back("code " + std::to_string(wp));
            return plat::SendMessage(fake, m, wp, lp);
        });
    StoreEngineMainWindow(relay);

    PlayBurnEffect();
    // Order matters here: the key goes up before the animation is asked for, so the held object is
    // stashed first.
    EXPECT_EQ(events,
              (std::vector<std::string>{"key up S " + std::to_string(0xC0000001u), "code 71"}));
    ASSERT_EQ(engine->Count(kCfPlayHeldGameObjectAnimation), 1u);
    EXPECT_EQ(engine->calls.back().text, "anims\\obj_use\\burnt.tan");

    // With a feature set, the same call must send neither the key nor the code.
    RecordingFeature feature("fthing");
    g_Self.m_pFeature = &feature;
    events.clear();
    PlayBurnEffect();
    EXPECT_TRUE(events.empty());

    // The engine's handle goes back before the relay is destroyed, so that nothing is sent to a
    // dead window or to a handler whose event list is gone.
    StoreEngineMainWindow(fake);
    plat::DestroyWindow(relay);
}

TEST_F(CharacterSoundsTest, AnInteractiveUpdateRefreshesTheSoundsAndVoicesACue)
{
    g_Self.m_wBreathing = kBreathingMask;
    g_Self.m_dHealth = 5;
    // Without the interactive argument the mask and the low health give no sound, though both are
    // set. The next step sets it and expects the breathing loop first and the cue after it.
    Step(90, 0);
    EXPECT_TRUE(Sounds().empty());
    plat::Srand(1);
    Step(90, 1);
    EXPECT_EQ(Stems(Sounds()),
              (std::vector<std::string>{"sounds\\objects\\mask", "sounds\\corvath\\moans\\dying"}));
}

}  // namespace
