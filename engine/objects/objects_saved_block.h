// The carried objects' block of a saved game: the layout of its header, object records and
// bar icons, and the plan a checked block turns into before it is applied.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/objects/objects_file.h"

inline constexpr uint32_t kSavedObjectsHeaderSize = 16;
inline constexpr uint32_t kSavedObjectRecordSize = 88;
inline constexpr uint32_t kSavedIconNameSize = 11;

// Offsets inside one object record of the block.
namespace savedobj {
inline constexpr uint32_t kName = 0;  // char[12]
inline constexpr uint32_t kState = 12;
inline constexpr uint32_t kWeight = 16;
inline constexpr uint32_t kUsageCount = 20;
inline constexpr uint32_t kDropPage = 24;  // char[11] each
inline constexpr uint32_t kDropHotspot = 35;
inline constexpr uint32_t kHomePage = 46;
inline constexpr uint32_t kHomeHotspot = 57;
inline constexpr uint32_t kGroup = 68;
inline constexpr uint32_t kGroupImages = 72;
inline constexpr uint32_t kVariation = 76;  // char[12]
}  // namespace savedobj

// One record resolved against the objects: every name turned into a number.
struct SavedObjectPlacement {
    uint32_t object = 0;
    uint32_t state = 0;
    uint32_t weight = 0;
    uint32_t usageCount = 0;
    int32_t dropZone = -1;
    int32_t homeDropZone = -1;
    uint32_t group = 0;
    char variation[kObjectNameSize] = {};
};

struct SavedObjectsPlan {
    std::vector<SavedObjectPlacement> objects;  // in file order
    std::vector<uint32_t> icons;                // objects on the bar, in its order
};
