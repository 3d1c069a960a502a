// Pages: loading and the checks that a page suits its window, the hit test, triggers, timed
// actions on the manual clock, hotspot and item states, and the view's coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/engine_memory.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"
#include "tests/support/page_fixture.h"

namespace {

using pubwriter::Hotspot;
using pubwriter::Page;
using pubwriter::TimedAction;

constexpr uint32_t kButtonOnMove = 1;  // button 1 of the sections read below: trigger on move
// A hotspot with this button value fires from OnButtonDown, while the default 0 waits for
// OnButtonUp; the press test below uses both.
constexpr uint32_t kButtonOnPress = 0xFFFFFFFE;

// All four edges belong to the hotspot, so 0..99 is 100 pixels wide. p[0] is set to 7 only as a
// marker, which the release test finds again in the filled ActionRecord. Verb 13 makes a
// drop-zone, whose hit rectangle comes from p[2] and p[3] instead of these edges.
Hotspot MakeHotspot(const char* name, int32_t l, int32_t t, int32_t r, int32_t b,
                    uint32_t button = 0, uint32_t verb = 2)
{
    Hotspot h;
    h.name = name;
    h.left = l, h.top = t, h.right = r, h.bottom = b;
    h.button = button;
    h.action.verb = verb;
    h.action.p[0] = 7;
    return h;
}

// The default size passes the main window's size check without leaving room to scroll; tests that
// need scrolling pass a larger size.
Page PlainPage(const char* name, uint32_t width = 640, uint32_t height = 480, uint32_t flags = 0)
{
    Page p;
    p.name = name;
    p.width = width;
    p.height = height;
    p.flags = flags;
    return p;
}

class TCPageTest : public PageFixture {
protected:
    // The probe must be loaded before its answers can be set. Its answer of 1 lets an action go
    // ahead; with 0 the page asks the library but fills no record, as the refusal tests show. The
    // section read last gives button 1 its move trigger, which kButtonOnMove relies on.
    void SetUp() override
    {
        PageFixture::SetUp();
        LoadProbe();
        probe->answers[kSlotHotspot] = 1;
        probe->answers[kSlotTimedAction] = 1;
        ReadSections({{{kTriggerOnMoveOnto, 5, 0, 0, {}}}, 0, {}}, {});
    }
    // This is a real move, not a query: it sends highlight events and may fire a move trigger,
    // whose record is dropped here. Tests that need the record call OnMouseMove themselves.
    int32_t HotAfterMove(int32_t x, int32_t y)
    {
        ActionRecord record;
        page.OnMouseMove(x, y, true, record);
        return page.HotHotspot();
    }
    // Gives the texts of one slot's events in the order they arrived, so a comparison checks both
    // order and count.
    std::vector<std::string> EventsOf(uint32_t slot) const
    {
        std::vector<std::string> names;
        for (const ProbeEvent& e : probe->events) {
            if (e.slot == slot) names.push_back(e.text);
        }
        return names;
    }
};

// Point (60, 60) lies in both A and B and gives 1, because the hotspot later in the list wins.
// (149, 149) is still B and (150, 150) is nothing, and the disabled "off" is passed over at (250,
// 250).
TEST_F(TCPageTest, LaterHotspotWinsAndEdgesAreInside)
{
    Page p = PlainPage("hits");
    p.hotspots = {MakeHotspot("A", 0, 0, 99, 99), MakeHotspot("B", 50, 50, 149, 149),
                  MakeHotspot("off", 200, 200, 300, 300),
                  MakeHotspot("drop", 0, 0, 639, 479, 0, 13)};
    p.hotspots[2].flags = kHotspotDisabled;
    // The drop-zone is hit inside its p3/p4 rectangle (400..420, 10..20), not its record's.
    p.hotspots[3].action.p[2] = 400u | (10u << 16);
    // Each parameter packs a corner as x in the low 16 bits and y in the high 16 bits, so x 420
    // still hits and x 421 misses.
    p.hotspots[3].action.p[3] = 420u | (20u << 16);
    WritePages({p});
    ASSERT_TRUE(Show(1));

    struct Case {
        int32_t x, y, hot;
    } cases[] = {{10, 10, 0}, {60, 60, 1},    {99, 99, 1},  {149, 149, 1}, {150, 150, -1},
                 {49, 49, 0}, {250, 250, -1}, {420, 20, 3}, {421, 20, -1}, {400, 10, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(HotAfterMove(c.x, c.y), c.hot) << c.x << "," << c.y;
    }
    // With B disabled the same point falls through to A underneath. The second identical move must
    // add no highlight event, which the list below depends on.
    ASSERT_TRUE(page.SetHotspotState("B", 0, false));
    EXPECT_EQ(HotAfterMove(60, 60), 0);
    EXPECT_EQ(HotAfterMove(60, 60), 0);
    // Highlight events: on and off as the hot hotspot changed, none when it stayed.
    EXPECT_EQ(EventsOf(kSlotHotspotHighlight),
              (std::vector<std::string>{"A", "A", "B", "B", "A", "A", "drop", "drop", "drop",
                                        "drop", "A"}));
}

// Press and release take no position: they act on whatever the last move made hot. So each step
// here moves first, or relies on the pointer still being where the step before left it.
TEST_F(TCPageTest, ReleaseFiresOnlyOverThePressedHotspot)
{
    Page p = PlainPage("press");
    p.hotspots = {MakeHotspot("A", 0, 0, 99, 99), MakeHotspot("B", 200, 0, 299, 99),
                  MakeHotspot("P", 400, 0, 499, 99, kButtonOnPress)};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    ActionRecord record;

    // Press on A, drag to B, release: nothing, and pressed is cleared.
    HotAfterMove(10, 10);
    EXPECT_FALSE(page.OnButtonDown(record));  // A fires on release: nothing filled, so FALSE
    EXPECT_EQ(page.PressedHotspot(), 0);
    HotAfterMove(210, 10);
    EXPECT_FALSE(page.OnButtonUp(record));
    EXPECT_EQ(page.PressedHotspot(), -1);

    // Press and release on B fires B with its rectangle and action.
    record = {};
    // No move is needed, as the pointer is still over B from the drag. The record is emptied first
    // so that the values checked below can only come from this release.
    EXPECT_FALSE(page.OnButtonDown(record));
    ASSERT_TRUE(page.OnButtonUp(record));
    EXPECT_EQ(record.item, 1u);
    EXPECT_EQ(record.sourceWindow, -1);
    EXPECT_EQ(record.left, 200);
    EXPECT_EQ(record.bottom, 99);
    EXPECT_EQ(record.action.verb, 2u);
    EXPECT_EQ(record.action.p[0], 7u);

    // A press hotspot fires on the press; the release after it fills nothing.
    HotAfterMove(410, 10);
    EXPECT_TRUE(page.OnButtonDown(record));
    EXPECT_EQ(record.item, 2u);
    EXPECT_FALSE(page.OnButtonUp(record));

    // The library refuses: no action.
    probe->answers[kSlotHotspot] = 0;
    HotAfterMove(210, 10);
    page.OnButtonDown(record);
    EXPECT_FALSE(page.OnButtonUp(record));
    // The library is asked only when an action is about to fire, so the drag from A left no event.
    // The last "B" is the question it answered with 0: a refusal is still recorded.
    EXPECT_EQ(EventsOf(kSlotHotspot), (std::vector<std::string>{"B", "P", "B"}));
}

// Firing on a move disables the hotspot, which is what stops it firing again on each further move.
// Enabling it is enough to make it fire once more, even though the pointer never left its
// rectangle. The lookup of "m" finds "M", as names ignore case.
TEST_F(TCPageTest, MoveOnHotspotFiresOnceUntilEnabledAgain)
{
    Page p = PlainPage("move");
    p.hotspots = {MakeHotspot("M", 0, 0, 99, 99, kButtonOnMove)};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    ActionRecord record;
    EXPECT_TRUE(page.OnMouseMove(5, 5, true, record));
    EXPECT_FALSE(page.OnMouseMove(6, 6, true, record));
    bool enabled = true;
    ASSERT_TRUE(page.GetHotspotState("m", &enabled));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(page.SetHotspotStateByIndex(0, 1));
    EXPECT_TRUE(page.OnMouseMove(7, 7, true, record));
    EXPECT_EQ(EventsOf(kSlotHotspot).size(), 2u);
}

TEST_F(TCPageTest, TimedActionsFireOnTheManualClock)
{
    Page p = PlainPage("timed");
    // Delay and interval count quarter seconds: 2 is 0.5 s, 4 is 1 s and 8 is 2 s. A repeat count
    // of 2 means two firings after the first, so "twice" fires three times, at 0, 1 and 2 s.
    TimedAction twice{0, 0, 2, 4, {9, {}}, "twice"};  // now, then two more at 1 s
    TimedAction ever{kTimedActionRepeatForEver, 2, 0, 4, {0, {}}, "ever"};  // 0.5 s, then every 1 s
    TimedAction later{0, 8, 0, 0, {0, {}}, "later"};                        // 2 s
    p.timedActions = {twice, ever, later};
    WritePages({p});
    ASSERT_TRUE(Show(1));

    // Fired names per poll round, polling until nothing fires, at each time step.
    auto pollAll = [this] {
        std::string fired;
        ActionRecord record;
        while (page.PollTimedActions(record)) {
            fired += page.TimedActions()[record.item & ~kTimedActionItemBit].szName;
            fired += ' ';
            EXPECT_EQ(record.left, -1);
            EXPECT_NE(record.item & kTimedActionItemBit, 0u);
        }
        return fired;
    };
    // The steps reach 0, 0.5, 1, 1.5, 2, 2.5, 3.5 and 8.5 s. At 2 s two actions are due and come
    // in list order. After the 5 s jump "ever" fires once, not five times: missed repeats are not
    // made up.
    struct Step {
        uint32_t advance;
        const char* fired;
    } steps[] = {{0, "twice "},         {500, "ever "}, {500, "twice "}, {500, "ever "},
                 {500, "twice later "}, {500, "ever "}, {1000, "ever "}, {5000, "ever "}};
    for (const Step& s : steps) {
        plat::AdvanceManualTick(s.advance);
        EXPECT_EQ(pollAll(), s.fired) << plat::GetTickCount();
    }
    // An action with no firings left stays in the list with its delay set to kTimedActionSpent, so
    // the indexes of the others do not move.
    EXPECT_EQ(page.TimedActions()[0].delay, kTimedActionSpent);
    EXPECT_EQ(page.TimedActions()[2].delay, kTimedActionSpent);
}

TEST_F(TCPageTest, RefusedOrDisabledTimedActionWaitsForItsNextDueTime)
{
    Page p = PlainPage("refuse");
    p.timedActions = {{kTimedActionRepeatForEver, 4, 0, 4, {}, "tick"}};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    ActionRecord record;
    probe->answers[kSlotTimedAction] = 0;
    plat::AdvanceManualTick(1000);
    EXPECT_FALSE(page.PollTimedActions(record));
    probe->answers[kSlotTimedAction] = 1;
    plat::AdvanceManualTick(999);
    EXPECT_FALSE(page.PollTimedActions(record));
    // Held for a pause of 5 s: due 5 s later than it was.
    page.ShiftTimedActions(5000);
    plat::AdvanceManualTick(1);
    EXPECT_FALSE(page.PollTimedActions(record));
    plat::AdvanceManualTick(5000);
    EXPECT_TRUE(page.PollTimedActions(record));
    ASSERT_TRUE(page.SetTimedActionState("TICK", 0));
    plat::AdvanceManualTick(1000);
    EXPECT_FALSE(page.PollTimedActions(record));
    EXPECT_EQ(EventsOf(kSlotTimedAction).size(), 2u);
}

// Without wrap-around the largest start is the page size less the 640 x 480 view: 0 for "narrow",
// 640 and 480 for "wide". Larger values are cut to that and logged, while negative ones become 0
// without a message. A wrap-around page keeps x 1000 and turns -100 into 1180, which is 1280 -
// 100.
TEST_F(TCPageTest, StartPositionIsCorrectedForItsPage)
{
    WritePages({PlainPage("narrow"), PlainPage("wrap", 1280, 480, kPageWrapAround),
                PlainPage("wide", 1280, 960)});
    struct Case {
        uint32_t page;
        plat::Point start, expected;
        const char* log;
    } cases[] = {
        {1,
         {10, 0},
         {0, 0},
         "Specified starting X coordinate (10) too big for primary page narrow.\n"},
        {2, {1000, 0}, {1000, 0}, ""},
        {2, {-100, 0}, {1180, 0}, ""},
        {3,
         {700, 500},
         {640, 480},
         "Specified starting X coordinate (700) too big for primary page wide.\n"
         "Specified starting Y coordinate (500) too big for primary page wide.\n"},
        {3, {-5, -7}, {0, 0}, ""},
    };
    for (const Case& c : cases) {
        ClearLog();
        ASSERT_TRUE(Show(c.page, -1, c.start));
        EXPECT_EQ(lastStart, c.expected) << c.page;
        EXPECT_EQ(owner.scrollX, c.expected.x);
        EXPECT_EQ(ReadLog(), c.log);
    }
}

// Pages are numbered from 1 in the order written, so 5 is "sim". Window -1 is the main window and
// 3 a popup. A refused page must leave the object unloaded, even when the case before had loaded
// one.
TEST_F(TCPageTest, PageMustSuitItsWindow)
{
    WritePages({PlainPage("primary"), PlainPage("popup", 10, 10, kPagePopup),
                PlainPage("menu479", 640, 479), PlainPage("small", 320, 480),
                PlainPage("sim", 640, 368)});
    struct Case {
        uint32_t page;
        int32_t window;
        bool shown;
        const char* log;
    } cases[] = {
        {2, 3, true, ""},
        {1, 3, false,
         "Page primary is a primary page, and cannot be displayed in a popup window.\n"},
        {2, -1, false, "Page popup is a popup page, and cannot be displayed in the main window.\n"},
        {3, kMenuWindowId, false,
         "Width and/or height of a menu page are not correct.  They must be 640 and 480.\n"},
        {1, kMenuWindowId, true, ""},
        {5, kSimStatusWindowId, true, ""},
        {4, -1, false,
         "Width (320) and/or height (480) of primary page small smaller than the publication book "
         "size.\n"},
    };
    for (const Case& c : cases) {
        ClearLog();
        EXPECT_EQ(Show(c.page, c.window), c.shown) << c.page << " in " << c.window;
        EXPECT_EQ(page.IsLoaded(), c.shown);
        EXPECT_EQ(ReadLog(), c.log);
    }
    // The menu and the sim-status window raise no page events.
    probe->events.clear();
    ASSERT_TRUE(Show(1, kMenuWindowId));
    EXPECT_TRUE(probe->events.empty());
    ASSERT_TRUE(Show(1, -1));
    EXPECT_EQ(probe->Slots(), (std::vector<uint32_t>{kSlotPageLoaded, kSlotPageReady}));
}

// The 2560 columns make eight sectors of 320, and sector 1 is centred on column 0, reaching from
// -160 to 159. Scroll 1080 puts the centre at 1400, and (1400 + 160) / 320 is 4, so sector 5.
// Centre 2399 is the last column of sector 8; 2400 is sector 1 again.
TEST_F(TCPageTest, CompassSectorFollowsTheViewCentre)
{
    WritePages({PlainPage("pano", 2560, 480, kPageWrapAround)});
    ASSERT_TRUE(Show(1));
    EXPECT_TRUE(page.IsPanoramic());
    struct Case {
        int32_t scrollX;  // the centre column is at page x scrollX + 320
        uint32_t sector;
    } cases[] = {{-220, 1}, {1080, 5}, {2560 - 320 - 161, 8}, {2560 - 320 - 160, 1}, {0, 2}};
    for (const Case& c : cases) {
        owner.scrollX = c.scrollX;
        page.UpdateViewDirection(false);
        EXPECT_EQ(page.CompassSector(), c.sector) << c.scrollX;
    }
    // Display reported sector 2; each change is reported once, with the sector.
    std::vector<uint32_t> headings;
    for (const ProbeEvent& e : probe->events) {
        if (e.slot == kSlotCompassHeading) headings.push_back(e.number);
    }
    EXPECT_EQ(headings, (std::vector<uint32_t>{2, 1, 5, 8, 1, 2}));
    page.UpdateViewDirection(false);
    page.UpdateViewDirection(true);
    EXPECT_EQ(probe->events.back().number, 2u) << "forced: the same sector again";
}

// Both axes wrap: x 1200 + 100 gives 1300 - 1280 = 20, and y 10 - 20 gives 960 - 10 = 950. From
// -1290 the page width must be added twice to reach 1270, so a single correction would not do.
TEST_F(TCPageTest, ScreenToPageWrapsEvenBelowZero)
{
    WritePages({PlainPage("wrap", 1280, 960, kPageWrapAround)});
    ASSERT_TRUE(Show(1));
    owner.scrollX = 1200;
    owner.scrollY = 10;
    plat::Point p{100, -20};
    ASSERT_TRUE(page.ScreenToPage(p));
    EXPECT_EQ(p, (plat::Point{20, 950}));
    p = {-1290, 5};
    owner.scrollX = 0;
    ASSERT_TRUE(page.ScreenToPage(p));
    EXPECT_EQ(p, (plat::Point{1270, 15}));
    // Past the right end, a rectangle in the wrapped part moves right.
    owner.scrollX = 1000;
    plat::Rect r{10, 20, 30, 40};
    ASSERT_TRUE(page.PageRectToView(r));
    EXPECT_EQ(r, (plat::Rect{290, 10, 310, 30}));
    r = {1100, 0, 1150, 5};
    ASSERT_TRUE(page.PageRectToView(r));
    EXPECT_EQ(r, (plat::Rect{100, -10, 150, -5}));
}

// The third argument selects prefix matching: "DOOR" reaches door1 and doorway but not trapdoor. A
// prefix that matches nothing still succeeds, while an empty prefix or an unmatched full name
// fails.
TEST_F(TCPageTest, HotspotStatesByNameAndPrefix)
{
    Page p = PlainPage("doors");
    p.hotspots = {MakeHotspot("door1", 0, 0, 9, 9), MakeHotspot("doorway", 0, 0, 9, 9),
                  MakeHotspot("trapdoor", 0, 0, 9, 9), MakeHotspot("drop", 0, 0, 9, 9, 0, 13)};
    p.hotspots[3].action.p[1] = 1;  // a drop-zone kept closed
    WritePages({p});
    ASSERT_TRUE(Show(1));
    auto states = [this] {
        std::string s;
        for (const HotspotRecord& h : page.Hotspots())
            s += (h.flags & kHotspotDisabled) ? '0' : '1';
        return s;
    };
    EXPECT_EQ(states(), "1111");
    EXPECT_TRUE(page.SetHotspotState("DOOR", 0, true));
    EXPECT_EQ(states(), "0011");
    EXPECT_TRUE(page.SetHotspotState("nothing", 0, true));
    EXPECT_FALSE(page.SetHotspotState("", 0, true));
    EXPECT_FALSE(page.SetHotspotState("door", 0, false));
    // Enabling all hotspots skips the drop-zone whose p[1] is 1 and even switches it off, though
    // it was enabled after loading.
    EXPECT_TRUE(page.SetAllHotspotsState(1));
    EXPECT_EQ(states(), "1110");
    // State 7 does not count as enabling: trapdoor was on and goes off.
    EXPECT_TRUE(page.SetHotspotState("TrapDoor", 7, false));
    EXPECT_EQ(states(), "1100");
    EXPECT_EQ(page.FindHotspot("DOORWAY"), 1);
    EXPECT_FALSE(page.SetHotspotStateByIndex(4, 1));
}

TEST_F(TCPageTest, ItemStatesRoundTripAndStopAtAnUnknownName)
{
    Page p = PlainPage("items");
    p.hotspots = {MakeHotspot("h1", 0, 0, 9, 9), MakeHotspot("h2", 0, 0, 9, 9)};
    p.ornaments = {{"orn", 2, 0, 0, 0, 0, 0}};
    WritePages({p});
    ASSERT_TRUE(Show(1));
    uint32_t hotspotCount = 0, ornamentCount = 0;
    PageItemState* hotspots = nullptr;
    PageItemState* ornaments = nullptr;
    // The page allocates both arrays and the caller owns them, so they are released with
    // EngineFree at the end. They are copies: changing flags here does nothing to the page until
    // SetItemStates is called.
    ASSERT_TRUE(page.GetItemStates(&hotspotCount, &hotspots, &ornamentCount, &ornaments));
    ASSERT_EQ(hotspotCount, 2u);
    ASSERT_EQ(ornamentCount, 1u);
    EXPECT_STREQ(hotspots[1].name, "h2");
    hotspots[0].flags = 0x81;
    hotspots[1].flags = 0x01;
    ornaments[0].flags = 0x10;
    EXPECT_TRUE(page.SetItemStates(2, hotspots, 1, ornaments));
    EXPECT_EQ(page.Hotspots()[0].flags, 0x81u);
    EXPECT_EQ(page.Ornaments()[0].flags, 0x10u);
    // An unknown name stops the walk; what came before it stays applied.
    hotspots[0].flags = 0;
    // Items are matched by name and applied in order. h1 has already taken flags 0 when "h9"
    // fails, and h2 keeps its 0x01, so a caller cannot treat FALSE as "nothing changed".
    std::snprintf(hotspots[1].name, sizeof hotspots[1].name, "h9");
    EXPECT_FALSE(page.SetItemStates(2, hotspots, 1, ornaments));
    EXPECT_EQ(page.Hotspots()[0].flags, 0u);
    EXPECT_EQ(page.Hotspots()[1].flags, 0x01u);
    EngineFree(hotspots);
    EngineFree(ornaments);
}

// Nothing is shown here, so the page is in its unloaded state. Each call has to report failure in
// its own way: FALSE, -1 or a null pointer.
TEST_F(TCPageTest, QueriesFailOnAPageThatIsNotLoaded)
{
    ActionRecord record;
    plat::Point point{1, 2};
    uint32_t w = 0, h = 0;
    EXPECT_FALSE(page.OnMouseMove(0, 0, true, record));
    EXPECT_FALSE(page.PollTimedActions(record));
    EXPECT_FALSE(page.ScreenToPage(point));
    EXPECT_FALSE(page.GetSize(&w, &h));
    EXPECT_EQ(page.FindHotspot("x"), -1);
    EXPECT_EQ(page.GetFileName(0), nullptr);
    EXPECT_FALSE(page.Redraw(owner.surface.get()));
}

}  // namespace
