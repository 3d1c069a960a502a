// CPage: the library's side of one publication page that has effects: its spot effects, its
// occasional effects and the milestone it sets when entered. The world owns every page.
#pragma once

#include <cstdint>
#include <vector>

class CSpotFX;

class CPage {
public:
    CPage() = default;
    virtual ~CPage() = default;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    virtual uint32_t GetSize() = 0;
    virtual uint32_t IsNamed(const char* name) = 0;
    virtual void Display() = 0;
    virtual void StartAllFX() = 0;
    virtual void OnEnterPage() = 0;
    virtual void OnLeavePage() = 0;
    virtual void Show() = 0;
    virtual uint32_t OnKey(uint32_t virtualKey) = 0;
    virtual uint32_t OnHotspot(const char* hotspot) = 0;
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the page claims it.
    virtual uint32_t OnMediaStarted(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType) = 0;
    virtual uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType) = 0;

    // Opens and plays the page's effects that may play.
    void StartFX();
    // Plays one of the occasional effects now and then.
    void UpdateOccFX();

    char m_szName[12] = {};
    std::vector<CSpotFX*> m_FX;     // not owned
    std::vector<CSpotFX*> m_occFX;  // not owned
    uint32_t m_bOccBusy = 0;
    std::vector<CSpotFX*> m_occLoopedFX;  // not owned
    uint32_t m_dwMilestoneMask = 0;
};
