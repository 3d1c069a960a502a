// The small world the saved-game target reads its inputs against, shared with the seeds: four
// drop-zones on page "hall" and three objects (one wearable, one consumable).
#pragma once

#include <string>
#include <vector>

#include "tools/pubwriter/objects_writer.h"
#include "tools/pubwriter/publication_writer.h"
#include "tools/pubwriter/saved_game_writer.h"

namespace vivfuzz {

inline std::vector<pubwriter::DropZone> SavedGameDropZones()
{
    std::vector<pubwriter::DropZone> zones;
    for (uint32_t i = 0; i < 4; ++i) zones.push_back({1, i, "hall", "spot" + std::to_string(i), 1});
    return zones;
}

inline pubwriter::ObjectsFile SavedGameObjects()
{
    pubwriter::ObjectsFile file;
    const char* names[] = {"cup", "coat", "plum"};
    for (uint32_t i = 0; i < 3; ++i) {
        pubwriter::GameObjectRecipe o;
        o.name = names[i];
        for (uint32_t n = 0; n < 3; ++n) {
            pubwriter::ObjectImage image;
            image.width = image.height = 4 + n;
            image.pixels.assign(size_t{image.width} * image.height, uint8_t(3 + i));
            o.images.push_back(image);
        }
        o.pictures.normal[0].image = 1;
        o.pictures.holding = {{2, 0, 0, false, 0, 0}, {2, 1, 1, false, 0, 5}};
        o.pictures.icon = 3;
        o.pictures.wornIcon = 3;
        o.pictures.wearing = {2, 0, 0, false, 0, 0};
        o.startDropZone = i;
        o.wearable = i == 1;
        o.consumable = i == 2;
        file.objects.push_back(o);
    }
    return file;
}

// A saved game that the world accepts: every object where it starts.
inline pubwriter::SavedGame SavedGameSeed()
{
    pubwriter::SavedGame game;
    game.pageName = "hall";
    game.moveableCount = 3;
    game.dropZoneCount = 4;
    const char* names[] = {"cup", "coat", "plum"};
    for (uint32_t i = 0; i < 3; ++i) {
        pubwriter::SavedObject o;
        o.name = names[i];
        o.state = i == 2 ? 6 : 1;
        o.dropPage = o.homePage = "hall";
        o.dropHotspot = o.homeHotspot = "spot" + std::to_string(i);
        o.groupImages = 1;
        game.objects.push_back(o);
    }
    return game;
}

}  // namespace vivfuzz
