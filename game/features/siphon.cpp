/*
 * Moves oxygen between a reservoir and the air of one cel. The buttons and SetParameter pick a
 * mode and activate the machine; Update then turns elapsed game time into units moved, and
 * switches the machine off once it cannot go on. The cel's oxygen is not changed directly: the
 * amounts are booked in its pending oxygen. The mode also selects the spot effect, so it may
 * change only while the machine is stopped. The panel follows the active flag, while the transfer
 * follows the running flag.
 */
#include "game/features/siphon.h"

#include <algorithm>
#include <cmath>

#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/simulation/biome_cel.h"
#include "game/world/game_object.h"
#include "game/world/panel_readout.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "interface/feature_parameters.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kSiphonFlags = 0x3;
constexpr uint32_t kSiphonFuse = 0x40000;
constexpr uint16_t kCodeOxygen = 240;
constexpr char kIn[] = "bSiphIn";
constexpr char kOut[] = "bSiphOut";
constexpr char kStop[] = "bSiphStop";
// The oxygen cylinder and the mask hand what is used on this valve to the machine, which fills
// them: the pattern takes both ("oxy_cyl", "oxy_mask").
constexpr char kValve[] = "yOxygen";
constexpr char kOxygenHolders[] = "oxy_*";
// The page's picture besides its states' and its warnings: its ground.
constexpr const char* kGround = "background";
// Game seconds for one unit of oxygen through the siphon.
constexpr double kSecondsPerUnit = 360.0;
// Below this the tunnel's air is too thin to siphon.
constexpr double kLeastOxygen = 16.0;
// One below the siphoning limit: at 15.5 the siphon already refuses to draw in, but the low
// warning is not yet shown.
constexpr double kLowOxygen = 15.0;
// A cel or its air this small has nothing to draw from.
constexpr double kLeastVolume = 0.1;
// Spot effects: the machine running, siphoning in, letting out.
constexpr uint16_t kFxRunning = 3300;
constexpr uint16_t kFxIn = 3301;
constexpr uint16_t kFxOut = 3302;
constexpr plat::ColorRef kPanelInk = plat::PaletteRgb(165, 132, 41);
constexpr plat::ColorRef kReadoutGround = plat::PaletteRgb(0, 0, 0);

// Anything but letting out counts as siphoning in.
uint16_t ModeFx(uint16_t mode)
{
    return mode == kSiphonOut ? kFxOut : kFxIn;
}

}  // namespace

CSiphon::CSiphon(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kSiphonFlags, powerMask | kSiphonFuse)
{
    m_dPowerUsage = 1.0 / 1800.0;
    // Looked up once and possibly null, so each use of the cel checks it first.
    m_pCel = g_World.FindBiomeCel("TO");
}

uint32_t CSiphon::GetSize()
{
    return 112;
}

bool CSiphon::IsCurrent() const
{
    // The player's feature is reached through two pointers, so the outer one is tested before it
    // is followed.
    return Player().feature && *Player().feature == this;
}

void CSiphon::RunIn(uint16_t mode)
{
    // A running siphon stops first so that its old mode's effect goes off.
    if (m_bActive) Deactivate();
    // Start and Stop both read the mode to pick their effect, so it changes between them. Going
    // from in to out, 3301 goes off and 3302 comes on.
    m_wMode = mode;
    Activate();
}

void CSiphon::TurnOffShown()
{
    TurnOff();
    if (IsCurrent()) DisplayPanel(1);
}

uint32_t CSiphon::SetParameter(uint32_t id, uint32_t intValue, double doubleValue)
{
    if (id != FEATURE_ACTIVE) return CFeature::SetParameter(id, intValue, doubleValue);
    if (intValue) {
        RunIn(kSiphonIn);
    } else {
        Deactivate();
    }
    // Brings the siphon up to the present at once, which may already turn it off again, for
    // example when the reservoir is full.
    Update(g_Timeline.m_dwTime);
    return 1;
}

uint32_t CSiphon::GetParameter(uint32_t id, uint32_t* outInt, double* outDouble)
{
    switch (id) {
        case FEATURE_OXYGEN:
            // Without a place for the result the request fails and nothing is written; a missing
            // cel reads as 0 oxygen.
            if (!outDouble) return 0;
            *outDouble = m_pCel ? m_pCel->m_dOxygen : 0.0;
            return 1;
        case FEATURE_AMOUNT_OXYGEN_STORED:
            // Ten units are a full reservoir, so 2.5 units are reported as 25.
            if (!outDouble) return 0;
            *outDouble = m_dStored * 10.0;
            return 1;
        default:
            return CFeature::GetParameter(id, outInt, outDouble);
    }
}

uint32_t CSiphon::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    // Mode, then reservoir: Load reads them back in this order.
    out.WriteU16(m_wMode);
    out.WriteF64(m_dStored);
    return 1;
}

uint32_t CSiphon::Load(plat::ByteReader& in)
{
    // Everything is read into locals and checked first, so the mode and reservoir stay as they
    // were when a record is refused.
    BaseRecord base{};
    uint16_t mode = 0;
    double stored = 0.0;
    if (!ReadBaseRecord(in, base) || !in.ReadU16(mode) || !in.ReadF64(stored)) return 0;
    // Clamping would not remove a NaN, since every comparison with it is false, so it has to be
    // refused here.
    if ((mode != kSiphonIn && mode != kSiphonOut) || std::isnan(stored)) return 0;
    ApplyBaseRecord(base);
    m_wMode = mode;
    m_dStored = std::clamp(stored, 0.0, kSiphonFull);
    return 1;
}

void CSiphon::DeclareImages(PageImages& out) const
{
    // Together these are the pictures DisplayPanel can paint; one added there needs an entry here
    // too.
    for (const char* image : {kGround, kSiphonStopped}) out.push_back({m_szName, image});
    for (const char* image : kSiphonWarnings) out.push_back({m_szName, image});
    for (const char* image : kSiphonInPictures) out.push_back({m_szName, image});
    for (const char* image : kSiphonOutPictures) out.push_back({m_szName, image});
}

void CSiphon::DeclareControls(PageControls& out) const
{
    // OnButton looks its hotspot up among these entries, so a button left out here would do
    // nothing.
    out.push_back({m_szName, kIn, ControlKind::kButton, "", "", "Siphon in"});
    out.push_back({m_szName, kOut, ControlKind::kButton, "", "", "Let out"});
    out.push_back({m_szName, kStop, ControlKind::kButton, "", "", "Stop"});
    out.push_back(
        {m_szName, kValve, ControlKind::kUseTarget, kOxygenHolders, "", "Fill a cylinder"});
}

void CSiphon::DeclareReadouts(PageReadouts& out) const
{
    // Both places span the bar, from 105 to 155 at its longest, and the number that ends at 187.
    // They must match the coordinates in DisplayPanel, which clears them before drawing.
    out.push_back(ReadingPlace(m_szName, 105, 127, 155, 127, 187, 110));
    out.push_back(ReadingPlace(m_szName, 105, 246, 155, 246, 187, 228));
}

uint32_t CSiphon::OnButton(const char* hotspot)
{
    // Unknown hotspots, and the valve, which is no button, are accepted without a click or any
    // change.
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control) || control.kind != ControlKind::kButton)
        return 1;
    g_EngineFX.PlayWav("sounds\\features\\click.wav", 0, 0);
    if (control.hotspot == kIn) {
        RunIn(kSiphonIn);
    } else if (control.hotspot == kOut) {
        RunIn(kSiphonOut);
    } else {
        Deactivate();
    }
    DisplayPanel(1);
    return 1;
}

void CSiphon::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    // The reservoir is passed by address, so what the object takes comes straight out of it.
    if (object) object->Receive(&m_dStored, kCodeOxygen);
    if (IsCurrent()) DisplayPanel(1);
}

void CSiphon::Update(uint32_t now)
{
    // Unsigned 32-bit subtraction stays right when the clock wraps: from 4294967290 to 10 gives
    // 16.
    const double elapsed = static_cast<uint32_t>(now - m_dwTimeLastUpdate);
    // Moved on even while stopped, so that idle time is not counted as siphoning later.
    m_dwTimeLastUpdate = now;
    if (m_bRunning) {
        // 720 game seconds make 2 units.
        const double units = elapsed / kSecondsPerUnit;
        if (m_wMode == kSiphonIn) {
            // Also keeps the division by the air volume below away from zero.
            if (!m_pCel || m_pCel->m_dCelVolume < kLeastVolume ||
                m_pCel->m_dAirVolume < kLeastVolume) {
                TurnOffShown();
            } else if (m_dStored >= kSiphonFull) {
                m_dStored = kSiphonFull;
                TurnOffShown();
            } else if (m_pCel->m_dOxygen >= kLeastOxygen) {
                m_dStored += units;
                // Scaled by the cel's volume over its air's: with 1000 and 500, one unit stored
                // takes 2 from the pending oxygen.
                m_pCel->m_dPendingOxygen -= units * m_pCel->m_dCelVolume / m_pCel->m_dAirVolume;
            } else {
                TurnOffShown();
            }
        } else if (m_pCel) {
            m_pCel->m_dPendingOxygen += units;
            m_dStored -= units;
            if (m_dStored <= 0.0) {
                m_dStored = 0.0;
                TurnOff();
            }
        } else {
            TurnOff();
        }
    }
    // One long step can overshoot: 9.9 plus 0.5 is cut to 10 here, and the next update finds the
    // reservoir full and turns the siphon off.
    m_dStored = std::clamp(m_dStored, 0.0, kSiphonFull);
}

void CSiphon::DisplayPanel(uint32_t redraw)
{
    // Painted into the page, so that the background painted over them at the next redraw
    // takes away what no longer applies.
    auto show = [](const char* image) {
        g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
    };
    auto button = [](const char* hotspot, uint32_t enabled) {
        g_EngineFX.SetButtonState(hotspot, enabled, kMainWindow);
    };
    // The ground goes first, as it covers the warnings left from the last drawing.
    if (redraw) show(kGround);
    // Each state disables the button that would lead to it and enables the other two.
    if (!m_bActive) {
        show(kSiphonStopped);
        button(kIn, 1);
        button(kOut, 1);
        button(kStop, 0);
    } else if (m_wMode == kSiphonIn) {
        for (const char* image : kSiphonInPictures) show(image);
        button(kIn, 0);
        button(kOut, 1);
        button(kStop, 1);
    } else {
        for (const char* image : kSiphonOutPictures) show(image);
        button(kIn, 1);
        button(kOut, 0);
        button(kStop, 1);
    }
    // Without power the state picture and buttons are still set, but warnings and readings are
    // left out.
    if (!g_World.IsPowered(m_dwPowerMask)) return;
    const double oxygen = m_pCel ? m_pCel->m_dOxygen : 0.0;
    if (oxygen < kLowOxygen) show(kSiphonLow);
    // Exact comparison works here and for full because the clamps store the bounds themselves.
    if (m_dStored == 0.0) show(kSiphonEmpty);
    if (m_dStored == kSiphonFull) show(kSiphonFullPicture);
    CPanelReadout panel(kMainWindow, kPanelInk, redraw);
    // The tick draws the panel again without its background: each reading on a clean ground.
    PageReadouts places;
    DeclareReadouts(places);
    panel.Clear(places, kReadoutGround);
    // Half a pixel per percent: 10 units are 100 percent and 50 pixels, ending at 155.
    panel.Line(105, 127, 105 + CPanelReadout::Pixels(m_dStored * 10.0 * 0.5), 127, 3);
    panel.NumberEndingAt(187, 110, "%0.2f", m_dStored * 10.0);
    // Two pixels per unit, with the bar held at 25 so that it also ends at 155; 21 gives 42
    // pixels. The number beside it is not capped.
    panel.Line(105, 246, 105 + CPanelReadout::Pixels(std::min(oxygen, 25.0) * 2.0), 246, 3);
    panel.NumberEndingAt(187, 228, "%0.2f", oxygen);
}

void CSiphon::Start()
{
    CFeature::Start();
    // The base may leave the machine not running, and then no effect is switched on.
    if (!m_bRunning) return;
    g_World.SwitchFX(ModeFx(m_wMode), 1);
    g_World.SwitchFX(kFxRunning, 1);
}

void CSiphon::Stop()
{
    CFeature::Stop();
    // The thump is heard only when the player is at this siphon; the effects go off in either
    // case.
    if (IsCurrent()) g_EngineFX.PlayWav("sounds\\features\\airthump.wav", 0, 0);
    g_World.SwitchFX(ModeFx(m_wMode), 0);
    g_World.SwitchFX(kFxRunning, 0);
}
