// The rain drawn over a 640 x 368 back buffer with guard bytes on either side: the drops'
// shapes, where they may show, and how they fall and start again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/events/event_handlers.h"
#include "game/events/rain_overlay.h"
#include "platform/base/random.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kWidth = 640;
constexpr int kRows = 368;
constexpr int kGuard = 64;
// Neither the background 0 nor one of the drop colours, so a drop drawn into a guard shows up in
// the comparison.
constexpr uint8_t kGuardByte = 0xEE;
constexpr uint8_t kFine = 1, kEdge = 2, kCore = 3;

// Each test places a few drops, draws a frame and builds the same picture in expected. Most
// compare the two buffers whole, guards included, so a stray pixel fails as a missing one does.
class RainTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        buffer.assign(kGuard + kWidth * kRows + kGuard, 0);
        std::fill(buffer.begin(), buffer.begin() + kGuard, kGuardByte);
        std::fill(buffer.end() - kGuard, buffer.end(), kGuardByte);
        // Copied after the guards are filled, so that expected differs from the start only by what
        // a test adds.
        expected = buffer;
        // Every drop waits below the buffer, so that this frame draws none of them.
        g_Rain.bFilled = 1;
        for (RainDrop& d : g_Rain.fine) Park(d);
        for (RainDrop& d : g_Rain.heavy) Park(d);
    }
    // Parking lasts for one frame: the next Draw finds the drop past the limit and sets its column
    // to -1, and the frame after that starts it again. Park again before each further frame that
    // should show chosen drops only.
    static void Park(RainDrop& d)
    {
        d.column = 5;
        d.row = kRows;
        d.fall = 10;
    }
    uint8_t* Pixels() { return buffer.data() + kGuard; }
    uint8_t* Limit() { return Pixels() + kWidth * kRows; }
    // Without arguments this passes no list and a count of 0, which lets rain show everywhere; a
    // list given with a count of 0 shows none.
    uint32_t Draw(WireRect* rects = nullptr, uint32_t count = 0)
    {
        return OnDrawParticleOverlay(Pixels(), Limit(), rects, count, kFine, kEdge, kCore);
    }
    void Expect(int x, int y, uint8_t colour) { expected[kGuard + y * kWidth + x] = colour; }
    // x is the left of three columns. Rows 0 to 3 and row 15 have the core pixel alone, rows 4 to
    // 14 an edge pixel on both sides. A smaller rows gives the part of a drop left above the
    // limit.
    void ExpectHeavy(int x, int y, int rows = 16)
    {
        for (int k = 0; k < rows; ++k) {
            if (k < 4 || k == 15) {
                Expect(x + 1, y + k, kCore);
            } else {
                Expect(x, y + k, kEdge);
                Expect(x + 1, y + k, kCore);
                Expect(x + 2, y + k, kEdge);
            }
        }
    }
    std::vector<uint8_t> buffer, expected;
};

TEST_F(RainTest, FineDropsAreFivePixelsAndHeavyOnesSixteenRowsByThree)
{
    RainDrop& fine = g_Rain.fine[3];
    fine.column = 100;
    fine.row = 10;
    fine.fall = 12;
    RainDrop& heavy = g_Rain.heavy[2];
    heavy.column = 637;  // its right column is the row's last
    heavy.row = 20;
    heavy.fall = 40;
    EXPECT_EQ(Draw(), 1u);
    for (int k = 0; k < 5; ++k) Expect(100, 10 + k, kFine);
    ExpectHeavy(637, 20);
    EXPECT_EQ(buffer, expected);
    // A drop is drawn at its row first and moved afterwards: 10 + 12 = 22 here, and 20 + 40 = 60
    // for the heavy one.
    EXPECT_EQ(fine.row, 22);
    EXPECT_EQ(heavy.row, 60);
    // Every other drop waited and takes its start next frame.
    EXPECT_EQ(g_Rain.fine[0].column, -1);
    EXPECT_EQ(g_Rain.heavy[0].column, -1);
}

TEST_F(RainTest, DropsStopAtTheLimitAndStartAgainFromTheTop)
{
    RainDrop& fine = g_Rain.fine[3];
    fine.column = 100;
    // Row 366 leaves room for two of the five pixels, on rows 366 and 367.
    fine.row = kRows - 2;
    fine.fall = 12;
    fine.startColumn = 100;
    fine.startRow = 7;
    RainDrop& heavy = g_Rain.heavy[0];
    heavy.column = 200;
    // Row 362 leaves six rows: four of core alone and two with edges.
    heavy.row = kRows - 6;
    heavy.fall = 40;
    Draw();
    Expect(100, kRows - 2, kFine);
    Expect(100, kRows - 1, kFine);
    ExpectHeavy(200, kRows - 6, 6);
    EXPECT_EQ(buffer, expected);  // the guard bytes after the limit untouched

    // Both are now past the limit: they wait, then start again at their start.
    Draw();
    EXPECT_EQ(fine.column, -1);
    EXPECT_EQ(heavy.column, -1);
    // The start values are read back after the drops have run out, not taken from what was set
    // above, and before the frame that uses them.
    const int16_t restartRow = fine.startRow;
    const int16_t heavyColumn = heavy.startColumn;
    // The last frame set the other drops to wait for a start as well, so they are parked again to
    // keep them out of the next picture.
    for (RainDrop& d : g_Rain.fine) Park(d);
    for (RainDrop& d : g_Rain.heavy) Park(d);
    fine.column = -1;
    heavy.column = -1;
    // Clears the first frame's pixels; the new vector is all zeros, so the guards have to be
    // written again.
    buffer = expected = std::vector<uint8_t>(buffer.size(), 0);
    std::fill(buffer.begin(), buffer.begin() + kGuard, kGuardByte);
    std::fill(buffer.end() - kGuard, buffer.end(), kGuardByte);
    expected = buffer;
    Draw();
    for (int k = 0; k < 5; ++k) Expect(100, restartRow + k, kFine);
    // The row has already moved on by one fall, so subtracting it gives the row the drop was drawn
    // at.
    ExpectHeavy(heavyColumn, heavy.row - heavy.fall);
    EXPECT_EQ(buffer, expected);
}

TEST_F(RainTest, RectanglesSayWhereRainShows)
{
    RainDrop& fine = g_Rain.fine[3];
    fine.column = 100;
    fine.row = 10;
    RainDrop& heavy = g_Rain.heavy[0];
    heavy.column = 200;
    heavy.row = 20;
    // Fine rows 12 and 13 only; the heavy drop is tested at its middle column, so its edge
    // pixels show with it.
    WireRect rects[] = {{100, 12, 101, 14}, {201, 30, 202, 32}};
    Draw(rects, 2);
    // A rectangle's right and bottom are exclusive: {100, 12, 101, 14} covers column 100 on rows
    // 12 and 13.
    Expect(100, 12, kFine);
    Expect(100, 13, kFine);
    // These are rows 10 and 11 of a drop that starts at row 20, within its wide part.
    for (int y : {30, 31}) {
        Expect(200, y, kEdge);
        Expect(201, y, kCore);
        Expect(202, y, kEdge);
    }
    EXPECT_EQ(buffer, expected);
}

TEST_F(RainTest, NothingIsDrawnWhereNothingMayBeButTheDropsStillFall)
{
    struct Row {
        const char* what;
        bool badLimit;
        bool nullRects;
        uint32_t count;
    };
    const Row rows[] = {
        {"an empty list", false, false, 0},
        {"no list but a count", false, true, 3},
        {"a limit before the pixels", true, false, 0},
    };
    WireRect everywhere = {0, 0, kWidth, kRows};
    for (const Row& r : rows) {
        // Run again for each case, to blank the buffer and park the drops that the previous case
        // moved.
        SetUp();
        RainDrop& fine = g_Rain.fine[3];
        fine.column = 100;
        fine.row = 10;
        fine.fall = 12;
        RainDrop& heavy = g_Rain.heavy[0];
        heavy.column = 200;
        heavy.row = 20;
        heavy.fall = 40;
        uint8_t* limit = r.badLimit ? Pixels() : Limit();
        WireRect* rects = r.nullRects ? nullptr : &everywhere;
        EXPECT_EQ(OnDrawParticleOverlay(Pixels(), limit, rects, r.count, kFine, kEdge, kCore), 1u);
        EXPECT_EQ(buffer, expected) << r.what;
        EXPECT_EQ(fine.row, 22) << r.what;
        EXPECT_EQ(heavy.row, 60) << r.what;
    }
}

TEST_F(RainTest, TheFirstFrameFillsTheDropsFromTheGenerator)
{
    // SetUp marked the drops as filled; the reset undoes that, so that this frame has to fill
    // them.
    ResetGameLibrary();
    plat::Srand(1);
    Draw();
    EXPECT_EQ(g_Rain.bFilled, 1u);
    EXPECT_EQ(g_Rain.fine[0].startColumn, 10);
    EXPECT_EQ(g_Rain.fine[kFineDrops - 1].startColumn, 637);
    for (const RainDrop& d : g_Rain.fine) {
        EXPECT_GE(d.fall, 10);
        EXPECT_LE(d.fall, 25);
    }
    for (const RainDrop& d : g_Rain.heavy) {
        // At most 629, so the third column, 631, still lies within the row.
        EXPECT_LT(d.startColumn, 630);
        EXPECT_GE(d.fall, 30);
        EXPECT_LE(d.fall, 60);
    }
    // Start row 41 % 100 for the first fine drop, drawn from there.
    EXPECT_EQ(buffer[kGuard + 41 * kWidth + 10], kFine);
    // The picture as a whole is not compared here, so the guards are checked by themselves: all 64
    // bytes on each side must be unchanged.
    EXPECT_EQ(std::count(buffer.begin(), buffer.begin() + kGuard, kGuardByte), kGuard);
    EXPECT_EQ(std::count(buffer.end() - kGuard, buffer.end(), kGuardByte), kGuard);
}

}  // namespace
