// What the player does with the mouse on the game's pictures: hotspot clicks routed by the
// first letter of their names, hotspot captions, the carried objects' events, the objects bar,
// the sim-status window and the right button.
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/events/event_handlers.h"
#include "game/events/event_state.h"
#include "game/objects/fruit.h"
#include "game/objects/oxygen_cylinder.h"
#include "game/objects/prey.h"
#include "game/simulation/plant.h"
#include "game/story/creatures.h"
#include "game/story/special_pages.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/page.h"
#include "game/world/page_controls.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/use_targets.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"

namespace {

constexpr int32_t kMainWindow = -1;
// An engine name (hotspot, page, target, drop-zone occupant): at most 10 characters.
using EngineName = char[kCfNameSize];

constexpr uint16_t kSiteDead = 1;
constexpr uint32_t kPlantNotShownDead = 0x8;
constexpr uint32_t kObjectBlocksDropZones = 0x80000;
constexpr uint32_t kObjectEmptyExtinguisher = 0x100000;
constexpr uint32_t kObjectEdible = 0x20000000;
constexpr uint32_t kOxygenCanisterName = 232;
// Past the peyote trip's 720 game seconds: the next body update ends it.
constexpr uint32_t kPeyoteTripOver = 721;
constexpr uint32_t kCaptionDelay = 500;

// Message ids of the top bar.
constexpr uint32_t kMsgTooTired = 50;
constexpr uint32_t kMsgCarryingTooMuch = 52;
constexpr uint32_t kMsgFruitOutOfReach = 198;
constexpr uint32_t kMsgNoSpaceToDrop = 310;
constexpr uint32_t kMsgPlantDead = 345;
constexpr uint32_t kMsgCantDropHere = 349;
constexpr uint32_t kMsgCantSleep = 199;
constexpr uint32_t kMsgWaterTastesBad = 346;
// Consumable kinds of what a hotspot gives.
constexpr uint16_t kKindWater = 190;
constexpr uint16_t kKindFoulWater = 200;
constexpr uint16_t kKindHogweed = 300;
constexpr uint32_t kHintStashOrDrop = 370;
constexpr uint32_t kHintShiftForStash = 371;
constexpr uint32_t kHintTakeOut = 372;
constexpr uint32_t kHintEat = 376;

// Copies an engine name bounded to its field, upper-cased when asked; null gives "".
void CopyEngineName(const char* name, EngineName& out, bool upper)
{
    size_t n = name ? strnlen(name, kCfNameSize - 1) : 0;
    for (size_t i = 0; i < n; ++i) out[i] = upper ? plat::AsciiToUpper(name[i]) : name[i];
    out[n] = '\0';
}

void ShowMessage(uint32_t id)
{
    g_Self.DisplayTopBar(1, id, kTopBarBlank, 0);
}

void ShowHintIfHelpOn(uint32_t id)
{
    if (g_Self.IsHelpOn()) g_Self.ShowHint(id);
}

// What to do next with an object the pointer has just moved: said where the pointer is.
void ShowHintAtPointerIfHelpOn(uint32_t id)
{
    if (g_Self.IsHelpOn()) g_Self.ShowHintAtPointer(id);
}

void Moan()
{
    g_EngineFX.PlayRandomWav("sounds\\corvath\\moans\\moan", 5);
}

CPath* CurrentSitePath(const char* name)
{
    return g_Self.m_pSite ? g_Self.m_pSite->FindPath(name) : nullptr;
}

// The name with its first letter replaced: how a hotspot names its feature or path.
void Renamed(const EngineName& name, char letter, EngineName& out)
{
    std::memcpy(out, name, sizeof out);
    if (out[0]) out[0] = letter;
}

void LogNonStandard(const char* name)
{
    char line[128];
    std::snprintf(line, sizeof line,
                  "VivaGame.dll: a hotspot (%s) has been given a non-standard name, and frankly "
                  "I'm appalled",
                  name);
    EngineLog(line);
}

uint32_t OnPlantHotspot(const EngineName& name)
{
    const CSite* site = g_Self.m_pSite;
    if (!site || site->m_wState != kSiteDead) return 1;
    if (CPlant* plant = g_World.FindPlant(name)) {
        if (!(plant->m_dwFlags & kPlantNotShownDead)) ShowMessage(kMsgPlantDead);
    } else {
        EngineLog(g_szLogText);
    }
    return 0;
}

uint32_t OnButtonHotspot(const EngineName& name, const char* page)
{
    if (plat::AsciiToUpper(page ? page[0] : '\0') == 'X') {
        return g_Self.m_pObjHolding ? g_Self.m_pObjHolding->OnButton(name) : 1;
    }
    return g_Self.m_pFeature ? g_Self.m_pFeature->OnButton(name) : 1;
}

bool IsFruit(const CGameObj& object)
{
    return dynamic_cast<const CFruit*>(&object) != nullptr;
}

uint32_t OnDropZoneHotspot(const EngineName& name, const EngineName& original)
{
    CGameObj* held = g_Self.m_pObjHolding;
    if (held && (held->m_dwFlags & kObjectBlocksDropZones)) return 0;
    uint32_t zone = 0;
    EngineName zonePage = {}, occupant = {};
    uint32_t index = 0;
    // A zone the engine cannot report is a hotspot misnamed.
    if (!GetHotspotDropZone(name, &zone) || !GetDropZoneInfo(zone, zonePage, &index, occupant)) {
        LogNonStandard(original);
        return 1;
    }
    occupant[kCfNameSize - 1] = '\0';
    if (occupant[0]) {
        CGameObj* object = g_World.FindGameObject(occupant);
        if (!object) {
            EngineLog(g_szLogText);
            return 1;
        }
        // The engine puts what the hand holds on the bar to take another; fruit goes straight
        // to the bar and leaves the hand alone.
        if (held && !IsFruit(*object) && held->SayIfTooBulkyToStash()) return 0;
        return g_Self.CanCarry(object->m_dWeight);
    }
    if (held) held->OnHotspot(name);
    return 1;
}

// A walk along the path, from a click on its hotspot or on a machine's way through it: refused
// while the way is shut, and for a player too tired for it or carrying more than the energy
// left; else the path is the journey walked. 1 when the journey starts.
uint32_t WalkAlong(CPath& path)
{
    if (!path.Walkable()) return 0;
    const double cost = CPath::GetEnergyCost(path.m_dLength, g_Self.m_dWeightCarried);
    if (cost >= 1.0 && cost + 1.0 > g_Self.m_dEnergy) {
        Moan();
        ShowMessage(kMsgTooTired);
        return 0;
    }
    if (cost >= 1.0 && g_Self.m_dWeightCarried > g_Self.m_dEnergy) {
        Moan();
        ShowMessage(kMsgCarryingTooMuch);
        return 0;
    }
    g_Self.m_pJourneyPath = &path;
    return 1;
}

uint32_t OnPathHotspot(const EngineName& name)
{
    CPath* path = CurrentSitePath(name);
    return path ? WalkAlong(*path) : 0;
}

// A machine's way through (a gate's, a hatch's, the club box's) declared as a link to one of
// the site's paths: its action shows the path's page. The path, none when the hotspot is no
// such way.
CPath* DeclaredWay(const EngineName& name)
{
    CSite* site = g_Self.m_pSite;
    if (!site) return nullptr;
    std::vector<const CFeature*> machines(site->m_features.begin(), site->m_features.end());
    machines.insert(machines.begin(), g_Self.m_pFeature);
    for (const CFeature* machine : machines) {
        PageControl control;
        if (!machine || !FindDeclaredControl(*machine, name, &control) ||
            control.kind != ControlKind::kPageLink)
            continue;
        if (CPath* path = site->FindPath(control.target.c_str())) return path;
    }
    return nullptr;
}

// A machine's state hotspot on the view declared as a way into a site (the passage under the
// lifted rock): the engine's jump takes the player there, a climb paid for as one.
void ClimbDeclaredWay(const EngineName& name)
{
    const CSite* site = g_Self.m_pSite;
    if (!site || g_Self.m_pFeature) return;
    for (const CFeature* machine : site->m_features) {
        PageControl control;
        if (!machine || !FindDeclaredControl(*machine, name, &control) ||
            control.kind != ControlKind::kPageLink || !g_World.FindSite(control.target.c_str()))
            continue;
        g_Self.Journey('U');
        return;
    }
}

// Water in view drunk from the hand: clean where it says WATER, foul where it says WORMS.
void DrinkFromHotspot(const EngineName& name)
{
    char sound[64];
    if (std::strstr(name, "WATER")) {
        if (!g_Self.Drink(kKindWater)) return;
        std::snprintf(sound, sizeof sound, "\\sounds\\corvath\\drinking\\drink%d.wav",
                      static_cast<int>(plat::Rand() % 4 + 1));
    } else if (std::strstr(name, "WORMS")) {
        if (!g_Self.Drink(kKindFoulWater)) return;
        std::snprintf(sound, sizeof sound, "\\sounds\\corvath\\disgust\\drinkyk%d.wav",
                      static_cast<int>(plat::Rand() % 2 + 1));
        ShowMessage(kMsgWaterTastesBad);
    } else {
        return;
    }
    PlayHeldGameObjectAnimation("anims\\obj_use\\water.tan", sound, 1, 0, 200, 218, 1, 66, nullptr,
                                static_cast<uint32_t>(-2));
}

// Something in view within the player's reach.
uint32_t OnReachHotspot(const EngineName& name)
{
    EngineName pathName;
    Renamed(name, 'L', pathName);
    CPath* path = CurrentSitePath(pathName);
    // A way a machine keeps shut (a closed hatch, a locked gate) says why, and nothing more
    // comes of the click: no journey starts to clear the window for.
    const uint32_t shut = path ? path->ShutWayWords() : 0;
    if (CGameObj* held = g_Self.m_pObjHolding) {
        if (plat::EqualsNoCase(name, kCylinderReach) &&
            held->m_nNameStringID == kOxygenCanisterName) {
            DropHeldGameObject(kCylinderStand);
        } else if (shut) {
            ShowMessage(shut);
        } else if (UseTargetRefuses(name, *held)) {
            // Refused, the object stays in the hand and nothing else comes of the click: the
            // plant's own answer or a drink would talk over the words.
            SayItCannotBeUsedHere();
            return 1;
        } else if (path) {
            path->OnHotspot();
        }
    } else {
        if (g_Self.m_pFeature) return g_Self.m_pFeature->OnButton(name);
        if (shut) {
            ShowMessage(shut);
            return 1;
        }
        EngineName featureName;
        Renamed(name, 'F', featureName);
        // Most of these hotspots have no feature or path: none is no fault.
        if (CFeature* feature = g_World.FindFeature(featureName)) feature->OnButton(name);
        if (path) {
            path->OnHotspot();
            // A way the click leaves shut (undergrowth, a flood) says why, as pointing at it does.
            if (const uint32_t why = g_Self.ShutWayCaptionID(*path)) ShowMessage(why);
        }
        if (std::strstr(name, kHogweedWord)) g_Self.Consume(kKindHogweed);
    }
    if (g_Self.m_pPlant) {
        g_Self.m_pPlant->OnPlantHotspot(name);
    } else if (!g_Self.m_pObjHolding ||
               !plat::EqualsNoCase(g_Self.m_pObjHolding->m_szName, "canteen")) {
        DrinkFromHotspot(name);
    }
    return 1;
}

}  // namespace

uint32_t OnHotspot(const char* hotspot, int32_t, const char* page)
{
    EngineName original, name, pageName;
    CopyEngineName(hotspot, original, false);
    CopyEngineName(hotspot, name, true);
    CopyEngineName(page, pageName, false);

    // Before a game runs only the intro page takes clicks, and only its own: any other page is
    // the engine's alone, and its hotspots run their own actions.
    if (!g_bGameRunning) {
        CIntroPage* intro = CurrentIntroPage();
        return intro ? intro->OnHotspot(name) : 1;
    }
    if (g_Synth.OnHotspot(name)) return 0;
    // What the library alone hands over lies unseen, and a click there takes nothing: an animal
    // (the blowpipe's or the rod's use hands it over) or an insect (its slot's button does).
    if (IsHandOverOnlyPlace(name)) return 0;

    switch (name[0]) {
        case 'A':
            return OnPlantHotspot(name);
        case 'B':
            return OnButtonHotspot(name, pageName);
        case 'D':
            return OnDropZoneHotspot(name, original);
        case 'E':
            if (plat::EqualsNoCase(name, "eExit")) {
                g_Self.m_dwPeyoteTrip = kPeyoteTripOver;
            } else if (g_Self.m_pPage) {
                g_Self.m_pPage->OnHotspot(name);
            }
            return 1;
        case 'F':
            // The machine whose page is shown works its own places first.
            if (g_Self.m_pFeature && !g_Self.m_pFeature->OnPlace(name)) return 0;
            ClimbDeclaredWay(name);
            return 1;
        case 'N':
        case 'R':
        case 'S':
        case 'U':
        case 'X':
            return 1;
        case 'J':
            // A way through a machine is walked as its path, which pays for itself and refuses
            // as the path's own hotspot does. Any other journey answers nothing; the engine goes
            // on with the hotspot.
            if (CPath* path = DeclaredWay(name)) return WalkAlong(*path);
            g_Self.Journey(name[1]);
            return 1;
        case 'L':
            return OnPathHotspot(name);
        case 'O':
            ShowMessage(kMsgFruitOutOfReach);
            return 1;
        case 'P':
            DoHotspotAction(name + 1, kMainWindow);
            if (g_Self.m_pPage) {
                g_Self.m_pPage->StopFXByName(name + 1);
                g_Self.m_pPage->CloseFXByName(name + 1);
            }
            return 1;
        case 'Y':
            return OnReachHotspot(name);
        default:
            LogNonStandard(original);
            return 1;
    }
}

void OnHotspotHighlight(const char* hotspot, int32_t, uint32_t on)
{
    const uint32_t now = plat::GetTickCount();
    g_Self.m_dwLastHighlightTick = now;
    if (!on) {
        g_Self.m_szHotspot[0] = '\0';
        g_Self.m_dwCaptionDue = 0;
        if (g_Self.m_bCaptionShown) {
            // Forgotten as the line's message too: the body's next redraw of the top bar would
            // bring back the caption of a hotspot the pointer has left.
            g_Self.m_nMessageID = 0;
            g_Self.ClearCaptionLine();
            g_Self.m_bCaptionShown = 0;
        }
        return;
    }
    g_Self.NoteHotspotLit();
    EngineName name;
    CopyEngineName(hotspot, name, true);
    std::memcpy(g_Self.m_szHotspot, name, sizeof name);
    // A due tick of 0 would mean none.
    const uint32_t due = now + kCaptionDelay;
    g_Self.m_dwCaptionDue = due ? due : 1;
}

void OnGameObject(const char* object, uint32_t event, const char* target)
{
    // The publication's objects before a game are the engine's alone.
    if (!GameRuns()) return;
    char name[kNameFieldSize];
    CopyName(object, name);
    CGameObj* obj = g_World.FindGameObject(name);
    if (!obj) {
        EngineLog(g_szLogText);
        return;
    }
    char line[96];
    if (!obj->m_bExists) {
        std::snprintf(line, sizeof line, "VivaGame.dll: Undead object - %s", name);
        EngineLog(line);
    }
    EngineName targetName;
    CopyEngineName(target, targetName, true);
    const char* to = target ? targetName : nullptr;

    switch (event) {
        case 1:
            obj->OnPickUp();
            ShowHintAtPointerIfHelpOn(kHintStashOrDrop);
            break;
        case 2:
            obj->OnStash();
            ShowHintAtPointerIfHelpOn(kHintShiftForStash);
            break;
        case 3:
            obj->OnUnstash();
            ShowHintAtPointerIfHelpOn(kHintStashOrDrop);
            break;
        case 4:
            obj->OnUse();
            break;
        case 5:
            if (obj->m_dwFlags & kObjectEmptyExtinguisher)
                g_EngineFX.PlayWav("sounds\\objects\\extempty.wav", 0, 0);
            break;
        case 6:
            obj->OnDrop(to);
            break;
        case 7:
            obj->UseOn(to);
            break;
        case 8:
            obj->OnWear();
            break;
        case 9:
            obj->OnTakeOff();
            break;
        case 10:
            obj->OnBeforePickUp();
            break;
        case 11:
        case 13:
        case 14:
        case 15:
            break;
        case 12:
            obj->OnBeforeUnstash();
            break;
        case 16: {
            char letter = g_Self.m_szLocation[0];
            bool noDropPlace = letter == 'A' || letter == 'F' || letter == 'N';
            ShowMessage(noDropPlace ? kMsgCantDropHere : kMsgNoSpaceToDrop);
            break;
        }
        default:
            std::snprintf(line, sizeof line, "VivaGame.dll: mystery game object event - %ld, %s",
                          static_cast<long>(event), name);
            EngineLog(line);
            break;
    }
}

void OnObjectsBar(uint32_t, const char* object, uint32_t released)
{
    if (released || !GameRuns()) return;
    char name[kNameFieldSize];
    CopyName(object, name);
    // An empty name: no icon under the bar's centre, nothing to look up or report.
    CGameObj* obj = name[0] ? g_World.FindGameObject(name) : nullptr;
    if (!obj && name[0]) EngineLog(g_szLogText);
    g_Self.m_pObjUnderCursor = obj;
    g_Self.m_nQueuedID = 0;
    if (!obj) return;
    obj->Describe();
    ShowHintIfHelpOn((obj->m_dwFlags & kObjectEdible) ? kHintEat : kHintTakeOut);
}

void OnSimStatusClick(const char* hotspot)
{
    g_Self.DrawStatusPanel(0);
    if (hotspot && plat::EqualsNoCase(hotspot, "sleep")) {
        if (g_Self.CanSleep()) {
            g_Self.GoToSleep(0, 1, 1);
        } else {
            ShowMessage(kMsgCantSleep);
        }
    } else {
        g_Self.Nap();
    }
}

void OnRightButtonDown()
{
    if (g_Self.m_pObjHolding) g_Self.m_pObjHolding->OnRightButton();
    if (g_Self.m_pFeature) g_Self.m_pFeature->OnRightButton();
}
