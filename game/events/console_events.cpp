// The console's events: opened and closed, and its questions about the game clock and the
// features.
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_fx.h"
#include "game/events/event_handlers.h"
#include "game/story/game_progress.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"

void OnConsole(uint32_t what)
{
    if (what == kConsoleOpened) {
        g_GameProgress.m_bConsoleOpen = 1;
        g_GameProgress.SetMilestone(0x20);
    } else if (what == kConsoleClosed) {
        g_GameProgress.m_bConsoleOpen = 0;
        // The engine has just drawn again the page the console covered: the view keeps it, and
        // only the text window is cleared.
        g_Self.ClearTextWindow();
        // With the diurnal state reset the daylight is worked out again and the current site
        // gets its time-of-day palettes and sounds. Before the first game no site's palettes
        // are loaded: the page keeps its own colours.
        if (g_bGameRunning) {
            g_Timeline.m_wDiurnalState = 0;
            g_Timeline.UpdateDaylight(1, 1, 0, 1, 0);
        }
    }
}

uint32_t OnConsoleQuery(uint32_t query, char* buffer)
{
    if (!buffer) return 0;
    switch (query) {
        case kConsoleQueryFeatureExists: {
            // The name sits in its own 12-byte field after the text; one that fills the field
            // without a terminator is longer than any feature's name.
            char name[kConsoleQueryNameSize + 1] = {};
            const char* field = buffer + kConsoleQueryTextSize;
            std::memcpy(name, field, strnlen(field, kConsoleQueryNameSize));
            return g_World.FindFeature(name) ? 1 : 0;
        }
        case kConsoleQueryGameTime: {
            uint32_t time = g_Timeline.m_dwTime;
            for (int i = 0; i < 4; ++i) buffer[i] = static_cast<char>(time >> (8 * i));
            return 1;
        }
        case kConsoleQueryClock:
            g_Timeline.FormatTimeText(buffer, kConsoleQueryTextSize);
            return 1;
        case kConsoleQueryDate:
            g_Timeline.FormatDateText(buffer, kConsoleQueryTextSize);
            return 1;
        default:
            return 0;
    }
}
