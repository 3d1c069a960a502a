// The sensor pages: probe items (group 16), the readout (group 17) with its text, bar, range
// and weather pictures, the warning and the probes' alarm pictures, the lights of the
// machines with the group switches that choose them, and the index page that lists them.
#include <algorithm>
#include <map>
#include <string>

#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// The probes as the readout pages know them: item (group 16), alarm picture, highlight.
struct Probe {
    const char* item;
    const char* alarm;
    const char* highlight;
};
// The position in this table is the probe's place in the grid, through ProbeBox. The loops over it
// run to a fixed 22, so a row added or removed here needs those bounds changed too. The label is
// the item name without its first three characters, so every item must keep its "16_" prefix.
const Probe kProbes[] = {
    {"16_senss1", "alsav1", "hiprobs1"}, {"16_senss2", "alsav2", "hiprobs2"},
    {"16_senss3", "alsav3", "hiprobs3"}, {"16_senss4", "alsav4", "hiprobs4"},
    {"16_senss5", "alsav5", "hiprobs5"}, {"16_senss6", "alsav6", "hiprobs6"},
    {"16_senss7", "alsav7", "hiprobs7"}, {"16_senss8", "alsav8", "hiprobs8"},
    {"16_senss9", "alsav9", "hiprobs9"}, {"16_senso1", "aloc", "hiprobo1"},
    {"16_sense1", "alevo1", "hiprobe1"}, {"16_sense2", "alevo2", "hiprobe2"},
    {"16_sensr1", "alrf1", "hiprobr1"},  {"16_sensr2", "alrf2", "hiprobr2"},
    {"16_sensr3", "alrf3", "hiprobr3"},  {"16_sensr4", "alrf4", "hiprobr4"},
    {"16_sensr5", "alrf5", "hiprobr5"},  {"16_sensr6", "alrf6", "hiprobr6"},
    {"16_sensr7", "alrf7", "hiprobr7"},  {"16_sensr8", "alrf8", "hiprobr8"},
    {"16_sensr9", "alrf9", "hiprobr9"},  {"16_sensor", "aluw", "hiuw"},
};

// Readouts: page, bar picture (none for the weather pages), bar height, text rectangle.
struct Readout {
    const char* page;
    // Empty, not null, for a page without a bar: the code reads the first character to decide.
    const char* bar;
    int32_t barHeight;
    // In page coordinates. The bar, the range tiles and the weather tiles are placed relative to
    // this rectangle, so moving it moves them too.
    Box text;
};
const Readout kReadouts[] = {
    {"ph", "phbar", 46, {394, 444, 427, 458}},
    {"co2", "co2bar", 46, {131, 374, 172, 388}},
    {"humid", "humbar", 51, {203, 423, 244, 437}},
    {"press", "presbar", 51, {244, 441, 284, 455}},
    {"airtmp", "airbar", 51, {275, 448, 316, 462}},
    {"pollut", "pollbar", 51, {395, 366, 426, 380}},
    {"oxyair", "oxybar", 46, {359, 448, 400, 462}},
    {"swc", "swcbar", 51, {230, 443, 271, 457}},
    {"soiltm", "soilbar", 51, {275, 448, 316, 462}},
    {"level", "levbar", 46, {140, 374, 181, 388}},
    {"ocalg", "clarbar", 51, {178, 442, 219, 456}},
    {"ohealth", "salbar", 51, {244, 441, 285, 455}},
    {"octemp", "octbar", 51, {267, 448, 308, 462}},
    {"ocoxy", "ocoxbar", 46, {346, 350, 381, 364}},
    {"xtemp", "", 0, {108, 427, 139, 441}},
    {"xwind", "", 0, {243, 456, 274, 470}},
    {"xsun", "", 0, {346, 427, 377, 441}},
    {"rain", "", 0, {108, 427, 139, 441}},
    {"wind", "", 0, {264, 404, 294, 418}},
    {"light", "", 0, {346, 427, 377, 441}},
};

// Being listed here is what gives a page the warning tile and the alarm pictures. The weather
// pages, "air" and "watpur" are absent and get neither.
const char* kAlarmPages[] = {"co2",    "humid", "press", "airtmp",  "pollut", "oxyair", "swc",
                             "soiltm", "level", "ocalg", "ohealth", "octemp", "ocoxy",  "ph"};

// The lights of the machines, in the order of the console's light table.
const char* kLights[] = {
    "hiahs1on",   "hiaho1on",   "hiahe1on",   "hiahr1on",   "hiseals1on", "hiseals2on",
    "hisealo1on", "hiseale1on", "hiseale2on", "hisealr1on", "hivents1on", "hivents2on",
    "hivento1on", "hivente1on", "hivente2on", "hiventr1on", "hiventr2on", "hialgon",
    "hibubon",    "hicfans1on", "hicfans2on", "hicfans3on", "hicfano1on", "hicfano2on",
    "hicfano3on", "hicfane1on", "hicfane2on", "hicfane3on", "hicfanr1on", "hicfanr2on",
    "hicfanr3on", "hifilts1on", "hifilts2on", "hifilts3on", "hifilte1on", "hifilte2on",
    "hifilte3on", "hifiltr1on", "hifiltr2on", "hifiltr3on", "hiheats1on", "hiheato1on",
    "hiheate1on", "hiheatr1on", "himistr1on", "himistr2on", "himistr3on", "hioxyon",
    "hirains1on", "hirains2on", "hirains3on", "hiraino1on", "hiraine1on", "hiraine2on",
    "hiraine3on", "hirainr1on", "hirainr2on", "hirainr3on", "hisprs1on",  "hispro1on",
    "hispre1on",  "hisprr1on",  "hisprh1on",  "hitideon",   "hiuvs1on",   "hiuvo1on",
    "hiuve1on",   "hiuvr1on",   "hiuvh1on",   "hiwaveon",   "hisoils1on", "hisoils2on",
    "hisoils3on", "hisoile1on", "hisoile2on", "hisoile3on", "hisoilr1on", "hisoilr2on",
    "hisoilr3on", "hiairsoon",  "hiairseon",  "hiairsron",  "hiairoson",  "hiairoeon",
    "hiairoron",  "hiaireson",  "hiaireoon",  "hiaireron",  "hiairrson",  "hiairroon",
    "hiairreon",  "hiutilsoon", "hiutilseon", "hiutilsron", "hiutiloson", "hiutiloeon",
    "hiutiloron", "hiutileson", "hiutileoon", "hiutileron", "hiutilrson", "hiutilroon",
    "hiutilreon"};

// Light groups: page, group, first and last light.
struct LightGroup {
    const char* page;
    uint32_t group;
    // Positions in kLights, both included: 0 to 3 is four lights, and 17 to 17 is one. Inserting a
    // light in the middle of kLights shifts the ranges behind it.
    int32_t first, last;
};
// A group number has its meaning only together with the page: group 6 is light 18 on "air" but
// lights 48 to 57 on "humid". The order of a page's rows here is the order of its switches.
const LightGroup kLightGroups[] = {
    {"pollut", 5, 0, 3},     {"air", 5, 0, 3},      {"pollut", 18, 4, 9},
    {"air", 18, 4, 9},       {"air", 1, 10, 16},    {"watpur", 7, 17, 17},
    {"ocalg", 7, 17, 17},    {"ocoxy", 6, 18, 18},  {"air", 6, 18, 18},
    {"wind", 14, 19, 30},    {"air", 14, 19, 30},   {"watpur", 9, 31, 39},
    {"swc", 9, 31, 39},      {"rain", 9, 31, 39},   {"airtmp", 4, 40, 43},
    {"soiltm", 4, 40, 43},   {"air", 4, 40, 43},    {"octemp", 4, 40, 43},
    {"watpur", 1, 44, 46},   {"humid", 1, 44, 46},  {"oxyair", 3, 47, 47},
    {"air", 3, 47, 47},      {"watpur", 6, 48, 57}, {"swc", 6, 48, 57},
    {"humid", 6, 48, 57},    {"airtmp", 6, 48, 57}, {"pollut", 6, 48, 57},
    {"rain", 6, 48, 57},     {"watpur", 8, 58, 62}, {"watpur", 10, 63, 63},
    {"ohealth", 10, 63, 63}, {"watpur", 3, 64, 68}, {"watpur", 11, 69, 69},
    {"ohealth", 11, 69, 69}, {"ocoxy", 11, 69, 69}, {"wind", 2, 70, 78},
    {"airtmp", 2, 70, 78},   {"pollut", 2, 70, 78}, {"soiltm", 2, 70, 78},
    {"air", 2, 70, 78},      {"pollut", 0, 79, 90}, {"air", 0, 79, 90},
    {"oxyair", 0, 79, 90},   {"airtmp", 0, 79, 90}, {"watpur", 14, 91, 102},
};

// The names are keys into the other tables: a page gets its readout, alarms and lights by matching
// text there. The index page places its buttons in this order and counts to a fixed 22.
const char* kPages[] = {"co2",   "humid",  "press", "airtmp", "pollut",  "oxyair",
                        "swc",   "soiltm", "level", "ocalg",  "ohealth", "octemp",
                        "ocoxy", "ph",     "xtemp", "xwind",  "xsun",    "rain",
                        "wind",  "light",  "air",   "watpur"};

// Four columns 104 apart and rows 22 apart, filled from left to right. Probe 5 falls in column 1,
// row 1, giving {124, 70, 222, 88}. The last probe, 21, ends at y = 176, just above the probe
// switches at 184.
Box ProbeBox(int32_t k)
{
    return Box{20 + 104 * (k % 4), 48 + 22 * (k / 4), 118 + 104 * (k % 4), 66 + 22 * (k / 4)};
}

// What a page holds follows from its name alone. The probes are on each sensor page, while the
// alarms, the readout and the lights are added when the name is found in their tables. A name that
// matches nothing simply leaves that part out and reports no fault here, so a misspelt table entry
// goes unnoticed.
void AppendSensorPage(Book& book, const std::string& name)
{
    Draft d = MainPage(book, name, "Sensors: " + name);
    d.Button("back", "Sensors", Box{566, 410, 630, 438}, Jump("sensors"));
    // `name` is a std::string, so == compares the characters and not the addresses of the
    // literals.
    const bool alarms =
        std::find_if(std::begin(kAlarmPages), std::end(kAlarmPages),
                     [&](const char* p) { return name == p; }) != std::end(kAlarmPages);
    // Stays null for "air" and "watpur", which have no row in kReadouts and so get neither the
    // readout panel nor its switches.
    const Readout* readout = nullptr;
    for (const Readout& r : kReadouts)
        if (name == r.page) readout = &r;

    // The probes: their items, then their highlight and alarm pictures over them.
    for (int32_t k = 0; k < 22; ++k) {
        d.ItemButton(kProbes[k].item, kProbes[k].item + 3, ProbeBox(k), Named(), kBeepSound);
    }
    for (int32_t k = 0; k < 22; ++k) {
        const Box b = ProbeBox(k);
        // The canvas starts in the key colour and gets just a 3-pixel frame, so the middle stays
        // key-coloured and the item's label underneath is not painted over.
        Canvas ring(b.right - b.left, b.bottom - b.top, kKey);
        ring.Frame(Box{0, 0, ring.Width(), ring.Height()}, kAmber, 3);
        d.Image(kProbes[k].highlight, ring, b.left, b.top, true);
        if (alarms) {
            // A 12 by 12 picture holds a disc of radius 5 about (6, 6). For probe 0, whose box is
            // {20, 48, 118, 66}, it lands at (104, 51), inside the right end of the item.
            Canvas alarm(12, 12, kKey);
            alarm.Disc(6, 6, 5, kLampRed);
            d.Image(kProbes[k].alarm, alarm, b.right - 14, b.top + 3, true);
        }
    }
    // The first mask of Groups names the groups to bring up and the fourth those to take away, as
    // this pair of switches shows. Bit 16 matches the number in front of the probe items' names.
    d.Button("probeson", "Probes", Box{20, 184, 110, 204}, Groups(Bit(16), 0, 0, 0, 0, 0));
    d.Button("probesoff", "No probes", Box{116, 184, 206, 204}, Groups(0, 0, 0, Bit(16), 0, 0));
    if (alarms) d.Tile("warn", Box{444, 42, 630, 58}, kLampRed, "Warning: probes in alarm", true);

    if (readout != nullptr) {
        // The readout (group 17): value, bar growing upwards, range or weather pictures.
        const Box area{90, 290, 440, 476};
        // The panel has its own coordinates with (0, 0) at the area's corner, so whatever is drawn
        // into it must have area.left and area.top taken off. On "ph" the text rectangle {394,
        // 444, 427, 458} becomes {304, 154, 337, 168}.
        Canvas panel(area.right - area.left, area.bottom - area.top, kOffWhite);
        panel.Frame(Box{0, 0, panel.Width(), panel.Height()}, kNavy, 1);
        const Box t = readout->text;
        panel.Fill(
            Box{t.left - area.left, t.top - area.top, t.right - area.left, t.bottom - area.top},
            kLightGrey);
        d.Label(panel, 6, 4, "Reading", 12, kNavy);
        // Added before the slot, the bar and the tiles, which lie within the same area.
        d.Image("17_readout", panel, area.left, area.top, false, false);
        if (*readout->bar != '\0') {
            Canvas bar(3, readout->barHeight, kBlue);
            const int32_t x = t.left - 14;
            // The bar's lower edge meets the lower edge of the text. On "ph", with a height of 46,
            // that gives y = 458 - 46 = 412 and x = 394 - 14 = 380.
            const int32_t y = t.bottom - readout->barHeight;
            // Two pixels larger than the bar in both directions and placed one pixel up and left,
            // so it leaves a one-pixel rim around the bar.
            Canvas slot(5, readout->barHeight + 2, kGreyText);
            d.Image("barslot", slot, x - 1, y - 1, false, false);
            d.Image(readout->bar, bar, x, y, true, false);
        }
        if (name == "co2") {
            // The three range pictures share one rectangle right of the value, so they are
            // alternatives and not a row.
            const char* ranges[3][2] = {
                {"rangea", "0 - 0.1"}, {"rangeb", "0.1 - 5"}, {"rangec", "5 - 100"}};
            for (int32_t k = 0; k < 3; ++k)
                d.Tile(ranges[k][0], Box{t.right + 10, t.top, t.right + 90, t.top + 16}, kAmber,
                       ranges[k][1], true);
        }
        // The first letter is the whole test, and it picks "xtemp", "xwind" and "xsun". Any
        // further readout page with such a name would get these pictures too.
        if (name[0] == 'x') {
            for (int32_t k = 1; k <= 3; ++k) {
                // The names are the page name with 1 to 3 behind it, such as "xtemp1". The three
                // lie in the same place and differ in number and in colour, 16 palette entries
                // apart.
                d.Tile(name + std::to_string(k),
                       Box{t.right + 10, t.top - 22, t.right + 60, t.top - 4}, kSeaRamp + 16 * k,
                       std::to_string(k), true);
            }
        }
        d.Button("readon", "Reading", Box{212, 184, 302, 204}, Groups(Bit(17), 0, 0, 0, 0, 0));
        d.Button("readoff", "No reading", Box{308, 184, 398, 204}, Groups(0, 0, 0, Bit(17), 0, 0));
    }

    // The lights: one group of them at a time, chosen by its switch.
    uint32_t pageGroups = 0;
    // Collected in a pass of its own because each switch below must hide the page's other groups,
    // including those that come later in the table.
    for (const LightGroup& g : kLightGroups)
        if (name == g.page) pageGroups |= Bit(g.group);
    int32_t switches = 0;
    std::map<uint32_t, bool> done;
    for (const LightGroup& g : kLightGroups) {
        // The page test comes first, so `done` gains entries just for this page's groups. A second
        // row for the same page and group would be skipped together with its lights, so a group's
        // range has to fit in one row.
        if (name != g.page || done[g.group]) continue;
        done[g.group] = true;
        // The groups of a page draw their heading and lights over the same area, which is why the
        // switches below bring up one group and take the others away.
        d.Tile(std::to_string(g.group) + "_lights", Box{444, 62, 630, 78}, kNavy,
               "Lights of group " + std::to_string(g.group), true);
        for (int32_t k = g.first; k <= g.last; ++k) {
            const int32_t i = k - g.first;
            // Two columns, filled left to right, with the leading "hi" cut from the label. The
            // largest groups hold twelve lights, so i reaches 11: column 1, row 5, {538, 162, 630,
            // 176}.
            d.Tile(
                kLights[k],
                Box{444 + 94 * (i % 2), 82 + 16 * (i / 2), 536 + 94 * (i % 2), 96 + 16 * (i / 2)},
                kLampGreen, kLights[k] + 2, true);
        }
        // Three switches a row. "air" has the most, together with "watpur": nine groups make three
        // rows, and the last ends at 300 + 48 + 20 = 368, above the "No lights" button at 378.
        const int32_t col = switches % 3, row = switches / 3;
        // Shows its own group and hides the rest of the page's groups. On "ocoxy", with groups 6
        // and 11, "light6" shows 6 and hides 11.
        d.Button("light" + std::to_string(g.group), "group " + std::to_string(g.group),
                 Box{444 + 62 * col, 300 + 24 * row, 504 + 62 * col, 320 + 24 * row},
                 Groups(Bit(g.group), 0, 0, pageGroups & ~Bit(g.group), 0, 0), kSwitchSound);
        ++switches;
    }
    // Pages without a light group, such as "co2" or "press", have no switches and so need no
    // button to clear them.
    if (switches > 0)
        d.Button("lightsoff", "No lights", Box{444, 378, 566, 398},
                 Groups(0, 0, 0, pageGroups, 0, 0), kSwitchSound);
    book.Add(d);
}

}  // namespace

void AppendSensorPages(Book& book)
{
    // The index refers to the sensor pages by name before they have been added to the book, so the
    // names in the jumps must stay equal to those the pages are made with.
    Draft index = MainPage(book, "sensors", "Sensors");
    for (int32_t k = 0; k < 22; ++k) {
        // Four columns 140 apart and rows 40 apart. The last page, k = 21, is in column 1, row 5,
        // and ends at y = 290.
        index.Button(
            std::string("to") + kPages[k], kPages[k],
            Box{40 + 140 * (k % 4), 60 + 40 * (k / 4), 170 + 140 * (k % 4), 90 + 40 * (k / 4)},
            Jump(kPages[k]));
    }
    book.Add(index);
    for (const char* page : kPages) AppendSensorPage(book, page);
}

}  // namespace sample::console
