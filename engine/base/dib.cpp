/*
 * Loads a bitmap file as a packed DIB, without its file header, and answers questions about such a
 * block. Both loaders go through ReadPackedDib and return an engine block the caller frees with
 * EngineFree. The accessors share no state: they decode their fields anew from the block through
 * FieldAt, picking the offset by whether the header is the 12-byte core form or another one.
 * GetDibBits combines them to check that the pixel rows fit before it gives out a pointer.
 */
#include "engine/base/dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/file_range.h"
#include "engine/base/result_text.h"
#include "platform/base/reader.h"

namespace {

// Reads the packed DIB behind a file header: `fixedLength` bytes, or when 0 as many as the
// header's file size states.
void* ReadPackedDib(const char* path, uint32_t fixedLength, uint32_t* outSize)
{
    FILE* file = EngineOpenFile(path, "rb");
    if (file == nullptr) {
        ReportEngineFailure(1, "Failed to open the DIB file %s.", path);
        return nullptr;
    }
    uint8_t header[kDibFileHeaderSize];
    if (std::fread(header, 1, sizeof header, file) != sizeof header) {
        std::fclose(file);
        ReportEngineFailure(2, "Failed to read the DIB file %s.", path);
        return nullptr;
    }
    if (header[0] != 'B' || header[1] != 'M') {
        std::fclose(file);
        ReportEngineFailure(8, "%s is not a valid DIB file.", path);
        return nullptr;
    }
    uint32_t fileSize = 0;
    // Only the file size is taken from the file header here. Its pixel offset is not used;
    // GetDibBitsOffset works the position out from the block itself.
    plat::ByteReader(header + 2, 4).ReadU32(fileSize);
    uint64_t length = fixedLength;
    if (length == 0) {
        // The stated size includes the file header, so 26 bytes, 14 plus 12, is the least that
        // leaves room for a core header.
        if (fileSize < kDibFileHeaderSize + kDibCoreHeaderSize) {
            std::fclose(file);
            ReportEngineFailure(8, "%s is not a valid DIB file.", path);
            return nullptr;
        }
        length = uint64_t{fileSize} - kDibFileHeaderSize;
    }
    // A size that claims more than the file holds is a short read: refuse it before allocating.
    if (!FileHoldsRange(file, kDibFileHeaderSize, length)) {
        std::fclose(file);
        ReportEngineFailure(2, "Failed to read the DIB file %s.", path);
        return nullptr;
    }
    void* block = EngineAlloc(static_cast<uint32_t>(length));
    if (block == nullptr) {
        std::fclose(file);
        ReportEngineFailure(6, "Failed to allocate %lu bytes for a DIB.",
                            static_cast<unsigned long>(length));
        return nullptr;
    }
    if (std::fread(block, 1, length, file) != length) {
        EngineFree(block);
        std::fclose(file);
        ReportEngineFailure(2, "Failed to read the DIB file %s.", path);
        return nullptr;
    }
    std::fclose(file);
    if (outSize != nullptr) *outSize = static_cast<uint32_t>(length);
    return block;
}

template <typename T>
T FieldAt(const void* dib, uint64_t size, uint64_t offset)
{
    // A null block is given the size 0, so that no field lies inside it. T picks the read: two
    // bytes, four signed or four unsigned.
    plat::ByteReader r(dib, dib == nullptr ? 0 : size);
    T value{};
    if (!r.Seek(offset)) return T{};
    if constexpr (sizeof(T) == 2) {
        r.ReadU16(value);
    } else if constexpr (std::is_signed_v<T>) {
        r.ReadI32(value);
    } else {
        r.ReadU32(value);
    }
    return value;
}

bool IsCoreHeader(const void* dib, uint64_t size)
{
    return GetDibHeaderSize(dib, size) == kDibCoreHeaderSize;
}

uint32_t AbsHeight(int32_t height)
{
    // The subtraction is done unsigned because the lowest int32_t has no positive counterpart;
    // -2147483648 gives 2147483648.
    return height < 0 ? uint32_t{0} - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
}

}  // namespace

void* LoadDibFile(const char* path, uint32_t* size)
{
    return ReadPackedDib(path, 0, size);
}

void* ReadDibFile(const char* path)
{
    return ReadPackedDib(path, kDibInfoHeaderSize, nullptr);
}

uint32_t GetDibHeaderSize(const void* dib, uint64_t size)
{
    return FieldAt<uint32_t>(dib, size, 0);
}

uint32_t GetDibWidth(const void* dib, uint64_t size)
{
    if (IsCoreHeader(dib, size)) return FieldAt<uint16_t>(dib, size, 4);
    int32_t width = FieldAt<int32_t>(dib, size, 4);
    return width < 0 ? 0 : static_cast<uint32_t>(width);
}

uint32_t GetDibHeight(const void* dib, uint64_t size)
{
    if (IsCoreHeader(dib, size)) return FieldAt<uint16_t>(dib, size, 6);
    return AbsHeight(FieldAt<int32_t>(dib, size, 8));
}

uint32_t GetDibBitCount(const void* dib, uint64_t size)
{
    return FieldAt<uint16_t>(dib, size, IsCoreHeader(dib, size) ? 10 : 14);
}

uint32_t GetDibCompression(const void* dib, uint64_t size)
{
    if (IsCoreHeader(dib, size)) return 0;
    return FieldAt<uint32_t>(dib, size, 16);
}

bool IsDibTopDown(const void* dib, uint64_t size)
{
    return !IsCoreHeader(dib, size) && FieldAt<int32_t>(dib, size, 8) < 0;
}

uint64_t GetDibBitsOffset(const void* dib, uint64_t size)
{
    uint64_t h = GetDibHeaderSize(dib, size);
    uint32_t bits = GetDibBitCount(dib, size);
    // More than 32 bits per pixel has no colour table size that fits: the pixels are nowhere.
    if (bits > 32) return UINT64_MAX;
    uint64_t tableEntries = bits == 24 ? 0 : (uint64_t{1} << bits);
    // Core headers have 3-byte colour entries, so 8 bits per pixel puts the rows at 12 + 3 * 256 =
    // 780. With a 40-byte header and 4-byte entries it is 1064, or 104 when the header states 16
    // colours used.
    if (h == kDibCoreHeaderSize) return kDibCoreHeaderSize + 3 * tableEntries;
    // The colour count occupies bytes 32 to 35, so a shorter header cannot have one.
    uint64_t coloursUsed = h >= 36 ? FieldAt<uint32_t>(dib, size, 32) : 0;
    if (coloursUsed != 0) return h + 4 * coloursUsed;
    return h + 4 * tableEntries;
}

uint64_t GetDibStride(uint32_t width, uint32_t bitCount)
{
    // Rounds the bits up to whole 32-bit units: 5 pixels of 8 bits are 40 bits, (40 + 31) / 32 = 2
    // units, 8 bytes.
    return (uint64_t{width} * bitCount + 31) / 32 * 4;
}

uint64_t GetDibBitsBytes(const void* dib, uint64_t size)
{
    const uint64_t offset = GetDibBitsOffset(dib, size);
    return offset < size ? size - offset : 0;
}

const uint8_t* GetDibBits(const void* dib, uint64_t size)
{
    if (dib == nullptr) return nullptr;
    uint64_t offset = GetDibBitsOffset(dib, size);
    uint64_t rows =
        GetDibStride(GetDibWidth(dib, size), GetDibBitCount(dib, size)) * GetDibHeight(dib, size);
    // The offset is tested first so that size - offset cannot wrap. This also turns the UINT64_MAX
    // of an unusable bit count into null.
    if (offset > size || rows > size - offset) return nullptr;
    return static_cast<const uint8_t*>(dib) + offset;
}

uint8_t* GetDibBits(void* dib, uint64_t size)
{
    return const_cast<uint8_t*>(GetDibBits(static_cast<const void*>(dib), size));
}
