// What the world costs at start-up, against what the engine costs on its own, in one run:
// (a) the engine started and shut down headless on the sample publication with the probe
// library in place of the game library; (b) the library's initialisation event (the whole world
// built, the start state prepared) and its shut-down (the world taken down) on the fake engine
// window. The world may add at most half the engine's own start-up: b / a is printed against
// 0.5.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/app/engine_app.h"
#include "game/events/event_handlers.h"
#include "platform/audio/audio_device.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"
#include "platform/gfx/headless_host.h"
#include "platform/settings/settings.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/queue.h"
#include "tests/support/fake_engine_window.h"
#include "tests/support/game_fixture.h"
#include "tests/support/ratio_bench.h"
#include "tests/support/temp_dir.h"
#include "tools/make_sample/sample_publication.h"
#include "tools/pubwriter/info_writer.h"

namespace {

// The sample publication with the probe library named as its control program.
struct SampleEngine {
    vivtest::TempDir temp;
    plat::ScriptedMessageBoxes boxes;
    bool ready = false;

    SampleEngine()
    {
        std::string error;
        const std::string root = temp.file("pub");
        if (!sample::WriteSamplePublication(root, sample::DefaultFontFile(), &error) ||
            !sample::WriteSampleSettings(temp.file("settings"), root, &error)) {
            std::fprintf(stderr, "sample not written: %s\n", error.c_str());
            return;
        }
        pubwriter::InfoFile info = sample::SampleInfoFile();
        info.info.controlProgram = "PROBEGAME.DLL";
        if (!pubwriter::WriteInfoFile(temp.file("pub/VIVDATA/KESTAINF.DAT"), info)) return;
        temp.mkdir("C");
        temp.mkdir("lock");
        ::chmod(temp.file("lock").c_str(), 0700);
        ready = true;
    }

    // Start-up to the first page shown and the library started, then shut-down.
    bool StartAndStop()
    {
        plat::UseSettingsFile(temp.file("settings"));
        plat::UnmapAllDrives();
        plat::MapDrive('C', temp.file("C"));
        plat::SetMessageBoxPresenter(&boxes);
        plat::ResetWindowsAndQueue();
        auto host = std::make_unique<plat::HeadlessHost>();
        bool started = false;
        {
            TCEngineApp app;
            app.SetLockDirectory(temp.file("lock"));
            app.SetSoundOpener([](std::unique_ptr<plat::AudioDevice>& out, std::string*) {
                out = std::make_unique<plat::SilentAudioDevice>(sample::kSoundRate);
                return int32_t{plat::kSoundOk};
            });
            started = app.InitInstance();
            if (started) plat::RunUntilIdle();
            app.ExitInstance();
        }
        host.reset();
        plat::ResetWindowsAndQueue();
        plat::SetMessageBoxPresenter(nullptr);
        plat::UnmapAllDrives();
        plat::UseSettingsFile("");
        return started;
    }
};

void BM_EngineStartAndShutDown(benchmark::State& state)
{
    SampleEngine engine;
    if (!engine.ready || !engine.StartAndStop()) {
        state.SkipWithError("the engine did not start on the sample publication");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine.StartAndStop());
}

void BM_WorldBuildAndTeardown(benchmark::State& state)
{
    plat::ResetWindowsAndQueue();
    plat::UseManualClock(100000);
    ResetGameLibrary();
    auto window = std::make_unique<FakeEngineWindow>();
    for (auto _ : state) {
        OnInit();
        OnShutdown();
        // The window copies every call; what one round left is not the next one's cost.
        state.PauseTiming();
        window->calls.clear();
        state.ResumeTiming();
    }
    window.reset();
    ResetGameLibrary();
    plat::ResetWindowsAndQueue();
    plat::UseRealClock();
}

BENCHMARK(BM_EngineStartAndShutDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorldBuildAndTeardown)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return vivbench::RunRatioBenchmarks(
        argc, argv,
        {{"BM_EngineStartAndShutDown", "BM_WorldBuildAndTeardown",
          "world build and teardown / engine start-up and shut-down", 0.5}});
}
