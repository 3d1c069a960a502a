// The game library's palette files (the sites', the journeys' and the special pages' palettes):
// whatever the file holds, the reader takes a whole palette or nothing, and what it takes is
// used as the library uses it: loaded as the working palette, tinted, blended for the time of
// day and mixed with the last palette read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/core/engine_fx.h"
#include "platform/files/paths.h"
#include "tests/fuzz/game_fuzz.h"

namespace {

std::string g_file;

void Prepare()
{
    char pattern[] = "/tmp/vivgamefuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) std::abort();
    plat::UnmapAllDrives();
    plat::MapDrive('D', made);
    g_file = std::string(made) + "/p.pal";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool prepared = [] {
        Prepare();
        return true;
    }();
    (void)prepared;
    vivfuzz::PrepareGameCase();
    std::snprintf(g_EngineFX.m_szDataDir, sizeof g_EngineFX.m_szDataDir, "D:\\");
    std::FILE* file = std::fopen(g_file.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    plat::PaletteEntry first[256];
    std::memset(first, 0x5A, sizeof first);
    plat::PaletteEntry untouched[256];
    std::memcpy(untouched, first, sizeof first);
    if (!g_EngineFX.LoadPaletteFile("p.pal", first)) {
        // A refused file leaves the palette as it was.
        if (std::memcmp(first, untouched, sizeof first) != 0) std::abort();
        return 0;
    }
    // Tinted by the bytes' own first entries, then taken as the working palette.
    g_EngineFX.m_nTintRed = static_cast<int8_t>(first[100].r);
    g_EngineFX.m_nTintGreen = static_cast<int8_t>(first[100].g);
    g_EngineFX.m_nTintBlue = static_cast<int8_t>(first[100].b);
    g_EngineFX.LoadPalette("p.pal", nullptr, 0, 1, 3, 0);
    plat::PaletteEntry second[256];
    std::memcpy(second, g_EngineFX.m_WorkingPalette, sizeof second);
    plat::PaletteEntry mixed[256];
    const double ratio = (first[7].r % 101) / 100.0;
    g_EngineFX.MakeIntermediatePalette(first, second, mixed, ratio, first[9].g);
    g_EngineFX.SetDayNightPalette(first, second, ratio, "a.xft", "b.xft", 1, 1, 0, 3);
    g_EngineFX.TintPalette(mixed);
    return 0;
}
