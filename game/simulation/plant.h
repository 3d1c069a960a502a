// Plants and plant pairs of the sites. The world owns the plants; a site owns its pairs. Their
// behaviour lives with the simulation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/core/names.h"
#include "game/world/page_controls.h"

namespace plat {
class ByteReader;
class ByteWriter;
}  // namespace plat

class CBiomeCel;
class CGameObj;
class CSite;

// Type and display flags of a plant's m_dwFlags.
inline constexpr uint32_t kPlantTypeA = 0x1;              // the first pair of response tables
inline constexpr uint32_t kPlantTypeB = 0x2;              // the second pair
inline constexpr uint32_t kPlantIgnoresAperture = 0x4;    // also the first pair of tables
inline constexpr uint32_t kPlantNotSimulated = 0x8;       // no update, no state, not averaged
inline constexpr uint32_t kPlantFedByObject = 0x10;       // helpings regrow every 14400 s
inline constexpr uint32_t kPlantFedByHotspot = 0x20;      // a 'Y' hotspot eats or drinks
inline constexpr uint32_t kPlantRegrowsInRain = 0x40;     // helpings regrow every 600 s of rain
inline constexpr uint32_t kPlantWaterVine = 0x80;         // the machete opens it
inline constexpr uint32_t kPlantDistantImage = 0x100;     // drawn on the site's panorama
inline constexpr uint32_t kPlantTwoSided = 0x200;         // distant image in "r" and "l" halves
inline constexpr uint32_t kPlantNoDistantFruit = 0x400;   // the distant image never shows fruit
inline constexpr uint32_t kPlantDistantFruit = 0x800;     // ...and the fruit is drawn apart
inline constexpr uint32_t kPlantCloseUpFruit = 0x1000;    // "fruit%d" images on its page
inline constexpr uint32_t kPlantNoHealthLetter = 0x2000;  // close-up health letter "X"
inline constexpr uint32_t kPlantNoSiteLetter = 0x4000;    // close-up site letter "X"
inline constexpr uint32_t kPlantNeverDistant = 0x10000;   // never drawn on the panorama
inline constexpr uint32_t kPlantFruitCutOut = 0x100000;   // fruit drawn with the cut-out option

// Health state bits of m_dwHealthState; 0 means not yet updated.
inline constexpr uint32_t kPlantHealthy = 0x1;
inline constexpr uint32_t kPlantUnhealthy = 0x2;
inline constexpr uint32_t kPlantDead = 0x4;
inline constexpr uint32_t kPlantLightLimited = 0x8;
inline constexpr uint32_t kPlantTempLimited = 0x10;
inline constexpr uint32_t kPlantCO2Limited = 0x20;
inline constexpr uint32_t kPlantTooDry = 0x10040;
inline constexpr uint32_t kPlantTooWet = 0x10080;
inline constexpr uint32_t kPlantTooCold = 0x400;
inline constexpr uint32_t kPlantTooHot = 0x40200;
inline constexpr uint32_t kPlantStressed = 0x800;
inline constexpr uint32_t kPlantPolluted = 0x1000;

// A plant's slot record in the world section of a saved game.
inline constexpr size_t kPlantRecordSize = 98;
// A reach hotspot whose name holds it burns the hand that touches the plant.
inline constexpr char kHogweedWord[] = "HOGWEED";
// Helpings a plant holds when full.
inline constexpr uint32_t kPlantHelpings = 3;

// One step of a response table: the value of every stat up to the limit.
struct LookUpEntry {
    double dTopLimit;
    double dValue;
};

struct ResponseTable {
    const LookUpEntry* entries;
    uint32_t lastEntry;  // index of the last pair
};

// The value of the first pair whose limit is at least the stat; beyond the last limit the last
// value, reported (log, sound, ocean dump) once per load of the library.
double LookUpVal(const LookUpEntry* table, double stat, uint32_t lastEntry);
// Set once the out-of-table report has been made.
extern uint32_t g_bLookUpReported;

class CPlant {
public:
    // The name and species are cut to their fields; the cel is the site's, and the plant adds
    // itself to it. A day cold limit of -999.0 takes the cold limit.
    CPlant(const char* name, const char* species, uint32_t nameStringId, uint32_t flags,
           CSite* site, double psCapacity, double optimumTemp, double coldLimit, double hotLimit,
           double dryLimit, double wetLimit, double hardiness, double dayColdLimit);
    // A plant of no site with the content's usual limits and no photosynthesis (the registry's
    // and the cels' tests); a type left out is not reported.
    CPlant(const char* name, uint32_t flags);
    CPlant(const CPlant&) = delete;
    CPlant& operator=(const CPlant&) = delete;

    // Whole name, without regard to case.
    bool IsNamed(const char* name) const;
    // Nothing to refresh: the page is drawn afresh when entered.
    void Refresh() {}
    // The 98-byte record. Load refuses a short slot or a value that is not a number, and then
    // changes nothing.
    uint32_t Save(plat::ByteWriter& out) const;
    uint32_t Load(plat::ByteReader& slot);
    void Dump();

    // The plant in its cel over the game time since its last update.
    void Update(uint32_t now);
    // The close-up on the plant's page.
    void Display(uint32_t redraw);
    // The pictures it shows by name: a water vine's cut on its page, its fruit and its distant
    // pictures on its view.
    void DeclareImages(PageImages& out) const;
    // The distant picture's name, its side letter left open.
    void DistantName(char (&name)[kNameFieldSize], char health, bool fruit,
                     bool unhealthySite) const;
    // A water vine cut, on its page.
    static constexpr const char* kCutImage = "cut";
    // The distant image on the site's panorama.
    void DisplayInDistance(uint32_t flag);
    void ShowInDistance(uint32_t flag);
    void DisplayFruit();
    // The fruit images of the panorama shown again after a path opened, without drawing.
    void SetFruitVisibility();
    // Before the engine leaves the page: the backgrounds of picked fruit restored.
    void HideDistantFruit();
    void Enter();
    // The hotspots of its page that its uses answer: a water vine's place for the machete and
    // its water, the helping of a plant that gives one (its word in the name: "yLomb" on the
    // lombriguera, else "yWater"), a burning plant's touch, the way into a plant a site lies in.
    void DeclareControls(PageControls& out) const;
    void OnApply(CGameObj* object, const char* target);
    void OnPlantHotspot(const char* hotspot);
    void EatFrom(CGameObj* object, const char* text);

    bool IsDead() const { return (m_dwHealthState & kPlantDead) != 0; }
    // "D" dead, "U" unhealthy or stressed, else "H".
    char HealthLetter() const;

    char m_szSpecies[4] = {};
    uint32_t m_nNameStringID = 0;
    uint32_t m_dwFlags = 0;
    uint32_t m_dwFruitCount = 0;
    uint16_t m_wFruitBits = 0;  // bit 0 = position 1
    uint16_t m_wFruitBitsShown = 0;
    uint32_t m_hFruitImages[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                  0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    char m_szDistantImage[12] = "noimage";
    CSite* m_pSite = nullptr;
    CBiomeCel* m_pCel = nullptr;
    char m_szName[12] = {};
    uint32_t m_dwTimeLastUpdate = 28800;
    uint32_t m_dwTimeLastHelping = 0;
    uint32_t m_dwHelpingsTaken = 0;
    double m_dShortTermHealth = 1.0;  // 0.3 to 1
    double m_dLongTermHealth = 1.0;   // 0 to 1
    double m_dHealth = 1.0;           // the lower of the two
    double m_dPreviousHealth = 1.0;
    uint32_t m_dwHealthState = kPlantHealthy;
    double m_dDryLimit = 0.0;
    double m_dWetLimit = 0.0;
    double m_dStomatalAperture = 1.0;
    double m_dWaterUptake = 1.0;
    double m_dTranspirationRate = 1.0;
    double m_dLeafTemp = 25.0;
    double m_dPSCapacity = 0.0;  // per game second
    double m_dPSRate = 0.5;
    double m_dRespiration = 0.0;
    ResponseTable m_LightResponse = {};  // none for a plant that is not simulated
    ResponseTable m_CO2Response = {};
    ResponseTable m_TempResponse = {};
    double m_dOptimumTemp = 25.0;
    double m_dColdLimit = 0.0;
    double m_dDayColdLimit = 0.0;
    double m_dHotLimit = 0.0;
    double m_dHardiness = 1.0;
    uint32_t m_dwWaterOpenUntil = 0;

private:
    // The light and carbon dioxide tables of the type; false for a plant of no type.
    bool TakeResponseTables();
    bool HasFruit() const { return m_dwFruitCount != 0; }
    void DestroyFruit();
};

// What a health letter of a plant or its site tells a player: H "healthy", U "ailing", D "dead";
// null for another letter (X: not told).
const char* HealthLetterWords(char letter);

class CPlantPair {
public:
    CPlantPair(CPlant* plant1, CPlant* plant2, uint32_t flags);
    CPlantPair(const CPlantPair&) = delete;
    CPlantPair& operator=(const CPlantPair&) = delete;
    // Its distant image in every state its plants come to, on the site's view.
    void DeclareImages(PageImages& out) const;

    void Display() { DisplayInDistance(0); }
    void DisplayInDistance(uint32_t redraw);

    CPlant* m_pPlant1 = nullptr;
    CPlant* m_pPlant2 = nullptr;
    uint32_t m_dwFlags = 0;  // kPlantTwoSided
    char m_szDistantImage[12] = "noimage";
};
