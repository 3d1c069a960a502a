// What the player sees at the game's moments, read from the presented frame, which holds the
// back buffer's palette indices through the palette in force: one table of (moment, what must
// be seen) for the intro and one for the game's end, the cursor at a site's centre and the
// words of the body's status panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/media/avi_movies.h"
#include "engine/window/main_wnd.h"
#include "platform/base/ascii.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/surface.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_screen_steps.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/ending_pages.h"
#include "tools/make_game/game_publication.h"
#include "tools/make_game/game_start.h"
#include "tools/make_game/panel_labels.h"
#include "tools/make_sample/sample_publication.h"

namespace {

constexpr uint32_t kKeySpace = 0x20;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr uint32_t kKeyTab = 0x09;
// The movies of the game publication: 320 x 120 at the window's top left (the first intro
// movie 70 to the right).
constexpr int32_t kMovieWidth = 320;
constexpr int32_t kMovieHeight = 120;
// A screen that says something lights more than this share of what it covers, in per cent.
constexpr uint32_t kSomeContent = 5;
// A movie's picture covers its rectangle nearly whole.
constexpr uint32_t kMoviePicture = 60;

// The share of a rectangle of the main window's visible area (relative to it) that shows other
// than black, in per cent.
uint32_t LitPercent(const plat::Rect& part)
{
    const plat::HeadlessHost* host = Host();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    if (host == nullptr) return 0;
    uint64_t lit = 0, all = 0;
    for (int32_t y = area.top + part.top; y < area.top + part.bottom && y < area.bottom; y += 2) {
        for (int32_t x = area.left + part.left; x < area.left + part.right && x < area.right;
             x += 2) {
            ++all;
            if ((host->PixelAt(x, y) & 0xFFFFFF) != 0) ++lit;
        }
    }
    return all == 0 ? 0 : static_cast<uint32_t>(lit * 100 / all);
}

plat::Rect WholeView()
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    return {0, 0, area.right - area.left, area.bottom - area.top};
}

// A movie playing where the screen shows it: one bound to another page (the house's video
// screen's noise at PH1) plays on unseen while the player is elsewhere.
bool MoviePlaying()
{
    for (uint32_t h = 0; h < kAviMovieSlots; ++h) {
        const TCAviMovie* movie = g_aAviMovies.Get(h);
        if (movie != nullptr && movie->IsLoaded() && movie->IsPlaying() && movie->IsShown())
            return true;
    }
    return false;
}

// Of the window's pixels outside a rectangle of the main window's visible area (relative to
// it), those that show other than black.
size_t LitOutside(const plat::Rect& part)
{
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return 0;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    size_t lit = 0;
    for (int32_t y = 0; y < kScreenHeight; ++y) {
        for (int32_t x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= area.left + part.left && x < area.left + part.right &&
                                y >= area.top + part.top && y < area.top + part.bottom;
            if (!inside && (host->PixelAt(x, y) & 0xFFFFFF) != 0) ++lit;
        }
    }
    return lit;
}

// A movie's picture shows half a second or so after it starts: the time passes until its
// rectangle lights or the movie ends.
void WaitForPicture(const plat::Rect& part)
{
    for (int step = 0; step < 40 && MoviePlaying() && LitPercent(part) <= kMoviePicture; ++step)
        GameSession::Wait(50);
}

void Press(uint32_t key)
{
    game_start::PressKey(key);
    GameSession::Wait(200);
}

struct Moment {
    const char* what;
    // The player's part: keys, clicks, time passing.
    std::function<void()> reach;
    const char* page;
    bool movie;  // a movie plays: its picture fills its rectangle
    plat::Rect seen;
};

void See(const Moment& m)
{
    SCOPED_TRACE(m.what);
    m.reach();
    EXPECT_TRUE(plat::EqualsNoCase(GameSession::PageName().c_str(), m.page))
        << GameSession::PageName();
    EXPECT_EQ(MoviePlaying(), m.movie);
    EXPECT_GT(LitPercent(m.seen), m.movie ? kMoviePicture : kSomeContent);
}

bool CursorAtCentre(uint32_t image)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    return CursorAt({(area.left + area.right) / 2, (area.top + area.bottom) / 2}, image);
}

// The view turned so that the hotspot's centre lies under the view's centre, the mouse there.
// The mouse goes there first: a pointer brought to the centre from elsewhere glides the view.
bool TurnToCentre(const std::string& hotspot)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    GameSession::MoveTo(centre);
    GameSession::Wait(100);
    plat::Point at{};
    if (!GameSession::BringIntoView(hotspot, &at)) return false;
    int32_t x = 0, y = 0;
    g_pMainWnd->GetScrollPosition(&x, &y);
    uint32_t width = 0, height = 0;
    if (!g_pMainWnd->GetPage().GetSize(&width, &height) || width == 0) return false;
    // A site's view wraps round.
    x = (x + at.x - centre.x + static_cast<int32_t>(width)) % static_cast<int32_t>(width);
    g_pMainWnd->SetScrollPosition(x, y + at.y - centre.y);
    g_pMainWnd->RecheckHoverAtCentre(true);
    plat::RunUntilIdle();
    GameSession::MoveTo(centre);
    GameSession::Wait(100);
    return true;
}

// The view turned to the hotspot: true when the engine finds it under the centre.
bool UnderCentre(const std::string& hotspot)
{
    return TurnToCentre(hotspot) &&
           g_pMainWnd->GetPage().HotHotspot() == GameSession::FindHotspot(hotspot);
}

// The status panel's time-of-day words as the back buffer holds them over the view: which
// pixels of the words' corner of the window are in the unlit words' colour, how bright they
// and the plain ground around them are (0-255), and how many pixels of any of the words lie in
// the window's last column, where a word too long for the window is cut.
struct TimeOfDayWords {
    uint32_t unlit = 0, lastColumn = 0;
    uint32_t wordBrightness = 0, groundBrightness = 0;
};

uint32_t Brightness(const plat::PaletteEntry& e)
{
    return (299u * e.r + 587u * e.g + 114u * e.b) / 1000u;
}

// Words differ from their ground by at least this much brightness.
constexpr uint32_t kLeastWordContrast = 40;

TimeOfDayWords ReadTimeOfDayWords()
{
    constexpr int32_t kLeft = 520, kRight = 640, kBottom = 82;  // the words and the clock
    TimeOfDayWords words;
    plat::Palette palette;
    if (!ReadDisplayPalette(palette)) return words;
    // The unlit and the lit words' colours as the window's palette shows them: the nearest
    // entries.
    const auto nearest = [&](int32_t r, int32_t g, int32_t b) {
        size_t found = 0;
        uint32_t best = UINT32_MAX;
        for (size_t i = 0; i < palette.size(); ++i) {
            const int32_t dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
            const uint32_t d = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
            if (d < best) best = d, found = i;
        }
        return found;
    };
    const size_t unlit = nearest(49, 49, 41), lit = nearest(156, 173, 140);
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Surface* back = GetBackBuffer();
    std::vector<uint32_t> counts(256);
    for (int32_t y = 0; y < kBottom; ++y)
        for (int32_t x = kLeft; x < kRight; ++x) {
            const uint8_t index = back->PixelAt(area.left + x, area.top + y);
            ++counts[index];
            if (index != unlit && index != lit) continue;
            if (index == unlit) ++words.unlit;
            if (x == kRight - 1) ++words.lastColumn;
        }
    counts[unlit] = counts[lit] = 0;
    size_t ground = 0;
    for (size_t i = 0; i < counts.size(); ++i)
        if (counts[i] > counts[ground]) ground = i;
    words.wordBrightness = Brightness(palette[unlit]);
    words.groundBrightness = Brightness(palette[ground]);
    return words;
}

}  // namespace

bool CursorAt(plat::Point at, uint32_t image)
{
    const plat::HeadlessHost* host = Host();
    plat::Palette palette;
    if (host == nullptr || !ReadDisplayPalette(palette)) return false;
    const pubwriter::Bmp8 picture = sample::SampleCursor(image);
    const int32_t left = at.x - sample::kCursorSide / 2;
    const int32_t top = at.y - sample::kCursorSide / 2;
    uint32_t drawn = 0, matching = 0;
    for (int32_t y = 0; y < sample::kCursorSide; ++y) {
        for (int32_t x = 0; x < sample::kCursorSide; ++x) {
            const uint8_t index = picture.pixels[static_cast<size_t>(y * sample::kCursorSide + x)];
            if (index == sample::kKeyCyan) continue;
            ++drawn;
            const plat::PaletteEntry& e = palette[index];
            const uint32_t rgb = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
            if ((host->PixelAt(left + x, top + y) & 0xFFFFFF) == rgb) ++matching;
        }
    }
    return drawn > 0 && matching * 10 >= drawn * 9;
}

void WatchTheIntro(GameSession&)
{
    const plat::Rect firstMovie{70, 0, 70 + kMovieWidth, kMovieHeight};
    const plat::Rect secondMovie{0, 0, kMovieWidth, kMovieHeight};
    const Moment moments[] = {
        {"the first opening movie plays",
         [firstMovie] {
             GameSession::Wait(600);
             WaitForPicture(firstMovie);
         },
         "eIntro", true, firstMovie},
        // The first movie runs to its end; the second, at the left edge, shows alone: nothing
        // of the first's last frame stays to its right.
        {"the second opening movie plays on a cleared screen",
         [] {
             const plat::Rect onlySecond{0, 0, 70, kMovieHeight};
             for (int step = 0; step < 80 && LitPercent(onlySecond) <= kMoviePicture; ++step)
                 GameSession::Wait(50);
             const plat::Rect rightOfIt{kMovieWidth, 0, 70 + kMovieWidth, kMovieHeight};
             EXPECT_EQ(LitPercent(rightOfIt), 0u) << "the first movie's last frame shows";
         },
         "eIntro", true, secondMovie},
        // A key skips each movie (the fourth goes with the third); then the title screen waits
        // for a key, which shows the information screen.
        {"the title screen waits",
         [] {
             for (int movie = 0; movie < 2; ++movie) Press(kKeySpace);
             GameSession::Wait(1500);
         },
         "eIntro", false, WholeView()},
        {"the information screen shows after a key",
         [] {
             Press(kKeySpace);
             GameSession::Wait(1500);
         },
         "eIntro", false, WholeView()},
    };
    for (const Moment& m : moments) See(m);
}

void SeeTheCursorOverAPathAndAMachine(GameSession& game)
{
    // The view turned to each path in turn until the engine finds one under its centre (the
    // view's scroll is limited, and hotspots may overlap).
    bool path = false;
    for (const std::string& hotspot : GameSession::HotspotNames()) {
        if (hotspot.rfind("L_", 0) != 0 || !UnderCentre(hotspot)) continue;
        path = true;
        EXPECT_TRUE(CursorAtCentre(CursorImageOfKind(17)) || CursorAtCentre(CursorImageOfKind(18)))
            << "no footprint over " << hotspot;
        break;
    }
    EXPECT_TRUE(path) << "no path of " << GameSession::PageName() << " under the centre";
    // A machine at the sites the machines list names, until one comes under the centre.
    std::ifstream in(GamePublication() + "/" + gamepub::kMachinesFile);
    game.OpenTestMode();
    bool machine = false;
    for (std::string featureClass, site, feature;
         !machine && in >> featureClass >> site >> feature;) {
        if (feature == site) continue;
        if (!Reach(game, site)) continue;
        if (!UnderCentre(feature)) continue;
        machine = true;
        EXPECT_TRUE(CursorAtCentre(CursorImageOfKind(23))) << "no hand over " << feature;
    }
    EXPECT_TRUE(machine) << "no machine under a view's centre";
}

void SeeTheHandOnAViewsMachineButtonsAndFootprintsOutOfACar(GameSession& game)
{
    game.OpenTestMode();
    // The bubble machine's buttons stand on its site's view: the view turned to each.
    ASSERT_TRUE(Reach(game, "W3")) << GameSession::PageName();
    for (const char* button : {"bStart", "bOxygen"}) {
        ASSERT_TRUE(UnderCentre(button)) << button << " not under the view's centre";
        EXPECT_TRUE(CursorAtCentre(CursorImageOfKind(gamepub::kCursorMachineButton)))
            << "no pointing hand over " << button;
    }
    // Into the lift's car from its call panel: the pointer freed and brought over its way out.
    ASSERT_TRUE(Reach(game, "R3")) << GameSession::PageName();
    ASSERT_TRUE(HitSteadily("frlift") && GameSession::Click("frlift"));
    GameSession::Wait(500);
    ASSERT_TRUE(GameSession::Click("b_Call"));
    GameSession::Wait(2000);
    ASSERT_TRUE(Shows("BRLIFT_i")) << GameSession::PageName();
    ASSERT_TRUE(Enabled("L_LIFTR3")) << "the car's way out is closed";
    KeyState(plat::VK_CONTROL, true);
    plat::Point at{};
    ASSERT_TRUE(GameSession::BringIntoView("L_LIFTR3", &at));
    GameSession::MoveTo(at);
    GameSession::Wait(100);
    EXPECT_TRUE(CursorAt(at, CursorImageOfKind(gamepub::kCursorShortPath)) ||
                CursorAt(at, CursorImageOfKind(gamepub::kCursorLongPath)))
        << "no footprints over the car's way out";
    KeyState(plat::VK_CONTROL, false);
}

namespace {

// A number's place on a panel, right-aligned to x at y (view coordinates): the box it lies in.
plat::Rect NumberBox(int32_t right, int32_t top)
{
    constexpr int32_t kWidest = 64, kLine = 18;
    return {right - kWidest, top, right + 4, top + kLine};
}

// The box's pixels as presented, and how many of them are in the ink's colour.
std::vector<uint32_t> PixelsIn(const plat::Rect& box)
{
    std::vector<uint32_t> pixels;
    const plat::HeadlessHost* host = Host();
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = box.top; host != nullptr && y < box.bottom; ++y)
        for (int32_t x = box.left; x < box.right; ++x)
            pixels.push_back(host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF);
    return pixels;
}

uint32_t InkIn(const plat::Rect& box, uint32_t ink)
{
    const std::vector<uint32_t> pixels = PixelsIn(box);
    return static_cast<uint32_t>(std::count(pixels.begin(), pixels.end(), ink));
}

}  // namespace

void ReadThePanelsNumbersAsTheyChange(GameSession& game)
{
    game.OpenTestMode();
    // The heater's day switching-on temperature raised twice: it reads as the same value does on
    // the page opened afresh.
    ASSERT_TRUE(Reach(game, "BR")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("frfheater"));
    GameSession::Wait(500);
    ASSERT_TRUE(Shows("frfheater")) << GameSession::PageName();
    const plat::Rect dayOn = NumberBox(265, 147);
    for (int click = 0; click < 2; ++click) {
        ASSERT_TRUE(ClickHotspot("bDayOnUp"));
        GameSession::Wait(500);
    }
    const std::vector<uint32_t> changed = PixelsIn(dayOn);
    ZoomOut();
    GameSession::Wait(500);
    ASSERT_TRUE(ClickHotspot("frfheater"));
    GameSession::Wait(1500);
    EXPECT_EQ(PixelsIn(dayOn), changed) << "the heater's number is written over its old values";

    // A probe's panel as its readings change: when the air temperature's number changes, ink of
    // the old value goes; written over it, ink would only ever be added.
    ASSERT_TRUE(Reach(game, "R1")) << GameSession::PageName();
    ASSERT_TRUE(ClickHotspot("fr1probe"));
    GameSession::Wait(300);
    ASSERT_TRUE(ClickHotspot("b_open"));
    GameSession::Wait(1500);
    ASSERT_TRUE(Shows("ufr1probeo")) << GameSession::PageName();
    const plat::Rect airTemperature = NumberBox(379, 139);
    constexpr uint32_t kWhite = 0xFFFFFF;
    // The panel is drawn at the world's next refresh.
    for (int wait = 0; wait < 30 && InkIn(airTemperature, kWhite) == 0; ++wait)
        GameSession::Wait(1000);
    std::vector<uint32_t> before = PixelsIn(airTemperature);
    EXPECT_GT(std::count(before.begin(), before.end(), kWhite), 10) << "no air temperature";
    int changes = 0;
    bool inkWent = false;
    for (int sample = 0; sample < 30 && !inkWent; ++sample) {
        GameSession::Wait(10000);
        const std::vector<uint32_t> now = PixelsIn(airTemperature);
        if (now == before) continue;
        ++changes;
        for (size_t i = 0; i < now.size(); ++i)
            inkWent = inkWent || (before[i] == kWhite && now[i] != kWhite);
        before = now;
    }
    ASSERT_GT(changes, 0) << "the reading never changed";
    EXPECT_TRUE(inkWent) << "the probe's number is written over its old values";
}

void ReadTheSiphonsReadingsAsTheyChange(GameSession& game)
{
    game.OpenTestMode();
    // Siphoning in, what the reservoir holds climbs: ink of the old value goes as the new one
    // is written; written over it, ink would only ever be added.
    ASSERT_TRUE(Reach(game, "fbo4oxygen")) << GameSession::PageName();
    GameSession::Wait(500);
    ASSERT_TRUE(ClickHotspot("bSiphIn"));
    GameSession::Wait(1500);
    const plat::Rect reservoir = NumberBox(187 + 40, 110);
    std::vector<uint32_t> before = PixelsIn(reservoir);
    int changes = 0;
    bool inkWent = false;
    for (int sample = 0; sample < 30 && !inkWent; ++sample) {
        GameSession::Wait(10000);
        const std::vector<uint32_t> now = PixelsIn(reservoir);
        if (now == before) continue;
        ++changes;
        // The box's corner lies clear of the number: the ground's colour.
        const uint32_t ground = now.front();
        for (size_t i = 0; i < now.size(); ++i)
            inkWent = inkWent || (before[i] != ground && now[i] == ground);
        before = now;
    }
    ASSERT_GT(changes, 0) << "the reservoir's reading never changed";
    EXPECT_TRUE(inkWent) << "the siphon's number is written over its old values";
}

void TypeAWordOnThePodsClearedScreen(GameSession& game)
{
    ASSERT_NO_FATAL_FAILURE(IntoThePodAtTheRainforest(game));
    // A word refused: the screen says so. The next stop asks for its word on that screen: what
    // it said before goes, and the typed letter stands alone at the screen's left.
    ASSERT_TRUE(ClickHotspot("b_bs"));
    GameSession::Wait(1000);
    GameSession::Type("GOMBRA\r");
    GameSession::Wait(1000);
    const plat::Rect screen{207, 276, 407, 300};
    ASSERT_GT(LitPercent(screen), 0u) << "the screen says nothing of the refused word";
    ASSERT_TRUE(ClickHotspot("b_bo"));
    GameSession::Wait(1000);
    GameSession::Type("I");
    GameSession::Wait(1000);
    const plat::Rect pastTheLetter{207 + 24, 276, 407, 300};
    EXPECT_EQ(LitPercent(pastTheLetter), 0u) << "the typed word lands on the screen's last words";
    GameSession::Key(kKeyEscape);
}

void PlayToTheEndingPages(GameSession& game, bool fromTheCave)
{
    if (!fromTheCave) game.OpenTestMode();
    // The final movie's picture in the middle of the view, on black.
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const int32_t left = (area.right - area.left - kMovieWidth) / 2;
    const int32_t top = (area.bottom - area.top - kMovieHeight) / 2;
    const plat::Rect endMovie{left, top, left + kMovieWidth, top + kMovieHeight};
    auto next = [](const char* hotspot) {
        return [hotspot] {
            EXPECT_TRUE(GameSession::Click(hotspot)) << hotspot;
            GameSession::Wait(500);
        };
    };
    const Moment moments[] = {
        {"the walk out",
         [fromTheCave] {
             if (fromTheCave)
                 EXPECT_TRUE(HitSteadily("eGameEnd_1") && GameSession::Click("eGameEnd_1"))
                     << "no way out of the cave";
             else
                 GameSession::Command("HAPPYENDING");
         },
         "eGameEnd_0", false, WholeView()},
        {"the first ending page", [] { GameSession::Wait(6000); }, "eGameEnd_1", false,
         WholeView()},
        {"the second ending page", next("eGameEnd_2"), "eGameEnd_2", false, WholeView()},
        {"the third ending page", next("eGameEnd_3"), "eGameEnd_3", false, WholeView()},
        {"the fourth ending page", next("eGameEnd_4"), "eGameEnd_4", false, WholeView()},
        {"the final movie plays",
         [endMovie] {
             EXPECT_TRUE(GameSession::Click("eMovie"));
             WaitForPicture(endMovie);
             // Nothing of the ending page round it: the window is black to its corners.
             EXPECT_EQ(LitOutside(endMovie), 0u) << "the final movie plays over its page";
         },
         "eGameEnd_4", true, endMovie},
        // Long enough to be watched.
        {"the final movie still plays", [] { GameSession::Wait(6000); }, "eGameEnd_4", true,
         endMovie},
        {"the last page after the movie",
         [] {
             for (int i = 0;
                  i < 30 && !plat::EqualsNoCase(GameSession::PageName().c_str(), "eGameEnd_5"); ++i)
                 GameSession::Wait(500);
             GameSession::Wait(1000);
         },
         "eGameEnd_5", false, WholeView()},
    };
    for (const Moment& m : moments) {
        See(m);
        // Each ending page reads as the game's ending, the walk out the cave's "Way out" leads
        // into as much as the pages after it: its heading where every page writes its title, and
        // no code there; its lines above the horizon.
        const gamepub::EndingWords* words = m.movie ? nullptr : gamepub::EndingWordsOf(m.page);
        if (!words) continue;
        EXPECT_GE(TitleReads(words->heading), kWordsRead) << m.what << ": " << words->heading;
        EXPECT_LT(TitleReads(std::string(words->heading) + " (" + m.page + ")"), kWordsRead)
            << m.what << ": its code at its foot";
        const sample::Canvas lines = gamepub::EndingLinesPicture(*words, sample::DefaultFontFile());
        EXPECT_GT(ShareOfPictureOnPage(
                      lines, {gamepub::kEndingLinesPlace.left, gamepub::kEndingLinesPlace.top}),
                  0.9)
            << m.what << ": " << words->lines.front();
    }
    // The keys work again: Escape opens the menu, which shows, and closes it again.
    Press(kKeyEscape);
    EXPECT_GT(LitPercent(WholeView()), kSomeContent) << "the menu";
    Press(kKeyEscape);
    SeeNoSaveAfterTheEnding(game);
}

void SeeTheStatusPanelsWords(GameSession&)
{
    // The status key held down as a player holds it: the body's panel shows over the view.
    const auto key = [](uint32_t message) {
        const bool up = message == plat::WM_KEYUP;
        plat::PostMessage(g_hMainWindow, message, kKeyTab, plat::MakeKeyData(1, 0, false, up, up));
        plat::RunUntilIdle();
    };
    key(plat::WM_KEYDOWN);
    const plat::HeadlessHost* host = Host();
    plat::Palette palette;
    ASSERT_TRUE(host != nullptr && ReadDisplayPalette(palette));
    const plat::PaletteEntry& e = palette[gamepub::PanelLabelIndex()];
    const uint32_t rgb = uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (const gamepub::PanelLabel& label : gamepub::PanelLabels(gamepub::kBodyPanelImage)) {
        uint32_t lit = 0;
        for (int32_t y = label.box.top; y < label.box.bottom; ++y) {
            for (int32_t x = label.box.left; x < label.box.right; ++x)
                lit += (host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF) == rgb;
        }
        EXPECT_GT(lit, 10u) << "no word at the label \"" << label.text << "\"";
    }
    // The hours since a drink and a meal are written right-aligned to x 443 and 558 once there
    // was one: no unit of the panel's trails them there, which a new game would show alone.
    for (const int32_t numberEnd : {443, 558}) {
        uint32_t trailing = 0;
        for (int32_t y = 341; y < 357; ++y) {
            for (int32_t x = numberEnd + 1; x < numberEnd + 60; ++x)
                trailing += (host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF) == rgb;
        }
        EXPECT_EQ(trailing, 0u) << "a label trails the hours written up to x " << numberEnd;
    }
    // The temperature's dot lies on its scale, which shows above and below it.
    const gamepub::TemperatureScale& scale = gamepub::kTemperatureScale;
    int32_t dot = -1;
    uint32_t above = 0, below = 0;
    for (int32_t y = scale.top; y <= scale.bottom; ++y) {
        const uint32_t pixel = host->PixelAt(area.left + scale.x, area.top + y) & 0xFFFFFF;
        if (pixel == 0xFFFFFF && dot < 0) dot = y;
        if (pixel == rgb) ++(dot < 0 ? above : below);
    }
    EXPECT_GE(dot, 0) << "no temperature dot on its scale";
    EXPECT_GT(above, 10u) << "no temperature scale above the dot";
    EXPECT_GT(below, 10u) << "no temperature scale below the dot";
    // The time of day: the unlit words stand out from their ground, and none is cut at the
    // window's right edge.
    const TimeOfDayWords words = ReadTimeOfDayWords();
    EXPECT_GT(words.unlit, 40u) << "no unlit time-of-day words";
    const uint32_t contrast = words.wordBrightness > words.groundBrightness
                                  ? words.wordBrightness - words.groundBrightness
                                  : words.groundBrightness - words.wordBrightness;
    EXPECT_GE(contrast, kLeastWordContrast);
    EXPECT_EQ(words.lastColumn, 0u) << "a time-of-day word runs past the window's edge";
    key(plat::WM_KEYUP);
}

namespace {

// The walk from the first site that the screen is watched on, and the walk's readout: its three
// lines end at x 211 (a forest walk), the terrain lines start at x 49, y 134.
constexpr char kWalkFrom[] = "R4";
constexpr char kWalkLink[] = "L_R4R10";
constexpr int32_t kReadoutRight = 211, kReadoutWidth = 64;
constexpr int32_t kReadoutTops[] = {241, 266, 291};
constexpr int32_t kTerrainLeft = 49, kTerrainTop = 134, kTerrainWidth = 100;
constexpr int32_t kLineHeight = 18;
// A tired walker's arrival waits (1 - energy / 100) seconds of real time: the player stays up
// an hour at a time (the test mode's time skip standing for the wait) until the energy is
// under this, within a day and a half.
constexpr double kTiredEnergy = 45.0;
constexpr int kMostHoursAwake = 36;
constexpr uint32_t kLeastArrivalWait = 550;

uint32_t Rgb(const plat::PaletteEntry& e)
{
    return uint32_t{e.r} << 16 | uint32_t{e.g} << 8 | e.b;
}

// How a rectangle of the view shows the readout's colour: how many of its pixels have it, and
// the brightness of the commonest other colour there, the ground it is written on.
struct Writing {
    uint32_t pixels = 0;
    uint32_t inkBrightness = 0, groundBrightness = 0;
};

Writing WritingIn(const plat::Rect& part)
{
    Writing w;
    plat::Palette palette;
    const plat::HeadlessHost* host = Host();
    if (host == nullptr || !ReadDisplayPalette(palette)) return w;
    // The library asks for (186, 184, 134): the palette's nearest entry draws it.
    size_t ink = 0;
    uint32_t best = UINT32_MAX;
    for (size_t i = 0; i < palette.size(); ++i) {
        const int32_t dr = palette[i].r - 186, dg = palette[i].g - 184, db = palette[i].b - 134;
        const uint32_t d = static_cast<uint32_t>(dr * dr + dg * dg + db * db);
        if (d < best) best = d, ink = i;
    }
    std::map<uint32_t, uint32_t> others;
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    for (int32_t y = part.top; y < part.bottom; ++y) {
        for (int32_t x = part.left; x < part.right; ++x) {
            const uint32_t rgb = host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF;
            if (rgb == Rgb(palette[ink]))
                ++w.pixels;
            else
                ++others[rgb];
        }
    }
    uint32_t ground = 0, most = 0;
    for (const auto& [rgb, count] : others)
        if (count > most) most = count, ground = rgb;
    w.inkBrightness = Brightness(palette[ink]);
    w.groundBrightness = Brightness(plat::PaletteEntry{static_cast<uint8_t>(ground >> 16),
                                                       static_cast<uint8_t>(ground >> 8),
                                                       static_cast<uint8_t>(ground), 0});
    return w;
}

void ExpectLegible(const Writing& w, const char* what)
{
    EXPECT_GT(w.pixels, 8u) << "no " << what << " on the screen";
    const uint32_t contrast = w.inkBrightness > w.groundBrightness
                                  ? w.inkBrightness - w.groundBrightness
                                  : w.groundBrightness - w.inkBrightness;
    EXPECT_GE(contrast, kLeastWordContrast) << what << " does not stand out from its ground";
}

}  // namespace

void SeeTheWalksPageWhileItArrives(GameSession& game)
{
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, kWalkFrom)) << GameSession::PageName();
    double energy = 100.0;
    for (int hour = 0; hour < kMostHoursAwake && energy >= kTiredEnergy; ++hour) {
        GameSession::Command("SKIP01");
        GameSession::Command("DUMPSELF");
        energy = DumpedNumber(game.Log(), "m_dEnergy");
    }
    ASSERT_LT(energy, kTiredEnergy) << "not tired after " << kMostHoursAwake << " hours awake";
    // The arrival's wait is a pause of the host's: what the screen shows is read at each
    // moment the host is given, and the manual clock moves on by it.
    struct Seen {
        std::string page;
        Writing lines[3], terrain;
    };
    std::vector<Seen> seen;
    uint32_t waited = 0;
    plat::SetWaitHook([&](uint32_t ms) {
        Seen now{GameSession::PageName(), {}, {}};
        for (size_t i = 0; i < std::size(kReadoutTops); ++i)
            now.lines[i] = WritingIn({kReadoutRight - kReadoutWidth, kReadoutTops[i], kReadoutRight,
                                      kReadoutTops[i] + kLineHeight});
        now.terrain = WritingIn(
            {kTerrainLeft, kTerrainTop, kTerrainLeft + kTerrainWidth, kTerrainTop + kLineHeight});
        seen.push_back(now);
        waited += ms;
        plat::AdvanceManualTick(ms);
    });
    const bool clicked = ClickHotspot(kWalkLink);
    GameSession::Wait(1000);
    plat::SetWaitHook(nullptr);
    ASSERT_TRUE(clicked);
    EXPECT_TRUE(Shows("R10")) << "the walk did not arrive: " << GameSession::PageName();
    EXPECT_GE(waited, kLeastArrivalWait) << "the arrival did not wait with the screen shown";
    ASSERT_FALSE(seen.empty());
    for (const Seen& s : seen) {
        EXPECT_EQ(s.page, kWalkLink);
        ExpectLegible(s.lines[0], "distance");
        ExpectLegible(s.lines[1], "walking time");
        ExpectLegible(s.lines[2], "energy cost");
        ExpectLegible(s.terrain, "terrain line");
    }
}

void TurnRoundWhereTheViewOpens(GameSession&)
{
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    const plat::Point centre{(area.left + area.right) / 2, (area.top + area.bottom) / 2};
    // A move of the mouse turns the view by its distance and glides on about as far again.
    const int32_t handMove = (area.right - area.left) / 8;
    int32_t x = 0, openingY = 0;
    g_pMainWnd->GetScrollPosition(&x, &openingY);
    int32_t turned = 0;
    bool footprints = false;
    for (int step = 0; step < 64 && turned < gamepub::kPanoramaWidth; ++step) {
        GameSession::MoveTo({centre.x + handMove, centre.y});
        GameSession::Wait(300);
        int32_t nowX = 0, nowY = 0;
        g_pMainWnd->GetScrollPosition(&nowX, &nowY);
        turned += (nowX - x + gamepub::kPanoramaWidth) % gamepub::kPanoramaWidth;
        x = nowX;
        EXPECT_EQ(nowY, openingY) << "the pitch changed";
        footprints = footprints || CursorAtCentre(CursorImageOfKind(gamepub::kCursorLongPath)) ||
                     CursorAtCentre(CursorImageOfKind(gamepub::kCursorShortPath));
    }
    EXPECT_GE(turned, gamepub::kPanoramaWidth) << "the view did not turn round";
    EXPECT_TRUE(footprints) << "no footprints turning round " << GameSession::PageName();
}

namespace {

// The top text bar: the band above the view, its message line in its lower rows.
constexpr int32_t kTopBarHeight = 56;
constexpr int32_t kMessageLineTop = 36;
constexpr int32_t kTopBarWordsTop = 18;
constexpr uint32_t kKeyF1 = 0x70;
constexpr uint32_t kKeyF6 = 0x75;

}  // namespace

// The pixels of the presented screen's message line that show other than black.
uint32_t MessageLinePixels()
{
    const plat::HeadlessHost* host = Host();
    if (host == nullptr) return 0;
    uint32_t lit = 0;
    for (int32_t y = kMessageLineTop; y < kTopBarHeight; ++y)
        for (int32_t x = 0; x < 640; ++x) lit += (host->PixelAt(x, y) & 0xFFFFFF) != 0;
    return lit;
}

std::unique_ptr<plat::Surface> WordsInTheSystemFont(int32_t width, int32_t height,
                                                    const std::string& text, plat::Rect place,
                                                    uint32_t format)
{
    constexpr int32_t kSystemFontHeight = 18;
    std::unique_ptr<plat::Surface> words = plat::Surface::Create(width, height);
    if (!words) return words;
    plat::LogFont request;
    request.height = kSystemFontHeight;
    request.weight = 400;
    request.charSet = 1;
    request.quality = 2;
    std::snprintf(request.faceName, sizeof request.faceName, "%s", "systemfont");
    const plat::GdiObject font = plat::CreateFontIndirect(request);
    const plat::DcHandle dc = plat::CreateSurfaceDC(words.get());
    plat::SelectObject(dc, font);
    plat::SetTextColor(dc, plat::PaletteIndex(1));
    plat::SetBkMode(dc, plat::kTransparent);
    if (format == 0)
        plat::TextOut(dc, place.left, place.top, text);
    else
        plat::DrawText(dc, text, &place, format);
    plat::DeleteDC(dc);
    plat::DeleteObject(font);
    return words;
}

namespace {

// The words drawn as the game draws its top bar (its system font, on one line, centred across
// the band or from its left) on a black band of their own: where they light, the screen's band
// must light, and nowhere else; no words: nothing lit there.
bool BandReads(const plat::Rect& band, const std::string& text, bool centred)
{
    const plat::HeadlessHost* host = Host();
    const std::unique_ptr<plat::Surface> words =
        centred ? WordsInTheSystemFont(640, kTopBarHeight, text, band,
                                       plat::kDtCenter | plat::kDtSingleLine | plat::kDtNoPrefix)
                : WordsInTheSystemFont(640, kTopBarHeight, text, {band.left, band.top, 0, 0}, 0);
    if (host == nullptr || !words) return false;
    uint32_t inked = 0, differing = 0;
    for (int32_t y = band.top; y < band.bottom; ++y) {
        for (int32_t x = band.left; x < band.right; ++x) {
            const bool ink = words->PixelAt(x, y) != 0;
            inked += ink;
            differing += ink != ((host->PixelAt(x, y) & 0xFFFFFF) != 0);
        }
    }
    return differing == 0 && (inked > 0 || text.empty());
}

}  // namespace

bool MessageLineReads(const std::string& text)
{
    return BandReads({0, kMessageLineTop, 640, kTopBarHeight}, text, true);
}

void WaitForAQuietMessageLine()
{
    constexpr uint32_t kMessageGoneMost = 10000;
    for (uint32_t waited = 0; waited < kMessageGoneMost && MessageLinePixels() != 0;
         waited += kSettle)
        GameSession::Wait(kSettle);
}

bool TopBarWordReads(int32_t left, int32_t right, const std::string& text)
{
    return BandReads({left, kTopBarWordsTop, right, kMessageLineTop}, text, false);
}

void SeeTheTopBarSpeak(GameSession&)
{
    // The band is the screen above the view, not part of it.
    EXPECT_EQ(g_pMainWnd->GetVisibleArea().top, kTopBarHeight);
    struct Speech {
        const char* what;
        std::function<void()> provoke;
    };
    const Speech speeches[] = {
        {"help switched on, at the first site", [] { GameSession::Key(kKeyF1); }},
        // The band stays open when the view shows another page.
        {"help switched off, after a walk to the next site",
         [] {
             std::string arrival;
             EXPECT_TRUE(WalkOnToTheNextSite(&arrival));
             GameSession::Key(kKeyF1);
         }},
        // The menu fills the screen while it shows; left again, the band is back.
        {"help switched on, after a game saved from the menu",
         [] {
             SaveWithF5(1);
             GameSession::Key(kKeyF1);
         }},
        {"help switched off, after a new game begun from the menu",
         [] {
             GameSession::Key(plat::VK_ESCAPE);
             EXPECT_TRUE(ClickMenu("newgame"));
             GameSession::Key(kKeyF1);
         }},
        {"help switched on, after the saved game loaded from the menu",
         [] {
             GameSession::Key(kKeyF6);
             EXPECT_TRUE(ClickMenu("loadgame1"));
             GameSession::Key(kKeyF1);
         }},
    };
    for (const Speech& s : speeches) {
        SCOPED_TRACE(s.what);
        // Whatever was said before has gone after its three seconds.
        GameSession::Wait(3500);
        EXPECT_EQ(MessageLinePixels(), 0u);
        s.provoke();
        GameSession::Wait(200);
        EXPECT_GT(MessageLinePixels(), kSomeWords);
    }
    GameSession::Wait(3500);
    EXPECT_EQ(MessageLinePixels(), 0u) << "the message did not go after its time";
}
