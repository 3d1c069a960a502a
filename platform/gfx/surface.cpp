#include "platform/gfx/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat {

namespace {

// The count every surface's changes are numbered from.
std::atomic<uint64_t> g_lastChangeNumber{0};

uint64_t NextChangeNumber()
{
    return g_lastChangeNumber.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The rectangle to use: the whole surface for null; refused when it is inverted or does
// not lie wholly inside the surface.
bool ResolveRect(const Rect* rect, const Surface& surface, Rect* out)
{
    if (rect == nullptr) {
        *out = surface.Bounds();
        return true;
    }
    if (rect->left < 0 || rect->top < 0 || rect->left > rect->right || rect->top > rect->bottom ||
        rect->right > surface.Width() || rect->bottom > surface.Height()) {
        return false;
    }
    *out = *rect;
    return true;
}

bool Intersects(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// One row of a keyed copy: every source pixel but the key replaces its destination pixel.
// The rows never overlap (an overlapping copy reads from a snapshot), so both may be taken as
// unaliased. A step compares many pixels at once and selects; a step without the key in it
// is a plain store.
void KeyedRowTail(uint8_t* __restrict to, const uint8_t* __restrict from, int32_t count,
                  uint8_t key)
{
    int32_t x = 0;
#if defined(__SSE2__)
    const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
    for (; x + 16 <= count; x += 16) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i keep = _mm_cmpeq_epi8(src, keys);
        __m128i* out = reinterpret_cast<__m128i*>(to + x);
        if (_mm_movemask_epi8(keep) == 0) {
            _mm_storeu_si128(out, src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(out);
        _mm_storeu_si128(out, _mm_or_si128(_mm_and_si128(keep, dst), _mm_andnot_si128(keep, src)));
    }
#endif
    for (; x < count; ++x) to[x] = from[x] != key ? from[x] : to[x];
}

#if defined(__x86_64__) && defined(__GNUC__)
#define VIV_KEYED_ROW_AVX2 1
__attribute__((target("avx2"))) void KeyedRowAvx2(uint8_t* __restrict to,
                                                  const uint8_t* __restrict from, int32_t count,
                                                  uint8_t key)
{
    int32_t x = 0;
    const __m256i keys = _mm256_set1_epi8(static_cast<char>(key));
    for (; x + 32 <= count; x += 32) {
        const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
        const __m256i keep = _mm256_cmpeq_epi8(src, keys);
        __m256i* out = reinterpret_cast<__m256i*>(to + x);
        if (_mm256_testz_si256(keep, keep) != 0) {
            _mm256_storeu_si256(out, src);
            continue;
        }
        _mm256_storeu_si256(out, _mm256_blendv_epi8(src, _mm256_loadu_si256(out), keep));
    }
    KeyedRowTail(to + x, from + x, count - x, key);
}
#endif

void KeyedRow(uint8_t* __restrict to, const uint8_t* __restrict from, int32_t count, uint8_t key)
{
#if defined(VIV_KEYED_ROW_AVX2)
    static const bool avx2 = __builtin_cpu_supports("avx2") != 0;
    if (avx2) {
        KeyedRowAvx2(to, from, count, key);
        return;
    }
#endif
    KeyedRowTail(to, from, count, key);
}

}  // namespace

Surface::Surface(int32_t width, int32_t height, std::vector<uint8_t> pixels)
    : width_(width), height_(height), pitch_((width + 3) & ~3), pixels_(std::move(pixels))
{
    ChangedWhole();
}

void Surface::ChangedWhole()
{
    changeCount_ = 0;
    wholeUpTo_ = NextChangeNumber();
}

void Surface::SwapPixels(Surface& other)
{
    pixels_.swap(other.pixels_);
    ChangedWhole();
    other.ChangedWhole();
}

uint64_t Surface::LastChange() const
{
    return changeCount_ > 0 ? changes_[changeCount_ - 1].number : wholeUpTo_;
}

Rect Surface::ChangedSince(uint64_t since) const
{
    if (since < wholeUpTo_) return Bounds();
    Rect changed;
    for (size_t i = changeCount_; i > 0 && changes_[i - 1].number > since; --i)
        changed = UnionRect(changed, changes_[i - 1].area);
    return changed;
}

void Surface::NoteChanged(const Rect& area)
{
    const Rect clipped = IntersectRect(area, Bounds());
    if (IsRectEmpty(clipped)) return;
    const uint64_t number = NextChangeNumber();
    if (changeCount_ > 0) {
        // A change that covers most of the newest (a cursor moved a little) takes it in:
        // asking from between the two then gets both, a little more than changed. A small
        // change is never merged into a large one, which would date all of it anew.
        Change& newest = changes_[changeCount_ - 1];
        const Rect both = UnionRect(newest.area, clipped);
        if (RectWidth(both) * RectHeight(both) <= 2 * RectWidth(clipped) * RectHeight(clipped)) {
            newest = Change{number, both};
            return;
        }
    }
    if (changeCount_ == kKeptChanges) {
        wholeUpTo_ = changes_[0].number;
        std::move(changes_.begin() + 1, changes_.end(), changes_.begin());
        --changeCount_;
    }
    changes_[changeCount_++] = Change{number, clipped};
}

std::unique_ptr<Surface> Surface::Create(int32_t width, int32_t height, GfxResult* result)
{
    GfxResult ignored = kGfxOk;
    GfxResult& r = result != nullptr ? *result : ignored;
    if (width < 1 || height < 1 || width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        r = kGfxErrInvalidParams;
        return nullptr;
    }
    const size_t pitch = (static_cast<size_t>(width) + 3) & ~size_t{3};
    try {
        std::vector<uint8_t> pixels(pitch * static_cast<size_t>(height), 0);
        r = kGfxOk;
        return std::unique_ptr<Surface>(new Surface(width, height, std::move(pixels)));
    } catch (const std::bad_alloc&) {
        r = kGfxErrOutOfMemory;
        return nullptr;
    }
}

GfxResult Surface::Lock(SurfaceLock* out, const Rect* writes)
{
    if (out == nullptr) return kGfxErrInvalidParams;
    if (lost_) return kGfxErrSurfaceLost;
    const Rect area = writes != nullptr ? *writes : Bounds();
    lockWrites_ = lockCount_ > 0 ? UnionRect(lockWrites_, area) : area;
    ++lockCount_;
    NoteChanged(area);
    *out = SurfaceLock{pixels_.data(), pitch_, width_, height_};
    return kGfxOk;
}

GfxResult Surface::Unlock()
{
    if (lockCount_ == 0) return kGfxErrNotLocked;
    // Written while locked: numbered after anyone who looked in the meantime.
    if (--lockCount_ == 0) NoteChanged(lockWrites_);
    return kGfxOk;
}

GfxResult Surface::Restore()
{
    // Its owner draws it again; until then nothing is known of it.
    if (lost_) ChangedWhole();
    lost_ = false;
    return kGfxOk;
}

GfxResult Surface::Blt(const Rect* dst, const Surface& src, const Rect* srcRect,
                       std::optional<uint8_t> key)
{
    if (lost_ || src.lost_) return kGfxErrSurfaceLost;
    Rect d;
    Rect s;
    if (!ResolveRect(dst, *this, &d) || !ResolveRect(srcRect, src, &s)) return kGfxErrInvalidRect;
    if (IsRectEmpty(d)) return kGfxOk;
    if (IsRectEmpty(s)) return kGfxErrInvalidRect;  // nothing to stretch from
    NoteChanged(d);

    const auto dstW = static_cast<int32_t>(RectWidth(d));
    const auto dstH = static_cast<int32_t>(RectHeight(d));
    const auto srcW = static_cast<int32_t>(RectWidth(s));
    const auto srcH = static_cast<int32_t>(RectHeight(s));

    // A copy within one surface whose rectangles overlap reads from a snapshot, so that no
    // pixel is read after it has been overwritten.
    const uint8_t* srcBase = src.pixels_.data();
    int32_t srcPitch = src.pitch_;
    std::vector<uint8_t> snapshot;
    if (&src == this && Intersects(d, s)) {
        snapshot.resize(static_cast<size_t>(srcW) * srcH);
        for (int32_t y = 0; y < srcH; ++y) {
            std::memcpy(snapshot.data() + static_cast<size_t>(y) * srcW,
                        src.Row(s.top + y) + s.left, static_cast<size_t>(srcW));
        }
        srcBase = snapshot.data();
        srcPitch = srcW;
        s = Rect{0, 0, srcW, srcH};
    }

    if (srcW == dstW && !key.has_value()) {
        // Rows that span both surfaces' whole pitch lie back to back: one copy does them all.
        if (srcH == dstH && s.left == 0 && dstW == width_ && srcPitch == pitch_) {
            std::memcpy(MutableRow(d.top), srcBase + static_cast<size_t>(s.top) * srcPitch,
                        static_cast<size_t>(dstH - 1) * pitch_ + static_cast<size_t>(dstW));
            return kGfxOk;
        }
        for (int32_t y = 0; y < dstH; ++y) {
            const int32_t sy = s.top + static_cast<int32_t>(int64_t{y} * srcH / dstH);
            std::memcpy(MutableRow(d.top + y) + d.left,
                        srcBase + static_cast<size_t>(sy) * srcPitch + s.left,
                        static_cast<size_t>(dstW));
        }
        return kGfxOk;
    }

    // Keyed without stretch: rows line up.
    if (srcW == dstW && srcH == dstH) {
        for (int32_t y = 0; y < dstH; ++y) {
            KeyedRow(MutableRow(d.top + y) + d.left,
                     srcBase + static_cast<size_t>(s.top + y) * srcPitch + s.left, dstW, *key);
        }
        return kGfxOk;
    }

    // Source column of every destination column (nearest neighbour).
    std::vector<int32_t> columns(static_cast<size_t>(dstW));
    for (int32_t x = 0; x < dstW; ++x) {
        columns[static_cast<size_t>(x)] = s.left + static_cast<int32_t>(int64_t{x} * srcW / dstW);
    }
    for (int32_t y = 0; y < dstH; ++y) {
        const int32_t sy = s.top + static_cast<int32_t>(int64_t{y} * srcH / dstH);
        const uint8_t* __restrict from = srcBase + static_cast<size_t>(sy) * srcPitch;
        uint8_t* __restrict to = MutableRow(d.top + y) + d.left;
        if (key.has_value()) {
            const uint8_t k = *key;
            for (int32_t x = 0; x < dstW; ++x) {
                const uint8_t v = from[columns[static_cast<size_t>(x)]];
                to[x] = v != k ? v : to[x];
            }
        } else {
            for (int32_t x = 0; x < dstW; ++x) to[x] = from[columns[static_cast<size_t>(x)]];
        }
    }
    return kGfxOk;
}

GfxResult Surface::BltFast(int32_t x, int32_t y, const Surface& src, const Rect* srcRect,
                           std::optional<uint8_t> key)
{
    if (lost_ || src.lost_) return kGfxErrSurfaceLost;
    Rect s;
    if (!ResolveRect(srcRect, src, &s)) return kGfxErrInvalidRect;
    const int64_t right = int64_t{x} + RectWidth(s);
    const int64_t bottom = int64_t{y} + RectHeight(s);
    if (x < 0 || y < 0 || right > width_ || bottom > height_) return kGfxErrInvalidRect;
    const Rect d{x, y, static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    return Blt(&d, src, &s, key);
}

GfxResult Surface::ColorFill(const Rect* dst, uint8_t index)
{
    if (lost_) return kGfxErrSurfaceLost;
    Rect d;
    if (!ResolveRect(dst, *this, &d)) return kGfxErrInvalidRect;
    if (IsRectEmpty(d)) return kGfxOk;
    NoteChanged(d);
    for (int32_t y = d.top; y < d.bottom; ++y) {
        std::memset(MutableRow(y) + d.left, index, static_cast<size_t>(RectWidth(d)));
    }
    return kGfxOk;
}

}  // namespace plat
