/*
 * Writes a saved game field by field into one byte vector. The engine's part is the fixed header,
 * then a console block if the console is open, then the object count with its records; its length
 * word sits near the front and is patched once the end is known. The library's bytes are appended
 * last and do not count in that length.
 */
#include "tools/pubwriter/saved_game_writer.h"

#include <algorithm>

#include "platform/base/writer.h"

namespace pubwriter {

namespace {

// A name filling its field: one as long as the field goes out without a NUL.
void Name(plat::ByteWriter& out, const std::string& text, size_t size)
{
    // A 14-character name in a 12-byte field is cut to 12; a 5-character one gets 7 zeros.
    const size_t length = std::min(text.size(), size);
    out.WriteBytes(text.data(), length);
    out.WriteZeros(size - length);
}

}  // namespace

std::vector<uint8_t> BuildSavedGameEnginePart(const SavedGame& g)
{
    plat::ByteWriter out;
    out.WriteU32(g.magic);
    out.WriteU32(g.version);
    out.WriteU32(0);  // patched below
    out.WriteFixedString(g.title, 80);
    out.WriteU32(g.pageSuspended);
    out.WriteU32(g.consoleOpen);
    out.WriteFixedString(g.pageName, 12);
    out.WriteI32(g.scrollX);
    out.WriteI32(g.scrollY);
    out.WriteU32(g.paletteValid);
    out.WriteBytes(g.palette.data(), g.palette.size());
    out.WriteU32(g.objectsOff);
    out.WriteU32(g.overlayOn);
    out.WriteBytes(g.overlayColours.data(), 3);
    out.WriteZeros(1);
    for (uint32_t word : g.zoomWords) out.WriteU32(word);
    // Both branches fill 24 bytes (11 + 11 + 2), so the fields behind keep their places.
    if (g.zoomRecorded == 1) {
        out.WriteFixedString(g.zoomPanorama, 11);
        out.WriteFixedString(g.zoomTarget, 11);
        out.WriteZeros(2);
    } else {
        out.WriteZeros(24);
    }
    out.WriteU32(g.zoomRecorded);
    for (uint32_t word : g.accessWords) out.WriteU32(word);
    out.WriteU32(g.emailState);
    out.WriteFixedString(g.emailDate, 100);
    out.WriteU32(g.stopAtTop);
    out.WriteU32(g.stopAtBottom);
    if (g.consoleOpen == 1) {
        // The length goes out as given and need not match the bytes that follow.
        out.WriteU32(g.consoleLength);
        out.WriteBytes(g.consoleBytes.data(), g.consoleBytes.size());
    }
    out.WriteU32(g.objectCount.value_or(static_cast<uint32_t>(g.objects.size())));
    // A count forced above 0 brings these words, and the icons, even with no objects; a count
    // forced to 0 does not hold back objects that exist.
    if (!g.objects.empty() || g.objectCount.value_or(0) != 0) {
        out.WriteU32(g.moveableCount);
        out.WriteU32(g.dropZoneCount);
        out.WriteU32(g.iconCount.value_or(static_cast<uint32_t>(g.icons.size())));
        for (const SavedObject& o : g.objects) {
            Name(out, o.name, 12);
            out.WriteU32(o.state);
            out.WriteU32(o.weight);
            out.WriteU32(o.usageCount);
            Name(out, o.dropPage, 11);
            Name(out, o.dropHotspot, 11);
            Name(out, o.homePage, 11);
            Name(out, o.homeHotspot, 11);
            out.WriteU32(o.group);
            out.WriteU32(o.groupImages);
            Name(out, o.variation, 12);
        }
        for (const std::string& icon : g.icons) Name(out, icon, 11);
    }
    // Without console or objects the real length is 1352 + 4 = 1356.
    out.PatchU32(8, g.engineLength.value_or(static_cast<uint32_t>(out.Position())));
    return out.Take();
}

std::vector<uint8_t> BuildSavedGame(const SavedGame& game)
{
    std::vector<uint8_t> bytes = BuildSavedGameEnginePart(game);
    bytes.insert(bytes.end(), game.library.begin(), game.library.end());
    return bytes;
}

}  // namespace pubwriter
