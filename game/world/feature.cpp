// The feature base: its fields, the daily window and countdown, and the running state that
// books the feature's power into the world's demand.
#include "game/world/feature.h"

#include "game/core/names.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

FeatureBodyHooks g_FeatureBodyHooks = {};

CFeature::CFeature() = default;

CFeature::CFeature(const char* name, uint32_t flags, uint32_t powerMask)
{
    Init(name, flags, powerMask);
}

void CFeature::Init(const char* name, uint32_t flags, uint32_t powerMask)
{
    CopyName(name, m_szName);
    m_dwFlags = flags;
    m_dwPowerMask = powerMask;
    m_wId = 0;
    m_bOn = 0;
    m_dwTimeStarted = kFeatureTimeUnset;
    m_dwTimeActivate = kFeatureTimeUnset;
    m_dwTimeDeactivate = kFeatureTimeUnset;
    m_dwTimeLimit = kFeatureTimeUnset;
    m_bWorking = 1;
    m_bActive = 0;
    m_bRunning = 0;
    m_dMalfunctionProb = 0.0;
    m_dPowerUsage = 0.0;
    m_dwTimeLastUpdate = kGameStartTime;
    m_bOwnsWindow = 0;
}

bool CFeature::IsNamed(const char* name) const
{
    return NameEquals(m_szName, name);
}

bool CFeature::IsInTimeWindow(uint32_t t) const
{
    // Activate 21600 and deactivate 64800 let 43200 in but not 21600 itself. Activate 64800 and
    // deactivate 21600 go to the last return, which takes 70000 and 3000 but not 43200. With equal
    // ends, every second but that one is inside.
    if (m_dwTimeActivate < m_dwTimeDeactivate) {
        return m_dwTimeActivate < t && t < m_dwTimeDeactivate;
    }
    // The window wraps midnight (or its ends are equal).
    return t > m_dwTimeActivate || t < m_dwTimeDeactivate;
}

bool CFeature::HasCircuitPower() const
{
    return g_World.IsPowered(m_dwPowerMask) != 0;
}

uint32_t CFeature::GetSize()
{
    return sizeof *this;
}

void CFeature::Update(uint32_t now)
{
    const uint32_t elapsed = now - m_dwTimeLastUpdate;
    // Stamped on every call, so a second Update at the same game time sees elapsed 0 and takes
    // nothing more off the countdown.
    m_dwTimeLastUpdate = now;
    if (m_bActive) {
        // A set deactivation time takes precedence: while it is there, the countdown is not
        // touched.
        if (m_dwTimeDeactivate != kFeatureTimeUnset) {
            if (!IsInTimeWindow(g_Timeline.m_dwTimeOfDay)) Deactivate();
        } else if (m_dwTimeLimit > elapsed) {
            // An unset limit counts down too, too slowly to run out within a game.
            m_dwTimeLimit -= elapsed;
        } else {
            // The limit stays at 0, so a later activation without a deactivation time ends at the
            // next Update unless a new limit is set first.
            m_dwTimeLimit = 0;
            Deactivate();
        }
    } else if (m_bOn && m_dwTimeActivate != kFeatureTimeUnset &&
               IsInTimeWindow(g_Timeline.m_dwTimeOfDay)) {
        Activate();
    }
}

void CFeature::OnPowerOn()
{
    // Stop leaves m_bActive set, so a feature halted by a power cut is still marked as wanting to
    // run and starts again here.
    if (m_bActive && m_bWorking && !m_bRunning && HasCircuitPower()) Start();
}

void CFeature::OnPowerOff()
{
    // Stop is called, not Deactivate: clearing m_bActive would keep OnPowerOn from resuming the
    // feature.
    if (m_bRunning && !(m_dwPowerMask & kPowerAlways)) Stop();
}

void CFeature::TurnOn()
{
    m_bOn = 1;
    // The switch alone starts nothing. This Update activates the feature at once if the time of
    // day is inside its window; without an activation time it stays idle.
    Update(g_Timeline.m_dwTime);
}

void CFeature::TurnOff()
{
    m_bOn = 0;
    Deactivate();
}

void CFeature::Activate()
{
    // Set before the checks, so a feature without power is remembered as active and waits for
    // OnPowerOn.
    m_bActive = 1;
    if (!m_bWorking) return;
    m_dwTimeStarted = g_Timeline.m_dwTime;
    if (!m_bRunning && (HasCircuitPower() || (m_dwPowerMask & kPowerAlways))) Start();
}

void CFeature::Deactivate()
{
    m_bActive = 0;
    // Without this check, demand that was never booked would be taken off the world's total.
    if (m_bRunning) Stop();
}

void CFeature::Start()
{
    m_bRunning = 1;
    g_World.AddPowerDemand(m_dPowerUsage);
}

void CFeature::Stop()
{
    // Takes off the usage as it is now, so m_dPowerUsage has to keep the value that Start booked
    // for as long as the feature runs.
    g_World.RemovePowerDemand(m_dPowerUsage);
    m_bRunning = 0;
}

void CFeature::Break()
{
    m_bWorking = 0;
}

void CFeature::Repair() {}
void CFeature::Refresh() {}
void CFeature::StartLoadedGame() {}
void CFeature::OnApply(CGameObj*, const char*) {}

void CFeature::DeclareControls(PageControls&) const {}

const char* CFeature::Words() const
{
    return nullptr;
}

bool CFeature::ShutsWay(const CPath&) const
{
    return false;
}

uint32_t CFeature::ShutWayWords() const
{
    return kMsgLocked;
}

void CFeature::DeclareImages(PageImages&) const {}
void CFeature::DeclareReadouts(PageReadouts&) const {}

void CFeature::ReceiveObject(CGameObj*) {}
void CFeature::OnLeave() {}
void CFeature::OnRightButton() {}
void CFeature::OnResume() {}
void CFeature::DisplayPanel(uint32_t) {}
void CFeature::DisplayInDistance(const char*, uint32_t) {}
void CFeature::OnTextEntry(uint32_t, const char*) {}
void CFeature::OnIdle() {}

uint32_t CFeature::OnPlace(const char*)
{
    return 1;
}

uint32_t CFeature::OnButton(const char*)
{
    return 1;
}

uint32_t CFeature::OnMediaStarted(uint32_t, uint32_t)
{
    return 0;
}

uint32_t CFeature::OnMediaEnded(uint32_t, uint32_t)
{
    return 0;
}

uint32_t CFeature::OnMediaReleased(uint32_t, uint32_t)
{
    return 0;
}

bool CFeature::HearsMediaAway() const
{
    return false;
}
