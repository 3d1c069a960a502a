#include "game/story/creatures.h"

#include "game/core/log_text.h"
#include "game/world/spot_fx.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

CSynth g_Synth;
CSubTechHandler g_SubTechHandler;

namespace {

// The creature's page animations show where it stands while they play.
constexpr uint16_t kSynthSeen = 2;
constexpr uint16_t kSynthIdle = 1;

[[maybe_unused]] const bool g_bCreatureHooked = [] {
    g_SpotFXHooks.creatureShown = [](int32_t bearing, double distance) {
        g_Synth.m_wState = kSynthSeen;
        g_Synth.m_nBearing = bearing;
        g_Synth.m_dDistance = distance;
    };
    g_SpotFXHooks.creatureGone = [] { g_Synth.m_wState = kSynthIdle; };
    return true;
}();

}  // namespace

uint32_t CSubTechHandler::Save(plat::ByteWriter& out) const
{
    out.WriteU32(m_dwChaseDeadline);
    out.WriteZeros(kChaseRecordSize - 4);
    return 1;
}

uint32_t CSubTechHandler::Load(plat::ByteReader& in)
{
    plat::ByteReader record;
    uint32_t deadline = 0;
    if (!in.ReadSubReader(kChaseRecordSize, record) || !record.ReadU32(deadline)) {
        LogLine("CSubTechHandler::Load() fread failed");
        return 0;
    }
    m_dwChaseDeadline = deadline;
    return 1;
}
