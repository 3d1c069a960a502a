// The death page as the screen shows it: the death movie plays, then the pictures of the date
// and of the cause of death show, and nothing of the movie is left over them; also when the
// game's window lost the focus while the movie played, and whatever way the player faced when
// dying and moves the mouse after. Its menu offers no save, and loads an earlier game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/display/palettes.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/session/menu_mode.h"
#include "engine/window/main_wnd.h"
#include "game/story/special_pages.h"
#include "platform/base/ascii.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"
#include "tests/e2e/game_steps_story.h"
#include "tools/make_game/view_layout.h"

namespace {

constexpr char kDeathPage[] = "eDeath";
// The picture of death by thirst, and the date's.
constexpr char kThirstImage[] = "dehydrtn";
constexpr char kDateImage[] = "20april";
// Hours of game time per skip while the body dries out, and the most skips it may take.
constexpr int kThirstSkipHours = 6;
constexpr int kMostThirstSkips = 24;
constexpr uint32_t kLook = 100;
constexpr uint32_t kMostLooks = 100;

using GameDeathScreenTest = GameStepsTest;

// Out in the open at the first site, nothing drunk while the hours pass until the death page
// shows.
void DryUpUntilDeath(GameSession& game)
{
    ASSERT_TRUE(Reach(game, "R4")) << GameSession::PageName();
    game.OpenTestMode();
    char skip[8];
    std::snprintf(skip, sizeof skip, "SKIP%02d", kThirstSkipHours);
    for (int i = 0; i < kMostThirstSkips && !Shows(kDeathPage); ++i) GameSession::Command(skip);
    ASSERT_TRUE(Shows(kDeathPage)) << GameSession::PageName();
}

// What the screen shows of a picture's place on the main page (its frame's pixels left out).
struct PictureOnScreen {
    long area = 0;     // the place's pixels
    long seen = 0;     // of those, the ones the window shows
    long other = 0;    // of those, shown otherwise than the page holds them
    long colours = 0;  // the distinct colours shown there
};

// Each pixel the window shows of the main page inside `place` (page pixels, right and bottom
// exclusive): the page's point it shows and its colour on the screen.
void ForEachShownPixel(const plat::Rect& place,
                       const std::function<void(plat::Point, uint32_t)>& each)
{
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    if (host == nullptr) return;
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        for (int32_t x = area.left; x < area.right; ++x) {
            plat::Point p{x - area.left, y - area.top};
            if (page.ScreenToPage(p) && p.x >= place.left && p.y >= place.top &&
                p.x < place.right && p.y < place.bottom)
                each(p, host->PixelAt(x, y) & 0xFFFFFF);
        }
    }
}

// The window's pixels that show the picture's place are compared with the page's pixel there
// or one beside it (as the view's warp may place it), through the palette on screen. All zero
// when the page has no such picture.
PictureOnScreen ReadPicture(const std::string& image)
{
    PictureOnScreen read;
    const TCPage& page = g_pMainWnd->GetPage();
    const plat::Surface* surface = g_pMainWnd->GetPageSurface();
    plat::PaletteEntry palette[256];
    if (surface == nullptr || !GetCurrentPalette(palette)) return read;
    auto held = [&](int32_t x, int32_t y) {
        const plat::PaletteEntry& e = palette[surface->PixelAt(x, y)];
        return uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    };
    for (const OrnamentRecord& o : page.Ornaments()) {
        uint32_t width = 0, height = 0, colour = 0;
        bool transparent = false;
        if (!plat::EqualsNoCase(o.szName, image.c_str()) ||
            !page.GetImageOrnamentSize(image, &width, &height, &transparent, &colour))
            continue;
        const plat::Rect place{o.x + 1, o.y + 1, o.x + static_cast<int32_t>(width) - 1,
                               o.y + static_cast<int32_t>(height) - 1};
        read.area = long{place.right - place.left} * (place.bottom - place.top);
        std::set<uint32_t> colours;
        ForEachShownPixel(place, [&](plat::Point p, uint32_t shown) {
            bool found = false;
            for (int32_t dy = -1; dy <= 1 && !found; ++dy)
                for (int32_t dx = -1; dx <= 1 && !found; ++dx)
                    found = held(p.x + dx, p.y + dy) == shown;
            ++read.seen;
            read.other += found ? 0 : 1;
            colours.insert(shown);
        });
        read.colours = static_cast<long>(colours.size());
        return read;
    }
    return read;
}

// The main page's pixels inside a picture's place that the screen shows otherwise than the
// page holds them; -1 when the picture is not on the screen.
long PixelsOverPicture(const std::string& image)
{
    const PictureOnScreen read = ReadPicture(image);
    return read.seen == 0 ? -1 : read.other;
}

// The days of the game's first month, as the console's header writes a day: the game begins on
// Thursday 27 December 2007.
std::vector<std::string> DaysOfTheGame()
{
    static const char* const kWeekdays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    std::vector<std::string> days;
    for (int n = 0; n < 31; ++n) {
        const int day = 27 + n;
        char text[32];
        if (day <= 31)
            std::snprintf(text, sizeof text, "%s %d Dec 2007", kWeekdays[n % 7], day);
        else
            std::snprintf(text, sizeof text, "%s %d Jan 2008", kWeekdays[n % 7], day - 31);
        days.emplace_back(text);
    }
    return days;
}

// The date's place on the screen reads the words, written in the game's system font centred
// there, and nothing else inside its frame.
bool DatePlaceReads(const std::string& words)
{
    constexpr int32_t kFrame = 3;
    const plat::Rect place{kDeathDatePlace.left, kDeathDatePlace.top, kDeathDatePlace.right,
                           kDeathDatePlace.bottom};
    const std::unique_ptr<plat::Surface> drawn = WordsInTheSystemFont(
        gamepub::kViewWidth, gamepub::kViewHeight, words, place,
        plat::kDtCenter | plat::kDtVCenter | plat::kDtSingleLine | plat::kDtNoPrefix);
    if (!drawn) return false;
    const plat::Rect inside{place.left + kFrame, place.top + kFrame, place.right - kFrame,
                            place.bottom - kFrame};
    std::optional<uint32_t> ground;
    long inked = 0, differing = 0;
    ForEachShownPixel(inside, [&](plat::Point p, uint32_t shown) {
        if (!ground) ground = shown;
        const bool ink = drawn->PixelAt(p.x, p.y) != 0;
        inked += ink;
        differing += ink != (shown != *ground);
    });
    return inked > 0 && differing == 0;
}

// The date's place reads one day of the game, as the console's header writes it.
bool TheDayOfDeathShows()
{
    for (const std::string& day : DaysOfTheGame())
        if (DatePlaceReads(day)) return true;
    return false;
}

// The pictures once the page has put them up, the screen given a moment more.
void SeeTheCauseOfDeath()
{
    for (uint32_t i = 0; i < kMostLooks && !PictureShown(kThirstImage); ++i)
        GameSession::Wait(kLook);
    ASSERT_TRUE(PictureShown(kThirstImage)) << "the death page never showed its cause";
    ASSERT_TRUE(PictureShown(kDateImage));
    GameSession::Wait(500);
    EXPECT_EQ(PixelsOverPicture(kThirstImage), 0) << "the cause's picture is covered";
    EXPECT_EQ(PixelsOverPicture(kDateImage), 0) << "the date's picture is covered";
}

// The window's whole picture of the cause and of the date, each with its words on it.
void SeeTheWholeCauseOfDeath(const std::string& cause)
{
    for (uint32_t i = 0; i < kMostLooks && !PictureShown(cause); ++i) GameSession::Wait(kLook);
    ASSERT_TRUE(PictureShown(cause)) << "the death page never showed its cause";
    GameSession::Wait(500);
    for (const std::string& image : {cause, std::string(kDateImage)}) {
        SCOPED_TRACE(image);
        const PictureOnScreen read = ReadPicture(image);
        ASSERT_GT(read.area, 0) << "the page has no such picture";
        EXPECT_EQ(read.seen, read.area) << "the picture is not whole in the window";
        EXPECT_EQ(read.other, 0) << "the picture is covered";
        EXPECT_GE(read.colours, 2) << "the picture shows no words";
    }
    EXPECT_TRUE(TheDayOfDeathShows()) << "the date's place reads no day of the game";
}

// A way the player faces at R4 before drying up: the view's turn in panorama columns and its
// pitch, up, down or as it opened.
struct Pose {
    const char* name;
    int32_t turn;
    int pitch;
};

}  // namespace

// Whatever way the player faced when dying, and wherever the mouse then goes, the date and the
// cause of death show whole in the window once the movie has played. The menu that Escape opens
// there offers no save; its load brings back the game saved before.
TEST_F(GameDeathScreenTest, TheDateAndTheCauseShowWhateverWayThePlayerFaced)
{
    constexpr uint32_t kSlotAlive = 1;
    constexpr uint32_t kEscape = 0x1B;
    const Pose poses[] = {
        {"as the view opens", 0, 0},
        {"turned round and looking up", gamepub::kPanoramaWidth / 2, -1},
        {"turned a quarter and looking down", gamepub::kPanoramaWidth / 4, 1},
    };
    ASSERT_TRUE(Reach(game, "R4")) << GameSession::PageName();
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(kSlotAlive));
    for (const Pose& pose : poses) {
        SCOPED_TRACE(pose.name);
        if (pose.turn != 0) {
            ASSERT_NO_FATAL_FAILURE(TurnBy(pose.turn));
        }
        if (pose.pitch != 0) {
            ASSERT_NO_FATAL_FAILURE(PitchToTheEnd(pose.pitch < 0));
        }
        ASSERT_NO_FATAL_FAILURE(DryUpUntilDeath(game));
        // The hand moves the mouse about while the movie plays and after.
        MoveTheMouse(200, -150, 3);
        MoveTheMouse(-250, 120, 3);
        ASSERT_NO_FATAL_FAILURE(SeeTheWholeCauseOfDeath(kThirstImage));
        MoveTheMouse(150, 150, 3);
        ASSERT_NO_FATAL_FAILURE(SeeTheWholeCauseOfDeath(kThirstImage));

        GameSession::Key(kEscape);
        TCMenuMode* menu = GetMenuMode();
        ASSERT_NE(menu, nullptr) << "Escape opened no menu";
        ASSERT_TRUE(ClickMenu("jumpsave"));
        EXPECT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->TopPage())
            << "the dead player's menu offers a save that is never written";
        ASSERT_TRUE(ClickMenu("jumpload"));
        ASSERT_EQ(GetMenuMode()->CurrentPage(), GetMenuMode()->LoadPage());
        ASSERT_TRUE(ClickMenu(("loadgame" + std::to_string(kSlotAlive)).c_str()));
        ASSERT_EQ(GetMenuMode(), nullptr) << "the load left the menu open";
        ASSERT_TRUE(Shows("R4")) << GameSession::PageName();
    }
}

// The movie plays to its end, and its last frame does not stay over the pictures.
TEST_F(GameDeathScreenTest, ThePicturesOfTheCauseShowAfterTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(DryUpUntilDeath(game));
    ASSERT_GT(MoviesPlayingFrom("death.avi"), 0u) << "no death movie";
    SeeTheCauseOfDeath();
}

// The window loses the focus while the death movie plays (the engine closes every movie then)
// and gets it back: the death page goes on to its pictures all the same.
TEST_F(GameDeathScreenTest, ThePicturesShowAfterTheFocusWasLostDuringTheMovie)
{
    ASSERT_NO_FATAL_FAILURE(DryUpUntilDeath(game));
    ASSERT_GT(MoviesPlayingFrom("death.avi"), 0u) << "no death movie";
    plat::PostMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 0, 0);
    GameSession::Wait(kLook);
    plat::PostMessage(g_hMainWindow, plat::WM_ACTIVATEAPP, 1, 0);
    GameSession::Wait(kLook);
    EXPECT_EQ(MoviesPlayingFrom("death.avi"), 0u);
    SeeTheCauseOfDeath();
}

// At the house's dispenser, unlocked with the pass: one Take hands one dose and one use of the
// key takes one, which the player lives through. A second dose within two hours stops the
// heart, and the death page says so.
TEST_F(GameDeathScreenTest, ASecondDoseOfAdrenalineWithinTwoHoursStopsTheHeart)
{
    const WalkPacing pacing;
    ASSERT_TRUE(TakeUp(game, ObjectNamed("medipass"))) << "no medical pass in the hand";
    ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo")) << GameSession::PageName();
    ASSERT_TRUE(UseHeldObjectOn("yMediPass"));
    PassAtWalkingPace(kSettle);
    const auto takeADose = [&](const char* dose) {
        if (!Shows("fph12medbo")) {
            ASSERT_TRUE(ZoomInto(game, "PH12", "fph12medbo"));
        }
        ASSERT_TRUE(GameSession::Click("bDisAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_TRUE(GameSession::Click("bAdren"));
        PassAtWalkingPace(kSettle);
        ASSERT_EQ(g_GameObjects.HeldObject(), ObjectNamed(dose)) << "no dose in the hand";
        ZoomOut();
        ASSERT_TRUE(WaitForPage("PH12")) << GameSession::PageName();
        story::UseWhatIsHeld();
        const auto* state = g_GameObjects.StateOf(static_cast<uint32_t>(ObjectNamed(dose)));
        EXPECT_EQ(state->state, kObjectRemoved) << "the dose was not taken";
    };
    ASSERT_NO_FATAL_FAILURE(takeADose("adren1"));
    EXPECT_EQ(story::BodyValue(game, "m_dEnergyGainAdrenaline"), 100.0) << "not one dose";
    for (const char* dose : {"adren2", "adren3", "adren4", "adren5"}) {
        const auto* state = g_GameObjects.StateOf(static_cast<uint32_t>(ObjectNamed(dose)));
        EXPECT_NE(state->state, kObjectRemoved) << dose << " went with the first";
    }
    PassAtWalkingPace(10000);
    ASSERT_TRUE(Shows("PH12")) << "one dose killed: at '" << GameSession::PageName() << "'";

    ASSERT_NO_FATAL_FAILURE(takeADose("adren2"));
    for (uint32_t waited = 0; waited < 10000 && !Shows(kDeathPage); waited += kSettle)
        PassAtWalkingPace(kSettle);
    ASSERT_TRUE(Shows(kDeathPage)) << "at '" << GameSession::PageName() << "'";
    SeeTheWholeCauseOfDeath("stimlnts");
}
