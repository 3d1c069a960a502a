// The hidden test mode's typed commands, tested in a fixed order: each changes the world, the
// body, the clock or the palette, or writes state to the engine log.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/events/key_events.h"
#include "game/objects/goggles.h"
#include "game/simulation/air_flow.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/simulation/plant.h"
#include "game/simulation/water_flow.h"
#include "game/simulation/water_tank.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

namespace {

// The window argument ShowImage and ClearWindow get in this file.
constexpr int32_t kMainWindow = -1;
constexpr uint32_t kTraceCategory = 24;
constexpr uint32_t kTracePower = 7;
// The carriage return that has to end a GOTO, whose page name has no fixed length. The other
// commands are compared over their whole length, so a word that still carries this character
// matches none of them.
constexpr char kEnter = 13;

// The word is the command followed by exactly `digits` decimal digits: their number.
bool Numbered(const std::string& word, const char* command, size_t digits, int* number)
{
    const size_t length = std::strlen(command);
    // The length is compared first, so leading zeros have to be typed: with two digits SKIP05
    // matches, while SKIP5 and SKIP005 do not. It also keeps a short command from matching the
    // front of a longer word.
    if (word.size() != length + digits || word.compare(0, length, command) != 0) return false;
    int n = 0;
    for (size_t i = length; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        // For SKIP12 the value goes from 0 to 1 to 12. The callers ask for at most four digits, so
        // it stays within 9999 and cannot overflow. The result is stored only after the last digit
        // has passed, so a failed match leaves the caller's number as it was.
        n = n * 10 + (word[i] - '0');
    }
    *number = n;
    return true;
}

void Trace(const char* text, uint32_t category = kTraceCategory)
{
    DebugTrace(text, category);
}

// Hands each plant of the player's present site to the callable by reference, so changes stick. It
// does nothing when the player is at no site, and the list must hold no null pointers.
template <typename Each>
void ForSitePlants(Each each)
{
    if (CSite* site = g_Self.m_pSite)
        for (CPlant* plant : site->m_plants) each(*plant);
}

// Draws the site's state for the player's location first and the main window after it, so the
// window shows the new state. Without a site the window is still redrawn.
void ShowSiteAgain()
{
    if (g_Self.m_pSite) g_Self.m_pSite->DisplayState(g_Self.m_szLocation);
    g_EngineFX.RedrawMainWindow();
}

// Writes the three health figures and the state directly and draws nothing, so a caller follows it
// with ShowSiteAgain.
void MakePlantsHealthy()
{
    ForSitePlants([](CPlant& p) {
        p.m_dShortTermHealth = p.m_dLongTermHealth = p.m_dHealth = 1.0;
        p.m_dwHealthState = 0;
    });
}

// The site's plants healthy and its cel's soil as given: the tank emptied or filled.
void SetSiteWater(bool wet)
{
    MakePlantsHealthy();
    // The cel is reached through the site; when either is absent only the plants change. A cel
    // without a tank still gets its soil water set.
    if (CBiomeCel* cel = g_Self.m_pSite ? g_Self.m_pSite->m_pCel : nullptr) {
        if (CWaterTank* tank = cel->m_pWaterTank) tank->m_dWaterVol = wet ? tank->m_dVolume : 0.0;
        cel->m_dSoilWater = wet ? 47.5 : 1.0;
    }
    ShowSiteAgain();
}

// The health is skipped in a world without an ocean, but the images and the site are handled all
// the same. The site's OnLeave runs before the site is displayed again, though the player has not
// moved.
void SetOceanHealth(double health)
{
    if (g_World.m_pOcean) g_World.m_pOcean->m_dHealth = health;
    g_EngineFX.ShowImage("healthy", 0, kMainWindow);
    g_EngineFX.ShowImage("dead", 0, kMainWindow);
    if (g_Self.m_pSite) g_Self.m_pSite->OnLeave();
    ShowSiteAgain();
}

// Writes the fields themselves, not through the setters RunValueCommand uses. The full mark of 100
// cannot be typed there, since those commands take two digits and end at 99.
void RestoreBody()
{
    g_Self.m_dHealth = g_Self.m_dEnergy = g_Self.m_dHydration = g_Self.m_dNutrition =
        g_Self.m_dProtein = 100.0;
    g_Self.m_dTemperature = 50.0;
    g_Self.m_dwFumes = 0;
    g_EngineFX.PlayRandomWav("sounds\\corvath\\sighs\\sigh", 4);
}

void HunkyDory()
{
    RestoreBody();
    if (g_World.m_pOcean) g_World.m_pOcean->m_dHealth = 1.0;
    // Runs only while the kPowerAeb flag is set. Each flag is changed before the matching call, so
    // CutPower and RestorePower already find the new flag word.
    if (g_World.m_dwPowerFlags & kPowerAeb) {
        g_World.m_dwPowerFlags &= ~kPowerAeb;
        g_World.CutPower(kPowerAeb);
        g_World.m_dwPowerFlags |= kPowerDeadBiome;
        g_World.RestorePower(kPowerDeadBiome);
    }
    // The air is cleaned in the whole world's cels, whereas MakePlantsHealthy below reaches only
    // the plants of the player's site.
    for (CBiomeCel* cel : g_World.m_biomeCels) {
        cel->SetPollution(0.0);
        cel->SetOxygen(21.0);
        cel->SetCO2(0.03);
    }
    MakePlantsHealthy();
    ShowSiteAgain();
}

void GoTo(const std::string& word)
{
    // Drops the four letters in front and the Enter behind: a word of 8 characters leaves 3 for
    // the page name. The caller has checked for more than 5 characters; with fewer the unsigned
    // subtraction would wrap.
    const std::string page = word.substr(4, word.size() - 5);
    g_EngineFX.PlayWav("sounds\\misc\\teleport.wav", 0, 0);
    // The fade to white comes before the window is cleared and the page changed, and the fade to
    // the current palette comes last, so the new page appears out of white.
    g_EngineFX.FadeToColour(255, 255, 255, 1, 100, 0);
    ClearWindow(kMainWindow, 255);
    g_Self.ClearTextWindow();
    g_Self.m_bTopBarShown = 0;
    g_EngineFX.JumpToPage(page.c_str(), 0, 328, 0, 0);
    g_EngineFX.FadeToCurrentPalette(1);
}

void RunForward(uint32_t seconds, bool restartEffects)
{
    // Time moves first, because the daylight and the sounds below are to follow the hour arrived
    // at, not the one left.
    g_Timeline.SkipTime(seconds, 1);
    g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    // A machine switched on while the world ran forward is heard from now.
    g_World.PlayLocalFX();
    // SKIP ends here; FF and ZZ go on to start the page's effects and refresh those of the site.
    if (!restartEffects) return;
    if (g_Self.m_pPage) g_Self.m_pPage->StartAllFX();
    if (g_Self.m_pSite) g_Self.m_pSite->RefreshEffects(g_Self.m_szLocation);
    g_World.PlayLocalFX();
}

// One line of the memory estimate: a list's entries at a fixed size each.
template <typename List>
double LogListMemory(const char* what, const List& list, uint32_t entrySize)
{
    // The count becomes a double before it is multiplied, so a long list cannot overflow an
    // integer. For example, 4096 entries of 256 bytes give 1.0 MB.
    double megabytes = double(list.size()) * entrySize / (1024.0 * 1024.0);
    LogLine("%s: %zu x %u bytes = %f MB", what, list.size(), entrySize, megabytes);
    return megabytes;
}

// Each entry by its position in its list, never by its address.
template <typename List, typename Name>
void LogEntries(const char* what, const List& list, uint32_t entrySize, Name name)
{
    size_t index = 0;
    for (const auto* entry : list) {
        LogLine("%s %zu %s: %u bytes", what, index++, name(*entry), entrySize);
    }
}

// The entry sizes are written in as numbers, not taken with sizeof, so they do not follow a change
// to a class. Five of them appear twice, in the sums and in the entry lines, and the two places
// must agree.
void LogLibraryMemory()
{
    double total = 0;
    total += LogListMemory("pages", g_World.m_pages, 108);
    total += LogListMemory("biome cels", g_World.m_biomeCels, 272);
    total += LogListMemory("water tanks", g_World.m_waterTanks, 120);
    total += LogListMemory("air flows", g_World.m_airflows, 72);
    total += LogListMemory("water flows", g_World.m_waterflows, 64);
    total += LogListMemory("spot effects", g_World.m_FX, 124);
    total += LogListMemory("local effects", g_World.m_localFX, 28);
    total += LogListMemory("features", g_World.m_features, 88);
    total += LogListMemory("plants", g_World.m_plants, 280);
    total += LogListMemory("game objects", g_World.m_objects, 64);
    // The sites enter the total at 256 bytes each without a line of their own, so the logged list
    // lines add up to less than the total when there are sites.
    total += double(g_World.m_sites.size()) * 256 / (1024.0 * 1024.0);
    LogEntries("cel", g_World.m_biomeCels, 272, [](const CBiomeCel& c) { return c.m_szName; });
    LogEntries("tank", g_World.m_waterTanks, 120, [](const CWaterTank& t) { return t.m_szName; });
    LogEntries("air flow", g_World.m_airflows, 72, [](const CAirFlow&) { return ""; });
    LogEntries("water flow", g_World.m_waterflows, 64, [](const CWaterFlow&) { return ""; });
    LogEntries("feature", g_World.m_features, 88, [](const CFeature& f) { return f.m_szName; });
    LogLine("total: %f MB", total);
}

// Commands without a number, in the order they are tested.
bool RunPlainCommand(const std::string& w)
{
    char line[128];
    // A known word counts as handled even when there is nothing to act on: TEST away from a
    // feature writes nothing and still returns true.
    if (w == "TEST") {
        if (g_Self.m_pFeature) {
            std::snprintf(line, sizeof line, "pod power: %f", g_Self.m_pFeature->m_dPowerUsage);
            Trace(line, kTracePower);
        }
    } else if (w == "BLOWFUSE") {
        g_World.BlowFuses(0x8001000);
    } else if (w == "HAPPYENDING") {
        g_EngineFX.JumpToPage("eGameEnd_0", 0, 0, 1, 0);
    } else {
        return false;
    }
    return true;
}

bool RunTintCommand(const std::string& w)
{
    struct Tint {
        const char* more;
        const char* less;
        // A pointer to the colour's member, so one loop serves all three colours and both
        // directions.
        int32_t CEngineFX::*offset;
    };
    static constexpr Tint kTints[] = {{"MORERED", "LESSRED", &CEngineFX::m_nTintRed},
                                      {"MOREGREEN", "LESSGREEN", &CEngineFX::m_nTintGreen},
                                      {"MOREBLUE", "LESSBLUE", &CEngineFX::m_nTintBlue}};
    int n = 0;
    for (const Tint& t : kTints) {
        bool more = Numbered(w, t.more, 3, &n);
        if (!more && !Numbered(w, t.less, 3, &n)) continue;
        // The number replaces the offset and is not added to it: MORERED050 sets 50, LESSRED050
        // sets -50, and 000 with either word takes the tint away.
        g_EngineFX.*t.offset = more ? n : -n;
        g_EngineFX.ReapplyPalette();
        return true;
    }
    return false;
}

// The body's and the current cel's values by number.
bool RunValueCommand(const std::string& w)
{
    struct BodyValue {
        const char* command;
        void (CSelf::*set)(double);
    };
    static constexpr BodyValue kBody[] = {{"HEALTH", &CSelf::SetHealth},
                                          {"ENERGY", &CSelf::SetEnergy},
                                          {"NUTRITION", &CSelf::SetNutrition},
                                          {"HYDRATION", &CSelf::SetHydration},
                                          {"TEMP", &CSelf::SetTemperature}};
    struct CelValue {
        const char* command;
        size_t digits;
        // Turns the typed whole number into the setter's unit. CO20300 is the command CO2 with
        // 0300, and 300 * 0.0001 gives 0.03, the value HunkyDory sets.
        double scale;
        void (CBiomeCel::*set)(double);
    };
    static constexpr CelValue kCel[] = {
        {"SOILTEMP", 3, 1.0, &CBiomeCel::SetSoilTemp}, {"AIRTEMP", 3, 1.0, &CBiomeCel::SetAirTemp},
        {"HUMIDITY", 2, 1.0, &CBiomeCel::SetHumidity}, {"OXYGEN", 2, 1.0, &CBiomeCel::SetOxygen},
        {"CO2", 4, 0.0001, &CBiomeCel::SetCO2},        {"SMELL", 2, 1.0, &CBiomeCel::SetPollution}};
    int n = 0;
    for (const BodyValue& b : kBody) {
        if (!Numbered(w, b.command, 2, &n)) continue;
        (g_Self.*b.set)(n);
        return true;
    }
    if (Numbered(w, "PLANTHEALTH", 2, &n)) {
        if (CPlant* plant = g_Self.m_pPlant) {
            // Typed as hundredths: PLANTHEALTH50 gives 0.5, and 99 gives 0.99, the most that can
            // be typed. Only the plant the player is at changes.
            plant->m_dLongTermHealth = plant->m_dShortTermHealth = plant->m_dHealth = n * 0.01;
            plant->m_dwHealthState = 0;
            plant->Display(1);
        }
        return true;
    }
    if (Numbered(w, "CLOUD", 2, &n)) {
        // The figure is cloud, the field is blue sky, hence the subtraction: CLOUD25 leaves 0.75
        // and CLOUD00 a full 1.0.
        g_World.m_dBlueSky = 1.0 - n * 0.01;
        return true;
    }
    for (const CelValue& c : kCel) {
        if (!Numbered(w, c.command, c.digits, &n)) continue;
        CBiomeCel* cel = g_Self.m_pSite ? g_Self.m_pSite->m_pCel : nullptr;
        if (cel) (cel->*c.set)(n * c.scale);
        return true;
    }
    if (Numbered(w, "POWER", 2, &n)) {
        g_World.m_dPower = n;
        return true;
    }
    if (Numbered(w, "GOGGLES", 2, &n)) {
        // The cast gives null both for a missing object and for one of another class, so either
        // way the power is left alone.
        if (auto* goggles = dynamic_cast<CGoggles*>(g_World.FindGameObject("goggles"))) {
            goggles->SetPower(n);
        }
        return true;
    }
    return false;
}

template <typename List>
void DumpEach(const List& list)
{
    for (auto* entry : list) entry->Dump();
}

bool RunDumpCommand(const std::string& w)
{
    struct Dump {
        const char* command;
        void (CWorld::*dump)();
    };
    // The names are compared whole, so the order of the rows does not matter. DUMPFX lists the
    // local effects, and the world's own effect list is under DUMPSPOTFX.
    static constexpr Dump kDumps[] = {{"DUMPWORLD", &CWorld::Dump},
                                      {"DUMPCELS", &CWorld::DumpBiomeCels},
                                      {"DUMPTANKS", &CWorld::DumpWaterTanks},
                                      {"DUMPAIRFLOWS", &CWorld::DumpAirFlows},
                                      {"DUMPWATERFLOWS", &CWorld::DumpWaterFlows},
                                      {"DUMPPLANTS", &CWorld::DumpPlants},
                                      {"DUMPFEATURES", &CWorld::DumpFeatures},
                                      {"DUMPOBJECTS", &CWorld::DumpGameObjects},
                                      {"DUMPSENSORS", &CWorld::DumpSensors},
                                      {"DUMPFX", &CWorld::DumpLocalFX},
                                      {"DUMPSPOTFX", &CWorld::DumpFX}};
    for (const Dump& d : kDumps) {
        if (w != d.command) continue;
        (g_World.*d.dump)();
        return true;
    }
    if (w == "DUMPOCEAN") {
        if (g_World.m_pOcean) g_World.m_pOcean->Dump();
        if (CWaterTank* tide = g_World.FindWaterTank("TIDE")) tide->Dump();
    } else if (w == "DUMPPAGEFX") {
        if (CPage* page = g_Self.m_pPage) {
            DumpEach(page->m_FX);
            DumpEach(page->m_occFX);
            DumpEach(page->m_occLoopedFX);
        }
    } else if (w == "DUMPSITEFX") {
        if (g_Self.m_pSite) DumpEach(g_Self.m_pSite->m_FX);
    } else if (w == "DUMPSELF") {
        g_Self.Dump();
    } else {
        return false;
    }
    return true;
}

bool RunNumberedCommand(const std::string& w)
{
    // Stops at the first group that knows the word, so a word is carried out once.
    if (RunTintCommand(w) || RunValueCommand(w) || RunDumpCommand(w)) return true;
    if (w == "NOCHEAT") {
        // Clears the whole flag word, immortality included, while IMMORTAL adds its one bit and
        // keeps the others.
        CheatFlags = 0;
    } else if (w == "IMMORTAL") {
        CheatFlags |= kCheatImmortal;
    } else if (w == "LOGFILES") {
        DumpTimingStats(nullptr, 1);
    } else if (w == "LOGMEM") {
        LogMemory(0);
    } else if (w == "LOGDLLMEM") {
        LogLibraryMemory();
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Returns true once the word has matched a command, even one that found nothing to change, and
// false when no group knows it. Comparison is exact, so a word still being typed gives false
// unless it is already a command itself.
bool RunTypedCommand(const std::string& w)
{
    char line[128];
    int n = 0;
    if (RunPlainCommand(w)) return true;
    // In this chain n doubles as the sign of a match: it stays at 0 or more after a damping
    // command and becomes -1 otherwise. DAMPA50 stores 0.5 and DAMPB07 stores -7.
    if (Numbered(w, "DAMPA", 2, &n)) {
        g_EngineFX.m_dDampingFactor = n * 0.01;
    } else if (Numbered(w, "DAMPB", 2, &n)) {
        g_EngineFX.m_dDampingWeight = -n;
    } else if (Numbered(w, "DAMPS", 2, &n)) {
        // The damping keeps at most 50 past moves.
        if (n >= 1 && n <= 49) g_EngineFX.m_nDampingLength = n;
    } else if (!Numbered(w, "DAMPM", 2, &n)) {
        n = -1;
    }
    if (n >= 0) {
        // Reached by a DAMPS outside 1 to 49 too: the length then stays as it was, but the damping
        // still starts afresh.
        g_EngineFX.ResetDamping();
        return true;
    }

    if (w == "NOSYNTHS") {
        g_Synth.m_wState = 7;
    } else if (w == "CRASH") {
        g_Self.m_dHealth = 10.0;
        g_Synth.Attack();
    } else if (w == "BANG") {
        g_EngineFX.PlayAvi("movies\\deadbiom\\explode.avi", 304, 0, 0, 0, "nowhere", 0, 0, 0, 1);
    } else if (w == "WHERE") {
        Trace(g_Self.m_szLocation);
    } else if (w == "DEAD") {
        ForSitePlants([](CPlant& p) {
            p.m_dLongTermHealth = p.m_dHealth = 0.0;
            // The update runs at the present game time with the health already at zero. The state
            // is cleared after it, so the zero stands whatever the update made of it.
            p.Update(g_Timeline.m_dwTime);
            p.m_dwHealthState = 0;
        });
        ShowSiteAgain();
    } else if (Numbered(w, "PLANTS", 2, &n)) {
        ForSitePlants([n](CPlant& p) {
            // PLANTS40 gives 0.4. The short-term health keeps its value here, unlike with
            // PLANTHEALTH and HEALTHY.
            p.m_dLongTermHealth = p.m_dHealth = n * 0.01;
            p.m_dwHealthState = 0;
        });
        if (CSite* site = g_Self.m_pSite) {
            site->BlendPalette();
            site->DisplayState(g_Self.m_szLocation);
            g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
            g_EngineFX.RedrawMainWindow();
            site->OnEnter(g_Self.m_szLocation);
            RepaintMainPage();
        }
    } else if (w == "HEALTHY") {
        MakePlantsHealthy();
        ShowSiteAgain();
    } else if (w == "DRY" || w == "WET") {
        SetSiteWater(w == "WET");
    } else if (w == "OCEANDEAD" || w == "OCEANOK") {
        // The ocean's health is a fraction: healthy is 1.0.
        SetOceanHealth(w == "OCEANOK" ? 1.0 : 0.0);
    } else if (w.size() > 5 && w.compare(0, 4, "GOTO") == 0 && w.back() == kEnter) {
        // The size test above leaves room for the four letters, at least one character of a page
        // name and the Enter.
        GoTo(w);
    } else if (w == "TZING") {
        RestoreBody();
    } else if (w == "HUNKYDORY") {
        HunkyDory();
    } else if (w == "X") {
        uint32_t width = 0, origin = 0, x = 0;
        GetViewDirection(&width, &origin, &x);
        // Made signed before the subtraction so that it can fall below zero: an x of 400 gives 80,
        // and an x of 100 gives -220, which the next line brings round by one panorama width.
        int32_t offset = static_cast<int32_t>(x) - 320;
        if (offset < 0) offset += kPanoramaWidth;
        std::snprintf(line, sizeof line, "x: %d, x - 320: %d north: %d", static_cast<int>(x),
                      static_cast<int>(offset), static_cast<int>(origin));
        Trace(line);
    } else if (Numbered(w, "ATTACK", 1, &n) && n <= 3) {
        // Only 0 to 3 get here. ATTACK4 has the right form but fails the range test, goes on down
        // the chain and ends as an unknown word.
        std::snprintf(line, sizeof line, "movies\\synth\\attack%d.avi", n);
        g_EngineFX.PlayAvi(line, 0, 0, 0, 0, "nowhere", 0, 0, 0, 1);
    } else if (w == "WATER") {
        g_Self.Drink(190);
    } else if (w == "ADRENALINE") {
        g_Self.Consume(30);
    } else if (w == "TRIP") {
        g_Self.Consume(180);
    } else if (w == "BANANA") {
        g_Self.Eat(20.0, 0.1, 0.0, 1);
    } else if (w == "FF" || w == "ZZ") {
        // One game hour for FF and twelve for ZZ, in seconds.
        RunForward(w == "FF" ? 3600 : 43200, true);
    } else if (Numbered(w, "SKIP", 2, &n)) {
        // The number is in hours: SKIP05 runs 18000 seconds, and the longest, SKIP99, 356400.
        RunForward(static_cast<uint32_t>(n) * 3600, false);
    } else if (w == "TIME") {
        Trace(g_Timeline.m_szClock);
    } else if (w == "MALARIA") {
        g_Self.CatchMalaria();
    } else if (w == "CHLOROQUINE") {
        g_Self.Consume(80);
    } else if (w == "CINCHONA") {
        g_Self.Consume(150);
    } else if (w == "MIXON" || w == "MIXOFF") {
        // Both words go through the same flows, and the comparison gives the state wanted. The 42
        // here is an air flow's id, apart from the water flow's 42 used for DRAINON.
        for (uint16_t id : {41, 42, 44}) g_World.SetAirFlowsOn(id, w == "MIXON");
    } else if (w == "DRAINON" || w == "DRAINOFF") {
        for (uint16_t id : {100, 42}) g_World.SetWaterFlowsOn(id, w == "DRAINON");
    } else if (Numbered(w, "MS", 2, &n)) {
        // Only the 32 bits of the milestone word; other numbers only empty the word.
        if (n <= 31) {
            // Shifting a 32-bit value by 32 or more is undefined, which the test above rules out.
            // MS05 gives 0x20, logged as Milestone 20.
            const uint32_t bit = uint32_t{1} << n;
            std::snprintf(line, sizeof line, "Milestone %x", bit);
            EngineLog(line);
            g_GameProgress.SetMilestone(bit);
        }
    } else {
        return RunNumberedCommand(w);
    }
    return true;
}
