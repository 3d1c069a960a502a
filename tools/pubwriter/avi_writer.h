// Writes AVI movies for fixtures: one video stream (uncompressed 8-bit, RLE8, or chunks
// already coded by the caller) and optionally one PCM audio stream.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"
#include "tools/pubwriter/wav_writer.h"

namespace pubwriter {

enum class AviVideoCoding {
    Raw8,    // frames are width x height indices, top row first; stored bottom-up and padded
    Rle8,    // the same pictures, run-length coded
    Chunks,  // frames are the chunks' bytes as given, described by `compression`/`bitCount`
};

struct AviVideo {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t rate = 15;
    uint32_t scale = 1;
    AviVideoCoding coding = AviVideoCoding::Raw8;
    uint32_t compression = 0;  // Chunks only: the format's code
    uint16_t bitCount = 8;     // Chunks only
    plat::Palette palette{};
    uint32_t colours = 256;  // colour-table entries written after the bitmap header
    // An empty frame is written as a chunk of length 0 ("the previous frame again").
    std::vector<std::vector<uint8_t>> frames;
};

struct AviAudio {
    PcmFormat format;
    uint32_t formatSize = 16;
    // Chunks by which the sound leads the picture: they are written before the first frame.
    uint32_t initialFrames = 0;
    std::vector<std::vector<uint8_t>> chunks;
};

enum class AviIndex { None, FromMovi, FromFileStart };

struct AviMovie {
    AviVideo video;
    std::optional<AviAudio> audio;
    AviIndex index = AviIndex::FromMovi;
    // Each frame with its sound chunk in a "rec " list.
    bool recLists = false;
    // A palette-change chunk ("00pc") goes before each frame listed.
    std::vector<uint32_t> paletteChangesBefore;
};

// Run-length codes of one picture (width x height indices, top row first).
std::vector<uint8_t> EncodeRle8(const std::vector<uint8_t>& pixels, int32_t width, int32_t height);

std::vector<uint8_t> BuildAvi(const AviMovie& movie);
bool WriteAvi(const std::string& hostPath, const AviMovie& movie, std::string* error = nullptr);

}  // namespace pubwriter
