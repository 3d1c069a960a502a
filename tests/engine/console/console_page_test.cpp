// A console page loaded straight from a page file: sizes, the fill, image ornaments and their
// areas, the special names, unknown types, failed images by build mode, raw and zlib images,
// the refresh gate and the world-alarm flag.
#include <gtest/gtest.h>

#include "engine/base/info_file.h"
#include "engine/console/console_page.h"
#include "engine/link/control_program.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

using ConsolePageTest = ConsolePageFixture;

// An image whose pixel (x, y) is (x + 3 y) % 200.
pubwriter::PageImage Pattern(uint32_t width, uint32_t height, bool compressed)
{
    // Pixels go in row by row, and each row starts three higher than the one before, so a row or
    // column slip changes what the test reads. The modulo keeps values below 200, clear of the
    // console colours at 200..206: pixel (639, 479) is 2076 % 200 = 76.
    pubwriter::PageImage image;
    image.width = width;
    image.height = height;
    image.compressed = compressed;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<uint8_t>((x + 3 * y) % 200));
    return image;
}

// A page file may leave its size at 0 x 0, which loads as 640 x 480. A main page that states
// another size is refused, while panel and embedded pages keep the size they state.
TEST_F(ConsolePageTest, SizesByMode)
{
    struct Case {
        uint32_t mode, width, height;
        bool loads;
    };
    const Case cases[] = {{kConsoleMainPage, 0, 0, true},
                          {kConsoleMainPage, 640, 480, true},
                          {kConsoleMainPage, 640, 400, false},
                          {kConsolePanelPage, 100, 50, true},
                          {kConsoleEmbeddedPage, 1200, 900, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        TCConsolePage page;
        page.SetMode(c.mode);
        pubwriter::Page p;
        p.name = "sized";
        p.width = c.width;
        p.height = c.height;
        // The log is emptied for each case, so the size message checked below can only come from
        // this load.
        ClearLog();
        EXPECT_EQ(LoadInto(page, p, surface.get()), c.loads ? 1u : 0u);
        EXPECT_EQ(page.IsShown(), c.loads);
        if (c.loads) {
            EXPECT_EQ(page.Width(), c.width == 0 ? 640u : c.width);
            EXPECT_EQ(page.Height(), c.height == 0 ? 480u : c.height);
        } else {
            EXPECT_NE(ReadLog().find("VN4: Size of main page 'sized' is not 640 x 480."),
                      std::string::npos);
            EXPECT_FALSE(page.IsLoaded());
        }
    }
}

TEST_F(ConsolePageTest, APageWithoutOrnamentsIsOnlyTheFill)
{
    TCConsolePage page;
    pubwriter::Page p;
    p.name = "empty";
    // The surface starts out full of 9, a value the load does not use here, so reading
    // kTransparent at the corners, edges and centre shows that the load itself painted the fill.
    surface->ColorFill(nullptr, 9);
    ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
    EXPECT_TRUE(page.OrnamentAreas().empty());
    for (int32_t y : {0, 240, 479})
        for (int32_t x : {0, 320, 639}) EXPECT_EQ(surface->PixelAt(x, y), kTransparent);
}

TEST_F(ConsolePageTest, HiddenOrnamentsKeepNoAreaButTheirSpecialName)
{
    TCConsolePage page;
    pubwriter::Page p;
    p.name = "mail";
    p.images.push_back(vivtest::SolidImage(10, 10, 7));
    // The name is in upper case and the ornament is hidden, yet it must still fill the ewait entry
    // with its image and its position.
    p.ornaments.push_back(Image("EWAIT", 0, 30, 40, kOrnamentInvisible));
    p.ornaments.push_back(Image("numail", 0, 50, 60));
    ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
    EXPECT_EQ(page.OrnamentAreas()[0], (plat::Rect{-1, -1, -1, -1}));
    // The area is the ornament's position plus the size of the image: 50 + 10 and 60 + 10.
    EXPECT_EQ(page.OrnamentAreas()[1], (plat::Rect{50, 60, 60, 70}));
    EXPECT_EQ(page.SpecialImages().ewait, 0);
    EXPECT_EQ(page.SpecialImages().ewaitAt, (plat::Point{30, 40}));
    // Both special entries hold an image index, not an ornament index: numail is ornament 1 but
    // draws image 0.
    EXPECT_EQ(page.SpecialImages().numail, 0);
    EXPECT_EQ(surface->PixelAt(35, 45), kTransparent);
    EXPECT_EQ(surface->PixelAt(55, 65), 7);
    // The hit test counts the right and bottom edges as inside, since (60, 70) is the far corner
    // of the area {50, 60, 60, 70}. The hidden ornament's spot gives no hit.
    EXPECT_EQ(page.IsOverImage(60, 70), 1u);
    EXPECT_EQ(page.IsOverImage(35, 45), 0u);
}

TEST_F(ConsolePageTest, AnUnknownOrnamentTypeIsLoggedOncePerPaint)
{
    TCConsolePage page;
    pubwriter::Page p = SolidPage("odd", 5);
    pubwriter::Ornament odd = Image("odd", 0, 0, 0);
    odd.type = 7;
    p.ornaments.push_back(odd);
    ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
    const std::string line =
        "VN4: Unknown ornament type 7 encountered when trying to display page 'odd'.";
    // Loading paints the page once, which gives the first line. The explicit PaintOrnaments below
    // still returns 1, so an unknown type is skipped rather than failing the paint, and it adds
    // the second line.
    EXPECT_EQ(LogCount(line), 1u);
    EXPECT_EQ(page.PaintOrnaments(), 1u);
    EXPECT_EQ(LogCount(line), 2u);
}

TEST_F(ConsolePageTest, AFailedImageStopsTheLoadOnlyInReleaseMode)
{
    pubwriter::Page p;
    p.name = "broken";
    p.images.push_back(vivtest::SolidImage(4, 4, 3));
    p.ornaments.push_back(Image("gone", 5, 0, 0));  // no image 5
    // With build mode 1 an image that cannot be painted makes the load return 0 and leaves the
    // page unloaded. With build mode 0, below, the same kind of failure is only logged and the
    // page is shown.
    g_PubInfo.buildMode = 1;
    TCConsolePage release;
    EXPECT_EQ(LoadInto(release, p, surface.get()), 0u);
    EXPECT_FALSE(release.IsLoaded());
    EXPECT_NE(ReadLog().find("VN4: Failed to paint image 5 of page 'broken'."), std::string::npos);

    pubwriter::Page edit;
    edit.name = "broken";
    // This page refers to its image by file name, and the load finds no such image, so the failure
    // comes from image 0 itself rather than from an index outside the page.
    edit.imageFiles = {"NOPE.BMP"};
    edit.ornaments.push_back(Image("gone", 0, 0, 0));
    g_PubInfo.buildMode = 0;
    TCConsolePage editPage;
    ClearLog();
    EXPECT_EQ(LoadInto(editPage, edit, surface.get()), 1u);
    EXPECT_TRUE(editPage.IsShown());
    EXPECT_NE(ReadLog().find("VN4: Failed to paint image 0 of page 'broken'."), std::string::npos);
    // g_PubInfo is global, so the mode is put back for whatever runs after this test.
    g_PubInfo.buildMode = 1;
}

// The straight zlib path (a full-surface opaque image at (0, 0)) and the buffered one (at
// (1, 0)) give the pixels a raw image gives, whether the pixels lie in the page's block or in
// the dyna-load area behind it.
TEST_F(ConsolePageTest, StraightAndBufferedZlibMatchTheRawImageInlineOrBehindTheBlock)
{
    for (int32_t x : {0, 1})
        for (bool compressed : {false, true})
            for (bool dynaLoad : {false, true}) {
                // The trace packs the three choices into one number: x = 1, compressed, not
                // dyna-loaded reads 110.
                SCOPED_TRACE(x * 100 + compressed * 10 + dynaLoad);
                pubwriter::Page p;
                p.name = "zlib";
                p.images.push_back(Pattern(640, 480, compressed));
                p.images.back().dynaLoad = dynaLoad;
                p.ornaments.push_back(Image("bg", 0, x, 0));
                TCConsolePage page;
                ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
                for (int32_t y : {0, 1, 200, 479})
                    for (int32_t px : {0, 5, 333, 639}) {
                        // At x = 1 the image is shifted right, so column 0 keeps the fill and
                        // column px shows image column px - 1. At (5, 1) that is (4 + 3) % 200 =
                        // 7.
                        const uint8_t expected =
                            px < x ? kTransparent : static_cast<uint8_t>((px - x + 3 * y) % 200);
                        ASSERT_EQ(surface->PixelAt(px, y), expected) << px << "," << y;
                    }
            }
}

// A console image whose zlib stream is damaged is refused with the console's own prefix, on
// the straight path and the buffered one.
TEST_F(ConsolePageTest, ADamagedZlibImageIsReportedAsTheConsoles)
{
    for (int32_t x : {0, 1}) {
        SCOPED_TRACE(x);
        pubwriter::Page p;
        p.name = "zlib";
        p.images.push_back(Pattern(640, 480, true));
        p.images.back().dynaLoad = true;  // its stream ends the file
        p.ornaments.push_back(Image("bg", 0, x, 0));
        // The file is built by hand instead of through LoadInto, because its bytes have to be
        // changed between building and loading.
        std::vector<uint8_t> bytes = pubwriter::BuildPageFile({p});
        // A zlib stream ends with its Adler-32 checksum, so the pixel data ahead of it is intact
        // and the damage only shows once the whole image has been inflated. A reader that stops
        // when it has enough pixels would miss it.
        for (size_t i = bytes.size() - 4; i < bytes.size(); ++i) bytes[i] ^= 0xFF;  // checksum
        WriteConsolePages(bytes);
        FILE* file = std::fopen(HostPath("D", "VIVDATA/VIVARN4.DAT").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // The loop runs twice with the same table, so the entries of the earlier file are dropped
        // before the new one is read.
        table.Free();
        ASSERT_TRUE(table.ReadFrom(file, "VIVARN4.DAT"));
        uint32_t offset = 0, length = 0;
        ASSERT_TRUE(table.GetLocation(1, &offset, &length));
        ClearLog();
        TCConsolePage page;
        page.SetContext(&context);
        EXPECT_EQ(page.Load(table.File(), offset, length, surface.get(), 1), 0u);
        EXPECT_NE(ReadLog().find("VN4: Failed to decompress a ZLib compressed page image."),
                  std::string::npos)
            << ReadLog();
    }
}

TEST_F(ConsolePageTest, TheRefreshRunsAtMostOnceASecond)
{
    // The clock is set before the load, so that the first refresh is timed from 5000.
    plat::SetManualTick(5000);
    TCConsolePage page;
    ASSERT_EQ(LoadInto(page, SolidPage("main", 5), surface.get()), 1u);
    // Counts the parameter reads (slot 27) of WORLD_ALARMS that the probe has recorded so far.
    auto reads = [&] {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == 27 && e.number == WORLD_ALARMS;
        return n;
    };
    // The load may read the flag too, so later reads are counted from here.
    const size_t atLoad = reads();
    // 999 ms after the load is still too early; at 6000 the full second has passed and the refresh
    // runs.
    plat::SetManualTick(5999);
    page.OnTimer();
    EXPECT_EQ(page.m_dwTickCounter, 0u);
    plat::SetManualTick(6000);
    page.OnTimer();
    EXPECT_EQ(page.m_dwTickCounter, 1u);
    // 1500 ms after the load but only 500 after the last refresh: the gate counts from the last
    // run, so nothing happens.
    plat::SetManualTick(6500);
    page.OnTimer();
    EXPECT_EQ(page.m_dwTickCounter, 1u);
    EXPECT_EQ(reads(), atLoad + 1);
}

TEST_F(ConsolePageTest, TheWorldAlarmFlagIsTheSensorBit)
{
    // Only the lowest bit counts: 9 is binary 1001 and sets the flag, while 2 and 8 are non-zero
    // but leave it 0.
    const std::pair<int32_t, uint32_t> cases[] = {{0, 0}, {1, 1}, {2, 0}, {8, 0}, {9, 1}};
    for (const auto& [value, flag] : cases) {
        SCOPED_TRACE(value);
        probe->SetFeature("", WORLD_ALARMS, ProbeFeatureValue{1, value, 0.0});
        // Neither outcome is 7, so a load that did not write the flag would fail the check.
        g_dwConsoleWorldAlarm = 7;
        TCConsolePage page;
        ASSERT_EQ(LoadInto(page, SolidPage("main", 5), surface.get()), 1u);
        EXPECT_EQ(g_dwConsoleWorldAlarm, flag);
    }
    // A failed read is reported and leaves the flag cleared; the page still loads.
    probe->SetFeature("", WORLD_ALARMS, ProbeFeatureValue{0, 1, 0.0});
    // The flag starts at 1 and the failing entry also carries 1, so the 0 expected below can only
    // come from the load clearing it.
    g_dwConsoleWorldAlarm = 1;
    ClearLog();
    TCConsolePage page;
    ASSERT_EQ(LoadInto(page, SolidPage("main", 5), surface.get()), 1u);
    EXPECT_EQ(g_dwConsoleWorldAlarm, 0u);
    EXPECT_NE(ReadLog().find("VN4: Failed to get the value of parameter WORLD_ALARMS"),
              std::string::npos);
}

}  // namespace

namespace {

// The probe library answers the console's slots from its tables and records every call, as
// the console's later readouts and editors need.
TEST_F(ConsolePageTest, TheProbeAnswersTheConsoleSlotsFromTables)
{
    // Query 7 has an answer in the table. Query 11, asked below, has none and returns 0.
    probe->consoleAnswers[7] = ProbeConsoleAnswer{1, "08:30"};
    probe->SetFeature("heater1", 3, ProbeFeatureValue{1, 0, 21.5});
    char text[100] = "x";
    EXPECT_EQ(g_ControlProgram.OnConsoleQuery(7, text), 1u);
    EXPECT_STREQ(text, "08:30");
    EXPECT_EQ(g_ControlProgram.OnConsoleQuery(11, text), 0u);
    // The write replaces the 21.5 set above, so the read that follows gets 25.0 back.
    EXPECT_EQ(g_ControlProgram.SetFeatureParameter("heater1", 3, 0, 25.0), 1u);
    int32_t i = 0;
    double d = 0.0;
    EXPECT_EQ(g_ControlProgram.GetFeatureParameter("heater1", 3, &i, &d), 1u);
    EXPECT_EQ(d, 25.0);
    EXPECT_EQ(g_ControlProgram.GetFeatureParameter("pump", 3, &i, &d), 0u);
    // One event for each call into the control program: two queries (slot 19), one write (26) and
    // two reads (27). Calls that return 0 are recorded as well, and filling the probe's tables
    // adds no event.
    ASSERT_EQ(probe->events.size(), 5u);
    EXPECT_EQ(probe->events[0].slot, 19u);
    EXPECT_EQ(probe->events[1].number, 11u);
    EXPECT_EQ(probe->events[2].slot, 26u);
    EXPECT_EQ(probe->events[2].text, "heater1");
    EXPECT_EQ(probe->events[2].realValue, 25.0);
    EXPECT_EQ(probe->events[4].slot, 27u);
    EXPECT_EQ(probe->events[4].text, "pump");
}

}  // namespace
