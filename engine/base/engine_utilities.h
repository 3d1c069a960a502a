// Small routines the whole engine shares: page transitions by name, whole-file reads,
// zlib decompression and loading an 8-bit image.
#pragma once

#include <cstdint>

// Transition number of a keyword ("none" 0 ... "zoomtohotspot" 9), case-blind; -1 otherwise.
int32_t TransitionFromName(const char* name);

// The whole file in a new engine block, or null. With report 1 failures are reported; an
// empty file gives null without a report. `size` (optional) receives the length.
void* ReadWholeFile(const char* path, uint32_t report, uint32_t* size = nullptr);

// Inflates a zlib stream into dest (capacity *destLength, which receives the length made).
// 1 on success; otherwise class 7 with the zlib error's name in the log, and 0.
uint32_t UncompressData(void* dest, uint32_t* destLength, const void* source,
                        uint32_t sourceLength);

// An uncompressed 8-bit DIB file loaded into an engine block (rows bottom-up; a top-down
// file is turned the right way up), with its size; null on failure (reported).
void* Load8BitDib(const char* path, uint32_t* width, uint32_t* height, uint32_t* size = nullptr);
