#pragma once
// Our own reader of RIFF AVI files: the first video and the first audio stream, their formats
// and stream headers, and reads of whole chunks by sample number. Everything the file says is
// checked against the bytes really there when the file is opened; reads never leave the
// caller's buffer.

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

constexpr uint32_t MakeFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) |
           static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}
// The four characters of a code, for messages ("cvid"); unprintable bytes become '?'.
std::string FourCCText(uint32_t code);

inline constexpr uint32_t kStreamTypeVideo = MakeFourCC('v', 'i', 'd', 's');
inline constexpr uint32_t kStreamTypeAudio = MakeFourCC('a', 'u', 'd', 's');

// Result codes; the numbers are those the movie player's messages are keyed on.
enum class AviError : uint32_t {
    None = 0,
    Unsupported = 101,
    BadFormat = 102,
    Memory = 103,
    Internal = 104,
    BadFlags = 105,
    BadParam = 106,
    BadSize = 107,
    BadHandle = 108,
    FileRead = 109,
    FileWrite = 110,
    FileOpen = 111,
    NoCompressor = 113,
    ReadOnly = 114,
    NoData = 115,
    BufferTooSmall = 116,
    CantCompress = 117,
    UserAbort = 198,
    Generic = 199,
};
// "Bad format" and its like; "Unrecognised error" for a number outside the list.
const char* AviErrorText(uint32_t code);
inline const char* AviErrorText(AviError error)
{
    return AviErrorText(static_cast<uint32_t>(error));
}

// A stream header as the file holds it.
struct AviStreamInfo {
    uint32_t type = 0;
    uint32_t handler = 0;
    uint32_t flags = 0;
    uint16_t priority = 0;
    uint16_t language = 0;
    uint32_t initialFrames = 0;
    uint32_t scale = 0;
    uint32_t rate = 0;
    uint32_t start = 0;
    uint32_t length = 0;
    uint32_t suggestedBufferSize = 0;
    uint32_t quality = 0;
    uint32_t sampleSize = 0;
    int16_t frameLeft = 0;
    int16_t frameTop = 0;
    int16_t frameRight = 0;
    int16_t frameBottom = 0;
};

inline constexpr uint32_t kBiRgb = 0;
inline constexpr uint32_t kBiRle8 = 1;

struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};
inline constexpr uint32_t kBitmapInfoHeaderSize = 40;

// Colour-table entry of a bitmap: blue, green, red, 0.
struct RgbQuad {
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    uint8_t reserved = 0;
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

// The video stream's format: its bitmap header, its colour table (as many entries as the
// header asks for and the format holds) and the bytes after the header (codec data).
struct AviVideoFormat {
    BitmapInfoHeader header;
    std::vector<RgbQuad> colours;
    std::vector<uint8_t> extra;
};

// The audio stream's format; `extraSize` is 0 for a 16-byte format.
struct AviAudioFormat : WaveFormat {
    uint16_t extraSize = 0;
};

// Reads every chunk's worth of samples up to the end of the chunk that holds the start.
inline constexpr uint32_t kAviReadConvenient = UINT32_MAX;

class AviStream {
public:
    struct Chunk {
        uint64_t offset = 0;  // of the data, past the chunk header
        uint32_t size = 0;
        uint32_t firstSample = 0;
    };

    const AviStreamInfo& Info() const { return info_; }
    // The format chunk's bytes as stored; its size is the format's size.
    const std::vector<uint8_t>& FormatBytes() const { return format_; }
    const std::optional<AviVideoFormat>& VideoFormat() const { return video_; }
    const std::optional<AviAudioFormat>& AudioFormat() const { return audio_; }

    // Samples that can be read: the header's length, cut to the samples the file holds.
    uint32_t Length() const;
    // Start time of a sample in milliseconds (sample x scale x 1000 / rate, rounded down).
    int64_t SampleToTime(uint32_t sample) const;

    // Reads whole samples from `start` up to the end of the chunk holding it, at most
    // `maxSamples`. With `buffer` null only the sizes are given. A buffer too small for them
    // gives BufferTooSmall with the size needed in `bytes`, and nothing is written. A video
    // chunk of length 0 is one sample of 0 bytes: the previous frame again.
    AviError Read(uint32_t start, uint32_t maxSamples, void* buffer, uint32_t bufferSize,
                  uint32_t* bytes, uint32_t* samples) const;

private:
    friend class AviFile;
    bool IsVideo() const { return info_.type == kStreamTypeVideo; }
    uint32_t SamplesIn(uint32_t chunkSize) const;
    void AddChunk(uint64_t offset, uint32_t size);

    int fd_ = -1;  // the owning file's
    AviStreamInfo info_;
    std::vector<uint8_t> format_;
    std::optional<AviVideoFormat> video_;
    std::optional<AviAudioFormat> audio_;
    std::vector<Chunk> chunks_;
    uint32_t samples_ = 0;
};

class AviFile {
public:
    // Opens a file by host path. On failure `detail` says what is wrong with it.
    static AviError Open(const std::string& path, std::unique_ptr<AviFile>& out,
                         std::string* detail);
    ~AviFile();
    AviFile(const AviFile&) = delete;
    AviFile& operator=(const AviFile&) = delete;

    // The first stream of each kind, or null.
    const AviStream* VideoStream() const;
    const AviStream* AudioStream() const;

private:
    AviFile() = default;
    struct Parser;

    int fd_ = -1;
    std::vector<std::unique_ptr<AviStream>> streams_;
    int video_ = -1;
    int audio_ = -1;
};

}  // namespace plat
