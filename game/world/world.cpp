/*
 * Builds, fills, searches, switches, updates and deletes the lists that make up the game world.
 * The Add methods append raw pointers, and the resulting list order decides which member a finder
 * returns, the order of updates and the slot a member gets in a saved game. The destructor deletes
 * through the owning lists, while fuses, fruit, thorns and sensors are extra indexes into those
 * lists. Plant, object and feature updates take one member per call through a stored cursor, or
 * run a full pass after resetting that cursor. Group switches walk a list and act on the members
 * whose id matches.
 */
#include "game/world/world.h"

#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/core/utilities.h"
#include "game/objects/fruit.h"
#include "game/objects/fuse.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/local_fx.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"

// The constructor calls RandomBetween during static initialisation, so that function must not
// depend on a global of another source file that may not be built yet.
CWorld g_World;

namespace {

// Stores the pointer without looking for duplicates. An object added twice to an owning list would
// be deleted twice by DeleteAll.
template <typename T>
uint32_t Append(std::vector<T*>& list, T* object, const char* nullMessage)
{
    if (!object) {
        LogLine("%s", nullMessage);
        return 0;
    }
    list.push_back(object);
    return 1;
}

// The list keeps the deleted pointers until the loop is over, so a member's destructor must not
// walk the list it is in.
template <typename T>
void DeleteAll(std::vector<T*>& list)
{
    for (T* object : list) delete object;
    list.clear();
}

// One step of an incremental pass: the member at the cursor is taken and the cursor moves on
// before the member is updated. 1 while the cursor still points at a member.
template <typename T, typename Update>
uint32_t StepPass(std::vector<T*>& list, size_t& cursor, Update update)
{
    // A cursor beyond the end, as after the list has shrunk, restarts the pass just as kNoPosition
    // does. An empty list has no member 0 to take and ends the pass at once.
    if (cursor == kNoPosition || cursor >= list.size()) {
        if (list.empty()) return 0;
        cursor = 0;
    }
    T* member = list[cursor++];
    // With three members, successive calls leave the cursor at 1, 2 and none and return 1, 1 and
    // 0. A fourth call starts again at the first member.
    if (cursor >= list.size()) cursor = kNoPosition;
    update(member);
    // The cursor is read again after the update, so an update that resets it also changes the
    // answer given to the caller.
    return cursor != kNoPosition;
}

// The first member whose name field equals the query cut at its first '_'.
template <typename T>
T* FindCut(const std::vector<T*>& list, const char* query)
{
    char cut[kNameFieldSize];
    // The query is cut but the members' names are compared whole: "Tree_2" looks for a member
    // named "Tree".
    if (!CutAtUnderscore(query, cut)) return nullptr;
    for (T* member : list) {
        if (NameEquals(member->m_szName, cut)) return member;
    }
    return nullptr;
}

// Turns null into empty text, because a null argument for %s is undefined in printf-style
// formatting.
const char* Shown(const char* name)
{
    return name ? name : "";
}

}  // namespace

CWorld::CWorld()
{
    // The weather's start: four draws in this order.
    m_dBlueSky = RandomBetween(0.9, 1.0);
    // The literals repeat the defaults of the blue-sky limits (0.9 and 1.0) and the wind limits
    // (9.0 and 15.0) in the class, so a change to one belongs in the other too.
    m_dBlueSkyTarget = RandomBetween(0.9, 1.0);
    m_dWindSpeed = RandomBetween(9.0, 15.0);
    m_dWindSpeedTarget = RandomBetween(9.0, 15.0);
}

// Deletes the owning lists alone. Fuses, fruit, thorns and sensors are also in m_objects or
// m_features, and the ocean is in m_waterTanks, so deleting through those extra pointers would
// free them twice. Flows go after the cels and tanks, and fruit after the plants, so their
// destructors must not follow pointers to them.
CWorld::~CWorld()
{
    DeleteAll(m_pages);
    DeleteAll(m_FX);
    DeleteAll(m_sites);
    DeleteAll(m_biomeCels);
    DeleteAll(m_waterTanks);
    DeleteAll(m_airflows);
    DeleteAll(m_waterflows);
    DeleteAll(m_localFX);
    DeleteAll(m_plants);
    DeleteAll(m_features);
    DeleteAll(m_objects);
}

uint32_t CWorld::AddPage(CPage* page)
{
    return Append(m_pages, page, "CWorld::AddPage: pPage = NULL");
}

uint32_t CWorld::AddFX(CSpotFX* fx)
{
    return Append(m_FX, fx, "CWorld::AddFX: pFX = NULL");
}

uint32_t CWorld::AddSite(CSite* site)
{
    return Append(m_sites, site, "VivaGame.dll: new site pointer = NULL");
}

uint32_t CWorld::AddLocalFX(CLocalFX* fx)
{
    return Append(m_localFX, fx, "VivaGame.dll: new LocalFX pointer = NULL");
}

uint32_t CWorld::AddPlant(CPlant* plant)
{
    return Append(m_plants, plant, "VivaGame.dll: new Plant pointer = NULL");
}

uint32_t CWorld::AddGameObject(CGameObj* object)
{
    return Append(m_objects, object, "VivaGame.dll: new game object pointer = NULL");
}

// Fills the index that BlowFuses searches. The fuse needs its own AddGameObject call, or it is
// neither deleted nor saved by the world.
uint32_t CWorld::AddFuseObject(CFuse* fuse)
{
    return Append(m_fuseObjects, fuse, "VivaGame.dll: new fuse object pointer = NULL");
}

// Does both registrations, so the caller must not also pass the fruit to AddGameObject: a second
// entry in m_objects would be deleted again.
uint32_t CWorld::AddFruitObject(CFruit* fruit)
{
    if (!Append(m_fruitObjects, fruit, "VivaGame.dll: new fruit object pointer = NULL")) return 0;
    return AddGameObject(fruit);
}

// Adds to the thorn index and nothing else. Ownership comes from a separate AddFruitObject call
// for the same object.
uint32_t CWorld::AddThornObject(CFruit* thorn)
{
    return Append(m_thornObjects, thorn, "VivaGame.dll: new thorn object pointer = NULL");
}

uint32_t CWorld::AddFeature(CFeature* feature)
{
    return Append(m_features, feature, "VivaGame.dll: new feature pointer = NULL");
}

// OnNewDay and DumpSensors use this index; updates, saving and deletion reach the sensor through
// m_features.
uint32_t CWorld::AddSensor(CFeature* sensor)
{
    return Append(m_sensors, sensor, "VivaGame.dll: new sensor pointer = NULL");
}

uint32_t CWorld::AddBiomeCel(CBiomeCel* cel)
{
    return Append(m_biomeCels, cel, "VivaGame.dll: new biome cel pointer = NULL");
}

uint32_t CWorld::AddAirFlow(CAirFlow* flow)
{
    return Append(m_airflows, flow, "VivaGame.dll: new airflow pointer = NULL");
}

uint32_t CWorld::AddWaterTank(CWaterTank* tank)
{
    return Append(m_waterTanks, tank, "VivaGame.dll: new water tank pointer = NULL");
}

uint32_t CWorld::AddWaterFlow(CWaterFlow* flow)
{
    return Append(m_waterflows, flow, "VivaGame.dll: new Waterflow pointer = NULL");
}

// Unlike the other finders, this one composes no log line, so a null or unknown name gives null
// silently.
CPage* CWorld::FindPage(const char* name)
{
    if (!name) return nullptr;
    for (CPage* page : m_pages) {
        if (page->IsNamed(name)) return page;
    }
    return nullptr;
}

CSite* CWorld::FindSite(const char* name)
{
    CSite* site = FindCut(m_sites, name);
    if (!site) ComposeLog("VivaGame.dll: Unrecognised site - %s", Shown(name));
    return site;
}

CPlant* CWorld::FindPlant(const char* name)
{
    CPlant* plant = FindCut(m_plants, name);
    if (!plant) ComposeLog("VivaGame.dll: Unrecognised Plant - %s", Shown(name));
    return plant;
}

CFeature* CWorld::FindFeature(const char* name)
{
    CFeature* feature = FindCut(m_features, name);
    if (!feature) ComposeLog("VivaGame.dll: Unrecognised feature - <%s>", Shown(name));
    return feature;
}

// The name reaches IsNamed uncut, so an underscore in the query counts here, as it does for water
// tanks.
CGameObj* CWorld::FindGameObject(const char* name)
{
    for (CGameObj* object : m_objects) {
        if (object->IsNamed(name)) return object;
    }
    ComposeLog("VivaGame.dll: Unrecognised object - %s", Shown(name));
    return nullptr;
}

CWaterTank* CWorld::FindWaterTank(const char* name)
{
    for (CWaterTank* tank : m_waterTanks) {
        if (tank->IsNamed(name)) return tank;
    }
    ComposeLog("VivaGame.dll: unrecognised water tank - %s", Shown(name));
    return nullptr;
}

// The first character picks the kind of match. "S2" is compared as a whole name, "K2" gives the
// first cel that answers to the letter K, and "A2" goes straight to the log line. The cases are
// capitals, so "s2" takes the default branch.
CBiomeCel* CWorld::FindBiomeCel(const char* name)
{
    // Null is treated as an empty name, so IsNamed and IsLetter are not reached with it.
    char first = name ? name[0] : '\0';
    switch (first) {
        case '\0':
        case 'A':
        case 'F':
        case 'X':
            break;
        case 'B':
        case 'D':
        case 'O':
        case 'R':
        case 'S':
        case 'T':
            for (CBiomeCel* cel : m_biomeCels) {
                if (cel->IsNamed(name)) return cel;
            }
            break;
        default:
            for (CBiomeCel* cel : m_biomeCels) {
                if (cel->IsLetter(first)) return cel;
            }
            break;
    }
    ComposeLog("VivaGame.dll: unrecognised biome cel - %s", Shown(name));
    return nullptr;
}

// Switching off stops a playing effect before its flag is cleared. Switching on merely sets the
// flag; starting is left to StartFX of the current page and site, either of which may be absent.
// Id 0 is ignored, so effects with that owner id are not switched as a group.
void CWorld::SwitchFX(uint16_t id, uint32_t on)
{
    if (id == 0) return;
    for (CSpotFX* fx : m_FX) {
        if (fx->m_wOwnerId != id) continue;
        if (!on && fx->m_bPlaying) fx->Stop();
        fx->m_bOn = on ? 1 : 0;
    }
    // The effects that may now play start.
    if (CPage* page = CurrentPage()) page->StartFX();
    if (CSite* site = CurrentSite()) site->StartFX();
}

void CWorld::SetAirFlowsOn(uint16_t id, uint32_t on)
{
    if (id == 0) return;
    for (CAirFlow* flow : m_airflows) {
        if (flow->m_wId == id) flow->SetOn(on);
    }
}

// There is no test for id 0 here, unlike in SetAirFlowsOn, so 0 addresses the flows whose id is 0.
void CWorld::SetAirFlowsReversed(uint16_t id, uint32_t reversed)
{
    for (CAirFlow* flow : m_airflows) {
        if (flow->m_wId == id) flow->SetReversed(reversed);
    }
}

// The flows keep the pointer without owning it, so the cel has to stay alive for as long as they
// use it.
void CWorld::SetAirFlowsDestination(uint16_t id, CBiomeCel* cel)
{
    for (CAirFlow* flow : m_airflows) {
        if (flow->m_wId == id) flow->m_pTo = cel;
    }
}

void CWorld::SetWaterFlowsOn(uint16_t id, uint32_t on)
{
    if (id == 0) return;
    for (CWaterFlow* flow : m_waterflows) {
        if (flow->m_wId == id) flow->SetOn(on);
    }
}

// Each flow is flipped from its own state: a group with flows set to 0 and 1 becomes 1 and 0, and
// a second call restores it.
void CWorld::ToggleWaterFlowsReversed(uint16_t id)
{
    for (CWaterFlow* flow : m_waterflows) {
        if (flow->m_wId == id) flow->m_bReversed = !flow->m_bReversed;
    }
}

// The value is stored without a range check because a negative purity has a meaning of its own for
// a flow.
void CWorld::SetWaterFlowsPurity(uint16_t id, double purity)
{
    for (CWaterFlow* flow : m_waterflows) {
        if (flow->m_wId == id) flow->m_dPurity = purity;
    }
}

void CWorld::SetWaterFlowsSource(uint16_t id, CWaterTank* tank)
{
    for (CWaterFlow* flow : m_waterflows) {
        if (flow->m_wId == id) flow->m_pFrom = tank;
    }
}

// Returns 1 whether or not an effect matched, so the result does not tell the caller that a sound
// started.
uint32_t CWorld::StartLocalFX(uint16_t id)
{
    if (id == 0) return 1;
    for (CLocalFX* fx : m_localFX) fx->StartById(id);
    return 1;
}

// Id 0 is passed on to the effects here, whereas StartLocalFX returns early for it.
uint32_t CWorld::StopLocalFX(uint16_t id)
{
    for (CLocalFX* fx : m_localFX) fx->StopById(id);
    return 1;
}

uint32_t CWorld::StopAllLocalFX()
{
    for (CLocalFX* fx : m_localFX) fx->Stop();
    return 1;
}

uint32_t CWorld::PlayLocalFX()
{
    for (CLocalFX* fx : m_localFX) fx->Play();
    return 1;
}

uint32_t CWorld::SilenceLocalFX()
{
    for (CLocalFX* fx : m_localFX) fx->Silence();
    return 1;
}

// Old handles are dropped before features and objects start up. In the opposite order, media that
// a feature or object starts here could be forgotten straight afterwards.
void CWorld::StartLoadedGame()
{
    for (CLocalFX* fx : m_localFX) fx->ForgetEngineMedia();
    for (CSpotFX* fx : m_FX) fx->ForgetEngineMedia();
    for (CSite* site : m_sites) site->ForgetEngineMedia();
    for (CFeature* feature : m_features) feature->StartLoadedGame();
    for (CGameObj* object : m_objects) object->StartLoadedGame();
}

// The cursor lives in the world between calls, so a caller can spread a pass over many calls, and
// members later in the list wait their turn.
uint32_t CWorld::UpdateNextPlant(uint32_t now)
{
    return StepPass(m_plants, m_posNextPlant, [now](CPlant* p) { p->Update(now); });
}

uint32_t CWorld::UpdateNextGameObject(uint32_t now)
{
    return StepPass(m_objects, m_posNextGameObject, [now](CGameObj* o) { o->Update(now); });
}

uint32_t CWorld::UpdateNextFeature(uint32_t now)
{
    return StepPass(m_features, m_posNextFeature, [now](CFeature* f) { f->Update(now); });
}

// Resetting the cursor abandons a half-finished incremental pass, so the loop begins at the first
// plant. With no plants the first step returns 0 and the loop ends.
uint32_t CWorld::UpdateAllPlants()
{
    m_posNextPlant = kNoPosition;
    while (UpdateNextPlant(g_Timeline.m_dwTime)) {
    }
    return 1;
}

uint32_t CWorld::UpdateAllGameObjects()
{
    m_posNextGameObject = kNoPosition;
    while (UpdateNextGameObject(g_Timeline.m_dwTime)) {
    }
    return 1;
}

uint32_t CWorld::UpdateAllFeatures()
{
    m_posNextFeature = kNoPosition;
    while (UpdateNextFeature(g_Timeline.m_dwTime)) {
    }
    return 1;
}

// Fruit of the plant in another state than 2 is left alone. Destroy must not add to or remove from
// m_fruitObjects, since the loop is still walking it.
void CWorld::DestroyFruitOfPlant(const CPlant* plant)
{
    for (CFruit* fruit : m_fruitObjects) {
        if (fruit->m_pPlant == plant && fruit->m_byState == 2) fruit->Destroy();
    }
}

void CWorld::OnNewDay()
{
    for (CFeature* sensor : m_sensors) ResetSensorDay(sensor);
    for (CBiomeCel* cel : m_biomeCels) cel->OnNewDay();
}

void CWorld::OnJourney() {}

void CWorld::RefreshAfterLoad()
{
    for (CGameObj* object : m_objects) object->Refresh();
    PlayLocalFX();
}

void CWorld::Dump()
{
    LogLine("m_dBlueSky \t\t%f", m_dBlueSky);
    LogLine("m_dDayMaxExtTemp \t\t%f", m_dDayMaxExtTemp);
    LogLine("m_dNightMinExtTemp \t\t%f", m_dNightMinExtTemp);
    LogLine("m_dExtTemp \t\t%f", m_dExtTemp);
    LogLine("m_dPower \t\t%f", m_dPower);
    LogLine("m_dwPowerFlags \t\t%x", m_dwPowerFlags);
    LogLine("m_dPowerDemand \t\t%f", m_dPowerDemand);
    LogLine("m_dSunlight \t\t%f", m_dSunlight);
    LogLine("m_dWindSpeed \t\t%f", m_dWindSpeed);
    // The casts match %d, because arguments passed through an ellipsis are not converted to the
    // type the format expects.
    LogLine("m_dwLastDataWrite \t\t%d", static_cast<int>(m_dwLastDataWrite));
    LogLine("m_dwTimeLastAirFlowsUpdate \t\t%d", static_cast<int>(m_dwTimeLastAirFlowsUpdate));
    LogLine("m_dwTimeLastWaterFlowsUpdate \t\t%d", static_cast<int>(m_dwTimeLastWaterFlowsUpdate));
}

void CWorld::DumpBiomeCels()
{
    for (CBiomeCel* cel : m_biomeCels) cel->Dump();
}

void CWorld::DumpPlants()
{
    for (CPlant* plant : m_plants) plant->Dump();
}

void CWorld::DumpWaterTanks()
{
    for (CWaterTank* tank : m_waterTanks) tank->Dump();
}

void CWorld::DumpSensors()
{
    for (CFeature* sensor : m_sensors) sensor->Dump();
}

void CWorld::DumpFeatures()
{
    for (CFeature* feature : m_features) feature->Dump();
}

void CWorld::DumpGameObjects()
{
    for (CGameObj* object : m_objects) object->Dump();
}

void CWorld::DumpAirFlows()
{
    for (CAirFlow* flow : m_airflows) flow->Dump();
}

void CWorld::DumpWaterFlows()
{
    for (CWaterFlow* flow : m_waterflows) flow->Dump();
}

void CWorld::DumpLocalFX()
{
    for (CLocalFX* fx : m_localFX) fx->Dump();
}

void CWorld::DumpFX()
{
    for (CSpotFX* fx : m_FX) fx->Dump();
}
