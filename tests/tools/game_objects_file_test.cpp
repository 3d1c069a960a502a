// The game's objects as the publication writes them: where each starts, its variations and
// pictures, and how each kind of object is drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/object_pictures.h"
#include "tools/make_sample/sample_objects.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using gamepub::GameNames;

TEST(GameObjectsFileTest, EachObjectStartsInTheDropZoneItsPageAndHotspotNamesFind)
{
    GameNames names;
    gamepub::PageNames& view = names.Page("R1");
    view.panorama = true;
    view.hotspots = {"Dz1", "L_R1R2", "Dz2"};
    view.dropZones = {"Dz1", "Dz2"};
    names.objects["canteen"].startPage = "r1";  // found without regard to case
    names.objects["canteen"].startDropZone = "dz2";
    names.objects["wand"].startPage = "R1";
    names.objects["wand"].startDropZone = "Dz1";
    names.objects["nowhere"];

    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const std::vector<pubwriter::DropZone> zones = sample::SampleDropZones(pages);
    const std::vector<pubwriter::DropZone> sampleZones =
        sample::SampleDropZones(sample::SamplePages());
    // The view's drop-zones follow the sample's own; the path's hotspot is none.
    ASSERT_EQ(zones.size(), sampleZones.size() + 2);
    EXPECT_EQ(zones[sampleZones.size()].hotspotName, "Dz1");
    EXPECT_EQ(zones[sampleZones.size() + 1].hotspotName, "Dz2");

    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, zones, sample::DefaultFontFile());
    const auto start = [&file](const std::string& name) {
        for (const pubwriter::GameObjectRecipe& recipe : file.objects) {
            if (recipe.name == name) return recipe.startDropZone;
        }
        return uint32_t{0xDEAD};
    };
    EXPECT_EQ(start("wand"), sampleZones.size());
    EXPECT_EQ(start("canteen"), sampleZones.size() + 1);
    EXPECT_EQ(start("nowhere"), 0xFFFFFFFFu);
}

// An object of several pictures starts in its first, which a saved game then names; each
// picture is its own, so that a change shows.
TEST(GameObjectsFileTest, AnObjectStartsInItsFirstVariationAndEachHasItsOwnPictures)
{
    GameNames names;
    names.objects["oxy_cyl"].variations = {"oxyoff", "oxyon"};
    names.objects["oxy_cyl"].firstVariation = "oxyon";
    names.objects["canteen"];
    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, {}, sample::DefaultFontFile());
    ASSERT_EQ(file.objects.size(), 2u);
    const pubwriter::GameObjectRecipe& canteen = file.objects[0];
    const pubwriter::GameObjectRecipe& cylinder = file.objects[1];
    ASSERT_EQ(cylinder.name, "oxy_cyl");
    EXPECT_EQ(canteen.initialVariation, "");
    EXPECT_TRUE(canteen.variations.empty());
    EXPECT_EQ(cylinder.initialVariation, "oxyon");
    ASSERT_EQ(cylinder.variations.size(), 2u);
    const pubwriter::ObjectPictureSet& off = cylinder.variations[0].pictures;
    const pubwriter::ObjectPictureSet& on = cylinder.variations[1].pictures;
    EXPECT_EQ(cylinder.pictures.normal[0].image, on.normal[0].image);
    for (const auto& [a, b] :
         {std::pair{off.normal[0].image, on.normal[0].image}, std::pair{off.icon, on.icon},
          std::pair{off.holding.at(0).image, on.holding.at(0).image}}) {
        EXPECT_NE(a, b);
        ASSERT_GE(a, 1u);
        ASSERT_GE(b, 1u);
        EXPECT_NE(cylinder.images.at(a - 1).pixels, cylinder.images.at(b - 1).pixels);
    }
}

TEST(GameObjectsFileTest, AWearableObjectIsWrittenWearable)
{
    GameNames names;
    names.objects["poncho"].wearable = true;
    names.objects["canteen"];
    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, {}, sample::DefaultFontFile());
    ASSERT_EQ(file.objects.size(), 2u);
    for (const pubwriter::GameObjectRecipe& recipe : file.objects)
        EXPECT_EQ(recipe.wearable, recipe.name == "poncho") << recipe.name;
}

// A dose lies in its machine's tray from the start, which the machine shows by an image of its
// own: there the dose is drawn with the page's empty picture, and its place names it. Elsewhere,
// and in every variation, an object shows its own pictures.
TEST(GameObjectsFileTest, AnObjectInAPlaceItsMachineShowsByAnImageIsUnseenThere)
{
    GameNames names;
    gamepub::PageNames& dispenser = names.Page("fmedbox");
    dispenser.hotspots = {"dAdren1", "Dz3"};
    dispenser.dropZones = {"dAdren1", "Dz3"};
    dispenser.controls["dAdren1"] = {"fmedbox", "dAdren1", ControlKind::kDropZone, "", "adren",
                                     "Tray",    "adren1"};
    names.objects["adren1"] = {{"spent"}, "", "fmedbox", "dAdren1", false, {}};
    names.objects["apple"] = {{}, "", "fmedbox", "Dz3", false, {}};

    const std::vector<pubwriter::Page> pages = gamepub::GamePages(names, sample::DefaultFontFile());
    const pubwriter::Page& page = pages.back();
    ASSERT_EQ(page.name, "fmedbox");
    const auto ornament =
        std::find_if(page.ornaments.begin(), page.ornaments.end(),
                     [](const auto& o) { return o.name == gamepub::kUnseenImage; });
    ASSERT_NE(ornament, page.ornaments.end());
    const pubwriter::PageImage& empty = page.images[ornament->image];
    EXPECT_TRUE(std::all_of(empty.pixels.begin(), empty.pixels.end(),
                            [](uint8_t p) { return p == sample::kKeyCyan; }));
    for (const pubwriter::Hotspot& h : page.hotspots) {
        if (h.name != "dAdren1") continue;
        EXPECT_EQ(h.action.p[4] & 0xFFFFFF, uint32_t{'a' | 'd' << 8 | 'r' << 16});
    }

    const pubwriter::ObjectsFile file =
        gamepub::GameObjectsFile(names, sample::SampleDropZones(pages), sample::DefaultFontFile());
    for (const pubwriter::GameObjectRecipe& recipe : file.objects) {
        SCOPED_TRACE(recipe.name);
        const std::string home = recipe.name == "adren1" ? gamepub::kUnseenImage : "";
        EXPECT_EQ(recipe.pictures.homeImage, home);
        for (const pubwriter::ObjectVariation& v : recipe.variations)
            EXPECT_EQ(v.pictures.homeImage, home) << v.name;
    }
}

// On a black ground (the objects bar's) every kind of object still shows its shape above its
// name's plate, not its plate alone.
TEST(GameObjectPicturesTest, EveryKindShowsItsShapeOnABlackGround)
{
    using gamepub::ObjectKind;
    const std::string font = sample::DefaultFontFile();
    const int32_t side = gamepub::kObjectPictureSide;
    // Above the name's plate.
    const int32_t shape = side * 7 / 10;
    for (int kind = static_cast<int>(ObjectKind::kThing);
         kind <= static_cast<int>(ObjectKind::kStatue); ++kind) {
        const auto pixels =
            gamepub::DrawObject({static_cast<ObjectKind>(kind), "x"}, "", side, font).Pixels();
        // Rows of the shape's part where some of it shows: a band alone is a few.
        int32_t rows = 0;
        for (int32_t y = 0; y < shape; ++y) {
            for (int32_t x = 0; x < side; ++x) {
                const uint8_t ink = pixels[static_cast<size_t>(y * side + x)];
                if (ink != sample::kKeyCyan && ink != sample::kBlack) {
                    ++rows;
                    break;
                }
            }
        }
        EXPECT_GE(rows, shape / 2) << "kind " << kind << " shows in " << rows << " of " << shape
                                   << " rows on a black ground";
    }
}

// Each kind of object is drawn as itself with its name on it: a fuse, a key and a tape differ,
// two names of one kind differ, and a burnt fuse is not the good one.
TEST(GameObjectPicturesTest, KindNameAndVariationEachChangeThePicture)
{
    using gamepub::ObjectKind;
    const std::string font = sample::DefaultFontFile();
    const auto draw = [&font](ObjectKind kind, const char* name, const char* variation = "") {
        return gamepub::DrawObject({kind, name}, variation, gamepub::kObjectPictureSide, font)
            .Pixels();
    };
    const auto fuse = draw(ObjectKind::kFuse, "fuse");
    const std::vector<std::vector<uint8_t>> others = {
        draw(ObjectKind::kKey, "fuse"), draw(ObjectKind::kTape, "fuse"),
        draw(ObjectKind::kFuse, "key"), draw(ObjectKind::kFuse, "fuse", "burnt"),
        draw(ObjectKind::kFuse, "fuse", "hold")};
    for (size_t i = 0; i < others.size(); ++i) EXPECT_NE(others[i], fuse) << i;
    // Its middle is drawn, its corners let the ground through.
    const int32_t side = gamepub::kObjectPictureSide;
    for (ObjectKind kind : {ObjectKind::kFuse, ObjectKind::kKey, ObjectKind::kWearable,
                            ObjectKind::kTool, ObjectKind::kDose}) {
        const auto pixels = draw(kind, "x");
        EXPECT_NE(pixels[static_cast<size_t>(side / 2 * side + side / 2)], sample::kKeyCyan);
        EXPECT_EQ(pixels[0], sample::kKeyCyan);
    }
    EXPECT_EQ(gamepub::ShortNameOf("oxyacetylene torch"), "torch");
    EXPECT_EQ(gamepub::ShortNameOf("fire extinguisher "), "extinguisher");
    EXPECT_EQ(gamepub::ShortNameOf("fuse"), "fuse");
}

}  // namespace
