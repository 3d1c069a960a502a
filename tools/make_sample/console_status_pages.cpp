// The main menu with its biome overview, power bars and mail lamp, the cel health map, the
// pod's position and the species page.
#include <string>

#include "tools/make_sample/console_pages.h"

namespace sample::console {
namespace {

// In the order dead, dying, recovering, healthy. The menu uses the same index for the picture
// names, so the two orders must stay in step.
constexpr uint8_t kStateFill[4] = {kSlateRamp + 8, kLampRed, kAmber, kLampGreen};

// A bar image: what the console draws of it is as long as the value.
Canvas Bar(uint8_t index)
{
    Canvas bar(151, 4, index);
    return bar;
}

// Draws the main menu as three layers of detail on one Draft: state tiles stacked in one place per
// subject, bars over slots painted on the backdrop, and a grid of buttons leading to the other
// pages.
void AppendMenuScreen(Book& book)
{
    Draft d = MainPage(book, "menuscreen", "Main menu", false);
    d.Label(40, 48, "Biomes", 16, kNavy);
    // Four biomes, each with its dead, dying, recovering and healthy picture in one place.
    const char* biomes[4][5] = {{"Dead biome", "evoded", "evody", "evorej", "evohealth"},
                                {"Rainforest", "rfded", "rfdy", "rfrej", "rfhealth"},
                                {"Savannah", "savded", "savdy", "savrej", "savhealth"},
                                {"Ocean", "ocded", "ocdy", "ocrej", "ochealth"}};
    for (int32_t b = 0; b < 4; ++b) {
        const Box box{40 + 100 * b, 76, 132 + 100 * b, 150};
        // The frame lies two pixels outside the tiles and belongs to the backdrop, so it stays the
        // same whichever state picture is in place.
        d.Backdrop().Frame(Box{box.left - 2, box.top - 2, box.right + 2, box.bottom + 2}, kNavy, 1);
        // Column 0 of `biomes` is the label, hence s + 1 for the picture name: b = 1, s = 0 gives
        // "rfded". The healthy picture is the one that passes false as the last argument, in line
        // with "biogood" and "okpower", which omit the flag that their bad counterparts set.
        for (int32_t s = 0; s < 4; ++s)
            d.Tile(biomes[b][s + 1], box, kStateFill[s], std::string(biomes[b][0]), s != 3);
    }
    d.Tile("biogood", Box{440, 76, 600, 104}, kLampGreen, "Biosphere good");
    d.Tile("biobad", Box{440, 76, 600, 104}, kLampRed, "Biosphere failing", true);
    d.Tile("okpower", Box{440, 114, 600, 142}, kLampGreen, "Power connected");
    d.Tile("nopower", Box{440, 114, 600, 142}, kLampRed, "Power disconnected", true);

    // The three power bars, 151 pixels long at most.
    const char* bars[3][2] = {
        {"reservebar", "Reserve"}, {"powconbar", "Consumption"}, {"powgenbar", "Generation"}};
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 196 + 24 * k;
        d.Label(40, y - 6, bars[k][1], 12, kNavy);
        // The slot is 153 by 6 and the bar image 151 by 4 at (141, y), which leaves one pixel of
        // slot on each side. The three bars have y = 196, 220 and 244.
        d.Backdrop().Fill(Box{140, y - 1, 293, y + 5}, kLightGrey);
        d.Image(bars[k][0],
                Bar(k == 0   ? kAmber
                    : k == 1 ? kLampRed
                             : kLampGreen),
                141, y, false, false);
    }

    // The mail lamp (blinking between its two pictures) and the new-mail sign.
    Canvas lamp(20, 20, kKey);
    lamp.Disc(10, 10, 9, kLampRed);
    Canvas dark(20, 20, kKey);
    dark.Disc(10, 10, 9, kSlateRamp + 10);
    // Both lamp pictures have the same size and position, so changing from one to the other
    // changes the colour and nothing moves.
    d.Image("ewait", lamp, 340, 196, true, false);
    d.Image("ewaitoff", dark, 340, 196, true, false);
    d.Tile("numail", Box{366, 196, 470, 216}, kAmber, "New mail", true);

    struct Link {
        const char* name;
        const char* label;
        Act action;
    };
    // The order here is the order of the grid. "alarms" and "faults" open a panel, while the other
    // entries jump to a page by name.
    const Link links[] = {
        {"totech", "Technical", Jump("tech")},       {"tomon", "Monitors", Jump("mon")},
        {"tohealth", "Cel health", Jump("health")},  {"topod", "Pod", Jump("pod")},
        {"tospecies", "Species", Jump("species")},   {"tomail", "Mail", Jump("emailin")},
        {"tosynth", "Synthesiser", Jump("synth1")},  {"alarms", "Alarms", OpenPanel("alarmlev")},
        {"faults", "Faults", OpenPanel("alarmbrk")}, {"tosensors", "Sensors", Jump("sensors")},
    };
    for (size_t i = 0; i < std::size(links); ++i) {
        // Three columns, filled left to right. The tenth link, i = 9, starts a fourth row at {40,
        // 398, 160, 426}.
        const int32_t col = static_cast<int32_t>(i % 3);
        const int32_t row = static_cast<int32_t>(i / 3);
        d.Button(links[i].name, links[i].label,
                 Box{40 + 130 * col, 290 + 36 * row, 160 + 130 * col, 318 + 36 * row},
                 links[i].action);
    }
    d.Label(40, 268, "Enter: technical pages", 11, kGaugeInk);
    book.Add(d);
}

// Shows the state of 28 cels by stacking three coloured tiles per cel, with four buttons below
// that open the biome scores.
void AppendHealthPage(Book& book)
{
    Draft d = MainPage(book, "health", "Cel health");
    // Four rows of seven. The tile names are built from these strings, so changing one renames
    // three tiles.
    const char* cels[28] = {"s1",    "s2",  "s3",  "s4",  "s5",  "s6",  "s7",  "s8",  "s9", "o1",
                            "ocean", "db1", "db3", "db4", "db5", "db6", "db7", "db9", "ce", "r1",
                            "r2",    "r3",  "r4",  "r5",  "r6",  "r7",  "r8",  "r9"};
    for (int32_t i = 0; i < 28; ++i) {
        // The last cel, i = 27, is in column 6, row 3, at {352, 192, 400, 228}, which clears the
        // score buttons at y = 250.
        const Box box{40 + 52 * (i % 7), 60 + 44 * (i / 7), 88 + 52 * (i % 7), 96 + 44 * (i / 7)};
        const std::string cel = cels[i];
        // One place holds three alternatives told apart by the last letter: "s1" gives "s1d",
        // "s1u" and "s1h". The green one leaves the final flag at its default and the other two
        // set it.
        d.Tile(cel + "d", box, kSlateRamp + 8, cel, true);
        d.Tile(cel + "u", box, kAmber, cel, true);
        d.Tile(cel + "h", box, kLampGreen, cel);
    }
    // The biome scores open in their panels; while one is open its highlight shows here.
    const char* panels[4][3] = {{"0_hsav", "hsav", "Savannah"},
                                {"0_hoc", "hoc", "Ocean"},
                                {"0_hevo", "hevo", "Dead biome"},
                                {"0_hrf", "hrf", "Rainforest"}};
    for (int32_t k = 0; k < 4; ++k) {
        d.ItemButton(panels[k][0], panels[k][2], Box{40 + 96 * k, 250, 130 + 96 * k, 276},
                     OpenPanel(panels[k][1], kScorePanelX), kBeepSound);
    }
    // Must keep the order of `panels`: the strips use the same 96-pixel step, so the index alone
    // puts each one under its own button.
    const char* highlights[4] = {"healthsav", "healthoc", "healthevo", "healthrf"};
    for (int32_t k = 0; k < 4; ++k)
        d.Tile(highlights[k], Box{40 + 96 * k, 280, 130 + 96 * k, 286}, kAmber, "", true);
    book.Add(d);
}

// Lays out five stops along a line painted on the backdrop, with one item button beneath each dot.
void AppendPodPage(Book& book)
{
    Draft d = MainPage(book, "pod", "Pod position");
    const char* stops[5][2] = {{"podrf", "Rainforest"},
                               {"podsav", "Savannah"},
                               {"podevo", "Dead biome"},
                               {"podoc", "Ocean"},
                               {"podhouse", "House"}};
    d.Backdrop().Fill(Box{60, 200, 420, 204}, kNavy);
    for (int32_t k = 0; k < 5; ++k) {
        // The dots fall at x = 70, 155, 240, 325 and 410, inside the line from 60 to 420. The
        // button boxes use the same step of 85, which keeps them below their dots.
        d.Backdrop().Disc(70 + 85 * k, 202, 6, kNavy);
        d.ItemButton(stops[k][0], stops[k][1], Box{30 + 85 * k, 214, 112 + 85 * k, 238}, Named(),
                     kClickSound, true);
    }
    book.Add(d);
}

// The three buttons use Named(), which is given no target here, so the button's name is what
// identifies the choice.
void AppendSpeciesPage(Book& book)
{
    Draft d = MainPage(book, "species", "Species");
    d.Button("hotalmond", "Almond tree", Box{40, 70, 180, 100}, Named());
    d.Button("hothog", "Hog", Box{40, 110, 180, 140}, Named());
    d.Button("hotspot", "Clear", Box{40, 150, 180, 180}, Named());
    // The almond and hog pictures occupy the same two rectangles, one for the heading and one for
    // the text, so one species has to be cleared before the other can be read.
    d.Tile("almhilite", Box{200, 70, 420, 100}, kAmber, "Almond tree", true);
    d.Tile("almtext", Box{200, 110, 600, 300}, kOffWhite, "Fruit tree of the savannah", true);
    d.Tile("hoghilite", Box{200, 70, 420, 100}, kAmber, "Hog", true);
    d.Tile("hogtext", Box{200, 110, 600, 300}, kOffWhite, "Forager of the rainforest", true);
    book.Add(d);
}

}  // namespace

void AppendStatusPages(Book& book)
{
    AppendMenuScreen(book);
    AppendHealthPage(book);
    AppendPodPage(book);
    AppendSpeciesPage(book);
}

}  // namespace sample::console
