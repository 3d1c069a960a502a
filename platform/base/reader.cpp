/*
 * Decodes integers, floats, text fields and nested ranges from a block of bytes that the reader
 * only points at. Take is the gate for sequential reads: it checks the range, hands out a pointer
 * and advances, while Seek and SubReader check absolute positions themselves. Refusals end in
 * Fail, whose flag Take, Seek and SubReader test first, so one bad read stops the rest. Nothing
 * here clears the flag except assigning a new reader.
 */
#include "platform/base/reader.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace plat {

// Null data forces the size to 0, so a non-empty read fails instead of touching the pointer.
ByteReader::ByteReader(const void* data, uint64_t size)
    : data_(static_cast<const uint8_t*>(data)), size_(data ? size : 0)
{
}

ByteReader::ByteReader(std::span<const uint8_t> bytes) : ByteReader(bytes.data(), bytes.size()) {}

bool ByteReader::Fail()
{
    failed_ = true;
    return false;
}

bool ByteReader::Take(uint64_t count, const uint8_t*& p)
{
    p = nullptr;
    // pos_ stays at or below size_, so the subtraction cannot wrap, whereas pos_ + count could for
    // a huge count.
    if (failed_ || count > size_ - pos_) return Fail();
    p = data_ + pos_;
    pos_ += count;
    return true;
}

ByteReader ByteReader::FailedReader()
{
    ByteReader r;
    r.failed_ = true;
    return r;
}

template <typename T>
bool ByteReader::ReadLe(T& out)
{
    using U = std::make_unsigned_t<T>;
    out = T{};
    const uint8_t* p;
    if (!Take(sizeof(T), p)) return false;
    U value = 0;
    // Assembling by shifts gives the same value on any host byte order: bytes 34 12 (hex) become
    // 0x1234.
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<U>(value | (static_cast<U>(p[i]) << (8 * i)));
    out = static_cast<T>(value);
    return true;
}

bool ByteReader::ReadU8(uint8_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadI8(int8_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadU16(uint16_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadI16(int16_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadU32(uint32_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadI32(int32_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadU64(uint64_t& out)
{
    return ReadLe(out);
}
bool ByteReader::ReadI64(int64_t& out)
{
    return ReadLe(out);
}

bool ByteReader::ReadF32(float& out)
{
    uint32_t bits = 0;
    bool ok = ReadU32(bits);
    // A failed ReadU32 leaves bits at 0, so the output becomes 0.0f.
    out = std::bit_cast<float>(bits);
    return ok;
}

bool ByteReader::ReadF64(double& out)
{
    uint64_t bits = 0;
    bool ok = ReadU64(bits);
    out = std::bit_cast<double>(bits);
    return ok;
}

bool ByteReader::ReadBytes(void* out, uint64_t count)
{
    const uint8_t* p;
    if (!Take(count, p)) return false;
    // An empty reader may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (count) std::memcpy(out, p, static_cast<size_t>(count));
    return true;
}

bool ByteReader::ReadSpan(uint64_t count, std::span<const uint8_t>& out)
{
    out = {};
    const uint8_t* p;
    if (!Take(count, p)) return false;
    out = std::span<const uint8_t>(p, static_cast<size_t>(count));
    return true;
}

bool ByteReader::ReadFixedString(uint64_t fieldSize, std::string& out)
{
    out.clear();
    const uint8_t* p;
    if (!Take(fieldSize, p)) return false;
    const void* zero = fieldSize ? std::memchr(p, 0, static_cast<size_t>(fieldSize)) : nullptr;
    size_t length = zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - p)
                         : static_cast<size_t>(fieldSize);
    out.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

bool ByteReader::ReadFixedString(uint64_t fieldSize, char* out, size_t outSize)
{
    // An unusable buffer fails before Take, so the position stays where it was.
    if (!out || outSize == 0) return Fail();
    std::memset(out, 0, outSize);
    std::string text;
    if (!ReadFixedString(fieldSize, text)) return false;
    // At most outSize - 1 characters are copied, so the last zero from memset survives: ten
    // characters into 8 bytes keep seven.
    std::memcpy(out, text.data(), std::min(text.size(), outSize - 1));
    return true;
}

bool ByteReader::Seek(uint64_t position)
{
    // Seeking back does not revive a failed reader.
    if (failed_ || position > size_) return Fail();
    pos_ = position;
    return true;
}

bool ByteReader::Skip(uint64_t count)
{
    const uint8_t* p;
    return Take(count, p);
}

bool ByteReader::SubReader(uint64_t offset, uint64_t length, ByteReader& out)
{
    out = FailedReader();
    // Testing offset first keeps size_ - offset from wrapping.
    if (failed_ || offset > size_ || length > size_ - offset) return Fail();
    out = ByteReader(data_ + offset, length);
    return true;
}

bool ByteReader::ReadSubReader(uint64_t length, ByteReader& out)
{
    out = FailedReader();
    const uint8_t* p;
    if (!Take(length, p)) return false;
    out = ByteReader(p, length);
    return true;
}

}  // namespace plat
