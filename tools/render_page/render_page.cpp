// render_page: draws one page of a page file as the engine does, without a screen, and
// writes it to an 8-bit BMP so that a person can look at it.
//
//   render_page PAGES.DAT PAGE OUT.BMP [--palette PUB.PAL] [--info KESTAINF.DAT] [--data DIR]
//               [--console]
//
// PAGE is a page number or name. The palette gives the BMP its colours and the ornaments'
// transparent colours their indices; the info file brings the book size, the build mode, the
// buttons and the text styles; DIR is the data directory (Edit build mode's image files and
// the publication's font file). --console paints a page of the console's VIVARN4.DAT as the
// console does (its palette: --palette VIVARN4.PAL).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/info_file.h"
#include "engine/display/palettes.h"
#include "engine/pages/buttons_backgrounds.h"
#include "engine/pages/page_table.h"
#include "engine/pages/publication_data.h"
#include "engine/pages/surface_page_owner.h"
#include "engine/pages/tc_page.h"
#include "platform/base/reader.h"
#include "platform/files/paths.h"
#include "platform/gfx/palette.h"
#include "tools/pubwriter/bmp_writer.h"
#include "tools/render_page/console_paint.h"

namespace {

int Fail(const char* text)
{
    std::fprintf(stderr, "render_page: %s\n", text);
    return 1;
}

bool ReadPalette(const char* path, plat::Palette& palette)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    uint64_t length = 0;
    const bool ok = ReadRiffPalette(file, palette, &length) == PaletteFileStatus::Ok;
    std::fclose(file);
    return ok;
}

bool ReadBytes(std::FILE* file, uint64_t offset, uint64_t size, std::vector<uint8_t>& out)
{
    out.resize(size);
    return std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0 &&
           std::fread(out.data(), 1, size, file) == size;
}

// The info file's block and its two sections, read as start-up reads them.
bool ReadInfo(const char* path)
{
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::vector<uint8_t> header, block;
    InfoFileHeader offsets;
    bool ok = ReadBytes(file, kInfoHeaderOffsetsAt, 12, header);
    if (ok) {
        plat::ByteReader r(header.data(), header.size());
        ok = r.ReadU32(offsets.pubInfoOffset) && r.ReadU32(offsets.pubDataOffset) &&
             r.ReadU32(offsets.buttonsAndBackgroundsOffset);
    }
    ok = ok && ReadBytes(file, offsets.pubInfoOffset, kPubInfoBlockSize, block) &&
         ParsePubInfoBlock(block.data(), block.size(), g_PubInfo);
    if (ok) {
        g_dwBookWidth = g_PubInfo.bookWidth;
        g_dwBookHeight = g_PubInfo.bookHeight;
        ok = ReadPublicationSections(file, offsets, path);
    }
    std::fclose(file);
    return ok;
}

void PrintMessages()
{
    for (uint32_t i = 0; i < g_nQueuedMessages && i < kQueuedMessageSlots; ++i) {
        std::fprintf(stderr, "render_page: engine: %s\n", g_aszQueuedMessages[i]);
    }
}

int WriteBmp(const plat::Surface& surface, const plat::Palette& palette, const char* outPath,
             uint32_t n, const char* name)
{
    pubwriter::Bmp8 bmp;
    bmp.width = static_cast<uint32_t>(surface.Width());
    bmp.height = static_cast<uint32_t>(surface.Height());
    bmp.palette = palette;
    for (int32_t y = 0; y < surface.Height(); ++y) {
        bmp.pixels.insert(bmp.pixels.end(), surface.Row(y), surface.Row(y) + surface.Width());
    }
    std::string error;
    if (!pubwriter::WriteBmp8(outPath, bmp, &error)) return Fail(error.c_str());
    std::printf("%s: page %u \"%s\", %d x %d\n", outPath, n, name, surface.Width(),
                surface.Height());
    return 0;
}

// The console fills its main and panel pages with its transparent colour, (0, 255, 255), the
// lowest index of that colour in its palette.
int WriteConsolePage(const TCPageTable& table, uint32_t n, uint32_t offset, uint32_t length,
                     const plat::Palette& palette, const char* outPath)
{
    uint8_t fill = 0;
    for (size_t i = palette.size(); i-- > 0;) {
        if (palette[i].r == 0 && palette[i].g == 255 && palette[i].b == 255)
            fill = static_cast<uint8_t>(i);
    }
    std::string error;
    auto surface = PaintConsolePage(table.File(), offset, length, n, fill, &error);
    PrintMessages();
    if (!surface) return Fail(error.c_str());
    return WriteBmp(*surface, palette, outPath, n, table.GetName(n));
}

}  // namespace

int Run(int argc, char** argv);

int main(int argc, char** argv)
{
    const int result = Run(argc, argv);
    // Released before exit: the platform's font table may be gone by the time globals die.
    g_PublicationData.Free();
    g_ButtonsBackgrounds.Free();
    return result;
}

int Run(int argc, char** argv)
{
    if (argc < 4) {
        return Fail(
            "usage: render_page PAGES.DAT PAGE OUT.BMP [--palette PUB.PAL] "
            "[--info KESTAINF.DAT] [--data DIR] [--console]");
    }
    const char* pagesPath = argv[1];
    const char* pageArg = argv[2];
    const char* outPath = argv[3];
    const char* palettePath = nullptr;
    const char* infoPath = nullptr;
    bool console = false;
    for (int i = 4; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--console") == 0) {
            console = true;
            --i;  // a switch without a value
        } else if (i + 1 >= argc) {
            return Fail("an option lacks its value");
        } else if (std::strcmp(argv[i], "--palette") == 0) {
            palettePath = argv[i + 1];
        } else if (std::strcmp(argv[i], "--info") == 0) {
            infoPath = argv[i + 1];
        } else if (std::strcmp(argv[i], "--data") == 0) {
            plat::MapDrive('D', argv[i + 1]);
            std::snprintf(g_szDataDirectory, sizeof g_szDataDirectory, "D:\\");
        } else {
            return Fail("unknown option");
        }
    }

    // Messages for the user are kept, not shown: there is no screen to show them on.
    g_bScreenOwned = 1;
    g_PubInfo.buildMode = 1;
    plat::Palette palette{};
    if (palettePath != nullptr && !ReadPalette(palettePath, palette)) {
        return Fail("the palette file cannot be read");
    }
    plat::SetPaletteInForce(palette);
    if (infoPath != nullptr && !ReadInfo(infoPath)) {
        PrintMessages();
        return Fail("the info file cannot be read");
    }

    TCPageTable table;
    std::FILE* file = std::fopen(pagesPath, "rb");
    if (file == nullptr || !table.ReadFrom(file, pagesPath)) {
        PrintMessages();
        return Fail("the page file cannot be read");
    }
    char* end = nullptr;
    uint32_t n = static_cast<uint32_t>(std::strtoul(pageArg, &end, 10));
    if (end == pageArg || *end != '\0') n = table.FindByName(pageArg);
    uint32_t offset = 0, length = 0;
    if (!table.GetLocation(n, &offset, &length)) return Fail("no such page");

    if (console) return WriteConsolePage(table, n, offset, length, palette, outPath);

    // A popup page is drawn as a popup shows it, any other page as the main window does.
    const PageTableEntry* entry = table.Entry(n);
    SurfacePageOwner owner;
    TCPage page;
    const bool popup = (entry->flags & kPagePopup) != 0;
    page.SetOwner(&owner, popup ? 0 : kMainWindowId);
    if (popup) {
        std::vector<uint8_t> bytes;
        uint32_t width = 0, height = 0;
        if (ReadBytes(table.File(), uint64_t(offset) + 4, 8, bytes)) {
            plat::ByteReader r(bytes.data(), bytes.size());
            r.ReadU32(width);
            r.ReadU32(height);
        }
        owner.MakePageSurface(width != 0 ? width : g_dwBookWidth,
                              height != 0 ? height : g_dwBookHeight);
        if (!owner.surface) return Fail("the page's size is not one a surface can have");
    }
    plat::Surface* surface = owner.surface.get();
    plat::Point start;
    const bool shown = page.Display(table.File(), offset, length, surface, n, start);
    PrintMessages();
    if (!shown || surface == nullptr) return Fail("the page cannot be displayed");
    return WriteBmp(*surface, palette, outPath, n, page.PageName());
}
