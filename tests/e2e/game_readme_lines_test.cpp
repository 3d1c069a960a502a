// What the README tells a new player of where things lie, what food gives and how the
// dispenser opens, played as the player does: each tool lies on the view of the site its table
// names, and a click there takes it; the first day's route passes ten fuses, each on a view of
// it; food taken and eaten with Space raises the status panel's food and water gauges by what
// the table says it gives, and coffee its water and, for three cups, energy; the pass card opens
// PH12's dispenser, whose buttons read their words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/objects/object_surfaces.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using namespace readme;
using GameReadmeLinesTest = GameStepsTest;

// Of the rectangle a tool's picture is drawn in, the share its drawn pixels at least cover: a
// tool taken leaves far more of it changed than the little that moves there by itself (leaves,
// the ground's light: some 5 in 100 when the picture was never drawn).
constexpr double kTakenAway = 0.3;

// The object lying where the view shows it taken with a click on its place.
bool TakeFromTheView(int32_t object)
{
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone);
    if (!ClickHotspot(zone.hotspot)) return false;
    GameSession::Wait(kLook);
    return g_GameObjects.HeldObject() == object;
}

// Where the engine draws a tool lying in its place: its picture stands on the place's bottom,
// centred (right and bottom inclusive, of the page).
plat::Rect PictureInPlace(int32_t tool, const std::string& hotspot)
{
    const TCPage& page = g_pMainWnd->GetPage();
    const int32_t found = page.FindHotspot(hotspot);
    if (found < 0) return {};
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(found)];
    const GameObjectState* state = g_GameObjects.StateOf(static_cast<uint32_t>(tool));
    const DropZonePlacement place = PlaceInDropZone({h.left, h.top, h.right + 1, h.bottom + 1},
                                                    static_cast<int32_t>(state->normalWidth),
                                                    static_cast<int32_t>(state->normalHeight));
    return {place.at.x, place.at.y, place.at.x + (place.source.right - place.source.left) - 1,
            place.at.y + (place.source.bottom - place.source.top) - 1};
}

// The window's view as presented, the pointer's square left out wherever it rests (at the
// view's centre on a panorama, put aside at the view's corner elsewhere): each pixel's colour,
// and whether it shows a rectangle of the page (right and bottom inclusive).
struct ViewRead {
    plat::Rect area;
    std::vector<uint32_t> colours;
    std::vector<bool> inPlace;
    bool PlaceInView() const
    {
        return std::find(inPlace.begin(), inPlace.end(), true) != inPlace.end();
    }
};

ViewRead ReadView(const plat::Rect& rect)
{
    if (g_bPanningMode == 0) PointerAside();
    ViewRead read;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return read;
    const TCPage& page = g_pMainWnd->GetPage();
    read.area = g_pMainWnd->GetVisibleArea();
    const plat::Rect& area = read.area;
    const plat::Point pointer = g_bPanningMode != 0 ? plat::Point{(area.left + area.right) / 2,
                                                                  (area.top + area.bottom) / 2}
                                                    : plat::Point{area.left + 2, area.top + 2};
    constexpr int32_t kSide = 32;  // the pointer's picture
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            if (x >= pointer.x - kSide && x < pointer.x + kSide && y >= pointer.y - kSide &&
                y < pointer.y + kSide)
                continue;
            plat::Point p{x - area.left, y - area.top};
            read.colours.push_back(host->PixelAt(x, y) & 0xFFFFFF);
            read.inPlace.push_back(page.ScreenToPage(p) && p.x >= rect.left && p.x <= rect.right &&
                                   p.y >= rect.top && p.y <= rect.bottom);
        }
    }
    return read;
}

// Of the pixels showing the place, the share whose colour changed between two reads of one view
// otherwise than the rest of the view's colours did. A change of the site's palette meanwhile
// (at RHUT it is still settling after the arrival when the tool is taken) turns every pixel of a
// colour into one other colour, here as elsewhere in the view, and counts for nothing: only what
// went from the place itself does.
double ShareChangedBeyondThePalette(const ViewRead& before, const ViewRead& after)
{
    if (before.area != after.area || before.inPlace != after.inPlace) return 0.0;
    // Each colour of the rest of the view, and the colour it shows as afterwards most often.
    std::unordered_map<uint32_t, std::unordered_map<uint32_t, size_t>> became;
    for (size_t i = 0; i < before.colours.size(); ++i) {
        if (!before.inPlace[i]) ++became[before.colours[i]][after.colours[i]];
    }
    std::unordered_map<uint32_t, uint32_t> recoloured;
    for (const auto& [was, now] : became) {
        recoloured[was] =
            std::max_element(now.begin(), now.end(), [](const auto& a, const auto& b) {
                return a.second < b.second;
            })->first;
    }
    size_t shown = 0, changed = 0;
    for (size_t i = 0; i < before.colours.size(); ++i) {
        if (!before.inPlace[i]) continue;
        ++shown;
        const auto found = recoloured.find(before.colours[i]);
        const uint32_t unmoved = found != recoloured.end() ? found->second : before.colours[i];
        changed += after.colours[i] != unmoved ? 1 : 0;
    }
    return shown == 0 ? 0.0 : static_cast<double>(changed) / static_cast<double>(shown);
}

// Each tool where the tools table says it lies: reached as a player walks there and turns the
// view until its place lies whole in the window, the tool shows there: taken by a click on its
// place, the window changes over much of the rectangle its picture is drawn in, beyond what a
// change of the site's palette meanwhile recolours (no palette read: sites show their own
// colours); put down again there.
TEST_F(GameReadmeLinesTest, EachToolLiesWhereTheToolsTableSays)
{
    struct Row {
        const char* tool;
        const char* site;
    };
    const Row rows[] = {
        {"medipass", "R3"}, {"oxy_cyl", "BR"},  {"fireCO23", "S1"}, {"fireCO22", "R9"},
        {"fireCO24", "S2"}, {"fireCO25", "S3"}, {"canteen", "S3"},  {"oxy_mask", "RHUT"},
        {"kukri", "R2"},    {"latex", "S4"},    {"fishrod", "R2"},  {"sb_blow", "S8"},
        {"sb_pick", "S6"},  {"compass", "R5"},  {"goggles", "R6"},
    };
    const WalkPacing pacing;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tool);
        const int32_t tool = ObjectNamed(row.tool);
        ASSERT_GE(tool, 0);
        std::string stopped;
        ASSERT_TRUE(JourneyTo(game, row.site, &stopped)) << stopped;
        const std::vector<int32_t> here = ObjectsLyingHere(row.tool);
        ASSERT_EQ(here.size(), 1u) << "not on " << row.site << "'s view";
        const std::string place =
            ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(tool))->dropZone).hotspot;
        ASSERT_TRUE(NotSeenWholeTurningRound({place}).empty()) << place << " never in view";
        const plat::Rect drawn = PictureInPlace(tool, place);
        const ViewRead lying = ReadView(drawn);
        ASSERT_TRUE(lying.PlaceInView()) << place << " not in the window";
        ASSERT_TRUE(TakeFromTheView(tool)) << "a click on its place does not take it";
        const double byTaking = ShareChangedBeyondThePalette(lying, ReadView(drawn));
        EXPECT_GT(byTaking, kTakenAway) << "nothing went from " << place << " when it was taken ("
                                        << byTaking << " of its picture's pixels changed)";
        GameSession::Key(story::kKeyDrop);
        GameSession::Wait(kLook);
    }
}

// The first day's route as the README walks it, every fuse lying on a view of it taken and put
// on the objects bar: ten in all.
TEST_F(GameReadmeLinesTest, TheFirstDaysRoutePassesTenFuses)
{
    const char* const route[] = {"R1", "R3",  "BR",  "BS",  "S1",   "BS",   "BO",
                                 "BP", "PH2", "PH1", "PH7", "PH10", "PH11", "PH12"};
    const WalkPacing pacing;
    size_t taken = 0;
    for (const char* site : route) {
        SCOPED_TRACE(site);
        std::string stopped;
        ASSERT_TRUE(JourneyTo(game, site, &stopped)) << stopped;
        for (const int32_t fuse : ObjectsLyingHere("fuse")) {
            ASSERT_TRUE(TakeFromTheView(fuse)) << "a click on a fuse's place does not take it";
            ASSERT_TRUE(Stash(fuse));
            ++taken;
        }
    }
    EXPECT_EQ(taken, 10u);
}

// The status panel's food and water gauges: columns that rise from a common foot, a pixel a
// unit.
constexpr int32_t kGaugeFoot = 357;
constexpr int32_t kFoodGauge = 520, kWaterGauge = 406;

// How high a gauge stands on the status panel held open with its key: the run of its foot's
// colour up its column.
int32_t GaugeHeight(int32_t column)
{
    const std::vector<uint32_t> pixels = PanelPixelsIn({column, 0, column + 1, kGaugeFoot + 1});
    if (pixels.empty()) return -1;
    const uint32_t gauge = pixels.back();
    int32_t height = 0;
    for (auto p = pixels.rbegin(); p != pixels.rend() && *p == gauge; ++p) ++height;
    return height;
}

struct Gauges {
    int32_t food = -1;
    int32_t water = -1;
};

Gauges ReadGauges()
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    const Gauges read{GaugeHeight(kFoodGauge), GaugeHeight(kWaterGauge)};
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// A fruit hanging within reach on the plant's page shown; -1 when none does.
int32_t AFruitWithinReach(const std::string& plant)
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* state = g_GameObjects.StateOf(n);
        if (state->state != kObjectInDropZone) continue;
        const Zone zone = ZoneOf(state->dropZone);
        if (zone.page == plant && zone.hotspot.rfind('R', 0) == 0 && Enabled(zone.hotspot))
            return static_cast<int32_t>(n);
    }
    return -1;
}

// Each food of the table, with the body low on food and water first, taken as a player takes
// it (a fruit within reach on its plant's page, other food where it lies on the site's view) and
// eaten with Space: the gauges rise by the table's food and water.
TEST_F(GameReadmeLinesTest, FoodGivesWhatTheFoodTableSays)
{
    struct Row {
        const char* what;  // a food lying on the view: the start of its name
        const char* site;
        const char* plant;  // the plant's page of a fruit, or null
        int food;
        int water;
    };
    const Row rows[] = {
        {"avocado", "R3", "AR3AV", 40, 2},    {"orange", "R2", "AR2OR", 36, 10},
        {"banana", "R2", "AR2BA", 36, 2},     {"papaya", "R2", "AR2PA", 14, 6},
        {"brazil nut", "R5", "AR5BZ", 23, 0}, {"breadfruit", "R10", "AR4BF", 55, 0},
        {"beef", "R4", nullptr, 20, 0},       {"honey", "S5", nullptr, 75, 0},
    };
    // A gauge's pixel against a value's fraction, and the little the body uses meanwhile.
    constexpr int kSlack = 2;
    const WalkPacing pacing;
    game.OpenTestMode();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.plant) {
            ASSERT_TRUE(ZoomInto(game, row.site, row.plant)) << GameSession::PageName();
        } else {
            ASSERT_TRUE(Reach(game, row.site)) << GameSession::PageName();
        }
        // A word typed at once after the last would run on from it.
        GameSession::Wait(kAfterALetter);
        SetBody("NUTRITION", 10);
        SetBody("HYDRATION", 10);
        GameSession::MoveTo(kPointerLow);
        const Gauges before = ReadGauges();
        // Low enough that no gauge reaches its top.
        constexpr int32_t kLow = 20;
        ASSERT_GT(before.food, 0);
        ASSERT_LT(before.food, kLow);
        ASSERT_GT(before.water, 0);
        ASSERT_LT(before.water, kLow);
        const std::vector<int32_t> lying =
            row.plant ? std::vector<int32_t>{} : ObjectsLyingHere(row.what);
        const int32_t food = row.plant       ? AFruitWithinReach(row.plant)
                             : lying.empty() ? -1
                                             : lying[0];
        ASSERT_GE(food, 0) << "none to take";
        ASSERT_TRUE(TakeFromTheView(food)) << "a click on its place does not take it";
        story::UseWhatIsHeld();
        EXPECT_NE(g_GameObjects.HeldObject(), food) << "Space did not eat it";
        const Gauges after = ReadGauges();
        EXPECT_NEAR(after.food - before.food, row.food, kSlack) << "food";
        EXPECT_NEAR(after.water - before.water, row.water, kSlack) << "water";
        if (row.plant) ZoomOut();
    }
}

// PH12's dispenser as the README works it: shut, none of its buttons is lit; the pass card used
// on "Pass" is kept and "Drop adren" and "Drop inhal" light up, yellow, with those words; a dose
// dropped, "Take adren" lights up and gives it into the hand.
TEST_F(GameReadmeLinesTest, TheDispenserOpensForThePassAndGivesADose)
{
    const auto colourOf = [](const std::string& button) {
        PointerAside();
        PassAtWalkingPace(kSettle);
        uint32_t colour = 0, above = 0;
        return FrameAndPageAbove(button, &colour, &above) ? ColourName(colour) : "unseen";
    };
    const auto lit = [&colourOf](const std::string& button, const std::string& words) {
        return colourOf(button) == "yellow" && WordsReadInFrame(button, {words}) >= kWordsRead;
    };
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_TRUE(TakeUp(game, pass)) << GameSession::PageName();
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    for (const char* button : {"bDisAdren", "bAdren", "bDisInhal", "bInhal"})
        EXPECT_NE(colourOf(button), "yellow") << button << " lit while the dispenser is shut";
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    EXPECT_NE(g_GameObjects.HeldObject(), pass) << "the dispenser gave the card back";
    EXPECT_TRUE(lit("bDisAdren", "Drop adren"));
    EXPECT_TRUE(lit("bDisInhal", "Drop inhal"));
    EXPECT_FALSE(lit("bAdren", "Take adren")) << "Take lit with nothing dropped";
    ASSERT_TRUE(ClickHotspot("bDisAdren"));
    EXPECT_TRUE(lit("bAdren", "Take adren"));
    ASSERT_TRUE(ClickHotspot("bAdren"));
    PassAtWalkingPace(kSettle);
    char held[64] = {};
    ASSERT_GE(g_GameObjects.HeldObject(), 0) << "Take gave nothing";
    g_GameObjects.GetName(static_cast<uint32_t>(g_GameObjects.HeldObject()), held);
    EXPECT_EQ(std::string(held).rfind("adren", 0), 0u) << held;
}

// Where the status panel writes the energy: its number ends here.
constexpr plat::Point kEnergyEnd{31, 71};

// The energy the status panel held open with its key reads, -1 when it reads none of 0 to 100.
int EnergyRead()
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    int read = -1;
    // The longest number first: the last digits of a number read as a shorter one.
    for (int energy = 100; energy >= 0 && read < 0; --energy)
        if (WordsEndingAtRead(std::to_string(energy), kEnergyEnd)) read = energy;
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// PH3's coffee machine clicked cup after cup on its "Coffee": each cup gives 10 water on the
// status panel's gauge, and the first three 10 energy each on its number; the fourth only water.
TEST_F(GameReadmeLinesTest, CoffeeGivesWaterAndForThreeCupsEnergy)
{
    struct Cup {
        int water;
        int energy;
    };
    const Cup cups[] = {{10, 10}, {10, 10}, {10, 10}, {10, 0}};
    constexpr int kSlack = 1;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(ZoomInto(game, "PH3", "fph3coffee")) << GameSession::PageName();
    GameSession::Wait(kAfterALetter);
    SetBody("HYDRATION", 10);
    SetBody("ENERGY", 50);
    for (size_t n = 0; n < std::size(cups); ++n) {
        SCOPED_TRACE("cup " + std::to_string(n + 1));
        GameSession::MoveTo(kPointerLow);
        const Gauges before = ReadGauges();
        const int energyBefore = EnergyRead();
        ASSERT_GE(energyBefore, 0) << "no energy on the status panel";
        WaitForAQuietMessageLine();
        ASSERT_TRUE(ClickHotspot("yCoffee"));
        PassAtWalkingPace(kSettle);
        GameSession::MoveTo(kPointerLow);
        EXPECT_NEAR(ReadGauges().water - before.water, cups[n].water, kSlack) << "water";
        EXPECT_NEAR(EnergyRead() - energyBefore, cups[n].energy, kSlack) << "energy";
    }
}

}  // namespace
