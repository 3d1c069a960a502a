// CWorld: the one world object. It owns every page, spot effect, site, local effect, biome
// cel, water tank, flow, plant, feature and game object, finds them by name, switches groups
// of them by a 16-bit id, steps the incremental update passes and keeps the power circuits
// and the weather.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CAirFlow;
class CBiome;
class CBiomeCel;
class CFeature;
class CFruit;
class CFuse;
class CGameObj;
class CLocalFX;
class COcean;
class CPage;
class CPlant;
class CSite;
class CSpotFX;
class CWaterFlow;
class CWaterTank;
namespace plat {
class ByteReader;
}  // namespace plat

// The world section of a saved game, always this long.
inline constexpr uint64_t kWorldSectionSize = 178241;

// Bits of m_dwPowerFlags (and the circuit bits of a feature's power mask).
inline constexpr uint32_t kPowerRainforest = 0x01000000;
inline constexpr uint32_t kPowerSavannah = 0x02000000;
inline constexpr uint32_t kPowerOcean = 0x04000000;
inline constexpr uint32_t kPowerDeadBiome = 0x08000000;
inline constexpr uint32_t kPowerHouse = 0x10000000;
inline constexpr uint32_t kPowerAeb = 0x20000000;
inline constexpr uint32_t kPowerWorld = 0x40000000;
inline constexpr uint32_t kPowerCircuits = 0x3F000000;
// Feature power-mask bits: a basement light circuit; runs without the dead-biome circuit.
inline constexpr uint32_t kPowerBasementLights = 0x10;
inline constexpr uint32_t kPowerIgnoreDeadBiomeCircuit = 0x10000;

// The fuse boxes, in the order of m_apFuseBox.
enum FuseBox : size_t {
    kFuseBoxRainforest = 0,
    kFuseBoxSavannah = 1,
    kFuseBoxOcean = 2,
    kFuseBoxDeadBiome = 3,
    kFuseBoxHouse = 4,
    kFuseBoxCount = 5,
};

// A cursor of an incremental pass that points at no member.
inline constexpr size_t kNoPosition = static_cast<size_t>(-1);

class CWorld {
public:
    CWorld();
    ~CWorld();
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Registration: appends at the tail and returns TRUE; given no object, logs and FALSE.
    uint32_t AddPage(CPage* page);
    uint32_t AddFX(CSpotFX* fx);
    uint32_t AddSite(CSite* site);
    uint32_t AddLocalFX(CLocalFX* fx);
    uint32_t AddPlant(CPlant* plant);
    uint32_t AddGameObject(CGameObj* object);
    uint32_t AddFuseObject(CFuse* fuse);
    // Also registers the fruit as a game object.
    uint32_t AddFruitObject(CFruit* fruit);
    uint32_t AddThornObject(CFruit* thorn);
    uint32_t AddFeature(CFeature* feature);
    // A sensor feature, already registered as a feature.
    uint32_t AddSensor(CFeature* sensor);
    uint32_t AddBiomeCel(CBiomeCel* cel);
    uint32_t AddAirFlow(CAirFlow* flow);
    uint32_t AddWaterTank(CWaterTank* tank);
    uint32_t AddWaterFlow(CWaterFlow* flow);

    // Finders: the first member in list order whose name matches, or none. Site, plant and
    // feature queries are cut at their first '_'. A finder that finds nothing composes its
    // line in the shared log buffer without sending it.
    CPage* FindPage(const char* name);
    CSite* FindSite(const char* name);
    CPlant* FindPlant(const char* name);
    CFeature* FindFeature(const char* name);
    CGameObj* FindGameObject(const char* name);
    CWaterTank* FindWaterTank(const char* name);
    // By the query's first character, exactly as written: 'A', 'F' and 'X' name no cel; 'B',
    // 'D', 'O', 'R', 'S' and 'T' compare the whole name; any other finds the first cel whose
    // name begins with it.
    CBiomeCel* FindBiomeCel(const char* name);

    // Group switches over the members with the given id.
    void SwitchFX(uint16_t id, uint32_t on);
    void SetAirFlowsOn(uint16_t id, uint32_t on);
    void SetAirFlowsReversed(uint16_t id, uint32_t reversed);
    void SetAirFlowsDestination(uint16_t id, CBiomeCel* cel);
    void SetWaterFlowsOn(uint16_t id, uint32_t on);
    void ToggleWaterFlowsReversed(uint16_t id);
    void SetWaterFlowsPurity(uint16_t id, double purity);
    void SetWaterFlowsSource(uint16_t id, CWaterTank* tank);
    uint32_t StartLocalFX(uint16_t id);
    uint32_t StopLocalFX(uint16_t id);
    uint32_t StopAllLocalFX();
    uint32_t PlayLocalFX();
    uint32_t SilenceLocalFX();
    // A game was loaded and kept: the engine dropped every sound, movie and animation of the
    // old one, so no local sound, spot effect, site, feature or object keeps a handle of it.
    void StartLoadedGame();

    // Incremental passes: one member per call; 1 while the cursor still points at a member,
    // 0 once the member just updated was the last.
    uint32_t UpdateNextPlant(uint32_t now);
    uint32_t UpdateNextGameObject(uint32_t now);
    uint32_t UpdateNextFeature(uint32_t now);
    // Every member once at the current game time; the cursor ends as none.
    uint32_t UpdateAllPlants();
    uint32_t UpdateAllGameObjects();
    uint32_t UpdateAllFeatures();

    // Power.
    uint32_t IsPowered(uint32_t mask) const;
    // The site of the basement of the mask's first circuit, where that circuit's machines stand;
    // null when the mask has no circuit.
    const char* BasementOf(uint32_t mask) const;
    void AddPowerDemand(double value);
    void RemovePowerDemand(double value);
    void AddPowerSupply(double value);
    void RemovePowerSupply(double value);
    void PowerOn();
    void PowerFail();
    void RestorePower(uint32_t mask);
    void CutPower(uint32_t mask);
    void LightsOn(uint32_t mask);
    void LightsOff(uint32_t mask);
    uint32_t BlowFuses(uint32_t mask);

    // The environment phase: weather, sunlight, the biomes' ambient temperatures, the cels,
    // the dead-biome milestones and the battery. Nothing when the game time has not moved.
    void UpdateEnvironment();
    uint32_t UpdateBiomeCels();
    // Every tank, the ocean included, makes its pending values current.
    uint32_t UpdateWaterTanks();
    // The flow passes: every flow for the game time since the pass last ran (even none), then
    // the commit of the cels' (unbounded) or the tanks' pending values.
    uint32_t UpdateAirFlows();
    void CopyCelState();
    uint32_t UpdateWaterFlows();

    void DestroyFruitOfPlant(const CPlant* plant);
    void OnNewDay();
    void OnJourney();
    void RefreshAfterLoad();
    // The world section: the header record, then each list's members in slots. Save writes
    // the whole section even when a member fails or does not fit (logged, FALSE); Load offers
    // every member its slot and is FALSE when the section is short or any member refused.
    // Save appends to the caller's buffer, which may be kept for the next save.
    uint32_t Save(std::vector<uint8_t>& section);
    uint32_t Load(plat::ByteReader& in);

    void Dump();
    void DumpBiomeCels();
    void DumpWaterTanks();
    void DumpSensors();
    void DumpFeatures();
    void DumpGameObjects();
    void DumpPlants();
    void DumpAirFlows();
    void DumpWaterFlows();
    void DumpLocalFX();
    void DumpFX();

    std::vector<CPage*> m_pages;
    std::vector<CSpotFX*> m_FX;
    std::vector<CSite*> m_sites;
    std::vector<CLocalFX*> m_localFX;
    std::vector<CPlant*> m_plants;
    size_t m_posNextPlant = kNoPosition;
    uint32_t m_dwTimeLastPlantsUpdate = 28800;
    std::vector<CGameObj*> m_objects;
    size_t m_posNextGameObject = kNoPosition;
    std::vector<CFuse*> m_fuseObjects;    // index: each is also in m_objects
    std::vector<CFruit*> m_fruitObjects;  // index: each is also in m_objects
    std::vector<CFruit*> m_thornObjects;  // index: each is also in m_fruitObjects
    std::vector<CFeature*> m_features;
    size_t m_posNextFeature = kNoPosition;
    std::vector<CFeature*> m_sensors;  // index of the sensors: each is also in m_features
    std::vector<CBiomeCel*> m_biomeCels;
    uint32_t m_dwTimeLastCelsUpdate = 28800;
    std::vector<CAirFlow*> m_airflows;
    uint32_t m_dwTimeLastAirFlowsUpdate = 28800;
    std::vector<CWaterTank*> m_waterTanks;
    COcean* m_pOcean = nullptr;  // also in m_waterTanks
    std::vector<CWaterFlow*> m_waterflows;
    uint32_t m_dwTimeLastWaterFlowsUpdate = 28800;
    uint32_t m_dwLastDataWrite = 0;
    uint32_t m_dwTimeLastEnvUpdate = 28800;
    double m_dPower = 200.0;
    uint32_t m_dwPowerFlags = 0x77000000;
    double m_dPowerDemand = 0.0;  // kept in 0..100
    double m_dPowerSupply = 0.0;
    CFeature* m_apFuseBox[kFuseBoxCount] = {};
    // The weather.
    double m_dExtTemp = 21.0;
    double m_dDayMaxExtTemp = 21.0;
    double m_dDayMaxExtTempTarget = 20.0;
    double m_dDayMaxExtTempMin = 16.0;
    double m_dDayMaxExtTempMax = 25.0;
    double m_dNightMinExtTemp = 2.0;
    double m_dNightMinExtTempTarget = -2.0;
    double m_dNightMinExtTempMin = -6.0;
    double m_dNightMinExtTempMax = 0.0;
    double m_dWindSpeed = 0.0;
    double m_dWindSpeedTarget = 0.0;
    double m_dWindSpeedMin = 9.0;
    double m_dWindSpeedMax = 15.0;
    double m_dBlueSky = 0.0;
    double m_dBlueSkyTarget = 0.0;
    double m_dBlueSkyMin = 0.9;
    double m_dBlueSkyMax = 1.0;
    double m_dSunlight = 1.0;
    uint32_t m_dwAccessBits = 0;
    uint32_t m_dwRainforestPaths = 0;
    uint32_t m_dwSavannahPaths = 0;

private:
    void UpdateBattery(uint32_t elapsed);
    CFeature* FuseBoxOf(uint32_t circuit) const;
    void SwitchBasementLights(uint32_t mask, bool on);
};

extern CWorld g_World;

// The daily reset of a registered sensor (its class lives with the simulation); nothing for a
// feature that is no sensor.
void ResetSensorDay(CFeature* sensor);

// The milestone reached once the dead biome grows back: its sites show their healthy pictures.
inline constexpr uint32_t kMilestoneRegrowth = 0x10000000;

// What the world and the body need of the game's progress, filled by the story at start-up.
struct ProgressLinks {
    uint32_t* pdwMilestones = nullptr;  // the milestone word
    void (*SetMilestone)(uint32_t bits) = nullptr;
    uint32_t* pbGameEnd = nullptr;  // the game-end flag
    uint32_t* pbDeath = nullptr;    // the death flag
    uint32_t* pbLoading = nullptr;  // a game is being saved or loaded
    // The biome's mean plant health 0..1, -1.0 when none of its cels counts.
    double (*GetBiomeHealth)(const CBiome* biome) = nullptr;
    // The creature and the chase: a new game day may unlock the hunt; every page loaded
    // resets both; the creature's attack; their states (6 a killing sequence) and where the
    // creature stands.
    void (*OnChaseNewDay)() = nullptr;
    void (*OnPageEnteredByStalkers)(const char* page) = nullptr;
    void (*SynthAttack)() = nullptr;
    uint16_t* pwSynthState = nullptr;
    int32_t* pnSynthBearing = nullptr;
    double* pdSynthDistance = nullptr;
    uint16_t* pwChaseState = nullptr;
};
extern ProgressLinks g_ProgressLinks;
