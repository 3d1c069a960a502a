// A site's record with its paths' display flags: whatever the slot holds, the site takes it
// whole or changes nothing. What it takes is used as the game uses it: every path displayed,
// clicked, walked to its destination and opened; the site's record saved then must load into
// a site built alike and save again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/body/self.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "tests/fuzz/game_fuzz.h"

namespace {

CBiomeCel* Cel(const char* name, CBiome& biome)
{
    auto* cel = new CBiomeCel(name, 0, &biome, 1.0,
                              {30.0, 30.0, 85.0, 21.0, 0.03, 1.0, 1.0, 7.0, 30.0, 20.0, 0.0},
                              nullptr, nullptr, 0);
    biome.AddCel(cel);
    g_World.AddBiomeCel(cel);
    return cel;
}

CSite* Site(const char* name, CBiome& biome, uint32_t flags)
{
    auto* site = new CSite(name, 300, flags, &biome, Cel(name, biome), 0, 0, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    g_World.AddSite(site);
    return site;
}

// R4 with a path of every journey kind, to R10, to the house, to a basement and to no site.
CSite* BuildSites()
{
    vivfuzz::PrepareGameCase();
    FillPlayerHooks();
    CSite* r4 = Site("R4", g_RainforestBiome, 0);
    Site("R10", g_RainforestBiome, 0x80000000);
    Site("PH1", g_HouseBiome, 0x80000000);
    Site("BS", g_BasementsBiome, 0);
    const struct {
        const char* destination;
        const char* link;
        uint32_t journeyFlags;
    } paths[] = {
        {"R10", "L_R4R10", 0x400000}, {"R10", "L_R4R10", 0x800000}, {"PH1", "L_R4PH1", 0x8000000},
        {"BS", "L_R4BS", 0x230000},   {"R2", "L_R4R2", 0x1000001},  {"R10", "L_R4R10", 0x80008000},
    };
    for (const auto& p : paths) {
        r4->AddPath(new CPath(r4, p.destination, 100, p.link, p.journeyFlags, 0, 9.0));
    }
    return r4;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CSite* site = BuildSites();
    uint8_t before[kSiteRecordSize] = {};
    if (!site->Save(before, sizeof before)) std::abort();
    if (!site->Load(data, size)) {
        uint8_t after[kSiteRecordSize] = {};
        site->Save(after, sizeof after);
        if (std::memcmp(before, after, sizeof before) != 0) std::abort();
        return 0;
    }

    g_Self.m_pSite = site;
    g_Self.m_pCel = site->m_pCel;
    for (CPath* path : site->m_paths) {
        path->Display();
        path->OnHotspot();
        g_Self.m_pJourneyPath = path;
        path->BeginJourney();
        path->Walk(path->m_szImage);
        path->Arrive();
        path->EndJourney();
        path->FinishJourney();
        path->Open(1);
        path->Display();
    }

    uint8_t saved[kSiteRecordSize] = {};
    if (!site->Save(saved, sizeof saved)) std::abort();
    CSite* fresh = BuildSites();
    uint8_t again[kSiteRecordSize] = {};
    if (!fresh->Load(saved, sizeof saved) || !fresh->Save(again, sizeof again)) std::abort();
    if (std::memcmp(saved, again, sizeof saved) != 0) std::abort();
    return 0;
}
