// The page, popup, console, activation, save, load and cross-fade events.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/simulation/biome.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/story/special_pages.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "platform/files/paths.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Journal = std::vector<std::string>;

class HandlerTest : public GameTest {};

TEST_F(HandlerTest, EnteringAPageOnceTheGameRunsReleasesTheTitleMusicOnce)
{
    // Any value but 0xFFFFFFFF stands for a loaded sound. Releasing it puts 0xFFFFFFFF back, which
    // is why entering R4_r after R4_l releases nothing more.
    g_hTitleMusic = 4;
    OnEnterPage("R4_l", nullptr);
    EXPECT_EQ(engine->Count(kCfReleaseWaveSound), 0u);  // the intro still plays it
    g_bGameRunning = 1;
    OnEnterPage("R4_l", nullptr);
    OnEnterPage("R4_r", nullptr);
    ASSERT_EQ(engine->Count(kCfReleaseWaveSound), 1u);
    for (const auto& call : engine->calls) {
        if (call.code != kCfReleaseWaveSound) continue;
        uint32_t released = call.block.handle;  // the block is packed: copy it out
        EXPECT_EQ(released, 4u);
    }
    EXPECT_EQ(g_hTitleMusic, 0xFFFFFFFFu);
}

// Before the first game the engine may show any page of its publication; the game has no
// place there, and only the intro page runs its own sequence.
TEST_F(HandlerTest, BeforeAGameRunsOnlyTheIntroPageHearsThePageEvents)
{
    // The site and the page share the name R1, and a local effect is present too, so an event
    // wrongly let through would find something to act on and leave a trace in the journal or the
    // engine's calls.
    g_World.AddSite(new RecordingSite("R1"));
    g_World.AddPage(new RecordingPage("R1"));
    auto* intro = new CIntroPage("eIntro");
    g_World.AddPage(intro);
    g_World.AddLocalFX(new RecordingLocalFX("lfx", 1));
    const std::string location = g_Self.m_szLocation;
    CSite* const site = g_Self.m_pSite;
    g_Self.m_pPage = nullptr;
    // The three names cover a page unknown to the world, one that it does know, and another
    // unknown one; all five page events must pass them by.
    for (const char* page : {"HOME", "R1", "GARDEN"}) {
        OnPageLoaded(page, -1);
        OnPageReady(page, -1);
        OnEnterPage(page, nullptr);
        OnPageJump(page);
        OnLeavePage(nullptr);
    }
    EXPECT_TRUE(engine->calls.empty()) << engine->calls.front().text;
    EXPECT_TRUE(g_journal.empty()) << g_journal.front();
    EXPECT_EQ(g_Self.m_pSite, site);
    EXPECT_EQ(g_Self.m_pPage, nullptr);
    EXPECT_EQ(g_Self.m_szLocation, location);

    OnPageLoaded("eIntro", -1);
    EXPECT_EQ(g_Self.m_pPage, intro);
    // Loading the intro takes both the palette lock and the sound lock, before the page is ready
    // or entered.
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 16u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 3u);
    OnPageReady("eIntro", -1);
    OnEnterPage("eIntro", nullptr);
    EXPECT_EQ(intro->m_wState, 20u);  // the opening movies are opened
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("site"), std::string::npos) << line;
    OnLeavePage(nullptr);
    EXPECT_EQ(g_Self.m_pPage, nullptr);

    // While the engine loads the first game, its pages are the game's.
    g_GameProgress.m_bLoading = 1;
    // m_bLoading alone is enough to let the event through: g_bGameRunning is still 0 here, yet the
    // site is found and set.
    OnPageLoaded("R1", -1);
    g_GameProgress.m_bLoading = 0;
    EXPECT_EQ(g_Self.m_pSite, g_World.FindSite("R1"));
}

TEST_F(HandlerTest, TheTopBarPopupIsTheTextWindowWhateverItsCase)
{
    OnPopupOpened("status", 3);
    EXPECT_EQ(g_Self.m_nTextWindow, kTextWindowUnknown);
    OnPopupOpened(nullptr, 3);
    EXPECT_EQ(g_Self.m_nTextWindow, kTextWindowUnknown);
    OnPopupOpened("TopBar", 2);
    EXPECT_EQ(g_Self.m_nTextWindow, 2);
    // As a page, the top bar is recognised in any case and asks nothing of the engine, unlike a
    // page of the game.
    OnPageLoaded("topbar", 2);
    OnPageLoaded("TOPBAR", 2);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(HandlerTest, ConsoleQueries)
{
    g_World.AddFeature(new RecordingFeature("fr1probe"));
    // 460800 is 5 days of 86400 seconds plus 28800, which is 08:00. The time is set directly, so
    // the clock text and the date have to be brought up to date by hand before they are queried.
    g_Timeline.m_dwTime = 460800;
    g_Timeline.FormatClock();
    g_Timeline.UpdateDate();
    char buffer[kConsoleQueryBufferSize];

    struct Row {
        uint32_t code;
        const char* name;  // for code 5
        uint32_t result;
        const char* text;  // what the buffer begins with; null: left alone
    };
    // Feature names match without regard to case, and "fr1probe_b" still finds fr1probe. The codes
    // without a constant answer 0 and must leave the buffer untouched.
    const Row rows[] = {
        {4, nullptr, 0, nullptr},
        {kConsoleQueryFeatureExists, "FR1PROBE", 1, nullptr},
        {kConsoleQueryFeatureExists, "fr1probe_b", 1, nullptr},
        {kConsoleQueryFeatureExists, "fr2probe", 0, nullptr},
        {kConsoleQueryClock, nullptr, 1, "08:00"},
        {8, nullptr, 0, nullptr},
        {9, nullptr, 0, nullptr},
        {10, nullptr, 0, nullptr},
        {kConsoleQueryDate, nullptr, 1, "Tue 1 Jan 2008"},
        {12, nullptr, 0, nullptr},
    };
    for (const Row& row : rows) {
        std::memset(buffer, '#', sizeof buffer);
        // The buffer has two parts: the answer's text at its start, and the name asked about from
        // kConsoleQueryTextSize on. The '#' fill makes any write to the first part visible.
        if (row.name) std::strcpy(buffer + kConsoleQueryTextSize, row.name);
        EXPECT_EQ(OnConsoleQuery(row.code, buffer), row.result) << row.code;
        if (row.text) {
            EXPECT_STREQ(buffer, row.text);
        } else {
            EXPECT_EQ(buffer[0], '#') << row.code;
        }
    }

    std::memset(buffer, 0, sizeof buffer);
    EXPECT_EQ(OnConsoleQuery(kConsoleQueryGameTime, buffer), 1u);
    // The time is stored as a number, low byte first: 0x00070800 is 460800. The fifth byte keeps
    // the zero it was filled with.
    EXPECT_EQ(std::vector<uint8_t>(buffer, buffer + 5),
              (std::vector<uint8_t>{0x00, 0x08, 0x07, 0x00, 0x00}));

    // A name that fills its field without an end is no feature's, and nothing is read past it.
    std::memset(buffer, 'f', sizeof buffer);
    EXPECT_EQ(OnConsoleQuery(kConsoleQueryFeatureExists, buffer), 0u);
    EXPECT_EQ(OnConsoleQuery(kConsoleQueryDate, nullptr), 0u);
}

TEST_F(HandlerTest, ClosingTheConsoleWorksTheDaylightOutAgain)
{
    RecordingSite site("R4");
    g_Self.m_pSite = &site;
    // 30000 seconds after midnight is 08:20, so the state worked out on closing must be day.
    g_Timeline.m_dwTimeOfDay = 30000;
    OnConsole(kConsoleOpened);
    EXPECT_EQ(g_GameProgress.m_bConsoleOpen, 1u);
    // Opening the console is a milestone of its own.
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x20u);
    EXPECT_TRUE(site.changes.empty());
    // Before the first game no site's palettes are loaded: the daylight is left alone.
    g_bGameRunning = 0;
    // 7 is only a marker: it must survive a close that happens before any game runs.
    g_Timeline.m_wDiurnalState = 7;
    OnConsole(kConsoleClosed);
    EXPECT_EQ(g_Timeline.m_wDiurnalState, 7u);
    EXPECT_TRUE(site.changes.empty());
    // Forgets the calls of the earlier close, so that the window clears counted below belong to
    // the next one alone.
    engine->calls.clear();
    g_bGameRunning = 1;
    g_Self.m_nTextWindow = 2;
    OnConsole(kConsoleClosed);
    EXPECT_EQ(g_GameProgress.m_bConsoleOpen, 0u);
    // The text window is cleared; the main window keeps the page the engine has drawn again.
    EXPECT_EQ(ClearsOfWindow(*engine, -1), std::vector<uint32_t>{});
    EXPECT_EQ(ClearsOfWindow(*engine, 2), std::vector<uint32_t>{kCfClearWindow});
    EXPECT_EQ(g_Timeline.m_wDiurnalState, kDiurnalDay);
    ASSERT_EQ(site.changes.size(), 1u);
    EXPECT_EQ(site.changes[0].bPlaySounds, 1u);
    EXPECT_EQ(site.changes[0].a3, 0u);
    // A code that is neither opened nor closed changes nothing, so the site still has its single
    // change.
    OnConsole(2);
    EXPECT_EQ(site.changes.size(), 1u);
    // `site` lives on this test's stack, so the global must not keep pointing to it after the test
    // returns.
    g_Self.m_pSite = nullptr;
    g_bGameRunning = 0;
}

TEST_F(HandlerTest, CrossFadeColoursComeOnlyFromASiteOfABiome)
{
    // The 9 is a marker: as long as it is there, a refused call has written nothing to this
    // output.
    uint32_t out3 = 9;
    char* out4 = nullptr;
    void* out5 = nullptr;
    char* out6 = nullptr;
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);

    RecordingSite noBiome("BOX");
    g_Self.m_pSite = &noBiome;
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);
    EXPECT_EQ(out3, 9u);

    CBiome rainforest;
    RecordingSite site("R4", &rainforest);
    g_Self.m_pSite = &site;
    // Before a game the jumps are the engine's own; a game's lookup must be named.
    std::strcpy(g_EngineFX.m_szDataDir, "D:\\VIVDATA");
    // From here the calls go through the combinations of a running game and a named lookup:
    // neither, game only, lookup only, then both. Only the last answers 1.
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);
    g_bGameRunning = 1;
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);
    EXPECT_EQ(out3, 9u);
    std::strcpy(g_EngineFX.m_szPaletteLookup, "palettes\\rforest\\day.xft");
    g_bGameRunning = 0;
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);
    g_bGameRunning = 1;
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 1u);
    EXPECT_EQ(out3, 0u);
    EXPECT_STREQ(out4, "D:\\VIVDATA\\palettes\\rforest\\day.xft");
    // The palette is handed out as a pointer to g_EngineFX's own array, not as a copy.
    EXPECT_EQ(out5, static_cast<void*>(g_EngineFX.m_WorkingPalette));
    EXPECT_EQ(out6, nullptr);

    // A path that does not fit its buffer answers 0 and leaves the outputs.
    char* before = out4;
    out3 = 9;
    // Filling all but the last byte leaves each string its terminator, while the two joined are
    // too long for the path buffer.
    std::memset(g_EngineFX.m_szDataDir, 'd', sizeof g_EngineFX.m_szDataDir - 1);
    std::memset(g_EngineFX.m_szPaletteLookup, 'p', sizeof g_EngineFX.m_szPaletteLookup - 1);
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", &out3, &out4, &out5, &out6), 0u);
    EXPECT_EQ(out3, 9u);
    EXPECT_EQ(out4, before);
    EXPECT_EQ(OnGetCrossFade("x", "R5_l", nullptr, nullptr, nullptr, nullptr), 0u);
    g_Self.m_pSite = nullptr;
}

TEST_F(HandlerTest, SavingAndLoadingNeedTheFileAndABlockInside)
{
    vivtest::TempDir dir;
    ASSERT_TRUE(plat::MapDrive('S', dir.path()));
    // The file holds exactly 40 bytes, which gives the offsets below their meaning: 40 is its end
    // with nothing left to read, 41 lies beyond it, and 0xFFFFFFFF would wrap if a size were added
    // to it in 32 bits.
    dir.write("saved game 1.sav", std::string(40, 'e'));
    EXPECT_EQ(OnSaveGame("S:\\no folder\\x.sav"), 0u);
    EXPECT_EQ(OnSaveGame(nullptr), 0u);

    const struct {
        const char* path;
        uint32_t offset;
    } loads[] = {{"S:\\saved game 1.sav", 40},
                 {"S:\\saved game 1.sav", 41},
                 {"S:\\saved game 1.sav", 0xFFFFFFFF},
                 {"S:\\missing.sav", 0},
                 {nullptr, 0}};
    for (const auto& load : loads) {
        // Set to a nonzero value before each load, because even a load that fails must put the
        // tick phase back to 0.
        g_dwTickPhase = 3;
        EXPECT_EQ(OnLoadGame(load.path, load.offset), 0u);
        EXPECT_EQ(g_dwTickPhase, 0u);
    }
    plat::MapDrive('S', "");
}

TEST_F(HandlerTest, ActivationPausesAndResumesTheClock)
{
    auto* feature = new RecordingFeature("fpod");
    g_World.AddFeature(feature);
    g_Self.m_pFeature = feature;
    OnActivationChanged(0);
    EXPECT_EQ(g_Timeline.m_bPaused, 1u);
    // Pausing is not announced to the feature; only the return calls its OnResume.
    EXPECT_TRUE(g_journal.empty());
    OnActivationChanged(1);
    EXPECT_EQ(g_Timeline.m_bPaused, 0u);
    EXPECT_EQ(g_journal, Journal{"fpod OnResume"});
}

TEST_F(HandlerTest, TheEventsDriveTheEngineEffects)
{
    // Resuming frees the pause's palette lock, and only that one.
    g_EngineFX.m_wPaletteLockOwner = 9;
    OnActivationChanged(0);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 9u);
    OnActivationChanged(1);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    g_EngineFX.m_wPaletteLockOwner = 8;
    OnActivationChanged(1);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 8u);

    // Pan deltas are damped; in a game, a page other than the top bar starts the filter afresh.
    g_bGameRunning = 1;
    // The first delta into a fresh filter comes out as 0, but it is stored, which moves the write
    // index to 1. That index then tells whether a page load has reset the filter.
    int32_t dx = 30, dy = 0;
    OnPanDelta(&dx, &dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(g_EngineFX.m_dwWriteIndex, 1u);
    OnPageLoaded("TopBar", 3);
    EXPECT_EQ(g_EngineFX.m_dwWriteIndex, 1u);
    OnPageLoaded("R4_l", -1);
    EXPECT_EQ(g_EngineFX.m_dwWriteIndex, 0u);

    // Closing the console leaves the main window as the engine drew it.
    OnConsole(kConsoleClosed);
    EXPECT_EQ(ClearsOfWindow(*engine, -1), std::vector<uint32_t>{});

    // Shutting down deletes the system font and removes the font file.
    g_EngineFX.m_hSystemFont = 41;
    engine->calls.clear();
    OnShutdown();
    // The order matters: the font made from the file is deleted before the file itself is removed.
    ASSERT_EQ(engine->Codes(),
              (std::vector<uint32_t>{kCfCreateDeleteLogicalFont, kCfAddRemoveFontResource}));
    // The unary plus makes a copy of the value. EXPECT_EQ takes its arguments by reference, and a
    // reference cannot be bound to a field of a packed block.
    EXPECT_EQ(+engine->calls[0].block.flag1, 0u);
    EXPECT_EQ(+engine->calls[0].block.handle, 41u);
    EXPECT_EQ(engine->calls[1].text, "fonts\\zum.ttf");
}

TEST_F(HandlerTest, SmallEvents)
{
    auto* feature = new RecordingFeature("fkeypad");
    g_World.AddFeature(feature);
    // No feature is current yet, so this text goes nowhere; the journal below holds only the
    // second call, whose null text is passed on as it is.
    OnTextEntry(0, "VORNE");
    g_Self.m_pFeature = feature;
    OnTextEntry(1, nullptr);
    EXPECT_EQ(g_journal, Journal{"fkeypad OnTextEntry(1,null)"});

    g_bFadingIn = 1;
    OnFadeDone();
    EXPECT_EQ(g_bFadingIn, 0u);

    EXPECT_EQ(OnQueryReturnToPage("R4_l"), 1u);
    g_bPageChanged = 1;
    EXPECT_EQ(OnQueryReturnToPage("R4_l"), 0u);

    EXPECT_EQ(OnQueryGoBack(), 1u);
    g_SubTechHandler.m_wState = kKillingSequence;
    EXPECT_EQ(OnQueryGoBack(), 0u);
    // Takes the first creature out of its killing sequence, so that the next refusal can come from
    // g_Synth alone.
    g_SubTechHandler.m_wState = 4;
    g_Synth.m_wState = kKillingSequence;
    EXPECT_EQ(OnQueryGoBack(), 0u);

    EXPECT_EQ(OnTimedAction("t", -1, "R4_l"), 1u);
    EXPECT_EQ(OnRestart(), 0u);
    EXPECT_TRUE(engine->calls.empty());
}

TEST_F(HandlerTest, OutsideArgumentsAreBoundedAndAnsweredWithZero)
{
    const std::string longName(5000, 'T');
    // The cast is needed for the list to have a single element type: nullptr and a const char*
    // would not deduce one. The two names are the extremes, none at all and one far longer than
    // any name field.
    for (const char* name : {static_cast<const char*>(nullptr), longName.c_str()}) {
        OnEnterPage(name, nullptr);
        OnLeavePage(nullptr);
        OnPageLoaded(name, -1);
        OnPageReady(name, -1);
        OnPopupOpened(name, 4);
        OnPageJump(name);
        OnTextEntry(0, name);
        EXPECT_EQ(OnSaveGame(name), 0u);
        EXPECT_EQ(OnLoadGame(name, 0), 0u);
        EXPECT_EQ(OnQueryReturnToPage(name), 1u);
        // Room for 11 characters and the NUL. A null name must leave a terminated string here as
        // well, or the strlen below would run on.
        char object[12];
        EXPECT_EQ(OnGetNameOfFruitObjectFromPageImageName(name, object), 1u);
        EXPECT_LE(std::strlen(object), 11u);
    }
    EXPECT_EQ(g_Self.m_nTextWindow, kTextWindowUnknown);
    int32_t dx = 1, dy = 1;
    OnPanDelta(&dx, &dy);
    OnPanDelta(nullptr, nullptr);
    // Without a buffer to write to the answer is 0, whereas a null name with a buffer still gives
    // 1.
    EXPECT_EQ(OnGetNameOfFruitObjectFromPageImageName("x", nullptr), 0u);
}

}  // namespace
