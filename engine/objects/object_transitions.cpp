// The animations the carried objects play inside a move: the transition of a move (picking
// up, stashing, using, taking back, dropping, using on a hotspot) and the held-object
// animation of the game library, each played whole before the move goes on, with the held
// picture concealed where the animation stands in for it.
#include <string>

#include "engine/base/input_helpers.h"
#include "engine/display/cursors.h"
#include "engine/display/display_manager.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/objects/game_objects.h"
#include "platform/base/tick.h"

namespace {

// Movies and page animations go on meanwhile, but only every fourth pass: the playing
// animation comes first.
constexpr uint32_t kTimeBasedEvery = 4;

void Compose()
{
    if (g_ObjectsWindowHooks.compose != nullptr) g_ObjectsWindowHooks.compose();
}

// The request every object animation shares: the main window's, not started, played once,
// all columns, leaving presenting to the synchronous loop.
SpriteAnimationRequest ObjectAnimationRequest(const char* path, const char* sound, int32_t x,
                                              int32_t y, uint32_t playMode, uint32_t frameDelay)
{
    SpriteAnimationRequest r;
    r.path = path;
    r.soundPath = sound;
    r.x = x;
    r.y = y;
    r.playMode = playMode;
    r.frameDelay = frameDelay;
    r.ownerWindow = kMainWindowId;
    r.noPresent = 1;
    return r;
}

}  // namespace

void TCGameObjects::ConcealHeldPicture(bool conceal)
{
    m_bHeldConcealed = conceal;
}

bool TCGameObjects::PlayAnimationSynchronously(uint32_t slot, bool foreground)
{
    TCSpriteAnimation* animation = GetSpriteAnimation(slot);
    if (animation == nullptr) return false;
    if (foreground) SetForegroundSpriteAnimation(slot);
    // The loop draws each frame itself, after a foreground pass has brought the back buffer
    // up to date with the screen.
    animation->SetDrawsOwnFrames(0);
    animation->Play(1);
    g_bSynchronousAnimation = 1;
    uint32_t pass = 0;
    uint32_t moreTimeBased = 1;
    bool pending = false;
    while (animation->IsPlaying() != 0) {
        // Nothing is advanced while the engine is not shown: waiting would never end.
        if (!IsAnimationAppShowing()) {
            animation->Stop(1);
            break;
        }
        const uint32_t tick = plat::GetTickCount();
        g_bSynchronousFrameDrawn = 0;
        // Movies and page animations first: a refresh they cause composes the view with this
        // animation's last frame, and the frame advanced after it is then presented.
        if (pass % kTimeBasedEvery == 0 && moreTimeBased != 0)
            moreTimeBased = UpdateTimeBasedFiles(static_cast<int32_t>(tick), nullptr);
        ++pass;
        UpdateAllSpriteAnimations(tick, 1, 0);
        // A stop inside the pass may have freed it (a wholesale free in a notification).
        animation = GetSpriteAnimation(slot);
        if (animation == nullptr) break;
        if (g_bSynchronousFrameDrawn == 0) {
            plat::SleepMs(1);
            continue;
        }
        if (animation->IsPlaying() == 0) {
            // Its stop drew the last frame.
            pending = true;
            break;
        }
        animation->DrawFrameToBackbuffer();
        PresentFrame(true);
    }
    if (pending) PresentFrame(true);
    g_bSynchronousAnimation = 0;
    g_bSynchronousFrameDrawn = 0;
    if (g_ObjectsWindowHooks.recentreAfterAnimation != nullptr)
        g_ObjectsWindowHooks.recentreAfterAnimation();
    FlushMouseMessages();
    return true;
}

void TCGameObjects::PlayTransition(uint32_t object, uint32_t kind, bool foreground)
{
    ObjectTransitionAnimation t;
    if (!FindTransitionAnimation(object, kind, &t)) return;
    const SpriteAnimationRequest request = ObjectAnimationRequest(
        t.animationPath.c_str(), t.soundPath.c_str(), t.x, t.y, t.playMode, t.frameDelay);
    // One that cannot be made has been reported; the move goes on without it.
    const int32_t slot = CreateSpriteAnimation(request, 0);
    if (slot >= 0) PlayAnimationSynchronously(static_cast<uint32_t>(slot), foreground);
}

bool TCGameObjects::PlayHeldObjectAnimation(const char* tanPath, const char* soundPath,
                                            bool conceal, bool remove, int32_t x, int32_t y,
                                            uint32_t playMode, uint32_t frameDelay,
                                            const char* variation, int32_t group)
{
    const SpriteAnimationRequest request =
        ObjectAnimationRequest(tanPath, soundPath, x, y, playMode, frameDelay);
    const int32_t slot = CreateSpriteAnimation(request, 0);
    if (slot < 0) return false;
    UpdateCursor(false, nullptr);
    PresentFrame(true);
    const bool concealed = conceal && m_nHeldObject >= 0;
    if (concealed) {
        // Off the screen too: a foreground pass starts from what the screen shows.
        ConcealHeldPicture(true);
        Compose();
        PresentFrame(true);
    }
    PlayAnimationSynchronously(static_cast<uint32_t>(slot), true);
    UpdateCursor(true, nullptr);
    if (concealed) ConcealHeldPicture(false);
    if (m_nHeldObject >= 0) {
        char name[kObjectNameSize];
        GetName(static_cast<uint32_t>(m_nHeldObject), name);
        if (remove) {
            RemoveObject(name);
        } else if (variation != nullptr && variation[0] != '\0') {
            ChangeVariation(name, variation, group, false, true);
        }
    }
    Compose();
    PresentFrame(true);
    PostMouseMoveMessage();
    return true;
}
