// One open AVI movie: its file and streams, the decoder to 8-bit frames in the Control
// Program's colours, the two-second ring its sound streams through, where and how its frames
// are drawn (on its owner window's page, or over the main window's visible area as a synth
// movie) and the two clocks that time them: the sound's play position when the movie has
// sound left, the tick count otherwise.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/engine_globals.h"
#include "engine/media/media_slots.h"
#include "platform/audio/sound_buffer.h"
#include "platform/gfx/palette.h"
#include "platform/gfx/rect.h"
#include "platform/gfx/surface.h"
#include "platform/movie/avi_file.h"
#include "platform/movie/frame_decoder.h"

// The sound primed before the picture starts is at least this part of a second, so that each
// frame's sound is written well ahead of the play cursor whatever the file's own skew.
inline constexpr uint32_t kMinPrimeDivisor = 4;

class TCAviMovie {
public:
    TCAviMovie() = default;
    ~TCAviMovie();
    TCAviMovie(const TCAviMovie&) = delete;
    TCAviMovie& operator=(const TCAviMovie&) = delete;

    // palette: 256 entries (red, green, blue, flags), the colours of the decoded frames.
    uint32_t Open(const char* path, int32_t x, int32_t y, int32_t ownerWindow,
                  MediaEventCallback callback, uint32_t looped, uint32_t noAudio,
                  const plat::PaletteEntry* palette, uint32_t cookie);

    uint32_t Play(uint32_t fromStart);
    // The end of a movie being freed: stopped, its area restored when asked, the deleted
    // notification sent. Only the first call does anything.
    void Finish();
    uint32_t Stop(uint32_t clearResume);
    uint32_t IsPlaying() const { return m_bPlaying; }

    uint32_t SetTransparentColour(uint32_t colour);
    uint32_t SetVolume(int32_t volume);
    uint32_t SetOwnerPage(const char* pageName);
    uint32_t SetDoubleHeight();
    uint32_t SetRestoreAreaFlags(uint32_t onStop, uint32_t onClose);
    uint32_t EnableSaveUnder();
    uint32_t SetupSynth();

    // One step of the clock in charge; 1 when a frame was handled or is waited for. A failure
    // of reading, decoding or writing sound raises *error (the movie must then go).
    uint32_t Update(uint32_t* error);
    uint32_t UpdateWithAudio(uint32_t* error);
    uint32_t HasPendingAudio() const { return m_bChunkPending; }

    // The frame of a synth movie onto the back buffer, when one is ready.
    void DrawSynth(plat::Surface* back) const;
    // A synth movie takes the main window's visible area again.
    void TakeVisibleArea();

    // Page changes and menu mode: stops and restarts without notifications.
    void Suspend(uint32_t paused);
    void ResumeSuspended();
    // A new main page is shown: the area under the movie must be saved again, the owner
    // surface is the main window's new one, and a bound movie is shown on its own page only.
    void EnterMainPage();
    // Nothing is restored onto the surface the movie drew on any more.
    void DropOwnerSurface() { m_pOwnerSurface = nullptr; }

    MediaNotifier& Notifier() { return m_Notifier; }
    uint32_t IsLoaded() const { return m_bLoaded; }
    int32_t OwnerWindow() const { return m_nOwnerWindow; }
    uint32_t OwnerPage() const { return m_dwOwnerPage; }
    uint32_t PlayedCount() const { return m_dwPlayedCount; }
    uint32_t IsSuspended() const { return m_bSuspended; }
    uint32_t IsPaused() const { return m_bPaused; }
    void ClearPaused() { m_bPaused = 0; }
    uint32_t IsSynth() const { return m_bSynth; }
    uint32_t IsShown() const { return m_bShown; }
    uint32_t HasSound() const { return m_pStream != nullptr; }
    uint32_t NextFrame() const { return m_dwNextFrame; }
    const char* Path() const { return m_szPath; }
    const plat::SoundBuffer* StreamingBuffer() const { return m_pStream.get(); }
    // Logs the movie's line of the statistics dump.
    void Dump() const;

private:
    // Opening, after the owner checks: file, streams, decoder, sound. 0 after reporting.
    uint32_t OpenStreams(uint32_t noAudio);
    uint32_t OpenAudio();
    // Reads frame n and decodes it into the frame buffer; 0 after reporting.
    uint32_t ReadVideoFrame(uint32_t n);
    bool SetupAllowed(bool synthToo) const;
    uint32_t CheckFit();
    uint32_t PrepareSaveUnder();
    uint32_t StartFromBeginning();
    // Playing, counted in g_nAviMoviesPlaying unless it already played.
    void MarkPlaying();
    void DrawFrame();
    void RestoreAreaUnder(uint32_t onStop, uint32_t onClose);
    // Past the last frame: stops (0) or goes back to the start for the next pass (1).
    uint32_t WrapAtEnd(uint32_t* stopped);
    // Decodes the next frame and makes it the ready one; 0 (error raised) on failure.
    uint32_t DecodeNext(uint32_t* error);

    // Sound (avi_movie_sound.cpp).
    uint32_t PrimeAudio();
    // A looped movie whose sound has run out starts its sound again with the picture.
    uint32_t RestartSoundForLoop();
    // Reads the next chunk (from the next audio sample) into the staging buffer; 0 after
    // reporting.
    uint32_t ReadAudio();
    // Writes the sound of the frames consumed so far (plus the primed lead) into the ring;
    // silence once the sound has run out. 0 after reporting.
    uint32_t WriteAudio();
    // Writes `bytes` of silence, or of the staged samples, at the write offset.
    uint32_t WriteToRing(const uint8_t* data, uint32_t bytes);
    // Past the sound's end the ring must not play its old contents again: silence what has
    // been played since the last call.
    void SilencePlayed();
    // Samples of the frames [0, frames): the sound the picture has used up.
    uint64_t SamplesOfFrames(uint64_t frames) const;
    // Frames whose sound has been played since the last call, from the ring's play cursor.
    uint32_t ConsumeFrames(uint32_t* error);
    uint8_t SilenceByte() const;
    void StopStream();

    MediaNotifier m_Notifier;
    uint32_t m_bLoaded = 0;
    char m_szPath[kMaxPath] = {};
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nOwnerWindow = 0;
    uint32_t m_bLooped = 0;
    MediaEventCallback m_pCallback = nullptr;
    plat::Palette m_Palette{};
    uint32_t m_dwCookie = 0;
    uint32_t m_bPlaying = 0;
    uint32_t m_dwPlayedCount = 0;

    std::unique_ptr<plat::AviFile> m_pFile;
    const plat::AviStream* m_pVideo = nullptr;
    const plat::AviStream* m_pAudio = nullptr;
    std::unique_ptr<plat::FrameDecoder> m_pDecoder;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    uint32_t m_dwFrameCount = 0;
    std::vector<uint8_t> m_Compressed;
    std::vector<uint8_t> m_Frame;

    plat::AviAudioFormat m_AudioFormat{};
    std::unique_ptr<plat::SoundBuffer> m_pStream;
    uint32_t m_dwStreamSize = 0;
    uint32_t m_dwBlockAlign = 0;
    // Staged samples: read from the file, not yet written to the ring.
    std::vector<uint8_t> m_Samples;
    uint32_t m_dwStagedStart = 0;
    uint32_t m_dwStagedBytes = 0;
    uint32_t m_dwAudioLength = 0;
    uint32_t m_dwNextAudioSample = 0;
    uint32_t m_dwWriteOffset = 0;
    uint32_t m_bChunkPending = 0;
    // Samples written to the ring since the start of the pass, and those primed before it.
    uint64_t m_qwSamplesWritten = 0;
    uint64_t m_qwPrimedSamples = 0;
    // Frames whose sound has played, and the bytes played since the start.
    uint64_t m_qwFramesConsumed = 0;
    uint64_t m_qwBytesPlayed = 0;
    uint32_t m_dwConsumedPosition = 0;
    // Once the sound has run out: where the silence written behind the cursor reaches.
    uint32_t m_bSoundEnded = 0;
    uint32_t m_dwSilencedTo = 0;

    uint32_t m_dwNextFrame = 0;
    uint32_t m_bFrameReady = 0;
    plat::Surface* m_pOwnerSurface = nullptr;
    std::unique_ptr<plat::Surface> m_pSaveUnder;
    uint32_t m_bSaveUnderWanted = 0;
    uint32_t m_bSaved = 0;
    plat::Rect m_rcSaveUnder{};
    uint32_t m_dwStartTick = 0;
    uint32_t m_dwDueTick = 0;
    uint32_t m_dwElapsedAtStop = 0;
    uint32_t m_bTransparent = 0;
    uint8_t m_aTransparent[4] = {};
    uint32_t m_dwOwnerPage = 0;
    uint32_t m_bShown = 0;
    uint32_t m_bSuspended = 0;
    uint32_t m_bFitConfirmed = 0;
    uint32_t m_bDoubleHeight = 0;
    uint32_t m_bSynth = 0;
    plat::Rect m_rcVisibleArea{};
    std::vector<uint8_t> m_SynthFrame;
    uint32_t m_bSynthFrameReady = 0;
    uint32_t m_bRestoreOnStop = 0;
    uint32_t m_bRestoreOnClose = 0;
    uint32_t m_bPaused = 0;
};
