/*
 * Builds Pages files in memory with the publication writer, stores them on the fixture's D drive
 * and reads them back through the global page table and a page block. The first tests compare
 * records, image rows, look-ups and the empty page with what went into the writer. The later ones
 * overwrite chosen bytes or cut the file, then expect a refusal and the exact text of the log. A
 * page is reached in a fixed order: the table is opened, it gives the block's offset and length,
 * and the block loads from the table's file. Table and log outlive a single pass, so the loops
 * over damaged files clear them between cases.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/engine_log.h"
#include "engine/pages/page_file.h"
#include "engine/pages/page_table.h"
#include "tests/support/engine_fixture.h"
#include "tools/pubwriter/page_writer.h"

namespace {

using pubwriter::Page;

// Writes little-endian, the byte order GetU32 reads: 0x12345678 becomes 78 56 34 12. The four
// bytes must already exist in the vector, as nothing here checks or grows it.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const std::vector<uint8_t>& bytes, size_t at)
{
    // Each byte is widened to unsigned before its shift. Left as a byte it would be promoted to
    // int, and a top byte of 0x80 or more would not fit once shifted by 24.
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Makes a picture whose rows can be told apart, so a swapped or flipped row shows up in the
// comparison.
std::vector<uint8_t> Pixels(uint32_t width, uint32_t height, uint8_t seed)
{
    std::vector<uint8_t> p(size_t(width) * height);
    // The row number is added for widths such as 64: there i * 7 alone repeats every four rows,
    // since 4 x 64 x 7 = 1792 = 7 x 256. With it, the rows of the 64 x 32 image all start with
    // different values.
    for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<uint8_t>(seed + i * 7 + i / width);
    return p;
}

// The pixels go in unpadded, width bytes to a row; any padding in the file is the writer's work.
pubwriter::PageImage Image(uint32_t w, uint32_t h, bool compressed, bool dynaLoad, uint8_t seed)
{
    return {w, h, Pixels(w, h, seed), compressed, dynaLoad};
}

// Gives the eight parameters consecutive values, so that one read from the wrong slot is noticed:
// first = 200 puts 207 into p[7].
pubwriter::PageAction Action(uint32_t verb, uint32_t first)
{
    pubwriter::PageAction a;
    a.verb = verb;
    for (uint32_t i = 0; i < 8; ++i) a.p[i] = first + i;
    return a;
}

// A primary page holding every record kind, and a bare popup page with an 11-character name.
Page FullPage()
{
    Page p;
    p.name = "Garden";
    p.flags = 0x01 | 0x40;
    p.width = 1280;
    p.height = 480;
    p.compassOrigin = 320;
    p.backgroundNumber = 2;
    // The entry with an empty name and zeros throughout checks that a blank record still counts
    // and keeps its place: "Bush" after it must be found at index 3.
    p.ornaments = {{"sky", 1, 0x10, -5, 7, 0, 0x00FF00FF},
                   {"shadow", 2, 0, 1, 2, 1, 0},
                   {"", 0, 0, 0, 0, 0, 0},
                   {"Bush", 1, 0x05, 100, 200, 3, 0x123456}};
    // The empty middle name must read back as an empty string, unlike an index past the end, which
    // gives a null pointer.
    p.fileNames = {"sounds\\bird.wav", "", "anim\\fade.tan"};
    pubwriter::PageAction drop = Action(13, 0);
    // Two signed 16-bit coordinates share one parameter, x in the low half and y in the high half.
    // -20 is 0xFFEC in 16 bits, so the value is 0xFFEC000A.
    drop.p[2] = (uint32_t(uint16_t(-20)) << 16) | 10;  // left 10, top -20
    drop.p[3] = (uint32_t(60) << 16) | 300;            // right 300, bottom 60
    p.hotspots = {{0, 0, 99, 49, 0, 0xFFFFFFFE, Action(1, 100), "door1"},
                  {5, 6, 7, 8, 1, 3, drop, "DropZone"}};
    p.timedActions = {{0x02, 8, 2, 4, Action(7, 200), "Tick"}};
    // The four images cover raw and zlib data, each stored inline and in the dyna-load area. Their
    // widths 101, 64, 13 and 17 need 3, 0, 3 and 3 bytes of row padding. The damage cases below
    // rely on image 0 being raw, inline and 101 x 10.
    p.images = {Image(101, 10, false, false, 1), Image(64, 32, true, false, 2),
                Image(13, 3, false, true, 3), Image(17, 5, true, true, 4)};
    p.textItems = {{0, "Hello", 10, 20}, {3, "world!", -4, 300}};
    // The second fade has no intermediate frames, the lower end of the range; the upper end is 8,
    // which the damage test oversteps with 9.
    p.crossFades = {{{2, 3, 4}, 2, {5, 6}, "FadeOut"}, {{9}, 0, {}, "plain"}};
    return p;
}

Page PopupPage()
{
    Page p;
    p.name = "POPUPNAME11";
    p.flags = 0x02 | 0x08;
    p.width = 200;
    p.height = 100;
    return p;
}

// Holds the page block under test and the steps that lead to it. The page table is a global, so
// whatever a test leaves open there has to be released here, or the next test would start with it.
class PageFileTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        UseLog("C:\\ENGINE.LOG");
    }
    void TearDown() override
    {
        // The block goes before the table, because it was loaded from the file that the table
        // holds.
        block.Free();
        g_PageTable.Free();
        EngineFixture::TearDown();
    }
    void WritePages(const std::vector<uint8_t>& bytes)
    {
        // The string is built from a pair of iterators, so zero bytes in the binary data do not
        // end it. The log names this file as D:\VIVDATA\PAGES.DAT.
        WriteHostFile("D", "VIVDATA/PAGES.DAT", std::string(bytes.begin(), bytes.end()));
    }
    // Page numbers start at 1. A false result does not tell whether the table, the look-up or the
    // block refused, so the tests compare the log to find out. Build mode 1 expects image data in
    // the page, mode 0 bitmap file names.
    bool OpenAndLoad(uint32_t page, uint32_t buildMode = 1)
    {
        if (!g_PageTable.Open(kPagesFileName)) return false;
        uint32_t offset = 0, length = 0;
        if (!GetPageLocation(page, &offset, &length)) return false;
        return block.Load(g_PageTable.File(), offset, length, page, buildMode);
    }
    TCPageBlock block;
};

TEST_F(PageFileTest, WrittenPagesReadBackRecordForRecord)
{
    const Page page = FullPage();
    WritePages(pubwriter::BuildPageFile({page, PopupPage()}));
    ASSERT_TRUE(OpenAndLoad(1));
    const PageHeader& h = block.Header();

    // Each check is a lambda of its own: a failing ASSERT returns from that lambda alone, and the
    // remaining kinds still run.
    struct Kind {
        const char* name;
        std::function<void()> check;
    };
    const Kind kinds[] = {
        {"header",
         [&] {
             EXPECT_EQ(h.flags, 0x41u);
             EXPECT_EQ(h.width, 1280u);
             EXPECT_EQ(h.height, 480u);
             EXPECT_EQ(h.compassOrigin, 320u);
             EXPECT_EQ(h.backgroundNumber, 2u);
             EXPECT_STREQ(h.szName, "Garden");
         }},
        {"ornaments",
         [&] {
             ASSERT_EQ(h.ornamentCount, page.ornaments.size());
             for (uint32_t i = 0; i < h.ornamentCount; ++i) {
                 OrnamentRecord o;
                 ASSERT_TRUE(block.GetOrnament(i, o));
                 const pubwriter::Ornament& w = page.ornaments[i];
                 EXPECT_STREQ(o.szName, w.name.c_str());
                 EXPECT_EQ(o.type, w.type);
                 EXPECT_EQ(o.flags, w.flags);
                 EXPECT_EQ(o.x, w.x);
                 EXPECT_EQ(o.y, w.y);
                 EXPECT_EQ(o.imageNumber, w.image);
                 EXPECT_EQ(o.transparentColour, w.transparentColour);
             }
             OrnamentRecord o;
             // The index equal to the count is the first invalid one and must be refused.
             EXPECT_FALSE(block.GetOrnament(h.ornamentCount, o));
         }},
        {"hotspots",
         [&] {
             ASSERT_EQ(h.hotspotCount, 2u);
             for (uint32_t i = 0; i < 2; ++i) {
                 HotspotRecord r;
                 ASSERT_TRUE(block.GetHotspot(i, r));
                 const pubwriter::Hotspot& w = page.hotspots[i];
                 EXPECT_EQ(r.left, w.left);
                 EXPECT_EQ(r.top, w.top);
                 EXPECT_EQ(r.right, w.right);
                 EXPECT_EQ(r.bottom, w.bottom);
                 EXPECT_EQ(r.flags, w.flags);
                 EXPECT_EQ(r.button, w.button);
                 EXPECT_EQ(r.action.verb, w.action.verb);
                 for (int k = 0; k < 8; ++k) EXPECT_EQ(r.action.p[k], w.action.p[k]);
                 EXPECT_STREQ(r.szName, w.name.c_str());
             }
         }},
        {"drop-zone rectangle",
         [&] {
             HotspotRecord r;
             ASSERT_TRUE(block.GetHotspot(1, r));
             int32_t l, t, rt, b;
             // Undoes the packing in FullPage: 0xFFEC000A has to give left 10 and top -20, so the
             // high half must be sign-extended and not read as 65516.
             GetDropZoneRect(r.action, &l, &t, &rt, &b);
             EXPECT_EQ(l, 10);
             EXPECT_EQ(t, -20);
             EXPECT_EQ(rt, 300);
             EXPECT_EQ(b, 60);
         }},
        {"timed actions",
         [&] {
             ASSERT_EQ(h.timedActionCount, 1u);
             TimedActionRecord t;
             ASSERT_TRUE(block.GetTimedAction(0, t));
             EXPECT_EQ(t.flags, 0x02u);
             EXPECT_EQ(t.delay, 8u);
             EXPECT_EQ(t.repeatCount, 2u);
             EXPECT_EQ(t.period, 4u);
             EXPECT_EQ(t.action.verb, 7u);
             EXPECT_EQ(t.action.p[7], 207u);
             EXPECT_STREQ(t.szName, "Tick");
         }},
        {"text items",
         [&] {
             ASSERT_EQ(h.textItemCount, 2u);
             for (uint32_t i = 0; i < 2; ++i) {
                 TextItemRecord t;
                 ASSERT_TRUE(block.GetTextItem(i, t));
                 EXPECT_EQ(t.style, page.textItems[i].style);
                 EXPECT_EQ(t.x, page.textItems[i].x);
                 EXPECT_EQ(t.y, page.textItems[i].y);
                 EXPECT_EQ(block.GetText(i), page.textItems[i].text);
             }
         }},
        {"file names",
         [&] {
             ASSERT_EQ(h.fileNameCount, 3u);
             for (uint32_t i = 0; i < 3; ++i)
                 EXPECT_STREQ(block.GetFileName(i), page.fileNames[i].c_str());
             EXPECT_EQ(block.GetFileName(3), nullptr);
         }},
        {"cross-fades",
         [&] {
             ASSERT_EQ(h.crossFadeCount, 2u);
             CrossFadeDefinition f;
             ASSERT_TRUE(block.GetCrossFade(0, f));
             EXPECT_EQ(f.frameCount, 2u);
             EXPECT_EQ(f.steps[0], 2u);
             EXPECT_EQ(f.steps[2], 4u);
             // Three steps were written, so the fourth slot must read as zero.
             EXPECT_EQ(f.steps[3], 0u);
             EXPECT_EQ(f.fileNameIndex, 2u);
             EXPECT_EQ(f.frames[0], 5u);
             EXPECT_EQ(f.frames[1], 6u);
             EXPECT_STREQ(f.szName, "FadeOut");
             // The record of the first fade is reused on purpose of the check: a frame count that
             // was not overwritten would still be 2.
             ASSERT_TRUE(block.GetCrossFade(1, f));
             EXPECT_EQ(f.frameCount, 0u);
             EXPECT_STREQ(f.szName, "plain");
         }},
        {"look-ups by name",
         [&] {
             EXPECT_EQ(block.FindOrnament("BUSH"), 3);
             EXPECT_EQ(block.FindOrnament("shadow"), -1);  // type 2 is not found by name
             EXPECT_EQ(block.FindHotspot("dropzone"), 1);
             // "door1" exists, but a name matches only in full, so its beginning finds nothing.
             EXPECT_EQ(block.FindHotspot("door"), -1);
             EXPECT_EQ(block.FindTimedAction("TICK"), 0);
             EXPECT_EQ(block.FindCrossFade("PLAIN"), 1);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        kind.check();
    }
    // Reading an intact page, including the failed look-ups and the indexes past the end, must not
    // log anything.
    EXPECT_EQ(ReadLog(), "");
}

TEST_F(PageFileTest, ImagesReadBackRawAndCompressedInlineAndFromTheDynaLoadArea)
{
    const Page page = FullPage();
    WritePages(pubwriter::BuildPageFile({page}));
    ASSERT_TRUE(OpenAndLoad(1));
    for (uint32_t n = 0; n < page.images.size(); ++n) {
        SCOPED_TRACE(n);
        const pubwriter::PageImage& want = page.images[n];
        ImageRecord r;
        ASSERT_TRUE(block.GetImage(n, r));
        EXPECT_EQ(r.width, want.width);
        EXPECT_EQ(r.height, want.height);
        // Rows are padded to a multiple of four bytes: 101 becomes 104, 13 becomes 16 and 17
        // becomes 20.
        EXPECT_EQ(r.rowLength, (want.width + 3) & ~3u);
        EXPECT_EQ(r.dynaLoadOffset == kImageInline, !want.dynaLoad);
        // A span owns no bytes, so the storage handed to the same call is kept alive for as long
        // as the data is read.
        std::vector<uint8_t> storage;
        std::span<const uint8_t> data;
        ASSERT_TRUE(block.GetImageData(n, storage, data));
        std::vector<uint8_t> rows(r.PixelSize());
        if (want.compressed) {
            // On entry this is the room in the buffer, on return the number of bytes unpacked. Too
            // much data makes uncompress fail, and the size check after it catches too little.
            uLongf size = rows.size();
            ASSERT_EQ(uncompress(rows.data(), &size, data.data(), data.size()), Z_OK);
            ASSERT_EQ(size, rows.size());
        } else {
            ASSERT_EQ(data.size(), rows.size());
            std::memcpy(rows.data(), data.data(), rows.size());
        }
        // Compares width bytes of each row and leaves the padding out. The two sides step
        // differently: by rowLength in the stored data, by width in the source pixels. In the raw
        // 10-row image, picture row 0 is stored row 9.
        for (uint32_t y = 0; y < r.height; ++y) {
            // Raw rows are stored bottom-up, zlib rows top-down.
            uint32_t stored = want.compressed ? y : r.height - 1 - y;
            ASSERT_EQ(0, std::memcmp(rows.data() + size_t(stored) * r.rowLength,
                                     want.pixels.data() + size_t(y) * r.width, r.width));
        }
    }
    // The chain: an inline raw 101 x 10 image takes 28 + 104 x 10 bytes, a dyna-load one 28.
    EXPECT_EQ(block.FindImageData(1) - block.FindImageData(0), 28u + 104u * 10u);
    // Image 2 keeps its pixels in the dyna-load area, so the next record follows straight after
    // its 28-byte header.
    EXPECT_EQ(block.FindImageData(3) - block.FindImageData(2), 28u);
    EXPECT_EQ(block.FindImageData(4), 0xFFFFFFFFu);
    EXPECT_EQ(block.GetImageFileName(0), nullptr);
}

TEST_F(PageFileTest, EditBuildModeImagesAreBitmapFileNames)
{
    Page page = FullPage();
    // In build mode 0 the page carries bitmap names in place of pixels, so the pictures are taken
    // out before the names are set.
    page.images.clear();
    page.imageFiles = {"PICS\\SKY.BMP", "pics\\bush.bmp"};
    WritePages(pubwriter::BuildPageFile({page}));
    ASSERT_TRUE(OpenAndLoad(1, 0));
    EXPECT_STREQ(block.GetImageFileName(1), "pics\\bush.bmp");
    EXPECT_EQ(block.GetImageFileName(2), nullptr);
    // No image data can be located in this mode; the answer is the same value as for an image
    // number past the end.
    EXPECT_EQ(block.FindImageData(0), 0xFFFFFFFFu);
}

TEST_F(PageFileTest, PageTableLooksUpByNumberAndByNameWithoutRegardToCase)
{
    Page menu;
    menu.name = "menutop";
    WritePages(pubwriter::BuildPageFile({FullPage(), PopupPage(), menu}));
    ASSERT_TRUE(g_PageTable.Open(kPagesFileName));
    EXPECT_EQ(g_PageTable.Count(), 3u);
    EXPECT_EQ(FindPageByName("MENUTOP"), 3u);
    EXPECT_EQ(FindPageByName("popupname11"), 2u);
    // One character short of the stored name is no match. Since pages count from 1, 0 is free to
    // mean that nothing was found.
    EXPECT_EQ(FindPageByName("popupname1"), 0u);
    EXPECT_EQ(FindPageByName("nowhere"), 0u);
    EXPECT_STREQ(GetPageTableName(2), "POPUPNAME11");
    EXPECT_EQ(GetPageTableName(0), nullptr);
    EXPECT_EQ(GetPageTableName(4), nullptr);
    uint32_t offset = 0, length = 0;
    EXPECT_EQ(GetPageLocation(0, &offset, &length), 0u);
    EXPECT_EQ(GetPageLocation(4, &offset, &length), 0u);

    // The table and the header agree on the name and the popup flag.
    for (uint32_t n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_EQ(GetPageLocation(n, &offset, &length), 1u);
        // The same block is loaded three times with no Free between, so each load has to replace
        // the page before it.
        ASSERT_TRUE(block.Load(g_PageTable.File(), offset, length, n, 1));
        EXPECT_STREQ(block.Header().szName, GetPageTableName(n));
        EXPECT_EQ(block.Header().flags & kPagePopup, g_PageTable.Entry(n)->flags & kPagePopup);
        // The dyna-load area starts right behind the page's block. The sum is taken in 64 bits so
        // that it cannot wrap.
        EXPECT_EQ(block.DynaLoadBase(), uint64_t(offset) + length);
    }
    // The 11-character name fills its field with one NUL.
    std::vector<uint8_t> file = pubwriter::BuildPageFile({PopupPage()});
    // Skips the 4-byte page count and 16 bytes of the first table entry to reach its name field.
    EXPECT_EQ(0, std::memcmp(file.data() + 4 + 16, "POPUPNAME11\0", 12));
}

TEST_F(PageFileTest, BarePageLoads)
{
    WritePages(pubwriter::BuildPageFile({PopupPage()}));
    ASSERT_TRUE(OpenAndLoad(1));
    // With every list empty, the block is nothing but its header.
    EXPECT_EQ(block.Length(), kPageHeaderSize);
    OrnamentRecord o;
    EXPECT_FALSE(block.GetOrnament(0, o));
    EXPECT_EQ(block.FindHotspot(""), -1);
    EXPECT_EQ(block.GetText(0), "");
}

// Offsets inside the first page's block of a one-page file.
constexpr size_t kBlockAt = 4 + kPageTableEntrySize;
constexpr size_t kCountsAt = kBlockAt + 12;
// The offsets are counted from the start of the block, not of the file, which is why the cases
// below add kBlockAt to them.
constexpr size_t kOffsetsAt = kBlockAt + 44;
// The order of the list offsets in the header. The counts follow it up to kTextItems; the text
// characters have no slot among them, so the count of cross-fades stands at index 6 (byte 24)
// although kFades is 7.
enum List { kOrnaments, kFileNames, kHotspots, kTimed, kImages, kTextItems, kTextChars, kFades };

TEST_F(PageFileTest, DamagedPagesAreRefusedWithoutReadingOutsideTheBlock)
{
    pubwriter::PageBlockLayout layout;
    std::vector<uint8_t> dyna;
    // Built once to learn the block's length and where its lists begin. Each case damages a fresh
    // file made from the same page, so these positions hold there too.
    const std::vector<uint8_t> cleanBlock = pubwriter::BuildPageBlock(FullPage(), &dyna, &layout);
    const uint32_t length = static_cast<uint32_t>(cleanBlock.size());
    const std::string damaged = "Page 1's data is damaged: ";
    // The log is compared as a whole, so a case also fails when a second message follows the
    // expected one.
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string log;
    };
    const Case kCases[] = {
        {"block shorter than a header", [](auto& f) { PutU32(f, 8, 91); },
         damaged + "the block cannot hold a page header.\n"},
        {"block past the end of the file", [](auto& f) { PutU32(f, 8, uint32_t(f.size())); },
         "Page 1's data lies beyond the end of the Pages file D:\\VIVDATA\\PAGES.DAT.\n"},
        {"ornament count that wraps 32 bits",
         [](auto& f) { PutU32(f, kCountsAt + 0, 0x71C71C72u); },
         damaged + "the ornaments run past the end of the block.\n"},
        {"hotspots one byte past the block",
         [&](auto& f) {
             // Two hotspots starting here end at length + 1, one byte too far; this pins the exact
             // limit of the check.
             PutU32(f, kOffsetsAt + 4 * kHotspots, length - 2 * kHotspotRecordSize + 1);
         },
         damaged + "the hotspots run past the end of the block.\n"},
        {"timed-action offset far away",
         [](auto& f) { PutU32(f, kOffsetsAt + 4 * kTimed, 0xFFFFFFF0u); },
         damaged + "the timed actions run past the end of the block.\n"},
        {"text items past the block",
         [](auto& f) { PutU32(f, kCountsAt + 4 * kTextItems, 0x10000000u); },
         damaged + "the text items run past the end of the block.\n"},
        {"cross-fades past the block", [](auto& f) { PutU32(f, kCountsAt + 24, 3); },
         damaged + "the cross-fades run past the end of the block.\n"},
        {"text item outside the characters",
         [&](auto& f) { PutU32(f, kOffsetsAt + 4 * kTextChars, length - 10); },
         damaged + "a text item lies outside the text characters.\n"},
        {"cross-fade with 9 intermediate frames",
         [&](auto& f) { PutU32(f, kBlockAt + layout.crossFadeOffset, 9); },
         damaged + "a cross-fade has more than 8 intermediate frames.\n"},
        {"unterminated page name", [](auto& f) { std::memset(f.data() + kBlockAt + 80, 'x', 12); },
         damaged + "the page name is not terminated.\n"},
        {"unterminated hotspot name",
         [&](auto& f) {
             // The name follows 60 bytes of numbers: four edges, flags, button, verb and eight
             // parameters, 15 values of 4 bytes. Filling all 12 bytes of it leaves no room for a
             // NUL.
             std::memset(f.data() + kBlockAt + GetU32(f, kOffsetsAt + 4 * kHotspots) + 60, 'y', 12);
         },
         damaged + "a name among the hotspots is not terminated.\n"},
        {"more file names than strings",
         [](auto& f) { PutU32(f, kCountsAt + 4 * kFileNames, 1000); },
         damaged + "the file-name list runs past the end of the block.\n"},
        {"file names start past the block",
         [](auto& f) { PutU32(f, kOffsetsAt + 4 * kFileNames, 0xFFFFFFFFu); },
         damaged + "the file-name list runs past the end of the block.\n"},
        {"zlib data one byte past the block",
         [&](auto& f) {
             // Steps over image 0, a 28-byte header and 10 rows of 104 bytes, to the header of
             // image 1, the inline zlib one.
             const size_t second = kBlockAt + layout.imageOffset + 28 + 104 * 10;
             // Byte 20 of an image header holds the compressed size. The data starts 28 bytes
             // after the header's start, so this size makes it end at length + 1.
             PutU32(f, second + 20, length - (second - kBlockAt + 28) + 1);
         },
         damaged + "the image chain runs past the end of the block.\n"},
        {"inline image larger than the block",
         [&](auto& f) { PutU32(f, kBlockAt + layout.imageOffset + 8, 0x00FFFFFFu); },
         damaged + "the image chain runs past the end of the block.\n"},
        {"images offset within 28 bytes of the end",
         [&](auto& f) { PutU32(f, kOffsetsAt + 4 * kImages, length - 27); },
         damaged + "the image chain runs past the end of the block.\n"},
        {"row length shorter than the width",
         [&](auto& f) { PutU32(f, kBlockAt + layout.imageOffset + 12, 100); },
         damaged + "an image's row length does not fit its width.\n"},
        {"pixels beyond 32 bits",
         [&](auto& f) {
             // Height and row length of 0x10000 each multiply to 2^32, which is 0 in 32 bits and
             // would pass for an image without data.
             PutU32(f, kBlockAt + layout.imageOffset + 8, 0x10000);
             PutU32(f, kBlockAt + layout.imageOffset + 12, 0x10000);
         },
         damaged + "an image's row length does not fit its width.\n"},
        {"zlib image taller than any page",
         [&](auto& f) {
             const size_t second = kBlockAt + layout.imageOffset + 28 + 104 * 10;
             // A width and row length of 3000 agree with each other, and 3000 x 1431655 =
             // 4294965000 still fits in 32 bits. Neither the row-length check nor an overflow can
             // therefore account for the refusal, just the size limit.
             PutU32(f, second + 4, 3000);
             PutU32(f, second + 8, 1431655);
             PutU32(f, second + 12, 3000);
         },
         damaged + "an image is larger than any page.\n"},
        {"zlib image wider than any page",
         [&](auto& f) {
             const size_t second = kBlockAt + layout.imageOffset + 28 + 104 * 10;
             // One more than the 2560 that the next case gets through this check. The row length
             // moves to 2564, the padded width, so that the row-length check does not refuse the
             // image first.
             PutU32(f, second + 4, 2561);
             PutU32(f, second + 12, 2564);
         },
         damaged + "an image is larger than any page.\n"},
        {"zlib image with more pixels than its data can hold",
         [&](auto& f) {
             const size_t second = kBlockAt + layout.imageOffset + 28 + 104 * 10;
             PutU32(f, second + 4, 2560);
             PutU32(f, second + 8, 1024);
             PutU32(f, second + 12, 2560);
             // Deflate packs at most about 1032 bytes into one. 2540 x 1032 = 2621280 is 160 less
             // than the 2621440 pixels claimed, so with fewer than 2540 compressed bytes the image
             // cannot be real. The assertion guards that premise, should the test picture change.
             ASSERT_LT(GetU32(f, second + 20), 2540u);  // 2540 x 1032 < 2560 x 1024
         },
         damaged + "an image has more pixels than its compressed data can hold.\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        std::vector<uint8_t> file = pubwriter::BuildPageFile({FullPage()});
        c.damage(file);
        WritePages(file);
        // The block reaching past the end of the file is already refused when the table is opened;
        // the damage inside the block comes to light in Load.
        EXPECT_FALSE(OpenAndLoad(1));
        EXPECT_FALSE(block.IsLoaded());
        EXPECT_EQ(ReadLog(), c.log);
        // Closes the table so that the next case opens the file it has just written.
        g_PageTable.Free();
    }
}

TEST_F(PageFileTest, DynaLoadDataCutShortIsReportedWhenRead)
{
    std::vector<uint8_t> file = pubwriter::BuildPageFile({FullPage()});
    // The page's block is whole, so opening and loading succeed; the loss shows when the pixels of
    // image 3 are asked for, while image 2 before it still reads.
    file.resize(file.size() - 1);  // the last dyna-load image loses its last byte
    WritePages(file);
    ASSERT_TRUE(OpenAndLoad(1));
    std::vector<uint8_t> storage;
    std::span<const uint8_t> data;
    EXPECT_TRUE(block.GetImageData(2, storage, data));
    ImageRecord r;
    ASSERT_TRUE(block.GetImage(3, r));
    EXPECT_FALSE(block.GetImageData(3, storage, data));
    EXPECT_EQ(ReadLog(),
              "Failed to read in pixel data (size = " + std::to_string(r.compressedSize) +
                  " bytes) from dyna-load area of page 'Garden'.\n");
}

TEST_F(PageFileTest, DamagedPageTablesAreRefused)
{
    const std::string path = "D:\\VIVDATA\\PAGES.DAT";
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string log;
    };
    const Case kCases[] = {
        {"empty file", [](auto& f) { f.clear(); },
         "Failed to read from the Pages file " + path + ".\n"},
        {"count the file cannot hold", [](auto& f) { PutU32(f, 0, 0x80000000u); },
         "Failed to read in the page table from the Pages file " + path + ".\n"},
        {"table cut by one byte", [](auto& f) { f.resize(4 + 2 * kPageTableEntrySize - 1); },
         "Failed to read in the page table from the Pages file " + path + ".\n"},
        // The table whole, the file cut behind it: refused when it is opened, not when the
        // page is first shown.
        {"file cut inside the last page's data", [](auto& f) { f.resize(f.size() - 1); },
         "Page 2's data lies beyond the end of the Pages file " + path + ".\n"},
        {"file cut in half", [](auto& f) { f.resize(f.size() / 2); },
         "Page 1's data lies beyond the end of the Pages file " + path + ".\n"},
        {"block offset wrapping 32 bits",
         [](auto& f) { PutU32(f, 4 + kPageTableEntrySize, 0xFFFFFFF0u); },
         "Page 2's data lies beyond the end of the Pages file " + path + ".\n"},
        {"unterminated name",
         [](auto& f) { std::memset(f.data() + 4 + kPageTableEntrySize + 16, 'N', 12); },
         "Page table entry 2 of the Pages file " + path + " has no terminated name.\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        // Neither page has dyna-load images, so the file ends with page 2's block and cutting a
        // single byte already damages that page.
        std::vector<uint8_t> file = pubwriter::BuildPageFile({PopupPage(), PopupPage()});
        c.damage(file);
        WritePages(file);
        EXPECT_FALSE(g_PageTable.Open(kPagesFileName));
        EXPECT_FALSE(g_PageTable.IsOpen());
        // A refused table must not keep a count it has read, or page numbers would seem valid with
        // no table behind them.
        EXPECT_EQ(g_PageTable.Count(), 0u);
        EXPECT_EQ(ReadLog(), c.log);
    }
    ClearLog();
    EXPECT_FALSE(g_PageTable.Open("MISSING.DAT"));
    EXPECT_EQ(ReadLog(), "Failed to open the Pages file D:\\VIVDATA\\MISSING.DAT.\n");
}

}  // namespace
