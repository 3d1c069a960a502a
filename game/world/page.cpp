/*
 * Keeps a page's three lists of spot effects and drives them through the page's life. Display
 * readies the hotspots and effects and holds the occasional ones back; OnEnterPage lets them go,
 * UpdateOccFX then starts one from time to time, and OnLeavePage stops, closes or resets the
 * lists. Media notices are offered to the effects until one claims them, which can free the page
 * for its next occasional effect. The last occasional effect and its tick are globals, so the
 * quiet time carries over between pages.
 */
#include "game/world/page.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "game/core/engine_calls.h"
#include "game/core/log_text.h"
#include "game/core/utilities.h"
#include "game/world/play_state.h"
#include "game/world/spot_fx.h"
#include "game/world/world.h"
#include "platform/base/random.h"
#include "platform/base/tick.h"

CSpotFX* g_pLastOccFX = nullptr;
uint32_t g_dwLastOccFXTime = 0;

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kNone = 0xFFFFFFFF;
// An occasional effect may start this long after the last one, with this chance a second.
constexpr uint32_t kOccFXQuietMs = 4000;
constexpr double kOccFXChance = 20.0;
constexpr double kOccLoopedChance = 80.0;

// A null effect is logged and kept off the list, so the loops below need no null check. The effect
// is already on the page's list when the world gives its answer.
uint32_t Append(std::vector<CSpotFX*>& list, CSpotFX* fx, const char* format, const char* page)
{
    if (!fx) {
        LogLine(format, page);
        return 0;
    }
    list.push_back(fx);
    return g_World.AddFX(fx);
}

// The three lists in the order stops and routing walk them.
template <typename Each>
void ForEachList(CPage& page, Each each)
{
    for (std::vector<CSpotFX*>* list : {&page.m_occFX, &page.m_occLoopedFX, &page.m_FX}) {
        for (CSpotFX* fx : *list) each(fx);
    }
}

}  // namespace

CPage::CPage(const char* name)
{
    CopyName(name, m_szName);
}

uint32_t CPage::IsNamed(const char* name)
{
    return NameEquals(m_szName, name) ? 1 : 0;
}

uint32_t CPage::AddFX(CSpotFX* fx)
{
    return Append(m_FX, fx, "CPage::AddFX: FX pointer = NULL for page %s", m_szName);
}

uint32_t CPage::AddOccFX(CSpotFX* fx)
{
    return Append(m_occFX, fx, "CPage::AddOccFX: FX pointer = NULL for page %s", m_szName);
}

uint32_t CPage::AddOccLoopedFX(CSpotFX* fx)
{
    return Append(m_occLoopedFX, fx, "CPage::AddOccLoopedFX: FX pointer = NULL for page %s",
                  m_szName);
}

// Two passes, so that every effect that may play has been opened before the first one starts. Play
// is also asked of those CanPlay refused.
void CPage::StartFX()
{
    for (CSpotFX* fx : m_FX) {
        if (fx->CanPlay()) fx->Open();
    }
    for (CSpotFX* fx : m_FX) fx->Play();
}

void CPage::StartOccLoopedFX()
{
    // The empty test also keeps the modulo below from dividing by zero. There is one pick and no
    // second try if it cannot play.
    if (m_occLoopedFX.empty() || !Chance(kOccLoopedChance)) return;
    CSpotFX* fx = m_occLoopedFX[static_cast<size_t>(plat::Rand()) % m_occLoopedFX.size()];
    if (fx->CanPlay() && fx->Open()) fx->Play();
}

void CPage::StartAllFX()
{
    StartFX();
    StartOccLoopedFX();
}

void CPage::OnEnterPage()
{
    if (g_ProgressLinks.SetMilestone) g_ProgressLinks.SetMilestone(m_dwMilestoneMask);
    m_bOccBusy = 0;
}

void CPage::OnLeavePage()
{
    // Waves are stopped before any reset. Occasional effects are closed, as PrepareEffects opens
    // them again.
    for (CSpotFX* fx : m_FX) {
        if (fx->m_dwFlags & kFxWave) fx->Stop();
    }
    for (CSpotFX* fx : m_FX) fx->Reset();
    for (CSpotFX* fx : m_occFX) fx->Close();
    for (CSpotFX* fx : m_occLoopedFX) fx->Reset();
}

void CPage::Refresh()
{
    // Raised around both virtual calls, so that a derived page's versions also run with it set.
    g_bPageRefresh = 1;
    Display();
    StartAllFX();
    g_bPageRefresh = 0;
}

void CPage::PrepareEffects()
{
    g_pLastOccFX = nullptr;
    // The page's numbered hotspots "Y<page>P_n", or "P<page>P_n" where there is no 'Y' one, are
    // switched off up to the first number that has neither.
    for (int n = 1;; ++n) {
        char hotspot[32];
        // For a page named AB, YABP_1 is tried, then PABP_1 only if that fails; if both fail, a
        // YABP_2 is never reached.
        std::snprintf(hotspot, sizeof hotspot, "Y%sP_%d", m_szName, n);
        if (SetHotspotState(hotspot, kMainWindow, 0, nullptr, 0)) continue;
        hotspot[0] = 'P';
        if (!SetHotspotState(hotspot, kMainWindow, 0, nullptr, 0)) break;
    }
    for (CSpotFX* fx : m_FX) {
        // An effect with both flags is switched on; one with neither keeps the state it had.
        if (fx->m_dwFlags & kFxOnWithPage) {
            fx->m_bOn = 1;
        } else if (fx->m_dwFlags & kFxOffWithPage) {
            fx->m_bOn = 0;
        }
    }
    for (CSpotFX* fx : m_occFX) {
        if (fx->CanPlay()) fx->Open();
    }
}

void CPage::Display()
{
    // Holds UpdateOccFX back until OnEnterPage, or the end or release of an occasional effect,
    // clears it.
    m_bOccBusy = 1;
    PrepareEffects();
}

void CPage::Show()
{
    // Coming back from another page: the engine has dropped whatever the effects had open.
    if (CurrentPage() != this) {
        // The handles are forgotten, not closed; an old one left in place would make UpdateOccFX
        // skip Open.
        ForEachList(*this, [](CSpotFX* fx) { fx->m_hMedia = kNone; });
    }
    PrepareEffects();
    StartFX();
    StartOccLoopedFX();
}

uint32_t CPage::StopAllFX()
{
    ForEachList(*this, [](CSpotFX* fx) { fx->Stop(); });
    return 0;
}

uint32_t CPage::StopFXById(uint16_t id)
{
    ForEachList(*this, [id](CSpotFX* fx) {
        if (fx->m_wOwnerId == id) fx->Stop();
    });
    return 0;
}

uint32_t CPage::StopFXByName(const char* text)
{
    ForEachList(*this, [text](CSpotFX* fx) {
        if (text && std::strstr(fx->m_szFile, text)) fx->Stop();
    });
    return 0;
}

uint32_t CPage::CloseFXByName(const char* text)
{
    ForEachList(*this, [text](CSpotFX* fx) {
        if (text && std::strstr(fx->m_szFile, text)) fx->Close();
    });
    return 0;
}

uint32_t CPage::OnKey(uint32_t)
{
    return 0;
}

uint32_t CPage::OnHotspot(const char*)
{
    return 0;
}

uint32_t CPage::OnMediaStarted(uint32_t handle, uint32_t mediaType)
{
    bool claimed = false;
    ForEachList(*this, [&](CSpotFX* fx) {
        // ForEachList cannot break off, so the flag keeps the remaining effects from being asked
        // once one has claimed.
        if (!claimed) claimed = fx->OnStarted(handle, mediaType) != 0;
    });
    return claimed ? 1 : 0;
}

uint32_t CPage::OnMediaEnded(uint32_t handle, uint32_t mediaType)
{
    for (CSpotFX* fx : m_occFX) {
        if (fx->OnEnded(handle, mediaType)) {
            m_bOccBusy = 0;
            return 1;
        }
    }
    // An object effect of the other lists that plays once (a prey animal that shows as the page
    // opens) ends as well: its button goes out with its picture, so nothing is shot or taken
    // where it no longer shows.
    for (std::vector<CSpotFX*>* list : {&m_occLoopedFX, &m_FX}) {
        for (CSpotFX* fx : *list) {
            if ((fx->m_dwFlags & kFxObject) && fx->OnEnded(handle, mediaType)) return 1;
        }
    }
    return 0;
}

uint32_t CPage::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    for (CSpotFX* fx : m_occFX) {
        if (fx->OnReleased(handle, mediaType)) {
            m_bOccBusy = 0;
            return 1;
        }
    }
    for (std::vector<CSpotFX*>* list : {&m_occLoopedFX, &m_FX}) {
        for (CSpotFX* fx : *list) {
            if (fx->OnReleased(handle, mediaType)) return 1;
        }
    }
    return 0;
}

void CPage::UpdateOccFX()
{
    if (m_bOccBusy || m_occFX.empty()) return;
    const uint32_t now = plat::GetTickCount();
    if (plat::TickDiff(now, g_dwLastOccFXTime) < kOccFXQuietMs) return;
    if (!Chance(kOccFXChance)) return;
    // Stamped before the pick is tested: a repeat or an effect that cannot play uses up this turn,
    // and the quiet time starts over.
    g_dwLastOccFXTime = now;
    CSpotFX* fx = m_occFX[static_cast<size_t>(plat::Rand()) % m_occFX.size()];
    // A single occasional effect therefore plays once, then not again until g_pLastOccFX changes,
    // as when PrepareEffects clears it.
    if (fx == g_pLastOccFX || !fx->CanPlay()) return;
    if (fx->m_hMedia == kNone && !fx->Open()) return;
    if (fx->Play()) {
        g_pLastOccFX = fx;
        m_bOccBusy = 1;
    }
}

void CPage::DeclareControls(PageControls&) const {}
