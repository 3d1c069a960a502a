// CClubEdenInfo: the club's information kiosk. A floppy disk put in opens its info page, which
// takes the window and a palette of its own.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

inline constexpr uint16_t kClubInfoPaletteOwner = 15;

class CClubEdenInfo : public CFeature {
public:
    CClubEdenInfo(const char* name, uint32_t flags, uint32_t powerMask);

    // The floppy flag follows the base record.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // The way to its information page, and the drive where the floppy goes.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "information kiosk"; }
    void DisplayPage(const char* page) override;
    void ClosePage() override;
    // Whatever is offered is taken as the floppy and used up.
    void OnApply(CGameObj* object, const char* target) override;

    int32_t m_bFloppy = 0;
};
