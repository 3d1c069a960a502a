// The hunters' chase: armed by the helicopter, unlocked seven game days later, then a hunter
// may follow the player and shoot when he arrives.
#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/story/creatures.h"
#include "game/story/game_progress.h"
#include "game/world/page.h"
#include "game/world/timeline.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

// Steps a pursuit through idle, approaching, arrived and killing. Update drives the first three
// states with the timing and sound helpers of CStalker, and GunKill starts the last. The end of
// the gunshot wave reaches OnMediaEvent, which calls EndGunKill to mark the player's death as
// pending. OnNewDay compares the deadline with the game clock and sets the milestone that Update
// needs. Only the deadline is saved.
constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint32_t kWave = 4;
constexpr uint32_t kChaseInterval = 300000;
constexpr uint32_t kShotDelay = 2000;
constexpr uint32_t kMilestoneHunt = 0x80000000;
constexpr uint16_t kDeathShot = 20;

// Decides by the first letter of the player's location, matched in upper case only.
bool HuntedHere()
{
    switch (g_Self.m_szLocation[0]) {
        case 'C':
        case 'D':
        case 'R':
        case 'S':
            return true;
        default:
            return false;
    }
}

}  // namespace

void CSubTechHandler::Update()
{
    if (!UpdateDue()) return;
    if (!HuntedHere() || !(g_GameProgress.m_dwMilestones & kMilestoneHunt)) return;
    switch (m_wState) {
        case kStalkerIdle:
            // A start needs more than five minutes since the last one, then a 2 percent chance at
            // each update.
            if (MayStart(kChaseInterval, 2.0)) {
                g_EngineFX.PlayWav("sounds\\misc\\helicopt.wav", 0, 0);
                Start("sounds\\misc\\chase1.wav");
            }
            break;
        case kStalkerApproaching:
            // From a starting distance of 10, steps of 0.2 take about 50 updates, or 25 seconds at
            // two updates a second.
            Approach(0.2, "sounds\\misc\\chase2.wav");
            break;
        case kStalkerArrived:
            if (WaitedSinceArrival(kShotDelay)) GunKill();
            break;
        default:
            break;
    }
}

// Entering a page runs this, so a hunter on the way or waiting to shoot is shaken off. The last
// start tick stays, so the interval still counts from that start.
void CSubTechHandler::Reset(const char*)
{
    m_nBearing = 0;
    m_wState = kStalkerIdle;
}

void CSubTechHandler::OnNewDay()
{
    // kNone means no deadline is set. The test runs only on a new day, so the hunt unlocks at the
    // first day change after the deadline, not at the deadline itself.
    if (m_dwChaseDeadline != kNone && m_dwChaseDeadline < g_Timeline.m_dwTime)
        g_GameProgress.SetMilestone(kMilestoneHunt);
}

void CSubTechHandler::GunKill()
{
    if (m_wState == kKillingSequence) return;
    // Set before the sound starts: Update does nothing in this state, so the shot is not fired
    // again while it plays.
    m_wState = kKillingSequence;
    if (g_Self.m_pPage) g_Self.m_pPage->StopAllFX();
    m_hGunshot = kNone;
    bool heard = LoadWaveSound("sounds\\misc\\gunkill.wav", 0, g_EngineFXHooks.onWaveEvent, 0, 0, 0,
                               &m_hGunshot) &&
                 PlayWaveSound(m_hGunshot, 1);
    // A shot that cannot be heard would leave the sequence running for ever: it ends at once.
    if (!heard) EndGunKill();
}

void CSubTechHandler::EndGunKill()
{
    // Strike also returns the state to idle, which ends the killing sequence.
    Strike();
    if (m_hGunshot != kNone) ReleaseWaveSound(m_hGunshot);
    m_hGunshot = kNone;
    // The next timer or idle event runs the death.
    g_Self.m_bDeathPending = 1;
    g_Self.m_wDeathCause = kDeathShot;
}

uint32_t CSubTechHandler::OnMediaEvent(uint32_t handle, uint32_t type)
{
    if (type != kWave) return 0;
    if (m_hGunshot != kNone && handle == m_hGunshot) {
        EndGunKill();
        return 1;
    }
    return OnOwnWaveEnded(handle);
}

uint32_t CSubTechHandler::Save(plat::ByteWriter& out) const
{
    out.WriteU32(m_dwChaseDeadline);
    // Zeros pad the record to its fixed size, which Load takes whole although it uses only the
    // first four bytes.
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
