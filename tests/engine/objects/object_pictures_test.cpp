// The objects' pictures compared pixel by pixel: drop-zone pictures in the main page with
// their hit rectangles, home pictures, the fruit's page area, the held picture and its
// animation, the worn pictures, and lost surfaces restored.
#include <gtest/gtest.h>

#include "engine/display/display_manager.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"
#include "tests/engine/objects/objects_fixture.h"
#include "tests/support/probe_library/probe_library.h"

using pubwriter::ObjectPixelPlace;

namespace {

class ObjectPicturesTest : public ObjectsFixture {
protected:
    plat::Rect DrawnHit(uint32_t hotspot)
    {
        PageAction action;
        EXPECT_TRUE(wnd->GetPage().GetHotspotInfo(hotspot, nullptr, nullptr, &action, nullptr));
        return HitRect(action);
    }
};

// An image whose pixel (x, y) is base + x.
pubwriter::ObjectImage Columns(uint32_t width, uint32_t height, uint8_t base)
{
    pubwriter::ObjectImage image;
    image.width = width;
    image.height = height;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) image.pixels.push_back(uint8_t(base + x));
    return image;
}

TEST_F(ObjectPicturesTest, DropZonePicturesAreCentredCroppedAndStandOnTheBottom)
{
    // A 40 x 30 picture in a 51 x 20 hotspot; a 60-wide one in a 57-wide hotspot.
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    page.hotspots = {DropHotspot(100, 50, 150, 69), DropHotspot(10, 10, 66, 29)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}, {1, 1, "GARDEN", "B", 1}});
    ASSERT_TRUE(LoadObjects(
        {{Simple("Tall", 0, Rows(40, 30, 160)), Simple("Wide", 1, Columns(60, 20, 10))}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 99));

    // 5 pixels in from the left, cut to its lowest 20 rows.
    EXPECT_EQ(PagePixel(104, 50), ColumnPixel(104, 50));
    EXPECT_EQ(PagePixel(105, 50), 170);
    EXPECT_EQ(PagePixel(144, 69), 189);
    EXPECT_EQ(PagePixel(145, 60), ColumnPixel(145, 60));
    EXPECT_EQ(PagePixel(105, 49), ColumnPixel(105, 49));
    // Taken by a click anywhere in its drop-zone, not only near its picture: the picture is
    // 40 wide in a zone of 51.
    EXPECT_EQ(DrawnHit(0), (plat::Rect{100, 50, 150, 69}));
    // 1 column cut at the left, 2 at the right.
    EXPECT_EQ(PagePixel(10, 10), 11);
    EXPECT_EQ(PagePixel(66, 29), 67);
    EXPECT_EQ(DrawnHit(1), (plat::Rect{10, 10, 66, 29}));

    // Erasing gives the page back; the hit rectangle stays.
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 0, 0));
    EXPECT_EQ(PagePixel(105, 50), ColumnPixel(105, 50));
    EXPECT_EQ(PagePixel(144, 69), ColumnPixel(144, 69));
    EXPECT_EQ(PagePixel(10, 10), 11);
    EXPECT_EQ(DrawnHit(0), (plat::Rect{100, 50, 150, 69}));
}

// A small picture stands on the bottom of a tall drop-zone: the pointer at the zone's middle,
// well above the picture, is over the zone all the same, and a click there takes it.
TEST_F(ObjectPicturesTest, ALyingObjectIsHitAnywhereInItsDropZone)
{
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    page.hotspots = {DropHotspot(100, 100, 219, 199)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}});
    ASSERT_TRUE(LoadObjects({{Simple("Fuse", 0, Solid(40, 30, 160))}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 99));
    ASSERT_EQ(PagePixel(160, 185), 160) << "the picture stands on the zone's bottom";
    struct Point {
        int32_t x, y;
    };
    for (const Point p : {Point{160, 150}, Point{100, 100}, Point{219, 199}, Point{101, 198}}) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        ActionRecord record;
        wnd->GetPage().OnMouseMove(p.x, p.y, true, record);
        EXPECT_EQ(wnd->GetPage().HotHotspot(), 0);
    }
}

TEST_F(ObjectPicturesTest, PictureCrossingThePageEdgeIsClipped)
{
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    page.hotspots = {DropHotspot(630, 360, 639, 367)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}});
    pubwriter::GameObjectRecipe key = Simple("Key", 0, Solid(30, 4, 200));
    key.pictures.normal[0].transparent = true;
    key.pictures.normal[0].colour = Rgb(7);
    key.images[0].pixels[29] = 7;  // the top row's last pixel is see-through
    ASSERT_TRUE(LoadObjects({{key}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 0));
    // Cropped to the 10-wide hotspot: columns 10..19 of the picture, on the bottom rows.
    EXPECT_EQ(PagePixel(630, 364), 200);
    EXPECT_EQ(PagePixel(639, 367), 200);
    EXPECT_EQ(PagePixel(635, 363), ColumnPixel(635, 363));
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 0, 0));
    EXPECT_EQ(PagePixel(639, 367), ColumnPixel(639, 367));
}

TEST_F(ObjectPicturesTest, HomePictureWhereTheDropZoneNamesTheObject)
{
    pubwriter::Page page = ColumnPage("OCEAN", 640, 368);
    pubwriter::PageImage home;
    home.width = 10;
    home.height = 6;
    home.pixels.assign(60, 77);
    page.images.push_back(home);
    pubwriter::Ornament homeOrnament;
    homeOrnament.name = "SHELLHOME";
    homeOrnament.flags = kOrnamentInvisible;
    homeOrnament.image = 1;
    page.ornaments.push_back(homeOrnament);
    page.hotspots = {DropHotspot(200, 100, 219, 119, "shel*"),
                     DropHotspot(300, 100, 319, 119, "clam"),
                     DropHotspot(400, 100, 419, 119, "shell")};
    page.hotspots[0].flags = 0x01;  // disabled until an object lies there
    SetDropZones({{1, 0, "OCEAN", "A", 1},
                  {1, 1, "OCEAN", "B", 1},
                  {1, 2, "OCEAN", "C", 1},
                  {1, 9, "OCEAN", "GONE", 1}});
    pubwriter::GameObjectRecipe shell = Simple("Shell", 0, Solid(8, 8, 50));
    shell.pictures.homeImage = "shellhome";
    pubwriter::GameObjectRecipe clam = Simple("Clam", 1, Solid(8, 8, 51));
    clam.pictures.homeImage = "NOPE";
    pubwriter::GameObjectRecipe pearl = Simple("Pearls", 2, Solid(8, 8, 52));
    pearl.pictures.homeImage = "SHELLHOME";
    ASSERT_TRUE(LoadObjects({{shell, clam, pearl, Simple("Lost", 3, Solid(8, 8, 53))}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 99));

    bool enabled = false;
    ASSERT_TRUE(wnd->GetPage().GetHotspotState("DROP", &enabled));
    EXPECT_TRUE(enabled);
    EXPECT_NE(g_GameObjects.StateOf(0)->home, nullptr);
    EXPECT_EQ(g_GameObjects.StateOf(0)->normal, nullptr);
    EXPECT_EQ(PagePixel(205, 114), 77);
    EXPECT_EQ(PagePixel(214, 119), 77);
    EXPECT_EQ(PagePixel(205, 113), ColumnPixel(205, 113));
    // A missing home image is logged and the normal picture shows.
    EXPECT_NE(ReadLog().find("Failed to get size of page image 'NOPE', which is specified as the "
                             "'home' drop-zone image for object 'Clam'."),
              std::string::npos);
    EXPECT_EQ(PagePixel(306, 112), 51);
    // A pattern that does not name the object leaves it at its normal picture.
    EXPECT_EQ(PagePixel(406, 112), 52);
    // A drop-zone whose hotspot is not on the page: nothing built, nothing drawn.
    EXPECT_EQ(g_GameObjects.StateOf(3)->normal, nullptr);
}

TEST_F(ObjectPicturesTest, FruitAreaKeptForTheObjectTheLibraryNames)
{
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    pubwriter::PageImage fig;
    fig.width = 6;
    fig.height = 4;
    fig.pixels.assign(24, 90);
    page.images.push_back(fig);
    pubwriter::Ornament fruit;
    fruit.name = "FIGIMAGE";
    fruit.flags = kOrnamentFruit;
    fruit.image = 1;
    fruit.x = 300;
    fruit.y = 200;
    page.ornaments.push_back(fruit);
    page.hotspots = {DropHotspot(290, 190, 320, 220)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}});
    pubwriter::GameObjectRecipe object = Simple("FIGFIGFIGFI", 0, Solid(4, 4, 1));
    object.consumable = true;
    ASSERT_TRUE(LoadObjects({{object}}));
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_NE(StartProbe(), nullptr);
    probe->answers[29] = 1;
    probe->fruitObject = "FIGFIGFIGFIGFIG";  // fills the 12-byte buffer; 11 characters count
    ASSERT_TRUE(ShowPage(page));

    const GameObjectState* s = g_GameObjects.StateOf(0);
    ASSERT_NE(s->fruitSave, nullptr);
    EXPECT_EQ(s->fruitRect, (plat::Rect{300, 200, 306, 204}));
    EXPECT_EQ(s->fruitSave->PixelAt(0, 0), ColumnPixel(300, 200));
    EXPECT_EQ(s->fruitSave->PixelAt(5, 3), ColumnPixel(305, 203));
    EXPECT_EQ(PagePixel(300, 200), 90);

    probe->fruitObject = "PLUM";
    ASSERT_TRUE(ShowPage(page));
    EXPECT_EQ(g_GameObjects.StateOf(0)->fruitSave, nullptr);
    EXPECT_NE(ReadLog().find("Unknown object 'PLUM' returned by the Control Program"),
              std::string::npos);
}

// Object 0 holds images 2, 3 and 4 in group 0 and image 5 in group 1, every 200 ms.
pubwriter::GameObjectRecipe Holder()
{
    pubwriter::GameObjectRecipe o;
    o.name = "Lamp";
    o.images = {pubwriter::ObjectImage{}, {}, {}, {}, {}};
    for (uint32_t i = 0; i < 5; ++i) {
        o.images[i].width = o.images[i].height = 4;
        o.images[i].pixels.assign(16, uint8_t(20 + i));
    }
    o.images[3].place = ObjectPixelPlace::kOnDemand;
    o.pictures.normal[0].image = 1;
    o.pictures.holding = {{2, 3, 4, false, 0, 0},
                          {3, 3, 4, false, 0, 0},
                          {5, 3, 4, false, 0, 1},
                          {4, 3, 4, false, 0, 0}};
    o.pictures.frameDelay = 200;
    o.startDropZone = 0;
    return o;
}

TEST_F(ObjectPicturesTest, HoldingGroupOfThreeCyclesOnTheClock)
{
    SetDropZoneCount(1);
    ASSERT_TRUE(LoadObjects({{Holder()}}));
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    g_GameObjects.StateOf(0)->state = kObjectHeld;
    g_GameObjects.SetHeldObject(0);
    ASSERT_TRUE(g_GameObjects.SetupHoldingImage(0));
    std::unique_ptr<plat::Surface> view = plat::Surface::Create(16, 16);
    auto shown = [&] {
        view->ColorFill(nullptr, 0);
        EXPECT_TRUE(g_GameObjects.DrawHeldObject(view.get(), plat::Point{1, 1}));
        return view->PixelAt(4, 5);
    };
    EXPECT_EQ(g_GameObjects.StateOf(0)->groupImages, 3u);
    EXPECT_EQ(shown(), 21);
    plat::AdvanceManualTick(199);
    EXPECT_TRUE(g_GameObjects.AnimateHoldingImage());
    EXPECT_EQ(shown(), 21);
    const uint8_t expected[] = {22, 23, 21, 22};
    for (uint8_t pixel : expected) {
        plat::AdvanceManualTick(200);
        EXPECT_TRUE(g_GameObjects.AnimateHoldingImage());
        EXPECT_EQ(shown(), pixel);
    }

    // A group the object lacks changes nothing; a group of one image stands still.
    EXPECT_FALSE(g_GameObjects.SetHoldingImagesGroup("lamp", 7));
    EXPECT_EQ(g_GameObjects.StateOf(0)->group, 0u);
    EXPECT_TRUE(g_GameObjects.SetHoldingImagesGroup("LAMP", 1));
    EXPECT_EQ(shown(), 24);
    plat::AdvanceManualTick(1000);
    EXPECT_FALSE(g_GameObjects.AnimateHoldingImage());
    EXPECT_EQ(shown(), 24);
}

TEST_F(ObjectPicturesTest, HeldAndWornPicturesWithGameObjectsOffAndKeepWorn)
{
    SetDropZoneCount(2);
    pubwriter::GameObjectRecipe cap = Simple("Cap", 1, Solid(4, 4, 1));
    cap.wearable = true;
    cap.images.push_back(Solid(4, 4, 32, ObjectPixelPlace::kOnDemand));
    cap.pictures.wearing = {2, 30, 10, false, 0, 0};
    ASSERT_TRUE(LoadObjects({{Holder(), cap}}));
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(ShowPage(ColumnPage("GARDEN", 640, 368)));
    g_GameObjects.SetHeldObject(0);
    ASSERT_TRUE(g_GameObjects.SetupHoldingImage(0));
    ASSERT_TRUE(g_GameObjects.SetupWearingImage(1, 0));
    g_GameObjects.GetWornSlot(0).object = 1;

    const struct {
        uint32_t off, keep;
        bool held, worn;
    } cases[] = {{0, 0, true, true}, {1, 0, false, false}, {1, 1, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.off * 10 + c.keep);
        g_bGameObjectsOff = c.off;
        g_bKeepWornObjects = c.keep;
        ASSERT_TRUE(wnd->ComposeFrame(nullptr));
        // The visible area starts 56 lines down.
        EXPECT_EQ(Back().PixelAt(3, 60) == 21, c.held);
        EXPECT_EQ(Back().PixelAt(30, 66) == 32, c.worn);
    }
}

TEST_F(ObjectPicturesTest, LostSurfacesAreRestoredWithTheirPixels)
{
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    page.hotspots = {DropHotspot(100, 50, 150, 69)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}, {1, 5, "GARDEN", "B", 1}});
    pubwriter::GameObjectRecipe cap = Simple("Cap", 0, Solid(4, 4, 41));
    cap.wearable = true;
    cap.images.push_back(Solid(4, 4, 42));
    cap.pictures.wearing = {2, 0, 0, false, 0, 0};
    pubwriter::GameObjectRecipe lamp = Holder();
    lamp.startDropZone = 1;
    ASSERT_TRUE(LoadObjects({{cap, lamp}}));
    ShowObjectsPage(page);
    g_GameObjects.SetHeldObject(1);
    ASSERT_TRUE(g_GameObjects.SetupHoldingImage(1));
    ASSERT_TRUE(g_GameObjects.SetupWearingImage(0, 0));
    g_GameObjects.GetWornSlot(0).object = 0;

    plat::Surface* surfaces[] = {g_GameObjects.StateOf(0)->normal.get(),
                                 g_GameObjects.HeldPicture(),
                                 g_GameObjects.GetWornSlot(0).surface.get()};
    const uint8_t pixels[] = {41, 21, 42};
    for (plat::Surface* s : surfaces) {
        ASSERT_NE(s, nullptr);
        s->ColorFill(nullptr, 0);
        s->MarkLost();
    }
    // The screen's restore brings the objects' surfaces back too.
    Screen().Primary().MarkLost();
    ASSERT_TRUE(RestoreLostSurfaces());
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(surfaces[i]->IsLost());
        EXPECT_EQ(surfaces[i]->PixelAt(3, 3), pixels[i]);
    }
}

}  // namespace

namespace {

TEST_F(ObjectPicturesTest, HeldPageKeepsThePageSurfacesAsideAndBringsThemBack)
{
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    page.hotspots = {DropHotspot(100, 50, 150, 69)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}});
    ASSERT_TRUE(LoadObjects({{Simple("Key", 0, Solid(8, 8, 44))}}));
    ShowObjectsPage(page);
    GameObjectState& s = *g_GameObjects.StateOf(0);
    plat::Surface* normal = s.normal.get();
    ASSERT_NE(normal, nullptr);

    g_GameObjects.HoldPageSurfaces();
    EXPECT_EQ(s.normal, nullptr);
    EXPECT_EQ(s.heldPage[0].get(), normal);
    // A page set up meanwhile builds its own surfaces; returning replaces them.
    ASSERT_TRUE(g_GameObjects.SetupForPage(wnd->GetPage()));
    EXPECT_NE(s.normal.get(), normal);
    g_GameObjects.RestoreHeldPageSurfaces();
    EXPECT_EQ(s.normal.get(), normal);
    EXPECT_EQ(s.heldPage[0], nullptr);

    g_GameObjects.HoldPageSurfaces();
    g_GameObjects.ReleaseHeldPageSurfaces();
    EXPECT_EQ(s.heldPage[0], nullptr);
    EXPECT_EQ(s.heldPage[1], nullptr);
    ASSERT_TRUE(g_GameObjects.SetupForPage(wnd->GetPage()));
    g_GameObjects.ReleaseImages();
    EXPECT_EQ(s.normal, nullptr);
    EXPECT_EQ(s.normalSave, nullptr);
    EXPECT_EQ(s.state, kObjectInDropZone);
}

}  // namespace
