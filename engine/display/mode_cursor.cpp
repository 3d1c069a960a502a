/*
 * Draws a software cursor into the back buffer and keeps the pixels it covers in a save surface,
 * so that it can be lifted again. Load builds three surfaces of one size, and a non-null save_
 * stands for all three being there. Draw puts the old pixels back, saves the new place and paints.
 * Restoring works the clipped rectangle out again from last_ and the size, so neither may change
 * while drawn_ is true.
 */
#include "engine/display/mode_cursor.h"

#include <algorithm>

#include "engine/base/data_location.h"
#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/display/transparent_blit.h"
#include "platform/gfx/display.h"
#include "platform/gfx/host_input.h"
#include "platform/gfx/surface.h"

namespace {

// Owns the loaded bitmap and frees it on leaving scope, so Load can return early without a leak.
// Do not copy it: both copies would free the same block.
struct LoadedDib {
    void* dib = nullptr;
    uint32_t size = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    ~LoadedDib() { EngineFree(dib); }
};

// A path that cannot be joined becomes the empty string and takes the same failure route as an
// unreadable file; the message then shows the bare file name.
bool LoadImage(const char* file, LoadedDib* out)
{
    char path[kMaxPath];
    if (!JoinPath(g_szDataDirectory, file, path)) path[0] = '\0';
    out->dib = path[0] != '\0' ? Load8BitDib(path, &out->width, &out->height, &out->size) : nullptr;
    if (out->dib == nullptr) {
        ReportEngineFailure(1, "Failed to open the cursor image file %s.", path[0] ? path : file);
        return false;
    }
    return true;
}

// The format must take two %lu and one %s, in that order: width, height and error text.
std::unique_ptr<plat::Surface> MakeSurface(int32_t w, int32_t h, const char* format)
{
    plat::GfxResult result = plat::kGfxOk;
    std::unique_ptr<plat::Surface> surface = plat::Surface::Create(w, h, &result);
    if (!surface) {
        ReportEngineFailure(6, format, static_cast<unsigned long>(w), static_cast<unsigned long>(h),
                            DirectDrawErrorText(result));
    }
    return surface;
}

// An image copied opaquely into a surface of the common size; the copy is clipped to the
// surface, so an image larger than the hand is cut and a smaller one leaves index 0.
std::unique_ptr<plat::Surface> MakeImageSurface(const LoadedDib& image, int32_t w, int32_t h)
{
    std::unique_ptr<plat::Surface> surface =
        MakeSurface(w, h,
                    "Failed to allocate DirectDraw surface of size %lu x %lu (needed to store a "
                    "non-Windows cursor image).  DD error = %s");
    if (!surface) return nullptr;
    const uint8_t* bits = GetDibBits(image.dib, image.size);
    if (bits != nullptr) {
        // Placed at 0,0 without a key, so a larger image loses its right and bottom parts.
        TransparentBlit(bits, GetDibBitsBytes(image.dib, image.size), 0, 0, image.width,
                        image.height, image.width, surface.get(), false, false, 0, 0, 0);
    }
    return surface;
}

}  // namespace

TCModeCursor::TCModeCursor() = default;
TCModeCursor::~TCModeCursor() = default;

bool TCModeCursor::Load(const char* arrowFile, const char* handFile)
{
    // Clearing first matters: the chain below tests hand_ and save_, and a surface left from an
    // earlier load would hide a failure.
    Release();
    LoadedDib arrow;
    LoadedDib hand;
    if (!LoadImage(arrowFile, &arrow) || !LoadImage(handFile, &hand)) return false;
    // Load8BitDib refuses empty images; the surface limit refuses absurd sizes below.
    const int32_t w = static_cast<int32_t>(std::min<uint32_t>(hand.width, INT32_MAX));
    const int32_t h = static_cast<int32_t>(std::min<uint32_t>(hand.height, INT32_MAX));
    arrow_ = MakeImageSurface(arrow, w, h);
    if (arrow_) hand_ = MakeImageSurface(hand, w, h);
    if (hand_) {
        save_ = MakeSurface(w, h,
                            "Failed to allocate DirectDraw surface of size %lu x %lu (needed to "
                            "act as a cursor-save-area surface).  DD error = %s");
    }
    // An empty save_ means that one of the three steps failed, since each runs only after the one
    // before it.
    if (!save_) {
        Release();
        return false;
    }
    width_ = w;
    height_ = h;
    return true;
}

void TCModeCursor::Release()
{
    arrow_.reset();
    hand_.reset();
    save_.reset();
    width_ = 0;
    height_ = 0;
    drawn_ = false;
}

plat::Rect TCModeCursor::ScreenRect(plat::Point at, plat::Rect* source) const
{
    // Centred on the point, then clipped. With width 32 and x 5, left is -11 and the right edge
    // 21; the screen part is 0 to 21 and the source part 11 to 32.
    const int64_t left = int64_t{at.x} - width_ / 2;
    const int64_t top = int64_t{at.y} - height_ / 2;
    const int64_t cl = std::clamp<int64_t>(left, 0, kScreenWidth);
    const int64_t ct = std::clamp<int64_t>(top, 0, kScreenHeight);
    const int64_t cr = std::clamp<int64_t>(left + width_, 0, kScreenWidth);
    const int64_t cb = std::clamp<int64_t>(top + height_, 0, kScreenHeight);
    plat::Rect screen{static_cast<int32_t>(cl), static_cast<int32_t>(ct),
                      static_cast<int32_t>(std::max(cl, cr)),
                      static_cast<int32_t>(std::max(ct, cb))};
    if (source != nullptr) {
        const int32_t sx = static_cast<int32_t>(cl - left);
        const int32_t sy = static_cast<int32_t>(ct - top);
        *source = plat::Rect{sx, sy, sx + (screen.right - screen.left),
                             sy + (screen.bottom - screen.top)};
    }
    return screen;
}

void TCModeCursor::Restore()
{
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr || !save_) return;
    const plat::Rect old = ScreenRect(last_, nullptr);
    if (plat::IsRectEmpty(old)) return;
    // DrawAt put the clipped area into the corner of the save surface, so it is read from 0,0 and
    // not from the image offset.
    const plat::Rect saved{0, 0, old.right - old.left, old.bottom - old.top};
    back->BltFast(old.left, old.top, *save_, &saved);
}

void TCModeCursor::DrawAt(bool hand, plat::Point at, std::optional<uint8_t> key)
{
    plat::Surface* back = GetBackBuffer();
    plat::Rect source{};
    const plat::Rect area = ScreenRect(at, &source);
    if (!plat::IsRectEmpty(area)) {
        // The save has to come before the image is painted, or the cursor itself would be saved.
        save_->BltFast(0, 0, *back, &area);
        back->BltFast(area.left, area.top, hand ? *hand_ : *arrow_, &source, key);
    }
    // Set even when the area is empty; Restore then finds the same empty rectangle and does
    // nothing.
    drawn_ = true;
    last_ = at;
}

void TCModeCursor::Draw(bool hand, const plat::Point* point, std::optional<uint8_t> key)
{
    plat::Display* display = GetDisplay();
    if (display == nullptr || display->Primary().IsLost() || !save_) return;
    // Restoring comes first, since the new place may overlap the old one and would otherwise save
    // cursor pixels.
    if (drawn_) Restore();
    DrawAt(hand, point != nullptr ? *point : plat::GetCursorPos(), key);
}

void TCModeCursor::Remove()
{
    plat::Display* display = GetDisplay();
    if (display == nullptr || display->Primary().IsLost() || !save_) return;
    if (drawn_) Restore();
    drawn_ = false;
}

void TCModeCursor::DrawAgain(bool hand, std::optional<uint8_t> key)
{
    plat::Display* display = GetDisplay();
    if (!drawn_ || display == nullptr || display->Primary().IsLost() || !save_) return;
    DrawAt(hand, last_, key);
}
