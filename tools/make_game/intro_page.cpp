/*
 * Draws the intro's screens as pictures from one table of headings and lines, and packs them for
 * the publication's writer. A screen is looked up by its image name, its lines are given their
 * places, and a canvas is painted from both. One public function returns the startup picture alone
 * as a bitmap; the other builds the page, with a picture for each image name and a hotspot for
 * each hotspot name. The painted buttons and their hotspots take the same two boxes, so moving a
 * box moves both.
 */
#include "tools/make_game/intro_page.h"

#include <strings.h>

#include <vector>

#include "game/story/special_page_hotspots.h"
#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

using sample::Box;
using sample::Canvas;

constexpr int32_t kWidth = 640;
constexpr int32_t kHeight = 368;
// Only the startup picture has this height; the page's pictures are 368 high.
constexpr int32_t kScreenHeight = 480;
constexpr uint32_t kInvisible = 0x01;

// The buttons along the bottom of the information and controls screens.
constexpr Box kLeftButton{40, 308, 240, 348};
// Mirrors the left button: 40 in from the page's right edge (640 - 600), 20 above its bottom (368
// - 348).
constexpr Box kRightButton{400, 308, 600, 348};

struct Screen {
    const char* image;
    const char* heading;
    // An empty string still takes a row, which leaves a gap between groups of lines.
    std::vector<const char*> lines;
};

// The keys as the README gives them.
const Screen kScreens[] = {
    {"title",
     "SEALED WORLD",
     {"A survival adventure in a sealed ecosystem", "", "Press any key for the information screen",
      "Escape opens the menu; F6 loads a saved game"}},
    {"info",
     "Before you begin",
     {"You wake inside a sealed world of biomes and machines.",
      "Find food and water, sleep at night, and keep the biomes alive.",
      "The console in the house controls the machines.", "",
      "Any key (or Start game) starts the game.",
      "Escape opens the menu: save, load, new game, quit.", "Controls lists the keys."}},
    {"controls",
     "Controls",
     {"Move the mouse: turn the view (Ctrl held frees the pointer)",
      "Click a path, a machine, a plant: walk there, open its page",
      "Right button: back out of a page", "Click an object: take it into the hand",
      "Space: use what is held (eat, drink, wear); on a target: use it there",
      "D: drop the held object; S: put it on the objects bar",
      "Shift held: the objects bar; Tab held: the body's status panel",
      "Caps Lock: the site panel (in the biomes)", "Escape: the menu; F5: save; F6: load",
      "F1: hints on the top bar off and on; F7: a screenshot"}},
    {"infoload", "Loading the world", {"The game begins in a moment..."}},
    // The picture the engine shows while it starts, before the intro.
    {"startup", "SEALED WORLD", {"A survival adventure in a sealed ecosystem", "", "Starting..."}},
};

// Compares without regard to case. The pointer is into the static table, so it stays valid; null
// means the table has no such screen.
const Screen* ScreenOf(const std::string& image)
{
    for (const Screen& screen : kScreens) {
        if (strcasecmp(screen.image, image.c_str()) == 0) return &screen;
    }
    return nullptr;
}

// The face is filled first, since the edge and the label go over it. The label is not fitted to
// the box, so keep it short.
void Button(Canvas& c, const std::string& fontFile, Box box, const char* label)
{
    c.Fill(box, sample::kButtonFace);
    c.Frame(box, sample::kButtonEdge, 2);
    c.Text(fontFile, sample::kFontFace, 18, box.left + 14, box.top + 10, label, sample::kInk);
}

}  // namespace

// An image without a row in the table gives no lines.
std::vector<ScreenLine> ScreenLinesOf(const std::string& image)
{
    const Screen* screen = ScreenOf(image);
    if (!screen) return {};
    const bool title =
        strcasecmp(screen->image, "title") == 0 || strcasecmp(screen->image, "startup") == 0;
    // The controls' ten lines close together, clear of the buttons under them.
    const bool list = screen->lines.size() > 7;
    const int32_t height = 17;
    // Ten lines from 68 at steps of 23 end at 68 + 9 * 23 + 17 = 292, above the buttons' top at
    // 308; steps of 28 would run to 337. The information screen's seven lines keep the wider step
    // and end at 265.
    const int32_t step = list ? 23 : 28;
    int32_t y = title ? 160 : list ? 68 : 80;
    std::vector<ScreenLine> lines;
    for (const char* line : screen->lines) {
        lines.push_back({line, 40, y, height});
        y += step;
    }
    return lines;
}

namespace {

Canvas ScreenPicture(const std::string& image, const std::string& fontFile,
                     int32_t height = kHeight)
{
    Canvas c(kWidth, height, sample::kInk);
    const Screen* screen = ScreenOf(image);
    // An image the table lacks still gets a picture, with its own name written on it.
    if (!screen) {
        c.Text(fontFile, sample::kFontFace, 28, 40, 40, image, sample::kWhite);
        return c;
    }
    const bool title =
        strcasecmp(screen->image, "title") == 0 || strcasecmp(screen->image, "startup") == 0;
    if (title) {
        c.VerticalRamp(Box{0, 0, kWidth, height}, sample::kSkyRamp, 64);
        // The centre lies 120 below the picture, so only the top 140 of the disc's 260 radius
        // shows, as a hill.
        c.Disc(kWidth / 2, height + 120, 260, sample::kGrassRamp + 20);
    }
    c.Frame(Box{8, 8, kWidth - 8, height - 8}, sample::kYellow, 2);
    c.Text(fontFile, sample::kFontFace, title ? 52 : 30, 40, title ? 70 : 26, screen->heading,
           sample::kYellow);
    // Places come from ScreenLinesOf, so what it reports is what is drawn.
    for (const ScreenLine& line : ScreenLinesOf(image))
        c.Text(fontFile, sample::kFontFace, line.height, line.x, line.y, line.text, sample::kWhite);
    if (strcasecmp(screen->image, "info") == 0) {
        Button(c, fontFile, kLeftButton, "Controls");
        Button(c, fontFile, kRightButton, "Start game");
    } else if (strcasecmp(screen->image, "controls") == 0) {
        Button(c, fontFile, kLeftButton, "Back");
        Button(c, fontFile, kRightButton, "Start game");
    }
    return c;
}

pubwriter::Hotspot ButtonHotspot(const std::string& name, Box box)
{
    pubwriter::Hotspot h = sample::BoxHotspot(name.c_str(), box);
    h.name = name;
    return h;
}

}  // namespace

pubwriter::Bmp8 GameTitleScreen(const std::string& fontFile)
{
    const Canvas c = ScreenPicture("startup", fontFile, kScreenHeight);
    pubwriter::Bmp8 bmp;
    bmp.width = kWidth;
    bmp.height = kScreenHeight;
    bmp.pixels = c.Pixels();
    bmp.palette = sample::SamplePalette();
    return bmp;
}

pubwriter::Page IntroPage(const std::string& name, const PageNames& names,
                          const std::string& fontFile)
{
    pubwriter::Page page;
    page.name = name;
    sample::AddPictureOrnament(page, "", Canvas(kWidth, kHeight, sample::kBlack), 0, 0, 0);
    // Each picture starts hidden; only the black backdrop above is added without that flag.
    for (const std::string& image : names.images)
        sample::AddPictureOrnament(page, image.c_str(), ScreenPicture(image, fontFile), 0, 0,
                                   kInvisible);
    // The controls button and the way back share a place: the library enables one at a time.
    int32_t other = 0;
    for (const std::string& hotspot : names.hotspots) {
        // Case is ignored in the match, but the hotspot keeps the spelling given in `names`.
        if (strcasecmp(hotspot.c_str(), kIntroControlsHotspot) == 0 ||
            strcasecmp(hotspot.c_str(), kIntroBackHotspot) == 0) {
            page.hotspots.push_back(ButtonHotspot(hotspot, kLeftButton));
        } else if (strcasecmp(hotspot.c_str(), kIntroStartHotspot) == 0) {
            page.hotspots.push_back(ButtonHotspot(hotspot, kRightButton));
        } else {
            // Hotspots with no place of their own stand in a row along the top, 150 wide and 10
            // apart: 40 to 190, then 200 to 350. `other` counts only these, so the known buttons
            // leave no holes in the row.
            const Box box{40 + 160 * other, 20, 190 + 160 * other, 50};
            page.hotspots.push_back(ButtonHotspot(hotspot, box));
            ++other;
        }
    }
    return page;
}

}  // namespace gamepub
