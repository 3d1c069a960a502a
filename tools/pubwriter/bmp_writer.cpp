/*
 * Turns a Bmp8 into the bytes of a BMP file and can put them on disk. BuildBmp8 works out the
 * sizes first, because the file header names the total size and the pixel offset before the parts
 * they measure are written. WriteBmp8 passes the result of BuildBmp8 to the atomic file writer,
 * and SolidBmp8 makes a picture of one index to feed to either.
 */
#include "tools/pubwriter/bmp_writer.h"

#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

Bmp8 SolidBmp8(uint32_t width, uint32_t height, uint8_t index, const plat::Palette& palette)
{
    Bmp8 bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.pixels.assign(static_cast<size_t>(width) * height, index);
    bmp.palette = palette;
    return bmp;
}

std::vector<uint8_t> BuildBmp8(const Bmp8& bmp)
{
    // The core header has no field for a colour count, so its table is written in full whatever
    // coloursUsed says.
    const uint32_t entries = bmp.coreHeader || bmp.coloursUsed == 0 ? 256 : bmp.coloursUsed;
    const uint32_t headerSize = bmp.coreHeader ? 12 : 40;
    const uint32_t tableSize = entries * (bmp.coreHeader ? 3 : 4);
    const uint32_t stride = (bmp.width + 3) / 4 * 4;
    // For the 40-byte header with all 256 colours this is 14 + 40 + 1024 = 1078.
    const uint32_t pixelOffset = 14 + headerSize + tableSize;
    plat::ByteWriter w;
    w.WriteBytes("BM", 2);
    w.WriteU32(pixelOffset + stride * bmp.height);
    w.WriteU16(0);
    w.WriteU16(0);
    w.WriteU32(pixelOffset);
    w.WriteU32(headerSize);
    if (bmp.coreHeader) {
        w.WriteU16(static_cast<uint16_t>(bmp.width));
        w.WriteU16(static_cast<uint16_t>(bmp.height));
        w.WriteU16(1);
        w.WriteU16(8);
    } else {
        w.WriteI32(static_cast<int32_t>(bmp.width));
        w.WriteI32(bmp.topDown ? -static_cast<int32_t>(bmp.height)
                               : static_cast<int32_t>(bmp.height));
        w.WriteU16(1);
        w.WriteU16(8);
        w.WriteU32(0);  // uncompressed
        w.WriteU32(stride * bmp.height);
        w.WriteI32(2835);
        w.WriteI32(2835);
        w.WriteU32(bmp.coloursUsed);
        w.WriteU32(0);
    }
    for (uint32_t i = 0; i < entries; ++i) {
        const plat::PaletteEntry& e = bmp.palette[i % plat::kPaletteSize];
        w.WriteU8(e.b);
        w.WriteU8(e.g);
        w.WriteU8(e.r);
        if (!bmp.coreHeader) w.WriteU8(0);
    }
    for (uint32_t i = 0; i < bmp.height; ++i) {
        // A picture of height 3 stored bottom-up takes rows 2, 1, 0.
        const uint32_t row = bmp.topDown ? i : bmp.height - 1 - i;
        const size_t at = static_cast<size_t>(row) * bmp.width;
        // A row that pixels does not wholly cover is written as index 0, so the file keeps the
        // size its header gives.
        if (at + bmp.width <= bmp.pixels.size()) {
            w.WriteBytes(bmp.pixels.data() + at, bmp.width);
        } else {
            w.WriteZeros(bmp.width);
        }
        w.WriteZeros(stride - bmp.width);
    }
    return w.Take();
}

bool WriteBmp8(const std::string& hostPath, const Bmp8& bmp, std::string* error)
{
    std::vector<uint8_t> bytes = BuildBmp8(bmp);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
