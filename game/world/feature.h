// CFeature: the base of every machine, door, panel and device of the world. The world owns
// every feature; the core reaches them through the operations below, which each concrete
// class answers in its own way.
#pragma once

#include <cstdint>

class CFeature {
public:
    // The name is cut to 11 characters.
    CFeature(const char* name, uint32_t flags, uint32_t powerMask);
    virtual ~CFeature() = default;
    CFeature(const CFeature&) = delete;
    CFeature& operator=(const CFeature&) = delete;

    // One 256-byte record of the world section, through a cursor that each advances.
    virtual uint32_t Save(uint8_t*& cursor) = 0;
    virtual uint32_t Load(const uint8_t*& cursor) = 0;
    virtual void Dump() = 0;
    virtual void DisplayPage(uint32_t siteDisplay) = 0;
    virtual void OnPageReady(uint32_t siteEntry) = 0;
    virtual void OnLeave() = 0;
    virtual void Update(uint32_t now) = 0;
    virtual void DisplayInDistance(uint32_t siteEntry) = 0;
    virtual void OnPowerOn() = 0;
    virtual void OnPowerOff() = 0;
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the feature claims it.
    virtual uint32_t OnMediaStarted(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) = 0;
    virtual uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) = 0;
    virtual void Refresh() = 0;
    virtual uint32_t OnButton(const char* hotspot) = 0;
    virtual void DisplayPanel(uint32_t refreshOnly) = 0;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void OnRightButton() = 0;
    virtual void OnResume() = 0;
    virtual void OnTextEntry(uint32_t cancelled, const char* text) = 0;
    virtual void OnIdle() = 0;

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;

    char m_szName[12] = {};
    // Bit 0: a panel the timer refreshes; 0x20: the day-and-night palette rule; bit 7: ended
    // animations are left open; bit 28: the page covers the site view.
    uint32_t m_dwFlags = 0;
    // Circuit bits 24..29, basement-lights bit 4, bit 16 (runs without the dead-biome circuit),
    // bit 31 always powered, the low bits fuses (for a fuse box: the fuses in place).
    uint32_t m_dwPowerMask = 0;
    int32_t m_bWorking = 1;
    int32_t m_bActive = 0;
    // The feature's page uses a window of its own.
    int32_t m_bOwnsWindow = 0;
};
