/*
 * Turns story milestones into changes in the world and rates how the game stands. SetMilestone
 * asks MilestoneReady about each new bit and passes it to RunMilestone, whose effects reach the
 * player, the circuits, the features and the babies through global objects. The milestone word is
 * shared state: it keeps a set bit from running its effect again, serves as a condition for other
 * milestones and adds to the score. ComputeScore and GetBiomeHealth use the same helpers to sum
 * cels and ocean, the first for a percentage and the second for a share. A static initialiser
 * hands out pointers and callbacks into g_GameProgress before the game asks for them.
 */
#include "game/story/game_progress.h"

#include <bit>
#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/objects/baby.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/water_tank.h"
#include "game/story/creatures.h"
#include "game/world/feature.h"
#include "game/world/game_object.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/tick.h"

CGameProgress g_GameProgress;

namespace {

constexpr uint32_t kMilestoneBasementFuses = 0x40;
constexpr uint32_t kMilestoneFirstVisit = 0x8;
constexpr uint32_t kMilestoneStatue = 0x200;
constexpr uint32_t kMilestoneDream4 = 0x400;
// The late milestones wait while the console covers the game or the clock runs the world
// forward, so that the player sees them happen.
constexpr uint32_t kLateMilestones = 0xF0000000;
// Milestones announced by the milestone sound once their effect has run.
constexpr uint32_t kMilestonesWithSound =
    0x1 | 0x2 | 0x8 | 0x800 | 0x1000 | 0x4000 | 0x8000 | 0x20000 | 0x40000 | 0x80000 | 0x10000000;

// The pause's palette lock.
constexpr uint16_t kPausePaletteOwner = 9;
// Top-bar messages: the flood drains, the evolution biome regrows.
constexpr uint32_t kMessageFloodDraining = 1;
constexpr uint32_t kMessageRegrowing = 38;
// The ocean's health weighs as much as nine cels.
constexpr double kOceanWeight = 9.0;
// Seven game days from the helicopter to the hunt.
constexpr uint32_t kChaseDelay = 604800;
// The basement circuits whose fuses the milestone blows, and the dead biome's.
constexpr uint32_t kBasementCircuits[] = {0x1000004, 0x1000002, 0x1000008, 0x1000010};
constexpr uint32_t kDeadBiomeCircuits[] = {0x8001000, 0x8000800, 0x8000400, 0x8002000};
// Spot-effect groups: the house artefact movies, the creature.
constexpr uint16_t kFxHouseArtefacts = 50010;
constexpr uint16_t kFxCreature = 40000;

void PlaySound(const char* file)
{
    g_EngineFX.PlayWav(file, 0, 0);
}

void EarnDream(uint32_t dreams, uint32_t next)
{
    // Subjects pile up while the next dream is replaced: EarnDream(1 | 2, 2) adds two subjects and
    // names 2 as next, whatever was waiting before.
    g_Self.m_dwDreamSubjects |= dreams;
    g_Self.m_dwNextDream = next;
}

bool ScoredCel(const CBiomeCel* cel)
{
    return cel->m_pBiome && (cel->m_pBiome->m_dwFlags & kBiomeScored);
}

// Adds the cel's refreshed plant health when its biome counts.
void AddScoredCel(CBiomeCel* cel, double& sum, double& count)
{
    if (!ScoredCel(cel)) return;
    // The refresh must come before the sum, which would otherwise use the health left from an
    // earlier update.
    cel->UpdatePlantHealth();
    sum += cel->m_dPlantHealth;
    count += 1.0;
}

void AddOcean(double& sum, double& count)
{
    if (!g_World.m_pOcean) return;
    // Sum and count grow by the same weight, so sum / count stays a mean: one cel at 0.5 with the
    // ocean at 1.0 gives (0.5 + 9) / 10 = 0.95.
    sum += g_World.m_pOcean->m_dHealth * kOceanWeight;
    count += kOceanWeight;
}

// The babies of the rainforest come to life in their home places.
void BringBackBabies()
{
    for (int n = 1; n <= 7; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "baby%d", n);
        CGameObj* baby = g_World.FindGameObject(name);
        if (!baby) {
            EngineLog(g_szLogText);
            continue;
        }
        baby->m_bExists = 1;
        // The life state belongs to CBaby alone; an object of another class under this name is
        // only marked as existing and sent home.
        if (auto* weird = dynamic_cast<CBaby*>(baby)) weird->m_wLifeState = kBabyAlive;
        ReturnGameObjectHome(name);
    }
}

// The dead biome's babies that the engine brings home come to life.
void BringBackDeadBiomeBabies()
{
    for (int n = 1; n <= 6; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "dbaby%d", n);
        // The result picks the babies here: one that could not be brought home keeps its state,
        // unlike the rainforest's, which are marked before they are sent.
        if (!ReturnGameObjectHome(name)) continue;
        if (CGameObj* baby = g_World.FindGameObject(name)) {
            baby->m_bExists = 1;
            if (auto* weird = dynamic_cast<CBaby*>(baby)) weird->m_wLifeState = kBabyAlive;
        } else {
            EngineLog(g_szLogText);
        }
    }
}

// An object left on the page where the story has moved on goes.
void DestroyIfLyingOn(const char* object, const char* page)
{
    // An object that lies anywhere else is left alone.
    if (!GameObjectLiesOn(object, page)) return;
    if (CGameObj* found = g_World.FindGameObject(object)) found->Destroy();
}

void TurnOffFeature(const char* name)
{
    if (CFeature* feature = g_World.FindFeature(name)) {
        feature->TurnOff();
    } else {
        EngineLog(g_szLogText);
    }
}

// The world's environment phase, its pages and the body reach the progress through these.
[[maybe_unused]] const bool g_bProgressLinked = [] {
    g_EngineFXHooks.consoleOpen = [] { return g_GameProgress.m_bConsoleOpen != 0; };
    g_ProgressLinks.pdwMilestones = &g_GameProgress.m_dwMilestones;
    g_ProgressLinks.SetMilestone = [](uint32_t bits) { g_GameProgress.SetMilestone(bits); };
    // These addresses stay good for the whole run because g_GameProgress is a global object.
    g_ProgressLinks.pbGameEnd = &g_GameProgress.m_bGameEnd;
    g_ProgressLinks.pbDeath = &g_GameProgress.m_bDeath;
    g_ProgressLinks.pbLoading = &g_GameProgress.m_bLoading;
    g_ProgressLinks.GetBiomeHealth = [](const CBiome* biome) {
        return g_GameProgress.GetBiomeHealth(biome);
    };
    return true;
}();

}  // namespace

void CGameProgress::Reset()
{
    // Only the two ending flags go; the milestones and the score stay as they are. With m_bGameEnd
    // at 0 the next game-end page starts from its first display.
    m_bGameEnd = 0;
    m_bDeath = 0;
}

void CGameProgress::Init() {}

void CGameProgress::StartBenchmark(const char* text)
{
    LogLine("benchmark: %s", text ? text : "");
    m_dwBenchmarkStart = plat::GetTickCount();
}

void CGameProgress::StopBenchmark()
{
    // Unsigned subtraction gives the right span even when the tick counter wraps between start and
    // stop.
    const uint32_t elapsed = plat::GetTickCount() - m_dwBenchmarkStart;
    // A measurement shorter than the calibration took no time of its own.
    m_dwLastBenchmark = elapsed > m_dwBenchmarkCalibration ? elapsed - m_dwBenchmarkCalibration : 0;
    LogLine("benchmark: %ums", m_dwLastBenchmark);
}

void CGameProgress::ReleasePausePaletteLock(uint32_t active)
{
    if (active == 1) g_EngineFX.UnlockPalette(kPausePaletteOwner);
}

void CGameProgress::SetMilestone(uint32_t bits)
{
    // The loop ends when the top bit is shifted out and leaves 0. The order matters for
    // conditions: 0x8 and 0x40 given together both run, as 0x8 is set by the time 0x40 is tested,
    // but 0x200 is tested before 0x400.
    for (uint32_t bit = 1; bit != 0; bit <<= 1) {
        if (!(bits & bit) || (m_dwMilestones & bit)) continue;
        // Set before the effect runs, so a SetMilestone call made from within the effect would not
        // start it a second time.
        m_dwMilestones |= bit;
        if (!MilestoneReady(bit)) {
            // A refused bit leaves no trace and is not queued; the caller has to offer it again
            // later.
            m_dwMilestones &= ~bit;
            continue;
        }
        RunMilestone(bit);
        if (bit & kMilestonesWithSound) PlaySound("sounds\\misc\\mileston.wav");
    }
}

bool CGameProgress::MilestoneReady(uint32_t bit) const
{
    if (bit & kLateMilestones) return !m_bConsoleOpen && !g_bMediaMuted;
    if (bit == kMilestoneBasementFuses) return (m_dwMilestones & kMilestoneFirstVisit) != 0;
    if (bit == kMilestoneStatue) {
        // Milestone 0x400 itself makes 4 the next dream, so the statue waits until that value has
        // changed again.
        return (m_dwMilestones & kMilestoneDream4) != 0 && g_Self.m_dwNextDream != 4;
    }
    return true;
}

void CGameProgress::RunMilestone(uint32_t bit)
{
    switch (bit) {
        case 0x1:
            if (CWaterTank* tank = g_World.FindWaterTank("R4Tank")) {
                // Fills the tank to one percent above its own volume: a volume of 1000 gets 1010.
                tank->m_dWaterVol = tank->m_dVolume * 1.01;
            } else {
                EngineLog(g_szLogText);
            }
            if (!m_bConsoleOpen) g_Self.DisplayTopBar(1, kMessageFloodDraining, kTopBarBlank, 0);
            break;
        case 0x2:
            EarnDream(64, 64);
            g_Self.m_dwFlags &= ~kSelfHelpOn;
            break;
        case 0x10:
            EarnDream(1 | 2, 2);
            break;
        case kMilestoneBasementFuses: {
            // Power is read before any fuse blows, as the sparks and the sound belong only to a
            // circuit that was live. The fuses blow either way.
            bool powered = false;
            for (uint32_t circuit : kBasementCircuits)
                powered = powered || g_World.IsPowered(circuit);
            if (powered) {
                g_EngineFX.PlayAvi("movies\\basement\\sprks_BR.avi", 990, 486, 0, 0, "nowhere", 0,
                                   0, 0, 1);
                PlaySound("sounds\\basement\\fuseblow.wav");
            }
            for (uint32_t circuit : kBasementCircuits) g_World.BlowFuses(circuit);
            break;
        }
        case 0x80:
            EarnDream(32, 32);
            break;
        case 0x100:
            EarnDream(8, 8);
            break;
        case kMilestoneStatue:
            PlaySound("sounds\\objects\\statue.wav");
            break;
        case kMilestoneDream4:
            EarnDream(4, 4);
            break;
        case 0x800:
            // Dream 4 has been dreamt.
            g_Self.m_dwFlags |= 4;
            BringBackBabies();
            break;
        case 0x2000:
            EarnDream(16, 16);
            break;
        case 0x8000:
            g_World.m_dWindSpeedMin = 0.0;
            g_World.m_dWindSpeedMax = 20.0;
            g_World.m_dBlueSkyMin = 0.5;
            g_World.SwitchFX(kFxHouseArtefacts, 0);
            break;
        case 0x10000:
            g_World.SwitchFX(kFxCreature, 1);
            break;
        case 0x40000:
            EarnDream(128 | 512, 128);
            break;
        case 0x80000:
            g_World.m_dBlueSkyMin = 0.0;
            break;
        case 0x100000:
            EarnDream(256, 256);
            break;
        case 0x10000000:
            // No console test is needed here, unlike for 0x1: MilestoneReady holds this bit back
            // while the console is open.
            g_Self.DisplayTopBar(1, kMessageRegrowing, kTopBarBlank, 0);
            BringBackDeadBiomeBabies();
            DestroyIfLyingOn("wifelet", "nce3dead");
            DestroyIfLyingOn("pamphlet", "nce4recep");
            for (const char* name :
                 {"fce7fire1", "fce7fire2", "fce7fire3", "fce7fire4", "fce3fount"})
                TurnOffFeature(name);
            break;
        case 0x20000000:
            PlaySound("sounds\\misc\\helicopt.wav");
            // The deadline is in game time, in seconds: 7 * 24 * 60 * 60 = 604800. Until this
            // milestone it stays at all ones, which means not armed.
            g_SubTechHandler.m_dwChaseDeadline = g_Timeline.m_dwTime + kChaseDelay;
            break;
        case 0x40000000:
            for (uint32_t circuit : kDeadBiomeCircuits) g_World.BlowFuses(circuit);
            break;
        case 0x80000000:
            PlaySound("sounds\\misc\\helicopt.wav");
            break;
        default:
            // The other milestones only mark the story's progress.
            break;
    }
}

void CGameProgress::ComputeScore()
{
    const std::vector<CSite*>& sites = g_World.m_sites;
    size_t visited = 0;
    for (const CSite* site : sites) {
        if (site->m_dwFlags & kSiteVisited) ++visited;
    }
    // A world without sites has no share of them to score.
    m_dScore = sites.empty()
                   ? 0.0
                   : static_cast<double>(visited) / static_cast<double>(sites.size()) * 50.0;
    // Visited sites give up to 50 points and each milestone bit 2 more: 30 of 120 sites and 10
    // milestones make 12.5 + 20 = 32.5.
    m_dScore += 2.0 * std::popcount(m_dwMilestones);

    double sum = 0.0;
    double count = 0.0;
    for (CBiomeCel* cel : g_World.m_biomeCels) AddScoredCel(cel, sum, count);
    AddOcean(sum, count);
    // With nothing to count the average is 0, not a division by zero. The death page compares this
    // percentage with 80, so ComputeScore has to run before its pictures are chosen.
    m_dAverageBiomeHealth = count > 0.0 ? sum / count * 100.0 : 0.0;
}

// The method is const for the progress only; it still refreshes the plant health of the biome's
// scored cels.
double CGameProgress::GetBiomeHealth(const CBiome* biome) const
{
    if (!biome) return -1.0;
    double sum = 0.0;
    double count = 0.0;
    for (CBiomeCel* cel : biome->m_cels) AddScoredCel(cel, sum, count);
    if (biome == &g_OceanBiome || biome == &g_UnderseaBiome) AddOcean(sum, count);
    // The -1.0 sets a biome with nothing to measure apart from one whose health really is 0.
    return count > 0.0 ? sum / count : -1.0;
}
