/*
 * Loads the publication's drop-zones and text styles from the info file and turns the styles into
 * a small set of shared fonts. Initialise runs the steps in a fixed order: read both tables,
 * register the publication's own font file, create the fonts, then compare them with what was
 * asked for. A failure to read or to create fonts goes through Free, so a later attempt starts
 * empty, while a missing font file or a substituted font is only logged. The style and drop-zone
 * queries refuse to answer until Initialise has succeeded. Page drawing takes its fonts and
 * colours from here by style number.
 */
#include "engine/pages/publication_data.h"

#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/file_range.h"
#include "engine/base/info_file.h"
#include "engine/pages/buttons_backgrounds.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/files/paths.h"
#include "platform/gfx/dc.h"

TCPublicationData g_PublicationData;

namespace {

constexpr uint8_t kOutPrecisionRaster = 6;  // raster fonts preferred

// Must consume exactly one record, because the next is parsed from where this one stops: 4 + 4 +
// 11 + 11 + 2 + 1 + 3 = 36 bytes, skipped ones included.
DropZoneRecord ParseDropZone(plat::ByteReader& r)
{
    DropZoneRecord z;
    r.ReadU32(z.page);
    r.ReadU32(z.hotspot);
    r.ReadFixedString(kDropZoneNameSize, z.szPageName, sizeof z.szPageName);
    r.ReadFixedString(kDropZoneNameSize, z.szHotspotName, sizeof z.szHotspotName);
    r.Skip(2);
    r.ReadU8(z.pictureChoice);
    r.Skip(3);
    return z;
}

// Consumes 4 + 3 + 1 + 36 = 44 bytes, the size of a stored style; the colour bytes are stored blue
// first.
TextStyleRecord ParseTextStyle(plat::ByteReader& r)
{
    TextStyleRecord s;
    r.ReadI32(s.height);
    r.ReadU8(s.blue);
    r.ReadU8(s.green);
    r.ReadU8(s.red);
    r.Skip(1);
    // A face name longer than a font request holds is cut, never copied past it.
    r.ReadFixedString(kTextStyleFaceSize, s.szFaceName, sizeof s.szFaceName);
    return s;
}

// Adds a font file named by a Windows path; the host path added on success.
bool AddFontFileFrom(const char* dir, const char* name, std::string& windowsPath,
                     std::string& hostPath)
{
    char path[kMaxPath];
    if (!JoinPath(dir, name, path) || !plat::ResolvePath(path, hostPath)) return false;
    windowsPath = path;
    // Both output paths are already written when this fails, so a caller may keep them only after
    // a true result.
    return plat::AddFontResource(hostPath) > 0;
}

constexpr const char* kReadFailed = "Failed to read Publication Data from file %s.";

// `count` records of `size` bytes at `at`, parsed one by one into `out`.
template <typename Record>
bool ReadArray(FILE* file, uint64_t at, uint32_t count, uint32_t size,
               Record (*parse)(plat::ByteReader&), std::vector<Record>& out,
               const char* allocFormat, const char* fileName)
{
    // An empty table succeeds without touching the file, so its offset is not checked.
    if (count == 0) return true;
    std::vector<uint8_t> bytes;
    // The product is taken in 64 bits: 119304648 records of 36 bytes would wrap to 32 bytes in
    // 32-bit arithmetic, and the loop below would then run past the data.
    if (!ReadFileRangeReported(file, at, uint64_t(count) * size, bytes, allocFormat, kReadFailed,
                               fileName)) {
        return false;
    }
    plat::ByteReader r(bytes.data(), bytes.size());
    out.reserve(count);
    for (uint32_t i = 0; i < count; ++i) out.push_back(parse(r));
    return true;
}

}  // namespace

TCPublicationData::~TCPublicationData()
{
    Free();
}

// Walks every slot rather than fontCount_, because MakeFonts sets the count only when all fonts
// exist and a failed run must still release those already made.
void TCPublicationData::ReleaseFonts()
{
    for (plat::GdiObject& font : fonts_) {
        if (font != 0) plat::DeleteObject(font);
        font = 0;
    }
    fontCount_ = 0;
    fontNumbers_.clear();
}

// Works from a half-initialised state as well, which is how Initialise uses it after a failure.
// The fonts are deleted before the font file they may come from is removed.
void TCPublicationData::Free()
{
    ReleaseFonts();
    RemoveFontFile(1);
    styles_.clear();
    dropZones_.clear();
    initialised_ = false;
}

bool TCPublicationData::Initialise(FILE* file, uint32_t sectionOffset, const char* fileName)
{
    if (initialised_) return true;
    // The tables are appended to the member vectors, so these must be empty here; Free clears them
    // after a failed attempt.
    if (!ReadRecords(file, sectionOffset, fileName)) {
        Free();
        return false;
    }
    // Has to come before MakeFonts, since a style may name a face that exists only in this file.
    // Its failure does not stop the load.
    AddPublicationFontFile();
    if (styles_.empty()) {
        initialised_ = true;
        return true;
    }
    if (!MakeFonts()) {
        Free();
        return false;
    }
    // Only writes to the log, so a substituted font does not make initialisation fail.
    CheckFonts();
    initialised_ = true;
    return true;
}

// Both table offsets in the header count from the start of the section, not of the file. Records
// are appended to the two vectors, and if the second table fails the first stays filled, so the
// caller must discard it.
bool ReadPublicationTables(FILE* file, uint64_t section, const char* fileName,
                           std::vector<DropZoneRecord>& dropZones,
                           std::vector<TextStyleRecord>& styles)
{
    std::vector<uint8_t> bytes;
    if (!ReadFileRange(file, section, kPubDataHeaderSize, bytes)) {
        ReportEngineFailure(2, kReadFailed, fileName);
        return false;
    }
    // The whole 116-byte header has to be present, although only its first four 32-bit values are
    // used.
    plat::ByteReader header(bytes.data(), bytes.size());
    uint32_t dropZoneCount = 0, styleCount = 0, dropZoneOffset = 0, styleOffset = 0;
    header.ReadU32(dropZoneCount);
    header.ReadU32(styleCount);
    header.ReadU32(dropZoneOffset);
    header.ReadU32(styleOffset);

    // Each array is checked against the file's bytes before anything is allocated for it.
    return ReadArray(file, section + dropZoneOffset, dropZoneCount, kDropZoneRecordSize,
                     ParseDropZone, dropZones,
                     "Failed to allocate %lu bytes to hold the object drop-zones data.",
                     fileName) &&
           ReadArray(file, section + styleOffset, styleCount, kTextStyleRecordSize, ParseTextStyle,
                     styles, "Failed to allocate %lu bytes to hold the text styles data.",
                     fileName);
}

bool TCPublicationData::ReadRecords(FILE* file, uint64_t section, const char* fileName)
{
    return ReadPublicationTables(file, section, fileName, dropZones_, styles_);
}

void TCPublicationData::AddPublicationFontFile()
{
    const char* name = g_PubInfo.szFontFile;
    // A publication without its own font file is normal and is not logged.
    if (name[0] == '\0') return;
    std::string windowsPath, hostPath;
    // One added from the start directory is neither remembered nor removed at the end.
    if (g_szStartDirectory[0] != '\0' &&
        AddFontFileFrom(g_szStartDirectory, name, windowsPath, hostPath)) {
        return;
    }
    if (AddFontFileFrom(g_szDataDirectory, name, windowsPath, hostPath)) {
        fontFilePath_ = windowsPath;
        fontFileHostPath_ = hostPath;
        return;
    }
    EngineLog(
        "Failed to load in the publication's .FON file %s, from both the CWD and the Data "
        "directory.",
        name);
}

bool TCPublicationData::MakeFonts()
{
    // Styles of the same height and face (without regard to case) share one font, numbered
    // in the order of their first styles.
    fontNumbers_.assign(styles_.size(), 0);
    std::vector<uint32_t> firstStyle;
    for (size_t i = 0; i < styles_.size(); ++i) {
        // Starts as the next unused number, so it still equals firstStyle.size() after the search
        // when no earlier style matches.
        uint32_t number = static_cast<uint32_t>(firstStyle.size());
        for (size_t k = 0; k < firstStyle.size(); ++k) {
            const TextStyleRecord& first = styles_[firstStyle[k]];
            if (first.height == styles_[i].height &&
                plat::EqualsNoCase(first.szFaceName, styles_[i].szFaceName)) {
                number = static_cast<uint32_t>(k);
                break;
            }
        }
        // Heights and faces (-12, A), (-16, A), (-12, a) give font numbers 0, 1, 0, and firstStyle
        // holds 0 and 1. Colour plays no part, so styles that differ only in colour share a font.
        if (number == firstStyle.size()) firstStyle.push_back(static_cast<uint32_t>(i));
        fontNumbers_[i] = number;
    }
    // Must precede the creation loop, which indexes the fixed array fonts_ without a check: 30
    // different fonts fit, 31 are refused.
    if (firstStyle.size() > kMaxPublicationFonts) {
        ReportEngineFailure(
            7,
            "This publication uses too many fonts (%lu).  Reduce the number of "
            "fonts, or increase the maximum number allowed (in the Engine's PUBDATA "
            "file).",
            static_cast<unsigned long>(firstStyle.size()));
        return false;
    }
    for (size_t k = 0; k < firstStyle.size(); ++k) {
        const TextStyleRecord& style = styles_[firstStyle[k]];
        plat::LogFont request;
        request.height = style.height;
        request.weight = plat::kFwNormal;
        request.outPrecision = kOutPrecisionRaster;
        // Copies as many bytes as the request's name field holds, so szFaceName must be at least
        // that large.
        std::memcpy(request.faceName, style.szFaceName, sizeof request.faceName);
        fonts_[k] = plat::CreateFontIndirect(request);
        if (fonts_[k] == 0) {
            // This also clears fontNumbers_, but not styles_, so the style named in the message
            // below is still valid.
            ReleaseFonts();
            ReportEngineFailure(7, "Failed to create font; facename = %s, height = %ld.",
                                style.szFaceName, static_cast<long>(style.height));
            return false;
        }
    }
    fontCount_ = static_cast<uint32_t>(firstStyle.size());
    return true;
}

// The system may supply another face or size than the one requested without failing, so each font
// is selected into a memory DC and its real face and height are compared with the style.
void TCPublicationData::CheckFonts() const
{
    plat::DcHandle dc = plat::CreateMemoryDC();
    if (dc == 0) {
        EngineLog(
            "'TCPublicationData::Initialise': failed to create DC.  This means that we can't "
            "check that the fonts we create are the ones we want.");
        return;
    }
    std::vector<bool> checked(fontCount_, false);
    for (size_t i = 0; i < styles_.size(); ++i) {
        uint32_t k = fontNumbers_[i];
        // One check per font is enough, as the styles sharing it agree in height and face.
        if (checked[k]) continue;
        checked[k] = true;
        const TextStyleRecord& wanted = styles_[i];
        plat::GdiObject old = plat::SelectObject(dc, fonts_[k]);
        plat::TextMetrics metrics;
        std::string face;
        if (!plat::GetTextMetrics(dc, &metrics) || !plat::GetTextFace(dc, &face)) {
            // The old font goes back on this path too, so that no shared font stays selected in
            // the DC.
            plat::SelectObject(dc, old);
            continue;
        }
        // A negative height asks for a character height (the cell less its internal leading),
        // a positive one for the cell's; 0 takes any. The height made is given in the same form.
        int64_t made = metrics.height;
        // Wanted -12 with a cell of 15 and internal leading of 3 gives -(15 - 3) = -12, a match.
        if (wanted.height < 0) made = -(int64_t{metrics.height} - metrics.internalLeading);
        if ((wanted.height != 0 && made != wanted.height) ||
            !plat::EqualsNoCase(face, wanted.szFaceName)) {
            EngineLog("Created font %s %ld, when we wanted font %s %ld", face.c_str(),
                      static_cast<long>(made), wanted.szFaceName, static_cast<long>(wanted.height));
        }
        plat::SelectObject(dc, old);
    }
    plat::DeleteDC(dc);
}

uint32_t TCPublicationData::GetFontNumber(uint32_t n) const
{
    return n < fontNumbers_.size() ? fontNumbers_[n] : 0xFFFFFFFF;
}

// The font stays owned by this object and is good until Free, so callers must not delete it. Blue
// 0x30, green 0x20 and red 0x10 give the colour 0x02302010.
bool TCPublicationData::GetTextStyle(uint32_t n, plat::GdiObject* font, uint32_t* colour) const
{
    if (!initialised_ || n >= styles_.size()) return false;
    const TextStyleRecord& s = styles_[n];
    *font = fonts_[fontNumbers_[n]];
    *colour = 0x02000000u | (uint32_t(s.blue) << 16) | (uint32_t(s.green) << 8) | s.red;
    return true;
}

bool TCPublicationData::GetDropZoneCount(uint32_t* count) const
{
    if (!initialised_) return false;
    *count = static_cast<uint32_t>(dropZones_.size());
    return true;
}

bool TCPublicationData::GetDropZone(uint32_t n, DropZoneRecord* record) const
{
    if (!initialised_ || n >= dropZones_.size()) return false;
    *record = dropZones_[n];
    return true;
}

// A linear search in file order: the first of several equal pairs wins, and *index is left alone
// when nothing matches.
bool TCPublicationData::FindDropZoneById(uint32_t page, uint32_t hotspot, uint32_t* index) const
{
    if (!initialised_) return false;
    for (size_t i = 0; i < dropZones_.size(); ++i) {
        if (dropZones_[i].page == page && dropZones_[i].hotspot == hotspot) {
            *index = static_cast<uint32_t>(i);
            return true;
        }
    }
    return false;
}

bool TCPublicationData::FindDropZone(const DropZoneRecord& key, uint32_t byNumbers,
                                     uint32_t* index) const
{
    // Only the value 1 selects the numbers; anything else compares names and ignores the key's
    // page and hotspot numbers.
    if (byNumbers == 1) return FindDropZoneById(key.page, key.hotspot, index);
    if (!initialised_) return false;
    for (size_t i = 0; i < dropZones_.size(); ++i) {
        if (plat::EqualsNoCase(dropZones_[i].szPageName, key.szPageName) &&
            plat::EqualsNoCase(dropZones_[i].szHotspotName, key.szHotspotName)) {
            *index = static_cast<uint32_t>(i);
            return true;
        }
    }
    return false;
}

// With any value but 1 the font file stays registered, and since its path is forgotten a later
// Free will not remove it either.
void TCPublicationData::RemoveFontFile(uint32_t broadcast)
{
    if (broadcast == 1 && !fontFileHostPath_.empty()) plat::RemoveFontResource(fontFileHostPath_);
    fontFilePath_.clear();
    fontFileHostPath_.clear();
}

bool ReadPublicationSections(FILE* file, const InfoFileHeader& header, const char* path)
{
    // If the buttons and backgrounds fail, the publication data is not read at all.
    return g_ButtonsBackgrounds.Initialise(file, header.buttonsAndBackgroundsOffset, path) &&
           g_PublicationData.Initialise(file, header.pubDataOffset, path);
}
