// Cross-fades of the 640 x 368 visible area: every intermediate frame maps each (old pixel,
// new pixel) pair through a blend table to the palette index nearest their weighted mix, taken
// from a 262144-entry colour lookup.
#pragma once

#include <cstdint>

#include "platform/gfx/palette.h"

inline constexpr uint32_t kCrossFadeWidth = 640;
inline constexpr uint32_t kCrossFadeHeight = 368;
inline constexpr uint32_t kCrossFadePixels = kCrossFadeWidth * kCrossFadeHeight;
inline constexpr uint32_t kColourLookupSize = 1u << 18;
inline constexpr uint32_t kUsedPairTableSize = 8192;
inline constexpr uint32_t kBlendTableSize = 65536;

struct CrossFadeColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

struct CrossFadeContext {
    const uint8_t* from = nullptr;
    const uint8_t* to = nullptr;
    uint8_t* destination = nullptr;
    CrossFadeColour palette[256];
    const uint8_t* colourLookup = nullptr;
    // Bit (to & 7) of byte (to / 8) x 256 + from: some pixel has that pair.
    uint8_t* usedPairs = nullptr;
    // Entry from x 256 + to; only the entries of used pairs are computed.
    uint8_t* blend = nullptr;
    int32_t weight = 1024;  // the from image's, 1024 down to 0
    bool imagesChanged = false;
};

// Sets the used-pair bits of every pixel pair of the context's two images (table cleared
// first).
void MarkUsedPairs(CrossFadeContext& context);
// Prepares the tables for the context's weight and blends the images into the destination;
// false when memory runs out or there is no colour lookup.
bool BuildCrossFadeBlendTable(CrossFadeContext& context);
// The blend entries of all used pairs for a weight; returns how many were computed.
uint32_t ComputeBlendEntries(CrossFadeContext& context, int32_t weight);
// destination[i] = blend[from[i] x 256 + to[i]] for i below count (a multiple of 4).
void BlendThroughTable(CrossFadeContext& context, uint32_t count);
void FreeCrossFadeTables(CrossFadeContext& context);

// Plays a cross-fade into the back buffer at the main window's visible area: from one
// bottom-up 640 x 368 image to the other, through frameCount intermediate frames of the
// animation file. stepCounts has frameCount + 1 entries. The lookup is taken from memory or
// read from lookupPath (which must hold exactly 262144 bytes). False on failure (the caller
// then jumps without a fade).
bool CrossFade(const uint8_t* from, const uint8_t* to, const uint8_t* colourLookup,
               const char* lookupPath, const plat::PaletteEntry* palette, uint32_t frameCount,
               const uint32_t* frameNumbers, const uint32_t* stepCounts, const char* animationPath);

// Told of every frame the fade shows, after its present (diagnostics; null normally).
using CrossFadeFrameObserver = void (*)(const CrossFadeContext& context);
extern CrossFadeFrameObserver g_pfnCrossFadeFrameShown;
