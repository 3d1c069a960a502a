// Common ground of the saved-game tests: a publication of three pages with six drop-zones on
// the first, six carried objects and one fixed, the objects status bar, the probe library
// answering the save and load events, and a writer game that matches the engine as started.
#pragma once

#include <string>
#include <vector>

#include "tests/engine/objects/objects_fixture.h"
#include "tools/pubwriter/saved_game_writer.h"

class SavedGameFixture : public ObjectsFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Objects 0..5 moveable and wearable in drop-zones 0..5 (APPLE, HAT, CAP, ROCK, PEAR, PLUM),
    // object 6 (STATUE) fixed.
    static std::vector<pubwriter::GameObjectRecipe> Objects();
    // Pages HOME (1, with the drop-zones), OTHER (2) and the panorama PANO (3); page 1 shown.
    void Start(const std::vector<pubwriter::GameObjectRecipe>& objects = Objects());

    // The game as the engine stands after Start, for the writer.
    pubwriter::SavedGame Game() const;
    pubwriter::SavedObject& Object(pubwriter::SavedGame& game, const std::string& name) const;
    // A saved game on drive C (the start directory), and its bytes.
    void WriteSave(const std::string& name, const std::vector<uint8_t>& bytes);
    std::vector<uint8_t> ReadSave(const std::string& name) const;

    // Everything a load may change, to compare before and after a refused one.
    struct Snapshot {
        std::vector<uint32_t> states;
        std::vector<int32_t> dropZones;
        int32_t held = -1;
        std::vector<int32_t> worn;
        std::vector<int32_t> icons;
        uint32_t page = 0;
        uint32_t objectsOff = 0;
        uint32_t zoomRecorded = 0;
        size_t loadEvents = 0;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const;

    std::vector<pubwriter::GameObjectRecipe> objects_;
};
