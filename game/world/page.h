// CPage: the library's side of one publication page that has effects: its spot effects, its
// occasional effects that play now and then, its occasional looped effects and the milestone
// it sets when entered. The world owns every page and every effect; a page only starts, stops
// and routes them.
#pragma once

#include <cstdint>
#include <vector>

#include "game/core/names.h"
#include "game/world/page_controls.h"

class CSpotFX;

class CPage {
public:
    // The name is cut to 11 characters.
    explicit CPage(const char* name = nullptr);
    virtual ~CPage() = default;
    CPage(const CPage&) = delete;
    CPage& operator=(const CPage&) = delete;

    virtual uint32_t GetSize() { return sizeof *this; }
    virtual uint32_t IsNamed(const char* name);
    // The page has been loaded: numbered hotspots off, effects switched by the page, the
    // occasional effects opened.
    virtual void Display();
    virtual void StartAllFX();
    virtual void OnEnterPage();
    virtual void OnLeavePage();
    // The page is shown again.
    virtual void Show();
    // Nonzero when the page handles the key or hotspot.
    virtual uint32_t OnKey(uint32_t virtualKey);
    virtual uint32_t OnHotspot(const char* hotspot);
    // Media notices (type 1 movie, 2 animation, 4 wave); nonzero when the page claims it.
    virtual uint32_t OnMediaStarted(uint32_t handle, uint32_t mediaType);
    virtual uint32_t OnMediaEnded(uint32_t handle, uint32_t mediaType);
    virtual uint32_t OnMediaReleased(uint32_t handle, uint32_t mediaType);
    // Every control the page asks the engine for by name; a plain page asks for none.
    virtual void DeclareControls(PageControls& out) const;

    // Append and register with the world; FALSE, logged, without an effect.
    uint32_t AddFX(CSpotFX* fx);
    uint32_t AddOccFX(CSpotFX* fx);
    uint32_t AddOccLoopedFX(CSpotFX* fx);
    // Opens the effects that may play, then asks every effect to play.
    void StartFX();
    // Now and then one of the occasional looped effects.
    void StartOccLoopedFX();
    void Refresh();
    uint32_t StopAllFX();
    uint32_t StopFXById(uint16_t id);
    // By a case-sensitive part of the effect's file name.
    uint32_t StopFXByName(const char* text);
    uint32_t CloseFXByName(const char* text);
    // Plays one of the occasional effects now and then.
    void UpdateOccFX();

    char m_szName[kNameFieldSize] = {};
    std::vector<CSpotFX*> m_FX;     // not owned
    std::vector<CSpotFX*> m_occFX;  // not owned
    uint32_t m_bOccBusy = 0;
    std::vector<CSpotFX*> m_occLoopedFX;  // not owned
    uint32_t m_dwMilestoneMask = 0;

protected:
    // Display's steps after the first: hotspots, switches, occasional effects opened.
    void PrepareEffects();
};

// The occasional effect played last (none after a display) and the tick of its start.
extern CSpotFX* g_pLastOccFX;
extern uint32_t g_dwLastOccFXTime;
