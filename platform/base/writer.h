#pragma once
// Little-endian writer into a growable byte vector: the other half of ByteReader, used for
// every file and block the program writes, field by field.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class ByteWriter {
public:
    void WriteU8(uint8_t value);
    void WriteI8(int8_t value);
    void WriteU16(uint16_t value);
    void WriteI16(int16_t value);
    void WriteU32(uint32_t value);
    void WriteI32(int32_t value);
    void WriteU64(uint64_t value);
    void WriteI64(int64_t value);
    void WriteF32(float value);
    void WriteF64(double value);
    void WriteBytes(const void* data, size_t count);
    void WriteZeros(size_t count);
    // A text field of `fieldSize` bytes: the text cut to fieldSize - 1 characters so that it
    // stays terminated, then zeros to the end of the field. Nothing is written for size 0.
    void WriteFixedString(std::string_view text, size_t fieldSize);

    // Overwrite a value written earlier (a size known only afterwards). False, and nothing
    // changed, when the value would not lie wholly inside what was written.
    bool PatchU16(uint64_t offset, uint16_t value);
    bool PatchU32(uint64_t offset, uint32_t value);
    bool PatchI32(uint64_t offset, int32_t value);

    // Empties the writer for the next record; the memory it holds is kept for it.
    void Clear() { bytes_.clear(); }

    uint64_t Position() const { return bytes_.size(); }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    template <typename T>
    void WriteLe(T value);
    template <typename T>
    bool PatchLe(uint64_t offset, T value);

    std::vector<uint8_t> bytes_;
};

}  // namespace plat
