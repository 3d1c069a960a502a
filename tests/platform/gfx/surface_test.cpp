/*
 * Exercises an in-memory pixel surface: creation, locking, filling, copying, loss and restoring,
 * and the record of what changed. Most tests build small surfaces, give them known bytes through a
 * lock or a fill, make the call under test and read the result back. Snapshot returns raw memory
 * with the row padding, PixelAt a single visible pixel, so a write past a row's end can be told
 * from a wrong pixel. Copy tests take the old contents first, because source and destination may
 * be one surface. Change tests take a LastChange number before a write and hand it to ChangedSince
 * afterwards.
 */
#include "platform/gfx/surface.h"

#include "platform/gfx/dc.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {
namespace {

// Every byte of the surface's memory, padding included, as Lock shows it.
std::vector<uint8_t> Snapshot(Surface& s)
{
    SurfaceLock lock;
    EXPECT_EQ(s.Lock(&lock), kGfxOk);
    // The bytes are copied while the lock is held, so the result stays comparable after later
    // writes to the surface.
    std::vector<uint8_t> bytes(lock.pixels,
                               lock.pixels + static_cast<size_t>(lock.pitch) * lock.height);
    s.Unlock();
    return bytes;
}

// Gives byte x of row y the value 10 * y + x + 1, running to the pitch and not the width so that
// padding bytes hold known values too. On the sizes used here nothing wraps or is zero: the
// largest, 60 by 6, ends at 10 * 5 + 59 + 1 = 110. Values do recur ten columns apart on
// neighbouring rows, (12, 0) and (2, 1) both being 13.
void FillPattern(Surface& s)
{
    SurfaceLock lock;
    ASSERT_EQ(s.Lock(&lock), kGfxOk);
    for (int32_t y = 0; y < lock.height; ++y) {
        for (int32_t x = 0; x < lock.pitch; ++x) {
            lock.pixels[y * lock.pitch + x] = static_cast<uint8_t>(10 * y + x + 1);
        }
    }
    s.Unlock();
}

TEST(SurfaceCreate, RefusesBadSizes)
{
    // The last pair exceeds the limit in width alone, by one; the others have a zero or negative
    // side.
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-1, 5}, {5, -3}, {kMaxSurfaceSide + 1, 1}}) {
        // Starts as success, so the error checked below must have been stored by Create. The good
        // case further down starts from an error for the same reason.
        GfxResult r = kGfxOk;
        EXPECT_EQ(Surface::Create(w, h, &r), nullptr) << w << "x" << h;
        EXPECT_EQ(r, kGfxErrInvalidParams);
    }
    GfxResult r = kGfxErrInvalidParams;
    auto s = Surface::Create(5, 3, &r);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(r, kGfxOk);
    EXPECT_EQ(s->Pitch(), 8);  // rows padded to four bytes
    // (4, 2) is the last pixel of a 5 by 3 surface; a new surface reads as zero.
    EXPECT_EQ(s->PixelAt(4, 2), 0);
}

// Rectangles that reach past any edge are refused, and then not a byte of the destination
// (its row padding included, which guards the row ends) has changed.
TEST(SurfaceClipping, RectanglesOutsideTouchNothing)
{
    // Six pixels pad to a pitch of 8, which leaves two guard bytes at the end of each row.
    auto dst = Surface::Create(6, 5);
    auto src = Surface::Create(6, 5);
    ASSERT_TRUE(dst && src);
    FillPattern(*dst);
    const std::vector<uint8_t> before = Snapshot(*dst);

    const Rect outside[] = {
        {-1, 0, 3, 3},  // negative left
        {0, -2, 3, 3},  // negative top
        {4, 0, 7, 3},   // past the right edge
        {0, 3, 3, 6},   // past the bottom
        {3, 0, 2, 2},   // inverted
        {-10, -10, 20, 20},
    };
    for (const Rect& r : outside) {
        SCOPED_TRACE(testing::Message()
                     << r.left << "," << r.top << "," << r.right << "," << r.bottom);
        EXPECT_EQ(dst->Blt(&r, *src, &r), kGfxErrInvalidRect);
        // A destination that is itself acceptable, so that the refusal has to come from the source
        // rectangle. For the inverted rectangle, whose width is -1, it is empty instead of one
        // pixel.
        const Rect inside{0, 0, static_cast<int32_t>(RectWidth(r) > 0 ? 1 : 0), 1};
        EXPECT_EQ(dst->Blt(&inside, *src, &r), kGfxErrInvalidRect);  // the source side too
        EXPECT_EQ(dst->ColorFill(&r, 0xEE), kGfxErrInvalidRect);
        // The same refusal with a colour key given.
        EXPECT_EQ(dst->Blt(&r, *src, nullptr, uint8_t{7}), kGfxErrInvalidRect);
    }
    // Origins for a 2 by 2 copy into 6 by 5. (5, 0) would need column 6 and (0, 4) row 5, each one
    // too far; the INT32_MAX ones would overflow if the size were added in 32 bits.
    const std::pair<int32_t, int32_t> origins[] = {
        {-1, 0}, {0, -1}, {5, 0}, {0, 4}, {6, 0}, {0, 5}, {INT32_MAX, 0}, {0, INT32_MAX}};
    const Rect twoByTwo{0, 0, 2, 2};
    for (auto [x, y] : origins) {
        EXPECT_EQ(dst->BltFast(x, y, *src, &twoByTwo), kGfxErrInvalidRect) << x << "," << y;
    }
    // One comparison covers every refused call above, since none of them may have written a byte.
    EXPECT_EQ(Snapshot(*dst), before);

    // Up to the very edges is inside: the last column and row change, the padding does not.
    const Rect corner{4, 3, 6, 5};
    EXPECT_EQ(dst->ColorFill(&corner, 0xEE), kGfxOk);
    // (4, 3) is the last origin that fits: 4 + 2 = 6 and 3 + 2 = 5. The source was never written
    // and holds zeros, so the zero read next shows that the copy replaced the 0xEE of the fill.
    EXPECT_EQ(dst->BltFast(4, 3, *src, &twoByTwo), kGfxOk);
    EXPECT_EQ(dst->PixelAt(5, 4), 0);
    const std::vector<uint8_t> after = Snapshot(*dst);
    // Bytes 6 and 7 of each 8-byte row are the padding; they must still hold the pattern after two
    // writes that end right beside them.
    for (int32_t y = 0; y < 5; ++y) {
        EXPECT_EQ(after[y * 8 + 6], before[y * 8 + 6]);
        EXPECT_EQ(after[y * 8 + 7], before[y * 8 + 7]);
    }
}

TEST(SurfaceBlit, KeyedCopyLeavesKeyPixelsOut)
{
    auto src = Surface::Create(3, 1);
    auto dst = Surface::Create(3, 1);
    SurfaceLock lock;
    ASSERT_EQ(src->Lock(&lock), kGfxOk);
    lock.pixels[0] = 5;
    lock.pixels[1] = 9;  // the key
    lock.pixels[2] = 6;
    src->Unlock();
    // 1 is neither the key nor a source value, so a pixel that was left out can be recognised.
    dst->ColorFill(nullptr, 1);

    EXPECT_EQ(dst->Blt(nullptr, *src, nullptr, uint8_t{9}), kGfxOk);
    EXPECT_EQ(dst->PixelAt(0, 0), 5);
    EXPECT_EQ(dst->PixelAt(1, 0), 1);
    EXPECT_EQ(dst->PixelAt(2, 0), 6);

    EXPECT_EQ(dst->Blt(nullptr, *src, nullptr), kGfxOk);  // without key: opaque
    EXPECT_EQ(dst->PixelAt(1, 0), 9);
}

// Keyed copies of part of a surface: each pixel of the destination rectangle comes from its
// (nearest) source pixel unless that holds the key, and nothing outside the rectangle changes.
TEST(SurfaceBlit, KeyedCopiesOfPartsLandPixelForPixel)
{
    // One keyed copy. With oneSurface set, both rectangles lie in the same surface and may
    // overlap.
    struct Case {
        const char* name;
        bool oneSurface;
        Rect from, to;
    };
    const Case cases[] = {
        {"between surfaces, moved", false, {2, 1, 7, 4}, {1, 3, 6, 6}},
        {"within one surface, overlapping", true, {1, 1, 6, 4}, {2, 2, 7, 5}},
        {"stretched twice as wide", false, {2, 1, 5, 3}, {1, 0, 7, 2}},
        // Rows longer than the blit's many-pixel step, with a remainder.
        {"wide, between surfaces", false, {3, 1, 40, 4}, {2, 2, 39, 5}},
        {"wide, within one surface, overlapping", true, {1, 0, 50, 3}, {4, 1, 53, 4}},
        {"wide, within one surface, apart", true, {0, 0, 37, 2}, {20, 3, 57, 5}},
    };
    // Reads visible pixels by row, leaving the padding out, so that they can be indexed as [y][x].
    auto pixels = [](const Surface& s) {
        std::vector<std::vector<uint8_t>> rows(static_cast<size_t>(s.Height()));
        for (int32_t y = 0; y < s.Height(); ++y)
            for (int32_t x = 0; x < s.Width(); ++x) rows[y].push_back(s.PixelAt(x, y));
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = Surface::Create(60, 6);
        FillPattern(*src);
        std::unique_ptr<Surface> own;
        Surface* dst = src.get();
        if (!c.oneSurface) {
            own = Surface::Create(58, 7);
            // 0xEE does not occur in the source pattern, which stays at 110 or below, so an
            // untouched pixel cannot pass for a copied one.
            own->ColorFill(nullptr, 0xEE);
            dst = own.get();
        }
        // The key is taken from inside the source rectangle, so at least one pixel has to be
        // skipped. In the first wide case it is the 25 at (4, 2), which the pattern repeats at
        // (14, 1).
        const uint8_t key = src->PixelAt(c.from.left + 1, c.from.top + 1);
        // Both pictures are taken before the copy. Within one surface the copy overwrites part of
        // its own source, and the expected values must be the old ones.
        const auto source = pixels(*src);
        const auto before = pixels(*dst);

        ASSERT_EQ(dst->Blt(&c.to, *src, &c.from, key), kGfxOk);
        const int32_t srcW = c.from.right - c.from.left, dstW = c.to.right - c.to.left;
        const int32_t srcH = c.from.bottom - c.from.top, dstH = c.to.bottom - c.to.top;
        for (int32_t y = 0; y < dst->Height(); ++y) {
            for (int32_t x = 0; x < dst->Width(); ++x) {
                uint8_t expected = before[y][x];
                if (x >= c.to.left && x < c.to.right && y >= c.to.top && y < c.to.bottom) {
                    // Scales the offset in the rectangle back to the source, rounding down. In the
                    // stretched case, 3 columns onto 6, destination columns 1 to 6 read source
                    // columns 2, 2, 3, 3, 4, 4. The key at (3, 2) therefore leaves columns 3 and 4
                    // of row 1 at 0xEE. For equal sizes the scaling cancels out.
                    const uint8_t v = source[c.from.top + (y - c.to.top) * srcH / dstH]
                                            [c.from.left + (x - c.to.left) * srcW / dstW];
                    if (v != key) expected = v;
                }
                ASSERT_EQ(dst->PixelAt(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceBlit, CopyStretchAndFill)
{
    auto src = Surface::Create(2, 2);
    SurfaceLock lock;
    ASSERT_EQ(src->Lock(&lock), kGfxOk);
    lock.pixels[0] = 1;
    lock.pixels[1] = 2;
    // The second row starts one pitch on, at byte 4 here, not at byte 2 where the first row's
    // pixels end.
    lock.pixels[lock.pitch] = 3;
    lock.pixels[lock.pitch + 1] = 4;
    src->Unlock();

    auto dst = Surface::Create(6, 6);
    // Without a source rectangle the whole 2 by 2 source is copied, to columns 3 and 4 of rows 1
    // and 2; column 2 keeps its initial zero.
    EXPECT_EQ(dst->BltFast(3, 1, *src, nullptr), kGfxOk);
    EXPECT_EQ(dst->PixelAt(3, 1), 1);
    EXPECT_EQ(dst->PixelAt(4, 2), 4);
    EXPECT_EQ(dst->PixelAt(2, 1), 0);

    // Nearest neighbour: each source pixel becomes a 2 x 2 block (and back down).
    const Rect big{0, 0, 4, 4};
    EXPECT_EQ(dst->Blt(&big, *src, nullptr), kGfxOk);
    const uint8_t expected[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) EXPECT_EQ(dst->PixelAt(x, y), expected[y][x]) << x << "," << y;
    }
    auto small = Surface::Create(2, 2);
    // Going down from 4 to 2, pixel (1, 1) reads (2, 2), the first pixel of the block of fours.
    EXPECT_EQ(small->Blt(nullptr, *dst, &big), kGfxOk);
    EXPECT_EQ(small->PixelAt(1, 1), 4);

    // One row high, columns 1 to 4; the checks below look at both ends and at the pixel just
    // beyond each.
    const Rect band{1, 5, 5, 6};
    EXPECT_EQ(dst->ColorFill(&band, 7), kGfxOk);
    EXPECT_EQ(dst->PixelAt(1, 5), 7);
    EXPECT_EQ(dst->PixelAt(4, 5), 7);
    EXPECT_EQ(dst->PixelAt(0, 5), 0);
    EXPECT_EQ(dst->PixelAt(5, 5), 0);
}

TEST(SurfaceBlit, OverlappingCopyWithinOneSurface)
{
    auto s = Surface::Create(5, 1);
    SurfaceLock lock;
    ASSERT_EQ(s->Lock(&lock), kGfxOk);
    for (int i = 0; i < 5; ++i) lock.pixels[i] = static_cast<uint8_t>(i + 1);
    s->Unlock();
    const Rect from{0, 0, 4, 1};
    // Moves 1, 2, 3, 4 one pixel to the right over themselves. A plain left-to-right byte loop
    // would read what it had just written and leave 1 in all five pixels.
    EXPECT_EQ(s->BltFast(1, 0, *s, &from), kGfxOk);
    const uint8_t expected[] = {1, 1, 2, 3, 4};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(s->PixelAt(i, 0), expected[i]);
}

// Unkeyed same-size copies of whole-width bands, where rows may be copied as one block:
// every visible pixel of the band must come from the right source row, and nothing outside
// the band may change.
TEST(SurfaceBlit, WholeWidthBandsCopyRowForRow)
{
    struct Case {
        const char* name;
        int32_t srcW, srcH, dstW, dstH;  // dstW 0: the copy stays within the source surface
        Rect from;
        int32_t toY;
    };
    // Widths are chosen for their pitch: 7 and 8 both pad to 8, while 9 pads to 12. In each case
    // the band is as wide as the destination, which is why the check below tests rows and not
    // columns.
    const Case cases[] = {
        {"same pitch, all rows", 8, 5, 8, 5, {0, 0, 8, 5}, 0},
        {"same pitch, band moved down", 8, 6, 8, 6, {0, 1, 8, 3}, 3},
        {"narrower destination of the same pitch", 8, 4, 7, 4, {0, 0, 7, 4}, 0},
        {"wider source pitch", 9, 4, 8, 4, {0, 1, 8, 3}, 1},
        {"within one surface, apart", 8, 6, 0, 0, {0, 0, 8, 2}, 4},
        {"within one surface, overlapping", 8, 6, 0, 0, {0, 0, 8, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto src = Surface::Create(c.srcW, c.srcH);
        FillPattern(*src);
        // Kept from before the copy, as the source may also be the destination.
        const std::vector<uint8_t> srcBytes = Snapshot(*src);
        const int32_t srcPitch = src->Pitch();
        std::unique_ptr<Surface> own;
        Surface* dst = src.get();
        if (c.dstW != 0) {
            own = Surface::Create(c.dstW, c.dstH);
            dst = own.get();
        }
        const std::vector<uint8_t> before = Snapshot(*dst);

        ASSERT_EQ(dst->BltFast(0, c.toY, *src, &c.from), kGfxOk);
        const int32_t rows = c.from.bottom - c.from.top;
        for (int32_t y = 0; y < dst->Height(); ++y) {
            for (int32_t x = 0; x < dst->Width(); ++x) {
                const bool inBand = y >= c.toY && y < c.toY + rows;
                const size_t at = static_cast<size_t>(y) * dst->Pitch() + x;
                // Maps a destination row back to its source row: for the band moved down, row 4
                // comes from 1 + 4 - 3 = 2. Source bytes are addressed with the source's pitch and
                // the old destination bytes with its own, since the two can differ.
                const uint8_t expected =
                    inBand ? srcBytes[static_cast<size_t>(c.from.top + y - c.toY) * srcPitch + x]
                           : before[at];
                ASSERT_EQ(dst->PixelAt(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(SurfaceLost, RefusesEverythingUntilRestored)
{
    auto a = Surface::Create(4, 4);
    auto b = Surface::Create(4, 4);
    a->ColorFill(nullptr, 3);
    b->MarkLost();
    SurfaceLock lock;
    EXPECT_EQ(b->Lock(&lock), kGfxErrSurfaceLost);
    EXPECT_EQ(b->ColorFill(nullptr, 1), kGfxErrSurfaceLost);
    EXPECT_EQ(b->Blt(nullptr, *a, nullptr), kGfxErrSurfaceLost);
    EXPECT_EQ(a->Blt(nullptr, *b, nullptr), kGfxErrSurfaceLost);  // a lost source too
    EXPECT_EQ(a->BltFast(0, 0, *b, nullptr), kGfxErrSurfaceLost);
    EXPECT_EQ(kGfxErrSurfaceLost & 0xFFFF, 450u);

    EXPECT_EQ(b->Restore(), kGfxOk);
    EXPECT_FALSE(b->IsLost());
    // A full copy gives the restored surface known pixels; what it holds straight after Restore is
    // not checked.
    EXPECT_EQ(b->Blt(nullptr, *a, nullptr), kGfxOk);
    EXPECT_EQ(b->PixelAt(3, 3), 3);
}

TEST(SurfaceLock, NestsAndRefusesStrayUnlock)
{
    auto s = Surface::Create(3, 2);
    EXPECT_EQ(s->Unlock(), kGfxErrNotLocked);
    // A refused Lock must not count as one: the two good locks below are undone by exactly two
    // unlocks.
    EXPECT_EQ(s->Lock(nullptr), kGfxErrInvalidParams);
    SurfaceLock lock;
    ASSERT_EQ(s->Lock(&lock), kGfxOk);
    EXPECT_EQ(lock.width, 3);
    EXPECT_EQ(lock.height, 2);
    EXPECT_EQ(lock.pitch, 4);
    // The second Lock nests, so the first Unlock leaves the surface locked.
    ASSERT_EQ(s->Lock(&lock), kGfxOk);
    EXPECT_EQ(s->Unlock(), kGfxOk);
    EXPECT_TRUE(s->IsLocked());
    EXPECT_EQ(s->Unlock(), kGfxOk);
    EXPECT_FALSE(s->IsLocked());
}

// Whoever composes from a surface asks what changed since it last looked: each write counts
// where it landed, no more, however it was made.
TEST(SurfaceChanges, EachWriteCountsWhereItLanded)
{
    auto s = Surface::Create(40, 30);
    auto src = Surface::Create(8, 8);
    ASSERT_TRUE(s && src);
    // A write and the exact area it should be recorded as; an empty Rect means no change at all.
    struct Case {
        const char* what;
        std::function<void()> write;
        Rect changed;
    };
    const Rect fill{2, 3, 5, 7}, outside{30, 20, 41, 25}, corner{0, 0, 2, 2};
    const Rect blt{1, 1, 4, 4}, clip{10, 10, 20, 14};
    // The cases run in order on the same surface, and each is measured from a number taken just
    // before its own write.
    const Case cases[] = {
        {"a fill", [&] { s->ColorFill(&fill, 1); }, fill},
        {"a fill refused past the edge", [&] { s->ColorFill(&outside, 1); }, Rect{}},
        {"a copy", [&] { s->Blt(&blt, *src, nullptr); }, blt},
        {"a keyed copy to a point", [&] { s->BltFast(30, 2, *src, nullptr, 0); },
         Rect{30, 2, 38, 10}},
        {"a lock that names no area",
         [&] {
             // Nothing is stored through either lock in these cases. The lock itself counts as the
             // write, over the whole surface when no rectangle is given.
             SurfaceLock lock;
             s->Lock(&lock);
             s->Unlock();
         },
         Rect{0, 0, 40, 30}},
        {"a lock that names where it writes",
         [&] {
             SurfaceLock lock;
             s->Lock(&lock, &corner);
             s->Unlock();
         },
         corner},
        {"a line drawn through a context",
         [&] {
             const DcHandle dc = CreateSurfaceDC(s.get());
             MoveToEx(dc, 3, 20);
             // The end point is not drawn: the line covers columns 3 to 11, so the recorded right
             // edge is 12.
             LineTo(dc, 12, 20);
             DeleteDC(dc);
         },
         Rect{3, 20, 12, 21}},
        {"a line under a clip rectangle",
         [&] {
             const DcHandle dc = CreateSurfaceDC(s.get());
             IntersectClipRect(dc, clip);
             MoveToEx(dc, 0, 12);
             // The line runs over columns 0 to 38 of row 12, but the clip leaves columns 10 to 19
             // of it, and just those are recorded.
             LineTo(dc, 39, 12);
             DeleteDC(dc);
         },
         Rect{10, 12, 20, 13}},
        {"a context made and dropped", [&] { DeleteDC(CreateSurfaceDC(s.get())); }, Rect{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const uint64_t since = s->LastChange();
        c.write();
        EXPECT_EQ(s->ChangedSince(since), c.changed);
    }
}

TEST(SurfaceChanges, AskingFromFurtherBackGetsMoreAndFromBeforeWhatIsKeptTheWhole)
{
    auto s = Surface::Create(200, 10);
    ASSERT_NE(s, nullptr);
    const uint64_t made = s->LastChange();
    // Asking from before the surface's first number covers its creation, which counts as a change
    // of everything.
    EXPECT_EQ(s->ChangedSince(made - 1), s->Bounds()) << "made: changed whole";
    EXPECT_EQ(s->ChangedSince(made), Rect{});
    // Writes apart from each other, more of them than a surface keeps apart.
    std::vector<uint64_t> after;
    // Twenty cells of 2 by 2, ten columns apart; after[i] is the surface's number once cell i is
    // written.
    for (int32_t i = 0; i < 20; ++i) {
        const Rect cell{i * 10, 0, i * 10 + 2, 2};
        s->ColorFill(&cell, 1);
        after.push_back(s->LastChange());
    }
    EXPECT_EQ(s->ChangedSince(after[18]), (Rect{190, 0, 192, 2}));
    // Cells 17, 18 and 19 came later, and the answer is the one rectangle around them, gaps
    // included.
    EXPECT_EQ(s->ChangedSince(after[16]), (Rect{170, 0, 192, 2}));
    // The box around the twenty cells would be {0, 0, 192, 2}. The whole surface is expected
    // because changes that old are no longer kept apart.
    EXPECT_EQ(s->ChangedSince(made), s->Bounds());
    // A surface's changes are numbered after every earlier surface's.
    auto later = Surface::Create(5, 5);
    // The later surface has had no write since its creation, and still its number is higher.
    EXPECT_GT(later->LastChange(), s->LastChange());
}

}  // namespace
}  // namespace plat
