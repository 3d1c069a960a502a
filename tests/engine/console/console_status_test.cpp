// The status screens, the e-mail lamp and inbox, and the panel indicators on pages loaded
// straight from a file, with the probe library answering the game values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "engine/console/console_page.h"
#include "engine/console/console_sounds.h"
#include "engine/media/wave_sounds.h"
#include "engine/session/saved_game_header.h"
#include "interface/event_table.h"
#include "interface/feature_parameters.h"
#include "platform/base/tick.h"
#include "platform/gfx/surface.h"
#include "tests/engine/console/console_fixture.h"
#include "tests/support/page_builders.h"
#include "tests/support/probe_library/probe_library.h"

using namespace contest;

namespace {

constexpr uint8_t kBackground = 50, kShown = 90, kOther = 91, kMail = 92;
// Each of these gets a valid health state before the health page is loaded, because a failed read
// ends the pass over the cels and those after it would not be looked at.
const char* const kCels[] = {"s1",    "s2",  "s3",  "s4",  "s5",  "s6",  "s7",  "s8",  "s9", "o1",
                             "ocean", "db1", "db3", "db4", "db5", "db6", "db7", "db9", "ce", "r1",
                             "r2",    "r3",  "r4",  "r5",  "r6",  "r7",  "r8",  "r9"};

// The page is driven directly, without the console window around it. Helpers read an item's state
// from the ornament flags or the hotspot's enabled flag, while some tests check pixels to see what
// was painted.
class ConsoleStatusTest : public ConsolePageFixture {
protected:
    void SetUp() override
    {
        ConsolePageFixture::SetUp();
        context.greyIndex = 203;
    }
    // A page with a 4 x 4 image ornament (hidden when asked) and a hotspot of each name, the
    // n-th at (10 n, 10).
    static pubwriter::Page ItemPage(const std::string& name, std::vector<std::string> items,
                                    bool hidden = true, uint32_t width = 0, uint32_t height = 0)
    {
        pubwriter::Page p = SolidPage(name, kBackground, width, height);
        // SolidPage has already put its background in as image 0, so the picture added here is
        // number 1, shared by all items of the page.
        p.images.push_back(vivtest::SolidImage(4, 4, kShown));
        int32_t x = 0;
        for (const std::string& item : items) {
            p.ornaments.push_back(Image(item, 1, x, 10, hidden ? 1 : 0));
            p.hotspots.push_back(vivtest::Hotspot(item, {x, 10, x + 3, 13}));
            x += 10;
        }
        return p;
    }
    // A name that is not on the page fails the test. Returning a bare false would let a misspelt
    // name pass wherever an image is expected to be hidden.
    bool Visible(const std::string& name) const
    {
        for (const OrnamentRecord& o : page.Ornaments())
            if (std::string(o.szName) == name) return (o.flags & kOrnamentInvisible) == 0;
        ADD_FAILURE() << "no " << name;
        return false;
    }
    bool Enabled(const char* name) const
    {
        uint32_t enabled = 0;
        page.GetHotspotRect(name, nullptr, &enabled);
        return enabled == 1;
    }
    // The clock is moved first so that OnTimer finds 1000 ms gone by. Without a manual clock the
    // result would depend on how fast the test runs.
    void Tick()
    {
        plat::SetManualTick(plat::GetTickCount() + 1000);
        page.OnTimer();
    }
    TCConsolePage page;
};

// State 2001 shows a cel's "d" image and 2003 its "h" image; 2004 is no known state. Three cels
// have images on the page, though the pass reads others too.
TEST_F(ConsoleStatusTest, TheHealthMapShowsEachCelsState)
{
    std::vector<std::string> items;
    for (const char* cel : {"s1", "s2", "s3"})
        for (const char* s : {"d", "u", "h"}) items.push_back(std::string(cel) + s);
    for (const char* cel : kCels) probe->SetFeature(cel, SIM_HEALTH_STATE, {1, 2003, 0.0});
    probe->SetFeature("s1", SIM_HEALTH_STATE, {1, 2004, 0.0});
    probe->SetFeature("s2", SIM_HEALTH_STATE, {1, 2001, 0.0});
    pubwriter::Page health = ItemPage("health", items);
    // Index 0 is "bg", 1 is "s1d" and 2 is "s1u". Having one image of s1 visible lets the test
    // tell images left alone from images all hidden.
    health.ornaments[2].flags = 0;  // s1u shown in the file (after "bg")
    ASSERT_EQ(LoadInto(page, health, surface.get()), 1u);
    // An unknown state is reported and leaves the cel's images as they were.
    EXPECT_EQ(LogCount("VN4: Unknown value (2004) returned for parameter SIM_HEALTH_STATE for "
                       "SylvaNox feature 's1'."),
              1u);
    EXPECT_FALSE(Visible("s1d"));
    EXPECT_TRUE(Visible("s1u"));
    EXPECT_TRUE(Visible("s2d"));
    EXPECT_FALSE(Visible("s2h"));
    EXPECT_TRUE(Visible("s3h"));

    // A failed read stops the rows, reported at load only.
    probe->SetFeature("s2", SIM_HEALTH_STATE, {0, 2003, 0.0});
    // The new state of s3 would take "s3h" away. That the image is still visible after the call
    // shows that the pass ended at s2 and never came to s3.
    probe->SetFeature("s3", SIM_HEALTH_STATE, {1, 2002, 0.0});
    ClearLog();
    // The same failure is silent when the state is refreshed this way; the load further down, with
    // the same answers, must report it.
    page.ShowHealthState(1);
    EXPECT_EQ(LogCount("SIM_HEALTH_STATE for SylvaNox feature 's2'"), 0u);
    EXPECT_TRUE(Visible("s3h"));
    ASSERT_EQ(LoadInto(page, health, surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter SIM_HEALTH_STATE for SylvaNox "
                       "feature 's2'."),
              1u);
}

// The images start visible here, unlike on most pages of this file, so the build has to hide the
// four stops where the pod is not. The hotspots follow the images.
TEST_F(ConsoleStatusTest, ThePodShowsItsStopAndRepaintsOnlyOnAMove)
{
    const std::vector<std::string> pods = {"podrf", "podsav", "podevo", "podoc", "podhouse"};
    probe->SetFeature("fPod", FEATURE_POD_POSITION, {1, kBiomeHouse, 0.0});
    ASSERT_EQ(LoadInto(page, ItemPage("pod", pods, false), surface.get()), 1u);
    for (const std::string& pod : pods) {
        EXPECT_EQ(Visible(pod), pod == "podhouse") << pod;
        EXPECT_EQ(Enabled(pod.c_str()), pod == "podhouse") << pod;
    }
    context.recompose = 0;
    // The position is the same as at load, so this tick must not ask for a repaint; the next one,
    // after the move to the savannah, must.
    Tick();
    EXPECT_EQ(context.recompose, 0u);
    probe->SetFeature("fPod", FEATURE_POD_POSITION, {1, kBiomeSavannah, 0.0});
    Tick();
    EXPECT_EQ(context.recompose, 1u);
    EXPECT_TRUE(Visible("podsav"));
    EXPECT_FALSE(Visible("podhouse"));

    // Outside the five stops: reported, none shown.
    probe->SetFeature("fPod", FEATURE_POD_POSITION, {1, 0, 0.0});
    ClearLog();
    ASSERT_EQ(LoadInto(page, ItemPage("pod", pods, false), surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Invalid pod position value 0"), 1u);
    for (const std::string& pod : pods) EXPECT_FALSE(Visible(pod)) << pod;
}

// The first part varies the savannah while the other three biomes share one value. All twenty
// images are checked in each case, so one shown too many fails as well as one missing.
TEST_F(ConsoleStatusTest, TheMenuScreenShowsEachBiomesTrend)
{
    const std::vector<std::string> images = {
        "evoded",   "evody",    "evorej",  "evohealth", "rfded",     "rfdy",   "rfrej",
        "rfhealth", "savded",   "savdy",   "savrej",    "savhealth", "ocded",  "ocdy",
        "ocrej",    "ochealth", "biogood", "biobad",    "okpower",   "nopower"};
    struct Case {
        const char* name;
        double savannah;
        int32_t falling;
        double others;
        int32_t disconnected;
        std::vector<std::string> shown;
    };
    // At exactly 50 a biome is healthy but the overview is still "biobad"; that needs more than
    // 50. One weak biome is enough to spoil it: 35 with three at 80 averages 68.75, yet "biobad"
    // is expected. Falling or steady matters at 35, giving "dy" or "rej", but not at 19.9, which
    // is "ded" both ways.
    const Case cases[] = {
        {"at 50",
         50.0,
         0,
         50.0,
         0,
         {"evohealth", "rfhealth", "savhealth", "ochealth", "biobad", "okpower"}},
        {"above 50",
         60.0,
         0,
         50.1,
         1,
         {"evohealth", "rfhealth", "savhealth", "ochealth", "biogood", "nopower"}},
        {"falling",
         35.0,
         1,
         80.0,
         0,
         {"evohealth", "rfhealth", "savdy", "ochealth", "biobad", "okpower"}},
        {"steady",
         35.0,
         0,
         80.0,
         0,
         {"evohealth", "rfhealth", "savrej", "ochealth", "biobad", "okpower"}},
        {"dead",
         19.9,
         1,
         80.0,
         0,
         {"evohealth", "rfhealth", "savded", "ochealth", "biobad", "okpower"}},
        {"dead and steady",
         19.9,
         0,
         80.0,
         0,
         {"evohealth", "rfhealth", "savded", "ochealth", "biobad", "okpower"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t id :
             {SIM_DEAD_BIOME_HEALTH, SIM_RAINFOREST_BIOME_HEALTH, SIM_OCEAN_BIOME_HEALTH})
            probe->SetFeature("", id, {1, 0, c.others});
        // One answer carries both facts: the integer says whether the health is falling, the real
        // number is the health itself. The leading 1 marks the read as successful.
        probe->SetFeature("", SIM_SAVANNAH_BIOME_HEALTH, {1, c.falling, c.savannah});
        probe->SetFeature("", WORLD_AEB_POWER_DISCONNECTED, {1, c.disconnected, 0.0});
        ASSERT_EQ(LoadInto(page, ItemPage("menuscreen", images), surface.get()), 1u);
        for (const std::string& image : images) {
            const bool wanted = std::find(c.shown.begin(), c.shown.end(), image) != c.shown.end();
            EXPECT_EQ(Visible(image), wanted) << image;
        }
    }
    // Each biome in a state of its own, in every rotation: a biome read under another's id, or
    // shown with another's images, shows the wrong state.
    const uint32_t ids[] = {SIM_DEAD_BIOME_HEALTH, SIM_RAINFOREST_BIOME_HEALTH,
                            SIM_SAVANNAH_BIOME_HEALTH, SIM_OCEAN_BIOME_HEALTH};
    const char* const prefixes[] = {"evo", "rf", "sav", "oc"};
    struct State {
        double health;
        int32_t falling;
        const char* suffix;
    };
    const State states[] = {
        {10.0, 1, "ded"}, {30.0, 1, "dy"}, {45.0, 0, "rej"}, {75.0, 0, "health"}};
    for (size_t turn = 0; turn < 4; ++turn) {
        SCOPED_TRACE(turn);
        for (size_t i = 0; i < 4; ++i) {
            // With turn 1 the first biome takes state 1, "dy", and the ocean, at i = 3, wraps
            // round to state 0, "ded". Over the four turns each biome passes through each state.
            const State& st = states[(i + turn) % 4];
            probe->SetFeature("", ids[i], {1, st.falling, st.health});
        }
        ASSERT_EQ(LoadInto(page, ItemPage("menuscreen", images), surface.get()), 1u);
        // The comparison is by address: the one entry this biome was given must be shown, the
        // other three must not.
        for (size_t i = 0; i < 4; ++i)
            for (const State& st : states)
                EXPECT_EQ(Visible(std::string(prefixes[i]) + st.suffix),
                          &st == &states[(i + turn) % 4])
                    << prefixes[i] << st.suffix;
    }

    // A health that is no number is a failed read: reported, the overview left alone.
    probe->SetFeature("", SIM_SAVANNAH_BIOME_HEALTH,
                      {1, 0, std::numeric_limits<double>::quiet_NaN()});
    ClearLog();
    ASSERT_EQ(LoadInto(page, ItemPage("menuscreen", images), surface.get()), 1u);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter SIM_SAVANNAH_BIOME_HEALTH"), 1u);
    // After the last turn the rainforest is still at 10, which would make the overview "biobad" if
    // it were judged. Staying hidden, the image shows that the failed savannah read came first.
    EXPECT_FALSE(Visible("biobad"));
}

// The mail state lives in g_ConsoleAccess and not in a page: 1 once mail has arrived, 2 once it is
// opened. That is how a click on the inbox page puts out the lamp on the menu page.
TEST_F(ConsoleStatusTest, TheMailLampBlinksUntilTheMailIsOpened)
{
    // The menu screen reads these as well. They get valid answers so that none of its other reads
    // fails while the lamp is tested.
    for (uint32_t id : {SIM_DEAD_BIOME_HEALTH, SIM_RAINFOREST_BIOME_HEALTH, SIM_OCEAN_BIOME_HEALTH,
                        SIM_SAVANNAH_BIOME_HEALTH, WORLD_AEB_POWER_DISCONNECTED})
        probe->SetFeature("", id, {1, 0, 60.0});
    probe->SetFeature("", HASKOW_EMAIL_HAS_ARRIVED, {1, 0, 0.0});
    // Far longer than the date field takes: of the 300 characters 99 must remain, which is checked
    // after the mail is found.
    probe->consoleAnswers[kConsoleQueryDate] = ProbeConsoleAnswer{1, std::string(300, 'D')};
    // The lamp's two images at (300, 10), "numail" at (320, 10).
    pubwriter::Page menu = SolidPage("menuscreen", kBackground);
    for (uint8_t colour : {kShown, kOther, kMail})
        menu.images.push_back(vivtest::SolidImage(4, 4, colour));
    // Both lamp images lie on the same spot, so the pixel at (300, 10) tells which one is painted:
    // kShown for lit, kOther for dark and the background for none.
    menu.ornaments.push_back(Image("ewait", 1, 300, 10, 1));
    menu.ornaments.push_back(Image("ewaitoff", 2, 300, 10, 1));
    menu.ornaments.push_back(Image("numail", 3, 320, 10, 1));
    plat::SetManualTick(10000);
    ASSERT_EQ(LoadInto(page, menu, surface.get()), 1u);
    EXPECT_EQ(surface->PixelAt(300, 10), kBackground);

    probe->SetFeature("", HASKOW_EMAIL_HAS_ARRIVED, {1, 1, 0.0});
    probe->events.clear();
    // This tick finds the mail, stores its date and lights the lamp at once. The first tick of the
    // loop below is lit as well, and the change to dark comes after it.
    Tick();
    EXPECT_EQ(g_ConsoleAccess.emailState, 1u);
    EXPECT_EQ(std::strlen(g_ConsoleAccess.emailDate), 99u);
    EXPECT_EQ(surface->PixelAt(300, 10), kShown);
    EXPECT_EQ(surface->PixelAt(320, 10), kMail);
    // Lit on even refreshes, dark on odd ones.
    for (const uint8_t colour : {kShown, kOther, kShown}) {
        Tick();
        EXPECT_EQ(surface->PixelAt(300, 10), colour) << page.m_dwTickCounter;
    }
    // Painting without a tick must not advance the blinking, so the lamp stays as the last tick
    // left it.
    page.PaintOrnaments();
    EXPECT_EQ(surface->PixelAt(300, 10), kShown);

    // The inbox: "bolder" until opened, then "extra", whose click writes the date.
    std::strcpy(g_ConsoleAccess.emailDate, "Mon 3 May");
    pubwriter::Page inbox = ItemPage("emailin", {"bolder", "extra"});
    inbox.hotspots.push_back(vivtest::Hotspot("17_list", {600, 400, 610, 410}));
    TCConsolePage box;
    // Both pages share one context, but their items are separate: the menu page loaded before is
    // not changed by what happens in this one.
    box.SetContext(&context);
    ASSERT_EQ(LoadInto(box, inbox, surface.get()), 1u);
    uint32_t enabled = 0;
    box.GetHotspotRect("bolder", nullptr, &enabled);
    EXPECT_EQ(enabled, 1u);
    box.GetHotspotRect("extra", nullptr, &enabled);
    EXPECT_EQ(enabled, 0u);
    ConsoleActionRecord click;
    std::strcpy(click.szName, "bolder");
    box.AfterAction(&click);
    EXPECT_EQ(g_ConsoleAccess.emailState, 2u);
    box.GetHotspotRect("extra", nullptr, &enabled);
    EXPECT_EQ(enabled, 1u);
    // Written at (253, 116).
    const plat::Rect date{253, 116, 400, 140};
    // The area is wiped before the click, so any pixel in it that differs from the background
    // afterwards comes from the date. The pixel at x = 252 then shows that the text does not begin
    // further left.
    surface->ColorFill(&date, kBackground);
    std::strcpy(click.szName, "extra");
    box.AfterAction(&click);
    size_t inked = 0;
    for (int32_t y = date.top; y < date.bottom; ++y)
        for (int32_t x = date.left; x < date.right; ++x)
            inked += surface->PixelAt(x, y) != kBackground;
    EXPECT_GT(inked, 0u);
    EXPECT_EQ(surface->PixelAt(252, 116), kBackground);

    // Opened: no lamp any more.
    ASSERT_EQ(LoadInto(page, menu, surface.get()), 1u);
    Tick();
    EXPECT_EQ(surface->PixelAt(300, 10), kBackground);
}

TEST_F(ConsoleStatusTest, APanelsRangeImageFollowsItsLevel)
{
    const std::vector<std::string> ranges = {"0to9",   "10to20", "21to40",
                                             "41to60", "61to80", "81plus"};
    page.SetMode(kConsolePanelPage);
    ASSERT_EQ(LoadInto(page, ItemPage("panelsump", ranges, true, 200, 200), surface.get()), 1u);
    // Neighbouring rows must lie in different ranges. Two in a row with the same range would not
    // repaint, and the check for one repaint would fail.
    const std::pair<double, const char*> cases[] = {
        {20.9, "10to20"}, {21.0, "21to40"}, {-3.0, "0to9"}, {80.99, "61to80"}, {100.0, "81plus"}};
    for (const auto& [level, name] : cases) {
        SCOPED_TRACE(level);
        page.StoredGauge(2).value = level;
        // The surface is wiped for each level, so the pixel found afterwards was painted by this
        // call and not by an earlier row.
        surface->ColorFill(nullptr, kBackground);
        context.recompose = 0;
        page.ShowRangeImage(2);
        EXPECT_STREQ(page.RangeName(), name);
        EXPECT_EQ(context.recompose, 1u);
        // ItemPage places the items 10 apart in list order, so the index gives the position:
        // "61to80" has index 4 and is looked for at x = 40.
        const auto at = std::find(ranges.begin(), ranges.end(), name) - ranges.begin();
        EXPECT_EQ(surface->PixelAt(static_cast<int32_t>(at) * 10, 10), kShown);
    }
    // The same range again paints nothing.
    context.recompose = 0;
    page.ShowRangeImage(2);
    EXPECT_EQ(context.recompose, 0u);
}

// The lamp is lit when the alarm bits meet at least one of the two masks, and a repaint is asked
// for when it changes. The steps build on each other, so their order matters.
TEST_F(ConsoleStatusTest, TheAlarmLampFollowsEitherMask)
{
    page.SetMode(kConsolePanelPage);
    ASSERT_EQ(LoadInto(page, ItemPage("panelheat", {"dangerlev"}, true, 200, 200), surface.get()),
              1u);
    std::strcpy(page.m_szFeature, "fsheater");
    const plat::Point at{60, 60};  // the lamp box from (41, 57)
    const uint32_t maskA = 0x1, maskB = 0x40;
    struct Step {
        int32_t alarms;
        uint32_t repainted;
        uint8_t lamp;
    };
    // 0x40 meets maskB and lights the lamp, and the same bits again paint nothing. 0x2 meets
    // neither mask, which puts the lamp back to colour 203, and 0x1 lights it through maskA.
    const Step steps[] = {{0x40, 1, kShown}, {0x40, 0, kShown}, {0x2, 1, 203}, {0x1, 1, kShown}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.alarms);
        probe->SetFeature("fsheater", FEATURE_ALARMS, {1, s.alarms, 0.0});
        context.recompose = 0;
        page.ShowAlarms(2, at, 203, maskA, maskB);
        EXPECT_EQ(context.recompose, s.repainted);
        EXPECT_EQ(surface->PixelAt(42, 58), s.lamp);
    }
    probe->SetFeature("fsheater", FEATURE_ALARMS, {0, 0, 0.0});
    ClearLog();
    page.ShowAlarms(2, at, 203, maskA, maskB);
    EXPECT_EQ(LogCount("VN4: Failed to get the value of parameter FEATURE_ALARMS for feature "
                       "'fsheater'."),
              1u);
}

// The active group with its loop sound needs the console's sounds.
using ConsoleActiveTest = ConsoleFixture;

// Group 25 and the loop must both follow FEATURE_ACTIVE. The panel is opened through the console's
// own actions here, since closing it is what has to stop the loop at the end.
TEST_F(ConsoleActiveTest, AnActiveFeatureShowsGroup25AndPlaysThePanelsLoop)
{
    pubwriter::Page panel = SolidPage("panelcfan", kBackground, 198, 400);
    panel.images.push_back(vivtest::SolidImage(4, 4, kShown));
    panel.ornaments.push_back(Image("25_run", 1, 10, 10, 1));
    g_ConsoleAccess.loggedIn = 1;
    std::vector<pubwriter::Page> pages = {SolidPage("other", kOtherColour),
                                          SolidPage("initial", kInitialColour),
                                          SolidPage("menuscreen", kMenuScreenColour), panel};
    ASSERT_NO_FATAL_FAILURE(StartConsole(&pages));
    ASSERT_TRUE(OpenConsole(nullptr, 0));
    ConsoleActionRecord show;
    show.verb = 26;
    // The panel is the fourth entry of the list above, counted from one.
    show.p[0] = 4;
    show.p[1] = 442;
    show.p[2] = 72;
    ASSERT_TRUE(g_pConsole->DispatchAction(&show, true));
    TCConsolePage& page = g_pConsole->PanelPage();
    // The feature and the loop number are set by hand, so RefreshActive is tested apart from any
    // panel's build. Loop 2 is the handle at index 1 that `looping` watches.
    std::strcpy(page.m_szFeature, "fs9mixer");
    page.m_nLoopSound = 2;
    auto looping = [] {
        const int32_t h = g_aConsoleLoopHandles[1];
        return h >= 0 && GetWaveSound(static_cast<uint32_t>(h)) != nullptr &&
               GetWaveSound(static_cast<uint32_t>(h))->IsPlaying();
    };
    auto groupShown = [&] {
        uint32_t mask = 0;
        page.GetGroupMask(&mask);
        // Each group has its own bit in the mask, so group 25 is bit 25.
        return ((mask >> 25) & 1) != 0;
    };
    // Active comes first so that the second round has a playing loop to stop and a visible group
    // to hide.
    for (const int32_t active : {1, 0}) {
        SCOPED_TRACE(active);
        probe->SetFeature("fs9mixer", FEATURE_ACTIVE, {1, active, 0.0});
        page.RefreshActive(2);
        EXPECT_EQ(groupShown(), active == 1);
        EXPECT_EQ(looping(), active == 1);
    }
    // The page's loop ends with the page.
    probe->SetFeature("fs9mixer", FEATURE_ACTIVE, {1, 1, 0.0});
    page.RefreshActive(2);
    // The loop has to be running again before the panel closes, otherwise the silence checked
    // afterwards would prove nothing.
    ASSERT_TRUE(looping());
    ConsoleActionRecord close;
    close.verb = 27;
    ASSERT_TRUE(g_pConsole->DispatchAction(&close, true));
    EXPECT_FALSE(looping());
}

}  // namespace
