// Packed device-independent bitmaps (header, colour table, pixel rows) held in engine memory
// blocks.
//
// Every accessor takes the block's size and reads only fields that lie inside it.
#pragma once

#include <cstdint>

inline constexpr uint32_t kDibFileHeaderSize = 14;
inline constexpr uint32_t kDibCoreHeaderSize = 12;
inline constexpr uint32_t kDibInfoHeaderSize = 40;
inline constexpr uint32_t kBiRgb = 0;

// Reads the packed DIB of a file (the bytes after its 14-byte file header, as many as the
// header states) into a new engine block; null on failure (reported). `size` gets its length.
void* LoadDibFile(const char* path, uint32_t* size);
// Reads only the 40-byte information header of a DIB file into a new block; null on failure.
void* ReadDibFile(const char* path);

uint32_t GetDibHeaderSize(const void* dib, uint64_t size);
uint32_t GetDibWidth(const void* dib, uint64_t size);
// The absolute height (a top-down DIB stores it negative).
uint32_t GetDibHeight(const void* dib, uint64_t size);
uint32_t GetDibBitCount(const void* dib, uint64_t size);
uint32_t GetDibCompression(const void* dib, uint64_t size);
bool IsDibTopDown(const void* dib, uint64_t size);
// Offset of the pixel rows from the start of the block (64-bit: a lying header may put it
// far past the block).
uint64_t GetDibBitsOffset(const void* dib, uint64_t size);
// Bytes in one pixel row, padded to a multiple of 4.
uint64_t GetDibStride(uint32_t width, uint32_t bitCount);
// Bytes from the first pixel row to the end of the block (0 when the rows start past it).
uint64_t GetDibBitsBytes(const void* dib, uint64_t size);
// The first pixel row in memory, or null when the rows do not lie wholly inside the block.
uint8_t* GetDibBits(void* dib, uint64_t size);
const uint8_t* GetDibBits(const void* dib, uint64_t size);
