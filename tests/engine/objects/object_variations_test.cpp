// Image replacement (control function 49) and variation changes.
#include <gtest/gtest.h>

#include "tests/engine/objects/objects_fixture.h"

namespace {

// Loads hand-built object recipes into the global object table, changes their pictures through
// ReplaceImage or ChangeVariation, then checks the outcome in the object's record and in pixels.
// Images are filled with one solid colour, so a single pixel read from the page, the bar, the held
// picture or a worn slot tells which image is shown. The tests set up drop-zones before they load
// objects. Two of them draw a real page, while the others write the object's state directly and
// skip the moves that would normally lead to it.
class ObjectVariationsTest : public ObjectsFixture {};

TEST_F(ObjectVariationsTest, ReplaceImageFitsTheNamedImageIntoTheTarget)
{
    // A 10 x 10 named image of the source into the target's 15 x 40 normal image.
    pubwriter::Page page = ColumnPage("GARDEN", 640, 368);
    // The corners are inclusive: 100 to 114 is 15 columns and 50 to 89 is 40 rows, exactly the
    // size of the target's normal image.
    page.hotspots = {DropHotspot(100, 50, 114, 89)};
    SetDropZones({{1, 0, "GARDEN", "A", 1}, {1, 1, "GARDEN", "B", 1}});
    pubwriter::GameObjectRecipe source = Simple("Paint", 1, Solid(4, 4, 1));
    source.images.push_back(Solid(10, 10, 7));
    source.named[2] = {2, "Patch"};
    pubwriter::GameObjectRecipe target = Simple("Board", 0, Solid(15, 40, 3));
    ASSERT_TRUE(LoadObjects({{source, target}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 99));

    // The 10 x 10 image fits a 15 x 40 target up to x = 5 and y = 30, so 6 and 31 are the first
    // offsets refused. The one case that succeeds comes last, and the pixel checks after the loop
    // look at its result. Its changed letter case also shows that object, image and kind names
    // match regardless of case.
    const struct {
        const char* what;
        const char* source;
        const char* image;
        const char* target;
        const char* kind;
        int32_t x, y;
        uint32_t result;
    } cases[] = {
        {"x 6 does not fit", "Paint", "patch", "Board", "normal1", 6, 0, 18},
        {"x -1", "Paint", "patch", "Board", "normal1", -1, 0, 18},
        {"y -1", "Paint", "patch", "Board", "normal1", 0, -1, 18},
        {"y 31 does not fit", "Paint", "patch", "Board", "normal1", 0, 31, 18},
        {"unknown kind", "Paint", "patch", "Board", "normal4", 0, 0, 18},
        {"absent normal image", "Paint", "patch", "Board", "normal2", 0, 0, 18},
        {"worn kind of an object not wearable", "Paint", "patch", "Board", "wearing", 0, 0, 18},
        {"no such named image", "Paint", "spot", "Board", "normal1", 0, 0, 27},
        {"no such target", "Paint", "patch", "Plank", "normal1", 0, 0, 13},
        {"x 5 fits", "paint", "PATCH", "board", "NORMAL1", 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects 99, so a call that left the result unwritten would fail the comparison
        // below.
        uint32_t result = 99;
        EXPECT_EQ(g_GameObjects.ReplaceImage(c.source, c.image, c.target, c.kind, 0, 0, c.x, c.y,
                                             &result),
                  c.result == 0);
        EXPECT_EQ(result, c.result);
    }
    // The top 10 rows, columns 5 to 14, in the file's pixels (stored bottom-up).
    const uint8_t* pixels = g_GameObjects.ImagePixels(1, 1, false);
    const uint32_t stride = g_GameObjects.GetObjectImage(1, 1)->bytesPerRow;
    // Row 0 from the top is the last of the 40 stored rows: at(5, 0) reads pixels[39 * stride +
    // 5].
    auto at = [&](uint32_t x, uint32_t yFromTop) { return pixels[(39 - yFromTop) * stride + x]; };
    EXPECT_EQ(at(5, 0), 7);
    EXPECT_EQ(at(14, 9), 7);
    // Column 4 and row 10 lie just outside the replaced square and must keep the target's own
    // colour 3.
    EXPECT_EQ(at(4, 0), 3);
    EXPECT_EQ(at(5, 10), 3);
    // The picture in the drop-zone shows the new pixels.
    EXPECT_EQ(PagePixel(105, 50), 7);
    EXPECT_EQ(PagePixel(104, 50), 3);
    EXPECT_EQ(PagePixel(105, 60), 3);
}

// A shell with variations "closed" (holding groups 2 and 5, normal image 2) and "open"
// (holding group 7, normal image 3), in drop-zone 0.
pubwriter::GameObjectRecipe Shell()
{
    pubwriter::GameObjectRecipe shell;
    shell.name = "Shell";
    // Image i has colour 60 + i, so a pixel of 62 means image 2 is showing.
    for (uint8_t i = 1; i <= 6; ++i) {
        pubwriter::ObjectImage image;
        image.width = image.height = 4;
        image.pixels.assign(16, uint8_t(60 + i));
        shell.images.push_back(image);
    }
    pubwriter::ObjectVariation closed;
    closed.name = "closed";
    closed.pictures.normal[0].image = 2;
    // The first number is the image and the last its group: image 4 is in group 5, image 5 in
    // group 2. The smallest group is not listed first, so taking the first entry would give a
    // different answer from taking the smallest group.
    closed.pictures.holding = {{4, 0, 0, false, 0, 5}, {5, 0, 0, false, 0, 2}};
    closed.pictures.icon = closed.pictures.wornIcon = 1;
    pubwriter::ObjectVariation open;
    open.name = "open";
    open.pictures.normal[0].image = 3;
    open.pictures.holding = {{6, 0, 0, false, 0, 7}};
    open.pictures.icon = open.pictures.wornIcon = 2;
    // Copied from "closed" before group 9 is added, so it holds groups 5, 2 and 9 and keeps normal
    // image 2.
    pubwriter::ObjectVariation both = closed;
    both.name = "both";
    both.pictures.holding.push_back({6, 0, 0, false, 0, 9});
    shell.variations = {closed, open, both};
    shell.pictures = closed.pictures;
    shell.initialVariation = "closed";
    shell.startDropZone = 0;
    return shell;
}

TEST_F(ObjectVariationsTest, VariationChangeSwapsThePicturesOfAnObjectOnThePage)
{
    pubwriter::Page page = ColumnPage("OCEAN", 640, 368);
    page.hotspots = {DropHotspot(100, 50, 103, 53)};
    SetDropZones({{1, 0, "OCEAN", "A", 1}});
    ASSERT_TRUE(LoadObjects({{Shell()}}));
    ShowObjectsPage(page);
    ASSERT_TRUE(g_GameObjects.DrawOnPage(wnd->GetPageSurface(), 1, 0));
    EXPECT_EQ(PagePixel(100, 50), 62);
    EXPECT_EQ(g_GameObjects.StateOf(0)->group, 2u);

    // An unknown variation name is refused; the next call shows that a known one is found whatever
    // its letter case, with the record keeping the recipe's spelling.
    EXPECT_FALSE(g_GameObjects.ChangeVariation("Shell", "ajar", -1, false, true));
    ASSERT_TRUE(g_GameObjects.ChangeVariation("SHELL", "Open", -1, false, true));
    EXPECT_STREQ(g_GameObjects.StateOf(0)->variation, "open");
    EXPECT_EQ(g_GameObjects.StateOf(0)->normalImage, 3u);
    EXPECT_EQ(PagePixel(100, 50), 63);
    // Group -1 falls to the new set's smallest group when it lacks the current one.
    EXPECT_EQ(g_GameObjects.StateOf(0)->group, 7u);
    EXPECT_EQ(g_GameObjects.StateOf(0)->holdingCount, 1u);
}

TEST_F(ObjectVariationsTest, GroupAfterAVariationChange)
{
    // From group 5, changing to "both" with -1 stays at 5 although 2 is smaller, while -2 moves to
    // 2.
    const struct {
        const char* what;
        uint32_t startGroup;
        const char* variation;
        int32_t group;
        uint32_t expected;
    } cases[] = {
        {"-1 keeps the current group the new set has", 5, "both", -1, 5},
        {"-1 falls to the smallest when the set lacks it", 5, "open", -1, 7},
        {"a group the set has", 2, "both", 9, 9},
        {"a group the set lacks", 2, "both", 8, 2},
        {"-2 takes the smallest", 5, "both", -2, 2},
    };
    SetDropZoneCount(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(LoadObjects({{Shell()}}));
        ASSERT_TRUE(g_GameObjects.SetHoldingImagesGroup("Shell", c.startGroup));
        g_GameObjects.StateOf(0)->state = kObjectRemoved;  // only record and state change
        ASSERT_TRUE(g_GameObjects.ChangeVariation("Shell", c.variation, c.group, false, false));
        EXPECT_EQ(g_GameObjects.StateOf(0)->group, c.expected);
        // Unloading lets the next case load a fresh shell, back in "closed", instead of inheriting
        // this case's variation and group.
        g_GameObjects.Unload();
    }
}

TEST_F(ObjectVariationsTest, StashedOrRemovedObjectChangesOnlyItsRecordAndName)
{
    SetDropZoneCount(1);
    ASSERT_TRUE(LoadObjects({{Shell()}}));
    ASSERT_TRUE(CreateWindow(640, 368, 56));
    ASSERT_TRUE(CreateStatusBar());
    ASSERT_TRUE(PutOnBar(0, objrec::kIcon));
    // The second pass starts from the "open" left by the first, so "closed" is again a real
    // change.
    for (uint32_t state : {uint32_t{kObjectStashed}, uint32_t{kObjectRemoved}}) {
        g_GameObjects.StateOf(0)->state = state;
        const char* next = state == kObjectStashed ? "open" : "closed";
        ASSERT_TRUE(g_GameObjects.ChangeVariation("Shell", next, -1, false, false));
        EXPECT_STREQ(g_GameObjects.StateOf(0)->variation, next);
        // Neither state has a picture on the page or in the hand, so the change must not create
        // one.
        EXPECT_EQ(g_GameObjects.StateOf(0)->normal, nullptr);
        EXPECT_EQ(g_GameObjects.HeldPicture(), nullptr);
        if (state == kObjectStashed) {  // the bar's icon is the open shell's
            EXPECT_EQ(g_ObjectsStatusBar.Strip()->PixelAt(0, 0), 62);
        }
    }
    // The last pass ended in "closed", whose normal image is 2.
    EXPECT_EQ(g_GameObjects.RecordU32(0, objrec::kNormalImages), 2u);
}

TEST_F(ObjectVariationsTest, VariationChangeOfTheHeldAndTheWornObject)
{
    SetDropZoneCount(1);
    pubwriter::GameObjectRecipe shell = Shell();
    shell.wearable = true;
    // Index 1 is "open"; its worn picture is image 1, hence the colour 61 expected at the end.
    shell.variations[1].pictures.wearing = {1, 0, 0, false, 0, 0};
    ASSERT_TRUE(LoadObjects({{shell}}));
    ASSERT_TRUE(CreateWindow(640, 368, 56));

    g_GameObjects.StateOf(0)->state = kObjectHeld;
    g_GameObjects.SetHeldObject(0);
    ASSERT_TRUE(g_GameObjects.SetupHoldingImage(0));
    EXPECT_EQ(g_GameObjects.HeldPicture()->PixelAt(0, 0), 65);  // group 2's image 5
    ASSERT_TRUE(g_GameObjects.ChangeVariation("Shell", "open", -1, false, false));
    // "open" lacks group 2, so -1 falls to its group 7, which shows image 6.
    EXPECT_EQ(g_GameObjects.HeldPicture()->PixelAt(0, 0), 66);

    // The held picture and the held index are cleared before the state becomes worn, so the object
    // is not held and worn at once.
    g_GameObjects.ReleaseHeldPicture();
    g_GameObjects.SetHeldObject(-1);
    g_GameObjects.StateOf(0)->state = kObjectWorn;
    EXPECT_FALSE(g_GameObjects.ChangeVariation("Shell", "closed", -1, false, false));  // no slot
    // Starting in slot 2 rather than 0 makes the later sorting visible.
    g_GameObjects.GetWornSlot(2).object = 0;
    ASSERT_TRUE(CreateStatusBar());
    ASSERT_TRUE(PutOnBar(0, objrec::kWornIcon));
    ASSERT_TRUE(g_GameObjects.ChangeVariation("Shell", "open", -1, false, false));
    // The slots were sorted: the worn object moved to the front.
    ASSERT_EQ(g_GameObjects.GetWornSlot(0).object, 0);
    ASSERT_NE(g_GameObjects.GetWornSlot(0).surface, nullptr);
    EXPECT_EQ(g_GameObjects.GetWornSlot(0).surface->PixelAt(0, 0), 61);
}

}  // namespace
