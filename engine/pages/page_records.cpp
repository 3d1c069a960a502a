/*
 * Turns the fixed-size records of a page file into structs by reading field after field from one
 * shared plat::ByteReader. The order of the reads is the layout of the record, so a swapped or
 * dropped read shifts whatever follows it. The results of the single reads are not looked at: the
 * reader remembers a failure, and its Ok() at the end answers for the whole record. Records with
 * an action pass the same reader to ReadPageAction, which goes on where the outer record stopped.
 */
#include "engine/pages/page_records.h"

#include <cstring>

// Raw pixels take height x row length, so 480 rows of 640 bytes give 307200, and compressedSize
// plays no part.
uint64_t ImageRecord::StoredSize() const
{
    return compression == 0 ? PixelSize() : uint64_t(compressedSize);
}

namespace {

bool ReadName(plat::ByteReader& r, char (&out)[kPageNameSize])
{
    return r.ReadFixedString(kPageNameSize, out, kPageNameSize);
}

}  // namespace

bool ReadPageTableEntry(plat::ByteReader& r, PageTableEntry& out)
{
    r.ReadU32(out.offset);
    r.ReadU32(out.length);
    r.ReadU32(out.reserved);
    r.ReadU32(out.flags);
    ReadName(r, out.szName);
    return r.Ok();
}

bool ReadPageHeader(plat::ByteReader& r, PageHeader& out)
{
    // Twenty words of 4 bytes and the 12-byte name make up the 92 bytes of kPageHeaderSize. The
    // list must follow the file's order, whatever order the struct has.
    uint32_t* words[] = {&out.flags,
                         &out.width,
                         &out.height,
                         &out.ornamentCount,
                         &out.fileNameCount,
                         &out.hotspotCount,
                         &out.timedActionCount,
                         &out.imageCount,
                         &out.textItemCount,
                         &out.crossFadeCount,
                         &out.compassOrigin,
                         &out.ornamentOffset,
                         &out.fileNameOffset,
                         &out.hotspotOffset,
                         &out.timedActionOffset,
                         &out.imageOffset,
                         &out.textItemOffset,
                         &out.textOffset,
                         &out.crossFadeOffset,
                         &out.backgroundNumber};
    for (uint32_t* word : words) r.ReadU32(*word);
    ReadName(r, out.szName);
    return r.Ok();
}

bool ReadPageAction(plat::ByteReader& r, PageAction& out)
{
    r.ReadU32(out.verb);
    for (uint32_t& p : out.p) r.ReadU32(p);
    return r.Ok();
}

bool ReadOrnamentRecord(plat::ByteReader& r, OrnamentRecord& out)
{
    ReadName(r, out.szName);
    r.ReadU32(out.type);
    r.ReadU32(out.flags);
    r.ReadI32(out.x);
    r.ReadI32(out.y);
    r.ReadU32(out.imageNumber);
    r.ReadU32(out.transparentColour);
    return r.Ok();
}

bool ReadHotspotRecord(plat::ByteReader& r, HotspotRecord& out)
{
    r.ReadI32(out.left);
    r.ReadI32(out.top);
    r.ReadI32(out.right);
    r.ReadI32(out.bottom);
    r.ReadU32(out.flags);
    r.ReadU32(out.button);
    ReadPageAction(r, out.action);
    ReadName(r, out.szName);
    return r.Ok();
}

bool ReadTimedActionRecord(plat::ByteReader& r, TimedActionRecord& out)
{
    r.ReadU32(out.flags);
    r.ReadU32(out.delay);
    r.ReadU32(out.repeatCount);
    r.ReadU32(out.period);
    ReadPageAction(r, out.action);
    ReadName(r, out.szName);
    return r.Ok();
}

bool ReadImageRecord(plat::ByteReader& r, ImageRecord& out)
{
    r.ReadU32(out.compression);
    r.ReadU32(out.width);
    r.ReadU32(out.height);
    r.ReadU32(out.rowLength);
    r.ReadU32(out.reserved);
    r.ReadU32(out.compressedSize);
    r.ReadU32(out.dynaLoadOffset);
    return r.Ok();
}

bool ReadTextItemRecord(plat::ByteReader& r, TextItemRecord& out)
{
    r.ReadU32(out.style);
    r.ReadU32(out.textOffset);
    r.ReadU32(out.length);
    r.ReadI32(out.x);
    r.ReadI32(out.y);
    return r.Ok();
}

bool ReadCrossFadeDefinition(plat::ByteReader& r, CrossFadeDefinition& out)
{
    r.ReadU32(out.frameCount);
    // Both arrays are read at full length whatever frameCount says: 19 words and the name give the
    // fixed 88 bytes.
    for (uint32_t& s : out.steps) r.ReadU32(s);
    r.ReadU32(out.fileNameIndex);
    for (uint32_t& f : out.frames) r.ReadU32(f);
    ReadName(r, out.szName);
    return r.Ok();
}

// Needs the raw field from the file, because a name that went through ReadName is terminated in
// any case.
bool IsNameTerminated(const uint8_t* field, uint32_t size)
{
    return std::memchr(field, 0, size) != nullptr;
}

// The casts to int16_t bring back the sign: p[2] = 0x000AFFFB gives left = -5 (0xFFFB) and top =
// 10 (0x000A).
void GetDropZoneRect(const PageAction& action, int32_t* left, int32_t* top, int32_t* right,
                     int32_t* bottom)
{
    // p3 and p4 each carry two signed 16-bit values, low half first.
    *left = static_cast<int16_t>(action.p[2] & 0xFFFF);
    *top = static_cast<int16_t>(action.p[2] >> 16);
    *right = static_cast<int16_t>(action.p[3] & 0xFFFF);
    *bottom = static_cast<int16_t>(action.p[3] >> 16);
}
