// The game-object base's saved record and its log dump.
#include <cmath>
#include <cstring>

#include "game/core/log_text.h"
#include "game/world/game_object.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// Writes the 31-byte head of an object's saved record, reads it back, and prints the object's
// state to the log. Load goes through ReadBaseRecord, which fills and checks a separate
// BaseRecord, and then ApplyBaseRecord, which copies it into the fields, so a failed read leaves
// the object as it was. Save and ReadBaseRecord must keep the same field order.
const char* TrueFalse(int32_t value)
{
    return value ? "TRUE" : "FALSE";
}

}  // namespace

uint32_t CGameObj::Save(plat::ByteWriter& out)
{
    // The whole buffer goes out whatever the text's length, which keeps the head at a fixed 11 + 4
    // + 4 + 8 + 4 = 31 bytes.
    out.WriteBytes(m_szVariant, sizeof m_szVariant);
    out.WriteI32(m_bExists);
    out.WriteI32(m_bCarrying);
    out.WriteF64(m_dWeight);
    out.WriteU32(m_dwTimeLastUpdate);
    return 1;
}

bool CGameObj::ReadBaseRecord(plat::ByteReader& in, BaseRecord& out)
{
    uint32_t exists = 0, carrying = 0;
    if (!in.ReadBytes(out.variant, sizeof out.variant) || !in.ReadU32(exists) ||
        !in.ReadU32(carrying) || !in.ReadF64(out.dWeight) || !in.ReadU32(out.dwTimeLastUpdate)) {
        return false;
    }
    // A weight below nothing would lighten the load the player carries.
    if (!std::isfinite(out.dWeight) || out.dWeight < 0.0) return false;
    // At most 10 characters, and nothing kept after the first zero.
    out.variant[sizeof out.variant - 1] = '\0';
    // For "burnt" the length is 5, so bytes 5 to 10 are zeroed.
    const size_t length = strnlen(out.variant, sizeof out.variant);
    std::memset(out.variant + length, 0, sizeof out.variant - length);
    out.bExists = exists ? 1 : 0;
    out.bCarrying = carrying ? 1 : 0;
    return true;
}

void CGameObj::ApplyBaseRecord(const BaseRecord& record)
{
    std::memcpy(m_szVariant, record.variant, sizeof m_szVariant);
    m_bExists = record.bExists;
    m_bCarrying = record.bCarrying;
    m_dWeight = record.dWeight;
    m_dwTimeLastUpdate = record.dwTimeLastUpdate;
}

uint32_t CGameObj::Load(plat::ByteReader& in)
{
    BaseRecord record{};
    if (!ReadBaseRecord(in, record)) return 0;
    ApplyBaseRecord(record);
    return 1;
}

void CGameObj::Dump()
{
    LogLine("%s", "");
    LogLine("%s", m_szName);
    LogLine("m_bExists \t\t%s", TrueFalse(m_bExists));
    LogLine("m_bCarrying \t\t%s", TrueFalse(m_bCarrying));
    LogLine("m_dWeight \t\t%f", m_dWeight);
    LogLine("m_dwTimeLastUpdate \t\t%d", static_cast<int>(m_dwTimeLastUpdate));
}
