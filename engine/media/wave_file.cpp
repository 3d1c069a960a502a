/*
 * Walks the chunks of a RIFF wave image in memory and reports the sample format and where the
 * samples lie, without copying them. The caller must therefore keep the image alive for as long as
 * it uses the data pointer.
 */
#include "engine/media/wave_file.h"

#include <algorithm>
#include <cstring>

#include "platform/base/reader.h"

namespace {

constexpr uint64_t kRiffHeaderSize = 8;  // "RIFF" and the body's size
constexpr uint64_t kFirstChunk = 12;     // after "WAVE"
constexpr uint64_t kChunkHeaderSize = 8;

bool IsId(const uint8_t* bytes, const char* id)
{
    return std::memcmp(bytes, id, 4) == 0;
}

}  // namespace

bool ParseWaveFile(std::span<const uint8_t> image, uint32_t& dataSize, plat::WaveFormat& format,
                   const uint8_t*& data)
{
    // A walk that fails later may already have set these again, so the outputs count only when the
    // answer is true.
    dataSize = 0;
    data = nullptr;
    plat::ByteReader file(image);
    uint8_t riff[4] = {};
    uint32_t riffSize = 0;
    uint8_t wave[4] = {};
    file.ReadBytes(riff, 4);
    file.ReadU32(riffSize);
    file.ReadBytes(wave, 4);
    if (!file.Ok() || !IsId(riff, "RIFF") || !IsId(wave, "WAVE")) return false;
    // The body holds at least "WAVE"; a smaller size would end the walk before it starts.
    if (riffSize < 4) return false;
    // The sum is made in 64 bits and cannot wrap. A RIFF size of 36 ends the walk at byte 44,
    // whatever follows in the image.
    const uint64_t end = std::min<uint64_t>(kRiffHeaderSize + riffSize, image.size());

    bool haveFormat = false;
    bool haveData = false;
    bool dataCut = false;
    uint64_t at = kFirstChunk;
    while (!(haveFormat && haveData)) {
        // This also guarantees that body is not past end, so the subtraction for available cannot
        // wrap.
        if (at + kChunkHeaderSize > end) return false;
        plat::ByteReader header;
        file.SubReader(at, kChunkHeaderSize, header);
        uint8_t id[4] = {};
        uint32_t size = 0;
        header.ReadBytes(id, 4);
        header.ReadU32(size);
        if (!header.Ok()) return false;
        const uint64_t body = at + kChunkHeaderSize;
        const uint64_t available = end - body;
        if (IsId(id, "fmt ")) {
            plat::ByteReader chunk;
            if (size > available || !file.SubReader(body, size, chunk)) return false;
            plat::WaveFormat read;
            if (!plat::ReadWaveFormat(chunk, size, read)) return false;
            // PCM samples cannot be told apart without their size.
            if (read.formatTag == plat::kWaveFormatPcm && size < plat::kWaveFormatWithBits)
                return false;
            format = read;
            haveFormat = true;
        } else if (IsId(id, "data")) {
            // The cut is only noted here because the data chunk may come before the format, whose
            // block size is needed to trim it. With 1002 bytes there and blocks of 4, 1000 are
            // kept.
            dataCut = size > available;
            dataSize = static_cast<uint32_t>(std::min<uint64_t>(size, available));
            data = image.data() + body;
            haveData = true;
        }
        // A body at 20 with size 17 puts the next chunk at 38. A huge size simply fails the check
        // at the top of the loop.
        at = body + size + (size & 1u);
    }
    // Only whole sample frames of a cut data chunk are kept.
    if (dataCut && format.blockAlign != 0) dataSize -= dataSize % format.blockAlign;
    return true;
}
