// Machines that show what they do to a player who hears nothing, read from the presented window:
// the goggles recharged at a basement's charger, the house's thermos cooking with its lid shut
// for a while and open again, the house's console framed as a machine with the hand over it, and
// the objects bar drawn under Shift at the ocean's basement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/display/cursors.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "tests/e2e/game_page_look.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_publication.h"

namespace {

using GameMachinesShownTest = GameStepsTest;
using readme::SomePlateReads;

// The thermos's lid plates, read by their words.
constexpr const char* kLidOpen = "Lid open";
constexpr const char* kLidShut = "Lid shut: cooking";

std::string VariationOf(int32_t object)
{
    return g_GameObjects.StateOf(static_cast<uint32_t>(object))->variation;
}

// The objects bar's presented pixels that a player sees lit: an icon's picture, not the band's
// black or a colour too dark to tell from it.
uint32_t BarPixelsSeen()
{
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return 0;
    plat::Rect bar{};
    g_ObjectsStatusBar.GetRect(&bar);
    uint32_t seen = 0;
    for (int32_t y = bar.top; y < bar.bottom; ++y) {
        for (int32_t x = bar.left; x < bar.right; ++x) {
            const uint32_t rgb = host->PixelAt(x, y);
            const uint32_t brightest =
                std::max({rgb & 0xFFu, (rgb >> 8) & 0xFFu, (rgb >> 16) & 0xFFu});
            seen += brightest >= 64;
        }
    }
    return seen;
}

// The goggles brought from where they lie to BR's charger and used on its socket: the top bar
// says they are full.
TEST_F(GameMachinesShownTest, TheChargerSaysTheGogglesAreFull)
{
    const WalkPacing pacing;
    const int32_t goggles = ObjectNamed("goggles");
    ASSERT_GE(goggles, 0);
    ASSERT_TRUE(TakeUp(game, goggles)) << "not taken up; at " << GameSession::PageName();
    ASSERT_TRUE(Stash(goggles));
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrcharge")) << GameSession::PageName();
    ASSERT_TRUE(Unstash(goggles));
    WaitForAQuietMessageLine();
    ASSERT_TRUE(ClickOn("yCharge"));
    EXPECT_TRUE(MessageLineReads("infra-red goggles (full)"))
        << "the top bar does not say the goggles are charged: " << MessageLinePixels()
        << " pixels lit";
    EXPECT_EQ(g_GameObjects.HeldObject(), goggles) << "the goggles left the hand";
}

// PH16's thermos with a yam dropped in: before Cook its lid shows open alone; pressed, the lid
// shows shut alone, saying it cooks, and stays so for seconds; then open alone again, and Take
// out puts the yam, cooked, in the hand.
TEST_F(GameMachinesShownTest, TheThermosShowsOneLidAndCooksForAWhile)
{
    const WalkPacing pacing;
    const int32_t food = ObjectNamed("r3ya_1");
    ASSERT_TRUE(TakeUp(game, food)) << "no yam in the hand";
    ASSERT_TRUE(Stash(food));
    // Taken from its plant's page: back to the plant's site first.
    ZoomOut();
    ASSERT_TRUE(WaitForPage("R3")) << GameSession::PageName();
    ASSERT_TRUE(ZoomInto(game, "PH16", "fph16Therm")) << GameSession::PageName();
    PassAtWalkingPace(kControlSettle);
    ASSERT_TRUE(Unstash(food));
    plat::Point place;
    ASSERT_TRUE(GameSession::BringIntoView("dropzone", &place));
    GameSession::MoveTo(place);
    PassAtWalkingPace(kControlSettle);
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the yam did not go in";
    PointerAside();
    EXPECT_TRUE(SomePlateReads(kLidOpen)) << "the open lid does not show before Cook";
    EXPECT_FALSE(SomePlateReads(kLidShut)) << "the shut lid shows before Cook";

    ASSERT_TRUE(ClickOn("bStart"));
    PointerAside();
    // Seconds on, it still cooks, and the window says so.
    for (const uint32_t after : {kControlSettle, 2000u}) {
        SCOPED_TRACE(after);
        PassAtWalkingPace(after == kControlSettle ? after : after - kControlSettle);
        EXPECT_FALSE(Enabled("bStart")) << "cooking is over already";
        EXPECT_TRUE(SomePlateReads(kLidShut)) << "the shut lid does not show while it cooks";
        EXPECT_FALSE(SomePlateReads(kLidOpen)) << "the open lid shows while it cooks";
    }
    for (uint32_t waited = 0; waited < 60000 && !Enabled("bPickUp"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("bPickUp")) << "the thermos never stops cooking";
    PointerAside();
    EXPECT_TRUE(SomePlateReads(kLidOpen)) << "the open lid does not show once it has cooked";
    EXPECT_FALSE(SomePlateReads(kLidShut)) << "the shut lid stays once it has cooked";

    ASSERT_TRUE(ClickOn("bPickUp"));
    PassAtWalkingPace(kControlSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), food) << "the yam is not in the hand";
    EXPECT_EQ(VariationOf(food), "cooked");
}

// The house's way into the control computer, on the house's view: framed in its words as the
// machines are, and the hand over it.
TEST_F(GameMachinesShownTest, TheConsoleIsFramedAndPointedAtWithTheHand)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "PH2")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(HitSteadily(gamepub::kConsoleHotspot));
    EXPECT_TRUE(
        CursorAt(ViewCentre(), static_cast<uint32_t>(CursorImageOfKind(gamepub::kCursorMachine))))
        << "no hand over the console";
    EXPECT_GE(WordsReadInFrame(gamepub::kConsoleHotspot, {"Console"}), kWordsRead)
        << "the console's frame does not read \"Console\"";
}

// An object stashed at the first site, then Shift held with the pointer on the bar: here, at
// the ocean's basement, on its machines' pages, and on its view again while its siphon runs
// (its movies playing there): the bar shows the icon at each.
TEST_F(GameMachinesShownTest, ShiftShowsTheObjectsBarAtTheOceansBasement)
{
    const WalkPacing pacing;
    const int32_t object = PickUpAnObjectHere();
    ASSERT_GE(object, 0) << "nothing to pick up at " << GameSession::PageName();
    ASSERT_TRUE(Stash(object));
    const struct {
        const char* site;
        const char* machine;
        const char* control;  // clicked there, then back to the view
    } places[] = {{"", "", ""},
                  {"BO", "", ""},
                  {"BO", "fbo3UV", ""},
                  {"BO", "fbo4oxygen", ""},
                  {"BO", "fbo4oxygen", "bSiphIn"}};
    for (const auto& [site, machine, control] : places) {
        SCOPED_TRACE(std::string(*site ? site : "the first site") + " " + machine + " " + control);
        if (*machine) {
            ASSERT_TRUE(ZoomInto(game, site, machine)) << GameSession::PageName();
        } else if (*site) {
            ASSERT_TRUE(Reach(game, site)) << GameSession::PageName();
        }
        if (*control) {
            ASSERT_TRUE(ClickOn(control));
            ZoomOut();
            ASSERT_TRUE(WaitForPage(site)) << GameSession::PageName();
        }
        PassAtWalkingPace(kSettle);
        KeyState(plat::VK_SHIFT, true);
        plat::Point centre{};
        g_ObjectsStatusBar.GetCursorPos(&centre);
        GameSession::MoveTo(centre);
        for (int look = 0; look < 3; ++look) {
            PassAtWalkingPace(kControlSettle);
            EXPECT_EQ(g_ObjectsStatusBar.GetObjectUnderCursor(), object);
            EXPECT_GT(BarPixelsSeen(), 200u) << "the bar shows no icon under Shift, look " << look;
        }
        KeyState(plat::VK_SHIFT, false);
        PassAtWalkingPace(kControlSettle);
    }

    // With the mask worn, as a player at the ocean's basement breathes: the bar at BO again.
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_TRUE(TakeUp(game, mask)) << GameSession::PageName();
    WaitForAQuietMessageLine();
    GameSession::MoveTo(readme::kPointerLow);
    GameSession::Key(0x20);  // Space: wear the held object
    PassAtWalkingPace(kControlSettle);
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state, kObjectWorn);
    ASSERT_TRUE(Reach(game, "BO")) << GameSession::PageName();
    PassAtWalkingPace(kSettle);
    KeyState(plat::VK_SHIFT, true);
    plat::Point centre{};
    g_ObjectsStatusBar.GetCursorPos(&centre);
    GameSession::MoveTo(centre);
    PassAtWalkingPace(kControlSettle);
    EXPECT_GT(BarPixelsSeen(), 200u) << "the bar shows no icon under Shift with the mask worn";
    KeyState(plat::VK_SHIFT, false);
}

}  // namespace
