// TCPage: painting the page's images (raw, zlib-compressed, from the dyna-load area, or from
// bitmap files in Edit build mode), images drawn over the shown page with the save-under
// slots that take them away again, and the ornament list's own changes.
#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/base/data_location.h"
#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_settings.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/info_file.h"
#include "engine/base/result_text.h"
#include "engine/display/palette_query.h"
#include "engine/display/transparent_blit.h"
#include "engine/pages/tc_page.h"
#include "platform/base/ascii.h"

namespace {

// Draws page images onto 8-bit surfaces and can later put back what they covered. A display
// request finds an ornament by name and goes to PaintImage, which takes the pixels from the page
// block or, in Edit build mode, from a bitmap file. Both routes call back once the image's size is
// known and before drawing, and there the fruit is painted and the covered area saved. The slot
// for that save travels in m_dwSaveUnderSlot, which is set only around the paint call.
// RemoveDisplayedImage copies the saved area back and frees its slot.
struct Rgb {
    uint8_t red, green, blue;
};

// An ornament's transparent colour word is 0x00RRGGBB.
Rgb SplitColour(uint32_t colour)
{
    // The casts keep the low byte of each shift: 0x00FF8000 gives red 255, green 128, blue 0.
    return {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
            static_cast<uint8_t>(colour)};
}

bool IsEditBuild()
{
    return g_PubInfo.buildMode == 0;
}

// The Windows path of image file `name` in the data directory; false when it does not fit.
bool ImageFilePath(const char* name, char (&path)[kMaxPath])
{
    return name != nullptr && JoinPath(g_szDataDirectory, name, path);
}

// Releases an engine block at the end of a scope.
struct EngineBlock {
    void* block = nullptr;
    ~EngineBlock() { EngineFree(block); }
};

}  // namespace

// Turns the image upside down in place by swapping rows from the outside in. With a height of 5,
// rows 0 and 4 and rows 1 and 3 change places and row 2 stays. When it returns false the pixels
// are untouched.
bool InvertImage(uint8_t* pixels, uint32_t rowLength, uint32_t height)
{
    // One buffer shared by all calls, so two inversions must not run at the same time.
    static uint8_t s_abSwapBuffer[kInvertSwapBufferSize];
    if (rowLength > kInvertSwapBufferSize) {
        EngineLog(
            "'InvertImage': not enough room in static swap buffer to invert an image with a "
            "physical width of %lu.",
            static_cast<unsigned long>(rowLength));
        return false;
    }
    for (uint32_t i = 0; i < height / 2; ++i) {
        // The 64-bit product keeps the row offset of a large image from overflowing.
        uint8_t* top = pixels + uint64_t(i) * rowLength;
        uint8_t* bottom = pixels + uint64_t(height - 1 - i) * rowLength;
        std::memcpy(s_abSwapBuffer, top, rowLength);
        std::memcpy(top, bottom, rowLength);
        std::memcpy(bottom, s_abSwapBuffer, rowLength);
    }
    return true;
}

// Draws image n of a Release block. `width` and `height` may be null; they are set as soon as the
// record is read, so they can hold the size even when drawing fails later.
bool PaintPageBlockImage(const TCPageBlock& block, uint32_t n, plat::Point position,
                         plat::Surface* surface, bool transparent, uint32_t colour,
                         uint32_t visibleWidth, uint32_t* width, uint32_t* height,
                         const std::function<void(uint32_t width, uint32_t height)>& before,
                         const char* prefix)
{
    const PageHeader& h = block.Header();
    ImageRecord image;
    if (surface == nullptr || !block.GetImage(n, image)) return false;
    if (width != nullptr) *width = image.width;
    if (height != nullptr) *height = image.height;
    // Our blits and the inversion walk rows of the padded width: any other row length would
    // make them read past the stored pixels.
    if (image.rowLength != GetDibStride(image.width, 8)) {
        EngineLog(
            "'TCPage::PaintImage' : image %lu of page %s has rows of %lu bytes for a width of "
            "%lu.",
            static_cast<unsigned long>(n), h.szName, static_cast<unsigned long>(image.rowLength),
            static_cast<unsigned long>(image.width));
        return false;
    }
    // Must outlive `data`, which may point into it.
    std::vector<uint8_t> loaded;  // dyna-load data, freed on every path
    std::span<const uint8_t> data;
    if (!block.GetImageData(n, loaded, data)) return false;
    // Called only after the pixel data is at hand, so a failed read paints no fruit and takes no
    // save-under slot.
    if (before) before(image.width, image.height);
    const Rgb key = SplitColour(colour);
    if (image.compression == 0) {
        return TransparentBlit(data.data(), data.size(), position.x, position.y, image.width,
                               image.height, visibleWidth, surface, false, transparent, key.red,
                               key.green, key.blue);
    }
    const uint32_t pixelSize = static_cast<uint32_t>(image.PixelSize());
    const uint32_t sourceSize = static_cast<uint32_t>(data.size());
    // A full-surface opaque picture is inflated straight into the surface.
    if (!transparent && position.x == 0 && position.y == 0 && visibleWidth >= image.width) {
        plat::SurfaceLock lock;
        const plat::GfxResult locked = surface->Lock(&lock);
        if (plat::GfxFailed(locked)) {
            ReportEngineFailure(20, "%sFailed to lock DirectDraw surface.  DD error = %s", prefix,
                                DirectDrawErrorText(locked));
            return false;
        }
        // The data inflates as one unbroken run, so the surface must match in width, height and
        // pitch. With a pitch of 1024 and rows of 640 bytes, the second row would start in the
        // middle of the first.
        if (uint32_t(lock.width) == image.width && uint32_t(lock.height) == image.height &&
            uint32_t(lock.pitch) == image.rowLength) {
            // Starts as the room available in the target.
            uint32_t made = pixelSize;
            const uint32_t ok = UncompressData(lock.pixels, &made, data.data(), sourceSize);
            // Unlocked before the result is looked at, so that both outcomes leave the surface
            // free.
            surface->Unlock();
            if (!ok) {
                ReportEngineFailure(7, "%sFailed to decompress a ZLib compressed page image.",
                                    prefix);
            }
            return ok != 0;
        }
        // The sizes differ, so the surface is released and the picture takes the buffered route,
        // which draws on it through TransparentBlit.
        surface->Unlock();
    }
    // Freed by EngineBlock on each return below.
    EngineBlock pixels{EngineAlloc(pixelSize)};
    if (pixels.block == nullptr) {
        ReportEngineFailure(
            6, "%sFailed to allocate %lu bytes needed in order to decompress a page image.", prefix,
            static_cast<unsigned long>(pixelSize));
        return false;
    }
    uint32_t made = pixelSize;
    if (!UncompressData(pixels.block, &made, data.data(), sourceSize)) {
        ReportEngineFailure(7, "%sFailed to decompress a ZLib compressed page image.", prefix);
        return false;
    }
    auto* rows = static_cast<uint8_t*>(pixels.block);
    // The inflated rows run in the surface's order, as the direct route above shows, while
    // TransparentBlit is given them in the opposite order, so they are turned first.
    InvertImage(rows, image.rowLength, image.height);  // drawn as stored when it cannot be turned
    return TransparentBlit(rows, pixelSize, position.x, position.y, image.width, image.height,
                           visibleWidth, surface, false, transparent, key.red, key.green, key.blue);
}

// The owner's surface comes first; the page's own serves when there is no owner or the owner has
// none. The result can still be null.
plat::Surface* TCPage::OwnerSurface() const
{
    plat::Surface* surface = m_pOwner != nullptr ? m_pOwner->PageSurface() : nullptr;
    return surface != nullptr ? surface : m_pSurface;
}

uint32_t TCPage::FindImageData(uint32_t n) const
{
    return m_bLoaded ? m_Block.FindImageData(n) : 0xFFFFFFFF;
}

// Chooses the source by build mode after checking the image number against the header. For a
// save-under the caller must have put a free slot number in m_dwSaveUnderSlot beforehand.
bool TCPage::PaintImage(const OrnamentRecord* ornament, uint32_t imageNumber, plat::Point position,
                        plat::Surface* surface, bool transparent, uint32_t colour, uint32_t* width,
                        uint32_t* height, bool fruit, bool saveUnder, uint32_t visibleWidth)
{
    const PageHeader& h = m_Block.Header();
    if (!m_bLoaded || surface == nullptr || imageNumber >= h.imageCount || h.imageOffset == 0) {
        return false;
    }
    if (IsEditBuild()) {
        return PaintEditImage(ornament, imageNumber, position, surface, transparent, colour, width,
                              height, fruit, saveUnder, visibleWidth);
    }
    // The fruit and the save-under come once the image's size is known.
    return PaintPageBlockImage(m_Block, imageNumber, position, surface, transparent, colour,
                               visibleWidth, width, height, [&](uint32_t w, uint32_t hgt) {
                                   BeforeImage(ornament, position, w, hgt, surface, fruit,
                                               saveUnder);
                               });
}

// The fruit is painted before the area is saved, so the saved pixels include it and taking the
// image away leaves the fruit in place. A failed save is ignored and the image is still drawn.
void TCPage::BeforeImage(const OrnamentRecord* ornament, plat::Point position, uint32_t width,
                         uint32_t height, plat::Surface* surface, bool fruit, bool saveUnder)
{
    if (fruit && ornament != nullptr && g_PageObjectHooks.paintFruit != nullptr) {
        g_PageObjectHooks.paintFruit(*ornament, position.x, position.y, width, height, surface);
    }
    if (saveUnder) AllocSaveUnder(position.x, position.y, width, height, surface);
}

bool TCPage::PaintEditImage(const OrnamentRecord* ornament, uint32_t imageNumber,
                            plat::Point position, plat::Surface* surface, bool transparent,
                            uint32_t colour, uint32_t* width, uint32_t* height, bool fruit,
                            bool saveUnder, uint32_t visibleWidth)
{
    return PaintImageFile(m_Block.GetImageFileName(imageNumber), position, surface, transparent,
                          colour, visibleWidth, width, height, [&](uint32_t w, uint32_t hgt) {
                              BeforeImage(ornament, position, w, hgt, surface, fruit, saveUnder);
                          });
}

// Draws a bitmap file from the data directory. `width` and `height` stay untouched when the file
// cannot be loaded, but are set even if the blit itself fails.
bool PaintImageFile(const char* name, plat::Point position, plat::Surface* surface,
                    bool transparent, uint32_t colour, uint32_t visibleWidth, uint32_t* width,
                    uint32_t* height,
                    const std::function<void(uint32_t width, uint32_t height)>& before)
{
    char path[kMaxPath];
    if (!ImageFilePath(name, path)) return false;
    uint32_t w = 0, hgt = 0, size = 0;
    // Holds the loaded bitmap until the function ends, since `bits` points into it.
    EngineBlock dib{Load8BitDib(path, &w, &hgt, &size)};
    if (dib.block == nullptr) return false;
    const uint8_t* bits = GetDibBits(static_cast<const void*>(dib.block), size);
    if (bits == nullptr) return false;
    if (before) before(w, hgt);
    const Rgb key = SplitColour(colour);
    const bool ok =
        TransparentBlit(bits, GetDibBitsBytes(dib.block, size), position.x, position.y, w, hgt,
                        visibleWidth, surface, false, transparent, key.red, key.green, key.blue);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = hgt;
    return ok;
}

// Copies the area the image is about to cover into slot m_dwSaveUnderSlot, so it has to run before
// the image is drawn. A slot number of kSaveUnderSlots means that no save is wanted.
bool TCPage::AllocSaveUnder(int32_t x, int32_t y, uint32_t width, uint32_t height,
                            plat::Surface* surface)
{
    if (m_dwSaveUnderSlot >= kSaveUnderSlots || surface == nullptr) return false;
    SaveUnder& slot = m_aSaveUnder[m_dwSaveUnderSlot];
    // A slot in use is refused, because overwriting it would lose the pixels still needed to take
    // its image away.
    if (slot.surface) return false;
    // Only the part of the image's area that lies on the surface can be saved and put back.
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + width, surface->Width());
    const int64_t bottom = std::min<int64_t>(int64_t{y} + height, surface->Height());
    // An image wholly outside the surface covers nothing and gets no save-under.
    if (right <= left || bottom <= top) return false;
    const plat::Rect area{static_cast<int32_t>(left), static_cast<int32_t>(top),
                          static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    plat::GfxResult result = plat::kGfxOk;
    std::unique_ptr<plat::Surface> saved =
        plat::Surface::Create(area.width(), area.height(), &result);
    if (!saved) {
        ReportEngineFailure(
            6, "Failed to allocate DirectDraw surface of size %lu x %lu.  DD error = %s",
            static_cast<unsigned long>(area.width()), static_cast<unsigned long>(area.height()),
            DirectDrawErrorText(result));
        return false;
    }
    if (plat::GfxFailed(saved->BltFast(0, 0, *surface, &area))) return false;
    // The slot is filled only after the copy succeeded, so a failure leaves it free.
    slot.rect = area;
    slot.colourKey = kNoColourKey;
    slot.surface = std::move(saved);
    return true;
}

bool TCPage::GetSaveUnder(uint32_t slot, plat::Rect* rect, uint32_t* colourKey) const
{
    if (slot >= kSaveUnderSlots || !m_aSaveUnder[slot].surface) return false;
    if (rect != nullptr) *rect = m_aSaveUnder[slot].rect;
    if (colourKey != nullptr) *colourKey = m_aSaveUnder[slot].colourKey;
    return true;
}

// Drops the saved areas without copying them back, so images already drawn stay on the surface.
void TCPage::ReleaseSaveUnders()
{
    for (SaveUnder& slot : m_aSaveUnder) slot = SaveUnder{};
    m_dwSaveUnderSlot = kSaveUnderSlots;
}

// Marks the saved pixels that the image did not change, so that removal skips them. It compares
// the saved area with the page and therefore must run after the image is painted; the slot must
// hold a surface.
void TCPage::MakeCutOut(SaveUnder& slot, plat::Surface* page, uint32_t colour)
{
    const Rgb rgb = SplitColour(colour);
    uint8_t index = 0;
    // With no palette index for the colour the slot keeps no key, and removal puts back the whole
    // rectangle.
    if (!FindPaletteColour(rgb.red, rgb.green, rgb.blue, &index)) return;
    plat::SurfaceLock pageLock, savedLock;
    if (plat::GfxFailed(page->Lock(&pageLock))) return;
    if (plat::GfxFailed(slot.surface->Lock(&savedLock))) {
        page->Unlock();
        return;
    }
    // Where the image left the page as it was, the saved pixel is not put back on removal.
    for (int32_t row = 0; row < savedLock.height; ++row) {
        // The slot's rectangle was clipped to the surface when it was saved, so the page address
        // stays within it.
        const uint8_t* now =
            pageLock.pixels + int64_t(slot.rect.top + row) * pageLock.pitch + slot.rect.left;
        uint8_t* saved = savedLock.pixels + int64_t(row) * savedLock.pitch;
        for (int32_t col = 0; col < savedLock.width; ++col) {
            // Saved 12 against page 12 becomes the key index; saved 12 against page 40 stays 12
            // and is put back later.
            if (saved[col] == now[col]) saved[col] = index;
        }
    }
    slot.surface->Unlock();
    page->Unlock();
    // Set last, so the early returns above leave the slot without a key.
    slot.colourKey = index;
}

// Draws the ornament whether or not it is flagged invisible. `slotOut` asks for a save-under: it
// receives the slot, or -1 when the image cannot be taken away again. The returns before the slot
// search leave it as passed.
bool TCPage::DisplayNamedImage(std::string_view name, const plat::Point* position, bool redraw,
                               uint32_t visibleWidth, int32_t* slotOut, bool cutOut)
{
    if (!m_bLoaded) return false;
    const int32_t n = FindOrnamentByName(name);
    if (n < 0) return false;
    // A copy, so its values hold through the hooks and the painting even if the list changes.
    const OrnamentRecord o = m_aOrnaments[n];
    const bool transparent = (o.flags & kOrnamentTransparent) != 0;
    const plat::Point at = position != nullptr ? *position : plat::Point{o.x, o.y};
    plat::Surface* surface = OwnerSurface();
    if (surface == nullptr) return false;

    // On the main window the objects come off before painting and go back afterwards. Otherwise
    // the save-under would hold their pixels and the image would cover them.
    const bool objectsOnTop = m_bDisplayed && m_nWindowId == kMainWindowId;
    if (objectsOnTop && g_PageObjectHooks.takeOffObjects != nullptr)
        g_PageObjectHooks.takeOffObjects();

    int32_t slot = -1;
    if (slotOut != nullptr) {
        // Takes the first free slot. When all are in use, `slot` stays -1 and the image is drawn
        // without a save-under.
        for (uint32_t i = 0; i < kSaveUnderSlots && slot < 0; ++i) {
            if (!m_aSaveUnder[i].surface) slot = static_cast<int32_t>(i);
        }
        *slotOut = -1;
    }
    // AllocSaveUnder reads the slot from here; without a request the value is out of range and it
    // saves nothing.
    m_dwSaveUnderSlot = slot >= 0 ? static_cast<uint32_t>(slot) : kSaveUnderSlots;
    uint32_t width = 0, height = 0;
    const bool painted =
        PaintImage(&o, o.imageNumber, at, surface, transparent, o.transparentColour, &width,
                   &height, false, slot >= 0, visibleWidth);
    // Closed again, so that a later paint cannot write into this slot.
    m_dwSaveUnderSlot = kSaveUnderSlots;
    // Empty when the save failed or the image lay off the surface; the caller then keeps -1
    // although the image may have been drawn.
    if (slot >= 0 && m_aSaveUnder[slot].surface) {
        if (!painted) {
            // Nothing to take away later: the caller gets no slot for a failed image.
            m_aSaveUnder[slot] = SaveUnder{};
        } else {
            *slotOut = slot;
            if (cutOut && transparent) MakeCutOut(m_aSaveUnder[slot], surface, o.transparentColour);
        }
    }
    // Comes before the failure return, so the objects are put back in either case.
    if (objectsOnTop && g_PageObjectHooks.putBackObjects != nullptr)
        g_PageObjectHooks.putBackObjects();
    if (!painted) {
        EngineLog("Failed to display image %lu of page %s.",
                  static_cast<unsigned long>(o.imageNumber), PageName());
        return false;
    }
    if (redraw && m_bDisplayed && m_pOwner != nullptr) m_pOwner->ShowPageChange();
    return true;
}

bool TCPage::DisplayImage(uint32_t n, const plat::Point* position, bool redraw,
                          uint32_t visibleWidth, int32_t* slotOut, bool cutOut)
{
    if (!m_bLoaded) return false;
    if (n >= m_aOrnaments.size()) {
        EngineLog(
            "'TCPage::DisplayImage' : specified image ornament number %lu is invalid, on page %s.",
            static_cast<unsigned long>(n), PageName());
        return false;
    }
    char name[kPageNameSize];
    // The view passed on points at this local copy, not into the ornament list.
    std::memcpy(name, m_aOrnaments[n].szName, sizeof name);
    return DisplayNamedImage(plat::FieldText(name, sizeof name), position, redraw, visibleWidth,
                             slotOut, cutOut);
}

// Overlapping images should go in the reverse order of their display. If B was drawn over A,
// removing A first wipes part of B, and removing B then puts A's pixels back.
bool TCPage::RemoveDisplayedImage(uint32_t slot, bool redraw)
{
    if (!m_bLoaded || slot >= kSaveUnderSlots || !m_aSaveUnder[slot].surface) return false;
    SaveUnder& s = m_aSaveUnder[slot];
    plat::Surface* surface = OwnerSurface();
    if (surface != nullptr) {
        std::optional<uint8_t> key;
        // A value below 256 is a palette index to skip while copying; any other value copies the
        // whole rectangle.
        if (s.colourKey < 256) key = static_cast<uint8_t>(s.colourKey);
        surface->BltFast(s.rect.left, s.rect.top, *s.surface, nullptr, key);
    }
    // Freed even when there was no surface to copy to.
    s = SaveUnder{};
    if (redraw && m_bDisplayed && m_pOwner != nullptr) m_pOwner->ShowPageChange();
    return true;
}

// State 1 shows the image and any other value hides it. Only the flag changes; no painting is done
// here.
bool TCPage::SetImageState(std::string_view name, uint32_t state)
{
    const int32_t n = m_bLoaded ? FindOrnamentByName(name) : -1;
    if (n < 0) return false;
    if (state == 1) {
        m_aOrnaments[n].flags &= ~kOrnamentInvisible;
    } else {
        m_aOrnaments[n].flags |= kOrnamentInvisible;
    }
    return true;
}

bool TCPage::BringImageToFront(std::string_view name)
{
    const int32_t n = m_bLoaded ? FindOrnamentByName(name) : -1;
    if (n < 0) return false;
    // The front is the end of the list: moving B in A, B, C, D gives A, C, D, B. Indexes from n up
    // then mean other ornaments, so one held from before must be looked up again.
    std::rotate(m_aOrnaments.begin() + n, m_aOrnaments.begin() + n + 1, m_aOrnaments.end());
    return true;
}

// The output pointers must not be null. Transparency and colour are set once the ornament is
// found, so they are valid even if the size cannot be read and the result is false.
bool TCPage::GetImageOrnamentSize(std::string_view name, uint32_t* width, uint32_t* height,
                                  bool* transparent, uint32_t* colour) const
{
    const int32_t n = m_bLoaded ? FindOrnamentByName(name) : -1;
    if (n < 0) return false;
    const OrnamentRecord& o = m_aOrnaments[n];
    *transparent = (o.flags & kOrnamentTransparent) != 0;
    *colour = o.transparentColour;
    // A Release block holds the size in the image record; Edit build mode has only a file name, so
    // the size comes from the bitmap's header.
    if (!IsEditBuild()) {
        ImageRecord image;
        if (!m_Block.GetImage(o.imageNumber, image)) return false;
        *width = image.width;
        *height = image.height;
        return true;
    }
    char path[kMaxPath];
    if (!ImageFilePath(m_Block.GetImageFileName(o.imageNumber), path)) return false;
    EngineBlock header{ReadDibFile(path)};
    if (header.block == nullptr) return false;
    if (GetDibBitCount(header.block, kDibInfoHeaderSize) != 8) {
        ReportEngineFailure(8,
                            "The number of bits-per-pixel of image file %s is not 8.  The Engine "
                            "can't use it.",
                            path);
        return false;
    }
    if (GetDibCompression(header.block, kDibInfoHeaderSize) != kBiRgb) {
        ReportEngineFailure(8, "The image file %s is compressed.  The Engine can't use it.", path);
        return false;
    }
    *width = GetDibWidth(header.block, kDibInfoHeaderSize);
    *height = GetDibHeight(header.block, kDibInfoHeaderSize);
    return true;
}

// Paints on the caller's surface with no fruit and no save-under, so the image cannot be taken off
// by slot. The caller decides on transparency, not the ornament's flag, and `colour` must not be
// null.
bool TCPage::PaintNamedImage(std::string_view name, plat::Point position, plat::Surface* surface,
                             bool transparent, uint32_t* colour, uint32_t* width, uint32_t* height,
                             uint32_t visibleWidth)
{
    const int32_t n = m_bLoaded ? FindOrnamentByName(name) : -1;
    if (n < 0) return false;
    const OrnamentRecord o = m_aOrnaments[n];
    *colour = o.transparentColour;
    return PaintImage(&o, o.imageNumber, position, surface, transparent, o.transparentColour, width,
                      height, false, false, visibleWidth);
}
