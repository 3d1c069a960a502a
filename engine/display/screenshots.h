// Screenshots: the back buffer written as an uncompressed 8-bit bitmap to the next free
// "scrn%04lu.bmp" in the start directory.
#pragma once

#include <cstdint>

inline constexpr uint32_t kScreenshotFileSize = 308278;
inline constexpr uint32_t kScreenshotNameLimit = 10000;

// True when written. Fails when all 10000 names exist, the screen cannot be read or a write
// fails (the partial file is deleted); only a failed palette read is reported.
bool SaveScreenshot();
