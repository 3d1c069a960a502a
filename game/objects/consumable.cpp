// The champagne bottles: one drink each, kept when the body will not take it.
#include "game/objects/consumable.h"

#include "game/body/self.h"
#include "game/core/log_text.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr uint16_t kChampagne = 60;
constexpr uint16_t kMescal = 320;

}  // namespace

bool WaitsForCharacterSong(uint16_t kind)
{
    return (kind == kChampagne || kind == kMescal) && g_Self.m_hCharacterSound != kSelfNoHandle;
}

CConsumable::CConsumable(const char* name, uint32_t nameStringId, uint16_t nature, double weight)
    : CGameObj(name, nameStringId, 0, weight), m_wNature(nature)
{
}

uint32_t CConsumable::GetSize()
{
    return 72;
}

uint32_t CConsumable::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteU16(m_wNature);
    return 1;
}

uint32_t CConsumable::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint16_t nature = 0;
    // Everything is read into locals before anything is applied, so a short record returns 0 with
    // this object's fields unchanged. The order must match Save: base record, then the kind.
    if (!ReadBaseRecord(in, base) || !in.ReadU16(nature)) return 0;
    ApplyBaseRecord(base);
    m_wNature = nature;
    return 1;
}

void CConsumable::Dump()
{
    CGameObj::Dump();
    LogLine("m_wNature \t\t%d", static_cast<int>(m_wNature));
}

uint32_t CConsumable::OnUse()
{
    // The body is asked first, since a refusal must return before the object is destroyed.
    if (!g_Self.Consume(m_wNature)) return 0;
    Destroy();
    return 1;
}

uint32_t CConsumable::OnKey(uint32_t key, uint32_t* allowed)
{
    // The flag is only ever cleared here, and the key still goes on to the base class, which gets
    // the same pointer.
    if (allowed && key == kObjKeyUse && WaitsForCharacterSong(m_wNature)) *allowed = 0;
    return CGameObj::OnKey(key, allowed);
}
