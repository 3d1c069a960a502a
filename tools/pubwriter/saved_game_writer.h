// Writes saved-game files as the engine lays them out: the 1352-byte header, the console's
// block when asked for, the game objects' block and the library's bytes after them. Every
// count and field can be set to anything, so damaged files are as easy to make as good ones.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pubwriter {

struct SavedObject {
    std::string name;
    uint32_t state = 1;
    uint32_t weight = 0;
    uint32_t usageCount = 0;
    std::string dropPage;  // the drop-zone it lies in (states 1 and 6)
    std::string dropHotspot;
    std::string homePage;
    std::string homeHotspot;
    uint32_t group = 0;
    uint32_t groupImages = 0;
    std::string variation;
};

struct SavedGame {
    uint32_t magic = 0xFF5E67C0;
    uint32_t version = 18;
    std::optional<uint32_t> engineLength;  // none: the real length
    std::string title = "Vivarn";
    uint32_t pageSuspended = 0;
    uint32_t consoleOpen = 0;
    std::string pageName;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    uint32_t paletteValid = 1;
    std::array<uint8_t, 1024> palette{};  // red, green, blue, flags per entry
    uint32_t objectsOff = 0;
    uint32_t overlayOn = 0;
    std::array<uint8_t, 3> overlayColours{};  // as the file keeps them: 1, 3, 2
    std::array<uint32_t, 10> zoomWords{};
    uint32_t zoomRecorded = 0;
    std::string zoomPanorama;  // written only while the zoom is recorded
    std::string zoomTarget;
    std::array<uint32_t, 3> accessWords{};
    uint32_t emailState = 0;
    std::string emailDate;
    uint32_t stopAtTop = 0;
    uint32_t stopAtBottom = 0;
    // The console's block (written when consoleOpen is 1): its length word and its bytes.
    uint32_t consoleLength = 1152;
    std::vector<uint8_t> consoleBytes;
    // The objects' block: without objects it is the count 0 alone.
    std::vector<SavedObject> objects;
    std::vector<std::string> icons;
    uint32_t moveableCount = 0;
    uint32_t dropZoneCount = 0;
    std::optional<uint32_t> objectCount;  // none: objects.size()
    std::optional<uint32_t> iconCount;    // none: icons.size()
    // The library's block.
    std::vector<uint8_t> library;
};

// The engine's part alone (header, console block, objects' block).
std::vector<uint8_t> BuildSavedGameEnginePart(const SavedGame& game);
// The whole file: the engine's part, then the library's bytes.
std::vector<uint8_t> BuildSavedGame(const SavedGame& game);

}  // namespace pubwriter
