/*
 * Plays sprite animations from TAN files onto one of three targets: the back buffer over a window,
 * the main window's page surface, or a list of surfaces given by the caller. Create loads and
 * places the file, Play picks the first frame and the number of steps, and repeated Update calls
 * show a frame when it is due and choose the next. Transparent frames need the area beneath saved
 * before the first drawing and put back before each later one. Stop and Finish send notifications
 * whose listeners may finish the animation themselves, so m_bLoaded is tested again after the
 * stopped one.
 */
#include "engine/media/sprite_animation.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/display/transparent_blit.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"

namespace {

constexpr uint32_t kClassBadParameters = 7;
constexpr uint32_t kClassPlacement = 18;

// The result is never null, so the error reports can pass it to %s; a missing link or name gives
// an empty string.
const char* MainPageName()
{
    const char* name =
        g_ScreenWindows.mainPageName != nullptr ? g_ScreenWindows.mainPageName() : nullptr;
    return name != nullptr ? name : "";
}

// Null without the link. DrawFrame, PutBack and SaveFrom all skip a null surface, so nothing is
// drawn then.
plat::Surface* PageSurfaceOf(int32_t window)
{
    return g_ScreenWindows.windowPageSurface != nullptr
               ? g_ScreenWindows.windowPageSurface(window, nullptr, nullptr)
               : nullptr;
}

bool WindowRect(int32_t window, plat::Rect* out)
{
    return g_ScreenWindows.windowRect != nullptr &&
           g_ScreenWindows.windowRect(window, out, nullptr);
}

// The rectangle (left, top) + (width, height) when it lies inside [0, limitW) x [0, limitH)
// moved by (originX, originY); false otherwise. 64-bit throughout: the position comes from the
// library and the size from the file.
bool PlaceInside(int64_t left, int64_t top, uint32_t width, int32_t height, int64_t minX,
                 int64_t minY, int64_t maxX, int64_t maxY, plat::Rect* out)
{
    const int64_t right = left + width;
    const int64_t bottom = top + height;
    // Right and bottom are exclusive, so touching the limit is allowed: with maxX 640 and width
    // 50, left 590 fits and left 591 does not. `out` is untouched on failure.
    if (left < minX || top < minY || right > maxX || bottom > maxY) return false;
    *out = plat::Rect{static_cast<int32_t>(left), static_cast<int32_t>(top),
                      static_cast<int32_t>(right), static_cast<int32_t>(bottom)};
    return true;
}

// A save-under surface of the frame's size; null after reporting.
std::unique_ptr<plat::Surface> MakeSaveUnderSurface(uint32_t width, int32_t height,
                                                    const char* what)
{
    plat::GfxResult result = plat::kGfxOk;
    // The width is compared while still unsigned, so one too large for int32_t never reaches the
    // cast.
    std::unique_ptr<plat::Surface> surface =
        width <= static_cast<uint32_t>(plat::kMaxSurfaceSide)
            ? plat::Surface::Create(static_cast<int32_t>(width), height, &result)
            : nullptr;
    if (surface == nullptr) {
        // When Create was not tried, `result` still says OK; the report needs an error instead.
        if (result == plat::kGfxOk) result = plat::kGfxErrInvalidParams;
        ReportEngineFailure(6,
                            "Failed to allocate DirectDraw surface of size %lu x %lu (needed to "
                            "save the %s area over which we want to play a sprite animation).  DD "
                            "error = %s",
                            static_cast<unsigned long>(width), static_cast<unsigned long>(height),
                            what, DirectDrawErrorText(static_cast<uint32_t>(result)));
    }
    return surface;
}

// `columns` of the saved area put back at `rect` of `target`.
void PutBack(plat::Surface* target, const plat::Rect& rect, const plat::Surface& saved,
             uint32_t columns)
{
    if (target == nullptr) return;
    // A rectangle 100 wide with 40 columns puts back 40, and 0 columns copy nothing. The minimum
    // is taken in 64 bits so that a huge unsigned count does not turn negative.
    const int32_t width =
        static_cast<int32_t>(std::min<int64_t>(plat::RectWidth(rect), int64_t{columns}));
    const plat::Rect from{0, 0, width, static_cast<int32_t>(plat::RectHeight(rect))};
    if (width > 0) target->BltFast(rect.left, rect.top, saved, &from);
}

bool SameRect(const plat::Rect& a, const plat::Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void SaveFrom(const plat::Surface* source, const plat::Rect& rect, plat::Surface& saveUnder)
{
    if (source != nullptr) saveUnder.BltFast(0, 0, *source, &rect);
}

// The software cursor is drawn, or not, where it was before the frame was drawn.
bool CursorStayed(bool wasDrawn, plat::Point before)
{
    plat::Point now{};
    const bool drawn = CursorDrawnAt(&now);
    // Positions matter only while the cursor is drawn: absent before and after counts as stayed.
    return drawn == wasDrawn && (!drawn || now == before);
}

}  // namespace

TCSpriteAnimation::~TCSpriteAnimation()
{
    // The slot table also calls Finish, so this may be the second run. It then finds m_bLoaded 0
    // and sends no second deleted notification.
    Finish();
}

// Fails with 0 on an object already loaded. A failure further on leaves m_bLoaded at 0, so neither
// the created notification nor a later deleted one is sent.
uint32_t TCSpriteAnimation::Create(const SpriteAnimationRequest& request, uint32_t cookie)
{
    if (m_bLoaded != 0) return 0;
    // Null paths become empty strings; an empty sound path makes MakeSound do nothing.
    std::strncpy(m_szPath, request.path != nullptr ? request.path : "", sizeof(m_szPath) - 1);
    std::strncpy(m_szSoundPath, request.soundPath != nullptr ? request.soundPath : "",
                 sizeof(m_szSoundPath) - 1);
    m_nX = request.x;
    m_nY = request.y;
    m_dwPlayMode = request.playMode;
    m_dwFrameDelay = request.frameDelay;
    m_nOwnerWindow = request.ownerWindow;
    m_Notifier.Set(request.callback, cookie);
    m_dwCookie = cookie;
    m_bLooped = request.looped != 0 ? 1 : 0;
    m_bLeaveLastFrame = request.leaveLastFrame != 0 ? 1 : 0;
    m_dwLoopTimeLimit = request.loopTimeLimit;
    m_bSoundLoops = request.soundLoops != 0 ? 1 : 0;
    m_dwRequestedVisibleWidth = request.visibleWidth;
    m_bNoPresent = request.noPresent != 0 ? 1 : 0;
    m_bOnPage = request.onPage != 0 ? 1 : 0;
    m_bTidyOnStop = request.tidyOnStop;
    // Surfaces of the caller need neither window nor page. The request supplies the first
    // destination, and AddRemoveVN4FrameDestination can add more once the animation is loaded.
    if (m_nOwnerWindow == kCallerSurfacesOwner) {
        if (request.surface == nullptr || request.surfaceWidth == 0 || request.surfaceHeight == 0) {
            ReportEngineFailure(kClassBadParameters,
                                "Invalid parameters specified for creating sprite animation from "
                                "file '%s'.",
                                m_szPath);
            return 0;
        }
        FrameDestination& first = m_aDestinations[0];
        first.surface = request.surface;
        first.surfaceWidth = request.surfaceWidth;
        first.surfaceHeight = request.surfaceHeight;
        m_dwDestinations = 1;
        // MakeSaveUnder looks at this flag before the owner, so leaving it set could give an
        // opaque animation a save-under surface it has no use for.
        m_bOnPage = 0;
    } else if (TakeOwner() == 0) {
        return 0;
    }
    // The order counts: Place needs the frame size from LoadFile and, on a page, the page size
    // from TakeOwner. MakeSound comes after all checks, so a failed creation has no sound to
    // release.
    if (LoadFile() == 0 || Place() == 0 || MakeSaveUnder() == 0) {
        m_File.Clear();
        return 0;
    }
    MakeSound();
    // A request of 1000 columns for frames 64 wide gives 64, so any large value shows whole
    // frames.
    m_dwVisibleWidth = std::min(m_dwRequestedVisibleWidth, m_File.Width());
    m_bLoaded = 1;
    m_bPlaying = 0;
    m_dwPlayedCount = 0;
    // -1 means that no frame has been shown: DrawWindowFrame and ShowNextFrame then save the
    // background instead of putting it back, and Redraw draws nothing.
    m_nLastShownFrame = -1;
    m_Notifier.ClearDeletionPending();
    // Sent last, so a listener meets a loaded animation that accepts Play.
    m_Notifier.Notify(kMediaEventCreated);
    return 1;
}

uint32_t TCSpriteAnimation::TakeOwner()
{
    TCPage* page = GetPageOfWindowForAnimation(m_nOwnerWindow);
    if (page == nullptr) {
        ReportEngineFailure(kClassBadParameters,
                            "Owner window %ld specified for sprite animation file %s does not "
                            "exist.",
                            static_cast<long>(m_nOwnerWindow), m_szPath);
        return 0;
    }
    // An animation over the window needs no more than an existing window; the page size and
    // surface below serve only drawing on the page.
    if (m_bOnPage == 0) return 1;
    if (m_nOwnerWindow != kMainWindowId) {
        ReportEngineFailure(kClassPlacement,
                            "Attempt to play sprite animation '%s' on page belonging to popup "
                            "window.  This functionality is currently unsupported.  For a popup, "
                            "play the animation on the window, not the page.",
                            m_szPath);
        return 0;
    }
    uint32_t number = 0;
    if (!page->GetPageNumber(&number) || !page->GetSize(&m_dwPageWidth, &m_dwPageHeight)) {
        ReportEngineFailure(kClassBadParameters,
                            "No page loaded into window %ld (specified for sprite animation file "
                            "'%s').",
                            static_cast<long>(m_nOwnerWindow), m_szPath);
        return 0;
    }
    // Looked up once and kept: ShowNextFrame and RestoreAreaUnder use this pointer without asking
    // again.
    m_pOwnerSurface = PageSurfaceOf(kMainWindowId);
    return 1;
}

uint32_t TCSpriteAnimation::LoadFile()
{
    uint32_t size = 0;
    const EngineBlockPtr image(ReadWholeFile(m_szPath, 1, &size));
    if (image == nullptr) return 0;
    const uint8_t* bytes = static_cast<const uint8_t*>(image.get());
    // The bytes are copied into a vector for m_File, which therefore does not depend on the block
    // read from disk.
    if (!m_File.Load(std::vector<uint8_t>(bytes, bytes + size))) {
        ReportEngineFailure(3, "Sprite animation file %s is in wrong format; expected TAN file.",
                            m_szPath);
        return 0;
    }
    return 1;
}

// Turns the requested position into the rectangle used by all later drawing, and refuses one that
// would leave the target even partly. The coordinates depend on the target: those of the caller's
// surface, those of the page, or for a window those of the back buffer.
uint32_t TCSpriteAnimation::Place()
{
    const uint32_t width = m_File.Width();
    const int32_t height = m_File.Height();
    if (m_nOwnerWindow == kCallerSurfacesOwner) {
        FrameDestination& first = m_aDestinations[0];
        if (!PlaceInside(m_nX, m_nY, width, height, 0, 0, first.surfaceWidth, first.surfaceHeight,
                         &first.rect)) {
            ReportEngineFailure(kClassPlacement,
                                "Cannot play sprite animation file %s in the specified starting "
                                "position - the frames will be (partially or completely) blitted "
                                "outside of the specified off-screen surface.",
                                m_szPath);
            return 0;
        }
        return 1;
    }
    if (m_bOnPage != 0) {
        if (!PlaceInside(m_nX, m_nY, width, height, 0, 0, m_dwPageWidth, m_dwPageHeight,
                         &m_rcFrame)) {
            ReportEngineFailure(kClassPlacement,
                                "Cannot play sprite animation file %s in the specified starting "
                                "position - the frames will be (partially or completely) blitted "
                                "outside of the owner window's page area.  Primary page name = "
                                "'%s'.",
                                m_szPath, MainPageName());
            return 0;
        }
        return 1;
    }
    plat::Rect window{};
    const bool known = WindowRect(m_nOwnerWindow, &window);
    // The position is relative to the window: x 20 in a window whose left edge is 100 gives left
    // 120, and a 50 wide frame then ends at 170. A window without a known rectangle fails in the
    // same way as a bad position.
    if (!known ||
        !PlaceInside(int64_t{m_nX} + window.left, int64_t{m_nY} + window.top, width, height,
                     window.left, window.top, window.right, window.bottom, &m_rcFrame)) {
        ReportEngineFailure(kClassPlacement,
                            "Cannot play sprite animation file %s in the specified starting "
                            "position - the frames will be (partially or completely) blitted "
                            "outside of the owner window area.  Primary page name = '%s'.",
                            m_szPath, MainPageName());
        return 0;
    }
    return 1;
}

uint32_t TCSpriteAnimation::MakeSaveUnder()
{
    // Transparent frames need the background each time. Opaque ones cover it and need it only on a
    // page where the last frame must not stay, for RestoreAreaUnder at the end.
    if (!m_File.IsTransparent() && !(m_bOnPage != 0 && m_bLeaveLastFrame == 0)) return 1;
    std::unique_ptr<plat::Surface> surface =
        MakeSaveUnderSurface(m_File.Width(), m_File.Height(), "screen");
    if (surface == nullptr) return 0;
    if (m_nOwnerWindow == kCallerSurfacesOwner) {
        // Every destination of a transparent animation has its own save-under surface, since the
        // backgrounds differ.
        m_aDestinations[0].saveUnder = std::move(surface);
    } else {
        m_pSaveUnder = std::move(surface);
    }
    return 1;
}

void TCSpriteAnimation::MakeSound()
{
    if (m_szSoundPath[0] == '\0') return;
    // The sound tells us when it goes: one that cannot be restored after the application was
    // switched away is freed though we hold it, and its slot may then serve another sound.
    const int32_t handle = CreateWaveSound(m_szSoundPath, 0, m_bLooped & m_bSoundLoops, 1, 0,
                                           OnSpriteAnimationSoundEvent, 0, 0, 0);
    // A sound that cannot be made does not fail the animation, which then plays silently.
    if (handle < 0) return;
    LockWaveSound(static_cast<uint32_t>(handle));
    m_nSound = handle;
}

uint32_t TCSpriteAnimation::Play(uint32_t restart)
{
    if (m_bLoaded == 0) return 0;
    // Without a sound m_nSound is -1, which as an unsigned handle is no slot, so nothing is
    // played.
    if (WaveSound* sound = GetWaveSound(static_cast<uint32_t>(m_nSound))) sound->Play(restart);
    const uint32_t n = m_File.FrameCount();
    // Play(0) after a stop in the middle of a pass goes on where it was: stopped after 3 of 10
    // steps, it continues with the fourth. The pass begins anew before the first completed stop,
    // when `restart` is exactly 1, or when all steps are done.
    if (m_dwPlayedCount == 0 || restart == 1 || m_dwStepsDone >= m_dwStepsPerPass) {
        m_dwStepsDone = 0;
        switch (m_dwPlayMode) {
            case kPlayBackward:
                m_dwCurrentFrame = n;
                m_dwStepsPerPass = n;
                break;
            case kPlayForwardBack:
                m_dwCurrentFrame = 1;
                // The turning frame is shown once: 4 frames give 1 2 3 4 3 2 1, which is 7 steps.
                // The opposite mode gives 4 3 2 1 2 3 4.
                m_dwStepsPerPass = 2 * n - 1;
                break;
            case kPlayBackForward:
                m_dwCurrentFrame = n;
                m_dwStepsPerPass = 2 * n - 1;
                break;
            default:
                m_dwCurrentFrame = 1;
                m_dwStepsPerPass = n;
                break;
        }
    }
    m_bPlaying = 1;
    // Due at once, so the next Update shows a frame without waiting for the delay. The loop time
    // limit also counts from here, anew after a resume.
    m_dwDueTick = m_dwStartTick = plat::GetTickCount();
    m_Notifier.Notify(kMediaEventStarted);
    return 1;
}

// Gives 0 only for an unloaded animation; stopping one that is not playing succeeds without a
// second notification.
uint32_t TCSpriteAnimation::Stop(uint32_t stopSound)
{
    if (m_bLoaded == 0) return 0;
    if (m_bPlaying == 0) return 1;
    // Must come before m_bPlaying is cleared, since DrawFrameToBackbuffer does nothing for a
    // stopped animation.
    if (m_bDrawsOwnFrames == 0) DrawFrameToBackbuffer();
    m_bPlaying = 0;
    if (stopSound == 1) {
        if (WaveSound* sound = GetWaveSound(static_cast<uint32_t>(m_nSound))) sound->Stop();
    }
    // Raised before the notification, so a listener already sees this run counted.
    ++m_dwPlayedCount;
    m_Notifier.NotifyStopped();
    // A wholesale free from inside the notification has already finished the animation.
    if (m_bLoaded == 0) return 1;
    // With the window going there is nothing left to clean up on it, so Tidy is left out.
    if (m_bTidyOnStop != 0 && m_bWindowGoing == 0) Tidy();
    return 1;
}

// Clears up the target after the last frame. On a page the saved area comes back unless the last
// frame is to stay; a window is either composed again without the frame or has the frame drawn
// into its page. Caller surfaces are only presented.
void TCSpriteAnimation::Tidy()
{
    if (m_nOwnerWindow == kCallerSurfacesOwner) {
        if (m_bNoPresent == 0) PresentFrame(true);
        return;
    }
    if (m_bOnPage != 0) {
        if (m_bLeaveLastFrame == 0) RestoreAreaUnder();
        return;
    }
    if (m_bLeaveLastFrame == 0) {
        if (m_nOwnerWindow == kMainWindowId) {
            if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
        } else if (g_ScreenWindows.blitPopup != nullptr) {
            g_ScreenWindows.blitPopup(m_nOwnerWindow);
        }
    } else {
        // Drawn into the page surface, not just the back buffer, so the frame is part of the page
        // from now on.
        DrawFrameToPage();
    }
    if (m_bNoPresent == 0) PresentFrame(true);
}

void TCSpriteAnimation::Finish()
{
    if (m_bLoaded != 0) {
        // Read before Stop clears m_bPlaying: it tells whether Stop does the tidying, so that it
        // is not repeated below.
        const bool tidied = m_bPlaying != 0 && m_bTidyOnStop != 0;
        Stop(1);
        // The stopped notification may have finished it already.
        if (m_bLoaded == 0) return;
        if (!tidied && m_bWindowGoing == 0) Tidy();
        // Sent while m_bLoaded is still 1, so calls such as GetSoundHandle still answer the
        // listener.
        m_Notifier.Notify(kMediaEventDeleted);
        m_bLoaded = 0;
    }
    if (m_nSound >= 0) {
        const uint32_t handle = static_cast<uint32_t>(m_nSound);
        // Cleared before the sound is released, so neither an event arriving meanwhile nor a
        // second Finish finds the handle again.
        m_nSound = -1;
        UnlockWaveSound(GetWaveSound(handle), nullptr);
        DestroyWaveSound(handle);
    }
    m_File.Clear();
    m_pSaveUnder.reset();
    // This frees the save-under surfaces; the caller's own surfaces are merely forgotten.
    for (FrameDestination& d : m_aDestinations) d = FrameDestination{};
    m_dwDestinations = 0;
    m_bPlaying = 0;
}

// Returns 1 while the animation goes on, also when no frame was due, and 0 once it is not playing.
uint32_t TCSpriteAnimation::Update(uint32_t /*tickCount*/, uint32_t* finished)
{
    if (finished != nullptr) *finished = 0;
    if (m_bLoaded == 0) return 0;
    if (m_bPlaying == 0) {
        // The end is reported by the call after the one that stopped the animation. One that has
        // never completed a run is not finished, merely not started.
        if (finished != nullptr) *finished = m_dwPlayedCount > 0 ? 1 : 0;
        return 0;
    }
    const uint32_t now = plat::GetTickCount();
    // The limit applies to looped animations only, and 0 means no limit. Reaching it stops the
    // sound too.
    if (m_bLooped != 0 && m_dwLoopTimeLimit != 0 &&
        plat::TickDiff(now, m_dwStartTick) >= m_dwLoopTimeLimit) {
        Stop(1);
        return 0;
    }
    if (!plat::TickReached(now, m_dwDueTick)) return 1;
    // Counted from now, not from the missed due time: due at 1000 with delay 100 but updated at
    // 1030, the next frame is due at 1130. Late frames are not made up for.
    m_dwDueTick = now + m_dwFrameDelay;
    ShowFrame();
    // Noted before m_dwCurrentFrame moves on, because redrawing needs the frame that is visible,
    // not the next one.
    m_nLastShownFrame = static_cast<int32_t>(m_dwCurrentFrame);
    ++m_dwStepsDone;
    const uint32_t n = m_File.FrameCount();
    if (m_dwStepsDone < m_dwStepsPerPass) {
        bool back = false;
        switch (m_dwPlayMode) {
            case kPlayBackward:
                back = true;
                break;
            case kPlayForwardBack:
                // With 4 frames, steps 1 to 3 lead forward to frame 4; after step 4 the test holds
                // and the way goes back to 3, 2 and 1.
                back = m_dwStepsDone >= n;
                break;
            case kPlayBackForward:
                // With 4 frames, steps 1 to 3 lead down to frame 1, and from step 4 on the way
                // goes up again to 4.
                back = m_dwStepsDone < n;
                break;
            default:
                break;
        }
        m_dwCurrentFrame = back ? m_dwCurrentFrame - 1 : m_dwCurrentFrame + 1;
        return 1;
    }
    if (m_bLooped == 0) {
        // The sound is left to play out when the frames end by themselves.
        Stop(0);
        return 0;
    }
    m_dwStepsDone = 0;
    // A two-way pass ends on the frame it began with, so when looped that frame is shown twice in
    // a row: 3 2 1, then 1 2 3.
    m_dwCurrentFrame = m_dwPlayMode == kPlayBackward || m_dwPlayMode == kPlayBackForward ? n : 1;
    // A sound made to loop goes on by itself; the other kind is started again with each pass.
    if (m_bSoundLoops == 0) {
        if (WaveSound* sound = GetWaveSound(static_cast<uint32_t>(m_nSound))) sound->Play(1);
    }
    return 1;
}

void TCSpriteAnimation::ShowFrame()
{
    if (m_nOwnerWindow == kCallerSurfacesOwner) {
        ShowNextFrameOnSurfaces();
    } else if (m_bOnPage != 0) {
        ShowNextFrame();
    } else {
        DrawWindowFrame();
    }
}

void TCSpriteAnimation::DrawFrame(plat::Surface* target, int32_t x, int32_t y, uint32_t frame) const
{
    // Frames are numbered from 1, as Play sets them. Without pixels or a target nothing is drawn.
    const uint8_t* pixels = m_File.Frame(frame);
    if (target == nullptr || pixels == nullptr) return;
    const TanHeader& h = m_File.Header();
    // Multiplied in 64 bits so that the size of a large frame does not wrap.
    const uint64_t bytes = TanStride(h.width) * static_cast<uint64_t>(h.height);
    TransparentBlit(pixels, bytes, x, y, h.width, static_cast<uint32_t>(h.height), m_dwVisibleWidth,
                    target, false, h.IsTransparent(), h.red, h.green, h.blue);
}

void TCSpriteAnimation::DrawWornObjects() const
{
    // Called after DrawFrame, so the worn objects lie over the frame; popups have none drawn.
    if (m_nOwnerWindow == kMainWindowId && g_SpriteAnimationLinks.drawWornObjects != nullptr)
        g_SpriteAnimationLinks.drawWornObjects(GetBackBuffer());
}

void TCSpriteAnimation::SaveBackbufferArea()
{
    if (m_pSaveUnder == nullptr) return;
    // A drawn cursor is taken off first, or its image would be saved as background and come back
    // with each later frame.
    const bool cursor = IsCursorDrawn();
    if (cursor) UpdateCursor(false, nullptr);
    SaveFrom(GetBackBuffer(), m_rcFrame, *m_pSaveUnder);
    if (cursor) UpdateCursor(true, nullptr);
}

void TCSpriteAnimation::DrawWindowFrame()
{
    plat::Surface* back = GetBackBuffer();
    plat::Point cursorBefore{};
    const bool cursorWasDrawn = CursorDrawnAt(&cursorBefore);
    // The pointer stays on top: it goes while the frame is drawn and comes back over it.
    if (cursorWasDrawn) UpdateCursor(false, nullptr);
    // Putting the background back removes the previous frame, which would otherwise show through
    // the transparent pixels of the new one.
    if (m_File.IsTransparent() && m_pSaveUnder != nullptr) {
        if (m_nLastShownFrame < 0) {
            SaveBackbufferArea();
        } else {
            PutBack(back, m_rcFrame, *m_pSaveUnder, m_dwVisibleWidth);
        }
    }
    // With the flag at 0 the frame is not drawn here, but the background and present steps still
    // run.
    if (m_bDrawsOwnFrames != 0) {
        DrawFrame(back, m_rcFrame.left, m_rcFrame.top, m_dwCurrentFrame);
        DrawWornObjects();
    }
    if (cursorWasDrawn) UpdateCursor(true, nullptr);
    // In synchronous mode this only raises the flag and presents nothing itself.
    if (g_bSynchronousAnimation != 0) {
        g_bSynchronousFrameDrawn = 1;
    } else if (g_bComposingFrame == 0 && CursorStayed(cursorWasDrawn, cursorBefore)) {
        // A flip alone is enough: only the frame's area of the back buffer is brought up to
        // date with the new screen.
        PresentFrame(false);
        if (plat::Display* display = GetDisplay())
            back->BltFast(m_rcFrame.left, m_rcFrame.top, display->Primary(), &m_rcFrame);
    } else {
        // While composing only a present is asked for. Otherwise the cursor, taken off for the
        // save and drawn again where the mouse is now, changed the back buffer outside the
        // frame: it takes the whole new screen, or the old cursor would come back at the next
        // flip.
        PresentFrame(true);
    }
}

void TCSpriteAnimation::ShowNextFrame()
{
    if (m_pSaveUnder != nullptr) {
        if (m_nLastShownFrame < 0) {
            // Opaque frames save the area too, though they never put it back between frames:
            // RestoreAreaUnder needs it at the end.
            SaveFrom(m_pOwnerSurface, m_rcFrame, *m_pSaveUnder);
        } else if (m_File.IsTransparent()) {
            PutBack(m_pOwnerSurface, m_rcFrame, *m_pSaveUnder, m_dwVisibleWidth);
        }
    }
    DrawFrame(m_pOwnerSurface, m_rcFrame.left, m_rcFrame.top, m_dwCurrentFrame);
    if (m_nOwnerWindow == kMainWindowId) g_bSpriteFrameDrawn = 1;
}

void TCSpriteAnimation::ShowNextFrameOnSurfaces()
{
    for (uint32_t i = 0; i < m_dwDestinations; ++i) {
        FrameDestination& d = m_aDestinations[i];
        if (m_File.IsTransparent() && d.saveUnder != nullptr) {
            // Each destination keeps its own flag instead of relying on m_nLastShownFrame: one
            // added while frame 5 is due still has to save its background first.
            if (d.backgroundSaved == 0) {
                SaveFrom(d.surface, d.rect, *d.saveUnder);
                d.backgroundSaved = 1;
            } else {
                PutBack(d.surface, d.rect, *d.saveUnder, m_dwVisibleWidth);
            }
        }
        DrawFrame(d.surface, d.rect.left, d.rect.top, m_dwCurrentFrame);
    }
    // Sent once per frame after all destinations are drawn, however many there are.
    m_Notifier.Notify(kMediaEventFrameShown);
}

// Puts the visible frame back over a back buffer whose content has changed. The area is saved
// before the drawing, or the save-under surface would hold the frame itself instead of the new
// background.
void TCSpriteAnimation::Redraw()
{
    if (m_bPlaying == 0 || m_nLastShownFrame < 0 || !IsWindowAnimation()) return;
    if (m_File.IsTransparent()) SaveBackbufferArea();
    DrawFrame(GetBackBuffer(), m_rcFrame.left, m_rcFrame.top,
              static_cast<uint32_t>(m_nLastShownFrame));
}

void TCSpriteAnimation::DrawFrameToBackbuffer()
{
    // Saves no background, unlike Redraw, as this serves the end of a run where no further frame
    // follows.
    if (m_bPlaying == 0 || m_nLastShownFrame < 0 || !IsWindowAnimation()) return;
    DrawFrame(GetBackBuffer(), m_rcFrame.left, m_rcFrame.top,
              static_cast<uint32_t>(m_nLastShownFrame));
    DrawWornObjects();
}

void TCSpriteAnimation::DrawFrameToPage()
{
    // Does not ask for m_bPlaying, because Tidy calls this after Stop has cleared it.
    if (m_nLastShownFrame < 0 || !IsWindowAnimation()) return;
    TCPage* page = GetPageOfWindowForAnimation(m_nOwnerWindow);
    plat::Rect window{};
    if (page == nullptr || !WindowRect(m_nOwnerWindow, &window)) return;
    // Made relative to the window before the page converts it: a frame at 120 in a window starting
    // at 100 gives 20. If the page refuses the point, nothing is drawn.
    plat::Point at{m_rcFrame.left - window.left, m_rcFrame.top - window.top};
    if (!page->ScreenToPage(at)) return;
    DrawFrame(PageSurfaceOf(m_nOwnerWindow), at.x, at.y, static_cast<uint32_t>(m_nLastShownFrame));
}

void TCSpriteAnimation::RestoreAreaUnder()
{
    // Until a frame has been shown the save-under surface holds no background, so there is nothing
    // to put back.
    if (m_bOnPage == 0 || m_nOwnerWindow != kMainWindowId || m_pSaveUnder == nullptr ||
        m_nLastShownFrame < 0)
        return;
    PutBack(m_pOwnerSurface, m_rcFrame, *m_pSaveUnder, m_dwVisibleWidth);
    // The page surface is restored in any case; only composing and presenting are left out while
    // the application is not showing.
    if (!IsAnimationAppShowing()) return;
    if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
    PresentFrame(true);
}

uint32_t TCSpriteAnimation::SetVisibleWidth(uint32_t width)
{
    if (m_bLoaded == 0) return 0;
    // Takes effect with the next frame drawn; nothing is redrawn here.
    m_dwVisibleWidth = std::min(width, m_File.Width());
    return 1;
}

void TCSpriteAnimation::ForgetSound(int32_t handle)
{
    // Only the matching handle is dropped. Without this, Finish would unlock and destroy whatever
    // sound uses that slot by then.
    if (m_nSound == handle) m_nSound = -1;
}

uint32_t TCSpriteAnimation::GetSoundHandle(int32_t* handle) const
{
    if (m_bLoaded == 0) return 0;
    // The answer is 1 even without a sound; the handle is then -1.
    if (handle != nullptr) *handle = m_nSound;
    return 1;
}

// Returns the new number of destinations, or 0 on failure. Removing the last one also gives 0, but
// `count` tells the cases apart: it becomes 0 then and keeps the old number when nothing matched.
uint32_t TCSpriteAnimation::AddRemoveVN4FrameDestination(uint32_t add, plat::Surface* surface,
                                                         uint32_t surfaceWidth,
                                                         uint32_t surfaceHeight,
                                                         const plat::Rect& rect, uint32_t* count)
{
    if (m_bLoaded == 0 || m_nOwnerWindow != kCallerSurfacesOwner) return 0;
    if (add == 0) {
        if (count != nullptr) *count = m_dwDestinations;
        for (uint32_t i = 0; i < m_dwDestinations; ++i) {
            if (m_aDestinations[i].surface != surface || !SameRect(m_aDestinations[i].rect, rect))
                continue;
            // Closes the gap in order, each save-under surface moving with its destination:
            // removing index 1 of 4 shifts 2 and 3 down, clears index 3 and leaves 3.
            std::move(m_aDestinations.begin() + i + 1, m_aDestinations.begin() + m_dwDestinations,
                      m_aDestinations.begin() + i);
            m_aDestinations[--m_dwDestinations] = FrameDestination{};
            if (count != nullptr) *count = m_dwDestinations;
            return m_dwDestinations;
        }
        // Nothing matched: the answer says so, the count stays as it was.
        return 0;
    }
    if (m_dwDestinations >= kMaxFrameDestinations) {
        ReportEngineFailure(kClassBadParameters,
                            "No more room to add another VN4 frame destination for a playing "
                            "sprite animation.");
        return 0;
    }
    // Frames are not scaled and the save-under surface has their exact size, so the area must
    // match it.
    if (plat::RectWidth(rect) != m_File.Width() || plat::RectHeight(rect) != m_File.Height()) {
        ReportEngineFailure(kClassBadParameters,
                            "New VN4 frame destination area differs in size from the sprite "
                            "animation's frames.");
        return 0;
    }
    // Widened to 64 bits so that signed edges compare correctly with unsigned sizes; an edge equal
    // to the size still fits.
    if (rect.left < 0 || rect.top < 0 || int64_t{rect.right} > surfaceWidth ||
        int64_t{rect.bottom} > surfaceHeight) {
        ReportEngineFailure(kClassBadParameters,
                            "New VN4 frame destination area goes off the edge of the specified "
                            "surface.");
        return 0;
    }
    // Built completely before it enters the array, so a failed allocation leaves the list as it
    // was.
    FrameDestination d;
    if (m_File.IsTransparent()) {
        d.saveUnder = MakeSaveUnderSurface(m_File.Width(), m_File.Height(), "surface");
        if (d.saveUnder == nullptr) return 0;
    }
    d.surface = surface;
    d.surfaceWidth = surfaceWidth;
    d.surfaceHeight = surfaceHeight;
    d.rect = rect;
    m_aDestinations[m_dwDestinations++] = std::move(d);
    if (count != nullptr) *count = m_dwDestinations;
    return m_dwDestinations;
}

// For a surface whose content has changed: the next frame saves the new background instead of
// putting the old one back. Every destination on that surface is affected.
void TCSpriteAnimation::ForgetVN4FrameBackgrounds(const plat::Surface* surface)
{
    for (uint32_t i = 0; i < m_dwDestinations; ++i) {
        if (m_aDestinations[i].surface == surface) m_aDestinations[i].backgroundSaved = 0;
    }
}

void TCSpriteAnimation::Dump() const
{
    // The position is printed unsigned, so an x of -5 appears as 4294967291.
    EngineLog(
        "Sprite anim: '%s'  playing=%d  played count=%lu  looped=%d  frame start pos=%lu,%lu  "
        "frame delay=%lums",
        m_szPath, static_cast<int>(m_bPlaying), static_cast<unsigned long>(m_dwPlayedCount),
        static_cast<int>(m_bLooped), static_cast<unsigned long>(static_cast<uint32_t>(m_nX)),
        static_cast<unsigned long>(static_cast<uint32_t>(m_nY)),
        static_cast<unsigned long>(m_dwFrameDelay));
}
