/*
 * Keeps a fixed table of sounds whose slot numbers serve as handles. Creation checks the device
 * and the file, hands back a loaded sound of the same path unless a second copy is wanted, and
 * otherwise takes a slot, fills it and loads into it, emptying the slot again when the load fails.
 * The bulk operations walk the table in slot order and skip empty slots. Polling, loading or
 * restoring a sound can send a notification whose receiver changes the table, so creation, the
 * clean-up of finished sounds and restoring compare the slot's object again before they go on with
 * it.
 */
#include "engine/media/wave_sounds.h"

#include <new>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/media/time_based_files.h"
#include "platform/base/ascii.h"

plat::AudioDevice* g_pSoundDevice = nullptr;
MediaSlotTable<WaveSound, kWaveSoundSlots> g_aWaveSounds;
TCWaveSoundLinks g_WaveSoundLinks;

namespace {

constexpr uint32_t kClassNoMemory = 6;
constexpr uint32_t kClassMissingFile = 15;
constexpr uint32_t kClassTableFull = 23;

// Frees slot i as DestroyWaveSound does: put off while the sound delivers its stopped
// notification (false then).
bool FreeSlot(uint32_t i)
{
    return g_aWaveSounds.Free(i);
}

// Runs `work` on every sound in slot order.
template <typename Work>
void ForEachSound(Work work)
{
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        if (WaveSound* sound = g_aWaveSounds.Get(i)) work(i, *sound);
    }
}

// The lowest slot wins when a file is loaded more than once. Paths are compared as text without
// regard to case, so two different spellings of one location count as two files.
int32_t FindLoadedSound(const char* path)
{
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        const WaveSound* sound = g_aWaveSounds.Get(i);
        if (sound != nullptr && sound->IsLoaded() != 0 && plat::EqualsNoCase(sound->Path(), path))
            return static_cast<int32_t>(i);
    }
    return kNoMediaHandle;
}

// A slot for a new sound (see MediaSlotTable::TakeSlot): a sound that is not loaded or, polled,
// not playing may be evicted.
int32_t TakeSlotForNewSound()
{
    return g_aWaveSounds.TakeSlot(
        [](WaveSound& sound) {
            if (sound.IsLoaded() == 0) return true;
            // The poll comes before the question: a sound that ran to its end keeps its playing
            // flag until its buffer is looked at, and would otherwise hold its slot.
            sound.PollStatus(nullptr);
            return sound.IsPlaying() == 0;
        },
        [] {
            ReportEngineFailure(kClassTableFull,
                                "Too many sounds playing and/or locked at the same time; can't "
                                "play a new one.  The maximum number of sounds is %d; see Talbrin "
                                "if you need to raise this limit.",
                                static_cast<int>(kWaveSoundSlots));
            DumpWaveSounds();
        });
}

}  // namespace

int32_t CreateWaveSound(const char* path, uint32_t playNow, uint32_t looped,
                        uint32_t allowSecondCopy, uint32_t pageOwned, MediaEventCallback callback,
                        uint32_t frequency, int32_t pan, int32_t volume)
{
    if (g_pSoundDevice == nullptr || path == nullptr) return kNoMediaHandle;
    if (FileExists(path) == 0) {
        ReportEngineFailure(kClassMissingFile, "Wave sound file %s does not exist.", path);
        return kNoMediaHandle;
    }
    if (allowSecondCopy == 0) {
        const int32_t loaded = FindLoadedSound(path);
        if (loaded >= 0) {
            // Of the caller's arguments only playNow counts here. The loaded sound keeps its own
            // looping, callback, frequency, pan, volume and page ownership.
            if (playNow != 0) g_aWaveSounds.Get(static_cast<uint32_t>(loaded))->Play(1);
            return loaded;
        }
    }
    const int32_t index = TakeSlotForNewSound();
    if (index < 0) return kNoMediaHandle;
    const uint32_t slot = static_cast<uint32_t>(index);
    // The non-throwing new gives null when memory runs out, so the failure is reported and
    // answered with -1 instead of leaving through an exception.
    std::unique_ptr<WaveSound> made(new (std::nothrow) WaveSound);
    if (made == nullptr) {
        ReportEngineError(GetEngineMessage(kClassNoMemory), 0);
        return kNoMediaHandle;
    }
    WaveSound* sound = g_aWaveSounds.Fill(slot, std::move(made), pageOwned != 0 ? 1 : 0);
    if (sound == nullptr) return kNoMediaHandle;
    // The slot number goes along as the cookie.
    if (sound->LoadFile(path, looped, callback, frequency, pan, volume, slot) == 0) {
        // It never loaded, so nobody hears of its end.
        g_aWaveSounds.Take(slot);
        return kNoMediaHandle;
    }
    // The created notification has gone out during LoadFile, and its receiver may have freed this
    // sound or put another in the slot. The pointer is used only when the slot still holds it.
    if (playNow != 0 && g_aWaveSounds.Get(slot) == sound) sound->Play(1);
    return index;
}

WaveSound* LockWaveSound(uint32_t handle)
{
    return g_aWaveSounds.Lock(handle);
}

uint32_t UnlockWaveSound(const WaveSound* sound, uint32_t* newCount)
{
    return g_aWaveSounds.Unlock(sound, newCount) ? 1 : 0;
}

uint32_t DestroyWaveSound(uint32_t handle)
{
    const auto* slot = g_aWaveSounds.At(handle);
    if (slot == nullptr) return 0;
    if (slot->object == nullptr) return 1;
    if (slot->lockCount != 0) return 0;
    FreeSlot(handle);
    return 1;
}

WaveSound* GetWaveSound(uint32_t handle)
{
    return g_aWaveSounds.Get(handle);
}

void DestroyAllWaveSounds()
{
    g_aWaveSounds.FreeSetAside();
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) g_aWaveSounds.FreeNow(i);
}

void DestroyPageWaveSounds()
{
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        const auto* slot = g_aWaveSounds.At(i);
        if (slot->object != nullptr && slot->pageOwned != 0 && slot->lockCount == 0) FreeSlot(i);
    }
}

uint32_t DestroyFinishedWaveSounds()
{
    // This comes before the polling, so a sound set aside by a notification during this pass stays
    // alive until a later call.
    g_aWaveSounds.FreeSetAside();
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        const auto* slot = g_aWaveSounds.At(i);
        WaveSound* sound = slot->object.get();
        if (sound == nullptr) continue;
        // A marked sound is not polled. While it is locked it stays where it is, and a later call
        // looks at it again.
        if (sound->Notifier().DeletionPending()) {
            if (slot->lockCount == 0) FreeSlot(i);
            continue;
        }
        uint32_t finished = 0;
        sound->PollStatus(&finished);
        // The stopped notification may have changed the table; a sound freed wholesale from
        // inside it is kept aside and still alive here.
        if (slot->object.get() != sound) continue;
        // Finished requires at least one play, so a sound that was created but not yet started
        // keeps its slot.
        if (finished != 0 && slot->lockCount == 0) FreeSlot(i);
    }
    return 0;
}

void RestoreAllWaveSounds()
{
    // Without an installed appActive link the application is taken to be active.
    if (g_TimeBasedLinks.appActive != nullptr && !g_TimeBasedLinks.appActive()) return;
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        auto* slot = g_aWaveSounds.At(i);
        WaveSound* sound = slot->object.get();
        if (sound == nullptr || sound->Restore() != 0) continue;
        // A sound that cannot be restored goes, locked or not.
        if (slot->object.get() != sound) continue;
        slot->lockCount = 0;
        FreeSlot(i);
    }
}

void PauseAllWaveSounds()
{
    ForEachSound([](uint32_t, WaveSound& sound) {
        // A sound that has just ended is not held: it would start again on resuming.
        sound.PollStatus(nullptr);
        sound.Pause();
    });
}

void ResumeAllWaveSounds()
{
    ForEachSound([](uint32_t, WaveSound& sound) { sound.Resume(); });
}

void UpdateAllWaveSoundPans(int32_t viewX)
{
    ForEachSound([viewX](uint32_t, WaveSound& sound) { sound.UpdatePan(viewX); });
}

void ResetWaveSoundPositions()
{
    ForEachSound([](uint32_t, WaveSound& sound) { sound.SetPanFromX(0, 0); });
}

void CountWaveSounds(uint32_t* loaded, uint32_t* playing)
{
    uint32_t occupied = 0;
    uint32_t heard = 0;
    ForEachSound([&](uint32_t, WaveSound& sound) {
        ++occupied;
        if (sound.IsLoaded() == 0) return;
        // Polling first keeps a sound that has just run out from being counted as playing. It also
        // means that asking for the counts can send stopped notifications.
        sound.PollStatus(nullptr);
        if (sound.IsPlaying() != 0) ++heard;
    });
    if (loaded != nullptr) *loaded = occupied;
    if (playing != nullptr) *playing = heard;
}

void DumpWaveSounds()
{
    ForEachSound([](uint32_t, const WaveSound& sound) {
        if (sound.IsLoaded() != 0) sound.Dump();
    });
}
