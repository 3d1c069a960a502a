/*
 * Draws the gauges of four water tanks and lets the player drink, fill a canteen or shower. The
 * end of the current page's name decides what is drawn: "_S" is the shower, 1 and 2 are the gauge
 * views, and other pages get no gauges. Drinking, filling and showering share one path: HasWater
 * is asked first, and DrawWater then moves a fixed share from the last tank to the first. Tank
 * pointers may be null, so each use checks them.
 */
#include "game/features/tank_panel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/simulation/water_tank.h"
#include "game/world/game_object.h"
#include "game/world/panel_readout.h"
#include "game/world/play_state.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kMsgNoWater = 191;
constexpr uint32_t kMsgCannotDrink = 193;
constexpr double kMostHydration = 99.0;
constexpr uint16_t kShowerEffects = 4060;
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);

enum class Gauge { kTemperature, kPurity, kFill };

// Where one reading goes: the bar rises from base at x, and the number ends at numberX. The tank
// is an index into m_apTanks, so 3 is the tank that feeds the tap.
struct GaugePlace {
    size_t tank;  // 0..3
    Gauge gauge;
    int32_t x, base;
    int32_t numberX, numberY;
};

constexpr GaugePlace kView1[] = {
    {0, Gauge::kTemperature, 166, 145, 196, 143}, {0, Gauge::kPurity, 289, 145, 327, 143},
    {0, Gauge::kFill, 414, 145, 452, 143},        {1, Gauge::kFill, 164, 290, 202, 288},
    {1, Gauge::kPurity, 289, 290, 327, 288},      {1, Gauge::kTemperature, 416, 290, 446, 288},
};
// Five gauges, not six: the tap's tank has no temperature reading in this view or in the house's.
constexpr GaugePlace kView2[] = {
    {2, Gauge::kTemperature, 129, 150, 159, 148}, {2, Gauge::kPurity, 243, 150, 282, 148},
    {2, Gauge::kFill, 355, 150, 394, 148},        {3, Gauge::kPurity, 126, 286, 180, 284},
    {3, Gauge::kFill, 243, 286, 282, 284},
};
// The house panel's second view has a layout of its own.
constexpr GaugePlace kView2House[] = {
    {2, Gauge::kTemperature, 173, 159, 203, 157}, {2, Gauge::kPurity, 287, 159, 326, 157},
    {2, Gauge::kFill, 399, 159, 438, 157},        {3, Gauge::kPurity, 170, 295, 224, 293},
    {3, Gauge::kFill, 287, 295, 326, 293},
};

void DrawGauge(CPanelReadout& panel, const CWaterTank& tank, const GaugePlace& place)
{
    switch (place.gauge) {
        case Gauge::kTemperature:
            // The bar starts 10 pixels up, so a temperature a little below zero still shows: -4
            // gives 6 pixels and 20 gives 30.
            panel.Rise(place.x, place.base, 10.0 + CPanelReadout::Pixels(tank.m_dTemp), 1);
            panel.NumberEndingAt(place.numberX, place.numberY, "%0.2f", tank.m_dTemp);
            return;
        case Gauge::kPurity: {
            // Purity is kept as a fraction: 0.8 is written as 80.0 and drawn as a bar of 40
            // pixels.
            const double purity = tank.m_dPurity * 100.0;
            panel.Rise(place.x, place.base, CPanelReadout::Pixels(purity) / 2, 3);
            panel.NumberEndingAt(place.numberX, place.numberY, "%0.1f", purity);
            return;
        }
        case Gauge::kFill: {
            const double fill = tank.FillPercent();
            panel.Rise(place.x, place.base, CPanelReadout::Pixels(fill) / 2, 3);
            panel.NumberEndingAt(place.numberX, place.numberY, "%0.1f", fill);
            return;
        }
    }
}

// The last character of a page name, upper case; 0 for none.
char LastOf(const char* page)
{
    const size_t length = page ? std::strlen(page) : 0;
    return length ? plat::AsciiToUpper(page[length - 1]) : 0;
}

// The shower's page: its name ends in "_S". The panel's own page, "fbrtanks" and the like,
// ends in an 's' of its name and is no shower.
bool ShowerPage(const char* page)
{
    const size_t length = page ? std::strlen(page) : 0;
    return length >= 2 && page[length - 2] == '_' && LastOf(page) == 'S';
}

const char* Location()
{
    // Never null, so DisplayPanel can compare the name without a check.
    return Player().location ? Player().location : "";
}

}  // namespace

CTankPanel::CTankPanel(const char* name, uint32_t flags, uint32_t powerMask, const char* tank1,
                       const char* tank2, const char* tank3, const char* tank4)
    : CFeature(name, flags | 0x3, powerMask)
{
    // The order carries meaning: index 0 is the drain and index 3 the supply.
    const char* names[] = {tank1, tank2, tank3, tank4};
    for (size_t i = 0; i < 4; ++i) m_apTanks[i] = g_World.FindWaterTank(names[i]);
}

uint32_t CTankPanel::GetSize()
{
    return sizeof *this;
}

bool CTankPanel::HasWater() const
{
    const CWaterTank* source = m_apTanks[3];
    // For a capacity of 180 there must be more than 5 left, while a draw takes 10. A tank holding
    // 6 therefore still serves once, and DrawWater stops it at 0.
    return source && source->m_dWaterVol > source->m_dVolume / 36.0;
}

void CTankPanel::DrawWater()
{
    CWaterTank* source = m_apTanks[3];
    CWaterTank* drain = m_apTanks[0];
    if (!source) return;
    const double draw = source->m_dVolume / 18.0;
    source->m_dWaterVol = std::max(source->m_dWaterVol - draw, 0.0);
    // What would go beyond the drain's capacity is lost.
    if (drain) drain->m_dWaterVol = std::min(drain->m_dWaterVol + draw, drain->m_dVolume);
}

void CTankPanel::DeclareControls(PageControls& out) const
{
    out.push_back({m_szName, "bDrink", ControlKind::kButton, "", "", "Drink"});
    out.push_back({m_szName, "yTap", ControlKind::kUseTarget, "canteen", "", "Tap"});
}

uint32_t CTankPanel::OnButton(const char*)
{
    // HasWater is also false without a tank, so this check comes first to give 0 instead of the
    // "no water" message.
    if (!m_apTanks[3]) return 0;
    if (!HasWater()) {
        ShowMessage(kMsgNoWater);
        return 1;
    }
    // Asked after the water check, so an empty tank is reported even to a player who could not
    // drink anyway.
    if (g_Self.m_dHydration > kMostHydration) {
        ShowMessage(kMsgCannotDrink);
        return 1;
    }
    char sound[64];
    // The remainder is 0 to 3, so adding 1 picks one of drink1 to drink4.
    std::snprintf(sound, sizeof sound, "sounds\\corvath\\drinking\\drink%d.wav",
                  static_cast<int>(plat::Rand() % 4 + 1));
    PlayHeldGameObjectAnimation("anims\\obj_use\\water.tan", sound, 1, 0, 200, 218, 1, 66, nullptr,
                                static_cast<uint32_t>(-2));
    g_Self.Drink(190);
    DrawWater();
    // The draw changed two tanks, so the page is redrawn before the new gauges go on.
    DisplayPanel(1);
    return 1;
}

void CTankPanel::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    if (!HasWater()) {
        ShowMessage(kMsgNoWater);
        return;
    }
    // The tap runs only into an object that holds water.
    if (!object || !object->Fill(190, -1)) return;
    // Reached only when the object took the water; a refused filling costs the tank nothing.
    DrawWater();
    DisplayPanel(1);
}

// A shower costs one draw, taken on entering, and not by the time spent there. With too little
// water there is only the message: no overlay, effects or sound.
void CTankPanel::OnEnterPage(const char* page)
{
    if (!ShowerPage(page)) return;
    if (!HasWater()) {
        ShowMessage(kMsgNoWater);
        return;
    }
    StartParticleOverlay(118, 86, 87);
    g_World.SwitchFX(kShowerEffects, 1);
    g_EngineFX.PlayRandomWav("sounds\\corvath\\sighs\\sigh", 4);
    DrawWater();
}

void CTankPanel::DisplayPage(const char* page)
{
    if (!ShowerPage(page)) return;
    const CFeature* mirror = g_World.FindFeature("fph6mir");
    // The mirror may be missing, and its picture is shown only while it is active.
    if (mirror && mirror->m_bActive) g_EngineFX.ShowImage("fph6mir_b", 1, kMainWindow);
}

void CTankPanel::DisplayPanel(uint32_t refresh)
{
    // Comes before the power check, so an unpowered panel is still redrawn, without its gauges.
    if (refresh) g_EngineFX.RedrawMainWindow();
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    const char* page = Location();
    const GaugePlace* first = nullptr;
    size_t count = 0;
    if (ShowerPage(page)) {
        // Checked again because the draw on entering may have left too little water; the effects
        // then go off.
        g_World.SwitchFX(kShowerEffects, HasWater() ? 1 : 0);
        return;
    }
    switch (LastOf(page)) {
        case '1':
            first = kView1;
            count = std::size(kView1);
            break;
        case '2':
            // This one page has its own layout; other names ending in 2 share kView2.
            if (plat::EqualsNoCase(page, "fbptanks_2")) {
                first = kView2House;
                count = std::size(kView2House);
            } else {
                first = kView2;
                count = std::size(kView2);
            }
            break;
        default:
            return;
    }
    CPanelReadout panel(kMainWindow, kPanelInk, refresh);
    for (size_t i = 0; i < count; ++i) {
        // A tank that was not found just leaves its gauges out.
        if (const CWaterTank* tank = m_apTanks[first[i].tank]) DrawGauge(panel, *tank, first[i]);
    }
}
