/*
 * Lays out page blocks in memory and joins them into a page file. A block opens with a 92-byte
 * header whose counts and offsets are zeros at first; as each list is reached, its count and start
 * are patched in and its records follow. Image rows go either into the block or into a separate
 * dyna-load buffer. The file builder makes the blocks before the table, because the table holds
 * their sizes and positions.
 */
#include "tools/pubwriter/page_writer.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "platform/base/reader.h"
#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

namespace {

constexpr uint32_t kNameSize = 12;
constexpr uint32_t kTableEntrySize = 28;
constexpr uint32_t kPopupFlag = 0x02;
constexpr uint32_t kInline = 0xFFFFFFFF;
constexpr size_t kMaxFadeFrames = 8;

// Header word positions of the counts and offsets.
constexpr uint64_t kCountsAt = 12;   // ornament, file-name, hotspot, timed, image, text, fade
constexpr uint64_t kOffsetsAt = 44;  // the same order

void WriteAction(plat::ByteWriter& w, const PageAction& a)
{
    w.WriteU32(a.verb);
    for (uint32_t p : a.p) w.WriteU32(p);
}

uint32_t RowLength(uint32_t width)
{
    // Rounds up to a multiple of 4: width 5 gives 8 & ~3 = 8, and width 8 gives 11 & ~3 = 8.
    return (width + 3) & ~3u;
}

// The image's rows padded to whole row lengths: top-down for zlib, bottom-up for raw. A
// compressed image is compressed row by row as its rows are laid out, so that a large picture
// is never held whole a second time.
std::vector<uint8_t> StoredRows(const PageImage& image)
{
    const uint32_t rowLength = RowLength(image.width);
    // Pixels missing from a short picture are 0.
    const auto layRow = [&image](uint32_t y, uint8_t* row) {
        const size_t from = size_t(y) * image.width;
        const size_t have = from < image.pixels.size() ? image.pixels.size() - from : 0;
        const size_t n = std::min<size_t>(image.width, have);
        // A row wholly past the end of the pixels has n = 0 and skips the copy, as the source
        // pointer could lie outside the vector.
        if (n) std::memcpy(row, image.pixels.data() + from, n);
        std::fill(row + n, row + image.width, uint8_t{0});
    };
    if (!image.compressed) {
        std::vector<uint8_t> rows(size_t(rowLength) * image.height, 0);
        for (uint32_t y = 0; y < image.height; ++y)
            layRow(y, &rows[size_t(image.height - 1 - y) * rowLength]);
        return rows;
    }
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return {};
    std::vector<uint8_t> row(rowLength, 0);
    std::vector<uint8_t> out;
    uint8_t buffer[16384];
    // One pass more than there are rows: the last gives no input and only finishes the stream, so
    // an image of height 0 still yields a complete stream.
    for (uint32_t y = 0; y <= image.height; ++y) {
        const bool last = y == image.height;
        if (!last) layRow(y, row.data());
        z.next_in = last ? nullptr : row.data();
        z.avail_in = last ? 0 : rowLength;
        // A full output buffer may mean that more is waiting, so deflate runs again until it
        // leaves room. A repeat call with nothing left to do returns Z_BUF_ERROR, which does no
        // harm; hence only Z_STREAM_ERROR counts as failure.
        do {
            z.next_out = buffer;
            z.avail_out = sizeof buffer;
            if (deflate(&z, last ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
                deflateEnd(&z);
                return {};
            }
            out.insert(out.end(), buffer, buffer + (sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

// Records the list's count and offset in the header; offset 0 for an empty list.
void MarkList(plat::ByteWriter& w, int list, size_t count)
{
    // Takes the current position as the list's start, so it has to be called right before the
    // list's first record is written.
    w.PatchU32(kCountsAt + 4 * list, static_cast<uint32_t>(count));
    w.PatchU32(kOffsetsAt + 4 * list, count == 0 ? 0 : static_cast<uint32_t>(w.Position()));
}

}  // namespace

std::vector<uint8_t> CompressBytes(const std::vector<uint8_t>& bytes)
{
    uLongf size = compressBound(bytes.size());
    std::vector<uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

// The header's offsets count from the start of the block. With a null dynaLoad the bytes of
// dyna-load images are dropped though their records still refer to them, so pass it whenever a
// page has such images.
std::vector<uint8_t> BuildPageBlock(const Page& page, std::vector<uint8_t>* dynaLoad,
                                    PageBlockLayout* layout)
{
    plat::ByteWriter w;
    w.WriteU32(page.flags);
    w.WriteU32(page.width);
    w.WriteU32(page.height);
    w.WriteZeros(7 * 4);  // counts, patched below
    w.WriteU32(page.compassOrigin);
    w.WriteZeros(8 * 4);  // offsets, patched below
    w.WriteU32(page.backgroundNumber);
    w.WriteFixedString(page.name, kNameSize);

    MarkList(w, 0, page.ornaments.size());
    for (const Ornament& o : page.ornaments) {
        w.WriteFixedString(o.name, kNameSize);
        w.WriteU32(o.type);
        w.WriteU32(o.flags);
        w.WriteI32(o.x);
        w.WriteI32(o.y);
        w.WriteU32(o.image);
        w.WriteU32(o.transparentColour);
    }

    MarkList(w, 1, page.fileNames.size());
    for (const std::string& name : page.fileNames) {
        w.WriteBytes(name.data(), name.size());
        w.WriteU8(0);
    }

    MarkList(w, 2, page.hotspots.size());
    for (const Hotspot& h : page.hotspots) {
        w.WriteI32(h.left);
        w.WriteI32(h.top);
        w.WriteI32(h.right);
        w.WriteI32(h.bottom);
        w.WriteU32(h.flags);
        w.WriteU32(h.button);
        WriteAction(w, h.action);
        w.WriteFixedString(h.name, kNameSize);
    }

    MarkList(w, 3, page.timedActions.size());
    for (const TimedAction& t : page.timedActions) {
        w.WriteU32(t.flags);
        w.WriteU32(t.delay);
        w.WriteU32(t.repeatCount);
        w.WriteU32(t.period);
        WriteAction(w, t.action);
        w.WriteFixedString(t.name, kNameSize);
    }

    std::vector<uint8_t> dyna;
    // File names win: if there are any, images is ignored and the list holds 260-byte name fields
    // in place of image records.
    if (!page.imageFiles.empty()) {
        MarkList(w, 4, page.imageFiles.size());
        for (const std::string& file : page.imageFiles) w.WriteFixedString(file, 260);
    } else {
        MarkList(w, 4, page.images.size());
        for (const PageImage& image : page.images) {
            std::vector<uint8_t> data = StoredRows(image);
            w.WriteU32(image.compressed ? 1 : 0);
            w.WriteU32(image.width);
            w.WriteU32(image.height);
            w.WriteU32(RowLength(image.width));
            w.WriteU32(0);
            w.WriteU32(image.compressed ? static_cast<uint32_t>(data.size()) : 0);
            if (image.dynaLoad) {
                // Offset within this page's dyna-load area, taken before the append: images of 100
                // and 60 stored bytes get 0 and 100.
                w.WriteU32(static_cast<uint32_t>(dyna.size()));
                dyna.insert(dyna.end(), data.begin(), data.end());
            } else {
                w.WriteU32(kInline);
                w.WriteBytes(data.data(), data.size());
            }
        }
    }

    MarkList(w, 5, page.textItems.size());
    uint32_t textAt = 0;
    for (const TextItem& t : page.textItems) {
        w.WriteU32(t.style);
        // Counted from the first text character, not from the block: "abc" and "de" get 0 and 3.
        // The texts are stored without terminators, so the length word is what ends them.
        w.WriteU32(textAt);
        w.WriteU32(static_cast<uint32_t>(t.text.size()));
        w.WriteI32(t.x);
        w.WriteI32(t.y);
        textAt += static_cast<uint32_t>(t.text.size());
    }
    // The text characters: their offset word sits between the text-item and cross-fade ones.
    w.PatchU32(kOffsetsAt + 4 * 6,
               page.textItems.empty() ? 0 : static_cast<uint32_t>(w.Position()));
    for (const TextItem& t : page.textItems) w.WriteBytes(t.text.data(), t.text.size());

    // MarkList cannot serve here: the text characters have an offset but no count, so the fades
    // are count 6 but offset 7.
    w.PatchU32(kCountsAt + 4 * 6, static_cast<uint32_t>(page.crossFades.size()));
    w.PatchU32(kOffsetsAt + 4 * 7,
               page.crossFades.empty() ? 0 : static_cast<uint32_t>(w.Position()));
    for (const CrossFade& f : page.crossFades) {
        w.WriteU32(static_cast<uint32_t>(f.frames.size()));
        // Nine step slots, as n frames go with n + 1 steps. The slots are fixed so that a record
        // has 88 bytes whatever it holds; entries beyond them are not written.
        for (size_t i = 0; i <= kMaxFadeFrames; ++i)
            w.WriteU32(i < f.steps.size() ? f.steps[i] : 0);
        w.WriteU32(f.fileNameIndex);
        for (size_t i = 0; i < kMaxFadeFrames; ++i)
            w.WriteU32(i < f.frames.size() ? f.frames[i] : 0);
        w.WriteFixedString(f.name, kNameSize);
    }

    std::vector<uint8_t> block = w.Take();
    if (layout != nullptr) {
        plat::ByteReader r(block.data(), block.size());
        // Reads back the patched words, starting at offset word 4; the one skipped is the text
        // items' offset. An empty list reads as 0.
        r.Seek(kOffsetsAt + 4 * 4);
        r.ReadU32(layout->imageOffset);
        r.Skip(4);
        r.ReadU32(layout->textOffset);
        r.ReadU32(layout->crossFadeOffset);
    }
    if (dynaLoad != nullptr) *dynaLoad = std::move(dyna);
    return block;
}

std::vector<uint8_t> BuildPageFile(const std::vector<Page>& pages)
{
    std::vector<std::vector<uint8_t>> blocks(pages.size()), dynas(pages.size());
    for (size_t i = 0; i < pages.size(); ++i) blocks[i] = BuildPageBlock(pages[i], &dynas[i]);

    plat::ByteWriter w;
    w.WriteU32(static_cast<uint32_t>(pages.size()));
    // Blocks start behind the count and the table: two pages put the first at 4 + 2 * 28 = 60.
    uint64_t at = 4 + uint64_t(kTableEntrySize) * pages.size();
    for (size_t i = 0; i < pages.size(); ++i) {
        w.WriteU32(static_cast<uint32_t>(at));
        // The size leaves out the dyna-load bytes, yet the position below moves past both, so the
        // next entry points behind them.
        w.WriteU32(static_cast<uint32_t>(blocks[i].size()));
        w.WriteU32(0);
        w.WriteU32(pages[i].flags & kPopupFlag);
        w.WriteFixedString(pages[i].name, kNameSize);
        at += blocks[i].size() + dynas[i].size();
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        w.WriteBytes(blocks[i].data(), blocks[i].size());
        w.WriteBytes(dynas[i].data(), dynas[i].size());
    }
    return w.Take();
}

bool WritePageFile(const std::string& hostPath, const std::vector<Page>& pages, std::string* error)
{
    std::vector<uint8_t> bytes = BuildPageFile(pages);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
