// What the README tells a player of the smoke, the mask and the tunnel seal, played at the
// screen: the mask taken at RHUT and put on with Space keeps the dead biome's smoke at T6 out
// through hours of rest, where without it the status panel lists "breathing difficulty"; T3
// stays clean through hours of rest with its seal shut. Each hour is rested as the README says,
// Tab then Rest, and the panel closes after it though the key is still held.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/effects/sim_status_window.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/tc_page.h"
#include "engine/window/main_wnd.h"
#include "tests/e2e/game_readme_reads.h"
#include "tests/e2e/game_steps.h"
#include "tests/e2e/game_steps_fixture.h"

namespace {

using namespace readme;
using GameReadmeRouteTest = GameStepsTest;

constexpr uint32_t kKeySpace = 0x20;
constexpr long kHour = 3600;
// Where the status panel lists its symptoms, a line each, and how many lines it has room for.
constexpr plat::Point kFirstSymptom{407, 133};
constexpr int32_t kSymptomLine = 16;
constexpr int32_t kSymptomLines = 4;
constexpr const char* kSmoke = "breathing difficulty";

// The status panel held open with its key: some line of its symptoms reads the words.
bool SymptomListed(const std::string& words)
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    bool read = false;
    for (int32_t line = 0; line < kSymptomLines && !read; ++line)
        read = PanelWordsRead(words, {kFirstSymptom.x, kFirstSymptom.y + line * kSymptomLine});
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
    return read;
}

// The body's clock and health as the hidden test mode dumps them.
long BodyTime(GameSession& game)
{
    GameSession::Command("DUMPSELF");
    return DumpedTime(game.Log(), "m_dwTimeLastUpdate");
}

double Health(GameSession& game)
{
    GameSession::Command("DUMPSELF");
    return DumpedNumber(game.Log(), "m_dHealth");
}

// Tab held and the status panel's Rest clicked where it shows: an hour passes, and the panel
// closes while the key is still held, so that the next hour needs Tab pressed again.
void RestAnHourAtThePanel()
{
    KeyState(kKeyTab, true);
    GameSession::Wait(kLook);
    ASSERT_TRUE(IsSimStatusWindowShown())
        << "Tab shows no status panel at " << GameSession::PageName();
    TCSimStatusWindow* window = GetSimStatusWindow();
    TCPage* panel = window != nullptr ? window->GetPage() : nullptr;
    ASSERT_NE(panel, nullptr);
    const int32_t rest = panel->FindHotspot("rest");
    ASSERT_GE(rest, 0) << "no Rest on the status panel";
    const HotspotRecord& h = panel->Hotspots()[static_cast<size_t>(rest)];
    const plat::Rect area = g_pMainWnd->GetVisibleArea();
    GameSession::ClickAt({area.left + (h.left + h.right) / 2, area.top + (h.top + h.bottom) / 2});
    GameSession::Wait(kLook);
    EXPECT_FALSE(IsSimStatusWindowShown()) << "the panel stays open after an hour's rest";
    KeyState(kKeyTab, false);
    GameSession::Wait(kLook);
}

// The mask taken where it lies, at RHUT, and, when `wear`, put on with Space; then to T6, where
// the dead biome's smoke comes through the hatch, and two hours' rest there. The test mode's
// word that reads the health is typed last: its D and S would take the worn mask off.
void TwoHoursInT6sSmoke(GameSession& game, bool wear, bool* smokeListed, double* health)
{
    constexpr int kHours = 2;
    const WalkPacing pacing;
    game.OpenTestMode();
    const int32_t mask = ObjectNamed("oxy_mask");
    ASSERT_GE(mask, 0);
    const auto state = [mask] { return g_GameObjects.StateOf(static_cast<uint32_t>(mask))->state; };
    EXPECT_EQ(ZoneOf(g_GameObjects.StateOf(static_cast<uint32_t>(mask))->dropZone).page, "RHUT");
    if (wear) {
        ASSERT_TRUE(TakeUp(game, mask)) << GameSession::PageName();
        WaitForAQuietMessageLine();
        GameSession::MoveTo(kPointerLow);
        GameSession::Key(kKeySpace);
        GameSession::Wait(kLook);
        ASSERT_EQ(state(), kObjectWorn) << "Space did not put the held mask on";
    }
    ASSERT_TRUE(Reach(game, "T6")) << GameSession::PageName();
    if (wear) {
        ASSERT_EQ(state(), kObjectWorn) << "the mask came off on the way";
    }
    for (int hour = 0; hour < kHours; ++hour) {
        ASSERT_NO_FATAL_FAILURE(RestAnHourAtThePanel());
        ASSERT_TRUE(Shows("T6")) << GameSession::PageName();
    }
    *smokeListed = SymptomListed(kSmoke);
    *health = Health(game);
}

TEST_F(GameReadmeRouteTest, TheWornMaskKeepsTheSmokeOut)
{
    struct Row {
        bool wear;
        bool smokeListed;
        bool healthAbove80;
    };
    for (const Row row : {Row{true, false, true}, Row{false, true, false}}) {
        SCOPED_TRACE(row.wear ? "the mask worn" : "no mask");
        if (!row.wear) {
            // A new game for the player without the mask.
            std::string error;
            game.End();
            ASSERT_TRUE(game.Start(7, &error)) << error;
            ASSERT_TRUE(GameSession::SkipIntro(&error)) << error;
        }
        bool smokeListed = false;
        double health = 0;
        ASSERT_NO_FATAL_FAILURE(TwoHoursInT6sSmoke(game, row.wear, &smokeListed, &health));
        EXPECT_EQ(smokeListed, row.smokeListed) << "'" << kSmoke << "' on the status panel";
        EXPECT_EQ(health > 80.0, row.healthAbove80) << "health " << health;
    }
}

// At T3 with the seal shut, hour after hour of rest, each an hour by the body's clock: the
// status panel never lists the smoke.
TEST_F(GameReadmeRouteTest, T3StaysCleanWithTheSealShut)
{
    constexpr int kHours = 12;
    // The clock runs on while the keys are pressed and let go.
    constexpr long kMinutes = 300;
    const WalkPacing pacing;
    game.OpenTestMode();
    ASSERT_TRUE(Reach(game, "T3")) << GameSession::PageName();
    ASSERT_FALSE(Enabled("L_T3T5")) << "the seal is open on arrival";
    for (int hour = 1; hour <= kHours; ++hour) {
        SCOPED_TRACE(hour);
        const long before = BodyTime(game);
        ASSERT_NO_FATAL_FAILURE(RestAnHourAtThePanel());
        EXPECT_NEAR(BodyTime(game) - before, kHour, kMinutes) << "the rest did not take an hour";
        ASSERT_FALSE(SymptomListed(kSmoke)) << "smoke at T3 with the seal shut";
    }
    EXPECT_FALSE(Enabled("L_T3T5")) << "the seal opened";
}

}  // namespace
