// The menu's new game, save, load, resume and quit against a fake engine that answers its
// load by running the library's load event on a file, and the slot labels read from files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/features/dat_player.h"
#include "game/features/video_player.h"
#include "game/objects/dat_tape.h"
#include "game/objects/video_tape.h"
#include "game/story/game_progress.h"
#include "game/story/media_callbacks.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/control_codes.h"
#include "interface/control_results.h"
#include "interface/media_event.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/world_rows.h"

namespace {

constexpr uint32_t kEnginePart = 1352;

class SavedGameEventsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_TRUE(plat::MapDrive('S', dir.path()));
        engine->startDirectory = "S:\\";
        AddRainforestR1(50.0);
        site = new RecordingSite("R4");
        g_World.AddSite(site);
        page = new CPage("R4_l");
        g_World.AddPage(page);
        g_World.AddLocalFX(new RecordingLocalFX("lfx", 1));
        g_Self.m_pSite = site;
        g_Self.m_pPage = page;
        std::snprintf(g_Self.m_szLocation, sizeof g_Self.m_szLocation, "R4_l");
        g_Timeline.m_dwTime = g_Timeline.m_dwTimeOfDay = 28800;
        g_Timeline.UpdateDate();
        // The engine reads its part and hands the library the rest. The menu sends its
        // commands in menu mode, where the engine takes only a few codes, and leaves it once a
        // load is kept.
        engine->answerFor = [this](uint32_t code, const ControlFunctionBlock* block) -> uint32_t {
            if (menuMode && !TakenInMenuMode(code)) return kCfResultMenuMode;
            if (code != kCfLoadGame) return kCfResultSuccess;
            loadingDuringLoad = g_GameProgress.m_bLoading;
            newGameFlagDuringLoad = g_bNewGameLoad;
            leftBeforeLoad = Left();
            if (refuseInEngine) return refusal;  // a file the engine refuses
            const std::string path = std::string("S:\\") + block->text;
            const size_t before = engine->calls.size();
            const uint32_t loaded = OnLoadGame(path.c_str(), kEnginePart);
            for (size_t i = before; i < engine->calls.size(); ++i)
                sentInLoad.push_back(engine->calls[i].code);
            callsAfterLoad = engine->calls.size();
            if (loaded) {
                menuMode = false;
                if (afterKeptLoad) afterKeptLoad();
            }
            return loaded ? kCfResultSuccess : kCfResultLoadFailed;
        };
    }
    void TearDown() override
    {
        plat::MapDrive('S', "");
        GameTest::TearDown();
    }

    // A saved-game file of the present state with the milestone word given.
    std::vector<uint8_t> WriteSave(const std::string& name, uint32_t milestones)
    {
        const uint32_t kept = g_GameProgress.m_dwMilestones;
        g_GameProgress.m_dwMilestones = milestones;
        plat::ByteWriter file;
        file.WriteZeros(8);
        file.WriteU32(kEnginePart);
        file.WriteZeros(kEnginePart - 12);
        std::vector<uint8_t> bytes = file.Take();
        g_GameProgress.WriteBlock(bytes);
        g_GameProgress.m_dwMilestones = kept;
        dir.write(name, std::string(bytes.begin(), bytes.end()));
        return bytes;
    }
    std::vector<uint8_t> Block()
    {
        std::vector<uint8_t> block;
        g_GameProgress.WriteBlock(block);
        return block;
    }
    static bool TakenInMenuMode(uint32_t code)
    {
        for (uint32_t taken : {2u, 9u, 52u, 53u, 83u, 85u, 89u, 106u, 111u})
            if (code == taken) return true;
        return false;
    }
    // A command of the menu, chosen on the menu's page.
    void Menu(uint32_t action, uint32_t slot)
    {
        menuMode = true;
        OnMenuCommand(action, slot);
        menuMode = false;
    }
    // The codes sent since the calls were cleared, but the log's, the traces and the load.
    std::vector<uint32_t> SentBesidesLoadAndLog() const
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : engine->Codes())
            if (code != kCfDebugTrace && code != kCfEngineLog && code != kCfLoadGame)
                codes.push_back(code);
        return codes;
    }
    bool Left() const
    {
        for (const std::string& line : g_journal)
            if (line == "lfx Silence") return true;
        return false;
    }

    vivtest::TempDir dir;
    RecordingSite* site = nullptr;
    CPage* page = nullptr;
    // What the library sent while the engine ran its load event (which refuses every
    // control function), and how many calls there were when it returned.
    std::vector<uint32_t> SentInLoadBesidesTraces() const
    {
        std::vector<uint32_t> codes;
        for (uint32_t code : sentInLoad)
            if (code != kCfDebugTrace) codes.push_back(code);
        return codes;
    }
    std::vector<std::string> LogLinesAfterLoad() const
    {
        std::vector<std::string> lines;
        for (size_t i = callsAfterLoad; i < engine->calls.size(); ++i)
            if (engine->calls[i].code == kCfEngineLog) lines.push_back(engine->calls[i].text);
        return lines;
    }

    uint32_t loadingDuringLoad = 0;
    uint32_t newGameFlagDuringLoad = 0;
    bool leftBeforeLoad = false;
    std::vector<uint32_t> sentInLoad;
    size_t callsAfterLoad = 0;
    bool refuseInEngine = false;
    uint32_t refusal = kCfResultLoadFailed;  // the engine's answer then
    bool menuMode = false;
    // What the engine does next in a kept load: it releases the old game's media.
    std::function<void()> afterKeptLoad;
};

TEST_F(SavedGameEventsTest, NewGameThenLoadRunTheGameAndStartWithTheSoundLockFree)
{
    WriteSave("newgame.sav", 0x1);
    WriteSave("saved game 3.sav", 0x2);
    g_EngineFX.m_wPaletteLockOwner = 5;
    g_EngineFX.m_wSoundLockOwner = 6;
    g_GameProgress.m_bDeath = 1;

    Menu(kMenuNewGame, 0);
    ASSERT_EQ(engine->Count(kCfLoadGame), 1u);
    EXPECT_EQ(engine->calls.front().text, "newgame.sav");
    int32_t fade = engine->calls.front().block.window;  // the block is packed: copy it out
    EXPECT_EQ(fade, 2);
    EXPECT_EQ(loadingDuringLoad, 1u);
    EXPECT_EQ(newGameFlagDuringLoad, 1u);
    // Nothing of the present place stops before the load is kept: in menu mode the engine
    // would refuse its stops, and its load drops every sound anyway.
    EXPECT_FALSE(leftBeforeLoad);
    EXPECT_EQ(SentInLoadBesidesTraces(), std::vector<uint32_t>{});
    EXPECT_EQ(g_GameProgress.m_bLoading, 0u);
    EXPECT_EQ(g_bNewGameLoad, 0u);
    EXPECT_FALSE(Left());
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x1u);
    EXPECT_EQ(g_GameProgress.m_bDeath, 0u);
    EXPECT_EQ(g_bGameRunning, 1u);
    EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0u);
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);
    EXPECT_EQ(engine->Codes().back(), kCfSetControlTimer);

    engine->calls.clear();
    g_EngineFX.m_wSoundLockOwner = 6;  // the palette lock's owner comes from the file
    Menu(kMenuLoad, 3);
    ASSERT_EQ(engine->Count(kCfLoadGame), 1u);
    EXPECT_EQ(engine->calls.front().text, "saved game 3.sav");
    fade = engine->calls.front().block.window;
    EXPECT_EQ(fade, -1);
    EXPECT_EQ(newGameFlagDuringLoad, 0u);
    EXPECT_EQ(g_GameProgress.m_dwMilestones, 0x2u);
    EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0u);
}

// A load kept from the intro's menu: the engine dropped the title music with the intro's other
// sounds, and the number it had may be a new sound's. The first page of the loaded game
// releases nothing of it; nor does one after the engine reported the music dropped.
TEST_F(SavedGameEventsTest, TheTitleMusicIsForgottenWithAKeptLoadOrWhenTheEngineDropsIt)
{
    WriteSave("saved game 3.sav", 0x2);
    auto releases = [this](uint32_t handle) {
        size_t n = 0;
        for (const auto& call : engine->calls) {
            uint32_t released = call.block.handle;  // the block is packed: copy it out
            n += call.code == kCfReleaseWaveSound && released == handle;
        }
        return n;
    };
    for (bool keptLoad : {true, false}) {
        SCOPED_TRACE(keptLoad ? "kept load" : "dropped");
        g_bGameRunning = 0;
        g_hTitleMusic = 7;
        engine->calls.clear();
        if (keptLoad) {
            Menu(kMenuLoad, 3);
            ASSERT_EQ(g_bGameRunning, 1u);
        } else {
            OnWaveEvent(7, kMediaEventDeleted, 0);
            g_bGameRunning = 1;
        }
        // Number 7 is now another sound's.
        OnEnterPage("R4_l", nullptr);
        EXPECT_EQ(releases(7), 0u);
        EXPECT_EQ(g_hTitleMusic, 0xFFFFFFFFu);
    }
}

// A death in one's sleep leaves the player unconscious under the sleep's locks, and the
// death movie's end looks like a dream's; the next game starts awake and free of them all.
TEST_F(SavedGameEventsTest, AGameAfterADeathInSleepStartsAwakeAndHeard)
{
    g_Self.m_lHeartBeatVol = -2000;  // a heartbeat to be heard in both games
    WriteSave("newgame.sav", 0);
    WriteSave("saved game 3.sav", 0);
    g_bGameRunning = 1;
    for (uint32_t action : {kMenuLoad, kMenuNewGame}) {
        SCOPED_TRACE(action);
        g_GameProgress.m_bDeath = 1;
        g_Self.m_bConscious = 0;
        g_Self.m_bDreamEnded = 1;
        g_EngineFX.m_wSoundLockOwner = 1;
        engine->calls.clear();
        Menu(action, 3);
        ASSERT_EQ(engine->Count(kCfLoadGame), 1u);
        EXPECT_EQ(g_Self.m_bConscious, 1u);
        EXPECT_EQ(g_Self.m_bDreamEnded, 0u);
        EXPECT_EQ(g_EngineFX.m_wSoundLockOwner, 0u);
        EXPECT_EQ(g_EngineFX.m_wPaletteLockOwner, 0u);
        EXPECT_GE(engine->Count(kCfPlayWaveSound), 1u);  // the breathing
        engine->calls.clear();
        OnIdleTick(0);
        EXPECT_EQ(engine->Count(kCfGotoPage), 0u);
    }
}

// Inside its load event the engine takes no log line: the reason a load was refused is logged
// once the load is over.
TEST_F(SavedGameEventsTest, ARefusedLoadLogsItsReasonAfterwards)
{
    std::vector<uint8_t> old = WriteSave("saved game 6.sav", 0);
    old[kEnginePart + 113] = 34;
    dir.write("saved game 6.sav", std::string(old.begin(), old.end()));
    g_bGameRunning = 1;
    Menu(kMenuLoad, 6);
    EXPECT_EQ(SentInLoadBesidesTraces(), std::vector<uint32_t>{});
    const std::vector<std::string> lines = LogLinesAfterLoad();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "VivaGame.dll - tried to load an out of date saved game: current version "
                        "v35, file  version v34"),
              lines.end());
}

TEST_F(SavedGameEventsTest, RefusedLoadsChangeNothingAndAGameInPlayGoesOn)
{
    g_Self.m_lHeartBeatVol = -2000;
    std::vector<uint8_t> bad = WriteSave("saved game 4.sav", 0x2);
    // A NaN in the first cel's record: the block is read whole but a record refuses it.
    const double nan = std::nan("");
    std::memcpy(bad.data() + kEnginePart + 121 + 256 + 16, &nan, 8);
    dir.write("saved game 4.sav", std::string(bad.begin(), bad.end()));
    WriteSave("saved game 5.sav", 0x2);
    const std::vector<uint8_t> before = Block();

    Menu(kMenuLoad, 4);
    refuseInEngine = true;
    Menu(kMenuLoad, 5);
    refuseInEngine = false;
    Menu(kMenuLoad, 21);
    // The block's offset past the end of the file.
    EXPECT_EQ(OnLoadGame("S:\\saved game 5.sav", 1u << 30), 0u);
    EXPECT_EQ(g_bGameRunning, 0u);
    EXPECT_EQ(Block(), before);

    // In play, a refused load, in the library or in the engine, or a refused new game, leaves
    // the place and the body as they were: nothing is stopped, forgotten or started again.
    g_bGameRunning = 1;
    g_Self.m_hBreathingSound = 11;
    g_Self.m_pLastSite = nullptr;
    for (const auto& [action, engineRefuses] : std::vector<std::pair<uint32_t, bool>>{
             {kMenuLoad, false}, {kMenuLoad, true}, {kMenuNewGame, true}}) {
        SCOPED_TRACE(action);
        g_journal.clear();
        engine->calls.clear();
        refuseInEngine = engineRefuses;
        Menu(action, 4);
        EXPECT_EQ(SentBesidesLoadAndLog(), std::vector<uint32_t>{});
        EXPECT_EQ(g_journal, std::vector<std::string>{});
        EXPECT_EQ(g_Self.m_hBreathingSound, 11u);
        EXPECT_EQ(g_Self.m_pLastSite, nullptr);
        EXPECT_EQ(Block(), before);
    }
    refuseInEngine = false;
}

// The tape players saved running come back playing: the tape player in use and the house's
// video recorder, which shows on its site's pages, each sounds or shows its tape again, and
// Stop stops what the loaded game plays.
TEST_F(SavedGameEventsTest, TapePlayersSavedRunningPlayAgainAfterALoadAndStop)
{
    HandOutHandles(*engine, 50);
    auto* dat = new CDatTape("dat2", 0, "sounds\\dat\\dat2.wav");
    auto* video = new CVideoTape("video1", 0, "movies\\house\\tapes\\tape.avi");
    g_World.AddGameObject(dat);
    g_World.AddGameObject(video);
    auto* datPlayer = new CDatPlayer("fph17dat", 0, kPowerAlways);
    auto* videoPlayer = new CVideoPlayer("fph1vid", 0, kPowerAlways);
    g_World.AddFeature(datPlayer);
    g_World.AddFeature(videoPlayer);
    datPlayer->OnApply(dat, "YSLOT");
    datPlayer->OnButton("bPlay");
    videoPlayer->OnApply(video, "YSLOT");
    videoPlayer->OnButton("bPlay");
    ASSERT_EQ(datPlayer->m_bRunning, 1);
    ASSERT_EQ(videoPlayer->m_bRunning, 1);
    g_Self.m_pFeature = datPlayer;
    site->m_pFeature = videoPlayer;
    WriteSave("saved game 3.sav", 0);
    g_bGameRunning = 1;
    // The engine's load drops the old game's tape sound and movie, with their notices, which
    // go to the machine in use: each player is offered its own.
    afterKeptLoad = [old = datPlayer->m_dwSound, oldMovie = g_EngineFX.m_hAvi, videoPlayer] {
        OnWaveEvent(old, kMediaEventDeleted, 0);
        CFeature* const inUse = g_Self.m_pFeature;
        g_Self.m_pFeature = videoPlayer;
        OnMovieEvent(oldMovie, kMediaEventDeleted, 0);
        g_Self.m_pFeature = inUse;
    };

    engine->calls.clear();
    Menu(kMenuLoad, 3);
    ASSERT_EQ(engine->Count(kCfSetControlTimer), 1u) << "the load was not kept";
    const std::vector<std::string> waves = engine->Texts(kCfLoadWaveSound);
    EXPECT_EQ(std::count(waves.begin(), waves.end(), "sounds\\dat\\dat2.wav"), 1);
    EXPECT_EQ(engine->Texts(kCfOpenAVIMovie),
              std::vector<std::string>{"movies\\house\\tapes\\tape.avi"});
    EXPECT_EQ(engine->Count(kCfPlayAVIMovie), 1u);
    EXPECT_EQ(datPlayer->m_bRunning, 1);
    EXPECT_EQ(videoPlayer->m_bRunning, 1);
    const uint32_t sound = datPlayer->m_dwSound;
    const uint32_t movie = g_EngineFX.m_hAvi;
    ASSERT_NE(sound, 0xFFFFFFFFu);
    ASSERT_NE(movie, 0xFFFFFFFFu);

    engine->calls.clear();
    datPlayer->OnButton("bStop");
    videoPlayer->OnButton("bStop");
    std::vector<std::pair<uint32_t, uint32_t>> stops;
    for (const auto& c : engine->calls)
        if (c.code == kCfStopWaveSound || c.code == kCfCloseAVIMovie)
            stops.emplace_back(c.code, uint32_t{c.block.handle});
    EXPECT_EQ(stops, (std::vector<std::pair<uint32_t, uint32_t>>{{kCfStopWaveSound, sound},
                                                                 {kCfCloseAVIMovie, movie}}));
    EXPECT_EQ(datPlayer->m_bRunning, 0);
    EXPECT_EQ(videoPlayer->m_bRunning, 0);
    site->m_pFeature = nullptr;
}

TEST_F(SavedGameEventsTest, SaveOnlyWhileTheGameRunsResumeAndQuit)
{
    for (int which = 0; which < 3; ++which) {
        g_bGameRunning = which != 0;
        g_GameProgress.m_bDeath = which == 1;
        g_GameProgress.m_bGameEnd = which == 2;
        OnMenuCommand(kMenuSave, 3);
        EXPECT_TRUE(engine->calls.empty()) << which;
    }
    g_bGameRunning = 1;
    g_GameProgress.m_bGameEnd = 0;
    g_Timeline.m_dwTicksPerGameSec = 1000;
    OnMenuCommand(kMenuSave, 3);
    EXPECT_EQ(engine->Texts(kCfSaveGame), (std::vector<std::string>{"saved game 3.sav"}));
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);

    g_Timeline.m_dwTicksPerGameSec = 1000;
    OnMenuCommand(kMenuResume, 0);
    EXPECT_EQ(g_Timeline.m_dwTicksPerGameSec, 40u);

    engine->calls.clear();
    OnMenuCommand(kMenuQuit, 0);
    ASSERT_FALSE(engine->calls.empty());
    EXPECT_EQ(engine->Codes().back(), kCfQuitEngine);
    EXPECT_GT(engine->Codes().size(), 1u);  // the fade first
}

TEST_F(SavedGameEventsTest, SavingAppendsTheWholeBlockToThePathGiven)
{
    dir.write("saved game 1.sav.tmp", std::string(kEnginePart, 'e'));
    EXPECT_EQ(OnSaveGame("S:\\saved game 1.sav.tmp"), 1u);
    const std::string file = dir.read("saved game 1.sav.tmp");
    ASSERT_EQ(file.size(), kEnginePart + kSavedGameBlockSize);
    EXPECT_EQ(file.substr(kEnginePart, 13), "ZUM IS A YOYO");
    EXPECT_EQ(OnLoadGame("S:\\saved game 1.sav.tmp", kEnginePart), 1u);
}

TEST_F(SavedGameEventsTest, SlotLabels)
{
    g_GameProgress.m_dScore = 42.9;
    std::vector<uint8_t> good = WriteSave("good.sav", 0);
    auto variant = [&](const std::function<void(std::vector<uint8_t>&)>& change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        dir.write("saved game 7.sav", std::string(bytes.begin(), bytes.end()));
    };
    // Only the engine knows whether a file's game objects are the publication's: what it
    // answers for the slot's file by its bare name, as its load takes it.
    uint32_t objectsOutOfDate = 0;
    uint32_t objectsAnswer = kCfResultSuccess;
    engine->respond = [&](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfIsSavedGameOutOfDate && b->text &&
            std::string(b->text) == "saved game 7.sav")
            b->flag1 = objectsOutOfDate;
    };
    const auto menuEngine = engine->answerFor;
    engine->answerFor = [&](uint32_t code, const ControlFunctionBlock* b) -> uint32_t {
        const uint32_t answer = menuEngine(code, b);
        return code == kCfIsSavedGameOutOfDate && answer == kCfResultSuccess ? objectsAnswer
                                                                             : answer;
    };
    const size_t description = kEnginePart + 13;
    struct Case {
        const char* name;
        std::function<void()> make;
        uint32_t used;
        std::string label;
        uint32_t objectsOutOfDate = 0;
        uint32_t objectsAnswer = kCfResultSuccess;
    };
    const std::string outOfDate = "Out of date file: Saved Game 7.sav";
    const std::string damaged = "Damaged file: Saved Game 7.sav";
    const std::string described = "Saved Game: Day 1, 08:00, , 42% completed";
    const std::vector<Case> cases = {
        {"no file", [] {}, 0, "-- empty --"},
        {"unopenable", [&] { dir.mkdir("saved game 7.sav"); }, 1, "Saved Game 7"},
        {"version 34", [&] { variant([](auto& b) { b[kEnginePart + 113] = 34; }); }, 1, outOfDate},
        // A file cut short is told damaged before it is picked, not refused only then.
        {"offset past the end", [&] { variant([](auto& b) { b[10] = 0x7F; }); }, 1, damaged},
        {"10 bytes", [&] { variant([](auto& b) { b.resize(10); }); }, 1, damaged},
        {"cut inside the block", [&] { variant([](auto& b) { b.resize(b.size() - 1); }); }, 1,
         damaged},
        {"cut after the description",
         [&] { variant([&](auto& b) { b.resize(description + 120); }); }, 1, damaged},
        {"no terminator",
         [&] { variant([&](auto& b) { std::memset(b.data() + description, 'x', 100); }); }, 1,
         std::string(99, 'x')},
        {"good", [&] { variant([](auto&) {}); }, 1, described},
        {"objects of another publication", [&] { variant([](auto&) {}); }, 1, outOfDate, 1},
        {"objects of another publication, our block past the end",
         [&] { variant([](auto& b) { b[10] = 0x7F; }); }, 1, outOfDate, 1},
        // Without the engine's word the slot is not called current.
        {"the engine refusing the question", [&] { variant([](auto&) {}); }, 1,
         described + " - could not be checked", 1, kCfResultUnknownCode},
        // A name the engine could make no path of.
        {"the engine finding no path", [&] { variant([](auto&) {}); }, 1,
         described + " - could not be checked", 0, kCfResultInvalidArgument},
        {"the engine refusing it while the page is suspended", [&] { variant([](auto&) {}); }, 1,
         described + " - could not be checked", 0, kCfResultPageSuspended},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(dir.file("saved game 7.sav"));
        c.make();
        objectsOutOfDate = c.objectsOutOfDate;
        objectsAnswer = c.objectsAnswer;
        uint32_t used = 9;
        const char* text = nullptr;
        // The engine asks for the labels with its menu open.
        menuMode = true;
        OnGetSavedGameInfo(7, &used, &text, 0);
        menuMode = false;
        EXPECT_EQ(used, c.used);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::string(text), c.label);
    }
    // Slots outside 1..20 name no file.
    dir.write("saved game 0.sav", std::string(good.begin(), good.end()));
    for (uint32_t slot : {0u, 21u, 0xFFFFFFFFu}) {
        uint32_t used = 9;
        const char* text = nullptr;
        OnGetSavedGameInfo(slot, &used, &text, 0);
        EXPECT_EQ(used, 0u);
        EXPECT_STREQ(text, "-- empty --");
    }
}

// A load the library or the engine refused leaves the menu up: the slot's label on the load
// page then says it was not loaded, over what the slot holds, until the menu is left or a
// game is started; the save page's label and the other slots are as they were.
TEST_F(SavedGameEventsTest, ARefusedLoadIsSaidOnItsSlotsLabelUntilTheMenuIsLeft)
{
    WriteSave("saved game 5.sav", 0);
    WriteSave("saved game 6.sav", 0);
    auto label = [this](uint32_t slot, uint32_t savePage) {
        uint32_t used = 0;
        const char* text = nullptr;
        menuMode = true;
        OnGetSavedGameInfo(slot, &used, &text, savePage);
        menuMode = false;
        return std::string(text ? text : "");
    };
    const std::string held = label(5, 0);
    ASSERT_EQ(held.rfind("Saved Game: Day 1", 0), 0u) << held;
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"the menu left", [this] { Menu(kMenuResume, 0); }},
        {"another slot loaded", [this] { Menu(kMenuLoad, 6); }},
        {"a save",
         [this] {
             g_bGameRunning = 1;
             Menu(kMenuSave, 7);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        refuseInEngine = true;
        Menu(kMenuLoad, 5);
        refuseInEngine = false;
        EXPECT_EQ(label(5, 0), "Not loaded (the file is damaged) - " + held);
        EXPECT_EQ(label(5, 1), held) << "the save page's label";
        EXPECT_EQ(label(6, 0), held) << "a slot not picked";
        way.leave();
        EXPECT_EQ(label(5, 0), held);
    }
}

// The refused slot's label says why, in a player's words: from the engine's answer, or the
// file's own label when that already found it of an earlier version.
TEST_F(SavedGameEventsTest, ARefusedLoadSaysWhyOnItsSlotsLabel)
{
    WriteSave("saved game 5.sav", 0);
    auto label = [this] {
        uint32_t used = 0;
        const char* text = nullptr;
        menuMode = true;
        OnGetSavedGameInfo(5, &used, &text, 0);
        menuMode = false;
        return std::string(text ? text : "");
    };
    const std::string held = label();
    const struct {
        uint32_t answer;
        const char* why;
    } answers[] = {
        {kCfResultLoadOpenFailed, "the file cannot be opened"},
        {kCfResultLoadReadFailed, "the file is damaged"},
        {kCfResultLoadFailed, "the file is damaged"},
        {kCfResultLoadInvalidFile, "the file is damaged"},
        {kCfResultMenuMode, "the game could not load it"},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.answer);
        refuseInEngine = true;
        refusal = a.answer;
        Menu(kMenuLoad, 5);
        refuseInEngine = false;
        EXPECT_EQ(label(), std::string("Not loaded (") + a.why + ") - " + held);
        Menu(kMenuResume, 0);
    }
    // The library refuses a block of an earlier version itself.
    std::vector<uint8_t> bytes = WriteSave("saved game 5.sav", 0);
    bytes[kEnginePart + 113] = 34;
    dir.write("saved game 5.sav", std::string(bytes.begin(), bytes.end()));
    Menu(kMenuLoad, 5);
    EXPECT_EQ(label(),
              "Not loaded (saved by an earlier version) - Out of date file: Saved Game 5.sav");
}

}  // namespace
