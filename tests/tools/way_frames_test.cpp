// What a way's frame, a door's Enter and a page's title show a player: a way reads where it leads
// and shows its closed form's frame only while it is closed; the pod's Enter is lit as a way; a
// machine's page is titled in a player's words, its name after.
#include <gtest/gtest.h>

#include <strings.h>

#include <map>
#include <string>
#include <vector>

#include "engine/pages/page_records.h"
#include "tests/tools/world_names.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;

const GameNames& World()
{
    return gamepub_test::WorldNames();
}

pubwriter::Page Drawn(const std::string& name)
{
    return gamepub::DrawnPage(name, World().pages.at(name), sample::DefaultFontFile(), World());
}

const pubwriter::Hotspot* HotspotNamed(const pubwriter::Page& page, const std::string& name)
{
    for (const pubwriter::Hotspot& h : page.hotspots)
        if (strcasecmp(h.name.c_str(), name.c_str()) == 0) return &h;
    return nullptr;
}

// The page's pixel at (x, y) as the engine paints it with the hotspots switched as `on` says
// (any other on) and the pictures it names shown (a closed way's, as the library shows it with
// its hotspot): its picture, then each face that shows and each shown picture in the page's
// order, its key colour clear where it is drawn transparent.
uint8_t PaintedAt(const pubwriter::Page& page, const std::map<std::string, bool>& on, int32_t x,
                  int32_t y)
{
    uint8_t pixel = 0;
    for (const pubwriter::Ornament& o : page.ornaments) {
        const auto state = on.find(o.name);
        if ((o.flags & kOrnamentInvisible) && (state == on.end() || !state->second)) continue;
        if (o.flags & kOrnamentFace) {
            const bool enabled = state == on.end() || state->second;
            if (((o.flags & kOrnamentFaceEnabled) != 0) != enabled) continue;
        }
        const pubwriter::PageImage& image = page.images[o.image];
        const int32_t ix = x - o.x, iy = y - o.y;
        if (ix < 0 || iy < 0 || ix >= static_cast<int32_t>(image.width) ||
            iy >= static_cast<int32_t>(image.height))
            continue;
        const uint8_t p = image.pixels[static_cast<size_t>(iy) * image.width + ix];
        if ((o.flags & kOrnamentTransparent) && p == sample::kKeyCyan) continue;
        pixel = p;
    }
    return pixel;
}

// A way whose closed form lies over it without a picture of its own: open, its own frame shows
// lit (the yellow of a way); shut by the lift or the pod (both off), its own frame dim; closed,
// the closed form's orange frame. Before, the closed form's dim face was painted over the open
// way's lit one, and the way read "Blocked way / use any object" while it walked.
TEST(WayFrames, AWayShowsItsClosedFormsFrameOnlyWhileItIsClosed)
{
    struct Way {
        const char* site;
        const char* link;
        const char* words;
    };
    const Way ways[] = {
        {"S1", "L_S1LIFT", "Into the lift"}, {"R3", "L_R3LIFT", "Into the lift"},
        {"BS", "L_BSBPOD", "Into the pod"},  {"BO", "L_BOBPOD", "Into the pod"},
        {"DB9", "L_DB9CE3", "To CE3"},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.link);
        const pubwriter::Page page = Drawn(way.site);
        std::string blocked = way.link;
        blocked[0] = 'Y';
        const pubwriter::Hotspot* link = HotspotNamed(page, way.link);
        ASSERT_NE(link, nullptr);
        ASSERT_NE(HotspotNamed(page, blocked), nullptr);
        // The frame's top left corner.
        const int32_t x = link->left, y = link->top;
        EXPECT_EQ(PaintedAt(page, {{way.link, true}, {blocked, false}}, x, y), sample::kYellow);
        EXPECT_EQ(PaintedAt(page, {{way.link, false}, {blocked, true}}, x, y), sample::kOrange);
        const uint8_t shut = PaintedAt(page, {{way.link, false}, {blocked, false}}, x, y);
        EXPECT_NE(shut, sample::kYellow);
        EXPECT_NE(shut, sample::kOrange);
        const PageNames& names = World().pages.at(way.site);
        EXPECT_EQ(gamepub::HotspotLabel(names, way.link),
                  (std::vector<std::string>{way.words, way.link}));
    }
}

// A hotspot's frame colour at its corner, lit.
uint8_t LitColour(const std::string& pageName, const std::string& hotspot)
{
    const pubwriter::Page page = Drawn(pageName);
    const pubwriter::Hotspot* h = HotspotNamed(page, hotspot);
    if (h == nullptr) return 0;
    return PaintedAt(page, {}, h->left, h->top);
}

// The pod's Enter at every door walks into the pod: lit, it is framed as a way is, in yellow,
// not in the light grey a README reader takes for a link (and a grey frame for one that does
// nothing).
TEST(WayFrames, ThePodDoorsEnterIsLitAsAWayIn)
{
    for (const char* door : {"frpod_O", "fspod_O", "fopod_O", "fdpod_O", "fppod_O"}) {
        SCOPED_TRACE(door);
        EXPECT_EQ(LitColour(door, "b_Enter"), sample::kYellow);
        EXPECT_EQ(LitColour(door, "b_charge"), sample::kYellow);
    }
}

// Pages titled in a player's words, the page's name after, by which the README guides.
TEST(WayFrames, PagesAreTitledInAPlayersWords)
{
    const std::pair<const char*, const char*> titles[] = {
        {"fbr3UV", "BR: UV purifier (fbr3UV)"},
        {"fbrtanks", "BR: water tanks (fbrtanks)"},
        {"fbrfuse", "BR: fuse box (fbrfuse)"},
        {"fph12bld", "PH12: blood scanner (fph12bld)"},
        {"fph12medbo", "PH12: medicine dispenser (fph12medbo)"},
        {"frpod_O", "BR: pod door, open (frpod_O)"},
        {"BPOD", "In the pod (BPOD)"},
        {"BRLIFT_i", "In the lift (BRLIFT_i)"},
        {"L_R3R1", "Walking from R3 to R1 (L_R3R1)"},
        {"fbs5sprink", "BS: sprinkler (fbs5sprink)"},
        {"fce3fount", "CE3: fountain (fce3fount)"},
    };
    for (const auto& [page, title] : titles) EXPECT_EQ(World().pages.at(page).title, title);
    // A site's view keeps its name on its plates.
    EXPECT_EQ(World().pages.at("R4").title, "");
}

// Labels in a player's words: a way out of a lift's car at its stop, a plant's fruit high on a
// view.
TEST(WayFrames, WaysAndFruitOutOfReachSayWhatTheyAre)
{
    const struct {
        const char* page;
        const char* hotspot;
        std::vector<std::string> label;
    } labels[] = {
        {"BRLIFT_i", "L_LIFTBR", {"Out: BR"}},
        {"BRLIFT_i", "L_LIFTR3", {"Out: R3"}},
        {"DB1", "L_DB1DB9", {"To DB9", "L_DB1DB9"}},
        {"DB1", "oDB1XX_1", {"Fruit out of reach", "oDB1XX_1"}},
        // The pod's own ways keep their words.
        {"BPOD", "L_BPODBR", {"Out at BR"}},
    };
    for (const auto& l : labels)
        EXPECT_EQ(gamepub::HotspotLabel(World().pages.at(l.page), l.hotspot), l.label)
            << l.hotspot << " on " << l.page;
}

// Each of the cave's charges, set, reads so on the plate over its switch, not its picture's
// name ("charge2").
TEST(WayFrames, TheCavesChargesReadAsSet)
{
    const PageNames& cave = World().pages.at("DB6Cave");
    for (int n = 1; n <= 4; ++n) {
        const std::string image = "charge" + std::to_string(n);
        ASSERT_TRUE(cave.images.count(image)) << image;
        EXPECT_EQ(gamepub::PlateWords(cave, image), "Charge " + std::to_string(n) + " set");
    }
}

}  // namespace
