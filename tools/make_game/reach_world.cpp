// What a new game's player must do to come to each site, page and object, read off the built
// world: its ways and the machines that keep them shut, the power its lifts and pod stops lack
// and what restores it, the objects where they lie and the machines that hold them back.
#include <strings.h>

#include <cstring>
#include <iterator>

#include "game/features/box.h"
#include "game/features/cabinet.h"
#include "game/features/drug_dispenser.h"
#include "game/features/fuse_box.h"
#include "game/features/lift.h"
#include "game/features/pod.h"
#include "game/features/rock_lights.h"
#include "game/objects/container.h"
#include "game/simulation/plant.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tools/make_game/game_names.h"
#include "tools/make_game/game_start.h"
#include "tools/make_game/reach_check.h"

namespace gamepub {

namespace {

// A pod stop's own fuse, in the stop's biome's box.
constexpr uint32_t kPodFuse = 0x8000;
// An object's flag: a fuse.
constexpr uint32_t kObjectIsFuse = 0x1000000;
// A container's contents: adrenaline, which gives the strength and the energy at once.
constexpr uint16_t kAdrenalineDose = 30;
// Known to lie out of reach, named and not counted (an object lying there still counts): DB8,
// to which no way of the world leads.
constexpr const char* kAwaitingTheirWays[] = {"DB8"};
// The switch that routes power to a circuit the new game leaves off.
constexpr char kSwitch[] = "b_connect";

std::string Text(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

template <size_t N>
std::string Text(const char (&field)[N])
{
    return Text(field, N);
}

using Needs = ReachControl::Needs;

ReachControl ControlOf(const PageControl& c)
{
    ReachControl control{c.page, c.hotspot};
    if (c.kind == ControlKind::kUseTarget) {
        control.use = true;
        control.needs = Needs::kFits;
        control.fits = c.fits.empty() ? "*" : c.fits;
    }
    return control;
}

// The controls of a machine that work it where it stands: a held object used on it, a button,
// or a link that shows its own page again (the others lead away). Lifting a rock takes the
// strength a dose of adrenaline gives.
std::vector<ReachControl> WorkingControls(const CFeature& feature)
{
    PageControls declared;
    feature.DeclareControls(declared);
    std::vector<ReachControl> out;
    for (const PageControl& c : declared) {
        const bool works =
            c.kind == ControlKind::kUseTarget || c.kind == ControlKind::kButton ||
            (c.kind == ControlKind::kPageLink && strcasecmp(c.target.c_str(), c.page.c_str()) == 0);
        if (!works) continue;
        out.push_back(ControlOf(c));
        if (dynamic_cast<const CRockLights*>(&feature)) out.back().needs = Needs::kDose;
    }
    return out;
}

// A closed box whose side's way is this path: its hotspot there is enabled only while the box is
// open. A seal opens with every other seal, so whatever works any of them opens it.
bool ShutByABox(const CSite& site, const CPath& path, ReachWay& way)
{
    for (const CFeature* feature : g_World.m_features) {
        const auto* box = dynamic_cast<const CBox*>(feature);
        if (!box || box->m_bOpen || (site.m_pFeature != box && !site.HasFeature(box))) continue;
        if (strcasecmp(path.m_szImage, box->m_szPath1) != 0 &&
            strcasecmp(path.m_szImage, box->m_szPath2) != 0)
            continue;
        way.kind = ReachWay::Kind::kOpens;
        way.opener = Text(box->m_szName);
        way.byMachine = true;
        for (const CFeature* other : g_World.m_features) {
            const auto* seal = dynamic_cast<const CBox*>(other);
            const bool together =
                seal && (box->m_dwFlags & kBoxSeal) && (seal->m_dwFlags & kBoxSeal);
            if (seal != box && !together) continue;
            for (const ReachControl& c : WorkingControls(*seal)) way.openers.push_back(c);
        }
        return true;
    }
    return false;
}

// The machine standing at the path's site that keeps the way shut now (a locked gate, a closed
// hatch, seal or box, a rock not lifted), set into `way` with its working controls.
bool ShutBy(const CSite& site, const CPath& path, ReachWay& way)
{
    std::vector<const CFeature*> here(site.m_features.begin(), site.m_features.end());
    here.insert(here.begin(), site.m_pFeature);
    for (const CFeature* feature : here) {
        if (!feature || !feature->ShutsWay(path)) continue;
        way.kind = ReachWay::Kind::kOpens;
        way.opener = Text(feature->m_szName);
        way.byMachine = true;
        way.openers = WorkingControls(*feature);
        return true;
    }
    return false;
}

const CFuseBox* FuseBoxOf(uint32_t mask)
{
    for (const CFeature* feature : g_World.m_features) {
        const auto* box = dynamic_cast<const CFuseBox*>(feature);
        if (box && (box->CircuitBits() & mask)) return box;
    }
    return nullptr;
}

// What restores the power of `mask` a new game lacks: the switch that routes a circuit left off
// (its fire put out, the fuses it burns plugged again), and a fuse in each holder the mask needs
// and the box lacks. Empty when nothing does.
std::vector<ReachControl> PowerControls(uint32_t mask)
{
    const CFuseBox* box = FuseBoxOf(mask);
    if (!box) return {};
    std::vector<ReachControl> out;
    const bool circuitOff = (mask & kPowerCircuits & ~g_World.m_dwPowerFlags) != 0;
    if (circuitOff) {
        const CFuseBox* switchBox = nullptr;
        for (const CFeature* feature : g_World.m_features) {
            const auto* candidate = dynamic_cast<const CFuseBox*>(feature);
            if (candidate && FindDeclaredControl(*candidate, kSwitch)) switchBox = candidate;
        }
        if (!switchBox) return {};
        PageControls declared;
        switchBox->DeclareControls(declared);
        for (const PageControl& c : declared) {
            const bool onItsPage = strcasecmp(c.page.c_str(), switchBox->m_szName) == 0;
            if (onItsPage && (c.hotspot == kSwitch || c.kind == ControlKind::kUseTarget))
                out.push_back(ControlOf(c));
        }
    }
    // The switch burns the box's fuses: every holder the mask needs takes one again.
    const uint32_t fuses = mask & kFuseHolderBits;
    const uint32_t missing = circuitOff ? fuses : fuses & ~box->m_dwPowerMask;
    for (uint32_t bit = 1; bit && bit <= kFuseHolderBits; bit <<= 1) {
        std::string page, dropZone;
        if (!(missing & bit) || !FuseHolderPlace(box->CircuitBits() | bit, &page, &dropZone))
            continue;
        out.push_back({page, dropZone, false, Needs::kFuse, ""});
    }
    return out;
}

void SetPower(ReachWay& way, uint32_t mask, bool powered)
{
    way.unpowered = !powered;
    if (way.unpowered) way.power = PowerControls(mask);
}

const CPodDoor* PodDoorAt(const CSite& site)
{
    for (const CFeature* feature : site.m_features)
        if (const auto* door = dynamic_cast<const CPodDoor*>(feature)) return door;
    return dynamic_cast<const CPodDoor*>(site.m_pFeature);
}

// A path whose closed bit is set: what opens it.
ReachWay ClosedWay(const CPath& path, ReachWay way)
{
    way.kind = ReachWay::Kind::kOpens;
    if (path.m_dwDisplayFlags & kPathFloods) {
        way.opener = "the flood draining";
        way.byTheWorld = true;
    } else if (path.m_dwDisplayFlags & kPathVine) {
        way.opener = "the vines growing";
        way.byTheWorld = true;
    } else if ((path.m_dwDisplayFlags & kPathOpenedByClick) &&
               (path.m_dwDisplayFlags & kPathTreeFalls)) {
        way.opener = "a click felling the tree";
    } else {
        way.kind = ReachWay::Kind::kBlocked;
    }
    return way;
}

ReachWay WayOf(const CSite& site, const CPath& path)
{
    ReachWay way;
    way.from = Text(site.m_szName);
    way.to = Text(path.m_pDestination->m_szName);
    way.link = Text(path.m_szImage);
    const CFeature* there = path.m_pDestination->m_pFeature;
    const CFeature* here = site.m_pFeature;
    // Into a lift's car: by its call panel at this stop.
    if (const auto* lift = dynamic_cast<const CLift*>(there)) {
        for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
            if (lift->m_pStopSite[stop - 1] != &site) continue;
            way.kind = ReachWay::Kind::kLift;
            way.page = lift->CallPanelPage(stop);
            way.word = lift->m_dwAccessGroup != 0;
            SetPower(way, lift->m_dwPowerMask, g_World.IsPowered(lift->m_dwPowerMask) != 0);
            return way;
        }
    }
    if (dynamic_cast<const CLift*>(here)) {
        way.kind = ReachWay::Kind::kRide;
        return way;
    }
    if (const auto* pod = dynamic_cast<const CPod*>(there)) {
        if (const CPodDoor* door = PodDoorAt(site)) {
            way.kind = ReachWay::Kind::kPodIn;
            way.page = Text(door->m_szName);
            if (pod->m_dwPosition != door->m_dwStop) way.openers.push_back({way.page, "b_Call"});
            SetPower(way, PodStopCircuit(door->m_dwStop) | kPodFuse,
                     PodStopPowered(door->m_dwStop));
            return way;
        }
    }
    if (dynamic_cast<const CPod*>(here)) {
        way.kind = ReachWay::Kind::kPodOut;
        way.page = Text(site.m_szName);
        if (const CPodDoor* door = PodDoorAt(*path.m_pDestination)) {
            way.word = PodStopAccessBit(door->m_dwStop) != 0;
            SetPower(way, PodStopCircuit(door->m_dwStop) | kPodFuse,
                     PodStopPowered(door->m_dwStop));
        }
        return way;
    }
    // Any other hidden way is the story's, not the player's.
    if (path.m_dwDisplayFlags & kPathHidden) {
        way.kind = ReachWay::Kind::kOpens;
        return way;
    }
    if (ShutBy(site, path, way) || ShutByABox(site, path, way)) return way;
    if (path.m_dwDisplayFlags & kPathClosed) return ClosedWay(path, way);
    return way;
}

// The links a machine holds back until it is worked: a cabinet's door until a key unlocks it,
// the way under a rock until it is lifted.
void AddLocks(ReachWorld& world)
{
    for (const CFeature* feature : g_World.m_features) {
        if (!dynamic_cast<const CCabinet*>(feature) && !dynamic_cast<const CRockLights*>(feature))
            continue;
        const std::vector<ReachControl> working = WorkingControls(*feature);
        const ReachControl* key = nullptr;
        for (const ReachControl& c : working)
            if (!key || (c.use && !key->use)) key = &c;
        if (!key) continue;
        PageControls declared;
        feature->DeclareControls(declared);
        for (const PageControl& c : declared) {
            // From its page or from a view it stands on; the zoom into its own page is never
            // held back.
            const bool leaves = c.kind == ControlKind::kPageLink &&
                                strcasecmp(c.target.c_str(), c.page.c_str()) != 0 &&
                                strcasecmp(c.target.c_str(), feature->m_szName) != 0;
            if (leaves) world.locks.push_back({c.page, c.hotspot, *key});
        }
    }
}

void AddObjects(ReachWorld& world, const GameNames& names)
{
    for (const CGameObj* object : g_World.m_objects) {
        if (!object) continue;
        const auto found = names.objects.find(Text(object->m_szName));
        if (found == names.objects.end()) continue;
        // One with no start place is kept, to be named as lying nowhere.
        ReachObject place{found->first, found->second.startPage, found->second.startDropZone};
        place.fuse = (object->m_dwFlags & kObjectIsFuse) != 0;
        const auto* container = dynamic_cast<const CContainer*>(object);
        place.dose = container && container->m_wContents == kAdrenalineDose;
        // A machine that gives its objects out only once a held object unlocks it.
        for (const CFeature* feature : g_World.m_features) {
            if (!dynamic_cast<const CDrugDispenser*>(feature) ||
                strcasecmp(feature->m_szName, place.page.c_str()) != 0)
                continue;
            for (const ReachControl& c : WorkingControls(*feature)) {
                if (!c.use) continue;
                place.locked = true;
                place.lock = c;
            }
        }
        world.objects.push_back(place);
    }
}

}  // namespace

ReachWorld CollectReachWays()
{
    ReachWorld world;
    world.start = game_start::kFirstSite;
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (const CPath* path : site->m_paths)
            if (path && path->m_pDestination && path->m_szImage[0])
                world.ways.push_back(WayOf(*site, *path));
    }
    AddLocks(world);
    return world;
}

void AddReachPlaces(ReachWorld& world, const GameNames& names)
{
    for (const SiteWays& site : names.sites) world.sites.push_back(site.name);
    world.storyPages.assign(names.storyPages.begin(), names.storyPages.end());
    // The pages a player comes to from a site: each machine's standing there (one the site
    // itself is worked on its view), each plant's growing there, each place an object lies.
    NameSet pages;
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        // A lift is called at its panel, which its way stands for.
        for (const CFeature* feature : site->m_features)
            if (feature && feature != site->m_pFeature && !dynamic_cast<const CLift*>(feature))
                pages.insert(Text(feature->m_szName));
        for (const CPlant* plant : site->m_plants)
            if (plant) pages.insert(Text(plant->m_szName));
    }
    for (const auto& [name, object] : names.objects)
        if (!object.startPage.empty()) pages.insert(object.startPage);
    // A site's view is named as its site is.
    for (const SiteWays& site : names.sites) pages.erase(site.name);
    for (const std::string& page : pages)
        if (names.pages.count(page) && !names.storyPages.count(page)) world.pages.push_back(page);
    for (const auto& [name, page] : names.pages)
        for (const std::string& hotspot : page.hotspots)
            world.libraryHotspots.emplace_back(name, hotspot);
    world.expected.assign(std::begin(kAwaitingTheirWays), std::end(kAwaitingTheirWays));
    AddObjects(world, names);
}

}  // namespace gamepub
