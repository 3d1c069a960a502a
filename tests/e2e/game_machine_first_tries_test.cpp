// The machines a player must work to finish the game, tried the wrong way first as a new player
// tries them (a button before the machine is ready, a control pressed twice, the wrong object),
// and saved and loaded in the middle: no try traps the player or leaves the page showing other
// than the machine's state, and after the load the page shows what it showed before the save.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/objects/game_objects.h"
#include "tests/e2e/game_page_look.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"

namespace {

using GameMachineFirstTriesTest = GameStepsTest;

// The object taken up and used on BO's siphon's "Fill a cylinder" while it holds no oxygen: the
// top bar says `says`, and the object stays in the hand.
void UseOnTheEmptySiphon(GameSession& game, int32_t object, const char* says)
{
    ASSERT_TRUE(TakeUp(game, object)) << "not in the hand: " << object;
    ASSERT_TRUE(ZoomInto(game, "BO", "fbo4oxygen")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectAtOnce("yOxygen"));
    EXPECT_TRUE(MessageLineReads(says)) << "the top bar does not say: " << says;
    EXPECT_EQ(g_GameObjects.HeldObject(), object) << "it left the hand";
}

}  // namespace

// PH12's dispenser, its buttons clicked before the pass and its Take before its Drop: nothing
// comes out and its stock stays whole; the pass used opens it, an object used there again once
// it is open is kept in the hand. Saved with a dose in the tray, loaded: the tray still holds
// it, Take lit and Drop grey, Take hands it over, and the doses in stock are not to be had.
TEST_F(GameMachineFirstTriesTest, TheDispenserTriedBeforeThePassAndTakeBeforeDrop)
{
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    ASSERT_TRUE(TakeUp(game, pass)) << "no medical pass in the hand";
    ASSERT_TRUE(Stash(pass));
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    for (const char* button : {"bDisAdren", "bAdren", "bDisInhal", "bInhal"}) {
        EXPECT_FALSE(Enabled(button)) << button << " lit while the dispenser is locked";
        ClickOn(button);
    }
    EXPECT_FALSE(PictureShown("adren")) << "a dose dropped while locked";
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "a dose handed over while locked";
    EXPECT_TRUE(PictureShown("adren_5")) << "the stock is no longer whole";

    ASSERT_TRUE(Unstash(pass));
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the pass did not open it";
    EXPECT_FALSE(Enabled("bAdren")) << "Take lit with the tray empty";
    ClickOn("bAdren");
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "Take before Drop handed something over";

    ASSERT_TRUE(ClickOn("bDisAdren"));
    ASSERT_TRUE(ClickOn("bAdren"));
    const int32_t dose = ObjectNamed("adren1");
    ASSERT_EQ(g_GameObjects.HeldObject(), dose) << "no dose in the hand";
    // The dose used on the opened dispenser's reader, as a player shows it the pass again.
    UseHeldObjectOn("yMediPass");
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), dose) << "the opened dispenser took the dose";
    if (g_GameObjects.HeldObject() == dose) {
        ASSERT_TRUE(Stash(dose));
    }

    ASSERT_TRUE(ClickOn("bDisInhal"));
    ASSERT_TRUE(PictureShown("Inhal")) << "no inhaler in the tray";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("an inhaler in the tray"));
    EXPECT_TRUE(PictureShown("Inhal")) << "the tray lost its inhaler";
    EXPECT_TRUE(Enabled("bInhal"));
    EXPECT_FALSE(Enabled("bDisInhal"));
    // A dose still in stock is had only by its Drop and Take, never by a click where it lies.
    ClickOn("dChlor1");
    EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "a dose taken out of stock after the load";
    ASSERT_TRUE(ClickOn("bInhal"));
    EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed("inhal1")) << "no inhaler in the hand";
}

// BO's siphon: the mask and the cylinder used on "Fill a cylinder" before any oxygen is drawn
// stay in the hand, the top bar saying "no oxygen" and "oxygen canister (empty)"; "Siphon in"
// pressed twice runs it once. Saved while it draws, loaded: the page shows it drawing, "Siphon
// in" grey and Stop lit, and a quarter hour later the cylinder takes what it drew.
TEST_F(GameMachineFirstTriesTest, TheSiphonTriedBeforeItDrawsAndPressedTwice)
{
    const WalkPacing pacing;
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_NO_FATAL_FAILURE(UseOnTheEmptySiphon(game, mask, "no oxygen"));
    ASSERT_TRUE(Stash(mask));
    BackToTheView();
    const int32_t cylinder = ObjectNamed("oxy_cyl");
    ASSERT_NO_FATAL_FAILURE(UseOnTheEmptySiphon(game, cylinder, "oxygen canister (empty)"));
    EXPECT_TRUE(Shows("fbo4oxygen")) << GameSession::PageName();

    ASSERT_TRUE(Enabled("bSiphIn"));
    ASSERT_TRUE(ClickOn("bSiphIn"));
    EXPECT_FALSE(Enabled("bSiphIn")) << "Siphon in lit while it siphons in";
    EXPECT_TRUE(Enabled("bSiphStop"));
    ClickOn("bSiphIn");
    EXPECT_TRUE(Enabled("bSiphStop")) << "a second Siphon in stopped it";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("while it siphons in", 0.02));
    EXPECT_FALSE(Enabled("bSiphIn"));
    EXPECT_TRUE(Enabled("bSiphStop"));
    ASSERT_EQ(g_GameObjects.HeldObject(), cylinder);

    // A quarter of a game hour on, the cylinder used there takes the oxygen drawn.
    PassAtWalkingPace(40000);
    WaitForAQuietMessageLine();
    ASSERT_TRUE(UseHeldObjectAtOnce("yOxygen"));
    EXPECT_GT(MessageLinePixels(), kSomeWords) << "the top bar says nothing of the cylinder";
    EXPECT_FALSE(MessageLineReads("oxygen canister (empty)")) << "the cylinder took nothing";
}

// PH16's cooker: Take out is grey while nothing is in it; Cook pressed with nothing in it, then
// the food dropped in and cooked; while it bubbles Take out is grey. Saved while it bubbles and
// loaded: a control lit gets the food out, cooked or not, so that it is never shut in.
TEST_F(GameMachineFirstTriesTest, TheCookerTriedEmptyAndSavedWhileItCooks)
{
    const WalkPacing pacing;
    // A yam from R3, raw.
    const int32_t food = ObjectNamed("r3ya_1");
    ASSERT_TRUE(TakeUp(game, food)) << "no yam in the hand";
    ASSERT_TRUE(Stash(food));
    ZoomOut();
    ASSERT_TRUE(WaitForPage("R3")) << GameSession::PageName();
    ASSERT_TRUE(ZoomInto(game, "PH16", "fph16Therm")) << GameSession::PageName();
    PassAtWalkingPace(kControlSettle);
    EXPECT_FALSE(Enabled("bPickUp")) << "Take out lit with nothing in the cooker";
    ASSERT_TRUE(ClickHotspot("bStart"));
    EXPECT_FALSE(Enabled("bStart")) << "Cook lit while it bubbles";
    EXPECT_FALSE(Enabled("bPickUp")) << "Take out lit while it bubbles";
    ClickOn("bPickUp");
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    for (uint32_t waited = 0; waited < 60000 && !Enabled("bStart"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("bStart")) << "the empty cooker never stops bubbling";
    EXPECT_FALSE(Enabled("bPickUp")) << "Take out lit once the empty cooker stops";

    ASSERT_TRUE(Unstash(food));
    plat::Point place;
    ASSERT_TRUE(GameSession::BringIntoView("dropzone", &place));
    GameSession::MoveTo(place);
    PassAtWalkingPace(kControlSettle);
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the food did not go in";
    EXPECT_TRUE(Enabled("bPickUp")) << "no Take out with the food in";
    ASSERT_TRUE(ClickHotspot("bStart"));
    ASSERT_FALSE(Enabled("bPickUp"));
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1, 11));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_TRUE(WaitForPage("fph16Therm")) << GameSession::PageName();
    for (uint32_t waited = 0; waited < 60000 && !Enabled("bPickUp"); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Enabled("bPickUp")) << "Take out stays grey after the load: the food is shut in";
    ASSERT_TRUE(ClickOn("bPickUp"));
    EXPECT_EQ(g_GameObjects.HeldObject(), food) << "the food did not come out";
    EXPECT_FALSE(Enabled("bPickUp")) << "Take out lit with the cooker emptied";
    BackToTheView();
    EXPECT_TRUE(Shows("PH16")) << GameSession::PageName();
}

// CE10's rock: "Lift the rock" pressed without the dose, twice, says so each time and lets the
// player try again; a game saved there loads with the page as it was, and on the dose the rock
// lifts.
TEST_F(GameMachineFirstTriesTest, TheRockTriedWithoutTheDoseTwiceThenLifted)
{
    const WalkPacing pacing;
    ASSERT_TRUE(TakeUp(game, ObjectNamed("medipass")));
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(ClickOn("bDisAdren"));
    ASSERT_TRUE(ClickOn("bAdren"));
    const int32_t dose = ObjectNamed("adren1");
    ASSERT_EQ(g_GameObjects.HeldObject(), dose);
    ASSERT_TRUE(Stash(dose));
    ASSERT_TRUE(Reach(game, "CE10")) << GameSession::PageName();
    RestAnHour();
    ASSERT_TRUE(HitSteadily("fce10ded_c") && GameSession::Click("fce10ded_c"));
    ASSERT_TRUE(WaitForPage("fce10ded")) << GameSession::PageName();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_TRUE(Enabled("b_Rock"));
        ASSERT_TRUE(ClickHotspot("b_Rock"));
        PassAtWalkingPace(kControlSettle);
        EXPECT_TRUE(MessageLineReads("not strong enough to lift this"));
        EXPECT_TRUE(Shows("fce10ded")) << GameSession::PageName();
        EXPECT_FALSE(Enabled("b_open")) << "the way through lit under the fallen rock";
        WaitForAQuietMessageLine();
    }
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the rock not lifted"));
    ASSERT_TRUE(Unstash(dose));
    GameSession::Key(' ');
    PassAtWalkingPace(kSettle);
    ASSERT_TRUE(ClickHotspot("b_Rock"));
    EXPECT_TRUE(WaitForPage("BROCK")) << "the rock did not lift; at " << GameSession::PageName();
}

// BD's fuse box: "Power to the dead biome" pressed twice sets one fire; once the fire is out,
// and after a game saved there is loaded, the switch that has done its work is grey.
TEST_F(GameMachineFirstTriesTest, TheDeadBiomeSwitchPressedTwiceAndAfterItsFire)
{
    const WalkPacing pacing;
    const int32_t extinguisher = ObjectNamed("fireCO23");
    ASSERT_TRUE(TakeUp(game, extinguisher));
    ASSERT_TRUE(Stash(extinguisher));
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    ASSERT_TRUE(Enabled("b_connect"));
    ASSERT_TRUE(ClickOn("b_connect"));
    EXPECT_FALSE(Enabled("b_connect")) << "the switch lit once thrown";
    ClickOn("b_connect");
    constexpr uint32_t kFireMost = 900000;
    for (uint32_t waited = 0; waited < kFireMost && !Enabled("ybdfuse_4"); waited += kSettle)
        GameSession::Wait(kSettle);
    ASSERT_TRUE(Enabled("ybdfuse_4")) << "the box's fire does not spread";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("while the box burns", 0.05));
    EXPECT_FALSE(Enabled("b_connect")) << "the switch lit after the load";
    ASSERT_TRUE(Unstash(extinguisher));
    for (uint32_t k = 1; k <= 4; ++k) {
        ASSERT_TRUE(UseHeldObjectOn("ybdfuse_" + std::to_string(k)));
        PassAtWalkingPace(kSettle);
    }
    ASSERT_TRUE(Stash(extinguisher));
    ZoomOut();
    ASSERT_TRUE(WaitForPage("BD"));
    ASSERT_TRUE(ZoomInto(game, "BD", "fbdfuse")) << GameSession::PageName();
    PointerAside();
    EXPECT_FALSE(Enabled("b_connect")) << "the switch lit again once the fire is out";
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the fire out"));
    EXPECT_FALSE(Enabled("b_connect")) << "the switch lit after the load";
}

// R10's hatch: Through clicked while it is shut leads nowhere; opened, then Close clicked twice:
// it is shut once, Open lit again to open it. Saved open on its page and loaded: the page shows
// it open, and Through leads down into the tunnel.
TEST_F(GameMachineFirstTriesTest, TheHatchTriedShutAndClosedTwice)
{
    const WalkPacing pacing;
    ASSERT_TRUE(Reach(game, "fr10htch")) << GameSession::PageName();
    ClickOn("js_t1");
    ASSERT_TRUE(Shows("fr10htch")) << "Through led on while shut: at " << GameSession::PageName();
    ASSERT_TRUE(ClickOn("b_open"));
    ASSERT_TRUE(ClickOn("b_close"));
    ClickOn("b_close");
    ASSERT_TRUE(Shows("fr10htch")) << GameSession::PageName();
    EXPECT_TRUE(Enabled("b_open")) << "no way to open it after Close twice";
    EXPECT_FALSE(Enabled("js_t1"));
    ASSERT_TRUE(ClickOn("b_open"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the hatch open"));
    EXPECT_TRUE(Enabled("js_t1"));
    ASSERT_TRUE(ClickHotspot("js_t1"));
    EXPECT_TRUE(WaitForPage("T1")) << "Through did not lead down; at " << GameSession::PageName();
}

// BP's fuse box, the house lift's holder emptied of its blown fuse: clicked with an empty hand,
// then with the medical pass in the hand, its button and its place, and the pass let go there
// with the drop key: nothing comes out, and the pass stays in the hand. The good fuse then goes
// in; saved and loaded, the page shows it there.
TEST_F(GameMachineFirstTriesTest, TheFuseHolderTriedEmptyHandedAndWithAPass)
{
    const WalkPacing pacing;
    const int32_t pass = ObjectNamed("medipass");
    const int32_t good = ObjectNamed("fuse47");
    const int32_t blown = ObjectNamed("fuse58");
    ASSERT_TRUE(TakeUp(game, pass));
    ASSERT_TRUE(Stash(pass));
    ASSERT_TRUE(TakeUp(game, good));
    ASSERT_TRUE(Stash(good));
    ASSERT_TRUE(ZoomInto(game, "BP", "fbpfuse")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("FUSE_15"));
    ASSERT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(blown))->state, kObjectRemoved);
    ASSERT_EQ(g_GameObjects.HeldObject(), -1);

    for (const char* hotspot : {"bFUSE_15", "FUSE_15"}) {
        SCOPED_TRACE(hotspot);
        ClickOn(hotspot);
        EXPECT_EQ(g_GameObjects.HeldObject(), -1) << "something came out of the empty holder";
        EXPECT_FALSE(PictureSeen("fuse_15") || PictureSeen("blown_15"));
    }
    ASSERT_TRUE(Unstash(pass));
    for (const char* hotspot : {"bFUSE_15", "FUSE_15"}) {
        SCOPED_TRACE(hotspot);
        ClickOn(hotspot);
        EXPECT_EQ(g_GameObjects.HeldObject(), pass) << "the pass left the hand";
        EXPECT_FALSE(PictureSeen("fuse_15") || PictureSeen("blown_15"));
    }
    plat::Point place{};
    ASSERT_TRUE(GameSession::BringIntoView("FUSE_15", &place));
    GameSession::MoveTo(place);
    PassAtWalkingPace(kControlSettle);
    GameSession::Key('D');
    PassAtWalkingPace(kSettle);
    EXPECT_EQ(g_GameObjects.HeldObject(), pass) << "the pass was let go into the fuse holder";
    ASSERT_TRUE(Stash(pass));
    ASSERT_TRUE(Unstash(good));
    ASSERT_TRUE(ClickOn("bFUSE_15"));
    ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the good fuse did not go in";
    EXPECT_TRUE(PictureSeen("fuse_15"));
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the good fuse in", 0.02));
    EXPECT_TRUE(PictureSeen("fuse_15"));
    EXPECT_TRUE(Enabled("bFUSE_15"));
}

// T3's seal opened with the held object and the game saved and loaded there: the seal is still
// open, its way on lit and the blocked form gone, and the door used again shuts it.
TEST_F(GameMachineFirstTriesTest, TheSealOpenedSavedAndLoadedShutsAgain)
{
    const WalkPacing pacing;
    ASSERT_NO_FATAL_FAILURE(ToTheSealWithAnObject(game));
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    ASSERT_TRUE(PassUntil(&Enabled, "L_T3T5")) << "the seal did not open";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1, 11));
    ASSERT_NO_FATAL_FAILURE(LoadFromTheMenu(1));
    ASSERT_TRUE(WaitForPage("T3")) << GameSession::PageName();
    EXPECT_TRUE(Enabled("L_T3T5")) << "the way on shut after the load";
    EXPECT_FALSE(Enabled("Y_T3T5")) << "the way on shows blocked after the load";
    ASSERT_TRUE(UseHeldObjectOn("yDoor"));
    EXPECT_TRUE(PassUntil(&Enabled, "Y_T3T5")) << "the door did not shut the seal after the load";
    EXPECT_FALSE(Enabled("L_T3T5"));
}

// PH8's cabinet opened with its key, closed, and the game saved on its door's page and loaded:
// the page shows what it showed, Open lit and Locked grey, and Open opens it. (Another object
// on its lock is refused in the house machines' table.)
TEST_F(GameMachineFirstTriesTest, TheCabinetOpenedSavedAndLoadedStaysUnlocked)
{
    const WalkPacing pacing;
    ASSERT_TRUE(TakeUp(game, ObjectNamed("corvkey")));
    ASSERT_TRUE(ZoomInto(game, "PH8", "fph8cab")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yCab"));
    ASSERT_TRUE(WaitForPage("uph8cab"))
        << "the key did not open it; at " << GameSession::PageName();
    ASSERT_TRUE(ClickOn("b_Close"));
    ASSERT_TRUE(WaitForPage("fph8cab")) << GameSession::PageName();
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the cabinet closed"));
    EXPECT_TRUE(Enabled("b_Open")) << "the unlocked cabinet does not open";
    EXPECT_FALSE(Enabled("b_Locked")) << "the unlocked cabinet shows locked";
    ASSERT_TRUE(ClickOn("b_Open"));
    EXPECT_TRUE(WaitForPage("uph8cab")) << GameSession::PageName();
}

// BR's tap drunk dry as a player empties it: thirsty after hours waited (the test mode's SKIPnn),
// Drink pressed until the top bar says the player can drink no more, then the canteen filled at
// the tap again and again until it says "no water"; Drink then gives none, and a game saved at
// the dry tap loads with the page as it was. Its purifier switched on, the tap runs again two
// game hours later.
TEST_F(GameMachineFirstTriesTest, TheTapDrunkDryThenRefilledByItsPurifier)
{
    // The game's words end in a space, which the centred line takes room for.
    const char* const kEnough = "can't drink any more ";
    // Half a day without water leaves room for two drinks or more.
    const char* const kUntilThirsty = "SKIP12";
    const WalkPacing pacing;
    const int32_t canteen = ObjectNamed("canteen");
    ASSERT_TRUE(TakeUp(game, canteen)) << "no canteen in the hand";
    ASSERT_TRUE(Stash(canteen));
    game.OpenTestMode();
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    struct Drink {
        double water;  // what it gave the body
        bool full;     // the body full after it
        bool dry;      // the tap said it ran dry
        bool enough;   // the top bar said the body can take no more
    };
    const auto drink = [&] {
        const double before = story::BodyValue(game, "m_dHydration");
        WaitForAQuietMessageLine();
        EXPECT_TRUE(ClickHotspot("bDrink"));
        PassAtWalkingPace(kControlSettle);
        Drink d{};
        d.dry = MessageLineReads("no water");
        d.enough = MessageLineReads(kEnough);
        const double after = story::BodyValue(game, "m_dHydration");
        d.water = after - before;
        d.full = after > 99.0;
        return d;
    };
    GameSession::Command(kUntilThirsty);
    bool dry = false;
    bool enough = false;
    int drinks = 0;
    while (drinks < 10 && !enough && !dry) {
        const Drink d = drink();
        dry = d.dry;
        enough = d.enough;
        if (!enough && !dry) {
            // The last before the body is full gives what room is left.
            EXPECT_TRUE(d.water > 10.0 || d.full) << "a drink gave no water";
            ++drinks;
        }
    }
    EXPECT_TRUE(enough) << "the top bar never said the body had drunk enough";
    // The rest of the tap into the canteen, which it takes full or not.
    ASSERT_TRUE(Unstash(canteen));
    int fills = 0;
    while (fills < 30 && !dry) {
        WaitForAQuietMessageLine();
        ASSERT_TRUE(UseHeldObjectOn("yTap"));
        PassAtWalkingPace(kControlSettle);
        dry = MessageLineReads("no water");
        if (!dry) ++fills;
    }
    ASSERT_TRUE(Stash(canteen));
    ASSERT_TRUE(dry) << "the tap never ran dry";
    EXPECT_GT(drinks + fills, 3) << "the tap ran dry at once";
    // Thirsty, so that water from the dry tap would show.
    WaitForAQuietMessageLine();
    GameSession::Command(kUntilThirsty);
    ASSERT_LT(story::BodyValue(game, "m_dHydration"), 80.0) << "not thirsty after the wait";
    Drink d = drink();
    EXPECT_LT(d.water, 10.0) << "the dry tap gave water";
    EXPECT_TRUE(d.dry);
    ASSERT_NO_FATAL_FAILURE(ExpectTheSameAfterALoad("the tap dry", 0.02));
    d = drink();
    EXPECT_LT(d.water, 10.0) << "the dry tap gave water after the load";
    EXPECT_TRUE(d.dry);

    BackToTheView();
    ASSERT_TRUE(ZoomInto(game, "BR", "fbr3UV")) << GameSession::PageName();
    ASSERT_TRUE(ClickOn("b_on"));
    BackToTheView();
    GameSession::Command("SKIP02");
    ASSERT_TRUE(ZoomInto(game, "BR", "fbrtanks")) << GameSession::PageName();
    d = drink();
    EXPECT_GT(d.water, 10.0) << "the purifier did not fill the tap again";
    EXPECT_FALSE(d.dry);
}
