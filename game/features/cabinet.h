// CCabinet: a locked cabinet of the house or the club; a key that fits its lock opens it for
// good and is used up, any other object is refused and kept.
// Its page shows it closed, with the lock and an Open button that leads to the page inside, where
// a Close button leads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/world/feature.h"

class CCabinet : public CFeature {
public:
    // `page`: the page inside the cabinet; `keys`: the objects whose names fit its lock.
    CCabinet(const char* name, uint32_t flags, const char* page,
             std::vector<std::string> keys = {});

    uint32_t GetSize() override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // Answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    // A key that fits, used on its lock, is used up and the cabinet opens. Any other object
    // is refused as the locked cabinet answers a touch, with its sound and "locked", and stays
    // in the hand.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "cabinet"; }

    char m_szPage[12] = {};
    int32_t m_bLocked = 1;
    std::vector<std::string> m_keys;

private:
    // The locked cabinet's answer: its sound and "locked".
    void SayLocked();
    bool Fits(const CGameObj& object) const;
};
