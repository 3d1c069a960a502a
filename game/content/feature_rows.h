// The form of a feature row of the world build: each row constructs one feature and registers
// it with its site (and so with the world) or with the world alone; a probe also with the
// world's and its biome's sensor lists. The rows count themselves, so that the operation can
// tell a list left short.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/simulation/biome.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/world.h"

class CBiomeCel;
class CBox;
class CSpotAvi;

class FeatureRows {
public:
    // Registered with the world alone.
    template <class T>
    T* World(T* feature)
    {
        ++m_rows;
        return g_World.AddFeature(feature) ? feature : nullptr;
    }
    // Registered with its site, which also registers it with the world; a site not found
    // leaves it with the world alone, in its place in the list.
    template <class T>
    T* Site(CSite* site, T* feature)
    {
        ++m_rows;
        const uint32_t added = site ? site->AddFeature(feature) : g_World.AddFeature(feature);
        return added ? feature : nullptr;
    }
    // A probe: its site, then the world's sensors, then its biome's.
    template <class T>
    T* Probe(CSite* site, CBiome& biome, T* probe)
    {
        if (!Site(site, probe)) return nullptr;
        g_World.AddSensor(probe);
        biome.AddSensor(probe);
        return probe;
    }
    // A probe registered with the world alone, then as a sensor.
    template <class T>
    T* WorldProbe(CBiome& biome, T* probe)
    {
        return Probe(nullptr, biome, probe);
    }

    size_t Count() const { return m_rows; }

private:
    size_t m_rows = 0;
};

// The game's keys, which the cabinets' locks take: either opens either cabinet, so that the
// one offered first leaves the other for the second.
inline std::vector<std::string> GameKeys()
{
    return {"forekey", "corvkey"};
}

// The site of the rows that follow; a site not found is logged with the finder's line.
CSite* SiteNamed(const char* name);
// The cel a probe reads: its site's; none without a site.
CBiomeCel* CelOf(const CSite* site);
// Switched on before it is registered.
template <class T>
T* Activated(T* feature)
{
    if (feature) feature->Activate();
    return feature;
}
// The feature the named site stands for.
void SetSiteFeature(const char* site, CFeature* feature);
// Also in the site's feature list, without a second registration with the world.
void AlsoAtSite(const char* site, CFeature* feature);

// A box with the movie effects it alone holds; without the box they are freed.
CBox* NewBox(const char* name, uint32_t flags, uint32_t powerMask, const char* page2, uint16_t id,
             uint32_t openAtStart, uint32_t closable, const char* path1, const char* path2,
             CSpotAvi* openMovie, CSpotAvi* closeMovie, CSpotAvi* firstOpenMovie);

// The two halves of the operation, in the order of the world's feature list. The second ends
// early, FALSE, when the last tunnel site is missing.
void AddBiomeFeatures(FeatureRows& rows);
bool AddHouseAndBasementFeatures(FeatureRows& rows);
