// CSite: a place of the world that the player stands in, with its cel and biome, features,
// plants, paths, spot effects, palettes and ambient sounds. The world owns every site.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gfx/palette.h"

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

// A site's slot in the world section of a saved game.
inline constexpr size_t kSiteRecordSize = 127;
// A site's flag bit set when the player first enters it; the score counts them.
inline constexpr uint32_t kSiteVisited = 0x80000000;
// A roof over the site keeps the rain off.
inline constexpr uint32_t kSiteRoofed = 0x00800000;

class CSite {
public:
    // The bare site that a box site starts from.
    CSite() = default;
    CSite(const char* name, uint32_t nameId, uint32_t flags, CBiome* biome, CBiomeCel* cel,
          double mapX, double mapY, const PaletteSet* palettes, AmbientSound* ambient1,
          AmbientSound* ambient2, AmbientSound* ambient3, AmbientSoundSet* daySet,
          AmbientSoundSet* duskSet, AmbientSoundSet* nightSet, AmbientSoundSet* dawnSet);
    virtual ~CSite();
    CSite(const CSite&) = delete;
    CSite& operator=(const CSite&) = delete;

    // A page of the site has been loaded: sounds, state images, spot effects, the feature.
    virtual void DisplayState(const char* location);
    // A page of the site is shown: the journey's end, features, paths, palettes, daylight.
    virtual void OnEnter(const char* location);
    virtual void OnLeave();
    // The clock's diurnal state and its fraction (1.0 in the day and the night states).
    // Palettes, ambient volumes and the one-shot sets of the diurnal state.
    virtual void OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state,
                                   uint32_t a3, uint32_t a4, double fraction);
    virtual void RefreshEffects(const char* location);

    // After a new game or a load: the ambient sounds, the effects that are on and the palettes
    // afresh.
    void Reenter();
    // The cels updated: while the player looks at this site's view (`location`), its ways
    // follow the vines growing across them.
    void FollowVines(const char* location);
    // Append to the site's list and register with the world; FALSE, logged, for none.
    uint32_t AddFeature(CFeature* feature);
    uint32_t AddPlant(CPlant* plant);
    uint32_t AddFX(CSpotFX* fx);
    uint32_t AddPlantPair(CPlantPair* pair);
    uint32_t AddPath(CPath* path);
    bool IsNamed(const char* name) const;
    CPath* FindPath(const char* imageName) const;
    bool HasFeature(const CFeature* feature) const;

    // The site record: flags, levels, the lights switch, state and every path's display flags.
    // False, with nothing written or changed, when it does not fit the slot.
    uint32_t Save(uint8_t* slot, size_t slotSize) const;
    uint32_t Load(const uint8_t* slot, size_t slotSize);

    // Looped ambient sounds; a record that already has a handle is left alone.
    void PlayAmbientSound(AmbientSound* sound);
    static void StopAmbientSound(AmbientSound* sound);
    void StartAmbientSounds();
    void StopAmbientSounds();
    // Makes the one-shot set of a part of the day (10, 20, 32, 40) current and loads it.
    void CloseSounds(uint32_t code);
    void ForgetSoundHandles();
    // A kept load: the engine dropped every sound, so the site's looped and one-shot records
    // hold no handle; nothing is sent.
    void ForgetEngineMedia();
    bool OwnsSound(uint32_t handle) const;
    // The felt-temperature offset of the diurnal state at the clock's fraction.
    double GetTemperatureOffset(uint16_t state, double fraction) const;
    // Ambient volumes of the diurnal state at the fraction (hundredths of a decibel).
    void ApplyVolumes(uint16_t state, double fraction);

    // Starts (opens and plays) the site's spot effects that may play.
    void StartFX();
    void CloseFX();
    // One random sound of the set for the part of the day (10 dawn, 20 day, 32 dusk, 40 night)
    // with a chance of weight x 50 percent.
    void PlaySound(uint32_t partOfDay, double weight);
    void SelectPaletteMode();
    void LoadPalettes();
    void BlendPalette();
    void TintPalette(plat::PaletteEntry* entries) const;
    // The cel's average plant health; 0 without a cel.
    double PlantHealth() const;
    // The tide image of the ocean's water level, "d_" at plant health h of 0.2 or less, the
    // others hidden; the site's state follows the tide.
    void ShowTide(double h);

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

protected:
    // The normal or, with g_bAltPalettes, the alternative palette set; none without a set.
    const PaletteSet* ActivePalettes() const;
    // The colour lookup of a palette slot in the active set; "" without a set.
    const char* Lookup(int slot) const;
    void SetPalettes(uint16_t state, uint32_t a3, uint32_t a4, double fraction) const;
    AmbientSoundSet* SetOf(uint32_t partOfDay) const;
    // One of the set's entries, each as likely, played once from the start.
    static void PlayOneOf(const AmbientSoundSet* set);
    // Puts the site's sound into an ambient slot that holds another; the new one starts first
    // so that a record both share plays on. True when the slot changed.
    bool TakeAmbientSlot(AmbientSound*& current, AmbientSound* own, bool play);

private:
    // The state images by the first kind of site that applies, with plant health h.
    void ShowStateImages(double h);
    void ShowBiomeHealth(double h);
    void ShowLights();
    void ShowBasementLights();
    // The images of a few sites that follow where an object lies.
    void ShowObjectImages();
};

// A special place (visions, death, game end): one palette set that flashes and plain sounds.
class CBoxSite : public CSite {
public:
    CBoxSite(const char* name, const PaletteSet* palettes, AmbientSound* soundA,
             AmbientSound* soundB, AmbientSoundSet* soundSet);

    void DisplayState(const char* location) override;
    void OnTimeOfDayChange(uint32_t bPlaySounds, uint32_t bPalettes, uint16_t state, uint32_t a3,
                           uint32_t a4, double fraction) override;

private:
    uint32_t m_bFlash = 0;  // which of the two palettes the next tick shows
};

// A one-shot set's entries 1..n; n from entry 0, never more than the set's declared room.
uint32_t SoundSetCount(const AmbientSoundSet* set);
// Releases every loaded entry of a set.
void CloseSoundSet(AmbientSoundSet* set);
// The engine released a wave: the current ambient slot that played it forgets the handle.
void ForgetAmbientHandle(uint32_t handle);
// Closes the four current one-shot sets (the player goes to sleep).
void CloseAllAmbientSounds();

extern AmbientSound* g_pCurAmbient1;
extern AmbientSound* g_pCurAmbient2;
extern AmbientSound* g_pCurAmbient3;
extern AmbientSoundSet* g_pCurDawnSet;
extern AmbientSoundSet* g_pCurDaySet;
extern AmbientSoundSet* g_pCurDuskSet;
extern AmbientSoundSet* g_pCurNightSet;
extern uint16_t g_wPrevDiurnalState;
extern plat::PaletteEntry g_pNightPal[256];
extern plat::PaletteEntry g_pDawnPal[256];
extern plat::PaletteEntry g_pDayPal[256];
extern plat::PaletteEntry g_pDuskPal[256];
extern plat::PaletteEntry g_pCloudPal[256];
extern plat::PaletteEntry g_pCurDayPal[256];
extern const char* g_pszCurDayLookup;
extern uint32_t g_bAltPalettes;
extern uint32_t g_bPrevAltPalettes;
extern const PaletteSet* g_pLastPaletteSet;

// A club site's lights are lit: the world has power and its power flags share a bit with the
// biome's lights circuit. No biome, no lights.
bool ClubLightsLit(const CBiome* biome);

// The lights palette switch: 1 selects the alternative palettes of a lights site.
extern uint32_t g_bLightsAlt;
// A daylight re-application is due at the next site display or refresh.
extern uint32_t g_bDaylightRefreshPending;
// The site display changed and daylight must be re-applied.
extern uint32_t g_bSiteRedraw;
// Nonzero: the next site entry starts from black.
extern uint32_t g_dwFadeInPending;
// Set by the rain effect while it rains where the player is: the site asks for the rain
// overlay again at each refresh.
extern uint32_t g_bRainingHere;
