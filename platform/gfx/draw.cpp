// Lines and shapes on device contexts, drawn with the selected pen and brush.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/gfx/dc.h"
#include "platform/gfx/dc_table.h"
#include "platform/gfx/draw_canvas.h"

namespace plat {

namespace {

struct PenInk {
    int32_t width = 1;
    uint8_t index = 0;
};

std::optional<PenInk> PenOf(const DcState& dc)
{
    if (dc.penData == nullptr || dc.penData->penStyle == kPsNull) return std::nullopt;
    return PenInk{dc.penData->penWidth, DrawCanvas::Index(dc.penData->colour)};
}

std::optional<uint8_t> BrushOf(const GdiObjectData* brush)
{
    if (brush == nullptr || brush->nullBrush) return std::nullopt;
    return DrawCanvas::Index(brush->colour);
}

// The pen's dot at one point: a square of 1 to 3 pixels, rounder for wider pens.
void Stamp(DrawCanvas& canvas, int64_t x, int64_t y, const PenInk& pen)
{
    if (pen.width == 1) {
        canvas.Pixel(x, y, pen.index);
        return;
    }
    const int32_t low = -(pen.width - 1) / 2;
    const double centre = low + (pen.width - 1) / 2.0;
    const double radius2 = (pen.width / 2.0) * (pen.width / 2.0);
    for (int32_t dy = low; dy < low + pen.width; ++dy)
        for (int32_t dx = low; dx < low + pen.width; ++dx)
            if ((dx - centre) * (dx - centre) + (dy - centre) * (dy - centre) <= radius2)
                canvas.Pixel(x + dx, y + dy, pen.index);
}

// Floor of n / d for d > 0.
__int128 FloorDiv(__int128 n, __int128 d)
{
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// A line from (x0, y0) towards (x1, y1), the end point left out unless `withEnd`. Only the
// steps whose major coordinate can touch the writable area are visited, so a line of any
// length costs no more than the area it crosses.
void DrawLine(DrawCanvas& canvas, int64_t x0, int64_t y0, int64_t x1, int64_t y1, const PenInk& pen,
              bool withEnd)
{
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = xMajor ? dx : dy;
    const int64_t minor = xMajor ? dy : dx;
    const int64_t majorStart = xMajor ? x0 : y0;
    const int64_t minorStart = xMajor ? y0 : x0;
    const int64_t steps = std::llabs(major) + (withEnd ? 1 : 0);
    const int64_t direction = major >= 0 ? 1 : -1;
    // Steps t put the major coordinate at majorStart + direction * t; keep those in the area.
    const int64_t reach = pen.width;
    const int64_t lowCoord = (xMajor ? canvas.ClipLeft() : canvas.ClipTop()) - reach;
    const int64_t highCoord = (xMajor ? canvas.ClipRight() : canvas.ClipBottom()) + reach;
    int64_t first = direction > 0 ? lowCoord - majorStart : majorStart - highCoord;
    int64_t last = direction > 0 ? highCoord - majorStart : majorStart - lowCoord;
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, steps - 1);
    // A level or upright hairline, as frames and outlines are, is one run of pixels.
    if (minor == 0 && pen.width == 1) {
        if (first > last) return;
        const int64_t from = majorStart + direction * first, to = majorStart + direction * last;
        const int64_t low = std::min(from, to), high = std::max(from, to) + 1;
        if (xMajor) {
            canvas.Fill(low, minorStart, high, minorStart + 1, pen.index);
        } else {
            canvas.Fill(minorStart, low, minorStart + 1, high, pen.index);
        }
        return;
    }
    const int64_t span = std::max<int64_t>(std::llabs(major), 1);
    for (int64_t t = first; t <= last; ++t) {
        // The minor coordinate nearest the true line, rounded half up.
        const __int128 offset = FloorDiv(__int128{2} * minor * t + span, __int128{2} * span);
        const int64_t a = majorStart + direction * t;
        const int64_t b = minorStart + static_cast<int64_t>(offset);
        Stamp(canvas, xMajor ? a : b, xMajor ? b : a, pen);
    }
}

// An ellipse's box and, for a pie, the angles its segment runs between.
struct EllipseShape {
    double cx = 0, cy = 0;  // centre
    double rx = 0, ry = 0;  // radii reaching the outer edges of the box's pixels
    bool pie = false;
    double start = 0, sweep = 0;  // radians counter-clockwise, y up
};

EllipseShape MakeShape(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    EllipseShape shape;
    shape.cx = static_cast<double>(left + right - 1) / 2.0;
    shape.cy = static_cast<double>(top + bottom - 1) / 2.0;
    shape.rx = static_cast<double>(right - left) / 2.0;
    shape.ry = static_cast<double>(bottom - top) / 2.0;
    return shape;
}

double AngleOf(const EllipseShape& shape, double x, double y)
{
    const double angle = std::atan2(shape.cy - y, x - shape.cx);
    return angle < 0 ? angle + 2 * std::numbers::pi : angle;
}

bool InSegment(const EllipseShape& shape, double x, double y)
{
    if (!shape.pie) return true;
    double from = AngleOf(shape, x, y) - shape.start;
    if (from < 0) from += 2 * std::numbers::pi;
    return from <= shape.sweep;
}

// Fills the shape with the brush and rings it with the pen, pixel by pixel over the part of
// its box that can be written.
void PaintEllipse(DrawCanvas& canvas, const EllipseShape& shape, const std::optional<PenInk>& pen,
                  const std::optional<uint8_t>& brush)
{
    if (shape.rx <= 0 || shape.ry <= 0) return;
    const double ring = pen ? pen->width : 0;
    const double innerX = shape.rx - ring;
    const double innerY = shape.ry - ring;
    const int64_t x0 =
        std::max<int64_t>(canvas.ClipLeft(), static_cast<int64_t>(std::floor(shape.cx - shape.rx)));
    const int64_t x1 = std::min<int64_t>(canvas.ClipRight(),
                                         static_cast<int64_t>(std::ceil(shape.cx + shape.rx)) + 1);
    const int64_t y0 =
        std::max<int64_t>(canvas.ClipTop(), static_cast<int64_t>(std::floor(shape.cy - shape.ry)));
    const int64_t y1 = std::min<int64_t>(canvas.ClipBottom(),
                                         static_cast<int64_t>(std::ceil(shape.cy + shape.ry)) + 1);
    for (int64_t y = y0; y < y1; ++y) {
        for (int64_t x = x0; x < x1; ++x) {
            const double px = static_cast<double>(x) - shape.cx;
            const double py = static_cast<double>(y) - shape.cy;
            if ((px * px) / (shape.rx * shape.rx) + (py * py) / (shape.ry * shape.ry) > 1.0)
                continue;
            if (!InSegment(shape, static_cast<double>(x), static_cast<double>(y))) continue;
            const bool inner = innerX > 0 && innerY > 0 &&
                               (px * px) / (innerX * innerX) + (py * py) / (innerY * innerY) <= 1.0;
            if (!inner && pen)
                canvas.Pixel(x, y, pen->index);
            else if (brush)
                canvas.Pixel(x, y, *brush);
        }
    }
    if (!shape.pie || !pen) return;
    // The two radii of a pie, from the centre to the edge.
    for (double angle : {shape.start, shape.start + shape.sweep}) {
        const double ux = std::cos(angle);
        const double uy = -std::sin(angle);
        const double scale =
            1.0 / std::sqrt((ux * ux) / (shape.rx * shape.rx) + (uy * uy) / (shape.ry * shape.ry));
        DrawLine(canvas, std::llround(shape.cx), std::llround(shape.cy),
                 std::llround(shape.cx + ux * (scale - 0.5)),
                 std::llround(shape.cy + uy * (scale - 0.5)), *pen, true);
    }
}

// Runs a drawing call on a known context whose pixels could be had.
template <typename F>
bool Draw(DcHandle handle, F draw)
{
    auto lock = LockGdi();
    DcState* dc = FindDc(handle);
    if (dc == nullptr) return false;
    DrawCanvas canvas(*dc);
    if (canvas.Failed()) return false;
    draw(*dc, canvas);
    return true;
}

}  // namespace

bool LineTo(DcHandle handle, int32_t x, int32_t y)
{
    return Draw(handle, [&](DcState& dc, DrawCanvas& canvas) {
        if (auto pen = PenOf(dc)) DrawLine(canvas, dc.currentX, dc.currentY, x, y, *pen, false);
        dc.currentX = x;
        dc.currentY = y;
    });
}

bool Rectangle(DcHandle handle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return Draw(handle, [&](DcState& dc, DrawCanvas& canvas) {
        int64_t l = std::min(left, right), r = std::max(left, right);
        int64_t t = std::min(top, bottom), b = std::max(top, bottom);
        const auto pen = PenOf(dc);
        if (pen) {
            const int64_t w = pen->width;
            canvas.Fill(l, t, r, std::min(t + w, b), pen->index);
            canvas.Fill(l, std::max(b - w, t), r, b, pen->index);
            canvas.Fill(l, t, std::min(l + w, r), b, pen->index);
            canvas.Fill(std::max(r - w, l), t, r, b, pen->index);
            l += w;
            t += w;
            r -= w;
            b -= w;
        }
        if (auto brush = BrushOf(dc.brushData.get())) canvas.Fill(l, t, r, b, *brush);
    });
}

bool FillRect(DcHandle handle, const Rect& rect, GdiObject brush)
{
    auto lock = LockGdi();
    const auto data = FindObject(brush);
    if (data == nullptr || data->kind != GdiObjectData::Kind::Brush) return false;
    return Draw(handle, [&](DcState&, DrawCanvas& canvas) {
        if (auto index = BrushOf(data.get()))
            canvas.Fill(rect.left, rect.top, rect.right, rect.bottom, *index);
    });
}

bool Ellipse(DcHandle handle, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    return Draw(handle, [&](DcState& dc, DrawCanvas& canvas) {
        PaintEllipse(canvas, MakeShape(left, top, right, bottom), PenOf(dc),
                     BrushOf(dc.brushData.get()));
    });
}

bool Pie(DcHandle handle, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t x1,
         int32_t y1, int32_t x2, int32_t y2)
{
    return Draw(handle, [&](DcState& dc, DrawCanvas& canvas) {
        EllipseShape shape = MakeShape(left, top, right, bottom);
        shape.pie = true;
        shape.start = AngleOf(shape, x1, y1);
        shape.sweep = AngleOf(shape, x2, y2) - shape.start;
        // The same radial twice makes the whole ellipse.
        if (shape.sweep <= 0) shape.sweep += 2 * std::numbers::pi;
        PaintEllipse(canvas, shape, PenOf(dc), BrushOf(dc.brushData.get()));
    });
}

}  // namespace plat
