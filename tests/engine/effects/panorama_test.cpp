#include "engine/effects/panorama.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kRadius = 407.4366547808163;
constexpr double kPi = 3.14159265358979323846;

// Panoramas that tell a sample's column (mod 256) and its row (in fours) apart.
std::vector<uint8_t> Panorama(bool rows)
{
    std::vector<uint8_t> p(size_t(kPanoramaColumns) * kPanoramaRows);
    for (int32_t r = 0; r < kPanoramaRows; ++r)
        for (int32_t c = 0; c < kPanoramaColumns; ++c)
            p[size_t(r) * kPanoramaColumns + c] = static_cast<uint8_t>(rows ? r / 4 : c & 0xFF);
    return p;
}

struct View {
    int32_t yaw;
    int32_t pitch;  // 1/1024 degree
    int32_t fov;    // 1/1024 degree
};

std::vector<uint8_t> Draw(const std::vector<uint8_t>& panorama, View view, ptrdiff_t pitch = 640)
{
    std::vector<uint8_t> out(size_t(pitch) * kWarpViewHeight, 0xEE);
    PanoramaViewState state;
    state.source = panorama.data();
    state.destination = out.data();
    state.destinationPitch = pitch;
    state.yaw = view.yaw;
    state.pitch = view.pitch;
    state.fieldOfView = view.fov;
    WarpPanoramaView(state);
    return out;
}

// The exact projection of one view pixel, with the corrected view values.
void Exact(const WarpGrid& grid, int32_t px, int32_t py, double* column, double* row)
{
    const double p = grid.pitch / 1024.0 * kPi / 180.0;
    const double c = std::cos(p), s = std::sin(p);
    const double x = px - 320.0, y = py - 184.0;
    const double d = grid.focalLength * c - y * s;
    *column = kRadius * std::atan2(x, d) + grid.yaw;
    *row = std::trunc(y * c + grid.focalLength * s) * kRadius / std::sqrt(x * x + d * d) + 512.0;
}

// Every pixel against the exact projection: the grid interpolation stays within a few pixels.
void ExpectSamplesNearExact(View view)
{
    static const std::vector<uint8_t> columns = Panorama(false);
    static const std::vector<uint8_t> rows = Panorama(true);
    const std::vector<uint8_t> a = Draw(columns, view);
    const std::vector<uint8_t> b = Draw(rows, view);
    WarpGrid grid;
    ComputeWarpGrid(view.yaw, view.pitch, view.fov, &grid);
    int worstColumn = 0, worstRow = 0;
    for (int32_t y = 0; y < kWarpViewHeight; ++y) {
        for (int32_t x = 0; x < kWarpViewWidth; ++x) {
            double column = 0, row = 0;
            Exact(grid, x, y, &column, &row);
            const int expectColumn = (int(std::floor(column)) % 2560 + 2560) % 2560;
            const int got = a[size_t(y) * 640 + x];
            const int diff = std::abs(((got - (expectColumn & 0xFF)) + 384) % 256 - 128);
            worstColumn = std::max(worstColumn, diff);
            const int expectRow = std::clamp(int(std::floor(row)), 0, 1023);
            worstRow = std::max(worstRow, std::abs(b[size_t(y) * 640 + x] * 4 + 2 - expectRow));
        }
    }
    EXPECT_LE(worstColumn, 4) << "yaw " << view.yaw << " pitch " << view.pitch;
    EXPECT_LE(worstRow, 6) << "yaw " << view.yaw << " pitch " << view.pitch;
}

}  // namespace

TEST(WarpTest, YawIsCorrectedOnceIntoItsRange)
{
    struct Case {
        int32_t in, out;
    } cases[] = {{1281, -1279}, {-1280, 1280}, {3900, 1340}, {1280, 1280}, {-1279, -1279}};
    static const std::vector<uint8_t> columns = Panorama(false);
    for (const Case& c : cases) {
        std::vector<uint8_t> out(640 * 368);
        PanoramaViewState state{columns.data(), out.data(), 640, c.in, 0, 75 * 1024};
        WarpPanoramaView(state);
        EXPECT_EQ(state.yaw, c.out) << c.in;
    }
}

TEST(WarpTest, WideFieldOfViewIsLimitedToThePanoramasHeight)
{
    WarpGrid grid;
    ComputeWarpGrid(0, 0, 170 * 1024, &grid);
    EXPECT_NEAR(grid.focalLength, 146.5, 0.1);
    EXPECT_NEAR(grid.focalLength, 184.0 / std::tan(0.8984954979), 1e-9);
    EXPECT_EQ(grid.pitch, 0);  // the whole height is in view: no pitch is left
}

TEST(WarpTest, PitchIsClampedToItsLimitAndWrittenBack)
{
    std::vector<uint8_t> out(640 * 368);
    static const std::vector<uint8_t> columns = Panorama(false);
    for (int32_t sign : {1, -1}) {
        PanoramaViewState state{columns.data(), out.data(), 640, 0, sign * 60 * 1024, 75 * 1024};
        WarpPanoramaView(state);
        WarpGrid grid;
        ComputeWarpGrid(0, 0, 75 * 1024, &grid);
        EXPECT_NEAR(grid.pitchLimit, 27.7, 0.05);
        EXPECT_EQ(state.pitch, static_cast<int32_t>(sign * grid.pitchLimit * 1024.0));
    }
    // A pitch inside the limit stays.
    PanoramaViewState state{columns.data(), out.data(), 640, 0, 10 * 1024, 75 * 1024};
    WarpPanoramaView(state);
    EXPECT_EQ(state.pitch, 10 * 1024);
}

TEST(WarpTest, DrawsTheExactProjectionWithinAFewPixels)
{
    const View views[] = {
        {0, 0, 75 * 1024},     // column 0 in the middle of the view: spans across it
        {330, 0, 75 * 1024},   // column 0 at the left edge
        {-5, 0, 75 * 1024},    // column 0 just right of the centre
        {1280, 0, 75 * 1024},  // the seam at the centre from the other side
        {700, 20 * 1024, 75 * 1024}, {700, -20 * 1024, 60 * 1024}, {1000, 0, 40 * 1024},
    };
    for (const View& v : views) ExpectSamplesNearExact(v);
}

TEST(WarpTest, SteepestPitchesStayInsideThePanorama)
{
    // The panorama is exactly 2560 x 1024: a sample past its last row would be caught here.
    static const std::vector<uint8_t> rows = Panorama(true);
    for (int32_t fov : {0, 1024, 75 * 1024, 129 * 1024, 170 * 1024, 359 * 1024}) {
        for (int32_t pitch : {INT32_MIN, -90 * 1024, 90 * 1024, INT32_MAX}) {
            const std::vector<uint8_t> out = Draw(rows, View{INT32_MIN, pitch, fov});
            ASSERT_EQ(out.size(), size_t{640} * 368);
        }
    }
    // At the steepest downward pitch of 75 degrees the bottom line reaches the last row.
    const std::vector<uint8_t> out = Draw(rows, View{0, 90 * 1024, 75 * 1024});
    EXPECT_GE(out[size_t(367) * 640 + 320], 1020 / 4);
}

TEST(WarpTest, RowsFollowTheDestinationPitch)
{
    static const std::vector<uint8_t> columns = Panorama(false);
    const std::vector<uint8_t> tight = Draw(columns, View{100, 0, 75 * 1024});
    const std::vector<uint8_t> wide = Draw(columns, View{100, 0, 75 * 1024}, 800);
    for (int32_t y = 0; y < kWarpViewHeight; ++y) {
        for (int32_t x = 0; x < kWarpViewWidth; ++x)
            ASSERT_EQ(wide[size_t(y) * 800 + x], tight[size_t(y) * 640 + x]) << x << "," << y;
        for (int32_t x = kWarpViewWidth; x < 800; ++x) ASSERT_EQ(wide[size_t(y) * 800 + x], 0xEE);
    }
}

TEST(WarpTest, SpansOutsideThePanoramaWrapColumnsAndHoldRows)
{
    static const std::vector<uint8_t> rows = Panorama(true);
    static const std::vector<uint8_t> columns = Panorama(false);
    WarpPoint points[21];
    for (int32_t i = 0; i < 21; ++i) {
        points[i].u = (-3000 + 32 * i) * 65536;  // left of column 0 by more than a turn
        points[i].v = 1100 * 65536;              // below the last row
    }
    std::vector<uint8_t> line(640);
    RenderPanoramaSpan(rows.data(), line.data(), points);
    for (uint8_t px : line) EXPECT_EQ(px, 1023 / 4);
    RenderPanoramaSpan(columns.data(), line.data(), points);
    // Column x takes point k + 1 less (31 - m) steps: -2999 + x, which wraps to 2121 + x.
    for (int32_t x = 0; x < 640; x += 37) EXPECT_EQ(line[x], (5121 - 3000 + x) & 0xFF) << x;
}
