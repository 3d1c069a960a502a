/*
 * Serialises two sections into byte vectors, each with counts and offsets at the front and
 * fixed-size records behind. The offsets are worked out from the record sizes before any record is
 * written, so the size constants and the writing loops must change together.
 */
#include "tools/pubwriter/publication_writer.h"

#include "platform/base/writer.h"

namespace pubwriter {

namespace {

constexpr uint32_t kPubDataHeaderSize = 116;
// Two words, two 11-byte names, 2 zeros, the choice byte and 3 zeros: 8 + 22 + 2 + 1 + 3 = 36.
constexpr uint32_t kDropZoneSize = 36;
// Four words and three phases of 12 bytes each: 16 + 36 = 52.
constexpr uint32_t kButtonSize = 52;
constexpr uint32_t kBackgroundSize = 144;

// An 11-byte name field: filled to the last byte, with no terminator, by an 11-character name.
void WriteShortName(plat::ByteWriter& w, const std::string& name)
{
    // Longer names are cut, so the subtraction below cannot go under 0.
    std::string field = name.substr(0, 11);
    w.WriteBytes(field.data(), field.size());
    w.WriteZeros(11 - field.size());
}

}  // namespace

std::vector<uint8_t> BuildPublicationData(const std::vector<DropZone>& dropZones,
                                          const std::vector<TextStyle>& styles)
{
    plat::ByteWriter w;
    const uint32_t zonesAt = kPubDataHeaderSize;
    const uint32_t stylesAt = zonesAt + kDropZoneSize * static_cast<uint32_t>(dropZones.size());
    w.WriteU32(static_cast<uint32_t>(dropZones.size()));
    w.WriteU32(static_cast<uint32_t>(styles.size()));
    w.WriteU32(zonesAt);
    w.WriteU32(stylesAt);
    w.WriteZeros(kPubDataHeaderSize - 16);
    for (const DropZone& z : dropZones) {
        w.WriteU32(z.page);
        w.WriteU32(z.hotspot);
        WriteShortName(w, z.pageName);
        WriteShortName(w, z.hotspotName);
        w.WriteZeros(2);
        w.WriteU8(z.pictureChoice);
        w.WriteZeros(3);
    }
    for (const TextStyle& s : styles) {
        w.WriteI32(s.height);
        // The colour goes out as blue, green, red and a zero, the reverse of the struct's order.
        w.WriteU8(s.blue);
        w.WriteU8(s.green);
        w.WriteU8(s.red);
        w.WriteU8(0);
        w.WriteFixedString(s.face, 36);
    }
    return w.Take();
}

std::vector<uint8_t> BuildButtonsBackgrounds(const ButtonsBackgrounds& section)
{
    plat::ByteWriter w;
    w.WriteU32(static_cast<uint32_t>(section.buttons.size()));
    w.WriteU32(section.backgroundCount);
    // The section ends here without an offset or length word, so imageData is not written either.
    if (section.buttons.empty() && section.backgroundCount == 0) return w.Take();
    // One button and two backgrounds put the images at 16 + 52 + 288 = 356.
    const uint32_t imageAt = 16 + kButtonSize * static_cast<uint32_t>(section.buttons.size()) +
                             kBackgroundSize * section.backgroundCount;
    w.WriteU32(imageAt);
    w.WriteU32(static_cast<uint32_t>(section.imageData.size()));
    for (const Button& b : section.buttons) {
        w.WriteU32(b.triggerKind);
        w.WriteU32(b.cursorKind);
        w.WriteU32(b.width);
        w.WriteU32(b.height);
        for (uint32_t first : b.phases) {
            w.WriteU32(first);
            w.WriteZeros(8);
        }
    }
    w.WriteZeros(size_t(kBackgroundSize) * section.backgroundCount);
    w.WriteBytes(section.imageData.data(), section.imageData.size());
    return w.Take();
}

}  // namespace pubwriter
