// Saved games: the engine's header, the console's block read, checked and written back the
// same, then the objects' block read and checked against a small world of objects, drop-zones
// and the status bar; a block that was accepted is applied,
// drawn and played with, then saved again, and that block must be accepted in its turn.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/console/console_saved_state.h"
#include "engine/objects/game_objects.h"
#include "engine/session/saved_game_header.h"
#include "engine/window/return_zoom.h"
#include "platform/base/reader.h"
#include "platform/files/paths.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/objects_world.h"
#include "tests/fuzz/saved_game_world.h"

namespace {

// The console's block after the header: a block the console accepts is written back as read
// and read again to the same. The objects' block follows it; false when it cannot be found.
bool ReadConsoleBlock(const uint8_t* data, size_t size, size_t* objects)
{
    plat::ByteReader reader(data, size);
    uint32_t length = 0;
    if (!reader.Seek(kSavedGameHeaderSize) || !reader.ReadU32(length) ||
        size - reader.Position() < length)
        return false;
    *objects = reader.Position() + length;
    ConsoleSavedState state;
    if (!ReadConsoleSavedState(data + reader.Position(), length, state)) return true;
    plat::ByteWriter out;
    WriteConsoleSavedState(state, out);
    const std::vector<uint8_t> first = out.Take();
    if (first.size() != kConsoleSavedBlockSize) std::abort();
    ConsoleSavedState again;
    if (!ReadConsoleSavedState(first.data(), kConsoleSavedBlockSize, again)) std::abort();
    plat::ByteWriter second;
    WriteConsoleSavedState(again, second);
    if (second.Take() != first) std::abort();
    return true;
}

bool SetUpWorld()
{
    if (!vivfuzz::SetUpObjectsWorld()) return false;
    const std::vector<uint8_t> objects = pubwriter::BuildObjectsFile(vivfuzz::SavedGameObjects());
    vivfuzz::WriteInput("OBJECTS.DAT", objects.data(), objects.size());
    return g_GameObjects.Load();
}

// Reads the objects' block at `offset` of the file at `path`.
bool ReadBlock(const std::string& path, long offset, uint32_t* result)
{
    FILE* file = plat::OpenFile(path, "rb");
    if (file == nullptr) return false;
    std::fseek(file, offset, SEEK_SET);
    const bool read = g_GameObjects.ReadSavedGameData(file, result, path.c_str());
    std::fclose(file);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vivfuzz::Prepare();
    static const bool world = SetUpWorld();
    if (!world) return 0;
    plat::ByteReader reader(data, size);
    SavedGameHeader header;
    if (!ReadSavedGameHeader(reader, header)) return 0;
    int32_t x = 0, y = 0;
    ReturnZoomEndPosition(header.zoom, 2560, &x, &y);

    size_t objects = kSavedGameHeaderSize;
    if (header.consoleOpen == 1 && !ReadConsoleBlock(data, size, &objects)) return 0;

    const std::string path = vivfuzz::WriteInput("GAME.SAV", data, size);
    uint32_t result = 0;
    if (!ReadBlock(path, static_cast<long>(objects), &result)) return 0;
    if (g_GameObjects.ApplySavedGameData()) {
        vivfuzz::DrawObjects();
        // Saved again as applied: the engine must take its own block back.
        const std::string again = "D:\\AGAIN.SAV";
        FILE* out = plat::OpenFile(again, "wb");
        if (out != nullptr) {
            const bool written = g_GameObjects.WriteSavedGameData(out, &result, again.c_str());
            std::fclose(out);
            if (written && !ReadBlock(again, 0, &result)) std::abort();
            g_GameObjects.DiscardSavedGameData();
        }
        vivfuzz::PlayWithObjects();
    }
    // The next input starts from the world as loaded.
    vivfuzz::EndPlay();
    g_GameObjects.Load();
    return 0;
}
