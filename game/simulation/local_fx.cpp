// Local sounds: the base's switching by trigger id, the looped wave of a site and the rain of a
// site.
#include "game/simulation/local_fx.h"

#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/core/names.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/world/feature.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// The same value m_hWave starts with in the header; CloseWave takes it to mean that the engine
// holds nothing for this sound.
constexpr uint32_t kNoWave = 0xFFFFFFFF;
// The rain overlay's palette indices.
constexpr uint32_t kRainColour1 = 118;
constexpr uint32_t kRainColour3 = 86;
constexpr uint32_t kRainColour2 = 87;

const char* TrueFalse(int32_t value)
{
    return value ? "TRUE" : "FALSE";
}

// A missing site is only logged; the caller gets null and must cope with a sound that has no site.
CSite* FindSiteOrLog(const char* site, const char* failure)
{
    CSite* found = g_World.FindSite(site);
    // A null name is logged as empty text, since passing null to %s is undefined.
    if (!found) LogLine("%s%s", failure, site ? site : "");
    return found;
}

// The player's location is the owner's "U" page: "U" and the owner's name after its first
// letter.
bool AtOwnersUPage(const char* owner)
{
    // The empty-owner test keeps owner + 1 from stepping past the terminator. The size drops by
    // one because the compare starts at the second character of the location. With owner "Oak" the
    // location "Uak" matches, in either case after the U.
    const char* location = g_Self.m_szLocation;
    if (location[0] != 'U' || owner[0] == '\0') return false;
    return plat::EqualsNoCase(plat::FieldText(location + 1, sizeof g_Self.m_szLocation - 1),
                              owner + 1);
}

}  // namespace

void CLocalFX::Dump()
{
    LogLine("%s", "");
    LogLine("m_bOn \t\t %s", TrueFalse(m_bOn));
    LogLine("m_bPlaying \t\t %s", TrueFalse(m_bPlaying));
}

void CLocalFX::StartById(uint16_t id)
{
    if (id != m_wId) return;
    // The flag must be set first, because the Play overrides treat a sound that is off as one not
    // to start.
    m_bOn = 1;
    Play();
}

void CLocalFX::Stop()
{
    m_bOn = 0;
}

void CLocalFX::StopById(uint16_t id)
{
    // Goes through the virtual Stop, so a wave also closes its handle and rain also clears its cel
    // and overlay.
    if (id == m_wId) Stop();
}

// The delegated constructor resolves the site and stores what rain and plain waves share; the body
// then adds what only a placed wave has. Rain keeps mode 0, which CLocalWav::Play would never
// sound, and so brings its own Play.
CLocalWav::CLocalWav(const char* wave, const char* owner, const char* site, uint16_t id,
                     uint16_t mode, int32_t pageVolume, int32_t siteVolume, const char* hotspot,
                     int32_t on)
    : CLocalWav(wave, site, id, siteVolume,
                "VivaGame.dll - duff site name in CLocalWav contructor - ")
{
    CopyName(owner, m_szName);
    m_bOn = on ? 1 : 0;
    m_wMode = mode;
    m_lPageVolume = pageVolume;
    CopyName(hotspot, m_szHotspot);
}

CLocalWav::CLocalWav(const char* wave, const char* site, uint16_t id, int32_t siteVolume,
                     const char* failure)
    : CLocalFX(id), m_lSiteVolume(siteVolume)
{
    // Cuts a path longer than 99 characters and still ends it with a zero.
    std::snprintf(m_szWave, sizeof m_szWave, "%s", wave ? wave : "");
    m_pSite = FindSiteOrLog(site, failure);
}

// Writes 4 bytes of flag and 11 of name, the 15 of kLocalWavRecordSize. The handle and the playing
// flag are left out because they mean nothing to a later session.
uint32_t CLocalWav::Save(plat::ByteWriter& out)
{
    out.WriteU32(static_cast<uint32_t>(m_bOn));
    out.WriteFixedString(m_pSite ? m_pSite->m_szName : "", kLocalWavSiteField);
    return 1;
}

uint32_t CLocalWav::Load(plat::ByteReader& slot)
{
    // Everything is read into locals and the site is looked up before any member changes, so each
    // early return leaves the sound as it was.
    uint32_t on = 0;
    char name[kLocalWavSiteField + 1] = {};
    if (!slot.ReadU32(on) || !slot.ReadFixedString(kLocalWavSiteField, name, sizeof name)) {
        return 0;
    }
    // An empty name is what Save writes for a sound without a site, so it loads as null and is not
    // an error.
    CSite* site = nullptr;
    if (name[0] != '\0') {
        site = g_World.FindSite(name);
        if (!site) return 0;
    }
    m_bOn = on ? 1 : 0;
    m_pSite = site;
    return 1;
}

void CLocalWav::ForgetEngineMedia()
{
    // The handle is dropped without a CloseWav call, since the engine has already let go of the
    // sound.
    m_hWave = kNoWave;
    m_bPlaying = 0;
}

void CLocalWav::Dump()
{
    CLocalFX::Dump();
    LogLine("m_pSite->m_szName %s", m_pSite ? m_pSite->m_szName : "");
}

void CLocalWav::CloseWave()
{
    // A release the engine refuses leaves the wave playing and ours to close later.
    if (m_hWave != kNoWave && !g_EngineFX.CloseWav(&m_hWave)) return;
    m_bPlaying = 0;
}

void CLocalWav::Stop()
{
    m_bOn = 0;
    CloseWave();
}

void CLocalWav::Play()
{
    // While media is muted nothing is started or closed here; silencing a running sound is left to
    // Silence.
    if (!m_bOn || g_bMediaMuted) return;
    // A sound without a site is heard nowhere.
    bool plays = false;
    // The site volume is the default; only the owner's page in mode 1 replaces it, and that test
    // comes first so the page wins when the player is also at the site.
    int32_t volume = m_lSiteVolume;
    if (m_pSite && (m_wMode == 1 || m_wMode == 2)) {
        if (m_wMode == 1 && (g_Self.IsAtPage(m_szName) || AtOwnersUPage(m_szName))) {
            plays = true;
            volume = m_lPageVolume;
        } else if (g_Self.IsAtSite(m_pSite)) {
            plays = true;
        }
    }
    // Acts only when the wanted and the actual state differ, so repeated calls do not start a
    // second loop over the first.
    if (plays && !m_bPlaying) {
        // Tried again at the next Play when the engine does not start it.
        m_bPlaying = g_EngineFX.PlayLoopedWav(m_szWave, volume, &m_hWave,
                                              m_szHotspot[0] ? m_szHotspot : nullptr, 0)
                         ? 1
                         : 0;
    } else if (!plays && m_bPlaying) {
        CloseWave();
    }
}

void CLocalWav::Silence()
{
    // Leaves m_bOn alone, so a later Play can start the sound again.
    if (m_bPlaying) CloseWave();
}

CRainFX::CRainFX(const char* wave, const char* site, uint16_t id, int32_t siteVolume)
    : CLocalWav(wave, site, id, siteVolume,
                "VivaGame.dll - duff site name in CRainFX contructor - ")
{
}

void CRainFX::SetCelRaining(bool raining)
{
    // A rain without a site, or at a site without a cel, has no weather to change. The other flag
    // bits of the cel are kept, and CPlant::Update reads this one for regrowth in rain.
    CBiomeCel* cel = m_pSite ? m_pSite->m_pCel : nullptr;
    if (!cel) return;
    if (raining)
        cel->m_dwFlags |= kCelRaining;
    else
        cel->m_dwFlags &= ~kCelRaining;
}

namespace {

bool UnderRoof(const CSite* site)
{
    return site && ((site->m_dwFlags & kSiteRoofed) || site->m_pBiome == &g_TunnelsBiome ||
                    site->m_pBiome == &g_BasementsBiome);
}

}  // namespace

bool CRainFX::PlayerHere() const
{
    return m_pSite && g_Self.IsAtSite(m_pSite);
}

void CRainFX::Play()
{
    if (!m_bOn) {
        SetCelRaining(false);
        return;
    }
    // Comes before the mute test, so muting the media does not stop the rain in the simulation.
    SetCelRaining(true);
    if (g_bMediaMuted) return;
    if (PlayerHere()) {
        // No rain inside a lift car.
        const char* location = g_Self.m_szLocation;
        if (location[0] == 'B' && std::strstr(location, "LIFT")) return;
        // Under a roof, in the tunnels or the basements the rain is heard, not seen.
        const bool seen = !UnderRoof(m_pSite);
        if (seen) g_bRainingHere = 1;
        const CFeature* feature = g_Self.m_pFeature;
        if (seen && (!feature || !feature->m_bOwnsWindow)) {
            StartParticleOverlay(kRainColour1, kRainColour3, kRainColour2);
            m_bOverlayStarted = 1;
        }
        // Kept apart from the overlay, so that rain under a roof still sounds.
        if (!m_bPlaying) {
            m_bPlaying =
                g_EngineFX.PlayLoopedWav(m_szWave, m_lSiteVolume, &m_hWave, nullptr, 0) ? 1 : 0;
        }
    } else if (m_bPlaying) {
        CloseWave();
        m_bOverlayStarted = 0;
    }
}

void CRainFX::Stop()
{
    m_bOn = 0;
    CloseWave();
    SetCelRaining(false);
    // The overlay lies over the player's own page, so ending the rain of some other site must not
    // take it down.
    if (PlayerHere()) {
        StopParticleOverlay();
        m_bOverlayStarted = 0;
        g_bRainingHere = 0;
    }
}

void CRainFX::Silence()
{
    // The on flag and the cel's raining bit stay set: the rain goes on in the simulation, only its
    // sound and picture end.
    if (!m_bPlaying) return;
    CloseWave();
    if (PlayerHere()) {
        StopParticleOverlay();
        m_bOverlayStarted = 0;
    }
}
