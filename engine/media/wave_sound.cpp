/*
 * Holds one PCM wave sound in a mixer buffer and follows it from loading to deletion. Loading
 * duplicates the buffer of a loaded sound with the same path where it can, and otherwise fills a
 * new one from the file. The end of a run is noticed only by polling, so methods that depend on
 * the playing state call PollStatus first. The holder hears of creation, starts, stops and
 * deletion through the notifier, and the state flags are set before a start or stop is told.
 */
#include "engine/media/wave_sound.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/data_location.h"
#include "engine/base/engine_log.h"
#include "engine/base/engine_memory.h"
#include "engine/base/engine_utilities.h"
#include "engine/base/file_range.h"
#include "engine/base/result_text.h"
#include "engine/media/wave_file.h"
#include "engine/media/wave_sounds.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kClassBadFile = 3;
constexpr uint32_t kClassSoundCall = 22;

// A file that cannot be opened or measured counts as not empty, so only a proven size of 0 answers
// true.
bool IsEmptyFile(const char* path)
{
    FILE* file = EngineOpenFile(path, "rb");
    if (file == nullptr) return false;
    uint64_t size = 0;
    const bool empty = GetOpenFileSize(file, &size) && size == 0;
    std::fclose(file);
    return empty;
}

const char* SoundErrorText(int32_t result)
{
    return DirectSoundErrorText(static_cast<uint32_t>(result));
}

}  // namespace

// Gives the pan of a sound on a page that wraps round. With a width of 1000, centre offset and
// view at 0, a sound at 900 is 100 to the negative side, not 900 to the positive, and gets
// -100/250 of the full pan. One at 400 lies behind the listener: 2 * 250 - 400 = 100, so +100/250.
int32_t PlacedSoundPan(uint32_t position, uint32_t width, uint32_t centreOffset, int32_t viewX)
{
    const int64_t w = width;
    const int64_t q = w / 4;
    // Widths below 4 have no whole quarter, and the division further down needs one.
    if (q == 0) return 0;
    // The way round the cylinder that is shorter; the direct one when both are as long.
    const int64_t d = int64_t{position} - int64_t{centreOffset} - int64_t{viewX};
    int64_t nearest = d;
    for (const int64_t other : {d + w, d - w}) {
        if (std::llabs(other) < std::llabs(nearest)) nearest = other;
    }
    const int64_t e = std::llabs(nearest);
    // Up to a quarter page to the side the pan grows; behind the listener it falls back to the
    // centre, reaching it straight behind.
    const int64_t v = e <= q ? e : std::max<int64_t>(0, 2 * q - e);
    const int32_t pan = static_cast<int32_t>(double{kPlacedSoundFullPan} / double(q) * double(v));
    return nearest < 0 ? -pan : pan;
}

WaveSound::~WaveSound() = default;

// Returns 1 only with a filled buffer; an object already loaded refuses a second load and keeps
// its settings. The path is kept because DuplicateLoadedSound compares it and Restore reads the
// file again from it.
uint32_t WaveSound::LoadFile(const char* path, uint32_t looped, MediaEventCallback callback,
                             uint32_t frequency, int32_t pan, int32_t volume, uint32_t cookie)
{
    if (m_bLoaded != 0) return 0;
    std::snprintf(m_szPath, sizeof m_szPath, "%s", path);
    m_bLooped = looped != 0 ? 1 : 0;
    m_dwFrequency = frequency;
    m_nPan = pan;
    m_nVolume = volume;
    m_Notifier.Set(callback, cookie);
    if (g_pSoundDevice == nullptr) return 0;

    if (!DuplicateLoadedSound()) {
        if (FillFromFile() == 0) {
            // FillFromFile may have created the buffer before failing, for instance at the lock,
            // so it is dropped here.
            m_pBuffer.reset();
            return 0;
        }
    }
    ApplySettingsToBuffer();
    m_bPlaying = 0;
    m_dwPlayedCount = 0;
    m_bPaused = 0;
    m_bPlaced = 0;
    m_Notifier.ClearDeletionPending();
    // Set before the notification, so that a callback which uses the sound at once finds it
    // loaded.
    m_bLoaded = 1;
    m_Notifier.Notify(kMediaEventCreated);
    return 1;
}

// Sounds match by path without regard to case, not by content. A failed duplication is reported
// and the search goes on; when none succeeds, the caller reads the file instead.
bool WaveSound::DuplicateLoadedSound()
{
    for (uint32_t i = 0; i < kWaveSoundSlots; ++i) {
        const WaveSound* other = g_aWaveSounds.Get(i);
        if (other == nullptr || other == this || other->m_bLoaded == 0 ||
            other->m_pBuffer == nullptr || !plat::EqualsNoCase(other->m_szPath, m_szPath)) {
            continue;
        }
        const int32_t result =
            g_pSoundDevice->Mixer().DuplicateBuffer(*other->m_pBuffer, m_pBuffer);
        if (result == plat::kSoundOk) return true;
        ReportEngineFailure(kClassSoundCall,
                            "Failed to duplicate DirectSound buffer.  DS error = %s",
                            SoundErrorText(result));
    }
    return false;
}

// Serves two callers: for LoadFile it creates the buffer, for Restore it writes the samples again
// into the one that exists. The file image is released on return, so the samples must be copied
// before then.
uint32_t WaveSound::FillFromFile()
{
    uint32_t size = 0;
    const EngineBlockPtr image(ReadWholeFile(m_szPath, 1, &size));
    // The reader of whole files answers an empty file silently; it is no wave file either.
    if (image == nullptr && !IsEmptyFile(m_szPath)) return 0;
    // An empty file goes on as an empty span, so that the parser refuses it and it is reported as
    // no valid wave file.
    const std::span<const uint8_t> bytes(static_cast<const uint8_t*>(image.get()),
                                         image != nullptr ? size : 0);
    plat::WaveFormat format;
    uint32_t dataSize = 0;
    const uint8_t* data = nullptr;
    if (!ParseWaveFile(bytes, dataSize, format, data)) {
        ReportEngineFailure(kClassBadFile, "'%s' is not a valid Wave file.", m_szPath);
        return 0;
    }
    if (format.formatTag != plat::kWaveFormatPcm) {
        ReportEngineFailure(kClassBadFile,
                            "'%s' is a compressed (i.e. non-PCM) Wave file.  For the time being, "
                            "please ensure that all Wave files are in PCM format.  If you can't "
                            "live with this restriction, talk to Talbrin.",
                            m_szPath);
        return 0;
    }
    if (m_pBuffer == nullptr) {
        const int32_t result =
            g_pSoundDevice->Mixer().CreateBuffer(format.ToSoundFormat(), dataSize, m_pBuffer);
        if (result != plat::kSoundOk) {
            ReportEngineFailure(kClassSoundCall,
                                "Failed to create DirectSound buffer to hold the data from Wave "
                                "file '%s'.  DS error = %s",
                                m_szPath, SoundErrorText(result));
            return 0;
        }
    }
    plat::SoundLock lock;
    const int32_t result = m_pBuffer->Lock(0, 0, lock, true);
    if (result != plat::kSoundOk) {
        ReportEngineFailure(kClassSoundCall, "Failed to lock DirectSound buffer.  DS error = %s",
                            SoundErrorText(result));
        return 0;
    }
    // A file changed on disc since the buffer was made fills no more than the buffer holds.
    const uint32_t first = std::min(dataSize, lock.bytes1);
    std::memcpy(lock.part1, data, first);
    if (lock.part2 != nullptr)
        std::memcpy(lock.part2, data + first, std::min(dataSize - first, lock.bytes2));
    m_pBuffer->Unlock(lock);
    return 1;
}

void WaveSound::ApplySettingsToBuffer()
{
    m_pBuffer->SetFrequency(m_dwFrequency);
    m_pBuffer->SetPan(m_nPan);
    m_pBuffer->SetVolume(m_nVolume);
    m_pBuffer->SetCurrentPosition(0);
}

// Leaves the flags and notifications to the callers, since a resume or a change of looping is not
// a new start for the holder.
bool WaveSound::StartBuffer()
{
    return m_pBuffer != nullptr && m_pBuffer->Play(m_bLooped != 0) == plat::kSoundOk;
}

uint32_t WaveSound::Play(uint32_t rewind)
{
    if (m_bLoaded == 0) return 0;
    // A run that ended unnoticed is counted and told now; once m_bPlaying is set again, that stop
    // would be lost. The notification may also leave a deletion pending, which is why that is
    // tested afterwards.
    PollStatus(nullptr);
    if (m_Notifier.DeletionPending() || m_pBuffer == nullptr) return 0;
    if (rewind != 0) m_pBuffer->SetCurrentPosition(0);
    if (!StartBuffer()) return 0;
    m_bPlaying = 1;
    m_bPaused = 0;
    m_Notifier.Notify(kMediaEventStarted);
    return 1;
}

// Answers 1 for any loaded sound, playing or not. Polling first means a run that ended by itself
// is counted there and not a second time here. The position is not rewound; that is left to Play.
uint32_t WaveSound::Stop()
{
    if (m_bLoaded == 0) return 0;
    PollStatus(nullptr);
    if (m_bPlaying != 0 && m_pBuffer != nullptr) {
        m_pBuffer->Stop();
        m_bPlaying = 0;
        m_bPaused = 0;
        ++m_dwPlayedCount;
        m_Notifier.NotifyStopped();
    }
    return 1;
}

uint32_t WaveSound::PollStatus(uint32_t* finished)
{
    if (finished != nullptr) *finished = 0;
    if (m_bLoaded == 0 || m_pBuffer == nullptr) return 0;
    uint32_t status = 0;
    m_pBuffer->GetStatus(status);
    // A paused sound's buffer was stopped by menu mode, and a lost buffer tells nothing until
    // it is restored: neither has run to its end.
    const bool held = m_bPaused != 0 || (status & plat::kSoundStatusLost) != 0;
    if (m_bPlaying != 0 && !held && (status & plat::kSoundStatusPlaying) == 0) {
        // Cleared before the notification, so that a poll made from within the callback does not
        // count the same end twice.
        m_bPlaying = 0;
        ++m_dwPlayedCount;
        m_Notifier.NotifyStopped();
    }
    // Read after the notification, so it reflects a restart made by the callback. A sound never
    // played has a count of 0 and is not finished.
    if (finished != nullptr) *finished = m_bPlaying == 0 && m_dwPlayedCount > 0 ? 1 : 0;
    return 1;
}

uint32_t WaveSound::SetLooped(uint32_t looped)
{
    const uint32_t value = looped != 0 ? 1 : 0;
    if (value == m_bLooped) return 1;
    m_bLooped = value;
    PollStatus(nullptr);
    // Playing the buffer again passes it the new loop mode. A sound found ended by the poll stays
    // ended, and a paused one gets the mode when Resume starts it.
    if (m_bPlaying != 0 && m_bPaused == 0) StartBuffer();
    return 1;
}

uint32_t WaveSound::SetFrequency(uint32_t frequency)
{
    if (m_bLoaded == 0 || m_pBuffer == nullptr) return 0;
    if (m_pBuffer->SetFrequency(frequency) != plat::kSoundOk) return 0;
    // Stored only once the buffer has accepted the value, so a refused setting leaves the kept one
    // as it was. Pan and volume follow the same rule.
    m_dwFrequency = frequency;
    return 1;
}

// On a placed sound this pan lasts only until the next UpdatePan, which works it out anew from the
// position.
uint32_t WaveSound::SetPan(int32_t pan)
{
    if (m_bLoaded == 0 || m_pBuffer == nullptr) return 0;
    if (m_pBuffer->SetPan(pan) != plat::kSoundOk) return 0;
    m_nPan = pan;
    return 1;
}

uint32_t WaveSound::SetVolume(int32_t volume)
{
    if (m_bLoaded == 0 || m_pBuffer == nullptr) return 0;
    if (m_pBuffer->SetVolume(volume) != plat::kSoundOk) return 0;
    m_nVolume = volume;
    return 1;
}

// Ties the pan to a place on the main window's page. With place 0 the tie is dropped and the last
// pan stays; when there is no wrapping page, the former placement stays.
uint32_t WaveSound::SetPanFromX(uint32_t place, int32_t x)
{
    if (place == 0) {
        m_bPlaced = 0;
        return 1;
    }
    uint32_t width = 0;
    uint32_t centreOffset = 0;
    int32_t scrollX = 0;
    if (g_WaveSoundLinks.mainWrapPage == nullptr ||
        !g_WaveSoundLinks.mainWrapPage(&width, &centreOffset, &scrollX) || width == 0) {
        return 0;
    }
    // A true modulo: a position left of the page's start lands on the page from its right end.
    const int64_t w = width;
    // On a page 1000 wide, x = -30 gives (-30 + 1000) % 1000 = 970, and x = 1030 gives 30.
    m_dwPagePosition = static_cast<uint32_t>(((int64_t{x} % w) + w) % w);
    m_dwPageWidth = width;
    m_dwCentreOffset = centreOffset;
    m_bPlaced = 1;
    UpdatePan(scrollX);
    return 1;
}

void WaveSound::UpdatePan(int32_t viewX)
{
    if (m_bPlaced == 0) return;
    m_nPan = PlacedSoundPan(m_dwPagePosition, m_dwPageWidth, m_dwCentreOffset, viewX);
    if (m_pBuffer != nullptr) m_pBuffer->SetPan(m_nPan);
}

uint32_t WaveSound::Restore()
{
    if (m_bLoaded == 0 || m_pBuffer == nullptr) return 1;
    uint32_t status = 0;
    m_pBuffer->GetStatus(status);
    if ((status & plat::kSoundStatusLost) == 0) return 1;
    // The order matters: the buffer must be restored before FillFromFile can lock it, and filled
    // before it is started, since restoring does not bring the samples back.
    const int32_t result = m_pBuffer->Restore();
    if (result != plat::kSoundOk) {
        ReportEngineFailure(kClassSoundCall, "Failed to restore DirectSound buffer.  DS error = %s",
                            SoundErrorText(result));
        return 0;
    }
    if (FillFromFile() == 0) return 0;
    // A paused sound waits for menu mode's resume to be heard again.
    if (m_bPlaying == 0 || m_bPaused != 0) return 1;
    // The restored buffer is silent: the holder hears of the stop, then of the new start.
    PollStatus(nullptr);
    // The callback of that stop may have started the sound again, asked for its deletion or
    // finished it. In these cases a second start would be wrong.
    if (m_bPlaying != 0 || m_Notifier.DeletionPending() || m_bLoaded == 0) return 1;
    if (StartBuffer()) {
        m_bPlaying = 1;
        m_Notifier.Notify(kMediaEventStarted);
    }
    return 1;
}

// m_bPlaying stays 1 while paused, and m_bPaused keeps PollStatus from taking the stopped buffer
// for a finished run. The holder is not notified.
void WaveSound::Pause()
{
    if (m_bLoaded == 0 || m_bPlaying == 0 || m_bPaused != 0 || m_pBuffer == nullptr) return;
    m_pBuffer->Stop();
    m_bPaused = 1;
}

void WaveSound::Resume()
{
    if (m_bPaused == 0) return;
    m_bPaused = 0;
    // Goes on without rewinding. Should the start fail, m_bPlaying is still 1, so the next poll
    // finds the buffer silent and reports the stop.
    StartBuffer();
}

// Ends the sound's life: a playing sound is told as stopped first, then the deletion is told. The
// object still counts as loaded and has its buffer during both notifications. A second call sends
// nothing, and unlike Stop this does not raise the played count.
void WaveSound::Finish()
{
    if (m_bLoaded != 0) {
        PollStatus(nullptr);
        if (m_bPlaying != 0 && m_pBuffer != nullptr) {
            m_pBuffer->Stop();
            m_bPlaying = 0;
            m_Notifier.NotifyStopped();
        }
        m_Notifier.Notify(kMediaEventDeleted);
    }
    m_bLoaded = 0;
    m_pBuffer.reset();
}

// Logs the stored state without polling, so a sound that has just run out can still show as
// playing.
void WaveSound::Dump() const
{
    EngineLog(
        "Wave sound: '%s'  playing=%d  played count=%lu  frequency=%lu  pan=%ld  volume=%ld  "
        "looped=%d",
        m_szPath, static_cast<int>(m_bPlaying), static_cast<unsigned long>(m_dwPlayedCount),
        static_cast<unsigned long>(m_dwFrequency), static_cast<long>(m_nPan),
        static_cast<long>(m_nVolume), static_cast<int>(m_bLooped));
}
