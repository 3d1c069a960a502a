// The site information panel: while its key is held the sim-status window shows the current or
// pointed-at plant's state and the current site's biome health and weather words.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/body/self.h"
#include "game/body/sim_status_dc.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/names.h"
#include "game/core/string_table.h"
#include "game/objects/fruit.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

using Align = SimStatusDC::Align;

constexpr uint32_t kShowAtOnce = 54;
constexpr double kGaugeLength = 113;

// The biome's name under its gauge, and its health in percent on the line under that.
constexpr int32_t kBiomeWordsX = 518;
constexpr int32_t kBiomeNameY = 49;
constexpr int32_t kBiomeFigureY = 67;

// Site flags.
constexpr uint32_t kSiteOwnPlants = 0x1000;
constexpr uint32_t kSiteOcean = 0x200;
constexpr uint32_t kSitePlantHealth = 0x2001100;
// Plant type flags.
constexpr uint32_t kPlantNoFruitWord = 0x200000;
constexpr uint32_t kPlantFlowering = 0x80000;
constexpr uint32_t kPlantNeedsHotWet = 0x800000;
constexpr uint32_t kPlantNeedsNotHotWet = 0x400000;
// The cel flag of a hot and wet cel, as the plants read it.
constexpr uint32_t kCelHotAndWet = 0x10;

constexpr plat::ColorRef kGold = plat::PaletteRgb(247, 209, 89);
constexpr plat::ColorRef kPale = plat::PaletteRgb(161, 204, 207);
constexpr plat::ColorRef kHealthy = plat::PaletteRgb(3, 119, 3);
constexpr plat::ColorRef kGreen = plat::PaletteRgb(0, 255, 0);
constexpr plat::ColorRef kDarkRed = plat::PaletteRgb(174, 0, 0);
constexpr plat::ColorRef kBrightRed = plat::PaletteRgb(255, 25, 28);
constexpr plat::ColorRef kRed = plat::PaletteRgb(255, 0, 0);
constexpr plat::ColorRef kFruitWord = plat::PaletteRgb(115, 133, 144);
constexpr plat::ColorRef kLeaf = plat::PaletteRgb(225, 220, 210);
constexpr plat::ColorRef kBlue = plat::PaletteRgb(0, 96, 250);
constexpr plat::ColorRef kWater = plat::PaletteRgb(49, 206, 255);
constexpr plat::ColorRef kPhotosynthesis = plat::PaletteRgb(158, 209, 220);

// NaN is caught first because std::clamp would hand it back unchanged: its comparisons with NaN
// are all false. It becomes 0, an empty gauge.
double Clamp01(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

// A horizontal gauge 113 pixels for 1.0.
void Bar(SimStatusDC& dc, int32_t x, int32_t y, double ratio, plat::ColorRef colour)
{
    // The ratio is not limited here, so a caller whose value can leave 0 to 1 passes it through
    // Clamp01 first. From x 50, a ratio of 0.5 ends the bar at 50 + 56.5 = 106.5, before
    // PanelPixel.
    dc.Gauge(x, y, PanelPixel(x + kGaugeLength * ratio), y, colour);
}

// The first fruit of that name decides, even if it has no plant, so null can mean either no such
// fruit or a fruit without a plant.
CPlant* FruitPlant(const char* fruitName)
{
    for (CFruit* fruit : g_World.m_fruitObjects)
        if (fruit && NameEquals(fruit->m_szName, fruitName)) return fruit->m_pPlant;
    return nullptr;
}

// The current plant, the plant under the cursor, or the first of a plant site's own.
CPlant* PanelPlant(const CSelf& self)
{
    CPlant* plant = self.m_pPlant;
    const CSite* site = self.m_pSite;
    // The cursor counts only at a site without the own-plants flag. With no current plant, the
    // second branch is therefore reached only when that flag is set.
    if (!plant && site && !(site->m_dwFlags & kSiteOwnPlants)) {
        const char* hotspot = self.m_szHotspot;
        // An 'A' hotspot is looked up by its whole name. For 'O' and 'R' the first letter is
        // dropped and the rest is the fruit's name, so a lone letter finds nothing.
        if (hotspot[0] == 'A')
            plant = g_World.FindPlant(hotspot);
        else if ((hotspot[0] == 'O' || hotspot[0] == 'R') && hotspot[1] != '\0')
            plant = FruitPlant(hotspot + 1);
    } else if (!plant && site && !site->m_plants.empty()) {
        plant = site->m_plants.front();
    }
    // This test covers all three ways of finding a plant. Null makes the panel show the site
    // alone.
    if (plant && (plant->m_dwFlags & kPlantNotSimulated)) return nullptr;
    return plant;
}

// The state word; true when the plant counts as dead.
bool DrawStateWord(SimStatusDC& dc, const CPlant& plant)
{
    // The bits are tested from healthy down to dead and the first one set wins. Unchanged health
    // does not count as rising.
    const uint32_t state = plant.m_dwHealthState;
    const bool rising = plant.m_dHealth > plant.m_dPreviousHealth;
    if (state & kPlantHealthy) {
        dc.String(89, 50, 49, kHealthy);
    } else if (state & kPlantStressed) {
        rising ? dc.String(201, 50, 49, kGreen) : dc.String(93, 50, 49, kDarkRed);
    } else if (state & kPlantUnhealthy) {
        rising ? dc.String(201, 50, 49, kGreen) : dc.String(91, 50, 49, kBrightRed);
    } else if (state & kPlantDead) {
        // A dead plant whose health is rising gets the green word and returns false, so DrawPlant
        // still fills its water gauges.
        if (rising) {
            dc.String(200, 50, 49, kGreen);
        } else {
            dc.String(92, 50, 49, kRed);
            return true;
        }
    }
    return false;
}

void DrawFruitWord(SimStatusDC& dc, const CPlant& plant)
{
    const uint32_t flags = plant.m_dwFlags;
    if (flags & kPlantNoFruitWord) return;
    const bool flowering = (flags & kPlantFlowering) != 0;
    uint32_t word = flowering ? 188 : 103;
    // At 0.4 health or below the fruit list is not consulted and the default word stands.
    if (plant.m_dHealth > 0.4) {
        const bool hotWet = plant.m_pCel && (plant.m_pCel->m_dwFlags & kCelHotAndWet);
        for (const CFruit* fruit : g_World.m_fruitObjects) {
            if (!fruit || fruit->m_pPlant != &plant) continue;
            if (fruit->m_byState == kFruitHanging) {
                // One hanging fruit settles the word, so the search stops. A fruit that is gone
                // sets only a provisional word, which a hanging one later in the list replaces.
                word = flowering ? 187 : 102;
                break;
            }
            if (fruit->m_byState != kFruitGone) continue;
            if (flowering) {
                // Without the flowering flag, 101 is chosen only if the cel is not of the kind the
                // plant's flags ask for. A plant that needs hot and wet keeps 103 in such a cel
                // and gets 101 elsewhere. Without a cel, hotWet is false.
                word = 189;
            } else if (!((flags & kPlantNeedsHotWet) && hotWet) &&
                       !((flags & kPlantNeedsNotHotWet) && !hotWet)) {
                word = 101;
            }
        }
    }
    dc.String(word, 50, 156, kFruitWord);
}

void DrawPlant(SimStatusDC& dc, const CPlant& plant)
{
    Bar(dc, 50, 76, plant.m_dHealth, kGold);
    // Zeroed, so the lower-casing loop has a terminator to stop at even if nothing is loaded.
    char name[101] = {};
    LoadGameString(plant.m_nNameStringID, name, sizeof name);
    for (char* c = name; *c; ++c) *c = plat::AsciiToLower(*c);
    dc.Text(name, 6, 30, kPale);

    const bool dead = DrawStateWord(dc, plant);
    DrawFruitWord(dc, plant);

    const uint32_t state = plant.m_dwHealthState;
    // y moves down only after a line is drawn, so the troubles close up without gaps: bits 0x1000
    // and 0x80 alone land at 84 and 102. All four end at 138, above the fruit word at 156.
    int32_t y = 84;
    const struct {
        uint32_t bit, id;
    } troubles[] = {{0x1000, 186}, {0x40, 183}, {0x80, 184}, {0x100, 185}};
    for (const auto& trouble : troubles) {
        if (!(state & trouble.bit)) continue;
        dc.String(trouble.id, 50, y, kDarkRed);
        y += 18;
    }

    // A leaf temperature of 40 fills the gauge (40 * 0.025 = 1) and 20 fills half.
    Bar(dc, 50, 219, Clamp01(plant.m_dLeafTemp * 0.025), kLeaf);
    if (state & 0x400)
        dc.String(182, 50, 226, kDarkRed);
    else if (state & 0x200)
        dc.String(181, 50, 226, kDarkRed);

    // 0xFFFFFFFF stands for no recorded rain, and the figure is then left out.
    if (plant.m_pCel && plant.m_pCel->m_dwTimeLastRain != 0xFFFFFFFF) {
        char text[32];
        // The rain time is in seconds and is cut down to its day before the subtraction: rain on
        // day 10, read on day 13, shows 2. Signed 64-bit values keep a result below zero from
        // wrapping.
        const int64_t days = int64_t{g_Timeline.m_dwDay} -
                             int64_t{plant.m_pCel->m_dwTimeLastRain / kSecondsPerDay} - 1;
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(days));
        dc.Text(text, 130, 259, kBlue, Align::Right);
    }

    // Death empties both water gauges whatever the stored rates are. The two words below still go
    // by the stored values.
    Bar(dc, 50, 306, dead ? 0 : plant.m_dWaterUptake, kWater);
    Bar(dc, 187, 306, dead ? 0 : Clamp01(plant.m_dTranspirationRate), kWater);
    if (plant.m_dStomatalAperture < 0.2) dc.String(350, 50, 318, kDarkRed);
    if (plant.m_dTranspirationRate > 0.2) dc.String(351, 187, 317, kBlue);
    // Zero capacity would divide by zero, so it counts as no photosynthesis. A rate of 3 against a
    // capacity of 4 fills 0.75 of the gauge.
    const double ps = plant.m_dPSCapacity != 0 ? plant.m_dPSRate / plant.m_dPSCapacity : 0;
    Bar(dc, 187, 359, Clamp01(ps), kPhotosynthesis);
}

// Biomes are told apart by address, not by content. 0 means no name, for null too, and DrawSite
// then draws none.
uint32_t BiomeNameId(const CBiome* biome)
{
    if (biome == &g_RainforestBiome) return 283;
    if (biome == &g_SavannahBiome) return 285;
    if (biome == &g_DeadBiome) return 289;
    if (biome == &g_OceanBiome || biome == &g_UnderseaBiome) return 195;
    return 0;
}

// The bounds are strict and tested from the top, so exactly 25 gives 71, not 70. The caller has
// already added the site's offset.
uint32_t AirWord(double t)
{
    if (t > 32) return 69;
    if (t > 25) return 70;
    if (t > 20) return 71;
    if (t > 16) return 72;
    if (t > 7) return 73;
    return 74;
}

uint32_t SoilWord(double water)
{
    if (water > 47.5) return 75;
    if (water > 30) return 76;
    if (water > 20) return 77;
    if (water > 5) return 78;
    return 79;
}

uint32_t HumidityWord(double humidity)
{
    if (humidity > 80) return 85;
    if (humidity > 70) return 86;
    if (humidity > 30) return 87;
    return 88;
}

void DrawSite(SimStatusDC& dc, const CSelf& self)
{
    const CSite* site = self.m_pSite;
    const CBiome* biome = self.m_pBiome;
    if (g_ProgressLinks.GetBiomeHealth && biome) {
        const double h = g_ProgressLinks.GetBiomeHealth(biome);
        Bar(dc, 518, 41, h, kGold);
        char text[32];
        // The clamp keeps the whole figure inside the buffer: even -1e9 takes only 12 characters
        // with its percent sign. A health of 0.456 shows as 46%.
        std::snprintf(text, sizeof text, "%0.0f%%", std::clamp(h * 100, -1e9, 1e9));
        // On the line under the biome's name: on one line a long name ran into the figure.
        dc.Text(text, kBiomeWordsX, kBiomeFigureY, kPale);
    }
    if (const uint32_t id = BiomeNameId(biome)) dc.String(id, kBiomeWordsX, kBiomeNameY, kPale);

    const CBiomeCel* cel = self.m_pCel;
    // The ocean flag takes precedence: a site with both flags never shows plant health here, even
    // when there is no ocean object.
    if (site && (site->m_dwFlags & kSiteOcean)) {
        if (g_World.m_pOcean) Bar(dc, 518, 218, g_World.m_pOcean->m_dHealth, kGold);
    } else if (site && (site->m_dwFlags & kSitePlantHealth)) {
        Bar(dc, 518, 218, site->PlantHealth(), kGold);
    }
    // All the weather words come from the cel. The health gauges and the biome name above do not
    // need it.
    if (!cel) return;
    const double offset =
        site ? site->GetTemperatureOffset(g_Timeline.m_wDiurnalState, g_Timeline.m_dDiurnalFraction)
             : 0.0;
    dc.String(AirWord(cel->m_dAirTemp + offset), 518, 226, kPale);
    dc.String(SoilWord(cel->m_dSoilWater), 518, 244, kPale);
    dc.String(cel->m_dWindSpeed != 0 ? 80 : 81, 518, 262, kPale);
    if (cel->m_dPollution > 20)
        dc.String(82, 518, 280, kBrightRed);
    else if (cel->m_dPollution > 10)
        dc.String(83, 518, 280, kDarkRed);
    else
        dc.String(84, 518, 280, kPale);
    dc.String(HumidityWord(cel->m_dHumidity), 518, 298, kPale);
}

}  // namespace

void CSelf::DrawInfoPanel(uint32_t show)
{
    // Hiding comes before all the checks below, so the panel can be closed in any state of the
    // player.
    if (!show) {
        ShowSimStatusWindow(0, nullptr, 0, 0xFFFFFFFF);
        m_bPanelShown = 0;
        return;
    }
    if (!m_bConscious || m_pJourneyPath) return;
    if (m_pFeature && m_pFeature->m_bOwnsWindow) return;
    const CBiome* biome = m_pBiome;
    if (biome == &g_ClubEdenBiome || biome == &g_HouseBiome || biome == &g_TunnelsBiome ||
        biome == &g_BasementsBiome) {
        return;
    }
    // While the panel is up, further show calls end here, so it is drawn once and keeps its
    // figures until it is hidden.
    if (m_bPanelShown || m_pGoggles || ConsoleCoversGame()) return;
    if (StalkerInState(kStalkerKilling)) return;

    ClearTopBar();
    ClearTextWindow();
    m_nMessageID = m_nSecondID = m_nQueuedID = 0;
    const CPlant* plant = PanelPlant(*this);

    m_bPanelShown = 1;
    const CPoint32 origin{0, 0};
    // The backgrounds go in before any gauge or word, the plant's over the site's, so that they do
    // not cover the figures.
    DisplaySimStatusImage("site_bk", &origin);
    if (plant) DisplaySimStatusImage("plant_bk", &origin);
    {
        // The inner scope releases the drawing context before the page is repainted and the window
        // shown.
        SimStatusDC dc;
        if (!dc) {
            // The flag was set before drawing began. Taking it back lets the next show call try
            // again instead of stopping at the check above.
            m_bPanelShown = 0;
            return;
        }
        if (plant) DrawPlant(dc, *plant);
        DrawSite(dc, *this);
    }
    RepaintMainPage();
    ShowSimStatusWindow(1, nullptr, 0, kShowAtOnce);
}
