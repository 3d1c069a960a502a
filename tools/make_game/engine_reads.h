// The publication's info, page and objects files taken in as vivarn takes them in at start, by
// its own readers, and the first page it then shows: what it refuses, in its own words, and the
// objects it then holds, each with the place it starts in.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace gamepub {

struct EngineObject {
    std::string name{};
    bool randomStart = false;  // put on a free drop-zone by chance when it names none
    // Its start drop-zone's page and hotspot; empty when it names none.
    std::string page{};
    std::string dropZone{};
    // The groups of its pictures in the hand, and the names of the pictures it lends.
    std::set<uint32_t> holdingGroups{};
    std::vector<std::string> namedImages{};
    // The page image it is drawn as while it lies at home; empty: its own picture.
    std::string homeImage{};
    // Taken, it goes straight onto the objects bar.
    bool consumable = false;
};

// What vivarn says on standard error when the first page's block is one it refuses.
inline constexpr const char* kFirstPageRefused =
    "start-up failed: the first page could not be shown";

struct EngineReads {
    // vivarn's report line for each file it refuses, in the order it reads them; last, when it
    // cannot show the first page, the start-up's failure.
    std::vector<std::string> refusals;
    // The objects file was there and taken in (or refused only for an object lying nowhere):
    // `objects` holds its objects in the file's order.
    bool objectsRead = false;
    std::vector<EngineObject> objects;
};

EngineReads ReadAsTheEngine(const std::string& root);

}  // namespace gamepub
