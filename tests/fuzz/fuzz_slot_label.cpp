// A saved game's file as the load page labels its slot: the library reads the offset of its
// block, the description and the version straight from the file, and asks the engine about
// its objects. Whatever the file holds, the label is a whole text inside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/events/event_handlers.h"
#include "interface/control_codes.h"
#include "platform/files/paths.h"
#include "tools/engine_recorder/recording_engine_window.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Directory()
{
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("fuzz_slot_label_" + std::to_string(getpid()));
        fs::create_directories(d);
        plat::MapDrive('S', d.string());
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static RecordingEngineWindow* engine = [] {
        auto* e = new RecordingEngineWindow();
        e->startDirectory = "S:\\";
        return e;
    }();
    // The engine's verdict on the objects rides on the input's last byte.
    const uint32_t objectsOutOfDate = size > 0 ? data[size - 1] & 1u : 0u;
    engine->respond = [objectsOutOfDate](uint32_t code, ControlFunctionBlock* b) {
        if (code == kCfIsSavedGameOutOfDate) b->flag1 = objectsOutOfDate;
    };
    engine->calls.clear();
    FILE* file = std::fopen((Directory() / "saved game 1.sav").c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    uint32_t used = 0;
    const char* text = nullptr;
    OnGetSavedGameInfo(1, &used, &text, 0);
    if (used != 1 || text == nullptr) std::abort();
    // The menu draws the label as a string: it ends inside the library's text buffer.
    if (strnlen(text, 256) >= 256) std::abort();
    if (objectsOutOfDate && std::strcmp(text, "Out of date file: Saved Game 1.sav") != 0)
        std::abort();
    return 0;
}
