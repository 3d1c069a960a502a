/*
 * Paints a console page from its block in the page file onto a new surface. PaintConsolePage loads
 * the block, creates and fills the surface, then passes the visible image ornaments one by one to
 * PaintImage, so later ones cover earlier ones. PaintImage fetches the pixels, inflates them if
 * compressed, and copies or blits them. The first image that fails ends the page, and the partly
 * painted surface is dropped.
 */
#include "tools/render_page/console_paint.h"

#include <cstring>
#include <span>
#include <vector>

#include "engine/base/engine_utilities.h"
#include "engine/display/transparent_blit.h"
#include "engine/pages/page_file.h"
#include "engine/pages/tc_page.h"

namespace {

constexpr uint32_t kMainWidth = 640;
constexpr uint32_t kMainHeight = 480;

bool Fail(std::string* error, const std::string& why)
{
    if (error) *error = why;
    return false;
}

// One image at its ornament's place: raw rows are stored bottom-up, zlib rows top-down. An
// opaque picture that covers the whole surface goes straight in, as the console inflates it.
bool PaintImage(const TCPageBlock& block, const OrnamentRecord& o, plat::Surface& surface,
                std::string* error)
{
    ImageRecord image;
    std::vector<uint8_t> storage;
    std::span<const uint8_t> data;
    if (!block.GetImage(o.imageNumber, image) || !block.GetImageData(o.imageNumber, storage, data))
        return Fail(error, "image " + std::to_string(o.imageNumber) + " cannot be read");
    const bool keyed = (o.flags & kOrnamentTransparent) != 0;
    // The colour is packed with red in bits 16 to 23: 0x00FFFF gives red 0, green 255, blue 255.
    const auto red = static_cast<uint8_t>(o.transparentColour >> 16);
    const auto green = static_cast<uint8_t>(o.transparentColour >> 8);
    const auto blue = static_cast<uint8_t>(o.transparentColour);
    // Declared outside the branch because pixels may point into it until the blit below.
    std::vector<uint8_t> rows;
    const uint8_t* pixels = data.data();
    uint64_t size = data.size();
    if (image.compression != 0) {
        rows.resize(image.PixelSize());
        uint32_t made = static_cast<uint32_t>(rows.size());
        if (!UncompressData(rows.data(), &made, data.data(), static_cast<uint32_t>(data.size())))
            return Fail(error, "image " + std::to_string(o.imageNumber) + " does not inflate");
        // The copy below neither clips nor keys, so position and both dimensions must match
        // exactly; a 640 x 479 image on a 640 x 480 surface takes the blit instead.
        if (!keyed && o.x == 0 && o.y == 0 && image.width == uint32_t(surface.Width()) &&
            image.height == uint32_t(surface.Height())) {
            plat::SurfaceLock lock;
            if (surface.Lock(&lock) != plat::kGfxOk)
                return Fail(error, "the surface cannot be locked");
            for (uint32_t y = 0; y < image.height; ++y)
                std::memcpy(lock.pixels + uint64_t(y) * uint64_t(lock.pitch),
                            rows.data() + uint64_t(y) * image.rowLength, image.width);
            surface.Unlock();
            return true;
        }
        // Inflated rows are top-down, while the blit takes them bottom-up as raw images are
        // stored. The direct copy above needs them unflipped, so this comes after it.
        InvertImage(rows.data(), image.rowLength, image.height);
        pixels = rows.data();
        size = rows.size();
    }
    if (!TransparentBlit(pixels, size, o.x, o.y, image.width, image.height, image.width, &surface,
                         false, keyed, red, green, blue))
        return Fail(error, "image " + std::to_string(o.imageNumber) + " cannot be drawn");
    return true;
}

}  // namespace

std::unique_ptr<plat::Surface> PaintConsolePage(std::FILE* file, uint32_t offset, uint32_t length,
                                                uint32_t page, uint8_t fill, std::string* error)
{
    TCPageBlock block;
    if (!block.Load(file, offset, length, page, /*buildMode=*/1)) {
        Fail(error, "the page's block is damaged");
        return nullptr;
    }
    const PageHeader& h = block.Header();
    // Each dimension falls back separately: a header of 0 x 200 gives 640 x 200.
    const uint32_t width = h.width == 0 ? kMainWidth : h.width;
    const uint32_t height = h.height == 0 ? kMainHeight : h.height;
    auto surface = plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!surface) {
        Fail(error, "the page's size is not one a surface can have");
        return nullptr;
    }
    surface->ColorFill(nullptr, fill);
    for (uint32_t n = 0; n < h.ornamentCount; ++n) {
        OrnamentRecord o;
        // An ornament that cannot be read is skipped like a hidden one, without failing the page.
        if (!block.GetOrnament(n, o) || o.type != kOrnamentImage ||
            (o.flags & kOrnamentInvisible) != 0)
            continue;
        if (!PaintImage(block, o, *surface, error)) return nullptr;
    }
    return surface;
}
