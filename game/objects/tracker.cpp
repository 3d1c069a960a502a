/*
 * Loops a sweep sound from selection to deselection and, on each display update, turns the
 * creature's bearing and distance into a blip with a ping on the tracker's screen.
 */
#include "game/objects/tracker.h"

#include <cmath>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint16_t kCreatureIdle = 1;
constexpr double kRange = 20.0;
constexpr double kPixelsPerUnit = 3.75;

}  // namespace

CTracker::CTracker(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, 0x100, 5.0)
{
}

uint32_t CTracker::GetSize()
{
    return 72;
}

uint32_t CTracker::Select()
{
    CGameObj::Select();
    g_EngineFX.PlayLoopedWav("sounds\\objects\\trckswp1.wav", 0, &m_dwSweep, nullptr, 0);
    return 1;
}

uint32_t CTracker::Deselect()
{
    CGameObj::Deselect();
    g_EngineFX.CloseWav(&m_dwSweep);
    return 1;
}

void CTracker::StartLoadedGame()
{
    m_dwSweep = 0xFFFFFFFF;
}

uint32_t CTracker::UpdateDisplay(uint32_t)
{
    const ProgressLinks& links = g_ProgressLinks;
    // The links may be unset; without all three there is nothing to plot.
    if (!links.pwSynthState || !links.pnSynthBearing || !links.pdSynthDistance) return 1;
    const double distance = *links.pdSynthDistance;
    // Written as a negated comparison so that a NaN distance is rejected too.
    if (*links.pwSynthState == kCreatureIdle || !(distance <= kRange)) return 1;
    uint32_t width = 0, origin = 0, centre = 0;
    // A width of 0: the view is not a panorama the engine can place.
    if (!GetViewDirection(&width, &origin, &centre) || width == 0) return 1;
    // Bearing and view centre are panorama columns, so their difference over the full width is a
    // fraction of a turn, in radians here.
    const double angle =
        (double(*links.pnSynthBearing) - double(centre)) / double(width) * 6.2831854;
    // Straight ahead is up the screen from (430, 280). A creature a quarter turn to the right at
    // distance 20 lands 75 pixels across, at (505, 280).
    const auto x = static_cast<int32_t>(430.0 + std::sin(angle) * distance * kPixelsPerUnit);
    const auto y = static_cast<int32_t>(280.0 - std::cos(angle) * distance * kPixelsPerUnit);
    uint32_t blip = 0xFFFFFFFF;
    g_EngineFX.PlayAnim("anims\\obj_use\\blip.tan", &blip, kMainWindow, 66, x, y, 0, 1,
                        "sounds\\objects\\tracping.wav");
    return 1;
}
