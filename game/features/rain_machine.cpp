/*
 * Runs a rain machine from one of two tanks, with helpers for picking, naming and checking the
 * tank. A change of source goes through PickFeedTank, so that the machine and the water flows with
 * its id draw from the same tank. Start and Stop switch those flows and the local effects together
 * with the base feature, and Update ends the rain when the tank is dry. A save holds the source as
 * a code, which Load checks and then feeds back through SetParameter.
 */
#include "game/features/rain_machine.h"

#include <cstdio>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/water_tank.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kDebugCategoryFeatures = 24;
constexpr uint32_t kRainFlags = 0x200;
constexpr uint32_t kRainFuse = 0x4;
constexpr uint32_t kWindowStart = 36000;  // 10:00
constexpr uint32_t kWindowEnd = 50400;    // 14:00
constexpr uint32_t kMilestoneFirstRain = 0x1;
// Site states and the running image each shows.
constexpr uint16_t kSiteDead = 1;
constexpr uint16_t kSiteHealthy = 2;
constexpr uint16_t kSiteUnhealthy = 3;
constexpr uint16_t kSiteUnhealthyToo = 4;

// Null without a site or in a state not listed; the caller then shows no running image.
const char* SiteActiveImage()
{
    const CSite* site = CurrentSite();
    if (!site) return nullptr;
    switch (site->m_wState) {
        case kSiteDead:
            return "dActive";
        case kSiteHealthy:
            return "hActive";
        case kSiteUnhealthy:
        case kSiteUnhealthyToo:
            return "uActive";
        default:
            return nullptr;
    }
}

}  // namespace

CWaterTank* FindFeedTank(const char* field, const char* tank)
{
    CWaterTank* found = g_World.FindWaterTank(tank);
    if (!found) {
        LogLine("VivaGame.dll: %s = NULL, tank name %s", field, tank ? tank : "");
        DebugTrace(g_szLogText, kDebugCategoryFeatures);
    }
    return found;
}

// Exactly 0.01 still counts as holding water; 0.009 is dry.
bool FeedTankDry(const CWaterTank* tank)
{
    return !tank || tank->m_dWaterVol < kFeedTankDry;
}

// The flows are redirected at once, so the caller must store the returned tank as its source or
// the two part ways. The result is null when the chosen tank was not found.
CWaterTank* PickFeedTank(uint32_t source, uint16_t id, CWaterTank* clean, CWaterTank* cond)
{
    CWaterTank* tank = source == kFeatureValueWaterFirstTank ? clean : cond;
    g_World.SetWaterFlowsSource(id, tank);
    return tank;
}

// Compares pointers, not names: a null source gives 97 if the clean tank exists, but 96 if that is
// null too.
uint32_t FeedSourceCode(const CWaterTank* source, const CWaterTank* clean)
{
    return source == clean ? kFeatureValueWaterFirstTank : kFeatureValueWaterSecondTank;
}

void ShowFeedMachineImages(uint32_t flags, bool active, bool tryActive, uint32_t redraw)
{
    if (flags & kFeatureSiteHealthImages) {
        // All four are hidden first, so that a picture from an earlier site state does not stay
        // beside the new one.
        for (const char* image : {"active", "hActive", "uActive", "dActive"}) {
            g_EngineFX.ShowImage(image, 0, kMainWindow);
        }
        // The site's own picture is the fallback when "active" is not wanted or ShowImage returns
        // zero for it. On a healthy site that means "hActive".
        if (active && !(tryActive && g_EngineFX.ShowImage("active", 1, kMainWindow))) {
            if (const char* image = SiteActiveImage()) g_EngineFX.ShowImage(image, 1, kMainWindow);
        }
    } else {
        g_EngineFX.ShowImage("hActive", active ? 1 : 0, kMainWindow);
    }
    if (redraw) g_EngineFX.RedrawMainWindow();
}

CRainMachine::CRainMachine(const char* name, uint32_t flags, uint32_t powerMask,
                           const char* cleanTank, const char* condTank, uint16_t rainId)
    : CFeature(name, flags | kRainFlags, powerMask | kRainFuse)
{
    m_wId = rainId;
    m_dPowerUsage = 1.0 / 1800.0;
    m_dwTimeActivate = kWindowStart;
    m_dwTimeDeactivate = kWindowEnd;
    m_pCondTank = FindFeedTank("CRainMachine::CRainMachine m_pCondTank", condTank);
    m_pOsmTank = FindFeedTank("CRainMachine::CRainMachine m_pOsmTank", cleanTank);
    m_pSource = m_pOsmTank;
}

uint32_t CRainMachine::GetSize()
{
    // A fixed number, not sizeof, so it does not follow a change to the members.
    return 104;
}

uint32_t CRainMachine::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_WATER_SOURCE) return CFeature::SetParameter(id, intValue, doubleValue);
    // There is no range check here: a value other than 96 selects the condensate tank.
    m_pSource = PickFeedTank(intValue, m_wId, m_pOsmTank, m_pCondTank);
    return 1;
}

uint32_t CRainMachine::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    if (id != FEATURE_WATER_SOURCE) return CFeature::GetParameter(id, outInt, outDouble);
    if (!outInt) return 0;
    *outInt = FeedSourceCode(m_pSource, m_pOsmTank);
    return 1;
}

uint32_t CRainMachine::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    // Written after the base record, the order in which Load reads it back.
    out.WriteU32(FeedSourceCode(m_pSource, m_pOsmTank));
    return 1;
}

uint32_t CRainMachine::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t source = 0;
    // Everything is read and checked before anything is applied, so a short record or a bad code
    // leaves the machine as it was.
    if (!ReadBaseRecord(in, base) || !in.ReadU32(source)) return 0;
    if (source != kFeatureValueWaterFirstTank && source != kFeatureValueWaterSecondTank) return 0;
    ApplyBaseRecord(base);
    // Goes through SetParameter rather than setting the pointer, so that the water flows are moved
    // to the loaded source as well.
    SetParameter(FEATURE_WATER_SOURCE, source, 0.0);
    return 1;
}

void CRainMachine::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "bActive", ControlKind::kButton, "", "", "On / off"});
}

uint32_t CRainMachine::OnButton(const char* hotspot)
{
    // A null or undeclared hotspot changes nothing, yet the panel is still redrawn and 1 returned.
    if (hotspot && FindDeclaredControl(*this, hotspot)) {
        // Both must hold to switch off. A machine that is on but not raining at the moment is
        // started by the press instead.
        if (m_bOn && m_bActive) {
            g_EngineFX.PlayWav("sounds\\features\\rainoff.wav", 0, 0);
            TurnOff();
        } else {
            g_EngineFX.PlayWav("sounds\\features\\rainon.wav", 0, 0);
            // Switched on by hand it rains all day.
            m_dwTimeActivate = 0;
            // The wide window is in place before TurnOn runs. Switching off by hand does not set
            // the 10:00 to 14:00 window again here.
            m_dwTimeDeactivate = kSecondsPerDay;
            TurnOn();
        }
    }
    DisplayPanel(1);
    return 1;
}

void CRainMachine::Update(uint32_t now)
{
    CFeature::Update(now);
    // Checked after the base update, so that rain which the base has left running or just begun
    // still ends in this same update if the tank is dry or missing.
    if (m_bActive && FeedTankDry(m_pSource)) Deactivate();
}

void CRainMachine::DisplayPanel(uint32_t redraw)
{
    if (m_dwFlags & kFeatureSiteHealthImages) ShowSiteHealth();
    ShowFeedMachineImages(m_dwFlags, m_bActive != 0, true, redraw);
}

void CRainMachine::ShowMessage(uint32_t id)
{
    // A dry tank overrides whichever message was asked for.
    CFeature::ShowMessage(FeedTankDry(m_pSource) ? kMsgNoWater : id);
}

// Flows and local effects share the id, so both start here and both must be ended in Stop.
void CRainMachine::Start()
{
    CFeature::Start();
    g_World.SetWaterFlowsOn(m_wId, 1);
    g_World.StartLocalFX(m_wId);
}

void CRainMachine::Stop()
{
    CFeature::Stop();
    g_World.SetWaterFlowsOn(m_wId, 0);
    g_World.StopLocalFX(m_wId);
    // Counted when the rain stops, not when it starts, and for this one machine only. The hook may
    // be unset, so it is tested before the call.
    if (IsNamed("fR1Rain") && g_ProgressLinks.SetMilestone) {
        g_ProgressLinks.SetMilestone(kMilestoneFirstRain);
    }
}
