/*
 * Serves the control functions for sprite animations, taking arguments from the caller's control
 * block and writing answers back into it. Opening creates an animation, locks it and hands out its
 * handle; play, stop and the queries find the animation by that handle, and closing unlocks and
 * destroys it. ResolveAnimationSound turns the optional sound name of an open request into a path.
 */
#include "engine/control/sprite_handlers.h"

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/base/engine_log.h"
#include "engine/control/control_dispatch.h"
#include "engine/display/display_manager.h"
#include "engine/media/sprite_animations.h"
#include "engine/media/time_based_files.h"
#include "engine/media/wave_sounds.h"

namespace {

// Runs a step on the block's animation: 19 without one, 17 when it refuses.
template <typename Step>
ControlFunctionResult WithAnimation(intptr_t lParam, Step step)
{
    // The step answers non-zero for success. It gets the block too, so that it can read arguments
    // from it or leave results in it.
    ControlFunctionBlock* b = BlockOf(lParam);
    TCSpriteAnimation* animation = GetSpriteAnimation(b->handle);
    if (animation == nullptr) return kCfResultNoSpriteAnimation;
    return step(*animation, *b) != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult OpenAnimation(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!IsAnimationAppShowing()) return kCfResultNotActive;
    if (b->text == nullptr) return kCfResultInvalidArgument;
    char path[kMaxPath];
    if (!ResolveTimeFilePath(b->text, path, sizeof(path))) return kCfResultFailed;
    char sound[kMaxPath];
    ResolveAnimationSound(b->pointer, sound, sizeof(sound));
    SpriteAnimationRequest request;
    // The request points at the two local buffers, so both paths are valid only until this handler
    // returns.
    request.path = path;
    request.x = b->x;
    request.y = b->y;
    // On entry the handle field carries the play mode. The new animation's handle overwrites it at
    // the end, so it has to be read first.
    request.playMode = b->handle;
    request.frameDelay = b->value;
    request.ownerWindow = b->window;
    request.soundPath = sound;
    request.callback = b->callback;
    request.looped = b->flag2;
    request.leaveLastFrame = b->flag1;
    request.loopTimeLimit = b->index;
    request.soundLoops = b->flag3;
    request.visibleWidth = b->width;
    request.onPage = static_cast<uint32_t>(b->pan);
    request.tidyOnStop = static_cast<uint32_t>(b->volume);
    const int32_t handle = CreateSpriteAnimation(request, 0);
    if (handle < 0) return kCfResultFailed;
    // CloseAnimation undoes this lock before it destroys the animation.
    LockSpriteAnimation(static_cast<uint32_t>(handle));
    b->handle = static_cast<uint32_t>(handle);
    return kCfResultSuccess;
}

ControlFunctionResult PlayAnimation(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    if (!IsAnimationAppShowing()) return kCfResultNotActive;
    TCSpriteAnimation* animation = GetSpriteAnimation(b->handle);
    if (animation == nullptr) return kCfResultNoSpriteAnimation;
    const bool foreground = b->flag2 == 1;
    // For foreground play the main page is redrawn and the animation marked before Play starts,
    // and the update of all animations follows it. That update runs even when Play fails.
    if (foreground) {
        RedrawMainPage(false);
        SetForegroundSpriteAnimation(b->handle);
    }
    const uint32_t played = animation->Play(b->flag1);
    if (foreground) UpdateAllSpriteAnimations(0, 1, 1);
    return played != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult StopAnimation(intptr_t lParam)
{
    return WithAnimation(lParam,
                         [](TCSpriteAnimation& a, ControlFunctionBlock&) { return a.Stop(1); });
}

ControlFunctionResult IsAnimationPlaying(intptr_t lParam)
{
    return WithAnimation(lParam, [](TCSpriteAnimation& a, ControlFunctionBlock& b) {
        b.flag1 = a.IsPlaying();
        // Success only means that the animation was found; whether it is playing is told by flag1.
        return 1u;
    });
}

ControlFunctionResult CloseAnimation(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    TCSpriteAnimation* animation = GetSpriteAnimation(b->handle);
    if (animation == nullptr) return kCfResultNoSpriteAnimation;
    // Gives up the lock taken on opening, ahead of the destroy call that would otherwise meet an
    // animation still locked by its opener.
    UnlockSpriteAnimation(animation, nullptr);
    return DestroySpriteAnimation(b->handle) != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult SetVisibleWidth(intptr_t lParam)
{
    return WithAnimation(lParam, [](TCSpriteAnimation& a, ControlFunctionBlock& b) {
        return a.SetVisibleWidth(b.width);
    });
}

ControlFunctionResult DumpTimingStats(intptr_t lParam)
{
    ControlFunctionBlock* b = BlockOf(lParam);
    DumpTimeBasedFileStats(static_cast<uint32_t*>(b->pointer), b->flag1);
    return kCfResultSuccess;
}

ControlFunctionResult GetSoundHandle(intptr_t lParam)
{
    return WithAnimation(lParam, [](TCSpriteAnimation& a, ControlFunctionBlock& b) {
        // Unless GetSoundHandle stores a handle, the block receives -1 as an unsigned value,
        // 4294967295.
        int32_t sound = -1;
        const uint32_t got = a.GetSoundHandle(&sound);
        b.handle = static_cast<uint32_t>(sound);
        return got;
    });
}

}  // namespace

void ResolveAnimationSound(const void* soundName, char* out, size_t size)
{
    out[0] = '\0';
    const char* name = static_cast<const char*>(soundName);
    if (name == nullptr || name[0] == '\0') return;
    if (!ResolveTimeFilePath(name, out, size)) {
        // Clears whatever a failed resolve may have left, so that the caller sees an empty path,
        // which stands for no sound.
        out[0] = '\0';
        // The missing file is reported only when a sound device exists; the caller goes on either
        // way.
        if (g_pSoundDevice != nullptr)
            ReportEngineFailure(15, "Wave sound file %s does not exist.", name);
    }
}

void InstallSpriteAnimationControlFunctions()
{
    SetControlFunctionHandler(kCfOpenSpriteAnimation, OpenAnimation);
    SetControlFunctionHandler(kCfPlaySpriteAnimation, PlayAnimation);
    SetControlFunctionHandler(kCfStopSpriteAnimation, StopAnimation);
    SetControlFunctionHandler(kCfIsSpriteAnimationPlaying, IsAnimationPlaying);
    SetControlFunctionHandler(kCfCloseSpriteAnimation, CloseAnimation);
    SetControlFunctionHandler(kCfSetSpriteAnimationVisibleWidth, SetVisibleWidth);
    SetControlFunctionHandler(kCfDumpTimingStats, DumpTimingStats);
    SetControlFunctionHandler(kCfGetSpriteAnimationSoundHandle, GetSoundHandle);
}
