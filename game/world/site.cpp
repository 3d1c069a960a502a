#include "game/world/site.h"

uint32_t g_bLightsAlt = 0;
uint32_t g_bSiteRedraw = 0;
uint32_t g_dwFadeInPending = 0;
uint32_t g_bDaylightRefreshPending = 0;
