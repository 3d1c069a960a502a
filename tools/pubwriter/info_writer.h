// Writes the info file KESTAINF.DAT: the header of section offsets, the publication
// information block and the two sections behind it (given as ready bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pubwriter {

struct PubInfo {
    uint32_t version = 20;
    uint32_t bookWidth = 640;
    uint32_t bookHeight = 480;
    uint32_t buildMode = 1;  // 0 Edit, anything else Release
    uint32_t firstPage = 1;
    int32_t linesFromTop = 0;
    uint32_t objectsBarWidth = 0;
    uint32_t objectsBarHeight = 0;
    uint32_t objectsBarPlacement = 0;
    std::string title = "Vivarn";
    std::string fontFile;
    std::string controlProgram;
    std::string titleScreen;
};

inline constexpr uint32_t kPubInfoBlockBytes = 1124;
inline constexpr uint32_t kInfoHeaderBytes = 48;

// The 1124 bytes of the block; texts are cut to stay terminated in their fields.
std::vector<uint8_t> BuildPubInfoBlock(const PubInfo& info);

struct InfoFile {
    PubInfo info;
    std::vector<uint8_t> buttonsAndBackgrounds;
    std::vector<uint8_t> pubData;
};

// Header, block at offset 48, then the buttons-and-backgrounds section, then the
// publication-data section.
std::vector<uint8_t> BuildInfoFile(const InfoFile& file);

// Writes the bytes to a host path; false (with `error`) on failure.
bool WriteInfoFile(const std::string& hostPath, const InfoFile& file, std::string* error = nullptr);

}  // namespace pubwriter
