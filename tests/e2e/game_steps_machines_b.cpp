// The house's locked cabinet, the medical room's dispenser, scanner and microscope, the mirror,
// the thermos and the pod's doors, worked as a player works them: the machine opened from its
// site with a click, each control clicked where its page draws it, a carried object fetched from
// where it lies and used on its target with Space or a click. One table says what each control
// brings: a sound or a movie, a page, the object in the hand, a button offered, a picture shown.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "tests/e2e/game_steps.h"

namespace {

constexpr uint32_t kStash = 'S';
// A page shown, or a sound or movie started, within this much game time.
constexpr uint32_t kSettle = 200;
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
};

// In the order a player might go: each row starts where the one before left the game.
const Row kRows[] = {
    // The house's cabinet: its key on the lock opens it onto the page inside; Close shuts it.
    {"PH8", "fph8cab", "fph8cab", "b_Locked", "", Hand::kClick, "cablockd.wav", "", "", "", ""},
    {"PH8", "fph8cab", "fph8cab", "yCab", "corvkey", Hand::kSpace, "", "uph8cab", "", "", ""},
    {"PH8", "fph8cab", "uph8cab", "b_Close", "", Hand::kClick, "cabclose.wav", "fph8cab", "", "",
     ""},
    // The club's cabinet opens as well with any object used on its lock as with its key.
    {"CE9", "fce9cab", "fce9cab", "yCab", "apple", Hand::kSpace, "", "uce9cab", "", "", ""},
    // The dispenser: locked until the pass is used on its reader; then a dose dropped into the
    // tray and taken into the hand.
    {"PH12", "fph12medbo", "fph12medbo", "bLocked", "", Hand::kClick, "cablockd.wav", "", "", "",
     "locked"},
    {"PH12", "fph12medbo", "fph12medbo", "yMediPass", "medipass", Hand::kClick, "", "", "",
     "bDisAdren", ""},
    {"PH12", "fph12medbo", "fph12medbo", "bDisAdren", "", Hand::kClick, "drugdrop.wav", "", "",
     "bAdren", "adren"},
    {"PH12", "fph12medbo", "fph12medbo", "bAdren", "", Hand::kClick, "", "", "adren1", "", ""},
    // The scanner: its screen, the heart trace and the blood test with its report's pages.
    {"PH12", "fph12bld", "fph12bld", "bScreen", "", Hand::kClick, "", "fph12bld_O", "", "", ""},
    {"PH12", "fph12bld", "fph12bld_O", "bEcg", "", Hand::kClick, "healthy.avi", "", "", "", "ecg"},
    {"PH12", "fph12bld", "fph12bld_O", "bTest", "", Hand::kClick, "bloodtst.wav", "", "", "bNext",
     "test"},
    // The microscope: anything on its slide shows the close-up, whose focus sounds.
    {"PH12", "fph12micro", "fph12micro", "ySlide", "wand", Hand::kSpace, "", "uPh12Mic_7", "", "",
     ""},
    {"PH12", "fph12micro", "uPh12Mic_7", "bFocus", "", Hand::kClick, "mscope.wav", "", "", "", ""},
    // The mirror shatters under whatever is thrown at it.
    {"PH6", "fph6Mir", "fph6Mir", "yMirror", "crowbar", Hand::kClick, "shatter.wav", "fph6Mir_b",
     "", "", ""},
    // The thermos bubbles with its lid shut.
    {"PH16", "fph16Therm", "fph16Therm", "bStart", "", Hand::kClick, "therbub1.wav", "", "", "",
     ""},
    // The pod stands in the rainforest: its door there opens as the player comes to it, and leads
    // into the pod. Called to the savannah, it comes, and that door opens for it.
    {"BR", "frpod", "BR", "frpod", "", Hand::kClick, "poddoor.wav", "frpod_O", "", "", ""},
    {"BR", "frpod", "frpod_O", "b_Enter", "", Hand::kClick, "", "BPOD", "", "", ""},
    {"BS", "fspod", "fspod", "b_charge", "", Hand::kClick, "pwrhum2.wav", "", "", "", ""},
    {"BS", "fspod", "fspod", "b_charge", "", Hand::kClick, "click.wav", "", "", "", ""},
    {"BS", "fspod", "fspod", "b_Call", "", Hand::kCall, "poddoor.wav", "fspod_O", "", "", ""},
};

// Back out of a machine's pages to its site's view with the right button, as a player leaves
// them, and a pause before anything is typed.
void BackToTheView()
{
    for (int i = 0; i < 3; ++i) {
        const std::string page = GameSession::PageName();
        const char kind = page.empty() ? '\0' : plat::AsciiToUpper(page[0]);
        if (kind != 'F' && kind != 'U') break;
        ZoomOut();
    }
    GameSession::Wait(kWordPause);
}

// The object taken into the hand from where it lies, as a player who went there would.
void Fetch(const std::string& object)
{
    const int32_t n = ObjectNamed(object);
    ASSERT_GE(n, 0) << "the world has no " << object;
    if (g_GameObjects.HeldObject() == n) return;
    // Whatever else is in the hand goes onto the bar first.
    if (g_GameObjects.HeldObject() >= 0) GameSession::Key(kStash);
    const Zone zone = ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(n))->dropZone);
    ASSERT_FALSE(zone.page.empty()) << object << " lies nowhere";
    BackToTheView();
    GameSession::GoTo(zone.page);
    ASSERT_TRUE(Shows(zone.page)) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot(zone.hotspot)) << zone.hotspot;
    ASSERT_EQ(g_GameObjects.HeldObject(), n)
        << object << " not taken from " << zone.hotspot << " on " << zone.page;
}

// The row's page brought up: from the machine's site, its hotspot on the view clicked.
void ComeTo(const Row& row)
{
    if (Shows(row.page)) return;
    if (!Shows(row.site)) {
        BackToTheView();
        if (!Shows(row.site)) GameSession::GoTo(row.site);
    }
    ASSERT_TRUE(Shows(row.site)) << GameSession::PageName();
    if (!Shows(row.page)) {
        ASSERT_TRUE(ClickHotspot(row.machine)) << row.machine << " not on the view";
        GameSession::Wait(kSettle);
    }
    ASSERT_TRUE(Shows(row.page)) << GameSession::PageName();
}

// A sound or a movie of that file playing.
bool Heard(const std::string& file)
{
    return WavesPlayingFrom(file) + MoviesPlayingFrom(file) > 0;
}

bool Offered(const std::string& hotspot)
{
    bool enabled = false;
    return g_pMainWnd->GetPage().GetHotspotState(hotspot, &enabled) && enabled;
}

bool PictureShown(const std::string& image)
{
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        if (plat::EqualsNoCase(o.szName, image.c_str())) return !(o.flags & kOrnamentInvisible);
    }
    return false;
}

void Work(const Row& row)
{
    if (row.object[0]) {
        ASSERT_NO_FATAL_FAILURE(Fetch(row.object));
    }
    ASSERT_NO_FATAL_FAILURE(ComeTo(row));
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
    GameSession::Wait(kSettle);
    if (row.after[0]) {
        EXPECT_TRUE(Shows(row.after)) << GameSession::PageName();
    }
    if (row.held[0]) {
        EXPECT_EQ(g_GameObjects.HeldObject(), ObjectNamed(row.held)) << row.held << " not held";
    }
    if (row.offered[0]) {
        EXPECT_TRUE(Offered(row.offered)) << row.offered << " not offered";
    }
    if (row.shown[0]) {
        EXPECT_TRUE(PictureShown(row.shown)) << row.shown << " not shown";
    }
    if (row.object[0]) {
        // What was used on a machine is used up, or stays in the hand.
        const int32_t used = ObjectNamed(row.object);
        const uint32_t state = g_GameObjects.StateOf(static_cast<uint32_t>(used))->state;
        EXPECT_TRUE(state == kObjectRemoved || g_GameObjects.HeldObject() == used) << state;
    }
}

}  // namespace

void WorkTheHouseMachinesAndThePodDoors(GameSession& game)
{
    game.OpenTestMode();
    for (const Row& row : kRows) {
        SCOPED_TRACE(std::string(row.machine) + " " + row.control + " on " + row.page);
        Work(row);
    }
}
