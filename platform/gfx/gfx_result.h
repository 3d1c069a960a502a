#pragma once
// Result codes of surfaces, blits and the display. Failures carry the facility word 0x8876 so
// that the low 16 bits print as the number messages show ("DD error = %s"): a lost surface
// prints 450. The other low words are this layer's own:
//   3001 invalid parameters (a null or negative size, a null out pointer, a bad flag)
//   3002 a rectangle that does not lie inside its surface, or is inverted
//   3003 not enough memory for the pixels
//   3004 Unlock of a surface that is not locked
//   3005 no display exists

#include <cstdint>

namespace plat {

using GfxResult = uint32_t;

inline constexpr GfxResult kGfxOk = 0;
inline constexpr GfxResult kGfxErrSurfaceLost = 0x887601C2u;
inline constexpr GfxResult kGfxErrInvalidParams = 0x88760BB9u;
inline constexpr GfxResult kGfxErrInvalidRect = 0x88760BBAu;
inline constexpr GfxResult kGfxErrOutOfMemory = 0x88760BBBu;
inline constexpr GfxResult kGfxErrNotLocked = 0x88760BBCu;
inline constexpr GfxResult kGfxErrNoDisplay = 0x88760BBDu;

inline bool GfxFailed(GfxResult r)
{
    return r != kGfxOk;
}

}  // namespace plat
