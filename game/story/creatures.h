// The creature that stalks the player (CSynth) and the hunters' chase (CSubTechHandler). One
// global object each; state 6 is a killing sequence.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

inline constexpr uint16_t kKillingSequence = 6;
inline constexpr size_t kChaseRecordSize = 16;

class CSynth {
public:
    CSynth() = default;
    CSynth(const CSynth&) = delete;
    CSynth& operator=(const CSynth&) = delete;

    void Update();
    void StopSound();
    void OnPageEntered(const char* location);
    void Attack();

    // 1 idle, 2 seen, 3 stalking, 4 about to attack, 5 held off, 6 attacking, 7 switched off.
    uint16_t m_wState = 0;
    int32_t m_nBearing = 0;  // 0..2559 on the panorama
    double m_dDistance = 0.0;
    uint32_t m_hWav = 0xFFFFFFFF;
    int32_t m_nVolume = 0;
    uint32_t m_dwFrequency = 0;
    int32_t m_nPan = 0;
};

class CSubTechHandler {
public:
    CSubTechHandler() = default;
    CSubTechHandler(const CSubTechHandler&) = delete;
    CSubTechHandler& operator=(const CSubTechHandler&) = delete;

    void Update();
    void StopSound();
    void Reset(const char* location);
    void OnNewDay();

    // 0 before the first page; 1 idle, 3 following, 4 about to shoot, 6 shooting.
    uint16_t m_wState = 0;
    int32_t m_nBearing = 0;
    double m_dDistance = 0.0;
    uint32_t m_hWav = 0xFFFFFFFF;
    int32_t m_nVolume = 0;
    uint32_t m_dwFrequency = 0;
    int32_t m_nPan = 0;
    uint32_t m_dwChaseDeadline = 0xFFFFFFFF;  // game time; all ones when not armed

    // The chase record: the deadline, then zeros; Load refuses a short record.
    uint32_t Save(plat::ByteWriter& out) const;
    uint32_t Load(plat::ByteReader& in);
};

extern CSynth g_Synth;
extern CSubTechHandler g_SubTechHandler;
