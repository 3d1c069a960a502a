/*
 * Loads the buttons-and-backgrounds section and then answers questions about it by 1-based number.
 * Initialise reads the counts, the image's place and size, the button records, the background
 * records and the image bytes in that order, since the place of the records follows from what was
 * read before. Buttons are decoded into records, while backgrounds and image data stay raw bytes.
 * The queries give their empty answer until initialised_ is set, which happens last, and Free
 * takes everything back to that state.
 */
#include "engine/pages/buttons_backgrounds.h"

#include "engine/base/engine_log.h"
#include "engine/base/file_range.h"
#include "engine/pages/page_records.h"
#include "platform/base/reader.h"

TCButtonsBackgrounds g_ButtonsBackgrounds;

namespace {

// Two counts at byte 0 and the image's offset and size at byte 8; the button records start right
// behind them.
constexpr uint32_t kSectionHeaderSize = 16;

// Takes 4 + 9 words, 52 bytes in all and equal to kButtonRecordSize, so repeated calls on one
// reader walk the array without seeking. The reads go unchecked because Initialise fetches
// buttonCount * 52 bytes first.
ButtonRecord ParseButton(plat::ByteReader& r)
{
    ButtonRecord b;
    r.ReadU32(b.triggerKind);
    r.ReadU32(b.cursorKind);
    r.ReadU32(b.width);
    r.ReadU32(b.height);
    for (auto& phase : b.phases) {
        for (uint32_t& word : phase) r.ReadU32(word);
    }
    return b;
}

}  // namespace

void TCButtonsBackgrounds::Free()
{
    initialised_ = false;
    buttons_.clear();
    backgroundCount_ = 0;
    backgrounds_.clear();
    imageData_.clear();
}

bool TCButtonsBackgrounds::Initialise(FILE* file, uint32_t sectionOffset, const char* fileName)
{
    if (initialised_) return true;
    // Widened so that adding the header, the records or the image offset cannot wrap at 32 bits.
    const uint64_t section = sectionOffset;
    // Serves the two header reads. The later reads hand their messages to ReadFileRangeReported,
    // so their failure paths only call Free.
    auto fail = [&](const char* format) {
        Free();
        ReportEngineFailure(2, format, fileName);
        return false;
    };
    constexpr const char* kReadFailed = "Failed to read Buttons-and-Backgrounds data from file %s.";

    std::vector<uint8_t> bytes;
    if (!ReadFileRange(file, section, 8, bytes)) return fail(kReadFailed);
    uint32_t buttonCount = 0, backgroundCount = 0;
    plat::ByteReader counts(bytes.data(), bytes.size());
    counts.ReadU32(buttonCount);
    counts.ReadU32(backgroundCount);
    // An empty section is valid and needs only its first 8 bytes. With one count at zero loading
    // goes on: no buttons and 3 backgrounds puts the backgrounds at byte 16.
    if (buttonCount == 0 && backgroundCount == 0) {
        initialised_ = true;
        return true;
    }

    // Each part is checked against the file before anything is allocated for it.
    if (!ReadFileRange(file, section + 8, 8, bytes)) return fail(kReadFailed);
    uint32_t imageOffset = 0, imageSize = 0;
    plat::ByteReader image(bytes.data(), bytes.size());
    image.ReadU32(imageOffset);
    image.ReadU32(imageSize);

    // The product needs 64 bits: 100,000,000 buttons would take 5,200,000,000 bytes.
    const uint64_t buttonsSize = uint64_t(buttonCount) * kButtonRecordSize;
    if (!ReadFileRangeReported(file, section + kSectionHeaderSize, buttonsSize, bytes,
                               "Failed to allocate %lu bytes to hold the Buttons data.",
                               kReadFailed, fileName)) {
        Free();
        return false;
    }
    plat::ByteReader r(bytes.data(), bytes.size());
    buttons_.reserve(buttonCount);
    for (uint32_t i = 0; i < buttonCount; ++i) buttons_.push_back(ParseButton(r));

    // Backgrounds follow the buttons directly: with 3 buttons they start at 16 + 3 * 52 = 172. The
    // image offset also counts from the section's start, and a size of 0 means there is no image
    // to read.
    if (!ReadFileRangeReported(file, section + kSectionHeaderSize + buttonsSize,
                               uint64_t(backgroundCount) * kBackgroundRecordSize, backgrounds_,
                               "Failed to allocate %lu bytes to hold the Backgrounds data.",
                               kReadFailed, fileName) ||
        (imageSize != 0 &&
         !ReadFileRangeReported(
             file, section + imageOffset, imageSize, imageData_,
             "Failed to allocate %lu bytes to hold the buttons/backgrounds image "
             "data.",
             "Failed to read Buttons-and-Backgrounds image data from file %s.", fileName))) {
        Free();
        return false;
    }
    backgroundCount_ = backgroundCount;
    initialised_ = true;
    return true;
}

// Zero is refused before n - 1 could wrap. The pointer holds until Free empties the table.
const ButtonRecord* TCButtonsBackgrounds::Button(uint32_t n) const
{
    if (!initialised_ || n == 0 || n > buttons_.size()) return nullptr;
    return &buttons_[n - 1];
}

uint32_t TCButtonsBackgrounds::GetTriggerKind(uint32_t n) const
{
    if (n == 0 || !initialised_) return 0;
    // The built-in numbers are answered before the table is consulted, so they need no record of
    // their own.
    if (n == kBuiltInButtonRelease) return kTriggerOnRelease;
    if (n == kBuiltInButtonPress) return kTriggerOnPress;
    const ButtonRecord* b = Button(n);
    return b == nullptr ? 0 : b->triggerKind;
}

uint32_t TCButtonsBackgrounds::GetCursorKind(uint32_t n) const
{
    if (n == 0 || !initialised_) return 0;
    if (n == kBuiltInButtonRelease || n == kBuiltInButtonPress) return 2;
    const ButtonRecord* b = Button(n);
    return b == nullptr ? 0 : b->cursorKind;
}

// Phases 1 to 3 map to rows 0 to 2. The built-in numbers get no special answer here.
uint32_t TCButtonsBackgrounds::HasPhase(uint32_t n, uint32_t phase) const
{
    const ButtonRecord* b = Button(n);
    if (b == nullptr || phase < 1 || phase > 3) return 0;
    return b->phases[phase - 1][0] != 0 ? 1 : 0;
}

// The button number is judged before the phase, so button 0 and the built-in numbers succeed with
// whatever phase is passed.
bool TCButtonsBackgrounds::DrawButton(uint32_t n, plat::Rect& rect, uint32_t phase,
                                      plat::Surface*) const
{
    if (n == 0) return true;
    if (!initialised_) {
        EngineLog(
            "'TCButtonsBackgrounds::DrawButton': can't draw button 'cos object is not "
            "initialised.");
        return false;
    }
    if (n == kBuiltInButtonRelease || n == kBuiltInButtonPress) return true;
    const ButtonRecord* b = Button(n);
    if (b == nullptr) {
        EngineLog("'TCButtonsBackgrounds::DrawButton': button number %lu is too big.",
                  static_cast<unsigned long>(n));
        return false;
    }
    switch (phase) {
        case 1:
            if (b->width != 0) {
                // The edges are inclusive: left 10 and width 40 give right 49. The 64-bit sum
                // keeps a negative left from turning into a large unsigned value.
                rect.right = static_cast<int32_t>(int64_t(rect.left) + b->width - 1);
                rect.bottom = static_cast<int32_t>(int64_t(rect.top) + b->height - 1);
            }
            return true;
        case 2:
        case 3:
            return true;
        default:
            EngineLog("'TCButtonsBackgrounds::DrawButton': unknown phase %lu specified.",
                      static_cast<unsigned long>(phase));
            return false;
    }
}

bool TCButtonsBackgrounds::DrawBackground(uint32_t n, plat::Surface*) const
{
    if (n == 0) return true;
    if (!initialised_) {
        EngineLog(
            "'TCButtonsBackgrounds::DrawBackground': can't draw background 'cos object is "
            "not initialised.");
        return false;
    }
    // Numbers are 1-based, so the count itself is still a valid background.
    if (n <= backgroundCount_) return true;
    EngineLog("'TCButtonsBackgrounds::DrawBackground': background number %lu is too big.",
              static_cast<unsigned long>(n));
    return false;
}
