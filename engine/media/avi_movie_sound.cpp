// A movie's sound: opening the audio stream, the two-second ring it streams through, and the
// sound clock's bookkeeping. The ring holds the file's samples in order: its play position is
// where the sound is, and frames are shown as the sound of each has played.

#include <algorithm>
#include <cstring>

#include "engine/base/engine_log.h"
#include "engine/base/result_text.h"
#include "engine/media/avi_movie.h"
#include "engine/media/wave_sounds.h"

namespace {

void ReportLockFailure(int32_t result)
{
    ReportEngineFailure(22, "Failed to lock DirectSound buffer.  DS error = %s",
                        DirectSoundErrorText(static_cast<uint32_t>(result)));
}

}  // namespace

// Checks that the sound can serve as a clock, then creates the ring. A failure here fails the
// whole opening: the movie is not played silently instead. m_pStream is set only on success, and
// the other methods take it as the sign that there is sound.
uint32_t TCAviMovie::OpenAudio()
{
    const size_t formatSize = m_pAudio->FormatBytes().size();
    if (formatSize == 0) {
        ReportEngineFailure(7,
                            "Failed to get size of format of audio stream of file '%s'.  AVI "
                            "error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::NoData));
        return 0;
    }
    // 16 bytes is a PCMWAVEFORMAT, and 18 a WAVEFORMATEX, which adds the two-byte size of its
    // extra data.
    if (formatSize != 16 && formatSize != 18) {
        ReportEngineFailure(7,
                            "Format of audio stream of file '%s' is neither WAVEFORMATEX nor "
                            "PCMWAVEFORMAT.",
                            m_szPath);
        return 0;
    }
    if (!m_pAudio->AudioFormat()) {
        ReportEngineFailure(7,
                            "Failed to read format of audio stream of file '%s'.  AVI error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::BadFormat));
        return 0;
    }
    m_AudioFormat = *m_pAudio->AudioFormat();
    if (m_AudioFormat.formatTag != plat::kWaveFormatPcm) {
        ReportEngineFailure(7,
                            "Audio data in file '%s' is compressed (i.e. non-PCM); this is "
                            "currently unsupported by the AVI movie-playing code.",
                            m_szPath);
        return 0;
    }
    m_AudioFormat.extraSize = 0;
    const plat::SoundFormat sound = m_AudioFormat.ToSoundFormat();
    m_dwBlockAlign = sound.BlockAlign();
    // Samples must be counted in whole sample frames for the clock to find its place.
    if (m_dwBlockAlign == 0 || m_pAudio->Info().sampleSize != m_dwBlockAlign) {
        ReportEngineFailure(7,
                            "Failed to get information about the audio stream of file '%s'.  AVI "
                            "error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::BadFormat));
        return 0;
    }
    const plat::AviStreamInfo& video = m_pVideo->Info();
    // The sound clock counts whole samples per frame: below one frame a second, or with less
    // than one sample a frame, it has nothing to count.
    if (video.rate < video.scale || SamplesOfFrames(1) == 0) {
        ReportEngineFailure(7,
                            "Video frame rate of AVI file '%s' is too low for its sound (below "
                            "one frame a second or one sample a frame).",
                            m_szPath);
        return 0;
    }
    // The division drops the fraction: 30000 / 1001 gives 29 frames a second, so up to 58 frames
    // of lead are accepted. The ring holds two seconds and could not take more.
    if (uint64_t{m_pAudio->Info().initialFrames} > 2 * uint64_t{video.rate / video.scale}) {
        ReportEngineFailure(7, "Initial audio skew for AVI file '%s' is greater than two seconds.",
                            m_szPath);
        return 0;
    }

    // Stays in place when the format is not playable or the ring would be too large, so both cases
    // are reported below without a buffer being asked for.
    int32_t result = plat::kSoundErrBadFormat;
    // Two seconds of sound: 22050 Hz, 16-bit mono makes 44100 bytes a second and a ring of 88200.
    const uint64_t ringBytes = 2 * uint64_t{sound.AvgBytesPerSec()};
    if (sound.IsPlayable() && ringBytes <= plat::kSoundBufferMaxBytes) {
        result = g_pSoundDevice->Mixer().CreateBuffer(sound, static_cast<uint32_t>(ringBytes),
                                                      m_pStream);
    }
    if (result != plat::kSoundOk) {
        m_pStream.reset();
        ReportEngineFailure(22,
                            "Failed to create the streaming DirectSound buffer that we need to "
                            "play the audio from AVI movie file '%s'.  DS error = %s.",
                            m_szPath, DirectSoundErrorText(static_cast<uint32_t>(result)));
        return 0;
    }
    m_dwStreamSize = static_cast<uint32_t>(ringBytes);
    m_pStream->SetFrequency(m_AudioFormat.samplesPerSec);
    m_pStream->SetPan(0);
    m_pStream->SetVolume(0);
    m_pStream->SetCurrentPosition(0);
    m_dwAudioLength = m_pAudio->Length();
    return 1;
}

// Works on the total and not frame by frame, so rounding does not pile up. At 22050 Hz with rate
// 30000 and scale 1001, one frame is 735.735 samples and gives 735, while two give 1471 and not
// 1470.
uint64_t TCAviMovie::SamplesOfFrames(uint64_t frames) const
{
    const plat::AviStreamInfo& video = m_pVideo->Info();
    // 128 bits, because the product is formed before the division and could pass 64 bits for a
    // large frame count.
    const unsigned __int128 samples = static_cast<unsigned __int128>(frames) *
                                      m_AudioFormat.samplesPerSec * video.scale / video.rate;
    return static_cast<uint64_t>(std::min<unsigned __int128>(samples, UINT64_MAX));
}

uint8_t TCAviMovie::SilenceByte() const
{
    // 8-bit PCM is unsigned with its middle at 0x80; wider samples are signed and rest at 0.
    return m_AudioFormat.bitsPerSample == 8 ? 0x80 : 0x00;
}

void TCAviMovie::StopStream()
{
    if (m_pStream != nullptr) m_pStream->Stop();
}

// Replaces whatever is staged, so it may be called only when the staged bytes are used up. The
// first read asks for the size alone, the second fetches the data.
uint32_t TCAviMovie::ReadAudio()
{
    uint32_t bytes = 0;
    uint32_t samples = 0;
    plat::AviError error =
        m_pAudio->Read(m_dwNextAudioSample, plat::kAviReadConvenient, nullptr, 0, &bytes, &samples);
    // A chunk longer than the ring could never be written ahead of the play cursor.
    if (error == plat::AviError::None && bytes > m_dwStreamSize) error = plat::AviError::BadSize;
    // The buffer only grows; m_dwStagedBytes, not its size, tells how much of it is valid.
    if (error == plat::AviError::None && bytes > m_Samples.size()) {
        try {
            m_Samples.resize(bytes);
        } catch (const std::bad_alloc&) {
            ReportEngineFailure(6,
                                "Failed to allocate %ld bytes for storing audio samples from "
                                "AVI file '%s'.",
                                static_cast<long>(bytes), m_szPath);
            return 0;
        }
    }
    if (error == plat::AviError::None) {
        error = m_pAudio->Read(m_dwNextAudioSample, plat::kAviReadConvenient, m_Samples.data(),
                               static_cast<uint32_t>(m_Samples.size()), &bytes, &samples);
    }
    if (error != plat::AviError::None) {
        ReportEngineFailure(7, "Failed to read audio frame from AVI file '%s'.  AVI error: %s.",
                            m_szPath, plat::AviErrorText(error));
        return 0;
    }
    m_dwStagedStart = 0;
    m_dwStagedBytes = bytes;
    m_dwNextAudioSample += samples;
    return 1;
}

// Starts a pass of the sound: lead written, the remaining ring silent, the clock's counters at
// zero. The stream must be stopped, as both callers see to, since the entire ring is rewritten.
uint32_t TCAviMovie::PrimeAudio()
{
    m_pStream->SetCurrentPosition(0);
    m_dwNextAudioSample = 0;
    m_dwStagedBytes = 0;
    m_bSoundEnded = 0;
    plat::SoundLock lock;
    // Locks the ring as one piece from offset 0, which is why only part1 is written below.
    const int32_t result = m_pStream->Lock(0, 0, lock, true);
    if (result != plat::kSoundOk) {
        ReportLockFailure(result);
        return 0;
    }
    // The file's own lead in whole chunks, and at least a quarter second, as far as the ring
    // holds them; a chunk that does not fit waits for the first frame.
    const uint32_t skew = m_pAudio->Info().initialFrames;
    // At 22050 Hz, 16-bit mono this is 5512 samples, or 11024 bytes.
    const uint64_t minBytes =
        uint64_t{m_AudioFormat.samplesPerSec / kMinPrimeDivisor} * m_dwBlockAlign;
    uint32_t primed = 0;
    uint32_t ok = 1;
    for (uint32_t chunks = 0;
         (chunks < skew || primed < minBytes) && m_dwNextAudioSample < m_dwAudioLength; ++chunks) {
        if (ReadAudio() == 0) {
            // Leaves the loop instead of the method, so that the lock is still released below.
            ok = 0;
            break;
        }
        // The chunk stays staged, and WriteAudio takes it before reading any further.
        if (m_dwStagedBytes > m_dwStreamSize - primed) break;
        std::memcpy(lock.part1 + primed, m_Samples.data(), m_dwStagedBytes);
        primed += m_dwStagedBytes;
        m_dwStagedBytes = 0;
    }
    // Without this the sound of an earlier pass would be heard behind the primed part.
    std::memset(lock.part1 + primed, SilenceByte(), m_dwStreamSize - primed);
    m_pStream->Unlock(lock);
    // A completely filled ring wraps the offset to 0: 88200 % 88200.
    m_dwWriteOffset = primed % m_dwStreamSize;
    m_qwPrimedSamples = primed / m_dwBlockAlign;
    m_qwSamplesWritten = m_qwPrimedSamples;
    m_qwFramesConsumed = 0;
    m_qwBytesPlayed = 0;
    m_dwConsumedPosition = 0;
    // Sound is pending while either the staging buffer or the file still has some. If all of it
    // fitted into the ring, the tick clock times the picture from the first frame and the
    // silencing starts from offset 0.
    m_bChunkPending = m_dwStagedBytes != 0 || m_dwNextAudioSample < m_dwAudioLength ? 1 : 0;
    if (m_bChunkPending == 0) {
        m_bSoundEnded = 1;
        m_dwSilencedTo = 0;
    }
    return ok;
}

uint32_t TCAviMovie::RestartSoundForLoop()
{
    // Sound that has not run out plays on while the picture goes back to its start; only finished
    // sound is primed and started again.
    if (m_pStream == nullptr || m_bSoundEnded == 0) return 1;
    m_pStream->Stop();
    if (PrimeAudio() == 0) return 0;
    if (m_pStream->Play(true) != plat::kSoundOk) return 0;
    return 1;
}

// Returns the number of frames newly covered by played sound. A part of a frame is not lost,
// because m_qwBytesPlayed keeps the full total and the division is made anew at each call.
uint32_t TCAviMovie::ConsumeFrames(uint32_t* error)
{
    uint32_t play = 0;
    const int32_t result = m_pStream->GetCurrentPosition(&play, nullptr);
    if (result != plat::kSoundOk) {
        ReportEngineFailure(22,
                            "Failed to get current position of DirectSound buffer.  DS error = %s",
                            DirectSoundErrorText(static_cast<uint32_t>(result)));
        *error = 1;
        return 0;
    }
    const uint32_t c = m_dwConsumedPosition;
    // The second case is the cursor passing the end of the ring: with size 88200, c = 88000 and
    // play = 500, 700 bytes have played. A full turn between two calls cannot be seen, so the
    // calls must come less than two seconds apart.
    m_qwBytesPlayed += play >= c ? play - c : m_dwStreamSize - c + play;
    m_dwConsumedPosition = play;
    // Frames whose whole sound has played: the inverse of SamplesOfFrames.
    const plat::AviStreamInfo& video = m_pVideo->Info();
    const unsigned __int128 played = m_qwBytesPlayed / m_dwBlockAlign;
    // At 22050 Hz, 16-bit mono and 15 frames a second, 7350 bytes are 3675 samples, or 2.5 frames,
    // and count as 2.
    const unsigned __int128 frames =
        played * video.rate /
        (static_cast<unsigned __int128>(m_AudioFormat.samplesPerSec) * video.scale);
    const uint64_t total = static_cast<uint64_t>(std::min<unsigned __int128>(frames, UINT64_MAX));
    if (total <= m_qwFramesConsumed) return 0;
    const uint64_t n = total - m_qwFramesConsumed;
    m_qwFramesConsumed = total;
    return static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX));
}

// A null `data` writes silence. Callers pass at most one ring's length. A write across the end
// comes back from the lock in two parts: 700 bytes at offset 88000 of 88200 split into 200 and
// 500, and the offset becomes 500.
uint32_t TCAviMovie::WriteToRing(const uint8_t* data, uint32_t bytes)
{
    plat::SoundLock lock;
    const int32_t result = m_pStream->Lock(m_dwWriteOffset, bytes, lock);
    if (result != plat::kSoundOk) {
        ReportLockFailure(result);
        return 0;
    }
    if (data != nullptr) {
        std::memcpy(lock.part1, data, lock.bytes1);
        if (lock.part2 != nullptr) std::memcpy(lock.part2, data + lock.bytes1, lock.bytes2);
    } else {
        std::memset(lock.part1, SilenceByte(), lock.bytes1);
        if (lock.part2 != nullptr) std::memset(lock.part2, SilenceByte(), lock.bytes2);
    }
    m_pStream->Unlock(lock);
    m_dwWriteOffset = static_cast<uint32_t>((uint64_t{m_dwWriteOffset} + bytes) % m_dwStreamSize);
    return 1;
}

// Adds as much sound as the picture has used up, which keeps the primed lead between the play
// cursor and the write offset constant.
uint32_t TCAviMovie::WriteAudio()
{
    if (m_pStream == nullptr || m_bChunkPending == 0) return 1;
    // Each consumed frame's own samples, whatever the chunks they lie in.
    const uint64_t target = m_qwPrimedSamples + SamplesOfFrames(m_qwFramesConsumed);
    if (target <= m_qwSamplesWritten) return 1;
    uint64_t bytes =
        std::min<uint64_t>((target - m_qwSamplesWritten) * m_dwBlockAlign, m_dwStreamSize);
    m_qwSamplesWritten = target;
    while (bytes > 0) {
        if (m_dwStagedBytes == 0) {
            if (m_dwNextAudioSample >= m_dwAudioLength) break;
            if (ReadAudio() == 0) return 0;
            // A read that yields nothing would otherwise keep this loop turning for ever.
            if (m_dwStagedBytes == 0) break;
        }
        // A chunk can serve several calls, and one call can use several chunks; m_dwStagedStart
        // marks where the unwritten part begins.
        const uint32_t n = static_cast<uint32_t>(std::min<uint64_t>(bytes, m_dwStagedBytes));
        if (WriteToRing(m_Samples.data() + m_dwStagedStart, n) == 0) return 0;
        m_dwStagedStart += n;
        m_dwStagedBytes -= n;
        bytes -= n;
    }
    if (m_dwStagedBytes != 0 || m_dwNextAudioSample < m_dwAudioLength) return 1;

    // The sound has run out: the rest of the ring, up to the play cursor, is silenced so that
    // it does not play its old contents again, and from now on what has played is silenced.
    m_bChunkPending = 0;
    m_bSoundEnded = 1;
    uint32_t play = 0;
    if (m_pStream->GetCurrentPosition(&play, nullptr) != plat::kSoundOk) return 1;
    // Measured forward from the write offset to the cursor, so unheard sound is spared. In a ring
    // of 88200 with the offset at 80000 and the cursor at 70000, 78200 bytes are silenced and the
    // last 10000 still play.
    const uint32_t gap =
        play >= m_dwWriteOffset ? play - m_dwWriteOffset : m_dwStreamSize - m_dwWriteOffset + play;
    if (gap != 0 && WriteToRing(nullptr, gap) == 0) return 0;
    // SilencePlayed goes on from here, blanking the remaining sound once it has been heard.
    m_dwSilencedTo = play;
    return 1;
}

// Blanks the stretch between the last silenced point and the cursor, so the next turn of the ring
// meets only silence there. Like ConsumeFrames, it has to be called at least once per turn to see
// how far the cursor has moved.
void TCAviMovie::SilencePlayed()
{
    if (m_pStream == nullptr) return;
    uint32_t play = 0;
    if (m_pStream->GetCurrentPosition(&play, nullptr) != plat::kSoundOk) return;
    const uint32_t gap =
        play >= m_dwSilencedTo ? play - m_dwSilencedTo : m_dwStreamSize - m_dwSilencedTo + play;
    if (gap == 0) return;
    // WriteToRing writes at this offset, so it is moved back to the stretch just played. No sound
    // data is disturbed: WriteAudio returns early once nothing is pending, and PrimeAudio sets the
    // offset afresh.
    m_dwWriteOffset = m_dwSilencedTo;
    WriteToRing(nullptr, gap);
    m_dwSilencedTo = play;
}
