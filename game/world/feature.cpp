#include "game/world/feature.h"

#include <cstring>

#include "game/core/names.h"

CFeature::CFeature(const char* name, uint32_t flags, uint32_t powerMask)
    : m_dwFlags(flags), m_dwPowerMask(powerMask)
{
    CopyName(name, m_szName);
}

bool CFeature::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}
