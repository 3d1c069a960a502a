// CCoffeeMachine: the house's coffee machine. It brews up to five cups, one every 600 game
// seconds, for drinking at once or for filling a container.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

inline constexpr uint32_t kCoffeeMaxCups = 5;
inline constexpr uint32_t kCoffeeBrewSeconds = 600;

class CCoffeeMachine : public CFeature {
public:
    // Drawn from a distance; on, active and running from the start, booking no power.
    CCoffeeMachine(const char* name, uint32_t flags, uint32_t powerMask);

    // The next cup's time and the cups follow the base record; more than five cups is refused.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The pot: clicked to drink a cup, a canteen used on it to be filled.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "coffee machine"; }
    // Only the buttons it declares.
    uint32_t OnButton(const char* hotspot) override;
    // Whatever is offered is filled with every cup there is.
    void OnApply(CGameObj* object, const char* target) override;
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    void Start() override;
    void Stop() override;

    uint32_t m_dwTimeNextCup = 0;  // game seconds
    uint32_t m_dwCups = kCoffeeMaxCups;

private:
    void BrewNext();
};
