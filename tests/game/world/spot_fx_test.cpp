// Spot effects against the fake engine window: the play conditions, what each kind sends to
// open and play, the shared movie ration, the wind, object effects and the creature's
// animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/simulation/ocean.h"
#include "game/story/creatures.h"
#include "game/story/media_callbacks.h"
#include "game/world/page.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/support/game_fixture.h"

namespace {

using Codes = std::vector<uint32_t>;

// Each test starts at the living site "R4" in the day state, with the site known to the world and
// the player standing on it. The play conditions read these globals, so a test changes them
// directly.
class SpotFXTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine, 3);
        site = new RecordingSite("R4");
        // The tide conditions look at the health of the site's cel, so the site needs one.
        site->m_pCel = &cel;
        g_World.AddSite(site);
        g_Self.m_pSite = site;
        g_Timeline.m_wDiurnalState = kDiurnalDay;
    }
    // An effect registered with the world, as the world set-up makes them.
    template <typename T, typename... Args>
    T* Make(Args... args)
    {
        // The arguments are deduced and passed by value, so a missing sound must be given as
        // nullptr: a plain 0 would arrive as an int and not convert to a pointer.
        T* fx = new T(args...);
        g_World.AddFX(fx);
        return fx;
    }
    CBiomeCel cel{"R4", nullptr, nullptr, 0};
    RecordingSite* site = nullptr;
};

// One effect is tried against each row. It is on and not playing, so a 0 can come from the row's
// condition alone.
TEST_F(SpotFXTest, ConditionFlagsFollowTimeLightsSiteAndOcean)
{
    struct Row {
        const char* what;
        uint32_t flags;
        uint16_t diurnal;
        uint32_t lightsAlt;
        uint16_t siteState;
        double celHealth;
        double ocean;  // below 0: no ocean
        uint32_t canPlay;
    };
    // The limits show in pairs of rows. The ocean is alive at 0.1 and dead at 0.05, and with no
    // ocean the alive condition fails. A tide needs the matching site state, 7 for low and 6 for
    // mid, and a cel health above 0.2: 0.3 passes, 0.2 does not.
    const Row rows[] = {
        {"not by day, noon", kFxNotByDay, kDiurnalDay, 0, 0, 0, -1, 0},
        {"not by day, dawn", kFxNotByDay, kDiurnalDawn, 0, 0, 0, -1, 0},
        {"not by day, 02:00", kFxNotByDay, kDiurnalNight, 0, 0, 0, -1, 1},
        {"not by night, evening", kFxNotByNight, kDiurnalEvening, 0, 0, 0, -1, 0},
        {"not by night, before dawn", kFxNotByNight, kDiurnalBeforeDawn, 0, 0, 0, -1, 0},
        {"not by night, dusk", kFxNotByNight, kDiurnalDusk, 0, 0, 0, -1, 1},
        {"lights alt, clear", kFxLightsAlt, kDiurnalDay, 0, 0, 0, -1, 0},
        {"lights alt, set", kFxLightsAlt, kDiurnalDay, 1, 0, 0, -1, 1},
        {"lights normal, set", kFxLightsNormal, kDiurnalDay, 1, 0, 0, -1, 0},
        {"healthy site", kFxSiteHealthy, kDiurnalDay, 0, 2, 0, -1, 1},
        {"healthy, site dead", kFxSiteHealthy, kDiurnalDay, 0, 1, 0, -1, 0},
        {"dead site", kFxSiteDead, kDiurnalDay, 0, 1, 0, -1, 1},
        {"unhealthy site", kFxSiteUnhealthy, kDiurnalDay, 0, 4, 0, -1, 1},
        {"ocean alive at 0.1", kFxOceanAlive, kDiurnalDay, 0, 0, 0, 0.1, 1},
        {"ocean alive at 0.05", kFxOceanAlive, kDiurnalDay, 0, 0, 0, 0.05, 0},
        {"ocean dead at 0.05", kFxOceanDead, kDiurnalDay, 0, 0, 0, 0.05, 1},
        {"ocean, none built", kFxOceanAlive, kDiurnalDay, 0, 0, 0, -1, 0},
        {"low tide, living cel", kFxTideLow, kDiurnalDay, 0, 7, 0.3, -1, 1},
        {"low tide, cel at 0.2", kFxTideLow, kDiurnalDay, 0, 7, 0.2, -1, 0},
        {"mid tide", kFxTideMid, kDiurnalDay, 0, 6, 0.3, -1, 1},
        {"high tide, site mid", kFxTideHigh, kDiurnalDay, 0, 6, 0.3, -1, 0},
    };
    // The world's own ocean, as the world build makes it; a row without one takes it away.
    auto* ocean = new COcean("ocean", "O1", 12.0, 11.5, 4.3, 8.38, 3.7, 25.0);
    // The tank stays registered throughout the test; the rows switch just the m_pOcean pointer.
    g_World.AddWaterTank(ocean);
    CSpotWav* fx = Make<CSpotWav>("a.wav", 0, 0, 0u, 1u);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Replaces the flags of the row before, so conditions do not add up from row to row.
        fx->m_dwFlags = kFxWave | r.flags;
        g_Timeline.m_wDiurnalState = r.diurnal;
        g_bLightsAlt = r.lightsAlt;
        site->m_wState = r.siteState;
        cel.m_dPlantHealth = r.celHealth;
        g_World.m_pOcean = r.ocean < 0 ? nullptr : ocean;
        ocean->m_dHealth = r.ocean;
        EXPECT_EQ(fx->CanPlay(), r.canPlay);
    }
    // Without a current site no site condition holds.
    g_Self.m_pSite = nullptr;
    fx->m_dwFlags = kFxWave | kFxSiteDead;
    // State 1 satisfied the dead-site row above, so the 0 here comes from the missing site.
    site->m_wState = 1;
    EXPECT_EQ(fx->CanPlay(), 0u);
}

TEST_F(SpotFXTest, AnEffectThatIsOffOrPlayingCannotPlay)
{
    // The last argument is the on flag, here off.
    CSpotWav* fx = Make<CSpotWav>("a.wav", 0, 0, 0u, 0u);
    EXPECT_EQ(fx->CanPlay(), 0u);
    EXPECT_EQ(fx->Open(), 0u);
    // Now it is on, so the refusal comes from the playing flag: an effect is not started twice.
    fx->m_bOn = 1;
    fx->m_bPlaying = 1;
    EXPECT_EQ(fx->CanPlay(), 0u);
    EXPECT_EQ(fx->Open(), 0u);
    // Neither refused Open reached the engine.
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(SpotFXTest, AnObjectEffectPlaysOnlyWhileItsFruitHangsAndItsButtonFollows)
{
    // The object is found from the effect's file name: what lies between the last backslash and
    // the dot, matched in capitals, so "sounds\\x\\key1.wav" belongs to KEY1. A name without a dot
    // finds nothing.
    auto* key = new RecordingFruit("KEY1");
    auto* rock = new RecordingObject("ROCK1");
    g_World.AddFruitObject(key);
    g_World.AddGameObject(rock);
    CSpotWav* fx = Make<CSpotWav>("sounds\\x\\key1.wav", 0, 0, kFxObject, 1u);
    CSpotWav* other = Make<CSpotWav>("sounds\\x\\rock1.wav", 0, 0, kFxObject, 1u);
    CSpotWav* noDot = Make<CSpotWav>("sounds\\key1", 0, 0, kFxObject, 1u);
    // The fruit counts as hanging in state 2, not in 3.
    key->m_byState = 3;
    EXPECT_EQ(fx->CanPlay(), 0u);
    key->m_byState = 2;
    EXPECT_EQ(fx->CanPlay(), 1u);
    EXPECT_EQ(other->CanPlay(), 0u);  // not a fruit: no state byte
    EXPECT_EQ(noDot->CanPlay(), 0u);
    // During a page refresh a non-looped object effect stays as it is.
    g_bPageRefresh = 1;
    EXPECT_EQ(fx->CanPlay(), 0u);
    // A looped effect may start again during a refresh, unlike a one-time sound.
    fx->m_dwFlags |= kFxLooped;
    EXPECT_EQ(fx->CanPlay(), 1u);
    // This is a global, so it is put back before the effect is opened.
    g_bPageRefresh = 0;

    ASSERT_EQ(fx->Open(), 1u);
    ASSERT_EQ(fx->Play(), 1u);
    engine->calls.clear();
    // No 'Y' button: the 'P' one is switched.
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock* b) {
        // An answer of 2 says that the button was not found, so YKEY1 fails and the effect goes on
        // to PKEY1, which gets 0.
        return code == kCfSetHotspotState && std::string(b->hotspot) != "PKEY1" ? 2u : 0u;
    };
    // The second argument is the kind of medium: 4 is a wave, 2 a sprite animation. A return of 1
    // means that the effect took the notice as its own.
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia, 4), 1u);
    EXPECT_EQ(fx->OnEnded(fx->m_hMedia, 4), 1u);
    std::vector<std::string> buttons;
    std::vector<uint32_t> states;
    for (const auto& c : engine->calls) {
        if (c.code != kCfSetHotspotState) continue;
        buttons.push_back(c.block.hotspot);
        states.push_back(+c.block.flag1);
    }
    // The search starts again with the 'Y' name for each notice, so both names appear for the
    // start, with state 1, and for the end, with state 0.
    EXPECT_EQ(buttons, (std::vector<std::string>{"YKEY1", "PKEY1", "YKEY1", "PKEY1"}));
    EXPECT_EQ(states, (std::vector<uint32_t>{1, 1, 0, 0}));
    // Ended, the object effect is closed.
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    // 0xFFFFFFFF is the handle of an effect with no open medium, so it can be opened anew.
    EXPECT_EQ(fx->m_hMedia, 0xFFFFFFFFu);
}

TEST_F(SpotFXTest, NoticesAreClaimedOnlyForTheEffectsOwnHandleAndKind)
{
    CSpotAnim* fx =
        Make<CSpotAnim>("a.tan", 66, 0, 0, 0, kFxHideObjects | kFxKeepWorn, 1u, nullptr);
    fx->Open();
    fx->Play();
    // Leaves out the calls of Open and Play, so that at(0) below is the first one made by a
    // notice.
    engine->calls.clear();
    // First a foreign handle with the right kind, then the right handle with a foreign kind. Both
    // must match, or the effect returns 0 and sends nothing.
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia + 1, 2), 0u);
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia, 1), 0u);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia, 2), 1u);
    const ControlFunctionBlock& hide = engine->calls.at(0).block;
    EXPECT_EQ(engine->calls[0].code, kCfShowGameObjects);
    // Flag 1 at 0 hides the objects, and flag 2 at 1 spares the worn ones.
    EXPECT_EQ(+hide.flag1, 0u);
    EXPECT_EQ(+hide.flag2, 1u);
    // A release from outside resets the effect as if it had been closed: not playing and no
    // handle. The page is repainted last.
    EXPECT_EQ(fx->OnReleased(fx->m_hMedia, 2), 1u);
    EXPECT_EQ(fx->m_bPlaying, 0u);
    EXPECT_EQ(fx->m_hMedia, 0xFFFFFFFFu);
    EXPECT_EQ(engine->calls.back().code, kCfRepaintMainPage);
}

TEST_F(SpotFXTest, AnimationsOpenOnThePageWithTheirFrameDelayAndOptions)
{
    CSpotAnim* fx = Make<CSpotAnim>("anims\\prey\\r4p_1.tan", 66, 2390, 189, 30000,
                                    kFxLooped | kFxLeaveLastFrame, 1u, "sounds\\prey\\toucan.wav");
    // The effect keeps its file name in capitals; the sound's path goes to the engine as it was
    // given.
    EXPECT_EQ(std::string(fx->m_szFile), "ANIMS\\PREY\\R4P_1.TAN");
    EXPECT_EQ(fx->Open(), 1u);
    const FakeEngineWindow::Call& open = engine->calls.at(0);
    ASSERT_EQ(open.code, kCfOpenSpriteAnimation);
    // Copied to a variable of the callback type before it is compared with the function's address.
    MediaEventCallback callback = open.block.callback;
    EXPECT_EQ(callback, &OnAnimEvent);
    EXPECT_EQ(+open.block.x, 2390);
    EXPECT_EQ(+open.block.handle, 1u);  // play mode
    EXPECT_EQ(+open.block.value, 66u);  // frame delay
    EXPECT_EQ(+open.block.flag2, 1u);   // looped
    EXPECT_EQ(+open.block.flag1, 1u);   // leave the last frame
    EXPECT_EQ(+open.block.pan, 1);      // on the page
    EXPECT_EQ(+open.block.volume, 1);   // tidied away on stop
    EXPECT_EQ(open.secondPath, "sounds\\prey\\toucan.wav");
    EXPECT_EQ(fx->Play(), 1u);
    EXPECT_EQ(engine->calls.back().code, kCfPlaySpriteAnimation);
    EXPECT_EQ(fx->m_bPlaying, 1u);

    // 0x80000000 keeps it when it stops.
    CSpotAnim* kept = Make<CSpotAnim>("b.tan", 66, 0, 0, 0, kFxKeepOnStop, 1u, nullptr);
    kept->Open();
    // This field was 1 for the animation above; the flag turns it to 0. Without a sound the second
    // path is empty.
    EXPECT_EQ(+engine->calls.back().block.volume, 0);
    EXPECT_EQ(engine->calls.back().secondPath, "");
}

TEST_F(SpotFXTest, TheWindSetsAWavesVolumeAndAnAnimationsFrameDelay)
{
    // The wind has to be set before the effects open, since Open sends the volume and the frame
    // delay.
    g_World.m_dWindSpeed = 12.0;
    CSpotWav* wave = Make<CSpotWav>("wind.wav", 0, 0, kFxWind, 1u);
    CSpotAnim* anim = Make<CSpotAnim>("grass.tan", 66, 0, 0, 0, kFxWind, 1u, nullptr);
    wave->Open();
    anim->Open();
    // With a wind of 12 the wave opens at -800, and the animation's delay rises from the 66 it was
    // given to 83.
    EXPECT_EQ(+engine->calls.at(0).block.volume, -800);
    EXPECT_EQ(+engine->calls.at(1).block.value, 83u);
}

TEST_F(SpotFXTest, RationedMoviesShareOneStartPer10800GameSeconds)
{
    // The ration is shared: the second movie is refused because of the first one's start, though
    // it never ran itself.
    CSpotAvi* first = Make<CSpotAvi>("a.avi", 0, 0, 0, kFxRationed, 1u, nullptr);
    CSpotAvi* second = Make<CSpotAvi>("b.avi", 0, 0, 0, kFxRationed, 1u, nullptr);
    g_Timeline.m_dwTime = 1000;
    EXPECT_EQ(first->Open(), 1u);
    // 11799 - 1000 is 10799 seconds, one too few. At 11800 the full 10800 have passed and the
    // start is allowed. The time counts from Open, as neither movie is played here.
    g_Timeline.m_dwTime = 11799;
    EXPECT_EQ(second->Open(), 0u);
    // The refused movie sent nothing to the engine.
    EXPECT_EQ(engine->Count(kCfOpenAVIMovie), 1u);
    g_Timeline.m_dwTime = 11800;
    EXPECT_EQ(second->Open(), 1u);
}

TEST_F(SpotFXTest, AMovieOpensWithItsOptionsInOrderAndItsWave)
{
    auto* page = new CPage("R3");
    g_World.AddPage(page);
    // Set before Open, because a looped movie notes the name of the current page.
    g_Self.m_pPage = page;
    CSpotAvi* fx = Make<CSpotAvi>(
        "movies\\rforest\\firefly.avi", 842, 334, 0,
        kFxTransparent | kFxSynthSound | kFxDoubleHeight | kFxRestoreArea | kFxLooped, 1u,
        "sounds\\buzz.wav");
    EXPECT_EQ(fx->Open(), 1u);
    // The movie is opened first, since the options apply to it, and its wave is loaded last. The
    // order is part of the check.
    EXPECT_EQ(engine->Codes(),
              (Codes{kCfOpenAVIMovie, kCfSetAVIMovieTransparentColour, kCfEnableAVIMovieSaveUnder,
                     kCfSetAVIMovieSynth, kCfSetAVIMovieDoubleHeight,
                     kCfSetAVIMovieRestoreAreaFlags, kCfLoadWaveSound}));
    EXPECT_EQ(+engine->calls[0].block.flag2, 1u);
    EXPECT_EQ(engine->calls[0].palette.size(), 256u);
    // The engine effects keep the handle, the page and the path of a looped movie.
    EXPECT_EQ(g_EngineFX.m_hAvi, fx->m_hMedia);
    EXPECT_EQ(std::string(g_EngineFX.m_szLoopedAviPage), "R3");
    EXPECT_EQ(std::string(g_EngineFX.m_szLoopedAviPath), "MOVIES\\RFOREST\\FIREFLY.AVI");
    engine->calls.clear();
    EXPECT_EQ(fx->Play(), 1u);
    // The picture is started before its sound.
    EXPECT_EQ(engine->Codes(), (Codes{kCfPlayAVIMovie, kCfPlayWaveSound}));
    // The movie's wave released is forgotten by its movie.
    EXPECT_EQ(fx->OnReleased(fx->m_hWave, 4), 1u);
    EXPECT_EQ(fx->m_hWave, 0xFFFFFFFFu);
    EXPECT_EQ(fx->m_bPlaying, 1u);
}

TEST_F(SpotFXTest, NothingOpensWhileMediaAreMuted)
{
    // The three effects are on and have no conditions, so the mute alone refuses them.
    g_bMediaMuted = 1;
    EXPECT_EQ(Make<CSpotAvi>("a.avi", 0, 0, 0, 0u, 1u, nullptr)->Open(), 0u);
    EXPECT_EQ(Make<CSpotWav>("a.wav", 0, 0, 0u, 1u)->Open(), 0u);
    EXPECT_EQ(Make<CSpotAnim>("a.tan", 66, 0, 0, 0, 0u, 1u, nullptr)->Open(), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

// The notices drive both the creature's own state, 2 while the animation runs and 1 after it, and
// its two buttons.
TEST_F(SpotFXTest, TheCreaturesAnimationShowsTheCreatureWhileItPlays)
{
    // The last argument is the distance handed to the creature at the start. Its bearing comes
    // from the x position: 353 gives 453, which is 100 more.
    CSynthAnim* fx =
        Make<CSynthAnim>("anims\\synth\\r4a.tan", 66, 353, 371, 40000, 0x12080u, 1u, 6.0);
    fx->Open();
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia, 2), 1u);
    EXPECT_EQ(g_Synth.m_wState, 2u);
    EXPECT_EQ(g_Synth.m_nBearing, 453);
    EXPECT_EQ(g_Synth.m_dDistance, 6.0);
    EXPECT_EQ(fx->OnEnded(fx->m_hMedia, 2), 1u);
    EXPECT_EQ(g_Synth.m_wState, 1u);
    std::vector<std::string> buttons;
    for (const auto& c : engine->calls) {
        if (c.code == kCfSetHotspotState) {
            buttons.push_back(std::string(c.block.hotspot) + "=" + std::to_string(c.block.flag1));
        }
    }
    // Both buttons are switched on at the start and off at the end, always SYNTH before SYNTH_GRR.
    EXPECT_EQ(buttons,
              (std::vector<std::string>{"SYNTH=1", "SYNTH_GRR=1", "SYNTH=0", "SYNTH_GRR=0"}));
    EXPECT_EQ(fx->OnStarted(fx->m_hMedia + 1, 2), 0u);
}

TEST_F(SpotFXTest, SwitchingAGroupOnStartsOnlyThePageEffectsThatMayPlay)
{
    auto* page = new CPage("R1");
    g_World.AddPage(page);
    g_Self.m_pPage = page;
    // Both effects belong to group 7 and start switched off. The fixture's clock stands at day, so
    // this one may not play.
    CSpotAnim* stars =
        new CSpotAnim("anims\\stars\\shootA.tan", 66, 1371, 121, 7, kFxNotByDay, 0, nullptr);
    CSpotAnim* alarm =
        new CSpotAnim("anims\\sensor\\alarm.tan", 125, 722, 460, 7, kFxLooped, 0, nullptr);
    // Added to the current page, not made through Make, because the switch starts effects on the
    // page the player is at.
    page->AddFX(stars);
    page->AddFX(alarm);
    g_World.SwitchFX(7, 1);
    // The flag is set even though the effect could not start, so the switch and the play
    // conditions stay separate.
    EXPECT_EQ(stars->m_bOn, 1u);
    EXPECT_EQ(engine->Codes(), (Codes{kCfOpenSpriteAnimation, kCfPlaySpriteAnimation}));
    EXPECT_EQ(engine->calls[0].text, "ANIMS\\SENSOR\\ALARM.TAN");
    // Off again: the playing one is stopped.
    engine->calls.clear();
    g_World.SwitchFX(7, 0);
    // One stop is sent, for the alarm. The stars were never started, so there is nothing to stop.
    EXPECT_EQ(engine->Codes(), (Codes{kCfStopSpriteAnimation}));
    EXPECT_EQ(alarm->m_bPlaying, 0u);
}

TEST_F(SpotFXTest, TheRecordHoldsTheOnFlag)
{
    CSpotWav* fx = Make<CSpotWav>("a.wav", 0, 0, 0u, 1u);
    plat::ByteWriter out;
    EXPECT_EQ(fx->Save(out), 1u);
    // The record is the on flag alone, 4 bytes with the low byte first.
    ASSERT_EQ(out.Position(), 4u);
    EXPECT_EQ(out.Bytes()[0], 1u);
    // Turned off so that the 1 found after the load can come from the record alone.
    fx->m_bOn = 0;
    plat::ByteReader in(out.Bytes().data(), out.Bytes().size());
    EXPECT_EQ(fx->Load(in), 1u);
    EXPECT_EQ(fx->m_bOn, 1u);
    // A short slot is refused and changes nothing.
    plat::ByteReader shortSlot(out.Bytes().data(), 3);
    EXPECT_EQ(fx->Load(shortSlot), 0u);
    EXPECT_EQ(fx->m_bOn, 1u);
    fx->Dump();
    // The comparison covers the whole log, so it also shows that saving, loading and the refused
    // load wrote no line of their own.
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"\nSpotWav A.WAV, owner: 0", "m_bOn \t\t TRUE",
                                                    "m_bPlaying \t\t FALSE"}));
}

}  // namespace
