// CPath: a one-way way from its site to a destination site, walked as a journey through a
// link page. A site owns its paths.
#pragma once

#include <cstdint>

#include "game/world/page_controls.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

class CGameObj;
class CSite;

// The display flags of a path.
inline constexpr uint32_t kPathClosed = 0x80000000;
inline constexpr uint32_t kPathHidden = 0x2 | 0x8;  // a lift's or the pod's way: no link shows
inline constexpr uint32_t kPathClearsWindow = 0x80;
inline constexpr uint32_t kPathTreeFalls = 0x100;
inline constexpr uint32_t kPathUsesUpObject = 0x800;
inline constexpr uint32_t kPathFloods = 0x1000;  // closed while the soil is flooded
inline constexpr uint32_t kPathGuarded = 0x4000;
inline constexpr uint32_t kPathOpenedByClick = 0x8000;
inline constexpr uint32_t kPathVine = 0x20000;  // opens when the cel's plants grow
inline constexpr uint32_t kPathTwoPartBlock = 0x40000000;

// The footstep wave of the journey under way; 0xFFFFFFFF none.
extern uint32_t g_hWalkSound;

// The walk readout's three lines: length, walking time and energy cost.
struct WalkReadout {
    char length[16];
    char time[16];
    char cost[16];
};
WalkReadout FormatWalkReadout(double length, uint32_t walkSeconds, double energyCost);
// Where the walk's page is written on. The readout's three lines end at x, their tops at y:
// most journeys, savannah, tunnels, the second tunnels. The terrain lines start at x (forest
// and dead biome, savannah) from the top down, a step apart.
struct WalkReadoutPlace {
    int32_t x;
    int32_t y[3];
};
inline constexpr WalkReadoutPlace kWalkReadoutPlaces[] = {
    {211, {241, 266, 291}}, {577, {241, 266, 291}}, {200, {34, 58, 84}}, {579, {34, 60, 84}}};
WalkReadoutPlace WalkReadoutPlaceFor(uint32_t journeyFlags);
// Whether a walk of these journey flags writes its readout: not in the house, the basements or
// the club, whose walks are a few steps.
bool WritesWalkReadout(uint32_t journeyFlags);
// Where its terrain lines start (forest and dead biome, savannah); -1 for a walk that writes none.
int32_t TerrainLinesXFor(uint32_t journeyFlags);
inline constexpr int32_t kTerrainLinesX[] = {49, 414};
inline constexpr int32_t kTerrainLinesTop = 134;
inline constexpr int32_t kTerrainLineStep = 20;
// Game seconds a walk of the length takes at the energy.
uint32_t WalkingTime(double length, double energy);

class CPath {
public:
    CPath() = default;
    // The destination is looked up among the world's sites; an unknown name is logged and the
    // path has none.
    CPath(CSite* site, const char* destination, int32_t viewX, const char* linkName,
          uint32_t journeyFlags, uint32_t displayFlags, double length);
    CPath(const CPath&) = delete;
    CPath& operator=(const CPath&) = delete;

    // The hotspots and images of the path on the site's page; opens or closes flood and vine
    // paths by the current cel.
    void Display();
    // The pictures it shows by name on its site's view: a vine across it, thin to thick.
    void DeclareImages(PageImages& out) const;
    // While the player looks at its site's view: when the vines across the path have grown or
    // died back since it was shown, the path is shown afresh, opened when they let the player
    // through. True when it was.
    bool FollowVines();
    // Clears the closed bit (and the reverse path's, both ways) and shows the way open.
    void Open(uint32_t bBothWays);
    // The path's hotspot clicked; TRUE.
    uint32_t OnHotspot();
    // An object used on the path's hotspot; TRUE.
    uint32_t OnApply(CGameObj* object);
    // Whether it may be walked now: it leads somewhere, is open, and no machine at its site
    // keeps it shut.
    bool Walkable() const;
    // What a click on the way says while a machine at its site keeps it shut (the machine's
    // ShutWayWords); 0 while none does.
    uint32_t ShutWayWords() const;
    // The path back from the destination, "L_" + destination + origin; none when missing.
    CPath* ReversePath() const;

    // The journey: the link page loaded, shown, the arrival from the idle event, the link page
    // left, and the destination's entry.
    void BeginJourney();
    void Walk(const char* pageName);
    // Nonzero while it wants more idle calls.
    uint32_t Arrive();
    void EndJourney();
    void FinishJourney();

    // The display flag word, the only part of a path a saved game keeps.
    void Save(plat::ByteWriter& w) const;
    bool Load(plat::ByteReader& r);
    // The energy a walk of the length costs with the weight carried.
    static double GetEnergyCost(double length, double weightCarried);

    CSite* m_pSite = nullptr;
    CSite* m_pDestination = nullptr;
    int32_t m_nViewX = 0;
    char m_szImage[12] = {};  // the link name, "L_" + origin + destination
    // Bit 31: closed; the others fixed by the world set-up.
    uint32_t m_dwDisplayFlags = 0;
    uint32_t m_dwJourneyFlags = 0;
    double m_dLength = 0.0;
    uint32_t m_hMedia1 = 0xFFFFFFFF;
    uint32_t m_hMedia2 = 0xFFFFFFFF;

private:
    // The vines across it by the plants' health: 0 none, 1 to 3 thin to thick, 3 letting the
    // player through.
    int VineStage(double plantHealth) const;
    void HideBlock() const;

    // The vine stage its last display showed; -1 none since.
    int m_nVinesShown = -1;
};

// The dead-biome cave's say over its exit path, filled by the cave when it is built. Empty, the
// exit arrives as any path does.
struct JourneyHooks {
    // The cave "fdb6exit" is armed and has not blown yet.
    bool (*caveExitArmed)();
};
extern JourneyHooks g_JourneyHooks;
