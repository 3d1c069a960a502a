// The three kinds of spot effect: movies, waves and sprite animations (the creature's among
// them), each opened, played, stopped and closed through the engine.
#include <cmath>
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
// Game seconds between two starts of the rationed movies.
constexpr uint32_t kRationInterval = 10800;
// Marks a handle field that holds no medium: Close writes it back once the engine has let go, and
// Play refuses to start on it.
constexpr uint32_t kNone = 0xFFFFFFFF;

// Cuts the name to the field's size and always terminates it. A null name becomes an empty string,
// which both Open methods read as "no wave".
template <size_t N>
void CopyWave(char (&field)[N], const char* wave)
{
    std::snprintf(field, N, "%s", wave ? wave : "");
}

uint32_t Looped(uint32_t flags)
{
    return (flags & kFxLooped) ? 1 : 0;
}

}  // namespace

// --- Movies ----------------------------------------------------------------------------------

CSpotAvi::CSpotAvi(const char* file, int32_t x, int32_t y, uint16_t ownerId, uint32_t flags,
                   uint32_t on, const char* waveFile)
    : m_nX(x), m_nY(y)
{
    // The kind bit is added here, so a caller's flags need only describe the behaviour of the
    // effect.
    Setup(file, ownerId, flags | kFxMovie, on);
    CopyWave(m_szWave, waveFile);
}

// Opens the movie, keeps its handle, then applies the options that need an open handle. It returns
// 0 and opens nothing while the effect is off, already playing or media is muted.
uint32_t CSpotAvi::Open()
{
    if (!m_bOn || m_bPlaying || g_bMediaMuted) return 0;
    // The limit is one global shared by the rationed movies, so starting one holds back the others
    // too. A start at game second 28800 refuses further ones until 39600.
    if (m_dwFlags & kFxRationed) {
        const uint32_t now = g_Timeline.m_dwTime;
        if (now < g_dwNextRationedMovie) return 0;
        g_dwNextRationedMovie = now + kRationInterval;
    }
    uint32_t handle = kNone;
    if (!OpenAVIMovie(m_szFile, kMainWindow, m_nX, m_nY, g_EngineFXHooks.onMovieEvent,
                      Looped(m_dwFlags), 0, g_EngineFX.m_WorkingPalette, &handle)) {
        return 0;
    }
    m_hMedia = handle;
    // The engine object needs the handle as well, because Stop calls StopAvi, which is given none.
    g_EngineFX.m_hAvi = handle;
    if (m_dwFlags & kFxTransparent) {
        SetAVIMovieTransparentColour(handle, kMovieKeyColour);
        EnableAVIMovieSaveUnder(handle);
    }
    if (m_dwFlags & kFxSynthSound) SetAVIMovieSynth(handle);
    if (m_dwFlags & kFxDoubleHeight) SetAVIMovieDoubleHeight(handle);
    if (m_dwFlags & kFxRestoreArea) SetAVIMovieRestoreAreaFlags(handle, 1, 0);
    if (m_dwFlags & kFxLooped) {
        // Remembered so that the movie comes back when the player does.
        const CPage* page = CurrentPage();
        g_EngineFX.m_bLoopedAvi = 1;
        std::snprintf(g_EngineFX.m_szLoopedAviPath, sizeof g_EngineFX.m_szLoopedAviPath, "%s",
                      m_szFile);
        std::snprintf(g_EngineFX.m_szLoopedAviPage, sizeof g_EngineFX.m_szLoopedAviPage, "%s",
                      page ? page->m_szName : "nowhere");
        g_EngineFX.m_nLoopedAviX = m_nX;
        g_EngineFX.m_nLoopedAviY = m_nY;
    }
    // Without a wave the open is complete. With one, the result is that of loading the wave, and
    // the movie's handle is already stored by then.
    if (m_szWave[0] == '\0') return 1;
    return LoadWaveSound(m_szWave, Looped(m_dwFlags), g_EngineFXHooks.onWaveEvent, 0, 0, 0,
                         &m_hWave);
}

// Needs a handle from Open; the wave is optional and starts right after the movie. The result 1
// means only that a start was tried, while m_bPlaying holds the engine's answer.
uint32_t CSpotAvi::Play()
{
    if (!m_bOn || m_bPlaying || m_hMedia == kNone) return 0;
    m_bPlaying = PlayAVIMovie(m_hMedia, 1);
    if (m_hWave != kNone) PlayWaveSound(m_hWave, 1);
    return 1;
}

// Leaves the handle in place, so the movie can be played again without another Open. Stopping an
// idle movie changes nothing and still returns 1.
uint32_t CSpotAvi::Stop()
{
    if (m_bPlaying) {
        g_EngineFX.StopAvi();
        m_bPlaying = 0;
    }
    return 1;
}

uint32_t CSpotAvi::Close()
{
    // The handle is forgotten only when the engine reports the movie closed; otherwise it stays,
    // so that a later Close can use it.
    if (CloseAVIMovie(m_hMedia)) {
        m_bPlaying = 0;
        m_hMedia = kNone;
    }
    return 1;
}

void CSpotAvi::Reset()
{
    CSpotFX::Reset();
    // The movie's wave has its own handle, which neither Stop nor Close touches, so it has to be
    // silenced here.
    g_EngineFX.StopWav(m_hWave);
    ShowObjectsAgain();
}

// Drops the wave handle without any engine call for it, for use when the handles no longer mean
// anything.
void CSpotAvi::ForgetEngineMedia()
{
    CSpotFX::ForgetEngineMedia();
    m_hWave = kNone;
}

// The base class is asked first; only a release it does not claim is compared with the wave. The
// kNone test keeps an effect without a wave from claiming an event that carries kNone.
uint32_t CSpotAvi::OnReleased(uint32_t handle, uint32_t mediaType)
{
    if (CSpotFX::OnReleased(handle, mediaType)) return 1;
    if (mediaType != kFxWave || handle != m_hWave || handle == kNone) return 0;
    m_hWave = kNone;
    return 1;
}

// --- Waves -----------------------------------------------------------------------------------

CSpotWav::CSpotWav(const char* file, int32_t volume, uint16_t ownerId, uint32_t flags, uint32_t on)
    : m_nVolume(volume)
{
    Setup(file, ownerId, flags | kFxWave, on);
}

uint32_t CSpotWav::Open()
{
    if (!m_bOn || m_bPlaying || g_bMediaMuted) return 0;
    // Wind sets the volume afresh at each opening, replacing the constructor's value: a speed of
    // 20 gives 0 and 12.5 gives -750, fractions being cut toward zero.
    if (m_dwFlags & kFxWind) {
        m_nVolume = static_cast<int32_t>(std::trunc((g_World.m_dWindSpeed - 20.0) * 100.0));
    }
    return LoadWaveSound(m_szFile, Looped(m_dwFlags), g_EngineFXHooks.onWaveEvent, 0, 0, m_nVolume,
                         &m_hMedia);
}

uint32_t CSpotWav::Play()
{
    if (!m_bOn || m_bPlaying || m_hMedia == kNone) return 0;
    m_bPlaying = PlayWaveSound(m_hMedia, 1);
    return 1;
}

uint32_t CSpotWav::Stop()
{
    if (m_bPlaying) {
        g_EngineFX.StopWav(m_hMedia);
        m_bPlaying = 0;
    }
    return 1;
}

uint32_t CSpotWav::Close()
{
    if (ReleaseWaveSound(m_hMedia)) {
        m_bPlaying = 0;
        m_hMedia = kNone;
    }
    return 1;
}

// --- Sprite animations -----------------------------------------------------------------------

CSpotAnim::CSpotAnim(const char* file, int32_t frameDelay, int32_t x, int32_t y, uint16_t ownerId,
                     uint32_t flags, uint32_t on, const char* waveFile)
    : m_nFrameDelay(frameDelay), m_nX(x), m_nY(y)
{
    Setup(file, ownerId, flags | kFxAnim, on);
    CopyWave(m_szWave, waveFile);
}

uint32_t CSpotAnim::Open()
{
    if (!m_bOn || m_bPlaying || g_bMediaMuted) return 0;
    // Stronger wind shortens the delay between frames: a speed of 20 gives 33 and a speed of 12
    // gives 83. The value is fixed at opening, so a later change of wind shows only after the next
    // Open.
    if (m_dwFlags & kFxWind) {
        m_nFrameDelay =
            static_cast<int32_t>(std::trunc((20.0 - g_World.m_dWindSpeed) * 6.25 + 33.0));
    }
    // Positions are page positions; the engine tidies the animation away when it stops
    // unless the effect asks to keep it.
    return OpenSpriteAnimation(m_szFile, kMainWindow, m_nX, m_nY, 1,
                               static_cast<uint32_t>(m_nFrameDelay), g_EngineFXHooks.onAnimEvent,
                               Looped(m_dwFlags), (m_dwFlags & kFxLeaveLastFrame) ? 1 : 0,
                               m_szWave[0] ? m_szWave : nullptr, 0, 0, 1, &m_hMedia, kNone,
                               (m_dwFlags & kFxKeepOnStop) ? 0 : 1);
}

uint32_t CSpotAnim::Play()
{
    if (!m_bOn || m_bPlaying || m_hMedia == kNone) return 0;
    m_bPlaying = PlaySpriteAnimation(m_hMedia, 1, 0);
    return 1;
}

uint32_t CSpotAnim::Stop()
{
    if (m_bPlaying) {
        g_EngineFX.StopAnim(m_hMedia);
        m_bPlaying = 0;
        // Done only after an animation that was really playing, so that a Stop on an idle effect
        // leaves the objects alone.
        ShowObjectsAgain();
    }
    return 1;
}

uint32_t CSpotAnim::Close()
{
    if (CloseSpriteAnimation(m_hMedia)) {
        m_bPlaying = 0;
        m_hMedia = kNone;
    }
    return 1;
}

// --- The creature's animations ---------------------------------------------------------------

namespace {

// Both hotspots are switched together, so they cannot disagree about whether the creature is
// there.
void SetSynthButtons(uint32_t state)
{
    SetHotspotState("SYNTH", kMainWindow, state, nullptr, 0);
    SetHotspotState("SYNTH_GRR", kMainWindow, state, nullptr, 0);
}

}  // namespace

CSynthAnim::CSynthAnim(const char* file, int32_t frameDelay, int32_t x, int32_t y, uint16_t ownerId,
                       uint32_t flags, uint32_t on, double distance)
    : CSpotAnim(file, frameDelay, x, y, ownerId, flags, on, nullptr), m_dDistance(distance)
{
}

// Events that belong to another effect return 0 and change nothing. For its own animation it
// reports the creature through the optional hook, then enables the buttons; OnEnded undoes both.
uint32_t CSynthAnim::OnStarted(uint32_t handle, uint32_t mediaType)
{
    if (!Owns(handle, mediaType)) return 0;
    if (g_SpotFXHooks.creatureShown) g_SpotFXHooks.creatureShown(m_nX + 100, m_dDistance);
    SetSynthButtons(1);
    return 1;
}

uint32_t CSynthAnim::OnEnded(uint32_t handle, uint32_t mediaType)
{
    if (!Owns(handle, mediaType)) return 0;
    if (g_SpotFXHooks.creatureGone) g_SpotFXHooks.creatureGone();
    SetSynthButtons(0);
    return 1;
}
