// CSite: a place of the world that the player stands in, with its cel and biome, features,
// plants, paths, spot effects, palettes and ambient sounds. The world owns every site.
#pragma once

#include <cstdint>
#include <vector>

class CBiome;
class CBiomeCel;
class CFeature;
class CPath;
class CPlant;
class CPlantPair;
class CSpotFX;

// A looped ambient sound of the world content; one record may serve several sites.
struct AmbientSound {
    char szFile[100];  // relative to the data directory; "<w>" becomes "dry" or "wet"
    uint32_t hWav;     // 0xFFFFFFFF when not loaded
};

// Entry 0's hWav holds the number n of the entries 1..n that follow.
using AmbientSoundSet = AmbientSound;

// The palette files (.pal) for night, dawn, day, dusk, cloud and goggles, then the colour
// lookups (.xft) for the same six; an empty name means none. A site points to a pair of such
// blocks: the normal set and the alternative set right after it.
struct PaletteSet {
    char szNames[12][100];
};

class CSite {
public:
    CSite() = default;
    virtual ~CSite() = default;
    CSite(const CSite&) = delete;
    CSite& operator=(const CSite&) = delete;

    virtual void DisplayState(const char* location) = 0;
    virtual void OnEnter(const char* location) = 0;
    virtual void OnLeave() = 0;
    // The clock's diurnal state and its fraction (1.0 in the day and the night states).
    virtual void OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state,
                                   uint32_t a3, uint32_t a4, double fraction) = 0;
    virtual void RefreshEffects(const char* location) = 0;

    // Starts (opens and plays) the site's spot effects that may play.
    void StartFX();
    // One random sound of the set for the part of the day (10 dawn, 20 day, 32 dusk, 40 night)
    // with a chance of weight x 50 percent.
    void PlaySound(uint32_t partOfDay, double weight);
    void SelectPaletteMode();
    void LoadPalettes();
    void BlendPalette();

    CBiome* m_pBiome = nullptr;
    CBiomeCel* m_pCel = nullptr;
    CFeature* m_pFeature = nullptr;
    uint32_t m_dwFlags = 0;
    uint16_t m_wState = 0;
    double m_dMapX = 0.0;
    double m_dMapY = 0.0;
    std::vector<CFeature*> m_features;      // not owned
    std::vector<CPlant*> m_plants;          // not owned
    std::vector<CPlantPair*> m_plantPairs;  // owned
    std::vector<CPath*> m_paths;            // owned
    std::vector<CSpotFX*> m_FX;             // not owned
    AmbientSound* m_pAmbient1 = nullptr;
    AmbientSound* m_pAmbient2 = nullptr;
    AmbientSound* m_pAmbient3 = nullptr;
    AmbientSoundSet* m_pDaySet = nullptr;
    AmbientSoundSet* m_pDuskSet = nullptr;
    AmbientSoundSet* m_pNightSet = nullptr;
    AmbientSoundSet* m_pDawnSet = nullptr;
    const PaletteSet* m_pPalettes = nullptr;
    char m_szName[12] = {};
    uint32_t m_nNameId = 0;
    double m_dDayLevel = 0.0;
    double m_dNightLevel = 0.0;
};

// The lights palette switch: 1 selects the alternative palettes of a lights site.
extern uint32_t g_bLightsAlt;
// A daylight re-application is due at the next site display or refresh.
extern uint32_t g_bDaylightRefreshPending;
// The site display changed and daylight must be re-applied.
extern uint32_t g_bSiteRedraw;
// Nonzero: the next site entry starts from black.
extern uint32_t g_dwFadeInPending;
