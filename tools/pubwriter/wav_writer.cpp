/*
 * Builds a wave file in memory, then hands the finished bytes to an atomic file write. Beginning a
 * chunk leaves a zero size and returns its offset; ending it patches in how far the writer has
 * moved since. Inner chunks must therefore end before the one around them.
 */
#include "tools/pubwriter/wav_writer.h"

#include "platform/files/atomic_file.h"

namespace pubwriter {

void WritePcmFormat(plat::ByteWriter& w, const PcmFormat& format, uint32_t size)
{
    plat::ByteWriter full;
    full.WriteU16(format.formatTag);
    full.WriteU16(format.channels);
    full.WriteU32(format.samplesPerSec);
    full.WriteU32(format.AvgBytesPerSec());
    full.WriteU16(format.BlockAlign());
    full.WriteU16(format.bitsPerSample);
    full.WriteU16(0);  // no extra bytes
    const std::vector<uint8_t>& bytes = full.Bytes();
    // The full structure is 18 bytes: size 16 drops only the last word, size 20 keeps all and adds
    // two zeros.
    const size_t kept = size < bytes.size() ? size : bytes.size();
    w.WriteBytes(bytes.data(), kept);
    w.WriteZeros(size - kept);
}

uint64_t BeginRiffChunk(plat::ByteWriter& w, const char id[4])
{
    w.WriteBytes(id, 4);
    const uint64_t sizeAt = w.Position();
    w.WriteU32(0);
    return sizeAt;
}

uint64_t BeginRiffList(plat::ByteWriter& w, const char id[4], const char type[4])
{
    const uint64_t sizeAt = BeginRiffChunk(w, id);
    w.WriteBytes(type, 4);
    return sizeAt;
}

void EndRiffChunk(plat::ByteWriter& w, uint64_t sizeAt)
{
    // The size field itself is not counted: with sizeAt 16 and the writer at 36, size is 16.
    const uint64_t size = w.Position() - sizeAt - 4;
    w.PatchU32(sizeAt, static_cast<uint32_t>(size));
    // Written after the patch, so the pad is outside this chunk's size but counted in the
    // enclosing one's.
    if (size & 1) w.WriteU8(0);
}

std::vector<uint8_t> BuildWav(const Wav& wav)
{
    plat::ByteWriter w;
    const uint64_t riff = BeginRiffList(w, "RIFF", "WAVE");
    const uint64_t fmt = BeginRiffChunk(w, "fmt ");
    WritePcmFormat(w, wav.format, wav.formatSize);
    EndRiffChunk(w, fmt);
    const uint64_t data = BeginRiffChunk(w, "data");
    w.WriteBytes(wav.data.data(), wav.data.size());
    EndRiffChunk(w, data);
    EndRiffChunk(w, riff);
    return w.Take();
}

bool WriteWav(const std::string& hostPath, const Wav& wav, std::string* error)
{
    const std::vector<uint8_t> bytes = BuildWav(wav);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
