/*
 * Draws 8-bit pictures in memory, one palette index a pixel. Boxes, ramps, discs and frames come
 * down to Put, which clips, so a shape may hang over the picture's edge. Text instead copies the
 * picture into a temporary surface, has the platform write the words there and copies the result
 * back. Its fonts come from a cache shared under a mutex and kept beyond any one canvas.
 */
#include "tools/make_sample/canvas.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>

#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/surface.h"

namespace sample {

void PaletteRamp(plat::Palette& p, uint8_t first, uint32_t count, plat::PaletteEntry from,
                 plat::PaletteEntry to)
{
    for (uint32_t i = 0; i < count; ++i) {
        // The difference is signed, so a channel may fall as well as rise. From 0 to 100 over five
        // entries gives 0, 25, 50, 75, 100, both ends exact.
        const auto mix = [&](uint8_t a, uint8_t b) {
            return static_cast<uint8_t>(a + (int32_t(b) - a) * int32_t(i) / int32_t(count - 1));
        };
        p[first + i] = {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 0};
    }
}

// A negative size becomes 0 and gives an empty picture. The pixel count relies on width_ and
// height_ being declared, and so initialised, before pixels_.
Canvas::Canvas(int32_t width, int32_t height, uint8_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill)
{
}

void Canvas::Put(int32_t x, int32_t y, uint8_t index)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = index;
}

void Canvas::Fill(Box box, uint8_t index)
{
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) Put(x, y, index);
    }
}

void Canvas::VerticalRamp(Box box, uint8_t first, uint32_t count)
{
    const int32_t rows = box.bottom - box.top;
    if (rows <= 0 || count == 0) return;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        // With 220 rows and 40 indices the last row gives 219 * 40 / 220 = 39, the ramp's last
        // index; the 64-bit product keeps a tall box from overflowing.
        const uint32_t step =
            static_cast<uint32_t>(static_cast<int64_t>(y - box.top) * count / rows);
        Fill(Box{box.left, y, box.right, y + 1},
             static_cast<uint8_t>(first + std::min(step, count - 1)));
    }
}

void Canvas::Disc(int32_t cx, int32_t cy, int32_t radius, uint8_t index)
{
    // The rim counts as inside: radius 3 is seven pixels across, radius 0 a single pixel.
    const int64_t r2 = static_cast<int64_t>(radius) * radius;
    for (int32_t y = cy - radius; y <= cy + radius; ++y) {
        for (int32_t x = cx - radius; x <= cx + radius; ++x) {
            const int64_t dx = x - cx;
            const int64_t dy = y - cy;
            if (dx * dx + dy * dy <= r2) Put(x, y, index);
        }
    }
}

void Canvas::Frame(Box box, uint8_t index, int32_t thickness)
{
    Fill(Box{box.left, box.top, box.right, box.top + thickness}, index);
    Fill(Box{box.left, box.bottom - thickness, box.right, box.bottom}, index);
    Fill(Box{box.left, box.top, box.left + thickness, box.bottom}, index);
    Fill(Box{box.right - thickness, box.top, box.right, box.bottom}, index);
}

Canvas Canvas::Crop(Box box) const
{
    Canvas part(box.right - box.left, box.bottom - box.top);
    for (int32_t y = 0; y < part.height_; ++y) {
        // Rows are copied straight from the vector without Put's clipping, hence the need for a
        // box within the picture.
        const auto row = pixels_.begin() + static_cast<ptrdiff_t>(box.top + y) * width_ + box.left;
        std::copy(row, row + part.width_,
                  part.pixels_.begin() + static_cast<ptrdiff_t>(y) * part.width_);
    }
    return part;
}

namespace {

// Copies the picture into or out of a locked surface of the same size.
bool CopyRows(plat::Surface& surface, std::vector<uint8_t>& pixels, int32_t width, bool into)
{
    plat::SurfaceLock lock;
    if (surface.Lock(&lock) != plat::kGfxOk) return false;
    // Row by row, because the surface's pitch may be wider than the picture. The row count is the
    // surface's, so `pixels` must hold that many rows.
    for (int32_t y = 0; y < lock.height; ++y) {
        uint8_t* row = lock.pixels + static_cast<size_t>(y) * static_cast<size_t>(lock.pitch);
        uint8_t* mine = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        if (into) {
            std::memcpy(row, mine, static_cast<size_t>(width));
        } else {
            std::memcpy(mine, row, static_cast<size_t>(width));
        }
    }
    surface.Unlock();
    return true;
}

// The font of a file's face at a height, made on first use and kept for the process: opening the
// file and rendering its letters afresh for every word took most of the time a page is drawn in.
// 0 when the file holds no font.
plat::GdiObject FontOf(const std::string& fontFile, const std::string& face, int32_t height)
{
    static std::mutex lock;
    // Held by a pointer that is never deleted, so no destructor runs on it at exit.
    static auto* fonts =
        new std::map<std::tuple<std::string, std::string, int32_t>, plat::GdiObject>;
    const std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_tuple(fontFile, face, height);
    const auto made = fonts->find(key);
    if (made != fonts->end()) return made->second;
    if (plat::AddFontResource(fontFile) == 0) return 0;
    // The font goes on working once its file is removed again.
    const plat::GdiObject font = plat::CreateFont(-height, plat::kFwBold, face);
    plat::RemoveFontResource(fontFile);
    // A failure is not remembered, so the next call for the same font tries again.
    if (font != 0) fonts->emplace(key, font);
    return font;
}

}  // namespace

bool Canvas::Text(const std::string& fontFile, const std::string& face, int32_t height, int32_t x,
                  int32_t y, const std::string& text, uint8_t index)
{
    if (width_ == 0 || height_ == 0) return false;
    auto surface = plat::Surface::Create(width_, height_);
    if (!surface) return false;
    const plat::GdiObject font = FontOf(fontFile, face, height);
    if (font == 0) return false;
    bool ok = false;
    const plat::DcHandle dc = plat::CreateSurfaceDC(surface.get());
    if (dc != 0 && CopyRows(*surface, pixels_, width_, true)) {
        plat::SelectObject(dc, font);
        plat::SetBkMode(dc, plat::kTransparent);
        // Names the palette slot itself, so the letters come back as `index` and not as a matched
        // colour.
        plat::SetTextColor(dc, plat::PaletteIndex(index));
        ok = plat::TextOut(dc, x, y, text);
    }
    if (dc != 0) plat::DeleteDC(dc);
    // The picture is overwritten only after the words were drawn; an earlier failure leaves it
    // untouched.
    return ok && CopyRows(*surface, pixels_, width_, false);
}

}  // namespace sample
