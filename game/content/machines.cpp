// The machines of the biomes, Club Eden, the house, the basements, the lifts and the tunnels,
// and the machines switched on once the world around them is built.
#include <cstddef>
#include <new>

#include "game/content/feature_rows.h"
#include "game/content/world_build.h"
#include "game/core/engine_calls.h"
#include "game/core/log_text.h"
#include "game/features/box.h"
#include "game/world/site.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"

namespace {

// The seals built after the last tunnel site's lookup.
constexpr size_t kSealsAfterLastTunnel = 4;
// The emergency pumps' water flows.
constexpr size_t kPumpFlows = 4;

// A feature the world must hold by now; a missing one is logged with the finder's line.
CFeature* BuiltFeature(const char* name)
{
    CFeature* feature = g_World.FindFeature(name);
    if (!feature) EngineLog(g_szLogText);
    return feature;
}

}  // namespace

CSite* SiteNamed(const char* name)
{
    CSite* site = g_World.FindSite(name);
    if (!site) EngineLog(g_szLogText);
    return site;
}

CBiomeCel* CelOf(const CSite* site)
{
    return site ? site->m_pCel : nullptr;
}

void SetSiteFeature(const char* site, CFeature* feature)
{
    if (CSite* found = SiteNamed(site)) found->m_pFeature = feature;
}

void AlsoAtSite(const char* site, CFeature* feature)
{
    if (!feature) return;
    if (CSite* found = SiteNamed(site)) found->m_features.push_back(feature);
}

CBox* NewBox(const char* name, uint32_t flags, uint32_t powerMask, const char* page2, uint16_t id,
             uint32_t openAtStart, uint32_t closable, const char* path1, const char* path2,
             CSpotAvi* openMovie, CSpotAvi* closeMovie, CSpotAvi* firstOpenMovie)
{
    auto* box = new (std::nothrow) CBox(name, flags, powerMask, page2, id, openAtStart, closable,
                                        path1, path2, openMovie, closeMovie, firstOpenMovie);
    if (!box) {
        delete openMovie;
        delete closeMovie;
        delete firstOpenMovie;
    }
    return box;
}

void InitFeatures()
{
    const size_t features = g_World.m_features.size();
    const size_t waterFlows = g_World.m_waterflows.size();
    FeatureRows rows;
    AddBiomeFeatures(rows);
    const bool whole = AddHouseAndBasementFeatures(rows);
    CheckListGrowth("features", features, g_World.m_features.size(),
                    rows.Count() + (whole ? 0 : kSealsAfterLastTunnel));
    CheckListGrowth("water flows", waterFlows, g_World.m_waterflows.size(), kPumpFlows);
}

void StartRainAndTide()
{
    // Their start needs the basements' fuse boxes, the water flows and the local sounds; the
    // first rain machine's all-day window was set with its row.
    for (const char* rain : {"fr1rain", "fr6rain", "fr9rain"}) {
        if (CFeature* feature = BuiltFeature(rain)) feature->TurnOn();
    }
    if (CFeature* tide = BuiltFeature("fbo1Tide")) tide->Activate();
}
