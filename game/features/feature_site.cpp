/*
 * The lookups walk the world's sites and their paths, skipping null entries. The first match wins,
 * so the order of m_sites and m_paths decides, except in DeclareStateHotspots, which goes through
 * every site. Names are copied out with strnlen, so one that fills its whole field without a
 * terminator is still read within bounds.
 */
#include "game/features/feature_site.h"

#include <strings.h>

#include <cstring>

#include "game/world/feature.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/world.h"

std::string SiteViewOf(const CFeature& feature)
{
    for (const CSite* site : g_World.m_sites) {
        if (site && site->HasFeature(&feature))
            return std::string(site->m_szName, strnlen(site->m_szName, sizeof site->m_szName));
    }
    return {};
}

bool WayHotspotLeadsAlong(const CFeature& feature, const char* wayHotspot, const CPath& path)
{
    // "js_" alone is refused; of "js_ce3" the part "ce3" must equal the destination's name, in
    // upper or lower case.
    if (!wayHotspot || strncasecmp(wayHotspot, "js_", 3) != 0 || !wayHotspot[3]) return false;
    return path.m_pSite && path.m_pDestination && path.m_pSite->HasFeature(&feature) &&
           strcasecmp(wayHotspot + 3, path.m_pDestination->m_szName) == 0;
}

std::string GuardedLink(const CFeature& feature, bool (*guards)(const CFeature&, const CPath&))
{
    for (const CSite* site : g_World.m_sites) {
        if (!site) continue;
        for (const CPath* path : site->m_paths) {
            if (!path || !guards(feature, *path)) continue;
            return std::string(path->m_szImage, strnlen(path->m_szImage, sizeof path->m_szImage));
        }
    }
    return {};
}

void DeclareStateHotspots(const CFeature& feature, PageControls& out, const std::string& closed,
                          const std::string& open)
{
    const std::string name(feature.m_szName, strnlen(feature.m_szName, sizeof feature.m_szName));
    for (const CSite* site : g_World.m_sites) {
        if (!site || !site->HasFeature(&feature)) continue;
        const std::string view(site->m_szName, strnlen(site->m_szName, sizeof site->m_szName));
        // A feature named "door" gives "door_c" and "door_o" on each such view; held by two sites,
        // it adds four entries.
        out.push_back({view, name + "_c", ControlKind::kPageLink, "", closed, ""});
        out.push_back({view, name + "_o", ControlKind::kPageLink, "", open, ""});
    }
}
