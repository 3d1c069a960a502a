// The feature base on its pages: what the player's arrival, the page's readiness, leaving it
// and the engine's page jumps do, and the messages it shows.
#include <cstddef>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/world/feature.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;

// Site states that pick the health images.
constexpr uint16_t kSiteDead = 1;
constexpr uint16_t kSiteHealthy = 2;
constexpr uint16_t kSiteUnhealthy = 3;
constexpr uint16_t kSiteUnhealthyToo = 4;

// Shows the first image the main window has.
void ShowFirstOf(const char* image, const char* fallback)
{
    if (!g_EngineFX.ShowImage(image, 1, kMainWindow) && fallback) {
        g_EngineFX.ShowImage(fallback, 1, kMainWindow);
    }
}

void ShowSiteHealthImages(const CSite& site)
{
    // All five names are passed with 0 first, so the image of an earlier state does not stay up: a
    // site going from dead to healthy loses XD or DEAD before XH is tried. A state outside the
    // switch leaves none of them shown.
    for (const char* image : {"XH", "XU", "XD", "HEALTHY", "DEAD"}) {
        g_EngineFX.ShowImage(image, 0, kMainWindow);
    }
    switch (site.m_wState) {
        case kSiteDead:
            ShowFirstOf("XD", "DEAD");
            break;
        case kSiteHealthy:
            ShowFirstOf("XH", "HEALTHY");
            break;
        case kSiteUnhealthy:
        case kSiteUnhealthyToo:
            ShowFirstOf("XU", nullptr);
            break;
        default:
            break;
    }
}

char LocationKind()
{
    // Without the hook the answer is 0, which matches no page letter, so OnEnterPage gives no
    // right-click hint.
    return g_FeatureBodyHooks.locationKind ? g_FeatureBodyHooks.locationKind() : 0;
}

}  // namespace

bool CFeature::IsOwnPage(const char* page)
{
    // Either case of the letter counts; an empty name has the terminator as its first character
    // and is refused.
    return page != nullptr && plat::AsciiToUpper(page[0]) == 'F';
}

void CFeature::ShowPlainMessage(uint32_t id)
{
    // Id 0 means no message and never reaches the hook; ShowMessage(0) relies on this.
    if (id && g_FeatureBodyHooks.showMessage) g_FeatureBodyHooks.showMessage(id);
}

void CFeature::WithdrawShutWayWords() const
{
    // ShutWayWords is virtual, so a subclass with words of its own has those withdrawn, not the
    // default 217.
    if (g_FeatureBodyHooks.withdrawMessage) g_FeatureBodyHooks.withdrawMessage(ShutWayWords());
}

void CFeature::ShowMessage(uint32_t id)
{
    // The id is replaced whatever it was, 0 included. Bit 31 of the mask, a powered circuit or the
    // messages-without-power flag each keep the caller's id.
    if (!(m_dwPowerMask & kPowerAlways) && !HasCircuitPower() &&
        !(m_dwFlags & kFeatureMessagesWithoutPower)) {
        id = kMsgNoPower;
    }
    ShowPlainMessage(id);
}

void CFeature::ShowSiteHealth()
{
    if (const CSite* site = CurrentSite()) ShowSiteHealthImages(*site);
}

void CFeature::DisplayPage(const char*)
{
    // The panel is drawn either here or in OnPageReady, depending on this one flag, so it is not
    // drawn by both.
    if (!(m_dwFlags & kFeaturePanelWhenReady)) DisplayPanel(0);
    if (m_dwFlags & kFeatureSiteHealthImages) ShowSiteHealth();
    // Worn objects stay drawn.
    if (m_dwFlags & kFeatureHidesObjects) ShowGameObjects(0, 1);
    // Looks idle but is not: with power, id 0 shows nothing; without it, ShowMessage turns the 0
    // into 190 and the player is told on arrival.
    ShowMessage(0);
}

void CFeature::OnPageReady(const char* page)
{
    if (IsOwnPage(page) && (m_dwFlags & kFeatureDayNightPage)) {
        g_Timeline.m_wDiurnalState = 0;
        g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
    }
    if (m_dwFlags & kFeaturePanelWhenReady) DisplayPanel(0);
}

void CFeature::OnEnterPage(const char*)
{
    // A powered recharge point shows its own message and returns, so the help hint does not
    // replace it. Without power it falls through to the hint like any other feature.
    if ((m_dwFlags & kFeatureRechargePoint) && HasCircuitPower()) {
        ShowPlainMessage(kMsgRecharge);
        return;
    }
    const uint32_t helpOn = g_FeatureBodyHooks.isHelpOn ? g_FeatureBodyHooks.isHelpOn() : 0;
    if (LocationKind() == 'F' && helpOn) ShowPlainMessage(kMsgRightClickReturns);
}

void CFeature::ClosePage()
{
    // Nothing is redrawn here; the refresh is only marked as pending.
    if (m_dwFlags & (kFeatureRefreshSiteOnLeave | kFeatureDayNightPage)) {
        g_bDaylightRefreshPending = 1;
    }
}

void CFeature::OnPageJump()
{
    // The distance flag decides alone: a feature that has it does not reach the window branch,
    // even when there is no current site.
    if (m_dwFlags & kFeatureDrawsInDistance) {
        if (const CSite* site = CurrentSite()) DisplayInDistance(site->m_szName, 1);
    } else if (m_bOwnsWindow) {
        g_EngineFX.ClearWindow();
        g_bDaylightRefreshPending = 1;
    }
}

void CFeature::GoToPage()
{
    // The feature's name doubles as the name of its page, so the two have to match.
    g_EngineFX.JumpToPage(m_szName, 0, 0, 1, 0);
}
