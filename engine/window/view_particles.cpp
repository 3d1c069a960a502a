#include "engine/window/view_particles.h"

#include <array>
#include <memory>

#include "platform/base/random.h"

namespace {

constexpr uint16_t kUnset = 65535;

struct Particle {
    uint16_t startX = 0;
    uint16_t startY = 0;
    uint16_t speed = 0;
    uint16_t x = kUnset;
    uint16_t y = kUnset;
};

// The first and last columns are fixed; the ones between rise evenly.
constexpr std::array<int32_t, 10> kFirstColumns{10, 15, 18, 22, 24, 26, 30, 35, 45, 47};
constexpr std::array<int32_t, 3> kLastColumns{631, 635, 637};
constexpr uint32_t kMiddleColumns = kFineDropCount - kFirstColumns.size() - kLastColumns.size();

struct ParticleSets {
    std::array<Particle, kFineDropCount> drops;
    std::array<Particle, kStreakCount> streaks;
};
std::unique_ptr<ParticleSets> s_pSets;

uint16_t RandBelow(int32_t n)
{
    return static_cast<uint16_t>(plat::Rand() % n);
}

void CreateSets()
{
    s_pSets = std::make_unique<ParticleSets>();
    for (uint32_t i = 0; i < kFineDropCount; ++i) {
        Particle& p = s_pSets->drops[i];
        p.startX = static_cast<uint16_t>(FineDropColumn(i));
        p.startY = RandBelow(100);
        p.speed = static_cast<uint16_t>((plat::Rand() & 15) + 10);
    }
    for (Particle& p : s_pSets->streaks) {
        p.startX = RandBelow(630);
        p.startY = RandBelow(100);
        p.speed = static_cast<uint16_t>(plat::Rand() % 31 + 30);
    }
}

void PlaceUnset(Particle* particles, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        Particle& p = particles[i];
        if (p.x == kUnset && p.y == kUnset) {
            p.x = p.startX;
            p.y = p.startY;
        }
    }
}

bool InAreas(int32_t x, int32_t y, const WireRect* areas, uint32_t count)
{
    if (areas == nullptr) return true;
    for (uint32_t i = 0; i < count; ++i) {
        const WireRect& a = areas[i];
        if (x >= a.left && x < a.right && y >= a.top && y < a.bottom) return true;
    }
    return false;
}

// What one particle paints on one row of its trail: up to three pixels from column x.
struct TrailRow {
    int32_t pixels;    // 0..3
    int32_t firstCol;  // offset of the first painted pixel from the particle's x
    uint8_t colours[3];
};

// Moves one particle a frame on, painting rows 0..rows-1 of its trail; the area test uses
// column x + testOffset. A particle whose head lies at or past the end starts again.
template <typename RowOf>
void StepParticle(Particle& p, uint8_t* first, uint8_t* end, int32_t rows, int32_t testOffset,
                  const WireRect* areas, uint32_t areaCount, RowOf rowOf, bool newColumn)
{
    const int64_t span = end - first;
    const int64_t head = int64_t{p.y} * kParticleRowBytes + p.x;
    if (head >= span) {
        p.x = kUnset;
        p.y = kUnset;
        if (newColumn) p.startX = RandBelow(630);
        p.startY = RandBelow(100);
        return;
    }
    for (int32_t r = 0; r < rows; ++r) {
        const int64_t rowStart = int64_t{p.y + r} * kParticleRowBytes + p.x;
        if (rowStart >= span) break;
        const TrailRow row = rowOf(r);
        if (!InAreas(p.x + testOffset, p.y + r, areas, areaCount)) continue;
        for (int32_t k = 0; k < row.pixels; ++k) {
            const int64_t at = rowStart + row.firstCol + k;
            if (at < span) first[at] = row.colours[k];
        }
    }
    p.y = static_cast<uint16_t>(p.y + p.speed);
}

}  // namespace

int32_t FineDropColumn(uint32_t i)
{
    if (i < kFirstColumns.size()) return kFirstColumns[i];
    const uint32_t fromEnd = kFineDropCount - 1 - i;
    if (fromEnd < kLastColumns.size()) return kLastColumns[kLastColumns.size() - 1 - fromEnd];
    const int32_t low = kFirstColumns.back();
    const int32_t high = kLastColumns.front();
    const int32_t k = static_cast<int32_t>(i - kFirstColumns.size()) + 1;
    return low + k * (high - low) / static_cast<int32_t>(kMiddleColumns + 1);
}

uint32_t DrawParticleOverlay(uint8_t* first, uint8_t* end, const WireRect* areas,
                             uint32_t areaCount, uint8_t colour1, uint8_t colour2, uint8_t colour3)
{
    // The sets are made unplaced: the first frame only gives the particles fresh start rows,
    // and every later frame places those that are unset.
    if (!s_pSets) {
        CreateSets();
    } else {
        PlaceUnset(s_pSets->drops.data(), kFineDropCount);
        PlaceUnset(s_pSets->streaks.data(), kStreakCount);
    }
    if (first == nullptr || end <= first) return 1;

    const auto dropRow = [colour1](int32_t) { return TrailRow{1, 0, {colour1, 0, 0}}; };
    for (Particle& p : s_pSets->drops)
        StepParticle(p, first, end, 5, 0, areas, areaCount, dropRow, false);

    const auto streakRow = [colour2, colour3](int32_t r) {
        if (r >= 4 && r <= 14) return TrailRow{3, 0, {colour2, colour3, colour2}};
        return TrailRow{1, 1, {colour3, 0, 0}};
    };
    for (Particle& p : s_pSets->streaks)
        StepParticle(p, first, end, 16, 1, areas, areaCount, streakRow, true);
    return 1;
}

void ResetParticleOverlay()
{
    s_pSets.reset();
}
