// Writes the info file's two publication sections: the publication data (drop-zones and
// text styles) and the buttons and backgrounds. The bytes go to InfoFile's fields.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pubwriter {

struct DropZone {
    uint32_t page = 0;
    uint32_t hotspot = 0;
    std::string pageName;     // at most 10 characters stay terminated; 11 fill the field
    std::string hotspotName;  // likewise
    uint8_t pictureChoice = 1;
};

struct TextStyle {
    int32_t height = 0;
    uint8_t red = 0, green = 0, blue = 0;
    std::string face;
};

struct Button {
    uint32_t triggerKind = 0;
    uint32_t cursorKind = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    std::array<uint32_t, 3> phases{};  // first word of each phase
};

struct ButtonsBackgrounds {
    std::vector<Button> buttons;
    uint32_t backgroundCount = 0;  // records of zeros
    std::vector<uint8_t> imageData;
};

std::vector<uint8_t> BuildPublicationData(const std::vector<DropZone>& dropZones,
                                          const std::vector<TextStyle>& styles);

// Eight bytes when there are neither buttons nor backgrounds.
std::vector<uint8_t> BuildButtonsBackgrounds(const ButtonsBackgrounds& section);

}  // namespace pubwriter
