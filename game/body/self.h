// CSelf: the player's body and the library's record of where the player is. One global object,
// read and changed by every part of the library.
#pragma once

#include <cstdint>

class CBiome;
class CBiomeCel;
class CFeature;
class CGameObj;
class CPage;
class CPath;
class CPlant;
class CSite;

// m_nTextWindow until the engine has opened the top text bar.
inline constexpr int32_t kTextWindowUnknown = 666;
// m_dwFlags bit 31: help hints on.
inline constexpr uint32_t kSelfHelpOn = 0x80000000;

class CSelf {
public:
    CSelf() = default;
    CSelf(const CSelf&) = delete;
    CSelf& operator=(const CSelf&) = delete;

    // 1 when m_szLocation equals the name without regard to case; no side effects.
    uint32_t IsAtPage(const char* page) const;
    // Page events: the page entered (upper case), left, loaded, ready and jumped back to.
    void OnEnterPage(const char* page);
    void OnLeavePage();
    void OnPageLoaded(const char* page);
    void OnPageReady(const char* page);
    void OnPageJump(const char* page);
    void SetCompassHeading(uint32_t sector);
    // Given 0 keeps the stored cause.
    void Die(uint16_t cause);
    // The body update by the elapsed game time; full 0 from the time skip and journeys.
    void Update(uint32_t full);
    // One sleep step of the idle event.
    void Sleep();
    void StopSounds();
    void UpdateBreathingSound(uint32_t restart);
    void UpdateHeartbeatSound(uint32_t restart);
    void DisplayTopBar(uint32_t redraw, uint32_t messageId, uint32_t secondId, uint32_t hintId);
    void ShowHint(uint32_t messageId);
    uint32_t IsHelpOn() const;
    void ClearTextWindow();
    void ClearCaptionLine();
    void ClearTopBar();
    void DrawStatusPanel(uint32_t on);
    void DrawInfoPanel(uint32_t on);
    uint32_t CanCarry(double weight);
    uint32_t Journey(char kind);
    void Consume(uint32_t kind);
    uint32_t Drink(uint32_t kind);
    void Eat(double nutrition, double protein, uint32_t a3, uint32_t a4, uint32_t a5);
    void CatchMalaria();
    uint32_t CanSleep();
    void GoToSleep(uint32_t a1, uint32_t a2, uint32_t a3);
    void Nap();
    void OnSynthAttack();
    void SetHealth(double value);
    void SetEnergy(double value);
    void SetNutrition(double value);
    void SetHydration(double value);
    void SetTemperature(double value);
    void Dump();

    // Vitals, 0..100 (a journey's energy cost is subtracted without clamping).
    double m_dHydration = 40;
    double m_dNutrition = 75;
    double m_dProtein = 100;
    double m_dTemperature = 50;
    double m_dHealth = 90;
    double m_dEnergy = 63;
    double m_dWeightCarried = 0;
    // Bit 0 calls off the creature's attack.
    uint16_t m_wBreathing = 0;
    // The last path walked.
    char m_szLastPath[12] = {};
    double m_dLastPathLength = 0;
    uint32_t m_dwLastWalkTime = 0;
    double m_dLastWalkEnergy = 0;
    uint32_t m_dwTimeLastJourney = 0;
    // The current page's name, upper case; its first letter is the location letter.
    char m_szLocation[12] = "R4";
    uint32_t m_dwDreamSubjects = 0;
    // Bit 31 help on; bits 0..9 the dreams already dreamt.
    uint32_t m_dwFlags = kSelfHelpOn;
    uint32_t m_dwNextDream = 0;
    uint32_t m_dwFumes = 0;
    uint32_t m_bWhiteAngelTripOn = 0;
    uint32_t m_dwPeyoteTrip = 0;  // elapsed game seconds; the trip ends after 720
    uint32_t m_bPeyoteTripOn = 0;
    // References into the world (none at start; never owned).
    CPage* m_pPage = nullptr;
    CSite* m_pSite = nullptr;
    CSite* m_pLastSite = nullptr;
    CPath* m_pJourneyPath = nullptr;  // none when no journey runs
    CBiome* m_pBiome = nullptr;
    CBiomeCel* m_pCel = nullptr;
    CPlant* m_pPlant = nullptr;
    CFeature* m_pFeature = nullptr;
    CGameObj* m_pObjHolding = nullptr;
    CGameObj* m_pObjUnderCursor = nullptr;
    CGameObj* m_pGoggles = nullptr;
    CGameObj* m_pAirMask = nullptr;
    // The hotspot caption: its name (upper case), due tick and whether it is shown.
    char m_szHotspot[13] = {};
    uint32_t m_dwCaptionDue = 0;
    uint32_t m_nQueuedID = 0;
    uint32_t m_bCaptionShown = 0;
    // Page-ready sets it, a hallucination trip clears it.
    uint32_t m_bTopBarShown = 1;
    uint32_t m_bConscious = 1;   // 0 while asleep
    uint32_t m_bDreamEnded = 0;  // the dream movie ended while asleep: wake-up pending
    int32_t m_nTextWindow = kTextWindowUnknown;
    uint32_t m_hCharacterSound = 0xFFFFFFFF;
    uint32_t m_hJourneySound = 0xFFFFFFFF;
    uint32_t m_hBreathingSound = 0xFFFFFFFF;
    uint32_t m_bPanelShown = 0;  // the status or the information panel is open
    uint32_t m_bDeathPending = 0;
    uint16_t m_wDeathCause = 0;
    uint32_t m_hHeartSound = 0xFFFFFFFF;
};

extern CSelf g_Self;
