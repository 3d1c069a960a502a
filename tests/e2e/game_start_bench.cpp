// The engine's start-up on the game publication, with the real game library, headless and up to
// the first site's view shown, against its start-up on the sample publication in the same run.
// The game publication is written by the make_game command beside this benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/actions/page_jump.h"
#include "engine/app/engine_app.h"
#include "engine/pages/page_table.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/gfx/host_input.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue.h"
#include "platform/ui/window.h"
#include "tests/support/ratio_bench.h"
#include "tools/make_game/game_start.h"
#include "tools/make_sample/sample_publication.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::temp_directory_path() / "bench_game_start";

struct Publication {
    std::string settings;
    std::string firstView;  // empty: the first page is all there is to show
};

Publication g_sample;
Publication g_game;

void StartAndEnd(benchmark::State& state, const Publication& pub)
{
    plat::ScriptedMessageBoxes boxes;
    plat::ScriptedDiscPrompt prompt;
    plat::SetMessageBoxPresenter(&boxes);
    plat::SetDiscPrompt(&prompt);
    plat::UseSettingsFile(pub.settings);
    plat::UnmapAllDrives();
    plat::MapDrive('C', (kRoot / "C").string());
    for (auto _ : state) {
        plat::ResetWindowsAndQueue();
        plat::ResetHostInput();
        plat::UseManualClock(1000);
        auto host = std::make_unique<plat::HeadlessHost>();
        {
            TCEngineApp app;
            app.SetLockDirectory((kRoot / "lock").string());
            if (!app.InitInstance()) {
                state.SkipWithError(app.FailureReason().c_str());
                break;
            }
            plat::RunUntilIdle();
            if (!pub.firstView.empty()) {
                DoPageJump(FindPageByName(pub.firstView.c_str()), true, nullptr, false, false);
                plat::RunUntilIdle();
            }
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

void BM_SampleStart(benchmark::State& state)
{
    StartAndEnd(state, g_sample);
}
BENCHMARK(BM_SampleStart)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_GameStart(benchmark::State& state)
{
    StartAndEnd(state, g_game);
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->Iterations(5);

bool WritePublications()
{
    std::error_code ec;
    fs::remove_all(kRoot, ec);
    fs::create_directories(kRoot / "C", ec);
    fs::create_directories(kRoot / "lock", ec);
    fs::permissions(kRoot / "lock", fs::perms::owner_all, ec);
    std::string error;
    g_sample.settings = (kRoot / "sample.settings").string();
    g_game.settings = (kRoot / "game.settings").string();
    const std::string sampleRoot = (kRoot / "sample").string();
    const std::string gameRoot = (kRoot / "game").string();
    if (!sample::WriteSamplePublication(sampleRoot, sample::DefaultFontFile(), &error) ||
        !sample::WriteSampleSettings(g_sample.settings, sampleRoot, &error)) {
        std::fprintf(stderr, "bench_game_start: %s\n", error.c_str());
        return false;
    }
    const std::string command = std::string("\"") + MAKE_GAME_EXE + "\" \"" + gameRoot +
                                "\" --settings \"" + g_game.settings + "\" >/dev/null";
    if (std::system(command.c_str()) != 0) {
        std::fprintf(stderr, "bench_game_start: %s failed\n", command.c_str());
        return false;
    }
    // The site a game begins on, where the intro leads.
    g_game.firstView = game_start::kFirstSite;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // No sound card is needed to measure a start-up, and opening one costs more than the rest.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!WritePublications()) return 1;
    return vivbench::RunRatioBenchmarks(
        argc, argv,
        {{"BM_SampleStart/iterations:5", "BM_GameStart/iterations:5", "game / sample start-up",
          3.0}});
}
