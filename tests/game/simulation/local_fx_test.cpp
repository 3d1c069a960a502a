// Local sounds: where a site's looped wave is heard and how loud, the rain of a site with its
// cel's raining flag and the engine's overlay, and their records.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "tests/game/simulation/sim_test_util.h"

namespace {

// Checks when a site's looped wave and its rain are heard, against two sites, R1 and R2, each with
// a cel of its own. A test registers a sound with the world, puts the player somewhere, and then
// starts, replays, silences or stops the sounds by ID. The results are read from the sound's own
// flags, the cel's raining flag and the list of calls the engine recorded. The switch (m_bOn) and
// what is heard (m_bPlaying) are separate states, and many tests turn on that difference. Where
// the player is has to be set before a start or a Play, as both depend on it.
class LocalFXTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        HandOutHandles(*engine);
        for (const char* name : {"R1", "R2"}) {
            auto* cel = new CBiomeCel(name, 0, nullptr, 1.0, BiomeCelState{}, nullptr, nullptr, 0);
            g_World.AddBiomeCel(cel);
            auto* site = new RecordingSite(name);
            site->m_pCel = cel;
            g_World.AddSite(site);
        }
        // The sites are taken by position, so R1 has to be added before R2 in the loop above.
        r1 = g_World.m_sites[0];
        r2 = g_World.m_sites[1];
    }
    void TearDown() override
    {
        // The player outlives the test's sites, so the pointer is dropped before the base class
        // tears down.
        g_Self.m_pSite = nullptr;
        SimTest::TearDown();
    }
    void PlayerAt(const char* location, CSite* site)
    {
        // A name too long for the field is cut to fit and still ends in a zero.
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "%s", location);
        g_Self.m_pSite = site;
    }
    // The fr1probe alarm of the world's table, registered.
    CLocalWav* Alarm(uint16_t mode = 1, const char* site = "R1")
    {
        // Alarms made here share the ID 2001, so starting or stopping that ID through the world
        // reaches all of them. The -600 is the volume at the site away from the alarm's own pages.
        auto* fx = new CLocalWav("sounds\\features\\alarm.wav", "fr1probe", site, 2001, mode, 0,
                                 -600, "fr1probe", 0);
        g_World.AddLocalFX(fx);
        return fx;
    }
    CRainFX* Rain(const char* site = "R1")
    {
        // Rain has the ID 101 and a single volume, -800, with no page of its own where it would be
        // louder.
        auto* fx = new CRainFX("sounds\\rforest\\rain.wav", site, 101, -800);
        g_World.AddLocalFX(fx);
        return fx;
    }
    // The volumes of the waves loaded, in order.
    std::vector<int32_t> Volumes() const
    {
        std::vector<int32_t> out;
        for (const auto& call : engine->calls)
            if (call.code == kCfLoadWaveSound) out.push_back(int32_t{call.block.volume});
        return out;
    }

    CSite* r1 = nullptr;
    CSite* r2 = nullptr;
};

// An empty volume in a case means silence. The sound is built with its page in lower case and the
// player's location is in upper case, and they still match.
TEST_F(LocalFXTest, AnAlarmIsLoudOnItsPagesQuieterAtItsSiteAndSilentElsewhere)
{
    const struct {
        const char* location;
        bool atR1;
        std::optional<int32_t> volume;
    } cases[] = {
        {"FR1PROBE", true, 0}, {"UR1PROBE", true, 0}, {"R1", true, -600}, {"R2", false, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        engine->calls.clear();
        // Alarms of earlier cases stay in the world under the same ID, so the new one is started
        // directly; a start through the world would add their waves to the count.
        CLocalWav* alarm = Alarm();
        PlayerAt(c.location, c.atR1 ? r1 : r2);
        alarm->StartById(2001);
        // The switch goes on even in R2, where nothing is heard; only m_bPlaying follows the
        // player.
        EXPECT_EQ(alarm->m_bOn, 1);
        EXPECT_EQ(alarm->m_bPlaying, c.volume ? 1 : 0);
        EXPECT_EQ(Volumes(), c.volume ? std::vector<int32_t>{*c.volume} : std::vector<int32_t>{});
        EXPECT_EQ(engine->Count(kCfPositionSoundAtHotspot), c.volume ? 1u : 0u);
    }
}

TEST_F(LocalFXTest, APlayingSoundIsNotRestartedAndStopsWhenThePlayerLeaves)
{
    CLocalWav* alarm = Alarm();
    CLocalWav* silent = Alarm(0);
    PlayerAt("R1", r1);
    g_World.StartLocalFX(2001);
    // The second start and the Play after it find the wave already playing and load nothing more.
    g_World.StartLocalFX(2001);
    g_World.PlayLocalFX();
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 1u) << "one wave; mode 0 never plays";
    EXPECT_EQ(silent->m_bOn, 1);
    EXPECT_EQ(silent->m_bPlaying, 0);

    PlayerAt("R2", r2);
    g_World.PlayLocalFX();
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    EXPECT_EQ(alarm->m_bPlaying, 0);
    // 0xFFFFFFFF is the handle of a sound that holds no wave.
    EXPECT_EQ(alarm->m_hWave, 0xFFFFFFFFu);

    // Silenced at its site it stays on and starts at the next Play. A release the engine
    // refuses (menu mode) leaves the wave playing, and still the sound's to close.
    PlayerAt("R1", r1);
    g_World.PlayLocalFX();
    // The handle is kept so that the refused release can be shown to leave it unchanged.
    const uint32_t playing = alarm->m_hWave;
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) -> uint32_t {
        return code == kCfReleaseWaveSound ? kCfResultMenuMode : kCfResultSuccess;
    };
    g_World.SilenceLocalFX();
    EXPECT_EQ(alarm->m_hWave, playing);
    EXPECT_EQ(alarm->m_bPlaying, 1);
    engine->answerFor = nullptr;
    g_World.SilenceLocalFX();
    EXPECT_EQ(alarm->m_bOn, 1);
    EXPECT_EQ(alarm->m_bPlaying, 0);
    g_World.PlayLocalFX();
    // Three loads: the first start, the return from R2, and the Play after the silence.
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 3u);
    g_World.StopLocalFX(2001);
    EXPECT_EQ(alarm->m_bOn, 0);
    // Four releases: leaving for R2, the refused silence, the repeated silence, and this stop.
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 4u);  // the refused one included
}

TEST_F(LocalFXTest, NothingIsSentWhileMediaAreMuted)
{
    CLocalWav* alarm = Alarm();
    CRainFX* rain = Rain();
    PlayerAt("R1", r1);
    // Muting holds back the calls but not the switches, so one Play after unmuting is enough to
    // start both waves.
    g_bMediaMuted = 1;
    g_World.StartLocalFX(2001);
    g_World.StartLocalFX(101);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(alarm->m_bPlaying, 0);
    EXPECT_EQ(rain->m_bPlaying, 0);
    EXPECT_TRUE(r1->m_pCel->m_dwFlags & kCelRaining) << "the cel rains all the same";
    g_bMediaMuted = 0;
    g_World.PlayLocalFX();
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 2u);
}

TEST_F(LocalFXTest, RainWetsItsCelFromAfarAndDrawsItsOverlayWhereThePlayerIs)
{
    CRainFX* rain = Rain();
    PlayerAt("R2", r2);
    g_World.StartLocalFX(101);
    EXPECT_TRUE(r1->m_pCel->m_dwFlags & kCelRaining);
    EXPECT_FALSE(r2->m_pCel->m_dwFlags & kCelRaining);
    // The player is in R2, so the rain in R1 changes only its cel's flag and sends the engine
    // nothing.
    EXPECT_TRUE(engine->calls.empty());
    g_World.StopLocalFX(101);
    EXPECT_FALSE(r1->m_pCel->m_dwFlags & kCelRaining);

    g_World.StartLocalFX(101);
    PlayerAt("R1", r1);
    // The rain was started from afar; it is this Play, after the player has come to R1, that loads
    // the wave and draws the overlay.
    g_World.PlayLocalFX();
    ASSERT_EQ(engine->Count(kCfStartParticleOverlay), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfStartParticleOverlay) continue;
        // The overlay's three colours travel in the block's handle, index and value fields, in
        // that order.
        const uint32_t colours[3] = {call.block.handle, call.block.index, call.block.value};
        EXPECT_EQ(colours[0], 118u);
        EXPECT_EQ(colours[1], 86u);
        EXPECT_EQ(colours[2], 87u);
    }
    EXPECT_EQ(Volumes(), std::vector<int32_t>{-800});
    EXPECT_EQ(g_bRainingHere, 1u);
    EXPECT_EQ(rain->m_bOverlayStarted, 1);

    // Stopping where the player stands takes back everything: the overlay, the global flag, the
    // cel's flag and the wave.
    g_World.StopLocalFX(101);
    EXPECT_EQ(engine->Count(kCfStopParticleOverlay), 1u);
    EXPECT_EQ(g_bRainingHere, 0u);
    EXPECT_FALSE(r1->m_pCel->m_dwFlags & kCelRaining);
    EXPECT_EQ(rain->m_bPlaying, 0);
}

TEST_F(LocalFXTest, NoRainIsHeardOrDrawnInALiftCar)
{
    Rain();
    // The site is R1, the rain's own, so only the page name can be what keeps the rain silent
    // here.
    PlayerAt("BR1LIFT", r1);
    g_World.StartLocalFX(101);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_bRainingHere, 0u);
    EXPECT_TRUE(r1->m_pCel->m_dwFlags & kCelRaining);
}

// A sound whose site is not found has none: it plays nowhere, not even where the player has
// no site, and its rain wets no cel.
TEST_F(LocalFXTest, ASoundWhoseSiteIsNotFoundIsHeardNowhere)
{
    CLocalWav* alarm = Alarm(2, "R99");
    CRainFX* rain = Rain("R98");
    EXPECT_EQ(alarm->m_pSite, nullptr);
    EXPECT_EQ(rain->m_pSite, nullptr);
    const std::vector<std::string> log = {
        "VivaGame.dll - duff site name in CLocalWav contructor - R99",
        "VivaGame.dll - duff site name in CRainFX contructor - R98"};
    EXPECT_EQ(LogLines(), log);
    engine->calls.clear();
    // Both the player's site and the sound's are null, so a bare comparison of the two pointers
    // would wrongly take the sound to be here.
    PlayerAt("X1", nullptr);
    g_World.StartLocalFX(2001);
    g_World.StartLocalFX(101);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(g_bRainingHere, 0u);
    // Stopping has to cope with a null site as well.
    g_World.StopAllLocalFX();
}

TEST_F(LocalFXTest, TheRecordKeepsTheSwitchAndTheSiteName)
{
    CLocalWav* alarm = Alarm();
    alarm->m_bOn = 1;
    plat::ByteWriter out;
    alarm->Save(out);
    RecordBytes expected;
    expected.U32(1);
    // The record is 15 bytes: a 4-byte switch, then the site's name filled up with zeros to 11.
    expected.bytes.insert(expected.bytes.end(), {'R', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(out.Bytes(), expected.bytes);

    // Built for R2, so finding R1 after the load proves that the site came from the record.
    CLocalWav* fresh = Alarm(1, "R2");
    plat::ByteReader in(out.Bytes());
    EXPECT_EQ(fresh->Load(in), 1u);
    EXPECT_EQ(in.Position(), kLocalWavRecordSize);
    EXPECT_EQ(fresh->m_pSite, r1);
    EXPECT_EQ(fresh->m_bOn, 1);
    plat::ByteWriter again;
    fresh->Save(again);
    EXPECT_EQ(again.Bytes(), out.Bytes());

    // The wave is not playing after a kept load, once the old game's sounds are forgotten:
    // the next Play starts it.
    PlayerAt("R1", r1);
    // A made-up wave left from the game before the load; with it still set, Play would take the
    // sound to be playing and load nothing.
    fresh->m_bPlaying = 1;
    fresh->m_hWave = 5;
    in = plat::ByteReader(out.Bytes());
    fresh->Load(in);
    g_World.StartLoadedGame();
    EXPECT_EQ(fresh->m_bPlaying, 0);
    EXPECT_EQ(fresh->m_hWave, 0xFFFFFFFFu);
    fresh->Play();
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 1u);
}

TEST_F(LocalFXTest, TheDumpNamesTheSwitchesAndTheSite)
{
    // Setting the field directly turns the switch on without starting a wave, so the dump shows
    // TRUE beside FALSE.
    Alarm()->m_bOn = 1;
    Rain("R2");
    g_World.DumpLocalFX();
    const std::vector<std::string> expected = {
        "", "m_bOn \t\t TRUE",  "m_bPlaying \t\t FALSE", "m_pSite->m_szName R1",
        "", "m_bOn \t\t FALSE", "m_bPlaying \t\t FALSE", "m_pSite->m_szName R2"};
    EXPECT_EQ(LogLines(), expected);
}

TEST_F(LocalFXTest, ABadRecordChangesNothingAndAnyOnWordIsOn)
{
    CLocalWav* alarm = Alarm();
    std::vector<uint8_t> unknown = {1, 0, 0, 0, 'R', '9', '9', 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<uint8_t> shortSlot = {1, 0, 0, 0, 'R', '2'};
    // One record names a site that does not exist, the other ends after 6 of its 15 bytes. Both
    // carry a switch of 1, so the switch staying 0 shows that nothing is stored before the whole
    // record has been accepted.
    for (const auto& bytes : {unknown, shortSlot}) {
        plat::ByteReader in(bytes);
        EXPECT_EQ(alarm->Load(in), 0u);
        EXPECT_EQ(alarm->m_bOn, 0);
        EXPECT_EQ(alarm->m_pSite, r1);
    }
    // What follows the name's zero in its field is not part of it.
    std::vector<uint8_t> odd = {5, 0, 0, 0, 'R', '2', 0, 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    plat::ByteReader in(odd);
    EXPECT_EQ(alarm->Load(in), 1u);
    // The word 5 is stored as 1, not as it was read.
    EXPECT_EQ(alarm->m_bOn, 1);
    EXPECT_EQ(alarm->m_pSite, r2);
}

TEST_F(LocalFXTest, TheWorldSectionCarriesTheLocalSoundsRecords)
{
    CLocalWav* alarm = Alarm();
    CRainFX* rain = Rain("R2");
    alarm->m_bOn = 1;
    std::vector<uint8_t> first;
    g_World.Save(first);
    // Both switches are turned the other way after the save, so the load has to restore one to on
    // and the other to off.
    alarm->m_bOn = 0;
    rain->m_bOn = 1;
    plat::ByteReader in(first);
    EXPECT_EQ(g_World.Load(in), 1u);
    EXPECT_EQ(alarm->m_bOn, 1);
    EXPECT_EQ(rain->m_bOn, 0);
    EXPECT_EQ(rain->m_pSite, r2);
    std::vector<uint8_t> second;
    g_World.Save(second);
    EXPECT_EQ(second, first);
}

}  // namespace
