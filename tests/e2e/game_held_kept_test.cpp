// A held object offered to a place that does not take it stays in the hand, whatever it is:
// food, drink and medicine, which the use key would otherwise eat, drink or take on the spot,
// are kept over a plant's, an object's and a machine's target and over a fuse holder, by Space
// and by a click alike, and the top bar says why. And the drop key with an empty hand on a fuse
// box leaves the worn mask on: a holder takes a fuse alone; and the worn mask's icon on the bar
// is not a stashed one's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameHeldKeptTest = GameStepsTest;

// An object whose name begins so lying on that page; -1 when none.
int32_t LyingOn(const std::string& prefix, const std::string& page)
{
    for (int n = 1; n < 40; ++n) {
        const int32_t object = ObjectNamed(prefix + std::to_string(n));
        if (object < 0) continue;
        const auto* state = g_GameObjects.StateOf(static_cast<uint32_t>(object));
        if (state->state == kObjectInDropZone &&
            plat::EqualsNoCase(ZoneOf(state->dropZone).page.c_str(), page.c_str()))
            return object;
    }
    return -1;
}

// A place that does not take what the hand holds.
struct Place {
    const char* site;
    const char* page;     // the plant's or machine's page; null: the site's view
    const char* hotspot;  // null: an empty holder of the fuse box shown
};

// The object is offered to the place by Space and by a click: it stays in the hand each time
// with its uses left, and the top bar says it cannot be used there.
void KeptAt(GameSession& game, int32_t object, const Place& place)
{
    SCOPED_TRACE(std::string(place.page ? place.page : place.site) + "'s " +
                 (place.hotspot ? place.hotspot : "empty holder"));
    // Carried on the bar, since the walk puts down what the hand holds where a way asks for it.
    ASSERT_TRUE(Stash(object));
    if (place.page) {
        ASSERT_TRUE(ZoomInto(game, place.site, place.page)) << GameSession::PageName();
    } else {
        ASSERT_TRUE(Reach(game, place.site)) << GameSession::PageName();
    }
    ASSERT_TRUE(Unstash(object));
    char name[kObjectNameSize] = {};
    g_GameObjects.GetName(static_cast<uint32_t>(object), name);
    GameObjectInfo before{};
    ASSERT_TRUE(g_GameObjects.FindByName(name, &before));
    const std::string hotspot = place.hotspot ? place.hotspot : FuseHolder(false);
    ASSERT_FALSE(hotspot.empty()) << "no empty holder";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(UseHeldObjectAtOnce(hotspot));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), object) << "Space used it up there";
    EXPECT_TRUE(MessageLineReads("that can't be used here"))
        << "Space says nothing: " << MessageLinePixels() << " pixels lit";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(hotspot));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), object) << "a click used it up there";
    EXPECT_TRUE(MessageLineReads("that can't be used here"))
        << "a click says nothing: " << MessageLinePixels() << " pixels lit";
    GameObjectInfo after{};
    ASSERT_TRUE(g_GameObjects.FindByName(name, &after));
    EXPECT_EQ(after.usageCount, before.usageCount) << "a use was spent";
    if (place.page) ZoomOut();
}

}  // namespace

// Corned beef taken at R4, where the game begins, offered to the water vine's cut there, to
// R2's fishing water, to BR's tap and to an empty holder of BR's fuse box.
TEST_F(GameHeldKeptTest, FoodStaysInTheHandOverEachKindOfTarget)
{
    const WalkPacing pacing;
    const int32_t beef = LyingOn("beef", "R4");
    ASSERT_GE(beef, 0) << "no corned beef at R4";
    ASSERT_TRUE(TakeUp(game, beef)) << "at '" << GameSession::PageName() << "'";
    const Place places[] = {
        {"R4", "AR4LI", "y_Kukri"},
        {"R2", nullptr, "yFishing"},
        {"BR", "fbrtanks", "yTap"},
        {"BR", "fbrfuse", nullptr},
    };
    for (const Place& place : places) ASSERT_NO_FATAL_FAILURE(KeptAt(game, beef, place));
}

// The canteen taken at S3, full, offered to an empty holder of BS's fuse box below: no drink
// of its five is spent.
TEST_F(GameHeldKeptTest, DrinkStaysInTheHandOverAFuseHolder)
{
    const WalkPacing pacing;
    const int32_t canteen = ObjectNamed("canteen");
    ASSERT_TRUE(TakeUp(game, canteen)) << "at '" << GameSession::PageName() << "'";
    ASSERT_NO_FATAL_FAILURE(KeptAt(game, canteen, {"BS", "fbsfuse", nullptr}));
}

// A dose of adrenaline from PH12's dispenser, offered to an empty holder of BP's fuse box: not
// taken (a second dose within two hours would stop the heart).
TEST_F(GameHeldKeptTest, MedicineStaysInTheHandOverAFuseHolder)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(TakeADoseAtTheDispenser(game));
    const int32_t dose = ObjectNamed("adren1");
    ASSERT_NO_FATAL_FAILURE(KeptAt(game, dose, {"BP", "fbpfuse", nullptr}));
}

// The mask worn, the hand empty, at BR's fuse box: the drop key puts the mask into no holder,
// which takes a fuse alone; the mask stays worn and the top bar says it cannot be put there.
TEST_F(GameHeldKeptTest, TheDropKeyPutsNoWornMaskIntoAFuseHolder)
{
    const WalkPacing pacing;
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_TRUE(TakeUp(game, mask)) << "at '" << GameSession::PageName() << "'";
    story::UseWhatIsHeld();
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state, kObjectWorn);
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrfuse")) << GameSession::PageName();
    ASSERT_EQ(g_GameObjects.HeldObject(), -1);
    const std::string holder = FuseHolder(false);
    ASSERT_FALSE(holder.empty()) << "no empty holder";
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView(holder.substr(1), &at));
    GameSession::MoveTo(at);
    WaitForAQuietMessageLine();
    GameSession::Key(story::kKeyDrop);
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state, kObjectWorn)
        << "the mask was put into "
        << ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->dropZone).hotspot;
    EXPECT_TRUE(MessageLineReads("can't drop that here"))
        << "the top bar says nothing: " << MessageLinePixels() << " pixels lit";
}

namespace {

// The object's icon under the bar's centre, Shift held to show the bar: its cell's pixels as
// presented; empty when the icon never comes there.
std::vector<uint32_t> IconAsPresented(int32_t object)
{
    constexpr int32_t kHalfCell = 35;
    std::vector<uint32_t> pixels;
    KeyState(plat::VK_SHIFT, true);
    if (BringIconUnderBarCentre(object)) {
        PassAtWalkingPace(kControlSettle);
        plat::Rect bar{};
        g_ObjectsStatusBar.GetRect(&bar);
        plat::Point centre{};
        g_ObjectsStatusBar.GetCursorPos(&centre);
        for (int32_t y = bar.top; y < bar.bottom; ++y)
            for (int32_t x = centre.x - kHalfCell; x < centre.x + kHalfCell; ++x)
                pixels.push_back(Host()->PixelAt(x, y) & 0xFFFFFF);
    }
    KeyState(plat::VK_SHIFT, false);
    PassAtWalkingPace(kControlSettle);
    return pixels;
}

}  // namespace

// The mask worn shows on the objects bar too, where a click takes it off: its icon there is
// not the one of a mask merely stashed, so that the bar does not read as a second mask.
TEST_F(GameHeldKeptTest, AWornMasksIconOnTheBarIsNotAStashedOnes)
{
    const WalkPacing pacing;
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_TRUE(TakeUp(game, mask)) << "at '" << GameSession::PageName() << "'";
    story::UseWhatIsHeld();
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state, kObjectWorn);
    const std::vector<uint32_t> worn = IconAsPresented(mask);
    ASSERT_FALSE(worn.empty()) << "the worn mask is not on the bar";
    // S with an empty hand takes the worn mask off, onto the bar.
    GameSession::Key('S');
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state, kObjectStashed);
    const std::vector<uint32_t> stashed = IconAsPresented(mask);
    ASSERT_EQ(stashed.size(), worn.size());
    EXPECT_NE(stashed, worn) << "the worn mask's icon is the stashed one's";
}
