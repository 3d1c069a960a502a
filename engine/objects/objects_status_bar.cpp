/*
 * Keeps a list of object icons, renders them into one off-screen strip, and shows the part of that
 * strip that lies under the bar. Edits to the list recount the places, rebuild the strip, and then
 * choose a scroll position, in that order, since each step reads what the one before it set. Mouse
 * moves only store a horizontal offset and put the pointer back at the centre; the scroll timer
 * applies the offset later. Whatever lies at the bar's centre is the selected object, for clicks
 * as well as for the reports to the control program.
 */
#include "engine/objects/objects_status_bar.h"

#include <algorithm>
#include <cstdio>

#include "engine/base/engine_log.h"
#include "engine/base/engine_settings.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/display/transparent_blit.h"
#include "engine/link/control_program.h"
#include "engine/objects/game_objects.h"
#include "platform/base/tick.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/host_input.h"

// The drawing code below reads the armed flag, so the strip can show without the mouse on the bar.
// A deadline of 0xFFFFFFFF means that none is running.
TCObjectsStatusBarWnd g_ObjectsStatusBar;
TCObjectsBarHooks g_ObjectsBarHooks;
uint32_t g_dwStatusBarRedrawDeadline = 0xFFFFFFFFu;
uint32_t g_bStatusBarRedrawArmed = 0;

namespace {

// Marks that no idle wait is pending, so the scroll timer settles the bar once after a move and
// not on every tick.
constexpr uint32_t kNoMoveTime = 0xFFFFFFFFu;
constexpr int32_t kHalfCell = kStatusBarCellWidth / 2;

// Returns null on failure, after reporting it with the size and the DirectDraw error, so callers
// only need to pass the failure on.
std::unique_ptr<plat::Surface> MakeStripSurface(uint32_t width, uint32_t height)
{
    plat::GfxResult result = plat::kGfxOk;
    auto surface =
        plat::Surface::Create(static_cast<int32_t>(width), static_cast<int32_t>(height), &result);
    if (surface == nullptr)
        ReportEngineFailure(6,
                            "'TCObjectsStatusBarWnd::SetupOffScreenSurface': failed to allocate "
                            "DirectDraw surface of size %lu x %lu in system memory.  DD error = %s",
                            static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                            DirectDrawErrorText(result));
    return surface;
}

}  // namespace

TCObjectsStatusBarWnd::~TCObjectsStatusBarWnd()
{
    Destroy();
}

// Puts the bar back into its uncreated state. Calling it twice is harmless: the font handle is
// zeroed after deletion and the containers are simply emptied again.
void TCObjectsStatusBarWnd::Destroy()
{
    m_pStrip.reset();
    m_aIcons.clear();
    if (m_hFont != 0) plat::DeleteObject(m_hFont);
    m_hFont = 0;
    m_bCreated = false;
    m_bMouseOn = false;
    m_dwPlaces = m_dwStripWidth = 0;
    m_nPendingDelta = 0;
    m_dwLastMoveTime = kNoMoveTime;
    m_nJustPutBack = -1;
}

// Centres the bar horizontally and places it directly below the visible area when placement is 1,
// otherwise directly above it. With a visible area of rows 40 to 440 and a height of 40, that
// gives a top of 440 or of 0. A second call while the bar exists returns true and ignores its
// arguments.
bool TCObjectsStatusBarWnd::Create(uint32_t width, uint32_t height, uint32_t placement,
                                   int32_t windowId)
{
    if (m_bCreated) return true;
    // Used as it stands when no windowRect hook is set. It fills the whole screen, so a bar of any
    // height above 0 then fails the bounds check below.
    plat::Rect visible{0, 0, 640, 480};
    if (g_ScreenWindows.windowRect != nullptr)
        g_ScreenWindows.windowRect(kMainWindowId, &visible, nullptr);
    // 64-bit: a bar size from the info file may be anything.
    const int64_t w = width;
    const int64_t h = height;
    const int64_t left = visible.left + (int64_t{visible.width()} - w) / 2;
    const int64_t top = placement == 1 ? int64_t{visible.bottom} : visible.top - h;
    // The check runs before any member is changed, so a refused size leaves the bar as it was. It
    // also guarantees that the narrowing casts below fit.
    if (left < 0 || top < 0 || left + w > 640 || top + h > 480) {
        ReportEngineFailure(18,
                            "The visible area of the Game Objects Status Bar window exceeds the "
                            "bounds of the screen.");
        return false;
    }
    m_rcBar = plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                         static_cast<int32_t>(left + w), static_cast<int32_t>(top + h)};
    // In screen coordinates, for moving the pointer. It uses the same halving as the mouse code:
    // for a bar from 20 to 620 the centre is 320, which is 300 inside the bar, exactly half its
    // width.
    m_ptCentre =
        plat::Point{m_rcBar.left + m_rcBar.width() / 2, m_rcBar.top + m_rcBar.height() / 2};
    m_nWindowId = windowId;
    // A bar taller than the maximum keeps a strip of the maximum height, centred vertically: 10
    // spare rows put it 5 rows down.
    m_dwStripHeight = std::min(height, kStatusBarMaxStripHeight);
    m_dwStripOffset = (height - m_dwStripHeight) / 2;
    m_aIcons.clear();
    m_dwPlaces = m_dwStripWidth = 0;
    m_pStrip.reset();
    m_dwSourceOffset = m_dwDestOffset = 0;
    m_nScroll = m_nPendingDelta = 0;
    m_nJustPutBack = -1;
    m_bMouseOn = false;
    m_bTransparent = true;
    // -1 means the transparent colour has not been looked up yet; the first Blit that has a strip
    // to draw does it.
    m_nTransparentIndex = -1;
    m_dwLastMoveTime = kNoMoveTime;

    plat::LogFont request;
    request.height = 10;
    request.weight = plat::kFwNormal;
    request.charSet = 0;            // ANSI
    request.outPrecision = 6;       // raster precision
    request.pitchAndFamily = 0x20;  // Swiss, default pitch
    // The empty face takes the platform's fallback face.
    m_hFont = plat::CreateFontIndirect(request);
    // A missing font is only logged and creation still succeeds; PrintCount then writes with
    // whatever font its device context starts with.
    if (m_hFont == 0)
        EngineLog(
            "Failed to create the logical font for writing run-time text on the icons in "
            "the game objects status bar.");
    m_bCreated = true;
    return true;
}

// Counts the cells the strip needs: one for each icon without a group and one for each distinct
// group. Groups none, 4, 4, none give 3 places. The strip's width comes from this number, so it
// must be brought up to date after the list changes and before SetupOffScreenSurface.
void TCObjectsStatusBarWnd::CountPlaces()
{
    m_dwPlaces = 0;
    for (size_t i = 0; i < m_aIcons.size(); ++i) {
        const uint32_t group = m_aIcons[i].group;
        // Looks only at earlier icons, so the first member of a group is the one that counts.
        const bool shared =
            group != kStatusBarNoGroup &&
            std::any_of(m_aIcons.begin(), m_aIcons.begin() + static_cast<std::ptrdiff_t>(i),
                        [group](const StatusBarIcon& e) { return e.group == group; });
        if (!shared) ++m_dwPlaces;
    }
}

// Draws one icon into the strip's cell starting at x. An icon of exactly the cell's size goes
// straight in; any other goes through a temporary surface of its own size, and Blt then receives
// the whole of that surface with the full cell as its destination.
bool TCObjectsStatusBarWnd::DrawIcon(const StatusBarIcon& icon, uint32_t x)
{
    const int32_t cellX = static_cast<int32_t>(x);
    // The icon's rows as the bar was given them: padded to 4 bytes.
    const uint64_t bytes = PaddedRowBytes(icon.width) * icon.height;
    if (icon.width == kStatusBarCellWidth && icon.height == m_dwStripHeight)
        return TransparentBlit(icon.pixels, bytes, cellX, 0, icon.width, icon.height, icon.width,
                               m_pStrip.get(), false, false, 0, 0, 0);
    auto temp = MakeStripSurface(icon.width, icon.height);
    if (temp == nullptr) return false;
    if (!TransparentBlit(icon.pixels, bytes, 0, 0, icon.width, icon.height, icon.width, temp.get(),
                         false, false, 0, 0, 0))
        return false;
    const plat::Rect cell{cellX, 0, cellX + static_cast<int32_t>(kStatusBarCellWidth),
                          static_cast<int32_t>(m_dwStripHeight)};
    const plat::GfxResult result = m_pStrip->Blt(&cell, *temp, nullptr);
    if (result != plat::kGfxOk) {
        ReportEngineFailure(20,
                            "'TCObjectsStatusBarWnd::SetupOffScreenSurface': failed to blit from "
                            "temp. surface to off-screen surface.  DD error = %s",
                            DirectDrawErrorText(result));
        return false;
    }
    return true;
}

// Writes the number of a group's members in the top right corner of its cell, over the icon
// already drawn there. Without a device context the number is left out and the strip is otherwise
// unaffected.
void TCObjectsStatusBarWnd::PrintCount(uint32_t x, uint32_t count)
{
    const plat::DcHandle dc = plat::CreateSurfaceDC(m_pStrip.get());
    if (dc == 0) return;
    if (m_hFont != 0) plat::SelectObject(dc, m_hFont);
    plat::SetBkMode(dc, plat::kOpaque);
    plat::SetBkColor(dc, plat::PaletteRgb(0, 0, 0));
    plat::SetTextColor(dc, plat::PaletteRgb(225, 220, 210));
    plat::SetTextAlign(dc, plat::kTaRight | plat::kTaTop);
    char text[16];
    std::snprintf(text, sizeof text, "%lu", static_cast<unsigned long>(count));
    // With right alignment, x names the right edge of the text, so longer numbers grow to the left
    // and stay off the next cell.
    plat::TextOut(dc, static_cast<int32_t>(x + kStatusBarCellWidth - 1), 0, text);
    plat::DeleteDC(dc);
}

// Rebuilds the whole strip from the list and gives each icon its x in it. Relies on CountPlaces
// having run for the current list. An uncreated bar or an empty list counts as success and leaves
// no strip.
bool TCObjectsStatusBarWnd::SetupOffScreenSurface()
{
    if (!m_bCreated) return true;
    m_pStrip.reset();
    m_dwStripWidth = 0;
    if (m_aIcons.empty()) return true;
    const uint32_t width = kStatusBarCellPitch * m_dwPlaces - 2;
    m_pStrip = MakeStripSurface(width, m_dwStripHeight);
    if (m_pStrip == nullptr) return false;
    m_dwStripWidth = width;
    m_pStrip->ColorFill(nullptr, 0);
    uint32_t x = 0;
    for (size_t i = 0; i < m_aIcons.size(); ++i) {
        StatusBarIcon& icon = m_aIcons[i];
        const auto before = m_aIcons.begin() + static_cast<std::ptrdiff_t>(i);
        const auto first =
            icon.group == kStatusBarNoGroup
                ? before
                : std::find_if(m_aIcons.begin(), before,
                               [&icon](const StatusBarIcon& e) { return e.group == icon.group; });
        // A later member of a group takes the first member's x and is not drawn, so only the first
        // one's picture shows. Members need not be adjacent in the list for this to work.
        if (first != before) {
            icon.x = first->x;
            continue;
        }
        if (!DrawIcon(icon, x)) return false;
        if (icon.group != kStatusBarNoGroup) {
            const auto members =
                std::count_if(m_aIcons.begin(), m_aIcons.end(),
                              [&icon](const StatusBarIcon& e) { return e.group == icon.group; });
            // A group with a single member on the bar looks like an ungrouped icon and gets no
            // number.
            if (members >= 2) PrintCount(x, static_cast<uint32_t>(members));
        }
        icon.x = x;
        x += kStatusBarCellPitch;
    }
    return true;
}

// Turns the scroll position, the strip column shown at the bar's centre, into two offsets of which
// at least one is 0. With a bar 640 wide, position 500 skips 180 strip columns and draws from the
// bar's left edge; position 100 skips none and starts drawing 220 columns in.
void TCObjectsStatusBarWnd::SetOffsets()
{
    const int32_t half = m_rcBar.width() / 2;
    if (m_nScroll > half) {
        m_dwDestOffset = 0;
        m_dwSourceOffset = static_cast<uint32_t>(m_nScroll - half);
    } else {
        m_dwSourceOffset = 0;
        m_dwDestOffset = static_cast<uint32_t>(half - m_nScroll);
    }
}

// Brings the middle of an icon's cell under the bar's centre. Reads the x set by
// SetupOffScreenSurface, so the strip must be rebuilt first. A position outside the list, as on an
// empty bar, changes nothing.
void TCObjectsStatusBarWnd::ScrollTo(int32_t position, bool redraw)
{
    if (position < 0 || static_cast<size_t>(position) >= m_aIcons.size()) return;
    m_nScroll = static_cast<int32_t>(m_aIcons[static_cast<size_t>(position)].x) + kHalfCell;
    SetOffsets();
    if (redraw) DrawAndPresent(true);
}

void TCObjectsStatusBarWnd::DrawAndPresent(bool present)
{
    Blit();
    if (present) PresentFrame(true);
}

// When nothing is under the cursor, the object number goes out as -1 converted to unsigned,
// 0xFFFFFFFF, together with an empty name.
void TCObjectsStatusBarWnd::ReportUnderCursor(uint32_t quiet)
{
    const int32_t object = GetObjectUnderCursor();
    char name[kObjectNameSize] = {};
    if (object >= 0) g_GameObjects.GetName(static_cast<uint32_t>(object), name);
    g_ControlProgram.OnObjectsBar(static_cast<uint32_t>(object), name, quiet);
}

int32_t TCObjectsStatusBarWnd::FindIcon(uint32_t object) const
{
    for (size_t i = 0; i < m_aIcons.size(); ++i)
        if (m_aIcons[i].object == object) return static_cast<int32_t>(i);
    return -1;
}

// A position from 0 up to the icon count is used as given, the count itself meaning the end.
// Otherwise the icon goes after the last member of its group, or to the end when it has no group
// or is the first of one.
bool TCObjectsStatusBarWnd::InsertObject(int32_t position, const uint8_t* pixels, uint32_t width,
                                         uint32_t height, uint32_t object, uint32_t group,
                                         bool quiet)
{
    if (!m_bCreated) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::InsertObject': status bar window not "
                            "created.");
        return false;
    }
    if (pixels == nullptr) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::InsertObject': image pointer cannot be "
                            "NULL.");
        return false;
    }
    // A negative position means none.
    size_t at = m_aIcons.size();
    if (position >= 0 && static_cast<size_t>(position) <= m_aIcons.size()) {
        at = static_cast<size_t>(position);
    } else if (group != kStatusBarNoGroup) {
        // Runs on past the first match to find the last member: with groups 3, 5, 3 a new icon of
        // group 3 goes to index 3.
        for (size_t i = 0; i < m_aIcons.size(); ++i)
            if (m_aIcons[i].group == group) at = i + 1;
    }
    // What rested under the centre stays there: an object put back does not land under the
    // pointer, where the next click on the bar would take it straight back into the hand.
    const int32_t resting = ObjectAtCentre();
    m_aIcons.insert(m_aIcons.begin() + static_cast<std::ptrdiff_t>(at),
                    StatusBarIcon{pixels, width, height, object, group, 0});
    // DeleteObject reads this to avoid settling on the object that has just come back.
    m_nJustPutBack = static_cast<int32_t>(object);
    CountPlaces();
    if (!SetupOffScreenSurface()) return false;
    const int32_t kept = resting >= 0 ? FindIcon(static_cast<uint32_t>(resting)) : -1;
    // On a bar that was empty nothing rested at the centre, so the new icon itself is brought
    // there.
    ScrollTo(kept >= 0 ? kept : static_cast<int32_t>(at), false);
    if (m_bMouseOn) {
        DrawAndPresent(!quiet);
        ReportUnderCursor(quiet ? 1 : 0);
    }
    return true;
}

// Removes the object and brings the icon that moved into its index under the centre, or the last
// icon when the end was removed: taking index 4 of 5 leaves 4 icons and selects index 3.
bool TCObjectsStatusBarWnd::DeleteObject(uint32_t object)
{
    if (!m_bCreated) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::DeleteObject': status bar window not "
                            "created.");
        return false;
    }
    const int32_t found = FindIcon(object);
    if (found < 0) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::DeleteObject': object number %lu is "
                            "invalid.",
                            static_cast<unsigned long>(object));
        return false;
    }
    // The mark must not outlive the icon it names, or it would still be set for an object no
    // longer on the bar.
    if (m_nJustPutBack == static_cast<int32_t>(object)) m_nJustPutBack = -1;
    m_aIcons.erase(m_aIcons.begin() + found);
    CountPlaces();
    if (!SetupOffScreenSurface()) return false;
    if (!m_aIcons.empty()) {
        int32_t next = std::min(found, static_cast<int32_t>(m_aIcons.size()) - 1);
        // The object taken from the bar had the one the hand held put back first: when that
        // one took the place, its neighbour comes under the centre instead, or clicks there
        // would take the two by turns.
        if (m_aIcons.size() > 1 &&
            static_cast<int32_t>(m_aIcons[static_cast<size_t>(next)].object) == m_nJustPutBack)
            next = next > 0 ? next - 1 : next + 1;
        ScrollTo(next, false);
    }
    if (m_bMouseOn) {
        DrawAndPresent(true);
        ReportUnderCursor(0);
    }
    return true;
}

// Replaces an icon's picture and scrolls to it. The group stays the same, so the places need no
// recount.
bool TCObjectsStatusBarWnd::ChangeObjectImage(uint32_t object, const uint8_t* pixels,
                                              uint32_t width, uint32_t height, bool quiet)
{
    if (!m_bCreated) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::ChangeObjectImage': status bar window "
                            "not created.");
        return false;
    }
    if (pixels == nullptr) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::ChangeObjectImage': image pointer "
                            "cannot be NULL.");
        return false;
    }
    const int32_t found = FindIcon(object);
    if (found < 0) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::ChangeObjectImage': object number %lu "
                            "does not exist on the status bar.",
                            static_cast<unsigned long>(object));
        return false;
    }
    StatusBarIcon& icon = m_aIcons[static_cast<size_t>(found)];
    icon.pixels = pixels;
    icon.width = width;
    icon.height = height;
    if (!SetupOffScreenSurface()) return false;
    ScrollTo(found, false);
    if (m_bMouseOn) {
        DrawAndPresent(!quiet);
        ReportUnderCursor(quiet ? 1 : 0);
    }
    return true;
}

// For pixels changed in place behind the pointer the bar already holds: it redraws the strip from
// them and, unlike ChangeObjectImage, leaves the scroll position alone.
bool TCObjectsStatusBarWnd::OnObjectImageUpdate(uint32_t object)
{
    if (!m_bCreated) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::OnObjectImageUpdate': status bar window "
                            "not created.");
        return false;
    }
    if (FindIcon(object) < 0) {
        ReportEngineFailure(7,
                            "'TCObjectsStatusBarWnd::OnObjectImageUpdate': object number %lu "
                            "does not exist on the status bar.",
                            static_cast<unsigned long>(object));
        return false;
    }
    if (!SetupOffScreenSurface()) return false;
    if (m_bMouseOn) DrawAndPresent(true);
    return true;
}

// The scroll offsets keep their old values, which does no harm while there is no strip to draw;
// the next insertion sets them again through ScrollTo.
void TCObjectsStatusBarWnd::RemoveAll()
{
    if (!m_bCreated) return;
    m_aIcons.clear();
    m_nJustPutBack = -1;
    m_dwPlaces = 0;
    m_pStrip.reset();
    m_dwStripWidth = 0;
    if (m_bMouseOn) DrawAndPresent(true);
}

// Returns false and leaves the count untouched when the bar has not been created.
bool TCObjectsStatusBarWnd::GetIconCount(uint32_t* count) const
{
    if (!m_bCreated) return false;
    *count = static_cast<uint32_t>(m_aIcons.size());
    return true;
}

int32_t TCObjectsStatusBarWnd::GetObjectAt(int32_t position) const
{
    if (position < 0 || static_cast<size_t>(position) >= m_aIcons.size()) return -1;
    return static_cast<int32_t>(m_aIcons[static_cast<size_t>(position)].object);
}

// Finds the icon at x, measured from the bar's left edge. Fails outside the visible part of the
// strip; the gap after a cell belongs to that cell. With 180 strip columns skipped and drawing
// from the left edge, x 320 means strip column 500.
bool TCObjectsStatusBarWnd::HitTest(int32_t x, int32_t /*y*/, int32_t* position) const
{
    if (m_aIcons.empty()) return false;
    const int64_t dest = m_dwDestOffset;
    const int64_t right =
        std::min<int64_t>(dest + m_dwStripWidth - m_dwSourceOffset, m_rcBar.width());
    if (x < dest || x > right) return false;
    const int64_t strip = x - dest + m_dwSourceOffset;
    for (size_t i = 0; i < m_aIcons.size(); ++i) {
        if (int64_t{m_aIcons[i].x} + kStatusBarCellPitch > strip) {
            // A shared cell answers with its group's first icon, which comes first in the list.
            *position = static_cast<int32_t>(i);
            return true;
        }
    }
    *position = static_cast<int32_t>(m_aIcons.size()) - 1;
    return true;
}

// Answers only while the mouse window is the bar. Code that needs the centre's object regardless
// of the mouse, such as InsertObject, calls ObjectAtCentre directly.
int32_t TCObjectsStatusBarWnd::GetObjectUnderCursor() const
{
    if (!m_bCreated || m_aIcons.empty() || g_nMouseWindow != kStatusBarWindowId) return -1;
    return ObjectAtCentre();
}

bool TCObjectsStatusBarWnd::HitTestCentre(int32_t* position) const
{
    return HitTest(m_rcBar.width() / 2, 0, position);
}

int32_t TCObjectsStatusBarWnd::ObjectAtCentre() const
{
    int32_t position = -1;
    return HitTestCentre(&position) ? GetObjectAt(position) : -1;
}

// Draws the bar into the back buffer without presenting it. The area is blacked out first, and the
// strip follows only while the mouse is on the bar or the redraw flag is armed, so the same call
// also hides the bar.
bool TCObjectsStatusBarWnd::Blit()
{
    if (!m_bCreated) return false;
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    const bool cursorDrawn = IsCursorDrawn();
    // The cursor is taken off before the bar's area is painted and put back at the end, so that it
    // stays on top of the new picture.
    if (cursorDrawn) UpdateCursor(false, nullptr);
    back->ColorFill(&m_rcBar, 0);
    bool ok = true;
    if ((m_bMouseOn || g_bStatusBarRedrawArmed != 0) && m_pStrip != nullptr) {
        const int32_t left = m_rcBar.left + static_cast<int32_t>(m_dwDestOffset);
        const int32_t top = m_rcBar.top + static_cast<int32_t>(m_dwStripOffset);
        // Cuts the strip at the bar's right edge. A strip 1000 wide with 180 columns skipped would
        // reach 820; on a bar from 0 to 640 it stops at 640, and columns 180 to 820 are copied at
        // their own size.
        const int32_t right = static_cast<int32_t>(
            std::min<int64_t>(int64_t{left} + m_dwStripWidth - m_dwSourceOffset, m_rcBar.right));
        const plat::Rect dest{left, top, right, top + static_cast<int32_t>(m_dwStripHeight)};
        const int32_t source = static_cast<int32_t>(m_dwSourceOffset);
        const plat::Rect from{source, 0, source + dest.width(),
                              static_cast<int32_t>(m_dwStripHeight)};
        // The palette index of cyan is looked up once and kept. If the lookup fails, transparency
        // stays off until the bar is created anew.
        if (m_bTransparent && m_nTransparentIndex < 0) {
            uint8_t index = 0;
            if (FindPictureColour(0, 255, 255, &index))
                m_nTransparentIndex = index;
            else
                m_bTransparent = false;
        }
        std::optional<uint8_t> key;
        if (m_bTransparent) key = static_cast<uint8_t>(m_nTransparentIndex);
        // An empty destination rectangle counts as success and is not passed to Blt.
        const plat::GfxResult result =
            dest.width() > 0 ? back->Blt(&dest, *m_pStrip, &from, key) : plat::kGfxOk;
        if (result != plat::kGfxOk) {
            ReportEngineFailure(20,
                                "Failed to blit Game Objects Status Bar off-screen surface to "
                                "backbuffer.  DD error = %s",
                                DirectDrawErrorText(result));
            ok = false;
        }
    }
    if (cursorDrawn) UpdateCursor(true, nullptr);
    return ok;
}

// Treats the mouse as a relative device: the distance from the centre becomes the scroll offset,
// and the pointer is moved back to the centre. The first move onto the bar also brings the icon at
// the entry point to the centre and shows the strip.
void TCObjectsStatusBarWnd::OnMouseMove(uint32_t /*flags*/, int32_t x, int32_t y)
{
    m_dwLastMoveTime = plat::GetTickCount();
    SetMouseWindow(kStatusBarWindowId);
    SetEngineCursor(kStatusBarCursorKind);
    const int32_t half = m_rcBar.width() / 2;
    if (!m_bMouseOn) {
        m_bMouseOn = true;
        int32_t position = -1;
        if (HitTest(x, y, &position)) ScrollTo(position, false);
        DrawAndPresent(true);
        ReportUnderCursor(0);
    }
    // A move reported exactly at the centre, as after the pointer is put back, is skipped;
    // otherwise it would wipe out the offset still waiting for the timer.
    if (x != half) {
        // Assigned, not added: if moves of 5 and then 8 arrive before one tick, the bar scrolls by
        // 8.
        m_nPendingDelta = x - half;
        plat::SetCursorPos(m_ptCentre.x, m_ptCentre.y);
    }
}

// With an offset waiting, scrolls by it and draws. Without one, waits until the mouse has rested
// longer than g_dwObjectScrollTimeOut, then centres the nearest cell and reports its object. Fewer
// than two icons leave nothing to scroll.
void TCObjectsStatusBarWnd::OnScrollTimer()
{
    if (m_aIcons.size() < 2 || !m_bMouseOn) return;
    if (m_nPendingDelta == 0) {
        if (m_dwLastMoveTime != kNoMoveTime &&
            plat::TickDiff(plat::GetTickCount(), m_dwLastMoveTime) > g_dwObjectScrollTimeOut) {
            // Cleared so that the settling and the report happen once for each rest; the next
            // mouse move starts the wait again.
            m_dwLastMoveTime = kNoMoveTime;
            int32_t position = -1;
            if (HitTestCentre(&position)) ScrollTo(position, true);
            ReportUnderCursor(0);
        }
        return;
    }
    const int32_t highest = static_cast<int32_t>(kStatusBarCellPitch * m_dwPlaces) - 37;
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp
    // requires. Icons that all share one group have a single place, so two icons do not ensure a
    // wide strip.
    m_nScroll = std::clamp(m_nScroll + m_nPendingDelta, kHalfCell, std::max(kHalfCell, highest));
    SetOffsets();
    const bool overlay =
        g_ObjectsBarHooks.particleOverlayOn != nullptr && g_ObjectsBarHooks.particleOverlayOn();
    // While the particle overlay is on, the bar is drawn into the back buffer but not presented
    // from here.
    DrawAndPresent(!overlay);
    m_nPendingDelta = 0;
}

void TCObjectsStatusBarWnd::OnLButtonUp(uint32_t /*flags*/, int32_t /*x*/, int32_t /*y*/)
{
    // The click takes the icon under the bar's cursor, which is drawn at the centre: the point
    // the button reports may still be where the hand moved before the cursor was put back, past
    // the strip's end at either end of a long bar or on a neighbour in its middle.
    int32_t position = -1;
    if (m_aIcons.empty() || !HitTestCentre(&position)) return;
    // Drops any movement still waiting, so the next tick does not scroll the bar away from the
    // icon just clicked.
    m_nPendingDelta = 0;
    g_GameObjects.OnStatusBarClick(m_aIcons[static_cast<size_t>(position)].object);
}

// The flag is cleared before drawing, since Blit then leaves the strip out and the bar goes black,
// unless the redraw flag is armed.
void TCObjectsStatusBarWnd::OnMouseLeave()
{
    if (!m_bMouseOn) return;
    m_bMouseOn = false;
    m_nPendingDelta = 0;
    DrawAndPresent(true);
}

// Ends the timed showing of the bar. Blit reads the armed flag, so both values are reset before it
// runs; the strip then stays only if the mouse is on the bar. The result goes to the back buffer
// and is not presented here.
void EndObjectsBarDeadline()
{
    // Taken before the reset, so a call with nothing running does not redraw the bar.
    const bool running = g_bStatusBarRedrawArmed != 0 || g_dwStatusBarRedrawDeadline != 0xFFFFFFFFu;
    g_bStatusBarRedrawArmed = 0;
    g_dwStatusBarRedrawDeadline = 0xFFFFFFFFu;
    if (running && g_ObjectsStatusBar.IsCreated()) g_ObjectsStatusBar.Blit();
}
