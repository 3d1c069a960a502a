// AVI movies: the RIFF walk, the stream headers and formats, the index, reads of samples, and
// the first frames through their decoder.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/palette.h"
#include "platform/movie/avi_file.h"
#include "platform/movie/frame_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Writes the input out as a movie file, opens it and reads up to six runs of samples from its
// video stream, decoding each, and then from its audio stream. A file that does not open ends the
// case early. The cap of 4 MiB holds for a decoded frame and for a single read, so sizes claimed
// by the input cannot force huge allocations.
constexpr uint32_t kMaxBytes = 1u << 22;

void ReadSome(const plat::AviStream& stream, plat::FrameDecoder* decoder)
{
    std::vector<uint8_t> out;
    if (decoder != nullptr) {
        // Widened to 64 bits before multiplying, so a large product cannot wrap and slip under the
        // cap.
        const uint64_t frameBytes =
            uint64_t{plat::FrameStride(decoder->Width())} * uint64_t(decoder->Height());
        if (frameBytes > kMaxBytes) return;
        out.resize(frameBytes);
    }
    uint32_t sample = 0;
    for (int i = 0; i < 6 && sample < stream.Length(); ++i) {
        uint32_t bytes = 0, samples = 0;
        // The null buffer makes this call report the size; the second call fetches the data.
        if (stream.Read(sample, plat::kAviReadConvenient, nullptr, 0, &bytes, &samples) !=
                plat::AviError::None ||
            bytes > kMaxBytes)
            return;
        std::vector<uint8_t> buffer(bytes);
        if (stream.Read(sample, plat::kAviReadConvenient, buffer.data(), bytes, &bytes, &samples) !=
            plat::AviError::None)
            return;
        std::string error;
        if (decoder != nullptr) decoder->Decode(buffer, out, &error);
        // A read that reports no samples still advances by one, so the loop does not repeat the
        // same position.
        sample += samples == 0 ? 1 : samples;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    vivfuzz::WriteInput("MOVIE.AVI", data, size);
    std::unique_ptr<plat::AviFile> file;
    std::string detail;
    if (plat::AviFile::Open(vivfuzz::HostPath("MOVIE.AVI"), file, &detail) != plat::AviError::None)
        return 0;
    if (const plat::AviStream* video = file->VideoStream()) {
        std::unique_ptr<plat::FrameDecoder> decoder;
        if (video->VideoFormat()) {
            plat::Palette palette{};
            // Each entry gets a different colour; entry 100 is 100, 155, 50.
            for (size_t i = 0; i < palette.size(); ++i)
                palette[i] = plat::PaletteEntry{uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0};
            decoder = plat::CreateFrameDecoder(*video->VideoFormat(), palette, &detail);
        }
        if (decoder) ReadSome(*video, decoder.get());
    }
    if (const plat::AviStream* audio = file->AudioStream()) ReadSome(*audio, nullptr);
    return 0;
}
