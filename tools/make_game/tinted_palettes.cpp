#include "tools/make_game/tinted_palettes.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "tools/make_sample/sample_publication.h"

namespace gamepub {

namespace {

struct Tint {
    const char* word;
    double r, g, b;
};
constexpr Tint kTints[] = {
    {"night", 0.25, 0.3, 0.6},
    {"dusk", 1.0, 0.6, 0.45},
    {"dawn", 0.95, 0.75, 0.8},
    {"cloud", 0.7, 0.7, 0.72},
    {"gog", 0.3, 1.0, 0.3},
    {"emergncy", 1.0, 0.35, 0.3},
    // What the game fades in from: the scene dark, text and cursor colours kept.
    {"black", 0.0, 0.0, 0.0},
};
constexpr size_t kDayTint = std::size(kTints);
// The mid greys of the grey ramp nearest the grey the top bar writes a body word in (127, 127,
// 127) and the panels' labels: kept as they are, so that the word reads grey, not blue, at night.
constexpr size_t kTextGreys[] = {sample::kGreyRamp + 23, sample::kGreyRamp + 24};

}  // namespace

size_t TintOf(const std::string& file)
{
    std::string lower = file;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (size_t t = 0; t < std::size(kTints); ++t) {
        if (lower.find(kTints[t].word) != std::string::npos) return t;
    }
    return kDayTint;
}

plat::Palette TintedPalette(size_t tint)
{
    plat::Palette p = sample::SamplePalette();
    if (tint >= std::size(kTints)) return p;
    const Tint& t = kTints[tint];
    // The fixed colours at the bottom stay as they are: text and cursors keep their look.
    for (size_t i = sample::kSkyRamp; i < p.size(); ++i) {
        if (std::find(std::begin(kTextGreys), std::end(kTextGreys), i) != std::end(kTextGreys))
            continue;
        p[i].r = static_cast<uint8_t>(p[i].r * t.r);
        p[i].g = static_cast<uint8_t>(p[i].g * t.g);
        p[i].b = static_cast<uint8_t>(p[i].b * t.b);
    }
    return p;
}

}  // namespace gamepub
