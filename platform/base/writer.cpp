/*
 * Appends values to a byte vector in little-endian order, whatever the host's own order. Integers
 * go through WriteLe, and floats do too after their bit pattern is taken as an integer. A size
 * known only later is handled by noting Position, writing a placeholder and patching it, which
 * never grows the vector.
 */
#include "platform/base/writer.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace plat {

template <typename T>
void ByteWriter::WriteLe(T value)
{
    using U = std::make_unsigned_t<T>;
    U bits = static_cast<U>(value);
    uint8_t le[sizeof(T)];
    // Lowest byte first: 0x1234 as 16 bits is stored as 34 12 (hex).
    for (size_t i = 0; i < sizeof(T); ++i) le[i] = static_cast<uint8_t>(bits >> (8 * i));
    bytes_.insert(bytes_.end(), le, le + sizeof(T));
}

template <typename T>
bool ByteWriter::PatchLe(uint64_t offset, T value)
{
    using U = std::make_unsigned_t<T>;
    // Written as a subtraction so a huge offset cannot overflow: with 8 bytes written, a 32-bit
    // patch at offset 6 is refused because only 2 remain.
    if (offset > bytes_.size() || sizeof(T) > bytes_.size() - offset) return false;
    U bits = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        bytes_[static_cast<size_t>(offset) + i] = static_cast<uint8_t>(bits >> (8 * i));
    return true;
}

void ByteWriter::WriteU8(uint8_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteI8(int8_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteU16(uint16_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteI16(int16_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteU32(uint32_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteI32(int32_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteU64(uint64_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteI64(int64_t value)
{
    WriteLe(value);
}
void ByteWriter::WriteF32(float value)
{
    WriteLe(std::bit_cast<uint32_t>(value));
}
void ByteWriter::WriteF64(double value)
{
    WriteLe(std::bit_cast<uint64_t>(value));
}

// The source must not lie inside this writer's own vector, since insert may move it while copying.
void ByteWriter::WriteBytes(const void* data, size_t count)
{
    if (count == 0) return;
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + count);
}

void ByteWriter::WriteZeros(size_t count)
{
    bytes_.insert(bytes_.end(), count, 0);
}

void ByteWriter::WriteFixedString(std::string_view text, size_t fieldSize)
{
    if (fieldSize == 0) return;
    // Only the text before an embedded zero is a reader's text anyway.
    text = text.substr(0, std::min(text.find('\0'), fieldSize - 1));
    WriteBytes(text.data(), text.size());
    // At least one zero always follows: "ABCDE" in a field of 4 becomes "ABC" and one zero.
    WriteZeros(fieldSize - text.size());
}

bool ByteWriter::PatchU16(uint64_t offset, uint16_t value)
{
    return PatchLe(offset, value);
}
bool ByteWriter::PatchU32(uint64_t offset, uint32_t value)
{
    return PatchLe(offset, value);
}
bool ByteWriter::PatchI32(uint64_t offset, int32_t value)
{
    return PatchLe(offset, value);
}

}  // namespace plat
