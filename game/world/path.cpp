#include "game/world/path.h"

#include <cstdio>

#include "game/core/log_text.h"
#include "game/world/world.h"

CPath::CPath(CSite* site, const char* destination, int32_t viewX, const char* linkName,
             uint32_t journeyFlags, uint32_t displayFlags, double length)
    : m_pSite(site),
      m_pDestination(g_World.FindSite(destination)),
      m_nViewX(viewX),
      m_dwDisplayFlags(displayFlags),
      m_dwJourneyFlags(journeyFlags),
      m_dLength(length)
{
    std::snprintf(m_szImage, sizeof m_szImage, "%s", linkName ? linkName : "");
    if (!m_pDestination)
        LogLine("VivaGame.dll: CPath::CPath iffy site name, %s", destination ? destination : "");
}

void CPath::Save(plat::ByteWriter& w) const
{
    w.WriteU32(m_dwDisplayFlags);
}

bool CPath::Load(plat::ByteReader& r)
{
    uint32_t flags = 0;
    if (!r.ReadU32(flags)) return false;
    m_dwDisplayFlags = flags;
    return true;
}

double CPath::GetEnergyCost(double length, double weightCarried)
{
    return (weightCarried * 0.03 + 1.0) * length * 0.01;
}
