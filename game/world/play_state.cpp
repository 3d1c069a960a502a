/*
 * Holds the shared flags of the running game and the hook table through which sites and paths
 * reach the player's body. Until the body fills the table, its functions are null and its member
 * pointers lead to placeholders here, so Player() can be dereferenced from the start. The
 * functions ask the table afresh on each call and answer null or 0 while their hook is missing.
 */
#include "game/world/play_state.h"

uint32_t g_bGameRunning = 0;
uint32_t g_bPageChanged = 0;
uint32_t g_bFadingIn = 0;
uint32_t CheatFlags = 0;
uint32_t g_dwCaptionHold = 0;

namespace {

// The stand-ins the player members point at until the body lends its own.
CPath* g_pNoJourney = nullptr;
CFeature* g_pNoFeature = nullptr;
CPlant* g_pNoPlant = nullptr;
CSite* g_pNoLastSite = nullptr;
CBiomeCel* g_pNoCel = nullptr;
CGameObj* g_pNoHolding = nullptr;
CGameObj* g_pNoGoggles = nullptr;
char g_szNoLocation[12] = "";
double g_dNoEnergy = 0.0;
double g_dNoWeight = 0.0;
char g_szNoLastPath[12] = "";
double g_dNoLastPathLength = 0.0;
uint32_t g_dwNoLastWalkTime = 0;
double g_dNoLastWalkEnergy = 0.0;
uint32_t g_dwNoTimeLastJourney = 0;
double g_dNoNutrition = 0.0;
uint32_t g_bNoConscious = 1;
uint32_t g_bNoTripOn = 0;
uint32_t g_bNoEndTripRequest = 0;

}  // namespace

// Filled by position: eight null functions, then the placeholders in the order of PlayerMembers'
// fields.
PlayerLocationHooks g_PlayerLocationHooks = {
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    {&g_pNoJourney, &g_pNoFeature, &g_pNoPlant, &g_pNoLastSite, &g_pNoCel, &g_pNoHolding,
     &g_pNoGoggles, g_szNoLocation, g_szNoLocation, &g_dNoEnergy, &g_dNoWeight, g_szNoLastPath,
     &g_dNoLastPathLength, &g_dwNoLastWalkTime, &g_dNoLastWalkEnergy, &g_dwNoTimeLastJourney,
     &g_dNoNutrition, &g_bNoConscious, &g_bNoTripOn, &g_bNoEndTripRequest}};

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
