// The body's steps of a whole game: a night's sleep from the status panel's sleep button, and
// death by thirst as game time passes. The game's clock is read from the body's dump, which
// the hidden test mode writes into the engine log.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/base/engine_ui.h"
#include "engine/effects/sim_status_window.h"
#include "engine/link/control_program.h"
#include "engine/pages/page_records.h"
#include "engine/window/main_wnd.h"
#include "platform/gfx/headless_host.h"
#include "platform/ui/messages.h"
#include "platform/ui/queue.h"
#include "tests/e2e/game_steps.h"
#include "tools/make_game/game_start.h"

namespace {

constexpr uint32_t kKeyTab = 0x09;
constexpr uint32_t kKeyEscape = 0x1B;
constexpr long kSecondsPerHour = 3600;
constexpr long kSecondsPerDay = 86400;
// The rainforest's hut: a roof over the player, so that no rain wakes the sleep.
constexpr char kShelter[] = "RHUT";
// The hour the player lies down at: deep in the night, so that the sleep ends in the morning.
constexpr long kBedtimeHour = 1;
// The first site, in the open.
constexpr char kOpenSite[] = "R4";
// The idle work a click gets, as the session gives every input.
constexpr int kClickIdleCalls = game_start::kGameIdleSteps;
// The page the player sleeps on.
constexpr char kSleepPage[] = "zLandOfNod";
// The death page and the picture of death by thirst on it.
constexpr char kDeathPage[] = "eDeath";
constexpr char kThirstImage[] = "dehydrtn";
// Hours of game time per skip while the body dries out, and the most skips it may take.
constexpr int kThirstSkipHours = 6;
constexpr int kMostThirstSkips = 16;
// A key held down or let go, as the status panel's key is held while it shows.
void KeyMessage(uint32_t message, uint32_t key)
{
    const bool up = message == plat::WM_KEYUP;
    plat::PostMessage(g_hMainWindow, message, key, plat::MakeKeyData(1, 0, false, up, up));
    plat::RunUntilIdle();
}


long HourOf(long gameTime)
{
    return gameTime % kSecondsPerDay / kSecondsPerHour;
}

// The game's night: from 21:00 to 03:00.
bool AtNight(long gameTime)
{
    return HourOf(gameTime) >= 21 || HourOf(gameTime) < 3;
}

// The screen point of a hotspot's centre on the status window.
bool StatusHotspot(const std::string& name, plat::Point* screen)
{
    TCSimStatusWindow* window = GetSimStatusWindow();
    TCPage* page = window != nullptr ? window->GetPage() : nullptr;
    if (page == nullptr || g_pMainWnd == nullptr) return false;
    const int32_t index = page->FindHotspot(name);
    if (index < 0) return false;
    const HotspotRecord& h = page->Hotspots()[static_cast<size_t>(index)];
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    *screen = {area.left + (h.left + h.right) / 2, area.top + (h.top + h.bottom) / 2};
    return true;
}

// Whether the main page shows the image ornament of that name.
bool ImageShown(const std::string& name)
{
    if (g_pMainWnd == nullptr) return false;
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        if (name == std::string(o.szName, strnlen(o.szName, sizeof o.szName)))
            return (o.flags & kOrnamentInvisible) == 0;
    }
    return false;
}

// The names of the main page's image ornaments that show, for a failure's message.
std::string ShownImages()
{
    std::string names;
    if (g_pMainWnd == nullptr) return names;
    for (const OrnamentRecord& o : g_pMainWnd->GetPage().Ornaments()) {
        if ((o.flags & kOrnamentInvisible) != 0) continue;
        names += ' ';
        names.append(o.szName, strnlen(o.szName, sizeof o.szName));
    }
    return names;
}

// The player goes to the site, and the hidden test mode restores the body there; false when
// the site does not show.
bool TakeThereFit(GameSession& game, const char* site)
{
    if (!Reach(game, site)) return false;
    game.OpenTestMode();
    GameSession::Command("TZING");
    return Shows(site);
}

}  // namespace

std::string Dumped(const std::string& log, const std::string& member)
{
    const std::string key = "\n" + member + " \t\t";
    const size_t at = log.rfind(key);
    if (at == std::string::npos) return {};
    const size_t begin = at + key.size();
    return log.substr(begin, log.find('\n', begin) - begin);
}

long DumpedTime(const std::string& log, const std::string& member)
{
    return std::strtol(Dumped(log, member).c_str(), nullptr, 10);
}

double DumpedNumber(const std::string& log, const std::string& member)
{
    return std::strtod(Dumped(log, member).c_str(), nullptr);
}

bool SleepFromTheStatusPanel()
{
    const std::string here = GameSession::PageName();
    KeyMessage(plat::WM_KEYDOWN, kKeyTab);
    EXPECT_TRUE(IsSimStatusWindowShown());
    plat::Point sleep{};
    EXPECT_TRUE(StatusHotspot("sleep", &sleep));
    // The sleep page while the night passes (and a dream plays, when one comes), then the page
    // slept on again. Without a dream the night may pass within the click's own idle work, so
    // that work is watched a call at a time.
    GameSession::MoveTo(sleep);
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                      plat::MakePointParam(sleep.x, sleep.y));
    plat::PostMessage(g_hMainWindow, plat::WM_LBUTTONUP, 0, plat::MakePointParam(sleep.x, sleep.y));
    bool slept = false;
    for (int i = 0; i < kClickIdleCalls; ++i) {
        if (plat::PumpOnce() == plat::PumpResult::NothingToDo) break;
        slept = slept || Shows(kSleepPage);
    }
    KeyMessage(plat::WM_KEYUP, kKeyTab);
    slept = slept || Shows(kSleepPage);
    for (int i = 0; i < 100 && !(slept && Shows(here)); ++i) {
        GameSession::Wait(100);
        slept = slept || Shows(kSleepPage);
    }
    return slept;
}

void SleepANight(GameSession& game)
{
    // A night in the hut: the clock run on to the small hours, the body kept fit on the way and
    // tired enough to sleep at its end.
    ASSERT_TRUE(TakeThereFit(game, kShelter)) << GameSession::PageName();
    GameSession::Command("DUMPSELF");
    const long arrived = DumpedTime(game.Log(), "m_dwTimeLastUpdate");
    char skip[8];
    std::snprintf(skip, sizeof skip, "SKIP%02ld", (kBedtimeHour + 24 - HourOf(arrived)) % 24);
    GameSession::Command(skip);
    GameSession::Command("TZING");
    GameSession::Command("ENERGY40");
    GameSession::Command("DUMPSELF");
    const long bedtime = DumpedTime(game.Log(), "m_dwTimeLastUpdate");
    EXPECT_TRUE(AtNight(bedtime)) << "to bed at " << bedtime;

    // The status panel held open with its key and its sleep button clicked.
    const bool slept = SleepFromTheStatusPanel();
    EXPECT_TRUE(slept);
    EXPECT_TRUE(Shows(kShelter)) << GameSession::PageName();

    // Awake: the typed dump answers again (a sleeper's keys only stop the dream), with the
    // night's times and the energy it gave.
    GameSession::Command("DUMPSELF");
    const std::string log = game.Log();
    const long fellAsleep = DumpedTime(log, "m_dwLastFellAsleep");
    const long wokeUp = DumpedTime(log, "m_dwLastWokeUp");
    EXPECT_EQ(Dumped(log, "m_szLocation"), kShelter);
    EXPECT_GE(fellAsleep, bedtime);
    EXPECT_TRUE(AtNight(fellAsleep)) << "fell asleep at " << fellAsleep;
    EXPECT_GE(wokeUp - fellAsleep, 3 * kSecondsPerHour);
    EXPECT_GE(HourOf(wokeUp), 5) << "woke at " << wokeUp;
    EXPECT_LT(HourOf(wokeUp), 12) << "woke at " << wokeUp;
    EXPECT_GT(DumpedNumber(log, "m_dEnergy"), 40.0);
}

namespace {

// The status panel's last walk: its minutes since the walk ended, right-aligned to x 168 at
// y 278, read from the screen while the status key is held.
constexpr plat::Rect kWalkMinutes{100, 276, 170, 296};
constexpr uint32_t kKeyF6 = 0x75;

std::vector<uint32_t> WalkMinutesOnThePanel()
{
    KeyMessage(plat::WM_KEYDOWN, kKeyTab);
    std::vector<uint32_t> pixels;
    const auto* host = dynamic_cast<const plat::HeadlessHost*>(plat::CurrentPresenter());
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    EXPECT_TRUE(IsSimStatusWindowShown());
    for (int32_t y = kWalkMinutes.top; host != nullptr && y < kWalkMinutes.bottom; ++y)
        for (int32_t x = kWalkMinutes.left; x < kWalkMinutes.right; ++x)
            pixels.push_back(host->PixelAt(area.left + x, area.top + y) & 0xFFFFFF);
    KeyMessage(plat::WM_KEYUP, kKeyTab);
    return pixels;
}

}  // namespace

void RestAnHour()
{
    KeyMessage(plat::WM_KEYDOWN, kKeyTab);
    plat::Point rest{};
    EXPECT_TRUE(StatusHotspot("rest", &rest)) << "no rest on the status panel";
    GameSession::ClickAt(rest);
    KeyMessage(plat::WM_KEYUP, kKeyTab);
    GameSession::Wait(500);
}

void ReadTheLastWalkAfterALoad(GameSession& game)
{
    // A walk, an hour's rest, the panel read and the game saved.
    game.OpenTestMode();
    std::string arrival;
    ASSERT_TRUE(WalkOnToTheNextSite(&arrival));
    GameSession::Command("SKIP01");
    const std::vector<uint32_t> saved = WalkMinutesOnThePanel();
    EXPECT_GT(std::count_if(saved.begin(), saved.end(), [](uint32_t rgb) { return rgb != 0; }),
              10)
        << "no minutes since the walk";
    ASSERT_NO_FATAL_FAILURE(SaveWithF5(1));

    // Another walk, then the saved game loaded back from the menu: its walk's minutes again.
    std::string further;
    ASSERT_TRUE(WalkOnToTheNextSite(&further));
    GameSession::Key(kKeyF6);
    ASSERT_TRUE(ClickMenu("loadgame1"));
    ASSERT_FALSE(IsMenuModeOn());
    ASSERT_TRUE(Shows(arrival)) << GameSession::PageName();
    EXPECT_EQ(WalkMinutesOnThePanel(), saved) << "the loaded game counts from another walk";
}

void DieOfThirst(GameSession& game)
{
    // Out in the open, where thirst and not a hut's heat kills a body first: fit, then the days
    // pass with nothing drunk.
    ASSERT_TRUE(TakeThereFit(game, kOpenSite)) << GameSession::PageName();
    char skip[8];
    std::snprintf(skip, sizeof skip, "SKIP%02d", kThirstSkipHours);
    for (int i = 0; i < kMostThirstSkips && !Shows(kDeathPage); ++i) GameSession::Command(skip);
    ASSERT_TRUE(Shows(kDeathPage)) << GameSession::PageName();
    // The death movie to its end, then the date and the cause: thirst.
    for (int i = 0; i < 40 && !ImageShown(kThirstImage); ++i) GameSession::Wait(100);
    EXPECT_TRUE(ImageShown(kThirstImage)) << "shown:" << ShownImages();

    // The menu opens from the death page, so that a new game can start; closed again here.
    GameSession::Key(kKeyEscape);
    EXPECT_TRUE(IsMenuModeOn());
    GameSession::Key(kKeyEscape);
    EXPECT_FALSE(IsMenuModeOn());
    EXPECT_TRUE(Shows(kDeathPage)) << GameSession::PageName();
}
