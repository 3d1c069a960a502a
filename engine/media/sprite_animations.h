// The sprite-animation player: ten slots of animations whose slot number is the handle, their
// creation, locks and freeing (on request, finished ones at each pass, with their window, all
// at once), the update passes of window and page animations with a foreground slot, the
// main window's composition of its window animations, and the statistics.
#pragma once

#include <cstdint>

#include "engine/media/media_slots.h"
#include "engine/media/sprite_animation.h"
#include "platform/gfx/rect.h"

class TCPage;

inline constexpr uint32_t kSpriteAnimationSlots = 10;

extern MediaSlotTable<TCSpriteAnimation, kSpriteAnimationSlots> g_aSpriteAnimations;
// The slot updated first in the next pass only; -1 none.
extern int32_t g_nForegroundSpriteAnimation;
// A frame of an on-page main-window animation was drawn this tick.
extern uint32_t g_bSpriteFrameDrawn;
// Set while the carried objects play an animation synchronously: window animations then
// leave presenting to that loop and only say that they drew.
extern uint32_t g_bSynchronousAnimation;
extern uint32_t g_bSynchronousFrameDrawn;

// What the player needs of the windows, installed by them; an empty entry answers no (or
// does nothing).
struct TCSpriteAnimationLinks {
    // The page shown in window -1 or popup slot 0..19, or null.
    TCPage* (*pageOfWindow)(int32_t windowId) = nullptr;
    // The worn objects over whatever was drawn into the back buffer.
    void (*drawWornObjects)(plat::Surface* back) = nullptr;
};
extern TCSpriteAnimationLinks g_SpriteAnimationLinks;

// A new animation; with playNow it starts at once. The handle, or -1 after reporting.
int32_t CreateSpriteAnimation(const SpriteAnimationRequest& request, uint32_t playNow);
TCSpriteAnimation* LockSpriteAnimation(uint32_t handle);
uint32_t UnlockSpriteAnimation(const TCSpriteAnimation* animation, uint32_t* newCount);
TCSpriteAnimation* GetSpriteAnimation(uint32_t handle);
uint32_t IsSpriteAnimationSlotPlaying(uint32_t handle);
// 1 when the slot is empty afterwards or the deletion is put off; 0 for a bad handle or a
// locked slot.
uint32_t DestroySpriteAnimation(uint32_t handle);
// Frees every animation, locked or not.
void DestroyAllSpriteAnimations();
// Frees every animation of the window, locked or not; with quiet (and for a popup, or the
// main window while it closes) closing leaves the display alone.
void DestroySpriteAnimationsOfWindow(int32_t window, uint32_t quiet);
// Frees every animation of the main window.
void DestroyMainWindowSpriteAnimations();
// Frees every animation, those kept aside after their notification included, as their windows
// go: none is tidied off a window. For the main window's end, when no window is left.
void DestroyAllSpriteAnimationsAsWindowsGo();
void SetForegroundSpriteAnimation(uint32_t handle);
// The notification function of the animations' own sounds: a sound that goes is forgotten by
// its animation, so that it never plays or frees the next sound of that slot.
void OnSpriteAnimationSoundEvent(uint32_t cookie, uint32_t event, uint32_t extra);
// One pass over the window animations and/or the page animations; 1 when any update
// answered 1. Nothing while the engine is not the active application.
uint32_t UpdateAllSpriteAnimations(uint32_t tickCount, uint32_t windowAnimations,
                                   uint32_t pageAnimations);
// The window's animations drawn again over its freshly composed picture.
void DrawSpriteAnimationsOfWindow(int32_t window);
// Menu mode: animations simply wait, since the window passes do not run meanwhile.
void PauseAllSpriteAnimations();
void ResumeAllSpriteAnimations();
void CountSpriteAnimations(uint32_t* open, uint32_t* playing);
void DumpSpriteAnimations();

// Helpers of the animation.
TCPage* GetPageOfWindowForAnimation(int32_t windowId);
bool IsAnimationAppShowing();
