/*
 * Drives a fan that raises the wind speed of up to three cels when it starts and lowers it by the
 * same amount when it stops. The wind is added to a running sum in each cel, not stored as a
 * setting, so starts and stops have to come in pairs. The panel is drawn from m_bActive alone, and
 * a button press redraws it after any change of state.
 */
#include "game/features/air_mixer.h"

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/simulation/biome_cel.h"
#include "game/world/play_state.h"
#include "game/world/site.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kDebugCategoryFeatures = 24;
constexpr uint32_t kMixerFlags = 0x200;
constexpr uint32_t kMixerFuse = 0x2000;
constexpr double kMixerWind = 2.0;
constexpr uint32_t kMsgLightWind = 197;
constexpr uint32_t kDayStart = 21600;
constexpr uint32_t kDayEnd = 64800;

// The running or stopped image for the site's view state when the plain one is not on the page.
const char* ViewImage(bool running)
{
    const CSite* site = CurrentSite();
    // Having no current site counts as state 0, which has no image of its own: the result is null
    // and DisplayPanel shows nothing more.
    const uint16_t state = site ? site->m_wState : 0;
    switch (state) {
        case 1:
            return running ? "dStartIn" : "dStopIn";
        case 2:
            return running ? "hStartIn" : "hStopIn";
        case 3:
        case 4:
            return running ? "uStartIn" : "uStopIn";
        default:
            return nullptr;
    }
}

}  // namespace

CAirMixer::CAirMixer(const char* name, uint32_t flags, uint32_t powerMask, uint16_t id,
                     const char* cel1, const char* cel2, const char* cel3)
    : CFeature(name, flags | kMixerFlags, powerMask | kMixerFuse)
{
    m_wId = id;
    m_dPowerUsage = 1.0 / 1800.0;
    // The default hours, in seconds of the day, are 21600 to 64800, which is 6:00 to 18:00.
    m_dwTimeActivate = kDayStart;
    m_dwTimeDeactivate = kDayEnd;
    const char* names[3] = {cel1, cel2, cel3};
    for (int i = 0; i < 3; ++i) {
        if (!names[i]) continue;
        // A cel that is not found leaves null in its own slot, which AddWind passes over; the
        // other slots still work.
        m_pCels[i] = g_World.FindBiomeCel(names[i]);
        if (!m_pCels[i]) {
            LogLine("VivaGame.dll: CAirMixer::CAirMixer pCel = NULL, cel name %s", names[i]);
            DebugTrace(g_szLogText, kDebugCategoryFeatures);
        }
    }
}

uint32_t CAirMixer::GetSize()
{
    return 104;
}

uint32_t CAirMixer::OnButton(const char* hotspot)
{
    if (!g_World.IsPowered(m_dwPowerMask)) {
        g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
        ShowMessage(kMsgNoPower);
        return 1;
    }
    const char* name = hotspot ? hotspot : "";
    // A press counts only when it changes the state. "bStart" on a running fan, or an unknown
    // hotspot, falls through to the redraw.
    if (plat::EqualsNoCase(name, "bStart") && !m_bActive) {
        g_EngineFX.PlayWav("sounds\\features\\fanon.wav", 0, 0);
        // Starting by hand widens the hours to the whole day, 0 to 86400; stopping by hand leaves
        // them as they are.
        m_dwTimeActivate = 0;
        m_dwTimeDeactivate = 86400;
        TurnOn();
    } else if (plat::EqualsNoCase(name, "bStop") && m_bActive) {
        g_EngineFX.PlayWav("sounds\\features\\fanoff.wav", 0, 0);
        TurnOff();
    }
    DisplayPanel(1);
    return 1;
}

void CAirMixer::DisplayPanel(uint32_t redraw)
{
    ShowSiteHealth();
    // Each variant is hidden first, or the image of the previous state could stay on beside the
    // new one.
    for (const char* image : {"stopin", "hstopin", "ustopin", "dstopin", "startin", "hstartin",
                              "ustartin", "dstartin"}) {
        g_EngineFX.ShowImage(image, 0, kMainWindow);
    }
    const bool running = m_bActive != 0;
    // A zero result is taken to mean that the page lacks the plain image. The site's state then
    // chooses another: running in state 2 gives "hStartIn".
    if (!g_EngineFX.ShowImage(running ? "startin" : "stopin", 1, kMainWindow)) {
        if (const char* image = ViewImage(running)) g_EngineFX.ShowImage(image, 1, kMainWindow);
    }
    g_EngineFX.SetButtonState("bStart", running ? 0 : 1, kMainWindow);
    g_EngineFX.SetButtonState("bStop", running ? 1 : 0, kMainWindow);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CAirMixer::AddWind(double speed)
{
    for (CBiomeCel* cel : m_pCels)
        if (cel) cel->m_dWindSpeed += speed;
}

void CAirMixer::Start()
{
    CFeature::Start();
    AddWind(kMixerWind);
    g_World.SwitchFX(m_wId, 1);
    if (Player().feature && *Player().feature == this) ShowMessage(kMsgLightWind);
}

void CAirMixer::Stop()
{
    CFeature::Stop();
    // Takes back exactly what Start added. A second Stop without a Start between would leave the
    // cels 2.0 too low.
    AddWind(-kMixerWind);
    g_World.SwitchFX(m_wId, 0);
}
