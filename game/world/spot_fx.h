// CSpotFX: one movie, sprite animation or wave sound of a page or a site that plays when its
// conditions hold. The world owns every effect and switches them by group id; pages and sites
// open, play, stop and close them; the media notices move them back from playing and opened.
#pragma once

#include <cstdint>

#include "game/core/names.h"

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

// Flag bits of m_dwFlags.
inline constexpr uint32_t kFxMovie = 0x1;
inline constexpr uint32_t kFxAnim = 0x2;
inline constexpr uint32_t kFxWave = 0x4;
inline constexpr uint32_t kFxKinds = 0x7;
inline constexpr uint32_t kFxObject = 0x10;    // plays while its fruit object hangs
inline constexpr uint32_t kFxWind = 0x20;      // volume or frame delay from the wind
inline constexpr uint32_t kFxRationed = 0x40;  // movie: one start per 10800 game seconds
inline constexpr uint32_t kFxLooped = 0x80;
inline constexpr uint32_t kFxDoubleHeight = 0x100;
inline constexpr uint32_t kFxSynthSound = 0x200;
inline constexpr uint32_t kFxNotByDay = 0x1000;
inline constexpr uint32_t kFxNotByNight = 0x2000;
inline constexpr uint32_t kFxLightsAlt = 0x4000;
inline constexpr uint32_t kFxLightsNormal = 0x8000;
inline constexpr uint32_t kFxSiteHealthy = 0x10000;
inline constexpr uint32_t kFxSiteDead = 0x20000;
inline constexpr uint32_t kFxSiteUnhealthy = 0x40000;
inline constexpr uint32_t kFxOceanAlive = 0x80000;
inline constexpr uint32_t kFxOceanDead = 0x100000;
inline constexpr uint32_t kFxTideLow = 0x200000;
inline constexpr uint32_t kFxTideMid = 0x400000;
inline constexpr uint32_t kFxTideHigh = 0x800000;
inline constexpr uint32_t kFxHideObjects = 0x1000000;
inline constexpr uint32_t kFxKeepWorn = 0x2000000;
inline constexpr uint32_t kFxRestoreArea = 0x4000000;
inline constexpr uint32_t kFxLeaveLastFrame = 0x8000000;
inline constexpr uint32_t kFxTransparent = 0x10000000;
inline constexpr uint32_t kFxOnWithPage = 0x20000000;
inline constexpr uint32_t kFxOffWithPage = 0x40000000;
inline constexpr uint32_t kFxKeepOnStop = 0x80000000;

// The size of an effect's record in the world section.
inline constexpr uint32_t kSpotFXRecordSize = 16;

// What the spot effects ask of later parts of the library, filled by them when the library
// loads. An empty slot answers as if nothing were there.
struct SpotFXHooks {
    // A creature animation started (the creature seen at a bearing and distance) or ended.
    void (*creatureShown)(int32_t bearing, double distance);
    void (*creatureGone)();
};
extern SpotFXHooks g_SpotFXHooks;

// A media file's base name, without its folders and its ending: the object an object effect
// shows, and the rest of its button's name. False without an ending, or when too long.
bool FileBaseName(const char* file, char (&out)[kNameFieldSize]);

// Set while a page refreshes its effects: object effects that do not loop stay as they are.
extern uint32_t g_bPageRefresh;
// The game time from which a rationed movie may start again.
extern uint32_t g_dwNextRationedMovie;

class CSpotFX {
public:
    CSpotFX() = default;
    virtual ~CSpotFX() = default;
    CSpotFX(const CSpotFX&) = delete;
    CSpotFX& operator=(const CSpotFX&) = delete;

    virtual uint32_t GetSize() { return sizeof *this; }
    // Off, playing or a condition that fails: FALSE.
    virtual uint32_t CanPlay();
    virtual uint32_t Open() { return 0; }
    virtual uint32_t Play() { return 0; }
    virtual uint32_t Stop() { return 0; }
    virtual uint32_t Close() { return 0; }
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the effect claims it.
    virtual uint32_t OnStarted(uint32_t handle, uint32_t mediaType);
    virtual uint32_t OnEnded(uint32_t handle, uint32_t mediaType);
    virtual void Reset();
    virtual uint32_t OnReleased(uint32_t handle, uint32_t mediaType);
    // A kept load: the engine dropped the medium; nothing is sent.
    virtual void ForgetEngineMedia();
    // m_bOn, the 4 bytes of the effect's record; Load refuses a short slot.
    virtual uint32_t Save(plat::ByteWriter& out);
    virtual uint32_t Load(plat::ByteReader& slot);
    virtual void Dump();

    char m_szFile[100] = {};  // upper case, relative to the time directory
    // Bits 0x1, 0x2, 0x4 give the kind (movie, animation, wave); the others its conditions.
    uint32_t m_dwFlags = 0;
    uint32_t m_bOn = 0;
    uint32_t m_bPlaying = 0;
    uint16_t m_wOwnerId = 0;  // group id, 0 none
    uint32_t m_hMedia = 0xFFFFFFFF;

protected:
    // Copies the file name upper-cased and sets the common members.
    void Setup(const char* file, uint16_t ownerId, uint32_t flags, uint32_t on);
    bool Owns(uint32_t handle, uint32_t mediaType) const;
    // The object effect's button follows its playing state.
    void SetObjectButton(uint32_t state);
    void ShowObjectsAgain();
};

class CSpotAvi : public CSpotFX {
public:
    CSpotAvi(const char* file, int32_t x, int32_t y, uint16_t ownerId, uint32_t flags, uint32_t on,
             const char* waveFile);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Open() override;
    uint32_t Play() override;
    uint32_t Stop() override;
    uint32_t Close() override;
    void Reset() override;
    uint32_t OnReleased(uint32_t handle, uint32_t mediaType) override;
    void ForgetEngineMedia() override;

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    char m_szWave[100] = {};  // a wave played with the movie; empty none
    uint32_t m_hWave = 0xFFFFFFFF;
};

class CSpotWav : public CSpotFX {
public:
    CSpotWav(const char* file, int32_t volume, uint16_t ownerId, uint32_t flags, uint32_t on);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Open() override;
    uint32_t Play() override;
    uint32_t Stop() override;
    uint32_t Close() override;

    int32_t m_nVolume = 0;  // hundredths of a decibel
};

class CSpotAnim : public CSpotFX {
public:
    // frameDelay: milliseconds a frame shows.
    CSpotAnim(const char* file, int32_t frameDelay, int32_t x, int32_t y, uint16_t ownerId,
              uint32_t flags, uint32_t on, const char* waveFile);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t Open() override;
    uint32_t Play() override;
    uint32_t Stop() override;
    uint32_t Close() override;

    int32_t m_nFrameDelay = 0;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
    char m_szWave[100] = {};
};

// The creature's animation: while it plays the creature is seen there.
class CSynthAnim : public CSpotAnim {
public:
    CSynthAnim(const char* file, int32_t frameDelay, int32_t x, int32_t y, uint16_t ownerId,
               uint32_t flags, uint32_t on, double distance);
    uint32_t GetSize() override { return sizeof *this; }
    uint32_t OnStarted(uint32_t handle, uint32_t mediaType) override;
    uint32_t OnEnded(uint32_t handle, uint32_t mediaType) override;

    double m_dDistance = 0.0;
};
