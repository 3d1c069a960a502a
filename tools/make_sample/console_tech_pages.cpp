// The technical pages: "tech" with its 27 detail actions, the parent pages, their Z pages with
// the embedded window (the map pages with their legend, location map and cover) and the zoom
// pages with the units that open their panels.
#include <map>
#include <string>

#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// One row drives a family of pages: a parent to enter from, a Z page with the embedded window and
// the zoom page seen through it. The strings are also keys: `z` finds the legend, and `zoom` finds
// the units. A key that is not in those maps means no legend or no units, which is normal for
// several rows.
struct Zoom {
    const char* z;
    const char* zoom;
    const char* parent;
    const char* title;
};
// The "tech" row must stay first, because AppendTechPages passes kZooms[0] to the function that
// builds the "tech" page.
const Zoom kZooms[] = {
    {"techZ", "techzoom", "tech", "Technical map"}, {"powZ", "powzoom", "techpow", "Power"},
    {"atmZ", "atmzoom", "techat", "Atmosphere"},    {"hydZ", "hydzoom", "techhyd", "Hydrology"},
    {"terrZ", "terrzoom", "terr", "Terrain"},       {"baseZ", "basezoom", "base", "Basements"},
    {"monZ", "monzoom", "mon", "Monitors"},         {"mterrZ", "mterrzoom", "mterr", "Probes"},
    {"muwZ", "muwzoom", "muw", "Underwater"},       {"mwethZ", "mwethzoom", "mweth", "Weather"},
    {"inZ", "inzoom", "in", "Inner systems"},       {"outZ", "outzoom", "out", "Outer systems"},
};

// A zoom page: large enough for every initial scroll in a 374 x 352 window.
constexpr int32_t kZoomWidth = 1489;
// The page ends exactly at the right edge of area 'r' (1489) and the bottom edge of area 'e'
// (932). If either area moves outwards, these sizes must grow with it.
constexpr int32_t kZoomHeight = 932;
// The biome areas, each where its initial scroll shows it.
const std::map<char, Box> kBiomeAreas = {{'s', Box{91, 10, 465, 362}},
                                         {'o', Box{394, 379, 768, 731}},
                                         {'e', Box{823, 580, 1197, 932}},
                                         {'r', Box{1115, 241, 1489, 593}},
                                         {'h', Box{20, 740, 380, 920}}};

// Every name begins with "tech", and the button label is what follows those four letters, so a
// name without that prefix would lose part of its label.
const char* kTechActions[27] = {
    "techah",   "techlock", "techair",  "techvent", "techalg",  "techbub",  "techcfan",
    "techcond", "techsump", "techfilt", "techheat", "techmist", "techoxy",  "techpod",
    "techres",  "techrain", "techosm",  "techsfan", "techsol",  "techsprk", "techsub",
    "techterm", "techtide", "techutil", "techuv",   "techwave", "techwind"};

// A legend row of a map page: the item that shows its units on the zoom page, the one that
// hides them (none for a lone item), the units' group and the location image both light.
struct Legend {
    // The number before the underscore is the group of units this row controls, for showing and
    // for hiding alike.
    const char* show;
    // Empty, not null, for a lone item. Its number does not choose the units, but the number 30
    // moves the button onto the map's cover.
    const char* hide;
    // May repeat within a legend: on "inZ" both "4_sub" and "0_sump" use "sumploc", and the
    // picture is then made once.
    const char* image;
};
const std::map<std::string, std::vector<Legend>> kLegends = {
    {"atmZ",
     {{"0_air", "7_air", "airloc"},
      {"1_vent", "8_vent", "ventloc"},
      {"2_fan", "9_fan", "fanloc"},
      {"3_oxy", "10_oxy", "oxyloc"},
      {"4_sun", "11_sun", "sunloc"},
      {"5_esc", "12_esc", "escloc"},
      {"6_bub", "13_bub", "bubloc"},
      {"14_cfan", "15_cfan", "cfanloc"},
      {"16_airtank", "17_airtank", "tankloc"},
      {"18_airlock", "", "sealloc"}}},
    {"hydZ",
     {{"4_sub", "20_sub", "sumploc"},
      {"13_cond", "29_cond", "condloc"},
      {"14_util", "30_util", "utilloc"}}},
    {"inZ",
     {{"4_sub", "20_sub", "sumploc"},
      {"0_sump", "16_sump", "sumploc"},
      {"13_cond", "29_cond", "condloc"},
      {"14_util", "30_util", "utilloc"},
      {"2_osm", "18_osm", "osmloc"},
      {"5_water", "21_water", "waterloc"},
      {"9_filter", "25_filter", "filterloc"},
      {"10_tide", "26_tide", "tideloc"}}},
    {"outZ",
     {{"1_mist", "17_mist", "mistloc"},
      {"2_osm", "18_osm", "osmloc"},
      {"3_uv", "19_uv", "uvloc"},
      {"6_rain", "22_rain", "rainloc"},
      {"7_alg", "23_alg", "algloc"},
      {"8_sprink", "24_sprink", "sprinkloc"},
      {"11_wave", "27_wave", "wavloc"},
      {"13_cond", "29_cond", "condloc"},
      {"14_util", "30_util", "utilloc"}}},
    {"powZ",
     {{"0_cfan", "16_cfan", "cfanloc"},
      {"1_wave", "17_wave", "waveloc"},
      {"2_pod", "18_pod", "podloc"},
      {"3_air", "19_air", "airloc"},
      {"4_mist", "20_mist", "mistloc"},
      {"5_osm", "21_osm", "osmloc"},
      {"6_uv", "22_uv", "uvloc"},
      {"7_fil", "23_fil", "filloc"},
      {"8_wind", "24_wind", "windloc"},
      {"9_water", "25_water", "waterloc"},
      {"10_rain", "26_rain", "rainloc"},
      {"11_fan", "27_fan", "fanloc"},
      {"12_sol", "28_sol", "solarloc"},
      {"13_alg", "29_alg", "algaeloc"},
      {"14_heat", "30_heat", "heatloc"},
      {"15_tide", "31_tide", "tideloc"},
      {"16_term", "", "termloc"},
      {"20_reserve", "", "resloc"}}},
};

// Units of their own on the zoom pages besides the group panels' units: hotspot name, panel
// page, biome area, highlight shown on the map page while the panel is open.
struct Single {
    const char* unit;
    const char* panel;
    // Must be one of the keys of kBiomeAreas, since the lookup uses at(), which throws for an
    // unknown letter.
    char biome;
    // Empty when the unit has no highlight, and the map page then makes no tile for it.
    const char* highlight;
};
// The same units can stand on several zoom pages, as the "14_util" ones do on "hydzoom", "inzoom"
// and "outzoom". A change to one of them usually has to be repeated in the other lists.
const std::map<std::string, std::vector<Single>> kSingles = {
    {"atmzoom",
     {{"0_airs", "panelasav", 's', "hiairts1"},
      {"0_airo", "panelaoc", 'o', "hiairto1"},
      {"0_aire", "panelaevo", 'e', "hiairte1"},
      {"0_airr", "panelarf", 'r', "hiairtr1"},
      {"3_oxy", "paneloxy", 'o', "hioxy"},
      {"6_bub", "panelbubl", 'o', "hibub"}}},
    {"hydzoom",
     {{"14_utils", "panelwsav", 's', "hiutils1"},
      {"14_utilo", "panelwoc", 'o', "hiutilo1"},
      {"14_utile", "panelwevo", 'e', "hiutile1"},
      {"14_utilr", "panelwrf", 'r', "hiutilr1"}}},
    {"inzoom",
     {{"14_utils", "panelwsav", 's', "hiutils1"},
      {"14_utilo", "panelwoc", 'o', "hiutilo1"},
      {"14_utile", "panelwevo", 'e', "hiutile1"},
      {"14_utilr", "panelwrf", 'r', "hiutilr1"},
      {"5_uwprobe", "paneluw", 'o', ""},
      {"10_tide", "paneltide", 'o', "hitide"}}},
    {"outzoom",
     {{"14_utils", "panelwsav", 's', "hiutils1"},
      {"14_utilo", "panelwoc", 'o', "hiutilo1"},
      {"14_utile", "panelwevo", 'e', "hiutile1"},
      {"14_utilr", "panelwrf", 'r', "hiutilr1"},
      {"7_alg", "panelalgs", 'o', "hialg"},
      {"11_wave", "panelwave", 'o', "hiwave"}}},
    {"powzoom",
     {{"16_terms", "termsav", 's', "hiterms1"},
      {"16_termo", "termoc", 'o', "hitermo1"},
      {"16_terme", "termevo", 'e', "hiterme1"},
      {"16_termr", "termrf", 'r', "hitermr1"},
      {"16_termh", "termhouse", 'h', "hitermh1"},
      {"20_res", "panelres", 'h', "hires"},
      {"12_sol", "panelsol", 'h', "hisol"},
      {"8_wind", "panelwind", 'h', "hiwind"},
      {"2_pod", "panelpod", 'h', ""}}},
    {"mterrzoom", {{"senso", "paneloc", 'o', ""}, {"sense", "panelevo", 'e', ""}}},
    {"muwzoom", {{"uwprobe", "paneluw", 'o', ""}}},
    {"mwethzoom", {{"weather", "panelweth", 's', ""}}},
    {"monzoom",
     {{"scoresav", "hsav", 's', ""},
      {"scoreoc", "hoc", 'o', ""},
      {"scoreevo", "hevo", 'e', ""},
      {"scorerf", "hrf", 'r', ""}}},
};

// Which group panels' units each zoom page carries.
const std::map<std::string, std::vector<std::string>> kGroupPanels = {
    {"atmzoom", {"panelcfan", "panelsfan", "panelvent", "panelah", "panellock", "panelheat"}},
    {"hydzoom", {"panelsub", "panelcond"}},
    {"inzoom", {"panelsump", "panelosm", "panelsub", "panelfilt", "panelcond"}},
    {"outzoom", {"panelmist", "panelosm", "paneluv", "panelrain", "panelsprk", "panelcond"}},
    {"mterrzoom", {"panelsav", "panelrf"}},
};

// Reads the number in front of the first underscore: "14_utils" gives 14 and "0_air" gives 0. The
// name has to start with a number, because std::stoul throws when it finds no digits.
uint32_t GroupOf(const std::string& name)
{
    return static_cast<uint32_t>(std::stoul(name.substr(0, name.find('_'))));
}

// The part after the first underscore, so "16_airtank" becomes "airtank". A name without an
// underscore comes back whole.
std::string Caption(const std::string& name)
{
    const size_t cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

// The common form of a group panel's row and of a Single, so the page builders need not know which
// table a unit came from.
struct Unit {
    std::string name, panel, highlight;
    char biome;
};

// Gathers a zoom page's units, those of its group panels first and its single units after them.
// The order matters to both callers: it decides the slot a unit takes on the zoom page and which
// unit gives its name to a shared highlight. A page in neither table, such as "techzoom", gets an
// empty list.
std::vector<Unit> ZoomUnits(const std::string& zoom)
{
    std::vector<Unit> units;
    if (auto families = kGroupPanels.find(zoom); families != kGroupPanels.end()) {
        for (const std::string& panel : families->second) {
            // The whole unit table is searched once per panel, so the units follow the order in
            // which kGroupPanels lists the panels, and within a panel that of the table.
            for (const UnitRow& row : GroupPanelUnits())
                if (row.panel == panel)
                    units.push_back({row.unit, panel, row.highlight, row.biome});
        }
    }
    if (auto singles = kSingles.find(zoom); singles != kSingles.end()) {
        for (const Single& s : singles->second)
            units.push_back({s.unit, s.panel, s.highlight, s.biome});
    }
    return units;
}

// Paints the ground, the grid lines and then the biome areas on the backdrop, and sets the units
// on top as item buttons. The areas come after the grid so that their fill covers the lines.
void AppendZoomPage(Book& book, const Zoom& z)
{
    Draft d(book.Font(), z.zoom, kZoomWidth, kZoomHeight, kSlateRamp + 40);
    Canvas& c = d.Backdrop();
    for (int32_t x = 0; x < kZoomWidth; x += 100)
        c.Fill(Box{x, 0, x + 1, kZoomHeight}, kSlateRamp + 30);
    for (int32_t y = 0; y < kZoomHeight; y += 100)
        c.Fill(Box{0, y, kZoomWidth, y + 1}, kSlateRamp + 30);
    // Needs an entry for each letter in kBiomeAreas: the loop below looks them up with at(), which
    // throws if one is missing.
    const std::map<char, std::pair<const char*, uint8_t>> looks = {
        {'s', {"Savannah", kSandRamp + 40}},
        {'o', {"Ocean", kSeaRamp + 36}},
        {'e', {"Dead biome", kSlateRamp + 20}},
        {'r', {"Rainforest", kLeafRamp + 30}},
        {'h', {"House", kSandRamp + 10}}};
    for (const auto& [biome, area] : kBiomeAreas) {
        c.Fill(area, looks.at(biome).second);
        c.Frame(area, kNavy, 2);
        d.Label(area.left + 10, area.top + 8, std::string(z.title) + ": " + looks.at(biome).first,
                16, kWhite);
    }
    // Counts the units per biome, so each area fills its own grid from its top left corner
    // whatever order the units arrive in.
    std::map<char, int32_t> placed;
    for (const Unit& u : ZoomUnits(z.zoom)) {
        const Box area = kBiomeAreas.at(u.biome);
        // A biome not seen before starts at 0, since operator[] creates the count, and the
        // increment reserves the slot for the next unit.
        const int32_t k = placed[u.biome]++;
        // Three columns 118 apart and rows 28 apart within the area. The fifth unit of the
        // savannah has k = 4, so column 1, row 1, which gives {223, 78, 333, 100}.
        const Box box{area.left + 14 + 118 * (k % 3), area.top + 40 + 28 * (k / 3),
                      area.left + 124 + 118 * (k % 3), area.top + 62 + 28 * (k / 3)};
        // The first letter is enough because the other panels in these tables start with "panel"
        // or "term". A new panel whose name starts with 'h' would open at the score position.
        const bool score = u.panel[0] == 'h';  // hsav, hoc, hevo, hrf
        d.ItemButton(u.name, u.name, box, OpenPanel(u.panel, score ? kScorePanelX : kPanelX),
                     kBeepSound);
    }
    book.Add(d);
}

// The legend rows that fit between the map's key button and the footer.
constexpr int32_t kLegendRows = 10;

// Builds the frame around the embedded window: scroll buttons on the left, the back button and
// highlight line below it, and on the right the map and legend. Pages without an entry in
// kLegends, such as "terrZ", end after the highlights.
void AppendZPage(Book& book, const Zoom& z)
{
    Draft d = MainPage(book, z.z, z.title);
    Canvas& c = d.Backdrop();
    // The embedded window is the key colour: the zoom page shows through it.
    c.Fill(Box{0, 38, 56, 436}, kLightGrey);
    c.Fill(kEmbedWindow, kKey);
    d.Button("back", "Back", Box{56, 444, 140, 472}, Jump(z.parent));
    const char* arrows[4][2] = {
        {"scrlup", "Up"}, {"scrlleft", "Left"}, {"scrlright", "Right"}, {"scrldown", "Down"}};
    // Matched to `arrows` by index: up sends 3, left 1, right 2 and down 4. Reordering one array
    // means reordering the other.
    const uint32_t directions[4] = {3, 1, 2, 4};
    for (int32_t k = 0; k < 4; ++k)
        d.Button(arrows[k][0], arrows[k][1], Box{4, 100 + 60 * k, 52, 140 + 60 * k},
                 Scroll(directions[k], 24), 0);

    auto legend = kLegends.find(z.z);
    // emplace keeps the first entry for a key, so units that share a highlight yield one tile that
    // carries the first unit's name. Without this there would be several tiles of the same name.
    std::map<std::string, std::string> highlights;
    for (const Unit& u : ZoomUnits(z.zoom))
        if (!u.highlight.empty()) highlights.emplace(u.highlight, u.name);
    // The selected unit's highlight: one line under the window, one highlight at a time.
    for (const auto& [highlight, unit] : highlights)
        d.Tile(highlight, Box{150, 440, 460, 454}, kAmber, "Selected: " + unit, true);
    if (legend != kLegends.end()) {
        // The location map (group 31) with the location images the console paints over it,
        // the cover (group 30) that hides it, and the legend under it.
        const Box map{kPanelX, kPanelY, 632, 212};
        d.Tile("31_locmap", map, kSeaRamp + 50, "Location map");
        for (int32_t b = 0; b < 4; ++b) {
            // Four outlines 40 wide and 46 apart, on the backdrop at the map's place. The marks
            // below use the same step, with their centres at 28 + 46 * b, the middle of each
            // outline.
            c.Frame(Box{map.left + 8 + 46 * b, map.top + 30, map.left + 48 + 46 * b, map.top + 130},
                    kNavy, 1);
        }
        // Holds the images already made, so that a location image named by two rows is added to
        // the page once.
        std::map<std::string, int32_t> shown;
        for (const Legend& row : legend->second) {
            if (shown.count(row.image) != 0) continue;
            // Read before the insertion below, so the first image gets 0 and the numbers have no
            // gaps even when rows are skipped.
            const int32_t k = static_cast<int32_t>(shown.size());
            shown[row.image] = k;
            Canvas marks(map.right - map.left, map.bottom - map.top, kKey);
            // Each image has its own height on the map, so marks shown together stay apart: k = 0
            // gives y = 44 and k = 1 gives 51. At k = 12 the remainder wraps, 84 % 80 = 4, and
            // gives 48. The result stays between 44 and 123, so with a radius of 5 the discs
            // remain inside the outlines.
            for (int32_t b = 0; b < 4; ++b) marks.Disc(28 + 46 * b, 44 + (k * 7) % 80, 5, kLampRed);
            d.Image(row.image, marks, map.left, map.top, true);
        }
        d.Button("key", "Key", Box{584, 214, 632, 232}, Groups(Bit(30), 0, 0, 0, 0, 0), 0);
        d.Tile("30_cover", map, kNavy, "Key: click a legend item", true);
        // Covers the whole map, so a click there takes the cover (group 30) away and brings the
        // map (group 31) back. It reverses what the "Key" button does.
        d.Hotspot("30_close", map, Groups(Bit(31), 0, 0, Bit(30), 0, 0), 0, true);
        // One show and hide pair a row under the map down to the footer; a longer legend
        // in two columns of narrower pairs.
        const int32_t count = static_cast<int32_t>(legend->second.size());
        // Rounded up so that an odd row still has a place. "powZ" has 18 rows, more than ten, and
        // gets two columns of nine with pairs 95 wide, while "atmZ" has exactly ten and keeps one
        // column with pairs 190 wide.
        const int32_t perColumn = count > kLegendRows ? (count + 1) / 2 : count;
        const int32_t pairWidth = count > kLegendRows ? 95 : 190;
        int32_t row = 0;
        for (const Legend& item : legend->second) {
            // Taken from the show item and used for the hide button too, so both act on the same
            // units: "4_sub" and "20_sub" both work on group 4.
            const uint32_t units = Bit(GroupOf(item.show));
            const int32_t x = kPanelX + pairWidth * (row / perColumn);
            // The increment sits here, after x has used the row and before the `continue` below,
            // so a lone item still takes up a row. On "powZ" row 9 opens the second column: 9 / 9
            // = 1 and 9 % 9 = 0, so y is 234 again. In a single column the tenth row ends at 234 +
            // 180 + 18 = 432.
            const int32_t y = 234 + 20 * (row++ % perColumn);
            const int32_t middle = x + pairWidth / 2;
            // The units are on the zoom page and not on this one, so the masks go in the second
            // and sixth places of Groups, unlike the first and fourth used for the cover.
            d.ItemButton(item.show, Caption(item.show), Box{x, y, middle - 1, y + 18},
                         Groups(0, units, 0, 0, 0, 0), kSwitchSound);
            // The lone items, "18_airlock", "16_term" and "20_reserve", have nothing to pair with,
            // and the right half of their row stays empty.
            if (*item.hide == '\0') continue;
            // Items of the cover's group belong to the cover: shown with it.
            const bool onCover = GroupOf(item.hide) == 30;
            // One fixed place on the cover is enough because no legend has more than one hide item
            // numbered 30: "30_heat" on "powZ" and "30_util" on "hydZ", "inZ" and "outZ".
            const Box hideBox = onCover
                                    ? Box{map.left + 8, map.top + 140, map.left + 96, map.top + 158}
                                    : Box{middle + 1, y, x + pairWidth - 1, y + 18};
            d.ItemButton(item.hide, "hide", hideBox, Groups(0, 0, 0, 0, 0, units), kSwitchSound,
                         onCover);
        }
    }
    book.Add(d);
}

// A parent page: the four biomes, each entering the Z page scrolled to it.
void AppendParentPage(Book& book, const Zoom& z)
{
    Draft d = MainPage(book, z.parent, z.title);
    const char* biomes[4][2] = {{"savannah", "Savannah"},
                                {"ocean", "Ocean"},
                                {"evolution", "Dead biome"},
                                {"rainforest", "Rainforest"}};
    for (int32_t k = 0; k < 4; ++k) {
        // The four buttons and "Whole map" jump to the same Z page, so the button's name is what
        // tells one biome from another.
        d.Button(
            biomes[k][0], biomes[k][1],
            Box{60 + 260 * (k % 2), 80 + 120 * (k / 2), 300 + 260 * (k % 2), 180 + 120 * (k / 2)},
            Jump(z.z));
    }
    d.Button("map", "Whole map", Box{60, 340, 300, 380}, Jump(z.z));
    if (std::string(z.parent) != "tech")
        d.Button("totech", "Technical", Box{320, 340, 560, 380}, Jump("tech"));
    book.Add(d);
}

void AppendTechPage(Book& book, const Zoom& z)
{
    Draft d = MainPage(book, "tech", "Technical");
    // The detail actions: each opens its detail panel at (442, 72).
    for (int32_t i = 0; i < 27; ++i) {
        const std::string name = kTechActions[i];
        // The label drops the leading "tech", so "techah" reads "ah". With six buttons a row the
        // last, i = 26, is in column 2, row 4, and ends at y = 170, above the biome buttons at
        // 190.
        d.Button(name, name.substr(4),
                 Box{20 + 70 * (i % 6), 44 + 26 * (i / 6), 86 + 70 * (i % 6), 66 + 26 * (i / 6)},
                 Named(), kBeepSound);
    }
    const char* biomes[4] = {"savannah", "ocean", "evolution", "rainforest"};
    for (int32_t k = 0; k < 4; ++k)
        d.Button(biomes[k], biomes[k], Box{20 + 100 * k, 190, 112 + 100 * k, 214}, Jump(z.z));
    // Counts the buttons placed and not the rows read, so the row skipped for "tech" leaves no
    // hole in the grid.
    int32_t k = 0;
    for (const Zoom& other : kZooms) {
        // Converted to std::string so that the text is compared; == on two const char pointers
        // would compare addresses.
        if (std::string(other.parent) == "tech") continue;
        d.Button(
            std::string("to") + other.parent, other.title,
            Box{20 + 140 * (k % 3), 240 + 32 * (k / 3), 150 + 140 * (k % 3), 266 + 32 * (k / 3)},
            Jump(other.parent));
        ++k;
    }
    book.Add(d);
}

}  // namespace

// Turns the twelve rows of kZooms into pages: a Z page and a zoom page for each row, and a parent
// page for the eleven whose parent is not "tech".
void AppendTechPages(Book& book)
{
    AppendTechPage(book, kZooms[0]);
    for (const Zoom& z : kZooms) {
        // The "tech" page has already been added above with its own layout, and a parent page here
        // would put a second page of that name into the book.
        if (std::string(z.parent) != "tech") AppendParentPage(book, z);
        AppendZPage(book, z);
        AppendZoomPage(book, z);
    }
}

}  // namespace sample::console
