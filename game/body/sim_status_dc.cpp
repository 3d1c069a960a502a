/*
 * Borrows the engine's sim-status device context for the life of one object and draws text, lines
 * and dots on it. If the engine lends no context, dc_ stays 0 and the drawing methods do nothing.
 * String and StringBefore load their text and hand it to Text, while Line and Dot first pass
 * through UseColour, which keeps one pen and one brush of its own. The two free functions bring
 * doubles into int range for figures and coordinates.
 */
#include "game/body/sim_status_dc.h"

#include <cmath>
#include <limits>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"

namespace {

constexpr size_t kTextMax = 100;

}  // namespace

SimStatusDC::SimStatusDC()
{
    uint32_t dc = 0;
    if (!GetReleaseSimStatusDC(1, &dc)) return;
    dc_ = dc;
    if (g_EngineFX.m_hSystemFont) plat::SelectObject(dc_, g_EngineFX.m_hSystemFont);
    plat::SetBkMode(dc_, plat::kTransparent);
}

SimStatusDC::~SimStatusDC()
{
    if (!dc_) return;
    // A GDI object must not be deleted while a DC has it selected, so the pen and brush the DC
    // came with go back in first.
    if (oldPen_) plat::SelectObject(dc_, oldPen_);
    if (oldBrush_) plat::SelectObject(dc_, oldBrush_);
    if (pen_) plat::DeleteObject(pen_);
    if (brush_) plat::DeleteObject(brush_);
    uint32_t dc = dc_;
    GetReleaseSimStatusDC(0, &dc);
}

void SimStatusDC::Text(const char* text, int32_t x, int32_t y, plat::ColorRef colour, Align align)
{
    if (!dc_ || !text) return;
    plat::TextExtent extent{};
    if (align != Align::Left && plat::GetTextExtentPoint(dc_, text, &extent))
        x -= align == Align::Right ? extent.cx : extent.cx / 2;
    plat::SetTextColor(dc_, colour);
    plat::TextOut(dc_, x, y, text);
}

void SimStatusDC::String(uint32_t id, int32_t x, int32_t y, plat::ColorRef colour, Align align)
{
    char text[kTextMax + 1] = {};
    LoadGameString(id, text, sizeof text);
    Text(text, x, y, colour, align);
}

void SimStatusDC::StringBefore(uint32_t id, int32_t x, int32_t y, plat::ColorRef colour,
                               int32_t right)
{
    char text[kTextMax + 1] = {};
    LoadGameString(id, text, sizeof text);
    plat::TextExtent extent{};
    // With x 604, right 638 and a text 40 wide, 644 passes the edge and x becomes 598.
    if (dc_ && plat::GetTextExtentPoint(dc_, text, &extent) && x + extent.cx > right)
        x = right - extent.cx;
    Text(text, x, y, colour);
}

void SimStatusDC::UseColour(plat::ColorRef colour)
{
    if (!dc_) return;
    const plat::GdiObject pen = plat::CreatePen(plat::kPsSolid, 1, colour);
    const plat::GdiObject brush = plat::CreateSolidBrush(colour);
    const plat::GdiObject replacedPen = plat::SelectObject(dc_, pen);
    const plat::GdiObject replacedBrush = plat::SelectObject(dc_, brush);
    // Only the first call gets the DC's own pen back, which is kept for the destructor. Later
    // calls get back the pen made here before, by now deselected and free to delete.
    if (pen_) {
        plat::DeleteObject(pen_);
    } else {
        oldPen_ = replacedPen;
    }
    if (brush_) {
        plat::DeleteObject(brush_);
    } else {
        oldBrush_ = replacedBrush;
    }
    pen_ = pen;
    brush_ = brush;
}

void SimStatusDC::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::ColorRef colour)
{
    if (!dc_) return;
    UseColour(colour);
    plat::MoveToEx(dc_, x0, y0);
    plat::LineTo(dc_, x1, y1);
}

void SimStatusDC::Dot(int32_t x, int32_t y, plat::ColorRef colour)
{
    if (!dc_) return;
    UseColour(colour);
    // GDI leaves out the right and bottom edges of the box, so this spans five pixels centred on
    // the point.
    plat::Ellipse(dc_, x - 2, y - 2, x + 3, y + 3);
}

void SimStatusDC::Gauge(int32_t x0, int32_t y0, int32_t x1, int32_t y1, plat::ColorRef colour)
{
    Line(x0, y0, x1, y1, colour);
    Dot(x1, y1, colour);
}

int32_t TruncToInt(double value)
{
    if (std::isnan(value)) return 0;
    // Casting an out-of-range double to int32_t is undefined, so the limits come first: 3e9 gives
    // 2147483647, and -2.7 reaches the cast and gives -2.
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t PanelPixel(double value)
{
    const int32_t v = TruncToInt(value);
    return v < -100000 ? -100000 : v > 100000 ? 100000 : v;
}
