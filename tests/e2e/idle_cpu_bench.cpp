// What a player standing still costs: the engine on the game publication with the real game
// library, headless but on the real clock, left at the first site for five seconds of wall time,
// once with the rain overlay forced on and once with it off. Prints the process's CPU time over
// the wall time for each, against the most it may be. The game publication is written by the
// make_game command beside this benchmark.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/app/engine_app.h"
#include "engine/base/engine_ui.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "interface/control_block.h"
#include "interface/control_codes.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tools/make_game/game_start.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::temp_directory_path() / "bench_idle_cpu";
constexpr uint32_t kStandMs = 5000;
// Simulated time the intro may take on the manual clock; the manual clock starts this far
// behind the real one, so that taking the real clock afterwards moves time forward.
constexpr uint32_t kIntroAllowanceMs = 120000;
// The rain's palette indices, as the game starts it.
constexpr uint32_t kRainColours[3] = {118, 86, 87};

std::string g_settings;
std::map<std::string, double> g_cpuPerWall;

double Seconds(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void SetRain(bool on)
{
    ControlFunctionBlock block{};
    block.handle = kRainColours[0];
    block.value = kRainColours[1];
    block.index = kRainColours[2];
    const uint32_t code = on ? kCfStartParticleOverlay : kCfStopParticleOverlay;
    const intptr_t lParam = on ? reinterpret_cast<intptr_t>(&block) : 0;
    plat::SendMessage(g_hMainWindow, WM_APP_CONTROL_FUNCTION, code, lParam);
}

struct LoopSteps {
    double idle = 0;
    double messages = 0;
    double waits = 0;
};

// The engine's own message loop, as it runs a game, for the given wall time.
LoopSteps RunLoopFor(uint32_t ms)
{
    LoopSteps steps;
    const uint32_t start = plat::GetTickCount();
    for (;;) {
        const uint32_t spent = plat::TickDiff(plat::GetTickCount(), start);
        if (spent >= ms || !plat::IsWindow(g_hMainWindow)) return steps;
        const plat::PumpResult step = plat::PumpOnce();
        if (step == plat::PumpResult::Quit) return steps;
        if (step == plat::PumpResult::Idle) ++steps.idle;
        if (step == plat::PumpResult::Dispatched) ++steps.messages;
        if (step == plat::PumpResult::NothingToDo) {
            ++steps.waits;
            plat::WaitForWork(ms - spent);
        }
    }
}

void StandStill(benchmark::State& state, bool rain)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScriptedDiscPrompt prompt;
    plat::SetMessageBoxPresenter(&boxes);
    plat::SetDiscPrompt(&prompt);
    plat::UseSettingsFile(g_settings);
    plat::UnmapAllDrives();
    plat::MapDrive('C', (kRoot / "C").string());
    for (auto _ : state) {
        plat::ResetWindowsAndQueue();
        plat::ResetHostInput();
        plat::UseRealClock();
        plat::UseManualClock(plat::GetTickCount() - kIntroAllowanceMs);
        auto host = std::make_unique<plat::HeadlessHost>();
        {
            TCEngineApp app;
            app.SetLockDirectory((kRoot / "lock").string());
            std::string error;
            if (!app.InitInstance()) {
                state.SkipWithError(app.FailureReason().c_str());
                break;
            }
            plat::RunUntilIdle();
            if (!game_start::SkipIntro(&error)) {
                state.SkipWithError(error.c_str());
                app.ExitInstance();
                break;
            }
            SetRain(rain);
            plat::UseRealClock();
            const double wall0 = Seconds(CLOCK_MONOTONIC);
            const double cpu0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            const uint64_t presents = host->PresentCount();
            const LoopSteps steps = RunLoopFor(kStandMs);
            const double wall = Seconds(CLOCK_MONOTONIC) - wall0;
            const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
            const double ratio = wall > 0 ? cpu / wall : 0;
            g_cpuPerWall[rain ? "rain" : "dry"] = ratio;
            state.counters["cpu_per_wall"] = ratio;
            state.counters["presents_per_s"] =
                static_cast<double>(host->PresentCount() - presents) / wall;
            state.counters["idle_calls_per_s"] = steps.idle / wall;
            state.counters["messages_per_s"] = steps.messages / wall;
            state.counters["waits_per_s"] = steps.waits / wall;
            state.counters["rain_on"] = g_ParticleOverlay.on;
            state.PauseTiming();
            app.ExitInstance();
        }
        host.reset();
        plat::ResetWindowsAndQueue();
        state.ResumeTiming();
    }
    plat::SetMessageBoxPresenter(nullptr);
    plat::SetDiscPrompt(nullptr);
    plat::UseRealClock();
}

BENCHMARK_CAPTURE(StandStill, rain, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(StandStill, dry, false)->Unit(benchmark::kMillisecond)->Iterations(1);

// The game publication, written afresh by make_game, with its settings and a locked-down lock
// directory beside it.
bool WritePublication()
{
    std::error_code ec;
    fs::remove_all(kRoot, ec);
    for (const char* dir : {"C", "lock"}) fs::create_directories(kRoot / dir, ec);
    fs::permissions(kRoot / "lock", fs::perms::owner_all, ec);
    g_settings = (kRoot / "game.settings").string();
    const std::string command = std::string("\"") + MAKE_GAME_EXE + "\" \"" +
                                (kRoot / "game").string() + "\" --settings \"" + g_settings +
                                "\" >/dev/null";
    if (std::system(command.c_str()) == 0) return true;
    std::fprintf(stderr, "bench_idle_cpu: %s failed\n", command.c_str());
    return false;
}

void PrintRatio(const char* label, const char* key, double limit)
{
    const auto found = g_cpuPerWall.find(key);
    if (found == g_cpuPerWall.end()) return;
    std::printf("%s: CPU / wall = %.3f (target <= %g)\n", label, found->second, limit);
}

}  // namespace

int main(int argc, char** argv)
{
    // The sound output plays through SDL's silent driver: the mixing is measured, no card needed.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!WritePublication()) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio("standing still in the rain", "rain", 0.3);
    PrintRatio("standing still, dry", "dry", 0.1);
    return 0;
}
