// One loaded wave sound: a static buffer of the sound output holding the whole file (or a
// duplicate of another sound's buffer when the file is already loaded), its playing state as
// the engine sees it, and its place on a wrap-around page, from which its pan follows the
// view. Every change of state is told to the creator's notification function.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/engine_globals.h"
#include "engine/media/media_slots.h"
#include "platform/audio/sound_buffer.h"

// Centre offset of a flat wrap-around page: half the screen width.
inline constexpr uint32_t kFlatPageCentreOffset = 320;
// The pan a sound a quarter page to the side gets.
inline constexpr int32_t kPlacedSoundFullPan = 1400;

// The pan of a sound at `position` (already on the page) of a wrap-around page `width` wide,
// seen with the view's left edge at `viewX` and its straight-ahead direction `centreOffset`
// to the right of it: centred straight ahead, fully to one side a quarter page away, falling
// back to the centre behind the listener.
int32_t PlacedSoundPan(uint32_t position, uint32_t width, uint32_t centreOffset, int32_t viewX);

class WaveSound {
public:
    WaveSound() = default;
    ~WaveSound();
    WaveSound(const WaveSound&) = delete;
    WaveSound& operator=(const WaveSound&) = delete;

    // Loads the file (or duplicates the buffer of another loaded sound of the same file) and
    // sends the created notification; 0 after reporting, and at once when already loaded.
    uint32_t LoadFile(const char* path, uint32_t looped, MediaEventCallback callback,
                      uint32_t frequency, int32_t pan, int32_t volume, uint32_t cookie);

    // Starts the buffer (from the start with rewind 1) and sends the started notification,
    // also when it already played; 0 when not loaded or marked for deletion.
    uint32_t Play(uint32_t rewind);
    // Stops a playing sound, counts the play and sends the stopped notification.
    uint32_t Stop();
    uint32_t IsPlaying() const { return m_bPlaying; }
    // Brings the playing flag up to date with the buffer: a sound that ran to its end counts
    // the play and sends the stopped notification. *finished: stopped after playing at least once.
    uint32_t PollStatus(uint32_t* finished);

    uint32_t SetLooped(uint32_t looped);
    // The buffer keeps the old value and 0 is returned when it refuses the new one.
    uint32_t SetFrequency(uint32_t frequency);
    uint32_t SetPan(int32_t pan);
    uint32_t SetVolume(int32_t volume);

    // place 0 frees the pan from the page; place 1 puts the sound at page x `x` of the main
    // page, which must wrap around (else 0), and pans it for the current view.
    uint32_t SetPanFromX(uint32_t place, int32_t x);
    // A placed sound's pan for a view whose left edge is at page x `viewX`.
    void UpdatePan(int32_t viewX);

    // A lost buffer is restored and filled from the file again; a sound that was playing is
    // started again where it was, its holder seeing the stopped and started notifications.
    uint32_t Restore();

    // Menu mode: the buffer stops and starts again without notifications; the sound still
    // counts as playing meanwhile.
    void Pause();
    void Resume();

    // The end of a sound being freed: a playing one is stopped (stopped notification), the
    // deleted notification goes out, and the buffer is released.
    void Finish();

    MediaNotifier& Notifier() { return m_Notifier; }
    uint32_t IsLoaded() const { return m_bLoaded; }
    const char* Path() const { return m_szPath; }
    uint32_t IsLooped() const { return m_bLooped; }
    uint32_t Frequency() const { return m_dwFrequency; }
    int32_t Pan() const { return m_nPan; }
    int32_t Volume() const { return m_nVolume; }
    uint32_t PlayedCount() const { return m_dwPlayedCount; }
    uint32_t IsPlaced() const { return m_bPlaced; }
    uint32_t IsPaused() const { return m_bPaused; }
    uint32_t PagePosition() const { return m_dwPagePosition; }
    uint32_t CentreOffset() const { return m_dwCentreOffset; }
    const plat::SoundBuffer* Buffer() const { return m_pBuffer.get(); }
    // Logs the sound's line of the statistics dump.
    void Dump() const;

private:
    // Reads and parses the file and copies its samples into the buffer (made here when there
    // is none yet); 0 after reporting.
    uint32_t FillFromFile();
    // A duplicate of the buffer of another loaded sound of the same file; false when none
    // could be had.
    bool DuplicateLoadedSound();
    // Frequency, pan, volume and play position on a new buffer; refusals are ignored.
    void ApplySettingsToBuffer();
    // The buffer plays (looping as the sound says) without moving its position.
    bool StartBuffer();

    MediaNotifier m_Notifier;
    uint32_t m_bLoaded = 0;
    char m_szPath[kMaxPath] = {};
    uint32_t m_bLooped = 0;
    uint32_t m_dwFrequency = 0;
    int32_t m_nPan = 0;
    int32_t m_nVolume = 0;
    std::unique_ptr<plat::SoundBuffer> m_pBuffer;
    uint32_t m_bPlaying = 0;
    uint32_t m_dwPlayedCount = 0;
    uint32_t m_bPlaced = 0;
    uint32_t m_dwPagePosition = 0;
    uint32_t m_dwPageWidth = 0;
    uint32_t m_dwCentreOffset = 0;
    uint32_t m_bPaused = 0;
};
