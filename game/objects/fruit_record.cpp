// The fruit's saved record and its log dump.
#include "game/core/log_text.h"
#include "game/objects/fruit.h"
#include "game/simulation/plant.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// Load reads these fields in the same order and widths, so a change here must be made there too.
uint32_t CFruit::Save(plat::ByteWriter& out)
{
    CGameObj::Save(out);
    out.WriteU8(m_byState);
    out.WriteU32(m_dwTimePicked);
    out.WriteU16(m_wKind);
    return 1;
}

uint32_t CFruit::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint8_t state = 0;
    uint32_t timePicked = 0;
    uint16_t kind = 0;
    // Everything is read into locals first, so a short record or a bad state returns 0 with the
    // fruit unchanged.
    if (!ReadBaseRecord(in, base) || !in.ReadU8(state) || !in.ReadU32(timePicked) ||
        !in.ReadU16(kind)) {
        return 0;
    }
    if (state < kFruitGone || state > kFruitCooked) return 0;
    ApplyBaseRecord(base);
    // The state is set directly, without HangOnPlant or LeavePlant: loading does not alter the
    // plant's fruit count or bits.
    m_byState = state;
    m_dwTimePicked = timePicked;
    m_wKind = kind;
    return 1;
}

void CFruit::Dump()
{
    CGameObj::Dump();
    LogLine("m_byState \t\t%d", static_cast<int>(m_byState));
    LogLine("m_dwTimePicked \t\t%d", static_cast<int>(m_dwTimePicked));
    // Free food has no plant, so the pointer is tested before its health is read.
    if (m_pPlant) {
        LogLine("m_pPlant->m_dHealth \t\t%f", m_pPlant->m_dHealth);
    } else {
        LogLine("m_pPlant->m_dHealth \t\tNULL");
    }
}
