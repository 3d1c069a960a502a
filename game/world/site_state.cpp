// The state images a site shows when a page of it loads: tide, biome health, regrowth, club and
// basement lights and the ocean; and the images of a few sites that follow where an object lies.
#include <cctype>
#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

// Turns plant health, soil water, tide, milestones and power into the images, the water button and
// the state number of the site on display. CSite::DisplayState first calls ShowStateImages, then
// starts the spot effects, and calls ShowObjectImages last. That order matters: the effects'
// conditions read m_wState and g_bLightsAlt, and one of the object images depends on m_wState too.
// A site whose flags select no branch keeps the state it had.
constexpr uint32_t kSiteWaterButton = 0x80;
// CSite::DisplayState tests the same bit, 0x100, before it starts the site's third ambient sound,
// so setting this flag has both effects.
constexpr uint32_t kSiteBiomeHealth = 0x100;
constexpr uint32_t kSiteOcean = 0x200;
constexpr uint32_t kSiteClubLights = 0x400;
constexpr uint32_t kSiteRegrowth = 0x800;
constexpr uint32_t kSiteShoots = 0x1000;
constexpr uint32_t kSiteFloods = 0x2000;
constexpr uint32_t kSiteBasement = 0x8000;
constexpr uint32_t kSiteNeedsHotAndWet = 0x200000;
constexpr uint32_t kSiteTide = 0x2000000;

constexpr double kFloodLevel = 47.5;
// The two health limits differ at the limit itself: plant health of exactly 0.2 is not healthy,
// while ocean health of exactly 0.1 is. The conditions in spot_fx.cpp use the same numbers and
// comparisons, so change both files together.
constexpr double kHealthyAbove = 0.2;
constexpr double kOceanHealthyFrom = 0.1;

// The effect conditions in spot_fx.cpp compare m_wState with the bare numbers 1, 2 and 4;
// renumbering these would change which effects play.
constexpr uint16_t kStateDead = 1;
constexpr uint16_t kStateHealthy = 2;
constexpr uint16_t kStateUnhealthy = 4;
constexpr uint16_t kStateLightsOn = 8;
constexpr uint16_t kStateLightsOff = 9;

constexpr int32_t kMainWindow = -1;

void Show(const char* image, bool visible = true)
{
    g_EngineFX.ShowImage(image, visible ? 1 : 0, kMainWindow);
}

// The water button belongs only to the sites that have one.
void SetWaterButton(uint32_t siteFlags, bool on)
{
    if (siteFlags & kSiteWaterButton) g_EngineFX.SetButtonState("yWater", on ? 1 : 0, kMainWindow);
}

bool MilestoneSet(uint32_t bit)
{
    // While no milestone word is linked, no milestone counts as reached.
    return g_ProgressLinks.pdwMilestones && (*g_ProgressLinks.pdwMilestones & bit);
}

// The circuit of the basement the player stands in, by the location's second letter.
uint32_t BasementCircuit(const char* location)
{
    // The first letter is tested before the second is read, so a null or empty location gives '\0'
    // and ends in the default case. The cast keeps toupper defined for characters with a negative
    // value.
    const char letter =
        location && location[0]
            ? static_cast<char>(std::toupper(static_cast<unsigned char>(location[1])))
            : '\0';
    switch (letter) {
        case 'D':
            return kPowerDeadBiome | kPowerBasementLights;
        case 'O':
            return kPowerOcean | kPowerBasementLights;
        case 'P':
            return kPowerHouse | kPowerBasementLights;
        case 'R':
            return kPowerRainforest | kPowerBasementLights;
        case 'S':
            return kPowerSavannah | kPowerBasementLights;
        default:
            return kPowerBasementLights;
    }
}

}  // namespace

// The first matching flag wins, so a site with both the tide and the biome health bit shows only
// its tide. The club lights bit is tested twice: within the regrowth branch it supplies the look
// before regrowth, and further down it serves sites without the regrowth bit.
void CSite::ShowStateImages(double h)
{
    const auto water = [this](bool on) { SetWaterButton(m_dwFlags, on); };
    if (m_dwFlags & kSiteTide) {
        ShowTide(h);
    } else if (m_dwFlags & kSiteBiomeHealth) {
        ShowBiomeHealth(h);
    } else if (m_dwFlags & kSiteRegrowth) {
        if (MilestoneSet(kMilestoneRegrowth)) {
            Show("healthy");
            water(true);
            m_wState = kStateHealthy;
            // ShowLights may have left the switch at 1 before the milestone; a regrown site uses
            // its normal palettes whatever the power.
            g_bLightsAlt = 0;
        } else if (m_dwFlags & kSiteClubLights) {
            water(false);
            ShowLights();
        } else {
            Show("dead");
            water(false);
            m_wState = kStateDead;
        }
    } else if (m_dwFlags & kSiteClubLights) {
        ShowLights();
    } else if (m_dwFlags & kSiteBasement) {
        ShowBasementLights();
    } else if ((m_dwFlags & kSiteOcean) && g_World.m_pOcean) {
        const bool healthy = g_World.m_pOcean->m_dHealth >= kOceanHealthyFrom;
        Show(healthy ? "healthy" : "dead");
        m_wState = healthy ? kStateHealthy : kStateDead;
    }
}

// Hides all six images before showing one, so a change of tide or health leaves no old image
// behind. Without an ocean they stay hidden, and the state and g_wTideStateShown keep their
// values.
void CSite::ShowTide(double h)
{
    for (const char* image : {"h_high", "h_mid", "h_low", "d_high", "d_mid", "d_low"})
        Show(image, false);
    // Without an ocean there is no water level to show.
    const COcean* ocean = g_World.m_pOcean;
    if (!ocean) return;
    const double level = ocean->m_dWaterVol;
    uint16_t tide = kTideMiddle;
    const char* name = "mid";
    // Both limits are exclusive: 11.25 and 10.75 themselves are still mid tide, 11.3 is high and
    // 10.7 is low.
    if (level > 11.25) {
        tide = kTideHigh;
        name = "high";
    } else if (level < 10.75) {
        tide = kTideLow;
        name = "low";
    }
    char image[12];
    std::snprintf(image, sizeof image, "%s_%s", h > kHealthyAbove ? "h" : "d", name);
    Show(image);
    // The tide conditions in spot_fx.cpp expect 5 for high, 6 for mid and 7 for low. The state
    // says nothing about health, which those conditions check separately.
    m_wState = static_cast<uint16_t>(4 + tide);
    g_wTideStateShown = tide;
}

void CSite::ShowBiomeHealth(double h)
{
    const auto water = [this](bool on) { SetWaterButton(m_dwFlags, on); };
    for (const char* image : {"dead", "dFlood", "unhealthy", "healthy", "hFlood"})
        Show(image, false);
    // A site still closed in by a path looks healthy until the way is open.
    bool closedIn = false;
    // Sites that can show shoots skip this test, so a closed path does not hide their dead look.
    if (!(m_dwFlags & kSiteShoots)) {
        for (const CPath* path : m_paths)
            if (path->m_dwDisplayFlags & kPathClosed) closedIn = true;
    }
    // Flooding is decided before the closed path is considered: a flooded site with health 0.1
    // shows "dFlood" even when it is closed in.
    if ((m_dwFlags & kSiteFloods) && m_pCel && m_pCel->m_dSoilWater >= kFloodLevel) {
        const bool healthy = h > kHealthyAbove;
        Show(healthy ? "hFlood" : "dFlood");
        m_wState = healthy ? kStateHealthy : kStateDead;
        water(true);
    } else if (h > kHealthyAbove || closedIn) {
        const bool hotAndWet = m_pCel && (m_pCel->m_dwFlags & kCelFlooded);
        if ((m_dwFlags & kSiteNeedsHotAndWet) && !hotAndWet) {
            Show("unhealthy");
            m_wState = kStateUnhealthy;
            water(false);
        } else {
            Show("healthy");
            m_wState = kStateHealthy;
        }
    } else {
        m_wState = kStateDead;
        water(false);
        Show("dead");
        if ((m_dwFlags & kSiteShoots) && h > 0.01) {
            // Maps health above 0.01 to a number of shoots, one more for about each 0.095 of
            // health. Health 0.05 gives 0.42, cut to 0, plus 1: one shoot. Health 0.12 gives 1.16,
            // cut to 1, plus 1: two shoots.
            const int shoots = static_cast<int>((h - 0.01) * 10.526315789473685) + 1;
            for (int i = 1; i <= shoots; ++i) {
                char image[24];
                std::snprintf(image, sizeof image, "shoot_%d", i);
                Show(image);
            }
        }
    }
}

bool ClubLightsLit(const CBiome* biome)
{
    // A missing biome gives an empty mask, which shares no bit with the power flags, so the result
    // is false.
    const uint32_t circuit = biome ? biome->m_dwLightsMask : 0;
    const uint32_t power = g_World.m_dwPowerFlags;
    return (power & kPowerWorld) && (power & circuit);
}

void CSite::ShowLights()
{
    const bool on = ClubLightsLit(m_pBiome);
    // Here 1 means lit. ShowBasementLights uses the opposite sense, 1 for a basement without
    // power, so g_bLightsAlt alone does not tell whether lights burn.
    g_bLightsAlt = on ? 1 : 0;
    Show(on ? "lightson" : "lightsoff");
    Show(on ? "lightsoff" : "lightson", false);
    m_wState = on ? kStateLightsOn : kStateLightsOff;
}

void CSite::ShowBasementLights()
{
    g_bLightsAlt = g_World.IsPowered(BasementCircuit(Player().location)) ? 0 : 1;
}

void CSite::ShowObjectImages()
{
    if (IsNamed("ce3")) {
        Show("wifelet", GameObjectLiesOn("wifelet", "nce3dead"));
    } else if (IsNamed("ph1")) {
        Show("mescal1", GameObjectLiesOn("mescal1", "nph1drink"));
        Show("tamsk", GameObjectLiesOn("video1", "nph1shelve"));
        Show("haskow", GameObjectLiesOn("video3", "nph1shelve"));
    } else if (IsNamed("ph5")) {
        const CFeature* mirror = g_World.FindFeature("fph6mir");
        Show("fph6mir_b", mirror && mirror->m_bActive);
    } else if (IsNamed("db4")) {
        Show("corvmemo", GameObjectLiesOn("corvmemo", "ndb4dead"));
    } else if (IsNamed("db5")) {
        GameObjectInfo info{};
        if (!GameObjectLiesOn("poncho", "ndb5dead", &info)) {
            // The state read here is the one ShowStateImages has just set. In a site that is not
            // dead, a poncho whose removed word is nonzero leaves both the image and the object
            // untouched.
            Show("poncho", false);
        } else if (m_wState == kStateDead) {
            Show("poncho");
        } else if (info.words[kGameObjectInfoRemoved] == 0) {
            // The poncho rots away once the biome lives again.
            if (CGameObj* poncho = g_World.FindGameObject("poncho")) poncho->Destroy();
            Show("poncho", false);
        }
    }
}
