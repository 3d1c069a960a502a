// The small world the objects' targets read their inputs against, shared with the seeds: six
// drop-zones on page "hall" and three objects (one wearable with two variations, one
// consumable); and the seeds of both targets.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/publication_writer.h"
#include "tools/pubwriter/saved_game_writer.h"

namespace vivfuzz {

inline constexpr uint32_t kWorldDropZones = 6;

inline std::vector<pubwriter::DropZone> SavedGameDropZones()
{
    std::vector<pubwriter::DropZone> zones;
    for (uint32_t i = 0; i < kWorldDropZones; ++i)
        zones.push_back({1, i, "hall", "spot" + std::to_string(i), 1});
    return zones;
}

// Images 1 to 3 of `count`: (4 + n) square, all of index `index` + n, the third (the icon) in
// the pixel area; image 4 and on 5 wide (rows padded), one of them read from the file on
// demand and one in the pixel area.
inline std::vector<pubwriter::ObjectImage> SeedImages(uint8_t index, uint32_t count)
{
    std::vector<pubwriter::ObjectImage> images;
    for (uint32_t n = 0; n < count; ++n) {
        pubwriter::ObjectImage image;
        image.width = n < 3 ? 4 + n : 5;
        image.height = n < 3 ? 4 + n : 3;
        image.pixels.assign(size_t{image.width} * image.height, uint8_t(index + n));
        if (n == 4) image.place = pubwriter::ObjectPixelPlace::kOnDemand;
        if (n == 2 || n == 5) image.place = pubwriter::ObjectPixelPlace::kPixelArea;
        images.push_back(image);
    }
    return images;
}

inline pubwriter::GameObjectRecipe SeedObject(const std::string& name, uint32_t dropZone,
                                              uint8_t index)
{
    pubwriter::GameObjectRecipe o;
    o.name = name;
    o.images = SeedImages(index, 3);
    o.pictures.normal[0].image = 1;
    o.pictures.holding = {{2, 0, 0, false, 0, 0}, {2, 1, 1, false, 0, 5}};
    o.pictures.icon = 3;
    o.pictures.wornIcon = 3;
    o.pictures.wearing = {2, 0, 0, false, 0, 0};
    o.startDropZone = dropZone;
    return o;
}

// A second variation with its own pictures: an on-demand holding image in groups 5 and 7, a
// worn icon in the pixel area, normal image 2 only.
inline pubwriter::ObjectVariation SeedVariation(const pubwriter::ObjectPictureSet& first)
{
    pubwriter::ObjectVariation v;
    v.name = "fancy";
    v.pictures = first;
    v.pictures.normal[0].image = 0;
    v.pictures.normal[1].image = 4;
    v.pictures.holding = {{5, 0, 0, true, 0, 7}, {4, 2, 2, false, 0, 5}};
    v.pictures.wornIcon = 6;
    v.pictures.wearing = {5, 3, 3, true, 0, 2};
    return v;
}

inline pubwriter::ObjectsFile SavedGameObjects()
{
    pubwriter::ObjectsFile file;
    file.objects.push_back(SeedObject("cup", 0, 3));
    pubwriter::GameObjectRecipe coat = SeedObject("coat", 1, 4);
    coat.images = SeedImages(4, 6);
    coat.wearable = true;
    coat.variations = {{coat.pictures, "plain"}, SeedVariation(coat.pictures)};
    coat.initialVariation = "plain";
    file.objects.push_back(coat);
    pubwriter::GameObjectRecipe plum = SeedObject("plum", 2, 5);
    plum.consumable = true;
    file.objects.push_back(plum);
    return file;
}

// A saved game that the world accepts: every object where it starts.
inline pubwriter::SavedGame SavedGameSeed()
{
    pubwriter::SavedGame game;
    game.pageName = "hall";
    game.moveableCount = 3;
    game.dropZoneCount = kWorldDropZones;
    const char* names[] = {"cup", "coat", "plum"};
    for (uint32_t i = 0; i < 3; ++i) {
        pubwriter::SavedObject o;
        o.name = names[i];
        o.state = i == 2 ? 6 : 1;
        o.dropPage = o.homePage = "hall";
        o.dropHotspot = o.homeHotspot = "spot" + std::to_string(i);
        o.groupImages = 1;
        o.variation = i == 1 ? "plain" : "";
        game.objects.push_back(o);
    }
    return game;
}

// A console block: "tech" with the zoom page "techzoom" scrolled and the panel "panelrain" for
// unit 6_raine2, the seven colours at 200 to 206, group 31 shown and probe row 2 chosen.
inline std::vector<uint8_t> ConsoleBlockSeed()
{
    std::vector<uint8_t> block(1152, 0);
    auto text = [&](size_t at, const char* name) {
        for (size_t i = 0; name[i] != '\0'; ++i) block[at + i] = static_cast<uint8_t>(name[i]);
    };
    auto word = [&](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i) block[at + i] = static_cast<uint8_t>(value >> (8 * i));
    };
    text(0, "tech");
    text(12, "techzoom");
    text(24, "panelrain");
    const uint32_t words[] = {56, 73, 430, 425, 100, 50, 442, 72, 640, 372};
    for (size_t i = 0; i < std::size(words); ++i) word(36 + 4 * i, words[i]);
    text(76, "6_raine2");
    for (size_t i = 0; i < 256; ++i) block[87 + 4 * i] = static_cast<uint8_t>(i);
    for (uint32_t c = 0; c < 7; ++c) word(1112 + 4 * c, 200 + c);
    word(1140, 1u << 31);
    word(1144, 2);
    word(1148, 1);
    return block;
}

}  // namespace vivfuzz
