#include "game/features/drug_dispenser.h"

#include <cstdio>
#include <string>
#include <vector>

#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/log_text.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "game/world/play_state.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;

struct DrugKind {
    const char* dispense;
    const char* take;
    const char* trayImage;
    const char* trayHotspot;  // format of dose n
    const char* stockImage;   // format of stock image n
    const char* dose;         // format of the dose object n
    uint32_t capacity;
    const char* label;        // the kind on its buttons: "Drop" and "Take" it, short to fit
};

constexpr DrugKind kKinds[kDrugKinds] = {
    {"bDisAdren", "bAdren", "adren", "dAdren%u", "adren_%u", "adren%u", 5, "adren"},
    {"bDisChlor", "bChlor", "Chlor", "dChlor%u", "chlor_%u", "chlor%u", 5, "chlor"},
    {"bDisInhal", "bInhal", "Inhal", "dInhal%u", "inhal_%u", "inhal%u", 4, "inhal"},
    {"bDisSleep", "bSleep", "Sleep", "dSleep%u", "sleep_%u", "sleep%u", 4, "sleep"},
    {"bDisVit", "bVit", "Vit", "dVit%u", "vit_%u", "vit%u", 5, "vit"},
};
// Where the medical pass is used: any object unlocks it, the pass is the one the game offers.
constexpr const char kPassReader[] = "yMediPass";
constexpr const char kAnyObject[] = "*";
constexpr const char kLockedButton[] = "bLocked";
constexpr const char kLockedImage[] = "locked";

std::string Formatted(const char* format, uint32_t n)
{
    char text[16];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

bool WorldHolds(const std::string& object)
{
    for (const CGameObj* o : g_World.m_objects) {
        if (o && o->IsNamed(object.c_str())) return true;
    }
    return false;
}

struct TrayPlace {
    std::string hotspot;
    std::string dose;
};

// A kind's places in the tray: one for each of its doses that the world holds.
std::vector<TrayPlace> TrayPlaces(const DrugKind& kind)
{
    std::vector<TrayPlace> places;
    for (uint32_t n = 1; n <= kind.capacity; ++n) {
        std::string dose = Formatted(kind.dose, n);
        if (WorldHolds(dose)) places.push_back({Formatted(kind.trayHotspot, n), std::move(dose)});
    }
    return places;
}

}  // namespace

CDrugDispenser::CDrugDispenser(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | 0x440, powerMask)
{
}

uint32_t CDrugDispenser::GetSize()
{
    return 128;
}

uint32_t CDrugDispenser::DosesLeft(uint32_t kind) const
{
    const uint32_t taken = m_dwNext[kind] - 1 + m_bInTray[kind];
    const uint32_t capacity = kKinds[kind].capacity;
    return taken >= capacity ? 0 : capacity - taken;
}

uint32_t CDrugDispenser::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    for (uint32_t next : m_dwNext) out.WriteU32(next);
    for (uint32_t tray : m_bInTray) out.WriteU32(tray);
    return 1;
}

uint32_t CDrugDispenser::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t next[kDrugKinds] = {};
    uint32_t tray[kDrugKinds] = {};
    if (!ReadBaseRecord(in, base)) return 0;
    for (uint32_t& n : next)
        if (!in.ReadU32(n)) return 0;
    for (uint32_t& t : tray)
        if (!in.ReadU32(t)) return 0;
    for (uint32_t k = 0; k < kDrugKinds; ++k) {
        const uint32_t end = kKinds[k].capacity + 1;
        if (next[k] < 1 || next[k] > end || tray[k] > 1) return 0;
        if (tray[k] && next[k] == end) return 0;
    }
    ApplyBaseRecord(base);
    for (uint32_t k = 0; k < kDrugKinds; ++k) {
        m_dwNext[k] = next[k];
        m_bInTray[k] = tray[k];
    }
    return 1;
}

void CDrugDispenser::DeclareControls(PageControls& out) const
{
    // Both there only while locked: seen only with the locked picture.
    out.push_back({m_szName, kLockedButton, ControlKind::kButton, "", "", "Locked", ""});
    out.back().shownWith = kLockedImage;
    out.push_back({m_szName, kPassReader, ControlKind::kUseTarget, kAnyObject, "", "Pass", ""});
    out.back().shownWith = kLockedImage;
    for (const DrugKind& kind : kKinds) {
        const std::string label = kind.label;
        out.push_back({m_szName, kind.dispense, ControlKind::kButton, "", "", "Drop " + label, ""});
        out.push_back({m_szName, kind.take, ControlKind::kButton, "", "", "Take " + label, ""});
        // A dose lies in its place from the start, seen only as the kind's tray image once it
        // is dropped into the tray.
        for (const TrayPlace& place : TrayPlaces(kind))
            out.push_back({m_szName, place.hotspot, ControlKind::kDropZone, "", kind.trayImage,
                           "Tray", place.dose});
    }
}

uint32_t CDrugDispenser::OnButton(const char* hotspot)
{
    PageControl control;
    if (!FindDeclaredControl(*this, hotspot, &control)) return 1;
    const char* name = control.hotspot.c_str();
    if (plat::EqualsNoCase(name, kLockedButton)) {
        g_EngineFX.PlayWav("sounds\\features\\cablockd.wav", 0, 0);
        ShowMessage(kMsgLocked);
    }
    for (uint32_t k = 0; k < kDrugKinds; ++k) {
        const DrugKind& kind = kKinds[k];
        if (plat::EqualsNoCase(name, kind.dispense)) {
            // The tray holds one dose of a kind.
            if (m_dwNext[k] < kind.capacity + 1 && !m_bInTray[k]) {
                m_bInTray[k] = 1;
                g_EngineFX.PlayWav("sounds\\features\\drugdrop.wav", 0, 0);
            }
        } else if (plat::EqualsNoCase(name, kind.take)) {
            // The stock moves on only when a dose lay there and the engine handed it over
            // (it refuses what the player cannot carry): otherwise the dose would be lost.
            if (m_bInTray[k]) {
                const std::string dose = Formatted(kind.trayHotspot, m_dwNext[k]);
                if (DoHotspotAction(dose.c_str(), kMainWindow)) {
                    ++m_dwNext[k];
                    m_bInTray[k] = 0;
                }
            }
        }
    }
    DisplayPanel(1);
    return 1;
}

void CDrugDispenser::DisplayPage(const char*)
{
    DisplayPanel(0);
}

void CDrugDispenser::OnPageReady(const char* page)
{
    CFeature::OnPageReady(page);
    if (IsOwnPage(page)) DisplayPanel(0);
}

void CDrugDispenser::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    m_bOn = 1;
    g_bPageChanged = 1;
    DisplayPanel(1);
    if (object) object->Destroy();
}

void CDrugDispenser::DisplayPanel(uint32_t redraw)
{
    const uint32_t unlocked = m_bOn ? 1 : 0;
    g_EngineFX.ShowImage(kLockedImage, 1 - unlocked, kMainWindow);
    g_EngineFX.SetButtonState(kLockedButton, 1 - unlocked, kMainWindow);
    g_EngineFX.SetButtonState(kPassReader, 1 - unlocked, kMainWindow);
    for (uint32_t k = 0; k < kDrugKinds; ++k) {
        const uint32_t tray = unlocked && m_bInTray[k] ? 1 : 0;
        g_EngineFX.ShowImage(kKinds[k].trayImage, tray, kMainWindow);
        g_EngineFX.SetButtonState(kKinds[k].take, tray, kMainWindow);
        g_EngineFX.SetButtonState(kKinds[k].dispense, unlocked && !tray ? 1 : 0, kMainWindow);
        // The doses lie in the tray's places from the start; only the take button hands one
        // over, so that none is had without the pass and the stock's count.
        for (const TrayPlace& place : TrayPlaces(kKinds[k]))
            g_EngineFX.SetButtonState(place.hotspot.c_str(), 0, kMainWindow);
    }
    DisplayInDistance(Player().location, 0);
    const uint16_t state = g_Timeline.m_wDiurnalState;
    g_EngineFX.ShowImage("night", state == 5 || state == 35 || state == 40 ? 1 : 0, kMainWindow);
    if (redraw) g_EngineFX.RedrawMainWindow();
}

void CDrugDispenser::DisplayInDistance(const char*, uint32_t flag)
{
    if (flag) {
        g_EngineFX.DisplayImage("medbox", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
        g_EngineFX.ShowImage("medbox", 1, kMainWindow);
    }
    if (!m_bOn &&
        !g_EngineFX.DisplayImage("locked", kMainWindow, -1, -1, CEngineFX::kAllColumns, 0)) {
        LogLine("CDrugDispenser::DisplayInDist DisplayImage('locked'... error %d",
                static_cast<int>(GetLastControlError()));
    }
    g_EngineFX.ShowImage("locked", m_bOn ? 0 : 1, kMainWindow);
    for (uint32_t k = 0; k < kDrugKinds; ++k) {
        const uint32_t left = DosesLeft(k);
        for (uint32_t n = 1; n <= kKinds[k].capacity; ++n) {
            char image[16];
            std::snprintf(image, sizeof image, kKinds[k].stockImage, n);
            if (n <= left)
                g_EngineFX.DisplayImage(image, kMainWindow, -1, -1, CEngineFX::kAllColumns, 0);
            g_EngineFX.ShowImage(image, n <= left ? 1 : 0, kMainWindow);
        }
    }
}
