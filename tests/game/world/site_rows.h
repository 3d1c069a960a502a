// Rows of the world's site, palette, ambient-sound and path tables, built into the world as the
// world build does, for the tests of sites and journeys; their palette files are written into
// a data directory on a mapped drive.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/random.h"
#include "platform/files/paths.h"
#include "platform/gfx/palette.h"
#include "tests/support/fake_engine_window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

// The palette every palette file of the rows holds: entry 100 tells the files apart (its red is
// the file's number in the order the rows name them), the rest a green scene.
plat::Palette RowPalette(uint8_t mark);
// The mark of a palette file by its name ("palettes\rforest\rf_night.pal"), 0 for an unknown one.
uint8_t MarkOf(const std::string& file);

struct SiteRows {
    CBiomeCel* celR4;
    CBiomeCel* celBasements;
    CSite* r4;
    CSite* r10;
    CSite* o1;
    CSite* br;
    CBoxSite* angel;
    CPath* r4r2;   // row 13: a flood path, closed
    CPath* r4r10;  // row 15
    CPath* r10r4;  // row 33
};

// Maps drive T to the directory with every palette file of the rows below DATA, points the
// engine effects at T:\DATA and builds the cels, sites and paths into the world. The ambient
// records and sets start unloaded.
SiteRows BuildSiteRows(FakeEngineWindow& engine, const vivtest::TempDir& dir);

// Lends the player's body to the world, as the body does when the library loads.
void LendSelfToWorld();

extern AmbientSound g_amb1, g_amb2, g_amb3;
extern AmbientSoundSet g_set4[8];
extern const PaletteSet g_pal1[2];
extern const PaletteSet g_pal4[2];
extern const PaletteSet g_pal23[2];

// A name field of a block, as a string.
inline std::string Field(const char (&field)[kCfNameSize])
{
    return std::string(field, strnlen(field, kCfNameSize));
}

// The rows built on the manual clock, the player lent to the world.
class SiteRowsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine, 100);
        LendSelfToWorld();
        rows = BuildSiteRows(*engine, dir);
        // A cloudless sky: the day palette is the day file's own.
        g_World.m_dBlueSky = 1.0;
        // The rainforest's fuse box passes its basement lights.
        g_World.m_apFuseBox[kFuseBoxRainforest] = &fuseBox;
        plat::Srand(1);
        engine->calls.clear();
    }
    void TearDown() override
    {
        plat::UnmapAllDrives();
        GameTest::TearDown();
    }
    // The clock at a time of day, as the clock's own step leaves it.
    static void ClockAt(uint32_t timeOfDay)
    {
        g_Timeline.m_dwTime = timeOfDay;
        g_Timeline.FormatClock();
    }
    void Stand(CSite* site)
    {
        g_Self.m_pSite = site;
        g_Self.m_pCel = site->m_pCel;
    }
    void Enter(CSite* site, const char* page)
    {
        Stand(site);
        site->DisplayState(page);
        site->OnEnter(page);
    }
    // The images made visible (or hidden) through code 11, in order.
    std::vector<std::string> Images(uint32_t visible) const
    {
        std::vector<std::string> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetImageVisibility && uint32_t{c.block.flag1} == visible)
                out.push_back(Field(c.block.image));
        return out;
    }
    std::vector<std::pair<uint32_t, int32_t>> Volumes() const
    {
        std::vector<std::pair<uint32_t, int32_t>> out;
        for (const auto& c : engine->calls)
            if (c.code == kCfSetWaveSoundProperty) {
                EXPECT_STREQ(c.block.property, "VOLUME");
                out.emplace_back(uint32_t{c.block.handle}, int32_t{c.block.signedValue});
            }
        return out;
    }
    const FakeEngineWindow::Call* Last(uint32_t code) const
    {
        for (auto it = engine->calls.rbegin(); it != engine->calls.rend(); ++it)
            if (it->code == code) return &*it;
        return nullptr;
    }
    vivtest::TempDir dir;
    RecordingFeature fuseBox{"fbrfuse", 0, kPowerRainforest | kPowerBasementLights};
    SiteRows rows{};
};
