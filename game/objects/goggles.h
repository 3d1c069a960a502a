// CGoggles: the infra-red goggles. Worn and charged, they replace the site's palette with its
// goggles palette; the charge runs down with game time, shows in six steps on the worn
// picture, and comes back by using them on a recharge point.
#pragma once

#include <cstdint>

#include "game/world/game_object.h"

// The palette lock the goggles hold while they colour the screen.
inline constexpr uint16_t kGogglesPaletteOwner = 1;

// States of m_byPowerState.
inline constexpr uint8_t kGogglesToRecompute = 0;
inline constexpr uint8_t kGogglesEmpty = 1;
inline constexpr uint8_t kGogglesFull = 6;

class CGoggles : public CGameObj {
public:
    CGoggles(const char* name, uint32_t nameStringId);

    uint32_t GetSize() override;
    // The base record, then the on flag, the state and the charge. Load reads it whole and
    // refuses a charge that is not a number or a state above 6; the charge is held within
    // 0..100.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    uint32_t OnPickUp() override;
    // Worn: switched on (palette, sound, picture) unless empty.
    uint32_t OnWear() override;
    // Off and the site's own palette back.
    uint32_t OnTakeOff() override;
    // Recharged on whatever they are used on.
    uint32_t UseOn(const char* target) override;
    // Drains while on; empty switches them off. A second update at one time does nothing.
    uint32_t Update(uint32_t now) override;
    uint32_t UpdateDisplay(uint32_t redraw) override;

    // The state of the charge: 1 empty, then one step a fifth of the charge up to 6.
    uint8_t ComputeState();
    // The worn picture for the state ("power0" to "power5").
    void ShowPowerImage();
    // The current site's goggles palette under the goggles' lock; FALSE when empty or the site
    // has none.
    uint32_t ApplySitePalette();
    // The hidden mode's test command: the charge, held within 0..100, redrawn at the next
    // update.
    void SetPower(double value);

    double m_dPower = 100.0;
    uint8_t m_byPowerState = kGogglesToRecompute;
    uint8_t m_byOldPowerState = 0;
    int32_t m_bOn = 0;

private:
    bool IsWorn() const;
    // Off: the lock freed and the site's palette for the time of day back.
    static void RestoreSitePalette();
};
