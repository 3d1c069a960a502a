// CTorch: an oxyacetylene torch that burns on the oxygen of the cylinder standing in its drop
// zone; used on the club box's door it cuts it open and is used up.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

class COxygenCylinder;

inline constexpr uint32_t kTorchNoFlame = 0xFFFFFFFF;

// Its picture variations, the first its picture at the start.
inline constexpr const char* kTorchOff = "torchoff";
inline constexpr const char* kTorchOn = "torchon";

class CTorch : public CGameObj {
public:
    // Too bulky to stash; the drop key drops it into its zone.
    CTorch(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    void DeclareVariations(ObjectVariations& out) const override;
    // The flame is lost with the engine's sounds: lit, it is played again.
    void Refresh() override;
    // Lights or puts out the flame.
    uint32_t OnUse() override;
    // Costs 1.0 of oxygen; the door ("yDoor") is cut open by the current feature.
    uint32_t UseOn(const char* target) override;
    uint32_t Update(uint32_t now) override;
    uint32_t Select() override;
    uint32_t Deselect() override;

    uint32_t m_dwFlame = kTorchNoFlame;
    COxygenCylinder* m_pCylinder = nullptr;  // not owned

private:
    bool Lit() const;
    bool HasOxygen() const;
    // Stops and closes the flame: its handle is free for the next lighting.
    void PutOutFlame();
    void PlayFlame();
};
