/*
 * Reads bitmap files into memory, answers questions about their headers and copies 8-bit pixels
 * onto surfaces. A block read in full is a packed DIB: header, colour table and pixels in one
 * piece, without the file header. The queries take the block with its size, and GetDibBits
 * combines them to find the pixels or refuse a block too short for them. TransparentBlit then
 * picks a plain copy or one with a transparent colour, which goes through a temporary surface.
 */
#include "engine/core/dib.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/data_location.h"
#include "engine/core/engine_log.h"
#include "engine/core/engine_memory.h"
#include "engine/core/file_range.h"
#include "engine/core/palette_query.h"
#include "engine/core/result_text.h"
#include "platform/base/reader.h"
#include "platform/gfx/surface.h"

namespace {

// Reads the packed DIB behind a file header: `fixedLength` bytes, or when 0 as many as the
// header's file size states.
void* ReadPackedDib(const char* path, uint32_t fixedLength, uint32_t* outSize) {
  // The caller owns the returned block, which comes from EngineAlloc. Each failure reports a
  // reason and returns null, with outSize left untouched.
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
  plat::ByteReader(header + 2, 4).ReadU32(fileSize);
  uint64_t length = fixedLength;
  if (length == 0) {
    // The stated size must cover the file header and the smallest info header, which also keeps
    // the subtraction below from wrapping round. A file stating 1,078 bytes gives a block of 1,064
    // behind the standard 14-byte file header.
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
    ReportEngineFailure(6, "Failed to allocate %lu bytes for a DIB.", static_cast<unsigned long>(length));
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
T FieldAt(const void* dib, uint64_t size, uint64_t offset) {
  // A null block is treated as one of zero bytes, and an offset that cannot be reached gives 0, so
  // the queries pass such input on without tests of their own.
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

bool IsCoreHeader(const void* dib, uint64_t size) { return GetDibHeaderSize(dib, size) == kDibCoreHeaderSize; }

uint32_t AbsHeight(int32_t height) {
  // Negating in unsigned arithmetic also works for the lowest int32_t: -2147483648 gives
  // 2147483648, where a signed negation would overflow.
  return height < 0 ? uint32_t{0} - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
}

}  // namespace

void* LoadDibFile(const char* path, uint32_t* size) { return ReadPackedDib(path, 0, size); }

// The block holds only kDibInfoHeaderSize bytes, so that is the size to give to the queries.
void* ReadDibFile(const char* path) { return ReadPackedDib(path, kDibInfoHeaderSize, nullptr); }

uint32_t GetDibHeaderSize(const void* dib, uint64_t size) { return FieldAt<uint32_t>(dib, size, 0); }

uint32_t GetDibWidth(const void* dib, uint64_t size) {
  if (IsCoreHeader(dib, size)) return FieldAt<uint16_t>(dib, size, 4);
  int32_t width = FieldAt<int32_t>(dib, size, 4);
  return width < 0 ? 0 : static_cast<uint32_t>(width);
}

uint32_t GetDibHeight(const void* dib, uint64_t size) {
  if (IsCoreHeader(dib, size)) return FieldAt<uint16_t>(dib, size, 6);
  return AbsHeight(FieldAt<int32_t>(dib, size, 8));
}

uint32_t GetDibBitCount(const void* dib, uint64_t size) {
  return FieldAt<uint16_t>(dib, size, IsCoreHeader(dib, size) ? 10 : 14);
}

uint32_t GetDibCompression(const void* dib, uint64_t size) {
  if (IsCoreHeader(dib, size)) return 0;
  return FieldAt<uint32_t>(dib, size, 16);
}

bool IsDibTopDown(const void* dib, uint64_t size) {
  return !IsCoreHeader(dib, size) && FieldAt<int32_t>(dib, size, 8) < 0;
}

uint64_t GetDibBitsOffset(const void* dib, uint64_t size) {
  // The pixels follow the header and the colour table. An 8-bit image with a 40-byte header has
  // them at 40 + 4 * 256 = 1,064, or at 40 + 4 * 16 = 104 when the header states 16 colours used.
  // A 12-byte core header has three-byte entries, giving 12 + 3 * 256 = 780.
  uint64_t h = GetDibHeaderSize(dib, size);
  uint32_t bits = GetDibBitCount(dib, size);
  // More than 32 bits per pixel has no colour table size that fits: the pixels are nowhere.
  if (bits > 32) return UINT64_MAX;
  uint64_t tableEntries = bits == 24 ? 0 : (uint64_t{1} << bits);
  if (h == kDibCoreHeaderSize) return kDibCoreHeaderSize + 3 * tableEntries;
  // A header shorter than 36 bytes ends before this field is complete, so the bytes there are no
  // colour count.
  uint64_t coloursUsed = h >= 36 ? FieldAt<uint32_t>(dib, size, 32) : 0;
  if (coloursUsed != 0) return h + 4 * coloursUsed;
  return h + 4 * tableEntries;
}

uint64_t GetDibStride(uint32_t width, uint32_t bitCount) {
  // Rows are padded to whole 32-bit units: 10 pixels of 8 bits are 80 bits, (80 + 31) / 32 = 3
  // units, so 12 bytes.
  return (uint64_t{width} * bitCount + 31) / 32 * 4;
}

const uint8_t* GetDibBits(const void* dib, uint64_t size) {
  if (dib == nullptr) return nullptr;
  uint64_t offset = GetDibBitsOffset(dib, size);
  uint64_t rows = GetDibStride(GetDibWidth(dib, size), GetDibBitCount(dib, size)) * GetDibHeight(dib, size);
  // The rows are compared with the space left behind the offset, since adding the two could wrap
  // round. The UINT64_MAX offset of an unusable bit count already fails the first test.
  if (offset > size || rows > size - offset) return nullptr;
  return static_cast<const uint8_t*>(dib) + offset;
}

uint8_t* GetDibBits(void* dib, uint64_t size) {
  // The cast to const void* picks the const overload; without it the function would call itself
  // without end.
  return const_cast<uint8_t*>(GetDibBits(static_cast<const void*>(dib), size));
}

namespace {

// The direct copy: rows straight into the locked surface, clipped to it.
bool CopyDirect(const uint8_t* pixels, int32_t x, int32_t y, uint32_t sourceWidth, uint32_t sourceHeight,
                uint32_t copyWidth, plat::Surface* dst, bool interlace) {
  plat::SurfaceLock lock;
  plat::GfxResult result = dst->Lock(&lock);
  if (plat::GfxFailed(result)) {
    ReportEngineFailure(20, "Failed to lock DirectDraw surface.  DD error = %s", DirectDrawErrorText(result));
    return false;
  }
  const int64_t factor = interlace ? 2 : 1;
  const int64_t totalRows = int64_t{sourceHeight} * factor;
  // Clipping is done in 64 bits, so that x plus a width cannot overflow. At x = -3 with 10 columns
  // to copy, left is 0, right is 7 and firstColumn is 3, so columns 3 to 9 of the image are
  // written.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + copyWidth, lock.width);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + totalRows, lock.height);
  if (left < right && top < bottom) {
    const uint64_t stride = GetDibStride(sourceWidth, 8);
    const size_t width = static_cast<size_t>(right - left);
    const uint64_t firstColumn = static_cast<uint64_t>(left - x);
    for (int64_t row = top; row < bottom; ++row) {
      uint8_t* out = lock.pixels + row * lock.pitch + left;
      int64_t imageLine = row - y;
      if (imageLine % factor != 0) {
        std::memset(out, 0, width);
        continue;
      }
      // The image's top row is the last one in memory.
      uint64_t sourceRow = sourceHeight - 1 - static_cast<uint64_t>(imageLine / factor);
      std::memcpy(out, pixels + sourceRow * stride + firstColumn, width);
    }
  }
  dst->Unlock();
  return true;
}

bool CopyKeyed(const uint8_t* pixels, int32_t x, int32_t y, uint32_t sourceWidth, uint32_t sourceHeight,
               uint32_t copyWidth, plat::Surface* dst, bool interlace, uint8_t key) {
  const int64_t totalRows = int64_t{sourceHeight} * (interlace ? 2 : 1);
  plat::GfxResult result = plat::kGfxErrInvalidParams;
  std::unique_ptr<plat::Surface> temp;
  // The size is checked before the casts to int32_t; when it is too large, the preset
  // kGfxErrInvalidParams goes into the report.
  if (sourceWidth <= static_cast<uint32_t>(plat::kMaxSurfaceSide) && totalRows <= plat::kMaxSurfaceSide) {
    temp = plat::Surface::Create(static_cast<int32_t>(sourceWidth), static_cast<int32_t>(totalRows), &result);
  }
  if (temp == nullptr) {
    ReportEngineFailure(6, "Failed to allocate DirectDraw surface of size %lu x %lu in system memory.  DD error = %s",
                        static_cast<unsigned long>(sourceWidth), static_cast<unsigned long>(totalRows),
                        DirectDrawErrorText(result));
    return false;
  }
  // The whole image is built first, blank interlace lines included, so that one keyed blit can do
  // the rest. The blank lines hold index 0 and cover the destination unless 0 is the key.
  if (!CopyDirect(pixels, 0, 0, sourceWidth, sourceHeight, sourceWidth, temp.get(), interlace)) return false;
  // The part of the destination rectangle that lies on the surface, and the source under it.
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t right = std::min<int64_t>(int64_t{x} + copyWidth, dst->Width());
  const int64_t bottom = std::min<int64_t>(int64_t{y} + totalRows, dst->Height());
  // An image wholly off the surface is a success, as it is in CopyDirect.
  if (left >= right || top >= bottom) return true;
  plat::Rect source{static_cast<int32_t>(left - x), static_cast<int32_t>(top - y),
                    static_cast<int32_t>(right - x), static_cast<int32_t>(bottom - y)};
  result = dst->BltFast(static_cast<int32_t>(left), static_cast<int32_t>(top), *temp, &source, key);
  if (plat::GfxFailed(result)) {
    ReportEngineFailure(20, "Failed to blit from one DD surface to another with transparency.  DD error = %s",
                        DirectDrawErrorText(result));
    return false;
  }
  return true;
}

}  // namespace

bool TransparentBlit(const uint8_t* pixels, int32_t x, int32_t y, uint32_t sourceWidth, uint32_t sourceHeight,
                     uint32_t copyWidth, plat::Surface* dst, bool interlace, bool useKey, uint8_t red,
                     uint8_t green, uint8_t blue) {
  // An empty copy succeeds even with null pixels or no surface, because the two size tests come
  // before the null check.
  if (copyWidth == 0) return true;
  // A copy wider than the source would run past the row into its padding and the next row.
  copyWidth = std::min(copyWidth, sourceWidth);
  if (sourceHeight == 0) return true;
  if (pixels == nullptr || dst == nullptr) return false;
  uint8_t key = 0;
  // The key needs an exact match in the palette; without one the image is still drawn, but opaque.
  if (useKey && !FindPaletteColour(red, green, blue, &key)) {
    EngineLog("Transparent colour %u,%u,%u does not exist in the publication palette.  Can't paint DIB image with transparency.",
              red, green, blue);
    useKey = false;
  }
  if (!useKey) return CopyDirect(pixels, x, y, sourceWidth, sourceHeight, copyWidth, dst, interlace);
  return CopyKeyed(pixels, x, y, sourceWidth, sourceHeight, copyWidth, dst, interlace, key);
}
