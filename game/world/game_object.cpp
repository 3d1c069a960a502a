#include "game/world/game_object.h"

#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/names.h"

CGameObj::CGameObj(const char* name, uint32_t nameStringId, uint32_t flags, double weight)
    : m_nNameStringID(nameStringId), m_dwFlags(flags), m_dWeight(weight)
{
    CopyName(name, m_szName);
}

bool CGameObj::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

uint32_t CGameObj::SetVariant(const char* variant, int32_t flag)
{
    if (!ChangeGameObjectVariation(m_szName, variant, static_cast<uint32_t>(flag))) return 0;
    // The engine has refused a name that does not fit, so the variant fits its field here.
    size_t n = variant ? strnlen(variant, sizeof m_szVariant - 1) : 0;
    std::memset(m_szVariant, 0, sizeof m_szVariant);
    if (n) std::memcpy(m_szVariant, variant, n);
    return 1;
}

bool GameObjectLiesOn(const char* object, const char* page, GameObjectInfo* info)
{
    GameObjectInfo local{};
    GameObjectInfo& out = info ? *info : local;
    if (!GetGameObjectInfo(object, &out)) return false;
    char zonePage[kNameFieldSize] = {};
    char occupant[kNameFieldSize] = {};
    uint32_t hotspot = 0;
    if (!GetDropZoneInfo(out.words[kGameObjectInfoDropZone], zonePage, &hotspot, occupant)) {
        return false;
    }
    return NameEquals(zonePage, page);
}
