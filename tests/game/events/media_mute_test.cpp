// The world's mute held by waits that nest (a skip of the clock, the engine's menu), and the
// place's looped sounds heard again when the last of them ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/events/key_events.h"
#include "game/simulation/local_fx.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint16_t kHum = 7;
constexpr char kHumWave[] = "sounds\\features\\hum.wav";

// A machine that switches its sound on at its first update, as one does that a skip runs.
class SwitchingOnFeature : public RecordingFeature {
public:
    SwitchingOnFeature() : RecordingFeature("switching") {}
    void Update(uint32_t) override
    {
        if (done) return;
        done = true;
        g_World.StartLocalFX(kHum);
    }
    bool done = false;
};

class MediaMuteTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine);
        site = new RecordingSite("R4");
        g_World.AddSite(site);
        g_Self.m_pSite = site;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "R4_l");
        hum = new CLocalWav(kHumWave, "R4_l", "R4", kHum, 2, 0, -600, "", 0);
        g_World.AddLocalFX(hum);
        g_Timeline.SetStartTime(kGameStartTime);
        CheatFlags |= kCheatMode;
    }
    void TearDown() override
    {
        g_Self.m_pSite = nullptr;
        GameTest::TearDown();
    }
    // The times the machine's sound was started since the calls were cleared.
    size_t Started() const
    {
        size_t n = 0;
        for (const std::string& wave : engine->Texts(kCfLoadWaveSound)) n += wave == kHumWave;
        return n;
    }

    CSite* site = nullptr;
    CLocalWav* hum = nullptr;
};

// A machine switched on while the world ran unheard is heard as soon as the wait is over, not
// at the player's next walk.
TEST_F(MediaMuteTest, AMachineSwitchedOnDuringAWaitIsHeardWhenTheWaitEnds)
{
    struct Wait {
        const char* name;
        std::function<void()> run;
    };
    const Wait waits[] = {
        {"the test mode's skip", [] { RunTypedCommand("SKIP01"); }},
        {"a nap", [] { g_Self.Nap(); }},
    };
    for (const Wait& wait : waits) {
        hum->Stop();
        g_World.AddFeature(new SwitchingOnFeature);
        engine->calls.clear();
        wait.run();
        EXPECT_EQ(hum->m_bOn, 1) << wait.name;
        EXPECT_EQ(hum->m_bPlaying, 1) << wait.name;
        EXPECT_EQ(Started(), 1u) << wait.name;
        EXPECT_EQ(g_bMediaMuted, 0u) << wait.name;
    }
}

// A skip inside the menu (the save brings the world up to date) ends its own hold only: the
// world stays unheard until the menu is gone, and is heard then.
TEST_F(MediaMuteTest, ASkipInsideTheMenuLeavesTheWorldMutedUntilTheMenuEnds)
{
    g_bGameRunning = 1;
    MuteForTheMenu();
    g_World.AddFeature(new SwitchingOnFeature);
    g_Timeline.SkipTime(600, 1);
    EXPECT_NE(g_bMediaMuted, 0u) << "the skip ended the menu's mute";
    EXPECT_EQ(Started(), 0u) << "heard over the menu";
    g_World.PlayLocalFX();
    EXPECT_EQ(Started(), 0u) << "heard over the menu";
    OnMenuCommand(kMenuResume, 0);
    EXPECT_EQ(g_bMediaMuted, 0u);
    EXPECT_EQ(Started(), 1u) << "the place's sound stayed silent after the menu";
}

// The place's sounds start again when the player resumes, however often the engine showed the
// menu over itself.
TEST_F(MediaMuteTest, ThePlacesSoundsStartAgainWhenTheMenuIsResumed)
{
    for (int opened = 1; opened <= 2; ++opened) {
        hum->Stop();
        for (int i = 0; i < opened; ++i) MuteForTheMenu();
        g_World.StartLocalFX(kHum);
        EXPECT_EQ(hum->m_bPlaying, 0) << opened;
        engine->calls.clear();
        OnMenuCommand(kMenuResume, 0);
        EXPECT_EQ(g_bMediaMuted, 0u) << opened;
        EXPECT_EQ(Started(), 1u) << "menu opened " << opened << " times";
        EXPECT_EQ(hum->m_bPlaying, 1) << opened;
    }
}

}  // namespace
