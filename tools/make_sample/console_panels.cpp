// The panel pages of the machines and probes: the group panels (one unit group per unit),
// the single, survey, utility and biome-score panels, with their state groups, the control
// hotspots that switch those groups (verb 23), the bars, knobs, alarm lamp and signs the
// console draws with.
#include <algorithm>
#include <string>

#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// Builds panels from data: PanelLayouts returns a table of what a panel carries, and AppendPanel
// turns one entry into a page, so a new panel is mostly a new table entry. Gauges, knob rows and
// editors have fixed places and claim vertical bands first; state pictures and switches then flow
// into the room left over. A button and the picture it brings up are tied only by group number, so
// a switch's masks must name the groups its states are drawn in. A second table, kFamilies, is
// unfolded once into unit rows by GroupPanelUnits, which AppendPanel reads for its captions.
constexpr int32_t kPanelWidth = 198;
// Wider than the other panels because the score's value ends at x 210; ValueArea and the frame
// take it to 217, past the edge of a 198 pixel panel.
constexpr int32_t kScoreWidth = 220;

// One value with a bar under it. The text box is the bare rectangle, which ValueArea grows before
// anything is drawn; the bar is the name its image is added under.
struct Gauge {
    Box text;
    const char* bar;
    const char* label;
};
// A button that moves the panel from one state to another. Show and hide are masks built with Bit,
// not group numbers, so one press can change several groups.
struct Switch {
    const char* name;
    const char* label;
    uint32_t show;
    uint32_t hide;
};
// A picture drawn as the tile "<group>_state". The order of states in a layout decides their
// slots, two to a row.
struct State {
    uint32_t group;
    const char* caption;
    uint8_t fill;
    bool shares = false;  // shown in the place of the state before it
};
// Flags for PanelLayout::extras, combined with |, so a new one needs the next unused power of two.
enum : uint32_t { kBroken = 1, kLamp = 2, kOverlay = 4, kRanges = 8, kKnobs = 16 };

// Filled by position in PanelLayouts, so a field added or moved anywhere but at the end shifts the
// values of every entry. The width comes last so that only the score panels need to give it.
struct PanelLayout {
    const char* page;
    const char* title;
    std::vector<Gauge> gauges;
    std::vector<int32_t> knobRows;
    std::vector<Box> editBoxes;
    std::vector<State> states;
    std::vector<Switch> switches;
    uint32_t extras = 0;
    int32_t width = kPanelWidth;
};

// Families of units: the panel, the unit-image stem, the units' biome letters and digits.
struct Family {
    const char* panel;
    const char* stem;
    const char* highlight;  // empty: no highlight
    // Biome letter and one digit, or "ho1" for the house. GroupPanelUnits takes the group from
    // these characters, and the first entry gives the caption that is not hidden at the start.
    std::vector<const char*> units;
};
// The vectors make this table one that is built at program start-up, so GroupPanelUnits should not
// be called from another file's global initialiser, which may run earlier.
const Family kFamilies[] = {
    {"panelcfan",
     "14_cfan",
     "hicfan",
     {"s1", "s2", "s3", "o1", "o2", "o3", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"panelsfan", "2_soil", "hisoil", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"panelah", "5_ah", "hiah", {"s2", "o1", "e2", "r2"}},
    {"panelvent", "1_vent", "hivent", {"s1", "s2", "o1", "e1", "e2", "r1", "r2"}},
    {"panelheat", "4_heat", "hiheat", {"s1", "o1", "e1", "r1"}},
    {"panelsub", "4_sub", "hisub", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"panelcond", "13_cond", "hicond", {"s1", "o1", "e1", "r1"}},
    {"panelfilt", "9_fil", "hifilt", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"panelsump", "0_sump", "hisump", {"s1", "s2", "s3", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"paneluv", "3_uv", "hiuv", {"s1", "o1", "e1", "r1", "ho1"}},
    {"panelosm", "2_os", "hiosm", {"s1", "o1", "e1", "r1"}},
    {"panelrain", "6_rain", "hirain", {"s1", "s2", "s3", "o1", "e1", "e2", "e3", "r1", "r2", "r3"}},
    {"panelsprk", "8_spr", "hispr", {"s1", "o1", "e1", "r1", "ho1"}},
    {"panelmist", "1_mist", "himist", {"r1", "r2", "r3"}},
    {"panelsav", "sens", "", {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"}},
    {"panelrf", "sens", "", {"r1", "r2", "r3", "r4", "r5", "r6", "r7", "r8", "r9"}},
    {"panellock", "18_lock", "hiseal", {"s1", "s2", "o1", "e1", "e2", "r1"}},
};

// Folds group numbers into one mask: Bits({2, 15}) is Bit(2) | Bit(15). An empty list gives 0.
uint32_t Bits(std::initializer_list<uint32_t> groups)
{
    uint32_t mask = 0;
    for (uint32_t g : groups) mask |= Bit(g);
    return mask;
}

// Switches: each shows the groups of the state it sets and hides the others.
std::vector<Switch> OnOff()
{
    // Off brings up group 15 (idle) along with group 2, so On has to hide both or the idle picture
    // would stay beside the green one.
    return {{"on", "On", Bit(1), Bits({2, 15})}, {"off", "Off", Bits({2, 15}), Bit(1)}};
}
// The two groups are parameters because the panels number them differently: osmosis runs in group
// 2 and stops in 1, the sprinkler the other way round. Give RunStates the same pair in the same
// order, or the buttons bring up the wrong pictures.
std::vector<Switch> Running(uint32_t run, uint32_t stop)
{
    return {{"run", "Run", Bit(run), Bit(stop)}, {"stop", "Stop", Bit(stop), Bit(run)}};
}
// Fixed to groups 17 and 18, so a panel using it must draw its two source states in those groups,
// as kWaterSources does.
std::vector<Switch> Sources(const char* first, const char* second)
{
    return {{"source1", first, Bit(17), Bit(18)}, {"source2", second, Bit(18), Bit(17)}};
}
// Takes the first list by value and appends to that copy, so the caller's list is unchanged. There
// is a twin for states; where one argument is a bare braced list, the type of the other argument
// picks the overload.
std::vector<Switch> Join(std::vector<Switch> a, const std::vector<Switch>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The pictures for OnOff, in the same groups 1, 2 and 15. Three states fill one row and the left
// half of the next, and the one appended after them takes the right half.
std::vector<State> OnOffStates()
{
    return {{1, "Switched on", kLampGreen},
            {2, "Switched off", kLampRed},
            {15, "Idle", kSlateRamp + 30}};
}
std::vector<State> RunStates(uint32_t run, uint32_t stop)
{
    return {{run, "Running", kLampGreen}, {stop, "Stopped", kLampRed}};
}
std::vector<State> Join(std::vector<State> a, const std::vector<State>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// No switch in the layouts touches group 25, so pressing On or Off leaves this picture as it is.
const State kRunLamp{25, "Working", kAmber};
const std::vector<State> kWaterSources = {{17, "From condensate", kSeaRamp + 40},
                                          {18, "From clean tank", kSeaRamp + 50}};

// The time window: knob row 81, start and end under it.
const std::vector<int32_t> kWindowRow = {81};
// The tops are 18 pixels apart, the least that works: ValueArea grows the boxes to 111-129 and
// 129-147, which just meet. Closer rows would overlap.
const std::vector<Box> kWindowBoxes = {Box{77, 115, 122, 125}, Box{77, 133, 122, 143}};
// The same two rows as kWindowBoxes with narrower boxes, 30 pixels instead of 45.
const std::vector<Box> kDayPair = {Box{71, 115, 101, 125}, Box{71, 133, 101, 143}};

Gauge G(Box text, const char* bar, const char* label)
{
    return Gauge{text, bar, label};
}

// The ten gauges shared by the four probe panels. The step of 26 is exact: the first value's frame
// covers 80-100, the ground of its bar 100-106, and the next frame starts at 106. A smaller step
// would draw over the bar above.
std::vector<Gauge> ProbeGauges()
{
    const char* rows[10][2] = {{"tempbar", "Air temp"},  {"stempbar", "Soil temp"},
                               {"c02bar", "CO2"},        {"02bar", "Oxygen"},
                               {"humidbar", "Humidity"}, {"lightbar", "Light"},
                               {"phbar", "pH"},          {"soilwatbar", "Soil water"},
                               {"windbar", "Wind"},      {"polbar", "Pollution"}};
    std::vector<Gauge> gauges;
    for (int32_t k = 0; k < 10; ++k)
        gauges.push_back(G(Box{143, 85 + 26 * k, 173, 95 + 26 * k}, rows[k][0], rows[k][1]));
    return gauges;
}

// Gauges at the right edge with tops of the caller's choosing, so that gaps can be left for
// states. The tops are read by index without a check, so there must be at least as many as rows.
std::vector<Gauge> Column(const std::vector<std::pair<const char*, const char*>>& rows,
                          const std::vector<int32_t>& tops)
{
    std::vector<Gauge> gauges;
    for (size_t k = 0; k < rows.size(); ++k)
        gauges.push_back(G(Box{143, tops[k], 173, tops[k] + 10}, rows[k].first, rows[k].second));
    return gauges;
}

std::vector<PanelLayout> PanelLayouts()
{
    // Three places at the left, 40 pixels apart. The bands they claim are 65-96, 105-136 and
    // 145-176; the 9 pixels between are too few for a 16 pixel state row, so states land below the
    // last gauge used.
    const Box g1{35, 72, 65, 82}, g2{35, 112, 65, 122}, g3{35, 152, 65, 162};
    // Pages are added to the book in this order, followed by the score, water and air panels. In
    // panels that also have unit captions, the states keep clear of groups 3-14 and 24, which
    // GroupPanelUnits gives to units; a state numbered there would change together with a unit's
    // caption.
    std::vector<PanelLayout> layouts = {
        {"panelcfan",
         "Mixer fan",
         {},
         kWindowRow,
         kWindowBoxes,
         Join(OnOffStates(), {kRunLamp}),
         OnOff(),
         kBroken | kKnobs},
        {"panelsfan",
         "Soil fan",
         {G(g1, "airbar", "Air flow")},
         {126},
         {Box{81, 156, 102, 166}, Box{120, 156, 141, 166}},
         {{2, "Running", kLampGreen},
          {1, "Stopped, time limit", kLampRed},
          {31, "Stopped", kSlateRamp + 30}},
         {{"run", "Run", Bit(2), Bits({1, 31})}, {"stop", "Stop", Bit(1), Bits({2, 31})}},
         kBroken | kKnobs},
        {"panelheat",
         "Heater",
         {},
         {81, 168},
         {kDayPair[0], kDayPair[1], Box{71, 202, 101, 212}, Box{71, 220, 101, 230}},
         Join(OnOffStates(), {kRunLamp}),
         OnOff(),
         kBroken | kKnobs},
        {"panelmist",
         "Mister",
         {},
         kWindowRow,
         kDayPair,
         Join(Join(OnOffStates(), kWaterSources), {kRunLamp}),
         Join(OnOff(), Sources("Condensate", "Clean")),
         kBroken | kKnobs},
        {"panelrain",
         "Rain",
         {},
         kWindowRow,
         kWindowBoxes,
         Join(Join(OnOffStates(), kWaterSources), {kRunLamp}),
         Join(OnOff(), Sources("Condensate", "Clean")),
         kBroken | kKnobs},
        {"panelvent", "Vent", {G(g1, "airbar", "Air flow")}, {}, {}, {}, {}, kBroken},
        {"panelah",
         "Air hatch",
         {},
         {},
         {},
         {{17, "Open", kLampGreen}, {18, "Closed", kLampRed}},
         {},
         0},
        {"panelsump",
         "Sump",
         {G(g1, "waterbar", "Flow"), G(g2, "siltbar", "Silt")},
         {},
         {},
         {},
         {},
         kBroken | kLamp | kRanges},
        {"panelosm",
         "Osmosis",
         {G(g1, "osmbar", "Level"), G(g2, "waterbar", "Purity")},
         {},
         {},
         RunStates(2, 1),
         Running(2, 1),
         kBroken | kLamp},
        {"paneluv",
         "UV purifier",
         {G(g1, "uvpbar", "Level"), G(g2, "waterbar", "Purity")},
         {},
         {},
         RunStates(2, 1),
         Running(2, 1),
         kBroken | kLamp},
        {"panelsprk", "Sprinkler", {}, {}, {}, RunStates(1, 2), Running(1, 2), kBroken},
        {"panelfilt",
         "Scrubber",
         {},
         kWindowRow,
         kWindowBoxes,
         Join(OnOffStates(), {kRunLamp}),
         OnOff(),
         kBroken | kKnobs},
        {"panelcond",
         "Condenser",
         {G(g1, "waterbar", "Level"), G(g2, "tempbar", "Temp"), G(g3, "puritybar", "Purity")},
         {},
         {},
         {},
         {},
         kBroken | kLamp},
        {"panelsub",
         "Sub tank",
         {G(g1, "waterbar", "Level"), G(g2, "tempbar", "Temp"), G(g3, "puritybar", "Purity")},
         {},
         {},
         {},
         {},
         kBroken},
        {"panellock",
         "Seal",
         {},
         {},
         {},
         {{1, "Open", kLampGreen}, {2, "Closed", kLampRed}},
         {{"open", "Open", Bit(1), Bit(2)}, {"close2", "Close", Bit(2), Bit(1)}},
         0},
        {"panelsav", "Savannah probe", ProbeGauges(), {}, {}, {}, {}, kBroken | kLamp},
        {"panelrf", "Rainforest probe", ProbeGauges(), {}, {}, {}, {}, kBroken | kLamp},
        {"paneloc", "Ocean probe", ProbeGauges(), {}, {}, {}, {}, kBroken | kLamp},
        {"panelevo", "Dead biome probe", ProbeGauges(), {}, {}, {}, {}, kBroken | kLamp},
        {"panelbubl",
         "Bubbler",
         {G(g1, "oxybar", "Oxygen")},
         {209},
         {Box{83, 239, 128, 249}, Box{83, 257, 128, 267}},
         Join(Join(OnOffStates(), {{17, "Oxygen", kSeaRamp + 40}, {18, "Air", kSeaRamp + 50}}),
              {kRunLamp}),
         Join(OnOff(), Sources("Oxygen", "Air")),
         kBroken | kKnobs},
        {"paneloxy",
         "Oxygen store",
         {G(g1, "oceanbar", "Ocean"), G(g2, "oxybar", "Stored")},
         {},
         {},
         RunStates(2, 1),
         Running(2, 1),
         0},
        {"panelalgs",
         "Algae scrubber",
         {},
         kWindowRow,
         kWindowBoxes,
         Join(OnOffStates(), {kRunLamp}),
         OnOff(),
         kBroken | kKnobs},
        {"paneltide",
         "Tide machine",
         {G(g1, "waterbar", "Level")},
         {},
         {},
         RunStates(1, 2),
         Running(1, 2),
         kBroken},
        {"panelwave", "Wave machine", {}, {}, {}, RunStates(1, 2), Running(1, 2), kBroken},
        {"panelpod",
         "Pod",
         {G(g1, "powerbar", "Power")},
         {},
         {},
         {{2, "Charging", kLampGreen}, {1, "Not charging", kLampRed}},
         {{"charge", "Charge", Bit(2), Bit(1)}, {"nocharge", "Stop", Bit(1), Bit(2)}},
         0},
        {"panelsol", "Solar", {G(g1, "solbar", "Output")}, {}, {}, {}, {}, 0},
        {"panelwind", "Windmill", {G(g1, "windbar", "Output")}, {}, {}, {}, {}, 0},
        {"panelres",
         "Power reserve",
         {G(Box{28, 72, 67, 82}, "genbar", "Made"), G(Box{35, 122, 65, 132}, "usedbar", "Used")},
         {},
         {},
         {},
         {},
         0},
        {"paneluw",
         "Underwater probe",
         Column({{"claritybar", "Clarity"},
                 {"02bar", "Oxygen"},
                 {"waterphbar", "pH"},
                 {"salinbar", "Salinity"},
                 {"tempbar", "Temp"},
                 {"waterbar", "Level"}},
                {85, 111, 137, 163, 189, 215}),
         {},
         {},
         {},
         {},
         kLamp},
        {"panelweth",
         "Weather",
         Column({{"windbar", "Wind"}, {"cloudbar", "Cloud"}, {"tempbar", "Temp"}}, {85, 111, 137}),
         {},
         {},
         {},
         {},
         0},
    };
    const char* scores[4][3] = {{"hsav", "savbar", "Savannah"},
                                {"hoc", "ocbar", "Ocean"},
                                {"hevo", "evobar", "Dead biome"},
                                {"hrf", "rfbar", "Rainforest"}};
    for (const auto& s : scores)
        layouts.push_back(PanelLayout{s[0],
                                      s[2],
                                      {G(Box{180, 74, 210, 84}, s[1], "Health")},
                                      {},
                                      {},
                                      {},
                                      {},
                                      0,
                                      kScoreWidth});
    // The utility panels: destinations 15-18 (savannah, ocean, dead biome, rainforest).
    const uint32_t dests = Bits({15, 16, 17, 18});
    const char* destNames[4] = {"Savannah", "Ocean", "Dead", "Rainforest"};
    std::vector<Switch> destSwitches;
    // Runs in step with destNames: entry k of both belongs to group 15 + k, so reorder them
    // together.
    static const char* kDestHotspots[4] = {"tosav", "tooc", "toevo", "torf"};
    for (uint32_t k = 0; k < 4; ++k)
        destSwitches.push_back({kDestHotspots[k], destNames[k], Bit(15 + k), dests & ~Bit(15 + k)});
    // Only the first destination opens a slot; the other three share it, so whichever is chosen
    // appears in the same place.
    std::vector<State> destStates;
    for (uint32_t k = 0; k < 4; ++k)
        destStates.push_back({15 + k, destNames[k], kSeaRamp + 30, k != 0});
    // Groups 19-22 are handled as one set: Start hides all four and Stop shows all four. Only 19
    // has a caption, and the others share its slot.
    const uint32_t stopped = Bits({19, 20, 21, 22});
    const char* water[4][2] = {{"panelwsav", "Savannah water"},
                               {"panelwoc", "Ocean water"},
                               {"panelwevo", "Dead biome water"},
                               {"panelwrf", "Rainforest water"}};
    for (const auto& w : water) {
        // The gap between tops 137 and 189 is deliberate room: the bands end at 161 and resume at
        // 182, so the second state row, destination and stopped, lands at 161 right above the
        // "Sent to" gauge. The switches no longer fit there and start at 213.
        layouts.push_back(
            PanelLayout{w[0],
                        w[1],
                        Column({{"levelbar", "Level"},
                                {"puritybar", "Purity"},
                                {"tempbar", "Temp"},
                                {"dlevelbar", "Sent to"}},
                               {85, 111, 137, 189}),
                        {},
                        {},
                        Join(Join({{1, "Set", kAmber}, {2, "Pumping", kLampGreen}}, destStates),
                             {{19, "Stopped", kLampRed},
                              {20, "", kLampRed, true},
                              {21, "", kLampRed, true},
                              {22, "", kLampRed, true}}),
                        Join({{"start", "Start", Bit(2), Bit(1) | stopped},
                              {"stop", "Stop", Bit(1) | stopped, Bit(2)}},
                             destSwitches),
                        kBroken | kLamp | kOverlay});
    }
    const char* air[4][2] = {{"panelasav", "Savannah air"},
                             {"panelaoc", "Ocean air"},
                             {"panelaevo", "Dead biome air"},
                             {"panelarf", "Rainforest air"}};
    for (const auto& a : air) {
        std::vector<Gauge> gauges = Column({{"tempbar", "Temp"},
                                            {"02bar", "Oxygen"},
                                            {"c02bar", "CO2"},
                                            {"polbar", "Pollution"},
                                            {"airvolbar", "Volume"}},
                                           {85, 111, 137, 163, 189});
        // Set well below the other five, whose bands end at 213, while this one starts at 276. The
        // 63 pixels between hold the last three state rows, at 213, 229 and 245; the switches
        // begin under the gauge at 307.
        gauges.push_back(G(Box{143, 283, 173, 293}, "dlevelbar", "Sent to"));
        layouts.push_back(
            PanelLayout{a[0],
                        a[1],
                        gauges,
                        {},
                        {},
                        Join(Join({{1, "Set", kAmber}, {2, "Sending", kLampGreen}}, destStates),
                             {{19, "Stopped", kLampRed},
                              {20, "", kLampRed, true},
                              {21, "", kLampRed, true},
                              {22, "", kLampRed, true},
                              {23, "Released", kAmber},
                              {27, "Drawing", kLampGreen},
                              {28, "Release set", kAmber},
                              {29, "Releasing", kLampGreen}}),
                        Join({{"start", "Start", Bit(2), Bit(1) | stopped},
                              {"stop", "Stop", Bit(1) | stopped, Bits({2, 27, 29})},
                              {"release", "Release", Bits({23, 28}), Bits({2, 27, 29})},
                              {"draw", "Draw", Bit(27), Bits({2, 29, 23, 28})}},
                             destSwitches),
                        kBroken | kLamp | kOverlay});
    }
    return layouts;
}

// Where the console writes a value given its rectangle: grown to a line of the console's font
// (18 pixels) and 6 pixels each side.
Box ValueArea(Box text)
{
    constexpr int32_t kLine = 18, kMargin = 6;
    // The growth is split above and below, an odd pixel going below; text already 18 or more high
    // is not grown. {35, 72, 65, 82} is 10 high, so it grows by 8 and becomes {29, 68, 71, 86}.
    const int32_t grow = std::max(0, kLine - (text.bottom - text.top));
    return Box{text.left - kMargin, text.top - grow / 2, text.right + kMargin,
               text.bottom + grow - grow / 2};
}

// Reads the first letter for the biome and the last character for the number, so "r2" gives
// "Rainforest 2" and "ho1" gives "House 1". The suffix must not be empty and the number must be a
// single digit. Any letter other than s, o, e or r falls to "House".
std::string BiomeCaption(const std::string& suffix)
{
    const char* names = suffix[0] == 's'   ? "Savannah"
                        : suffix[0] == 'o' ? "Ocean"
                        : suffix[0] == 'e' ? "Dead biome"
                        : suffix[0] == 'r' ? "Rainforest"
                                           : "House";
    return std::string(names) + " " + suffix.substr(suffix.size() - 1);
}

void AppendPanel(Book& book, const PanelLayout& layout)
{
    // Tall enough for what it carries, and clear of the footer with its Menu and Exit.
    Draft d(book.Font(), layout.page, layout.width, kUnitPanelHeight, kWhite);
    Canvas& c = d.Backdrop();
    c.Frame(Box{0, 0, layout.width, kUnitPanelHeight}, kNavy, 2);
    c.Fill(Box{0, 0, layout.width, 20}, kNavy);
    d.Label(6, 2, layout.title, 13, kWhite);
    d.Button("close", "X", Box{layout.width - 24, 2, layout.width - 4, 18}, ClosePanel(),
             kClickSound);
    // One caption per unit group; the console shows the unit's group only.
    bool first = true;
    // Panels that belong to no family match no row and get no unit caption.
    for (const UnitRow& row : GroupPanelUnits()) {
        if (row.panel != layout.page) continue;
        // The house suffix has three characters. Cutting two from "3_uvho1" would leave "o1" and
        // caption the unit "Ocean 1".
        const std::string suffix = row.unit.substr(row.unit.size() - (row.biome == 'h' ? 3 : 2));
        d.Tile(std::to_string(row.group) + "_unit", Box{4, 22, layout.width - 4, 36}, kLightGrey,
               BiomeCaption(suffix), !first);
        first = false;
    }
    if (layout.extras & kBroken)
        d.Tile("broken", Box{4, 40, layout.width - 4, 56}, kLampRed, "Broken", true);
    // Rows of states and switches flow down the panel around the bands the gauges and
    // editors take.
    std::vector<std::pair<int32_t, int32_t>> taken;
    for (const Gauge& g : layout.gauges) {
        // The console writes the value over the area around its rectangle (ValueArea), framed.
        const Box area = ValueArea(g.text);
        const Box frame{area.left - 1, area.top - 1, area.right + 1, area.bottom + 1};
        c.Fill(frame, kGreyText);
        c.Frame(frame, kNavy, 1);
        // Only gauges at the right have room for a label before the value; those starting at x 28
        // or 35 get none.
        if (g.text.left > 100) d.Label(20, g.text.top - 2, g.label, 11, kNavy);
        // The bar under its value, 19 or more pixels in so the alarm lamp fits to its left.
        const int32_t y = frame.bottom + 1;
        // The ground is one pixel larger than the 151 by 4 bar on every side, which gives the bar
        // an outline. For a value at 72-82 the frame ends at 87, the bar lies at 88-92 and the
        // claimed band is 65-96.
        c.Fill(Box{19, y - 1, 172, y + 5}, kGreyText);
        Canvas bar(151, 4, kBlue);
        d.Image(g.bar, bar, 20, y, false, false);
        taken.emplace_back(frame.top - 2, y + 8);
    }
    for (int32_t row : layout.knobRows) {
        // The track is 2 pixels high and sits in the middle of the 12 pixel marks drawn from the
        // top of the row.
        c.Fill(Box{24, row + 5, 176, row + 7}, kNavy);
        taken.emplace_back(row - 2, row + 14);
    }
    // The editors' values: the console fills their areas in the editors' own colours.
    for (const Box& b : layout.editBoxes) {
        const Box area = ValueArea(b);
        taken.emplace_back(area.top - 2, area.bottom + 2);
    }
    // Starts below the unit captions (22-36) and the Broken tile (40-56).
    int32_t cursor = 60;
    // Returns the top of the next free strip of this height and moves the cursor past it. A jump
    // over one band may land in one listed earlier, so the search repeats until nothing overlaps;
    // it ends because the cursor only moves down. In panelsfan the first state row jumps from 60
    // over the gauge to 96. The second, from 112, would reach into the knob row, so it goes to
    // 140, then past the editors to 172. The switches follow at 188.
    const auto place = [&](int32_t height) {
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [from, to] : taken) {
                if (cursor < to && cursor + height > from) {
                    cursor = to;
                    moved = true;
                }
            }
        }
        const int32_t y = cursor;
        cursor += height;
        return y;
    };
    // Both marks start at the first knob row, also in the heater, which has two rows. Without a
    // row they would be placed at the top of the page.
    if (layout.extras & kKnobs) {
        Canvas on(8, 12, kLampGreen);
        Canvas off(8, 12, kLampRed);
        d.Image("markon", on, 24, layout.knobRows.empty() ? 0 : layout.knobRows[0], true, false);
        d.Image("markof", off, 24, layout.knobRows.empty() ? 0 : layout.knobRows[0], true, false);
    }
    if (layout.extras & kLamp) {
        // Filled with the key colour first, so only the disc is drawn in a colour of its own.
        Canvas lamp(15, 13, kKey);
        lamp.Disc(7, 6, 5, kLampRed);
        d.Image("dangerlev", lamp, 0, 0, true);
    }
    if (layout.extras & kRanges) {
        const char* ranges[6] = {"0to9", "10to20", "21to40", "41to60", "61to80", "81plus"};
        // The six tiles lie on one spot and only the first is not hidden. In the sump the gauges'
        // bands end at 136, so the tiles take 136-193 and the next row would start at 197.
        const int32_t y = place(61);
        for (int32_t k = 0; k < 6; ++k)
            d.Tile(ranges[k], Box{20, y, 77, y + 57}, kSandRamp + 10 * k, ranges[k], k != 0);
    }
    // The state pictures (their groups), two to a row; states of one slot take turns in it.
    int32_t slot = -1;
    int32_t y = 0;
    for (const State& s : layout.states) {
        if (!s.shares) ++slot;
        // A new row is taken only when a state opens an even slot. Odd slots and sharing states
        // keep the current y, which is why y lives outside the loop. In the water panels groups
        // 15-18 all fall in slot 2 and 19-22 in slot 3, side by side.
        if (!s.shares && slot % 2 == 0) y = place(16);
        const int32_t x = 4 + 96 * (slot % 2);
        d.Tile(std::to_string(s.group) + "_state", Box{x, y, x + 92, y + 14}, s.fill, s.caption,
               true);
    }
    // Switches always begin a new row, even if the last state row is half full, since k = 0 calls
    // place. Pairs that belong together should therefore start at an even index in the list.
    for (size_t k = 0; k < layout.switches.size(); ++k) {
        const Switch& s = layout.switches[k];
        if (k % 2 == 0) y = place(22);
        const int32_t x = 4 + 96 * static_cast<int32_t>(k % 2);
        d.Button(s.name, s.label, Box{x, y, x + 92, y + 20}, Groups(0, 0, s.show, 0, 0, s.hide),
                 kSwitchSound);
    }
    // Added after everything else so that it lies over the gauges and states. It starts at 60,
    // which leaves the title bar with its close button, and the Broken tile, uncovered.
    if (layout.extras & kOverlay)
        d.Tile("overlay", Box{4, 60, layout.width - 4, 380}, kSeaRamp + 20,
               "Receiving from another biome", true);
    book.Add(d);
}

}  // namespace

const std::vector<UnitRow>& GroupPanelUnits()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid and later calls cost nothing.
    static const std::vector<UnitRow> rows = [] {
        std::vector<UnitRow> out;
        for (const Family& f : kFamilies) {
            const std::string panel = f.panel;
            for (const std::string suffix : f.units) {
                UnitRow row;
                row.panel = panel;
                row.unit = std::string(f.stem) + suffix;
                const bool house = suffix == "ho1";
                row.biome = house ? 'h' : suffix[0];
                // The position in "soer" is the biome's number: s 0, o 1, e 2, r 3. The house's h
                // is not found and gives a meaningless number, which does no harm because its
                // group is fixed below. Any other new letter would need a place in this string.
                const uint32_t biome = std::string("soer").find(suffix[0]);
                const uint32_t digit = static_cast<uint32_t>(suffix.back() - '0');
                if (house) {
                    row.group = 24;
                } else if (std::string(f.stem) == "sens") {
                    row.group = 2 + digit;  // probes 1-9 in groups 3-11
                } else if (panel == "panelah") {
                    row.group = 3 + 3 * biome;  // one hatch a biome, whatever its number
                } else {
                    // Three groups a biome, so s1 is 3, o1 is 6, e2 is 10 and r3 is 14. A digit
                    // above 3 would run into the next biome's groups.
                    row.group = 3 + 3 * biome + digit - 1;
                }
                // The sensor families have an empty stem here, so their rows keep an empty
                // highlight. For the others, the hatch "5_ahe2" gets "hiahe1" and the house's
                // "3_uvho1" gets "hiuvh1".
                if (*f.highlight != '\0') {
                    // The house unit's highlight is "h1"; a hatch's is always number 1.
                    const std::string tail = house                ? std::string("h1")
                                             : panel == "panelah" ? std::string(1, suffix[0]) + "1"
                                                                  : suffix;
                    row.highlight = std::string(f.highlight) + tail;
                }
                out.push_back(row);
            }
        }
        return out;
    }();
    return rows;
}

void AppendPanelPages(Book& book)
{
    // The temporary list lives until the loop ends, so the references into it are valid
    // throughout.
    for (const PanelLayout& layout : PanelLayouts()) AppendPanel(book, layout);
}

}  // namespace sample::console
