/*
 * Turns the state needed to show a console again into a block of fixed length and back. Writer and
 * reader walk the same fields in the same order, with no tags between them, so a field changed in
 * one must change in the other and in the block size. The reader fills a copy of its own and hands
 * it over only when the whole block has passed, so a refused block leaves the caller's state as it
 * was.
 */
#include "engine/console/console_saved_state.h"

#include <cstring>

#include "platform/base/reader.h"

namespace {

// Field sizes of the names in the block.
constexpr size_t kPageField = 12;
constexpr size_t kUnitField = 11;
// The names (36), positions (16 + 8 + 16), unit name (11) and palette (1024) come to 1111 bytes;
// this one makes 1112, so the colours start on a multiple of four. Their 28 bytes and the last
// three words end the block at 1152.
constexpr size_t kReservedBytes = 1;

void WriteName(plat::ByteWriter& out, const char* name, size_t field)
{
    const size_t length = strnlen(name, field);
    out.WriteBytes(name, length);
    out.WriteZeros(field - length);
}

void WriteRect(plat::ByteWriter& out, const plat::Rect& r)
{
    out.WriteI32(r.left);
    out.WriteI32(r.top);
    out.WriteI32(r.right);
    out.WriteI32(r.bottom);
}

void ReadRect(plat::ByteReader& in, plat::Rect& r)
{
    in.ReadI32(r.left);
    in.ReadI32(r.top);
    in.ReadI32(r.right);
    in.ReadI32(r.bottom);
}

}  // namespace

void WriteConsoleSavedState(const ConsoleSavedState& s, plat::ByteWriter& out)
{
    WriteName(out, s.mainPage, kPageField);
    WriteName(out, s.embeddedPage, kPageField);
    WriteName(out, s.panelPage, kPageField);
    WriteRect(out, s.visible);
    out.WriteI32(s.scroll.x);
    out.WriteI32(s.scroll.y);
    WriteRect(out, s.panel);
    WriteName(out, s.panelUnit, kUnitField);
    for (const plat::PaletteEntry& e : s.palette) {
        out.WriteU8(e.r);
        out.WriteU8(e.g);
        out.WriteU8(e.b);
        out.WriteU8(e.flags);
    }
    out.WriteZeros(kReservedBytes);
    for (uint32_t colour : s.colours) out.WriteU32(colour);
    out.WriteU32(s.groupMask);
    out.WriteU32(s.probeRow);
    out.WriteU32(s.readoutRow);
}

bool ReadConsoleSavedState(const uint8_t* data, uint32_t size, ConsoleSavedState& s)
{
    if (data == nullptr || size != kConsoleSavedBlockSize) return false;
    plat::ByteReader in(data, size);
    ConsoleSavedState read;
    in.ReadFixedString(kPageField, read.mainPage, sizeof read.mainPage);
    in.ReadFixedString(kPageField, read.embeddedPage, sizeof read.embeddedPage);
    in.ReadFixedString(kPageField, read.panelPage, sizeof read.panelPage);
    ReadRect(in, read.visible);
    in.ReadI32(read.scroll.x);
    in.ReadI32(read.scroll.y);
    ReadRect(in, read.panel);
    in.ReadFixedString(kUnitField, read.panelUnit, sizeof read.panelUnit);
    for (plat::PaletteEntry& e : read.palette) {
        in.ReadU8(e.r);
        in.ReadU8(e.g);
        in.ReadU8(e.b);
        in.ReadU8(e.flags);
    }
    in.Skip(kReservedBytes);
    for (uint32_t& colour : read.colours) in.ReadU32(colour);
    in.ReadU32(read.groupMask);
    in.ReadU32(read.probeRow);
    in.ReadU32(read.readoutRow);
    // One test answers for all the reads above, so it has to come before the colours are judged.
    if (!in.Ok()) return false;
    // An index names one of the palette's 256 entries; any other makes the block unusable.
    for (uint32_t colour : read.colours)
        if (colour >= plat::kPaletteSize) return false;
    s = read;
    return true;
}
