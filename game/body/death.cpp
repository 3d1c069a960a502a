// Where health loss ends: the death page and the game's death flag.
#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/world/world.h"

namespace {

constexpr uint32_t kKeepPaletteIndex = 54;

}  // namespace

void CSelf::Die(uint16_t cause)
{
    // The pending flag brings death back once the console is closed or the journey is over.
    if (ConsoleCoversGame()) return;
    if (m_pJourneyPath) return;
    if (cause != 0) m_wDeathCause = cause;
    g_EngineFX.FadeToColour(0, 0, 0, 3, 100, kKeepPaletteIndex);
    g_EngineFX.ClearWindow();
    ClearTextWindow();
    g_EngineFX.JumpToPage("eDeath", 0, 0, 1, 0);
    if (g_ProgressLinks.pbDeath) *g_ProgressLinks.pbDeath = 1;
}
