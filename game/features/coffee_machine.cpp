// The coffee machine: cups drunk or poured into a container, brewed again one by one.
#include "game/features/coffee_machine.h"

#include <cstdio>

#include "game/body/self.h"
#include "game/core/engine_calls.h"
#include "game/core/engine_fx.h"
#include "game/features/own_controls.h"
#include "game/world/game_object.h"
#include "game/world/timeline.h"
#include "game/world/world.h"
#include "platform/base/ascii.h"
#include "platform/base/reader.h"
#include "platform/base/writer.h"

namespace {

constexpr int32_t kMainWindow = -1;
constexpr uint32_t kCoffeeFlags = 0x402;
constexpr uint16_t kCoffeeEffects = 4050;
constexpr uint16_t kCoffeeDrink = 210;
constexpr uint32_t kMsgCantDrinkMore = 193;
constexpr uint32_t kMsgBrewing = 216;
constexpr double kHydrationFull = 99.0;
constexpr const char kDistantPage[] = "PH3";

}  // namespace

CCoffeeMachine::CCoffeeMachine(const char* name, uint32_t flags, uint32_t powerMask)
    : CFeature(name, flags | kCoffeeFlags, powerMask)
{
    // Set directly rather than through Start, so no effect is switched and no brewing time is set.
    // The machine begins with all five cups, and the time is first needed once one is taken.
    m_bOn = 1;
    m_bActive = 1;
    m_bRunning = 1;
    m_wId = kCoffeeEffects;
}

uint32_t CCoffeeMachine::Save(plat::ByteWriter& out)
{
    CFeature::Save(out);
    out.WriteU32(m_dwTimeNextCup);
    out.WriteU32(m_dwCups);
    return 1;
}

uint32_t CCoffeeMachine::Load(plat::ByteReader& in)
{
    BaseRecord base{};
    uint32_t next = 0, cups = 0;
    if (!ReadBaseRecord(in, base) || !in.ReadU32(next) || !in.ReadU32(cups)) return 0;
    // The panel has an image for five cups at most.
    if (cups > kCoffeeMaxCups) return 0;
    ApplyBaseRecord(base);
    m_dwTimeNextCup = next;
    m_dwCups = cups;
    return 1;
}

void CCoffeeMachine::BrewNext()
{
    // Starts a full wait from the present, dropping any progress: a cup drunk at 1000 sets 1600,
    // and another at 1500 moves that to 2100.
    m_dwTimeNextCup = g_Timeline.m_dwTime + kCoffeeBrewSeconds;
}

void CCoffeeMachine::Update(uint32_t now)
{
    m_dwTimeLastUpdate = now;
    // Adds at most one cup a call, and counts the next wait from now instead of from the time that
    // was due. With a cup due at 1600 and a call at 5000, one cup appears and the next is due at
    // 5600. The comparison is strict, so a call at exactly 1600 adds none.
    if (m_bRunning && m_dwCups < kCoffeeMaxCups && m_dwTimeNextCup < now) {
        ++m_dwCups;
        if (m_dwCups < kCoffeeMaxCups) m_dwTimeNextCup = now + kCoffeeBrewSeconds;
    }
    if (g_Self.m_pFeature == this)
        DisplayPanel(1);
    else if (g_Self.IsAtPage(kDistantPage))
        DisplayInDistance(kDistantPage, 0);
}

void CCoffeeMachine::DeclareControls(PageControls& out) const
{
    // A click with the hand empty drinks a cup; the canteen used on it is filled.
    out.push_back(
        {m_szName, "yCoffee", ControlKind::kUseTarget, "canteen", "", "Coffee: click to drink"});
}

uint32_t CCoffeeMachine::OnButton(const char* hotspot)
{
    if (!hotspot || !FindDeclaredControl(*this, hotspot)) return 1;
    if (m_dwCups) {
        // Checked before the count goes down, so a refused drink costs no cup.
        if (g_Self.m_dHydration > kHydrationFull) {
            ShowMessage(kMsgCantDrinkMore);
            return 1;
        }
        --m_dwCups;
        // While the machine is stopped no time is set here; Start sets it.
        if (m_bRunning) BrewNext();
        // A relative path: a leading separator would name the drive's root.
        g_EngineFX.PlayRandomWav("sounds\\corvath\\drinking\\drink", 4);
        g_Self.Drink(kCoffeeDrink);
        DisplayPanel(1);
    } else if (m_bRunning) {
        ShowMessage(kMsgBrewing);
    }
    return 1;
}

void CCoffeeMachine::OnApply(CGameObj* object, const char* target)
{
    if (!IsOwnUseTarget(*this, target)) return;
    // The cups stay in the machine unless the object takes them.
    if (!object || !m_dwCups || !object->Fill(kCoffeeDrink, m_dwCups)) return;
    object->Describe();
    m_dwCups = 0;
    BrewNext();
    DisplayPanel(1);
}

void CCoffeeMachine::DisplayPanel(uint32_t refresh)
{
    // The pictures are laid over each other: three cups show "empty", then "coffee_1" to
    // "coffee_3". Load and Update keep the count at five or below, so the names fit the buffer.
    g_EngineFX.ShowImage("empty", 1, kMainWindow);
    for (uint32_t cup = 1; cup <= m_dwCups; ++cup) {
        char image[16];
        std::snprintf(image, sizeof image, "coffee_%u", cup);
        g_EngineFX.ShowImage(image, 1, kMainWindow);
    }
    if (refresh) RepaintMainPage();
}

void CCoffeeMachine::DisplayInDistance(const char*, uint32_t)
{
    g_EngineFX.ShowImage(m_dwCups ? "full" : "empty", 1, kMainWindow);
}

void CCoffeeMachine::Start()
{
    CFeature::Start();
    g_World.SwitchFX(kCoffeeEffects, 1);
    // A restart waits the full 600 seconds again for the next cup; the cups already there are
    // kept.
    BrewNext();
}

void CCoffeeMachine::Stop()
{
    CFeature::Stop();
    g_World.SwitchFX(kCoffeeEffects, 0);
}
