// The creature and the chase on the rows of R4, the manual clock and the generator seeded 1:
// where their sound is placed, when they set off, how they come closer and how they end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/simulation/biome.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/timeline.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/media_event.h"
#include "platform/base/tick.h"
#include "platform/ui/messages.h"
#include "tests/game/world/site_rows.h"

namespace {

using Codes = std::vector<uint32_t>;

// Drives the two stalkers, g_Synth and g_SubTechHandler, through idle, approach, arrival and
// killing against a fake engine window and a clock that moves only when a test moves it. The base
// fixture scripts the engine's answers: handles for opened media, the view direction, and a
// refusal of one chosen code. A test sets globals and the tick, calls Update, then reads the state
// and the calls the engine recorded. Media endings do not come by themselves; the tests deliver
// them through g_EngineFXHooks. The stalkers are globals, so each derived fixture puts its own
// back to a known start.
class StalkerTest : public SiteRowsTest {
protected:
    void SetUp() override
    {
        // The base goes first because it makes the engine that the lines below script. The members
        // are set again although they have initialisers, since Restart runs SetUp a second time on
        // the same object.
        SiteRowsTest::SetUp();
        nextHandle = 100;
        viewX = 1442;
        refuseCode = 0;
        refuseText.clear();
        // Fills in the block as the engine would. Waves and movies draw from one counter, so no
        // wave shares a handle with a movie and an event can be matched to one of them. Some codes
        // come with no block, hence the null test.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (!b) return;
            if (code == kCfLoadWaveSound || code == kCfOpenAVIMovie) b->handle = nextHandle++;
            if (code == kCfGetViewDirection) b->index = viewX;
        };
        // Refuses refuseCode only. An empty refuseText refuses it for whatever it names; otherwise
        // the block's text must match too, so one wave can fail while the others still load.
        engine->answerFor = [this](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
            bool refused = code == refuseCode &&
                           (refuseText.empty() || (b && b->text && refuseText == b->text));
            return refused ? kCfResultRefused : kCfResultSuccess;
        };
        // The defaults are a place, a biome and a darkness in which a stalk may begin; the tests
        // of refusal then spoil one condition at a time.
        Stand(rows.r4);
        g_Self.m_pBiome = &g_RainforestBiome;
        g_Timeline.m_dDaylight = 0.0;
        plat::SetManualTick(0);
    }
    // Waves loaded, by path, in order.
    std::vector<std::string> Loaded() const { return engine->Texts(kCfLoadWaveSound); }
    // Dereferences the last load without a check, so at least one wave must have been loaded since
    // the calls were last cleared.
    const FakeEngineWindow::Call& LastLoad() const { return *Last(kCfLoadWaveSound); }
    // The codes among those given, in the order they were sent.
    Codes CodesOf(const Codes& wanted) const
    {
        // Keeps the engine's order, not that of the wanted list, so a comparison checks sequence
        // as well as presence. A code listed twice in wanted would come out twice for each call.
        Codes out;
        for (uint32_t code : engine->Codes())
            for (uint32_t w : wanted)
                if (code == w) out.push_back(code);
        return out;
    }
    // Update calls 500 ms apart until the state is reached; the number of calls.
    template <typename Stalker>
    int UpdatesUntil(Stalker& s, uint16_t state, int most = 200)
    {
        // The clock moves before the call, so even the first Update is 500 ms after the one before
        // and is not dropped by the stalker's own 500 ms limit. The result -1 means the state was
        // not reached within the given number of calls, which fails a comparison with an expected
        // count.
        for (int n = 1; n <= most; ++n) {
            plat::AdvanceManualTick(500);
            s.Update();
            if (s.m_wState == state) return n;
        }
        return -1;
    }
    // A fresh fixture for the next row of a table.
    void Restart()
    {
        // Both calls are virtual, so the whole chain of the derived fixture runs, not just this
        // class's part. The pairing holds: the framework's own TearDown later closes the last
        // SetUp made here.
        TearDown();
        SetUp();
    }

public:
    // Public because the tables' captureless lambdas reach these through a SynthTest reference,
    // which protected access from a test's derived class would not allow.
    uint32_t nextHandle = 100;
    uint32_t viewX = 1442;
    uint32_t refuseCode = 0;
    std::string refuseText;
};

TEST_F(StalkerTest, PlaceSoundTakesTheShorterWayRoundThePanorama)
{
    struct Row {
        int32_t bearing;
        uint32_t view;
        double distance;
        int32_t volume, pan;
        uint32_t frequency;
    };
    // The numbers fit a panorama 2560 units round, with full pan at a quarter turn, 640. Bearing
    // 1320 from view 1000 is 320 off, so 320 * 1000 / 640 = 500. At 700 off the sound is behind
    // and folds back: 1280 - 700 = 580 gives 906. From 100 to 2400 the short way is -260, giving
    // -406. Volume is -25 per unit of distance, and frequency is 44000 less 1100 per unit.
    const Row rows[] = {
        {1000, 1000, 10.0, -250, 0, 33000},   {1320, 1000, 10.0, -250, 500, 33000},
        {680, 1000, 10.0, -250, -500, 33000}, {1700, 1000, 10.0, -250, 906, 33000},
        {2400, 100, 20.0, -500, -406, 22000}, {100, 2400, 20.0, -500, 406, 22000},
    };
    for (const Row& r : rows) {
        // Both stalkers are taken through their base class, so one table holds for the shared
        // placing code.
        for (CStalker* s :
             {static_cast<CStalker*>(&g_Synth), static_cast<CStalker*>(&g_SubTechHandler)}) {
            s->m_nBearing = r.bearing;
            s->m_dDistance = r.distance;
            viewX = r.view;
            s->PlaceSound();
            EXPECT_EQ(s->m_nVolume, r.volume) << r.bearing << " view " << r.view;
            EXPECT_EQ(s->m_nPan, r.pan) << r.bearing << " view " << r.view;
            EXPECT_EQ(s->m_dwFrequency, r.frequency) << r.bearing << " view " << r.view;
        }
    }
}

class SynthTest : public StalkerTest {
protected:
    void SetUp() override
    {
        // The milestone and the idle state come after the base set-up. Without this milestone the
        // creature does not stalk at all, as the table of refusals below checks.
        StalkerTest::SetUp();
        g_GameProgress.m_dwMilestones = 0x10000;
        g_Synth.m_wState = kStalkerIdle;
    }
};

TEST_F(SynthTest, StalksInTheDarkComesCloserAndAttacks)
{
    // The wait must be exceeded, not just met: at exactly 60000 ms nothing happens, and the next
    // step of 500 ms starts the stalk.
    plat::SetManualTick(60000);
    g_Synth.Update();  // not yet a minute since the last stalk
    EXPECT_EQ(g_Synth.m_wState, kStalkerIdle);
    EXPECT_TRUE(Loaded().empty());

    plat::SetManualTick(60500);
    g_Synth.Update();
    ASSERT_EQ(g_Synth.m_wState, kStalkerApproaching);
    // It sets off from the direction the player faces, 1442, so the pan is 0. At distance
    // 11.933042 the volume is -25 * 11.93 = -298 and the frequency 44000 - 1100 * 11.93 = 30873,
    // both cut to whole numbers. The distance depends on the seeded generator.
    EXPECT_EQ(g_Synth.m_nBearing, 1442);
    EXPECT_NEAR(g_Synth.m_dDistance, 11.933042, 1e-6);
    EXPECT_EQ(g_Synth.m_nPan, 0);
    EXPECT_EQ(g_Synth.m_nVolume, -298);
    EXPECT_EQ(g_Synth.m_dwFrequency, 30873u);
    EXPECT_EQ(Loaded(), std::vector<std::string>{"sounds\\synth\\chase\\synfolw1.wav"});
    EXPECT_EQ(CodesOf({kCfLoadWaveSound, kCfPlayWaveSound}),
              (Codes{kCfLoadWaveSound, kCfPlayWaveSound}));
    // The unary plus makes a copy of the value; the block is packed, and the macro would otherwise
    // bind a reference to a misaligned field.
    EXPECT_EQ(+LastLoad().block.frequency, 30873u);
    EXPECT_EQ(+LastLoad().block.volume, -298);

    // A second update within 500 ms does nothing.
    plat::AdvanceManualTick(499);
    g_Synth.Update();
    EXPECT_NEAR(g_Synth.m_dDistance, 11.933042, 1e-6);
    // Puts the clock back to the tick of the last effective update, so the count that follows
    // starts from whole steps of 500 ms.
    plat::SetManualTick(60500);

    // Twelve calls are 6 seconds of approach. The arrival wave is then sent with frequency and
    // volume 0 instead of the values for a distance.
    EXPECT_EQ(UpdatesUntil(g_Synth, kStalkerArrived), 12);
    EXPECT_EQ(Loaded().back(), "sounds\\synth\\chase\\synatak4.wav");
    EXPECT_EQ(+LastLoad().block.frequency, 0u);
    EXPECT_EQ(+LastLoad().block.volume, 0);

    // The player holds an object that will not be dropped but is stashed.
    auto* held = new RecordingObject("spear");
    g_World.AddGameObject(held);
    g_Self.m_pObjHolding = held;
    // Only the S key empties the hand, so the attack has to try D first, find the object still
    // held and go on to S.
    engine->onKeyUp = [](uint32_t key) {
        if (key == 'S') g_Self.m_pObjHolding = nullptr;
    };
    engine->calls.clear();
    // After 4000 ms it still waits; the attack comes with the update 500 ms later.
    plat::AdvanceManualTick(4000);
    g_Synth.Update();
    EXPECT_EQ(g_Synth.m_wState, kStalkerArrived);
    plat::AdvanceManualTick(500);
    g_Synth.Update();
    EXPECT_EQ(g_Synth.m_wState, kKillingSequence);
    // kCfShowGameObjects is in the wanted list but not in the expected one, so this also checks
    // that the attack does not send it.
    EXPECT_EQ(CodesOf({kCfOpenAVIMovie, kCfSetAVIMovieTransparentColour, kCfEnableAVIMovieSaveUnder,
                       kCfSetAVIMovieSynth, kCfShowGameObjects, kCfPlayAVIMovie}),
              (Codes{kCfOpenAVIMovie, kCfSetAVIMovieTransparentColour, kCfEnableAVIMovieSaveUnder,
                     kCfSetAVIMovieSynth, kCfPlayAVIMovie}));
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie)[0].rfind("movies\\synth\\rforest\\attack", 0), 0u);
    ASSERT_EQ(engine->keyUps.size(), 2u);
    EXPECT_EQ(engine->keyUps[0].key, uint32_t{'D'});
    EXPECT_EQ(engine->keyUps[1].key, uint32_t{'S'});
    // The key data of a Windows key-up message: repeat count 1, with bits 30 and 31 set for a key
    // that was down and is now released.
    EXPECT_EQ(static_cast<uint32_t>(engine->keyUps[0].keyData), 0xC0000001u);
    EXPECT_TRUE(g_GameProgress.m_dwMilestones & 0x100000);

    // The movie's end, as the engine reports it.
    const uint32_t movie = g_Synth.m_hAttackMovie;
    engine->calls.clear();
    g_EngineFXHooks.onMovieEvent(movie, kMediaEventStopped, 0);
    EXPECT_EQ(g_Synth.m_wState, kStalkerIdle);
    EXPECT_EQ(g_Synth.m_hAttackMovie, 0xFFFFFFFFu);
    ASSERT_EQ(Loaded().size(), 1u);
    EXPECT_EQ(Loaded()[0].rfind("sounds\\corvath\\screams\\scream", 0), 0u);
    EXPECT_EQ(engine->Count(kCfCloseAVIMovie), 1u);
    EXPECT_EQ(+Last(kCfCloseAVIMovie)->block.handle, movie);
    EXPECT_EQ(engine->Count(kCfFadePaletteToColour), 2u);  // the red flash and the fade
}

TEST_F(SynthTest, NeverStalksWhereOrWhenItMayNot)
{
    struct Row {
        const char* what;
        void (*setup)();
    };
    const Row rows[] = {
        {"savannah", [] { std::snprintf(g_Self.m_szLocation, 12, "S4"); }},
        {"daylight", [] { g_Timeline.m_dDaylight = 1.0; }},
        {"no milestone", [] { g_GameProgress.m_dwMilestones = 0; }},
        {"switched off", [] { g_Synth.m_wState = 7; }},
        {"dead biome before its milestone", [] { std::snprintf(g_Self.m_szLocation, 12, "D4"); }},
    };
    for (const Row& r : rows) {
        // The framework has already set up the first row, so only the later rows need a restart.
        if (&r != rows) Restart();
        r.setup();
        // Read after the row's setup, since the switched-off row starts in state 7 and must stay
        // there instead of going idle.
        const uint16_t state = g_Synth.m_wState;
        plat::SetManualTick(60000);
        // Fifty steps cover 25 seconds beyond the one-minute wait, so time alone cannot be what
        // holds the stalk back.
        for (int i = 0; i < 50; ++i) {
            plat::AdvanceManualTick(500);
            g_Synth.Update();
        }
        EXPECT_EQ(g_Synth.m_wState, state) << r.what;
        EXPECT_TRUE(Loaded().empty()) << r.what;
    }
}

TEST_F(SynthTest, AnAttackThatCannotRunEndsAtOnce)
{
    struct Row {
        const char* what;
        void (*setup)(SynthTest&);
        // "opened" means the open request was sent, even if refused. "ended" means a movie was
        // really open and had to be closed, with the scream that goes with an ending.
        bool opened, ended;
    };
    const Row rows[] = {
        {"the movie will not play", [](SynthTest& t) { t.refuseCode = kCfPlayAVIMovie; }, true,
         true},
        {"the movie will not open", [](SynthTest& t) { t.refuseCode = kCfOpenAVIMovie; }, true,
         false},
        {"the mask's breathing", [](SynthTest&) { g_Self.m_wBreathing = kBreathingMask; }, false,
         false},
        {"outside its biomes", [](SynthTest&) { g_Self.m_pBiome = &g_SavannahBiome; }, false,
         false},
    };
    for (const Row& r : rows) {
        if (&r != rows) Restart();
        g_Synth.m_wState = kStalkerArrived;
        r.setup(*this);
        g_Synth.Attack();
        EXPECT_EQ(g_Synth.m_wState, kStalkerIdle) << r.what;
        EXPECT_EQ(g_Synth.m_hAttackMovie, 0xFFFFFFFFu) << r.what;
        EXPECT_EQ(engine->Count(kCfOpenAVIMovie), r.opened ? 1u : 0u) << r.what;
        EXPECT_EQ(engine->Count(kCfCloseAVIMovie), r.ended ? 1u : 0u) << r.what;
        EXPECT_EQ(Loaded().size(), r.ended ? 1u : 0u) << r.what;  // the scream
        // The milestone belongs to an attack that really plays; a failed one must leave it unset.
        EXPECT_FALSE(g_GameProgress.m_dwMilestones & 0x100000) << r.what;
    }
}

TEST_F(SynthTest, ProvokedItComesAtOnceUnlessTheGuardIsHeld)
{
    EXPECT_EQ(g_Synth.OnHotspot("SYNTH_GRR"), 0u);  // idle: not its click
    g_Synth.m_wState = 2;
    g_Synth.m_dDistance = 6.0;
    auto* guard = new RecordingObject("blowpipe", 0x400);
    g_World.AddGameObject(guard);
    g_Self.m_pObjHolding = guard;
    // The guard object, flag 0x400, makes the click count as handled (1) but leaves the state
    // alone. The lower-case name shows that the match ignores case.
    EXPECT_EQ(g_Synth.OnHotspot("synth_grr"), 1u);
    EXPECT_EQ(g_Synth.m_wState, 2u);
    g_Self.m_pObjHolding = nullptr;
    EXPECT_EQ(g_Synth.OnHotspot("SYNTH_GRR"), 1u);
    EXPECT_EQ(g_Synth.m_wState, kStalkerApproaching);
    // A distance below zero makes the next update count as an arrival, as the end of this test
    // shows, instead of walking the remaining 6 units.
    EXPECT_EQ(g_Synth.m_dDistance, -1.0);
    EXPECT_EQ(g_Synth.OnHotspot("BBACK"), 0u);
    g_Synth.m_hAttackMovie = 9;
    EXPECT_EQ(g_Synth.OnHotspot("BBACK"), 1u);  // the attack movie takes every click

    plat::SetManualTick(1000);
    g_Synth.Update();
    EXPECT_EQ(g_Synth.m_wState, kStalkerArrived);
}

TEST_F(SynthTest, PagesResetItOrBringOnTheAttack)
{
    g_Synth.m_wState = kStalkerApproaching;
    g_Synth.m_nBearing = 700;
    g_Synth.OnPageEntered("R4_r");
    EXPECT_EQ(g_Synth.m_wState, kStalkerIdle);
    EXPECT_EQ(g_Synth.m_nBearing, 0);
    // The reset also sends two hotspot changes to the engine, beside clearing the bearing and the
    // state.
    EXPECT_EQ(engine->Count(kCfSetHotspotState), 2u);

    // The body takes the page's name as the location first.
    g_Synth.m_wState = kStalkerArrived;
    std::snprintf(g_Self.m_szLocation, 12, "FR4PUMP");
    g_Synth.OnPageEntered("FR4PUMP");
    EXPECT_EQ(g_Synth.m_wState, kKillingSequence);
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              std::vector<std::string>{"movies\\synth\\rforest\\attackr.avi"});
}

TEST_F(SynthTest, ItsWaveStaysLoadedUntilItReachesThePlayer)
{
    // The handle 42 is planted, not loaded. The same stop event is sent twice: while approaching
    // it leaves the wave loaded, and after arrival it releases it and clears the handle.
    g_Synth.m_wState = kStalkerApproaching;
    g_Synth.m_hWav = 42;
    g_EngineFXHooks.onWaveEvent(42, kMediaEventStopped, 0);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 0u);
    EXPECT_EQ(g_Synth.m_hWav, 42u);
    g_Synth.m_wState = kStalkerArrived;
    g_EngineFXHooks.onWaveEvent(42, kMediaEventStopped, 0);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    EXPECT_EQ(g_Synth.m_hWav, 0xFFFFFFFFu);
}

class ChaseTest : public StalkerTest {
protected:
    void SetUp() override
    {
        StalkerTest::SetUp();
        g_GameProgress.m_dwMilestones = 0x80000000;
        // Starts the chase from its own reset, after the base set-up; 0x80000000 is the milestone
        // that allows the hunt.
        g_SubTechHandler.Reset("R4");
    }
};

TEST_F(ChaseTest, AHunterFollowsAndShoots)
{
    // The same strict limit as the creature's, but with five minutes: 300000 ms is too early and
    // 300500 ms is enough.
    plat::SetManualTick(300000);
    g_SubTechHandler.Update();
    EXPECT_EQ(g_SubTechHandler.m_wState, kStalkerIdle);
    plat::SetManualTick(300500);
    g_SubTechHandler.Update();
    ASSERT_EQ(g_SubTechHandler.m_wState, kStalkerApproaching);
    EXPECT_EQ(g_SubTechHandler.m_nBearing, 1442);
    EXPECT_NEAR(g_SubTechHandler.m_dDistance, 11.933042, 1e-6);
    EXPECT_EQ(Loaded(),
              (std::vector<std::string>{"sounds\\misc\\helicopt.wav", "sounds\\misc\\chase1.wav"}));

    // The same starting distance takes the hunter 60 calls, 30 seconds, against the creature's 12.
    EXPECT_EQ(UpdatesUntil(g_SubTechHandler, kStalkerArrived), 60);
    EXPECT_EQ(Loaded().back(), "sounds\\misc\\chase2.wav");
    plat::AdvanceManualTick(2000);
    g_SubTechHandler.Update();
    EXPECT_EQ(g_SubTechHandler.m_wState, kStalkerArrived);
    plat::AdvanceManualTick(500);
    g_SubTechHandler.Update();
    EXPECT_EQ(g_SubTechHandler.m_wState, kKillingSequence);
    EXPECT_EQ(Loaded().back(), "sounds\\misc\\gunkill.wav");
    // The shot has only begun to sound. Death is set when its wave stops, so that event must
    // arrive for the chase to finish.
    EXPECT_EQ(g_Self.m_bDeathPending, 0u);

    const uint32_t shot = g_SubTechHandler.m_hGunshot;
    engine->calls.clear();
    g_EngineFXHooks.onWaveEvent(shot, kMediaEventStopped, 0);
    EXPECT_EQ(g_SubTechHandler.m_wState, kStalkerIdle);
    EXPECT_EQ(g_Self.m_bDeathPending, 1u);
    EXPECT_EQ(g_Self.m_wDeathCause, 20u);
    EXPECT_EQ(Loaded()[0].rfind("sounds\\corvath\\screams\\scream", 0), 0u);
    ASSERT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    EXPECT_EQ(+Last(kCfReleaseWaveSound)->block.handle, shot);
}

TEST_F(ChaseTest, AShotThatCannotBeHeardKillsAtOnce)
{
    for (uint32_t refused : {kCfLoadWaveSound, kCfPlayWaveSound}) {
        if (refused != kCfLoadWaveSound) Restart();
        refuseCode = refused;
        // The refused load is limited to the gunshot so that other waves still load; the refused
        // play has no text and so fails for every wave.
        refuseText = refused == kCfLoadWaveSound ? "sounds\\misc\\gunkill.wav" : "";
        g_SubTechHandler.m_wState = kStalkerArrived;
        g_SubTechHandler.GunKill();
        EXPECT_EQ(g_SubTechHandler.m_wState, kStalkerIdle) << refused;
        EXPECT_EQ(g_Self.m_bDeathPending, 1u) << refused;
        EXPECT_EQ(g_Self.m_wDeathCause, 20u) << refused;
    }
}

TEST_F(ChaseTest, NoHuntInAHouseOrBeforeItsMilestone)
{
    for (int row = 0; row < 2; ++row) {
        if (row) Restart();
        if (row == 0) std::snprintf(g_Self.m_szLocation, 12, "H1");
        if (row == 1) g_GameProgress.m_dwMilestones = 0;
        plat::SetManualTick(300000);
        for (int i = 0; i < 50; ++i) {
            plat::AdvanceManualTick(500);
            g_SubTechHandler.Update();
        }
        EXPECT_EQ(g_SubTechHandler.m_wState, kStalkerIdle) << row;
        EXPECT_TRUE(Loaded().empty()) << row;
    }
}

TEST_F(ChaseTest, TheHuntIsUnlockedOnTheFirstNewDayAfterItsDeadline)
{
    g_GameProgress.m_dwMilestones = 0;
    // The deadline falls 13600 seconds into the day that starts at 691200. Passing it during that
    // day is not tested for; the check comes with the change of day, so the milestone appears at
    // 777600, nine days of 86400 seconds.
    g_SubTechHandler.m_dwChaseDeadline = 704800;
    g_Timeline.m_dwTime = 691200;  // day 9 begins, before the deadline
    // Set one behind the day of m_dwTime, so that Advance sees a new day begin and makes its
    // check.
    g_Timeline.m_dwDay = 8;
    g_Timeline.Advance();
    EXPECT_FALSE(g_GameProgress.m_dwMilestones & 0x80000000);
    g_Timeline.m_dwTime = 777600;  // day 10
    g_Timeline.Advance();
    EXPECT_TRUE(g_GameProgress.m_dwMilestones & 0x80000000);
}

}  // namespace
