// CFruit: a fruit (or thorn) that grows on a plant, or free food: picked, eaten, and grown back
// after its regrowth time while its plant is healthy and the player is elsewhere.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class CPlant;

// m_dwFlags bits read by the fruit.
inline constexpr uint32_t kFruitRaw = 0x1;  // a fifth of its value unless cooked
inline constexpr uint32_t kFruitQuietPickUp = 0x80;
inline constexpr uint32_t kFruitNotWhenFlooded = 0x2000;
inline constexpr uint32_t kFruitOnlyWhenFlooded = 0x4000;
inline constexpr uint32_t kFruitStartsGone = 0x8000;
inline constexpr uint32_t kFruitInedible = 0x200000;
inline constexpr uint32_t kFruitBait = 0x400000;
inline constexpr uint32_t kFruitSpotEffect = 0x4000000;

// States of m_byState.
inline constexpr uint8_t kFruitGone = 1;
inline constexpr uint8_t kFruitHanging = 2;
inline constexpr uint8_t kFruitPicked = 3;
inline constexpr uint8_t kFruitBad = 4;
inline constexpr uint8_t kFruitCooked = 5;

// The spot effect that plays while a fruit with kFruitSpotEffect hangs.
inline constexpr uint16_t kFruitSpotEffectId = 1004;

// Its picture variations, the first its picture at the start.
inline constexpr const char* kFruitFresh = "fresh";
inline constexpr const char* kFruitCookedVariant = "cooked";

class CFruit : public CGameObj {
public:
    // Edible always, perishable unless it is corned beef; a fruit with kFruitStartsGone is
    // taken out of play at once, any other hangs on its plant (or lies free).
    CFruit(const char* name, uint32_t flags, uint32_t nameStringId, CPlant* plant, uint32_t index,
           double nutrition, double protein, double weight, double hydration, uint32_t time1,
           uint32_t time2, uint32_t regrowTime, uint16_t kind);

    // What a meal of it gives: the full values when cooked, a fifth of the nutrition and
    // protein when raw.
    struct Meal {
        double nutrition, protein;
    };
    Meal MealValues() const;
    // What follows a meal the body took: the player's last fruit plant, the fruit used up,
    // and a cooked egg sobers the player up.
    void Eaten();

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // Load refuses a state outside 1 to 5.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    void Describe() override;
    // TRUE when the fruit is gone afterwards.
    uint32_t OnUse() override;
    // The use key of a bait while the rod takes one is no meal: allowed however full the
    // player is.
    uint32_t OnKey(uint32_t key, uint32_t* allowed) override;
    uint32_t OnPickUp() override;
    // Regrowth.
    uint32_t Update(uint32_t now) override;
    // Food the engine takes into the hand is the held object, as any object is, so that what
    // the hand holds is asked before it is eaten or put anywhere; food that goes straight onto
    // the objects bar (a bait, a fish) never is, and the object in the hand stays held. Neither
    // is described here: a picked fruit says its name itself, unless it is quiet.
    uint32_t Select() override;
    // Lets go of the held object when it is this one.
    uint32_t Deselect() override;
    uint32_t Destroy() override;

    CPlant* m_pPlant = nullptr;  // the plant it grows on; none for free food
    uint32_t m_dwIndex = 0;      // its position on the plant, 1 to 8
    uint8_t m_byState = kFruitHanging;
    double m_dNutrition = 0.0;
    double m_dProtein = 0.0;
    double m_dHydration = 0.0;
    uint16_t m_wKind = 1;  // the consumable kind the body is told
    uint32_t m_dwTimePicked = 0;
    uint32_t m_dwTime1 = 0;  // stored, not used
    uint32_t m_dwTime2 = 0;  // stored, not used
    uint32_t m_dwRegrowTime = 0;

protected:
    // A fruit that its subclass initialises itself (the test doubles).
    CFruit() = default;

private:
    // Whether its plant lets it grow back now.
    bool PlantAllowsRegrowth() const;
};
