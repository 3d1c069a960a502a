/*
 * Performs the page jumps that come with a visual effect: a zoom into a hotspot, a zoom out on
 * arrival, the zoom back to a panorama and the cross-fade. InstallPageJumpEffects hooks the entry
 * points into the window's and the actions' function tables. ZoomIntoHotspot leaves a
 * ReturnZoomRecord in g_ReturnZoom, and DoReturnZoomJump plays such a record backwards. The effect
 * jumps hold back the page's enter event until FinishEffectJump, and they set the default field of
 * view again when a zoom ends or its jump fails. Where a cross-fade cannot be prepared, the action
 * mostly falls back to Ordinary.
 */
#include "engine/effects/page_jump_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/actions/dispatcher.h"
#include "engine/actions/page_jump.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_ui.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/display/palette_query.h"
#include "engine/effects/cross_fade.h"
#include "engine/effects/panorama.h"
#include "engine/link/control_program.h"
#include "engine/media/avi_movies.h"
#include "engine/media/sprite_animations.h"
#include "engine/objects/objects_status_bar.h"
#include "engine/pages/page_table.h"
#include "engine/pages/tc_page.h"
#include "engine/window/input_routing.h"
#include "engine/window/main_wnd.h"

namespace {

constexpr uint32_t kVerbJump = 2;
constexpr uint32_t kVerbJumpAndPan = 16;
constexpr uint32_t kZoomToHotspot = 9;
// The zoom into a hotspot starts one step below the default 75 degrees, so its first frame already
// differs from the resting view.
constexpr double kZoomStartFieldOfView = 72.0;
constexpr double kZoomFieldOfViewStep = 3.0;
// 18 steps of 3 degrees cover the 54 degrees from 129 down to 75; the step count, the step and the
// two end angles have to change together.
constexpr int32_t kArrivalZoomSteps = 18;
constexpr size_t kPathSize = 260;
constexpr uint32_t kCrossFadeNameLength = 11;

// The fallback of the effects: the record goes to the dispatcher, whose result becomes the
// effect's own.
bool Ordinary(ActionRecord& record)
{
    return DispatchMainWindowAction(&record);
}

// Lets the window animations step while they report work: one update a frame, so a frame
// cannot wait on them for ever.
void StepAnimations(uint32_t& goesOn, uint32_t tick)
{
    // Once an update returns something other than 1, goesOn keeps that value and the animations
    // are left alone for the rest of the effect.
    if (goesOn == 1) goesOn = UpdateAllSpriteAnimations(tick, 1, 0);
}

void ShowAt(TCMainWnd& wnd, plat::Point position)
{
    wnd.ComposeFrame(&position);
    PresentFrame(true);
}

// Step 2 of the arrival zoom: 126 down to 75 degrees with the kept projection.
void ZoomOutOnArrival(TCMainWnd& wnd, int32_t kept)
{
    uint32_t goesOn = 1;
    for (int32_t i = 1; i <= kArrivalZoomSteps; ++i) {
        wnd.SetFieldOfView(kZoomedFieldOfView - kZoomFieldOfViewStep * i, kept);
        wnd.ComposeFrame(nullptr);
        PresentFrame(true);
        StepAnimations(goesOn, static_cast<uint32_t>(i));
    }
    // The last step already reached 75 degrees; this call ends the use of the kept projection.
    wnd.SetFieldOfView(kDefaultFieldOfView);
}

// The horizontal projection of 75 degrees, kept while the view starts at 129.
int32_t StartZoomedIn(TCMainWnd& wnd)
{
    // The default angle is set before the projection is read, or the value would belong to
    // whatever angle was in force.
    wnd.SetFieldOfView(kDefaultFieldOfView);
    const int32_t kept = wnd.GetPanoramaProjection().horizontal;
    wnd.SetFieldOfView(kZoomedFieldOfView, kept);
    return kept;
}

// Pans in steps of a 32nd of the distance: 100 gives a step of 3, and a distance below 32 gives 0.
// The 64-bit absolute value also holds for the most negative int32_t.
void PanBy(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0) return;
    const auto stepOf = [](int32_t d) { return static_cast<int32_t>(std::llabs(int64_t{d}) / 32); };
    PanViewOnce(dx, dy, stepOf(dx), stepOf(dy));
}

// The last steps of an effect jump: the cursor, the input flush and the enter event.
void FinishEffectJump(TCMainWnd& wnd)
{
    // The cursor is moved before the flush, so that mouse input from the time of the effect goes
    // with the older messages; the fresh mouse move is posted afterwards. The enter event comes
    // last, when the page is at rest.
    if (g_bPanningMode != 0) {
        const plat::Point centre = wnd.GetVisibleAreaCentre();
        plat::SetCursorPos(centre.x, centre.y);
    }
    FlushKeyboardMessages();
    FlushMouseMessages();
    PostMouseMoveMessage();
    SendPageEnterEvents();
}

// Black is looked up because its index depends on the palette; a palette without it leaves the
// picture as it is.
void FillVisibleAreaBlack(TCMainWnd& wnd)
{
    uint8_t black = 0;
    if (!FindPaletteColour(0, 0, 0, &black)) return;
    const plat::Rect area = wnd.GetVisibleArea();
    ColourFillSurface(GetBackBuffer(), &area, black);
    PresentFrame(true);
}

// A left edge of -1 marks an action without a hotspot rectangle; the other edges are not
// consulted.
bool HasHotspotRect(const ActionRecord& record)
{
    return record.left != -1;
}

bool IsZoomJump(const ActionRecord& record)
{
    const PageAction& a = record.action;
    return (a.verb == kVerbJump || a.verb == kVerbJumpAndPan) && a.p[1] == kZoomToHotspot;
}

plat::Rect HotspotRectOf(const ActionRecord& record)
{
    return plat::Rect{record.left, record.top, record.right, record.bottom};
}

// A position of the panorama: x wrapped into its width, y held inside its height.
plat::Point InsidePanorama(int64_t x, int64_t y, int32_t width, int32_t height)
{
    // At least 1, so that the remainder below never divides by zero. A panorama lower than the
    // book gets maxY 0, which pins y to the top.
    const int64_t w = std::max(width, 1);
    const int64_t maxY = std::max<int64_t>(0, int64_t{height} - int64_t{g_dwBookHeight});
    // The remainder keeps the sign of x: with a width of 2000, -10 stays -10 and the next line
    // makes it 1990.
    x %= w;
    if (x < 0) x += w;
    return plat::Point{static_cast<int32_t>(x),
                       static_cast<int32_t>(std::clamp<int64_t>(y, 0, maxY))};
}

// The view position at step i, always reckoned from the start so that rounding does not add up.
// Start 100 with a step of -2.5 gives 93 at i = 3, as -7.5 is cut to -7. Zooming in and zooming
// back both use it and so pass through the same positions.
plat::Point ZoomPosition(const ReturnZoomRecord& r, int32_t i, int32_t width, int32_t height)
{
    const auto part = [](float step, int32_t i) {
        // The clamp comes before the cast, since converting a double outside the integer's range
        // is undefined.
        const double v = std::trunc(static_cast<double>(step) * i);
        return static_cast<int64_t>(std::clamp(v, -1.0e9, 1.0e9));
    };
    return InsidePanorama(int64_t{r.startX} + part(r.xStep, i),
                          int64_t{r.startY} + part(r.yStep, i), width, height);
}

// Copies the visible area of the back buffer into a bottom-up 640 x 368 image.
bool CaptureVisibleArea(TCMainWnd& wnd, uint8_t* out)
{
    plat::Surface* back = GetBackBuffer();
    if (back == nullptr) return false;
    plat::SurfaceLock lock;
    const plat::GfxResult r = back->Lock(&lock);
    if (plat::GfxFailed(r)) {
        ReportEngineFailure(20,
                            "'TCMainWnd::DoCrossFadeAndPageJump': Failed to lock backbuffer "
                            "surface.  DD error = %s",
                            DirectDrawErrorText(r));
        return false;
    }
    // Always copies 640 x 368 pixels from the area's top left corner, whatever the area's size,
    // which is why DoCrossFadeAndPageJump compares the size before capturing.
    const plat::Rect area = wnd.GetVisibleArea();
    for (uint32_t row = 0; row < kCrossFadeHeight; ++row) {
        const uint8_t* src =
            lock.pixels + static_cast<ptrdiff_t>(area.top + row) * lock.pitch + area.left;
        // Row 0 of the screen lands in image row 367, as the fade expects bottom-up images. Rows
        // are copied singly because the surface's pitch can differ from 640.
        std::memcpy(out + static_cast<size_t>(kCrossFadeHeight - 1 - row) * kCrossFadeWidth, src,
                    kCrossFadeWidth);
    }
    back->Unlock();
    return true;
}

}  // namespace

// Plays the zoom on the current panorama and records it for the way back; it does not change the
// page. False, with nothing touched, when there is no window or the page is no panorama.
bool ZoomIntoHotspot(const plat::Rect& hotspot, uint32_t targetPage)
{
    if (g_pMainWnd == nullptr || !g_pMainWnd->IsPanoramaPage()) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    DestroyMainWindowSpriteAnimations();
    OnLeavePageAviMovies(0);
    // A status bar redraw that is still pending is carried out now and its deadline cleared,
    // before the zoom frames begin.
    if (g_dwStatusBarRedrawDeadline != kNoTick) {
        g_dwStatusBarRedrawDeadline = kNoTick;
        g_bStatusBarRedrawArmed = 0;
        if (g_ObjectsStatusBar.Blit()) PresentFrame(true);
    }
    const int32_t pageWidth = kPanoramaColumns;
    const int32_t pageHeight = kPanoramaRows;
    const auto bookWidth = static_cast<int32_t>(g_dwBookWidth);
    const auto bookHeight = static_cast<int32_t>(g_dwBookHeight);
    int32_t x = 0, y = 0;
    wnd.GetScrollPosition(&x, &y);
    // Puts the hotspot's centre in the middle of the view: edges 1000 and 1200 with a book width
    // of 640 give 100 - 320 + 1000 = 780. The result may be negative, as ZoomPosition wraps x; y
    // cannot wrap and is clamped instead.
    const int64_t tx = (int64_t{hotspot.right} - hotspot.left) / 2 - bookWidth / 2 + hotspot.left;
    const int64_t ty = std::clamp<int64_t>(
        (int64_t{hotspot.bottom} - hotspot.top) / 2 - bookHeight / 2 + hotspot.top, 0,
        std::max(0, pageHeight - bookHeight));
    float dx = static_cast<float>(tx - x) / 12.0F;
    const float dy = static_cast<float>(ty - y) / 12.0F;
    // Here the view reaches across the panorama's right edge, so the hotspot may be nearer through
    // the seam. Were the page 2000 wide, x = 1900 and tx = 50 would mean -1850 directly but 150
    // through the seam, and the shorter way is taken.
    if (x > pageWidth - bookWidth) {
        const float seam = static_cast<float>(pageWidth - x + tx) / 12.0F;
        if (std::fabs(seam) < std::fabs(dx)) dx = seam;
    }
    const int32_t kept = wnd.GetPanoramaProjection().horizontal;
    ReturnZoomRecord record;
    record.startX = x;
    record.startY = y;
    // The same 72 and 3 as the zoom constants used in the loop below; the record must describe the
    // zoom that is played.
    record.startFieldOfView = 72;
    record.fieldOfViewStep = 3;
    record.stepCount = kReturnZoomSteps;
    record.xStep = dx;
    record.yStep = dy;
    record.horizontalProjection = kept;
    record.panoramaPage = g_dwCurrentPage;
    record.targetPage = targetPage;
    uint32_t goesOn = 1;
    for (int32_t i = 1; i <= kReturnZoomSteps; ++i) {
        wnd.SetFieldOfView(kZoomStartFieldOfView - kZoomFieldOfViewStep * (i - 1), kept);
        ShowAt(wnd, ZoomPosition(record, i, pageWidth, pageHeight));
        StepAnimations(goesOn, static_cast<uint32_t>(i));
    }
    // Published only after the last frame, together with the flag that marks it as present.
    g_ReturnZoom.record = record;
    g_ReturnZoom.recorded = 1;
    wnd.SetFieldOfView(kDefaultFieldOfView);
    return true;
}

// Returns false without doing anything for an action that is no zoom jump or has no rectangle. The
// target's header is read first, because its size decides between a zoomed arrival and an ordinary
// one.
bool DoZoomInAndPageJump(ActionRecord& record)
{
    if (g_pMainWnd == nullptr || !IsZoomJump(record) || !HasHotspotRect(record)) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    const uint32_t* p = record.action.p;
    PageHeader header;
    if (!ReadPageHeaderOf(p[0], &header, "'DoZoomInAndPageJump' : ")) return false;
    const bool panoramic = wnd.IsPanoramaPage();
    // Only a target that differs from the panorama size in both width and height takes the
    // ordinary arrival.
    if (header.width != static_cast<uint32_t>(kPanoramaColumns) &&
        header.height != static_cast<uint32_t>(kPanoramaRows)) {
        if (panoramic) {
            ZoomIntoHotspot(HotspotRectOf(record), p[0]);
            // The page held so far is let go before a new hold is requested, and the request is
            // set before the jump that leaves the panorama.
            wnd.ReleaseHeldPage();
            g_bHoldRequested = 1;
        }
        return Ordinary(record);
    }
    if (panoramic) ZoomIntoHotspot(HotspotRectOf(record), p[0]);
    // Must follow ZoomIntoHotspot, which has just recorded a return zoom; a jump that arrives
    // zoomed keeps none.
    ClearReturnZoom();
    FillVisibleAreaBlack(wnd);
    // The parameters are stored unsigned but carry signed coordinates, hence the casts. The pan in
    // p[5] and p[6] counts only for the jump-and-pan verb.
    const plat::Point start{static_cast<int32_t>(p[2]), static_cast<int32_t>(p[3])};
    const plat::Point pan{static_cast<int32_t>(p[5]), static_cast<int32_t>(p[6])};
    return DoPanoramaZoomJump(p[0], &start, true,
                              record.action.verb == kVerbJumpAndPan ? &pan : nullptr);
}

bool DoPanoramaZoomJump(uint32_t page, const plat::Point* start, bool pushHistory,
                        const plat::Point* pan)
{
    if (g_pMainWnd == nullptr) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    // Set before the jump, because the jump presents the new page and that first picture has to be
    // the 129 degree view.
    const int32_t kept = StartZoomedIn(wnd);
    // After a failed jump the field of view is restored and the main window is asked to close;
    // there is no ordinary jump as a second try.
    if (!DoPageJump(page, pushHistory, start, /*noEnterEvent=*/true, /*noPresent=*/false)) {
        wnd.SetFieldOfView(kDefaultFieldOfView);
        PostMainWindowClose();
        return false;
    }
    ZoomOutOnArrival(wnd, kept);
    if (pan != nullptr) PanBy(pan->x, pan->y);
    FinishEffectJump(wnd);
    return true;
}

// Everything that can be refused, from the definition to the buffers and the first capture, is
// settled before the page changes, so that an ordinary jump is still possible. After DoPageJump
// the new page is in place and a failing fade can only show it directly.
bool DoCrossFadeAndPageJump(ActionRecord& record)
{
    const PageAction& a = record.action;
    if (g_pMainWnd == nullptr) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    TCPage& page = wnd.GetPage();
    CrossFadeDefinition definition;
    // p[4] counts from 1, with 0 for no cross-fade: 3 asks for definition 2 of the page.
    if (a.verb != kVerbJumpAndPan || a.p[4] == 0 || !page.GetCrossFade(a.p[4] - 1, &definition))
        return Ordinary(record);
    const plat::Rect area = wnd.GetVisibleArea();
    if (area.width() != static_cast<int32_t>(kCrossFadeWidth) ||
        area.height() != static_cast<int32_t>(kCrossFadeHeight)) {
        ReportEngineFailure(18,
                            "Can't do a page jump with cross-fade because the main window's "
                            "visible area on the screen is not 640 x 368 in size.");
        return Ordinary(record);
    }
    const char* target = GetPageTableName(a.p[0]);
    uint32_t out3 = 0;
    char* lookupPath = nullptr;
    void* palette = nullptr;
    char* alternate = nullptr;
    // A result of 0 means no cross-fade from the Control Program; an action that also asks for a
    // zoom then gets the zoom jump.
    if (g_ControlProgram.OnGetCrossFade(definition.szName, target != nullptr ? target : "", &out3,
                                        &lookupPath, &palette, &alternate) == 0) {
        if (IsZoomJump(record) && HasHotspotRect(record)) return DoZoomInAndPageJump(record);
        return Ordinary(record);
    }
    // The library's lookup file and palette are the fade's; without either there is none.
    if (lookupPath == nullptr || palette == nullptr) return Ordinary(record);
    if (alternate != nullptr && alternate[0] != '\0') {
        char name[kCrossFadeNameLength + 1] = {};
        // Copies at most 11 characters; the zero-filled array supplies the terminator even for a
        // longer name.
        std::memcpy(name, alternate, strnlen(alternate, kCrossFadeNameLength));
        if (!page.FindCrossFade(name, &definition)) {
            ReportEngineFailure(18,
                                "Cross-fade '%s' (specified by Control Program as alternate "
                                "cross-fade definition) does not exist on primary page '%s'.  "
                                "Doing normal page jump instead.",
                                name, page.PageName());
            return Ordinary(record);
        }
    }
    // Checked before CrossFade uses the count to index the definition's frames and steps.
    if (definition.frameCount > kMaxCrossFadeFrames) return Ordinary(record);
    char animation[kPathSize] = {};
    if (definition.frameCount > 0 &&
        !GetFQPOfPageFile(&page, definition.fileNameIndex, 1, animation, sizeof animation)) {
        ReportEngineFailure(7, "Cross-fade '%s': no intermediate-frames file %lu on page '%s'.",
                            definition.szName, static_cast<unsigned long>(definition.fileNameIndex),
                            page.PageName());
        return Ordinary(record);
    }
    const EngineBlockPtr sourceBlock(EngineAlloc(kCrossFadePixels));
    const EngineBlockPtr destinationBlock(EngineAlloc(kCrossFadePixels));
    if (!sourceBlock || !destinationBlock) {
        ReportEngineFailure(6,
                            "Failed to allocate 640*368 buffers for the source image and the "
                            "destination image in a page-jump-with-cross-fade operation.");
        return Ordinary(record);
    }
    auto* source = static_cast<uint8_t*>(sourceBlock.get());
    auto* destination = static_cast<uint8_t*>(destinationBlock.get());
    bool zooming = a.p[1] == kZoomToHotspot && HasHotspotRect(record);
    if (zooming) ClearReturnZoom();
    // Has to come before the jump, which composes the new page into the same back buffer.
    if (!CaptureVisibleArea(wnd, source)) return Ordinary(record);
    // With the zoomed view set now, the fade ends on the 129 degree picture from which
    // ZoomOutOnArrival continues.
    const int32_t kept = zooming ? StartZoomedIn(wnd) : 0;
    const plat::Point start{static_cast<int32_t>(a.p[2]), static_cast<int32_t>(a.p[3])};
    // Nothing is presented here, or the new page would flash up before the fade starts from the
    // old one.
    if (!DoPageJump(a.p[0], true, &start, /*noEnterEvent=*/true, /*noPresent=*/true)) {
        wnd.SetFieldOfView(kDefaultFieldOfView);
        PostMainWindowClose();
        return false;
    }
    // Only a panorama can be zoomed out of; on another page the zoom is dropped and the default
    // angle restored.
    if (zooming && !wnd.IsPanoramaPage()) {
        zooming = false;
        wnd.SetFieldOfView(kDefaultFieldOfView);
    }
    if (!CaptureVisibleArea(wnd, destination)) {
        // The new page is composed but nothing was faded: shown as it is, without the pan.
        if (zooming) {
            wnd.SetFieldOfView(kDefaultFieldOfView);
            wnd.ComposeFrame(nullptr);
        }
        PresentFrame(true);
        FinishEffectJump(wnd);
        return true;
    }
    if (!CrossFade(source, destination, nullptr, lookupPath,
                   static_cast<const plat::PaletteEntry*>(palette), definition.frameCount,
                   definition.frames, definition.steps,
                   definition.frameCount > 0 ? animation : nullptr)) {
        EngineLog("'TCMainWnd::DoCrossFadeAndPageJump': call to routine 'CrossFade' failed.");
        if (zooming) {
            zooming = false;
            wnd.SetFieldOfView(kDefaultFieldOfView);
        }
        // A fade that stopped part-way left a blended picture in the back buffer: the new
        // page is composed again before it is shown.
        wnd.ComposeFrame(nullptr);
        PresentFrame(true);
    }
    if (zooming) ZoomOutOnArrival(wnd, kept);
    PanBy(static_cast<int32_t>(a.p[5]), static_cast<int32_t>(a.p[6]));
    FinishEffectJump(wnd);
    return true;
}

// Arrives at the panorama in the view where the recorded zoom ended, then runs its steps in
// reverse and comes to rest at the starting position.
bool DoReturnZoomJump(const ReturnZoomRecord& record, bool useHeldPage)
{
    if (g_pMainWnd == nullptr) return false;
    TCMainWnd& wnd = *g_pMainWnd;
    // The recorded panorama's own size bounds every position of the zoom.
    PageHeader header;
    if (!ReadPageHeaderOf(record.panoramaPage, &header, "'DoReturnZoomJump' : ")) return false;
    // The limit keeps a huge unsigned size from turning negative in the cast.
    const auto width = static_cast<int32_t>(std::min<uint32_t>(header.width, 0x7FFFFFFF));
    const auto height = static_cast<int32_t>(std::min<uint32_t>(header.height, 0x7FFFFFFF));
    const plat::Point end = ZoomPosition(record, kReturnZoomSteps, width, height);
    const int32_t kept = record.horizontalProjection;
    wnd.SetFieldOfView(kZoomStartFieldOfView - kZoomFieldOfViewStep * (kReturnZoomSteps - 1), kept);
    // The held page is tried first; when it is not wanted, not there or cannot be returned to, the
    // panorama is loaded by a regular jump to the same position.
    if (!(useHeldPage && wnd.HasHeldPage() && wnd.ReturnToHeldPage(record.panoramaPage, end))) {
        if (!DoPageJump(record.panoramaPage, true, &end, /*noEnterEvent=*/true,
                        /*noPresent=*/false)) {
            wnd.SetFieldOfView(kDefaultFieldOfView);
            PostMainWindowClose();
            return false;
        }
    }
    uint32_t goesOn = 1;
    // Starts at the last step but one, since the arrival already stands at the last. Step 1 is
    // shown at 72 degrees, while the animation tick counts upwards from 1.
    for (int32_t i = kReturnZoomSteps - 1; i >= 1; --i) {
        wnd.SetFieldOfView(kZoomStartFieldOfView - kZoomFieldOfViewStep * (i - 1), kept);
        ShowAt(wnd, ZoomPosition(record, i, width, height));
        StepAnimations(goesOn, static_cast<uint32_t>(kReturnZoomSteps - i));
    }
    wnd.SetFieldOfView(kDefaultFieldOfView);
    // The loop stops one step short of the start, so the recorded position is set here exactly,
    // wrapped and clamped for this panorama.
    const plat::Point start = InsidePanorama(record.startX, record.startY, width, height);
    wnd.SetScrollPosition(start.x, start.y);
    wnd.ComposeFrame(nullptr);
    PresentFrame(true);
    FinishEffectJump(wnd);
    return true;
}

namespace {

// This and the next function give the window's methods the plain function form that the service
// table takes, and do nothing while there is no main window.
void HoldMainPage()
{
    if (g_pMainWnd != nullptr) g_pMainWnd->HoldCurrentPage();
}
void ReleaseMainHeldPage()
{
    if (g_pMainWnd != nullptr) g_pMainWnd->ReleaseHeldPage();
}
// Drops any recorded return zoom before the jump and passes no pan, which the linked signature has
// no room for.
bool PanoramaZoomJumpOfCode5(uint32_t page, const plat::Point* start, bool pushHistory)
{
    ClearReturnZoom();
    return DoPanoramaZoomJump(page, start, pushHistory, nullptr);
}

}  // namespace

// Until this has run, these links do not lead to the effects defined here.
void InstallPageJumpEffects()
{
    InstallPanoramicView();
    g_ActionServices.holdCurrentPage = HoldMainPage;
    g_ActionServices.releaseHeldPage = ReleaseMainHeldPage;
    g_MainWndLinks.zoomInAndPageJump = DoZoomInAndPageJump;
    g_MainWndLinks.crossFadeAndPageJump = DoCrossFadeAndPageJump;
    g_MainWndLinks.panoramaZoomJump = PanoramaZoomJumpOfCode5;
    g_MainWndLinks.returnZoomJump = DoReturnZoomJump;
}
