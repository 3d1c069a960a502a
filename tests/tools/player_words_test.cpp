// The words the game's pages show where the library shows a picture or switches a hotspot by
// an inner name: over the whole world, each reads as a player's words for what it tells, never
// the name itself; a notice switched off shows nothing; a door worked by a held object has no
// button frame that only says "locked".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/tools/world_names.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/panel_labels.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/tinted_palettes.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

const GameNames& World()
{
    return gamepub_test::WorldNames();
}

// Every page showing the picture: its plate's words, not the picture's name; `begins`, when
// given, how they begin. False when no page shows it.
bool PlatesSayWords(const std::string& image, const std::string& begins = "")
{
    bool seen = false;
    for (const auto& [pageName, page] : World().pages) {
        if (!page.images.count(image)) continue;
        seen = true;
        const std::string words = gamepub::PlateWords(page, image);
        EXPECT_NE(words, image) << "on " << pageName;
        EXPECT_FALSE(words.empty()) << image << " on " << pageName;
        if (!begins.empty()) {
            EXPECT_EQ(words.rfind(begins, 0), 0u) << words << " on " << pageName;
        }
    }
    return seen;
}

TEST(PlayersWords, PicturesShownByAnInnerNameReadAsWhatTheyTell)
{
    const std::pair<const char*, const char*> pictures[] = {
        // A lift car's lamp of its stop names the stop as the car's button does.
        {"js_1", "Car at "},
        {"js_2", "Car at "},
        {"healthy_2", ""},
        {"dry_2", ""},
        {"basement", ""},
        {"lightson", ""},
        {"ce_power", ""},
        {"db_power", ""},
        {"background", ""},
        {"map", ""},
        {"HH", "Plant healthy"},
    };
    for (const auto& [image, begins] : pictures) {
        SCOPED_TRACE(image);
        EXPECT_TRUE(PlatesSayWords(image, begins)) << "no page of the world shows it";
    }
    // A car's lamp reads the stop by its site, as its button does, never by its number.
    for (const auto& [pageName, page] : World().pages) {
        if (page.images.count("js_1") && page.controls.count("b_1")) {
            EXPECT_EQ(gamepub::PlateWords(page, "js_1").find("stop"), std::string::npos)
                << pageName;
        }
    }
}

// Two letters, the plant's health and its site's, read as both; a letter not told is left out,
// and two not told read nothing; two letters that are no such pair stay as they are.
TEST(PlayersWords, APlantsTwoHealthLettersReadAsBoth)
{
    const std::pair<const char*, const char*> cases[] = {
        {"HH", "Plant healthy, site healthy"},
        {"UD", "Plant ailing, site dead"},
        {"DX", "Plant dead"},
        {"XU", "Site ailing"},
        {"XX", ""},
        {"HQ", "HQ"},
        {"br", "Stop BR"},
    };
    for (const auto& [image, words] : cases) EXPECT_EQ(gamepub::PlateWords(image), words) << image;
}

TEST(PlayersWords, ThePodDoorsCallButtonAndNoticeSayTheirWords)
{
    bool seen = false;
    for (const auto& [pageName, page] : World().pages) {
        if (!page.hotspots.count("b_Call")) continue;
        seen = true;
        EXPECT_EQ(gamepub::HotspotLabel(page, "b_Call"), std::vector<std::string>{"Call"})
            << pageName;
    }
    EXPECT_TRUE(seen) << "no page has a call button";
    // "No power" is a notice: switched off while the stop has power, it shows nothing.
    EXPECT_TRUE(gamepub::IsNotice("bPowerOff"));
    EXPECT_FALSE(gamepub::IsNotice("b_Call"));
}

// The tunnel seal's view: its door takes a held object; the open button the library switches
// there, whose click only says "locked", shows no frame.
TEST(PlayersWords, TheSealsViewShowsNoButtonThatOnlySaysLocked)
{
    const gamepub::PageNames& seal = World().pages.at("T3");
    ASSERT_TRUE(seal.hotspots.count("b_open"));
    EXPECT_TRUE(seal.unseenSpots.count("b_open"));
    EXPECT_FALSE(seal.unseenSpots.count("yDoor"));
    // A hatch's own open button is its control, and stays.
    for (const auto& [pageName, page] : World().pages) {
        const auto open = page.controls.find("b_open");
        if (open != page.controls.end()) {
            EXPECT_FALSE(page.unseenSpots.count("b_open")) << pageName;
        }
    }
}

// The last walk's energy is written signed ("-5"): its label does not say "used" again.
TEST(PlayersWords, TheLastWalksEnergyReadsOnce)
{
    const std::vector<gamepub::PanelLabel> labels = gamepub::PanelLabels(gamepub::kBodyPanelImage);
    ASSERT_FALSE(labels.empty());
    for (const gamepub::PanelLabel& label : labels)
        EXPECT_EQ(std::string(label.text).find("used"), std::string::npos) << label.text;
}

// The top bar writes an ailing body's word in grey (127, 127, 127), matched to the nearest
// colour of the palette of the time of day: at every time it is still a grey, not a tint's blue
// or red.
TEST(PlayersWords, TheTopBarsGreyWordStaysGreyAtEveryTimeOfDay)
{
    for (const char* file : {"day.pal", "night.pal", "dusk.pal", "dawn.pal", "cloud.pal"}) {
        const plat::Palette palette = gamepub::TintedPalette(gamepub::TintOf(file));
        size_t nearest = 0;
        long best = -1;
        for (size_t i = 0; i < palette.size(); ++i) {
            const long dr = palette[i].r - 127, dg = palette[i].g - 127, db = palette[i].b - 127;
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) best = d, nearest = i;
        }
        const plat::PaletteEntry& e = palette[nearest];
        EXPECT_LE(std::max({e.r, e.g, e.b}) - std::min({e.r, e.g, e.b}), 8)
            << file << ": the grey word shows as (" << int(e.r) << ", " << int(e.g) << ", "
            << int(e.b) << ")";
    }
}

}  // namespace
