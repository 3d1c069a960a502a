#include "game/story/game_progress.h"

#include "game/core/engine_fx.h"
#include "game/world/world.h"

CGameProgress g_GameProgress;

namespace {

// Palette changes wait while the console covers the game.
[[maybe_unused]] const bool g_bConsoleHooked = [] {
    g_EngineFXHooks.consoleOpen = [] { return g_GameProgress.m_bConsoleOpen != 0; };
    return true;
}();

// The world's environment phase reaches the progress through its hook table.
[[maybe_unused]] const bool g_bProgressLinked = [] {
    g_ProgressLinks.pdwMilestones = &g_GameProgress.m_dwMilestones;
    g_ProgressLinks.pbDeath = &g_GameProgress.m_bDeath;
    g_ProgressLinks.pbLoading = &g_GameProgress.m_bLoading;
    // Still to come: SetMilestone, once CGameProgress::SetMilestone is built.
    return true;
}();

}  // namespace
