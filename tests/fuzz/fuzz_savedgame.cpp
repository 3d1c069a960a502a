// Saved games: the engine's header, then the objects' block read and checked against a small
// world of objects and drop-zones, applied when it was accepted.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/base/engine_globals.h"
#include "engine/base/info_file.h"
#include "engine/objects/game_objects.h"
#include "engine/pages/publication_data.h"
#include "engine/session/saved_game_header.h"
#include "platform/files/paths.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/saved_game_world.h"
#include "tools/pubwriter/info_writer.h"

namespace {

void Write(const char* name, const std::vector<uint8_t>& bytes)
{
    vivfuzz::WriteInput(name, bytes.data(), bytes.size());
}

bool SetUpWorld()
{
    std::snprintf(g_szAppTitle, sizeof g_szAppTitle, "Vivarn");
    pubwriter::InfoFile info;
    info.info.firstPage = 1;
    info.buttonsAndBackgrounds = pubwriter::BuildButtonsBackgrounds({});
    info.pubData = pubwriter::BuildPublicationData(vivfuzz::SavedGameDropZones(), {});
    Write("KESTAINF.DAT", pubwriter::BuildInfoFile(info));
    ReadInfoFile(ReadPublicationSections);
    Write("OBJECTS.DAT", pubwriter::BuildObjectsFile(vivfuzz::SavedGameObjects()));
    return g_GameObjects.Load();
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

    const std::string path = vivfuzz::WriteInput("GAME.SAV", data, size);
    FILE* file = plat::OpenFile(path, "rb");
    if (file == nullptr) return 0;
    std::fseek(file, static_cast<long>(kSavedGameHeaderSize), SEEK_SET);
    uint32_t result = 0;
    const bool read = g_GameObjects.ReadSavedGameData(file, &result, path.c_str());
    std::fclose(file);
    if (read) {
        g_GameObjects.ApplySavedGameData();
        // The next input starts from the world as loaded.
        g_GameObjects.Unload();
        g_GameObjects.Load();
    }
    return 0;
}
