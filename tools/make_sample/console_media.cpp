#include "tools/make_sample/console_media.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/console_book.h"

namespace sample::console {
namespace {

constexpr uint32_t kRate = 22050;
constexpr double kTwoPi = 2 * std::numbers::pi;
// Loops last two seconds; every tone in them repeats a whole number of times in that span.
constexpr double kLoopSeconds = 2.0;

// 8-bit unsigned mono from levels of -1 to 1.
pubwriter::Wav Pcm8(const std::vector<double>& levels)
{
    pubwriter::Wav wav;
    wav.format.channels = 1;
    wav.format.bitsPerSample = 8;
    wav.format.samplesPerSec = kRate;
    wav.data.reserve(levels.size());
    for (double level : levels)
        wav.data.push_back(
            static_cast<uint8_t>(std::lround(128 + 127 * std::clamp(level, -1.0, 1.0))));
    return wav;
}

// A repeatable noise source (a linear congruential generator), -1 to 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next()
    {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / double(1u << 23) - 1.0;
    }

private:
    uint32_t state_;
};

// Noise low-passed by `smooth` (0 keeps it white, towards 1 makes it duller), its end faded
// into its start so that the loop joins without a click.
std::vector<double> LoopedNoise(uint32_t seed, double smooth, size_t frames)
{
    const size_t overlap = kRate / 10;
    Noise noise(seed);
    std::vector<double> raw(frames + overlap);
    double last = 0;
    for (double& v : raw) {
        last = smooth * last + (1 - smooth) * noise.Next();
        v = last;
    }
    std::vector<double> out(raw.begin(), raw.begin() + frames);
    for (size_t i = 0; i < overlap; ++i) {
        const double w = double(i) / overlap;
        out[i] = w * raw[i] + (1 - w) * raw[frames + i];
    }
    return out;
}

std::vector<double> Blip(double hz, double seconds, double sweep, double partial)
{
    const auto frames = static_cast<size_t>(seconds * kRate);
    std::vector<double> levels(frames);
    double phase = 0;
    for (size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-4.5 * t / seconds);
        phase += kTwoPi * hz * (1 + sweep * t / seconds) / kRate;
        levels[i] = 0.6 * envelope * (std::sin(phase) + partial * std::sin(3 * phase));
    }
    return levels;
}

}  // namespace

plat::Palette ConsolePalette()
{
    plat::Palette p{};
    const plat::PaletteEntry fixed[] = {
        {0, 0, 0, 0},       {255, 255, 255, 0}, {247, 247, 247, 0}, {0, 255, 255, 0},
        {206, 206, 206, 0}, {165, 140, 140, 0}, {162, 190, 165, 0}, {231, 231, 231, 0},
        {76, 74, 74, 0},    {0, 58, 8, 0},      {99, 0, 0, 0},      {24, 40, 82, 0},
        {46, 96, 178, 0},   {214, 44, 32, 0},   {38, 176, 64, 0},   {238, 168, 28, 0},
    };
    for (size_t i = 0; i < std::size(fixed); ++i) p[i] = fixed[i];
    // None of the ramps passes through one of the fixed colours: the console takes the lowest
    // index of each, and each appears once.
    PaletteRamp(p, kSeaRamp, 64, {8, 28, 70, 0}, {120, 200, 236, 0});
    PaletteRamp(p, kLeafRamp, 64, {14, 54, 22, 0}, {180, 226, 96, 0});
    PaletteRamp(p, kSandRamp, 64, {92, 64, 30, 0}, {244, 220, 150, 0});
    PaletteRamp(p, kSlateRamp, 48, {30, 34, 44, 0}, {196, 202, 214, 0});
    return p;
}

pubwriter::Bmp8 ConsoleCursor(bool hand)
{
    constexpr int32_t s = kConsoleCursorSide;
    Canvas c(s, s, kKey);
    if (hand) {
        // A pointing finger above a fist.
        c.Fill(Box{9, 1, 14, 12}, kBlack);
        c.Fill(Box{10, 2, 13, 12}, kWhite);
        c.Fill(Box{5, 10, 20, 22}, kBlack);
        c.Fill(Box{6, 11, 19, 21}, kWhite);
        for (int32_t x = 9; x < 19; x += 3) c.Fill(Box{x, 11, x + 1, 15}, kBlack);
    } else {
        // A cross with a hollow centre: drawn centred on the mouse, its middle is the point.
        const int32_t m = s / 2;
        c.Fill(Box{m - 2, 1, m + 2, s - 1}, kBlack);
        c.Fill(Box{1, m - 2, s - 1, m + 2}, kBlack);
        c.Fill(Box{m - 1, 2, m + 1, s - 2}, kWhite);
        c.Fill(Box{2, m - 1, s - 2, m + 1}, kWhite);
        c.Fill(Box{m - 3, m - 3, m + 3, m + 3}, kKey);
    }
    pubwriter::Bmp8 bmp;
    bmp.width = s;
    bmp.height = s;
    bmp.pixels = c.Pixels();
    bmp.palette = ConsolePalette();
    return bmp;
}

pubwriter::Wav ConsoleOneShot(uint32_t n)
{
    struct Shot {
        double hz, seconds, sweep, partial;
    };
    // Synths sweep, bips are short and bright, the click is a tick of noise-like partials.
    static const Shot kShots[14] = {
        {440, 0.30, 0.5, 0.3}, {2400, 0.03, 0, 0.8},   {1320, 0.08, 0, 0.2}, {180, 0.35, -0.4, 0.5},
        {990, 0.12, 0.6, 0.1}, {330, 0.25, 0, 0.9},    {1760, 0.06, 0, 0.3}, {523, 0.30, 0.3, 0.4},
        {1200, 0.07, 0, 0.1},  {1500, 0.07, 0, 0.2},   {880, 0.09, 0, 0.1},  {1100, 0.06, 0.2, 0.1},
        {1650, 0.05, 0, 0.2},  {700, 0.08, -0.2, 0.1},
    };
    if (n < 1 || n > 14) return Pcm8({});
    const Shot& s = kShots[n - 1];
    return Pcm8(Blip(s.hz, s.seconds, s.sweep, s.partial));
}

pubwriter::Wav ConsoleLoop(uint32_t n)
{
    const auto frames = static_cast<size_t>(kLoopSeconds * kRate);
    std::vector<double> levels(frames, 0.0);
    const auto tone = [&](double hz, double level) {
        for (size_t i = 0; i < frames; ++i) levels[i] += level * std::sin(kTwoPi * hz * i / kRate);
    };
    const auto add = [&](const std::vector<double>& noise, double level, double swellHz) {
        for (size_t i = 0; i < frames; ++i) {
            const double swell = 0.65 + 0.35 * std::sin(kTwoPi * swellHz * i / kRate);
            levels[i] += level * swell * noise[i];
        }
    };
    switch (n) {
        case 1:  // airhiss
            add(LoopedNoise(11, 0.2, frames), 0.35, 0.5);
            break;
        case 2:  // cfan: a hum beaten by the blades
            tone(110, 0.25);
            tone(116, 0.2);
            add(LoopedNoise(12, 0.8, frames), 0.3, 6);
            break;
        case 3:  // hum
            tone(50, 0.35);
            tone(100, 0.2);
            tone(150, 0.08);
            break;
        case 4:  // power: a buzz
            for (int k = 1; k <= 9; k += 2) tone(60.0 * k, 0.3 / k);
            break;
        case 5:  // water: dull noise with a slow gurgle
            add(LoopedNoise(15, 0.93, frames), 0.9, 1.5);
            break;
        case 6:  // wind
            add(LoopedNoise(16, 0.97, frames), 1.6, 0.5);
            break;
        case 7: {  // rain: soft hiss and drops
            add(LoopedNoise(17, 0.5, frames), 0.15, 1);
            Noise drops(170);
            for (int d = 0; d < 60; ++d) {
                const auto at = static_cast<size_t>((drops.Next() + 1) / 2 * (frames - 400));
                for (size_t i = 0; i < 300; ++i)
                    levels[at + i] += 0.3 * std::exp(-double(i) / 40) * drops.Next();
            }
            break;
        }
        default:
            return Pcm8({});
    }
    return Pcm8(levels);
}

pubwriter::Wav ConsoleWelcome()
{
    // A major chord that rises one note at a time and dies away.
    constexpr double kSeconds = 1.6;
    const auto frames = static_cast<size_t>(kSeconds * kRate);
    std::vector<double> levels(frames, 0.0);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (size_t k = 0; k < std::size(notes); ++k) {
        const auto start = static_cast<size_t>(k * 0.12 * kRate);
        for (size_t i = start; i < frames; ++i) {
            const double t = double(i - start) / kRate;
            levels[i] += 0.18 * std::min(1.0, t / 0.01) * std::exp(-2.2 * t) *
                         std::sin(kTwoPi * notes[k] * t);
        }
    }
    return Pcm8(levels);
}

}  // namespace sample::console
