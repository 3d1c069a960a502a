/*
 * Turns names, whole files, zlib data and 8-bit bitmaps into the forms the engine works with.
 * Load8BitDib builds on the DIB accessors: it loads a block, refuses one whose format or geometry
 * is unusable and has MakeBottomUp turn a top-down one. Blocks returned by it and by ReadWholeFile
 * belong to the caller, who releases them with EngineFree. Failed loads and decompression go to
 * ReportEngineFailure, though ReadWholeFile reports only when its report argument is 1.
 */
#include "engine/base/engine_utilities.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/base/data_location.h"
#include "engine/base/dib.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/file_range.h"
#include "platform/base/ascii.h"

int32_t TransitionFromName(const char* name)
{
    static constexpr const char* kNames[] = {
        "none",         "wipeleft",      "wiperight",  "wipeup",       "wipedown",
        "pushwipeleft", "pushwiperight", "pushwipeup", "pushwipedown", "zoomtohotspot"};
    if (name == nullptr) return -1;
    for (int32_t i = 0; i < static_cast<int32_t>(std::size(kNames)); ++i) {
        // The position in the table is the result, so its order must stay: "none" gives 0,
        // "wipeup" 3 and "zoomtohotspot" 9.
        if (plat::EqualsNoCase(name, kNames[i])) return i;
    }
    return -1;
}

void* ReadWholeFile(const char* path, uint32_t report, uint32_t* size)
{
    FILE* file = EngineOpenFile(path, "rb");
    if (file == nullptr) {
        if (report == 1) ReportEngineFailure(1, "Failed to open file '%s'.", path);
        return nullptr;
    }
    uint64_t length = 0;
    const bool sized = GetOpenFileSize(file, &length);
    // An empty file gives null without a report, even when report is 1.
    if (sized && length == 0) {
        std::fclose(file);
        return nullptr;
    }
    void* block = nullptr;
    // A file above UINT32_MAX bytes leaves block null and is reported like a failed allocation, as
    // EngineAlloc takes a 32-bit size.
    if (sized && length <= UINT32_MAX) block = EngineAlloc(static_cast<uint32_t>(length));
    if (block == nullptr && sized) {
        std::fclose(file);
        if (report == 1) {
            ReportEngineFailure(6,
                                "Failed to allocate %lu bytes to hold the contents of file '%s'.",
                                static_cast<unsigned long>(length), path);
        }
        return nullptr;
    }
    // A null block here means the file size could not be found; the test comes first so that fread
    // is not reached.
    if (block == nullptr || std::fread(block, 1, length, file) != length) {
        EngineFree(block);
        std::fclose(file);
        if (report == 1)
            ReportEngineFailure(2, "Failed to read in the contents of file '%s'.", path);
        return nullptr;
    }
    std::fclose(file);
    if (size != nullptr) *size = static_cast<uint32_t>(length);
    return block;
}

uint32_t UncompressData(void* dest, uint32_t* destLength, const void* source, uint32_t sourceLength)
{
    // zlib takes the capacity of dest in a uLongf, which may be wider than uint32_t, and puts the
    // length made there. The caller's *destLength is the capacity on entry and changes only on
    // success.
    uLongf made = *destLength;
    int code = uncompress(static_cast<Bytef*>(dest), &made, static_cast<const Bytef*>(source),
                          sourceLength);
    if (code == Z_OK) {
        *destLength = static_cast<uint32_t>(made);
        return 1;
    }
    char number[16];
    const char* name = number;
    switch (code) {
        case Z_STREAM_ERROR:
            name = "Z_STREAM_ERROR";
            break;
        case Z_DATA_ERROR:
            name = "Z_DATA_ERROR";
            break;
        case Z_MEM_ERROR:
            name = "Z_MEM_ERROR";
            break;
        case Z_BUF_ERROR:
            name = "Z_BUF_ERROR";
            break;
        case Z_VERSION_ERROR:
            name = "Z_VERSION_ERROR";
            break;
        default:
            std::snprintf(number, sizeof number, "%d", code);
            break;
    }
    ReportEngineFailure(7, "ZLib decompression error: %s", name);
    return 0;
}

namespace {

// Turns a top-down image's rows the other way so that the block is bottom-up like any other,
// and stores its height positive.
void MakeBottomUp(uint8_t* dib, uint8_t* bits, uint64_t stride, uint32_t height)
{
    std::vector<uint8_t> row(stride);
    // Rows are swapped from both ends inwards: with 5 rows, 0 with 4 and 1 with 3, while row 2
    // stays. Height must be at least 1, or height - 1 would wrap to a huge number.
    for (uint32_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(row.data(), bits + top * stride, stride);
        std::memcpy(bits + top * stride, bits + bottom * stride, stride);
        std::memcpy(bits + bottom * stride, row.data(), stride);
    }
    int32_t positive = static_cast<int32_t>(height);
    // Bytes 8 to 11 are the height field of an information header. A core header does not get
    // here, because IsDibTopDown is false for it.
    std::memcpy(dib + 8, &positive, 4);
}

}  // namespace

void* Load8BitDib(const char* path, uint32_t* width, uint32_t* height, uint32_t* size)
{
    uint32_t length = 0;
    void* dib = LoadDibFile(path, &length);
    if (dib == nullptr) return nullptr;
    if (GetDibBitCount(dib, length) != 8) {
        EngineFree(dib);
        ReportEngineFailure(
            8, "The number of bits-per-pixel of image file %s is not 8.  The Engine can't use it.",
            path);
        return nullptr;
    }
    if (GetDibCompression(dib, length) != kBiRgb) {
        EngineFree(dib);
        ReportEngineFailure(8, "The image file %s is compressed.  The Engine can't use it.", path);
        return nullptr;
    }
    // The header must fit and its pixels lie wholly inside the bytes read.
    uint32_t headerSize = GetDibHeaderSize(dib, length);
    uint32_t w = GetDibWidth(dib, length);
    uint32_t h = GetDibHeight(dib, length);
    // For example, 100 x 50 pixels behind a 40-byte header with a full colour table need 1064 + 50
    // * 100 = 6064 bytes; in a shorter block bits is null.
    uint8_t* bits = GetDibBits(dib, length);
    bool headerFits = headerSize == kDibCoreHeaderSize ||
                      (headerSize >= kDibInfoHeaderSize && headerSize <= length);
    // An image without a row or a column has nothing to draw; refusing it also keeps a huge
    // top-down height with no bytes per row from being turned row by row.
    if (!headerFits || w == 0 || h == 0 || h > INT32_MAX || bits == nullptr) {
        EngineFree(dib);
        ReportEngineFailure(
            8, "The image file %s is damaged: its header does not match the data in the file.",
            path);
        return nullptr;
    }
    if (IsDibTopDown(dib, length) && h > 0)
        MakeBottomUp(static_cast<uint8_t*>(dib), bits, GetDibStride(w, 8), h);
    if (width != nullptr) *width = w;
    if (height != nullptr) *height = h;
    if (size != nullptr) *size = length;
    return dib;
}
