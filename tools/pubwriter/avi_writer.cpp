/*
 * Turns a movie description into the bytes of a RIFF AVI file and writes them to disc. Frames are
 * coded before anything is written, because the headers come first and need the chunk sizes and
 * counts. The headers, the interleaved picture and sound chunks and the optional index then go
 * through one byte writer. The index must come last: it is made from the entries and the base
 * position recorded while the chunks were written. Each list or chunk that is begun has to be
 * ended before the one around it.
 */
#include "tools/pubwriter/avi_writer.h"

#include <algorithm>
#include <cstring>

#include "platform/files/atomic_file.h"
#include "platform/movie/frame_decoder.h"

namespace pubwriter {

namespace {

constexpr uint32_t kIndexIsList = 0x01;
constexpr uint32_t kIndexKeyFrame = 0x10;
constexpr uint32_t kMainHasIndex = 0x10;
constexpr uint32_t kMainInterleaved = 0x100;

// Rows bottom-up, each padded to 4 bytes; missing pixels are 0.
std::vector<uint8_t> PackRaw8(const std::vector<uint8_t>& pixels, int32_t width, int32_t height)
{
    const uint32_t stride = plat::FrameStride(width);
    std::vector<uint8_t> out(static_cast<size_t>(stride) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y) {
        const size_t from = static_cast<size_t>(y) * static_cast<size_t>(width);
        // Short input is allowed: with width 4 and 6 pixels, row 0 is full, row 1 gets 2 pixels
        // and the rest keep their zeros.
        if (from >= pixels.size()) break;
        const size_t count = std::min<size_t>(static_cast<size_t>(width), pixels.size() - from);
        std::memcpy(out.data() + static_cast<size_t>(height - 1 - y) * stride, pixels.data() + from,
                    count);
    }
    return out;
}

std::vector<std::vector<uint8_t>> CodedFrames(const AviVideo& video)
{
    std::vector<std::vector<uint8_t>> frames;
    for (const std::vector<uint8_t>& f : video.frames) {
        // An empty frame stays empty in every coding, so it becomes a zero-length chunk and not a
        // picture of zeros. It still counts as a frame in the headers.
        if (f.empty() || video.coding == AviVideoCoding::Chunks)
            frames.push_back(f);
        else if (video.coding == AviVideoCoding::Raw8)
            frames.push_back(PackRaw8(f, video.width, video.height));
        else
            frames.push_back(EncodeRle8(f, video.width, video.height));
    }
    return frames;
}

uint32_t LargestChunk(const std::vector<std::vector<uint8_t>>& chunks)
{
    size_t largest = 0;
    for (const auto& c : chunks) largest = std::max(largest, c.size());
    return static_cast<uint32_t>(largest);
}

// What the index will say about one chunk or one "rec " list, noted while the movie data is
// written. The size leaves out the eight bytes of id and size field.
struct IndexEntry {
    char id[4];
    uint32_t flags;
    uint64_t position;  // of the chunk header
    uint32_t size;
};

// Builds one file. It keeps a reference to the movie, which must outlive it, and gathers the index
// entries as it writes, so an instance serves for a single Build.
class MovieWriter {
public:
    explicit MovieWriter(const AviMovie& movie) : movie_(movie), frames_(CodedFrames(movie.video))
    {
    }

    std::vector<uint8_t> Build()
    {
        const uint64_t riff = BeginRiffList(w_, "RIFF", "AVI ");
        WriteHeaders();
        WriteMovi();
        if (movie_.index != AviIndex::None) WriteIndex();
        EndRiffChunk(w_, riff);
        return w_.Take();
    }

private:
    // A movie without sound yields a shared empty list, which lets callers loop over it or measure
    // it without testing for audio.
    const std::vector<std::vector<uint8_t>>& AudioChunks() const
    {
        static const std::vector<std::vector<uint8_t>> none;
        return movie_.audio ? movie_.audio->chunks : none;
    }

    void WriteHeaders()
    {
        const AviVideo& v = movie_.video;
        const uint64_t hdrl = BeginRiffList(w_, "LIST", "hdrl");
        const uint64_t avih = BeginRiffChunk(w_, "avih");
        // Microseconds per frame: scale 1 and rate 10 give 100000. The 64-bit constant keeps the
        // product from overflowing 32 bits, and a zero rate gives 0 instead of a division by zero.
        w_.WriteU32(v.rate ? static_cast<uint32_t>(1000000ull * v.scale / v.rate) : 0);
        w_.WriteU32(0);  // max bytes per second
        w_.WriteU32(0);  // padding granularity
        // The index flag follows the same test as Build, so the header announces an index exactly
        // when one is written.
        w_.WriteU32((movie_.index != AviIndex::None ? kMainHasIndex : 0) | kMainInterleaved);
        w_.WriteU32(static_cast<uint32_t>(frames_.size()));
        w_.WriteU32(movie_.audio ? movie_.audio->initialFrames : 0);
        w_.WriteU32(movie_.audio ? 2 : 1);
        w_.WriteU32(std::max(LargestChunk(frames_), LargestChunk(AudioChunks())));
        w_.WriteI32(v.width);
        w_.WriteI32(v.height);
        w_.WriteZeros(16);
        EndRiffChunk(w_, avih);

        const bool coded = v.coding == AviVideoCoding::Chunks;
        const uint32_t compression = coded                              ? v.compression
                                     : v.coding == AviVideoCoding::Rle8 ? 1
                                                                        : 0;
        // A negative height marks a top-down bitmap; the image size needs the number of rows, so
        // the sign is dropped here while the format header keeps it.
        const uint32_t sizeImage =
            plat::FrameStride(v.width) * static_cast<uint32_t>(v.height < 0 ? -v.height : v.height);
        const uint64_t strl = BeginRiffList(w_, "LIST", "strl");
        WriteStreamHeader("vids", compression, 0, v.scale, v.rate,
                          static_cast<uint32_t>(frames_.size()), LargestChunk(frames_), 0, v.width,
                          v.height);
        const uint64_t strf = BeginRiffChunk(w_, "strf");
        w_.WriteU32(40);
        w_.WriteI32(v.width);
        w_.WriteI32(v.height);
        w_.WriteU16(1);
        w_.WriteU16(coded ? v.bitCount : 8);
        w_.WriteU32(compression);
        w_.WriteU32(sizeImage);
        w_.WriteI32(0);
        w_.WriteI32(0);
        w_.WriteU32(v.colours);
        w_.WriteU32(0);
        // Colours go out blue first with a zero fourth byte, as a bitmap colour table stores them.
        // A palette longer than the declared count is cut off there.
        for (uint32_t i = 0; i < v.colours && i < v.palette.size(); ++i) {
            w_.WriteU8(v.palette[i].b);
            w_.WriteU8(v.palette[i].g);
            w_.WriteU8(v.palette[i].r);
            w_.WriteU8(0);
        }
        EndRiffChunk(w_, strf);
        EndRiffChunk(w_, strl);

        if (movie_.audio) {
            const AviAudio& a = *movie_.audio;
            const uint32_t align = a.format.BlockAlign();
            uint64_t bytes = 0;
            for (const auto& c : a.chunks) bytes += c.size();
            const uint64_t astrl = BeginRiffList(w_, "LIST", "strl");
            // Rate divided by scale must give sample blocks per second: 16-bit stereo at 22050 has
            // align 4 and 88200 bytes per second, and 88200 / 4 = 22050. The length is therefore
            // counted in blocks, not bytes, and is 0 when align is 0.
            WriteStreamHeader("auds", 0, a.initialFrames, align, a.format.AvgBytesPerSec(),
                              align ? static_cast<uint32_t>(bytes / align) : 0,
                              LargestChunk(a.chunks), align, 0, 0);
            const uint64_t astrf = BeginRiffChunk(w_, "strf");
            WritePcmFormat(w_, a.format, a.formatSize);
            EndRiffChunk(w_, astrf);
            EndRiffChunk(w_, astrl);
        }
        EndRiffChunk(w_, hdrl);
    }

    void WriteStreamHeader(const char type[4], uint32_t handler, uint32_t initialFrames,
                           uint32_t scale, uint32_t rate, uint32_t length, uint32_t bufferSize,
                           uint32_t sampleSize, int32_t width, int32_t height)
    {
        const uint64_t strh = BeginRiffChunk(w_, "strh");
        w_.WriteBytes(type, 4);
        w_.WriteU32(handler);
        w_.WriteU32(0);  // flags
        w_.WriteU16(0);  // priority
        w_.WriteU16(0);  // language
        w_.WriteU32(initialFrames);
        w_.WriteU32(scale);
        w_.WriteU32(rate);
        w_.WriteU32(0);  // start
        w_.WriteU32(length);
        w_.WriteU32(bufferSize);
        w_.WriteU32(0xFFFFFFFFu);  // default quality
        w_.WriteU32(sampleSize);
        w_.WriteI16(0);
        w_.WriteI16(0);
        w_.WriteI16(static_cast<int16_t>(width));
        w_.WriteI16(static_cast<int16_t>(height < 0 ? -height : height));
        EndRiffChunk(w_, strh);
    }

    void Put(const char id[4], const std::vector<uint8_t>& bytes)
    {
        IndexEntry e{};
        std::memcpy(e.id, id, 4);
        e.flags = kIndexKeyFrame;
        // Taken before the chunk is begun, so that it points at the chunk's id and not at its
        // data.
        e.position = w_.Position();
        e.size = static_cast<uint32_t>(bytes.size());
        entries_.push_back(e);
        const uint64_t at = BeginRiffChunk(w_, id);
        w_.WriteBytes(bytes.data(), bytes.size());
        EndRiffChunk(w_, at);
    }

    void WriteMovi()
    {
        const uint64_t movi = BeginRiffList(w_, "LIST", "movi");
        // The begin call hands back the position of the list's size field, so four bytes further
        // lies the "movi" type, the base for relative index offsets.
        moviType_ = movi + 4;
        const auto& audio = AudioChunks();
        // This many sound chunks go ahead of the first frame, then one follows each frame and the
        // remainder comes at the end. With a lead of 2, five sound chunks and two frames the order
        // is A0 A1 V0 A2 V1 A3 A4. The cap keeps a lead larger than the chunk list within it.
        const size_t lead =
            movie_.audio ? std::min<size_t>(movie_.audio->initialFrames, audio.size()) : 0;
        size_t nextAudio = 0;
        for (; nextAudio < lead; ++nextAudio) Put("01wb", audio[nextAudio]);
        for (size_t f = 0; f < frames_.size(); ++f) {
            const bool paletteChange =
                std::find(movie_.paletteChangesBefore.begin(), movie_.paletteChangesBefore.end(),
                          f) != movie_.paletteChangesBefore.end();
            if (paletteChange) {
                // First entry to change, count, flags, then the entries: one black entry.
                Put("00pc", {0, 1, 0, 0, 0, 0, 0, 0});
            }
            uint64_t rec = 0;
            size_t recEntry = 0;
            if (movie_.recLists) {
                // The list's entry has to stand before those of its chunks, yet its size is known
                // only once the list ends. It is remembered by index because Put appends to the
                // same vector and may move its storage.
                recEntry = entries_.size();
                entries_.push_back(
                    IndexEntry{{'r', 'e', 'c', ' '}, kIndexIsList, w_.Position(), 0});
                rec = BeginRiffList(w_, "LIST", "rec ");
            }
            Put(movie_.video.coding == AviVideoCoding::Raw8 ? "00db" : "00dc", frames_[f]);
            if (nextAudio < audio.size()) Put("01wb", audio[nextAudio++]);
            if (movie_.recLists) {
                EndRiffChunk(w_, rec);
                // Counts from just after the size field, so the four bytes of the "rec " type are
                // included: a size field at 100 and an end at 200 give 96.
                entries_[recEntry].size = static_cast<uint32_t>(w_.Position() - rec - 4);
            }
        }
        for (; nextAudio < audio.size(); ++nextAudio) Put("01wb", audio[nextAudio]);
        EndRiffChunk(w_, movi);
    }

    void WriteIndex()
    {
        const uint64_t idx1 = BeginRiffChunk(w_, "idx1");
        for (const IndexEntry& e : entries_) {
            w_.WriteBytes(e.id, 4);
            w_.WriteU32(e.flags);
            // Offsets count either from the "movi" type, where the first entry gets 4, or from the
            // start of the file.
            const uint64_t offset =
                movie_.index == AviIndex::FromMovi ? e.position - moviType_ : e.position;
            w_.WriteU32(static_cast<uint32_t>(offset));
            w_.WriteU32(e.size);
        }
        EndRiffChunk(w_, idx1);
    }

    const AviMovie& movie_;
    std::vector<std::vector<uint8_t>> frames_;
    plat::ByteWriter w_;
    uint64_t moviType_ = 0;
    std::vector<IndexEntry> entries_;
};

}  // namespace

// Codes each row as runs and literals, working on the packed rows so that they come out bottom-up.
// Only the first width bytes of a row are coded, never its padding. The row 7 7 7 1 2 3 becomes 3
// 7, then 0 3 1 2 3 0, then the row's end mark.
std::vector<uint8_t> EncodeRle8(const std::vector<uint8_t>& pixels, int32_t width, int32_t height)
{
    const std::vector<uint8_t> packed = PackRaw8(pixels, width, height);
    const uint32_t stride = plat::FrameStride(width);
    const size_t w = static_cast<size_t>(width);
    std::vector<uint8_t> out;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = packed.data() + static_cast<size_t>(y) * stride;
        size_t i = 0;
        while (i < w) {
            size_t run = 1;
            while (i + run < w && run < 255 && row[i + run] == row[i]) ++run;
            if (run >= 2) {
                out.push_back(static_cast<uint8_t>(run));
                out.push_back(row[i]);
                i += run;
                continue;
            }
            // Literal bytes up to where the next run starts.
            size_t j = i;
            while (j < w && j - i < 255 && !(j + 1 < w && row[j] == row[j + 1])) ++j;
            // At least 1, since a run of 1 means the next pixel differs or the row has ended; this
            // is what keeps the outer loop moving.
            const size_t count = j - i;
            // After a zero byte the values 0, 1 and 2 are escape codes (end of line, end of
            // bitmap, delta), so a literal block needs 3 pixels or more. An odd block gets a
            // padding byte to stay on a 16-bit boundary. One or two pixels are written as runs of
            // 1 instead.
            if (count >= 3) {
                out.push_back(0);
                out.push_back(static_cast<uint8_t>(count));
                out.insert(out.end(), row + i, row + j);
                if (count & 1) out.push_back(0);
            } else {
                for (size_t k = i; k < j; ++k) {
                    out.push_back(1);
                    out.push_back(row[k]);
                }
            }
            i = j;
        }
        out.push_back(0);
        // The last row ends with the end-of-bitmap code 0 1 in place of the end-of-line code 0 0.
        out.push_back(y + 1 == height ? 1 : 0);
    }
    return out;
}

std::vector<uint8_t> BuildAvi(const AviMovie& movie)
{
    return MovieWriter(movie).Build();
}

bool WriteAvi(const std::string& hostPath, const AviMovie& movie, std::string* error)
{
    const std::vector<uint8_t> bytes = BuildAvi(movie);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
