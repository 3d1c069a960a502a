/*
 * Builds a page filled with colour index 7, saves it in the given directory and has the window
 * display it from the reopened file.
 */
#include "tests/engine/media/bench_page.h"

#include <string>
#include <vector>

#include "engine/window/main_wnd.h"
#include "tools/pubwriter/page_writer.h"

bool ShowBenchPage(TCMainWnd& wnd, const std::filesystem::path& dir, std::FILE** pageFile)
{
    pubwriter::Page page;
    page.name = "p";
    page.width = 640;
    page.height = 480;
    page.images = {{640, 480, std::vector<uint8_t>(640 * 480, 7), false, false}};
    page.ornaments = {{"back", 1, 0, 0, 0, 0, 0}};
    std::vector<uint8_t> dyna;
    std::vector<uint8_t> block = pubwriter::BuildPageBlock(page, &dyna);
    const auto length = static_cast<uint32_t>(block.size());
    // The length was taken before this, so it covers the page block alone, although the dyna bytes
    // follow it in the file.
    block.insert(block.end(), dyna.begin(), dyna.end());
    const std::string pagePath = (dir / "page.dat").string();
    std::FILE* out = std::fopen(pagePath.c_str(), "wb");
    if (out == nullptr) return false;
    std::fwrite(block.data(), 1, block.size(), out);
    std::fclose(out);
    *pageFile = std::fopen(pagePath.c_str(), "rb");
    plat::Surface* surface = nullptr;
    plat::Point start{0, 0};
    return *pageFile != nullptr && wnd.GetPage().Display(*pageFile, 0, length, surface, 1, start);
}
