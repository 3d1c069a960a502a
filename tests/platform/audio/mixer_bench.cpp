// Cost of the mix: 40 static buffers playing (the wave player's full table) mixed into one second
// of 44.1 kHz stereo. Reports the fraction of one core that mixing in real time takes.

#include "platform/audio/audio_device.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kRate = 44100;

// A mix of what a page plays: sounds at the device's rate and at lower ones (resampled), mono
// and stereo, 8- and 16-bit, some panned and quieter, all looping so none ends during the run.
std::vector<std::unique_ptr<plat::SoundBuffer>> MakeSounds(plat::SoundMixer& mixer)
{
    const plat::SoundFormat formats[] = {
        {1, 16, 44100}, {2, 16, 44100}, {1, 8, 22050}, {2, 16, 22050}, {1, 16, 11025}};
    std::vector<std::unique_ptr<plat::SoundBuffer>> sounds;
    for (int i = 0; i < 40; ++i) {
        const plat::SoundFormat& format = formats[i % 5];
        const uint32_t bytes = format.AvgBytesPerSec() / 3 + 7 * format.BlockAlign() * i;
        std::unique_ptr<plat::SoundBuffer> sound;
        mixer.CreateBuffer(format, bytes, sound);
        plat::SoundLock lock;
        sound->Lock(0, 0, lock, true);
        for (uint32_t b = 0; b < lock.bytes1; ++b) {
            lock.part1[b] = static_cast<uint8_t>(b * 37 + i);
        }
        sound->Unlock(lock);
        sound->SetVolume(-(i % 4) * 300);
        sound->SetPan((i % 3 - 1) * 1000);
        sound->Play(true);
        sounds.push_back(std::move(sound));
    }
    return sounds;
}

void BM_MixFortyBuffersOneSecond(benchmark::State& state)
{
    plat::SilentAudioDevice device(kRate);
    auto sounds = MakeSounds(device.Mixer());
    std::vector<int16_t> out(2 * kRate);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // One second in the device's usual 1024-frame periods.
        for (uint32_t done = 0; done < kRate; done += 1024) {
            device.Mixer().Mix(out.data() + 2 * done, std::min<uint32_t>(1024, kRate - done));
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Seconds of mixing per second of sound, as a percentage: the share of one core that
    // playing in real time takes.
    state.counters["core_percent"] = 100.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MixFortyBuffersOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
