/*
 * Builds a cel and matches it by name or first letter.
 */
#include "game/world/biome_cel.h"

#include "game/core/names.h"

CBiomeCel::CBiomeCel(const char* name, CBiome* biome, CWaterTank* tank, uint32_t flags)
    : m_pBiome(biome), m_pWaterTank(tank), m_dwFlags(flags)
{
    CopyName(name, m_szName);
}

bool CBiomeCel::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

bool CBiomeCel::IsLetter(char letter) const
{
    // An empty name has its terminator here, matching no printable letter.
    return m_szName[0] == letter;
}
