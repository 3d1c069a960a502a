#include "game/story/media_callbacks.h"

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/story/creatures.h"
#include "game/world/feature.h"
#include "game/world/page.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "interface/media_event.h"

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kMovie = 1;
constexpr uint32_t kAnim = 2;
constexpr uint32_t kWave = 4;
// Feature flag: animations reported ended to the feature stay open.
constexpr uint32_t kFeatureKeepsAnims = 0x80;

[[maybe_unused]] const bool g_bCallbacksHooked = [] {
    g_EngineFXHooks.onWaveEvent = OnWaveEvent;
    g_EngineFXHooks.onAnimEvent = OnAnimEvent;
    g_EngineFXHooks.onMovieEvent = OnMovieEvent;
    return true;
}();

// Whether the page or the feature, when there is one, claims the notice.
template <typename Owner>
bool Claims(Owner* owner, uint32_t (Owner::*notice)(uint32_t, uint32_t), uint32_t handle,
            uint32_t type)
{
    return owner && (owner->*notice)(handle, type);
}

// The page first, then the feature.
void OfferStarted(uint32_t handle, uint32_t type)
{
    if (Claims(g_Self.m_pPage, &CPage::OnMediaStarted, handle, type)) return;
    Claims(g_Self.m_pFeature, &CFeature::OnMediaStarted, handle, type);
}

bool PageOrFeatureClaimsEnded(uint32_t handle, uint32_t type)
{
    return Claims(g_Self.m_pPage, &CPage::OnMediaEnded, handle, type) ||
           Claims(g_Self.m_pFeature, &CFeature::OnMediaEnded, handle, type);
}

bool StalkersClaimEnded(uint32_t handle, uint32_t type)
{
    return g_Synth.OnMediaEvent(handle, type) || g_SubTechHandler.OnMediaEvent(handle, type);
}

// The features whose media go on while the player is elsewhere (a cave's alarm, whose end
// blows the cave open wherever the player is then), the current one aside: it was offered the
// notice already.
bool AwayFeatureClaims(uint32_t (CFeature::*notice)(uint32_t, uint32_t), uint32_t handle,
                       uint32_t type)
{
    for (CFeature* feature : g_World.m_features) {
        if (feature && feature != g_Self.m_pFeature && feature->HearsMediaAway() &&
            (feature->*notice)(handle, type))
            return true;
    }
    return false;
}

bool AwayFeatureClaimsEnded(uint32_t handle, uint32_t type)
{
    return AwayFeatureClaims(&CFeature::OnMediaEnded, handle, type);
}

void OfferReleasedToFeatures(uint32_t handle, uint32_t type)
{
    if (Claims(g_Self.m_pFeature, &CFeature::OnMediaReleased, handle, type)) return;
    AwayFeatureClaims(&CFeature::OnMediaReleased, handle, type);
}

void OfferReleased(uint32_t handle, uint32_t type)
{
    if (Claims(g_Self.m_pPage, &CPage::OnMediaReleased, handle, type)) return;
    OfferReleasedToFeatures(handle, type);
}

}  // namespace

void OnWaveEvent(uint32_t handle, uint32_t event, uint32_t)
{
    switch (event) {
        case kMediaEventStarted:
            OfferStarted(handle, kWave);
            break;
        case kMediaEventStopped: {
            // A character sound that ended is forgotten by the body; the wave itself is
            // still closed below when nobody else claims it.
            if (g_Self.m_hCharacterSound == handle) g_Self.m_hCharacterSound = kNone;
            // A one-shot wave of the site stays loaded for its next play.
            if (CSite* site = CurrentSite(); site && site->OwnsSound(handle)) break;
            if (PageOrFeatureClaimsEnded(handle, kWave) || StalkersClaimEnded(handle, kWave) ||
                AwayFeatureClaimsEnded(handle, kWave))
                break;
            uint32_t closing = handle;
            g_EngineFX.CloseWav(&closing);
            break;
        }
        case kMediaEventDeleted:
            if (g_Self.m_hJourneySound == handle) {
                g_Self.m_hJourneySound = kNone;
                break;
            }
            if (g_hTitleMusic == handle) {
                g_hTitleMusic = kNone;
                break;
            }
            ForgetAmbientHandle(handle);
            OfferReleasedToFeatures(handle, kWave);
            break;
        default:
            break;
    }
}

void OnAnimEvent(uint32_t handle, uint32_t event, uint32_t)
{
    switch (event) {
        case kMediaEventStarted:
            OfferStarted(handle, kAnim);
            break;
        case kMediaEventStopped: {
            if (Claims(g_Self.m_pPage, &CPage::OnMediaEnded, handle, kAnim)) break;
            CFeature* feature = g_Self.m_pFeature;
            if (feature) feature->OnMediaEnded(handle, kAnim);
            if (!feature || !(feature->m_dwFlags & kFeatureKeepsAnims)) {
                CloseSpriteAnimation(handle);
            }
            break;
        }
        case kMediaEventDeleted:
            OfferReleased(handle, kAnim);
            break;
        default:
            break;
    }
}

void OnMovieEvent(uint32_t handle, uint32_t event, uint32_t)
{
    switch (event) {
        case kMediaEventStarted:
            OfferStarted(handle, kMovie);
            break;
        case kMediaEventStopped:
            // The creature's attack movie goes to it before the page sees it.
            if (StalkersClaimEnded(handle, kMovie) || PageOrFeatureClaimsEnded(handle, kMovie) ||
                AwayFeatureClaimsEnded(handle, kMovie))
                break;
            // The movie that ended, which need not be the current one: another may have started
            // since (a page's own movie as the cave's blast plays), and closing that one would
            // leave the ended movie's last frame over the view.
            CloseAVIMovie(handle);
            break;
        case kMediaEventDeleted:
            if (g_EngineFX.m_hAvi == handle) g_EngineFX.m_hAvi = kNone;
            // The dream movie ending while the player sleeps wakes the player.
            if (!g_Self.m_bConscious) {
                g_Self.m_bDreamEnded = 1;
                break;
            }
            OfferReleased(handle, kMovie);
            break;
        default:
            break;
    }
}
