// Sites against the fake engine window: the saved record, ambient volumes by the time of day,
// the one-shot sets, random sounds, palette selection and tint, and the box site's flashing.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/core/engine_fx.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/plant.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "tests/support/game_fixture.h"

namespace {

// A site whose entry and display belong to other tests.
class TestSite : public CSite {
public:
    using CSite::CSite;
    void DisplayState(const char*) override {}
    void OnEnter(const char*) override {}
    void OnLeave() override {}
    void RefreshEffects(const char*) override {}
};

// Unlike TestSite it leaves DisplayState as CBoxSite has it.
class TestBoxSite : public CBoxSite {
public:
    using CBoxSite::CBoxSite;
    void OnEnter(const char*) override {}
    void OnLeave() override {}
    void RefreshEffects(const char*) override {}
};

// For the first record of a set the file is empty and the handle is the number of sounds that
// follow.
AmbientSound Sound(const char* file, uint32_t handle = 0xFFFFFFFF)
{
    AmbientSound s{};
    std::snprintf(s.szFile, sizeof s.szFile, "%s", file);
    s.hWav = handle;
    return s;
}

class SiteTest : public GameTest {
protected:
    // The base set-up runs first, as it provides the engine that the handles are set up on.
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine, 100);
    }
    // Looks for a part of a line, so a test need not repeat the whole log text.
    bool Logged(const std::string& part) const
    {
        for (const std::string& line : LogLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // The volumes sent, as (handle, volume).
    std::vector<std::pair<uint32_t, int32_t>> Volumes() const
    {
        std::vector<std::pair<uint32_t, int32_t>> out;
        // Keeps the order of sending, so a comparison checks the order of the volumes as well as
        // their values. The braces copy the block's fields into plain values.
        for (const auto& c : engine->calls)
            if (c.code == kCfSetWaveSoundProperty)
                out.emplace_back(uint32_t{c.block.handle}, int32_t{c.block.signedValue});
        return out;
    }
    // The sites of the tests point at this cel, so a test changes their plant health by setting it
    // here.
    CBiomeCel cel{"R4", nullptr, nullptr, 0};
    // The handles 1 to 3 make the ambients look loaded and tell them apart in the volumes sent.
    AmbientSound amb1 = Sound("sounds\\rforest\\amb1.wav", 1);
    AmbientSound amb2 = Sound("sounds\\rforest\\amb2.wav", 2);
    AmbientSound amb3 = Sound("sounds\\rforest\\amb3.wav", 3);
};

// The record is 26 bytes for the site and 4 for each path. With 25 paths it takes 26 + 100 = 126
// bytes and fits the slot; with 26 it would take 130.
TEST_F(SiteTest, RecordRoundTripsAndRefusesWhatDoesNotFit)
{
    TestSite site("R4", 1, 0x2100, nullptr, &cel, 0, 0, nullptr, &amb1, &amb2, &amb3, nullptr,
                  nullptr, nullptr, nullptr);
    for (int i = 0; i < 25; ++i) {
        auto* path = new CPath();
        // Each path gets a value of its own, with the top bit set to show that the full 32 bits
        // survive. Path 24 gives 0x80000018, which is checked after the load.
        path->m_dwDisplayFlags = 0x80000000u | static_cast<uint32_t>(i);
        site.AddPath(path);
    }
    // Both levels are exact in binary, so they can be compared for equality after the round trip.
    site.m_dDayLevel = 1.5;
    site.m_dNightLevel = -2.25;
    site.m_wState = 4;
    g_bLightsAlt = 1;
    uint8_t slot[kSiteRecordSize];
    // The filler shows where the save stopped: byte 126 is the first one after the record.
    std::memset(slot, 0xAB, sizeof slot);
    ASSERT_EQ(site.Save(slot, sizeof slot), 1u);
    // 26 bytes of the site and 4 a path: the 25th path ends at 126.
    EXPECT_EQ(slot[126], 0xAB);

    TestSite copy("R4", 1, 0, nullptr, &cel, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr);
    // The paths have to be there before the load: the flags are read back into paths the site
    // already has.
    for (int i = 0; i < 25; ++i) copy.AddPath(new CPath());
    // Cleared so that the 1 expected below can come from the record alone; the lights flag is a
    // global, yet it travels with the site.
    g_bLightsAlt = 0;
    ASSERT_EQ(copy.Load(slot, sizeof slot), 1u);
    EXPECT_EQ(copy.m_dwFlags, 0x2100u);
    EXPECT_EQ(copy.m_dDayLevel, 1.5);
    EXPECT_EQ(copy.m_dNightLevel, -2.25);
    EXPECT_EQ(copy.m_wState, 4);
    EXPECT_EQ(g_bLightsAlt, 1u);
    EXPECT_EQ(copy.m_paths[24]->m_dwDisplayFlags, 0x80000018u);

    // A short slot: nothing stored.
    TestSite fresh("R4", 1, 7, nullptr, &cel, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                   nullptr, nullptr, nullptr);
    for (int i = 0; i < 25; ++i) fresh.AddPath(new CPath());
    // One byte short of the 126 that 25 paths need.
    EXPECT_EQ(fresh.Load(slot, 125), 0u);
    EXPECT_EQ(fresh.m_dwFlags, 7u);
    EXPECT_EQ(fresh.m_paths[0]->m_dwDisplayFlags, 0u);
    // A level that is no number, or an infinite one: nothing stored either.
    for (double level :
         {std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::infinity()}) {
        uint8_t damaged[kSiteRecordSize];
        std::memcpy(damaged, slot, sizeof slot);
        // The bad value overwrites the 8 bytes from offset 12, where a level lies in the record.
        std::memcpy(damaged + 12, &level, sizeof level);
        EXPECT_EQ(fresh.Load(damaged, sizeof damaged), 0u);
        // The flags keep their 7 although the damage is elsewhere: one bad level refuses the whole
        // record, not just its own field.
        EXPECT_EQ(fresh.m_dwFlags, 7u);
        EXPECT_EQ(fresh.m_dNightLevel, 0.0);
    }

    // A 26th path no longer fits: the save fails and the slot keeps its bytes.
    site.AddPath(new CPath());
    uint8_t before[kSiteRecordSize];
    std::memcpy(before, slot, sizeof slot);
    EXPECT_EQ(site.Save(slot, sizeof slot), 0u);
    EXPECT_EQ(std::memcmp(before, slot, sizeof slot), 0);
}

// The site owns its paths and plant pairs: the leak checker reports any it leaves behind.
TEST_F(SiteTest, ASiteDeletesItsPathsAndPlantPairs)
{
    // On the heap, so that the delete at the end runs the destructor inside the test.
    auto* site = new TestSite("R4", 1, 0, nullptr, &cel, 0, 0, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr);
    site->AddPath(new CPath());
    EXPECT_EQ(site->AddPlantPair(new CPlantPair(nullptr, nullptr, 0)), 1u);
    // A null pair is refused with 0 and not stored, so the count below stays at 1.
    EXPECT_EQ(site->AddPlantPair(nullptr), 0u);
    EXPECT_EQ(site->m_plantPairs.size(), 1u);
    delete site;
}

// Full volume is 0 and a silent ambient gets -10000. A site is made for each row, and the volumes
// expected are listed by handle in the order they are sent.
TEST_F(SiteTest, AmbientVolumesFollowTheTimeOfDay)
{
    struct Row {
        const char* what;
        uint32_t flags;
        bool sameNight;  // ambient 2 given equal to ambient 1
        double health;
        uint16_t state;
        // How far the state has run, from 0 at its start to 1 at its end. At 0.5 of dusk ambient 1
        // is at -450 and ambient 2 at -1950.
        double f;
        std::vector<std::pair<uint32_t, int32_t>> volumes;
    };
    // In the rows with dying plants one offset lowers both ambients: at health 0.1 it is -2910, so
    // 0 becomes -2910 and -10000 becomes -12910, with no stop at -10000. Ambient 3 moves the other
    // way: -90 at health 0.1, -1740 at 0.4 and silent at 0.6.
    const Row rows[] = {
        {"08:00", 0, false, 1, 20, 1.0, {{1, 0}, {2, -10000}}},
        {"mid-dusk", 0, false, 1, 30, 0.5, {{1, -450}, {2, -1950}}},
        {"night", 0, false, 1, 40, 1.0, {{1, -10000}, {2, 0}}},
        {"dawn start", 0, false, 1, 15, 0.0, {{1, -900}, {2, -900}}},
        {"evening end", 0, false, 1, 35, 1.0, {{1, -3000}, {2, 0}}},
        {"health 0.1, day", 0x100, false, 0.1, 20, 1.0, {{1, -2910}, {2, -12910}, {3, -90}}},
        {"health 0.4, night", 0x100, false, 0.4, 40, 1.0, {{1, -11260}, {2, -1260}, {3, -1740}}},
        {"health 0.6: no dying", 0x100, false, 0.6, 20, 1.0, {{1, 0}, {2, -10000}, {3, -10000}}},
        {"no night ambience, day", 0, true, 1, 20, 1.0, {{1, 0}}},
        {"no night ambience, night", 0, true, 1, 40, 1.0, {{1, 0}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        engine->calls.clear();
        cel.m_dPlantHealth = row.health;
        // Without flag 0x100 the site has no third ambient, and the rows expect no volume for
        // handle 3. With the flag a volume is sent even when the ambient is silent.
        AmbientSound* three = (row.flags & 0x100) ? &amb3 : nullptr;
        // Given the same record twice, the site sends one volume, 0, by day and by night. Fading
        // the night ambient separately would work on the same handle.
        TestSite site("R4", 1, row.flags, nullptr, &cel, 0, 0, nullptr, &amb1,
                      row.sameNight ? &amb1 : &amb2, three, nullptr, nullptr, nullptr, nullptr);
        // The first argument turns the sounds on and the second leaves the palettes alone.
        site.OnTimeOfDayChange(1, 0, row.state, 0, 1, row.f);
        EXPECT_EQ(Volumes(), row.volumes);
    }
}

TEST_F(SiteTest, OneShotSetsOpenAndCloseWithTheState)
{
    // The first records hold the counts 2 and 1, and the tests below expect loads for the entries
    // after them alone.
    AmbientSound night[3] = {Sound("", 2), Sound("sounds\\n1.wav"), Sound("sounds\\n2.wav")};
    AmbientSound dawn[2] = {Sound("", 1), Sound("sounds\\d1.wav")};
    TestSite site("R4", 1, 0, nullptr, &cel, 0, 0, nullptr, &amb1, &amb2, nullptr, nullptr, nullptr,
                  night, dawn);
    site.OnTimeOfDayChange(1, 0, 40, 0, 1, 1.0);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              (std::vector<std::string>{"sounds\\n1.wav", "sounds\\n2.wav"}));
    for (const auto& c : engine->calls)
        if (c.code == kCfLoadWaveSound) {
            EXPECT_EQ(uint32_t{c.block.flag3}, 0u);
        }
    EXPECT_EQ(g_pCurNightSet, night);

    // A second tick in the same state changes no set.
    engine->calls.clear();
    // The state noted by the first call is compared with the new one; as both are 40, the sets
    // stay open.
    site.OnTimeOfDayChange(1, 0, 40, 0, 1, 1.0);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 0u);

    // Into before-dawn: the night set is closed, then the night and dawn sets opened.
    engine->calls.clear();
    site.OnTimeOfDayChange(1, 0, 5, 0, 1, 0.1);
    // Two night sounds are closed. The three loads are those two again and the one dawn sound, as
    // before-dawn uses both sets.
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 2u);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 3u);
    EXPECT_EQ(g_wPrevDiurnalState, 5);

    // Without sounds only the state is noted.
    engine->calls.clear();
    site.OnTimeOfDayChange(0, 0, 20, 0, 1, 1.0);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound) + engine->Count(kCfSetWaveSoundProperty), 0u);
    // The state is kept up to date even with the sounds off, so a later call compares against 20
    // and not against 5.
    EXPECT_EQ(g_wPrevDiurnalState, 20);

    // An unknown previous state logs and changes nothing.
    g_wPrevDiurnalState = 7;
    engine->calls.clear();
    site.OnTimeOfDayChange(1, 0, 20, 0, 1, 1.0);
    EXPECT_EQ(engine->Count(kCfLoadWaveSound), 0u);
    EXPECT_TRUE(Logged("close arse 7"));
}

TEST_F(SiteTest, RandomSoundsComeFromTheSetOnly)
{
    // The handles 11 to 13 lie away from the count 3, so playing the head record by mistake would
    // show as handle 3.
    AmbientSound day[4] = {Sound("", 3), Sound("a", 11), Sound("b", 12), Sound("c", 13)};
    AmbientSound empty[1] = {Sound("", 0)};
    TestSite site("R4", 1, 0, nullptr, &cel, 0, 0, nullptr, &amb1, nullptr, nullptr, day, empty,
                  nullptr, nullptr);
    plat::Srand(7);
    for (int i = 0; i < 40; ++i) site.PlaySound(20, 2.0);  // a chance of 100 percent
    // Indexed by handle, so 14 places reach up to 13. The ASSERT checks in the loop stop the test
    // before a handle outside that range is used as an index.
    std::vector<bool> seen(14, false);
    for (const auto& c : engine->calls) {
        const uint32_t handle = c.block.handle;
        ASSERT_EQ(c.code, kCfPlayWaveSound);
        ASSERT_GE(handle, 11u);
        ASSERT_LE(handle, 13u);
        EXPECT_EQ(uint32_t{c.block.flag1}, 1u);
        seen[handle] = true;
    }
    EXPECT_TRUE(seen[11] && seen[12] && seen[13]);

    engine->calls.clear();
    // State 32 uses the empty set, and the next call has a full set but a chance of zero; both
    // send nothing.
    site.PlaySound(32, 2.0);
    site.PlaySound(20, 0.0);
    EXPECT_TRUE(engine->calls.empty());
    // 21 is not a state, which is logged. 20 is the one for day.
    site.PlaySound(21, 2.0);
    EXPECT_TRUE(Logged("invalid time o' day"));
}

TEST_F(SiteTest, PaletteModeAndTint)
{
    TestSite dead("R4", 1, 0x1000 | 0x100, nullptr, &cel, 0, 0, nullptr, nullptr, nullptr, nullptr,
                  nullptr, nullptr, nullptr, nullptr);
    // The limit itself counts as dead: 0.2 gives 0 and 0.21 gives 1. The earlier choice moves to
    // g_bPrevAltPalettes, which therefore holds 0 after the second call.
    cel.m_dPlantHealth = 0.2;
    dead.SelectPaletteMode();
    EXPECT_EQ(g_bAltPalettes, 0u);
    cel.m_dPlantHealth = 0.21;
    dead.SelectPaletteMode();
    EXPECT_EQ(g_bAltPalettes, 1u);
    EXPECT_EQ(g_bPrevAltPalettes, 0u);

    TestSite lights("BR", 1, 0x8000, nullptr, &cel, 0, 0, nullptr, nullptr, nullptr, nullptr,
                    nullptr, nullptr, nullptr, nullptr);
    // A site with flag 0x8000 follows the lights, not the plants: a health of 0 gave 0 by the rule
    // above, so the 1 comes from g_bLightsAlt.
    g_bLightsAlt = 1;
    cel.m_dPlantHealth = 0.0;
    lights.SelectPaletteMode();
    EXPECT_EQ(g_bAltPalettes, 1u);

    // Green entries redden as the plants die; entries below 62 and grey ones stay.
    plat::PaletteEntry pal[256] = {};
    pal[10] = {0, 200, 0, 0};
    pal[100] = {0, 200, 0, 0};
    pal[101] = {100, 100, 100, 0};
    // Red rises to the green value times the health lost: 200 * (1 - 0.25) = 150.
    cel.m_dPlantHealth = 0.25;
    dead.TintPalette(pal);
    EXPECT_EQ(pal[10].r, 0);
    EXPECT_EQ(pal[100].r, 150);
    EXPECT_EQ(pal[101].r, 100);
    dead.m_wState = 1;
    dead.TintPalette(pal);
    EXPECT_EQ(pal[100].r, 150);
}

TEST_F(SiteTest, BoxSiteAlternatesItsPalettesTickByTick)
{
    static PaletteSet sets[2] = {};
    // Lookups start at slot 6, so 6 is night and 8 is day.
    std::snprintf(sets[0].szNames[6], 100, "night.xft");
    std::snprintf(sets[0].szNames[8], 100, "day.xft");
    AmbientSound a = Sound("sounds\\angel.wav", 5);
    AmbientSound set[2] = {Sound("", 1), Sound("sounds\\chime.wav", 6)};
    TestBoxSite box("EAngel1", sets, &a, nullptr, set);
    EXPECT_EQ(box.m_nNameId, 354u);
    // The ambient is passed once, yet the box site also holds it as its third. The name id is not
    // passed at all; the constructor sets it.
    EXPECT_EQ(box.m_pAmbient3, &a);
    // Different reds in entry 100 show which palette each tick sent.
    g_pNightPal[100] = {1, 2, 3, 0};
    g_pDayPal[100] = {200, 200, 200, 0};
    for (int tick = 0; tick < 4; ++tick) box.OnTimeOfDayChange(1, 1, 20, 0, 1, 1.0);
    std::vector<uint8_t> reds;
    for (const auto& c : engine->calls)
        if (c.code == kCfChangePalette) reds.push_back(c.palette.at(100).r);
    // The first tick shows the night palette and the next the day one. After four ticks day came
    // last, which is why the lookup below is day.xft.
    EXPECT_EQ(reds, (std::vector<uint8_t>{1, 200, 1, 200}));
    EXPECT_EQ(g_EngineFX.m_szPaletteLookup, std::string("day.xft"));
}

}  // namespace
