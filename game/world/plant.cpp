/*
 * Builds a plant and tests its stored name against a given one.
 */
#include "game/world/plant.h"

#include "game/core/names.h"

CPlant::CPlant(const char* name, uint32_t flags) : m_dwFlags(flags)
{
    CopyName(name, m_szName);
}

bool CPlant::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}
