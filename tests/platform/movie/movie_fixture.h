#pragma once
// Small movies for the movie tests: pictures with runs and patterns, their palette, and the
// frames a decoder must give for them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"
#include "platform/movie/avi_file.h"
#include "tools/pubwriter/avi_writer.h"

namespace movietest {

inline constexpr int32_t kWidth = 13;  // rows padded to 16
inline constexpr int32_t kHeight = 7;

// Distinct colours, so every index is its own nearest colour.
plat::Palette TestPalette();
// The same colours in reverse order.
plat::Palette ReversedPalette();
// Picture f: width x height indices, top row first, with runs and literal stretches.
std::vector<uint8_t> Picture(int f);
// What a decoder gives for a picture: bottom-up, rows padded to 4, each index through `map`.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& picture,
                              uint8_t (*map)(uint8_t) = nullptr);

// `frames` pictures (an empty one where `repeatAt` says) in the given coding.
pubwriter::AviMovie Movie(pubwriter::AviVideoCoding coding, int frames, int repeatAt = -1);
// Two-channel 8-bit sound: `chunks` chunks of `bytes` bytes, byte i of chunk c = c * 16 + i.
pubwriter::AviAudio Sound(int chunks, uint32_t bytes, uint32_t initialFrames);

// Offset of the first occurrence of `tag` at or after `from`; npos when absent.
size_t Find(const std::vector<uint8_t>& bytes, const char* tag, size_t from = 0);
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value);
uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at);

}  // namespace movietest
