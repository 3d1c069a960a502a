// CCabinet: a locked cabinet of the house or the club; any object used on the lock opens it for
// good (the game offers a key for each).
// Its page shows it closed, with the lock and an Open button that leads to the page inside, where
// a Close button leads back.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CCabinet : public CFeature {
public:
    // `page`: the page inside the cabinet.
    CCabinet(const char* name, uint32_t flags, const char* page);

    uint32_t GetSize() override;
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    void Dump() override;
    // Answers only the hotspots DeclareControls names.
    uint32_t OnButton(const char* hotspot) override;
    // The object used on its lock is used up and the cabinet opens.
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t redraw) override;
    void DeclareControls(PageControls& out) const override;

    char m_szPage[12] = {};
    int32_t m_bLocked = 1;
};
