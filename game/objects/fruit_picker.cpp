// CFruitPicker: picking fruit out of reach.
#include "game/objects/fruit_picker.h"

#include <cstring>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/names.h"
#include "game/features/bees.h"
#include "game/world/feature.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"

namespace {

constexpr uint32_t kPickerFlags = 0x40400;
constexpr uint32_t kMsgCantCarryMore = 53;
constexpr int32_t kMainWindow = -1;

}  // namespace

std::string OutOfReachHotspot(const std::string& fruit)
{
    // UseOn strips this prefix by skipping one character, so it must stay one letter long.
    return "O" + fruit;
}

std::string PickerReachPlace(const std::string& fruit)
{
    return "R" + fruit;
}

CFruitPicker::CFruitPicker(const char* name, uint32_t nameStringId)
    : CGameObj(name, nameStringId, kPickerFlags, 10.0)
{
}

uint32_t CFruitPicker::GetSize()
{
    return sizeof *this;
}

uint32_t CFruitPicker::UseOn(const char* target)
{
    if (!target || !target[0]) return 1;
    // The honey name is matched whole and in any case, while "SYNTH" below must be in capitals but
    // may stand anywhere in the target.
    if (plat::EqualsNoCase(target, kHoneyTarget) && g_Self.m_pFeature) {
        g_Self.m_pFeature->OnApply(this, target);
        return 1;
    }
    if (std::strstr(target, "SYNTH")) {
        if (g_ProgressLinks.SynthAttack) g_ProgressLinks.SynthAttack();
        return 1;
    }
    // Drops the "O" that OutOfReachHotspot put in front: "Oapple" looks up "apple". A name that
    // finds no object ends the use quietly.
    CGameObj* fruit = g_World.FindGameObject(target + 1);
    if (!fruit) return 1;
    // Energy is the carrying limit, and reaching it exactly is allowed: with an energy of 50 and
    // 48 carried, a weight of 2 passes and 3 is refused.
    if (fruit->m_dWeight + g_Self.m_dWeightCarried > g_Self.m_dEnergy) {
        g_Self.DisplayTopBar(1, kMsgCantCarryMore, kTopBarBlank, 0);
        return 1;
    }
    // The name is copied with a bound on the field's size, and the copy serves both hotspot calls.
    const std::string name(fruit->m_szName, strnlen(fruit->m_szName, sizeof fruit->m_szName));
    // The engine picks the fruit as a click on it would.
    DoHotspotAction(PickerReachPlace(name).c_str(), kMainWindow);
    SetHotspotState(OutOfReachHotspot(name).c_str(), kMainWindow, 0, nullptr, 0);
    return 1;
}

uint32_t CFruitPicker::Select()
{
    CGameObj::Select();
    // Deselect makes the same call with 1 as its first argument, so the two must stay a pair.
    SetPanningStopFlags(0, 1);
    return 1;
}

uint32_t CFruitPicker::Deselect()
{
    CGameObj::Deselect();
    SetPanningStopFlags(1, 1);
    return 1;
}
