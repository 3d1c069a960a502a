// Reads of byte ranges from an open file whose size is checked first, so that no count or
// offset taken from the file ever makes us allocate or read past its real end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Size in bytes of an open regular file; false when it cannot be found or the file is a
// directory or a device.
bool GetOpenFileSize(FILE* file, uint64_t* size);

// True when [offset, offset + size) lies inside the file (64-bit arithmetic).
bool FileHoldsRange(FILE* file, uint64_t offset, uint64_t size);

// Reads `size` bytes at `offset` into `out` (resized to fit). False, with `out` empty, when
// the file does not hold them all (nothing is allocated then), the read comes up short, or
// the memory cannot be had; `noMemory` (when given) tells the last case apart.
bool ReadFileRange(FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out,
                   bool* noMemory = nullptr);

// ReadFileRange with the engine's two reports: when memory runs out, error class 6 and
// `allocFormat` (with the size as %lu); otherwise error class 2 and `readFormat` (with `path`
// as %s).
bool ReadFileRangeReported(FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out,
                           const char* allocFormat, const char* readFormat, const char* path);
