// The machines and a worn object of the whole game: one feature page of each machine class
// opened from its site and closed with the right button, and an object a player may wear
// picked up, carried to another site, worn, taken off and put down there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/objects/game_objects.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/publication_data.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/game_start.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyS = 'S';
constexpr uint32_t kKeyD = 'D';
// The probes take their readings in turn as game time passes: within seconds.
constexpr uint32_t kAlarmStep = 1000;
constexpr uint32_t kAlarmMost = 60000;
// Longer than the pause after which the game starts a typed word afresh.
constexpr uint32_t kTypedWordPause = 2500;
constexpr uint32_t kKeyF6 = 0x75;

struct Machine {
    std::string featureClass;
    std::string site;
    std::string feature;
};

// The machines make_game found on the world's sites, one of each class, in the world's order.
std::vector<Machine> Machines()
{
    std::ifstream in(GamePublication() + "/" + gamepub::kMachinesFile);
    std::vector<Machine> machines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Machine m;
        if (fields >> m.featureClass >> m.site >> m.feature) machines.push_back(m);
    }
    return machines;
}

// The page a site's view has, by the library's naming: its first letter.
bool IsSiteView(const std::string& page)
{
    static const std::string kLetters = "BCDEOPRSTW";
    return !page.empty() && kLetters.find(plat::AsciiToUpper(page[0])) != std::string::npos;
}

// The first object a player may wear that lies in a drop-zone of a site's view.
int32_t WearableOnAView()
{
    for (uint32_t n = 0; n < g_GameObjects.Count(); ++n) {
        const GameObjectState* s = g_GameObjects.StateOf(n);
        if (s->wearable && s->state == kObjectInDropZone && IsSiteView(ZoneOf(s->dropZone).page))
            return static_cast<int32_t>(n);
    }
    return -1;
}

// The object in the first worn slot that holds one, -1 when none is worn.
int32_t Worn()
{
    for (uint32_t slot = 0; slot < kMaxWornObjects; ++slot)
        if (g_GameObjects.GetWornSlot(slot).object >= 0)
            return g_GameObjects.GetWornSlot(slot).object;
    return -1;
}

uint32_t BarIcons()
{
    uint32_t icons = 0;
    g_ObjectsStatusBar.GetIconCount(&icons);
    return icons;
}


// What the screen shows at a point of the view.
uint32_t ScreenPixel(plat::Point at)
{
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    return host != nullptr ? host->PixelAt(at.x, at.y) : 0;
}

// A tape player of the house, with a tape that plays on it and what the tape's file path
// holds; a sound or a movie.
struct TapePlayer {
    std::string site, player, tape, media;
    bool movie;

    uint32_t Playing() const
    {
        return movie ? MoviesPlayingFrom(media) : WavesPlayingFrom(media);
    }
};

const TapePlayer kTapePlayers[] = {
    {"PH17", "fph17dat", "dat1", "datoxy.wav", false},
    {"PH1", "fph1video", "video2", "quel.avi", true},
};

// The tape picked up where it lies and carried to its player's page, which is zoomed into.
void CarryTapeToItsPlayer(GameSession& game, const TapePlayer& p)
{
    const int32_t tape = ObjectNamed(p.tape);
    ASSERT_GE(tape, 0) << "the world has no such tape";
    ASSERT_TRUE(TakeUp(game, tape)) << GameSession::PageName();
    ASSERT_TRUE(ZoomInto(game, p.site, p.player)) << GameSession::PageName();
}

}  // namespace

void OpenEachMachineClass(GameSession& game)
{
    std::vector<Machine> machines = Machines();
    ASSERT_FALSE(machines.empty()) << "make_game_check writes " << gamepub::kMachinesFile;
    // The gate and the club's box open from their views only while they keep their ways shut,
    // and the journeys to the sites beyond the gate open it: they come first.
    std::stable_partition(machines.begin(), machines.end(), [](const Machine& m) {
        return m.featureClass == "CGate" || m.featureClass == "CBox";
    });
    game.OpenTestMode();
    for (const Machine& m : machines) {
        SCOPED_TRACE(m.featureClass + " " + m.feature + " on " + m.site);
        // The cave's vines keep its way in shut until the dead biome's plants recover, days
        // after its power comes back: the test mode takes the player in.
        if (plat::EqualsNoCase(m.site.c_str(), "DB6Cave")) {
            BackToTheView();
            GameSession::GoTo(m.site);
            GameSession::Wait(200);
        }
        if (!Reach(game, m.site)) {
            ADD_FAILURE() << m.site << " not reached; at " << GameSession::PageName();
            continue;
        }
        // A site's own machine shows on its view.
        if (Shows(m.feature)) continue;
        // The feature's hotspot zooms into its page, or the page of its own that the machine
        // turns it to at once (a pod's door opens when the pod stands there): the page's name
        // up to its '_' names the feature.
        EXPECT_TRUE(ClickHotspot(m.feature));
        GameSession::Wait(200);
        const std::string shown = GameSession::PageName();
        EXPECT_TRUE(plat::EqualsNoCase(shown.substr(0, shown.find('_')).c_str(), m.feature.c_str()))
            << shown;
        // The right button zooms back out to the site.
        RightClickAt(ViewCentre());
        GameSession::Wait(200);
        EXPECT_TRUE(Shows(m.site)) << GameSession::PageName();
    }
}

void HearTheAlarmAfterTheZoomBack(GameSession& game)
{
    struct Heard {
        std::string wave;
        int32_t onTheProbe;
        int32_t onTheSite;
    };
    // The probe's alarm is loud on its close-up, softer over the site; the waterfall is the
    // other way round.
    const Heard kHeard[] = {{"alarm.wav", 0, -600}, {"waterfal.wav", -100, 0}};
    const auto expectVolumes = [&kHeard](const char* where, int32_t Heard::*expected) {
        for (const Heard& h : kHeard) {
            int32_t volume = 1;
            EXPECT_TRUE(WaveVolume(h.wave, &volume)) << h.wave << " is silent " << where;
            EXPECT_EQ(volume, h.*expected) << h.wave << " " << where;
        }
    };
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "R1")) << GameSession::PageName();
    // The air made foul: the probe's next reading sounds its alarm.
    GameSession::TypeTestModeWord("SMELL99");
    int32_t alarm = 1;
    for (uint32_t waited = 0; waited < kAlarmMost && !WaveVolume("alarm.wav", &alarm);
         waited += kAlarmStep)
        GameSession::Wait(kAlarmStep);
    ASSERT_TRUE(WaveVolume("alarm.wav", &alarm)) << "no alarm at R1";
    expectVolumes("at R1", &Heard::onTheSite);

    ASSERT_TRUE(ClickHotspot("fr1probe"));
    GameSession::Wait(200);
    ASSERT_TRUE(Shows("fr1probe")) << GameSession::PageName();
    expectVolumes("on the probe", &Heard::onTheProbe);

    // The right button goes back to the held panorama without loading it again.
    RightClickAt(ViewCentre());
    GameSession::Wait(200);
    ASSERT_TRUE(Shows("R1")) << GameSession::PageName();
    expectVolumes("back at R1", &Heard::onTheSite);
}

void PlayATapeSaveAndLoadBack(GameSession& game)
{
    game.OpenTestMode();
    uint32_t slot = 0;
    for (const TapePlayer& p : kTapePlayers) {
        SCOPED_TRACE(p.player + " " + p.tape);
        ++slot;
        ASSERT_NO_FATAL_FAILURE(CarryTapeToItsPlayer(game, p));
        // The tape used on the player's slot with the use key, then Play clicked.
        ASSERT_TRUE(UseHeldObjectOn("ySlot"));
        ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the slot did not take the tape";
        ASSERT_TRUE(ClickHotspot("bPlay"));
        ASSERT_EQ(p.Playing(), 1u) << "Play played no tape";

        // Saved playing; stopped, so that only the load can play the tape again.
        ASSERT_NO_FATAL_FAILURE(SaveWithF5(slot));
        ASSERT_TRUE(ClickHotspot("bStop"));
        ASSERT_EQ(p.Playing(), 0u);

        GameSession::Key(kKeyF6);
        ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(slot)).c_str())) << "no load page";
        ASSERT_FALSE(IsMenuModeOn());
        ASSERT_TRUE(Shows(p.player)) << GameSession::PageName();
        EXPECT_EQ(p.Playing(), 1u) << "the player loaded running does not play";
        EXPECT_TRUE(ClickHotspot("bStop"));
        EXPECT_EQ(p.Playing(), 0u) << "Stop left the loaded tape playing";
    }
}

void PlayATapeToItsEndAndAgain(GameSession& game)
{
    // The tapes' sounds and movies last about a second.
    constexpr uint32_t kLongerThanATape = 3000;
    game.OpenTestMode();
    for (const TapePlayer& p : kTapePlayers) {
        SCOPED_TRACE(p.player + " " + p.tape);
        ASSERT_NO_FATAL_FAILURE(CarryTapeToItsPlayer(game, p));
        ASSERT_TRUE(UseHeldObjectOn("ySlot"));
        ASSERT_EQ(g_GameObjects.HeldObject(), -1) << "the slot did not take the tape";
        ASSERT_TRUE(ClickHotspot("bPlay"));
        ASSERT_EQ(p.Playing(), 1u) << "Play played no tape";
        GameSession::Wait(kLongerThanATape);
        if (p.movie) {
            // A video tape plays round until it is stopped, or until the engine lets it go:
            // the player switches to another program and back.
            EXPECT_EQ(p.Playing(), 1u) << "the video tape ended";
            plat::SendMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 0, 0);
            plat::SendMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 1, 0);
            GameSession::Wait(200);
            ASSERT_EQ(p.Playing(), 0u) << "the engine kept the movie";
        } else {
            ASSERT_EQ(p.Playing(), 0u) << "the tape did not end";
        }
        // After it ended, Play plays it again.
        EXPECT_TRUE(ClickHotspot("bPlay"));
        EXPECT_EQ(p.Playing(), 1u) << "Play after the end played no tape";
        EXPECT_TRUE(ClickHotspot("bStop"));
        EXPECT_EQ(p.Playing(), 0u);
    }
}

void PickCarryWearDrop(GameSession& game)
{
    const int32_t found = WearableOnAView();
    ASSERT_GE(found, 0) << "no object to wear lies on a site's view";
    const auto object = static_cast<uint32_t>(found);
    const GameObjectState& state = *g_GameObjects.StateOf(object);
    const Zone start = ZoneOf(state.dropZone);
    char name[kObjectNameSize] = {};
    g_GameObjects.GetName(object, name);
    SCOPED_TRACE(std::string(name) + " from " + start.page + " " + start.hotspot);
    game.OpenTestMode();

    // Picked up from its drop-zone.
    ASSERT_TRUE(Reach(game, start.page)) << GameSession::PageName();
    const uint32_t iconsBefore = BarIcons();
    ASSERT_TRUE(ClickHotspot(start.hotspot));
    EXPECT_EQ(g_GameObjects.HeldObject(), found);
    EXPECT_EQ(state.state, kObjectHeld);

    // Carried to another site: the first site, or the next one when it lay there.
    const std::string destination = start.page == game_start::kFirstSite ? "R1" : "R4";
    ASSERT_TRUE(Reach(game, destination)) << GameSession::PageName();
    EXPECT_EQ(g_GameObjects.HeldObject(), found);

    // Worn with the use key over the view: on the bar with its worn icon, drawn at the view's
    // corner, out of the hand.
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point corner{area.left + 40, area.top + 40};
    GameSession::MoveTo(ViewCentre());
    const uint32_t bare = ScreenPixel(corner);
    GameSession::Key(kKeySpace);
    EXPECT_EQ(state.state, kObjectWorn);
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    EXPECT_EQ(Worn(), found);
    EXPECT_EQ(BarIcons(), iconsBefore + 1);
    EXPECT_NE(ScreenPixel(corner), bare);

    // Taken off with the stash key while the hand is empty: it stays on the bar.
    GameSession::Key(kKeyS);
    EXPECT_EQ(state.state, kObjectStashed);
    EXPECT_EQ(Worn(), -1);
    EXPECT_EQ(BarIcons(), iconsBefore + 1);
    EXPECT_EQ(ScreenPixel(corner), bare);

    // Taken from the bar into the hand: Shift holds the cursor on the bar, a click there takes
    // the icon under its centre.
    KeyState(plat::VK_SHIFT, true);
    EXPECT_TRUE(BringIconUnderBarCentre(found));
    plat::Point icon{};
    g_ObjectsStatusBar.GetCursorPos(&icon);
    GameSession::ClickAt(icon);
    KeyState(plat::VK_SHIFT, false);
    EXPECT_EQ(g_GameObjects.HeldObject(), found);
    EXPECT_EQ(state.state, kObjectHeld);

    // The drop key puts it into the nearest free drop-zone of the site (every view keeps one).
    GameSession::Key(kKeyD);
    EXPECT_EQ(g_GameObjects.HeldObject(), -1);
    EXPECT_EQ(state.state, kObjectInDropZone);
    const Zone end = ZoneOf(state.dropZone);
    EXPECT_TRUE(plat::EqualsNoCase(end.page.c_str(), destination.c_str())) << end.page;
    EXPECT_FALSE(end.hotspot.empty());
    EXPECT_EQ(BarIcons(), iconsBefore);
    // A pause, as a player's: the keys pressed here would otherwise begin the next typed
    // command of the hidden test mode.
    GameSession::Wait(kTypedWordPause);
}
