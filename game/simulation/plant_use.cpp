// What the player does with a plant: its page entered, an object used on it, its hotspots
// clicked, and the helpings eaten or drunk from it.
#include <cstdio>
#include <string>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/simulation/plant.h"
#include "game/world/game_object.h"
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

// The kind of helping a hotspot or target names; 0 none.
uint16_t HelpingKind(const char* text)
{
    static const struct {
        const char* word;
        uint16_t kind;
    } kinds[] = {{"WATER", kKindWater},
                 {"WORMS", 200},
                 {"CACTUS", kKindCactus},
                 {"POISON", 270},
                 {"LOMB", 130}};
    const std::string upper = plat::AsciiUpper(text ? text : "");
    for (const auto& k : kinds) {
        if (upper.find(k.word) != std::string::npos) return k.kind;
    }
    return 0;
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
            g_EngineFX.SetButtonState("y_Kukri", 0, kMainWindow);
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

void CPlant::OnApply(CGameObj* object, const char* target)
{
    if (object && object->m_nNameStringID == kMacheteString && (m_dwFlags & kPlantWaterVine)) {
        if (!(m_dwHealthState & kPlantHealthy)) return;
        DisplayImage(kCutImage, kMainWindow, nullptr, 1, CEngineFX::kAllColumns, nullptr, 0);
        if (m_dwHelpingsTaken < kPlantHelpings) {
            m_dwWaterOpenUntil = g_Timeline.m_dwTime + kVineOpenSeconds;
            g_World.SwitchFX(kVineDripFX, 1);
            g_EngineFX.SetButtonState("yWater", 1, kMainWindow);
            g_EngineFX.SetButtonState("y_Kukri", 0, kMainWindow);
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
