/*
 * Defines the sample's movable objects (key, lamp, shell and fig), draws their pictures and places
 * their drop-zones on the garden and ocean pages. The page functions add hotspots carrying the
 * drop verb; SampleDropZones later collects those from the finished pages, and SampleObjectsFile
 * refers to the zones by their position in that list. Page order, hotspot order and the start
 * zones in the recipes therefore have to change together.
 */
#include "tools/make_sample/sample_objects.h"

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_animations.h"
#include "tools/make_sample/sample_publication.h"

namespace sample {
namespace {

constexpr uint32_t kCyanKeyColour = 0x0000FFFF;
// DropSpot writes this verb and SampleDropZones looks for it; it is the sole mark that makes a
// hotspot a drop-zone.
constexpr uint32_t kAllowObjectDrop = 13;
constexpr uint32_t kFruitOrnament = 0x04 | 0x10;  // a fruit, transparent
constexpr uint32_t kInvisibleTransparent = 0x01 | 0x10;

pubwriter::ObjectImage Picture(
    const Canvas& canvas, pubwriter::ObjectPixelPlace place = pubwriter::ObjectPixelPlace::kInline)
{
    pubwriter::ObjectImage image = ImageFrom<pubwriter::ObjectImage>(canvas);
    image.place = place;
    return image;
}

// The image number counts from 1 in the recipe's images list, as do the icon, holding and wearing
// numbers: the key's three images are 1, 2 and 3.
pubwriter::ObjectNormalImage Keyed(uint32_t image)
{
    return pubwriter::ObjectNormalImage{image, true, kCyanKeyColour};
}

// A drop-zone hotspot: its hit rectangle starts as the hotspot's own, and the pattern (at
// most 15 characters) names the objects it takes.
constexpr Box kFruitSpot{470, 214, 530, 262};

// The stem ends where the disc begins: at side 24 the disc is centred on y 14 with radius 9, so
// its top is at 5, the stem's lower edge.
Canvas Fig(int32_t side)
{
    Canvas c(side, side, kKeyCyan);
    c.Disc(side / 2, side / 2 + 2, side / 2 - 3, kPurple);
    c.Fill(Box{side / 2 - 1, 0, side / 2 + 2, 5}, kBrown);
    return c;
}

// Drawn on a grid of 20 by 8 units, so scale 2 gives 40 x 16 pixels and scale 3 gives 60 x 24. The
// smaller cyan disc has to follow the yellow one, as it cuts the see-through hole in the key's
// bow.
Canvas Key(int32_t scale)
{
    Canvas c(20 * scale, 8 * scale, kKeyCyan);
    c.Disc(4 * scale, 4 * scale, 4 * scale - 1, kYellow);
    c.Disc(4 * scale, 4 * scale, 2 * scale, kKeyCyan);
    c.Fill(Box{7 * scale, 3 * scale, 20 * scale, 5 * scale}, kYellow);
    c.Fill(Box{15 * scale, 5 * scale, 17 * scale, 8 * scale}, kYellow);
    c.Fill(Box{18 * scale, 5 * scale, 20 * scale, 7 * scale}, kYellow);
    return c;
}

// The foot is drawn first so that the glow overlaps its top; the glow colour alone tells the plain
// lamp from the one held or worn.
Canvas Lamp(int32_t side, uint8_t glow)
{
    Canvas c(side, side, kKeyCyan);
    c.Fill(Box{side / 3, side * 3 / 4, side * 2 / 3, side}, kDarkGrey);
    c.Disc(side / 2, side / 2, side / 3, glow);
    c.Disc(side / 2, side / 2, side / 8, kWhite);
    return c;
}

// A status-bar icon: the picture centred on a dark 70 x 56 cell.
Canvas IconOf(const Canvas& picture)
{
    Canvas c(70, 56, kDarkGrey);
    const int32_t left = (70 - picture.Width()) / 2;
    const int32_t top = (56 - picture.Height()) / 2;
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const uint8_t index = picture.Pixels()[static_cast<size_t>(y * picture.Width() + x)];
            // Key-coloured pixels are skipped so that the dark cell shows through. The key's 40 x
            // 16 picture lands at left 15, top 20.
            if (index != kKeyCyan) c.Fill(Box{left + x, top + y, left + x + 1, top + y + 1}, index);
        }
    return c;
}

// The cyan fill wipes the disc below y 22 to leave a dome, so it must come before the lip, which
// crosses that line. An open shell adds a white disc on top.
Canvas Shell(bool open)
{
    Canvas c(36, 28, kKeyCyan);
    c.Disc(18, 22, 16, kPink);
    c.Fill(Box{0, 22, 36, 28}, kKeyCyan);
    c.Fill(Box{4, 20, 32, 24}, kPink);
    if (open) c.Disc(18, 16, 5, kWhite);
    return c;
}

Canvas ShellAtHome()
{
    Canvas c(64, 44, kKeyCyan);
    c.Disc(32, 40, 30, kLightGrey);
    c.Fill(Box{0, 40, 64, 44}, kLightGrey);
    c.Disc(32, 24, 14, kPink);
    c.Disc(32, 22, 4, kWhite);
    return c;
}

// The closed and open variations share the place in the hand and the home picture; just the image
// numbers differ. SHELLHOME must match the ornament that AddOceanObjectPlaces puts on the page.
pubwriter::ObjectPictureSet ShellPictures(uint32_t normal, uint32_t holding, uint32_t icon)
{
    pubwriter::ObjectPictureSet set;
    set.normal[0] = Keyed(normal);
    set.icon = icon;
    set.holding = {{holding, 470, 250, true, kCyanKeyColour, 0}};
    set.homeImage = "SHELLHOME";
    return set;
}

}  // namespace

// Packs the hit rectangle and name pattern into the action's 32-bit parameters. Left and right
// take the low halves, top and bottom the high ones: left 470 and top 214 give p[2] = 0x00D601D6.
pubwriter::Hotspot DropSpot(const char* name, Box box, const std::string& pattern)
{
    pubwriter::Hotspot h = BoxHotspot(name, box);
    h.action.verb = kAllowObjectDrop;
    // Going through uint16_t keeps a negative coordinate's sign bits out of the other half.
    auto half = [](int32_t v) { return static_cast<uint32_t>(static_cast<uint16_t>(v)); };
    h.action.p[2] = half(h.left) | half(h.top) << 16;
    h.action.p[3] = half(h.right) | half(h.bottom) << 16;
    // Four characters go into each parameter from p[4] on, the first in the lowest byte, so "fig"
    // becomes 0x00676966. Characters past the fifteenth are dropped.
    for (size_t i = 0; i < pattern.size() && i < 15; ++i)
        h.action.p[4 + i / 4] |= uint32_t{static_cast<uint8_t>(pattern[i])} << (8 * (i % 4));
    return h;
}

// The order of these hotspots gives zones 0, 1 and 2, on which the start zones of the key and fig
// depend. The 24-pixel fig is centred in its 60 x 48 spot by the offsets 18 and 12.
void AddGardenObjectPlaces(pubwriter::Page& page)
{
    page.hotspots.push_back(DropSpot("gdrop1", Box{90, 250, 190, 310}));
    page.hotspots.push_back(DropSpot("gdrop2", Box{250, 250, 350, 310}));
    page.hotspots.push_back(DropSpot("gfruit", kFruitSpot, "fig"));
    // The fruit is part of the page; its ornament carries its object's name.
    AddPictureOrnament(page, "FIG", Fig(24), kFruitSpot.left + 18, kFruitSpot.top + 12,
                       kFruitOrnament);
}

// These zones follow the garden's as 3 and 4, so the garden page must come before the ocean page
// in the publication. The home picture starts hidden.
void AddOceanObjectPlaces(pubwriter::Page& page)
{
    page.hotspots.push_back(DropSpot("oshell", Box{110, 220, 210, 290}, "shell"));
    page.hotspots.push_back(DropSpot("odrop2", Box{400, 220, 500, 290}));
    AddPictureOrnament(page, "SHELLHOME", ShellAtHome(), 0, 0, kInvisibleTransparent);
}

// Call this once the pages have all their hotspots, since inserting one earlier in a page shifts
// the indexes recorded here.
std::vector<pubwriter::DropZone> SampleDropZones(const std::vector<pubwriter::Page>& pages)
{
    std::vector<pubwriter::DropZone> zones;
    for (uint32_t p = 0; p < pages.size(); ++p) {
        const std::vector<pubwriter::Hotspot>& hotspots = pages[p].hotspots;
        for (uint32_t h = 0; h < hotspots.size(); ++h) {
            if (hotspots[h].action.verb != kAllowObjectDrop) continue;
            // Pages are numbered from 1 but hotspots from 0, and h counts the page's other
            // hotspots too: the third page's first hotspot is recorded as page 3, hotspot 0.
            zones.push_back(pubwriter::DropZone{p + 1, h, pages[p].name, hotspots[h].name, 1});
        }
    }
    return zones;
}

// Builds the four recipes by hand. Reordering an images list means renumbering the pictures that
// refer to it, and reordering drop-zones means changing startDropZone.
pubwriter::ObjectsFile SampleObjectsFile()
{
    // Drop-zones in SampleDropZones' order: 0 gdrop1, 1 gdrop2, 2 gfruit, 3 oshell, 4 odrop2.
    pubwriter::GameObjectRecipe key;
    key.name = "key";
    key.images = {Picture(Key(2)), Picture(Key(3), pubwriter::ObjectPixelPlace::kOnDemand),
                  Picture(IconOf(Key(2)))};
    key.pictures.normal[0] = Keyed(1);
    key.pictures.icon = 3;
    // Held, the key bobs: three frames of one picture at three heights.
    key.pictures.holding = {{2, 480, 280, true, kCyanKeyColour, 0},
                            {2, 480, 276, true, kCyanKeyColour, 0},
                            {2, 480, 272, true, kCyanKeyColour, 0}};
    key.pictures.frameDelay = 250;
    key.weight = 5;
    key.startDropZone = 0;
    // Sparks grow over gdrop1 as the key is picked up, and shrink at the hand as it is dropped.
    key.transitions = {{1, 108, 248, 1, 70, kKeyPickUpFile, "", ""},
                       {6, 470, 250, 1, 70, kKeyDropFile, "", ""}};

    // The lamp starts in a drop-zone drawn at random: gdrop2 or odrop2.
    pubwriter::GameObjectRecipe lamp;
    lamp.name = "lamp";
    lamp.images = {Picture(Lamp(40, kYellow), pubwriter::ObjectPixelPlace::kPixelArea),
                   Picture(Lamp(64, kYellow), pubwriter::ObjectPixelPlace::kOnDemand),
                   Picture(Lamp(64, kOrange), pubwriter::ObjectPixelPlace::kOnDemand),
                   Picture(Lamp(32, kOrange), pubwriter::ObjectPixelPlace::kOnDemand),
                   Picture(IconOf(Lamp(40, kYellow))),
                   Picture(IconOf(Lamp(40, kOrange)))};
    lamp.pictures.normal[0] = Keyed(1);
    lamp.pictures.icon = 5;
    lamp.pictures.wornIcon = 6;
    // Held, the lamp flickers between its yellow and orange pictures at one fixed place.
    lamp.pictures.holding = {{2, 480, 260, true, kCyanKeyColour, 0},
                             {3, 480, 260, true, kCyanKeyColour, 0}};
    lamp.pictures.frameDelay = 400;
    lamp.pictures.wearing = {4, 8, 8, true, kCyanKeyColour, 0};
    lamp.wearable = true;
    lamp.randomStart = true;

    pubwriter::GameObjectRecipe shell;
    shell.name = "shell";
    shell.images = {Picture(Shell(false)),         Picture(Shell(true)),
                    Picture(Shell(false)),         Picture(Shell(true)),
                    Picture(IconOf(Shell(false))), Picture(IconOf(Shell(true)))};
    // Images 1, 3 and 5 are the closed shell lying, held and as an icon; 2, 4 and 6 are the open
    // one.
    shell.variations = {{ShellPictures(1, 3, 5), "closed"}, {ShellPictures(2, 4, 6), "open"}};
    // The object's own pictures are copied from the closed variation, so they have to agree with
    // the initialVariation named below.
    shell.pictures = shell.variations[0].pictures;
    shell.initialVariation = "closed";
    shell.startDropZone = 3;

    pubwriter::GameObjectRecipe fig;
    fig.name = "fig";
    fig.images = {Picture(Fig(24)), Picture(IconOf(Fig(24)))};
    fig.pictures.icon = 2;
    fig.consumable = true;
    fig.usageCount = 1;
    // Zone 2 is gfruit, whose pattern names the fig and where the page's FIG ornament is drawn.
    fig.startDropZone = 2;

    return pubwriter::ObjectsFile{{key, lamp, shell, fig}};
}

}  // namespace sample
