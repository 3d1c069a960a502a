/*
 * Builds a RIFF palette in memory and then passes the finished bytes to the atomic file writer.
 */
#include "tools/pubwriter/palette_writer.h"

#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

std::vector<uint8_t> BuildRiffPaletteFile(const plat::Palette& palette)
{
    plat::ByteWriter w;
    w.WriteBytes("RIFF", 4);
    // A RIFF size leaves out the tag and the size word itself: 1048 - 8 = 1040.
    w.WriteU32(kRiffPaletteFileBytes - 8);
    w.WriteBytes("PAL ", 4);
    w.WriteBytes("data", 4);
    // Covers the version and count words too: 4 + 4 * 256 = 1028.
    w.WriteU32(4 + 4 * static_cast<uint32_t>(palette.size()));
    w.WriteU16(0x0300);
    w.WriteU16(static_cast<uint16_t>(palette.size()));
    for (const plat::PaletteEntry& e : palette) {
        w.WriteU8(e.r);
        w.WriteU8(e.g);
        w.WriteU8(e.b);
        w.WriteU8(e.flags);
    }
    return w.Take();
}

bool WriteRiffPaletteFile(const std::string& hostPath, const plat::Palette& palette,
                          std::string* error)
{
    std::vector<uint8_t> bytes = BuildRiffPaletteFile(palette);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
