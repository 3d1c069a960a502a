// The feature base's saved record and its log dump.
#include <cmath>

#include "game/core/log_text.h"
#include "game/world/feature.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// A saved boolean: anything but 0 is 1.
int32_t AsBool(uint32_t value)
{
    return value ? 1 : 0;
}

const char* TrueFalse(int32_t value)
{
    return value ? "TRUE" : "FALSE";
}

}  // namespace

uint32_t CFeature::Save(plat::ByteWriter& out)
{
    // The order and widths are the format that ReadBaseRecord expects: four 4-byte flags, one
    // 8-byte double and four 4-byte times make the 40 bytes of kFeatureBaseRecordSize. A change
    // here needs the same change there.
    out.WriteI32(m_bOn);
    out.WriteI32(m_bWorking);
    out.WriteI32(m_bActive);
    out.WriteI32(m_bRunning);
    out.WriteF64(m_dPowerUsage);
    out.WriteU32(m_dwTimeLimit);
    out.WriteU32(m_dwTimeActivate);
    out.WriteU32(m_dwTimeDeactivate);
    out.WriteU32(m_dwTimeLastUpdate);
    return 1;
}

bool CFeature::ReadBaseRecord(plat::ByteReader& in, BaseRecord& out)
{
    uint32_t flags[4] = {};
    for (uint32_t& flag : flags) {
        if (!in.ReadU32(flag)) return false;
    }
    // A NaN usage would spread into every sum it is added to, and no later subtraction would
    // remove it.
    if (!in.ReadF64(out.dPowerUsage) || std::isnan(out.dPowerUsage)) return false;
    if (!in.ReadU32(out.dwTimeLimit) || !in.ReadU32(out.dwTimeActivate) ||
        !in.ReadU32(out.dwTimeDeactivate) || !in.ReadU32(out.dwTimeLastUpdate)) {
        return false;
    }
    // The flags are stored only after every read has succeeded, but the usage and times may
    // already be filled in on failure, so a caller has to discard the record when this returns
    // false.
    out.bOn = AsBool(flags[0]);
    out.bWorking = AsBool(flags[1]);
    out.bActive = AsBool(flags[2]);
    out.bRunning = AsBool(flags[3]);
    return true;
}

void CFeature::ApplyBaseRecord(const BaseRecord& record)
{
    // The world's own record carries the power demand: nothing is booked here.
    m_bOn = record.bOn;
    m_bWorking = record.bWorking;
    m_bActive = record.bActive;
    // Set directly and not through Start, which would add the usage to the demand a second time.
    m_bRunning = record.bRunning;
    // Restored together with the running flag, so that a later Stop takes off the amount that was
    // booked.
    m_dPowerUsage = record.dPowerUsage;
    m_dwTimeLimit = record.dwTimeLimit;
    m_dwTimeActivate = record.dwTimeActivate;
    m_dwTimeDeactivate = record.dwTimeDeactivate;
    m_dwTimeLastUpdate = record.dwTimeLastUpdate;
}

uint32_t CFeature::Load(plat::ByteReader& in)
{
    BaseRecord record{};
    // Reading and applying are separate steps, so a subclass can check its own fields between them
    // and still leave the feature untouched on failure.
    if (!ReadBaseRecord(in, record)) return 0;
    ApplyBaseRecord(record);
    return 1;
}

void CFeature::Dump()
{
    LogLine("%s", "");
    // The name is passed as an argument, so a percent sign in it is not read as a format.
    LogLine("%s", m_szName);
    LogLine("m_bOn \t\t%s", TrueFalse(m_bOn));
    LogLine("m_bWorking \t\t%s", TrueFalse(m_bWorking));
    LogLine("m_bActive \t\t%s", TrueFalse(m_bActive));
    LogLine("m_dMalfunctionProb \t\t%f", m_dMalfunctionProb);
    LogLine("m_dPowerUsage \t\t%f", m_dPowerUsage);
    LogLine("m_dwTimeLastUpdate \t\t%d", static_cast<int>(m_dwTimeLastUpdate));
}
