// What the player does with a plant: its page entered, an object used on it, its hotspots
// clicked, and the helpings eaten or drunk from it.
#include <cstdio>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/core/string_table.h"
#include "game/simulation/plant.h"
#include "game/world/game_object.h"
#include "game/world/path.h"
#include "game/world/site.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/random.h"

namespace {

constexpr int32_t kMainWindow = -1;
// The dripping of an opened water vine.
constexpr uint16_t kVineDripFX = 21000;
constexpr uint32_t kVineOpenSeconds = 1800;
// Object flag and name strings the plants look at.
constexpr uint32_t kObjectContainer = 0x1000;
constexpr uint32_t kMacheteString = 249;
constexpr uint32_t kCanteenString = 219;
constexpr uint32_t kWaterLianaString = 6;
// Top-bar strings.
constexpr uint32_t kMsgWaterInside = 341;
constexpr uint32_t kMsgNoWater = 343;
constexpr uint32_t kMsgCannotDrink = 193;
constexpr uint32_t kHintRightClickReturns = 369;
// Consumable kinds of a helping.
constexpr uint16_t kKindWater = 190;
constexpr uint16_t kKindCactus = 195;
// The water vine's place for the machete.
constexpr char kKukriTarget[] = "y_Kukri";

// The helpings a plant gives: the word its hotspot's name holds, the kind the word gives, and
// the hotspot and its words on the plant's page for a plant whose name holds the word.
struct Helping {
    const char* word;
    uint16_t kind;
    const char* hotspot;
    const char* label;
};
constexpr Helping kHelpings[] = {{"WATER", kKindWater, "yWater", "Water"},
                                 {"WORMS", 200, "yWorms", "Water"},
                                 {"CACTUS", kKindCactus, "yCactus", "Cactus"},
                                 {"POISON", 270, "yPoison", "Sap"},
                                 {"LOMB", 130, "yLomb", "Latex"}};

// The words of a place that gives its helping to a click as well as to any object used there.
constexpr const char* kClickToDrink = "Click to drink";

// The first helping whose word the text holds, without regard to case; none when it holds none.
const Helping* HelpingIn(const char* text)
{
    const std::string upper = plat::AsciiUpper(text ? text : "");
    for (const Helping& h : kHelpings) {
        if (upper.find(h.word) != std::string::npos) return &h;
    }
    return nullptr;
}

// The kind of helping a hotspot or target names; 0 none.
uint16_t HelpingKind(const char* text)
{
    const Helping* helping = HelpingIn(text);
    return helping ? helping->kind : 0;
}

// The machete's name in the world; empty when it has none.
std::string MacheteName()
{
    for (const CGameObj* object : g_World.m_objects) {
        if (object && object->m_nNameStringID == kMacheteString)
            return std::string(plat::FieldText(object->m_szName, sizeof object->m_szName));
    }
    return "";
}

bool HoldsContainer()
{
    return g_Self.m_pObjHolding && (g_Self.m_pObjHolding->m_dwFlags & kObjectContainer);
}

void ShowMessage(uint32_t id)
{
    g_Self.DisplayTopBar(1, id, kTopBarBlank, 0);
}

}  // namespace

void CPlant::Enter()
{
    if (m_dwHealthState == 0) Update(g_Timeline.m_dwTime);
    if (m_dwFlags & kPlantWaterVine) {
        if (m_dwWaterOpenUntil >= g_Timeline.m_dwTime) {
            g_EngineFX.SetButtonState("yWater", 1, kMainWindow);
            g_EngineFX.SetButtonState(kKukriTarget, 0, kMainWindow);
        } else {
            g_EngineFX.SetButtonState("yWater", 0, kMainWindow);
            if (m_dwWaterOpenUntil) {
                g_World.SwitchFX(kVineDripFX, 0);
                m_dwWaterOpenUntil = 0;
            }
        }
    }
    Display(0);
    ShowMessage(m_nNameStringID);
    if (g_Self.IsHelpOn()) g_Self.ShowHint(kHintRightClickReturns);
}

void CPlant::DeclareControls(PageControls& out) const
{
    const std::string page(plat::FieldText(m_szName, sizeof m_szName));
    const char* const nameText = FindGameString(m_nNameStringID);
    const std::string name = nameText ? nameText : "";
    if (m_dwFlags & kPlantWaterVine) {
        const std::string machete = MacheteName();
        if (!machete.empty())
            out.push_back({page, kKukriTarget, ControlKind::kUseTarget, machete, "", "Cut"});
    }
    // A plant that gives helpings gives its name's kind, else water; a cactus that gives none
    // still pricks the hand that touches it.
    const Helping* helping = HelpingIn(name.c_str());
    if (m_dwFlags & (kPlantFedByObject | kPlantFedByHotspot | kPlantWaterVine)) {
        if (!helping) helping = &kHelpings[0];
    } else if (helping && helping->kind != kKindCactus) {
        helping = nullptr;
    }
    // Every object reaches a plant that feeds by objects: a container is filled, any other
    // opens it to the player's mouth.
    if (helping) {
        const bool byObject = (m_dwFlags & kPlantFedByObject) != 0;
        // One that also gives its helping to a click of the empty hand says so first.
        const char* label =
            byObject && (m_dwFlags & kPlantFedByHotspot) ? kClickToDrink : helping->label;
        out.push_back({page, helping->hotspot,
                       byObject ? ControlKind::kUseTarget : ControlKind::kButton,
                       byObject ? "*" : "", "", label});
    }
    if (plat::AsciiUpper(name).find(kHogweedWord) != std::string::npos)
        out.push_back({page, "yHogweed", ControlKind::kButton, "", "", "Touch"});
    // A site inside the plant is named for its site and the plant ("S4BAOBAB"): the way there
    // from its site leads in from the plant's page too, by the reach hotspot named like the way,
    // whose own action climbs straight in (the library answers it as the way's reach hotspot,
    // which starts no walk).
    if (!m_pSite) return;
    const std::string inside =
        std::string(plat::FieldText(m_pSite->m_szName, sizeof m_pSite->m_szName)) +
        plat::AsciiUpper(name);
    for (const CPath* path : m_pSite->m_paths) {
        if (!path || !path->m_pDestination ||
            !plat::EqualsNoCase(path->m_pDestination->m_szName, inside.c_str()))
            continue;
        std::string way(plat::FieldText(path->m_szImage, sizeof path->m_szImage));
        if (way.empty()) continue;
        way[0] = 'y';
        const std::string site(
            plat::FieldText(path->m_pDestination->m_szName, sizeof path->m_pDestination->m_szName));
        out.push_back({page, way, ControlKind::kPageLink, "", site, "Climb in"});
    }
}

void CPlant::OnApply(CGameObj* object, const char* target)
{
    if (object && object->m_nNameStringID == kMacheteString && (m_dwFlags & kPlantWaterVine)) {
        if (!(m_dwHealthState & kPlantHealthy)) return;
        DisplayImage(kCutImage, kMainWindow, nullptr, 1, CEngineFX::kAllColumns, nullptr, 0);
        if (m_dwHelpingsTaken < kPlantHelpings) {
            m_dwWaterOpenUntil = g_Timeline.m_dwTime + kVineOpenSeconds;
            g_World.SwitchFX(kVineDripFX, 1);
            g_EngineFX.SetButtonState("yWater", 1, kMainWindow);
            g_EngineFX.SetButtonState(kKukriTarget, 0, kMainWindow);
        }
    } else if (m_dwFlags & kPlantFedByObject) {
        EatFrom(object, target);
    }
}

void CPlant::OnPlantHotspot(const char* hotspot)
{
    if (!hotspot || hotspot[0] != 'Y' || HoldsContainer()) return;
    if (m_dwFlags & kPlantFedByHotspot) {
        EatFrom(nullptr, hotspot);
    } else if (plat::AsciiUpper(hotspot).find("CACTUS") != std::string::npos) {
        g_EngineFX.FlashColour(255, 0, 0, 1, 20, 54);
        g_EngineFX.PlayRandomWav("sounds\\corvath\\pain\\pain", 5);
    }
}

void CPlant::EatFrom(CGameObj* object, const char* text)
{
    const uint16_t kind = HelpingKind(text);
    const bool full = m_dwHelpingsTaken < kPlantHelpings;
    if (kind == 0) {
        if (m_nNameStringID != kWaterLianaString) return;
        if (full) g_EngineFX.PlayWav("sounds\\rforest\\slosh.wav", 0, 0);
        ShowMessage(full ? kMsgWaterInside : kMsgNoWater);
        return;
    }
    if (!full) {
        if (kind == kKindWater || kind == kKindCactus) ShowMessage(kMsgNoWater);
        return;
    }
    const bool fills =
        object && ((object->m_dwFlags & kObjectContainer) ||
                   (object->m_nNameStringID == kCanteenString && kind == kKindWater));
    if (fills) {
        object->Fill(kind, -1);
    } else if (g_Self.m_dHydration > 99.0) {
        ShowMessage(kMsgCannotDrink);
        return;
    } else {
        char sound[64];
        std::snprintf(sound, sizeof sound, "\\sounds\\corvath\\drinking\\drink%d.wav",
                      plat::Rand() % 4 + 1);
        PlayHeldGameObjectAnimation("anims\\obj_use\\water.tan", sound, 1, 0, 200, 218, 1, 66,
                                    nullptr, static_cast<uint32_t>(-2));
        g_Self.Drink(static_cast<uint16_t>(kind));
    }
    ++m_dwHelpingsTaken;
    m_dwTimeLastHelping = g_Timeline.m_dwTime;
    if ((m_dwFlags & kPlantWaterVine) && m_dwHelpingsTaken >= kPlantHelpings) {
        g_World.SwitchFX(kVineDripFX, 0);
        m_dwWaterOpenUntil = 0;
    }
}
