// COxygenMask: worn, the player breathes from it; refilled from the siphon or the cylinder, one
// unit of oxygen making two of the mask's air.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// The suffixes that say how full a mask or a cylinder is.
inline constexpr uint32_t kMsgFull = 46;
inline constexpr uint32_t kMsgAlmostFull = 54;
inline constexpr uint32_t kMsgHalfFull = 47;
inline constexpr uint32_t kMsgLessThanHalf = 55;
inline constexpr uint32_t kMsgNearlyEmpty = 48;
inline constexpr uint32_t kMsgEmpty = 49;

class COxygenMask : public CGameObj {
public:
    // Weight 5, its air at 0.98.
    COxygenMask(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    // The base record and the air at 31; Load refuses a NaN and holds it to 0..1.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Describe() override;
    uint32_t OnWear() override;
    uint32_t OnTakeOff() override;
    // Code 240: takes what fills the mask of the amount offered.
    uint32_t Receive(double* amount, uint16_t code) override;
    uint32_t Update(uint32_t now) override;

    double m_dAir = 0.98;

private:
    // The body's breathing sound follows the bits, and a panel that shows the mask redraws.
    static void BreathingChanged();
};
