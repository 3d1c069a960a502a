/*
 * Draws the sample's sprite animations as palette-index frames and saves them as TAN files. Each
 * Sample function gets an empty TAN from Transparent, paints one new Canvas per frame on the cyan
 * key and appends its pixels, so frames play in the order they are pushed. Canvas and frame sizes
 * come from the same constants and have to stay equal. WriteSampleAnimations makes the ANIMS
 * directory first, then builds and writes the animations one after another.
 */
#include "tools/make_sample/sample_animations.h"

#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "tools/make_sample/canvas.h"
#include "tools/make_sample/sample_publication.h"

namespace sample {

namespace {

// Sets the size, palette and transparency the animations share; the frames are left for the
// caller, whose canvases must have this same width and height.
pubwriter::Tan Transparent(int32_t width, int32_t height)
{
    pubwriter::Tan tan;
    tan.width = static_cast<uint32_t>(width);
    tan.height = static_cast<uint32_t>(height);
    tan.transparent = true;
    tan.palette = SamplePalette();
    return tan;
}

// A thick line of discs from (x0, y0) to (x1, y1).
void Stroke(Canvas& c, double x0, double y0, double x1, double y1, int32_t radius, uint8_t index)
{
    // The length is cut to a whole number and one is added, so neighbouring discs lie less than a
    // pixel apart and a stroke of no length still divides by 1. From (0, 0) to (3, 4) the length 5
    // gives 6 steps and 7 discs.
    const int32_t steps = static_cast<int32_t>(std::hypot(x1 - x0, y1 - y0)) + 1;
    for (int32_t s = 0; s <= steps; ++s) {
        const double t = static_cast<double>(s) / steps;
        c.Disc(static_cast<int32_t>(std::lround(x0 + (x1 - x0) * t)),
               static_cast<int32_t>(std::lround(y0 + (y1 - y0) * t)), radius, index);
    }
}

}  // namespace

// The wing height follows one whole cosine wave over kBirdFrames, so the step from the last frame
// back to the first is as smooth as the others. The body stays still while the wing tips move:
// their y is 10 in frame 0, 32 in frame 2 and 54 in frame 4.
pubwriter::Tan SampleBird()
{
    constexpr int32_t kW = 72;
    constexpr int32_t kH = 56;
    pubwriter::Tan tan = Transparent(kW, kH);
    for (uint32_t f = 0; f < kBirdFrames; ++f) {
        Canvas c(kW, kH, kKeyCyan);
        // The wing tips go from high above the body to below it and back over eight frames.
        const double lift = std::cos(2 * std::numbers::pi * f / kBirdFrames) * 22;
        const double cx = kW / 2.0;
        const double cy = kH / 2.0 + 4;
        Stroke(c, cx - 4, cy - 2, 6, cy - lift, 3, kInk);
        Stroke(c, cx + 4, cy - 2, kW - 7, cy - lift, 3, kInk);
        c.Disc(static_cast<int32_t>(cx), static_cast<int32_t>(cy), 7, kInk);
        // Head and beak sit right of the body, so the bird faces right.
        c.Disc(static_cast<int32_t>(cx) + 8, static_cast<int32_t>(cy) - 5, 4, kInk);
        c.Fill(Box{static_cast<int32_t>(cx) + 11, static_cast<int32_t>(cy) - 6,
                   static_cast<int32_t>(cx) + 16, static_cast<int32_t>(cy) - 4},
               kOrange);
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

// The butterfly's flight is drawn inside a wide frame, so the sprite itself need not be moved: x
// crosses from left to right while y makes two sine waves of 8 pixels around the middle.
pubwriter::Tan SampleButterfly()
{
    constexpr int32_t kH = 48;
    constexpr uint32_t kFrames = 16;
    pubwriter::Tan tan = Transparent(kButterflyWidth, kH);
    for (uint32_t f = 0; f < kFrames; ++f) {
        Canvas c(kButterflyWidth, kH, kKeyCyan);
        // Multiplying before dividing lets the last frame land exactly on the right margin: x is
        // 12 in frame 0, 12 + 216 / 15 = 26 in frame 1 and 228 in frame 15.
        const int32_t x = 12 + static_cast<int32_t>(f) * (kButterflyWidth - 24) / (kFrames - 1);
        const int32_t y = kH / 2 + static_cast<int32_t>(
                                       std::lround(std::sin(2 * std::numbers::pi * f / 8.0) * 8));
        // Wings open on even frames and folded on odd ones.
        const int32_t span = f % 2 == 0 ? 9 : 4;
        // Each wing's radius equals its distance from the body's centre line, so the pairs meet at
        // x whether span is 9 or 4. The body is filled last to cover the join.
        c.Disc(x - span, y - 5, span, kPurple);
        c.Disc(x + span, y - 5, span, kPurple);
        c.Disc(x - span / 2 - 1, y + 5, span / 2 + 1, kPink);
        c.Disc(x + span / 2 + 1, y + 5, span / 2 + 1, kPink);
        c.Fill(Box{x - 1, y - 8, x + 2, y + 9}, kInk);
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

// Over the ten frames the star turns only a fifth of a circle. That brings each point to where its
// neighbour began, so the animation repeats without a jump.
pubwriter::Tan SampleStar()
{
    constexpr int32_t kSide = 48;
    constexpr uint32_t kFrames = 10;
    pubwriter::Tan tan = Transparent(kSide, kSide);
    for (uint32_t f = 0; f < kFrames; ++f) {
        Canvas c(kSide, kSide, kKeyCyan);
        const double mid = kSide / 2.0;
        // Five points a fifth of a turn apart, turned a tenth of a fifth each frame.
        for (int32_t p = 0; p < 5; ++p) {
            const double a = 2 * std::numbers::pi * (p / 5.0 + f / (5.0 * kFrames));
            // An arm reaches 20 pixels plus the stroke's 3 from the centre at 24, which keeps it
            // inside the 48-pixel frame at any angle.
            Stroke(c, mid, mid, mid + std::cos(a) * 20, mid + std::sin(a) * 20, 3, kOrange);
        }
        c.Disc(static_cast<int32_t>(mid), static_cast<int32_t>(mid), 7, kYellow);
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

// Growing and shrinking use the same six pictures; a drop shows them in reverse order.
pubwriter::Tan SampleSparkle(bool growing)
{
    constexpr int32_t kSide = 64;
    constexpr uint32_t kFrames = 6;
    pubwriter::Tan tan = Transparent(kSide, kSide);
    for (uint32_t f = 0; f < kFrames; ++f) {
        Canvas c(kSide, kSide, kKeyCyan);
        const uint32_t step = growing ? f : kFrames - 1 - f;
        // The radius runs from 6 at step 0 to 28.5 at step 5; with the spark's own 2 it stays
        // within the 32 pixels from centre to edge.
        const double radius = 6 + 4.5 * step;
        for (int32_t s = 0; s < 8; ++s) {
            // Eight sparks stand an eighth of a turn apart, and each step turns the ring by a
            // quarter of that gap, so it swirls as it changes size.
            const double a = 2 * std::numbers::pi * (s / 8.0 + step / 32.0);
            c.Disc(static_cast<int32_t>(std::lround(kSide / 2.0 + std::cos(a) * radius)),
                   static_cast<int32_t>(std::lround(kSide / 2.0 + std::sin(a) * radius)), 2,
                   s % 2 == 0 ? kYellow : kWhite);
        }
        tan.frames.push_back(c.Pixels());
    }
    return tan;
}

bool WriteSampleAnimations(const std::string& timeDir, std::string* error)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(timeDir) / "ANIMS";
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A directory that already exists is no error here, so the files can be written again into the
    // same place.
    if (ec) {
        if (error != nullptr) *error = "cannot create " + dir.string() + ": " + ec.message();
        return false;
    }
    // The chain stops at the first failure, leaving that reason in place and the earlier files on
    // disk. The names must match the constants in the header, by which the pages and objects refer
    // to them.
    return pubwriter::WriteTan((dir / "BIRD.TAN").string(), SampleBird(), error) &&
           pubwriter::WriteTan((dir / "FLY.TAN").string(), SampleButterfly(), error) &&
           pubwriter::WriteTan((dir / "STAR.TAN").string(), SampleStar(), error) &&
           pubwriter::WriteTan((dir / "KEYUP.TAN").string(), SampleSparkle(true), error) &&
           pubwriter::WriteTan((dir / "KEYDOWN.TAN").string(), SampleSparkle(false), error);
}

}  // namespace sample
