// Writes the objects file OBJECTS.DAT: objects with their image chains (pixels inline, in the
// pixel area, or behind the in-memory part for holding and wearing images), transitions,
// variations, holding groups and home page-image names.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pubwriter {

enum class ObjectPixelPlace {
    kInline,     // behind the image's entry in the chain
    kPixelArea,  // normal, icon, worn-icon and named images
    kOnDemand,   // holding and wearing images, read from the file when needed
};

struct ObjectImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height palette indices, top row first
    ObjectPixelPlace place = ObjectPixelPlace::kInline;
    uint32_t bytesPerRow = 0;  // 0: the width rounded up to a multiple of 4
};

struct ObjectNormalImage {
    uint32_t image = 0;  // 1-based number in the object's images, 0 none
    bool transparent = false;
    uint32_t colour = 0;  // 0x00RRGGBB
};

struct ObjectHoldingImage {
    uint32_t image = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool transparent = false;
    uint32_t colour = 0;
    uint32_t group = 0;
};

struct ObjectWearingImage {
    uint32_t image = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool transparent = false;
    uint32_t colour = 0;
    uint32_t order = 0;
};

struct ObjectNamedImage {
    uint32_t image = 0;
    std::string name;
};

// The fields a variation replaces.
struct ObjectPictureSet {
    std::array<ObjectNormalImage, 3> normal{};
    uint32_t icon = 0;
    uint32_t wornIcon = 0;
    std::vector<ObjectHoldingImage> holding;  // at most 8
    uint32_t frameDelay = 0;
    ObjectWearingImage wearing;
    std::string homeImage;
};

struct ObjectTransition {
    uint32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t playMode = 0;
    uint32_t frameDelay = 0;
    std::string animation;
    std::string sound;
    std::string variation;
};

struct ObjectVariation {
    ObjectPictureSet pictures;
    std::string name;
};

struct GameObjectRecipe {
    std::string name;
    std::vector<ObjectImage> images;
    std::vector<ObjectTransition> transitions;
    std::vector<ObjectVariation> variations;
    uint32_t group = 0xFFFFFFFF;
    ObjectPictureSet pictures;
    std::array<ObjectNamedImage, 6> named{};  // images that others can copy
    bool moveable = true;
    bool randomStart = false;
    uint32_t weight = 0;
    uint32_t usageCount = 0xFFFFFFFF;
    bool wearable = false;
    bool consumable = false;
    bool handLocked = false;
    uint32_t startDropZone = 0xFFFFFFFF;  // a random object normally has none
    uint8_t startChoice = 1;
    std::string initialVariation;
};

struct ObjectsFile {
    std::vector<GameObjectRecipe> objects;
    // The header's in-memory size 0: the engine keeps the whole file.
    bool wholeFileInMemory = false;
};

// Where the parts of a written file lie, for tests that damage one on purpose.
struct ObjectsFileLayout {
    uint32_t pixelArea = 0;
    uint32_t inMemorySize = 0;  // the end of the in-memory part, also when the header says 0
    std::vector<uint32_t> records;
};

std::vector<uint8_t> BuildObjectsFile(const ObjectsFile& file, ObjectsFileLayout* layout = nullptr);

bool WriteObjectsFile(const std::string& hostPath, const ObjectsFile& file,
                      std::string* error = nullptr);

}  // namespace pubwriter
