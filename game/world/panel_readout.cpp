/*
 * Works out the rectangle a reading needs and draws readings through a borrowed window context.
 * The constructor borrows the context and sets font and colours, the drawing calls share it and
 * one cached pen, and the destructor puts the old objects back before returning it. If the context
 * is refused, dc_ stays 0 and each drawing call leaves early.
 */
#include "game/world/panel_readout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"

// The smallest rectangle round both gauge and number. A gauge from (100, 200) to (100, 120) with
// its number at (110, 210) gives left 58, top 118, right 154, bottom 234; the extra 1 on the pen's
// far side is there because right and bottom are exclusive.
PageReadout ReadingPlace(const char* page, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         int32_t numberX, int32_t numberY)
{
    // A sign and four figures before the number's end, a point and three decimals after it, a
    // line of the 18-pixel font; a gauge's pen is up to 3 pixels wide.
    constexpr int32_t kBefore = 52, kAfter = 44, kLine = 24, kPen = 2;
    PageReadout place;
    place.page = page ? page : "";
    place.left = std::min({x0 - kPen, x1 - kPen, numberX - kBefore});
    place.top = std::min({y0 - kPen, y1 - kPen, numberY});
    place.right = std::max({x0 + kPen + 1, x1 + kPen + 1, numberX + kAfter});
    place.bottom = std::max({y0 + kPen + 1, y1 + kPen + 1, numberY + kLine});
    return place;
}

CPanelReadout::CPanelReadout(int32_t window, plat::ColorRef colour, uint32_t redraw)
    : window_(window), redraw_(redraw), colour_(colour)
{
    uint32_t dc = 0;
    if (!GetEngineWindowDC(window, &dc, nullptr, nullptr)) return;
    dc_ = dc;
    if (g_EngineFX.m_hSystemFont) previousFont_ = plat::SelectObject(dc_, g_EngineFX.m_hSystemFont);
    plat::SetTextColor(dc_, colour);
    plat::SetBkMode(dc_, plat::kTransparent);
}

CPanelReadout::~CPanelReadout()
{
    if (!dc_) return;
    // The old pen goes back in first, since GDI does not delete an object still selected into a
    // context.
    if (previousPen_) plat::SelectObject(dc_, previousPen_);
    if (pen_) plat::DeleteObject(pen_);
    if (previousFont_) plat::SelectObject(dc_, previousFont_);
    ReleaseEngineWindowDC(window_, dc_, redraw_, 1);
}

// Does not test dc_ itself; its callers do so first.
int32_t CPanelReadout::Width(const char* text) const
{
    plat::TextExtent extent;
    return plat::GetTextExtentPoint(dc_, text, &extent) ? extent.cx : 0;
}

void CPanelReadout::Text(int32_t x, int32_t y, const char* text)
{
    if (dc_ && text) plat::TextOut(dc_, x, y, text);
}

int32_t CPanelReadout::WrappedText(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   const char* text)
{
    if (!dc_ || !text) return 0;
    plat::Rect rect{left, top, right, bottom};
    return plat::DrawText(dc_, text, &rect, plat::kDtWordBreak | plat::kDtNoPrefix);
}

void CPanelReadout::TextEndingAt(int32_t x, int32_t y, const char* text)
{
    if (dc_ && text) plat::TextOut(dc_, x - Width(text), y, text);
}

void CPanelReadout::NumberEndingAt(int32_t x, int32_t y, const char* format, double value)
{
    if (!dc_) return;
    char text[64];
    char whole[32];
    // With "%.2f", 12.75 is placed by the width of "12", so ".75" runs on past x. The clamp
    // matters because converting NaN or an out-of-range double to int is undefined.
    std::snprintf(text, sizeof text, format, value);
    // The integer part as the readout counts it: truncated, not rounded; held to the int range.
    const double clamped = std::isnan(value) ? 0.0 : std::clamp(value, -2.0e9, 2.0e9);
    std::snprintf(whole, sizeof whole, "%d", static_cast<int>(clamped));
    plat::TextOut(dc_, x - Width(whole), y, text);
}

void CPanelReadout::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width)
{
    if (!dc_) return;
    if (!pen_ || width != penWidth_) {
        const plat::GdiObject pen = plat::CreatePen(plat::kPsSolid, width, colour_);
        if (!pen) return;
        const plat::GdiObject replaced = plat::SelectObject(dc_, pen);
        // Only the first pen replaces the window's own, which is kept for the destructor. Later
        // ones replace a pen made here, deleted once it is no longer selected.
        if (pen_) {
            plat::DeleteObject(pen_);
        } else {
            previousPen_ = replaced;
        }
        pen_ = pen;
        penWidth_ = width;
    }
    plat::MoveToEx(dc_, x0, y0);
    plat::LineTo(dc_, x1, y1);
}

void CPanelReadout::Rise(int32_t x, int32_t base, double length, int32_t width)
{
    // Screen y grows downward, so a base of 200 and a length of 35.9 end at 165.
    Line(x, base, x, base - Pixels(length), width);
}

void CPanelReadout::WindowEndingAt(int32_t x, int32_t y, const char* widest, plat::ColorRef ground)
{
    plat::TextExtent extent;
    if (!dc_ || !widest || !plat::GetTextExtentPoint(dc_, widest, &extent)) return;
    constexpr int32_t kMargin = 2;
    Fill(x - extent.cx - kMargin, y, x + kMargin, y + extent.cy, ground);
}

void CPanelReadout::Clear(const PageReadouts& places, plat::ColorRef ground)
{
    for (const PageReadout& at : places) Fill(at.left, at.top, at.right, at.bottom, ground);
}

void CPanelReadout::Fill(int32_t left, int32_t top, int32_t right, int32_t bottom,
                         plat::ColorRef colour)
{
    if (!dc_) return;
    const plat::GdiObject brush = plat::CreateSolidBrush(colour);
    if (!brush) return;
    plat::FillRect(dc_, plat::Rect{left, top, right, bottom}, brush);
    plat::DeleteObject(brush);
}

int32_t CPanelReadout::Pixels(double length)
{
    // Written as a negated test so that NaN, which fails every comparison, is caught here and
    // gives -10000.
    if (!(length > -10000.0)) return -10000;
    if (length > 10000.0) return 10000;
    return static_cast<int32_t>(length);
}
