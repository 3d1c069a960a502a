/*
 * Builds the objects file in two passes over the same recipes. The first only adds up sizes,
 * giving each record its offset and each image its place in the pixel area or the on-demand part;
 * the second writes header, object table, records and pixels in that order. Nothing is patched
 * afterwards, so the size sums and the write calls must agree byte for byte: a field added to a
 * record, image entry, transition or variation needs its size constant changed too. Record offsets
 * count from the start of the file, list offsets from the start of their record.
 */
#include "tools/pubwriter/objects_writer.h"

#include <algorithm>

#include "platform/base/writer.h"
#include "platform/files/atomic_file.h"

namespace pubwriter {

namespace {

constexpr uint32_t kRecordSize = 457;
constexpr uint32_t kEntrySize = 28;
constexpr uint32_t kTransitionSize = 552;
constexpr uint32_t kVariationSize = 288;
// Stored as the pixel offset of an image whose pixels follow its own entry.
constexpr uint32_t kInline = 0xFFFFFFFF;

uint32_t BytesPerRow(const ObjectImage& image)
{
    // A width of 5 gives rows of 8 bytes; a width of 8 stays 8.
    return image.bytesPerRow != 0 ? image.bytesPerRow : (image.width + 3) & ~3u;
}

// The rows bottom-up, each padded to its length.
std::vector<uint8_t> StoredPixels(const ObjectImage& image)
{
    const uint32_t stride = BytesPerRow(image);
    std::vector<uint8_t> out(static_cast<size_t>(stride) * image.height, 0);
    for (uint32_t y = 0; y < image.height; ++y) {
        const size_t from = static_cast<size_t>(image.height - 1 - y) * image.width;
        // Pixels the recipe leaves out stay 0 from the fill above, so a short vector still gives a
        // full-sized image.
        for (uint32_t x = 0; x < image.width && from + x < image.pixels.size(); ++x)
            out[static_cast<size_t>(y) * stride + x] = image.pixels[from + x];
    }
    return out;
}

void WriteColour(plat::ByteWriter& w, uint32_t rgb)
{
    // Low byte first: 0x00FF8000 is stored as 00 80 FF 00, which is blue, green, red and a zero.
    w.WriteU8(static_cast<uint8_t>(rgb));
    w.WriteU8(static_cast<uint8_t>(rgb >> 8));
    w.WriteU8(static_cast<uint8_t>(rgb >> 16));
    w.WriteU8(0);
}

// Record offsets 28 to 291: the part of a record that a variation replaces.
void WritePictureFields(plat::ByteWriter& w, const ObjectPictureSet& set)
{
    for (const ObjectNormalImage& n : set.normal) {
        w.WriteU32(n.image);
        w.WriteU32(n.transparent ? 1 : 0);
        WriteColour(w, n.colour);
    }
    w.WriteU32(set.icon);
    w.WriteU32(set.wornIcon);
    for (size_t i = 0; i < 8; ++i) {
        // The format has eight slots: unused ones are filled with default entries to keep the
        // offsets behind them fixed, and entries past the eighth are dropped.
        const ObjectHoldingImage h = i < set.holding.size() ? set.holding[i] : ObjectHoldingImage{};
        w.WriteU32(h.image);
        w.WriteI32(h.x);
        w.WriteI32(h.y);
        w.WriteU32(h.transparent ? 1 : 0);
        WriteColour(w, h.colour);
        w.WriteU32(h.group);
    }
    w.WriteU32(set.frameDelay);
    w.WriteU32(set.wearing.image);
    w.WriteI32(set.wearing.x);
    w.WriteI32(set.wearing.y);
    w.WriteU32(set.wearing.transparent ? 1 : 0);
    WriteColour(w, set.wearing.colour);
    w.WriteU32(set.wearing.order);
}

uint64_t ObjectBlockSize(const GameObjectRecipe& object)
{
    // Has to count exactly what the record loop in BuildObjectsFile writes for one object. Only
    // inline images add their pixels here, as the others are stored behind all the records. An
    // object with just one inline 5 x 2 image takes 457 + 28 + 16 = 501 bytes.
    uint64_t size = kRecordSize;
    for (const ObjectImage& image : object.images) {
        size += kEntrySize;
        if (image.place == ObjectPixelPlace::kInline)
            size += uint64_t{BytesPerRow(image)} * image.height;
    }
    return size + uint64_t{kTransitionSize} * object.transitions.size() +
           uint64_t{kVariationSize} * object.variations.size();
}

}  // namespace

std::vector<uint8_t> BuildObjectsFile(const ObjectsFile& file, ObjectsFileLayout* layout)
{
    const uint32_t count = static_cast<uint32_t>(file.objects.size());
    // Where everything goes: records with their lists, then the pixel area, then the
    // on-demand pixels behind the in-memory part.
    std::vector<uint32_t> records;
    // Three header numbers, then 20 bytes of table per object: the record's offset, a zero and a
    // 12-byte name.
    uint64_t at = 12 + 20ull * count;
    for (const GameObjectRecipe& object : file.objects) {
        records.push_back(static_cast<uint32_t>(at));
        at += ObjectBlockSize(object);
    }
    const uint32_t pixelArea = static_cast<uint32_t>(at);
    std::vector<std::vector<uint32_t>> offsets(count);
    uint64_t areaSize = 0;
    uint64_t demandSize = 0;
    for (uint32_t n = 0; n < count; ++n) {
        for (const ObjectImage& image : file.objects[n].images) {
            const uint64_t size = uint64_t{BytesPerRow(image)} * image.height;
            if (image.place == ObjectPixelPlace::kPixelArea) {
                // Counted from the start of the pixel area; the offsets of on-demand images below
                // count from the end of the in-memory part.
                offsets[n].push_back(static_cast<uint32_t>(areaSize));
                areaSize += size;
            } else if (image.place == ObjectPixelPlace::kOnDemand) {
                offsets[n].push_back(static_cast<uint32_t>(demandSize));
                demandSize += size;
            } else {
                offsets[n].push_back(kInline);
            }
        }
    }
    const uint32_t inMemory = static_cast<uint32_t>(pixelArea + areaSize);

    plat::ByteWriter w;
    w.WriteU32(count);
    w.WriteU32(pixelArea);
    w.WriteU32(file.wholeFileInMemory ? 0 : inMemory);
    for (uint32_t n = 0; n < count; ++n) {
        w.WriteU32(records[n]);
        w.WriteU32(0);
        w.WriteFixedString(file.objects[n].name, 12);
    }
    for (uint32_t n = 0; n < count; ++n) {
        const GameObjectRecipe& o = file.objects[n];
        uint64_t imagesSize = 0;
        for (const ObjectImage& image : o.images)
            imagesSize += kEntrySize + (image.place == ObjectPixelPlace::kInline
                                            ? uint64_t{BytesPerRow(image)} * image.height
                                            : 0);
        // The image chain follows the fixed part directly, so its inline pixels push the
        // transitions and variations back.
        const uint32_t transitionsAt = static_cast<uint32_t>(kRecordSize + imagesSize);
        const uint32_t variationsAt =
            static_cast<uint32_t>(transitionsAt + kTransitionSize * o.transitions.size());
        w.WriteU32(static_cast<uint32_t>(o.images.size()));
        w.WriteU32(static_cast<uint32_t>(o.transitions.size()));
        w.WriteU32(static_cast<uint32_t>(o.variations.size()));
        // An empty image list is marked by offset 0, while the other two offsets are written even
        // when their counts are 0.
        w.WriteU32(o.images.empty() ? 0 : kRecordSize);
        w.WriteU32(transitionsAt);
        w.WriteU32(variationsAt);
        w.WriteU32(o.group);
        // These 264 bytes, with the 28 before them, bring the record to offset 292, where the
        // named images start.
        WritePictureFields(w, o.pictures);
        for (const ObjectNamedImage& named : o.named) {
            w.WriteU32(named.image);
            w.WriteFixedString(named.name, 12);
        }
        w.WriteFixedString(o.pictures.homeImage, 12);
        w.WriteU32(o.moveable ? 1 : 0);
        w.WriteU32(o.randomStart ? 1 : 0);
        w.WriteU32(o.weight);
        w.WriteU32(o.usageCount);
        w.WriteU32(o.wearable ? 1 : 0);
        w.WriteU32(o.consumable ? 1 : 0);
        w.WriteU32(o.handLocked ? 1 : 0);
        w.WriteU32(o.startDropZone);
        w.WriteU8(o.startChoice);
        w.WriteFixedString(o.initialVariation, 12);
        w.WriteFixedString(o.name, 12);
        for (size_t i = 0; i < o.images.size(); ++i) {
            const ObjectImage& image = o.images[i];
            w.WriteU32(0);
            w.WriteU32(image.width);
            w.WriteU32(image.height);
            w.WriteU32(BytesPerRow(image));
            w.WriteU32(0);
            w.WriteU32(offsets[n][i]);
            w.WriteU32(0);
            if (image.place == ObjectPixelPlace::kInline) {
                const std::vector<uint8_t> pixels = StoredPixels(image);
                w.WriteBytes(pixels.data(), pixels.size());
            }
        }
        for (const ObjectTransition& t : o.transitions) {
            w.WriteU32(t.kind);
            w.WriteI32(t.x);
            w.WriteI32(t.y);
            w.WriteU32(t.playMode);
            w.WriteU32(t.frameDelay);
            w.WriteFixedString(t.animation, 260);
            w.WriteFixedString(t.sound, 260);
            w.WriteFixedString(t.variation, 12);
        }
        for (const ObjectVariation& v : o.variations) {
            // The same 264 bytes as in the record, plus two 12-byte names, make up kVariationSize.
            WritePictureFields(w, v.pictures);
            w.WriteFixedString(v.pictures.homeImage, 12);
            w.WriteFixedString(v.name, 12);
        }
    }
    // Objects and images must be visited in the order that handed out the offsets above, and the
    // pixel area comes wholly before the on-demand pixels because the in-memory part ends between
    // them.
    for (ObjectPixelPlace place : {ObjectPixelPlace::kPixelArea, ObjectPixelPlace::kOnDemand}) {
        for (const GameObjectRecipe& o : file.objects) {
            for (const ObjectImage& image : o.images) {
                if (image.place != place) continue;
                const std::vector<uint8_t> pixels = StoredPixels(image);
                w.WriteBytes(pixels.data(), pixels.size());
            }
        }
    }
    if (layout != nullptr) *layout = ObjectsFileLayout{pixelArea, inMemory, records};
    return w.Take();
}

bool WriteObjectsFile(const std::string& hostPath, const ObjectsFile& file, std::string* error)
{
    const std::vector<uint8_t> bytes = BuildObjectsFile(file);
    return plat::WriteFileAtomically(hostPath, bytes.data(), bytes.size(), error);
}

}  // namespace pubwriter
