/*
 * Fades one palette image into another by recomputing, at every step, the blend entries of just
 * those pixel pairs that occur. CrossFade splits the fade into segments, one between each two
 * neighbouring images; ShowSegment lowers the weight, has the picture blended, copies it to the
 * back buffer and presents it. All steps share one CrossFadeContext, whose tables are made on
 * first use and live until the fade ends. Whoever changes its images afterwards must set
 * imagesChanged, or the old pairs stay in force.
 */
#include "engine/effects/cross_fade.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/file_range.h"
#include "engine/display/display_manager.h"
#include "engine/display/transparent_blit.h"
#include "engine/media/tan_file.h"
#include "engine/objects/game_objects.h"
#include "engine/window/main_wnd.h"

CrossFadeFrameObserver g_pfnCrossFadeFrameShown = nullptr;

// A pair of from 5 and to 19 sets bit 3 of byte 2 x 256 + 5 = 517.
void MarkUsedPairs(CrossFadeContext& c)
{
    std::memset(c.usedPairs, 0, kUsedPairTableSize);
    for (uint32_t i = 0; i < kCrossFadePixels; ++i) {
        const uint32_t to = c.to[i];
        c.usedPairs[(to >> 3) * 256 + c.from[i]] |= static_cast<uint8_t>(1u << (to & 7));
    }
    c.imagesChanged = false;
}

// Fails before the destination is touched, so the previous picture stays in it; the next call
// tries the missing allocation again.
bool BuildCrossFadeBlendTable(CrossFadeContext& c)
{
    if (c.usedPairs == nullptr) {
        c.usedPairs = new (std::nothrow) uint8_t[kUsedPairTableSize];
        if (c.usedPairs == nullptr) return false;
        MarkUsedPairs(c);
    }
    if (c.imagesChanged) MarkUsedPairs(c);
    if (c.blend == nullptr) {
        c.blend = new (std::nothrow) uint8_t[kBlendTableSize]();
        if (c.blend == nullptr) return false;
    }
    if (c.colourLookup == nullptr) return false;
    ComputeBlendEntries(c, c.weight);
    BlendThroughTable(c, kCrossFadePixels);
    return true;
}

// Walks the used-pair table instead of all 65536 pairs, so the cost follows the colours the two
// images really combine.
uint32_t ComputeBlendEntries(CrossFadeContext& c, int32_t weight)
{
    // 64-bit parts: a weight outside 0..1024 cannot overflow, and the index is held in range.
    int64_t fromPart[256];
    int64_t toPart[256];
    for (int64_t v = 0; v < 256; ++v) {
        fromPart[v] = v * weight;
        toPart[v] = v * (1024 - int64_t{weight});
    }
    // At weight 512, reds of 200 and 100 mix to 153600, which gives 37; the largest regular mix,
    // 255 x 1024, gives 63. The mask brings even a negative mix into 0..63.
    auto top6 = [](int64_t mix) { return static_cast<uint32_t>((mix / 4096) & 63); };
    uint32_t computed = 0;
    for (uint32_t group = 0; group < 32; ++group) {
        for (uint32_t a = 0; a < 256; ++a) {
            uint32_t bits = c.usedPairs[group * 256 + a];
            // Each round takes the lowest set bit and clears it: bits 00001010 in group 2 give b =
            // 17, then 19.
            while (bits != 0) {
                const uint32_t b = group * 8 + static_cast<uint32_t>(std::countr_zero(bits));
                bits &= bits - 1;
                const CrossFadeColour& ca = c.palette[a];
                const CrossFadeColour& cb = c.palette[b];
                const uint32_t index = top6(fromPart[ca.r] + toPart[cb.r]) * 4096 +
                                       top6(fromPart[ca.g] + toPart[cb.g]) * 64 +
                                       top6(fromPart[ca.b] + toPart[cb.b]);
                c.blend[a * 256 + b] = c.colourLookup[index];
                ++computed;
            }
        }
    }
    return computed;
}

// Works in whole groups of four: with a count of 10 the last two pixels would stay unwritten. The
// 235520 pixels of a fade divide evenly.
void BlendThroughTable(CrossFadeContext& c, uint32_t count)
{
    const uint8_t* from = c.from;
    const uint8_t* to = c.to;
    const uint8_t* blend = c.blend;
    uint8_t* out = c.destination;
    for (uint32_t i = 0; i + 4 <= count; i += 4) {
        uint8_t four[4];
        for (uint32_t k = 0; k < 4; ++k) four[k] = blend[from[i + k] * 256u + to[i + k]];
        std::memcpy(out + i, four, 4);
    }
}

// Frees only what BuildCrossFadeBlendTable allocated. The nulls make a second call harmless and
// let a later build allocate anew.
void FreeCrossFadeTables(CrossFadeContext& c)
{
    delete[] c.usedPairs;
    delete[] c.blend;
    c.usedPairs = nullptr;
    c.blend = nullptr;
}

namespace {

// Owns the memory behind the context's tables, its destination and a lookup read from disk, so
// that every early return of CrossFade releases them.
struct FadeResources {
    CrossFadeContext context;
    EngineBlockPtr lookupRead;
    EngineBlockPtr destination;
    std::vector<uint8_t> frame;  // the intermediate frame of the segment being shown
    ~FadeResources() { FreeCrossFadeTables(context); }
};

bool ReadLookup(const char* path, FadeResources& r)
{
    // Only a file of the table's size is a lookup: a shorter one would be indexed past its end,
    // and a path naming a directory or a device has no size worth allocating. Refused before
    // anything is allocated.
    uint64_t onDisk = 0;
    if (FILE* file = EngineOpenFile(path, "rb")) {
        if (!GetOpenFileSize(file, &onDisk)) onDisk = 0;
        std::fclose(file);
    }
    uint32_t size = 0;
    if (onDisk == kColourLookupSize) r.lookupRead.reset(ReadWholeFile(path, 1, &size));
    // The size is compared again because the read itself can fail or the file can change after the
    // first check.
    if (!r.lookupRead || size != kColourLookupSize) {
        ReportEngineFailure(7, "The colour lookup '%s' is not a file of %lu bytes; no cross-fade.",
                            path, static_cast<unsigned long>(kColourLookupSize));
        r.lookupRead.reset();
        return false;
    }
    r.context.colourLookup = static_cast<const uint8_t*>(r.lookupRead.get());
    return true;
}

// Frame `number` of the animation; every frame must be 640 x 368 (a smaller or larger one
// would be read past its end or only in part).
bool LoadFrame(const char* path, uint32_t number, std::vector<uint8_t>& out)
{
    uint32_t width = 0;
    uint32_t height = 0;
    std::optional<std::vector<uint8_t>> frame =
        LoadSpriteAnimationFrame(path, number, &width, &height);
    if (!frame) return false;
    if (width != kCrossFadeWidth || height != kCrossFadeHeight ||
        frame->size() < kCrossFadePixels) {
        ReportEngineFailure(6,
                            "Size of frames within xfade intermediate frames sprite animation "
                            "file '%s' are not 640 x 368.",
                            path);
        return false;
    }
    out = std::move(*frame);
    return true;
}

void ShowSegment(FadeResources& r, uint32_t stepCount, plat::Point at)
{
    // Both ends are shown, hence one frame more than steps. A count of 0 still gives 2 frames, so
    // the division by frames - 1 is never by zero, and the 64-bit sum keeps the largest count from
    // wrapping.
    const uint64_t frames = stepCount < 1 ? 2 : uint64_t{stepCount} + 1;
    plat::Surface* back = GetBackBuffer();
    for (uint64_t s = 0; s < frames; ++s) {
        // 4 steps give the weights 1024, 768, 512, 256 and 0.
        r.context.weight = static_cast<int32_t>(1024 - (s * 1024) / (frames - 1));
        // Out of memory for the tables: the previous picture is shown again; the fade goes on.
        BuildCrossFadeBlendTable(r.context);
        if (back != nullptr) {
            TransparentBlit(r.context.destination, kCrossFadePixels, at.x, at.y, kCrossFadeWidth,
                            kCrossFadeHeight, kCrossFadeWidth, back, false, false, 0, 0, 0);
            // The blit paints over the objects of the previous frame, so they are drawn again on
            // each new one.
            if (g_GameObjects.IsLoaded()) {
                g_GameObjects.DrawHeldObject(back, at);
                g_GameObjects.DrawWornObjects(back, at);
            }
        }
        PresentFrame(true);
        if (g_pfnCrossFadeFrameShown != nullptr) g_pfnCrossFadeFrameShown(r.context);
    }
}

}  // namespace

// A frame that fails to load ends the fade after earlier segments were shown, so false does not
// mean that the screen is unchanged.
bool CrossFade(const uint8_t* from, const uint8_t* to, const uint8_t* colourLookup,
               const char* lookupPath, const plat::PaletteEntry* palette, uint32_t frameCount,
               const uint32_t* frameNumbers, const uint32_t* stepCounts, const char* animationPath)
{
    if (from == nullptr || to == nullptr || palette == nullptr || stepCounts == nullptr)
        return false;
    if (colourLookup == nullptr && lookupPath == nullptr) return false;
    if (frameCount != 0 && (frameNumbers == nullptr || animationPath == nullptr)) return false;

    FadeResources r;
    for (uint32_t i = 0; i < 256; ++i)
        r.context.palette[i] = CrossFadeColour{palette[i].r, palette[i].g, palette[i].b};
    r.context.colourLookup = colourLookup;
    if (colourLookup == nullptr && !ReadLookup(lookupPath, r)) return false;

    // Zero-filled: a frame whose tables could not be had shows index 0.
    r.destination.reset(EngineAlloc(kCrossFadePixels));
    if (!r.destination) {
        ReportEngineFailure(6,
                            "Failed to allocate %lu bytes for the cross-fade destination buffer.",
                            static_cast<unsigned long>(kCrossFadePixels));
        return false;
    }
    r.context.destination = static_cast<uint8_t*>(r.destination.get());
    const plat::Rect area = g_pMainWnd != nullptr ? g_pMainWnd->GetVisibleArea() : plat::Rect{};
    const plat::Point at{area.left, area.top};

    r.context.from = from;
    if (frameCount == 0) {
        r.context.to = to;
        ShowSegment(r, stepCounts[0], at);
        return true;
    }
    std::vector<uint8_t> previous;
    for (uint32_t k = 0; k <= frameCount; ++k) {
        if (k < frameCount) {
            std::vector<uint8_t> next;
            if (!LoadFrame(animationPath, frameNumbers[k], next)) return false;
            // Moved only once the next frame has loaded; the buffer changes hands without a copy.
            // Frames F0 and F1 give the segments from-F0, F0-F1 and F1-to.
            previous = std::move(r.frame);
            r.frame = std::move(next);
            r.context.to = r.frame.data();
        } else {
            r.context.to = to;
        }
        if (k > 0) {
            // The last segment loads nothing, so the frame shown last is still in r.frame and not
            // in previous.
            r.context.from = k < frameCount ? previous.data() : r.frame.data();
            r.context.imagesChanged = true;
        }
        ShowSegment(r, stepCounts[k], at);
    }
    return true;
}
