// Numbers, text and gauge lines drawn straight into an engine window: the window's context is
// borrowed for the life of the object, written in the library's system font on a transparent
// background, and handed back when it ends.
#pragma once

#include <cstdint>

#include "game/world/page_controls.h"
#include "platform/gfx/dc.h"

// The place a reading takes on a page: its gauge's line from (x0, y0) to (x1, y1) at its longest
// and its number, whose integer part ends at (numberX, numberY), with room round both for the
// widest value the system font writes there.
PageReadout ReadingPlace(const char* page, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         int32_t numberX, int32_t numberY);

class CPanelReadout {
public:
    // Borrows the window's context; without one every drawing call does nothing. `redraw` goes
    // back with the context so that the engine recomposes the window before it presents.
    CPanelReadout(int32_t window, plat::ColorRef colour, uint32_t redraw);
    ~CPanelReadout();
    CPanelReadout(const CPanelReadout&) = delete;
    CPanelReadout& operator=(const CPanelReadout&) = delete;

    bool Lent() const { return dc_ != 0; }
    // Text whose left edge is at x.
    void Text(int32_t x, int32_t y, const char* text);
    // Text broken between words to fit the rectangle; returns the height it took (0 when
    // nothing was drawn).
    int32_t WrappedText(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text);
    // Text whose right edge is at x.
    void TextEndingAt(int32_t x, int32_t y, const char* text);
    // The value in the format, placed so that its integer part ("%d") ends at x; decimals run on
    // past it.
    void NumberEndingAt(int32_t x, int32_t y, const char* format, double value);
    // A line of the readout's colour, width pixels wide.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width);
    // A gauge: a vertical line rising from (x, base) by Pixels(length).
    void Rise(int32_t x, int32_t base, double length, int32_t width);
    // A window for text ending at x: the rectangle `widest` would take there, filled with
    // `ground`, so that a value written into it replaces the one before.
    void WindowEndingAt(int32_t x, int32_t y, const char* widest, plat::ColorRef ground);
    // Each place filled with the ground, so that what is written there next stands alone.
    void Clear(const PageReadouts& places, plat::ColorRef ground);
    // A rectangle filled with its own colour, right and bottom edges excluded.
    void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, plat::ColorRef colour);

    // A gauge length truncated toward zero, far values (and NaN) held to the screen's order of
    // size.
    static int32_t Pixels(double length);

private:
    int32_t Width(const char* text) const;

    int32_t window_;
    uint32_t redraw_;
    plat::ColorRef colour_;
    plat::DcHandle dc_ = 0;
    plat::GdiObject previousFont_ = 0;
    plat::GdiObject previousPen_ = 0;
    plat::GdiObject pen_ = 0;
    int32_t penWidth_ = 0;
};
