/*
 * Reads values by offset from the in-memory bytes of an objects file and checks once that its
 * lists and pictures fit. CheckObjectsFile clears the result and lets a Checker go through the
 * header, the index and then one object after another. For each object the image chain is walked
 * before the picture numbers are checked, because the numbers are looked up in the list that walk
 * builds. The first fault ends the run with its text in `what`.
 */
#include "engine/objects/objects_file.h"

#include <cstdio>
#include <cstring>

#include "platform/base/ascii.h"
#include "platform/base/reader.h"

// The value stays 0 when the seek or the read fails, so a caller cannot tell a stored 0 from an
// offset outside the data. Bounds are therefore tested with Holds and not by the value read.
uint32_t ObjectsU32(const std::vector<uint8_t>& data, uint64_t offset)
{
    plat::ByteReader reader(data.data(), data.size());
    uint32_t value = 0;
    if (reader.Seek(offset)) reader.ReadU32(value);
    return value;
}

uint8_t ObjectsU8(const std::vector<uint8_t>& data, uint64_t offset)
{
    plat::ByteReader reader(data.data(), data.size());
    uint8_t value = 0;
    if (reader.Seek(offset)) reader.ReadU8(value);
    return value;
}

void ObjectsName(const std::vector<uint8_t>& data, uint64_t offset, uint32_t size, char* out)
{
    plat::ByteReader reader(data.data(), data.size());
    if (!reader.Seek(offset) || !reader.ReadFixedString(size, out, size)) out[0] = '\0';
}

bool StoreObjectsU32(std::vector<uint8_t>& data, uint64_t offset, uint32_t value)
{
    // Subtracting only after the first test keeps the arithmetic from wrapping. With 100 bytes,
    // offset 96 leaves 4 and is accepted; 97 leaves 3 and is refused before a byte changes.
    if (offset > data.size() || data.size() - offset < 4) return false;
    for (int i = 0; i < 4; ++i) data[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return true;
}

bool ObjectNameMatches(const char* pattern, const char* name)
{
    const size_t length = std::strlen(pattern);
    // The length test keeps an empty pattern from reading before its start; such a pattern then
    // equals only an empty name. A lone '*' leaves an empty prefix, which every name begins with,
    // and 'KEY*' takes 'key2'.
    if (length > 0 && pattern[length - 1] == '*')
        return plat::StartsWithNoCase(name, std::string_view(pattern, length - 1));
    return plat::EqualsNoCase(pattern, name);
}

namespace {

// True when [offset, offset + size) lies inside `limit` bytes.
bool Holds(uint64_t limit, uint64_t offset, uint64_t size)
{
    // Written without offset + size, which could wrap for a damaged value. With limit 100 and
    // offset 90, a size of 10 fits and 11 does not; an empty range at offset 100 fits too.
    return offset <= limit && size <= limit - offset;
}

// One run over one file. It holds references to the caller's data, result and message, so it must
// not outlive them; object_ and name_ follow the object under check for the failure texts.
class Checker {
public:
    Checker(const std::vector<uint8_t>& data, uint64_t fileLength, ObjectsFileCheck& out,
            std::string& what)
        : data_(data), fileLength_(fileLength), out_(out), what_(what)
    {
    }

    bool Run()
    {
        const uint64_t size = data_.size();
        if (size < kObjectsHeaderSize) return Fail("the header is short");
        out_.count = ObjectsU32(data_, 0);
        out_.pixelArea = ObjectsU32(data_, 4);
        out_.inMemorySize = ObjectsU32(data_, 8);
        // Multiplied in 64 bits and tested before the resize below, so a damaged count cannot ask
        // for more objects than the data has 20-byte entries for.
        if (!Holds(size, kObjectsHeaderSize, uint64_t{out_.count} * kObjectIndexEntrySize))
            return Fail("the index of " + std::to_string(out_.count) +
                        " objects runs past the in-memory part");
        out_.objects.resize(out_.count);
        for (uint32_t n = 0; n < out_.count; ++n) {
            object_ = n;
            char name[kObjectNameSize];
            // The name takes the last 12 bytes of a 20-byte entry, so object 2 has its name at 12
            // + 2 * 20 + 8 = 60.
            ObjectsName(data_, kObjectsHeaderSize + uint64_t{n} * kObjectIndexEntrySize + 8,
                        kObjectNameSize, name);
            name_ = name;
            if (!CheckObject(out_.objects[n])) return false;
        }
        return true;
    }

private:
    bool Fail(const std::string& text)
    {
        what_ = text;
        return false;
    }
    bool FailObject(const std::string& text)
    {
        return Fail("object " + std::to_string(object_) + " ('" + name_ + "'): " + text);
    }

    bool CheckObject(ObjectLayout& layout)
    {
        const uint64_t size = data_.size();
        layout.record =
            ObjectsU32(data_, kObjectsHeaderSize + uint64_t{object_} * kObjectIndexEntrySize);
        if (!Holds(size, layout.record, kObjectRecordSize))
            return FailObject("its record lies past the in-memory part");
        const uint64_t r = layout.record;
        if (!WalkImages(layout)) return false;

        const uint32_t transitions = ObjectsU32(data_, r + objrec::kTransitionCount);
        if (transitions != 0 && !Holds(size, r + ObjectsU32(data_, r + objrec::kTransitionList),
                                       uint64_t{transitions} * kObjectTransitionSize))
            return FailObject("its transition list runs past the in-memory part");

        const uint32_t variations = ObjectsU32(data_, r + objrec::kVariationCount);
        const uint64_t variationList = r + ObjectsU32(data_, r + objrec::kVariationList);
        if (variations != 0 &&
            !Holds(size, variationList, uint64_t{variations} * kObjectVariationSize))
            return FailObject("its variation list runs past the in-memory part");

        // The record's own picture set, then every variation's (the same fields, 28 earlier).
        if (!CheckPictureSet(layout, r, "") || !CheckNamedImages(layout)) return false;
        for (uint32_t v = 0; v < variations; ++v) {
            const uint64_t at = variationList + uint64_t{v} * kObjectVariationSize;
            const std::string where = "variation " + std::to_string(v) + ": ";
            // A change copies the entry over these fields: an entry lying in them would be
            // rewritten by the first change and give the next one other pictures.
            if (Overlaps(at, kObjectVariationSize, r + objrec::kVariedFields,
                         objrec::kVariedSize) ||
                Overlaps(at, kObjectVariationSize, r + objrec::kHomeImageName, kObjectNameSize))
                return FailObject(where + "it lies in the record's fields a change rewrites");
            // Stepping back 28 bytes lets record offsets be used on an entry: the icon, at 64 in a
            // record, is read at byte 36 of the entry. The result cannot go below zero, as an
            // entry never starts before r and the overlap tests leave only those from r + 400 on.
            if (!CheckPictureSet(layout, at - objrec::kVariedFields, where)) return false;
        }
        return true;
    }

    static bool Overlaps(uint64_t a, uint64_t aSize, uint64_t b, uint64_t bSize)
    {
        return a < b + bSize && b < a + aSize;
    }

    bool WalkImages(ObjectLayout& layout)
    {
        const uint64_t size = data_.size();
        const uint32_t count = ObjectsU32(data_, layout.record + objrec::kImageCount);
        const uint32_t list = ObjectsU32(data_, layout.record + objrec::kImageList);
        // Offset 0 means no chain, whatever the count says. The list stays empty, and CheckImage
        // then refuses every picture number but 0.
        if (list == 0) return true;
        uint64_t at = layout.record + list;
        for (uint32_t i = 0; i < count; ++i) {
            if (!Holds(size, at, kObjectImageEntrySize))
                return FailObject("its image chain runs out after " + std::to_string(i) + " of " +
                                  std::to_string(count) + " images");
            ObjectImageRef image;
            image.entry = at;
            image.width = ObjectsU32(data_, at + 4);
            image.height = ObjectsU32(data_, at + 8);
            image.bytesPerRow = ObjectsU32(data_, at + 12);
            image.pixelOffset = ObjectsU32(data_, at + 20);
            // Rows are padded to 4 bytes, and the bar and the blits read them so.
            if (image.bytesPerRow != PaddedRowBytes(image.width))
                return FailObject("image " + std::to_string(i + 1) + " has " +
                                  std::to_string(image.bytesPerRow) +
                                  " bytes per row where its width " + std::to_string(image.width) +
                                  " needs " + std::to_string(PaddedRowBytes(image.width)));
            at += kObjectImageEntrySize;
            if (image.IsInline()) {
                // A picture 5 wide and 2 high has rows of 8 bytes, so 16 bytes of pixels follow
                // its entry and the next entry starts 44 bytes after this one. Pixels kept
                // elsewhere are checked in CheckImage, since their place depends on which field
                // names the picture.
                if (!Holds(size, at, image.Size()))
                    return FailObject("the inline pixels of image " + std::to_string(i + 1) +
                                      " run past the in-memory part");
                at += image.Size();
            }
            layout.images.push_back(image);
        }
        return true;
    }

    // `fields` is where offset 0 of a record would lie for this set of pictures (offsets 28 to
    // 291, the part a variation replaces).
    bool CheckPictureSet(const ObjectLayout& layout, uint64_t fields, const std::string& where)
    {
        for (uint32_t i = 0; i < kNormalImageCount; ++i) {
            const uint64_t at = fields + objrec::kNormalImages + i * objrec::kNormalEntrySize;
            if (!CheckImage(layout, ObjectsU32(data_, at), false, where)) return false;
        }
        if (!CheckImage(layout, ObjectsU32(data_, fields + objrec::kIcon), false, where) ||
            !CheckImage(layout, ObjectsU32(data_, fields + objrec::kWornIcon), false, where))
            return false;
        for (uint32_t i = 0; i < kHoldingEntryCount; ++i) {
            const uint32_t image =
                ObjectsU32(data_, fields + objrec::kHoldingImages + i * objrec::kHoldingEntrySize);
            // The first 0 ends the holding pictures; entries after it are not looked at.
            if (image == 0) break;
            if (!CheckImage(layout, image, true, where)) return false;
        }
        return CheckImage(layout, ObjectsU32(data_, fields + objrec::kWearingImage), true, where);
    }

    bool CheckNamedImages(const ObjectLayout& layout)
    {
        // These fields lie behind the part a variation replaces, so one check on the record serves
        // every variation.
        for (uint32_t i = 0; i < kNamedImageCount; ++i) {
            const uint64_t at = layout.record + objrec::kNamedImages + i * objrec::kNamedEntrySize;
            if (!CheckImage(layout, ObjectsU32(data_, at), false, "")) return false;
        }
        return true;
    }

    // Normal, icon and named pictures lie in the pixel area of the in-memory part; holding and
    // wearing pictures behind it, read on demand (never, when the whole file is in memory).
    bool CheckImage(const ObjectLayout& layout, uint32_t number, bool onDemand,
                    const std::string& where)
    {
        if (number == 0) return true;
        // Numbers count from 1, so number n is images[n - 1] and a number equal to the list's size
        // is still valid.
        if (number > layout.images.size())
            return FailObject(where + "image " + std::to_string(number) +
                              " is not in its image list");
        const ObjectImageRef& image = layout.images[number - 1];
        if (image.IsInline()) return true;
        if (onDemand) {
            // Checked also when the whole file is in memory (where they are never read), so
            // that no image the records name has a range nobody vouched for.
            if (!Holds(fileLength_, uint64_t{out_.inMemorySize} + image.pixelOffset, image.Size()))
                return FailObject(where + "the pixels of image " + std::to_string(number) +
                                  " lie past the end of the file");
            return true;
        }
        // pixelOffset counts from the pixel area here and from inMemorySize for on-demand
        // pictures; both sums are made in 64 bits so that they cannot wrap.
        if (!Holds(data_.size(), uint64_t{out_.pixelArea} + image.pixelOffset, image.Size()))
            return FailObject(where + "the pixels of image " + std::to_string(number) +
                              " lie past the in-memory part");
        return true;
    }

    const std::vector<uint8_t>& data_;
    uint64_t fileLength_;
    ObjectsFileCheck& out_;
    std::string& what_;
    uint32_t object_ = 0;
    std::string name_;
};

}  // namespace

bool CheckObjectsFile(const std::vector<uint8_t>& data, uint64_t fileLength, ObjectsFileCheck& out,
                      std::string& what)
{
    // Cleared first, so a result used before keeps no objects or counts from an earlier file.
    out = ObjectsFileCheck{};
    Checker checker(data, fileLength, out, what);
    return checker.Run();
}
