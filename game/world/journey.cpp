// A journey along a path: the link page with its transition palette and map, the walk with its
// footsteps, readout and terrain, the world run forward, the arrival and its end.
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/string_table.h"
#include "game/core/utilities.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/panel_readout.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/gfx/dc.h"

// Takes the player along a CPath in stages. BeginJourney draws the link page, Walk charges the
// energy, runs the clock forward and writes the readout, and Arrive steps the world and jumps to
// the destination's page. EndJourney then gives up the palette lock, and FinishJourney clears the
// player's current path, closes the footsteps and records the way taken. The path's journey flags
// and display flags are separate words that steer each stage, mostly through the tables below.
// Walk fills this sound handle and FinishJourney closes it, so the two must stay paired.
uint32_t g_hWalkSound = 0xFFFFFFFF;
JourneyHooks g_JourneyHooks = {};

namespace {

constexpr int32_t kMainWindow = -1;
// BeginJourney locks the transition palette under this owner and EndJourney unlocks the same one;
// the two uses must agree or the lock outlives the journey.
constexpr uint16_t kJourneyPaletteOwner = 10;
constexpr uint16_t kGogglesPaletteOwner = 1;

// Journey flags.
constexpr uint32_t kRainforest = 0x400000;
constexpr uint32_t kSavannah = 0x800000;
constexpr uint32_t kDeadBiome = 0x1000000;
// The journey bits of the way out of the dead biome's cave.
constexpr uint32_t kCaveExit = kDeadBiome | 0x1;
constexpr uint32_t kClub = 0x4000000;
constexpr uint32_t kTunnels = 0x2000000;
constexpr uint32_t kTunnels2 = 0x8000;
constexpr uint32_t kUndersea = 0x80000000;
// The three house bits of kTransitions together: 0x8000000, 0x10000000 and 0x20000000. Testing
// against it asks whether at least one is set.
constexpr uint32_t kHouse = 0x38000000;
constexpr uint32_t kBasements = 0x200000;
// kHouse, kClub and kBasements combined; a new bit here also silences the readout for that kind of
// journey.
constexpr uint32_t kNoReadout = 0x3C200000;

// Display flags.
constexpr uint32_t kArriveInside = 0x1;
constexpr uint32_t kArriveHigh = 0x4;
constexpr uint32_t kArriveView128 = 0x10;
constexpr uint32_t kNotDead = 0x20;
constexpr uint32_t kOpensReverse = 0x40;
constexpr uint32_t kClearsWindow = 0x80;
constexpr uint32_t kUphill = 0x40000;
constexpr uint32_t kDownhill = 0x80000;
constexpr uint32_t kDesertSteps = 0x800000;

struct Transition {
    uint32_t bit;
    const char* palette;
    const char* image;
};
// In the order they are tested: the first bit set chooses.
constexpr Transition kTransitions[] = {
    {kRainforest, "palettes\\trans\\rftrans.pal", nullptr},
    {kSavannah, "palettes\\trans\\strans.pal", nullptr},
    {0x40000000, "palettes\\trans\\otrans.pal", nullptr},
    {kUndersea, "palettes\\trans\\wtrans.pal", nullptr},
    {kDeadBiome, "palettes\\trans\\dbtrans.pal", nullptr},
    {kClub, "palettes\\trans\\cetrans.pal", nullptr},
    {kTunnels, "palettes\\trans\\ttrans.pal", nullptr},
    {kTunnels2, "palettes\\trans\\t2trans.pal", nullptr},
    {0x8000000, "palettes\\trans\\phtrans.pal", "living"},
    {0x10000000, "palettes\\trans\\phtrans.pal", "mezzo"},
    {0x20000000, "palettes\\trans\\comtrans.pal", "command"},
    {kBasements, "palettes\\trans\\btrans.pal", nullptr},
};

struct Letter {
    uint32_t bit;
    const char* image;
};
constexpr Letter kBasementLetters[] = {
    {0x10000, "BR"}, {0x20000, "BS"}, {0x40000, "BO"}, {0x80000, "BD"}, {0x100000, "BP"}};
// These bits are tested against the display flags, not the journey flags, although some values
// coincide: 0x400000 is grass steps here and kRainforest there. The first match is played, so the
// order matters when several bits are set.
constexpr Letter kFootsteps[] = {
    {0x100000, "sounds\\trans\\junjorn1.wav"},  {0x200000, "sounds\\trans\\mshjorn1.wav"},
    {0x400000, "sounds\\trans\\grsjorn1.wav"},  {0x800000, "sounds\\trans\\sndjorn1.wav"},
    {0x1000000, "sounds\\trans\\rubble1.wav"},  {0x2000000, "sounds\\trans\\pipjorn1.wav"},
    {0x4000000, "sounds\\trans\\strstep1.wav"}, {0x8000000, "sounds\\trans\\spirstep.wav"}};

// The biome whose visited sites a journey's map shows: the last of these bits set decides.
struct MapBiome {
    uint32_t bits;
    CBiome* biome;
};
const MapBiome kMapBiomes[] = {{kRainforest, &g_RainforestBiome},
                               {kSavannah, &g_SavannahBiome},
                               {kDeadBiome, &g_DeadBiome},
                               {kClub, &g_ClubEdenBiome},
                               {kTunnels | kTunnels2, &g_TunnelsBiome},
                               {kUndersea, &g_UnderseaBiome}};

// The readout's palette colour (186, 184, 134) and the terrain lines' texts.
constexpr plat::ColorRef kReadoutColour = plat::PaletteRgb(186, 184, 134);
constexpr uint32_t kTextJungle = 312;
constexpr uint32_t kTextSwampy = 313;
constexpr uint32_t kTextGrassland = 314;
constexpr uint32_t kTextDesert = 315;
constexpr uint32_t kTextUphill = 316;
constexpr uint32_t kTextDownhill = 317;
constexpr uint32_t kTextDead = 319;
constexpr double kSwampAbove = 40.0;

void Show(const char* image)
{
    g_EngineFX.ShowImage(image, 1, kMainWindow);
}

// A format with a single %s leaves b unused, which snprintf allows. Names longer than 31
// characters are cut to fit the buffer.
void ShowFormatted(const char* format, const char* a, const char* b = "")
{
    char image[32];
    std::snprintf(image, sizeof image, format, a, b);
    Show(image);
}

// Both ends must be wetter than the threshold, so 41 and 40 is not swampy. A missing site or cel
// counts as dry.
bool Swampy(const CSite* a, const CSite* b)
{
    return a && b && a->m_pCel && b->m_pCel && a->m_pCel->m_dSoilWater > kSwampAbove &&
           b->m_pCel->m_dSoilWater > kSwampAbove;
}

}  // namespace

// Seconds grow with length and with tiredness: the factor runs from 2 per unit of length at energy
// 100 to 8 at energy 0. Length 100 at energy 50 gives (0.5 * 3 + 1) * 100 * 2 = 500 seconds. The
// negated comparison also turns a NaN into 0.
uint32_t WalkingTime(double length, double energy)
{
    const double seconds = ((1.0 - energy * 0.01) * 3.0 + 1.0) * length * 2.0;
    // Energy above 100 would make it negative, a huge length beyond the clock's range.
    if (!(seconds > 0.0)) return 0;
    // Converting a double beyond the range of uint32_t is undefined in C++, so the result is
    // capped first.
    return seconds >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<uint32_t>(seconds);
}

WalkReadoutPlace WalkReadoutPlaceFor(uint32_t journeyFlags)
{
    if (journeyFlags & kSavannah) return kWalkReadoutPlaces[1];
    if (journeyFlags & kTunnels) return kWalkReadoutPlaces[2];
    if (journeyFlags & kTunnels2) return kWalkReadoutPlaces[3];
    return kWalkReadoutPlaces[0];
}

bool WritesWalkReadout(uint32_t journeyFlags)
{
    return !(journeyFlags & kNoReadout);
}

// The -1 comes back for exactly those journeys for which Walk gathers no terrain lines, so it is
// not used as a position there.
int32_t TerrainLinesXFor(uint32_t journeyFlags)
{
    if (journeyFlags & (kRainforest | kDeadBiome)) return kTerrainLinesX[0];
    if (journeyFlags & kSavannah) return kTerrainLinesX[1];
    return -1;
}

// Minutes are cut, not rounded: 59 seconds gives "<1" and 150 gives "2". The cost is shown as a
// loss, so 12.4 reads "-12", while anything up to 1 reads "<1".
WalkReadout FormatWalkReadout(double length, uint32_t walkSeconds, double energyCost)
{
    WalkReadout out{};
    std::snprintf(out.length, sizeof out.length, "  %0.0f", length);
    if (walkSeconds < 60)
        std::snprintf(out.time, sizeof out.time, "  <1");
    else
        std::snprintf(out.time, sizeof out.time, "  %d", static_cast<int>(walkSeconds / 60));
    if (energyCost <= 1.0)
        std::snprintf(out.cost, sizeof out.cost, "   <1");
    else
        std::snprintf(out.cost, sizeof out.cost, "   %0.0f", -energyCost);
    return out;
}

void CPath::BeginJourney()
{
    ShowGameObjects(0, 0);
    ShowPageCursor(0);
    if (g_PlayerLocationHooks.clearTextWindow) g_PlayerLocationHooks.clearTextWindow();
    g_World.SilenceLocalFX();
    // Released before the loop below loads the transition palette under the journey's own lock.
    if (*Player().goggles) g_EngineFX.UnlockPalette(kGogglesPaletteOwner);
    if (m_dwDisplayFlags & kClearsWindow) g_EngineFX.ClearWindow();
    for (const Transition& t : kTransitions) {
        if (!(m_dwJourneyFlags & t.bit)) continue;
        // Set at once (timed, no steps), under the journey's own palette lock.
        g_EngineFX.LoadPalette(t.palette, nullptr, 0, 1, kJourneyPaletteOwner, 0);
        if (t.image) Show(t.image);
        break;
    }

    // The map: the way, its ends and the places visited.
    const char* way = std::string_view(m_szImage).size() > 2 ? m_szImage + 2 : "";
    const char* origin = m_pSite ? m_pSite->m_szName : "";
    const char* destination = m_pDestination ? m_pDestination->m_szName : "";
    if (m_dwJourneyFlags & kHouse) {
        Show(origin);
        Show(way);
        ShowFormatted("%s_t", destination);
        ShowFormatted("%s_t", way);
        ShowFormatted("%s_hi", destination);
        for (const CSite* site : g_World.m_sites) {
            const bool houseOrBasement =
                site->m_pBiome == &g_HouseBiome || site->m_pBiome == &g_BasementsBiome;
            if (houseOrBasement && (site->m_dwFlags & kSiteVisited)) Show(site->m_szName);
        }
    } else if (!(m_dwJourneyFlags & kBasements)) {
        Show(way);
        ShowFormatted("%s_a", way);
        ShowFormatted("%s_t", way);
        Show(origin);
        ShowFormatted("%s_hi", destination);
        const CBiome* biome = nullptr;
        // There is no break, so a later table entry overrides an earlier one, the reverse of the
        // transition loop above. With no bit matched, biome stays null and no visited sites are
        // drawn.
        for (const MapBiome& b : kMapBiomes)
            if (m_dwJourneyFlags & b.bits) biome = b.biome;
        for (const CSite* site : g_World.m_sites) {
            if (biome && site->m_pBiome == biome && (site->m_dwFlags & kSiteVisited))
                Show(site->m_szName);
        }
        // CE3 is looked up by name whatever its biome, since the loop above draws just the sites
        // belonging to the dead biome.
        if (biome == &g_DeadBiome) {
            for (const CSite* site : g_World.m_sites)
                if (site->IsNamed("CE3") && (site->m_dwFlags & kSiteVisited)) Show("CE3");
        }
    } else {
        // The letters are not exclusive: each bit that is set adds its own picture.
        for (const Letter& letter : kBasementLetters)
            if (m_dwJourneyFlags & letter.bit) Show(letter.image);
        ShowFormatted("%s_a", way);
        if (m_dwDisplayFlags & kArriveHigh)
            ShowFormatted("%s%s_hi", origin, destination);
        else
            ShowFormatted("%s_hi", destination);
    }

    if (m_dwDisplayFlags & kOpensReverse) {
        // ReversePath may give null, in which case there is nothing to change. Only the top
        // display bit is cleared; the other flags of the way back stay as they were.
        if (CPath* back = ReversePath()) back->m_dwDisplayFlags &= ~0x80000000u;
    }
}

void CPath::Walk(const char* pageName)
{
    // Pages whose name does not start with L, in either case, are ignored before energy or time is
    // charged. The cast is needed because toupper is undefined for negative char values.
    if (!pageName || std::toupper(static_cast<unsigned char>(pageName[0])) != 'L') return;
    PlayerMembers& player = Player();
    if (*player.goggles) g_EngineFX.UnlockPalette(kGogglesPaletteOwner);

    // The time must be worked out before the cost is subtracted below, or the walk would be timed
    // with the energy left after it.
    const uint32_t seconds = WalkingTime(m_dLength, *player.energy);
    const double cost = GetEnergyCost(m_dLength, *player.weightCarried);
    *player.lastPathLength = m_dLength;
    *player.lastWalkTime = seconds;
    *player.lastWalkEnergy = cost;
    // The size of 12 leaves room for 11 characters and the terminating zero.
    std::snprintf(player.lastPath, 12, "%s", m_szImage);
    *player.energy -= cost;

    g_Timeline.SkipTime(seconds, 1);

    for (const Letter& steps : kFootsteps) {
        if (!(m_dwDisplayFlags & steps.bit)) continue;
        g_EngineFX.PlayLoopedWav(steps.image, 0, &g_hWalkSound, nullptr, 0);
        break;
    }

    if (WritesWalkReadout(m_dwJourneyFlags)) {
        const WalkReadoutPlace at = WalkReadoutPlaceFor(m_dwJourneyFlags);
        const WalkReadout readout = FormatWalkReadout(m_dLength, seconds, cost);
        CPanelReadout text(kMainWindow, kReadoutColour, 0);
        text.TextEndingAt(at.x, at.y[0], readout.length);
        text.TextEndingAt(at.x, at.y[1], readout.time);
        text.TextEndingAt(at.x, at.y[2], readout.cost);
    }

    // The terrain lines under one another.
    std::vector<uint32_t> lines;
    const int32_t x = TerrainLinesXFor(m_dwJourneyFlags);
    const bool swampy = Swampy(m_pSite, m_pDestination);
    if (m_dwJourneyFlags & (kRainforest | kDeadBiome)) {
        lines.push_back(kTextJungle);
        if (swampy) lines.push_back(kTextSwampy);
    } else if (m_dwJourneyFlags & kSavannah) {
        if (m_dwDisplayFlags & kDesertSteps) {
            lines.push_back(kTextDesert);
        } else {
            lines.push_back(kTextGrassland);
            if (swampy) lines.push_back(kTextSwampy);
        }
    }
    // Journeys outside the rainforest, dead biome and savannah stop here, so they get no dead or
    // hill lines either, whatever their display flags say.
    if (lines.empty()) return;
    const CBiomeCel* destinationCel = m_pDestination ? m_pDestination->m_pCel : nullptr;
    // Either display flag suppresses the line, as does a destination without a cel. A plant health
    // of exactly 0.2 still counts as dead.
    if (!(m_dwDisplayFlags & (kArriveInside | kNotDead)) && destinationCel &&
        destinationCel->m_dPlantHealth <= 0.2) {
        lines.push_back(kTextDead);
    }
    if (m_dwDisplayFlags & kUphill)
        lines.push_back(kTextUphill);
    else if (m_dwDisplayFlags & kDownhill)
        lines.push_back(kTextDownhill);
    CPanelReadout text(kMainWindow, kReadoutColour, 0);
    int32_t y = kTerrainLinesTop;
    for (uint32_t id : lines) {
        text.Text(x, y, FindGameString(id));
        y += kTerrainLineStep;
    }
}

uint32_t CPath::Arrive()
{
    // Tired walkers take longer to arrive; below no energy the wait stays at a second.
    double energy = *Player().energy;
    // The clamp keeps the wait between 0 and 1000 ms; energy above 100 would otherwise give a
    // negative number, whose conversion to unsigned is undefined. Energy 75 waits about 250 ms.
    Clamp(&energy, 0.0, 100.0);
    WaitMs(static_cast<uint32_t>((1.0 - energy * 0.01) * 1000.0));
    StepWholeWorld(1);

    if (!m_pDestination) {
        // A way that leads nowhere ends where it began.
        LogLine("VivaGame.dll: CPath::Arrive no destination for %s", m_szImage);
        // No page is left behind to end the journey, so its end runs here.
        EndJourney();
        FinishJourney();
        return 0;
    }
    const char* destination = m_pDestination->m_szName;
    uint32_t jumped = 0;
    // Both the dead biome bit and bit 0x1 must be set, hence the comparison with the whole mask.
    // An empty hook or one answering zero falls through to the ordinary arrivals, where arriving
    // inside takes precedence over the 128 view.
    if ((m_dwJourneyFlags & kCaveExit) == kCaveExit && g_JourneyHooks.caveExitArmed &&
        g_JourneyHooks.caveExitArmed()) {
        jumped = g_EngineFX.JumpToPage(destination, 140, 0, 1, 0);
    } else if (m_dwDisplayFlags & kArriveInside) {
        char page[32];
        std::snprintf(page, sizeof page, "%s_i", destination);
        jumped = g_EngineFX.JumpToPage(page, 0, 0, 1, 1);
    } else if (m_dwDisplayFlags & kArriveView128) {
        jumped = g_EngineFX.JumpToPage(destination, m_nViewX, 128, 1, 1);
    } else {
        const int32_t y = (m_dwDisplayFlags & kArriveHigh) ? 0 : 328;
        jumped = g_EngineFX.JumpToPage(destination, m_nViewX, y, 1, 1);
    }
    // A failed jump (logged by the jump) ends the journey rather than run the world forward
    // again at every idle call.
    if (!jumped) {
        // EndJourney comes first here as well, so the palette lock is gone before the path is
        // dropped. On success neither is called from this method, and the caller gets 1.
        EndJourney();
        FinishJourney();
        return 0;
    }
    return 1;
}

void CPath::EndJourney()
{
    g_EngineFX.UnlockPalette(kJourneyPaletteOwner);
    // The destination loads its palettes afresh.
    g_pLastPaletteSet = nullptr;
    *Player().timeLastJourney = g_Timeline.m_dwTime;
}

void CPath::FinishJourney()
{
    *Player().journeyPath = nullptr;
    // 0xFFFFFFFF marks that no sound is open, as on a journey whose display flags chose no
    // footsteps.
    if (g_hWalkSound != 0xFFFFFFFF) g_EngineFX.CloseWav(&g_hWalkSound);
    // The whole flag word is merged, not just the biome bit, so the world gathers the bits of
    // every such path finished. If both biome bits were set, the rainforest alone would record it.
    if (m_dwJourneyFlags & kRainforest)
        g_World.m_dwRainforestPaths |= m_dwJourneyFlags;
    else if (m_dwJourneyFlags & kSavannah)
        g_World.m_dwSavannahPaths |= m_dwJourneyFlags;
}
