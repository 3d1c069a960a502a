// Every kind of machine worked by a player's hands, row by row of one table: the machine's page
// reached from its site as a player zooms in, a control clicked where the page draws it or a
// held object used on its target with the use key, and what follows seen where the player sees
// it: a sound or a movie the engine plays, the page shown, where an object went, or the value
// the console reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "interface/feature_parameters.h"
#include "tests/e2e/game_steps.h"

namespace {

enum class Act {
    kClick,  // a click on the control
    kUse,    // the object, carried from where it lies, used on the control with Space
};

enum class Follows {
    kWave,        // a sound whose path holds `what` plays
    kWaveStops,   // no such sound plays any more
    kMovie,       // a movie whose path holds `what` plays
    kMovieStops,  // no such movie plays any more
    kPage,        // the page `what` shows
    kHeld,        // the object `what` is in the hand
    kLies,        // the object used lies in the drop-zone `what` of the page
    kActive,      // the console reads the machine stopped before and running after
    kToggled,     // the console reads the machine's running state turned over
    kRaised,      // the console reads the day's switching-on temperature half a degree up
};

struct Row {
    const char* machine;  // its class, for the report
    const char* site;     // the view it stands on
    const char* page;     // its page, zoomed into from the view
    const char* control;
    Act act;
    const char* object;  // kUse: the object used
    Follows follows;
    const char* what;
    // A command of the hidden test mode typed at the site first, setting the scene.
    const char* scene = "";
    // A movie whose path holds this plays as well; "" checks none.
    const char* movie = "";
    // A sound whose path holds this does not play; "" checks none.
    const char* quiet = "";
};

// The machines in the order a player might walk to them; rows of one machine run in turn on
// its page, each on what the one before left.
const Row kRows[] = {
    {"tape player", "PH17", "fph17dat", "ySlot", Act::kUse, "dat1", Follows::kLies, "DropSlot"},
    {"tape player", "PH17", "fph17dat", "bPlay", Act::kClick, "", Follows::kWave, "datoxy.wav"},
    {"tape player", "PH17", "fph17dat", "bStop", Act::kClick, "", Follows::kWaveStops,
     "datoxy.wav"},
    {"tape player", "PH17", "fph17dat", "bPlay", Act::kClick, "", Follows::kWave, "datoxy.wav"},
    {"tape player", "PH17", "fph17dat", "bRew", Act::kClick, "", Follows::kWave, "rewind.wav"},
    {"tape player", "PH17", "fph17dat", "bEject", Act::kClick, "", Follows::kHeld, "dat1"},
    {"video recorder", "PH1", "fph1video", "ySlot", Act::kUse, "video2", Follows::kLies,
     "DropSlot"},
    {"video recorder", "PH1", "fph1video", "bPlay", Act::kClick, "", Follows::kMovie, "quel.avi"},
    {"video recorder", "PH1", "fph1video", "bStop", Act::kClick, "", Follows::kMovieStops,
     "quel.avi"},
    {"video recorder", "PH1", "fph1video", "bPlay", Act::kClick, "", Follows::kMovie, "quel.avi"},
    {"video recorder", "PH1", "fph1video", "bRew", Act::kClick, "", Follows::kWave, "rewind.wav"},
    {"video recorder", "PH1", "fph1video", "bEject", Act::kClick, "", Follows::kHeld, "video2"},
    {"coffee machine", "PH3", "fph3coffee", "yCoffee", Act::kClick, "", Follows::kWave, "drinking",
     "HYDRATION50"},
    // The video link opens on its new message; Next goes on to the next one, which Play plays.
    {"video link", "PH8", "fph8vidpho", "bNext", Act::kClick, "", Follows::kWave, "click.wav"},
    {"video link", "PH8", "fph8vidpho", "bPlay", Act::kClick, "", Follows::kMovie,
     "haskow2.avi"},
    {"spirometer", "PH12", "fph12sp", "uTest", Act::kClick, "", Follows::kPage, "ufph12spO", "",
     "spiro"},
    {"water pump", "br", "fbr3watpmp", "b_on", Act::kClick, "", Follows::kActive, ""},
    {"purifier", "br", "fbr3UV", "b_on", Act::kClick, "", Follows::kActive, ""},
    {"heater", "br", "frfheater", "bDayOnUp", Act::kClick, "", Follows::kRaised, ""},
    {"tide machine", "bo", "fbo1Tide", "bActive", Act::kClick, "", Follows::kToggled, ""},
    {"rain machine", "R1", "fr1rain", "bActive", Act::kClick, "", Follows::kToggled, ""},
    {"mister", "R1", "fr1mist", "bActive", Act::kClick, "", Follows::kToggled, ""},
    {"wave machine", "W1", "fbo1Wave", "bActive", Act::kClick, "", Follows::kToggled, ""},
    // The title of the points of interest is no section page: it turns no page.
    {"points of interest", "CE4", "fce4poi", "uPOITitle", Act::kClick, "", Follows::kPage,
     "upoititle", "", "", "poipage.wav"},
    {"club information", "CE9", "fce9for", "yflop1", Act::kUse, "flop1", Follows::kPage,
     "ufce9for"},
};

// What the console reads of a machine.
int32_t Running(const std::string& machine)
{
    int32_t value = -1;
    double unused = 0.0;
    g_ControlProgram.GetFeatureParameter(machine.c_str(), FEATURE_ACTIVE, &value, &unused);
    return value;
}

double DaySwitchOn(const std::string& machine)
{
    int32_t unused = 0;
    double value = NAN;
    g_ControlProgram.GetFeatureParameter(machine.c_str(), FEATURE_DAY_ACTIVATE_TEMP, &unused,
                                         &value);
    return value;
}

void WorkRow(GameSession& game, const Row& row)
{
    if (row.act == Act::kUse) {
        ASSERT_TRUE(TakeUp(game, ObjectNamed(row.object))) << row.object << " not taken up";
    }
    if (row.scene[0]) {
        ASSERT_TRUE(Reach(game, row.site)) << GameSession::PageName();
        GameSession::Command(row.scene);
    }
    ASSERT_TRUE(ZoomInto(game, row.site, row.page)) << GameSession::PageName();
    const int32_t runningBefore = Running(row.page);
    const double switchOnBefore = DaySwitchOn(row.page);
    if (row.act == Act::kUse) {
        ASSERT_TRUE(UseHeldObjectOn(row.control)) << "no " << row.control << " on the page";
    } else {
        ASSERT_TRUE(ClickHotspot(row.control)) << "no " << row.control << " on the page";
    }
    const std::string what = row.what;
    switch (row.follows) {
        case Follows::kWave:
            EXPECT_GE(WavesPlayingFrom(what), 1u) << "no sound of " << what;
            break;
        case Follows::kWaveStops:
            EXPECT_EQ(WavesPlayingFrom(what), 0u) << what << " still plays";
            break;
        case Follows::kMovie:
            EXPECT_EQ(MoviesPlayingFrom(what), 1u) << "no movie of " << what;
            break;
        case Follows::kMovieStops:
            EXPECT_EQ(MoviesPlayingFrom(what), 0u) << what << " still plays";
            break;
        case Follows::kPage:
            GameSession::Wait(200);
            EXPECT_TRUE(Shows(what)) << GameSession::PageName();
            if (row.movie[0]) {
                EXPECT_EQ(MoviesPlayingFrom(row.movie), 1u) << "no " << row.movie;
            }
            if (row.quiet[0]) {
                EXPECT_EQ(WavesPlayingFrom(row.quiet), 0u) << row.quiet << " plays";
            }
            // Back out of it with the right button, as a player leaves a panel.
            ZoomOut();
            break;
        case Follows::kHeld:
            EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(what));
            break;
        case Follows::kLies: {
            const int32_t object = ObjectNamed(row.object);
            EXPECT_EQ(g_GameObjects.HeldObject(), -1) << row.object << " still in the hand";
            const Zone zone =
                ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(object))->dropZone);
            EXPECT_TRUE(Shows(zone.page) && zone.hotspot == what)
                << row.object << " lies in " << zone.page << " " << zone.hotspot;
            break;
        }
        case Follows::kActive:
            EXPECT_EQ(runningBefore, 0);
            EXPECT_EQ(Running(row.page), 1);
            break;
        case Follows::kToggled:
            EXPECT_EQ(Running(row.page), runningBefore == 0 ? 1 : 0);
            break;
        case Follows::kRaised:
            EXPECT_DOUBLE_EQ(DaySwitchOn(row.page), switchOnBefore + 0.5);
            break;
    }
}

}  // namespace

void WorkEveryMachine(GameSession& game)
{
    game.OpenTestMode();
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.machine) + " " + row.page + " " + row.control);
        WorkRow(game, row);
    }
}
