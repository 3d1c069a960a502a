// The link to the Control Program, run against the probe game library.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/base/engine_settings.h"
#include "engine/base/engine_ui.h"
#include "engine/base/info_file.h"
#include "engine/control/control_dispatch.h"
#include "engine/link/control_program.h"
#include "platform/base/tick.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/probe_library/probe_library.h"

namespace {

// Exercises the link between the engine and a game library: finding and loading it, sending events
// with default answers, limiting control functions by the flags of the running event, and the
// periodic timer. LoadProbe loads the library and fetches its ProbeState; StartProbe also creates
// a main window and starts the link. Tests then set answers, hook a callback into events and read
// what was recorded. The link and its settings are global and are reset around each test, and time
// stands still unless a test advances it. Libraries are expected beside the running executable,
// whose directory is resolved through /proc.
std::string ExecutableDirectory()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

// Fixture for the global link. The probe state is reached through an export of the loaded library,
// so tests have to call LoadProbe or StartProbe before using it.
class ControlProgramTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\engine.log");
        // The timer tests depend on exact milliseconds, which only a clock moved by hand can give.
        plat::UseManualClock(100000);
        g_ControlProgram.Reset();
        g_EngineModes = {};
        g_szControlProgPath[0] = '\0';
        // An empty name means that the publication has no Control Program, which Load treats as
        // success.
        g_PubInfo.szControlProgram[0] = '\0';
    }
    void TearDown() override
    {
        // Comes before the link is reset, because the state belongs to the library that the link
        // holds.
        if (probe) probe->Reset();
        g_ControlProgram.Reset();
        g_EngineModes = {};
        g_szControlProgPath[0] = '\0';
        g_PubInfo.szControlProgram[0] = '\0';
        // The environment outlasts a test, so a mask left behind would empty the slots of the next
        // library loaded.
        unsetenv("PROBE_FILL_MASK");
        plat::UseRealClock();
        EngineFixture::TearDown();
    }

    // Goes through the publication info as the engine does, and returns 1 on success and 0 on
    // failure.
    uint32_t LoadNamed(const char* name)
    {
        std::snprintf(g_PubInfo.szControlProgram, sizeof g_PubInfo.szControlProgram, "%s", name);
        return g_ControlProgram.Load();
    }

    // Loads the probe and starts the link with a main window of our own.
    void LoadProbe(const char* name = "PROBEGAME.DLL")
    {
        ASSERT_EQ(LoadNamed(name), 1u);
        auto getState =
            g_ControlProgram.Library().FindFunction<ProbeGetStateFn>(kProbeGetStateExport);
        ASSERT_NE(getState, nullptr);
        probe = getState();
        // Begins with cleared events, answers and callback, whatever an earlier load left.
        probe->Reset();
    }

    void StartProbe()
    {
        LoadProbe();
        g_hMainWindow = plat::CreateWindow({"main", "main", {}, false}, plat::DefaultWindowProc);
        g_ControlProgram.Start();
        // Start has already sent the init event, slot 0, which is dropped so that tests see only
        // their own events.
        probe->events.clear();
    }

    // Records the flags in force inside each event.
    void RecordFlags()
    {
        probe->inside = [this](uint32_t slot, EventFunctionTable*) {
            flagsSeen.push_back({slot, g_ControlProgram.CurrentFlags()});
        };
    }

    // Fetched again by each LoadProbe; a pointer from before a reset of the link must not be used.
    ProbeState* probe = nullptr;
    // Pairs of slot number and flags, in the order the events ran.
    std::vector<std::pair<uint32_t, EventContextFlags>> flagsSeen;
};

}  // namespace

TEST(ControlProgramFileNameTest, MapsInfoNamesToOurLibraryFiles)
{
    struct Case {
        const char* info;
        const char* file;
    };
    // The name is lowered, loses its .dll ending and is put between "lib" and ".so". With nothing
    // before the ending, ".DLL" is kept as the name itself. Slashes, backslashes, colons and two
    // dots in a row give an empty result, even in "a..b.dll", which names no directory.
    const Case cases[] = {
        {"VIVAGAME.DLL", "libvivagame.so"},
        {"VivaGame.Dll", "libvivagame.so"},
        {"GAME", "libgame.so"},
        {".DLL", "lib.dll.so"},
        {"..\\VIVAGAME.DLL", ""},
        {"sub/VIVAGAME.DLL", ""},
        {"C:VIVAGAME.DLL", ""},
        {"a..b.dll", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ControlProgramFileName(c.info), c.file) << c.info;
}

// With no library named, loading succeeds but events stay off, and each wrapper still has to give
// an answer the engine can go on with.
TEST_F(ControlProgramTest, WithoutControlProgramEveryWrapperAnswersItsDefault)
{
    EXPECT_EQ(g_ControlProgram.Load(), 1u);
    EXPECT_TRUE(g_ControlProgram.IsLoaded());
    EXPECT_FALSE(g_ControlProgram.EventsEnabled());
    EXPECT_EQ(g_ControlProgram.Start(), 0u);
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -1, "p"), 1u);
    EXPECT_EQ(g_ControlProgram.OnTimedAction("t", -1, "p"), 1u);
    EXPECT_EQ(g_ControlProgram.OnQueryGoBack(), 1u);
    // Differs from a loaded library with an empty slot, where the same call answers 1, as
    // EmptySlotsAnswerTheDefaults shows.
    EXPECT_EQ(g_ControlProgram.OnQueryReturnToPage("held"), 0u);
    EXPECT_EQ(g_ControlProgram.OnIdleTick(0), 0u);
    EXPECT_EQ(g_ControlProgram.OnSaveGame("x"), 1u);
    EXPECT_EQ(g_ControlProgram.OnLoadGame("x", 0), 1u);
    EXPECT_EQ(g_ControlProgram.OnRestart(), 0u);
    EXPECT_EQ(g_ControlProgram.OnGetCrossFade("c", "p", nullptr, nullptr, nullptr, nullptr), 0u);
    EXPECT_EQ(ReadLog().find("Control Program"), std::string::npos);
}

TEST_F(ControlProgramTest, ControlProgPathMissFallsBackBesideTheExecutable)
{
    // The directory exists but holds no library, so the search really goes on to the second place.
    temp.mkdir("D/EMPTY");
    std::strcpy(g_szControlProgPath, "D:\\EMPTY");
    LoadProbe();
    EXPECT_EQ(g_ControlProgram.Library().Path(), ExecutableDirectory() + "/libprobegame.so");
    EXPECT_TRUE(g_ControlProgram.EventsEnabled());
}

TEST_F(ControlProgramTest, ControlProgPathIsLookedInFirstWithoutRegardToCase)
{
    temp.mkdir("D/GAME");
    // The copy has a capitalised name in a capitalised directory, while the setting says "game"
    // and the file sought is "libprobegame.so". The original still lies beside the executable, so
    // the path checked below also proves which place is searched first.
    std::filesystem::copy_file(ExecutableDirectory() + "/libprobegame.so",
                               HostPath("D", "GAME/LIBPROBEGAME.SO"));
    std::strcpy(g_szControlProgPath, "D:\\game");
    LoadProbe("ProbeGame.dll");
    EXPECT_EQ(g_ControlProgram.Library().Path(), HostPath("D", "GAME/LIBPROBEGAME.SO"));
}

TEST_F(ControlProgramTest, LoadFailuresGiveTheClassSevenLines)
{
    EXPECT_EQ(LoadNamed("NOSUCH.DLL"), 0u);
    EXPECT_NE(ReadLog().find("Failed to load the Control Program DLL file " +
                             ExecutableDirectory() + "/libnosuch.so."),
              std::string::npos);
    EXPECT_FALSE(g_ControlProgram.IsLoaded());

    ClearLog();
    EXPECT_EQ(LoadNamed("..\\PROBEGAME.DLL"), 0u);  // never leaves our own directories
    // The log shows the name as given, since no library file name can be formed from it.
    EXPECT_NE(ReadLog().find("Failed to load the Control Program DLL file ..\\PROBEGAME.DLL."),
              std::string::npos);
    EXPECT_FALSE(g_ControlProgram.Library().IsLoaded());

    ClearLog();
    EXPECT_EQ(LoadNamed("PROBENOTABLE.DLL"), 0u);
    EXPECT_NE(ReadLog().find("'" + ExecutableDirectory() +
                             "/libprobenotable.so' does not export the 'GetEventFunctionTable' "
                             "table.  Please ensure that it does."),
              std::string::npos);
    // The file itself did load, so it has to be released again when the table turns out to be
    // missing.
    EXPECT_FALSE(g_ControlProgram.Library().IsLoaded());
    EXPECT_FALSE(g_ControlProgram.IsLoaded());
}

TEST_F(ControlProgramTest, MissingSetMainWindowHwndClosesTheMainWindow)
{
    // Loading succeeds, because this export is needed only when Start hands over the window.
    ASSERT_EQ(LoadNamed("PROBENOHWND.DLL"), 1u);
    g_hMainWindow = plat::CreateWindow({"main", "main", {}, false}, plat::DefaultWindowProc);
    EXPECT_EQ(g_ControlProgram.Start(), 0u);
    EXPECT_NE(ReadLog().find("The Control Program does not export the 'SetMainWindowHwnd' table."),
              std::string::npos);
    plat::Msg msg;
    // The close request is posted to the queue, not sent directly, so it has to be fetched here.
    ASSERT_TRUE(plat::PeekMessage(&msg));
    EXPECT_EQ(msg.message, plat::WM_CLOSE);
    EXPECT_EQ(msg.window, g_hMainWindow);
}

TEST_F(ControlProgramTest, StartHandsOverTheWindowAndRunsOnInit)
{
    LoadProbe();
    // Start passes on the answer of the init event, so a 1 here comes back as its result.
    probe->answers[0] = 1;
    RecordFlags();
    g_hMainWindow = plat::CreateWindow({"main", "main", {}, false}, plat::DefaultWindowProc);
    EXPECT_EQ(g_ControlProgram.Start(), 1u);
    EXPECT_EQ(probe->mainWindow, g_hMainWindow);
    EXPECT_EQ(probe->Slots(), std::vector<uint32_t>{0});
    EXPECT_EQ(flagsSeen, (decltype(flagsSeen){{0, 0}}));
    EXPECT_TRUE(g_ControlProgram.LinkTimerRunning());
    EXPECT_EQ(g_ControlProgram.LinkTimerInterval(), 5000u);
}

TEST_F(ControlProgramTest, EmptySlotsAnswerTheDefaults)
{
    // Bit n of the mask fills slot n: 5 is binary 101.
    setenv("PROBE_FILL_MASK", "5", 1);  // slots 0 and 2 only
    LoadProbe();
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -1, "p"), 1u);
    EXPECT_EQ(g_ControlProgram.OnQueryReturnToPage("held"), 1u);
    EXPECT_EQ(g_ControlProgram.OnQueryGoBack(), 1u);
    // Slot 3 is empty, so this call leaves no event, and only slot 2 is found at the end.
    g_ControlProgram.OnLeavePage();
    g_ControlProgram.OnEnterPage("page");
    EXPECT_EQ(probe->Slots(), std::vector<uint32_t>{2});
}

TEST_F(ControlProgramTest, WrappersPushTheirFlagsAndRestoreTheCallers)
{
    StartProbe();
    // Builds a chain of nested events: hotspot (5), leave page (3), enter page (2), page loaded
    // (7). The marker 99 is recorded after the chain has unwound, still inside the hotspot event.
    probe->inside = [this](uint32_t slot, EventFunctionTable*) {
        flagsSeen.push_back({slot, g_ControlProgram.CurrentFlags()});
        if (slot == 5) g_ControlProgram.OnLeavePage();  // a jump inside a hotspot event
        if (slot == 3) g_ControlProgram.OnEnterPage("next");
        if (slot == 2) g_ControlProgram.OnPageLoaded("next", -1);
        if (slot != 5) return;
        flagsSeen.push_back({99, g_ControlProgram.CurrentFlags()});
    };
    g_ControlProgram.OnHotspot("h", -1, "p");
    // Each event replaces the flags instead of adding to them: 8, then 6, then 0, then 4. Back in
    // the hotspot event they are 8 again, so every wrapper restored what it found.
    EXPECT_EQ(flagsSeen, (decltype(flagsSeen){{5, 8}, {3, 6}, {2, 0}, {7, 4}, {99, 8}}));
    EXPECT_EQ(g_ControlProgram.CurrentFlags(), 0u);
    EXPECT_EQ(g_ControlProgram.FlagDepth(), 0u);

    // Save and particle events run under the caller's flags.
    flagsSeen.clear();
    probe->inside = [this](uint32_t slot, EventFunctionTable*) {
        flagsSeen.push_back({slot, g_ControlProgram.CurrentFlags()});
        if (slot == 1) g_ControlProgram.OnSaveGame("s");
    };
    g_ControlProgram.OnShutdown();
    // The save event, slot 23, shows the 1 of the shutdown event around it, because it pushes no
    // flags of its own.
    EXPECT_EQ(flagsSeen, (decltype(flagsSeen){{1, 1}, {23, 1}}));
}

namespace {

// Both markers are -1 in 64-bit fields, so neither can be mistaken for a 32-bit result or flag
// value.
constexpr int64_t kNoResult = -1;   // the wrapper returns nothing
constexpr int64_t kNotPushed = -1;  // the wrapper runs under its caller's flags

// One row per wrapper. The calls are lambdas without captures, held as plain function pointers;
// wrappers that return nothing use the comma operator to yield 0, which is then not compared.
struct WrapperCase {
    uint32_t slot;
    int64_t defaultResult;
    int64_t flags;
    uint32_t (*call)();
};

// Every wrapper with the default it answers without the library and the flags it pushes.
const WrapperCase kWrappers[] = {
    {0, 0, 0, [] { return g_ControlProgram.OnInit(); }},
    {2, kNoResult, 0, [] { return g_ControlProgram.OnEnterPage("p"), 0u; }},
    {3, kNoResult, 6, [] { return g_ControlProgram.OnLeavePage(), 0u; }},
    {4, kNoResult, 0,
     [] {
         // The timer event is sent only when its interval has passed, 5000 ms after a start, so
         // the clock moves by that much first.
         plat::AdvanceManualTick(5000);
         return g_ControlProgram.OnControlTimer(), 0u;
     }},
    {5, 1, 8, [] { return g_ControlProgram.OnHotspot("h", -1, "p"); }},
    {6, 1, 8, [] { return g_ControlProgram.OnTimedAction("t", -1, "p"); }},
    {7, kNoResult, 4, [] { return g_ControlProgram.OnPageLoaded("p", -1), 0u; }},
    {8, kNoResult, 4, [] { return g_ControlProgram.OnPageReady("p", -1), 0u; }},
    {9, kNoResult, 0, [] { return g_ControlProgram.OnPopupOpened("p", 0), 0u; }},
    {10, kNoResult, 6, [] { return g_ControlProgram.OnPopupClosed(0), 0u; }},
    {11, kNoResult, 0, [] { return g_ControlProgram.OnGameObject("o", 1, nullptr), 0u; }},
    {12, kNoResult, 0, [] { return g_ControlProgram.OnActivate(1), 0u; }},
    {13, kNoResult, 0, [] { return g_ControlProgram.OnFadeDone(), 0u; }},
    {14, kNoResult, 0,
     [] {
         uint32_t passOn = 0;
         return g_ControlProgram.OnKeyDown('A', 1, 0, &passOn), 0u;
     }},
    {15, kNoResult, 0,
     [] {
         uint32_t passOn = 0;
         return g_ControlProgram.OnKeyUp('A', 1, 0, &passOn), 0u;
     }},
    {16, kNoResult, 0, [] { return g_ControlProgram.OnCaptureModeEnd(), 0u; }},
    {17, 0, 0, [] { return g_ControlProgram.OnIdleTick(0); }},
    {18, kNoResult, 1, [] { return g_ControlProgram.OnConsole(0), 0u; }},
    {19, 0, 0,
     [] {
         char text[64] = "";
         return g_ControlProgram.OnConsoleQuery(1, text);
     }},
    {20, kNoResult, 0, [] { return g_ControlProgram.OnActivationChanged(0), 0u; }},
    {21, kNoResult, 0, [] { return g_ControlProgram.OnPaletteChanged(), 0u; }},
    {22, kNoResult, 0, [] { return g_ControlProgram.OnCompassHeading(3), 0u; }},
    {23, 1, kNotPushed, [] { return g_ControlProgram.OnSaveGame("s"); }},
    {24, 1, 1, [] { return g_ControlProgram.OnLoadGame("s", 0); }},
    {25, 0, 4,
     [] { return g_ControlProgram.OnGetCrossFade("c", "p", nullptr, nullptr, nullptr, nullptr); }},
    {26, 0, 0, [] { return g_ControlProgram.SetFeatureParameter("f", 1, 0, 0.0); }},
    {27, 0, 0,
     [] {
         int32_t i = 0;
         double d = 0;
         return g_ControlProgram.GetFeatureParameter("f", 1, &i, &d);
     }},
    {28, kNoResult, 0, [] { return g_ControlProgram.OnTextEntry(0, "t"), 0u; }},
    {29, 0, 1,
     [] {
         char object[64] = "";
         return g_ControlProgram.OnGetNameOfFruitObjectFromPageImageName("i", object);
     }},
    {30, 0, 0, [] { return g_ControlProgram.OnRestart(); }},
    {31, kNoResult, 0, [] { return g_ControlProgram.OnMenuCommand(0, 1), 0u; }},
    {32, kNoResult, 0,
     [] {
         uint32_t used = 0;
         const char* text = nullptr;
         return g_ControlProgram.OnGetSavedGameInfo(1, &used, &text, 0), 0u;
     }},
    {33, kNoResult, 8, [] { return g_ControlProgram.OnHotspotHighlight("h", -1, 1), 0u; }},
    {34, kNoResult, 0, [] { return g_ControlProgram.OnSimStatusClick("h"), 0u; }},
    {35, 1, 1, [] { return g_ControlProgram.OnQueryReturnToPage("held"); }},
    {36, kNoResult, 4, [] { return g_ControlProgram.OnPageJump("p"), 0u; }},
    {37, kNoResult, 1, [] { return g_ControlProgram.OnPageHeld(), 0u; }},
    {38, kNoResult, 1, [] { return g_ControlProgram.OnHeldPageReleased(), 0u; }},
    {39, kNoResult, 0, [] { return g_ControlProgram.OnRightButtonDown(), 0u; }},
    {40, kNoResult, 0,
     [] {
         int32_t dx = 0, dy = 0;
         return g_ControlProgram.OnPanDelta(&dx, &dy), 0u;
     }},
    {42, 0, kNotPushed,
     [] {
         uint8_t row[4] = {};
         return g_ControlProgram.OnDrawParticleOverlay(row, row + 4, nullptr, 0, 1, 2, 3);
     }},
    {43, kNoResult, 4, [] { return g_ControlProgram.OnObjectsBar(1, "o", 0), 0u; }},
    {44, 1, 1, [] { return g_ControlProgram.OnQueryGoBack(); }},
    {1, kNoResult, 1, [] { return g_ControlProgram.OnShutdown(), 0u; }},  // last: ends the link
};

}  // namespace

// Runs the table twice: first against a library with every slot empty, to see the defaults, then
// against a full one, to see the answers and flags that reach it.
TEST_F(ControlProgramTest, EveryWrapperAnswersItsDefaultWithoutItsSlotAndPushesItsFlags)
{
    // Slots 0 to 44 without 41, which has no wrapper. A new wrapper needs a row here and a new
    // count.
    EXPECT_EQ(std::size(kWrappers), 44u);
    setenv("PROBE_FILL_MASK", "0", 1);  // a library with every slot empty
    StartProbe();
    for (const WrapperCase& c : kWrappers) {
        const uint32_t result = c.call();
        if (c.defaultResult != kNoResult) {
            EXPECT_EQ(result, c.defaultResult) << c.slot;
        }
    }
    EXPECT_TRUE(probe->events.empty());
    // The mask counts when a library is loaded, so the link is reset and the probe loaded again
    // for the second pass.
    probe->Reset();
    g_ControlProgram.Reset();
    unsetenv("PROBE_FILL_MASK");

    StartProbe();
    std::vector<std::pair<uint32_t, uint32_t>> depths;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        flagsSeen.push_back({slot, g_ControlProgram.CurrentFlags()});
        depths.push_back({slot, g_ControlProgram.FlagDepth()});
    };
    for (const WrapperCase& c : kWrappers) {
        // 7 is neither of the defaults 0 and 1, so getting it back proves that the answer came
        // from the library.
        probe->answers[c.slot] = 7;
        flagsSeen.clear();
        depths.clear();
        const uint32_t result = c.call();
        // An ASSERT, since the checks below read the first element.
        ASSERT_EQ(flagsSeen.size(), 1u) << "slot " << c.slot << " reaches the library once";
        EXPECT_EQ(flagsSeen[0].first, c.slot);
        if (c.defaultResult != kNoResult) {
            EXPECT_EQ(result, 7u) << c.slot;
        }
        if (c.flags == kNotPushed) {
            // No level was pushed and no outer event runs, so the stack is empty and the flags
            // read 0.
            EXPECT_EQ(depths[0].second, 0u) << c.slot;
            EXPECT_EQ(flagsSeen[0].second, 0u) << c.slot;
        } else {
            EXPECT_EQ(depths[0].second, 1u) << c.slot;
            EXPECT_EQ(flagsSeen[0].second, static_cast<uint32_t>(c.flags)) << c.slot;
        }
        EXPECT_EQ(g_ControlProgram.FlagDepth(), 0u) << c.slot;
    }
}

// The console's closing event lets the library clear its windows and set its palette; only a
// jump, a load or a restart stays refused. Its opening event may do nothing.
TEST_F(ControlProgramTest, TheConsoleClosedEventRefusesOnlyJumpsAndLoads)
{
    StartProbe();
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        flagsSeen.push_back({slot, g_ControlProgram.CurrentFlags()});
    };
    // The argument 0 stands for opening and 1 for closing. Opening runs under the same flags as a
    // shutdown, closing under those of a hotspot event.
    g_ControlProgram.OnConsole(0);
    g_ControlProgram.OnConsole(1);
    EXPECT_EQ(flagsSeen, (decltype(flagsSeen){{18, CF_RESTRICT_ALL}, {18, CF_RESTRICT_JUMPLOAD}}));
}

TEST_F(ControlProgramTest, ControlFunctionsFollowTheFlagsOfTheRunningEvent)
{
    ControlFunctionHandler previous =
        SetControlFunctionHandler(kCfSetHotspotState, [](intptr_t) { return kCfResultSuccess; });
    StartProbe();
    std::vector<std::pair<uint32_t, ControlFunctionResult>> results;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        ControlFunctionBlock block{};
        auto b = reinterpret_cast<intptr_t>(&block);
        results.push_back({slot, g_ControlProgram.DispatchControlFunction(kCfSetHotspotState, b)});
        results.push_back({slot, g_ControlProgram.DispatchControlFunction(
                                     kCfEngineLog, reinterpret_cast<intptr_t>("line"))});
    };
    g_ControlProgram.OnLeavePage();
    g_ControlProgram.OnEnterPage("page");
    g_ControlProgram.OnShutdown();
    SetControlFunctionHandler(kCfSetHotspotState, previous);
    // Leaving a page refuses the hotspot change but still lets the library log, entering a page
    // allows both, and shutdown refuses even the log line.
    EXPECT_EQ(results, (decltype(results){{3, kCfResultRefused},
                                          {3, kCfResultSuccess},
                                          {2, kCfResultSuccess},
                                          {2, kCfResultSuccess},
                                          {1, kCfResultRefused},
                                          {1, kCfResultRefused}}));
}

TEST_F(ControlProgramTest, EnterPageInstallsThePageHandlers)
{
    StartProbe();
    // The answer 0 differs from the default 1, so the first call shows the library's handler at
    // work and the second shows that it is gone.
    probe->answers[5] = 0;
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -1, "p"), 0u);
    // The event passes a table that the library may edit. Once the page has been entered the
    // edited handlers are in force, and an emptied slot falls back to its default.
    probe->inside = [](uint32_t slot, EventFunctionTable* copy) {
        if (slot == 2) copy->OnHotspot = nullptr;
    };
    g_ControlProgram.OnEnterPage("page");
    probe->events.clear();
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -1, "p"), 1u);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(ControlProgramTest, HotspotAnswersItselfInMenuModeAndOverTheSimStatusWindow)
{
    StartProbe();
    // The library would answer 0, so a 1 below can only be the engine's own answer.
    probe->answers[5] = 0;
    g_EngineModes.menuMode = [] { return true; };
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -6, "menutop"), 1u);
    g_EngineModes.menuMode = nullptr;
    g_EngineModes.simStatusShown = [] { return true; };
    EXPECT_EQ(g_ControlProgram.OnHotspot("h", -1, "p"), 1u);
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(ControlProgramTest, SixthNestedGameObjectEventIsNotSent)
{
    StartProbe();
    std::vector<std::string> innermost;
    // Each event starts the next from inside itself: with one name recorded it sends "obj2", with
    // five it sends "obj6". That sixth one is not delivered, which is what ends the recursion.
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot != 11) return;
        // The nesting count is raised before the library is called, so the event's own object is
        // the last entry in use.
        innermost.push_back(g_aszGameObjectNesting[g_nGameObjectNesting - 1]);
        std::string next = "obj" + std::to_string(innermost.size() + 1);
        g_ControlProgram.OnGameObject(next.c_str(), 1, nullptr);
    };
    g_ControlProgram.OnGameObject("obj1", 1, nullptr);
    EXPECT_EQ(innermost, (std::vector<std::string>{"obj1", "obj2", "obj3", "obj4", "obj5"}));
    EXPECT_EQ(g_nGameObjectNesting, 0u);
}

TEST_F(ControlProgramTest, EventsNestedPastTheFlagStackAreRefused)
{
    StartProbe();
    uint32_t fades = 0;
    // A value the flags are not expected to have, so a chain that never returned to the hotspot
    // event would show.
    EventContextFlags afterChain = 0xFFFF;
    probe->inside = [&](uint32_t slot, EventFunctionTable*) {
        if (slot == 13) {
            ++fades;
            // Every fade event starts another, so only the refusal at the full stack stops the
            // recursion. With 64 levels and one taken by the hotspot event, 63 fades get through.
            g_ControlProgram.OnFadeDone();
        } else if (slot == 5) {
            g_ControlProgram.OnFadeDone();
            afterChain = g_ControlProgram.CurrentFlags();
        }
    };
    g_ControlProgram.OnHotspot("h", -1, "p");
    EXPECT_EQ(fades, kFlagStackDepth - 1);  // the hotspot event holds the first level
    // The refused event must not remove a level it never pushed; otherwise the hotspot event would
    // be left with the wrong flags.
    EXPECT_EQ(afterChain, CF_RESTRICT_JUMPLOAD);
    EXPECT_EQ(g_ControlProgram.CurrentFlags(), 0u);
    EXPECT_EQ(g_ControlProgram.FlagDepth(), 0u);
    EXPECT_NE(ReadLog().find("events nested more than 64 deep"), std::string::npos);
}

TEST_F(ControlProgramTest, ActivationAndIdleRunOnlyBetweenStartAndShutdown)
{
    LoadProbe();
    // Tells a delivered idle tick, which returns 1, from one that is not sent and returns 0.
    probe->answers[17] = 1;
    EXPECT_EQ(g_ControlProgram.OnIdleTick(0), 0u);
    g_ControlProgram.OnActivate(1);
    g_ControlProgram.OnActivationChanged(1);
    EXPECT_TRUE(probe->events.empty());
    g_hMainWindow = plat::CreateWindow({"main", "main", {}, false}, plat::DefaultWindowProc);
    g_ControlProgram.Start();
    EXPECT_EQ(g_ControlProgram.OnIdleTick(0), 1u);
    g_ControlProgram.OnActivate(1);
    g_ControlProgram.OnActivationChanged(1);
    g_ControlProgram.OnShutdown();
    EXPECT_EQ(g_ControlProgram.OnIdleTick(0), 0u);
    g_ControlProgram.OnActivate(0);
    // Slot 0 comes from Start, then one each of 17, 12 and 20, then shutdown. The calls before
    // Start and after shutdown added nothing.
    EXPECT_EQ(probe->Slots(), (std::vector<uint32_t>{0, 17, 12, 20, 1}));
}

TEST_F(ControlProgramTest, LinkTimerFiresAtFiveSecondsThenAtTheLibrarysInterval)
{
    StartProbe();
    // Counts the timer events, slot 4, since the last clearing of the list; the totals below
    // therefore keep growing.
    auto timerCalls = [&] {
        size_t n = 0;
        for (const ProbeEvent& e : probe->events) n += e.slot == 4;
        return n;
    };
    // Moving the clock sends nothing by itself: OnControlTimer compares the time passed with the
    // interval each time it is called. 4999 ms is one short, and the next millisecond completes
    // the 5000.
    plat::AdvanceManualTick(4999);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 0u);
    plat::AdvanceManualTick(1);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 1u);

    // The library asks for 1 s; the start of the period stays where it was.
    EXPECT_EQ(g_ControlProgram.DispatchControlFunction(kCfSetControlTimer, 1), kCfResultSuccess);
    plat::AdvanceManualTick(500);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 1u);
    plat::AdvanceManualTick(500);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 2u);

    // 0 stops it; a restart brings back 5 s from now.
    g_ControlProgram.DispatchControlFunction(kCfSetControlTimer, 0);
    plat::AdvanceManualTick(10000);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 2u);
    g_ControlProgram.OnRestart();
    EXPECT_EQ(g_ControlProgram.LinkTimerInterval(), 5000u);
    // 4500 ms after the restart is too early and 5000 is due. The 10000 ms that passed while the
    // timer was stopped do not count.
    plat::AdvanceManualTick(4500);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 2u);
    plat::AdvanceManualTick(500);
    g_ControlProgram.OnControlTimer();
    EXPECT_EQ(timerCalls(), 3u);
}

TEST_F(ControlProgramTest, LinkTimerIntervalSaturatesInsteadOfWrapping)
{
    StartProbe();
    // 5000000 s are 5000000000 ms, above the 32-bit limit of 4294967295. Wrapping would leave
    // 705032704 ms, about 8 days, so the interval stays at the limit.
    g_ControlProgram.SetLinkTimer(5000000);  // more milliseconds than 32 bits hold
    EXPECT_EQ(g_ControlProgram.LinkTimerInterval(), UINT32_MAX);
}

TEST_F(ControlProgramTest, LoadsTheRealGameLibraryBesideTheExecutable)
{
    // Uses the game's own library in place of the probe, so there is no ProbeState here and the
    // test relies on the table and return values alone.
    ASSERT_EQ(LoadNamed("VIVAGAME.DLL"), 1u);
    EXPECT_EQ(g_ControlProgram.Library().Path(), ExecutableDirectory() + "/libvivagame.so");
    EXPECT_EQ(g_ControlProgram.Table().Unused41, nullptr);
    EXPECT_EQ(g_ControlProgram.Table().OnPageItemStates, nullptr);
    g_hMainWindow = plat::CreateWindow({"main", "main", {}, false}, plat::DefaultWindowProc);
    EXPECT_EQ(g_ControlProgram.Start(), 0u);  // the engine shows the first page itself
    EXPECT_EQ(g_ControlProgram.OnTimedAction("t", -1, "p"), 1u);
    EXPECT_EQ(g_ControlProgram.OnQueryGoBack(), 1u);
}
