#include "engine/display/fades.h"

#include <algorithm>
#include <array>

#include "engine/display/palettes.h"
#include "engine/link/control_program.h"
#include "platform/base/tick.h"

namespace {

// Per entry the change of red, green and blue in one step, in single precision.
using PaletteDeltas = std::array<std::array<float, 3>, plat::kPaletteSize>;

struct TimedFade {
    bool running = false;
    plat::Palette start{};
    PaletteDeltas deltas{};
    uint32_t step = 0;
    uint32_t total = 0;
    uint32_t interval = 0;
    uint32_t due = 0;
};
TimedFade g_Fade;

void ComputeDeltas(const plat::Palette& start, const plat::PaletteEntry* target, uint32_t steps,
                   PaletteDeltas& out)
{
    const float n = static_cast<float>(steps);
    for (size_t i = 0; i < plat::kPaletteSize; ++i) {
        out[i][0] = static_cast<float>(int32_t{target[i].r} - start[i].r) / n;
        out[i][1] = static_cast<float>(int32_t{target[i].g} - start[i].g) / n;
        out[i][2] = static_cast<float>(int32_t{target[i].b} - start[i].b) / n;
    }
}

// One component after k steps: the single-precision delta and k multiplied and added in
// double, truncated toward zero (so 0 to 100 in 3 steps ends at 99).
uint8_t Component(uint8_t start, float delta, uint32_t k)
{
    const double value = static_cast<double>(start) +
                         static_cast<double>(delta) * static_cast<double>(static_cast<float>(k));
    return static_cast<uint8_t>(std::clamp(static_cast<int32_t>(value), 0, 255));
}

// The palette after k steps; flags stay those of the start.
plat::Palette PaletteAtStep(const plat::Palette& start, const PaletteDeltas& deltas, uint32_t k)
{
    plat::Palette scratch = start;
    for (size_t i = 0; i < plat::kPaletteSize; ++i) {
        scratch[i].r = Component(start[i].r, deltas[i][0], k);
        scratch[i].g = Component(start[i].g, deltas[i][1], k);
        scratch[i].b = Component(start[i].b, deltas[i][2], k);
    }
    return scratch;
}

}  // namespace

uint32_t (*g_pfnFadeUpdateTimeBasedFiles)(int32_t count, uint32_t* refreshed) = nullptr;
uint32_t (*g_pfnFadeUpdateSpriteAnimations)(uint32_t count, uint32_t windowAnimations,
                                            uint32_t pageAnimations) = nullptr;

namespace {

void SendFadeDone()
{
    g_ControlProgram.OnFadeDone();
}

// Keeps movies and animations going while a blocking fade waits for its next step. Each
// update is dropped for the rest of the fade once it reports that nothing is left to play.
class FadeMediaPump {
public:
    // Waits until the deadline, at least one pass.
    void WaitUntil(uint32_t deadline)
    {
        do {
            if (m_bFiles != 0) {
                m_bFiles = g_pfnFadeUpdateTimeBasedFiles != nullptr
                               ? g_pfnFadeUpdateTimeBasedFiles(static_cast<int32_t>(m_dwCounter++),
                                                               nullptr)
                               : 0;
            }
            if (m_bSprites != 0) {
                m_bSprites = g_pfnFadeUpdateSpriteAnimations != nullptr
                                 ? g_pfnFadeUpdateSpriteAnimations(m_dwCounter++, 1, 0)
                                 : 0;
            }
            const uint32_t now = plat::GetTickCount();
            if (m_bFiles == 0 && m_bSprites == 0) {
                // Nothing to keep going: wait the rest instead of spinning on the tick.
                if (!plat::TickReached(now, deadline)) plat::SleepMs(plat::TickDiff(deadline, now));
                return;
            }
            if (plat::TickReached(now, deadline)) return;
            // A pass each millisecond rather than a spin; it also lets a manual clock move.
            plat::SleepMs(1);
        } while (true);
    }

private:
    uint32_t m_bFiles = 1;
    uint32_t m_bSprites = 1;
    uint32_t m_dwCounter = 0;
};

struct SpeedRow {
    uint32_t colourSteps;
    uint32_t paletteSteps;
    uint32_t msPerStep;
};
constexpr SpeedRow kFadeSpeeds[4] = {{30, 100, 0}, {60, 60, 1}, {100, 100, 16}, {100, 100, 32}};

// The blocking fade both kinds share: n steps out from the start (and back with fadeBack),
// paced when the speed is above 0.
void RunBlockingFade(const plat::Palette& start, const PaletteDeltas& deltas, uint32_t steps,
                     uint32_t msPerStep, int32_t percent, bool paced, bool fadeBack,
                     uint32_t keepIndex)
{
    const uint32_t n = static_cast<uint32_t>(percent) * steps / 100;
    FadeMediaPump pump;
    auto show = [&](uint32_t k, uint32_t& deadline) {
        plat::Palette scratch = PaletteAtStep(start, deltas, k);
        if (keepIndex < plat::kPaletteSize) scratch[keepIndex] = start[keepIndex];
        if (paced) pump.WaitUntil(deadline);
        WriteDisplayPalette(scratch, /*report=*/false);
        deadline = plat::GetTickCount() + msPerStep;
    };
    uint32_t deadline = plat::GetTickCount() + msPerStep;
    for (uint32_t k = 1; k <= n; ++k) show(k, deadline);
    if (!fadeBack) return;
    deadline = plat::GetTickCount() + msPerStep;
    for (uint32_t k = n; k-- > 0;) show(k, deadline);
    if (percent == 100) WriteDisplayPalette(start, /*report=*/false);
}

}  // namespace

bool StartPaletteFade(uint32_t steps, uint32_t seconds, const plat::PaletteEntry* target)
{
    if (target == nullptr) return false;
    if (seconds == 0) {
        plat::Palette entries{};
        std::copy(target, target + plat::kPaletteSize, entries.begin());
        if (!WriteDisplayPalette(entries)) return false;
        SendFadeDone();
        g_Fade.running = false;
        return true;
    }
    if (steps == 0) return false;
    g_Fade.running = false;
    const uint64_t ms = uint64_t{seconds} * 1000;
    steps = static_cast<uint32_t>(std::min<uint64_t>(steps, ms / 500));
    plat::Palette start{};
    if (!ReadDisplayPalette(start)) return false;
    g_Fade.start = start;
    ComputeDeltas(start, target, steps, g_Fade.deltas);
    g_Fade.running = true;
    g_Fade.step = 0;
    g_Fade.total = steps;
    g_Fade.interval = static_cast<uint32_t>(ms / steps);
    g_Fade.due = plat::GetTickCount() + g_Fade.interval;
    return true;
}

void StepPaletteFade()
{
    if (!g_Fade.running) return;
    ++g_Fade.step;
    WriteDisplayPalette(PaletteAtStep(g_Fade.start, g_Fade.deltas, g_Fade.step), /*report=*/false);
    if (g_Fade.step >= g_Fade.total) {
        g_Fade.running = false;
        SendFadeDone();
    } else {
        g_Fade.due = plat::GetTickCount() + g_Fade.interval;
    }
}

bool IsPaletteFadeRunning()
{
    return g_Fade.running;
}

bool IsPaletteFadeDue()
{
    return g_Fade.running && plat::TickReached(plat::GetTickCount(), g_Fade.due);
}

void StopPaletteFade()
{
    g_Fade.running = false;
}

bool FadeToColour(uint8_t red, uint8_t green, uint8_t blue, bool fadeBack, int32_t speed,
                  uint32_t keepIndex, int32_t percent)
{
    plat::Palette start{};
    if (!GetCurrentPalette(start.data())) return false;
    speed = std::clamp(speed, 0, 3);
    const SpeedRow& row = kFadeSpeeds[speed];
    percent = std::clamp(percent, 1, 100);
    plat::Palette target{};
    target.fill(plat::PaletteEntry{red, green, blue, 0});
    PaletteDeltas deltas{};
    ComputeDeltas(start, target.data(), row.colourSteps, deltas);
    RunBlockingFade(start, deltas, row.colourSteps, row.msPerStep, percent, speed > 0, fadeBack,
                    keepIndex);
    if (!fadeBack) StopPaletteFade();
    return true;
}

bool FadeToPalette(const plat::PaletteEntry* target, bool fadeBack, int32_t speed, int32_t percent)
{
    if (target == nullptr) return false;
    plat::Palette start{};
    if (!GetCurrentPalette(start.data())) return false;
    speed = std::clamp(speed, 0, 3);
    const SpeedRow& row = kFadeSpeeds[speed];
    percent = std::clamp(percent, 1, 100);
    PaletteDeltas deltas{};
    ComputeDeltas(start, target, row.paletteSteps, deltas);
    RunBlockingFade(start, deltas, row.paletteSteps, row.msPerStep, percent, speed > 0, fadeBack,
                    plat::kPaletteSize);
    if (!fadeBack) {
        if (percent == 100) {
            plat::Palette entries{};
            std::copy(target, target + plat::kPaletteSize, entries.begin());
            WriteDisplayPalette(entries, /*report=*/false);
        }
        StopPaletteFade();
    }
    return true;
}
