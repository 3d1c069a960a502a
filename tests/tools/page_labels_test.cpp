// The words the game publication writes: each hotspot's label whole in its frame, none across the
// page's horizon line or where a machine writes its readings, the check naming a label cut to
// what another's begins with, and each object's name and state whole on its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "game/features/fuse_box.h"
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

// Which pixels of the page's picture inside a hotspot's frame are in the ink: the frame and its
// words, whatever ground lies under them.
std::vector<bool> InkWithin(const pubwriter::Page& page, const pubwriter::Hotspot& h, uint8_t ink)
{
    const pubwriter::PageImage& image = page.images[page.ornaments.front().image];
    std::vector<bool> pixels;
    for (int32_t y = h.top; y <= h.bottom; ++y) {
        for (int32_t x = h.left; x <= h.right; ++x)
            pixels.push_back(
                image.pixels[static_cast<size_t>(y) * image.width + static_cast<size_t>(x)] == ink);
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
    EXPECT_EQ(labels, (std::vector<std::vector<std::string>>{
                          {"L_R3R8", "Blocked way", "use *"}, {}, {"L_R3R5"}, {"Y_R3R5"}}));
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
    g_World.AddFeature(new CSiphon("fbo4oxygen", 0x0, 0x4000000));
    GameNames names;
    gamepub::AddRegistryNames(names);
    gamepub::AddDeclaredControls(names);
    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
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

}  // namespace
