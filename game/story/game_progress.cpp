#include "game/story/game_progress.h"

#include "game/core/engine_fx.h"

CGameProgress g_GameProgress;

namespace {

// Palette changes wait while the console covers the game.
[[maybe_unused]] const bool g_bConsoleHooked = [] {
    g_EngineFXHooks.consoleOpen = [] { return g_GameProgress.m_bConsoleOpen != 0; };
    return true;
}();

}  // namespace
