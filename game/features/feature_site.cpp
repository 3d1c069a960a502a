#include "game/features/feature_site.h"

#include <cstring>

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
