// CEngineFX: the library's one object for the engine's screen, sound and movie services, with
// the library's own rules: a working palette with a tint and a lock owner, a sound lock owner,
// a remembered looped movie, a system font and text drawing, view jiggles and the drunken
// mouse-damping filter.
#pragma once

#include <cstdint>

#include "game/core/engine_calls.h"
#include "platform/gfx/palette.h"

inline constexpr uint32_t kMaxJiggles = 10;
inline constexpr uint32_t kDampingRing = 50;

class CEngineFX {
public:
    CEngineFX() = default;
    CEngineFX(const CEngineFX&) = delete;
    CEngineFX& operator=(const CEngineFX&) = delete;

    // The font and the data directory.
    void Init();
    void Exit();
    void ResetDamping();
    void ResumeLoopedAvi(uint32_t active);
    void DampMouseMove(int32_t* dx, int32_t* dy);
    void UpdateDrunkenCursor();
    void ClearWindow();
    uint32_t LockSound(uint16_t owner);
    uint32_t UnlockSound(uint16_t owner);
    uint32_t LockPalette(uint16_t owner);
    uint32_t UnlockPalette(uint16_t owner);
    uint32_t PlayWav(const char* file, uint16_t owner, int32_t volume);

    char m_szDataDir[260] = {};
    plat::PaletteEntry m_WorkingPalette[256] = {};
    // The colour lookup that belongs to the working palette.
    char m_szPaletteLookup[100] = {};
    uint16_t m_wPaletteLockOwner = 0;  // 0 unlocked
    uint32_t m_bApplyPalette = 1;
    int32_t m_nTintRed = 0;
    int32_t m_nTintGreen = 0;
    int32_t m_nTintBlue = 0;
    uint16_t m_wSoundLockOwner = 0;  // 0 unlocked
    uint32_t m_bLoopedAvi = 0;
    char m_szLoopedAviPath[100] = {};
    char m_szLoopedAviPage[12] = "nowhere";
    uint32_t m_bLoopedAviAttached = 0;
    uint32_t m_hAvi = 0xFFFFFFFF;
    int32_t m_nLoopedAviX = 0;
    int32_t m_nLoopedAviY = 0;
    int32_t m_nLoopedAviVolume = 0;
    uint32_t m_bLoopedAviTransparent = 0;
    uint32_t m_bLoopedAviSaveUnder = 0;
    uint32_t m_hSystemFont = 0;
    uint32_t m_crText = 0;
    uint32_t m_crBackground = 0;
    uint32_t m_bTransparentText = 0;
    uint32_t m_dwJiggleCount = 0;
    ViewMove m_Jiggles[kMaxJiggles] = {};
    double m_dDampingFactor = 0.33;
    double m_dDampingWeight = -2.0;
    int32_t m_nDampingLength = 20;
    int32_t m_aRingX[kDampingRing] = {};
    int32_t m_aRingY[kDampingRing] = {};
    uint32_t m_dwWriteIndex = 0;
    int32_t m_nLastDx = 0;
    int32_t m_nLastDy = 0;
    double m_dSumX = 0.0;
    double m_dSumY = 0.0;
    double m_dPrevSumX = 0.0;
    double m_dPrevSumY = 0.0;
    uint32_t m_bMoving = 0;
};

extern CEngineFX g_EngineFX;

// Set while the clock runs the world forward: nothing started then is heard.
extern uint32_t g_bMediaMuted;
