// Writes PCM wave files, and the RIFF chunk and PCM format pieces the AVI writer shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/writer.h"

namespace pubwriter {

struct PcmFormat {
    uint16_t formatTag = 1;  // 1 = PCM
    uint16_t channels = 1;
    uint32_t samplesPerSec = 22050;
    uint16_t bitsPerSample = 8;

    uint16_t BlockAlign() const
    {
        return static_cast<uint16_t>(channels * ((bitsPerSample + 7) / 8));
    }
    uint32_t AvgBytesPerSec() const { return samplesPerSec * BlockAlign(); }
};

// The format's fields as a wave format structure cut or zero-padded to `size` bytes:
// 16 is the plain PCM form, 18 adds an extra-size word of 0; other sizes make damaged files.
void WritePcmFormat(plat::ByteWriter& w, const PcmFormat& format, uint32_t size);

// Starts a chunk and returns where its size goes; EndRiffChunk fills the size in and adds
// the pad byte that keeps the next chunk at an even offset.
uint64_t BeginRiffChunk(plat::ByteWriter& w, const char id[4]);
// A "LIST" or "RIFF" chunk with its type.
uint64_t BeginRiffList(plat::ByteWriter& w, const char id[4], const char type[4]);
void EndRiffChunk(plat::ByteWriter& w, uint64_t sizeAt);

struct Wav {
    PcmFormat format;
    std::vector<uint8_t> data;  // the samples as stored
    uint32_t formatSize = 16;
};

// "RIFF" "WAVE", a "fmt " chunk, a "data" chunk.
std::vector<uint8_t> BuildWav(const Wav& wav);
bool WriteWav(const std::string& hostPath, const Wav& wav, std::string* error = nullptr);

}  // namespace pubwriter
