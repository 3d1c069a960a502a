// RIFF AVI reader. The header list and the index are read into memory and taken apart with
// the bounded reader; sample data stays on disk and is read by offset when asked for.

#include "platform/movie/avi_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/reader.h"

namespace plat {

namespace {

// Opens a RIFF AVI file, finds its streams and serves their samples by number. Opening runs a
// Parser over the top-level chunks, which builds one AviStream per 'strl' list. It then fills the
// streams' chunk tables, from the 'idx1' index when there is one and otherwise by scanning the
// 'movi' list. The first video and the first audio stream are then checked and their formats
// decoded. Streams borrow the file's descriptor and read through it on request, so they are usable
// only while their AviFile lives.
constexpr uint32_t kRiff = MakeFourCC('R', 'I', 'F', 'F');
constexpr uint32_t kList = MakeFourCC('L', 'I', 'S', 'T');
constexpr uint32_t kAvi = MakeFourCC('A', 'V', 'I', ' ');
constexpr uint32_t kHdrl = MakeFourCC('h', 'd', 'r', 'l');
constexpr uint32_t kStrl = MakeFourCC('s', 't', 'r', 'l');
constexpr uint32_t kStrh = MakeFourCC('s', 't', 'r', 'h');
constexpr uint32_t kStrf = MakeFourCC('s', 't', 'r', 'f');
constexpr uint32_t kMovi = MakeFourCC('m', 'o', 'v', 'i');
constexpr uint32_t kIdx1 = MakeFourCC('i', 'd', 'x', '1');
constexpr uint32_t kRec = MakeFourCC('r', 'e', 'c', ' ');
// Bit in an index entry's flags: the entry describes a list, not a data chunk.
constexpr uint32_t kIndexIsList = 0x1;
// Stream headers written before the frame rectangle existed are 8 bytes shorter.
constexpr uint64_t kShortStreamHeader = 48;
// "rec " lists inside "movi" nest once; deeper nesting is not a file we know how to read.
constexpr int kMaxListDepth = 4;

// Reads exactly `size` bytes at `offset`; false on a short read or an error.
bool ReadAt(int fd, uint64_t offset, void* out, uint64_t size)
{
    auto* p = static_cast<uint8_t*>(out);
    // A size of 0 succeeds without touching the file, which is what reading an empty video frame
    // comes down to. pread takes its own offset, so streams sharing the descriptor don't disturb
    // each other's position.
    while (size > 0) {
        const ssize_t n = ::pread(fd, p, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // 0 means the end of the file came before `size` bytes were read. It has to count as a
        // failure, or the loop would never end.
        if (n <= 0) return false;
        p += n;
        offset += static_cast<uint64_t>(n);
        size -= static_cast<uint64_t>(n);
    }
    return true;
}

// Puts the number together byte by byte, lowest first, so neither the host's byte order nor the
// alignment of `p` matters: 52 49 46 46 gives 0x46464952.
uint32_t LoadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Stream number of a data chunk id ("01wb" -> 1), or -1 for ids that are no stream's data.
// Palette changes ("00pc") are not samples of their stream: the player's colours are fixed.
int StreamOfChunk(uint32_t id)
{
    // The first character of an id is its lowest byte, as LoadU32 leaves it.
    const char c0 = static_cast<char>(id & 0xFF);
    const char c1 = static_cast<char>((id >> 8) & 0xFF);
    const char c2 = static_cast<char>((id >> 16) & 0xFF);
    const char c3 = static_cast<char>((id >> 24) & 0xFF);
    // Two decimal digits limit stream numbers to 0 to 99. Ids such as 'LIST' or 'idx1' drop out
    // here, so callers need no list of other chunks to ignore.
    if (c0 < '0' || c0 > '9' || c1 < '0' || c1 > '9') return -1;
    if (c2 == 'p' && c3 == 'c') return -1;
    return (c0 - '0') * 10 + (c1 - '0');
}

// The next chunk of a list held in memory: its id and a reader over its data; the list
// moves past the chunk and its pad byte. False when the chunk runs past the list's end.
bool NextChunk(ByteReader& list, uint32_t& id, ByteReader& body)
{
    // Callers make sure 8 bytes remain, so the two header reads need no check. `id` is set even
    // when the chunk turns out too long, because the callers name it in their error message.
    uint32_t length = 0;
    list.ReadU32(id);
    list.ReadU32(length);
    if (!list.ReadSubReader(length, body)) return false;
    // Chunks start at even positions, so an odd length is followed by one pad byte. The min
    // accepts a last chunk that has none.
    if (length & 1) list.Skip(std::min<uint64_t>(1, list.Remaining()));
    return true;
}

// Where the chunk after one ending at `chunkEnd` starts: past its pad byte when the size is
// odd, but never past the end of the enclosing list, whose last chunk may lack the pad.
uint64_t NextChunkAt(uint64_t chunkEnd, uint32_t size, uint64_t listEnd)
{
    // A 5-byte chunk at 100 ends at 113 and the next starts at 114, or at 113 if the list ends
    // there. Without the limit the position could pass the end, and the callers' unsigned `end -
    // pos` would wrap to a huge number.
    return std::min(chunkEnd + (size & 1), listEnd);
}

std::string At(uint64_t offset)
{
    return " at offset " + std::to_string(offset);
}

}  // namespace

// Lowest byte first, so 0x31786469 gives "idx1". Bytes outside printable ASCII become '?', which
// keeps damaged ids readable in error messages.
std::string FourCCText(uint32_t code)
{
    std::string text;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((code >> (8 * i)) & 0xFF);
        text += (c >= 0x20 && c < 0x7F) ? c : '?';
    }
    return text;
}

// The strings are literals, so the caller never frees them. Codes without a case, such as 112, get
// the default text.
const char* AviErrorText(uint32_t code)
{
    switch (code) {
        case 101:
            return "Unsupported compressor/functionality";
        case 102:
            return "Bad format";
        case 103:
            return "Failed to allocate memory";
        case 104:
            return "Internal error";
        case 105:
            return "Bad flags";
        case 106:
            return "Bad parameter(s)";
        case 107:
            return "Bad size";
        case 108:
            return "Bad handle";
        case 109:
            return "Failed to read from file";
        case 110:
            return "Failed to write to file";
        case 111:
            return "Failed to open file";
        case 113:
            return "A suitable compressor cannot be found";
        case 114:
            return "File is read only";
        case 115:
            return "No data of the type requested in file";
        case 116:
            return "Buffer too small";
        case 117:
            return "Can't compress";
        case 198:
            return "User aborted action";
        case 199:
            return "Generic error";
        default:
            return "Unrecognised error";
    }
}

// ---------------------------------------------------------------------------------------------
// Streams

uint32_t AviStream::SamplesIn(uint32_t chunkSize) const
{
    // A sample size of 0 means chunks of varying size, each counted as one sample; testing it
    // first also keeps the division below from dividing by 0. With 4-byte samples a 1002-byte
    // chunk holds 250, and the 2 bytes left over are not counted.
    if (IsVideo() || info_.sampleSize == 0) return 1;
    return chunkSize / info_.sampleSize;
}

void AviStream::AddChunk(uint64_t offset, uint32_t size)
{
    const uint32_t count = SamplesIn(size);
    // Audio chunks without a whole sample hold nothing to play; a video chunk of 0 bytes is
    // a frame that repeats the previous one, so it counts.
    if (count == 0) return;
    if (count > UINT32_MAX - samples_) return;  // no more samples can be numbered
    // The running total becomes the chunk's first sample: two chunks of 250 samples start at 0 and
    // 250. As chunks with no samples were dropped above, first samples strictly increase, which
    // the binary search in Read relies on.
    chunks_.push_back({offset, size, samples_});
    samples_ += count;
}

// The header's length can promise more samples than the chunks supply, or fewer. The smaller
// number holds, so any sample below it has a chunk behind it.
uint32_t AviStream::Length() const
{
    return std::min(info_.length, samples_);
}

// Milliseconds from the stream's first sample, rounded down. A sample lasts scale / rate seconds:
// with scale 1001 and rate 30000, sample 30 is at 30 * 1001 * 1000 / 30000 = 1001 ms.
int64_t AviStream::SampleToTime(uint32_t sample) const
{
    // Rate and scale were checked to be non-zero when the file was opened. The product of
    // three 32-bit numbers needs more than 64 bits.
    const unsigned __int128 ms =
        static_cast<unsigned __int128>(sample) * info_.scale * 1000 / info_.rate;
    return static_cast<int64_t>(std::min<unsigned __int128>(ms, INT64_MAX));
}

// Reads from the one chunk that holds `start`, so a call may return fewer samples than asked for
// and the caller goes on from start + *samples. With a null buffer it reports the size and count
// without reading. Both outputs are optional and start at 0; after a failed disk read they are
// still 0.
AviError AviStream::Read(uint32_t start, uint32_t maxSamples, void* buffer, uint32_t bufferSize,
                         uint32_t* bytes, uint32_t* samples) const
{
    if (bytes) *bytes = 0;
    if (samples) *samples = 0;
    // This check also guarantees a non-empty chunk table for the search below, since Length() is 0
    // without chunks.
    if (start >= Length() || maxSamples == 0) return AviError::BadParam;

    // Chunks are in sample order; find the last one starting at or before `start`.
    const auto it = std::upper_bound(chunks_.begin(), chunks_.end(), start,
                                     [](uint32_t s, const Chunk& c) { return s < c.firstSample; });
    // The first chunk starts at sample 0, so upper_bound never returns begin() and the step back
    // is valid.
    const Chunk& chunk = *(it - 1);
    const uint32_t inChunk = SamplesIn(chunk.size);
    const uint32_t skip = start - chunk.firstSample;
    // `inChunk - skip` is at least 1, because the next chunk would start at firstSample + inChunk
    // and the search would have picked it. For a chunk of 250 samples starting at 250, start 300
    // gives skip 50 and up to 200 samples.
    uint32_t count = std::min(inChunk - skip, maxSamples);
    // The last chunk may hold more samples than the header's length admits; those past Length()
    // are not handed out.
    count = std::min(count, Length() - start);
    uint64_t offset = chunk.offset;
    uint64_t size = chunk.size;
    // Only fixed-size samples can be cut out of a chunk. With 4-byte samples, skip 50 and count
    // 200 move the offset by 200 bytes and read 800. Video frames and samples of varying size are
    // read as whole chunks.
    if (!IsVideo() && info_.sampleSize != 0) {
        offset += static_cast<uint64_t>(skip) * info_.sampleSize;
        size = static_cast<uint64_t>(count) * info_.sampleSize;
    }

    if (buffer == nullptr) {
        if (bytes) *bytes = static_cast<uint32_t>(size);
        if (samples) *samples = count;
        return AviError::None;
    }
    // Nothing is cut to fit: the caller gets the size needed in *bytes, *samples stays 0, and it
    // can call again with a larger buffer.
    if (size > bufferSize) {
        if (bytes) *bytes = static_cast<uint32_t>(size);
        return AviError::BufferTooSmall;
    }
    if (!ReadAt(fd_, offset, buffer, size)) return AviError::FileRead;
    if (bytes) *bytes = static_cast<uint32_t>(size);
    if (samples) *samples = count;
    return AviError::None;
}

// ---------------------------------------------------------------------------------------------
// Opening

struct AviFile::Parser {
    AviFile& file;
    // May be null when the caller wants no message.
    std::string* detail;
    // End of the RIFF chunk, at most the file's size. Chunks and index entries are checked against
    // it, and bytes after it are ignored.
    uint64_t riffEnd = 0;
    uint64_t moviStart = 0;  // of the "movi" list type, which index offsets count from
    uint64_t moviEnd = 0;
    bool haveMovi = false;
    bool haveHeaders = false;
    // Of the index data, just past the 8-byte chunk header.
    uint64_t indexOffset = 0;
    uint32_t indexSize = 0;
    bool haveIndex = false;

    // Stores the message and hands the error back, so a failing check is a single return
    // statement. Errors are passed straight up from there, so the message stays that of the check
    // that failed.
    AviError Fail(AviError error, const std::string& why)
    {
        if (detail) *detail = why;
        return error;
    }

    AviError ReadTopLevel();
    AviError ParseHeaderList(uint64_t offset, uint32_t size);
    AviError ParseStreamList(ByteReader& list);
    AviError ParseIndex();
    AviError ScanList(uint64_t begin, uint64_t end, int depth);
    AviError CheckStream(AviStream& stream);
};

// Walks the top-level chunks once, reading the header list when it comes by and only noting where
// 'movi' and the index are. The chunk tables are filled after the walk, because that needs both
// the streams and the position of 'movi', whatever order the file has them in.
AviError AviFile::Parser::ReadTopLevel()
{
    struct stat st {};
    if (::fstat(file.fd_, &st) != 0) return Fail(AviError::FileRead, std::strerror(errno));
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);

    uint8_t head[12];
    if (fileSize < sizeof head || !ReadAt(file.fd_, 0, head, sizeof head))
        return Fail(AviError::BadFormat, "the file is too short for a RIFF header");
    if (LoadU32(head) != kRiff || LoadU32(head + 8) != kAvi)
        return Fail(AviError::BadFormat, "not a RIFF AVI file");
    const uint32_t riffSize = LoadU32(head + 4);
    // The size counts from the form type at byte 8, so 4 is the least it can be. It gives an end
    // of 12, exactly where the walk starts, which keeps `riffEnd - pos` from wrapping.
    if (riffSize < 4)
        return Fail(AviError::BadFormat, "RIFF size " + std::to_string(riffSize) + " is below 4");
    riffEnd = 8 + static_cast<uint64_t>(riffSize);
    if (riffEnd > fileSize)
        return Fail(AviError::BadFormat, "the RIFF chunk runs past the end of the file");

    uint64_t pos = 12;
    // Fewer than 8 bytes can't hold a chunk header and are ignored.
    while (riffEnd - pos >= 8) {
        // Room for a chunk header of 8 bytes and, for lists, the 4-byte type after it.
        uint8_t ck[12];
        if (!ReadAt(file.fd_, pos, ck, 8)) return Fail(AviError::FileRead, "read failed" + At(pos));
        const uint32_t id = LoadU32(ck);
        const uint32_t size = LoadU32(ck + 4);
        // Computed in 64 bits, so a size near 4 GB can't wrap round and pass the check below.
        const uint64_t end = pos + 8 + size;
        if (end > riffEnd)
            return Fail(AviError::BadFormat, "chunk '" + FourCCText(id) + "'" + At(pos) +
                                                 " runs past the end of the file");
        if (id == kList) {
            if (size < 4 || !ReadAt(file.fd_, pos + 8, ck + 8, 4))
                return Fail(AviError::BadFormat, "list" + At(pos) + " has no type");
            const uint32_t type = LoadU32(ck + 8);
            // The first list of each kind counts; later ones are skipped like unknown chunks.
            if (type == kHdrl && !haveHeaders) {
                // The contents start after the 8-byte header and the 4-byte type, and the list's
                // size includes that type.
                const AviError e = ParseHeaderList(pos + 12, size - 4);
                if (e != AviError::None) return e;
                haveHeaders = true;
            } else if (type == kMovi && !haveMovi) {
                moviStart = pos + 8;
                moviEnd = end;
                haveMovi = true;
            }
        } else if (id == kIdx1 && !haveIndex) {
            indexOffset = pos + 8;
            indexSize = size;
            haveIndex = true;
        }
        pos = NextChunkAt(end, size, riffEnd);
    }
    if (!haveHeaders) return Fail(AviError::BadFormat, "the file has no header list");
    if (!haveMovi) return Fail(AviError::BadFormat, "the file has no 'movi' list");
    // The scan begins after the 4-byte list type. It reads each chunk header from disk, while the
    // index comes in with one read.
    return haveIndex ? ParseIndex() : ScanList(moviStart + 4, moviEnd, 0);
}

// Takes the 'strl' lists out of the header list and passes over its other chunks. The order of
// those lists matters: the first is stream 0, the number that data chunk ids use.
AviError AviFile::Parser::ParseHeaderList(uint64_t offset, uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    if (!ReadAt(file.fd_, offset, bytes.data(), size))
        return Fail(AviError::FileRead, "read failed" + At(offset));
    ByteReader list(bytes.data(), bytes.size());
    while (list.Remaining() >= 8) {
        // Taken before NextChunk moves the list on, so that an error names the start of the bad
        // chunk.
        const uint64_t at = offset + list.Position();
        uint32_t id = 0;
        ByteReader body;
        if (!NextChunk(list, id, body))
            return Fail(AviError::BadFormat, "chunk '" + FourCCText(id) + "'" + At(at) +
                                                 " runs past the end of its list");
        uint32_t type = 0;
        // Reading the type also moves `body` past it, to the first chunk of the list, where
        // ParseStreamList expects to start.
        if (id == kList && body.ReadU32(type) && type == kStrl) {
            const AviError e = ParseStreamList(body);
            if (e != AviError::None) return e;
        }
    }
    return AviError::None;
}

AviError AviFile::Parser::ParseStreamList(ByteReader& list)
{
    auto stream = std::make_unique<AviStream>();
    // A borrowed copy: AviFile closes the descriptor, the stream doesn't.
    stream->fd_ = file.fd_;
    bool haveHeader = false;
    while (list.Remaining() >= 8) {
        uint32_t id = 0;
        ByteReader body;
        if (!NextChunk(list, id, body))
            return Fail(AviError::BadFormat,
                        "chunk '" + FourCCText(id) + "' runs past the end of its stream list");
        if (id == kStrh) {
            // The fields up to sampleSize take exactly 48 bytes, so after this check their reads
            // can't run short and go unchecked. Only the frame rectangle needs a test of its own.
            if (body.Size() < kShortStreamHeader)
                return Fail(AviError::BadFormat, "stream header of " + std::to_string(body.Size()) +
                                                     " bytes is too short");
            AviStreamInfo& i = stream->info_;
            body.ReadU32(i.type);
            body.ReadU32(i.handler);
            body.ReadU32(i.flags);
            body.ReadU16(i.priority);
            body.ReadU16(i.language);
            body.ReadU32(i.initialFrames);
            body.ReadU32(i.scale);
            body.ReadU32(i.rate);
            body.ReadU32(i.start);
            body.ReadU32(i.length);
            body.ReadU32(i.suggestedBufferSize);
            body.ReadU32(i.quality);
            body.ReadU32(i.sampleSize);
            if (body.Remaining() >= 8) {
                body.ReadI16(i.frameLeft);
                body.ReadI16(i.frameTop);
                body.ReadI16(i.frameRight);
                body.ReadI16(i.frameBottom);
            }
            haveHeader = true;
        } else if (id == kStrf) {
            // Kept as raw bytes for now: how to decode them depends on the type in the stream
            // header, and CheckStream does so for the chosen streams.
            stream->format_.assign(body.Data(), body.Data() + body.Size());
        }
    }
    if (!haveHeader) return Fail(AviError::BadFormat, "a stream list has no stream header");
    // The position in streams_ is the stream number. A bad stream list fails the whole open
    // instead of being left out, as a gap would shift the numbers of the streams after it.
    file.streams_.push_back(std::move(stream));
    return AviError::None;
}

AviError AviFile::Parser::ParseIndex()
{
    std::vector<uint8_t> bytes(indexSize);
    if (!ReadAt(file.fd_, indexOffset, bytes.data(), indexSize))
        return Fail(AviError::FileRead, "read failed" + At(indexOffset));
    ByteReader index(bytes.data(), bytes.size());
    // An entry is four 32-bit numbers; a partial one at the end is ignored.
    const uint64_t entries = indexSize / 16;
    // Offsets count from the "movi" list type in most files and from the file's start in
    // some; the first entry tells which, by naming the chunk it points at.
    std::optional<uint64_t> base;
    for (uint64_t n = 0; n < entries; ++n) {
        uint32_t id = 0, flags = 0, offset = 0, size = 0;
        index.ReadU32(id);
        index.ReadU32(flags);
        index.ReadU32(offset);
        index.ReadU32(size);
        // Lists hold no samples themselves; their chunks have entries of their own.
        if ((flags & kIndexIsList) || id == kRec) continue;
        const int number = StreamOfChunk(id);
        if (number < 0 || static_cast<size_t>(number) >= file.streams_.size()) continue;
        if (!base) {
            // If the 'movi' type is at 2048 and its first chunk at 2052, the entry's offset is 4
            // in one kind of file and 2052 in the other. A candidate is taken when the id found
            // there equals the entry's id. It is chosen once, at the first entry that belongs to a
            // known stream, and holds for the rest.
            for (uint64_t candidate : {moviStart, uint64_t{0}}) {
                uint8_t head[4];
                if (candidate + offset + 8 <= riffEnd &&
                    ReadAt(file.fd_, candidate + offset, head, 4) && LoadU32(head) == id) {
                    base = candidate;
                    break;
                }
            }
            if (!base)
                return Fail(AviError::BadFormat, "the index does not point at the file's chunks");
        }
        // The offset names the chunk's header; the data starts 8 bytes later.
        const uint64_t data = *base + offset + 8;
        if (data + size > riffEnd)
            return Fail(AviError::BadFormat,
                        "index entry " + std::to_string(n) + " points outside the file");
        file.streams_[static_cast<size_t>(number)]->AddChunk(data, size);
    }
    return AviError::None;
}

// Builds the chunk tables without an index. Chunks are added in file order, which gives them their
// sample numbers, and nested lists are entered where they stand so that their chunks keep their
// place in that order.
AviError AviFile::Parser::ScanList(uint64_t begin, uint64_t end, int depth)
{
    uint64_t pos = begin;
    while (end - pos >= 8) {
        uint8_t ck[12];
        if (!ReadAt(file.fd_, pos, ck, 8)) return Fail(AviError::FileRead, "read failed" + At(pos));
        const uint32_t id = LoadU32(ck);
        const uint32_t size = LoadU32(ck + 4);
        const uint64_t chunkEnd = pos + 8 + size;
        if (chunkEnd > end)
            return Fail(AviError::BadFormat, "chunk '" + FourCCText(id) + "'" + At(pos) +
                                                 " runs past the end of its list");
        if (id == kList) {
            if (size < 4) return Fail(AviError::BadFormat, "list" + At(pos) + " has no type");
            // 'movi' itself is depth 0, so four levels of lists inside it are read and a fifth
            // fails. The limit keeps a damaged file from driving the recursion arbitrarily deep.
            if (depth >= kMaxListDepth)
                return Fail(AviError::BadFormat, "lists nest too deeply" + At(pos));
            const AviError e = ScanList(pos + 12, chunkEnd, depth + 1);
            if (e != AviError::None) return e;
        } else {
            const int number = StreamOfChunk(id);
            if (number >= 0 && static_cast<size_t>(number) < file.streams_.size())
                file.streams_[static_cast<size_t>(number)]->AddChunk(pos + 8, size);
        }
        pos = NextChunkAt(chunkEnd, size, end);
    }
    return AviError::None;
}

// Checks a stream's header and decodes its format. Open calls it only for the two streams it hands
// out, so a fault in the format of any other stream doesn't stop the file from opening.
AviError AviFile::Parser::CheckStream(AviStream& stream)
{
    const std::string kind = stream.IsVideo() ? "video" : "audio";
    // SampleToTime divides by the rate without a test of its own.
    if (stream.info_.rate == 0 || stream.info_.scale == 0)
        return Fail(AviError::BadFormat, "the " + kind + " stream's rate or scale is 0");
    ByteReader f(stream.format_.data(), stream.format_.size());
    if (stream.IsVideo()) {
        if (f.Size() < kBitmapInfoHeaderSize)
            return Fail(AviError::BadFormat,
                        "video format of " + std::to_string(f.Size()) + " bytes is too short");
        AviVideoFormat v;
        BitmapInfoHeader& h = v.header;
        f.ReadU32(h.size);
        f.ReadI32(h.width);
        f.ReadI32(h.height);
        f.ReadU16(h.planes);
        f.ReadU16(h.bitCount);
        f.ReadU32(h.compression);
        f.ReadU32(h.sizeImage);
        f.ReadI32(h.xPelsPerMeter);
        f.ReadI32(h.yPelsPerMeter);
        f.ReadU32(h.clrUsed);
        f.ReadU32(h.clrImportant);
        // The header gives its own size, which may exceed the 40 bytes read above; what follows it
        // starts at that size, so it must lie within the format.
        if (h.size < kBitmapInfoHeaderSize || h.size > f.Size())
            return Fail(AviError::BadFormat, "bitmap header size " + std::to_string(h.size) +
                                                 " does not fit its format");
        // Width is 1 to 32768. Height may be negative, which in a bitmap header means rows stored
        // from the top down, but not 0.
        if (h.width <= 0 || h.height == 0 || h.width > 0x8000 || h.height < -0x8000 ||
            h.height > 0x8000)
            return Fail(AviError::BadFormat,
                        "frame size " + std::to_string(h.width) + " x " + std::to_string(h.height));
        f.Seek(h.size);
        // Everything after the header, so a colour table is in here as raw bytes as well as in
        // `colours`.
        v.extra.assign(f.Data() + h.size, f.Data() + f.Size());
        uint64_t colours = h.clrUsed;
        // A count of 0 stands for the full table of the bit depth: 256 colours at 8 bits, 16 at 4.
        if (colours == 0 && h.bitCount <= 8) colours = uint64_t{1} << h.bitCount;
        // Limited to 256 and to the 4-byte entries actually present, so a wrong count can neither
        // allocate much nor read past the format.
        colours = std::min<uint64_t>({colours, 256, f.Remaining() / 4});
        v.colours.resize(colours);
        for (RgbQuad& q : v.colours) {
            f.ReadU8(q.blue);
            f.ReadU8(q.green);
            f.ReadU8(q.red);
            f.ReadU8(q.reserved);
        }
        stream.video_ = std::move(v);
    } else {
        if (f.Size() < 16)
            return Fail(AviError::BadFormat,
                        "audio format of " + std::to_string(f.Size()) + " bytes is too short");
        AviAudioFormat a;
        ReadWaveFormat(f, kWaveFormatWithBits, a);
        // A plain 16-byte format ends before this field, and the read is skipped.
        if (f.Remaining() >= 2) f.ReadU16(a.extraSize);
        stream.audio_ = a;
    }
    return AviError::None;
}

// On failure `out` is null and `detail`, if given, says why. The file is held by a unique_ptr from
// the start, so each early return closes the descriptor through the destructor.
AviError AviFile::Open(const std::string& path, std::unique_ptr<AviFile>& out, std::string* detail)
{
    out.reset();
    std::unique_ptr<AviFile> file(new AviFile);
    file->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file->fd_ < 0) {
        if (detail) *detail = std::strerror(errno);
        return AviError::FileOpen;
    }
    Parser parser{*file, detail};
    AviError e = parser.ReadTopLevel();
    if (e != AviError::None) return e;
    for (size_t i = 0; i < file->streams_.size(); ++i) {
        const uint32_t type = file->streams_[i]->info_.type;
        // The first stream of each type wins. Others stay in streams_, which keeps the numbering
        // right, but can't be reached through VideoStream or AudioStream.
        if (type == kStreamTypeVideo && file->video_ < 0) file->video_ = static_cast<int>(i);
        if (type == kStreamTypeAudio && file->audio_ < 0) file->audio_ = static_cast<int>(i);
    }
    // A file may lack either kind, or both, and still open; the index then stays negative and the
    // accessor returns null.
    for (int i : {file->video_, file->audio_}) {
        if (i < 0) continue;
        e = parser.CheckStream(*file->streams_[static_cast<size_t>(i)]);
        if (e != AviError::None) return e;
    }
    out = std::move(file);
    return AviError::None;
}

AviFile::~AviFile()
{
    // The descriptor is negative when open failed, and there is nothing to close.
    if (fd_ >= 0) ::close(fd_);
}

// Null when the file has no video. The stream belongs to the file, so the pointer must not be
// deleted or outlive it; the same goes for AudioStream.
const AviStream* AviFile::VideoStream() const
{
    return video_ < 0 ? nullptr : streams_[static_cast<size_t>(video_)].get();
}

const AviStream* AviFile::AudioStream() const
{
    return audio_ < 0 ? nullptr : streams_[static_cast<size_t>(audio_)].get();
}

}  // namespace plat
