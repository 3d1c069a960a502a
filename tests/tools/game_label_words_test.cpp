// The words a player reads on the game's pages: a plant's pictures tell the plant's state, not
// the picture's inner name; a site's plates write its name as the site spells it; the pod's
// note of a trip refused for want of charge lies over Go, large enough to read; and a control
// switched off keeps a frame and words that stand out from the page under them.
#include <gtest/gtest.h>

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/pages/page_records.h"
#include "tests/tools/world_names.h"
#include "tests/tools/written_names.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/label_fit.h"
#include "tools/make_game/page_from_names.h"
#include "tools/make_game/page_pieces.h"
#include "tools/make_game/page_titles.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_game/view_layout.h"
#include "tools/make_game/walk_page.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;
using gamepub::PageNames;

const GameNames& World()
{
    return gamepub_test::WorldNames();
}

// The pages a plant's hotspot on a view zooms into: the plants' close-ups.
std::vector<std::string> PlantPages()
{
    std::vector<std::string> plants;
    for (const auto& [pageName, page] : World().pages) {
        for (const auto& [spot, kind] : page.cursorKinds) {
            if (kind == gamepub::kCursorPlant && World().pages.count(spot) &&
                std::find(plants.begin(), plants.end(), spot) == plants.end())
                plants.push_back(spot);
        }
    }
    return plants;
}

// Every picture of every plant's page reads what it tells a player ("Breadfruit healthy, in
// fruit"), or nothing; never the name the library shows it by ("R4BFcHNH", "fruit2", "cut").
// The word of the plant's health is the plant's, not the site's.
TEST(LabelWords, APlantsPicturesTellThePlantNotTheirInnerNames)
{
    const std::vector<std::string> plants = PlantPages();
    ASSERT_GT(plants.size(), 20u);
    const std::pair<const char*, const char*> healthWords[] = {
        {"healthy", "Plant healthy"}, {"unhealthy", "Plant ailing"}, {"dead", "Plant dead"}};
    bool distant = false;
    for (const std::string& name : plants) {
        const PageNames& page = World().pages.at(name);
        for (const std::string& image : page.images) {
            const std::string words = gamepub::PlateWords(page, image);
            EXPECT_NE(words, image) << "on " << name;
            // A distant picture ("R4BFcHNH": cel, species, side, health, fruit, site) names
            // the plant and its health.
            if (image.size() == 8 && image[4] == 'c') {
                distant = true;
                EXPECT_TRUE(words.find("healthy") != std::string::npos ||
                            words.find("ailing") != std::string::npos ||
                            words.find("dead") != std::string::npos)
                    << image << " on " << name << " reads \"" << words << "\"";
            }
        }
        for (const auto& [image, words] : healthWords) {
            if (page.images.count(image)) {
                EXPECT_EQ(gamepub::PlateWords(page, image), words) << "on " << name;
            }
        }
    }
    EXPECT_TRUE(distant) << "no plant's page shows its distant picture";
    const PageNames& breadfruit = World().pages.at("AR4BF");
    EXPECT_EQ(gamepub::PlateWords(breadfruit, "R4BFcHFH"), "Breadfruit healthy, in fruit");
    EXPECT_EQ(gamepub::PlateWords(breadfruit, "R4BFcDNU"), "Breadfruit dead, site ailing");
}

// The view's picture: the page's first ornament.
const pubwriter::PageImage& ViewPicture(const pubwriter::Page& page)
{
    return page.images[page.ornaments.front().image];
}

// Some plate of a drawn view's picture reads the words.
bool APlateReads(const pubwriter::PageImage& picture, const std::string& words)
{
    constexpr int32_t kPlateRows = 600;
    return !gamepub_test::NameColumns(picture, gamepub_test::WrittenName(words), 0, kPlateRows)
                .empty();
}

// A site whose page the library names otherwise ("bo" for BO) writes the site's own name on
// its plates, as the README, the ways there and the lift's buttons name it.
TEST(LabelWords, EachBasementsPlatesReadItsSitesName)
{
    std::vector<std::string> respelt;
    for (const gamepub::SiteWays& site : World().sites) {
        const auto page = World().pages.find(site.name);
        ASSERT_NE(page, World().pages.end()) << site.name;
        if (page->first == site.name || !page->second.panorama) continue;
        respelt.push_back(site.name);
        SCOPED_TRACE(site.name + " (page " + page->first + ")");
        const pubwriter::Page drawn =
            gamepub::DrawnPage(page->first, page->second, sample::DefaultFontFile(), World());
        const pubwriter::PageImage& picture = ViewPicture(drawn);
        // As a player reads the site ("DB6 cave" for "DB6Cave").
        const std::string read = gamepub::SiteWords(site.name);
        EXPECT_TRUE(APlateReads(picture, read)) << "no plate reads " << read;
        EXPECT_FALSE(APlateReads(picture, page->first)) << "a plate reads " << page->first;
    }
    for (const char* basement : {"BR", "BO", "BD", "BP", "PH7"})
        EXPECT_NE(std::find(respelt.begin(), respelt.end(), basement), respelt.end()) << basement;
}

// No frame a player reads names a thing by its inner code alone: a close view of a site says in
// words what it shows, its code under ("Console screen" over "NBRVIVA4"), on every view.
TEST(LabelWords, NoLabelAPlayerReadsIsAnInnerCodeAlone)
{
    const struct {
        const char* page;
        const char* hotspot;
        std::vector<std::string> label;
    } labels[] = {
        {"br", "NBRVIVA4", {"Console screen", "NBRVIVA4"}},
        {"PH17", "NPH17VIVA4", {"Console screen", "NPH17VIVA4"}},
        {"PH5", "nPH5BED", {"Bed", "nPH5BED"}},
        {"PH17", "nPH17berth", {"Berth", "nPH17berth"}},
        {"DB4", "NDB4DEAD", {"Look closer", "NDB4DEAD"}},
    };
    for (const auto& l : labels)
        EXPECT_EQ(gamepub::HotspotLabel(World().pages.at(l.page), l.hotspot), l.label)
            << l.hotspot << " on " << l.page;
    for (const auto& [name, page] : World().pages) {
        if (!page.panorama) continue;
        for (const std::string& zoom : page.zooms) {
            if (zoom[0] != 'n' && zoom[0] != 'N') continue;
            const std::vector<std::string> label = gamepub::HotspotLabel(page, zoom);
            ASSERT_FALSE(label.empty()) << zoom << " on " << name;
            EXPECT_NE(strcasecmp(label.front().c_str(), zoom.c_str()), 0)
                << zoom << " on " << name << " reads its code alone";
            EXPECT_EQ(label.front().find_first_of("\\."), std::string::npos) << zoom;
        }
    }
}

// The cave's plates read the site a player knows, "DB6 cave", not the name run together; the
// way there says so too. Names of no word run on stay as they are.
TEST(LabelWords, TheCavesPlatesReadItInWords)
{
    const std::pair<const char*, const char*> words[] = {
        {"DB6Cave", "DB6 cave"}, {"DB6", "DB6"},       {"S4BAOBAB", "S4BAOBAB"},
        {"CE7A", "CE7A"},        {"BRLIFT", "BRLIFT"},
    };
    for (const auto& [site, read] : words) EXPECT_EQ(gamepub::SiteWords(site), read);
    const PageNames& cave = World().pages.at("DB6Cave");
    const pubwriter::Page drawn =
        gamepub::DrawnPage("DB6Cave", cave, sample::DefaultFontFile(), World());
    const pubwriter::PageImage& picture = ViewPicture(drawn);
    EXPECT_TRUE(APlateReads(picture, "DB6 cave")) << "no plate reads DB6 cave";
    EXPECT_FALSE(APlateReads(picture, "DB6Cave")) << "a plate reads DB6Cave";
    bool wayThere = false;
    for (const auto& [spot, way] : World().pages.at("DB6").wayWords)
        wayThere |= way == "To DB6 cave";
    EXPECT_TRUE(wayThere) << "no way on DB6 reads To DB6 cave";
}

// The views a player is brought into by what was eaten (the white angel at R7, the peyote at S9)
// read on their plates as a vision, not as the site's inner name.
TEST(LabelWords, AVisionsPlatesReadItAsAVision)
{
    for (const char* vision : {"EAngel2", "EPeyote1"}) {
        SCOPED_TRACE(vision);
        const pubwriter::Page drawn = gamepub::DrawnPage(vision, World().pages.at(vision),
                                                         sample::DefaultFontFile(), World());
        const pubwriter::PageImage& picture = ViewPicture(drawn);
        EXPECT_TRUE(APlateReads(picture, "A vision")) << "no plate reads A vision";
        EXPECT_FALSE(APlateReads(picture, vision)) << "a plate reads " << vision;
    }
}

// On every walk's map no site's name is written over another site's dot or name: each reads
// apart, on the map's panel. So where the sites stand in rows ("DB3" by "DB4") and where they
// stand at places of their own, some close together or at one place ("RHUT" and "R7").
TEST(LabelWords, AWalksMapWritesNoSitesNameOverAnothers)
{
    const std::string font = sample::DefaultFontFile();
    bool sawDb3AndDb4 = false, sawHutAndR7 = false;
    for (const auto& [name, page] : World().pages) {
        if (!gamepub::IsWalkPage(name) || page.walk.from.empty()) continue;
        const gamepub::ViewBox room =
            gamepub::WalkMapRoom(page.textAreas, gamepub::ViewBox{0, 0, gamepub::kViewWidth, 40});
        const std::vector<gamepub::MapPicture> map = gamepub::WalkMap(name, World(), room, font);
        std::vector<std::pair<std::string, gamepub::ViewBox>> marks;
        for (const gamepub::MapPicture& p : map) {
            const auto place = World().mapPlaces.find(p.image);
            const bool end =
                p.image.size() > 3 && strcasecmp(p.image.c_str() + p.image.size() - 3, "_hi") == 0;
            // The way's line and arrow are named as the way, which may read as a site's name.
            const std::string way = name.substr(2);
            if ((place == World().mapPlaces.end() && !end) ||
                strcasecmp(p.image.c_str(), way.c_str()) == 0 ||
                strcasecmp(p.image.c_str(), (way + "_a").c_str()) == 0)
                continue;
            marks.push_back(
                {end ? page.walk.to : place->first,
                 gamepub::ViewBox{p.x, p.y, p.x + p.picture.Width(), p.y + p.picture.Height()}});
        }
        const auto has = [&marks](const char* site) {
            return std::any_of(marks.begin(), marks.end(), [site](const auto& m) {
                return strcasecmp(m.first.c_str(), site) == 0;
            });
        };
        sawDb3AndDb4 |= has("DB3") && has("DB4");
        sawHutAndR7 |= has("RHUT") && has("R7");
        for (const auto& [site, box] : marks)
            EXPECT_TRUE(box.left >= room.left && box.top >= room.top && box.right <= room.right &&
                        box.bottom <= room.bottom)
                << name << ": " << site << " off the map";
        for (size_t i = 0; i < marks.size(); ++i) {
            for (size_t j = i + 1; j < marks.size(); ++j) {
                if (strcasecmp(marks[i].first.c_str(), marks[j].first.c_str()) == 0) continue;
                EXPECT_FALSE(gamepub::Overlap(marks[i].second, marks[j].second))
                    << name << ": " << marks[i].first << " over " << marks[j].first;
            }
        }
    }
    EXPECT_TRUE(sawDb3AndDb4) << "no walk's map shows DB3 and DB4";
    EXPECT_TRUE(sawHutAndR7) << "no walk's map shows RHUT and R7";
}

const pubwriter::Ornament* OrnamentNamed(const pubwriter::Page& page, const std::string& name)
{
    for (const pubwriter::Ornament& o : page.ornaments)
        if (strcasecmp(o.name.c_str(), name.c_str()) == 0) return &o;
    return nullptr;
}

// Go stays lit while the pod has too little charge for a trip; a click there shows why nothing
// happens, over Go itself, in words a player reads at a glance.
TEST(LabelWords, ThePodsLowChargeNoteLiesOverGoLargeEnoughToRead)
{
    const auto console =
        std::find_if(World().pages.begin(), World().pages.end(), [](const auto& named) {
            return named.second.images.count("low_power") && named.second.hotspots.count("b_Go");
        });
    ASSERT_NE(console, World().pages.end()) << "no page shows the pod's low-charge note";
    const pubwriter::Page drawn =
        gamepub::DrawnPage(console->first, console->second, sample::DefaultFontFile(), World());
    const auto go = std::find_if(drawn.hotspots.begin(), drawn.hotspots.end(),
                                 [](const pubwriter::Hotspot& h) { return h.name == "b_Go"; });
    ASSERT_NE(go, drawn.hotspots.end());
    const pubwriter::Ornament* note = OrnamentNamed(drawn, "low_power");
    ASSERT_NE(note, nullptr);
    const pubwriter::PageImage& plate = drawn.images[note->image];
    const int32_t right = note->x + static_cast<int32_t>(plate.width);
    const int32_t bottom = note->y + static_cast<int32_t>(plate.height);
    // Over Go, covering its middle: where the click was made.
    const int32_t goX = (go->left + go->right) / 2, goY = (go->top + go->bottom) / 2;
    EXPECT_TRUE(note->x <= goX && goX < right && note->y <= goY && goY < bottom)
        << "the note lies at (" << note->x << ", " << note->y << ") - (" << right << ", " << bottom
        << "), Go at (" << go->left << ", " << go->top << ") - (" << go->right << ", " << go->bottom
        << ")";
    const std::string words = gamepub::PlateWords(console->second, "low_power");
    EXPECT_NE(words.find("charge"), std::string::npos) << words;
    // Its words as the plate fits them: none smaller than the words of Go's own frame.
    const gamepub::FittedLabel fitted = gamepub::FitLabel(
        {words}, gamepub::LabelRoom{static_cast<int32_t>(plate.width) - 8,
                                    static_cast<int32_t>(plate.height) - 5, 14, 1});
    EXPECT_TRUE(fitted.whole) << words;
    EXPECT_GE(fitted.height, 10) << words;
}

// How light a colour of the publication's palette is to the eye, and the contrast of two such.
double Light(uint8_t index)
{
    static const plat::Palette palette = sample::SamplePalette();
    const auto linear = [](uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const plat::PaletteEntry& e = palette[index];
    return 0.2126 * linear(e.r) + 0.7152 * linear(e.g) + 0.0722 * linear(e.b);
}

// The world's pages of each kind, one of each: a view or a screen, on each biome's ground,
// the one with the most hotspots, whose frames lie from the sky down to the ground. Every page
// of a kind is drawn on the same ground.
std::vector<pubwriter::Page> OneOfEachGround()
{
    std::map<std::pair<bool, uint8_t>, std::string> chosen;
    for (const auto& [name, page] : World().pages) {
        if (page.popup || page.deathPage || name.size() > 11) continue;
        std::string& best = chosen[{page.panorama, gamepub::GroundIndex(name)}];
        if (best.empty() || page.hotspots.size() > World().pages.at(best).hotspots.size())
            best = name;
    }
    std::vector<pubwriter::Page> pages;
    for (const auto& [kind, name] : chosen)
        pages.push_back(
            gamepub::DrawnPage(name, World().pages.at(name), sample::DefaultFontFile(), World()));
    return pages;
}

// A switched-off control's face, as the page shows it while the control is off: its frame's
// colour against the mean of what lies inside the frame besides, on every kind of page of the
// world, at least 3 to 1, the least a frame and its words are read by.
TEST(LabelWords, ASwitchedOffControlsWordsStandOutFromThePageUnderThem)
{
    const std::vector<pubwriter::Page> pages = OneOfEachGround();
    ASSERT_GE(pages.size(), 8u);
    size_t faces = 0;
    std::vector<std::string> faint;
    for (const pubwriter::Page& page : pages) {
        for (const pubwriter::Ornament& o : page.ornaments) {
            if (!(o.flags & kOrnamentFaceDisabled)) continue;
            const pubwriter::PageImage& face = page.images[o.image];
            const auto at = [&face](uint32_t x, uint32_t y) {
                return face.pixels[static_cast<size_t>(y) * face.width + x];
            };
            // The frame's colour at its corner; a notice, switched off, draws no frame.
            const uint8_t ink = at(0, 0);
            if (face.width < 8 || face.height < 8 || at(1, 1) != ink ||
                at(face.width - 1, 0) != ink)
                continue;
            double sum = 0.0;
            size_t ground = 0;
            for (uint32_t y = 2; y + 2 < face.height; ++y) {
                for (uint32_t x = 2; x + 2 < face.width; ++x) {
                    if (at(x, y) == ink) continue;
                    sum += Light(at(x, y));
                    ++ground;
                }
            }
            if (ground == 0) continue;
            ++faces;
            const double under = sum / static_cast<double>(ground), lit = Light(ink);
            const double contrast = (std::max(under, lit) + 0.05) / (std::min(under, lit) + 0.05);
            if (contrast < 3.0)
                faint.push_back(page.name + " " + o.name + ": " + std::to_string(contrast));
        }
    }
    EXPECT_GT(faces, 100u);
    EXPECT_TRUE(faint.empty()) << faint.size() << " faint, first " << faint.front();
}

}  // namespace
