/*
 * Loads, plays, stops, queries, tunes, positions and releases wave sounds for the Control Program.
 * Loading stores a handle in the control block; the other handlers look the sound up by its handle
 * on each call and give kCfResultNoWaveSound when there is none. The lock taken on loading is held
 * until the release handler gives it up. Positioning also asks the main window's page where a
 * hotspot lies.
 */
#include "engine/control/wave_sound_functions.h"

#include <string_view>

#include "engine/actions/dispatcher.h"
#include "engine/base/data_location.h"
#include "engine/base/input_helpers.h"
#include "engine/control/control_dispatch.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/tc_page.h"
#include "platform/base/ascii.h"

namespace {

// Every sound the Control Program loads is locked once: it keeps the handle across ticks.
ControlFunctionResult LoadWaveSoundHandler(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    if (block->text == nullptr) return kCfResultInvalidArgument;
    char path[kMaxPath];
    if (!ResolveTimeFilePath(block->text, path, sizeof path)) return kCfResultFailed;
    const int32_t handle = CreateWaveSound(path, /*playNow=*/0, block->flag3, /*allowSecondCopy=*/1,
                                           /*pageOwned=*/0, block->callback, block->frequency,
                                           block->pan, block->volume);
    // A negative number means failure and must be caught before the cast, which would turn it into
    // a large handle.
    if (handle < 0) return kCfResultFailed;
    LockWaveSound(static_cast<uint32_t>(handle));
    block->handle = static_cast<uint32_t>(handle);
    return kCfResultSuccess;
}

ControlFunctionResult PlayWaveSoundHandler(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    WaveSound* sound = GetWaveSound(block->handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    // Success means that the handle named a sound; what Play itself achieved is not passed on.
    sound->Play(block->flag1);
    return kCfResultSuccess;
}

ControlFunctionResult StopWaveSoundHandler(intptr_t lParam)
{
    WaveSound* sound = GetWaveSound(BlockOf(lParam)->handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    sound->Stop();
    return kCfResultSuccess;
}

ControlFunctionResult IsWaveSoundPlayingHandler(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    const WaveSound* sound = GetWaveSound(block->handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    block->flag1 = sound->IsPlaying();
    return kCfResultSuccess;
}

ControlFunctionResult SetWaveSoundPropertyHandler(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    WaveSound* sound = GetWaveSound(block->handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    // The name is matched without regard to case. Loop and frequency are read from the block's
    // value field, pan and volume from signedValue.
    const std::string_view name = plat::FieldText(block->property, kCfPropertySize);
    uint32_t done = 0;
    if (plat::EqualsNoCase(name, "loop")) {
        // Non-zero values are brought down to 1, so 5 loops just as 1 does.
        done = sound->SetLooped(block->value != 0 ? 1 : 0);
    } else if (plat::EqualsNoCase(name, "frequency")) {
        done = sound->SetFrequency(block->value);
    } else if (plat::EqualsNoCase(name, "pan")) {
        done = sound->SetPan(block->signedValue);
    } else if (plat::EqualsNoCase(name, "volume")) {
        done = sound->SetVolume(block->signedValue);
    } else {
        // A name outside the four has its own result, apart from the kCfResultFailed of a known
        // property whose setter refuses the value.
        return kCfResultUnknownProperty;
    }
    return done != 0 ? kCfResultSuccess : kCfResultFailed;
}

ControlFunctionResult ReleaseWaveSoundHandler(intptr_t lParam)
{
    const uint32_t handle = BlockOf(lParam)->handle;
    const WaveSound* sound = GetWaveSound(handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    // The load handler's lock has to go first, so that the destroy call does not meet a sound it
    // still holds.
    UnlockWaveSound(sound, nullptr);
    return DestroyWaveSound(handle) != 0 ? kCfResultSuccess : kCfResultFailed;
}

// Places the sound at the horizontal centre of a hotspot of the main page (written back to the
// block), at the page x the block gives, or frees it from the page.
ControlFunctionResult PositionSoundAtHotspotHandler(intptr_t lParam)
{
    ControlFunctionBlock* block = BlockOf(lParam);
    WaveSound* sound = GetWaveSound(block->handle);
    if (sound == nullptr) return kCfResultNoWaveSound;
    if (block->flag1 == 0) {
        sound->SetPanFromX(0, 0);
        return kCfResultSuccess;
    }
    const std::string_view name = plat::FieldText(block->hotspot, kCfNameSize);
    // An empty name skips the search and uses the x already in signedValue.
    if (!name.empty()) {
        const TCPage* page = GetWindowPage(kMainWindowId);
        // Without a page n becomes -1, and the test below then ends before it touches the null
        // page pointer.
        const int32_t n = page != nullptr ? page->FindHotspot(name) : -1;
        plat::Rect rect{};
        if (n < 0 ||
            !page->GetHotspotInfo(static_cast<uint32_t>(n), &rect, nullptr, nullptr, nullptr)) {
            return kCfResultNoHotspot;
        }
        // For a hotspot from 100 to 301 this gives 100 + 201 / 2 = 200. The caller can read the x
        // that was used from the block.
        block->signedValue = rect.left + (rect.right - rect.left) / 2;
    }
    return sound->SetPanFromX(1, block->signedValue) != 0 ? kCfResultSuccess
                                                          : kCfResultNotPanoramic;
}

}  // namespace

void InstallWaveSoundFunctions()
{
    SetControlFunctionHandler(kCfLoadWaveSound, LoadWaveSoundHandler);
    SetControlFunctionHandler(kCfPlayWaveSound, PlayWaveSoundHandler);
    SetControlFunctionHandler(kCfStopWaveSound, StopWaveSoundHandler);
    SetControlFunctionHandler(kCfIsWaveSoundPlaying, IsWaveSoundPlayingHandler);
    SetControlFunctionHandler(kCfSetWaveSoundProperty, SetWaveSoundPropertyHandler);
    SetControlFunctionHandler(kCfReleaseWaveSound, ReleaseWaveSoundHandler);
    SetControlFunctionHandler(kCfPositionSoundAtHotspot, PositionSoundAtHotspotHandler);
}
