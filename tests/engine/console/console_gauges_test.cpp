// A panel's gauges and drag editors on a page loaded straight from a file, with the probe
// library answering and recording the values: the text and bar of a gauge, a builder's reads,
// the refresh, the main page's power bars, and the three editors' knobs and the values they send.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/console/console_page.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "platform/gfx/font.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

// Each solid image and each background has its own palette index, so one sampled pixel tells which
// of them was painted last at that spot. A new test colour must stay clear of these values, or the
// pixel checks would pass on the wrong paint.
constexpr uint8_t kGrey = 203;
constexpr uint8_t kPanelColour = 50, kBarColour = 72, kOnColour = 70, kOffColour = 71;
constexpr plat::ColorRef kGaugeText = plat::PaletteRgb(76, 74, 74);
constexpr const char* kFeature = "fsfan1";

// The tests call the gauge and editor methods by hand with a phase number in place of the
// console's own loop: 1 paints, 2 reads the probe again and repaints if needed, 3 handles the
// mouse event stored in the page. State lives in the page between calls, so a test paints with
// phase 1 before it sends any mouse event, since the knob rectangles used for the hit are set
// there.
class ConsoleGaugeTest : public ConsolePageFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first because the panel context is laid over what it
        // prepares.
        ConsolePageFixture::SetUp();
        UsePanelContext(&panel);
    }

    // A grey panel with the knob images and the bar "airbar" at (20, 100).
    pubwriter::Page Panel()
    {
        // SolidPage already holds one image at index 0, so the three pushed here become 1, 2 and
        // 3, the indexes the ornaments name. Adding an image before them would shift every
        // ornament to the wrong picture.
        pubwriter::Page p = SolidPage("panelsfan", kPanelColour, 200, 200);
        p.images.push_back(vivtest::SolidImage(5, 8, kOnColour));
        p.images.push_back(vivtest::SolidImage(5, 8, kOffColour));
        p.images.push_back(vivtest::SolidImage(151, 4, kBarColour));
        p.ornaments.push_back(Image("markon", 1, 0, 0, 1));
        p.ornaments.push_back(Image("markof", 2, 0, 0, 1));
        p.ornaments.push_back(Image("airbar", 3, 20, 100, 1));
        return p;
    }

    // A failed ASSERT in a helper only leaves the helper, so callers wrap this in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The feature name set at the end is the key
    // under which the probe's answers are stored and the name the log lines quote.
    void LoadPanel()
    {
        page.SetMode(kConsolePanelPage);
        ASSERT_EQ(LoadInto(page, Panel(), surface.get()), 1u);
        std::strcpy(page.m_szFeature, kFeature);
    }

    // Columns of the bar row drawn in the bar's colour.
    int32_t BarPixels(int32_t x, int32_t y) const
    {
        // Counting stops at the first pixel of another colour, so a bar that is missing or starts
        // further right gives 0. The 640 limit keeps the scan from running on past that column.
        int32_t n = 0;
        while (x + n < 640 && surface->PixelAt(x + n, y) == kBarColour) ++n;
        return n;
    }

    // This only fills in the event; nothing happens until the caller runs an editor with phase 3.
    // The default y of 60 is the row the editor tests give their knobs, so a press lands on a knob
    // whenever x does.
    void Mouse(uint32_t kind, int32_t x, int32_t y = 60)
    {
        page.m_MouseEvent.kind = kind;
        page.m_MouseEvent.x = x;
        page.m_MouseEvent.y = y;
        page.m_MouseEvent.buttons = kind == kPanelMouseUp ? 0 : 1;
    }

    // What slot 26 was sent: (id, integer, real) in order.
    struct Sent {
        // Times travel in the integer and thresholds in the real, so a test checks the half that
        // its parameter uses.
        uint32_t id;
        int32_t integer;
        double real;
    };
    std::vector<Sent> SentValues() const
    {
        std::vector<Sent> out;
        for (const ProbeEvent& e : probe->events)
            if (e.slot == 26) out.push_back({e.number, e.intValue, e.realValue});
        return out;
    }

    // The left edge of 400 doubles as a marker: the cursor's clip rectangle has this left edge
    // during a drag and another one once the drag is over.
    plat::Rect panel{400, 50, 600, 250};
    TCConsolePage page;
};

TEST_F(ConsoleGaugeTest, TextAndBarLengthFollowTheValue)
{
    struct Case {
        double value, minimum, maximum;
        const char* text;
        uint32_t bar;
    };
    // Lengths are cut, not rounded: 99.95 of 100 gives 150.9 and so 150 pixels, and 100 of 200
    // gives 75.5 and so 75. The text rounds to one decimal, and what would read 100.0 loses its
    // decimal, so 99.95 shows "100" while 99.94 shows "99.9"; 200.0 keeps its decimal. With a
    // range of -10 to 40 the bar is measured from the minimum, so -10 has no bar.
    const Case cases[] = {
        {100.0, 0, 100, "100", 151}, {99.95, 0, 100, "100", 150},  {99.94, 0, 100, "99.9", 150},
        {0.0, 0, 100, "0.0", 0},     {-10.0, -10, 40, "-10.0", 0}, {40.0, -10, 40, "40.0", 151},
        {100.0, 0, 200, "100", 75},  {37.3, 0, 200, "37.3", 28},   {200.0, 0, 200, "200.0", 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        char text[64];
        FormatGaugeText(c.value, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        EXPECT_EQ(ScaledBarLength(c.value, c.minimum, c.maximum, 151), c.bar);
    }
    // A far value is cut to the buffer, never written past it.
    char small[8];
    // Written out, this value has over three hundred digits; seven characters and the terminator
    // fill the buffer of eight.
    FormatGaugeText(1e300, small, sizeof small);
    EXPECT_EQ(std::strlen(small), 7u);
}

TEST_F(ConsoleGaugeTest, AGaugePaintsItsTextAndABarOfItsLength)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    const plat::Rect text{20, 80, 70, 96};
    ASSERT_TRUE(page.SetUpGauge(page.m_Gauge, 100.0, text, FEATURE_SOIL_WATER, "airbar"));
    EXPECT_EQ(page.m_Gauge.bar.left, 20);
    EXPECT_EQ(page.m_Gauge.barLength, 151u);
    EXPECT_EQ(page.RefreshValue(1), 1u);
    EXPECT_TRUE(ShowsText(*surface, text, "100", kGaugeText, kGrey));
    // The bar image starts at row 100 and is 4 pixels high, so row 101 lies inside it.
    EXPECT_EQ(BarPixels(20, 101), 151);

    // 37.3 of 100: a 56-pixel bar over the grey of the rest.
    page.m_Gauge.value = 37.3;
    // Value and bar length are stored separately and phase 1 paints both as they stand, so a
    // change to the value needs a new length too. Here 37.3 percent of 151 is 56.3, cut to 56.
    page.m_Gauge.barLength = ScaledBarLength(37.3, 0, 100, 151);
    page.RefreshValue(1);
    EXPECT_TRUE(ShowsText(*surface, text, "37.3", kGaugeText, kGrey));
    EXPECT_EQ(BarPixels(20, 101), 56);
    EXPECT_EQ(surface->PixelAt(20 + 56, 101), kGrey);

    // Without its bar image the gauge is reported and still has its text.
    ClearLog();
    PanelGauge bare;
    EXPECT_FALSE(page.SetUpGauge(bare, 5.0, text, FEATURE_AIR_FLOW, "flowbar"));
    EXPECT_EQ(bare.barImage, -1);
    EXPECT_EQ(LogCount("VN4: Can't find image 'flowbar' on panel page that represents SylvaNox "
                       "feature 'fsfan1'."),
              1u);
}

// The probes' readouts are 10 pixels high, lower than a line of the console's font: the value
// shows whole, with the readout's background all round its figures.
TEST_F(ConsoleGaugeTest, AValueInALowReadoutShowsWholeInTheConsolesFont)
{
    // A font 18 high cannot fit a readout 10 high, which is the case this test needs.
    context.font = plat::CreateFont(18, plat::kFwNormal, "systemfont");
    ASSERT_NE(context.font, 0u);
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    for (const double value : {50.0, -10.0, 100.0}) {
        SCOPED_TRACE(value);
        // The panel colour is laid down again before each value, so figures left by the one before
        // cannot widen the ink box measured below.
        surface->ColorFill(nullptr, kPanelColour);
        const plat::Rect text{143, 85, 173, 95};
        ASSERT_TRUE(page.SetUpGauge(page.m_Gauge, value, text, FEATURE_AIR_TEMPERATURE, "airbar"));
        EXPECT_EQ(page.RefreshValue(1), 1u);
        // The figures' ink: what is neither the readout's grey nor the panel around it.
        plat::Rect ink{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        // The scan ends at row 99 because the bar starts at row 100 and runs under these columns;
        // its pixels would otherwise count as ink.
        for (int32_t y = 60; y < 100; ++y)
            for (int32_t x = 120; x < 200; ++x) {
                const uint8_t p = surface->PixelAt(x, y);
                if (p == kGrey || p == kPanelColour) continue;
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        // With no ink found the box still holds its extreme start values, and the loops below
        // would run on meaningless bounds, so the test must stop here.
        ASSERT_LT(ink.left, ink.right) << "no figures";
        // Right and bottom of the ink box are the first column and row past the figures. Running
        // from one before to one past covers the corners too, so the whole ring around the figures
        // has to be grey; any other colour there means a figure was cut or the background ended
        // too early.
        for (int32_t x = ink.left - 1; x <= ink.right; ++x) {
            EXPECT_EQ(surface->PixelAt(x, ink.top - 1), kGrey) << "cut at the top, x " << x;
            EXPECT_EQ(surface->PixelAt(x, ink.bottom), kGrey) << "cut at the bottom, x " << x;
        }
        for (int32_t y = ink.top - 1; y <= ink.bottom; ++y) {
            EXPECT_EQ(surface->PixelAt(ink.left - 1, y), kGrey) << "cut at the left, y " << y;
            EXPECT_EQ(surface->PixelAt(ink.right, y), kGrey) << "cut at the right, y " << y;
        }
    }
    plat::DeleteObject(context.font);
    // The handle is cleared along with the font, so the context does not go on naming a deleted
    // object.
    context.font = 0;
}

TEST_F(ConsoleGaugeTest, ABuildersReadReportsAndClamps)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    struct Case {
        uint32_t id;
        ProbeFeatureValue answer;
        bool read;
        int32_t integer;
        double real;
        const char* line;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A reading outside the range still counts as read, but is clamped and logged: -12 becomes
    // -10, and 90000 seconds becomes 86400. A zero first field and a NaN both count as failures
    // with the same log line. The half of the answer that a parameter does not use comes back as
    // 0.
    const Case cases[] = {
        {FEATURE_AIR_TEMPERATURE,
         {1, 0, -12.0},
         true,
         0,
         -10.0,
         "VN4: Value of parameter FEATURE_AIR_TEMPERATURE for SylvaNox feature 'fsfan1' is "
         "outside its valid range.  (Value = -12.000000)."},
        {FEATURE_PH, {1, 0, 7.0}, true, 0, 7.0, nullptr},
        {FEATURE_TIME_LIMIT,
         {1, 90000, 0.0},
         true,
         86400,
         0.0,
         "VN4: Value of parameter FEATURE_TIME_LIMIT for SylvaNox feature 'fsfan1' is greater "
         "than the maximum.  (Value = 90000, Maximum = 86400 (= 24hours))."},
        {FEATURE_AIR_FLOW,
         {0, 0, 1.0},
         false,
         0,
         0.0,
         "VN4: Failed to get the value of parameter FEATURE_AIR_FLOW for SylvaNox feature "
         "'fsfan1'."},
        {FEATURE_HUMIDITY,
         {1, 0, nan},
         false,
         0,
         0.0,
         "VN4: Failed to get the value of parameter FEATURE_HUMIDITY for SylvaNox feature "
         "'fsfan1'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        probe->SetFeature(kFeature, c.id, c.answer);
        ClearLog();
        // Starting both outputs at -1, which no case expects, shows that a successful read writes
        // the two of them, even the unused one.
        int32_t integer = -1;
        double real = -1.0;
        EXPECT_EQ(page.ReadPanelValue(c.id, &integer, &real), c.read);
        if (c.read) {
            EXPECT_EQ(integer, c.integer);
            EXPECT_EQ(real, c.real);
        }
        if (c.line != nullptr) {
            EXPECT_EQ(LogCount(c.line), 1u) << ReadLog();
        } else {
            EXPECT_EQ(LogCount("VN4:"), 0u);
        }
    }
}

TEST_F(ConsoleGaugeTest, TheRefreshRepaintsOnlyAChangeThatShows)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    const plat::Rect text{20, 80, 70, 96};
    page.SetUpGauge(page.m_Gauge, 21.0, text, FEATURE_SOIL_WATER, "airbar");
    page.RefreshValue(1);
    struct Step {
        ProbeFeatureValue answer;
        uint32_t repainted;
        double value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The steps build on each other, since the gauge keeps its last painted value. A reading is
    // compared by its text: 21.04 still reads "21.0", so the stored value stays 21.0 and nothing
    // is drawn, while 21.06 reads "21.1" and replaces it. The 140 is clamped to 100 and, unlike a
    // builder's read, leaves no log line.
    const Step steps[] = {
        {{1, 0, 21.04}, 0, 21.0},   // the second decimal only
        {{0, 0, 50.0}, 0, 21.0},    // a failed read waits
        {{1, 0, nan}, 0, 21.0},     // no number: as failed
        {{1, 0, 21.06}, 1, 21.06},  // "21.1"
        {{1, 0, 140.0}, 1, 100.0},  // clamped without a word
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.answer.realValue);
        probe->SetFeature(kFeature, FEATURE_SOIL_WATER, s.answer);
        context.recompose = 0;
        // The readout is filled with a foreign colour first, so a grey corner afterwards proves a
        // repaint and an unchanged one proves there was none.
        surface->ColorFill(&text, 9);
        ClearLog();
        EXPECT_EQ(page.RefreshValue(2), s.repainted);
        EXPECT_EQ(context.recompose, s.repainted);
        EXPECT_EQ(page.m_Gauge.value, s.value);
        EXPECT_EQ(surface->PixelAt(text.left, text.top) == kGrey, s.repainted == 1);
        EXPECT_EQ(LogCount("VN4:"), 0u);
    }
    EXPECT_TRUE(ShowsText(*surface, text, "100", kGaugeText, kGrey));
    EXPECT_EQ(BarPixels(20, 101), 151);
    // Phase 3 passes through.
    EXPECT_EQ(page.RefreshValue(3), 3u);
}

TEST_F(ConsoleGaugeTest, TheMainPageDrawsItsPowerBars)
{
    pubwriter::Page main = SolidPage("techpow", kPanelColour);
    main.images.push_back(vivtest::SolidImage(151, 4, kBarColour));
    main.ornaments.push_back(Image("reservebar", 1, 10, 10, 1));
    main.ornaments.push_back(Image("powconbar", 1, 10, 20, 1));
    main.ornaments.push_back(Image("powgenbar", 1, 10, 30, 1));
    // World values are stored under an empty feature name. Over a range of 0 to 200 on a 151-pixel
    // bar, 100 gives 75 pixels, 37.3 gives 28, and the usage of 250 is clamped to 200 and fills
    // the bar.
    probe->SetFeature("", WORLD_POWER_AVAILABLE, {1, 0, 100.0});
    probe->SetFeature("", WORLD_POWER_USAGE, {1, 0, 250.0});
    probe->SetFeature("", WORLD_POWER_GENERATION, {1, 0, 37.3});
    ASSERT_EQ(LoadInto(page, main, surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Value of parameter WORLD_POWER_USAGE is outside its valid range.  "
                       "(Value = 250.000000)."),
              1u);
    EXPECT_EQ(page.StoredGauge(2).value, 200.0);
    EXPECT_EQ(BarPixels(10, 10), 75);
    EXPECT_EQ(surface->PixelAt(10 + 75, 10), kWhite);  // the reserve's own background
    EXPECT_EQ(BarPixels(10, 20), 151);
    EXPECT_EQ(BarPixels(10, 30), 28);
    EXPECT_EQ(surface->PixelAt(10 + 28, 30), kGrey);

    // A repaint keeps them; the tick re-reads them.
    page.PaintOrnaments();
    EXPECT_EQ(BarPixels(10, 30), 28);
    probe->SetFeature("", WORLD_POWER_GENERATION, {1, 0, 200.0});
    // The clock is set by hand, so the timer sees a second pass without the test waiting for it.
    plat::SetManualTick(plat::GetTickCount() + 1000);
    page.OnTimer();
    EXPECT_EQ(BarPixels(10, 30), 151);

    // A failed read leaves that bar out, reported.
    probe->SetFeature("", WORLD_POWER_USAGE, {0, 0, 0.0});
    ClearLog();
    // The failed read is tried on a fresh page, because the bars are set up during loading and the
    // first page already holds its own. Only the bar whose read failed is missing; generation is
    // still there.
    TCConsolePage again;
    ASSERT_EQ(LoadInto(again, main, surface.get()), 1u);
    EXPECT_FALSE(again.HasPowerBar(2));
    EXPECT_TRUE(again.HasPowerBar(3));
    EXPECT_EQ(LogCount("VN4: Failed to get the value of WORLD_POWER_USAGE."), 1u);
}

// --- Editors -------------------------------------------------------------------------------

TEST_F(ConsoleGaugeTest, TheTimeLimitKnobSitsAtItsTime)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    page.m_nKnobRowY = 60;
    struct Case {
        uint32_t hours, minutes;
        int32_t left;
    };
    // The track starts at x 24 and one pixel stands for ten minutes, so the 24 hours span 144
    // pixels and end at 168. The place is rounded: 3:25 is 205 minutes, 20.5 pixels, and goes to
    // 45, while 3:24 is 20.4 pixels and goes to 44.
    const Case cases[] = {{24, 0, 168}, {0, 0, 24}, {3, 25, 45}, {3, 24, 44}, {3, 26, 45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        page.m_TimeLimit.hours = c.hours;
        page.m_TimeLimit.minutes = c.minutes;
        page.EditTimeLimit(1);
        EXPECT_EQ(page.m_TimeLimit.knob.left, c.left);
        EXPECT_EQ(surface->PixelAt(c.left, 60), kOnColour);
    }
    // The old place is erased.
    EXPECT_EQ(surface->PixelAt(168, 60), kGrey);
    // Without its knob image the editor shows its numbers only and takes no drag.
    TCConsolePage bare;
    bare.SetMode(kConsolePanelPage);
    ASSERT_EQ(LoadInto(bare, SolidPage("panelsfan", kPanelColour, 200, 200), surface.get()), 1u);
    bare.m_nKnobRowY = 60;
    bare.m_TimeLimit.hours = 3;
    bare.EditTimeLimit(1);
    EXPECT_EQ(bare.m_TimeLimit.knob.left, -1);
    bare.m_MouseEvent.kind = kPanelMouseDown;
    // At three hours the knob would stand at 24 + 18 = 42, so this press would take it if there
    // were one.
    bare.m_MouseEvent.x = 42;
    bare.m_MouseEvent.y = 60;
    bare.EditTimeLimit(3);
    EXPECT_EQ(bare.m_TimeLimit.dragging, 0u);
}

TEST_F(ConsoleGaugeTest, ADroppedTimeLimitKnobSendsItsTime)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    page.m_nKnobRowY = 60;
    struct Case {
        int32_t to;
        std::vector<int32_t> sent;
    };
    // The press at 47 takes the knob two pixels in from its left edge at 45, and that offset is
    // kept. Dropped at 86 the edge is at 84, which is 60 pixels or 600 minutes, hence 36000
    // seconds. At 10 and 400 the edge is held to the ends of the track. Dropped where it was
    // taken, nothing is sent; reading the place back would have turned 3:25 into 3:30.
    const Case cases[] = {{10, {0}}, {400, {86400}}, {47, {}}, {86, {36000}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        page.m_TimeLimit.hours = 3;
        page.m_TimeLimit.minutes = 25;  // x 45
        page.EditTimeLimit(1);
        probe->events.clear();
        Mouse(kPanelMouseDown, 47);
        page.EditTimeLimit(3);
        // While the knob is held the event is marked as used up and the cursor is confined to the
        // panel; the release must undo both.
        EXPECT_EQ(page.m_MouseEvent.carryOn, 0u);
        EXPECT_EQ(plat::GetClipCursor().left, panel.left);
        Mouse(kPanelMouseMove, c.to);
        page.EditTimeLimit(3);
        Mouse(kPanelMouseUp, c.to);
        page.EditTimeLimit(3);
        EXPECT_EQ(page.m_MouseEvent.carryOn, 1u);
        EXPECT_NE(plat::GetClipCursor().left, panel.left);
        const std::vector<Sent> sent = SentValues();
        ASSERT_EQ(sent.size(), c.sent.size());
        for (size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].id, uint32_t{FEATURE_TIME_LIMIT});
            EXPECT_EQ(sent[i].integer, c.sent[i]);
            EXPECT_EQ(sent[i].real, 0.0);
        }
    }
    // An active unit's knob cannot be taken.
    page.m_dwActive = 1;
    Mouse(kPanelMouseDown, page.m_TimeLimit.knob.left);
    page.EditTimeLimit(3);
    EXPECT_EQ(page.m_TimeLimit.dragging, 0u);
}

TEST_F(ConsoleGaugeTest, ATimeLimitDragEndsUnsentWhenTheHighlightGoesOrTheUnitSwitches)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    page.m_nKnobRowY = 60;
    page.m_TimeLimit.hours = 1;
    page.EditTimeLimit(1);  // x 30
    probe->SetFeature(kFeature, FEATURE_ACTIVE, {1, 0, 0.0});
    probe->SetFeature(kFeature, FEATURE_TIME_LIMIT, {1, 3600, 0.0});

    // The highlight cleared: nothing sent, and the next refresh paints the library's limit.
    Mouse(kPanelMouseDown, 31);
    page.EditTimeLimit(3);
    Mouse(kPanelMouseMove, 90);
    page.EditTimeLimit(3);
    Mouse(kPanelHighlightCleared, 90);
    page.EditTimeLimit(3);
    EXPECT_EQ(page.m_TimeLimit.dragging, 0u);
    // The cancelled drag leaves 30 in the hours, more than the 24 a limit can have. The next phase
    // 2 therefore finds a difference from the library's 3600 seconds and repaints, even though
    // that equals the limit from before the drag.
    EXPECT_EQ(page.m_TimeLimit.hours, 30u);
    context.recompose = 0;
    page.EditTimeLimit(2);
    EXPECT_EQ(page.m_TimeLimit.hours, 1u);
    EXPECT_EQ(page.m_TimeLimit.minutes, 0u);
    EXPECT_EQ(page.m_TimeLimit.knob.left, 30);
    EXPECT_EQ(context.recompose, 1u);

    // The unit turning on mid-drag: the drag ends unsent and the panel asks to be rebuilt.
    Mouse(kPanelMouseDown, 31);
    page.EditTimeLimit(3);
    Mouse(kPanelMouseMove, 100);
    page.EditTimeLimit(3);
    // Phase 2 also reads the active state, and it is this refresh, not a mouse event, that breaks
    // off the drag. It must free the cursor as well, since the release that follows finds no drag
    // to end.
    probe->SetFeature(kFeature, FEATURE_ACTIVE, {1, 1, 0.0});
    page.EditTimeLimit(2);
    EXPECT_EQ(page.m_TimeLimit.dragging, 0u);
    EXPECT_EQ(page.m_dwRebuild, 1u);
    EXPECT_NE(plat::GetClipCursor().left, panel.left);
    Mouse(kPanelMouseUp, 100);
    page.EditTimeLimit(3);
    // The recorded events are not cleared anywhere in this test, so this check covers both broken
    // drags.
    EXPECT_TRUE(SentValues().empty());
}

TEST_F(ConsoleGaugeTest, TheTimeWindowShowsItsEnd)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    struct Case {
        uint32_t start, limit, endHours, endMinutes;
    };
    // The end is start plus limit, wrapped past midnight: 82800 + 7200 is 25:00 and shows as 1:00.
    // A sum of exactly 24 hours stays 24:00 and does not turn into 0:00. A limit of 0 puts the end
    // on the start.
    const Case cases[] = {
        {0, 86400, 24, 0}, {82800, 7200, 1, 0}, {29220, 3600, 9, 7}, {3600, 0, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        page.SetTimeWindowTimes(c.start, c.limit);
        EXPECT_EQ(page.m_TimeWindow.endHours, c.endHours);
        EXPECT_EQ(page.m_TimeWindow.endMinutes, c.endMinutes);
    }
}

TEST_F(ConsoleGaugeTest, ADroppedTimeWindowKnobSendsTheStartAndTheDailyLimit)
{
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    page.m_nKnobRowY = 60;
    page.m_dwOn = 1;
    struct Case {
        uint32_t start, limit;
        bool dragStart;
        int32_t to;  // the knob's new left edge
        int32_t sentStart, sentLimit;
    };
    // Both values go out on every drop, the start before the limit, because the limit is the
    // distance between the knobs. In the first row the start moves to (156 - 24) * 10 minutes,
    // 22:00, and the end stays at 02:00, leaving four hours or 14400 seconds. In the last row the
    // end lands on 11:00, 39600 seconds, and 39600 - 29220 is 10380; reading the start from its
    // rounded place would have given 08:10.
    const Case cases[] = {
        {72000, 21600, true, 156, 79200, 14400},  // 22:00 to 02:00
        {36000, 7200, false, 84, 36000, 0},       // together
        // Only the knob dropped moves: the start keeps its 08:07.
        {29220, 3600, false, 90, 29220, 10380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentStart);
        page.SetTimeWindowTimes(c.start, c.limit);
        page.EditTimeWindow(1);
        probe->events.clear();
        const plat::Rect knob =
            c.dragStart ? page.m_TimeWindow.startKnob : page.m_TimeWindow.endKnob;
        // Press and drop both use one pixel in from the edge, so the knob's left edge lands
        // exactly on the wanted place.
        Mouse(kPanelMouseDown, knob.left + 1);
        page.EditTimeWindow(3);
        Mouse(kPanelMouseMove, c.to + 1);
        page.EditTimeWindow(3);
        Mouse(kPanelMouseUp, c.to + 1);
        page.EditTimeWindow(3);
        const std::vector<Sent> sent = SentValues();
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0].id, uint32_t{FEATURE_TIME_ACTIVATE});
        EXPECT_EQ(sent[0].integer, c.sentStart);
        EXPECT_EQ(sent[1].id, uint32_t{FEATURE_DAILY_TIME_LIMIT});
        EXPECT_EQ(sent[1].integer, c.sentLimit);
    }
    // A panel that is off takes no drag.
    page.m_dwOn = 0;
    Mouse(kPanelMouseDown, page.m_TimeWindow.startKnob.left);
    page.EditTimeWindow(3);
    EXPECT_EQ(page.m_TimeWindow.draggingStart, 0u);
}

TEST_F(ConsoleGaugeTest, DroppedThresholdsKeepTheOtherValueAndNeverMeet)
{
    EXPECT_EQ(ValueForKnobLeft(24, 40.0 / 144), 0.0);
    EXPECT_EQ(ValueForKnobLeft(168, 40.0 / 144), 40.0);
    ASSERT_NO_FATAL_FAILURE(LoadPanel());
    page.m_dwOn = 1;
    ValueEditor& e = page.m_ValueEditor;
    // The scale is value per pixel: 40 units over the 144 pixels of the track. So 22.3 falls at
    // 80.28 pixels and is drawn at 80, and 30.1 at 108.36 is drawn at 108.
    e.scale = 40.0 / 144;
    e.rowY = 60;
    e.firstId = FEATURE_DAY_ACTIVATE_TEMP;
    e.secondId = FEATURE_DAY_DEACTIVATE_TEMP;
    e.first = 22.3;
    e.second = 30.1;
    page.EditValue(1);
    EXPECT_EQ(e.firstKnob.left, 24 + 80);
    EXPECT_EQ(e.secondKnob.left, 24 + 108);

    // The second knob dropped at x 150: 35.0, and the first stays 22.3 (its place says 22.2).
    Mouse(kPanelMouseDown, e.secondKnob.left);
    page.EditValue(3);
    Mouse(kPanelMouseMove, 150);
    page.EditValue(3);
    Mouse(kPanelMouseUp, 150);
    page.EditValue(3);
    std::vector<Sent> sent = SentValues();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, uint32_t{FEATURE_DAY_ACTIVATE_TEMP});
    EXPECT_EQ(sent[0].real, 22.3);
    EXPECT_EQ(sent[1].id, uint32_t{FEATURE_DAY_DEACTIVATE_TEMP});
    EXPECT_DOUBLE_EQ(sent[1].real, 35.0);

    // Dragged against the other, a knob stops one pixel short of it, either way.
    for (const bool first : {true, false}) {
        probe->events.clear();
        const plat::Rect knob = first ? e.firstKnob : e.secondKnob;
        Mouse(kPanelMouseDown, knob.left);
        page.EditValue(3);
        Mouse(kPanelMouseMove, first ? 168 : 24);
        page.EditValue(3);
        EXPECT_EQ(e.secondKnob.left - e.firstKnob.right, 1);
        Mouse(kPanelMouseUp, first ? 168 : 24);
        page.EditValue(3);
        sent = SentValues();
        ASSERT_EQ(sent.size(), 2u);
        // The comparison is strict, so two thresholds that came out equal would fail as well as
        // crossed ones.
        EXPECT_LT(sent[0].real, sent[1].real);
    }
}

}  // namespace
