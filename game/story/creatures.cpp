#include "game/story/creatures.h"

#include <new>

#include "game/content/world_build.h"
#include "game/core/log_text.h"
#include "game/story/special_pages.h"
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

// The world build makes the story's pages and starts the creature through these. They live
// here, where the library surely links them in.
[[maybe_unused]] const bool g_bStoryMakersFilled = [] {
    g_StoryMakers.introPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CIntroPage(name);
    };
    g_StoryMakers.deathPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CDeathPage(name);
    };
    g_StoryMakers.gameEndPage = [](const char* name) -> CPage* {
        return new (std::nothrow) CGameEndPage(name);
    };
    g_StoryMakers.startCreature = [] {
        g_Synth.m_wState = kSynthIdle;
        g_Synth.m_hWav = 0xFFFFFFFF;
    };
    g_StoryMakers.resetCreature = [] {
        g_Synth.~CSynth();
        new (&g_Synth) CSynth();
    };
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
