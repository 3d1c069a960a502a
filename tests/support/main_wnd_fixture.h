// Common ground of the main window's tests: the display fixture with a book of 640 x 368
// placed 56 lines down, the main window created on the headless host, and pages from the
// publication writer shown in it.
#pragma once

#include <cstdio>
#include <memory>

#include "engine/window/main_wnd.h"
#include "tests/support/display_fixture.h"
#include "tools/pubwriter/page_writer.h"

struct ProbeState;

class MainWndFixture : public DisplayFixture {
public:
    // A page whose every pixel in column c holds c % 251 (row r adds r / 8 so rows differ).
    static pubwriter::Page ColumnPage(const char* name, uint32_t width, uint32_t height,
                                      uint32_t flags = 0);
    static uint8_t ColumnPixel(int32_t column, int32_t row)
    {
        return static_cast<uint8_t>((column % 251 + row / 8) % 251);
    }

protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the book size and lines from the top, then creates the window; false when the
    // creation failed.
    bool CreateWindow(uint32_t bookWidth, uint32_t bookHeight, int32_t linesFromTop);
    // Shows the page in the main window (as page number 1) starting at (x, y).
    bool ShowPage(const pubwriter::Page& page, int32_t x = 0, int32_t y = 0);
    // Loads the probe game library and starts the link on the main window (create it first).
    ProbeState* StartProbe();

    std::unique_ptr<TCMainWnd> wnd;
    ProbeState* probe = nullptr;
    FILE* pageFile = nullptr;
};
