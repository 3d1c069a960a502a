// The special pages walked on the manual clock: the intro's movies with their end reports, the
// title and the start of a game; the death page by its cause; the game-end pages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/surface.h"
#include "tests/support/game_fixture.h"
#include "tests/support/shown_text.h"

namespace {

using Codes = std::vector<uint32_t>;
constexpr uint32_t kEsc = 0x1B;
constexpr uint32_t kSpace = 0x20;
constexpr uint32_t kF6 = 0x75;
// Noon on Saturday 29 December 2007 of the game's calendar.
constexpr int64_t kLastSaturdayOf2007Noon = 1198886400 + 12 * 3600;

class SpecialPageTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        HandOutHandles(*engine, 3);
    }
    // The images shown (or hidden, "-name") with code 11, in order.
    std::vector<std::string> Images() const
    {
        std::vector<std::string> images;
        for (const auto& c : engine->calls) {
            if (c.code != kCfSetImageVisibility) continue;
            images.push_back((c.block.flag1 ? "" : "-") + std::string(c.block.image));
        }
        return images;
    }
    // The handles of the calls with this code, in order.
    std::vector<uint32_t> Handles(uint32_t code) const
    {
        std::vector<uint32_t> handles;
        for (const auto& c : engine->calls) {
            if (c.code == code) handles.push_back(+c.block.handle);
        }
        return handles;
    }
};

class IntroTest : public SpecialPageTest {
protected:
    void SetUp() override
    {
        SpecialPageTest::SetUp();
        intro = new CIntroPage("EIntro");
        g_World.AddPage(intro);
        // The engine shows the intro: it becomes the page the idle event drives.
        OnPageLoaded("EIntro", -1);
        intro->OnEnterPage();  // movies 3, 4, 5 and 6
    }
    CIntroPage* intro = nullptr;
};

TEST_F(IntroTest, EnteringHoldsTheLocksAndOpensTheFourMovies)
{
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 16u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 3u);
    EXPECT_EQ(engine->Codes(),
              (Codes{kCfShowPageCursor, kCfShowGameObjects, kCfDoHotspotAction, kCfOpenAVIMovie,
                     kCfOpenAVIMovie, kCfOpenAVIMovie, kCfOpenAVIMovie}));
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie)[1], "movies\\intro\\quorvane.avi");
    EXPECT_EQ(+engine->calls[3].block.x, 70);
    EXPECT_EQ(intro->m_wState, 20u);
}

TEST_F(IntroTest, TheIntroWalksItsMoviesByTheirOwnEndReportsOnly)
{
    plat::AdvanceManualTick(499);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 20u);
    plat::AdvanceManualTick(1);
    // Driven by the idle event while no game runs.
    EXPECT_EQ(OnIdleTick(0), 0u);
    EXPECT_EQ(intro->m_wState, 30u);
    EXPECT_EQ(Handles(kCfPlayAVIMovie), (std::vector<uint32_t>{3}));

    intro->OnMediaEnded(4, 1);  // not the movie playing
    intro->OnMediaEnded(3, 2);  // not a movie
    EXPECT_EQ(intro->m_wState, 30u);
    intro->OnMediaEnded(3, 1);
    EXPECT_EQ(intro->m_wState, 35u);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 40u);
    intro->OnMediaEnded(4, 1);
    EXPECT_EQ(intro->m_wState, 42u);
    plat::AdvanceManualTick(2999);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 42u);
    plat::AdvanceManualTick(1);
    intro->Update();
    intro->Update();
    EXPECT_EQ(intro->m_wState, 50u);

    // A key skips the third movie; its late end report skips nothing more.
    EXPECT_EQ(intro->OnKey(kSpace), 1u);
    EXPECT_EQ(Handles(kCfStopAVIMovie), (std::vector<uint32_t>{5}));
    EXPECT_EQ(intro->m_wState, 60u);
    intro->OnMediaEnded(5, 1);
    EXPECT_EQ(intro->m_wState, 60u);
    EXPECT_EQ(Handles(kCfPlayAVIMovie), (std::vector<uint32_t>{3, 4, 5}));

    // The title, with its music, until a key; then the information screen.
    engine->calls.clear();
    intro->Update();
    EXPECT_EQ(intro->m_wState, 70u);
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound), std::vector<std::string>{"sounds\\misc\\title.wav"});
    EXPECT_EQ(g_hTitleMusic, 7u);
    // Each screen shows alone, drawn at once over the cleared view.
    EXPECT_EQ(Images(), (std::vector<std::string>{"-info", "-controls", "title"}));
    EXPECT_EQ(engine->Codes().back(), kCfRedrawMainWindow);
    plat::AdvanceManualTick(60000);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 70u) << "the title moved on without a key";
    intro->OnKey(kSpace);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 90u);
    EXPECT_EQ(Images(), (std::vector<std::string>{"-info", "-controls", "title", "-title",
                                                  "-controls", "info"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 2u);

    // Any key starts the game at R4.
    intro->OnKey(kSpace);
    engine->calls.clear();
    g_World.AddLocalFX(new RecordingLocalFX("rain", 101));
    intro->Update();
    EXPECT_EQ(intro->m_wState, 130u);
    EXPECT_EQ(g_bGameRunning, 1u);
    EXPECT_EQ(g_dwFadeInPending, 2u);
    EXPECT_EQ(g_bDaylightRefreshPending, 1u);
    EXPECT_EQ(g_bMainPageRepaintPending, 1u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0u);
    EXPECT_EQ(g_bMediaMuted, 0u);
    EXPECT_EQ(JournalOf("rain"), std::vector<std::string>{"rain StartById(101)"});
    EXPECT_EQ(Images(), std::vector<std::string>{"infoload"});
    ASSERT_EQ(engine->Count(kCfGotoPage), 1u);
    ASSERT_EQ(engine->calls.back().code, kCfGotoPage);
    const ControlFunctionBlock& jump = engine->calls.back().block;
    EXPECT_EQ(std::string(jump.page), "R4");
    EXPECT_EQ(+jump.x, 1290);
    EXPECT_EQ(+jump.y, 308);
}

TEST_F(IntroTest, EscapeDuringTheFirstMovieGoesToTheTitleWithTheMenuOpen)
{
    plat::AdvanceManualTick(500);
    intro->Update();
    ASSERT_EQ(intro->m_wState, 30u);
    engine->calls.clear();
    EXPECT_EQ(intro->OnKey(kEsc), 1u);
    EXPECT_EQ(Handles(kCfStopAVIMovie), (std::vector<uint32_t>{3}));
    EXPECT_EQ(intro->m_wState, 110u);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 90u);
    EXPECT_EQ(Images(), (std::vector<std::string>{"-title", "-controls", "info"}));
    EXPECT_EQ(engine->Count(kCfRedrawMainWindow), 1u);
    EXPECT_EQ(engine->Codes().back(), kCfEnterMenuMode);
    // From the title screen Escape opens the menu again.
    intro->OnKey(kEsc);
    intro->Update();
    intro->Update();
    EXPECT_EQ(engine->Count(kCfEnterMenuMode), 2u);
    EXPECT_EQ(intro->m_wState, 90u);
}

// F6 on the title opens the menu's load page at once, the information screen behind it.
TEST_F(IntroTest, F6OnTheTitleOpensTheLoadPageOverTheInformationScreen)
{
    intro->m_wState = 60;
    intro->Update();
    ASSERT_EQ(intro->m_wState, 70u);
    engine->calls.clear();
    intro->OnKey(kF6);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 90u);
    EXPECT_EQ(Images(), (std::vector<std::string>{"-title", "-controls", "info"}));
    ASSERT_EQ(engine->Count(kCfEnterMenuMode), 1u);
    EXPECT_EQ(engine->calls.back().code, kCfEnterMenuMode);
    EXPECT_EQ(engine->calls.back().text, "loadgame");
    // Left again, the menu shows the information screen, which waits for its key.
    intro->Update();
    intro->Update();
    EXPECT_EQ(intro->m_wState, 90u);
}

TEST_F(IntroTest, TheTitleScreensButtonsSwitchBetweenInformationAndControls)
{
    EXPECT_EQ(intro->OnHotspot("controls"), 1u);
    EXPECT_EQ(intro->m_wState, 93u);
    intro->Update();
    EXPECT_EQ(intro->m_wState, 97u);
    intro->OnHotspot("intro");
    EXPECT_EQ(intro->m_wState, 80u);
    intro->OnHotspot("startgame");
    EXPECT_EQ(intro->m_wState, 120u);
}

class DeathTest : public SpecialPageTest {
protected:
    void SetUp() override
    {
        SpecialPageTest::SetUp();
        death = new CDeathPage("EDeath");
        g_World.AddPage(death);
        // The ending is judged by the biomes' health as the death page finds it.
        g_RainforestBiome.m_dwFlags |= kBiomeScored;
        cel = new CBiomeCel("R1", &g_RainforestBiome, nullptr, 0);
        g_RainforestBiome.AddCel(cel);
        g_World.AddBiomeCel(cel);
        cel->m_dPlantHealth = 0.9;
        g_GameProgress.m_dAverageBiomeHealth = 0.0;
    }
    CDeathPage* death = nullptr;
    CBiomeCel* cel = nullptr;
};

TEST_F(DeathTest, DeathByTheChasePlaysItsMovieThroughTheCreaturesSoundThenShowsTheCause)
{
    g_Self.m_wDeathCause = 20;
    g_Timeline.m_tDate = kLastSaturdayOf2007Noon;
    g_Self.m_hBreathingSound = 11;
    g_EngineFX.m_wPaletteLockOwner = 5;
    g_Self.m_nTextWindow = 2;
    death->Display();
    // The text window and its top bar are cleared before and after the main window.
    EXPECT_EQ(ClearsOfWindow(*engine, 2),
              (Codes{kCfClearWindow, kCfGetEngineWindowDC, kCfClearWindow, kCfGetEngineWindowDC}));
    EXPECT_EQ(ClearsOfWindow(*engine, -1), (Codes{kCfClearWindow}));
    EXPECT_EQ(g_Self.m_hBreathingSound, 0xFFFFFFFFu);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              std::vector<std::string>{"movies\\death\\subtech.avi"});
    EXPECT_EQ(Handles(kCfReleaseWaveSound), (std::vector<uint32_t>{11}));
    EXPECT_EQ(Handles(kCfSetAVIMovieSynth), (std::vector<uint32_t>{3}));
    EXPECT_EQ(engine->Codes().back(), kCfPlayAVIMovie);
    EXPECT_EQ(g_EngineFX.m_hAvi, 3u);
    EXPECT_EQ(death->Update(), 1u);
    EXPECT_EQ(death->m_wState, 1u);

    death->OnMediaEnded(4, 1);
    EXPECT_EQ(death->m_wState, 1u);
    death->OnMediaEnded(3, 1);
    engine->calls.clear();
    // The engine's window as the page is drawn again and shown: a redraw paints the page's
    // pictures afresh over anything written before it, a repaint presents what is there.
    constexpr uint8_t kPageColour = 7;
    const std::unique_ptr<plat::Surface> window = plat::Surface::Create(640, 480);
    ASSERT_TRUE(window);
    window->ColorFill(nullptr, kPageColour);
    const plat::DcHandle dc = plat::CreateSurfaceDC(window.get());
    std::unique_ptr<plat::Surface> shown;
    engine->respond = [&](uint32_t code, ControlFunctionBlock* block) {
        if (code == kCfRedrawMainWindow) window->ColorFill(nullptr, kPageColour);
        if (code == kCfGetEngineWindowDC) block->handle = dc;
        if (code == kCfRepaintMainPage) {
            shown = plat::Surface::Create(640, 480);
            shown->Blt(nullptr, *window, nullptr);
        }
    };
    EXPECT_EQ(death->Update(), 1u);
    plat::DeleteDC(dc);
    // The cause's picture, and the game's own day written over the date's picture, as the
    // console writes the date.
    EXPECT_EQ(Images(), (std::vector<std::string>{"image", "20april", "subtech"}));
    ASSERT_TRUE(shown) << "the page was never shown";
    EXPECT_TRUE(vivtest::ShowsText(*shown, kDeathDatePlace, "Sat 29 Dec 2007",
                                   plat::PaletteRgb(255, 255, 0), kPageColour));
    EXPECT_EQ(death->m_wState, 3u);

    // Escape opens the menu; the page waits again.
    EXPECT_EQ(death->OnKey(kSpace), 1u);
    EXPECT_EQ(death->m_wState, 3u);
    death->OnKey(kEsc);
    EXPECT_EQ(death->m_wState, 4u);
    ASSERT_EQ(engine->Codes().back(), kCfEnterMenuMode);
    const uint32_t savingDisabled = engine->calls.back().block.flag1;
    EXPECT_EQ(savingDisabled, 1u) << "a dead player's menu offers a save";
    death->Update();
    EXPECT_EQ(death->m_wState, 3u);
}

TEST_F(DeathTest, ACauseWithoutAPictureShowsNoneAndABadEndingSaysSo)
{
    g_Self.m_wDeathCause = 16;
    cel->m_dPlantHealth = 0.799;
    engine->answerFor = [](uint32_t code, const ControlFunctionBlock*) {
        return code == kCfOpenAVIMovie ? 2u : 0u;
    };
    death->Display();
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), std::vector<std::string>{"movies\\death\\death.avi"});
    EXPECT_EQ(death->m_wState, 2u);  // no movie: straight to the pictures
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 0u);
    engine->calls.clear();
    death->Update();
    EXPECT_EQ(Images(), (std::vector<std::string>{"image", "20april", "badend"}));
}

TEST_F(SpecialPageTest, GameEndKeysAreSwallowedUntilTheSixthDisplay)
{
    auto* end = new CGameEndPage("EGameEnd");
    g_World.AddPage(end);
    g_GameProgress.m_dwMilestones = 0x3;
    EXPECT_EQ(g_World.FindPage("eGameEnd_3"), end);
    for (int display = 1; display <= 5; ++display) {
        end->Display();
        EXPECT_EQ(end->OnKey(kSpace), 1u) << display;
    }
    EXPECT_EQ(g_GameProgress.m_bGameEnd, 1u);
    // The score is taken once, when the game ends: two milestones count 4.
    EXPECT_EQ(g_GameProgress.m_dScore, 4.0);
    g_GameProgress.m_dwMilestones = 0x7;
    end->Display();
    EXPECT_EQ(g_GameProgress.m_dScore, 4.0);
    EXPECT_EQ(end->m_dwState, 5u);
    EXPECT_EQ(end->OnKey(kSpace), 0u);
}

TEST_F(SpecialPageTest, TheGameEndWalksOutThenLeadsThroughItsPages)
{
    auto* end = new CGameEndPage("EGameEnd");
    g_World.AddPage(end);
    g_Self.m_nTextWindow = 2;
    end->Display();
    EXPECT_EQ(ClearsOfWindow(*engine, 2), (Codes{kCfClearWindow, kCfGetEngineWindowDC}));
    end->StartAllFX();
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\gameend\\walking.wav"});
    const uint32_t walking = g_hEndMusic;
    plat::AdvanceManualTick(5000);
    engine->calls.clear();
    end->Update();
    EXPECT_EQ(Handles(kCfReleaseWaveSound), (std::vector<uint32_t>{walking}));
    EXPECT_EQ(engine->Texts(kCfLoadWaveSound),
              std::vector<std::string>{"sounds\\gameend\\muzak.wav"});
    EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    end->Update();
    ASSERT_EQ(engine->Count(kCfGotoPage), 1u);
    for (const auto& c : engine->calls) {
        if (c.code == kCfGotoPage) {
            EXPECT_EQ(std::string(c.block.page), "eGameEnd_1");
        }
    }

    // The final movie silences the music and, ended, leads to the last page.
    end->Display();
    engine->calls.clear();
    EXPECT_EQ(end->OnHotspot("eMovie"), 1u);
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie), std::vector<std::string>{"movies\\end\\end.avi"});
    end->OnMediaEnded(g_hEndMovie, 1);
    EXPECT_EQ(g_bEndMovieDone, 1u);
    EXPECT_EQ(g_bEndJumpPending, 1u);
    EXPECT_EQ(std::string(g_szNextEndPage), "eGameEnd_5");
}

}  // namespace
