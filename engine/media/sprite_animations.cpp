/*
 * Keeps the sprite animations in a fixed table whose slot index is the handle callers use.
 * Creation fills a slot before the object loads its file, and the per-tick pass then steps the
 * occupied slots and frees those that have finished and are unlocked. Notifications sent during a
 * step can free or replace animations, so pointers are checked again afterwards. The foreground
 * index is shared between the setter and the tick pass, which uses it for one pass and then clears
 * it.
 */
#include "engine/media/sprite_animations.h"

#include <new>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/display/display_manager.h"
#include "engine/media/time_based_files.h"

MediaSlotTable<TCSpriteAnimation, kSpriteAnimationSlots> g_aSpriteAnimations;
int32_t g_nForegroundSpriteAnimation = -1;
uint32_t g_bSpriteFrameDrawn = 0;
uint32_t g_bSynchronousAnimation = 0;
uint32_t g_bSynchronousFrameDrawn = 0;
TCSpriteAnimationLinks g_SpriteAnimationLinks;

namespace {

// Frees the animation of slot i unless it is inside its stopped notification (then it is
// only marked).
void FreeSlot(uint32_t i)
{
    g_aSpriteAnimations.Free(i);
}

void FreeSlotNow(uint32_t i)
{
    g_aSpriteAnimations.FreeNow(i);
}

bool IsAppActive()
{
    // An unset hook counts as inactive, so no animation advances until the application supplies
    // one.
    return g_TimeBasedLinks.appActive != nullptr && g_TimeBasedLinks.appActive();
}

// One step of slot i in a pass: a marked animation is freed once unlocked; otherwise it is
// updated when `wanted`, and freed once unlocked when it has finished. The answer is the
// update's; `after` runs between the update and the freeing.
template <typename After>
uint32_t StepSlot(uint32_t i, uint32_t tickCount, bool wanted, After after)
{
    // The index must be within the table, because the slot pointer is used without a null check;
    // both callers pass one that holds an animation.
    auto* slot = g_aSpriteAnimations.At(i);
    TCSpriteAnimation* animation = slot->object.get();
    if (animation == nullptr) return 0;
    if (animation->Notifier().DeletionPending()) {
        if (slot->lockCount == 0) FreeSlot(i);
        return 0;
    }
    if (!wanted) return 0;
    uint32_t finished = 0;
    const uint32_t result = animation->Update(tickCount, &finished);
    // Runs even if the update's notifications emptied the slot, so a frame already on the screen
    // still reaches the back buffer.
    after();
    // Its notifications may have freed or replaced it.
    if (slot->object.get() != animation) return result;
    // A finished animation that is still locked stays in its slot; the lock holder can go on using
    // the pointer.
    if ((finished != 0 || animation->Notifier().DeletionPending()) && slot->lockCount == 0)
        FreeSlot(i);
    return result;
}

template <typename Each>
void ForEachAnimation(Each each)
{
    for (uint32_t i = 0; i < kSpriteAnimationSlots; ++i) {
        // The slot is looked up afresh at each index, so the callback may free the animation it is
        // handed, as the destroy functions do.
        TCSpriteAnimation* animation = g_aSpriteAnimations.Get(i);
        if (animation != nullptr) each(i, *animation);
    }
}

bool MainWindowClosing()
{
    return g_ScreenWindows.mainWindowClosing != nullptr && g_ScreenWindows.mainWindowClosing();
}

}  // namespace

TCPage* GetPageOfWindowForAnimation(int32_t windowId)
{
    return g_SpriteAnimationLinks.pageOfWindow != nullptr
               ? g_SpriteAnimationLinks.pageOfWindow(windowId)
               : nullptr;
}

bool IsAnimationAppShowing()
{
    return g_TimeBasedLinks.appShowing != nullptr && g_TimeBasedLinks.appShowing();
}

int32_t CreateSpriteAnimation(const SpriteAnimationRequest& request, uint32_t playNow)
{
    const char* path = request.path != nullptr ? request.path : "";
    if (FileExists(path) == 0) {
        ReportEngineFailure(15, "Sprite animation file %s does not exist.", path);
        return kNoMediaHandle;
    }
    // The first callback tells which occupants may give way to a new animation: those not loaded
    // or not playing. The second reports that no slot could be had.
    const int32_t index = g_aSpriteAnimations.TakeSlot(
        [](TCSpriteAnimation& animation) {
            return animation.IsLoaded() == 0 || animation.IsPlaying() == 0;
        },
        [] {
            ReportEngineFailure(24,
                                "Too many animations playing and/or locked at the same time; "
                                "can't play a new one.  The maximum number of animations is %d; "
                                "see Talbrin if you need to raise this limit.",
                                static_cast<int>(kSpriteAnimationSlots));
        });
    if (index < 0) return kNoMediaHandle;
    std::unique_ptr<TCSpriteAnimation> made(new (std::nothrow) TCSpriteAnimation());
    if (made == nullptr) {
        ReportEngineFailure(6, "Failed to allocate a new sprite animation object for file '%s'.",
                            path);
        return kNoMediaHandle;
    }
    const uint32_t slot = static_cast<uint32_t>(index);
    // The object enters its slot before Create runs, so code called by the created notification
    // can already find it by handle. The slot number doubles as the notification cookie.
    TCSpriteAnimation* animation = g_aSpriteAnimations.Fill(slot, std::move(made), 0);
    if (animation == nullptr) return kNoMediaHandle;
    if (animation->Create(request, slot) == 0) {
        // Frees the slot only if it still holds this object, since something else may have taken
        // it while Create ran.
        if (g_aSpriteAnimations.Get(slot) == animation) FreeSlotNow(slot);
        return kNoMediaHandle;
    }
    // Only the value 1 starts playback, and the result of Play is not checked: the caller gets a
    // valid handle even if the pass did not start.
    if (playNow == 1) animation->Play(1);
    return index;
}

TCSpriteAnimation* LockSpriteAnimation(uint32_t handle)
{
    return g_aSpriteAnimations.Lock(handle);
}

uint32_t UnlockSpriteAnimation(const TCSpriteAnimation* animation, uint32_t* newCount)
{
    return g_aSpriteAnimations.Unlock(animation, newCount) ? 1 : 0;
}

TCSpriteAnimation* GetSpriteAnimation(uint32_t handle)
{
    return g_aSpriteAnimations.Get(handle);
}

uint32_t IsSpriteAnimationSlotPlaying(uint32_t handle)
{
    const TCSpriteAnimation* animation = g_aSpriteAnimations.Get(handle);
    return animation != nullptr && animation->IsPlaying() != 0 ? 1 : 0;
}

// Answers 1 when the slot was already empty or has been handed to FreeSlot, and 0 for a handle
// without a slot or an animation that is locked.
uint32_t DestroySpriteAnimation(uint32_t handle)
{
    auto* slot = g_aSpriteAnimations.At(handle);
    if (slot == nullptr) return 0;
    if (slot->object == nullptr) return 1;
    if (slot->lockCount != 0) return 0;
    FreeSlot(handle);
    return 1;
}

void DestroyAllSpriteAnimations()
{
    for (uint32_t i = 0; i < kSpriteAnimationSlots; ++i) FreeSlotNow(i);
}

void DestroySpriteAnimationsOfWindow(int32_t window, uint32_t quiet)
{
    // Decides whether closing may touch the display. With quiet 0, window 3 counts as going and is
    // left alone, while the main window counts as going only during its own closing; otherwise the
    // animation tidies up after itself.
    const bool going =
        quiet == 1 || window >= 0 || (window == kMainWindowId && MainWindowClosing());
    ForEachAnimation([window, going](uint32_t i, TCSpriteAnimation& animation) {
        if (animation.OwnerWindow() != window) return;
        if (going) animation.SetWindowGoing();
        FreeSlotNow(i);
    });
}

void DestroyMainWindowSpriteAnimations()
{
    const bool going = MainWindowClosing();
    ForEachAnimation([going](uint32_t i, TCSpriteAnimation& animation) {
        if (animation.OwnerWindow() != kMainWindowId) return;
        // Must come before the free, because Finish reads this mark when deciding whether to tidy
        // the display.
        if (going) animation.SetWindowGoing();
        FreeSlotNow(i);
    });
}

void DestroyAllSpriteAnimationsAsWindowsGo()
{
    ForEachAnimation([](uint32_t i, TCSpriteAnimation& animation) {
        animation.SetWindowGoing();
        FreeSlotNow(i);
    });
    g_aSpriteAnimations.FreeSetAside();
}

void SetForegroundSpriteAnimation(uint32_t handle)
{
    if (g_aSpriteAnimations.Get(handle) != nullptr)
        g_nForegroundSpriteAnimation = static_cast<int32_t>(handle);
}

void OnSpriteAnimationSoundEvent(uint32_t cookie, uint32_t event, uint32_t /*extra*/)
{
    // The cookie is the sound's handle, not an animation's, so every animation is told.
    if (event != kMediaEventDeleted) return;
    ForEachAnimation([cookie](uint32_t, TCSpriteAnimation& animation) {
        animation.ForgetSound(static_cast<int32_t>(cookie));
    });
}

uint32_t UpdateAllSpriteAnimations(uint32_t tickCount, uint32_t windowAnimations,
                                   uint32_t pageAnimations)
{
    // Done before the activity check, so objects set aside are released even while the application
    // is inactive.
    g_aSpriteAnimations.FreeSetAside();
    if (!IsAppActive() || (windowAnimations == 0 && pageAnimations == 0)) return 0;
    uint32_t result = 0;
    // Copied because notifications during the pass may choose another foreground animation; the
    // loop below must skip the one stepped here.
    const int32_t foreground = g_nForegroundSpriteAnimation;
    // The foreground animation is stepped whichever of the two kinds was asked for, since wanted
    // is passed as true.
    if (foreground >= 0 && g_aSpriteAnimations.Get(static_cast<uint32_t>(foreground)) != nullptr) {
        // Drawn straight to the screen first; the back buffer then takes the whole new screen.
        result |= StepSlot(static_cast<uint32_t>(foreground), tickCount, true, [] {
            plat::Display* display = GetDisplay();
            if (g_bComposingFrame == 0 && display != nullptr)
                display->BackBuffer().BltFast(0, 0, display->Primary(), nullptr);
        });
    }
    for (uint32_t i = 0; i < kSpriteAnimationSlots; ++i) {
        if (static_cast<int32_t>(i) == foreground) continue;
        const TCSpriteAnimation* animation = g_aSpriteAnimations.Get(i);
        if (animation == nullptr) continue;
        // With windowAnimations 1 and pageAnimations 0, an on-page animation is not advanced, but
        // StepSlot still frees it if it is marked for deletion and unlocked.
        const bool wanted =
            animation->IsOnPage() != 0 ? pageAnimations == 1 : windowAnimations == 1;
        result |= StepSlot(i, tickCount, wanted, [] {});
    }
    // The choice lasts one completed pass and must be set again for the next; the early return
    // above leaves it standing.
    g_nForegroundSpriteAnimation = -1;
    return result != 0 ? 1 : 0;
}

void DrawSpriteAnimationsOfWindow(int32_t window)
{
    // Slots are drawn in ascending order, so where two frames overlap, slot 5 covers slot 2.
    ForEachAnimation([window](uint32_t, TCSpriteAnimation& animation) {
        if (animation.OwnerWindow() == window) animation.Redraw();
    });
}

void PauseAllSpriteAnimations() {}

void ResumeAllSpriteAnimations() {}

void CountSpriteAnimations(uint32_t* open, uint32_t* playing)
{
    uint32_t o = 0;
    uint32_t p = 0;
    ForEachAnimation([&](uint32_t, TCSpriteAnimation& animation) {
        ++o;
        // Open counts every occupied slot, playing only loaded ones that run: three occupied slots
        // with one running give 3 and 1.
        if (animation.IsLoaded() != 0 && animation.IsPlaying() != 0) ++p;
    });
    if (open != nullptr) *open = o;
    if (playing != nullptr) *playing = p;
}

void DumpSpriteAnimations()
{
    ForEachAnimation([](uint32_t, TCSpriteAnimation& animation) {
        if (animation.IsLoaded() != 0) animation.Dump();
    });
}
