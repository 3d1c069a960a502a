// CSpotFX: one movie, sprite animation or wave sound of a page or a site that plays when its
// conditions hold. The world owns every effect and switches them by group id.
#pragma once

#include <cstdint>

class CSpotFX {
public:
    CSpotFX() = default;
    virtual ~CSpotFX() = default;
    CSpotFX(const CSpotFX&) = delete;
    CSpotFX& operator=(const CSpotFX&) = delete;

    virtual uint32_t GetSize() = 0;
    virtual uint32_t CanPlay() = 0;
    virtual uint32_t Open() = 0;
    virtual uint32_t Play() = 0;
    virtual uint32_t Stop() = 0;
    virtual uint32_t Close() = 0;
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the effect claims it.
    virtual uint32_t OnStarted(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t OnEnded(uint32_t handle, uint32_t mediaType) = 0;
    virtual void Reset() = 0;
    virtual uint32_t OnReleased(uint32_t handle, uint32_t mediaType) = 0;
    // One 16-byte record of the world section, through a cursor.
    virtual uint32_t Save(uint8_t*& cursor) = 0;
    virtual uint32_t Load(const uint8_t*& cursor) = 0;
    virtual void Dump() = 0;

    char m_szFile[100] = {};  // upper case, relative to the time directory
    // Bits 0x1, 0x2, 0x4 give the kind (movie, animation, wave); the others its conditions.
    uint32_t m_dwFlags = 0;
    uint32_t m_bOn = 0;
    uint32_t m_bPlaying = 0;
    uint16_t m_wOwnerId = 0;  // group id, 0 none
    uint32_t m_hMedia = 0xFFFFFFFF;
};
