// The house's locked cabinet, the medical room's dispenser, scanner and microscope, the mirror,
// the thermos and the pod's doors, worked as a player works them: the machine opened from its
// site with a click, each control clicked where its page draws it, a carried object fetched from
// where it lies and used on its target with Space or a click. One table says what each control
// brings: a sound or a movie, a page, the object in the hand, a button offered, a picture shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/console/console_parameters.h"
#include "engine/objects/game_objects.h"
#include "interface/feature_parameters.h"
#include "tests/e2e/game_steps.h"

namespace {

// The pod called to a stop comes, its arrival sound ends and the door opens within this much
// time, looked at a quarter second at a time (the door's own sound is short).
constexpr uint32_t kArrivalMost = 30000;
constexpr uint32_t kArrivalLook = 250;
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kWordPause = 2500;

enum class Hand {
    kClick,  // a click on the control, with the object in the hand when the row names one
    kSpace,  // the pointer over the control and the use key, the object in the hand
    kCall,   // a click on the control, and the time the pod takes to come
};

// What became of the object used.
enum class Used {
    kNothing,  // the row uses none
    kUsedUp,   // the machine took it
    kKept,     // it stays in the hand
};

struct Row {
    const char* site;     // where the machine stands
    const char* machine;  // its hotspot on the site's view, which opens its page
    const char* page;     // the page the control is on
    const char* control;
    const char* object;  // carried there and used on the control; "" none
    Hand hand;
    // What follows; "" checks nothing.
    const char* sound;    // a wave sound or a movie playing, by its file's name
    const char* after;    // the page then shown
    const char* held;     // the object then in the hand
    const char* offered;  // a hotspot of the page then enabled
    const char* shown;    // a picture of the page then shown
    const char* withheld = "";  // a hotspot of the page then disabled
    const char* hidden = "";    // a picture of the page then not shown
    Used used = Used::kNothing;
    int charging = -1;  // the pod then charging (1) or not (0), as the console reads it
    // Where the pod is left standing, the site then reached on foot; "" none.
    const char* podLeftAt = "";
};

// In the order a player might go: each row starts where the one before left the game.
const Row kRows[] = {
    // The house's cabinet: locked, and its lock refuses what is no key, the medical pass kept in
    // the hand for the dispenser.
    {"PH8", "fph8cab", "fph8cab", "b_Locked", "", Hand::kClick, "cablockd.wav", "", "", "", ""},
    {"PH8", "fph8cab", "fph8cab", "yCab", "medipass", Hand::kClick, "cablockd.wav", "fph8cab",
     "medipass", "", "", "", "", Used::kKept},
    // The dispenser: locked until the pass is used on its reader; then a dose dropped into the
    // tray and taken into the hand.
    {"PH12", "fph12medbo", "fph12medbo", "bLocked", "", Hand::kClick, "cablockd.wav", "", "", "",
     "locked"},
    {"PH12", "fph12medbo", "fph12medbo", "yMediPass", "medipass", Hand::kClick, "", "", "",
     "bDisAdren", "", "", "locked", Used::kUsedUp},
    {"PH12", "fph12medbo", "fph12medbo", "bDisAdren", "", Hand::kClick, "drugdrop.wav", "", "",
     "bAdren", "adren"},
    {"PH12", "fph12medbo", "fph12medbo", "bAdren", "", Hand::kClick, "", "", "adren1", "", ""},
    // A key on the house's cabinet opens it onto the page inside; Close shuts it. The club's
    // cabinet opens with the other key.
    {"PH8", "fph8cab", "fph8cab", "yCab", "corvkey", Hand::kSpace, "", "uph8cab", "", "", "", "",
     "", Used::kUsedUp},
    {"PH8", "fph8cab", "uph8cab", "b_Close", "", Hand::kClick, "cabclose.wav", "fph8cab", "", "",
     ""},
    {"CE9", "fce9cab", "fce9cab", "yCab", "forekey", Hand::kSpace, "", "uce9cab", "", "", "", "",
     "", Used::kUsedUp},
    // The scanner: its screen, which offers the tests and not yet the report's next page; the
    // heart trace and the blood test with its report's pages.
    {"PH12", "fph12bld", "fph12bld", "bScreen", "", Hand::kClick, "", "fph12bld_O", "", "bEcg", "",
     "bNext"},
    {"PH12", "fph12bld", "fph12bld_O", "bEcg", "", Hand::kClick, "healthy.avi", "", "", "", "ecg",
     "bEcg"},
    {"PH12", "fph12bld", "fph12bld_O", "bTest", "", Hand::kClick, "bloodtst.wav", "", "", "bNext",
     "test", "bTest", "ecg"},
    // The microscope: anything on its slide shows the close-up, whose focus sounds.
    {"PH12", "fph12micro", "fph12micro", "ySlide", "wand", Hand::kSpace, "", "uPh12Mic_7", "", "",
     "", "", "", Used::kKept},
    {"PH12", "fph12micro", "uPh12Mic_7", "bFocus", "", Hand::kClick, "mscope.wav", "", "", "", ""},
    // The mirror shatters under whatever is thrown at it.
    {"PH6", "fph6Mir", "fph6Mir", "yMirror", "crowbar", Hand::kClick, "shatter.wav", "fph6Mir_b",
     "", "", "", "", "", Used::kUsedUp},
    // The thermos bubbles with its lid shut.
    {"PH16", "fph16Therm", "fph16Therm", "bStart", "", Hand::kClick, "therbub1.wav", "", "", "",
     ""},
    // The pod stands in the rainforest: its door there opens as the player comes to it, and leads
    // into the pod, whose way out leads back to where it stands. Ridden to the ocean and left
    // there, the savannah's platform reached on foot: called there, it comes, and that door
    // opens for it; Charge there starts the charging and stops it again.
    {"BR", "frpod", "BR", "frpod", "", Hand::kClick, "poddoor.wav", "frpod_O", "", "", ""},
    {"BR", "frpod", "frpod_O", "b_Enter", "", Hand::kClick, "", "BPOD", "", "L_BPODBR", "js_br",
     "L_BPODBS"},
    {"BS", "fspod", "fspod", "b_charge", "", Hand::kClick, "pwrhum2.wav", "", "", "", "", "", "",
     Used::kNothing, 1, "BO"},
    {"BS", "fspod", "fspod", "b_charge", "", Hand::kClick, "", "", "", "", "", "", "",
     Used::kNothing, 0},
    {"BS", "fspod", "fspod", "b_Call", "", Hand::kCall, "poddoor.wav", "fspod_O", "", "", ""},
};

// The row's page brought up: from the machine's site, its hotspot on the view clicked.
void ComeTo(GameSession& game, const Row& row)
{
    if (Shows(row.page)) return;
    if (!Shows(row.site)) {
        BackToTheView();
        GameSession::Wait(kWordPause);
        if (row.podLeftAt[0]) {
            ASSERT_TRUE(Reach(game, row.podLeftAt)) << GameSession::PageName();
            std::string stopped;
            ASSERT_TRUE(JourneyTo(game, row.site, &stopped, false)) << stopped;
        }
        ASSERT_TRUE(Reach(game, row.site)) << GameSession::PageName();
    }
    if (!Shows(row.page)) {
        ASSERT_TRUE(ClickHotspot(row.machine)) << row.machine << " not on the view";
        GameSession::Wait(kControlSettle);
    }
    ASSERT_TRUE(Shows(row.page)) << GameSession::PageName();
}

// A sound or a movie of that file playing.
bool Heard(const std::string& file)
{
    return WavesPlayingFrom(file) + MoviesPlayingFrom(file) > 0;
}

// The pod charging, as the console reads it.
int PodCharging()
{
    int32_t charging = -1;
    EXPECT_TRUE(ReadConsoleParameter("fPod", FEATURE_START_CHARGING_POD, &charging, nullptr));
    return charging;
}

void Work(GameSession& game, const Row& row)
{
    if (row.object[0]) {
        // Out of the pages the row before left open, before the stash key is pressed.
        BackToTheView();
        GameSession::Wait(kWordPause);
        ASSERT_TRUE(TakeUp(game, ObjectNamed(row.object))) << row.object << " not taken up";
    }
    ASSERT_NO_FATAL_FAILURE(ComeTo(game, row));
    if (row.hand == Hand::kSpace) {
        ASSERT_TRUE(UseHeldObjectOn(row.control)) << "not on its page";
    } else {
        ASSERT_TRUE(ClickHotspot(row.control)) << "not on its page";
    }
    if (row.hand == Hand::kCall) {
        EXPECT_TRUE(Heard("switch3.wav")) << "the call is not heard";
        for (uint32_t waited = 0; waited < kArrivalMost && !Shows(row.after);
             waited += kArrivalLook)
            GameSession::Wait(kArrivalLook);
    }
    if (row.sound[0]) {
        EXPECT_TRUE(Heard(row.sound)) << row.sound << " silent";
    }
    GameSession::Wait(kControlSettle);
    if (row.after[0]) {
        EXPECT_TRUE(Shows(row.after)) << GameSession::PageName();
    }
    if (row.held[0]) {
        EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(row.held)) << row.held << " not held";
    }
    if (row.offered[0]) {
        EXPECT_TRUE(Enabled(row.offered)) << row.offered << " not offered";
    }
    if (row.withheld[0]) {
        EXPECT_FALSE(Enabled(row.withheld)) << row.withheld << " offered";
    }
    if (row.shown[0]) {
        EXPECT_TRUE(PictureShown(row.shown)) << row.shown << " not shown";
    }
    if (row.hidden[0]) {
        EXPECT_FALSE(PictureShown(row.hidden)) << row.hidden << " shown";
    }
    if (row.charging >= 0) {
        EXPECT_EQ(PodCharging(), row.charging);
    }
    if (row.used != Used::kNothing) {
        const int32_t used = ObjectNamed(row.object);
        if (row.used == Used::kUsedUp) {
            EXPECT_EQ(g_GameObjects.StateOf(static_cast<uint32_t>(used))->state, kObjectRemoved)
                << row.object << " not used up";
        } else {
            EXPECT_EQ(g_GameObjects.HeldObject(), used) << row.object << " not kept in the hand";
        }
    }
}

}  // namespace

void WorkTheHouseMachinesAndThePodDoors(GameSession& game)
{
    game.OpenTestMode();
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.machine) + " " + row.control + " on " + row.page);
        Work(game, row);
    }
}
