// SimStatusDC: the engine's device context of the sim-status window, lent for one panel's
// drawing and given back when it goes, with the panels' text, gauges and dots.
#pragma once

#include <cstdint>

#include "platform/gfx/dc.h"

class SimStatusDC {
public:
    // Text alignment on its x.
    enum class Align { Left, Right, Centre };

    SimStatusDC();
    ~SimStatusDC();
    SimStatusDC(const SimStatusDC&) = delete;
    SimStatusDC& operator=(const SimStatusDC&) = delete;

    explicit operator bool() const { return dc_ != 0; }
    plat::DcHandle dc() const { return dc_; }

    void Text(const char* text, int32_t x, int32_t y, plat::ColorRef colour,
              Align align = Align::Left);
    // A string of the library's table.
    void String(uint32_t id, int32_t x, int32_t y, plat::ColorRef colour,
                Align align = Align::Left);
    // A string of the library's table from x, moved left as far as it must to end by `right`.
    void StringBefore(uint32_t id, int32_t x, int32_t y, plat::ColorRef colour, int32_t right);
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::ColorRef colour);
    // A small ellipse from (x - 2, y - 2) to (x + 3, y + 3).
    void Dot(int32_t x, int32_t y, plat::ColorRef colour);
    // A line from the start to the end with a dot at the end.
    void Gauge(int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::ColorRef colour);
    // Selects a pen and a brush of the colour (the DC keeps them until the next call).
    void UseColour(plat::ColorRef colour);

private:
    plat::DcHandle dc_ = 0;
    plat::GdiObject pen_ = 0;
    plat::GdiObject brush_ = 0;
    plat::GdiObject oldPen_ = 0;
    plat::GdiObject oldBrush_ = 0;
};

// A value held to the int range before truncation toward zero; not a number gives 0.
int32_t TruncToInt(double value);
// A pixel position from a value that may lie far outside the panel, held to +-100000.
int32_t PanelPixel(double value);
