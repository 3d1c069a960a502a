#pragma once
// Bounded little-endian reader over bytes that came from outside (files, blocks from the
// other deliverable). Every read checks the bytes really there in 64-bit arithmetic first.
//
// Style, the same for every operation: it returns false when it cannot be done in full, and
// then reads nothing, zeroes its output and makes the failure sticky, so every later read
// fails too. A run of reads can therefore be checked once at the end with Ok().

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace plat {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, uint64_t size);
    explicit ByteReader(std::span<const uint8_t> bytes);

    bool ReadU8(uint8_t& out);
    bool ReadI8(int8_t& out);
    bool ReadU16(uint16_t& out);
    bool ReadI16(int16_t& out);
    bool ReadU32(uint32_t& out);
    bool ReadI32(int32_t& out);
    bool ReadU64(uint64_t& out);
    bool ReadI64(int64_t& out);
    bool ReadF32(float& out);
    bool ReadF64(double& out);

    // Copies `count` bytes to `out`. A count from a file may be anything, so on failure `out`
    // is left untouched rather than zeroed over a length nobody checked.
    bool ReadBytes(void* out, uint64_t count);
    // A view of the next `count` bytes, valid while the underlying bytes live.
    bool ReadSpan(uint64_t count, std::span<const uint8_t>& out);

    // A text field of `fieldSize` bytes: the text is everything before the first zero, or the
    // whole field when it has none. The reader always moves past the whole field.
    bool ReadFixedString(uint64_t fieldSize, std::string& out);
    // The same into a caller's char array of `outSize` bytes (at least 1): the text is cut to
    // fit and always terminated, the rest of the array zero-filled.
    bool ReadFixedString(uint64_t fieldSize, char* out, size_t outSize);

    // Moves to an absolute position (the end itself is allowed).
    bool Seek(uint64_t position);
    bool Skip(uint64_t count);

    // A reader over `length` bytes at `offset` of this one; this reader does not move.
    // On failure `out` is a reader whose every read fails.
    bool SubReader(uint64_t offset, uint64_t length, ByteReader& out);
    // A reader over the next `length` bytes; this reader moves past them.
    bool ReadSubReader(uint64_t length, ByteReader& out);

    uint64_t Position() const { return pos_; }
    uint64_t Size() const { return size_; }
    uint64_t Remaining() const { return size_ - pos_; }
    const uint8_t* Data() const { return data_; }
    bool Ok() const { return !failed_; }
    bool Failed() const { return failed_; }

private:
    // Points `p` at the next `count` bytes and moves past them; fails when they are not there.
    bool Take(uint64_t count, const uint8_t*& p);
    // What a sub-reader becomes when its range is refused: every read from it fails.
    static ByteReader FailedReader();
    bool Fail();
    template <typename T>
    bool ReadLe(T& out);

    const uint8_t* data_ = nullptr;
    uint64_t size_ = 0;
    uint64_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace plat
