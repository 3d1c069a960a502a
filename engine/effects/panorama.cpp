/*
 * Turns a cylindrical picture into a flat perspective view, and scrolls the main view by scripted
 * moves. The projection is computed exactly on a coarse grid only; WarpPanoramaView interpolates
 * it from line to line and RenderPanoramaSpan along each line, so no trigonometry runs per pixel.
 * PanView breaks a move into steps, each of which sets the scroll velocity and has the view
 * redrawn. InstallPanoramicView hooks the warp into the composition and the single-move pan into
 * the dispatcher.
 */
#include "engine/effects/panorama.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/actions/dispatcher.h"
#include "engine/base/input_helpers.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"
#include "engine/window/view_scroll.h"
#include "platform/gfx/host_input.h"

namespace {

// The 2560 columns are one full turn, so the radius in columns is 2560 / (2 * pi), about 407.44.
// It has to change together with kPanoramaColumns.
constexpr double kCylinderRadius = 407.4366547808163;
constexpr double kDegreesToRadians = 0.0174532925;
constexpr double kPi = 3.14159265358979323846;
// 51.48 degrees, the panorama's half-height, as radians.
constexpr double kHalfHeightRadians = 0.8984954979;
// A field of view of 0 would make the focal length infinite.
constexpr double kLargestFocalLength = 1.0e6;
constexpr int32_t kSpanCount = 20;
constexpr int32_t kSpanWidth = 32;

// Double to 16.16 without undefined behaviour for values out of range.
int32_t ToFixed(double value)
{
    const double scaled = value * 65536.0;
    if (!(scaled > -2147483648.0)) return std::numeric_limits<int32_t>::min();
    if (!(scaled < 2147483647.0)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(scaled);
}

// Rounds toward minus infinity for a positive divisor, where plain division rounds toward zero: -1
// by 256 gives -1 and not 0. Without it, positions just left of column 0 would be read from column
// 0 too.
int64_t FloorDiv(int64_t value, int64_t divisor)
{
    int64_t q = value / divisor;
    if ((value % divisor) != 0 && value < 0) --q;
    return q;
}

// The slow walk of a span that touches an edge: columns wrap, rows are held.
void RenderWrappedSpan(const uint8_t* source, uint8_t* last, int64_t u, int64_t v, int64_t du,
                       int64_t dv)
{
    for (int32_t m = kSpanWidth - 1; m >= 0; --m) {
        int64_t column = FloorDiv(u, 256) % kPanoramaColumns;
        if (column < 0) column += kPanoramaColumns;
        const int64_t row = std::clamp<int64_t>(FloorDiv(v, 512), 0, kPanoramaRows - 1);
        *last-- = source[row * kPanoramaColumns + column];
        u += du;
        v += dv;
    }
}

}  // namespace

void ComputeWarpGrid(int32_t yaw, int32_t pitch, int32_t fieldOfView, WarpGrid* grid)
{
    const double fieldDegrees = fieldOfView / 1024.0;
    // One turn at most is added or taken, which brings a yaw above -3840 and up to 3840 into
    // -1279..1280; 2000 becomes -560.
    int64_t correctedYaw = yaw;
    if (correctedYaw > 1280) correctedYaw -= kPanoramaColumns;
    if (correctedYaw <= -1280) correctedYaw += kPanoramaColumns;
    grid->yaw = static_cast<int32_t>(correctedYaw);
    double pitchDegrees = pitch / 1024.0;

    // Half the view's width over the tangent of half the field of view, hence the 360: 75 degrees
    // gives about 417 pixels.
    double focal = 320.0 / std::tan(fieldDegrees * kPi / 360.0);
    if (!std::isfinite(focal) || focal > kLargestFocalLength) focal = kLargestFocalLength;
    // At this focal length, about 146.5 pixels, half the view's height spans just the picture's
    // half-height. A shorter one would show more than the picture holds, so wider fields of view
    // are held here.
    const double lowest = 184.0 / std::tan(kHalfHeightRadians);
    if (lowest > focal) focal = lowest;
    grid->focalLength = focal;

    // The pitch may go only until the middle of the view's upper or lower edge meets the picture's
    // edge: 51.48 degrees less the angle of half the view's height. At a focal length of 417 that
    // angle is about 23.8 degrees, which leaves about 27.7 either way.
    double limit = 51.48 + (-180.0 / kPi) * std::atan((368.0 / (2.0 * focal)) / 1.0);
    if (limit < 0.0) limit = 0.0;
    grid->pitchLimit = limit;
    if (limit < pitchDegrees) pitchDegrees = limit;
    if (-limit > pitchDegrees) pitchDegrees = -limit;
    grid->pitch = static_cast<int32_t>(pitchDegrees * 1024.0);

    const double p = pitchDegrees * kDegreesToRadians;
    const double c = std::cos(p);
    const double s = std::sin(p);
    const double a = focal * c;
    const double b = focal * s;
    for (int32_t j = 0; j < kWarpGridRows; ++j) {
        const double y = -184.0 + 32.0 * j;
        // Tilts the grid point by the pitch: d is its depth and n its height afterwards. A
        // positive pitch raises n at the view's centre and so reads lower rows of the picture.
        const double d = a - y * s;
        const double n = std::trunc(y * c + b);
        const double t = n * kCylinderRadius;
        for (int32_t i = 0; i < kWarpGridColumns; ++i) {
            const double x = -320.0 + 32.0 * i;
            WarpPoint& point = grid->points[j][i];
            point.u =
                ToFixed(kCylinderRadius * std::atan2(x, d) + static_cast<double>(correctedYaw));
            const double distance = std::sqrt(x * x + d * d);
            point.v = distance > 0.0 ? ToFixed(t / distance + 512.0) : ToFixed(512.0);
        }
    }
}

void RenderPanoramaSpan(const uint8_t* source, uint8_t* line, const WarpPoint points[21])
{
    for (int32_t k = kSpanCount - 1; k >= 0; --k) {
        const WarpPoint& right = points[k + 1];
        const WarpPoint& left = points[k];
        // 16.16 to u with 8 fraction bits and v with 9, as the walk keeps them.
        const int32_t du = static_cast<int32_t>((int64_t{left.u} - right.u) >> 5) >> 8;
        const int32_t dv = static_cast<int32_t>((int64_t{left.v} - right.v) >> 5) >> 7;
        int64_t u = right.u >> 8;
        const int64_t v = right.v >> 7;
        // The yaw and atan2 can give columns left of 0. Adding a turn brings the right end into
        // the picture; a span that then still crosses an edge fails the check below.
        if (right.u < 0) u += int64_t{kPanoramaColumns} << 8;
        uint8_t* last = line + k * kSpanWidth + (kSpanWidth - 1);
        // The samples are linear along the span: its two ends bound them all.
        const int64_t uEnd = u + int64_t{kSpanWidth - 1} * du;
        const int64_t vEnd = v + int64_t{kSpanWidth - 1} * dv;
        const int64_t columnLimit = int64_t{kPanoramaColumns} << 8;
        const int64_t rowLimit = int64_t{kPanoramaRows} << 9;
        const bool inside = std::min(u, uEnd) >= 0 && std::max(u, uEnd) < columnLimit &&
                            std::min(v, vEnd) >= 0 && std::max(v, vEnd) < rowLimit;
        if (!inside) {
            RenderWrappedSpan(source, last, u, v, du, dv);
            continue;
        }
        auto pu = static_cast<int32_t>(u);
        auto pv = static_cast<int32_t>(v);
        for (int32_t m = kSpanWidth - 1; m >= 0; --m) {
            *last-- = source[(pv >> 9) * kPanoramaColumns + (pu >> 8)];
            pu += du;
            pv += dv;
        }
    }
}

void WarpPanoramaView(PanoramaViewState& state)
{
    WarpGrid grid;
    ComputeWarpGrid(state.yaw, state.pitch, state.fieldOfView, &grid);
    // Written back before the null check, so a call without pictures still corrects the caller's
    // yaw and pitch.
    state.yaw = grid.yaw;
    state.pitch = grid.pitch;
    if (state.source == nullptr || state.destination == nullptr) return;
    WarpPoint line[kWarpGridColumns];
    WarpPoint step[kWarpGridColumns];
    for (int32_t j = 0; j < kWarpGridRows - 1; ++j) {
        for (int32_t i = 0; i < kWarpGridColumns; ++i) {
            const WarpPoint& top = grid.points[j][i];
            const WarpPoint& bottom = grid.points[j + 1][i];
            line[i] = top;
            step[i].u = static_cast<int32_t>((int64_t{bottom.u} - top.u) >> 5);
            step[i].v = static_cast<int32_t>((int64_t{bottom.v} - top.v) >> 5);
        }
        const int32_t first = 32 * j;
        RenderPanoramaSpan(state.source, state.destination + first * state.destinationPitch, line);
        const int32_t lines = std::min(31, kWarpViewHeight - 1 - first);
        for (int32_t r = 1; r <= lines; ++r) {
            for (int32_t i = 0; i < kWarpGridColumns; ++i) {
                line[i].u += step[i].u;
                line[i].v += step[i].v;
            }
            RenderPanoramaSpan(state.source,
                               state.destination + (first + r) * state.destinationPitch, line);
        }
    }
}

namespace {

int64_t Magnitude(int64_t value)
{
    return value < 0 ? -value : value;
}

// At most the remaining distance, with the remaining value's sign.
int64_t TakeStep(int64_t remaining, int64_t step)
{
    return Magnitude(remaining) <= Magnitude(step) ? remaining : step;
}

// Kept over all moves and passes of one PanView call. The counter rises with each update call, and
// a flag that stops being 1 ends its kind of update for the rest of the run.
struct PanRun {
    int32_t counter = 0;
    uint32_t timeBasedGoesOn = 1;
    uint32_t animationsGoOn = 1;
};

// One step of the pan: the velocity, then the media update that may redraw the view itself,
// else the view update, then the window animations.
void PanStep(TCMainWnd& wnd, PanRun& run, int32_t sx, int32_t sy)
{
    wnd.SetScrollVelocity(sx, sy);
    uint32_t viewUpdated = 0;
    if (run.timeBasedGoesOn == 1)
        run.timeBasedGoesOn = UpdateTimeBasedFiles(run.counter++, &viewUpdated);
    if (viewUpdated == 0) wnd.UpdateView(run.counter++, true);
    if (run.animationsGoOn == 1)
        run.animationsGoOn = UpdateAllSpriteAnimations(static_cast<uint32_t>(run.counter++), 1, 0);
}

int32_t Signed(uint32_t step, int32_t direction)
{
    const int64_t magnitude = step;
    return static_cast<int32_t>(std::clamp<int64_t>(direction < 0 ? -magnitude : magnitude,
                                                    std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void RunMove(TCMainWnd& wnd, PanRun& run, PanMove& move)
{
    if (move.dx == 0 && move.dy == 0) return;
    // A distance within the step is done in one go, marked by a step of 0. The mark stays in the
    // list, and later passes then take the same path with the same result.
    if (Magnitude(move.dx) <= move.stepX) move.stepX = 0;
    if (Magnitude(move.dy) <= move.stepY) move.stepY = 0;
    if (move.stepX == 0 && move.stepY == 0) {
        PanStep(wnd, run, move.dx, move.dy);
        return;
    }
    const int64_t sx = move.stepX == 0 ? move.dx : Signed(move.stepX, move.dx);
    const int64_t sy = move.stepY == 0 ? move.dy : Signed(move.stepY, move.dy);
    int64_t rx = move.dx;
    int64_t ry = move.dy;
    // A move of (100, 10) with steps (30, 20) runs as (30, 10), (30, 0), (30, 0), (10, 0): the
    // shorter axis finishes first and then stands still.
    for (;;) {
        const int64_t tx = TakeStep(rx, sx);
        const int64_t ty = TakeStep(ry, sy);
        rx -= tx;
        ry -= ty;
        int32_t beforeX = 0, beforeY = 0;
        wnd.GetScrollPosition(&beforeX, &beforeY);
        PanStep(wnd, run, static_cast<int32_t>(tx), static_cast<int32_t>(ty));
        if (rx == 0 && ry == 0) return;
        int32_t afterX = 0, afterY = 0;
        wnd.GetScrollPosition(&afterX, &afterY);
        // The view rests at an edge: the rest of this move would change nothing.
        if (afterX == beforeX && afterY == beforeY) return;
    }
}

void WarpFromComposition(const WarpParameters& parameters)
{
    PanoramaViewState state;
    state.source = parameters.page;
    state.destination = parameters.target;
    state.destinationPitch = parameters.targetPitch;
    state.yaw = parameters.centreColumn;
    state.pitch = parameters.pitch;
    state.fieldOfView = parameters.scaledFieldOfView;
    WarpPanoramaView(state);
}

}  // namespace

bool PanView(PanMove* moves, uint32_t count, uint32_t repeats, uint32_t first, uint32_t last)
{
    if (g_pMainWnd == nullptr || moves == nullptr || first > last || last >= count) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    wnd.SetStatusBarCursorMode(false);
    // The old value is put back at the end and not a plain 1, so a pan started with actions off
    // leaves them off.
    const uint32_t actionsEnabled = g_bActionsEnabled;
    g_bActionsEnabled = 0;
    PanRun run;
    // The counter has 64 bits because repeats may be the largest u32, which a 32-bit counter could
    // never exceed.
    for (uint64_t pass = 0; pass <= repeats; ++pass) {
        for (uint32_t i = first; i <= last; ++i) {
            RunMove(wnd, run, moves[i]);
            if (i == last) break;  // last may be the largest u32
        }
    }
    wnd.SetScrollVelocity(0, 0);
    if (g_bPanningMode != 0 && g_nMouseWindow == kMainWindowId && g_bCtrlState == 0) {
        const plat::Point centre = wnd.GetVisibleAreaCentre();
        plat::SetCursorPos(centre.x, centre.y);
    }
    FlushMouseMessages();
    PostMouseMoveMessage();
    g_bActionsEnabled = actionsEnabled;
    return true;
}

bool PanViewOnce(int32_t dx, int32_t dy, int32_t stepX, int32_t stepY)
{
    // A negative step turns into a huge unsigned one, so the distance fits in it and the move is
    // done in one step.
    PanMove move{dx, dy, static_cast<uint32_t>(stepX), static_cast<uint32_t>(stepY)};
    return PanView(&move, 1, 0, 0, 0);
}

void InstallPanoramicView()
{
    g_pfnWarpPanoramaView = WarpFromComposition;
    g_ActionServices.panView = PanViewOnce;
}
