/*
 * Holds the values start-up fills for the whole engine; the title stays empty until
 * LoadApplicationTitle runs.
 */
#include "engine/base/engine_globals.h"

#include "engine/base/string_table.h"

char g_szAppTitle[kAppTitleSize];
char g_szStartDirectory[kMaxPath];
uint32_t g_dwBookWidth = 640;
uint32_t g_dwBookHeight = 480;
plat::GdiObject g_hRunTimeTextFont = 0;

void LoadApplicationTitle()
{
    LoadEngineString(kStringAppTitle, g_szAppTitle, sizeof g_szAppTitle);
}
