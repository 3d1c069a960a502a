// Writes page files (PAGES.DAT and the console's VIVARN4.DAT): pages with every record kind,
// their images raw or zlib-compressed, inline or in the dyna-load area, and the page table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pubwriter {

struct PageAction {
    uint32_t verb = 0;
    std::array<uint32_t, 8> p{};  // p1..p8
};

struct Ornament {
    std::string name;
    uint32_t type = 1;
    uint32_t flags = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t image = 0;
    uint32_t transparentColour = 0;  // 0x00RRGGBB
};

struct Hotspot {
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom inclusive
    uint32_t flags = 0;
    uint32_t button = 0;
    PageAction action;
    std::string name;
};

struct TimedAction {
    uint32_t flags = 0;
    uint32_t delay = 0;  // 250 ms units
    uint32_t repeatCount = 0;
    uint32_t period = 0;  // 250 ms units
    PageAction action;
    std::string name;
};

struct PageImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // width x height palette indices, top row first
    bool compressed = false;      // zlib, rows top-down; raw rows are stored bottom-up
    bool dynaLoad = false;        // pixel data behind the block instead of inline
};

struct TextItem {
    uint32_t style = 0;
    std::string text;
    int32_t x = 0;
    int32_t y = 0;  // baseline
};

struct CrossFade {
    std::vector<uint32_t> steps;  // one per blend stage: frames.size() + 1 of them
    uint32_t fileNameIndex = 0;
    std::vector<uint32_t> frames;  // intermediate frames, at most 8
    std::string name;
};

struct Page {
    std::string name;  // at most 11 characters
    uint32_t flags = 0;
    uint32_t width = 0;  // 0: the book size
    uint32_t height = 0;
    uint32_t compassOrigin = 0;
    uint32_t backgroundNumber = 0;
    std::vector<Ornament> ornaments;
    std::vector<std::string> fileNames;
    std::vector<Hotspot> hotspots;
    std::vector<TimedAction> timedActions;
    std::vector<PageImage> images;        // Release build mode
    std::vector<std::string> imageFiles;  // Edit build mode: bitmap file names, used instead
    std::vector<TextItem> textItems;
    std::vector<CrossFade> crossFades;
};

// Offset of each list in a written block, for tests that damage one on purpose.
struct PageBlockLayout {
    uint32_t imageOffset = 0;
    uint32_t textOffset = 0;
    uint32_t crossFadeOffset = 0;
};

// A page's data block, and the dyna-load bytes that go directly behind it.
std::vector<uint8_t> BuildPageBlock(const Page& page, std::vector<uint8_t>* dynaLoad = nullptr,
                                    PageBlockLayout* layout = nullptr);

// The whole file: page count, table, then each block followed by its dyna-load area. The
// table entry carries the page's name and popup flag exactly as its header does.
std::vector<uint8_t> BuildPageFile(const std::vector<Page>& pages);

bool WritePageFile(const std::string& hostPath, const std::vector<Page>& pages,
                   std::string* error = nullptr);

// A zlib stream of the bytes (for images and for tests that compare with zlib itself).
std::vector<uint8_t> CompressBytes(const std::vector<uint8_t>& bytes);

}  // namespace pubwriter
