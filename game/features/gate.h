// CGate: a locked gate that opens for good when the player offers it anything.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CGate : public CFeature {
public:
    // The feature gets flags | 0x420 and is always powered; the names are cut to 10 characters.
    CGate(const char* name, uint32_t flags, const char* hotspot, const char* closedImage,
          const char* linkHotspot);

    uint32_t GetSize() override;
    // The open flag alone, from the record's first byte: the gate keeps no base record.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    uint32_t OnButton(const char* hotspot) override;
    void OnApply(CGameObj* object, const char* target) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // The lock anything may be offered at, the way back to the site that opens with it, and
    // on the site's view the way through the gate.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "gate"; }
    // Locked, it shuts the way its link hotspot names ("js_ce3": the way to CE3).
    bool ShutsWay(const CPath& path) const override;
    void DeclareImages(PageImages& out) const override;

    char m_szHotspot[11] = {};
    char m_szClosedImage[11] = {};
    char m_szLinkHotspot[11] = {};
    int32_t m_bOpen = 0;
};
