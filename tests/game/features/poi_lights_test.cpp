// The point-of-interest kiosk: its info pages' palette lock and section palettes, the way back
// to the site's daylight, its lights, and the power changes that show its page afresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/features/poi_lights.h"
#include "game/simulation/biome.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/files/paths.h"
#include "tests/game/features/machine_test.h"
#include "tests/support/temp_dir.h"

namespace {

// Value expected in m_wPaletteLockOwner while an info page is up; 0 there means that nobody holds
// the lock.
constexpr uint16_t kPoiLock = 3;

// Each test calls the kiosk directly and reads the outcome from three places: the palette file
// that reached g_EngineFX, the calls the engine recorded, and the changes asked of the site.
class PoiLightsTest : public MachineTest {
protected:
    void SetUp() override
    {
        MachineTest::SetUp();
        // Each section's palette is told apart by its first colour's red.
        plat::MapDrive('Q', temp.path());
        // Must name the drive mapped just above: WritePalette stores its files under VIVDATA in
        // the temp directory, which the game then sees as Q:\VIVDATA.
        std::snprintf(g_EngineFX.m_szDataDir, sizeof g_EngineFX.m_szDataDir, "Q:\\VIVDATA");
        WritePalette("poititle", 10);
        WritePalette("poiintro", 20);
        WritePalette("poiprof", 30);
        WritePalette("poihist", 40);
        club.m_dwLightsMask = kPowerHouse;
        site = new RecordingSite("CE4", &club);
        g_World.AddSite(site);
        g_Self.m_pSite = site;
        g_Timeline.m_dwTimeOfDay = 36000;
        At("fce4poi");
    }
    void TearDown() override
    {
        // These globals outlive the test, while the kiosk is a member of the fixture and dies with
        // it, so neither pointer may stay behind.
        g_Self.m_pSite = nullptr;
        g_Self.m_pFeature = nullptr;
        plat::UnmapAllDrives();
        MachineTest::TearDown();
    }
    void WritePalette(const std::string& name, uint8_t red)
    {
        // A RIFF palette has 24 bytes of headers and then 256 entries of 4 bytes, 24 + 1024 =
        // 1048, so byte 24 is the red of entry 0, the one Red() reads back.
        std::string bytes(1048, '\0');
        bytes.replace(0, 4, "RIFF");
        bytes[24] = static_cast<char>(red);
        temp.write("VIVDATA/palettes/poi/" + name + ".pal", bytes);
    }
    // The limit of 12 leaves 11 characters and the terminator; "upoiintro1" takes 10, and a longer
    // name would be cut without an error.
    void At(const char* location) { std::snprintf(g_Self.m_szLocation, 12, "%s", location); }
    uint8_t Red() const { return g_EngineFX.m_WorkingPalette[0].r; }
    size_t Clears() const { return engine->Count(kCfClearWindow); }

    vivtest::TempDir temp;
    CBiome club;
    RecordingSite* site = nullptr;
    CPoiLights kiosk{"fce4poi", 0, 0x20000000};
};

TEST_F(PoiLightsTest, InfoPagesTakeLock3AndLoadAPaletteOnlyWhenTheSectionChanges)
{
    kiosk.DisplayPage("upoititle");
    EXPECT_EQ(kiosk.m_bOwnsWindow, 1);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kPoiLock);
    EXPECT_EQ(Red(), 10);
    EXPECT_EQ(Clears(), 1u);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);

    struct Step {
        const char* page;
        // 99 is put into the palette before each step and matches none of the four files' reds, so
        // finding it afterwards proves that nothing was loaded.
        uint8_t red;  // 99: left as it was
        size_t clears;
    };
    // The order matters, as each row is judged against the page before it: intro1 to intro2 stays
    // in one section and neither loads nor clears. "upo" belongs to no section, so it keeps the
    // palette but clears the window, even twice running.
    const Step steps[] = {{"upoiintro1", 20, 1}, {"upoiintro2", 99, 0}, {"upoiprof1", 30, 1},
                          {"upoihist1", 40, 1},  {"upoihist3", 99, 0},  {"upo", 99, 1},
                          {"upo", 99, 1}};
    for (const Step& s : steps) {
        g_EngineFX.m_WorkingPalette[0].r = 99;
        Reset();
        kiosk.DisplayPage(s.page);
        EXPECT_EQ(Red(), s.red) << s.page;
        EXPECT_EQ(Clears(), s.clears) << s.page;
        EXPECT_EQ(Sounds(), Names{"sounds\\features\\poipage.wav"}) << s.page;
        EXPECT_STREQ(kiosk.m_szLastPage, s.page);
    }
}

TEST_F(PoiLightsTest, BackOnItsPageTheLockGoesAndTheSitesDaylightReturns)
{
    kiosk.DisplayPage("upoiintro1");
    Reset();
    site->changes.clear();
    // Showing the kiosk's own page is what releases the lock; the site is asked for one change,
    // palettes included, with the day state that 36000 seconds (10:00) gives.
    kiosk.DisplayPage("fce4poi");
    EXPECT_EQ(kiosk.m_bOwnsWindow, 0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(Clears(), 1u);
    ASSERT_EQ(site->changes.size(), 1u);
    EXPECT_EQ(site->changes[0].bPalettes, 1u);
    EXPECT_EQ(site->changes[0].state, kDiurnalDay);
    EXPECT_STREQ(kiosk.m_szLastPage, "");

    // Shown again from the site, nothing is undone twice.
    Reset();
    site->changes.clear();
    kiosk.DisplayPage("fce4poi");
    EXPECT_EQ(Clears(), 0u);
    EXPECT_TRUE(site->changes.empty());
}

TEST_F(PoiLightsTest, LeavingAnInfoPageFreesTheLockAndAsksForTheSitesRefresh)
{
    // No info page is up yet, so this close holds no lock to give back and must leave the refresh
    // flag alone.
    kiosk.ClosePage();
    EXPECT_EQ(g_bDaylightRefreshPending, 0u);
    kiosk.DisplayPage("upoititle");
    kiosk.ClosePage();
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);
}

TEST_F(PoiLightsTest, ItsPageShowsTheClubsLightsAndOffersTheTitleOnlyWhileLit)
{
    g_World.m_dwPowerFlags = kPowerWorld | kPowerHouse;
    kiosk.DisplayPage("fce4poi");
    EXPECT_EQ(Shown(), Names{"lightson"});
    EXPECT_TRUE(Disabled().empty());
    // House power alone, although it is the whole of the club's lights mask, does not light the
    // page: the world's bit is needed too.
    g_World.m_dwPowerFlags = kPowerHouse;
    Reset();
    kiosk.DisplayPage("fce4poi");
    EXPECT_EQ(Shown(), Names{"lightsoff"});
    EXPECT_EQ(Disabled(), Names{"uPOITitle"});
}

TEST_F(PoiLightsTest, APowerChangeRedrawsItsPageOrJumpsBackToIt)
{
    // SetUp left the location at "fce4poi", the kiosk's own page, so a redraw in place is enough.
    kiosk.OnPowerOff();
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);

    At("upoiintro1");
    g_Self.m_pFeature = &kiosk;
    Reset();
    kiosk.OnPowerOn();
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 0u);
    EXPECT_EQ(engine->Count(kCfGotoPage), 1u);

    // The location is still "upoiintro1", but the kiosk is no longer the current feature: the
    // engine gets no call, and only the running state follows the power.
    g_Self.m_pFeature = nullptr;
    Reset();
    kiosk.OnPowerOff();
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(kiosk.m_bRunning, 0);
}

}  // namespace
