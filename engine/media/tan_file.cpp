/*
 * Reads TAN sprite animations in two ways that share one header parser. A TanImage takes the bytes
 * of a whole file, checks the offset table against their size once, and then hands out pointers
 * into the bytes it owns. LoadSpriteAnimationFrame opens the file itself, reads the fixed part and
 * one frame, and returns that frame in a buffer of its own. Frames count from 1 in TanImage but
 * from 0 in the loader.
 */
#include "engine/media/tan_file.h"

#include <cstdio>
#include <memory>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "platform/base/reader.h"

namespace {

// Header field offsets.
constexpr uint64_t kFrameCountAt = 4;
constexpr uint64_t kKeyAt = 12;
constexpr uint64_t kWidthAt = 20;

// Lets a unique_ptr close the file on each return path. The deleter is not called for a null
// pointer, so a failed open never reaches fclose.
struct FileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool ReadTanHeader(std::span<const uint8_t> bytes, TanHeader* out)
{
    plat::ByteReader r(bytes);
    uint32_t magic = 0;
    TanHeader h;
    r.ReadU32(magic);
    r.Seek(kFrameCountAt);
    r.ReadU32(h.frameCount);
    r.ReadU32(h.transparent);
    r.Seek(kKeyAt);
    r.ReadU8(h.blue);
    r.ReadU8(h.green);
    r.ReadU8(h.red);
    r.Seek(kWidthAt);
    r.ReadU32(h.width);
    r.ReadI32(h.height);
    // The reads are judged together here, so *out keeps its old value unless the whole head was
    // there and the magic fits.
    if (!r.Ok() || magic != kTanMagic) return false;
    *out = h;
    return true;
}

bool TanImage::Load(std::vector<uint8_t> bytes)
{
    // Clearing first means a refused file leaves the image empty, with Frame answering null,
    // rather than still showing the previous animation.
    Clear();
    TanHeader h;
    if (!ReadTanHeader(bytes, &h)) return false;
    // With no frames the first frame shown would lie outside the table, and a pass of modes
    // 3 and 4 would count 2n - 1 steps round to 0xFFFFFFFF.
    if (h.frameCount == 0 || h.width == 0 || h.height <= 0) return false;
    // Worked out in 64 bits: a width of 5 and a height of 3 give a stride of 8 and 24 bytes a
    // frame.
    const uint64_t frameBytes = TanStride(h.width) * static_cast<uint64_t>(h.height);
    const uint64_t size = bytes.size();
    plat::ByteReader table(bytes);
    // Dividing what is left avoids an overflow of count times 4, and testing before the vector is
    // sized keeps a false count from asking for a huge table.
    if (!table.Seek(kTanTableOffset) || table.Remaining() / 4 < h.frameCount) return false;
    std::vector<uint64_t> offsets(h.frameCount);
    for (uint64_t& offset : offsets) {
        uint32_t at = 0;
        table.ReadU32(at);
        // The first test keeps size - at from wrapping. With 2000 bytes and frames of 24, the last
        // offset accepted is 1976.
        if (at > size || frameBytes > size - at) return false;
        offset = at;
    }
    m_Header = h;
    m_Bytes = std::move(bytes);
    m_Offsets = std::move(offsets);
    return true;
}

void TanImage::Clear()
{
    m_Header = TanHeader{};
    m_Bytes.clear();
    m_Bytes.shrink_to_fit();
    m_Offsets.clear();
}

const uint8_t* TanImage::Frame(uint32_t f) const
{
    // The pointer aims into m_Bytes and holds only until the next Load or Clear. Frame 1 is table
    // entry 0.
    if (f == 0 || f > m_Offsets.size()) return nullptr;
    return m_Bytes.data() + m_Offsets[f - 1];
}

std::optional<std::vector<uint8_t>> LoadSpriteAnimationFrame(const char* path, uint32_t frameIndex,
                                                             uint32_t* width, uint32_t* height)
{
    if (path == nullptr) return std::nullopt;
    const std::unique_ptr<FILE, FileClose> file(EngineOpenFile(path, "rb"));
    if (file == nullptr) {
        ReportEngineFailure(1, "Failed to open file '%s'.", path);
        return std::nullopt;
    }
    constexpr const char* kReadFailed = "Failed to read from file '%s'.";
    std::vector<uint8_t> fixed;
    if (!ReadFileRange(file.get(), 0, kTanFixedPartSize, fixed)) {
        ReportEngineFailure(2, kReadFailed, path);
        return std::nullopt;
    }
    TanHeader h;
    if (!ReadTanHeader(fixed, &h)) {
        ReportEngineFailure(3, "Sprite animation file '%s' is in wrong format; expected TAN file.",
                            path);
        return std::nullopt;
    }
    if (frameIndex >= h.frameCount) {
        ReportEngineFailure(7,
                            "'LoadSpriteAnimationFrame': frame number %lu does not exist in "
                            "sprite animation file '%s'.",
                            static_cast<unsigned long>(frameIndex), path);
        return std::nullopt;
    }
    // The fixed part holds the first 200 entries; a later one is read from the file.
    const uint64_t entryAt = kTanTableOffset + uint64_t{frameIndex} * 4;
    std::vector<uint8_t> entryBytes;
    std::span<const uint8_t> entry;
    // Index 199 has its entry at 1080 + 796 = 1876, which just ends at 1880; index 200 takes the
    // file read below.
    if (entryAt + 4 <= fixed.size()) {
        entry = std::span<const uint8_t>(fixed).subspan(entryAt, 4);
    } else if (ReadFileRange(file.get(), entryAt, 4, entryBytes)) {
        entry = entryBytes;
    } else {
        ReportEngineFailure(2, kReadFailed, path);
        return std::nullopt;
    }
    uint32_t offset = 0;
    plat::ByteReader(entry).ReadU32(offset);
    // Negative heights are accepted here, though TanImage::Load refuses them. Widening comes
    // before the negation because the lowest 32-bit value has no positive counterpart in 32 bits.
    const uint64_t rows = h.height < 0 ? -int64_t{h.height} : int64_t{h.height};
    const uint64_t bytes = TanStride(h.width) * rows;
    std::vector<uint8_t> frame;
    bool noMemory = false;
    if (!ReadFileRange(file.get(), offset, bytes, frame, &noMemory)) {
        if (noMemory) {
            ReportEngineFailure(6,
                                "'LoadSpriteAnimationFrame': failed to allocate %lu bytes needed "
                                "in order to hold a frame from animation file '%s'.",
                                static_cast<unsigned long>(bytes), path);
        } else {
            ReportEngineFailure(2, kReadFailed, path);
        }
        return std::nullopt;
    }
    if (width != nullptr) *width = h.width;
    if (height != nullptr) *height = static_cast<uint32_t>(rows);
    return frame;
}
