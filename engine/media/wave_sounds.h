// The wave sound player: forty slots of wave sounds whose slot number is the handle, their
// creation by file name, locks, freeing (on request, with the page, finished ones each tick,
// all at once), restoring lost buffers, menu-mode pauses, pans that follow the view, and the
// statistics. Without a sound output every creation answers -1 and nothing else happens.
#pragma once

#include <cstdint>

#include "engine/media/media_slots.h"
#include "engine/media/wave_sound.h"
#include "platform/audio/audio_device.h"

inline constexpr uint32_t kWaveSoundSlots = 40;

// The sound output the media players make their buffers on: the device start-up opened, or
// null when the engine runs silent.
extern plat::AudioDevice* g_pSoundDevice;

extern MediaSlotTable<WaveSound, kWaveSoundSlots> g_aWaveSounds;

// What the player needs of the main window, installed by it.
struct TCWaveSoundLinks {
    // When the main page wraps around: its width, the centre offset of its view (half the
    // screen, or on a 360-degree panorama the view's own) and the view's scroll x. Empty: no
    // page wraps.
    bool (*mainWrapPage)(uint32_t* width, uint32_t* centreOffset, int32_t* scrollX) = nullptr;
};
extern TCWaveSoundLinks g_WaveSoundLinks;

// A new sound from a full path, or the loaded one of the same file unless a second copy is
// allowed; the handle, or -1 (reported, except without a sound output).
int32_t CreateWaveSound(const char* path, uint32_t playNow, uint32_t looped,
                        uint32_t allowSecondCopy, uint32_t pageOwned, MediaEventCallback callback,
                        uint32_t frequency, int32_t pan, int32_t volume);
// The sound with its slot's lock count raised, or null.
WaveSound* LockWaveSound(uint32_t handle);
// 1 with the new lock count, or 0 when the sound is in no slot.
uint32_t UnlockWaveSound(const WaveSound* sound, uint32_t* newCount);
// 1 when the slot is empty afterwards or the deletion is put off; 0 for a bad handle or a
// locked slot.
uint32_t DestroyWaveSound(uint32_t handle);
WaveSound* GetWaveSound(uint32_t handle);

// Frees every sound, locked or not.
void DestroyAllWaveSounds();
// Frees the unlocked sounds the main page owns.
void DestroyPageWaveSounds();
// The per-tick clean-up: frees the unlocked sounds that have played and stopped, and those
// marked for deletion once unlocked. Returns 0: it never asks for more idle time.
uint32_t DestroyFinishedWaveSounds();
// The application is active again: lost buffers are restored; a sound that cannot be is freed.
void RestoreAllWaveSounds();
void PauseAllWaveSounds();
void ResumeAllWaveSounds();
// Every placed sound is panned for a view whose left edge is at `viewX`.
void UpdateAllWaveSoundPans(int32_t viewX);
// No sound stays placed.
void ResetWaveSoundPositions();
// Occupied slots, and loaded sounds playing now.
void CountWaveSounds(uint32_t* loaded, uint32_t* playing);
// One log line per loaded sound.
void DumpWaveSounds();
