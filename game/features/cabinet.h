// CCabinet: a locked cabinet of the house or the club; a key used on it opens it for good.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CCabinet : public CFeature {
public:
    CCabinet(const char* name, uint32_t flags, const char* page);

    uint32_t GetSize() override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    uint32_t OnButton(const char* hotspot) override;
    // The object used on it is used up and the cabinet opens.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;

    char m_szPage[12] = {};
    int32_t m_bLocked = 1;
};
