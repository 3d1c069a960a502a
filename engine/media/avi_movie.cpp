/*
 * Takes one movie from opening through timed drawing to its end. Opening builds the streams and
 * the decoder and leaves the movie stopped; layout options are accepted only until the first play.
 * Playing decodes frame 0 in advance, after which each update step draws the frame waiting in
 * m_Frame and decodes its successor, so between steps m_dwNextFrame is one past the frame held
 * there. Stopping keeps the elapsed time, which lets a later play carry on from the same place.
 * The update steps raise *error to tell a failure from an ordinary end, as both return 0.
 */
#include "engine/media/avi_movie.h"

#include <cstring>
#include <new>
#include <string>

#include "engine/base/engine_log.h"
#include "engine/base/input_helpers.h"
#include "engine/base/result_text.h"
#include "engine/display/display_manager.h"
#include "engine/display/palettes.h"
#include "engine/display/transparent_blit.h"
#include "engine/media/avi_movies.h"
#include "engine/media/wave_sounds.h"
#include "engine/pages/page_records.h"
#include "engine/pages/page_table.h"
#include "engine/pages/tc_page.h"
#include "platform/base/tick.h"
#include "platform/files/paths.h"

namespace {

// False both when the main window holds no page and when its page has no number; *n may be read
// only after true. The callers take false as "the bound page is not on screen".
bool MainPageNumber(uint32_t* n)
{
    TCPage* page = GetPageOfWindowForMovie(kMainWindowId);
    return page != nullptr && page->GetPageNumber(n);
}

// A vector of `bytes`, or false when the memory cannot be had.
bool Allocate(std::vector<uint8_t>& buffer, uint64_t bytes)
{
    try {
        buffer.assign(static_cast<size_t>(bytes), 0);
    } catch (const std::bad_alloc&) {
        // Turned into a return value, because the callers report failure by code and message and
        // let no exception out of opening or decoding.
        return false;
    } catch (const std::length_error&) {
        // Thrown when the count exceeds what a vector can ever hold, before any memory is asked
        // for, so it needs its own catch beside bad_alloc.
        return false;
    }
    return true;
}

}  // namespace

// Harmless after an explicit Finish: that call cleared m_bLoaded, so no second deleted
// notification goes out.
TCAviMovie::~TCAviMovie()
{
    Finish();
}

// The order matters: Stop and the restore need the movie still loaded and its saved area in place,
// and the deleted notification comes after any stopped one. Stop halts the stream only for a movie
// marked as playing, so StopStream halts it whatever that mark says.
void TCAviMovie::Finish()
{
    if (m_bLoaded == 0) return;
    Stop(0);
    RestoreAreaUnder(0, 1);
    m_Notifier.Notify(kMediaEventDeleted);
    m_bLoaded = 0;
    StopStream();
}

// m_bLoaded is set only once the owner window, its page, the streams and the decoder have all been
// accepted. After a failure it stays 0, so Play refuses and Finish sends no deleted notification
// for a movie that never announced its creation. An already loaded movie is refused without a
// report.
uint32_t TCAviMovie::Open(const char* path, int32_t x, int32_t y, int32_t ownerWindow,
                          MediaEventCallback callback, uint32_t looped, uint32_t noAudio,
                          const plat::PaletteEntry* palette, uint32_t cookie)
{
    if (m_bLoaded != 0) return 0;
    // strncpy adds no terminator to a path that fills the buffer; the last byte is left out of the
    // copy and keeps the zero from the member's initializer.
    std::strncpy(m_szPath, path, sizeof(m_szPath) - 1);
    m_nX = x;
    m_nY = y;
    m_nOwnerWindow = ownerWindow;
    // Kept apart from the notifier so that Suspend and ResumeSuspended can detach the callback and
    // put it back.
    m_pCallback = callback;
    m_Notifier.Set(callback, cookie);
    m_bLooped = looped;
    m_dwCookie = cookie;
    for (size_t i = 0; i < plat::kPaletteSize; ++i)
        m_Palette[i] = plat::PaletteEntry{palette[i].r, palette[i].g, palette[i].b, 0};

    // The owner is checked before the file is touched, so a wrong window costs no file, decoder or
    // sound buffer.
    TCPage* page = GetPageOfWindowForMovie(ownerWindow);
    if (page == nullptr) {
        ReportEngineFailure(7,
                            "Owner window %ld specified for AVI movie file '%s' does not exist, "
                            "or does not contain a page.",
                            static_cast<long>(ownerWindow), m_szPath);
        return 0;
    }
    uint32_t number = 0;
    if (!page->GetPageNumber(&number)) {
        ReportEngineFailure(7,
                            "No page loaded into window %ld (specified for AVI movie file '%s').",
                            static_cast<long>(ownerWindow), m_szPath);
        return 0;
    }
    m_pOwnerSurface = GetWindowSurface(ownerWindow);
    if (OpenStreams(noAudio) == 0) return 0;

    m_bLoaded = 1;
    m_bPlaying = 0;
    m_dwPlayedCount = 0;
    m_Notifier.ClearDeletionPending();
    m_bTransparent = 0;
    m_dwOwnerPage = 0;
    m_bSuspended = 0;
    // Forces the first Play to compare the frame area with the page, which may still change along
    // with the set-up calls.
    m_bFitConfirmed = 0;
    m_bDoubleHeight = 0;
    m_bSynth = 0;
    m_bSaveUnderWanted = 0;
    m_bRestoreOnStop = 0;
    m_bRestoreOnClose = 0;
    m_bPaused = 0;
    // An unbound movie counts as shown; SetOwnerPage may clear this until the bound page is the
    // main one.
    m_bShown = 1;
    // Sent last, so that a callback finds the movie fully reset and loaded.
    m_Notifier.Notify(kMediaEventCreated);
    return 1;
}

uint32_t TCAviMovie::OpenStreams(uint32_t noAudio)
{
    std::string host;
    std::string detail;
    // Preset so that a path that cannot be resolved is reported in the same way as a file that
    // cannot be opened.
    plat::AviError error = plat::AviError::FileOpen;
    if (plat::ResolvePath(m_szPath, host)) error = plat::AviFile::Open(host, m_pFile, &detail);
    if (error != plat::AviError::None) {
        ReportEngineFailure(error == plat::AviError::Memory ? 6 : 1,
                            "Failed to open AVI file '%s'.  AVI error: %s.", m_szPath,
                            plat::AviErrorText(error));
        return 0;
    }
    m_pVideo = m_pFile->VideoStream();
    if (m_pVideo == nullptr) {
        ReportEngineFailure(7, "Failed to open video stream of file '%s'.  AVI error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::NoData));
        return 0;
    }
    // Without a sound device, or with noAudio equal to 1, m_pAudio is left alone and no ring is
    // created; the movie then runs on the tick count. Other values of noAudio keep the sound.
    if (g_pSoundDevice != nullptr && noAudio != 1) m_pAudio = m_pFile->AudioStream();

    if (m_pVideo->FormatBytes().empty()) {
        ReportEngineFailure(7,
                            "Failed to get size of format of video stream of file '%s'.  AVI "
                            "error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::NoData));
        return 0;
    }
    const std::optional<plat::AviVideoFormat>& format = m_pVideo->VideoFormat();
    if (!format) {
        ReportEngineFailure(7,
                            "Failed to read format of video stream of file '%s'.  AVI error: %s.",
                            m_szPath, plat::AviErrorText(plat::AviError::BadFormat));
        return 0;
    }
    // Starting decodes frame 0 without asking whether it exists, so a stream without frames has to
    // be turned away here.
    m_dwFrameCount = m_pVideo->Length();
    if (m_dwFrameCount == 0) {
        ReportEngineFailure(7,
                            "Failed to read number of frames in video stream of file '%s'.  AVI "
                            "error: %s.",
                            m_szPath, plat::AviErrorText(0u));
        return 0;
    }
    // A top-down frame (negative height) is not one the blits can take.
    std::string why;
    if (format->header.height > 0) m_pDecoder = plat::CreateFrameDecoder(*format, m_Palette, &why);
    if (m_pDecoder == nullptr) {
        ReportEngineFailure(7, "Failed to open decompressor for the video stream of file '%s'.",
                            m_szPath);
        return 0;
    }
    m_nWidth = m_pDecoder->Width();
    m_nHeight = m_pDecoder->Height();
    // Multiplied in 64 bits, so that a large width and height cannot wrap round to a small buffer
    // that the decoder would overrun.
    const uint64_t frameBytes = uint64_t{plat::FrameStride(m_nWidth)} * uint64_t(m_nHeight);
    if (!Allocate(m_Frame, frameBytes)) {
        ReportEngineFailure(6,
                            "Failed to allocate %lu bytes for storing decompressed video frames "
                            "from AVI file '%s'.",
                            static_cast<unsigned long>(frameBytes), m_szPath);
        return 0;
    }
    return m_pAudio != nullptr ? OpenAudio() : 1;
}

// Three outcomes: a playing movie asked with 0 just goes on, one stopped part-way continues from
// its next frame, and any other starts at frame 0. The fit and the save-under surface are settled
// first, because drawing relies on both. The started notification is sent for the last two only.
uint32_t TCAviMovie::Play(uint32_t fromStart)
{
    if (m_bLoaded == 0) return 0;
    m_bSuspended = 0;
    // A synth movie was measured against the visible area in SetupSynth, and a hidden one draws
    // nothing, so neither is checked against the page here.
    if (m_bShown != 0 && m_bSynth == 0 && m_bFitConfirmed == 0) {
        if (CheckFit() == 0) return 0;
    }
    if (m_bShown != 0 && PrepareSaveUnder() == 0) return 0;
    if (m_bPlaying != 0 && fromStart == 0) return 1;

    // A positive count means the movie has been stopped before. One that ran to its end has
    // m_dwNextFrame equal to m_dwFrameCount, fails this test and starts over even when asked with
    // 0.
    if (m_dwPlayedCount > 0 && fromStart != 1 && m_dwNextFrame < m_dwFrameCount) {
        MarkPlaying();
        const uint32_t now = plat::GetTickCount();
        // Shifts both ticks by the length of the stop. With start 1000, due 1500 and a stop at
        // 1400, the elapsed time is 400; resuming at 9000 gives start 8600 and due 9100, so the
        // waiting frame still has its remaining 100 to go.
        const uint32_t dueAfterStart = m_dwDueTick - m_dwStartTick;
        m_dwStartTick = now - m_dwElapsedAtStop;
        m_dwDueTick = m_dwStartTick + dueAfterStart;
        // The ring is not primed again, so the counters of the sound clock carry on from where the
        // stop left them.
        if (m_pStream != nullptr && m_pStream->Play(true) != plat::kSoundOk) return 0;
        m_Notifier.Notify(kMediaEventStarted);
        return 1;
    }
    if (StartFromBeginning() == 0) return 0;
    m_Notifier.Notify(kMediaEventStarted);
    return 1;
}

// A movie asked to play while it plays is counted once: the count must fall back to 0 when
// every movie has stopped, or the mouse moves stay thinned.
void TCAviMovie::MarkPlaying()
{
    if (m_bPlaying == 0) ++g_nAviMoviesPlaying;
    m_bPlaying = 1;
}

// Everything slow comes first: the ring is filled and frame 0 decoded before the start tick is
// taken and the stream set going, so picture and sound begin together.
uint32_t TCAviMovie::StartFromBeginning()
{
    if (m_pStream != nullptr) {
        // A movie restarted while it plays still has its stream running, and PrimeAudio rewrites
        // the whole ring from offset 0.
        m_pStream->Stop();
        if (PrimeAudio() == 0) return 0;
    }
    m_dwNextFrame = 0;
    // The Control Program opens a movie with the colours it holds then, and loads the movie's
    // own palette only before playing it (the intro, the dreams): the frames are mapped into
    // the colours on screen at the start, or those given at opening when none can be read.
    plat::Palette shown{};
    m_pDecoder->SetPalette(GetCurrentPalette(shown.data()) ? shown : m_Palette);
    m_pDecoder->Restart();
    if (ReadVideoFrame(0) == 0) return 0;
    m_bFrameReady = 1;
    // Holds only the frame's offset for now; the start tick is added after it has been read, which
    // keeps the decoding time of frame 0 out of the clock.
    m_dwDueTick = static_cast<uint32_t>(m_pVideo->SampleToTime(0));
    // Frame 0 is already decoded and waiting, so the next one to read is 1.
    m_dwNextFrame = 1;
    m_dwStartTick = plat::GetTickCount();
    m_dwDueTick += m_dwStartTick;
    MarkPlaying();
    if (m_pStream != nullptr) {
        if (m_pStream->Play(true) != plat::kSoundOk) return 0;
        uint32_t play = 0;
        if (m_pStream->GetCurrentPosition(&play, nullptr) != plat::kSoundOk) return 0;
        // The sound clock counts from this reading, so ConsumeFrames measures only what plays
        // after it.
        m_dwConsumedPosition = play;
    }
    return 1;
}

// A double-height movie needs twice its rows. On a 640 x 480 page, a 320 x 240 movie at (200, 0)
// ends at 520 and 480 and fits; at (200, 1) it ends at row 481 and is refused. The sums are made
// in 64 bits so that extreme positions cannot overflow into a false fit.
uint32_t TCAviMovie::CheckFit()
{
    TCPage* page = GetPageOfWindowForMovie(m_nOwnerWindow);
    uint32_t width = 0;
    uint32_t height = 0;
    if (page != nullptr) page->GetSize(&width, &height);
    const int64_t factor = m_bDoubleHeight != 0 ? 2 : 1;
    const bool fits = page != nullptr && m_nX >= 0 && m_nY >= 0 &&
                      int64_t{m_nX} + m_nWidth <= int64_t{width} &&
                      int64_t{m_nY} + int64_t{m_nHeight} * factor <= int64_t{height};
    if (!fits) {
        ReportEngineFailure(7,
                            "Specified area for blitting frames from AVI movie file '%s' does not "
                            "fit entirely within the specified window's page.",
                            m_szPath);
        return 0;
    }
    // Later plays skip the test until SetOwnerPage or SetDoubleHeight clears this again.
    m_bFitConfirmed = 1;
    return 1;
}

// Creates the surface that holds the page area under the movie, but copies nothing yet: DrawFrame
// fills it just before the first frame covers that area.
uint32_t TCAviMovie::PrepareSaveUnder()
{
    if (m_bRestoreOnStop != 0 || m_bRestoreOnClose != 0) m_bSaveUnderWanted = 1;
    // An opaque movie overwrites its whole area with each frame, so without a restore flag nothing
    // would read the saved copy. A transparent one needs it to wipe the previous frame before
    // drawing the next.
    if (m_bSaveUnderWanted != 0 && m_bSynth == 0 && m_bTransparent == 0 && m_bRestoreOnStop == 0 &&
        m_bRestoreOnClose == 0) {
        m_bSaveUnderWanted = 0;
    }
    if (m_bSaveUnderWanted == 0 || m_pSaveUnder != nullptr) return 1;
    const int32_t factor = m_bDoubleHeight != 0 ? 2 : 1;
    plat::GfxResult result = plat::kGfxOk;
    m_pSaveUnder = plat::Surface::Create(m_nWidth, m_nHeight * factor, &result);
    if (m_pSaveUnder == nullptr) {
        ReportEngineFailure(6,
                            "Failed to allocate DirectDraw surface of size %lu x %lu (needed to "
                            "save the page area over which we want to play an AVI movie).  DD "
                            "error = %s",
                            static_cast<unsigned long>(m_nWidth),
                            static_cast<unsigned long>(m_nHeight * factor),
                            DirectDrawErrorText(result));
        return 0;
    }
    // Marks the new surface as empty, which keeps RestoreAreaUnder from copying it onto the page
    // before DrawFrame has filled it.
    m_bSaved = 0;
    // Page coordinates with the doubled rows included: a 100 x 50 movie at (10, 20) with double
    // height gives 10, 20, 110, 120.
    m_rcSaveUnder = plat::Rect{m_nX, m_nY, m_nX + m_nWidth, m_nY + m_nHeight * factor};
    return 1;
}

// Stopping a movie that is already stopped succeeds without a notification or a further count; 0
// means only that none is loaded.
uint32_t TCAviMovie::Stop(uint32_t clearResume)
{
    if (m_bLoaded == 0) return 0;
    if (m_bPlaying != 0) {
        m_bPlaying = 0;
        if (m_pStream != nullptr) m_pStream->Stop();
        // From the first stop on, SetupAllowed refuses changes and Play may resume instead of
        // starting over.
        ++m_dwPlayedCount;
        if (g_nAviMoviesPlaying > 0) --g_nAviMoviesPlaying;
        // Play subtracts this from the tick at resumption to rebuild the start tick.
        m_dwElapsedAtStop = plat::GetTickCount() - m_dwStartTick;
        // Done before the notification, so that the callback finds the page already as it was
        // under the movie.
        RestoreAreaUnder(1, 0);
        m_Notifier.NotifyStopped();
    }
    // Applies to a stopped movie too, so a suspended one can be told not to come back.
    if (clearResume != 0) {
        m_bSuspended = 0;
        m_bPaused = 0;
    }
    return 1;
}

// The callback is null while Stop runs, which silences the stopped notification but leaves the
// restoring of the area and the play count as they are. The suspended mark goes once Play is
// called; the paused one outlives Play and is cleared by ClearPaused or a Stop with clearResume.
void TCAviMovie::Suspend(uint32_t paused)
{
    m_Notifier.Set(nullptr, m_dwCookie);
    Stop(0);
    m_Notifier.Set(m_pCallback, m_dwCookie);
    m_bSuspended = 1;
    if (paused != 0) m_bPaused = 1;
}

// Play(0) continues at the next frame and clears m_bSuspended itself; with the callback detached,
// no started notification goes out.
void TCAviMovie::ResumeSuspended()
{
    m_Notifier.Set(nullptr, m_dwCookie);
    Play(0);
    m_Notifier.Set(m_pCallback, m_dwCookie);
}

void TCAviMovie::EnterMainPage()
{
    // The saved pixels belong to the page that was left. Clearing this makes DrawFrame take a new
    // copy and keeps RestoreAreaUnder from painting the old page onto the new one.
    m_bSaved = 0;
    m_pOwnerSurface = GetWindowSurface(kMainWindowId);
    if (m_dwOwnerPage != 0) {
        uint32_t main = 0;
        m_bShown = MainPageNumber(&main) && main == m_dwOwnerPage ? 1 : 0;
    }
}

uint32_t TCAviMovie::ReadVideoFrame(uint32_t n)
{
    // The frame's size first: the buffer grows to the largest frame read so far.
    uint32_t bytes = 0;
    plat::AviError error = m_pVideo->Read(n, 1, nullptr, 0, &bytes, nullptr);
    if (error == plat::AviError::None && bytes > m_Compressed.size() &&
        !Allocate(m_Compressed, bytes)) {
        ReportEngineFailure(6,
                            "Failed to allocate %ld bytes for storing compressed video "
                            "frames from AVI file '%s'.",
                            static_cast<long>(bytes), m_szPath);
        return 0;
    }
    // A frame of zero bytes is no error: the second read is skipped and the decoder is given an
    // empty span.
    if (error == plat::AviError::None && bytes != 0) {
        error = m_pVideo->Read(n, 1, m_Compressed.data(),
                               static_cast<uint32_t>(m_Compressed.size()), &bytes, nullptr);
    }
    if (error != plat::AviError::None) {
        ReportEngineFailure(7, "Failed to read video frame %lu from AVI file '%s'.  AVI error: %s.",
                            static_cast<unsigned long>(n), m_szPath, plat::AviErrorText(error));
        return 0;
    }
    std::string why;
    // The span ends at this frame's own bytes. After a 9000-byte frame the buffer stays that long,
    // so for a following one of 1200 bytes the rest is left over from before.
    if (!m_pDecoder->Decode(std::span<const uint8_t>(m_Compressed.data(), bytes), m_Frame, &why)) {
        ReportEngineFailure(7,
                            "Failed to decompress video frame %lu from AVI file '%s'.  "
                            "Decompressor error: %ld",
                            static_cast<unsigned long>(n), m_szPath, -1L);
        return 0;
    }
    return 1;
}

// Needs m_dwNextFrame below m_dwFrameCount, which is why the update steps call WrapAtEnd first.
uint32_t TCAviMovie::DecodeNext(uint32_t* error)
{
    if (ReadVideoFrame(m_dwNextFrame) == 0) {
        *error = 1;
        return 0;
    }
    m_bFrameReady = 1;
    // Counted from the start of the pass and not from the previous frame, so delays do not add up:
    // at ten frames a second, frame 5 is due at start + 500 however late frame 4 was. It is set
    // under the sound clock too, ready for the tick clock to take over.
    m_dwDueTick = m_dwStartTick + static_cast<uint32_t>(m_pVideo->SampleToTime(m_dwNextFrame));
    ++m_dwNextFrame;
    return 1;
}

// A return of 0 has two meanings that *stopped separates: 1 for a movie that simply ended, 0 for a
// loop whose sound could not be started again, which the callers turn into *error.
uint32_t TCAviMovie::WrapAtEnd(uint32_t* stopped)
{
    *stopped = 0;
    if (m_dwNextFrame < m_dwFrameCount) return 1;
    if (m_bLooped == 0) {
        Stop(0);
        *stopped = 1;
        return 0;
    }
    m_dwNextFrame = 0;
    // The new pass has its own time origin; with the old one, each of its frames would already be
    // overdue.
    m_dwStartTick = plat::GetTickCount();
    m_pDecoder->Restart();
    return RestartSoundForLoop();
}

// Draws the waiting frame once its tick has come, then decodes the following one at once, so the
// decoding time is spent before that frame is due. The last frame is drawn and the movie stopped
// within the same call.
uint32_t TCAviMovie::Update(uint32_t* error)
{
    if (m_bFrameReady != 0) {
        // The difference is unsigned, so a result in the upper half means the due tick still lies
        // ahead. Now 1000 and due 1040 give 4294967256, and the frame waits; this holds even when
        // the tick count wraps round.
        if (plat::TickDiff(plat::GetTickCount(), m_dwDueTick) > 0x7FFFFFFFu) return 1;
        DrawFrame();
        m_bFrameReady = 0;
    }
    if (m_bSoundEnded != 0) SilencePlayed();
    uint32_t stopped = 0;
    if (WrapAtEnd(&stopped) == 0) {
        if (stopped == 0) *error = 1;
        return 0;
    }
    if (DecodeNext(error) == 0) return 0;
    return 1;
}

// Here the sound decides: ConsumeFrames tells how many frames' worth of it has played since the
// last call, and the picture moves on by as many. The ring is refilled before any decoding, so
// slow frames do not delay the sound.
uint32_t TCAviMovie::UpdateWithAudio(uint32_t* error)
{
    const uint32_t n = ConsumeFrames(error);
    if (*error != 0) return 0;
    if (n == 0) return 1;
    if (WriteAudio() == 0) {
        *error = 1;
        return 0;
    }
    uint32_t stopped = 0;
    if (n == 1) {
        if (m_bFrameReady != 0) {
            DrawFrame();
            m_bFrameReady = 0;
        }
        if (WrapAtEnd(&stopped) == 0) {
            if (stopped == 0) *error = 1;
            return 0;
        }
        return DecodeNext(error);
    }
    // Behind by several frames: every missed frame is decoded so that the picture keeps up with
    // the sound, and only the one before the last is shown.
    m_bFrameReady = 0;
    for (uint32_t pass = 0; pass < n; ++pass) {
        if (WrapAtEnd(&stopped) == 0) {
            if (stopped == 0) *error = 1;
            return 0;
        }
        if (DecodeNext(error) == 0) return 0;
        // The sound may have run out, in the refill above or when a loop primed the ring again.
        // The decoded frame then stays ready with its due tick, for Update to draw.
        if (m_bChunkPending == 0) return 1;
        // With frame 4 waiting and n = 3, frame 4 is dropped, the passes decode 5, 6 and 7, frame
        // 6 is drawn on the second pass and 7 is left ready for the next call.
        if (pass + 2 == n) {
            DrawFrame();
            m_bFrameReady = 0;
        }
    }
    return 1;
}

void TCAviMovie::DrawFrame()
{
    // A movie bound to a page that is not shown goes on decoding, but draws nothing and sends no
    // frame notification.
    if (m_dwOwnerPage != 0 && m_bShown == 0) return;
    if (m_pSaveUnder != nullptr && m_pOwnerSurface != nullptr) {
        if (m_bSaved == 0) {
            // Has to come before the first blit, while the page area is still free of the movie.
            m_pSaveUnder->BltFast(0, 0, *m_pOwnerSurface, &m_rcSaveUnder);
            m_bSaved = 1;
        } else if (m_bTransparent != 0) {
            // Puts the bare page back, since the previous frame would otherwise show through the
            // transparent pixels of this one.
            m_pOwnerSurface->BltFast(m_rcSaveUnder.left, m_rcSaveUnder.top, *m_pSaveUnder, nullptr);
        }
    }
    // m_dwNextFrame already points past the decoded frame: after the start it is 1 while frame 0
    // is drawn.
    const uint32_t shown = m_dwNextFrame - 1;
    if (m_bSynth != 0) {
        // A copy is needed because DrawSynth may paint this frame repeatedly while m_Frame is
        // already taking the next one. Both buffers are sized from the same stride and height.
        std::memcpy(m_SynthFrame.data(), m_Frame.data(), m_SynthFrame.size());
        m_bSynthFrameReady = 1;
    } else if (m_pOwnerSurface != nullptr) {
        TransparentBlit(m_Frame.data(), m_Frame.size(), m_nX, m_nY, static_cast<uint32_t>(m_nWidth),
                        static_cast<uint32_t>(m_nHeight), static_cast<uint32_t>(m_nWidth),
                        m_pOwnerSurface, m_bDoubleHeight != 0, m_bTransparent != 0,
                        m_aTransparent[0], m_aTransparent[1], m_aTransparent[2]);
    }
    // For the main window only g_bAviFrameDrawn is raised and nothing is presented here; a popup
    // is blitted and presented at once, after its callback has run.
    if (m_nOwnerWindow == kMainWindowId) {
        g_bAviFrameDrawn = 1;
        m_Notifier.Notify(kMediaEventFrameShown, shown);
    } else if (GetPageOfWindowForMovie(m_nOwnerWindow) != nullptr) {
        m_Notifier.Notify(kMediaEventFrameShown, shown);
        if (g_ScreenWindows.blitPopup != nullptr && g_ScreenWindows.blitPopup(m_nOwnerWindow))
            PresentFrame(true);
    }
}

void TCAviMovie::DrawSynth(plat::Surface* back) const
{
    if (m_bLoaded == 0 || m_bSynth == 0 || m_bSynthFrameReady == 0 || back == nullptr) return;
    // A movie closed at its end waits for the next update to be freed: what its holder draws
    // in the meantime (the death page's pictures) must not be covered by its last frame.
    if (m_Notifier.DeletionPending()) return;
    // The movie's position is relative to the visible area: with the area's left edge at 40 and
    // m_nX 10, the frame starts at column 50.
    TransparentBlit(m_SynthFrame.data(), m_SynthFrame.size(), m_rcVisibleArea.left + m_nX,
                    m_rcVisibleArea.top + m_nY, static_cast<uint32_t>(m_nWidth),
                    static_cast<uint32_t>(m_nHeight), static_cast<uint32_t>(m_nWidth), back, false,
                    m_bTransparent != 0, m_aTransparent[0], m_aTransparent[1], m_aTransparent[2]);
}

void TCAviMovie::TakeVisibleArea()
{
    if (g_AviMovieLinks.visibleArea != nullptr) g_AviMovieLinks.visibleArea(&m_rcVisibleArea);
}

// The arguments name the occasion, and each takes effect only if the matching flag was set. With
// both flags set the closing call does nothing, because Stop has already put the area back.
void TCAviMovie::RestoreAreaUnder(uint32_t onStop, uint32_t onClose)
{
    if (m_dwOwnerPage != 0 && m_bShown == 0) return;
    if (onStop != 0 && m_bRestoreOnStop == 0) return;
    if (onClose != 0 && (m_bRestoreOnClose == 0 || m_bRestoreOnStop != 0)) return;
    if (g_ScreenWindows.mainWindowClosing != nullptr && g_ScreenWindows.mainWindowClosing()) return;
    if (m_pSaveUnder == nullptr || m_pOwnerSurface == nullptr || m_bSaved == 0) return;
    m_pOwnerSurface->BltFast(m_rcSaveUnder.left, m_rcSaveUnder.top, *m_pSaveUnder, nullptr);
    // The page surface is repaired even while the application is not showing; only the presenting
    // is left out.
    if (!IsAppShowing()) return;
    if (m_nOwnerWindow == kMainWindowId) {
        if (g_ScreenWindows.composeMainWindow != nullptr) g_ScreenWindows.composeMainWindow();
        PresentFrame(true);
    } else if (g_ScreenWindows.blitPopup != nullptr && g_ScreenWindows.blitPopup(m_nOwnerWindow)) {
        PresentFrame(true);
    }
}

// Set-up is for a movie that is open and has not played yet.
bool TCAviMovie::SetupAllowed(bool synthToo) const
{
    // The play count rises with each stop, so the first play closes set-up until the movie is
    // opened again.
    return m_bLoaded != 0 && m_bPlaying == 0 && m_dwPlayedCount == 0 && (synthToo || m_bSynth == 0);
}

// The lowest byte comes first: 0x00112233 is stored as 0x33, 0x22, 0x11, 0x00, and the blits use
// the first three. PrepareSaveUnder looks at m_bTransparent during Play, so a save-under requested
// for transparency alone survives only if the colour is set before that.
uint32_t TCAviMovie::SetTransparentColour(uint32_t colour)
{
    m_aTransparent[0] = static_cast<uint8_t>(colour);
    m_aTransparent[1] = static_cast<uint8_t>(colour >> 8);
    m_aTransparent[2] = static_cast<uint8_t>(colour >> 16);
    m_aTransparent[3] = static_cast<uint8_t>(colour >> 24);
    m_bTransparent = 1;
    return 1;
}

uint32_t TCAviMovie::SetVolume(int32_t volume)
{
    if (m_bLoaded == 0 || m_pStream == nullptr) return 0;
    return m_pStream->SetVolume(volume) == plat::kSoundOk ? 1 : 0;
}

// Accepted only for a movie with a sound buffer on the main window, and only for a page that is
// found and is not a popup. The movie is then drawn while that page is the main one.
uint32_t TCAviMovie::SetOwnerPage(const char* pageName)
{
    if (!SetupAllowed(false) || m_pStream == nullptr || m_nOwnerWindow != kMainWindowId) return 0;
    const uint32_t page = FindPageByName(pageName);
    const PageTableEntry* entry = g_PageTable.Entry(page);
    if (page == 0 || entry == nullptr || (entry->flags & kPagePopup) != 0) return 0;
    m_dwOwnerPage = page;
    uint32_t main = 0;
    m_bShown = MainPageNumber(&main) && main == page ? 1 : 0;
    m_bFitConfirmed = 0;
    return 1;
}

uint32_t TCAviMovie::SetDoubleHeight()
{
    if (!SetupAllowed(false)) return 0;
    m_bDoubleHeight = 1;
    m_bFitConfirmed = 0;
    return 1;
}

uint32_t TCAviMovie::SetRestoreAreaFlags(uint32_t onStop, uint32_t onClose)
{
    if (!SetupAllowed(false)) return 0;
    m_bRestoreOnStop = onStop;
    m_bRestoreOnClose = onClose;
    return 1;
}

uint32_t TCAviMovie::EnableSaveUnder()
{
    if (!SetupAllowed(false)) return 0;
    m_bSaveUnderWanted = 1;
    return 1;
}

// The frame must lie inside the visible area: in one of 640 x 480, a 320 x 240 movie fits at (320,
// 240) but not one pixel further. Repeating the call on a synth movie succeeds and changes
// nothing.
uint32_t TCAviMovie::SetupSynth()
{
    if (!SetupAllowed(true) || m_nOwnerWindow != kMainWindowId) return 0;
    if (m_bSynth != 0) return 1;
    plat::Rect area{};
    const bool haveArea =
        g_AviMovieLinks.visibleArea != nullptr && g_AviMovieLinks.visibleArea(&area);
    if (!haveArea || m_nX < 0 || m_nY < 0 ||
        int64_t{m_nX} + m_nWidth > int64_t{area.right} - area.left ||
        int64_t{m_nY} + m_nHeight > int64_t{area.bottom} - area.top) {
        ReportEngineFailure(7,
                            "Specified area for blitting frames from 'synth' AVI movie file '%s' "
                            "does not git entirely within the main window's on-screen visible "
                            "area.",
                            m_szPath);
        return 0;
    }
    const uint64_t bytes = uint64_t{plat::FrameStride(m_nWidth)} * uint64_t(m_nHeight);
    if (!Allocate(m_SynthFrame, bytes)) {
        ReportEngineFailure(6,
                            "Failed to allocate %lu bytes for storing decompressed video frames "
                            "from AVI file '%s' (played as a synth movie).",
                            static_cast<unsigned long>(bytes), m_szPath);
        return 0;
    }
    // Reached only when nothing can fail any more, so a refused movie keeps its former settings.
    // The page options are cleared because a synth frame goes onto the back buffer and leaves the
    // page untouched.
    m_rcVisibleArea = area;
    m_dwOwnerPage = 0;
    m_bShown = 1;
    m_bFitConfirmed = 1;
    m_bDoubleHeight = 0;
    m_bSaveUnderWanted = 0;
    m_bRestoreOnStop = 0;
    m_bRestoreOnClose = 0;
    m_bSynth = 1;
    return 1;
}

void TCAviMovie::Dump() const
{
    // Positions are logged as unsigned, so an m_nX of -1 appears as 4294967295.
    EngineLog("AVI movie: '%s'  playing=%d  played count=%lu  frame start pos=%lu,%lu  looped=%d",
              m_szPath, static_cast<int>(m_bPlaying), static_cast<unsigned long>(m_dwPlayedCount),
              static_cast<unsigned long>(static_cast<uint32_t>(m_nX)),
              static_cast<unsigned long>(static_cast<uint32_t>(m_nY)), static_cast<int>(m_bLooped));
}
