/*
 * Copies the back buffer into memory, then writes it as a bitmap with the current palette as its
 * colour table. The surface is unlocked before the file is opened, so a failed lock leaves no file
 * behind. Once the file is open, a failure ends in deleting it.
 */
#include "engine/display/screenshots.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "platform/base/writer.h"
#include "platform/files/paths.h"

namespace {

// 14 bytes of file header, 40 of info header and 256 colours of 4 bytes give 1078; with 307200
// pixels that makes kScreenshotFileSize, 308278.
constexpr uint32_t kBitsOffset = 14 + 40 + 1024;
constexpr uint32_t kPixelBytes = 640 * 480;
constexpr int32_t kPixelsPerMetre = 2834;

// The first name that does not exist yet; false when all are taken.
bool NextScreenshotPath(char (&path)[kMaxPath])
{
    // Counts from 0 on each call, so a gap left by a deleted picture is filled first.
    for (unsigned long n = 0; n < kScreenshotNameLimit; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "scrn%04lu.bmp", n);
        if (!JoinPath(g_szStartDirectory, name, path)) return false;
        if (FileExists(path) == 0) return true;
    }
    return false;
}

}  // namespace

bool SaveScreenshot()
{
    char path[kMaxPath];
    if (!NextScreenshotPath(path)) return false;
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    std::vector<uint8_t> pixels(kPixelBytes);
    plat::SurfaceLock lock;
    if (plat::GfxFailed(back->Lock(&lock))) return false;
    // The copy below reads full rows of the screen size, so a smaller surface is refused.
    if (lock.width < kScreenWidth || lock.height < kScreenHeight) {
        back->Unlock();
        return false;
    }
    for (int32_t r = 0; r < kScreenHeight; ++r) {
        const uint8_t* row = lock.pixels + static_cast<size_t>(r) * lock.pitch;
        // Bitmap rows run bottom up when the height is positive, so screen row 0 goes to the end
        // of the buffer.
        std::copy(row, row + kScreenWidth,
                  pixels.begin() + static_cast<size_t>(kScreenHeight - 1 - r) * kScreenWidth);
    }
    back->Unlock();

    std::FILE* file = EngineOpenFile(path, "wb");
    if (file == nullptr) return false;
    plat::Palette palette{};
    bool ok = GetCurrentPalette(palette.data());
    if (ok) {
        plat::ByteWriter w;
        w.WriteBytes("BM", 2);
        w.WriteU32(kScreenshotFileSize);
        w.WriteU32(0);
        w.WriteU32(kBitsOffset);
        w.WriteU32(40);
        w.WriteI32(kScreenWidth);
        w.WriteI32(kScreenHeight);
        w.WriteU16(1);
        w.WriteU16(8);
        w.WriteU32(0);
        w.WriteU32(0);
        w.WriteI32(kPixelsPerMetre);
        w.WriteI32(kPixelsPerMetre);
        w.WriteU32(0);
        w.WriteU32(0);
        for (const plat::PaletteEntry& e : palette) {
            // The colour table stores blue, green, red and a zero, not the palette's order.
            const uint8_t quad[4] = {e.b, e.g, e.r, 0};
            w.WriteBytes(quad, 4);
        }
        const std::vector<uint8_t>& header = w.Bytes();
        ok = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
             std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    }
    // Closing flushes the last bytes and can fail too, so it counts.
    if (std::fclose(file) != 0) ok = false;
    if (!ok) plat::DeleteFile(path);
    return ok;
}
