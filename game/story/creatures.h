// The creature that stalks the player (CSynth) and the hunters' chase (CSubTechHandler). One
// global object each; both are heard, never seen: a sound that comes closer step by step around
// the player on the panorama. State 6 is a killing sequence.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

inline constexpr uint16_t kKillingSequence = 6;
inline constexpr size_t kChaseRecordSize = 16;
// The states both share.
inline constexpr uint16_t kStalkerIdle = 1;
inline constexpr uint16_t kStalkerApproaching = 3;
inline constexpr uint16_t kStalkerArrived = 4;
// The panorama's width in view units; a bearing wraps around it.
inline constexpr int32_t kPanoramaWidth = 2560;

// The sound of something that approaches the player: where it is on the panorama, how far, and
// the wave that says so.
class CStalker {
public:
    CStalker() = default;
    CStalker(const CStalker&) = delete;
    CStalker& operator=(const CStalker&) = delete;

    // Volume, pan and frequency from the bearing, the distance and the engine's view.
    void PlaceSound();
    // Stops and releases the wave, if any.
    void StopSound();

    uint16_t m_wState = 0;
    int32_t m_nBearing = 0;  // 0..2559 on the panorama
    double m_dDistance = 0.0;
    uint32_t m_hWav = 0xFFFFFFFF;
    int32_t m_nVolume = 0;
    uint32_t m_dwFrequency = 0;
    int32_t m_nPan = 0;
    // Tick counts: the last update, the last start of an approach, the arrival at the player.
    uint32_t m_dwLastUpdateTick = 0;
    uint32_t m_dwLastStartTick = 0;
    uint32_t m_dwArrivalTick = 0;

protected:
    // At most one update every 500 ms; true when this one is due (and stamps it).
    bool UpdateDue();
    // Whether an idle one may set off now: long enough since the last start, the chance, and a
    // site that allows it (flag bit 23 clear) named with the location letter.
    bool MayStart(uint32_t interval, double percent) const;
    // Sets off from a random bearing 10 to 20 steps away with its wave playing.
    void Start(const char* wave);
    // One step closer; at the player (distance 0 or less) the arrival wave plays in state 4.
    void Approach(double step, const char* arrivalWave);
    // The end of a killing sequence: back to idle, a scream, a red flash and a fade to black.
    void Strike();
    // Whether more than the milliseconds have passed since the arrival.
    bool WaitedSinceArrival(uint32_t ms) const;
    // Loads the wave with the given frequency and volume and the pan into m_hWav.
    bool LoadOwnWave(const char* path, uint32_t frequency, int32_t volume);
    uint32_t IsOwnWavePlaying() const;
    // A wave's end notice: 1 when it is its own wave, kept loaded for its next play; 0 for
    // another wave, and for its own at the player, which it forgets so that the wave callback
    // closes it.
    uint32_t OnOwnWaveEnded(uint32_t handle);
};

class CSynth : public CStalker {
public:
    void Update();
    void OnPageEntered(const char* page);
    // Nonzero: the click belongs to the creature.
    uint32_t OnHotspot(const char* hotspot);
    uint32_t OnMediaEvent(uint32_t handle, uint32_t type);
    void Attack();
    // The creature keeps nothing in a saved game.
    uint32_t Save() { return 1; }
    uint32_t Load() { return 1; }

    // States: 1 idle, 2 seen, 3 stalking, 4 about to attack, 5 held off, 6 attacking, 7
    // switched off. The attack movie, 0xFFFFFFFF none.
    uint32_t m_hAttackMovie = 0xFFFFFFFF;

private:
    // The attack movie has ended (or could not play): the player is hurt.
    void EndAttack();
};

class CSubTechHandler : public CStalker {
public:
    CSubTechHandler() = default;

    void Update();
    void Reset(const char* page);
    void OnNewDay();
    uint32_t OnMediaEvent(uint32_t handle, uint32_t type);
    void GunKill();

    // States: 0 before the first page; 1 idle, 3 following, 4 about to shoot, 6 shooting.
    uint32_t m_dwChaseDeadline = 0xFFFFFFFF;  // game time; all ones when not armed
    uint32_t m_hGunshot = 0xFFFFFFFF;         // the shot's wave, 0xFFFFFFFF none

    // The chase record: the deadline, then zeros; Load refuses a short record.
    uint32_t Save(plat::ByteWriter& out) const;
    uint32_t Load(plat::ByteReader& in);

private:
    // The shot has ended (or could not be heard): the player dies.
    void EndGunKill();
};

extern CSynth g_Synth;
extern CSubTechHandler g_SubTechHandler;
