// CHatch: an air hatch between two areas; open, it lets its air-flow group run.
#pragma once

#include <cstdint>

#include "game/world/feature.h"

class CHatch : public CFeature {
public:
    // The feature gets flags | 0x620 and is always powered; the flow id names its air flows.
    CHatch(const char* name, uint32_t flags, uint16_t flowId, const char* linkHotspot,
           int32_t open);

    uint32_t GetSize() override;
    // Id 10: nonzero opens, zero closes; the rest go to the base.
    uint32_t SetParameter(uint32_t id, uint32_t intValue, double doubleValue) override;
    uint32_t GetParameter(uint32_t id, uint32_t* outInt, double* outDouble) override;
    // The base record, then the open flag.
    uint32_t Save(plat::ByteWriter& out) override;
    uint32_t Load(plat::ByteReader& in) override;
    // "b_open" and "b_close"; any other name is refused.
    uint32_t OnButton(const char* hotspot) override;
    void DisplayPanel(uint32_t refresh) override;
    void DisplayInDistance(const char* location, uint32_t flag) override;
    // On its page: open and close, each showing the page again, and, where it guards a way, its
    // link hotspot, which leads along that way. On each view that shows it, its state's
    // hotspot opens its page.
    void DeclareControls(PageControls& out) const override;
    const char* Words() const override { return "hatch"; }
    // On its page, the picture of its state: open or closed, as the views show it.
    void DeclareImages(PageImages& out) const override;
    // Closed, it shuts the way from its site to the place it is the site's own feature of (the
    // tunnel it opens into); from that side it is passed through open.
    bool ShutsWay(const CPath& path) const override;
    // "Hatch closed", as its picture says: it is opened on its page.
    uint32_t ShutWayWords() const override;

    void Open();
    void Close();

    char m_szLinkHotspot[12] = {};
    int32_t m_bOpen = 0;
};
