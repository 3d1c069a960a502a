// The words the game publication writes: each hotspot's label whole in its frame, none across the
// page's horizon line or where a machine writes its readings, the check naming a label cut to
// what another's begins with, and each object's name and state whole on its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "game/features/fuse_box.h"
#include "game/features/lung_control.h"
#include "game/features/siphon.h"
#include "game/objects/extinguisher.h"
#include "game/world/world.h"
#include "tests/game/world/site_rows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/hotspot_labels.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_game/page_layout.h"
#include "tools/make_game/picture_plates.h"
#include "tools/make_sample/sample_publication.h"

namespace {

using gamepub::GameNames;

class PageLabelsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        rows = BuildSiteRows(*engine, dir);
    }

    // The pages of a world with the siphon, the names they are drawn from kept in `names`.
    std::vector<pubwriter::Page> SiphonPages(GameNames& names)
    {
        g_World.AddFeature(new CSiphon("fbo4oxygen", 0x0, 0x4000000));
        gamepub::AddRegistryNames(names);
        gamepub::AddDeclaredControls(names);
        return gamepub::GamePages(names, sample::DefaultFontFile());
    }

    vivtest::TempDir dir;
    SiteRows rows{};
};

const pubwriter::Page& PageNamed(const std::vector<pubwriter::Page>& pages, const std::string& name)
{
    const auto found = std::find_if(pages.begin(), pages.end(),
                                    [&](const pubwriter::Page& p) { return p.name == name; });
    EXPECT_NE(found, pages.end()) << name;
    return *found;
}

// Which pixels of the page's picture inside a hotspot's frame are in the ink, the hotspot
// enabled: the frame and its words as its lit face draws them, whatever ground lies under them.
std::vector<bool> InkWithin(const pubwriter::Page& page, const pubwriter::Hotspot& h, uint8_t ink)
{
    // The face drawn while the hotspot is enabled carries ornament flag 0x20.
    const auto face =
        std::find_if(page.ornaments.begin(), page.ornaments.end(),
                     [&h](const auto& o) { return o.name == h.name && (o.flags & 0x20); });
    EXPECT_NE(face, page.ornaments.end()) << h.name << " has no lit face";
    if (face == page.ornaments.end()) return {};
    const pubwriter::PageImage& image = page.images[face->image];
    std::vector<bool> pixels;
    for (int32_t y = h.top; y <= h.bottom; ++y) {
        for (int32_t x = h.left; x <= h.right; ++x) {
            const int64_t fx = x - face->x, fy = y - face->y;
            const bool inside =
                fx >= 0 && fy >= 0 && fx < int64_t{image.width} && fy < int64_t{image.height};
            pixels.push_back(inside &&
                             image.pixels[static_cast<size_t>(fy * image.width + fx)] == ink);
        }
    }
    return pixels;
}

bool Apart(const pubwriter::Hotspot& h, const PageReadout& at)
{
    return h.right < at.left || h.left >= at.right || h.bottom < at.top || h.top >= at.bottom;
}

// A fuse box's 25 holders, each a button and a place: every button's words and every place's
// read as its own on the page, though the page is crowded and its frames small.
TEST_F(PageLabelsTest, EachHolderOfACrowdedFuseBoxReadsAsItsOwn)
{
    g_World.AddFeature(new CFuseBox("fbrfuse", 0x0, "br", 0xc1ffffff, 0xc1ffffff));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    // The pictures its panel shows for each holder share the page's grid with the hotspots.
    char image[16];
    for (int n = 0; n < 32; ++n) {
        for (const char* kind : {"fuse", "blown", "light"}) {
            std::snprintf(image, sizeof image, "%s_%02d", kind, n);
            names.Page("fbrfuse").images.insert(image);
        }
    }
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& box = PageNamed(pages, "fbrfuse");
    std::set<std::vector<bool>> buttons, places;
    size_t buttonCount = 0, placeCount = 0;
    for (const pubwriter::Hotspot& h : box.hotspots) {
        if (h.name.rfind("bFUSE_", 0) == 0) {
            buttons.insert(InkWithin(box, h, sample::kYellow));
            ++buttonCount;
        } else if (h.name.rfind("FUSE_", 0) == 0) {
            places.insert(InkWithin(box, h, sample::kWhite));
            ++placeCount;
        }
    }
    ASSERT_GE(buttonCount, 20u);
    ASSERT_GE(placeCount, 20u);
    EXPECT_EQ(buttons.size(), buttonCount) << "two holders' buttons read alike";
    EXPECT_EQ(places.size(), placeCount) << "two holders' places read alike";
}

// The check reads each label as the page writes it in its frame.
TEST(CutLabels, TheCheckNamesALabelCutToWhatAnothersBeginsWith)
{
    struct Case {
        const char* what;
        gamepub::ViewBox box;
        std::vector<std::string> hotspots;
        std::vector<std::string> lines;
    };
    const gamepub::ViewBox narrow{0, 0, 30, 18}, roomy{0, 0, 120, 72};
    const Case cases[] = {
        {"cut to another's beginning",
         narrow,
         {"FUSE_1", "FUSE_10"},
         {"hotspot FUSE_10 on page p reads \"FUSE\", cut to what hotspot FUSE_1's label begins "
          "with",
          "hotspot FUSE_1 on page p reads \"FUSE\", cut to what hotspot FUSE_10's label begins "
          "with"}},
        {"whole where there is room", roomy, {"FUSE_1", "FUSE_10"}, {}},
        {"cut, but alone in what it reads", narrow, {"FUSE_1", "Lever"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gamepub::PageNames page;
        std::vector<gamepub::PlacedHotspot> placed;
        for (size_t i = 0; i < c.hotspots.size(); ++i) {
            page.hotspots.insert(c.hotspots[i]);
            const int32_t x = static_cast<int32_t>(i) * 200;
            placed.push_back(
                {c.hotspots[i], {c.box.left + x, c.box.top, c.box.right + x, c.box.bottom}});
        }
        std::vector<std::string> lines = gamepub::CutLabelProblems("p", page, placed);
        std::sort(lines.begin(), lines.end());
        std::vector<std::string> wanted = c.lines;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(lines, wanted);
    }
}

// A closed way lies in its way's frame: their words are written there once, one under the other,
// not each over the other; a closed way drawn on a picture of its own keeps its words there.
TEST(CutLabels, HotspotsSharingAFrameWriteTheirWordsOneUnderTheOther)
{
    gamepub::PageNames view;
    view.hotspots = {"L_R3R8", "Y_R3R8", "Y_R3R5", "L_R3R5"};
    view.controls["Y_R3R8"] = {"R3", "Y_R3R8", ControlKind::kUseTarget, "*", "", "Blocked way"};
    view.images.insert("Y_R3R5");
    const gamepub::ViewBox frame{100, 400, 260, 472}, other{400, 400, 560, 472};
    const std::vector<gamepub::PlacedHotspot> placed = {
        {"L_R3R8", frame}, {"Y_R3R8", frame}, {"L_R3R5", other}, {"Y_R3R5", other}};
    const std::vector<std::vector<std::string>> labels = gamepub::FrameLabels(view, placed);
    EXPECT_EQ(labels,
              (std::vector<std::vector<std::string>>{
                  {"L_R3R8", "Blocked way", "use any object"}, {}, {"L_R3R5"}, {"Y_R3R5"}}));
}

// What a player reads at the target of a held object's use, over the whole world: the objects
// that fit it as the top bar names them, never the pattern the library matches them by nor an
// object's inner name.
TEST(UseTargetWords, EachTargetNamesTheObjectsItTakesAsTheTopBarDoes)
{
    const GameNames names = gamepub::CollectGameNames();
    struct Case {
        const char* fits;
        const char* words;
        bool seen = false;
    };
    Case cases[] = {
        {"*", "use any object"},
        {"oxy_*", "use oxygen canister or oxygen mask"},
        {"video*", "use videotape or video"},
    };
    for (const auto& [pageName, page] : names.pages) {
        for (const auto& [hotspot, control] : page.controls) {
            if (control.kind != ControlKind::kUseTarget) continue;
            const std::vector<std::string> label = gamepub::HotspotLabel(page, hotspot);
            // Over the animation that alone shows it (flames), it has no words to show.
            if (!control.over.empty()) {
                EXPECT_TRUE(label.empty()) << pageName << " " << hotspot;
                continue;
            }
            ASSERT_FALSE(label.empty()) << pageName << " " << hotspot;
            const std::string& use = label.back();
            EXPECT_EQ(use.find('*'), std::string::npos)
                << pageName << " " << hotspot << ": " << use;
            for (const auto& [inner, object] : names.objects) {
                if (strcasestr(object.displayName.c_str(), inner.c_str())) continue;
                EXPECT_EQ(strcasestr(use.c_str(), inner.c_str()), nullptr)
                    << pageName << " " << hotspot << ": " << use << " names " << inner;
            }
            for (Case& c : cases) {
                if (control.fits != c.fits || !control.takes.empty()) continue;
                c.seen = true;
                EXPECT_EQ(use, c.words) << pageName << " " << hotspot;
            }
        }
    }
    for (const Case& c : cases) EXPECT_TRUE(c.seen) << c.fits;
    // Any object reaches a cabinet's lock, to be refused in words; only a key opens it.
    for (const char* cabinet : {"fph8cab", "fce9cab"})
        EXPECT_EQ(gamepub::HotspotLabel(names.pages.at(cabinet), "yCab"),
                  (std::vector<std::string>{"Lock", "use key"}))
            << cabinet;
}

// A page with more buttons than fit under its horizon: none lies across the horizon's line,
// whose white would run through its words.
TEST(PageLayout, NoHotspotOrTitleLiesAcrossTheHorizonLine)
{
    for (int n : {12, 20, 30}) {
        SCOPED_TRACE(n);
        gamepub::PageNames page;
        page.featurePage = true;
        for (int k = 1; k <= n; ++k) page.hotspots.insert("bStop" + std::to_string(k));
        const int32_t horizon = gamepub::kViewHeight / 2;
        const gamepub::ViewBox line{0, horizon - gamepub::kHorizonHalf, gamepub::kViewWidth,
                                    horizon + gamepub::kHorizonHalf};
        const gamepub::PageLayout layout = gamepub::LayOutPage(page, "fpod", horizon, 2);
        for (const gamepub::PlacedHotspot& h : layout.hotspots)
            EXPECT_FALSE(gamepub::Overlap(h.box, line)) << h.name;
        for (const gamepub::ViewBox& picture : layout.pictures)
            EXPECT_FALSE(gamepub::Overlap(picture, line));
        EXPECT_FALSE(gamepub::Overlap(gamepub::BoxOfTitle("fpod", layout.title), line));
    }
}

// The siphon writes what its reservoir holds and the tunnel's oxygen on its page: no button or
// picture of the page lies where it writes.
TEST_F(PageLabelsTest, NothingOfTheSiphonsPageLiesWhereItWritesItsReadings)
{
    GameNames names;
    const std::vector<pubwriter::Page> pages = SiphonPages(names);
    const pubwriter::Page& panel = PageNamed(pages, "fbo4oxygen");
    ASSERT_GE(panel.hotspots.size(), 4u);
    PageReadouts readouts;
    g_World.FindFeature("fbo4oxygen")->DeclareReadouts(readouts);
    ASSERT_EQ(readouts.size(), 2u);
    for (const PageReadout& at : readouts) {
        for (const pubwriter::Hotspot& h : panel.hotspots) EXPECT_TRUE(Apart(h, at)) << h.name;
        for (const pubwriter::Ornament& o : panel.ornaments) {
            if (o.name.empty() || o.name == "background") continue;
            const pubwriter::PageImage& image = panel.images[o.image];
            // A picture as large as the page is keyed clear but where its control lies.
            if (image.width >= static_cast<uint32_t>(gamepub::kViewWidth)) continue;
            pubwriter::Hotspot plate;
            plate.left = o.x;
            plate.top = o.y;
            plate.right = o.x + static_cast<int32_t>(image.width) - 1;
            plate.bottom = o.y + static_cast<int32_t>(image.height) - 1;
            EXPECT_TRUE(Apart(plate, at)) << o.name;
        }
    }
}

// The words of an object's name a picture shows: whole words, a number with what it numbers.
TEST(ObjectNames, APictureShowsWholeWords)
{
    const std::pair<const char*, const char*> cases[] = {
        {"fire extinguisher", "extinguisher"},
        {"oxygen canister", "canister"},
        {"adrenaline", "adrenaline"},
        {"dat - synth 1", "synth 1"},
        {"dat - oxygen", "oxygen"},
        {"video - Haskow 2", "Haskow 2"},
        {"sleeping pills ", "pills"},
        {"fuse", "fuse"},
    };
    for (const auto& [display, shown] : cases) EXPECT_EQ(gamepub::ShortNameOf(display), shown);
}

// Names and states that differ only past their seventh letter: each picture says its own, in
// the hand and on the ground alike.
TEST(ObjectNames, LongNamesAndStatesAreDrawnWhole)
{
    const std::string font = sample::DefaultFontFile();
    for (const int32_t side : {gamepub::kObjectPictureSide, gamepub::kHeldPictureSide}) {
        SCOPED_TRACE(side);
        const auto named = [&](const std::string& name) {
            return gamepub::DrawObject({gamepub::ObjectKind::kDose, name}, "", side, font).Pixels();
        };
        for (const auto& [a, b] :
             {std::pair{"canister", "canistex"}, std::pair{"adrenaline", "adrenalinx"},
              std::pair{"chloroquine", "chloroquinx"}})
            EXPECT_NE(named(a), named(b)) << a;
        const auto state = [&](const std::string& variation) {
            return gamepub::DrawObject({gamepub::ObjectKind::kTool, "torch"}, variation, side, font)
                .Pixels();
        };
        for (const auto& [a, b] :
             {std::pair{"torchoff", "torchofx"}, std::pair{"unrolled", "unrollex"}})
            EXPECT_NE(state(a), state(b)) << a;
    }
}

// Water at an electrical fire kills: the carbon-dioxide and the water extinguisher, which the
// game names alike, are drawn apart and each says what it holds.
TEST_F(PageLabelsTest, TheTwoKindsOfExtinguisherAreDrawnApart)
{
    g_World.AddGameObject(new CExtinguisher("fireCO22", 260, kExtinguisherCO2));
    g_World.AddGameObject(new CExtinguisher("fireH2O1", 261, kExtinguisherWater));
    GameNames names;
    gamepub::AddRegistryNames(names);
    const gamepub::ObjectLook co2 = names.objects["fireCO22"].look;
    gamepub::ObjectLook water = names.objects["fireH2O1"].look;
    EXPECT_EQ(co2.shortName, "CO2");
    EXPECT_EQ(water.shortName, "water");
    const std::string font = sample::DefaultFontFile();
    const auto drawn = [&font](gamepub::ObjectLook look) {
        return gamepub::DrawObject(look, "", gamepub::kObjectPictureSide, font).Pixels();
    };
    EXPECT_NE(drawn(co2), drawn(water));
    // Not by the words alone: the shapes and colours differ under the same words.
    water.shortName = co2.shortName;
    EXPECT_NE(drawn(co2), drawn(water));
}

const pubwriter::Ornament* OrnamentNamed(const pubwriter::Page& page, const std::string& name)
{
    for (const pubwriter::Ornament& o : page.ornaments)
        if (o.name == name) return &o;
    return nullptr;
}

// The pod's gauges, which the library shows so many columns of: however few show, what a player
// reads there (what the gauge measures, its marks) shows whole, and the part shown is a bar.
TEST(PicturePlates, AGaugesWordsShowWhateverPartOfItsBarShows)
{
    GameNames names;
    gamepub::PageNames& door = names.Page("fbrpod");
    door.featurePage = true;
    door.images = {"background", "map", "pod_power", "res_power"};
    gamepub::PageNames& console = names.Page("BPOD");
    console.panorama = true;
    console.images = {"power", "low_power", "Go"};
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const std::pair<const char*, const char*> gauges[] = {
        {"fbrpod", "pod_power"}, {"fbrpod", "res_power"}, {"BPOD", "power"}};
    for (const auto& [pageName, gauge] : gauges) {
        SCOPED_TRACE(gauge);
        const pubwriter::Page& page = PageNamed(pages, pageName);
        const pubwriter::Ornament* bar = OrnamentNamed(page, gauge);
        ASSERT_NE(bar, nullptr);
        const pubwriter::PageImage& image = page.images[bar->image];
        // Each column one colour top to bottom: no letter is cut with the bar.
        for (uint32_t x = 0; x < image.width; ++x) {
            for (uint32_t y = 1; y < image.height; ++y)
                ASSERT_EQ(image.pixels[y * image.width + x], image.pixels[x]) << x << "," << y;
        }
        // The words lie on a face always shown, above the bar.
        size_t ink = 0;
        for (const pubwriter::Ornament& o : page.ornaments) {
            const pubwriter::PageImage& face = page.images[o.image];
            if ((o.flags & 0x01) || o.y >= bar->y || o.x > bar->x ||
                o.x + static_cast<int32_t>(face.width) < bar->x + static_cast<int32_t>(image.width))
                continue;
            for (int32_t y = 0; y < bar->y - o.y && y < static_cast<int32_t>(face.height); ++y)
                for (uint32_t x = 0; x < face.width; ++x)
                    ink += face.pixels[static_cast<size_t>(y) * face.width + x] == sample::kBlack;
        }
        EXPECT_GT(ink, 100u) << "no words over the gauge";
    }
}

// The siphon paints its warnings ("low", "empty", "FULL") over its page only while they apply,
// after painting its ground: the ground covers each warning's place with the page as it shows
// there bare, so that a warning that no longer applies goes when the panel is painted again.
TEST_F(PageLabelsTest, TheSiphonsGroundTakesAwayItsWarnings)
{
    GameNames names;
    const std::vector<pubwriter::Page> pages = SiphonPages(names);
    const pubwriter::Page& panel = PageNamed(pages, "fbo4oxygen");
    const pubwriter::PageImage& bare = panel.images[panel.ornaments.front().image];
    const pubwriter::Ornament* ground = OrnamentNamed(panel, "background");
    ASSERT_NE(ground, nullptr);
    const pubwriter::PageImage& groundImage = panel.images[ground->image];
    for (const char* warning : kSiphonWarnings) {
        SCOPED_TRACE(warning);
        const pubwriter::Ornament* o = OrnamentNamed(panel, warning);
        ASSERT_NE(o, nullptr);
        const pubwriter::PageImage& plate = panel.images[o->image];
        size_t covered = 0, asBare = 0;
        for (int32_t y = o->y; y < o->y + static_cast<int32_t>(plate.height); ++y) {
            for (int32_t x = o->x; x < o->x + static_cast<int32_t>(plate.width); ++x) {
                const int32_t gx = x - ground->x, gy = y - ground->y;
                if (gx < 0 || gy < 0 || gx >= static_cast<int32_t>(groundImage.width) ||
                    gy >= static_cast<int32_t>(groundImage.height))
                    continue;
                const uint8_t g = groundImage.pixels[static_cast<size_t>(gy) * groundImage.width +
                                                     static_cast<size_t>(gx)];
                if (g == sample::kKeyCyan) continue;
                ++covered;
                asBare +=
                    g == bare.pixels[static_cast<size_t>(y) * bare.width + static_cast<size_t>(x)];
            }
        }
        EXPECT_EQ(covered, size_t{plate.width} * plate.height) << "the ground leaves it showing";
        EXPECT_EQ(asBare, covered) << "the ground does not show the page bare there";
    }
}

// The siphon paints the pictures of its state over those of the state before, which stay: all
// of them lie in one place, opaque, so that only the state painted last shows.
TEST(PicturePlates, TheSiphonsStatesShowInOnePlace)
{
    GameNames names;
    gamepub::PageNames& siphon = names.Page("fbo4oxygen");
    siphon.featurePage = true;
    siphon.hotspots = {"bSiphIn", "bSiphOut", "bSiphStop"};
    const std::vector<std::string> states = SiphonStatePictures();
    siphon.images = {"low", "empty", "FULL"};
    siphon.images.insert(states.begin(), states.end());
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& page = PageNamed(pages, "fbo4oxygen");
    const pubwriter::Ornament* first = OrnamentNamed(page, states.front());
    ASSERT_NE(first, nullptr);
    const pubwriter::PageImage& stopped = page.images[first->image];
    for (const std::string& state : states) {
        SCOPED_TRACE(state);
        const pubwriter::Ornament* o = OrnamentNamed(page, state);
        ASSERT_NE(o, nullptr);
        const pubwriter::PageImage& image = page.images[o->image];
        EXPECT_EQ(o->x, first->x);
        EXPECT_EQ(o->y, first->y);
        EXPECT_EQ(image.width, stopped.width);
        EXPECT_EQ(image.height, stopped.height);
        EXPECT_EQ(std::count(image.pixels.begin(), image.pixels.end(), sample::kKeyCyan), 0);
    }
    // Stopped reads otherwise than drawing in or letting out.
    EXPECT_NE(page.images[OrnamentNamed(page, "siphin")->image].pixels, stopped.pixels);
    EXPECT_NE(page.images[OrnamentNamed(page, "chem_in")->image].pixels,
              page.images[OrnamentNamed(page, "chem_out")->image].pixels);
}

// The ocean's lung control writes five readings on its panel and nothing else: the panel says
// what each one measures, under its place, where nothing of the page lies.
TEST_F(PageLabelsTest, TheLungsPanelSaysWhatEachReadingMeasures)
{
    g_World.AddFeature(new CLungControl("fbo1lung", 0x0, 0x4000000, 2104, 2105, 24, 26, nullptr));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& panel = PageNamed(pages, "fbo1lung");
    const pubwriter::PageImage& ground = panel.images[panel.ornaments.front().image];
    const std::vector<gamepub::TextArea>& readings = names.pages["fbo1lung"].textAreas;
    ASSERT_EQ(readings.size(), 5u);
    std::set<std::string> labels;
    for (const gamepub::TextArea& reading : readings) {
        SCOPED_TRACE(reading.label);
        labels.insert(reading.label);
        const gamepub::ViewBox box = gamepub::BoxOfReadoutLabel(reading);
        size_t ink = 0;
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x)
                ink += ground.pixels[static_cast<size_t>(y) * ground.width + x] == sample::kBlack;
        EXPECT_GT(ink, 20u) << "no words under the reading";
        for (const pubwriter::Hotspot& h : panel.hotspots)
            EXPECT_TRUE(h.right < box.left || h.left >= box.right || h.bottom < box.top ||
                        h.top >= box.bottom)
                << h.name;
    }
    EXPECT_EQ(labels, (std::set<std::string>{"Air temperature", "Lung air volume", "Pollution",
                                             "Carbon dioxide", "Oxygen"}));
}

}  // namespace

// The gate's lock on a dead biome's dark page: the target of a held object's use writes its
// words in orange on a black ground of its own inside its frame, which no page's ground or tint
// takes away.
TEST(UseTargetWords, ATargetsWordsLieOnABlackGroundOfTheirOwn)
{
    GameNames names;
    gamepub::PageNames& gate = names.Page("fdb9gate");
    gate.featurePage = true;
    gate.hotspots = {"yLock", "fCrossfade"};
    gate.controls["yLock"] = {"fdb9gate", "yLock", ControlKind::kUseTarget, "*", "", "Lock"};
    gate.controls["fCrossfade"] = {"fdb9gate", "fCrossfade", ControlKind::kPageLink,
                                   "",         "DB9",        "Back"};
    gamepub::NameUseTargets(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const auto drawn = std::find_if(pages.begin(), pages.end(),
                                    [](const pubwriter::Page& p) { return p.name == "fdb9gate"; });
    ASSERT_NE(drawn, pages.end());
    const auto lock = std::find_if(drawn->hotspots.begin(), drawn->hotspots.end(),
                                   [](const pubwriter::Hotspot& h) { return h.name == "yLock"; });
    ASSERT_NE(lock, drawn->hotspots.end());
    // The lock as it shows while it can be used: its lit face, ornament flag 0x20.
    const auto face =
        std::find_if(drawn->ornaments.begin(), drawn->ornaments.end(),
                     [](const auto& o) { return o.name == "yLock" && (o.flags & 0x20); });
    ASSERT_NE(face, drawn->ornaments.end());
    const pubwriter::PageImage& ground = drawn->images.at(face->image);
    size_t orange = 0, other = 0;
    for (int32_t y = lock->top + 3; y < lock->bottom - 2; ++y) {
        for (int32_t x = lock->left + 3; x < lock->right - 2; ++x) {
            const uint8_t p = ground.pixels.at(static_cast<size_t>(y - face->y) * ground.width +
                                               static_cast<size_t>(x - face->x));
            orange += p == sample::kOrange;
            other += p != sample::kOrange && p != sample::kBlack;
        }
    }
    EXPECT_GT(orange, 20u) << "no words in the lock's frame";
    EXPECT_EQ(other, 0u) << "the lock's words lie on the page's own ground";
}

// The pod's console and doors and a fuse box's holders show what their buttons and pictures
// are for, not the names the library knows them by.
TEST(NamedWords, ThePodsAndTheFuseBoxsButtonsAndPicturesSayWhatTheyAre)
{
    gamepub::PageNames console;
    console.hotspots = {"b_br", "b_Go", "l_bpodbo", "L_BPODBO", "bPowerOff", "b_Open"};
    const std::pair<const char*, const char*> labels[] = {
        {"b_br", "To BR"},         {"b_Go", "Go"},
        {"l_bpodbo", "At BO"},     {"L_BPODBO", "Out at BO"},
        {"bPowerOff", "No power"}, {"b_Open", "Door"}};
    for (const auto& [hotspot, words] : labels)
        EXPECT_EQ(gamepub::HotspotLabel(console, hotspot), std::vector<std::string>{words})
            << hotspot;
    const std::pair<const char*, const char*> plates[] = {
        {"fuse_15", "good"}, {"blown_03", "blown"}, {"light_07", "power"}, {"js_br", "Pod at BR"},
        {"bd", "Stop BD"},   {"fuse_", "fuse_"},    {"fuse_1x", "fuse_1x"}};
    for (const auto& [image, words] : plates) EXPECT_EQ(gamepub::PlateWords(image), words) << image;
}
