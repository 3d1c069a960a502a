/*
 * These tests pin down the byte writer and reader that handle binary records. A writer appends
 * little-endian fields and can patch earlier ones in place; a reader walks the same bytes in the
 * same order and checks every request against what is left. A failed read sets a lasting error
 * state, so callers may read a whole record and check once. Much of the checking is at the limits:
 * counts that would wrap, fields without a terminator and ranges that end past the data.
 */
#include "platform/base/reader.h"
#include "platform/base/writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(ByteWriterReader, RoundTripOfEveryFieldKind)
{
    plat::ByteWriter w;
    w.WriteU8(0xAB);
    w.WriteI8(-2);
    w.WriteU16(0xBEEF);
    w.WriteI16(-12345);
    w.WriteU32(0xDEADBEEF);
    w.WriteI32(-7);
    w.WriteU64(0x0123456789ABCDEFull);
    w.WriteI64(-1234567890123ll);
    w.WriteF32(1.5f);
    w.WriteF64(-0.125);
    w.WriteFixedString("pagename", 12);
    w.WriteBytes("xyz", 3);

    // Little-endian on disk whatever the host.
    const auto& b = w.Bytes();
    // The terms follow the writes above, 57 bytes in all. The two one-byte fields come first, so
    // the 16-bit 0xBEEF starts at b[2] with its low byte.
    ASSERT_EQ(b.size(), 1u + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 4 + 8 + 12 + 3);
    EXPECT_EQ(b[2], 0xEF);
    EXPECT_EQ(b[3], 0xBE);

    plat::ByteReader r(b);
    uint8_t u8;
    int8_t i8;
    uint16_t u16;
    int16_t i16;
    uint32_t u32;
    int32_t i32;
    uint64_t u64;
    int64_t i64;
    float f32;
    double f64;
    std::string name;
    char tail[3];
    // The bytes carry no type marks, so the reads must repeat the order and widths of the writes.
    // The chain stops at the first read that fails.
    EXPECT_TRUE(r.ReadU8(u8) && r.ReadI8(i8) && r.ReadU16(u16) && r.ReadI16(i16) &&
                r.ReadU32(u32) && r.ReadI32(i32) && r.ReadU64(u64) && r.ReadI64(i64) &&
                r.ReadF32(f32) && r.ReadF64(f64) && r.ReadFixedString(12, name) &&
                r.ReadBytes(tail, 3));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i8, -2);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(i16, -12345);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(i32, -7);
    EXPECT_EQ(u64, 0x0123456789ABCDEFull);
    EXPECT_EQ(i64, -1234567890123ll);
    EXPECT_EQ(f32, 1.5f);
    EXPECT_EQ(f64, -0.125);
    EXPECT_EQ(name, "pagename");
    EXPECT_EQ(std::memcmp(tail, "xyz", 3), 0);
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_TRUE(r.Ok());
}

TEST(ByteReader, ReadPastTheEndFailsStickilyAndZeroesOutput)
{
    const uint8_t data[3] = {1, 2, 3};
    plat::ByteReader r(data, sizeof data);
    uint16_t a = 0;
    ASSERT_TRUE(r.ReadU16(a));
    // Starts with all bits set so that the zeroing done by the failed read shows. One byte is left
    // here and four are asked for.
    uint32_t big = 0xFFFFFFFF;
    EXPECT_FALSE(r.ReadU32(big));
    EXPECT_EQ(big, 0u);
    EXPECT_EQ(r.Position(), 2u);  // the failed read consumed nothing
    // Sticky: even a read that would fit now fails, so one check at the end suffices.
    uint8_t last = 0xFF;
    EXPECT_FALSE(r.ReadU8(last));
    EXPECT_EQ(last, 0);
    EXPECT_TRUE(r.Failed());
}

TEST(ByteReader, HugeCountsAndOffsetsAreRefusedWithoutWrapping)
{
    const uint8_t data[8] = {};
    struct Case {
        const char* what;
        bool (*op)(plat::ByteReader&);
    };
    const Case cases[] = {
        {"skip max", [](plat::ByteReader& r) { return r.Skip(UINT64_MAX); }},
        {"bytes max",
         [](plat::ByteReader& r) {
             // The destination holds a single byte, so the huge count has to be refused before
             // anything is copied.
             char c[1];
             return r.ReadBytes(c, UINT64_MAX);
         }},
        {"seek past end", [](plat::ByteReader& r) { return r.Seek(9); }},
        {"string field longer than data",
         [](plat::ByteReader& r) {
             std::string s;
             return r.ReadFixedString(9, s);
         }},
        {"sub offset+length wraps",
         [](plat::ByteReader& r) {
             plat::ByteReader s;
             // 4 + (UINT64_MAX - 2) wraps round to 1, which a check on the plain sum would take
             // for a range inside the 8 bytes.
             return r.SubReader(4, UINT64_MAX - 2, s);
         }},
        {"sub past end",
         [](plat::ByteReader& r) {
             plat::ByteReader s;
             return r.SubReader(9, 0, s);
         }},
    };
    for (const Case& c : cases) {
        // Failure is sticky, so each case needs a fresh reader; a shared one would refuse later
        // cases whatever they asked.
        plat::ByteReader r(data, sizeof data);
        // Moving to 2 makes the huge counts wrap: 2 + UINT64_MAX is 1, which looks like a valid
        // position.
        ASSERT_TRUE(r.Skip(2));
        EXPECT_FALSE(c.op(r)) << c.what;
        EXPECT_TRUE(r.Failed()) << c.what;
    }
    plat::ByteReader r(data, sizeof data);
    EXPECT_TRUE(r.Seek(8));  // the end itself is a valid position
    EXPECT_TRUE(r.Skip(0));
}

TEST(ByteReader, SubReaderIsBoundedToItsRange)
{
    const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
    plat::ByteReader r(data, sizeof data);
    plat::ByteReader sub;
    // Covers bytes 3 and 4, hence 0x0403 below. Making it leaves the parent's position alone, and
    // running off its end does not fail the parent.
    ASSERT_TRUE(r.SubReader(2, 2, sub));
    EXPECT_EQ(r.Position(), 0u);
    uint16_t v = 0;
    EXPECT_TRUE(sub.ReadU16(v));
    EXPECT_EQ(v, 0x0403);
    uint8_t more = 0;
    EXPECT_FALSE(sub.ReadU8(more));  // the parent still has bytes, the sub-reader does not
    EXPECT_TRUE(r.Ok());

    // Unlike SubReader, this moves the parent past the range it hands out. It also replaces `sub`,
    // which had failed.
    ASSERT_TRUE(r.ReadSubReader(5, sub));
    EXPECT_EQ(r.Position(), 5u);
    EXPECT_EQ(sub.Size(), 5u);

    plat::ByteReader refused;
    // 4 + 3 = 7 goes one past the 6 bytes.
    EXPECT_FALSE(r.SubReader(4, 3, refused));
    EXPECT_FALSE(refused.ReadU8(more));  // a refused range yields a reader that reads nothing
}

TEST(ByteReader, FixedStringFieldsAreBoundedAndTerminated)
{
    // An unterminated field gives its whole width, never what lies after it.
    const char data[] = {'A', 'B', 'C', 'D', 'E', 'F', 'x', 'y'};
    plat::ByteReader r(data, sizeof data);
    std::string s;
    ASSERT_TRUE(r.ReadFixedString(6, s));
    EXPECT_EQ(s, "ABCDEF");
    EXPECT_EQ(r.Position(), 6u);

    // Into a char array smaller than the field: cut and terminated, rest zeroed.
    plat::ByteReader r2(data, sizeof data);
    char out[4];
    // Filled with a non-zero letter so that the terminator found below can only come from the
    // read.
    std::memset(out, 'Z', sizeof out);
    ASSERT_TRUE(r2.ReadFixedString(6, out, sizeof out));
    EXPECT_STREQ(out, "ABC");
    EXPECT_EQ(r2.Position(), 6u);

    // A terminated field stops at the zero but consumes the whole field.
    const char term[] = {'h', 'i', 0, 'j', 'u', 'n', 'k', 0};
    plat::ByteReader r3(term, sizeof term);
    // The 7-byte field includes the junk after the zero. Consuming all of it keeps the reader
    // lined up with whatever follows.
    ASSERT_TRUE(r3.ReadFixedString(7, s));
    EXPECT_EQ(s, "hi");
    EXPECT_EQ(r3.Position(), 7u);
}

TEST(ByteWriter, FixedStringIsCutPaddedAndPatchesStayInside)
{
    plat::ByteWriter w;
    w.WriteU32(0);  // a size filled in afterwards
    // The last byte of a field is kept for the zero, so five bytes hold only "TOOL"; the shorter
    // "ab" is padded with zeros to its width of four.
    w.WriteFixedString("TOOLONGNAME", 5);
    w.WriteFixedString("ab", 4);
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 'T', 'O', 'O', 'L', 0, 'a', 'b', 0, 0};
    EXPECT_TRUE(w.PatchU32(0, 0));
    EXPECT_EQ(w.Bytes(), expected);

    EXPECT_TRUE(w.PatchU32(0, 13));
    EXPECT_EQ(w.Bytes()[0], 13);
    // Offsets 11 and 12 are the last two bytes, so this patch just fits. It leaves 0x01 at 12, and
    // the final check finds it there, so the refused patch at 12 wrote nothing.
    EXPECT_TRUE(w.PatchU16(11, 0x0102));
    EXPECT_FALSE(w.PatchU16(12, 0xFFFF));         // would run past the end
    EXPECT_FALSE(w.PatchU32(UINT64_MAX - 1, 1));  // offset + size wraps
    EXPECT_EQ(w.Bytes().size(), 13u);
    EXPECT_EQ(w.Bytes()[12], 0x01);
}

TEST(ByteWriter, AClearedWriterStartsTheNextRecordFromNothing)
{
    plat::ByteWriter w;
    w.WriteU32(0xFFFFFFFF);
    w.Clear();
    EXPECT_FALSE(w.PatchU16(0, 0));  // what was written before no longer counts
    w.WriteU16(0x0102);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{0x02, 0x01}));
}

}  // namespace
