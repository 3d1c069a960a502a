// The console's own panel pages on pages loaded straight from a file, with the probe library
// answering: the power terminals' sums and rows, and the paged lists of the features in alarm
// and of the broken ones.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

constexpr uint8_t kPanelColour = 50;
constexpr plat::ColorRef kListText = plat::PaletteRgb(76, 74, 74);

// The first rows of the alarm list's table, in order.
const char* const kAlarmImages[] = {
    "alsumps1", "alsumps2", "alsumps3", "alsumpe1", "alsumpe2", "alsumpe3", "alsumpr1", "alsumpr2",
    "alsumpr3", "alutils1", "alutilo1", "alutile1", "alutilr1", "alconds1", "alcondo1", "alconde1",
    "alcondr1", "aluvs1",   "aluve1",   "aluve1",   "aluvr1",   "aluvh1",   "alosms1",  "alosmo1",
    "alosme1",  "alosmr1",  "alairs1",  "alairo1",  "alaire1",  "alairr1",  "alsrain1", "alsrain2",
    "alsrain3", "alsrain4", "alsrain5", "alsrain6", "alsrain7", "alsrain8", "alsrain9", "alsoc1"};
// Runs parallel to kAlarmImages: one index gives a row's image and its feature, so an entry added
// to either table must be added to the other at the same place. The image name aluve1 stands at
// both index 18 and index 19, for fbo3UV and fbd2UV, right where the first page of the list ends.
const char* const kAlarmFeatures[] = {
    "fbsdrain1", "fbsdrain2", "fbsdrain3", "fbddrain1", "fbddrain2", "fbddrain3", "fbrdrain1",
    "fbrdrain2", "fbrdrain3", "fbs3tank",  "fbo2tank",  "fbd3tank",  "fbr3tank",  "fbs4cond",
    "fbo3cond",  "fbd3cond",  "fbr3cond",  "fbs4UV",    "fbo3UV",    "fbd2UV",    "fbr3UV",
    "fbp1UV",    "fbs4revos", "fbo4revos", "fbd3revos", "fbr4revos", "fbs2lung",  "fbo1lung",
    "fbd5lung",  "fbr2lung",  "fr1probe",  "fr2probe",  "fr3probe",  "fr4probe",  "fr5probe",
    "fr6probe",  "fr7probe",  "fr8probe",  "fr9probe",  "fo2probe"};

// Each test sets feature values in the probe library, loads a panel page and reads back its rows,
// ornaments and text. One page object is loaded several times within a test, so a reload must also
// replace what the load before it left behind.
class ConsoleListTest : public ConsolePageFixture {
protected:
    void SetUp() override
    {
        ConsolePageFixture::SetUp();
        UsePanelContext(nullptr);
        // Slot 27 is the call that Reads counts. With this answer the feature reads succeed,
        // except for a feature that a test sets to fail with a leading 0.
        probe->answers[27] = 1;
    }

    void Load(const pubwriter::Page& p)
    {
        // The mode is set before the load, so that the page is loaded as a panel. The assertion
        // below returns from this helper alone, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        page.SetMode(kConsolePanelPage);
        ASSERT_EQ(LoadInto(page, p, surface.get()), 1u);
    }

    size_t Reads() const
    {
        // The events pile up over the whole test, so a test that wants the reads of one step
        // clears them just before it.
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == 27 ? 1 : 0;
        return n;
    }

    // The alarm page: every row's image and hotspot at (150, 0), both arrows.
    static pubwriter::Page AlarmPage()
    {
        pubwriter::Page p = SolidPage("alarmlev", kPanelColour, 200, 400);
        p.images.push_back(vivtest::SolidImage(10, 10, 70));
        // The images start visible at x = 150, away from the list's own column at x = 14, so a row
        // found in that column was moved there by the list. As aluve1 is in the table twice, the
        // page holds two ornaments and two hotspots of that name.
        for (const char* image : kAlarmImages) {
            p.ornaments.push_back(Image(image, 1, 150, 0));
            p.hotspots.push_back(vivtest::Hotspot(image, {150, 0, 159, 9}));
        }
        p.ornaments.push_back(Image("left", 1, 20, 300));
        p.ornaments.push_back(Image("right", 1, 60, 300));
        p.hotspots.push_back(vivtest::Hotspot("left", {20, 300, 29, 309}));
        p.hotspots.push_back(vivtest::Hotspot("right", {60, 300, 69, 309}));
        return p;
    }

    // The first `n` features of the table in alarm, the rest not.
    void InAlarm(size_t n)
    {
        // The leading 1 makes the read succeed and the 4 stands for an alarm. Calling this again
        // rewrites all forty features, so it also lifts a failure set on one of them earlier.
        for (size_t i = 0; i < std::size(kAlarmFeatures); ++i)
            probe->SetFeature(kAlarmFeatures[i], FEATURE_ALARMS, {1, i < n ? 4 : 0, 0.0});
    }

    const OrnamentRecord* Ornament(const char* name) const
    {
        // Returns the first ornament of that name, which matters for the doubled aluve1, or null
        // if the page has none.
        for (const OrnamentRecord& o : page.Ornaments())
            if (std::strncmp(o.szName, name, kPageNameSize) == 0) return &o;
        return nullptr;
    }
    bool Visible(const char* name) const
    {
        const OrnamentRecord* o = Ornament(name);
        // Bit 0 of the flags hides an ornament. A name the page lacks counts as not visible too.
        return o != nullptr && (o->flags & 1) == 0;
    }
    void Click(int32_t x, int32_t y)
    {
        ConsoleActionRecord record;
        // The move comes first and the same record is then handed to the button-up, as when a real
        // pointer arrives at a spot before it clicks.
        page.OnMouseMove(0, x, y, &record, nullptr);
        page.OnLButtonUp(0, x, y, &record);
    }
    // The point (64, 304) lies inside the right arrow's hotspot, which spans 60 to 69 across and
    // 300 to 309 down.
    void ClickRight() { Click(64, 304); }

    TCConsolePage page;
};

TEST_F(ConsoleListTest, TheAlarmListPagesByNineteen)
{
    // Must be set before the load: with the flag at 0 the list reads no feature and leaves the
    // ornaments alone.
    g_dwConsoleWorldAlarm = 1;
    InAlarm(19);
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    EXPECT_EQ(page.ListRows(), 19u);
    EXPECT_EQ(page.ListPages(), 1u);
    EXPECT_FALSE(Visible("left"));
    EXPECT_FALSE(Visible("right"));
    // Rows start at y = 88 and lie 12 apart, so index 1 lands at 100.
    EXPECT_EQ(Ornament("alsumps2")->y, 100);
    // Index 18 is in alarm and index 19 is not, yet both name aluve1; the expected state follows
    // the later row.
    EXPECT_FALSE(Visible("aluve1"));

    // Twenty: the twentieth alone on page 2, at the top.
    InAlarm(20);
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    EXPECT_EQ(page.ListPages(), 2u);
    EXPECT_FALSE(Visible("left"));
    EXPECT_TRUE(Visible("right"));
    EXPECT_FALSE(Visible("aluve1"));
    EXPECT_TRUE(ShowsText(*surface, {57, 63, 148, 81}, "page 1 of 2", kListText, kWhite));
    ClickRight();
    EXPECT_EQ(page.ListPage(), 2u);
    // The same ornament now stands for index 19, the twentieth row, and takes the first place of
    // page 2 at y = 88.
    EXPECT_TRUE(Visible("aluve1"));
    EXPECT_EQ(Ornament("aluve1")->x, 14);
    EXPECT_EQ(Ornament("aluve1")->y, 88);
    EXPECT_FALSE(Visible("alsumps1"));
    EXPECT_TRUE(Visible("left"));
    EXPECT_FALSE(Visible("right"));
    EXPECT_TRUE(ShowsText(*surface, {57, 63, 148, 81}, "page 2 of 2", kListText, kWhite));

    // Forty, on page 3, falling to five: back to the one page.
    InAlarm(40);
    // Forty rows make three pages of 19, 19 and 2, so two clicks reach the last one.
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    ClickRight();
    ClickRight();
    ASSERT_EQ(page.ListPage(), 3u);
    InAlarm(5);
    // Moves the clock on far enough for the timer to read the features again; the page is not
    // reloaded here.
    plat::SetManualTick(plat::GetTickCount() + 1000);
    page.OnTimer();
    EXPECT_EQ(page.ListPage(), 1u);
    EXPECT_EQ(page.ListPages(), 1u);
    // The name alsumpe2 is at index 4, the last of the five rows left.
    EXPECT_TRUE(Visible("alsumpe2"));
    EXPECT_FALSE(Visible("left"));
}

TEST_F(ConsoleListTest, TheAlarmListWaitsForAWorldAlarm)
{
    g_dwConsoleWorldAlarm = 0;
    InAlarm(3);
    probe->events.clear();
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    EXPECT_EQ(Reads(), 0u);
    EXPECT_TRUE(Visible("alsumps1"));  // as the page's data has it
    // The callback is set even though nothing was read, so the page is still a recognised panel
    // page.
    EXPECT_NE(page.m_PanelCallback, nullptr);
    // With one every row is read; a failed read is logged and stops the list.
    g_dwConsoleWorldAlarm = 1;
    // This is index 3 of the table, so the read fails part of the way down the list.
    probe->SetFeature("fbddrain1", FEATURE_ALARMS, {0, 0, 0.0});
    ClearLog();
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter FEATURE_ALARMS for feature "
                       "'fbddrain1'."),
              1u);
    // Also makes fbddrain1 answer again, with no alarm, so that the next load can run through the
    // whole table.
    InAlarm(3);
    probe->events.clear();
    ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
    // The list has 51 rows, 11 more than the tables above hold. Those 11 are left unset and do not
    // count as in alarm.
    EXPECT_EQ(Reads(), 51u);
}

TEST_F(ConsoleListTest, TheFlagFollowsTheSensorBitOfTheMainPagesWorldAlarms)
{
    InAlarm(3);
    struct Case {
        int32_t worldAlarms;
        size_t reads;
    };
    // Only a sensor's alarm (bit value 1) sends the list to the features.
    for (const Case& c : {Case{0, 0}, Case{1, 51}, Case{2, 0}, Case{8, 0}, Case{9, 51}}) {
        SCOPED_TRACE(c.worldAlarms);
        // Starts the flag at the opposite of what the case expects: 0 when 51 reads are due, 1
        // when none are. The case can therefore pass only if loading the main page really writes
        // the flag.
        g_dwConsoleWorldAlarm = 1 - c.reads / 51;
        probe->SetFeature("", WORLD_ALARMS, {1, c.worldAlarms, 0.0});
        TCConsolePage main;
        main.SetMode(kConsoleMainPage);
        ASSERT_EQ(LoadInto(main, SolidPage("menuscreen", kPanelColour), surface.get()), 1u);
        // Cleared after the main page has loaded, so that its own reads are not counted with the
        // list's.
        probe->events.clear();
        ASSERT_NO_FATAL_FAILURE(Load(AlarmPage()));
        EXPECT_EQ(Reads(), c.reads);
    }
}

TEST_F(ConsoleListTest, TheMalfunctionListIsReadWhenLoadedOrPagedOnly)
{
    pubwriter::Page p = SolidPage("alarmbrk", kPanelColour, 200, 400);
    p.images.push_back(vivtest::SolidImage(10, 10, 70));
    // This ornament starts hidden, unlike those of the alarm page, so finding it visible shows
    // that the list turned it on.
    p.ornaments.push_back(Image("brfils2", 1, 150, 0, 1));
    probe->SetFeature("fbs3scrub", FEATURE_MALFUNCTION, {1, 1, 0.0});
    g_dwConsoleWorldAlarm = 0;
    probe->events.clear();
    ASSERT_NO_FATAL_FAILURE(Load(p));
    // The full table of 85 features is read although the world alarm flag is 0; this list does not
    // wait for it.
    EXPECT_EQ(Reads(), 85u);
    EXPECT_EQ(page.ListRows(), 1u);
    EXPECT_TRUE(Visible("brfils2"));
    EXPECT_EQ(Ornament("brfils2")->y, 88);
    probe->events.clear();
    // The same step of the clock makes the alarm list read again, but here it must cause no read
    // at all.
    plat::SetManualTick(plat::GetTickCount() + 1000);
    page.OnTimer();
    EXPECT_EQ(Reads(), 0u);
}

class ConsoleTerminalTest : public ConsoleListTest {
protected:
    void Usage(const char* feature, double value)
    {
        probe->SetFeature(feature, FEATURE_POWER_USAGE, {1, 0, value});
    }
    static pubwriter::Page Terminal(const char* name)
    {
        return SolidPage(name, kPanelColour, 200, 260);
    }
    // The text box of row i, counted from 0: 14 high with a gap of 2, so row 0 spans 86 to 100 and
    // row 9 spans 230 to 244. Row i shows stored gauge i + 1.
    static plat::Rect Row(int32_t i) { return plat::Rect{2, 86 + 16 * i, 48, 100 + 16 * i}; }
};

TEST_F(ConsoleTerminalTest, ARowSumsItsMachinesWithEachClamped)
{
    Usage("fs9mixer", 2.0);
    // Above the range, so it is logged and counted as 10. The row then holds 2.0 + 10.0 + 1.5 =
    // 13.5.
    Usage("fs3mixer", 12.0);
    Usage("fs7mixer", 1.5);
    // Below the range, so it counts as 0 and cannot pull its row under zero.
    Usage("fsheater", -1.0);
    ASSERT_NO_FATAL_FAILURE(Load(Terminal("termsav")));
    EXPECT_EQ(LogCount("VN4: Value of parameter FEATURE_POWER_USAGE for SylvaNox feature "
                       "'fs3mixer' is outside its valid range.  (Value = 12.000000)."),
              1u);
    EXPECT_DOUBLE_EQ(page.StoredGauge(1).value, 13.5);
    EXPECT_DOUBLE_EQ(page.StoredGauge(9).value, 0.0);
    EXPECT_TRUE(ShowsText(*surface, Row(0), "13.5", kListText, kWhite));
    EXPECT_TRUE(ShowsText(*surface, Row(8), "0.0", kListText, kWhite));
    // This terminal has nine rows; a point inside the tenth box must still show the background.
    EXPECT_EQ(surface->PixelAt(10, Row(9).top + 2), kPanelColour);
    EXPECT_STREQ(context.szHighlight, "hiterms1");
    EXPECT_EQ(context.highlightGroup, 0u);
    EXPECT_NE(page.m_PanelCallback, nullptr);
}

TEST_F(ConsoleTerminalTest, EachTerminalWritesItsOwnRows)
{
    const std::pair<const char*, int32_t> terminals[] = {
        {"termhouse", 2}, {"termoc", 10}, {"termrf", 10}, {"termevo", 9}};
    for (const auto& [name, rows] : terminals) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Load(Terminal(name)));
        // No usage is set in this test, so the last row reads 0.0. The pixel check after it shows
        // that a shorter terminal stops there.
        EXPECT_TRUE(ShowsText(*surface, Row(rows - 1), "0.0", kListText, kWhite));
        if (rows < 10) {
            EXPECT_EQ(surface->PixelAt(10, Row(rows).top + 2), kPanelColour);
        }
    }
    ClearLog();
    // The same page object has just shown four known terminals, so this also shows that an unknown
    // name leaves no callback behind.
    ASSERT_NO_FATAL_FAILURE(Load(Terminal("termxyz")));
    EXPECT_EQ(LogCount("VN4: Unrecognised name of terminals panel page: 'termxyz'."), 1u);
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

TEST_F(ConsoleTerminalTest, AFailedMachineStopsTheTerminalAfterItsRow)
{
    Usage("fbs4UV", 3.0);
    ASSERT_NO_FATAL_FAILURE(Load(Terminal("termsav")));
    ASSERT_DOUBLE_EQ(page.StoredGauge(4).value, 3.0);
    // The refresh: row 2 fails, row 3 keeps its value.
    probe->SetFeature("fbs4revos", FEATURE_POWER_USAGE, {0, 0, 0.0});
    // A new value for gauge 4, which must not be picked up because an earlier row fails in this
    // refresh.
    Usage("fbs4UV", 5.0);
    Usage("fbs2lung", 4.0);
    ClearLog();
    plat::SetManualTick(plat::GetTickCount() + 1000);
    page.OnTimer();
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter FEATURE_POWER_USAGE for "
                       "SylvaNox feature 'fbs4revos'."),
              1u);
    // The failed fbs4revos adds nothing, but the row is still finished and stored with the 4.0 of
    // fbs2lung. The rows after it are not reached, so gauge 4 stays at 3.0 instead of 5.0.
    EXPECT_DOUBLE_EQ(page.StoredGauge(2).value, 4.0);
    EXPECT_DOUBLE_EQ(page.StoredGauge(4).value, 3.0);
    // A fresh page that fails gets no callback.
    ASSERT_NO_FATAL_FAILURE(Load(Terminal("termsav")));
    EXPECT_EQ(page.m_PanelCallback, nullptr);
}

}  // namespace
