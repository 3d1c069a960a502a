// The body status panel and the site information panel, drawn into a 640 x 368 surface that
// the fake engine lends as the sim-status window's context; texts are checked against the same
// text drawn alone on a second surface.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/core/string_table.h"
#include "game/events/event_handlers.h"
#include "game/objects/fruit.h"
#include "game/simulation/biome.h"
#include "game/simulation/plant.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/surface.h"
#include "tests/game/body/body_fixture.h"

namespace {

constexpr int32_t kWidth = 640, kHeight = 368;

// Palette entries of the panel's colours, so that each draws in its own index.
enum : uint8_t {
    // The order here must match kEntries line for line: the value of an enumerator is the palette
    // index that the entry at that place fills. A colour added to one needs its partner at the
    // same place in the other.
    kBlack,
    kEnergyNumber,
    kEnergyGauge,
    kDropLine,
    kSymptoms,
    kHistory,
    kRed,
    kPale,
    kWater,
    kWhite,
    kDarkRed,
    kBrightRed,
    kGreen,
    kHealthyGreen,
    kFruitWord,
    kGold,
    // One past the last entry of kEntries, so 16: the first index that holds the filler colour
    // SetUp gives to the rest of the palette.
    kOthers
};
// No two entries are alike, and none equals the filler colour {90, 60, 150}. Close shades such as
// {255, 24, 24} and {255, 25, 28} therefore stay apart as indexes 1 and 11, and a test can tell by
// the index alone which colour was meant.
const plat::PaletteEntry kEntries[] = {
    {0, 0, 0, 0},      {255, 24, 24, 0},   {255, 99, 49, 0},   {107, 0, 0, 0},
    {200, 20, 20, 0},  {0, 99, 99, 0},     {255, 0, 0, 0},     {161, 204, 207, 0},
    {49, 206, 255, 0}, {255, 255, 255, 0}, {174, 0, 0, 0},     {255, 25, 28, 0},
    {0, 255, 0, 0},    {3, 119, 3, 0},     {115, 133, 144, 0}, {247, 209, 89, 0},
};

// An 8-bit drawing surface with a device context on it. PanelTest lends one to the panel as its
// window, and Shows makes a second one for each text it checks.
class PanelSurface {
public:
    PanelSurface()
        : surface(plat::Surface::Create(kWidth, kHeight)), dc(plat::CreateSurfaceDC(surface.get()))
    {
    }
    // The context goes first: the destructor's body runs before the members are destroyed, so the
    // surface still exists while its context is deleted.
    ~PanelSurface() { plat::DeleteDC(dc); }
    uint8_t Pixel(int32_t x, int32_t y) const
    {
        plat::SurfaceLock lock;
        surface->Lock(&lock);
        surface->Unlock();
        // Rows lie pitch bytes apart, which may be more than the width, so the row is stepped by
        // the pitch. The byte read is a palette index, not a colour value.
        return lock.pixels[y * lock.pitch + x];
    }

    // Must stay declared above dc: members are initialised in this order, and the context is
    // created from surface.get().
    std::unique_ptr<plat::Surface> surface;
    plat::DcHandle dc = 0;
};

// Runs the real drawing code against a surface the test can read. The palette in force is replaced
// so that pixels can be compared by index, and the fake engine hands out the surface's context
// when the panel asks for its window's.
class PanelTest : public BodyTest {
protected:
    void SetUp() override
    {
        BodyTest::SetUp();
        // The palette in force is shared by the whole process, so it is kept here and put back in
        // TearDown. Otherwise later tests would run with this one's colours.
        savedPalette = plat::PaletteInForce();
        plat::Palette palette{};
        // Fill the whole palette first and then copy the sixteen known entries over its start.
        // Indexes from kOthers up keep the filler, so a colour outside the table cannot pass for
        // one in it.
        palette.fill(plat::PaletteEntry{90, 60, 150, 0});
        std::memcpy(palette.data(), kEntries, sizeof kEntries);
        plat::SetPaletteInForce(palette);
        panel = std::make_unique<PanelSurface>();
        // Answers the request for the window's context. A set flag1 asks for the context, and the
        // handle is then written into the caller's block; a clear flag1 leaves the block alone.
        // Both lend and panel are read at the time of the call, so a test can change lend between
        // two opens.
        engine->respond = [this](uint32_t code, ControlFunctionBlock* b) {
            if (code == kCfGetReleaseSimStatusDC && b && b->flag1 && lend) b->handle = panel->dc;
        };
        g_Self.m_nTextWindow = 3;
        g_Self.m_dwFlags &= ~kSelfHelpOn;
    }
    void TearDown() override
    {
        panel.reset();
        plat::SetPaletteInForce(savedPalette);
        BodyTest::TearDown();
    }

    // The pixels of one colour inside a rectangle (right and bottom excluded).
    int CountOf(uint8_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        int n = 0;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) n += panel->Pixel(x, y) == colour;
        return n;
    }
    // Whether the text, drawn alone at the place with the alignment (0 left, 1 right, 2 centre),
    // covers exactly the pixels of its colour that the panel shows around it.
    bool Shows(const char* text, int32_t x, int32_t y, int align, uint8_t colour) const
    {
        // Works by drawing the same text on a black surface of its own and comparing pixel by
        // pixel. What counts is whether a pixel has the given colour, so drawings in other colours
        // around the letters do not matter. Pixels outside the text's box are not looked at; tests
        // that need the surroundings empty add a CountOf.
        PanelSurface alone;
        plat::SetBkMode(alone.dc, plat::kTransparent);
        plat::SetTextColor(alone.dc, plat::PaletteIndex(colour));
        plat::TextExtent extent{};
        plat::GetTextExtentPoint(alone.dc, text, &extent);
        // The place is the text's right edge for 1 and its middle for 2. A text 20 pixels wide at
        // x 168 with alignment 1 is drawn from 148, and with alignment 2 from 158.
        const int32_t left = align == 1 ? x - extent.cx : align == 2 ? x - extent.cx / 2 : x;
        plat::TextOut(alone.dc, left, y, text);
        bool any = false;
        // The box is cut to the surface, as a long right-aligned number can start left of column 0
        // and a low line can end below the last row. Pixel does no range check of its own.
        for (int32_t py = y; py < std::min(kHeight, y + extent.cy); ++py) {
            for (int32_t px = std::max(0, left); px < std::min(kWidth, left + extent.cx); ++px) {
                const bool want = alone.Pixel(px, py) == colour;
                if (want != (panel->Pixel(px, py) == colour)) return false;
                any = any || want;
            }
        }
        // At least one pixel must have been drawn. Without this a blank text, or one lying wholly
        // off the surface, would match an empty panel and count as shown.
        return any;
    }

    std::unique_ptr<PanelSurface> panel;
    plat::Palette savedPalette{};
    // Set to false, the engine answers the request but leaves the handle in the block as it was,
    // which is how a test makes the panel open without a context.
    bool lend = true;
};

TEST_F(PanelTest, EnergyShowsOneBelowOneAndItsGaugeEndsAtTwicePerPoint)
{
    // An energy between 0 and 1 reads "1", so "0" is kept for none at all. 3e12 is past the range
    // of a 32-bit integer and reads as the largest one, 2147483647.
    const struct {
        double energy;
        const char* number;
    } cases[] = {{0.5, "1"}, {0, "0"}, {3e12, "2147483647"}};
    for (const auto& c : cases) {
        g_Self.m_dEnergy = c.energy;
        g_Self.DrawStatusPanel(1);
        EXPECT_TRUE(Shows(c.number, 31, 71, 1, kEnergyNumber)) << c.energy;
        g_Self.DrawStatusPanel(0);
        // The surface belongs to the fixture and lives through all the cases. Blackening it keeps
        // one case's digits out of the next, and leaves it black for the gauge checks below.
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
    }
    g_Self.m_dEnergy = 50;
    g_Self.DrawStatusPanel(1);
    // The gauge's line and its end dot, then the drop line down from the end.
    EXPECT_EQ(panel->Pixel(100, 81), kEnergyGauge);
    // At two pixels a point, energy 50 makes a gauge of 100 pixels. The drop line at 137 marks its
    // end, the end dot still covers 139, and 142 is black again.
    EXPECT_EQ(panel->Pixel(139, 81), kEnergyGauge);
    EXPECT_EQ(panel->Pixel(142, 81), kBlack);
    EXPECT_EQ(panel->Pixel(137, 95), kDropLine);
    // The open panel holds the palette lock as owner 9 and gives it back on closing. Closing must
    // therefore follow each successful open, or no other owner could take the palette.
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 9);
    EXPECT_EQ(g_Self.m_bPanelShown, 1u);
    g_Self.DrawStatusPanel(0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    // By the time the panel has been opened and closed, the energy it showed has been kept as the
    // last one seen.
    EXPECT_EQ(g_Self.m_dEnergySeen, 50);
}

TEST_F(PanelTest, SymptomsTakeALineEachFromTheTopAndBit31TakesNone)
{
    // Bit 31 adds no line beside the spider bite, and a cured symptom keeps its line with
    // "(cured)" after it. 0x3F sets six bits but fills four lines.
    const struct {
        uint32_t symptoms, cured;
        int lines;
        const char* first;
    } cases[] = {{0x2004, 0, 2, "spider bite"},
                 {0x80000004, 0, 1, "spider bite"},
                 {0x4, 0x4, 1, "spider bite (cured)"},
                 {0x3F, 0, 4, nullptr}};
    for (const auto& c : cases) {
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        g_Self.m_dwSymptoms = c.symptoms;
        g_Self.m_dwSymptomsCured = c.cured;
        g_Self.DrawStatusPanel(1);
        g_Self.DrawStatusPanel(0);
        int lines = 0;
        // Looks at five lines of 16 pixels from y 133, one more than the largest count expected,
        // so a fifth symptom line would be noticed. Each line adds 1 however many pixels it has.
        for (int32_t top = 133; top < 133 + 5 * 16; top += 16)
            lines += CountOf(kSymptoms, 407, top, kWidth, top + 16) > 0;
        EXPECT_EQ(lines, c.lines) << std::hex << c.symptoms;
        if (c.first) {
            EXPECT_TRUE(Shows(c.first, 407, 133, 0, kSymptoms)) << c.first;
        }
    }
}

// The last sleep's rows: "none yet" before the first sleep and nothing else there; after it
// each figure with its words after it, "woken by" before what woke the player, and the energy
// gained only while this game knows it (a loaded game does not).
TEST_F(PanelTest, TheLastSleepReadsNoneYetUntilThePlayerHasSlept)
{
    g_Self.DrawStatusPanel(1);
    g_Self.DrawStatusPanel(0);
    EXPECT_TRUE(Shows("none yet", 8, 164, 0, kHistory));
    // The small rectangle lies inside the large one, so the difference is the number of
    // history-coloured pixels outside the place of "none yet". Zero means no other row was drawn.
    EXPECT_EQ(CountOf(kHistory, 0, 150, 280, 250) - CountOf(kHistory, 0, 160, 100, 182), 0)
        << "more than \"none yet\" under the last sleep";

    // The rows follow from these times. Awake since 48000 is 2000 seconds, less than an hour, so
    // "<1". Asleep from 30000 to 48000 is 18000 seconds, or 5 hours. A gain of 12.7 loses its
    // fraction and reads "+12".
    g_Timeline.m_dwTime = 50000;
    g_Self.m_dwLastFellAsleep = 30000;
    g_Self.m_dwLastWokeUp = 48000;
    g_Self.m_wWakeReason = 4;
    g_Self.m_dEnergyGainedAsleep = 12.7;
    g_Self.m_bEnergyGainKnown = 1;
    struct Row {
        const char* text;
        int32_t x, y;
        int align;
    };
    const Row rows[] = {
        {"<1", 168, 164, 1},           {"hours awake", 174, 164, 0},   {"5", 168, 185, 1},
        {"hours asleep", 174, 185, 0}, {"woken by", 168, 208, 1},      {"cold", 174, 208, 0},
        {"+12", 226, 227, 1},          {"energy gained", 232, 227, 0},
    };
    plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                   plat::GetStockObject(plat::kBlackBrush));
    g_Self.DrawStatusPanel(1);
    g_Self.DrawStatusPanel(0);
    for (const Row& r : rows) EXPECT_TRUE(Shows(r.text, r.x, r.y, r.align, kHistory)) << r.text;
    EXPECT_EQ(CountOf(kHistory, 0, 160, 100, 182), 0) << "\"none yet\" beside a sleep";

    // A reason from a saved game outside 1..7 shows no row; a gain this game did not see shows
    // none either.
    plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                   plat::GetStockObject(plat::kBlackBrush));
    g_Self.m_wWakeReason = 8;
    g_Self.m_bEnergyGainKnown = 0;
    g_Self.DrawStatusPanel(1);
    // These rows of pixels cover both the "woken by" line at 208 and the energy line at 227, so
    // one count checks that both are missing.
    EXPECT_EQ(CountOf(kHistory, 0, 204, 300, 245), 0);
}

TEST_F(PanelTest, TheLastWalksMinutesCountFromItsEndWhenThatIsKnown)
{
    // No walk yet: its rows read "none yet" alone.
    g_Self.DrawStatusPanel(1);
    g_Self.DrawStatusPanel(0);
    EXPECT_TRUE(Shows("none yet", 8, 278, 0, kHistory));
    EXPECT_EQ(CountOf(kHistory, 0, 270, 300, 360) - CountOf(kHistory, 0, 274, 100, 296), 0);

    // The figures are cut to whole numbers: a walk of 130 seconds reads as 2 minutes, and 3.2
    // energy spent reads "-3".
    CopyName("L_R4R10", g_Self.m_szLastPath);
    g_Self.m_dLastPathLength = 14;
    g_Self.m_dwLastWalkTime = 130;
    g_Self.m_dLastWalkEnergy = 3.2;
    g_Timeline.m_dwTime = 40000;
    struct Case {
        uint32_t ended;
        const char* minutes;  // null: none shows
    };
    // With the clock at 40000, an end at 37000 is 3000 seconds ago, or 50 minutes, and an end at
    // this very second reads "<1". The last two ends give no usable age, so the line is left out
    // instead of showing a wrong or negative figure.
    const Case cases[] = {
        {37000, "50"},
        {40000, "<1"},
        {0, nullptr},      // a game saved before the end was kept
        {40060, nullptr},  // an end after now
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ended);
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        g_Self.m_dwTimeLastJourney = c.ended;
        g_Self.DrawStatusPanel(1);
        if (c.minutes) {
            EXPECT_TRUE(Shows(c.minutes, 168, 278, 1, kHistory));
            EXPECT_TRUE(Shows("minutes ago", 174, 278, 0, kHistory));
        } else {
            // Stops at 296, above the distance line at 299, so that just the "minutes ago" line
            // has to be empty.
            EXPECT_EQ(CountOf(kHistory, 0, 270, 300, 296), 0);
        }
        // The rest of the walk shows whatever its end.
        EXPECT_TRUE(Shows("14", 168, 299, 1, kHistory));
        EXPECT_TRUE(Shows("distance", 174, 299, 0, kHistory));
        EXPECT_TRUE(Shows("2", 168, 320, 1, kHistory));
        EXPECT_TRUE(Shows("minutes walking", 174, 320, 0, kHistory));
        EXPECT_TRUE(Shows("-3", 226, 341, 1, kHistory));
        EXPECT_TRUE(Shows("energy", 232, 341, 0, kHistory));
        g_Self.DrawStatusPanel(0);
    }
}

TEST_F(PanelTest, AnOpenWithoutAContextLeavesNoLockAndNoPanel)
{
    // The palette lock, the shown flag and the seen flag must all end up as if the panel had never
    // been asked for. The second open, with lend true again, shows that a real draw does set the
    // seen flag.
    lend = false;
    g_Self.DrawStatusPanel(1);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    EXPECT_EQ(g_Self.m_bStatusPanelSeen, 0u) << "a panel never drawn counts as seen";
    EXPECT_EQ(engine->Count(kCfRepaintMainPage), 0u);
    // Another owner can take the palette afterwards.
    EXPECT_EQ(g_EngineFX.LockPalette(5), 1u);
    g_EngineFX.UnlockPalette(5);
    lend = true;
    g_Self.DrawStatusPanel(1);
    EXPECT_EQ(g_Self.m_bStatusPanelSeen, 1u);
    g_Self.DrawStatusPanel(0);
}

TEST_F(PanelTest, TheStatusPanelStaysShutWhereItMayNotOpen)
{
    g_Self.m_bConscious = 0;
    // Two refusals, one for an unconscious player and one for the page U1. The player is made
    // conscious again before the second, so that the page alone must refuse it. No request to show
    // the window may reach the engine in either.
    g_Self.DrawStatusPanel(1);
    g_Self.m_bConscious = 1;
    std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "U1");
    g_Self.DrawStatusPanel(1);
    EXPECT_EQ(engine->Count(kCfShowSimStatusWindow), 0u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
}

// The game changes the page while TAB is still held (a lift, the creature's jump): the panel
// goes with the page, window and palette lock too, and the key's release finds nothing to do.
TEST_F(PanelTest, APageChangeUnderTheOpenPanelHidesItAndFreesThePalette)
{
    g_bGameRunning = 1;
    g_Self.DrawStatusPanel(1);
    ASSERT_EQ(g_Self.m_bPanelShown, 1u);
    ASSERT_EQ(g_EngineFX.m_wPaletteLockOwner, 9);
    // Forget the call that showed the window on opening, so that the one call expected below can
    // only be the hiding one, with flag1 at 0.
    engine->calls.clear();
    OnLeavePage(nullptr);
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    ASSERT_EQ(engine->Count(kCfShowSimStatusWindow), 1u);
    for (const auto& call : engine->calls) {
        if (call.code == kCfShowSimStatusWindow) {
            EXPECT_EQ(uint32_t{call.block.flag1}, 0u);
        }
    }
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0);
    EXPECT_EQ(g_EngineFX.LockPalette(5), 1u);
}

// Adds what the site panel reads: a rainforest site R1 on the fixture's cel, with the player
// standing on it. Tests change the cel, the site or a plant and then look at the drawn words.
class InfoPanelTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        site = new RecordingSite("R1", &g_RainforestBiome);
        // The cel is joined to the site here because the panel's site words and gauges follow what
        // the tests set on this cel.
        site->m_pCel = cel;
        g_World.AddSite(site);
        g_Self.m_pSite = site;
        g_Self.m_pBiome = &g_RainforestBiome;
    }
    // A bush of the site with one berry, hanging.
    CPlant* AddBushWithBerry(RecordingFruit** berry = nullptr)
    {
        auto* plant = new CPlant("Abush", "tst", 215, 0, site, 1.0, 25, 0, 40, 0.1, 0.9, 1.0, 0);
        site->AddPlant(plant);
        auto* fruit = new RecordingFruit("berry");
        // This link is what leads from a fruit under the pointer to the plant that bears it; the
        // tests that point at the berry depend on it.
        fruit->m_pPlant = plant;
        g_World.AddFruitObject(fruit);
        if (berry) *berry = fruit;
        return plant;
    }
    RecordingSite* site = nullptr;
};

// The house and the goggles are tried one after the other, with the other condition cleared each
// time, so each must refuse by itself. The open and close that follow make one window call each,
// hence 2.
TEST_F(InfoPanelTest, NotInTheHouseNorWithGoggles)
{
    g_Self.m_pBiome = &g_HouseBiome;
    g_Self.DrawInfoPanel(1);
    g_Self.m_pBiome = &g_RainforestBiome;
    RecordingObject goggles("goggles");
    g_Self.m_pGoggles = &goggles;
    g_Self.DrawInfoPanel(1);
    // The goggles are an object on this test's stack, so the global must not keep pointing at them
    // once the test is over.
    g_Self.m_pGoggles = nullptr;
    EXPECT_EQ(engine->Count(kCfShowSimStatusWindow), 0u);
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    g_Self.DrawInfoPanel(1);
    EXPECT_EQ(g_Self.m_bPanelShown, 1u);
    g_Self.DrawInfoPanel(0);
    EXPECT_EQ(g_Self.m_bPanelShown, 0u);
    EXPECT_EQ(engine->Count(kCfShowSimStatusWindow), 2u);
}

TEST_F(InfoPanelTest, ADeadPlantShowsDeadAndEmptyWaterGauges)
{
    auto* plant = new CPlant("P1", "tst", 215, 0, site, 1.0, 25, 0, 40, 0.1, 0.9, 1.0, 0);
    site->AddPlant(plant);
    plant->m_dwHealthState = kPlantDead;
    plant->m_dHealth = plant->m_dPreviousHealth = 0;
    // Uptake and transpiration are set well above zero, so an empty gauge can only come from the
    // plant being dead and not from a lack of flow.
    plant->m_dWaterUptake = plant->m_dTranspirationRate = 1.0;
    g_Self.m_pPlant = plant;
    g_Self.DrawInfoPanel(1);
    EXPECT_TRUE(Shows("dead", 50, 49, 0, kRed));
    // Only the dots at the gauges' starts (50 and 187).
    EXPECT_EQ(CountOf(kWater, 55, 300, 182, 312) + CountOf(kWater, 192, 300, 300, 312), 0);
    g_Self.DrawInfoPanel(0);

    // The same plant alive has both gauges.
    plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                   plat::GetStockObject(plat::kBlackBrush));
    // Health stays at 0 here and just the state changes. The gauges coming back shows that the
    // state decides whether they are drawn.
    plant->m_dwHealthState = kPlantHealthy;
    g_Self.DrawInfoPanel(1);
    EXPECT_GT(CountOf(kWater, 55, 300, 160, 312), 0);
    EXPECT_GT(CountOf(kWater, 192, 300, 300, 312), 0);
}

TEST_F(InfoPanelTest, ThePlantIsTheCurrentOneOrTheOnePointedAt)
{
    CPlant* plant = AddBushWithBerry();
    // A hotspot can name the plant itself, in any case of letters ("ABUSH" for "Abush"), or its
    // fruit after a leading O or R; X does not count. Site flag 0x1000 shows the plant even with
    // nothing pointed at, and plant flag 0x8 hides it even when it is the current one.
    const struct {
        CPlant* current;
        const char* hotspot;
        uint32_t siteFlags, plantFlags;
        bool shown;
    } cases[] = {
        {plant, "", 0, 0, true},          {nullptr, "ABUSH", 0, 0, true},
        {nullptr, "OBERRY", 0, 0, true},  {nullptr, "RBERRY", 0, 0, true},
        {nullptr, "XBERRY", 0, 0, false}, {nullptr, "OBERRY", 0x1000, 0, true},
        {nullptr, "", 0x1000, 0, true},   {plant, "", 0, 0x8, false},
    };
    for (const auto& c : cases) {
        engine->calls.clear();
        g_Self.m_pPlant = c.current;
        std::snprintf(g_Self.m_szHotspot, sizeof g_Self.m_szHotspot, "%s", c.hotspot);
        site->m_dwFlags = c.siteFlags;
        plant->m_dwFlags = c.plantFlags;
        g_Self.DrawInfoPanel(1);
        g_Self.DrawInfoPanel(0);
        // The plant side is recognised by its background image, plant_bk, among the calls made
        // since the clear above, so no pixels need to be read.
        bool shown = false;
        for (const auto& call : engine->calls)
            shown = shown || (call.code == kCfDisplaySimStatusImage &&
                              std::string(call.block.image) == "plant_bk");
        EXPECT_EQ(shown, c.shown) << c.hotspot << " " << c.siteFlags;
    }
}

TEST_F(InfoPanelTest, AirWordsChangeAboveTheirThresholds)
{
    // A threshold belongs to the word below it: exactly 25 is still "warm" and 25.1 is already
    // "hot ". The space after "hot" is part of the text and widens the box that Shows compares.
    const struct {
        double air;
        const char* word;
    } cases[] = {{25, "warm"}, {25.1, "hot "}, {32.5, "very hot"}, {7, "very cold"}};
    for (const auto& c : cases) {
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        cel->m_dAirTemp = c.air;
        g_Self.DrawInfoPanel(1);
        g_Self.DrawInfoPanel(0);
        EXPECT_TRUE(Shows(c.word, 518, 226, 0, kPale)) << c.air;
    }
}

// The site's words by the cel's soil water, wind, pollution and humidity, each at its
// threshold and past it, in their lines of the panel.
TEST_F(InfoPanelTest, SiteWordsFollowTheCelAtTheirThresholds)
{
    struct Row {
        const char* what;
        std::function<void(CBiomeCel&)> set;
        uint32_t word;
        int32_t y;
    };
    // Each value on a threshold takes the lower word: soil water 47.6 gives word 75 and 47.5 gives
    // 76. The cel is not reset between rows, which does no harm because each kind of value has a
    // line of its own.
    const std::vector<Row> rows = {
        {"soil 47.6", [](CBiomeCel& c) { c.m_dSoilWater = 47.6; }, 75, 244},
        {"soil 47.5", [](CBiomeCel& c) { c.m_dSoilWater = 47.5; }, 76, 244},
        {"soil 30", [](CBiomeCel& c) { c.m_dSoilWater = 30; }, 77, 244},
        {"soil 20", [](CBiomeCel& c) { c.m_dSoilWater = 20; }, 78, 244},
        {"soil 5", [](CBiomeCel& c) { c.m_dSoilWater = 5; }, 79, 244},
        {"wind", [](CBiomeCel& c) { c.m_dWindSpeed = 0.5; }, 80, 262},
        {"no wind", [](CBiomeCel& c) { c.m_dWindSpeed = 0; }, 81, 262},
        {"pollution 10", [](CBiomeCel& c) { c.m_dPollution = 10; }, 84, 280},
        {"humidity 80.5", [](CBiomeCel& c) { c.m_dHumidity = 80.5; }, 85, 298},
        {"humidity 80", [](CBiomeCel& c) { c.m_dHumidity = 80; }, 86, 298},
        {"humidity 70", [](CBiomeCel& c) { c.m_dHumidity = 70; }, 87, 298},
        {"humidity 30", [](CBiomeCel& c) { c.m_dHumidity = 30; }, 88, 298},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Words are looked up by number, so the test follows the string table's wording. A missing
        // one stops the test here, before a null text reaches the drawing calls in Shows.
        const char* word = FindGameString(r.word);
        ASSERT_NE(word, nullptr);
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        r.set(*cel);
        g_Self.DrawInfoPanel(1);
        g_Self.DrawInfoPanel(0);
        EXPECT_TRUE(Shows(word, 518, r.y, 0, kPale)) << word;
    }
}

// Every word of the plant's side and the site's health and pollution, by the state that
// chooses it, in its place and colour: a plant at health 0.8 with one fruit hanging in a clean
// cel is the state each row starts from.
TEST_F(InfoPanelTest, EachStateShowsItsWordInItsPlaceAndColour)
{
    RecordingFruit* fruit = nullptr;
    CPlant* plant = AddBushWithBerry(&fruit);
    // The world build scores the rainforest: its health is its cels' plant health.
    g_RainforestBiome.m_dwFlags |= kBiomeScored;
    struct Row {
        const char* what;
        std::function<void(CPlant&, CFruit&, CBiomeCel&)> set;
        uint32_t word;  // 0: the text below
        const char* text;
        int32_t x, y;
        int align;
        uint8_t colour;
    };
    const auto state = [](uint32_t bits) {
        return [bits](CPlant& p, CFruit&, CBiomeCel&) { p.m_dwHealthState = bits; };
    };
    // Health is 0.8 in the starting state, so a previous health of 0.7 makes the plant one that is
    // getting better. The panel then shows a green word in place of the one for its state.
    const auto rising = [](uint32_t bits) {
        return [bits](CPlant& p, CFruit&, CBiomeCel&) {
            p.m_dwHealthState = bits;
            p.m_dPreviousHealth = 0.7;
        };
    };
    // Sets all that the fruit word depends on. Low health (0.4) gives 103, or 188 for flowers,
    // even while they hang. For a plant with a need, the cel decides: 103 when the cel suits it
    // and 101 when it does not, with the fruit gone in both.
    const auto fruitState = [](uint32_t plantFlags, uint8_t fruitState, double health,
                               uint32_t celFlags) {
        return [=](CPlant& p, CFruit& f, CBiomeCel& c) {
            p.m_dwFlags = plantFlags;
            f.m_byState = fruitState;
            p.m_dHealth = p.m_dPreviousHealth = health;
            c.m_dwFlags = celFlags;
        };
    };
    const auto pollution = [](double value) {
        return [value](CPlant&, CFruit&, CBiomeCel& c) { c.m_dPollution = value; };
    };
    constexpr uint32_t kFlowering = 0x80000, kNeedsHotWet = 0x800000, kNeedsDry = 0x400000;
    constexpr uint32_t kHotWetCel = 0x10;
    // Complaints share the plant's side without overlapping: 0x1041 has the polluted bits of
    // 0x1001 and one more, and the extra word goes to y 102, one line of 18 pixels under the first
    // at 84.
    const std::vector<Row> rows = {
        {"healthy", state(0x1), 89, nullptr, 50, 49, 0, kHealthyGreen},
        {"unhappy", state(0x800), 93, nullptr, 50, 49, 0, kDarkRed},
        {"unhappy, rising", rising(0x800), 201, nullptr, 50, 49, 0, kGreen},
        {"dying", state(0x2), 91, nullptr, 50, 49, 0, kBrightRed},
        {"dying, rising", rising(0x2), 201, nullptr, 50, 49, 0, kGreen},
        {"dead", state(0x4), 92, nullptr, 50, 49, 0, kRed},
        {"dead, rising", rising(0x4), 200, nullptr, 50, 49, 0, kGreen},
        {"polluted", state(0x1001), 186, nullptr, 50, 84, 0, kDarkRed},
        {"too dry under polluted", state(0x1041), 183, nullptr, 50, 102, 0, kDarkRed},
        {"too cold", state(0x401), 182, nullptr, 50, 226, 0, kDarkRed},
        {"too hot", state(0x201), 181, nullptr, 50, 226, 0, kDarkRed},
        {"fruit hanging", fruitState(0, kFruitHanging, 0.8, 0), 102, nullptr, 50, 156, 0,
         kFruitWord},
        {"fruit picked", fruitState(0, kFruitGone, 0.8, 0), 101, nullptr, 50, 156, 0, kFruitWord},
        {"fruit hanging, health 0.4", fruitState(0, kFruitHanging, 0.4, 0), 103, nullptr, 50, 156,
         0, kFruitWord},
        {"flowers out", fruitState(kFlowering, kFruitHanging, 0.8, 0), 187, nullptr, 50, 156, 0,
         kFruitWord},
        {"flowers picked", fruitState(kFlowering, kFruitGone, 0.8, 0), 189, nullptr, 50, 156, 0,
         kFruitWord},
        {"flowers, health 0.4", fruitState(kFlowering, kFruitHanging, 0.4, 0), 188, nullptr, 50,
         156, 0, kFruitWord},
        {"needs hot and wet, cel so", fruitState(kNeedsHotWet, kFruitGone, 0.8, kHotWetCel), 103,
         nullptr, 50, 156, 0, kFruitWord},
        {"needs hot and wet, cel not", fruitState(kNeedsHotWet, kFruitGone, 0.8, 0), 101, nullptr,
         50, 156, 0, kFruitWord},
        {"needs the opposite, cel not", fruitState(kNeedsDry, kFruitGone, 0.8, 0), 103, nullptr, 50,
         156, 0, kFruitWord},
        {"needs the opposite, cel so", fruitState(kNeedsDry, kFruitGone, 0.8, kHotWetCel), 101,
         nullptr, 50, 156, 0, kFruitWord},
        {"biome name", state(0x1), 283, nullptr, 518, 49, 0, kPale},
        {"biome health", state(0x1), 0, "80%", 518, 67, 0, kPale},
        {"pollution 20.5", pollution(20.5), 82, nullptr, 518, 280, 0, kBrightRed},
        {"pollution 20", pollution(20), 83, nullptr, 518, 280, 0, kDarkRed},
        {"pollution 10.5", pollution(10.5), 83, nullptr, 518, 280, 0, kDarkRed},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const char* text = r.word != 0 ? FindGameString(r.word) : r.text;
        ASSERT_NE(text, nullptr);
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        // The whole starting state is set again before each row, since a row changes just part of
        // it and would otherwise pass its changes on to the next.
        plant->m_dwHealthState = kPlantHealthy;
        plant->m_dwFlags = 0;
        plant->m_dHealth = plant->m_dPreviousHealth = 0.8;
        fruit->m_byState = kFruitHanging;
        cel->m_dwFlags = 0;
        cel->m_dPollution = 0;
        cel->m_dPlantHealth = 0.8;
        r.set(*plant, *fruit, *cel);
        g_Self.m_pPlant = plant;
        g_Self.DrawInfoPanel(1);
        g_Self.DrawInfoPanel(0);
        EXPECT_TRUE(Shows(text, r.x, r.y, r.align, r.colour)) << text;
    }
    // A plant that shows no fruit word shows none of them.
    plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                   plat::GetStockObject(plat::kBlackBrush));
    // The last row left a healthy plant with its fruit hanging, a state that shows word 102 when
    // the plant has no flags. This flag alone must take the word away.
    plant->m_dwFlags = 0x200000;
    g_Self.DrawInfoPanel(1);
    g_Self.DrawInfoPanel(0);
    EXPECT_EQ(CountOf(kFruitWord, 0, 150, 200, 180), 0);
}

// The biome's name and its health in percent read on lines of their own: on one line the
// figure, right-aligned to the panel's edge, ran into a long name ("Rainforest100%").
TEST_F(InfoPanelTest, TheBiomesNameAndItsHealthTakeALineEach)
{
    g_Self.m_pPlant = nullptr;
    g_Self.DrawInfoPanel(1);
    g_Self.DrawInfoPanel(0);
    const char* name = FindGameString(283);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(Shows(name, 518, 49, 0, kPale));
    plat::TextExtent extent{};
    ASSERT_TRUE(plat::GetTextExtentPoint(panel->dc, name, &extent));
    // Starts one pixel past the measured end of the name and runs to the panel's right edge, the
    // place where a figure on the same line would be.
    EXPECT_EQ(CountOf(kPale, 518 + extent.cx + 1, 49, kWidth, 49 + extent.cy), 0)
        << "more than the name on its line";
    EXPECT_GT(CountOf(kPale, 518, 67, kWidth, 67 + extent.cy), 0) << "no figure under the name";
}

// The site's health gauge: the cel's plant health on a site of plants, nothing on others.
TEST_F(InfoPanelTest, ASiteOfPlantsShowsItsHealthGauge)
{
    cel->m_dPlantHealth = 0.5;
    // Any one of the three site flags is enough for the gauge; a site with none of them must show
    // no gold at all.
    for (uint32_t flags : {0x100u, 0x1000u, 0x2000000u, 0u}) {
        SCOPED_TRACE(flags);
        plat::FillRect(panel->dc, plat::Rect{0, 0, kWidth, kHeight},
                       plat::GetStockObject(plat::kBlackBrush));
        site->m_dwFlags = flags;
        g_Self.m_pPlant = nullptr;
        g_Self.DrawInfoPanel(1);
        g_Self.DrawInfoPanel(0);
        // Scans the gauge's columns from left to right and keeps the last one with gold in it. It
        // stays at -1 when there is no gauge, which is what the case without flags expects.
        int32_t end = -1;
        for (int32_t x = 518; x < kWidth; ++x)
            if (CountOf(kGold, x, 215, x + 1, 222) > 0) end = x;
        // The line ends at 518 + 113 x 0.5, its dot two pixels further on.
        if (flags != 0)
            EXPECT_NEAR(end, 518 + 56 + 2, 1);
        else
            EXPECT_EQ(end, -1);
    }
}

}  // namespace
