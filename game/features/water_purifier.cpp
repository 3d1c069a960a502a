#include "game/features/water_purifier.h"

#include <iterator>
#include <string>

#include "game/core/engine_fx.h"
#include "game/features/feature_site.h"
#include "game/simulation/water_tank.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "interface/control_block.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kPurifierFlags = 0x200;
constexpr uint32_t kWindowStart = 46800;  // 13:00, kept: the pump's Update runs no window
constexpr uint32_t kWindowEnd = 50400;    // 14:00
// The alarm sounds once the destination is this far below the delivered purity.
constexpr double kAlarmMargin = 0.1;
// The flows' purity that passes the source's on.
constexpr double kSourcePurity = -1.0;

constexpr int32_t kMainWindow = -1;
// The pictures over its button of what it is doing when a click would change nothing, with
// their words, and the ending of the one on its site's view while it runs.
constexpr const char* kStatePictures[] = {"uvrunning", "uvnopower", "uvoff", "uvfull"};
constexpr const char* kStateWords[] = {"Running", "On, no power", "Off at the console",
                                       "Tank full"};
constexpr const char kRunningOnView[] = "_r";
constexpr char kRunningOnViewWords[] = "Purifier running";

// The plate's name: the machine's name cut to leave room for the ending, as the engine takes
// image names of 10 characters at most ("fbr4revos" runs one over).
std::string RunningPlateOf(const char* machine)
{
    constexpr size_t kRoom = kCfNameSize - 1 - (sizeof kRunningOnView - 1);
    return std::string(machine).substr(0, kRoom) + kRunningOnView;
}

// The player looks at the view of the site the purifier stands at.
bool ItsViewShown(const CFeature& purifier)
{
    const char* location = Player().location;
    const std::string view = SiteViewOf(purifier);
    return location && !view.empty() && plat::EqualsNoCase(location, view.c_str());
}

}  // namespace

CWaterPurifier::CWaterPurifier(const char* name, uint32_t flags, uint32_t powerMask,
                               uint16_t flowId, double outPurity, const char* sourceTank,
                               const char* destinationTank)
{
    Init(name, flags | kPurifierFlags, powerMask);
    m_wId = flowId;
    m_pSourceTank = g_World.FindWaterTank(sourceTank);
    m_pDestTank = g_World.FindWaterTank(destinationTank);
    m_dOutPurity = outPurity;
    m_dPowerUsage = 1.0 / 3600.0;
    m_dwTimeActivate = kWindowStart;
    m_dwTimeDeactivate = kWindowEnd;
    m_bOn = 1;
}

const char* CWaterPurifier::Words() const
{
    return m_dOutPurity < 1.0 ? "reverse-osmosis purifier" : "UV purifier";
}

uint32_t CWaterPurifier::GetSize()
{
    return 120;
}

uint32_t CWaterPurifier::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id == FEATURE_SOURCE || id == FEATURE_DESTINATION) return 0;
    return CWaterPump::SetParameter(id, intValue, doubleValue);
}

uint32_t CWaterPurifier::Load(plat::ByteReader& in)
{
    // A record naming a main tank would otherwise move it there for good: a purifier's own
    // destination is no main tank, so its saved records, the snapshot of a refused load among
    // them, name none to move it back.
    CWaterTank* const destination = m_pDestTank;
    if (!CWaterPump::Load(in)) return 0;
    m_pDestTank = destination;
    return 1;
}

uint32_t CWaterPurifier::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    const CWaterTank* dest = m_pDestTank;
    switch (id) {
        case FEATURE_WATER_LEVEL:
        case FEATURE_WATER_PURITY:
            if (!outDouble) return 0;
            if (!dest) {
                *outDouble = 0.0;
            } else {
                *outDouble =
                    id == FEATURE_WATER_LEVEL ? dest->FillPercent() : dest->m_dPurity * 100.0;
            }
            return 1;
        case FEATURE_ALARMS:
            if (!outInt) return 0;
            *outInt = dest && dest->m_dPurity < m_dOutPurity - kAlarmMargin ? 1 : 0;
            return 1;
        default:
            return CWaterPump::GetParameter(id, outInt, outDouble);
    }
}

void CWaterPurifier::Start()
{
    CFeature::Start();
    g_World.SwitchFX(m_wId, 1);
    g_World.SetWaterFlowsOn(m_wId, 1);
    ShowWhatItDoes();
}

void CWaterPurifier::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(m_wId, 0);
    g_World.SetWaterFlowsOn(m_wId, 0);
    ShowWhatItDoes();
}

void CWaterPurifier::ShowWhatItDoes()
{
    // Started or stopped while the player looks on (its tank full again, at once when it was
    // switched on full), the view or its page says so then, not at the next visit.
    if (ItsViewShown(*this))
        DisplayInDistance(nullptr, 1);
    else if (*Player().feature == this && IsOwnPage(Player().location))
        DisplayPanel(1);
}

void CWaterPurifier::Break()
{
    g_World.SetWaterFlowsPurity(m_wId, kSourcePurity);
}

void CWaterPurifier::Repair()
{
    g_World.SetWaterFlowsPurity(m_wId, m_dOutPurity);
}

void CWaterPurifier::DeclareImages(PageImages& out) const
{
    for (size_t i = 0; i < std::size(kStatePictures); ++i)
        out.push_back({m_szName, kStatePictures[i], "b_on", PictureOf::kItself, kStateWords[i]});
    const std::string view = SiteViewOf(*this);
    if (!view.empty())
        out.push_back({view, RunningPlateOf(m_szName), m_szName, PictureOf::kWorkedThing,
                       kRunningOnViewWords});
}

uint32_t CWaterPurifier::OnButton(const char* hotspot)
{
    const uint32_t handled = CWaterPump::OnButton(hotspot);
    DisplayPanel(1);
    return handled;
}

void CWaterPurifier::DisplayPanel(uint32_t refresh)
{
    // A full destination gives it nothing to do: switched on, it would stop at once.
    const bool full = m_pDestTank && m_pDestTank->m_dWaterVol >= m_pDestTank->m_dVolume;
    const char* state = m_bRunning  ? kStatePictures[0]
                        : m_bActive ? kStatePictures[1]
                        : !m_bOn    ? kStatePictures[2]
                        : full      ? kStatePictures[3]
                                    : nullptr;
    for (const char* picture : kStatePictures)
        g_EngineFX.ShowImage(picture, state == picture ? 1 : 0, kMainWindow);
    g_EngineFX.SetButtonState("b_on", state ? 0 : 1, kMainWindow);
    // The clock asks again and again: the page is drawn afresh only when its state changed.
    if (refresh && state != m_pShownState) g_EngineFX.RedrawMainWindow();
    m_pShownState = state;
}

void CWaterPurifier::OnPageJump()
{
    CWaterPump::OnPageJump();
    // A player who switched it on at its page reads it running on the view at once, not only
    // after a walk away and back.
    if (CurrentSite()) DisplayInDistance(nullptr, 1);
}

void CWaterPurifier::DisplayInDistance(const char*, uint32_t flag)
{
    const std::string plate = RunningPlateOf(m_szName);
    g_EngineFX.ShowImage(plate.c_str(), m_bRunning ? 1 : 0, kMainWindow);
    // Painted at once, over the purifier's frame: a view the player returns to from the
    // purifier's page is the one held, not drawn again.
    if (m_bRunning)
        g_EngineFX.DisplayImage(plate.c_str(), kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    if (flag) g_EngineFX.RedrawMainWindow();
}
