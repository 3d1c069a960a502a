// The sites of the world and the special box sites, in the order of the world's site list.
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

#include "game/content/site_records.h"
#include "game/content/site_rows.h"
#include "game/features/fire.h"
#include "game/simulation/biome.h"
#include "game/world/site.h"
#include "game/world/world.h"

namespace {

// Palette pair, ambient sounds and sets by their numbers; 0 is none.
struct SiteRow {
    // Also the key for the site's sound rows, for the DB6Cave test and for the FindSite lookups at
    // the end, so renaming a site means changing those strings too.
    const char* name;
    // Shared by groups of rows rather than unique: RHUT has 284 to itself, while T1 carries the
    // 283 of the rainforest rows around it.
    uint32_t nameId;
    // Passed to CSite unchanged. T1, T7, T12 and T6, the tunnel sites standing on outdoor cels,
    // carry the flags of the row before them plus 0x41000000: R10's 0x80100 becomes T1's
    // 0x41080100.
    uint32_t flags;
    // Independent of the cel: T1 belongs to the tunnels' biome although it stands on cel R4.
    CBiome* biome;
    // Rows of one cel must be adjacent, and the cels must follow the order in which they are
    // built, since the cursor never goes back.
    const char* cel;
    // Both coordinates are nonzero only in the rows of g_RainforestBiome; sites may share a point,
    // as R7 and RHUT do.
    double mapX;
    double mapY;
    int palettes;
    int daySound;
    int nightSound;
    int deadSound;
    // The four parts of the day are looked up separately; a site whose set stays the same repeats
    // one number, as O1 does with 14.
    int daySet;
    int duskSet;
    int nightSet;
    int dawnSet;
};

// The music is the day and dead sound; one set serves every part of the day.
struct BoxSiteRow {
    const char* name;
    // 0 for EDeath and EGameEnd, which name no palette pair.
    int palettes;
    // 0 for EGameEnd alone, leaving it without music; sound set 34 is all it names.
    int music;
    int nightSound;
    int soundSet;
};

// clang-format off
const SiteRow kSites[] = {
    {"R1", 283, 0x80100u, &g_RainforestBiome, "R1", 3749.0, 1414.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R11", 283, 0x80100u, &g_RainforestBiome, "R1", 3749.0, 1414.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R2", 283, 0x80100u, &g_RainforestBiome, "R2", 3649.0, 1636.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R3", 283, 0x80100u, &g_RainforestBiome, "R3", 4000.0, 1180.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R4", 283, 0x82100u, &g_RainforestBiome, "R4", 3945.0, 1619.0, 4, 1, 2, 3, 2, 3, 4, 5},
    {"R10", 283, 0x80100u, &g_RainforestBiome, "R4", 3985.0, 1639.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"T1", 283, 0x41080100u, &g_TunnelsBiome, "R4", 0.0, 0.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R5", 283, 0x80100u, &g_RainforestBiome, "R5", 4243.0, 1377.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R6", 283, 0x80100u, &g_RainforestBiome, "R6", 4305.0, 1042.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R7", 283, 0x80100u, &g_RainforestBiome, "R7", 3678.0, 1021.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"RHUT", 284, 0x880100u, &g_RainforestBiome, "R7", 3678.0, 1021.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R8", 283, 0x80100u, &g_RainforestBiome, "R8", 4021.0, 879.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"R9", 283, 0x80100u, &g_RainforestBiome, "R9", 3799.0, 657.0, 4, 1, 2, 3, 1, 3, 4, 5},
    {"S1", 285, 0x280100u, &g_SavannahBiome, "S1", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S2", 285, 0x280100u, &g_SavannahBiome, "S2", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S3", 285, 0x280180u, &g_SavannahBiome, "S3", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S4", 285, 0x280100u, &g_SavannahBiome, "S4", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S4BAOBAB", 286, 0xa80100u, &g_SavannahBiome, "S4", 0.0, 0.0, 11, 4, 5, 6, 6, 7, 8, 9},
    {"S5", 285, 0x280100u, &g_SavannahBiome, "S5", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S6", 285, 0x280100u, &g_SavannahBiome, "S6", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"T7", 285, 0x41280100u, &g_TunnelsBiome, "S6", 0.0, 0.0, 10, 4, 5, 6, 6, 7, 8, 9},
    {"S7", 285, 0x280100u, &g_SavannahBiome, "S7", 0.0, 0.0, 10, 7, 8, 9, 10, 11, 12, 13},
    {"S8", 285, 0x280100u, &g_SavannahBiome, "S8", 0.0, 0.0, 10, 7, 8, 9, 10, 11, 12, 13},
    {"S9", 285, 0x280100u, &g_SavannahBiome, "S9", 0.0, 0.0, 10, 7, 8, 9, 10, 11, 12, 13},
    {"O1", 287, 0x2080000u, &g_OceanBiome, "O1", 0.0, 0.0, 12, 10, 0, 11, 14, 14, 14, 14},
    {"O2", 287, 0x80100u, &g_OceanBiome, "O1", 0.0, 0.0, 12, 10, 0, 11, 14, 14, 14, 14},
    {"T12", 287, 0x41080100u, &g_TunnelsBiome, "O1", 0.0, 0.0, 12, 10, 0, 11, 14, 14, 14, 14},
    {"W1", 288, 0x200u, &g_UnderseaBiome, "O1", 0.0, 0.0, 13, 12, 0, 13, 15, 15, 15, 15},
    {"W2", 288, 0x200u, &g_UnderseaBiome, "O1", 0.0, 0.0, 13, 12, 0, 13, 15, 15, 15, 15},
    {"W3", 288, 0x200u, &g_UnderseaBiome, "O1", 0.0, 0.0, 13, 12, 0, 13, 15, 15, 15, 15},
    {"DB1", 289, 0x81100u, &g_DeadBiome, "DB1", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"T6", 289, 0x41081100u, &g_TunnelsBiome, "DB1", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB3", 289, 0x5100u, &g_DeadBiome, "DB3", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB4", 289, 0x81100u, &g_DeadBiome, "DB4", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB5", 289, 0x85180u, &g_DeadBiome, "DB5", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB6", 289, 0x1100u, &g_DeadBiome, "DB6", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB6Cave", 289, 0x800000u, &g_DeadBiome, "DB6", 0.0, 0.0, 14, 14, 15, 16, 20, 20, 20, 20},
    {"DB7", 289, 0x81100u, &g_DeadBiome, "DB7", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB8", 289, 0x81100u, &g_DeadBiome, "DB7", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"DB9", 289, 0x81100u, &g_DeadBiome, "DB9", 0.0, 0.0, 14, 14, 15, 16, 16, 17, 18, 19},
    {"CE3", 290, 0x80800u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 17, 0, 0, 21, 22, 23, 24},
    {"CE4", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"CE5", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 17, 0, 0, 21, 22, 23, 24},
    {"CE6", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 17, 0, 0, 21, 22, 23, 24},
    {"CE7", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 17, 17, 17, 21, 22, 23, 24},
    {"CE7A", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 23, 0, 0, 25, 25, 25, 25},
    {"CE9", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"CE10", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"CE11", 290, 0x80800u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 16, 17, 0, 0, 21, 22, 23, 24},
    {"CE12", 290, 0x80400u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"CE15", 290, 0x80400u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"CE30", 290, 0x80c00u, &g_ClubEdenBiome, "CE", 0.0, 0.0, 15, 17, 0, 0, 21, 22, 23, 24},
    {"PH1", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 27, 27, 27, 27},
    {"PH2", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 27, 27, 27, 27},
    {"PH3", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 28, 28, 28, 28},
    {"PH5", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 27, 27, 27, 27},
    {"PH6", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 28, 27, 27, 27},
    {"PH7", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 27, 27, 27, 27},
    {"PH8", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 17, 18, 0, 0, 27, 27, 27, 27},
    {"PH9", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 20, 18, 0, 0, 27, 27, 27, 27},
    {"PH10", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 18, 19, 0, 0, 26, 26, 26, 26},
    {"PH11", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 18, 19, 0, 0, 26, 26, 26, 26},
    {"PH12", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 19, 19, 0, 0, 26, 26, 26, 26},
    {"PH13", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 21, 19, 0, 0, 26, 26, 26, 26},
    {"PH14", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 18, 19, 0, 0, 26, 26, 26, 26},
    {"PH15", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 18, 19, 0, 0, 26, 26, 26, 26},
    {"PH16", 304, 0x0u, &g_HouseBiome, "PH", 0.0, 0.0, 19, 19, 0, 0, 26, 26, 26, 26},
    {"PH17", 304, 0x10000u, &g_HouseBiome, "PH", 0.0, 0.0, 22, 20, 0, 0, 26, 26, 26, 26},
    {"BPOD", 291, 0x0u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BR", 292, 0x8000u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BRLIFT", 297, 0x0u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 5, 21, 0, 0, 29, 29, 29, 29},
    {"BS", 293, 0x8000u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BSLIFT", 298, 0x0u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 6, 21, 0, 0, 29, 29, 29, 29},
    {"BO", 294, 0x8000u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BOLIFT", 299, 0x0u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 7, 21, 0, 0, 29, 29, 29, 29},
    {"BP", 296, 0x8000u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BPLIFT", 301, 0x0u, &g_BasementsBiome, "BASEMENTS", 0.0, 0.0, 9, 21, 0, 0, 29, 29, 29, 29},
    {"BD", 295, 0x8000u, &g_BasementsBiome, "BD", 0.0, 0.0, 23, 21, 0, 0, 29, 29, 29, 29},
    {"BROCK", 290, 0x0u, &g_BasementsBiome, "BD", 0.0, 0.0, 23, 23, 0, 0, 25, 25, 25, 25},
    {"BDLIFT", 300, 0x0u, &g_BasementsBiome, "BD", 0.0, 0.0, 8, 21, 0, 0, 29, 29, 29, 29},
    {"T2", 302, 0x0u, &g_TunnelsBiome, "TR10DB1", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T3", 302, 0x0u, &g_TunnelsBiome, "TR10DB1", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T4", 302, 0x0u, &g_TunnelsBiome, "TDB1R10", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T5", 302, 0x0u, &g_TunnelsBiome, "TDB1R10", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T8", 302, 0x0u, &g_TunnelsBiome, "TS6O2", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T9", 302, 0x0u, &g_TunnelsBiome, "TS6O2", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T10", 302, 0x0u, &g_TunnelsBiome, "TO2S6", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
    {"T11", 302, 0x0u, &g_TunnelsBiome, "TO2S6", 0.0, 0.0, 24, 22, 0, 0, 30, 30, 30, 30},
};

const BoxSiteRow kBoxSites[] = {
    {"EAngel1", 1, 24, 0, 31},
    {"EAngel2", 2, 24, 0, 31},
    {"EPeyote1", 3, 25, 0, 32},
    {"EDeath", 0, 26, 0, 33},
    {"EGameEnd", 0, 0, 0, 34},
};
// clang-format on

struct CaveFireRow {
    const char* name;
    uint16_t effectId;
};
// The cave's fires, lit when the cave blows up; they warm it by 3.0 each.
constexpr CaveFireRow kCaveFires[] = {
    {"fcavefire1", 10140}, {"fcavefire2", 10141}, {"fcavefire3", 10142}};
// Passed to each of the three fires, so together they come to 9.0.
constexpr double kCaveFireStrength = 3.0;

// Builds the fires as features of the cave along with the site itself, in table order. The cave
// pointer must not be null; the caller checks this.
void AddCaveFires(CSite* cave)
{
    for (const CaveFireRow& row : kCaveFires) {
        cave->AddFeature(new (std::nothrow)
                             CFire(row.name, 0, "db6cave", row.effectId, kCaveFireStrength));
    }
}

// These keep the counts in the header equal to the tables: adding or removing a row without
// changing its count stops the build.
static_assert(std::size(kSites) == kSiteRowCount);
static_assert(std::size(kCaveFires) == kCaveFireRowCount);
static_assert(std::size(kBoxSites) == kBoxSiteRowCount);

}  // namespace

// Builds the run of site rows at the cursor that name this cel, adding each site to g_World, then
// its sounds, then the cave's fires. The cursor carries both table positions from cel to cel, so
// the caller must pass the same one throughout and build the cels in row order. If a cel is
// skipped, its rows stay next and no later cel gets sites.
void AddSitesOnCel(const char* celName, CBiomeCel* cel, SiteCursor& cursor)
{
    // Cel R1 takes the sites R1 and R11, moving cursor.site from 0 to 2, where the row for cel R2
    // ends the loop. The size test comes first to guard the read after the last row.
    while (cursor.site < std::size(kSites) && std::strcmp(kSites[cursor.site].cel, celName) == 0) {
        // Advancing before the site is built means that a site that fails is passed over, not
        // retried, and the rows after it are still reached.
        const SiteRow& row = kSites[cursor.site++];
        // The row's numbers become pointers to shared records here, so sites with the same number
        // point at the same sound or set.
        CSite* site = new (std::nothrow) CSite(
            row.name, row.nameId, row.flags, row.biome, cel, row.mapX, row.mapY,
            PalettePair(row.palettes), AmbientRecord(row.daySound), AmbientRecord(row.nightSound),
            AmbientRecord(row.deadSound), AmbientSet(row.daySet), AmbientSet(row.duskSet),
            AmbientSet(row.nightSet), AmbientSet(row.dawnSet));
        // A refused site is treated as missing from here on; the pointer is cleared so that
        // neither sounds nor fires are added to it.
        if (!g_World.AddSite(site)) site = nullptr;
        // Called even for a null site, because its sound rows must still be consumed; otherwise
        // they would stay at the cursor and keep every later site from getting its sounds.
        AddSiteSounds(row.name, site, cursor);
        if (site && std::strcmp(row.name, "DB6Cave") == 0) AddCaveFires(site);
    }
}

// Walks the whole table on each call, so a second call would build all five sites again. It leaves
// cursor.site alone, and since no sound row bears a box site's name, cursor.sound does not move
// either.
void AddBoxSites(SiteCursor& cursor)
{
    for (const BoxSiteRow& row : kBoxSites) {
        CSite* site = new (std::nothrow)
            CBoxSite(row.name, PalettePair(row.palettes), AmbientRecord(row.music),
                     AmbientRecord(row.nightSound), AmbientSet(row.soundSet));
        if (!g_World.AddSite(site)) site = nullptr;
        AddSiteSounds(row.name, site, cursor);
    }
}

// Looks the sites up by name, so it has to run after cels R7 and S4 have been built. A site that
// is not found is skipped. The levels are assigned, not added, so repeating the call does not pile
// them up.
void SetFeltTemperatureOffsets()
{
    // The hut holds the day's warmth at night; the hollow tree is shaded by day.
    if (CSite* hut = g_World.FindSite("RHUT")) hut->m_dNightLevel = 5.0;
    // The tree gets both levels, a swing of 10.0 between day and night, while the hut's day level
    // is left as constructed.
    if (CSite* baobab = g_World.FindSite("S4BAOBAB")) {
        baobab->m_dDayLevel = -5.0;
        baobab->m_dNightLevel = 5.0;
    }
}
