// One sprite animation: a TAN file's frames shown one per frame delay, forward, backward or
// back and forth, once or in a loop, with an optional wave sound. A window animation draws
// into the back buffer over the main window or a popup, putting the background back between
// transparent frames; an on-page animation draws into the main window's page surface, which
// the per-tick update then recomposes; a caller-surface animation draws onto up to ten
// surfaces its creator gives and tells it of every frame.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/base/engine_globals.h"
#include "engine/media/media_slots.h"
#include "engine/media/tan_file.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"

// Owner window of an animation drawn on its creator's surfaces.
inline constexpr int32_t kCallerSurfacesOwner = -4;
inline constexpr uint32_t kMaxFrameDestinations = 10;

enum SpritePlayMode : uint32_t {
    kPlayForward = 1,
    kPlayBackward = 2,
    kPlayForwardBack = 3,
    kPlayBackForward = 4,
};

// Everything an animation is made from.
struct SpriteAnimationRequest {
    const char* path = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    uint32_t playMode = kPlayForward;
    uint32_t frameDelay = 0;
    int32_t ownerWindow = -1;
    // Null or empty: no sound.
    const char* soundPath = nullptr;
    MediaEventCallback callback = nullptr;
    uint32_t looped = 0;
    uint32_t leaveLastFrame = 0;
    // Milliseconds after which a looped animation stops; 0 none.
    uint32_t loopTimeLimit = 0;
    // The sound loops with a looped animation instead of starting again every pass.
    uint32_t soundLoops = 0;
    // Columns drawn from the left; 0xFFFFFFFF (-1) all.
    uint32_t visibleWidth = 0xFFFFFFFF;
    uint32_t noPresent = 0;
    uint32_t onPage = 0;
    uint32_t tidyOnStop = 0;
    // Owner kCallerSurfacesOwner only: the first destination.
    plat::Surface* surface = nullptr;
    uint32_t surfaceWidth = 0;
    uint32_t surfaceHeight = 0;
};

class TCSpriteAnimation {
public:
    TCSpriteAnimation() = default;
    ~TCSpriteAnimation();
    TCSpriteAnimation(const TCSpriteAnimation&) = delete;
    TCSpriteAnimation& operator=(const TCSpriteAnimation&) = delete;

    // Loads the file, checks where the frames go, makes the save-under surface and the sound,
    // and sends the created notification. 0 after reporting (then nothing was notified).
    uint32_t Create(const SpriteAnimationRequest& request, uint32_t cookie);

    // Starts a pass (or, without restart, continues an interrupted one) with its sound.
    uint32_t Play(uint32_t restart);
    // Stops it (and with stopSound its sound), counts the play, notifies, and tidies the
    // display when asked to at every stop.
    uint32_t Stop(uint32_t stopSound);
    uint32_t IsPlaying() const { return m_bPlaying; }

    // One step at the tick: 1 while it plays (a frame shown or awaited), 0 when it is not
    // playing or has just stopped. *finished: stopped after having played.
    uint32_t Update(uint32_t tickCount, uint32_t* finished);

    // The main window's composition: the freshly composed background is saved again and the
    // last frame drawn over it.
    void Redraw();
    void DrawFrameToBackbuffer();
    // The last frame of a window animation drawn into its window's page, where it stays.
    void DrawFrameToPage();
    // An on-page animation's page area put back, then the main window recomposed.
    void RestoreAreaUnder();

    uint32_t SetVisibleWidth(uint32_t width);
    uint32_t GetSoundHandle(int32_t* handle) const;
    // The wave sound of that handle was freed: the animation goes on without it.
    void ForgetSound(int32_t handle);
    void SetDrawsOwnFrames(uint32_t flag) { m_bDrawsOwnFrames = flag != 0 ? 1 : 0; }

    // The console's frame destinations. Adding answers the new count, or 0 after reporting;
    // removing answers the new count, or 0 when nothing matched. *count: the count now.
    uint32_t AddRemoveVN4FrameDestination(uint32_t add, plat::Surface* surface,
                                          uint32_t surfaceWidth, uint32_t surfaceHeight,
                                          const plat::Rect& rect, uint32_t* count);
    // The next frame saves the surface's new content first.
    void ForgetVN4FrameBackgrounds(const plat::Surface* surface);

    // The end of an animation being freed: stopped, the display tidied unless its window is
    // going, the deleted notification sent, the sound released. Only the first call acts.
    void Finish();
    // Its window is going away: closing leaves the display alone.
    void SetWindowGoing() { m_bWindowGoing = 1; }

    MediaNotifier& Notifier() { return m_Notifier; }
    uint32_t IsLoaded() const { return m_bLoaded; }
    uint32_t IsOnPage() const { return m_bOnPage; }
    int32_t OwnerWindow() const { return m_nOwnerWindow; }
    uint32_t PlayedCount() const { return m_dwPlayedCount; }
    int32_t LastShownFrame() const { return m_nLastShownFrame; }
    uint32_t VisibleWidth() const { return m_dwVisibleWidth; }
    uint32_t DestinationCount() const { return m_dwDestinations; }
    const plat::Rect& FrameRect() const { return m_rcFrame; }
    const TanImage& File() const { return m_File; }
    // Logs the animation's line of the statistics dump.
    void Dump() const;

private:
    struct FrameDestination {
        plat::Surface* surface = nullptr;
        std::unique_ptr<plat::Surface> saveUnder;
        uint32_t backgroundSaved = 0;
        uint32_t surfaceWidth = 0;
        uint32_t surfaceHeight = 0;
        plat::Rect rect{};
    };

    // Creation steps after the settings are stored; 0 after reporting.
    uint32_t TakeOwner();
    uint32_t LoadFile();
    uint32_t Place();
    uint32_t MakeSaveUnder();
    void MakeSound();

    bool IsWindowAnimation() const
    {
        return m_bOnPage == 0 && m_nOwnerWindow != kCallerSurfacesOwner;
    }
    void ShowFrame();
    void DrawWindowFrame();
    void ShowNextFrame();
    void ShowNextFrameOnSurfaces();
    // Frame f drawn with its top-left at (x, y), visible-width columns, keyed when the file
    // has a transparent colour.
    void DrawFrame(plat::Surface* target, int32_t x, int32_t y, uint32_t frame) const;
    // The worn objects over a frame drawn into the back buffer of the main window.
    void DrawWornObjects() const;
    // Back-buffer area under the frame into the save-under surface, the cursor taken off.
    void SaveBackbufferArea();
    void Tidy();

    MediaNotifier m_Notifier;
    uint32_t m_bLoaded = 0;
    uint32_t m_bOnPage = 0;
    char m_szPath[kMaxPath] = {};
    char m_szSoundPath[kMaxPath] = {};
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    uint32_t m_dwPlayMode = kPlayForward;
    uint32_t m_dwFrameDelay = 0;
    int32_t m_nOwnerWindow = -1;
    uint32_t m_bPlaying = 0;
    TanImage m_File;
    uint32_t m_dwCurrentFrame = 1;
    int32_t m_nLastShownFrame = -1;
    uint32_t m_dwStepsDone = 0;
    uint32_t m_dwStepsPerPass = 0;
    std::unique_ptr<plat::Surface> m_pSaveUnder;
    plat::Surface* m_pOwnerSurface = nullptr;
    uint32_t m_dwDueTick = 0;
    uint32_t m_bNoPresent = 0;
    int32_t m_nSound = -1;
    uint32_t m_dwCookie = 0;
    uint32_t m_dwPlayedCount = 0;
    uint32_t m_bLooped = 0;
    uint32_t m_bLeaveLastFrame = 0;
    plat::Rect m_rcFrame{};
    uint32_t m_bWindowGoing = 0;
    uint32_t m_dwLoopTimeLimit = 0;
    uint32_t m_dwStartTick = 0;
    uint32_t m_bSoundLoops = 0;
    uint32_t m_dwVisibleWidth = 0;
    std::array<FrameDestination, kMaxFrameDestinations> m_aDestinations{};
    uint32_t m_dwDestinations = 0;
    uint32_t m_bDrawsOwnFrames = 1;
    uint32_t m_bTidyOnStop = 0;
    // Creation inputs used by the later steps.
    uint32_t m_dwRequestedVisibleWidth = 0;
    uint32_t m_dwPageWidth = 0;
    uint32_t m_dwPageHeight = 0;
};
