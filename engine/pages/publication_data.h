// The info file's publication data: the object drop-zones and the text styles of the pages'
// run-time text, turned into at most 30 shared fonts, and the publication's own font file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/info_file.h"
#include "platform/gfx/font.h"

inline constexpr uint32_t kPubDataHeaderSize = 116;
inline constexpr uint32_t kDropZoneRecordSize = 36;
inline constexpr uint32_t kTextStyleRecordSize = 44;
inline constexpr uint32_t kDropZoneNameSize = 11;  // name fields of a drop-zone record
inline constexpr uint32_t kTextStyleFaceSize = 36;
inline constexpr uint32_t kMaxPublicationFonts = 30;

struct DropZoneRecord {
    uint32_t page = 0;     // page number of the page that holds the drop-zone
    uint32_t hotspot = 0;  // index of its verb-13 hotspot
    char szPageName[kDropZoneNameSize + 1] = {};
    char szHotspotName[kDropZoneNameSize + 1] = {};
    uint8_t pictureChoice = 0;  // normal picture 1..3 (0 counts as 1, above 3 as 3)
};

struct TextStyleRecord {
    int32_t height = 0;
    uint8_t blue = 0;
    uint8_t green = 0;
    uint8_t red = 0;
    char szFaceName[plat::kLfFaceSize] = {};  // at most 31 characters
};

class TCPublicationData {
public:
    TCPublicationData() = default;
    ~TCPublicationData();
    TCPublicationData(const TCPublicationData&) = delete;
    TCPublicationData& operator=(const TCPublicationData&) = delete;

    // Reads the section at `sectionOffset` of the open info file (`fileName` for the
    // messages), adds the publication's font file and makes the fonts. Does nothing and
    // succeeds when already initialised. Failures are reported and leave nothing held.
    bool Initialise(FILE* file, uint32_t sectionOffset, const char* fileName);
    // Releases the fonts and the records, and removes the font file it added.
    void Free();
    bool IsInitialised() const { return initialised_; }

    // Font and colour (palette-relative, 0x02BBGGRR) of text style n.
    bool GetTextStyle(uint32_t n, plat::GdiObject* font, uint32_t* colour) const;
    uint32_t GetFontCount() const { return fontCount_; }
    // Font number of style n, or 0xFFFFFFFF when there is no such style.
    uint32_t GetFontNumber(uint32_t n) const;

    bool GetDropZoneCount(uint32_t* count) const;
    bool GetDropZone(uint32_t n, DropZoneRecord* record) const;
    // The drop-zone whose page number and hotspot index are the pair given.
    bool FindDropZoneById(uint32_t page, uint32_t hotspot, uint32_t* index) const;
    // byNumbers 1: as FindDropZoneById; otherwise by page name and hotspot name, both
    // compared without regard to case.
    bool FindDropZone(const DropZoneRecord& key, uint32_t byNumbers, uint32_t* index) const;

    // With broadcast 1 removes the font file this object added; in every case forgets it.
    void RemoveFontFile(uint32_t broadcast);
    // Windows path of the font file added from the data directory; empty when none.
    const std::string& GetFontFilePath() const { return fontFilePath_; }

private:
    bool ReadRecords(FILE* file, uint64_t section, const char* fileName);
    void AddPublicationFontFile();
    bool MakeFonts();
    void CheckFonts() const;
    void ReleaseFonts();

    bool initialised_ = false;
    std::vector<TextStyleRecord> styles_;
    std::vector<uint32_t> fontNumbers_;
    plat::GdiObject fonts_[kMaxPublicationFonts] = {};
    uint32_t fontCount_ = 0;
    std::string fontFilePath_;      // Windows form, for the messages
    std::string fontFileHostPath_;  // what was added
    std::vector<DropZoneRecord> dropZones_;
};

extern TCPublicationData g_PublicationData;

// Reads the drop-zone and text-style tables of the publication data section at `section` of
// the open info file (`fileName` for the messages), each checked against the file's bytes
// first. Every failure is reported.
bool ReadPublicationTables(FILE* file, uint64_t section, const char* fileName,
                           std::vector<DropZoneRecord>& dropZones,
                           std::vector<TextStyleRecord>& styles);

// The info file's two sections in the order start-up reads them: buttons and backgrounds,
// then the publication data (an InfoSectionsReader for ReadInfoFile).
bool ReadPublicationSections(FILE* file, const InfoFileHeader& header, const char* path);
