#include "game/features/lift.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/features/access_word.h"
#include "game/simulation/biome.h"
#include "game/simulation/biome_cel.h"
#include "game/simulation/ocean.h"
#include "game/world/page_controls.h"
#include "game/world/path.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"

LiftState g_LiftState;

namespace {

constexpr int32_t kMainWindow = -1;
// The display beside a lift's doors on the view.
constexpr const char* kDisplay = "liftdisp";
constexpr uint32_t kNoHandle = 0xFFFFFFFF;
constexpr uint32_t kMediaWave = 4;
constexpr uint32_t kLiftFlags = 0x220;
constexpr uint32_t kLiftFuse = 0x4000;
// The basement's lights hang on this fuse of the biome's box.
constexpr uint32_t kBasementLightFuse = 0x10;
constexpr double kDeadBelow = 0.2;

// Biome flags: which box lights the basement and which access word the panel names.
constexpr uint32_t kLiftRainforest = 0x400000;
constexpr uint32_t kLiftDeadBiome = 0x800000;
constexpr uint32_t kLiftSavannah = 0x1000000;
constexpr uint32_t kLiftOcean = 0x2000000;
constexpr uint32_t kLiftHouse = 0x4000000;

// Game strings.
constexpr uint32_t kTextPassword = 118;
constexpr uint32_t kTextEntered = 119;
constexpr uint32_t kTextRequired = 120;
constexpr uint32_t kTextNoWord = 330;

// The call panel's green and black, palette-relative.
constexpr uint32_t kPanelGreen = 0x0200C800;
constexpr uint32_t kPanelBlack = 0x02000000;
constexpr int32_t kPanelTextX = 472;

// The keypad: its field over background index 126 in green bytes 0, 127, 0.
constexpr WireRect kKeypadRect{473, 209, 565, 221};
constexpr uint32_t kKeypadBackground = 126;
constexpr uint32_t kKeypadColour = 0x00007F00;

// The call panel's buttons, and the car's stop buttons: "b_" and the stop's number.
constexpr const char kCall[] = "b_Call";
constexpr const char kUnlock[] = "b_Unlock";
constexpr const char kStopButton[] = "b_";

const char* const kCarImages[] = {"basement", "basement_e", "healthy_2", "house_2",
                                  "dry_2",    "wet_2",      "dead_2",    "healthy_3",
                                  "dead_3",   "house_3",    "doors"};

void Play(const char* file)
{
    g_EngineFX.PlayWav(file, 0, 0);
}

void Show(const char* image, uint32_t visible)
{
    g_EngineFX.ShowImage(image, visible, kMainWindow);
}

void Button(const char* hotspot, uint32_t enabled)
{
    g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
}

bool IsStop(uint32_t stop)
{
    return stop >= 1 && stop <= kLiftStops;
}

std::string StopButton(uint32_t stop)
{
    return kStopButton + std::to_string(stop);
}

// The stop a call panel's page stands for: its last three characters read as a decimal number
// from their leading digits; 0 when they hold none.
uint32_t StopOfPage(const char* page)
{
    const size_t length = strnlen(page, 11);
    const char* tail = page + (length > 3 ? length - 3 : 0);
    uint32_t stop = 0;
    for (size_t i = 0;
         tail + i < page + length && std::isdigit(static_cast<unsigned char>(tail[i])); ++i) {
        stop = stop * 10 + static_cast<uint32_t>(tail[i] - '0');
    }
    return stop;
}

// The player's page; empty while unknown.
const char* CurrentPageName()
{
    return Player().location ? Player().location : "";
}

bool InsideTheCar(const char* page)
{
    const size_t length = strnlen(page, 11);
    return length > 0 && std::toupper(static_cast<unsigned char>(page[length - 1])) == 'I';
}

// Where the call panel draws no password text.
bool PanelWithoutText()
{
    const CSite* site = CurrentSite();
    if (!site) return false;
    const CBiome* biome = site->m_pBiome;
    return biome == &g_HouseBiome || biome == &g_BasementsBiome || biome == &g_UnderseaBiome;
}

const CBiomeCel* CelOf(const CSite* site)
{
    return site ? site->m_pCel : nullptr;
}

}  // namespace

CLift::CLift(const char* name, uint32_t flags, uint32_t powerMask, uint32_t accessGroup,
             const char* path1, const char* path2, const char* path3, const char* site1,
             const char* site2, const char* site3)
    : CFeature(name, flags | kLiftFlags, powerMask | kLiftFuse), m_dwAccessGroup(accessGroup)
{
    const char* paths[kLiftStops] = {path1, path2, path3};
    const char* sites[kLiftStops] = {site1, site2, site3};
    for (uint32_t i = 0; i < kLiftStops; ++i) {
        if (paths[i])
            std::snprintf(m_szStopPath[i], kLiftPathSize, "%s", paths[i]);
        else
            std::snprintf(m_szStopPath[i], kLiftPathSize, "js_%u", i + 1);
        m_pStopSite[i] = sites[i] ? g_World.FindSite(sites[i]) : nullptr;
    }
}

uint32_t CLift::GetSize()
{
    return 152;
}

void CLift::OnPageReady(const char* page)
{
    CFeature::OnPageReady(page);
    if (IsOwnPage(page)) DisplayPanel(0);
}

void CLift::OnLeave() {}

void CLift::DisplayPanel(uint32_t redraw)
{
    if (m_dwFlags & kFeatureSiteHealthImages) ShowSiteHealth();
    const char* page = CurrentPageName();
    if (InsideTheCar(page))
        DisplayCar(redraw);
    else
        DisplayCallPanel(page, redraw);
}

uint32_t CLift::AccessWordLabel() const
{
    if (m_dwFlags & kLiftHouse) return AccessWordString(8);
    if (m_dwFlags & kLiftDeadBiome) return AccessWordString(4);
    if (m_dwFlags & kLiftOcean) return AccessWordString(2);
    if (m_dwFlags & kLiftSavannah) return AccessWordString(1);
    return kTextNoWord;
}

bool CLift::LetsPlayerIn() const
{
    if (!g_World.IsPowered(m_dwPowerMask)) return false;
    return !m_dwAccessGroup || (g_World.m_dwAccessBits & m_dwAccessGroup);
}

uint32_t CLift::ShutWayWords() const
{
    return 0;
}

bool CLift::ShutsWay(const CPath& path) const
{
    return path.m_pDestination && path.m_pDestination->m_pFeature == this && !LetsPlayerIn();
}

void CLift::DisplayCallPanel(const char* page, uint32_t redraw)
{
    if (!g_World.IsPowered(m_dwPowerMask)) {
        Button(kCall, 0);
        Button(kUnlock, 1);
        return;
    }
    Button("bPowerOff", 0);
    // The car comes to the panel it is called from; a page without a stop number leaves it.
    const uint32_t stop = StopOfPage(page);
    if (IsStop(stop)) g_LiftState.currentStop = stop;
    if (PanelWithoutText()) {
        // No password lines here, but a panel whose power came back (a fuse swapped) must
        // offer Call again: nothing else would turn it on.
        const bool open = !m_dwAccessGroup || (g_World.m_dwAccessBits & m_dwAccessGroup);
        Button(kCall, open ? 1 : 0);
        Button(kUnlock, open ? 0 : 1);
        return;
    }

    if (redraw) g_EngineFX.RedrawMainWindow();
    g_EngineFX.SetTextStyle(kPanelGreen, 1, kPanelBlack);
    g_EngineFX.DrawText(FindGameString(kTextPassword), kPanelTextX, 170, 0);
    if (m_dwAccessGroup && !(g_World.m_dwAccessBits & m_dwAccessGroup)) {
        Button(kCall, 0);
        Button(kUnlock, 1);
        g_EngineFX.DrawText(FindGameString(kTextRequired), kPanelTextX, 190, 0);
        return;
    }
    Button(kCall, 1);
    Button(kUnlock, 0);
    g_EngineFX.DrawText(FindGameString(kTextEntered), kPanelTextX, 190, 0);
    g_EngineFX.DrawText(FindGameString(AccessWordLabel()), kPanelTextX, 210, 0);
}

// Only the path of the given stop leads out; none while the car is between stops or nowhere.
void CLift::EnableStopPaths(uint32_t stop)
{
    for (const char* path : m_szStopPath) Button(path, 0);
    if (IsStop(stop)) Button(m_szStopPath[stop - 1], 1);
}

void CLift::DisplayCar(uint32_t redraw)
{
    // Walked in from a stop, the player finds the car there, as its call panel would have
    // called it.
    const CPath* walk = Player().journeyPath ? *Player().journeyPath : nullptr;
    if (walk && walk->m_pDestination && walk->m_pDestination->m_pFeature == this) {
        for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
            if (walk->m_pSite && walk->m_pSite == m_pStopSite[stop - 1])
                g_LiftState.currentStop = stop;
        }
    }
    const uint32_t stop = g_LiftState.currentStop;
    EnableStopPaths(0);
    for (const char* image : {"js_1", "js_2", "js_3"}) Show(image, 0);
    if (IsStop(stop)) {
        Button(m_szStopPath[stop - 1], 1);
        char image[8];
        std::snprintf(image, sizeof image, "js_%u", stop);
        Show(image, 1);
    }
    for (const char* image : kCarImages) Show(image, 0);
    ShowStopView();
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CLift::ShowStopView()
{
    switch (g_LiftState.currentStop) {
        case 1: {
            FuseBox box = kFuseBoxCount;
            if (m_dwFlags & kLiftRainforest)
                box = kFuseBoxRainforest;
            else if (m_dwFlags & kLiftSavannah)
                box = kFuseBoxSavannah;
            else if (m_dwFlags & kLiftOcean)
                box = kFuseBoxOcean;
            else if (m_dwFlags & kLiftDeadBiome)
                box = kFuseBoxDeadBiome;
            else if (m_dwFlags & kLiftHouse)
                box = kFuseBoxHouse;
            if (box == kFuseBoxCount) {
                Show("basement", 1);
                break;
            }
            // A biome whose box the world lacks has no basement lights either.
            const CFeature* fuses = g_World.m_apFuseBox[box];
            const bool lit = fuses && (fuses->m_dwPowerMask & kBasementLightFuse);
            Show(lit ? "basement" : "basement_e", 1);
            break;
        }
        case 2: {
            if (m_dwFlags & kLiftOcean) {
                if (const COcean* ocean = g_World.m_pOcean)
                    Show(ocean->m_dHealth < kDeadBelow ? "dead_2" : "healthy_2", 1);
                break;
            }
            if (m_dwFlags & kLiftHouse) {
                Show("house_2", 1);
                break;
            }
            const CBiomeCel* cel = CelOf(m_pStopSite[1]);
            if (!cel) break;
            if (cel->m_dPlantHealth < kDeadBelow)
                Show("dead_2", 1);
            else if (m_dwFlags & kLiftSavannah)
                Show((cel->m_dwFlags & kCelFlooded) ? "wet_2" : "dry_2", 1);
            else
                Show("healthy_2", 1);
            break;
        }
        case 3: {
            if (m_dwFlags & kLiftHouse) {
                Show("house_3", 1);
                break;
            }
            const CBiomeCel* cel = CelOf(m_pStopSite[2]);
            if (cel) Show(cel->m_dPlantHealth >= kDeadBelow ? "healthy_3" : "dead_3", 1);
            break;
        }
        default:
            break;
    }
}

void CLift::DisplayInDistance(const char*, uint32_t flag)
{
    if (flag == 0 && g_World.IsPowered(m_dwPowerMask))
        g_EngineFX.DisplayImage(kDisplay, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
}

void CLift::DeclareImages(PageImages& out) const
{
    // The display beside the doors, on each view the lift stands in, drawn while it has power.
    for (const CSite* site : g_World.m_sites)
        if (site && site->HasFeature(this)) out.push_back({site->m_szName, kDisplay});
}

std::string CLift::CallPanelPage(uint32_t stop) const
{
    if (!IsStop(stop)) return {};
    char page[16];
    std::snprintf(page, sizeof page, "%s_%03u", m_szName, stop);
    return page;
}

std::string CLift::CarPage() const
{
    for (const CSite* site : g_World.m_sites) {
        if (site && site->m_pFeature == this) return std::string(site->m_szName) + "_i";
    }
    return {};
}

void CLift::DeclareControls(PageControls& out) const
{
    const std::string car = CarPage();
    for (uint32_t stop = 1; stop <= kLiftStops; ++stop) {
        // A stop without a site has no panel, and the car no button for it: nothing leads out
        // there.
        if (!m_pStopSite[stop - 1]) continue;
        const std::string panel = CallPanelPage(stop);
        out.push_back({panel, kCall, ControlKind::kPageLink, {}, car, {}});
        out.push_back({panel, kUnlock, ControlKind::kButton, {}, {}, {}});
        // The car's button reads the stop it rides to, as the site there names itself.
        out.push_back({car, StopButton(stop), ControlKind::kButton, {}, {},
                       std::string("to ") + m_pStopSite[stop - 1]->m_szName});
    }
}

uint32_t CLift::OnButton(const char* hotspot)
{
    PageControl control;
    if (!hotspot || !FindDeclaredControl(*this, hotspot, &control)) return 1;
    const std::string& name = control.hotspot;
    if (name == kUnlock) {
        Play("sounds\\features\\click.wav");
        if (g_World.IsPowered(m_dwPowerMask)) {
            BeginAccessWordEntry(kKeypadRect, kKeypadBackground, kKeypadColour);
        }
        return 1;
    }
    if (name == kCall) {
        Play("sounds\\features\\liftopen.wav");
        return 1;
    }

    // Otherwise one of the car's stop buttons.
    uint32_t stop = 0;
    for (uint32_t each = 1; each <= kLiftStops; ++each)
        if (name == StopButton(each)) stop = each;
    if (!IsStop(stop) || g_LiftState.rideSound != kNoHandle) return 1;
    g_LiftState.requestedStop = stop;
    Play("sounds\\features\\click.wav");
    if (stop == g_LiftState.currentStop) return 1;

    EnableStopPaths(0);
    g_EngineFX.DisplayImage("doors", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    const char* sound = g_LiftState.currentStop > stop ? "sounds\\features\\liftdown.wav"
                                                       : "sounds\\features\\liftup.wav";
    // Without its sound the ride has nothing to last for: the car arrives at once.
    if (!g_EngineFX.PlayTrackedWav(sound, &g_LiftState.rideSound, 0, 0)) EndRide();
    return 1;
}

void CLift::EndRide()
{
    g_LiftState.rideSound = kNoHandle;
    g_LiftState.currentStop = g_LiftState.requestedStop;
    DisplayPanel(1);
}

void CLift::StartLoadedGame()
{
    g_LiftState.rideSound = kNoHandle;
    g_LiftState.currentStop = 0;
    g_LiftState.requestedStop = 0;
}

uint32_t CLift::OnMediaReleased(uint32_t handle, uint32_t mediaType)
{
    if (mediaType != kMediaWave || handle == kNoHandle || handle != g_LiftState.rideSound) return 0;
    EndRide();
    return 1;
}

void CLift::OnTextEntry(uint32_t cancelled, const char* text)
{
    g_LiftState.keypadRefused = 0;
    // The word is in (or the entry given up): nothing asks for it any more.
    WithdrawAccessWordPrompt();
    if (cancelled) return;
    if (AccessWordString(m_dwAccessGroup)) {
        if (IsAccessWord(m_dwAccessGroup, text))
            g_World.m_dwAccessBits |= m_dwAccessGroup;
        else
            g_LiftState.keypadRefused = 1;
    }
    if (!g_LiftState.keypadRefused) {
        Play("sounds\\features\\thankyou.wav");
        Play("sounds\\features\\liftopen.wav");
        DoHotspotAction(kCall, kMainWindow);
    } else {
        // The keypad is shut: the refusal's sound answers.
        Play("sounds\\features\\notaccs.wav");
    }
    DisplayPanel(1);
    RepaintMainPage();
}
