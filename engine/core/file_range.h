// Reads of byte ranges from an open file whose size is checked first, so that no count or
// offset taken from the file ever makes us allocate or read past its real end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Size in bytes of an open file; false when it cannot be found.
bool GetOpenFileSize(FILE* file, uint64_t* size);

// True when [offset, offset + size) lies inside the file (64-bit arithmetic).
bool FileHoldsRange(FILE* file, uint64_t offset, uint64_t size);

// Reads `size` bytes at `offset` into `out` (resized to fit). False, with `out` empty, when
// the file does not hold them all or the read comes up short; nothing is allocated then.
bool ReadFileRange(FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out);
