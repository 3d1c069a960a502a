// The spot effects' common part: the play conditions, the media notices and the record.
#include "game/world/spot_fx.h"

#include <cstdio>
#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/objects/fruit.h"
#include "game/objects/prey.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

// Decides whether a spot effect may start and follows its medium through the engine's notices.
// CanPlay combines the effect's own switch and playing mark with the clock, the lights switch, the
// current site's state and the ocean. The notices reach every effect's handlers by handle and
// kind; Owns picks out the one concerned, and the others answer 0 and change nothing. Ending
// clears the playing mark, while release also drops the handle. Only the on switch goes into a
// saved game.
SpotFXHooks g_SpotFXHooks = {};
uint32_t g_bPageRefresh = 0;
uint32_t g_dwNextRationedMovie = 0;

namespace {

constexpr int32_t kMainWindow = -1;
// Cel plant health above which a tide site counts as alive.
constexpr double kLivingCel = 0.2;
constexpr double kLivingOcean = 0.1;

// Dawn and dusk count as day here, evening and before dawn as night. A state in neither group
// passes both kFxNotByDay and kFxNotByNight.
bool IsDay(uint16_t state)
{
    return state == kDiurnalDawn || state == kDiurnalDay || state == kDiurnalDusk;
}

bool IsNight(uint16_t state)
{
    return state == kDiurnalEvening || state == kDiurnalNight || state == kDiurnalBeforeDawn;
}

bool SiteInState(uint16_t state)
{
    // With no current site the condition fails, so an effect tied to a site state stays silent.
    const CSite* site = CurrentSite();
    return site && site->m_wState == state;
}

// ShowTide stores the same state for the living and the dead image of a tide, so the cel's plant
// health has to be tested as well.
bool TideSiteAlive(uint16_t state)
{
    const CSite* site = CurrentSite();
    return site && site->m_wState == state && site->m_pCel &&
           site->m_pCel->m_dPlantHealth > kLivingCel;
}

// Every condition whose bit is set must hold, and an effect without condition bits passes. Bits
// that exclude each other, such as healthy and dead, therefore block the effect for good.
bool ConditionsHold(uint32_t flags)
{
    const uint16_t diurnal = g_Timeline.m_wDiurnalState;
    if ((flags & kFxNotByDay) && IsDay(diurnal)) return false;
    if ((flags & kFxNotByNight) && IsNight(diurnal)) return false;
    if ((flags & kFxLightsAlt) && !g_bLightsAlt) return false;
    if ((flags & kFxLightsNormal) && g_bLightsAlt) return false;
    if ((flags & kFxSiteHealthy) && !SiteInState(2)) return false;
    if ((flags & kFxSiteDead) && !SiteInState(1)) return false;
    if ((flags & kFxSiteUnhealthy) && !SiteInState(4)) return false;
    if (flags & (kFxOceanAlive | kFxOceanDead)) {
        // Without an ocean neither ocean condition holds.
        const COcean* ocean = g_World.m_pOcean;
        if (!ocean) return false;
        const double health = ocean->m_dHealth;
        if ((flags & kFxOceanAlive) && !(health >= kLivingOcean)) return false;
        if ((flags & kFxOceanDead) && !(health < kLivingOcean)) return false;
    }
    if ((flags & kFxTideLow) && !TideSiteAlive(7)) return false;
    if ((flags & kFxTideMid) && !TideSiteAlive(6)) return false;
    if ((flags & kFxTideHigh) && !TideSiteAlive(5)) return false;
    return true;
}

}  // namespace

// Takes what lies between the last folder separator before the last dot and that dot:
// "anim\tree.ani" gives "tree". On failure the output buffer is left unwritten, so callers must
// check the result before using it.
bool FileBaseName(const char* file, char (&out)[kNameFieldSize])
{
    const char* dot = std::strrchr(file, '.');
    if (!dot) return false;
    const char* start = file;
    for (const char* p = file; p < dot; ++p) {
        if (*p == '\\' || *p == '/') start = p + 1;
    }
    const size_t n = static_cast<size_t>(dot - start);
    if (n > kNameMax) return false;
    std::memcpy(out, start, n);
    out[n] = '\0';
    return true;
}

void CSpotFX::Setup(const char* file, uint16_t ownerId, uint32_t flags, uint32_t on)
{
    // A null name becomes an empty one, and a name longer than 99 characters is cut to fit the
    // field.
    std::snprintf(m_szFile, sizeof m_szFile, "%s", file ? file : "");
    for (char& c : m_szFile) c = plat::AsciiToUpper(c);
    m_wOwnerId = ownerId;
    m_dwFlags = flags;
    m_bOn = on;
    m_bPlaying = 0;
    m_hMedia = 0xFFFFFFFF;
}

uint32_t CSpotFX::CanPlay()
{
    if (!m_bOn || m_bPlaying) return 0;
    if (g_bPageRefresh && (m_dwFlags & kFxObject) && !(m_dwFlags & kFxLooped)) return 0;
    if (!ConditionsHold(m_dwFlags)) return 0;
    // Only fruit objects have a state byte: any other object, or none, fails.
    if (m_dwFlags & kFxObject) {
        const CFruit* prey = PreyOf(*this);
        if (!prey || prey->m_byState != kFruitHanging) return 0;
    }
    return 1;
}

// The kind must match as well as the handle. The kFxKinds mask keeps condition bits out of the
// comparison: with flags 0x92 a notice of type 2 matches, one of type 4 does not.
bool CSpotFX::Owns(uint32_t handle, uint32_t mediaType) const
{
    return handle == m_hMedia && (mediaType & m_dwFlags & kFxKinds) != 0;
}

void CSpotFX::SetObjectButton(uint32_t state)
{
    char base[kNameFieldSize];
    if (!FileBaseName(m_szFile, base)) return;
    char button[kNameFieldSize + 1];
    std::snprintf(button, sizeof button, "Y%s", base);
    // The button's name starts with "Y" or "P". The second is tried only when the first call
    // returns 0, by replacing the first letter in place.
    if (SetHotspotState(button, kMainWindow, state, nullptr, 0)) return;
    button[0] = 'P';
    SetHotspotState(button, kMainWindow, state, nullptr, 0);
}

void CSpotFX::ShowObjectsAgain()
{
    if (m_dwFlags & kFxHideObjects) ShowGameObjects(1, 0);
}

uint32_t CSpotFX::OnStarted(uint32_t handle, uint32_t mediaType)
{
    if (!Owns(handle, mediaType)) return 0;
    if (m_dwFlags & kFxHideObjects) ShowGameObjects(0, (m_dwFlags & kFxKeepWorn) ? 1 : 0);
    if (m_dwFlags & kFxObject) SetObjectButton(1);
    return 1;
}

uint32_t CSpotFX::OnEnded(uint32_t handle, uint32_t mediaType)
{
    if (!Owns(handle, mediaType)) return 0;
    m_bPlaying = 0;
    ShowObjectsAgain();
    if (m_dwFlags & kFxObject) {
        SetObjectButton(0);
        // Close is virtual, so the effect's own class releases the medium. Effects without
        // kFxObject skip this and keep their handle after the end.
        Close();
    }
    return 1;
}

void CSpotFX::Reset()
{
    m_bPlaying = 0;
    m_hMedia = 0xFFFFFFFF;
}

void CSpotFX::ForgetEngineMedia()
{
    // The qualified call runs this class's Reset even for a class that overrides it, such as
    // CSpotAvi.
    CSpotFX::Reset();
}

uint32_t CSpotFX::OnReleased(uint32_t handle, uint32_t mediaType)
{
    if (!Owns(handle, mediaType)) return 0;
    m_bPlaying = 0;
    m_hMedia = 0xFFFFFFFF;
    RepaintMainPage();
    return 1;
}

uint32_t CSpotFX::Save(plat::ByteWriter& out)
{
    out.WriteU32(m_bOn);
    return 1;
}

uint32_t CSpotFX::Load(plat::ByteReader& slot)
{
    // Read into a local first, so a short slot leaves the switch as it was.
    uint32_t on = 0;
    if (!slot.ReadU32(on)) return 0;
    m_bOn = on;
    return 1;
}

void CSpotFX::Dump()
{
    // The kinds are tested in order, so an effect with several kind bits is logged under the first
    // match.
    const char* kind = (m_dwFlags & kFxMovie)  ? "SpotAvi"
                       : (m_dwFlags & kFxAnim) ? "SpotAnim"
                       : (m_dwFlags & kFxWave) ? "SpotWav"
                                               : "SpotFX";
    LogLine("\n%s %s, owner: %d", kind, m_szFile, static_cast<int>(m_wOwnerId));
    LogLine("m_bOn \t\t %s", m_bOn ? "TRUE" : "FALSE");
    LogLine("m_bPlaying \t\t %s", m_bPlaying ? "TRUE" : "FALSE");
}
