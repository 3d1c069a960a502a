// CBubbleMachine: an undersea bubbler that blows either air (an air-flow group) or oxygen from
// the oxygen siphon's reservoir through the ocean.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CBiomeCel;
class CSiphon;

inline constexpr uint16_t kBubbleAir = 3103;
inline constexpr uint16_t kBubbleOxygen = 3104;

class CBubbleMachine : public CFeature {
public:
    const char* Words() const override { return "bubble machine"; }
    // Flags | 0x2, mask | 0x20000; blowing air from 06:00 to 18:00 over the cel "O1". Without a
    // siphon (or with a feature that is none) the reservoir reads empty.
    CBubbleMachine(const char* name, uint32_t flags, uint32_t powerMask, CFeature* siphon);

    uint32_t GetSize() override;
    // Id 90: 91 blows oxygen, any other air; a running machine restarts in the new mode.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    // Id 90: 91 oxygen, 92 air; 120: the reservoir x 10; then the base's.
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record and the gas at 40; Load refuses a gas other than air or oxygen.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    uint32_t OnButton(const char* hotspot) override;
    // Oxygen drawn from the reservoir warms, wets and freshens the ocean's air and water.
    void Update(uint32_t now) override;
    void DisplayPanel(uint32_t redraw) override;
    // In oxygen mode with an empty reservoir, "no oxygen" instead.
    void ShowMessage(uint32_t id) override;
    void Start() override;
    void Stop() override;

    uint16_t m_wGas = kBubbleAir;
    CSiphon* m_pSiphon = nullptr;  // not owned
    CBiomeCel* m_pCel = nullptr;   // not owned

private:
    double Reservoir() const;
    bool ReservoirEmpty() const;
    // Stops while it switches gas, then runs again when it ran.
    void SwitchGas(uint16_t gas);
};
