// What the top bar says as a player reads it from the presented window: the body's words in
// their places, why a held object used on a target was not taken, and how full the extractor is.
#include <gtest/gtest.h>

#include <string>

#include "engine/display/cursors.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/game_names.h"

namespace {

using GameTopBarTest = GameStepsTest;

// The health word's place on the top bar's row of body words.
constexpr int32_t kHealthWordLeft = 538;
constexpr int32_t kTopBarRight = 640;
// The body's updates redraw the top bar: one comes within this.
constexpr uint32_t kBodyUpdateMost = 10000;
constexpr uint32_t kLook = 250;

// The health word's place reads the word alone, once the body has drawn it.
bool HealthWordComesToRead(const std::string& word)
{
    for (uint32_t waited = 0; waited < kBodyUpdateMost; waited += kLook) {
        if (TopBarWordReads(kHealthWordLeft, kTopBarRight, word)) return true;
        GameSession::Wait(kLook);
    }
    return TopBarWordReads(kHealthWordLeft, kTopBarRight, word);
}

// Health falls and rises again: each word the top bar gives it reads alone, the shorter one
// not drawn over what is left of the longer one before it.
TEST_F(GameTopBarTest, TheHealthWordReadsAloneAsHealthChanges)
{
    struct Step {
        const char* command;
        const char* word;
    };
    const Step steps[] = {
        {"HEALTH25", "UNHEALTHY"}, {"HEALTH05", "DYING"}, {"HEALTH25", "UNHEALTHY"},
        {"HEALTH60", ""},          {"HEALTH05", "DYING"},
    };
    game.OpenTestMode();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        GameSession::Command(step.command);
        EXPECT_TRUE(HealthWordComesToRead(step.word))
            << "the health word's place does not read \"" << step.word << "\" alone";
    }
}

// A held object used on a target that does not take it stays in the hand, and the top bar
// says why.
TEST_F(GameTopBarTest, AHeldObjectATargetDoesNotTakeIsRefusedInWords)
{
    struct Refusal {
        const char* site;
        const char* machine;
        const char* target;
    };
    const Refusal refusals[] = {
        {"BO", "fbo4oxygen", "yOxygen"},  // the siphon's "Fill a cylinder" takes the cylinder
        {"R4", "AR4LI", "y_Kukri"},       // the water vine's "Cut" takes the machete
    };
    const WalkPacing pacing;
    const int32_t fuse = ObjectNamed("fuse47");
    ASSERT_TRUE(TakeUp(game, fuse)) << "at '" << GameSession::PageName() << "'";
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.target);
        ASSERT_TRUE(ZoomInto(game, refusal.site, refusal.machine)) << GameSession::PageName();
        ASSERT_EQ(g_GameObjects.HeldObject(), fuse);
        WaitForAQuietMessageLine();
        ASSERT_TRUE(ClickHotspot(refusal.target));
        PassAtWalkingPace(kControlSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "the fuse left the hand";
        EXPECT_TRUE(MessageLineReads("that can't be used here"))
            << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
        // Space there answers as the click does.
        WaitForAQuietMessageLine();
        ASSERT_TRUE(UseHeldObjectAtOnce(refusal.target));
        EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "Space took the fuse from the hand";
        EXPECT_TRUE(MessageLineReads("that can't be used here"))
            << "Space does not say why: " << MessageLinePixels() << " pixels lit";
    }
}

// A fuse lies on a view, and the player takes it by a click inside its white frame above the
// small picture, which stands on the frame's bottom: the middle of the frame's band above the
// picture and a margin round it, where the frame promises the object as much as on it.
constexpr int32_t kPictureAndMargin = 48;
bool TakeByAClickInItsFrameAboveThePicture(int32_t object)
{
    const Zone lies = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone);
    if (!TurnToPlaceOf(lies.hotspot)) return false;
    TCPage& page = g_pMainWnd->GetPage();
    const HotspotRecord& h = page.Hotspots()[static_cast<size_t>(page.FindHotspot(lies.hotspot))];
    plat::Rect frame{h.left, h.top, h.right, h.bottom};
    page.PageRectToView(frame);
    EXPECT_GT(frame.bottom - frame.top, kPictureAndMargin + 8) << "no room above the picture";
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point above{
        area.left + (frame.left + frame.right) / 2,
        area.top + frame.top + (frame.bottom - frame.top - kPictureAndMargin) / 2};
    KeyState(plat::VK_CONTROL, true);
    GameSession::ClickAt(above);
    KeyState(plat::VK_CONTROL, false);
    PassAtWalkingPace(kSettle);
    return g_GameObjects.HeldObject() == object;
}

// A fuse taken by a click in its frame above its picture; put down beside the cylinder, it stays
// there while the cylinder is in the hand: a click on it is refused as the stash key is, the
// cylinder kept in the hand and off the bar; so is the fuse's icon clicked on the bar with Shift
// held. At a fuse box the cylinder is refused by an empty
// holder in the words of a target, and by a full one as the fuse is.
TEST_F(GameTopBarTest, ALyingFuseIsTakenFromItsFrameButNotWithTheCylinderInTheHand)
{
    const WalkPacing pacing;
    const int32_t fuse = ObjectNamed("fuse47");
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_GE(fuse, 0);
    ASSERT_GE(cylinder, 0);
    std::string stopped;
    const Zone fuseLies = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(fuse))->dropZone);
    ASSERT_TRUE(JourneyTo(game, fuseLies.page, &stopped)) << stopped;
    EXPECT_TRUE(TakeByAClickInItsFrameAboveThePicture(fuse))
        << "a click in " << fuseLies.page << "'s " << fuseLies.hotspot
        << " above the picture did not take the fuse";
    if (g_GameObjects.HeldObject() != fuse) {
        ASSERT_TRUE(TakeUp(game, fuse));
    }

    const Zone cylinderLies =
        ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->dropZone);
    ASSERT_TRUE(JourneyTo(game, cylinderLies.page, &stopped)) << stopped;
    GameSession::Key(story::kKeyDrop);
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the fuse was not put down";
    const Zone dropped = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(fuse))->dropZone);
    ASSERT_TRUE(ClickHotspot(cylinderLies.hotspot));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);

    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(dropped.hotspot));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand";
    EXPECT_NE(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->state, kObjectStashed)
        << "the cylinder went on the bar";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(fuse))->state, kObjectInDropZone)
        << "the fuse was taken";
    EXPECT_TRUE(MessageLineReads("too bulky to stash"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";

    // The fuse on the bar, the cylinder taken up again: Shift held and a click on the fuse's
    // icon keep the cylinder in the hand and off the bar, and the top bar says why while Shift
    // is down (its release clears the line).
    GameSession::Key(story::kKeyDrop);
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the cylinder was not put down";
    const Zone cylinderDown =
        ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->dropZone);
    ASSERT_TRUE(ClickHotspot(dropped.hotspot));
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), fuse);
    ASSERT_TRUE(Stash(fuse));
    ASSERT_TRUE(ClickHotspot(cylinderDown.hotspot));
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);
    WaitForAQuietMessageLine();
    KeyState(plat::VK_SHIFT, true);
    ASSERT_TRUE(BringIconUnderBarCentre(fuse));
    plat::Point icon{};
    g_ObjectsStatusBar.GetCursorPos(&icon);
    GameSession::ClickAt(icon);
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand";
    EXPECT_NE(g_GameObjects.StateOf(static_cast<uint32_t>(cylinder))->state, kObjectStashed)
        << "the cylinder went on the bar";
    EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(fuse))->state, kObjectStashed)
        << "the fuse left the bar";
    EXPECT_TRUE(MessageLineReads("too bulky to stash"))
        << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    KeyState(plat::VK_SHIFT, false);
    PassAtWalkingPace(kControlSettle);

    // The rainforest's box, the cylinder still in the hand: a holder with a fuse in it and one
    // with none.
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrfuse")) << GameSession::PageName();
    const std::string full = FuseHolder(true), empty = FuseHolder(false);
    struct Holder {
        const std::string& button;
        const char* words;
    };
    for (const Holder& holder :
         {Holder{empty, "that can't be used here"}, Holder{full, "too bulky to stash"}}) {
        SCOPED_TRACE(holder.button);
        ASSERT_FALSE(holder.button.empty()) << "no such holder on the box's page";
        WaitForAQuietMessageLine();
        ASSERT_TRUE(ClickHotspot(holder.button));
        PassAtWalkingPace(kControlSettle);
        EXPECT_EQ(g_GameObjects.HeldObject(), cylinder) << "the cylinder left the hand";
        EXPECT_TRUE(MessageLineReads(holder.words))
            << "the top bar does not say why: " << MessageLinePixels() << " pixels lit";
    }
}

// The latex extractor lies empty when a game begins: taken up where it lies, the top bar says
// so.
TEST_F(GameTopBarTest, TheLatexExtractorTakenUpReadsEmpty)
{
    const WalkPacing pacing;
    const int32_t latex = ObjectNamed("latex");
    // At its place, the top bar quiet, before the click that takes it.
    const std::string lies =
        ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(latex))->dropZone).page;
    ASSERT_TRUE(Reach(game, lies)) << "at '" << GameSession::PageName() << "'";
    WaitForAQuietMessageLine();
    ASSERT_TRUE(TakeUp(game, latex)) << "at '" << GameSession::PageName() << "'";
    EXPECT_TRUE(MessageLineReads("latex extractor (empty)"))
        << "the top bar does not say it is empty: " << MessageLinePixels() << " pixels lit";
    EXPECT_FALSE(MessageLineReads("latex extractor (half full)"));
}

// The dead biome's fuse box set alight by its switch: over a part that burns, the pointer is
// the hand and the top bar says what puts the flames out; a fuse used there is refused in
// words; the extinguisher puts the part out, and then nothing is said or pointed at there.
TEST_F(GameTopBarTest, TheBoxsFlamesSayWhatPutsThemOut)
{
    constexpr uint32_t kFireMost = 900000;
    constexpr uint32_t kFireLook = 1000;
    constexpr uint32_t kCaptionWait = 1500;
    const std::string part = "ybdfuse_1";
    const WalkPacing pacing;
    const int32_t fuse = ObjectNamed("fuse47");
    const int32_t extinguisher = ObjectNamed("fireCO23");
    for (const int32_t object : {fuse, extinguisher}) {
        ASSERT_TRUE(TakeUp(game, object)) << "at '" << GameSession::PageName() << "'";
        ASSERT_TRUE(Stash(object));
    }
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("b_connect"));
    for (uint32_t waited = 0; waited < kFireMost && !Enabled(part); waited += kFireLook)
        GameSession::Wait(kFireLook);
    ASSERT_TRUE(Enabled(part)) << "the box's fire does not spread";

    ASSERT_TRUE(Unstash(fuse));
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickHotspot(part));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), fuse) << "the fuse left the hand";
    EXPECT_TRUE(MessageLineReads("that can't be used here"))
        << "a fuse on the flames is not refused in words";
    ASSERT_TRUE(Stash(fuse));

    ASSERT_TRUE(Unstash(extinguisher));
    WaitForAQuietMessageLine();
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView(part, &at));
    const auto pointAtThePart = [&at] {
        GameSession::MoveTo(ViewCentre());
        PassAtWalkingPace(kControlSettle);
        GameSession::MoveTo(at);
        PassAtWalkingPace(kCaptionWait);
    };
    pointAtThePart();
    EXPECT_TRUE(CursorAt(at, CursorImageOfKind(gamepub::kCursorMachineButton)))
        << "no pointing hand over the flames";
    EXPECT_TRUE(MessageLineReads("flames - use a CO2 fire extinguisher"))
        << "the top bar does not say what puts the flames out";

    ASSERT_TRUE(UseHeldObjectOn(part));
    PassAtWalkingPace(kSettle);
    ASSERT_FALSE(Enabled(part)) << "the part still burns";
    WaitForAQuietMessageLine();
    pointAtThePart();
    EXPECT_FALSE(CursorAt(at, CursorImageOfKind(gamepub::kCursorMachineButton)))
        << "the hand still points where the flames were";
    EXPECT_EQ(MessageLinePixels(), 0u) << "the top bar still speaks of flames";

    // On the site's view too, where the pointer stays at the centre and the view turns.
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
    WaitForAQuietMessageLine();
    ASSERT_TRUE(HitSteadily("ybdfuse_2"));
    PassAtWalkingPace(kCaptionWait);
    EXPECT_TRUE(CursorAt(ViewCentre(), CursorImageOfKind(gamepub::kCursorMachineButton)))
        << "no pointing hand over the flames on the view";
    EXPECT_TRUE(MessageLineReads("flames - use a CO2 fire extinguisher"))
        << "the top bar does not say what puts the flames out on the view";
}

}  // namespace
