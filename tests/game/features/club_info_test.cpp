// The club's kiosk: the floppy, the club's power, the info page's palette and the record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/engine_fx.h"
#include "game/features/club_info.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/game/features/device_test.h"
#include "tests/game/features/machine_test.h"

namespace {

using Texts = std::vector<std::string>;
using ClubInfoTest = DeviceTest;

TEST_F(ClubInfoTest, TheKioskShowsWhatThePowerAndTheFloppyAllow)
{
    CClubEdenInfo kiosk("fce9info", 0, kPowerAeb);
    struct Case {
        uint32_t powerFlags;
        int32_t floppy;
        Texts images, hotspots;
    };
    // With club power and no floppy, insert is on; with both, text and bInfo are on instead.
    // Without club power both images are off, and yflop1 is switched off too.
    const Case cases[] = {
        {kPowerWorld, 0, {"insert=0", "text=0"}, {"bInfo=0", "yflop1=0"}},
        {kPowerWorld | kPowerAeb, 0, {"insert=1", "text=0"}, {"bInfo=0"}},
        {kPowerWorld | kPowerAeb, 1, {"insert=0", "text=1"}, {"bInfo=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerFlags + c.floppy);
        g_World.m_dwPowerFlags = c.powerFlags;
        kiosk.m_bFloppy = c.floppy;
        // The recorder keeps adding calls, so it is emptied before the page is drawn; the exact
        // comparisons below would otherwise see the previous row's calls as well.
        engine->calls.clear();
        kiosk.DisplayPage("fce9info");
        EXPECT_EQ(Images(), c.images);
        EXPECT_EQ(Hotspots(), c.hotspots);
    }
}

TEST_F(ClubInfoTest, OnlyTheFloppyIsTakenAndItOpensTheInfoWithPower)
{
    CClubEdenInfo kiosk("fce9info", 0, kPowerAeb);
    g_World.m_dwPowerFlags = kPowerWorld | kPowerAeb;
    // "flop" is "flop1" without its last character, so a kiosk that compared just the start of the
    // name would fail here.
    for (const char* other : {"canteen", "kukri", "flop"}) {
        SCOPED_TRACE(other);
        RecordingObject object(other);
        engine->calls.clear();
        kiosk.OnApply(&object, "YFLOP1");
        EXPECT_EQ(object.m_bExists, 1);
        EXPECT_EQ(engine->Count(kCfRemoveGameObject), 0u);
        EXPECT_EQ(kiosk.m_bFloppy, 0);
        EXPECT_EQ(engine->Count(kCfDoHotspotAction), 0u);
    }
    // The loop value is also the expected number of hotspot actions: the disk is taken either way,
    // but the info opens by itself only with the club's power.
    for (uint32_t powered : {0u, 1u}) {
        SCOPED_TRACE(powered);
        g_World.m_dwPowerFlags = kPowerWorld | (powered ? kPowerAeb : 0);
        // Taking a disk clears its m_bExists, so each pass needs a new one.
        RecordingObject disk("flop1");
        kiosk.m_bFloppy = 0;
        engine->calls.clear();
        kiosk.OnApply(&disk, "YFLOP1");
        EXPECT_EQ(disk.m_bExists, 0);
        EXPECT_EQ(kiosk.m_bFloppy, 1);
        EXPECT_EQ(engine->Count(kCfDoHotspotAction), powered);
    }
}

TEST_F(ClubInfoTest, TheInfoPageHoldsItsPaletteUntilTheKioskOrTheClosedPageGivesItBack)
{
    CClubEdenInfo kiosk("fce9info", 0, kPowerAeb);
    // The info page takes the window and the palette lock together. Both ways out, the kiosk's
    // page and ClosePage, must free the lock.
    kiosk.DisplayPage("uCe9Info");
    EXPECT_EQ(kiosk.m_bOwnsWindow, 1);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, kClubInfoPaletteOwner);
    EXPECT_EQ(engine->Count(kCfShowGameObjects), 1u);
    kiosk.DisplayPage("fce9info");
    EXPECT_EQ(kiosk.m_bOwnsWindow, 0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);

    kiosk.DisplayPage("uCe9Info");
    // Cleared first, so that the 1 checked below has to come from closing the page.
    g_bDaylightRefreshPending = 0;
    kiosk.ClosePage();
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);
}

TEST_F(ClubInfoTest, ItsRecordKeepsTheFloppy)
{
    CClubEdenInfo kiosk("fce9info", 0, kPowerAeb);
    kiosk.m_bFloppy = 1;
    const std::vector<uint8_t> record = SaveOf(kiosk);
    ASSERT_EQ(record.size(), kFeatureBaseRecordSize + 4);
    EXPECT_EQ(RecordValueAt<int32_t>(record, 40), 1);

    CClubEdenInfo fresh("fce9info", 0, kPowerAeb);
    std::vector<uint8_t> slot = Slot(record);
    // 7 replaces the stored 1. The load accepts it but keeps 1, so saving again gives back the
    // original record.
    slot[40] = 7;
    EXPECT_EQ(LoadInto(fresh, slot), 1u);
    EXPECT_EQ(fresh.m_bFloppy, 1);
    EXPECT_EQ(SaveOf(fresh), record);
    // Set to 0 so that a load which stored the floppy before finding the record one byte short
    // would show.
    fresh.m_bFloppy = 0;
    EXPECT_EQ(LoadInto(fresh, std::vector<uint8_t>(record.begin(), record.end() - 1)), 0u);
    EXPECT_EQ(fresh.m_bFloppy, 0);
}

}  // namespace
