// The game library's block of a saved game, read whole into a small world: a block refused at
// reading or at applying leaves the block the world writes as it was. A block taken is run for
// an hour of game time, saved, loaded into the world built afresh and saved again the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "game/story/game_progress.h"
#include "game/world/timeline.h"
#include "tests/fuzz/block_world.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::BuildBlockWorld();
    const std::vector<uint8_t> before = vivfuzz::WriteGameBlock();
    std::vector<uint8_t> input(data, data + size);
    FILE* file = fmemopen(input.empty() ? nullptr : input.data(), input.size(), "rb");
    std::vector<uint8_t> block;
    const bool read = file && g_GameProgress.ReadBlock(file, block);
    if (file) std::fclose(file);
    if (!read || !g_GameProgress.ApplyBlock(block, true)) {
        if (vivfuzz::WriteGameBlock() != before) std::abort();  // a refusal changed the game
        return 0;
    }
    g_Timeline.SkipTime(3600, 0);
    const std::vector<uint8_t> saved = vivfuzz::WriteGameBlock();
    if (saved.empty()) return 0;

    vivfuzz::BuildBlockWorld();
    if (!g_GameProgress.ApplyBlock(saved, true)) std::abort();  // its own block refused
    if (vivfuzz::WriteGameBlock() != saved) std::abort();
    return 0;
}
