#include "game/story/game_progress.h"

#include "game/world/world.h"

CGameProgress g_GameProgress;

namespace {

// The world's environment phase reaches the progress through its hook table.
[[maybe_unused]] const bool g_bProgressLinked = [] {
    g_ProgressLinks.pdwMilestones = &g_GameProgress.m_dwMilestones;
    g_ProgressLinks.pbDeath = &g_GameProgress.m_bDeath;
    // Still to come: SetMilestone, once CGameProgress::SetMilestone is built.
    return true;
}();

}  // namespace
