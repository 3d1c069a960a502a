// The objects bar's centre as objects go onto it and come off it: what the hand puts back
// does not come to rest under the pointer, where the next click would take it straight back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/input_helpers.h"
#include "engine/objects/objects_status_bar.h"
#include "tests/engine/objects/objects_fixture.h"

namespace {

class ObjectsBarPutBackTest : public ObjectsFixture {
protected:
    void SetUp() override
    {
        ObjectsFixture::SetUp();
        ASSERT_TRUE(CreateWindow(640, 368, 0));
        ASSERT_TRUE(g_ObjectsStatusBar.Create(640, 112, 1, -3));
    }
    bool Insert(uint32_t object, uint32_t group = kStatusBarNoGroup)
    {
        icons.emplace_back(size_t{72} * 56, uint8_t{50});  // rows padded to 4 bytes
        return g_ObjectsStatusBar.InsertObject(-1, icons.back().data(), 70, 56, object, group,
                                               true);
    }
    // The object resting under the centre, as the mouse brought onto the bar there finds it.
    int32_t UnderTheCentre()
    {
        g_ObjectsStatusBar.OnMouseMove(0, 320, 20);
        const int32_t object = g_ObjectsStatusBar.GetObjectUnderCursor();
        g_ObjectsStatusBar.OnMouseLeave();
        SetMouseWindow(kMainWindowId);
        return object;
    }
    // The bar brought to rest on an object, as a hand slides it there.
    void RestOn(uint32_t object)
    {
        for (int32_t at = 0; at < 8; ++at)
            if (g_ObjectsStatusBar.GetObjectAt(at) == static_cast<int32_t>(object))
                g_ObjectsStatusBar.ScrollTo(at, false);
    }

    std::vector<std::vector<uint8_t>> icons;
};

// Objects stashed one after another: the first stays under the centre, the later ones join
// the bar beside it; a bar brought to rest on one keeps it there as more are stashed, one of
// its own group too.
TEST_F(ObjectsBarPutBackTest, StashingKeepsTheObjectThatRestsUnderTheCentre)
{
    ASSERT_TRUE(Insert(1));
    EXPECT_EQ(UnderTheCentre(), 1);
    ASSERT_TRUE(Insert(2));
    ASSERT_TRUE(Insert(3));
    EXPECT_EQ(UnderTheCentre(), 1) << "the object stashed last came under the centre";
    RestOn(2);
    ASSERT_TRUE(Insert(4));
    EXPECT_EQ(UnderTheCentre(), 2);
    EXPECT_EQ(g_ObjectsStatusBar.ScrollPosition(), 72 + 35);
    // Two of a group, the bar resting on the group's cell; a third of it joins the cell.
    ASSERT_TRUE(Insert(10, 7));
    ASSERT_TRUE(Insert(11, 7));
    RestOn(10);
    ASSERT_TRUE(Insert(5));
    ASSERT_TRUE(Insert(12, 7));
    EXPECT_EQ(UnderTheCentre(), 10);
}

// An object taken from the bar while the hand held another: the held one goes onto the bar
// first, then the taken one comes off. What comes under the centre is never the one just put
// back while another is there, so that clicks do not take the two by turns.
TEST_F(ObjectsBarPutBackTest, TakingAnObjectLeavesTheOnePutBackAside)
{
    constexpr uint32_t kFuse = 1;
    constexpr uint32_t kOther = 2;
    constexpr uint32_t kHeld = 3;
    struct Case {
        const char* bar;
        std::vector<uint32_t> before;  // the bar's objects, in their order
        int32_t next;                  // what rests under the centre once the fuse is taken
    };
    const Case cases[] = {
        {"the fuse first", {kFuse, kOther}, kOther},
        {"the fuse last", {kOther, kFuse}, kOther},
        {"the fuse alone", {kFuse}, kHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        g_ObjectsStatusBar.RemoveAll();
        for (uint32_t object : c.before) ASSERT_TRUE(Insert(object));
        RestOn(kFuse);
        ASSERT_TRUE(Insert(kHeld));
        EXPECT_EQ(UnderTheCentre(), static_cast<int32_t>(kFuse));
        ASSERT_TRUE(g_ObjectsStatusBar.DeleteObject(kFuse));
        EXPECT_EQ(UnderTheCentre(), c.next);
    }
}

}  // namespace
