/*
 * Plays the console's sounds by number, creating each in the engine's wave-sound table when it is
 * first wanted. A play or start call checks the number, loads the sound if its handle is -1, and
 * looks it up by handle. Loading builds the path, creates the sound with ConsoleSoundNotify as its
 * callback and locks it. The handles are shared state that the engine can make stale by deleting a
 * sound, so the callback sets them back to -1 and the next play loads again. The welcome sound
 * takes a path of its own, without a lock.
 */
#include "engine/console/console_sounds.h"

#include <cstdio>

#include "engine/base/data_location.h"
#include "engine/base/engine_globals.h"
#include "engine/media/wave_sound.h"
#include "engine/media/wave_sounds.h"
#include "interface/media_event.h"

// Each entry needs its own -1. An entry left out of the list would start as 0, which the code
// below takes for an existing handle.
int32_t g_aConsoleSoundHandles[kConsoleSoundCount] = {-1, -1, -1, -1, -1, -1, -1,
                                                      -1, -1, -1, -1, -1, -1, -1};
int32_t g_aConsoleLoopHandles[kConsoleLoopCount] = {-1, -1, -1, -1, -1, -1, -1};
int32_t g_nConsoleWelcomeSound = -1;

namespace {

// Fixed 10-byte name fields, in sound order.
constexpr char kSoundNames[kConsoleSoundCount][10] = {
    "Synth7", "MousClk5", "TekBip41", "Synth10",  "Blip9",    "Stab3",   "blip20",
    "Synth8", "TekBip12", "TekBip23", "TekBip77", "TekBip59", "TekBip7", "TekBip70"};
// The position fixes the number callers use: "power" is entry 3 and therefore loop 4, so new names
// belong at the end.
constexpr char kLoopNames[kConsoleLoopCount][10] = {"airhiss", "cfan", "hum", "power",
                                                    "water",   "wind", "rain"};

// Resolves "<folder><name>.wav" under the time directory and creates it as a sound of its
// own, not owned by a page; -1 when that failed (the wave-sound code reports it).
int32_t CreateConsoleSound(const char* folder, const char* name, bool looped, bool playNow,
                           MediaEventCallback callback)
{
    char relative[64];
    std::snprintf(relative, sizeof relative, "%s%.10s.wav", folder, name);
    char path[kMaxPath];
    if (!ResolveTimeFilePath(relative, path, sizeof path)) return -1;
    return CreateWaveSound(path, playNow ? 1 : 0, looped ? 1 : 0, 1, 0, callback, 0, 0, 0);
}

// Creates and locks one sound of a table when its handle is -1. Its deletion notice forgets
// the handle: a loaded game frees every sound, locked or not, and the slot may then hold
// somebody else's sound.
void CreateLocked(int32_t& handle, const char* folder, const char* name, bool looped)
{
    // Only -1 leads to a new sound, so loading the whole table again does not create a second copy
    // of one already there.
    if (handle != -1) return;
    handle = CreateConsoleSound(folder, name, looped, false, ConsoleSoundNotify);
    if (handle >= 0) LockWaveSound(static_cast<uint32_t>(handle));
}

void LoadTable(int32_t* handles, const char (*names)[10], uint32_t count, const char* folder,
               bool looped, int32_t index)
{
    for (uint32_t i = 0; i < count; ++i) {
        // An index that is neither -1 nor inside the table matches no entry and loads nothing.
        if (index == -1 || static_cast<uint32_t>(index) == i) {
            CreateLocked(handles[i], folder, names[i], looped);
        }
    }
}

void FreeTable(int32_t* handles, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (handles[i] < 0) continue;
        // The number is copied because destroying the sound can send the deletion notice, which
        // sets this very slot to -1.
        const uint32_t handle = static_cast<uint32_t>(handles[i]);
        if (WaveSound* sound = GetWaveSound(handle)) {
            uint32_t left = 0;
            UnlockWaveSound(sound, &left);
            DestroyWaveSound(handle);
        }
        handles[i] = -1;
    }
}

WaveSound* SoundOf(int32_t handle)
{
    return handle >= 0 ? GetWaveSound(static_cast<uint32_t>(handle)) : nullptr;
}

}  // namespace

void ResetConsoleSoundHandles()
{
    // This only forgets the numbers and frees nothing; sounds that still exist must go through
    // FreeConsoleSounds first. The welcome handle is left alone.
    for (int32_t& h : g_aConsoleSoundHandles) h = -1;
    for (int32_t& h : g_aConsoleLoopHandles) h = -1;
}

void LoadConsoleSounds(int32_t index)
{
    LoadTable(g_aConsoleSoundHandles, kSoundNames, kConsoleSoundCount, "vn4sound\\", false, index);
}

void LoadConsoleLoops(int32_t index)
{
    LoadTable(g_aConsoleLoopHandles, kLoopNames, kConsoleLoopCount, "vn4sound\\loops\\", true,
              index);
}

void FreeConsoleSounds()
{
    FreeTable(g_aConsoleSoundHandles, kConsoleSoundCount);
    FreeTable(g_aConsoleLoopHandles, kConsoleLoopCount);
}

bool PlayConsoleSound(uint32_t n)
{
    // The test for 0 matters because n - 1 would wrap around in an unsigned number.
    if (n < 1 || n > kConsoleSoundCount) return false;
    if (g_aConsoleSoundHandles[n - 1] == -1) LoadConsoleSounds(static_cast<int32_t>(n - 1));
    WaveSound* sound = SoundOf(g_aConsoleSoundHandles[n - 1]);
    // After a failed load the handle is still negative, so the lookup gives null and the next call
    // tries the load again.
    if (sound == nullptr) return false;
    sound->Play(1);
    return true;
}

bool StartConsoleLoop(uint32_t n)
{
    if (n < 1 || n > kConsoleLoopCount) return false;
    if (g_aConsoleLoopHandles[n - 1] == -1) LoadConsoleLoops(static_cast<int32_t>(n - 1));
    WaveSound* sound = SoundOf(g_aConsoleLoopHandles[n - 1]);
    if (sound == nullptr) return false;
    if (!sound->IsPlaying()) sound->Play(1);
    return true;
}

bool StopConsoleLoop(uint32_t n)
{
    if (n < 1 || n > kConsoleLoopCount) return false;
    // A loop that was never created is not loaded just to be stopped.
    if (WaveSound* sound = SoundOf(g_aConsoleLoopHandles[n - 1])) sound->Stop();
    return true;
}

void PlayConsoleWelcome()
{
    if (g_nConsoleWelcomeSound == -1) {
        // The sound is created already playing, hence the return without a call to Play.
        g_nConsoleWelcomeSound =
            CreateConsoleSound("vn4sound\\", "welcome", false, true, ConsoleSoundNotify);
        return;
    }
    WaveSound* sound = SoundOf(g_nConsoleWelcomeSound);
    if (sound != nullptr && !sound->IsPlaying()) sound->Play(1);
}

void ConsoleSoundNotify(uint32_t cookie, uint32_t event, uint32_t /*extra*/)
{
    if (event != kMediaEventDeleted) return;
    // The notice carries only the number of the sound, not its kind, so the welcome handle and
    // both tables are searched.
    auto forget = [cookie](int32_t& handle) {
        if (handle >= 0 && static_cast<uint32_t>(handle) == cookie) handle = -1;
    };
    forget(g_nConsoleWelcomeSound);
    for (int32_t& h : g_aConsoleSoundHandles) forget(h);
    for (int32_t& h : g_aConsoleLoopHandles) forget(h);
}
