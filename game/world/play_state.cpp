#include "game/world/play_state.h"

uint32_t g_bGameRunning = 0;
uint32_t g_bPageChanged = 0;
uint32_t g_bFadingIn = 0;
uint32_t CheatFlags = 0;

PlayerLocationHooks g_PlayerLocationHooks = {nullptr, nullptr, nullptr, nullptr};

CSite* CurrentSite()
{
    return g_PlayerLocationHooks.currentSite ? g_PlayerLocationHooks.currentSite() : nullptr;
}

CPage* CurrentPage()
{
    return g_PlayerLocationHooks.currentPage ? g_PlayerLocationHooks.currentPage() : nullptr;
}

uint32_t PlayerAwakeAndStill()
{
    return g_PlayerLocationHooks.awakeAndStill ? g_PlayerLocationHooks.awakeAndStill() : 0;
}

uint32_t g_hTitleMusic = 0xFFFFFFFF;
uint32_t g_bMainPageRepaintPending = 0;
