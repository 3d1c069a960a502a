/*
 * Builds a sprite-animation file in memory and writes it out in one go. Sizes and offsets come
 * from the real frames and dimensions; overrides replace single words on the way and the cut comes
 * last, so the rest of the layout stays as in a good file.
 */
#include "tools/pubwriter/tan_writer.h"

#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

std::vector<uint8_t> BuildTan(const Tan& tan)
{
    const uint32_t count = static_cast<uint32_t>(tan.frames.size());
    const uint32_t stride = TanStride(tan.width);
    const uint32_t frameBytes = stride * tan.height;
    plat::ByteWriter w;
    w.WriteU32(tan.magic.value_or(kTanMagic));
    w.WriteU32(tan.frameCount.value_or(count));
    w.WriteU32(tan.transparentFlag.value_or(tan.transparent ? 1u : 0u));
    w.WriteU8(tan.keyBlue);
    w.WriteU8(tan.keyGreen);
    w.WriteU8(tan.keyRed);
    w.WriteU8(0);
    // A bitmap information header whose width and height are the frame size fields.
    w.WriteU32(40);
    w.WriteU32(tan.widthField.value_or(tan.width));
    w.WriteI32(tan.heightField.value_or(static_cast<int32_t>(tan.height)));
    w.WriteU16(1);
    w.WriteU16(8);
    w.WriteU32(0);  // uncompressed
    w.WriteU32(frameBytes);
    w.WriteI32(2835);
    w.WriteI32(2835);
    w.WriteU32(256);
    w.WriteU32(0);
    for (const plat::PaletteEntry& e : tan.palette) {
        w.WriteU8(e.b);
        w.WriteU8(e.g);
        w.WriteU8(e.r);
        w.WriteU8(0);
    }
    // Here w is at kTanTableOffset.
    const uint32_t first = kTanTableOffset + 4 * count;
    for (uint32_t k = 0; k < count; ++k) {
        // Width 5, height 2 and three frames give rows of 8 bytes and 16 bytes a frame; first is
        // 1080 + 12 = 1092, so the entries are 1092, 1108 and 1124.
        uint32_t offset = first + k * frameBytes;
        // The last override for an entry wins; an index past the table matches nothing.
        for (const auto& [entry, value] : tan.offsets) {
            if (entry == k) offset = value;
        }
        w.WriteU32(offset);
    }
    for (const std::vector<uint8_t>& frame : tan.frames) {
        for (uint32_t i = 0; i < tan.height; ++i) {
            const size_t at = static_cast<size_t>(tan.height - 1 - i) * tan.width;
            // A row the frame does not wholly hold is written as zeros, so each frame keeps its
            // size and the computed offsets stay true.
            if (at + tan.width <= frame.size()) {
                w.WriteBytes(frame.data() + at, tan.width);
            } else {
                w.WriteZeros(tan.width);
            }
            w.WriteZeros(stride - tan.width);
        }
    }
    std::vector<uint8_t> bytes = w.Take();
    // A limit at or above the real size changes nothing; the file is never lengthened.
    if (tan.truncateTo && *tan.truncateTo < bytes.size()) bytes.resize(*tan.truncateTo);
    return bytes;
}

bool WriteTan(const std::string& hostPath, const Tan& tan, std::string* error)
{
    std::vector<uint8_t> bytes = BuildTan(tan);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
