// TCPage: screen and page coordinates on scrolled and panoramic main pages, and the compass
// sector of a panoramic view.
#include <cmath>

#include "engine/display/display_manager.h"
#include "engine/link/control_program.h"
#include "engine/pages/tc_page.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// One radian of turn covers this many page pixels, so a full circle of 2 x pi radians takes about
// 2560 of them.
constexpr double kPanoramaPixelsPerRadian = 407.4;
constexpr int32_t kPanoramaCentreX = 320;
constexpr int32_t kPanoramaCentreY = 184;
constexpr uint32_t kCompassSectors = 8;

// v brought into 0..size-1; negative values are wrapped too.
int64_t WrapInto(int64_t v, int64_t size)
{
    // WrapInto(-5, 640): the remainder is -5, adding 640 gives 635, and the last remainder keeps
    // 635. Size must not be 0.
    return ((v % size) + size) % size;
}

}  // namespace

bool TCPage::IsPanoramic() const
{
    return m_bLoaded && m_bScrollable && (m_Block.Header().flags & kPageWrapAround) != 0 &&
           m_dwWidth != ScreenWidth();
}

bool TCPage::ScreenToPage(plat::Point& point) const
{
    if (!m_bLoaded) return false;
    if (!m_bScrollable) return true;
    // The projection is chosen by the exact page size, not by the wrap-around flag that
    // IsPanoramic tests.
    if (m_dwWidth == kPanoramaWidth && m_dwHeight == kPanoramaHeight) {
        double fieldOfView = 90.0;
        int32_t pitch = 0, centre = 0;
        if (m_pOwner != nullptr) m_pOwner->GetPanoramaView(&fieldOfView, &pitch, &centre);
        const double dx = point.x - kPanoramaCentreX;
        const double dy = point.y - kPanoramaCentreY;
        // Distance from the eye to the screen plane in pixels; dividing by 360 halves the angle.
        // At 90 degrees tan(45) is 1, so f is 320.
        const double f = kPanoramaCentreX / std::tan(fieldOfView * kPi / 360.0);
        // Pitch counts 1024ths of a degree; the next two lines tilt the ray (dy, f) by it.
        const double a = pitch * kPi / (180.0 * 1024.0);
        const double y = dy * std::cos(a) + f * std::sin(a);
        const double z = f * std::cos(a) - dy * std::sin(a);
        // At 90 degrees, pitch 0 and centre 0, screen x 0 gives atan(-1) x 407.4, cut to -319,
        // which the test below brings round to the page's right end.
        int64_t x = static_cast<int64_t>(std::atan(dx / z) * kPanoramaPixelsPerRadian + centre);
        if (x < 0) {
            x += kPanoramaWidth;
        } else if (x >= kPanoramaWidth) {
            x -= kPanoramaWidth;
        }
        point.x = static_cast<int32_t>(x);
        // Dividing by the ray's horizontal length gives its height on a cylinder of radius 1,
        // scaled like x and counted from the page's middle row.
        point.y = static_cast<int32_t>(y / std::sqrt(dx * dx + z * z) * kPanoramaPixelsPerRadian +
                                       kPanoramaHeight / 2);
        return true;
    }
    int32_t scrollX = 0, scrollY = 0;
    if (m_pOwner != nullptr) m_pOwner->GetScrollPosition(&scrollX, &scrollY);
    point.x = static_cast<int32_t>(WrapInto(int64_t{point.x} + scrollX, m_dwWidth));
    point.y = static_cast<int32_t>(WrapInto(int64_t{point.y} + scrollY, m_dwHeight));
    return true;
}

bool TCPage::PageRectToView(plat::Rect& rect) const
{
    if (!m_bLoaded || !m_bScrollable) return false;
    int32_t scrollX = 0, scrollY = 0;
    if (m_pOwner != nullptr) m_pOwner->GetScrollPosition(&scrollX, &scrollY);
    const int64_t screenW = ScreenWidth();
    const int64_t width = m_dwWidth;
    rect.top -= scrollY;
    rect.bottom -= scrollY;
    // With width 2560, screen 640 and scrollX 2400, a left edge of 100 is below 480, so shift
    // becomes 160 and the edge lands at 260.
    int64_t shift = -int64_t{scrollX};
    // Past the right end the view shows the page's start again: a rectangle there is moved
    // right to where it appears.
    if (scrollX > width - screenW && rect.left < screenW - width + scrollX) shift = width - scrollX;
    rect.left = static_cast<int32_t>(rect.left + shift);
    rect.right = static_cast<int32_t>(rect.right + shift);
    return true;
}

bool TCPage::GetViewDirection(uint32_t* width, uint32_t* compassOrigin, int32_t* centreX) const
{
    if (!m_bDisplayed || !IsPanoramic()) return false;
    plat::Point centre{static_cast<int32_t>(ScreenWidth() / 2), 0};
    ScreenToPage(centre);
    *width = m_dwWidth;
    *compassOrigin = m_Block.Header().compassOrigin;
    *centreX = centre.x;
    return true;
}

void TCPage::UpdateViewDirection(bool force)
{
    uint32_t width = 0, origin = 0;
    int32_t x = 0;
    if (!GetViewDirection(&width, &origin, &x)) return;
    // Taking off width / 16, half a sector, centres sector 1 on the origin. Width 2560, origin 0:
    // x 100 gives 0.8125, sector 1; x 2500 gives 8.3125, corrected to 0.3125, again sector 1.
    double s = kCompassSectors * (x - (origin - width / 16.0)) / width;
    if (s < 0) s += kCompassSectors;
    if (s >= kCompassSectors) s -= kCompassSectors;
    // Guards against a far-off origin, which one correction each way leaves outside the circle.
    const int64_t floored = static_cast<int64_t>(std::floor(s));
    const uint32_t sector = static_cast<uint32_t>(WrapInto(floored, kCompassSectors)) + 1;
    // Reset stores 0, which no sector equals, so the first update after a load is reported even
    // without force.
    if (sector == m_dwCompassSector && !force) return;
    m_dwCompassSector = sector;
    g_ControlProgram.OnCompassHeading(sector);
}
