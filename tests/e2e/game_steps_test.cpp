// Each scripted step of the whole game on a game of its own, so that a fault shows in the step
// it lies in: a game started with seed 7, the intro keyed away, the step run; the engine log
// tells of nothing the publication lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/page_jump.h"
#include "engine/pages/page_table.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_ways_in.h"

namespace {

// A fatal assertion inside a step returns from that step alone, not from the test's body. The
// step's call is therefore the last statement here: anything placed after it would still run on a
// game left halfway, unless the call were wrapped in ASSERT_NO_FATAL_FAILURE.
TEST_F(GameStepsTest, SeeTheStatusPanelsWords)
{
    SeeTheStatusPanelsWords(game);
}

TEST_F(GameStepsTest, SeeTheWalksPageWhileItArrives)
{
    SeeTheWalksPageWhileItArrives(game);
}

TEST_F(GameStepsTest, SeeTheHandOnAViewsMachineButtonsAndFootprintsOutOfACar)
{
    SeeTheHandOnAViewsMachineButtonsAndFootprintsOutOfACar(game);
}

TEST_F(GameStepsTest, SeeTheTopBarSpeak)
{
    SeeTheTopBarSpeak(game);
}

TEST_F(GameStepsTest, ReadThePanelsNumbersAsTheyChange)
{
    ReadThePanelsNumbersAsTheyChange(game);
}

TEST_F(GameStepsTest, ReadTheSiphonsReadingsAsTheyChange)
{
    ReadTheSiphonsReadingsAsTheyChange(game);
}

TEST_F(GameStepsTest, TypeAWordOnThePodsClearedScreen)
{
    TypeAWordOnThePodsClearedScreen(game);
}

// The walk must begin on a site's own page, or it stops at its first assertion. From there it
// takes the shortest route along the ways it has seen open to a site not yet entered. Where there
// is none, it types GOTO with the first unentered site in the world's order and goes on from
// there. Every fourth walk (4, 8, 12 and so on) is preceded by TZING, because the energy spent on
// walking the whole world would make the player drop.
TEST_F(GameStepsTest, WalkEverySite)
{
    // The result is held against the table kNoWayOnFoot in both directions: a site reached by GOTO
    // for want of a route fails without a row there, and a row fails if its site was not reached
    // that way. Opening or closing a way in the world therefore means editing the table too. A
    // journey gets 30000 ms, looked at every 250 ms, so up to 120 looks before it counts as not
    // arrived.
    WalkEverySite(game);
}

TEST_F(GameStepsTest, WalkEachKindOfWay)
{
    WalkEachKindOfWay(game);
}

TEST_F(GameStepsTest, RideTheLifts)
{
    RideTheLifts(game);
}

TEST_F(GameStepsTest, RideThePod)
{
    RideThePod(game);
}

TEST_F(GameStepsTest, OpenAClosedWayWithAHeldObject)
{
    OpenAClosedWayWithAHeldObject(game);
}

TEST_F(GameStepsTest, OpenTheTunnelSealWithAHeldObject)
{
    OpenTheTunnelSealWithAHeldObject(game);
}

TEST_F(GameStepsTest, RideThePodByItsWord)
{
    RideThePodByItsWord(game);
}

TEST_F(GameStepsTest, WalkIntoTheLiftsAndThePodOnlyAsTheyLetIn)
{
    WalkIntoTheLiftsAndThePodOnlyAsTheyLetIn(game);
}

TEST_F(GameStepsTest, TheLiftCarAfterALoad)
{
    TheLiftCarAfterALoad(game);
}

TEST_F(GameStepsTest, OpenEachMachineClass)
{
    OpenEachMachineClass(game);
}

TEST_F(GameStepsTest, OpenAPlantsPageFromTheView)
{
    OpenAPlantsPageFromTheView(game);
}

TEST_F(GameStepsTest, ClimbIntoTheBaobabAndOut)
{
    ClimbIntoTheBaobabAndOut(game);
}

TEST_F(GameStepsTest, TakeTheMemoFromTheBodyAtDB4)
{
    TakeTheMemoFromTheBodyAtDB4(game);
}

TEST_F(GameStepsTest, HearTheAlarmAfterTheZoomBack)
{
    HearTheAlarmAfterTheZoomBack(game);
}

TEST_F(GameStepsTest, PlayATapeSaveAndLoadBack)
{
    PlayATapeSaveAndLoadBack(game);
}

TEST_F(GameStepsTest, WorkEveryMachine)
{
    WorkEveryMachine(game);
}

TEST_F(GameStepsTest, WorkTheHouseMachinesAndThePodDoors)
{
    WorkTheHouseMachinesAndThePodDoors(game);
}

TEST_F(GameStepsTest, WorkTheBasementsCaveGateAndPapers)
{
    WorkTheBasementsCaveGateAndPapers(game);
}

TEST_F(GameStepsTest, PlayATapeToItsEndAndAgain)
{
    PlayATapeToItsEndAndAgain(game);
}

TEST_F(GameStepsTest, SeeMachinePagesAndObjectsAsDrawn)
{
    SeeMachinePagesAndObjectsAsDrawn(game);
}

TEST_F(GameStepsTest, SeeObjectsInDropZonesAndOnTheBar)
{
    SeeObjectsInDropZonesAndOnTheBar(game);
}

TEST_F(GameStepsTest, PickCarryWearDrop)
{
    PickCarryWearDrop(game);
}

TEST_F(GameStepsTest, ShowEachConsolePanel)
{
    ShowEachConsolePanel(game);
}

TEST_F(GameStepsTest, SaveChangeAndLoadBack)
{
    SaveChangeAndLoadBack(game);
}

TEST_F(GameStepsTest, ALoadRefusedInPlayChangesNothing)
{
    ALoadRefusedInPlayChangesNothing(game);
}

TEST_F(GameStepsTest, SeeASaveOfAnEarlierVersionOutOfDate)
{
    SeeASaveOfAnEarlierVersionOutOfDate(game);
}

TEST_F(GameStepsTest, SeeAnOutOfDateSaveOverTheConsole)
{
    SeeAnOutOfDateSaveOverTheConsole(game);
}

// The ending reached by the test mode's word; the story reaches it by the cave.
TEST_F(GameStepsTest, PlayToTheEndingPagesWhereNothingIsSaved)
{
    PlayToTheEndingPages(game);
}

// Away from the first site and seconds of game time later, the new game puts both back.
TEST_F(GameStepsTest, NewGameFromTheMenu)
{
    // A direct jump, since no way on foot leads to PH1 in a new game: the house lift has no power
    // and only the pod reaches the basement.
    ASSERT_TRUE(DoPageJump(FindPageByName("PH1"), true, nullptr, false, false));
    GameSession::Wait(3000);
    // Without this check a jump that never left the first site would go unnoticed, and finding the
    // player there after the new game would prove nothing.
    ASSERT_EQ(GameSession::PageName(), "PH1");
    NewGameFromTheMenu(game);
}

TEST_F(GameStepsTest, LoadAGameSavedWithoutVariations)
{
    LoadAGameSavedWithoutVariations(game);
}

TEST_F(GameStepsTest, LoadAGameThePreviousVersionSavedWithItsGrubsElsewhere)
{
    LoadAGameThePreviousVersionSavedWithItsGrubsElsewhere(game);
}

TEST_F(GameStepsTest, UseAPackTheLastVersionSavedEndless)
{
    UseAPackTheLastVersionSavedEndless(game);
}

TEST_F(GameStepsTest, TakeUpTheExtractorThePreviousVersionSaved)
{
    TakeUpTheExtractorThePreviousVersionSaved(game);
}

TEST_F(GameStepsTest, LoadAGameSavedInThePodAndInALiftsCar)
{
    LoadAGameSavedInThePodAndInALiftsCar(game);
}

TEST_F(GameStepsTest, TooLoadedForTheWayThroughTheGate)
{
    TooLoadedForTheWayThroughTheGate(game);
}

TEST_F(GameStepsTest, SleepANight)
{
    SleepANight(game);
}

TEST_F(GameStepsTest, ReadTheLastWalkAfterALoad)
{
    ReadTheLastWalkAfterALoad(game);
}

TEST_F(GameStepsTest, DieOfThirst)
{
    DieOfThirst(game);
}

}  // namespace
